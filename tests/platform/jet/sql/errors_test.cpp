// The database layer's error texts: one table, every text in Finnish, the
// numbers the program meets all there, and the object model's own errors
// taken from it.

#include "platform/jet/sql/errors.h"

#include "../daotesti.h"
#include "support/englantia.h"

#include <gtest/gtest.h>

using namespace daotesti;

namespace {

// The numbers the layer raises: each keeps a text of its own.
const int kaytetyt[] = {
    3000, 3001, 3003, 3008, 3010, 3015, 3019, 3020, 3021, 3022, 3024, 3026, 3027, 3034, 3035,
    3043, 3044, 3045, 3049, 3051, 3055, 3061, 3065, 3067, 3070, 3071, 3075, 3078, 3079, 3085, 3086,
    3096, 3125, 3127, 3129, 3131, 3134, 3138, 3141, 3142, 3144, 3159, 3163, 3164, 3167, 3191, 3192,
    3197, 3204, 3211, 3212, 3219, 3251, 3260, 3264, 3265, 3290, 3292, 3293, 3295, 3306, 3307,
    3314, 3346, 3356, 3360, 3367, 3371, 3375, 3376, 3380, 3420, 3421, 3464,
};

} // namespace

// The check runs both ways: each number in kaytetyt must be in the table, and each number in the
// table, listed in kaytetyt or not, must give a text with no English words in it.
TEST(JetVirheteksti, EveryNumberKeepsAFinnishTextAndItsNumber)
{
    const QList<int> taulussa = jet::sql::jetErrorNumbers();
    for (int n : kaytetyt)
        EXPECT_TRUE(taulussa.contains(n)) << n << " has lost its text";
    // The numbers come from the table itself, so a text added there is checked here without a
    // change to kaytetyt.
    for (int n : taulussa) {
        const QString teksti = jet::sql::jetErrorText(n, {QStringLiteral("X"), QStringLiteral("Y")});
        EXPECT_FALSE(teksti.isEmpty()) << n;
        EXPECT_EQ(testtuki::englanninSanat(teksti), QStringList()) << n << " " << teksti.toStdString();
        try {
            jet::sql::raiseJet(n, {QStringLiteral("X"), QStringLiteral("Y")});
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.number(), n);
            // Both calls get the same two arguments, so the raised error must carry them into its
            // text in the same order as jetErrorText does.
            EXPECT_EQ(e.description(), teksti);
        }
    }
}

// A lock met on a whole file (the database file another program writes)
// names the file as a file; the table's words stay for a table.
TEST(JetVirheteksti, ALockOfAWholeFileCallsItAFile)
{
    const QString tiedosto = QStringLiteral("/yhteinen/toimisto.zeb");
    const struct {
        int numero;
        const char* tiedostosta;
    } tapaukset[] = {
        {3211, "Tietokantamoottori ei voinut lukita tiedostoa '/yhteinen/toimisto.zeb', koska toinen käyttäjä "
               "tai ohjelma käyttää sitä."},
        {3212, "Tiedostoa '/yhteinen/toimisto.zeb' ei voitu lukita: toinen käyttäjä käyttää sitä."},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.numero);
        // The expected texts hold letters outside ASCII in plain char strings, so they are decoded
        // as UTF-8 before the comparison.
        EXPECT_EQ(jet::sql::jetLockedFileText(t.numero, tiedosto), QString::fromUtf8(t.tiedostosta));
        EXPECT_EQ(testtuki::englanninSanat(jet::sql::jetLockedFileText(t.numero, tiedosto)), QStringList());
        // The first letter is left off so that the match holds whether the text begins with the
        // word or has it in mid-sentence.
        EXPECT_TRUE(jet::sql::jetErrorText(t.numero, {QStringLiteral("Asiakkaat")}).contains(QStringLiteral("aulua 'Asiakkaat'")));
        try {
            jet::sql::raiseLockedFile(t.numero, tiedosto);
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.number(), t.numero);
            EXPECT_EQ(e.description(), QString::fromUtf8(t.tiedostosta));
        }
    }
}

TEST(JetVirheteksti, HolesAreFilledInOrder)
{
    // The first argument fills the table's place and the second the index's; swapped, the text
    // would name an index 'Asiakkaat' on a table 'Nimi'.
    EXPECT_EQ(jet::sql::jetErrorText(3375, {QStringLiteral("Asiakkaat"), QStringLiteral("Nimi")}),
              QStringLiteral("Taululla 'Asiakkaat' on jo indeksi nimeltä 'Nimi'."));
    // A number outside the table gives an empty string, so an empty text tells the caller that the
    // layer has no words for it.
    EXPECT_EQ(jet::sql::jetErrorText(1), QString()) << "not a database error";
}

// A suite of its own, since GoogleTest does not let TEST and TEST_F share one suite name.
class JetVirhetekstiKannassa : public DaoTesti {};

TEST_F(JetVirhetekstiKannassa, NoCurrentRecordOfAnEmptySetIsToldInFinnish)
{
    // No row is inserted, so the recordset opens without a current record and reading the field's
    // value must raise 3021.
    db.Execute(QStringLiteral("CREATE TABLE Tyhja (Nimi TEXT (10))"));
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Tyhja"));
    QString teksti;
    // Zero and the empty text stay if nothing is raised, and the expectations below then fail.
    int numero = 0;
    try {
        (void)rs(QStringLiteral("Nimi")).Value();
    } catch (const vb::Error& e) {
        numero = e.number();
        teksti = e.description();
    }
    EXPECT_EQ(numero, 3021);
    EXPECT_EQ(teksti, QStringLiteral("Nykyistä tietuetta ei ole."));
}

TEST_F(JetVirhetekstiKannassa, AStatementThatDoesNotParseIsToldInFinnish)
{
    QString teksti;
    try {
        db.Execute(QStringLiteral("SELECT FROM WHERE"));
    } catch (const vb::Error& e) {
        teksti = e.description();
    }
    // Only an error raised by Execute fills the text, so this also fails when the statement is
    // accepted.
    EXPECT_FALSE(teksti.isEmpty());
    EXPECT_EQ(testtuki::englanninSanat(teksti), QStringList()) << teksti.toStdString();
}

// The one rule of a document's own identifier: its form for each kind, the
// same form as a Jet SQL condition picking the same rows, and an identifier
// two rows carry.

#include "shared/database/asiakirjatunnisteet.h"

#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "shared/database/tietokannat.h"
#include "support/ohjelmatesti.h"

using namespace kolvek;

namespace {

// Each test gets a new database with one table, whose two identifier columns are text so that
// malformed identifiers and Null can be stored as well.
class Asiakirjatunnisteet : public testtuki::OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        // The company folder has to be set up before the database is created in it.
        asetaYrityksenKansiot();
        db = jet::CreateDatabase(yritysKansio() + QStringLiteral("tunnisteet.zeb"), JetKieliasetus);
        db.Execute(QStringLiteral("CREATE TABLE Otsikot (Rivi LONG, Laskuntunniste TEXT (255), "
                                  "Reskontratunniste TEXT (255))"));
    }

    void TearDown() override
    {
        // The database is closed before the base fixture is taken down, the reverse of the order
        // in SetUp.
        db.Close();
        OhjelmaTesti::TearDown();
    }

    jet::Database db;
};

// One identifier and whether its form is expected to pass for each of the three kinds.
struct Tapaus {
    vb::Variant arvo;
    bool lasku, reskontrarivi, asiakirja;
};

} // namespace

// What the program could have handed out: plain digits from 1 (a ledger
// row from 0), at most 15; an order's or note's typed number any text but
// an empty or blank one. The SQL form picks exactly the same values.
TEST_F(Asiakirjatunnisteet, TheFormAndItsConditionAgreeForEveryKind)
{
    // The values sit at the edges of the rule. "0" separates an invoice from a ledger row, "00"
    // and "007" fail both for their leading zeros, and 999999999999999 is the last number with 15
    // digits, so 1000000000000000 fails. Text passes for the third kind unless it is empty or
    // blank.
    const Tapaus tapaukset[] = {
        {vb::Variant::Null(), false, false, false},
        {QString(""), false, false, false},
        {QString("   "), false, false, false},
        {QString("1"), true, true, true},
        {QString("0"), false, true, true},
        {QString("00"), false, false, true},
        {QString("007"), false, false, true},
        {QString(" 7"), false, false, true},
        {QString("7 "), false, false, true},
        {QString("x1"), false, false, true},
        {QString("12A"), false, false, true},
        {QString("2.5"), false, false, true},
        {QString("-3"), false, false, true},
        {QString("1E+25"), false, false, true},
        {QString("9,007199254741E+15"), false, false, true},
        {QString("999999999999999"), true, true, true},
        {QString("1000000000000000"), false, false, true},
        {QString("9007199254740993"), false, false, true},
        {QString("9999999999999999999999999"), false, false, true},
        {QString("Tilaus Virta"), false, false, true},
    };
    int rivi = 0;
    // Rivi runs from 1, so row i + 1 holds tapaukset[i]. Both columns get the same value, which
    // lets one set of cases serve every kind.
    for (const Tapaus& t : tapaukset)
        db.Execute(QStringLiteral("INSERT INTO Otsikot (Rivi, Laskuntunniste, Reskontratunniste) VALUES (?, ?, ?)"),
                   {++rivi, t.arvo, t.arvo});
    const struct {
        Tunnistelaji laji;
        const char* sarake;
        // A pointer to member picks the flag of Tapaus that holds the expected result for this
        // kind.
        bool Tapaus::*odotus;
    } lajit[] = {
        {Tunnistelaji::Lasku, "Laskuntunniste", &Tapaus::lasku},
        {Tunnistelaji::Reskontrarivi, "Reskontratunniste", &Tapaus::reskontrarivi},
        {Tunnistelaji::Teksti, "Laskuntunniste", &Tapaus::asiakirja},
    };
    for (const auto& l : lajit) {
        SCOPED_TRACE(l.sarake);
        // Three lists of row numbers are compared: the expected ones, those the SQL condition
        // picks and those the function accepts.
        QList<int> odotetut, ehdolla, kelpaavat;
        for (int i = 0; i < rivi; ++i) {
            if (tapaukset[i].*l.odotus)
                odotetut << i + 1;
            if (fe_TunnisteenMuotoKelpaa(tapaukset[i].arvo, l.laji))
                kelpaavat << i + 1;
        }
        // The plain condition must run first, because the NOT round compares its count with the
        // rows collected in ehdolla.
        for (const bool kieltaen : {false, true}) {
            // The sort by Rivi gives the rows in the same rising order as odotetut, so the lists
            // can be compared directly.
            jet::Recordset rs = db.OpenRecordset(
                QStringLiteral("SELECT Rivi FROM Otsikot WHERE ") + (kieltaen ? QStringLiteral("NOT ") : QString())
                    + fe_TunnisteenMuotoEhto(QLatin1Char('[') + QString::fromLatin1(l.sarake) + QLatin1Char(']'), l.laji)
                    + QStringLiteral(" ORDER BY Rivi"),
                jet::dbOpenSnapshot);
            QList<int> rivit;
            for (; !rs.Eof(); rs.MoveNext())
                rivit << rs(0).Value().toInt();
            rs.Close();
            if (!kieltaen) {
                ehdolla = rivit;
            } else {
                // NOT picks every other row: the condition is never Null.
                EXPECT_EQ(rivit.size() + ehdolla.size(), rivi);
            }
        }
        EXPECT_EQ(kelpaavat, odotetut);
        EXPECT_EQ(ehdolla, odotetut);
    }
    EXPECT_TRUE(raportit.isEmpty());
}

// An identifier another row of the table carries too is nobody's own,
// whatever its form; among a condition's rows only theirs are looked at.
TEST_F(Asiakirjatunnisteet, AnIdentifierTwoRowsCarryIsNobodysOwn)
{
    // Rows 1 to 9 in this order: "2" is in rows 2 and 3, "x1" in 4 and 5, the empty text in 7 and
    // 8.
    const char* const arvot[] = {"1", "2", "2", "x1", "x1", "3", "", "", "4"};
    int rivi = 0;
    for (const char* a : arvot)
        db.Execute(QStringLiteral("INSERT INTO Otsikot (Rivi, Laskuntunniste) VALUES (?, ?)"),
                   {++rivi, QString::fromLatin1(a)});
    db.Execute(QStringLiteral("INSERT INTO Otsikot (Rivi, Laskuntunniste) VALUES (10, Null)"));
    db.Execute(QStringLiteral("INSERT INTO Otsikot (Rivi, Laskuntunniste) VALUES (11, Null)"));

    EXPECT_EQ(fe_JaetutTunnisteet(db, QStringLiteral("Otsikot"), QStringLiteral("Laskuntunniste")),
              (QSet<QString>{"2", "x1", ""}));
    // The range covers "2", "x1", "x1" and "3". Only row 3 of the two with "2" is inside, yet "2"
    // is still shared, since row 2 counts as a carrier from outside. The empty text is left out
    // because both its rows lie beyond the range.
    EXPECT_EQ(fe_JaetutTunnisteet(db, QStringLiteral("Otsikot"), QStringLiteral("Laskuntunniste"),
                                  QStringLiteral("Rivi >= 3 AND Rivi <= 6")),
              (QSet<QString>{"2", "x1"}));
    // "5" is in no row and still passes: the check asks that no two rows carry the identifier, not
    // that one does. "x1" has a valid form as text, so there it fails only for being shared.
    const struct {
        vb::Variant tunniste;
        bool lasku, asiakirja;
    } tapaukset[] = {
        {QString("1"), true, true},   {QString("2"), false, false}, {QString("3"), true, true},
        {QString("4"), true, true},   {QString("5"), true, true},   {QString("x1"), false, false},
        {QString(""), false, false},  {vb::Variant::Null(), false, false},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.tunniste.toStringOr(QStringLiteral("Null")).toStdString());
        EXPECT_EQ(fe_OmaTunniste(db, QStringLiteral("Otsikot"), QStringLiteral("Laskuntunniste"), t.tunniste,
                                 Tunnistelaji::Lasku),
                  t.lasku);
        EXPECT_EQ(fe_OmaTunniste(db, QStringLiteral("Otsikot"), QStringLiteral("Laskuntunniste"), t.tunniste,
                                 Tunnistelaji::Teksti),
                  t.asiakirja);
    }
    // None of the checks, those with Null included, may leave an error report behind.
    EXPECT_TRUE(raportit.isEmpty());
}

// The order and delivery-note tables read back through their definitions,
// and the next free numbers of both.

#include "invoicing/database/tilaustaulut.h"

#include "invoicing/database/laskutuskanta.h"
#include "platform/forms/seams.h"
#include "shared/database/tietokannat.h"
#include "support/laskutuskantatesti.h"
#include "support/ohjelmatesti.h"

using namespace kolvek;
using namespace testtuki;

namespace {

// Creates the order and delivery-note tables in a new billing database and asks for the next free
// number of each kind. SetUp makes the database and puts its path in LaskutusTietokannanPolku, the
// global that the functions under test fall back on when they are given no path. Tests then fill
// headers through otsikot, write the .oma files that hold the last number used, and compare the
// answers. Failures inside the functions are not thrown at the test but gathered in raportit, so a
// test ends by checking that list too.
class Tilaustaulut : public testtuki::OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        asetaYrityksenKansiot();
        LaskutusTietokannanPolku = yritysKansio() + QStringLiteral("2026.zeb");
        ASSERT_TRUE(LuoSaveTietokantaNyt(LaskutusTietokannanPolku));
    }

    void TearDown() override
    {
        // The listener is global and outlives a test, and the one set below holds references to
        // that test's locals. Clearing it here covers a test that leaves early on a failed ASSERT.
        se_AsetaTilaustaulujenLuontiKuuntelija({});
        OhjelmaTesti::TearDown();
    }

    QStringList raporttirivit() const
    {
        // The error number is added after the report's own line, which gives for example
        // "4055|Tilaus|LuoTilaustaulut 3043".
        QStringList r;
        for (const Virheraportti& v : raportit)
            r << raporttirivi(v) + u' ' + QString::number(v.numero);
        return r;
    }

    // Headers saved under the given numbers.
    void otsikot(const QString& taulu, const QStringList& numerot)
    {
        // Opens and closes a connection of its own, so the functions under test find the rows
        // through theirs. Just Laskuntunniste is given a value, and it goes in as text, which lets
        // a test store "12A" as well as "10".
        jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
        for (const QString& n : numerot)
            db.Execute(QStringLiteral("INSERT INTO [") + taulu + QStringLiteral("] (Laskuntunniste) VALUES (?)"),
                       {vb::Variant(n)});
        db.Close();
    }
};

TEST_F(Tilaustaulut, TheFourTablesHaveTheirColumnsInOrder)
{
    // A second file tells the two ways of choosing the database apart: no argument must reach the
    // global path, and a given path must reach that file alone.
    const QString toinen = yritysKansio() + QStringLiteral("toinen.zeb");
    ASSERT_TRUE(LuoSaveTietokantaNyt(toinen));

    EXPECT_TRUE(LuoTilaustaulut());
    EXPECT_TRUE(LuoLahetetaulut(toinen));

    jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
    // mid(4) drops the first four names, so what follows them has to be exactly the two order
    // tables, with no delivery-note table among them.
    EXPECT_EQ(taulut(db).mid(4), (QStringList{"Tilausotsikot", "Tilausrivit"}));
    EXPECT_EQ(rakenne(db, QStringLiteral("Tilausotsikot")), TILAUSOTSIKOT);
    EXPECT_EQ(rakenne(db, QStringLiteral("Tilausrivit")), TILAUSRIVIT);
    db.Close();
    db = jet::OpenDatabase(toinen);
    EXPECT_EQ(taulut(db).mid(4), (QStringList{"Laheteotsikot", "Laheterivit"}));
    // Delivery notes share the header columns of orders; their rows have a definition of their
    // own.
    EXPECT_EQ(rakenne(db, QStringLiteral("Laheteotsikot")), TILAUSOTSIKOT);
    EXPECT_EQ(rakenne(db, QStringLiteral("Laheterivit")), LAHETERIVIT);
    db.Close();
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Tilaustaulut, CreatingTablesThatExistKeepsThemWithoutAReport)
{
    // Another workstation may have made them since the caller looked.
    ASSERT_TRUE(LuoTilaustaulut());
    ASSERT_TRUE(LuoLahetetaulut());
    // The header is a marker: had the second creation dropped and remade the table, reading it
    // back below would give an empty list instead of "7".
    otsikot(QStringLiteral("Tilausotsikot"), {QStringLiteral("7")});

    EXPECT_TRUE(LuoTilaustaulut());
    EXPECT_TRUE(LuoLahetetaulut(LaskutusTietokannanPolku));

    EXPECT_TRUE(raporttirivit().isEmpty());
    jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
    EXPECT_EQ(rivit(db, QStringLiteral("Tilausotsikot"), {QStringLiteral("Laskuntunniste")}), QStringList{"7"});
    EXPECT_EQ(rakenne(db, QStringLiteral("Tilausrivit")), TILAUSRIVIT);
    db.Close();
}

// The pair is one change: a failure between the header table and the rows
// table leaves neither (another program would take a header table alone
// for both), and a file with the header table alone gets its rows table.
TEST_F(Tilaustaulut, ThePairIsMadeWholeOrNotAtAll)
{
    const struct {
        const char* otsikot;
        const char* rivit;
        // A default argument is not carried by a function pointer, so the path has to be passed in
        // every call through luo.
        bool (*luo)(const QString&);
        const char* raportti;
        QString riviRakenne;
    } tapaukset[] = {
        {"Tilausotsikot", "Tilausrivit", &LuoTilaustaulut, "4055|Tilaus|LuoTilaustaulut", TILAUSRIVIT},
        {"Laheteotsikot", "Laheterivit", &LuoLahetetaulut, "4056|Lahete|LuoLahetetaulut", LAHETERIVIT},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.otsikot);
        const QString otsikkotaulu = QString::fromLatin1(t.otsikot);
        const QString rivitaulu = QString::fromLatin1(t.rivit);
        // Called with the name of the table about to be made. Throwing at the rows table stops the
        // work when the header table has already had its turn, which is the half-made state the
        // test is after.
        se_AsetaTilaustaulujenLuontiKuuntelija([&](const QString& taulu) {
            if (taulu == rivitaulu)
                throw vb::Error(3043, QStringLiteral("Levyvirhe"));
        });
        // An empty path means the global one, as the checks on LaskutusTietokannanPolku below
        // confirm.
        EXPECT_FALSE(t.luo(QString()));
        se_AsetaTilaustaulujenLuontiKuuntelija({});
        ASSERT_EQ(raporttirivit(), QStringList{QString::fromLatin1(t.raportti) + QStringLiteral(" 3043")});
        // Emptied so that the next round again expects exactly one report, and the check after the
        // loop sees just the unexpected ones.
        raportit.clear();
        EXPECT_FALSE(fe_OnkoTaulu(LaskutusTietokannanPolku, otsikkotaulu));
        EXPECT_FALSE(fe_OnkoTaulu(LaskutusTietokannanPolku, rivitaulu));

        // The header table alone, as a program stopped amid the making of
        // an older version left it, with a document in it.
        {
            jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
            // Made from the program's own column list, for both kinds, so the table differs from a
            // finished pair in nothing but the missing rows table.
            db.Execute(fe_LuoTauluLause(otsikkotaulu, fe_TilausotsikoidenSarakkeet()));
            db.Close();
        }
        otsikot(otsikkotaulu, {QStringLiteral("3")});
        EXPECT_TRUE(t.luo(LaskutusTietokannanPolku));
        jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
        // The document must survive: the creation has to add the rows table beside the existing
        // headers, not start both over.
        EXPECT_EQ(rivit(db, otsikkotaulu, {QStringLiteral("Laskuntunniste")}), QStringList{"3"});
        EXPECT_EQ(rakenne(db, rivitaulu), t.riviRakenne);
        db.Close();
    }
    EXPECT_TRUE(raporttirivit().isEmpty());
}

TEST_F(Tilaustaulut, TheNextNumberIsOneMoreThanTheNumericMaximumOrTheLastNumberUsed)
{
    const struct {
        const char* kuvaus;
        // When false the tables are not made, and the number in the file must not count: 57 there
        // still gives "1".
        bool taulu;
        QStringList numerot;
        // The content of tilaus.oma; when empty the file is not written at all.
        QString asetus;
        // One more than the larger of two numbers. Headers 3, 10 and 9 give 11, where a comparison
        // as text would pick 9 and give 10. With 25 in the file, headers up to 10 give 26 but a
        // header 30 gives 31.
        QString odotus;
    } tapaukset[] = {
        {"no table, whatever the file says", false, {}, "SUURIN KÄYTETTY TILAUSNUMERO = 57\r\n", "1"},
        {"an empty table", true, {}, {}, "1"},
        {"numeric, not text, maximum", true, {"3", "10", "9"}, {}, "11"},
        {"the file's larger number", true, {"3", "10"}, "SUURIN KÄYTETTY TILAUSNUMERO = 25\r\n", "26"},
        {"the table's larger number", true, {"30"}, "SUURIN KÄYTETTY TILAUSNUMERO = 25\r\n", "31"},
        {"the leading number of a text", true, {"12A"}, {}, "13"},
        {"a text without a leading number", true, {"A1"}, {}, "1"},
        {"another key of the file", true, {"4"}, "SUURIN KÄYTETTY LÄHETENUMERO = 80\r\n", "5"},
        // Counted exactly: a last number past 15 digits (one typed by hand)
        // is passed over as a stored one is, and each number is past the
        // last.
        {"fifteen digits", true, {"3"}, "SUURIN KÄYTETTY TILAUSNUMERO = 123456789012345\r\n", "123456789012346"},
        {"past 2^53", true, {"30"}, "SUURIN KÄYTETTY TILAUSNUMERO = 9007199254740993\r\n", "31"},
        {"past 2^63", true, {"30"}, "SUURIN KÄYTETTY TILAUSNUMERO = 9223372036854775808\r\n", "31"},
        {"past any Double", true, {"30"}, "SUURIN KÄYTETTY TILAUSNUMERO = 1E400\r\n", "31"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.kuvaus);
        // A new database for each case, since headers left from the case before would raise the
        // maximum.
        QFile::remove(LaskutusTietokannanPolku);
        ASSERT_TRUE(LuoSaveTietokantaNyt(LaskutusTietokannanPolku));
        // Removed for the same reason: the 57 of the first case would turn the expected "1" of the
        // empty table into "58".
        QFile::remove(YritysKansio + QStringLiteral("tilaus.oma"));
        if (!t.asetus.isEmpty())
            kirjoitaTiedosto(YritysKansio + QStringLiteral("tilaus.oma"), t.asetus.toLatin1());
        if (t.taulu) {
            ASSERT_TRUE(LuoTilaustaulut());
            otsikot(QStringLiteral("Tilausotsikot"), t.numerot);
        }

        EXPECT_EQ(VapaaTilauksenLaskuntunniste(), t.odotus);
    }
    EXPECT_TRUE(raportit.isEmpty());
}

// Past the largest number counted no number is proposed: the box says
// why, and the save asks for one.
TEST_F(Tilaustaulut, NoNumberIsProposedPastFifteenDigits)
{
    ASSERT_TRUE(LuoTilaustaulut());
    // Fifteen nines is the largest number of fifteen digits; one more would need sixteen.
    otsikot(QStringLiteral("Tilausotsikot"), {QStringLiteral("999999999999999")});
    forms::seams::expectMessage(QStringLiteral("Seuraava tilausnumero olisi yli 15-numeroinen, eikä ohjelma voi "
                                               "laskea sitä. Kirjoita tilaukselle numero itse."));
    // An empty answer with no report marks a refusal told to the user, as opposed to the failed
    // search further down.
    EXPECT_EQ(VapaaTilauksenLaskuntunniste(), QString());
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_TRUE(raportit.isEmpty());
}

// A header without a number (a Null an older import left) is passed over,
// not a failure of every later save.
TEST_F(Tilaustaulut, AHeaderWithoutANumberIsPassedOver)
{
    ASSERT_TRUE(LuoTilaustaulut());
    ASSERT_TRUE(LuoLahetetaulut());
    otsikot(QStringLiteral("Tilausotsikot"), {QStringLiteral("6")});
    otsikot(QStringLiteral("Laheteotsikot"), {QStringLiteral("3")});
    jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
    for (const char* taulu : {"Tilausotsikot", "Laheteotsikot"})
        db.Execute(QStringLiteral("INSERT INTO %1 (Laskuntunniste) VALUES (Null)").arg(QString::fromLatin1(taulu)));
    db.Close();

    // The Null adds nothing to the maximum: 6 gives 7 here, and 3 gives 4 for the delivery notes.
    EXPECT_EQ(VapaaTilauksenLaskuntunniste(), QStringLiteral("7"));
    EXPECT_EQ(VapaaLahetteenLaskuntunniste(), QStringLiteral("4"));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Tilaustaulut, OrdersAndDeliveryNotesAreNumberedApart)
{
    // No table exists yet, so numbering starts from 1 without a report.
    EXPECT_EQ(VapaaLahetteenLaskuntunniste(), QStringLiteral("1"));
    ASSERT_TRUE(LuoTilaustaulut());
    ASSERT_TRUE(LuoLahetetaulut());
    otsikot(QStringLiteral("Tilausotsikot"), {QStringLiteral("5")});
    otsikot(QStringLiteral("Laheteotsikot"), {QStringLiteral("5"), QStringLiteral("2")});
    kirjoitaTiedosto(YritysKansio + QStringLiteral("tilaus.oma"), QStringLiteral("SUURIN KÄYTETTY TILAUSNUMERO = 40\r\n").toLatin1());

    // The order file's 40 must not leak in: the larger header, 5, gives 6. Once lahete.oma says 8
    // the answer is 9, and the orders go on from 40 to 41.
    EXPECT_EQ(VapaaLahetteenLaskuntunniste(), QStringLiteral("6"));
    kirjoitaTiedosto(YritysKansio + QStringLiteral("lahete.oma"), QStringLiteral("SUURIN KÄYTETTY LÄHETENUMERO = 8\r\n").toLatin1());
    EXPECT_EQ(VapaaLahetteenLaskuntunniste(), QStringLiteral("9"));
    EXPECT_EQ(VapaaTilauksenLaskuntunniste(), QStringLiteral("41"));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Tilaustaulut, AFailedSearchIsReportedAndGivesNoNumber)
{
    jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
    // The table exists but lacks the column Laskuntunniste, so the query itself fails. A missing
    // table would have given "1" instead.
    db.Execute(QStringLiteral("CREATE TABLE Tilausotsikot (Numero TEXT (255))"));
    db.Execute(QStringLiteral("CREATE TABLE Laheteotsikot (Numero TEXT (255))"));
    db.Close();

    EXPECT_EQ(VapaaTilauksenLaskuntunniste(), QString());
    EXPECT_EQ(VapaaLahetteenLaskuntunniste(), QString());

    // An ASSERT, because the lines below index the list.
    ASSERT_EQ(raportit.size(), 2);
    EXPECT_EQ(raporttirivi(raportit[0]), QStringLiteral("319|Tilaus|VapaaTilauksenLaskuntunniste"));
    EXPECT_EQ(raporttirivi(raportit[1]), QStringLiteral("319|Lahete|VapaaLahetteenLaskuntunniste"));
}

} // namespace

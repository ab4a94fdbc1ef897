// Free document and ledger-row identifiers: searched in the tables, or
// counted on in a run with "vanhan perusteella", and the batch runs.

#include "invoicing/numbers/tunnisteet.h"

#include "invoicing/numbers/laskunnumerot.h"
#include "invoicing/numbers/laskutuskanta.h"
#include "support/kaksiohjelmaa.h"
#include "support/ohjelmatesti.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

using namespace kolvek;
using namespace testtuki;

namespace {

// Fixture for every test here. SetUp makes an empty billing database and points the global
// LaskutusTietokannanPolku at it, and the identifier routines find their tables through such
// globals rather than through an argument. The tests write rows through `db` and compare what the
// routines answer. Unless a test calls vanhanPerusteella(), there is no settings file and every
// request searches the tables.
class Tunnisteet : public OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        asetaYrityksenKansiot();
        // The global is set first and then used to create the file, so the routines under test and
        // `db` name the same database.
        LaskutusTietokannanPolku = yritysKansio() + QStringLiteral("lasku2024.zeb");
        db = luoLaskutuskanta(LaskutusTietokannanPolku);
    }

    // Turns counting on for the test. With this file in place, an identifier of ten or more found
    // by a search is counted on from in memory; without it, repeated requests give the same answer
    // until a row is saved.
    void vanhanPerusteella()
    {
        kirjoitaTiedosto(yritysKansio() + QStringLiteral("lstunnht.oma"),
                         "optVanhanPerusteella = True\r\noptHaeAina = False\r\n");
    }

    // Makes an empty answer comparable: it becomes "<ei>", which no test expects, so a refused
    // request shows as a plain mismatch instead of an empty optional being read.
    static QString tunniste(const std::optional<QString>& t) { return t.value_or(QStringLiteral("<ei>")); }

    // The test's own connection. Rows written through it do not pass through the identifier
    // routines, so counters in memory know nothing of them.
    jet::Database db;
};

} // namespace

TEST_F(Tunnisteet, AnEmptyDatabaseGivesOneAndOne)
{
    EXPECT_EQ(tunniste(VapaaLaskuntunniste()), QStringLiteral("1"));
    EXPECT_EQ(tunniste(VapaaReskontratunniste()), QStringLiteral("1"));
    // The test never sets ReskontraTietokanta itself; after the ledger request it must name the
    // billing database.
    EXPECT_EQ(ReskontraTietokanta, LaskutusTietokannanPolku);
}

// Both the folder and the file name hold an apostrophe, so a path put unescaped into quoted SQL
// text would break all three routines called below.
TEST_F(Tunnisteet, AnApostropheInTheFolderIsACharacter)
{
    QDir().mkpath(yritysKansio() + QStringLiteral("O'Brien Oy/"));
    LaskutusTietokannanPolku = yritysKansio() + QStringLiteral("O'Brien Oy/lasku'24.zeb");
    jet::Database toinen = luoLaskutuskanta(LaskutusTietokannanPolku);
    lisaaAsiakirja(toinen, QStringLiteral("5"), QStringLiteral("5"), QStringLiteral("6"));
    // lisaaAsiakirja stores its row with a Null order, for which OnkoJarjestys answers false. This
    // second row with order 1 is what makes the check below true.
    lisaaRivi(toinen, QStringLiteral("5"), QStringLiteral("1"));
    EXPECT_EQ(tunniste(VapaaLaskuntunniste()), QStringLiteral("6"));
    EXPECT_EQ(tunniste(VapaaReskontratunniste()), QStringLiteral("7"));
    EXPECT_TRUE(OnkoJarjestys(LaskutusTietokannanPolku, QStringLiteral("Tuoterivit"), QStringLiteral("5")));
    EXPECT_TRUE(raportit.isEmpty());
}

// Each case adds one row to a single table beside a full document 7. The expected answer is one
// more than the largest identifier found in the four tables together, so leaving any table out of
// the search fails its case.
TEST_F(Tunnisteet, TheDocumentIdentifierFollowsTheLargestOfAnyTable)
{
    struct Tapaus {
        const char* taulu;
        const char* tunniste;
        const char* odotettu;
    };
    // Identifiers are text read by their leading digits: "12A" counts as 12 and gives 13, while
    // "A12" counts as 0, so document 7 stays the largest and the answer is 8.
    const Tapaus tapaukset[] = {
        {"Reskontra", "41", "42"},      {"Laskuotsikot", "41", "42"},
        {"Tuoterivit", "41", "42"},     {"ALV-erittely", "41", "42"},
        {"Tuoterivit", "12A", "13"},    {"Laskuotsikot", "A12", "8"},
    };
    for (const Tapaus& t : tapaukset) {
        // Emptied for each case, or the 41 of an earlier one would remain the largest and hide a
        // table that is not searched. The hyphen in the name is why ALV-erittely needs brackets in
        // SQL.
        for (const char* taulu : {"Reskontra", "Laskuotsikot", "Tuoterivit", "[ALV-erittely]"})
            db.Execute(QStringLiteral("DELETE * FROM ") + QString::fromLatin1(taulu));
        lisaaAsiakirja(db, QStringLiteral("7"), QStringLiteral("7"), QStringLiteral("3"));
        const QString tunnus = QString::fromLatin1(t.tunniste);
        const QString taulu = QString::fromUtf8(t.taulu);
        if (taulu == QLatin1String("Reskontra"))
            lisaaReskontra(db, tunnus, QStringLiteral("4"));
        else if (taulu == QLatin1String("Laskuotsikot"))
            lisaaOtsikko(db, tunnus, QStringLiteral("1"));
        else if (taulu == QLatin1String("Tuoterivit"))
            lisaaRivi(db, tunnus);
        else
            lisaaErittely(db, tunnus);
        EXPECT_EQ(tunniste(VapaaLaskuntunniste()), QString::fromLatin1(t.odotettu)) << t.taulu << " " << t.tunniste;
    }
    // Without the cache every request searches: nothing is counted as used.
    EXPECT_EQ(tunniste(VapaaLaskuntunniste()), QStringLiteral("8"));
    // Only ledger row 3 is left from the last case. No row is saved between the two requests, so
    // both answer 4.
    EXPECT_EQ(tunniste(VapaaReskontratunniste()), QStringLiteral("4"));
    EXPECT_EQ(tunniste(VapaaReskontratunniste()), QStringLiteral("4"));
}

// A row without an identifier (a Null an older import left) or with one
// beyond a Double, which Val cannot read, is passed over: every search still
// answers, and none fails the save that asked.
TEST_F(Tunnisteet, ARowWhoseIdentifierValCannotReadIsPassedOver)
{
    lisaaAsiakirja(db, QStringLiteral("7"), QStringLiteral("7"), QStringLiteral("3"));
    for (const char* taulu : {"Laskuotsikot", "Tuoterivit", "[ALV-erittely]"})
        db.Execute(QStringLiteral("INSERT INTO %1 (Laskuntunniste) VALUES (Null)").arg(QString::fromLatin1(taulu)));
    // Reskontra carries both identifiers, so its bad rows have to be passed over by the document
    // search and by the ledger search alike.
    db.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste) VALUES (Null, Null)"));
    db.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste) VALUES ('1e400', '1e400')"));
    // UusiReskontratunniste takes its database from this global, so it has to be set before that
    // request.
    ReskontraTietokanta = LaskutusTietokannanPolku;
    EXPECT_EQ(tunniste(VapaaLaskuntunniste()), QStringLiteral("8"));
    EXPECT_EQ(tunniste(VarmastiVapaaLaskuntunniste(Silmukanlopetus)), QStringLiteral("8"));
    EXPECT_EQ(tunniste(VapaaReskontratunniste()), QStringLiteral("4"));
    EXPECT_EQ(tunniste(UusiReskontratunniste()), QStringLiteral("4"));
    EXPECT_EQ(tunniste(ReskontratunnisteidenAlku()), QStringLiteral("4"));
    // An assertion, not an expectation: the two values checked next mean something only if the run
    // has started.
    ASSERT_TRUE(AloitaEraAjonTunnisteet());
    EXPECT_EQ(EraAjonLaskuntunniste, QStringLiteral("8"));
    EXPECT_EQ(EraAjonReskontratunniste, QStringLiteral("4"));
    LopetaEraAjonTunnisteet();
    EXPECT_TRUE(raportit.isEmpty());
}

// An identifier no search could have handed out, stored by another program
// in any table: a number beyond a Double's exact digits, the text an
// overflowing sum leaves, one of 16 digits. The searches pass it over
// instead of failing every save that asks, and a batch run starts.
TEST_F(Tunnisteet, AnIdentifierTheProgramCouldNotHaveWrittenIsPassedOver)
{
    // The third value is 2^53 + 1, which a Double cannot hold exactly. The last is 10^15, one more
    // than the largest identifier the program hands out, so it tests the limit from just outside.
    const char* const vieraat[] = {"9999999999999999999999999", "1E+25", "9007199254740993", "1000000000000000"};
    const char* const taulut[] = {"Laskuotsikot", "Tuoterivit", "[ALV-erittely]", "Reskontra"};
    for (const char* vieras : vieraat)
        for (const char* taulu : taulut) {
            // The same expectations run for sixteen pairs of value and table; the trace tells
            // which pair failed.
            SCOPED_TRACE(std::string(vieras) + " " + taulu);
            for (const char* t : taulut)
                db.Execute(QStringLiteral("DELETE * FROM ") + QString::fromLatin1(t));
            lisaaAsiakirja(db, QStringLiteral("7"), QStringLiteral("7"), QStringLiteral("3"));
            const QString v = QString::fromLatin1(vieras);
            // In Reskontra the value goes into both columns, so the ledger search meets it too.
            // The other three tables have only the document identifier to spoil, and there the
            // ledger answer must stay 4.
            if (QLatin1String(taulu) == QLatin1String("Reskontra"))
                db.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste) VALUES (?, ?)"),
                           {v, v});
            else
                db.Execute(QStringLiteral("INSERT INTO %1 (Laskuntunniste) VALUES (?)").arg(QString::fromLatin1(taulu)),
                           {v});
            ReskontraTietokanta = LaskutusTietokannanPolku;
            EXPECT_EQ(tunniste(VapaaLaskuntunniste()), QStringLiteral("8"));
            EXPECT_EQ(tunniste(VapaaReskontratunniste()), QStringLiteral("4"));
            EXPECT_EQ(tunniste(ReskontratunnisteidenAlku()), QStringLiteral("4"));
            ASSERT_TRUE(AloitaEraAjonTunnisteet());
            EXPECT_EQ(EraAjonLaskuntunniste, QStringLiteral("8"));
            EXPECT_EQ(EraAjonReskontratunniste, QStringLiteral("4"));
            LopetaEraAjonTunnisteet();
            EXPECT_TRUE(raportit.isEmpty());
            // Cleared so that a report from one pair does not fail the pairs after it.
            raportit.clear();
        }
}

// The largest identifier the program hands out is the last: the next would
// be written back as "1E+15". The search says so instead of handing it out.
TEST_F(Tunnisteet, PastTheLargestIdentifierThereIsNoneToHandOut)
{
    // Fifteen nines in both identifiers: the next number would be 10^15, which has no plain digits
    // as text.
    lisaaAsiakirja(db, QStringLiteral("999999999999999"), QStringLiteral("7"), QStringLiteral("999999999999999"));
    ReskontraTietokanta = LaskutusTietokannanPolku;
    EXPECT_FALSE(VapaaLaskuntunniste().has_value());
    EXPECT_FALSE(VapaaReskontratunniste().has_value());
    // One report for each refused request, so the caller gets both an empty answer and a reason.
    ASSERT_EQ(raportit.size(), 2);
    EXPECT_EQ(raportit[0].numero, 6);
    EXPECT_EQ(raportit[1].numero, 6);
    // Only the ledger identifier is lowered, by one. 999999999999998 + 1 is the limit itself,
    // which must still be handed out without a report.
    db.Execute(QStringLiteral("UPDATE Reskontra SET Reskontratunniste = '999999999999998'"));
    raportit.clear();
    EXPECT_EQ(tunniste(VapaaReskontratunniste()), QStringLiteral("999999999999999"));
    EXPECT_TRUE(raportit.isEmpty());
}

// Traces the threshold: with 8 stored, the answer 9 is below ten and is not counted as used, so it
// repeats. With 12 stored, the search gives 13, and from then on the counters give 14 and 15
// without looking at the tables.
TEST_F(Tunnisteet, OldCountersAnswerOnlyFromTenOn)
{
    vanhanPerusteella();
    lisaaAsiakirja(db, QStringLiteral("8"), QStringLiteral("8"), QStringLiteral("8"));
    // Below ten every request searches the tables.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(tunniste(VapaaLaskuntunniste()), QStringLiteral("9"));
        EXPECT_EQ(tunniste(VapaaReskontratunniste()), QStringLiteral("9"));
    }

    lisaaAsiakirja(db, QStringLiteral("12"), QStringLiteral("12"), QStringLiteral("12"));
    EXPECT_EQ(tunniste(VapaaLaskuntunniste()), QStringLiteral("13"));
    EXPECT_EQ(tunniste(VapaaReskontratunniste()), QStringLiteral("13"));
    // From here on the counters answer: a row written behind their back is
    // not seen.
    lisaaAsiakirja(db, QStringLiteral("30"), QStringLiteral("30"), QStringLiteral("30"));
    // A search would answer 31 here because of row 30. The 14 shows that the counter answered.
    EXPECT_EQ(tunniste(VapaaLaskuntunniste()), QStringLiteral("14"));
    EXPECT_EQ(tunniste(VapaaLaskuntunniste()), QStringLiteral("15"));
    EXPECT_EQ(tunniste(VapaaReskontratunniste()), QStringLiteral("14"));
    EXPECT_EQ(tunniste(VapaaReskontratunniste()), QStringLiteral("15"));
    // The setting is kept as text: "False" once the file has been read, and an empty string while
    // there is no file, as the next test expects.
    EXPECT_EQ(HaeTunnisteAina, QStringLiteral("False"));
}

// Without the file, 20 stored gives 21 every time, since nothing is saved in between.
TEST_F(Tunnisteet, WithoutTheSettingsFileEveryRequestSearches)
{
    lisaaAsiakirja(db, QStringLiteral("20"), QStringLiteral("20"), QStringLiteral("20"));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tunniste(VapaaLaskuntunniste()), QStringLiteral("21"));
        EXPECT_EQ(tunniste(VapaaReskontratunniste()), QStringLiteral("21"));
    }
    // The missing file is read again at every request.
    EXPECT_EQ(HaeTunnisteAina, QString());
    vanhanPerusteella();
    // The tables still end at 20, so a search would give 21 again. The 22 shows that counting goes
    // on from the 21 answered last, as soon as the file is there.
    EXPECT_EQ(tunniste(VapaaLaskuntunniste()), QStringLiteral("22"));
    EXPECT_EQ(tunniste(VapaaLaskuntunniste()), QStringLiteral("23"));
}

// Follows the counters into a batch run and out again. The run takes over after 13, hands out 14
// to 18, and leaves 19 as the next free identifier for ordinary requests.
TEST_F(Tunnisteet, AfterABatchOfFiveTheNextIdentifiersFollowTheRunsLast)
{
    vanhanPerusteella();
    lisaaAsiakirja(db, QStringLiteral("12"), QStringLiteral("12"), QStringLiteral("12"));
    EXPECT_EQ(tunniste(VapaaLaskuntunniste()), QStringLiteral("13"));
    EXPECT_EQ(tunniste(VapaaReskontratunniste()), QStringLiteral("13"));
    lisaaAsiakirja(db, QStringLiteral("13"), QStringLiteral("13"), QStringLiteral("13"));

    // Starting the run fetches the first identifier of each kind, opens the record set of headers
    // and sets EraAjoKaynnissa to -1; ending it closes the record set and sets 0.
    ASSERT_TRUE(AloitaEraAjonTunnisteet());
    EXPECT_EQ(EraAjonLaskuntunniste, QStringLiteral("14"));
    EXPECT_EQ(EraAjonReskontratunniste, QStringLiteral("14"));
    EXPECT_FALSE(EraAjonLaskuotsikot.isNothing());
    EXPECT_EQ(EraAjoKaynnissa, -1);
    // The run's duplicate check looks in its own record set.
    EXPECT_EQ(fe_LaskunnumeroKaytossa(QStringLiteral("13"), true), std::optional<bool>(true));
    EXPECT_EQ(fe_LaskunnumeroKaytossa(QStringLiteral("14"), true), std::optional<bool>(false));
    for (int i = 0; i < 5; ++i) {
        // Taking an identifier returns the present one and moves on to the next. Five rounds from
        // 14 use up 14 to 18, so 19 stands unused afterwards.
        const QString tunnus = OtaEraAjonLaskuntunniste();
        lisaaAsiakirja(db, tunnus, tunnus, OtaEraAjonReskontratunniste());
    }
    EXPECT_EQ(EraAjonLaskuntunniste, QStringLiteral("19"));
    LopetaEraAjonTunnisteet();
    // Ending the run keeps the next free identifier, although the record set is let go.
    EXPECT_EQ(EraAjonLaskuntunniste, QStringLiteral("19"));
    EXPECT_TRUE(EraAjonLaskuotsikot.isNothing());
    EXPECT_EQ(EraAjoKaynnissa, 0);

    // The run never used 19, so it is given out now rather than skipped. The 20 that follows, with
    // no row 19 saved, shows that the counters are in use again.
    EXPECT_EQ(tunniste(VapaaLaskuntunniste()), QStringLiteral("19"));
    EXPECT_EQ(tunniste(VapaaReskontratunniste()), QStringLiteral("19"));
    EXPECT_EQ(tunniste(VapaaLaskuntunniste()), QStringLiteral("20"));
    EXPECT_EQ(tunniste(VapaaReskontratunniste()), QStringLiteral("20"));
}

// No document 16 is saved here. A request with the end marker answers 16 again instead of 17, and
// the plain request after it still gets 16; only then does the count move to 17.
TEST_F(Tunnisteet, TheEndMarkerDoesNotUseTheIdentifierUp)
{
    vanhanPerusteella();
    lisaaAsiakirja(db, QStringLiteral("15"), QStringLiteral("15"), QStringLiteral("15"));
    EXPECT_EQ(tunniste(VapaaLaskuntunniste()), QStringLiteral("16"));
    EXPECT_EQ(tunniste(VapaaLaskuntunniste(Silmukanlopetus)), QStringLiteral("16"));
    EXPECT_EQ(tunniste(VapaaLaskuntunniste()), QStringLiteral("16"));
    EXPECT_EQ(tunniste(VapaaLaskuntunniste()), QStringLiteral("17"));
}

// Counters belong to one database. Changing the path must bring a new search, both towards a
// database with larger identifiers and back to one with smaller ones.
TEST_F(Tunnisteet, TheCountersStartAgainInAnotherDatabase)
{
    vanhanPerusteella();
    const QString ensimmainen = LaskutusTietokannanPolku;
    lisaaAsiakirja(db, QStringLiteral("40"), QStringLiteral("40"), QStringLiteral("40"));
    EXPECT_EQ(tunniste(VapaaLaskuntunniste()), QStringLiteral("41"));
    EXPECT_EQ(tunniste(VapaaLaskuntunniste()), QStringLiteral("42"));
    EXPECT_EQ(tunniste(VapaaReskontratunniste()), QStringLiteral("41"));
    EXPECT_EQ(tunniste(VapaaReskontratunniste()), QStringLiteral("42"));

    // A later period whose identifiers went further than this run counted.
    LaskutusTietokannanPolku = yritysKansio() + QStringLiteral("lasku2025.zeb");
    jet::Database toinen = luoLaskutuskanta(LaskutusTietokannanPolku);
    // The document number is 1 while its identifier is 90, so the answer 91 can come only from the
    // identifier.
    lisaaAsiakirja(toinen, QStringLiteral("90"), QStringLiteral("1"), QStringLiteral("95"));
    EXPECT_EQ(tunniste(VapaaLaskuntunniste()), QStringLiteral("91"));
    EXPECT_EQ(tunniste(VapaaReskontratunniste()), QStringLiteral("96"));

    // And back: the first database's own tables again.
    LaskutusTietokannanPolku = ensimmainen;
    // The counters stood at 42 when this database was left and would go on to 43. The tables now
    // end at 41, so the answer 42 proves a new search.
    lisaaAsiakirja(db, QStringLiteral("41"), QStringLiteral("41"), QStringLiteral("41"));
    EXPECT_EQ(tunniste(VapaaLaskuntunniste()), QStringLiteral("42"));
    EXPECT_EQ(tunniste(VapaaReskontratunniste()), QStringLiteral("42"));
    // The ledger's own request names its database through ReskontraTietokanta.
    ReskontraTietokanta = yritysKansio() + QStringLiteral("lasku2025.zeb");
    // LaskutusTietokannanPolku still names the first database, whose ledger would give 42. The 96
    // comes from the second one, where 95 is the largest.
    EXPECT_EQ(tunniste(UusiReskontratunniste()), QStringLiteral("96"));
}

// A search that fails must give an empty answer, never a made-up identifier, and report once. The
// expected texts also show that VapaaLaskuntunniste reports under the name of
// VarmastiVapaaLaskuntunniste.
TEST_F(Tunnisteet, AFailedSearchIsNoAnswerAndIsReported)
{
    struct Tapaus {
        std::function<std::optional<QString>()> haku;
        const char* raportti;
    };
    const Tapaus tapaukset[] = {
        {[] { return VapaaLaskuntunniste(); }, "5011|LsTiedosto|VarmastiVapaaLaskuntunniste"},
        {[] { return VarmastiVapaaLaskuntunniste(Silmukanlopetus); }, "5011|LsTiedosto|VarmastiVapaaLaskuntunniste"},
        {[] { return VapaaReskontratunniste(); }, "5012|RsYleiset|VapaaReskontratunniste2"},
        {[] { return UusiReskontratunniste(); }, "5013|RsYleiset|VapaaReskontratunniste"},
    };
    // The document search reads both dropped tables and the ledger search reads Reskontra, so all
    // four routines fail.
    db.Execute(QStringLiteral("DROP TABLE Tuoterivit"));
    db.Execute(QStringLiteral("DROP TABLE Reskontra"));
    ReskontraTietokanta = LaskutusTietokannanPolku;
    for (const Tapaus& t : tapaukset) {
        EXPECT_FALSE(t.haku().has_value()) << t.raportti;
        ASSERT_EQ(raportit.size(), 1);
        EXPECT_EQ(raporttirivi(raportit.front()), QString::fromLatin1(t.raportti));
        raportit.clear();
    }
}

// The 13 handed out first is never saved, yet the run counts on from it and takes 14, 15 and 16.
// With LopetaEraAjonTunnisteet never called, the next request must still answer 17 and not an
// identifier the run has stored.
TEST_F(Tunnisteet, ARunThatBreaksOffLeavesNoUsedIdentifierToHandOut)
{
    vanhanPerusteella();
    lisaaAsiakirja(db, QStringLiteral("12"), QStringLiteral("12"), QStringLiteral("12"));
    EXPECT_EQ(tunniste(VapaaLaskuntunniste()), QStringLiteral("13"));
    EXPECT_EQ(tunniste(VapaaReskontratunniste()), QStringLiteral("13"));
    ASSERT_TRUE(AloitaEraAjonTunnisteet());
    for (int i = 0; i < 3; ++i) {
        const QString tunnus = OtaEraAjonLaskuntunniste();
        lisaaAsiakirja(db, tunnus, tunnus, OtaEraAjonReskontratunniste());
    }
    // No end call: the next request must still see what the run wrote.
    EXPECT_EQ(tunniste(VapaaLaskuntunniste()), QStringLiteral("17"));
    EXPECT_EQ(tunniste(VapaaReskontratunniste()), QStringLiteral("17"));
}

// If the first identifiers cannot be had, the start answers false and leaves nothing half done: no
// document identifier, no open record set, and EraAjoKaynnissa still 0.
TEST_F(Tunnisteet, ABatchRunCannotStartWithoutItsIdentifiers)
{
    db.Execute(QStringLiteral("DROP TABLE Reskontra"));
    EXPECT_FALSE(AloitaEraAjonTunnisteet());
    EXPECT_EQ(raporttirivi(raportit.front()), QStringLiteral("5012|RsYleiset|VapaaReskontratunniste2"));
    EXPECT_TRUE(EraAjonLaskuntunniste.isEmpty());
    EXPECT_TRUE(EraAjonLaskuotsikot.isNothing());
    EXPECT_EQ(EraAjoKaynnissa, 0);
}

// An order counts as typed only if it is neither Null, empty nor "0". Document 9 has no rows at
// all, and O'5 checks that an apostrophe in the identifier does not break the query.
TEST_F(Tunnisteet, OnkoJarjestysLooksForATypedOrderOfThatDocumentOnly)
{
    lisaaRivi(db, QStringLiteral("1"), QStringLiteral("1"));
    lisaaRivi(db, QStringLiteral("2"));
    lisaaRivi(db, QStringLiteral("3"), QStringLiteral("0"));
    lisaaRivi(db, QStringLiteral("4"), QStringLiteral(""));
    lisaaRivi(db, QStringLiteral("O'5"), QStringLiteral("2"));
    struct Tapaus {
        const char* tunniste;
        bool odotettu;
    };
    for (const Tapaus& t : {Tapaus{"1", true}, Tapaus{"2", false}, Tapaus{"3", false}, Tapaus{"4", false},
                            Tapaus{"O'5", true}, Tapaus{"9", false}})
        EXPECT_EQ(OnkoJarjestys(LaskutusTietokannanPolku, QStringLiteral("Tuoterivit"), QString::fromLatin1(t.tunniste)),
                  t.odotettu)
            << t.tunniste;
    EXPECT_TRUE(raportit.isEmpty());

    // The database has no table Tilausrivit. The answer is false as for a document without orders,
    // so only the report tells a failed look from an empty one.
    EXPECT_FALSE(OnkoJarjestys(LaskutusTietokannanPolku, QStringLiteral("Tilausrivit"), QStringLiteral("1")));
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raporttirivi(raportit.front()), QStringLiteral("5014|LsTiedosto|OnkoJarjestys"));
}

// The company folder typed in capitals for its folder in small letters (the
// quick start takes it as typed): each routine reads through the connection
// of the transaction that writes its identifiers, so it sees the ones
// written before it in that transaction.
TEST_F(Tunnisteet, InATransactionEachIdentifierFollowsTheOnesWrittenBeforeItWhateverTheFolderSpelling)
{
    lisaaAsiakirja(db, QStringLiteral("7"), QStringLiteral("7"), QStringLiteral("7"));
    const QString isoin = ohjelmaKansio() + QStringLiteral("YRITYS/lasku2024.zeb");
    // The test needs a file system that tells capitals from small letters: the path must not exist
    // as spelled, so that opening it depends on the folder being matched regardless of case.
    ASSERT_FALSE(QFileInfo::exists(isoin));
    struct Tapaus {
        const char* rutiini;
        const char* sarake;
        std::function<std::optional<QString>()> haku;
    };
    const Tapaus tapaukset[] = {
        {"VarmastiVapaaLaskuntunniste", "Laskuntunniste", [] { return VarmastiVapaaLaskuntunniste(); }},
        {"VapaaLaskuntunniste", "Laskuntunniste", [] { return VapaaLaskuntunniste(); }},
        {"UusiReskontratunniste", "Reskontratunniste", [] { return UusiReskontratunniste(); }},
        {"VapaaReskontratunniste", "Reskontratunniste", [] { return VapaaReskontratunniste(); }},
        {"ReskontratunnisteidenAlku", "Reskontratunniste", [] { return ReskontratunnisteidenAlku(); }},
    };
    LaskutusTietokannanPolku = isoin;
    ReskontraTietokanta = isoin;
    for (const Tapaus& t : tapaukset) {
        jet::Database kanta = jet::OpenDatabase(isoin);
        // Every routine gets its own transaction, undone at the end, so each starts again from 7
        // as the largest.
        jet::Transaction tapahtuma(kanta);
        QStringList annetut;
        for (int i = 0; i < 3; ++i) {
            annetut << tunniste(t.haku());
            // The row is written but not committed, so another connection would not see it and
            // would answer 8 three times. Only the column in question is filled; the other stays
            // Null, which the searches pass over.
            kanta.Execute(QStringLiteral("INSERT INTO Reskontra ([%1]) VALUES (?)").arg(QString::fromLatin1(t.sarake)),
                          {annetut.last()});
        }
        tapahtuma.Rollback();
        EXPECT_EQ(annetut, (QStringList{"8", "9", "10"})) << t.rutiini;
    }
    EXPECT_TRUE(raportit.isEmpty());
}

// The same test body runs in the parent and in the two programs it starts. Each program saves 150
// rows to one shared file, and the parent then checks that no identifier was lost or given twice.
TEST_F(Tunnisteet, TwoProgramsCountingOnOneDatabaseNeverHandOutTheSameIdentifier)
{
    // Each program writes its rows one transaction at a time, the way a
    // save takes its identifiers; the counters of both are in use.
    constexpr int Kerrat = 150;
    const QString yhteinen = QStringLiteral("yhteinen.zeb");
    if (KaksiOhjelmaa::lapsena()) {
        vanhanPerusteella();
        // Only this global is pointed at the shared file, while LaskutusTietokannanPolku keeps the
        // program's own database. The document identifiers below are therefore also searched for
        // through ReskontraTietokanta.
        ReskontraTietokanta = KaksiOhjelmaa::kansio() + yhteinen;
        jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
        KaksiOhjelmaa::lahtoviiva();
        for (int i = 0; i < Kerrat; ++i) {
            // Opened before the identifiers are asked for and committed after the row is stored.
            // Asking outside the transaction would let the other program take the same identifiers
            // in between.
            jet::Transaction tapahtuma(kanta);
            const std::optional<QString> lasku = VarmastiVapaaLaskuntunniste();
            const std::optional<QString> reskontra = UusiReskontratunniste();
            ASSERT_TRUE(lasku && reskontra);
            lisaaReskontra(kanta, *lasku, *reskontra);
            tapahtuma.Commit();
        }
        EXPECT_TRUE(raportit.isEmpty());
        // A started program ends here; going on would make it create the shared database again and
        // start programs of its own.
        return;
    }

    jet::Database kanta = luoLaskutuskanta(yritysKansio() + yhteinen);
    // Past the counters' threshold from the first request on.
    for (int i = 1; i <= 12; ++i)
        lisaaReskontra(kanta, QString::number(i), QString::number(i));
    // Closed before the two programs start, so the parent holds no connection to the file while
    // they write.
    kanta.Close();
    KaksiOhjelmaa ohjelmat(yritysKansio());
    ohjelmat.odota();

    kanta = jet::OpenDatabase(yritysKansio() + yhteinen);
    for (const char* sarake : {"Laskuntunniste", "Reskontratunniste"}) {
        QStringList kaikki;
        jet::Recordset rs = kanta.OpenRecordset(
            QStringLiteral("SELECT [%1] FROM Reskontra").arg(QString::fromLatin1(sarake)), jet::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            kaikki << rs(0).Value().toStringOr();
        // 12 + 2 * 150 = 312 rows. The count is checked as well as the uniqueness, because a lost
        // save would leave the remaining identifiers unique.
        EXPECT_EQ(kaikki.size(), 12 + 2 * Kerrat) << sarake;
        // A set keeps one of each value, so a single identifier given twice makes it smaller than
        // the list.
        EXPECT_EQ(QSet<QString>(kaikki.begin(), kaikki.end()).size(), kaikki.size()) << sarake;
    }
}

/*
 * Covers the switch between markka and euro: the fixed conversion factor, the unit words and
 * captions, the conversion of amounts, and the unit field in the company database. The helpers
 * read two globals, Muuntokerroin and YrityksenRahayksikko, so a test sets these before the call
 * when it needs another state than the fixture's euro company. The database tests create real
 * files in the company folder, run the routine on a closed database and open it again to see what
 * was stored.
 */
#include "shared/values/valuutta.h"

#include "arvotesti.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "shared/state/ohjelmatila.h"

#include <QStringList>

using namespace kolvek;

namespace {

class Valuutta : public testtuki::ArvoTesti {};

} // namespace

TEST_F(Valuutta, FactorIsSetOnFirstUseAndNeverChanges)
{
    // Zero stands for a factor not yet set. The first call must store the value in the global as
    // well as return it, since the next line reads the global directly.
    Muuntokerroin = 0;
    EXPECT_EQ(fe_Muuntokerroin(), 5.94573);
    EXPECT_EQ(Muuntokerroin, 5.94573);
    EXPECT_EQ(fe_Muuntokerroin(), 5.94573);
}

TEST_F(Valuutta, ReadersConvertBeforeTheFactorHasBeenAskedFor)
{
    Muuntokerroin = 0;
    // The conversion has to fetch the factor itself: 100 * 5.94573 = 594.573, shown as "594,57".
    // With the zero still in use the answer would be nothing like it.
    EXPECT_EQ(fe_VastaRahana(QStringLiteral("100")), QStringLiteral("594,57"));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Valuutta, SwitchingTheUnitTogglesBetweenMarkkaAndEuro)
{
    YrityksenRahayksikko = QStringLiteral("mk");
    se_VaihdaRahayksikko();
    EXPECT_EQ(YrityksenRahayksikko, QStringLiteral("EURO"));
    se_VaihdaRahayksikko();
    EXPECT_EQ(YrityksenRahayksikko, QStringLiteral("mk"));
    // With no unit stored, the first switch goes to markka, and from there the toggle runs as
    // usual.
    YrityksenRahayksikko.clear();
    se_VaihdaRahayksikko();
    EXPECT_EQ(YrityksenRahayksikko, QStringLiteral("mk"));
    se_VaihdaRahayksikko();
    EXPECT_EQ(YrityksenRahayksikko, QStringLiteral("EURO"));
}

TEST_F(Valuutta, EveryUnitWordFollowsTheCompanyUnit)
{
    using Sana = QString (*)();
    // Each row gives a function's answer for four company units. The last two columns matter most,
    // because the functions do not agree on an empty or unknown unit: fe_RahayksikkoSanana says
    // "euroa" for the empty one but "markkaa" for "USD". Functions with an argument are wrapped in
    // lambdas without captures, which convert to the plain function pointer. In
    // fe_LyhytVastaRahayksikko 1 and 2 fix the answer to mk and euro, and 3 answers only for a
    // euro company.
    const struct {
        const char* nimi;
        Sana sana;
        const char* odotetut[4]; // "mk", "EURO", "", other ("USD")
    } tapaukset[] = {
        {"fe_Rahayksikko", &fe_Rahayksikko, {"mk", "euro", "euro", "euro"}},
        {"fe_mk", &fe_mk, {"mk", "mk", "mk", "mk"}},
        {"fe_euro", &fe_euro, {"euro", "euro", "euro", "euro"}},
        {"fe_VastaRahayksikko", &fe_VastaRahayksikko, {"EURO", "mk", "", ""}},
        {"fe_RahayksikkoSanana", &fe_RahayksikkoSanana, {"markkaa", "euroa", "euroa", "markkaa"}},
        {"fe_VastaRahanaSana", &fe_VastaRahanaSana, {"euroina", "markkoina", "markkoina", "euroina"}},
        {"fe_RahayksikkoValilyonnilla", &fe_RahayksikkoValilyonnilla, {" mk", " EURO", " ", " USD"}},
        {"fe_RahayksikkoSuluissa", &fe_RahayksikkoSuluissa, {" (mk)", " (EURO)", "", " (USD)"}},
        {"fe_VastaRahayksikkoSuluissa(0)", [] { return fe_VastaRahayksikkoSuluissa(0); },
         {" (EURO)", " (mk)", "", ""}},
        {"fe_VastaRahayksikkoSuluissa(1)", [] { return fe_VastaRahayksikkoSuluissa(1); },
         {" (EURO)", " (mk)", " (EURO)", " (EURO)"}},
        {"fe_LyhytVastaRahayksikko(0)", [] { return fe_LyhytVastaRahayksikko(0); }, {"euro", "mk", "", ""}},
        {"fe_LyhytVastaRahayksikko(1)", [] { return fe_LyhytVastaRahayksikko(1); }, {"mk", "mk", "mk", "mk"}},
        {"fe_LyhytVastaRahayksikko(2)", [] { return fe_LyhytVastaRahayksikko(2); },
         {"euro", "euro", "euro", "euro"}},
        {"fe_LyhytVastaRahayksikko(3)", [] { return fe_LyhytVastaRahayksikko(3); }, {"", "mk", "", ""}},
    };
    // Must stay in the same order as the columns of odotetut; the loop uses one index for both.
    const char* yksikot[4] = {"mk", "EURO", "", "USD"};
    for (const auto& t : tapaukset) {
        for (int i = 0; i < 4; ++i) {
            // Set again before each call, since the words are worked out from the global at that
            // moment.
            YrityksenRahayksikko = QString::fromUtf8(yksikot[i]);
            EXPECT_EQ(t.sana(), QString::fromUtf8(t.odotetut[i])) << t.nimi << " / '" << yksikot[i] << "'";
        }
    }
}

TEST_F(Valuutta, CaptionsGetTheCompanyUnit)
{
    // The company unit is euro at the start, so the caption's markka gives way to it. The unit is
    // recognised in capitals too and also when it is the whole caption, but "Markka" is a word of
    // its own and stays.
    EXPECT_EQ(fe_OtsikkoRahayksikolla(QStringLiteral("Summa mk")), QStringLiteral("Summa euro"));
    EXPECT_EQ(fe_OtsikkoRahayksikolla(QStringLiteral("SUMMA MK")), QStringLiteral("SUMMA euro"));
    EXPECT_EQ(fe_OtsikkoRahayksikolla(QStringLiteral("Markka")), QStringLiteral("Markka"));
    EXPECT_EQ(fe_OtsikkoRahayksikolla(QStringLiteral("mk")), QStringLiteral("euro"));
    EXPECT_EQ(fe_OtsikkoRahayksikolla(QString()), QString());
    YrityksenRahayksikko = QStringLiteral("mk");
    EXPECT_EQ(fe_OtsikkoRahayksikolla(QStringLiteral("Hinta euro")), QStringLiteral("Hinta mk"));
    EXPECT_EQ(fe_OtsikkoRahayksikolla2(QStringLiteral("Yhteensä EURO")), QStringLiteral("Yhteensä mk"));
}

TEST_F(Valuutta, AmountsConvertToTheOtherCurrency)
{
    EXPECT_EQ(fe_VastaRahana(QStringLiteral("100")), QStringLiteral("594,57"));
    EXPECT_EQ(fe_VastaRahanaVariant(vb::Variant(100)), QStringLiteral("594,57"));
    // 100 / 5.94573 = 16.8188, rounded to "16,82". The other way, 10 euros make 59.4573, rounded
    // to "59,46".
    EXPECT_EQ(fe_MarkoistaEuroiksi(QStringLiteral("100")), QStringLiteral("16,82"));
    EXPECT_EQ(fe_EuroistaMarkoiksi(QStringLiteral("10")), QStringLiteral("59,46"));
    YrityksenRahayksikko = QStringLiteral("mk");
    // The same call as at the top of the test now divides instead of multiplying, because the
    // direction comes from the company unit.
    EXPECT_EQ(fe_VastaRahana(QStringLiteral("100")), QStringLiteral("16,82"));
    // The plain converters do not look at units typed into the amount a second time.
    EXPECT_EQ(fe_MarkoistaEuroiksi(QStringLiteral("59,4573")), QStringLiteral("10,00"));
}

TEST_F(Valuutta, TypedOtherUnitIsRecognised)
{
    EXPECT_TRUE(fe_SyotettyVastaArvo(QStringLiteral("100mk")));
    // A plus sign after the amount marks the other currency just as its unit does.
    EXPECT_TRUE(fe_SyotettyVastaArvo(QStringLiteral("100+")));
    EXPECT_FALSE(fe_SyotettyVastaArvo(QStringLiteral("100")));
    // A zero amount does not count as typed in the other unit, even with the unit written out.
    EXPECT_FALSE(fe_SyotettyVastaArvo(QStringLiteral("0mk")));
    YrityksenRahayksikko = QStringLiteral("mk");
    // In a markka company "mk" is its own unit, so nothing needs converting; now "eur" is the
    // foreign one, also when shortened and after a blank.
    EXPECT_FALSE(fe_SyotettyVastaArvo(QStringLiteral("100mk")));
    EXPECT_TRUE(fe_SyotettyVastaArvo(QStringLiteral("100 eur")));
}

TEST_F(Valuutta, TheFactorIsToldToBeFixed)
{
    // The factor is written with a decimal point here, unlike the converted amounts with their
    // comma.
    forms::seams::expectMessage(QStringLiteral("Muuntokertoimen arvo on kiinteä: 5.94573"), forms::vbOK);
    se_KiinteaMuuntokerroin();
    const auto laatikot = forms::seams::shownBoxes();
    ASSERT_EQ(laatikot.size(), 1);
    EXPECT_EQ(laatikot[0].prompt, QStringLiteral("Muuntokertoimen arvo on kiinteä: 5.94573"));
    EXPECT_EQ(laatikot[0].title, QStringLiteral("Muuntokerrointa ei voi muuttaa!"));
    EXPECT_EQ(laatikot[0].buttons, forms::vbExclamation | forms::vbOKOnly);
}

namespace {

// The argument taulu is a whole CREATE TABLE statement, not a table name. The database is closed
// before returning, so the routine under test opens the file itself, and the path is handed back
// so that the call can initialise a variable.
QString luoTietokanta(const QString& polku, const QString& taulu)
{
    jet::Database db = jet::CreateDatabase(polku, QStringLiteral(";LANGID=0x041D;CP=1252;COUNTRY=0"));
    db.Execute(taulu);
    db.Close();
    return polku;
}

// Lists the field names of OmatTiedot in table order over a connection of its own, so it shows
// what was saved in the file. The names are copied out before the database is closed.
QStringList kentat(const QString& polku)
{
    jet::Database db = jet::OpenDatabase(polku);
    QStringList nimet;
    const jet::Fields f = db.TableDefs()(QStringLiteral("OmatTiedot")).Fields();
    for (int i = 0; i < f.Count(); ++i)
        nimet << f[i].Name();
    db.Close();
    return nimet;
}

} // namespace

TEST_F(Valuutta, CurrencyFieldIsAddedOnceAndEmptiedOnTheFirstRow)
{
    const QString polku = luoTietokanta(yritysKansio() + QStringLiteral("omat.zeb"),
                                        QStringLiteral("CREATE TABLE OmatTiedot (Nimi TEXT(50))"));
    {
        jet::Database db = jet::OpenDatabase(polku);
        // Two rows are needed to see that only the first one is emptied.
        db.Execute(QStringLiteral("INSERT INTO OmatTiedot (Nimi) VALUES ('Ensimmäinen')"));
        db.Execute(QStringLiteral("INSERT INTO OmatTiedot (Nimi) VALUES ('Toinen')"));
        db.Close();
    }
    VarmistaRahayksikkoKenttaDb(polku);
    EXPECT_EQ(kentat(polku), (QStringList{QStringLiteral("Nimi"), QStringLiteral("Rahayksikkö")}));
    {
        jet::Database db = jet::OpenDatabase(polku);
        jet::Recordset rs = db.OpenRecordset(QStringLiteral("OmatTiedot"));
        // identical() tells an empty string from Null. The first row must hold the empty string,
        // while the second keeps the Null that a newly added field has.
        EXPECT_TRUE(rs[QStringLiteral("Rahayksikkö")].Value().identical(vb::Variant(QString())));
        EXPECT_EQ(rs[QStringLiteral("Rahayksikkö")].Size(), 255);
        rs.MoveNext();
        EXPECT_TRUE(rs[QStringLiteral("Rahayksikkö")].Value().isNull());
        // A unit stored later is left alone by the next check.
        rs.MoveFirst();
        // A recordset row must be put into edit mode before a field is assigned, and the value is
        // not saved until Update.
        rs.Edit();
        rs[QStringLiteral("Rahayksikkö")] = vb::Variant(QStringLiteral("mk"));
        rs.Update();
        rs.Close();
        db.Close();
    }
    // The field exists now, so the second run must neither add it again nor empty the "mk" just
    // stored.
    VarmistaRahayksikkoKenttaDb(polku);
    EXPECT_EQ(kentat(polku).size(), 2);
    {
        jet::Database db = jet::OpenDatabase(polku);
        jet::Recordset rs = db.OpenRecordset(QStringLiteral("OmatTiedot"));
        EXPECT_EQ(rs[QStringLiteral("Rahayksikkö")].Value().toString(), QStringLiteral("mk"));
        rs.Close();
        db.Close();
    }
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Valuutta, TheCurrencyFieldIsAddedToAnEmptyTableAndAMissingTableIsReported)
{
    const QString tyhja = luoTietokanta(yritysKansio() + QStringLiteral("tyhja.zeb"),
                                        QStringLiteral("CREATE TABLE OmatTiedot (Nimi TEXT(50))"));
    // With no rows there is no first row to empty; the field must still be added, and without an
    // error report.
    VarmistaRahayksikkoKenttaDb(tyhja);
    EXPECT_TRUE(kentat(tyhja).contains(QStringLiteral("Rahayksikkö")));
    EXPECT_TRUE(raportit.isEmpty());

    const QString vailla = luoTietokanta(yritysKansio() + QStringLiteral("muu.zeb"),
                                         QStringLiteral("CREATE TABLE Muuta (Nimi TEXT(50))"));
    // The database exists but has no OmatTiedot. The failure does not reach the caller as an
    // exception; it ends up as one entry in raportit, naming the module and the routine.
    VarmistaRahayksikkoKenttaDb(vailla);
    // Asserted, because the lines below index the first entry.
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raportit[0].kutsurivi, 9102);
    EXPECT_EQ(raportit[0].moduuli, QStringLiteral("euro"));
    EXPECT_EQ(raportit[0].rutiini, QStringLiteral("VarmistaRahayksikkoKenttaDb"));
    // The database is not left open after the failure.
    EXPECT_FALSE(jet::IsDatabaseOpen(vailla));
}

// The start-up's wiring: the hooks the program provides are filled.

#include "app/kytkennat.h"

#include "platform/forms/basiccontrols.h"
#include "shell/startup/frmPulma.h"
#include "support/virhetesti.h"

using namespace kolvek;

namespace {

class Kytkennat : public testtuki::VirheTesti {};

TEST_F(Kytkennat, StartUpShowsReportsInTheProblemWindow)
{
    TyhjennaKoukut();
    se_KytkeKoukut();
    EXPECT_FALSE(fe_TyhjatKoukut().contains(QStringLiteral("NaytaPulma")));

    QString naytetty;
    forms::seams::setModalDriver(QStringLiteral("frmPulma"), [&](forms::Form& f) {
        auto& pulma = static_cast<frmPulma&>(f);
        naytetty = pulma.lblPulma->caption();
        pulma.cmdOK->press();
    });
    asetaVirhe(13, QStringLiteral("Type mismatch"));
    se_RaportoiVirhe(2008, QStringLiteral("X"), QStringLiteral("Y"));

    EXPECT_TRUE(naytetty.startsWith(QStringLiteral("Type mismatch\r\n(virhe 13)")));
    EXPECT_TRUE(nakymat.isEmpty());
}

TEST_F(Kytkennat, StartUpFillsThePhaseChoiceTheLaunchersAndTheBillingDatabase)
{
    TyhjennaKoukut();
    se_KytkeKoukut();
    const QStringList tyhjat = fe_TyhjatKoukut();
    for (const char* nimi : {"NaytaAvaaVuosi", "KaynnistaAsiakaskortisto", "KaynnistaTuotekortisto",
                             "KaynnistaPikakortistoTasta", "KaynnistaPikakortistoValitusta", "KaynnistaLaskunSyotto",
                             "KaynnistaReskontra", "LueRsPerustieto", "SuurinLaskunnumero", "LuoSaveTietokanta",
                             "LisaaKentatOtsikoihin"})
        EXPECT_FALSE(tyhjat.contains(QString::fromLatin1(nimi))) << nimi;
}

TEST_F(Kytkennat, StartUpFillsTheRowWorkDatabaseOfInvoiceEntry)
{
    TyhjennaKoukut();
    se_KytkeKoukut();
    EXPECT_FALSE(fe_TyhjatKoukut().contains(QStringLiteral("LuoTuoteriviApuTietokanta")));
}

TEST_F(Kytkennat, StartUpFillsTheCardFileServices)
{
    TyhjennaKoukut();
    se_KytkeKoukut();
    const QStringList tyhjat = fe_TyhjatKoukut();
    for (const char* nimi : {"AsetaSanat", "LuoUusiTietokanta", "LisaaKentatAsiakaskortistoihin",
                             "NimeaAsiakaskortistonKentat"})
        EXPECT_FALSE(tyhjat.contains(QString::fromLatin1(nimi))) << nimi;

    // The wizard's hook sets the mode as well as its words.
    ASSERT_TRUE(AsetaSanat(QStringLiteral("tuote")));
    EXPECT_EQ(KortistoTila, QStringLiteral("tuote"));
    EXPECT_EQ(KortistonPerustaulu, QStringLiteral("Tuotteet"));
}

TEST_F(Kytkennat, StartUpFillsTheRegisterModes)
{
    TyhjennaKoukut();
    se_KytkeKoukut();
    const QStringList tyhjat = fe_TyhjatKoukut();
    for (const char* nimi : {"OtaKortistoKayttoon", "AvaaKortisto", "NaytaAvaaTaulu", "NaytaSoitaPainike",
                             "AvaaKortistoRs", "RajattuMuualla"})
        EXPECT_FALSE(tyhjat.contains(QString::fromLatin1(nimi))) << nimi;
}

TEST_F(Kytkennat, StartUpHandsAReopenedRegisterToTheViews)
{
    TyhjennaKoukut();
    se_KytkeKoukut();
    EXPECT_FALSE(fe_TyhjatKoukut().contains(QStringLiteral("KortistoRsNakymiin")));
}

TEST_F(Kytkennat, StartUpFillsTheTermsAndTheReferenceOfInvoiceEntry)
{
    TyhjennaKoukut();
    se_KytkeKoukut();
    const QStringList tyhjat = fe_TyhjatKoukut();
    for (const char* nimi : {"LaskeErapaiva", "KasitteleMaksuehto", "MuodostaViitenumero"})
        EXPECT_FALSE(tyhjat.contains(QString::fromLatin1(nimi))) << nimi;
}

TEST_F(Kytkennat, StartUpFillsTheStockLogAndTheNewDataServices)
{
    TyhjennaKoukut();
    se_KytkeKoukut();
    const QStringList tyhjat = fe_TyhjatKoukut();
    for (const char* nimi :
         {"vml_AlustaVarastonmuutosloki", "vml_KirjaaTapahtuma", "NollaaVarasto", "NaytaVarastonVahentaminen",
          "EhdotaAsiakkaanTallentamista", "TallennaUudetTuotteet", "UudistaTuotelista", "NaytaTallTuot",
          "NaytaMaaritaAsiakkaanTallentuminen"})
        EXPECT_FALSE(tyhjat.contains(QString::fromLatin1(nimi))) << nimi;
}

TEST_F(Kytkennat, StartUpFillsTheOpenInvoicesListOfThePaymentSeries)
{
    TyhjennaKoukut();
    se_KytkeKoukut();
    EXPECT_FALSE(fe_TyhjatKoukut().contains(QStringLiteral("AvoimienLaskujenRs")));
}

TEST_F(Kytkennat, StartUpFillsTheJournals)
{
    TyhjennaKoukut();
    se_KytkeKoukut();
    const QStringList tyhjat = fe_TyhjatKoukut();
    for (const char* nimi : {"Suorituspaivakirja", "SuorituspaivakirjaTileittain", "NaytaMaaritaNollatPaivakirjoihin",
                             "Laskutuspaivakirja"})
        EXPECT_FALSE(tyhjat.contains(QString::fromLatin1(nimi))) << nimi;
}

TEST_F(Kytkennat, StartUpFillsTheStatisticsOfTheInvoiceWindow)
{
    TyhjennaKoukut();
    se_KytkeKoukut();
    const QStringList tyhjat = fe_TyhjatKoukut();
    for (const char* nimi :
         {"NaytaTilastointitapa", "MyyntiTuotteittain", "KatelaskelmaTuotteittain", "NaytaKatelaskelmienMaaritykset"})
        EXPECT_FALSE(tyhjat.contains(QString::fromLatin1(nimi))) << nimi;
}

TEST_F(Kytkennat, StartUpFillsTheStatementAndTheReminder)
{
    TyhjennaKoukut();
    se_KytkeKoukut();
    const QStringList tyhjat = fe_TyhjatKoukut();
    EXPECT_FALSE(tyhjat.contains(QStringLiteral("TulostaTiliote")));
    EXPECT_FALSE(tyhjat.contains(QStringLiteral("TulostaMuistutus")));
}

TEST_F(Kytkennat, StartUpFillsTheReferencePaymentMenuEntries)
{
    TyhjennaKoukut();
    se_KytkeKoukut();
    const QStringList tyhjat = fe_TyhjatKoukut();
    EXPECT_FALSE(tyhjat.contains(QStringLiteral("AjaKTLnkirjaus")));
    EXPECT_FALSE(tyhjat.contains(QStringLiteral("NaytaKTLpap")));
}

TEST_F(Kytkennat, StartUpFillsTheNumberCheckDialog)
{
    TyhjennaKoukut();
    se_KytkeKoukut();
    EXPECT_FALSE(fe_TyhjatKoukut().contains(QStringLiteral("NaytaNumeroidenTarkistus")));
}

TEST_F(Kytkennat, StartUpFillsTheCommonSearch)
{
    TyhjennaKoukut();
    se_KytkeKoukut();
    const QStringList tyhjat = fe_TyhjatKoukut();
    for (const char* nimi : {"rsEtsi", "Hae"})
        EXPECT_FALSE(tyhjat.contains(QString::fromLatin1(nimi))) << nimi;
}

TEST_F(Kytkennat, StartUpFillsTheStoredInvoiceList)
{
    TyhjennaKoukut();
    se_KytkeKoukut();
    EXPECT_FALSE(fe_TyhjatKoukut().contains(QStringLiteral("NaytaVanhatLaskut")));
}

TEST_F(Kytkennat, StartUpFillsTheDeletionOfOldInvoices)
{
    TyhjennaKoukut();
    se_KytkeKoukut();
    const QStringList tyhjat = fe_TyhjatKoukut();
    for (const char* nimi : {"PoistaVanhaLasku", "HavitaMontaVanhaaLaskua"})
        EXPECT_FALSE(tyhjat.contains(QString::fromLatin1(nimi))) << nimi;
}

TEST_F(Kytkennat, StartUpFillsTheBillingDatabaseFileCommands)
{
    TyhjennaKoukut();
    se_KytkeKoukut();
    const QStringList tyhjat = fe_TyhjatKoukut();
    for (const char* nimi : {"UusiLaskutus", "AvaaLaskutus", "PelastaLaskutustietokanta"})
        EXPECT_FALSE(tyhjat.contains(QString::fromLatin1(nimi))) << nimi;
}

// Every hook the search, the stored invoices, their deletion and the
// billing-database repairs fill, the result window's two and the repair's
// loader among them.
TEST_F(Kytkennat, StartUpFillsTheHooksOfTheSearchTheStoredInvoicesAndTheRepairs)
{
    TyhjennaKoukut();
    se_KytkeKoukut();
    const QStringList tyhjat = fe_TyhjatKoukut();
    for (const char* nimi :
         {"HakutulosValittu", "LopetaAiemminKirjatut", "rsEtsi", "Hae", "NaytaVanhatLaskut", "PoistaVanhaLasku",
          "HavitaMontaVanhaaLaskua", "UusiLaskutus", "AvaaLaskutus", "PelastaLaskutustietokanta", "LataaKorjattavaksi"})
        EXPECT_FALSE(tyhjat.contains(QString::fromLatin1(nimi))) << nimi;
}

} // namespace

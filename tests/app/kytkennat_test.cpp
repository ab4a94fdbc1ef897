// The start-up's wiring: the hooks the program provides are filled.

#include "app/kytkennat.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/mdi.h"
#include "registers/rewrite/frmAakkosta.h"
#include "shell/mainwindow/vaihdot.h"
#include "shell/startup/frmPulma.h"
#include "support/virhetesti.h"

#include "../invoicing/picklists/poimintatesti.h"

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

TEST_F(Kytkennat, StartUpFillsTheRegistersReplace)
{
    TyhjennaKoukut();
    se_KytkeKoukut();
    EXPECT_FALSE(fe_TyhjatKoukut().contains(QStringLiteral("NaytaKorvaa")));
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

TEST_F(Kytkennat, StartUpFillsTheMassFieldEdit)
{
    TyhjennaKoukut();
    se_KytkeKoukut();
    EXPECT_FALSE(fe_TyhjatKoukut().contains(QStringLiteral("NaytaMuutaRsTietoa")));
}

TEST_F(Kytkennat, StartUpFillsTheRepricingAndThePaymentTermTable)
{
    TyhjennaKoukut();
    se_KytkeKoukut();
    const QStringList tyhjat = fe_TyhjatKoukut();
    for (const char* nimi : {"Hinnoita", "NaytaMaksuehdot"})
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

TEST_F(Kytkennat, StartUpFillsTheSorts)
{
    TyhjennaKoukut();
    se_KytkeKoukut();
    const QStringList tyhjat = fe_TyhjatKoukut();
    for (const char* nimi : {"AakkostaPysyvasti", "NaytaJarjesta"})
        EXPECT_FALSE(tyhjat.contains(QString::fromLatin1(nimi))) << nimi;
}

// The permanent sort reached from the product pick list as the program wires
// it: the list loaded again over its sorted table, with its widths, in
// invoice entry's default layout.
class PoimintalistanJarjestys : public testtuki::PoimintaTesti {};

TEST_F(PoimintalistanJarjestys, TheProductListIsSortedWithoutPostOfficeOrdersAndComesBackInTheDefaultLayout)
{
    se_KytkeKoukut();
    for (const char* numero : {"30", "4", "100"})
        lisaaTuote(QString::fromLatin1(numero), vb::Variant(24.0));
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("levtklas.oma"), QByteArray("LEVEYS2 = 3000\r\n"));
    avaaLasku();
    frmTuote& lista = avaaTuotteet();
    avaaAsiakkaat();
    lista.setWindowState(forms::vbMinimized);

    forms::seams::setModalDriver(QStringLiteral("frmAakkosta"), [](forms::Form& f) {
        auto& d = static_cast<frmAakkosta&>(f);
        EXPECT_FALSE(d.optPaikkaNouseva->visible());
        EXPECT_FALSE(d.optPaikkaLaskeva->visible());
        EXPECT_EQ(d.lstKentat->list(0), QStringLiteral("Tuotenumero"));
        d.lstKentat->setText(QStringLiteral("Tuotenumero"));
        d.optNumeerinen->setValue(true);
        d.cmdOK->press();
    });
    lista.mnuJarjesta->choose();
    QApplication::processEvents();

    EXPECT_EQ(sarake(tuotekortisto(), QStringLiteral("Tuotteet"), QStringLiteral("Tuotenumero")),
              (QStringList{"4", "30", "100"}));
    auto* uusi = static_cast<frmTuote*>(forms::findForm(QStringLiteral("frmTuote")));
    ASSERT_NE(uusi, nullptr);
    jet::Recordset rs = uusi->datTuote->Recordset();
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs.Fields().Item(QStringLiteral("Tuotenumero")).Value().toString(), QStringLiteral("4"));
    EXPECT_EQ(uusi->grdTuote->Columns(2).width(), 3000);
    EXPECT_EQ(uusi->windowState(), forms::vbNormal);
    EXPECT_TRUE(uusi->visible());
    const QRect paikka = uusi->subWindow()->geometry();
    IkkunatSuositusasetelmaan();
    EXPECT_EQ(uusi->subWindow()->geometry(), paikka);
    EXPECT_EQ(forms::findForm(QStringLiteral("frmAakkosta")), nullptr);
}

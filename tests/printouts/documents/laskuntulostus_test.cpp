// The invoice window prints its document through the template of a fresh
// company on the PDF printer: the button and the menus, the question and
// the save, the way to the other currency and the restore after it.

#include "printouts/documents/laskuntulostus.h"

#include "printouts/documents/laskuntulostustesti.h"
#include "platform/forms/msgbox.h"
#include "platform/jet/database.h"
#include "platform/printer/printerobject.h"
#include "platform/runtime/error.h"
#include "printouts/documents/kenttakoodit.h"
#include "platform/printer/devices.h"
#include "shared/printing/tulostuksenaloitus.h"
#include "shared/settings/asetustiedostot.h"
#include "shell/settings/perustiedot.h"
#include "support/pdfapu.h"
#include "shell/companies/uusiyritys.h"
#include "shared/values/luvut.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>

using namespace kolvek;
using printer::RecordedOp;

namespace {

const QString Hyvaksytaanko = QStringLiteral("Hyväksytäänkö lasku?");

class Laskuntulostus : public testtuki::LaskuntulostusTesti {
protected:
    // Customer 100 and three rows of products 1, 2 and 3.
    void kolmeRivia()
    {
        lisaaAsiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
        for (const char* t : {"1", "2", "3"})
            lisaaTuote(QString::fromLatin1(t), 10);
        rivi(QStringLiteral("1"), 1, 12.20);
        rivi(QStringLiteral("2"), 2, 24.40);
        rivi(QStringLiteral("3"), 3, 36.60);
        summat(73.20, 73.20);
        asiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
        Ots1Tiedot[3][1] = vb::Variant(QStringLiteral("15.3.2007"));
        Ots1Tiedot[4][1] = vb::Variant(QStringLiteral("1234567890"));
        LaskuaMuutettu = -1;
    }
    int tyorivit() const
    {
        return int(arvo(tilapaisKansio() + QStringLiteral("trividb.tmp"), QStringLiteral("SELECT Count(*) FROM Tuoterivit"))
                       .toDoubleOr(-1));
    }
};

QByteArray sarakkeessa(int sarake, const char* koodi)
{
    return QByteArray(sarake - 1, ' ') + koodi + '\n';
}

} // namespace

TEST_F(Laskuntulostus, ThePrintButtonPrintsOneJobAsksAndYesSavesAndStartsANewDocument)
{
    lomake("@VIITENUMERO\n@NIMIKE(*)\n" + sarakkeessa(70, "#LOPPUSUMMA") + sarakkeessa(70, "@LOPPUSUMMA")
           + "Kiitos\n");
    kolmeRivia();
    int sisakkaiset = 0;
    kunKoodi = [&](const QString&) {
        // A second click while the first one prints does nothing.
        if (sisakkaiset++ == 0)
            lasku->cmdTulosta->press();
    };
    forms::seams::expectMessage(Hyvaksytaanko, forms::vbNo);
    lasku->cmdTulosta->press();
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    ASSERT_EQ(tyot(), 1);
    EXPECT_EQ(p().jobs()[0].device, printer::pdfPrinterName());
    EXPECT_EQ(p().jobs()[0].pages, 1);
    EXPECT_EQ(Tulostus.TulostusKesken, 0);

    EXPECT_EQ(tekstit(QStringLiteral("12345 67890")).size(), 1u);
    for (const char* nimi : {"Rivi 1", "Rivi 2", "Rivi 3"})
        EXPECT_EQ(tekstit(QString::fromUtf8(nimi)).size(), 1u) << nimi;
    EXPECT_EQ(tekstit(QStringLiteral("Kiitos")).size(), 1u);
    const auto summa = tekstit(QStringLiteral("73,20"));
    ASSERT_EQ(summa.size(), 2u);
    p().setScaleMode(7);
    const double w = p().ScaleWidth();
    const double sarake70 = 1 + (w - 1) * 69 / 80;
    EXPECT_NEAR(summa[0].x2, sarake70, 1e-6);
    EXPECT_NEAR(summa[1].x, sarake70, 1e-6);
    EXPECT_GT(summa[1].y, summa[0].y);

    // No keeps the document.
    EXPECT_EQ(maara(QStringLiteral("Reskontra")), 0);
    EXPECT_EQ(tyorivit(), 3);
    EXPECT_EQ(lasku->txtAsno->text(), QStringLiteral("100"));

    // Yes saves it and the window starts a new one.
    kunKoodi = nullptr;
    forms::seams::expectMessage(Hyvaksytaanko, forms::vbYes);
    lasku->cmdTulosta->press();
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_EQ(tyot(), 2);
    EXPECT_EQ(maara(QStringLiteral("Reskontra")), 1);
    EXPECT_EQ(lasku_(QStringLiteral("SELECT Tila FROM Reskontra")).toStringOr(), QStringLiteral("1"));
    EXPECT_FALSE(lasku_(QStringLiteral("SELECT Maksuehto FROM Laskuotsikot")).toStringOr().contains(u'#'));
    EXPECT_DOUBLE_EQ(lasku_(QStringLiteral("SELECT [Laskutettu mk] FROM Reskontra")).toDoubleOr(0), 73.20);
    EXPECT_EQ(tyorivit(), 0);
    EXPECT_EQ(lasku->txtAsno->text(), QString());
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
}

TEST_F(Laskuntulostus, BothPrintMenusPrintTheDocumentAndTheButtonsFocusOnlyWhileTheFocusIsGivenBack)
{
    lomake("@NIMIKE(*)\nloppu\n");
    kolmeRivia();
    int ehdotukset = 0;
    EhdotaAsiakkaanTallentamista.aseta([&] { ++ehdotukset; });
    forms::seams::expectMessage(Hyvaksytaanko, forms::vbNo);
    lasku->mnuTulostaLasku->choose();
    forms::seams::expectMessage(Hyvaksytaanko, forms::vbNo);
    lasku->mnuTiedostoTulosta->choose();
    EXPECT_EQ(tyot(), 2);
    EXPECT_EQ(ehdotukset, 2);

    // A failure before the print run is reported by the menu, the print
    // menu's with its trace.
    EhdotaAsiakkaanTallentamista.aseta([] { vb::raise(5); });
    lasku->mnuTulostaLasku->choose();
    lasku->mnuTiedostoTulosta->choose();
    ASSERT_EQ(raportit.size(), 2);
    EXPECT_EQ(raportit[0].kutsurivi, 5139);
    EXPECT_EQ(raportit[0].rutiini, QStringLiteral("mnuTulostaLasku_Click ipv1"));
    EXPECT_EQ(raportit[1].kutsurivi, 5130);
    EXPECT_EQ(raportit[1].rutiini, QStringLiteral("mnuTiedostoTulostaLasku_Click"));
    raportit.clear();
    EXPECT_EQ(tyot(), 2);
    EhdotaAsiakkaanTallentamista.tyhjenna();

    lasku->cmdTulosta->GotFocus();
    EXPECT_EQ(tyot(), 2);
    FokusPalautetaan = -1;
    forms::seams::expectMessage(Hyvaksytaanko, forms::vbNo);
    lasku->cmdTulosta->GotFocus();
    FokusPalautetaan = 0;
    EXPECT_EQ(tyot(), 3);
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
}

TEST_F(Laskuntulostus, TheSaveOfAnOrderOrADeliveryNoteDecidesWhetherTheDocumentStays)
{
    lomake("@NIMIKE(*)\nloppu\n", QStringLiteral("tilaus.lom"));
    kolmeRivia();
    lasku->valitseTyyppinappi(QStringLiteral("tilaus"));
    // Not there yet: said once, and the document stays.
    forms::seams::expectMessage(QStringLiteral("Tallennetaanko tilaus?"), forms::vbYes);
    forms::seams::expectMessage(QStringLiteral("Toiminto ei ole vielä käytettävissä: TallennaTilaus."));
    lasku->cmdTulosta->press();
    EXPECT_EQ(tyorivit(), 3);

    // A save the user cancelled keeps it too, and the flag is cleared.
    TallennaTilaus.aseta([] { TallennusPeruttu = -1; });
    forms::seams::expectMessage(QStringLiteral("Tallennetaanko tilaus?"), forms::vbYes);
    lasku->cmdTulosta->press();
    EXPECT_EQ(TallennusPeruttu, 0);
    EXPECT_EQ(tyorivit(), 3);

    int tallennetut = 0;
    TallennaTilaus.aseta([&] { ++tallennetut; });
    forms::seams::expectMessage(QStringLiteral("Tallennetaanko tilaus?"), forms::vbYes);
    lasku->cmdTulosta->press();
    EXPECT_EQ(tallennetut, 1);
    EXPECT_EQ(tyorivit(), 0);
    EXPECT_EQ(tyot(), 3);
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
}

TEST_F(Laskuntulostus, AHashInThePaymentTermGoesToTheOtherCurrencyWhichIsNotThereYet)
{
    lomake("@NIMIKE(*)\nloppu\n");
    kolmeRivia();
    Ots1Tiedot[2][1] = vb::Variant(QStringLiteral("14 vrk netto #"));
    forms::seams::expectMessage(QStringLiteral("Toiminto ei ole vielä käytettävissä: TulostaLaskuVastarahassa."));
    lasku->cmdTulosta->press();
    EXPECT_EQ(tyot(), 0);
    EXPECT_EQ(maara(QStringLiteral("Reskontra")), 0);
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
}

// The start of a print in the other currency as it will be done: the rows
// copied into zzTuoterivit, unit and rounding kept and switched, the prices
// converted, the flag set around the print run.
class Vastaraha : public Laskuntulostus {
protected:
    void SetUp() override
    {
        Laskuntulostus::SetUp();
        TulostaLaskuVastarahassa.aseta([this] {
            if (ehtoIlmanMerkkia)
                Ots1Tiedot[2][1] = vb::Variant(Ots1Tiedot[2][1].toStringOr().remove(u'#'));
            VastarahaTallennettuYksikko = YrityksenRahayksikko;
            VastarahaTallennettuPyoristys = Perustieto(QStringLiteral("PENNINPYÖRISTYS"));
            jet::Database kanta = jet::OpenDatabase(tilapaisKansio() + QStringLiteral("trividb.tmp"));
            kanta.Execute(QStringLiteral("SELECT [Tuoterivit].* INTO [zzTuoterivit] FROM [Tuoterivit]"));
            kanta.Execute(QStringLiteral("UPDATE Tuoterivit SET [a-hinta] = [a-hinta] * 5.94573, [brutto mk] = 1"));
            kanta.Close();
            YrityksenRahayksikko = QStringLiteral("mk");
            AsetaVastarahanPyoristys(QStringLiteral("10"));
            lasku->datTuoterivit->Refresh();
            lasku->TulostetaanVastarahassa = -1;
            TulostaLasku2(AsiakirjaIkkunasta());
            lasku->TulostetaanVastarahassa = 0;
        });
    }
    // The print takes the "#" out of the payment term.
    bool ehtoIlmanMerkkia = false;
    double ahintaSumma() const
    {
        return arvo(tilapaisKansio() + QStringLiteral("trividb.tmp"), QStringLiteral("SELECT Sum([a-hinta]) FROM Tuoterivit"))
            .toDoubleOr(0);
    }
    bool kopioJaljella() const
    {
        jet::Database kanta = jet::OpenDatabase(tilapaisKansio() + QStringLiteral("trividb.tmp"));
        for (int i = 0; i < kanta.TableDefs().Count(); ++i)
            if (kanta.TableDefs().Item(i).Name() == QLatin1String("zzTuoterivit"))
                return true;
        return false;
    }
};

TEST_F(Vastaraha, AfterThePrintTheRowsUnitAndRoundingAreBackEvenAfterAFailure)
{
    lomake("@NIMIKE(*)\nloppu\n");
    kolmeRivia();
    Ots1Tiedot[2][1] = vb::Variant(QStringLiteral("14 vrk netto #"));
    const double ennen = ahintaSumma();
    YrityksenRahayksikko = QStringLiteral("EURO");

    forms::seams::expectMessage(Hyvaksytaanko, forms::vbNo);
    lasku->cmdTulosta->press();
    EXPECT_EQ(tyot(), 1);
    EXPECT_NEAR(ahintaSumma(), ennen, 1e-9);
    EXPECT_FALSE(kopioJaljella());
    EXPECT_EQ(YrityksenRahayksikko, QStringLiteral("EURO"));
    EXPECT_EQ(Perustieto(QStringLiteral("PENNINPYÖRISTYS")), QStringLiteral("e"));
    EXPECT_FALSE(lasku->VastarahanLoppusumma.isEmpty());
    EXPECT_EQ(tyorivit(), 3);

    // A failure in the print puts everything back as well, and the button
    // works again.
    kunKoodi = [](const QString&) { vb::raise(5); };
    lasku->cmdTulosta->press();
    ASSERT_EQ(raportit.size(), 1);
    raportit.clear();
    EXPECT_NEAR(ahintaSumma(), ennen, 1e-9);
    EXPECT_FALSE(kopioJaljella());
    EXPECT_EQ(YrityksenRahayksikko, QStringLiteral("EURO"));
    EXPECT_EQ(Perustieto(QStringLiteral("PENNINPYÖRISTYS")), QStringLiteral("e"));
    EXPECT_EQ(Tulostus.TulostusKesken, 0);
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
}

TEST_F(Vastaraha, ADocumentAcceptedAfterTheOtherCurrencyPrintIsStoredWithAHashInItsPaymentTerm)
{
    lomake("@NIMIKE(*)\nloppu\n");
    kolmeRivia();
    Ots1Tiedot[2][1] = vb::Variant(QStringLiteral("#14 vrk netto"));
    ehtoIlmanMerkkia = true;
    forms::seams::expectMessage(Hyvaksytaanko, forms::vbYes);
    lasku->cmdTulosta->press();
    EXPECT_EQ(tyot(), 1);
    EXPECT_EQ(lasku_(QStringLiteral("SELECT Maksuehto FROM Laskuotsikot")).toStringOr(), QStringLiteral("14 vrk netto#"));
    EXPECT_FALSE(kopioJaljella());
}

TEST_F(Laskuntulostus, TheDirectDebitTemplateAndTheEanSwitchAreReadByKey)
{
    lomake("Tavallinen\n@NIMIKE(*)\nloppu\n");
    const QString oma = lomake("Suoraveloitus\n@NIMIKE(*)\nloppu\n", QStringLiteral("sv.lom"));
    kolmeRivia();
    jet::OpenDatabase(asiakaskortisto())
        .Execute(QStringLiteral("UPDATE Asiakkaat SET laskutusosoite = 'FI12 3456 7890' WHERE Numero = '100'"));
    const QString sv = yritysKansio() + QStringLiteral("svlomake.oma");
    se_IniKirjoita(sv, QString(), QStringLiteral("chkSvLomake"), QStringLiteral("1"));
    se_IniKirjoita(sv, QString(), QStringLiteral("txtSvLomake"), oma);
    se_IniKirjoita(yritysKansio() + QStringLiteral("eanlaskuun.oma"), QString(), QStringLiteral("chkLaskuun"),
                   QStringLiteral("1"));
    TulostettavaAsiakirja a = AsiakirjaIkkunasta();
    EXPECT_EQ(a.lomakesovitus, oma);
    EXPECT_TRUE(a.eanRiveille);
    EXPECT_EQ(a.rivit.size(), 3);
    EXPECT_EQ(a.rivit[1][2].toStringOr(), QStringLiteral("Rivi 2"));

    // A customer number that would widen the look-up finds no one.
    lasku->txtAsno->setText(QStringLiteral("x' OR Numero = '100"));
    EXPECT_NE(AsiakirjaIkkunasta().lomakesovitus, oma);
    // A short billing address, or the setting off, gives the ordinary one.
    lasku->txtAsno->setText(QStringLiteral("100"));
    jet::OpenDatabase(asiakaskortisto()).Execute(QStringLiteral("UPDATE Asiakkaat SET laskutusosoite = '123456789'"));
    EXPECT_NE(AsiakirjaIkkunasta().lomakesovitus, oma);
    jet::OpenDatabase(asiakaskortisto()).Execute(QStringLiteral("UPDATE Asiakkaat SET laskutusosoite = '1234567890'"));
    EXPECT_EQ(AsiakirjaIkkunasta().lomakesovitus, oma);
    // A folder named as the template, though it holds templates, gives the
    // ordinary one too.
    const QString tavallinen = AsiakirjaAsetuksista(Tulostusajo::Lasku).lomakesovitus;
    for (const QString& kansio : {yritysKansio(), yritysKansio().chopped(1)}) {
        se_IniKirjoita(sv, QString(), QStringLiteral("txtSvLomake"), kansio);
        EXPECT_EQ(AsiakirjaIkkunasta().lomakesovitus, tavallinen) << kansio.toStdString();
    }
    se_IniKirjoita(sv, QString(), QStringLiteral("txtSvLomake"), oma);
    se_IniKirjoita(sv, QString(), QStringLiteral("chkSvLomake"), QStringLiteral("0"));
    EXPECT_NE(AsiakirjaIkkunasta().lomakesovitus, oma);
    // A receipt reads its own EAN switch.
    lasku->valitseTyyppinappi(QStringLiteral("kuitti"));
    EXPECT_FALSE(AsiakirjaIkkunasta().eanRiveille);

    // The switch reaches the print run.
    lasku->valitseTyyppinappi(QStringLiteral("lasku"));
    std::vector<bool> ean;
    kunKoodi = [&](const QString&) { ean.push_back(Tulostus.EanRiveille); };
    forms::seams::expectMessage(Hyvaksytaanko, forms::vbNo);
    lasku->cmdTulosta->press();
    ASSERT_FALSE(ean.empty());
    EXPECT_TRUE(ean.front());
    EXPECT_EQ(tekstit(QStringLiteral("Tavallinen")).size(), 1u);
}

// The direct-debit check reads the customer's card, not the whole card file.
TEST_F(Laskuntulostus, TheDirectDebitCheckReadsOnlyTheCustomersCard)
{
    const QString oma = lomake("Suoraveloitus\n@NIMIKE(*)\nloppu\n", QStringLiteral("sv.lom"));
    const QString sv = yritysKansio() + QStringLiteral("svlomake.oma");
    se_IniKirjoita(sv, QString(), QStringLiteral("chkSvLomake"), QStringLiteral("1"));
    se_IniKirjoita(sv, QString(), QStringLiteral("txtSvLomake"), oma);
    jet::Database db = jet::OpenDatabase(asiakaskortisto());
    db.BeginTrans();
    for (int i = 200; i < 500; ++i)
        db.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi, laskutusosoite) VALUES (?, 'Muu Oy', '')"),
                   {vb::Variant(QString::number(i))});
    db.Execute(QStringLiteral("UPDATE Asiakkaat SET laskutusosoite = 'FI12 3456 7890' WHERE Numero = '450'"));
    db.CommitTrans();

    // The check opens the card file on the connection this one holds.
    int luettu = 0;
    sqlite3* h = db.connection()->handle();
    sqlite3_trace_v2(
        h, SQLITE_TRACE_ROW,
        [](unsigned, void* laskuri, void* lause, void*) {
            if (std::strstr(sqlite3_sql(static_cast<sqlite3_stmt*>(lause)), "Asiakkaat"))
                ++*static_cast<int*>(laskuri);
            return 0;
        },
        &luettu);
    EXPECT_EQ(SuoraveloitusLomake(QStringLiteral("450")), oma);
    EXPECT_EQ(SuoraveloitusLomake(QStringLiteral("449")), QString());
    EXPECT_EQ(SuoraveloitusLomake(QStringLiteral("9999")), QString());
    sqlite3_trace_v2(h, 0, nullptr, nullptr);
    EXPECT_LE(luettu, 10);
}

TEST_F(Laskuntulostus, TwoCopiesOfATwoPageInvoiceCarryTheCopyTextOnEveryPageOfTheSecond)
{
    // Five row lines: three rows and the totals need two pages.
    lomake("@RIVIOTSIKOT\n@TUOTERIVI\n@TUOTERIVI\n@TUOTERIVI\n@TUOTERIVI\n@TUOTERIVI\n@SIVUNUMERO\n");
    kolmeRivia();
    asetaPerustieto(QStringLiteral("TULOSTEITAKPL"), QStringLiteral("2"));
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("kopiotxt.oma"), "txtKopioteksti = KOPIO\r\n");
    forms::seams::expectMessage(Hyvaksytaanko, forms::vbNo);
    lasku->cmdTulosta->press();
    ASSERT_EQ(tyot(), 2);
    EXPECT_EQ(p().jobs()[0].pages, 2);
    EXPECT_EQ(p().jobs()[1].pages, 2);
    const auto kopio = tekstit(QStringLiteral("KOPIO"));
    ASSERT_EQ(kopio.size(), 2u);
    EXPECT_EQ(kopio[0].page, 1);
    EXPECT_EQ(kopio[1].page, 2);
    p().setScaleMode(7);
    for (const auto& k : kopio) {
        EXPECT_NEAR(k.x2, p().ScaleWidth() - 0.7, 1e-6);
        EXPECT_EQ(k.y, 0);
    }
    // The sums carried from page 1 to page 2 are the same.
    const auto siirto = tekstit(QStringLiteral("Siirtosumma"));
    ASSERT_EQ(siirto.size(), 4u);
    EXPECT_EQ(tekstit(QStringLiteral("Rivi 3")).size(), 2u);
}

TEST_F(Laskuntulostus, AnUnknownCodeIsToldOnEveryCopyAndPrintsNothing)
{
    lomake("@LOPPUSUMA\n@NIMIKE(*)\nloppu\n");
    kolmeRivia();
    // A bare file name is the company folder's, and the message names it whole.
    asetaPerustieto(QStringLiteral("LOMAKESOVITUS"), QStringLiteral("lasku.lom"));
    asetaPerustieto(QStringLiteral("TULOSTEITAKPL"), QStringLiteral("2"));
    const QString viesti =
        QStringLiteral("Lomakesovituksessa tuntematon koodaus '@LOPPUSUMA'.Korjaa tiedosto '") + yritysKansio()
        + QStringLiteral("lasku.lom'");
    forms::seams::expectMessage(viesti);
    forms::seams::expectMessage(viesti);
    forms::seams::expectMessage(Hyvaksytaanko, forms::vbNo);
    lasku->cmdTulosta->press();
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_EQ(tyot(), 2);
    EXPECT_EQ(tekstit(QStringLiteral("Rivi 1")).size(), 2u);
    for (const auto& op : p().recorded())
        EXPECT_FALSE(op.text.contains(QStringLiteral("LOPPUSUMA"))) << op.text.toStdString();
}

// A company copied from another program folder, the old one gone: the
// layout its settings name in the old company folder prints from its folder
// now; one elsewhere that is gone is told naming where it is set.
TEST_F(Laskuntulostus, TheLayoutFollowsTheCompanyAndOneGoneElsewhereIsToldWithWhereItIsSet)
{
    lomake("Rivit\n@NIMIKE(*)\nloppu\n");
    kolmeRivia();
    asetaPerustieto(QStringLiteral("LOMAKESOVITUS"),
                    tilapaisKansio() + QStringLiteral("vanhakone/ohjelma/") + QDir(yritysKansio()).dirName()
                        + QStringLiteral("/lasku.lom"));
    forms::seams::expectMessage(Hyvaksytaanko, forms::vbNo);
    lasku->cmdTulosta->press();
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_EQ(tyot(), 1);
    EXPECT_EQ(tekstit(QStringLiteral("Rivi 1")).size(), 1u);

    const QString poissa = tilapaisKansio() + QStringLiteral("verkkolevy/lasku.lom");
    asetaPerustieto(QStringLiteral("LOMAKESOVITUS"), poissa);
    forms::seams::expectMessage(QStringLiteral("Lomakesovitusta '") + poissa
                                + QStringLiteral("' ei voi avata.\n\nPolku asetetaan: Määritä → Perustiedot, välilehti "
                                                 "Tiedostot ja tulostus, kohta Lomakesovitus."));
    lasku->cmdTulosta->press();
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_EQ(tyot(), 1);
}

TEST_F(Laskuntulostus, APrinterSwitchAtTheTopPrintsThereWithoutABlankSheetAndFurtherDownEndsTheFirstJob)
{
    auto toinen = *printer::findDevice(printer::pdfPrinterName());
    toinen.name = QStringLiteral("Toinen");
    printer::addPdfPrinter(toinen);
    kolmeRivia();

    lomake("@KIRJOITIN[Toinen]\n@NIMIKE(*)\nloppu\n");
    forms::seams::expectMessage(Hyvaksytaanko, forms::vbNo);
    lasku->cmdTulosta->press();
    ASSERT_EQ(tyot(), 1);
    EXPECT_EQ(p().jobs().back().device, QStringLiteral("Toinen"));
    EXPECT_EQ(p().jobs().back().pages, 1);

    printer::Printer().clearJobs();
    se_ValitseTulostin(printer::pdfPrinterName());
    lomake("Alku\n@KIRJOITIN[Toinen]\n@NIMIKE(*)\nloppu\n");
    forms::seams::expectMessage(Hyvaksytaanko, forms::vbNo);
    lasku->cmdTulosta->press();
    ASSERT_EQ(tyot(), 2);
    EXPECT_EQ(p().jobs()[0].device, printer::pdfPrinterName());
    EXPECT_EQ(p().jobs()[1].device, QStringLiteral("Toinen"));
    EXPECT_EQ(tekstit(QStringLiteral("Alku")).size(), 1u);
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
}

TEST_F(Laskuntulostus, TheNormalFontOfTheFontFileChangesEveryTextRowsIncluded)
{
    lomake("Otsikko\n@TUOTERIVI\n@TUOTERIVI\n@TUOTERIVI\n@TUOTERIVI\n@TUOTERIVI\n@TUOTERIVI\n");
    kolmeRivia();
    const auto fontit = [&] {
        QSet<QString> kasvot;
        for (const char* t : {"Otsikko", "Rivi 1", "Rivi 3"}) {
            for (const auto& op : tekstit(QString::fromUtf8(t)))
                kasvot << op.font.name + u' ' + QString::number(op.font.size);
        }
        return kasvot;
    };
    forms::seams::expectMessage(Hyvaksytaanko, forms::vbNo);
    lasku->cmdTulosta->press();
    EXPECT_EQ(fontit(), QSet<QString>{QStringLiteral("Times New Roman 10")});

    kirjoitaTiedosto(yritysKansio() + QStringLiteral("fontit.oma"), "txtFontName(1) = Courier New\r\ntxtFontSize(1) = 11\r\n");
    p().clearRecording();
    forms::seams::expectMessage(Hyvaksytaanko, forms::vbNo);
    lasku->cmdTulosta->press();
    EXPECT_EQ(fontit(), QSet<QString>{QStringLiteral("Courier New 11")});
}

TEST_F(Laskuntulostus, AnOldDateIsWarnedOfBeforeTheButtonPrintsButNotByTheMenus)
{
    lomake("@NIMIKE(*)\nloppu\n");
    kolmeRivia();
    Ots1Tiedot[1][1] = vb::Variant(QStringLiteral("1.3.2007"));
    const QString aikaraja = yritysKansio() + QStringLiteral("aikaraja.oma");
    se_IniKirjoita(aikaraja, QString(), QStringLiteral("chkHuomautetaan"), QStringLiteral("1"));
    se_IniKirjoita(aikaraja, QString(), QStringLiteral("txtAikaraja"), QStringLiteral("30"));
    const QString varoitus = QStringLiteral("Päivämäärä 1.3.2007 on enemmän kuin 30 päivää vanhempi kuin koneen "
                                            "kalenterin päivämäärä. Tulostatko silti?");
    forms::seams::expectMessage(varoitus, forms::vbNo);
    lasku->cmdTulosta->press();
    EXPECT_EQ(tyot(), 0);
    forms::seams::expectMessage(varoitus, forms::vbYes);
    forms::seams::expectMessage(Hyvaksytaanko, forms::vbNo);
    lasku->cmdTulosta->press();
    EXPECT_EQ(tyot(), 1);
    forms::seams::expectMessage(Hyvaksytaanko, forms::vbNo);
    lasku->mnuTulostaLasku->choose();
    EXPECT_EQ(tyot(), 2);
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
}

TEST_F(Laskuntulostus, ANewCompanyPrintsEveryDocumentThroughTheTemplatesTheProgramShips)
{
    if (!pdfapu::pdftotextLoytyy())
        GTEST_SKIP() << "pdftotext is not installed: the printed text cannot be read back";
    testtuki::uusiYritysOmillaTiedoilla();
    for (const char* nimi : {"lasku.lom", "kuitti.lom", "tilaus.lom", "lahete.lom"})
        ASSERT_TRUE(QFile::exists(yritysKansio() + QString::fromLatin1(nimi))) << nimi;

    lisaaAsiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
    lisaaTuote(QStringLiteral("1"), 10);
    lisaaTuote(QStringLiteral("2"), 10);
    const double kanta1 = fe_yleisval(Perustieto(QStringLiteral("KANTA1")));
    const double kanta2 = fe_yleisval(Perustieto(QStringLiteral("KANTA2")));
    rivi(QStringLiteral("1"), 2, 100.00, kanta1);
    rivi(QStringLiteral("2"), 1, 24.40, kanta2);
    summat(124.40, 124.40);
    asiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
    LaskOsTiedot[2][1] = vb::Variant(QStringLiteral("Virtakatu 5"));
    LaskOsTiedot[3][1] = vb::Variant(QStringLiteral("33100 TAMPERE"));
    Ots1Tiedot[0][1] = vb::Variant(QStringLiteral("1007"));
    Ots1Tiedot[1][1] = vb::Variant(QStringLiteral("1.3.2007"));
    Ots1Tiedot[2][1] = vb::Variant(QStringLiteral("14 pv netto"));
    Ots1Tiedot[3][1] = vb::Variant(QStringLiteral("15.3.2007"));
    Ots1Tiedot[4][1] = vb::Variant(QStringLiteral("10078"));
    Ots1Tiedot[5][1] = vb::Variant(QStringLiteral("14 vrk"));
    Ots1Tiedot[6][1] = vb::Variant(QStringLiteral("10%"));
    LaskuaMuutettu = -1;

    struct Asiakirja {
        const char* tyyppi;
        const char* kysymys;
        QStringList tekstit;
    };
    const QStringList myyja = testtuki::myyjanTiedot();
    const QStringList ostaja = {"Virta Oy", "Virtakatu 5", "33100 TAMPERE"};
    const QStringList maksu = {"10078", "15.3.2007", "124,40",
                               "14 pv netto", "10%", "TILISIIRTO", "GIRERING"};
    const Asiakirja asiakirjat[] = {
        {"lasku", "Hyväksytäänkö lasku?", QStringList{"LASKU", "1007", "1.3.2007", "Rivi 1", "Rivi 2", "ALV-erittely"} + maksu},
        {"kuitti", "Hyväksytäänkö kuitti?", QStringList{"KUITTI", "1007", "1.3.2007", "Rivi 1", "Rivi 2", "124,40", "Maksettu"}},
        {"tilaus", "Tallennetaanko tilaus?", QStringList{"TILAUSVAHVISTUS", "1007", "1.3.2007", "Rivi 1", "Rivi 2", "124,40", "14 pv netto"}},
        {"lähete", "Tallennetaanko lähete?", QStringList{"LÄHETE", "1007", "1.3.2007", "Rivi 1", "Rivi 2"}},
    };
    for (const auto& a : asiakirjat) {
        SCOPED_TRACE(a.tyyppi);
        lasku->valitseTyyppinappi(QString::fromUtf8(a.tyyppi));
        const auto ennen = p().jobs().size();
        forms::seams::expectMessage(QString::fromUtf8(a.kysymys), forms::vbNo);
        lasku->cmdTulosta->press();
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        ASSERT_EQ(p().jobs().size(), ennen + 1);
        const auto& tyo = p().jobs().back();
        EXPECT_FALSE(tyo.killed);
        EXPECT_EQ(tyo.pages, 1);
        pdfapu::tallennaKatsottavaksi(tyo.file, QStringLiteral("uusi-yritys-") + QString::fromUtf8(a.tyyppi));
        const QString teksti = pdfapu::teksti(tyo.file);
        for (const QString& t : a.tekstit + myyja + ostaja)
            EXPECT_TRUE(teksti.contains(t)) << t.toStdString() << "\n" << teksti.toStdString();
        // No field code is left unread on the paper.
        EXPECT_FALSE(teksti.contains(u'@')) << teksti.toStdString();
    }
}

TEST_F(Laskuntulostus, ALongInvoiceOfANewCompanyTakesTwoPagesWithTheGiroOnTheLastOnly)
{
    if (!pdfapu::pdftotextLoytyy())
        GTEST_SKIP() << "pdftotext is not installed: the printed text cannot be read back";
    testtuki::uusiYritysOmillaTiedoilla();
    lisaaAsiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
    const double kanta1 = fe_yleisval(Perustieto(QStringLiteral("KANTA1")));
    for (int i = 1; i <= 40; ++i) {
        lisaaTuote(QString::number(i), 10);
        rivi(QString::number(i), 1, 10.00, kanta1);
    }
    summat(400.00, 400.00);
    asiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
    Ots1Tiedot[3][1] = vb::Variant(QStringLiteral("15.3.2007"));
    Ots1Tiedot[4][1] = vb::Variant(QStringLiteral("10078"));
    LaskuaMuutettu = -1;
    forms::seams::expectMessage(Hyvaksytaanko, forms::vbNo);
    lasku->cmdTulosta->press();
    ASSERT_EQ(tyot(), 1);
    const auto& tyo = p().jobs().back();
    EXPECT_EQ(tyo.pages, 2);
    pdfapu::tallennaKatsottavaksi(tyo.file, QStringLiteral("uusi-yritys-pitka-lasku"));
    const QStringList sivut = pdfapu::teksti(tyo.file).split(u'\f');
    ASSERT_GE(sivut.size(), 2);
    EXPECT_TRUE(sivut[0].contains(QStringLiteral("Sivu 1(2)")));
    EXPECT_FALSE(sivut[0].contains(QStringLiteral("TILISIIRTO")));
    EXPECT_TRUE(sivut[1].contains(QStringLiteral("TILISIIRTO")));
    for (int i = 1; i <= 40; ++i)
        EXPECT_EQ(sivut[0].count(QStringLiteral("Rivi %1 ").arg(i)) + sivut[1].count(QStringLiteral("Rivi %1 ").arg(i)), 1)
            << i;
}

namespace {

// What the sheets of a printed document show: the page numbers printed on
// each ("Sivu n(m)"), the rows on each and how often each row came, the
// sheets of the totals ("Loppusumma") and whether anything, or any text,
// went below the printable area.
struct Arkit {
    int arkkeja = 0;
    std::vector<QStringList> sivunumerot;
    std::vector<int> riveja;
    std::vector<int> kertaa;
    std::vector<int> summat;
    bool alla = false;
    bool tekstiaAlla = false;

    // A line of what went wrong for a document whose every sheet ought to
    // say its number and the sheets' count, hold rows or the totals, and
    // show each of its rows once; empty when nothing did.
    QString vika(const QString& nimi, bool summia) const
    {
        bool vaarin = alla || int(summat.size()) != (summia ? 1 : 0);
        for (int s = 1; s <= arkkeja; ++s)
            vaarin = vaarin || sivunumerot[s] != QStringList{QStringLiteral("Sivu %1(%2)").arg(s).arg(arkkeja)}
                     || (riveja[s] == 0 && std::count(summat.begin(), summat.end(), s) == 0);
        for (std::size_t i = 1; i < kertaa.size(); ++i)
            vaarin = vaarin || kertaa[i] != 1;
        return vaarin ? kuvaus(nimi) : QString();
    }
    QString kuvaus(const QString& nimi) const
    {
        QStringList sivut, rivit, summissa;
        for (int s = 1; s <= arkkeja; ++s) {
            sivut << sivunumerot[s].join(u'/');
            rivit << QString::number(riveja[s]);
        }
        for (int s : summat)
            summissa << QString::number(s);
        return QStringLiteral("%1: %2 sheets saying %3, rows %4, totals on %5%6")
            .arg(nimi, QString::number(arkkeja), sivut.join(u' '), rivit.join(u'+'), summissa.join(u','),
                 tekstiaAlla ? QStringLiteral(", text below the paper")
                 : alla      ? QStringLiteral(", something below the paper")
                             : QString());
    }
};

struct Asiakirjatyyppi {
    const char* tyyppi;
    const char* kysymys;
    const char* lomake;
};
const Asiakirjatyyppi Asiakirjatyypit[] = {
    {"lasku", "Hyväksytäänkö lasku?", "lasku.lom"},
    {"kuitti", "Hyväksytäänkö kuitti?", "kuitti.lom"},
    {"tilaus", "Tallennetaanko tilaus?", "tilaus.lom"},
    {"lähete", "Tallennetaanko lähete?", "lahete.lom"},
};

// A new company's documents of many rows: customer 100, rows "Rivi 1" …
// of 10 euros added as they are asked for.
class PitkaAsiakirja : public Laskuntulostus {
protected:
    void SetUp() override
    {
        Laskuntulostus::SetUp();
        testtuki::uusiYritysOmillaTiedoilla();
        lisaaAsiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
        asiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
        Ots1Tiedot[3][1] = vb::Variant(QStringLiteral("15.3.2007"));
        Ots1Tiedot[4][1] = vb::Variant(QStringLiteral("10078"));
        kanta1 = fe_yleisval(Perustieto(QStringLiteral("KANTA1")));
    }

    // The document with n rows, its totals without a discount and a rounding
    // or with both (five lines in the totals block).
    void riveja(int n, bool ale = false)
    {
        for (; rivejaNyt < n; ++rivejaNyt)
            rivi(QString::number(rivejaNyt + 1), 1, 10.00, kanta1);
        summat(10.0 * n, 10.0 * n - (ale ? 1.0 : 0.0));
        SummaTiedot[4][1] = vb::Variant(ale ? QStringLiteral("0,01") : QString());
    }

    // The shipped template of a document type changed by `muutos`, line by
    // line.
    void muutaLomaketta(const Asiakirjatyyppi& a, const std::function<void(QStringList&)>& muutos)
    {
        const QString polku = yritysKansio() + QString::fromLatin1(a.lomake);
        if (!alkuperaiset.contains(polku))
            alkuperaiset.insert(polku, lueTiedosto(polku));
        QStringList rivit = QString::fromLatin1(alkuperaiset.value(polku)).split(QStringLiteral("\r\n"));
        muutos(rivit);
        kirjoitaTiedosto(polku, rivit.join(QStringLiteral("\r\n")).toLatin1());
    }
    QHash<QString, QByteArray> alkuperaiset;

    // Prints the document as the type and reads its sheets.
    Arkit tulosta(const Asiakirjatyyppi& a, const QString& katsottavaksi = {})
    {
        static const QRegularExpression riviTeksti(QStringLiteral("^Rivi (\\d+)$"));
        LaskuaMuutettu = -1;
        lasku->valitseTyyppinappi(QString::fromUtf8(a.tyyppi));
        p().clearRecording();
        forms::seams::expectMessage(QString::fromUtf8(a.kysymys), forms::vbNo);
        lasku->cmdTulosta->press();
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        const auto& tyo = p().jobs().back();
        EXPECT_FALSE(tyo.killed);
        if (!katsottavaksi.isEmpty())
            pdfapu::tallennaKatsottavaksi(tyo.file, katsottavaksi);
        Arkit t;
        t.arkkeja = tyo.pages;
        t.sivunumerot.resize(t.arkkeja + 1);
        t.riveja.resize(t.arkkeja + 1);
        t.kertaa.resize(rivejaNyt + 1);
        const double alareuna = p().ScaleHeight();
        for (const auto& op : p().recorded()) {
            if (op.kind == RecordedOp::NewPage || op.kind == RecordedOp::EndDoc)
                continue;
            const bool alla = std::max(op.y, op.y2) > alareuna + 1e-9;
            t.alla = t.alla || alla;
            if (op.kind != RecordedOp::Text || op.page < 1 || op.page > t.arkkeja)
                continue;
            const QString teksti = op.text.trimmed();
            t.tekstiaAlla = t.tekstiaAlla || (alla && !teksti.isEmpty());
            if (teksti.startsWith(QStringLiteral("Sivu ")))
                t.sivunumerot[op.page] << teksti;
            if (teksti == QStringLiteral("Loppusumma"))
                t.summat.push_back(op.page);
            if (const auto m = riviTeksti.match(teksti); m.hasMatch() && m.captured(1).toInt() <= rivejaNyt) {
                ++t.riveja[op.page];
                ++t.kertaa[m.captured(1).toInt()];
            }
        }
        return t;
    }

    double kanta1 = 0;
    int rivejaNyt = 0;
};

bool onLahete(const Asiakirjatyyppi& a)
{
    return QString::fromUtf8(a.tyyppi) == QStringLiteral("lähete");
}

// Where a document's sheets change as its rows grow: the row counts from
// which another sheet comes out, those from which the rows run on to
// another sheet and, when given, those from which the totals go on to the
// next sheet.
struct SivunvaihtoTapaus {
    const Asiakirjatyyppi& tyyppi;
    bool ale;
    std::vector<int> arkit;
    std::vector<int> rivit;
    std::vector<int> summat = {};

    // 1 + the limits passed at n rows.
    static int monesko(const std::vector<int>& rajat, int n)
    {
        return 1 + int(std::count_if(rajat.begin(), rajat.end(), [n](int r) { return r <= n; }));
    }
    // What of the sheets at n rows is not where the limits put it; empty
    // when all is.
    QString poikkeama(int n, const Arkit& a, const QString& nimi) const
    {
        const int rivilliset = int(std::count_if(a.riveja.begin() + 1, a.riveja.end(), [](int r) { return r > 0; }));
        const int summilla = a.summat.empty() ? 0 : a.summat.front();
        if (a.arkkeja == monesko(arkit, n) && rivilliset == monesko(rivit, n)
            && (summat.empty() || summilla == monesko(summat, n)))
            return {};
        return a.kuvaus(nimi)
               + QStringLiteral("; expected %1 sheets, rows on %2").arg(monesko(arkit, n)).arg(monesko(rivit, n))
               + (summat.empty() ? QString() : QStringLiteral(", totals on %1").arg(monesko(summat, n)));
    }
};

// The row counts to print, ascending as the rows only grow, with the cases
// to print at each: every limit and the count before it, and `valilla`.
std::map<int, std::vector<const SivunvaihtoTapaus*>> sivunvaihdoittain(const auto& tapaukset,
                                                                     std::initializer_list<int> valilla)
{
    std::map<int, std::vector<const SivunvaihtoTapaus*>> maarat;
    for (const SivunvaihtoTapaus& t : tapaukset) {
        std::set<int> n(valilla);
        for (const auto* rajat : {&t.arkit, &t.rivit, &t.summat})
            for (int r : *rajat)
                n.insert({r - 1, r});
        for (int m : n)
            maarat[m].push_back(&t);
    }
    return maarat;
}

} // namespace

TEST_F(PitkaAsiakirja, LongDocumentsOfANewCompanyPrintEveryRowOnceOnPagesThatHoldThem)
{
    static const QRegularExpression riviTeksti(QStringLiteral("^Rivi (\\d+)$"));

    // The rows each page of the shipped template holds on A4: a page before
    // the last ends in the carried-forward line, a delivery note's in its
    // empty closing slot.
    const struct {
        const Asiakirjatyyppi& tyyppi;
        int rivit;
        std::vector<int> sivuilla;
    } tapaukset[] = {
        {Asiakirjatyypit[0], 45, {44, 1}},
        {Asiakirjatyypit[0], 100, {44, 43, 13}},
        {Asiakirjatyypit[1], 100, {40, 39, 21}},
        // The order's totals fit on no page before the last: they come alone
        // on the last.
        {Asiakirjatyypit[2], 100, {38, 37, 25, 0}},
        {Asiakirjatyypit[3], 103, {33, 33, 33, 4}},
    };
    for (const auto& t : tapaukset) {
        const QString nimi = QStringLiteral("%1 %2").arg(QString::fromUtf8(t.tyyppi.tyyppi)).arg(t.rivit);
        SCOPED_TRACE(nimi.toStdString());
        riveja(t.rivit);
        const Arkit arkit = tulosta(t.tyyppi, QStringLiteral("pitka-") + QString(nimi).replace(u' ', u'-'));
        const int sivuja = int(t.sivuilla.size());
        ASSERT_EQ(arkit.arkkeja, sivuja);
        // Nothing below the printable area.
        EXPECT_FALSE(arkit.alla);
        EXPECT_EQ(std::vector<int>(arkit.riveja.begin() + 1, arkit.riveja.end()), t.sivuilla);
        for (int i = 1; i <= t.rivit; ++i)
            EXPECT_EQ(arkit.kertaa[i], 1) << "Rivi " << i;
        for (int s = 1; s <= sivuja; ++s)
            EXPECT_EQ(arkit.sivunumerot[s], QStringList{QStringLiteral("Sivu %1(%2)").arg(s).arg(sivuja)});

        const auto siirrot = tekstit(QStringLiteral("Siirtosumma"));
        if (onLahete(t.tyyppi)) {
            EXPECT_TRUE(siirrot.empty());
            continue;
        }
        // At the foot of every page before the totals' and at the head of
        // the next, each with its five sums on its own line.
        ASSERT_EQ(arkit.summat.size(), 1u);
        ASSERT_EQ(int(siirrot.size()), 2 * (arkit.summat[0] - 1));
        for (std::size_t i = 0; i < siirrot.size(); ++i) {
            const RecordedOp& siirto = siirrot[i];
            EXPECT_EQ(siirto.page, int(i / 2) + 1 + int(i % 2));
            int samallaRivilla = 0;
            for (const auto& op : p().recorded()) {
                if (op.kind != RecordedOp::Text || op.page != siirto.page)
                    continue;
                if (op.y == siirto.y && !op.text.trimmed().isEmpty())
                    ++samallaRivilla;
                if (riviTeksti.match(op.text.trimmed()).hasMatch()) {
                    if (i % 2 == 0)
                        EXPECT_LT(op.y, siirto.y) << op.text.toStdString();
                    else
                        EXPECT_GT(op.y, siirto.y) << op.text.toStdString();
                }
            }
            EXPECT_EQ(samallaRivilla, 6) << "page " << siirto.page;
        }
    }
}

TEST_F(PitkaAsiakirja, AtAndBetweenTheRowCountsWhereTheSheetsChangeTheShippedTemplatesPrintAsManySheetsAsTheirPagesSay)
{
    // The counts from which another sheet comes out, and those from which
    // the rows run on to another sheet: without and with the discount and
    // rounding lines, which a delivery note does not have.
    const SivunvaihtoTapaus tapaukset[] = {
        {Asiakirjatyypit[0], false, {17, 60, 103}, {45, 88}},
        {Asiakirjatyypit[0], true, {13, 56, 99}, {45, 88}},
        {Asiakirjatyypit[1], false, {28, 67, 106}, {41, 80, 119}},
        {Asiakirjatyypit[1], true, {24, 63, 102}, {41, 80, 119}},
        {Asiakirjatyypit[2], false, {26, 63, 100}, {39, 76, 113}},
        {Asiakirjatyypit[2], true, {22, 59, 96}, {39, 76, 113}},
        {Asiakirjatyypit[3], false, {34, 67, 100}, {34, 67, 100}},
    };
    QStringList virheet;
    for (const auto& [n, tulostettavat] : sivunvaihdoittain(tapaukset, {1, 50, 120})) {
        for (const SivunvaihtoTapaus* t : tulostettavat) {
            riveja(n, t->ale);
            const QString nimi =
                QStringLiteral("%1 %2%3").arg(QString::fromUtf8(t->tyyppi.tyyppi)).arg(n).arg(t->ale ? "-ale" : "");
            const Arkit arkit = tulosta(t->tyyppi, n == 50 || n == 100 ? QStringLiteral("rivimaarat-") + nimi : QString());
            QString vika = arkit.vika(nimi, !onLahete(t->tyyppi));
            if (vika.isEmpty())
                vika = t->poikkeama(n, arkit, nimi);
            if (!vika.isEmpty())
                virheet << vika;
        }
    }
    EXPECT_TRUE(virheet.isEmpty()) << virheet.join(u'\n').toStdString();
}

TEST_F(PitkaAsiakirja, TemplatesMovedDownOrInALargerFontOrWithMoreRowLinesThanFitStillMatchTheirSheets)
{
    const Asiakirjatyyppi& laskut = Asiakirjatyypit[0];
    const Asiakirjatyyppi& tilaukset = Asiakirjatyypit[2];
    const Asiakirjatyyppi& lahetteet = Asiakirjatyypit[3];
    const auto kuusikymmentaRivia = [](const QString& rivi) {
        return [rivi](QStringList& r) {
            r = r.mid(0, r.indexOf(rivi));
            for (int i = 0; i < 60; ++i)
                r << rivi;
        };
    };
    const struct {
        const char* nimi;
        const Asiakirjatyyppi& tyyppi;
        std::function<void(QStringList&)> muutos;
    } lomakkeet[] = {
        // The address a centimetre lower, for a window envelope.
        {"laske", laskut, [](QStringList& r) { r[4] = QStringLiteral("@LASKE10"); }},
        // The biller as constant texts in the heading font, which stays in
        // force over the lines after it.
        {"otsikkofontti", laskut,
         [](QStringList& r) {
             r[0] = QStringLiteral("Kolvek Testi Oy[otsikko]                    LASKU");
             r[1] = QStringLiteral("Testitie 2 B");
             r[2] = QStringLiteral("00100 HELSINKI                              @SIVUNUMERO");
             r[3] = QStringLiteral("puh 09 123 4567");
         }},
        // Sixty row lines and nothing after them: the paper holds fewer.
        {"rivirivit", tilaukset, kuusikymmentaRivia(QStringLiteral("@TUOTERIVI"))},
        {"läheterivit", lahetteet, kuusikymmentaRivia(QStringLiteral("@LÄHETERIVI"))},
    };
    QStringList virheet;
    for (const int n : {20, 40, 41, 42, 43, 44, 45, 46, 60, 100}) {
        riveja(n);
        for (const auto& l : lomakkeet) {
            muutaLomaketta(l.tyyppi, l.muutos);
            const QString nimi = QStringLiteral("%1-%2").arg(QString::fromUtf8(l.nimi)).arg(n);
            const Arkit arkit = tulosta(l.tyyppi, n == 45 || n == 100 ? nimi : QString());
            if (const QString vika = arkit.vika(nimi, !onLahete(l.tyyppi)); !vika.isEmpty())
                virheet << vika;
        }
    }
    EXPECT_TRUE(virheet.isEmpty()) << virheet.join(u'\n').toStdString();
}

// The shipped invoice form with lines added at its head, as a company may
// edit it. On A4 it has room for four: with five its giro's last line would
// go on a sheet of its own, away from the giro (the printer's sheet, "Sivu
// 1(1)" on two). The print is refused in one box naming that line, nothing
// is printed or asked; with four, and as shipped, it prints on one sheet.
TEST_F(PitkaAsiakirja, AnInvoiceFormMadeLongerThanItsPageIsRefusedInABoxNamingTheLinesBelowItsFoot)
{
    const Asiakirjatyyppi& laskut = Asiakirjatyypit[0];
    riveja(3);
    const auto lisaa = [](int n) {
        return [n](QStringList& r) {
            for (int i = n; i >= 1; --i)
                r.insert(4, QStringLiteral("Lisätieto %1").arg(i));
        };
    };
    muutaLomaketta(laskut, lisaa(5));
    const QString polku = yritysKansio() + QStringLiteral("lasku.lom");
    forms::seams::expectMessage(
        QStringLiteral("Lomakesovitus ") + polku
        + QStringLiteral(" ei mahdu sivulle. Nämä rivit jäisivät sivun alareunan alle ja tulostuisivat omalle arkilleen:\n"
                         "\nrivi 73: <ja vain maksajan ilmoittaman tilinumeron perusteella.>"
                         "\n\nLyhennä lomakesovitusta, niin se mahtuu sivulle. Asiakirjaa ei tulostettu."));
    LaskuaMuutettu = -1;
    lasku->valitseTyyppinappi(QStringLiteral("lasku"));
    const int ennen = tyot();
    lasku->cmdTulosta->press();
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_EQ(forms::seams::shownBoxes().size(), 1);
    EXPECT_EQ(tyot(), ennen);
    EXPECT_FALSE(p().jobOpen());

    for (const int n : {4, 0}) {
        SCOPED_TRACE(n);
        muutaLomaketta(laskut, lisaa(n));
        const Arkit arkit = tulosta(laskut);
        EXPECT_EQ(arkit.arkkeja, 1);
        EXPECT_FALSE(arkit.alla);
        EXPECT_EQ(arkit.sivunumerot[1], QStringList{QStringLiteral("Sivu 1(1)")});
    }
}

TEST_F(PitkaAsiakirja, ADynamicRowListNumbersTheSheetsItRunsOnTo)
{
    // The invoice's row lines as one "@DYNRIVI", and the page number at its
    // end too.
    const Asiakirjatyyppi& laskut = Asiakirjatyypit[0];
    muutaLomaketta(laskut, [](QStringList& r) {
        r.erase(std::remove(r.begin() + 21, r.end(), QStringLiteral("@TUOTERIVI")), r.end());
        r[20] = QStringLiteral("@DYNRIVI");
        r.insert(r.size() - 1, QStringLiteral("@SIVUNUMERO"));
    });
    // The sheets and the rows' sheets change as on the template; the totals
    // go on to the next sheet at counts of their own.
    const SivunvaihtoTapaus tapaukset[] = {
        {laskut, false, {20, 84}, {46, 110}, {43, 107}},
        {laskut, true, {16, 80}, {46, 110}, {40, 104}},
    };
    QStringList virheet;
    // 44 and 108 rows put a rule below the foot of a sheet.
    for (const auto& [n, tulostettavat] : sivunvaihdoittain(tapaukset, {1, 44, 108, 120})) {
        for (const SivunvaihtoTapaus* tapaus : tulostettavat) {
            riveja(n, tapaus->ale);
            const QString nimi = QStringLiteral("dynrivi-%1%2").arg(n).arg(tapaus->ale ? "-ale" : "");
            const Arkit t = tulosta(laskut, n == 100 ? nimi : QString());
            // The heading on the first sheet, the foot on the last.
            std::vector<QStringList> odotetut(t.arkkeja + 1);
            odotetut[1] << QStringLiteral("Sivu 1(%1)").arg(t.arkkeja);
            odotetut[t.arkkeja] << QStringLiteral("Sivu %1(%1)").arg(t.arkkeja);
            // A rule at a sheet's foot may fall below it; no text does.
            bool vaarin = t.tekstiaAlla || t.summat.size() != 1u || t.sivunumerot != odotetut;
            for (int i = 1; i <= n; ++i)
                vaarin = vaarin || t.kertaa[i] != 1;
            if (vaarin)
                virheet << t.kuvaus(nimi);
            else if (const QString vika = tapaus->poikkeama(n, t, nimi); !vika.isEmpty())
                virheet << vika;
        }
    }
    EXPECT_TRUE(virheet.isEmpty()) << virheet.join(u'\n').toStdString();
}

namespace {

// Words of one PDF that hold an amount ("9999999,99" in the row columns,
// "999,99" the last group of "9 999 999,99"), whole or run together.
bool onSumma(const QString& sana)
{
    static const QRegularExpression summa(QStringLiteral("^-?\\d+,\\d\\d$"));
    return summa.match(sana).hasMatch();
}
int summiaSanassa(const QString& sana)
{
    static const QRegularExpression summa(QStringLiteral("\\d,\\d\\d"));
    int n = 0;
    for (auto it = summa.globalMatch(sana); it.hasNext(); it.next())
        ++n;
    return n;
}

// Where the amounts of a printed document run into their neighbours: a
// word holding two amounts, and an amount that a word on its line touches,
// overlaps or comes nearer to than a blank of the ten-point face (2,5
// points, less a twentieth for the reader's rounding).
QStringList yhteenAjetut(const QList<pdfapu::Sana>& sanat)
{
    const double vali = 2.5 * 0.95;
    QStringList viat;
    for (const pdfapu::Sana& a : sanat) {
        if (summiaSanassa(a.teksti) > 1)
            viat << QStringLiteral("page %1: \"%2\"").arg(a.sivu).arg(a.teksti);
        if (!onSumma(a.teksti))
            continue;
        for (const pdfapu::Sana& b : sanat) {
            if (&a == &b || b.sivu != a.sivu)
                continue;
            // On the same line: their heights overlap by more than a third.
            const double yhteinen = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
            if (yhteinen <= std::min(a.y1 - a.y0, b.y1 - b.y0) / 3)
                continue;
            const double rako = std::max(b.x0 - a.x1, a.x0 - b.x1);
            if (rako < vali)
                viat << QStringLiteral("page %1: \"%2\" %3 points from \"%4\"")
                            .arg(a.sivu)
                            .arg(a.teksti)
                            .arg(rako, 0, 'f', 2)
                            .arg(b.teksti);
        }
    }
    return viat;
}

} // namespace

TEST_F(PitkaAsiakirja, EveryAmountUpToTenMillionStandsApartOnEveryLineOfTheShippedForms)
{
    if (!pdfapu::pdftotextLoytyy())
        GTEST_SKIP() << "pdftotext is not installed: the printed text cannot be read back";
    // The delivery note prints its rows' unit price too.
    se_IniKirjoita(yritysKansio() + QStringLiteral("tilahriv.oma"), QString(), QStringLiteral("chkHintaLahetteelle"),
                   QStringLiteral("1"));
    // n rows whose every amount is `summa`; the totals and the column sums
    // as the window shows them, the discount and rounding lines included,
    // all of the largest amount.
    const auto rivitSummin = [this](int n, double summa) {
        jet::Database kanta = lasku->datTuoterivit->Database();
        kanta.Execute(QStringLiteral("DELETE FROM Tuoterivit"));
        for (int i = 1; i <= n; ++i)
            kanta.Execute(QStringLiteral("INSERT INTO Tuoterivit (Tuotenumero, Nimike, Määrä, Yksikkö, [a-hinta], "
                                         "[yhteensä mk], [ale %], [ale mk], [netto mk], [alv %], [alv mk], [brutto mk]) "
                                         "VALUES (?, ?, 1, 'kpl', ?, ?, 10, ?, ?, ?, ?, ?)"),
                          {QString::number(i), QStringLiteral("Rivi %1").arg(i), summa, summa, summa, summa, kanta1,
                           summa, summa});
        lasku->datTuoterivit->Refresh();
        rivejaNyt = n;
        for (int r : {0, 2, 3, 4, 5})
            SummaTiedot[r][1] = vb::Variant(fe_RahamaaraLuvusta(9999999.99));
        for (forms::Panel* paneeli :
             {lasku->pnlYhtMkYht, lasku->pnlAleMkYht, lasku->pnlNtoMkYht, lasku->pnlAlvMkYht, lasku->pnlLoppusumma})
            paneeli->setCaption(QStringLiteral("9999999,99"));
    };
    const auto summana = [](double d) { return QString::number(d, 'f', 2).replace(u'.', u','); };
    // The rows the first sheet of each type holds.
    const int ensimmaiselle[] = {44, 40, 38, 33};
    for (int i = 0; i < 4; ++i) {
        const Asiakirjatyyppi& a = Asiakirjatyypit[i];
        const QString tyyppi = QString::fromUtf8(a.tyyppi);
        SCOPED_TRACE(a.tyyppi);
        // One row of the largest amount on one sheet: its six amounts and
        // the summary row's five. Then one row more than the first sheet
        // holds: the carried-forward line's five sums at the first sheet's
        // foot and the second's head come near the largest (9 999 999,68
        // on an invoice); a delivery note has only its rows' unit prices.
        const int n = ensimmaiselle[i];
        const double osa = std::floor(999999999.0 / n) / 100;
        const struct {
            const char* nimi;
            int rivit;
            double summa;
            int arkkeja;
            QString sana;
            int vahintaan;
        } tapaukset[] = {
            {"suurin", 1, 9999999.99, 1, QStringLiteral("9999999,99"), onLahete(a) ? 1 : 6 + 5},
            {"siirto", n + 1, osa, 2, onLahete(a) ? summana(osa) : summana(n * osa), onLahete(a) ? n + 1 : 2 * 5},
        };
        for (const auto& t : tapaukset) {
            SCOPED_TRACE(t.nimi);
            rivitSummin(t.rivit, t.summa);
            const Arkit arkit = tulosta(a, QStringLiteral("summat-%1-%2").arg(tyyppi, QString::fromLatin1(t.nimi)));
            ASSERT_EQ(arkit.arkkeja, t.arkkeja);
            const QList<pdfapu::Sana> sanat = pdfapu::sanat(p().jobs().back().file);
            ASSERT_FALSE(sanat.isEmpty());
            const QStringList viat = yhteenAjetut(sanat);
            EXPECT_TRUE(viat.isEmpty()) << viat.join(u'\n').toStdString();
            // Every amount reads whole: none cut short, none run into another.
            const auto kertaa = std::count_if(sanat.begin(), sanat.end(),
                                              [&](const pdfapu::Sana& s) { return s.teksti == t.sana; });
            EXPECT_GE(kertaa, t.vahintaan) << t.sana.toStdString();
            // The default columns hold the rows' amounts up to 999 999,99 in
            // the rows' own size.
            const auto koko = tekstit(QStringLiteral("Rivi 1")).at(0).font.size;
            const auto riveilla = tekstit(summana(t.summa));
            EXPECT_GE(int(riveilla.size()), t.rivit);
            if (t.summa < 1000000) {
                EXPECT_EQ(std::count_if(riveilla.begin(), riveilla.end(),
                                        [&](const RecordedOp& op) { return op.font.size != koko; }),
                          0)
                    << summana(t.summa).toStdString() << " in the size " << koko;
            }
        }
    }
}

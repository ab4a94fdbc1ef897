// The document of the invoice window printed in the other currency through
// a "#" in its payment term, the hidden button and the hidden menu, on the
// PDF printer: the converted rows on the paper, the document given back,
// the save after a Yes, and the company's settings never written.

#include "printouts/countercurrency/vastarahatulostus.h"

#include "platform/forms/msgbox.h"
#include "platform/jet/database.h"
#include "platform/printer/printerobject.h"
#include "platform/runtime/error.h"
#include "platform/runtime/textfile.h"
#include "printouts/barcode/viivakoodilaskuun.h"
#include "printouts/documents/laskuntulostustesti.h"
#include "printouts/giroform/lomakepiirto.h"
#include "registers/cardfiles/kortistotiedosto.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/values/pankkiviivakoodi.h"
#include "shared/values/valuutta.h"
#include "shell/companies/uusiyritys.h"
#include "shell/settings/perustiedot.h"
#include "shell/startup/yleisrutiinit.h"
#include "support/kaksiohjelmaa.h"
#include "support/ohjelmatesti.h"
#include "support/pdfapu.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

using namespace kolvek;

namespace {

const QString Hyvaksytaanko = QStringLiteral("Hyväksytäänkö lasku?");
const double Kerroin = 5.94573;

class Vastarahatulostus : public testtuki::LaskuntulostusTesti {
protected:
    void SetUp() override
    {
        LaskuntulostusTesti::SetUp();
        se_KytkeVastarahatulostus();
    }

    static std::size_t tekstia(const QString& teksti) { return tekstit(teksti).size(); }

    QString perusOma() const { return yritysKansio() + QStringLiteral("perus.oma"); }
    QString trivi() const { return tilapaisKansio() + QStringLiteral("trividb.tmp"); }

    // A company of the unit and rounding with customer 100 and one row of
    // three pieces at 100 a piece at the first VAT rate, computed as the
    // window computes it.
    void yritysJaRivi(const QString& yksikko, const QString& pyoristys)
    {
        YrityksenRahayksikko = yksikko;
        asetaPerustieto(QStringLiteral("PENNINPYÖRISTYS"), pyoristys);
        // The column captions with the company's own unit word.
        LuoOletusSaratiedot();
        lisaaAsiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
        lisaaTuote(QStringLiteral("1"), 10);
        lasku->datTuoterivit->Database().Execute(
            QStringLiteral("INSERT INTO Tuoterivit (Tuotenumero, Nimike, Määrä, Yksikkö, [a-hinta], [alv %]) "
                           "VALUES ('1', 'Rivi 1', 3, 'kpl', 100, ?)"),
            {vb::Variant(fe_yleisval(Perustieto(QStringLiteral("KANTA1"))))});
        LaskeRivitUudelleen();
        asiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
        Ots1Tiedot[2][1] = vb::Variant(QStringLiteral("14 pv netto #"));
        Ots1Tiedot[3][1] = vb::Variant(QStringLiteral("15.3.2007"));
        Ots1Tiedot[4][1] = vb::Variant(QStringLiteral("1234567890"));
        LaskuaMuutettu = -1;
    }
    double rivinArvo(const char* sarake) const
    {
        return arvo(trivi(), QStringLiteral("SELECT [%1] FROM Tuoterivit").arg(QString::fromUtf8(sarake))).toDoubleOr(-1);
    }
    bool kopioJaljella() const { return fe_OnkoTauluAvatussa(jet::OpenDatabase(trivi()), QStringLiteral("zzTuoterivit")); }
    QString loppusumma() const { return SummaTiedot[5][1].toStringOr(); }

    // What the run sees while it prints.
    struct Nahty {
        QString yksikko, pyoristys, loppusumma;
        double ahinta = 0;
        QByteArray perus;
    };
    std::optional<Nahty> nahty;
    void katsoTulostuksessa()
    {
        kunKoodi = [this](const QString&) {
            if (nahty)
                return;
            nahty = Nahty{YrityksenRahayksikko, Perustieto(QStringLiteral("PENNINPYÖRISTYS")), loppusumma(),
                          rivinArvo("a-hinta"), pdfapu::lue(perusOma())};
        };
    }
};

const QByteArray Lomake = "@RIVIOTSIKOT\n" + QByteArray("@TUOTERIVI\n").repeated(10) + "@LOPPUSUMMA\n";

} // namespace

TEST_F(Vastarahatulostus, AMarkkaCompanyPrintsInEurosUnroundedAndTheRowIsInMarkkaAgainAfterwards)
{
    lomake(Lomake);
    yritysJaRivi(QStringLiteral("mk"), QStringLiteral("10"));
    EXPECT_EQ(loppusumma(), QStringLiteral("366,00"));
    katsoTulostuksessa();
    forms::seams::expectMessage(Hyvaksytaanko, forms::vbNo);
    lasku->cmdTulosta->press();
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    ASSERT_EQ(tyot(), 1);
    EXPECT_TRUE(raportit.isEmpty());

    ASSERT_TRUE(nahty);
    EXPECT_EQ(nahty->yksikko, QStringLiteral("EURO"));
    EXPECT_EQ(nahty->pyoristys, QStringLiteral("e"));
    EXPECT_DOUBLE_EQ(nahty->ahinta, 100 / Kerroin);
    // 3 × 16,8188 = 50,46 net, 61,56 gross: "10" would have made it 61,60.
    // The unit price shows the decimals its column holds.
    EXPECT_EQ(nahty->loppusumma, QStringLiteral("61,56"));
    EXPECT_EQ(tekstia(QStringLiteral("16,81879")), 1u);
    EXPECT_GE(tekstia(QStringLiteral("61,56")), 1u);
    EXPECT_EQ(tekstia(QStringLiteral("61,60")), 0u);
    EXPECT_GE(tekstia(QStringLiteral("yht.euro")), 1u);
    EXPECT_EQ(tekstia(QStringLiteral("yht.mk")), 0u);

    // No: the document is as it was.
    EXPECT_DOUBLE_EQ(rivinArvo("a-hinta"), 100);
    EXPECT_DOUBLE_EQ(rivinArvo("brutto mk"), 366);
    EXPECT_EQ(loppusumma(), QStringLiteral("366,00"));
    EXPECT_EQ(YrityksenRahayksikko, QStringLiteral("mk"));
    EXPECT_EQ(Perustieto(QStringLiteral("PENNINPYÖRISTYS")), QStringLiteral("10"));
    EXPECT_EQ(lasku->TulostetaanVastarahassa, 0);
    EXPECT_FALSE(kopioJaljella());
    EXPECT_EQ(maara(QStringLiteral("Laskuotsikot")), 0);

    // Yes: stored in markka, one "#", the ledger row of the invoice's own
    // total (the printed 61,56 is 366,0191... markkas).
    forms::seams::expectMessage(Hyvaksytaanko, forms::vbYes);
    lasku->cmdTulosta->press();
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_EQ(tyot(), 2);
    EXPECT_EQ(lasku_(QStringLiteral("SELECT Maksuehto FROM Laskuotsikot")).toStringOr(), QStringLiteral("14 pv netto #"));
    EXPECT_DOUBLE_EQ(lasku_(QStringLiteral("SELECT [a-hinta] FROM Tuoterivit")).toDoubleOr(0), 100);
    EXPECT_DOUBLE_EQ(lasku_(QStringLiteral("SELECT [brutto mk] FROM Tuoterivit")).toDoubleOr(0), 366);
    EXPECT_EQ(lasku_(QStringLiteral("SELECT [Vapaa teksti] FROM Reskontra")).toStringOr(),
              QStringLiteral("Tulostettu vastarahassa"));
    EXPECT_DOUBLE_EQ(lasku_(QStringLiteral("SELECT [Laskutettu mk] FROM Reskontra")).toDoubleOr(0), 366);
    EXPECT_DOUBLE_EQ(lasku_(QStringLiteral("SELECT [Avoinna mk] FROM Reskontra")).toDoubleOr(0), 366);
    EXPECT_EQ(YrityksenRahayksikko, QStringLiteral("mk"));
    EXPECT_FALSE(kopioJaljella());
}

TEST_F(Vastarahatulostus, AEuroCompanyRoundsToTenCentsInMarkkaWithoutWritingItsSettings)
{
    lomake(Lomake);
    yritysJaRivi(QStringLiteral("EURO"), QStringLiteral("e"));
    const QByteArray perus = pdfapu::lue(perusOma());
    const QDateTime muutettu = QFileInfo(perusOma()).lastModified();
    katsoTulostuksessa();
    forms::seams::expectMessage(Hyvaksytaanko, forms::vbNo);
    lasku->cmdTulosta->press();
    ASSERT_EQ(tyot(), 1);
    ASSERT_TRUE(nahty);
    EXPECT_EQ(nahty->yksikko, QStringLiteral("mk"));
    EXPECT_EQ(nahty->pyoristys, QStringLiteral("10"));
    EXPECT_EQ(nahty->perus, perus);
    EXPECT_DOUBLE_EQ(nahty->ahinta, 100 * Kerroin);
    // 1783,72 net, 2176,14 gross, rounded to 2176,10.
    EXPECT_EQ(nahty->loppusumma, QStringLiteral("2176,10"));
    EXPECT_EQ(pdfapu::lue(perusOma()), perus);
    EXPECT_EQ(QFileInfo(perusOma()).lastModified(), muutettu);
    EXPECT_EQ(Perustieto(QStringLiteral("PENNINPYÖRISTYS")), QStringLiteral("e"));
    EXPECT_EQ(YrityksenRahayksikko, QStringLiteral("EURO"));
    EXPECT_DOUBLE_EQ(rivinArvo("a-hinta"), 100);
}

// A failure before the print run is the start's own (4000); one inside it
// the run's. Either way nothing is asked and the document is as it was.
TEST_F(Vastarahatulostus, AFailureAfterTheConversionGivesTheDocumentBackAndAsksNothing)
{
    struct Tapaus {
        const char* nimi;
        int kutsurivi;
        QString rutiini;
    };
    const Tapaus tapaukset[] = {
        {"the document read for the print", 4000, QStringLiteral("TulostaLaskuVastarahassa")},
        {"a field code of the template", 5059, QStringLiteral("TulostaLasku2: muu")},
    };
    lomake(Lomake);
    yritysJaRivi(QStringLiteral("mk"), QStringLiteral("10"));
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const QString sv = yritysKansio() + QStringLiteral("svlomake.oma");
        if (t.kutsurivi == 4000) {
            // The direct-debit template is looked up in a card file that is gone.
            se_IniKirjoita(sv, QString(), QStringLiteral("chkSvLomake"), QStringLiteral("1"));
            se_IniKirjoita(sv, QString(), QStringLiteral("txtSvLomake"), yritysKansio() + QStringLiteral("lasku.lom"));
            asetaPerustieto(QStringLiteral("ASIAKKAAT"), yritysKansio() + QStringLiteral("poissa.zoc"));
            kunKoodi = nullptr;
        } else {
            QFile::remove(sv);
            asetaPerustieto(QStringLiteral("ASIAKKAAT"), asiakaskortisto());
            kunKoodi = [](const QString&) { vb::raise(5); };
        }
        const QByteArray perus = pdfapu::lue(perusOma());
        lasku->cmdTulosta->press();
        ASSERT_EQ(raportit.size(), 1);
        EXPECT_EQ(raportit[0].kutsurivi, t.kutsurivi);
        EXPECT_EQ(raportit[0].rutiini, t.rutiini);
        if (t.kutsurivi == 4000) {
            EXPECT_EQ(raportit[0].moduuli, QStringLiteral("lasku.frm"));
        }
        raportit.clear();
        EXPECT_EQ(tyot(), 0);
        EXPECT_DOUBLE_EQ(rivinArvo("a-hinta"), 100);
        EXPECT_DOUBLE_EQ(rivinArvo("brutto mk"), 366);
        EXPECT_EQ(loppusumma(), QStringLiteral("366,00"));
        EXPECT_EQ(YrityksenRahayksikko, QStringLiteral("mk"));
        EXPECT_EQ(Perustieto(QStringLiteral("PENNINPYÖRISTYS")), QStringLiteral("10"));
        EXPECT_EQ(pdfapu::lue(perusOma()), perus);
        EXPECT_EQ(lasku->TulostetaanVastarahassa, 0);
        EXPECT_FALSE(kopioJaljella());
        EXPECT_EQ(Tulostus.TulostusKesken, 0);
    }
    // And the next print works and saves in markka.
    QFile::remove(yritysKansio() + QStringLiteral("svlomake.oma"));
    kunKoodi = nullptr;
    forms::seams::expectMessage(Hyvaksytaanko, forms::vbYes);
    lasku->cmdTulosta->press();
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_DOUBLE_EQ(lasku_(QStringLiteral("SELECT [Laskutettu mk] FROM Reskontra")).toDoubleOr(0), 366);
}

TEST_F(Vastarahatulostus, ACopyLeftOverFromACrashIsDroppedAndTheCurrentRowsPrint)
{
    lomake(Lomake);
    yritysJaRivi(QStringLiteral("mk"), QStringLiteral("10"));
    {
        jet::Database kanta = jet::OpenDatabase(trivi());
        kanta.Execute(QStringLiteral("SELECT * INTO zzTuoterivit FROM Tuoterivit"));
        kanta.Execute(QStringLiteral("UPDATE zzTuoterivit SET [a-hinta] = 999, Nimike = 'Vanha'"));
    }
    forms::seams::expectMessage(Hyvaksytaanko, forms::vbNo);
    lasku->cmdTulosta->press();
    EXPECT_EQ(tekstia(QStringLiteral("16,81879")), 1u);
    EXPECT_EQ(tekstia(QStringLiteral("Vanha")), 0u);
    EXPECT_DOUBLE_EQ(rivinArvo("a-hinta"), 100);
    EXPECT_FALSE(kopioJaljella());
}

TEST_F(Vastarahatulostus, TheHiddenButtonOffersTheCustomerFirstAndItsFocusPrintsOnlyWhileTheFocusIsGivenBack)
{
    lomake(Lomake);
    yritysJaRivi(QStringLiteral("mk"), QStringLiteral("10"));
    // Without "#" too: the button and the menu always print in the other currency.
    Ots1Tiedot[2][1] = vb::Variant(QStringLiteral("14 pv netto"));
    QStringList jarjestys;
    EhdotaAsiakkaanTallentamista.aseta([&] { jarjestys << QStringLiteral("ehdota"); });
    kunKoodi = [&](const QString&) {
        if (jarjestys.isEmpty() || jarjestys.last() != QStringLiteral("tulostus"))
            jarjestys << QStringLiteral("tulostus");
    };
    forms::seams::expectMessage(Hyvaksytaanko, forms::vbNo);
    lasku->cmdTulostaVr->Click();
    EXPECT_EQ(jarjestys, (QStringList{"ehdota", "tulostus"}));
    EXPECT_EQ(tekstia(QStringLiteral("16,81879")), 1u);

    lasku->cmdTulostaVr->GotFocus();
    EXPECT_EQ(tyot(), 1);
    FokusPalautetaan = -1;
    forms::seams::expectMessage(Hyvaksytaanko, forms::vbNo);
    lasku->cmdTulostaVr->GotFocus();
    FokusPalautetaan = 0;
    EXPECT_EQ(tyot(), 2);

    forms::seams::expectMessage(Hyvaksytaanko, forms::vbNo);
    // Hidden, so out of the user's reach: its Click as code would fire it.
    lasku->mnuTulostaVr->Click();
    EXPECT_EQ(tyot(), 3);
    EXPECT_EQ(tekstia(QStringLiteral("16,81879")), 3u);
    EXPECT_DOUBLE_EQ(rivinArvo("a-hinta"), 100);

    // A Yes marks the stored payment term, so that it prints so again.
    forms::seams::expectMessage(Hyvaksytaanko, forms::vbYes);
    lasku->cmdTulostaVr->Click();
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_EQ(lasku_(QStringLiteral("SELECT Maksuehto FROM Laskuotsikot")).toStringOr(), QStringLiteral("14 pv netto#"));
}

// The shipped invoice template of a new company, kept for a look with
// KOLVEK_TULOSTE set.
TEST_F(Vastarahatulostus, TheShippedInvoiceOfAMarkkaCompanyPrintsInEuros)
{
    if (!pdfapu::pdftotextLoytyy())
        GTEST_SKIP() << "pdftotext is not installed: the printed text cannot be read back";
    testtuki::uusiYritysOmillaTiedoilla();
    yritysJaRivi(QStringLiteral("mk"), QStringLiteral("10"));
    const QString markkoina = loppusumma();
    katsoTulostuksessa();
    forms::seams::expectMessage(Hyvaksytaanko, forms::vbNo);
    lasku->cmdTulosta->press();
    ASSERT_EQ(tyot(), 1);
    ASSERT_TRUE(nahty);
    const auto& tyo = p().jobs().back();
    pdfapu::tallennaKatsottavaksi(tyo.file, QStringLiteral("vastaraha-markkayritys"));
    const QString teksti = pdfapu::teksti(tyo.file);
    for (const QString& t : {QStringLiteral("Rivi 1"), QStringLiteral("16,818"), nahty->loppusumma,
                             QStringLiteral("14 pv netto"), QStringLiteral("yht.euro")})
        EXPECT_TRUE(teksti.contains(t)) << t.toStdString() << "\n" << teksti.toStdString();
    EXPECT_FALSE(teksti.contains(QStringLiteral("yht.mk"))) << teksti.toStdString();
    EXPECT_FALSE(teksti.contains(QStringLiteral(" ") + markkoina)) << teksti.toStdString();
    EXPECT_DOUBLE_EQ(rivinArvo("a-hinta"), 100);
}

// A euro company's invoice of 31,38 printed in markkas through the shipped
// template: the page, its totals and its VAT line in markkas; the giro's
// "Euro" box and the bank barcode the euros billed; after a Yes the ledger
// and the VAT breakdown the invoice's own euros. Kept for a look with
// KOLVEK_TULOSTE set.
TEST_F(Vastarahatulostus, AEuroCompanysPageInMarkkasPaysAndBillsTheInvoicesOwnEuros)
{
    if (!pdfapu::pdftotextLoytyy() || !pdfapu::pdftoppmLoytyy())
        GTEST_SKIP() << "pdftotext and pdftoppm are needed to read the page back";
    const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (zbarimg.isEmpty())
        GTEST_SKIP() << "zbarimg is not installed: the barcode cannot be read back";
    se_KytkeViivakoodi();
    testtuki::uusiYritysOmillaTiedoilla();
    // The barcode's account in the domestic form (its IBAN is the same).
    asetaPerustieto(QStringLiteral("PANKKI1"), QStringLiteral("123456-785"));
    YrityksenRahayksikko = QStringLiteral("EURO");
    LuoOletusSaratiedot();
    lisaaAsiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
    lisaaTuote(QStringLiteral("1"), 10);
    // 25,00 net at 25,5 %.
    lasku->datTuoterivit->Database().Execute(
        QStringLiteral("INSERT INTO Tuoterivit (Tuotenumero, Nimike, Määrä, Yksikkö, [a-hinta], [alv %]) "
                       "VALUES ('1', 'Rivi 1', 1, 'kpl', 25, ?)"),
        {vb::Variant(fe_yleisval(Perustieto(QStringLiteral("KANTA1"))))});
    LaskeRivitUudelleen();
    asiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
    Ots1Tiedot[2][1] = vb::Variant(QStringLiteral("14 pv netto #"));
    Ots1Tiedot[3][1] = vb::Variant(QStringLiteral("15.3.2007"));
    Ots1Tiedot[4][1] = vb::Variant(QStringLiteral("1234567890"));
    LaskuaMuutettu = -1;
    ASSERT_EQ(loppusumma(), QStringLiteral("31,38"));

    katsoTulostuksessa();
    forms::seams::expectMessage(Hyvaksytaanko, forms::vbYes);
    lasku->cmdTulosta->press();
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    ASSERT_EQ(tyot(), 1);
    ASSERT_TRUE(nahty);
    EXPECT_EQ(nahty->yksikko, QStringLiteral("mk"));
    const QString markat = nahty->loppusumma;
    ASSERT_NE(markat, QStringLiteral("31,38"));
    const QString pdf = p().jobs().back().file;
    pdfapu::tallennaKatsottavaksi(pdf, QStringLiteral("vastaraha-euroyritys"));
    const QString teksti = pdfapu::teksti(pdf);

    // The page's total and its VAT line, every part of it, in markkas.
    EXPECT_TRUE(teksti.contains(markat + QStringLiteral(" mk"))) << teksti.toStdString();
    const QStringList alvRivi = teksti.split(u'\n').filter(QStringLiteral("ALV-erittely:"));
    ASSERT_EQ(alvRivi.size(), 1) << teksti.toStdString();
    EXPECT_TRUE(alvRivi[0].trimmed().endsWith(QStringLiteral("= ") + markat)) << alvRivi[0].toStdString();
    EXPECT_FALSE(teksti.contains(QStringLiteral("31,37"))) << teksti.toStdString();

    // The giro's amount under "Euro": the line of the reference and the due date.
    const QStringList giro = teksti.split(u'\n').filter(QStringLiteral("12345 67890"));
    ASSERT_FALSE(giro.isEmpty()) << teksti.toStdString();
    EXPECT_TRUE(giro.last().contains(QStringLiteral("15.3.2007"))) << giro.last().toStdString();
    EXPECT_TRUE(giro.last().trimmed().endsWith(QStringLiteral(" 31,38"))) << giro.last().toStdString();

    // The bank barcode as a reader reads it off the page: version 2 (euro),
    // 31,38 in cents.
    const QString png = tilapaisKansio() + QStringLiteral("vastaraha.png");
    ASSERT_FALSE(pdfapu::renderoi(pdf, 1, 300, png).isNull());
    QProcess lukija;
    lukija.start(zbarimg, {QStringLiteral("-q"), png});
    ASSERT_TRUE(lukija.waitForFinished(60000));
    const QString luettu = QString::fromUtf8(lukija.readAllStandardOutput()).trimmed();
    ASSERT_TRUE(luettu.startsWith(QStringLiteral("CODE-128:"))) << luettu.toStdString();
    const QString numerot = luettu.mid(9);
    ASSERT_EQ(numerot.size(), 54) << numerot.toStdString();
    EXPECT_EQ(numerot.left(1), QStringLiteral("2"));
    EXPECT_EQ(numerot.mid(15, 8), QStringLiteral("00003138"));
    EXPECT_EQ(numerot, fe_PankkiviivakoodinNumerot(Perustieto(QStringLiteral("PANKKI1")), QStringLiteral("1234567890"),
                                                   31.38, QStringLiteral("15.3.2007")));

    // The ledger and the VAT breakdown hold the invoice's own euros.
    EXPECT_DOUBLE_EQ(lasku_(QStringLiteral("SELECT [Laskutettu mk] FROM Reskontra")).toDoubleOr(0), 31.38);
    EXPECT_DOUBLE_EQ(lasku_(QStringLiteral("SELECT [Avoinna mk] FROM Reskontra")).toDoubleOr(0), 31.38);
    EXPECT_DOUBLE_EQ(lasku_(QStringLiteral("SELECT [Kanta 1: vero] FROM [ALV-erittely]")).toDoubleOr(0), 6.38);
    EXPECT_DOUBLE_EQ(lasku_(QStringLiteral("SELECT [Yhteensä: brutto] FROM [ALV-erittely]")).toDoubleOr(0), 31.38);
    EXPECT_EQ(YrityksenRahayksikko, QStringLiteral("EURO"));
}

// The pre-printed form's frames with the invoice's data (@YOT, @TST) on a
// euro company's page in markkas: a euro giro with the euros billed, in the
// giro and in the reference strip alike.
TEST_F(Vastarahatulostus, AEuroCompanysPageInMarkkasDrawsItsGiroFramesInEuros)
{
    if (!pdfapu::pdftotextLoytyy())
        GTEST_SKIP() << "pdftotext is not installed: the printed text cannot be read back";
    se_KytkeLomakepiirto();
    lomake("@YOT\n@TST\n");
    yritysJaRivi(QStringLiteral("EURO"), QStringLiteral("e"));
    katsoTulostuksessa();
    forms::seams::expectMessage(Hyvaksytaanko, forms::vbNo);
    lasku->cmdTulosta->press();
    ASSERT_EQ(tyot(), 1);
    ASSERT_TRUE(nahty);
    EXPECT_EQ(nahty->loppusumma, QStringLiteral("2176,10"));
    const QString pdf = p().jobs().back().file;
    pdfapu::tallennaKatsottavaksi(pdf, QStringLiteral("vastaraha-euroyritys-kehykset"));
    const QString teksti = pdfapu::teksti(pdf);
    EXPECT_EQ(teksti.count(QRegularExpression(QStringLiteral("(^|\\s)366,00(\\s|$)"))), 2) << teksti.toStdString();
    EXPECT_EQ(teksti.count(QRegularExpression(QStringLiteral("\\bEUR\\b"))), 2) << teksti.toStdString();
    EXPECT_FALSE(teksti.contains(QStringLiteral("176,10"))) << teksti.toStdString();
    EXPECT_FALSE(teksti.contains(QRegularExpression(QStringLiteral("\\bmk\\b")))) << teksti.toStdString();
}

namespace {

// The work folder as the program's start makes it, under a temporary
// folder the test chooses.
class Tyokansio : public testtuki::OhjelmaTesti {
protected:
    static void aloitaKansiossa(const QString& tmpdir)
    {
        qputenv("TMPDIR", tmpdir.toLocal8Bit());
        AsetaKaynnistysarvot();
    }
    static QStringList tuoterivit(const QString& taulu)
    {
        QStringList nimet;
        jet::Recordset rs = jet::OpenDatabase(TilapaisKansio + QStringLiteral("trividb.tmp"))
                                .OpenRecordset(QStringLiteral("SELECT Nimike FROM ") + taulu, jet::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            nimet << rs(0).Value().toStringOr();
        return nimet;
    }
};

} // namespace

// Two programs of one user on one machine, both printing in the other
// currency at once: neither drops or fills the other's rows or copy.
TEST_F(Tyokansio, TwoProgramsOfOneUserKeepTheirRowsAndCopiesApart)
{
    if (testtuki::KaksiOhjelmaa::lapsena()) {
        const QString yhteinen = testtuki::KaksiOhjelmaa::kansio();
        const QString rooli = testtuki::KaksiOhjelmaa::rooli();
        aloitaKansiossa(yhteinen + QStringLiteral("tmp"));
        vb::writeTextFile(yhteinen + rooli + QStringLiteral(".kansio"), TilapaisKansio);
        LuoTuoteriviApuTietokantaNyt();
        {
            jet::Database kanta = jet::OpenDatabase(TilapaisKansio + QStringLiteral("trividb.tmp"));
            kanta.Execute(QStringLiteral("INSERT INTO Tuoterivit (Nimike) VALUES (?)"), {rooli});
            if (fe_OnkoTauluAvatussa(kanta, QStringLiteral("zzTuoterivit")))
                kanta.Execute(QStringLiteral("DROP TABLE [zzTuoterivit]"));
            kanta.Execute(QStringLiteral("SELECT [Tuoterivit].* INTO [zzTuoterivit] FROM [Tuoterivit]"));
        }
        testtuki::KaksiOhjelmaa::lahtoviiva();
        EXPECT_EQ(tuoterivit(QStringLiteral("Tuoterivit")), QStringList{rooli});
        EXPECT_EQ(tuoterivit(QStringLiteral("zzTuoterivit")), QStringList{rooli});
        return;
    }
    const QString yhteinen = tilapaisKansio() + QStringLiteral("yhteinen/");
    ASSERT_TRUE(QDir().mkpath(yhteinen + QStringLiteral("tmp")));
    testtuki::KaksiOhjelmaa ohjelmat(yhteinen);
    ohjelmat.odota();
    const QString a = vb::readTextFile(yhteinen + QStringLiteral("A.kansio"));
    const QString b = vb::readTextFile(yhteinen + QStringLiteral("B.kansio"));
    EXPECT_TRUE(a.startsWith(yhteinen + QStringLiteral("tmp/kolvek-"))) << a.toStdString();
    EXPECT_NE(a, b);
}

TEST_F(Tyokansio, AProgramThatIsNoLongerRunningLeavesNoWorkFolderBehind)
{
    const QString tmp = tilapaisKansio() + QStringLiteral("oma/");
    ASSERT_TRUE(QDir().mkpath(tmp));
    aloitaKansiossa(tmp);
    const QString oma = TilapaisKansio;
    ASSERT_TRUE(oma.endsWith(QStringLiteral("/ohjelma-") + QString::number(QCoreApplication::applicationPid()) + u'/'))
        << oma.toStdString();
    const QString yhteinen = QFileInfo(oma.chopped(1)).path() + u'/';
    // Above the largest process number Linux gives: no such program runs.
    const QString poissa = yhteinen + QStringLiteral("ohjelma-4194305/");
    ASSERT_TRUE(QDir().mkpath(poissa));
    kirjoitaTiedosto(poissa + QStringLiteral("trividb.tmp"), QByteArray("x"));
    kirjoitaTiedosto(oma + QStringLiteral("trividb.tmp"), QByteArray("x"));
    aloitaKansiossa(tmp);
    EXPECT_EQ(TilapaisKansio, oma);
    EXPECT_FALSE(QFileInfo::exists(poissa));
    EXPECT_TRUE(QFileInfo::exists(oma + QStringLiteral("trividb.tmp")));
}

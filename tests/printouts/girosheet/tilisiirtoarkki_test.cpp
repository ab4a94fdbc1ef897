// "Tulosta &3 tilisiirtoa arkille..." of the invoice window over saved
// invoices on the PDF printer: what the pages carry is read back from the
// PDF (pdftotext -bbox) and from its rendering.

#include "printouts/girosheet/tilisiirtoarkki.h"

#include "invoicing/oldinvoices/vanhatlaskuttesti.h"
#include "invoicing/options/frmEraAjo.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/msgbox.h"
#include "platform/printer/printerobject.h"
#include "invoicing/totals/maksuehto.h"
#include "invoicing/totals/summat.h"
#include "printouts/documents/kenttakoodit.h"
#include "printouts/documents/laskuntulostus.h"
#include "support/pdfapu.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <algorithm>
#include <cmath>
#include <string_view>

using namespace kolvek;

namespace {

const QString Lisanimi = QStringLiteral("Tulostetaanko myös lisänimi?");

// The PDF printer's printable area: 12 pt margins on A4.
constexpr double Reuna = 12.0 * 25.4 / 72;
constexpr double Leveys = 210.0 - 2 * Reuna;
constexpr double Korkeus = 297.0 - 2 * Reuna;
constexpr double H = Korkeus / 3;
const double W = std::floor(Leveys);

// A word of the PDF in millimetres from the printable area's top left.
struct Sana {
    int sivu = 0;
    QString teksti;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int paikka() const { return int(y1 / H) + 1; }
};

QList<Sana> pdfinSanat(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    static const QRegularExpression sana(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    auto mm = [](const QString& pt) { return pt.toDouble() * 25.4 / 72 - Reuna; };
    QList<Sana> sanat;
    int sivu = 0;
    for (const QString& rivi : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n')) {
        if (rivi.contains(QStringLiteral("<page ")))
            ++sivu;
        const auto m = sana.match(rivi);
        if (m.hasMatch())
            sanat.append({sivu, QTextDocumentFragment::fromHtml(m.captured(5)).toPlainText(), mm(m.captured(1)),
                          mm(m.captured(2)), mm(m.captured(3)), mm(m.captured(4))});
    }
    return sanat;
}

// The lines of a slot right of x, top to bottom: its words in x order,
// joined by blanks.
struct Tekstirivi {
    QString teksti;
    double x1 = 0, x2 = 0, y = 0;
};
QList<Tekstirivi> rivit(const QList<Sana>& sanat, int sivu, int paikka, double vasemmalta)
{
    QList<Sana> valitut;
    for (const Sana& s : sanat)
        if (s.sivu == sivu && s.paikka() == paikka && s.x1 >= vasemmalta)
            valitut.append(s);
    std::sort(valitut.begin(), valitut.end(), [](const Sana& a, const Sana& b) {
        return std::abs(a.y1 - b.y1) > 0.5 ? a.y1 < b.y1 : a.x1 < b.x1;
    });
    QList<Tekstirivi> tulos;
    for (const Sana& s : valitut) {
        if (!tulos.isEmpty() && std::abs(tulos.last().y - s.y1) <= 0.5) {
            tulos.last().teksti += u' ' + s.teksti;
            tulos.last().x2 = s.x2;
        } else {
            tulos.append({s.teksti, s.x1, s.x2, s.y1});
        }
    }
    return tulos;
}

// The line that starts with the text; an empty line when there is none.
Tekstirivi alkaen(const QList<Tekstirivi>& r, const QString& alku)
{
    for (const Tekstirivi& x : r)
        if (x.teksti.startsWith(alku))
            return x;
    return {};
}

class Tilisiirtoarkki : public testtuki::VanhatLaskutTesti {
protected:
    void SetUp() override
    {
        VanhatLaskutTesti::SetUp();
        YrityksenRahayksikko = QStringLiteral("EURO");
        asetaPerustieto(QStringLiteral("PANKKI1"), QStringLiteral("123456-785"));
        asetaPerustieto(QStringLiteral("NIMI"), QStringLiteral("Kolvek Testi Oy"));
        asetaPerustieto(QStringLiteral("LY-TUNNUS"), QStringLiteral("1234567-8"));
        se_KytkeTilisiirtoarkki();
        se_KytkeSummat();
        p().clearJobs();
    }
    void TearDown() override
    {
        if (p().jobOpen())
            p().KillDoc();
        VanhatLaskutTesti::TearDown();
    }

    static printer::PrinterObject& p() { return printer::Printer(); }

    // Invoices of the numbers, identifiers 100 up, three rows each.
    void laskut(std::initializer_list<const char*> numerot)
    {
        for (const char* n : numerot)
            tallennettu(QString::number(100 + vb::Val(QString::fromLatin1(n))), QString::fromLatin1(n),
                        {{QString()}, {QString()}, {QString()}});
    }

    // The menu with the range typed into the dialog; the additional-name
    // question answered, `ilmoitus` the direct-debit box, `lopuksi` a
    // message expected after the run.
    void aja(const QString& eka, const QString& vika, int lisanimi = forms::vbNo, bool ilmoitus = false,
             const QString& lopuksi = QString())
    {
        forms::seams::setModalDriver(QStringLiteral("frmEraAjo"), [=, this](forms::Form& f) {
            auto& d = static_cast<frmEraAjo&>(f);
            dialogissaErillisina = d.chkErillisina->visible();
            d.txtEkaLsno->setText(eka);
            d.txtVikaLsno->setText(vika);
            d.chkSuoraveloitus->setValue(ilmoitus ? 1 : 0);
            d.cmdOK->press();
        });
        forms::seams::expectMessage(Lisanimi, lisanimi);
        if (!lopuksi.isEmpty())
            forms::seams::expectMessage(lopuksi);
        lasku->mnuTiedostoTulosta3ps->choose();
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    }

    // The words of the one PDF the run wrote.
    QList<Sana> sanat()
    {
        if (!pdfapu::pdftotextLoytyy())
            return {};
        EXPECT_EQ(p().jobs().size(), 1u);
        return p().jobs().empty() ? QList<Sana>() : pdfinSanat(p().jobs().back().file);
    }

    // Whether the rendered page has a dark line across the slot's whole
    // width within half a millimetre of y.
    static bool vaakaviiva(const QImage& kuva, double dpi, double y)
    {
        auto px = [dpi](double mm) { return int(std::lround((mm + Reuna) * dpi / 25.4)); };
        const int vasen = px(1), oikea = px(W - 1);
        for (int r = px(y - 0.5); r <= px(y + 0.5); ++r) {
            int tummia = 0;
            for (int x = vasen; x < oikea; ++x)
                tummia += qGray(kuva.pixel(x, r)) < 128 ? 1 : 0;
            if (tummia > 0.98 * (oikea - vasen))
                return true;
        }
        return false;
    }

    void odotaLiputNollattu()
    {
        EXPECT_EQ(TallennetunTulostus, 0);
        EXPECT_EQ(EraAjoKaynnissa, 0);
        EXPECT_EQ(TulostinValittu, 0);
        EXPECT_FALSE(p().jobOpen());
    }

    bool dialogissaErillisina = true;
};

} // namespace

TEST_F(Tilisiirtoarkki, FourInvoicesFillAPageAndASlotWithCuttingLinesUnderTheFirstTwoSlotsOnly)
{
    laskut({"1", "2", "3", "4", "5"});
    tallennettu(QStringLiteral("99"), QStringLiteral("3K"), {{QString()}});

    aja(QStringLiteral("1"), QStringLiteral("4"));

    const auto laatikot = forms::seams::shownBoxes();
    ASSERT_EQ(laatikot.size(), 1);
    EXPECT_EQ(laatikot[0].title, QStringLiteral("Kolme tilisiirtoa arkille"));
    EXPECT_EQ(laatikot[0].buttons, forms::vbYesNo + forms::vbDefaultButton2);
    EXPECT_FALSE(dialogissaErillisina);
    odotaLiputNollattu();
    ASSERT_EQ(p().jobs().size(), 1u);
    EXPECT_FALSE(p().jobs()[0].killed);
    const QString pdf = p().jobs()[0].file;
    ASSERT_EQ(pdfapu::sivukoot(pdf).size(), 2);
    if (!pdfapu::pdftotextLoytyy() || !pdfapu::pdftoppmLoytyy())
        GTEST_SKIP() << "pdftotext and pdftoppm are needed to read the sheet back";
    pdfapu::tallennaKatsottavaksi(pdf, QStringLiteral("tilisiirtoarkki"));

    // Invoices 1-3 on the first page, 4 in the first slot of the second;
    // the receipt 3K and invoice 5 nowhere.
    const QList<Sana> s = sanat();
    const struct {
        int sivu, paikka;
        const char* numero;
    } paikat[] = {{1, 1, "1"}, {1, 2, "2"}, {1, 3, "3"}, {2, 1, "4"}};
    double otsikonY = 0;
    for (const auto& t : paikat) {
        SCOPED_TRACE(t.numero);
        const QList<Tekstirivi> r = rivit(s, t.sivu, t.paikka, 100);
        const Tekstirivi otsikko = alkaen(r, QStringLiteral("TILISIIRTO GIRERING"));
        EXPECT_NEAR(otsikko.x1, 102.4, 0.3);
        if (t.paikka > 1) {
            EXPECT_NEAR(otsikko.y, otsikonY + H, 0.05) << "a third of the printable height apart";
        }
        otsikonY = otsikko.y;
        EXPECT_EQ(alkaen(r, QStringLiteral("Lasku nro")).teksti,
                  QStringLiteral("Lasku nro %1, pvm 20.2.2007").arg(QString::fromLatin1(t.numero)));
        const Tekstirivi erapaiva = alkaen(rivit(s, t.sivu, t.paikka, 114), QStringLiteral("27.2.2007"));
        EXPECT_NEAR(erapaiva.x1, 116.4, 0.3) << "7 vrk netto from 20.2.2007";
        const QString viite = alkaen(rivit(s, t.sivu, t.paikka, 114), QStringLiteral("1000")).teksti;
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{5} \\d{5}$")).match(viite).hasMatch())
            << "the reference in groups of five: " << viite.toStdString();
        EXPECT_EQ(alkaen(r, QStringLiteral("PANKKI")).teksti, QStringLiteral("PANKKI"));
        EXPECT_NEAR(alkaen(r, QStringLiteral("BANKEN")).x2, W - 0.5, 0.3);
        // The payer without the additional name, which was not asked for.
        EXPECT_TRUE(alkaen(rivit(s, t.sivu, t.paikka, 19), QStringLiteral("Osasto B")).teksti.isEmpty());
        EXPECT_FALSE(alkaen(rivit(s, t.sivu, t.paikka, 19), QStringLiteral("Katu 1")).teksti.isEmpty());
    }
    for (const Sana& w : s)
        EXPECT_FALSE(w.teksti == QStringLiteral("3K,") || w.teksti == QStringLiteral("5,")) << w.teksti.toStdString();
    EXPECT_TRUE(rivit(s, 2, 2, 0).isEmpty());

    // Cutting lines across the width 1 mm above the lower edge of slots 1
    // and 2, wherever they stand; none under slot 3.
    const int dpi = 100;
    const QImage eka = pdfapu::renderoi(pdf, 1, dpi, tilapaisKansio() + QStringLiteral("sivu1.png"));
    const QImage toka = pdfapu::renderoi(pdf, 2, dpi, tilapaisKansio() + QStringLiteral("sivu2.png"));
    ASSERT_FALSE(eka.isNull());
    ASSERT_FALSE(toka.isNull());
    EXPECT_TRUE(vaakaviiva(eka, dpi, H - 1));
    EXPECT_TRUE(vaakaviiva(eka, dpi, 2 * H - 1));
    EXPECT_FALSE(vaakaviiva(eka, dpi, 3 * H - 1));
    EXPECT_TRUE(vaakaviiva(toka, dpi, H - 1));
    EXPECT_FALSE(vaakaviiva(toka, dpi, 2 * H - 1));
    // The form's own lines across the width, 66 and 74.5 mm down.
    EXPECT_TRUE(vaakaviiva(eka, dpi, 2 * H + 66));
    EXPECT_TRUE(vaakaviiva(eka, dpi, 2 * H + 74.5));
}

TEST_F(Tilisiirtoarkki, TheMessageAreaShowsSixRowsOrFourAndTheDiscountAndANameWithoutAmountToNinetyMillimetres)
{
    const QList<VanhatLaskutTesti::Rivi> rivit8 = {{QString()}, {QString()}, {QString()}, {QString()},
                                                   {QString()}, {QString()}, {QString()}, {QString()}};
    tallennettu(QStringLiteral("101"), QStringLiteral("1"), rivit8);
    tallennettu(QStringLiteral("102"), QStringLiteral("2"), rivit8, QStringLiteral("100"),
                QStringLiteral("20.2.2007"), 10);
    // A text row (no amount) and a priced row, both with long names.
    tallennettu(QStringLiteral("103"), QStringLiteral("3"), {{QString(), 0, 0}, {QString()}});
    const QString pitka = QStringLiteral("Huolto ja asennus kohteessa Mannerheimintie kolmekymmentä B "
                                         "porras kaksi kerros viisi sekä tarvikkeet ja matkakulut");
    jet::OpenDatabase(LaskutusTietokannanPolku)
        .Execute(QStringLiteral("UPDATE Tuoterivit SET Nimike = ? WHERE Laskuntunniste = '103'"), {pitka});

    aja(QStringLiteral("1"), QStringLiteral("3"), forms::vbYes);
    odotaLiputNollattu();
    ASSERT_EQ(p().jobs().size(), 1u);
    pdfapu::tallennaKatsottavaksi(p().jobs()[0].file, QStringLiteral("tilisiirtoarkki-rivit"));
    const QList<Sana> s = sanat();
    if (s.isEmpty())
        GTEST_SKIP() << "pdftotext is needed to read the sheet back";

    const double summanLoppu = Leveys - 15;
    auto viestit = [&](int paikka) {
        QStringList t;
        bool alku = false;
        for (const Tekstirivi& r : rivit(s, 1, paikka, 104)) {
            if (r.teksti.startsWith(QStringLiteral("ALV-erittely")))
                break;
            if (alku) {
                t << r.teksti;
                EXPECT_NEAR(r.x1, 106.4, 0.3) << r.teksti.toStdString();
                EXPECT_NEAR(r.x2, summanLoppu, 0.3) << r.teksti.toStdString();
            }
            alku = alku || r.teksti.startsWith(QStringLiteral("Lasku nro"));
        }
        return t;
    };
    // Net 10,00 + 22 % VAT a row.
    EXPECT_EQ(viestit(1), (QStringList{"Rivi 1 12,20", "Rivi 2 12,20", "Rivi 3 12,20", "Rivi 4 12,20",
                                       "Rivi 5 12,20", "Rivi 6 12,20"}));
    const QStringList alennettu = viestit(2);
    ASSERT_EQ(alennettu.size(), 5);
    EXPECT_EQ(alennettu.mid(0, 4), (QStringList{"Rivi 1 12,20", "Rivi 2 12,20", "Rivi 3 12,20", "Rivi 4 12,20"}));
    // 10 % of 97,60; the pattern's blanks may stand between the sign and the digits.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^alennus - *9,76$")).match(alennettu[4]).hasMatch())
        << alennettu[4].toStdString();

    // The row without an amount runs on to 90 mm, the priced one stops at 50.
    const QList<Tekstirivi> r3 = rivit(s, 1, 3, 104);
    const Tekstirivi teksti = alkaen(r3, QStringLiteral("Huolto"));
    ASSERT_FALSE(teksti.teksti.isEmpty());
    EXPECT_GT(teksti.x2, 106.4 + 80);
    EXPECT_LE(teksti.x2, 106.4 + 90 + 0.2);
    EXPECT_TRUE(pitka.startsWith(teksti.teksti));
    EXPECT_FALSE(teksti.teksti.contains(u','));
    const QList<Tekstirivi> hinnoiteltu = rivit(s, 1, 3, 104);
    int jalkimmainen = -1;
    for (int i = 0; i < hinnoiteltu.size(); ++i)
        if (hinnoiteltu[i].teksti.startsWith(QStringLiteral("Huolto")))
            jalkimmainen = i;
    ASSERT_GT(jalkimmainen, 0);
    const QList<Sana> sanatRivilla = [&] {
        QList<Sana> t;
        for (const Sana& w : s)
            if (w.sivu == 1 && w.paikka() == 3 && std::abs(w.y1 - hinnoiteltu[jalkimmainen].y) <= 0.5)
                t.append(w);
        return t;
    }();
    double nimenLoppu = 0;
    for (const Sana& w : sanatRivilla)
        if (w.teksti != QStringLiteral("12,20"))
            nimenLoppu = std::max(nimenLoppu, w.x2);
    EXPECT_LE(nimenLoppu, 106.4 + 50 + 0.2);
    EXPECT_GT(nimenLoppu, 106.4 + 40);

    // The additional name asked for stands under the billing name.
    const QList<Tekstirivi> maksaja = rivit(s, 1, 1, 19);
    const Tekstirivi nimi = alkaen(maksaja, QStringLiteral("Virta Oy"));
    const Tekstirivi lisa = alkaen(maksaja, QStringLiteral("Osasto B"));
    ASSERT_FALSE(lisa.teksti.isEmpty());
    EXPECT_NEAR(lisa.x1, 20, 0.3);
    EXPECT_GT(lisa.y, nimi.y);
    EXPECT_LT(lisa.y, alkaen(maksaja, QStringLiteral("Katu 1")).y);
}

TEST_F(Tilisiirtoarkki, TheDirectDebitNoticeStandsInPlaceOfTheAmount)
{
    laskut({"1"});
    for (const bool ilmoitus : {false, true}) {
        SCOPED_TRACE(ilmoitus);
        p().clearJobs();
        aja(QStringLiteral("1"), QStringLiteral("1"), forms::vbNo, ilmoitus);
        const QList<Sana> s = sanat();
        if (s.isEmpty())
            GTEST_SKIP() << "pdftotext is needed to read the sheet back";
        // The amount box: right of 163.4 mm between the lines at 66 and 74.5.
        QStringList laatikossa;
        for (const Tekstirivi& r : rivit(s, 1, 1, 160)) {
            if (r.y > 66 && r.y < 74.5) {
                laatikossa << r.teksti;
                EXPECT_GE(r.x1, 163.4 - 0.2);
            }
        }
        EXPECT_EQ(laatikossa, QStringList(ilmoitus ? "SUORAVELOITUS" : "36,60"));
        const QList<Tekstirivi> viesti = rivit(s, 1, 1, 104);
        const Tekstirivi ennakko = alkaen(viesti, QStringLiteral("SUORAVELOITUKSEN ENNAKKOILMOITUS"));
        EXPECT_EQ(ennakko.teksti.isEmpty(), !ilmoitus);
        if (ilmoitus) {
            EXPECT_LT(ennakko.y, alkaen(viesti, QStringLiteral("Lasku nro")).y);
        }
    }
}

TEST_F(Tilisiirtoarkki, TheCompanysCurrencyChoosesTheEmblemAndTheUnitWord)
{
    laskut({"1"});
    const struct {
        const char* yksikko;
        const char* sana;
        double x, leveys, korkeus;
    } tapaukset[] = {{"EURO", "EUR", W - 14, 7.5, 9.5}, {"mk", "mk", W - 10, 7, 15}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.yksikko);
        YrityksenRahayksikko = QString::fromLatin1(t.yksikko);
        p().clearJobs();
        p().clearRecording();
        aja(QStringLiteral("1"), QStringLiteral("1"));
        std::vector<printer::RecordedOp> kuvat;
        for (const auto& op : p().recorded())
            if (op.kind == printer::RecordedOp::Picture)
                kuvat.push_back(op);
        ASSERT_EQ(kuvat.size(), 1u);
        EXPECT_EQ(kuvat[0].scaleMode, printer::vbMillimeters);
        EXPECT_NEAR(kuvat[0].x, t.x, 1e-9);
        EXPECT_NEAR(kuvat[0].y, 1, 1e-9);
        EXPECT_NEAR(kuvat[0].x2 - kuvat[0].x, t.leveys, 1e-9);
        EXPECT_NEAR(kuvat[0].y2 - kuvat[0].y, t.korkeus, 1e-9);
        const QList<Sana> s = sanat();
        if (s.isEmpty())
            GTEST_SKIP() << "pdftotext is needed to read the sheet back";
        const Tekstirivi sana = alkaen(rivit(s, 1, 1, 140), QString::fromLatin1(t.sana));
        EXPECT_EQ(sana.teksti, QString::fromLatin1(t.sana));
        EXPECT_NEAR(sana.x1, 149.4, 0.3);
        EXPECT_GT(sana.y, 66);
    }
}

// PANKKI1 is typed in the domestic form: the box carries the IBAN and the
// BIC of it, as the invoice template's own giro does, and nothing else.
TEST_F(Tilisiirtoarkki, ThePayeesAccountIsTheIbanAndBicOfTheFirstAccountAsTheInvoiceTemplatePrintsThem)
{
    asetaPerustieto(QStringLiteral("PANKKI2"), QStringLiteral("800011-1230"));
    laskut({"1"});
    aja(QStringLiteral("1"), QStringLiteral("1"));
    const QList<Sana> s = sanat();
    if (s.isEmpty())
        GTEST_SKIP() << "pdftotext is needed to read the sheet back";
    pdfapu::tallennaKatsottavaksi(p().jobs()[0].file, QStringLiteral("tilisiirtoarkki-iban"));
    // The receiver's account box: right of the captions, left of the
    // message area, above the line at 17 mm.
    QList<Sana> laatikon;
    for (const Sana& w : s)
        if (w.sivu == 1 && w.paikka() == 1 && w.x1 >= 16 && w.x2 < 101.4 && w.y1 < 17)
            laatikon.append(w);
    QStringList laatikossa;
    for (const Tekstirivi& r : rivit(laatikon, 1, 1, 16)) {
        laatikossa << r.teksti;
        EXPECT_NEAR(r.x1, 20, 0.3) << r.teksti.toStdString();
    }
    EXPECT_EQ(laatikossa, (QStringList{"IBAN FI21 1234 5600 0007 85", "BIC NDEAFIHH"}));
    EXPECT_EQ(laatikossa.value(0), QStringLiteral("IBAN ") + LaskuttajanTilikoodi(QStringLiteral("LASKUTTAJANIBAN1")).value());
    EXPECT_EQ(laatikossa.value(1), QStringLiteral("BIC ") + LaskuttajanTilikoodi(QStringLiteral("LASKUTTAJANBIC1")).value());
}

TEST_F(Tilisiirtoarkki, ACancelledDialogOrPrinterChoicePrintsNothing)
{
    laskut({"1"});
    forms::seams::setModalDriver(QStringLiteral("frmEraAjo"),
                                 [](forms::Form& f) { static_cast<frmEraAjo&>(f).cmdPeruuta->press(); });
    lasku->mnuTiedostoTulosta3ps->choose();
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());

    kirjoitaTiedosto(ohjelmaKansio() + QStringLiteral("kysytulo.oma"), "chkKysyTulostin = 1\r\n");
    forms::seams::nextCancel();
    aja(QStringLiteral("1"), QStringLiteral("1"));
    EXPECT_TRUE(p().jobs().empty());
    odotaLiputNollattu();
    EXPECT_TRUE(raportit.isEmpty());
}

// Invoices without an identifier of their own cannot be told from
// another's rows: the sheet takes the others and passes them over, told
// after the run; with none left, no job goes out.
TEST_F(Tilisiirtoarkki, InvoicesWithoutAnIdentifierOfTheirOwnArePassedOverAndTold)
{
    laskut({"1", "2", "3"});
    tunnisteetPoisYksiKerrallaan([this](const QString& ohitetut) {
        p().clearJobs();
        p().clearRecording();
        aja(QStringLiteral("1"), QStringLiteral("3"), forms::vbNo, false, ohitetut);
        QStringList laskut;
        for (const auto& op : p().recorded())
            if (op.kind == printer::RecordedOp::Text && op.text.startsWith(QStringLiteral("Lasku nro ")))
                laskut << op.text.mid(10).section(u',', 0, 0);
        const auto lahetetyt =
            std::count_if(p().jobs().begin(), p().jobs().end(), [](const auto& j) { return !j.killed; });
        EXPECT_EQ(lahetetyt, laskut.isEmpty() ? 0 : 1);
        odotaLiputNollattu();
        return laskut;
    }, QStringLiteral("tulostettu"));
    EXPECT_TRUE(raportit.isEmpty());
}

// An invoice another program wrote with a row past what the program holds
// as money takes no slot: the next one takes its place, and it is told
// after the run.
TEST_F(Tilisiirtoarkki, AnInvoicePastTheMoneyRangeTakesNoSlotAndIsToldAfterTheRun)
{
    laskut({"1", "2", "3"});
    jet::OpenDatabase(LaskutusTietokannanPolku)
        .Execute(QStringLiteral("UPDATE Tuoterivit SET [a-hinta] = 1E308 WHERE Laskunnumero = '2' AND "
                                "Tuotenumero = '3'"));
    aja(QStringLiteral("1"), QStringLiteral("3"), forms::vbNo, false,
        QStringLiteral("Liian suuri luku. Tuoterivin luvut ja laskun summat saavat olla enintään "
                       "922 337 203 685 477.\nNäitä laskuja ei tulostettu: 2."));
    QStringList laskut;
    for (const auto& op : p().recorded())
        if (op.kind == printer::RecordedOp::Text && op.text.startsWith(QStringLiteral("Lasku nro ")))
            laskut << op.text.mid(10).section(u',', 0, 0);
    EXPECT_EQ(laskut, (QStringList{"1", "3"}));
    EXPECT_EQ(TilisiirtoPaikka, 2);
    odotaLiputNollattu();
    EXPECT_TRUE(raportit.isEmpty());
}

// The run stops where it fails: the printer cannot open the job at the
// first slot; the window's row set is gone under it at the third invoice,
// after two slots were drawn; the printer's folder is gone by the end.
TEST_F(Tilisiirtoarkki, AnErrorInTheRunEndsItsJobAndLeavesNoBatchFlagsSoTheNextPrintAsksAgain)
{
    se_KytkeKenttakoodit();
    se_KytkeLaskuntulostus();
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("lasku.lom"), "@NIMIKE(*)\nloppu\n");
    laskut({"1", "2", "3", "4"});
    const QString kansio = pdfKansio();
    auto kansioTiedostoksi = [&](bool rikki) {
        QDir(kansio).removeRecursively();
        QFile::remove(kansio.chopped(1));
        if (rikki)
            kirjoitaTiedosto(kansio.chopped(1), "x");
        else
            QDir().mkpath(kansio);
    };
    enum Vika { Alussa, Kesken, Lopussa };
    const struct {
        Vika vika;
        QStringList raportit;
        int sivuja; // of the job sent, 0 for none
        // The window holds the invoice the run before left half loaded, as
        // changed: the run asks before it replaces it, and No lets it go.
        bool kysytaan;
    } tapaukset[] = {
        {Alussa, {"4054|frmLasku|mnuTiedostoTulosta3ps_Click"}, 0, false},
        {Kesken, {"5006|LsTiedosto|PohjaksiVanhaLasku", "4054|frmLasku|mnuTiedostoTulosta3ps_Click"}, 1, false},
        {Lopussa, {"4054|frmLasku|mnuTiedostoTulosta3ps_Click"}, 0, true},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.vika);
        p().clearJobs();
        int lataukset = 0;
        LaskeErapaiva.aseta([&] {
            ++lataukset;
            if (lataukset == 2 && t.vika == Lopussa)
                kansioTiedostoksi(true);
            if (lataukset == 3 && t.vika == Kesken)
                lasku->datTuoterivit->Recordset().Close();
            LaskeErapaivaNyt();
        });
        if (t.vika == Alussa)
            kansioTiedostoksi(true);
        EXPECT_EQ(LaskuaMuutettu, t.kysytaan ? -1 : 0);
        if (t.kysytaan)
            forms::seams::expectMessage(QStringLiteral("Laskua ei ole tallennettu viimeisimpien muutosten jälkeen. "
                                                       "Tallennetaanko ennen poistumista?"),
                                        forms::vbNo);

        aja(QStringLiteral("1"), QStringLiteral("4"));

        QStringList nahty;
        for (const auto& r : raportit)
            nahty << testtuki::raporttirivi(r);
        EXPECT_EQ(nahty, t.raportit);
        raportit.clear();
        odotaLiputNollattu();
        if (t.sivuja == 0) {
            EXPECT_TRUE(p().jobs().empty());
        } else {
            ASSERT_EQ(p().jobs().size(), 1u);
            EXPECT_FALSE(p().jobs()[0].killed);
            EXPECT_EQ(pdfapu::sivukoot(p().jobs()[0].file).size(), t.sivuja);
            const QList<Sana> s = sanat();
            if (!s.isEmpty()) {
                EXPECT_FALSE(alkaen(rivit(s, 1, 1, 104), QStringLiteral("Lasku nro 1,")).teksti.isEmpty());
                EXPECT_FALSE(alkaen(rivit(s, 1, 2, 104), QStringLiteral("Lasku nro 2,")).teksti.isEmpty());
                EXPECT_TRUE(rivit(s, 1, 3, 0).isEmpty());
            }
        }

        // The window's own print is no batch print: it asks, and No keeps
        // the document.
        kansioTiedostoksi(false);
        lasku->datTuoterivit->Refresh();
        p().clearJobs();
        forms::seams::expectMessage(QStringLiteral("Hyväksytäänkö lasku?"), forms::vbNo);
        lasku->mnuTiedostoTulosta->choose();
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        EXPECT_EQ(p().jobs().size(), 1u);
    }
}

// The frames of the pre-printed form and the giro form, asked for by the
// template codes and drawn on a PDF printer whose printable area is the
// whole page: positions are read back from the PDF (rendered at 600 dpi or
// through pdftotext's word boxes).

#include "printouts/giroform/lomakepiirto.h"

#include "platform/forms/form.h"
#include "platform/printer/devices.h"
#include "platform/printer/printerobject.h"
#include "platform/runtime/error.h"
#include "printouts/documents/kenttakoodit.h"
#include "printouts/documents/lomakesovitus.h"
#include "printouts/framecaptions/lomalkutekstit.h"
#include "printouts/giroform/frmPsLomakePiirto.h"
#include "printouts/giroform/rahatunnukset.h"
#include "shared/printing/tulostuksenaloitus.h"
#include "shared/settings/asetustiedostot.h"
#include "shell/settings/perustiedot.h"
#include "support/tulostustesti.h"

#include <QRegularExpression>
#include <cmath>

using namespace kolvek;

namespace {

constexpr int Dpi = 600;

double mm(double px)
{
    return px * 25.4 / Dpi;
}
int px(double millimetrit)
{
    return int(std::lround(millimetrit / 25.4 * Dpi));
}

// A word of the PDF and its box in millimetres from the top left.
struct Sana {
    QString teksti;
    QRectF laatikko;
};

QList<Sana> sanat(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression sana(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<Sana> tulos;
    const double k = 25.4 / 72;
    for (auto it = sana.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        tulos.append({m.captured(5), QRectF(QPointF(m.captured(1).toDouble() * k, m.captured(2).toDouble() * k),
                                            QPointF(m.captured(3).toDouble() * k, m.captured(4).toDouble() * k))});
    }
    return tulos;
}

// The words whose box starts near (x, y), left to right.
QStringList sanatKohdassa(const QList<Sana>& kaikki, double yMin, double yMax, double xMin = 0, double xMax = 1000)
{
    QStringList tulos;
    for (const Sana& s : kaikki) {
        const double y = s.laatikko.center().y();
        if (y >= yMin && y <= yMax && s.laatikko.left() >= xMin && s.laatikko.left() <= xMax)
            tulos << s.teksti;
    }
    return tulos;
}

const Sana* etsi(const QList<Sana>& kaikki, const QString& teksti)
{
    for (const Sana& s : kaikki)
        if (s.teksti == teksti)
            return &s;
    return nullptr;
}

bool tumma(QRgb c)
{
    return qGray(c) < 128;
}

// The dark runs down one pixel column: (first row, last row).
QList<QPair<int, int>> pystyajot(const QImage& kuva, int x)
{
    QList<QPair<int, int>> ajot;
    int alku = -1;
    for (int y = 0; y <= kuva.height(); ++y) {
        const bool t = y < kuva.height() && tumma(kuva.pixel(x, y));
        if (t && alku < 0)
            alku = y;
        if (!t && alku >= 0) {
            ajot.append({alku, y - 1});
            alku = -1;
        }
    }
    return ajot;
}

double keskellaMm(const QPair<int, int>& ajo)
{
    return mm((ajo.first + ajo.second + 1) / 2.0);
}

class Lomakepiirto : public testtuki::TulostusTesti {
protected:
    void SetUp() override
    {
        TulostusTesti::SetUp();
        LuoOletusPerustiedot();
        se_KytkeKenttakoodit();
        se_KytkeLomakepiirto();
        LaskOsTiedot = tyhja(5);
        Ots1Tiedot = tyhja(9);
        Ots2Tiedot = tyhja(3);
        SummaTiedot = tyhja(6);
        Tulostus.SivunumeroNyt = 1;
        laite(280);
    }
    void TearDown() override
    {
        if (p().jobOpen())
            p().KillDoc();
        Tulostus = Tulostusajo();
        TulostusTesti::TearDown();
    }

    static Otsikkotiedot tyhja(int rivit) { return Otsikkotiedot(rivit, QList<vb::Variant>{vb::Variant(), vb::Variant()}); }
    static void aseta(Otsikkotiedot& t, int rivi, const QString& arvo) { t[rivi][1] = vb::Variant(arvo); }
    // The payer (no additional name), a 20-digit reference and the amount.
    static void laskunTiedot()
    {
        aseta(LaskOsTiedot, 0, QStringLiteral("Virta Oy"));
        aseta(LaskOsTiedot, 2, QStringLiteral("Virtakatu 5"));
        aseta(LaskOsTiedot, 3, QStringLiteral("33100 TAMPERE"));
        aseta(Ots1Tiedot, 4, QStringLiteral("11111222223333344444"));
        aseta(SummaTiedot, 5, QStringLiteral("1234,5"));
    }

    // A 600 dpi PDF printer with a page of 210 mm x `korkeus` mm and no
    // margins, made the current printer.
    void laite(double korkeus)
    {
        auto laite = *printer::findDevice(printer::pdfPrinterName());
        // A name of its own for each height: the current printer keeps its page.
        laite.name = QStringLiteral("Lomaketesti ") + QString::number(korkeus);
        laite.folder = pdfKansio();
        laite.page = QPageSize(QSizeF(210, korkeus), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
        laite.margins = QMarginsF(0, 0, 0, 0);
        laite.dpiX = laite.dpiY = Dpi;
        printer::addPdfPrinter(laite);
        ASSERT_TRUE(p().selectDevice(laite.name));
    }
    void perus(const QString& avain, const QString& arvo)
    {
        se_IniKirjoita(yritysKansio() + QStringLiteral("perus.oma"), {}, avain, arvo);
    }
    void siirrot(const QString& yla, const QString& ts)
    {
        const QString tiedosto = ohjelmaKansio() + QStringLiteral("lomalku.oma");
        se_IniKirjoita(tiedosto, {}, QStringLiteral("txtYoAlku"), yla);
        se_IniKirjoita(tiedosto, {}, QStringLiteral("txtTsAlku"), ts);
    }
    // The template code printed and the job ended: the PDF.
    QString tulosta(const QString& koodi)
    {
        TulostaMuuttuja(koodi, {});
        p().EndDoc();
        return p().lastOutputFile();
    }
    // The rectangle of the first page at 600 dpi; a whole page takes
    // seconds to render.
    static QImage renderoi(const QString& pdf, const QString& nimi, const QRect& alue)
    {
        return pdfapu::renderoi(pdf, 1, Dpi, QFileInfo(pdf).absolutePath() + u'/' + nimi + QStringLiteral(".png"),
                                alue);
    }
    // The dark runs down the pixel column x from the top of the page to its
    // foot (pdftoppm ends the rectangle there).
    static QList<QPair<int, int>> sarakkeenAjot(const QString& pdf, int x)
    {
        const QImage sarake = renderoi(pdf, QStringLiteral("sarake%1").arg(x), QRect(x, 0, 1, 1 << 20));
        EXPECT_FALSE(sarake.isNull());
        return sarake.isNull() ? QList<QPair<int, int>>() : pystyajot(sarake, 0);
    }
};

#define POPPLER_TARVITAAN()                                                                        \
    if (!pdfapu::pdftoppmLoytyy() || !pdfapu::pdftotextLoytyy())                                  \
    GTEST_SKIP() << "pdftoppm or pdftotext is not installed: the PDF cannot be read back"

} // namespace

// The giro's top line G shows in its lines, read down the column 18 mm in
// (right of the captions, left of the data): the line above the form at
// G - 1, the box lines at G + 17 and G + 32, the signature line at
// G + 61.75 and the lines at G + 66 and G + 74.5.
TEST_F(Lomakepiirto, TheGiroStandsByTheGiroOffsetOnATallPageAndAtTheFootOfAShortOne)
{
    POPPLER_TARVITAAN();
    struct Tapaus {
        double korkeus;
        const char* siirto;
        double G;
    };
    const Tapaus tapaukset[] = {
        // 266.45 mm pages print 266.449 mm, 266.36 mm ones 266.364 mm (whole
        // pixels at 600 dpi).
        {280, "0,5", 189.4},    {280, "", 184.4},        {266.45, "0,5", 189.4},
        {266.36, "0,5", 168.4}, {266.36, "", 168.4},     {250, "2", 152.4},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(QStringLiteral("%1 mm, txtTsAlku '%2'").arg(t.korkeus).arg(QString::fromLatin1(t.siirto)).toStdString());
        laite(t.korkeus);
        siirrot(QString(), QString::fromLatin1(t.siirto));
        const QString pdf = tulosta(QStringLiteral("@PST"));
        const auto ajot = sarakkeenAjot(pdf, px(18));
        const double odotetut[] = {t.G - 1, t.G + 17, t.G + 32, t.G + 61.75, t.G + 66, t.G + 74.5};
        ASSERT_EQ(ajot.size(), 6);
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(keskellaMm(ajot[i]), odotetut[i], 0.1) << i;
        // A 0.13 mm pen is 3 pixels at 600 dpi, a 0.5 mm one 11.
        EXPECT_EQ(ajot[0].second - ajot[0].first + 1, 3);
        EXPECT_EQ(ajot[1].second - ajot[1].first + 1, 11);
        // The middle line runs from G + 1 to the bottom line.
        const auto keski = sarakkeenAjot(pdf, px(101.4));
        ASSERT_FALSE(keski.isEmpty());
        EXPECT_NEAR(mm(keski.back().first), t.G + 1, 0.3);
        EXPECT_NEAR(mm(keski.back().second + 1), t.G + 74.5, 0.3);
    }
}

TEST_F(Lomakepiirto, TheAccountsStandOnTheLinesOfTheBoxThatTheSettingsFill)
{
    POPPLER_TARVITAAN();
    struct Tapaus {
        const char* p1;
        const char* p2;
        const char* p3;
    };
    const Tapaus tapaukset[] = {{"111111-1", "222222-2", "333333-3"}, {"111111-1", "", ""}, {"", "", "333333-3"}};
    QMap<QString, double> rivit; // where each account stands, from the top of the box
    for (const Tapaus& t : tapaukset) {
        perus(QStringLiteral("PANKKI1"), QString::fromLatin1(t.p1));
        perus(QStringLiteral("PANKKI2"), QString::fromLatin1(t.p2));
        perus(QStringLiteral("PANKKI3"), QString::fromLatin1(t.p3));
        const QList<Sana> kaikki = sanat(tulosta(QStringLiteral("@PST")));
        for (const char* tili : {t.p1, t.p2, t.p3}) {
            if (!*tili)
                continue;
            const Sana* s = etsi(kaikki, QString::fromLatin1(tili));
            ASSERT_NE(s, nullptr) << tili;
            EXPECT_NEAR(s->laatikko.left(), 20, 0.3);
            const double y = s->laatikko.top() - (184.4 + 1);
            EXPECT_GT(y, 0);
            EXPECT_LT(s->laatikko.bottom(), 184.4 + 17);
            const QString avain = QString::fromLatin1(tili) + QString::number(int(&t - tapaukset));
            rivit[avain] = y;
        }
    }
    // Three accounts fill lines 1-3; PANKKI1 alone takes line 2, PANKKI3
    // alone line 3.
    EXPECT_LT(rivit[QStringLiteral("111111-10")], rivit[QStringLiteral("222222-20")]);
    EXPECT_LT(rivit[QStringLiteral("222222-20")], rivit[QStringLiteral("333333-30")]);
    EXPECT_NEAR(rivit[QStringLiteral("111111-11")], rivit[QStringLiteral("222222-20")], 0.05);
    EXPECT_NEAR(rivit[QStringLiteral("333333-32")], rivit[QStringLiteral("333333-30")], 0.05);
}

TEST_F(Lomakepiirto, TheGiroDataFillTheirBoxesAndTheAmountBoxIsLeftEmptyWhenTheSettingSaysSo)
{
    POPPLER_TARVITAAN();
    laskunTiedot();
    aseta(Ots1Tiedot, 3, QStringLiteral("15.3.2007"));
    aseta(LaskOsTiedot, 1, QStringLiteral("Lisänimi"));
    const double G = 184.4;
    for (const char* ei : {"", "1"}) {
        SCOPED_TRACE(ei);
        se_IniKirjoita(yritysKansio() + QStringLiteral("loppusum.oma"), {}, QStringLiteral("chkEiLoppusummaa"),
                       QString::fromLatin1(ei));
        const QList<Sana> kaikki = sanat(tulosta(QStringLiteral("@TST")));
        // The reference in four groups of five, from x = 114.4.
        EXPECT_EQ(sanatKohdassa(kaikki, G + 59.5, G + 65, 110, 200),
                  (QStringList{"11111", "22222", "33333", "44444"}));
        const Sana* viite = etsi(kaikki, QStringLiteral("11111"));
        ASSERT_NE(viite, nullptr);
        EXPECT_NEAR(viite->laatikko.left(), 114.4, 0.3);
        EXPECT_EQ(sanatKohdassa(kaikki, G + 68, G + 74, 114, 147), QStringList{"15.3.2007"});
        const QStringList summa = sanatKohdassa(kaikki, G + 68, G + 74, 150, 210);
        EXPECT_EQ(summa, *ei ? QStringList() : (QStringList{"1", "234,50"}));
        // The payer without the additional name, one line after another.
        EXPECT_EQ(sanatKohdassa(kaikki, G + 33, G + 50, 19, 101),
                  (QStringList{"Virta", "Oy", "Virtakatu", "5", "33100", "TAMPERE"}));
    }
}

TEST_F(Lomakepiirto, ACompanyNameWiderThanTheBoxIsCutFromTheRight)
{
    POPPLER_TARVITAAN();
    const QString pitka = QStringLiteral("Kirjanpito- ja Laskutuspalvelu Pitkäniminen Oy Ab");
    for (const QString& nimi : {QStringLiteral("Lyhyt Oy"), pitka}) {
        perus(QStringLiteral("NIMI"), nimi);
        perus(QStringLiteral("PAIKKA"), QStringLiteral("00100 HELSINKI"));
        const QList<Sana> kaikki = sanat(tulosta(QStringLiteral("@PST")));
        QStringList rivi;
        double oikea = 0;
        for (const Sana& s : kaikki) {
            if (s.laatikko.center().y() > 184.4 + 19 && s.laatikko.center().y() < 184.4 + 24
                && s.laatikko.left() > 19) {
                rivi << s.teksti;
                oikea = std::max(oikea, s.laatikko.right());
            }
        }
        const QString painettu = rivi.join(u' ');
        if (nimi == pitka) {
            EXPECT_TRUE(nimi.startsWith(painettu)) << painettu.toStdString();
            EXPECT_LT(painettu.size(), nimi.size());
            EXPECT_GT(painettu.size(), nimi.size() / 2);
        } else {
            EXPECT_EQ(painettu, nimi);
        }
        EXPECT_LE(oikea, 20 + 80 + 0.1);
        EXPECT_EQ(sanatKohdassa(kaikki, 184.4 + 24, 184.4 + 30, 19, 101), (QStringList{"00100", "HELSINKI"}));
    }
}

// The emblem's corner: blue for the euro form, the black markka picture
// and "mk" otherwise, in the giro and in the reference strip.
TEST_F(Lomakepiirto, AMarkkaCompanyGetsTheMarkkaEmblemAndMk)
{
    POPPLER_TARVITAAN();
    const double G = 184.4;
    const double W = 210;
    for (const char* yksikko : {"EURO", "mk", "MARKKA"}) {
        SCOPED_TRACE(yksikko);
        YrityksenRahayksikko = QString::fromLatin1(yksikko);
        const bool markka = YrityksenRahayksikko != QLatin1String("EURO");
        const QString pdf = tulosta(QStringLiteral("@PS"));
        // The emblem's corner, from G + 1 to G + 20 and 14 to 3 mm from the
        // right edge.
        const QPoint kulma(px(W - 14), px(G + 1));
        const QImage kuva = renderoi(pdf, QStringLiteral("tunnus"), QRect(kulma, QPoint(px(W - 3), px(G + 20))));
        ASSERT_FALSE(kuva.isNull());
        int sinisia = 0, mustia = 0;
        for (int y = px(G + 1); y < px(G + 16); ++y)
            for (int x = px(W - 14); x < px(W - 3); ++x) {
                const QColor c = kuva.pixelColor(QPoint(x, y) - kulma);
                sinisia += c.blue() > 100 && c.red() < 80 ? 1 : 0;
                mustia += tumma(c.rgb()) && c.blue() < 80 ? 1 : 0;
            }
        EXPECT_EQ(sinisia > 1000, !markka) << sinisia;
        EXPECT_EQ(mustia > 1000, markka) << mustia;
        // The markka emblem is 15 mm high from G + 1.
        if (markka) {
            int alin = 0;
            for (int y = px(G + 1); y < px(G + 20); ++y)
                if (tumma(kuva.pixel(QPoint(px(W - 6.5), y) - kulma)))
                    alin = y;
            EXPECT_NEAR(mm(alin + 1), G + 16, 0.2);
        }
        const Sana* mk = etsi(sanat(pdf), QStringLiteral("mk"));
        EXPECT_EQ(mk != nullptr, markka);
        if (mk) {
            EXPECT_NEAR(mk->laatikko.left(), 149.4, 0.3);
            EXPECT_GT(mk->laatikko.top(), G + 69.5);
        }
        const Sana* nauha = etsi(sanat(tulosta(QStringLiteral("@YO"))), QStringLiteral("mk"));
        EXPECT_EQ(nauha != nullptr, markka);
        if (nauha) {
            EXPECT_NEAR(nauha->laatikko.left(), 153, 0.3);
        }
    }
}

TEST_F(Lomakepiirto, TheTopPartPrintsThePageAfterItsCaptionAndTheAddressWithTheEmptyLineKept)
{
    POPPLER_TARVITAAN();
    siirrot(QStringLiteral("1"), QString());
    const double Y = 10;
    laskunTiedot();
    aseta(Ots1Tiedot, 0, QStringLiteral("1007"));
    aseta(Ots1Tiedot, 2, QStringLiteral("14 pv netto #"));
    perus(QStringLiteral("YLÄOSANTEKSTI1"), QStringLiteral("Kolvek Testi Oy"));
    for (int sivu : {1, 12}) {
        Tulostus.SivunumeroNyt = sivu;
        const QList<Sana> kaikki = sanat(tulosta(QStringLiteral("@YOT")));
        // Caption 2 with the number straight after it ("Sivu1" by default).
        EXPECT_EQ(sanatKohdassa(kaikki, Y, Y + 5, 149, 151),
                  QStringList{LomAlkuYoTeksti(1) + QString::number(sivu)});
        const Sana* nimi = etsi(kaikki, QStringLiteral("Virta"));
        const Sana* katu = etsi(kaikki, QStringLiteral("Virtakatu"));
        const Sana* paikka = etsi(kaikki, QStringLiteral("TAMPERE"));
        ASSERT_TRUE(nimi && katu && paikka);
        EXPECT_NEAR(nimi->laatikko.left(), 25, 0.3);
        EXPECT_GT(nimi->laatikko.top(), Y + 26);
        EXPECT_NEAR(katu->laatikko.top() - nimi->laatikko.top(), 2 * (paikka->laatikko.top() - katu->laatikko.top()),
                    0.1);
        EXPECT_EQ(sanatKohdassa(kaikki, Y + 45.5, Y + 50, 100, 140), (QStringList{"14", "pv", "netto"}));
        EXPECT_EQ(sanatKohdassa(kaikki, Y + 11.5, Y + 16, 140, 200), QStringList{"1007"});
        EXPECT_EQ(sanatKohdassa(kaikki, Y, Y + 5, 15, 100), (QStringList{"Kolvek", "Testi", "Oy"}));
        // The strip follows the giro offset (0 here), whatever loppusum.oma says.
        EXPECT_EQ(sanatKohdassa(kaikki, 160, 165, 60, 130), (QStringList{"11111", "22222", "33333", "44444"}));
        EXPECT_EQ(sanatKohdassa(kaikki, 160, 165, 160, 210), (QStringList{"1", "234,50"}));
    }
}

TEST_F(Lomakepiirto, ARequestWithTheTextOfTheLastOneDrawsNothing)
{
    auto viivoja = [] { return toimet(printer::RecordedOp::Line).size(); };
    frmPsLomakePiirto& f = forms::get<frmPsLomakePiirto>();
    EXPECT_FALSE(f.visible());
    EXPECT_EQ(f.caption(), QStringLiteral("Tilisiirtolomakkeen piirto-osa"));
    f.lblTapa->setCaption(QStringLiteral("1"));
    PiirtoTapa = QStringLiteral("1");
    f.lblAction->setCaption(QStringLiteral("10:00:00"));
    const auto yksi = viivoja();
    EXPECT_GT(yksi, 20u);
    f.lblAction->setCaption(QStringLiteral("10:00:00"));
    EXPECT_EQ(viivoja(), yksi);
    // Mode "3" is the top part: another drawing, other lines.
    PiirtoTapa = QStringLiteral("3");
    f.lblAction->setCaption(QStringLiteral("10:00:01"));
    EXPECT_GT(viivoja(), yksi);
    EXPECT_EQ(f.lblTapa->caption(), QStringLiteral("1"));

    // The template codes make every request new, even within one second
    // and on one page.
    const auto ennen = viivoja();
    TulostaMuuttuja(QStringLiteral("@PS"), {});
    const auto kerran = viivoja() - ennen;
    TulostaMuuttuja(QStringLiteral("@PS"), {});
    EXPECT_EQ(viivoja() - ennen, 2 * kerran);
    EXPECT_EQ(f.lblTapa->caption(), QStringLiteral("1"));
    TulostaMuuttuja(QStringLiteral("@YOT"), {});
    EXPECT_EQ(f.lblTapa->caption(), QStringLiteral("4"));
    EXPECT_EQ(PiirtoTapa, QStringLiteral("4"));
}

TEST_F(Lomakepiirto, DrawingLeavesThePrinterAsItFoundItSaveTheTopOffsetDownTheCallersScale)
{
    siirrot(QStringLiteral("0,5"), QStringLiteral("1"));
    const printer::FontInfo fontti{QStringLiteral("Times New Roman"), 11, true, true, true, false};
    const auto alkutila = [&] {
        p().setScaleMode(printer::vbCentimeters);
        p().setFont(fontti);
        p().setDrawWidth(2);
        p().setCurrentX(3);
        p().setCurrentY(4);
    };
    const auto ennallaan = [&](double y) {
        EXPECT_EQ(p().ScaleMode(), printer::vbCentimeters);
        EXPECT_EQ(p().Font(), fontti);
        EXPECT_EQ(p().DrawWidth(), 2);
        EXPECT_DOUBLE_EQ(p().CurrentX(), 3);
        EXPECT_DOUBLE_EQ(p().CurrentY(), y);
    };
    for (const char* koodi : {"PS", "PST", "YO", "YOT"}) {
        SCOPED_TRACE(koodi);
        alkutila();
        PiirraLomakekehys(QString::fromLatin1(koodi), 1);
        ennallaan(QString::fromLatin1(koodi).startsWith(QStringLiteral("YO")) ? 4.5 : 4);
    }
    // A printer that cannot take the job fails the drawing; the error goes
    // on to the caller and everything comes back, the position unmoved.
    lisaaRikkinainenTulostin(QStringLiteral("Rikki"));
    ASSERT_TRUE(p().selectDevice(QStringLiteral("Rikki")));
    for (const char* koodi : {"PST", "YOT"}) {
        SCOPED_TRACE(koodi);
        alkutila();
        EXPECT_THROW(PiirraLomakekehys(QString::fromLatin1(koodi), 1), vb::Error);
        ennallaan(4);
    }
}

// A thin line gets one pixel where its width rounds to none.
TEST_F(Lomakepiirto, AThinLineOnACoarsePrinterIsOnePixelWide)
{
    auto karkea = *printer::findDevice(printer::pdfPrinterName());
    karkea.name = QStringLiteral("Karkea");
    karkea.dpiX = karkea.dpiY = 96;
    printer::addPdfPrinter(karkea);
    ASSERT_TRUE(p().selectDevice(karkea.name));
    p().setScaleMode(printer::vbMillimeters);
    se_prViiva(0, 0, 10, 0, 0.13, 0, 0);
    se_prViiva(0, 0, 10, 0, 0.5, 0, 0);
    const auto viivat = toimet(printer::RecordedOp::Line);
    ASSERT_EQ(viivat.size(), 2u);
    EXPECT_EQ(viivat[0].drawWidth, 1);
    EXPECT_EQ(viivat[1].drawWidth, 1);
    EXPECT_EQ(viivat[0].device.height(), 1);
}

TEST_F(Lomakepiirto, TheEmblemsAreThePicturesOfTheirForms)
{
    const QImage euro = EuroTunnus();
    const QImage mk = MarkkaTunnus();
    EXPECT_EQ(euro.size(), QSize(88, 111));
    EXPECT_EQ(euro.depth(), 24);
    EXPECT_EQ(mk.size(), QSize(88, 184));
    EXPECT_EQ(mk.depth(), 1);
    // Drawn, not blank: some of each picture is ink.
    auto tummia = [](const QImage& kuva) {
        int n = 0;
        for (int y = 0; y < kuva.height(); ++y)
            for (int x = 0; x < kuva.width(); ++x)
                n += qGray(kuva.pixel(x, y)) < 160 ? 1 : 0;
        return n;
    };
    EXPECT_GT(tummia(euro), 88 * 111 / 10);
    EXPECT_GT(tummia(mk), 88 * 184 / 5);
    const frmPsLomakePiirto& f = forms::get<frmPsLomakePiirto>();
    EXPECT_EQ(f.picEuro->picture().size(), euro.size());
    EXPECT_EQ(f.picMk->picture().size(), mk.size());
}

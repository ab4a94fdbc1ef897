#include "printouts/giroform/lomakepiirto.h"

#include "invoicing/entry/frmLasku.h"
#include "platform/printer/picture.h"
#include "platform/printer/printerobject.h"
#include "platform/printer/savedstate.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/format.h"
#include "printouts/documents/laskuntulostus.h"
#include "printouts/documents/lomakesovitus.h"
#include "printouts/framecaptions/lomalkutekstit.h"
#include "printouts/giroform/frmPsLomakePiirto.h"
#include "printouts/giroform/rahatunnukset.h"
#include "shared/printing/tulostusrutiinit.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/luvut.h"
#include "shared/values/teksti.h"
#include "shell/settings/perustiedot.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>

namespace kolvek {

QString PiirtoTapa;

namespace {

printer::PrinterObject& P()
{
    return printer::Printer();
}

const QString ViiteMuoto = QStringLiteral("&&&&& &&&&& &&&&& &&&&&");
const QString SummaMuoto = QStringLiteral("### ### ### ##0.00");

// The offsets are read at every drawing: the captions dialog may have
// saved new ones since the last page.
double lomakkeenSiirto(const char* avain)
{
    return fe_yleisval(fe_LueIniHiljaa(OhjelmaKansio + QStringLiteral("lomalku.oma"), QString(),
                                       QString::fromLatin1(avain)));
}

// A page printed in markkas still gets a euro giro: the payer pays in euros.
bool markkalomake()
{
    return YrityksenRahayksikko != QLatin1String("EURO") && !MarkkasivunEurot();
}

QString pt(const char* avain)
{
    return Perustieto(QString::fromUtf8(avain));
}

vb::Variant solu(const Otsikkotiedot& taulu, int rivi)
{
    if (rivi < 0 || rivi >= taulu.size() || taulu.at(rivi).size() < 2)
        return vb::Variant::Null();
    return taulu.at(rivi).at(1);
}

QString teksti(const Otsikkotiedot& taulu, int rivi)
{
    return solu(taulu, rivi).toStringOr(QString());
}

// A value through a format; an empty one stays empty.
QString muotoiltu(const vb::Variant& v, const QString& muoto)
{
    if (v.isNull() || v.isEmpty() || v.toStringOr(QString()).isEmpty())
        return QString();
    return vb::Format(v, muoto);
}

QString muotoiltu(const Otsikkotiedot& taulu, int rivi, const QString& muoto)
{
    return muotoiltu(solu(taulu, rivi), muoto);
}

// The giro's amount, in the giro's currency (markkalomake).
QString maksettava()
{
    if (const std::optional<QString> eurot = MarkkasivunEurot())
        return muotoiltu(vb::Variant(*eurot), SummaMuoto);
    return muotoiltu(SummaTiedot, 5, SummaMuoto);
}

QString asiakasnumero()
{
    auto* lasku = dynamic_cast<frmLasku*>(forms::findForm(QStringLiteral("frmLasku")));
    return lasku && lasku->isLoaded() ? lasku->txtAsno->text() : QString();
}

void fontti(double koko, bool lihava)
{
    P().setFontSize(koko);
    P().setFontBold(lihava);
}

double riviVali()
{
    return 1.1 * P().TextHeight(QStringLiteral("dq"));
}

// The text at (x, y), with a line end or without.
void tekstiin(double x, double y, const QString& t, bool rivinvaihto = true)
{
    P().setCurrentX(x);
    P().setCurrentY(y);
    if (rivinvaihto)
        P().Print(t);
    else
        P().PrintNoLineEnd(t);
}

// The texts at x one under the other from the current y, each on a line
// of its own.
void allekkain(double x, std::initializer_list<QString> tekstit)
{
    for (const QString& t : tekstit) {
        P().setCurrentX(x);
        P().Print(t);
    }
}

// The giro captions ending at x = 15, each on its own line from y.
void otsikotVasemmalle(double y, std::initializer_list<int> otsikot)
{
    P().setCurrentY(y);
    for (int n : otsikot)
        se_proi(TulostaTsTeksti(n), 15);
}

// Values cut to the width, 1.1 text heights apart from y down; an empty
// value keeps its line.
void sarakkeeseen(double x, double y, const QStringList& arvot, float leveys)
{
    const double vali = riviVali();
    for (const QString& arvo : arvot) {
        P().setCurrentX(x);
        P().setCurrentY(y);
        if (!arvo.isEmpty())
            TulostaSaraanMahtuen(vb::Variant(arvo), leveys);
        y += vali;
    }
}

// The frame of both drawings: millimetres from the top left of the
// printable area, Arial, W the printable width in whole millimetres; the
// printer's settings back as they were afterwards, also after an error.
void kehyksessa(double siirto, const std::function<void(double siirto, double W, double H)>& piirto)
{
    printer::PrinterObject& p = P();
    printer::SavedState tila(p);
    p.setScaleMode(printer::vbMillimeters);
    printer::FontInfo arial = p.Font();
    arial.name = QStringLiteral("Arial");
    arial.bold = arial.italic = arial.underline = arial.strikethru = false;
    p.setFont(arial);
    piirto(siirto, std::floor(p.ScaleWidth()), p.ScaleHeight());
}

// A step of the top part's frame: a 0.13 mm line, or the top caption
// `otsikko` at (x1, y1); y from the frame's own top, x2 = Oikealle to the
// right edge.
struct Raami {
    double x1, y1, x2, y2;
    int otsikko;
};
constexpr double Oikealle = -1;

const Raami YlaosanRaamit[] = {
    {101.4, 8.5, 101.4, 59.5, 0}, {101.4, 8.5, Oikealle, 8.5, 0},   {102.4, 8.8, 0, 0, 3},
    {147.4, 8.5, 147.4, 17, 0},   {148.4, 8.8, 0, 0, 4},            {16, 17, Oikealle, 17, 0},
    {102.4, 17.3, 0, 0, 5},       {101.4, 25.5, Oikealle, 25.5, 0}, {102.4, 25.8, 0, 0, 6},
    {147.4, 25.5, 147.4, 34, 0},  {148.4, 25.8, 0, 0, 7},           {101.4, 34, Oikealle, 34, 0},
    {102.4, 34.3, 0, 0, 8},       {101.4, 42.5, Oikealle, 42.5, 0}, {102.4, 42.8, 0, 0, 9},
    {148.4, 42.8, 0, 0, 10},      {147.4, 42.5, 147.4, 51, 0},      {101.4, 51, Oikealle, 51, 0},
    {102.4, 51.3, 0, 0, 11},      {147.4, 51, 147.4, 59.5, 0},      {148.4, 51.3, 0, 0, 12},
    {16, 59.5, Oikealle, 59.5, 0},
};
// The reference strip's start, measured from 0 (the giro offset T).
const Raami ViitenauhanRaamit[] = {
    {62, 157, Oikealle, 157, 0},
    {62, 157, 62, 165.5, 0},
    {62.5, 157.5, 0, 0, 13},
    {130.4, 157, 130.4, 165.5, 0},
};

template <std::size_t N>
void raameiksi(const Raami (&askeleet)[N], double ylareuna, double W)
{
    for (const Raami& r : askeleet) {
        if (r.otsikko > 0)
            tekstiin(r.x1, ylareuna + r.y1, TulostaYoTeksti(r.otsikko));
        else
            se_prViiva(r.x1, r.y1, r.x2 == Oikealle ? W : r.x2, r.y2, 0.13, 0, ylareuna);
    }
}

void tulostaKuva(const QImage& kuva, double x, double y, double leveys, double korkeus)
{
    P().PaintPicture(printer::Picture(kuva), x, y, leveys, korkeus);
}

} // namespace

void se_prViiva(double x1, double y1, double x2, double y2, double leveys, double xSiirto, double ySiirto)
{
    printer::PrinterObject& p = P();
    // A thin line rounds to no pixel at all on a coarse printer: it still
    // gets one.
    const int pikselit = int(std::floor(leveys * 56.7 / p.TwipsPerPixelX()));
    p.setDrawWidth(std::max(1, pikselit));
    p.Line(xSiirto + x1, ySiirto + y1, xSiirto + x2, ySiirto + y2);
}

void se_proi(const QString& teksti, double x)
{
    P().setCurrentX(x - P().TextWidth(teksti));
    P().Print(teksti);
}

QString TulostaYoTeksti(int n)
{
    return LomAlkuYoTeksti(n - 1);
}

QString TulostaTsTeksti(int n)
{
    return LomAlkuTsTeksti(n - 1);
}

void tulostaTslomake()
{
    kehyksessa(lomakkeenSiirto("txtTsAlku"), [](double siirto, double W, double H) {
        printer::PrinterObject& p = P();
        // On a short printable area the form sits at the foot of the page,
        // whatever the offset says.
        const double G = H - 184.4 > 82 ? 184.4 + 10 * siirto : std::floor(H) - 97.6;
        const bool tiedot = PiirtoTapa == QLatin1String("2");
        const bool markka = markkalomake();
        const auto viiva = [G](double x1, double y1, double x2, double y2, double leveys) {
            se_prViiva(x1, y1, x2, y2, leveys, 0, G);
        };

        viiva(0, -1, W, -1, 0.13);
        fontti(7, false);
        otsikotVasemmalle(G + 2, {1, 2, 3, 4});
        otsikotVasemmalle(G + 19, {5, 6, 7, 8});
        otsikotVasemmalle(G + 35, {9, 10, 11, 12});
        otsikotVasemmalle(G + 55, {13, 14});
        otsikotVasemmalle(G + 67.5, {15, 16});
        viiva(16, 1, 16, 32, 0.5);
        if (tiedot) {
            fontti(12, true);
            p.setCurrentY(G + 1);
            const QString pankki1 = pt("PANKKI1");
            const QString pankki2 = pt("PANKKI2");
            const QString pankki3 = pt("PANKKI3");
            if (!(pankki2 + pankki3).isEmpty())
                allekkain(20, {pankki1, pankki2, pankki3});
            else
                allekkain(20, {QString(), pankki1});
        }
        viiva(0, 17, 101.4, 17, 0.5);
        if (tiedot) {
            fontti(12, true);
            sarakkeeseen(20, G + 19, {pt("NIMI"), pt("PAIKKA")}, 80);
        }
        viiva(0, 32, 101.4, 32, 0.5);
        if (tiedot) {
            fontti(12, true);
            // The payer's block has no line for the additional name.
            sarakkeeseen(20, G + 34, {teksti(LaskOsTiedot, 0), teksti(LaskOsTiedot, 2), teksti(LaskOsTiedot, 3)},
                         80);
        }
        viiva(16, 61.75, 101.4, 61.75, 0.13);
        viiva(0, 66, W, 66, 0.5);
        viiva(16, 66, 16, 74.5, 0.5);
        viiva(0, 74.5, W, 74.5, 0.5);
        for (int i = 0; i <= 14; ++i)
            viiva(21 + 5 * i, 74.5, 21 + 5 * i, 72.5, 0.13);
        viiva(48, 72, 49, 72, 0.4);
        viiva(101.4, 1, 101.4, 74.5, 0.5);
        if (markka)
            tulostaKuva(MarkkaTunnus(), W - 10, G + 1, 7, 15);
        else
            tulostaKuva(EuroTunnus(), W - 14, G + 1, 7.5, 9.5);

        fontti(10, true);
        tekstiin(102.4, G + 1, TulostaTsTeksti(17));
        p.setCurrentY(p.CurrentY() + 1);
        fontti(6, false);
        allekkain(102.4, {TulostaTsTeksti(18), TulostaTsTeksti(19)});
        p.setCurrentY(p.CurrentY() + 1);
        allekkain(102.4, {TulostaTsTeksti(20), TulostaTsTeksti(21)});
        fontti(7, false);
        p.setCurrentY(G + 59.5);
        allekkain(102.4, {TulostaTsTeksti(22), TulostaTsTeksti(23)});
        p.Print();
        allekkain(102.4, {TulostaTsTeksti(24), TulostaTsTeksti(25)});
        if (markka) {
            fontti(10, true);
            tekstiin(149.4, G + 69.5, QStringLiteral("mk"));
        } else {
            fontti(16, true);
            tekstiin(149.4, G + 73.5 - p.TextHeight(QStringLiteral("EUR")), TulostaTsTeksti(26));
        }
        viiva(113.4, 57.5, 113.4, 74.5, 0.5);
        viiva(147.4, 66, 147.4, 74.5, 0.5);
        viiva(101.4, 57.5, W, 57.5, 0.5);
        if (tiedot) {
            fontti(12, true);
            tekstiin(114.4, G + 59.5, muotoiltu(Ots1Tiedot, 4, ViiteMuoto));
            tekstiin(116.4, G + 68, teksti(Ots1Tiedot, 3));
            // The amount box may be left for the payer to fill in.
            if (fe_LueIniHiljaa(YritysKansio + QStringLiteral("loppusum.oma"), QString(),
                                QStringLiteral("chkEiLoppusummaa"))
                != QLatin1String("1"))
                tekstiin(163.4, G + 68, maksettava());
        }
        fontti(8, true);
        p.setCurrentY(H - 2 * p.TextHeight(QStringLiteral("qP")) - 0.1);
        se_proi(TulostaTsTeksti(27), W - 0.5);
        se_proi(TulostaTsTeksti(28), W - 0.5);
    });
}

void tulostaYlaRaamit()
{
    const double siirto = lomakkeenSiirto("txtYoAlku");
    kehyksessa(siirto, [](double yoSiirto, double W, double) {
        printer::PrinterObject& p = P();
        const double Y = 10 * yoSiirto;
        // The reference strip stands where the giro part does.
        const double T = 10 * lomakkeenSiirto("txtTsAlku");
        const bool markka = markkalomake();
        const auto viiva = [](double x1, double y1, double x2, double y2) { se_prViiva(x1, y1, x2, y2, 0.13, 0, 0); };
        const auto otsikko = [](double x, double y, int n) { tekstiin(x, y, TulostaYoTeksti(n)); };

        fontti(10, true);
        otsikko(102.4, Y, 1);
        fontti(6, false);
        raameiksi(YlaosanRaamit, Y, W);
        raameiksi(ViitenauhanRaamit, T, W);
        fontti(10, true);
        p.setCurrentY(T + 157.5);
        allekkain(130.9, {TulostaYoTeksti(14), TulostaYoTeksti(15)});
        viiva(152.4, T + 157, 152.4, T + 165.5);
        if (markka) {
            fontti(7, false);
            tekstiin(153, T + 157.5, QStringLiteral("mk"));
        } else {
            fontti(16, true);
            otsikko(153, T + 157.5, 16);
        }
        viiva(0, T + 165.5, W, T + 165.5);

        if (PiirtoTapa != QLatin1String("4"))
            return;
        fontti(12, true);
        p.setCurrentY(Y);
        allekkain(16, {pt("YLÄOSANTEKSTI1"), pt("YLÄOSANTEKSTI2")});
        // An empty additional name keeps its line in the address.
        sarakkeeseen(25, Y + 26,
                     {teksti(LaskOsTiedot, 0), teksti(LaskOsTiedot, 1), teksti(LaskOsTiedot, 2),
                      teksti(LaskOsTiedot, 3)},
                     75);
        fontti(10, true);
        const struct {
            double x, y;
            QString arvo;
        } tiedot[] = {
            {149.4, 0, TulostaYoTeksti(2) + QString::number(Tulostus.SivunumeroNyt)},
            {103.4, 11.5, teksti(Ots1Tiedot, 1)},
            {149.4, 11.5, teksti(Ots1Tiedot, 0)},
            {103.4, 20, teksti(Ots2Tiedot, 0)},
            {103.4, 28.5, asiakasnumero()},
            {149.4, 28.5, teksti(Ots2Tiedot, 1)},
            {103.4, 37, teksti(Ots2Tiedot, 2)},
            {103.4, 45.5, fe_PoistaMerkki(teksti(Ots1Tiedot, 2), QStringLiteral("#"))},
            {149.4, 45.5, teksti(Ots1Tiedot, 3)},
            {103.4, 54, teksti(Ots1Tiedot, 5)},
            {149.4, 54, teksti(Ots1Tiedot, 6)},
        };
        for (const auto& t : tiedot)
            tekstiin(t.x, Y + t.y, t.arvo);
        tekstiin(64, T + 160, muotoiltu(Ots1Tiedot, 4, ViiteMuoto), false);
        tekstiin(165, T + 160, maksettava());
    });
    // The rest of the template moves down with the frame, in the caller's
    // own scale.
    P().setCurrentY(P().CurrentY() + siirto);
}

void PiirraLomakekehysNyt(const QString& koodi, int sivu)
{
    static const QHash<QString, QString> tavat = {
        {QStringLiteral("YO"), QStringLiteral("3")},  {QStringLiteral("YOT"), QStringLiteral("4")},
        {QStringLiteral("PS"), QStringLiteral("1")},  {QStringLiteral("TS"), QStringLiteral("1")},
        {QStringLiteral("PST"), QStringLiteral("2")}, {QStringLiteral("TST"), QStringLiteral("2")},
    };
    static int pyynto = 0;
    const QString tapa = tavat.value(koodi);
    if (tapa.isEmpty())
        return;
    frmPsLomakePiirto& piirto = forms::get<frmPsLomakePiirto>();
    piirto.lblTapa->setCaption(tapa);
    PiirtoTapa = tapa;
    ++pyynto;
    // A new text every time: the same text twice would draw once.
    piirto.lblAction->setCaption(vb::Format(vb::Variant::fromDate(vb::Now()), QStringLiteral("hh:mm:ss"))
                                 + vb::Format(vb::Variant(sivu), QStringLiteral("00000"))
                                 + vb::Format(vb::Variant(pyynto), QStringLiteral("00000")) + tapa);
}

void se_KytkeLomakepiirto()
{
    PiirraLomakekehys.aseta(&PiirraLomakekehysNyt);
}

} // namespace kolvek

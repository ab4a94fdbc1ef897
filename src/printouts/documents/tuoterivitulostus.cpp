/*
 * Prints a document's rows, headings, carried sums and totals in columns, one row slot per call.
 * It all works on the shared RiviTila: the column settings must be read, by a heading line or
 * LueSarakeasetukset, before rows are laid out, and AloitaRivienKopio starts a copy,
 * AloitaRivienSivu a page. A slot call counts itself on the page and then decides whether it
 * prints a row, the sums carried over, the totals or nothing. Printed rows add themselves to the
 * sums that later lines show, so the order of calls decides the figures.
 */
#include "printouts/documents/tuoterivitulostus.h"

#include "invoicing/entry/frmLasku.h"
#include "invoicing/totals/summat.h"
#include "platform/forms/form.h"
#include "platform/printer/fonts.h"
#include "platform/printer/printerobject.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/regional.h"
#include "printouts/documents/lomakesovitus.h"
#include "printouts/settings/vasenmarginaali.h"
#include "shared/printing/tulostusrutiinit.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/luvut.h"
#include "shared/values/valuutta.h"
#include "shell/settings/perustiedot.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace kolvek {

RivitulostuksenTila RiviTila;

// When set, it replaces the built-in Times New Roman 10 as the font a line begins with.
std::function<void()> RivienPerusfontti;
// Called after a row has printed, with the row and the x kept in SelitealkaaX, when EanRiveille is
// on; unset, the row gets no barcode.
std::function<void(const TulostettavaRivi&, double)> RivinEanViivakoodi;

namespace {

const QString Rahamuoto = QStringLiteral("###########0.00");
// For the totals block, with thousands set apart; amounts formatted for the columns take the
// ungrouped form above.
const QString Summamuoto = QStringLiteral("### ### ### ##0.00");

printer::PrinterObject& P() { return printer::Printer(); }

void perusfontti()
{
    if (RivienPerusfontti) {
        RivienPerusfontti();
        return;
    }
    P().setFontName(QStringLiteral("Times New Roman"));
    P().setFontSize(10);
    P().setFontBold(false);
}

double vasenMarginaali() { return VasenMarginaali(); }

bool vastarahassa()
{
    // Only a loaded invoice window can be printing in the other currency.
    forms::Form* f = forms::detail::defaultInstance(std::type_index(typeid(frmLasku)));
    return f && static_cast<frmLasku*>(f)->TulostetaanVastarahassa != 0;
}

// The y of the line being printed, for each of its items in turn. An item
// that does not fit below takes a new sheet (the printer does so), and the
// line's other items follow it there instead of each taking a sheet of its
// own.
class Rivinkohta {
public:
    Rivinkohta() : m_sivu(P().Page()), m_y(P().CurrentY()) {}
    double y()
    {
        if (P().Page() != m_sivu) {
            m_sivu = P().Page();
            m_y = P().CurrentY();
        }
        return m_y;
    }

private:
    int m_sivu;
    double m_y;
};

// One column's left and right edge on the page. A column that is not printed keeps nakyy false and
// both edges at 0.
struct Sarake {
    double alku = 0;
    double loppu = 0;
    bool nakyy = false;
};

// Columns laid out in print order from x0.
std::array<Sarake, 13> sarakkeet(double x0)
{
    std::array<Sarake, 13> s{};
    const auto& t = RiviTila;
    // Starts one gap short of x0, so that the first visible column begins at x0 itself: with x0
    // 1.0, a gap of 0.25 and widths 3 and 2 the columns run from 1.0 to 4.0 and from 4.25 to 6.25.
    double e = x0 - t.Sarakevali;
    for (int k = 1; k <= 13; ++k) {
        const int c = t.Sarakejarjestys[k];
        // A hidden column (width 0) takes neither room nor gap. Order entries outside 0..12 mean
        // no column and are passed over.
        if (c < 0 || c > 12 || t.Sarakeleveys[c] <= 0)
            continue;
        // Stored by column number, not by print position, so a caller can ask for s[12] directly.
        s[c].alku = e + t.Sarakevali;
        s[c].loppu = s[c].alku + t.Sarakeleveys[c];
        s[c].nakyy = true;
        e = s[c].loppu;
    }
    return s;
}

void oikealle(const QString& teksti, double loppu)
{
    if (teksti.isEmpty())
        return;
    P().setCurrentX(loppu - P().TextWidth(teksti));
    P().PrintNoLineEnd(teksti);
}

// How far below the line's top the current font's baseline lies.
double nousu()
{
    // An inch is 1440 twips, so the quotient is the printer's dots per inch. The metrics only give
    // the ascent's share of the line height, which is then applied to the height in page units.
    const printer::DeviceMetrics m(P().Font(), 1440.0 / P().TwipsPerPixelY());
    return P().TextHeight(QStringLiteral("dq")) * m.ascent() / m.lineHeight();
}

// An amount right-aligned at its column's end may reach over the gap
// before the column, but stops a blank short of the column before it: one
// wider than that (a long sum in a narrow column, bolder still on the
// carried-forward and summary lines) is printed smaller, on the line's
// baseline, rather than running into its neighbour's figure.
void summaOikealle(const QString& teksti, const Sarake& sarake)
{
    if (teksti.isEmpty())
        return;
    // Worked: a column 2.0 wide with a gap of 0.25 and a blank of 0.1 gives 2.15 of room.
    const double tila = sarake.loppu - sarake.alku + RiviTila.Sarakevali - P().TextWidth(QStringLiteral(" "));
    const double leveys = P().TextWidth(teksti);
    if (leveys <= tila) {
        oikealle(teksti, sarake.loppu);
        return;
    }
    const double koko = P().FontSize();
    const double y = P().CurrentY();
    const double ylaosa = nousu();
    // Widths follow the size; the tenth below it that fits.
    double pienempi = std::max(SummanPieninKoko, std::floor(koko * tila / leveys * 10) / 10);
    P().setFontSize(pienempi);
    // Real widths need not follow the size exactly, so the result is measured and taken down a
    // tenth at a time.
    while (P().TextWidth(teksti) > tila && pienempi - 0.1 >= SummanPieninKoko) {
        pienempi -= 0.1;
        P().setFontSize(pienempi);
    }
    // nousu() now measures the smaller font; the difference moves the text down until both sizes
    // share a baseline. The caller's size and y are put back afterwards.
    P().setCurrentY(y + ylaosa - nousu());
    oikealle(teksti, sarake.loppu);
    P().setFontSize(koko);
    P().setCurrentY(y);
}

// The unit price: its decimals past the second are cut while it is wider
// than its column (a price of many decimals), the amount itself never.
void hintaOikealle(const QString& teksti, const Sarake& sarake)
{
    QString hinta = teksti;
    const qsizetype pilkku = hinta.lastIndexOf(vb::regional().decimalSeparator);
    if (pilkku >= 0) {
        // Digits are cut, not rounded: "12,345" can become "12,34" but no shorter, since pilkku +
        // 3 keeps the separator and two decimals. A price still too wide is then made smaller by
        // summaOikealle.
        while (hinta.size() > pilkku + 3 && P().TextWidth(hinta) > sarake.loppu - sarake.alku)
            hinta.chop(1);
    }
    summaOikealle(hinta, sarake);
}

void vasemmalle(const QString& teksti, double alku)
{
    if (teksti.isEmpty())
        return;
    P().setCurrentX(alku);
    P().PrintNoLineEnd(teksti);
}

QString teksti(const vb::Variant& v) { return v.isNull() ? QString() : vb::CStr(v); }

double luku(const vb::Variant& v) { return fe_yleisvalVariant(v); }

QString muotoiltu(double arvo, const QString& muoto) { return vb::Format(vb::Variant(arvo), muoto); }

// The net-price field of ntoahin.oma, -1 when the option is off.
int nettohintaKentta()
{
    const QString polku = YritysKansio + QStringLiteral("ntoahin.oma");
    if (fe_LueIniHiljaa(polku, QString(), QStringLiteral("chkLaske")) != QLatin1String("1"))
        return -1;
    // The place in this list is the column number, the same index that r[c] and Sarakeleveys[c]
    // use, so the order must not change.
    static const QStringList nimet = {
        QStringLiteral("Tuotenumero"), QStringLiteral("Tuoteryhmä"), QStringLiteral("Nimike"),
        QStringLiteral("Määrä"),       QStringLiteral("Yksikkö"),    QStringLiteral("a-hinta"),
        QStringLiteral("yhteensä mk"), QStringLiteral("ale %"),      QStringLiteral("ale mk"),
        QStringLiteral("netto mk"),    QStringLiteral("alv %"),      QStringLiteral("alv mk"),
        QStringLiteral("brutto mk")};
    const QString kentta = fe_LueIniHiljaa(polku, QString(), QStringLiteral("lstKentta")).trimmed();
    for (int i = 0; i < nimet.size(); ++i) {
        // Quantity (3) is turned down here and below, because tulostaRivi handles that column
        // before it looks at the net-price field.
        if (kentta.compare(nimet[i], Qt::CaseInsensitive) == 0)
            return i == 3 ? -1 : i;
    }
    // A setting that matches no name may be the column number itself.
    bool ok = false;
    const int n = kentta.toInt(&ok);
    return ok && n >= 0 && n <= 12 && n != 3 ? n : -1;
}

void lisaaSiirtosummiin(const TulostettavaRivi& r)
{
    // This fixes the order of SiirtoSummat: quantity, total, discount, net, VAT, gross.
    // TulostaSiirtosummat picks its figures by these positions, so the two must change together.
    static const int kentat[6] = {3, 6, 8, 9, 11, 12};
    for (int i = 0; i < 6; ++i)
        RiviTila.SiirtoSummat[i] += yleisVal(teksti(r[kentat[i]]));
}

void lisaaSummiin(Rivisummat& s, const TulostettavaRivi& r)
{
    s.Brutto += luku(r[12]);
    s.Netto += luku(r[9]);
    s.Maara += luku(r[3]);
    s.Yhteensa += luku(r[6]);
}

void viivat(double loppu, double y, bool kaksi)
{
    // The rules are 2 cm long whatever the column's width, and end at its right edge like the
    // figures above them.
    P().Line(loppu - 2, y + 0.2, loppu, y + 0.2);
    if (kaksi)
        P().Line(loppu - 2, y + 0.3, loppu, y + 0.3);
}

QString maaraTekstina(double maara)
{
    // 3 prints as "3", while 2.5 keeps its decimals.
    if (maara == std::floor(maara))
        return muotoiltu(maara, QStringLiteral("###########0"));
    return muotoiltu(maara, QStringLiteral("###########0.0###########"));
}

// One row at the current line; lahete: a delivery-note row from x0 = 1 cm.
void tulostaRivi(const TulostettavaRivi& r, bool lahete)
{
    auto& t = RiviTila;
    const double koko = P().FontSize();
    perusfontti();
    Rivinkohta kohta;

    const QString numero = teksti(r[0]);
    // An empty product number gives a null character, which matches none of the marks below.
    const QChar eka = numero.isEmpty() ? QChar() : numero.at(0);
    // The first character of the number turns an invoice row into a mark: # prints the group sums
    // and clears them, & prints the running sums without clearing, - and = draw a single or double
    // rule. On a delivery note the same characters are ordinary text.
    const bool summaMerkki = !lahete && (eka == u'#' || eka == u'&' || eka == u'-' || eka == u'=');
    // A row starting with / hides its number as the marks do, but its figures still count in the
    // group and running sums.
    const bool merkkirivi = !lahete && (summaMerkki || eka == u'/');
    if (!lahete && !summaMerkki) {
        lisaaSummiin(t.Ryhmasummat, r);
        lisaaSummiin(t.Juoksevatsummat, r);
    }

    const int netto = nettohintaKentta();
    bool vainTekstia = false;
    if (lahete) {
        vainTekstia = true;
        // A delivery-note row is text only when all these numeric columns are zero; on an invoice
        // a zero quantity and a zero net are enough.
        for (int c : {3, 5, 6, 7, 8, 9, 10, 11, 12})
            vainTekstia = vainTekstia && luku(r[c]) == 0;
    } else {
        vainTekstia = luku(r[3]) == 0 && luku(r[9]) == 0;
    }
    int tekstikenttia = 0;
    for (int c : {0, 1, 2, 4}) {
        // The chosen net-price column prints as an amount, so it does not count as a text field.
        if (c != netto && !teksti(r[c]).isEmpty())
            ++tekstikenttia;
    }
    // A text row with at most two filled text fields, or a mark row, may run past its column's
    // edge. With three or more fields each is held to its width, or they would print over one
    // another.
    const bool leikkaamatta = (vainTekstia && tekstikenttia < 3) || merkkirivi;
    const double L = vasenMarginaali();
    const bool vapaa = !lahete && vainTekstia && tekstikenttia < 3
                       && fe_LueYksiRivi(YritysKansio + QStringLiteral("vapaa.oma")) == QLatin1String("True");

    const auto s = sarakkeet(lahete ? 1.0 : L + 0.03);
    for (int k = 1; k <= 13; ++k) {
        const int c = t.Sarakejarjestys[k];
        if (c < 0 || c > 12)
            continue;
        if (s[c].nakyy) {
            const double y = kohta.y();
            P().setCurrentY(y);
            const Sarake& sa = s[c];
            const double leveys = t.Sarakeleveys[c];
            const vb::Variant& arvo = r[c];
            if (c == 3) {
                if (eka == u'#' && !lahete) {
                    // "##" clears the group quantity without printing it; the money columns still
                    // print their group sums on such a row.
                    if (numero != QLatin1String("##"))
                        oikealle(vb::CStr(t.Ryhmasummat.Maara), sa.loppu);
                    t.Ryhmasummat.Maara = 0;
                } else if (eka == u'&' && !lahete) {
                    if (numero != QLatin1String("&&"))
                        oikealle(vb::CStr(t.Juoksevatsummat.Maara), sa.loppu);
                } else if ((eka == u'-' || eka == u'=') && !lahete) {
                    viivat(sa.loppu, y, eka == u'=');
                } else if (luku(arvo) != 0) {
                    const double m = luku(arvo);
                    if (lahete || m == std::floor(m)) {
                        oikealle(maaraTekstina(m), sa.loppu);
                    } else {
                        P().setCurrentX(sa.alku);
                        TulostaOikeaanReunaan(vb::Variant(maaraTekstina(m)), float(leveys));
                    }
                }
            } else if (c == netto) {
                // Tested before the text columns, so a text column chosen as the net price prints
                // right-aligned as a figure. The value goes out as the row holds it, without the
                // two-decimal format.
                if (luku(arvo) != 0)
                    summaOikealle(teksti(arvo), sa);
            } else if (c == 0 || c == 1 || c == 2 || c == 4) {
                if (!(c == 0 && merkkirivi) && !teksti(arvo).isEmpty()) {
                    if (lahete) {
                        P().setCurrentX(sa.alku);
                        if (vainTekstia && tekstikenttia < 3)
                            P().PrintNoLineEnd(teksti(arvo));
                        else
                            TulostaSaraanMahtuen(arvo, float(leveys));
                    } else if (leikkaamatta) {
                        vasemmalle(teksti(arvo), vapaa ? L : sa.alku);
                    } else {
                        P().setCurrentX(sa.alku);
                        TulostaSaraanMahtuen(arvo, float(leveys));
                    }
                }
            } else if (lahete) {
                // Of the columns that get this far, a delivery note shows the unit price alone,
                // and only with HintaLahetteelle on.
                if (c == 5 && t.HintaLahetteelle && luku(arvo) != 0)
                    summaOikealle(muotoiltu(luku(arvo), Rahamuoto), sa);
            } else if (c == 5) {
                if (luku(arvo) != 0)
                    hintaOikealle(muotoiltu(luku(arvo), QStringLiteral("###########0.00##############")), sa);
            } else if (c == 7 || c == 10) {
                if (!summaMerkki && luku(arvo) != 0)
                    oikealle(teksti(arvo), sa.loppu);
            } else if (c == 6 || c == 9 || c == 12) {
                // Through the pointer a # row prints and clears the group sum of this one column;
                // each of the three columns clears its own figure when its turn comes.
                double* ryhma = c == 6 ? &t.Ryhmasummat.Yhteensa
                                       : (c == 9 ? &t.Ryhmasummat.Netto : &t.Ryhmasummat.Brutto);
                const double juokseva = c == 6 ? t.Juoksevatsummat.Yhteensa
                                               : (c == 9 ? t.Juoksevatsummat.Netto : t.Juoksevatsummat.Brutto);
                if (eka == u'#') {
                    summaOikealle(muotoiltu(*ryhma, Rahamuoto), sa);
                    *ryhma = 0;
                } else if (eka == u'&') {
                    summaOikealle(muotoiltu(juokseva, Rahamuoto), sa);
                } else if (eka == u'-' || eka == u'=') {
                    viivat(sa.loppu, y, eka == u'=');
                } else if (luku(arvo) != 0) {
                    summaOikealle(muotoiltu(luku(arvo), Rahamuoto), sa);
                }
            } else if (c == 8 || c == 11) {
                if (luku(arvo) != 0)
                    summaOikealle(muotoiltu(luku(arvo), Rahamuoto), sa);
            }
        }
        // On an invoice this is where the pen stands once column 2 has had its turn, after any
        // text printed there; on a delivery note it is the column's left edge. The barcode hook
        // gets the value below.
        if (c == 2)
            t.SelitealkaaX = lahete ? s[2].alku : P().CurrentX();
    }
    // Back to the row's own line, so that the barcode and whatever the caller prints next start
    // from there.
    P().setCurrentY(kohta.y());
    if (Tulostus.EanRiveille && RivinEanViivakoodi)
        RivinEanViivakoodi(r, t.SelitealkaaX);
    // Taken in once the row is on paper, so a carried-forward line covers the rows above it.
    lisaaSiirtosummiin(r);
    P().setFontSize(koko);
}

void lueSarakkeet(bool vastarahalla)
{
    auto& t = RiviTila;
    t.Sarakevali = 0.25;
    // One reading of the column settings, not one per key.
    const Sarakeasetukset a = Saratiedot();
    for (int c = 0; c <= 12; ++c) {
        t.Sarakeleveys[c] = fe_yleisval(a.leveys[c]);
        QString otsikko = a.otsikko[c];
        if (vastarahalla)
            otsikko = fe_OtsikkoRahayksikolla2(otsikko);
        t.Sarakeotsikko[c] = otsikko;
    }
    t.Sarakejarjestys = a.jarjestyksessa;
    // The print order runs from place 1 to 13; place 0 is marked as no column.
    t.Sarakejarjestys[0] = -1;
}

void tulostaOtsikot(bool lahete)
{
    auto& t = RiviTila;
    const double koko = P().FontSize();
    P().setFontSize(10);
    perusfontti();
    P().setFontBold(true);
    // The headings reload widths and order into RiviTila, and the rows printed after them use the
    // same values, which keeps the two in line.
    lueSarakkeet(vastarahassa());
    Rivinkohta kohta;
    const auto s = sarakkeet(lahete ? 1.0 : vasenMarginaali() + 0.03);
    for (int k = 1; k <= 13; ++k) {
        const int c = t.Sarakejarjestys[k];
        if (c < 0 || c > 12 || !s[c].nakyy)
            continue;
        // The skipped columns were still laid out, so the ones that remain stand where tulostaRivi
        // puts them.
        if (lahete && (c > 5 || (c == 5 && !t.HintaLahetteelle)))
            continue;
        P().setCurrentY(kohta.y());
        if (c == 0 || c == 1 || c == 2 || c == 4)
            vasemmalle(t.Sarakeotsikko[c], s[c].alku);
        else
            oikealle(t.Sarakeotsikko[c], s[c].loppu);
    }
    P().setCurrentY(kohta.y());
    // TulostaLoppusummat sets its block against this edge.
    t.Sarake12Loppu = s[12].loppu;
    P().setFontSize(koko);
    P().setFontBold(false);
}

} // namespace

// Clears what a copy gathers, so that each copy prints from the first row with its sums at zero.
// The rows, the page and slot counts and the column settings are not touched and have to be in
// place already.
void AloitaRivienKopio()
{
    auto& t = RiviTila;
    t.SeuraavaRivi = 0;
    t.LoppusummatTulostettu = false;
    t.OhitettavatPaikat = 0;
    t.EiRivinvaihtoa = false;
    t.Ryhmasummat = {};
    t.Juoksevatsummat = {};
    t.SiirtoSummat = {};
    t.SelitealkaaX = 2;
    AloitaRivienSivu();
}

// Needed at the start of each page: otherwise the slot count would run on from the page before and
// a closed row area would stay closed. The next row and the sums are kept, as they continue across
// pages.
void AloitaRivienSivu()
{
    RiviTila.SivunRivipaikka = 0;
    RiviTila.SiirtoTehty = false;
    RiviTila.RivialueSuljettu = false;
}

// Does the reading half of a heading line without printing: widths, order, heading texts and the
// right edge of column 12. The edge is reckoned from the invoice's left margin.
void LueSarakeasetukset()
{
    lueSarakkeet(false);
    RiviTila.Sarake12Loppu = sarakkeet(vasenMarginaali() + 0.03)[12].loppu;
}

void LueSarakesummatIkkunasta()
{
    auto& s = RiviTila.SarakeSummat;
    s = {};
    // Without the window there are no sums: an earlier document's stay out.
    if (!forms::findForm(QStringLiteral("frmLasku")))
        return;
    auto& lasku = forms::get<frmLasku>();
    // The captions are taken as text, unchanged. Columns not filled here stay empty, and the
    // summary line passes over them.
    s[6] = lasku.pnlYhtMkYht->caption();
    s[8] = lasku.pnlAleMkYht->caption();
    s[9] = lasku.pnlNtoMkYht->caption();
    s[11] = lasku.pnlAlvMkYht->caption();
    s[12] = lasku.pnlLoppusumma->caption();
}

// Fills one row slot. Example with two pages, 20 slots on the first and 10 on the last, and rows
// enough: on page 1 slots 1 to 19 print rows and slot 20 the carried sums; on page 2 slot 1
// repeats the sums and slots 2 to 10 print rows, 28 rows in all.
void TulostaSeuraavaTuoterivi()
{
    auto& t = RiviTila;
    t.SelitealkaaX = 2;
    if (t.Rivit.isEmpty()) {
        // After AloitaRivienKopio the sums are zero, and then this prints nothing.
        TulostaSiirtosummat();
        return;
    }
    const int p = P().Page();
    t.SivunRivipaikka += 1;
    const int a = p == t.SivujaYhteensa ? t.RivipaikatViimeinen : t.RivipaikatMuut;
    if (t.SeuraavaRivi >= t.Rivit.size()) {
        if (t.LoppusummatTulostettu) {
            // The totals were printed in one go from a single slot. The slots they reach over are
            // counted off here one by one, and EiRivinvaihtoa marks each as used up.
            if (t.OhitettavatPaikat > 0) {
                t.EiRivinvaihtoa = true;
                t.OhitettavatPaikat -= 1;
            }
        } else if (t.SivunRivipaikka == 1) {
            // The rows ended on an earlier page without their totals, so this page opens with the
            // sums brought forward and the totals are tried from slot 2.
            TulostaSiirtosummat();
        } else if (!t.SiirtoTehty) {
            // The page count leaves the totals to the last page, beside its
            // own lines (the VAT breakdown, the giro): a page before it that
            // has room for them carries the sums over all the same, or the
            // last page would come out with nothing of the rows. Only a last
            // page with no room for the brought-forward line and the totals
            // leaves them where they fit.
            const bool viimeiselle = t.RivipaikatViimeinen >= t.YhteenvetoPaikat + 2;
            // Worked: of 20 slots with 5 for the totals, slot 15 still has room (20 < 20 is false)
            // and slot 16 has not. The 2 in viimeiselle stands for the brought-forward line and
            // the slot where the totals begin, so a last page of 7 slots takes them and one of 6
            // does not.
            if (a < t.SivunRivipaikka + t.YhteenvetoPaikat || (p < t.SivujaYhteensa && viimeiselle)) {
                // The last page has no next one to carry the sums to.
                if (p < t.SivujaYhteensa)
                    TulostaSiirtosummat();
                // Set on the last page too, so the slots left on this page do not try again.
                t.SiirtoTehty = true;
            } else {
                TulostaSummarivi();
                TulostaLoppusummat();
                t.LoppusummatTulostettu = true;
                t.OhitettavatPaikat += t.YhteenvetoPaikat;
            }
        }
        return;
    }
    // The page's row area is closed: a slot line past the slots that fit
    // on its paper prints no row below the carried-forward line.
    if (t.RivialueSuljettu)
        return;
    // A page past the counted ones gets neither a brought-forward nor a carried-forward line: its
    // slots simply go on printing rows.
    if (t.SivunRivipaikka == 1 && p >= 2 && p <= t.SivujaYhteensa) {
        TulostaSiirtosummat();
    } else if (t.SivunRivipaikka == a && p < t.SivujaYhteensa) {
        t.RivialueSuljettu = true;
        TulostaSiirtosummat();
    } else {
        tulostaRivi(t.Rivit[t.SeuraavaRivi], false);
        t.SeuraavaRivi += 1;
    }
}

// Works as the invoice's slot routine but carries no sums: a new page begins straight with a row,
// and the last slot of a page before the last stays blank while rows remain, so 20 slots give 19
// rows.
void TulostaSeuraavaLaheterivi()
{
    auto& t = RiviTila;
    t.SelitealkaaX = 2;
    if (t.Rivit.isEmpty())
        return;
    const int p = P().Page();
    t.SivunRivipaikka += 1;
    const int a = p == t.SivujaYhteensa ? t.RivipaikatViimeinen : t.RivipaikatMuut;
    if (t.SeuraavaRivi >= t.Rivit.size()) {
        if (t.LoppusummatTulostettu) {
            if (t.OhitettavatPaikat > 0) {
                t.EiRivinvaihtoa = true;
                t.OhitettavatPaikat -= 1;
            }
        } else if (t.SivunRivipaikka == 1 || t.SiirtoTehty) {
        } else if (a < t.SivunRivipaikka + t.YhteenvetoPaikat) {
            t.SiirtoTehty = true;
        } else {
            // No totals are printed here. The flag and the count only make the next
            // YhteenvetoPaikat slots count as used up, leaving that space free.
            t.LoppusummatTulostettu = true;
            t.OhitettavatPaikat = t.YhteenvetoPaikat;
        }
        return;
    }
    if (t.RivialueSuljettu)
        return;
    if (t.SivunRivipaikka == a && p < t.SivujaYhteensa) {
        t.RivialueSuljettu = true;
        return;
    }
    tulostaRivi(t.Rivit[t.SeuraavaRivi], true);
    t.SeuraavaRivi += 1;
}

void TulostaRiviotsikot() { tulostaOtsikot(false); }

void TulostaLaheteotsikot() { tulostaOtsikot(true); }

// The same line closes one page and opens the next. It does not clear the sums and no row prints
// in between, so both show the same figures.
void TulostaSiirtosummat()
{
    auto& t = RiviTila;
    // Once the totals are out there is nothing left to carry, and before the first figures a line
    // of zeros would say nothing.
    if (t.LoppusummatTulostettu
        || std::all_of(t.SiirtoSummat.begin(), t.SiirtoSummat.end(), [](double d) { return d == 0; }))
        return;
    const double koko = P().FontSize();
    perusfontti();
    P().setFontBold(true);
    Rivinkohta kohta;
    const auto s = sarakkeet(vasenMarginaali() + 0.03);
    for (int k = 1; k <= 13; ++k) {
        const int c = t.Sarakejarjestys[k];
        if (c < 0 || c > 12 || !s[c].nakyy)
            continue;
        P().setCurrentY(kohta.y());
        int i = -1;
        switch (c) {
        case 0:
            vasemmalle(QStringLiteral("Siirtosumma"), s[c].alku);
            break;
        case 6: i = 1; break;
        case 8: i = 2; break;
        case 9: i = 3; break;
        case 11: i = 4; break;
        case 12: i = 5; break;
        default: break;
        }
        // Position 0, the quantity, is gathered but not shown on this line; columns without a
        // carried sum stay at -1.
        if (i > 0)
            summaOikealle(muotoiltu(t.SiirtoSummat[i], Rahamuoto), s[c]);
    }
    P().setCurrentY(kohta.y());
    P().setFontSize(koko);
    P().setFontBold(false);
}

// Prints the texts that LueSarakesummatIkkunasta took from the invoice window, not sums added up
// from the rows, so that call has to come first.
void TulostaSummarivi()
{
    auto& t = RiviTila;
    const double koko = P().FontSize();
    perusfontti();
    P().setFontBold(true);
    Rivinkohta kohta;
    const auto s = sarakkeet(vasenMarginaali() + 0.03);
    for (int k = 1; k <= 13; ++k) {
        const int c = t.Sarakejarjestys[k];
        if (c < 0 || c > 12 || !s[c].nakyy || t.SarakeSummat[c].isEmpty())
            continue;
        P().setCurrentY(kohta.y());
        summaOikealle(t.SarakeSummat[c], s[c]);
        // Asked again after the figure, which may have gone to a new sheet; the rule, a tenth of a
        // line above the text, has to follow it there.
        const double y = kohta.y();
        const double viiva = y - 0.1 * P().TextHeight(QStringLiteral("dq"));
        P().Line(s[c].alku, viiva, s[c].loppu, viiva);
        P().setCurrentY(y);
    }
    P().setFontSize(koko);
    P().setFontBold(false);
}

namespace {

// The company's settings can reword a label; an empty setting gives the default.
QString nimike(const QString& avain, const QString& oletus)
{
    const QString arvo = Perustieto(avain);
    return arvo.isEmpty() ? oletus : arvo;
}

// A row or value not in SummaTiedot reads as empty instead of reaching past the list.
QString summaArvo(int rivi)
{
    if (rivi >= SummaTiedot.size() || SummaTiedot[rivi].size() < 2)
        return QString();
    return teksti(SummaTiedot[rivi][1]);
}

} // namespace

void TulostaLoppusummat()
{
    auto& t = RiviTila;
    const double koko = P().FontSize();
    perusfontti();
    P().setFontBold(false);
    P().Print();
    P().Print();

    // Rows of SummaTiedot as used here: 0 the rows' sum, 1 the discount per cent, 2 the discount,
    // 3 the discounted price, 4 the rounding, 5 the grand total. A zero discount or rounding drops
    // its line.
    const bool D = fe_yleisval(summaArvo(2)) != 0;
    bool R = fe_yleisval(summaArvo(4)) != 0;
    if (vastarahassa() && YrityksenRahayksikko == QLatin1String("EURO"))
        R = false;

    std::array<QString, 6> summat;
    double Wa = 0;
    for (int i = 0; i < 6; ++i) {
        summat[i] = muotoiltu(fe_yleisval(summaArvo(i)), Summamuoto);
        // All six amounts are measured, also those whose line is left out, so the block's left
        // edge does not depend on which lines appear.
        Wa = std::max(Wa, P().TextWidth(summat[i]));
    }
    const QString valisumma = nimike(QStringLiteral("VÄLISUMMATEKSTI"), QStringLiteral("Tuoterivit yht."));
    const QString alennus = nimike(QStringLiteral("ALENNUSTEKSTI"), QStringLiteral("Alennus"));
    const QString alennettu = nimike(QStringLiteral("ALENNETTUTEKSTI"), QStringLiteral("Alennettu hinta"));
    const QString pyoristys = nimike(QStringLiteral("PYÖRISTYSTEKSTI"), QStringLiteral("Pyöristys"));
    const QString loppusumma = nimike(QStringLiteral("LOPPUSUMMATEKSTI"), QStringLiteral("Loppusumma"));
    double Wl = 0;
    for (const QString& n : {valisumma, alennus, alennettu, pyoristys, loppusumma})
        Wl = std::max(Wl, P().TextWidth(n));
    // Worked: amounts 2.3 wide and labels 3.0 wide give a block of 6.0, so with column 12 ending
    // at 19.0 the labels start at 13.0.
    const double B = Wa + Wl + 0.7;
    const double X = t.Sarake12Loppu - B;

    auto rivi = [&](const QString& nimi, const QString& maara) {
        Rivinkohta kohta;
        vasemmalle(nimi, X);
        P().setCurrentY(kohta.y());
        oikealle(maara, X + B);
        P().Print();
    };
    if (D || R)
        rivi(valisumma, summat[0]);
    if (D) {
        // The percentage is shown only when it is whole and agrees with the document's: 10 in both
        // gives "10%", while 12.5 in both fails, since 12.5 is not 12.
        const double kokonaisena = std::floor(LaskunAleProsentti);
        QString prosentti;
        if (fe_yleisval(summaArvo(1)) == kokonaisena)
            prosentti = vb::CStr(kokonaisena) + QLatin1Char('%');
        rivi(alennus + QLatin1Char(' ') + prosentti, summat[2]);
    }
    // With only one of the two, the grand total follows directly and no figure is needed in
    // between.
    if (D && R)
        rivi(alennettu, summat[3]);
    if (R)
        rivi(pyoristys, summat[4]);
    P().setFontBold(true);
    rivi(loppusumma, summat[5]);

    const double y = P().CurrentY();
    const double h = P().TextHeight(QStringLiteral("dq"));
    const double alku = X + B - P().TextWidth(summat[5]);
    P().Line(alku, y, X + B, y);
    const double y2 = y + 0.2 * h;
    P().Line(alku, y2, X + B, y2);
    // The pen goes back to 0.7 of a line above the first rule. A line end of height h from there
    // lands 0.3 h below that rule, just clear of the second one at 0.2 h.
    P().setCurrentY(y2 - 0.9 * h);

    P().setFontSize(koko);
    P().setFontBold(false);
}

// Builds the whole breakdown as one line of text before printing it. A net of 100 at a rate of 24
// with tax 24 reads as net "+ALV 24% " and tax; further rates are joined with " + ", and the
// amount payable comes after " = ". Rates with a zero gross are left out.
void TulostaALVerittelyRivi(int tapa)
{
    const QString T = nimike(QStringLiteral("ALVTEKSTI"), QStringLiteral("ALV"));
    // The breakdown is in the currency the page prints in, the other one's
    // too: every part and the total go one way, or none does.
    const bool muunnettuna = tapa == -1;
    QString rivi;
    for (int i = 0; i <= 5; ++i) {
        const AlvKannanSummat& e = AlvErittelyTaulukko[i];
        if (e.Brutto == 0)
            continue;
        if (!rivi.isEmpty())
            rivi += QStringLiteral(" + ");
        if (muunnettuna)
            rivi += muotoiltu(fe_yleisval(fe_VastaRahana(LukuTekstina(e.Netto))), Rahamuoto);
        else
            rivi += muotoiltu(e.Netto, Rahamuoto);
        // Entries 4 and 5 are written as untaxed, with a fixed zero in place of rate and tax.
        if (i >= 4) {
            rivi += QLatin1Char(' ') + T + QStringLiteral(" 0% 0,00 ");
        } else {
            const QString vero = muunnettuna
                                     ? muotoiltu(fe_yleisval(fe_VastaRahanaVariant(vb::Variant(e.Alv))), Rahamuoto)
                                     : muotoiltu(e.Alv, Rahamuoto);
            rivi += QLatin1Char('+') + T + QLatin1Char(' ') + fe_ErittelynKanta(i)
                    + QStringLiteral("% ") + vero;
        }
    }
    const QString maksettava = summaArvo(5);
    rivi += QStringLiteral(" = ") + (muunnettuna ? fe_VastaRahanaVariant(vb::Variant(maksettava)) : maksettava);

    const double koko = P().FontSize();
    const double tila = P().ScaleLeft() + P().ScaleWidth() - P().CurrentX();
    // The line has to fit between the pen and the right edge of the page. The size drops a point
    // at a time but not below AlvRivinPieninKoko, where a line still too long is printed as it is.
    while (P().TextWidth(rivi) > tila && P().FontSize() - 1 >= AlvRivinPieninKoko)
        P().setFontSize(P().FontSize() - 1);
    P().PrintNoLineEnd(rivi);
    P().setFontSize(koko);
}

// Pads on the right to a fixed number of characters: "ab" to 4 gives "ab" and two blanks. A longer
// text is cut at its end.
QString vas(const QString& teksti, int pituus)
{
    if (teksti.size() >= pituus)
        return teksti.left(pituus);
    return teksti + QString(pituus - teksti.size(), QLatin1Char(' '));
}

// Pads on the left, so "ab" to 4 gives two blanks and "ab". A text too long keeps its beginning
// here too: "1234567" to 5 gives "12345", not the last five characters.
QString oik(const QString& teksti, int pituus)
{
    if (teksti.size() >= pituus)
        return teksti.left(pituus);
    return QString(pituus - teksti.size(), QLatin1Char(' ')) + teksti;
}

} // namespace kolvek

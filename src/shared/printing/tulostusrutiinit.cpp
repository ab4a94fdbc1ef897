/*
 * Draws the parts of a page on the shared printer object, where the current position carries the
 * layout from one call to the next. The routines with a handler return at once while
 * fe_TulostusKatkennut holds, draw inside kasitellen, and after an error let lopetaTyo decide the
 * fate of the job before raportoi reports it. se_TulostaViivatCmEiEndDoc, se_TulostaRivitettyna
 * and TulostaSivunAlaosa have no handler, so their errors reach the caller. se_PaperilleOtsikko
 * also sets the report geometry that se_Print, the rules and the footer read, so it belongs before
 * them on a report.
 */
#include "shared/printing/tulostusrutiinit.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/printer/printerobject.h"
#include "platform/printer/savedstate.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "shared/errors/virhesuoja.h"
#include "shared/printing/tulostuksenaloitus.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/ohjelmatila.h"

#include <QStringList>

namespace kolvek {

namespace {

// The height of this sample in the current font is the unit of the line steps, which therefore
// grow and shrink with the font.
const QString Naytemerkit = QStringLiteral("dq");

printer::PrinterObject& tulostin()
{
    return printer::Printer();
}

// With a text height of 0.5 cm the factor 1.1 gives a step of 0.55 cm.
double riviaskel(double kerroin)
{
    return kerroin * tulostin().TextHeight(Naytemerkit);
}

// What a routine wants after an error that is not the printer's: Lopetetaan ends the job, Jatkuu
// leaves it open for the caller to go on with.
enum class Tyo { Lopetetaan, Jatkuu };

// The first step of the primitives' handlers, with the error current. A
// printer error ends the job whatever the routine's own rule: anything more
// sent to the failing printer would only fail again, so the job is thrown
// away.
void lopetaTyo(Tyo tyo)
{
    // Taken before EndDoc or KillDoc is called, so that the decision rests on the original
    // failure.
    const bool tulostinvirhe = vb::Err().Number == 482;
    if (tyo == Tyo::Jatkuu && !tulostinvirhe)
        return;
    printer::PrinterObject& p = tulostin();
    if (tulostinvirhe)
        p.KillDoc();
    else if (!nielaise("the printer failed on the way out as well: the job is thrown away", [&] { p.EndDoc(); }))
        p.KillDoc();
    se_MerkitseTulostusKatkenneeksi();
}

// The bodies below throw; the public routines wrap them in their handlers,
// and the heading uses them directly so that it stops at its first failure.

void printAtMargin(const QString& teksti)
{
    // x is set afresh for the line, so only y has to be right when this is called.
    printer::PrinterObject& p = tulostin();
    p.setCurrentX(RaportinVasenReuna);
    p.PrintNoLineEnd(teksti);
    p.setCurrentY(p.CurrentY() + riviaskel(RaportinRivivali));
}

// With a text height of 0.5 and the factor 1.1 the rule lies 0.55 below the starting y, and y ends
// 0.1 below the rule.
void viiva(float x, double kerroin, bool katkoviiva)
{
    printer::PrinterObject& p = tulostin();
    if (katkoviiva)
        p.setDrawStyle(printer::vbDash);
    const double korkeus = p.TextHeight(Naytemerkit);
    p.setCurrentY(p.CurrentY() + kerroin * korkeus);
    const double y = p.CurrentY();
    p.Line(x, y, p.ScaleWidth(), y);
    p.setCurrentY(p.CurrentY() + 0.2 * korkeus);
    // Not reached when the drawing throws; the handler of PaperilleKatkoviiva sets the solid style
    // for that case.
    if (katkoviiva)
        p.setDrawStyle(printer::vbSolid);
}

// How a column treats its width: Aina tries any width, VainLeveaan and Oikealle print nothing at 0
// or less, and Oikealle also aligns to the right.
enum class Sarake { Aina, VainLeveaan, Oikealle };

void sarakkeeseen(vb::Variant& arvo, float leveys, Sarake laji, const QString& moduuli)
{
    // Declared outside the body because the handler needs them too: it hands back a text already
    // cut and names it in the report.
    QString teksti;
    bool leikattu = false;
    kasitellen([&] {
        if (fe_TulostusKatkennut())
            return;
        if (laji != Sarake::Aina && leveys <= 0)
            return;
        if (arvo.isNull())
            return;
        printer::PrinterObject& p = tulostin();
        teksti = arvo.toString();
        // Measured again after each character taken off, since characters differ in width. With
        // Sarake::Aina a width of 0 cuts the text down to nothing, while a negative one is not met
        // even by the empty text.
        while (p.TextWidth(teksti) > leveys) {
            // Without this the loop would never end, as chopping an empty text changes nothing.
            if (teksti.isEmpty())
                vb::raise(5); // nothing left to cut
            teksti.chop(1);
            leikattu = true;
        }
        // Only a shortened value is written back; one that fits keeps its original type and
        // content.
        if (leikattu)
            arvo = vb::Variant(teksti);
        // At x = 2 with a width of 3 and a text 1.2 wide, printing starts at 3.8 and ends at the
        // column's right edge, 5.
        if (laji == Sarake::Oikealle)
            p.setCurrentX(p.CurrentX() + leveys - p.TextWidth(teksti));
        p.PrintNoLineEnd(teksti);
    }, [&] {
        if (leikattu)
            arvo = vb::Variant(teksti);
        lopetaTyo(Tyo::Lopetetaan);
        raportoi(304, moduuli,
                 QStringLiteral("arvo=") + teksti + QStringLiteral(",leveys=")
                     + vb::Variant::fromSingle(leveys).toString(),
                 OsoitinPalautetaan);
    });
}

// Lines of the word-wrapped document: a piece of words that fits the
// width; a word wider than the width alone is split by characters.
QString seuraavaPala(const printer::PrinterObject& p, QString& loput, const QString& sisennys,
                     double leveys)
{
    // Runs of spaces collapse here, and the indentation is dropped with them; pala gets it back
    // from sisennys.
    QStringList sanat = loput.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString pala = sisennys;
    int otettu = 0;
    while (otettu < sanat.size()) {
        // The space after the word is measured too, so a word that would fit only without it moves
        // to the next piece.
        const QString koe = pala + sanat[otettu] + QLatin1Char(' ');
        if (p.TextWidth(koe) > leveys)
            break;
        pala = koe;
        ++otettu;
    }
    if (otettu == 0 && !sanat.isEmpty()) {
        // Not even one word fits: as many of its characters as fit, at
        // least one, and the rest of it starts the next piece.
        QString sana = sanat[0];
        // Starting from one character makes each call consume something, which is what ends the
        // caller's loop. If four letters of "abcdef" fit, the piece gets "abcd" and "ef" is left
        // as the first word of the rest.
        int n = 1;
        while (n < sana.size() && p.TextWidth(pala + sana.left(n + 1)) <= leveys)
            ++n;
        pala += sana.left(n);
        sanat[0] = sana.mid(n);
    } else {
        sanat = sanat.mid(otettu);
    }
    // When the last word is used up exactly, only the indentation may remain; the caller trims
    // before testing for the end.
    loput = sanat.isEmpty() ? QString() : sisennys + sanat.join(QLatin1Char(' '));
    return pala;
}

} // namespace

void se_Print(const QString& teksti)
{
    kasitellen([&] {
        if (fe_TulostusKatkennut())
            return;
        printAtMargin(teksti);
    }, [] {
        lopetaTyo(Tyo::Lopetetaan);
        raportoi(2039, "euro", "se_Print", OsoitinEnnallaan);
    });
}

void se_se_TulostaSaraanMahtuen(vb::Variant& arvo, float leveys)
{
    sarakkeeseen(arvo, leveys, Sarake::Aina, QStringLiteral("euro:se_se_TulostaSaraanMahtuen"));
}

void se_se_TulostaSaraanMahtuen(const vb::Variant& arvo, float leveys)
{
    // The cutting works on a copy, so the caller's value stays whole. The copy has to be
    // non-const: that picks the other overload, while a const one would make this function call
    // itself without end.
    vb::Variant kopio = arvo;
    se_se_TulostaSaraanMahtuen(kopio, leveys);
}

// Behaves as se_se_TulostaSaraanMahtuen; only the routine name in the failure report differs.
void se_TulostaSaraanMahtuen(vb::Variant& arvo, float leveys)
{
    sarakkeeseen(arvo, leveys, Sarake::Aina, QStringLiteral("KoRsTulosta:se_TulostaSaraanMahtuen"));
}

void se_TulostaSaraanMahtuen(const vb::Variant& arvo, float leveys)
{
    vb::Variant kopio = arvo;
    se_TulostaSaraanMahtuen(kopio, leveys);
}

void TulostaSaraanMahtuen(vb::Variant& arvo, float leveys)
{
    sarakkeeseen(arvo, leveys, Sarake::VainLeveaan, QStringLiteral("KoRsTulosta:TulostaSaraanMahtuen"));
}

void TulostaSaraanMahtuen(const vb::Variant& arvo, float leveys)
{
    vb::Variant kopio = arvo;
    TulostaSaraanMahtuen(kopio, leveys);
}

void TulostaOikeaanReunaan(vb::Variant& arvo, float leveys)
{
    sarakkeeseen(arvo, leveys, Sarake::Oikealle, QStringLiteral("KoRsTulosta:TulostaOikeaanReunaan"));
}

void TulostaOikeaanReunaan(const vb::Variant& arvo, float leveys)
{
    vb::Variant kopio = arvo;
    TulostaOikeaanReunaan(kopio, leveys);
}

void PaperilleViiva(float x)
{
    kasitellen([&] {
        if (fe_TulostusKatkennut())
            return;
        // The step follows RaportinRivivali as it is at the time of the call, whereas PiirraViiva
        // keeps to 1.1.
        viiva(x, RaportinRivivali, false);
    }, [] {
        lopetaTyo(Tyo::Lopetetaan);
        raportoi(2033, "euro", "PaperilleViiva", OsoitinPalautetaan);
    });
}

void PaperilleKatkoviiva(float x)
{
    kasitellen([&] {
        if (fe_TulostusKatkennut())
            return;
        viiva(x, RaportinRivivali, true);
    }, [] {
        // Later rules of the next job are not to come out dashed.
        tulostin().setDrawStyle(printer::vbSolid);
        lopetaTyo(Tyo::Lopetetaan);
        raportoi(2033, "euro", "PaperilleKatkoviiva", OsoitinPalautetaan);
    });
}

void PiirraViiva(float x)
{
    kasitellen([&] {
        if (fe_TulostusKatkennut())
            return;
        viiva(x, 1.1, false);
    }, [] {
        lopetaTyo(Tyo::Lopetetaan);
        raportoi(296, "KoRsTulosta", "PiirraViiva", OsoitinPalautetaan);
    });
}

void se_TulostaViivatCmEiEndDoc(const QString& kuvio, float& x, float& y, float& korkeus, float& leveys)
{
    if (kuvio.isEmpty() || fe_TulostusKatkennut())
        return;
    printer::PrinterObject& p = tulostin();
    // Puts the printer's settings back at the end of the scope, so the width, scale and text mode
    // set below do not leak into the caller's printing.
    printer::SavedState tila(p);
    p.setDrawWidth(1);
    p.setScaleMode(printer::vbCentimeters);
    p.setFontTransparent(false);
    // The defaults are written through the references, so the caller sees the values used. A zero
    // therefore cannot be asked for as a real position or size.
    if (x == 0)
        x = 5;
    if (y == 0)
        y = 25;
    if (korkeus == 0)
        korkeus = 1.1f;
    if (leveys == 0)
        leveys = 10;
    // The empty pattern has returned above, so the size is not 0. With x = 5 and a width of 10,
    // "10110" gives modules of 2 cm and bars at 5-7, 9-11 and 11-13.
    const double moduuli = double(leveys) / kuvio.size();
    double kohta = x;
    for (const QChar merkki : kuvio) {
        // Any other character leaves a gap of the same width.
        if (merkki == QLatin1Char('1'))
            p.Line(kohta, y, kohta + moduuli, double(y) + korkeus, printer::vbBlack, printer::LineBox::BF);
        kohta += moduuli;
    }
    // Left at the last bar's corner, as the bars' line drawing leaves it.
    tila.keep(printer::SavedState::Position);
}

void se_TulostaRivitettyna(const QString& teksti)
{
    forms::setMousePointer(forms::vbDefault);
    printer::PrinterObject& p = tulostin();
    // Unit and font come before the measuring below, because ScaleWidth and TextWidth depend on
    // them. They are not put back afterwards.
    p.setScaleMode(printer::vbCentimeters);
    p.setFontTransparent(false);
    p.setFontName(QStringLiteral("Times New Roman"));
    p.setFontSize(12);
    p.setFontBold(false);
    p.setFontItalic(false);
    p.setFontUnderline(false);
    const double vasen = 1.5;
    // A ScaleWidth of 21 leaves 18.5 cm for the text.
    const double leveys = p.ScaleWidth() - vasen - 1.0;
    const QString crlf = QStringLiteral("\r\n");

    qsizetype alku = 0;
    while (alku < teksti.size()) {
        qsizetype loppu = teksti.indexOf(crlf, alku);
        // The last line may lack its CR LF. alku then passes the end and the loop stops; a text
        // that does end in CR LF gets no extra empty line.
        if (loppu < 0)
            loppu = teksti.size();
        // Spaces at the end of a line would otherwise count in its width and could force a
        // needless wrap. An empty line stays, as a line step with nothing printed.
        const QString rivi = vb::RTrim(teksti.mid(alku, loppu - alku));
        alku = loppu + crlf.size();
        if (p.TextWidth(rivi) <= leveys) {
            p.setCurrentX(vasen);
            p.PrintNoLineEnd(rivi);
            p.setCurrentY(p.CurrentY() + riviaskel(1.2));
            continue;
        }
        qsizetype blanks = 0;
        while (blanks < rivi.size() && rivi[blanks] == QLatin1Char(' '))
            ++blanks;
        // The leading spaces of the line are repeated before each of its pieces, so a wrapped
        // paragraph stays indented as a whole.
        const QString sisennys = rivi.left(blanks);
        QString loput = rivi;
        // Trimmed for the test because the rest may consist of the indentation alone, which would
        // otherwise print as a further line.
        while (!vb::Trim(loput).isEmpty()) {
            const QString pala = seuraavaPala(p, loput, sisennys, leveys);
            p.setCurrentX(vasen);
            p.PrintNoLineEnd(pala);
            p.setCurrentY(p.CurrentY() + riviaskel(1.2));
        }
    }
    p.EndDoc();
    forms::setMousePointer(forms::vbDefault);
}

void se_TulostaPaperilleMahtuen(const QString& teksti, float x)
{
    kasitellen([&] {
        if (fe_TulostusKatkennut())
            return;
        printer::PrinterObject& p = tulostin();
        // The space is measured from the current x, while the lines start at the parameter x. The
        // two have to agree for the lines to end at the right edge.
        const double leveys = p.ScaleWidth() - p.CurrentX();
        // Already beyond the right edge: the user gets a message and the job stays open. A width
        // of exactly 0 goes on and prints one character to a line.
        if (leveys < 0) {
            forms::setMousePointer(forms::vbDefault);
            forms::MsgBox(QStringLiteral("Sisäinen virhe: x ulkona paperilta!"));
            return;
        }
        QString loput = vb::Trim(teksti);
        bool ensimmainen = true;
        while (!loput.isEmpty()) {
            QString rivi = loput;
            QString seuraava;
            // Words move from the end of rivi to the front of seuraava until rivi fits, which
            // keeps their order. If only "aa bb" of "aa bb cc dd" fits, "dd" goes first and "cc"
            // is put before it, so the next round starts from "cc dd".
            while (p.TextWidth(rivi) > leveys) {
                const qsizetype vali = rivi.lastIndexOf(QLatin1Char(' '));
                QString pois;
                if (vali >= 0) {
                    pois = vb::Trim(rivi.mid(vali + 1));
                    rivi = vb::Trim(rivi.left(vali));
                    seuraava = seuraava.isEmpty() ? pois : pois + QLatin1Char(' ') + seuraava;
                } else {
                    // One word wider than the space: cut by characters, but
                    // keep one so that a space narrower than a character
                    // still gets somewhere.
                    if (rivi.size() <= 1)
                        break;
                    // With room for four letters, "abcdef" becomes "abcd", and "ef" goes before
                    // the words already moved: "ef gh" if "gh" was taken off earlier.
                    qsizetype n = rivi.size() - 1;
                    while (n > 1 && p.TextWidth(rivi.left(n)) > leveys)
                        --n;
                    pois = vb::Trim(rivi.mid(n));
                    rivi = rivi.left(n);
                    seuraava = seuraava.isEmpty() ? pois : pois + QLatin1Char(' ') + seuraava;
                }
            }
            // The step comes before a line and not after it, which leaves y on the last line
            // printed.
            if (!ensimmainen)
                p.setCurrentY(p.CurrentY() + riviaskel(1.2));
            ensimmainen = false;
            p.setCurrentX(x);
            p.PrintNoLineEnd(rivi);
            loput = seuraava;
        }
    }, [] {
        // An error other than the printer's is only reported here; the job stays open and the
        // caller's printout goes on.
        lopetaTyo(Tyo::Jatkuu);
        raportoi(8270, "EuroBasYht2", "se_TulostaPaperilleMahtuen", OsoitinPalautetaan);
    });
}

void se_TulostaPvmJaRaha()
{
    kasitellen([&] {
        if (fe_TulostusKatkennut())
            return;
        printer::PrinterObject& p = tulostin();
        // The position is restored too, as nothing is kept here, so these lines can be added in
        // the middle of a page without moving the caller's y.
        printer::SavedState tila(p);
        p.setCurrentX(10);
        p.setCurrentY(1.0);
        const QString pvmTiedosto = OhjelmaKansio + QStringLiteral("tulpvm.oma");
        if (fe_LueIniHiljaa(pvmTiedosto, QString(), QStringLiteral("optKylla")) == QLatin1String("True")) {
            const QString rivi = QStringLiteral("Tulostettu ")
                                 + fe_LueIniHiljaa(pvmTiedosto, QString(), QStringLiteral("txtTulostuspaiva"));
            p.setCurrentX(19 - p.TextWidth(rivi));
            p.Print(rivi);
        }
        if (fe_LueIniHiljaa(OhjelmaKansio + QStringLiteral("tulraha.oma"), QString(), QStringLiteral("optKylla"))
            == QLatin1String("True")) {
            // Any currency unit other than "mk" is printed as euro.
            const QString rivi = YrityksenRahayksikko == QLatin1String("mk")
                                     ? QStringLiteral("Rahayksikkö = mk")
                                     : QStringLiteral("Rahayksikkö = euro");
            p.setCurrentX(19 - p.TextWidth(rivi));
            p.Print(rivi);
        }
    }, [] {
        lopetaTyo(Tyo::Jatkuu);
        raportoi(8642, "euro", "se_TulostaPvmJaRaha", OsoitinEnnallaan);
    });
}

void se_PaperilleOtsikko(const QString& otsikko, const QString& alaotsikko1, const QString& alaotsikko2,
                         const vb::Variant&, const vb::Variant&, const vb::Variant&, const vb::Variant&,
                         const vb::Variant&, const vb::Variant&)
{
    kasitellen([&] {
        if (fe_TulostusKatkennut())
            return;
        // Set before anything is drawn, because printAtMargin and viiva below already use the left
        // margin and the line step.
        RaportinAlareuna = 2.5f;
        RaportinVasenReuna = 1.5f;
        RaportinSarakevali = 0.1f;
        RaportinRivivali = 1.1f;
        printer::PrinterObject& p = tulostin();
        const QString pvmTiedosto = YritysKansio + QStringLiteral("tulpvm.oma");
        // Here only "0" turns the date off, and the file comes from the company folder;
        // se_TulostaPvmJaRaha reads the program folder and wants "True".
        if (fe_LueIniHiljaa(pvmTiedosto, QString(), QStringLiteral("chkTulostetaan")) != QLatin1String("0")) {
            const QString pvm = fe_LueIniHiljaa(pvmTiedosto, QString(), QStringLiteral("txtTulostuspaiva"));
            // Only x is set, so the date lands at the height where the printer stands on entry.
            p.setCurrentX(19 - p.TextWidth(pvm));
            p.PrintNoLineEnd(pvm);
        }
        {
            // The block confines 14 pt bold to the title: its end brings the old font back, while
            // the kept position lets the next lines follow below the title.
            printer::SavedState tila(p);
            p.setCurrentY(1.0);
            p.setCurrentX(RaportinVasenReuna);
            p.setFontBold(true);
            p.setFontSize(14);
            p.Print(otsikko);
            tila.keep(printer::SavedState::Position);
        }
        p.Print();
        printAtMargin(YritysNimi);
        if (!alaotsikko1.isEmpty())
            printAtMargin(alaotsikko1);
        if (!alaotsikko2.isEmpty())
            printAtMargin(alaotsikko2);
        p.Print();
        // viiva first goes down one line step. Taking that step back beforehand and adding 0.1
        // puts the rule 0.1 cm below the point where the empty line ended.
        p.setCurrentY(p.CurrentY() - riviaskel(RaportinRivivali) + 0.1);
        viiva(RaportinVasenReuna, RaportinRivivali, false);
    }, [] {
        lopetaTyo(Tyo::Lopetetaan);
        raportoi(2031, "euro", "se_PaperilleOtsikko", OsoitinPalautetaan);
    });
}

// Changes the font for the caller: the size is put back, but bold, italic, underline and
// strikethrough are off afterwards, whatever they were before.
void TulostaSivunAlaosa(double vasen, double alareuna, double oikea, bool marginaalienValiin)
{
    printer::PrinterObject& p = tulostin();
    const double koko = p.FontSize();
    p.setFontSize(14);
    p.setFontBold(false);
    p.setFontItalic(true);
    p.setFontUnderline(false);
    p.setFontStrikethru(false);
    // With a ScaleHeight of 29.7 and a bottom margin of 2.5 the rule lies at 27.2.
    const double y = p.ScaleHeight() - alareuna;
    p.setCurrentY(y);
    p.Line(vasen, y, p.ScaleWidth() - oikea, y);
    p.Print();
    p.Print();
    const QString sivu = QStringLiteral("Sivu ") + QString::number(p.Page());
    const double alku = marginaalienValiin ? vasen : 0.0;
    const double loppu = p.ScaleWidth() - (marginaalienValiin ? oikea : 0.0);
    // Between the margins 1.5 and 1 on a width of 21, a text 1.5 wide starts at (20 + 1.5 - 1.5) /
    // 2 = 10, which centres it on 10.75.
    p.setCurrentX((loppu + alku - p.TextWidth(sivu)) / 2);
    p.Print(sivu);
    p.setFontItalic(false);
    p.setFontSize(koko);
}

void se_RsPaperilleFooter()
{
    kasitellen([&] {
        if (fe_TulostusKatkennut())
            return;
        // Relies on the margins as the program state has them now. No right margin is given, so
        // the rule runs to the right edge and the page number is centred on the full width.
        TulostaSivunAlaosa(RaportinVasenReuna, RaportinAlareuna);
    }, [] {
        // A printer error here used to pass in silence and leave the job
        // open for the caller to go on with.
        lopetaTyo(Tyo::Lopetetaan);
        raportoi(2030, "euro", "se_RsPaperilleFooter", OsoitinPalautetaan);
    });
}

} // namespace kolvek

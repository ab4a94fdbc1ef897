/*
 * Prints a record set as a columned report on the printer, and supplies the page headings and the
 * variants that print into a job the caller has open. An entry point bundles its arguments into an
 * Ajo and its differences into an Asetukset; se_RsMoottori then runs aja, which fills in missing
 * widths and codes, builds the column list, and prints heading, records and closing. Headings and
 * rows walk the same column list, so they line up. Position, font and page live in the one shared
 * printer object, and the margins in the Raportin globals, so the order of the steps matters. A
 * failure ends the job inside the nearest handler, which is why the code asks tyoKaynnissa() again
 * after calls that print.
 */
#include "shared/printing/rspaperille.h"

#include "platform/forms/msgbox.h"
#include "platform/jet/field.h"
#include "platform/printer/printerobject.h"
#include "platform/printer/savedstate.h"
#include "platform/runtime/error.h"
#include "platform/runtime/format.h"
#include "shared/errors/virhesuoja.h"
#include "shared/printing/rsmoottori.h"
#include "shared/printing/tulostuksenaloitus.h"
#include "shared/printing/tulostusrutiinit.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/ohjelmatila.h"

namespace kolvek {

namespace rsmoottori {

namespace {

printer::PrinterObject& tulostin()
{
    return printer::Printer();
}

// Sets the shared margins, in centimetres, that cell positions, rules, the line step and the
// page-full test read. They are globals, so a heading that calls this also changes them for the
// rows that follow.
void asetaGeometria(float alareuna)
{
    RaportinAlareuna = alareuna;
    RaportinVasenReuna = 1.5f;
    RaportinSarakevali = 0.1f;
    RaportinRivivali = 1.1f;
}

// The first step of a handler: the job is ended (thrown away after a
// printer error) and marked, so that nothing more goes to it. False when
// the primitives had ended it already and told the user of this very
// printer error.
bool lopetaTyo()
{
    if (fe_TulostusKatkennut())
        return vb::Err().Number != 482;
    se_LopetaTyoVirheessa();
    return true;
}

// Runs runko under a handler that ends the job before it reports, with kutsurivi and nimi telling
// which routine failed. When lopetaTyo says the user already knows of the printer error, only the
// mouse pointer is put back, so that one failure does not give two boxes.
template <typename F>
void suojaten(int kutsurivi, const QString& nimi, F&& runko)
{
    kasitellen(std::forward<F>(runko), [&] {
        if (lopetaTyo())
            raportoi(kutsurivi, "euro", nimi, OsoitinPalautetaan);
        else
            forms::setMousePointer(forms::vbDefault);
    });
}

// --- headings ---------------------------------------------------------------

enum class Ylos { Aina, VainAlussa, Ei };

// What sets the page headings apart; the defaults give the ordinary heading of a job of the
// report's own. ylos decides whether the title moves to y 1.0, and tyhjaAlaotsikoidenJalkeen moves
// the empty line from below the company name to below the subtitles.
struct Otsikkotapa {
    bool pvmJaRaha = false;
    bool geometria = true;
    Ylos ylos = Ylos::Aina;
    bool yritys = true;
    bool tyhjaAlaotsikoidenJalkeen = false;
    bool kaksiOikealle = false;
    bool viivoin = false;
};

void marginaaliin(const QString& teksti)
{
    // se_Print's handler tells of its own failure; the heading then finds
    // the job ended.
    se_Print(teksti);
}

// Steps 6 to 8 of the page heading: a rule, the heading row, a rule.
void otsikkorivi(const QList<Sarake>& sarakkeet, bool kaksiOikealle, bool viivoin, bool ekaViiva = true,
                 float viivanX = -1)
{
    printer::PrinterObject& p = tulostin();
    if (ekaViiva) {
        // Goes back one line step and down 0.1 cm, so that the rule sits close under the text
        // above. With a text height of 0.4 cm the step is 0.44, and y 5.00 becomes 4.66.
        p.setCurrentY(p.CurrentY() - riviaskel() + 0.1);
        PaperilleViiva(RaportinVasenReuna);
    }
    double x = RaportinVasenReuna;
    bool edellinenOikealle = false;
    // Kept for the whole row, because printing a cell may move the current position.
    const double y = p.CurrentY();
    for (const Sarake& s : sarakkeet) {
        if (!tyoKaynnissa())
            return;
        // tulostaRivi adds the same 0.3 cm after a right-aligned column; the two must agree or the
        // headings drift off their columns. With margin 1.5, a first width of 3 and gap 0.1, the
        // second column starts at 4.6, or at 4.9 after a right-aligned first one.
        if (viivoin && edellinenOikealle)
            x += 0.3;
        // For this one code the caller chooses the heading's side; the cells below still follow
        // s.oikealle, and so does the 0.3 cm shift of the next column.
        const bool oikealle =
            s.koodi == Sarakekoodi::KaksiDesimaaliaEiSummaa ? kaksiOikealle : s.oikealle;
        p.setCurrentY(y);
        p.setCurrentX(fe_SolunAlku(x, s.leveys, p.TextWidth(s.otsikko), oikealle));
        se_TulostaSaraanMahtuen(vb::Variant(s.otsikko), s.leveys);
        edellinenOikealle = s.oikealle;
        x += s.leveys + RaportinSarakevali;
    }
    // A negative viivanX stands for the left margin.
    PaperilleViiva(viivanX < 0 ? RaportinVasenReuna : viivanX);
}

// The full page heading: date, title, company name, subtitles and the heading row. Text outside
// the title block uses the font that is current on entry, so the font must be set before the call.
void sivuotsikko(const QList<Sarake>& sarakkeet, const QString& otsikko, const QString& alaotsikko1,
                 const QString& alaotsikko2, const Otsikkotapa& t)
{
    if (!tyoKaynnissa())
        return;
    printer::PrinterObject& p = tulostin();
    if (t.pvmJaRaha)
        se_TulostaPvmJaRaha();
    if (t.geometria)
        asetaGeometria(2.5f);
    const QString pvmTiedosto = YritysKansio + QStringLiteral("tulpvm.oma");
    // Anything but "0" prints the date, an empty setting included.
    if (fe_LueIniHiljaa(pvmTiedosto, QString(), QStringLiteral("chkTulostetaan")) != QLatin1String("0")) {
        const QString pvm = fe_LueIniHiljaa(pvmTiedosto, QString(), QStringLiteral("txtTulostuspaiva"));
        // Aligns the date to end at x = 19 cm: a text 2 cm wide starts at 17. It goes on the line
        // where the heading finds the printer, before the title moves y.
        p.setCurrentX(19 - p.TextWidth(pvm));
        p.PrintNoLineEnd(pvm);
    }
    {
        // The bold 14 point font is for the title only. The saved state is put back at the end of
        // the block, while keep() lets the position stay below the title instead of jumping back
        // over it.
        printer::SavedState tila(p);
        // VainAlussa moves down only on an untouched page, so a heading further down a caller's
        // page follows what is already printed there. With Ylos::Ei the caller's y stands.
        if (t.ylos == Ylos::Aina || (t.ylos == Ylos::VainAlussa && p.CurrentY() == 0))
            p.setCurrentY(1.0);
        p.setCurrentX(RaportinVasenReuna);
        p.setFontBold(true);
        p.setFontSize(14);
        p.Print(otsikko);
        tila.keep(printer::SavedState::Position);
    }
    p.Print();
    if (t.yritys) {
        marginaaliin(YritysNimi);
        if (!t.tyhjaAlaotsikoidenJalkeen && tyoKaynnissa())
            p.Print();
    }
    // An empty subtitle is skipped altogether and takes no line.
    if (!alaotsikko1.isEmpty())
        marginaaliin(alaotsikko1);
    if (!alaotsikko2.isEmpty())
        marginaaliin(alaotsikko2);
    if (t.tyhjaAlaotsikoidenJalkeen && tyoKaynnissa())
        p.Print();
    if (tyoKaynnissa())
        otsikkorivi(sarakkeet, t.kaksiOikealle, t.viivoin);
}

// The lighter heading for continuation pages: a 12 point title with no date, company name or
// margins of its own. It prints at the current y, so whoever starts the page must set the position
// first.
void toinenOtsikko(const QList<Sarake>& sarakkeet, const QString& otsikko, const QString& alaotsikko1,
                   const QString& alaotsikko2)
{
    if (!tyoKaynnissa())
        return;
    printer::PrinterObject& p = tulostin();
    {
        printer::SavedState tila(p);
        p.setCurrentX(RaportinVasenReuna);
        p.setFontSize(12);
        p.Print(otsikko);
        tila.keep(printer::SavedState::Position);
    }
    if (!alaotsikko1.isEmpty())
        marginaaliin(alaotsikko1);
    if (!alaotsikko2.isEmpty())
        marginaaliin(alaotsikko2);
    if (tyoKaynnissa())
        otsikkorivi(sarakkeet, false, false);
}

// This and the next four take a ready column list, so the engine's page breaks need not read the
// lists again. Each has its own handler: a failing heading is reported under the heading's name,
// and the engine learns of it from tyoKaynnissa().
void paaOtsikko(const QList<Sarake>& s, const QString& o, const QString& a1, const QString& a2)
{
    suojaten(2031, QStringLiteral("se_RsPaperilleOtsikko"), [&] { sivuotsikko(s, o, a1, a2, Otsikkotapa{}); });
}

void riviOtsikko(const QList<Sarake>& s)
{
    suojaten(2031, QStringLiteral("se_RsPaperilleOtsikkoRivi"), [&] {
        if (tyoKaynnissa())
            otsikkorivi(s, false, false);
    });
}

void toinen(const QList<Sarake>& s, const QString& o, const QString& a1, const QString& a2)
{
    suojaten(20311, QStringLiteral("se_RsPaperilleOtsikkoToinen"), [&] { toinenOtsikko(s, o, a1, a2); });
}

void eiEnddocOtsikko(const QList<Sarake>& s, const QString& o, const QString& a1, const QString& a2)
{
    suojaten(2047, QStringLiteral("se_RsPaperilleOtsikkoEiEnddoc"), [&] {
        Otsikkotapa t;
        t.pvmJaRaha = true;
        // The engine has set the margins already. Setting them here would replace the 2.0 cm
        // bottom margin of se_RsPaperilleEiEnddoc with 2.5 cm.
        t.geometria = false;
        t.ylos = Ylos::VainAlussa;
        t.yritys = false;
        sivuotsikko(s, o, a1, a2, t);
    });
}

void viivoinOtsikko(const QList<Sarake>& s, const QString& o, const QString& a1, const QString& a2)
{
    // Reported under the ordinary heading's number and name, although the layout differs by the
    // 0.3 cm shifts.
    suojaten(2031, QStringLiteral("se_RsPaperilleOtsikko"), [&] {
        Otsikkotapa t;
        t.viivoin = true;
        sivuotsikko(s, o, a1, a2, t);
    });
}

// --- the engine -------------------------------------------------------------

void uusiSivu()
{
    se_SailytaTulostinfontti();
}

// The text of one cell, used for measuring, printing and summing alike. Null gives an empty text.
QString solunTeksti(const Asetukset& a, const Sarake& s, const vb::Variant& arvo)
{
    if (arvo.isNull())
        return QString();
    // Comes before the general formatting and replaces it for the two-decimal codes: at least two
    // and at most eight decimals, so 12.5 is shown with two and 1.23456 with five.
    if (a.kuusiDesimaalia
        && (s.koodi == Sarakekoodi::KaksiDesimaalia || s.koodi == Sarakekoodi::KaksiDesimaaliaSumma))
        return vb::Format(arvo, QStringLiteral("##############0.00######"));
    // The regional form overrides the report's own only for codes outside the grammar; known codes
    // keep a.tekstimuoto.
    const Tekstimuoto muoto = a.muutAlueellisesti && s.muuKoodi ? Tekstimuoto::Alueellinen : a.tekstimuoto;
    QString teksti = fe_SolunTeksti(arvo, s.koodi, muoto);
    // Cuts eleven characters, the eight of "Mittari_" and the three after them: "Mittari_01_Vesi"
    // becomes "Vesi". A text of eleven characters or fewer becomes empty. Only string values are
    // touched.
    if (a.mittari && arvo.isString() && teksti.startsWith(QLatin1String("Mittari_")))
        teksti = teksti.mid(11);
    return teksti;
}

void leikaten(const Asetukset& a, const QString& teksti, float leveys)
{
    if (a.leikkaus == Leikkaus::Paa)
        se_se_TulostaSaraanMahtuen(vb::Variant(teksti), leveys);
    else
        se_TulostaSaraanMahtuen(vb::Variant(teksti), leveys);
}

// One record's row at the current y; true when it was a row of rules only.
bool tulostaRivi(const Asetukset& a, Ajo& ajo, bool ensimmainen)
{
    // The row is printed cell by cell without leaving its line: y is put back at the end, and aja
    // makes the step down. False is also the answer when the job ends halfway.
    printer::PrinterObject& p = tulostin();
    jet::Recordset& rs = *ajo.rs;
    const double y = p.CurrentY();
    const int viimeinen = rs.Fields().Count() - 1;
    // A record whose first field reads EROTUS gets its last field in bold, the other cells staying
    // as they are.
    const bool erotus = a.erotusLihava && rs[0].Value().toStringOr() == QLatin1String("EROTUS");
    double x = RaportinVasenReuna;
    bool edellinenOikealle = false;
    bool viivarivi = false;
    for (const Sarake& s : ajo.sarakkeet) {
        if (!tyoKaynnissa())
            return false;
        if (a.viivoin && edellinenOikealle)
            x += 0.3;
        const vb::Variant arvo = rs[s.kentta].Value();
        const QString teksti = solunTeksti(a, s, arvo);
        // Sums are kept by the field's number in the record, not by the column's place on paper,
        // and summarivi reads them the same way. The sum is taken before printing and for null
        // values too, so se_LisaaSummaan gets the raw value as well as the text.
        se_LisaaSummaan(ajo.summat[size_t(s.kentta)], s.koodi, arvo, teksti);
        p.setCurrentY(y);
        // In these reports a text that begins with five dashes stands for a rule: a line is drawn
        // over the column's width instead. One such cell makes the whole row count as a rule row,
        // which aja follows with a smaller step.
        if (a.viivoin && teksti.startsWith(QLatin1String("-----"))) {
            p.Line(x, y, x + s.leveys, y);
            p.setCurrentY(y);
            viivarivi = true;
        } else if (!arvo.isNull()) {
            const bool lihava = erotus && s.kentta == viimeinen;
            p.setCurrentX(fe_SolunAlku(x, s.leveys, p.TextWidth(teksti), s.oikealle));
            if (lihava)
                p.setFontBold(true);
            // The cells of the first record may run past their column's width; from the second
            // record on they are cut to fit.
            if (ensimmainen && a.ensimmainenLeikkaamatta)
                p.PrintNoLineEnd(teksti);
            else
                leikaten(a, teksti, s.leveys);
            if (lihava)
                p.setFontBold(false);
        }
        // Called for null cells and drawn rules as well, with the text that belongs to them.
        if (ajo.solussa)
            ajo.solussa(s, teksti);
        edellinenOikealle = s.oikealle;
        x += s.leveys + RaportinSarakevali;
    }
    p.setCurrentY(y);
    return viivarivi;
}

// Prints the sums at the current y, right-aligned whatever the column's own side. A column for
// which fe_SummarivinTeksti gives no text is left blank, but its width still counts, so the next
// sum lands in its place.
void summarivi(const Asetukset& a, Ajo& ajo)
{
    printer::PrinterObject& p = tulostin();
    const double y = p.CurrentY();
    double x = RaportinVasenReuna;
    for (const Sarake& s : ajo.sarakkeet) {
        if (!tyoKaynnissa())
            return;
        const QString teksti = fe_SummarivinTeksti(s.koodi, ajo.summat[size_t(s.kentta)]);
        if (!teksti.isEmpty()) {
            p.setCurrentY(y);
            p.setCurrentX(fe_SolunAlku(x, s.leveys, p.TextWidth(teksti), true));
            leikaten(a, teksti, s.leveys);
        }
        x += s.leveys + RaportinSarakevali;
    }
}

// The whole run, in a fixed order: empty test, job, scale and font, lists, heading, records,
// closing. Errors go up to the handler of se_RsMoottori; the early returns are for a job that did
// not start or has been ended already.
void aja(const Asetukset& a, Ajo& ajo)
{
    jet::Recordset& rs = *ajo.rs;
    // Both ends at once means that there are no records. It is tested before the job starts, so
    // the quiet and message cases return without touching the printer.
    const bool tyhja = rs.Bof() && rs.Eof();
    if (tyhja) {
        switch (a.tyhjana) {
        case Tyhjana::Viesti:
            // eiViestia silences this message only, not the one titled with the report's title.
            if (!ajo.eiViestia)
                forms::MsgBox(QStringLiteral("Ei tulostettavia rivejä."), forms::vbInformation,
                              QStringLiteral("Tulostus ruudulle"));
            return;
        case Tyhjana::ViestiOtsikolla:
            forms::MsgBox(QStringLiteral("Ei tulostettavia rivejä."), forms::vbInformation, ajo.otsikko);
            return;
        case Tyhjana::Hiljaa:
            return;
        // Goes on with no records: the loop below is never entered, and the sums stay at zero for
        // the closing.
        case Tyhjana::Tulostetaan:
            break;
        }
    }
    if (a.omaTyo) {
        if (!fe_AloitaTulostus())
            return;
        // Must come before ScaleWidth is read for the default widths, since turning the paper
        // changes the room there is.
        if (ajo.vaaka)
            AsetaVaakatulostus();
    } else if (fe_TulostusKatkennut()) {
        return; // the caller's job has been ended already
    }

    printer::PrinterObject& p = tulostin();
    // The margins, widths and steps here are centimetres, so the scale is set before anything is
    // measured.
    p.setScaleMode(printer::vbCentimeters);
    if (a.asetaTulostin)
        p.setFontTransparent(false);
    // An empty name and a size below 1 fall back to Times New Roman and 10 points. The font must
    // stand before h is measured further down.
    p.setFontName(ajo.fonttinimi.isEmpty() ? QStringLiteral("Times New Roman") : ajo.fonttinimi);
    p.setFontSize(ajo.fonttikoko < 1 ? 10 : ajo.fonttikoko);
    asetaGeometria(a.alareuna);

    const int kenttia = rs.Fields().Count();
    if (ajo.leveydet->isEmpty()) {
        if (a.kapeatOletusleveydet) {
            // Shares out what the left margin, 0.3 cm and a gap of 0.1 per field leave. With a
            // ScaleWidth of 21 and five fields: (21 - 1.5 - 0.3 - 0.5) / 5 = 3.74 cm, written once
            // for each field.
            const double leveys = (p.ScaleWidth() - 1.5 - 0.3 - kenttia * 0.1) / kenttia;
            *ajo.leveydet = (vb::formatNumber(leveys, QStringLiteral("0.00######")) + QLatin1Char(';'))
                                .repeated(kenttia);
        } else {
            *ajo.leveydet = fe_OletusLeveydet(kenttia, p.ScaleWidth(), RaportinVasenReuna, RaportinSarakevali);
        }
    }
    // Defaults are written into the caller's variables, like the widths above, so a later call
    // with the same variables finds them filled and uses the same layout. Both lists must be
    // complete before fe_Sarakkeet reads them.
    if (ajo.koodit->isEmpty())
        *ajo.koodit = fe_OletusKoodit(rs);
    ajo.sarakkeet = fe_Sarakkeet(rs, ajo.otsikot, *ajo.leveydet, *ajo.koodit, a.koodiKaksi);

    // The body font's height, taken once before a heading is printed, so the page test stays the
    // same for the whole run.
    const double h = naytekorkeus();
    // True when fewer than varaa text heights are left above the bottom margin. On a page 29.7
    // high, with margin 2.5, h 0.4 and varaa 1, the page is full once y passes 26.8. The margin is
    // read at each call, so one set by a heading counts.
    const auto sivuTaynna = [&](double varaa) {
        return p.CurrentY() > p.ScaleHeight() - RaportinAlareuna - varaa * h;
    };
    const auto sivunvaihto = [&] {
        se_RsPaperilleFooter();
        uusiSivu();
        // toinenOtsikko prints where it stands and would otherwise start at the very top edge; the
        // other kinds see to their own position.
        if (a.jatkoOtsikko == Otsikkolaji::Toinen && tyoKaynnissa())
            p.setCurrentY(1.0);
        se_RsOtsikkoLajina(a.jatkoOtsikko, ajo);
    };

    if (a.otsikkoAlussa) {
        // With otsikkoVainSivunAlussa a table that continues a page already begun in the caller's
        // job goes without a heading.
        if (!a.otsikkoVainSivunAlussa || p.CurrentY() == 0)
            se_RsOtsikkoLajina(a.otsikko, ajo);
        // Keeps the first record off a page that the heading, or the caller's earlier text, has
        // filled. The heading is then printed on the new page too.
        if (sivuTaynna(1) && tyoKaynnissa())
            sivunvaihto();
    }
    // One sum for each field of the record set, shown or not, because the sums are indexed by
    // field number.
    ajo.summat.assign(size_t(kenttia), 0.0);

    // The caller may have left the record set anywhere. An empty one has no first record to move
    // to.
    if (!tyhja)
        rs.MoveFirst();
    bool ensimmainen = true;
    while (!rs.Eof()) {
        if (!tyoKaynnissa())
            return;
        const bool viivarivi = tulostaRivi(a, ajo, ensimmainen);
        ensimmainen = false;
        // Before MoveNext, so the callback still sees the record that was just printed.
        if (ajo.rivinJalkeen)
            ajo.rivinJalkeen();
        rs.MoveNext();
        // A row of rules needs little room: with h 0.4 it moves down 0.08 cm, an ordinary row
        // 0.44.
        p.setCurrentY(p.CurrentY() + (viivarivi ? 0.2 * h : riviaskel()));
        // Leaves before the page test, so that the last record does not start a new page; the
        // closing makes its own test.
        if (rs.Eof() || !tyoKaynnissa())
            break;
        // The last page the limit allows keeps room for the closing rule
        // and the sum row, so that the report has no more pages than that.
        if (a.sivuraja && TilastonSivuraja > 0 && p.Page() >= TilastonSivuraja
            && p.CurrentY() + riviaskel() > p.ScaleHeight() - RaportinAlareuna - a.loppuvara * h)
            break;
        if (sivuTaynna(1))
            sivunvaihto();
    }
    if (!tyoKaynnissa())
        return;

    if (a.loppu == Loppu::EiSummarivia) {
        // The loop has stepped past the last row already. This brings y back to that row's line,
        // where the caller's job goes on.
        p.setCurrentY(p.CurrentY() - riviaskel());
    } else {
        // The rule and the sum row must fit together. If they do not, they move to a new page,
        // where the rule that ends the heading stands in for the closing rule.
        if (sivuTaynna(a.loppuvara)) {
            sivunvaihto();
        } else {
            // Back to the last row's line, since the rule routines are called from the line of the
            // text they follow, as otsikkorivi does after its cells.
            p.setCurrentY(p.CurrentY() - riviaskel());
            if (a.katkoviivaSummalle)
                PaperilleKatkoviiva(RaportinVasenReuna);
            else
                PaperilleViiva(RaportinVasenReuna);
        }
        if (a.loppu == Loppu::Summarivi) {
            summarivi(a, ajo);
            const bool tekstit = !ajo.lopputeksti[0].isEmpty() || !ajo.lopputeksti[1].isEmpty()
                                  || !ajo.lopputeksti[2].isEmpty();
            if (tekstit) {
                // Printed only when there is a closing text, so a report without any gets nothing
                // after its sums.
                se_Print(QString());
                for (const QString& t : ajo.lopputeksti) {
                    if (!t.isEmpty())
                        se_Print(t);
                }
            }
        } else if (ajo.lopuksi && tyoKaynnissa()) {
            // The run prints its own closing here, after the rule or the new heading, with
            // ajo.summat complete for it to use.
            ajo.lopuksi(ajo);
        }
    }
    if (a.valiLopussa > 0 && tyoKaynnissa())
        p.setCurrentY(p.CurrentY() + a.valiLopussa * riviaskel());
    // A caller's job gets neither the last footer nor EndDoc from here; the caller ends it. The
    // footer may itself fail and end the job, hence the test before EndDoc.
    if (a.omaTyo) {
        se_RsPaperilleFooter();
        if (tyoKaynnissa())
            p.EndDoc();
    }
}

} // namespace

// Measured in the font current at the call, so a change of font also changes riviaskel. The two
// letters reach above and below the line, which gives the full height.
double naytekorkeus()
{
    return tulostin().TextHeight(QStringLiteral("dq"));
}

// Text height times the shared line spacing: 0.4 cm at 1.1 gives 0.44. asetaGeometria must have
// run first.
double riviaskel()
{
    return RaportinRivivali * naytekorkeus();
}

bool tyoKaynnissa()
{
    return !fe_TulostusKatkennut();
}

void se_RsOtsikkoLajina(Otsikkolaji laji, Ajo& ajo)
{
    switch (laji) {
    case Otsikkolaji::Paa:
        paaOtsikko(ajo.sarakkeet, ajo.otsikko, ajo.alaotsikko1, ajo.alaotsikko2);
        break;
    case Otsikkolaji::EiEnddoc:
        eiEnddocOtsikko(ajo.sarakkeet, ajo.otsikko, ajo.alaotsikko1, ajo.alaotsikko2);
        break;
    case Otsikkolaji::Toinen:
        toinen(ajo.sarakkeet, ajo.otsikko, ajo.alaotsikko1, ajo.alaotsikko2);
        break;
    case Otsikkolaji::RiviTaiPaa:
        // y is 0 only on a page where nothing has moved the position yet, so a table in the middle
        // of a page gets the heading row alone.
        if (tulostin().CurrentY() == 0)
            paaOtsikko(ajo.sarakkeet, ajo.otsikko, ajo.alaotsikko1, ajo.alaotsikko2);
        else
            riviOtsikko(ajo.sarakkeet);
        break;
    case Otsikkolaji::Viivoin:
        viivoinOtsikko(ajo.sarakkeet, ajo.otsikko, ajo.alaotsikko1, ajo.alaotsikko2);
        break;
    }
}

void se_RsMoottori(const Asetukset& a, Ajo& ajo)
{
    suojaten(a.kutsurivi, a.nimi, [&] { aja(a, ajo); });
}

// Keeps pointers to the record set and to the width and code strings, so these must outlive the
// run; the other texts are held by value. Closing texts, flags and callbacks are left at their
// defaults for the caller to set.
Ajo ajoksi(jet::Recordset& rs, const QString& otsikko, const QString& alaotsikko1, const QString& alaotsikko2,
           const QString& otsikot, QString& leveydet, QString& koodit, int fonttikoko, const QString& fonttinimi)
{
    Ajo ajo;
    ajo.rs = &rs;
    ajo.otsikko = otsikko;
    ajo.alaotsikko1 = alaotsikko1;
    ajo.alaotsikko2 = alaotsikko2;
    ajo.otsikot = otsikot;
    ajo.leveydet = &leveydet;
    ajo.koodit = &koodit;
    ajo.fonttikoko = fonttikoko;
    ajo.fonttinimi = fonttinimi;
    return ajo;
}

} // namespace rsmoottori

using namespace rsmoottori;

namespace {

// The options of the copies that print into the caller's job.
Asetukset kutsujanTyohon(int kutsurivi, const char* nimi)
{
    // The caller has started the job and will end it. Page breaks inside the run still print a
    // footer and a new heading.
    Asetukset a;
    a.kutsurivi = kutsurivi;
    a.nimi = QString::fromUtf8(nimi);
    a.omaTyo = false;
    a.asetaTulostin = false;
    a.kapeatOletusleveydet = true;
    a.kuusiDesimaalia = true;
    a.leikkaus = Leikkaus::Kopio;
    return a;
}

} // namespace

void se_RsPaperille(jet::Recordset& rs, const QString& otsikko, const QString& alaotsikko1,
                    const QString& alaotsikko2, const QString& lopputeksti1, const QString& lopputeksti2,
                    const QString& lopputeksti3, const QString& otsikot, QString& leveydet, QString& koodit,
                    const QString& eiKaytossa, int fonttikoko, const QString& fonttinimi,
                    const std::optional<vb::Variant>& eiViestia, const std::optional<vb::Variant>& vaaka)
{
    Q_UNUSED(eiKaytossa);
    Ajo ajo = ajoksi(rs, otsikko, alaotsikko1, alaotsikko2, otsikot, leveydet, koodit, fonttikoko, fonttinimi);
    ajo.lopputeksti[0] = lopputeksti1;
    ajo.lopputeksti[1] = lopputeksti2;
    ajo.lopputeksti[2] = lopputeksti3;
    // Being given is what counts here, not the value: an argument that holds False also silences
    // the message, and vaaka works the same way.
    ajo.eiViestia = eiViestia.has_value();
    ajo.vaaka = vaaka.has_value();
    Asetukset a;
    a.sivuraja = true;
    se_RsMoottori(a, ajo);
}

void se_RsPaperilleEiAlatekstia(jet::Recordset& rs, const QString& otsikko, const QString& alaotsikko1,
                                const QString& alaotsikko2, const QString& otsikot, QString& leveydet,
                                QString& koodit, const QString& eiKaytossa, int fonttikoko,
                                const QString& fonttinimi, const std::optional<vb::Variant>& eiViestia,
                                const std::optional<vb::Variant>& vaaka)
{
    se_RsPaperille(rs, otsikko, alaotsikko1, alaotsikko2, QString(), QString(), QString(), otsikot, leveydet,
                   koodit, eiKaytossa, fonttikoko, fonttinimi, eiViestia, vaaka);
}

// For callers that print their own rows. Scale, font, widths and codes must be ready, as nothing
// is filled in here; the column list is read inside the handler, so an error in it is reported
// too.
void se_RsPaperilleOtsikko(jet::Recordset& rs, const QString& otsikko, const QString& alaotsikko1,
                           const QString& alaotsikko2, const QString& otsikot, const QString& leveydet,
                           const QString& koodit, const vb::Variant&, const vb::Variant&, const vb::Variant&)
{
    suojaten(2031, QStringLiteral("se_RsPaperilleOtsikko"), [&] {
        sivuotsikko(fe_Sarakkeet(rs, otsikot, leveydet, koodit), otsikko, alaotsikko1, alaotsikko2,
                    Otsikkotapa{});
    });
}

void se_RsPaperilleOtsikkoRivi(jet::Recordset& rs, const vb::Variant&, const vb::Variant&, const vb::Variant&,
                               const QString& otsikot, const QString& leveydet, const QString& koodit,
                               const vb::Variant&, const vb::Variant&, const vb::Variant&)
{
    suojaten(2031, QStringLiteral("se_RsPaperilleOtsikkoRivi"), [&] {
        if (tyoKaynnissa())
            otsikkorivi(fe_Sarakkeet(rs, otsikot, leveydet, koodit), false, false);
    });
}

void se_RsPaperilleOtsikkoToinen(jet::Recordset& rs, const QString& otsikko, const QString& alaotsikko1,
                                 const QString& alaotsikko2, const QString& otsikot, const QString& leveydet,
                                 const QString& koodit, const vb::Variant&, const vb::Variant&,
                                 const vb::Variant&)
{
    suojaten(20311, QStringLiteral("se_RsPaperilleOtsikkoToinen"), [&] {
        toinenOtsikko(fe_Sarakkeet(rs, otsikot, leveydet, koodit), otsikko, alaotsikko1, alaotsikko2);
    });
}

// --- the copies ---------------------------------------------------------------

void se_RsPaperilleSuppea(jet::Recordset& rs, const QString& otsikko, const QString& alaotsikko1,
                          const QString& alaotsikko2, const QString& lopputeksti1, const QString& lopputeksti2,
                          const QString& lopputeksti3, const QString& otsikot, QString& leveydet, QString& koodit,
                          const QString& eiKaytossa, int fonttikoko, const QString& fonttinimi)
{
    Q_UNUSED(eiKaytossa);
    Ajo ajo = ajoksi(rs, otsikko, alaotsikko1, alaotsikko2, otsikot, leveydet, koodit, fonttikoko, fonttinimi);
    ajo.lopputeksti[0] = lopputeksti1;
    ajo.lopputeksti[1] = lopputeksti2;
    ajo.lopputeksti[2] = lopputeksti3;
    Asetukset a;
    a.nimi = QStringLiteral("se_RsPaperilleSuppea");
    // An empty record set prints nothing and says nothing. In other respects this is
    // se_RsPaperille, without the choices for message and landscape.
    a.tyhjana = Tyhjana::Hiljaa;
    a.sivuraja = true;
    se_RsMoottori(a, ajo);
}

void se_RsPaperilleSuppeaEiAlatekstia(jet::Recordset& rs, const QString& otsikko, const QString& alaotsikko1,
                                      const QString& alaotsikko2, const QString& otsikot, QString& leveydet,
                                      QString& koodit, const QString& eiKaytossa, int fonttikoko,
                                      const QString& fonttinimi)
{
    se_RsPaperilleSuppea(rs, otsikko, alaotsikko1, alaotsikko2, QString(), QString(), QString(), otsikot,
                         leveydet, koodit, eiKaytossa, fonttikoko, fonttinimi);
}

void se_RsPaperilleEiEnddoc(jet::Recordset& rs, const QString& otsikko, const QString& alaotsikko1,
                            const QString& alaotsikko2, const QString& otsikot, QString& leveydet, QString& koodit,
                            const QString& eiKaytossa, int fonttikoko, const QString& fonttinimi)
{
    Q_UNUSED(eiKaytossa);
    Ajo ajo = ajoksi(rs, otsikko, alaotsikko1, alaotsikko2, otsikot, leveydet, koodit, fonttikoko, fonttinimi);
    Asetukset a = kutsujanTyohon(2046, "se_RsPaperilleEiEnddoc");
    a.tyhjana = Tyhjana::Tulostetaan;
    // Holds for the whole run, because the EiEnddoc heading leaves the margins alone.
    a.alareuna = 2.0f;
    a.otsikko = a.jatkoOtsikko = Otsikkolaji::EiEnddoc;
    a.muutAlueellisesti = true;
    se_RsMoottori(a, ajo);
}

void se_RsPaperilleEiEnddoc2(jet::Recordset& rs, const QString& otsikko, const QString& alaotsikko1,
                             const QString& alaotsikko2, const QString& otsikot, QString& leveydet, QString& koodit,
                             const QString& eiKaytossa, int fonttikoko, const QString& fonttinimi)
{
    Q_UNUSED(eiKaytossa);
    Ajo ajo = ajoksi(rs, otsikko, alaotsikko1, alaotsikko2, otsikot, leveydet, koodit, fonttikoko, fonttinimi);
    Asetukset a = kutsujanTyohon(2046, "se_RsPaperilleEiEnddoc2");
    a.tyhjana = Tyhjana::Tulostetaan;
    a.otsikko = a.jatkoOtsikko = Otsikkolaji::EiEnddoc;
    // Starts with the records at the caller's current position, without a heading or a page test
    // before the first one. The heading kind set above is used only after a page break.
    a.otsikkoAlussa = false;
    a.muutAlueellisesti = true;
    a.katkoviivaSummalle = true;
    se_RsMoottori(a, ajo);
}

namespace {

// The common options of the two reports that print a stretch of rows into a caller's page: no sum
// row, first record uncut, and an empty set told of under the report's own title.
Asetukset patka2(const char* nimi)
{
    Asetukset a = kutsujanTyohon(2045, nimi);
    a.tyhjana = Tyhjana::ViestiOtsikolla;
    a.otsikkoVainSivunAlussa = true;
    a.tekstimuoto = Tekstimuoto::Alueellinen;
    a.koodiKaksi = true;
    a.erotusLihava = true;
    a.ensimmainenLeikkaamatta = true;
    a.loppu = Loppu::EiSummarivia;
    return a;
}

} // namespace

void se_RsPaperillePatka2(jet::Recordset& rs, const QString& otsikko, const QString& alaotsikko1,
                          const QString& alaotsikko2, const QString& otsikot, QString& leveydet, QString& koodit,
                          const QString& eiKaytossa, int fonttikoko, const QString& fonttinimi)
{
    Q_UNUSED(eiKaytossa);
    Ajo ajo = ajoksi(rs, otsikko, alaotsikko1, alaotsikko2, otsikot, leveydet, koodit, fonttikoko, fonttinimi);
    se_RsMoottori(patka2("se_RsPaperillePatka2"), ajo);
}

void se_RsPaperillePatkaLukema(jet::Recordset& rs, const QString& otsikko, const QString& alaotsikko1,
                               const QString& alaotsikko2, const QString& otsikot, QString& leveydet,
                               QString& koodit, const QString& eiKaytossa, int fonttikoko,
                               const QString& fonttinimi)
{
    Q_UNUSED(eiKaytossa);
    Ajo ajo = ajoksi(rs, otsikko, alaotsikko1, alaotsikko2, otsikot, leveydet, koodit, fonttikoko, fonttinimi);
    Asetukset a = patka2("se_RsPaperillePatkaLukema");
    // Here a heading is printed in the middle of a page too, as the heading row alone; the full
    // heading comes at the top of a page.
    a.otsikkoVainSivunAlussa = false;
    a.otsikko = Otsikkolaji::RiviTaiPaa;
    a.mittari = true;
    se_RsMoottori(a, ajo);
}

void se_RsPaperilleOtsikkoEiEnddoc(jet::Recordset& rs, const QString& otsikko, const QString& alaotsikko1,
                                   const QString& alaotsikko2, const QString& otsikot, const QString& leveydet,
                                   const QString& koodit, const vb::Variant&, const vb::Variant&,
                                   const vb::Variant&)
{
    const QList<Sarake> s = fe_Sarakkeet(rs, otsikot, leveydet, koodit);
    eiEnddocOtsikko(s, otsikko, alaotsikko1, alaotsikko2);
}

namespace {

// Scale, font and geometry of the two headings that set them, and the
// widths of "0.00######" items.
void asetaOtsikolle(jet::Recordset& rs, QString& leveydet, double varaus, int fonttikoko, const QString& fonttinimi)
{
    printer::PrinterObject& p = tulostin();
    p.setScaleMode(printer::vbCentimeters);
    p.setFontName(fonttinimi.isEmpty() ? QStringLiteral("Times New Roman") : fonttinimi);
    p.setFontSize(fonttikoko < 1 ? 10 : fonttikoko);
    asetaGeometria(2.5f);
    // Fills the caller's string only when it is empty. For 21 cm and five fields a varaus of 0.3
    // gives 3.74 cm and 0.0 gives 3.8. The first matches the engine's narrow defaults, so a report
    // run with the same string lines up with its heading.
    if (leveydet.isEmpty()) {
        const int n = rs.Fields().Count();
        const double leveys = (p.ScaleWidth() - 1.5 - varaus - n * 0.1) / n;
        leveydet = (vb::formatNumber(leveys, QStringLiteral("0.00######")) + QLatin1Char(';')).repeated(n);
    }
}

} // namespace

void se_RsPaperilleOtsikkoEiEnddoc2(jet::Recordset& rs, const vb::Variant&, const vb::Variant&, const vb::Variant&,
                                    const QString& otsikot, QString& leveydet, QString& koodit,
                                    const QString& eiKaytossa, int fonttikoko, const QString& fonttinimi)
{
    Q_UNUSED(eiKaytossa);
    suojaten(2047, QStringLiteral("se_RsPaperilleOtsikkoEiEnddoc2"), [&] {
        if (!tyoKaynnissa())
            return;
        se_TulostaPvmJaRaha();
        asetaOtsikolle(rs, leveydet, 0.3, fonttikoko, fonttinimi);
        if (koodit.isEmpty())
            koodit = fe_OletusKoodit(rs);
        // Only the heading row and the rule below it, with no rule above; the lower rule starts at
        // 1.0 cm, left of the 1.5 cm margin.
        if (tyoKaynnissa())
            otsikkorivi(fe_Sarakkeet(rs, otsikot, leveydet, koodit), false, false, false, 1.0f);
    });
}

void se_RsPaperilleOtsikko2(jet::Recordset& rs, const QString& otsikko, const QString& alaotsikko1,
                            const QString& alaotsikko2, const QString& otsikot, QString& leveydet, QString& koodit,
                            const QString& eiKaytossa, int fonttikoko, const QString& fonttinimi)
{
    Q_UNUSED(eiKaytossa);
    suojaten(2031, QStringLiteral("se_RsPaperilleOtsikko2"), [&] {
        if (!tyoKaynnissa())
            return;
        se_TulostaPvmJaRaha();
        asetaOtsikolle(rs, leveydet, 0.0, fonttikoko, fonttinimi);
        Otsikkotapa t;
        // asetaOtsikolle has set the margins just above. The title stays at the y that the date
        // and money line left, and the empty line comes after the subtitles.
        t.geometria = false;
        t.ylos = Ylos::Ei;
        t.tyhjaAlaotsikoidenJalkeen = true;
        t.kaksiOikealle = true;
        sivuotsikko(fe_Sarakkeet(rs, otsikot, leveydet, koodit, true), otsikko, alaotsikko1, alaotsikko2, t);
    });
}

} // namespace kolvek

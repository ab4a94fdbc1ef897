/*
 * Prints a batch of stored invoices as giro forms, three to a sheet. The menu handler runs
 * ajaArkki, which asks for the invoice range, starts the print job and then, invoice by invoice,
 * loads the window frmLasku, checks the invoice, moves to the next slot and calls TulostaLasku3ps.
 * That draws one slot from the shared header, address and total tables and the window's rows, so
 * loading must come before drawing. Ajo records how far the run got, and the normal end and the
 * error path both restore the flags through it.
 */
#include "printouts/girosheet/tilisiirtoarkki.h"

#include "invoicing/entry/frmLasku.h"
#include "invoicing/numbers/tunnisteet.h"
#include "invoicing/oldinvoices/vanhalasku.h"
#include "invoicing/options/frmEraAjo.h"
#include "invoicing/saving/tallennus.h"
#include "invoicing/totals/summat.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/printer/printerobject.h"
#include "platform/printer/savedstate.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "printouts/barcode/viivakoodilaskuun.h"
#include "printouts/batch/eraajotulostus.h"
#include "printouts/documents/kenttakoodit.h"
#include "printouts/documents/tuoterivitulostus.h"
#include "printouts/giroform/rahatunnukset.h"
#include "printouts/girosheet/raamit.h"
#include "shared/errors/virhesuoja.h"
#include "shared/printing/tulostuksenaloitus.h"
#include "shared/printing/tulostusrutiinit.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/luvut.h"
#include "shell/settings/perustiedot.h"

#include <cmath>

namespace kolvek {

// 0 before the first giro of a run, then 1 to 3 from the top of the sheet down. TulostaLasku3ps
// takes its slot from here, so the caller sets it before the call; a 0 would put the slot a third
// of a page above the sheet.
int TilisiirtoPaikka = 0;
// Set anew by the question in ajaArkki and read by maksaja.
bool LisanimiMukaan = false;

namespace {

const char* const Ikkuna = "frmLasku";
const QString Summamuoto = QStringLiteral("### ### ##0.00");

printer::PrinterObject& P()
{
    return printer::Printer();
}

// The value is in column 1 of the row. A missing row, or one with fewer than two columns, gives an
// empty Variant, so a table that is not filled is never indexed past its end.
vb::Variant solu(const Otsikkotiedot& taulu, int rivi)
{
    if (rivi < 0 || rivi >= taulu.size() || taulu.at(rivi).size() < 2)
        return vb::Variant();
    return taulu.at(rivi).at(1);
}

QString teksti(const Otsikkotiedot& taulu, int rivi)
{
    return solu(taulu, rivi).toStringOr(QString());
}

void fontti(double koko, bool lihavoitu)
{
    P().setFontSize(koko);
    P().setFontBold(lihavoitu);
}

// The geometry of the slot being drawn, in millimetres of the printable area.
struct Paikka {
    double W = 0;     // the printable width in whole millimetres
    double H = 0;     // a third of the printable height
    double yla = 0;   // the slot's top
    double oikea = 0; // the printable area's right edge

    // x is measured from the page, y from the slot's own top: the sheet is divided downwards only,
    // and the same coordinates serve all three slots.
    void kohtaan(double x, double y) const
    {
        P().setCurrentX(x);
        P().setCurrentY(yla + y);
    }
    void viiva(double x1, double y1, double x2, double y2, double kyna) const
    {
        PiirraViivaSiirrolla(x1, y1, x2, y2, kyna, 0, yla);
    }
};

// Each caption on a line of its own, ending at x; "" is an empty line.
void tekstitOikeaanLoppuen(std::initializer_list<const char*> tekstit, double x)
{
    for (const char* t : tekstit) {
        if (*t)
            TulostaOikeaanLoppuen(QString::fromUtf8(t), x);
        else
            P().Print();
    }
}

// Lines at x, one under the other.
void tekstitAlekkain(std::initializer_list<const char*> tekstit, double x)
{
    for (const char* t : tekstit) {
        P().setCurrentX(x);
        P().Print(QString::fromUtf8(t));
    }
}

// At x, cut to the width, then the next line.
void rivilleMahtuen(const vb::Variant& arvo, double x, double leveys)
{
    P().setCurrentX(x);
    TulostaSaraanMahtuen(arvo, float(leveys));
    P().Print();
}

// The captions flow down from y = 2 in 7 points, and the empty strings are lines that bring the
// later captions level with their boxes. Adding or removing one shifts everything below it, the
// account captions at the end included.
void vasenLaita(const Paikka& s)
{
    fontti(7, false);
    s.kohtaan(0, 2);
    tekstitOikeaanLoppuen({"Saajan", "tilinumero", "Mottagarens", "kontonr", "", "", "Saaja", "Mottagare", "", "",
                           "", "", "Maksaja", "Betalare", "", "", "", "", "", "Allekirjoitus", "Underskrift", "", ""},
                          15);
    P().setCurrentY(P().CurrentY() + 1);
    tekstitOikeaanLoppuen({"Tililtä nro", "Från konto nr"}, 15);
}

void saaja(const Paikka& s)
{
    s.viiva(16, 1, 16, 32, 0.5);
    s.kohtaan(0, 1);
    fontti(12, true);
    // A payer's bank takes the IBAN only: the first account as the invoice
    // template's giro has it, its BIC under it.
    P().Print();
    // The keys built here are LASKUTTAJANIBAN1 and LASKUTTAJANBIC1. The code goes to x = 20
    // without a line end, so that its value lands on the same line at x = 32.
    for (const char* koodi : {"IBAN", "BIC"}) {
        const QString tili =
            LaskuttajanTilikoodi(QStringLiteral("LASKUTTAJAN") + QString::fromLatin1(koodi) + u'1').value_or(QString());
        P().setCurrentX(20);
        if (tili.isEmpty()) {
            // A missing code still uses up its line, so the BIC keeps its place when there is no
            // IBAN.
            P().Print();
            continue;
        }
        P().PrintNoLineEnd(QString::fromLatin1(koodi));
        P().setCurrentX(32);
        P().Print(tili);
    }

    s.viiva(0, 17, 101.4, 17, 0.5);
    s.kohtaan(20, 19);
    TulostaSaraanMahtuen(vb::Variant(Perustieto(QStringLiteral("NIMI"))), 80);
    // The step down is measured while the 12-point font of the name is still set. Measured after
    // the change to 10 points, the business ID would come closer to the name.
    s.kohtaan(20, 19 + 1.1 * P().TextHeight(QStringLiteral("dq")));
    fontti(10, false);
    TulostaSaraanMahtuen(vb::Variant(Perustieto(QStringLiteral("LY-TUNNUS"))), 80);
    // maksaja sets no font of its own and prints the payer in the one left here.
    fontti(12, true);
}

void maksaja(const Paikka& s)
{
    s.viiva(0, 32, 101.4, 32, 0.5);
    s.kohtaan(20, 34);
    rivilleMahtuen(solu(LaskOsTiedot, 0), 20, 80);
    // When the name is not wanted its line is left out altogether, and the address rows move up
    // without a gap.
    if (LisanimiMukaan)
        rivilleMahtuen(solu(LaskOsTiedot, 1), 20, 80);
    rivilleMahtuen(solu(LaskOsTiedot, 2), 20, 80);
    rivilleMahtuen(solu(LaskOsTiedot, 3), 20, 80);
}

void lomakkeenViivat(const Paikka& s)
{
    s.viiva(0, 66, 101.4, 66, 0.13);
    s.viiva(16, 61.75, 101.4, 61.75, 0.13);
    s.viiva(0, 66, s.W, 66, 0.5);
    s.viiva(16, 66, 16, 74.5, 0.5);
    s.viiva(0, 74.5, s.W, 74.5, 0.5);
    // Fifteen marks rise 2 mm from the bottom line at x = 21, 26 and so on to 21 + 5 * 14 = 91.
    for (int i = 0; i <= 14; ++i)
        s.viiva(21 + 5 * i, 74.5, 21 + 5 * i, 72.5, 0.13);
    s.viiva(48, 72, 49, 72, 0.4);
    s.viiva(101.4, 1, 101.4, 74.5, 0.5);
}

// Chooses the emblem and the currency text. The amounts are not converted: they are printed as
// they stand in the tables and rows.
bool euroissa()
{
    return YrityksenRahayksikko == QLatin1String("EURO");
}

void rahatunnus(const Paikka& s)
{
    if (euroissa())
        P().PaintPicture(printer::Picture(EuroTunnus()), s.W - 14, s.yla + 1, 7.5, 9.5);
    else
        P().PaintPicture(printer::Picture(MarkkaTunnus()), s.W - 10, s.yla + 1, 7, 15);
}

// The texts follow one another from the current y, and laskunRivit goes on from where this ends,
// in the font left here. The direct debit notice takes a text line and an empty one, so it pushes
// the invoice number and the product rows down by two lines.
void otsikko(const Paikka& s, bool suoraveloitus)
{
    fontti(10, true);
    s.kohtaan(102.4, 1);
    P().Print(QStringLiteral("TILISIIRTO GIRERING"));
    P().setCurrentY(P().CurrentY() + 1);
    fontti(6, false);
    tekstitAlekkain({"Maksu välitetään saajalle vain Suomessa Kotimaan maksujenvälityksen yleisten",
                     "ehtojen mukaisesti ja vain maksajan ilmoittaman tilinumeron perusteella."},
                    102.4);
    P().setCurrentY(P().CurrentY() + 1);
    tekstitAlekkain({"Betalningen förmedlas endast till mottagaren i Finland enligt Allmänna villkor för",
                     "inrikes betalningsförmedling och endast till det kontonummer betalaren angivit."},
                    102.4);
    P().Print();

    P().setFontSize(10);
    if (suoraveloitus) {
        P().setCurrentX(104.4);
        P().Print(QStringLiteral("SUORAVELOITUKSEN ENNAKKOILMOITUS"));
        P().Print();
    }
    P().setCurrentX(104.4);
    P().Print(QStringLiteral("Lasku nro ") + teksti(Ots1Tiedot, 0) + QStringLiteral(", pvm ") + teksti(Ots1Tiedot, 1));
}

// An amount of the message area, ending 15 mm before the right edge.
void summaRivilla(const Paikka& s, const QString& nimi, double summa)
{
    P().setCurrentX(106.4);
    // The name may reach x = 106.4 + 50 = 156.4; the amount then goes on the same line and ends
    // it.
    TulostaSaraanMahtuen(vb::Variant(nimi), 50);
    TulostaOikeaanLoppuen(vb::Format(vb::Variant(summa), Summamuoto), s.oikea - 15);
}

// The rows run down from the heading towards the VAT line, which viiteJaSumma puts at the fixed
// height of 50 mm, so their number is limited: six rows, or four and the discount line, which
// makes five.
void laskunRivit(const Paikka& s, bool silmukassa)
{
    frmLasku& l = forms::get<frmLasku>();
    // In a batch the window's own row set is walked and its position moves. Otherwise a clone with
    // its own position is walked, and the window stays on its current row.
    jet::Recordset rivit = silmukassa ? l.datTuoterivit->Recordset() : l.datTuoterivit->Recordset().Clone();
    const double alennus = fe_yleisval(teksti(SummaTiedot, 2));
    const int enintaan = alennus != 0 ? 4 : 6;
    // A document without rows has no first row to move to.
    if (sietaen({3021}, [&] { rivit.MoveFirst(); }) == 0) {
        for (int n = 0; n < enintaan && !rivit.Eof(); ++n, rivit.MoveNext()) {
            const vb::Variant nimi = rivit(QStringLiteral("Nimike")).Value();
            const vb::Variant brutto = rivit(QStringLiteral("brutto mk")).Value();
            // A Null amount is no amount, as the old comparison had it.
            if (!brutto.isNull() && brutto.toDouble() != 0) {
                P().setCurrentX(106.4);
                TulostaSaraanMahtuen(nimi, 50);
                TulostaOikeaanLoppuen(vb::Format(brutto, Summamuoto), s.oikea - 15);
            } else {
                // A row with a zero or Null amount is printed as text. No amount stands beside it,
                // so it may be 90 mm wide instead of 50.
                rivilleMahtuen(nimi, 106.4, 90);
            }
        }
    }
    if (alennus != 0)
        summaRivilla(s, QStringLiteral("alennus"), -alennus);
}

// The blocks here start at fixed heights of the slot, so it does not matter how many rows were
// printed above them.
void viiteJaSumma(const Paikka& s, bool suoraveloitus)
{
    P().setFontSize(8);
    s.kohtaan(104.4, 50);
    P().PrintNoLineEnd(QStringLiteral("ALV-erittely: "));
    // Continues the line that the caption left open.
    TulostaALVerittelyRivi(0);

    P().setFontSize(7);
    s.kohtaan(102.4, 59.5);
    tekstitAlekkain({"Viitenro", "Ref.nr", "", "Eräpäivä", "Förf.dag"}, 102.4);

    if (euroissa()) {
        fontti(16, true);
        // The height is measured in the 16-point font set just before, so the text rests at 73.5
        // mm, a millimetre above the form's bottom line. A height of 6 mm makes it start at 67.5.
        s.kohtaan(149.4, 73.5 - P().TextHeight(QStringLiteral("EUR")));
        P().Print(QStringLiteral("EUR"));
        P().setFontSize(10);
    } else {
        fontti(10, true);
        s.kohtaan(149.4, 69.5);
        P().Print(QStringLiteral("mk"));
    }
    P().setFontBold(false);

    s.viiva(113.4, 57.5, 113.4, 74.5, 0.5);
    s.viiva(147.4, 66, 147.4, 74.5, 0.5);
    s.viiva(101.4, 57.5, s.W, 57.5, 0.5);

    fontti(12, true);
    s.kohtaan(114.4, 59.5);
    // The groups of five fill from the right: 1234567 becomes 12 34567.
    P().Print(vb::Format(solu(Ots1Tiedot, 4), QStringLiteral("&&&&& &&&&& &&&&& &&&&&")));
    s.kohtaan(116.4, 68);
    P().Print(teksti(Ots1Tiedot, 3));
    s.kohtaan(163.4, 68);
    if (suoraveloitus) {
        P().setFontSize(10);
        P().Print(QStringLiteral("SUORAVELOITUS"));
    } else {
        P().Print(vb::Format(vb::Variant(fe_yleisval(teksti(SummaTiedot, 5))), QStringLiteral("### ### ### ##0.00")));
    }

    fontti(8, true);
    // The two lines are measured in the bold 8-point font so that they end a millimetre above the
    // slot's foot, level with the line drawn between slots. With H = 96 and a text height of 3.3
    // they start at 88.4.
    s.kohtaan(0, s.H - 2 * P().TextHeight(QStringLiteral("qP")) - 1);
    TulostaOikeaanLoppuen(QStringLiteral("PANKKI"), s.W - 0.5);
    TulostaOikeaanLoppuen(QStringLiteral("BANKEN"), s.W - 0.5);
    P().setFontBold(false);
}

// The run's job, whichever way the run ends: thrown away when nothing was
// drawn on it, else sent; after an error as the printing routines end theirs.
void lopetaTyo(bool virheessa)
{
    printer::PrinterObject& p = P();
    // Tested before the error case: a run whose invoices were all passed over, or one that failed
    // before its first giro, sends no empty job.
    if (p.jobOpen() && !p.jobHasOutput())
        p.KillDoc();
    else if (virheessa)
        se_LopetaTyoVirheessa();
    else
        p.EndDoc();
}

// How far the run got, so that every way out undoes what it set.
struct Ajo {
    bool tyoAlkanut = false;
    bool tunnisteetVarattu = false;
    // Lives as long as the run's record, so the invoices passed over can be told after an error
    // too.
    EraAjonOhitettavat ohitettavat;

    // The flags back, the identifier of the run released. Runs on the
    // normal end and after an error alike.
    void palautaLiput()
    {
        TallennetunTulostus = 0;
        EraAjoKaynnissa = 0;
        TulostinValittu = 0;
        if (tunnisteetVarattu) {
            // Cleared before the call, so that a second pass through here, when the error path
            // follows a normal end that failed, does not release the identifier again.
            tunnisteetVarattu = false;
            EraAjonLaskuntunniste = VapaaLaskuntunniste(Silmukanlopetus).value_or(QString());
        }
    }
};

// The early returns all come before the job is started and the batch flags are set, so a cancelled
// run has nothing to undo.
void ajaArkki(Ajo& ajo)
{
    // 1
    TilisiirtoPaikka = 0;
    // An old dialog is unloaded first, as forms::get would otherwise hand back the same one with
    // its earlier answers.
    if (forms::Form* vanha = forms::findForm(QStringLiteral("frmEraAjo")))
        forms::Unload(vanha);
    frmEraAjo& dialogi = forms::get<frmEraAjo>();
    dialogi.chkErillisina->setVisible(false);
    Peruttu = -1; // closed from its frame: as cancelled
    dialogi.Show(forms::vbModal);
    if (Peruttu != 0)
        return;
    // The run loads stored invoices into the window over what it holds.
    if (!fe_AsiakirjanSaaKorvata())
        return;

    // 2: the answer of this run, whatever the last one was.
    LisanimiMukaan = forms::MsgBox(QStringLiteral("Tulostetaanko myös lisänimi?"),
                                   forms::vbYesNo + forms::vbDefaultButton2,
                                   QStringLiteral("Kolme tilisiirtoa arkille"))
                     == forms::vbYes;

    // 3
    if (!fe_AloitaTulostus())
        return;
    ajo.tyoAlkanut = true;

    // 4
    EraAjoKaynnissa = -1;
    // Set before the identifiers are asked for, so that a failure between the two calls still
    // leads to the release in palautaLiput.
    ajo.tunnisteetVarattu = true;
    EraAjonReskontratunniste = VapaaReskontratunniste().value_or(QString());
    EraAjonLaskuntunniste = VapaaLaskuntunniste().value_or(QString());
    EraAjonTietokanta = jet::OpenDatabase(LaskutusTietokannanPolku);
    // Snapshots stay as they were when opened: invoices saved by others during the run do not show
    // up in them.
    EraAjonTuoterivit = EraAjonTietokanta.OpenRecordset(QStringLiteral("Tuoterivit"), jet::dbOpenSnapshot);
    EraAjonLaskuotsikot = EraAjonTietokanta.OpenRecordset(QStringLiteral("Laskuotsikot"), jet::dbOpenSnapshot);
    EraAjonReskontra = EraAjonTietokanta.OpenRecordset(QStringLiteral("Reskontra"), jet::dbOpenSnapshot);

    // 5
    const int eka = vb::CLng(fe_yleisval(dialogi.txtEkaLsno->text()));
    const double vika = fe_yleisval(dialogi.txtVikaLsno->text());
    jet::Database kanta = jet::OpenDatabase(LaskutusTietokannanPolku);
    // The search below walks the set in this order, so the giros come out by invoice number.
    jet::Recordset otsikot =
        kanta.OpenRecordset(QStringLiteral("select * from Laskuotsikot ORDER BY Laskunnumero"), jet::dbOpenSnapshot);
    TallennetunTulostus = -1;
    const QString ehto = fe_EraAjonEhto(eka, vika);
    ajo.ohitettavat = fe_EraAjonOhitettavat(kanta, eka, vika);
    const std::optional<QString> suoraveloitus =
        SuoraveloitusIlmoitusKaikille != 0 ? std::optional<QString>(OnSuoraveloitus) : std::nullopt;
    for (otsikot.FindFirst(ehto); !otsikot.NoMatch(); otsikot.FindNext(ehto)) {
        const QString tunniste = otsikot(QStringLiteral("Laskuntunniste")).Value().toString();
        // Passed over before it is loaded and before the slot moves on, so it leaves no gap on the
        // sheet.
        if (ajo.ohitettavat.jaetut.contains(tunniste))
            continue;
        // TulostaLasku3ps is not told which invoice to draw: it takes what this load has left in
        // the window and the shared tables.
        PohjaksiVanhaLasku(tunniste, 0, QStringLiteral("silmukassa"));
        // The slot is drawn from the window's rows: a row set that cannot be
        // read any more stops the run here, not half-way through a slot.
        static_cast<void>(forms::get<frmLasku>().datTuoterivit->Recordset().RecordCount());
        // Its VAT breakdown computed, or the invoice passed over.
        if (!fe_EraAjonLaskuRajoissa(ajo.ohitettavat, otsikot(QStringLiteral("Laskunnumero")).Value().toStringOr()))
            continue;
        // The slot moves on once the invoice has passed every check, and a page is changed when a
        // fourth giro is really coming, so no empty page follows a full one. Five invoices go to
        // slots 1, 2 and 3, then to 1 and 2 of a new page.
        if (TilisiirtoPaikka == 3) {
            P().NewPage();
            TilisiirtoPaikka = 1;
        } else {
            ++TilisiirtoPaikka;
        }
        TulostaLasku3ps(QStringLiteral("silmukassa"), suoraveloitus);
    }
    otsikot.Close();
    kanta.Close();

    // 6
    TallennetunTulostus = 0;
    lopetaTyo(false);
    ajo.palautaLiput();
    forms::setMousePointer(forms::vbDefault);
}

} // namespace

// Draws one giro into the slot TilisiirtoPaikka of the job the caller has started; changing pages
// is the caller's work. Of silmukassa it matters only whether there is a value, while
// suoraveloitus must equal OnSuoraveloitus to give a direct debit notice. The parts are called in
// a fixed order because some go on from the font or the position the one before them left.
void TulostaLasku3ps(const std::optional<QString>& silmukassa, const std::optional<QString>& suoraveloitus)
{
    printer::PrinterObject& p = P();
    // 1, 19: every setting and the position come back, errors included.
    printer::SavedState tila(p);
    // Must come before the sizes are read below, as they are given in the current scale.
    p.setScaleMode(printer::vbMillimeters);
    p.setFontName(QStringLiteral("Times New Roman"));
    p.Print();
    p.setFontName(QStringLiteral("Arial"));
    p.setFontBold(false);
    p.setFontItalic(false);
    p.setFontUnderline(false);
    p.setFontStrikethru(false);
    p.setDrawWidth(int(28.35 / p.TwipsPerPixelX()));

    Paikka s;
    s.W = std::floor(p.ScaleWidth());
    s.H = p.ScaleHeight() / 3;
    // A printable height of 288 mm gives H = 96, and the slots start at 0, 96 and 192.
    s.yla = (TilisiirtoPaikka - 1) * s.H;
    s.oikea = p.ScaleLeft() + p.ScaleWidth();
    const bool ilmoitus = suoraveloitus == OnSuoraveloitus;

    // 2
    if (TilisiirtoPaikka == 1 || TilisiirtoPaikka == 2)
        s.viiva(0, s.H - 1, s.W, s.H - 1, 0.13);
    // 3-8
    vasenLaita(s);
    saaja(s);
    maksaja(s);
    lomakkeenViivat(s);
    rahatunnus(s);
    // 9-11
    otsikko(s, ilmoitus);
    laskunRivit(s, silmukassa.has_value());
    // 12-17
    viiteJaSumma(s, ilmoitus);
    // 18
    ViivakoodiLaskuun3ps(TilisiirtoPaikka);
}

void mnuTiedostoTulosta3ps_Click()
{
    // Kept outside the guarded call, so that the error branch can see how far the run got.
    Ajo ajo;
    kasitellen([&] { ajaArkki(ajo); },
               [&] {
                   // A run stopped half-way leaves nothing behind: the pages
                   // drawn go out, and no later print of the window is
                   // taken for a batch print.
                   if (ajo.tyoAlkanut)
                       lopetaTyo(true);
                   // The job is ended and the flags are back before the error is reported, so the
                   // program is no longer in its batch state by then.
                   ajo.palautaLiput();
                   raportoi(4054, Ikkuna, "mnuTiedostoTulosta3ps_Click", OsoitinPalautetaan);
               });
    // Reached after a normal end, a cancel and a handled error alike; after a cancel the list is
    // still empty.
    fe_KerroOhitetut(ajo.ohitettavat);
}

void se_KytkeTilisiirtoarkki()
{
    Tulosta3TilisiirtoaArkille.aseta(&mnuTiedostoTulosta3ps_Click);
}

} // namespace kolvek

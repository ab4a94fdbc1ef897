/*
 * Prints price or address labels from a recordset onto label sheets, each label holding up to five
 * text lines and a barcode. NaytaHintalaputNyt hands the window its records and then an action
 * name; setting that name fires lblAction's Change event, which runs AlustaFormi to fill the lists
 * and load the settings saved for that action. TulostaHintalaput saves the settings again, checks
 * that there is something to print and walks the records slot by slot over the sheets. The print
 * helpers share the printer's current position: the barcode starts where the text lines ended.
 */
#include "printouts/labels/hintalaput.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/printer/printerobject.h"
#include "platform/printer/scale.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "shared/errors/virhesuoja.h"
#include "shared/printing/tulostuksenaloitus.h"
#include "shared/printing/tulostusrutiinit.h"
#include "shared/printing/viivakooditulostus.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"
#include "shared/values/luvut.h"
#include "shared/values/valuutta.h"
#include "shell/startup/yleisrutiinit.h"

#include <QFile>

namespace kolvek {

namespace {

// The row control arrays are created with indexes 1 to Riveja, and the loops here run over the
// same range; there is no element 0.
constexpr int Riveja = 5;
// Only rows 1 to 3 get a "valitse" button. The font of rows 4 and 5 is set in their own boxes.
constexpr int FonttiPainikkeita = 3;
// These two texts are both the entries of cboViivaKoodi and what tulostaViivakoodi compares its
// text with, so the list and the test cannot drift apart.
const QString Code39 = QStringLiteral("Code3/9");
const QString Ean13 = QStringLiteral("EAN13");

// cboMuoto by position: left as is, right-aligned, then money with nothing,
// the company's unit, " euroa" or " €" after it.
enum Muoto { Vasen = 0, Oikea = 1, Raha = 2, RahaYksikolla = 3, RahaEuroa = 4, RahaEuromerkki = 5 };

QStringList muotoilut()
{
    return {QStringLiteral("{Vasen   }"), QStringLiteral("{   Oikea}"), QStringLiteral("0.00"),
            QStringLiteral("0.00") + fe_RahayksikkoValilyonnilla(), QStringLiteral("0.00 euroa"), QStringLiteral("0.00 €")};
}

// Shared by all actions. AlustaFormi reads it before the action's own file, whose values therefore
// win.
QString yhteinenAsetustiedosto()
{
    return YritysKansio + QStringLiteral("hintalap.oma");
}

// One file per action: the caption "abc" gives hlabc.oma. The caption goes into the name
// unchanged, so it must hold only characters a file name allows, and it must be set before
// settings are read or saved.
QString omaAsetustiedosto(const hintalaput& f)
{
    return YritysKansio + QStringLiteral("hl") + f.lblAction->caption() + QStringLiteral(".oma");
}

// Adds a caption and its text box on one row. The label's name comes from the box's by swapping
// the first three letters, txtRinnan giving lblRinnan, so the name passed in needs a three-letter
// prefix.
forms::TextBox* kentta(forms::Frame* kehys, const QString& nimi, const QString& otsikko, int y)
{
    SijoitettuSeloste(kehys, QStringLiteral("lbl") + nimi.mid(3), otsikko, 120, y, 2640);
    return SijoitettuKentta(kehys, nimi, 2820, y, 1140);
}

forms::ComboBox* luettelo(QWidget* kehys, const QString& nimi, int x, int y, int leveys, int tyyli)
{
    auto* c = new forms::ComboBox(kehys, nimi);
    c->setStyle(tyyli);
    c->move(x, y, leveys, KentanKorkeus);
    return c;
}

forms::Label* seloste(QWidget* kehys, const QString& nimi, const QString& teksti, int x, int y, int leveys)
{
    auto* l = new forms::Label(kehys, nimi);
    l->setCaption(teksti);
    l->move(x, y, leveys, 255);
    return l;
}

forms::CommandButton* painike(forms::Form* ikkuna, const QString& nimi, const QString& teksti, int x)
{
    auto* b = new forms::CommandButton(ikkuna->client(), nimi);
    b->setCaption(teksti);
    b->move(x, 6360, 1560, 420);
    return b;
}

// A window without a recordset gives an empty list, which leaves the field lists empty instead of
// failing.
QStringList kenttienNimet(const jet::Recordset& rs)
{
    QStringList nimet;
    if (rs.isNothing())
        return nimet;
    const jet::Fields kentat = rs.Fields();
    for (int i = 0; i < kentat.Count(); ++i)
        nimet << kentat(i).Name();
    return nimet;
}

// Clearing first keeps a second AlustaFormi from doubling the entries. It also drops the current
// choice, so saved settings have to be read after the lists are filled.
void taytaLista(forms::ComboBox* c, const QStringList& rivit)
{
    c->clear();
    for (const QString& r : rivit)
        c->addItem(r);
}

// The state reader chooses list entries only, so a text typed into a line's
// box (a fixed text on every label) is taken from the file here.
void palautaKirjoitetutTekstit(hintalaput& f, const QString& polku)
{
    if (!QFile::exists(polku))
        return;
    // For a line "cboRivi(2) = Tarjous" the prefix is 13 characters long and "Tarjous" goes into
    // row 2. A row where the state reader already found a list entry is left alone, so a chosen
    // field is not turned back into plain text.
    for (const QString& rivi : fe_AsetustiedostonRivit(polku)) {
        for (int k = 1; k <= Riveja; ++k) {
            const QString alku = QStringLiteral("cboRivi(%1) = ").arg(k);
            if (rivi.startsWith(alku) && f.cboRivi(k)->listIndex() < 0)
                f.cboRivi(k)->setText(rivi.mid(alku.size()));
        }
    }
}

int kokonaisluku(const forms::TextBox* t)
{
    return vb::CInt(fe_yleisval(t->text()));
}

// Line k's value on this record: the chosen field as text (Null as
// empty) or the text typed, in the line's format.
vb::Variant rivinArvo(const hintalaput& f, const jet::Recordset& rs, int k)
{
    const forms::ComboBox* rivi = f.cboRivi(k);
    // Whether the row holds a field or a fixed text depends on listIndex alone: 0 or more means
    // the entry names a field of the record, below 0 means the text itself is printed. AlustaFormi
    // makes sure that a restored field name is really selected.
    QString arvo = rivi->listIndex() >= 0 ? rs(rivi->list(rivi->listIndex())).Value().toStringOr() : rivi->text();
    const int muoto = f.cboMuoto(k)->listIndex();
    // Relies on the money formats coming last in Muoto. Vasen, Oikea and a box with no choice (-1)
    // are below Raha and leave the text as it is; alignment is handled in tulostaRivit.
    if (muoto >= Raha) {
        arvo = fe_RahamaaraLuvusta(fe_yleisval(arvo));
        if (muoto == RahaYksikolla)
            arvo += fe_RahayksikkoValilyonnilla();
        else if (muoto == RahaEuroa)
            arvo += QStringLiteral(" euroa");
        else if (muoto == RahaEuromerkki)
            arvo += QStringLiteral(" €");
    }
    return vb::Variant(arvo);
}

// Prints the lines downwards from the current Y. A row whose box is empty takes no space, so the
// rows below move up, whereas a row whose field is empty in this record still takes its line,
// because the test looks at the box and not at the value.
void tulostaRivit(const hintalaput& f, const jet::Recordset& rs, double x, float alue)
{
    printer::PrinterObject& p = printer::Printer();
    for (int k = 1; k <= Riveja; ++k) {
        // Needed for every line, since ending the previous one moves the position away from this
        // label's left edge. Without it the lines of labels in the second and later columns would
        // land in the first.
        p.setCurrentX(x);
        if (f.cboRivi(k)->text().isEmpty())
            continue;
        const vb::Variant arvo = rivinArvo(f, rs, k);
        // The row's font must be in force before the text is fitted or right-aligned, as its width
        // depends on the font.
        p.setFontSize(fe_yleisval(f.txtFontSize(k)->text()));
        p.setFontName(f.cboFontName(k)->text());
        p.setFontBold(f.optBold(k)->value() == forms::CheckBox::vbChecked);
        p.setFontItalic(f.chkFontItalic(k)->value() == forms::CheckBox::vbChecked);
        if (f.cboMuoto(k)->listIndex() == Oikea)
            TulostaOikeaanReunaan(arvo, alue);
        else
            TulostaSaraanMahtuen(arvo, alue);
        // Ends the line, which moves the position down for the next row or the barcode.
        p.Print();
    }
}

// Prints the barcode below the text lines, at the Y they left behind. An empty field choice means
// no barcode.
void tulostaViivakoodi(const hintalaput& f, const jet::Recordset& rs, double x)
{
    const QString kentta = f.cboViivakoodiinTieto->text();
    if (kentta.isEmpty())
        return;
    printer::PrinterObject& p = printer::Printer();
    p.setCurrentX(x);
    // Code 39's basic character set has capital letters only, hence the upper case. A Null field
    // becomes an empty text.
    QString koodi = rs(kentta).Value().toStringOr().toUpper();
    if (f.cboViivaKoodi->text() == Ean13) {
        // The unit is the millimetre set in TulostaHintalaput, so this leaves 2 mm between the
        // last text line and the bars: text ending at 30 gives bars from 32.
        p.setCurrentY(p.CurrentY() + 2);
        se_TulostaEan13(vb::Variant(koodi.trimmed()), vb::Variant(0), vb::Variant(f.txtViivakoodinKorkeus->text()));
    } else if (f.cboViivaKoodi->text() == Code39) {
        se_TulostaCode39(koodi);
    }
}

// Uses the same tests as tulostaRivit and tulostaViivakoodi use for skipping, so false means that
// both would print nothing. It looks at the window's choices and not at the records: a chosen
// field that is empty in every record still counts.
bool tarraanTulostuuJotain(const hintalaput& f)
{
    for (int k = 1; k <= Riveja; ++k)
        if (!f.cboRivi(k)->text().isEmpty())
            return true;
    return !f.cboViivakoodiinTieto->text().isEmpty();
}

// Asked of a clone: the window's copy keeps the caller's position.
bool tyhja(const jet::Recordset& rs)
{
    if (rs.isNothing())
        return true;
    jet::Recordset koe = rs.Clone();
    // 3021 is Jet's "No current record", which MoveFirst raises on an empty set. sietaen lets that
    // one error through as its result, and Eof is then not asked at all.
    return sietaen({3021}, [&] { koe.MoveFirst(); }) != 0 || koe.Eof();
}

} // namespace

hintalaput::hintalaput() : Form(QStringLiteral("hintalaput"))
{
    setCaption(QStringLiteral("Hintalaput tuotteille- tarrat asiakkaille"));
    setClientSize(13620, 7260);
    QWidget* alue = client();

    fraArkki = new forms::Frame(alue, QStringLiteral("fraArkki"));
    fraArkki->setCaption(QStringLiteral(" Tarra-arkin määritys "));
    fraArkki->move(120, 120, 4140, 3960);
    txtVasenReunus = kentta(fraArkki, QStringLiteral("txtVasenReunus"), QStringLiteral("Vasen reunus mm"), 300);
    txtYlaReuna = kentta(fraArkki, QStringLiteral("txtYlaReuna"), QStringLiteral("Yläreuna mm"), 690);
    txtTulostusAlueenLeveys = kentta(fraArkki, QStringLiteral("txtTulostusAlueenLeveys"),
                                     QStringLiteral("Tulostusalueen leveys mm"), 1080);
    txtTulostusalueenKorkeus = kentta(fraArkki, QStringLiteral("txtTulostusalueenKorkeus"),
                                      QStringLiteral("Tulostusalueen korkeus mm"), 1470);
    txtTarranLeveys = kentta(fraArkki, QStringLiteral("txtTarranLeveys"), QStringLiteral("Tarran leveys mm"), 1860);
    txtTarranKorkeus = kentta(fraArkki, QStringLiteral("txtTarranKorkeus"), QStringLiteral("Tarran korkeus mm"), 2250);
    txtAlekkain = kentta(fraArkki, QStringLiteral("txtAlekkain"), QStringLiteral("Tarroja alekkain"), 2640);
    txtRinnan = kentta(fraArkki, QStringLiteral("txtRinnan"), QStringLiteral("Tarroja rinnan"), 3030);
    SijoitettuSeloste(fraArkki, QStringLiteral("lblKirjoitin"), QStringLiteral("Kirjoitin:"), 120, 3480, 900);
    cboKirjoitin = luettelo(fraArkki, QStringLiteral("cboKirjoitin"), 1080, 3480, 2880, forms::ComboBox::vbComboDropdown);

    fraTiedot = new forms::Frame(alue, QStringLiteral("fraTiedot"));
    fraTiedot->setCaption(QStringLiteral("Tarralle tulostuvat tiedot"));
    fraTiedot->move(4380, 120, 9120, 2880);
    seloste(fraTiedot, QStringLiteral("lblTieto"), QStringLiteral("Tulostuva tieto"), 120, 270, 2700);
    seloste(fraTiedot, QStringLiteral("lblKoko"), QStringLiteral("koko"), 2880, 270, 600);
    seloste(fraTiedot, QStringLiteral("lblFontti"), QStringLiteral("Fontin nimi"), 3540, 270, 1800);
    seloste(fraTiedot, QStringLiteral("lblMuotoilu"), QStringLiteral("muotoilu"), 6990, 270, 1200);
    // Row k sits at 570 + (k - 1) * 420, so row 5 starts at 2250, inside the frame's height of
    // 2880. The field box keeps its default style because it must also accept typed text, while
    // the format box allows list entries only.
    for (int k = 1; k <= Riveja; ++k) {
        const int y = 570 + (k - 1) * 420;
        cboRivi.create(k, fraTiedot)->move(120, y, 2700, KentanKorkeus);
        forms::TextBox* koko = txtFontSize.create(k, fraTiedot);
        koko->move(2880, y, 600, KentanKorkeus);
        koko->setText(QStringLiteral("10"));
        cboFontName.create(k, fraTiedot)->move(3540, y, 1800, KentanKorkeus);
        forms::CheckBox* lihava = optBold.create(k, fraTiedot);
        lihava->setCaption(QStringLiteral("Bold"));
        lihava->move(5400, y, 720, KentanKorkeus);
        forms::CheckBox* kursiivi = chkFontItalic.create(k, fraTiedot);
        kursiivi->setCaption(QStringLiteral("italic"));
        kursiivi->move(6150, y, 800, KentanKorkeus);
        forms::ComboBox* muoto = cboMuoto.create(k, fraTiedot);
        muoto->setStyle(forms::ComboBox::vbComboDropdownList);
        muoto->move(6990, y, 1200, KentanKorkeus);
        if (k <= FonttiPainikkeita) {
            forms::CommandButton* valitse = valitsefontti.create(k, fraTiedot);
            valitse->setCaption(QStringLiteral("valitse"));
            valitse->move(8250, y, 780, KentanKorkeus);
        }
    }

    fraViivakoodi = new forms::Frame(alue, QStringLiteral("fraViivakoodi"));
    fraViivakoodi->setCaption(QStringLiteral("Viivakoodi"));
    fraViivakoodi->move(4380, 3120, 9120, 1440);
    cboViivaKoodi = luettelo(fraViivakoodi, QStringLiteral("cboViivaKoodi"), 120, 300, 1440,
                             forms::ComboBox::vbComboDropdownList);
    cboViivakoodiinTieto = luettelo(fraViivakoodi, QStringLiteral("cboViivakoodiinTieto"), 1680, 300, 2700,
                                    forms::ComboBox::vbComboDropdownList);
    SijoitettuSeloste(fraViivakoodi, QStringLiteral("lblViivakoodinKorkeus"),
                      QStringLiteral("EAN Viivakoodin korkeus cm"), 4560, 300, 2820);
    txtViivakoodinKorkeus = SijoitettuKentta(fraViivakoodi, QStringLiteral("txtViivakoodinKorkeus"), 7440, 300, 720);
    SijoitettuSeloste(fraViivakoodi, QStringLiteral("lblHiusviiva"), QStringLiteral("hiusviivan paksuus tuumina"),
                      4560, 690, 2820);
    txtHiusviiva = SijoitettuKentta(fraViivakoodi, QStringLiteral("txtHiusviiva"), 7440, 690, 720);
    optKoodiSelvakielisena = new forms::CheckBox(fraViivakoodi, QStringLiteral("optKoodiSelvakielisena"));
    optKoodiSelvakielisena->setCaption(QStringLiteral("Viivakoodin alle tuotekoodi selväkielisenä"));
    optKoodiSelvakielisena->move(120, 1020, 4320, 300);

    fraTulostetaan = new forms::Frame(alue, QStringLiteral("fraTulostetaan"));
    fraTulostetaan->setCaption(QStringLiteral(" Tulostetaan tarroihin"));
    fraTulostetaan->move(120, 4200, 4140, 1140);
    optKutakin = new forms::OptionButton(fraTulostetaan, QStringLiteral("optKutakin"));
    optKutakin->setCaption(QStringLiteral("Kutakin tuotetta / osoitetta"));
    optKutakin->move(120, 300, 2580, 300);
    txtTarraa = SijoitettuKentta(fraTulostetaan, QStringLiteral("txtTarraa"), 2760, 300, 540);
    SijoitettuSeloste(fraTulostetaan, QStringLiteral("lblTarraa"), QStringLiteral("tarraa"), 3360, 300, 720);
    optSamaa = new forms::OptionButton(fraTulostetaan, QStringLiteral("optSamaa"));
    optSamaa->setCaption(QStringLiteral("Samaa tuotetta / osoitetta"));
    optSamaa->move(120, 690, 2580, 300);
    txtArkkia = SijoitettuKentta(fraTulostetaan, QStringLiteral("txtArkkia"), 2760, 690, 540);
    SijoitettuSeloste(fraTulostetaan, QStringLiteral("lblArkkia"), QStringLiteral("arkkia"), 3360, 690, 720);

    fraKirjoitin = new forms::Frame(alue, QStringLiteral("fraKirjoitin"));
    fraKirjoitin->setCaption(QStringLiteral("Kirjoittimen tiedot"));
    fraKirjoitin->move(4380, 4680, 4500, 1440);
    lblTwipsPerPixelX = seloste(fraKirjoitin, QStringLiteral("lblTwipsPerPixelX"), {}, 120, 270, 4200);
    lblTwipsPerPixelY = seloste(fraKirjoitin, QStringLiteral("lblTwipsPerPixelY"), {}, 120, 540, 4200);
    lblDPI = seloste(fraKirjoitin, QStringLiteral("lblDPI"), {}, 120, 810, 4200);
    lblDOTinInches = seloste(fraKirjoitin, QStringLiteral("lblDOTinInches"), {}, 120, 1080, 4200);

    lblHuomautus = seloste(alue, QStringLiteral("lblHuomautus"),
                           QStringLiteral("Asiakkaille tulostettaessa älä välitä sanasta tuote."), 9000, 4800, 4500);

    cmdTulosta.create(0, alue);
    cmdTulosta(0)->setCaption(QStringLiteral("&Tulosta"));
    cmdTulosta(0)->move(120, 6360, 1560, 420);
    cmdTulosta.create(1, alue);
    cmdTulosta(1)->setCaption(QStringLiteral("T&estaa"));
    cmdTulosta(1)->move(1800, 6360, 1560, 420);
    cmdTallenna = painike(this, QStringLiteral("cmdTallenna"), QStringLiteral("T&allenna"), 3480);
    cmdAlustaFormi = painike(this, QStringLiteral("cmdAlustaFormi"), QStringLiteral("Alusta formi"), 5160);
    cmdPeruuta = painike(this, QStringLiteral("cmdPeruuta"), QStringLiteral("&Sulje"), 11940);
    cmdPeruuta->setCancel(true);
    lblOhje = seloste(alue, QStringLiteral("lblOhje"), {}, 120, 6900, 13380);

    // Two invisible controls carry the window's input: dat holds the records, and lblAction holds
    // the action name, whose change starts the initialisation.
    dat = new forms::DataControl(alue, QStringLiteral("dat"));
    dat->setVisible(false);
    lblAction = new forms::Label(alue, QStringLiteral("lblAction"));
    lblAction->setVisible(false);
    CommonDialog1 = new forms::CommonDialog(alue, QStringLiteral("CommonDialog1"));

    // Starting values for an A4 sheet of 3 by 6 labels: 3 * 70 = 210 mm is the full width of the
    // paper, and 6 * 42.3 = 253.8 mm fits its height of 297. Settings files read later may replace
    // them.
    txtVasenReunus->setText(QStringLiteral("0"));
    txtYlaReuna->setText(QStringLiteral("0"));
    txtTulostusAlueenLeveys->setText(QStringLiteral("70"));
    txtTulostusalueenKorkeus->setText(QStringLiteral("40"));
    txtTarranLeveys->setText(QStringLiteral("70"));
    txtTarranKorkeus->setText(QStringLiteral("42,3"));
    txtAlekkain->setText(QStringLiteral("6"));
    txtRinnan->setText(QStringLiteral("3"));
    txtViivakoodinKorkeus->setText(QStringLiteral("1.8"));
    txtTarraa->setText(QStringLiteral("1"));
    txtArkkia->setText(QStringLiteral("1"));

    // The index is captured by value because it is a parameter of the callback and is gone by the
    // time the button is clicked. Button 0 prints the whole run and button 1 is the test.
    cmdTulosta.onEach([this](forms::CommandButton& b, int i) { b.Click += [this, i] { cmdTulosta_Click(i); }; });
    valitsefontti.onEach(
        [this](forms::CommandButton& b, int i) { b.Click += [this, i] { valitsefontti_Click(i); }; });
    cmdTallenna->Click.connect(this, &hintalaput::cmdTallenna_Click);
    cmdAlustaFormi->Click.connect(this, &hintalaput::cmdAlustaFormi_Click);
    cmdPeruuta->Click.connect(this, &hintalaput::cmdPeruuta_Click);
    // Setting lblAction's caption from now on runs AlustaFormi, which touches nearly all the
    // controls, so they must all exist by this point.
    lblAction->Change.connect(this, &hintalaput::lblAction_Change);
}

void hintalaput::Form_Load()
{
    AlustaLomake(*this);
}

void hintalaput::cmdTulosta_Click(int index)
{
    TulostaHintalaput(*this, index == 1);
}

void hintalaput::cmdTallenna_Click()
{
    se_TallennaOletustekstit(omaAsetustiedosto(*this), *this);
}

void hintalaput::cmdAlustaFormi_Click()
{
    AlustaFormi(*this);
}

void hintalaput::cmdPeruuta_Click()
{
    forms::Unload(this);
}

void hintalaput::valitsefontti_Click(int index)
{
    ValitseFonttiHintalappuun(*this, index);
}

void hintalaput::lblAction_Change()
{
    AlustaFormi(*this);
}

// Fills the lists and restores the settings, both when the action name changes and on "Alusta
// formi". The order matters: lists first, then defaults, then the action's own file, then typed
// texts, and last the matching of texts to entries. Unsaved changes are overwritten by whatever
// the files hold.
void AlustaFormi(hintalaput& f)
{
    forms::setMousePointer(forms::vbHourglass);
    f.lblOhje->setCaption(QString());

    printer::PrinterObject& p = printer::Printer();
    // There are 1440 twips to an inch. A 600 dpi printer has 2.4 twips per pixel, so the DPI line
    // shows 1440 / 2.4 = 600 and the dot size is 2.4 / 1440 = 0.0016667 inch.
    const double twipsX = p.TwipsPerPixelX();
    f.lblTwipsPerPixelX->setCaption(QStringLiteral("TwipsPerPixelX:") + vb::CStr(twipsX));
    f.lblTwipsPerPixelY->setCaption(QStringLiteral("TwipsPerPixelY:") + vb::CStr(p.TwipsPerPixelY()));
    f.lblDPI->setCaption(QStringLiteral("DPI:") + vb::CStr(1440 / twipsX));
    f.lblDOTinInches->setCaption(QStringLiteral("DOT inch ")
                                 + vb::Format(vb::Variant(twipsX / 1440), QStringLiteral("#.#######")));
    const QStringList fontit = p.Fonts();
    for (int k = 1; k <= Riveja; ++k)
        taytaLista(f.cboFontName(k), fontit);

    se_LueOletustekstit(yhteinenAsetustiedosto(), f);

    const QStringList kentat = kenttienNimet(f.dat->Recordset());
    for (int k = 1; k <= Riveja; ++k) {
        taytaLista(f.cboRivi(k), kentat);
        // Replaces a font name that came from the common file; the action's own file, read below,
        // can still set another.
        f.cboFontName(k)->setText(QStringLiteral("Arial"));
        taytaLista(f.cboMuoto(k), muotoilut());
    }
    // The blank first entry is the way to choose no barcode, as this list does not allow its text
    // to be erased.
    taytaLista(f.cboViivakoodiinTieto, QStringList{QString()} + kentat);
    taytaLista(f.cboViivaKoodi, {Code39, Ean13});
    f.cboViivaKoodi->setListIndex(0);

    const QString oma = omaAsetustiedosto(f);
    se_LueOletustekstit(oma, f);
    palautaKirjoitetutTekstit(f, oma);

    // A restored text may equal a field name without being selected, and rivinArvo would then
    // print the name itself on every label. Selecting the entry makes it a field again. The exact
    // comparison keeps a typed text that findItem matches only loosely as fixed text; one
    // identical to a field name becomes that field.
    for (int k = 1; k <= Riveja; ++k) {
        forms::ComboBox* rivi = f.cboRivi(k);
        if (rivi->listIndex() < 0) {
            const int i = rivi->findItem(rivi->text());
            if (i >= 0 && rivi->list(i) == rivi->text())
                rivi->setListIndex(i);
        }
    }
    forms::setMousePointer(forms::vbDefault);
}

// Prints the run, or with testi at most one sheet. The window's settings are saved first, so they
// are kept even when nothing gets printed. The emptiness checks come before fe_AloitaTulostus, so
// a refused run starts no print job.
void TulostaHintalaput(hintalaput& f, bool testi)
{
    se_TallennaOletustekstit(omaAsetustiedosto(f), f);
    jet::Recordset rs = f.dat->Recordset();
    if (tyhja(rs)) {
        forms::MsgBox(QStringLiteral("Ei tulostettavaa."));
        return;
    }
    // Without a line or a barcode the sheets would come out blank.
    if (!tarraanTulostuuJotain(f)) {
        forms::MsgBox(QStringLiteral("Tarralle ei ole valittu yhtään tulostuvaa tietoa. Valitse ainakin yhdelle "
                                     "riville tulostuva tieto (tai kirjoita teksti) tai valitse tieto "
                                     "viivakoodiin."),
                      forms::vbInformation);
        return;
    }
    if (!fe_AloitaTulostus())
        return;
    kasitellen([&] {
        forms::setMousePointer(forms::vbHourglass);
        printer::PrinterObject& p = printer::Printer();
        // The sheet measures are typed in millimetres and go to CurrentX and CurrentY unconverted,
        // so the scale has to be set before anything is placed.
        p.setScaleMode(printer::vbMillimeters);
        p.setFontName(QStringLiteral("Times New Roman"));
        p.setFontSize(10);
        p.setFontTransparent(false);
        const double vasen = fe_yleisval(f.txtVasenReunus->text());
        const double yla = fe_yleisval(f.txtYlaReuna->text());
        const double korkeus = fe_yleisval(f.txtTarranKorkeus->text());
        const double leveys = fe_yleisval(f.txtTarranLeveys->text());
        const float alue = float(fe_yleisval(f.txtTulostusAlueenLeveys->text()));
        const int rinnan = kokonaisluku(f.txtRinnan);
        const int alekkain = kokonaisluku(f.txtAlekkain);
        // Neither option chosen would never leave the first record nor
        // stop: it prints each record, as "Kutakin" does.
        const bool samaa = f.optSamaa->value();
        const int tarraa = kokonaisluku(f.txtTarraa);
        const int arkkia = kokonaisluku(f.txtArkkia);
        // With "Samaa" the record stays where the caller left it, and that one fills the sheets.
        if (!samaa)
            rs.MoveFirst();
        // The slot arithmetic below divides by rinnan, and integer division by zero is undefined
        // in C++. Error 11, Basic's division by zero, goes to the handler instead.
        if (rinnan == 0)
            vb::raise(11);

        // paikka is the slot on the current sheet counted from 1, tamanTarroja the labels begun
        // for the current record, and arkkeja the sheets already filled.
        int paikka = 0, tamanTarroja = 0, arkkeja = 0;
        for (;;) {
            ++paikka;
            ++tamanTarroja;
            // A full sheet is noticed only when another label is due. With 3 by 6 labels the 19th
            // gives paikka 19 > 18, which counts one sheet and starts a new page at slot 1. If the
            // records end exactly at the 18th, the loop has already stopped below, so no blank
            // page follows.
            if (paikka > rinnan * alekkain) {
                ++arkkeja;
                // With "Samaa" this is the normal end. The count is at least 1 when tested, so a
                // sheet number of 0 still prints one sheet.
                if (testi || (samaa && arkkeja >= arkkia))
                    break;
                p.NewPage();
                paikka = 1;
            }
            // Slots run left to right, then down. With 3 across, slot 5 gives column 4 % 3 = 1 and
            // row 4 / 3 = 1, which is 70 mm from the left margin and 42.3 mm from the top margin
            // with the starting values.
            const double x = vasen + ((paikka - 1) % rinnan) * leveys;
            p.setCurrentY(yla + ((paikka - 1) / rinnan) * korkeus);
            tulostaRivit(f, rs, x, alue);
            tulostaViivakoodi(f, rs, x);
            // The primitive has ended the job and reported its failure.
            if (fe_TulostusKatkennut())
                return;
            // The count already includes the label just printed, so a number of 0 still gives one
            // label per record. Eof is tested right after the move, before the next round would
            // read fields of a record that does not exist.
            if (!samaa && tamanTarroja >= tarraa) {
                rs.MoveNext();
                tamanTarroja = 0;
                if (rs.Eof())
                    break;
            }
        }
        p.EndDoc();
        forms::setMousePointer(forms::vbDefault);
    }, [] {
        // The open print job is closed before the error is reported.
        se_LopetaTyoVirheessa();
        raportoi(281, "KoRsTulosta", "TarratPaperille", OsoitinPalautetaan);
    });
}

// Opens the font dialog with row k's current font and writes the choice back to the same row. One
// dialog object serves all the rows, so a name or size that is empty in the row leaves the dialog
// at what it held before.
void ValitseFonttiHintalappuun(hintalaput& f, int k)
{
    suojattu(4048, "hintalaput", "ValitseFontti", OsoitinEnnallaan, [&] {
        forms::CommonDialog& d = *f.CommonDialog1;
        d.Flags = forms::cdlCFPrinterFonts;
        // Makes Cancel raise cdlCancel, which sietaen accepts below; the function then returns
        // with the row unchanged.
        d.CancelError = true;
        if (!f.cboFontName(k)->text().isEmpty())
            d.FontName = f.cboFontName(k)->text();
        if (!f.txtFontSize(k)->text().isEmpty())
            d.FontSize = fe_yleisval(f.txtFontSize(k)->text());
        d.FontBold = f.optBold(k)->value() == forms::CheckBox::vbChecked;
        d.FontItalic = f.chkFontItalic(k)->value() == forms::CheckBox::vbChecked;
        if (sietaen({forms::cdlCancel}, [&] { d.ShowFont(); }) != 0)
            return;
        f.cboFontName(k)->setText(d.FontName);
        f.txtFontSize(k)->setText(vb::CStr(d.FontSize));
        f.optBold(k)->setValue(d.FontBold ? forms::CheckBox::vbChecked : forms::CheckBox::vbUnchecked);
        f.chkFontItalic(k)->setValue(d.FontItalic ? forms::CheckBox::vbChecked : forms::CheckBox::vbUnchecked);
    });
}

void NaytaHintalaputNyt(const jet::Recordset& kortit, const QString& toiminto)
{
    hintalaput& f = forms::get<hintalaput>();
    f.dat->setRecordset(kortit);
    // Must come after the recordset is set: the caption's Change event runs AlustaFormi at once,
    // and that reads the field names from dat. Show comes last, because a modal Show returns only
    // when the window is closed or hidden.
    f.lblAction->setCaption(toiminto);
    f.Show(forms::vbModal);
}

// Has to run before the hook is used, as this is what makes NaytaHintalaput lead to the window;
// callers then need only the hook and not this module.
void se_KytkeHintalaput()
{
    NaytaHintalaput.aseta(&NaytaHintalaputNyt);
}

} // namespace kolvek

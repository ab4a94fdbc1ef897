/*
 * Builds the window for moving the two frames of the invoice form and for editing their captions.
 * The constructor creates three tabs, fills the caption boxes with the Finnish/Swedish set and
 * connects the buttons; Form_Load then reads the stored values from lomalku.oma. The two caption
 * tabs do the same things through shared helpers that take the tab's control array. Changes live
 * in the controls until OK writes them to the file, and Cancel closes the window without writing.
 */
#include "printouts/framecaptions/frmLomAlku.h"

#include "platform/forms/application.h"
#include "platform/printer/printerobject.h"
#include "shared/errors/virhesuoja.h"
#include "shared/printing/tulostuksenaloitus.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"

#include <initializer_list>

namespace kolvek {

namespace {

// The two variants of one box's caption. An entry's index in its table is the index of its box and
// label, so entries can't be reordered without moving captions to other boxes. The strings are
// read as UTF-8.
struct Kieliparit {
    const char* suomiRuotsi;
    const char* suomiEnglanti;
};

// The captions of the top part: the design texts are the Finnish/Swedish set.
const Kieliparit YoTekstit[frmLomAlku::YoLaatikoita] = {
    {"LASKU FAKTURA", "LASKU INVOICE"}, // 1
    {"Sivu", "Sivu Page"}, // 2
    {"Päivämäärä  Datum", "Päivämäärä  Date"}, // 3
    {"Laskun numero  Fakturans nummer", "Laskun numero  Invoice Number"}, // 4
    {"Viitteenne  Er referens", "Viitteenne  Your reference"}, // 5
    {"Asiakasnumero  Kundnummer", "Asiakasnumero  Customer number"}, // 6
    {"Viitteemme  Vår referens", "Viitteemme  Our reference"}, // 7
    {"Toimitus  Leverans", "Toimitus  Terms of delivery"}, // 8
    {"Maksuehdot  Betalningsvillkor", "Maksuehdot  Payment due"}, // 9
    {"Eräpäivä  förf.dag", "Eräpäivä  due date"}, // 10
    {"Huomautusaika  Anmärkningstid", "Huomautusaika  Remark time"}, // 11
    {"Viivästyskorko  Dröjsmålsränta", "Viivästyskorko  Overdue fine%"}, // 12
    {"VIITENUMERO  REFERENSNUMMER", "VIITENUMERO  INVOICE REFERENCE NUBER"}, // 13
    {"YHTEENSÄ", "YHTEENSÄ"}, // 14
    {"TOTALT", "TOTAL"}, // 15
    {"EUR", "EUR"}, // 16
};

// The captions of the giro part.
const Kieliparit TsTekstit[frmLomAlku::TsLaatikoita] = {
    {"Saajan", "Saajan"}, // 1
    {"tilinumero", "tilinumero"}, // 2
    {"Mottagarens", "Beneficiary"}, // 3
    {"kontonr", "bank account"}, // 4
    {"Saaja", "Saaja"}, // 5
    {"Mottagare", "Beneficiary"}, // 6
    {"", ""}, // 7
    {"", ""}, // 8
    {"Maksaja", "Maksaja"}, // 9
    {"Betalare", "."}, // 10
    {"", ""}, // 11
    {"", ""}, // 12
    {"Allekirjoitus", "Allekirjoitus"}, // 13
    {"Underskrift", "Signature"}, // 14
    {"Tililtä nro", "Tililtä nro"}, // 15
    {"Från konto nr", "."}, // 16
    {"TILISIIRTO GIRERING", "TILISIIRTO - PAYMENT INSTRUCTION"}, // 17
    {"Maksu välitetään saajalle vain Suomessa Kotimaan maksujenvälityksen yleisten",  // 18
     "Maksu välitetään saajalle vain Suomessa Kotimaan maksujenvälityksen yleisten"},
    {"ehtojen mukaisesti ja vain maksajan ilmoittaman tilinumeron perusteella.",  // 19
     "ehtojen mukaisesti ja vain maksajan ilmoittaman tilinumeron perusteella."},
    {"Betalningen förmedlas endast till mottagaren i Finland enligt Allmänna villkor för",  // 20
     "Please refer to your bank for instructions"},
    {"inrikes betalningsförmedling och endast till det kontonummer betalaren angivit.", "."}, // 21
    {"Viitenro", "Viitenro"}, // 22
    {"Ref.nr", "Ref.number"}, // 23
    {"Eräpäivä", "Eräpäivä"}, // 24
    {"Förf.dag", "Due date"}, // 25
    {"EUR", "EUR"}, // 26
    {"PANKKI", "PANKKI"}, // 27
    {"BANKEN", "BANK"}, // 28
};

// Loading and saving share this path. The name is appended as such, so OhjelmaKansio has to end in
// a path separator.
QString tilatiedosto()
{
    return OhjelmaKansio + QStringLiteral("lomalku.oma");
}

// The label beside a giro box: its design text, a number for the boxes that
// are empty by design, and "selite" for the four lines of the explanation.
QString tsSeloste(int i)
{
    // These four have an empty text in both sets, so their label would be blank: i = 6 gives
    // "(7)", the same number numeroi writes into the box.
    if (i == 6 || i == 7 || i == 10 || i == 11)
        return u'(' + QString::number(i + 1) + u')';
    // Indexes 17 to 20 become "selite 1" to "selite 4"; the full sentences would not fit the
    // narrow label.
    if (i >= 17 && i <= 20)
        return QStringLiteral("selite ") + QString::number(i - 16);
    return QString::fromUtf8(TsTekstit[i].suomiRuotsi);
}

using Laatikot = forms::ControlArray<forms::TextBox>;

// Overwrites each box of the array, edited ones too. The loop runs by the number of boxes, so the
// table must have at least as many entries; the constructor creates the boxes by the same
// constants that size the tables.
void asetaTekstit(Laatikot& laatikot, const Kieliparit* tekstit, bool englanti)
{
    for (int i = 0; i < laatikot.count(); ++i)
        laatikot(i)->setText(QString::fromUtf8(englanti ? tekstit[i].suomiEnglanti : tekstit[i].suomiRuotsi));
}

// Puts the box number, counted from 1, before the text: "Sivu" in the second box becomes
// "(2)Sivu". Each call adds one prefix, and poistaNumerot takes away one.
void numeroi(Laatikot& laatikot)
{
    for (int i = 0; i < laatikot.count(); ++i)
        laatikot(i)->setText(u'(' + QString::number(i + 1) + u')' + laatikot(i)->text());
}

void poistaNumerot(Laatikot& laatikot)
{
    for (int i = 0; i < laatikot.count(); ++i) {
        const QString teksti = laatikot(i)->text();
        const qsizetype loppu = teksti.indexOf(u')');
        // Cuts through the first closing parenthesis, whatever stands before it: "(2)Sivu" becomes
        // "Sivu". A text that doesn't start with a parenthesis, or never closes it, stays as it
        // is.
        if (teksti.startsWith(u'(') && loppu >= 0)
            laatikot(i)->setText(teksti.mid(loppu + 1));
    }
}

// Writes one line for each box, an empty line for an empty box, so that line n stays box n when
// leikepoydalta reads the text back.
void leikepoydalle(Laatikot& laatikot)
{
    QString teksti;
    for (int i = 0; i < laatikot.count(); ++i)
        teksti += laatikot(i)->text() + QStringLiteral("\r\n");
    forms::clipboardClear();
    forms::clipboardSetText(teksti);
}

// Lines are cut at LF and lose their last character, the CR of a CR LF:
// a text of LF-ended lines loses a character of its own.
void leikepoydalta(Laatikot& laatikot)
{
    const QString teksti = forms::clipboardGetText();
    // Without text on the clipboard the boxes keep their contents; going on would empty them all.
    if (teksti.isEmpty())
        return;
    // The added line end gives the last line a CR to lose: "A\r\nB" splits into "A\r", "B\r" and
    // an empty piece, which become "A" and "B".
    const QStringList palat = (teksti + QStringLiteral("\r\n")).split(u'\n');
    for (int i = 0; i < laatikot.count(); ++i) {
        // Boxes beyond the last line are emptied, and lines beyond the last box are ignored.
        QString pala = i < palat.size() ? palat[i] : QString();
        if (!pala.isEmpty())
            pala.chop(1);
        laatikot(i)->setText(pala);
    }
}

// A job of its own, ended once the frame is drawn: left open, the page came
// out only with the next printout that ended its document, on top of it.
void testituloste(const QString& kehys, const char* rutiini)
{
    // No job was started, so there is none to end.
    if (!fe_AloitaTulostus())
        return;
    kasitellen([&] {
        PiirraLomakekehys(kehys, printer::Printer().Page());
        forms::DoEvents();
        printer::Printer().EndDoc();
    }, [&] {
        // On an error the open job is closed before the report, so that it doesn't stay waiting
        // for the next printout. The routine name passed in serves just this report.
        se_LopetaTyoVirheessa();
        raportoi(4071, "frmLomAlku", rutiini, OsoitinPalautetaan);
    });
}

// Layout in twips: the tab control, the button column of the caption tabs
// and the rows of boxes.
constexpr int SivunLeveys = 11760;
constexpr int SivunKorkeus = 7800;
// The buttons reach from 9120 to 11520 inside a tab control 11760 wide, so everything else on a
// caption tab has to end before 9120.
constexpr int NapinX = 9120;
constexpr int NapinLeveys = 2400;
constexpr int RivinKorkeus = 360;

// The seven buttons of a caption tab in a column at its right; the names end
// in the tab's "Yo" or "Ts", but for the test print's own name.
const char* const PainikkeenNimi[] = {"cmdAsetaSuomiRuotsi", "cmdAsetaSuomiEnglanti", "cmdLeikepoydalle",
                                      "cmdLeikepoydalta", "cmdNumeroi", "cmdPoistaNumerot"};
// Seven captions against six names above: the last one belongs to the test button, whose name
// comes from the caller.
const char* const PainikkeenTeksti[] = {"Aseta suomi/ruotsi", "Aseta suomi/englanti", "Leikepöydälle",
                                        "Leikepöydältä", "Numeroi", "Poista numerot", "Testituloste"};

// Creates the buttons from top to bottom and stores each in the member that kohteet points to. The
// order of kohteet must follow the name and caption arrays, and it can't hold more than seven.
// With the ending "Ts" the first button is named cmdAsetaSuomiRuotsiTs.
void painikkeet(QWidget* sivu, const char* paate, const char* testinNimi,
                std::initializer_list<forms::CommandButton**> kohteet)
{
    int rivi = 0;
    for (forms::CommandButton** kohde : kohteet) {
        const QString nimi = rivi < 6 ? QString::fromLatin1(PainikkeenNimi[rivi]) + QString::fromLatin1(paate)
                                      : QString::fromLatin1(testinNimi);
        auto* b = new forms::CommandButton(sivu, nimi);
        b->setCaption(QString::fromUtf8(PainikkeenTeksti[rivi]));
        b->move(NapinX, 360 + rivi * 480, NapinLeveys, 390);
        *kohde = b;
        ++rivi;
    }
}

// The text wraps within a width of 8880, ending 120 before the button column. The height given
// must leave the text above the first row of boxes, which starts at 840 on the top part's tab and
// 960 on the giro tab.
forms::Label* ohje(QWidget* sivu, const char* nimi, const char* teksti, int korkeus)
{
    auto* l = new forms::Label(sivu, QString::fromLatin1(nimi));
    l->setCaption(QString::fromUtf8(teksti));
    l->setWordWrap(true);
    l->move(120, 120, NapinX - 240, korkeus);
    return l;
}

// The place of one label and box pair in twips. x and y are the pair's top left corner; the box
// starts 60 after the label ends.
struct Paikka {
    int x;
    int y;
    int selosteenLeveys;
    int laatikonLeveys;
};

void laatikkoRivi(QWidget* sivu, forms::ControlArray<forms::Label>& selosteet, Laatikot& laatikot, int i,
                  const QString& seloste, Paikka p)
{
    forms::Label* l = selosteet.create(i, sivu);
    l->setCaption(seloste);
    // The label sits 75 lower than the box, so that its text lines up with the text inside the
    // box.
    l->move(p.x, p.y + 75, p.selosteenLeveys, 255);
    // On the top part's tab the box starts at 120 + 3600 + 60 = 3780 and ends at 8880, clear of
    // the buttons.
    laatikot.create(i, sivu)->move(p.x + p.selosteenLeveys + 60, p.y, p.laatikonLeveys, KentanKorkeus);
}

// The giro boxes as the form lies: the account, receiver, payer, signature
// and paying-account boxes in two columns, the title and the explanation
// across, the reference, due date, currency and bank boxes in two columns.
Paikka tsPaikka(int i, int ylin)
{
    constexpr int Seloste = 1800;
    constexpr int Kapea = 2460;
    constexpr int Oikea = 4620;
    // Makes the wide boxes end where the right column ends: 120 + 1800 + 60 + 6960 = 8940, and
    // 4620 + 1800 + 60 + 2460 = 8940.
    constexpr int Levea = Oikea + Kapea - 120;
    // Two columns of eight rows: i = 9 goes to the right column, row 1.
    if (i < 16)
        return {i < 8 ? 120 : Oikea, ylin + (i % 8) * RivinKorkeus, Seloste, Kapea};
    // The title and the four explanation lines continue below the columns, i = 16 on row 8 and i =
    // 20 on row 12.
    if (i < 21)
        return {120, ylin + (i - 8) * RivinKorkeus, Seloste, Levea};
    const int j = i - 21;
    // The last seven start on row 13, four on the left and three on the right: i = 25 gives j = 4,
    // the top of the right column.
    return {j < 4 ? 120 : Oikea, ylin + (13 + j % 4) * RivinKorkeus, Seloste, Kapea};
}

} // namespace

// The order matters: the boxes must exist before asetaTekstit, which loops over those created, and
// painikkeet must have filled the button pointers before their Click events are connected.
frmLomAlku::frmLomAlku() : Form(QStringLiteral("frmLomAlku"))
{
    setCaption(QStringLiteral("Laskulomakkeen kehysten paikat"));
    // The additions are a margin of 120 on both sides, and below the tabs the room for the OK and
    // Cancel buttons.
    setClientSize(SivunLeveys + 240, SivunKorkeus + 780);

    SSTab1 = new forms::TabControl(this, QStringLiteral("SSTab1"));
    SSTab1->move(120, 120, SivunLeveys, SivunKorkeus);
    // The tabs have to exist before they get captions and their pages are fetched.
    SSTab1->setTabs(3);
    SSTab1->setTabCaption(0, QStringLiteral("Kehysten sijainti"));
    SSTab1->setTabCaption(1, QStringLiteral("Yläosan tekstit"));
    SSTab1->setTabCaption(2, QStringLiteral("Tilisiirron tekstit"));

    {
        QWidget* s = SSTab1->page(0);
        lblYoAlku = SijoitettuSeloste(s, QStringLiteral("lblYoAlku"), QStringLiteral("Siirrä yläosan kehystä"), 240,
                                      600, 2640);
        // Centimetres downwards from the frame's default place, as the label after the box tells;
        // the giro field below works the same way.
        txtYoAlku = SijoitettuKentta(s, QStringLiteral("txtYoAlku"), 2940, 600, 720);
        lblYoAlkuCm = SijoitettuSeloste(s, QStringLiteral("lblYoAlkuCm"),
                                        QStringLiteral("cm oletuskohdasta alaspäin"), 3780, 600, 3000);
        lblTsAlku = SijoitettuSeloste(s, QStringLiteral("lblTsAlku"), QStringLiteral("Siirrä alaosan tilisiirtoa"),
                                      240, 1080, 2640);
        txtTsAlku = SijoitettuKentta(s, QStringLiteral("txtTsAlku"), 2940, 1080, 720);
        lblTsAlkuCm = SijoitettuSeloste(s, QStringLiteral("lblTsAlkuCm"),
                                        QStringLiteral("cm oletuskohdasta alaspäin"), 3780, 1080, 3000);
    }

    {
        QWidget* s = SSTab1->page(1);
        lblOhjeYo = ohje(s, "lblOhjeYo",
                         "Tekstit, jotka tulostuvat esipainetun laskulomakkeen yläosan luukkuihin käytettäessä "
                         "muuttujaa @YOT tai @YO",
                         480);
        // Row i starts at 840 + i * 360, so the sixteenth box is at 6240, within the tab's height
        // of 7800.
        for (int i = 0; i < YoLaatikoita; ++i)
            laatikkoRivi(s, lblYo, txtYo, i, QString::fromUtf8(YoTekstit[i].suomiRuotsi),
                         {120, 840 + i * RivinKorkeus, 3600, 5100});
        // Listed in the order of PainikkeenNimi. Two swapped addresses would connect a button to
        // the other one's handler.
        painikkeet(s, "Yo", "cmdTestaaYo",
                   {&cmdAsetaSuomiRuotsiYo, &cmdAsetaSuomiEnglantiYo, &cmdLeikepoydalleYo, &cmdLeikepoydaltaYo,
                    &cmdNumeroiYo, &cmdPoistaNumerotYo, &cmdTestaaYo});
    }

    {
        QWidget* s = SSTab1->page(2);
        lblOhjeTs = ohje(s, "lblOhjeTs",
                         "Tekstit, jotka tulostuvat esipainetun laskulomakkeen tilisiirron luukkuihin käytettäessä "
                         "muuttujaa @PST tai @PS. HUOM: Nämä määritykset eivät ole käytössä tulostttaessa 3 "
                         "tilisiirtoa arkille,",
                         720);
        // Seventeen rows from 960 on put the lowest box at 6720.
        for (int i = 0; i < TsLaatikoita; ++i)
            laatikkoRivi(s, lblTs, txtTs, i, tsSeloste(i), tsPaikka(i, 960));
        // The test button's name is given whole, as it differs from the other tab's in more than
        // the ending.
        painikkeet(s, "Ts", "cmdTestitulosteTs",
                   {&cmdAsetaSuomiRuotsiTs, &cmdAsetaSuomiEnglantiTs, &cmdLeikepoydalleTs, &cmdLeikepoydaltaTs,
                    &cmdNumeroiTs, &cmdPoistaNumerotTs, &cmdTestitulosteTs});
    }

    // The design texts are the Finnish/Swedish set.
    asetaTekstit(txtYo, YoTekstit, false);
    asetaTekstit(txtTs, TsTekstit, false);

    // The tab control ends at 7920, so the buttons start 120 below it.
    const int alin = SivunKorkeus + 240;
    cmdOK = OKPainike(this);
    cmdOK->move(SivunLeveys - 2670 - 60, alin, 1335, 420);
    cmdPeruuta = PeruutaPainike(this);
    // Ends at 11880, flush with the right edge of the tab control; OK ends 180 before this button
    // starts.
    cmdPeruuta->move(SivunLeveys - 1335 + 120, alin, 1335, 420);

    cmdAsetaSuomiRuotsiYo->Click.connect(this, &frmLomAlku::cmdAsetaSuomiRuotsiYo_Click);
    cmdAsetaSuomiEnglantiYo->Click.connect(this, &frmLomAlku::cmdAsetaSuomiEnglantiYo_Click);
    cmdLeikepoydalleYo->Click.connect(this, &frmLomAlku::cmdLeikepoydalleYo_Click);
    cmdLeikepoydaltaYo->Click.connect(this, &frmLomAlku::cmdLeikepoydaltaYo_Click);
    cmdNumeroiYo->Click.connect(this, &frmLomAlku::cmdNumeroiYo_Click);
    cmdPoistaNumerotYo->Click.connect(this, &frmLomAlku::cmdPoistaNumerotYo_Click);
    cmdTestaaYo->Click.connect(this, &frmLomAlku::cmdTestaaYo_Click);
    cmdAsetaSuomiRuotsiTs->Click.connect(this, &frmLomAlku::cmdAsetaSuomiRuotsiTs_Click);
    cmdAsetaSuomiEnglantiTs->Click.connect(this, &frmLomAlku::cmdAsetaSuomiEnglantiTs_Click);
    cmdLeikepoydalleTs->Click.connect(this, &frmLomAlku::cmdLeikepoydalleTs_Click);
    cmdLeikepoydaltaTs->Click.connect(this, &frmLomAlku::cmdLeikepoydaltaTs_Click);
    cmdNumeroiTs->Click.connect(this, &frmLomAlku::cmdNumeroiTs_Click);
    cmdPoistaNumerotTs->Click.connect(this, &frmLomAlku::cmdPoistaNumerotTs_Click);
    cmdTestitulosteTs->Click.connect(this, &frmLomAlku::cmdTestitulosteTs_Click);
    cmdOK->Click.connect(this, &frmLomAlku::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmLomAlku::cmdPeruuta_Click);
}

// Runs after the constructor, so what is read from the file replaces the design texts set there.
void frmLomAlku::Form_Load()
{
    se_LueOletustekstit(tilatiedosto(), *this);
}

void frmLomAlku::cmdAsetaSuomiRuotsiYo_Click()
{
    asetaTekstit(txtYo, YoTekstit, false);
}

// Replaces all sixteen captions in the window; the file changes first at OK.
void frmLomAlku::cmdAsetaSuomiEnglantiYo_Click()
{
    asetaTekstit(txtYo, YoTekstit, true);
}

void frmLomAlku::cmdLeikepoydalleYo_Click()
{
    leikepoydalle(txtYo);
}

// Expects the layout that cmdLeikepoydalleYo_Click writes, one line for each box in box order.
void frmLomAlku::cmdLeikepoydaltaYo_Click()
{
    leikepoydalta(txtYo);
}

void frmLomAlku::cmdNumeroiYo_Click()
{
    numeroi(txtYo);
}

void frmLomAlku::cmdPoistaNumerotYo_Click()
{
    poistaNumerot(txtYo);
}

// The top frame and its captions.
void frmLomAlku::cmdTestaaYo_Click()
{
    testituloste(QStringLiteral("YO"), "cmdTestaaYo_Click");
}

void frmLomAlku::cmdAsetaSuomiRuotsiTs_Click()
{
    asetaTekstit(txtTs, TsTekstit, false);
}

// In this set boxes 10, 16 and 21 hold a lone "." in place of the Swedish text.
void frmLomAlku::cmdAsetaSuomiEnglantiTs_Click()
{
    asetaTekstit(txtTs, TsTekstit, true);
}

void frmLomAlku::cmdLeikepoydalleTs_Click()
{
    leikepoydalle(txtTs);
}

// The 28 boxes are filled by index, which on this tab runs down the left column before the right
// one.
void frmLomAlku::cmdLeikepoydaltaTs_Click()
{
    leikepoydalta(txtTs);
}

void frmLomAlku::cmdNumeroiTs_Click()
{
    numeroi(txtTs);
}

void frmLomAlku::cmdPoistaNumerotTs_Click()
{
    poistaNumerot(txtTs);
}

// The giro frame with its captions and the data of the invoice being entered.
void frmLomAlku::cmdTestitulosteTs_Click()
{
    testituloste(QStringLiteral("PST"), "cmdTestitulosteTs_Click");
}

void frmLomAlku::cmdOK_Click()
{
    // Saving reads the controls, so it has to come before the window is unloaded.
    se_TallennaOletustekstit(tilatiedosto(), *this);
    forms::Unload(this);
}

// Leaves the file as it was, so edits since the last OK are dropped.
void frmLomAlku::cmdPeruuta_Click()
{
    forms::Unload(this);
}

} // namespace kolvek

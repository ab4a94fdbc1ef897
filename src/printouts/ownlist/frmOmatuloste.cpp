/*
 * Builds the definition dialog in code, fills its choices and keeps a running total of the column
 * widths beside the width the printer offers. The constructor creates and places the controls and
 * hooks their events, Form_Load fills the alignment lists and reads the printer, and the caller
 * supplies the field names through LisaaKentat. The form neither prints nor saves: the buttons all
 * end in vastaa, and the caller acts on the answer. fe_TabOhjeenKoodi turns a chosen alignment
 * entry into its column code, using the same table that filled the lists.
 */
#include "printouts/ownlist/frmOmatuloste.h"

#include "platform/jet/field.h"
#include "platform/jet/recordset.h"
#include "platform/printer/printerobject.h"
#include "platform/runtime/numbers.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"
#include "shared/values/luvut.h"
#include "shared/values/pyoristys.h"

#include <array>

namespace kolvek {

namespace {

const char* const Lomake = "frmOmatuloste";
constexpr int Sarakkeita = 10;
constexpr int RiviAlku = 420;
constexpr int RiviVali = 360;
// The lower part starts below the ten rows: 420 + 10 * 360 + 180 = 4200.
constexpr int AlaosaAlku = RiviAlku + Sarakkeita * RiviVali + 180;
// Labels start at 120 and so end at 2220, just short of the fields at 2340.
constexpr int SelosteenLeveys = 2100;

// The Tab.ohje entries by list position, with the column code each gives.
struct TabOhje {
    const char* teksti;
    const char* koodi;
};
// The order is a contract: Form_Load adds the texts in this order and fe_TabOhjeenKoodi looks the
// code up by the same position. Insert or move an entry and the positions after it mean something
// else.
constexpr std::array<TabOhje, 9> TabOhjeet = {{
    {"vasemmalle tasaus", "v;"},
    {"oikealle tasaus", "o;"},
    {"päivämäärämuoto", "p;"},
    {"1 desim., ei yhteenlaskua", "y;"},
    {"2 desim., ei yhteenlaskua", "r;"},
    {"kokonaisluku, yhteenlasku", "0;"},
    {"1 desim., yhteenlasku", "0.0;"},
    {"2 desim., yhteenlasku", "0.00;"},
    {"yhteenlasku", ".;"},
}};

forms::Label* seloste(QWidget* sivu, const QString& nimi, const QString& teksti, int x, int y, int leveys)
{
    auto* l = new forms::Label(sivu, nimi);
    l->setCaption(teksti);
    l->move(x, y, leveys, 255);
    return l;
}

// A sunken, right-aligned box for a number the user reads but does not type.
forms::Panel* paneeli(QWidget* sivu, const QString& nimi, int x, int y)
{
    auto* p = new forms::Panel(sivu, nimi);
    p->setBevelOuter(forms::Panel::bvInset);
    p->setAlignment(forms::vbRightJustify);
    p->move(x, y, 900, KentanKorkeus);
    return p;
}

// The right-hand button column: 7320 + 1560 = 8880 leaves a margin of 120 in the 9000 wide window.
forms::CommandButton* painike(forms::Form* ikkuna, const QString& nimi, const QString& teksti, int y)
{
    auto* b = new forms::CommandButton(ikkuna, nimi);
    b->setCaption(teksti);
    b->move(7320, y, 1560, 420);
    return b;
}

} // namespace

// Position 0 gives "v;" and position 5 gives "0;". A combo with nothing selected reports -1, which
// the range check turns into ";", as it does 9 and above.
QString fe_TabOhjeenKoodi(int listIndex)
{
    if (listIndex < 0 || listIndex >= int(TabOhjeet.size()))
        return QStringLiteral(";");
    return QString::fromLatin1(TabOhjeet[size_t(listIndex)].koodi);
}

frmOmatuloste::frmOmatuloste() : Form(QStringLiteral("frmOmatuloste"))
{
    setCaption(QStringLiteral("Omatulosteen määrittely"));
    // Five lower rows of 405 and a margin of 120 make the height 4200 + 2025 + 120 = 6345.
    setClientSize(9000, AlaosaAlku + 5 * 405 + 120);
    lblKentta = seloste(this, QStringLiteral("lblKentta"), QStringLiteral("Kenttä"), 120, 120, 2400);
    lblOtsikko = seloste(this, QStringLiteral("lblOtsikko"), QStringLiteral("Otsikko"), 2640, 120, 2400);
    lblLeveys = seloste(this, QStringLiteral("lblLeveys"), QStringLiteral("Leveys cm"), 5160, 120, 900);
    lblTabOhje = seloste(this, QStringLiteral("lblTabOhje"), QStringLiteral("Tab.ohje"), 6180, 120, 2700);
    // Row by row, so that Tab goes along a column slot.
    for (int i = 0; i < Sarakkeita; ++i) {
        const int y = RiviAlku + i * RiviVali;
        forms::ComboBox* kentta = lstKentta.create(i, this);
        // A dropdown list takes no typed text, so the choice is one of the added entries or
        // nothing.
        kentta->setStyle(forms::ComboBox::vbComboDropdownList);
        kentta->move(120, y, 2400, KentanKorkeus);
        txtOtsikko.create(i, this)->move(2640, y, 2400, KentanKorkeus);
        txtLeveys.create(i, this)->move(5160, y, 900, KentanKorkeus);
        forms::ComboBox* ohje = lstTabOhje.create(i, this);
        ohje->setStyle(forms::ComboBox::vbComboDropdownList);
        ohje->move(6180, y, 2700, KentanKorkeus);
    }

    // Row n of the lower part, counted from 0: rivi(4) is 4200 + 4 * 405 = 5820.
    const auto rivi = [](int n) { return AlaosaAlku + n * 405; };
    lblMenuNimi = SijoitettuSeloste(this, QStringLiteral("lblMenuNimi"), QStringLiteral("Tulosteen nimi valikossa"), 120,
                                    rivi(0), SelosteenLeveys);
    txtMenuNimi = SijoitettuKentta(this, QStringLiteral("txtMenuNimi"), 2340, rivi(0), 4800);
    lblPaaotsikko = SijoitettuSeloste(this, QStringLiteral("lblPaaotsikko"), QStringLiteral("Tulosteen pääotsikko"), 120,
                                      rivi(1), SelosteenLeveys);
    txtPaaotsikko = SijoitettuKentta(this, QStringLiteral("txtPaaotsikko"), 2340, rivi(1), 4800);
    lblOtsikko2 = SijoitettuSeloste(this, QStringLiteral("lblOtsikko2"), QStringLiteral("otsikko 2"), 120, rivi(2),
                                    SelosteenLeveys);
    txtOtsikko2 = SijoitettuKentta(this, QStringLiteral("txtOtsikko2"), 2340, rivi(2), 4800);
    lblOtsikko3 = SijoitettuSeloste(this, QStringLiteral("lblOtsikko3"), QStringLiteral("otsikko 3"), 120, rivi(3),
                                    SelosteenLeveys);
    txtOtsikko3 = SijoitettuKentta(this, QStringLiteral("txtOtsikko3"), 2340, rivi(3), 4800);
    lblFonttikoko = SijoitettuSeloste(this, QStringLiteral("lblFonttikoko"), QStringLiteral("Fonttikoko"), 120, rivi(4),
                                      SelosteenLeveys);
    txtFonttikoko = SijoitettuKentta(this, QStringLiteral("txtFonttikoko"), 2340, rivi(4), 600);
    lblLeveysYhteensa = SijoitettuSeloste(this, QStringLiteral("lblLeveysYhteensa"), QStringLiteral("Leveys yhteensä"),
                                          3180, rivi(4), 1500);
    pnlLeveysYhteensa = paneeli(this, QStringLiteral("pnlLeveysYhteensa"), 4740, rivi(4));
    lblKauttaviiva = SijoitettuSeloste(this, QStringLiteral("lblKauttaviiva"), QStringLiteral("/"), 5700, rivi(4), 180);
    pnlKirjoittimenLeveys = paneeli(this, QStringLiteral("pnlKirjoittimenLeveys"), 5940, rivi(4));

    // The buttons step by 510, not by the 405 of the rows beside them, so they are all placed from
    // rivi(0); the last one starts at 5730.
    cmdOK = painike(this, QStringLiteral("cmdOK"), QStringLiteral("&Tulosta"), rivi(0));
    cmdOK->setDefault(true);
    cmdTestituloste = painike(this, QStringLiteral("cmdTestituloste"), QStringLiteral("T&estituloste"), rivi(0) + 510);
    cmdTallenna = painike(this, QStringLiteral("cmdTallenna"), QStringLiteral("T&allenna"), rivi(0) + 1020);
    cmdPeruuta = painike(this, QStringLiteral("cmdPeruuta"), QStringLiteral("&Peruuta"), rivi(0) + 1530);
    cmdPeruuta->setCancel(true);

    // The index is captured by value, because the handler runs long after this callback has
    // returned.
    lstKentta.onEach([this](forms::ComboBox& c, int i) { c.Click += [this, i] { lstKentta_Click(i); }; });
    txtLeveys.onEach([this](forms::TextBox& t, int i) { t.Change += [this, i] { txtLeveys_Change(i); }; });
    // Printing and cancelling both leave an empty tag, so only Peruttu, 0 or -1, tells them apart;
    // the other two buttons are known by their tags.
    cmdOK->Click += [this] { vastaa(0, QString()); };
    cmdTestituloste->Click += [this] { vastaa(0, QStringLiteral("testituloste")); };
    cmdTallenna->Click += [this] { vastaa(0, QStringLiteral("tallenna")); };
    cmdPeruuta->Click += [this] { vastaa(-1, QString()); };
}

void frmOmatuloste::Form_Load()
{
    suojattu(0, Lomake, "Form_Load", OsoitinPalautetaan, [this] {
        // Filled before the printer is touched, so a printer error cannot leave these lists empty.
        for (int i = 0; i < Sarakkeita; ++i)
            for (const TabOhje& o : TabOhjeet)
                lstTabOhje(i)->addItem(QString::fromUtf8(o.teksti));
        printer::PrinterObject& p = printer::Printer();
        // Must come before ScaleWidth is read, so that the width is in centimetres like the column
        // widths. A ScaleWidth of 19 shows as 17.5 once the 1.5 is taken off. The object is
        // shared, so the scale mode and the font transparency set here stay on it after the load.
        p.setScaleMode(printer::vbCentimeters);
        pnlKirjoittimenLeveys->setCaption(vb::CStr(KaksDes(p.ScaleWidth() - 1.5)));
        txtFonttikoko->setText(QStringLiteral("10"));
        p.setFontTransparent(false);
    });
}

// Reads only the field names and does not move the record set. The blank entry takes position 0,
// so field k stands at position k + 1 in the list.
void frmOmatuloste::LisaaKentat(const jet::Recordset& rs)
{
    const jet::Fields kentat = rs.Fields();
    for (int i = 0; i < Sarakkeita; ++i) {
        forms::ComboBox* lista = lstKentta(i);
        // A second call replaces the names instead of adding them again.
        lista->clear();
        lista->addItem(QString());
        for (int k = 0; k < kentat.Count(); ++k)
            lista->addItem(kentat.Item(k).Name());
    }
}

// Offers the field's name as the heading, but only while the heading is empty, so a typed one is
// kept. For the same reason, picking another field later leaves the first name in place until the
// user clears it.
void frmOmatuloste::lstKentta_Click(int index)
{
    if (txtOtsikko(index)->text().isEmpty())
        txtOtsikko(index)->setText(lstKentta(index)->text());
}

// Sums all ten slots anew on every change, whichever slot it came from, so there is no running
// total to keep in step. Widths 3 and 2.5 give 3.1 + 2.6 = 5.7; a slot whose width is zero or
// negative adds neither width nor gap.
void frmOmatuloste::txtLeveys_Change(int)
{
    // Each used column takes its gap of 0.1 cm as well.
    double yhteensa = 0;
    for (int i = 0; i < Sarakkeita; ++i) {
        const double leveys = fe_yleisval(txtLeveys(i)->text());
        if (leveys > 0)
            yhteensa += leveys + 0.1;
    }
    pnlLeveysYhteensa->setCaption(vb::CStr(yhteensa));
}

// The answer is written before Hide(), so it is in place when a caller waiting on the dialog goes
// on. Hiding does not destroy the form, which leaves its fields readable afterwards.
void frmOmatuloste::vastaa(int peruttu, const QString& tagi)
{
    Peruttu = peruttu;
    setTag(tagi);
    Hide();
}

} // namespace kolvek

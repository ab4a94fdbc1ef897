/*
 * Edits the company's basic settings, kept as "KEY = value" rows in perus.oma. The Avaimet table
 * ties keys to text boxes: Form_Load walks it to fill the boxes, and cmdOK_Click walks it again to
 * write the rows in table order. Keys without a box go through the currency list, the option
 * buttons and the tray lists, which both methods handle separately. OK replaces the whole file
 * before it updates YritysNimi and YrityksenRahayksikko, so those two change only once the write
 * has gone through. Cancelling, or OK after a failed read, sets Peruttu to -1 and stores nothing.
 */
#include "shell/settings/frmPerustiedot.h"

#include "platform/forms/screen.h"
#include "platform/runtime/numbers.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/settings/lukuvirheet.h"
#include "shared/settings/yrityspolut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"
#include "shared/system/tiedostodialogit.h"
#include "shared/values/luvut.h"
#include "shell/settings/perustiedot.h"

#include <QStringList>

namespace kolvek {

namespace {

const QString Moduuli = QStringLiteral("frmPerustiedot");

constexpr int Rivivali = 390;
constexpr int Korkeus = KentanKorkeus;

// The keys in the order the file is written. A key with a text box takes
// the box's text; the others are worked out from the window's choices.
struct Avain {
    // UTF-8 text, because keys such as "LÄHETESOVITUS" hold letters outside ASCII; convert it with
    // fromUtf8, not fromLatin1, or the key would not match.
    const char* nimi;
    // A pointer to member, so one constant table serves whichever window instance is open;
    // this->*a.kentta reaches the box. The table lies outside the class, so the boxes must stay
    // public.
    forms::TextBox* frmPerustiedot::*kentta;
};
// A new key with a box needs only a row here and the new count below; the two loops then load and
// store it. A key with nullptr also needs its own lines in Form_Load and its own branch in
// cmdOK_Click, where the last else takes any key left over as KOPIOTLOKEROSTA and would store the
// copies' tray under it.
const Avain Avaimet[] = {
    {"NIMI", &frmPerustiedot::txtNimi},
    {"OSOITE", &frmPerustiedot::txtOsoite},
    {"PAIKKA", &frmPerustiedot::txtPaikka},
    {"PUH1", &frmPerustiedot::txtPuh1},
    {"PUH2", &frmPerustiedot::txtPuh2},
    {"PANKKI1", &frmPerustiedot::txtPankki1},
    {"PANKKI2", &frmPerustiedot::txtPankki2},
    {"PANKKI3", &frmPerustiedot::txtPankki3},
    {"PANKKI4", &frmPerustiedot::txtPankki4},
    {"ALVREK", &frmPerustiedot::txtALVrek},
    {"LY-TUNNUS", &frmPerustiedot::txtLYtunnus},
    {"KAUPPAREK", &frmPerustiedot::txtKaupparekNo},
    {"RAHAYKSIKKÖ", nullptr},
    {"ASIAKKAAT", &frmPerustiedot::txtAsiakaskortisto},
    {"TUOTTEET", &frmPerustiedot::txtTuotekortisto},
    {"LOMAKESOVITUS", &frmPerustiedot::txtLomakesovitus},
    {"KUITTISOVITUS", &frmPerustiedot::txtKuittisovitus},
    {"TILAUSSOVITUS", &frmPerustiedot::txtTilaussovitus},
    {"LÄHETESOVITUS", &frmPerustiedot::txtLahetesovitus},
    {"TULOSTEITAKPL", &frmPerustiedot::txtTulosteitaKpl},
    {"TILAUKSIAKPL", &frmPerustiedot::txtTilausKpl},
    {"LÄHETTEITÄKPL", &frmPerustiedot::txtLaheteKpl},
    {"KOPIOIDENLKMMERKISSÄ", &frmPerustiedot::txtKopioidenLkmMerkissa},
    {"YLÄOSANTEKSTI1", &frmPerustiedot::txtYlaosanTeksti1},
    {"YLÄOSANTEKSTI2", &frmPerustiedot::txtYlaosanTeksti2},
    {"LASKUTEKSTI", &frmPerustiedot::txtLaskuteksti},
    {"HYVITYSLASKUTEKSTI", &frmPerustiedot::txtHyvityslaskuteksti},
    {"KUITTITEKSTI", &frmPerustiedot::txtKuittiteksti},
    {"ALVTEKSTI", &frmPerustiedot::txtALVteksti},
    {"VÄLISUMMATEKSTI", &frmPerustiedot::txtValisummaTeksti},
    {"ALENNUSTEKSTI", &frmPerustiedot::txtAlennusTeksti},
    {"ALENNETTUTEKSTI", &frmPerustiedot::txtAlennettuTeksti},
    {"PYÖRISTYSTEKSTI", &frmPerustiedot::txtPyoristysTeksti},
    {"LOPPUSUMMATEKSTI", &frmPerustiedot::txtLoppusummaTeksti},
    {"LOPPUPANKKISIIRROT", &frmPerustiedot::txtLoppupankkisiirrot},
    {"LASKUNNUMEROPOIKKEUKSET", &frmPerustiedot::txtLsnoPoikkeus},
    // Loaded into its hidden box, always written as "kyllä".
    {"VIITENUMEROKÄYTÖSSÄ", &frmPerustiedot::txtViitenumeroKaytossa},
    {"VIITENUMERONMUODOSTUS", &frmPerustiedot::txtViitenumeronMuodostus},
    {"HUOMAUTUSAIKA", &frmPerustiedot::txtHuomautusaika},
    {"VIIVEKORKO", &frmPerustiedot::txtViivekorko},
    {"HINNOITTELUTAPA", nullptr},
    {"OLETUSYKSIKKÖKOODI", &frmPerustiedot::txtOletusyksikkokoodi},
    {"OLETUSALVKOODI", &frmPerustiedot::txtOletusALVkoodi},
    // Both rounding keys: "e" unless the box holds a number other than 0.
    {"PENNINPYÖRISTYS", &frmPerustiedot::txtPenninpyoristys},
    {"KUITINPYÖRISTYS", &frmPerustiedot::txtKuitinpyoristys},
    {"KANTA1", &frmPerustiedot::txtKanta1},
    {"KANTA2", &frmPerustiedot::txtKanta2},
    {"KANTA3", &frmPerustiedot::txtKanta3},
    {"KANTA4", &frmPerustiedot::txtKanta4},
    {"OLETUSTILI1", &frmPerustiedot::txtOletustili1},
    {"OLETUSTILI2", &frmPerustiedot::txtOletustili2},
    {"OLETUSTILI3", &frmPerustiedot::txtOletustili3},
    {"OLETUSTILI4", &frmPerustiedot::txtOletustili4},
    {"OLETUSTILI0", &frmPerustiedot::txtOletustili0},
    {"OLETUSTILIVEROTON", &frmPerustiedot::txtOletustiliVeroton},
    {"VIITTEEMMEJÄÄ", nullptr},
    {"TOIMITUSJÄÄ", nullptr},
    {"LASKULOKEROSTA", nullptr},
    {"KOPIOTLOKEROSTA", nullptr},
};
// Stops the build when a row is dropped or added unnoticed. Change the number together with the
// table: a key without a row here is no longer written when OK replaces the file.
static_assert(std::size(Avaimet) == 59);

// Only the number in front is stored, so it must begin the text and differ from item to item. The
// order matters too: taytaLokerot picks the item for an empty setting by its index.
const char* const Lokerot[] = {"1 - ylä", "2 - ala", "3 - keski", "4 - käsin", "7 - oletus"};

forms::CommandButton* painike(QWidget* sivu, const QString& nimi, const QString& teksti, int x, int y, int leveys)
{
    auto* b = new forms::CommandButton(sivu, nimi);
    b->setCaption(teksti);
    b->move(x, y - 15, leveys, Korkeus + 30);
    return b;
}

forms::OptionButton* valinta(forms::Frame* kehys, const QString& nimi, const QString& teksti, int x)
{
    auto* o = new forms::OptionButton(kehys, nimi);
    o->setCaption(teksti);
    o->move(x, 300, 1800, 300);
    return o;
}

forms::Frame* kehys(QWidget* sivu, const QString& nimi, const QString& teksti, int x, int y, int leveys)
{
    auto* f = new forms::Frame(sivu, nimi);
    f->setCaption(teksti);
    f->move(x, y, leveys, 705);
    return f;
}

// Fills the list and selects the stored tray. The stored form is the bare number from lokero: "2"
// equals the first character of "2 - ala", so index 1 is selected, while "9" matches nothing and
// index 0, "1 - ylä", stays.
void taytaLokerot(forms::ComboBox& lista, const QString& arvo)
{
    lista.setStyle(forms::ComboBox::vbComboDropdownList);
    for (const char* l : Lokerot)
        lista.addItem(QString::fromUtf8(l));
    if (arvo.isEmpty()) {
        // Index 4 is the last entry of Lokerot, "7 - oletus", so an empty setting means the
        // default tray. Keep the index in step when the list changes.
        lista.setListIndex(4);
        return;
    }
    // The last item that begins with the stored value; none leaves the first.
    lista.setListIndex(0);
    for (int i = 0; i < lista.listCount(); ++i) {
        if (lista.list(i).left(arvo.size()) == arvo)
            lista.setListIndex(i);
    }
}

QString lokero(const forms::ComboBox& lista)
{
    // Val reads the leading number and stops at the dash, so "3 - keski" gives "3", the form
    // taytaLokerot searches for.
    return vb::CStr(vb::Val(lista.text()));
}

QString pyoristys(const QString& teksti)
{
    return yleisVal(teksti) != 0 ? teksti : QStringLiteral("e");
}

} // namespace

frmPerustiedot::frmPerustiedot() : Form(QStringLiteral("frmPerustiedot"))
{
    setCaption(QStringLiteral("Perustavat määritykset"));
    setClientSize(10560, 7560);

    SSTab1 = new forms::TabControl(this, QStringLiteral("SSTab1"));
    SSTab1->move(120, 120, 10320, 6720);
    SSTab1->setTabs(4);
    SSTab1->setTabCaption(0, QStringLiteral("Laskuttajan tiedot"));
    SSTab1->setTabCaption(1, QStringLiteral("Tiedostot ja tulostus"));
    SSTab1->setTabCaption(2, QStringLiteral("Syöttötoiminnot"));
    SSTab1->setTabCaption(3, QStringLiteral("ALV"));

    // A label and its box on one row of a column.
    int x = 240, y = 300, selosteLeveys = 2400, kenttaLeveys = 3000;
    QWidget* s = nullptr;
    // Draws at the current x and y on page s, then moves y down by Rivivali. The locals are
    // captured by reference, so setting s, x, y or a width between calls steers the rows that
    // follow; s must point to a page before the first call.
    auto rivi = [&](const char* nimi, const QString& teksti) {
        const QString n = QString::fromLatin1(nimi);
        SijoitettuSeloste(s, QStringLiteral("lbl") + n, teksti, x, y, selosteLeveys - 60);
        forms::TextBox* t = SijoitettuKentta(s, QStringLiteral("txt") + n, x + selosteLeveys, y, kenttaLeveys);
        y += Rivivali;
        return t;
    };
    // A hidden box still carries its setting: where Avaimet lists it, Form_Load fills it and OK
    // writes it back, so the value survives a save (VIITENUMEROKÄYTÖSSÄ apart). y is left alone,
    // so no gap appears among the visible rows.
    auto piilotettu = [&](const char* nimi, const QString& teksti) {
        const QString n = QString::fromLatin1(nimi);
        SijoitettuSeloste(s, QStringLiteral("lbl") + n, teksti, 9000, 0, 600)->setVisible(false);
        forms::TextBox* t = SijoitettuKentta(s, QStringLiteral("txt") + n, 9600, 0, 600);
        t->setVisible(false);
        return t;
    };

    // "Laskuttajan tiedot"
    s = SSTab1->page(0);
    kenttaLeveys = 5400;
    txtNimi = rivi("Nimi", QStringLiteral("Nimi"));
    txtOsoite = rivi("Osoite", QStringLiteral("Osoite"));
    txtPaikka = rivi("Paikka", QStringLiteral("Paikka"));
    txtPuh1 = rivi("Puh1", QStringLiteral("Puh1"));
    txtPuh2 = rivi("Puh2", QStringLiteral("Puh2"));
    txtPankki1 = rivi("Pankki1", QStringLiteral("Pankkitilinumero 1"));
    txtPankki2 = rivi("Pankki2", QStringLiteral("Pankkitilinumero 2"));
    txtPankki3 = rivi("Pankki3", QStringLiteral("Pankkitilinumero 3"));
    txtPankki4 = rivi("Pankki4", QStringLiteral("Pankkitilinumero 4"));
    txtALVrek = rivi("ALVrek", QStringLiteral("ALV REK."));
    txtLYtunnus = rivi("LYtunnus", QStringLiteral("Y-tunnus"));
    txtKaupparekNo = rivi("KaupparekNo", QStringLiteral("Kaupparekisterinumero"));
    SijoitettuSeloste(s, QStringLiteral("lblRy"), QStringLiteral("Rahayksikkö"), x, y, selosteLeveys - 60);
    cboRy = new forms::ComboBox(s, QStringLiteral("cboRy"));
    cboRy->setStyle(forms::ComboBox::vbComboDropdownList);
    cboRy->move(x + selosteLeveys, y, 1500, Korkeus);

    // "Tiedostot ja tulostus": the files with their buttons, then two
    // columns of counts, texts and trays.
    s = SSTab1->page(1);
    y = 300;
    selosteLeveys = 1860;
    kenttaLeveys = 5520;
    // The buttons stand right of the boxes: 240 + 1860 + 5520 + 90 = 7710 for "Valitse..." and
    // 8940 for "Muokkaa...", which leaves 60 between them at a width of 1170.
    const int valitseX = x + selosteLeveys + kenttaLeveys + 90;
    const int muokkaaX = valitseX + 1230;
    txtAsiakaskortisto = rivi("Asiakaskortisto", QStringLiteral("Asiakaskortisto"));
    // rivi has already moved y to the next row, so y - Rivivali brings the button back beside the
    // box just made: 690 - 390 = 300 for the first one.
    cmdValitseWtk = painike(s, QStringLiteral("cmdValitseWtk"), QStringLiteral("Valitse..."), valitseX, y - Rivivali, 1170);
    txtTuotekortisto = rivi("Tuotekortisto", QStringLiteral("Tuotekortisto"));
    cmdValitseWak = painike(s, QStringLiteral("cmdValitseWak"), QStringLiteral("Valitse..."), valitseX, y - Rivivali, 1170);
    // One file row with both buttons. The box is returned and the two buttons come back through
    // the reference parameters, so the members are set in the same call; lyhenne completes the
    // control names, "LomSov" giving cmdValitseLomSov and cmdMuokkaaLomSov.
    auto sovitus = [&](const char* nimi, const QString& teksti, forms::CommandButton*& valitse,
                       forms::CommandButton*& muokkaa, const char* lyhenne) {
        forms::TextBox* t = rivi(nimi, teksti);
        const QString l = QString::fromLatin1(lyhenne);
        valitse = painike(s, QStringLiteral("cmdValitse") + l, QStringLiteral("Valitse..."), valitseX, y - Rivivali, 1170);
        muokkaa = painike(s, QStringLiteral("cmdMuokkaa") + l, QStringLiteral("Muokkaa..."), muokkaaX, y - Rivivali, 1170);
        return t;
    };
    txtLomakesovitus = sovitus("Lomakesovitus", QStringLiteral("Lomakesovitus"), cmdValitseLomSov, cmdMuokkaaLomSov, "LomSov");
    txtKuittisovitus = sovitus("Kuittisovitus", QStringLiteral("Kuittisovitus"), cmdValitseKuiSov, cmdMuokkaaKuiSov, "KuiSov");
    txtTilaussovitus = sovitus("Tilaussovitus", QStringLiteral("Tilaussovitus"), cmdValitseTilSov, cmdMuokkaaTilSov, "TilSov");
    txtLahetesovitus = sovitus("Lahetesovitus", QStringLiteral("Lähetesovitus"), cmdValitseLahSov, cmdMuokkaaLahSov, "LahSov");
    // Both columns start here: six file rows bring y from 300 to 2640, and 180 more gives 2820.
    // The value is kept because the left column moves y, which is set back to it for the right
    // column at x = 5160.
    const int palstatAlkavat = y + 180;
    y = palstatAlkavat;
    kenttaLeveys = 2640;
    txtTulosteitaKpl = rivi("TulosteitaKpl", QStringLiteral("Laskuja kpl"));
    txtTilausKpl = rivi("TilausKpl", QStringLiteral("Tilausvahv. kpl"));
    txtLaheteKpl = rivi("LaheteKpl", QStringLiteral("Lähetteitä kpl"));
    txtKopioidenLkmMerkissa = piilotettu("KopioidenLkmMerkissa", QStringLiteral("Kopioiden lkm merkissä"));
    txtYlaosanTeksti1 = rivi("YlaosanTeksti1", QStringLiteral("Yläosan teksti 1"));
    txtYlaosanTeksti2 = rivi("YlaosanTeksti2", QStringLiteral("Yläosan teksti 2"));
    txtLaskuteksti = rivi("Laskuteksti", QStringLiteral("Laskuteksti"));
    txtHyvityslaskuteksti = rivi("Hyvityslaskuteksti", QStringLiteral("Hyvityslaskuteksti"));
    txtKuittiteksti = rivi("Kuittiteksti", QStringLiteral("Kuittiteksti"));
    x = 5160;
    y = palstatAlkavat;
    txtALVteksti = rivi("ALVteksti", QStringLiteral("ALV-teksti"));
    txtValisummaTeksti = rivi("ValisummaTeksti", QStringLiteral("Välisumma-teksti"));
    txtAlennusTeksti = rivi("AlennusTeksti", QStringLiteral("Alennus-teksti"));
    txtAlennettuTeksti = rivi("AlennettuTeksti", QStringLiteral("Alennettu-teksti"));
    txtPyoristysTeksti = rivi("PyoristysTeksti", QStringLiteral("Pyöristys-teksti"));
    txtLoppusummaTeksti = rivi("LoppusummaTeksti", QStringLiteral("Loppusumma-teksti"));
    txtLoppupankkisiirrot = piilotettu("Loppupankkisiirrot", QStringLiteral("Loppupankkisiirrot"));
    SijoitettuSeloste(s, QStringLiteral("lblLaskuLokerosta"), QStringLiteral("Lasku lokerosta"), x, y, selosteLeveys - 60);
    lstLaskuLokerosta = new forms::ComboBox(s, QStringLiteral("lstLaskuLokerosta"));
    lstLaskuLokerosta->move(x + selosteLeveys, y, 1800, Korkeus);
    y += Rivivali;
    SijoitettuSeloste(s, QStringLiteral("lblKopiotLokerosta"), QStringLiteral("Kopiot lokerosta"), x, y, selosteLeveys - 60);
    lstKopiotLokerosta = new forms::ComboBox(s, QStringLiteral("lstKopiotLokerosta"));
    lstKopiotLokerosta->move(x + selosteLeveys, y, 1800, Korkeus);
    lstLaskuLokerosta->setStyle(forms::ComboBox::vbComboDropdownList);
    lstKopiotLokerosta->setStyle(forms::ComboBox::vbComboDropdownList);

    // "Syöttötoiminnot"
    s = SSTab1->page(2);
    x = 240;
    y = 300;
    selosteLeveys = 2460;
    kenttaLeveys = 1500;
    txtViitenumeronMuodostus = rivi("ViitenumeronMuodostus", QStringLiteral("Viitenumeron muodostus"));
    lblHelp = new forms::Label(s, QStringLiteral("lblHelp"));
    // The hint takes its space even while hidden: y moves by 540 for a height of 480, so the rows
    // below stay put when NaytaVinkki shows it.
    lblHelp->move(x, y, 9840, 480);
    lblHelp->setWordWrap(true);
    lblHelp->setVisible(false);
    y += 540;
    txtViitenumeroKaytossa = piilotettu("ViitenumeroKaytossa", QStringLiteral("Viitenumero käytössä"));
    txtLsnoPoikkeus = piilotettu("LsnoPoikkeus", QStringLiteral("Poikkeavat laskunnumerot"));
    // Kept for Frame1, which stands to the right of the next two rows. Its top is 300 + 390 + 540
    // = 1230 and it ends at 1935, before those rows give way to the next at 2010.
    const int hinnoitteluY = y;
    txtHuomautusaika = rivi("Huomautusaika", QStringLiteral("Huomautusaika"));
    txtViivekorko = rivi("Viivekorko", QStringLiteral("Viivekorko"));
    Frame1 = kehys(s, QStringLiteral("Frame1"), QStringLiteral("Hinnoittelutapa"), 5160, hinnoitteluY, 4920);
    optNetto = valinta(Frame1, QStringLiteral("optNetto"), QStringLiteral("netto"), 240);
    optBrutto = valinta(Frame1, QStringLiteral("optBrutto"), QStringLiteral("brutto"), 2400);
    txtHinnoittelutapa = piilotettu("Hinnoittelutapa", QStringLiteral("Hinnoittelutapa"));
    txtOletusyksikkokoodi = rivi("Oletusyksikkokoodi", QStringLiteral("Yksikkökoodin oletus"));
    txtOletusALVkoodi = rivi("OletusALVkoodi", QStringLiteral("ALV-koodin oletusarvo"));
    txtPenninpyoristys = rivi("Penninpyoristys", QStringLiteral("Pyöristys"));
    txtKuitinpyoristys = rivi("Kuitinpyoristys", QStringLiteral("Käteiskuitin pyöristys"));
    SijoitettuSeloste(s, QStringLiteral("lblPyoristysohje"), QStringLiteral("e = ei, 5 = viiteen senttiin, 10 = kymmeneen penniin"),
            x + selosteLeveys + kenttaLeveys + 120, y - Rivivali, 5400);
    y += 180;
    Frame2 = kehys(s, QStringLiteral("Frame2"), QStringLiteral("Viitteemme säilyy seuraavaan laskuun"), 240, y, 4740);
    optViitteemmeJaaEi = valinta(Frame2, QStringLiteral("optViitteemmeJaaEi"), QStringLiteral("ei"), 240);
    optViitteemmeJaaKylla = valinta(Frame2, QStringLiteral("optViitteemmeJaaKylla"), QStringLiteral("kyllä"), 2400);
    Frame3 = kehys(s, QStringLiteral("Frame3"), QStringLiteral("Toimitus säilyy seuraavaan laskuun"), 5160, y, 4920);
    optToimitusJaaKylla = valinta(Frame3, QStringLiteral("optToimitusJaaKylla"), QStringLiteral("kyllä"), 240);
    optToimitusJaaEi = valinta(Frame3, QStringLiteral("optToimitusJaaEi"), QStringLiteral("ei"), 2400);

    // "ALV": rates and accounts side by side.
    s = SSTab1->page(3);
    SijoitettuSeloste(s, QStringLiteral("lblVerokannat"), QStringLiteral("Verokantojen prosentit"), 2700, 300, 2400);
    SijoitettuSeloste(s, QStringLiteral("lblOletustilit"), QStringLiteral("ja oletustilit kirjanpidossa"), 5100, 300, 3000);
    y = 780;
    // Makes one numbered row and sets the members for the rate and the account through the
    // references. Rates 1 to 4 land at y = 780, 1170, 1560 and 1950, leaving y at 2340 for the two
    // rows without a rate box.
    auto alv = [&](int n, forms::TextBox*& kanta, forms::TextBox*& tili) {
        const QString i = QString::number(n);
        SijoitettuSeloste(s, QStringLiteral("lblKanta") + i, QStringLiteral("Kanta ") + i, 240, y, 2340);
        kanta = SijoitettuKentta(s, QStringLiteral("txtKanta") + i, 2700, y, 1200);
        tili = SijoitettuKentta(s, QStringLiteral("txtOletustili") + i, 5100, y, 1500);
        y += Rivivali;
    };
    alv(1, txtKanta1, txtOletustili1);
    alv(2, txtKanta2, txtOletustili2);
    alv(3, txtKanta3, txtOletustili3);
    alv(4, txtKanta4, txtOletustili4);
    SijoitettuSeloste(s, QStringLiteral("lblKanta0"), QStringLiteral("Kanta 0 aina 0%"), 240, y, 2340);
    txtOletustili0 = SijoitettuKentta(s, QStringLiteral("txtOletustili0"), 5100, y, 1500);
    y += Rivivali;
    SijoitettuSeloste(s, QStringLiteral("lblKantaVeroton"), QStringLiteral("Kanta veroton aina 0%"), 240, y, 2340);
    txtOletustiliVeroton = SijoitettuKentta(s, QStringLiteral("txtOletustiliVeroton"), 5100, y, 1500);

    // The parent is the window and not a page, so OK and cancel stay in view whichever tab is
    // open.
    cmdOK = OKPainike(this);
    cmdOK->move(7680, 6990, 1335, 420);
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(9105, 6990, 1335, 420);
    CommonDialog1 = new forms::CommonDialog(this, QStringLiteral("CommonDialog1"));

    cmdOK->Click.connect(this, &frmPerustiedot::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmPerustiedot::cmdPeruuta_Click);
    cmdValitseWtk->Click.connect(this, &frmPerustiedot::cmdValitseWtk_Click);
    cmdValitseWak->Click.connect(this, &frmPerustiedot::cmdValitseWak_Click);
    const struct {
        forms::CommandButton* valitse;
        forms::CommandButton* muokkaa;
        forms::TextBox* kentta;
        const char* otsikko;
    } sovitukset[] = {
        {cmdValitseLomSov, cmdMuokkaaLomSov, txtLomakesovitus, "Valitse laskun lomakesovitus"},
        {cmdValitseKuiSov, cmdMuokkaaKuiSov, txtKuittisovitus, "Valitse kuitin lomakesovitus"},
        {cmdValitseTilSov, cmdMuokkaaTilSov, txtTilaussovitus, "Valitse tilauksen lomakesovitus"},
        {cmdValitseLahSov, cmdMuokkaaLahSov, txtLahetesovitus, "Valitse lähetteen lomakesovitus"},
    };
    // The handlers run after this constructor has ended, when v and the sovitukset array are gone,
    // so the box pointer and the title are captured by value. YritysKansio and the box's text are
    // read only at the click, so "Muokkaa..." is given the name now in the box, stored or not.
    for (const auto& v : sovitukset) {
        forms::TextBox* t = v.kentta;
        const QString otsikko = QString::fromUtf8(v.otsikko);
        v.valitse->Click += [this, t, otsikko] { se_ValitseSovitus(*CommonDialog1, *t, YritysKansio, otsikko); };
        v.muokkaa->Click += [this, t] { se_MuokkaaSovitusDialoginPaalla(*window(), t->text()); };
    }
    txtViitenumeronMuodostus->GotFocus.connect(this, &frmPerustiedot::txtViitenumeronMuodostus_GotFocus);
    txtViitenumeronMuodostus->LostFocus.connect(this, &frmPerustiedot::txtViitenumeronMuodostus_LostFocus);
}

// Fills the window from Perustieto. The lists get their items before a selection is made, because
// an index needs an item to point to. luku is a named object so that it lives through all the
// reads; a nameless temporary would be gone after its own line.
void frmPerustiedot::Form_Load()
{
    suojattu(5004, Moduuli, "Form_Load", OsoitinPalautetaan, [this] {
        forms::setMousePointer(forms::vbHourglass);
        // A file that cannot be read is told once, and OK keeps it.
        const Ikkunanluku luku(*this);
        taytaLokerot(*lstLaskuLokerosta, Perustieto(QStringLiteral("LASKULOKEROSTA")));
        taytaLokerot(*lstKopiotLokerosta, Perustieto(QStringLiteral("KOPIOTLOKEROSTA")));

        for (const char* r : {"", "mk", "EURO"})
            cboRy->addItem(QString::fromLatin1(r));
        // The indexes follow the order of the items added above: "" is 0, "mk" 1 and "EURO" 2. The
        // comparison is exact, so any other stored unit selects the empty item, and OK stores what
        // the list shows.
        const QString ry = Perustieto(QStringLiteral("RAHAYKSIKKÖ"));
        cboRy->setListIndex(ry == QStringLiteral("mk") ? 1 : ry == QStringLiteral("EURO") ? 2 : 0);

        for (const Avain& a : Avaimet) {
            if (a.kentta)
                (this->*a.kentta)->setText(Perustieto(QString::fromUtf8(a.nimi)));
        }

        // Only the exact text "brutto" selects gross pricing; an empty or unknown value falls to
        // netto. One button of each pair is set in either case, which cmdOK_Click relies on when
        // it tests just one of them.
        if (Perustieto(QStringLiteral("HINNOITTELUTAPA")) == QStringLiteral("brutto"))
            optBrutto->setValue(true);
        else
            optNetto->setValue(true);
        // Read as invoice entry reads them: only "kyllä" keeps a value for
        // the next invoice, and a missing line (a company made before they
        // were written) is "ei", so that OK does not turn the keeping on.
        if (Perustieto(QStringLiteral("VIITTEEMMEJÄÄ")) == QStringLiteral("kyllä"))
            optViitteemmeJaaKylla->setValue(true);
        else
            optViitteemmeJaaEi->setValue(true);
        if (Perustieto(QStringLiteral("TOIMITUSJÄÄ")) == QStringLiteral("kyllä"))
            optToimitusJaaKylla->setValue(true);
        else
            optToimitusJaaEi->setValue(true);
        forms::setMousePointer(forms::vbDefault);
    });
}

// Checks that the settings could be read, trims the boxes, builds the rows, replaces the file,
// updates the globals and closes, in that order. Peruttu is left untouched on success:
// se_Perustamisvelho sets it to 0 before showing the window and takes -1 afterwards as a cancel.
void frmPerustiedot::cmdOK_Click()
{
    suojattu(5002, Moduuli, "cmdOK_Click", OsoitinPalautetaan, [this] {
        // The fields are not what the file holds: nothing is stored, and
        // the company's name and unit stay, as after "Peruuta".
        if (fe_LukuEpaonnistui(*this, YritysKansio + QStringLiteral("perus.oma"))) {
            Peruttu = -1;
            forms::Unload(this);
            return;
        }
        forms::setMousePointer(forms::vbHourglass);
        // as gives null for a control that is not a text box. The boxes themselves are trimmed,
        // not copies, so the rows below and YritysNimi get the same text.
        for (forms::Control* c : controls()) {
            if (auto* t = c->as<forms::TextBox>())
                t->setText(t->text().trimmed());
        }

        QStringList rivit;
        // The order of the branches matters: the reference number and rounding keys have boxes
        // too, so they must be tested before the general a.kentta branch, or their boxes would be
        // stored as they are. Path keys go through fe_YrityspolkuTallennettavaksi first; the other
        // boxes are stored as typed, less the outer blanks.
        for (const Avain& a : Avaimet) {
            const QString avain = QString::fromUtf8(a.nimi);
            QString arvo;
            if (avain == QStringLiteral("VIITENUMEROKÄYTÖSSÄ"))
                arvo = QStringLiteral("kyllä");
            else if (avain == QStringLiteral("PENNINPYÖRISTYS") || avain == QStringLiteral("KUITINPYÖRISTYS"))
                arvo = pyoristys((this->*a.kentta)->text());
            else if (a.kentta)
                arvo = fe_OnPerusPolkuasetus(avain) ? fe_YrityspolkuTallennettavaksi((this->*a.kentta)->text())
                                                    : (this->*a.kentta)->text();
            else if (avain == QStringLiteral("RAHAYKSIKKÖ"))
                arvo = cboRy->text();
            else if (avain == QStringLiteral("HINNOITTELUTAPA"))
                arvo = optBrutto->value() ? QStringLiteral("brutto") : QStringLiteral("netto");
            else if (avain == QStringLiteral("VIITTEEMMEJÄÄ"))
                arvo = optViitteemmeJaaEi->value() ? QStringLiteral("ei") : QStringLiteral("kyllä");
            else if (avain == QStringLiteral("TOIMITUSJÄÄ"))
                arvo = optToimitusJaaEi->value() ? QStringLiteral("ei") : QStringLiteral("kyllä");
            else if (avain == QStringLiteral("LASKULOKEROSTA"))
                arvo = lokero(*lstLaskuLokerosta);
            else
                arvo = lokero(*lstKopiotLokerosta);
            // + binds tighter than <<, so each key adds one whole row, such as "HINNOITTELUTAPA =
            // netto". An empty value still gives a row.
            rivit << avain + QStringLiteral(" = ") + arvo;
        }
        // A new file renamed into place: a failed write keeps the old file,
        // and the company's name and unit stay those of the old file.
        KorvaaTiedostoRiveilla(YritysKansio + QStringLiteral("perus.oma"), rivit);
        // Read while the window is still loaded, and from the same controls as the rows, so the
        // program's running values agree with the new file without a second read.
        YritysNimi = txtNimi->text();
        YrityksenRahayksikko = cboRy->text();
        forms::Unload(this);
        forms::setMousePointer(forms::vbDefault);
    });
}

void frmPerustiedot::cmdPeruuta_Click()
{
    suojattu(5003, Moduuli, "cmdPeruuta_Click", OsoitinPalautetaan, [this] {
        Peruttu = -1;
        forms::Unload(this);
    });
}

// The Wtk button belongs to the customer card file and the Wak button to the product card file.
// The chosen path goes only into the box; perus.oma changes when OK is pressed.
void frmPerustiedot::cmdValitseWtk_Click()
{
    const QString polku = fe_AvaaTiedosto(*CommonDialog1, YritysKansio, QStringLiteral("Valitse asiakaskortisto"),
                                          QStringLiteral("Kolvek asiakaskortisto"), QStringLiteral("zoc"));
    // An empty path means nothing was chosen, and the box keeps its text.
    if (!polku.isEmpty())
        txtAsiakaskortisto->setText(polku);
}

void frmPerustiedot::cmdValitseWak_Click()
{
    const QString polku = fe_AvaaTiedosto(*CommonDialog1, YritysKansio, QStringLiteral("Valitse tuotekortisto"),
                                          QStringLiteral("Kolvek tuotekortisto"), QStringLiteral("zup"));
    if (!polku.isEmpty())
        txtTuotekortisto->setText(polku);
}

void frmPerustiedot::NaytaVinkki()
{
    suojattu(5001, Moduuli, "NaytaVinkki", OsoitinPalautetaan, [this] {
        // leftJustified pads each entry with blanks to a fixed width: "A - Lsno" has 8 characters
        // and gets 6 more to reach 14. It does not cut by default, so a longer entry would push
        // the rest along; the last one needs no padding.
        const QString vinkki = QStringLiteral("A - Lsno").leftJustified(14) + QStringLiteral("B - Asno").leftJustified(13)
                               + QStringLiteral("C - VV").leftJustified(13) + QStringLiteral("D - KK").leftJustified(13)
                               + QStringLiteral("E - PP").leftJustified(13) + QStringLiteral("F - ToimAsn").leftJustified(13)
                               + QStringLiteral("G - Vnne").leftJustified(11) + QStringLiteral("H - Vmme").leftJustified(11)
                               + QStringLiteral("I - Toimitus").leftJustified(13) + QStringLiteral("0..9 vakiot");
        lblHelp->setCaption(vinkki);
        lblHelp->setVisible(true);
    });
}

void frmPerustiedot::txtViitenumeronMuodostus_GotFocus()
{
    suojattu(5005, Moduuli, "txtViitenumeronMuodostus_GotFocus", OsoitinPalautetaan, [this] { NaytaVinkki(); });
}

void frmPerustiedot::txtViitenumeronMuodostus_LostFocus()
{
    suojattu(5006, Moduuli, "txtViitenumeronMuodostus_LostFocus", OsoitinPalautetaan,
             [this] { lblHelp->setVisible(false); });
}

} // namespace kolvek

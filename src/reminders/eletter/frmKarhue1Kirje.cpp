/*
 * Lets the user pick overdue invoices, set the letter texts and column widths, and write the
 * collection letters and the agency report from the picked rows. The constructor spreads the
 * controls over three tab pages, and Form_Load restores the saved state and fills the grid. After
 * that the work runs through cmdSuorita_Click: asetukset() takes a snapshot of the boxes,
 * PerintaLahde makes the record source of dat from it, and the same snapshot goes with a clone of
 * the rows to the letter writer and, once the user accepts, to KirjaaPerinta.
 */
#include "reminders/eletter/frmKarhue1Kirje.h"

#include "reminders/eletter/eplpaperille.h"

#include "ledger/views/rsnayta.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/recordset.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/sarakeleveydet.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"
#include "shared/system/kuori.h"
#include "shell/settings/rsperustiedot.h"

#include <algorithm>

namespace kolvek {

namespace {

const char* const Lomake = "frmKarhue1Kirje";

// Three groups of nine rows, indexed group * 9 + row: 0-8 for the milder letter, 9-17 for the last
// one and 18-26 for the alternative text, which starts empty. The text boxes and asetukset() use
// the same order, so a row added or dropped here shifts every later group.
const char* const Oletustekstit[27] = {
    "Ylläoleva laskunne on reskontratietojemme mukaan erääntynyt",
    "Odotamme suoritusta erääntyneestä laskusta välittömästi.",
    "",
    "Mikäli suorituksennen on jo matkalla tai olette jo maksaneet laskun, huomautus on aiheeton.",
    "",
    "Mikäli tässä maksumuistutuksessa on epäselvyyksiä, pyydämme ottamaan yhteyttä",
    "", "", "",
    "Reskontratietojemme mukaan lasku on erääntynyt.",
    "Odotamme suoritysta erääntyneestä laskusta välittömästi.",
    "", "", "", "", "", "", "",
    "", "", "", "", "", "", "", "", "",
};
// Indexed by the column number, 1 to 9; element 0 only fills the place. The defaults add up to 94,
// the same as the longest text row the boxes take, so widening one column means narrowing another
// to stay within that length.
const int Leveydet[10] = {0, 4, 9, 11, 11, 11, 6, 9, 12, 21};

// The resize rules in twips of the inner size: each measure follows the
// window's edge but never goes below its minimum.
constexpr int VinkkiVahennys = 960, VinkkiYlaVahintaan = 9600;
constexpr int VinkkiVahennysLeveys = 225, VinkkiLeveysVahintaan = 14500;
constexpr int VaiKorkeusVahennys = 1065, VaiKorkeusVahintaan = 9495;
constexpr int VaiLeveysVahennys = 165, VaiLeveysVahintaan = 14655;
// Taken off the tab control's size, not the window's: at the smallest tab height 9495 - 5520 =
// 3975, which is exactly the minimum.
constexpr int GridVahennysKorkeus = 5520, GridKorkeusVahintaan = 3975;
constexpr int GridVahennysLeveys = 960, GridLeveysVahintaan = 13695;
// The smallest inner size, where every measure is at its minimum.
constexpr int LomakeLeveys = VaiLeveysVahintaan + VaiLeveysVahennys;
// 9495 + 1065 = 10560 twips. The constructor lays everything out for this size, and Form_Resize
// takes over the same deductions from there.
constexpr int LomakeKorkeus = VaiKorkeusVahintaan + VaiKorkeusVahennys;
constexpr int Vali1Leveys = VaiLeveysVahintaan, Vali1Korkeus = VaiKorkeusVahintaan;
// On the first tab's page, below the tab strip.
constexpr int GridYla = 4620, PainikeYla = 3360;

forms::CheckBox* valinta(QWidget* sivu, const char* nimi, const char* teksti, int x, int y, int leveys)
{
    auto* c = new forms::CheckBox(sivu, QString::fromUtf8(nimi));
    c->setCaption(QString::fromUtf8(teksti));
    c->move(x, y, leveys, KentanKorkeus);
    return c;
}

forms::OptionButton* vaihtoehto(QWidget* sivu, const char* nimi, const char* teksti, int x, int y, int leveys)
{
    auto* o = new forms::OptionButton(sivu, QString::fromUtf8(nimi));
    o->setCaption(QString::fromUtf8(teksti));
    o->move(x, y, leveys, KentanKorkeus);
    return o;
}

} // namespace

// ek is built in the initialiser list, so the shared controls already exist on the form when the
// body starts. The body depends on its own order too: the shared controls are gathered before the
// tab control is made, and the hints are connected after the controls they belong to.
frmKarhue1Kirje::frmKarhue1Kirje() : Form(QStringLiteral("frmKarhue1Kirje")), ek(*this, eKirjeDialogi::Perinta)
{
    setCaption(QStringLiteral("Tulostetaan maksumuistutukset eKirje-muotoon (rakenteilla oleva ominaisuus)"));
    setClientSize(LomakeLeveys, LomakeKorkeus);
    // The shared options are made on the form; everything but the hint
    // frame moves onto the tab of its own.
    ek.asettele(120, 120);
    QList<QWidget*> eKirjeenOhjaimet;
    // Only direct children are taken, because what sits inside a frame moves along with the frame.
    // SSTab1 does not exist yet, so it cannot end up in the list and be put inside its own page.
    for (QWidget* w : client()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w != ek.fraVinkki)
            eKirjeenOhjaimet << w;
    SSTab1 = new forms::TabControl(this, QStringLiteral("SSTab1"));
    SSTab1->setTabs(3);
    SSTab1->setTabCaption(TabPerittavat, QStringLiteral("Perittävät"));
    SSTab1->setTabCaption(TabTekstit, QStringLiteral("Tekstit ja leveydet"));
    SSTab1->setTabCaption(TabEKirje, QStringLiteral("eKirje"));
    SSTab1->move(60, 60, Vali1Leveys, Vali1Korkeus);
    for (QWidget* w : eKirjeenOhjaimet)
        w->setParent(SSTab1->page(TabEKirje));

    QWidget* s = SSTab1->page(TabPerittavat);
    auto* fraValinta = new forms::Frame(s, QStringLiteral("fraValinta"));
    fraValinta->setCaption(QStringLiteral("Perittäviksi valitaan "));
    fraValinta->move(120, 120, 4800, 1500);
    optNk = vaihtoehto(fraValinta, "optNk", "Kaikki", 120, 240, 4500);
    optN1 = vaihtoehto(fraValinta, "optN1", "Vain lievemmän perintäkirjeen saajat", 120, 540, 4500);
    optNv = vaihtoehto(fraValinta, "optNv", "Vain viimeisen perintäkirjeen saavat", 120, 840, 4500);
    optNp = vaihtoehto(fraValinta, "optNp", "Vain perintätoimistolle siirtyvät", 120, 1140, 4500);
    // Matches asetukset(), where no other choice being set also means Kaikki.
    optNk->setValue(true);

    chkPerintakertoja = valinta(s, "chkPerintakertoja", "siirrä ", 5100, 180, 900);
    txtPerintakertoja = SijoitettuKentta(s, QStringLiteral("txtPerintakertoja"), 6000, 180, 400);
    txtPerintakertoja->setText(QStringLiteral("2"));
    SijoitettuSeloste(s, QStringLiteral("lblPerintakertoja"), QStringLiteral("kertaa perityt laskut perintätoimistolle"),
                      6480, 180, 3600);
    SijoitettuSeloste(s, QStringLiteral("lblPerintatoimistolle"),
                      QStringLiteral("päivä, jona uhataan siirtää perintätoimistolle "), 5100, 540, 4000);
    txtPerintatoimistolle = SijoitettuKentta(s, QStringLiteral("txtPerintatoimistolle"), 9100, 540, 1200);

    chkLaskusta = valinta(s, "chkLaskusta", "vain laskunumerosta", 5100, 900, 2000);
    txtLaskusta = SijoitettuKentta(s, QStringLiteral("txtLaskusta"), 7100, 900, 1000);
    SijoitettuSeloste(s, QStringLiteral("lblLaskuun"), QStringLiteral("laskunnumeroon"), 8200, 900, 1400);
    txtLaskuun = SijoitettuKentta(s, QStringLiteral("txtLaskuun"), 9600, 900, 1000);
    chkErapaivasta = valinta(s, "chkErapaivasta", "vain eräpäivästä", 5100, 1260, 2000);
    txtErapaivasta = SijoitettuKentta(s, QStringLiteral("txtErapaivasta"), 7100, 1260, 1000);
    SijoitettuSeloste(s, QStringLiteral("lblErapaivaan"), QStringLiteral("eräpäivään"), 8200, 1260, 1400);
    txtErapaivaan = SijoitettuKentta(s, QStringLiteral("txtErapaivaan"), 9600, 1260, 1000);
    chkVainLaskupaiva = valinta(s, "chkVainLaskupaiva", "vain ", 10700, 180, 700);
    txtVainLaskupaiva = SijoitettuKentta(s, QStringLiteral("txtVainLaskupaiva"), 11400, 180, 1000);
    SijoitettuSeloste(s, QStringLiteral("lblVainLaskupaiva"), QStringLiteral("päivänä laskutetut"), 12500, 180, 2000);
    chkEiLaskupaiva = valinta(s, "chkEiLaskupaiva", "ei", 10700, 540, 700);
    txtEiLaskuPaiva = SijoitettuKentta(s, QStringLiteral("txtEiLaskuPaiva"), 11400, 540, 1000);
    SijoitettuSeloste(s, QStringLiteral("lblEiLaskuPaiva"), QStringLiteral("päivänä laskutetuille"), 12500, 540, 2000);
    chkEiOsaSuorituksia =
        valinta(s, "chkEiOsaSuorituksia", "ei peritä, jos maksanut osasuorituksen alle", 10700, 900, 3800);
    txtEiOsaSuorituksia = SijoitettuKentta(s, QStringLiteral("txtEiOsaSuorituksia"), 10700, 1260, 600);
    SijoitettuSeloste(s, QStringLiteral("lblEiOsaSuorituksia"), QStringLiteral("päivää sitten"), 11400, 1260, 1500);

    auto* fraTulostus = new forms::Frame(s, QStringLiteral("fraTulostus"));
    fraTulostus->setCaption(QStringLiteral("Tulostetaan perintäkirjeet"));
    fraTulostus->move(120, 1800, 4800, 900);
    optEKirjeeksi = vaihtoehto(fraTulostus, "optEKirjeeksi", "eKirjeiksi tiedostoon", 120, 240, 4500);
    optPaperille = vaihtoehto(fraTulostus, "optPaperille", "Paperille", 120, 540, 4500);
    // This choice is not part of asetukset(). The letter file is written either way, and
    // optPaperille only adds a printout made from that file.
    optEKirjeeksi->setValue(true);

    SijoitettuSeloste(s, QStringLiteral("lblPerintatoimistolleTD"),
                      QStringLiteral("Tiedostonimi perintätoimistoon siirrettäville"), 5100, 1900, 3600);
    txtPerintatoimistolleTD = SijoitettuKentta(s, QStringLiteral("txtPerintatoimistolleTD"), 8700, 1900, 5700);
    txtPerintatoimistolleTD->setText(QStringLiteral("c:\\perintatoimistolle.txt"));

    // The position is the index given to cmdSuorita_Click: 0 tests, 1 also offers to record the
    // round, 2 only fills the grid.
    const char* painikkeet[3] = {"&Testaa", "&Karhua", "&Hae rivitilaan"};
    for (int i = 0; i < 3; ++i) {
        cmdSuorita[i] = new forms::CommandButton(s, QStringLiteral("cmdSuorita"), i);
        cmdSuorita[i]->setCaption(QString::fromUtf8(painikkeet[i]));
        cmdSuorita[i]->move(120 + i * 1500, PainikeYla, 1400, 420);
        // The index is captured by value, since the loop variable is gone by the time the button
        // is clicked.
        cmdSuorita[i]->Click.connect([this, i] { cmdSuorita_Click(i); });
    }
    const char* sarakenapit[3][2] = {
        {"cmdTallennaSarat", "Tallenna sarat"}, {"cmdLueSarat", "Lue sarat"}, {"cmdAvaaSarat", "Avaa sarat"}};
    // Addresses of the members, so that the loop below can both create each button and store it in
    // its own field. The place in the table plus one is the mode sarat() takes: 1 saves, 2 reads,
    // 3 opens.
    forms::CommandButton** napit[3] = {&cmdTallennaSarat, &cmdLueSarat, &cmdAvaaSarat};
    for (int i = 0; i < 3; ++i) {
        *napit[i] = new forms::CommandButton(s, QString::fromUtf8(sarakenapit[i][0]));
        (*napit[i])->setCaption(QString::fromUtf8(sarakenapit[i][1]));
        (*napit[i])->move(4800 + i * 1500, PainikeYla, 1400, 420);
        (*napit[i])->Click.connect([this, i] { sarat(i + 1); });
    }
    cmdPeruuta = new forms::CommandButton(s, QStringLiteral("cmdPeruuta"));
    cmdPeruuta->setCaption(QStringLiteral("&Peruuta"));
    cmdPeruuta->setCancel(true);
    cmdPeruuta->move(12415, PainikeYla, 1400, 420);
    // Closing this way only marks the dialog as cancelled and hides it; the boxes are not saved
    // here, that happens in cmdSuorita_Click.
    cmdPeruuta->Click.connect([this] {
        Peruttu = -1;
        Hide();
    });
    lblGrid = SijoitettuSeloste(s, QStringLiteral("lblGrid"),
                                QStringLiteral("Perittäviksi valittu (napsauta [Testaa] painiketta päivittääksesi listan):"),
                                120, GridYla - 330, 8000);
    // Never seen by the user: it holds the query and its rows, which the grid displays and
    // cmdSuorita_Click clones for the letters.
    dat = new forms::DataControl(s, QStringLiteral("dat"));
    dat->setVisible(false);
    grid = new forms::DataGrid(s, QStringLiteral("grid"));
    grid->move(120, GridYla, Vali1Leveys - GridVahennysLeveys, Vali1Korkeus - GridVahennysKorkeus);
    grid->setDataSource(dat);

    QWidget* sivu2 = SSTab1->page(TabTekstit);
    const char* otsikot[3] = {"Lievemmän per&intäkirjeen tekstirivit:",
                              "Viimeisen perintäkirjeen teksti (ennen perintätoimistolle siirtämistä):",
                              "Vaihtoehtoinen perintäteksti:"};
    // The groups stand side by side, 4800 twips apart. The third row of the second group, for
    // example, is box 1 * 9 + 2 = 11 at x = 4920 and y = 600 + 2 * 315 = 1230.
    for (int ryhma = 0; ryhma < 3; ++ryhma) {
        const int x = 120 + ryhma * 4800;
        auto* otsikko = SijoitettuSeloste(sivu2, QStringLiteral("lblPerintateksti%1").arg(ryhma),
                                          QString::fromUtf8(otsikot[ryhma]), x, 120, 4680);
        // Placed a second time to give the label a height of 450, as the captions can need two
        // lines and the helper is given only a width.
        otsikko->move(x, 120, 4680, 450);
        for (int i = 0; i < 9; ++i) {
            const int n = ryhma * 9 + i;
            txtPerintateksti[n] = new forms::TextBox(sivu2, QStringLiteral("txtPerintateksti"), n);
            txtPerintateksti[n]->move(x, 600 + i * 315, 4680, KentanKorkeus);
            // The same 94 that kytkeRivinPituus shows as the limit while the user types.
            txtPerintateksti[n]->setMaxLength(94);
            txtPerintateksti[n]->setText(QString::fromUtf8(Oletustekstit[n]));
        }
    }
    chkVaihtoehtoinenPerintateksti =
        valinta(sivu2, "chkVaihtoehtoinenPerintateksti", "Tulosta vaihtoehtoinen perintäteksti perintäkirjeisiin", 120,
                3540, 6000);
    auto* fraLeveydet = new forms::Frame(sivu2, QStringLiteral("fraLeveydet"));
    fraLeveydet->setCaption(QStringLiteral("laskurivien kenttien leveydet"));
    fraLeveydet->move(120, 4020, 7500, 1950);
    const char* selosteet[10] = {"", "1: p&erintäkerta  merkkiä", "2:laskunro merkkiä", "3:laskun pv  merkkiä",
                                 "4: eräpäivä merkkiä", "5: avoinna euroa merkkiä", "6: ylipv  merkkiä",
                                 "7: korko merkkiä", "8. korko+avoin merkkiä", "9: viitenumero merkkiä"};
    // Five boxes go in the first column and four in the second. Box 7 gives (7 - 1) / 5 = 1 and (7
    // - 1) % 5 = 1, so it lands at x = 3820, y = 600. Element 0 of the array gets no box here,
    // which is why the loops over the widths start from 1.
    for (int i = 1; i <= 9; ++i) {
        const int x = 120 + ((i - 1) / 5) * 3700;
        const int y = 270 + ((i - 1) % 5) * 330;
        SijoitettuSeloste(fraLeveydet, QStringLiteral("lblTuoteSaranLeveys%1").arg(i), QString::fromUtf8(selosteet[i]),
                          x, y, 2700);
        txtTuoteSaranLeveys[i] = new forms::TextBox(fraLeveydet, QStringLiteral("txtTuoteSaranLeveys"), i);
        txtTuoteSaranLeveys[i]->move(x + 2750, y, 600, KentanKorkeus);
        txtTuoteSaranLeveys[i]->setText(QString::number(Leveydet[i]));
    }

    // The hint frame stays on the form itself, so it is visible whichever tab is open. Its top is
    // 10560 - 960 = 9600, just under the tab control, which ends at 60 + 9495 = 9555.
    ek.asetteleVinkki(120, LomakeKorkeus - VinkkiVahennys, LomakeLeveys - VinkkiVahennysLeveys, 900);

    // The table copies the pointers as they are now, so a control must be created above this point
    // before it can be listed.
    const std::pair<forms::Control*, const char*> ohjeet[] = {
        {chkLaskusta, "Valitsemalla tämän voit antaa pienimmän ja suurimman laskunnumeron, joista tulostetaan perintäkirjeet"},
        {txtLaskusta, "Pienin laskunnumero, josta tulostetaan perintäkirje"},
        {txtLaskuun, "Suurin laskunnumero, josta tulostetaan perintäkirje"},
        {chkErapaivasta, "Valitsemalla tämän voit määrittää eräpäivävälin, milloin erääntyneille tulostetaan perintäkirjeet"},
        {txtErapaivasta, "Tulostetaan perintäkirje, jos eräpäivä on aikaisintaan tämä"},
        {txtErapaivaan, "Tulostetaan perintäkirje, jos eräpäivä on viimesitään tässä ilmoitettu päivä"},
        {chkVainLaskupaiva, "Tulostetaan perintäkirje, vain tiettynä päivänä laskutetuista laskuista"},
        {txtVainLaskupaiva, "Tulostetaan perintäkirje, jos laskun päivämäärä on tässä oleva päivämäärä"},
        {chkEiLaskupaiva, "Ei tulosteta perintäkirjettä tiettynä päivänä laskutetuista laskuista"},
        {txtEiLaskuPaiva, "Ei tulosteta perintäkirjettä, jos laskun päivä on tämä"},
        {chkEiOsaSuorituksia, "Valitsemalla tämän, voit jättää perintäkirjeet tulostamatta niille, jotka ovat maksaneet "
                              "osasuorituksen laskuun"},
        {txtEiOsaSuorituksia, "Määritä tässä, kuinka monta päivää sitten osasuoritus on pitänyt enintään tulla, jotta ei "
                              "tulosteta perintäkirjettä"},
        {chkPerintakertoja, "Tulostetaan perintäkirje enintään tässä mainittu määrä. Sitten lasku siirretään "
                            "perintätoimistolle"},
        {txtPerintatoimistolle, "Päivämäärä, johon mennessä suoritus tulee olla tilillä, muuten siirretään "
                                "perintätoimistolle"},
        {chkVaihtoehtoinenPerintateksti, "Valitsemalla tämän, kaikkiin perintäkirjeisiin tulostuu teksti kohdasta "
                                         "'vaihtoehtoinen perintäteksti'"},
        {optPaperille, "Tulostetaan perintäkirjeet paperille"},
        {optEKirjeeksi, "Tulostetaan perintäkirjeet eKirjeeksi"},
    };
    for (const auto& [ohjain, teksti] : ohjeet)
        ek.kytkeOhje(*ohjain, QString::fromUtf8(teksti));
    for (int i = 1; i <= 9; ++i)
        ek.kytkeOhje(*txtTuoteSaranLeveys[i],
                     QStringLiteral("määritää, kuinka leveänä laskun tuoteriveihin ao. kenttä tulostuu, 0=kenttä on "
                                    "suljettu, 10=kenttä tulostuu 10 merkin mittaisena. Ohjelma lisää automaattisesti "
                                    "kahden avoinna olevan kentän väliin yhden välilyönnin jotta kentät eivät "
                                    "tulostuisi kiinni toisiinsa"));
    for (forms::TextBox* t : txtPerintateksti)
        ek.kytkeRivinPituus(*t);

    // The label's own text tells the user to press Testaa, and clicking it does the same full test
    // run: the files are written, not just the list refreshed.
    lblGrid->Click.connect([this] { cmdSuorita_Click(0); });
    // Every check box that suodattimet() reads must be in this list, otherwise its text boxes
    // would not follow the click.
    for (forms::CheckBox* c : {chkLaskusta, chkErapaivasta, chkVainLaskupaiva, chkEiLaskupaiva, chkEiOsaSuorituksia,
                               chkPerintakertoja})
        c->Click.connect([this] { suodattimet(); });
    // Nothing has been clicked yet, so the starting state of the text boxes has to be set by hand.
    suodattimet();
}

// Opens each filter's text boxes only while its check box is ticked. Closing a box leaves its text
// in place: asetukset() still passes the text on, with the flag beside it false, so a reader of
// the settings must look at the flag first.
void frmKarhue1Kirje::suodattimet()
{
    txtPerintakertoja->setEnabled(chkPerintakertoja->value() == 1);
    txtLaskusta->setEnabled(chkLaskusta->value() == 1);
    txtLaskuun->setEnabled(chkLaskusta->value() == 1);
    txtErapaivasta->setEnabled(chkErapaivasta->value() == 1);
    txtErapaivaan->setEnabled(chkErapaivasta->value() == 1);
    txtVainLaskupaiva->setEnabled(chkVainLaskupaiva->value() == 1);
    txtEiLaskuPaiva->setEnabled(chkEiLaskupaiva->value() == 1);
    txtEiOsaSuorituksia->setEnabled(chkEiOsaSuorituksia->value() == 1);
}

// Works everything out from the inner size. A window of 16000 x 12000 gives a tab control of 15835
// x 10935, a grid of 14875 x 5415 and a hint frame at y = 11040 that is 15775 wide. In a smaller
// window the minimums hold, and the controls run past the edge instead of shrinking further.
void frmKarhue1Kirje::Form_Resize()
{
    const int w = scaleWidth(), h = scaleHeight();
    ek.asetteleVinkki(120, std::max(h - VinkkiVahennys, VinkkiYlaVahintaan),
                      std::max(w - VinkkiVahennysLeveys, VinkkiLeveysVahintaan), ek.fraVinkki->height());
    const int vaiK = std::max(h - VaiKorkeusVahennys, VaiKorkeusVahintaan);
    const int vaiL = std::max(w - VaiLeveysVahennys, VaiLeveysVahintaan);
    SSTab1->move(SSTab1->left(), SSTab1->top(), vaiL, vaiK);
    // Uses the tab control's new size, after its minimum has been applied, so the grid must be
    // sized after vaiL and vaiK are known.
    grid->move(grid->left(), grid->top(), std::max(vaiL - GridVahennysLeveys, GridLeveysVahintaan),
               std::max(vaiK - GridVahennysKorkeus, GridKorkeusVahintaan));
}

void frmKarhue1Kirje::Form_Load()
{
    // The order matters. cmdSuorita_Click(2) saves the state as its first step, so the saved one
    // must be read before it or the defaults would be written over it. It also refreshes dat,
    // which needs the database name by then. The filter boxes are set again because the restored
    // ticks may differ from the defaults.
    suojattu(4065, Lomake, "Form_Load", OsoitinPalautetaan, [this] {
        ek.lueTila();
        suodattimet();
        dat->setDatabaseName(LaskutusTietokannanPolku);
        cmdSuorita_Click(2);
    });
}

// Copies the boxes into one value, so that the query, the letters and the recording all work from
// the same choices even if a box changes in between. Numbers and dates go on as the text that was
// typed; nothing is checked or converted to a number here.
PerintaAsetukset frmKarhue1Kirje::asetukset() const
{
    PerintaAsetukset a;
    // The first button found set decides, and with none of the three set every invoice is taken.
    a.valinta = optN1->value()   ? PerintaValinta::Lievemmat
                : optNv->value() ? PerintaValinta::Viimeiset
                : optNp->value() ? PerintaValinta::Siirtyvat
                                 : PerintaValinta::Kaikki;
    a.perintakertoja = txtPerintakertoja->text();
    a.laskusta = chkLaskusta->value() == 1;
    a.laskustaNro = txtLaskusta->text();
    a.laskuunNro = txtLaskuun->text();
    a.erapaivasta = chkErapaivasta->value() == 1;
    a.erapaivasta1 = txtErapaivasta->text();
    a.erapaivaan = txtErapaivaan->text();
    a.vainLaskupaiva = chkVainLaskupaiva->value() == 1;
    a.vainLaskupaivaPvm = txtVainLaskupaiva->text();
    a.eiLaskupaiva = chkEiLaskupaiva->value() == 1;
    a.eiLaskupaivaPvm = txtEiLaskuPaiva->text();
    a.eiOsaSuorituksia = chkEiOsaSuorituksia->value() == 1;
    a.eiOsaSuorituksiaPaivia = txtEiOsaSuorituksia->text();
    // The rows go on as typed, 27 in the order of Oletustekstit, empty ones included. They are not
    // converted here, so the character set is handed over separately in merkisto.
    for (forms::TextBox* t : txtPerintateksti)
        a.tekstit << t->text();
    a.vaihtoehtoinen = chkVaihtoehtoinenPerintateksti->value() == 1;
    a.epl1 = ek.EPL1();
    a.merkisto = ek.merkisto();
    a.lomakepohja = ek.txtLomakePohja->text();
    a.tiedosto = ek.txtTiedosto->text();
    // Boxes count from 1 but the list from 0: the width of column 1 is sarakeleveydet[0] and that
    // of column 9 is sarakeleveydet[8].
    for (int i = 1; i <= 9; ++i)
        a.sarakeleveydet << txtTuoteSaranLeveys[i]->text();
    a.korkoprosentti = RsPerustieto(QStringLiteral("KORKOPROSENTTI"));
    a.sahkoposti = ek.txtSahkoposti->text();
    a.www = ek.txtWWW->text();
    // The field exists only in the reminder dialogs and is null elsewhere, so it has to be tested
    // before its text is read.
    a.lisatieto = ek.txtLisatieto ? ek.txtLisatieto->text() : QString();
    a.raportti = txtPerintatoimistolleTD->text();
    return a;
}

// Mode 1 saves the grid's column widths, 2 reads them back and any other value opens the columns.
// The file lies in the company folder, so each company has widths of its own.
void frmKarhue1Kirje::sarat(int tapa)
{
    const QString polku = YritysKansio + QStringLiteral("karhue1kirjesarat.oma");
    if (tapa == 1)
        se_TallennaGridLeveydet(*this, polku);
    else if (tapa == 2)
        se_LueGridLeveydet(*this, polku);
    else
        se_AvaaGridSarat(*this);
}

// Runs all three buttons through one path: save the state, fill the grid, and for index 2 stop
// there. Indexes 0 and 1 go on to the letters and the report, and only index 1 asks whether to
// record the round.
void frmKarhue1Kirje::cmdSuorita_Click(int index)
{
    suojattu(5499, Lomake, "cmdSuorita_Click", OsoitinPalautetaan, [&] {
        // "Hae rivitilaan" writes no letters and no report; the other two
        // write both, so both names are looked at before anything is.
        if (index != 2 && (!ek.tiedostoKelpaa() || !ek.tiedostoKelpaa(*txtPerintatoimistolleTD)))
            return;
        // Set only after the file names have been accepted, so the early return above leaves the
        // pointer as it was.
        forms::setMousePointer(forms::vbHourglass);
        ek.tallennaTila();
        const QString d = RsPerustieto(QStringLiteral("KÄSITTELYPÄIVÄ"));
        // Taken once and used to the end of the run. The handling date in d is likewise read once,
        // so the selection, the letters and the recording share the same day.
        const PerintaAsetukset a = asetukset();
        dat->setRecordSource(PerintaLahde(a, d));
        dat->Refresh();
        grid->ReBind();
        grid->Refresh();
        // The saved widths are read after the rebind, so that they are applied to the columns just
        // bound.
        sarat(2);
        if (index == 2) {
            forms::setMousePointer(forms::vbDefault);
            return;
        }
        // A clone has a position of its own, so walking through the rows for the letters does not
        // move the row shown in the grid.
        jet::Recordset rivit = dat->Recordset().Clone();
        KirjoitaPerintakirjeet(rivit, a, d);
        ek.jalkitoimi(a.tiedosto);
        se_AvaaMuistiossa(a.raportti);
        // The printout reads the file just written, so it has to come after the writer. A real run
        // prints every letter, a test only the first three.
        if (optPaperille->value())
            se_EPLPaperille(a.tiedosto, index == 1 ? 0 : 2);
        // Asked last, when the letters and the report can already be looked at. Answering no
        // leaves the files in place but records nothing, so the same invoices can be picked again.
        if (index == 1 &&
            forms::MsgBox(QStringLiteral("Merkitään nämä laskut perityiksi ja siirretään jatkoperintään"),
                          forms::vbYesNo, QStringLiteral("HYVÄKSYTKÖ PERINTÄKIRJEET")) == forms::vbYes) {
            // Gets the same clone and settings the letters were written from, so what is recorded
            // matches what was written. The grid is refreshed only afterwards, because running the
            // query again first could give other rows.
            KirjaaPerinta(rivit, a, d);
            dat->Refresh();
            grid->ReBind();
            // The ledger windows show the rounds recorded too.
            UudistaNakyvatTiedot(QStringLiteral("Avoimet"));
        }
        forms::setMousePointer(forms::vbDefault);
    });
}

// Shown modally, so the call returns only when the dialog has been hidden or closed.
void NaytaKarhue1KirjeNyt()
{
    forms::get<frmKarhue1Kirje>().Show(forms::vbModal);
}

// Puts the opener in the shared hook, which lets other code open this dialog without including its
// header. It must run before the hook is first used to open the dialog.
void se_KytkePerintakirjeet()
{
    NaytaKarhue1Kirje.aseta(&NaytaKarhue1KirjeNyt);
}

} // namespace kolvek

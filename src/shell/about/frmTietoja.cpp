/*
 * Builds three windows in code: the about box, the version 6 update notice and a splash window.
 * The constructors place the controls with two small helpers, and the Form_Load methods fill in
 * what is known only at run time, such as the version date and the current error. The update
 * notice serves two uses, told apart by its caption alone: cmdEi_Click reads the caption back to
 * decide whether to close the window or end the program. Changing a caption can therefore change
 * behaviour.
 */
#include "shell/about/frmTietoja.h"

#include "platform/forms/application.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/runtime/environment.h"
#include "platform/runtime/error.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/ohjelmanasetukset.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/kuori.h"
#include "shell/about/etatuki.h"

namespace kolvek {

namespace {

const QString Tekija = QStringLiteral("Kolvek Ohjelmat - tuki ohjelman tukisivuilla\nLaskutusohjelma Linuxille");
const QString Paivitysotsikko = QStringLiteral("PÄIVITYS 6-VERSIOON TARPEEN");

// index is the place in a control array: the update notice passes 0 to 4, and single labels leave
// it at -1.
forms::Label* teksti(QWidget* sisalto, const QString& nimi, const QString& otsikko, int vasen, int yla, int leveys,
                     int korkeus, int index = -1)
{
    auto* l = new forms::Label(sisalto, nimi, index);
    l->setCaption(otsikko);
    l->move(vasen, yla, leveys, korkeus);
    l->setWordWrap(true);
    return l;
}

// The size is the same for each button, so a caller gives only the place. In the about box the
// first ends at 2400 + 1400 = 3800 and the next starts at 3960.
forms::CommandButton* nappi(QWidget* sisalto, const QString& nimi, const QString& otsikko, int vasen, int yla)
{
    auto* b = new forms::CommandButton(sisalto, nimi);
    b->setCaption(otsikko);
    b->move(vasen, yla, 1400, 375);
    return b;
}

} // namespace

void se_NaytaTietoja()
{
    forms::get<frmTietoja>().Show(forms::vbModal);
}

frmTietoja::frmTietoja() : Form(QStringLiteral("frmTietoja"))
{
    setCaption(QStringLiteral("Tietoja Kolvek Laskutuksesta"));
    SSPanel1 = teksti(client(), QStringLiteral("SSPanel1"), QStringLiteral("K"), 240, 240, 1200, 1200);
    SSPanel1->setBorderStyle(1);
    SSPanel1->setAlignment(2);
    SSPanel1->setFontSize(40);
    SSPanel1->setFontBold(true);
    SSPanel1->setForeColor(0x804000);
    Label1 = teksti(client(), QStringLiteral("Label1"), QStringLiteral("KOLVEK LASKUTUS"), 1680, 240, 3600, 420);
    Label1->setFontSize(14);
    Label1->setFontBold(true);
    Label2 = teksti(client(), QStringLiteral("Label2"), QStringLiteral("Windows-ympäristöön"), 1680, 660, 3600, 285);
    Label4 = teksti(client(), QStringLiteral("Label4"), QStringLiteral("Versio 6.0"), 1680, 960, 3600, 285);
    lblVersioPvm = teksti(client(), QStringLiteral("lblVersioPvm"), QStringLiteral("Versiopvm:"), 1680, 1260, 3600,
                          285);
    lblTekija = teksti(client(), QStringLiteral("lblTekija"), Tekija, 240, 1680, 5040, 555);
    cmdEtatuki = nappi(client(), QStringLiteral("cmdEtatuki"), QStringLiteral("&etäKolvek"), 2400, 2400);
    cmdOK = nappi(client(), QStringLiteral("cmdOK"), QStringLiteral("&Sulje"), 3960, 2400);
    // One button is both default and cancel, so Enter and Esc both close the box.
    cmdOK->setDefault(true);
    cmdOK->setCancel(true);
    setClientSize(5640, 3000);

    cmdEtatuki->Click += [] { KaynnistaEtatuki(); };
    // Hiding ends the modal Show in se_NaytaTietoja.
    cmdOK->Click += [this] { Hide(); };
}

void frmTietoja::Form_Load()
{
    // The guard reports an error in the date and lets the box open without it.
    suojattu(0, "frmTietoja", "Form_Load", OsoitinPalautetaan,
             [this] { lblVersioPvm->setCaption(QStringLiteral("Versiopvm:") + VersioPaiva); });
}

void se_NaytaAsenna6()
{
    frm6eiEnsiasennettu& ikkuna = forms::get<frm6eiEnsiasennettu>();
    // Must not begin with Paivitysotsikko, or the No button would end the whole program instead of
    // closing this window. Form_Load writes the caption too, so this text has to be set later than
    // that.
    ikkuna.setCaption(QStringLiteral("6-VERSION PÄIVITYSPAKETIN ASENTAMINEN"));
    // Index 1 is the row about the need for the update, second from the top.
    ikkuna.Label1[1]->setCaption(
        QStringLiteral("Pulmasi saattaa ratketa, kun koneelle tehdään ns. päivitysasennus 6-versioon"));
    ikkuna.Show(forms::vbModal);
}

frm6eiEnsiasennettu::frm6eiEnsiasennettu() : Form(QStringLiteral("frm6eiEnsiasennettu"))
{
    setCaption(Paivitysotsikko);
    // The position in this array is the control's index, not its place on the window: yla gives
    // the place, so row 3 is at the top (120) and row 0 at the bottom (2400).
    const QString rivit[] = {
        QStringLiteral("Ladataanko 6-version päivitysasennuspaketti netistä?"),
        QStringLiteral("6-versioon siirtyminen vaatii, että koneelle tehdään ns. päivitysasennus 6-versioon"),
        QStringLiteral("Päivitysasennuksen voi tehdä cd-levyltä, joka on uudempi kuin 20.9.2004"),
        QStringLiteral("Tämä on Kolvek ohjelman 6-versio"),
        QStringLiteral("Päivitysasennuksen voi tehdä myös netistä lataamalla"),
    };
    // Top to bottom: the version, the need, the two ways, the question.
    const int yla[] = {2400, 600, 1200, 120, 1680};
    // Appending in index order keeps Label1[n] the control with index n. A new row needs an entry
    // in both arrays and a higher bound here.
    for (int i = 0; i < 5; ++i)
        Label1 << teksti(client(), QStringLiteral("Label1"), rivit[i], 240, yla[i], 6600, i == 0 ? 300 : 500, i);
    // The question and the version line stand out in bold.
    Label1[0]->setFontBold(true);
    Label1[3]->setFontBold(true);
    lblVirhenumero = teksti(client(), QStringLiteral("lblVirhenumero"), QString(), 240, 2880, 6600, 285);
    lblVirheteksti = teksti(client(), QStringLiteral("lblVirheteksti"), QString(), 240, 3180, 6600, 500);
    lblOhjelma = teksti(client(), QStringLiteral("lblOhjelma"), QString(), 240, 3700, 6600, 285);
    cmdKylla = nappi(client(), QStringLiteral("cmdKylla"), QStringLiteral("&Kyllä"), 3840, 4080);
    cmdEi = nappi(client(), QStringLiteral("cmdEi"), QStringLiteral("&Ei"), 5400, 4080);
    setClientSize(7080, 4620);

    cmdKylla->Click.connect(this, &frm6eiEnsiasennettu::cmdKylla_Click);
    cmdEi->Click.connect(this, &frm6eiEnsiasennettu::cmdEi_Click);
}

void frm6eiEnsiasennettu::Form_Load()
{
    // Keeps Paivitysotsikko at the front, which cmdEi_Click tests with startsWith; the program's
    // name and version date come only after it.
    setCaption(Paivitysotsikko + QStringLiteral("  (") + vb::exeName() + QStringLiteral("  ") + VersioPaiva
               + u')');
    // Shows the error that is current at load time, so whoever opens the notice because of an
    // error must not clear it first.
    lblVirhenumero->setCaption(QStringLiteral("(Virhe ") + QString::number(vb::Err().Number) + u')');
    lblVirheteksti->setCaption(QStringLiteral("(Virhe: ") + vb::Err().Description + u')');
}

void frm6eiEnsiasennettu::cmdKylla_Click()
{
    // Any answer but Yes leaves the notice open with nothing done.
    if (forms::MsgBox(QStringLiteral("Lataan 6-version päivitysasennuspaketin netistä."), forms::vbYesNo,
                      QStringLiteral("Ladataan netistä"))
        != forms::vbYes)
        return;
    // This program's package is a setting; another program's name gets the
    // customer page. Nothing is downloaded or run here: the browser does it.
    bool avattu = true;
    // The name is compared in lower case, so the spelling of the program file does not matter.
    // Only this branch can set avattu to false; the customer page counts as opened.
    if (vb::exeName().toLower().contains(QStringLiteral("kolvek")))
        avattu = fe_AvaaAsetettuOsoite(AsetusPaivityspaketti, QStringLiteral("Päivityspaketin"),
                                       QStringLiteral("Ladataan netistä"));
    else
        se_AvaaTukisivu(1);
    // The program ends once the page is open, so that it is not running while the user installs.
    // If the address is missing or the browser fails, the notice stays and the user can choose
    // again.
    if (avattu)
        forms::End();
}

void frm6eiEnsiasennettu::cmdEi_Click()
{
    // Another caption means that se_NaytaAsenna6 opened the window as an offer, so declining just
    // closes it. Under the usual caption the update is required, and No ends the program after an
    // explanation.
    if (!caption().startsWith(Paivitysotsikko)) {
        forms::Unload(this);
        return;
    }
    forms::MsgBox(QStringLiteral("Tämän version käyttäminen vaatii, että 6-versio on asennettu koneelle.")
                      + QStringLiteral("Voit tehdä asennuksen ohjelman tukisivulta tai cd-levyltä (painikeesta "
                                       "[päivitys 6-versioon]).")
                      + QStringLiteral("Voit myös kopioida ohjelman aikaisemman version vanhalta cd-levyltä.")
                      + QStringLiteral("\n\nOhjelma lopetetaan."),
                  forms::vbOKOnly, QStringLiteral("Ohjelma lopetetaan"));
    forms::End();
}

// Holds labels only, and takes the maker's text from the same constant as the about box, so a
// change to Tekija shows in both.
frmAloitus::frmAloitus() : Form(QStringLiteral("frmAloitus"))
{
    Label1 = teksti(client(), QStringLiteral("Label1"), QStringLiteral("KOLVEK LASKUTUS"), 240, 240, 4800, 420);
    Label1->setFontSize(14);
    Label1->setFontBold(true);
    Label2 = teksti(client(), QStringLiteral("Label2"), QStringLiteral("Windows-ympäristöön"), 240, 720, 4800, 285);
    lblVersioPvm = teksti(client(), QStringLiteral("lblVersioPvm"), QStringLiteral("Versiopvm:"), 240, 1080, 4800,
                          285);
    lblTekija = teksti(client(), QStringLiteral("lblTekija"), Tekija, 240, 1440, 4800, 555);
    setClientSize(5280, 2200);
}

} // namespace kolvek

/*
 * Shows the dialog for a direct-debit request file, checks what was entered, and then runs the
 * writing, the log and the optional paper list. SuoraveloitusNyt opens the form modally and learns
 * the outcome from the shared Peruttu, which becomes 0 only after cmdOK_Click has passed all its
 * checks. Accepting merely hides the form, so its fields can still be read into SvValinnat; it is
 * unloaded once the run is over. The entries are read from a file in the company folder when the
 * form loads and are saved there on acceptance.
 */
#include "einvoicing/directdebit/frmSuoraveloitus.h"

#include "einvoicing/common/laskuvali.h"
#include "einvoicing/directdebit/suoraveloitus.h"
#include "einvoicing/directdebit/suoraveloitustiedosto.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/dialogitila.h"
#include "shared/settings/yrityspolut.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"
#include "shared/system/kuori.h"
#include "shared/system/tiedostodialogit.h"
#include "shared/system/tiedostot.h"
#include "shared/values/tunnisteet.h"
#include "shell/settings/perustiedot.h"

namespace kolvek {

namespace {

// Loading and saving both take the path from here, so they cannot drift apart. YritysKansio is
// joined without a separator and must therefore end with one.
QString tilatiedosto()
{
    return YritysKansio + QStringLiteral("suoravel.oma");
}

// Today's date in the form CStr gives it, used as the sample in the messages about unreadable
// dates.
QString tanaan()
{
    return vb::CStr(vb::Variant::fromDate(vb::Date()));
}

// The position is relative to sivu. The boxes inside fraRajaus are thus placed from the frame's
// corner, not the form's.
forms::CheckBox* valinta(QWidget* sivu, const char* nimi, const QString& teksti, int x, int y, int leveys)
{
    auto* c = new forms::CheckBox(sivu, QString::fromLatin1(nimi));
    c->setCaption(teksti);
    c->move(x, y, leveys, 285);
    return c;
}

// The two options get the same frame as their parent, which keeps them together as one choice.
forms::OptionButton* vaihtoehto(QWidget* sivu, const char* nimi, const QString& teksti, int x, int y)
{
    auto* o = new forms::OptionButton(sivu, QString::fromLatin1(nimi));
    o->setCaption(teksti);
    o->move(x, y, 3600, 285);
    return o;
}

// The text is not trimmed: "123456789" passes, but the same digits with a blank after them make
// ten characters and are refused.
bool yhdeksanNumeroa(const QString& t)
{
    if (t.size() != 9)
        return false;
    for (const QChar c : t) {
        if (!c.isDigit())
            return false;
    }
    return true;
}

// Copies the fields into a plain struct, so that the run does not depend on the controls. The form
// must still be loaded when this is called.
SvValinnat valinnat(const frmSuoraveloitus& f)
{
    SvValinnat v;
    // Trimmed exactly as in the checks of cmdOK_Click, so the file written is the one whose folder
    // was tested. The other texts go on as typed.
    v.tiedosto = vb::Trim(f.txtSvTiedosto->text());
    v.palvelutunnus = f.txtPalvelutunnus->text();
    v.tili = f.txtTili->text();
    v.asiakaskortisto = f.txtAsiakaskortisto->text();
    // A check box's value is a number, and only 1 counts as ticked.
    v.rajausLsno = f.chkRajausLsno->value() == 1;
    v.eka = f.txtEka->text();
    v.vika = f.txtVika->text();
    v.rajausErapvm = f.chkRajausErapvm->value() == 1;
    v.alkupaiva = f.txtAlkupaiva->text();
    v.loppupaiva = f.txtLoppupaiva->text();
    v.suoralasku = f.optSuoralasku->value();
    v.aihekoodi = f.cboAihekoodi->text();
    v.peruutus = f.chkPeruutus->value() == 1;
    return v;
}

// How many requests the run wrote and how many invoices it left out.
QString ajonLoppu(const QString& tiedosto, const SvAjonTulos& tulos)
{
    // Shared by two of the three endings. With 12 requests and 3 left out the text ends "Pyyntöjä
    // 12 kpl, pois jätettyjä laskuja 3 kpl."
    const QString pois = QString::number(tulos.poisJatettyja) + QStringLiteral(" kpl.");
    if (tulos.pyyntoja > 0)
        return QStringLiteral("Suoraveloituspyyntö-tiedosto ") + tiedosto + QStringLiteral(" tehty.\nPyyntöjä ")
               + QString::number(tulos.pyyntoja) + QStringLiteral(" kpl, pois jätettyjä laskuja ") + pois;
    // Without requests there is no file, and the text tells apart two causes: invoices were found
    // but all left out, or the limits matched none.
    return QStringLiteral("Yhtään suoraveloituspyyntöä ei kirjoitettu, joten tiedostoa ") + tiedosto
           + QStringLiteral(" ei tehty.\n")
           + (tulos.poisJatettyja > 0 ? QStringLiteral("Pois jätettyjä laskuja ") + pois
                                      : QStringLiteral("Rajaukseen ei osunut yhtään laskua."));
}

} // namespace

// Only builds, places and connects the controls. Their starting contents come in Form_Load, so a
// new field that needs a default must be given it there.
frmSuoraveloitus::frmSuoraveloitus() : Form(QStringLiteral("frmSuoraveloitus"))
{
    setCaption(QStringLiteral("Suoraveloituspyyntötiedoston luonti"));
    setClientSize(9000, 6000);
    lblSvTiedosto = new forms::Label(this, QStringLiteral("lblSvTiedosto"));
    lblSvTiedosto->move(120, 120, 8760, 255);
    txtSvTiedosto = SijoitettuKentta(this, QStringLiteral("txtSvTiedosto"), 120, 400, 8760);
    se_MerkitseYrityspoluksi(*txtSvTiedosto);
    lblPalvelutunnus = SijoitettuSeloste(this, QStringLiteral("lblPalvelutunnus"),
                                         QStringLiteral("palvelutunnus (9 numeroa)"), 120, 840, 3000);
    txtPalvelutunnus = SijoitettuKentta(this, QStringLiteral("txtPalvelutunnus"), 3240, 840, 1500);
    lblTili = SijoitettuSeloste(this, QStringLiteral("lblTili"), QStringLiteral("pankkitilin numero"), 120, 1220, 3000);
    txtTili = SijoitettuKentta(this, QStringLiteral("txtTili"), 3240, 1220, 2200);
    lblAsiakaskortisto = SijoitettuSeloste(this, QStringLiteral("lblAsiakaskortisto"),
                                           QStringLiteral("asiakaskortiston nimi"), 120, 1600, 3000);
    txtAsiakaskortisto = SijoitettuKentta(this, QStringLiteral("txtAsiakaskortisto"), 3240, 1600, 4320);
    se_MerkitseYrityspoluksi(*txtAsiakaskortisto);
    cmdSelaaAsiakaskortisto = new forms::CommandButton(this, QStringLiteral("cmdSelaaAsiakaskortisto"));
    cmdSelaaAsiakaskortisto->setCaption(QStringLiteral("Selaa..."));
    cmdSelaaAsiakaskortisto->move(7680, 1570, 1200, 375);

    fraRajaus = new forms::Frame(this, QStringLiteral("fraRajaus"));
    fraRajaus->setCaption(
        QStringLiteral("Mukaan otettavat laskut voit rajata Laskunnumeron tai Eräpäivän tai molempien mukaan"));
    // The controls of the limits below have this frame as their parent and move with it.
    fraRajaus->move(120, 2100, 8760, 1140);
    chkRajausLsno = valinta(fraRajaus, "chkRajausLsno", QStringLiteral("Laskunnumero on välillä"), 240, 360, 2700);
    txtEka = SijoitettuKentta(fraRajaus, QStringLiteral("txtEka"), 3000, 345, 1500);
    lblLsnoJa = SijoitettuSeloste(fraRajaus, QStringLiteral("lblLsnoJa"), QStringLiteral("ja"), 4620, 345, 400);
    txtVika = SijoitettuKentta(fraRajaus, QStringLiteral("txtVika"), 5100, 345, 1500);
    chkRajausErapvm = valinta(fraRajaus, "chkRajausErapvm", QStringLiteral("Eräpäivä on välillä"), 240, 740, 2700);
    txtAlkupaiva = SijoitettuKentta(fraRajaus, QStringLiteral("txtAlkupaiva"), 3000, 725, 1500);
    lblErapvmJa = SijoitettuSeloste(fraRajaus, QStringLiteral("lblErapvmJa"), QStringLiteral("ja"), 4620, 725, 400);
    txtLoppupaiva = SijoitettuKentta(fraRajaus, QStringLiteral("txtLoppupaiva"), 5100, 725, 1500);

    fraPalvelu = new forms::Frame(this, QStringLiteral("fraPalvelu"));
    fraPalvelu->setCaption(QStringLiteral("Suoraveloitus vai suoralasku"));
    fraPalvelu->move(120, 3360, 4200, 1020);
    optSuoraveloitus = vaihtoehto(fraPalvelu, "optSuoraveloitus", QStringLiteral("Suoraveloitus"), 240, 340);
    optSuoralasku = vaihtoehto(fraPalvelu, "optSuoralasku", QStringLiteral("Suoralasku"), 240, 660);
    lblAihekoodi = new forms::Label(this, QStringLiteral("lblAihekoodi"));
    lblAihekoodi->setCaption(QStringLiteral("Maksun aihekoodi"));
    lblAihekoodi->move(4560, 3420, 4320, 255);
    cboAihekoodi = new forms::ComboBox(this, QStringLiteral("cboAihekoodi"));
    // In this style the user can only pick from the list, not type, so the subject code is one of
    // the entries added in Form_Load.
    cboAihekoodi->setStyle(forms::ComboBox::vbComboDropdownList);
    cboAihekoodi->move(4560, 3720, 4320, KentanKorkeus);

    chkPeruutus = valinta(this, "chkPeruutus",
                          QStringLiteral("Peruutusaineisto (peruutetaan aiemmin lähetettyjä suoraveloituksia)"), 120,
                          4560, 8760);
    chkAvaamuistiossa =
        valinta(this, "chkAvaamuistiossa", QStringLiteral("Näytä suoraveloitustiedosto muistiossa"), 120, 4920, 8760);
    cmdOK = OKPainike(this);
    cmdOK->move(5880, 5400, 1400, 420);
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(7480, 5400, 1400, 420);
    CommonDialog1 = new forms::CommonDialog(this, QStringLiteral("CommonDialog1"));

    // The handlers are connected last, when every control they use exists.
    cmdOK->Click.connect(this, &frmSuoraveloitus::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmSuoraveloitus::cmdPeruuta_Click);
    cmdSelaaAsiakaskortisto->Click.connect(this, &frmSuoraveloitus::cmdSelaaAsiakaskortisto_Click);
}

// The order sets the precedence: built-in defaults first, then the saved entries over them, and
// finally the company's basic settings for fields that are still empty.
void frmSuoraveloitus::Form_Load()
{
    lblSvTiedosto->setCaption(QStringLiteral("luotavan suoraveloituspyyntötiedoston nimi, esim. ") + YritysKansio
                              + QStringLiteral("suoravel.txt"));
    // Each entry begins with its two-digit code. The empty first entry lets the user leave the
    // code out. The list must be filled before a text is selected from it.
    for (const char* s :
         {"", "70 vuokra", "71 sähkömaksu", "72 vesimaksu", "73 puhelinmaksu", "74 vakuutusmaksu", "75 lääkärimaksu",
          "76 sairaalamaksu", "77 koulumaksu", "78 lehtimaksu", "79 jäsenmaksu", "80 vero", "81 arvonlisävero",
          "82 työnantajasuoritus", "83 lupamaksu", "84 osamaksu", "85 factoringmaksu", "86 luottokortti- ja osamaksu",
          "87 öljy-yhtiöiden muut kuinluottokorttimaksut", "88 keskusliikkeiden saapuvat maksut", "89 lasku",
          "90 muut"})
        cboAihekoodi->addItem(QString::fromUtf8(s));
    // These two defaults have to precede the reading of the saved entries; set afterwards, they
    // would overwrite the user's last choices.
    cboAihekoodi->setText(QStringLiteral("89 lasku"));
    optSuoraveloitus->setValue(true);
    se_LueOletustekstit(tilatiedosto(), *this);
    // The account and, below, the customer register are taken from the basic settings only when
    // nothing was saved, so an entry of the user's own is kept.
    if (txtTili->text().isEmpty())
        txtTili->setText(Perustieto(QStringLiteral("PANKKI1")));
    if (txtAsiakaskortisto->text().isEmpty())
        txtAsiakaskortisto->setText(Perustieto(QStringLiteral("ASIAKKAAT")));
}

// Checks the fields one after another and stops at the first that fails. A failed check returns
// with the dialog still open and Peruttu still at -1, so nothing is written until all have passed.
void frmSuoraveloitus::cmdOK_Click()
{
    const bool lsno = chkRajausLsno->value() == 1;
    const bool erapvm = chkRajausErapvm->value() == 1;
    // At least one limit is required; without either the run would have no bounds on the invoices
    // it takes.
    if (!lsno && !erapvm) {
        forms::MsgBox(QStringLiteral("Valitse rajaus joko Laskunnumeron tai Eräpäivän tai molempien mukaan"));
        return;
    }
    // Blank limits are caught before the digit test, so that they get a message of their own.
    if (lsno && (vb::Trim(txtEka->text()).isEmpty() || vb::Trim(txtVika->text()).isEmpty())) {
        forms::MsgBox(QStringLiteral("Määritä laskunnumerorajat"));
        return;
    }
    if (lsno) {
        // Both limits go through the same test in order, and the focus moves to the first one that
        // fails.
        for (forms::TextBox* raja : {txtEka, txtVika}) {
            if (!fe_SvLaskunumerorajaKelpaa(raja->text())) {
                forms::MsgBox(QStringLiteral("Laskunnumerorajoissa saa olla vain numeroita."));
                raja->setFocus();
                return;
            }
        }
    }
    // The dates are examined only when their limit is in use; with the box unticked the fields may
    // hold anything.
    if (erapvm) {
        if (vb::Trim(txtAlkupaiva->text()).isEmpty() || vb::Trim(txtLoppupaiva->text()).isEmpty()) {
            forms::MsgBox(QStringLiteral("Määritä päivämäärärajat"));
            return;
        }
        // Emptiness has been ruled out above, so a failure here means a text that cannot be read
        // as a date, and the message shows today's date as a model.
        if (!vb::IsDate(txtAlkupaiva->text())) {
            forms::MsgBox(QStringLiteral("Määritä alkupäivä esim. muodossa ") + tanaan());
            txtAlkupaiva->setFocus();
            return;
        }
        if (!vb::IsDate(txtLoppupaiva->text())) {
            forms::MsgBox(QStringLiteral("Määritä loppupäivä esim. muodossa ") + tanaan());
            txtLoppupaiva->setFocus();
            return;
        }
    }
    // Must come before the folder test, which needs a name to work on.
    if (vb::Trim(txtSvTiedosto->text()).isEmpty()) {
        forms::MsgBox(QStringLiteral("Syötä suoraveloituspyyntötiedoston nimi"));
        return;
    }
    // Unlike the checks around it this one shows no message here; it just ends the acceptance when
    // the folder is not there.
    if (!fe_TiedostonKansioOlemassa(vb::Trim(txtSvTiedosto->text()), txtSvTiedosto))
        return;
    if (!yhdeksanNumeroa(txtPalvelutunnus->text())) {
        forms::MsgBox(QStringLiteral("Anna palvelutunnus yhdeksän numeron pituisena."));
        return;
    }
    if (!fe_TarkistaTili(txtTili->text())) {
        forms::MsgBox(QStringLiteral("Pankkitili ") + txtTili->text()
                      + QStringLiteral(" ei ole kelvollinen. Syötä se muodossa: 101710-122"));
        return;
    }
    // The register has to exist before the run starts, whether its name was typed, browsed for or
    // taken from the settings.
    if (!fe_OnkoTiedosto(txtAsiakaskortisto->text())) {
        forms::MsgBox(QStringLiteral("Asiakaskortistoa ") + txtAsiakaskortisto->text()
                      + QStringLiteral(" ei ole levyllä."));
        return;
    }
    // The question is asked only when the option is chosen, as the right side of && is not
    // evaluated otherwise. Answering no returns to the dialog with the entries intact.
    if (optSuoralasku->value()
        && forms::MsgBox(QStringLiteral("Tallennetaan suoralaskuaineisto. Suoralaskua ei veloiteta automaattisesti "
                                        "maksajan tililtä, vaan se vaatii maksajan oma-aloitteisen hyväksymisen."),
                         forms::vbYesNo, QStringLiteral("SUORALASKU"))
               == forms::vbNo)
        return;
    // Asked separately from the question above, so a cancellation file of the other service needs
    // two answers of yes.
    if (chkPeruutus->value() == 1
        && forms::MsgBox(QStringLiteral("Olet tallentamassa suoraveloituksen PERUUTUSAINEISTOA. Jatketaanko?"),
                         forms::vbYesNo | forms::vbCritical, QStringLiteral("PERUUTUSAINEISTON MUODOSTUS"))
               == forms::vbNo)
        return;
    // The acceptance is recorded before Hide, because hiding ends the modal Show and
    // SuoraveloitusNyt then reads Peruttu at once.
    Peruttu = 0;
    // Entries are saved only here, after the checks, so a cancelled dialog leaves the earlier ones
    // in place.
    se_TallennaOletustekstit(tilatiedosto(), *this);
    Hide();
}

// The form is unloaded at once, unlike on acceptance. SuoraveloitusNyt must not read its fields
// after this, and the -1 makes it return first.
void frmSuoraveloitus::cmdPeruuta_Click()
{
    Peruttu = -1;
    forms::Unload(this);
}

void frmSuoraveloitus::cmdSelaaAsiakaskortisto_Click()
{
    suojattu(8331, "frmSuoraveloitus", "cmdSelaaAsiakaskortisto_Click", OsoitinPalautetaan, [&] {
        const QString valittu = fe_AvaaTiedosto(*CommonDialog1, YritysKansio, QStringLiteral("Valitse asiakaskortisto"),
                                                QStringLiteral("Asiakaskortistot"), QStringLiteral("zoc"));
        // An empty result means that no file was picked, and the field keeps its text. A picked
        // path is stored in lower case.
        if (!valittu.isEmpty())
            txtAsiakaskortisto->setText(valittu.toLower());
    });
}

void SuoraveloitusNyt()
{
    frmSuoraveloitus& f = forms::get<frmSuoraveloitus>();
    // Closing the window is no acceptance.
    Peruttu = -1;
    // Execution waits here until the form is hidden or unloaded. Peruttu is set to -1 beforehand
    // because a value of 0 left by an earlier run would otherwise pass for acceptance.
    f.Show(forms::vbModal);
    if (Peruttu != 0)
        return;
    // The choices are read once, before the run, and the same copy serves the writer, the log and
    // the paper list.
    const SvValinnat v = valinnat(f);
    const bool muistioon = f.chkAvaamuistiossa->value() == 1;
    SvLoki loki;
    // The returns inside the first lambda leave only that lambda, so the Unload at the end is
    // reached after them too. The second lambda reports an error of the run.
    kasitellen(
        [&] {
            forms::setMousePointer(forms::vbHourglass);
            // The log is begun before the writing, so that its problem count starts from zero and
            // the writer can add to it.
            SvLogAloita(loki, v.tiedosto);
            const SvAjonTulos tulos = KirjoitaSuoraveloitustiedosto(v, loki);
            // The refusal has told why no file was made.
            if (tulos.hylatty)
                return;
            // With no requests no file was made, so there is nothing to open in the text editor.
            if (muistioon && tulos.pyyntoja > 0)
                se_AvaaMuistiossa(v.tiedosto);
            // Closes the log and shows its summary, so the user sees the problems before the
            // result of the run itself.
            SvLogLopeta(loki, v.tiedosto);
            forms::setMousePointer(forms::vbDefault);
            const QString otsikko = QStringLiteral("Suoraveloituspyyntöjen luonti");
            // A run without requests ends in a plain notice; the question about printing would
            // have no file to print.
            if (tulos.pyyntoja == 0) {
                forms::MsgBox(ajonLoppu(v.tiedosto, tulos), forms::vbInformation, otsikko);
                return;
            }
            if (forms::MsgBox(ajonLoppu(v.tiedosto, tulos) + u'\n' + QStringLiteral("Tulostetaanko paperille?"),
                              forms::vbYesNo, otsikko)
                == forms::vbYes)
                SvPaperille(v.tiedosto, v.palvelutunnus);
        },
        [&] { raportoi(1146, "frmLasku", "mnuSuoraveloitus_Click", OsoitinPalautetaan); });
    // Accepting only hid the form, so it has to be unloaded here. The next opening then goes
    // through Form_Load again and picks up the saved entries.
    forms::Unload(f);
}

// The hook has no action from this code until this has been called.
void se_KytkeSuoraveloitus()
{
    Suoraveloitus.aseta([] { SuoraveloitusNyt(); });
}

} // namespace kolvek

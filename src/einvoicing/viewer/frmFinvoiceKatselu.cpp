/*
 * Shows the messages of a Finvoice file in a list and opens the chosen one in a browser or as
 * plain text. The path in the text box is read into the list, and the selected row's position
 * tells ErotaFinvoice which message to cut into the folder m_kansio, from where it is opened. The
 * two functions at the end open the form by writing a mode into one hidden label and then changing
 * another, whose change event sets the folder and, for a given file, fills the list. The mode has
 * to be written before that change.
 */
#include "einvoicing/viewer/frmFinvoiceKatselu.h"

#include "einvoicing/viewer/finvoicekatselu.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/variant.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/kuori.h"
#include "shared/system/tiedostodialogit.h"

#include <QFileInfo>

namespace kolvek {

namespace {

const char* const Moduuli = "frmFinvoiceKatselu";
// The viewer's own call site: its reports had none.
constexpr int Kohta = 8341;

// The height is the same for every button made here, so a caller gives only position and width. An
// "&" in the caption marks the access key.
forms::CommandButton* painike(QWidget* s, const char* nimi, const QString& teksti, int x, int y, int leveys)
{
    auto* b = new forms::CommandButton(s, QString::fromLatin1(nimi));
    b->setCaption(teksti);
    b->move(x, y, leveys, 420);
    return b;
}

// Mode 1 works in the program's own temporary folder, which no other
// user can write into.
QString omaTilapaisKansio()
{
    return TilapaisKansio.isEmpty() ? fe_TempHakemisto() : TilapaisKansio;
}

} // namespace

QString fe_FinvoiceKatselunAsetukset()
{
    // Loading and saving both take the path from here, so they cannot drift apart. The name is
    // appended as it is, so OhjelmaKansio must end in a separator.
    return OhjelmaKansio + QStringLiteral("fvtark.oma");
}

frmFinvoiceKatselu::frmFinvoiceKatselu() : Form(QStringLiteral("frmFinvoiceKatselu"))
{
    setCaption(QStringLiteral("Finvoice laskujen katselu"));
    setClientSize(10200, 7000);
    QWidget* s = client();
    // This label and the next are not for the user: they carry the mode and the signal that
    // asetaTapa sends to the form.
    lblTapa = new forms::Label(s, QStringLiteral("lblTapa"));
    lblTapa->setVisible(false);
    lblAction = new forms::Label(s, QStringLiteral("lblAction"));
    lblAction->setVisible(false);
    lblFinvoicet = new forms::Label(s, QStringLiteral("lblFinvoicet"));
    lblFinvoicet->setCaption(QStringLiteral("Finvoice laskuja sisältävä tiedosto"));
    lblFinvoicet->move(120, 120, 6000, 285);
    txtFinvoicet = new forms::TextBox(s, QStringLiteral("txtFinvoicet"));
    txtFinvoicet->move(120, 420, 9960, 315);
    cmdValitse = painike(s, "cmdValitse", QStringLiteral("&Valitse tiedosto selaamalla"), 120, 840, 4000);
    cmdHae = painike(s, "cmdHae", QStringLiteral("&Hae laskut allaolevalle listalle"), 4260, 840, 4000);
    lstLaskut = new forms::ListBox(s, QStringLiteral("lstLaskut"));
    lstLaskut->move(120, 1380, 6600, 5460);
    const int x = 6900, l = 3180;
    cmdNayta = painike(s, "cmdNayta", QStringLiteral("Näytä &nettiselaimessa"), x, 1380, l);
    cmdSelaimeenQyHeaderein = painike(s, "cmdSelaimeenQyHeaderein", QStringLiteral("&Selaimeen qy-headerein"), x,
                                      1860, l);
    cmdMuistioon = painike(s, "cmdMuistioon", QStringLiteral("Näytä &Muistiossa"), x, 2340, l);
    cmdLahdeMuistioon = painike(s, "cmdLahdeMuistioon", QStringLiteral("Näytä m&uistiossa"), x, 3000, l);
    cmdTallennaDTDjaXSL =
        painike(s, "cmdTallennaDTDjaXSL", QStringLiteral("Tallenna finvoice.&xsl ja finvoice.dtd"), x, 3660, l);
    cmdAvaaResurssienhallinta =
        painike(s, "cmdAvaaResurssienhallinta", QStringLiteral("Avaa &resurssienhallinta"), x, 4140, l);
    cmdTuoTama = painike(s, "cmdTuoTama", QStringLiteral("Tuo &tämä lasku reskontraan"), x, 4620, l);
    cmdTuoKaikki = painike(s, "cmdTuoKaikki", QStringLiteral("Tuo &kaikki laskut reskontraan"), x, 5100, l);
    cmdTallennaYksittaisiksi = painike(s, "cmdTallennaYksittaisiksi",
                                       QStringLiteral("Tallenna &yksittäisiksi Finvoice-tiedostoiksi"), x, 5580, l);
    cmdPoistu = painike(s, "cmdPoistu", QStringLiteral("&Poistu"), x, 6420, l);
    // Makes Esc work as this button.
    cmdPoistu->setCancel(true);
    CommonDialog1 = new forms::CommonDialog(this, QStringLiteral("CommonDialog1"));
    // The three buttons must exist by now. They start disabled because no row is selected yet.
    viestipainikkeet(false);

    // Only lblAction has its change event connected. Setting lblTapa alone therefore has no effect
    // until lblAction changes.
    lblAction->Change.connect(this, &frmFinvoiceKatselu::lblAction_Change);
    cmdValitse->Click.connect(this, &frmFinvoiceKatselu::cmdValitse_Click);
    cmdHae->Click.connect(this, &frmFinvoiceKatselu::cmdHae_Click);
    lstLaskut->Click.connect(this, &frmFinvoiceKatselu::lstLaskut_Click);
    cmdNayta->Click.connect(this, &frmFinvoiceKatselu::cmdNayta_Click);
    cmdSelaimeenQyHeaderein->Click.connect(this, &frmFinvoiceKatselu::cmdSelaimeenQyHeaderein_Click);
    cmdMuistioon->Click.connect(this, &frmFinvoiceKatselu::cmdMuistioon_Click);
    cmdLahdeMuistioon->Click.connect(this, &frmFinvoiceKatselu::cmdLahdeMuistioon_Click);
    cmdTallennaDTDjaXSL->Click.connect(this, &frmFinvoiceKatselu::cmdTallennaDTDjaXSL_Click);
    cmdAvaaResurssienhallinta->Click.connect(this, &frmFinvoiceKatselu::cmdAvaaResurssienhallinta_Click);
    cmdPoistu->Click.connect(this, &frmFinvoiceKatselu::cmdPoistu_Click);
}

void frmFinvoiceKatselu::Form_Load()
{
    suojattu(Kohta, Moduuli, "Form_Load", OsoitinPalautetaan, [this] {
        se_LueOletustekstit(fe_FinvoiceKatselunAsetukset(), *this);
        for (forms::CommandButton* b : {cmdTuoTama, cmdTuoKaikki, cmdTallennaYksittaisiksi})
            b->setVisible(false);
        // The starting folder, which mode 3 replaces. Loading must come before lblAction_Change
        // handles that mode, or this line would put the temporary folder back.
        m_kansio = omaTilapaisKansio();
    });
}

// The argument is left unnamed and unchanged; this handler only saves and does not try to stop the
// unload.
void frmFinvoiceKatselu::Form_Unload(int&)
{
    se_TallennaOletustekstit(fe_FinvoiceKatselunAsetukset(), *this);
}

void frmFinvoiceKatselu::viestipainikkeet(bool kaytossa)
{
    // These three act on the selected message. The buttons that open the source file, write the
    // DTD or open the folder need no selection and stay out of this loop.
    for (forms::CommandButton* b : {cmdNayta, cmdSelaimeenQyHeaderein, cmdMuistioon})
        b->setEnabled(kaytossa);
}

void frmFinvoiceKatselu::lblAction_Change()
{
    suojattu(Kohta, Moduuli, "lblAction_Change", OsoitinPalautetaan, [this] {
        // The folder is set again in mode 1 because an earlier mode 3 may have left it at the
        // company's. A caption other than "1" or "3" changes nothing.
        if (lblTapa->caption() == QLatin1String("1")) {
            m_kansio = omaTilapaisKansio();
        } else if (lblTapa->caption() == QLatin1String("3")) {
            m_kansio = YritysKansio + QStringLiteral("finvoice/");
            // An empty m_kirjoitettu leaves the path already in the box, and the list is then
            // fetched from that.
            if (!m_kirjoitettu.trimmed().isEmpty())
                txtFinvoicet->setText(m_kirjoitettu.trimmed());
            HaeFinvoicetListalle();
        }
    });
}

void frmFinvoiceKatselu::HaeFinvoicetListalle()
{
    // The buttons go off and the list is emptied before the checks, so the early returns below
    // cannot leave rows of a former file on show.
    viestipainikkeet(false);
    lstLaskut->clear();
    const QString lahde = txtFinvoicet->text().trimmed();
    // An empty list alone would look like a list still to be fetched.
    if (lahde.isEmpty()) {
        forms::MsgBox(QStringLiteral("Kirjoita tai valitse selaamalla Finvoice laskuja sisältävä tiedosto."),
                      forms::vbInformation);
        return;
    }
    // isFile is false for a folder as well as for a missing path, so both get the same message.
    if (!QFileInfo(lahde).isFile()) {
        forms::MsgBox(QStringLiteral("Tiedostoa ") + lahde + QStringLiteral(" ei löydy."), forms::vbInformation);
        return;
    }
    // Reading can raise, and then the line that sets the pointer back is skipped. Each caller runs
    // this method inside suojattu with OsoitinPalautetaan; keep that for a new caller.
    forms::setMousePointer(forms::vbHourglass);
    for (const QString& rivi : fe_FinvoiceLuettelo(lahde))
        lstLaskut->addItem(rivi);
    forms::setMousePointer(forms::vbDefault);
    // Selecting the first row is meant to reach lstLaskut_Click, the one place that enables the
    // message buttons again.
    if (lstLaskut->listCount() > 0)
        lstLaskut->setListIndex(0);
    else
        forms::MsgBox(QStringLiteral("Tiedostossa ") + lahde + QStringLiteral(" ei ole yhtään Finvoice-laskua."),
                      forms::vbInformation);
}

void frmFinvoiceKatselu::NaytaFV(int tapa)
{
    const int valittu = lstLaskut->listIndex();
    // The index is -1 when no row is selected.
    if (valittu < 0)
        return;
    const QString lahde = txtFinvoicet->text().trimmed();
    // Rows count from 0 and messages from 1, so the third row, index 2, asks for message 3. False
    // means the file has no such message, and nothing is opened.
    if (!ErotaFinvoice(valittu + 1, FinvoiceOte, m_kansio, lahde, tapa))
        return;
    // Joined without a separator, so m_kansio must end in one. ErotaFinvoice adds a missing
    // separator for itself, and the two paths would then differ.
    const QString ote = m_kansio + FinvoiceOte;
    if (tapa == 3) {
        se_AvaaMuistiossa(ote);
        return;
    }
    // The program's own head names both files without a folder, so they must lie beside the
    // extract. Mode 0 leaves existing ones alone, which makes repeating the calls harmless after
    // ErotaFinvoice.
    LuoDTD(m_kansio, 0);
    LuoXSL(m_kansio, 0);
    // The desktop's opener chooses the browser; the path is its one argument.
    if (fe_KaynnistaTiedosto(ote) > 32)
        return;
    // Without a browser the extract is still there to be opened by hand.
    forms::MsgBox(QStringLiteral("Nettiselainta ei voitu käynnistää.\n\nLasku on tallennettu tiedostoon\n") + ote,
                  forms::vbInformation, caption());
}

void frmFinvoiceKatselu::cmdValitse_Click()
{
    suojattu(Kohta, Moduuli, "cmdValitse_Click", OsoitinPalautetaan, [this] {
        const QString ennen = txtFinvoicet->text().trimmed();
        // The path keeps its case: names are case-sensitive here.
        const QString valittu =
            fe_AvaaTiedosto(*CommonDialog1, u'*' + ennen, QStringLiteral("Valitse Finvoice-aineistoja sisältävä tiedosto"),
                            QStringLiteral("XML-tiedostot"), QStringLiteral("xml"));
        // An empty result and the same path again both leave the box and the list as they are. To
        // read the same file anew there is cmdHae.
        if (valittu.isEmpty() || valittu == ennen)
            return;
        txtFinvoicet->setText(valittu);
        HaeFinvoicetListalle();
    });
}

void frmFinvoiceKatselu::cmdHae_Click()
{
    suojattu(Kohta, Moduuli, "cmdHae_Click", OsoitinPalautetaan, [this] { HaeFinvoicetListalle(); });
}

void frmFinvoiceKatselu::lstLaskut_Click()
{
    // Serves both ways: a selected row enables the buttons and the lack of one disables them.
    viestipainikkeet(lstLaskut->listIndex() >= 0);
}

void frmFinvoiceKatselu::cmdNayta_Click()
{
    suojattu(Kohta, Moduuli, "cmdNayta_Click", OsoitinPalautetaan, [this] { NaytaFV(0); });
}

void frmFinvoiceKatselu::cmdSelaimeenQyHeaderein_Click()
{
    // Mode 2 puts the program's own head on the extract even when the source has head lines of its
    // own.
    suojattu(Kohta, Moduuli, "cmdSelaimeenQyHeaderein_Click", OsoitinPalautetaan, [this] { NaytaFV(2); });
}

void frmFinvoiceKatselu::cmdMuistioon_Click()
{
    suojattu(Kohta, Moduuli, "cmdMuistioon_Click", OsoitinPalautetaan, [this] { NaytaFV(3); });
}

void frmFinvoiceKatselu::cmdLahdeMuistioon_Click()
{
    // Opens the whole source file and not an extract, so it needs neither a selected row nor a
    // fetched list.
    se_AvaaMuistiossa(txtFinvoicet->text().trimmed());
}

void frmFinvoiceKatselu::cmdTallennaDTDjaXSL_Click()
{
    suojattu(Kohta, Moduuli, "cmdTallennaDTDjaXSL_Click", OsoitinPalautetaan, [this] {
        // Mode 2 replaces files that are already there, while NaytaFV uses 0 and fills in only
        // what is missing. This button is thus the way to renew old copies in the current folder.
        LuoDTD(m_kansio, 2);
        LuoXSL(m_kansio, 2);
    });
}

void frmFinvoiceKatselu::cmdAvaaResurssienhallinta_Click()
{
    se_AvaaResurssienhallinta(m_kansio);
}

void frmFinvoiceKatselu::cmdPoistu_Click()
{
    // Unloading runs Form_Unload, which saves the texts of the form.
    forms::Unload(this);
}

namespace {

void asetaTapa(frmFinvoiceKatselu& f, const char* tapa)
{
    // Must come first: changing lblAction starts lblAction_Change, which reads the mode from here.
    // The time on the next line serves only as a new caption and is not read by the handler.
    f.lblTapa->setCaption(QString::fromLatin1(tapa));
    f.lblAction->setCaption(vb::Variant(vb::Now()).toString());
}

} // namespace

void NaytaFinvoiceLaskutNyt()
{
    suojattu(Kohta, Moduuli, "NaytaFinvoiceLaskut", OsoitinPalautetaan, [] {
        auto& f = forms::get<frmFinvoiceKatselu>();
        // A modal window belongs to NaytaFinvoiceTiedosto and is left alone, since mode 1 would
        // move its folder to the temporary one while it is in use. A window open without being
        // modal goes on to the lines below.
        if (f.visible() && f.isModal())
            return;
        asetaTapa(f, "1");
        f.Show();
    });
}

void NaytaFinvoiceTiedosto(const QString& tiedosto)
{
    suojattu(Kohta, Moduuli, "NaytaFinvoiceTiedosto", OsoitinPalautetaan, [&] {
        auto& f = forms::get<frmFinvoiceKatselu>();
        // The company list's window is taken over: shown modally it is the
        // one window the user can reach over the writer.
        if (f.visible())
            f.Hide();
        // Has to precede asetaTapa, whose signal makes the handler read this path at once. The
        // list is therefore fetched before the window is shown, and Show with vbModal returns only
        // when the window is closed or hidden.
        f.setKirjoitettu(tiedosto);
        asetaTapa(f, "3");
        f.Show(forms::vbModal);
    });
}

void se_KytkeFinvoiceKatselu()
{
    // Code that calls the hook NaytaFinvoiceLaskut reaches this form only after this has run.
    // NaytaFinvoiceTiedosto is not set here.
    NaytaFinvoiceLaskut.aseta(&NaytaFinvoiceLaskutNyt);
}

} // namespace kolvek

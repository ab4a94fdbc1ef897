/*
 * Asks the user where a backup goes; the copying itself is left to the caller.
 * fe_KysyVarmuuskopionKohde shows the form modally, the buttons leave the answer in the caption of
 * the hidden lblVarmuuskopio and hide the form, and the function then reads the caption and
 * unloads the form. An empty answer means cancelled. The accepted choice is remembered in
 * varmkop.oma as three lines, which Form_Load and tallennaTila must keep in the same order.
 */
#include "shell/backup/formVarmuuskopio.h"

#include "platform/forms/msgbox.h"
#include "platform/runtime/files.h"
#include "platform/runtime/folders.h"
#include "platform/runtime/textfile.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/settings/lukuvirheet.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/tiedostot.h"

namespace kolvek {

namespace {

// Lies in the company's folder, so each company remembers its own choice. The name is appended as
// such, so YritysKansio has to end in a separator.
QString tilatiedosto()
{
    return YritysKansio + QStringLiteral("varmkop.oma");
}

QString totuus(bool arvo)
{
    return arvo ? QStringLiteral("True") : QStringLiteral("False");
}

// Reads both the English and the Finnish word, though totuus() writes only the English one. Any
// other text counts as false.
bool onTotta(const QString& rivi)
{
    return rivi == QLatin1String("True") || rivi == QLatin1String("Tosi");
}

// Takes off one separator at most. A root such as "D:\" would lose its meaning, which is why
// vastauksenMuoto calls this only for longer paths.
QString ilmanLoppuerotinta(QString kansio)
{
    if (kansio.endsWith(u'\\') || kansio.endsWith(u'/'))
        kansio.chop(1);
    return kansio;
}

// The answer's form: a drive letter alone gets ":\", a drive "x:" gets "\",
// a longer path loses its trailing separator.
QString vastauksenMuoto(QString kansio)
{
    // Examples: "D" and "D:" both give "D:\", and "C:\Kopiot\" gives "C:\Kopiot". "D:\" has three
    // characters and passes unchanged.
    if (kansio.size() == 1)
        return kansio + QStringLiteral(":\\");
    if (kansio.size() == 2)
        return kansio + u'\\';
    if (kansio.size() > 3)
        return ilmanLoppuerotinta(kansio);
    return kansio;
}

} // namespace

formVarmuuskopio::formVarmuuskopio() : Form(QStringLiteral("formVarmuuskopio"))
{
    setCaption(QStringLiteral("Varmuuskopio"));
    setClientSize(6000, 3420);
    lblOhje = new forms::Label(this, QStringLiteral("lblOhje"));
    lblOhje->move(120, 120, 5760, 600);
    lblOhje->setWordWrap(true);
    fraMinne = new forms::Frame(this, QStringLiteral("fraMinne"));
    fraMinne->setCaption(QStringLiteral("Valitse minne varmuuskopio tallennetaan"));
    fraMinne->move(120, 780, 5760, 1800);
    optAasemaan = new forms::OptionButton(fraMinne, QStringLiteral("optAasemaan"));
    optAasemaan->setCaption(QStringLiteral("&A:\\ asemaan"));
    optAasemaan->move(240, 360, 2400, 300);
    optHakemistoon = new forms::OptionButton(fraMinne, QStringLiteral("optHakemistoon"));
    optHakemistoon->setCaption(QStringLiteral("&Hakemistoon"));
    optHakemistoon->move(240, 780, 2400, 300);
    txtHakemisto = new forms::TextBox(fraMinne, QStringLiteral("txtHakemisto"));
    txtHakemisto->move(240, 1200, 4080, 315);
    cmdValitse = new forms::CommandButton(fraMinne, QStringLiteral("cmdValitse"));
    cmdValitse->setCaption(QStringLiteral("&Valitse"));
    cmdValitse->move(4440, 1170, 1155, 375);
    cmdTee = new forms::CommandButton(this, QStringLiteral("cmdTee"));
    cmdTee->setCaption(QStringLiteral("&Tee Varmuuskopio"));
    cmdTee->setDefault(true);
    cmdTee->move(2400, 2760, 1995, 420);
    cmdPeruuta = new forms::CommandButton(this, QStringLiteral("cmdPeruuta"));
    cmdPeruuta->setCaption(QStringLiteral("&Peruuta"));
    cmdPeruuta->setCancel(true);
    cmdPeruuta->move(4560, 2760, 1335, 420);
    // Never visible: its caption carries the answer from the buttons to fe_KysyVarmuuskopionKohde.
    lblVarmuuskopio = new forms::Label(this, QStringLiteral("lblVarmuuskopio"));
    lblVarmuuskopio->setVisible(false);
    CommonDialog1 = new forms::CommonDialog(this, QStringLiteral("CommonDialog1"));
    // The choice that stands when no saved one can be read. It is set before the handlers are
    // connected.
    optAasemaan->setValue(true);

    txtHakemisto->Change.connect(this, &formVarmuuskopio::txtHakemisto_Change);
    cmdValitse->Click.connect(this, &formVarmuuskopio::cmdValitse_Click);
    cmdTee->Click.connect(this, &formVarmuuskopio::cmdTee_Click);
    cmdPeruuta->Click.connect(this, &formVarmuuskopio::cmdPeruuta_Click);
}

void formVarmuuskopio::Form_Load()
{
    nielaise("the dialog opens with its design-time choices when varmkop.oma cannot be read", [this] {
        // Nor are they written over the file then.
        const Ikkunanluku luku(*this);
        const QStringList rivit = fe_AsetustiedostonRivit(tilatiedosto());
        // The lines are the A: choice, the folder choice and the folder. A shorter file is ignored
        // as a whole, not applied in part.
        if (rivit.size() < 3)
            return;
        // The text's Change chooses the folder; the file's values decide.
        txtHakemisto->setText(rivit[2]);
        // With the lines True, False and C:\Kopiot, setting the text has just chosen the folder,
        // and this puts the choice back to A:.
        if (onTotta(rivit[0]))
            optAasemaan->setValue(true);
        else if (onTotta(rivit[1]))
            optHakemistoon->setValue(true);
    });
}

// The folder is written even when A: is chosen, so it is offered again next time.
void formVarmuuskopio::tallennaTila()
{
    nielaise("the choice is only a convenience for the next time", [this] {
        // A settings file: a folder's letters 1252 lacks are kept, not "?".
        KorvaaTiedostoRiveilla(tilatiedosto(), {totuus(optAasemaan->value()), totuus(optHakemistoon->value()),
                                                txtHakemisto->text()});
    });
}

void formVarmuuskopio::txtHakemisto_Change()
{
    // Runs for typing and for setText alike, so a folder picked in the dialog also selects this
    // option.
    optHakemistoon->setValue(true);
}

void formVarmuuskopio::cmdValitse_Click()
{
    forms::CommonDialog& d = *CommonDialog1;
    d.DialogTitle = QStringLiteral("Tallennetaan varmuuskopio hakemistoon");
    // A save dialog stands in for a folder picker: the name is a placeholder, and only the folder
    // part of the result is used.
    d.FileName = QStringLiteral("varmuus.kop");
    d.Filter = QStringLiteral("*.*");
    d.Flags = 4;
    d.InitDir = txtHakemisto->text().isEmpty() ? vb::CurDir() : txtHakemisto->text();
    d.CancelError = true;
    // CancelError turns Cancel into an error, which sietaen gives back as a nonzero result; the
    // old folder then stays in the box.
    if (sietaen({forms::cdlCancel}, [&] { d.ShowSave(); }) != 0)
        return;
    txtHakemisto->setText(fe_PolunHakemistoOsa(d.FileName));
}

void formVarmuuskopio::cmdTee_Click()
{
    if (optHakemistoon->value()) {
        QString kansio = txtHakemisto->text();
        if (!kansio.isEmpty() && !fe_OnkoHakemisto(kansio)) {
            if (forms::MsgBox(QStringLiteral("Hakemistoa '") + kansio + QStringLiteral("' ei löydy") + u'\n'
                                  + QStringLiteral("Luodaanko se ?"),
                              forms::vbYesNo | forms::vbQuestion, QStringLiteral("Hakemistoa ei löydy"))
                == forms::vbYes) {
                QString luotava = ilmanLoppuerotinta(kansio);
                if (!fe_LuoHakemisto(luotava))
                    forms::MsgBox(QStringLiteral("Hakemiston Luonti ei onnistunut!"));
            }
        }
        // Tested again instead of relying on the answers above: this one check covers an empty
        // box, a refused creation and a failed one.
        if (kansio.isEmpty() || !fe_OnkoHakemisto(kansio)) {
            forms::MsgBox(QStringLiteral("Hakemistoa ") + kansio + QStringLiteral("ei löydy:anna hakemisto"),
                          forms::vbOKOnly, QStringLiteral("Hakemistoa ei löydy"));
            // Offers the picker and returns without hiding the form, so the user must press the
            // button again to accept the folder picked.
            cmdValitse_Click();
            return;
        }
        lblVarmuuskopio->setCaption(vastauksenMuoto(kansio));
    } else {
        // The drive is not tested here, so the caller has to be ready for a missing disk.
        lblVarmuuskopio->setCaption(QStringLiteral("A:\\"));
    }
    // Saved only once the answer is accepted; a refused folder or Cancel leaves the file as it
    // was.
    tallennaTila();
    Hide();
}

void formVarmuuskopio::cmdPeruuta_Click()
{
    // The empty caption is the sign of cancelling.
    lblVarmuuskopio->setCaption(QString());
    Hide();
}

QString fe_KysyVarmuuskopionKohde(const QString& ohje)
{
    formVarmuuskopio& f = forms::get<formVarmuuskopio>();
    f.lblOhje->setCaption(ohje);
    // Cleared before showing, so that closing the window without either button can't return an
    // earlier answer.
    f.lblVarmuuskopio->setCaption(QString());
    f.Show(forms::vbModal);
    // Read before Unload, after which the form's controls can't be relied on.
    const QString vastaus = f.lblVarmuuskopio->caption();
    f.lblVarmuuskopio->setCaption(QString());
    forms::Unload(&f);
    return vastaus;
}

} // namespace kolvek

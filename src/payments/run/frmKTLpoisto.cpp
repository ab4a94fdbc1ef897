/*
 * Asks what to do with a processed payment file and does it: keep, delete or move under another
 * name. The choice sits in one group of option buttons, and typing or browsing for a name also
 * selects the move. Nothing happens to the file until OK, which takes its path from the shared
 * KTLvalittuPolku, checks the target and asks before deleting or overwriting. A refusal or a
 * faulty name leaves the dialog open for another choice.
 */
#include "payments/run/frmKTLpoisto.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/containers.h"
#include "platform/forms/msgbox.h"
#include "platform/runtime/files.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/tiedostot.h"

#include <QFileInfo>

namespace kolvek {

namespace {

const char* const Moduuli = "frmKTLpoisto";

// Compares canonical paths, so different spellings of one file, such as a path through ".." or a
// symbolic link, count as the same. canonicalFilePath is empty for a file that does not exist; the
// test of x keeps two missing files from being taken as one.
bool samaTiedosto(const QString& a, const QString& b)
{
    const QString x = QFileInfo(vb::resolvePath(a)).canonicalFilePath();
    return !x.isEmpty() && x == QFileInfo(vb::resolvePath(b)).canonicalFilePath();
}

// What is wrong with the typed target of the move, in words for the user;
// "" when the processed file can be moved there. Checked before anything
// is asked or touched: a pattern would delete every file it matches, and
// the file's own name would delete the file.
QString siirronEste(const QString& lahde, const QString& kohde)
{
    // The order matters: each test relies on the earlier ones. The name part is looked at once the
    // text is known not to be empty, and write access once the folder is known to exist.
    if (kohde.isEmpty())
        return QStringLiteral("Anna nimi, jolle käsitelty KTL-tiedosto siirretään.");
    if (kohde.contains(u'*') || kohde.contains(u'?'))
        return QStringLiteral("Tiedoston nimessä ei voi olla merkkejä * ja ?.");
    if (fe_PolunNimiOsa(kohde).isEmpty())
        return QStringLiteral("Anna kansion lisäksi tiedoston nimi.");
    // Catches a folder typed without a closing separator, whose last part would otherwise pass as
    // a file name.
    if (vb::folderExists(kohde))
        return kohde + QStringLiteral(" on kansio. Anna kansion lisäksi tiedoston nimi.");
    const QString kansio = fe_PolunHakemistoOsa(kohde);
    if (!vb::folderExists(kansio))
        return QStringLiteral("Kansiota ") + kansio + QStringLiteral(" ei ole.");
    if (!QFileInfo(vb::resolvePath(kansio)).isWritable())
        return QStringLiteral("Kansioon ") + kansio + QStringLiteral(" ei voi tallentaa tiedostoja.");
    if (samaTiedosto(lahde, kohde))
        return QStringLiteral("KTL-tiedoston nimi on jo ") + kohde + QStringLiteral(".");
    return QString();
}

} // namespace

frmKTLpoisto::frmKTLpoisto() : Form(QStringLiteral("frmKTLpoisto"))
{
    setCaption(QStringLiteral("KTL käsitelty"));
    setClientSize(6240, 2760);
    // The three option buttons are children of this frame, which makes them one group: choosing
    // one clears the others.
    fraPoisto = new forms::Frame(this, QStringLiteral("fraPoisto"));
    fraPoisto->setCaption(QStringLiteral("Mitä teen käsitellylle KTL-tiedostolle?"));
    fraPoisto->move(120, 120, 6000, 1860);
    optSailyta = new forms::OptionButton(fraPoisto, QStringLiteral("optSailyta"));
    optSailyta->setCaption(QStringLiteral("s&äilytä"));
    optSailyta->move(240, 360, 2400, 300);
    optTuhoa = new forms::OptionButton(fraPoisto, QStringLiteral("optTuhoa"));
    optTuhoa->setCaption(QStringLiteral("&tuhoa"));
    optTuhoa->move(240, 780, 2400, 300);
    optSiirra = new forms::OptionButton(fraPoisto, QStringLiteral("optSiirra"));
    optSiirra->setCaption(QStringLiteral("sii&rrä nimelle"));
    optSiirra->move(240, 1200, 1800, 300);
    txtUusiNimi = new forms::TextBox(fraPoisto, QStringLiteral("txtUusiNimi"));
    txtUusiNimi->move(2040, 1170, 2580, 330);
    cmdSelaa = new forms::CommandButton(fraPoisto, QStringLiteral("cmdSelaa"));
    cmdSelaa->setCaption(QStringLiteral("&Selaa..."));
    cmdSelaa->move(4740, 1140, 1140, 390);
    cmdOK = new forms::CommandButton(this, QStringLiteral("cmdOK"));
    cmdOK->setCaption(QStringLiteral("&OK"));
    cmdOK->move(4785, 2160, 1335, 420);
    dlgSiirra = new forms::CommonDialog(this, QStringLiteral("dlgSiirra"));
    cmdOK->Click.connect(this, &frmKTLpoisto::cmdOK_Click);
    cmdSelaa->Click.connect(this, &frmKTLpoisto::cmdSelaa_Click);
    txtUusiNimi->Change.connect(this, &frmKTLpoisto::txtUusiNimi_Change);
}

void frmKTLpoisto::Form_Load()
{
    // Keeping the file is the starting choice, so pressing OK at once changes nothing on disk.
    suojattu(0, Moduuli, "Form_Load", OsoitinPalautetaan, [this] { optSailyta->setValue(true); });
}

void frmKTLpoisto::txtUusiNimi_Change()
{
    suojattu(0, Moduuli, "txtUusiNimi_Change", OsoitinPalautetaan, [this] {
        // A name is of use only for a move, so changing the text selects that option.
        if (!optSiirra->value())
            optSiirra->setValue(true);
    });
}

void frmKTLpoisto::cmdSelaa_Click()
{
    suojattu(0, Moduuli, "cmdSelaa_Click", OsoitinPalautetaan, [this] {
        forms::CommonDialog& d = *dlgSiirra;
        d.InitDir = YritysKansio;
        // The dialog object lives as long as the form; clearing these keeps an earlier choice from
        // coming back.
        d.FileName.clear();
        d.DefaultExt.clear();
        d.DialogTitle = QStringLiteral("Siirrä ktl-tiedosto nimelle");
        d.Filter = QStringLiteral("Kaikki tiedostot (*.*)|*.*||");
        d.Flags = forms::cdlOFNHideReadOnly;
        // Makes Cancel raise cdlCancel, which sietaen lets through and returns as a nonzero code;
        // the name typed so far then stays as it was.
        d.CancelError = true;
        if (sietaen({forms::cdlCancel}, [&] { d.ShowSave(); }) != 0)
            return;
        // The name is only put into the text box. Its checks and the overwrite question wait for
        // cmdOK_Click, so typed and browsed names are treated alike.
        if (!d.FileName.isEmpty())
            txtUusiNimi->setText(d.FileName.toLower());
    });
}

void frmKTLpoisto::cmdOK_Click()
{
    suojattu(0, Moduuli, "cmdOK_Click", OsoitinPalautetaan, [this] {
        const QString polku = KTLvalittuPolku;
        if (optTuhoa->value()) {
            if (forms::MsgBox(QStringLiteral("Haluatko varmasti tuhota tiedoston ") + KTLtiedosto + QLatin1Char('?'),
                              forms::vbYesNo | forms::vbInformation,
                              QStringLiteral("Tuhotaan käsitelty KTL-tiedosto")) != forms::vbYes)
                return;
            // A file that is already gone needs no deleting, and the dialog then simply closes.
            if (vb::fileExists(polku))
                vb::Kill(polku);
        } else if (optSiirra->value()) {
            // A bare name goes beside the processed file, not into
            // whatever folder the program happens to run in.
            QString kohde = txtUusiNimi->text().trimmed();
            // With the processed file at "C:\pankki\ktl.dat", the name "vanha.dat" becomes
            // "C:\pankki\vanha.dat"; this relies on the folder part keeping its closing separator.
            // Empty text is left empty so that siirronEste can ask for a name.
            if (!kohde.isEmpty() && fe_PolunHakemistoOsa(kohde).isEmpty())
                kohde.prepend(fe_PolunHakemistoOsa(polku));
            if (const QString este = siirronEste(polku, kohde); !este.isEmpty()) {
                forms::MsgBox(este, forms::vbExclamation, QStringLiteral("Siirrä ktl-tiedosto nimelle"));
                txtUusiNimi->setFocus();
                return;
            }
            if (fe_OnkoTiedosto(kohde)) {
                if (forms::MsgBox(QStringLiteral("Tiedosto ") + kohde + QStringLiteral(" on jo levyllä.\n") +
                                      QStringLiteral("Haluatko varmasti siirtää sen päälle?"),
                                  forms::vbYesNo | forms::vbInformation,
                                  QStringLiteral("Tiedosto on jo levyllä")) != forms::vbYes)
                    return;
                // Name, like the Basic statement, does not replace an existing file, so the old
                // one is removed first. siirronEste has by now ruled out patterns and the
                // processed file itself.
                vb::Kill(kohde);
            }
            vb::Name(polku, kohde);
        }
        // Reached when the file is kept, deleted or moved; the early returns above leave the
        // dialog open.
        forms::Unload(this);
    });
}

} // namespace kolvek

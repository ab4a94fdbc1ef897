/*
 * Sets up a caller's common dialog for one choice of file, hands the path back through a text box
 * or as the return value, and opens print layout templates for editing. The dialog belongs to the
 * caller and may have served another choice before, so start folder, file name, title, filter,
 * default extension and flags are all set anew before it is shown. The path is read only when
 * nayta answers true; Cancel leaves the text box as it was or gives an empty string.
 */
#include "shared/system/tiedostodialogit.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/runtime/files.h"
#include "platform/runtime/folders.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/kuori.h"
#include "shared/system/tiedostot.h"

#include <QApplication>
#include <QFileInfo>
#include <QWidget>

namespace kolvek {

namespace {

constexpr long AvausLiput = forms::cdlOFNFileMustExist | forms::cdlOFNHideReadOnly;     // 4100
constexpr long TallennusLiput = forms::cdlOFNOverwritePrompt | forms::cdlOFNHideReadOnly; // 6

const QString Sovitussuodatin = QStringLiteral("Lomakesovitukset (*.lom)|*.lom||");

// A "|" cannot belong to a bare extension, so it marks a finished filter, and the description is
// then ignored. "Kuvat" with "bmp" becomes "Kuvat (*.bmp)|*.bmp||".
QString suodatin(const QString& kuvaus, const QString& paateTaiSuodatin)
{
    return paateTaiSuodatin.contains(u'|') ? paateTaiSuodatin : fe_TiedostoSuodatin(kuvaus, paateTaiSuodatin);
}

// Initial folder, or with "*" a file path: then no initial folder, and the
// dialog starts in the file's folder through its file name.
void asetaAlku(forms::CommonDialog& d, const QString& alkukansio)
{
    // "*C:\data\a.txt" loses its "*" and its last part, and the mapped "C:\data" with a slash
    // becomes the file name. A path without any separator has no folder part, so the file name
    // stays empty too.
    if (alkukansio.startsWith(u'*')) {
        d.InitDir.clear();
        const QString kansio = fe_PaljasHakemisto(alkukansio.mid(1));
        d.FileName = kansio.isEmpty() ? QString() : vb::withSlash(vb::mapPath(kansio));
    } else {
        d.InitDir = vb::mapPath(alkukansio);
        d.FileName.clear();
    }
}

// Shows the dialog; false on Cancel.
bool nayta(forms::CommonDialog& d, bool tallennus)
{
    // With CancelError set, Cancel arrives as the error cdlCancel, the one number sietaen is told
    // to tolerate. A result of 0 therefore means that the user chose something.
    d.CancelError = true;
    const int peruttu = sietaen({forms::cdlCancel}, [&] {
        if (tallennus)
            d.ShowSave();
        else
            d.ShowOpen();
    });
    return peruttu == 0;
}

// Common body of the two text box routines; tallennus picks the dialog, the flags and whether the
// box's present text is the starting name. The initial folder is a plain folder here: the "*" form
// is understood by asetaAlku alone.
void valitseTekstikenttaan(forms::CommonDialog& d, forms::TextBox& t, const QString& alkukansio,
                           const QString& otsikko, const QString& kuvaus, const QString& paateTaiSuodatin,
                           bool tallennus)
{
    d.InitDir = vb::mapPath(alkukansio);
    d.FileName = tallennus ? QString() : t.text();
    d.DialogTitle = otsikko;
    d.Filter = suodatin(kuvaus, paateTaiSuodatin);
    d.FilterIndex = 1;
    // The filter may be a whole one with several extensions, so none is added to a typed name. An
    // extension left from an earlier choice on the same dialog must not apply either.
    d.DefaultExt.clear();
    d.Flags = tallennus ? TallennusLiput : AvausLiput;
    // The lower-cased path can differ from the spelling on disk, so later use has to go through
    // the runtime's path lookup, which finds names case-insensitively.
    if (nayta(d, tallennus))
        t.setText(d.FileName.toLower());
}

} // namespace

// The extension comes without its dot, since "*." is put in front of it here.
QString fe_TiedostoSuodatin(const QString& kuvaus, const QString& paate)
{
    return kuvaus + QStringLiteral(" (*.") + paate + QStringLiteral(")|*.") + paate + QStringLiteral("||");
}

void se_ValitseTiedosto(forms::CommonDialog& dialogi, forms::TextBox& tekstikentta, const QString& alkukansio,
                        const QString& otsikko, const QString& kuvaus, const QString& paateTaiSuodatin)
{
    suojattu(9567, "EuroBasYht2", "se_ValitseTiedosto", OsoitinPalautetaan, [&] {
        valitseTekstikenttaan(dialogi, tekstikentta, alkukansio, otsikko, kuvaus, paateTaiSuodatin, false);
    });
}

void se_SyotaTiedosto(forms::CommonDialog& dialogi, forms::TextBox& tekstikentta, const QString& alkukansio,
                      const QString& otsikko, const QString& kuvaus, const QString& paateTaiSuodatin)
{
    // The number 9567 is the same as in se_ValitseTiedosto; only the routine name tells the two
    // apart.
    suojattu(9567, "EuroBasYht2", "se_SyotaTiedosto", OsoitinPalautetaan, [&] {
        valitseTekstikenttaan(dialogi, tekstikentta, alkukansio, otsikko, kuvaus, paateTaiSuodatin, true);
    });
}

QString fe_AvaaTiedosto(forms::CommonDialog& dialogi, const QString& alkukansio, const QString& otsikko,
                        const QString& kuvaus, const QString& paateTaiSuodatin)
{
    // The fallback is an empty string, so a caller cannot tell a failure from Cancel.
    return arvoSuojattu(9099, "EuroBasYhteinen", "fe_AvaaTiedosto", OsoitinPalautetaan, QString(), [&] {
        asetaAlku(dialogi, alkukansio);
        dialogi.DialogTitle = otsikko;
        dialogi.Filter = suodatin(kuvaus, paateTaiSuodatin);
        dialogi.FilterIndex = 1;
        dialogi.DefaultExt.clear();
        dialogi.Flags = AvausLiput;
        return nayta(dialogi, false) ? dialogi.FileName : QString();
    });
}

QString fe_ValitseOhjelma(forms::CommonDialog& dialogi, const QString& alkukansio, const QString& otsikko,
                          const QString& kuvaus, const QString& paateTaiSuodatin)
{
    const QString valittu = fe_AvaaTiedosto(dialogi, alkukansio, otsikko, kuvaus, paateTaiSuodatin);
    // Covers Cancel and a failure in the dialog alike; the refusal below is only for a path that
    // was really chosen.
    if (valittu.isEmpty())
        return QString();
    const QFileInfo tieto(valittu);
    // On Linux a folder can carry the execute permission as well, so being a regular file is
    // tested along with it.
    if (!tieto.isFile() || !tieto.isExecutable()) {
        forms::MsgBox(QStringLiteral("Tiedosto ") + valittu + QStringLiteral(" ei ole suoritettava ohjelma."),
                      forms::vbExclamation);
        return QString();
    }
    return valittu;
}

QString fe_TallennaNimella(forms::CommonDialog& dialogi, const QString& alkukansio, const QString& otsikko,
                           const QString& kuvaus, const QString& paate)
{
    return arvoSuojattu(9100, "EuroBasYhteinen", "fe_TallennaNimella", OsoitinPalautetaan, QString(), [&] {
        asetaAlku(dialogi, alkukansio);
        dialogi.DialogTitle = otsikko;
        // The extension must be a bare one, not a whole filter, because it is also the default
        // extension added to a typed name.
        dialogi.Filter = fe_TiedostoSuodatin(kuvaus, paate);
        dialogi.FilterIndex = 1;
        dialogi.DefaultExt = paate;
        dialogi.Flags = TallennusLiput;
        return nayta(dialogi, true) ? dialogi.FileName : QString();
    });
}

void se_ValitseSovitus(forms::CommonDialog& dialogi, forms::TextBox& tekstikentta, const QString& alkukansio,
                       const QString& otsikko)
{
    suojattu(2018, "euro", "se_ValitseSovitus", OsoitinPalautetaan, [&] {
        dialogi.InitDir = vb::mapPath(alkukansio);
        dialogi.FileName = tekstikentta.text();
        dialogi.DialogTitle = otsikko;
        dialogi.Filter = Sovitussuodatin;
        dialogi.FilterIndex = 1;
        // A name typed without an extension gets ".lom"; this is what sets the routine apart from
        // valitseTekstikenttaan, which clears the default.
        dialogi.DefaultExt = QStringLiteral("lom");
        dialogi.Flags = AvausLiput;
        if (nayta(dialogi, false))
            tekstikentta.setText(dialogi.FileName.toLower());
    });
}

void se_MuokkaaSovitus(const QString& polku)
{
    suojattu(2017, "euro", "se_MuokkaaSovitus", OsoitinPalautetaan, [&] {
        // A folder is no template, and no file can be made in its place.
        if (vb::folderExists(polku)) {
            forms::MsgBox(QStringLiteral("Tiedostoa ") + polku + QStringLiteral(" ei löydy."), forms::vbExclamation,
                          QStringLiteral("Sovituksen muokkaaminen"));
            return;
        }
        // fe_OnkoTiedosto answers false for folders too, so the folder test has to come first, or
        // the user would be offered a new file in a folder's place.
        if (!fe_OnkoTiedosto(polku)) {
            const int vastaus = forms::MsgBox(QStringLiteral("Tiedostoa ") + polku + QStringLiteral(" ei löydy.") + u'\n'
                                                  + QStringLiteral("Luodaanko sellainen?"),
                                              forms::vbYesNo | forms::vbQuestion,
                                              QStringLiteral("Sovituksen muokkaaminen"));
            if (vastaus != forms::vbYes)
                return;
            // The empty file is made before the editor starts, so Notepad is given a file that
            // exists. Any answer but Yes has returned by now with nothing created.
            vb::writeFileBytes(vb::resolvePath(polku), QByteArray());
        }
        // The path is one element of the argument list, so spaces in it need no quotes.
        fe_KaynnistaTiedosto(QStringLiteral("NOTEPAD"), {polku});
    });
}

void se_MuokkaaSovitusDialoginPaalla(QWidget& dialogi, const QString& polku)
{
    // The editor's window is not returned by se_MuokkaaSovitus. It is recognised as a visible
    // top-level window missing from this list, which must therefore be taken before the call.
    const QWidgetList ennen = QApplication::topLevelWidgets();
    se_MuokkaaSovitus(polku);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (ennen.contains(w) || !w->isVisible())
            continue;
        // Changing the parent moves the widget, so its place is remembered first and set again
        // afterwards.
        const QRect paikka = w->geometry();
        // Qt applies a changed modality only when a window is shown, so it is hidden here and
        // shown again once everything is set.
        w->hide();
        // Qt::Window keeps the editor a window of its own instead of a part drawn inside the
        // dialog. As a child it is now also deleted together with the dialog.
        w->setParent(&dialogi, w->windowFlags() | Qt::Window);
        w->setWindowModality(Qt::WindowModal);
        w->setGeometry(paikka);
        w->show();
        w->raise();
        w->activateWindow();
    }
}

QString fe_Verkkolomakesovitus(QString& sovitus)
{
    return arvoSuojattu(9307, "EuroBasYht2", "fe_Verkkolomakesovitus", OsoitinPalautetaan, QString(), [&] {
        // The name equals its own last part only when it holds no separator: "a.lom" gets the
        // folder, "x/a.lom" stays. An empty name also counts as bare and becomes the folder alone.
        // The two are joined directly, so YritysKansio has to end in a separator.
        if (fe_PaljasTiedosto(sovitus).compare(sovitus, Qt::CaseInsensitive) == 0)
            sovitus = YritysKansio + sovitus;
        return sovitus;
    });
}

} // namespace kolvek

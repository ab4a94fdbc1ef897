/*
 * Creates, opens and rebuilds billing databases on the user's command. A new and an opened
 * database differ only in how the file and the session come about; both then pass through
 * avaaIkkunat, which sets the folder and paths, makes the row work database and shows the windows,
 * in that order. An empty path from a dialog ends the command. The rebuild stands apart: it
 * touches neither the session nor the entry windows. Callers reach the three commands through
 * hooks that se_KytkeLaskutustiedostot fills.
 */
#include "invoicing/files/laskutustiedostot.h"

#include "invoicing/entry/frmLasku.h"
#include "invoicing/entry/laskuikkuna.h"
#include "invoicing/picklists/frmAsiakas.h"
#include "invoicing/picklists/frmTuote.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/files.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/folders.h"
#include "platform/runtime/variant.h"
#include "shared/database/tietokannat.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/system/tiedostot.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/tiedostodialogit.h"
#include "shell/mainwindow/vaihdot.h"
#include "shell/periods/kaynnistys.h"
#include "shell/settings/frmPerustiedot.h"
#include "shell/settings/perustiedot.h"
#include "shell/startup/yleisrutiinit.h"

#include <QApplication>
#include <QFileInfo>
#include <QDir>

namespace kolvek {

namespace {

const char* const Moduuli = "LsTiedosto";
constexpr int Kutsurivi = 4080;

QString istunto()
{
    return vb::CStr(vb::Variant::fromDate(vb::Date())) + u' ' + vb::CStr(vb::Variant::fromDate(vb::Time()));
}

// The window is looked up among the existing ones, so one that is not open is simply passed over.
void poista(const QString& nimi)
{
    if (forms::Form* f = forms::findForm(nimi))
        forms::Unload(f);
}

// The billing database chosen in the entry window's file dialog, "" when
// none was.
QString valitse(bool uusi)
{
    forms::CommonDialog dialogi(nullptr, QStringLiteral("CommonDialog1"));
    dialogi.DefaultExt = QStringLiteral("zeb");
    return uusi ? fe_TallennaNimella(dialogi, OhjelmaKansio, QStringLiteral("Luo uusi laskutustietokanta"),
                                     QStringLiteral("Laskutustietokanta"), QStringLiteral("zeb"))
                : fe_AvaaTiedosto(dialogi, OhjelmaKansio, QStringLiteral("Avaa laskutustietokanta"),
                                  QStringLiteral("Laskutustietokanta"), QStringLiteral("zeb"));
}

// The chosen file's folder becomes the current folder and, with the program
// folder, the paths of the session; then the row work database and the
// three windows in the default layout.
bool avaaIkkunat(const QString& tietokanta)
{
    // The current folder has to be changed first, because AlustaPolut derives the session's paths
    // from it.
    vb::ChDir(QFileInfo(vb::mapPath(tietokanta)).absolutePath());
    AlustaPolut();
    // A failure ends here with no window shown, and the caller gives up as well.
    if (!LuoTuoteriviApuTietokanta())
        return false;
    forms::get<frmTuote>().Show();
    forms::get<frmAsiakas>().Show();
    forms::get<frmLasku>().Show();
    // Lets the pending show events run before the windows are arranged.
    QApplication::processEvents();
    IkkunatSuositusasetelmaan();
    return true;
}

} // namespace

void LsPoistaLapsiIkkunat()
{
    suojattu(Kutsurivi, Moduuli, "LsPoistaLapsiIkkunat", OsoitinPalautetaan, [] {
        poista(QStringLiteral("frmLasku"));
        poista(QStringLiteral("frmTuote"));
        poista(QStringLiteral("frmAsiakas"));
    });
}

// The entry windows are unloaded before the file is asked for, so they stay closed when the user
// cancels the dialog.
void UusiLaskutusNyt()
{
    LsPoistaLapsiIkkunat();
    suojattu(Kutsurivi + 1, Moduuli, "UusiLaskutus", OsoitinPalautetaan, [] {
        const QString tietokanta = valitse(true);
        if (tietokanta.isEmpty())
            return;
        forms::setMousePointer(forms::vbHourglass);
        // Choosing the name of an existing file replaces it: the old database is deleted before
        // the new one is made.
        if (fe_OnkoTiedosto(tietokanta))
            vb::Kill(tietokanta);
        // An empty result counts as failure just like false. The session name and the database
        // path are set only below, so a failed creation leaves them as they were.
        if (!LuoSaveTietokanta(tietokanta).value_or(false))
            return;
        NykyinenIstunto = istunto();
        LaskutusTietokannanPolku = tietokanta;
        if (!avaaIkkunat(tietokanta))
            return;
        // Looked for only after avaaIkkunat, when YritysKansio already means the new file's
        // folder. A folder that has its basic settings keeps them.
        if (!fe_OnkoTiedosto(YritysKansio + QStringLiteral("perus.oma")))
            LuoOletusPerustiedot();
        // The pointer is put back before the modal window, which would otherwise be filled in
        // under the hourglass.
        forms::setMousePointer(forms::vbDefault);
        forms::get<frmPerustiedot>().Show(forms::vbModal);
        AsetaKortistostaOtsikot(forms::get<frmLasku>());
    });
}

void AvaaLaskutusNyt()
{
    LsPoistaLapsiIkkunat();
    suojattu(Kutsurivi + 2, Moduuli, "AvaaLaskutus", OsoitinPalautetaan, [] {
        const QString tietokanta = valitse(false);
        if (tietokanta.isEmpty())
            return;
        forms::setMousePointer(forms::vbHourglass);
        // Takes the place of the session and path assignments of UusiLaskutusNyt. It must precede
        // avaaIkkunat, which changes the company folder that the last invoice number is read from.
        if (!AloitaLaskutusistunto(tietokanta))
            return;
        if (!avaaIkkunat(tietokanta))
            return;
        forms::setMousePointer(forms::vbDefault);
    });
}

// Both paths are brought to one form before they are compared, so links, relative parts and letter
// case do not hide that they are the same.
bool fe_SamaTiedosto(const QString& a, const QString& b)
{
    const auto polku = [](const QString& p) {
        const QFileInfo f(vb::resolvePath(p));
        const QString kanoninen = f.canonicalFilePath();
        // canonicalFilePath is empty for a file that does not exist, which is usual for a new
        // name; the absolute path then stands in for it.
        return QDir::cleanPath(kanoninen.isEmpty() ? f.absoluteFilePath() : kanoninen);
    };
    return polku(a).compare(polku(b), Qt::CaseInsensitive) == 0;
}

void PelastaTietokanta()
{
    suojattu(174, "Tietokanta", "PelastaTietokanta", OsoitinPalautetaan, [] {
        forms::CommonDialog dialogi(nullptr, QStringLiteral("CommonDialog1"));
        dialogi.DefaultExt = QStringLiteral("zeb");
        const QString vanha = fe_AvaaTiedosto(dialogi, OhjelmaKansio, QStringLiteral("Anna pelastettavan tietokannan nimi"),
                                              QStringLiteral("Laskutustietokannat"), QStringLiteral("zeb"));
        if (vanha.isEmpty())
            return;
        const QString uusi = fe_TallennaNimella(dialogi, OhjelmaKansio,
                                                QStringLiteral("Minkänimiseksi pelastettu tietokanta talletetaan?"),
                                                QStringLiteral("Laskutustietokannat"), QStringLiteral("zeb"));
        if (uusi.isEmpty())
            return;
        // Tested before anything is written, so a refusal leaves both files untouched.
        if (fe_SamaTiedosto(vanha, uusi)) {
            forms::MsgBox(QStringLiteral("En voi tehdä uutta tietokantaa samannimiseksi kuin alkuperäinen tietokanta.\n"
                                         "Syötä jokin muu nimi uudelle tietokannalle."));
            return;
        }
        forms::setMousePointer(forms::vbHourglass);
        se_PelastaTietokanta(vanha, uusi);
        forms::setMousePointer(forms::vbDefault);
    });
}

// Has to run before the hooks are used, since it is what ties them to the functions above.
void se_KytkeLaskutustiedostot()
{
    UusiLaskutus.aseta(UusiLaskutusNyt);
    AvaaLaskutus.aseta(AvaaLaskutusNyt);
    PelastaLaskutustietokanta.aseta(PelastaTietokanta);
}

} // namespace kolvek

/*
 * The button and the menu entry both go through TulostaOmalomake, which checks the basics, gets a
 * template name and passes it to TulostaOmallaLomakkeella for the print. Success comes back as a
 * bool, and only the button handler uses it, to decide whether the question and the save follow.
 * The EAN choice travels through the shared Tulostus.EanRiveille, set just before the print and
 * cleared on the way out. se_KytkeOmalomaketulostus has to run before the two hooks lead here.
 */
#include "printouts/ownform/omalomake.h"

#include "platform/forms/commondialog.h"
#include "platform/forms/mdi.h"
#include "platform/runtime/folders.h"
#include "printouts/documents/laskuntulostus.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/tiedostodialogit.h"

#include <optional>

namespace kolvek {

namespace {

const char* const Ikkuna = "frmLasku";

// The main window's common dialog; without a main window one of our own.
QString valitseLomake()
{
    forms::MdiForm* paa = forms::MdiForm::instance();
    forms::Control* ohjain = paa ? paa->control(QStringLiteral("CommonDialog1")) : nullptr;
    // Declared outside the conditional so that a dialog made here lives until the function
    // returns; d refers to it.
    std::optional<forms::CommonDialog> varalla;
    forms::CommonDialog& d =
        ohjain ? *ohjain->as<forms::CommonDialog>() : varalla.emplace(nullptr, QStringLiteral("CommonDialog1"));
    d.InitDir = vb::mapPath(YritysKansio);
    // The main window's dialog is shared, so a name left by an earlier use would otherwise come
    // back after a cancel.
    d.FileName.clear();
    d.DefaultExt = QStringLiteral("lom");
    d.DialogTitle = QStringLiteral("Tulosta omalomake");
    d.Filter = QStringLiteral("Lomakesovitus (*.lom)|*.lom||");
    d.Flags = forms::cdlOFNFileMustExist | forms::cdlOFNHideReadOnly; // 4100
    // A cancel leaves the name empty.
    d.CancelError = false;
    d.ShowOpen();
    return d.FileName;
}

} // namespace

bool TulostaOmallaLomakkeella(const QString& lomake)
{
    return arvoSuojattu(5008, Ikkuna, "TulostaLomake", OsoitinPalautetaan, false, [&] {
        // "TULOSTEITAKPL" is the invoice's copies key.
        TulostettavaAsiakirja a = AsiakirjaAsetuksista(Tulostusajo::Lasku);
        // The template lookup gets a copy, so a.omalomake below holds the name exactly as the
        // caller gave it.
        QString polku = lomake;
        a.lomakesovitus = fe_Verkkolomakesovitus(polku);
        a.missaAsetettu.clear(); // chosen for this print, set nowhere
        a.omalomake = lomake;
        TaytaIkkunasta(a);
        // Any outcome other than Epaonnistui counts as success.
        return TulostaKopiot(a) != Tulostustulos::Epaonnistui;
    });
}

bool TulostaOmalomake()
{
    return arvoSuojattu(5007, Ikkuna, "TulostaOmalomake", OsoitinPalautetaan, false, [] {
        if (!PerustiedotTulostukseen())
            return false;
        const QString lomake = valitseLomake();
        if (lomake.isEmpty())
            return true;
        // Clears the flag at every exit from the lambda, an exception included, so a later print
        // does not inherit it.
        struct Pois {
            ~Pois() { Tulostus.EanRiveille = false; }
        } pois;
        Tulostus.EanRiveille = fe_LueIni(YritysKansio + QStringLiteral("eanlaskuun.oma"), QString(),
                                         QStringLiteral("chkOmalomakkeeseen"))
                               == QLatin1String("1");
        return TulostaOmallaLomakkeella(lomake);
    });
}

void cmdOmalomake_Click()
{
    suojattu(5061, Ikkuna, "cmdOmalomake_Click", OsoitinPalautetaan, [] {
        if (!PerustiedotTulostukseen())
            return;
        // The offer is a convenience: without it the print stands.
        if (EhdotaAsiakkaanTallentamista.taytetty())
            EhdotaAsiakkaanTallentamista();
        if (!TulostaOmalomake())
            return;
        // Built anew: the printed document was local to TulostaOmallaLomakkeella.
        TulostettavaAsiakirja a;
        AsetaTallennus(a);
        KysyJaTallenna(a);
    });
}

void mnuTulostaOmalomake_Click()
{
    suojattu(5142, Ikkuna, "mnuTulostaOmalomake_Click", OsoitinPalautetaan, [] { TulostaOmalomake(); });
}

void se_KytkeOmalomaketulostus()
{
    TulostaOmalomakeNapista.aseta(&cmdOmalomake_Click);
    TulostaLomake.aseta(&mnuTulostaOmalomake_Click);
}

} // namespace kolvek

/*
 * Carries out the switches from a running work phase to another phase, database or company, and
 * lays out the invoice entry windows. A phase switch goes through one helper that unloads the main
 * window and then calls the phase's launcher hook. The database and company switches also unload
 * the remaining windows and close databases before the next list shows. The routines in
 * ilmanKasittelijaa hold steps that the outer ones of the same name run inside suojattu.
 */
#include "shell/mainwindow/vaihdot.h"

#include "platform/forms/form.h"
#include "platform/forms/mdi.h"
#include "platform/forms/screen.h"
#include "shared/database/aikaleima.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shell/companies/frmYritykset.h"
#include "shell/companies/yritysluettelo.h"
#include "shell/settings/perustiedot.h"

#include <QMdiArea>

#include <functional>

namespace kolvek {

namespace {

const char* const Moduuli = "frmMDI";

void puraPaaikkuna()
{
    if (forms::Form* paaikkuna = forms::findForm(QStringLiteral("frmMDI")))
        forms::Unload(paaikkuna);
}

// Every window still loaded, the hidden dialogs too: a dialog kept loaded
// holds the database its data controls opened.
void puraIkkunat()
{
    // The list is taken once, since unloading changes the set of loaded forms, and is walked from
    // its end. The check in the loop compares pointers only, so a form already gone is not
    // touched.
    const QList<forms::Form*> ikkunat = forms::loadedForms();
    for (qsizetype i = ikkunat.size() - 1; i >= 0; --i) {
        // An earlier unload may have taken this one with it.
        if (forms::loadedForms().contains(ikkunat[i]))
            forms::Unload(ikkunat[i]);
    }
}

// Another phase on the same database: the frame goes without a backup
// offer and the phase's launcher loads a new one.
void vaihdaTyovaihetta(const KoukkuPohja& kaynnistin, const std::function<void()>& kaynnista)
{
    // Without its launcher the phase stays where it is.
    if (!kaynnistin.saatavilla())
        return;
    forms::setMousePointer(forms::vbHourglass);
    // Set before the unload, so that the main window goes while the program is marked as
    // continuing. The old frame has to be gone before the launcher loads the new one.
    OhjelmaJatkuu = -1;
    puraPaaikkuna();
    kaynnista();
    forms::setMousePointer(forms::vbDefault);
}

} // namespace

namespace ilmanKasittelijaa {

void VaihdaAsiakaskortistoon()
{
    // The setting is read inside the lambda, so only once the launcher is known to be there and
    // the main window is unloaded.
    vaihdaTyovaihetta(KaynnistaAsiakaskortisto,
                      [] { KaynnistaAsiakaskortisto(Perustieto(QStringLiteral("ASIAKKAAT")), 0); });
}

void VaihdaTuotekortistoon()
{
    vaihdaTyovaihetta(KaynnistaTuotekortisto, [] { KaynnistaTuotekortisto(Perustieto(QStringLiteral("TUOTTEET")), 0); });
}

void VaihdaLaskunSyottoon()
{
    vaihdaTyovaihetta(KaynnistaLaskunSyotto, [] { KaynnistaLaskunSyotto(LaskutusTietokannanPolku); });
}

void VaihdaTietokantaa()
{
    // Tested before any flag changes: without the period list the current database stays open and
    // its windows stay up.
    if (!AvaaKausiluettelo.saatavilla())
        return;
    PoistutaanTietokannasta = -1;
    OhjelmaJatkuu = -1;
    puraPaaikkuna();
    // Nothing of the database left stays open: opening it again compacts it.
    puraIkkunat();
    // Comes after the windows are unloaded, because a loaded dialog still holds the database
    // through its data controls.
    se_SuljeKaudenTietokannat();
    AvaaKausiluettelo(QStringLiteral("KOLVEK LASKUTUS - ") + YritysNimi);
}

void VaihdaYritysta()
{
    // The stamp comes first, while YritysNimi and YritysKansio still name the company being left.
    se_Aikaleima(YritysNimi, YritysKansio, QStringLiteral("päättyi"));
    PoistutaanTietokannasta = -1;
    OhjelmaJatkuu = -1;
    puraPaaikkuna();
    puraIkkunat();
    se_SuljeYrityksenTietokannat();
    forms::get<frmYritykset>().Show();
}

} // namespace ilmanKasittelijaa

void VaihdaAsiakaskortistoon()
{
    // The menu routines here all pass the same number, so the item's name is what tells their call
    // sites apart.
    suojattu(7427, Moduuli, "mnuTyovaiheAk_Click", OsoitinPalautetaan, ilmanKasittelijaa::VaihdaAsiakaskortistoon);
}

void VaihdaTuotekortistoon()
{
    suojattu(7427, Moduuli, "mnuTyovaiheTk_Click", OsoitinPalautetaan, ilmanKasittelijaa::VaihdaTuotekortistoon);
}

void VaihdaReskontraan()
{
    suojattu(7427, Moduuli, "mnuTyovaiheMr_Click", OsoitinPalautetaan,
             [] { vaihdaTyovaihetta(KaynnistaReskontra, [] { KaynnistaReskontra(LaskutusTietokannanPolku); }); });
}

void VaihdaLaskunSyottoon()
{
    suojattu(7427, Moduuli, "mnuTyovaiheLs_Click", OsoitinPalautetaan, ilmanKasittelijaa::VaihdaLaskunSyottoon);
}

void VaihdaPikakortistoonTasta()
{
    suojattu(7427, Moduuli, "mnuTyovaihePikaTasta_Click", OsoitinPalautetaan,
             [] { vaihdaTyovaihetta(KaynnistaPikakortistoTasta, [] { KaynnistaPikakortistoTasta(); }); });
}

void VaihdaPikakortistoonValitusta()
{
    suojattu(7427, Moduuli, "mnuTyovaihePikaValitusta_Click", OsoitinPalautetaan,
             [] { KaynnistaPikakortistoValitusta(); });
}

void VaihdaTietokantaa()
{
    suojattu(7427, Moduuli, "mnuYritysVaihdaTietokanta_Click", OsoitinPalautetaan, ilmanKasittelijaa::VaihdaTietokantaa);
}

void VaihdaYritysta()
{
    suojattu(7427, Moduuli, "mnuYritysVaihdaYritys_Click", OsoitinPalautetaan, ilmanKasittelijaa::VaihdaYritysta);
}

void IkkunatSuositusasetelmaan()
{
    suojattu(7428, Moduuli, "IkkunatSuositusasetelmaan", OsoitinPalautetaan, [] {
        forms::MdiForm* paaikkuna = forms::MdiForm::current();
        if (!paaikkuna || !paaikkuna->isLoaded())
            return;
        // The inner area is measured in pixels and converted, because the layout below works in
        // twips. Height goes first in the call.
        const QSize ala = paaikkuna->area()->viewport()->size();
        IkkunatSuositusasetelmaan(forms::twips(ala.height()), forms::twips(ala.width()));
    });
}

// With korkeus 9000 and leveys 12000 the invoice gets 12000 by 7000 at the top, and the lists get
// 6000 by 2000 each at height 7000, the customers starting at 6000. korkeus must exceed 2000 to
// leave the invoice any height.
void IkkunatSuositusasetelmaan(int korkeus, int leveys)
{
    forms::Form* lasku = forms::findForm(QStringLiteral("frmLasku"));
    forms::Form* tuote = forms::findForm(QStringLiteral("frmTuote"));
    forms::Form* asiakas = forms::findForm(QStringLiteral("frmAsiakas"));
    // Back to the normal state first, so that a maximized or minimized window takes the place
    // given below.
    for (forms::Form* f : {lasku, tuote, asiakas})
        if (f)
            f->setWindowState(forms::vbNormal);
    if (lasku)
        lasku->move(0, 0, leveys, korkeus - 2000);
    if (tuote)
        tuote->move(0, korkeus - 2000, leveys / 2, 2000);
    if (asiakas)
        asiakas->move(leveys / 2, korkeus - 2000, leveys / 2, 2000);
}

} // namespace kolvek

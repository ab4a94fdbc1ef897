/*
 * Runs a user-defined list printout: a modal dialog edits the definition, and the answer decides
 * whether it is only saved, test printed or printed. Dialog and run talk through shared state,
 * Peruttu for cancelling and the form's tag for the kind of answer, so Peruttu is preset before
 * the dialog shows and the tag is cleared before it returns. The register windows come in through
 * a hook, which supplies their records and a callback that renames the menu entry.
 */
#include "printouts/ownlist/omatulosteet.h"

#include "platform/jet/recordset.h"
#include "platform/runtime/numbers.h"
#include "printouts/ownlist/frmOmatuloste.h"
#include "registers/filtered/frmRajattu.h"
#include "registers/printouts/rekisteritulosteet.h"
#include "registers/rowview/frmRivitila.h"
#include "shared/errors/virhesuoja.h"
#include "shared/printing/omatuloste.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/luvut.h"

#include <QFileInfo>

namespace kolvek {

namespace {

const QString Lomake = QStringLiteral("frmOmatuloste");

void suljeDialogi()
{
    if (forms::Form* f = forms::findForm(Lomake))
        forms::Unload(f);
}

// The slot's entry in the source window's menu, when the window is open.
forms::MenuItem* valikonKohta(const QString& lahde, int n, bool tuotteet)
{
    // The window's name decides the cast, so another source window needs a branch of its own here;
    // an unknown name gives null and the caller leaves the menus alone.
    forms::Form* ikkuna = forms::findForm(lahde);
    if (!ikkuna || n < 0 || n > 9)
        return nullptr;
    if (lahde == QLatin1String("frmRivitila")) {
        auto* f = static_cast<frmRivitila*>(ikkuna);
        const QList<forms::MenuItem*>& kohdat = tuotteet ? f->mnuListatulosteTk : f->mnuListatulosteAk;
        return n < kohdat.size() ? kohdat[n] : nullptr;
    }
    if (lahde == QLatin1String("frmRajattu")) {
        auto* f = static_cast<frmRajattu*>(ikkuna);
        forms::ControlArray<forms::MenuItem>& kohdat = tuotteet ? f->mnuTTuloste : f->mnuATuloste;
        // A control array is asked by index first, as slot n need not exist in it.
        return kohdat.contains(n) ? kohdat(n) : nullptr;
    }
    return nullptr;
}

} // namespace

void se_Omatuloste(jet::Recordset& rs, const QString& tiedosto, const std::function<void(const QString&)>& menunimi)
{
    kasitellen([&] {
        for (;;) {
            // Asked before get, which loads the form: the fields are added on the first round
            // only, not again when a test print brings the dialog back.
            const bool ladattu = forms::findForm(Lomake) != nullptr;
            frmOmatuloste& f = forms::get<frmOmatuloste>();
            if (!ladattu)
                f.LisaaKentat(rs);
            se_LueOletustekstit(tiedosto, f);
            // Closing the window is no answer: it stops as "&Peruuta" does.
            Peruttu = -1;
            f.Show(forms::vbModal);
            // The form is checked here before f is read again, since the user may have closed it.
            if (Peruttu == -1 || !forms::findForm(Lomake)) {
                suljeDialogi();
                return;
            }
            se_TallennaOletustekstit(tiedosto, f);
            if (f.tag() == QLatin1String("tallenna")) {
                suljeDialogi();
                return;
            }
            if (menunimi)
                menunimi(f.txtMenuNimi->text());

            QString kentat, otsikot, leveydet, koodit;
            for (int i = 0; i < 10; ++i) {
                // Each of the ten slots ends with ";", so an empty one still holds its place; the
                // tab codes are joined with no separator.
                kentat += f.lstKentta(i)->text() + u';';
                otsikot += f.txtOtsikko(i)->text() + u';';
                leveydet += f.txtLeveys(i)->text() + u';';
                koodit += fe_TabOhjeenKoodi(f.lstTabOhje(i)->listIndex());
            }
            const bool testi = f.tag() == Testituloste;
            if (testi)
                TulosteenSivuraja = 1;
            se_RsOmaPaperille(rs, f.txtPaaotsikko->text(), f.txtOtsikko2->text(), f.txtOtsikko3->text(), kentat,
                              otsikot, leveydet, koodit, f.tag(), vb::CInt(fe_yleisval(f.txtFonttikoko->text())),
                              QString());
            if (!testi) {
                suljeDialogi();
                return;
            }
            // Without this the next round would start with the test mark still set.
            f.setTag(QString());
        }
    }, [] {
        // The limit outlives this call, so a failed test print must not leave it on for later
        // printouts.
        TulosteenSivuraja = 0;
        suljeDialogi();
        raportoi(0, "Omatuloste", "se_Omatuloste", OsoitinPalautetaan);
    });
}

void AjaOmatulosteNyt(const QString& lahde, int n, const QString& tiedosto)
{
    const bool tuotteet = QFileInfo(tiedosto).fileName().startsWith(QLatin1String("tktulos"), Qt::CaseInsensitive);
    jet::Recordset rs = fe_TulosteenLahde(lahde);
    se_Omatuloste(rs, tiedosto, [&](const QString& nimi) {
        // Slot 0 falls back to "Tuloste &1" and slot 9 to "Tuloste 1&0", which makes the digit 0
        // the tenth entry's access key.
        forms::MenuItem* kohta = valikonKohta(lahde, n, tuotteet);
        if (!kohta)
            return;
        // An empty name leaves the entry as the window names it when opened.
        if (!nimi.isEmpty())
            kohta->setCaption(nimi);
        else
            kohta->setCaption(n < 9 ? QStringLiteral("Tuloste &%1").arg(n + 1) : QStringLiteral("Tuloste 1&0"));
    });
}

void se_KytkeOmatulosteet()
{
    AjaOmatuloste.aseta(&AjaOmatulosteNyt);
}

} // namespace kolvek

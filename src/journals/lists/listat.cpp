/*
 * Points the hooks for the printed lists and their dialogs at the functions that do the work, so a
 * caller of a hook needs no header of the list behind it. It has to run before the first hook is
 * called.
 */
#include "journals/lists/listat.h"

#include "journals/lists/alverittelylistat.h"
#include "journals/lists/frmALVleveydet.h"
#include "journals/lists/frmOtsikko.h"
#include "journals/lists/laskulistat.h"
#include "shared/state/koukut.h"

namespace kolvek {

void se_KytkeListat()
{
    TulostaALVerittelyLista.aseta(&TulostaALVerittelyListaNyt);
    TulostaALVerittely22.aseta(&TulostaALVerittely22Nyt);
    TulostaALVerittely170.aseta(&TulostaALVerittely170Nyt);
    TulostaKasireskontraLista.aseta(&TulostaKasireskontraListaNyt);
    TulostaKasireskontraListaQy.aseta(&TulostaKasireskontraListaQyNyt);
    TulostaKateisLista.aseta(&TulostaKateisListaNyt);
    TulostaKateisPaivittain.aseta(&TulostaKateisPaivittainNyt);
    NaytaALVleveydet.aseta(&NaytaALVleveydetNyt);
    KysyListanOtsikko.aseta(&KysyListanOtsikkoNyt);
}

} // namespace kolvek

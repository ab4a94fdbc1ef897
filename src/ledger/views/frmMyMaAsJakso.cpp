#include "ledger/views/frmMyMaAsJakso.h"

#include "ledger/lists/korstulosta.h"

namespace kolvek {

namespace {

const MyohassaIkkunanKuvaus Kuvaus{"frmMyMaAsJakso", "rsasmyma",    "mnuEtsi", "&Järjestä ...",
                                   "MyMaAsJakso",    &MyMaAsJaksoLuetteloPaperille, 3};

} // namespace

frmMyMaAsJakso::frmMyMaAsJakso() : MyohassaIkkuna(Kuvaus)
{
    LisaaNakymanSarakkeet(*grdMyohassaMaksetut, {{"Asiakas", "zAsiakkaan nimi", 2090, false},
                                                 {"Ls.no", "zLaskunnumero", 1826, false},
                                                 {"Eräpäivä", "zEräpäivä", 1429, false},
                                                 {"Laskutettu", "zLaskutettu mk", 1693, true},
                                                 {"Maksupäivä", "zMaksupäivä", 1693, false},
                                                 {"Suoritusta", "zSuoritusta mk", 1693, true},
                                                 {"Ylikorkoa", "zYlikorkoa mk", 1826, true},
                                                 {"Avoinna", "zAvoinna mk", 1693, true},
                                                 {"Ylipv", "zYlipäiviä", 635, false},
                                                 {"Korko", "zKorko mk", 1429, true}});
    kiinnitaSummapaneelit();
}

} // namespace kolvek

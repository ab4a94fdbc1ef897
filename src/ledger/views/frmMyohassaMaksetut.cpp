#include "ledger/views/frmMyohassaMaksetut.h"

#include "ledger/lists/korstulosta.h"

namespace kolvek {

namespace {

const MyohassaIkkunanKuvaus Kuvaus{"frmMyohassaMaksetut", "rsmyoma",           "mnEtsi", "&Järjestä",
                                   "Myöhässä maksetut",   &MyohaistenLuetteloPaperille, 4};

} // namespace

frmMyohassaMaksetut::frmMyohassaMaksetut() : MyohassaIkkuna(Kuvaus)
{
    LisaaNakymanSarakkeet(*grdMyohassaMaksetut, {{"Asiakas", "zAsiakkaan nimi", 2090, false},
                                                 {"Asno", "zAsiakasnumero", 1296, false},
                                                 {"Ls.no", "zLaskunnumero", 2090, false},
                                                 {"Eräpäivä", "zEräpäivä", 1429, false},
                                                 {"Laskutettu", "zLaskutettu mk", 1693, true},
                                                 {"Maksupäivä", "zMaksupäivä", 1693, false},
                                                 {"Suoritusta", "zSuoritusta mk", 1693, true},
                                                 {"Ylikorkoa", "zYlikorkoa mk", 1826, true},
                                                 {"Avoinna", "zAvoinna mk", 1693, true},
                                                 {"Ylipv", "zYlipäiviä", 900, false},
                                                 {"Korko", "zKorko mk", 1429, true}});
    kiinnitaSummapaneelit();
}

} // namespace kolvek

/*
 * Gives Kantadialogi its delivery-note names and texts; the base constructor creates both options
 * before these members copy the pointers.
 */
#include "orders/backlog/frmLahetekanta.h"

namespace kolvek {

frmLahetekanta::frmLahetekanta()
    : Kantadialogi({"frmLahetekanta", "Tulosta lähetekanta", "lahkanta.oma", "Lähetekanta", "Läheteväli",
                    "optKaikkiLahetteet", "Kaikki lähetteet", "optLahetenumerot"}),
      optKaikkiLahetteet(kaikki()), optLahetenumerot(numerovali())
{
}

} // namespace kolvek

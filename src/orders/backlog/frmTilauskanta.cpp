/*
 * Gives Kantadialogi its order names and texts; the base has made both options by the time they
 * are copied.
 */
#include "orders/backlog/frmTilauskanta.h"

namespace kolvek {

frmTilauskanta::frmTilauskanta()
    : Kantadialogi({"frmTilauskanta", "Tulosta tilauskanta", "tilkanta.oma", "Tilauskanta", "Tilausten rajaus",
                    "optKaikkiTilaukset", "Kaikki tilaukset", "optTilausnumerot"}),
      optKaikkiTilaukset(kaikki()), optTilausnumerot(numerovali())
{
}

} // namespace kolvek

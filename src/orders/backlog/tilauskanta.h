#pragma once
// The order and delivery-note backlogs: the rows of the stored documents
// (optionally of one customer and a number or date range) summed per
// product into zzTilasto of the product card file, joined with the product
// register and handed to the screen, the printer, a text file or the
// clipboard. zzTilasto stays while the screen shows it; the next backlog or
// statistics report drops it.

namespace kolvek {

// Fill TulostaTilauskanta and TulostaLahetekanta.
void TulostaTilauskantaNyt();
void TulostaLahetekantaNyt();

void se_KytkeTilauskannat();

} // namespace kolvek

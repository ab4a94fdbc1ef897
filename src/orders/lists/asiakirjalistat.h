#pragma once
// The order and delivery-note menus' "&Avaa..." and "&Poista...": the
// stored documents newest identifier first in their list window, or "Ei
// tilauksia" / "Ei lähetteitä" when there are none or the database has
// never had the table.

#include <QString>

namespace kolvek {

void AvaaTilausNyt();
void AvaaLaheteNyt();
void PoistaTilausNyt();
void PoistaLaheteNyt();

// Deletes the stored order (`tilaus`) or delivery note of the identifier:
// header and rows in one transaction. Its quantities, read from the stored
// rows before they go, are recorded as owed in the same transaction and
// taken off the product cards once it has committed; a failure leaves the
// document stored and the counters as they were. Errors pass to the caller.
void PoistaTallennettuAsiakirja(const QString& tietokanta, const QString& tunniste, bool tilaus);

// Fills the hooks AvaaTilaus, AvaaLahete, PoistaTilaus and PoistaLahete.
void se_KytkeAsiakirjaListat();

} // namespace kolvek

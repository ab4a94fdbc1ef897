#pragma once
// A stored invoice or receipt brought back into the entry window: for
// correction (saving replaces the stored one), as the base of a new
// document, or turned into a credit note. The window ends as if the
// document had just been typed: totals, due date and reference number
// computed anew, nothing saved, LaskuaMuutettu 0.

#include <QString>
#include <optional>

namespace kolvek {

// `korjaus` -1: opened for correction (MuokataanTallennettua -1, the stored
// number and date offered back); 0: as a base or for a print run. With
// `silmukassa` (the print loops pass "silmukassa") the header, ledger row
// and rows come from EraAjonLaskuotsikot, EraAjonReskontra and
// EraAjonTuoterivit. A failure is reported, and no correction is left
// pending: MuokataanTallennettua and AvattuListalta are 0 afterwards, so a
// save cannot replace the stored invoice by what was half loaded.
void PohjaksiVanhaLasku(const QString& tunniste, int korjaus,
                        const std::optional<QString>& silmukassa = std::nullopt);

// The stored document as a credit note: the next number of its counter
// (a receipt's with "K"), today's date, a text row naming the credited
// number, quantities and amounts negated.
void PohjaksiVanhaLaskuHyvityslaskuksi(const QString& tunniste, int korjaus,
                                       const std::optional<QString>& silmukassa = std::nullopt);

// PohjaksiVanhaLasku(tunniste, -1) with the stored number and date taken
// back without asking: a run over many documents (the missing ledger rows)
// must not ask per document, and a No would write the window's number.
// Fills the hook LataaKorjattavaksi.
void LataaKorjattavaksiNyt(const QString& tunniste);

} // namespace kolvek

#pragma once
// "Tulosta &3 tilisiirtoa arkille...": a range of saved invoices printed as
// bank giro forms on plain paper, three to a page, each drawn line by line
// into its third of the printable height.

#include <QString>
#include <optional>

namespace kolvek {

// The slot of the invoice being drawn: 0 before the run, then 1, 2, 3, 1, ...
extern int TilisiirtoPaikka;
// Set when the user wants the billing address's additional name printed.
extern bool LisanimiMukaan;

// The text that marks a slot as a direct-debit notice.
inline const QString OnSuoraveloitus = QStringLiteral("on suoraveloitus");

// Draws the invoice loaded into frmLasku into slot TilisiirtoPaikka of the
// current page. With `silmukassa` the rows come from the window's own row
// set, otherwise from a copy of it; `suoraveloitus` "on suoraveloitus"
// prints the direct-debit notice instead of the amount. The printer's
// settings and position come back as they were; errors go to the caller.
void TulostaLasku3ps(const std::optional<QString>& silmukassa = std::nullopt,
                     const std::optional<QString>& suoraveloitus = std::nullopt);

// The run: the range dialog, the additional-name question, one print job.
// An invoice past the money range takes no slot and is told after the run
// (fe_EraAjonLaskuRajoissa).
// Whatever way it ends, the batch flags are cleared and the job is ended
// (thrown away when nothing was drawn).
void mnuTiedostoTulosta3ps_Click();

// Fills the hook Tulosta3TilisiirtoaArkille.
void se_KytkeTilisiirtoarkki();

} // namespace kolvek

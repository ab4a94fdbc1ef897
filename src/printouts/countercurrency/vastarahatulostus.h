#pragma once
// The document of the invoice window printed in the other currency, markka
// for a euro company and euro for a markka company: its rows copied,
// converted and computed under the other unit and rounding, printed by the
// print run, which gives the document back before it asks the question.

#include <QString>
#include <optional>

namespace kolvek {

// The print in the other currency; `silmukassa` goes on to the print run.
// A document its save would refuse (unread basic settings, a rate of no
// class, past what the program holds as money) is refused as it stands,
// before anything is converted (TulostettavaRajoissa).
// The company's rounding setting is not written: the other currency's
// stands in for it in memory. Whatever way the print ends, the rows, the
// unit, the rounding and the window's flag are as they were before it
// (a Yes has then saved the document and started a new one). Fills the
// hook TulostaLaskuVastarahassa.
void TulostaLaskuVastarahassaNyt(const std::optional<QString>& silmukassa = std::nullopt);

void se_KytkeVastarahatulostus();

} // namespace kolvek

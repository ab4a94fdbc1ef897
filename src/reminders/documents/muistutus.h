#pragma once
// The payment reminder: a customer's overdue ledger rows with interest, the
// collection fee and the rounding of the total, printed through the
// reminder template; an accepted reminder raises each row's reminder count
// and sets its reminder date, all rows in one transaction. A row whose open
// amount is past what the program holds as money is neither printed nor
// recorded; it is told after the printout (RsAvoinRajoissa).

#include <QString>
#include <optional>

namespace kolvek {

class RsTuloste;

// `kaikille` given (the batch run): accepted without the question.
void TulostaMuistutusNyt(const QString& suodatin, const std::optional<QString>& kaikille);

void TulostaMuistutusotsikot(RsTuloste& t);
void TulostaMuistutusSummarivi(RsTuloste& t);

void se_KytkeMuistutukset();

} // namespace kolvek

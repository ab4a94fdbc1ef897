#pragma once
// The payment reminder: a customer's overdue ledger rows with interest, the
// collection fee and the rounding of the total, printed through the
// reminder template; an accepted reminder raises each row's reminder count
// and sets its reminder date, all rows in one transaction (the batch's PDF
// file is put in place after it: kirjattavatuloste.h). A row whose open
// amount is past what the program holds as money is neither printed nor
// recorded; it is told after the printout (RsAvoinRajoissa).

#include <QString>
#include <functional>
#include <optional>

namespace kolvek {

class RsTuloste;

// How long a reminder waits for another workstation's reminder of the
// ledger.
inline constexpr int MuistutuksenOdotus = 30000;

// `kaikille` given (the batch run): accepted without the question.
void TulostaMuistutusNyt(const QString& suodatin, const std::optional<QString>& kaikille);

void TulostaMuistutusotsikot(RsTuloste& t);
void TulostaMuistutusSummarivi(RsTuloste& t);

// Called before each row's edit when an accepted reminder is recorded, with
// its position (from 0); a test stops a program there.
void se_AsetaMuistutusKirjausKuuntelija(std::function<void(int)> kuuntelija);

void se_KytkeMuistutukset();

// Test seam: how long a reminder waits for another's hold
// (MuistutuksenOdotus); returns the previous wait.
int se_AsetaMuistutuksenOdotus(int millisekunnit);

} // namespace kolvek

#pragma once
// The account statement: a customer's open ledger rows (states 1, 2, 7) with
// overdue days and penalty interest to the processing date, printed through
// the statement template. It records nothing. The row arithmetic serves
// the payment reminder as well.

#include "platform/jet/recordset.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace kolvek {

class RsTuloste;
struct RsAsiakirja;

// One ledger row's figures: open amount, overdue days to the processing
// date (never below 0) and interest (never below 0, to cents).
struct RsRivinArvot {
    double avoin = 0;
    int paivat = 0;
    double korko = 0;
};
RsRivinArvot RsRivinLaskenta(const jet::Recordset& rivi);

// The invoice columns a statement and a reminder share, the first of them
// at `sarake`: number, date, due date, open, days, interest, interest with
// open, reference. Adds the row to the printout's sums.
void RsTulostaLaskunSarakkeet(RsTuloste& t, int sarake, const RsRivinArvot& r);

// "###########0.00".
QString RsSumma(double arvo);

// What a statement and a reminder name alike from their stems: the
// template's codes from `koodi` ("TILIOTE"), the printers' report names from
// `nimi` ("Tiliote"), the sum columns from the first invoice column `sarake`,
// and the row printer: in the basic font, `alku` (the columns before the
// invoice's), then the invoice columns.
void RsAsiakirjanNimet(RsAsiakirja& a, const QString& koodi, const QString& nimi, int sarake,
                       std::function<void(RsTuloste&)> alku = {});

// A printer of the document with its own handler: the job ended, then the
// report under `kohta` and `nimi`.
void RsTulostin(int kohta, const char* nimi, const std::function<void()>& runko);

// The sum block's sums in bold, each under a rule `nosto` above the line:
// open and interest as summed, `yhteensa` as the total; then the font size
// `koko` back and bold off.
void RsSummarivinSummat(RsTuloste& t, double yhteensa, double nosto, double koko);

// The first row of the selection whose due date is not a date, with the
// message naming its invoice; false when there is none. `tyhjaKay`: an
// empty due date is allowed (the statement reads it as 0 days).
bool RsEraPaivaVirheellinen(jet::Recordset& valinta, bool tyhjaKay);

// The condition on a ledger row that a statement or a reminder prints: its
// open amount within what the program holds as money (a text another
// program left in the column is not). A row past it is told after the
// printout by its invoice number, as the batch print tells it
// (fe_KerroOhitetut).
QString RsAvoinRajoissa();
// The invoice numbers of the set's rows, in its order.
QStringList RsLaskunnumerot(jet::Recordset rs);

// Prints the statement of the rows of Reskontra passing the filter.
void TulostaTilioteNyt(const QString& suodatin);

void TulostaTilioteotsikot(RsTuloste& t);
void TulostaTilioteSummarivi(RsTuloste& t);

void se_KytkeTiliotteet();

} // namespace kolvek

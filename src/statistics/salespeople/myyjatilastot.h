#pragma once
// Sales statistics by salesperson, the invoice header's Viitteemme: the
// margin per salesperson, and one salesperson's (or every salesperson's in
// turn) invoices, sales by product and payments received.

#include <QString>

namespace kolvek {

class frmTilastoMyyjaLaskuittain;
class frmTilastoMyyjaTuotteittain;
class frmTilastoSuorituksetMyyjittain;

// "Kat&elaskelma myyjittäin...": net and gross sales and margin per
// salesperson into zzKateMyyjittain of the billing database, listed by
// salesperson.
void KatelaskelmaMyyjittainNyt();
// The three menu reports: the dialog, then the worker once for the typed
// salesperson (lower-cased) or once per stored Viitteemme. Null and the
// empty text are one empty salesperson: listed once, and its report finds
// the invoices of both. A run that found nothing to show says "Ei
// tulostettavia rivejä.".
void MyyjanMyyntiLaskuittainNyt();
void MyyjanMyyntiTuotteittainNyt();
void SuorituksetMyyjittainNyt();

// One salesperson's report; the period and output come from the dialog.
// Each is true unless the salesperson was passed over without a word (no
// rows, and an output that keeps quiet of them).
// Invoices listed by date and invoice number; quiet of no rows.
bool MyyjanMyyntiLaskuittain2(const frmTilastoMyyjaLaskuittain& dialogi, const QString& myyja);
// Products listed by product number; `kaikki` marks a run for every
// salesperson (no message on paper for an empty list).
bool MyyjanMyyntiTuotteittain2(const frmTilastoMyyjaTuotteittain& dialogi, const QString& myyja, bool kaikki);
// Ledger rows by latest payment date and invoice number; quiet of no rows.
// No handler of its own: an error ends the whole run.
bool SuorituksetMyyjittain2(const frmTilastoSuorituksetMyyjittain& dialogi, const QString& myyja);

// Fills the hooks of the four menu reports.
void se_KytkeMyyjatilastot();

} // namespace kolvek

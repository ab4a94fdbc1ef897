#pragma once
// The ledger's common services: the next payment voucher number, the invoice
// identifier of an invoice number, the amount typed in a ledger form, and
// quitting from a ledger window. Every ledger routine works on the billing
// database named by ReskontraTietokanta.

#include "platform/runtime/variant.h"

#include <QString>

namespace kolvek {

// The next payment voucher number: one more than the number in the company
// folder's "suortosn.oma" (a missing file or empty line counts as 0). Writes
// nothing: the booking writes the number back after its commit.
QString VapaaSuorTosno();

// The invoice identifier of the invoice number: "ENSU" always gets a new
// one; another number that Reskontra knows gives that row's Laskuntunniste,
// an unknown one a new identifier. Empty (reported) when the look-up fails.
vb::Variant TunnisteLaskulle(const QString& laskunnumero);

// An amount typed in a ledger form: blanks dropped; when both "." and ","
// occur, the last of them is the decimal point and the other kind is
// dropped; otherwise "," reads as "."; the number at the start of the text,
// rounded to four decimals. Empty or blank text gives 0.
double rsYleisVal(const QString& teksti);

// "&Lopeta" of every ledger window: the program's quit, which asks first.
void rsLopeta();

} // namespace kolvek

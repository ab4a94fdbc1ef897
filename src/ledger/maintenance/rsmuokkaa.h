#pragma once
// The ledger's maintenance from the main window's Muokkaa menu: paid
// invoices pruned before a date, the date columns checked ("~reskvir.tmp"
// in Notepad), two-digit years made four-digit, and one invoice (or one
// advance-payment row) deleted everywhere. They work on ReskontraTietokanta.

#include "platform/runtime/variant.h"

#include <QString>

namespace kolvek {

// The seven date columns in the order both date tools visit them.
extern const char* const ReskontranPaivamaarat[7];

// "Poista &maksettuja...": the question, the date asked, the confirmation,
// the deletion.
void PoistaMaksettujaNyt();
// The deletion itself, in one transaction: every row whose last payment is
// dated 1981-2029 and before `ennen` and that has nothing open; an advance
// row ("ENSU", identifier "0") alone, any other the invoice with all its
// ledger rows. Answers the number of rows deleted. A payment date that is
// no date raises and deletes nothing.
int fe_PoistaMaksetutEnnen(const QString& tietokanta, const QString& ennen);

// "Korjaa &reskontra": the check report, "Virheitä ei löytynyt." or the
// report in Notepad.
void KorjaaReskontraNyt();
// The report written into `raportti`; answers the number of bad dates.
int fe_TarkistaReskontranPaivat(const QString& tietokanta, const QString& raportti);

// "Korjaa pvm 99 -> 1999 ": no message.
void Korjaa2PvmNyt();
// One value with a two-digit year as four digits; any other unchanged.
QString fe_NelinumeroinenVuosi(const QString& arvo);
// Answers the number of values rewritten.
int fe_Korjaa2Pvm(const QString& tietokanta);

// "&Poista koko lasku...": identifiers as read from the row. An invoice goes
// from the ledger, its header, rows and VAT breakdown in one transaction,
// its counters taken off the cards after the commit; an advance row (0)
// goes alone.
void PoistaLaskuNyt(const vb::Variant& laskuntunniste, const vb::Variant& reskontratunniste);

// Fills the hooks PoistaMaksettuja, KorjaaReskontra, Korjaa2Pvm, PoistaLasku.
void se_KytkeRsMuokkaa();

} // namespace kolvek

#pragma once
// The register's fixed printouts of products and customers, and the entry
// points of its own list printouts. Each is called with the word of the
// window whose rows it prints: "frmRivitila" (or "rivitila") the whole open
// register through a clone of KortistoRs, any other word the filtered set.
//
// The price list, the shortage list, the inventory list and the stock value
// work on a copy of the rows in a work table of the open card file
// (zzHinnasto, zzPuutelista, zzInventaario, zzVarastonArvo), never on the
// register. The copy is one workstation's at a time: a second program
// printing the same list waits for the first one's turn to end. zzHinnasto
// stays until the next price list; the others are dropped at the end.

#include "platform/jet/recordset.h"

#include <QString>

namespace kolvek {

// The rows of the source word, as a clone.
jet::Recordset fe_TulosteenLahde(const QString& lahde);

// "&Hinnasto": the column list "hinnasto" from zzHinnasto.
void HinnastoPaperilleNyt(const QString& lahde);
// "&Puutelista": the products whose stock and incoming quantity stay below
// a set order point ("Puutelista " and today).
void PuutelistaPaperilleNyt(const QString& lahde);
// "&Inventaario": every product with 19 underscores under "Määrä".
void InventaarioPaperilleNyt(const QString& lahde);
// "&Varastotilanne": the source as it is.
void VarastotilannePaperilleNyt(const QString& lahde);
// "Varaston &arvo": each product in stock valued at its purchase price (or
// its average stock price when the user so chooses).
void VarastonArvoPaperilleNyt(const QString& lahde);
// "Varaston arvo &ruudulle": the same value summed in a message.
void VarastonArvoRuudulleNyt(const QString& lahde);
// "&Myyntitilasto" of the product and the customer register.
void TkMyyntitilastoPaperilleNyt(const QString& lahde);
void AkMyyntitilastoPaperilleNyt(const QString& lahde);
// "&Osoitteisto".
void AkOsoiteluetteloPaperilleNyt(const QString& lahde);

// A column heading of the column lists: a name ending in "mk" (and for the
// address list also one ending in "euro") takes the company's unit word.
QString fe_TulosteenSarakeotsikko(const QString& nimi, bool myosEuro);

// The definition file of own list printout n in the company folder:
// tktulos<n>.oma for products, pktulos<n>.oma in the quick card-file mode,
// aktulos<n>.oma for customers.
QString fe_OmatulosteenTiedosto(int n, bool tuotteet);
// "Om&atuloste" > "&Listatulosteet" > "Tuloste n+1": the slot and the source
// handed to the own-printout run with the slot's file.
void OmatulosteAkNyt(int n, const QString& lahde);
void OmatulosteTkNyt(int n, const QString& lahde);

} // namespace kolvek

#pragma once
// Collective invoicing of the delivery notes stored in the billing database:
// every note ("&Kaikki...", one invoice per pair of customer and
// delivery-customer number) or the notes the user chooses customer by
// customer ("&Valitut...", one invoice per chosen customer). Each note
// becomes a text row followed by its own rows; the extra rows of
// lasklisa.tmp follow when they are in use.
//
// A note is deleted (rows and header) in the transaction that saves the
// invoice carrying it: both or neither, wherever the program stops. Two
// workstations may run at once over the same notes: the run reads each
// pair's notes under the billing database's write lock as they stand, and
// the save checks them again under it (a box between the two lets the lock
// go); a note the other has invoiced meanwhile is passed over, the notes
// left are read again, and a pair left without notes makes no invoice. A
// save that is refused or fails stops the run and names that invoice's
// notes, which stay stored.

#include "platform/runtime/variant.h"

#include <QString>
#include <QStringList>

namespace kolvek {

// The note's text row: "Lähete " + number + " / " + the date as stored +
// " / " + the total ("### ### ### ##0.00", trimmed) + " €".
QString LahetteenSeliteteksti(const QString& numero, const vb::Variant& paivamaara, const vb::Variant& loppusumma);

// The statement that copies the note's stored rows into the document's
// rows (trividb.tmp), in their typed order when they carry one.
QString LaheterivienKopio(const QString& numero);

// One note into the document's rows: its text row (from the header's date
// and total), then its rows as they were stored (not recomputed). The rows
// control shows them once LisaaLaskutuslisa has run.
void KopioiLaheteLaskulle(const QString& numero, const vb::Variant& paivamaara, const vb::Variant& loppusumma);

// The extra rows of lasklisa.tmp after the notes, when lasklisa.oma says
// they are used; then the rows control read again.
void LisaaLaskutuslisa();

// "&Keräilylaskuta" › "&Kaikki..." and "&Valitut...".
void KerailylaskutaNyt();
void KerailylaskutaValitutNyt();

// Fills the hooks Kerailylaskuta and KerailylaskutaValitut.
void se_KytkeKerailylaskutus();

} // namespace kolvek

#pragma once
// Collective invoicing of the delivery notes stored in the billing database:
// every note ("&Kaikki...", one invoice per pair of customer and
// delivery-customer number) or the notes the user chooses customer by
// customer ("&Valitut...", one invoice per chosen customer). Each note
// becomes a text row followed by its own rows; the extra rows of
// lasklisa.tmp follow when they are in use.
//
// A note is deleted (rows and header in one transaction) only once the
// invoice that carries it has been saved. A save that is refused or fails
// stops the run and names that invoice's notes, which stay stored.

#include "platform/jet/recordset.h"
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

// One note into the document's rows: its text row, then its rows as they
// were stored (not recomputed). The rows control shows them once
// LisaaLaskutuslisa has run.
void KopioiLaheteLaskulle(const jet::Recordset& otsikko);

// The extra rows of lasklisa.tmp after the notes, when lasklisa.oma says
// they are used; then the rows control read again.
void LisaaLaskutuslisa();

// Deletes the notes' rows and headers from the billing database in one
// transaction.
void PoistaLaskutetutLahetteet(const QStringList& numerot);

// "&Keräilylaskuta" › "&Kaikki..." and "&Valitut...".
void KerailylaskutaNyt();
void KerailylaskutaValitutNyt();

// Fills the hooks Kerailylaskuta and KerailylaskutaValitut.
void se_KytkeKerailylaskutus();

} // namespace kolvek

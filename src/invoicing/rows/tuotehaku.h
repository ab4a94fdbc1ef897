#pragma once
// Products into the rows of the document being entered: the look-up of a
// typed product number or barcode, the customer's own product card file,
// the F8 search into the hit window and the taking of a hit.

#include "platform/runtime/variant.h"

#include <QString>

namespace forms {
class DataControl;
}

namespace jet {
class Recordset;
}

namespace kolvek {

// The product card file for the product: "<company folder><customer
// number>.zup" when the customer-number box holds a plain file name, that
// file exists and holds the product; otherwise TUOTTEET of the basic
// settings.
QString ValittuTuotekortisto(const QString& tuotenumero);
// Points the product pick list's Data control at that card file (nothing
// in a batch run).
void AsiakaskohtainenTuotekortistoKayttoon(const QString& tuotenumero);

// The look-up of a product number typed into the current row (the row is
// written already): by number, then by barcode when the register has a
// Viivakoodi column. Answers whether a product was found.
bool HaeTuoteTuoteriville(const QString& tuotenumero);
// Whether the look-up finds the number in the product pick list (by
// number; the barcodes are not looked at).
bool TuoteTuotelistalla(const QString& tuotenumero);
// A card the card file does not have yet but will have once the documents
// saved before are (a run that adds their new products at its end), taken
// into the current row as the look-up takes a card it finds: `kortti` is a
// record set on it with the card file's columns, its price chosen for the
// customer of txtAsno.
void TuoteTuoterivilleKortilta(const jet::Recordset& kortti);

// A product card's VAT or price that its row cannot take (checked as a
// typed number is, fe_TuoteriviRajoissa) is not taken into the row: the
// look-up by number fills the row's texts without them, the hit window and
// the pick list add no row. Told in a box, unless a run that refuses its
// document itself holds a KortinLuvutKysytaan; remembered for it either way.
void KortinLuvutHylatty();
// Whether a card's numbers were refused since the last ask (or since the
// asker began); the ask forgets it.
bool fe_KortinLuvutHylattiin();
class KortinLuvutKysytaan {
public:
    KortinLuvutKysytaan();
    ~KortinLuvutKysytaan();
    KortinLuvutKysytaan(const KortinLuvutKysytaan&) = delete;
    KortinLuvutKysytaan& operator=(const KortinLuvutKysytaan&) = delete;
};

// F8 in the row grid: the products whose number begins with the text
// (column 0), or whose group (1) or name (2) holds it, into hakutulo.tmp
// and the hit window. Without hits nothing shows.
void HaeTuotteetHakutulokseen(int sarake, const QString& teksti);

// The current hit of the hit window into the rows.
void HakutulosTuoteriviGridiin();

// kp-tili of a product without a posting code, by its VAT code as text:
// "0" gives OLETUSTILI0, otherwise OLETUSTILIn of the last class n whose
// KANTAn text is the code, OLETUSTILI1 when none is.
QString KpTiliAlvKoodista(const QString& alvKoodi);

} // namespace kolvek

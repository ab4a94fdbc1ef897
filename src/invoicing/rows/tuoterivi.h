#pragma once
// A product row of the document being entered computed in place: the
// current record of frmLasku.datTuoterivit is read, computed by the
// arithmetic of rivilaskenta.h with the settings of the moment, written back,
// and the totals follow. Also the unit price field of a product and the
// bookkeeping account of a row.

#include "invoicing/rows/rivilaskenta.h"

#include <QList>
#include <QPair>
#include <optional>

namespace jet {
class Recordset;
}

namespace kolvek {

// The settings as the arithmetic reads them on every row: the basic
// settings, alvkaytt.oma, kolmkert.oma, ntoahin.oma and maarbrsy.oma of the
// company folder, and frmPorrasAle's controls (which loads it hidden).
RivilaskennanAsetukset LueRivilaskennanAsetukset();

// The current record of the record set as a row.
Tuoterivi LueTuoterivi(const jet::Recordset& rivit);
// Computes the current record after an edit of the column (alv: the
// back-calculation of columns 9, 10 and 12) and writes it. No handler of
// its own and no totals; a failed write leaves the record as it was.
void LaskeTuoteriviTietueessa(jet::Recordset& rivit, int sarake, bool alv);

// Whether the text typed into a number column of the row grid's current row
// (the new-row line: an empty row) keeps what the program holds as money
// (SuurinRahamaara): the number itself, the row the arithmetic makes of it,
// the column sums under the grid and the invoice discount on the new total.
// A row the arithmetic itself cannot compute (a division by zero) is its to
// report when the cell is stored.
bool fe_TuoteriviRajoissa(int sarake, const QString& teksti);
// What a refused number is told with: "Liian suuri luku. Tuoterivin luvut
// ja laskun summat saavat olla enintään 922 337 203 685 477."
QString fe_LiianSuuriRivinLukuTeksti();
// The same for numbers that enter the row together (those a product card
// gives), the row computed as after an edit of the column `sarake`; with
// `uusiRivi` they make a row added after the others rather than going into
// the current one.
bool fe_TuoteriviRajoissa(const QList<QPair<int, double>>& luvut, int sarake, bool uusiRivi = false);
// The rows of the window as they stand (a document opened from an order
// or note another tool wrote), checked as typed rows are: the number (from
// 1) of the first row with a number past what the program holds as money,
// 0 when every row is within it but a column sum or the discounted total
// is not; nothing when all are.
std::optional<int> fe_RivitRajojenYli();
// What a save checks before it writes anything: the rows as above, the
// totals of SummaTiedot and the invoice discount percent, and with
// `erittely` the VAT breakdown (AlvErittelyTaulukko) just made.
bool fe_TallennettavatRajoissa(bool erittely);

// The current row of frmLasku.datTuoterivit after an edit of the column,
// then the totals unless a batch run works. Fills the hook
// LaskeTuoterivinLuvut.
void LaskeTuoterivinLuvutNyt(int sarake);
// The current row back-calculated after a typed netto mk (9), alv % (10)
// or brutto mk (12), then the totals. Fills LaskeTuoterivinLuvutALV.
void LaskeTuoterivinLuvutALVNyt(int sarake);

// The unit price of the current product of the record set for the
// customer of that number: Myyntihinta, or the field that ahinta.oma and
// the customer's own choice name (Null when that is empty and Myyntihinta
// is Null).
vb::Variant ValitseAhinnanKenttaTuotteelle(const jet::Recordset& tuote, const QString& asiakasnumero);
// The same for the current product of the product pick list and the
// customer of txtAsno. Fills ValitseAhinnanKentta.
vb::Variant ValitseAhinnanKenttaNyt();

// The current row's kp-tili from the product's Tiliöintikoodi in the card
// file, or from the default account of the row's VAT class.
void KpTiliksiTuotteenTiliointikoodiKortistosta(const vb::Variant& tuotenumero, const QString& kortisto);
// The same in the card file ValittuTuotekortisto names for the number.
// Fills KpTiliksiTuotteenTiliointikoodi.
void KpTiliksiTuotteenTiliointikoodiNyt(const vb::Variant& tuotenumero);
// The current row's kp-tili from the default account of its VAT class.
// Fills KpTiliksiKannanOletustili.
void KpTiliksiKannanOletustiliNyt();

// Fills the hooks above, the product pick list's hook TuotelistanTiedot,
// and the hooks of the six dialogs of the arithmetic.
void se_KytkeRivilaskenta();

} // namespace kolvek

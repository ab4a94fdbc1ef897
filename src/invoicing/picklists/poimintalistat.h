#pragma once
// The routines of the customer and product pick lists: opening a list's
// record set, the customer list's re-read, what a double click hands to the
// invoice, the jump to the invoice's new row, and the new-row rules.

#include "platform/runtime/variant.h"

#include <QString>
#include <functional>

namespace forms {
class DataControl;
class DataGrid;
} // namespace forms

namespace jet {
class Recordset;
} // namespace jet

namespace kolvek {

class frmAsiakas;

// Opens the Data control on the table of the card file, reads the record
// set to its end and back (an exact count), binds the grid's columns anew
// and captions every "...mk" column with the currency word.
void AvaaPoimintalista(forms::DataControl& data, forms::DataGrid& gridi, const QString& kortisto,
                       const QString& taulu);
// AvaaPoimintalista on the customer (asiakas) or product card file of the
// basic settings. A card file that is not there, or no name for it, is told
// as missing (registers/cardfiles/puuttuvakortisto.h) and the list stays
// empty: false then.
bool AvaaKortistonPoimintalista(forms::DataControl& data, forms::DataGrid& gridi, const QString& kortisto,
                                const QString& taulu, bool asiakas);
// Moves a pick list's record set to the first card whose `kentta` is
// `numero` and tells whether there is one. Without one (no such card, an
// empty list, a list not open) no card is current: the set stands past its
// last card, so whatever reads "the current card" afterwards (a discount,
// a payment term, a memo, a card-tied field) takes nothing of another one.
bool PoimintalistaKortille(jet::Recordset lista, const QString& numero,
                           const QString& kentta = QStringLiteral("Numero"));
// Opens datMaksuehto and rebuilds MaksuehtoLista; false (the list left as
// it was) when Maksuehdot has no rows.
bool LueMaksuehtoLista(frmAsiakas& asiakkaat);
// The customer list on the card file of the basic setting ASIAKKAAT and
// MaksuehtoLista read again; the focus goes back where it was. A card file
// another workstation holds past the wait leaves both as they were, to be
// read at their next use: without a word after a save or a look-up, told
// in a box at the user's own command (`kerro`). So does a card file that is
// not there (fe_KortistoPuuttuu), told at the launch and at the user's
// command.
void UudistaAsiakkaatIkkuna(bool kerro = false);

// What a list's read left undone, told after the lock's words.
inline const QString AsiakkaatLukematta =
    QStringLiteral("Asiakasluetteloa ei luettu. Yritä hetken kuluttua uudelleen.");
inline const QString TuotteetLukematta = QStringLiteral("Tuoteluetteloa ei luettu. Yritä hetken kuluttua uudelleen.");

// A pick list's command under its own handler: the card file held by
// another workstation past the wait is no fault to report, but told in a
// box titled `otsikko`, in the lock's own words and `jaiTekematta`, and the
// list stays as it was; any other error is reported under the call site.
void PoimintalistanKomento(int kutsurivi, const QString& lomake, const QString& rutiini, const QString& otsikko,
                           const QString& jaiTekematta, const std::function<void()>& komento);

// numtark.oma's check of the key ("chkAsiakasnumero", "chkTuotenumero"):
// on unless its value is "0".
bool fe_NumerotarkistusPaalla(const QString& avain);

// The invoice row's account of a product: its own Tiliöintikoodi, or the
// default account of the VAT class its ALVkoodi names.
QString fe_TuotteenKpTili(const vb::Variant& tiliointikoodi, const vb::Variant& alvkoodi);

// F7 of the lists: the invoice's row grid on its new-row line, column 0.
void SiirryLaskunUudelleRiville();
// The current customer of the list to the invoice's billing side.
void AsiakasLaskulle();
// The current product of the list appended as an invoice row; none when the
// row cannot take the card's VAT or price (KortinLuvutHylatty).
void TuoteLaskulle();

// The rules for the new or inserted row the list's record set stands on.
// Customers: an empty number becomes the next free one; a number in use
// offers the next free one (unless the check is off). Products: the
// default VAT code and unit; a number in use is told (unless off).
void AsiakasrivinNumero(bool tarkista);
void TuoterivinOletukset(bool tarkista);

// Fills TuotelistaTuotekortistoon: the product list on the card file of the
// basic setting TUOTTEET, its column widths read again.
void se_KytkePoimintalistat();

} // namespace kolvek

#pragma once
// The document being entered in invoice entry: its header arrays (program
// state) with their grids in frmLasku, the rows in the work database
// trividb.tmp shown by grdTuoterivit, and the new-document operation.

#include "platform/runtime/variant.h"

#include <QString>
#include <optional>

namespace kolvek {

// Each re-creates its header array (captions, every value Null or its
// default) and sets its grid's column widths, alignment and locking and the
// current cell (row 0, column 1); the caller refreshes the grid.
void AlustaLaskOsGridi();
void AlustaToimOsGridi();
// With "silmukassa" the payment term comes from the batch run's
// EraAjonMaksuehdot; otherwise from the first row of Maksuehdot in the
// customer card file of the basic settings. A card file that cannot be
// opened is told in a message and leaves the term Null.
void AlustaOts1Gridi(const std::optional<QString>& silmukassa = std::nullopt);
void AlustaOts2Gridi();
// Captions from frmMaaritaOts34 (txtOtsikko(0) .. (2) and (3) .. (5)).
void AlustaOts3Gridi();
void AlustaOts4Gridi();
void AlustaSummaGridi();

// trividb.tmp in TilapaisKansio exists and its Tuoterivit is empty.
// Fills the hook of the same name, which the launcher calls.
void LuoTuoteriviApuTietokantaNyt();
// lasklisa.tmp in the company folder exists (an existing one is kept as it
// is, rows and all).
void LuoLaskutuslisaApuTietokanta();
// The statement that creates Tuoterivit in both work databases.
QString TuoteriviTaulunLuonti();

// Binds grdTuoterivit to trividb.tmp (a batch run keeps a binding it has)
// and applies the formats, the screen widths and visibility of
// saratruu.oma and the captions of sarat.oma.
void AlustaTuoteriviGridi();
// Captions of the row grid's columns 0 .. 12 from sarat.oma; 13 "kp-tili".
void UudistaRuutusaraotsikot();
// Every row of the document gone (a batch run deletes through the record
// set), the grid bound and formatted again.
void TyhjennaTuoterivit();
// The customer numbers and the six sum panels empty.
void TyhjennaTekstikentat();
// Null for a text that is empty once trimmed, otherwise the trimmed text.
vb::Variant TyhjaNulliksi(const QString& teksti);

// A new document in the window: the finished one's date proposed, the
// numbers and references carried over as the settings say, every array
// re-created and shown, the rows and boxes emptied, the type chosen (an
// argument makes it an invoice, otherwise ketjunva.oma decides) and
// numbered, the cursor placed as kursori.oma says.
void UusiLasku(const std::optional<QString>& vaihe = std::nullopt);
// The same for a batch run: lblAvoimet is left alone, the finished
// document's date is always proposed, the payment term comes from the run's
// EraAjonMaksuehdot and the product pick list is left as it is.
void UusiLaskuSilmukassa(const std::optional<QString>& vaihe = std::nullopt);

// The numbering of the checked type button's document (AsetaLaskunnumero,
// AsetaKuitinnumero, AsetaTilausnumero or AsetaLahetenumero).
void AsetaValitunTyypinNumero();

// lasots34.oma with the thirteen default lines when it is missing.
void LuoLisakenttienOletukset();
// Whether frmMaaritaOts34's chkPiilota is checked (the compact layout).
bool LisakentatPiilossa();

// Fills the hook LuoTuoteriviApuTietokanta, which the launcher of invoice
// entry calls before the window shows.
void se_KytkeAsiakirja();

} // namespace kolvek

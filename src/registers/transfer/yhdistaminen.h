#pragma once
// Merging another card file into the open register (KortistoTietokanta,
// KortistoLahdetaulu, KortistoRs): a table of another card file by column
// name or by column order, the sibling program's fixed-width card file
// through a field mapping, and the older plain CSV merge. Each is a whole
// user command; errors are reported under module "KoTiedosto". A card's
// number past the money range (se_TarkistaKortinLuku) refuses the whole
// merge at its row.

#include "platform/forms/controlarray.h"
#include "platform/forms/lists.h"
#include "platform/runtime/textfile.h"
#include "platform/runtime/variant.h"

#include <QString>

namespace kolvek {

// "&Yhdistä kortisto...": INSERT … SELECT * by column names, once no number
// of the table is past the money range (fe_KortinLukuRajoissa; such a
// row is told as the other merges tell a row they cannot add).
void YhdistaKortistoNyt();
// "Yhdistä kortisto &sarajärjestyksessä...": row by row, column i to i.
void YhdistaKortistoNavigoidenNyt();
// "Yhdistä &Pindera-kortisto...": a description file (.rek) and its data
// file. A trailing part of the data file shorter than one record is not
// added.
void YhdistaPinderaKortistoNyt();

// The data file that belongs to a sibling description file: the three
// characters before the extension become "rek" (aska$oma.rek ->
// aska$rek.rek).
QString PinderaDatatiedosto(const QString& kuvaus);

// Routines no window calls.

// The older CSV merge: each line a new row through KortistoRs, its i-th
// ";" field into column i - 1; the file read as the CSV import reads it,
// a line with a NUL character or a file that is no text of its byte-order
// mark refused.
void YhdistaCSVkortistoVanha();
// 100 sample identity codes into "c:\hetuja.txt", then opened.
void LuoMalliHetut();
// One amount line "name:units and cents" (":-" when negative) into an
// open text file; nothing for Null, nor for a kind "ALV" or "TAS" amount
// below 0.01 in size; a negative "TAS" amount is left out with a message.
void se_KirjoitaSummarivi(vb::TextFile& tiedosto, const QString& kentta, const vb::Variant& summa,
                          const QString& laji);
// -1 (with a message) when two of the seven lists hold one non-empty
// value, else 0.
int fe_TarkistaVuokrapaikat(const forms::ControlArray<forms::ListBox>& lstVuokrapaikat);

} // namespace kolvek

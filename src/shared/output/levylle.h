#pragma once
// Record sets into files: a fixed-width text report (the paper report's
// arguments and column codes), the ";"-separated CSV transfer file with
// every value quoted, and the pieces of both that write into a file the
// caller has opened. Files are code page 1252, lines ending CR LF.
// The routines that ask for a file write a new file and rename it over the
// old one, so a failure leaves the user's old file as it was.

#include "platform/jet/recordset.h"

#include <QString>
#include <optional>

namespace forms {
class CommonDialog;
}
namespace vb {
class TextFile;
}

namespace kolvek {

// The fixed-width report of the record set; `dialogi` is the main window's
// common dialog. An empty width or code list is filled in the caller's
// variable as the paper report fills it (the widths end up in characters).
// More than 39 fields is an error reported before any file is asked for.
void se_RsLevylleTxt(forms::CommonDialog& dialogi, jet::Recordset& rs, const QString& otsikko,
                     const QString& alaotsikko1, const QString& alaotsikko2, const QString& otsikot,
                     QString& leveydet, QString& koodit, const QString& eiKaytossa1 = {},
                     double eiKaytossa2 = 0, const QString& eiKaytossa3 = {}, bool hiljaa = false);

// The rules, headings, rows and sums of the same report into an open file.
void se_RsLevylleTxtPatka(vb::TextFile& tiedosto, jet::Recordset& rs, const QString& otsikot,
                          QString& leveydet, QString& koodit, const QString& eiKaytossa1 = {},
                          double eiKaytossa2 = 0, const QString& eiKaytossa3 = {}, bool hiljaa = false);

// The CSV transfer file of the record set (callers pass a clone). A text
// that a spreadsheet would open as a formula ("=", "+", "@", a tab or a
// carriage return first, or "-" not followed by a plain number) is written
// with a leading apostrophe inside its quotes; numbers and dates as they are.
void se_RsLevylleCsv(forms::CommonDialog& dialogi, jet::Recordset& rs);
// The same lines into an open file; an empty set writes nothing.
void se_RsLevylleCsvPatka(jet::Recordset& rs, vb::TextFile& tiedosto);
// Only fields 2, 6 and 24 (5 in the middle when the language is "suomi").
void se_RsLevylleCsvKolmeKenttaa(jet::Recordset& rs, vb::TextFile& tiedosto);

// A table of 15-character columns (the first may be given its own width)
// with the Double fields summed, into an open file.
void se_RsLevylleTasa(jet::Recordset& rs, vb::TextFile& tiedosto, std::optional<int> ekanLeveys = {});

} // namespace kolvek

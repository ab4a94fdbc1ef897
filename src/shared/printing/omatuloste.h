#pragma once
// The user's own printouts: a record set as a table of up to ten column
// slots, each naming a field, a heading, a width in cm and a code of the
// record-set report grammar (sarakekoodit.h). The four lists hold the slots
// 0 to 9 as ";"-separated items. A test print ("testituloste") stops after
// 17 records; a page limit in TulosteenSivuraja stops at that page's end.
// Either way the rule, the sums of what was printed and the footer follow,
// and the page limit is 0 again when the run is over, however it ended.

#include "platform/jet/recordset.h"
#include "platform/runtime/variant.h"

#include <QString>

namespace kolvek {

// The marker of a test print.
inline const QString Testituloste = QStringLiteral("testituloste");

// Font size below 1 means 10, an empty font name "Times New Roman". Empty
// width or code lists take one equal width per field and the codes of the
// field types. A record set without rows gives only "Ei tulostettavia
// rivejä." under the main title.
void se_RsOmaPaperille(jet::Recordset& rs, const QString& paaotsikko, const QString& alaotsikko2,
                       const QString& alaotsikko3, const QString& kentat, const QString& otsikot,
                       const QString& leveydet, const QString& koodit, const QString& merkki, int fonttikoko,
                       const QString& fonttinimi);

// The page heading at the top of the current page: the main title in 14 pt
// bold at y = 1.0, the company name and the subtitles, a rule, the slots'
// headings (right-aligned by their codes) and a rule. The last three
// arguments are not read.
void se_RsOmaPaperilleOtsikko(jet::Recordset& rs, const QString& paaotsikko, const QString& alaotsikko2,
                              const QString& alaotsikko3, const QString& otsikot, const QString& leveydet,
                              const QString& koodit, const vb::Variant& = {}, const vb::Variant& = {},
                              const vb::Variant& = {});

} // namespace kolvek

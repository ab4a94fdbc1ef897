#pragma once
// Values from outside (typed text, values read from rows) put into the
// ledger's Jet SQL and criteria: as a quoted text literal, and as a part of
// a LIKE pattern that matches itself.

#include "platform/runtime/variant.h"

#include <QString>

namespace kolvek {

// 'text' with every apostrophe doubled; Null and Empty give ''.
QString fe_SqlTeksti(const vb::Variant& arvo);
// The text with the pattern characters *, ?, #, [ made literal ([*] ...),
// for use between the wildcards of a LIKE pattern (still to be quoted).
QString fe_LikeKirjaimellisesti(const QString& teksti);

} // namespace kolvek

#pragma once
// A typed text as a part of a Jet LIKE pattern that matches itself; the
// pattern is then quoted with jet::sql::quoteText.

#include <QString>

namespace kolvek {

// The text with the pattern characters *, ?, #, [ made literal ([*] ...),
// for use between the wildcards of a LIKE pattern.
QString fe_LikeKirjaimellisesti(const QString& teksti);

} // namespace kolvek

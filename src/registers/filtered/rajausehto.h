#pragma once
// The conditions the filtered set's dialogs hand to RajausSQL. What the user
// types reaches the statement only as a quoted text, a checked number, or,
// in the SQL dialog, as a WHERE expression that cannot end the statement.

#include <QString>

namespace kolvek {

// The condition of one field: "[kentta] operaattori " and the value. A
// Double field takes only a number literal (an optional sign and a number),
// anything else raises 3464 as the database does for such a comparison;
// any other field gets the text quoted as typed.
QString fe_KentanRajausehto(const QString& kentta, int kentanTyyppi, const QString& operaattori,
                            const QString& arvo);

// Raises 3142 when the condition, read with the SQL tokenizer, ends the
// statement it is put into (a ";" outside texts and names), so that it
// could carry a statement of its own. Any other fault is left for the
// database to report when the condition runs.
void se_TarkistaRajausehto(const QString& ehto);

} // namespace kolvek

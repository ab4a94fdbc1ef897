#pragma once
// Running the current slot of the SQL report tool: the questions, the
// markers put into the statement, the result in the grid with its number
// formats, column layout and sum panels, and the answers kept as defaults.

#include <QString>

namespace kolvek {

class frmSQLtilasto;

// The number format of the grid's Double columns.
inline const QString SQLDoubleMuoto = QStringLiteral("### ### ### ### ##0.00##########");
// lblAction's text for a run without questions.
inline const QString OhitaKysymykset = QStringLiteral("ohita kysymykset");

// Every occurrence of the marker replaced in one pass (the value is not
// searched again). Where the marker stands inside a quoted literal of the
// statement, the literal's quote character is doubled in the value, so the
// value stays one value; elsewhere it goes in as it is.
QString fe_SijoitaMerkkiin(const QString& lause, const QString& merkki, const QString& arvo);

// "&Suorita".
void SuoritaSQL(frmSQLtilasto& f);
// lblAction changed to a slot number (or "ohita kysymykset"): the slot
// loaded, end-user mode, the run with every question asked.
void AloitaValikosta(frmSQLtilasto& f);

} // namespace kolvek

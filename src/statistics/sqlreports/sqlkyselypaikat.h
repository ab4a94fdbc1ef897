#pragma once
// The SQL report tool's forty slots: the slot list, loading and saving a
// slot (the window's input controls in "sqlkysely" + i + ".oma"), the
// grid layout per slot, the own-printout and own-form menu names, the
// invoice window's report entries, and the tool opened from the invoice
// window.

#include <QString>

namespace kolvek {

class frmSQLtilasto;

inline constexpr int SQLPaikkoja = 40;
inline constexpr int SQLOmiaTulosteita = 20;

// Company folder + "sqlkysely" + i + ".oma".
QString fe_SQLPaikanTiedosto(int paikka);
// The list entry of a slot: blank, number, " - ", name.
QString fe_SQLPaikanNimike(int paikka, const QString& nimi);
// The current slot (the list's selected index).
int fe_SQLPaikka(const frmSQLtilasto& f);

// The load: the window prepared, `dat` on ValittuTietokanta, the slot list
// filled and slot 0 selected; "Oheiskortistot Muistioon" only for "QZ".
void AlustaSQLLomake(frmSQLtilasto& f);
// Forty entries, each named by its file's txtOtsikko or "(määrittämättä)".
void TaytaKyselylista(frmSQLtilasto& f);
// The list's click: nothing while lblAction is set; otherwise the slot's
// own-form names, the slot and, for a non-empty statement, the run.
void ValitseSQLPaikka(frmSQLtilasto& f);
void LueSQLLomake(frmSQLtilasto& f);
void TallennaSQLLomake(frmSQLtilasto& f);
void LueSQLSarat(frmSQLtilasto& f);
void TallennaSQLSarat(frmSQLtilasto& f);
void LueOmaLomakeValikot(frmSQLtilasto& f);
// The invoice window's entries 1 .. 40 captioned from the slot files.
void UudistaKyselyMenut();

// The hook NaytaSQLtilasto: 0 opens the tool for designing, 1 .. 39 run
// that slot at once in end-user mode. Entry 40 of the invoice window is
// hidden (there is no slot 40); any other number opens the tool as 0 does.
void NaytaSQLtilastoNyt(int kysely);

void se_KytkeSQLtilasto();

} // namespace kolvek

#pragma once
// The SQL report window's layout: design and end-user modes, the sum
// panels under the Double columns, the column-sum message, and the
// database's tables and fields listed in Notepad.

#include <QString>

namespace jet {
class Recordset;
}

namespace kolvek {

class frmSQLtilasto;

// Twips.
inline constexpr int SQLIkkunanLeveys = 12600;
inline constexpr int SQLGridinVasen = 120;
inline constexpr int SQLSuunnitteluGridinYla = 4920;
inline constexpr int SQLKayttajaGridinYla = 1320;
inline constexpr int SQLSummanEtaisyys = 350;

// The opening layout: design mode's controls, the question labels of its
// own and the menu caption "&Määritä tämä kysely".
void SQLAloitusasettelu(frmSQLtilasto& f);
void SQLYllapitotilaan(frmSQLtilasto& f);
void SQLLoppukayttajatilaan(frmSQLtilasto& f);
// "&Määritä tämä kysely": from design mode to end-user mode and back.
void NaytaMaaritykset(frmSQLtilasto& f);

// A panel under each Double column holding the column's total; panels of
// an earlier result without a Double column now are hidden.
void PaivitaSarakkeidenSummatLuukkuihin(frmSQLtilasto& f);
// The panels moved under their columns (a column resized or scrolled).
void PaivitaSarakkeidenSummaluukkujenSijainti(frmSQLtilasto& f);
// The text of "SARAKKEIDEN SUMMAT": each field's total of its values as
// numbers, the average where the total is not 0, and the row count.
QString fe_SarakkeidenSummat(const jet::Recordset& rs);
// "Laske sarakkeiden &summat yhteen".
void LaskeSarakeSummat(frmSQLtilasto& f);
// "&Avaa kaikki sarat".
void AvaaKaikkiSarat(frmSQLtilasto& f);

// The listing "~sql" + the path's last three characters + ".tmp" in the
// company folder: the tables, a SELECT block per table (plain and with the
// table names) and the field types; opened in Notepad.
void KentatMuistioon(const QString& polku);
// "Kentät Muistioon": the tool's database.
void KentatValittuMuistioon(frmSQLtilasto& f);
// "Oheiskortistot Muistioon": the customer and product card files and the
// register database of mykort.oma, each that is set.
void OheiskortistotMuistioon();

} // namespace kolvek

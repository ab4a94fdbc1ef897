#pragma once
// The column lists of the record-set reports: three ";"-separated texts
// (widths in centimetres, headings, codes), item i + 1 for field i. A code
// says how a value is turned into its cell text, whether the cell and its
// heading stand at the column's right edge, and whether and how the column
// is summed:
//
//   "v", empty, other  text            left
//   "o"                text            right
//   "p"                the value as the platform shows it, left
//   "y"  / "r"         one / two decimals, right, not summed
//   "0" / "0.0" / "0.00"  0 / 1 / 2 decimals, right, the printed figures
//                      read back and summed
//   "."                the general number form, right, the raw values summed
//
// Codes are compared in lower case. The text of "v" and "o" depends on the
// engine: the main engine writes numbers locale-independently ("." and no
// grouping), the others with the regional decimal separator.

#include "platform/jet/recordset.h"
#include "platform/runtime/variant.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kolvek {

enum class Sarakekoodi {
    Teksti,               // "v", empty, anything else
    Oikealle,             // "o"
    Sellaisenaan,         // "p"
    YksiDesimaali,        // "y"
    KaksiDesimaalia,      // "r"
    Kokonaisluku,         // "0"
    YksiDesimaaliSumma,   // "0.0"
    KaksiDesimaaliaSumma, // "0.00"
    Raakasumma,           // "."
    KaksiDesimaaliaEiSummaa, // "2", only where an engine accepts it
};

enum class Tekstimuoto {
    Kieliriippumaton, // numbers with "." and no grouping, trimmed
    Alueellinen,      // numbers as CStr gives them: the regional separator
};

// The code of a list item; "2" means anything only when `kaksiKaytossa`.
Sarakekoodi fe_Sarakekoodi(const QString& koodi, bool kaksiKaytossa = false);
// Cells and headings of the code stand at the column's right edge.
bool fe_KoodiOikealle(Sarakekoodi koodi);
// The column has a sum and a text in the sum row.
bool fe_KoodiSummaa(Sarakekoodi koodi);

// The text of a cell; Null gives "" (an empty cell, nothing printed).
QString fe_SolunTeksti(const vb::Variant& arvo, Sarakekoodi koodi, Tekstimuoto muoto);
// Adds the cell to the column's sum by its code: the printed figures read
// back for "0", "0.0" and "0.00", the stored value for "."; Null adds
// nothing, other codes nothing.
void se_LisaaSummaan(double& summa, Sarakekoodi koodi, const vb::Variant& arvo, const QString& solu);
// The sum row's text of the column; "" for codes without a sum.
QString fe_SummarivinTeksti(Sarakekoodi koodi, double summa);

// Where a cell starts: at the right edge when right-aligned and it fits,
// otherwise at the column start.
double fe_SolunAlku(double sarakkeenAlku, double leveys, double tekstinLeveys, bool oikealle);

// The list's items; item i (from 0) of a shorter list is "".
QStringList fe_ListanOsat(const QString& lista);
QString fe_ListanOsa(const QStringList& osat, int i);

// The default widths of n columns sharing a printable width beyond the left
// margin and the gaps: "x,xx;" n times (regional decimal separator).
QString fe_OletusLeveydet(int kenttia, double tulostusleveys, double vasenReuna = 1.5, double sarakevali = 0.1);
// The default codes: "0.00;" for a Double field, "v;" for any other.
QString fe_OletusKoodit(const jet::Recordset& rs);

// One shown column of a report (width above 0).
struct Sarake {
    int kentta = 0;
    float leveys = 0;
    Sarakekoodi koodi = Sarakekoodi::Teksti;
    QString otsikko;
    bool oikealle = false;
    // The item is none of the grammar's codes, nor "v" nor empty.
    bool muuKoodi = false;
};

// The shown columns of the record set by the three lists: width read with
// fe_yleisval (0 or less hides the column), heading "*" blank, an empty item
// or list the field's name.
QList<Sarake> fe_Sarakkeet(const jet::Recordset& rs, const QString& otsikot, const QString& leveydet,
                           const QString& koodit, bool kaksiKaytossa = false);

} // namespace kolvek

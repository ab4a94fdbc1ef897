#pragma once
// A list window's rows on paper as a column list: the window hands over a
// clone of its record set and one entry per field in each of its arrays
// (title, width in cm, right alignment, sum). The page title comes from
// the list's key; the font is always Times New Roman 10 pt. Amount columns
// print two decimals and are summed at cents.
//
// A failure ends the job and is reported once; a list whose heading or
// footer failed stops there instead of printing into a dead job.

#include "platform/jet/recordset.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace kolvek {

// The whole list as one print job. A record set without rows gives only
// "Ei tulostettavia rivejä." and starts no job. An array shorter than the
// record set's field list is a failure (9).
void LuetteloPaperille(const QString& avain, jet::Recordset& rs, const QStringList& otsikot,
                       const std::vector<float>& leveydet, const std::vector<int>& oikealle,
                       const std::vector<int>& summattavat, float sarakevali, float rivivalikerroin,
                       float vasen);

// The page heading: the key's title in 14 pt bold from y = 1.0 (no line for
// a key without one), the company name with the print date of tulpvm.oma
// ending at x = 19, a rule, the column titles and a rule. The line-step
// factor is not read.
void LuettelonOtsikkoPaperille(const QString& avain, jet::Recordset& rs, const QStringList& otsikot,
                               const std::vector<float>& leveydet, float sarakevali, float rivivalikerroin,
                               float vasen, const std::vector<int>& oikealle);

// The title of a list's key: a fixed text, or the caption of the list's
// window as the window gives it (its designed caption before the window
// exists); none for an unknown key. Paper adds the processing date to
// "avoimet" and takes the period's title for "myöhäiset".
std::optional<QString> fe_LuettelonOtsikko(const QString& avain);

// Column placement, in the printer's scale: the x of a cell in the column
// that starts at x (at the column's right edge when right-aligned and it
// fits, else at the start), and where the next column starts (the gap only
// after a column wider than 0).
double fe_SolunPaikka(double x, float leveys, const QString& teksti, bool oikealle);
double fe_SeuraavaSarake(double x, float leveys, float sarakevali);

// The page footer: a rule from x at LuettelonAlareuna above the bottom and
// "Sivu <n>" centred below it in 14 pt italic.
void TulostaFooter(float vasen);

} // namespace kolvek

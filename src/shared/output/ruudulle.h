#pragma once
// Record sets on screen: the report window frmRuudulle (a child of the main
// window) showing the set in a grid, with the sums of its Double fields in
// boxes under their columns; and the set as a Tab-separated text file
// opened in Notepad. The window keeps the record set while it shows it.

#include "platform/jet/recordset.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace kolvek {

class frmRuudulle;

// Shows the set in the report window, replacing one already on screen. An
// empty set tells so ("Ei tulostettavia rivejä.") unless quiet, and leaves
// the screen as it was. An empty caption keeps the window's own title.
// Given the column codes of the same report on paper, a Double column gets
// its sum only where the paper sums it (not under a percentage or a price).
void se_RsRuudulle(jet::Recordset& rs, bool hiljaa = false, const QString& otsikko = {},
                   const QString& koodit = {});
// The same in a window of its own, shown modally: the caller waits until
// the user closes it.
void se_RsRuudulleModaalinen(jet::Recordset& rs, bool hiljaa = false, const QString& otsikko = {});
// The payment list's form of it: narrow first columns, money columns 1000
// twips, the window nearly as large as the main window's inner area.
void se_RsRuudulleMaksulista(jet::Recordset& rs);

// Lays the grid panel and the sum boxes of a report window out (the report
// window itself when none is given).
void se_RsRuudulleAsetaSummaluukut(frmRuudulle* ikkuna = nullptr);

// The set into a Tab-separated text file (overwritten): the title lines
// given, an empty line after them when the first is given, the headings,
// then one line per record; opened with the command ("NOTEPAD" when none).
void se_RsRuudulleMuistioonTab(jet::Recordset& rs, const QString& polku,
                               const std::optional<QString>& otsikko1 = {},
                               const std::optional<QString>& otsikko2 = {},
                               const std::optional<QString>& otsikko3 = {},
                               const std::optional<QStringList>& sarakeotsikot = {},
                               const QString& komento = {});

// The sums of the set's Double fields, one per field (0 for the others),
// read through a clone so that the set does not move.
QList<double> fe_RsRuudulleSummat(const jet::Recordset& rs);

} // namespace kolvek

#pragma once
// "Yhdistä erotintiedosto (csv) ...": the lines of a delimited text file
// added as rows of a record set, each column fed by the field (or the two
// fields) the user maps to it in frmYhdistaCSV. The rows go in one
// transaction: a line that cannot be stored (a number column fed by a
// field that is no number among them) is told by its number and no row is
// added. Blank lines are passed over.

#include "platform/jet/recordset.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kolvek {

// The fields that feed one column, from 1; 0 feeds nothing.
struct CsvLiitos {
    int kentta = 0;
    int kentta2 = 0;
};

// The separator of the dialog's choice: "sarkain {tab}" a tab, "," a comma,
// anything else ";".
QChar fe_CsvErotin(const QString& valinta);
// The dialog's settings file in the company folder by the register mode.
QString fe_CsvAsetustiedosto();
// The caption of the dialog's hint.
QString fe_CsvVinkki();

// The file's lines in the encoding its bytes show: a byte-order mark
// (spreadsheets write UTF-8 and UTF-16 with one), otherwise each line UTF-8
// when its bytes are valid UTF-8, otherwise ANSI. Raises vb::NotTextError
// for bytes that are no text in the encoding the mark names.
QStringList fe_CsvRivit(const QString& polku);
// The same for an import, which refuses such a file as it refuses a line
// with a NUL: `rivi` gets the line's number and error 5 is raised with
// "siinä on …" in words.
QStringList fe_TuotavatCsvRivit(const QString& polku, int& rivi);
// Raises 5 for a line holding a NUL character: a text file has none, so
// the file is damaged or no text of the encodings read (UTF-16 without its
// mark). The refusal names the line, as for its other faults.
void se_TarkistaCsvRivi(const QString& rivi);

// The refusal of the current error at the file's line `rivi`, as both
// "&Aloita" and the dialog's test tell it: "Riviä <n> ei voitu
// tallentaa" and fe_LisayksenEstonSyy(), titled "Yhdistä erotintiedosto".
void KerroHylattyCsvRivi(int rivi);

// Every line of the file (fe_CsvRivit) that is not blank added to the set,
// column i fed by liitokset[i]: text joined with a blank, cut to the
// column's size and trimmed, memo the same uncut, any other column the
// number of the first field as the general reader takes a typed amount
// (empty is 0; anything else raises 13 naming the column and the value,
// a card's number past the money range 6, fe_KortinLukuRajoissa);
// an auto-increment column is left alone; a line with a NUL character
// (se_TarkistaCsvRivi) or a file that is no text of its byte-order mark
// (fe_TuotavatCsvRivit) is refused. One transaction; on an error
// nothing stays added and `rivi` is the number of the line that failed (0
// when no line was reached). The count of lines added; `viesti` gets the
// closing message when values were cut to their column's size, else "".
int se_LisaaCsvRivit(jet::Recordset& rs, const QString& polku, QChar erotin, const QList<CsvLiitos>& liitokset,
                     int& rivi, QString* viesti = nullptr);

// The dialog on the set, then the import when it was closed with "&Aloita";
// after the commit a message counts the values cut to their column's size.
// CsvTuontiKaynnissa is -1 from the start to the end.
void se_RsYhdistaCsv(jet::Recordset& rs);

// The hook YhdistaCSVkortisto: the import into KortistoRs.
void YhdistaCSVkortistoNyt();
void se_KytkeCsvTuonti();

} // namespace kolvek

#pragma once
// Maintenance-contract invoicing of an installation marked for it: the
// year's contract invoices written into the queue file ypjono.txt in the
// basic layout of the invoice import, the contract codes tested against the
// product card file, and one customer's contract rows fetched into the
// document.
//
// The contract database is an SQLite database of the program's own kind
// (table osokone). Its path and the two sets of start-period markers are
// settings of the program folder's ohjelma.oma, empty until set.

#include <QString>
#include <QStringList>

namespace kolvek {

// The keys of ohjelma.oma: the contract database's path, and the three
// start-period markers (mm-yy, separated by commas) of the queue-file run
// and of the row fetch.
inline constexpr const char* AsetusYpTietokanta = "YP_TIETOKANTA";
inline constexpr const char* AsetusYpJononAlkukaudet = "YP_JONON_ALKUKAUDET";
inline constexpr const char* AsetusYpRivienAlkukaudet = "YP_RIVIEN_ALKUKAUDET";

// The months to invoice: "11", "10" or "9" when the upper-cased start text
// holds the first, second or third marker (in that order), else "12". An
// empty marker matches nothing.
QString fe_YpKuukaudet(const QString& ypPvm, const QStringList& merkit);
// The first `enintaan` blank-separated fields of the code list (two blanks
// in a row give an empty field).
QStringList fe_YpKentat(const QString& ypOhj, int enintaan);
// The lines of one contract's invoice in the queue file.
QStringList fe_YpJononLasku(const QString& avain, const QString& sopimus, const QString& ytunnus,
                            const QString& ypOhj, const QString& kuukaudet);

// "Tee &Brimtain ylläpitosopimuslaskut": the queue-file run.
void QyYpLsNyt();
// "Testaa yp-koodien löytyminen ": the code test.
void QyYpLsKoodiTestausNyt();
// The contract rows of the delivery customer (2) or the billing customer
// (anything else) into the document.
void QyYpLsHaeAsiakkaanKooditNyt(int tapa);

// Fills the hooks QyYpLs, QyYpLsKoodiTestaus and QyYpLsHaeAsiakkaanKoodit.
void se_KytkeYllapitolaskutus();

} // namespace kolvek

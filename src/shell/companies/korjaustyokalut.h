#pragma once
// The repair tools of the company list's "&Korjaa" menu: each asks for the
// database with the window's common dialog (a cancel ends it silently),
// runs one pass over it and ends with a report, a printout or nothing.
// Two tools have no menu item and are routines only. The identifier tools
// run invoice entry's repairs, which the shell cannot name: the caller
// hands them in.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <optional>

namespace kolvek {

// "&Korjaa ja tiivistä tietokanta...": compacted into "~korjapu.tmp" of
// OhjelmaKansio under the file's exclusive lock and written back into the
// same file only when every table came over whole. A file held elsewhere,
// or any failure, is reported (31) and the file stays as it was.
void TiivistaTietokantaPaikallaanNyt();
// The same without the question (no handler of its own).
void se_TiivistaPaikallaan(const QString& tietokanta);

// "Poista trivi&db.tmp" of TilapaisKansio.
void PoistaTrividbNyt();
// "Käynnistä S&candisk": no disk checker exists here; the user is told.
void KaynnistaLevyntarkistusNyt();

// "Täy&dennä laskuntunnisteet...": the billing database asked, then the
// fill run on it.
void TaydennaLaskuntunnisteetValitustaNyt(const std::function<void(const QString& tietokanta)>& taydenna);
// "Korjaa t&unnisteet (aseta lsnro laskuntunnisteeksi)...": the billing
// database asked, the reset run on it with frmKorjataanTunnisteita shown
// and its counter told the rows checked.
using Tunnistekorjaus = std::function<void(const QString& tietokanta, const std::function<void(qint64)>& laskuri)>;
void KorjaaTunnisteetValitustaNyt(const Tunnistekorjaus& korjaa);

// "V&ertaa reskontra ja tuoterivit...": one printed line and an empty one
// for each document identifier of the invoice rows without a ledger row.
// None of them (or no invoice rows): the user is told, nothing printed.
void VertaaReskontraJaTuoterivitNyt();
// The identifiers of the invoice rows without a ledger row, in the rows'
// group order; no value when the database has no invoice rows.
std::optional<QStringList> fe_PuuttuvatReskontrasta(const QString& tietokanta);
// The comparison printed, without the question (no handler of its own).
void se_VertaaPaperille(const QString& tietokanta);

// "&Asnot reskontran mukaisiksi...": for each ledger row the customer
// number of its document's invoice rows, VAT rows and header set to the
// ledger row's, where it differs (a Null number is left alone). One
// transaction.
void AsnotReskontranMukaisiksiNyt();
void se_AsnotReskontranMukaisiksi(const QString& tietokanta);

// "Etsi virheellinen päivämäärä laskuotsikoista..." into pvm.log and
// "Etsi virheellinen suorituspäivä..." into rspvm.log (OhjelmaKansio),
// opened in Notepad.
void EtsiVirheellinenPaivamaaraNyt();
void EtsiVirheellinenSuorituspaivaNyt();

// The two tools without a menu item: the database layer's repair of a
// chosen database or card file, and a compaction into a new file chosen
// with the Save dialog.
void KorjaaValittuTietokanta();
void TiivistaUudeksiTiedostoksi();

} // namespace kolvek

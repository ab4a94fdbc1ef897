#pragma once
// Free identifiers of the billing database: the document identifier
// (Laskuntunniste) that joins a document's rows in the four tables, and the
// ledger-row identifier (Reskontratunniste). With lstunnht.oma's
// "vanhan perusteella" the run counters of the program state may answer
// instead of the tables; a counter belongs to the database it was counted
// in and starts again when another database asks.
//
// The tables are searched for the largest identifier as Val reads it; a row
// without one (a Null an older import left) is passed over.
//
// A search that fails reports and answers nothing (no value), never an
// empty identifier: the caller must stop instead of writing under one.
//
// Another program may write the same database at once. An identifier is
// free only as long as the caller holds the write transaction it was taken
// in: take it inside the transaction that writes it. A counter's value is
// checked in the tables before it is handed out.

#include <QString>
#include <optional>

namespace kolvek {

// The end marker batch runs pass at their end.
inline const QString Silmukanlopetus = QStringLiteral("silmukanlopetus");

// A free document identifier of ReskontraTietokanta. Given an end marker,
// the identifier is not counted as used: the next request gives it again.
std::optional<QString> VarmastiVapaaLaskuntunniste(const std::optional<QString>& loppumerkki = std::nullopt);
// A free ledger-row identifier of the database's Reskontra.
std::optional<QString> VapaaReskontratunniste(const QString& tietokanta);
// The same of ReskontraTietokanta (the ledger's own callers).
std::optional<QString> UusiReskontratunniste();
// The identifier above every one in use in ReskontraTietokanta's Reskontra,
// always searched: a booking that writes many rows in one transaction
// counts on from it.
std::optional<QString> ReskontratunnisteidenAlku();

// Invoice entry's own two, on the open billing database: the document
// identifier (ReskontraTietokanta becomes LaskutusTietokannanPolku and
// stays so), and the ledger-row identifier.
std::optional<QString> VapaaLaskuntunniste(const std::optional<QString>& loppumerkki = std::nullopt);
std::optional<QString> VapaaReskontratunniste();

// A batch run's identifiers. The start sets EraAjoKaynnissa, takes the
// first document and ledger-row identifiers and opens EraAjonLaskuotsikot;
// false (reported) when they cannot be had, and the run must not start.
// Each saved document and ledger row takes the next one. The end clears EraAjoKaynnissa and
// searches the tables afresh, so nothing the run wrote is handed out again.
bool AloitaEraAjonTunnisteet();
QString OtaEraAjonLaskuntunniste();
QString OtaEraAjonReskontratunniste();
void LopetaEraAjonTunnisteet();

// Whether the document's rows in the table carry a typed order (a non-zero
// Järjestys). False, reported, on an error.
bool OnkoJarjestys(const QString& tietokanta, const QString& taulu, const QString& tunniste);

} // namespace kolvek

#pragma once
// What makes a document's identifier its own: the one rule every routine
// that opens, deletes, prints, exports or imports a document by its
// identifier asks, before it touches rows another document may share.
//
// An invoice's identifier (Laskuntunniste of the invoice tables) is one the
// program could have handed out itself: a whole number from 1 written in
// plain digits, at most 15 of them, carried by one header only: the
// program reads it as a number (ranges, Val, the import's shift). A ledger
// row's (Reskontratunniste) is renumbered as a number by the transfer
// import, so it must be one there, from 0 (the identifier repair numbers
// from 0); elsewhere a ledger row is only looked up by its exact text, which
// any text but an empty or blank one that no other row carries serves. An
// order's or delivery note's is the number or name the user typed: any text
// but an empty or blank one, carried by one header only.
//
// Why 15 digits: the program counts identifiers as Doubles and writes them
// back as text (Str, CStr, '' & (Val(...) + n)), which give 15 significant
// digits; a 16-digit number comes back as "1E+15" or
// "9,007199254741E+15", no longer the number it was. Every whole number of
// 15 digits is exact in a Double (below 2^53), so Val and ValKey read it
// back as the same number.
//
// An identifier that breaks the rule (Null, empty, blank, "x1", "1E+25",
// two headers with one identifier) cannot tell the document's rows from
// another's: the document is passed over or refused, and the user is sent
// to the company list's identifier repair, which gives each its own.

#include "platform/runtime/variant.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace jet {
class Database;
}

namespace kolvek {

enum class Tunnistelaji {
    Lasku,         // Laskuntunniste of Laskuotsikot, Tuoterivit, ALV-erittely, Reskontra
    Reskontrarivi, // Reskontratunniste where it is read as a number
    Teksti,        // an order's or note's typed number; a ledger row looked up by its text
};

// The most digits an identifier has, and the largest identifier the program
// hands out.
inline constexpr int TunnisteenNumerot = 15;
inline constexpr double SuurinTunnisteArvo = 999999999999999.0;

// Whether the value has the form of an identifier of the kind (who else
// carries it is not asked).
bool fe_TunnisteenMuotoKelpaa(const vb::Variant& arvo, Tunnistelaji laji);

// The same as a Jet SQL condition on a column ("[Laskuntunniste]"); it is
// never Null, so NOT (...) picks exactly the rows that fail it.
QString fe_TunnisteenMuotoEhto(const QString& sarake, Tunnistelaji laji);

// The identifiers that two or more rows of the table carry, among those of
// the rows that meet `ehto` (every row when empty).
QSet<QString> fe_JaetutTunnisteet(jet::Database& db, const QString& taulu, const QString& sarake,
                                  const QString& ehto = QString());

// The whole rule for one document: the form, and no other row of the
// header table (of the ledger for a ledger row) carrying the identifier in
// the column.
bool fe_OmaTunniste(jet::Database& db, const QString& taulu, const QString& sarake, const vb::Variant& tunniste,
                    Tunnistelaji laji);

// The message of a document passed over or refused for its identifier,
// `teko` what cannot be done ("poistaa", "avata"). An invoice is named by
// its number, and the user is sent to "Korjaa tunnisteet"; an order or
// note (`asiakirjalla` "Tilauksella"/"Lähetteellä") has no repair that
// would help, and is only told.
QString fe_TunnisteetonViesti(const QString& laskunnumero, const QString& teko);
QString fe_TunnisteetonAsiakirjaViesti(const QString& asiakirjalla, const QString& teko);
// An invoice refused because a row of it in `taulu` lacks its identifier,
// sent to "Korjaa tunnisteet" as well.
QString fe_TunnisteetonRiviViesti(const QString& laskunnumero, const QString& taulu, const QString& teko);
// Several invoices passed over in a run ("tulostettu", "siirretty").
QString fe_OhitetutLaskutViesti(const QStringList& laskunnumerot, const QString& teko);

} // namespace kolvek

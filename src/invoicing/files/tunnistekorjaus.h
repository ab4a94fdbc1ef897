#pragma once
// Repairs of the document identifiers (Laskuntunniste) of a billing
// database, started from the company list's "&Korjaa" menu.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>

namespace kolvek {

// The four tables an identifier joins, in the order the repairs go through
// them.
const QStringList& TunnisteTaulut();

// Fills the identifiers that are missing: the table with the largest
// identifier is the master; each number missing one there gets the next
// identifier, and the other tables take the master's identifier of their
// number. A number the master does not have is told about ("Pulma: ...")
// and left without. The writes are one transaction; the messages come after.
void TaydennaLaskuntunnisteet(const QString& tietokanta);

// Sets every identifier to its document number and renumbers the ledger
// rows "0", "1", "2", ... in one transaction. A document whose number is no
// identifier the program could hand out (shared/database/asiakirjatunnisteet.h:
// a receipt's "8K", "007") gets one after the largest instead, so that each
// has one of its own. Refuses, changing nothing, when one number stands
// under two identifiers in any table, or on two headers (their rows cannot
// be told apart). `laskuri` is told the number of rows checked so far (the
// progress window's counter).
void KorjaaTunnisteet(const QString& tietokanta, const std::function<void(qint64)>& laskuri = {});

} // namespace kolvek

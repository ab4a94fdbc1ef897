#pragma once
// A billing database for the number and identifier tests, and rows put in
// by hand.

#include "invoicing/database/laskutuskanta.h"
#include "platform/jet/database.h"
#include "platform/jet/sql/connection.h"
#include "platform/runtime/error.h"

#include <QList>
#include <QString>
#include <initializer_list>
#include <sqlite3.h>

namespace testtuki {

// Creates the database with the program's four empty tables.
inline jet::Database luoLaskutuskanta(const QString& polku)
{
    if (!kolvek::LuoSaveTietokantaNyt(polku))
        throw vb::Error(3024, QStringLiteral("billing database not made: ") + polku);
    return jet::OpenDatabase(polku);
}

inline void lisaaOtsikko(jet::Database& db, const QString& tunniste, const QString& numero)
{
    db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero) VALUES (?, ?)"),
               {tunniste, numero});
}

// The headers replaced by headers 1, 2, ... of the numbers; nullptr stores
// Null. The database is made with the index on ValKey of the numbers;
// `poistaValKeyIndeksi` drops it, for the same answers without it.
inline void korvaaNumerot(jet::Database& db, const QList<const char*>& numerot)
{
    db.Execute(QStringLiteral("DELETE * FROM Laskuotsikot"));
    int tunniste = 0;
    for (const char* n : numerot)
        db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero) VALUES (?, ?)"),
                   {vb::Variant(QString::number(++tunniste)),
                    n ? vb::Variant(QString::fromUtf8(n)) : vb::Variant::Null()});
}

inline bool poistaValKeyIndeksi(jet::Database& db)
{
    return sqlite3_exec(db.connection()->handle(), "DROP INDEX \"Laskuotsikot.luku_Laskunnumero\"", nullptr,
                        nullptr, nullptr) == SQLITE_OK;
}

inline void lisaaRivi(jet::Database& db, const QString& tunniste, const vb::Variant& jarjestys = vb::Variant::Null())
{
    db.Execute(QStringLiteral("INSERT INTO Tuoterivit (Laskuntunniste, [Järjestys]) VALUES (?, ?)"),
               {tunniste, jarjestys});
}

inline void lisaaErittely(jet::Database& db, const QString& tunniste)
{
    db.Execute(QStringLiteral("INSERT INTO [ALV-erittely] (Laskuntunniste) VALUES (?)"), {tunniste});
}

inline void lisaaReskontra(jet::Database& db, const QString& tunniste, const QString& reskontratunniste)
{
    db.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste) VALUES (?, ?)"),
               {tunniste, reskontratunniste});
}

// A saved document: header, a row, its VAT breakdown and its ledger row.
inline void lisaaAsiakirja(jet::Database& db, const QString& tunniste, const QString& numero,
                           const QString& reskontratunniste)
{
    lisaaOtsikko(db, tunniste, numero);
    lisaaRivi(db, tunniste);
    lisaaErittely(db, tunniste);
    lisaaReskontra(db, tunniste, reskontratunniste);
}

} // namespace testtuki

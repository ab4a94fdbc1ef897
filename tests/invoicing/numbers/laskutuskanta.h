#pragma once
// A small billing database for the number and identifier tests: the four
// tables with the columns these routines read, and rows put in by hand.

#include "platform/jet/database.h"

#include <QString>
#include <initializer_list>

namespace testtuki {

inline const QString Kieli = QStringLiteral(";LANGID=0x041D;CP=1252;COUNTRY=0");

// Creates the database with empty Laskuotsikot, Tuoterivit, ALV-erittely
// and Reskontra.
inline jet::Database luoLaskutuskanta(const QString& polku)
{
    jet::Database db = jet::CreateDatabase(polku, Kieli);
    const QString avaimet = QStringLiteral(
        "Istunto TEXT (255), Laskuntunniste TEXT (255), Laskunnumero TEXT (255), "
        "[Päivämäärä] TEXT (255), Asiakasnumero TEXT (255)");
    db.Execute(QStringLiteral("CREATE TABLE Laskuotsikot (%1, Loppusumma DOUBLE)").arg(avaimet));
    db.Execute(QStringLiteral("CREATE TABLE Tuoterivit (%1, Nimike TEXT (255), [Järjestys] TEXT (255))").arg(avaimet));
    db.Execute(QStringLiteral("CREATE TABLE [ALV-erittely] (%1, [Yhteensä: brutto] DOUBLE)").arg(avaimet));
    db.Execute(QStringLiteral(
        "CREATE TABLE Reskontra (Istunto TEXT (255), Laskuntunniste TEXT (255), Reskontratunniste TEXT (255), "
        "Tila TEXT (255), Asiakasnumero TEXT (255), [Suorituksen istunto] TEXT (255), Laskunnumero TEXT (255))"));
    return db;
}

inline void lisaaOtsikko(jet::Database& db, const QString& tunniste, const QString& numero)
{
    db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero) VALUES (?, ?)"),
               {tunniste, numero});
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

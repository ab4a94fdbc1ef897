#pragma once
// The layouts of the ledger views' result tables. Every column carries the
// prefix "z"; the text columns are TEXT (255).

#include <QString>
#include <QList>
#include <QPair>
#include <QStringList>

namespace jet {
class Database;
}

namespace kolvek {

enum class Tulosasettelu {
    Avoimet,          // "Avoimet laskut" of the open views
    Eraantyneet,      // "Avoimet laskut" of the overdue view
    Maksetut,         // "Maksetut" of the paid-late views
    AvoimetPerPvm,    // "Avoimet-per-pvm" and "AvPerPvm"
    Suoritukset,      // "Suoritukset"
};

// The layout's column names in order.
QStringList TulostaulunSarakkeet(Tulosasettelu asettelu);
// CREATE TABLE of the layout under the table name.
QString TulostaulunLuonti(Tulosasettelu asettelu, const QString& taulu);
// Creates the table in the database.
void LuoTulostaulu(jet::Database& kanta, Tulosasettelu asettelu, const QString& taulu);
// "INSERT INTO [taulu] (...) SELECT ... FROM Reskontra IN '<ReskontraTietokanta>' "
// selecting each ledger column under its "z" name (the computed ones left
// out); the caller appends the WHERE clause.
QString TulostaulunTaytto(Tulosasettelu asettelu, const QString& taulu, const QString& reskontraTietokanta);
// The same with computed columns filled too: each given by its name less
// the "z" and a Jet expression over the ledger's columns.
QString TulostaulunTaytto(Tulosasettelu asettelu, const QString& taulu, const QString& reskontraTietokanta,
                          const QList<QPair<QString, QString>>& laskettavat);

} // namespace kolvek

#pragma once
// What the card-file rebuilds share: closing a database however a routine
// leaves, the rows of its tables, and putting a rebuilt file in the old
// one's place only once it has been checked.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace jet {
class Database;
}

namespace kolvek {

// Closes the database when the routine leaves, however it leaves.
class TietokannanSulkija {
public:
    explicit TietokannanSulkija(jet::Database& db) : m_db(db) {}
    ~TietokannanSulkija();
    TietokannanSulkija(const TietokannanSulkija&) = delete;
    TietokannanSulkija& operator=(const TietokannanSulkija&) = delete;

private:
    jet::Database& m_db;
};

// Whether the open database has a table of exactly this name.
bool fe_OnkoTauluAvatussa(const jet::Database& db, const QString& taulu);
// The rows of those of the tables the database has, by name.
QList<QPair<QString, qint64>> fe_TaulujenRivimaarat(const jet::Database& db, const QStringList& taulut);

// Renames the work file over the card file in the same folder, once the
// work file opens and holds each of the tables with as many rows (3049
// otherwise) and the card file is not marked read-only (75). On any failure
// the card file stays as it was.
void se_KorvaaKortistoUudella(const QString& tyotiedosto, const QString& kortisto,
                              const QList<QPair<QString, qint64>>& maarat);

// Copies the file over the target; an error when the copy cannot be made
// whole.
void se_KopioiKortisto(const QString& lahde, const QString& kohde);

} // namespace kolvek

#pragma once
// Jet column types in SQLite declarations, and the tables a statement sees.
//
// Declared types keep SQLite's affinity right and tell the Jet type back:
// Text(n) "VARCHAR(n)", Memo "LONGTEXT" (text affinity, so "0123" stays
// text), Byte "TINYINT", Integer "SMALLINT", Long "INTEGER", Counter
// "INTEGER PRIMARY KEY AUTOINCREMENT", Single "REAL", Double "DOUBLE",
// Currency "CURRENCY", Date "DATETIME" (day numbers), Boolean "BOOLEAN".
// Text columns compare in the Finnish collation; a Text(n) column refuses
// longer values, a number column refuses text that is not a number.

#include "platform/jet/sql/connection.h"

#include <QList>
#include <QString>

namespace jet::sql {

struct TableSchema {
    QString name;                 // as stored
    QString db;                   // SQLite schema: "main", "a1", ...
    QList<ColumnInfo> columns;
    bool view = false;
    // Per column: its stored definition has the column's own rule (see
    // columnCheck), so every value stored in it keeps that rule.
    QList<bool> checked;
    // Per column: an index holds its DateKey (jet_datekey), so a period
    // condition on CDate(column) can walk it.
    QList<bool> dateKeyed;

    int find(const QString& column) const;   // case-insensitive; -1 when missing
};

// A column from a Jet DDL type name ("TEXT", "LONG", "DATETIME", ...) and
// size; false when the type is unknown.
bool columnFromJetType(const QString& typeName, int size, ColumnInfo& out);

// The SQLite column definition for a Jet column.
QString columnDefinition(const ColumnInfo& c);

// The column's own CHECK constraint in columnDefinition (the length of a
// Text, a number in a number column); empty when it has none.
QString columnCheck(const ColumnInfo& c);

// A column read back from its SQLite declaration.
ColumnInfo columnFromDeclared(const QString& name, const QString& declared, bool notNull,
                              bool autoIncrement);

// The byte size DAO reports for a number type.
int fixedSize(int type);

bool isNumberType(int type);   // Byte..Double, Currency, Boolean, Date
bool isTextType(int type);     // Text, Memo

// Jet's rule for a table or column name: 3125 when it is not valid.
void checkName(const QString& name);

// SQLite name of an index of a table ("<table>.<index>").
QString indexSqlName(const QString& table, const QString& index);

} // namespace jet::sql

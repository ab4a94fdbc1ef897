/*
 * Translates column types between Jet's type words, the dbXxx codes and the declarations in
 * SQLite's tables. columnFromJetType() reads a type word of Jet's DDL, columnDefinition() writes
 * the column for SQLite, and columnFromDeclared() reads such a declaration back. The last two must
 * keep the same spellings, or a column changes its type when its table is read again. SQLite does
 * not hold a column to its declared type or length, so columnCheck() adds constraints that do. The
 * rest are rules for names.
 */
#include "platform/jet/sql/schema.h"

#include "platform/jet/sql/errors.h"
#include "platform/jet/sql/functions.h"

#include <QHash>

namespace jet::sql {

// Compares without regard to case and gives the first match, or -1 when there is none.
int TableSchema::find(const QString& column) const
{
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].name.compare(column, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Bytes of a value of the type; 0 for text, memo and unknown codes, which have no fixed size.
int fixedSize(int type)
{
    switch (type) {
    case dbBoolean:
    case dbByte:
        return 1;
    case dbInteger:
        return 2;
    case dbLong:
    case dbSingle:
        return 4;
    case dbCurrency:
    case dbDouble:
    case dbDate:
        return 8;
    default:
        return 0;
    }
}

// Dates and booleans count as numbers here too.
bool isNumberType(int type)
{
    switch (type) {
    case dbBoolean:
    case dbByte:
    case dbInteger:
    case dbLong:
    case dbCurrency:
    case dbSingle:
    case dbDouble:
    case dbDate:
        return true;
    default:
        return false;
    }
}

bool isTextType(int type) { return type == dbText || type == dbMemo; }

// False for an unknown word, with c left untouched. On success it sets type, size and autoNumber
// only; name and required are the caller's.
bool columnFromJetType(const QString& typeName, int size, ColumnInfo& c)
{
    static const QHash<QString, int> types = {
        {QStringLiteral("TEXT"), dbText},          {QStringLiteral("CHAR"), dbText},
        {QStringLiteral("VARCHAR"), dbText},       {QStringLiteral("CHARACTER"), dbText},
        {QStringLiteral("CHARACTER VARYING"), dbText}, {QStringLiteral("STRING"), dbText},
        {QStringLiteral("ALPHANUMERIC"), dbText},  {QStringLiteral("NCHAR"), dbText},
        {QStringLiteral("NVARCHAR"), dbText},      {QStringLiteral("GUID"), dbText},
        {QStringLiteral("MEMO"), dbMemo},          {QStringLiteral("LONGTEXT"), dbMemo},
        {QStringLiteral("LONGCHAR"), dbMemo},      {QStringLiteral("NOTE"), dbMemo},
        {QStringLiteral("NTEXT"), dbMemo},         {QStringLiteral("LONG TEXT"), dbMemo},
        {QStringLiteral("LONGBINARY"), dbMemo},    {QStringLiteral("LONG BINARY"), dbMemo},
        {QStringLiteral("BINARY"), dbMemo},        {QStringLiteral("VARBINARY"), dbMemo},
        {QStringLiteral("GENERAL"), dbMemo},       {QStringLiteral("OLEOBJECT"), dbMemo},
        {QStringLiteral("IMAGE"), dbMemo},
        {QStringLiteral("BYTE"), dbByte},          {QStringLiteral("TINYINT"), dbByte},
        {QStringLiteral("INTEGER1"), dbByte},
        {QStringLiteral("SHORT"), dbInteger},      {QStringLiteral("SMALLINT"), dbInteger},
        {QStringLiteral("INTEGER2"), dbInteger},
        {QStringLiteral("LONG"), dbLong},          {QStringLiteral("INT"), dbLong},
        {QStringLiteral("INTEGER"), dbLong},       {QStringLiteral("INTEGER4"), dbLong},
        {QStringLiteral("COUNTER"), -dbLong},      {QStringLiteral("AUTOINCREMENT"), -dbLong},
        {QStringLiteral("IDENTITY"), -dbLong},
        {QStringLiteral("SINGLE"), dbSingle},      {QStringLiteral("REAL"), dbSingle},
        {QStringLiteral("FLOAT4"), dbSingle},      {QStringLiteral("IEEESINGLE"), dbSingle},
        {QStringLiteral("DOUBLE"), dbDouble},      {QStringLiteral("FLOAT"), dbDouble},
        {QStringLiteral("FLOAT8"), dbDouble},      {QStringLiteral("IEEEDOUBLE"), dbDouble},
        {QStringLiteral("NUMBER"), dbDouble},      {QStringLiteral("NUMERIC"), dbDouble},
        {QStringLiteral("DECIMAL"), dbDouble},     {QStringLiteral("DEC"), dbDouble},
        {QStringLiteral("CURRENCY"), dbCurrency},  {QStringLiteral("MONEY"), dbCurrency},
        {QStringLiteral("DATETIME"), dbDate},      {QStringLiteral("DATE"), dbDate},
        {QStringLiteral("TIME"), dbDate},          {QStringLiteral("TIMESTAMP"), dbDate},
        {QStringLiteral("BIT"), dbBoolean},        {QStringLiteral("YESNO"), dbBoolean},
        {QStringLiteral("LOGICAL"), dbBoolean},    {QStringLiteral("LOGICAL1"), dbBoolean},
        {QStringLiteral("BOOLEAN"), dbBoolean},
    };
    const auto it = types.constFind(typeName.toUpper());
    if (it == types.constEnd())
        return false;
    int t = it.value();
    // The table marks the counter types with a negative code: COUNTER is -dbLong, which gives
    // autoNumber and the type dbLong.
    c.autoNumber = t < 0;
    t = qAbs(t);
    c.type = t;
    // TEXT(50) keeps 50; no size gives 255, and so does CHAR(300), as 255 is the most. A GUID is
    // text of 38 whatever size was written.
    if (t == dbText) {
        if (typeName.compare(QLatin1String("GUID"), Qt::CaseInsensitive) == 0)
            c.size = 38;
        else
            c.size = size > 0 ? qMin(size, 255) : 255;
    } else {
        c.size = fixedSize(t);
    }
    return true;
}

// NULL passes both checks, since a CHECK fails only on a false result; refusing it is left to NOT
// NULL. A counter needs no check because SQLite itself keeps an INTEGER PRIMARY KEY to whole
// numbers, and a memo takes any value.
QString columnCheck(const ColumnInfo& c)
{
    if (c.autoNumber || c.type == dbMemo)
        return QString();
    const QString name = sqliteName(c.name);
    // The constraint's name joins the kind of check and the column, as in "koko:nimi". SQLite
    // gives this name in its message when the check fails, which tells the column.
    auto check = [&](const QString& what, const QString& cond) {
        return QStringLiteral(" CONSTRAINT ") + sqliteName(what + QLatin1Char(':') + c.name)
               + QStringLiteral(" CHECK (") + cond + QLatin1Char(')');
    };
    if (c.type == dbText) {
        const int size = c.size > 0 ? c.size : 255;
        return check(QStringLiteral("koko"), QStringLiteral("length(") + name + QStringLiteral(") <= ") + QString::number(size));
    }
    // Not "IN (...)": SQLite builds a temporary table for an IN list on every
    // row it checks, which made inserts several times slower.
    return check(QStringLiteral("tyyppi"), QStringLiteral("typeof(%1) <> 'text' AND typeof(%1) <> 'blob'").arg(name));
}

QString columnDefinition(const ColumnInfo& c)
{
    QString d = sqliteName(c.name) + QLatin1Char(' ');
    const QString coll = QStringLiteral(" COLLATE ") + QLatin1String(collationName);
    // SQLite allows AUTOINCREMENT only right after INTEGER PRIMARY KEY, so the key is part of the
    // column and the table must not declare another one.
    if (c.autoNumber)
        return d + QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    switch (c.type) {
    case dbText:
        // The collation must be registered on each connection that compares or sorts the column,
        // or SQLite refuses the statement.
        d += QStringLiteral("VARCHAR(%1)").arg(c.size > 0 ? c.size : 255) + coll;
        break;
    case dbMemo:
        d += QStringLiteral("LONGTEXT") + coll;
        break;
    case dbBoolean:
        d += QStringLiteral("BOOLEAN");
        break;
    case dbByte:
        d += QStringLiteral("TINYINT");
        break;
    case dbInteger:
        d += QStringLiteral("SMALLINT");
        break;
    case dbLong:
        d += QStringLiteral("INTEGER");
        break;
    case dbCurrency:
        d += QStringLiteral("CURRENCY");
        break;
    case dbSingle:
        d += QStringLiteral("REAL");
        break;
    case dbDate:
        d += QStringLiteral("DATETIME");
        break;
    default:
        d += QStringLiteral("DOUBLE");
        break;
    }
    d += columnCheck(c);
    if (c.required)
        d += QStringLiteral(" NOT NULL");
    return d;
}

// Takes declarations of columnDefinition() and, through the looser tests below, those of tables
// other programs made.
ColumnInfo columnFromDeclared(const QString& name, const QString& declared, bool notNull,
                              bool autoIncrement)
{
    ColumnInfo c;
    c.name = name;
    c.required = notNull;
    const QString t = declared.trimmed().toUpper();
    if (t.startsWith(QLatin1String("VARCHAR"))) {
        c.type = dbText;
        const int open = int(t.indexOf(QLatin1Char('(')));
        const int close = int(t.indexOf(QLatin1Char(')')));
        bool ok = false;
        // VARCHAR(50) gives 50; a missing, unreadable or zero length gives 255. A larger one, such
        // as 1000, is kept.
        const int n = open > 0 && close > open ? t.mid(open + 1, close - open - 1).trimmed().toInt(&ok) : 0;
        c.size = ok && n > 0 ? n : 255;
        return c;
    }
    static const QHash<QString, int> own = {
        {QStringLiteral("LONGTEXT"), dbMemo},  {QStringLiteral("TINYINT"), dbByte},
        {QStringLiteral("SMALLINT"), dbInteger}, {QStringLiteral("INTEGER"), dbLong},
        {QStringLiteral("REAL"), dbSingle},    {QStringLiteral("DOUBLE"), dbDouble},
        {QStringLiteral("CURRENCY"), dbCurrency}, {QStringLiteral("DATETIME"), dbDate},
        {QStringLiteral("BOOLEAN"), dbBoolean},
    };
    // The exact names must be tried before the search for parts: TINYINT and SMALLINT contain INT
    // and would both become dbLong.
    const auto it = own.constFind(t);
    if (it != own.constEnd()) {
        c.type = it.value();
    } else if (t.contains(QLatin1String("INT"))) {
        c.type = dbLong;
    } else if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB"))
               || t.contains(QLatin1String("TEXT"))) {
        c.type = dbMemo;
    } else if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA"))
               || t.contains(QLatin1String("DOUB"))) {
        c.type = dbDouble;
    } else if (t.isEmpty() || t.contains(QLatin1String("BLOB"))) {
        c.type = dbMemo;
    } else {
        c.type = dbDouble;
    }
    // Other types are never counters, even if the caller says so.
    c.autoNumber = autoIncrement && c.type == dbLong;
    c.size = c.type == dbText ? 255 : fixedSize(c.type);
    return c;
}

// Allows 1 to 64 characters, with no space in front and no control characters. The dot, "!" and
// brackets are refused because they separate and enclose names in Jet SQL.
void checkName(const QString& name)
{
    if (name.isEmpty() || name.size() > 64 || name.startsWith(QLatin1Char(' '))
        || name.contains(QLatin1Char('.')) || name.contains(QLatin1Char('!'))
        || name.contains(QLatin1Char('[')) || name.contains(QLatin1Char(']'))
        || name.contains(QLatin1Char('`'))) {
        raiseJet(3125, {name});
    }
    for (QChar ch : name) {
        if (ch.unicode() < 32)
            raiseJet(3125, {name});
    }
}

// SQLite's index names are shared by the whole database, so two tables could not both have an
// index "id"; with the table in front they are "a.id" and "b.id". The dot is unambiguous for names
// that passed checkName(). The result is not quoted.
QString indexSqlName(const QString& table, const QString& index)
{
    return table + QLatin1Char('.') + index;
}

} // namespace jet::sql

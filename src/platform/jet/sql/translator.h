#pragma once
// Jet SQL to SQLite: names resolved against the tables (case-insensitively,
// Finnish letters included), Jet's operators and functions, insertion order
// for plain reads, IN '<file>' through attached databases, SELECT ... INTO,
// INSERT ... SELECT matched by name, TOP with ties, TRANSFORM ... PIVOT.

#include "platform/jet/sql/ast.h"
#include "platform/jet/sql/schema.h"
#include "platform/runtime/variant.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

namespace jet::sql {

// What the translator asks of the connection.
class Catalog {
public:
    virtual ~Catalog() = default;
    // A table of the main database ("main") or of an attached file; nullptr
    // when there is none by that name (case-insensitive).
    virtual const TableSchema* table(const QString& db, const QString& name) = 0;
    // The schema name of a file of an IN clause, attaching it when needed
    // ("main" for the connection's own file); 3024/3044/3051 on a bad file.
    virtual QString attach(const QString& path) = 0;
};

struct Translation {
    enum Kind { Rows, Action, Crosstab };
    Kind kind = Rows;

    // Rows: one SELECT.
    QString sql;
    QList<ColumnInfo> columns;
    int rowidColumn = -1;
    QString baseTable;
    QString baseTableSql;
    // TOP n read without ranking the whole result: the reader keeps the
    // first topRows rows and those whose hidden key columns (from
    // topKeyColumn on, compared by the collation where topKeyCollated says)
    // tie with the last of them. -1: every row.
    long long topRows = -1;
    int topKeyColumn = -1;
    QList<bool> topKeyCollated;

    // Action: SQLite statements run in order as one step; the changes of
    // countStep are the rows affected (-1: none).
    QStringList steps;
    int countStep = -1;
    bool changesSchema = false;
    // A step that stores only values known to keep the target's CHECK
    // constraints: it runs without checking them row by row (-1: none).
    int uncheckedStep = -1;

    // Crosstab: the statement, run in two passes at open time.
    std::shared_ptr<const ast::Statement> statement;

    int paramCount = 0;              // "?" parameters of the statement
    QStringList files;               // IN files it depends on
};

Translation translateStatement(Catalog& catalog, const ast::Statement& st);

// A table name or a row-returning statement with a record set's Filter and
// Sort on top (either may be empty).
// streamTop: a TOP n over an explicit order may come as an ordered read
// whose reader stops by topRows.
Translation translateQuery(Catalog& catalog, const QString& source, const QString& filter,
                           const QString& sort, bool streamTop = false);

// TRANSFORM: the first pass gives the pivot values in column order; the
// second builds the crosstab with them bound after the statement's own
// parameters.
QString crosstabValuesSql(Catalog& catalog, const ast::Statement& st);
Translation crosstabSql(Catalog& catalog, const ast::Statement& st,
                        const QList<vb::Variant>& pivotValues);

// A criteria string over a row: "SELECT <0 or 1>" with the referenced
// columns as parameters 1..n; columnOfParam[i] is the row index of ?(i+1).
// Subqueries in it read the catalog's tables; without one they raise 3251.
struct CriteriaSql {
    QString sql;
    QList<int> columnOfParam;
};
CriteriaSql translateCriteria(const QString& expression, const QList<ColumnInfo>& columns,
                              Catalog* catalog = nullptr);

// The literal SQLite text of a string.
QString sqliteString(const QString& s);

} // namespace jet::sql

#pragma once
// The parsed form of a Jet SQL statement.

#include <QList>
#include <QString>
#include <memory>

namespace jet::sql::ast {

// How deep statements may nest (parentheses, NOT, signs, function calls,
// subqueries, joins): deeper ones raise 3360 "Kysely on liian monimutkainen." The
// parser, the translator and every later walk of the tree recurse about
// once per level, and at this depth all of them fit in a few hundred
// kilobytes of stack. SQLite itself takes less: its parser holds about a
// hundred open parentheses. Chains of AND, OR and "&" are not nesting.
inline constexpr int maxNesting = 100;

struct Select;
struct Expr;
using ExprPtr = std::shared_ptr<Expr>;
using SelectPtr = std::shared_ptr<Select>;

struct Expr {
    enum Kind {
        Null,       // Null literal
        Number,     // text = as written
        String,     // text = contents
        Date,       // text = contents of #...#
        Bool,       // True/False: number -1/0
        Column,     // [qualifier.]name
        Star,       // * or qualifier.* (only in Count(*) and select lists)
        Param,      // ? (index = its order in the statement)
        Unary,      // op: "-", "+", "NOT"
        Binary,     // op: "+", "-", "*", "/", "\\", "MOD", "^", "&", "=", "<>", "<", "<=", ">", ">=", "AND", "OR", "XOR", "EQV", "IMP"
        Between,    // args: value, low, high; negated
        InList,     // args: value, items...; negated
        InSelect,   // args: value; sub; negated
        Like,       // args: value, pattern; negated
        IsNull,     // args: value; negated (IS [NOT] NULL)
        Call,       // name(args); functions and aggregates
        Subquery,   // (SELECT ...) as a value
        Exists      // EXISTS (SELECT ...)
    };
    Kind kind = Null;
    QString text;        // literal text, operator, function name, column name
    QString qualifier;   // table or alias of a column or star
    QList<ExprPtr> args;
    SelectPtr sub;
    bool negated = false;
    bool distinct = false;   // Count(DISTINCT x)
    int index = 0;           // parameter number
    int pos = 0;             // offset in the statement, for messages

    Expr() = default;
    Expr(const Expr&) = default;
    Expr& operator=(const Expr&) = default;
    // Releases a long chain (a OR b OR ...) without one nested call per term.
    ~Expr();
};

struct SelectItem {
    ExprPtr expr;        // Star for * and t.*
    QString alias;
    bool hasAlias = false;
};

struct TableRef {
    QString name;
    QString alias;
    QString inPath;      // IN '<file>'
    bool hasIn = false;
    SelectPtr sub;       // (SELECT ...) AS x
};

struct From;
using FromPtr = std::shared_ptr<From>;
struct From {
    enum Kind { Table, Join };
    Kind kind = Table;
    TableRef table;
    enum JoinType { Inner, Left, Right, Cross };
    JoinType join = Inner;
    FromPtr left, right;
    ExprPtr on;
};

struct OrderItem {
    ExprPtr expr;
    bool desc = false;
};

struct Select {
    bool distinct = false;
    bool distinctRow = false;
    long long top = -1;
    bool topPercent = false;
    QList<SelectItem> items;
    bool hasInto = false;
    QString intoTable;
    QString intoPath;
    bool intoHasIn = false;
    QList<FromPtr> from;          // comma-separated sources
    ExprPtr where;
    QList<ExprPtr> groupBy;
    ExprPtr having;
    QList<OrderItem> orderBy;
    struct Union {
        bool all = false;
        SelectPtr select;
    };
    QList<Union> unions;
};

struct Transform {
    ExprPtr value;               // the aggregate
    QString valueAlias;
    SelectPtr select;
    ExprPtr pivot;
    QList<ExprPtr> pivotIn;      // PIVOT x IN (...)
};

struct ColumnDef {
    QString name;
    QString typeName;            // as written, upper case
    int size = -1;
    bool notNull = false;
    bool primaryKey = false;
    bool unique = false;
};

struct IndexDef {
    QString name;
    QString table;
    QList<QString> columns;
    QList<bool> descending;
    bool unique = false;
    bool primary = false;
    bool disallowNull = false;
};

struct Statement {
    enum Kind { SelectStmt, TransformStmt, InsertStmt, UpdateStmt, DeleteStmt, CreateTableStmt,
                AlterAddStmt, AlterDropStmt, DropTableStmt, CreateIndexStmt, DropIndexStmt };
    Kind kind = SelectStmt;
    SelectPtr select;            // SELECT, INSERT ... SELECT
    std::shared_ptr<Transform> transform;

    // INSERT
    QString table;               // also UPDATE target name, CREATE/ALTER/DROP table
    QString tablePath;           // INSERT INTO t IN '<file>'
    bool tableHasIn = false;
    QList<QString> columns;      // INSERT column list
    QList<QList<ExprPtr>> values;   // INSERT ... VALUES

    // UPDATE / DELETE
    QList<FromPtr> from;         // UPDATE sources, DELETE FROM sources
    QList<QPair<ExprPtr, ExprPtr>> sets;   // column, value
    QString deleteTable;         // DELETE t.* FROM ...
    ExprPtr where;

    // DDL
    QList<ColumnDef> columnDefs;
    QList<IndexDef> constraints; // CONSTRAINT ... PRIMARY KEY / UNIQUE
    IndexDef index;
    QString dropColumn;

    int paramCount = 0;
};

} // namespace jet::sql::ast

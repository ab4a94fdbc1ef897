#pragma once
// The translator's own parts, shared by its source files.

#include "platform/jet/sql/ast.h"
#include "platform/jet/sql/errors.h"
#include "platform/jet/sql/functions.h"
#include "platform/jet/sql/parser.h"
#include "platform/jet/sql/translator.h"

#include <QHash>
#include <QPair>
#include <QSet>
#include <functional>
#include <optional>

namespace jet::sql::detail {

using namespace ast;

// Where an expression stands decides what a value that does not convert
// does: WHERE, ORDER BY, GROUP BY and criteria raise (3464), the values an
// INSERT or UPDATE stores become Null.
enum Mode { Strict, Lenient };

inline const QString kCollate = QStringLiteral(" COLLATE ") + QLatin1String(collationName);
inline const QString kRowid = QStringLiteral("__rowid");

struct Emitted {
    QString sql;
    int type = 0;           // field type; 0 when not known
    int size = 0;
    bool cond = false;      // an SQLite truth value (1/0/Null), not Jet's -1/0
    bool aggregate = false;
    bool nullLiteral = false;
    bool stringLiteral = false;
    QString baseTable, baseColumn;
    // A stored column's value as read: it keeps the column's own rule
    // (TableSchema::checked).
    bool checkedColumn = false;
    // A stored column whose DateKey an index holds (TableSchema::dateKeyed).
    bool dateKeyed = false;
    // A criteria row value: the affinity of its stored column, 'T' text,
    // 'R' real, 'N' numeric; 0 for any other value. A bound value has none,
    // a query's column has, and a comparison of values of two kinds converts
    // by it ("Numero = 10" on a text column compares texts).
    char affinity = 0;
};

// Whether a comparison of the two converts neither: both texts or both numbers.
inline bool sameKind(const Emitted& a, const Emitted& b)
{
    if (isTextType(a.type))
        return isTextType(b.type);
    return (isNumberType(a.type) || a.cond) && (isNumberType(b.type) || b.cond);
}

// A criteria row value takes its column's affinity back.
inline void useAffinity(Emitted& e)
{
    if (e.affinity == 'T')
        e.sql = QStringLiteral("(CAST(") + e.sql + QStringLiteral(" AS TEXT)") + kCollate + QLatin1Char(')');
    else if (e.affinity)
        e.sql = QStringLiteral("CAST(") + e.sql + (e.affinity == 'R' ? QStringLiteral(" AS REAL)") : QStringLiteral(" AS NUMERIC)"));
    e.affinity = 0;
}

// ... where it is compared with a value of another kind, as the column
// would be in a query.
inline void useAffinity(Emitted& e, const Emitted& other)
{
    if (e.affinity && !sameKind(e, other))
        useAffinity(e);
}

struct Source {
    QString jetName;        // the alias, or the table's name
    QString table;          // stored table name; empty for a subquery
    QString db;
    QString ref;            // alias in the SQLite text
    QString fromSql;
    QList<ColumnInfo> columns;
    QList<bool> checked;    // a table's TableSchema::checked
    QList<bool> dateKeyed;  // and its TableSchema::dateKeyed
    bool isTable = false;

    int find(const QString& name) const
    {
        for (int i = 0; i < columns.size(); ++i) {
            if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }
};

struct Scope {
    QList<Source> sources;
    Scope* outer = nullptr;
    // Output names usable in ORDER BY and record-set filters.
    const QList<ColumnInfo>* outputs = nullptr;
    const QStringList* outputSql = nullptr;
    // Criteria: row columns are parameters.
    const QList<ColumnInfo>* rowColumns = nullptr;
    QList<int>* rowParams = nullptr;
};

struct SelectParts {
    QStringList items;
    QList<ColumnInfo> columns;
    // Per item: a stored column's value that keeps its column's own rule.
    QList<bool> checkedItems;
    bool distinct = false;
    QString from, where, groupBy, having;
    QStringList orderKeys;
    bool explicitOrder = false;
    // The values of an explicit order's keys (the rowid left out), and
    // whether each compares by the collation: what a TOP's ties are told by.
    QStringList rankValues;
    QList<bool> rankCollated;
    QString rowid;               // "t0".rowid of an updatable read
    QString baseTable, baseTableSql;
    long long top = -1;
    bool topPercent = false;
    QList<QPair<bool, QString>> unions;
    bool aggregate = false;
};

inline bool isNumeric(int type) { return isNumberType(type); }

inline QString aggregateCanonical(const QString& name)
{
    static const QHash<QString, QString> names = {
        {QStringLiteral("sum"), QStringLiteral("Sum")},     {QStringLiteral("count"), QStringLiteral("Count")},
        {QStringLiteral("avg"), QStringLiteral("Avg")},     {QStringLiteral("min"), QStringLiteral("Min")},
        {QStringLiteral("max"), QStringLiteral("Max")},     {QStringLiteral("first"), QStringLiteral("First")},
        {QStringLiteral("last"), QStringLiteral("Last")},   {QStringLiteral("stdev"), QStringLiteral("StDev")},
        {QStringLiteral("stdevp"), QStringLiteral("StDevP")}, {QStringLiteral("var"), QStringLiteral("Var")},
        {QStringLiteral("varp"), QStringLiteral("VarP")}};
    return names.value(name.toLower(), name);
}

class Translator {
public:
    explicit Translator(Catalog* catalog) : m_catalog(catalog) {}

    Emitted expr(const ExprPtr& e, Scope& s, Mode m);
    SelectParts select(const Select& sel, Scope* outer, Mode itemMode,
                       const ExprPtr& extraWhere = {}, const QList<OrderItem>* replaceOrder = nullptr);
    QString assemble(const SelectParts& p, const std::function<QString(int, const QString&)>& wrap,
                     bool withRowid) const;

    Translation statement(const Statement& st);
    // stream: a TOP n over an explicit order is read in that order with
    // its keys as hidden columns, for the reader to stop at (topRows).
    Translation rows(const Select& sel, const ExprPtr& filter = {},
                     const QList<OrderItem>* sort = nullptr, bool stream = false);
    QString streamedTop(const SelectParts& p, Translation& t) const;
    QString crosstabValues(const Statement& st);
    Translation crosstab(const Statement& st, const QList<vb::Variant>& values);
    void crosstabColumns(const Transform& tr, Scope& scope, const Emitted& pivot, const QList<vb::Variant>& values,
                        int first, SelectParts& p);
    void crosstabGroups(const Select& sel, Scope& scope, SelectParts& p);
    CriteriaSql criteria(const QString& text, const QList<ColumnInfo>& columns);

    void finish() const
    {
        if (!m_unresolved.isEmpty())
            raiseJet(3061, {QString::number(m_unresolved.size())});
    }

    QStringList files;
    int paramCount = 0;

private:
    static QString value(const Emitted& e)
    {
        return e.cond ? QStringLiteral("(-(%1))").arg(e.sql) : e.sql;
    }
    static QString condition(const Emitted& e) { return e.sql; }
    // Dates and Singles are plain numbers to SQLite; their text needs the type.
    static bool typedNumber(int type) { return type == dbDate || type == dbSingle; }
    // Either of the two, row by row, read back as a Single: a Single with a
    // Single or a whole number that a Single holds exactly (Byte, Integer,
    // Boolean, a written number up to 32767).
    static bool singleWith(const Emitted& a, const Emitted& b)
    {
        const auto fits = [](const Emitted& e) {
            bool whole = false;
            const int n = e.sql.toInt(&whole);
            return e.type == dbSingle || e.type == dbByte || e.type == dbInteger || e.type == dbBoolean || e.cond
                   || (e.type == dbLong && whole && n >= -32768 && n <= 32767);
        };
        return (a.type == dbSingle || b.type == dbSingle) && fits(a) && fits(b);
    }
    // The text form of a value for "&", LIKE and the text functions.
    static QString textOperand(const Emitted& e, Mode m)
    {
        if (typedNumber(e.type))
            return fn(QStringLiteral("typedtext"), m, true) + QLatin1Char('(') + e.sql + QStringLiteral(", ")
                   + QString::number(e.type) + QLatin1Char(')');
        return value(e);
    }
    static QString fn(const QString& name, Mode m, bool canFail)
    {
        return (canFail && m == Lenient ? QStringLiteral("jetn_") : QStringLiteral("jet_")) + name;
    }

    Emitted literal(const Expr& e);
    Emitted unary(const Expr& e, Scope& s, Mode m);
    Emitted between(const Expr& e, Scope& s, Mode m);
    // For CDate(<text column>) compared with constants: DateKey(<column>),
    // which the period indexes hold; nothing for any other value.
    std::optional<Emitted> dateKey(const Expr& e, Scope& s, Mode m);
    Emitted inList(const Expr& e, Scope& s, Mode m);
    Emitted subquery(const Expr& e, Scope& s, Mode m);
    Emitted like(const Expr& e, Scope& s, Mode m);
    Emitted isNull(const Expr& e, Scope& s, Mode m);
    Emitted column(const Expr& e, Scope& s);
    Emitted call(const Expr& e, Scope& s, Mode m);
    Emitted iif(const Expr& e, Scope& s, Mode m);
    Emitted nz(const Expr& e, Scope& s, Mode m);
    Emitted aggregate(const Expr& e, const QString& lname, Scope& s, Mode m);
    Emitted function(const Expr& e, Scope& s, Mode m);
    static void functionType(Emitted& r, const FunctionSpec& spec, const QString& key, int firstType, int firstSize);
    Emitted binary(const Expr& e, Scope& s, Mode m);
    Emitted comparison(const QString& op, Emitted a, Emitted b, Mode m);
    QString storeWrap(const QString& sql, int targetType, int sourceType) const;
    bool needsStore(int targetType, int sourceType) const;

    Source tableSource(const TableRef& t, Scope* outer);
    QString fromSql(const FromPtr& f, Scope& s, Scope* outer);
    const TableSchema& targetTable(const QString& name, bool hasIn, const QString& path,
                                   int missingError, QString* db);
    QString outputName(const SelectItem& it, const Emitted& em);
    void selectItems(const Select& sel, Scope& scope, Mode itemMode, SelectParts& p);
    static void starItems(const Expr& star, const Scope& scope, const QMap<QString, int>& nameCount, SelectParts& p);
    void selectWhere(const Select& sel, Scope& scope, const ExprPtr& extraWhere, SelectParts& p);
    QStringList selectGroups(const Select& sel, Scope& scope, SelectParts& p);
    void selectUnions(const Select& sel, Scope* outer, Mode itemMode, SelectParts& p);
    void selectOrder(const Select& sel, const QList<OrderItem>& order, Scope& scope, const QStringList& groupKeys,
                     bool single, SelectParts& p);

    Translation insert(const Statement& st);
    Translation update(const Statement& st);
    Translation remove(const Statement& st);
    Translation selectInto(const Select& sel);
    Translation createTable(const Statement& st);
    Translation ddl(const Statement& st);

    // One level of nesting for as long as it lives; 3360 beyond maxNesting.
    class Nest {
    public:
        explicit Nest(Translator& t) : m_t(t)
        {
            if (m_t.m_depth >= maxNesting)
                raiseJet(3360);
            ++m_t.m_depth;
        }
        ~Nest() { --m_t.m_depth; }
        Nest(const Nest&) = delete;
        Nest& operator=(const Nest&) = delete;

    private:
        Translator& m_t;
    };
    Emitted chain(const Expr& e, Scope& s, Mode m);

    Catalog* m_catalog;
    int m_depth = 0;
    int m_alias = 0;
    int m_exprName = 1000;
    QSet<QString> m_unresolved;
};

} // namespace jet::sql::detail

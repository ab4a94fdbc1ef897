/*
 * Translates a parsed Jet SQL tree into SQLite text. Expressions are built from the leaves up:
 * each step yields an Emitted with its SQL and facts such as type, truth-value flag and aggregate
 * flag, from which the parent picks an operator, a runtime function or a collation. select()
 * gathers the clauses in SelectParts, and assemble() or streamedTop() joins them into one
 * statement. FROM has to be translated first, since column names resolve against the sources it
 * adds to the Scope; scopes link outward for correlated subqueries. Table aliases, parameter count
 * and attached files are kept in the Translator, so one instance serves one statement.
 */
#include "platform/jet/sql/translator.h"

#include "platform/jet/sql/translator_internal.h"

#include "platform/jet/sql/errors.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/error.h"
#include "platform/runtime/numbers.h"

#include <QRegularExpression>
#include <cmath>
#include <optional>
#include <QVarLengthArray>

namespace jet::sql {

using namespace ast;
using namespace detail;

// Doubling the apostrophe is the one escape a SQLite string literal needs: O'Neil becomes
// 'O''Neil'. A backslash has no special meaning there and passes unchanged.
QString sqliteString(const QString& s)
{
    QString t = s;
    t.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

namespace {

// #m/d/yyyy#, #yyyy-mm-dd#, with an optional time; or a time alone.
double dateLiteral(const QString& text)
{
    // The slash form reads month first, whatever the locale: #3/4/2025# is 4 March. Group 4 takes
    // whatever follows the date as the time.
    static const QRegularExpression us(
        QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{2,4})(?:\\s+(.*))?$"));
    // Cannot compete with the slash form: that one needs a slash after at most two digits, this
    // one a hyphen after four.
    static const QRegularExpression iso(
        QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:\\s+(.*))?$"));
    // At least one colon group and an AM or PM are required. "2:30 PM" matches; "14:30" and "2 PM"
    // do not and go to the runtime's CDate below.
    static const QRegularExpression clock(QStringLiteral("^\\s*\\d{1,2}(?::\\d{1,2}){1,2}\\s*[AP]M\\s*$"),
                                          QRegularExpression::CaseInsensitiveOption);
    double day = 0;
    QString time;
    QRegularExpressionMatch m = us.match(text);
    try {
        if (m.hasMatch()) {
            day = vb::DateSerial(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
            time = m.captured(4);
        } else if ((m = iso.match(text)).hasMatch()) {
            day = vb::DateSerial(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
            time = m.captured(4);
        } else if (clock.match(text).hasMatch()) {
            // A time of day alone with AM or PM: day 0, 30.12.1899.
            time = text;
        } else {
            // Every other spelling is left whole to the runtime. The return sits inside the try,
            // so a text CDate refuses also ends as error 3075.
            return vb::CDate(text);
        }
        if (!time.trimmed().isEmpty()) {
            // Upper case lets "pm" and "PM" meet the same suffix test; the marker is cut off
            // before TimeValue sees the text.
            QString t = time.trimmed().toUpper();
            bool pm = false, am = false;
            if (t.endsWith(QLatin1String("PM"))) {
                pm = true;
                t.chop(2);
            } else if (t.endsWith(QLatin1String("AM"))) {
                am = true;
                t.chop(2);
            }
            // The marker is applied as half a day on the 24-hour reading. "2:30 PM" reads as 0.104
            // and becomes 0.604; "12:30 AM" reads as 0.521 and becomes 0.021; "12:30 PM" is
            // already at or above 0.5 and stays.
            double tv = vb::TimeValue(t.trimmed());
            if (pm && tv < 0.5)
                tv += 0.5;
            if (am && tv >= 0.5)
                tv -= 0.5;
            day += tv;
        }
    } catch (const vb::Error&) {
        // The text is put back between its # signs, so the message shows the literal as it stood
        // in the statement.
        raiseJet(3075, {QLatin1Char('#') + text + QLatin1Char('#')});
    }
    return day;
}

// The affinity of a criteria row value's stored column (see Emitted::affinity).
char rowAffinity(const ColumnInfo& c)
{
    if (c.baseColumn.isEmpty())
        return 0;   // an expression's value has no affinity in a query either
    if (isTextType(c.type))
        return 'T';
    // Has to come before the isNumberType test, which covers Single and Double too and would give
    // them 'N'. Currency, Date and Boolean do end up as 'N'.
    if (c.type == dbSingle || c.type == dbDouble)
        return 'R';
    return isNumberType(c.type) ? 'N' : 0;
}

// DateKey's value for a text that is no date, as SQL.
QString noDate()
{
    // One decimal is written so that SQLite reads the constant as a REAL, like the keys it is
    // compared with.
    return QString::number(dateKeyNoDate, 'f', 1);
}

// A value that is the same on every row: a literal, a parameter, or a date
// function of such values (DateValue('1.1.2026')).
bool constantBound(const Expr& e)
{
    switch (e.kind) {
    case Expr::Number:
    case Expr::String:
    case Expr::Date:
    case Expr::Param:
        return true;
    case Expr::Unary:
        // Minus is the one unary operator accepted, so -5 is constant while NOT and unary plus are
        // not. Refusing a form costs no correctness: the condition is then written without the
        // index part.
        return e.text == QLatin1String("-") && constantBound(*e.args[0]);
    case Expr::Call: {
        static const QSet<QString> dates = {QStringLiteral("datevalue"), QStringLiteral("cdate"),
                                            QStringLiteral("dateserial")};
        // The arguments are checked recursively: DateSerial(2026, 1, 1) is constant,
        // DateSerial(Year([D]), 1, 1) is not, since Year is outside the list and reads a column.
        if (!dates.contains(e.text.toLower()))
            return false;
        for (const ExprPtr& a : e.args) {
            if (!constantBound(*a))
                return false;
        }
        return true;
    }
    default:
        return false;
    }
}

// The day of a bound known when the statement is translated: a date
// literal, or DateValue or CDate of a text literal.
std::optional<double> literalDay(const Expr& e)
{
    // The result serves between() for measuring a period, not as a value in the SQL. No result
    // means the length is unknown, as with a parameter, and the period is then not treated as
    // long.
    try {
        if (e.kind == Expr::Date)
            return dateLiteral(e.text);
        if (e.kind == Expr::Call && e.args.size() == 1 && e.args[0]->kind == Expr::String) {
            const QString f = e.text.toLower();
            // CDate of a text can carry a time of day; floor drops it, so both function names give
            // a whole day here. A date literal above keeps its time.
            if (f == QLatin1String("datevalue") || f == QLatin1String("cdate"))
                return std::floor(vb::CDate(e.args[0]->text));
        }
    } catch (const vb::Error&) {
        // No day here: the statement's own CDate reports the text.
        return std::nullopt;
    }
    return std::nullopt;
}

// A billing database holds a year: a period of more than a quarter of it is
// read faster by one pass over the table than by a walk of the date index.
constexpr double LongestIndexedPeriod = 92;

// 3075 for a function given the wrong number of arguments.
[[noreturn]] void wrongArguments(const Expr& e)
{
    raiseJet(3075, {e.text + QStringLiteral("()")});
}

} // namespace

namespace detail {

// --- expressions -------------------------------------------------------------

Emitted Translator::column(const Expr& e, Scope& scope)
{
    // With rowColumns set there is no FROM: the expression is tested against one row's values, and
    // a column becomes a numbered parameter. An unknown name raises 3070 here, where a statement
    // would take it for a parameter nobody gave.
    if (scope.rowColumns) {
        // "Table.Column" names a joined set's column by either form.
        const QString full = e.qualifier.isEmpty() ? QString() : e.qualifier + QLatin1Char('.') + e.text;
        int match = -1;
        // Pass 0 serves qualified names: a column stored under the full "Table.Column" name, or
        // the plain name with a matching base table. Pass 1 takes the plain name, for a qualified
        // reference only when the column records no base table. An unqualified name starts at pass
        // 1, and the first match wins.
        for (int pass = full.isEmpty() ? 1 : 0; pass < 2 && match < 0; ++pass) {
            for (int i = 0; i < scope.rowColumns->size() && match < 0; ++i) {
                const ColumnInfo& ci = scope.rowColumns->at(i);
                if (pass == 0 ? ci.name.compare(full, Qt::CaseInsensitive) == 0
                                    || (ci.name.compare(e.text, Qt::CaseInsensitive) == 0
                                        && ci.baseTable.compare(e.qualifier, Qt::CaseInsensitive) == 0)
                              : ci.name.compare(e.text, Qt::CaseInsensitive) == 0
                                    && (full.isEmpty() || ci.baseTable.isEmpty()))
                    match = i;
            }
        }
        if (match >= 0) {
            // rowParams lists the column index behind each parameter, in order of first use, and a
            // repeated name shares its parameter. Columns 4, 2, 4 are written ?1, ?2, ?1 and leave
            // the list as 4, 2. The caller binds by this list, so its order must not change
            // afterwards.
            int p = int(scope.rowParams->indexOf(match));
            if (p < 0) {
                scope.rowParams->append(match);
                p = int(scope.rowParams->size()) - 1;
            }
            const ColumnInfo& ci = scope.rowColumns->at(match);
            Emitted em;
            em.sql = QLatin1Char('?') + QString::number(p + 1);
            // A bound parameter has no affinity in SQLite, unlike the stored column it stands for.
            // The column's affinity travels along so that comparisons can apply it.
            em.affinity = rowAffinity(ci);
            em.type = ci.type;
            em.size = ci.size;
            return em;
        }
        raiseJet(3070, {full.isEmpty() ? e.text : full});
    }
    // Scopes are tried from the inside out, and the first one that knows the name ends the search.
    // An inner column therefore hides an outer one of the same name without an ambiguity error.
    for (Scope* s = &scope; s; s = s->outer) {
        const Source* found = nullptr;
        int foundCol = -1;
        for (const Source& src : s->sources) {
            // A qualifier may be the alias or the stored table name, so an aliased table still
            // answers to its own name. A derived table has an empty table name and answers to its
            // alias.
            if (!e.qualifier.isEmpty()
                && src.jetName.compare(e.qualifier, Qt::CaseInsensitive) != 0
                && !(src.table.compare(e.qualifier, Qt::CaseInsensitive) == 0 && !src.table.isEmpty()))
                continue;
            const int c = src.find(e.text);
            if (c < 0)
                continue;
            // Two sources of one scope with the same column make an unqualified name ambiguous. A
            // qualified name leaves the loop at its first hit and does not get here.
            if (found)
                raiseJet(3079, {e.text});
            found = &src;
            foundCol = c;
            if (!e.qualifier.isEmpty())
                break;
        }
        if (found) {
            const ColumnInfo& ci = found->columns[foundCol];
            Emitted em;
            // The SQL uses the generated source name (t0, t1, ...) and the stored column name, not
            // the query's own alias or letter case.
            em.sql = sqliteName(found->ref) + QLatin1Char('.') + sqliteName(ci.name);
            em.type = ci.type;
            em.size = ci.size;
            // A column of a stored table is its own origin; one from a view or derived table hands
            // on the origin recorded for it further in.
            em.baseTable = found->isTable ? found->table : ci.baseTable;
            em.baseColumn = found->isTable ? ci.name : ci.baseColumn;
            // Both flags describe a stored column, so a view or derived table leaves them false.
            // value() also yields false when the list is shorter than the columns.
            em.checkedColumn = found->isTable && found->checked.value(foundCol);
            em.dateKeyed = found->isTable && found->dateKeyed.value(foundCol);
            if (em.baseColumn.isEmpty() && !found->isTable)
                em.baseColumn = ci.name;
            return em;
        }
        // Output names are tried after the sources of the same scope, so a source column wins over
        // an equal alias. outputs is set for ORDER BY and for a record set's Filter; the item's
        // SQL is repeated here in parentheses to keep its precedence.
        if (e.qualifier.isEmpty() && s->outputs) {
            for (int i = 0; i < s->outputs->size(); ++i) {
                if (s->outputs->at(i).name.compare(e.text, Qt::CaseInsensitive) == 0) {
                    Emitted em;
                    em.sql = QLatin1Char('(') + s->outputSql->at(i) + QLatin1Char(')');
                    em.type = s->outputs->at(i).type;
                    em.size = s->outputs->at(i).size;
                    return em;
                }
            }
        }
    }
    // Jet takes an unknown name for a parameter that nobody gave.
    m_unresolved.insert((e.qualifier.isEmpty() ? QString() : e.qualifier + QLatin1Char('.')) + e.text.toLower());
    // The name is emitted as NULL so that translation can go on. nullLiteral lets IIf take its
    // result type from the other branch.
    Emitted em;
    em.sql = QStringLiteral("NULL");
    em.nullLiteral = true;
    return em;
}

// Works on copies of its operands, since either may be rewrapped. dateKey's column key comes
// through here as well, so a bound is converted the same way in the index part and in the deciding
// part of a condition.
Emitted Translator::comparison(const QString& op, Emitted a, Emitted b, Mode m)
{
    // A date against a text: the text is read as a date.
    if (a.type == dbDate && isTextType(b.type)) {
        // The operand is now a function result: it is no longer a bare truth value, and the
        // affinity of the column inside it must not be applied again.
        b.sql = fn(QStringLiteral("cdate"), m, true) + QLatin1Char('(') + value(b) + QLatin1Char(')');
        b.cond = false;
        b.type = dbDate;
        b.affinity = 0;
    } else if (b.type == dbDate && isTextType(a.type)) {
        a.sql = fn(QStringLiteral("cdate"), m, true) + QLatin1Char('(') + value(a) + QLatin1Char(')');
        a.cond = false;
        a.type = dbDate;
        a.affinity = 0;
    }
    // Done in both directions, because either operand may be the one that carries the affinity.
    useAffinity(a, b);
    useAffinity(b, a);
    Emitted r;
    r.cond = true;
    r.type = dbBoolean;
    r.aggregate = a.aggregate || b.aggregate;
    // The Finnish collation is added when neither side is numeric. Written after the right
    // operand, it governs the whole comparison, as an explicit COLLATE on either side does in
    // SQLite.
    const bool collate = !isNumeric(a.type) && !isNumeric(b.type);
    r.sql = QStringLiteral("(%1 %2 %3%4)")
                .arg(value(a), op, value(b), collate ? kCollate : QString());
    return r;
}

Emitted Translator::binary(const Expr& e, Scope& s, Mode m)
{
    const QString op = e.text;
    // These three may run to thousands of terms, so they leave before the operands are translated
    // by the recursive calls below.
    if (op == QLatin1String("AND") || op == QLatin1String("OR") || op == QLatin1String("&"))
        return chain(e, s, m);
    if (op == QLatin1String("XOR") || op == QLatin1String("EQV") || op == QLatin1String("IMP")) {
        const Emitted a = expr(e.args[0], s, m);
        const Emitted b = expr(e.args[1], s, m);
        // Both sides are first reduced to SQLite's 0 or 1. -1 and 5 are both true, yet compared
        // directly they differ, and XOR would come out true; reduced, they are both 1. Null stays
        // Null.
        const QString ta = QStringLiteral("(%1 <> 0)").arg(value(a));
        const QString tb = QStringLiteral("(%1 <> 0)").arg(value(b));
        Emitted r;
        r.cond = true;
        r.type = dbBoolean;
        r.aggregate = a.aggregate || b.aggregate;
        if (op == QLatin1String("XOR"))
            r.sql = QStringLiteral("(%1 <> %2)").arg(ta, tb);
        else if (op == QLatin1String("EQV"))
            r.sql = QStringLiteral("(%1 = %2)").arg(ta, tb);
        else
            r.sql = QStringLiteral("((NOT %1) OR %2)").arg(ta, tb);
        return r;
    }
    Emitted a = expr(e.args[0], s, m);
    Emitted b = expr(e.args[1], s, m);
    static const QSet<QString> comparisons = {QStringLiteral("="), QStringLiteral("<>"),
                                              QStringLiteral("<"), QStringLiteral("<="),
                                              QStringLiteral(">"), QStringLiteral(">=")};
    if (comparisons.contains(op)) {
        Emitted r = comparison(op, a, b, m);
        // "Not equal" is no range that an index walk could narrow, so it gets no key part.
        if (op == QLatin1String("<>"))
            return r;
        // A period bound: the same comparison on DateKey lets SQLite walk
        // the column's index, and CDate's still decides.
        std::optional<Emitted> key;
        // CDate([D]) >= #1/1/2026# becomes ((key = noDate OR key >= 46023.0) AND the plain
        // condition). The bound is tested first, so the column is translated a second time only
        // when it can pay off. With the bound on the left the operands keep their places, so the
        // operator needs no mirroring.
        if (constantBound(*e.args[1]) && (key = dateKey(*e.args[0], s, m)))
            r.sql = QStringLiteral("((%1 = %2 OR %3) AND %4)").arg(key->sql, noDate(), comparison(op, *key, b, m).sql, r.sql);
        else if (constantBound(*e.args[0]) && (key = dateKey(*e.args[1], s, m)))
            r.sql = QStringLiteral("((%1 = %2 OR %3) AND %4)").arg(key->sql, noDate(), comparison(op, a, *key, m).sql, r.sql);
        return r;
    }

    Emitted r;
    r.aggregate = a.aggregate || b.aggregate;
    // A condition counts as a number in arithmetic, since as a value it is a truth number.
    const bool numA = isNumeric(a.type) || a.cond;
    const bool numB = isNumeric(b.type) || b.cond;
    const bool bothNumeric = numA && numB;
    auto numericType = [&]() {
        const int ta = a.cond ? dbLong : a.type;
        const int tb = b.cond ? dbLong : b.type;
        // A Single with a Single or a small integer stays a Single, as in the runtime.
        const auto small = [](int t) { return t == dbSingle || t == dbByte || t == dbInteger || t == dbBoolean; };
        // Single with Integer stays Single, while Single with Long or Currency fails the small()
        // test and becomes Double below.
        if ((ta == dbSingle || tb == dbSingle) && small(ta) && small(tb))
            return int(dbSingle);
        if (ta == dbDouble || tb == dbDouble || ta == dbSingle || tb == dbSingle)
            return int(dbDouble);
        // Tested after the floating types: Currency with Double is Double, Currency with Long is
        // Currency.
        if (ta == dbCurrency || tb == dbCurrency)
            return int(dbCurrency);
        return int(dbLong);
    };
    if (op == QLatin1String("+") || op == QLatin1String("-")) {
        if (bothNumeric) {
            r.sql = QStringLiteral("(%1 %2 %3)").arg(value(a), op, value(b));
            // Two dates subtracted give a count of days, a Double. A date plus or minus a number
            // is still a date, so its type is kept for formatting and for later comparisons.
            if (a.type == dbDate && b.type == dbDate)
                r.type = op == QLatin1String("-") ? dbDouble : dbDate;
            else if (a.type == dbDate || b.type == dbDate)
                r.type = dbDate;
            else
                r.type = numericType();
        } else if (op == QLatin1String("+") && isTextType(a.type) && isTextType(b.type)) {
            // Plain || passes Null on: "+" with a Null side gives Null, while "&" in chain() reads
            // a Null as an empty text.
            r.sql = QStringLiteral("(%1 || %2)").arg(a.sql, b.sql);
            r.type = dbText;
            r.size = 255;
        } else {
            // Types that are mixed or unknown until run time, such as a parameter's, go to a
            // runtime function that decides from the actual values. It is marked as able to fail,
            // because a text may not be a number.
            r.sql = QStringLiteral("%1(%2, %3)")
                        .arg(fn(op == QLatin1String("+") ? QStringLiteral("add") : QStringLiteral("sub"), m, true),
                             value(a), value(b));
            // A date and a number, even one written as text, is a date.
            if (a.type == dbDate || b.type == dbDate)
                r.type = dbDate;
            else
                r.type = (isNumeric(a.type) || isNumeric(b.type)) ? int(dbDouble) : 0;
        }
        return r;
    }
    if (op == QLatin1String("*")) {
        if (bothNumeric) {
            r.sql = QStringLiteral("(%1 * %2)").arg(value(a), value(b));
            r.type = numericType();
        } else {
            r.sql = QStringLiteral("%1(%2, %3)").arg(fn(QStringLiteral("mul"), m, true), value(a), value(b));
            r.type = dbDouble;
        }
        return r;
    }
    if (op == QLatin1String("/")) {
        // SQLite divides two integers as integers, so 7 / 2 would give 3. The factor 1.0 makes the
        // dividend real and gives 3.5.
        if (bothNumeric)
            r.sql = QStringLiteral("(%1 * 1.0 / %2)").arg(value(a), value(b));
        else
            r.sql = QStringLiteral("%1(%2, %3)").arg(fn(QStringLiteral("div"), m, true), value(a), value(b));
        r.type = dbDouble;
        return r;
    }
    // Whatever operator is left after the branches above is taken as a power. All three go to
    // runtime functions even when both operands are numeric.
    const QString name = op == QLatin1String("\\") ? QStringLiteral("idiv")
                         : op == QLatin1String("MOD") ? QStringLiteral("mod")
                                                      : QStringLiteral("pow");
    r.sql = QStringLiteral("%1(%2, %3)").arg(fn(name, m, true), value(a), value(b));
    r.type = name == QLatin1String("pow") ? dbDouble : dbLong;
    return r;
}

// "a OR b OR c", "a AND b AND c", "a & b & c": the parser leaves them as a
// left-deep tree, as long as the statement has terms. Taken as one list,
// they need no nested calls here, and SQLite gets them without nesting too
// (its parser stack holds about a hundred open parentheses).
Emitted Translator::chain(const Expr& e, Scope& s, Mode m)
{
    const QString& op = e.text;
    // Holds pointers into the tree, which must stay unchanged while this method runs.
    QVarLengthArray<const ExprPtr*, 16> operands;   // last term first
    const Expr* at = &e;
    // Walks down the left side as long as the operator is the same. For "a OR b OR c" it collects
    // c, b, a. A different operator ends the walk, so in "(a AND b) OR c" the AND is one operand
    // and is translated by its own call.
    for (;;) {
        operands.append(&at->args[1]);
        const ExprPtr& left = at->args[0];
        if (left->kind != Expr::Binary || left->text != op) {
            operands.append(&left);
            break;
        }
        at = left.get();
    }
    // Up to a hundred terms go as one flat list; more go as a list of
    // lists, so that SQLite's limits (1000 levels of expression, 127
    // function arguments) hold thousands.
    static constexpr qsizetype group = 100;
    // Joining in groups keeps the meaning because AND, OR and & can be bracketed freely as long as
    // the order stays. 250 terms become three groups of 100, 100 and 50; beyond 10,000 terms the
    // groups are themselves grouped in another round.
    auto grouped = [](QStringList terms, const QString& open, const QString& glue, const QString& close) {
        while (terms.size() > group) {
            QStringList groups;
            for (qsizetype i = 0; i < terms.size(); i += group)
                groups.append(open + terms.mid(i, group).join(glue) + close);
            terms = groups;
        }
        return open + terms.join(glue) + close;
    };
    Emitted r;
    QStringList terms;
    if (op != QLatin1String("&")) {
        r.cond = true;
        r.type = dbBoolean;
        const QLatin1String glue = op == QLatin1String("OR") ? QLatin1String(" OR ") : QLatin1String(" AND ");
        const bool flat = operands.size() <= group;
        // A short list is written straight into the result without an intermediate list; the terms
        // list is filled for long ones.
        if (flat)
            r.sql = QLatin1Char('(');
        // Counts down because the operands were collected last first; this restores the written
        // order.
        for (qsizetype i = operands.size() - 1; i >= 0; --i) {
            const Emitted p = expr(*operands[i], s, m);
            r.aggregate = r.aggregate || p.aggregate;
            if (!flat) {
                terms.append(condition(p));
                continue;
            }
            if (i != operands.size() - 1)
                r.sql += glue;
            r.sql += condition(p);
        }
        if (flat)
            r.sql += QLatin1Char(')');
        else
            r.sql = grouped(terms, QStringLiteral("("), glue, QStringLiteral(")"));
        return r;
    }
    QList<Emitted> parts;
    parts.reserve(operands.size());
    for (qsizetype i = operands.size() - 1; i >= 0; --i) {
        parts.append(expr(*operands[i], s, m));
        r.aggregate = r.aggregate || parts.last().aggregate;
    }
    r.type = dbText;
    r.size = 255;
    // A few texts with a literal among them: plain SQLite, Null as "", and
    // never Null.
    bool texts = parts.size() <= group, literal = false;
    for (const Emitted& p : parts) {
        // Both facts are needed for the plain form. One part that is not text needs textOperand's
        // conversion. Without a literal every part could be Null, and COALESCE would turn that
        // into an empty text.
        texts = texts && isTextType(p.type);
        literal = literal || p.stringLiteral;
    }
    terms.reserve(parts.size());
    if (texts && literal) {
        // A literal cannot be Null and goes in bare; the others are guarded, since a single Null
        // would make the whole || chain Null.
        for (const Emitted& p : parts)
            terms.append(p.stringLiteral ? p.sql : QStringLiteral("COALESCE(") + p.sql + QStringLiteral(", '')"));
        r.sql = QLatin1Char('(') + terms.join(QStringLiteral(" || ")) + QLatin1Char(')');
        return r;
    }
    for (const Emitted& p : parts)
        terms.append(textOperand(p, m));
    // jet_cat calls are nested when there are more parts than one group holds: 250 parts give an
    // outer call with three inner ones.
    r.sql = grouped(terms, QStringLiteral("jet_cat("), QStringLiteral(", "), QStringLiteral(")"));
    return r;
}

Emitted Translator::call(const Expr& e, Scope& s, Mode m)
{
    // IIf, IsNull, Nz and the aggregates are taken out first, since their SQL or result type does
    // not follow the general pattern. function() refuses aggregates, so they have to be caught
    // here.
    const QString lname = e.text.toLower();
    if (lname == QLatin1String("iif"))
        return iif(e, s, m);
    if (lname == QLatin1String("isnull")) {
        if (e.args.size() != 1)
            wrongArguments(e);
        const Emitted a = expr(e.args[0], s, m);
        Emitted r;
        // IS NULL yields true or false even for a Null argument, so this condition has no unknown
        // outcome.
        r.sql = QStringLiteral("(%1 IS NULL)").arg(value(a));
        r.cond = true;
        r.type = dbBoolean;
        r.aggregate = a.aggregate;
        return r;
    }
    if (lname == QLatin1String("nz"))
        return nz(e, s, m);
    if (isAggregateName(lname))
        return aggregate(e, lname, s, m);
    return function(e, s, m);
}

Emitted Translator::iif(const Expr& e, Scope& s, Mode m)
{
    if (e.args.size() != 3)
        wrongArguments(e);
    const Emitted c = expr(e.args[0], s, m), a = expr(e.args[1], s, m), b = expr(e.args[2], s, m);
    Emitted r;
    // CASE in SQLite evaluates just the branch it takes, so an error in the other branch does not
    // stop the row. A Null condition falls to ELSE.
    r.sql = QStringLiteral("(CASE WHEN %1 THEN %2 ELSE %3 END)").arg(condition(c), value(a), value(b));
    r.aggregate = c.aggregate || a.aggregate || b.aggregate;
    // Cases run from the surest to the loosest: equal types, then a NULL branch that borrows the
    // other's type (IIf(x, Null, 5) is Long), then text beside a typed number. Other number pairs
    // become Boolean, Single or Double. A pair that fits no case leaves the type unset.
    if (a.type == b.type)
        r.type = a.type;
    else if (a.nullLiteral)
        r.type = b.type;
    else if (b.nullLiteral)
        r.type = a.type;
    else if (isTextType(a.type) && typedNumber(b.type))
        r.type = b.type;   // a text keeps itself row by row, the number needs its type
    else if (isTextType(b.type) && typedNumber(a.type))
        r.type = a.type;
    else if ((isNumeric(a.type) || a.cond) && (isNumeric(b.type) || b.cond))
        r.type = (a.type == dbBoolean || a.cond) && (b.type == dbBoolean || b.cond) ? int(dbBoolean)
                 : singleWith(a, b)                                              ? int(dbSingle)
                                                                                 : int(dbDouble);
    // Either branch may supply the value, so the larger size has to be reported.
    r.size = qMax(a.size, b.size);
    return r;
}

Emitted Translator::nz(const Expr& e, Scope& s, Mode m)
{
    if (e.args.isEmpty() || e.args.size() > 2)
        wrongArguments(e);
    const Emitted a = expr(e.args[0], s, m);
    Emitted b;
    if (e.args.size() > 1) {
        b = expr(e.args[1], s, m);
    } else {
        // Without a second argument a Null becomes an empty text, whatever the type of the first.
        b.sql = QStringLiteral("''");
        b.type = dbText;
    }
    Emitted r;
    r.sql = QStringLiteral("COALESCE(%1, %2)").arg(value(a), value(b));
    // A parameter or a NULL has no type of its own, so the default's type is used.
    r.type = a.type ? a.type : b.type;
    if (isTextType(a.type) && typedNumber(b.type))
        r.type = b.type;   // a text keeps itself row by row, the number needs its type
    r.size = a.size;
    r.aggregate = a.aggregate || b.aggregate;
    return r;
}

// Sum, Count, Avg, Min, Max and Jet's own First, Last, StDev, Var.
Emitted Translator::aggregate(const Expr& e, const QString& lname, Scope& s, Mode m)
{
    if (e.args.size() != 1)
        wrongArguments(e);
    Emitted r;
    r.aggregate = true;
    const QString distinct = e.distinct ? QStringLiteral("DISTINCT ") : QString();
    // The star is accepted in Count alone. It is handled before the argument is translated,
    // because expr() raises an error on a bare star.
    if (e.args[0]->kind == Expr::Star) {
        if (lname != QLatin1String("count"))
            wrongArguments(e);
        r.sql = QStringLiteral("count(*)");
        r.type = dbLong;
        return r;
    }
    const Emitted a = expr(e.args[0], s, m);
    const QString v = value(a);
    if (lname == QLatin1String("sum")) {
        // Currency stays exact, whole numbers and truth values sum to Long, and the rest,
        // including Single and texts, becomes Double.
        r.sql = QStringLiteral("sum(%1%2)").arg(distinct, v);
        r.type = a.type == dbCurrency ? int(dbCurrency)
                 : (a.type == dbByte || a.type == dbInteger || a.type == dbLong || a.type == dbBoolean || a.cond)
                     ? int(dbLong)
                     : int(dbDouble);
    } else if (lname == QLatin1String("count")) {
        r.sql = QStringLiteral("count(%1%2)").arg(distinct, v);
        r.type = dbLong;
    } else if (lname == QLatin1String("avg")) {
        r.sql = QStringLiteral("avg(%1%2)").arg(distinct, v);
        r.type = dbDouble;
    } else if (lname == QLatin1String("min") || lname == QLatin1String("max")) {
        // The collation makes Min and Max of a text follow the same alphabet as sorting and
        // comparisons do.
        const bool text = !isNumeric(a.type) && !a.cond;
        r.sql = QStringLiteral("%1(%2%3)").arg(lname, v, text ? kCollate : QString());
        r.type = a.cond ? int(dbBoolean) : a.type;
        r.size = a.size;
    } else {
        // First, Last, StDev and Var have no SQLite counterpart and go to registered functions. A
        // fixed type from the function table wins; without one the result has the argument's type.
        r.sql = QStringLiteral("jet_%1(%2)").arg(lname, v);
        const FunctionSpec* spec = findFunction(lname);
        r.type = spec && spec->type ? spec->type : a.type;
        r.size = a.size;
    }
    return r;
}

// One of Jet's functions as its SQLite function.
Emitted Translator::function(const Expr& e, Scope& s, Mode m)
{
    const FunctionSpec* spec = findFunction(e.text);
    // An unknown name raises 3085. An aggregate is refused too, since call() has already routed
    // the real ones elsewhere.
    if (!spec || spec->aggregate)
        raiseJet(3085, {e.text});
    // A negative maxArgs means there is no upper limit.
    if (e.args.size() < spec->minArgs || (spec->maxArgs >= 0 && e.args.size() > spec->maxArgs))
        wrongArguments(e);
    // Arguments of these go through textOperand, so a number or date is turned into text before
    // the function sees it. The set is matched against the table's spelling of the name, so the
    // query's letter case does not matter.
    static const QSet<QString> textArgs = {
        QStringLiteral("left"),  QStringLiteral("right"), QStringLiteral("mid"),   QStringLiteral("len"),
        QStringLiteral("instr"), QStringLiteral("instrrev"), QStringLiteral("ucase"), QStringLiteral("lcase"),
        QStringLiteral("trim"),  QStringLiteral("ltrim"), QStringLiteral("rtrim"), QStringLiteral("replace"),
        QStringLiteral("strcomp"), QStringLiteral("asc")};
    const QString key = QString::fromLatin1(spec->name);
    Emitted r;
    QStringList args;
    int firstType = 0;
    int firstSize = 0;
    for (int i = 0; i < e.args.size(); ++i) {
        const Emitted a = expr(e.args[i], s, m);
        r.aggregate = r.aggregate || a.aggregate;
        // The first argument sets the type and size of the result, as in Left or CVar; the later
        // ones count towards the aggregate flag.
        if (i == 0) {
            firstType = a.cond ? int(dbBoolean) : a.type;
            firstSize = a.size;
        }
        args.append(textArgs.contains(key) ? textOperand(a, m) : value(a));
    }
    QString name = key;
    // SQLite hands a function a plain REAL for a date and for a Single alike, so the Jet type
    // number is passed as an extra last argument.
    if (typedNumber(firstType)) {
        // These tell a date or a Single from a plain number: the type follows
        // the arguments.
        if (key == QLatin1String("format")) {
            name = QStringLiteral("formattyped");
            // An empty format fills the second place, so that the type number is not read as the
            // format: Format(d) becomes formattyped(d, '', type).
            if (args.size() < 2)
                args.append(QStringLiteral("''"));
            args.append(QString::number(firstType));
        } else if (key == QLatin1String("cstr") || key == QLatin1String("str") || key == QLatin1String("isdate")) {
            args.append(QString::number(firstType));
        }
    }
    r.sql = fn(name, m, spec->canFail) + QLatin1Char('(') + args.join(QStringLiteral(", ")) + QLatin1Char(')');
    functionType(r, *spec, key, firstType, firstSize);
    return r;
}

// The type and size of a function's result, from its first argument's.
void Translator::functionType(Emitted& r, const FunctionSpec& spec, const QString& key, int firstType, int firstSize)
{
    // Cutting and case functions cannot lengthen their text, so they keep the size of a Text
    // argument: Left of a Text(30) reports 30. Other text results report 255.
    if (spec.type) {
        r.type = spec.type;
        if (spec.type == dbText)
            r.size = (key == QLatin1String("left") || key == QLatin1String("right") || key == QLatin1String("mid")
                      || key == QLatin1String("trim") || key == QLatin1String("ltrim")
                      || key == QLatin1String("rtrim") || key == QLatin1String("ucase")
                      || key == QLatin1String("lcase"))
                         && firstSize > 0 && isTextType(firstType)
                         ? firstSize
                         : 255;
        if (spec.type == dbBoolean) {
            // IsDate gives Jet's -1/0 as a value.
            r.type = dbBoolean;
        }
    } else {
        // A function without a fixed type returns the number type it was given and otherwise a
        // Double. CVar is the exception and keeps the first argument's type, text included.
        r.type = isNumeric(firstType) ? firstType : dbDouble;
        if (key == QLatin1String("cvar"))
            r.type = firstType;
    }
    // Like written as a function call is a truth value, the same as the operator, so condition()
    // and value() must treat it as one.
    if (key == QLatin1String("like")) {
        r.cond = true;
    }
}

Emitted Translator::expr(const ExprPtr& ep, Scope& s, Mode m)
{
    const Nest nest(*this);
    const Expr& e = *ep;
    switch (e.kind) {
    case Expr::Null:
    case Expr::Number:
    case Expr::String:
    case Expr::Date:
    case Expr::Bool:
    case Expr::Param:
        return literal(e);
    case Expr::Column:
        return column(e, s);
    case Expr::Star:
        // A star in the select list or in Count(*) is handled before it reaches this method, so
        // one found here stands where a value is needed.
        raiseJet(3075, {QStringLiteral("*")});
    case Expr::Unary:
        return unary(e, s, m);
    case Expr::Binary:
        return binary(e, s, m);
    case Expr::Between:
        return between(e, s, m);
    case Expr::InList:
        return inList(e, s, m);
    case Expr::InSelect:
    case Expr::Subquery:
    case Expr::Exists:
        return subquery(e, s, m);
    case Expr::Like:
        return like(e, s, m);
    case Expr::IsNull:
        return isNull(e, s, m);
    case Expr::Call:
        return call(e, s, m);
    }
    // Reached for a kind that the switch does not list.
    raiseJet(3075, {QString()});
}

Emitted Translator::literal(const Expr& e)
{
    Emitted r;
    switch (e.kind) {
    case Expr::Number: {
        r.sql = e.text;
        bool isInt = !e.text.contains(QLatin1Char('.')) && !e.text.contains(QLatin1Char('e'))
                     && !e.text.contains(QLatin1Char('E'));
        bool ok = false;
        const qint64 v = e.text.toLongLong(&ok);
        // A whole number within 32 bits is a Long. A larger one, such as 3000000000, becomes a
        // Double and is written 3000000000.0, so that SQLite calculates with it as a real and not
        // as a 64-bit integer.
        if (isInt && ok && v >= -2147483648LL && v <= 2147483647LL) {
            r.type = dbLong;
        } else {
            r.type = dbDouble;
            if (isInt)
                r.sql = e.text + QStringLiteral(".0");
        }
        break;
    }
    case Expr::String:
        r.sql = sqliteString(e.text);
        r.type = dbText;
        r.size = 255;
        r.stringLiteral = true;
        break;
    case Expr::Date:
        r.sql = vb::numberForSql(dateLiteral(e.text));
        // A date at midnight is a whole number; the decimal keeps it a REAL in SQLite, as date
        // values with a time are.
        if (!r.sql.contains(QLatin1Char('.')))
            r.sql += QStringLiteral(".0");
        r.type = dbDate;
        break;
    case Expr::Bool:
        r.sql = e.text;
        r.type = dbBoolean;
        break;
    case Expr::Param:
        // Keeps the statement's own parameter number, so one used twice is bound once. paramCount
        // is the highest number seen, not a count of uses. The type stays unset, which sends
        // arithmetic on it to the runtime functions.
        r.sql = QStringLiteral("?%1").arg(e.index);
        paramCount = qMax(paramCount, e.index);
        break;
    // Of the kinds expr() sends here, Null is the one left for this case.
    default:
        r.sql = QStringLiteral("NULL");
        r.nullLiteral = true;
        break;
    }
    return r;
}

Emitted Translator::unary(const Expr& e, Scope& s, Mode m)
{
    const Emitted a = expr(e.args[0], s, m);
    Emitted r;
    r.aggregate = a.aggregate;
    if (e.text == QLatin1String("NOT")) {
        r.sql = QStringLiteral("(NOT %1)").arg(condition(a));
        r.cond = true;
        r.type = dbBoolean;
    } else if (e.text == QLatin1String("-")) {
        r.sql = QStringLiteral("(-%1)").arg(value(a));
        // A negated truth value is a number and no longer a condition, hence Long. A text or
        // untyped operand is reported as Double.
        r.type = a.cond ? int(dbLong) : isNumeric(a.type) ? a.type : int(dbDouble);
    } else {
        // Unary plus changes neither value nor type, so the operand is passed on whole, with its
        // text and flags.
        r = a;
        r.affinity = 0;   // "+x" has none in SQLite
    }
    return r;
}

Emitted Translator::between(const Expr& e, Scope& s, Mode m)
{
    Emitted v = expr(e.args[0], s, m);
    Emitted lo = expr(e.args[1], s, m);
    Emitted hi = expr(e.args[2], s, m);
    const QString cdate = fn(QStringLiteral("cdate"), m, true);
    // When the tested value is a date, a text bound is read as a date, and the bounds are judged
    // separately: one may be a literal date and the other a text. Clearing the affinity matches
    // what comparison() does.
    if (v.type == dbDate) {
        if (isTextType(lo.type))
            lo.sql = cdate + QLatin1Char('(') + lo.sql + QLatin1Char(')'), lo.type = dbDate, lo.affinity = 0;
        if (isTextType(hi.type))
            hi.sql = cdate + QLatin1Char('(') + hi.sql + QLatin1Char(')'), hi.type = dbDate, hi.affinity = 0;
    }
    useAffinity(v, sameKind(v, lo) ? hi : lo);
    useAffinity(lo, v);
    useAffinity(hi, v);
    const bool collate = !isNumeric(v.type) && !v.cond;
    Emitted r;
    // The collation stands on the tested value, because in SQLite the left operand decides it for
    // both ends of BETWEEN.
    r.sql = QStringLiteral("(%1%2 %3BETWEEN %4 AND %5)")
                .arg(value(v), collate ? kCollate : QString(), e.negated ? QStringLiteral("NOT ") : QString(),
                     value(lo), value(hi));
    r.cond = true;
    r.type = dbBoolean;
    r.aggregate = v.aggregate || lo.aggregate || hi.aggregate;
    // A period: as a comparison above.
    const std::optional<double> from = literalDay(*e.args[1]), to = literalDay(*e.args[2]);
    // Both ends must be known to call a period long. 1 January to 31 March 2026 is 89 days and
    // gets the key; to 30 June it is 180 days and does not. With a parameter as an end the length
    // is unknown, and the key is used.
    const bool longPeriod = from && to && *to - *from > LongestIndexedPeriod;
    // NOT BETWEEN covers two open ranges and not one period, so it is left without a key.
    if (!e.negated && !longPeriod && constantBound(*e.args[1]) && constantBound(*e.args[2])) {
        // lo and hi were converted above, so the range on the key has the same bounds as the
        // deciding condition.
        if (const std::optional<Emitted> key = dateKey(*e.args[0], s, m))
            r.sql = QStringLiteral("((%1 = %2 OR %1 BETWEEN %3 AND %4) AND %5)")
                        .arg(key->sql, noDate(), value(lo), value(hi), r.sql);
    }
    return r;
}

// DateKey(column) is CDate(column) wherever CDate reads a date that names
// its year. "Key of no date, or key in range" beside the condition on
// CDate(column) lets SQLite walk the column's DateKey index for the period
// and for the rows that are no date; CDate still decides, so the rows and
// the errors are those of the condition alone, but for a Null date, which
// has no key: its row is not read, where CDate would have refused it. Only
// a column with such an index gets it.
std::optional<Emitted> Translator::dateKey(const Expr& e, Scope& s, Mode m)
{
    // The match is strict: CDate of a bare column. CDate([D] + 1) has no matching key, and in row
    // criteria there is no table whose index could be walked.
    if (e.kind != Expr::Call || e.args.size() != 1 || e.text.compare(QLatin1String("CDate"), Qt::CaseInsensitive) != 0
        || e.args[0]->kind != Expr::Column || s.rowColumns)
        return std::nullopt;
    // Translates the column once more to learn its flags. No new source alias is taken, so the
    // repeat leaves the numbering alone.
    const Emitted c = expr(e.args[0], s, m);
    if (!c.dateKeyed || !isTextType(c.type) || c.affinity)
        return std::nullopt;
    Emitted key;
    key.sql = QStringLiteral("jet_%1(%2)").arg(QLatin1String(dateKeyName), c.sql);
    // Marked as a date, so comparison() converts a text bound for the key just as it does for
    // CDate's own result.
    key.type = dbDate;
    return key;
}

Emitted Translator::inList(const Expr& e, Scope& s, Mode m)
{
    Emitted v = expr(e.args[0], s, m);
    QStringList items;
    // args[0] is the tested value; the list begins at 1.
    for (int i = 1; i < e.args.size(); ++i) {
        Emitted it = expr(e.args[i], s, m);
        if (v.type == dbDate && isTextType(it.type)) {
            it.sql = fn(QStringLiteral("cdate"), m, true) + QLatin1Char('(') + it.sql + QLatin1Char(')');
            it.type = dbDate;
            it.affinity = 0;
        }
        // The value is adjusted against one item after another, and the changed value carries over
        // to the next; its SQL is therefore read after the loop.
        useAffinity(v, it);
        useAffinity(it, v);
        items.append(value(it));
    }
    const bool collate = !isNumeric(v.type) && !v.cond;
    Emitted r;
    // As with BETWEEN, the left operand's collation governs IN, so it is written once, on the
    // value.
    r.sql = QStringLiteral("(%1%2 %3IN (%4))")
                .arg(value(v), collate ? kCollate : QString(), e.negated ? QStringLiteral("NOT ") : QString(),
                     items.join(QStringLiteral(", ")));
    r.cond = true;
    r.type = dbBoolean;
    r.aggregate = v.aggregate;
    return r;
}

// x IN (SELECT ...), (SELECT ...) as a value, EXISTS (SELECT ...).
Emitted Translator::subquery(const Expr& e, Scope& s, Mode m)
{
    Emitted v;
    if (e.kind == Expr::InSelect) {
        v = expr(e.args[0], s, m);
        if (v.affinity)
            useAffinity(v);
    }
    // The current scope is passed as the outer one, which lets the subquery name columns of the
    // enclosing query.
    const SelectParts p = select(*e.sub, &s, Strict);
    // A subquery used as a value or in IN has to give exactly one column. EXISTS asks just for
    // rows, so its column count is free.
    if (e.kind != Expr::Exists && p.items.size() != 1)
        raiseJet(3306);
    Emitted r;
    if (e.kind == Expr::Subquery) {
        // Without the rowid, which would add a second column and break the use as a single value.
        // SQLite takes the first row and gives Null when there is none.
        r.sql = QLatin1Char('(') + assemble(p, {}, false) + QLatin1Char(')');
        r.type = p.columns[0].type;
        r.size = p.columns[0].size;
        return r;
    }
    r.cond = true;
    r.type = dbBoolean;
    if (e.kind == Expr::Exists) {
        r.sql = QStringLiteral("(EXISTS (%1))").arg(assemble(p, {}, false));
        return r;
    }
    const bool collate = !isNumeric(v.type) && !v.cond;
    r.sql = QStringLiteral("(%1%2 %3IN (%4))")
                .arg(value(v), collate ? kCollate : QString(), e.negated ? QStringLiteral("NOT ") : QString(),
                     assemble(p, {}, false));
    r.aggregate = v.aggregate;
    return r;
}

Emitted Translator::like(const Expr& e, Scope& s, Mode m)
{
    const Emitted v = expr(e.args[0], s, m);
    const Emitted p = expr(e.args[1], s, m);
    Emitted r;
    // Both sides are made text first, so a number or date can be matched against a pattern.
    r.sql = QStringLiteral("(%1jet_like(%2, %3))")
                .arg(e.negated ? QStringLiteral("NOT ") : QString(), textOperand(v, m), textOperand(p, m));
    r.cond = true;
    r.type = dbBoolean;
    r.aggregate = v.aggregate || p.aggregate;
    return r;
}

Emitted Translator::isNull(const Expr& e, Scope& s, Mode m)
{
    const Emitted v = expr(e.args[0], s, m);
    Emitted r;
    r.sql = QStringLiteral("(%1 IS %2NULL)").arg(value(v), e.negated ? QStringLiteral("NOT ") : QString());
    r.cond = true;
    r.type = dbBoolean;
    r.aggregate = v.aggregate;
    return r;
}

// --- sources -----------------------------------------------------------------

Source Translator::tableSource(const TableRef& t, Scope* outer)
{
    // Row criteria can be translated without a catalog; a subquery in them then ends here with
    // 3251.
    if (!m_catalog)
        raiseJet(3251);
    Source src;
    // One running counter serves nested queries as well, so an inner table does not take an outer
    // table's name and hide it in a correlated subquery.
    src.ref = QStringLiteral("t%1").arg(m_alias++);
    if (t.sub) {
        // A derived table is given the enclosing query's scope and not that of its neighbours in
        // the same FROM, so it cannot refer to them.
        const SelectParts p = select(*t.sub, outer, Strict);
        src.jetName = t.alias;
        QStringList named;
        for (int i = 0; i < p.items.size(); ++i) {
            ColumnInfo c = p.columns[i];
            src.columns.append(c);
        }
        // Output names as SQLite sees them: the Jet names.
        src.fromSql = QLatin1Char('(') + assemble(p, {}, false) + QStringLiteral(") AS ") + sqliteName(src.ref);
        return src;
    }
    QString db = QStringLiteral("main");
    // A table in another file is reached through an attached schema. The path is recorded once in
    // files, however many tables come from it.
    if (t.hasIn) {
        db = m_catalog->attach(t.inPath);
        if (!files.contains(t.inPath))
            files.append(t.inPath);
    }
    const TableSchema* ts = m_catalog->table(db, t.name);
    if (!ts)
        raiseJet(3078, {t.name});
    src.table = ts->name;
    src.db = db;
    src.jetName = t.alias.isEmpty() ? ts->name : t.alias;
    src.columns = ts->columns;
    // A view counts as no table: it has no rowid of its own, so its rows get neither an insertion
    // order nor a way to be updated.
    src.isTable = !ts->view;
    if (src.isTable) {
        src.checked = ts->checked;
        src.dateKeyed = ts->dateKeyed;
    }
    src.fromSql = sqliteName(db) + QLatin1Char('.') + sqliteName(ts->name) + QStringLiteral(" AS ")
                  + sqliteName(src.ref);
    return src;
}

QString Translator::fromSql(const FromPtr& f, Scope& s, Scope* outer)
{
    const Nest nest(*this);
    if (f->kind == From::Table) {
        // Sources are added in the order they are written, left side first. SELECT * expands in
        // that order.
        s.sources.append(tableSource(f->table, outer));
        return s.sources.last().fromSql;
    }
    const QString left = fromSql(f->left, s, outer);
    const QString right = fromSql(f->right, s, outer);
    // Has to follow both sides, because the condition names columns from each of them.
    const Emitted on = expr(f->on, s, Strict);
    QString join;
    switch (f->join) {
    case From::Left:
        join = QStringLiteral(" LEFT JOIN ");
        break;
    // "A RIGHT JOIN B" becomes "B LEFT JOIN A". The sources were already added as A, B, so the
    // order of columns in SELECT * is not affected by the swap.
    case From::Right:
        // SQLite 3.39 has RIGHT JOIN; older ones do not, so swap sides.
        return QStringLiteral("(%1 LEFT JOIN %2 ON %3)").arg(right, left, condition(on));
    default:
        join = QStringLiteral(" INNER JOIN ");
        break;
    }
    return QLatin1Char('(') + left + join + right + QStringLiteral(" ON ") + condition(on) + QLatin1Char(')');
}

QString Translator::outputName(const SelectItem& it, const Emitted& em)
{
    if (it.hasAlias)
        return it.alias;
    const Expr& e = *it.expr;
    // For a stored table this gives the column's own spelling, so a query that writes "name" still
    // reports "Name" if that is how it is stored.
    if (e.kind == Expr::Column)
        return em.baseColumn.isEmpty() ? e.text : em.baseColumn;
    // An aggregate of a plain column gets a speaking name, such as SumOfAmount. Anything more
    // complex falls through to a numbered Expr name.
    if (e.kind == Expr::Call && isAggregateName(e.text) && e.args.size() == 1
        && e.args[0]->kind == Expr::Column)
        return aggregateCanonical(e.text) + QStringLiteral("Of") + e.args[0]->text;
    // The counter belongs to the Translator, so unnamed expressions in subqueries use up numbers
    // too.
    return QStringLiteral("Expr%1").arg(m_exprName++);
}

// --- SELECT ------------------------------------------------------------------

SelectParts Translator::select(const Select& sel, Scope* outer, Mode itemMode, const ExprPtr& extraWhere,
                               const QList<OrderItem>* replaceOrder)
{
    const Nest nest(*this);
    SelectParts p;
    Scope scope;
    scope.outer = outer;
    QStringList fromParts;
    // Fills scope.sources, which the steps below depend on. The items come next, because Filter
    // and ORDER BY may name them, and the group keys come before the order, which falls back on
    // them.
    for (const FromPtr& f : sel.from)
        fromParts.append(fromSql(f, scope, outer));
    if (!fromParts.isEmpty())
        p.from = QStringLiteral(" FROM ") + fromParts.join(QStringLiteral(", "));
    selectItems(sel, scope, itemMode, p);
    p.distinct = sel.distinct;
    selectWhere(sel, scope, extraWhere, p);
    const QStringList groupKeys = selectGroups(sel, scope, p);

    // A lone stored table with no UNION: the one case in which the table's rowid can stand for
    // insertion order.
    const bool single = scope.sources.size() == 1 && scope.sources[0].isTable && sel.unions.isEmpty();
    // A grouped or distinct row stands for several stored rows, so no rowid is offered for it and
    // the result is read-only by position.
    const bool updatable = single && !p.aggregate && !p.distinct;
    if (updatable) {
        p.rowid = sqliteName(scope.sources[0].ref) + QStringLiteral(".rowid");
        p.baseTable = scope.sources[0].table;
        p.baseTableSql = sqliteName(scope.sources[0].db) + QLatin1Char('.') + sqliteName(scope.sources[0].table);
    }
    selectUnions(sel, outer, itemMode, p);
    // A record set's Sort takes the place of the query's own ORDER BY; the two are not combined.
    selectOrder(sel, replaceOrder ? *replaceOrder : sel.orderBy, scope, groupKeys, single, p);
    p.top = sel.top;
    p.topPercent = sel.topPercent;
    return p;
}

// The output columns: * and t.* expanded, expressions named.
void Translator::selectItems(const Select& sel, Scope& scope, Mode itemMode, SelectParts& p)
{
    // Counts each name over all sources without regard to case, so that SELECT * can tell which
    // names need their table in front.
    QMap<QString, int> nameCount;
    for (const Source& src : scope.sources)
        for (const ColumnInfo& c : src.columns)
            nameCount[c.name.toLower()]++;
    for (const SelectItem& it : sel.items) {
        if (it.expr->kind == Expr::Star) {
            starItems(*it.expr, scope, nameCount, p);
            continue;
        }
        const Emitted em = expr(it.expr, scope, itemMode);
        ColumnInfo out;
        out.name = outputName(it, em);
        // A computed truth value is a number in Jet's results (-1/0).
        out.type = em.cond || (em.type == dbBoolean && it.expr->kind != Expr::Column) ? int(dbLong) : em.type;
        // An unknown size falls back to 255 for Text and to the type's byte width otherwise.
        out.size = em.size > 0 ? em.size : (out.type == dbText ? 255 : fixedSize(out.type));
        // Just a bare column is traced to its table. A computed value must not look like a stored
        // field, even if it was built from one.
        if (it.expr->kind == Expr::Column) {
            out.baseTable = em.baseTable;
            out.baseColumn = em.baseColumn;
        }
        p.aggregate = p.aggregate || em.aggregate;
        // items, columns and checkedItems run in parallel: index i is the same output column in
        // all three, here and in starItems.
        p.items.append(value(em));
        p.columns.append(out);
        p.checkedItems.append(it.expr->kind == Expr::Column && em.checkedColumn);
    }
}

void Translator::starItems(const Expr& star, const Scope& scope, const QMap<QString, int>& nameCount, SelectParts& p)
{
    bool any = false;
    for (const Source& src : scope.sources) {
        if (!star.qualifier.isEmpty() && src.jetName.compare(star.qualifier, Qt::CaseInsensitive) != 0
            && src.table.compare(star.qualifier, Qt::CaseInsensitive) != 0)
            continue;
        any = true;
        for (qsizetype i = 0; i < src.columns.size(); ++i) {
            const ColumnInfo& c = src.columns[i];
            ColumnInfo out = c;
            if (src.isTable) {
                out.baseTable = src.table;
                out.baseColumn = c.name;
            }
            // The same name from two tables: Jet names them "Table.Column".
            if (star.qualifier.isEmpty() && scope.sources.size() > 1 && nameCount.value(c.name.toLower()) > 1)
                out.name = src.jetName + QLatin1Char('.') + c.name;
            // A column that is required in its table can still be Null in a result, for instance
            // on the empty side of a LEFT JOIN.
            out.required = false;
            p.items.append(sqliteName(src.ref) + QLatin1Char('.') + sqliteName(c.name));
            p.columns.append(out);
            p.checkedItems.append(src.isTable && src.checked.value(i));
        }
        // t.* stands for one source, so the first match ends the search.
        if (!star.qualifier.isEmpty())
            break;
    }
    // With no match, a bare star means there was no source at all (3067), and a qualified one
    // names an unknown table (3078).
    if (!any)
        raiseJet(star.qualifier.isEmpty() ? 3067 : 3078, {star.qualifier});
}

void Translator::selectWhere(const Select& sel, Scope& scope, const ExprPtr& extraWhere, SelectParts& p)
{
    // A record set's Filter names the set's own columns: an output name
    // serves where no source column has it, as in ORDER BY.
    Scope filterScope = scope;
    filterScope.outputs = &p.columns;
    filterScope.outputSql = &p.items;
    QStringList conds;
    for (const ExprPtr& w : {sel.where, extraWhere}) {
        if (!w)
            continue;
        // Comparing the pointers tells the query's own WHERE from the Filter and picks the scope
        // accordingly.
        const Emitted c = expr(w, w == sel.where ? scope : filterScope, Strict);
        // WHERE works on rows before they are grouped, so an aggregate has no value there; HAVING
        // is the place for it.
        if (c.aggregate)
            raiseJet(3096, {QStringLiteral("WHERE")});
        conds.append(condition(c));
    }
    if (!conds.isEmpty())
        p.where = QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND "));
}

// GROUP BY and HAVING; the group keys, which order a grouped read.
QStringList Translator::selectGroups(const Select& sel, Scope& scope, SelectParts& p)
{
    QStringList groupKeys;
    for (const ExprPtr& g : sel.groupBy) {
        const Emitted k = expr(g, scope, Strict);
        const bool collate = !isNumeric(k.type) && !k.cond;
        // Grouping uses the same collation as comparison, so texts equal under it fall into one
        // group.
        groupKeys.append(value(k) + (collate ? kCollate : QString()));
    }
    if (!groupKeys.isEmpty())
        p.groupBy = QStringLiteral(" GROUP BY ") + groupKeys.join(QStringLiteral(", "));
    if (sel.having) {
        // No output names are set in this scope, so HAVING has to repeat an expression and cannot
        // use its alias.
        Scope hs = scope;
        const Emitted h = expr(sel.having, hs, Strict);
        p.having = QStringLiteral(" HAVING ") + condition(h);
    }
    // GROUP BY makes the query grouped even when no aggregate function occurs in it; this also
    // removes the rowid order and the updating of rows.
    p.aggregate = p.aggregate || !groupKeys.isEmpty();
    return groupKeys;
}

void Translator::selectUnions(const Select& sel, Scope* outer, Mode itemMode, SelectParts& p)
{
    // SQLite takes at most 500 parts in a compound.
    if (sel.unions.size() >= 500)
        raiseJet(3360);
    for (const Select::Union& u : sel.unions) {
        // A part is translated by its own Translator, so the shared state has to be moved by hand:
        // depth and alias go in; alias, parameter count, files and unresolved names come back.
        Translator sub(m_catalog);
        sub.m_depth = m_depth;
        // Numbering starts a hundred further on and is taken over afterwards. With m_alias at 1
        // the first part begins at t101, and the next part begins a hundred past where that one
        // ended.
        sub.m_alias = m_alias + 100;
        SelectParts up = sub.select(*u.select, outer, itemMode);
        // A part of a compound has no order of its own.
        up.orderKeys.clear();
        up.explicitOrder = false;
        m_alias = sub.m_alias;
        paramCount = qMax(paramCount, sub.paramCount);
        for (const QString& f : sub.files)
            if (!files.contains(f))
                files.append(f);
        m_unresolved.unite(sub.m_unresolved);
        if (up.items.size() != p.items.size())
            raiseJet(3307);
        // The flag records UNION ALL. The part is stored as finished text without a rowid, so its
        // column count matches the others.
        p.unions.append({u.all, assemble(up, {}, false)});
    }
}

// ORDER BY, or the order Jet reads in without one: groups by their keys,
// DISTINCT by its columns, a plain table read in insertion order.
void Translator::selectOrder(const Select& sel, const QList<OrderItem>& order, Scope& scope,
                             const QStringList& groupKeys, bool single, SelectParts& p)
{
    if (order.isEmpty()) {
        // A compound without ORDER BY is left in the order SQLite gives.
        if (!sel.unions.isEmpty())
            return;
        if (!groupKeys.isEmpty()) {
            p.orderKeys = groupKeys;
        } else if (p.distinct) {
            // The columns are named by position, counted from 1, because a DISTINCT item may be an
            // expression without a usable name.
            for (int i = 0; i < p.items.size(); ++i)
                p.orderKeys.append(QString::number(i + 1) + (isNumeric(p.columns[i].type) ? QString() : kCollate));
        } else if (single && !p.aggregate) {
            p.orderKeys.append(sqliteName(scope.sources[0].ref) + QStringLiteral(".rowid"));
        }
        return;
    }
    p.explicitOrder = true;
    if (!sel.unions.isEmpty()) {
        // A compound orders by its output columns.
        for (const OrderItem& o : order) {
            int idx = -1;
            // Only an output name can be matched here; an expression, a number or an unknown name
            // ends in 3138.
            if (o.expr->kind == Expr::Column) {
                for (int i = 0; i < p.columns.size(); ++i) {
                    if (p.columns[i].name.compare(o.expr->text, Qt::CaseInsensitive) == 0) {
                        idx = i;
                        break;
                    }
                }
            }
            if (idx < 0)
                raiseJet(3138);
            // A descending sort on the second column, a text, is written as 2 with the collation
            // and then DESC; SQLite wants COLLATE before the direction.
            p.orderKeys.append(QString::number(idx + 1) + (isNumeric(p.columns[idx].type) ? QString() : kCollate)
                               + (o.desc ? QStringLiteral(" DESC") : QString()));
        }
        return;
    }
    // Output names are added for ORDER BY, so a query can sort by an alias.
    Scope os = scope;
    os.outputs = &p.columns;
    os.outputSql = &p.items;
    for (const OrderItem& o : order) {
        // ORDER BY 1 is a constant in Jet, not a column number.
        if (o.expr->kind == Expr::Number || o.expr->kind == Expr::String)
            continue;
        const Emitted k = expr(o.expr, os, Strict);
        const bool collate = !isNumeric(k.type) && !k.cond;
        p.orderKeys.append(value(k) + (collate ? kCollate : QString()) + (o.desc ? QStringLiteral(" DESC") : QString()));
        // The plain key values, without direction or collation, are kept beside the order keys for
        // streamedTop(), whose reader compares them to find ties.
        p.rankValues.append(value(k));
        p.rankCollated.append(collate);
    }
    // The rowid settles the order among equal rows, so repeated reads agree. It is left out of
    // rankValues because it would make each row differ and no tie could be found.
    if (single && !p.aggregate && !p.distinct)
        p.orderKeys.append(sqliteName(scope.sources[0].ref) + QStringLiteral(".rowid"));
}

QString Translator::assemble(const SelectParts& p, const std::function<QString(int, const QString&)>& wrap,
                             bool withRowid) const
{
    // wrap lets a caller replace the SQL of an output by its index; without one the items go in as
    // they are.
    auto item = [&](int i, const QString& sql) { return wrap ? wrap(i, sql) : sql; };
    // The rowid is added on request and only where select() found one. Subqueries, derived tables
    // and union parts ask without it.
    const bool rowid = withRowid && !p.rowid.isEmpty();
    const QString body = p.from + p.where + p.groupBy + p.having;
    // A negative top means there is no TOP clause. DISTINCT and compounds take the plain LIMIT
    // further down.
    if (p.top >= 0 && p.explicitOrder && !p.distinct && p.unions.isEmpty()) {
        // TOP n keeps the rows that tie with the last one.
        QStringList inner, outer;
        // Inside, the columns are called c0, c1 and so on, since two outputs may share a Jet name;
        // the real names come back in the outer SELECT.
        for (int i = 0; i < p.items.size(); ++i) {
            inner.append(p.items[i] + QStringLiteral(" AS ") + sqliteName(QStringLiteral("c%1").arg(i)));
            outer.append(item(i, sqliteName(QStringLiteral("c%1").arg(i))) + QStringLiteral(" AS ")
                         + sqliteName(p.columns[i].name));
        }
        // The rowid has to leave the ranking, or no two rows would tie. If no key remains, OVER ()
        // gives every row rank 1, and all of them count as ties.
        QStringList rankKeys = p.orderKeys;
        if (!p.rowid.isEmpty() && !rankKeys.isEmpty() && rankKeys.last() == p.rowid)
            rankKeys.removeLast();
        const QString over = rankKeys.isEmpty() ? QString() : QStringLiteral("ORDER BY ") + rankKeys.join(QStringLiteral(", "));
        // With keys 10, 20, 20, 30 the ranks are 1, 2, 2, 4, so TOP 2 returns three rows. "__rn"
        // keeps the full order, rowid included, for the final sort.
        inner.append(QStringLiteral("rank() OVER (%1) AS \"__rk\"").arg(over));
        inner.append(QStringLiteral("row_number() OVER (ORDER BY %1) AS \"__rn\"").arg(p.orderKeys.join(QStringLiteral(", "))));
        if (p.topPercent)
            inner.append(QStringLiteral("count(*) OVER () AS \"__n\""));
        if (rowid) {
            inner.append(p.rowid + QStringLiteral(" AS ") + sqliteName(kRowid));
            outer.append(sqliteName(kRowid));
        }
        // Integer arithmetic that rounds up: 10 percent of 25 rows is (250 + 99) / 100 = 3. The
        // rank is tested in the outer SELECT because SQLite does not allow window functions in
        // WHERE.
        const QString limit = p.topPercent
                                  ? QStringLiteral("\"__rk\" <= (%1 * \"__n\" + 99) / 100").arg(p.top)
                                  : QStringLiteral("\"__rk\" <= %1").arg(p.top);
        return QStringLiteral("SELECT %1 FROM (SELECT %2%3) WHERE %4 ORDER BY \"__rn\"")
            .arg(outer.join(QStringLiteral(", ")), inner.join(QStringLiteral(", ")), body, limit);
    }
    QStringList items;
    for (int i = 0; i < p.items.size(); ++i)
        items.append(item(i, p.items[i]) + QStringLiteral(" AS ") + sqliteName(p.columns[i].name));
    if (rowid)
        items.append(p.rowid + QStringLiteral(" AS ") + sqliteName(kRowid));
    QString sql = QStringLiteral("SELECT ") + (p.distinct ? QStringLiteral("DISTINCT ") : QString())
                  + items.join(QStringLiteral(", ")) + body;
    // The parts must come before ORDER BY, which in SQLite applies to the whole compound.
    for (const auto& u : p.unions)
        sql += (u.first ? QStringLiteral(" UNION ALL ") : QStringLiteral(" UNION ")) + u.second;
    if (!p.orderKeys.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + p.orderKeys.join(QStringLiteral(", "));
    if (p.top >= 0) {
        // The limit depends on the row count, so the statement is written twice: once to be read
        // and once to be counted. The rounding is the same as in the ranked form, but ties are
        // cut.
        if (p.topPercent)
            sql = QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(") LIMIT (SELECT (")
                  + QString::number(p.top) + QStringLiteral(" * count(*) + 99) / 100 FROM (") + sql + QStringLiteral("))");
        else
            sql += QStringLiteral(" LIMIT %1").arg(p.top);
    }
    return sql;
}

// SELECT TOP n ... ORDER BY as a plain ordered read, the order's keys
// after the rowid as hidden columns: SQLite walks an index of the order and
// the reader stops after the n-th row's ties, instead of ranking every row
// of the result first. Empty when the old ranked form must serve.
QString Translator::streamedTop(const SelectParts& p, Translation& t) const
{
    // Percent needs the total first, and DISTINCT or UNION would change its rows if hidden columns
    // were added. Without key values there is nothing to recognise ties by. The check precedes any
    // write to t, so a refusal leaves it untouched.
    if (p.top < 0 || p.topPercent || !p.explicitOrder || p.distinct || !p.unions.isEmpty() || p.rankValues.isEmpty())
        return QString();
    QStringList items;
    for (int i = 0; i < p.items.size(); ++i)
        items.append(p.items[i] + QStringLiteral(" AS ") + sqliteName(p.columns[i].name));
    // Placed right after the outputs, where rows() reports the rowid column for either form.
    if (!p.rowid.isEmpty())
        items.append(p.rowid + QStringLiteral(" AS ") + sqliteName(kRowid));
    // The zero-based position of the first hidden key: three outputs and a rowid put it at 4.
    t.topKeyColumn = int(items.size());
    for (int i = 0; i < p.rankValues.size(); ++i)
        items.append(p.rankValues[i] + QStringLiteral(" AS ") + sqliteName(QStringLiteral("__k%1").arg(i)));
    // The SQL has no LIMIT. Whoever reads it has to stop by topRows, comparing the hidden keys
    // with the collation flags given here.
    t.topRows = p.top;
    t.topKeyCollated = p.rankCollated;
    return QStringLiteral("SELECT ") + items.join(QStringLiteral(", ")) + p.from + p.where + p.groupBy + p.having
           + QStringLiteral(" ORDER BY ") + p.orderKeys.join(QStringLiteral(", "));
}

Translation Translator::rows(const Select& sel, const ExprPtr& filter, const QList<OrderItem>* sort, bool stream)
{
    // SELECT INTO makes a table and returns no rows, so it cannot be opened as a row source.
    if (sel.hasInto)
        raiseJet(3219);
    Translation t;
    t.kind = Translation::Rows;
    SelectParts p;
    // On a simple query the Filter can join the WHERE and the Sort can replace the ORDER BY
    // without changing which rows are meant. With TOP, for example, a merged filter would pick a
    // different set of rows.
    const bool simple = sel.distinct == false && sel.groupBy.isEmpty() && !sel.having && sel.top < 0
                        && sel.unions.isEmpty();
    if ((filter || sort) && !simple) {
        // A record set's Filter and Sort over a grouped or limited source
        // apply to its rows as they come out.
        auto wrapped = std::make_shared<Select>();
        SelectItem star;
        star.expr = std::make_shared<Expr>();
        star.expr->kind = Expr::Star;
        wrapped->items.append(star);
        auto f = std::make_shared<From>();
        f->table.sub = std::make_shared<Select>(sel);
        f->table.alias = QStringLiteral("__lahde");
        wrapped->from.append(f);
        p = select(*wrapped, nullptr, Strict, filter, sort);
    } else {
        p = select(sel, nullptr, Strict, filter, sort);
    }
    finish();
    if (stream)
        t.sql = streamedTop(p, t);
    // streamedTop() gives an empty text when its form does not fit; the complete statement is then
    // built here.
    if (t.sql.isEmpty())
        t.sql = assemble(p, {}, true);
    t.columns = p.columns;
    // The index equals the number of visible columns, because the rowid follows them directly.
    // Without one the base table stays unset too.
    if (!p.rowid.isEmpty()) {
        t.rowidColumn = int(p.columns.size());
        t.baseTable = p.baseTable;
        t.baseTableSql = p.baseTableSql;
    }
    t.paramCount = paramCount;
    t.files = files;
    return t;
}

Translation Translator::statement(const Statement& st)
{
    Translation t;
    switch (st.kind) {
    case Statement::SelectStmt:
        t = st.select->hasInto ? selectInto(*st.select) : rows(*st.select);
        break;
    case Statement::TransformStmt:
        t.kind = Translation::Crosstab;
        // Names are checked now; the columns come at open time.
        crosstabValues(st);
        // A copy of the statement is kept, since the final SQL can be built by crosstabSql() only
        // once the pivot values have been read.
        t.statement = std::make_shared<Statement>(st);
        break;
    case Statement::InsertStmt:
        t = insert(st);
        break;
    case Statement::UpdateStmt:
        t = update(st);
        break;
    case Statement::DeleteStmt:
        t = remove(st);
        break;
    case Statement::CreateTableStmt:
        t = createTable(st);
        break;
    default:
        t = ddl(st);
        break;
    }
    // The parser may have counted a parameter that the emitted SQL does not mention, so the larger
    // number is used.
    t.paramCount = qMax(paramCount, st.paramCount);
    t.files = files;
    return t;
}

// --- criteria ----------------------------------------------------------------

CriteriaSql Translator::criteria(const QString& text, const QList<ColumnInfo>& columns)
{
    const ExprPtr e = parseExpression(text);
    CriteriaSql out;
    Scope scope;
    // The scope points at the caller's columns and at the result's list; both outlive it.
    // Resolving names fills columnOfParam as a side effect.
    scope.rowColumns = &columns;
    scope.rowParams = &out.columnOfParam;
    const Emitted c = expr(e, scope, Strict);
    // CASE turns an unknown outcome into 0, so a row whose criteria come out Null does not match.
    // The result is a SELECT without FROM, to be run with the row's values bound.
    out.sql = QStringLiteral("SELECT CASE WHEN %1 THEN 1 ELSE 0 END").arg(condition(c));
    return out;
}

} // namespace detail

Translation translateStatement(Catalog& catalog, const Statement& st)
{
    Translator t(&catalog);
    return t.statement(st);
}

Translation translateQuery(Catalog& catalog, const QString& source, const QString& filter, const QString& sort,
                           bool streamTop)
{
    Translator t(&catalog);
    const QString trimmed = source.trimmed();
    // Opening parentheses before SELECT are allowed. What matches neither this nor the action
    // pattern is taken as a table name.
    static const QRegularExpression statementStart(
        QStringLiteral("^\\(*\\s*(select|transform)\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression actionStart(
        QStringLiteral("^(insert|update|delete|create|drop|alter)\\s"), QRegularExpression::CaseInsensitiveOption);
    // Tested before parsing, so an action statement fails with 3219 even if its syntax is wrong.
    // The blank required after the word keeps a table called "Updates" from being refused.
    if (actionStart.match(trimmed).hasMatch())
        raiseJet(3219);
    Statement st;
    if (statementStart.match(trimmed).hasMatch()) {
        st = parseStatement(trimmed);
    } else {
        // A table name, bracketed or not.
        QString name = trimmed;
        if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')))
            name = name.mid(1, name.size() - 2);
        // Checked here so that the message carries the bare name, without its brackets.
        if (!catalog.table(QStringLiteral("main"), name))
            raiseJet(3078, {name});
        // From here on a table name is the query SELECT * FROM name, and Filter, Sort and
        // streaming work as for written SQL.
        st.kind = Statement::SelectStmt;
        st.select = std::make_shared<Select>();
        SelectItem star;
        star.expr = std::make_shared<Expr>();
        star.expr->kind = Expr::Star;
        st.select->items.append(star);
        auto f = std::make_shared<From>();
        f->table.name = name;
        st.select->from.append(f);
    }
    // The columns of a crosstab are unknown until it is opened, so a Filter or Sort could not be
    // resolved and is refused.
    if (st.kind == Statement::TransformStmt) {
        if (!filter.isEmpty() || !sort.isEmpty())
            raiseJet(3251);
        Translation tr = t.statement(st);
        return tr;
    }
    if (st.kind != Statement::SelectStmt || st.select->hasInto)
        raiseJet(3219);
    ExprPtr f;
    int filterParams = 0;
    if (!filter.trimmed().isEmpty())
        f = parseExpression(filter, &filterParams);
    QList<OrderItem> s;
    if (!sort.trimmed().isEmpty())
        s = parseOrderList(sort);
    // A null sort keeps the query's own ORDER BY, while a list, even a short one, replaces it.
    // Hence the test for an empty text.
    Translation tr = t.rows(*st.select, f, sort.trimmed().isEmpty() ? nullptr : &s, streamTop);
    tr.paramCount = qMax(tr.paramCount, st.paramCount);
    return tr;
}

QString crosstabValuesSql(Catalog& catalog, const Statement& st)
{
    Translator t(&catalog);
    return t.crosstabValues(st);
}

// Second step of opening a crosstab: pivotValues are those read with the SQL from
// crosstabValuesSql() for the same statement.
Translation crosstabSql(Catalog& catalog, const Statement& st, const QList<vb::Variant>& pivotValues)
{
    Translator t(&catalog);
    return t.crosstab(st, pivotValues);
}

CriteriaSql translateCriteria(const QString& expression, const QList<ColumnInfo>& columns, Catalog* catalog)
{
    // The catalog may be null here, unlike in the functions above, which take a reference;
    // criteria without a subquery do not need one.
    Translator t(catalog);
    return t.criteria(expression, columns);
}

} // namespace jet::sql

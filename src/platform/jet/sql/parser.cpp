/*
 * Turns Jet SQL text into the ast's trees. Each entry function at the end makes a Parser of its
 * own, which splits the whole text into tokens first and then walks them with one index that never
 * goes back. statement() chooses by the first word the method that fills the Statement.
 * Expressions go down one method for each level of precedence, from orExpr() to primary(), and
 * each level asks the next tighter one for its operands. A syntax error ends the parse through
 * fail() or raiseSyntax() with the number the caller chose for that place; Nest counts the
 * recursion and stops it with 3360.
 */
#include "platform/jet/sql/parser.h"

#include "platform/jet/sql/errors.h"
#include "platform/jet/sql/functions.h"
#include "platform/jet/sql/lexer.h"

#include <QSet>

namespace jet::sql {

using namespace ast;

// The set is in lower case and the name is lowered before the lookup, so "StDevP" finds "stdevp";
// an entry added with a capital would never match. primary() asks here whether DISTINCT may open a
// call's arguments.
bool isAggregateName(const QString& name)
{
    static const QSet<QString> names = {QStringLiteral("sum"),   QStringLiteral("count"),
                                        QStringLiteral("avg"),   QStringLiteral("min"),
                                        QStringLiteral("max"),   QStringLiteral("first"),
                                        QStringLiteral("last"),  QStringLiteral("stdev"),
                                        QStringLiteral("stdevp"), QStringLiteral("var"),
                                        QStringLiteral("varp")};
    return names.contains(name.toLower());
}

namespace {

// Words that cannot stand as a bare name. They also end an optional alias: in "FROM t WHERE x = 1"
// fromPrimary() would take WHERE as the alias of t if it were not listed. A bracketed token is not
// of the kind Name, so [order] stays usable as a name.
bool reserved(const Token& t)
{
    static const QSet<QString> words = {
        QStringLiteral("select"), QStringLiteral("from"),     QStringLiteral("where"),
        QStringLiteral("group"),  QStringLiteral("order"),    QStringLiteral("having"),
        QStringLiteral("by"),     QStringLiteral("as"),       QStringLiteral("into"),
        QStringLiteral("on"),     QStringLiteral("and"),      QStringLiteral("or"),
        QStringLiteral("not"),    QStringLiteral("inner"),    QStringLiteral("left"),
        QStringLiteral("right"),  QStringLiteral("join"),     QStringLiteral("outer"),
        QStringLiteral("union"),  QStringLiteral("pivot"),    QStringLiteral("transform"),
        QStringLiteral("set"),    QStringLiteral("values"),   QStringLiteral("in"),
        QStringLiteral("between"), QStringLiteral("like"),    QStringLiteral("is"),
        QStringLiteral("asc"),    QStringLiteral("desc"),     QStringLiteral("distinct"),
        QStringLiteral("distinctrow"), QStringLiteral("top"), QStringLiteral("mod"),
        QStringLiteral("xor"),    QStringLiteral("eqv"),      QStringLiteral("imp")};
    return t.kind == Token::Name && words.contains(t.text.toLower());
}

// A cursor over the tokens of one text, used for one parse. Nothing is read twice: where one word
// does not decide, the code looks ahead with peek() before it takes anything, so parameters are
// numbered in the order they are written.
class Parser {
public:
    Parser(const QString& sql) : m_sql(sql), m_t(tokenize(sql)) {}

    Statement statement();
    // The whole text must be one expression; anything left after it is 3075.
    ExprPtr expressionOnly()
    {
        ExprPtr e = expr();
        if (cur().kind != Token::End)
            fail();
        return e;
    }
    // Text left after the last key raises 3138, while an error inside a key comes from the
    // expression methods as 3075.
    QList<OrderItem> orderListOnly()
    {
        QList<OrderItem> list = orderList();
        if (cur().kind != Token::End)
            raiseSyntax(QString(), 3138);
        return list;
    }
    int params() const { return m_params; }

private:
    // Valid at any time, provided tokenize() gave at least one token: next() stops at the last
    // one, and peek() is held to it as well.
    const Token& cur() const { return m_t[m_i]; }
    const Token& peek(int n = 1) const { return m_t[qMin(m_i + n, int(m_t.size()) - 1)]; }
    // Stays on the last token instead of running off the list, so a loop that meets the end early
    // still sees it and fails there.
    void next()
    {
        if (m_i < m_t.size() - 1)
            ++m_i;
    }
    // Takes the word if it is the current one and tells whether it did; otherwise nothing moves.
    // That is why an optional word may be tried with the result ignored, as with ASC in
    // orderList().
    bool word(const char* w)
    {
        if (cur().isWord(w)) {
            next();
            return true;
        }
        return false;
    }
    bool op(const char* o)
    {
        if (cur().isOp(o)) {
            next();
            return true;
        }
        return false;
    }
    // Hands on the text from the current token to the end, so the place of the error depends on
    // how far the caller has read: call it before taking the offending token.
    [[noreturn]] void fail(int number = 3075) const
    {
        raiseSyntax(m_sql.mid(cur().pos), number);
    }
    void expectWord(const char* w, int number = 3075)
    {
        if (!word(w))
            fail(number);
    }
    void expectOp(const char* o, int number = 3075)
    {
        if (!op(o))
            fail(number);
    }
    // Bracketed text is a name whatever it says; a bare word is one only if it is not reserved.
    bool isNameToken() const
    {
        return cur().kind == Token::Bracketed || (cur().kind == Token::Name && !reserved(cur()));
    }
    QString name(int number = 3075)
    {
        if (!isNameToken())
            fail(number);
        QString s = cur().text;
        next();
        return s;
    }
    // [qualifier.]name for tables and columns in DDL/DML positions.
    QString tableName(int number)
    {
        return name(number);
    }

    // One level of nesting for as long as it lives; 3360 beyond maxNesting.
    class Nest {
    public:
        // Counts its first level at once; more may be added with deeper(), and the destructor
        // gives them all back together.
        explicit Nest(Parser& p) : m_p(p) { deeper(); }
        ~Nest() { m_p.m_depth -= m_levels; }
        Nest(const Nest&) = delete;
        Nest& operator=(const Nest&) = delete;
        // The count goes up before the test, so a depth of exactly maxNesting still passes and the
        // next level raises 3360.
        void deeper()
        {
            ++m_levels;
            if (++m_p.m_depth > maxNesting)
                raiseJet(3360);
        }

    private:
        Parser& m_p;
        int m_levels = 0;
    };

    // The way in for each full expression, such as one in parentheses, a function's argument or a
    // list's element. Counting the level here covers the recursion that comes back through
    // primary().
    ExprPtr expr()
    {
        Nest nest(*this);
        return orExpr();
    }
    ExprPtr orExpr();
    ExprPtr andExpr();
    ExprPtr notExpr();
    ExprPtr comparison();
    ExprPtr concat();
    ExprPtr additive();
    ExprPtr modExpr();
    ExprPtr intDiv();
    ExprPtr multiplicative();
    ExprPtr unary();
    ExprPtr power();
    ExprPtr primary();

    SelectPtr select(bool inTransform = false);
    SelectPtr selectPart();
    void selectItems(Select& s);
    QList<FromPtr> fromList(int number = 3131);
    FromPtr fromItem(int number);
    FromPtr fromPrimary(int number);
    QList<OrderItem> orderList();
    ColumnDef columnDef();
    void transform(Statement& st);
    void insert(Statement& st);
    void update(Statement& st);
    void remove(Statement& st);
    void create(Statement& st);
    IndexDef constraint();
    void createIndex(Statement& st, bool unique);
    void alter(Statement& st);
    void drop(Statement& st);
    QList<QString> parenNames(QList<bool>* desc = nullptr);

    // The position is the token's place in the text; nodes made without one carry 0.
    static ExprPtr make(Expr::Kind k, const QString& text = {}, int pos = 0)
    {
        auto e = std::make_shared<Expr>();
        e->kind = k;
        e->text = text;
        e->pos = pos;
        return e;
    }
    // The node begins where its left operand does: for "a + b" its position is that of a.
    static ExprPtr binary(const QString& op, ExprPtr a, ExprPtr b)
    {
        auto e = make(Expr::Binary, op, a->pos);
        e->args = {a, b};
        return e;
    }

    // Kept beside the tokens for the error texts fail() cuts from it.
    QString m_sql;
    QList<Token> m_t;
    int m_i = 0;
    // Parameters met so far; the last number given is also the count.
    int m_params = 0;
    // Levels open now, changed by Nest alone.
    int m_depth = 0;
};

// OR, XOR, EQV and IMP share the loosest level and group from the left: "a OR b XOR c" is (a OR b)
// XOR c. AND binds tighter, so "a OR b AND c" is a OR (b AND c).
ExprPtr Parser::orExpr()
{
    ExprPtr e = andExpr();
    for (;;) {
        if (word("or"))
            e = binary(QStringLiteral("OR"), e, andExpr());
        else if (word("xor"))
            e = binary(QStringLiteral("XOR"), e, andExpr());
        else if (word("eqv"))
            e = binary(QStringLiteral("EQV"), e, andExpr());
        else if (word("imp"))
            e = binary(QStringLiteral("IMP"), e, andExpr());
        else
            return e;
    }
}

ExprPtr Parser::andExpr()
{
    ExprPtr e = notExpr();
    while (word("and"))
        e = binary(QStringLiteral("AND"), e, notExpr());
    return e;
}

// NOT stands above the comparisons, so "NOT a = b" negates the whole comparison. It calls itself
// without passing expr(), hence a Nest of its own: a long run of NOTs would otherwise recurse
// uncounted.
ExprPtr Parser::notExpr()
{
    if (cur().isWord("not")) {
        Nest nest(*this);
        const int pos = cur().pos;
        next();
        auto e = make(Expr::Unary, QStringLiteral("NOT"), pos);
        e->args = {notExpr()};
        return e;
    }
    return comparison();
}

// Takes at most one comparison and returns. In "a = b = c" the second "=" is left over, and the
// caller that expects something else there fails. The operands come from concat(), so AND and OR
// are never drawn into them.
ExprPtr Parser::comparison()
{
    ExprPtr left = concat();
    static const char* const ops[] = {"=", "<>", "<=", ">=", "<", ">"};
    for (const char* o : ops) {
        if (op(o))
            return binary(QLatin1String(o), left, concat());
    }
    // IS is followed by NULL or NOT NULL and nothing else; the negation is a flag on the node, not
    // a NOT around it.
    if (word("is")) {
        auto e = make(Expr::IsNull, {}, left->pos);
        e->negated = word("not");
        expectWord("null");
        e->args = {left};
        return e;
    }
    bool negated = false;
    // NOT after an operand is taken only with BETWEEN, LIKE or IN behind it.
    if (cur().isWord("not") && (peek().isWord("between") || peek().isWord("like") || peek().isWord("in"))) {
        negated = true;
        next();
    }
    // The bounds are read with concat() and not expr(), which would take the AND between them as
    // the logical one. The arguments are value, low, high: "x BETWEEN 1 AND 5" gives {x, 1, 5}.
    if (word("between")) {
        auto e = make(Expr::Between, {}, left->pos);
        e->negated = negated;
        ExprPtr low = concat();
        expectWord("and");
        e->args = {left, low, concat()};
        return e;
    }
    if (word("like")) {
        auto e = make(Expr::Like, {}, left->pos);
        e->negated = negated;
        e->args = {left, concat()};
        return e;
    }
    // A subquery goes to sub with the tested value as the lone argument. A list follows the tested
    // value in the same arguments: "x IN (1, 2)" gives {x, 1, 2}, so the list starts at index 1.
    // An empty list fails in expr().
    if (word("in")) {
        expectOp("(");
        if (cur().isWord("select")) {
            auto e = make(Expr::InSelect, {}, left->pos);
            e->negated = negated;
            e->args = {left};
            e->sub = select();
            expectOp(")");
            return e;
        }
        auto e = make(Expr::InList, {}, left->pos);
        e->negated = negated;
        e->args = {left};
        do {
            e->args.append(expr());
        } while (op(","));
        expectOp(")");
        return e;
    }
    if (negated)
        fail();
    return left;
}

// "&" binds looser than "+": "a & 1 + 2" joins a with 3.
ExprPtr Parser::concat()
{
    ExprPtr e = additive();
    while (op("&"))
        e = binary(QStringLiteral("&"), e, additive());
    return e;
}

ExprPtr Parser::additive()
{
    ExprPtr e = modExpr();
    for (;;) {
        if (op("+"))
            e = binary(QStringLiteral("+"), e, modExpr());
        else if (op("-"))
            e = binary(QStringLiteral("-"), e, modExpr());
        else
            return e;
    }
}

// MOD is looser than "\" and "*": "10 MOD 4 * 2" is 10 MOD 8, thus 2.
ExprPtr Parser::modExpr()
{
    ExprPtr e = intDiv();
    while (word("mod"))
        e = binary(QStringLiteral("MOD"), e, intDiv());
    return e;
}

ExprPtr Parser::intDiv()
{
    ExprPtr e = multiplicative();
    while (op("\\"))
        e = binary(QStringLiteral("\\"), e, multiplicative());
    return e;
}

ExprPtr Parser::multiplicative()
{
    ExprPtr e = unary();
    for (;;) {
        if (op("*"))
            e = binary(QStringLiteral("*"), e, unary());
        else if (op("/"))
            e = binary(QStringLiteral("/"), e, unary());
        else
            return e;
    }
}

// A sign binds looser than "^", since its operand comes through power(): "-2 ^ 2" is -(2 ^ 2),
// thus -4. Repeated signs recurse here without expr(), so each counts a level.
ExprPtr Parser::unary()
{
    if (cur().isOp("-") || cur().isOp("+")) {
        Nest nest(*this);
        const QString o = cur().text;
        const int pos = cur().pos;
        next();
        auto e = make(Expr::Unary, o, pos);
        e->args = {unary()};
        return e;
    }
    return power();
}

// Groups from the left: "2 ^ 3 ^ 2" is (2 ^ 3) ^ 2, thus 64. The exponent may carry one sign,
// which covers the next primary only, so "2 ^ -1 ^ 2" is (2 ^ -1) ^ 2.
ExprPtr Parser::power()
{
    ExprPtr e = primary();
    while (op("^")) {
        ExprPtr rhs;
        if (cur().isOp("-") || cur().isOp("+")) {
            const QString o = cur().text;
            next();
            rhs = make(Expr::Unary, o, cur().pos);
            rhs->args = {primary()};
        } else {
            rhs = primary();
        }
        e = binary(QStringLiteral("^"), e, rhs);
    }
    return e;
}

// The operands themselves: literals, parameters, parentheses, subqueries, constants, calls and
// columns. Anything else at this place is a syntax error.
ExprPtr Parser::primary()
{
    const Token t = cur();
    switch (t.kind) {
    case Token::Number:
        next();
        return make(Expr::Number, t.text, t.pos);
    case Token::String:
        next();
        return make(Expr::String, t.text, t.pos);
    case Token::DateLiteral:
        next();
        return make(Expr::Date, t.text, t.pos);
    // Numbered from 1 in the order of the text: in "a = ? AND b = ?" the two get 1 and 2.
    case Token::Param: {
        next();
        auto e = make(Expr::Param, {}, t.pos);
        e->index = ++m_params;
        return e;
    }
    case Token::Op:
        if (t.isOp("(")) {
            next();
            if (cur().isWord("select")) {
                auto e = make(Expr::Subquery, {}, t.pos);
                e->sub = select();
                expectOp(")");
                return e;
            }
            ExprPtr e = expr();
            expectOp(")");
            return e;
        }
        // A star where an operand is due, as in SELECT * or Count(*). The star of a multiplication
        // never gets here, for multiplicative() takes it after its left operand.
        if (t.isOp("*")) {
            next();
            return make(Expr::Star, {}, t.pos);
        }
        fail();
    case Token::Name:
        if (t.isWord("null")) {
            next();
            return make(Expr::Null, {}, t.pos);
        }
        // Jet's True is -1, and Yes and On mean the same. The test is made for bare words only: a
        // column of such a name is written in brackets, [yes], and enters at the case below.
        if (t.isWord("true") || t.isWord("yes") || t.isWord("on")) {
            next();
            return make(Expr::Bool, QStringLiteral("-1"), t.pos);
        }
        if (t.isWord("false") || t.isWord("no") || t.isWord("off")) {
            next();
            return make(Expr::Bool, QStringLiteral("0"), t.pos);
        }
        if (t.isWord("exists")) {
            next();
            expectOp("(");
            auto e = make(Expr::Exists, {}, t.pos);
            e->sub = select();
            expectOp(")");
            return e;
        }
        [[fallthrough]];
    case Token::Bracketed: {
        // A name followed by "(" is a function call, bracketed or not, and
        // so is a function whose name is also a word of the language
        // (Left, Right, Asc).
        if (peek().isOp("(") && (t.kind == Token::Bracketed || !reserved(t) || findFunction(t.text))) {
            next();
            next();
            auto e = make(Expr::Call, t.text, t.pos);
            // Now() and the like: without this test the empty parentheses would fail in expr().
            if (op(")"))
                return e;
            // Count(DISTINCT x): the word is taken for aggregates alone; in other calls it reaches
            // expr() and fails as a reserved word.
            if (isAggregateName(t.text) && word("distinct"))
                e->distinct = true;
            do {
                e->args.append(expr());
            } while (op(","));
            expectOp(")");
            return e;
        }
        if (t.kind == Token::Name && reserved(t))
            fail();
        next();
        // One qualifier at most, with "." or "!" alike. In "a.b.c" the second dot is left over for
        // the caller to refuse.
        if (cur().isOp(".") || cur().isOp("!")) {
            next();
            if (op("*")) {
                auto e = make(Expr::Star, {}, t.pos);
                e->qualifier = t.text;
                return e;
            }
            // Only the kind is tested, not reserved(): after a dot no keyword can follow, so
            // t.order needs no brackets.
            if (cur().kind != Token::Name && cur().kind != Token::Bracketed)
                fail();
            auto e = make(Expr::Column, cur().text, t.pos);
            e->qualifier = t.text;
            next();
            return e;
        }
        return make(Expr::Column, t.text, t.pos);
    }
    default:
        fail();
    }
}

// At least one key is needed; ASC is read past, as it is the default.
QList<OrderItem> Parser::orderList()
{
    QList<OrderItem> list;
    do {
        OrderItem it;
        it.expr = expr();
        if (word("desc"))
            it.desc = true;
        else
            word("asc");
        list.append(it);
    } while (op(","));
    return list;
}

void Parser::selectItems(Select& s)
{
    do {
        SelectItem it;
        it.expr = expr();
        if (word("as")) {
            if (cur().kind == Token::String) {
                it.alias = cur().text;
                next();
            } else {
                it.alias = name(3141);
            }
            it.hasAlias = true;
        } else if (cur().kind == Token::Bracketed) {
            it.alias = cur().text;
            it.hasAlias = true;
            next();
        }
        s.items.append(it);
    } while (op(","));
}

// A whole query with its UNION parts. The first part is the node returned: the others hang in its
// unions, in order, each with its own ALL flag.
SelectPtr Parser::select(bool inTransform)
{
    Nest nest(*this);
    SelectPtr s = selectPart();
    // The parts of a compound are a flat list, however many there are.
    while (word("union")) {
        Select::Union u;
        u.all = word("all");
        // A part in parentheses is a full query that may have unions and an ORDER BY of its own. A
        // bare one is read with selectPart(), which stops before ORDER BY, so that a last ORDER BY
        // sorts the whole compound.
        if (op("(")) {
            u.select = select(inTransform);
            expectOp(")");
        } else {
            u.select = selectPart();
        }
        s->unions.append(u);
    }
    if (cur().isWord("order") && peek().isWord("by")) {
        next();
        next();
        s->orderBy = orderList();
    }
    return s;
}

// SELECT ... HAVING: one part of a compound.
SelectPtr Parser::selectPart()
{
    auto s = std::make_shared<Select>();
    expectWord("select", 3129);
    if (word("distinct"))
        s->distinct = true;
    else if (word("distinctrow"))
        s->distinctRow = true;
    else
        word("all");
    if (word("top")) {
        // A whole number that fits; "TOP 2.5" is no clause of Jet's.
        bool whole = false;
        if (cur().kind == Token::Number)
            s->top = cur().text.toLongLong(&whole);
        if (!whole)
            fail(3141);
        next();
        if (word("percent"))
            s->topPercent = true;
    }
    selectItems(*s);
    if (word("into")) {
        s->hasInto = true;
        s->intoTable = name(3141);
        if (word("in")) {
            if (cur().kind != Token::String)
                fail(3141);
            s->intoPath = cur().text;
            s->intoHasIn = true;
            next();
            if (cur().kind == Token::String)   // connect string
                next();
        }
    }
    // FROM may be missing, as in "SELECT 1".
    if (word("from"))
        s->from = fromList();
    if (word("where"))
        s->where = expr();
    // GROUP counts only with BY behind it; alone it stays unread and ends as an error in the
    // caller.
    if (cur().isWord("group") && peek().isWord("by")) {
        next();
        next();
        do {
            s->groupBy.append(expr());
        } while (op(","));
    }
    if (word("having"))
        s->having = expr();
    return s;
}

QList<FromPtr> Parser::fromList(int number)
{
    QList<FromPtr> list;
    do {
        list.append(fromItem(number));
    } while (op(","));
    return list;
}

// One entry of the FROM list: a table, or joins grouped from the left. "a JOIN b ON x JOIN c ON y"
// becomes Join(Join(a, b), c), with the new join always on top.
FromPtr Parser::fromItem(int number)
{
    FromPtr left = fromPrimary(number);
    // Each join nests the tree one level deeper.
    Nest nest(*this);
    for (;;) {
        From::JoinType jt;
        if (cur().isWord("inner") && peek().isWord("join")) {
            jt = From::Inner;
            next();
        } else if ((cur().isWord("left") || cur().isWord("right"))
                   && (peek().isWord("join") || (peek().isWord("outer") && peek(2).isWord("join")))) {
            jt = cur().isWord("left") ? From::Left : From::Right;
            next();
            word("outer");
        } else if (cur().isWord("join")) {
            // JOIN alone is an inner join. The word is left in place, since expectWord() below
            // takes it for all the forms.
            jt = From::Inner;
        } else {
            break;
        }
        expectWord("join", number);
        nest.deeper();
        auto j = std::make_shared<From>();
        j->kind = From::Join;
        j->join = jt;
        j->left = left;
        j->right = fromPrimary(number);
        expectWord("on", number);
        j->on = expr();
        left = j;
    }
    // "FROM a INNER JOIN b ON ... IN '<file>'": the file holds every table
    // that does not name its own.
    if (left->kind == From::Join && cur().isWord("in") && peek().kind == Token::String) {
        next();
        const QString path = cur().text;
        next();
        std::function<void(From&)> apply = [&](From& f) {
            if (f.kind == From::Join) {
                apply(*f.left);
                apply(*f.right);
            } else if (!f.table.hasIn && !f.table.sub) {
                f.table.hasIn = true;
                f.table.inPath = path;
            }
        };
        apply(*left);
    }
    return left;
}

FromPtr Parser::fromPrimary(int number)
{
    Nest nest(*this);
    auto f = std::make_shared<From>();
    if (op("(")) {
        if (cur().isWord("select")) {
            f->table.sub = select();
            expectOp(")", number);
        } else {
            // Parentheses around a table or joins only group: the inner tree is returned as it is,
            // with no node and no alias for them.
            FromPtr inner = fromItem(number);
            expectOp(")", number);
            return inner;
        }
    } else {
        f->table.name = name(number);
        if (cur().isWord("in") && peek().kind == Token::String) {
            next();
            f->table.inPath = cur().text;
            f->table.hasIn = true;
            next();
            if (cur().kind == Token::String)   // connect string
                next();
        }
    }
    // AS is optional here, unlike in the select list; a reserved word such as WHERE or INNER is no
    // alias and ends the table.
    if (word("as"))
        f->table.alias = name(number);
    else if (isNameToken() && !cur().isWord("in"))
        f->table.alias = name(number);
    // A subquery has no name of its own to refer to it by, so it must have an alias.
    if (f->table.sub && f->table.alias.isEmpty())
        fail(number);
    if (!f->table.hasIn && !f->table.sub && cur().isWord("in") && peek().kind == Token::String) {
        next();
        f->table.inPath = cur().text;
        f->table.hasIn = true;
        next();
    }
    return f;
}

// A list of names in parentheses, each with an optional ASC or DESC. The directions go to desc,
// one for each name and in the same order, or are dropped when it is nullptr.
QList<QString> Parser::parenNames(QList<bool>* desc)
{
    QList<QString> names;
    expectOp("(");
    do {
        names.append(name());
        bool d = false;
        if (word("desc"))
            d = true;
        else
            word("asc");
        if (desc)
            desc->append(d);
    } while (op(","));
    expectOp(")");
    return names;
}

// A column of CREATE TABLE or ALTER TABLE ADD: name, type word, size, then attributes in any
// order. The type stays a word in capitals here; columnFromJetType() in schema.cpp knows such
// words.
ColumnDef Parser::columnDef()
{
    ColumnDef c;
    c.name = name(3292);
    if (cur().kind != Token::Name)
        raiseSyntax(QString(), 3292);
    c.typeName = cur().text.toUpper();
    next();
    if (c.typeName == QLatin1String("DOUBLE") && cur().isWord("precision"))
        next();
    // Two-word types are joined with one space, as the type table in schema.cpp spells them: "long
    // binary" becomes LONG BINARY.
    if ((c.typeName == QLatin1String("LONG") && (cur().isWord("binary") || cur().isWord("text")))
        || (c.typeName == QLatin1String("CHARACTER") && cur().isWord("varying"))) {
        c.typeName += QLatin1Char(' ') + cur().text.toUpper();
        next();
    }
    if (op("(")) {
        if (cur().kind != Token::Number)
            raiseSyntax(QString(), 3292);
        c.size = cur().text.toInt();
        next();
        // A second number, the scale in DECIMAL(10, 2), is read past; the size stays 10.
        if (op(",")) {
            if (cur().kind != Token::Number)
                raiseSyntax(QString(), 3292);
            next();
        }
        expectOp(")", 3292);
    }
    for (;;) {
        if (cur().isWord("not") && peek().isWord("null")) {
            next();
            next();
            c.notNull = true;
        } else if (word("null")) {
        } else if (word("constraint")) {
            name(3292);
        } else if (cur().isWord("primary") && peek().isWord("key")) {
            next();
            next();
            c.primaryKey = true;
        } else if (word("unique")) {
            c.unique = true;
        } else if (word("with")) {
            expectWord("compression", 3292);
        } else {
            break;
        }
    }
    return c;
}

// SELECT is tested without being taken, because selectPart() expects the word itself; the other
// leading words are taken here and their methods start after them.
Statement Parser::statement()
{
    Statement st;
    if (cur().isWord("select")) {
        st.kind = Statement::SelectStmt;
        st.select = select();
    } else if (word("transform")) {
        transform(st);
    } else if (word("insert")) {
        insert(st);
    } else if (word("update")) {
        update(st);
    } else if (word("delete")) {
        remove(st);
    } else if (word("create")) {
        create(st);
    } else if (word("alter")) {
        alter(st);
    } else if (word("drop")) {
        drop(st);
    } else if (cur().isOp("(") && peek().isWord("select")) {
        next();
        st.kind = Statement::SelectStmt;
        st.select = select();
        expectOp(")");
    } else {
        raiseSyntax(QString(), 3129);
    }
    // One closing semicolon is allowed. Text after it, or after a statement without it, is an
    // error, so a second statement in the same string is refused.
    op(";");
    if (cur().kind != Token::End)
        fail(st.kind == Statement::SelectStmt ? 3141 : 3075);
    st.paramCount = m_params;
    return st;
}

// TRANSFORM <aggregate> [AS name] SELECT ... PIVOT x [IN (...)]
void Parser::transform(Statement& st)
{
    st.kind = Statement::TransformStmt;
    auto t = std::make_shared<Transform>();
    t->value = expr();
    if (word("as"))
        t->valueAlias = name();
    // PIVOT ends the query only because it is a reserved word; otherwise "FROM t PIVOT x" would
    // make it the alias of t.
    t->select = select(true);
    expectWord("pivot");
    t->pivot = expr();
    if (word("in")) {
        expectOp("(");
        do {
            t->pivotIn.append(expr());
        } while (op(","));
        expectOp(")");
    }
    st.transform = t;
}

// INSERT INTO t [IN '<file>'] [(columns)] VALUES (...)[, (...)] | SELECT ...
void Parser::insert(Statement& st)
{
    st.kind = Statement::InsertStmt;
    expectWord("into", 3134);
    st.table = name(3134);
    if (word("in")) {
        if (cur().kind != Token::String)
            fail(3134);
        st.tablePath = cur().text;
        st.tableHasIn = true;
        next();
        if (cur().kind == Token::String)
            next();
    }
    // "(" opens the column list unless SELECT follows, which makes it a query in parentheses.
    if (cur().isOp("(") && !peek().isWord("select")) {
        st.columns = parenNames();
    }
    if (word("values")) {
        do {
            expectOp("(", 3134);
            QList<ExprPtr> row;
            do {
                row.append(expr());
            } while (op(","));
            expectOp(")", 3134);
            st.values.append(row);
        } while (op(","));
    } else {
        const bool paren = op("(");
        if (!cur().isWord("select"))
            fail(3134);
        st.select = select();
        if (paren)
            expectOp(")", 3134);
    }
}

// UPDATE sources SET column = value, ... [WHERE ...]
void Parser::update(Statement& st)
{
    st.kind = Statement::UpdateStmt;
    // One source, which may be a tree of joins; a comma after it fails, for SET must come next.
    st.from = {fromItem(3144)};
    expectWord("set", 3144);
    do {
        // The target is read with primary(), as expr() would take "a = 1" whole as a comparison
        // and leave no "=" for the assignment. Constants and calls are turned away by the kind.
        ExprPtr col = primary();
        if (col->kind != Expr::Column)
            fail(3144);
        expectOp("=", 3144);
        st.sets.append({col, expr()});
    } while (op(","));
    if (word("where"))
        st.where = expr();
}

// DELETE [*|t.*] FROM sources [WHERE ...]
void Parser::remove(Statement& st)
{
    st.kind = Statement::DeleteStmt;
    if (op("*")) {
    } else if (!cur().isWord("from")) {
        // Both "DELETE t FROM" and "DELETE t.* FROM" name the table to delete from; with a star or
        // nothing deleteTable stays empty.
        st.deleteTable = name();
        if (op(".") || op("!"))
            expectOp("*");
    }
    expectWord("from");
    st.from = fromList();
    if (word("where"))
        st.where = expr();
}

// CREATE TABLE t (columns and constraints) | CREATE [UNIQUE] INDEX ...
void Parser::create(Statement& st)
{
    bool unique = false;
    if (word("unique"))
        unique = true;
    if (word("table")) {
        st.kind = Statement::CreateTableStmt;
        st.table = name(3290);
        expectOp("(", 3290);
        do {
            // A leading CONSTRAINT means one for the table; within a column's definition
            // columnDef() handles the word.
            if (word("constraint"))
                st.constraints.append(constraint());
            else
                st.columnDefs.append(columnDef());
        } while (op(","));
        expectOp(")", 3290);
    } else if (word("index")) {
        createIndex(st, unique);
    } else {
        fail(3129);
    }
}

// CONSTRAINT name PRIMARY KEY | UNIQUE (columns), after the word CONSTRAINT.
IndexDef Parser::constraint()
{
    IndexDef ix;
    ix.name = name(3290);
    if (cur().isWord("primary") && peek().isWord("key")) {
        next();
        next();
        // A primary key is marked unique as well, here and in createIndex().
        ix.primary = ix.unique = true;
    } else if (word("unique")) {
        ix.unique = true;
    } else {
        raiseSyntax(QString(), 3290);
    }
    ix.columns = parenNames(&ix.descending);
    return ix;
}

// INDEX name ON t (columns) [WITH PRIMARY | DISALLOW NULL | IGNORE NULL ...]
void Parser::createIndex(Statement& st, bool unique)
{
    st.kind = Statement::CreateIndexStmt;
    st.index.unique = unique;
    st.index.name = name();
    expectWord("on");
    st.index.table = name();
    st.index.columns = parenNames(&st.index.descending);
    // The options follow each other without commas, at least one after WITH. IGNORE NULL is
    // accepted but leaves no mark in the index.
    if (word("with")) {
        do {
            if (word("primary")) {
                st.index.primary = st.index.unique = true;
            } else if (word("disallow")) {
                expectWord("null");
                st.index.disallowNull = true;
            } else if (word("ignore")) {
                expectWord("null");
            } else {
                fail();
            }
        } while (cur().isWord("primary") || cur().isWord("disallow") || cur().isWord("ignore"));
    }
    // The table is given in both places, so code that looks at st.table finds it for this
    // statement too.
    st.table = st.index.table;
}

// ALTER TABLE t ADD [COLUMN] definition | DROP [COLUMN] name
void Parser::alter(Statement& st)
{
    expectWord("table", 3293);
    st.table = name(3293);
    if (word("add")) {
        word("column");
        st.kind = Statement::AlterAddStmt;
        st.columnDefs.append(columnDef());
    } else if (word("drop")) {
        word("column");
        st.kind = Statement::AlterDropStmt;
        st.dropColumn = name(3293);
    } else {
        fail(3293);
    }
}

// DROP TABLE t | DROP INDEX name ON t
void Parser::drop(Statement& st)
{
    if (word("table")) {
        st.kind = Statement::DropTableStmt;
        st.table = name(3295);
    } else if (word("index")) {
        // The table goes to st.table only; index.table stays empty here, unlike after CREATE
        // INDEX.
        st.kind = Statement::DropIndexStmt;
        st.index.name = name(3295);
        expectWord("on", 3295);
        st.table = name(3295);
    } else {
        fail(3295);
    }
}

} // namespace

Statement parseStatement(const QString& sql)
{
    Parser p(sql);
    return p.statement();
}

// paramCount may be nullptr; it is set only when the parse succeeds.
ExprPtr parseExpression(const QString& text, int* paramCount)
{
    Parser p(text);
    ExprPtr e = p.expressionOnly();
    if (paramCount)
        *paramCount = p.params();
    return e;
}

QList<OrderItem> parseOrderList(const QString& text)
{
    Parser p(text);
    return p.orderListOnly();
}

} // namespace jet::sql

// What the parser accepts and refuses.

#include "sqltesti.h"

#include "platform/jet/sql/ast.h"

#include <QThread>

using namespace sqltesti;

namespace {

QString repeated(const char* text, int n)
{
    return QString::fromLatin1(text).repeated(n);
}

// A condition on Nimet nested n levels deep in one of the ways a statement
// nests.
QString nested(const QString& how, int n)
{
    // The depth lies in the opening signs, so n = 2 gives ((Id = 1)).
    if (how == QLatin1String("parentheses"))
        return repeated("(", n) + QStringLiteral("Id = 1") + repeated(")", n);
    if (how == QLatin1String("not"))
        return repeated("NOT ", n) + QStringLiteral("Id = 1");
    if (how == QLatin1String("sign"))
        return QStringLiteral("Id = ") + repeated("-", n) + QStringLiteral("1");
    if (how == QLatin1String("call"))
        return repeated("Abs(", n) + QStringLiteral("Id") + repeated(")", n) + QStringLiteral(" = 1");
    // No parentheses are written here or for "power": the chain of operators alone makes the
    // depth, as in Id < 0 + 1 + 1 for n = 2.
    if (how == QLatin1String("sum"))
        return QStringLiteral("Id < 0") + repeated(" + 1", n);
    if (how == QLatin1String("power"))
        return QStringLiteral("Id < 1") + repeated(" ^ 1", n);
    if (how == QLatin1String("iif"))
        return repeated("IIf(Id = 1, ", n) + QStringLiteral("True") + repeated(", False)", n);
    // Reached by "subquery" and by any name not matched above, so a misspelt name would quietly
    // test this form. For n = 1 it gives Id IN (SELECT Id FROM Nimet WHERE Id IN (1, 2)).
    return QStringLiteral("Id IN ") + repeated("(SELECT Id FROM Nimet WHERE Id IN ", n) + QStringLiteral("(1, 2)")
           + repeated(")", n);
}

const char* const nestings[] = {"parentheses", "not", "sign", "call", "sum", "power", "iif", "subquery"};

class Parser : public SqlTesti {
protected:
    void SetUp() override
    {
        SqlTesti::SetUp();
        // Summa falls as Id rises, so sorting by Summa reverses the rows and shows whether TOP
        // cuts after the sort.
        nimet({{1, "a", nullptr, 4}, {2, "b", nullptr, 3}, {3, "c", nullptr, 2}, {4, "d", nullptr, 1}});
    }
};

TEST_F(Parser, TopTakesOnlyAWholeNumberThatFits)
{
    // Each value is tried with and without ORDER BY, so that both forms of the statement refuse
    // it.
    for (const char* top : {"2.5", "99999999999999999999", "1e1", ".5", "x", "-1"}) {
        const QString lause = QStringLiteral("SELECT TOP %1 Id FROM Nimet").arg(QLatin1String(top));
        EXPECT_EQ(virhe([&] { rivit(lause); }), 3141) << top;
        EXPECT_EQ(virhe([&] { rivit(lause + QStringLiteral(" ORDER BY Summa")); }), 3141) << top;
    }
    EXPECT_EQ(rivit(QStringLiteral("SELECT TOP 3 Id FROM Nimet")), QStringLiteral("1;2;3"));
    // The largest signed 64-bit number is still accepted; the result is then simply all four rows.
    EXPECT_EQ(rivit(QStringLiteral("SELECT TOP 9223372036854775807 Id FROM Nimet ORDER BY Summa")),
              QStringLiteral("4;3;2;1"));
    // Half of four rows is two, taken from the lowest Summa: Id 4 (1), then Id 3 (2).
    EXPECT_EQ(rivit(QStringLiteral("SELECT TOP 50 PERCENT Id FROM Nimet ORDER BY Summa")), QStringLiteral("4;3"));
    EXPECT_EQ(rivit(QStringLiteral("SELECT TOP 25 PERCENT Id FROM Nimet")), QStringLiteral("1"));
}

// The parts of a compound are one list: ORDER BY after the last part orders
// the whole, and does not belong to the last part alone.
TEST_F(Parser, OrderByAfterAUnionOrdersTheWhole)
{
    // The parts yield 1, 2, then 3, 4, then 2. UNION ALL keeps the second 2, and the sort runs
    // across all of them.
    EXPECT_EQ(rivit(QStringLiteral("SELECT Id FROM Nimet WHERE Id < 3 UNION ALL SELECT Id FROM Nimet WHERE Id > 2 "
                                   "UNION ALL SELECT Id FROM Nimet WHERE Id = 2 ORDER BY Id DESC")),
              QStringLiteral("4;3;2;2;1"));
    EXPECT_EQ(rivit(QStringLiteral("SELECT Nimi FROM Nimet WHERE Id = 4 UNION SELECT Nimi FROM Nimet "
                                   "UNION (SELECT Nimi FROM Nimet WHERE Id = 1) ORDER BY Nimi DESC")),
              QStringLiteral("d;c;b;a"));
}

TEST_F(Parser, NestingBeyondTheLimitIsRefusedAsTooComplex)
{
    const QList<jet::sql::ColumnInfo> columns = db->prepareQuery(QStringLiteral("Nimet")).columns;
    for (const char* how : nestings) {
        // maxNesting + 1 pins the exact boundary.
        for (int n : {jet::sql::ast::maxNesting + 1, 4222, 6535}) {
            const QString ehto = nested(QLatin1String(how), n);
            // The same condition goes in by three routes: inside a statement, as the separate
            // filter given to prepareQuery, and as a Criteria tested against row values.
            EXPECT_EQ(virhe([&] { rivit(QStringLiteral("SELECT Id FROM Nimet WHERE ") + ehto); }), 3360) << how << n;
            EXPECT_EQ(virhe([&] { sqltesti::rivit(*db, QStringLiteral("Nimet"), {}, ehto); }), 3360) << how << n;
            EXPECT_EQ(virhe([&] { jet::sql::Criteria(*db, ehto, columns).test({1, QStringLiteral("a")}); }), 3360)
                << how << n;
        }
    }
    // Joins and the parts of a compound nest too.
    QString joins = QStringLiteral("Nimet AS n0");
    // These joins are written flat, without parentheses, 1999 of them.
    for (int i = 1; i < 2000; ++i)
        joins += QStringLiteral(" INNER JOIN Nimet AS n%1 ON n%1.Id = n0.Id").arg(i);
    EXPECT_EQ(virhe([&] { rivit(QStringLiteral("SELECT n0.Id FROM ") + joins); }), 3360);
    EXPECT_EQ(virhe([&] { rivit(QStringLiteral("SELECT Id FROM Nimet") + repeated(" UNION ALL SELECT Id FROM Nimet", 8047)); }),
              3360);
}

// Every depth up to the limit, parsed, translated and prepared on a thread
// with a small stack: at most "Kysely on liian monimutkainen.", whether the limit met
// is the layer's own or SQLite's.
TEST_F(Parser, NestingUpToTheLimitFitsASmallThreadStack)
{
    const QList<jet::sql::ColumnInfo> columns = db->prepareQuery(QStringLiteral("Nimet")).columns;
    QStringList faults;
    int refused = 0;
    // Errors are gathered here and asserted after the thread ends. Error 3360 is an allowed
    // outcome at any depth; any other vb::Error counts as a fault.
    auto attempt = [&](const QString& what, const std::function<void()>& f) {
        try {
            f();
        } catch (const vb::Error& e) {
            if (e.number() == 3360)
                ++refused;
            else
                faults << what.left(60) + QStringLiteral(": ") + e.description();
        }
    };
    QThread* thread = QThread::create([&] {
        for (const char* how : nestings) {
            // Going one past the limit ensures that some attempts are refused, which the final
            // check on refused relies on.
            for (int n = 1; n <= jet::sql::ast::maxNesting + 1; ++n) {
                const QString ehto = nested(QLatin1String(how), n);
                attempt(ehto, [&] { rivit(QStringLiteral("SELECT Id FROM Nimet WHERE ") + ehto); });
                attempt(ehto, [&] { jet::sql::Criteria(*db, ehto, columns).test({1, QStringLiteral("a")}); });
            }
        }
        QString joins = QStringLiteral("Nimet AS n0");
        for (int i = 1; i <= jet::sql::ast::maxNesting; ++i) {
            // Each round wraps the previous text in parentheses, so round i holds i joins nested
            // to the left, unlike the flat chain in the test above.
            joins = QStringLiteral("(%1 INNER JOIN Nimet AS n%2 ON n%2.Id = n0.Id)").arg(joins).arg(i);
            attempt(joins, [&] { rivit(QStringLiteral("SELECT n0.Id FROM ") + joins); });
        }
    });
    // The size takes effect only if set before start. Overflowing this stack would end the whole
    // test process instead of raising an error.
    thread->setStackSize(512 * 1024);
    thread->start();
    // The lambda uses db, faults and refused by reference without a lock; that works because this
    // thread does nothing until wait returns.
    thread->wait();
    delete thread;
    EXPECT_EQ(faults.join(QLatin1Char('\n')), QString());
    EXPECT_GT(refused, 0);   // the limit was reached
}

} // namespace

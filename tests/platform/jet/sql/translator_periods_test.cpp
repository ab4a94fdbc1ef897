// Period conditions on a date text: CDate(column) compared with constants
// gets DateKey(column) beside it, which an index of the column holds. The
// same rows come as without it, and the index is walked.

#include "sqltesti.h"

#include "platform/runtime/dates.h"

using namespace sqltesti;

namespace {

class Jaksot : public SqlTesti {
protected:
    void SetUp() override
    {
        SqlTesti::SetUp();
        // A text without its year reads as this year's.
        asetaKello(13, 12, 2026, 9, 30);
        for (const char* taulu : {"Jaksot", "Ilman"}) {
            aja(QStringLiteral("CREATE TABLE %1 (Id LONG, Pvm TEXT (30), Luku DOUBLE)").arg(QLatin1String(taulu)));
            lisaa(taulu, paivat());
            lisaa(taulu, eiPaivia());
        }
        // Only the dates, for the condition as it was.
        aja(QStringLiteral("CREATE TABLE Paivat (Id LONG, Pvm TEXT (30), Luku DOUBLE)"));
        lisaa("Paivat", paivat());
        EXPECT_EQ(db->addIndexes({{QStringLiteral("Jaksot"), {QStringLiteral("Pvm")}, true}}), 1);
    }

    using Rivit = QList<std::pair<int, const char*>>;
    // Around January 2026: the bounds, times within a day, the ISO form
    // and a two-digit year.
    static Rivit paivat()
    {
        return {{1, "31.12.2025 23:59"}, {2, "1.1.2026"},  {3, "1.1.2026 0:00"}, {4, "15.1.2026 12:30"},
                {5, "31.1.2026"},        {6, "31.1.2026 18:00"}, {7, "1.2.2026"}, {8, "2026-01-20"},
                {9, "20.1.26"},          {10, " 2. 1. 2026 "}};
    }
    // Null, empty, no date and a date without its year: no key.
    static Rivit eiPaivia() { return {{11, nullptr}, {12, ""}, {13, "heti"}, {14, "5.1."}, {15, "31.2.2026"}}; }

    void lisaa(const char* taulu, const Rivit& rivit)
    {
        for (const auto& [id, pvm] : rivit)
            aja(QStringLiteral("INSERT INTO %1 (Id, Pvm, Luku) VALUES (?, ?, ?)").arg(QLatin1String(taulu)),
                {id, pvm ? vb::Variant(QString::fromUtf8(pvm)) : vb::Variant::Null(), id});
    }

    QString idt(const QString& taulu, const QString& ehto, const QList<vb::Variant>& parametrit)
    {
        return rivit(QStringLiteral("SELECT Id FROM %1 WHERE %2 ORDER BY Id").arg(taulu, ehto), parametrit);
    }

    // What SQLite does with the statement: the plan's lines joined.
    QString suunnitelma(const QString& lause, const QList<vb::Variant>& parametrit)
    {
        const QByteArray sql =
            (QStringLiteral("EXPLAIN QUERY PLAN ") + db->prepareQuery(lause, parametrit).sqlite).toUtf8();
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db->handle(), sql.constData(), -1, &st, nullptr), SQLITE_OK) << sql.constData();
        QStringList rivit;
        while (sqlite3_step(st) == SQLITE_ROW)
            rivit << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
        sqlite3_finalize(st);
        return rivit.join(QStringLiteral(" / "));
    }
};

TEST_F(Jaksot, APeriodConditionPicksTheSameRowsAndWalksTheIndex)
{
    const double tammi31 = vb::DateSerial(2026, 1, 31);
    const struct {
        const char* ehto;   // "%1" is the date value
        QList<vb::Variant> parametrit;
        const char* idt;
        bool indeksi = true;
    } tapaukset[] = {
        {"%1 BETWEEN DateValue('1.1.2026') AND DateValue('31.1.2026')", {}, "2;3;4;5;8;9;10"},
        {"%1 BETWEEN '1.1.2026' AND '31.1.2026 23:59'", {}, "2;3;4;5;6;8;9;10"},
        {"%1 BETWEEN #1/15/2026# AND #1/15/2026 12:30#", {}, "4"},
        {"%1 BETWEEN DateSerial(2026, 1, 2) AND CDate('19.1.2026')", {}, "4;10"},
        {"%1 BETWEEN ? AND ?", {vb::Variant::fromDate(tammi31), vb::Variant::fromDate(tammi31 + 1)}, "5;6;7"},
        {"%1 >= DateValue('1.2.2026')", {}, "7", false},
        {"%1 > ?", {vb::Variant::fromDate(tammi31)}, "6;7", false},
        {"%1 < #1/1/2026#", {}, "1", false},
        {"%1 <= DateValue('31.12.2025')", {}, "", false},
        {"%1 = DateValue('1.1.2026')", {}, "2;3"},
        {"DateValue('31.1.2026') >= %1", {}, "1;2;3;4;5;8;9;10", false},
        {"-1 < %1", {}, "1;2;3;4;5;6;7;8;9;10", false},
        {"(%1 BETWEEN DateValue('1.1.2026') AND DateValue('31.1.2026')) AND Luku > 4", {}, "5;8;9;10"},
    };
    for (const auto& t : tapaukset) {
        const QString ehto = QString::fromUtf8(t.ehto);
        SCOPED_TRACE(t.ehto);
        // CDate of an expression is left as it was.
        const QString ennen = idt(QStringLiteral("Paivat"), ehto.arg(QStringLiteral("CDate([Pvm] & '')")), t.parametrit);
        EXPECT_EQ(ennen, QString::fromLatin1(t.idt));
        const QString sarakkeesta = ehto.arg(QStringLiteral("CDate([Pvm])"));
        EXPECT_TRUE(db->prepareQuery(QStringLiteral("SELECT Id FROM Jaksot WHERE ") + sarakkeesta, t.parametrit)
                        .sqlite.contains(QLatin1String("jet_datekey(")));
        // Rows that are no dates are never picked, with the index or without.
        EXPECT_EQ(idt(QStringLiteral("Jaksot"), sarakkeesta, t.parametrit), ennen);
        EXPECT_EQ(idt(QStringLiteral("Ilman"), sarakkeesta, t.parametrit), ennen);
        // Without statistics SQLite takes a bound on one side for a quarter
        // of the table and reads it in its stored order instead.
        EXPECT_EQ(suunnitelma(QStringLiteral("SELECT Id FROM Jaksot WHERE ") + sarakkeesta, t.parametrit)
                        .contains(QLatin1String("USING INDEX Jaksot.pvm_Pvm")),
                  t.indeksi);
    }
}

TEST_F(Jaksot, OnlyACDateOfATextColumnAgainstConstantsGetsTheKey)
{
    for (const char* ehto : {"CDate(Pvm) <> DateValue('1.1.2026')",
                             "CDate(Pvm) NOT BETWEEN DateValue('1.1.2026') AND DateValue('31.1.2026')",
                             "CDate(Pvm) < CDate(Pvm & '')", "CDate(Pvm) BETWEEN Luku AND 50000",
                             "CDate(Luku) > DateValue('1.1.2026')", "CDate(Pvm & '') > DateValue('1.1.2026')",
                             "DateValue(Pvm) > DateValue('1.1.2026')"}) {
        const QString sql = db->prepareQuery(QStringLiteral("SELECT Id FROM Paivat WHERE ") + QString::fromUtf8(ehto)).sqlite;
        EXPECT_FALSE(sql.contains(QLatin1String("jet_datekey("))) << ehto;
    }
    // Where there is no key, a row that is no date still stops the statement.
    EXPECT_NE(virhe([&] { idt(QStringLiteral("Jaksot"), QStringLiteral("CDate(Pvm) <> #1/1/2026#"), {}); }), 0);
}

TEST_F(Jaksot, TheKeyIsCDatesDayNumberOrNullAndNeverAnError)
{
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db->handle(), "SELECT Pvm, jet_datekey(Pvm), jet_datekey(Luku) FROM Jaksot ORDER BY Id",
                                 -1, &st, nullptr),
              SQLITE_OK);
    int rivi = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++rivi;
        EXPECT_EQ(sqlite3_column_type(st, 2), SQLITE_NULL) << rivi;
        if (rivi > 10) {
            EXPECT_EQ(sqlite3_column_type(st, 1), SQLITE_NULL) << rivi;
            continue;
        }
        const QString pvm = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        EXPECT_EQ(sqlite3_column_double(st, 1), vb::CDate(pvm)) << pvm.toStdString();
    }
    sqlite3_finalize(st);
    EXPECT_EQ(rivi, 15);
}

} // namespace

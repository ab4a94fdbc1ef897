// Period conditions on a date text: CDate(column) compared with constants
// gets DateKey(column) beside it where an index of the column holds it.
// The same rows and the same errors come as without it (but for a Null
// date), and the index is walked.

#include "sqltesti.h"

#include "platform/jet/sql/functions.h"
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
        for (const char* taulu : {"Paivat", "PaivatIx", "Vaarat", "VaaratIx", "Tyhjat", "TyhjatIx"}) {
            aja(QStringLiteral("CREATE TABLE %1 (Id LONG, Pvm TEXT (30), Luku DOUBLE)").arg(QLatin1String(taulu)));
            lisaa(taulu, paivat());
            if (QByteArray(taulu).startsWith("Vaarat"))
                lisaa(taulu, eiPaivia());
            if (QByteArray(taulu).startsWith("Tyhjat"))
                lisaa(taulu, {{11, nullptr}});
        }
        EXPECT_EQ(db->addIndexes({{QStringLiteral("PaivatIx"), {QStringLiteral("Pvm")}, true},
                                  {QStringLiteral("VaaratIx"), {QStringLiteral("Pvm")}, true},
                                  {QStringLiteral("TyhjatIx"), {QStringLiteral("Pvm")}, true}}),
                  3);
    }

    using Rivit = QList<std::pair<int, const char*>>;
    // Around January 2026: the bounds, times within a day, the ISO form,
    // a two-digit year, blanks, and a date without its year.
    static Rivit paivat()
    {
        return {{1, "31.12.2025 23:59"}, {2, "1.1.2026"},  {3, "1.1.2026 0:00"}, {4, "15.1.2026 12:30"},
                {5, "31.1.2026"},        {6, "31.1.2026 18:00"}, {7, "1.2.2026"}, {8, "2026-01-20"},
                {9, "20.1.26"},          {10, " 2. 1. 2026 "}, {14, "5.1."}};
    }
    // Empty and no date: CDate refuses them.
    static Rivit eiPaivia() { return {{12, ""}, {13, "heti"}, {15, "31.2.2026"}}; }

    void lisaa(const char* taulu, const Rivit& rivit)
    {
        for (const auto& [id, pvm] : rivit)
            aja(QStringLiteral("INSERT INTO %1 (Id, Pvm, Luku) VALUES (?, ?, ?)").arg(QLatin1String(taulu)),
                {id, pvm ? vb::Variant(QString::fromUtf8(pvm)) : vb::Variant::Null(), id});
    }

    static QString lause(const char* taulu, const QString& ehto)
    {
        return QStringLiteral("SELECT Id FROM %1 WHERE %2 ORDER BY Id").arg(QLatin1String(taulu), ehto);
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

    bool avaimella(const QString& lause, const QList<vb::Variant>& parametrit)
    {
        return db->prepareQuery(lause, parametrit).sqlite.contains(QLatin1String("jet_datekey("));
    }
};

TEST_F(Jaksot, APeriodConditionGivesTheSameRowsAndErrorsAndWalksTheIndex)
{
    const double tammi31 = vb::DateSerial(2026, 1, 31);
    const struct {
        const char* ehto;   // "%1" is CDate([Pvm])
        QList<vb::Variant> parametrit;
        const char* idt;
    } tapaukset[] = {
        {"%1 BETWEEN DateValue('1.1.2026') AND DateValue('31.1.2026')", {}, "2;3;4;5;8;9;10;14"},
        {"%1 BETWEEN '1.1.2026' AND '31.1.2026 23:59'", {}, "2;3;4;5;6;8;9;10;14"},
        {"%1 BETWEEN #1/15/2026# AND #1/15/2026 12:30#", {}, "4"},
        {"%1 BETWEEN DateSerial(2026, 1, 2) AND CDate('19.1.2026')", {}, "4;10;14"},
        {"%1 BETWEEN ? AND ?", {vb::Variant::fromDate(tammi31), vb::Variant::fromDate(tammi31 + 1)}, "5;6;7"},
        {"%1 = DateValue('1.1.2026')", {}, "2;3"},
        {"%1 >= DateValue('1.2.2026')", {}, "7"},
        {"%1 > ?", {vb::Variant::fromDate(tammi31)}, "6;7"},
        {"%1 < #1/1/2026#", {}, "1"},
        {"%1 <= DateValue('31.12.2025')", {}, ""},
        {"DateValue('31.1.2026') >= %1", {}, "1;2;3;4;5;8;9;10;14"},
        {"-1 < %1", {}, "1;2;3;4;5;6;7;8;9;10;14"},
        {"(%1 BETWEEN DateValue('1.1.2026') AND DateValue('31.1.2026')) AND Luku > 4", {}, "5;8;9;10;14"},
    };
    // The payment journal's guard keeps the rows CDate refuses away.
    const QString vartija = QStringLiteral("NOT ISNULL(Pvm) AND Trim(Pvm) <> '' AND Pvm <> 'heti' AND "
                                           "Pvm <> '31.2.2026' AND ");
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.ehto);
        const QString ehto = QString::fromUtf8(t.ehto).arg(QStringLiteral("CDate([Pvm])"));
        const QString odotettu = QString::fromLatin1(t.idt);
        EXPECT_EQ(rivit(lause("Paivat", ehto), t.parametrit), odotettu);
        EXPECT_FALSE(avaimella(lause("Paivat", ehto), t.parametrit));
        EXPECT_EQ(rivit(lause("PaivatIx", ehto), t.parametrit), odotettu);
        EXPECT_TRUE(avaimella(lause("PaivatIx", ehto), t.parametrit));
        EXPECT_TRUE(suunnitelma(lause("PaivatIx", ehto), t.parametrit).contains(QLatin1String("USING INDEX PaivatIx.pvm_Pvm")))
            << suunnitelma(lause("PaivatIx", ehto), t.parametrit).toStdString();
        // Rows that are no dates stop the statement as they did.
        EXPECT_EQ(virhe([&] { rivit(lause("Vaarat", ehto), t.parametrit); }), 3464);
        EXPECT_EQ(virhe([&] { rivit(lause("VaaratIx", ehto), t.parametrit); }), 3464);
        for (const char* taulu : {"Vaarat", "VaaratIx", "Tyhjat", "TyhjatIx"})
            EXPECT_EQ(rivit(lause(taulu, vartija + ehto), t.parametrit), odotettu) << taulu;
        EXPECT_TRUE(suunnitelma(lause("VaaratIx", vartija + ehto), t.parametrit).contains(QLatin1String("USING INDEX VaaratIx.pvm_Pvm")));
        // A Null date has no key: without a guard its row is not read,
        // where CDate would refuse it.
        EXPECT_EQ(virhe([&] { rivit(lause("Tyhjat", ehto), t.parametrit); }), 94);
        EXPECT_EQ(rivit(lause("TyhjatIx", ehto), t.parametrit), odotettu);
    }
}

TEST_F(Jaksot, OnlyACDateOfAnIndexedTextColumnAgainstConstantsGetsTheKey)
{
    const char* const ehdot[] = {
        "CDate(Pvm) <> DateValue('1.1.2026')",
        "CDate(Pvm) NOT BETWEEN DateValue('1.1.2026') AND DateValue('31.1.2026')",
        "CDate(Pvm) < CDate(Pvm & '')",
        "CDate(Pvm) BETWEEN Luku AND 50000",
        "CDate(Luku) > DateValue('1.1.2026')",
        "CDate(Pvm & '') > DateValue('1.1.2026')",
        "DateValue(Pvm) > DateValue('1.1.2026')",
        // A period longer than a quarter is read in one pass, with the same rows.
        "CDate(Pvm) BETWEEN DateValue('1.1.2026') AND DateValue('31.12.2026')",
        "CDate(Pvm) BETWEEN #1/1/2026# AND #4/4/2026#",
    };
    for (const char* ehto : ehdot)
        EXPECT_FALSE(avaimella(lause("PaivatIx", QString::fromUtf8(ehto)), {})) << ehto;
    const QString vuosi = QStringLiteral("CDate(Pvm) BETWEEN DateValue('1.1.2026') AND DateValue('31.12.2026')");
    EXPECT_EQ(rivit(lause("PaivatIx", vuosi)), rivit(lause("Paivat", vuosi)));
    EXPECT_TRUE(avaimella(lause("PaivatIx", QStringLiteral("CDate(Pvm) BETWEEN #1/1/2026# AND #4/3/2026#")), {}));
    // A record set's filter and a subquery's condition get it too.
    EXPECT_TRUE(db->prepareQuery(QStringLiteral("SELECT Id FROM PaivatIx"), {},
                                 QStringLiteral("CDate(Pvm) > DateValue('1.1.2026')"), {})
                    .sqlite.contains(QLatin1String("jet_datekey(")));
    EXPECT_EQ(rivit(QStringLiteral("SELECT Count(*) FROM Paivat WHERE Id IN (SELECT Id FROM PaivatIx WHERE CDate(Pvm) "
                                   "BETWEEN DateValue('1.1.2026') AND DateValue('2.1.2026'))")),
              QStringLiteral("3"));
}

TEST_F(Jaksot, TheKeyIsCDatesDayNumberOfADateWithItsYearAndNeverAnError)
{
    lisaa("Vaarat", {{11, nullptr}});
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db->handle(), "SELECT Id, Pvm, jet_datekey(Pvm), jet_datekey(Luku) FROM Vaarat ORDER BY Id",
                                 -1, &st, nullptr),
              SQLITE_OK);
    int rivi = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++rivi;
        const int id = sqlite3_column_int(st, 0);
        // A number is no date text either.
        EXPECT_EQ(sqlite3_column_double(st, 3), jet::sql::dateKeyNoDate) << id;
        if (id == 11) {
            EXPECT_EQ(sqlite3_column_type(st, 2), SQLITE_NULL);
        } else if (id > 10) {
            EXPECT_EQ(sqlite3_column_double(st, 2), jet::sql::dateKeyNoDate) << id;
        } else {
            const QString pvm = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
            EXPECT_EQ(sqlite3_column_double(st, 2), vb::CDate(pvm)) << pvm.toStdString();
        }
    }
    sqlite3_finalize(st);
    EXPECT_EQ(rivi, 15);
}

} // namespace

#pragma once
// Helpers for the engine's tests: connections in the test's folder, rows of
// a query as compact text, the error number a call raises.

#include "platform/jet/sql/connection.h"
#include "platform/runtime/error.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/variant.h"
#include "support/kansiot.h"
#include "support/virheet.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace sqltesti {

using jet::sql::Connection;
using Yhteys = std::shared_ptr<Connection>;

inline const QString kieli = QStringLiteral(";LANGID=0x041D;CP=1252;COUNTRY=0");

using testtuki::virhe;

// A value as the tests write it: Null, text as is, numbers and dates as CStr.
inline QString arvo(const vb::Variant& v)
{
    if (v.isNull())
        return QStringLiteral("Null");
    return vb::CStr(v);
}

// Every row of a table name or row-returning statement: "a|b;c|d".
inline QString rivit(Connection& c, const QString& lahde, const QList<vb::Variant>& parametrit = {},
                     const QString& suodatin = {}, const QString& jarjestys = {})
{
    const jet::sql::Query q = c.prepareQuery(lahde, parametrit, suodatin, jarjestys);
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = q.sqlite.toUtf8();
    int rc = sqlite3_prepare_v2(c.handle(), sql.constData(), int(sql.size()), &st, nullptr);
    if (rc != SQLITE_OK)
        jet::sql::raiseSqlite(c.handle(), rc);
    for (int i = 0; i < q.params.size(); ++i)
        jet::sql::bindValue(st, i + 1, q.params[i]);
    QStringList out;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        QStringList rivi;
        for (int i = 0; i < q.columns.size(); ++i)
            rivi << arvo(jet::sql::columnValue(st, i, q.columns[i].type));
        out << rivi.join(QLatin1Char('|'));
    }
    if (rc != SQLITE_DONE) {
        try {
            jet::sql::raiseSqlite(c.handle(), rc);
        } catch (...) {
            sqlite3_finalize(st);
            throw;
        }
    }
    sqlite3_finalize(st);
    return out.join(QLatin1Char(';'));
}

// The output column names of a query: "a|b".
inline QString sarakkeet(Connection& c, const QString& lahde)
{
    QStringList n;
    for (const jet::sql::ColumnInfo& ci : c.prepareQuery(lahde).columns)
        n << ci.name;
    return n.join(QLatin1Char('|'));
}

} // namespace sqltesti

namespace sqltesti {

// A fresh database in the test's temporary folder.
class SqlTesti : public testtuki::KansioTesti {
protected:
    void SetUp() override
    {
        KansioTesti::SetUp();
        db = Connection::create(polku(QStringLiteral("testi.tmp")), kieli);
    }
    void TearDown() override
    {
        db.reset();
        KansioTesti::TearDown();
    }

    QString polku(const QString& nimi) const { return tilapaisKansio() + nimi; }
    QString rivit(const QString& lahde, const QList<vb::Variant>& parametrit = {})
    {
        return sqltesti::rivit(*db, lahde, parametrit);
    }
    int aja(const QString& lause, const QList<vb::Variant>& parametrit = {})
    {
        return db->execute(lause, parametrit);
    }

    // Table Nimet (Id LONG, Nimi TEXT (20), Pvm TEXT (20), Summa DOUBLE) with
    // the rows in this order.
    void nimet(const QList<std::tuple<int, const char*, const char*, double>>& rivit)
    {
        aja(QStringLiteral("CREATE TABLE Nimet (Id LONG, Nimi TEXT (20), Pvm TEXT (20), Summa DOUBLE)"));
        for (const auto& [id, nimi, pvm, summa] : rivit)
            aja(QStringLiteral("INSERT INTO Nimet VALUES (?, ?, ?, ?)"),
                {id, nimi ? vb::Variant(QString::fromUtf8(nimi)) : vb::Variant::Null(),
                 pvm ? vb::Variant(QString::fromUtf8(pvm)) : vb::Variant::Null(), summa});
    }

    // Nimet of the dialect's cases: Finnish letters in both cases, ties in
    // Nimi (ärrä, ÄRRÄ) and Summa, dates that are none, a Null name.
    void murteenNimet()
    {
        nimet({{1, "Öljy", "1.2.2007", 5},
               {2, "auto", "heti", 4},
               {3, "Åke", nullptr, 4},
               {4, "ärrä", "31.2.2004", 3},
               {5, "Beta", "", 2},
               {6, "ÄRRÄ", "15.1.2007", 1},
               {7, "zeta", "1.3.2007", 0},
               {8, "Auto", "28.2.2007", -1},
               {9, nullptr, "2.2.2007", -2}});
    }

    Yhteys db;
};

} // namespace sqltesti

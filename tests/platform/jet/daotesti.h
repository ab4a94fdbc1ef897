#pragma once
// A temporary folder with a fresh database for each test of the object model.

#include "platform/jet/database.h"
#include "platform/runtime/error.h"
#include "support/kansiot.h"
#include "support/virheet.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace daotesti {

inline const QString kieli = QStringLiteral(";LANGID=0x041D;CP=1252;COUNTRY=0");

using testtuki::virhe;
using testtuki::virheTeksti;

// The text of a field on every row from the current one to the end.
inline QStringList sarake(jet::Recordset rs, const QString& kentta)
{
    QStringList out;
    while (!rs.Eof()) {
        out << rs(kentta).Value().toStringOr(QStringLiteral("<Null>"));
        rs.MoveNext();
    }
    return out;
}

class DaoTesti : public testtuki::KansioTesti {
protected:
    void SetUp() override
    {
        KansioTesti::SetUp();
        db = jet::CreateDatabase(polku(QStringLiteral("testi.tmp")), kieli);
    }
    void TearDown() override
    {
        jet::CloseAllDatabases();
        KansioTesti::TearDown();
    }

    QString polku(const QString& nimi) const { return tilapaisKansio() + nimi; }

    // Asiakkaat with rows inserted in this order (not sorted on purpose).
    void asiakkaat(const QStringList& nimet = {QStringLiteral("Öljy Oy"), QStringLiteral("auto"),
                                                QStringLiteral("Åke"), QStringLiteral("ärrä"),
                                                QStringLiteral("Beta"), QStringLiteral("ÄRRÄ")})
    {
        db.Execute(QStringLiteral("CREATE TABLE [Asiakkaat] (Numero TEXT (10), Nimi TEXT (12), "
                                  "Summa DOUBLE, Maara LONG, [Eräpäivä] TEXT (255), Muistio MEMO)"));
        int n = 1;
        for (const QString& nimi : nimet) {
            db.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi, Summa, Maara, [Eräpäivä]) "
                                      "VALUES (?, ?, ?, ?, ?)"),
                       {QString::number(100 + n), nimi, n * 10.5, n, QStringLiteral("%1.3.2024").arg(n)});
            ++n;
        }
    }

    jet::Database db;
};

} // namespace daotesti

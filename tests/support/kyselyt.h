#pragma once
// A query's rows as text, for comparing what a test stored.

#include "platform/jet/database.h"
#include "platform/jet/recordset.h"

#include <QStringList>

namespace testtuki {

// Each row of the query on the database file, its columns joined by "|"
// (Null as "").
inline QStringList kyselynRivit(const QString& kanta, const QString& sql)
{
    QStringList tulos;
    jet::Recordset rs = jet::OpenDatabase(kanta).OpenRecordset(sql, jet::dbOpenSnapshot);
    const int n = rs.Fields().Count();
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList arvot;
        for (int i = 0; i < n; ++i)
            arvot.append(rs(i).Value().toStringOr());
        tulos.append(arvot.join(u'|'));
    }
    return tulos;
}

} // namespace testtuki

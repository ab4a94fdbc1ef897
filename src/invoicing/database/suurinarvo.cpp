#include "invoicing/database/suurinarvo.h"

#include "shared/database/asiakirjatunnisteet.h"

namespace kolvek {

bool fe_ValNostaaVirheen(jet::Database& db, const QString& taulu, const QString& sarake)
{
    jet::Recordset rs = db.OpenRecordset(
        QStringLiteral("SELECT TOP 1 [%1] FROM %2 WHERE ValKey([%1]) Is Null").arg(sarake, taulu),
        jet::dbOpenSnapshot);
    return !rs.Eof();
}

vb::Variant fe_SuurinVal(jet::Database& db, const QString& taulu, const QString& sarake, const QString& ehto,
                         const QList<vb::Variant>& parametrit)
{
    // Where ValKey is Val, the maximum of one is that of the other.
    const QString funktio = fe_ValNostaaVirheen(db, taulu, sarake) ? QStringLiteral("Val") : QStringLiteral("ValKey");
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Max(%1([%2])) FROM %3").arg(funktio, sarake, taulu) +
                                             (ehto.isEmpty() ? QString() : QStringLiteral(" WHERE ") + ehto),
                                         parametrit, jet::dbOpenSnapshot);
    return rs.Eof() ? vb::Variant::Null() : rs(0).Value();
}

vb::Variant fe_SuurinTunniste(jet::Database& db, const QString& taulu, const QString& sarake)
{
    // ValKey is Val where Val gives a value and Null elsewhere, which Max
    // skips; one past the largest identifier the program hands out is
    // skipped too. The index on ValKey serves both: its walk down from the
    // bound stops at the first row.
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Max(ValKey([%1])) FROM %2 WHERE ValKey([%1]) <= %3")
                                             .arg(sarake, taulu, QString::number(qint64(SuurinTunnisteArvo))),
                                         jet::dbOpenSnapshot);
    return rs.Eof() ? vb::Variant::Null() : rs(0).Value();
}

} // namespace kolvek

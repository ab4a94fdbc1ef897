#include "invoicing/database/suurinarvo.h"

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
    // ValKey is Val where Val gives a value and Null elsewhere, which Max skips.
    jet::Recordset rs =
        db.OpenRecordset(QStringLiteral("SELECT Max(ValKey([%1])) FROM %2").arg(sarake, taulu), jet::dbOpenSnapshot);
    return rs.Eof() ? vb::Variant::Null() : rs(0).Value();
}

} // namespace kolvek

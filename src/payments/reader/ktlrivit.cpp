#include "payments/reader/ktlrivit.h"

#include <QStringList>

namespace kolvek {

std::vector<KTLrivi> fe_KTLtaulunRivit(jet::Database& db, const QString& taulu)
{
    std::vector<KTLrivi> rivit;
    jet::Recordset rs = db.OpenRecordset(QLatin1Char('[') + taulu + QLatin1Char(']'), jet::dbOpenSnapshot);
    while (!rs.Eof()) {
        KTLrivi r;
        r.reserve(ktlSarakkeita);
        for (int i = 0; i < ktlSarakkeita; ++i)
            r.push_back(rs(i).Value());
        rivit.push_back(std::move(r));
        rs.MoveNext();
    }
    rs.Close();
    return rivit;
}

void se_LisaaKTLriveja(jet::Database& db, const QString& taulu, const std::vector<KTLrivi>& rivit)
{
    QStringList merkit;
    for (int i = 0; i < ktlSarakkeita; ++i)
        merkit << QStringLiteral("?");
    const QString lause = QStringLiteral("INSERT INTO [") + taulu + QStringLiteral("] VALUES (") +
                          merkit.join(QLatin1Char(',')) + QLatin1Char(')');
    for (const KTLrivi& r : rivit)
        db.Execute(lause, QList<vb::Variant>(r.begin(), r.end()));
}

void se_KirjoitaKTLtaulu(jet::Database& db, const QString& taulu, const std::vector<KTLrivi>& rivit)
{
    db.Execute(QStringLiteral("DELETE * FROM [") + taulu + QLatin1Char(']'));
    se_LisaaKTLriveja(db, taulu, rivit);
}

} // namespace kolvek

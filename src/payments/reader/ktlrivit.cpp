/*
 * Carries whole work tables between the database and memory, each row a vector whose positions
 * follow KTLsarake, so reading and writing both rely on the tables' column order.
 */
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

QSet<QString> fe_KTLviitteet(const std::vector<KTLrivi>& rivit)
{
    QSet<QString> viitteet;
    viitteet.reserve(qsizetype(rivit.size()));
    for (const KTLrivi& r : rivit)
        viitteet.insert(fe_ViiteAvaimeksi(r[ktlViitenumero].toStringOr()));
    return viitteet;
}

void se_LisaaKTLriveja(jet::Database& db, const QString& taulu, const std::vector<KTLrivi>& rivit)
{
    if (rivit.empty())
        return;
    jet::Recordset rs = db.OpenRecordset(taulu, jet::dbOpenTable);
    for (const KTLrivi& r : rivit) {
        rs.AddNew();
        // Null values are not written, so a row may leave columns unset; the row must still have
        // all 26 positions.
        for (int i = 0; i < ktlSarakkeita; ++i)
            if (!r[size_t(i)].isNull())
                rs(i).setValue(r[size_t(i)]);
        rs.Update();
    }
    rs.Close();
}

// Emptying and refilling are separate steps; without the caller's transaction a failure between
// them would leave the table empty or half filled.
void se_KirjoitaKTLtaulu(jet::Database& db, const QString& taulu, const std::vector<KTLrivi>& rivit)
{
    db.Execute(QStringLiteral("DELETE * FROM [") + taulu + QLatin1Char(']'));
    se_LisaaKTLriveja(db, taulu, rivit);
}

} // namespace kolvek

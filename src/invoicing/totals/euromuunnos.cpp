/*
 * Converts a whole money column of a Jet table in place by the factor 5.94573, rounded to two
 * decimals, and returns the SQL text it ran.
 */
#include "invoicing/totals/euromuunnos.h"

namespace kolvek {

namespace {

QString muunnos(jet::Database& tietokanta, const QString& taulu, const QString& kentta, QChar laskutoimitus)
{
    // Adding 0.5 before int rounds to the nearest hundredth: 10 / 5.94573 gives 168.19, then
    // int(168.69) = 168 and 1.68.
    const QString lause = QStringLiteral("UPDATE [") + taulu + QStringLiteral("] SET [") + kentta +
                          QStringLiteral("] = int(([") + kentta + QStringLiteral("] ") + laskutoimitus +
                          QStringLiteral(" 5.94573)*100+0.5)/100");
    tietokanta.Execute(lause);
    return lause;
}

} // namespace

QString MuunnaKenttaEuroiksiPyoristaen(jet::Database& tietokanta, const QString& taulu, const QString& kentta)
{
    return muunnos(tietokanta, taulu, kentta, QLatin1Char('/'));
}

QString MuunnaKenttaMarkoiksiPyoristaen(jet::Database& tietokanta, const QString& taulu, const QString& kentta)
{
    return muunnos(tietokanta, taulu, kentta, QLatin1Char('*'));
}

} // namespace kolvek

/*
 * Builds UPDATE statements that multiply or divide one column by 5.94573 in every row of a table,
 * runs them and answers the text that was run. The public functions differ in the operator and in
 * whether the new value is wrapped in the rounding expression. Nothing marks a column as
 * converted, so a second run converts it again.
 */
#include "shared/values/eurolauseet.h"

namespace kolvek {

namespace {

QString lause(const QString& taulu, const QString& kentta, const QString& arvo)
{
    return QStringLiteral("UPDATE [") + taulu + QStringLiteral("] SET [") + kentta + QStringLiteral("] = ") + arvo;
}

QString aja(jet::Database& tietokanta, const QString& taulu, const QString& kentta, const QString& arvo)
{
    const QString teksti = lause(taulu, kentta, arvo);
    // An error from Execute leaves before the text is returned; a caller that must report the
    // failed rounding statement builds it with EuroiksiPyoristaenLause.
    tietokanta.Execute(teksti);
    return teksti;
}

QString pyoristettuArvo(const QString& kentta, QChar laskutoimitus)
{
    // Int of Jet rounds down, so adding 0.5 first sends halves upwards on both sides of zero: 10
    // gives 168.19 + 0.5, cut to 168 and so 1.68; -10 gives -167.69, cut to -168 and so -1.68.
    return QStringLiteral("int(([") + kentta + QStringLiteral("] ") + laskutoimitus +
           QStringLiteral(" 5.94573)*100+0.5)/100");
}

QString pyoristaen(jet::Database& tietokanta, const QString& taulu, const QString& kentta, QChar laskutoimitus)
{
    return aja(tietokanta, taulu, kentta, pyoristettuArvo(kentta, laskutoimitus));
}

QString suoraan(jet::Database& tietokanta, const QString& taulu, const QString& kentta, QChar laskutoimitus)
{
    return aja(tietokanta, taulu, kentta,
               QStringLiteral("[") + kentta + QStringLiteral("] ") + laskutoimitus + QStringLiteral(" 5.94573"));
}

} // namespace

QString EuroiksiPyoristaenLause(const QString& taulu, const QString& kentta)
{
    return lause(taulu, kentta, pyoristettuArvo(kentta, QLatin1Char('/')));
}

QString MuunnaKenttaEuroiksiPyoristaen(jet::Database& tietokanta, const QString& taulu, const QString& kentta)
{
    return pyoristaen(tietokanta, taulu, kentta, QLatin1Char('/'));
}

QString MuunnaKenttaMarkoiksiPyoristaen(jet::Database& tietokanta, const QString& taulu, const QString& kentta)
{
    return pyoristaen(tietokanta, taulu, kentta, QLatin1Char('*'));
}

QString MuunnaKenttaEuroiksi(jet::Database& tietokanta, const QString& taulu, const QString& kentta)
{
    return suoraan(tietokanta, taulu, kentta, QLatin1Char('/'));
}

QString MuunnaKenttaMarkoiksi(jet::Database& tietokanta, const QString& taulu, const QString& kentta)
{
    return suoraan(tietokanta, taulu, kentta, QLatin1Char('*'));
}

} // namespace kolvek

#include "registers/rewrite/korvaus.h"

#include "platform/jet/constants.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/jet/sql/connection.h"
#include "registers/filtered/rajausehto.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/luvut.h"
#include "shared/values/valuutta.h"

namespace kolvek {

namespace {

const char* const Moduuli = "euro.bas";

QString hakasuluissa(const QString& nimi)
{
    return QLatin1Char('[') + nimi + QLatin1Char(']');
}

// "[kentta] = " and the value as a number. An empty value stays empty, as
// it was typed: the statement then has nothing after "=" and the database
// refuses it, as it always did.
QString lukuna(const QString& kentta, const QString& arvo)
{
    if (arvo.isEmpty())
        return hakasuluissa(kentta) + QStringLiteral(" = ");
    return fe_KentanRajausehto(kentta, jet::dbDouble, QStringLiteral("="), arvo);
}

// One UPDATE of the field: SET and WHERE given; an empty old value also
// matches Null.
void aja(const QString& tietokanta, const QString& taulu, const QString& kentta, const QString& vanha,
         const QString& asetus, const QString& ehto)
{
    QString lause = QStringLiteral("UPDATE ") + hakasuluissa(taulu) + QStringLiteral(" SET ") + asetus
                    + QStringLiteral(" WHERE ") + ehto;
    if (vanha.isEmpty())
        lause += QStringLiteral(" OR ISNULL(") + hakasuluissa(kentta) + QLatin1Char(')');
    jet::Database kanta = jet::OpenDatabase(tietokanta);
    kanta.Execute(lause);
}

QString paivana(const QString& kentta, const QString& arvo)
{
    return hakasuluissa(kentta) + QStringLiteral(" = DateValue(") + jet::sql::quoteText(arvo) + QLatin1Char(')');
}

QString tekstina(const QString& kentta, const QString& arvo)
{
    return fe_KentanRajausehto(kentta, jet::dbText, QStringLiteral("="), arvo);
}

} // namespace

void se_RsMuutaInteger(const QString& tietokanta, const QString& taulu, const QString& kentta,
                       const QString& vanha, const QString& uusi)
{
    suojattu(8285, Moduuli, "se_RsMuutaInteger", OsoitinPalautetaan,
             [&] { aja(tietokanta, taulu, kentta, vanha, lukuna(kentta, uusi), lukuna(kentta, vanha)); });
}

void se_RsMuutaDouble(const QString& tietokanta, const QString& taulu, const QString& kentta,
                      const QString& vanha, const QString& uusi)
{
    suojattu(9285, Moduuli, "se_RsMuutaDouble", OsoitinPalautetaan, [&] {
        aja(tietokanta, taulu, kentta, vanha, lukuna(kentta, fe_yleisValString(uusi)),
            lukuna(kentta, fe_yleisValString(vanha)));
    });
}

void se_RsMuutaDate(const QString& tietokanta, const QString& taulu, const QString& kentta,
                    const QString& vanha, const QString& uusi)
{
    suojattu(8284, Moduuli, "se_RsMuutaDate", OsoitinPalautetaan,
             [&] { aja(tietokanta, taulu, kentta, vanha, paivana(kentta, uusi), paivana(kentta, vanha)); });
}

void se_RsMuutaString(const QString& tietokanta, const QString& taulu, const QString& kentta,
                      const QString& vanha, const QString& uusi)
{
    suojattu(8283, Moduuli, "se_RsMuutaString", OsoitinPalautetaan,
             [&] { aja(tietokanta, taulu, kentta, vanha, tekstina(kentta, uusi), tekstina(kentta, vanha)); });
}

QString fe_KorvattavanKentanNimi(const QString& kentta)
{
    if (fe_Rahayksikko() != fe_mk() && kentta.endsWith(QStringLiteral(" mk")))
        return kentta.left(kentta.size() - 2) + fe_euro();
    return kentta;
}

QString fe_KorvattavaKentta(const QString& nakyva)
{
    if (nakyva.endsWith(QStringLiteral(" euro")))
        return nakyva.left(nakyva.size() - 4) + fe_mk();
    return nakyva;
}

void se_KorvaaKortistossa(const QString& kentta, const QString& vanha, const QString& uusi)
{
    switch (KortistoRs.Fields().Item(kentta).Type()) {
    case jet::dbInteger:
    case jet::dbLong:
        se_RsMuutaInteger(KortistoTietokanta, KortistoLahdetaulu, kentta, vanha, uusi);
        break;
    case jet::dbDouble:
        se_RsMuutaDouble(KortistoTietokanta, KortistoLahdetaulu, kentta, vanha, uusi);
        break;
    case jet::dbDate:
        se_RsMuutaDate(KortistoTietokanta, KortistoLahdetaulu, kentta, vanha, uusi);
        break;
    case jet::dbText:
    case jet::dbMemo:
        se_RsMuutaString(KortistoTietokanta, KortistoLahdetaulu, kentta, vanha, uusi);
        break;
    default:
        break;
    }
}

} // namespace kolvek

#include "registers/rewrite/korvaus.h"

#include "platform/jet/constants.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/jet/sql/connection.h"
#include "platform/jet/sql/errors.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "registers/filtered/rajausehto.h"
#include "shared/errors/virhesuoja.h"
#include "shared/grids/syotto.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/luvut.h"
#include "shared/values/valuutta.h"

#include <QStringList>
#include <cmath>
#include <limits>

namespace kolvek {

namespace {

const char* const Moduuli = "euro.bas";

QString hakasuluissa(const QString& nimi)
{
    return QLatin1Char('[') + nimi + QLatin1Char(']');
}

// "[kentta] = " and the value as a number literal; the database's refusal
// (3464) for anything else. An empty new value of a whole-number field
// makes it empty.
QString lukuna(const QString& kentta, const QString& arvo)
{
    if (arvo.isEmpty())
        return hakasuluissa(kentta) + QStringLiteral(" = Null");
    return fe_KentanRajausehto(kentta, jet::dbDouble, QStringLiteral("="), arvo);
}

// The comparison of the old value as a number; "" when it is no number
// literal, so that no row matches it.
QString lukuvertailu(const QString& kentta, const QString& arvo)
{
    QString ehto;
    const int virhe = sietaen(
        {3464}, [&] { ehto = fe_KentanRajausehto(kentta, jet::dbDouble, QStringLiteral("="), arvo); });
    return virhe ? QString() : ehto;
}

bool onPaivamaara(const QString& arvo)
{
    return sietaen({13}, [&] { (void)vb::DateValue(arvo); }) == 0;
}

QString paivana(const QString& kentta, const QString& arvo)
{
    return hakasuluissa(kentta) + QStringLiteral(" = DateValue(") + jet::sql::quoteText(arvo) + QLatin1Char(')');
}

// The new date: the database's refusal (3464) for a text that is none,
// which the UPDATE would quietly store as Null. An empty one makes the
// field empty.
QString paivaksi(const QString& kentta, const QString& arvo)
{
    if (arvo.isEmpty())
        return hakasuluissa(kentta) + QStringLiteral(" = Null");
    if (!onPaivamaara(arvo))
        jet::sql::raiseJet(3464);
    return paivana(kentta, arvo);
}

// The comparison of the old value as a date; "" when DateValue refuses it,
// so that no row matches it (the statement would stop on it instead).
QString paivavertailu(const QString& kentta, const QString& arvo)
{
    return onPaivamaara(arvo) ? paivana(kentta, arvo) : QString();
}

QString tekstina(const QString& kentta, const QString& arvo)
{
    return fe_KentanRajausehto(kentta, jet::dbText, QStringLiteral("="), arvo);
}

// One UPDATE of the field: SET given, WHERE the old value's comparison, an
// empty old value also matching Null. When no row can match, nothing runs.
void aja(const QString& tietokanta, const QString& taulu, const QString& kentta, const QString& vanha,
         const QString& asetus, const QString& vertailu)
{
    QStringList ehdot;
    if (!vertailu.isEmpty())
        ehdot << vertailu;
    if (vanha.isEmpty())
        ehdot << QStringLiteral("ISNULL(") + hakasuluissa(kentta) + QLatin1Char(')');
    if (ehdot.isEmpty())
        return;
    const QString lause = QStringLiteral("UPDATE ") + hakasuluissa(taulu) + QStringLiteral(" SET ") + asetus
                          + QStringLiteral(" WHERE ") + ehdot.join(QStringLiteral(" OR "));
    jet::Database kanta = jet::OpenDatabase(tietokanta);
    kanta.Execute(lause);
}

} // namespace

void se_RsMuutaInteger(const QString& tietokanta, const QString& taulu, const QString& kentta,
                       const QString& vanha, const QString& uusi)
{
    suojattu(8285, Moduuli, "se_RsMuutaInteger", OsoitinPalautetaan,
             [&] { aja(tietokanta, taulu, kentta, vanha, lukuna(kentta, uusi), lukuvertailu(kentta, vanha)); });
}

void se_RsMuutaDouble(const QString& tietokanta, const QString& taulu, const QString& kentta,
                      const QString& vanha, const QString& uusi)
{
    suojattu(9285, Moduuli, "se_RsMuutaDouble", OsoitinPalautetaan, [&] {
        aja(tietokanta, taulu, kentta, vanha, lukuna(kentta, fe_yleisValString(uusi)),
            lukuvertailu(kentta, fe_yleisValString(vanha)));
    });
}

void se_RsMuutaDate(const QString& tietokanta, const QString& taulu, const QString& kentta,
                    const QString& vanha, const QString& uusi)
{
    suojattu(8284, Moduuli, "se_RsMuutaDate", OsoitinPalautetaan,
             [&] { aja(tietokanta, taulu, kentta, vanha, paivaksi(kentta, uusi), paivavertailu(kentta, vanha)); });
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

QString fe_KorvaavanArvonVika(int tyyppi, int koko, const QString& otsikko, const QString& uusi)
{
    // In the words the register's grid gives for a cell its field cannot hold.
    const auto vainNumeroita = [&](bool desimaalit) { return fe_VainNumeroitaViesti(otsikko, desimaalit); };
    const auto eiMahdu = [&] { return fe_EiMahduViesti(uusi, otsikko); };
    switch (tyyppi) {
    case jet::dbInteger:
    case jet::dbLong: {
        if (uusi.isEmpty())
            return {};
        // A sign and digits only, as the grid takes a whole number.
        const QString luku = uusi.trimmed();
        const qsizetype alku = luku.startsWith(u'-') ? 1 : 0;
        if (luku.size() == alku)
            return vainNumeroita(false);
        for (qsizetype i = alku; i < luku.size(); ++i) {
            if (luku[i] < u'0' || luku[i] > u'9')
                return vainNumeroita(false);
        }
        bool ok = false;
        const qlonglong arvo = luku.toLongLong(&ok);
        const qlonglong raja = tyyppi == jet::dbInteger ? 32767 : std::numeric_limits<qint32>::max();
        if (!ok || arvo > raja || arvo < -raja - 1)
            return eiMahdu();
        return {};
    }
    case jet::dbDouble: {
        // The number as the statement writes it ("" is 0).
        const QString luku = fe_yleisValString(uusi);
        if (lukuvertailu(QStringLiteral("x"), luku).isEmpty())
            return vainNumeroita(true);
        // Past the largest double the literal would be stored as infinity.
        if (std::isinf(luku.toDouble()))
            return eiMahdu();
        return {};
    }
    case jet::dbDate:
        if (uusi.isEmpty() || onPaivamaara(uusi))
            return {};
        return fe_PaivamaaraViesti(otsikko);
    case jet::dbText:
        // The database counts characters, not UTF-16 units.
        if (koko > 0 && uusi.toUcs4().size() > koko)
            return QStringLiteral("Teksti ei mahdu kenttään ") + otsikko + QStringLiteral(": siihen mahtuu enintään ")
                   + QString::number(koko) + QStringLiteral(" merkkiä.");
        return {};
    default:
        return {};
    }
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

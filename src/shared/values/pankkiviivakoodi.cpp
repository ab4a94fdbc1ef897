/*
 * Builds the digits of a bank barcode and turns them into the characters of a Code 128 symbol.
 * fe_PankkiviivakoodiTeksti starts from fe_PankkiviivakoodinNumerot and passes its empty result
 * on. The digits are fixed-width parts joined in a set order, 1 + 14 + 8 + 20 + 6 + 4 = 53, and
 * the check digit makes the count even, as the pairs of code set C need.
 */
#include "shared/values/pankkiviivakoodi.h"

#include "platform/runtime/dates.h"
#include "platform/runtime/format.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/code128.h"
#include "shared/values/teksti.h"
#include "shared/values/tunnisteet.h"

#include <cmath>

namespace kolvek {

namespace {

// Each symbol value is written as the character 32 above it: in Code 128 start C is 105 and stop
// is 106.
constexpr int StartC = 137;
constexpr int Stop = 138;

bool vainNumeroita(const QString& teksti)
{
    for (const QChar c : teksti) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

} // namespace

QString fe_PankkiviivakoodinNumerot(const QString& tili, const QString& viite, double summa,
                                     const QString& erapaiva)
{
    if (!fe_TarkistaTili(tili))
        return {};
    QString numerot = YrityksenRahayksikko == QLatin1String("mk") ? QStringLiteral("1") : QStringLiteral("2");
    numerot += fe_konetili(tili);
    // 12.34 becomes 1234 and then "00001234"; from 1,000,000 up the cents would need a ninth
    // digit.
    if (summa > 0 && summa < 1000000)
        numerot += no(QString::number(qint64(std::trunc(summa * 100 + 0.5))), 8);
    else
        numerot += QStringLiteral("00000000");
    numerot += no(viite, 20);
    // A text that is no date would put its own characters into the code.
    const QString paiva = !erapaiva.isEmpty() && vb::IsDate(erapaiva)
                              ? vb::formatDate(vb::CDate(erapaiva), QStringLiteral("yymmdd"))
                              : QString();
    numerot += paiva.size() == 6 ? paiva : QStringLiteral("000000");
    numerot += QStringLiteral("0000");
    // A reference with other characters (a receipt's) would be read as
    // other numbers: no barcode rather than a wrong one.
    if (!vainNumeroita(numerot))
        return {};
    return fe_LisaaTarkiste731(numerot);
}

QString fe_PankkiviivakoodiTeksti(const QString& tili, const QString& viite, double summa,
                                  const QString& erapaiva)
{
    const QString numerot = fe_PankkiviivakoodinNumerot(tili, viite, summa, erapaiva);
    if (numerot.isEmpty())
        return {};
    QString teksti{QChar(StartC)};
    // Two digits make one symbol: "07" becomes character 39.
    for (qsizetype i = 0; i + 1 < numerot.size(); i += 2)
        teksti += QChar(32 + numerot.mid(i, 2).toInt());
    teksti += QChar(32 + fe_Code128Tarkiste(numerot));
    teksti += QChar(Stop);
    return teksti;
}

} // namespace kolvek

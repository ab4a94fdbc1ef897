/*
 * Splits the stored place and delivery texts of an invoice into their parts and builds the digits
 * of the bank barcode. Town and country are cut from the same remainder, the text after the first
 * blank, at the same marker, so a caller must pass both the same MaanErotin for the two to fit
 * together. The functions keep no state and can be called in any order.
 */
#include "einvoicing/common/osapuolitiedot.h"

#include "platform/runtime/dates.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/teksti.h"
#include "shared/values/tunnisteet.h"

#include <cmath>

namespace kolvek {

namespace {

// The rest after the postal code, trimmed; nullopt-like flag when the field
// has no blank.
bool loppuosa(const QString& paikka, QString& loppu)
{
    const qsizetype vali = paikka.indexOf(u' ');
    if (vali < 0)
        return false;
    loppu = paikka.mid(vali + 1).trimmed();
    return true;
}

// The marker's position from 1 in the rest, 0 when there is none.
qsizetype erottimenPaikka(const QString& loppu, MaanErotin erotin)
{
    switch (erotin) {
    case MaanErotin::AinaSuomi:
        return 0;
    case MaanErotin::Valilyonti:
        return loppu.lastIndexOf(u' ') + 1;
    case MaanErotin::KaksiViivaa:
        break;
    }
    // The +1 makes room for 0 as "none": in "HELSINKI--SUOMI" the marker is at index 8, so 9 is
    // returned.
    return loppu.indexOf(QLatin1String("--")) + 1;
}

} // namespace

QString Postinumero(const QString& paikka)
{
    const qsizetype vali = paikka.indexOf(u' ');
    return vali < 0 ? paikka : paikka.left(vali);
}

QString Postitoimipaikka(const QString& paikka, MaanErotin erotin)
{
    if (paikka.trimmed().isEmpty())
        return {};
    QString loppu;
    // Without a blank the whole field serves as the town, just as Postinumero returns it whole.
    if (!loppuosa(paikka, loppu))
        return paikka;
    const qsizetype p = erottimenPaikka(loppu, erotin);
    return p > 0 ? loppu.left(p - 1).trimmed() : loppu;
}

QString Maa(const QString& paikka, MaanErotin erotin)
{
    if (paikka.trimmed().isEmpty())
        return {};
    QString loppu;
    if (erotin == MaanErotin::AinaSuomi || !loppuosa(paikka, loppu))
        return QStringLiteral("SUOMI");
    const qsizetype p = erottimenPaikka(loppu, erotin);
    if (p <= 0)
        return QStringLiteral("SUOMI");
    const qsizetype merkkeja = erotin == MaanErotin::Valilyonti ? 1 : 2;
    // Skips the marker itself: with 9 from "HELSINKI--SUOMI" the country starts at index 10. A
    // marker with nothing after it gives an empty country, not SUOMI.
    return loppu.mid(p - 1 + merkkeja).trimmed();
}

QString Kuljetustapa(const QString& toimitus)
{
    const qsizetype p = toimitus.indexOf(QLatin1String("*+*"));
    return p < 0 ? toimitus : toimitus.left(p).trimmed();
}

QString Kuljetusliike(const QString& toimitus)
{
    const qsizetype p = toimitus.indexOf(QLatin1String("*+*"));
    return p < 0 ? QString() : toimitus.mid(p + 3).trimmed();
}

QString fe_ViivaKoodiVirtuaali(const QString& tili, const QString& viite, double summa, const QString& erapaiva)
{
    if (!fe_TarkistaTili(tili))
        return {};
    QString koodi = YrityksenRahayksikko == QLatin1String("EURO") ? QStringLiteral("2") : QStringLiteral("1");
    koodi += fe_konetili(tili);
    if (summa > 0 && summa < 1000000) {
        // Adding a half before floor rounds to the nearest cent, so 12.34 gives 1234 even if the
        // product falls just below it. 999999.99 gives 99999999, which fills the eight digits.
        const auto sentit = static_cast<qint64>(std::floor(summa * 100 + 0.5));
        koodi += no(QString::number(sentit), 8);
    } else {
        koodi += QStringLiteral("00000000");
    }
    koodi += no(fe_IlmanValilyonteja(viite), 20);
    double pvm = 0;
    // A date that cannot be parsed is treated like a missing one.
    if (!erapaiva.isEmpty() && vb::parseDate(erapaiva, pvm)) {
        const QDate d = vb::toQDate(pvm);
        koodi += d.toString(QStringLiteral("yyMMdd"));
    } else {
        koodi += QStringLiteral("000000");
    }
    koodi += QStringLiteral("0000");
    return fe_LisaaTarkiste731(koodi);
}

} // namespace kolvek

#include "shared/values/luvut.h"

#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/valuutta.h"

#include <cmath>
#include <limits>

namespace kolvek {

namespace {

QString arvonTeksti(const vb::Variant& arvo)
{
    return arvo.isBlank() ? QString() : arvo.toString();
}

// Blanks dropped and every "," written as "."; thousand separators are not
// recognised here.
QString pilkutPisteiksi(const QString& teksti)
{
    QString tulos;
    tulos.reserve(teksti.size());
    for (QChar c : teksti) {
        if (c == QLatin1Char(' '))
            continue;
        tulos.append(c == QLatin1Char(',') ? QLatin1Char('.') : c);
    }
    return tulos;
}

// An amount that ends in the other currency's unit, or in "+", is converted
// into the company's unit and replaced by its 15-digit form.
QString muunnaVastaRahayksikko(const QString& teksti)
{
    const QString isoina = teksti.toUpper();
    const bool plus = teksti.endsWith(QLatin1Char('+'));
    if (YrityksenRahayksikko == QLatin1String("EURO")) {
        if (plus || isoina.endsWith(QLatin1Char('M')) || isoina.endsWith(QLatin1String("MK")))
            return LukuTekstina(vb::Val(teksti) / fe_Muuntokerroin());
    } else if (YrityksenRahayksikko == QLatin1String("mk")) {
        if (plus || isoina.endsWith(QLatin1Char('E')) || isoina.endsWith(QLatin1String("EUR"))
            || isoina.endsWith(QLatin1String("EURO")))
            return LukuTekstina(vb::Val(teksti) * fe_Muuntokerroin());
    }
    return teksti;
}

} // namespace

QString LukuTekstina(double luku)
{
    QString s = vb::Str(luku);
    if (s.startsWith(QLatin1Char(' ')))
        s.remove(0, 1);
    return s;
}

QString KiinteaDesimaalimuoto(double luku, int desimaaleja)
{
    QString malli = QStringLiteral("0");
    if (desimaaleja > 0)
        malli += QLatin1Char('.') + QString(desimaaleja, QLatin1Char('0'));
    return vb::formatNumber(luku, malli);
}

double fe_yleisval(const QString& teksti)
{
    return arvoSuojattu(2000, "euro", "fe_yleisval", OsoitinPalautetaan, 0.0, [&] {
        qsizetype erottimia = 0;
        for (QChar c : teksti)
            if (c == QLatin1Char('.') || c == QLatin1Char(','))
                ++erottimia;
        // Only the last separator is the decimal point; earlier ones group thousands.
        QString rakennettu;
        rakennettu.reserve(teksti.size());
        qsizetype n = 0;
        for (QChar c : teksti) {
            if (c == QLatin1Char(' '))
                continue;
            if (c == QLatin1Char('.') || c == QLatin1Char(',')) {
                if (++n == erottimia)
                    rakennettu.append(QLatin1Char('.'));
                continue;
            }
            rakennettu.append(c);
        }
        return vb::Val(muunnaVastaRahayksikko(rakennettu));
    });
}

double fe_yleisvalVariant(const vb::Variant& arvo)
{
    if (arvo.isNull())
        return 0;
    return fe_yleisval(arvo.toString());
}

double fe_yleisvalEiRaha(const QString& teksti)
{
    return arvoSuojattu(2000, "euro", "fe_yleisvalEiRaha", OsoitinPalautetaan, 0.0,
                        [&] { return vb::Val(pilkutPisteiksi(teksti)); });
}

double yleisVal(const QString& teksti)
{
    return arvoSuojattu(5001, "LsGlobaalit", "yleisVal", OsoitinPalautetaan, 0.0,
                        [&] { return vb::Val(pilkutPisteiksi(teksti)); });
}

QString fe_yleisValString(const QString& teksti)
{
    return arvoSuojattu(334, "euro", "fe_yleisValString", OsoitinPalautetaan, QString(), [&] {
        const QString s = pilkutPisteiksi(teksti);
        return s.isEmpty() ? QStringLiteral("0") : s;
    });
}

QString yleisValString(const QString& teksti)
{
    return arvoSuojattu(334, "RsNayta", "yleisValString", OsoitinPalautetaan, QString(),
                        [&] { return pilkutPisteiksi(teksti); });
}

int fe_KokonaislukuTekstista(const vb::Variant& arvo)
{
    if (arvo.isNull())
        return 0;
    const double luku = std::floor(vb::Val(arvo.toString()));
    if (!(luku >= std::numeric_limits<qint32>::min() && luku <= std::numeric_limits<qint32>::max()))
        vb::raise(6);
    return static_cast<int>(luku);
}

bool fe_OnkoNumero(const QString& teksti)
{
    return arvoSuojattu(2048, "euro", "fe_OnkoNumero", OsoitinEnnallaan, false,
                        [&] { return vb::Val(teksti) > 0 || teksti == QLatin1String("0"); });
}

bool fe_TyhjaTaiNolla(const vb::Variant& arvo)
{
    return arvoSuojattu(9308, "EuroBasYht2", "fe_TyhjaTaiNolla", OsoitinPalautetaan, false, [&] {
        for (QChar c : arvonTeksti(arvo))
            if (c != QLatin1Char(' ') && c != QLatin1Char('0') && c != QLatin1Char(','))
                return false;
        return true;
    });
}

QString fe_ilmanMatemaattisiaOperaattoreita(const vb::Variant& arvo)
{
    return arvoSuojattu(5259, "", "fe_ilmanMatemaattisiaOperaattoreita", OsoitinPalautetaan, QString(), [&] {
        QString tulos = arvonTeksti(arvo);
        tulos.removeIf([](QChar c) {
            return c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('*')
                || c == QLatin1Char('/');
        });
        return tulos;
    });
}

int fe_DesimaalienMaara(double luku)
{
    const QString s = LukuTekstina(luku);
    const qsizetype piste = s.indexOf(QLatin1Char('.'));
    const qsizetype e = s.indexOf(QLatin1Char('E'), 0, Qt::CaseInsensitive);
    if (e < 0)
        return piste < 0 ? 0 : static_cast<int>(s.size() - piste - 1);
    // Exponent form ("1.5E-05"): the decimals the value has when written out.
    const int mantissassa = piste < 0 ? 0 : static_cast<int>(e - piste - 1);
    const int eksponentti = s.mid(e + 1).toInt();
    return std::max(0, mantissassa - eksponentti);
}

double fe_LiukulukuYhteenlasku(double a, double b)
{
    const int d = std::max(fe_DesimaalienMaara(a), fe_DesimaalienMaara(b));
    return fe_yleisvalEiRaha(KiinteaDesimaalimuoto(a + b, d));
}

QString fe_RahamaaraTapa(const QString& teksti, int pysyta)
{
    return arvoSuojattu(692, "Module1", "fe_RahamaaraTapa", OsoitinPalautetaan, QString(), [&] {
        QString s = pilkutPisteiksi(teksti);
        if (pysyta == 0)
            s = muunnaVastaRahayksikko(s);
        return KiinteaDesimaalimuoto(vb::Val(s), 2);
    });
}

QString fe_rahamaara(const QString& teksti)
{
    return arvoSuojattu(7234, "EuroBasYht2", "fe_rahamaara", OsoitinPalautetaan, QString(),
                        [&] { return fe_RahamaaraTapa(teksti, 0); });
}

QString fe_RahamaaraPysy(const QString& teksti)
{
    return arvoSuojattu(7235, "EuroBasYht2", "fe_RahamaaraPysy", OsoitinPalautetaan, QString(),
                        [&] { return fe_RahamaaraTapa(teksti, -1); });
}

QString fe_RahamaaraLuvusta(double luku)
{
    return fe_rahamaara(LukuTekstina(luku));
}

QString fe_RahamaaraTaiTyhja(double luku)
{
    return luku == 0 ? QString() : fe_RahamaaraLuvusta(luku);
}

QString fe_KaksiDesimaalia(const vb::Variant& luku)
{
    return KiinteaDesimaalimuoto(luku.toDouble(), 2);
}

QString fe_RahaSentteina(double luku)
{
    const double sentit = std::floor(100 * std::fabs(luku) + 0.5);
    QString s = QString::number(sentit, 'f', 0);
    if (s.size() < 3)
        s = QString(3 - s.size(), QLatin1Char('0')) + s;
    return s;
}

} // namespace kolvek

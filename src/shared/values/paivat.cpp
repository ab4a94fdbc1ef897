/*
 * Turns typed dates, six-digit dates and due-date rules into day numbers or date texts, and waits
 * without freezing the windows. Most of the work is plain arithmetic on day numbers, where adding
 * 7 means a week later; vb::DateSerial carries months and days that run past their limits, and the
 * rules lean on that. Several functions give their body to arvoSuojattu with a fallback value,
 * while others let a conversion error reach the caller.
 */
#include "shared/values/paivat.h"

#include "platform/forms/basiccontrols.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "shared/errors/virhesuoja.h"
#include "shared/values/luvut.h"
#include "shared/values/teksti.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>

#include <cmath>

namespace kolvek {

namespace {

QString lyhytPvm(double pvm)
{
    return vb::formatDate(pvm, QStringLiteral("Short Date"));
}

QString pisteinPvm(double pvm)
{
    return vb::formatDate(pvm, QStringLiteral("d.m.yyyy"));
}

// The year, month and day of a ddmmyy text, each pair read as typed.
double ppkkvvPaivaksi(const QString& teksti)
{
    // DateSerial wants the year first, so the pairs are taken from the end: "311299" is year 99,
    // month 12, day 31. Since each pair is read as an amount, "1.1.99", also six characters long,
    // works too: "1." reads as 1.
    return vb::DateSerial(static_cast<int>(fe_yleisval(teksti.mid(4, 2))),
                          static_cast<int>(fe_yleisval(teksti.mid(2, 2))),
                          static_cast<int>(fe_yleisval(teksti.left(2))));
}

// The leading number of what follows the first `merkki` of the text; 0 when
// the text has no such character.
double merkinJalkeen(const QString& teksti, QChar merkki)
{
    // "kk+1" with "+" gives 1. The 0 for a missing sign lets the due-date rules subtract the
    // result without asking first whether there was a sign.
    const qsizetype p = teksti.indexOf(merkki);
    return p < 0 ? 0 : vb::Val(teksti.mid(p + 1));
}

} // namespace

QString fe_tunnistapvm(const QString& teksti)
{
    return arvoSuojattu(2028, "euro", "fe_tunnistapvm", OsoitinEnnallaan, QString(), [&] {
        if (!vb::IsDate(teksti))
            return QString();
        return lyhytPvm(vb::CDate(teksti));
    });
}

QString fe_Tanaan()
{
    return pisteinPvm(vb::Date());
}

QString fe_AikaTunniste()
{
    // The clock is read once for both halves; two readings around midnight could join the old date
    // to the new time.
    const double nyt = vb::Now();
    return vb::formatDate(nyt, QStringLiteral("yyyymmdd")) + vb::formatDate(nyt, QStringLiteral("hhnnss"));
}

double fe_DateSerial(int vuosi, int kuukausi, int paiva)
{
    // Two-digit years go through the window as they are: 99 is 1999.
    return arvoSuojattu(9998, "euro", "fe_DateSerial", OsoitinEnnallaan, 0.0,
                        [&] { return vb::DateSerial(vuosi, kuukausi, paiva); });
}

QString fe_5pvm(const QString& pvm)
{
    return arvoSuojattu(9309, "EuroBasYht2", "fe_5pvm", OsoitinPalautetaan, QString(), [&] {
        // The last digit comes from the typed text and not from the date, so the text has to end
        // in its year: "5.3.2024" gives "05034".
        return vb::formatDate(vb::CDate(pvm), QStringLiteral("ddmm")) + pvm.right(1);
    });
}

QString fe_SekunnitHHMMSS(const vb::Variant& sekunnit)
{
    return arvoSuojattu(8104, "EuroBasYht2", "fe_SekunnitHHMMSS", OsoitinPalautetaan, QString(), [&] {
        // Fractions of a second are dropped. 3725 gives 1:02:05 and 90000 gives 25:00:00, as the
        // hours are never reduced to days.
        const qint64 kaikki = sekunnit.isNull() ? 0 : static_cast<qint64>(std::floor(sekunnit.toDouble()));
        const qint64 tunnit = kaikki / 3600;
        const qint64 minuutit = (kaikki % 3600) / 60;
        const qint64 sek = kaikki % 60;
        return QStringLiteral("%1:%2:%3")
            .arg(tunnit)
            .arg(minuutit, 2, 10, QLatin1Char('0'))
            .arg(sek, 2, 10, QLatin1Char('0'));
    });
}

QString fe_PvmPlusPaivia(const vb::Variant& paivia, const vb::Variant& pvm)
{
    const double lisays = fe_yleisvalVariant(paivia);
    // A count of zero or less gives "" just as a missing date does. 14 days from 20.12.2024 give
    // "3.1.2025".
    if (lisays > 0 && vb::IsDate(pvm))
        return pisteinPvm(vb::CDate(pvm) + lisays);
    return QString();
}

QString fe_PvmVvkkpp(const vb::Variant& pvm)
{
    return vb::formatDate(vb::CDate(pvm), QStringLiteral("yymmdd"));
}

QString fe_PvmPpkkvv(const vb::Variant& pvm)
{
    return vb::formatDate(vb::CDate(pvm), QStringLiteral("ddmmyy"));
}

int fe_ViikkoNumero()
{
    const double tanaan = vb::Date();
    const double vuodenAlku = vb::DateSerial(vb::Year(tanaan), 1, 1);
    // The year's first Monday: 1 January itself or the next Monday after it.
    const int viikonpaiva = vb::Weekday(vuodenAlku, vb::vbMonday);
    // 1 January 2025 is a Wednesday, day 3 when Monday is 1, so the first Monday is 8 - 3 = 5 days
    // later, on the 6th.
    const double ensimmainenMaanantai = viikonpaiva == 1 ? vuodenAlku : vuodenAlku + (8 - viikonpaiva);
    // With weeks starting on Sunday, DateDiff "ww" counts the Sundays passed since that Monday.
    // Sunday 12 January 2025 is the first of them and gives 2.
    return 1 + static_cast<int>(vb::DateDiff(QStringLiteral("ww"), ensimmainenMaanantai, tanaan, vb::vbSunday));
}

QString fe_PpkkvvPvmTekstina(const QString& teksti)
{
    if (teksti.size() != 6)
        return teksti;
    return lyhytPvm(ppkkvvPaivaksi(teksti));
}

void se_PpkkvvPvmKenttaan(forms::TextBox& tekstikentta)
{
    const QString teksti = tekstikentta.text();
    if (teksti.size() == 6)
        tekstikentta.setText(fe_PpkkvvPvmTekstina(teksti));
}

double fe_PpkkvvPvm(const vb::Variant& arvo)
{
    // The text serves only the six-character test; any other value goes to CDate as the variant it
    // was.
    const QString teksti = arvo.isBlank() ? QString() : arvo.toString();
    if (teksti.size() == 6)
        return ppkkvvPaivaksi(teksti);
    return vb::CDate(arvo);
}

vb::Variant fe_PvmVuosisataKorjattu(const QString& teksti)
{
    if (!vb::IsDate(teksti))
        return vb::Variant::Null();
    double pvm = vb::CDate(teksti);
    // Year 2080 itself stays and 2095 becomes 1995. Whole years are taken off rather than a number
    // of days, so day and month stay.
    if (vb::Year(pvm) > 2080)
        pvm = vb::DateAdd(QStringLiteral("yyyy"), -100, pvm);
    return vb::Variant::fromDate(pvm);
}

vb::Variant fe_PvmTaiNull(const QString& teksti)
{
    return vb::IsDate(teksti) ? vb::Variant(teksti) : vb::Variant::Null();
}

QString fe_PvmTaiTyhja(const QString& teksti)
{
    return vb::IsDate(teksti) ? teksti : QString();
}

double fe_MaaraAikaViikkoSaannosta(const QString& saanto, const vb::Variant& pvm)
{
    return arvoSuojattu(3659, "EuroBasYht2", "fe_MaaraAikaViikkoSaannosta", OsoitinPalautetaan, 0.0, [&] {
        static const QString paivat[] = {QStringLiteral("ma"), QStringLiteral("ti"), QStringLiteral("ke"),
                                         QStringLiteral("to"), QStringLiteral("pe"), QStringLiteral("la"),
                                         QStringLiteral("su")};
        const double annettu = vb::CDate(pvm);
        int kohde = 0;
        // Only the first two letters are compared, and in lower case: "PE" names no weekday here
        // and leaves the given date as it is.
        for (int i = 0; i < 7; ++i)
            if (saanto.left(2) == paivat[i])
                kohde = i + 1;
        // A rule that names no weekday gives no due date of its own.
        if (kohde == 0)
            return annettu;
        // Every week unless the rule asks for odd (1) or even (2) weeks.
        int pariteetti = 0;
        // Just "1" or "2" as the whole rest of the rule sets a parity; any other ending counts as
        // every week.
        if (saanto.size() > 2) {
            const QString laji = saanto.mid(2);
            if (laji == QLatin1String("1"))
                pariteetti = 1;
            else if (laji == QLatin1String("2"))
                pariteetti = 2;
        }
        const int viikonpaiva = vb::Weekday(annettu, vb::vbMonday);
        // From a Wednesday (3), "pe" (5) lies 2 days ahead, while "ma" (1) comes out 2 days back
        // and is moved on by 7. A date already on the right weekday is kept.
        double ehdokas = annettu + (kohde - viikonpaiva);
        if (kohde < viikonpaiva)
            ehdokas += 7;
        if (pariteetti != 0) {
            // weekNumber is the ISO week of the candidate, not of the given date and not the week
            // of fe_ViikkoNumero. Friday 10 January 2025 is in week 2, so "pe1" moves it to the
            // 17th, in week 3.
            const int viikko = vb::toQDate(ehdokas).weekNumber();
            const bool pariton = viikko % 2 == 1;
            if (pariton != (pariteetti == 1))
                ehdokas += 7;
        }
        return ehdokas;
    });
}

QString fe_MaaraAikaSaannosta(const QString& saanto, const QString& kuukausi, const QString& vuosi)
{
    return arvoSuojattu(8102, "EuroBasYhteinen", "fe_MaaraAikaSaannosta", OsoitinPalautetaan, QString(), [&] {
        const QString paivaKentta = fe_Kentta(saanto, 1, QStringLiteral("."));
        const QString kkKentta = fe_Kentta(saanto, 2, QStringLiteral("."));
        const QString vvKentta = fe_Kentta(saanto, 3, QStringLiteral("."));

        // The minus branch also takes a field without any sign, where merkinJalkeen gives 0 and
        // the year stays as given.
        double vv = vb::Val(vuosi);
        if (vvKentta.contains(QLatin1Char('+')))
            vv += merkinJalkeen(vvKentta, QLatin1Char('+'));
        else
            vv -= merkinJalkeen(vvKentta, QLatin1Char('-'));

        double kk;
        // A number in the month field is a fixed month and overrides the given one; "kk" and
        // "kk+1" start with letters, read as 0 and go on to the relative branches.
        if (vb::Val(kkKentta) > 0)
            kk = vb::Val(kkKentta);
        else if (kkKentta.contains(QLatin1Char('+')))
            kk = vb::Val(kuukausi) + merkinJalkeen(kkKentta, QLatin1Char('+'));
        else
            kk = vb::Val(kuukausi) - merkinJalkeen(kkKentta, QLatin1Char('-'));

        int pp;
        // "31", and a day field with no number above 0, mean the end of the month. Other days are
        // taken literally, so 30 in February carries over into March.
        if (vb::Val(paivaKentta) > 0 && paivaKentta != QLatin1String("31")) {
            pp = vb::CInt(paivaKentta);
        } else {
            // The last day of the month: day 0 of the next one.
            kk += 1;
            pp = 0;
        }
        return lyhytPvm(vb::DateSerial(vb::CInt(vv), vb::CInt(kk), pp));
    });
}

double fe_MaaraAikaMaarapaivasta(const QString& saanto, const vb::Variant& pvm)
{
    return arvoSuojattu(3660, "EuroBasYht2", "fe_MaaraAikaMaarapaivasta", OsoitinPalautetaan, 0.0, [&] {
        const double annettu = vb::CDate(pvm);
        // A rule of another kind leaves the date unchanged.
        if (!saanto.startsWith(QLatin1String("mp")))
            return annettu;
        // The sign has its fixed place as the third character and the number starts after it:
        // "mp+14" adds 14 days, "mp-3" takes 3 off. Fix drops a fraction, so the time of day is
        // not shifted.
        const double paivia = vb::Fix(vb::Val(saanto.mid(3)));
        return saanto.mid(2, 1) == QLatin1String("-") ? annettu - paivia : annettu + paivia;
    });
}

void se_Odota(int sekunnit)
{
    // The user's clicks and keys stay queued while we wait, so no menu
    // command or button runs inside the wait and re-enters its caller. A
    // monotonic timer keeps the wait right across midnight.
    const auto liput = QEventLoop::AllEvents | QEventLoop::ExcludeUserInputEvents;
    // A negative wait counts as none. The widening comes before the multiplication, which could
    // overflow an int.
    const qint64 kesto = qint64(std::max(sekunnit, 0)) * 1000;
    QElapsedTimer kello;
    kello.start();
    for (;;) {
        // Events are handled before the time is tested, so even a wait of 0 seconds lets the
        // windows catch up once.
        QCoreApplication::processEvents(liput);
        const qint64 jaljella = kesto - kello.elapsed();
        if (jaljella <= 0)
            return;
        // Short sleeps keep painting and timers going without using up the processor. The
        // remainder is above 0 here, so the cast to unsigned holds, and the last sleep does not
        // run past the end.
        QThread::msleep(static_cast<unsigned long>(std::min<qint64>(jaljella, 10)));
    }
}

} // namespace kolvek

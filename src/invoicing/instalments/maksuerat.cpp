/*
 * Turns the typed plan into dated instalments and stores them in a fresh work database.
 * fe_Maksuerat steps from one due date to the next with fe_SeuraavaErapaiva, and LuoMaksueraKanta
 * writes the resulting list to the path it is given. Dates are day numbers held as doubles, so
 * days can be added directly.
 */
#include "invoicing/instalments/maksuerat.h"

#include "platform/jet/database.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/error.h"
#include "platform/runtime/numbers.h"
#include "shared/database/tietokannat.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/tiedostot.h"
#include "shared/values/luvut.h"

#include <QStringList>

namespace kolvek {

namespace {

// Day 28 already counts as month-end: the 28th of February must not pin
// the following months to the 28th.
constexpr int KuunLoppuAlkaa = 28;

// Day 0 of a month is the last day of the one before: 31 January plus one month asks for day 0 of
// March, giving 28 or 29 February. Months past 12 carry into the next year.
double kuukausiEteen(double pvm, int kuukausia)
{
    const int v = vb::Year(pvm), k = vb::Month(pvm), p = vb::Day(pvm);
    if (p < KuunLoppuAlkaa)
        return vb::DateSerial(v, k + kuukausia, p);
    return vb::DateSerial(v, k + kuukausia + 1, 0);
}

} // namespace

// fe_SeuraavaErapaiva depends on this order and wording: two week entries, then month entries
// starting with a one-digit count, then the year.
QStringList MaksuerienValit()
{
    return {QStringLiteral("1 viikko"),    QStringLiteral("2 viikkoa"),   QStringLiteral("1 kuukausi"),
            QStringLiteral("2 kuukautta"), QStringLiteral("3 kuukautta"), QStringLiteral("4 kuukautta"),
            QStringLiteral("6 kuukautta"), QStringLiteral("1 vuosi")};
}

double fe_SeuraavaErapaiva(double erapaiva, const Maksuerasuunnitelma& s)
{
    if (!s.valiListasta)
        return erapaiva + vb::Val(s.valiPaivaa);
    const QStringList valit = MaksuerienValit();
    const int i = int(valit.indexOf(s.vali));
    if (i < 0)
        return erapaiva;
    const int v = vb::Year(erapaiva), k = vb::Month(erapaiva), p = vb::Day(erapaiva);
    // DateSerial carries surplus days over: 25 January plus two weeks is day 39, which is 8
    // February.
    if (i < 2)
        return vb::DateSerial(v, k, p + 7 * (i + 1));
    if (i < 7)
        return kuukausiEteen(erapaiva, s.vali.left(1).toInt());
    return kuukausiEteen(erapaiva, 12);
}

QList<Maksuera> fe_Maksuerat(const Maksuerasuunnitelma& s)
{
    QList<Maksuera> erat;
    // Fractions are cut, so 3.7 gives 3 instalments; a count below 1 gives an empty list without
    // reading the dates.
    const int n = vb::CInt(vb::Int(fe_yleisval(s.eriaKpl)));
    const double summa = fe_yleisval(s.eranSumma);
    double erapaiva = 0;
    for (int i = 1; i <= n; ++i) {
        Maksuera e;
        erapaiva = i == 1 ? vb::CDate(s.ekaErapaiva) : fe_SeuraavaErapaiva(erapaiva, s);
        e.erapaiva = erapaiva;
        // Counting back may take the day below 1: due on 10 March with 14 days gives day -4, which
        // is 24 February in a common year.
        if (s.samaLaskunPaiva)
            e.laskunPaiva = vb::CDate(s.laskunPaiva);
        else
            e.laskunPaiva = vb::DateSerial(vb::Year(erapaiva), vb::Month(erapaiva),
                                           vb::Day(erapaiva) - vb::CInt(fe_yleisval(s.paiviaEnnenEraa)));
        if (s.omatTekstit) {
            e.ekaTeksti = vb::Variant(s.ekaTeksti);
            // The count as typed, so "3" and "3,0" read back as the user wrote them.
            const QString era = QStringLiteral("erä ") + QString::number(i) + QStringLiteral(" / ") + s.eriaKpl;
            e.tokaTeksti = vb::Variant(s.tokaTeksti.isEmpty() ? era : s.tokaTeksti + QLatin1Char(' ') + era);
        } else {
            e.ekaTeksti = s.ikkunanEkaRivi;
            e.tokaTeksti = s.ikkunanTokaRivi;
        }
        e.summa = summa;
        erat.append(e);
    }
    return erat;
}

QString MaksueraKannanPolku()
{
    return TilapaisKansio + QStringLiteral("~osamaks.tmp");
}

void LuoMaksueraKanta(const QString& polku, const QList<Maksuera>& erat)
{
    // Error 75 stops the work here if the old file cannot be deleted, before a new database is
    // created at the same path.
    if (fe_OnkoTiedosto(polku) && !fe_PoistaTiedosto(polku, 1))
        vb::raise(75);
    jet::Database kanta = jet::CreateDatabase(polku, JetKieliasetus);
    // The INSERT below names no columns and the schedule window widens columns by position, so
    // this column order must be kept.
    kanta.Execute(QStringLiteral("CREATE TABLE [Osamaksu] (Laskunpäivä DATETIME,Eräpäivä DATETIME,[Ensimmäisen "
                                 "tuoterivin teksti] TEXT (255),[Toisen tuoterivin teksti] TEXT (255),Summa DOUBLE)"));
    for (const Maksuera& e : erat)
        kanta.Execute(QStringLiteral("INSERT INTO Osamaksu VALUES (?, ?, ?, ?, ?)"),
                      {vb::Variant::fromDate(e.laskunPaiva), vb::Variant::fromDate(e.erapaiva), e.ekaTeksti,
                       e.tokaTeksti, vb::Variant(e.summa)});
    kanta.Close();
}

} // namespace kolvek

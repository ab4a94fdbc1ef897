// Instalment billing's schedule: due dates by the interval and month-end
// rules, invoice dates, row texts, and the work database the run reads.

#include "invoicing/instalments/maksuerat.h"

#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/error.h"
#include "platform/runtime/numbers.h"
#include "shared/state/ohjelmatila.h"
#include "support/ohjelmatesti.h"

#include <QStringList>
#include <ostream>

using namespace kolvek;

namespace {

// Checks the schedule calculation without any dialog, then the work database made from its result.
// A plan holds its fields as the user typed them; fe_Maksuerat turns it into a list of
// instalments, and LuoMaksueraKanta writes that list to a file. Most tests start from one monthly
// plan and change just the fields they are about. Dates are compared as text, so an expected value
// reads as it would on the screen.
QString pvm(double paiva)
{
    return vb::CStr(vb::Variant::fromDate(paiva));
}

// The flags are left at their defaults, which mean interval from the list, one shared invoice date
// and own texts; tests that need another choice switch the flag off.
Maksuerasuunnitelma kuukausittain(const QString& kpl, const QString& eka)
{
    Maksuerasuunnitelma s;
    s.eriaKpl = kpl;
    s.eranSumma = QStringLiteral("100,00");
    s.ekaErapaiva = eka;
    s.vali = QStringLiteral("1 kuukausi");
    s.laskunPaiva = QStringLiteral("15.1.2025");
    s.ekaTeksti = QStringLiteral("Leasing");
    s.tokaTeksti = QStringLiteral("Vuokra");
    return s;
}

// A case gives its interval either as a list entry or as a number of days, and the test picks the
// source by whether paivia is filled.
struct ErapaivaTapaus {
    const char* nimi;
    const char* kpl;
    const char* eka;
    const char* vali;       // an entry of the list, or "" with paivia
    const char* paivia;     // the interval in days
    QStringList erapaivat;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const ErapaivaTapaus& t, std::ostream* os)
{
    *os << t.nimi;
}

class Erapaivat : public ::testing::TestWithParam<ErapaivaTapaus> {};

TEST_P(Erapaivat, DueDatesFollowTheIntervalAndTheMonthEndRule)
{
    const ErapaivaTapaus& t = GetParam();
    Maksuerasuunnitelma s = kuukausittain(QString::fromUtf8(t.kpl), QString::fromUtf8(t.eka));
    // A filled number of days turns the list off, so the "45 days" case ignores vali.
    s.valiListasta = QByteArray(t.paivia).isEmpty();
    s.vali = QString::fromUtf8(t.vali);
    s.valiPaivaa = QString::fromUtf8(t.paivia);
    QStringList erapaivat;
    for (const Maksuera& e : fe_Maksuerat(s))
        erapaivat << pvm(e.erapaiva);
    EXPECT_EQ(erapaivat, t.erapaivat) << t.nimi;
}

// With intervals in months or a year, a first due date on day 28 or later is taken as month-end:
// 28.1.2024 goes to 29.2. and 31.3., while 27.1. goes to 27.2. Weeks and days are plain addition:
// 31.1.2025 plus 45 days uses up February's 28 and lands on 17.3. An interval text outside the
// list adds nothing, so the same date repeats. A count of "2,9" gives two instalments.
INSTANTIATE_TEST_SUITE_P(
    Maksuerat, Erapaivat,
    ::testing::Values(
        ErapaivaTapaus{"month-end of a common year", "3", "31.1.2025", "1 kuukausi", "",
                       {"31.1.2025", "28.2.2025", "31.3.2025"}},
        ErapaivaTapaus{"day 28 counts as month-end", "3", "28.1.2024", "1 kuukausi", "",
                       {"28.1.2024", "29.2.2024", "31.3.2024"}},
        ErapaivaTapaus{"mid-month keeps its day", "3", "15.1.2025", "1 kuukausi", "",
                       {"15.1.2025", "15.2.2025", "15.3.2025"}},
        ErapaivaTapaus{"day 27 keeps its day", "2", "27.1.2025", "1 kuukausi", "", {"27.1.2025", "27.2.2025"}},
        ErapaivaTapaus{"a year from a leap day", "2", "29.2.2024", "1 vuosi", "", {"29.2.2024", "28.2.2025"}},
        ErapaivaTapaus{"a year from 30 June", "2", "30.6.2024", "1 vuosi", "", {"30.6.2024", "30.6.2025"}},
        ErapaivaTapaus{"a year from mid-month", "2", "10.3.2024", "1 vuosi", "", {"10.3.2024", "10.3.2025"}},
        ErapaivaTapaus{"six months roll into the next year", "2", "31.8.2024", "6 kuukautta", "",
                       {"31.8.2024", "28.2.2025"}},
        ErapaivaTapaus{"three months", "3", "5.11.2024", "3 kuukautta", "", {"5.11.2024", "5.2.2025", "5.5.2025"}},
        ErapaivaTapaus{"weeks over the new year", "3", "28.12.2024", "1 viikko", "",
                       {"28.12.2024", "4.1.2025", "11.1.2025"}},
        ErapaivaTapaus{"two weeks", "2", "28.12.2024", "2 viikkoa", "", {"28.12.2024", "11.1.2025"}},
        ErapaivaTapaus{"45 days", "2", "31.1.2025", "", "45", {"31.1.2025", "17.3.2025"}},
        ErapaivaTapaus{"a text not in the list keeps the date", "3", "31.1.2025", "5 kuukautta", "",
                       {"31.1.2025", "31.1.2025", "31.1.2025"}},
        ErapaivaTapaus{"the count's integer part", "2,9", "31.1.2025", "1 kuukausi", "",
                       {"31.1.2025", "28.2.2025"}},
        ErapaivaTapaus{"no count, no instalments", "", "31.1.2025", "1 kuukausi", "", {}}));

TEST(Maksuerat, EachInstalmentCarriesTheSameInvoiceDateTheTextsAndTheAmount)
{
    const QList<Maksuera> erat = fe_Maksuerat(kuukausittain(QStringLiteral("3"), QStringLiteral("31.1.2025")));
    // Stops the test here on a wrong count, before the loop indexes the list.
    ASSERT_EQ(erat.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pvm(erat[i].laskunPaiva), "15.1.2025");
        EXPECT_EQ(erat[i].ekaTeksti.toStringOr(), "Leasing");
        // The number in the text starts from 1 while the list starts from 0, hence i + 1.
        EXPECT_EQ(erat[i].tokaTeksti.toStringOr(), QStringLiteral("Vuokra erä %1 / 3").arg(i + 1));
        EXPECT_EQ(erat[i].summa, 100.0);
    }
}

TEST(Maksuerat, SecondTextNamesTheInstalmentAndTheCountAsTyped)
{
    Maksuerasuunnitelma s = kuukausittain(QStringLiteral("12"), QStringLiteral("31.1.2025"));
    // Index 2 is the third instalment. The total after the slash comes from the plan's count.
    EXPECT_EQ(fe_Maksuerat(s)[2].tokaTeksti.toStringOr(), "Vuokra erä 3 / 12");
    // Without an own text the instalment number stands alone, with no space left in front of it.
    s.tokaTeksti.clear();
    EXPECT_EQ(fe_Maksuerat(s)[2].tokaTeksti.toStringOr(), "erä 3 / 12");
    s.eriaKpl = QStringLiteral("3");
    EXPECT_EQ(fe_Maksuerat(s)[1].tokaTeksti.toStringOr(), "erä 2 / 3");
}

TEST(Maksuerat, InvoiceDateDaysBeforeEachDueDate)
{
    Maksuerasuunnitelma s = kuukausittain(QStringLiteral("2"), QStringLiteral("5.3.2025"));
    s.samaLaskunPaiva = false;
    s.paiviaEnnenEraa = QStringLiteral("10");
    QList<Maksuera> erat = fe_Maksuerat(s);
    // Ten days back from 5.3.2025 crosses a 28-day February to 23.2.; from the second due date,
    // 5.4., it gives 26.3.
    EXPECT_EQ(pvm(erat[0].laskunPaiva), "23.2.2025");
    EXPECT_EQ(pvm(erat[1].laskunPaiva), "26.3.2025");
    // The same day in a leap year: February has 29 days, so the result is 24.2., one day later
    // than in 2025.
    s.ekaErapaiva = QStringLiteral("5.3.2024");
    EXPECT_EQ(pvm(fe_Maksuerat(s)[0].laskunPaiva), "24.2.2024");
}

TEST(Maksuerat, WindowRowsGiveTheirNamesToEveryInstalment)
{
    Maksuerasuunnitelma s = kuukausittain(QStringLiteral("2"), QStringLiteral("31.1.2025"));
    // The plan still holds "Leasing" and "Vuokra"; with the flag off they must give way to the
    // window's rows.
    s.omatTekstit = false;
    s.ikkunanEkaRivi = vb::Variant(QStringLiteral("Kone"));
    s.ikkunanTokaRivi = vb::Variant::Null();
    for (const Maksuera& e : fe_Maksuerat(s)) {
        EXPECT_EQ(e.ekaTeksti.toStringOr(), "Kone");
        // A Null row name stays Null and gets no instalment number, unlike an own text that is
        // empty.
        EXPECT_TRUE(e.tokaTeksti.isNull());
    }
}

TEST(Maksuerat, UnreadableFirstDueDateRaises)
{
    Maksuerasuunnitelma s = kuukausittain(QStringLiteral("3"), QStringLiteral("31.2.abc"));
    try {
        // The result is not needed; reaching the next line means that the bad date was accepted.
        fe_Maksuerat(s);
        ADD_FAILURE() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), 13);
    }
}

class MaksueraKanta : public testtuki::OhjelmaTesti {};

TEST_F(MaksueraKanta, WorkDatabaseIsMadeAfreshWithTheScheduleInOrder)
{
    // Set before the path is asked for, because the work database is expected in this folder.
    TilapaisKansio = tilapaisKansio();
    const QString polku = MaksueraKannanPolku();
    EXPECT_EQ(polku, tilapaisKansio() + QStringLiteral("~osamaks.tmp"));
    // A file that is no database must not stop the build: it has to be replaced, not opened.
    kirjoitaTiedosto(polku, "not a database");
    LuoMaksueraKanta(polku, fe_Maksuerat(kuukausittain(QStringLiteral("3"), QStringLiteral("31.1.2025"))));
    // A second build replaces the first, it does not add to it.
    LuoMaksueraKanta(polku, fe_Maksuerat(kuukausittain(QStringLiteral("3"), QStringLiteral("31.1.2025"))));
    jet::Database kanta = jet::OpenDatabase(polku);
    jet::Recordset rs = kanta.OpenRecordset(QStringLiteral("Osamaksu"), jet::dbOpenSnapshot);
    QStringList kentat;
    for (int i = 0; i < rs.Fields().Count(); ++i)
        kentat << rs.Fields().Item(i).Name() + QLatin1Char(':') + QString::number(rs.Fields().Item(i).Type());
    // The column order matters as much as the names and types, as the rows below are read by
    // position.
    EXPECT_EQ(kentat, (QStringList{"Laskunpäivä:8", "Eräpäivä:8", "Ensimmäisen tuoterivin teksti:10",
                                   "Toisen tuoterivin teksti:10", "Summa:7"}));
    QStringList rivit;
    // A newly opened recordset stands on its first row, so no MoveFirst is needed. The rows must
    // come in due date order without any sorting in the query.
    for (; !rs.Eof(); rs.MoveNext())
        rivit << QStringList{vb::CStr(rs(0).Value()), vb::CStr(rs(1).Value()), rs(2).Value().toStringOr(),
                             rs(3).Value().toStringOr(), vb::CStr(rs(4).Value())}
                     .join(u'|');
    EXPECT_EQ(rivit, (QStringList{"15.1.2025|31.1.2025|Leasing|Vuokra erä 1 / 3|100",
                                  "15.1.2025|28.2.2025|Leasing|Vuokra erä 2 / 3|100",
                                  "15.1.2025|31.3.2025|Leasing|Vuokra erä 3 / 3|100"}));
    rs.Close();
    kanta.Close();
}

} // namespace

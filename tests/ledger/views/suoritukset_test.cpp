// The payment views over a small ledger: payments of states 2 to 4, the
// advances held, the period with both ends, the account view, and a build
// that fails.

#include "ledger/views/suoritukset.h"

#include "invoicing/database/laskutuskanta.h"
#include "ledger/mainwindow/avoimettesti.h"
#include "ledger/model/tulostaulut.h"
#include "ledger/views/frmSuoritukset.h"
#include "platform/forms/containers.h"
#include "platform/forms/datacontrol.h"
#include "platform/jet/database.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/variant.h"
#include "shared/database/tietokannat.h"
#include "shared/settings/asetustiedostot.h"
#include "shell/mainwindow/frmMDI.h"
#include "shell/settings/rsperustiedot.h"
#include "support/virheet.h"

#include <QFile>

using namespace kolvek;

namespace {

// One ledger row seen from its payment. With the defaults it is an invoice of 100 with nothing
// left open; advances give the last fields themselves.
struct Maksu {
    const char* tunniste;   // Reskontratunniste
    const char* tila;
    const char* lsno;
    // An empty text and Null are different inputs here: the first is stored as a text that is no
    // date, the second as no value.
    const char* maksupaiva; // nullptr: Null
    double maksu;           // Viimeisin suoritus mk
    const char* tili;
    double laskutettu = 100;
    double avoinna = 0;
    // Overrides laskutettu with Null. An invoiced amount of 0 and an empty one are treated
    // differently for advances, so a number alone could not express it.
    bool laskutettuNull = false;
};

// The ledger's company as the main window's tests have it.
class Suoritusnakyma : public testtuki::AvoimetTesti {
protected:
    // Interest is stored as 1 and cash discount as 2 for each row, and the share booked on the
    // invoice as the payment less 3: a payment of 40 gives 37. Expected sums in the tests follow
    // from these.
    void lisaa(std::initializer_list<Maksu> maksut)
    {
        jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
        for (const Maksu& m : maksut) {
            const QString t = QString::fromUtf8(m.tunniste);
            // Account and dates are given as parameters, so quotes and texts that are no dates
            // reach the ledger unchanged.
            kanta.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste, Tila, Laskunnumero, "
                                         "[Asiakkaan nimi], [Laskutettu mk], [Avoinna mk], [Viimeisin suorituspäivä], "
                                         "[Viimeisin suoritus mk], [Suoritusta mk], [Ylikorkoa mk], [Kassa-alea mk], "
                                         "Pankkitili, [Suorituksen tositenumero]) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 2, ?, ?)"),
                          {t, t, QString::fromUtf8(m.tila), QString::fromUtf8(m.lsno),
                           QStringLiteral("Asiakas ") + t,
                           m.laskutettuNull ? vb::Variant() : vb::Variant(m.laskutettu), m.avoinna,
                           m.maksupaiva ? vb::Variant(QString::fromUtf8(m.maksupaiva)) : vb::Variant(), m.maksu,
                           m.maksu - 3, QString::fromUtf8(m.tili), QStringLiteral("T") + t});
        }
        kanta.Close();
    }

    // Each row of the window: identifier, payment date, received, account.
    static QStringList rivit()
    {
        // Reads a clone so the window's current row stays where it is, and returns early for an
        // empty set, where MoveFirst has no row. The result is sorted as text, so these lists say
        // nothing about the order on screen.
        jet::Recordset rs = forms::get<frmSuoritukset>().datSuoritukset->Recordset().Clone();
        QStringList tulos;
        if (rs.RecordCount() == 0)
            return tulos;
        rs.MoveFirst();
        while (!rs.Eof()) {
            tulos << QStringList{vb::CStr(rs(QStringLiteral("zReskontratunniste")).Value()),
                                 vb::CStr(rs(QStringLiteral("zMaksupäivä")).Value()),
                                 vb::CStr(rs(QStringLiteral("zMaksettu mk")).Value()),
                                 vb::CStr(rs(QStringLiteral("zKpTili")).Value())}
                         .join(u'|');
            rs.MoveNext();
        }
        tulos.sort();
        return tulos;
    }
};

TEST_F(Suoritusnakyma, EveryPaymentOfThePeriodIsARowAndBothEndsAreIncluded)
{
    // Rows 1 and 2 are two payments of the same invoice and stay separate rows. They also fall on
    // the first and last day of the period, while rows 3 and 4 miss it by one day at either end.
    lisaa({{"1", "4", "11", "1.2.2025", 40, "1910"},
           {"2", "3", "11", "28.2.2025", 60, "1910"},
           {"3", "3", "12", "1.3.2025", 70, "1910"},
           {"4", "2", "13", "31.1.2025", 80, "1730"},
           {"5", "2", "14", "15.2.2025", 25, "1730"}});
    NaytaSuoritukset(QStringLiteral("1.2.2025"), QStringLiteral("28.2.2025"));

    frmSuoritukset& ikkuna = forms::get<frmSuoritukset>();
    EXPECT_TRUE(ikkuna.visible());
    EXPECT_EQ(ikkuna.caption(), QStringLiteral("Suoritukset 1.2.2025 - 28.2.2025"));
    EXPECT_EQ(ikkuna.datSuoritukset->recordSource(), QStringLiteral("Suoritukset"));
    EXPECT_EQ(rivit(), (QStringList{"1|1.2.2025|40|1910", "2|28.2.2025|60|1910", "5|15.2.2025|25|1730"}));
    // 40 + 60 + 25 = 125. The other sums follow from what lisaa stores: 37 + 57 + 22 = 116, three
    // times 1 of interest, and three times 2 of discount.
    EXPECT_EQ(ikkuna.pnlMaksettu->caption().trimmed(), QStringLiteral("125,00"));
    EXPECT_EQ(ikkuna.pnlSuoritusta->caption().trimmed(), QStringLiteral("116,00"));
    EXPECT_EQ(ikkuna.pnlYlikorkoa->caption().trimmed(), QStringLiteral("3,00"));
    EXPECT_EQ(ikkuna.pnlKassaAlea->caption().trimmed(), QStringLiteral("6,00"));
    // The columns of the row, as the ledger holds them.
    jet::Recordset rs = ikkuna.datSuoritukset->Recordset().Clone();
    // Searching in a clone leaves the window's own row alone. Row 5 has a voucher, name and share
    // that differ from the other rows, so a value taken from the wrong row would show.
    rs.FindFirst(QStringLiteral("zReskontratunniste = '5'"));
    EXPECT_EQ(vb::CStr(rs(QStringLiteral("zTositenumero")).Value()), QStringLiteral("T5"));
    EXPECT_EQ(vb::CStr(rs(QStringLiteral("zLaskunnumero")).Value()), QStringLiteral("14"));
    EXPECT_EQ(vb::CStr(rs(QStringLiteral("zAsiakkaan nimi")).Value()), QStringLiteral("Asiakas 5"));
    EXPECT_EQ(vb::CStr(rs(QStringLiteral("zLaskutettu mk")).Value()), QStringLiteral("100"));
    EXPECT_EQ(vb::CStr(rs(QStringLiteral("zSuoritusta mk")).Value()), QStringLiteral("22"));
}

TEST_F(Suoritusnakyma, AnAdvanceIsListedWithTheMoneyHeldOnlyWhenItCarriesAnInvoicedAmount)
{
    // A hand-entered advance of 500 (invoiced 0); an overpayment kept as an
    // advance (invoiced empty), whose money is in its invoice's row.
    lisaa({{"1", "7", "ENSU", "10.2.2025", 0, "1910", 0, -500},
           {"2", "7", "ENSU", "12.2.2025", 0, "1910", 0, -20, true},
           {"3", "3", "15", "12.2.2025", 120, "1910"},
           {"4", "7", "ENSU", "12.3.2025", 0, "1910", 0, -30}});
    NaytaSuoritukset(QStringLiteral("1.2.2025"), QStringLiteral("28.2.2025"));
    // For an advance the money received is the open sum with its sign turned: -500 is shown as
    // 500. Row 2 falls out for its Null invoiced amount and row 4 for its date.
    EXPECT_EQ(rivit(), (QStringList{"1|10.2.2025|500|1910", "3|12.2.2025|120|1910"}));
    // 500 + 120. Counting the second advance as well would give 640 and include its 20 twice.
    EXPECT_EQ(forms::get<frmSuoritukset>().pnlMaksettu->caption().trimmed(), QStringLiteral("620,00"));
}

// Rows the states leave out never reach a date conversion, and a payment
// row whose payment date is no date is dropped without a word.
TEST_F(Suoritusnakyma, RowsOfOtherStatesAndPaymentDatesThatAreNoDateAreLeftOutQuietly)
{
    lisaa({{"1", "1", "21", nullptr, 0, "1910", 100, 100},
           {"2", "1", "22", "heti", 0, "1910", 100, 100},
           {"3", "5", "23", "heti", 50, "1910"},
           {"4", "2", "24", "heti", 50, "1910"},
           {"5", "3", "25", nullptr, 50, "1910"},
           {"6", "4", "26", "", 50, "1910"},
           {"7", "7", "ENSU", "31.2.2025", 0, "1910", 0, -10},
           {"8", "3", "27", "20.2.2025", 50, "1910"}});
    NaytaSuoritukset(QStringLiteral("1.2.2025"), QStringLiteral("28.2.2025"));
    // No report may appear: a conversion error from one of the left-out rows would end up here.
    // Row 7 has the right state but a day that does not exist, so it is dropped like the others.
    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_EQ(rivit(), (QStringList{"8|20.2.2025|50|1910"}));
}

// The view fills its table in two statements; the rows are those of the
// build in steps (everything of the states copied, the rows without a date
// deleted, then those outside the period), for every kind of payment date
// and both views.
TEST_F(Suoritusnakyma, RowsAreThoseOfTheBuildInStepsForEveryKindOfPaymentDate)
{
    // Each date is combined with each of the four states, 52 rows in all. The times matter at the
    // ends: 28.2. at 18:00 is later than the last day's midnight and falls outside, 1.2. at 0:00
    // is exactly the first moment and belongs.
    const std::vector<const char*> paivat = {"1.2.2025", "28.2.2025", "28.2.2025 18:00", "1.3.2025", "31.1.2025",
                                             "31.1.2025 23:59", "",       nullptr,           "heti", "31.2.2025",
                                             "15.2.2025",       "1.2.2025 0:00", "   "};
    const char* const tilat[] = {"2", "3", "4", "7"};
    int n = 0;
    for (const char* paiva : paivat) {
        for (const char* tila : tilat) {
            const QByteArray t = QByteArray::number(++n);
            const bool ennakko = *tila == '7';
            lisaa({{t.constData(), tila, ennakko ? "ENSU" : t.constData(), paiva, ennakko ? 0.0 : 10.0 * n,
                    n % 3 ? "1910" : "****", ennakko ? 0.0 : 100.0, ennakko ? -5.0 * n : 0.0, ennakko && n % 2}});
        }
    }
    // Compares whole rows, column names included, with "-" for Null. The rows are sorted because
    // the two builds need not insert them in the same order.
    const auto kaikki = [](jet::Recordset rs) {
        QStringList tulos;
        while (!rs.Eof()) {
            QStringList rivi;
            for (int i = 0; i < rs.Fields().Count(); ++i)
                rivi << rs.Fields().Item(i).Name() + u'=' + rs.Fields().Item(i).Value().toStringOr(QStringLiteral("-"));
            tulos << rivi.join(u'|');
            rs.MoveNext();
        }
        tulos.sort();
        return tulos;
    };
    // The empty text stands for the view of the whole period; the other two go through the account
    // view. Here "****" is an account value like any other.
    for (const char* tili : {"", "1910", "****"}) {
        SCOPED_TRACE(tili);
        const QString tiliEhto =
            *tili ? QStringLiteral(" AND Pankkitili = '") + QString::fromLatin1(tili) + u'\'' : QString();
        const QString vertailu = tilapaisKansio() + QStringLiteral("vertailu.tmp");
        // Each round creates the same file again, so the one left by the previous round is removed
        // first.
        QFile::remove(vertailu);
        jet::Database kanta = jet::CreateDatabase(vertailu, JetKieliasetus);
        LuoTulostaulu(kanta, Tulosasettelu::Suoritukset, QStringLiteral("Suoritukset"));
        const QString taytto = TulostaulunTaytto(Tulosasettelu::Suoritukset, QStringLiteral("Suoritukset"),
                                                 ReskontraTietokanta);
        kanta.Execute(taytto + QStringLiteral("WHERE (Tila = '4' OR Tila = '3' OR Tila = '2')") + tiliEhto);
        // The advances use the same filling statement with the source of one column exchanged:
        // what was received is the open sum with its sign turned, since the payment column of an
        // advance holds 0.
        QString ennakot = taytto;
        ennakot.replace(QStringLiteral("[Viimeisin suoritus mk]"), QStringLiteral("-1*[Avoinna mk]"));
        // The account condition goes inside the bracket opened before the state, which the last
        // character closes.
        kanta.Execute(ennakot + QStringLiteral("WHERE (Tila = '7' AND (NOT ISNULL([Laskutettu mk]))") + tiliEhto
                      + u')');
        // Must run before the next statement, whose CDate would fail on an empty text, a Null or
        // "heti".
        kanta.Execute(QStringLiteral("DELETE * FROM Suoritukset WHERE isdate([zMaksupäivä]) = FALSE"));
        kanta.Execute(QStringLiteral("DELETE * FROM Suoritukset WHERE (CDate([zMaksupäivä]) < DateValue('1.2.2025') "
                                     "OR CDate([zMaksupäivä]) > DateValue('28.2.2025'))"));
        const QStringList odotettu = kaikki(kanta.OpenRecordset(QStringLiteral("Suoritukset"), jet::dbOpenTable));
        kanta.Close();
        // Four of the dates lie in the period, which gives 16 rows for the whole view, 11 for 1910
        // and 5 for "****". The check keeps two nearly empty lists from passing as equal.
        EXPECT_GT(odotettu.size(), 2);

        if (*tili)
            NaytaSuorituksetTileittainNyt(QStringLiteral("1.2.2025"), QStringLiteral("28.2.2025"),
                                          QString::fromLatin1(tili));
        else
            NaytaSuoritukset(QStringLiteral("1.2.2025"), QStringLiteral("28.2.2025"));
        jet::Recordset rs = forms::get<frmSuoritukset>().datSuoritukset->Recordset().Clone();
        rs.MoveFirst();
        EXPECT_EQ(kaikki(rs), odotettu);
    }
}

TEST_F(Suoritusnakyma, TheAccountViewListsOneAccountAndItsCaptionNamesTheAccountEvenWhenEmpty)
{
    lisaa({{"1", "3", "11", "10.2.2025", 40, "1910"},
           {"2", "3", "12", "11.2.2025", 60, "1730"},
           {"3", "3", "13", "12.2.2025", 70, "****"},
           {"4", "7", "ENSU", "13.2.2025", 0, "1730", 0, -15}});
    NaytaSuorituksetTileittainNyt(QStringLiteral("1.2.2025"), QStringLiteral("28.2.2025"), QStringLiteral("1730"));
    // The advance follows the account condition as the payments do, and its open sum of -15 is
    // shown as 15 received.
    EXPECT_EQ(rivit(), (QStringList{"2|11.2.2025|60|1730", "4|13.2.2025|15|1730"}));
    EXPECT_EQ(forms::get<frmSuoritukset>().caption(), QStringLiteral("Suoritukset 1.2.2025 - 28.2.2025 tilille 1730"));

    NaytaSuorituksetTileittainNyt(QStringLiteral("1.2.2025"), QStringLiteral("28.2.2025"), QStringLiteral("****"));
    // The asterisks are compared as plain characters; read as a pattern they would have matched
    // the other accounts too.
    EXPECT_EQ(rivit(), (QStringList{"3|12.2.2025|70|****"}));

    NaytaSuorituksetTileittainNyt(QStringLiteral("1.2.2025"), QStringLiteral("28.2.2025"), QStringLiteral("2999"));
    frmSuoritukset& ikkuna = forms::get<frmSuoritukset>();
    EXPECT_TRUE(ikkuna.visible());
    // An account without payments is no error: the window opens, its caption still names the
    // account, and the sum stays empty instead of "0,00".
    EXPECT_TRUE(rivit().isEmpty());
    EXPECT_EQ(ikkuna.caption(), QStringLiteral("Suoritukset 1.2.2025 - 28.2.2025 tilille 2999"));
    EXPECT_EQ(ikkuna.pnlMaksettu->caption(), QString());
}

// The typed account and dates reach the statements only as values: a
// quote in them is part of the value, never of the statement.
TEST_F(Suoritusnakyma, ATypedAccountWithQuotesIsComparedAsItIs)
{
    lisaa({{"1", "3", "11", "10.2.2025", 40, "1910"},
           {"2", "3", "12", "11.2.2025", 60, "19'10"}});
    // No row has this whole text as its account, so the list is empty. Read as a condition it
    // would have listed both rows.
    NaytaSuorituksetTileittainNyt(QStringLiteral("1.2.2025"), QStringLiteral("28.2.2025"),
                                  QStringLiteral("x' OR Pankkitili <> 'x"));
    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_TRUE(rivit().isEmpty());
    EXPECT_EQ(forms::get<frmSuoritukset>().caption(),
              QStringLiteral("Suoritukset 1.2.2025 - 28.2.2025 tilille x' OR Pankkitili <> 'x"));

    // The other half of the case: a quote in the account must not stop a real match.
    NaytaSuorituksetTileittainNyt(QStringLiteral("1.2.2025"), QStringLiteral("28.2.2025"), QStringLiteral("19'10"));
    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_EQ(rivit(), (QStringList{"2|11.2.2025|60|19'10"}));
}

TEST_F(Suoritusnakyma, ARebuildReplacesTheWindowAndItsResultDatabase)
{
    lisaa({{"1", "3", "11", "10.2.2025", 40, "1910"}});
    NaytaSuoritukset(QStringLiteral("1.2.2025"), QStringLiteral("28.2.2025"));
    // Kept to compare addresses; the window behind it is replaced by the second build and must not
    // be used after that.
    const frmSuoritukset* ensimmainen = &forms::get<frmSuoritukset>();
    lisaa({{"2", "3", "12", "11.2.2025", 60, "1910"}});
    NaytaSuoritukset(QStringLiteral("1.2.2025"), QStringLiteral("28.2.2025"));
    EXPECT_NE(&forms::get<frmSuoritukset>(), ensimmainen);
    EXPECT_EQ(rivit(), (QStringList{"1|10.2.2025|40|1910", "2|11.2.2025|60|1910"}));
    // 40 + 60. With the first build's rows still in the table the sum would be 140.
    EXPECT_EQ(forms::get<frmSuoritukset>().pnlMaksettu->caption().trimmed(), QStringLiteral("100,00"));
    EXPECT_TRUE(QFile::exists(tilapaisKansio() + QStringLiteral("rssudb.tmp")));
}

TEST_F(Suoritusnakyma, AFailedBuildReportsTheStepReachedAndLeavesNoWindowShown)
{
    lisaa({{"1", "3", "11", "10.2.2025", 40, "1910"}});
    NaytaSuoritukset(QStringLiteral("1.2.2025"), QStringLiteral("28.2.2025"));
    // Makes sure there is a window before the failing build, so that finding none at the end shows
    // that the build took it away.
    ASSERT_NE(forms::findForm(QStringLiteral("frmSuoritukset")), nullptr);

    ReskontraTietokanta = yritysKansio() + QStringLiteral("puuttuu.zeb");
    NaytaSuorituksetTileittainNyt(QStringLiteral("1.2.2025"), QStringLiteral("28.2.2025"), QStringLiteral("1910"));
    ASSERT_EQ(raportit.size(), 1);
    // The report names the shared build and not the account view that was called; the number at
    // the end is the step reached.
    EXPECT_EQ(testtuki::raporttirivi(raportit[0]), QStringLiteral("327|RsNayta|NaytaSuoritukset, rivi:2"));
    EXPECT_EQ(forms::findForm(QStringLiteral("frmSuoritukset")), nullptr);
    // The pointer has to be back to normal after a failure too, or the program would go on looking
    // busy.
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
}

} // namespace

// The paid-late views over a small ledger: which payments are late, their
// days and interest, the grace days, the rate as a number only, the order,
// the period dialog and its title, the one-customer view and its dialog,
// the windows' menus, panels and list printouts, and failures.
// KOLVEK_KUVAT=<folder> keeps pictures of the windows, the dialog and a
// printed page there.

#include "ledger/views/myohassamaksetut.h"

#include "invoicing/database/laskutuskanta.h"
#include "invoicing/options/frmJakso.h"
#include "ledger/dialogs/frmMyMaKysy.h"
#include "ledger/mainwindow/frmAvoimetLaskut.h"
#include "ledger/views/frmMyMaAsJakso.h"
#include "ledger/views/frmMyohassaMaksetut.h"
#include "ledger/views/rsnayta.h"
#include "platform/forms/application.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/menu.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/runtime/error.h"
#include "platform/runtime/numbers.h"
#include "shared/database/tietokannat.h"
#include "shared/settings/asetustiedostot.h"
#include "shell/mainwindow/frmMDI.h"

#include <QCoreApplication>
#include "shell/settings/rsperustiedot.h"
#include "support/tulostustesti.h"
#include "support/virheet.h"

#include <QFile>

#include <cmath>

using namespace kolvek;

namespace {

struct Maksu {
    const char* tunniste;   // Reskontratunniste; the invoice is its first part
    const char* tila;
    const char* asno;
    const char* erapaiva;
    double suoritusta;
    const char* maksupaiva; // nullptr: Null
};

// Fixture for the paid-late views. SetUp makes an empty ledger and fixes the settings, lisaa adds
// payments, and jakso arranges the answer to the period dialog, which must be done before
// NaytaMyohassaMaksetutNyt opens it. The result is read back through rivit as text. What the views
// report as errors gathers in raportit, so a case without failures can check that it is empty.
class Myohaiset : public testtuki::TulostusTesti {
protected:
    void SetUp() override
    {
        TulostusTesti::SetUp();
        TilapaisKansio = tilapaisKansio();
        LaskutusTietokannanPolku = yritysKansio() + QStringLiteral("2023.zeb");
        ReskontraTietokanta = LaskutusTietokannanPolku;
        ASSERT_TRUE(LuoSaveTietokantaNyt(ReskontraTietokanta));
        LuoOletusRsPerustiedot();
        asetus("KÄSITTELYPÄIVÄ", QStringLiteral("15.4.2023"));
        // With 10 per cent, 1000 earns 100 a year and 100 / 365 = 0.27397 a day; the interest
        // figures of the cases rest on this rate and on a year of 365 days.
        asetus("KORKOPROSENTTI", QStringLiteral("10"));
        // Connects the views to the hooks of the main window's menu items, as the program does
        // when it starts.
        se_KytkeMyohassaMaksetut();
        forms::MdiForm& paa = forms::get<frmMDI>();
        paa.setClientSize(15000, 10000);
        paa.Show();
    }

    // The drivers are kept outside the fixture and some hold references to a case's local
    // variables, so they are dropped before the next case could meet them.
    void TearDown() override
    {
        forms::seams::clearModalDriver(QStringLiteral("frmJakso"));
        forms::seams::clearModalDriver(QStringLiteral("frmMyMaKysy"));
        TulostusTesti::TearDown();
    }

    // Writes one setting to the company's rsperus.oma. The rate and the grace days are read at
    // each build, so a case can change them between two builds.
    void asetus(const char* avain, const QString& arvo)
    {
        se_IniKirjoita(yritysKansio() + QStringLiteral("rsperus.oma"), QString(), QString::fromUtf8(avain), arvo);
    }

    void lisaa(std::initializer_list<Maksu> maksut)
    {
        jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
        for (const Maksu& m : maksut) {
            const QString t = QString::fromUtf8(m.tunniste);
            const QString asno = QString::fromUtf8(m.asno);
            // The invoice's identifier and number are both the part before the point: 5.1 and 5.2
            // are two payments of invoice 5. Each row is billed at 1000 with nothing open, so rows
            // differ only in state, customer, dates and amount paid.
            kanta.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste, Tila, Asiakasnumero, "
                                         "Laskunnumero, Eräpäivä, [Laskutettu mk], [Suoritusta mk], [Ylikorkoa mk], "
                                         "[Avoinna mk], [Viimeisin suorituspäivä], [Asiakkaan nimi]) "
                                         "VALUES (?, ?, ?, ?, ?, ?, 1000, ?, 0, 0, ?, ?)"),
                          {t.section(u'.', 0, 0), t, QString::fromUtf8(m.tila), asno, t.section(u'.', 0, 0),
                           QString::fromUtf8(m.erapaiva), m.suoritusta,
                           m.maksupaiva ? vb::Variant(QString::fromUtf8(m.maksupaiva)) : vb::Variant::Null(),
                           QStringLiteral("Asiakas ") + asno});
        }
        kanta.Close();
    }

    // The period dialog answered with the dates (or cancelled).
    void jakso(const QString& alku, const QString& loppu, bool peru = false)
    {
        // Captured by value, because the driver runs only after jakso has returned. Setting it
        // again replaces the answer of an earlier call.
        forms::seams::setModalDriver(QStringLiteral("frmJakso"), [=](forms::Form& f) {
            auto& d = static_cast<frmJakso&>(f);
            d.txtAlku->setText(alku);
            d.txtLoppu->setText(loppu);
            (peru ? d.cmdPeruuta : d.cmdOK)->click();
        });
    }

    // Each row of the window as "reskontratunniste:days:interest".
    static QStringList rivit(MyohassaIkkuna& ikkuna)
    {
        jet::Recordset rs = ikkuna.datMyohassaMaksetut->Recordset().Clone();
        QStringList tulos;
        if (rs.RecordCount() == 0)
            return tulos;
        rs.MoveFirst();
        while (!rs.Eof()) {
            // Four decimals with a point, whatever the locale, so that small interest such as
            // 0.0548 is compared beyond the two decimals shown in the panels.
            tulos << vb::CStr(rs(QStringLiteral("zReskontratunniste")).Value()) + u':'
                         + vb::CStr(rs(QStringLiteral("zYlipäiviä")).Value()) + u':'
                         + QString::number(vb::CDbl(rs(QStringLiteral("zKorko mk")).Value()), 'f', 4);
            rs.MoveNext();
        }
        return tulos;
    }

    // Looks the window up afresh at each call. A rebuild replaces the window, so a reference kept
    // from before it must not be used any more. It also creates the window when there is none, so
    // absence is checked with findForm instead.
    static frmMyohassaMaksetut& ikkuna() { return forms::get<frmMyohassaMaksetut>(); }
};

TEST_F(Myohaiset, LatePaymentsOfThePeriodGetTheirDaysAndInterest)
{
    // Five rows remain: states 2, 3 and 4 count as paid, 1 and 5 do not, and the payment must fall
    // in March and after the due date. The interest is the amount paid x 10 % x days / 365, so 1.1
    // gives 1000 x 0.1 x 30 / 365 = 8.2192.
    lisaa({{"1.1", "4", "10", "1.3.2023", 1000, "31.3.2023"},   // 30 days: 8.2191...
           {"2.1", "4", "10", "1.3.2023", 500, "1.3.2023"},     // on the due date: not late
           {"3.1", "3", "20", "14.3.2023", 200, "15.3.2023"},   // one day
           {"4.1", "4", "20", "1.3.2023", -300, "11.3.2023"},   // a credit note: no interest
           {"5.1", "2", "30", "1.3.2023", 100, "6.3.2023"},     // paid late twice
           {"5.2", "3", "30", "1.3.2023", 200, "16.3.2023"},
           {"6.1", "4", "30", "1.2.2023", 100, "1.4.2023"},     // after the period
           {"7.1", "1", "30", "1.2.2023", 100, "20.3.2023"},    // an open row: not a payment
           {"8.1", "5", "30", "1.2.2023", 100, "20.3.2023"}});
    jakso(QStringLiteral("1.3.2023"), QStringLiteral("31.3.2023"));
    NaytaMyohassaMaksetutNyt();

    ASSERT_TRUE(ikkuna().visible());
    // Ordered by the payment date's text.
    EXPECT_EQ(rivit(ikkuna()), (QStringList{"4.1:10:0.0000", "3.1:1:0.0548", "5.2:15:0.8219", "1.1:30:8.2192",
                                            "5.1:5:0.1370"}));
    EXPECT_EQ(ikkuna().caption(), QStringLiteral("Myöhässä maksetut"));
    // 1000 + 200 - 300 + 100 + 200 = 1200: the credit note earns no interest but still lowers the
    // total paid.
    EXPECT_EQ(ikkuna().pnlSuoritusta->caption(), QStringLiteral(" 1 200,00"));
    // 8.2192 + 0.0548 + 0.8219 + 0.1370 = 9.2329, shown to two decimals.
    EXPECT_EQ(ikkuna().pnlKorko->caption(), QStringLiteral("  9,23"));
    // No totals here: both rows of invoice 5 carry its 1000, so adding up the column would count
    // it twice.
    EXPECT_EQ(ikkuna().pnlLaskutettu->caption(), QString());
    EXPECT_EQ(ikkuna().pnlAvoinna->caption(), QString());
}

TEST_F(Myohaiset, TheInterestPanelKeepsTheFormatsBlanks)
{
    lisaa({{"1.1", "4", "10", "1.3.2023", 1000, "31.3.2023"}});
    jakso(QStringLiteral("1.3.2023"), QStringLiteral("31.3.2023"));
    NaytaMyohassaMaksetutNyt();
    // Two blanks come first, as many as the total 1 200,00 of the case above has in all: one
    // before it and one between its groups.
    EXPECT_EQ(ikkuna().pnlKorko->caption(), QStringLiteral("  8,22"));
}

TEST_F(Myohaiset, GraceDaysEarnNothingAndBeyondThemEveryDayCounts)
{
    struct Tapaus {
        const char* toleranssi;
        const char* korot; // of 7 and 8 days late
    };
    // The limit itself is still free: with 7, seven days earn nothing, while eight earn for all
    // eight, 1000 x 0.1 x 8 / 365 = 2.1918, and not for one. An empty setting means no grace, so
    // seven days give 1.9178.
    const Tapaus tapaukset[] = {{"7", "7:0.0000 8:2.1918"}, {"", "7:1.9178 8:2.1918"}, {"8", "7:0.0000 8:0.0000"}};
    lisaa({{"1.1", "4", "10", "1.3.2023", 1000, "8.3.2023"}, {"2.1", "4", "10", "1.3.2023", 1000, "9.3.2023"}});
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.toleranssi);
        asetus("ERÄPÄIVÄTOLERANSSI", QString::fromUtf8(t.toleranssi));
        jakso(QStringLiteral("1.3.2023"), QStringLiteral("31.3.2023"));
        NaytaMyohassaMaksetutNyt();
        QStringList korot;
        // Drops the identifier and keeps days and interest. The payment dates 8.3. and 9.3. sort
        // the same as text and as dates, so the seven-day row comes first.
        for (const QString& r : rivit(ikkuna()))
            korot << r.section(u':', 1);
        EXPECT_EQ(korot.join(u' '), QString::fromUtf8(t.korot));
    }
}

TEST_F(Myohaiset, TheRateIsReadAsANumberWithADecimalComma)
{
    struct Tapaus {
        const char* asetus;
        double luku;
    };
    // Comma and point both mark decimals, blanks are dropped even between digits, the whole part
    // may be left out and a minus sign is accepted.
    const Tapaus luvut[] = {{"10", 10}, {"9,5", 9.5}, {" 9.5 ", 9.5}, {"1 0", 10}, {",5", 0.5}, {"-2", -2}};
    for (const Tapaus& t : luvut)
        EXPECT_DOUBLE_EQ(fe_Korkoprosentti(QString::fromUtf8(t.asetus)), t.luku) << t.asetus;
    // These are refused as a whole, the empty text included. The reading must not stop at the
    // first unfit character and keep what came before it, which would turn 10% into 10 and 1.2.3
    // into 1.2.
    for (const char* epaluku : {"", "x", "10%", "1e3", "&H10", "10) + (1", "10 OR 1=1", "1.2.3"}) {
        try {
            fe_Korkoprosentti(QString::fromUtf8(epaluku));
            ADD_FAILURE() << "accepted: " << epaluku;
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.number(), 3075) << epaluku;
        }
    }

    // The same reading in a real build: 1000 x 0.095 x 30 / 365 = 7.8082.
    asetus("KORKOPROSENTTI", QStringLiteral("9,5"));
    lisaa({{"1.1", "4", "10", "1.3.2023", 1000, "31.3.2023"}});
    jakso(QStringLiteral("1.3.2023"), QStringLiteral("31.3.2023"));
    NaytaMyohassaMaksetutNyt();
    EXPECT_EQ(rivit(ikkuna()), QStringList{QStringLiteral("1.1:30:7.8082")});
}

TEST_F(Myohaiset, AnEmptyOrNonNumericRateEndsTheBuildWithTheReport)
{
    lisaa({{"1.1", "4", "10", "1.3.2023", 1000, "31.3.2023"}});
    // The last two would make a statement of their own when spliced in.
    for (const char* korko : {"", "10*0+5", "5 + zYlipäiviä"}) {
        SCOPED_TRACE(korko);
        // As an expression 10*0+5 would yield 5 and 5 + zYlipäiviä would draw on a column, so both
        // would give an interest if the text reached the query.
        asetus("KORKOPROSENTTI", QString::fromUtf8(korko));
        jakso(QStringLiteral("1.3.2023"), QStringLiteral("31.3.2023"));
        NaytaMyohassaMaksetutNyt();
        ASSERT_EQ(raportit.size(), 1);
        // The step in the report, rivi 7, tells this failure from a ledger that cannot be opened,
        // which ends at rivi 3.
        EXPECT_EQ(testtuki::raporttirivi(raportit[0]), QStringLiteral("333|RsNayta|NaytaMyohassaMaksetut:rivi 7"));
        EXPECT_EQ(forms::findForm(QStringLiteral("frmMyohassaMaksetut")), nullptr);
        raportit.clear();
    }
}

TEST_F(Myohaiset, PaymentsAreListedInTheTextOrderOfTheirDates)
{
    // As text 10.3.2001 comes before 2.3.2001, since 1 sorts before 2, although the second of
    // March is the earlier day.
    lisaa({{"1.1", "4", "10", "1.2.2001", 100, "2.3.2001"}, {"2.1", "4", "10", "1.2.2001", 100, "10.3.2001"}});
    jakso(QStringLiteral("1.3.2001"), QStringLiteral("31.3.2001"));
    NaytaMyohassaMaksetutNyt();
    QStringList tunnisteet;
    for (const QString& r : rivit(ikkuna()))
        tunnisteet << r.section(u':', 0, 0);
    EXPECT_EQ(tunnisteet, (QStringList{"2.1", "1.1"}));
}

TEST_F(Myohaiset, RowsTheStateLeavesOutNeverStopTheBuildWithTheirDates)
{
    // 2.1, 3.1 and 4.1 fall out by their state, and their payment dates are Null or no date. 5.1
    // and 6.1 have a paid state and a payment date in March, so only their due date, empty or not
    // a date, keeps them out.
    lisaa({{"1.1", "4", "10", "1.3.2023", 1000, "31.3.2023"},
           {"2.1", "1", "10", "1.3.2023", 0, nullptr},
           {"3.1", "1", "10", "1.3.2023", 0, "ei pvm"},
           {"4.1", "7", "10", "", 0, nullptr},
           {"5.1", "4", "10", "", 10, "20.3.2023"},
           {"6.1", "4", "10", "ei pvm", 10, "20.3.2023"}});
    jakso(QStringLiteral("1.3.2023"), QStringLiteral("31.3.2023"));
    NaytaMyohassaMaksetutNyt();
    EXPECT_TRUE(raportit.empty());
    EXPECT_EQ(rivit(ikkuna()), QStringList{QStringLiteral("1.1:30:8.2192")});
}

TEST_F(Myohaiset, ThePeriodDialogKeepsTheTitleForTheListAndCancellingClosesTheWindow)
{
    lisaa({{"1.1", "4", "10", "1.3.2023", 1000, "31.3.2023"}});
    QStringList nahty;
    // Set by hand instead of through jakso, because the dialog's first texts must be noted before
    // they are overwritten.
    forms::seams::setModalDriver(QStringLiteral("frmJakso"), [&](forms::Form& f) {
        auto& d = static_cast<frmJakso&>(f);
        // A paint must not empty the caller's title.
        d.grab();
        nahty << d.caption() << d.txtOtsikko->text();
        d.txtAlku->setText(QStringLiteral("1.3.2023"));
        d.txtLoppu->setText(QStringLiteral("31.3.2023"));
        d.txtOtsikko->setText(QStringLiteral("Korkolaskun liite"));
        d.cmdOK->click();
    });
    NaytaMyohassaMaksetutNyt();
    EXPECT_EQ(nahty, (QStringList{QStringLiteral("Myöhässä maksetut jaksolta"), QStringLiteral("Myöhässä maksetut")}));
    // The typed title outlives the dialog; the list printout takes it as its heading.
    EXPECT_EQ(JaksonOtsikko(), std::optional<QString>(QStringLiteral("Korkolaskun liite")));
    ASSERT_TRUE(ikkuna().visible());

    // The window of the first build is still open here, so the cancelled dialog has something to
    // close.
    jakso(QString(), QString(), true);
    NaytaMyohassaMaksetutNyt();
    EXPECT_EQ(forms::findForm(QStringLiteral("frmMyohassaMaksetut")), nullptr);
    // This view collects its rows in a working database in the temporary folder. After cancelling,
    // its Maksetut table must hold none of the first build's rows.
    jet::Database kanta = jet::OpenDatabase(tilapaisKansio() + QStringLiteral("rsmydb.tmp"));
    jet::Recordset rs = kanta.OpenRecordset(QStringLiteral("SELECT Count(*) FROM Maksetut"), jet::dbOpenSnapshot);
    EXPECT_EQ(vb::CLng(rs.Fields().Item(0).Value()), 0);
    rs.Close();
    kanta.Close();
}

// Open, the list is read again for its period; closed, the period is asked.
TEST_F(Myohaiset, TheRefreshOfThePaidLateListReadsItsPeriodAgainAndAsksOnlyWhenItIsClosed)
{
    lisaa({{"1.1", "4", "10", "1.3.2023", 1000, "31.3.2023"}});
    jakso(QStringLiteral("1.3.2023"), QStringLiteral("31.3.2023"));
    NaytaMyohassaMaksetutNyt();
    // Counts the times the dialog opens. The driver types no dates, so the dialog must still offer
    // a period that covers both payments.
    int kysytty = 0;
    forms::seams::setModalDriver(QStringLiteral("frmJakso"), [&](forms::Form& f) {
        ++kysytty;
        static_cast<frmJakso&>(f).cmdOK->click();
    });
    // Added while the list is open: a second row can come only from reading the ledger again.
    lisaa({{"2.1", "4", "10", "1.3.2023", 100, "20.3.2023"}});
    UudistaNakyvatTiedot(QStringLiteral("Myöhässä maksetut"));
    EXPECT_EQ(kysytty, 0);
    EXPECT_EQ(rivit(ikkuna()).size(), 2);

    forms::Unload(ikkuna());
    // The closed window lets go of its file as the program's loop deletes it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // With the window gone the refresh has no list to read again and falls back to the dialog.
    UudistaNakyvatTiedot(QStringLiteral("Myöhässä maksetut"));
    EXPECT_EQ(kysytty, 1);
    EXPECT_EQ(rivit(ikkuna()).size(), 2);
}

TEST_F(Myohaiset, OneCustomersViewTakesTheNumberOnlyAsAValue)
{
    // Only 1.1 passes. The apostrophe in O'Neil would end a text literal too early if the number
    // were joined into the statement as it stands.
    lisaa({{"1.1", "4", "O'Neil", "1.3.2023", 1000, "31.3.2023"},
           {"2.1", "4", "O'Neil", "1.3.2023", 100, "1.4.2023"},   // after the period
           {"3.1", "4", "O'Neil", "1.3.2023", 100, "ei pvm"},     // removed before the period
           {"4.1", "4", "O'Neil", "ei pvm", 100, "20.3.2023"},
           {"5.1", "4", "10", "1.3.2023", 100, "20.3.2023"}});
    NaytaMyohassaMaksetutAsJakso(QStringLiteral("O'Neil"), QStringLiteral("1.3.2023"), QStringLiteral("31.3.2023"));
    EXPECT_TRUE(raportit.empty());
    // Hides the fixture's ikkuna(), which returns the other window.
    frmMyMaAsJakso& ikkuna = forms::get<frmMyMaAsJakso>();
    ASSERT_TRUE(ikkuna.visible());
    EXPECT_EQ(ikkuna.caption(), QStringLiteral("Myöhässä maksetut - asiakas O'Neil"));
    EXPECT_EQ(rivit(ikkuna), QStringList{QStringLiteral("1.1:30:8.2192")});
    // The title kept for the printout is the caption with the customer's number.
    EXPECT_EQ(MyMaAsJaksoOtsikko(), std::optional<QString>(QStringLiteral("Myöhässä maksetut - asiakas O'Neil")));
}

TEST_F(Myohaiset, ADateWithAQuoteIsOnlyADateThatIsNotOne)
{
    lisaa({{"1.1", "4", "10", "1.3.2023", 1000, "31.3.2023"}});
    // A good build first, so that the failing one below has an open window to take away.
    NaytaMyohassaMaksetutAsJakso(QStringLiteral("10"), QStringLiteral("1.3.2023"), QStringLiteral("31.3.2023"));
    ASSERT_TRUE(forms::get<frmMyMaAsJakso>().visible());
    // The quote makes the text no date; it must not close the literal and let the rest act as a
    // condition.
    NaytaMyohassaMaksetutAsJakso(QStringLiteral("10"), QStringLiteral("1.3.2023') OR ('1"),
                                 QStringLiteral("31.3.2023"));
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(testtuki::raporttirivi(raportit[0]), QStringLiteral("326|RsNayta|NaytaMyohassaMaksetutAsJakso:rivi 4"));
    EXPECT_EQ(forms::findForm(QStringLiteral("frmMyMaAsJakso")), nullptr);
}

TEST_F(Myohaiset, AFailedBuildReportsItsStepAndShowsNoWindow)
{
    // No database was made at this path, so both builds fail; the dialog is answered so that only
    // the ledger can be the cause.
    ReskontraTietokanta = yritysKansio() + QStringLiteral("puuttuu.zeb");
    jakso(QStringLiteral("1.3.2023"), QStringLiteral("31.3.2023"));
    NaytaMyohassaMaksetutNyt();
    NaytaMyohassaMaksetutAsJakso(QStringLiteral("10"), QStringLiteral("1.3.2023"), QStringLiteral("31.3.2023"));
    QStringList rivit;
    for (const Virheraportti& r : raportit)
        rivit << testtuki::raporttirivi(r);
    EXPECT_EQ(rivit, (QStringList{QStringLiteral("333|RsNayta|NaytaMyohassaMaksetut:rivi 3"),
                                  QStringLiteral("326|RsNayta|NaytaMyohassaMaksetutAsJakso:rivi 3")}));
    EXPECT_EQ(forms::findForm(QStringLiteral("frmMyohassaMaksetut")), nullptr);
    EXPECT_EQ(forms::findForm(QStringLiteral("frmMyMaAsJakso")), nullptr);
}

TEST_F(Myohaiset, TheCustomerDialogAsksBothDatesAndBuildsTheView)
{
    lisaa({{"1.1", "4", "10", "1.3.2023", 1000, "31.3.2023"}});
    // Announced beforehand, because the message appears inside the driver's first click on OK.
    forms::seams::expectMessage(QStringLiteral("Anna alkaen- ja päättyen-kohtiin päivämäärät"));
    QStringList nahty;
    forms::seams::setModalDriver(QStringLiteral("frmMyMaKysy"), [&](forms::Form& f) {
        auto& d = static_cast<frmMyMaKysy&>(f);
        nahty << d.caption() << d.lblAsno->caption() << d.lblAlku->caption() << d.lblLoppu->caption();
        d.txtAsno->setText(QStringLiteral("10"));
        d.txtAlku->setText(QStringLiteral("1.3.2023"));
        // Shaped like a date, but February has no 31st day, so OK must refuse it.
        d.txtLoppu->setText(QStringLiteral("31.2.2023"));
        d.cmdOK->click();
        // Refused input keeps the dialog open with the focus on the field to correct. The
        // customer's number and the first date stay as typed, so only the end date is entered
        // again.
        EXPECT_TRUE(d.visible());
        EXPECT_EQ(d.activeControl(), d.txtLoppu);
        d.txtLoppu->setText(QStringLiteral("31.3.2023"));
        d.cmdOK->click();
    });
    NaytaMyMaKysy();
    EXPECT_EQ(nahty, (QStringList{"Asiakkaan myöhässä maksetut", "Asiakasnumero", "&Alkaen päivästä",
                                  "pää&ttyen päivään"}));
    EXPECT_EQ(Peruttu, 0);
    EXPECT_EQ(forms::get<frmMyMaAsJakso>().caption(), QStringLiteral("Myöhässä maksetut - asiakas 10"));

    // Peruuta: nothing new is built, the values typed stay.
    forms::Unload(forms::get<frmMyMaAsJakso>());
    // Takes the place of the first driver. The end date typed in the first round is still in the
    // field, so the dialog keeps its values between two openings.
    forms::seams::setModalDriver(QStringLiteral("frmMyMaKysy"), [&](forms::Form& f) {
        auto& d = static_cast<frmMyMaKysy&>(f);
        EXPECT_EQ(d.txtLoppu->text(), QStringLiteral("31.3.2023"));
        d.cmdPeruuta->click();
    });
    NaytaMyMaKysy();
    // -1 is the Visual Basic True and means cancelled here; the accepted dialog above left 0.
    EXPECT_EQ(Peruttu, -1);
    EXPECT_EQ(forms::findForm(QStringLiteral("frmMyMaAsJakso")), nullptr);
}

// The grid's columns as caption=field(width), money columns marked "$".
QString sarakkeet(const forms::DataGrid& gridi)
{
    QStringList s;
    for (int i = 0; i < gridi.columnCount(); ++i) {
        const forms::GridColumn& c = gridi.Columns(i);
        s << c.caption() + u'=' + c.dataField() + u'(' + QString::number(std::lround(c.width())) + u')'
                 + (c.numberFormat().isEmpty() ? QString() : QStringLiteral(" $"));
    }
    return s.join(QStringLiteral(", "));
}

TEST_F(Myohaiset, TheWindowsHaveTheirDesignColumnsAndCaptions)
{
    EXPECT_EQ(ikkuna().caption(), QStringLiteral("Myöhässä maksetut"));
    EXPECT_EQ(sarakkeet(*ikkuna().grdMyohassaMaksetut),
              QStringLiteral("Asiakas=zAsiakkaan nimi(2090), Asno=zAsiakasnumero(1296), Ls.no=zLaskunnumero(2090), "
                             "Eräpäivä=zEräpäivä(1429), Laskutettu=zLaskutettu mk(1693) $, "
                             "Maksupäivä=zMaksupäivä(1693), Suoritusta=zSuoritusta mk(1693) $, "
                             "Ylikorkoa=zYlikorkoa mk(1826) $, Avoinna=zAvoinna mk(1693) $, Ylipv=zYlipäiviä(900), "
                             "Korko=zKorko mk(1429) $"));
    frmMyMaAsJakso& y = forms::get<frmMyMaAsJakso>();
    EXPECT_EQ(y.caption(), QStringLiteral("Myöhässä maksetut"));
    // There is no Asno column here, so Laskutettu stands at index 3 instead of 4; the check of the
    // sum panels counts on this.
    EXPECT_EQ(sarakkeet(*y.grdMyohassaMaksetut),
              QStringLiteral("Asiakas=zAsiakkaan nimi(2090), Ls.no=zLaskunnumero(1826), Eräpäivä=zEräpäivä(1429), "
                             "Laskutettu=zLaskutettu mk(1693) $, Maksupäivä=zMaksupäivä(1693), "
                             "Suoritusta=zSuoritusta mk(1693) $, Ylikorkoa=zYlikorkoa mk(1826) $, "
                             "Avoinna=zAvoinna mk(1693) $, Ylipv=zYlipäiviä(635), Korko=zKorko mk(1429) $"));
}

// The menus of the two windows, top menus and items with their captions.
QStringList valikot(forms::Form& ikkuna)
{
    QStringList tulos;
    // A std::function rather than auto, since the lambda calls itself for the items below. A menu
    // comes before its own items, and each level indents by two blanks.
    std::function<void(forms::MenuItem*, int)> kay = [&](forms::MenuItem* m, int taso) {
        tulos << QString(taso * 2, u' ') + m->name() + u'=' + m->caption();
        for (forms::MenuItem* ala : m->items())
            kay(ala, taso + 1);
    };
    for (forms::MenuItem* m : ikkuna.topMenus())
        kay(m, 0);
    return tulos;
}

TEST_F(Myohaiset, TheWindowsMenusAreThoseOfTheirTable)
{
    const QStringList kaikki = valikot(ikkuna());
    const QStringList yksi = valikot(forms::get<frmMyMaAsJakso>());
    const QStringList muokkaa{"mnuMuokkaa=&Muokkaa", "  mnEtsi=&Etsi ...", "  mnuAakkosta=&Järjestä",
                              "  mnuEurolaskin=E&urolaskin...", "  mnuMuokkaaViiva1=-",
                              "  mnuKopioiLeikepoydalle=Kopioi &leikepöydälle", "  mnuMuokkaaViiva2=-",
                              "  mnuMuokkaaKorjaaTapahtumaa=&Korjaa tapahtumaa...",
                              "  mnuMuokkaaPoistaLasku=P&oista koko lasku...", "  mnuMuokkaaViiva3=-",
                              "  mnuNaytaKaikkiSarat=&Näytä kaikki sarat"};
    const QStringList alku = QStringList{"mnuTiedosto=&Tiedosto", "  mnuTiedostoLopeta=&Lopeta"} + muokkaa
                             + QStringList{"mnuTulosta=T&ulosta", "  mnuTulostaLuettelo=&Luettelo", "mnuNayta=&Näytä",
                                           "  mnuNaytaLaskunTapahtumat=&Laskun tapahtumat",
                                           "mnuTyovaihe=Työ&vaihe"};
    // Only the beginning is compared in full; the rest is covered by the last item and by the
    // absence of a Tukisivut entry.
    EXPECT_EQ(kaikki.mid(0, alku.size()), alku);
    EXPECT_EQ(kaikki.last(), QStringLiteral("  mnuOhjeTietoja=&Tietoja Kolvek Laskutuksesta..."));
    EXPECT_FALSE(kaikki.join(u'\n').contains(QStringLiteral("Tukisivut")));
    // The two windows' menus differ in two places only, the search item's name and the caption of
    // mnuAakkosta, so the expectation is the first list with both replaced.
    QStringList odotettu = kaikki;
    odotettu.replaceInStrings(QStringLiteral("mnEtsi="), QStringLiteral("mnuEtsi="));
    odotettu.replaceInStrings(QStringLiteral("mnuAakkosta=&Järjestä"), QStringLiteral("mnuAakkosta=&Järjestä ..."));
    EXPECT_EQ(yksi, odotettu);
}

// Each panel under its column (from the grid's left edge plus 250 twips)
// and as wide, to a pixel's rounding.
void paneelitSarakkeidenAlla(MyohassaIkkuna& w, int laskutettu)
{
    const forms::DataGrid& g = *w.grdMyohassaMaksetut;
    // Counted from the Laskutettu column. The payment date (+1) and the days late (+5) have no
    // panel, hence the gaps.
    const std::pair<forms::Panel*, int> paneelit[] = {{w.pnlLaskutettu, laskutettu},
                                                      {w.pnlSuoritusta, laskutettu + 2},
                                                      {w.pnlYlikorkoa, laskutettu + 3},
                                                      {w.pnlAvoinna, laskutettu + 4},
                                                      {w.pnlKorko, laskutettu + 6}};
    for (const auto& [paneeli, sarake] : paneelit) {
        SCOPED_TRACE(paneeli->name().toStdString());
        // The left edge is 250 plus the widths of the columns before it: for Laskutettu in the
        // general list 250 + 2090 + 1296 + 2090 + 1429 = 7155 twips at the design widths.
        double x = 250;
        for (int i = 0; i < sarake; ++i)
            x += g.Columns(i).width();
        EXPECT_NEAR(paneeli->left(), x, 30);
        EXPECT_NEAR(paneeli->width(), g.Columns(sarake).width(), 30);
        EXPECT_GT(paneeli->top(), g.top() + g.height() - 30);
    }
}

TEST_F(Myohaiset, TheSumPanelsStandUnderTheirColumnsAndFollowAResize)
{
    lisaa({{"1.1", "4", "10", "1.3.2023", 1000, "31.3.2023"}});
    jakso(QStringLiteral("1.3.2023"), QStringLiteral("31.3.2023"));
    NaytaMyohassaMaksetutNyt();
    frmMyohassaMaksetut& w = ikkuna();
    // Every column in view.
    w.setClientSize(22000, 6000);
    paneelitSarakkeidenAlla(w, 4);
    // Taken before column 0 grows from 2090 to 3000 twips; the panel stands right of that column
    // and must move by the difference, 910.
    const double ennen = w.pnlKorko->left();
    w.grdMyohassaMaksetut->Columns(0).setWidth(3000);
    EXPECT_NEAR(w.pnlKorko->left(), ennen + 910, 30);
    paneelitSarakkeidenAlla(w, 4);

    NaytaMyohassaMaksetutAsJakso(QStringLiteral("10"), QStringLiteral("1.3.2023"), QStringLiteral("31.3.2023"));
    frmMyMaAsJakso& y = forms::get<frmMyMaAsJakso>();
    y.setClientSize(22000, 6000);
    paneelitSarakkeidenAlla(y, 3);
}

TEST_F(Myohaiset, DeletingFromTheOneCustomerWindowRebuildsTheMainListAndThisWindow)
{
    lisaa({{"1.1", "4", "10", "1.3.2023", 1000, "31.3.2023"}});
    NaytaMyohassaMaksetutAsJakso(QStringLiteral("10"), QStringLiteral("1.3.2023"), QStringLiteral("31.3.2023"));
    frmMyMaAsJakso& y = forms::get<frmMyMaAsJakso>();
    QStringList poistetut;
    // Takes the place of the real deletion: notes its arguments and empties the ledger, so that
    // the rebuild finds nothing.
    PoistaLasku.aseta([&](const vb::Variant& lasku, const vb::Variant& rivi) {
        poistetut << lasku.toString() << rivi.toString();
        jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
        kanta.Execute(QStringLiteral("DELETE * FROM Reskontra"));
        kanta.Close();
    });
    forms::seams::expectMessage(QStringLiteral("Haluatko varmasti poistaa koko laskun?"), forms::vbYes);
    static_cast<forms::MenuItem*>(y.control(QStringLiteral("mnuMuokkaaPoistaLasku")))->choose();
    EXPECT_EQ(poistetut, (QStringList{"1", "1.1"}));
    EXPECT_TRUE(forms::get<frmAvoimetLaskut>().visible());
    // Built anew for the same customer and period, without the deleted row.
    EXPECT_NE(forms::findForm(QStringLiteral("frmMyMaAsJakso")), &y);
    // y refers to the window that was replaced, so from here on the window is looked up again.
    EXPECT_EQ(forms::get<frmMyMaAsJakso>().caption(), QStringLiteral("Myöhässä maksetut - asiakas 10"));
    EXPECT_EQ(rivit(forms::get<frmMyMaAsJakso>()).size(), 0);
}

TEST_F(Myohaiset, ASearchHitBecomesTheWindowsCurrentRow)
{
    lisaa({{"1.1", "4", "10", "1.3.2023", 1000, "31.3.2023"}, {"2.1", "4", "10", "1.3.2023", 100, "20.3.2023"}});
    for (const char* nimi : {"frmMyohassaMaksetut", "frmMyMaAsJakso"}) {
        SCOPED_TRACE(nimi);
        MyohassaIkkuna* w = nullptr;
        if (QString::fromLatin1(nimi) == QLatin1String("frmMyohassaMaksetut")) {
            jakso(QStringLiteral("1.3.2023"), QStringLiteral("31.3.2023"));
            NaytaMyohassaMaksetutNyt();
            w = &ikkuna();
        } else {
            NaytaMyohassaMaksetutAsJakso(QStringLiteral("10"), QStringLiteral("1.3.2023"),
                                         QStringLiteral("31.3.2023"));
            w = &forms::get<frmMyMaAsJakso>();
        }
        QString konteksti;
        // Plays the search dialog: finds 1.1 on a clone of KortistoRs and hands that clone to
        // SiirryHakutulokseen, which must move the window to the same row.
        rsEtsi.aseta([&] {
            konteksti = HakuKonteksti;
            jet::Recordset osuma = KortistoRs.Clone();
            osuma.FindFirst(QStringLiteral("zReskontratunniste = '1.1'"));
            SiirryHakutulokseen(osuma);
        });
        // 2.1, paid on 20.3., is the first row, so reaching 1.1 takes a real move.
        w->datMyohassaMaksetut->Recordset().MoveFirst();
        const QString etsi = QString::fromLatin1(w == &ikkuna() ? "mnEtsi" : "mnuEtsi");
        static_cast<forms::MenuItem*>(w->control(etsi))->choose();
        EXPECT_EQ(konteksti, QString::fromLatin1(w == &ikkuna() ? "rsmyoma" : "rsasmyma"));
        EXPECT_EQ(vb::CStr(w->datMyohassaMaksetut->Recordset()(QStringLiteral("zReskontratunniste")).Value()),
                  QStringLiteral("1.1"));
    }
}

// The texts printed in bold 14 (the titles) and the last row (the totals).
QStringList otsikot()
{
    QStringList tulos;
    for (const auto& op : printer::Printer().recorded())
        if (op.kind == printer::RecordedOp::Text && op.font.size == 14 && op.font.bold)
            tulos << op.text;
    return tulos;
}

// The texts of one printed row, in the order they were printed. The heights are floating-point
// numbers, hence the small tolerance; blank texts are left out.
QStringList rivinTekstit(double y)
{
    QStringList tulos;
    for (const auto& op : printer::Printer().recorded())
        if (op.kind == printer::RecordedOp::Text && qAbs(op.y - y) < 1e-6 && !op.text.isEmpty())
            tulos << op.text;
    return tulos;
}

// The row of the totals: the one that holds the settled total.
double summarivi()
{
    // 1000 + 100 = 1100,00, printed without the blank that the panel puts between the groups. The
    // last hit is taken, and -1 reports that there is none.
    const auto osumat = printer::Printer().recordedText(QStringLiteral("1100,00"));
    return osumat.empty() ? -1 : osumat.back().y;
}

TEST_F(Myohaiset, TheListPrintoutsTakeTheirTitlesColumnsAndTotals)
{
    // The interest is 8.2192 for 30 days on 1000 and 100 x 0.1 x 19 / 365 = 0.5205 for the other
    // row, together 8.7397, printed as 8,74.
    lisaa({{"1.1", "4", "10", "1.3.2023", 1000, "31.3.2023"}, {"2.1", "4", "10", "1.3.2023", 100, "20.3.2023"}});
    forms::seams::setModalDriver(QStringLiteral("frmJakso"), [&](forms::Form& f) {
        auto& d = static_cast<frmJakso&>(f);
        d.txtAlku->setText(QStringLiteral("1.3.2023"));
        d.txtLoppu->setText(QStringLiteral("31.3.2023"));
        d.txtOtsikko->setText(QStringLiteral("Korkolaskun liite"));
        d.cmdOK->click();
    });
    NaytaMyohassaMaksetutNyt();
    jet::Recordset rs = ikkuna().datMyohassaMaksetut->Recordset();
    // Stands on the last row, 1.1, before the list is printed; the same row must still be current
    // afterwards.
    rs.MoveLast();
    // The helpers read everything recorded, so what was printed before has to go, or its titles
    // and totals would be found too.
    p().clearRecording();
    static_cast<forms::MenuItem*>(ikkuna().control(QStringLiteral("mnuTulostaLuettelo")))->choose();
    EXPECT_EQ(otsikot(), QStringList{QStringLiteral("Korkolaskun liite")});
    EXPECT_FALSE(p().recordedText(QStringLiteral("Asno")).empty());
    // Totals under Suoritusta, Ylikorkoa and Korko only.
    EXPECT_EQ(rivinTekstit(summarivi()),
              (QStringList{QStringLiteral("1100,00"), QStringLiteral("0,00"), QStringLiteral("8,74")}));
    EXPECT_EQ(vb::CStr(rs(QStringLiteral("zReskontratunniste")).Value()), QStringLiteral("1.1"));
    // The picture is made only when a folder is given and pdftoppm, which turns the PDF page into
    // an image, is found.
    if (const QString k = qEnvironmentVariable("KOLVEK_KUVAT"); !k.isEmpty() && pdfapu::pdftoppmLoytyy())
        pdfapu::renderoi(p().lastOutputFile(), 1, 80, k + QStringLiteral("/myohaiset-luettelo.png"));

    NaytaMyohassaMaksetutAsJakso(QStringLiteral("10"), QStringLiteral("1.3.2023"), QStringLiteral("31.3.2023"));
    p().clearRecording();
    static_cast<forms::MenuItem*>(forms::get<frmMyMaAsJakso>().control(QStringLiteral("mnuTulostaLuettelo")))->choose();
    // No dialog has asked for a title here, so the window's caption with the customer's number is
    // printed.
    EXPECT_EQ(otsikot(), QStringList{QStringLiteral("Myöhässä maksetut - asiakas 10")});
    EXPECT_TRUE(p().recordedText(QStringLiteral("Asiakasnumero")).empty());
    EXPECT_TRUE(p().recordedText(QStringLiteral("Asno")).empty());
    EXPECT_EQ(rivinTekstit(summarivi()),
              (QStringList{QStringLiteral("1100,00"), QStringLiteral("0,00"), QStringLiteral("8,74")}));
    if (const QString k = qEnvironmentVariable("KOLVEK_KUVAT"); !k.isEmpty() && pdfapu::pdftoppmLoytyy())
        pdfapu::renderoi(p().lastOutputFile(), 1, 80, k + QStringLiteral("/mymaasjakso-luettelo.png"));
}

// The items on the current row: the row editor (after a save the list is
// read again, on the same row), the invoice's rows, and every row copied
// with the current one kept.
TEST_F(Myohaiset, TheRowItemsWorkOnTheCurrentRowAndKeepIt)
{
    lisaa({{"1.1", "4", "10", "1.3.2023", 1000, "31.3.2023"}, {"2.1", "4", "10", "1.3.2023", 100, "20.3.2023"}});
    jakso(QStringLiteral("1.3.2023"), QStringLiteral("31.3.2023"));
    NaytaMyohassaMaksetutNyt();
    frmMyohassaMaksetut& w = ikkuna();
    w.datMyohassaMaksetut->Recordset().FindFirst(QStringLiteral("zReskontratunniste = '2.1'"));
    // Holds w by reference, so it serves only until the window is replaced.
    const auto valitse = [&](const char* nimi) {
        static_cast<forms::MenuItem*>(w.control(QString::fromLatin1(nimi)))->choose();
    };
    QStringList kutsut;
    // Acts like an editor that was saved: Peruttu = 0 means not cancelled, and the window then
    // reads its list again.
    MuutaTietoja.aseta([&](const QString& tunniste) {
        kutsut << QStringLiteral("MuutaTietoja ") + tunniste;
        Peruttu = 0;
    });
    NaytaLaskunTapahtumat.aseta([&](const vb::Variant& lasku, const vb::Variant& numero) {
        kutsut << QStringLiteral("NaytaLaskunTapahtumat ") + lasku.toString() + u' ' + numero.toString();
    });
    // Comes before the correction, because the correction replaces the window that valitse works
    // on.
    valitse("mnuNaytaLaskunTapahtumat");
    valitse("mnuMuokkaaKorjaaTapahtumaa");
    EXPECT_EQ(kutsut, (QStringList{"NaytaLaskunTapahtumat 2 2", "MuutaTietoja 2.1"}));
    frmMyohassaMaksetut& uusi = ikkuna();
    EXPECT_NE(&uusi, &w) << "read again after the save";
    EXPECT_EQ(vb::CStr(uusi.datMyohassaMaksetut->Recordset()(QStringLiteral("zReskontratunniste")).Value()),
              QStringLiteral("2.1"));
}

TEST_F(Myohaiset, CopyingTakesEveryRowAndKeepsTheCurrentOne)
{
    lisaa({{"1.1", "4", "10", "1.3.2023", 1000, "31.3.2023"}, {"2.1", "4", "10", "1.3.2023", 100, "20.3.2023"}});
    jakso(QStringLiteral("1.3.2023"), QStringLiteral("31.3.2023"));
    NaytaMyohassaMaksetutNyt();
    frmMyohassaMaksetut& w = ikkuna();
    w.datMyohassaMaksetut->Recordset().FindFirst(QStringLiteral("zReskontratunniste = '2.1'"));
    const auto valitse = [&](const char* nimi) {
        static_cast<forms::MenuItem*>(w.control(QString::fromLatin1(nimi)))->choose();
    };
    valitse("mnuKopioiLeikepoydalle");
    const QStringList rivit = forms::clipboardGetText().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    EXPECT_EQ(rivit.size(), 2);
    // The row paid on 20.3. comes first in text order. Its fields are separated by tabs and begin
    // with two identifiers that the grid has no columns for.
    EXPECT_TRUE(rivit.value(0).startsWith(QStringLiteral("2\t2.1\tAsiakas 10\t10\t2\t1.3.2023\t1000\t20.3.2023")))
        << rivit.value(0).toStdString();
    EXPECT_EQ(vb::CStr(w.datMyohassaMaksetut->Recordset()(QStringLiteral("zReskontratunniste")).Value()),
              QStringLiteral("2.1"));
}

// The main window's "&Myöhässä maksetut..." and "&Asiakkaan myöhäiset..."
// reach the views through the hooks filled at start-up.
TEST_F(Myohaiset, TheMainWindowsItemsOpenTheViews)
{
    lisaa({{"1.1", "4", "10", "1.3.2023", 1000, "31.3.2023"}});
    NaytaAvoimetLaskutNyt();
    frmAvoimetLaskut& paa = forms::get<frmAvoimetLaskut>();
    // The driver must be in place before the item is chosen, since the modal dialog opens and is
    // answered inside choose().
    jakso(QStringLiteral("1.3.2023"), QStringLiteral("31.3.2023"));
    paa.mnuNaytaMyohaiset->choose();
    EXPECT_EQ(rivit(ikkuna()), QStringList{QStringLiteral("1.1:30:8.2192")});
    forms::seams::setModalDriver(QStringLiteral("frmMyMaKysy"), [&](forms::Form& f) {
        auto& d = static_cast<frmMyMaKysy&>(f);
        d.txtAsno->setText(QStringLiteral("10"));
        d.txtAlku->setText(QStringLiteral("1.3.2023"));
        d.txtLoppu->setText(QStringLiteral("31.3.2023"));
        d.cmdOK->click();
    });
    paa.mnuNaytaMyMaAsJakso->choose();
    EXPECT_EQ(rivit(forms::get<frmMyMaAsJakso>()), QStringList{QStringLiteral("1.1:30:8.2192")});
    EXPECT_TRUE(raportit.empty());
}

// Pictures of the two windows and the dialog, for a look by eye.
TEST_F(Myohaiset, PicturesOfTheWindowsAndTheDialog)
{
    const QString kansio = qEnvironmentVariable("KOLVEK_KUVAT");
    // The case checks nothing itself, so without a folder for the pictures it is skipped.
    if (kansio.isEmpty())
        GTEST_SKIP() << "KOLVEK_KUVAT not set";
    lisaa({{"1.1", "4", "10", "1.3.2023", 1000, "31.3.2023"},
           {"2.1", "4", "Pitkänimi", "1.3.2023", 100, "20.3.2023"},
           {"3.1", "3", "10", "14.3.2023", 200, "15.3.2023"}});
    jakso(QStringLiteral("1.3.2023"), QStringLiteral("31.3.2023"));
    NaytaMyohassaMaksetutNyt();
    forms::MdiForm& paa = forms::get<frmMDI>();
    // Wide enough for the child windows of 20000 twips set below, so that the pictures can show
    // them whole.
    paa.setClientSize(20500, 8000);
    ikkuna().setClientSize(20000, 5000);
    ikkuna().grab().save(kansio + QStringLiteral("/frmMyohassaMaksetut.png"));
    // The frame shows the active window's menus.
    paa.grab().save(kansio + QStringLiteral("/frmMyohassaMaksetut-valikot.png"));
    NaytaMyohassaMaksetutAsJakso(QStringLiteral("10"), QStringLiteral("1.3.2023"), QStringLiteral("31.3.2023"));
    forms::get<frmMyMaAsJakso>().setClientSize(20000, 5000);
    forms::get<frmMyMaAsJakso>().grab().save(kansio + QStringLiteral("/frmMyMaAsJakso.png"));
    paa.grab().save(kansio + QStringLiteral("/frmMyMaAsJakso-valikot.png"));
    forms::seams::setModalDriver(QStringLiteral("frmMyMaKysy"), [&](forms::Form& f) {
        auto& d = static_cast<frmMyMaKysy&>(f);
        d.txtAsno->setText(QStringLiteral("10"));
        d.txtAlku->setText(QStringLiteral("1.3.2023"));
        d.txtLoppu->setText(QStringLiteral("31.3.2023"));
        // The picture is taken inside the driver, as the dialog is on screen only while it runs
        // modally.
        d.grab().save(kansio + QStringLiteral("/frmMyMaKysy.png"));
        d.cmdPeruuta->click();
    });
    NaytaMyMaKysy();
    forms::seams::setModalDriver(QStringLiteral("frmJakso"), [&](forms::Form& f) {
        auto& d = static_cast<frmJakso&>(f);
        d.txtAlku->setText(QStringLiteral("1.3.2023"));
        d.txtLoppu->setText(QStringLiteral("31.3.2023"));
        d.grab().save(kansio + QStringLiteral("/frmJakso-myohassa.png"));
        d.cmdPeruuta->click();
    });
    NaytaMyohassaMaksetutNyt();
}

} // namespace

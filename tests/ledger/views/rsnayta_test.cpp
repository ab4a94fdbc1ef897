// The open, one-customer and overdue views over a small ledger, counted
// against the ledger's processing date, and the refresh after a change.

#include "ledger/views/rsnayta.h"

#include "invoicing/database/laskutuskanta.h"
#include "ledger/dialogs/frmKysyAsno.h"
#include "ledger/mainwindow/frmAvoimetLaskut.h"
#include "ledger/model/tulostaulut.h"
#include "ledger/views/frmAsAvoimet.h"
#include "ledger/views/frmEraantyneetLaskut.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/lists.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/runtime/numbers.h"
#include "registers/browse/frmSelaustila.h"
#include "registers/modes/kortistotilatesti.h"
#include "registers/rowview/frmRivitila.h"
#include "registers/rowview/rivitoiminnot.h"
#include "registers/search/frmHaku.h"
#include "registers/search/frmKoHakutulos.h"
#include "registers/search/haku.h"
#include "shared/database/tietokannat.h"
#include "shared/grids/frmAakkostaRs.h"
#include "shared/grids/lisays.h"
#include "shared/settings/asetustiedostot.h"
#include "shell/mainwindow/frmMDI.h"
#include "shell/periods/kaynnistys.h"
#include "shell/settings/frmRsPerustiedot.h"
#include "shell/settings/rsperustiedot.h"
#include "support/ohjelmatesti.h"
#include "support/testilomakkeet.h"
#include "support/virheet.h"

using namespace kolvek;

namespace {

// SetUp stores this as the processing date, and the expected day counts are taken from it: a due
// date of 14.3.2025 gives 1 day overdue, 1.2.2025 gives 42. The comparison builds further down
// write the same date as a literal in their SQL, so a change here has to be made there too and the
// expected values counted again.
const QString Tanaan = QStringLiteral("15.3.2025");

// The open-as-at-a-date window as far as a refresh sees it.
class frmAvoimetPerPvm : public forms::Form {
public:
    // The name is what matters: the refresh test shows this form and then asks forms::findForm for
    // the same name to see that the refresh closed it.
    frmAvoimetPerPvm() : Form(QStringLiteral("frmAvoimetPerPvm")) {}
};

// One ledger row as a test writes it. The due date is a text, so a row can carry an empty one, a
// time of day or a word that is no date. A Null cannot be given here; tests that need one store an
// empty text and set it to Null with an UPDATE.
struct Rivi {
    const char* tunniste;   // Reskontratunniste (and Laskuntunniste)
    const char* tila;
    const char* asno;
    const char* lsno;
    const char* erapaiva;
    double laskutettu;
    double avoinna;
};

// Starts a test from a new ledger database without rows, the default basic data with a fixed
// processing date, and a shown main window. A test adds its rows first and calls a view after
// that, because the view shows a result table filled when it was built; rows added later need
// another build.
class Nakymat : public testtuki::OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        asetaYrityksenKansiot();
        TilapaisKansio = tilapaisKansio();
        // Invoicing and ledger share one file here, so both paths are set to it. If the file
        // cannot be created, the ASSERT ends SetUp and the test body is not run, which keeps later
        // failures from hiding the real one.
        LaskutusTietokannanPolku = yritysKansio() + QStringLiteral("2025.zeb");
        ReskontraTietokanta = LaskutusTietokannanPolku;
        ASSERT_TRUE(LuoSaveTietokantaNyt(ReskontraTietokanta));
        LuoOletusRsPerustiedot();
        // Written after the default basic data, so that creating the defaults cannot replace this
        // date with another.
        se_IniKirjoita(yritysKansio() + QStringLiteral("rsperus.oma"), QString(), QStringLiteral("KÄSITTELYPÄIVÄ"),
                       Tanaan);
        forms::MdiForm& paa = forms::get<frmMDI>();
        paa.setClientSize(15000, 10000);
        paa.Show();
    }

    // Adds rows to whatever the ledger already holds. The identifier is stored in both identifier
    // columns, the customer's name is made from the number ("10" becomes "Asiakas 10"), and the
    // reminder count 1 and reminder date 1.3.2025 are the same for each row; the overdue test
    // reads those two back.
    void lisaa(std::initializer_list<Rivi> rivit)
    {
        jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
        for (const Rivi& r : rivit) {
            const QString t = QString::fromUtf8(r.tunniste);
            const QString asno = QString::fromUtf8(r.asno);
            // Values go in as parameters, so an identifier or customer number with a quote in it
            // is stored as it stands and the tests for such values start from correct rows.
            kanta.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste, Tila, Asiakasnumero, "
                                         "Laskunnumero, [Laskun pvm], Eräpäivä, [Laskutettu mk], [Avoinna mk], "
                                         "[Asiakkaan nimi], [Monesko karhu], Karhupäivä) "
                                         "VALUES (?, ?, ?, ?, ?, '1.1.2025', ?, ?, ?, ?, '1', '1.3.2025')"),
                          {t, t, QString::fromUtf8(r.tila), asno, QString::fromUtf8(r.lsno),
                           QString::fromUtf8(r.erapaiva), r.laskutettu, r.avoinna,
                           QStringLiteral("Asiakas ") + asno});
        }
        // Closed before returning, so the view built next opens the file with these rows already
        // written.
        kanta.Close();
    }

    // The ledger of the cases: due today, yesterday, in the future, an
    // advance, and rows of every state never listed.
    void perusrivit()
    {
        // With the default settings rows 1 to 4 are the open ones: states 1, 2 and 7 with an open
        // sum other than zero. Row 6 has 150 open but state 4, so a view that looked at the sum
        // alone would list it. Row 9 has state 1 but nothing open, and is there for the zero-sum
        // setting.
        lisaa({{"1", "1", "10", "1001", "15.3.2025", 100, 100},
               {"2", "2", "10", "1002", "14.3.2025", 200, 50},
               {"3", "1", "20", "1003", "30.4.2025", 300, 300},
               {"4", "7", "20", "ENSU", "", 0, -150},
               {"5", "3", "10", "1005", "1.1.2025", 400, 0},
               {"6", "4", "10", "1002", "14.3.2025", 200, 150},
               {"7", "5", "30", "1007K", "1.1.2025", 50, 0},
               {"8", "8", "20", "ENSU", "", 0, 0},
               {"9", "1", "30", "1009", "1.2.2025", 70, 0}});
    }

    // Each row of a result set from where it stands: identifier, days overdue.
    static QStringList taulunRivit(jet::Recordset rs)
    {
        // Reads forward from the current row and does not rewind, so a caller with a used record
        // set moves it first. A Null day count becomes "-", which keeps "not counted" apart from
        // "0 days": a row due yesterday reads "2:1", an advance without a due date "4:-".
        QStringList tulos;
        while (!rs.Eof()) {
            const vb::Variant paivat = rs.Fields().Item(QStringLiteral("zYlipäiviä")).Value();
            tulos << vb::CStr(rs.Fields().Item(QStringLiteral("zReskontratunniste")).Value()) + u':'
                         + (paivat.isNull() ? QStringLiteral("-") : vb::CStr(paivat));
            rs.MoveNext();
        }
        return tulos;
    }

    // Each row of the window's record set.
    static QStringList rivit(forms::DataControl& data)
    {
        // A clone has a position of its own, so reading the rows does not move the window's
        // current row, which other views and the search rely on. An empty set returns early
        // because MoveFirst needs a row to go to.
        jet::Recordset rs = data.Recordset().Clone();
        if (rs.RecordCount() == 0)
            return {};
        rs.MoveFirst();
        return taulunRivit(rs);
    }

    // For cases where the order is not the point. It sorts as text, so "10:14" would come before
    // "2:1"; expected lists have to be written in that order.
    static QStringList jarjestetty(QStringList l)
    {
        l.sort();
        return l;
    }
};

TEST_F(Nakymat, OpenViewListsOpenInvoicesAndAdvancesWithDaysAgainstProcessingDate)
{
    perusrivit();
    // Builds the result table, loads the window and shows it in one call; the tests read the
    // outcome from the window found by its type.
    NaytaAvoimetLaskutNyt();

    frmAvoimetLaskut& ikkuna = forms::get<frmAvoimetLaskut>();
    EXPECT_TRUE(ikkuna.visible());
    EXPECT_EQ(ikkuna.windowState(), forms::vbMaximized);
    // Due today 0 days, yesterday 1, in the future 0; the advance has no
    // due date to count from.
    EXPECT_EQ(jarjestetty(rivit(*ikkuna.datAvoimetLaskut)),
              (QStringList{QStringLiteral("1:0"), QStringLiteral("2:1"), QStringLiteral("3:0"), QStringLiteral("4:-")}));
    // 100 + 200 + 300 from the three invoices; the advance has 0 invoiced. Captions are trimmed
    // because the sums may carry padding that is not under test.
    EXPECT_EQ(ikkuna.pnlLaskutettu->caption().trimmed(), QStringLiteral("600,00"));
    // 100 + 50 + 300 - 150
    EXPECT_EQ(ikkuna.pnlAvoinna->caption().trimmed(), QStringLiteral("300,00"));
    // The file in the temporary folder holds the result table. Its name matters outside this case
    // too: the search test opens it to fetch a hit from the same rows.
    EXPECT_TRUE(QFile::exists(tilapaisKansio() + QStringLiteral("rsavdb.tmp")));
}

TEST_F(Nakymat, ZeroSumOpenRowIsListedOnlyWithTheSettingOn)
{
    perusrivit();
    NaytaAvoimetLaskutNyt();
    // Searching for "9:" in the joined text finds the identifier and not a day count, since a
    // count is followed by a space or the end and never by a colon.
    EXPECT_FALSE(rivit(*forms::get<frmAvoimetLaskut>().datAvoimetLaskut).join(u' ').contains(QStringLiteral("9:")));

    // The setting is written between two builds in the same run, so the second result shows that
    // it is read again at each build and not kept from the first.
    se_IniKirjoita(yritysKansio() + QStringLiteral("nollavoi.oma"), QString(),
                   QStringLiteral("chkNollasummaisetAvoimiinRuudulle"), QStringLiteral("1"));
    NaytaAvoimetLaskutNyt();
    // Row 9 was due 1.2.2025: 27 days to the end of February and 15 in March make 42. Rows 5, 7
    // and 8 also have nothing open but stay out, because the setting lifts the condition on the
    // sum and not the one on the state.
    EXPECT_EQ(jarjestetty(rivit(*forms::get<frmAvoimetLaskut>().datAvoimetLaskut)),
              (QStringList{QStringLiteral("1:0"), QStringLiteral("2:1"), QStringLiteral("3:0"), QStringLiteral("4:-"),
                           QStringLiteral("9:42")}));
}

TEST_F(Nakymat, RebuildEmptiesTheResultTableAndLoadsANewWindow)
{
    lisaa({{"1", "1", "10", "1001", "15.3.2025", 100, 100}});
    NaytaAvoimetLaskutNyt();
    // Kept for its address alone. The first window is replaced by the second build, so nothing may
    // be read through this pointer after that.
    const frmAvoimetLaskut* ensimmainen = &forms::get<frmAvoimetLaskut>();
    lisaa({{"2", "1", "10", "1002", "16.3.2025", 20, 20}});
    NaytaAvoimetLaskutNyt();
    frmAvoimetLaskut& ikkuna = forms::get<frmAvoimetLaskut>();
    EXPECT_NE(&ikkuna, ensimmainen);
    // Compared without sorting: the due dates 15.3. and 16.3. give this order by default. The
    // second row is due tomorrow and counts 0 days, not -1.
    EXPECT_EQ(rivit(*ikkuna.datAvoimetLaskut), (QStringList{QStringLiteral("1:0"), QStringLiteral("2:0")}));
    // 100 + 20. If the first build's rows had stayed in the table, the first invoice would be
    // there twice and the sum would be 220.
    EXPECT_EQ(ikkuna.pnlAvoinna->caption().trimmed(), QStringLiteral("120,00"));
}

TEST_F(Nakymat, OrderComesFromTheOrderSettingAndFallsBackWhenADueDateIsNoDate)
{
    // The invoice numbers 7, 30 and 200 are chosen so that number order and text order are
    // opposite. Descending by value gives 200, 30, 7; descending as text would give 7, 30, 200.
    lisaa({{"1", "1", "10", "7", "10.3.2025", 100, 100},
           {"2", "1", "10", "30", "12.3.2025", 100, 100},
           {"3", "1", "10", "200", "11.3.2025", 100, 100}});
    const QString asetus = yritysKansio() + QStringLiteral("avjarj.oma");
    se_IniKirjoita(asetus, QString(), QStringLiteral("lstKentta"), QStringLiteral("Laskunnumero"));
    se_IniKirjoita(asetus, QString(), QStringLiteral("optLaskeva"), QStringLiteral("True"));
    NaytaAvoimetLaskutNyt();
    // Taken again after each build below, since a build loads a new window and the old data
    // control goes with the old one.
    forms::DataControl* data = forms::get<frmAvoimetLaskut>().datAvoimetLaskut;
    EXPECT_EQ(data->recordSource(), QStringLiteral("SELECT * FROM [Avoimet laskut] ORDER BY Val([zLaskunnumero]) DESC"));
    EXPECT_EQ(rivit(*data), (QStringList{QStringLiteral("3:4"), QStringLiteral("2:3"), QStringLiteral("1:5")}));

    // No field set: by due date, ascending.
    QFile::remove(asetus);
    NaytaAvoimetLaskutNyt();
    data = forms::get<frmAvoimetLaskut>().datAvoimetLaskut;
    EXPECT_EQ(rivit(*data), (QStringList{QStringLiteral("1:5"), QStringLiteral("3:4"), QStringLiteral("2:3")}));

    // One text that is no date is enough to make CDate fail in the ORDER BY. The view then takes
    // the bare table as its source, and the rows come as they were inserted, 1 to 4, with no day
    // count for the fourth.
    lisaa({{"4", "1", "10", "8", "heti", 10, 10}});
    se_IniKirjoita(asetus, QString(), QStringLiteral("lstKentta"), QStringLiteral("Eräpäivä"));
    NaytaAvoimetLaskutNyt();
    data = forms::get<frmAvoimetLaskut>().datAvoimetLaskut;
    EXPECT_EQ(data->recordSource(), QStringLiteral("Avoimet laskut"));
    EXPECT_EQ(rivit(*data), (QStringList{QStringLiteral("1:5"), QStringLiteral("2:3"), QStringLiteral("3:4"),
                                         QStringLiteral("4:-")}));
    // The failed sort is not a failed build: the user still gets the window.
    EXPECT_TRUE(forms::get<frmAvoimetLaskut>().visible());
}

// The open view against the build it replaces, over every kind of due
// date: the result table filled first, the days set over it by an UPDATE,
// the due-date order tried and the table's own order taken when it fails.
TEST_F(Nakymat, DaysAndOrderAreThoseOfTheTwoPassBuildForEveryKindOfDueDate)
{
    // For each case the ledger is emptied and refilled, a comparison table is built step by step
    // with plain SQL, and the view's rows have to equal it. The expected rows thus come from Jet's
    // own date conversion and not from numbers worked out by hand.
    const struct {
        const char* nimi;
        std::vector<const char*> erapaivat;   // nullptr: Null
        // Whether CDate succeeds for each row of the case, and so whether the due-date order can
        // be used. One bad row makes it false for the whole case.
        bool jarjestyy;
    } tapaukset[] = {
        {"dates only", {"12.3.2025", "10.3.2025", "14.3.2025 18:00", "1.4.2025", "16.3.2025 6:00"}, true},
        {"parts of a day", {"15.3.2025 6:00", "14.3.2025 12:00", "13.3.2025 12:00", "15.3.2025 12:00"}, true},
        {"an empty one last", {"12.3.2025", "10.3.2025", ""}, false},
        {"heti in the middle", {"12.3.2025", "heti", "10.3.2025"}, false},
        {"a Null first", {nullptr, "12.3.2025", "10.3.2025"}, false},
        {"blanks", {"12.3.2025", "   "}, false},
        {"no such day", {"31.2.2025", "1.3.2025"}, false},
    };
    // Serves as the name of the table and also as the expected record source when the order falls
    // back to the table's own.
    const QString avoimet = QStringLiteral("Avoimet laskut");
    const QString vertailu = tilapaisKansio() + QStringLiteral("vertailu.tmp");
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        jet::Database reskontra = jet::OpenDatabase(ReskontraTietokanta);
        // The cases share one ledger file, and the identifiers start from 1 again in each, so rows
        // of the previous case have to go first.
        reskontra.Execute(QStringLiteral("DELETE * FROM Reskontra"));
        reskontra.Close();
        int n = 0;
        for (const char* era : t.erapaivat) {
            const QByteArray tunniste = QByteArray::number(++n);
            lisaa({{tunniste.constData(), n % 2 ? "1" : "2", "10", tunniste.constData(), era ? era : "", 100.0 * n,
                    10.0 * n}});
            // The row was stored with an empty text just above; this turns it into a real Null,
            // which CDate and the comparisons treat differently from an empty text.
            if (!era) {
                jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
                kanta.Execute(QStringLiteral("UPDATE Reskontra SET Eräpäivä = Null WHERE Reskontratunniste = ?"),
                              {QString::fromLatin1(tunniste)});
                kanta.Close();
            }
        }
        // An advance with a valid due date and a negative open sum joins each case. It takes part
        // in the sorting without making it fail, and shows that the condition is "not zero" and
        // not "above zero".
        lisaa({{"99", "7", "10", "ENSU", "1.3.2025", 0, -5}});

        jet::Database kanta = jet::CreateDatabase(vertailu, JetKieliasetus);
        LuoTulostaulu(kanta, Tulosasettelu::Avoimet, avoimet);
        // TulostaulunTaytto gives the filling statement without a condition, so the WHERE is
        // joined to its end. Here it names the states 1, 2 and 7 with an open sum other than zero.
        kanta.Execute(TulostaulunTaytto(Tulosasettelu::Avoimet, avoimet, ReskontraTietokanta)
                      + QStringLiteral("WHERE (Tila = '1' OR Tila = '2' OR Tila = '7') AND [Avoinna mk] <> 0"));
        kanta.Execute(QStringLiteral("UPDATE [Avoimet laskut] SET zYlipäiviä = DateValue('15.3.2025') - "
                                     "CDate([zEräpäivä])"));
        // Has to follow the first UPDATE, which leaves negative counts for future dates: 1.4.2025
        // gives -17 and becomes 0 here. A Null count is not below zero and stays Null.
        kanta.Execute(QStringLiteral("UPDATE [Avoimet laskut] SET zYlipäiviä = 0 WHERE zYlipäiviä < 0"));
        QStringList odotettu;
        // Opening and reading are both inside the call, so a conversion error counts whether it
        // comes at the opening or at a later row. The result is 0 when nothing failed.
        const int virhe = testtuki::virhe([&] {
            odotettu = taulunRivit(kanta.OpenRecordset(
                QStringLiteral("SELECT * FROM [Avoimet laskut] ORDER BY CDate([zEräpäivä])"), jet::dbOpenDynaset));
        });
        EXPECT_EQ(virhe == 0, t.jarjestyy) << virhe;
        // A table-type record set gives the rows in the table's own order. The assignment also
        // drops anything left from the failed attempt.
        if (virhe != 0)
            odotettu = taulunRivit(kanta.OpenRecordset(avoimet, jet::dbOpenTable));
        kanta.Close();
        // The next case creates the same file again, so it is closed and removed here.
        QFile::remove(vertailu);

        NaytaAvoimetLaskutNyt();
        forms::DataControl& data = *forms::get<frmAvoimetLaskut>().datAvoimetLaskut;
        EXPECT_EQ(data.recordSource(), t.jarjestyy ? QStringLiteral("SELECT * FROM [Avoimet laskut] ORDER BY "
                                                                    "CDate([zEräpäivä])")
                                                   : avoimet);
        // Compared without sorting, because the order of the rows is half of what the case is
        // about.
        EXPECT_EQ(rivit(data), odotettu);
    }
}

TEST_F(Nakymat, EmptyLedgerOpensTheWindowsWithEmptySums)
{
    NaytaAvoimetLaskutNyt();
    frmAvoimetLaskut& avoimet = forms::get<frmAvoimetLaskut>();
    EXPECT_TRUE(avoimet.visible());
    // A sum over no rows leaves the caption empty instead of showing "0,00". The overdue window
    // below follows the same rule.
    EXPECT_EQ(avoimet.pnlLaskutettu->caption(), QString());
    EXPECT_EQ(avoimet.pnlAvoinna->caption(), QString());

    NaytaEraantyneetLaskut();
    frmEraantyneetLaskut& eraantyneet = forms::get<frmEraantyneetLaskut>();
    EXPECT_TRUE(eraantyneet.visible());
    EXPECT_EQ(eraantyneet.pnlLaskutettu->caption(), QString());
    EXPECT_EQ(eraantyneet.pnlAvoinna->caption(), QString());
}

TEST_F(Nakymat, FailedBuildIsReportedWithTheStepReached)
{
    // Points at a file that was never created, so the build stops on its way and reports instead
    // of showing rows.
    ReskontraTietokanta = yritysKansio() + QStringLiteral("puuttuu.zeb");
    NaytaAvoimetLaskutNyt();
    // An ASSERT, because the next line reads the first report and there has to be one. The number
    // at the end of the expected text is the step the build had reached.
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(testtuki::raporttirivi(raportit[0]), QStringLiteral("330|RsNayta|NaytaAvoimetLaskut:rivi 3"));
}

TEST_F(Nakymat, OverdueViewListsOnlyInvoicesDueBeforeTheProcessingDate)
{
    perusrivit();
    // Adds a partly paid invoice due 1.3.2025 to the one due yesterday. Row 1 is due on the
    // processing date itself and is not overdue yet; row 6 is past due but its state 4 keeps it
    // out.
    lisaa({{"10", "2", "30", "1010", "1.3.2025", 80, 30}});
    NaytaEraantyneetLaskut();

    frmEraantyneetLaskut& ikkuna = forms::get<frmEraantyneetLaskut>();
    EXPECT_TRUE(ikkuna.visible());
    EXPECT_NE(ikkuna.windowState(), forms::vbMaximized);
    EXPECT_EQ(ikkuna.caption(), QStringLiteral("Erääntyneet laskut"));
    EXPECT_EQ(ikkuna.datEraantyneetLaskut->recordSource(), QStringLiteral("Erääntyneet laskut"));
    // In the table's own order and deliberately not sorted: sorting as text would put "10:14"
    // first.
    EXPECT_EQ(rivit(*ikkuna.datEraantyneetLaskut), (QStringList{QStringLiteral("2:1"), QStringLiteral("10:14")}));
    // 200 + 80 invoiced; the open sums below are 50 + 30.
    EXPECT_EQ(ikkuna.pnlLaskutettu->caption().trimmed(), QStringLiteral("280,00"));
    EXPECT_EQ(ikkuna.pnlAvoinna->caption().trimmed(), QStringLiteral("80,00"));
    jet::Recordset rs = ikkuna.datEraantyneetLaskut->Recordset();
    rs.MoveFirst();
    // These two columns come from the reminder count and reminder date that lisaa writes to each
    // row, so they show that the columns are filled from the right fields.
    EXPECT_EQ(vb::CStr(rs.Fields().Item(QStringLiteral("zPeritty kertaa")).Value()), QStringLiteral("1"));
    EXPECT_EQ(vb::CStr(rs.Fields().Item(QStringLiteral("zViimeisin perintäpäivä")).Value()), QStringLiteral("1.3.2025"));
}

TEST_F(Nakymat, OverdueViewStopsAtADueDateThatIsNoDate)
{
    perusrivit();
    lisaa({{"11", "1", "30", "1011", "heti", 80, 80}});
    // Expected before the call, since the message appears while the view is being built. It names
    // the row's identifier so the user can find the date to correct. The open view handles the
    // same kind of date differently: it lists the row without a day count.
    forms::seams::expectMessage(QStringLiteral("Epäkelpo eräpäivä \"heti\" rivillä, jonka reskontratunniste = 11\n"
                                               "Korjaa eräpäivä kaikkien reskontratapahtumien ikkunassa ja yritä "
                                               "uudelleen."));
    NaytaEraantyneetLaskut();
    // An expectation still waiting here would mean that the message was never shown.
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_EQ(forms::findForm(QStringLiteral("frmEraantyneetLaskut")), nullptr);
}

TEST_F(Nakymat, OverdueRowsAndDaysAreThoseOfTheBuildInPassesForEveryKindOfDueDate)
{
    // The position decides more than the date: the fourth row gets an open sum of 0 and the ninth
    // state 7, although both are due before the processing date. They test the conditions on sum
    // and state with dates that would otherwise pass.
    const std::vector<const char*> erapaivat = {"12.3.2025", "",          nullptr,           "14.3.2025 18:00", "   ",
                                                "14.3.2025 23:59", "16.3.2025", "28.2.2025", "1.4.2024", "10.3.2025", "15.3.2025 6:00", "15.3.2025"};
    int n = 0;
    for (const char* era : erapaivat) {
        const QByteArray tunniste = QByteArray::number(++n);
        lisaa({{tunniste.constData(), n == 9 ? "7" : (n % 2 ? "1" : "2"), "10", tunniste.constData(),
                era ? era : "", 100.0 * n, n == 4 ? 0.0 : 10.0 * n}});
        if (!era) {
            jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
            kanta.Execute(QStringLiteral("UPDATE Reskontra SET Eräpäivä = Null WHERE Reskontratunniste = ?"),
                          {QString::fromLatin1(tunniste)});
            kanta.Close();
        }
    }
    // Every column of every row, in the table's order.
    const auto kaikki = [](jet::Recordset rs) {
        QStringList tulos;
        while (!rs.Eof()) {
            QStringList rivi;
            for (int i = 0; i < rs.Fields().Count(); ++i)
                rivi << rs.Fields().Item(i).Name() + u'=' + rs.Fields().Item(i).Value().toStringOr(QStringLiteral("-"));
            tulos << rivi.join(u'|');
            rs.MoveNext();
        }
        return tulos;
    };
    // The build as it was made in passes over a table of the open rows.
    const QString vertailu = tilapaisKansio() + QStringLiteral("vertailu.tmp");
    jet::Database kanta = jet::CreateDatabase(vertailu, JetKieliasetus);
    const QString avoimet = QStringLiteral("Avoimet laskut");
    LuoTulostaulu(kanta, Tulosasettelu::Eraantyneet, avoimet);
    kanta.Execute(TulostaulunTaytto(Tulosasettelu::Eraantyneet, avoimet, ReskontraTietokanta)
                  + QStringLiteral("WHERE (Tila = '1' OR Tila = '2') AND [Avoinna mk] <> 0"));
    // Rows with a Null or blank due date are deleted before the next statement, because CDate
    // cannot convert them and would fail there.
    kanta.Execute(QStringLiteral("DELETE * FROM [Avoimet laskut] WHERE ISNULL([zEräpäivä])"));
    kanta.Execute(QStringLiteral("DELETE * FROM [Avoimet laskut] WHERE Trim('' & [zEräpäivä]) = ''"));
    kanta.Execute(QStringLiteral("SELECT [Avoimet laskut].* INTO [Erääntyneet laskut] FROM [Avoimet laskut] "
                                 "WHERE CDate([zEräpäivä]) < DateValue('15.3.2025')"));
    // No second UPDATE is needed for negative counts, since the table just made holds rows due
    // before the processing date and nothing else.
    kanta.Execute(QStringLiteral("UPDATE [Erääntyneet laskut] SET zYlipäiviä = DateValue('15.3.2025') - "
                                 "CDate([zEräpäivä])"));
    const QStringList odotettu = kaikki(kanta.OpenRecordset(QStringLiteral("Erääntyneet laskut"), jet::dbOpenTable));
    kanta.Close();
    // Rows 1, 6, 8 and 10 remain. Row 6 is due 14.3. at 23:59, one minute before the processing
    // date begins, and still belongs; row 11, due 15.3. at 6:00, does not. Checking the size keeps
    // two empty lists from passing as equal.
    ASSERT_EQ(odotettu.size(), 4);

    NaytaEraantyneetLaskut();
    jet::Recordset rs = forms::get<frmEraantyneetLaskut>().datEraantyneetLaskut->Recordset().Clone();
    rs.MoveFirst();
    EXPECT_EQ(kaikki(rs), odotettu);
}

TEST_F(Nakymat, OneCustomerViewProposesTheCurrentRowsCustomer)
{
    perusrivit();
    lisaa({{"12", "1", "O'Neil", "1012", "1.3.2025", 60, 60}});
    NaytaAvoimetLaskutNyt();
    jet::Recordset avoimet = forms::get<frmAvoimetLaskut>().datAvoimetLaskut->Recordset();
    // Moves the window's own record set, not a clone, because the customer proposed is the one on
    // the window's current row. Row 2 belongs to customer 10.
    avoimet.FindFirst(QStringLiteral("zReskontratunniste = '2'"));
    QStringList ehdotettu;
    // The dialog is modal, so the driver has to be set before the view is called; it acts for the
    // user while the dialog is up. It notes the proposed values first and overwrites the number
    // after that.
    forms::seams::setModalDriver(QStringLiteral("frmKysyAsno"), [&](forms::Form& f) {
        auto& kysy = static_cast<frmKysyAsno&>(f);
        ehdotettu << kysy.caption() << kysy.txtAsno->text() << kysy.txtNimi->text();
        kysy.txtAsno->setText(QStringLiteral("O'Neil"));
        // Peruttu carries the answer out of the dialog: 0 for accepted, -1 for cancelled as in the
        // later case. Hiding the form ends the modal wait.
        Peruttu = 0;
        kysy.Hide();
    });
    NaytaAsAvoimet();
    EXPECT_EQ(ehdotettu, (QStringList{QStringLiteral("Näytä asiakkaan avoimet"), QStringLiteral("10"),
                                      QStringLiteral("Asiakas 10")}));
    frmAsAvoimet& ikkuna = forms::get<frmAsAvoimet>();
    EXPECT_TRUE(ikkuna.visible());
    EXPECT_EQ(ikkuna.caption(), QStringLiteral("Asiakkaan O'Neil avoimet laskut"));
    // The customer number contains a quote and still finds its one row. Due 1.3.2025, it is 14
    // days overdue.
    EXPECT_EQ(rivit(*ikkuna.datAvoimetLaskut), QStringList{QStringLiteral("12:14")});
    EXPECT_EQ(ikkuna.pnlAvoinna->caption().trimmed(), QStringLiteral("60,00"));
}

TEST_F(Nakymat, OneCustomerViewOfACustomerWithoutOpenRowsIsEmpty)
{
    perusrivit();
    NaytaAvoimetLaskutNyt();
    forms::seams::setModalDriver(QStringLiteral("frmKysyAsno"), [&](forms::Form& f) {
        auto& kysy = static_cast<frmKysyAsno&>(f);
        kysy.txtAsno->setText(QStringLiteral("99"));
        Peruttu = 0;
        kysy.Hide();
    });
    NaytaAsAvoimet();
    frmAsAvoimet& ikkuna = forms::get<frmAsAvoimet>();
    // A customer with nothing open still gets a window, captioned with the number typed, with no
    // rows and an empty sum.
    EXPECT_EQ(ikkuna.caption(), QStringLiteral("Asiakkaan 99 avoimet laskut"));
    EXPECT_TRUE(rivit(*ikkuna.datAvoimetLaskut).isEmpty());
    EXPECT_EQ(ikkuna.pnlAvoinna->caption(), QString());
}

TEST_F(Nakymat, CancelledCustomerChoiceOpensNoWindow)
{
    perusrivit();
    NaytaAvoimetLaskutNyt();
    forms::seams::setModalDriver(QStringLiteral("frmKysyAsno"), [&](forms::Form& f) {
        // Cancelling ends the call before any window is loaded, so afterwards there is none to be
        // found, not even a hidden one.
        Peruttu = -1;
        f.Hide();
    });
    NaytaAsAvoimet();
    EXPECT_EQ(forms::findForm(QStringLiteral("frmAsAvoimet")), nullptr);
}

TEST_F(Nakymat, SortDialogGivesTheOrderClauseOfTheViewsFields)
{
    // Every row with a due date: an advance's empty one cannot be sorted.
    lisaa({{"1", "1", "10", "1001", "15.3.2025", 100, 100}, {"2", "2", "20", "1002", "14.3.2025", 200, 50}});
    const struct {
        const char* nakyva;
        bool laskeva;
        const char* lauseke;
    } tapaukset[] = {
        {"zEräpäivä", true, "ORDER BY CDate('' & [zEräpäivä]) DESC"},
        {"zLaskutettu euro", false, "ORDER BY Val('' & [zLaskutettu mk])"},
        {"zAsiakkaan nimi", false, "ORDER BY '' & [zAsiakkaan nimi]"},
    };
    // The dialog shows a column name with the company's currency while the table's column keeps
    // its own name: "zLaskutettu euro" is chosen from the list, but the clause has to name
    // [zLaskutettu mk].
    YrityksenRahayksikko = QStringLiteral("EURO");
    for (const auto& t : tapaukset) {
        // Built again for each case, so one case's ORDER BY is not the starting point of the next.
        NaytaAvoimetLaskutNyt();
        forms::DataControl& data = *forms::get<frmAvoimetLaskut>().datAvoimetLaskut;
        QStringList nakyvat;
        forms::seams::setModalDriver(QStringLiteral("frmAakkostaRs"), [&](forms::Form& f) {
            auto& d = static_cast<frmAakkostaRs&>(f);
            for (int i = 0; i < d.lst->listCount(); ++i)
                nakyvat << d.lst->list(i);
            // The field is chosen by the name shown, not by a fixed position, so the case does not
            // depend on the order of the list.
            d.lst->setListIndex(int(nakyvat.indexOf(QString::fromUtf8(t.nakyva))));
            d.optLaskeva->setValue(t.laskeva);
            d.cmdOk->click();
        });
        se_aakkostaRs(data);
        EXPECT_TRUE(nakyvat.contains(QStringLiteral("zReskontratunniste"))) << nakyvat.join(u',').toStdString();
        // The end of the source alone is compared, since the clause is what the dialog decides.
        // Joining '' to a field turns Null into an empty text, which Val reads as 0; CDate cannot
        // read it, hence the dates in both rows.
        EXPECT_TRUE(data.recordSource().endsWith(QString::fromUtf8(t.lauseke))) << data.recordSource().toStdString();
    }
}

TEST_F(Nakymat, RefreshRebuildsTheViewsItsTargetNames)
{
    perusrivit();
    QStringList kutsut;
    // The two views are reached through hooks, so recording functions put in their place show
    // which targets call them and in what order.
    NaytaMyohassaMaksetut.aseta([&] { kutsut << QStringLiteral("myöhässä"); });
    UudistaKaikkiTapahtumat.aseta([&] { kutsut << QStringLiteral("kaikki"); });

    forms::get<frmAvoimetPerPvm>().Show();
    UudistaNakyvatTiedot(QStringLiteral("Avoimet"));
    EXPECT_TRUE(forms::get<frmAvoimetLaskut>().visible());
    // Refreshing the open invoices also closes the open-as-at-a-date window. The overdue view
    // stays unloaded, because the target did not name it.
    EXPECT_EQ(forms::findForm(QStringLiteral("frmAvoimetPerPvm")), nullptr);
    EXPECT_EQ(forms::findForm(QStringLiteral("frmEraantyneetLaskut")), nullptr);

    UudistaNakyvatTiedot(QStringLiteral("Erääntyneet"));
    EXPECT_TRUE(forms::get<frmEraantyneetLaskut>().visible());
    UudistaNakyvatTiedot(QStringLiteral("Kaikki"));
    UudistaNakyvatTiedot(QStringLiteral("Myöhässä maksetut"));
    // This target calls neither of the two hooks, so the list of calls below ends with the
    // previous one.
    UudistaNakyvatTiedot(QStringLiteral("MyMaAsJakso"));
    EXPECT_EQ(kutsut, (QStringList{QStringLiteral("kaikki"), QStringLiteral("myöhässä")}));
}

} // namespace

namespace {

TEST_F(Nakymat, ProcessingDateReachesTheDateExpressionOnlyAsAText)
{
    lisaa({{"1", "1", "10", "1001", "14.3.2025", 100, 100}});
    // Spliced into the statement this would count 1000 days more.
    se_IniKirjoita(yritysKansio() + QStringLiteral("rsperus.oma"), QString(), QStringLiteral("KÄSITTELYPÄIVÄ"),
                   QStringLiteral("15.3.2025') + 1000 + DateValue('1.1.1900"));
    NaytaAvoimetLaskutNyt();
    const QStringList nakyvat = rivit(*forms::get<frmAvoimetLaskut>().datAvoimetLaskut);
    // The whole setting reaches DateValue as one text, which is no date, so the row has no day
    // count. The window is built all the same.
    EXPECT_EQ(nakyvat, QStringList{QStringLiteral("1:-")});
}

} // namespace

namespace {

// The hit a search chose, as the hit list holds it: its own record set
// standing on the row.
jet::Recordset osuma(jet::Database& kanta, const QString& lause)
{
    // The caller keeps the database open until the move is done, since the hit goes on reading
    // from it. An EXPECT is used because an ASSERT cannot stand in a function that returns a
    // value.
    jet::Recordset rs = kanta.OpenRecordset(lause, jet::dbOpenSnapshot);
    EXPECT_FALSE(rs.Eof());
    return rs;
}

TEST_F(Nakymat, SearchHitMovesTheOpenInvoicesWindowToItsRow)
{
    // By due date the rows come as 3, 2'x, 1, so the hit lies one step from the first row. Its
    // identifier has a quote, which must not break the search for the row.
    lisaa({{"1", "1", "10", "1001", "15.3.2025", 100, 100},
           {"2'x", "1", "20", "1002", "14.3.2025", 200, 200},
           {"3", "1", "30", "1003", "13.3.2025", 300, 300}});
    NaytaAvoimetLaskutNyt();
    frmAvoimetLaskut& ikkuna = forms::get<frmAvoimetLaskut>();
    KortistoRs = ikkuna.datAvoimetLaskut->Recordset();
    KortistoRs.MoveFirst();
    HakuKonteksti = QStringLiteral("avoimet laskut");
    jet::Database kanta = jet::OpenDatabase(tilapaisKansio() + QStringLiteral("rsavdb.tmp"));
    const jet::Recordset hit = osuma(kanta, QStringLiteral("SELECT * FROM [Avoimet laskut] WHERE zLaskunnumero = '1002'"));
    // Set to cancelled beforehand, so that the 0 checked after the call can have come from nowhere
    // but the move itself.
    Peruttu = -1;

    SiirryHakutulokseen(hit);
    EXPECT_EQ(Peruttu, 0);
    // Read through the window's data control, although KortistoRs is what the search works with:
    // both have to stand on the same row, and the grid below has to follow.
    EXPECT_EQ(vb::CStr(ikkuna.datAvoimetLaskut->Recordset().Fields().Item(QStringLiteral("zReskontratunniste")).Value()),
              QStringLiteral("2'x"));
    EXPECT_EQ(vb::CStr(ikkuna.grdAvoimetLaskut->Columns(2).text()), QStringLiteral("1002"));
    kanta.Close();
}

TEST_F(Nakymat, SearchHitInAQuickCardFileMatchesEveryColumn)
{
    jet::Database kanta = jet::CreateDatabase(yritysKansio() + QStringLiteral("varasto.zoc"), JetKieliasetus);
    kanta.Execute(QStringLiteral("CREATE TABLE Varasto (Nimi TEXT (255), Maara DOUBLE, Pvm DATETIME, Huom TEXT (255))"));
    const QString lisays = QStringLiteral("INSERT INTO Varasto VALUES (?, ?, ?, ?)");
    // The rows differ by as little as one column. The last, which is the hit, differs from the
    // second in the date alone and from the third in the last column, Null against "x". A match
    // that left out a column, or compared Null with an equals sign, would stop at the wrong row or
    // find none.
    kanta.Execute(lisays, {QStringLiteral("O'Hara"), 1.5, vb::Variant::fromDate(45000), vb::Variant()});
    kanta.Execute(lisays, {QStringLiteral("O'Hara"), 2.5, vb::Variant::fromDate(45000), vb::Variant()});
    kanta.Execute(lisays, {QStringLiteral("O'Hara"), 2.5, vb::Variant::fromDate(45001), QStringLiteral("x")});
    kanta.Execute(lisays, {QStringLiteral("O'Hara"), 2.5, vb::Variant::fromDate(45001), vb::Variant()});
    Tyovaihe = QStringLiteral("pk");
    KortistoLahdetaulu = QStringLiteral("Varasto");
    KortistoRs = kanta.OpenRecordset(QStringLiteral("Varasto"), jet::dbOpenDynaset);
    jet::Recordset hit = kanta.OpenRecordset(QStringLiteral("Varasto"), jet::dbOpenSnapshot);
    hit.MoveLast();

    SiirryHakutulokseen(hit);
    EXPECT_FALSE(KortistoRs.NoMatch());
    // Positions count from 0, so 3 is the fourth row.
    EXPECT_EQ(KortistoRs.AbsolutePosition(), 3);
}

TEST_F(Nakymat, SearchHitOfAPaymentSeriesBooksThatRow)
{
    lisaa({{"1", "1", "10", "1001", "15.3.2025", 100, 100}});
    QStringList kirjatut;
    // In this search context a hit is not a place to move to: the hook gets the row's identifier
    // and books a payment for it.
    KirjaaHakutuloksenSuoritus.aseta([&](const QString& tunniste) { kirjatut << tunniste; });
    jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
    HakuKonteksti = QStringLiteral("kirjaa suoritus+");
    SiirryHakutulokseen(osuma(kanta, QStringLiteral("SELECT * FROM Reskontra")));
    EXPECT_EQ(kirjatut, QStringList{QStringLiteral("1")});
    kanta.Close();
}

} // namespace

namespace {

TEST_F(Nakymat, LedgerStartShowsTheOpenInvoicesCountedAgainstTheDateTyped)
{
    perusrivit();
    Kayttooikeus = -1;
    YritysNimi = QStringLiteral("Testi Oy");
    // The hooks that lead from the start to the ledger and its views are connected before the
    // start is called, as it goes through them.
    se_KytkeKaynnistimet();
    se_KytkeReskontranakymat();
    forms::seams::setModalDriver(QStringLiteral("frmRsPerustiedot"), [&](forms::Form& ikkuna) {
        auto& f = static_cast<frmRsPerustiedot&>(ikkuna);
        // SetUp stored 15.3.2025, so the counts below can come out right only if the date typed
        // here replaces it before the view is built.
        f.txtKasittelypaiva->setText(QStringLiteral("14.3.2025"));
        f.cmdOK->press();
    });
    KaynnistaReskontra(LaskutusTietokannanPolku);

    frmAvoimetLaskut& ikkuna = forms::get<frmAvoimetLaskut>();
    EXPECT_TRUE(ikkuna.visible());
    EXPECT_EQ(ikkuna.windowState(), forms::vbMaximized);
    EXPECT_EQ(ReskontraTietokanta, LaskutusTietokannanPolku);
    // A day earlier than the other cases: nothing is overdue yet.
    EXPECT_EQ(jarjestetty(rivit(*ikkuna.datAvoimetLaskut)),
              (QStringList{QStringLiteral("1:0"), QStringLiteral("2:0"), QStringLiteral("3:0"), QStringLiteral("4:-")}));
}

} // namespace

namespace {

TEST_F(Nakymat, ViewsThatCannotBeBuiltAreReportedUnderTheirOwnNames)
{
    // No open-invoices view to take a customer from: none is proposed.
    QStringList ehdotus;
    // The driver notes what is proposed and then cancels. The empty pair shows that the dialog
    // still opens without a current row to take a customer from.
    forms::seams::setModalDriver(QStringLiteral("frmKysyAsno"), [&](forms::Form& f) {
        auto& kysy = static_cast<frmKysyAsno&>(f);
        ehdotus << kysy.txtAsno->text() << kysy.txtNimi->text();
        Peruttu = -1;
        kysy.Hide();
    });
    NaytaAsAvoimet();
    EXPECT_EQ(ehdotus, QStringList({"", ""}));
    ReskontraTietokanta = yritysKansio() + QStringLiteral("puuttuu.zeb");
    NaytaEraantyneetLaskut();
    QStringList rivit;
    for (const Virheraportti& r : raportit)
        rivit << testtuki::raporttirivi(r);
    // One report and no more: the cancelled customer choice is not an error, while the failed
    // overdue build is reported under its own name. Neither leaves a window behind.
    EXPECT_EQ(rivit, (QStringList{QStringLiteral("329|RsNayta|NaytaEraantyneetLaskut")}));
    EXPECT_EQ(forms::findForm(QStringLiteral("frmAsAvoimet")), nullptr);
    EXPECT_EQ(forms::findForm(QStringLiteral("frmEraantyneetLaskut")), nullptr);
}

// The customer register's row view searched into the result window, with
// the search's hooks filled as at start-up.
class HakutulosKortistossa : public testtuki::KortistotilaTesti {
protected:
    void SetUp() override
    {
        KortistotilaTesti::SetUp();
        se_KytkeHaku();
        // Connects the result window's choice to the function under test, so pressing the button
        // there runs the same path as in the program.
        HakutulosValittu.aseta([](const jet::Recordset& osuma) { SiirryHakutulokseen(osuma); });
    }

    void TearDown() override
    {
        // Windows go first and the shared record set next, as both hold on to open databases;
        // those are closed after that, and the base class cleans up last.
        forms::detail::discardAllForms();
        KortistoRs = jet::Recordset();
        jet::CloseAllDatabases();
        KortistotilaTesti::TearDown();
    }
};

TEST_F(HakutulosKortistossa, ChoosingAHitInTheResultWindowMovesTheRowViewToItsCard)
{
    const QString polku = kortisto(QStringLiteral("asiakas"), 10);
    {
        // The names are changed and the database closed before the register is started, so the
        // register reads them from the file.
        jet::Database db = jet::OpenDatabase(polku);
        db.Execute(QStringLiteral("UPDATE Asiakkaat SET Nimi = 'Kone Oy' WHERE Numero = '1003'"));
        db.Execute(QStringLiteral("UPDATE Asiakkaat SET Nimi = 'Puu oy' WHERE Numero = '1005'"));
        db.Execute(QStringLiteral("UPDATE Asiakkaat SET Nimi = 'Oy Sora Ab' WHERE Numero = '1008'"));
        db.Close();
    }
    ASSERT_TRUE(KaynnistaAsiakaskortisto(polku, 0));
    forms::seams::setModalDriver(QStringLiteral("frmHaku"), [](forms::Form& f) {
        auto& h = static_cast<frmHaku&>(f);
        h.lstKentta->setText(QStringLiteral("Nimi"));
        h.lstOperaattori->setText(QStringLiteral("LIKE"));
        // The three names have "oy" at the end, in lower case and at the start, so the pattern has
        // to match anywhere in the text and without regard to case to give the 3 hits checked
        // below.
        h.txtEhto->setText(QStringLiteral("*oy*"));
        h.cmdNaytaTulosjoukko->press();
    });
    RivitilaEtsi();
    forms::seams::clearModalDriver(QStringLiteral("frmHaku"));

    frmKoHakutulos& tulos = forms::get<frmKoHakutulos>();
    ASSERT_TRUE(tulos.visible());
    jet::Recordset osumat = tulos.datHakutulos->Recordset();
    ASSERT_EQ(osumat.RecordCount(), 3);
    // The search alone does not move the row view. Checking this first makes the later 5/10 proof
    // that the choice did it.
    EXPECT_EQ(forms::get<frmRivitila>().caption(), QStringLiteral("Rivitila - rivi 1/10"));
    osumat.MoveFirst();
    osumat.MoveNext();
    // An ASSERT, because the remaining checks mean nothing unless the second hit is the current
    // one when the button is pressed.
    ASSERT_EQ(osumat(QStringLiteral("Numero")).Value().toStringOr(), QStringLiteral("1005"));

    tulos.cmdValitse->press();

    // The second of three hits is card 1005, the fifth of ten. The position has to be the one in
    // the register, not the one in the hit list, and both views of the register follow.
    EXPECT_EQ(forms::get<frmRivitila>().caption(), QStringLiteral("Rivitila - rivi 5/10"));
    EXPECT_EQ(forms::get<frmSelaustila>().caption(), QStringLiteral("Selaustila - kortti 5/10"));
    EXPECT_EQ(KortistoRs(QStringLiteral("Nimi")).Value().toStringOr(), QStringLiteral("Puu oy"));
    EXPECT_EQ(forms::findForm(QStringLiteral("frmKoHakutulos")), nullptr) << "the result window goes";
    EXPECT_TRUE(raportit.isEmpty());
}

} // namespace


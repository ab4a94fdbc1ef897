// Deleting one stored invoice from the entry window's list: the question,
// the four tables in one transaction and the counters taken back only once
// it has committed.

#include "invoicing/deleting/laskunpoisto.h"

#include "invoicing/deleting/frmPoistaLasku.h"
#include "invoicing/entry/asiakirja.h"
#include "invoicing/newdata/uudettiedot.h"
#include "invoicing/picklists/frmTuote.h"
#include "invoicing/saving/tallennus.h"
#include "invoicing/saving/tallennustesti.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/runtime/error.h"
#include "registers/search/frmHaku.h"
#include "registers/search/haku.h"

#include <QApplication>
#include <QFileInfo>
#include <QImage>

using namespace kolvek;
using namespace testtuki;

namespace {

// Deletes stored invoices through the list window or by a direct call and checks that tables and
// product counters agree afterwards. SetUp saves two invoices and takes a snapshot with tila()
// before, between and after them, so a test can state its result as "back to the snapshot before
// this invoice". poistolistalla installs a driver that plays the user, then runs the menu routine
// that shows the list modally. Message boxes are queued with expectMessage before the press that
// opens them, and unexpected errors show up in raportit.
class Laskunpoisto : public TallennusTesti {
protected:
    void SetUp() override
    {
        TallennusTesti::SetUp();
        lisaaAsiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
        lisaaTuote(QStringLiteral("1"), 10);
        lisaaTuote(QStringLiteral("2"), 10);
        // Taken once the customer and products exist but before any invoice, so it equals the
        // state after both invoices are deleted.
        alku = tila();
        // Invoice 1: 2 of product 1, 1 of product 2 (both kept); invoice 2
        // the one deleted: 3 of product 1.
        tallenna(QStringLiteral("1"), {{QStringLiteral("1"), 2, 24.4}, {QStringLiteral("2"), 1, 12.2}});
        // Equals the state expected when invoice 2 alone is deleted: product 1 goes from 5 sold by
        // these invoices back to 2, product 2 stays at 1.
        ensimmaisenJalkeen = tila();
        tallenna(QStringLiteral("2"), {{QStringLiteral("1"), 3, 36.6}});
        kahdenJalkeen = tila();
    }
    void TearDown() override
    {
        // The stage listener is global, so one that raises an error would otherwise fail the
        // deletions of later tests.
        se_AsetaPoistonVaiheKuuntelija({});
        TallennusTesti::TearDown();
    }

    void tallenna(const QString& numero, const QList<Tallennettava>& rivit) { tallennaVirranLasku(numero, rivit); }
    QStringList tila() const { return poistonTila(); }

    // The list shown by the menu's routine; the driver acts on it.
    void poistolistalla(const std::function<void(frmPoistaLasku&)>& toimi)
    {
        // The driver is keyed by the form's name and has to be in place before the routine runs,
        // because control returns from the modal list only after it has closed.
        forms::seams::setModalDriver(QStringLiteral("frmPoistaLasku"),
                                     [&](forms::Form& f) { toimi(static_cast<frmPoistaLasku&>(f)); });
        PoistaVanhaLaskuNyt();
    }

    // Date and customer are fixed in the text since the fixture's invoices share them; just the
    // number tells which invoice is asked about.
    static QString kysymys(const char* numero)
    {
        return QStringLiteral("Haluatko varmasti poistaa laskun ") + QString::fromLatin1(numero)
               + QStringLiteral(" / 1.3.2007 / Virta Oy ?");
    }

    QStringList alku, ensimmaisenJalkeen, kahdenJalkeen;
};

TEST_F(Laskunpoisto, TheListOpensOnTheNewestAndNoChangesNothing)
{
    QString ensimmainen;
    poistolistalla([&](frmPoistaLasku& f) {
        // Read inside the driver while the list is open, and compared after it has closed.
        ensimmainen = f.datLaskut->Recordset()(QStringLiteral("Laskunnumero")).Value().toStringOr();
        // Without laskpois.oma the direction shown is the list's own, newest first.
        EXPECT_TRUE(f.optDesc->value());
        EXPECT_FALSE(f.optAsc->value());
        // Queued first, because the box opens and is answered within press().
        forms::seams::expectMessage(kysymys("2"), forms::vbNo);
        f.cmdPoista->press();
        EXPECT_TRUE(f.isLoaded());
        // Answering No leaves the list open, so the driver has to close it itself for the routine
        // to return.
        f.cmdPeruuta->press();
    });
    EXPECT_EQ(ensimmainen, "2");
    EXPECT_EQ(tila(), kahdenJalkeen);
    // Leaving by cancel writes no state file; the next test finds one after a deletion.
    EXPECT_FALSE(QFileInfo::exists(PoistolistanTilatiedosto()));
}

TEST_F(Laskunpoisto, YesRemovesTheInvoiceFromAllFourTablesAndTakesItOffTheCounters)
{
    poistolistalla([&](frmPoistaLasku& f) {
        forms::seams::expectMessage(kysymys("2"), forms::vbYes);
        f.cmdPoista->press();
        // After Yes the list closes by itself, so no cancel is pressed here.
        EXPECT_FALSE(f.isLoaded());
    });
    // The whole snapshot is compared, so a row left behind or a counter not lowered would both
    // show.
    EXPECT_EQ(tila(), ensimmaisenJalkeen);
    EXPECT_EQ(lasku_(QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot")).toStringOr(), "1");
    EXPECT_EQ(lasku_(QStringLiteral("SELECT Count(*) FROM Kirjaamattomat")).toStringOr(), "0");
    EXPECT_TRUE(QFileInfo::exists(PoistolistanTilatiedosto()));
    EXPECT_TRUE(raportit.isEmpty());

    // The other one too: the cards are back where they started.
    poistolistalla([&](frmPoistaLasku& f) {
        forms::seams::expectMessage(kysymys("1"), forms::vbYes);
        f.cmdPoista->press();
    });
    // Deleting invoice 1 takes off its 2 of product 1 and 1 of product 2, which leaves nothing of
    // either invoice in the counters.
    EXPECT_EQ(tila(), alku);
}

// An invoice without an identifier of its own (an older import's Null,
// another program's empty, blank or "x1" text, one the other invoice carries
// too, a number no search hands out) cannot be told from another's rows:
// "Poista &lasku" on it asks nothing, deletes nothing and tells the repair
// to run, and the list stays for another choice. An invoice with its own
// is asked about as ever.
TEST_F(Laskunpoisto, AnInvoiceWithoutAnIdentifierOfItsOwnIsNotDeleted)
{
    // The real identifiers are read from the file, because some cases below are built from them:
    // both invoices given the first one's, or the second one's with a zero in front, such as "02"
    // for "2".
    const QString oma1 = lasku_(QStringLiteral("SELECT Laskuntunniste FROM Laskuotsikot WHERE Laskunnumero = '1'")).toStringOr();
    const QString oma2 = lasku_(QStringLiteral("SELECT Laskuntunniste FROM Laskuotsikot WHERE Laskunnumero = '2'")).toStringOr();
    const struct {
        const char* tapaus;
        vb::Variant ensimmainen, toinen; // the identifiers of invoices 1 and 2
        // Whether the invoice is asked about or refused. In the last two cases invoice 1 keeps its
        // own identifier, so one list must show both outcomes.
        bool ensimmainenOma, toinenOma;
    } tapaukset[] = {
        {"none", vb::Variant::Null(), vb::Variant::Null(), false, false},
        {"empty", QString(""), QString(""), false, false},
        {"blank", QString(" "), QString(" "), false, false},
        {"a text", QString("x1"), QString("x1"), false, false},
        {"one identifier for both", oma1, oma1, false, false},
        {"past what the program hands out", oma1, QString("1E+25"), true, false},
        {"a leading zero", oma1, QString("0") + oma2, true, false},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.tapaus);
        jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
        // The identifier is changed in the four tables together, found by invoice number, so
        // header and rows still match and the refusal comes from the identifier alone. Both
        // invoices are set anew in each round, so nothing carries over from the case before.
        for (const char* taulu : {"Laskuotsikot", "Tuoterivit", "ALV-erittely", "Reskontra"})
            for (const auto& [numero, tunniste] : {std::pair{"1", t.ensimmainen}, std::pair{"2", t.toinen}})
                db.Execute(QStringLiteral("UPDATE [%1] SET Laskuntunniste = ? WHERE Laskunnumero = ?")
                               .arg(QString::fromLatin1(taulu)),
                           {tunniste, QString::fromLatin1(numero)});
        db.Close();
        // Taken after the identifiers were changed, since that is the state the refusals must
        // leave.
        const QStringList ennen = tila();
        // The list of shown boxes grows through the test, so the count before this round is needed
        // to see how many it added.
        const qsizetype nahdyt = forms::seams::shownBoxes().size();
        poistolistalla([&](frmPoistaLasku& f) {
            for (const bool viimeinen : {false, true}) {
                // Moving this recordset moves the row the list stands on, and that row is what
                // cmdPoista acts on. The number is read from it, so the test does not depend on
                // the sort direction.
                jet::Recordset rs = f.datLaskut->Recordset();
                viimeinen ? rs.MoveLast() : rs.MoveFirst();
                const QString numero = rs(QStringLiteral("Laskunnumero")).Value().toStringOr();
                const bool oma = numero == QLatin1String("1") ? t.ensimmainenOma : t.toinenOma;
                // The question is answered No, so an invoice that could be deleted stays too and
                // the state can be compared whole.
                if (oma)
                    forms::seams::expectMessage(kysymys(numero == QLatin1String("1") ? "1" : "2"), forms::vbNo);
                else
                    forms::seams::expectMessage(
                        QStringLiteral("Laskulla ") + numero
                        + QStringLiteral(" ei ole omaa laskuntunnistetta, joten sitä ei voi poistaa. "
                                         "Aja Yritysluettelo-ikkunan toiminto Tiedosto|Korjaa|Korjaa tunnisteet."));
                f.cmdPoista->press();
                EXPECT_TRUE(f.isLoaded());
            }
            f.cmdPeruuta->press();
        });
        // One box for each of the two invoices: no question follows a refusal.
        EXPECT_EQ(forms::seams::shownBoxes().size() - nahdyt, 2);
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        EXPECT_EQ(tila(), ennen);
        EXPECT_EQ(lasku_(QStringLiteral("SELECT Count(*) FROM Laskuotsikot")).toStringOr(), "2");
        // Two product rows of invoice 1 and one of invoice 2.
        EXPECT_EQ(lasku_(QStringLiteral("SELECT Count(*) FROM Tuoterivit")).toStringOr(), "3");
        EXPECT_EQ(lasku_(QStringLiteral("SELECT Count(*) FROM Kirjaamattomat")).toStringOr(), "0");
    }
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Laskunpoisto, AFailureAfterTheFirstDeletionLeavesTheInvoiceAndTheCounters)
{
    // Raises error 3022 when the deletion reaches this stage, inside the transaction, so what was
    // already removed has to come back.
    se_AsetaPoistonVaiheKuuntelija([](const QString& vaihe) {
        if (vaihe == QLatin1String("Laskuotsikot"))
            vb::raise(3022);
    });
    poistolistalla([&](frmPoistaLasku& f) {
        forms::seams::expectMessage(kysymys("2"), forms::vbYes);
        f.cmdPoista->press();
        // The list is still open after the failure and has to be closed by the driver.
        f.cmdPeruuta->press();
    });
    // Covers the tables and the counters: the transaction was undone and the counters were not
    // lowered ahead of it.
    EXPECT_EQ(tila(), kahdenJalkeen);
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raporttirivi(raportit.front()), "5172|frmPoistaLasku|cmdPoista_Click");
}

// In invoice entry the product pick list is read again for the counters and
// stays on the product it showed.
TEST_F(Laskunpoisto, TheProductPickListStaysOnItsProductWithTheCounterTakenBack)
{
    se_KytkeUudetTiedot();
    Tyovaihe = QStringLiteral("ls");
    frmTuote& lista = forms::get<frmTuote>();
    jet::Recordset ennen = lista.datTuote->Recordset();
    // Puts the pick list on product 1, which is the position the deletion must keep.
    ennen.FindFirst(QStringLiteral("Tuotenumero = '1'"));
    ASSERT_FALSE(ennen.NoMatch());
    const double myytyEnnen = ennen(QStringLiteral("Myyty kpl")).Value().toDoubleOr(0);
    poistolistalla([&](frmPoistaLasku& f) {
        forms::seams::expectMessage(kysymys("2"), forms::vbYes);
        f.cmdPoista->press();
    });
    // Fetched again, because the list is read anew during the deletion and the earlier recordset
    // belongs to the old reading.
    jet::Recordset rs = lista.datTuote->Recordset();
    ASSERT_FALSE(rs.Eof() || rs.Bof());
    EXPECT_EQ(rs(QStringLiteral("Tuotenumero")).Value().toStringOr(), "1");
    // Invoice 2 had 3 of product 1, so the sold count falls by exactly 3.
    EXPECT_DOUBLE_EQ(rs(QStringLiteral("Myyty kpl")).Value().toDoubleOr(0), myytyEnnen - 3);
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Laskunpoisto, ThePartlyPaidInvoiceGoesWithEveryLedgerRow)
{
    // Gives invoice 2 a second ledger row with another Reskontratunniste. Deletion has to go by
    // Laskuntunniste to take both rows.
    jet::OpenDatabase(LaskutusTietokannanPolku)
        .Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste, Tila) "
                                "VALUES ('2', '99', '3')"));
    // Called directly, without the list and its question.
    PoistaTallennettuLasku(LaskutusTietokannanPolku, QStringLiteral("2"));
    EXPECT_EQ(tila(), ensimmaisenJalkeen);
}

TEST_F(Laskunpoisto, SortQueriesFollowTheFieldKind)
{
    // Identifiers and numbers are sorted through ValKey and dates through CDate, since as plain
    // text "10" would come before "9". Asiakasnumero is sorted as it stands, with the newest date
    // first among equals, and no field gives no query.
    const struct {
        const char* kentta;
        bool laskevasti;
        const char* lause;
    } tapaukset[] = {
        {"", true, ""},
        {"Laskuntunniste", true, "SELECT * FROM Laskuotsikot ORDER BY ValKey([Laskuntunniste]) DESC"},
        {"Laskunnumero", false, "SELECT * FROM Laskuotsikot ORDER BY ValKey([Laskunnumero])"},
        {"Eräpäivä", true, "SELECT * FROM Laskuotsikot ORDER BY CDate([Eräpäivä]) DESC"},
        {"Asiakasnumero", true,
         "SELECT * FROM Laskuotsikot ORDER BY [Asiakasnumero] DESC, CDate([Päivämäärä]) DESC"},
    };
    for (const auto& t : tapaukset)
        EXPECT_EQ(fe_PoistolistanKysely(QString::fromUtf8(t.kentta), t.laskevasti), QString::fromUtf8(t.lause))
            << t.kentta;
}

TEST_F(Laskunpoisto, TheSavedSortComesBackWhenTheListOpensAgain)
{
    poistolistalla([&](frmPoistaLasku& f) {
        f.lstJarjKentta->setText(QStringLiteral("Laskunnumero"));
        f.optAsc->setValue(true);
        // The new order takes effect at once: invoice 1 is now first, without reopening the list.
        EXPECT_EQ(f.datLaskut->Recordset()(QStringLiteral("Laskunnumero")).Value().toStringOr(), "1");
        // No and then Yes in the same window: the sort has to last through the refusal and be
        // saved when the deletion closes the list.
        forms::seams::expectMessage(kysymys("1"), forms::vbNo);
        f.cmdPoista->press();
        forms::seams::expectMessage(kysymys("1"), forms::vbYes);
        f.cmdPoista->press();
    });
    QString ensimmainen;
    poistolistalla([&](frmPoistaLasku& f) {
        // These two checks carry the test. Invoice 2 is the sole one left, so it would come first
        // in either direction.
        EXPECT_EQ(f.lstJarjKentta->text(), "Laskunnumero");
        EXPECT_TRUE(f.optAsc->value());
        ensimmainen = f.datLaskut->Recordset()(QStringLiteral("Laskunnumero")).Value().toStringOr();
        f.cmdPeruuta->press();
    });
    EXPECT_EQ(ensimmainen, "2");
}

TEST_F(Laskunpoisto, AnEmptyDatabaseSaysThereAreNoOldInvoices)
{
    jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
    // Brackets are needed for the hyphen in ALV-erittely.
    for (const char* taulu : {"Laskuotsikot", "Tuoterivit", "ALV-erittely", "Reskontra"})
        db.Execute(QStringLiteral("DELETE * FROM [") + QString::fromLatin1(taulu) + u']');
    forms::seams::expectMessage(QStringLiteral("Ei vanhoja laskuja"));
    PoistaVanhaLaskuNyt();
    // The message replaces the list, so no window may have been shown modally.
    EXPECT_TRUE(forms::seams::modalShows().isEmpty());
}

TEST_F(Laskunpoisto, SearchGoesThroughTheCommonSearchWithItsContext)
{
    QString konteksti;
    bool samaJoukko = false;
    int ilman = 0;
    // Stands in for the common search and copies the globals at the moment of the call. They have
    // to be caught here, because HakuIlmanTulosjoukkoa is -1 during the search and back to 0 when
    // it returns.
    rsEtsi.aseta([&] {
        konteksti = HakuKonteksti;
        samaJoukko = !KortistoRs.isNothing();
        ilman = HakuIlmanTulosjoukkoa;
    });
    poistolistalla([&](frmPoistaLasku& f) {
        f.cmdEtsi->press();
        f.cmdPeruuta->press();
    });
    EXPECT_EQ(konteksti, "poislasku");
    EXPECT_TRUE(samaJoukko);
    EXPECT_EQ(ilman, -1) << "the dialog without its result-set button";
    EXPECT_EQ(HakuIlmanTulosjoukkoa, 0) << "the next search shows the button again";
}

// With the real dialog: no "&Näytä tulosjoukko", and a hit moves the list.
TEST_F(Laskunpoisto, TheListsSearchDialogHasNoResultSetButton)
{
    se_KytkeHaku();
    // The checks inside the driver prove nothing if the dialog does not open, so its opening is
    // recorded and checked separately.
    bool naytetty = false;
    forms::seams::setModalDriver(QStringLiteral("frmHaku"), [&](forms::Form& f) {
        auto& h = static_cast<frmHaku&>(f);
        naytetty = true;
        // isVisibleTo asks whether the button would show within its form, so a hidden button is
        // told apart from a form that is itself not on screen.
        EXPECT_FALSE(h.cmdNaytaTulosjoukko->isVisibleTo(&h));
        h.lstKentta->setText(QStringLiteral("Laskunnumero"));
        h.lstOperaattori->setText(QStringLiteral("="));
        h.txtEhto->setText(QStringLiteral("1"));
        h.cmdEtsi(0)->press();
        h.cmdPeruuta->press();
    });
    QString rivi;
    poistolistalla([&](frmPoistaLasku& f) {
        f.cmdEtsi->press();
        // Read once the search dialog has closed but with the list still open. The list opens on
        // invoice 2, so "1" shows that the hit moved it.
        rivi = f.datLaskut->Recordset()(QStringLiteral("Laskunnumero")).Value().toStringOr();
        f.cmdPeruuta->press();
    });
    // The driver refers to a local of this test and must not stay registered after it.
    forms::seams::clearModalDriver(QStringLiteral("frmHaku"));
    EXPECT_TRUE(naytetty);
    EXPECT_EQ(rivi, "1");
    EXPECT_EQ(HakuIlmanTulosjoukkoa, 0);
    EXPECT_TRUE(raportit.isEmpty());
}

// KOLVEK_KUVAKANSIO keeps the picture for a look.
TEST_F(Laskunpoisto, TheListWindowRendersWithItsControls)
{
    const QString polku = tilapaisKansio() + QStringLiteral("frmPoistaLasku.png");
    poistolistalla([&](frmPoistaLasku& f) {
        // Lets pending layout and paint events run before the picture is taken.
        QApplication::processEvents();
        EXPECT_TRUE(forms::seams::screenshot(&f, polku));
        f.cmdPeruuta->press();
    });
    // A QImage is null when its file is missing or cannot be read as a picture, so this checks
    // what was really written to disk.
    EXPECT_FALSE(QImage(polku).isNull());
    const QString talteen = qEnvironmentVariable("KOLVEK_KUVAKANSIO");
    if (!talteen.isEmpty())
        QImage(polku).save(talteen + QStringLiteral("/frmPoistaLasku.png"));
}

} // namespace

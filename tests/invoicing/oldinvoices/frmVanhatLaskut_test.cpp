// The stored-invoice list "Avaa vanha lasku": its order, its sorts kept in
// laskava.oma, its three ways of opening, and its search.

#include "invoicing/oldinvoices/frmVanhatLaskut.h"

#include "invoicing/deleting/frmPoistaLasku.h"
#include "invoicing/deleting/laskunpoisto.h"
#include "invoicing/oldinvoices/vanhatlaskuttesti.h"
#include "invoicing/saving/tallennus.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "registers/search/frmHaku.h"
#include "registers/search/haku.h"
#include "support/raportit.h"

#include <QDir>

using namespace kolvek;
using namespace testtuki;

namespace {

// Opens the list of stored invoices through the same call the menu makes and works it from a modal
// driver, since the call returns first when the form has closed. Tests store invoices, let
// avaaLista run a function on the open form, press a button that ends the showing, and then check
// what the call left behind in PohjanLaskuntunniste, AvattuListalta and MuokataanTallennettua. The
// buttons act on the current row of the form's own record set, so helpers that read the order go
// through a clone. The common search shares its state with the list through KortistoRs,
// HakuKonteksti and HakuIlmanTulosjoukkoa.
class VanhatLaskut : public VanhatLaskutTesti {
protected:
    void SetUp() override
    {
        VanhatLaskutTesti::SetUp();
        se_KytkeVanhatLaskut();
    }

    // Four stored invoices of two customers.
    void neljaLaskua()
    {
        // Identifiers 9 and 10 tell a sort by value from a sort by text: descending by value gives
        // 10, 9, 2, 1, by text 9, 2, 10, 1. The dates of customer 100 do the same: 10.2.2007 is
        // later than 5.2.2007, but as text it would come before it.
        tallennettu(QStringLiteral("1"), QStringLiteral("1"), {{QString()}}, QStringLiteral("200"),
                    QStringLiteral("1.2.2007"));
        tallennettu(QStringLiteral("2"), QStringLiteral("2"), {{QString()}}, QStringLiteral("100"),
                    QStringLiteral("5.2.2007"));
        tallennettu(QStringLiteral("9"), QStringLiteral("9"), {{QString()}}, QStringLiteral("100"),
                    QStringLiteral("10.2.2007"));
        tallennettu(QStringLiteral("10"), QStringLiteral("10"), {{QString()}, {QString()}}, QStringLiteral("200"),
                    QStringLiteral("3.2.2007"));
    }

    // The identifiers in the list's present order. Walking a clone to its end leaves the form's
    // current row where it was, which the tests need: a button pressed right after this call still
    // acts on the row the sort left current.
    static QStringList tunnisteet(frmVanhatLaskut& f)
    {
        QStringList r;
        jet::Recordset rs = f.datLaskut->Recordset().Clone();
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            r << rs(QStringLiteral("Laskuntunniste")).Value().toStringOr();
        return r;
    }

    // Opens the list from the menu, lets `ajo` work on it.
    void avaaLista(std::function<void(frmVanhatLaskut&)> ajo)
    {
        // The driver has to be in place before the call that shows the form, because that call
        // does not come back until `ajo` has got the form closed.
        forms::seams::setModalDriver(QStringLiteral("frmVanhatLaskut"),
                                     [ajo](forms::Form& f) { ajo(static_cast<frmVanhatLaskut&>(f)); });
        AvaaVanhaLaskuNyt();
        // The tests' functions hold references to their local variables, so the driver must not
        // stay registered after the test that gave it.
        forms::seams::clearModalDriver(QStringLiteral("frmVanhatLaskut"));
    }
};

TEST_F(VanhatLaskut, AnEmptyBillingDatabaseShowsNoList)
{
    // Expected messages are registered before the call that shows them. No modal driver is set
    // here, as the form is not to be shown.
    forms::seams::expectMessage(QStringLiteral("Ei vanhoja laskuja"));
    AvaaVanhaLaskuNyt();
    EXPECT_TRUE(forms::seams::modalShows().isEmpty());
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(VanhatLaskut, TheListSortsByAFieldKeepsTheSortAndOpensTheChosenInvoiceAsABase)
{
    neljaLaskua();
    QStringList alussa, asiakkaittain, laskevasti;
    avaaLista([&](frmVanhatLaskut& f) {
        alussa = tunnisteet(f);
        // The field and the direction are set one after the other and the order is read after
        // both. Customer 100 comes first with 9 (10.2.) before 2 (5.2.), then customer 200 with 10
        // (3.2.) before 1 (1.2.).
        f.lstJarjKentta->setText(QStringLiteral("Asiakasnumero"));
        f.optAsc->setValue(true);
        asiakkaittain = tunnisteet(f);
        // KOLVEK_KUVAT keeps the picture for a look.
        const QString kuvat = qEnvironmentVariable("KOLVEK_KUVAT");
        if (!kuvat.isEmpty()) {
            EXPECT_TRUE(f.grab().save(QDir(kuvat).filePath(QStringLiteral("frmVanhatLaskut.png"))));
        }
        // No row is picked before the press, so the button takes the row the sort left current:
        // the first one, invoice 9.
        f.cmdAvaaLaskuPohjaksi->press();
    });
    EXPECT_EQ(alussa, (QStringList{"10", "9", "2", "1"})) << "the newest identifier first";
    EXPECT_EQ(asiakkaittain, (QStringList{"9", "2", "10", "1"})) << "within a customer the newest date first";
    EXPECT_EQ(PohjanLaskuntunniste, "9");
    // Opened as a base, the invoice is not under correction: both flags stay 0, where cmdAvaaLasku
    // sets them to -1. Saving therefore adds an invoice and does not replace number 9.
    EXPECT_EQ(AvattuListalta, 0);
    EXPECT_EQ(MuokataanTallennettua, 0);

    // Saved: a new invoice, the stored one as it was.
    forms::seams::expectMessage(QStringLiteral("Tyhjennetäänkö laskunsyöttöikkuna?"), forms::vbNo);
    TallennaLaskuValikostaNyt();
    // Four stored invoices and the new one make five, and number 9 still belongs to one header.
    EXPECT_EQ(maara(QStringLiteral("Laskuotsikot")), 5);
    EXPECT_EQ(lasku_(QStringLiteral("SELECT Count(*) FROM Laskuotsikot WHERE Laskunnumero = '9'")).toDoubleOr(0), 1);

    // Opened again, the list comes in the kept order; descending keeps the
    // newest date first within a customer.
    avaaLista([&](frmVanhatLaskut& f) {
        // Nothing is chosen in this second showing before these checks, so the field and the
        // direction can come from what the first showing kept.
        EXPECT_EQ(f.lstJarjKentta->text(), "Asiakasnumero");
        EXPECT_TRUE(f.optAsc->value());
        alussa = tunnisteet(f);
        f.optDesc->setValue(true);
        laskevasti = tunnisteet(f);
        f.cmdPeruuta->press();
    });
    // The new invoice has the next identifier, 11, and customer 100 from its base. Its date is
    // later than 10.2.2007, so it goes ahead of 9 and 2.
    EXPECT_EQ(alussa.mid(0, 3), (QStringList{"11", "9", "2"})) << "the new invoice of 1.3.2007 first";
    // Descending turns the customers round, not the dates: customer 200 comes first, with 10
    // (3.2.) still before 1 (1.2.).
    EXPECT_EQ(laskevasti.mid(0, 2), (QStringList{"10", "1"}));
    EXPECT_TRUE(raportit.isEmpty());
}

// Identifiers and numbers are ordered through ValKey, dates through CDate, and other text as it
// stands with the date as a second key. That second key is DESC in both directions, so rows with
// the same name keep the newest first.
TEST_F(VanhatLaskut, TheSortStatementsByKindOfField)
{
    const struct {
        const char* kentta;
        bool laskevasti;
        const char* lause;
    } tapaukset[] = {
        {"Laskuntunniste", true, "SELECT * FROM Laskuotsikot ORDER BY ValKey([Laskuntunniste]) DESC"},
        {"Laskunnumero", false, "SELECT * FROM Laskuotsikot ORDER BY ValKey([Laskunnumero])"},
        {"Eräpäivä", true, "SELECT * FROM Laskuotsikot ORDER BY CDate([Eräpäivä]) DESC"},
        {"Laskutusnimi", false, "SELECT * FROM Laskuotsikot ORDER BY [Laskutusnimi], CDate([Päivämäärä]) DESC"},
        {"Laskutusnimi", true, "SELECT * FROM Laskuotsikot ORDER BY [Laskutusnimi] DESC, CDate([Päivämäärä]) DESC"},
    };
    for (const auto& t : tapaukset)
        EXPECT_EQ(VanhojenLaskujenJarjestys(QString::fromUtf8(t.kentta), t.laskevasti), QString::fromUtf8(t.lause));
}

// %1 takes the invoice number and not the identifier, which is the very thing these invoices lack
// or share.
const QString EiAvata = QStringLiteral("Laskulla %1 ei ole omaa laskuntunnistetta, joten sitä ei voi avata. "
                                       "Aja Yritysluettelo-ikkunan toiminto Tiedosto|Korjaa|Korjaa tunnisteet.");

// Two invoices another program wrote under one identifier (an empty text,
// "x1", the identifier of invoice 9): none of the open buttons opens
// either (nor 9 then), each press told.
TEST_F(VanhatLaskut, AnInvoiceWithoutAnIdentifierOfItsOwnIsNotOpened)
{
    neljaLaskua();
    tallennettu(QStringLiteral("vieras"), QStringLiteral("5"), {{QString()}});
    tallennettu(QStringLiteral("vieras"), QStringLiteral("6"), {{QString()}});
    for (const QString& tunniste : {QString(""), QStringLiteral("x1"), QStringLiteral("9")}) {
        SCOPED_TRACE(tunniste.toStdString());
        jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
        // The rows are found by invoice number because their identifier changes from round to
        // round. In the round of "9" a condition on the identifier would also catch the rows of
        // the real invoice 9.
        for (const char* taulu : {"Laskuotsikot", "Tuoterivit", "ALV-erittely", "Reskontra"})
            db.Execute(QStringLiteral("UPDATE [%1] SET Laskuntunniste = ? WHERE Laskunnumero IN ('5', '6')")
                           .arg(QString::fromLatin1(taulu)),
                       {tunniste});
        db.Close();
        int kerrottu = 0;
        avaaLista([&](frmVanhatLaskut& f) {
            // The form's own record set this time, not a clone: moving it moves the list's current
            // row, which is the row the buttons act on.
            jet::Recordset rs = f.datLaskut->Recordset();
            for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
                const QString numero = rs(QStringLiteral("Laskunnumero")).Value().toStringOr();
                // Invoices 5 and 6 are tried in each round. Invoice 9 joins them when they carry
                // its identifier, as it then no longer has one of its own.
                if (numero != QLatin1String("5") && numero != QLatin1String("6")
                    && (numero != QLatin1String("9") || tunniste != QLatin1String("9")))
                    continue;
                for (forms::CommandButton* b : {f.cmdAvaaLasku, f.cmdAvaaLaskuPohjaksi, f.cmdHyvityslaskuksi}) {
                    // One message is expected for one press, so a button that opened the invoice
                    // quietly would leave an expectation pending for the check after the loop.
                    forms::seams::expectMessage(EiAvata.arg(numero));
                    b->press();
                    ++kerrottu;
                    EXPECT_TRUE(f.isVisible());
                }
            }
            f.cmdPeruuta->press();
        });
        // Three buttons on invoices 5 and 6 make 6 presses; with invoice 9 as the third row they
        // make 9. The count also shows that the loop did reach the rows.
        EXPECT_EQ(kerrottu, tunniste == QLatin1String("9") ? 9 : 6);
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        EXPECT_EQ(PohjanLaskuntunniste, QString()) << "nothing was loaded";
    }
    EXPECT_TRUE(raportit.isEmpty());
}

// An invoice an older import left without an identifier, in every table:
// both lists of stored invoices open, in Val's order with that header last
// (first ascending); its number sorts among the others. The header cannot
// be told from another's rows, so the open buttons leave it alone, told.
TEST_F(VanhatLaskut, AnInvoiceWithoutAnIdentifierIsListedLastAndIsNotOpened)
{
    neljaLaskua();
    tallennettu(QStringLiteral("vanha"), QStringLiteral("5"), {{QString()}});
    jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
    // Here the identifier 'vanha' belongs to one invoice, so it can serve as the condition while
    // it is being cleared.
    for (const char* taulu : {"Laskuotsikot", "Tuoterivit", "ALV-erittely", "Reskontra"})
        db.Execute(QStringLiteral("UPDATE [%1] SET Laskuntunniste = Null WHERE Laskuntunniste = 'vanha'")
                       .arg(QString::fromLatin1(taulu)));
    db.Close();

    // Lists invoice numbers where tunnisteet lists identifiers, since the header looked for has no
    // identifier to show. It too reads a clone and leaves the form's row alone.
    const auto numerot = [](const jet::Recordset& lista) {
        QStringList r;
        jet::Recordset rs = lista.Clone();
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            r << rs(QStringLiteral("Laskunnumero")).Value().toStringOr();
        return r;
    };
    QStringList alussa, nousevasti, numeroittain, auki;
    avaaLista([&](frmVanhatLaskut& f) {
        alussa = numerot(f.datLaskut->Recordset());
        f.lstJarjKentta->setText(QStringLiteral("Laskuntunniste"));
        f.optAsc->setValue(true);
        nousevasti = numerot(f.datLaskut->Recordset());
        f.lstJarjKentta->setText(QStringLiteral("Laskunnumero"));
        numeroittain = numerot(f.datLaskut->Recordset());
        // Back to identifiers with the direction still ascending, so the header without one is the
        // first row and MoveFirst makes invoice 5 current for the buttons.
        f.lstJarjKentta->setText(QStringLiteral("Laskuntunniste"));
        f.datLaskut->Recordset().MoveFirst();
        for (forms::CommandButton* b : {f.cmdAvaaLasku, f.cmdAvaaLaskuPohjaksi, f.cmdHyvityslaskuksi}) {
            forms::seams::expectMessage(EiAvata.arg(QStringLiteral("5")));
            b->press();
            // A refused press must leave the list open, or the next button would have no form to
            // work on. The state is noted after each press and compared once the list is closed.
            auki << (f.isVisible() ? QStringLiteral("auki") : QStringLiteral("kiinni"));
        }
        f.cmdPeruuta->press();
    });
    EXPECT_EQ(alussa, (QStringList{"10", "9", "2", "1", "5"}));
    EXPECT_EQ(nousevasti, (QStringList{"5", "1", "2", "9", "10"}));
    // By number, 5 falls between 2 and 9, and 10 comes last; sorted as text, 10 would follow 1.
    EXPECT_EQ(numeroittain, (QStringList{"1", "2", "5", "9", "10"}));
    EXPECT_EQ(auki, (QStringList{"auki", "auki", "auki"}));
    EXPECT_EQ(PohjanLaskuntunniste, QString()) << "nothing was loaded";

    // The delete list shares the statement.
    QStringList poistettavat;
    // The delete list is another form and needs a driver under its own name. It is closed with
    // cancel, so nothing gets deleted.
    forms::seams::setModalDriver(QStringLiteral("frmPoistaLasku"), [&](forms::Form& f) {
        auto& p = static_cast<frmPoistaLasku&>(f);
        poistettavat = numerot(p.datLaskut->Recordset());
        p.cmdPeruuta->press();
    });
    PoistaVanhaLaskuNyt();
    forms::seams::clearModalDriver(QStringLiteral("frmPoistaLasku"));
    EXPECT_EQ(poistettavat, (QStringList{"10", "9", "2", "1", "5"}));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(VanhatLaskut, ASortThatFailsLeavesTheListAsItWas)
{
    neljaLaskua();
    // The due date of one invoice is made a text that CDate cannot turn into a date, so ordering
    // by that field fails while the other fields still sort.
    jet::OpenDatabase(LaskutusTietokannanPolku)
        .Execute(QStringLiteral("UPDATE Laskuotsikot SET Eräpäivä = 'ei päivä' WHERE Laskuntunniste = '2'"));
    QStringList ennen, jalkeen;
    avaaLista([&](frmVanhatLaskut& f) {
        ennen = tunnisteet(f);
        // Choosing the field starts the sort by itself. Its failure must leave the rows in their
        // former order, with no error report and a form that can still be closed.
        f.lstJarjKentta->setText(QStringLiteral("Eräpäivä"));
        jalkeen = tunnisteet(f);
        f.cmdPeruuta->press();
    });
    EXPECT_EQ(jalkeen, ennen);
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(VanhatLaskut, SearchingTheListGoesThroughTheCommonSearchWithoutItsResultSet)
{
    neljaLaskua();
    QString konteksti;
    int ilman = 0;
    // The search is replaced by a function that notes what the list handed over and moves
    // KortistoRs to invoice 2, as a hit would. The list's own row must follow, because the open
    // button pressed next acts on it.
    rsEtsi.aseta([&] {
        konteksti = HakuKonteksti;
        ilman = HakuIlmanTulosjoukkoa;
        KortistoRs.FindFirst(QStringLiteral("Laskuntunniste = '2'"));
    });
    // cmdAvaaLasku opens the invoice for correction, and a correction asks this question. Yes
    // brings back the stored number, which the entry window's first heading field then shows.
    forms::seams::expectMessage(QStringLiteral("Palautetaanko vanha laskunnumero ja päivämäärä?"), forms::vbYes);
    avaaLista([&](frmVanhatLaskut& f) {
        f.cmdEtsi->press();
        f.cmdAvaaLasku->press();
    });
    EXPECT_EQ(konteksti, "avaalasku");
    EXPECT_EQ(ilman, -1);
    EXPECT_EQ(HakuIlmanTulosjoukkoa, 0) << "the next search shows the button again";
    EXPECT_EQ(PohjanLaskuntunniste, "2") << "the hit is the row the buttons act on";
    EXPECT_EQ(solu(Ots1Tiedot, 0), "2");
    EXPECT_EQ(AvattuListalta, -1);
    EXPECT_EQ(MuokataanTallennettua, -1);
    EXPECT_TRUE(raportit.isEmpty());
}

// With the real dialog: the list's search has no "&Näytä tulosjoukko", the
// common search after it has the button again.
TEST_F(VanhatLaskut, TheListsSearchDialogHasNoResultSetButtonAndTheNextSearchHasIt)
{
    neljaLaskua();
    se_KytkeHaku();
    bool listalta = false;
    forms::seams::setModalDriver(QStringLiteral("frmHaku"), [&](forms::Form& f) {
        auto& h = static_cast<frmHaku&>(f);
        // The flag shows that the driver ran. Without it a search that opened no dialog would skip
        // the checks in here and still pass.
        listalta = true;
        // isVisibleTo asks whether the button would show when its form does, so the answer is
        // about the button itself and not about the form's state at this moment.
        EXPECT_FALSE(h.cmdNaytaTulosjoukko->isVisibleTo(&h));
        h.lstKentta->setText(QStringLiteral("Laskuntunniste"));
        h.lstOperaattori->setText(QStringLiteral("="));
        h.txtEhto->setText(QStringLiteral("9"));
        h.cmdEtsi(0)->press();
        h.cmdPeruuta->press();
    });
    QString rivi;
    avaaLista([&](frmVanhatLaskut& f) {
        f.cmdEtsi->press();
        // Read from the form's own set, as the current row is what is asked: the hit has to remain
        // after the search dialog has been closed.
        rivi = f.datLaskut->Recordset()(QStringLiteral("Laskuntunniste")).Value().toStringOr();
        f.cmdPeruuta->press();
    });
    EXPECT_TRUE(listalta);
    EXPECT_EQ(rivi, "9") << "the hit is the list's current row";

    // The second search is started without the list, with a record set and a context given by
    // hand. It shows that the missing button was a matter of the list's search and did not stick
    // to the dialog.
    jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
    KortistoRs = db.OpenRecordset(QStringLiteral("Laskuotsikot"));
    HakuKonteksti = QStringLiteral("avoimet laskut");
    bool myohemmin = false;
    forms::seams::setModalDriver(QStringLiteral("frmHaku"), [&](forms::Form& f) {
        myohemmin = true;
        EXPECT_TRUE(static_cast<frmHaku&>(f).cmdNaytaTulosjoukko->isVisibleTo(&f));
        static_cast<frmHaku&>(f).cmdPeruuta->press();
    });
    rsEtsi();
    forms::seams::clearModalDriver(QStringLiteral("frmHaku"));
    // KortistoRs lives on after the test, so the set opened here is let go.
    KortistoRs = jet::Recordset();
    EXPECT_TRUE(myohemmin);
    EXPECT_TRUE(raportit.isEmpty());
}

} // namespace

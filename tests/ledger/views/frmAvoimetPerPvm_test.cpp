// The as-at-a-date window: its design columns, the sum panels under their
// columns, its menus, the search that lands on a row, and "&Luettelo" on
// the PDF printer. KOLVEK_KUVAT=<folder> keeps its pictures in
// <folder>/perpvm/.

#include "ledger/views/frmAvoimetPerPvm.h"

#include "ledger/dialogs/frmKysyAvointenPvm.h"
#include "ledger/mainwindow/avoimettesti.h"
#include "support/valikkopuu.h"
#include "ledger/views/avoimetperpvm.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/menu.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/printer/printerobject.h"
#include "platform/runtime/numbers.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>

#include <cmath>

using namespace kolvek;

namespace {

// Opens the as-at-a-date window over a small ledger of unpaid invoices and checks its grid, sums,
// menus, search and printed list. SetUp writes the ledger rows first, because NaytaAvoimetPerPvm
// builds its view from what the ledger holds when it is called; a test that adds rows must do so
// before nayta(). The search and the date dialog are answered by lambdas installed before the menu
// item is chosen. The printed list is checked against the operations the printer object recorded.
class PerPvmIkkuna : public testtuki::AvoimetTesti {
protected:
    void SetUp() override
    {
        AvoimetTesti::SetUp();
        se_KytkeAvoimetPerPvm();
        jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
        // Invoices 1 to 3 are for 100, 200 and 300 with 50, 100 and 150 open, which gives the
        // 600,00 and 300,00 the tests expect. They are dated before 31.1.2025 and have no payment,
        // so the view lists each with its stored open amount. The second customer's name is long
        // on purpose: the printing test needs one that must be cut.
        for (int i = 1; i <= 3; ++i)
            kanta.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste, Tila, Asiakasnumero, "
                                         "[Asiakkaan nimi], Laskunnumero, [Laskun pvm], Eräpäivä, [Laskutettu mk], "
                                         "[Avoinna mk]) VALUES (?, ?, '1', ?, ?, ?, '10.1.2025', '10.2.2025', ?, ?)"),
                          {QString::number(i), QString::number(i), QString::number(100 + i),
                           i == 2 ? QStringLiteral("Osakeyhtiö, jonka nimi ei mahdu sarakkeeseensa Oy")
                                  : QStringLiteral("Asiakas %1").arg(i),
                           QString::number(1000 + i), 100.0 * i, 50.0 * i});
        kanta.Close();
    }

    // Hides the base fixture's nayta(), which opens the main window; a test that wants that one
    // must name the base class. No customer or invoice date limit is given, so the whole ledger of
    // the test is listed.
    frmAvoimetPerPvm& nayta()
    {
        NaytaAvoimetPerPvm(QStringLiteral("31.1.2025"), QString(), QString(), QString(), QStringLiteral("uusi"));
        return forms::get<frmAvoimetPerPvm>();
    }

    // Reads the window's own recordset and not a clone, since a clone has a position of its own
    // and would not tell which row the window stands on. The recordset must be on a row.
    static QString nykyinen(frmAvoimetPerPvm& w)
    {
        return vb::CStr(w.datAvoimetPerPvm->Recordset()(QStringLiteral("zReskontratunniste")).Value());
    }
};

TEST_F(PerPvmIkkuna, TheWindowHasItsDesignColumnsAndItsSumsStayUnderTheirColumns)
{
    frmAvoimetPerPvm& w = nayta();
    forms::DataGrid& g = *w.grdAvoimetPerPvm;
    QStringList s;
    // Caption, field, rounded width and number format go into one string, so a single comparison
    // also catches a column that is missing, added or out of order.
    for (int i = 0; i < g.columnCount(); ++i) {
        const forms::GridColumn& c = g.Columns(i);
        s << c.caption() + u'=' + c.dataField() + u'(' + QString::number(std::lround(c.width())) + u')'
                 + (c.numberFormat().isEmpty() ? QString() : u' ' + c.numberFormat());
    }
    EXPECT_EQ(s.join(QStringLiteral(", ")),
              QStringLiteral("Asiakas=zAsiakkaan nimi(2487), As.no=zAsiakasnumero(1032), Ls.no=zLaskunnumero(1826), "
                             "Laskun pvm=zLaskun pvm(1826), Eräpäivä=zEräpäivä(1693), "
                             "Laskutettu=zLaskutettu mk(2090) ### ### ### ##0.00, "
                             "Avoinna=zAvoinna mk(1693) ### ### ### ##0.00, Maksupäivä=zMaksupäivä(1826), "
                             "Maksu=zMaksu mk(2090) ### ### ### ##0.00"));
    EXPECT_EQ(w.pnlLaskutettu->caption().trimmed(), QStringLiteral("600,00"));
    EXPECT_EQ(w.pnlAvoinna->caption().trimmed(), QStringLiteral("300,00"));

    // The expected left edge of a column: the grid's left edge, a fixed 250, and the widths of the
    // columns before it. With the design widths, column 5 starts at about 250 + 2487 + 1032 + 1826
    // + 1826 + 1693 = 9114 from the grid's left edge.
    const auto vasen = [&](int sarake) {
        int x = g.left() + 250;
        for (int i = 0; i < sarake; ++i)
            x += int(g.Columns(i).width());
        return x;
    };
    // Each column's width is rounded to whole pixels on the way.
    EXPECT_NEAR(w.pnlLaskutettu->left(), vasen(5), 45);
    EXPECT_NEAR(w.pnlLaskutettu->width(), g.Columns(5).width(), 15);
    EXPECT_NEAR(w.pnlAvoinna->left(), vasen(6), 45);
    // Column 1 lies left of both summed columns, so widening it must push both panels right by the
    // same amount. The position and the width are taken before the change to measure that shift.
    const int ennen = w.pnlLaskutettu->left();
    const double leveys = g.Columns(1).width();
    g.Columns(1).setWidth(3000);
    int peru = 0;
    // The test calls the resize handler itself after setting the width; the panel positions are
    // read only after it has run.
    g.ColResize(1, peru);
    // The width is read back from the grid instead of using 3000, as the grid may have rounded it.
    EXPECT_NEAR(w.pnlLaskutettu->left() - ennen, g.Columns(1).width() - leveys, 15);
    // The distance between the panels is still the width of the Laskutettu column, so they moved
    // together.
    EXPECT_NEAR(w.pnlAvoinna->left() - w.pnlLaskutettu->left(), g.Columns(5).width(), 15);
    EXPECT_GT(w.pnlLaskutettu->top(), g.top() + g.height() - 30);
}

TEST_F(PerPvmIkkuna, TheMenusAreThoseOfItsTableWithItsOwnCaptions)
{
    frmAvoimetPerPvm& w = nayta();
    QStringList ylimmat;
    for (const forms::MenuItem* m : w.topMenus())
        ylimmat << m->caption();
    EXPECT_EQ(ylimmat,
              QStringList({"&Tiedosto", "&Muokkaa", "T&ulosta", "Työ&vaihe", "&Yritys", "&Ikkuna", "&Ohje"}));
    // In the expected texts " | " parts the items, "-" stands for a separator line and square
    // brackets hold a submenu.
    const struct {
        forms::MenuItem* valikko;
        const char* odotettu;
    } tapaukset[] = {
        {w.mnuTiedosto, "mnuTiedostoLopeta=&Lopeta"},
        {w.mnuMuokkaa,
         "mnuEtsi=&Etsi .. | mnuAakkosta=&Järjestä ... | mnuEurolaskin=Euro&laskin... | - | "
         "mnuKopioiLeikepoydalle=&Kopioi leikepöydälle | - | mnuNaytaKaikkiSarat=&Näytä kaikki sarat"},
        {w.mnuTulosta, "mnuTulostaLuettelo=&Luettelo"},
        {w.mnuTyovaihe,
         "mnuTyovaiheAsiakaskortisto=&Asiakaskortisto | mnuTyovaiheTuotekortisto=&Tuotekortisto | "
         "mnuTyovaiheLaskunsyotto=&Laskunsyöttö | mnuTyovaihePika=&Pikakortisto[mnuPikakortistoTasta=&Tästä "
         "laskutustietokannasta... | mnuPikakortistoValitusta=&Valitusta tietokannasta...]"},
        {w.mnuYritys, "mnuYritysVaihdaTietokanta=Vaihda &tietokanta | mnuYritysVaihdaYritys=Vaihda &yritys"},
        {w.mnuIkkuna,
         "mnuIkkunaLimittain=&Limittäin | mnuIkkunaVierekkain=&Vierekkäin | mnuIkkunaJarjesta=&Järjestä kuvakkeet"},
        {w.mnuOhje,
         "mnuOhjeAihe=Tästä &aiheesta | mnuOhjeSisallys=&Sisällys | mnuOhjeEtsi=&Etsi ohje aiheesta... | "
         "mnuOhjeOhje=&Ohjeen käyttö | - | mnuOhjeTietoja=&Tietoja Kolvek Laskutuksesta..."},
    };
    for (const auto& t : tapaukset)
        EXPECT_EQ(testtuki::valikkopuu(*t.valikko), QString::fromUtf8(t.odotettu))
            << t.valikko->caption().toStdString();
    // These two menus are among the top menus compared above although they are hidden: the list of
    // captions does not depend on visibility.
    EXPECT_FALSE(w.mnuTyovaihe->visible());
    EXPECT_FALSE(w.mnuYritys->visible());
}

TEST_F(PerPvmIkkuna, ASearchHitChosenBecomesTheWindowsCurrentRow)
{
    frmAvoimetPerPvm& w = nayta();
    w.datAvoimetPerPvm->Recordset().MoveFirst();
    int haut = 0;
    // The lambda stands in for the search and runs inside choose() below. By then the menu item
    // must have set HakuKonteksti and KortistoRs, which the search works from.
    rsEtsi.aseta([&] {
        ++haut;
        EXPECT_EQ(HakuKonteksti, QStringLiteral("rsavopp"));
        EXPECT_TRUE(KortistoRs == w.datAvoimetPerPvm->Recordset());
        // The hit is looked up in a clone, so finding it does not move the window. Only
        // SiirryHakutulokseen can then account for the new current row.
        jet::Recordset osuma = KortistoRs.Clone();
        osuma.FindFirst(QStringLiteral("zReskontratunniste = '3'"));
        SiirryHakutulokseen(osuma);
    });
    w.mnuEtsi->choose();
    // The expectations inside the lambda count only if it ran, and this proves it ran exactly
    // once.
    EXPECT_EQ(haut, 1);
    EXPECT_EQ(nykyinen(w), QStringLiteral("3"));
}

TEST_F(PerPvmIkkuna, TheListPrintsTheWindowsRowsUnderItsCaptionAndLeavesTheCurrentRow)
{
    frmAvoimetPerPvm& w = nayta();
    // Not a clone: the moves are meant for the window itself. Standing on the second of three rows
    // shows up a print run that leaves the window on the first or the last row.
    jet::Recordset rs = w.datAvoimetPerPvm->Recordset();
    rs.MoveFirst();
    rs.MoveNext();
    const QString ennen = nykyinen(w);
    w.mnuTulostaLuettelo->choose();
    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_EQ(nykyinen(w), ennen);

    printer::PrinterObject& p = printer::Printer();
    // Returns the first recorded text operation that matches, or nullptr. The pointer points into
    // a static vector that the next call refills, so each result must be used before kohta is
    // called again, as the checks below do.
    const auto kohta = [&](const char* teksti) -> const printer::RecordedOp* {
        static std::vector<printer::RecordedOp> osumat;
        osumat = p.recordedText(QString::fromUtf8(teksti));
        return osumat.empty() ? nullptr : &osumat.front();
    };
    const printer::RecordedOp* otsikko = kohta("Avoimet laskut per 31.1.2025");
    ASSERT_TRUE(otsikko);
    EXPECT_TRUE(otsikko->font.bold);
    // The columns from 1.5 cm with a gap of 0.2: the identifiers and the
    // state take no room.
    const struct {
        const char* teksti;
        // Left edge in centimetres: the column before it plus its width and the gap. Asiakas is
        // 2.7 wide, so As.no starts at 1.5 + 2.7 + 0.2 = 4.4.
        double x;
    } sarakkeet[] = {{"Asiakas", 1.5}, {"As.no", 4.4}, {"Ls.no", 5.7}, {"Laskun pvm", 7.4}, {"Eräpäivä", 9.4},
                     {"Maksupäivä", 15.4}};
    for (const auto& s : sarakkeet) {
        const printer::RecordedOp* op = kohta(s.teksti);
        ASSERT_TRUE(op) << s.teksti;
        EXPECT_NEAR(op->x, s.x, 1e-6) << s.teksti;
    }
    // Right-aligned and summed: Laskutettu ends at 11.4 + 1.8.
    const printer::RecordedOp* laskutettu = kohta("Laskutettu");
    ASSERT_TRUE(laskutettu);
    EXPECT_NEAR(laskutettu->x2, 13.2, 1e-6);
    EXPECT_TRUE(kohta("600,00"));
    EXPECT_TRUE(kohta("300,00"));
    EXPECT_FALSE(kohta("Tila"));
    // The long name cut to its 2.7 cm.
    for (const auto& op : p.recorded()) {
        // The printed name is shortened and its exact text is not known here, so it is found by
        // how it begins. Its right edge may reach 4.2 at most, which keeps the gap before As.no at
        // 4.4.
        if (op.kind == printer::RecordedOp::Text && op.text.startsWith(QStringLiteral("Osakeyhtiö"))) {
            EXPECT_LE(op.x2, 1.5 + 2.7 + 1e-6) << op.text.toStdString();
        }
    }
}

TEST_F(PerPvmIkkuna, TheMainWindowsItemAsksTheDateAndOpensTheWindow)
{
    // The base class must be named, because this fixture's own nayta() would open the as-at window
    // directly and bypass the menu item and the dialog.
    kolvek::frmAvoimetLaskut& paa = testtuki::AvoimetTesti::nayta();
    // The driver is found by the form's name and has to be in place before choose(), since it is
    // what fills in and accepts the modal dialog.
    forms::seams::setModalDriver(QStringLiteral("frmKysyAvointenPvm"), [](forms::Form& f) {
        auto& d = static_cast<frmKysyAvointenPvm&>(f);
        d.txtPvm->setText(QStringLiteral("31.1.2025"));
        // The spaces around the number are deliberate: customer 102 must still be found.
        d.txtAsno->setText(QStringLiteral(" 102 "));
        d.cmdOK->Click();
    });
    paa.mnuNaytaAvoimetPerPvm->choose();
    forms::Form* w = forms::findForm(QStringLiteral("frmAvoimetPerPvm"));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->visible());
    EXPECT_EQ(w->caption(), QStringLiteral("Avoimet laskut per 31.1.2025"));
    // Only invoice 2 belongs to customer 102, and 50 * 2 = 100 is open on it. Without the customer
    // limit the panel would show 300,00.
    EXPECT_EQ(static_cast<frmAvoimetPerPvm*>(w)->pnlAvoinna->caption().trimmed(), QStringLiteral("100,00"));
    forms::seams::clearModalDriver(QStringLiteral("frmKysyAvointenPvm"));
}

// Pictures of the window, its menus, the dialog and the printed page, when
// KOLVEK_KUVAT names a folder.
TEST_F(PerPvmIkkuna, ThePicturesAreKeptWhenAskedFor)
{
    const QString kansio = testtuki::kuvaKansio(QStringLiteral("perpvm"));
    if (kansio.isEmpty())
        GTEST_SKIP() << "KOLVEK_KUVAT is not set";
    // An invoice paid in two parts, the second after the date.
    jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
    // As at 31.1.2025 the 40 paid on 15.1. counts and the 60 paid on 20.2. does not, so the
    // picture shows the invoice with 100 - 40 = 60 open.
    for (const char* rivi : {"('4', '4', '4', '104', 'Maksaja Oy', '1004', '60', '15.1.2025', 40)",
                             "('4', '5', '3', '104', 'Maksaja Oy', '1004', '0', '20.2.2025', 60)"})
        kanta.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste, Tila, Asiakasnumero, "
                                     "[Asiakkaan nimi], Laskunnumero, [Avoinna mk], [Viimeisin suorituspäivä], "
                                     "[Suoritusta mk]) VALUES ")
                      + QString::fromLatin1(rivi));
    // Fills in what both rows of the invoice share. The cash discount is set to 0 explicitly
    // because the view adds it to the payment, and in Jet SQL a Null in either makes the sum Null.
    kanta.Execute(QStringLiteral("UPDATE Reskontra SET [Laskun pvm] = '10.1.2025', Eräpäivä = '24.1.2025', "
                                 "[Laskutettu mk] = 100, [Kassa-alea mk] = 0 WHERE Laskuntunniste = '4'"));
    kanta.Close();
    frmAvoimetPerPvm& w = nayta();
    // Lets pending layout and paint events run before the picture is taken.
    QApplication::processEvents();
    forms::findForm(QStringLiteral("frmMDI"))->grab().save(kansio + QStringLiteral("frmAvoimetPerPvm.png"));
    for (forms::MenuItem* m : w.topMenus()) {
        if (!m->action() || !m->action()->menu())
            continue;
        QMenu* valikko = m->action()->menu();
        // The menu has not been popped up, so it is given its proper size before it is grabbed.
        valikko->adjustSize();
        valikko->grab().save(kansio + QStringLiteral("frmAvoimetPerPvm-") + m->name() + QStringLiteral(".png"));
    }
    // The picture is taken while the dialog is open. It is left by cmdPeruuta and not cmdOK, since
    // w is used again below and must stay the same window.
    forms::seams::setModalDriver(QStringLiteral("frmKysyAvointenPvm"), [&](forms::Form& f) {
        auto& d = static_cast<frmKysyAvointenPvm&>(f);
        d.txtPvm->setText(QStringLiteral("31.1.2025"));
        d.grab().save(kansio + QStringLiteral("frmKysyAvointenPvm.png"));
        d.cmdPeruuta->Click();
    });
    NaytaKysyAvointenPvmNyt();
    forms::seams::clearModalDriver(QStringLiteral("frmKysyAvointenPvm"));
    w.mnuTulostaLuettelo->choose();
    // The list's file name is not known here, so the PDF is found by its ending and copied under a
    // fixed name. Both folder paths are joined as plain text and must end in a separator.
    for (const QString& pdf : QDir(pdfKansio()).entryList({QStringLiteral("*.pdf")}))
        QFile::copy(pdfKansio() + pdf, kansio + QStringLiteral("luettelo-avoimet-per-pvm.pdf"));
}

} // namespace

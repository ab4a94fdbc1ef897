// The payments window as the ledger's main window opens it: its menus, the
// sum panels under their columns, the search, the list printout, and the
// view reached from "&Suoritukset jaksolta...".

#include "ledger/views/frmSuoritukset.h"

#include "ledger/dialogs/frmSuorJakso.h"
#include "ledger/lists/korstulosta.h"
#include "ledger/mainwindow/avoimettesti.h"
#include "ledger/payments/frmSuorTili.h"
#include "ledger/views/suoritukset.h"
#include "platform/forms/application.h"
#include "platform/forms/containers.h"
#include "platform/forms/menu.h"
#include "platform/forms/seams.h"
#include "platform/forms/sumpanels.h"
#include "platform/printer/printerobject.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/dates.h"
#include "shared/state/koukut.h"
#include "support/pdfapu.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kolvek;

namespace {

// Saves a picture of the window only when KOLVEK_KUVAT names a folder. An unset variable reads as
// an empty text, so an ordinary run writes no files.
void kuva(QWidget* w, const char* nimi)
{
    const QString kansio = QString::fromLocal8Bit(qgetenv("KOLVEK_KUVAT"));
    if (!kansio.isEmpty())
        forms::seams::screenshot(w, kansio + u'/' + QString::fromLatin1(nimi) + QStringLiteral(".png"));
}

// "name=caption" of each item under the menu, "-" for a separator, "[...]"
// around a submenu's items.
QString puu(const forms::MenuItem& m)
{
    QStringList osat;
    for (const forms::MenuItem* e : m.items()) {
        QString t = e->caption() == QLatin1String("-") ? QStringLiteral("-") : e->name() + u'=' + e->caption();
        if (!e->items().isEmpty())
            t += u'[' + puu(*e) + u']';
        osat << t;
    }
    return osat.join(QStringLiteral(" | "));
}

// Fixture for the payments window: maksu() puts payments straight into the ledger database and
// helmikuu() opens the window over February 2025. Rows have to be inserted before the window is
// opened, because the tests don't refresh it afterwards.
class SuorituksetIkkuna : public testtuki::AvoimetTesti {
protected:
    // The base goes first, so nothing in its set-up can overwrite the company name, the unit or
    // the view hooks set here.
    void SetUp() override
    {
        AvoimetTesti::SetUp();
        YritysNimi = QStringLiteral("Kolvek Testi Oy");
        YrityksenRahayksikko = QStringLiteral("EURO");
        se_KytkeSuoritusnakymat();
    }
    void TearDown() override
    {
        // Some cases stop the clock at a chosen day; without the reset that day would carry over
        // into later tests.
        vb::resetClock();
        AvoimetTesti::TearDown();
    }

    // Inserts one paid row. The identifier serves as invoice and ledger identifier and, with a T
    // in front, as the voucher number. Penalty interest is fixed at 1.5 and the rest of the
    // payment is the settlement: a payment of 100 is stored as 98.5 + 1.5.
    void maksu(const char* tunniste, const char* lsno, const char* nimi, const char* paiva, double maksu,
               const char* tili = "1910")
    {
        jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
        kanta.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste, Tila, Laskunnumero, "
                                     "[Asiakkaan nimi], [Laskutettu mk], [Avoinna mk], [Viimeisin suorituspäivä], "
                                     "[Viimeisin suoritus mk], [Suoritusta mk], [Ylikorkoa mk], [Kassa-alea mk], "
                                     "Pankkitili, [Suorituksen tositenumero]) "
                                     "VALUES (?, ?, '3', ?, ?, 1000, 0, ?, ?, ?, 1.5, 0, ?, ?)"),
                      {QString::fromUtf8(tunniste), QString::fromUtf8(tunniste), QString::fromUtf8(lsno),
                       QString::fromUtf8(nimi), QString::fromUtf8(paiva), maksu, maksu - 1.5,
                       QString::fromUtf8(tili), QStringLiteral("T") + QString::fromUtf8(tunniste)});
        kanta.Close();
    }

    frmSuoritukset& helmikuu()
    {
        // The view builds and shows the window; forms::get then hands back that same window.
        // Payments dated outside February stay out of it.
        NaytaSuoritukset(QStringLiteral("1.2.2025"), QStringLiteral("28.2.2025"));
        return forms::get<frmSuoritukset>();
    }
};

TEST_F(SuorituksetIkkuna, TheMenusAreThoseOfTheViewWindowsTable)
{
    maksu("1", "11", "Aalto Oy", "3.2.2025", 100);
    frmSuoritukset& w = helmikuu();
    QStringList ylimmat;
    // The list takes in hidden menus too: Työvaihe and Yritys are expected here although the end
    // of the test finds them hidden.
    for (const forms::MenuItem* m : w.topMenus())
        ylimmat << m->caption();
    EXPECT_EQ(ylimmat, QStringList({"&Tiedosto", "&Muokkaa", "T&ulosta", "Työ&vaihe", "&Yritys", "&Ikkuna", "&Ohje"}));
    EXPECT_EQ(puu(*w.mnuTiedosto), QStringLiteral("mnuTiedostoLopeta=&Lopeta"));
    EXPECT_EQ(puu(*w.mnuMuokkaa),
              QStringLiteral("mnuEtsi=&Etsi ... | mnuAakkosta=Järjestä ... | mnuEurolaskin=E&urolaskin... | - | "
                             "mnuKopioiLeikepoydalle=&Kopioi leikepöydälle | - | "
                             "mnuNaytaKaikkiSarat=&Näytä kaikki sarat"));
    EXPECT_EQ(puu(*w.mnuTulosta), QStringLiteral("mnuTulostaLuettelo=&Luettelo"));
    EXPECT_EQ(puu(*w.mnuTyovaihe),
              QStringLiteral("mnuTyovaiheAsiakaskortisto=&Asiakaskortisto | mnuTyovaiheTuotekortisto=&Tuotekortisto | "
                             "mnuTyovaiheLaskunsyotto=&Laskunsyöttö | mnuTyovaihePika=&Pikakortisto["
                             "mnuPikakortistoTasta=&Tästä laskutustietokannasta... | "
                             "mnuPikakortistoValitusta=&Valitusta tietokannasta...]"));
    EXPECT_EQ(puu(*w.mnuYritys), QStringLiteral("mnuYritysVaihdaTietokanta=Vaihda &tietokanta | "
                                                "mnuYritysVaihdaYritys=Vaihda &yritys"));
    EXPECT_EQ(puu(*w.mnuOhje), QStringLiteral("mnuOhjeAihe=Tästä &aiheesta | mnuOhjeSisallys=&Sisällys | "
                                              "mnuOhjeEtsi=&Etsi ohje aiheesta... | mnuOhjeOhje=&Ohjeen käyttö | - | "
                                              "mnuOhjeTietoja=&Tietoja Kolvek Laskutuksesta..."));
    // The work phases show only when they are in use.
    EXPECT_FALSE(w.mnuTyovaihe->visible());
    EXPECT_FALSE(w.mnuYritys->visible());
    kuva(&w, "frmSuoritukset");
}

TEST_F(SuorituksetIkkuna, TheSumPanelsStandUnderTheirColumnsAndFollowAResize)
{
    maksu("1", "11", "Aalto Oy", "3.2.2025", 100);
    maksu("2", "12", "Berg Ab", "4.2.2025", 250.25);
    frmSuoritukset& w = helmikuu();
    // 100 + 250.25, written with a decimal comma. The caption is trimmed because only the figure
    // matters here, not the spaces around it.
    EXPECT_EQ(w.pnlMaksettu->caption().trimmed(), QStringLiteral("350,25"));
    const auto vasenReuna = [&](int sarake) {
        int x = w.grdSuoritukset->left() + 250;
        // Adds up the widths of the columns to the left only: for column 5 those are columns 0 to
        // 4.
        for (int i = 0; i < sarake; ++i)
            x += int(w.grdSuoritukset->Columns(i).width());
        return x;
    };
    const struct {
        forms::Panel* paneeli;
        // The grid column the panel belongs to, counted from zero.
        int sarake;
    } paneelit[] = {{w.pnlMaksettu, 5}, {w.pnlSuoritusta, 6}, {w.pnlYlikorkoa, 7}, {w.pnlKassaAlea, 8}};
    // The grid lays its columns out in whole pixels: a little drift per
    // column.
    std::vector<int> ennen;
    for (const auto& p : paneelit) {
        // The tolerance grows with the distance: 50 at column 5, 80 at column 8.
        EXPECT_NEAR(p.paneeli->left(), vasenReuna(p.sarake), 10 * p.sarake) << p.sarake;
        EXPECT_NEAR(p.paneeli->width(), int(w.grdSuoritukset->Columns(p.sarake).width()), 20) << p.sarake;
        EXPECT_TRUE(p.paneeli->visible());
        ennen.push_back(p.paneeli->left());
    }
    // The growth has to be taken before the new width is set, since it needs the old one. Column 2
    // lies to the left of all four panels, so they must all move by this same amount.
    const int lisays = 3000 - int(w.grdSuoritukset->Columns(2).width());
    w.grdSuoritukset->Columns(2).setWidth(3000);
    // Setting the width in code is followed by an explicit placing, so the checks don't depend on
    // a resize event.
    w.Summapaneelit->place();
    for (size_t i = 0; i < ennen.size(); ++i)
        EXPECT_NEAR(paneelit[i].paneeli->left() - ennen[i], lisays, 20) << paneelit[i].sarake;
    EXPECT_EQ(w.grdSuoritukset->Columns(3).numberFormat(), QStringLiteral("### ### ##0.00"));
    EXPECT_EQ(w.grdSuoritukset->Columns(5).numberFormat(), QStringLiteral("### ### ### ##0.00"));
}

TEST_F(SuorituksetIkkuna, SearchLooksThroughTheWindowsRowsAndTheHitBecomesItsCurrentRow)
{
    maksu("1", "11", "Aalto Oy", "3.2.2025", 100);
    maksu("2", "12", "Berg Ab", "4.2.2025", 250);
    maksu("3", "13", "Cedergren", "5.2.2025", 300);
    frmSuoritukset& w = helmikuu();
    int haettu = 0;
    // The hook plays both the search and the user's choice from the hit list. It runs inside
    // choose(), so the row has already moved when the menu call returns.
    rsEtsi.aseta([&] {
        ++haettu;
        EXPECT_EQ(HakuKonteksti, QStringLiteral("rssujaks"));
        // The search gets the window's own record set and not a query of its own, which is what
        // lets a hit be carried back to the window.
        EXPECT_EQ(KortistoRs, w.datSuoritukset->Recordset());
        // The hit list's choice: the row of identifier 2.
        jet::Recordset osuma = w.datSuoritukset->Recordset().Clone();
        // This moves the clone only; the window's row changes in the next call.
        osuma.FindFirst(QStringLiteral("zReskontratunniste = '2'"));
        SiirryHakutulokseen(osuma);
    });
    w.mnuEtsi->choose();
    EXPECT_EQ(haettu, 1);
    // Invoice number 12 belongs to identifier 2, so the window has followed the hit.
    EXPECT_EQ(w.datSuoritukset->Recordset()(QStringLiteral("zLaskunnumero")).Value().toStringOr(), QStringLiteral("12"));
}

TEST_F(SuorituksetIkkuna, TheListPrintsTheWindowsRowsUnderItsCaptionAndLeavesTheCurrentRow)
{
    // Seventy rows are enough to run on to a second page, and the amounts 10, 20 ... 700 add up to
    // 10 * 70 * 71 / 2 = 24850. Row 2 alone has a name too long for its column.
    for (int i = 1; i <= 70; ++i) {
        const QByteArray t = QByteArray::number(i);
        maksu(t.constData(), t.constData(), i == 2 ? "Hyvin pitkä asiakkaan nimi joka ei mahdu" : "Yritys",
              "10.2.2025", 10.0 * i);
    }
    // 1910 is the account maksu() uses by default, so all seventy rows belong to the view.
    NaytaSuorituksetTileittainNyt(QStringLiteral("1.2.2025"), QStringLiteral("28.2.2025"), QStringLiteral("1910"));
    frmSuoritukset& w = forms::get<frmSuoritukset>();
    // A row in the middle is made current first. If the printing walked the window's own record
    // set, the check after it would find another row.
    w.datSuoritukset->Recordset().FindFirst(QStringLiteral("zReskontratunniste = '5'"));
    w.mnuTulostaLuettelo->choose();
    ASSERT_TRUE(raportit.isEmpty());
    EXPECT_EQ(w.datSuoritukset->Recordset()(QStringLiteral("zReskontratunniste")).Value().toStringOr(),
              QStringLiteral("5"));

    printer::PrinterObject& p = printer::Printer();
    ASSERT_EQ(p.jobs().size(), 1u);
    EXPECT_EQ(p.jobs()[0].pages, 2);
    // Title and headings on both pages; the identifier column not printed.
    const QString otsikko = QStringLiteral("Suoritukset 1.2.2025 - 28.2.2025 tilille 1910");
    // Once on each of the two pages.
    EXPECT_EQ(p.recordedText(otsikko).size(), 2u);
    for (const char* sarake : {"Tos.no", "Ls.no", "Asiakas", "Laskutettu", "Maksupäivä", "Maksettu", "Suoritusta",
                               "Ylikorkoa", "Kassa-alea", "kp-tili"})
        EXPECT_EQ(p.recordedText(QString::fromUtf8(sarake)).size(), 2u) << sarake;
    EXPECT_TRUE(p.recordedText(QStringLiteral("Reskontratunniste")).empty());
    // The totals once: 10 + 20 + ... + 700.
    EXPECT_EQ(p.recordedText(QStringLiteral("24850,00")).size(), 1u);
    // The name cut to its 2.3 cm.
    EXPECT_TRUE(p.recordedText(QStringLiteral("Hyvin pitkä asiakkaan nimi joka ei mahdu")).empty());
    const QString kansio = QString::fromLocal8Bit(qgetenv("KOLVEK_KUVAT"));
    // The picture needs both the folder and the pdftoppm program; without either the test still
    // checks the text.
    if (!kansio.isEmpty() && pdfapu::pdftoppmLoytyy())
        pdfapu::renderoi(p.jobs()[0].file, 1, 80, kansio + QStringLiteral("/suoritukset-luettelo.png"));
}

TEST_F(SuorituksetIkkuna, CopyingPutsEveryRowOnTheClipboardAndKeepsTheCurrentRow)
{
    maksu("1", "11", "Aalto Oy", "3.2.2025", 100);
    maksu("2", "12", "Berg Ab", "4.2.2025", 250);
    frmSuoritukset& w = helmikuu();
    w.datSuoritukset->Recordset().FindFirst(QStringLiteral("zReskontratunniste = '2'"));
    w.mnuKopioiLeikepoydalle->choose();
    // The text ends with a line break, so the split leaves an empty last piece; sorting moves it
    // to the front, where the expected list has it. The sort also frees the check from the order
    // of the rows.
    QStringList rivit = forms::clipboardGetText().split(QStringLiteral("\r\n"));
    rivit.sort();
    // The copy holds more than the grid's figures: the ledger identifier comes first, and the
    // amounts are written plainly, 98,5 and not 98,50.
    EXPECT_EQ(rivit, QStringList({"", "1\tT1\t11\tAalto Oy\t1000\t3.2.2025\t100\t98,5\t1,5\t0\t1910",
                                  "2\tT2\t12\tBerg Ab\t1000\t4.2.2025\t250\t248,5\t1,5\t0\t1910"}));
    EXPECT_EQ(w.datSuoritukset->Recordset()(QStringLiteral("zReskontratunniste")).Value().toStringOr(),
              QStringLiteral("2"));
}

// From the main window: "&Suoritukset jaksolta..." on 15 March proposes
// February; the period's payments open in the window.
TEST_F(SuorituksetIkkuna, PaymentsOfAPeriodOpenFromTheMainWindow)
{
    // Day numbers carry the time as a fraction, so 0.5 means noon.
    vb::setNow(vb::DateSerial(2025, 3, 15) + 0.5);
    // The two payments lie on either side of the month's end. The last day of the period must be
    // included and the next day left out, hence one row and 100,00 below.
    maksu("1", "11", "Aalto Oy", "28.2.2025", 100);
    maksu("2", "12", "Berg Ab", "1.3.2025", 250);
    frmAvoimetLaskut& paa = nayta();
    // The driver has to be in place before the menu item is chosen, because the dialog is modal
    // and choose() doesn't return until it has been answered.
    forms::seams::setModalDriver(QStringLiteral("frmSuorJakso"), [](forms::Form& f) {
        auto& d = static_cast<frmSuorJakso&>(f);
        EXPECT_EQ(d.txtAlku->text(), QStringLiteral("1.2.2025"));
        EXPECT_EQ(d.txtLoppu->text(), QStringLiteral("28.2.2025"));
        d.cmdOK->Click();
    });
    paa.mnuNaytaSuoritukset->choose();
    frmSuoritukset& w = forms::get<frmSuoritukset>();
    EXPECT_TRUE(w.visible());
    EXPECT_EQ(w.caption(), QStringLiteral("Suoritukset 1.2.2025 - 28.2.2025"));
    EXPECT_EQ(w.datSuoritukset->Recordset().RecordCount(), 1);
    EXPECT_EQ(w.pnlMaksettu->caption().trimmed(), QStringLiteral("100,00"));
    // A heading that isn't there becomes an empty text, which fails the comparison instead of
    // throwing.
    EXPECT_EQ(SuorituksetOtsikko().value_or(QString()), w.caption());
    EXPECT_TRUE(raportit.isEmpty());
}

// "Suoritukset &tileittäin..." of the main window: the account typed into
// frmSuorTili, quote and all, picks the payments of that account only.
TEST_F(SuorituksetIkkuna, PaymentsOfOneTypedAccountOpenFromTheMainWindow)
{
    vb::setNow(vb::DateSerial(2025, 3, 15) + 0.5);
    // The accounts differ only by the quote. If the quote were dropped on the way to the query,
    // the other payment would be found and the sum would be 250,00.
    maksu("1", "11", "Aalto Oy", "10.2.2025", 100, "19'10");
    maksu("2", "12", "Berg Ab", "11.2.2025", 250, "1910");
    frmAvoimetLaskut& paa = nayta();
    forms::seams::setModalDriver(QStringLiteral("frmSuorTili"), [](forms::Form& f) {
        auto& d = static_cast<frmSuorTili&>(f);
        // Only the account is typed. The period stays as the dialog proposes it from the stopped
        // clock, and the caption below shows it to be February.
        d.txtKpTili->setText(QStringLiteral("19'10"));
        d.cmdOK->Click();
    });
    paa.mnuNaytaSuorituksetTileittain->choose();
    frmSuoritukset& w = forms::get<frmSuoritukset>();
    EXPECT_TRUE(w.visible());
    EXPECT_EQ(w.caption(), QStringLiteral("Suoritukset 1.2.2025 - 28.2.2025 tilille 19'10"));
    EXPECT_EQ(w.datSuoritukset->Recordset().RecordCount(), 1);
    EXPECT_EQ(w.pnlMaksettu->caption().trimmed(), QStringLiteral("100,00"));
    EXPECT_TRUE(raportit.isEmpty());
}

} // namespace

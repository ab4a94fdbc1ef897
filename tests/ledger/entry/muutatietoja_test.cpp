/*
 * Drives the window that corrects a ledger row or adds one and compares the ledger before and
 * after. A test registers a driver with ajaa, places the list on a row with rivilla, and then
 * opens the window through the list or by a direct call. Peruttu tells the outcome, 0 for a save
 * and -1 for a cancel, and a save also rebuilds the list and returns to the row and column. Bad
 * dates and amounts are to be refused one at a time with nothing written. The end covers rows that
 * cannot be opened and two programs adding rows at once.
 */
#include "ledger/entry/muutatietoja.h"

#include "ledger/entry/frmMuutaTietoja.h"
#include "ledger/mainwindow/avoimettesti.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/menu.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "support/kaksiohjelmaa.h"
#include "support/kansiot.h"

#include <QSet>
#include <QThread>
#include <vector>

#include <gtest/gtest.h>

using namespace kolvek;

namespace {

// Fixture with three open rows whose identifiers are 1, 2 and 3. Tests that read a row by position
// rely on this order, where at(1) is row 2.
class RivinMuutos : public testtuki::AvoimetTesti {
protected:
    void SetUp() override
    {
        AvoimetTesti::SetUp();
        se_KytkeMuutaTietoja();
        // Fixed, so that an added row can be checked to carry the current session.
        NykyinenIstunto = QStringLiteral("20250315-1");
        avoin("L1", "1", "Aalto Oy", "1001", "11", 100, 100);
        avoin("L2", "2", "Berg Ab", "1002", "12", 200, 200);
        avoin("L3", "3", "Cedergren", "1003", "13", 300, 300);
    }

    // Every column of every ledger row.
    QStringList kaikki()
    {
        // The column names are taken from the table itself, so a column added later is compared
        // too without a change here.
        jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
        QStringList nimet;
        const jet::Fields kentat = kanta.OpenRecordset(QStringLiteral("Reskontra"), jet::dbOpenSnapshot).Fields();
        for (int i = 0; i < kentat.Count(); ++i)
            nimet << kentat.Item(i).Name();
        // Closed before reskontra reads the same ledger.
        kanta.Close();
        return reskontra(nimet);
    }

    // The window driven by `tayta` when it is shown next.
    void ajaa(std::function<void(frmMuutaTietoja&)> tayta)
    {
        // The function is copied into the driver, but whatever it captures by reference must still
        // be alive when the window is shown. The driver stays registered for later showings as
        // well.
        forms::seams::setModalDriver(QStringLiteral("frmMuutaTietoja"), [tayta](forms::Form& f) {
            tayta(static_cast<frmMuutaTietoja&>(f));
        });
    }

    // Opens the list and puts it on the given row and column, which are the starting point for the
    // window and for the check that the place is kept. The returned reference stands for the list
    // only until a save rebuilds it.
    frmAvoimetLaskut& rivilla(const char* tunniste, int sarake)
    {
        frmAvoimetLaskut& w = nayta();
        w.datAvoimetLaskut->Recordset().FindFirst(QStringLiteral("zReskontratunniste = '%1'").arg(QString::fromUtf8(tunniste)));
        w.grdAvoimetLaskut->setCol(sarake);
        return w;
    }
};

// The same correction is made through the menu and by a double click. The second round starts from
// the values the first one stored, and the customer number and state checked at opening are not
// changed by either.
TEST_F(RivinMuutos, CorrectingARowStoresTheAmountsAsReadAndFindsTheRowAndColumnAgain)
{
    const struct {
        const char* tapa;
        std::function<void(frmAvoimetLaskut&)> avaa;
    } tavat[] = {
        {"menu", [](frmAvoimetLaskut& w) { w.mnuMuokkaaKorjaaTapahtumaa->choose(); }},
        {"double click", [](frmAvoimetLaskut& w) { w.grdAvoimetLaskut->DblClick(); }},
    };
    for (const auto& tapa : tavat) {
        SCOPED_TRACE(tapa.tapa);
        frmAvoimetLaskut& w = rivilla("2", 4);
        ajaa([](frmMuutaTietoja& f) {
            EXPECT_EQ(f.caption(), QStringLiteral("Korjaa reskontratapahtumaa"));
            EXPECT_EQ(f.txtAsno->text(), QStringLiteral("1002"));
            EXPECT_EQ(f.txtTila->text(), QStringLiteral("1"));
            // Here the dot groups thousands because a comma follows it, giving 1234,5.
            f.txtLaskutettuMk->setText(QStringLiteral("1.234,50"));
            f.txtAvoinnaMk->setText(QStringLiteral("1 234,50"));
            // An empty or blank amount is accepted and stored as 0.
            f.txtSuoritustaMk->setText(QString());
            f.txtYlikorkoaMk->setText(QStringLiteral(" "));
            f.Text2->setText(QString());
            // A lone dot is read as the decimal mark, so this is 2 and not two thousand.
            f.txtKassaAleaMk->setText(QStringLiteral("2.000"));
            f.Text1->setText(QStringLiteral("29.2.2024"));
            f.txtVapaaTeksti->setText(QStringLiteral("korjattu"));
            f.cmdOK->Click();
        });
        // Read before the window is opened, to show that a correction keeps the row's identifiers
        // and its original session.
        const QStringList ennen = reskontra({"Reskontratunniste", "Laskuntunniste", "Istunto"});
        tapa.avaa(w);
        EXPECT_EQ(Peruttu, 0);
        EXPECT_EQ(reskontra({"Reskontratunniste", "Laskuntunniste", "Istunto"}), ennen);
        EXPECT_EQ(reskontra({"Laskutettu mk", "Avoinna mk", "Suoritusta mk", "Ylikorkoa mk", "Viimeisin suoritus mk",
                             "Kassa-alea mk", "Viimeisin suorituspäivä", "Vapaa teksti"})
                      .at(1),
                  QStringLiteral("1234,5|1234,5|0|0|0|2|29.2.2024|korjattu"));
        EXPECT_NE(&ikkuna(), &w) << "the list is rebuilt";
        // The rebuilt list would otherwise start elsewhere, so the corrected row and column 4 are
        // looked for in the new window.
        EXPECT_EQ(nykyinen("zReskontratunniste"), QStringLiteral("2"));
        EXPECT_EQ(ikkuna().grdAvoimetLaskut->col(), 4);
    }
}

TEST_F(RivinMuutos, EachBadDateIsToldInItsTurnAndTheWindowKeepsTheTypedValues)
{
    // The entries stand in the order in which the window checks its boxes, and the test depends on
    // that order. The boxes are given as member pointers because no window exists yet when the
    // table is built.
    const struct {
        forms::TextBox* frmMuutaTietoja::*laatikko;
        const char* viesti;
    } paivat[] = {
        {&frmMuutaTietoja::txtErapaiva, "Syötä eräpäiväksi kelvollinen päivämäärä"},
        {&frmMuutaTietoja::txtKarhupaiva, "Syötä karhupäiväksi kelvollinen päivämäärä"},
        {&frmMuutaTietoja::txtKassaPvm, "Syötä kassa-alennetun summan päiväykseksi kelvollinen päivämäärä"},
        {&frmMuutaTietoja::txtKorkolaskutettuPvm, "Syötä korkolaskutuspäiväksi kelvollinen päivämäärä"},
        {&frmMuutaTietoja::txtLaskunPvm, "Syötä laskun päiväksi kelvollinen päivämäärä"},
        {&frmMuutaTietoja::txtTrattapaiva, "Syötä trattapäiväksi kelvollinen päivämäärä"},
        {&frmMuutaTietoja::Text1, "Syötä viimeisimmäksi suorituspäiväksi kelvollinen päivämäärä"},
    };
    const QStringList ennen = kaikki();
    frmAvoimetLaskut& w = rivilla("2", 1);
    ajaa([&](frmMuutaTietoja& f) {
        // All seven boxes are made bad at once. Each message then proves that its box is checked
        // before the remaining ones, and correcting that box uncovers the next.
        for (const auto& p : paivat)
            (f.*p.laatikko)->setText(QStringLiteral("heti"));
        for (const auto& p : paivat) {
            forms::seams::expectMessage(QString::fromUtf8(p.viesti));
            f.cmdOK->Click();
            // A failed ASSERT leaves just this driver function, not the whole test.
            ASSERT_TRUE(f.visible());
            EXPECT_EQ(f.activeControl(), f.*p.laatikko);
            EXPECT_EQ((f.*p.laatikko)->text(), QStringLiteral("heti"));
            EXPECT_EQ(kaikki(), ennen);
            (f.*p.laatikko)->setText(QStringLiteral("1.4.2025"));
        }
        // A date may also be emptied. This one was 1.4.2025 after the loop and is stored as Null.
        f.txtKarhupaiva->setText(QString());
        f.cmdOK->Click();
        EXPECT_FALSE(f.visible());
    });
    w.mnuMuokkaaKorjaaTapahtumaa->choose();
    // Four of the date columns are read back. Three hold the corrected date, and the emptied one
    // is Null.
    EXPECT_EQ(reskontra({"Eräpäivä", "Karhupäivä", "Laskun pvm", "Viimeisin suorituspäivä"}).at(1),
              QStringLiteral("1.4.2025|Null|1.4.2025|1.4.2025"));
}

// An amount, or any box of a number column, holding text that is no number
// was stored as 0: it is refused, in the window's order, before anything
// is written. An empty one still stores 0.
TEST_F(RivinMuutos, EachAmountThatIsNoNumberIsToldInItsTurnAndNothingIsWritten)
{
    // Listed in the window's checking order, which the loop below relies on in the same way as the
    // date test.
    const std::vector<forms::TextBox* frmMuutaTietoja::*> luvut = {
        &frmMuutaTietoja::txtKassaMk,      &frmMuutaTietoja::txtLaskutettuMk, &frmMuutaTietoja::txtAvoinnaMk,
        &frmMuutaTietoja::Text2,           &frmMuutaTietoja::txtSuoritustaMk, &frmMuutaTietoja::txtYlikorkoaMk,
        &frmMuutaTietoja::txtKassaAleaMk,
    };
    const QStringList ennen = kaikki();
    frmAvoimetLaskut& w = rivilla("2", 1);
    ajaa([&](frmMuutaTietoja& f) {
        for (auto laatikko : luvut)
            (f.*laatikko)->setText(QStringLiteral("abc"));
        for (auto laatikko : luvut) {
            SCOPED_TRACE((f.*laatikko)->name().toStdString());
            forms::seams::expectMessage(QStringLiteral("Syötä vain numeroita ja , tai ."));
            f.cmdOK->Click();
            ASSERT_TRUE(f.visible());
            EXPECT_EQ(f.activeControl(), f.*laatikko);
            EXPECT_EQ((f.*laatikko)->text(), QStringLiteral("abc"));
            // Compared after every refusal, so that a save which stops halfway through the boxes
            // would be noticed.
            EXPECT_EQ(kaikki(), ennen);
            if (const QString k = testtuki::kuvaKansio(QStringLiteral("muuta")); !k.isEmpty())
                f.grab().save(k + QStringLiteral("frmMuutaTietoja-") + (f.*laatikko)->name() + QStringLiteral(".png"));
            (f.*laatikko)->setText(QString());
        }
        // All seven boxes are empty by now, so this is the one amount that is not stored as 0.
        f.txtLaskutettuMk->setText(QStringLiteral("1 234,50"));
        f.cmdOK->Click();
        EXPECT_FALSE(f.visible());
    });
    w.mnuMuokkaaKorjaaTapahtumaa->choose();
    EXPECT_EQ(Peruttu, 0);
    // The open amount was 200 in the fixture and is now 0, because its box was emptied and does
    // not follow the invoiced amount.
    EXPECT_EQ(reskontra({"Kassa-mk", "Laskutettu mk", "Avoinna mk", "Viimeisin suoritus mk", "Suoritusta mk",
                         "Ylikorkoa mk", "Kassa-alea mk"})
                  .at(1),
              QStringLiteral("0|1234,5|0|0|0|0|0"));
}

TEST_F(RivinMuutos, CancellingChangesNothingAndRebuildsNothing)
{
    const QStringList ennen = kaikki();
    frmAvoimetLaskut& w = rivilla("2", 1);
    // The first round presses Cancel and the second closes the window itself. Both have to count
    // as a cancel, and w can be used again because the list is not rebuilt.
    for (const bool sulkuruudusta : {false, true}) {
        ajaa([sulkuruudusta](frmMuutaTietoja& f) {
            f.txtLaskutettuMk->setText(QStringLiteral("999"));
            f.txtTila->setText(QStringLiteral("3"));
            if (sulkuruudusta)
                f.close();
            else
                f.cmdPeruuta->Click();
        });
        w.mnuMuokkaaKorjaaTapahtumaa->choose();
        EXPECT_EQ(Peruttu, -1);
        EXPECT_EQ(&ikkuna(), &w);
        EXPECT_EQ(kaikki(), ennen);
    }
}

// The row stays in the ledger but no longer belongs to the open list, so the rebuilt list cannot
// return to it.
TEST_F(RivinMuutos, ARowEditedIntoStateThreeWithNothingOpenLeavesTheOpenList)
{
    frmAvoimetLaskut& w = rivilla("2", 1);
    ajaa([](frmMuutaTietoja& f) {
        f.txtTila->setText(QStringLiteral("3"));
        f.txtAvoinnaMk->setText(QStringLiteral("0"));
        f.cmdOK->Click();
    });
    w.mnuMuokkaaKorjaaTapahtumaa->choose();
    jet::Recordset rs = ikkuna().datAvoimetLaskut->Recordset();
    rs.FindFirst(QStringLiteral("zReskontratunniste = '2'"));
    EXPECT_TRUE(rs.NoMatch());
    // The other two of the fixture's three rows remain listed.
    EXPECT_EQ(rs.RecordCount(), 2);
}

// The ledger holds rows 1 to 3 when the window opens. Row 4 is written by others while it is open,
// so the identifiers must be settled at the save, where 5 is the next free one.
TEST_F(RivinMuutos, AnAddedRowGetsItsIdentifiersAtTheSaveAndBecomesCurrent)
{
    frmAvoimetLaskut& w = rivilla("1", 3);
    ajaa([&](frmMuutaTietoja& f) {
        EXPECT_EQ(f.caption(), QStringLiteral("Lisää reskontratapahtuma"));
        for (forms::TextBox* t : f.laatikot())
            EXPECT_EQ(t->text(), QString()) << t->name().toStdString();
        // Guards the loop above, which would pass for nothing if laatikot() returned fewer boxes.
        EXPECT_EQ(f.laatikot().size(), 35);
        f.txtTila->setText(QStringLiteral("1"));
        f.txtAsno->setText(QStringLiteral("1009"));
        f.txtLsno->setText(QStringLiteral("19"));
        f.txtAsiakkaanNimi->setText(QStringLiteral("Uusi Oy"));
        f.txtLaskunPvm->setText(QStringLiteral("1.3.2025"));
        f.txtErapaiva->setText(QStringLiteral("15.3.2025"));
        f.txtLaskutettuMk->setText(QStringLiteral("1.234,50"));
        f.txtAvoinnaMk->setText(QStringLiteral("1.234,50"));
        // Another workstation writes the identifiers proposed meanwhile.
        avoin("4", "4", "Muu Oy", "1004", "14", 10, 10);
        f.cmdOK->Click();
    });
    w.mnuMuokkaaLisaaTapahtuma->choose();
    EXPECT_EQ(Peruttu, 0);
    EXPECT_EQ(LisattyTapahtumatunniste, QStringLiteral("5"));
    // The session comes from NykyinenIstunto and both identifiers are 5. Amounts left empty are
    // stored as 0, while an empty free text becomes Null.
    EXPECT_EQ(reskontra({"Istunto", "Laskuntunniste", "Reskontratunniste", "Tila", "Asiakasnumero",
                         "Laskutettu mk", "Avoinna mk", "Kassa-mk", "Suoritusta mk", "Vapaa teksti"})
                  .last(),
              QStringLiteral("20250315-1|5|5|1|1009|1234,5|1234,5|0|0|Null"));
    EXPECT_NE(&ikkuna(), &w);
    // The list stood on row 1 before. It moves to the added row but keeps column 3.
    EXPECT_EQ(nykyinen("zReskontratunniste"), QStringLiteral("5"));
    EXPECT_EQ(ikkuna().grdAvoimetLaskut->col(), 3);
}

// A cancelled addition must leave no trace, even though values had been typed into the window.
TEST_F(RivinMuutos, ACancelledAdditionWritesNothing)
{
    const QStringList ennen = kaikki();
    frmAvoimetLaskut& w = rivilla("1", 1);
    ajaa([](frmMuutaTietoja& f) {
        f.txtTila->setText(QStringLiteral("1"));
        f.txtLaskutettuMk->setText(QStringLiteral("50"));
        f.cmdPeruuta->Click();
    });
    w.mnuMuokkaaLisaaTapahtuma->choose();
    EXPECT_EQ(Peruttu, -1);
    EXPECT_EQ(&ikkuna(), &w);
    EXPECT_EQ(kaikki(), ennen);
}

TEST_F(RivinMuutos, TheWindowIsPicturedWithARowInIt)
{
    const QString kansio = testtuki::kuvaKansio(QStringLiteral("muuta"));
    frmAvoimetLaskut& w = rivilla("2", 1);
    ajaa([&](frmMuutaTietoja& f) {
        // Also checks that the window shows the amount of the chosen row, 200 for row 2.
        EXPECT_EQ(f.txtLaskutettuMk->text(), QStringLiteral("200"));
        if (!kansio.isEmpty())
            f.grab().save(kansio + QStringLiteral("frmMuutaTietoja.png"));
        f.cmdPeruuta->Click();
    });
    w.mnuMuokkaaKorjaaTapahtumaa->choose();
}

TEST_F(RivinMuutos, ARowGoneMeanwhileIsReportedAndCountsAsCancelled)
{
    // Set to 0 first so that the -1 below is known to come from this call.
    Peruttu = 0;
    // The return value is true although nothing was corrected, so a caller has to look at Peruttu
    // to know whether a row was saved.
    EXPECT_TRUE(MuutaTietoja(QStringLiteral("99")));
    EXPECT_EQ(Peruttu, -1);
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(testtuki::raporttirivi(raportit[0]), QStringLiteral("0|RsMuutaTietoja|MuutaTietoja"));
    // The missing row is noticed before a window is shown.
    EXPECT_TRUE(forms::seams::modalShows().isEmpty());
}

// A row without a Reskontratunniste (an older import left none, another
// program wrote an empty or blank one): the search for it would find
// another row, so the user is sent to the repair instead.
TEST_F(RivinMuutos, ARowWithoutAnIdentifierOfItsOwnIsToldToBeRepairedAndNoWindowOpens)
{
    for (const char* tunniste : {"", " ", "   "}) {
        SCOPED_TRACE(tunniste);
        Peruttu = 0;
        forms::seams::expectMessage(QStringLiteral("Tällä reskontratapahtumalla ei ole reskontratunnistetta, joten sitä "
                                                   "ei voi korjata. Aja Yritysluettelo-ikkunan toiminto "
                                                   "Tiedosto|Korjaa|Korjaa tunnisteet."));
        // These calls return true as well, and Peruttu again carries the result.
        EXPECT_TRUE(MuutaTietoja(QString::fromLatin1(tunniste)));
        EXPECT_EQ(Peruttu, -1);
    }
    // This case is met with a message to the user, not with an error report.
    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_TRUE(forms::seams::modalShows().isEmpty());
}

// The children add rows to the parent's ledger, and the parent then checks that both kinds of
// identifiers differ in every row.
TEST_F(RivinMuutos, TwoWorkstationsAddingRowsAtOnceNeverShareAnIdentifier)
{
    constexpr int Kertoja = 15;
    if (testtuki::KaksiOhjelmaa::lapsena()) {
        // SetUp has already run in the child with the ledger it had before this line. From here on
        // the child writes to the shared one.
        ReskontraTietokanta = testtuki::KaksiOhjelmaa::kansio() + QStringLiteral("laskut.zeb");
        const QString rooli = testtuki::KaksiOhjelmaa::rooli();
        // One driver serves all the rounds. It refers to rooli, which lives until the child
        // returns.
        ajaa([&](frmMuutaTietoja& f) {
            f.txtTila->setText(QStringLiteral("1"));
            f.txtAsno->setText(rooli);
            f.txtLaskutettuMk->setText(QStringLiteral("10"));
            // The other workstation opens its window meanwhile.
            QThread::msleep(3);
            f.cmdOK->Click();
        });
        testtuki::KaksiOhjelmaa::lahtoviiva();
        for (int i = 0; i < Kertoja; ++i) {
            LisaaTapahtumaNyt();
            // A round that did not save stops the child here.
            ASSERT_EQ(Peruttu, 0);
        }
        // Two programs meeting in the ledger must not show as error reports either.
        EXPECT_TRUE(raportit.isEmpty());
        return;
    }

    testtuki::KaksiOhjelmaa ohjelmat(yritysKansio());
    ohjelmat.odota();
    const QStringList rivit = reskontra({"Reskontratunniste", "Laskuntunniste", "Asiakasnumero"});
    // The fixture's 3 rows and 15 from each child make 33. The count comes first, as the sets
    // below are measured against it.
    ASSERT_EQ(rivit.size(), 3 + 2 * Kertoja);
    QSet<QString> reskontratunnisteet;
    QSet<QString> laskuntunnisteet;
    for (const QString& r : rivit) {
        reskontratunnisteet << r.section(u'|', 0, 0);
        laskuntunnisteet << r.section(u'|', 1, 1);
    }
    EXPECT_EQ(reskontratunnisteet.size(), rivit.size());
    // Unlike the hand entries with their advances, each row here has a document identifier of its
    // own, so all rows are counted.
    EXPECT_EQ(laskuntunnisteet.size(), rivit.size());
}

} // namespace

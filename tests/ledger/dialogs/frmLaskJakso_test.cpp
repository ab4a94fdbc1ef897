// "Laskutus jaksolta": the proposed period, what it keeps, its two buttons
// and their failures, driven from the ledger's main window.

#include "ledger/dialogs/frmLaskJakso.h"

#include "../mainwindow/avoimettesti.h"
#include "../views/laskutetuttesti.h"
#include "ledger/views/frmLaskutetut.h"
#include "ledger/views/laskutetut.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/menu.h"
#include "platform/forms/seams.h"
#include "platform/jet/recordset.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/dates.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/koukut.h"
#include "support/kansiot.h"

#include <QFile>

using namespace kolvek;

namespace {

// The invoiced lists open, in load order.
QList<frmLaskutetut*> listat()
{
    // The cast gives null for forms of other types, so those are skipped. The tests index the
    // result by the order in which the lists were opened.
    QList<frmLaskutetut*> tulos;
    for (forms::Form* f : forms::loadedForms())
        if (auto* l = qobject_cast<frmLaskutetut*>(f))
            tulos << l;
    return tulos;
}

// Runs the dialog over the fixture of the invoiced lists, with a driver in place of the user. The
// dialog stays loaded between the calls of one test, so what one driver types is there for the
// next.
class LaskJakso : public testtuki::LaskutetutTesti {
protected:
    void SetUp() override
    {
        LaskutetutTesti::SetUp();
        se_KytkeLaskutetut();
    }

    void TearDown() override
    {
        forms::seams::clearModalDriver(QStringLiteral("frmLaskJakso"));
        // The tests set the program's clock to a fixed day, and that must not carry over into
        // later tests.
        vb::resetClock();
        LaskutetutTesti::TearDown();
    }

    // The main window's item with the dialog answered by `vastaa`.
    void valitse(std::function<void(frmLaskJakso&)> vastaa)
    {
        // A new call replaces the driver of the previous one, so a test can answer the dialog
        // differently time after time.
        forms::seams::setModalDriver(QStringLiteral("frmLaskJakso"),
                                     [vastaa](forms::Form& f) { vastaa(static_cast<frmLaskJakso&>(f)); });
        NaytaLaskJakso();
    }

};

TEST_F(LaskJakso, EveryLoadProposesThePreviousCalendarMonth)
{
    // February ends on the 28th or, in the leap year 2024, on the 29th. From January the period
    // goes back to December of the year before.
    const struct {
        double tanaan;
        const char* alku;
        const char* loppu;
    } tapaukset[] = {
        {vb::DateSerial(2025, 3, 15), "1.2.2025", "28.2.2025"},
        {vb::DateSerial(2024, 3, 15), "1.2.2024", "29.2.2024"},
        {vb::DateSerial(2025, 1, 10), "1.12.2024", "31.12.2024"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.alku);
        // The clock is set before the form is fetched, because the period is worked out when the
        // form loads.
        vb::setNow(t.tanaan);
        // The file's dates are replaced.
        se_IniKirjoita(yritysKansio() + QStringLiteral("laskjaks.oma"), QString(), QStringLiteral("txtAlku"),
                       QStringLiteral("1.1.1999"));
        frmLaskJakso& d = forms::get<frmLaskJakso>();
        EXPECT_EQ(d.txtAlku->text(), QString::fromLatin1(t.alku));
        EXPECT_EQ(d.txtLoppu->text(), QString::fromLatin1(t.loppu));
        // Without the unload the next round would get the same loaded form, still showing the
        // first month.
        forms::Unload(d);
    }
}

TEST_F(LaskJakso, TheDialogKeepsWhatWasTypedWithinARunAndItsCheckBoxInItsFile)
{
    vb::setNow(vb::DateSerial(2025, 3, 15));
    valitse([](frmLaskJakso& d) {
        EXPECT_EQ(d.chkPE->value(), 0);
        d.txtAlku->setText(QStringLiteral("1.1.2025"));
        d.chkPE->setValue(1);
        // Cancel only hides the dialog. The typed date and the tick stay in its boxes, and the
        // next showing finds them there.
        d.cmdPeruuta->Click();
        EXPECT_FALSE(d.visible());
    });
    valitse([](frmLaskJakso& d) {
        EXPECT_EQ(d.txtAlku->text(), QStringLiteral("1.1.2025"));
        EXPECT_EQ(d.chkPE->value(), 1);
        d.cmdPeruuta->Click();
    });
    EXPECT_TRUE(listat().isEmpty());
    // Hiding writes nothing; the file appears only when the form is unloaded.
    EXPECT_FALSE(QFile::exists(yritysKansio() + QStringLiteral("laskjaks.oma")));

    // Unloading saves the tick, and the fresh form reads it back. The typed 1.1.2025 does not
    // return: with the day at 15.3.2025 the new load proposes 1.2.2025.
    forms::Unload(forms::get<frmLaskJakso>());
    frmLaskJakso& uusi = forms::get<frmLaskJakso>();
    EXPECT_EQ(uusi.chkPE->value(), 1);
    EXPECT_EQ(uusi.txtAlku->text(), QStringLiteral("1.2.2025"));
}

TEST_F(LaskJakso, BothButtonsOpenANewListAndLeaveTheEarlierOnesOpen)
{
    // The two invoices are dated on the first and the last day of February, so they test that both
    // ends belong to the period. The ENSU rows have no invoice date, one a null and the other an
    // empty text, and must stay out of the lists by date.
    lisaa({{"1", "10", "1", "1.2.2025", "15.2.2025", "100"},
           {"1", "20", "2", "28.2.2025", "31.12.2900", "300"},
           {"7", "30", "ENSU", nullptr, "", "500"},
           {"7", "30", "ENSU", "", "", "40"}});
    vb::setNow(vb::DateSerial(2025, 3, 15));
    const QString kuvat = testtuki::kuvaKansio(QStringLiteral("laskutetut"));
    valitse([&](frmLaskJakso& d) {
        if (!kuvat.isEmpty())
            forms::seams::screenshot(&d, kuvat + QStringLiteral("frmLaskJakso.png"));
        d.cmdOK->Click();
    });
    // The dates are not touched in any of the three rounds, so the lists differ only by the button
    // and the check box.
    valitse([](frmLaskJakso& d) { d.cmdVainSaldot->Click(); });
    valitse([](frmLaskJakso& d) {
        d.chkPE->setValue(1);
        d.cmdOK->Click();
    });
    const QList<frmLaskutetut*> l = listat();
    // The count is asserted, not just expected, because the lines below index the lists.
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0]->caption(), QStringLiteral("Laskutus ajalta 1.2.2025 - 28.2.2025"));
    // The invoices of 1.2. and 28.2. are counted and the two ENSU rows are not.
    EXPECT_EQ(l[0]->dat->Recordset().RecordCount(), 2);
    EXPECT_EQ(l[1]->caption(), QStringLiteral("Asiakkailta laskutettu 1.2.2025 - 28.2.2025"));
    // Customer 20 with 300 stands at the first row, ahead of customer 10 with 100.
    EXPECT_EQ(vb::CStr(l[1]->dat->Recordset().Fields().Item(1).Value()), QStringLiteral("20"));
    EXPECT_EQ(l[2]->caption(), QStringLiteral("Postiennakot ajalta 1.2.2025 - 28.2.2025"));
    EXPECT_EQ(l[2]->dat->Recordset().RecordCount(), 1);
    for (frmLaskutetut* f : l)
        EXPECT_TRUE(f->visible());
    if (!kuvat.isEmpty()) {
        forms::seams::screenshot(l[0], kuvat + QStringLiteral("frmLaskutetut-laskut.png"));
        forms::seams::screenshot(l[1], kuvat + QStringLiteral("frmLaskutetut-saldot.png"));
        forms::seams::screenshot(&forms::get<frmMDI>(), kuvat + QStringLiteral("kaksi-rinnakkain.png"));
    }
    EXPECT_FALSE(forms::get<frmLaskJakso>().visible());
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(LaskJakso, ABoxWithoutADateKeepsTheDialogOpen)
{
    // An empty box, a day that does not exist and a word are all refused. The end keeps its
    // proposed date, so the focus has to go to the start.
    for (const char* alku : {"", "31.2.2025", "huomenna"}) {
        SCOPED_TRACE(alku);
        valitse([alku](frmLaskJakso& d) {
            d.txtAlku->setText(QString::fromUtf8(alku));
            // Both buttons must make the same check. The message is announced again for each
            // click, as each click brings up its own.
            for (forms::CommandButton* nappi : {d.cmdOK, d.cmdVainSaldot}) {
                forms::seams::expectMessage(QStringLiteral("Anna alkaen- ja päättyen-kohtiin päivämäärät"));
                nappi->Click();
                EXPECT_TRUE(d.visible());
                EXPECT_EQ(d.activeControl(), d.txtAlku);
            }
            d.cmdPeruuta->Click();
        });
    }
    EXPECT_TRUE(listat().isEmpty());
}

TEST_F(LaskJakso, AFailingListIsReportedUnderItsButtonAndLeavesNoWindow)
{
    // The path leads to a file that does not exist, so the dialog's dates pass and the failure
    // comes from building the list.
    LaskutusTietokannanPolku = yritysKansio() + QStringLiteral("puuttuu.zeb");
    valitse([](frmLaskJakso& d) { d.cmdOK->Click(); });
    valitse([](frmLaskJakso& d) { d.cmdVainSaldot->Click(); });
    ASSERT_EQ(raportit.size(), 2);
    EXPECT_EQ(testtuki::raporttirivi(raportit[0]), QStringLiteral("22|frmLaskJakso|cmdOK_Click"));
    // The procedure in the report is cmdVainSaldo_Click although the button is cmdVainSaldot. The
    // report line is compared as text, so the spelling matters.
    EXPECT_EQ(testtuki::raporttirivi(raportit[1]), QStringLiteral("22|frmLaskJakso|cmdVainSaldo_Click"));
    // A list that failed while being built must be unloaded again, or it would turn up here.
    EXPECT_TRUE(listat().isEmpty());
}

// The ledger driven from its main window, Näytä › "Lask&utus jaksolta...".
class LaskJaksoPaaikkunasta : public testtuki::AvoimetTesti {
protected:
    void TearDown() override
    {
        // This fixture has another base class than the one above, so it has to clear the driver
        // and the clock itself.
        forms::seams::clearModalDriver(QStringLiteral("frmLaskJakso"));
        vb::resetClock();
        AvoimetTesti::TearDown();
    }
};

TEST_F(LaskJaksoPaaikkunasta, TheMenuItemOpensTheListOfThePreviousMonth)
{
    // Invoices dated 1.3.2025, an advance without an invoice date beside them.
    avoin(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("Aalto"), QStringLiteral("10"), QStringLiteral("5"),
          100, 100);
    // A second invoice of 40 in another state, given by the last argument. Together the two
    // invoices make 140.
    avoin(QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("Berg"), QStringLiteral("20"), QStringLiteral("6"),
          40, 40, QStringLiteral("2"));
    {
        jet::Database kanta = jet::OpenDatabase(kolvek::ReskontraTietokanta);
        // The advance gets no [Laskun pvm], so the column is left without a value. If it were
        // taken in, the list would have three rows and a sum of -360.
        kanta.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste, Tila, Asiakasnumero, "
                                     "Laskunnumero, [Avoinna mk]) VALUES ('0', '3', '7', '30', 'ENSU', -500)"));
        kanta.Close();
    }
    se_KytkeLaskutetut();
    // From 10.4.2025 the previous month is 1.3. - 31.3.2025, which the invoices of 1.3. enter on
    // its first day.
    vb::setNow(vb::DateSerial(2025, 4, 10));
    frmAvoimetLaskut& paa = nayta();
    // Installed before the menu item is chosen, since choosing it shows the dialog modally.
    forms::seams::setModalDriver(QStringLiteral("frmLaskJakso"), [](forms::Form& f) {
        auto& d = static_cast<frmLaskJakso&>(f);
        EXPECT_EQ(d.caption(), QStringLiteral("Laskutus jaksolta"));
        d.cmdOK->Click();
    });
    paa.mnuLaskJakso->choose();
    ASSERT_EQ(listat().size(), 1);
    frmLaskutetut* lista = listat().front();
    EXPECT_EQ(lista->caption(), QStringLiteral("Laskutus ajalta 1.3.2025 - 31.3.2025"));
    EXPECT_EQ(lista->dat->Recordset().RecordCount(), 2);
    // The panel's caption carries its padding, two spaces before and a line break after, and the
    // comparison includes them.
    EXPECT_EQ(lista->pnlSumma(6)->caption(), QStringLiteral("  140,00\n"));
    EXPECT_TRUE(raportit.isEmpty());
}

} // namespace

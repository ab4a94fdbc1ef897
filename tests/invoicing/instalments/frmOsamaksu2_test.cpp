// The schedule window: shown after the plan as the instalment run shows
// them, its schedule in ~osamaks.tmp, the customer choice, "Selaa", and
// "&Luo" / "&Keskeytä".

#include "invoicing/instalments/frmOsamaksu2.h"

#include "invoicing/entry/frmLasku.h"
#include "invoicing/entry/laskutesti.h"
#include "invoicing/instalments/frmOsamaksu1.h"
#include "platform/forms/seams.h"
#include "platform/jet/recordset.h"
#include "platform/runtime/error.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/folders.h"
#include "support/kansiot.h"
#include "osamaksutesti.h"

#include <QApplication>

using namespace kolvek;

namespace {

// Runs the plan dialog and the schedule window one after the other, as the instalment run does,
// against a real invoice window and work database. The plan's controls decide the schedule, which
// the tests read back as one text per row from the window's recordset or from the file. Peruttu
// carries the outcome between the dialogs: 0 lets the second one open, -1 stops the sequence. The
// invoice window has to be open first, because the schedule takes the customer's name and, when
// asked, the row texts from there.
class Osamaksu2 : public testtuki::LaskuTesti {
protected:
    void SetUp() override
    {
        LaskuTesti::SetUp();
        asetaKello(20, 1, 2025, 10);
    }

    // The name is written after the window is shown and its queued events have run. The schedule
    // window later shows it in the caption "Asiakkaalle Virta Oy".
    frmLasku& avaaLasku(const QString& laskutusnimi)
    {
        frmLasku& l = forms::get<frmLasku>();
        l.Show();
        QApplication::processEvents();
        LaskOsTiedot[0][1] = vb::Variant(laskutusnimi);
        return l;
    }

    // Writes straight into the invoice's work database. The tests call it before avaaLasku, so the
    // window opens with the rows already there.
    void lisaaRivi(const QString& nimike)
    {
        jet::Database kanta = jet::OpenDatabase(TilapaisKansio + QStringLiteral("trividb.tmp"));
        kanta.Execute(QStringLiteral("INSERT INTO Tuoterivit (Nimike) VALUES (?)"), {nimike});
    }

    // The two dialogs in the run's order: the plan, then the schedule; the
    // second only when the first was accepted.
    void nayta(std::function<void(frmOsamaksu1&)> suunnitelma, std::function<void(frmOsamaksu2&)> aikataulu)
    {
        // The driver has to be in place before the modal Show below. It copies the callback,
        // because the seam keeps the driver after this function has returned.
        forms::seams::setModalDriver(QStringLiteral("frmOsamaksu2"), [aikataulu](forms::Form& f) {
            aikataulu(static_cast<frmOsamaksu2&>(f));
        });
        testtuki::naytaSuunnitelma(suunnitelma);
        // The plan's own buttons set this: 0 from "&Jatka", -1 from "&Keskeytä".
        if (Peruttu != 0)
            return;
        forms::get<frmOsamaksu2>().Show(forms::vbModal);
    }

    static void leasing(frmOsamaksu1& d)
    {
        testtuki::leasingSuunnitelma(d);
        d.cmdJatka->press();
    }

    // The schedule as the run reads it, one text per row.
    static QStringList aikataulu(jet::Recordset rs)
    {
        QStringList rivit;
        // At both ends at once means no rows; the empty list is returned before MoveFirst is asked
        // for a row that does not exist.
        if (rs.Bof() && rs.Eof())
            return rivit;
        // Null texts are spelled "(Null)", so a missing text cannot pass for an empty one. The
        // amount goes through CStr, so 100,00 reads "100".
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            rivit << QStringList{vb::CStr(rs(QStringLiteral("Laskunpäivä")).Value()),
                                 vb::CStr(rs(QStringLiteral("Eräpäivä")).Value()),
                                 rs(QStringLiteral("Ensimmäisen tuoterivin teksti")).Value().toStringOr(QStringLiteral("(Null)")),
                                 rs(QStringLiteral("Toisen tuoterivin teksti")).Value().toStringOr(QStringLiteral("(Null)")),
                                 vb::CStr(rs(QStringLiteral("Summa")).Value())}
                         .join(u'|');
        return rivit;
    }
};

TEST_F(Osamaksu2, PlanThenScheduleBuildsTheInstalmentsAndCreateKeepsThemForTheRun)
{
    avaaLasku(QStringLiteral("Virta Oy"));
    // Set to cancelled beforehand, so the 0 checked after the showing has to come from the
    // dialogs.
    Peruttu = -1;
    nayta(&Osamaksu2::leasing, [](frmOsamaksu2& d) {
        EXPECT_EQ(d.caption(), "Maksuerälaskutus");
        EXPECT_EQ(d.optAsiakkaalle->caption(), "Asiakkaalle Virta Oy");
        EXPECT_TRUE(d.optAsiakkaalle->value());
        EXPECT_EQ(d.optKaikille->caption(), "Kaikille asiakkaille, jotka ovat kortistossa");
        ASSERT_EQ(d.grd->Columns(4).caption(), "Summa");
        // ReBind gives every column the same width; the texts and Summa are widened.
        const double perus = d.grd->Columns(0).width();
        EXPECT_EQ(d.grd->Columns(1).width(), perus);
        EXPECT_DOUBLE_EQ(d.grd->Columns(2).width(), perus * 1.5);
        EXPECT_DOUBLE_EQ(d.grd->Columns(3).width(), perus * 1.4);
        EXPECT_DOUBLE_EQ(d.grd->Columns(4).width(), perus * 1.1);
        // Lets pending painting and layout finish before the picture is taken.
        QApplication::processEvents();
        const QString kansio = testtuki::kuvaKansio(QStringLiteral("osamaksu"));
        if (!kansio.isEmpty())
            forms::seams::screenshot(&d, kansio + QStringLiteral("frmOsamaksu2.png"));
        d.cmdLuo->press();
    });
    EXPECT_EQ(Peruttu, 0);
    auto* jatettu = static_cast<frmOsamaksu2*>(forms::findForm(QStringLiteral("frmOsamaksu2")));
    ASSERT_NE(jatettu, nullptr) << "hidden for the run";
    EXPECT_FALSE(jatettu->visible());
    // One month apart from a month-end: 31.1. is followed by 28.2. and then 31.3., not 28.3.
    const QStringList odotettu{"15.1.2025|31.1.2025|Leasing|Vuokra erä 1 / 3|100",
                               "15.1.2025|28.2.2025|Leasing|Vuokra erä 2 / 3|100",
                               "15.1.2025|31.3.2025|Leasing|Vuokra erä 3 / 3|100"};
    EXPECT_EQ(aikataulu(jatettu->dat->Recordset()), odotettu);
    EXPECT_EQ(jatettu->dat->databaseName(), tilapaisKansio() + QStringLiteral("~osamaks.tmp"));
    // Read a second time through a separate connection, which proves that the rows are in the file
    // and not just in the window's recordset.
    jet::Database kanta = jet::OpenDatabase(tilapaisKansio() + QStringLiteral("~osamaks.tmp"));
    EXPECT_EQ(aikataulu(kanta.OpenRecordset(QStringLiteral("Osamaksu"), jet::dbOpenSnapshot)), odotettu);
}

TEST_F(Osamaksu2, WindowRowsOptionTakesTheTextsOfTheWindowsFirstTwoRows)
{
    lisaaRivi(QStringLiteral("Kaivinkone"));
    lisaaRivi(QStringLiteral("Huolto"));
    lisaaRivi(QStringLiteral("Rahti"));
    frmLasku& l = avaaLasku(QStringLiteral("Virta Oy"));
    // Puts the current row on "Rahti", the third one. The schedule must still take the first two
    // rows, and must not move this position while reading them.
    l.datTuoterivit->Recordset().MoveLast();
    nayta(
        [](frmOsamaksu1& d) {
            d.txtEriaKpl->setText(QStringLiteral("2"));
            d.txtEranSumma->setText(QStringLiteral("250"));
            d.txtEkaErapaiva->setText(QStringLiteral("15.1.2025"));
            d.optValiPaivaa->setValue(true);
            d.txtValiPaivaa->setText(QStringLiteral("45"));
            d.optLsPvmPaiviaEnnenEp->setValue(true);
            d.txtLsPvmPaiviaEnnenEp->setText(QStringLiteral("10"));
            d.optTuoterivitLsIkkunasta->setValue(true);
            d.cmdJatka->press();
        },
        [](frmOsamaksu2& d) {
            // 15.1. plus 45 days is 1.3.2025, as February has 28 days. Ten days before each due
            // date gives the invoice dates 5.1. and 19.2.
            EXPECT_EQ(aikataulu(d.dat->Recordset()),
                      (QStringList{"5.1.2025|15.1.2025|Kaivinkone|Huolto|250", "19.2.2025|1.3.2025|Kaivinkone|Huolto|250"}));
            d.cmdLuo->press();
        });
    EXPECT_EQ(l.datTuoterivit->Recordset()(QStringLiteral("Nimike")).Value().toStringOr(), "Rahti")
        << "the window's own row stays current";
}

TEST_F(Osamaksu2, OneWindowRowLeavesTheSecondTextEmpty)
{
    lisaaRivi(QStringLiteral("Kaivinkone"));
    avaaLasku(QStringLiteral("Virta Oy"));
    nayta(
        [](frmOsamaksu1& d) {
            // The amount is left unfilled, which gives the 0 at the end of the expected row. With
            // one instalment the interval plays no part.
            d.txtEriaKpl->setText(QStringLiteral("1"));
            d.txtEkaErapaiva->setText(QStringLiteral("31.1.2025"));
            d.txtLsPvm->setText(QStringLiteral("15.1.2025"));
            d.optTuoterivitLsIkkunasta->setValue(true);
            d.cmdJatka->press();
        },
        [](frmOsamaksu2& d) {
            // The missing second row gives a Null text, and no "erä 1 / 1" is put in its place.
            EXPECT_EQ(aikataulu(d.dat->Recordset()), QStringList{"15.1.2025|31.1.2025|Kaivinkone|(Null)|0"});
            d.cmdLuo->press();
        });
}

TEST_F(Osamaksu2, CancelInEitherDialogSetsPeruttuAndUnloadsIt)
{
    avaaLasku(QStringLiteral("Virta Oy"));
    // Starts as accepted, so the -1 below has to come from the cancel.
    Peruttu = 0;
    // The second callback fails the test if it runs at all; nayta must return before the schedule
    // is shown.
    nayta([](frmOsamaksu1& d) { d.cmdKeskeyta->press(); },
          [](frmOsamaksu2&) { ADD_FAILURE() << "the schedule after a cancelled plan"; });
    EXPECT_EQ(Peruttu, -1);
    EXPECT_EQ(forms::findForm(QStringLiteral("frmOsamaksu1")), nullptr);
    // Here the plan is accepted and the schedule cancelled, so the file has been built by the time
    // the window is unloaded.
    nayta(&Osamaksu2::leasing, [](frmOsamaksu2& d) { d.cmdKeskeyta->press(); });
    EXPECT_EQ(Peruttu, -1);
    EXPECT_EQ(forms::findForm(QStringLiteral("frmOsamaksu2")), nullptr);
    // The next showing builds the schedule again over the old file.
    nayta(&Osamaksu2::leasing, [](frmOsamaksu2& d) {
        // Three rows, not six: the schedule replaces what the cancelled showing left in the file.
        EXPECT_EQ(aikataulu(d.dat->Recordset()).size(), 3);
        d.cmdLuo->press();
    });
    EXPECT_EQ(Peruttu, 0);
}

TEST_F(Osamaksu2, BrowsePutsTheChosenCardFileInLowerCaseAndCancelChangesNothing)
{
    avaaLasku(QStringLiteral("Virta Oy"));
    // Capitals in the name and the extension make the change to lower case visible.
    const QString valittu = yritysKansio() + QStringLiteral("Muut/Asiakkaat.ZOC");
    kirjoitaTiedosto(valittu, "x");
    // The answers are used in the order they are queued: the first browse gets the file, the
    // second is cancelled.
    forms::seams::nextFile(valittu);
    forms::seams::nextCancel();
    // Capturing by reference works because the callback runs inside nayta, while valittu is still
    // alive.
    nayta(&Osamaksu2::leasing, [&](frmOsamaksu2& d) {
        d.optKaikille->setValue(true);
        d.cmdSelaa->press();
        EXPECT_EQ(d.txtAsiakaskortisto->text(), valittu.toLower());
        d.cmdSelaa->press();
        EXPECT_EQ(d.txtAsiakaskortisto->text(), valittu.toLower()) << "a cancel leaves the box";
        d.cmdLuo->press();
    });
    const QList<forms::seams::DialogShown> dialogit = forms::seams::dialogsShown();
    // The cancelled browse counts too, and the loop below holds both to the same settings. The
    // second must start in the company folder again, although the file chosen before it lies in
    // "Muut".
    ASSERT_EQ(dialogit.size(), 2);
    for (const forms::seams::DialogShown& n : dialogit) {
        EXPECT_EQ(n.kind, "open");
        EXPECT_EQ(n.filter, "Asiakaskortistot (*.zoc)|*.zoc||");
        EXPECT_EQ(n.initDir, vb::mapPath(yritysKansio()));
        EXPECT_EQ(n.fileName, "");
        EXPECT_EQ(n.defaultExt, "zoc");
        EXPECT_EQ(n.flags, 4100);
    }
    auto* jatettu = static_cast<frmOsamaksu2*>(forms::findForm(QStringLiteral("frmOsamaksu2")));
    ASSERT_NE(jatettu, nullptr);
    // The choice has to outlive the button press, since the form stays loaded for the run.
    EXPECT_TRUE(jatettu->optKaikille->value());
}

TEST_F(Osamaksu2, UnreadableFirstDueDateFailsTheLoadToItsCaller)
{
    avaaLasku(QStringLiteral("Virta Oy"));
    // "&Jatka" accepts the unreadable date as typed; the error comes when the schedule is built
    // from it. The plan is shown directly here, without nayta, so that the second Show can stand
    // inside the try.
    testtuki::naytaSuunnitelma([](frmOsamaksu1& d) {
        d.txtEriaKpl->setText(QStringLiteral("3"));
        d.txtEkaErapaiva->setText(QStringLiteral("ensi kuussa"));
        d.cmdJatka->press();
    });
    // Stays 0 if nothing is thrown, and the comparison below then fails.
    int virhe = 0;
    try {
        forms::get<frmOsamaksu2>().Show(forms::vbModal);
    } catch (const vb::Error& e) {
        virhe = e.number();
    }
    EXPECT_EQ(virhe, 13);
    EXPECT_TRUE(raportit.nakemattomat().isEmpty()) << "the run reports it, not the window";
}

} // namespace

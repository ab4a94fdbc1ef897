// "Nollasummaiset avoimiin...": ticked and accepted, the open view is built
// again at once with the zero sums while the dialog is still loaded;
// cancelled, nothing changes.

#include "ledger/dialogs/frmMaaritaNollasummaisetAvoimiin.h"

#include "ledger/mainwindow/avoimettesti.h"
#include "ledger/views/nakymavalikot.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/menu.h"
#include "platform/forms/seams.h"
#include "platform/runtime/error.h"
#include "shared/state/koukut.h"

using namespace kolvek;

namespace {

// Two invoices, one with 100 open and one with nothing open. The view therefore has one row
// without the zero sums and two with them, and the row count alone tells which setting is in
// force.
class Nollasummaiset : public testtuki::AvoimetTesti {
protected:
    void SetUp() override
    {
        AvoimetTesti::SetUp();
        se_KytkeAvoimet();
        avoin("L1", "R1", "Aalto Oy", "1001", "11", 100, 100);
        avoin("L2", "R2", "Berg Ab", "1002", "12", 200, 0);
    }

    // Opens the dialog from the main window's menu with `ajuri` as the user. The driver is removed
    // once the dialog has closed, so a later showing cannot run an old one.
    void avaa(const std::function<void(frmMaaritaNollasummaisetAvoimiin&)>& ajuri)
    {
        const QString nimi = QStringLiteral("frmMaaritaNollasummaisetAvoimiin");
        forms::seams::setModalDriver(nimi, [ajuri](forms::Form& f) {
            ajuri(static_cast<frmMaaritaNollasummaisetAvoimiin&>(f));
        });
        ikkuna().mnuMaaritaNollasummaisetAvoimiin->choose();
        forms::seams::clearModalDriver(nimi);
    }

    // The recordset is asked from the window anew at each call, so the count is that of the view
    // as last rebuilt.
    int riveja() { return ikkuna().datAvoimetLaskut->Recordset().Clone().RecordCount(); }
};

TEST_F(Nollasummaiset, TickedTheOpenViewIsRebuiltAtOnceWithTheZeroSums)
{
    nayta();
    EXPECT_EQ(riveja(), 1);
    bool ladattuna = false;
    // The hook is replaced by one that first notes whether the dialog is still loaded and then
    // does the real rebuild. Without the second call the view would keep its single row.
    NaytaAvoimetLaskut.aseta([&] {
        ladattuna = forms::findForm(QStringLiteral("frmMaaritaNollasummaisetAvoimiin")) != nullptr;
        NaytaAvoimetLaskutNyt();
    });
    avaa([](frmMaaritaNollasummaisetAvoimiin& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Näytetäänkö nollasummaiset avoimissa?"));
        EXPECT_EQ(d.chkNollasummaisetAvoimiinRuudulle->caption(),
                  QStringLiteral("Näytä avointen laskujen ikkunassa myös nollasummaiset laskut"));
        EXPECT_EQ(d.chkNollasummaisetAvoimiinRuudulle->value(), 0);
        if (const QString kuvat = testtuki::kuvaKansio(QStringLiteral("avoimet")); !kuvat.isEmpty())
            d.grab().save(kuvat + QStringLiteral("frmMaaritaNollasummaisetAvoimiin.png"));
        d.chkNollasummaisetAvoimiinRuudulle->setValue(forms::CheckBox::vbChecked);
        d.cmdOK->Click();
    });
    EXPECT_TRUE(ladattuna);
    // OK unloads the dialog, so the tick seen at the next opening has been read back from what was
    // saved, not left over in the form.
    EXPECT_EQ(forms::findForm(QStringLiteral("frmMaaritaNollasummaisetAvoimiin")), nullptr);
    EXPECT_EQ(riveja(), 2);
    avaa([](frmMaaritaNollasummaisetAvoimiin& d) {
        EXPECT_EQ(d.chkNollasummaisetAvoimiinRuudulle->value(), 1);
        d.cmdPeruuta->Click();
    });
}

TEST_F(Nollasummaiset, CancelledNothingIsSavedOrRebuilt)
{
    nayta();
    int rakennettu = 0;
    // The hook only counts here; the row count at the end shows separately that the view was left
    // alone.
    NaytaAvoimetLaskut.aseta([&] { ++rakennettu; });
    avaa([](frmMaaritaNollasummaisetAvoimiin& d) {
        d.chkNollasummaisetAvoimiinRuudulle->setValue(forms::CheckBox::vbChecked);
        // The box is ticked before cancelling, so there is a change that could have been saved by
        // mistake.
        d.cmdPeruuta->Click();
    });
    EXPECT_EQ(rakennettu, 0);
    EXPECT_FALSE(QFile::exists(yritysKansio() + QStringLiteral("nollavoi.oma")));
    EXPECT_EQ(riveja(), 1);
}

TEST_F(Nollasummaiset, AFailedRebuildIsReportedUnderTheDialogsName)
{
    nayta();
    // The rebuild fails with an error raised inside the hook, as it would if the database could
    // not be read.
    NaytaAvoimetLaskut.aseta([] { vb::raise(3044); });
    avaa([](frmMaaritaNollasummaisetAvoimiin& d) {
        d.cmdOK->Click();
        // The failed OK is followed by Cancel, which ends the modal show.
        d.cmdPeruuta->Click();
    });
    ASSERT_EQ(raportit.size(), 1);
    // The report names the dialog and its OK handler, where the error was caught, and has 4462 as
    // its first field instead of the raised 3044.
    EXPECT_EQ(testtuki::raporttirivi(raportit[0]),
              QStringLiteral("4462|frmMaaritaNollasummaisetAvoimiin|cmdOK_Click"));
}

} // namespace

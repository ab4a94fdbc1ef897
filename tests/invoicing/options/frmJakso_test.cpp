// The period dialog: its title by the report kind, on paint and on date
// edits, a caller's own title kept, the dates it accepts and its buttons.

#include "invoicing/options/frmJakso.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/seams.h"
#include "shared/state/ohjelmatila.h"
#include "support/kansiot.h"
#include "support/ohjelmatesti.h"

#include <QDir>

using namespace kolvek;

namespace {

// Drives the period dialog as a report's caller does: the report kind goes into a shared variable,
// the dialog is shown modally, and the result is read from `Peruttu` and from the form, which
// keeps its texts between shows. Tests that need a clean form must unload it themselves.
class Jakso : public testtuki::OhjelmaTesti {
protected:
    void TearDown() override
    {
        // `nayta` leaves its driver registered, and the drivers may refer to a test's local
        // variables, so it is removed before the next test can show the form.
        forms::seams::clearModalDriver(QStringLiteral("frmJakso"));
        OhjelmaTesti::TearDown();
    }

    // Shows the dialog modally as a caller does, with the driver's steps.
    void nayta(const QString& laji, std::function<void(frmJakso&)> toimi)
    {
        // Set before the show, because the dialog picks its title by the kind when it paints.
        JaksoraportinLaji = laji;
        // `toimi` is copied into the driver, which stays registered after this method has
        // returned.
        forms::seams::setModalDriver(QStringLiteral("frmJakso"),
                                     [toimi](forms::Form& f) { toimi(static_cast<frmJakso&>(f)); });
        forms::get<frmJakso>().Show(forms::vbModal);
    }
};

TEST_F(Jakso, TheTitleFollowsTheKindAndBothDates)
{
    struct Tapaus {
        const char* laji;
        const char* otsikko;
    };
    const Tapaus tapaukset[] = {
        {"Laskujen ALV", "Laskujen ALV-erittely 1.3.2024 - 31.3.2024"},
        {"Kuittien ALV", "Käteismyynnin ALV-erittely 1.3.2024 - 31.3.2024"},
        {"Laskujen käsiresk", "Laskutuslista 1.3.2024 - 31.3.2024"},
        {"Kuittien käsiresk", "Käteismyyntilista 1.3.2024 - 31.3.2024"},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.laji);
        nayta(QString::fromUtf8(t.laji), [&t](frmJakso& f) {
            f.txtAlku->setText(QStringLiteral("1.3.2024"));
            f.txtLoppu->setText(QStringLiteral("31.3.2024"));
            EXPECT_EQ(f.txtOtsikko->text(), QString::fromUtf8(t.otsikko));
            f.txtLoppu->setText(QStringLiteral("30.3.2024"));
            EXPECT_TRUE(f.txtOtsikko->text().endsWith(QStringLiteral(" - 30.3.2024")));
            f.cmdPeruuta->press();
        });
        // The form would otherwise carry its dates and title over to the next kind, and a title
        // that was never rebuilt could go unnoticed.
        forms::Unload(forms::get<frmJakso>());
    }
}

// This kind has no heading of its own, so the title left from an earlier report is emptied when
// the dialog appears. What the user then types is kept when a date changes.
TEST_F(Jakso, AnotherKindEmptiesTheTitleOnPaintAndDateEditsLeaveIt)
{
    frmJakso& f = forms::get<frmJakso>();
    f.txtOtsikko->setText(QStringLiteral("Myöhässä maksetut"));
    nayta(QStringLiteral("KateisPaivittain"), [](frmJakso& d) {
        EXPECT_EQ(d.txtOtsikko->text(), QString());
        d.txtOtsikko->setText(QStringLiteral("Oma"));
        d.txtAlku->setText(QStringLiteral("1.3.2024"));
        EXPECT_EQ(d.txtOtsikko->text(), QStringLiteral("Oma"));
        d.cmdPeruuta->press();
    });
}

// The caller fills in the caption and title before the show, and `JaksolajiOmaOtsikko` tells the
// dialog to leave them alone both on paint and on date edits. They must still be there after OK,
// when the caller reads them.
TEST_F(Jakso, ACallerWithAKindOfItsOwnKeepsTheTitleItSet)
{
    frmJakso& f = forms::get<frmJakso>();
    f.setCaption(QStringLiteral("Myöhässä maksetut jaksolta"));
    f.txtOtsikko->setText(QStringLiteral("Myöhässä maksetut"));
    nayta(QString::fromUtf8(JaksolajiOmaOtsikko), [](frmJakso& d) {
        EXPECT_EQ(d.txtOtsikko->text(), QStringLiteral("Myöhässä maksetut"));
        d.txtAlku->setText(QStringLiteral("1.3.2024"));
        d.txtLoppu->setText(QStringLiteral("31.3.2024"));
        EXPECT_EQ(d.txtOtsikko->text(), QStringLiteral("Myöhässä maksetut"));
        d.cmdOK->press();
    });
    EXPECT_EQ(Peruttu, 0);
    EXPECT_EQ(f.caption(), QStringLiteral("Myöhässä maksetut jaksolta"));
    EXPECT_EQ(f.txtOtsikko->text(), QStringLiteral("Myöhässä maksetut"));
}

TEST_F(Jakso, OkRefusesTextThatIsNoDateAndAcceptsAStartAfterTheEnd)
{
    const QString viesti = QStringLiteral("Anna alkaen- ja päättyen-kohtiin päivämäärät");
    // Starts at -1, so that the test can tell a refused OK, which leaves it alone, from the
    // accepted one, which sets 0.
    Peruttu = -1;
    nayta(QString::fromUtf8(JaksolajiLaskujenKasiresk), [&viesti](frmJakso& d) {
        d.txtAlku->setText(QStringLiteral("abc"));
        d.txtLoppu->setText(QStringLiteral("31.3.2024"));
        // Announced before the press, since the message comes up during it. The second refusal
        // needs an expectation of its own.
        forms::seams::expectMessage(viesti);
        d.cmdOK->press();
        EXPECT_TRUE(d.visible());
        d.txtAlku->setText(QStringLiteral("1.3.2024"));
        // Empty text is refused just like "abc"; both boxes must hold a date.
        d.txtLoppu->setText(QString());
        forms::seams::expectMessage(viesti);
        d.cmdOK->press();
        EXPECT_TRUE(d.visible());
        EXPECT_EQ(Peruttu, -1);
        // The start is a day after the end, 1.4. against 31.3., and is still accepted: OK checks
        // that both are dates, not their order.
        d.txtAlku->setText(QStringLiteral("1.4.2024"));
        d.txtLoppu->setText(QStringLiteral("31.3.2024"));
        d.cmdOK->press();
    });
    frmJakso& f = forms::get<frmJakso>();
    EXPECT_EQ(Peruttu, 0);
    // Hidden but loaded, so the caller can still read the period from the boxes.
    EXPECT_TRUE(f.isLoaded());
    EXPECT_FALSE(f.visible());
    EXPECT_EQ(f.txtAlku->text(), QStringLiteral("1.4.2024"));
}

// Cancel hides nothing from the next use: the second show has another kind and finds the same
// dates.
TEST_F(Jakso, PeruutaSetsTheCancelFlagAndKeepsTheTextsForTheNextUse)
{
    Peruttu = 0;
    nayta(QString::fromUtf8(JaksolajiKuittienKasiresk), [](frmJakso& d) {
        d.txtAlku->setText(QStringLiteral("1.3.2024"));
        d.txtLoppu->setText(QStringLiteral("31.3.2024"));
        d.cmdPeruuta->press();
    });
    EXPECT_EQ(Peruttu, -1);
    nayta(QString::fromUtf8(JaksolajiLaskujenKasiresk), [](frmJakso& d) {
        EXPECT_EQ(d.txtAlku->text(), QStringLiteral("1.3.2024"));
        // No date is edited in this show, so the title must have been built on opening, from the
        // new kind and the kept dates.
        EXPECT_EQ(d.txtOtsikko->text(), QStringLiteral("Laskutuslista 1.3.2024 - 31.3.2024"));
        EXPECT_EQ(d.lblAlku->caption(), QStringLiteral("&Alkaen päivästä"));
        EXPECT_EQ(d.lblLoppu->caption(), QStringLiteral("pää&ttyen päivään"));
        EXPECT_EQ(d.lblOtsikko->caption(), QStringLiteral("Ot&sikko"));
        EXPECT_EQ(d.lblAlkuEsim->caption(), QStringLiteral("esim. 1.5.1997"));
        EXPECT_EQ(d.lblLoppuEsim->caption(), QStringLiteral("esim. 31.5.1997"));
        EXPECT_EQ(d.cmdOK->caption(), QStringLiteral("&OK"));
        EXPECT_EQ(d.cmdPeruuta->caption(), QStringLiteral("&Peruuta"));
        const QString kansio = testtuki::kuvaKansio(QStringLiteral("valikot"));
        // The picture is saved only when a picture folder is given; the caption is set just for
        // it, after the checks.
        if (!kansio.isEmpty()) {
            d.setCaption(QStringLiteral("Laskutuslista valitulta jaksolta"));
            d.grab().save(kansio + QStringLiteral("frmJakso.png"));
        }
        d.cmdPeruuta->press();
    });
}

} // namespace

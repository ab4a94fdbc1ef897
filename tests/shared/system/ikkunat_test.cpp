/*
 * Checks the window helpers against real form objects: stretching a control, finding its array
 * index, centring, choosing a colour, unloading child windows and the status window. The small
 * forms defined here supply the controls and the child windows. Dialog answers are queued through
 * the seams before the call that asks for them. Forms fetched with forms::get are shared by type,
 * so the helpers and the test see the same window, while a form declared in a test belongs to that
 * test.
 */
#include "shared/system/ikkunat.h"

#include "jarjestelmatesti.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/controlarray.h"
#include "platform/forms/form.h"
#include "platform/forms/mdi.h"
#include "platform/forms/screen.h"
#include "shared/system/frmKerro.h"
#include "support/testilomakkeet.h"

using namespace kolvek;

namespace {

class frmLoki : public forms::Form {
public:
    forms::TextBox* Text1;
    forms::ControlArray<forms::TextBox> txtRivi{"txtRivi"};
    forms::CommonDialog* CommonDialog1;
    frmLoki() : Form(QStringLiteral("frmLoki"))
    {
        Text1 = new forms::TextBox(this, QStringLiteral("Text1"));
        // Left 300, top 195, width and height 990; the size checks below count from this corner.
        Text1->move(300, 195, 990, 990);
        txtRivi.create(0, this);
        txtRivi.create(1, this);
        CommonDialog1 = new forms::CommonDialog(this, QStringLiteral("CommonDialog1"));
    }
};

using testtuki::frmErillinen;
using testtuki::frmLapsi;
using testtuki::frmMDI;

// These three differ only in name. Each needs a type of its own because forms::get picks a window
// by its type.
class frmAvoimet : public frmLapsi {
public:
    frmAvoimet() : frmLapsi(QStringLiteral("frmAvoimet")) {}
};
class frmSuoritukset : public frmLapsi {
public:
    frmSuoritukset() : frmLapsi(QStringLiteral("frmSuoritukset")) {}
};
class frmEnnen : public frmLapsi {
public:
    frmEnnen() : frmLapsi(QStringLiteral("frmEnnen")) {}
};
class Ikkunat : public testtuki::JarjestelmaTesti {};

TEST_F(Ikkunat, AControlIsStretchedToTheEdgesOnlyWhenItsCornerIsInside)
{
    frmLoki& ikkuna = forms::get<frmLoki>();
    ikkuna.Show();
    // The corner at 300, 195 is outside a window of 195 by 150, so both helpers must leave the
    // size alone.
    ikkuna.setClientSize(195, 150);
    se_VenytaReunoihin(*ikkuna.Text1, ikkuna);
    se_VenytaReunoihin2(*ikkuna.Text1, ikkuna);
    EXPECT_EQ(ikkuna.Text1->width(), 990);
    EXPECT_EQ(ikkuna.Text1->height(), 990);

    ikkuna.setClientSize(6000, 4500);
    se_VenytaReunoihin(*ikkuna.Text1, ikkuna);
    EXPECT_EQ(ikkuna.Text1->left(), 300);
    EXPECT_EQ(ikkuna.Text1->top(), 195);
    EXPECT_EQ(ikkuna.Text1->width(), ikkuna.scaleWidth() - 300);
    EXPECT_EQ(ikkuna.Text1->height(), ikkuna.scaleHeight() - 195);

    se_VenytaReunoihin2(*ikkuna.Text1, ikkuna);
    EXPECT_EQ(ikkuna.Text1->width(), ikkuna.scaleWidth() - 300);
    // The second helper keeps 420 free at the bottom only; the width is the same as from the
    // first. With a scale height of 4500 that gives 4500 - 195 - 420 = 3885.
    EXPECT_EQ(ikkuna.Text1->height(), ikkuna.scaleHeight() - 195 - 420);

    // The margin counts for the test too: 420 twips is not enough room.
    const int leveys = ikkuna.Text1->width(), korkeus = ikkuna.Text1->height();
    // Leaves exactly 420 to the right of the control's left edge. The second helper needs more
    // than that and changes nothing, while the first has no margin and stretches the width to 420.
    ikkuna.setClientSize(300 + 420, 4500);
    se_VenytaReunoihin2(*ikkuna.Text1, ikkuna);
    EXPECT_EQ(ikkuna.Text1->width(), leveys);
    EXPECT_EQ(ikkuna.Text1->height(), korkeus);
    se_VenytaReunoihin(*ikkuna.Text1, ikkuna);
    EXPECT_EQ(ikkuna.Text1->width(), 420);
}

TEST_F(Ikkunat, AControlGivesItsArrayIndexAndAFormIsCentredOnTheScreen)
{
    frmLoki ikkuna;
    EXPECT_EQ(fe_KontrollinIndeksi(*ikkuna.txtRivi(0)), "0");
    EXPECT_EQ(fe_KontrollinIndeksi(*ikkuna.txtRivi(1)), "1");
    EXPECT_EQ(fe_KontrollinIndeksi(*ikkuna.Text1), "");

    ikkuna.setClientSize(4500, 3000);
    se_KeskitaLomake(ikkuna);
    // Positions may be rounded to whole pixels, so a difference of one pixel in twips is accepted.
    EXPECT_NEAR(ikkuna.left(), (forms::screenWidth() - ikkuna.width()) / 2, forms::TwipsPerPixel);
    EXPECT_NEAR(ikkuna.top(), (forms::screenHeight() - ikkuna.height()) / 2, forms::TwipsPerPixel);
}

TEST_F(Ikkunat, TheChosenColourBecomesTheBackColourAndCancelKeepsIt)
{
    frmLoki ikkuna;
    ikkuna.Text1->setBackColor(0xFFFFFF);
    forms::seams::nextColor(0x00FF00);
    se_ValitseVari(*ikkuna.CommonDialog1, *ikkuna.Text1);
    EXPECT_EQ(ikkuna.Text1->backColor(), 0x00FF00);
    EXPECT_EQ(forms::seams::dialogsShown().last().flags, 5);
    EXPECT_EQ(ikkuna.CommonDialog1->Color, 0x00FF00);

    // Cancel must end quietly: the colour chosen before stays and no error report is made.
    forms::seams::nextCancel();
    se_ValitseVari(*ikkuna.CommonDialog1, *ikkuna.Text1);
    EXPECT_EQ(ikkuna.Text1->backColor(), 0x00FF00);
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Ikkunat, UnloadingTheChildWindowsSkipsOneThatRefuses)
{
    forms::get<frmMDI>().Show();
    forms::get<frmEnnen>().Show();
    forms::get<frmAvoimet>().Show();
    forms::get<frmErillinen>().Show();
    forms::get<frmSuoritukset>().Show();
    // Makes this window refuse to unload. It is shown between the other two child windows, so the
    // result tells whether the loop goes on after a refusal.
    forms::get<frmAvoimet>().kielto = 1;

    se_UnloadMDIchildren();
    QStringList jaljella;
    for (forms::Form* f : forms::loadedForms())
        jaljella << f->name();
    // frmEnnen and frmSuoritukset are gone, one shown before and one after the refusing window.
    // frmMDI and frmErillinen are not child windows and stay loaded.
    EXPECT_EQ(jaljella, (QStringList{"frmMDI", "frmAvoimet", "frmErillinen"}));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Ikkunat, TheStatusWindowShowsItsTextAndHides)
{
    se_piilotakerro(); // nothing to hide yet, and nothing is loaded for it
    // findForm only looks among the loaded forms; forms::get would load the window and spoil the
    // check.
    EXPECT_EQ(forms::findForm("frmKerro"), nullptr);

    se_naytakerro("", "Kopioidaan tiedostoja");
    frmKerro& kerro = forms::get<frmKerro>();
    EXPECT_TRUE(kerro.visible());
    EXPECT_EQ(kerro.caption(), "Kopioidaan tiedostoja");
    EXPECT_EQ(kerro.lblTeksti->caption(), "");

    // The first text goes to the label and the second to the caption. The same window is updated,
    // so the reference taken above still serves.
    se_naytakerro("perus.oma", "Kopioidaan tiedostoja");
    EXPECT_EQ(kerro.lblTeksti->caption(), "perus.oma");
    se_piilotakerro();
    EXPECT_FALSE(kerro.visible());
}

} // namespace

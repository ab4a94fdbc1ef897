// The euro calculator: conversions both ways into the history, its three
// options, the clipboard items, the history's cut and what lasts over
// hiding and unloading.

#include "platform/forms/application.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/menu.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "shell/euro/frmEuroLaskin.h"
#include "support/kansiot.h"
#include "support/ohjelmatesti.h"

using namespace kolvek;

namespace {

// Twips land on whole pixels.
constexpr int Pikseli = 15;

// Fixture shared by the calculator tests. Each test gets its form through avaa and then drives the
// real controls and menu items, reading results back from the text boxes, the history in txtTulos
// and the clipboard. Amounts are compared as strings with a decimal comma, so rounding and
// formatting are checked together with the arithmetic.
class Eurolaskin : public testtuki::OhjelmaTesti {
protected:
    // Opens the calculator by the program's own entry point first, and only then fetches the form.
    // Calling it again after a hide or an unload shows the form again, which the state test
    // depends on.
    frmEuroLaskin& avaa()
    {
        se_NaytaEurolaskin();
        return forms::get<frmEuroLaskin>();
    }
    // Takes the text before the first line break. New conversions go on top of the history, so
    // this is the newest one; an empty history gives an empty string.
    static QString ensimmainenRivi(frmEuroLaskin& f) { return f.txtTulos->text().section(QStringLiteral("\r\n"), 0, 0); }
    void kuva(QWidget* w, const QString& nimi)
    {
        // Without a configured picture folder the shot goes to the test's temporary one. The name
        // is appended directly, so either folder string must end in a separator. A failed ASSERT
        // leaves only this helper, and the calling test runs on.
        const QString kansio = testtuki::kuvaKansio(QStringLiteral("laskin"));
        ASSERT_TRUE(forms::seams::screenshot(w, (kansio.isEmpty() ? tilapaisKansio() : kansio) + nimi));
    }
};

TEST_F(Eurolaskin, OpensWithoutBeingModalAndConvertsMarkkasIntoTheHistory)
{
    frmEuroLaskin& f = avaa();
    EXPECT_TRUE(f.visible());
    EXPECT_FALSE(f.isModal());
    EXPECT_EQ(f.caption(), QStringLiteral("Eurolaskin - muuntokerroin: 5.94573"));
    EXPECT_EQ(f.txtMk->text(), QStringLiteral("3050,00"));
    EXPECT_FALSE(f.mnuLopeta->visible());
    EXPECT_TRUE(f.mnuLopetaMDI->visible());
    // The history starts hidden.
    EXPECT_TRUE(f.mnuNaytaTulokset->visible());
    EXPECT_FALSE(f.mnuPiilotaTulokset->visible());
    kuva(&f, QStringLiteral("frmEuroLaskin-piilossa.png"));

    f.txtMk->setText(QStringLiteral("100"));
    f.cmdMk->press();
    // 100 / 5.94573 = 16.8188, rounded to two decimals.
    EXPECT_EQ(f.txtEuro->text(), QStringLiteral("16,82"));
    EXPECT_EQ(ensimmainenRivi(f), QStringLiteral("100 mk = 16,82 Euro"));

    f.txtEuro->setText(QStringLiteral("10"));
    f.cmdEuro->press();
    EXPECT_EQ(f.txtMk->text(), QStringLiteral("59,46"));
    // The markka amount stands on the left whichever way the conversion went, the typed amount
    // appears as it was typed, and every entry, the oldest too, ends in a line break.
    EXPECT_EQ(f.txtTulos->text(), QStringLiteral("59,46 mk = 10 Euro\r\n100 mk = 16,82 Euro\r\n"));

    f.mnuNaytaTulokset->choose();
    EXPECT_FALSE(f.mnuNaytaTulokset->visible());
    EXPECT_TRUE(f.mnuPiilotaTulokset->visible());
    EXPECT_GE(f.height(), 4000);
    // The history box follows the form's size less fixed margins in twips. One pixel of tolerance
    // absorbs the rounding to whole pixels.
    EXPECT_NEAR(f.txtTulos->height(), f.height() - 1300, Pikseli);
    EXPECT_NEAR(f.txtTulos->width(), f.scaleWidth() - 250, Pikseli);
    kuva(&f, QStringLiteral("frmEuroLaskin-historia.png"));
    f.mnuPiilotaTulokset->choose();
    // Hiding the history shrinks the form to just below the amount boxes, so the expected height
    // is derived from txtMk. Showing it again must bring back the full height.
    EXPECT_NEAR(f.scaleHeight(), f.txtMk->top() + f.txtMk->height() + 500, Pikseli);
    f.mnuNaytaTulokset->choose();
    EXPECT_GE(f.height(), 4000);
}

TEST_F(Eurolaskin, TheEnterKeyConvertsTheBoxItWasPressedIn)
{
    frmEuroLaskin& f = avaa();
    struct Tapaus {
        forms::TextBox* laatikko;
        QString teksti;
        forms::TextBox* tulos;
        // Expected text of the opposite box: 100 / 5.94573 gives 16,82 and 1 * 5.94573 gives 5,95.
        QString odotettu;
    } tapaukset[] = {{f.txtMk, "100", f.txtEuro, "16,82"}, {f.txtEuro, "1", f.txtMk, "5,95"}};
    for (const Tapaus& t : tapaukset) {
        t.laatikko->setText(t.teksti);
        // 13 is the carriage return. KeyPress takes the key by reference, and the form sets it to
        // 0 once it has handled it, so a variable is needed here.
        int merkki = 13;
        t.laatikko->KeyPress(merkki);
        EXPECT_EQ(merkki, 0);
        EXPECT_EQ(t.tulos->text(), t.odotettu);
        // The typed text is selected for the next amount.
        EXPECT_EQ(t.laatikko->selLength(), t.teksti.size());
    }
    int muu = 'a';
    f.txtMk->KeyPress(muu);
    EXPECT_EQ(muu, 'a');
    // Two line breaks mean two conversions, one per case above; the letter passed through
    // unchanged and added none.
    EXPECT_EQ(f.txtTulos->text().count(QStringLiteral("\r\n")), 2);
}

TEST_F(Eurolaskin, FormattingGroupsTheResultBoxOnlyAndTheClipboardGetsThePlainResult)
{
    frmEuroLaskin& f = avaa();
    f.mnuMuotoile->choose();
    EXPECT_TRUE(f.mnuMuotoile->checked());
    EXPECT_TRUE(f.muotoile());
    f.txtEuro->setText(QStringLiteral("1234567"));
    f.cmdEuro->press();
    // 1234567 * 5.94573 is about 7340402.05. Grouping is applied to the box alone, while the
    // history line keeps the ungrouped number.
    EXPECT_EQ(f.txtMk->text(), QStringLiteral("7 340 402,05"));
    EXPECT_EQ(ensimmainenRivi(f), QStringLiteral("7340402,05 mk = 1234567 Euro"));

    f.mnuTulosMyosLeikepoydalle->choose();
    EXPECT_TRUE(f.leikepoydalle());
    f.txtMk->setText(QStringLiteral("100"));
    f.cmdMk->press();
    EXPECT_EQ(forms::clipboardGetText(), QStringLiteral("16,82"));

    // Turned off again, the box keeps the plain text.
    f.mnuMuotoile->choose();
    EXPECT_FALSE(f.mnuMuotoile->checked());
    // The markka conversion above overwrote this box with 16,82, so the amount has to be entered
    // again.
    f.txtEuro->setText(QStringLiteral("1234567"));
    f.cmdEuro->press();
    EXPECT_EQ(f.txtMk->text(), QStringLiteral("7340402,05"));
    EXPECT_EQ(forms::clipboardGetText(), QStringLiteral("7340402,05"));
}

TEST_F(Eurolaskin, AHistoryOver8000CharactersKeepsTheNewLineAndTheNewest2000)
{
    frmEuroLaskin& f = avaa();
    QString vanha;
    // Each line carries its own number, so a slice taken from the wrong place would not compare
    // equal. The loop stops at the first line that takes the text past 8000 characters.
    for (int i = 0; vanha.size() <= 8000; ++i)
        vanha += QString::number(i) + QStringLiteral(" mk = 0 Euro\r\n");
    f.txtTulos->setText(vanha);
    f.txtMk->setText(QStringLiteral("100"));
    f.cmdMk->press();
    // The old text is cut to its first 2000 characters, which are the newest because entries are
    // added on top. The new 21-character line comes in addition, giving 2021.
    EXPECT_EQ(f.txtTulos->text(), QStringLiteral("100 mk = 16,82 Euro\r\n") + vanha.left(2000));

    // Up to the limit nothing is cut.
    const QString raja = f.txtTulos->text().left(8000);
    f.txtTulos->setText(raja);
    f.cmdMk->press();
    EXPECT_EQ(f.txtTulos->text(), QStringLiteral("100 mk = 16,82 Euro\r\n") + raja);
}

TEST_F(Eurolaskin, PasteItemsNeedTextOnTheClipboardAndPastingConverts)
{
    frmEuroLaskin& f = avaa();
    forms::clipboardClear();
    // Choosing the edit menu is what brings the paste items up to date with the clipboard, so it
    // is repeated after every clipboard change before they are checked.
    f.mnuMuokkaa->choose();
    EXPECT_FALSE(f.mnuLiitaMarkat->enabled());
    EXPECT_FALSE(f.mnuLiitaEurot->enabled());
    // Calls the paste directly, past the disabled menu item: with no text on the clipboard it must
    // leave the box and the history alone.
    f.liita(1);
    EXPECT_EQ(f.txtMk->text(), QStringLiteral("3050,00"));
    EXPECT_TRUE(f.txtTulos->text().isEmpty());

    forms::clipboardSetText(QStringLiteral("200"));
    f.mnuMuokkaa->choose();
    EXPECT_TRUE(f.mnuLiitaMarkat->enabled());
    EXPECT_TRUE(f.mnuLiitaEurot->enabled());
    f.mnuLiitaMarkat->choose();
    EXPECT_EQ(f.txtMk->text(), QStringLiteral("200"));
    EXPECT_EQ(f.txtEuro->text(), QStringLiteral("33,64"));
    f.mnuLiitaEurot->choose();
    // The same 200 is now taken as euros: 200 * 5.94573 = 1189.146.
    EXPECT_EQ(f.txtMk->text(), QStringLiteral("1189,15"));

    f.mnuKopioiMarkat->choose();
    EXPECT_EQ(forms::clipboardGetText(), QStringLiteral("1189,15"));
    f.mnuKopioiEurot->choose();
    EXPECT_EQ(forms::clipboardGetText(), QStringLiteral("200"));
    f.mnuTyhjennaLuukut->choose();
    EXPECT_TRUE(f.txtMk->text().isEmpty());
    EXPECT_TRUE(f.txtEuro->text().isEmpty());
    f.mnuTyhjennaMuistio->choose();
    EXPECT_TRUE(f.txtTulos->text().isEmpty());
}

TEST_F(Eurolaskin, TheImmediateOptionConvertsOnlyTheBoxThatHasTheFocus)
{
    frmEuroLaskin& f = avaa();
    f.mnuLaskeVastaArvoValittomasti->choose();
    EXPECT_TRUE(f.laskeValittomasti());
    // Only a change in the focused box converts, so without the focus the setText below would do
    // nothing.
    f.txtMk->setFocus();
    ASSERT_TRUE(f.txtMk->hasFocus());
    f.txtMk->setText(QStringLiteral("100"));
    EXPECT_EQ(f.txtEuro->text(), QStringLiteral("16,82"));
    // The result written into the euro box converted nothing back.
    EXPECT_EQ(f.txtTulos->text(), QStringLiteral("100 mk = 16,82 Euro\r\n"));

    // A paste into the box with the focus converts once, through the change.
    forms::clipboardSetText(QStringLiteral("200"));
    f.liita(1);
    // One line from the typed 100 and one from the pasted 200. A third would mean that the paste
    // converted both through the change and by itself.
    EXPECT_EQ(f.txtTulos->text().count(QStringLiteral("\r\n")), 2);

    f.mnuLaskeVastaArvoValittomasti->choose();
    f.txtMk->setText(QStringLiteral("300"));
    // Still the result for 200: with the option off, a changed box waits for its button or Enter.
    EXPECT_EQ(f.txtEuro->text(), QStringLiteral("33,64"));
}

TEST_F(Eurolaskin, HiddenItKeepsItsStateAndUnloadedItStartsAfresh)
{
    frmEuroLaskin& f = avaa();
    f.mnuMuotoile->choose();
    f.txtMk->setText(QStringLiteral("100"));
    f.cmdMk->press();
    f.mnuSulje->choose();
    EXPECT_FALSE(f.visible());
    EXPECT_TRUE(f.isLoaded());

    frmEuroLaskin& taas = avaa();
    // Hiding keeps the form loaded, so the same object comes back with its boxes, history and
    // options.
    EXPECT_EQ(&taas, &f);
    EXPECT_TRUE(taas.visible());
    EXPECT_EQ(taas.txtEuro->text(), QStringLiteral("16,82"));
    EXPECT_EQ(ensimmainenRivi(taas), QStringLiteral("100 mk = 16,82 Euro"));
    EXPECT_TRUE(taas.mnuMuotoile->checked());

    forms::Unload(taas);
    // After the unload everything is read through a newly fetched reference, and the start values
    // are back.
    frmEuroLaskin& uusi = avaa();
    EXPECT_EQ(uusi.txtMk->text(), QStringLiteral("3050,00"));
    EXPECT_TRUE(uusi.txtEuro->text().isEmpty());
    EXPECT_TRUE(uusi.txtTulos->text().isEmpty());
    EXPECT_FALSE(uusi.mnuMuotoile->checked());
    EXPECT_FALSE(uusi.muotoile());
    EXPECT_EQ(uusi.caption(), QStringLiteral("Eurolaskin - muuntokerroin: 5.94573"));
}

TEST_F(Eurolaskin, TheInformationBoxGivesTheCalculatorsVersion)
{
    frmEuroLaskin& f = avaa();
    forms::seams::expectMessage(QStringLiteral("Kolvek Eurolaskin\nVersio 19.1.1999\n\n"));
    f.mnuTietoja->choose();
    const forms::seams::ShownBox laatikko = forms::seams::shownBoxes().last();
    EXPECT_EQ(laatikko.title, QStringLiteral("Kolvek Eurolaskin - Tietoja"));
    EXPECT_EQ(laatikko.buttons, forms::vbInformation);
}

TEST_F(Eurolaskin, TheFallbackDialogueShowsThePreviousAmountBothWaysUntilAnEmptyAnswer)
{
    forms::seams::expectInput(QStringLiteral("\n\nAnna muunnettava rahamäärä:"), QStringLiteral("100"));
    // The second prompt carries the first answer converted in both directions, 100 / 5.94573 and
    // 100 * 5.94573. The empty reply to it ends the questions, hence exactly two boxes.
    forms::seams::expectInput(QStringLiteral("\n\n100,00 mk = 16,82 EURO \n\n100,00 EURO = 594,57 mk\n\n"
                                             "Anna muunnettava rahamäärä:"),
                              QString());
    EurolaskinKyselyina();
    const QList<forms::seams::ShownBox> kysytyt = forms::seams::shownBoxes();
    ASSERT_EQ(kysytyt.size(), 2);
    EXPECT_EQ(kysytyt[0].title, QStringLiteral("Eurolaskin, muuntokerroin: 5.94573"));
    EXPECT_TRUE(kysytyt[0].defaultText.isEmpty());
    // The previous amount is offered as the default, reformatted to two decimals from the typed
    // 100.
    EXPECT_EQ(kysytyt[1].defaultText, QStringLiteral("100,00"));
    // The dialogue works by input boxes alone and must not load the calculator form.
    EXPECT_EQ(forms::findForm(QStringLiteral("frmEuroLaskin")), nullptr);
}

} // namespace

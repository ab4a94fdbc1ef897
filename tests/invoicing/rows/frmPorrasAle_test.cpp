// "Moniportainen rivialennus": its design, the checks of its OK, the
// settings kept in monipale.oma, and the dialog left loaded after its OK.

#include "invoicing/rows/frmPorrasAle.h"

#include "rividialogitesti.h"

using namespace kolvek;

namespace {

using PorrasAle = testtuki::RiviDialogiTesti;

} // namespace

TEST_F(PorrasAle, TheColumnsOfTheRowAreOffered)
{
    auto& d = forms::get<frmPorrasAle>();
    EXPECT_EQ(d.caption(), "Moniportainen rivialennus");
    EXPECT_EQ(d.chkLaske->text(), "Käytä moniportaista rivialennusta (esim. 50% 4% 3%)");
    EXPECT_EQ(d.lblDesimaalit->caption(), "Todellisen ale% desimaalit");
    QStringList kentat;
    for (int i = 0; i < d.lstKentta->listCount(); ++i)
        kentat << d.lstKentta->list(i);
    EXPECT_EQ(kentat, (QStringList{"Tuotenumero", "Tuoteryhmä", "Nimike", "Yksikkö", "kp-tili"}));
    EXPECT_EQ(d.lstKentta->text(), "");
    EXPECT_EQ(d.txtDesimaalit->text(), "2");
    EXPECT_EQ(d.chkLaske->value(), 0);
    kuvaa(d);
}

TEST_F(PorrasAle, OkRefusesTooManyDecimalsAndATickWithoutAColumn)
{
    // Both values are copied out while the driver runs, because the last OK closes the dialog
    // before aja returns.
    bool auki = false;
    QString desimaalit;
    aja<frmPorrasAle>([&](frmPorrasAle& d) {
        d.chkLaske->setValue(1);
        // Sixteen is one above the limit. The refused OK puts 15 into the field, so the second
        // press passes this check and stops at the missing column instead.
        d.txtDesimaalit->setText(QStringLiteral("16"));
        forms::seams::expectMessage(QStringLiteral("Suurin sallittu desimaalien määrän määritys on 15."));
        d.cmdOK->press();
        desimaalit = d.txtDesimaalit->text();
        forms::seams::expectMessage(QStringLiteral("Valitse kenttä, jossa moniportainen ale ilmoitetaan"));
        d.cmdOK->press();
        auki = d.visible();
        d.lstKentta->setText(QStringLiteral("Nimike"));
        d.cmdOK->press();
    });
    EXPECT_EQ(desimaalit, "15");
    EXPECT_TRUE(auki);
    // The 15 written here is the corrected count, not the 16 that was typed.
    EXPECT_EQ(lueTiedosto(tiedosto("monipale.oma")), "chkLaske = 1\r\nlstKentta = Nimike\r\ntxtDesimaalit = 15\r\n");
    // Hidden, not unloaded: the arithmetic reads the form.
    auto* lomake = forms::findForm(QStringLiteral("frmPorrasAle"));
    ASSERT_NE(lomake, nullptr);
    EXPECT_FALSE(lomake->visible());
}

TEST_F(PorrasAle, TheSavedStateIsRestoredAndCancelKeepsIt)
{
    // The file must exist before aja first gets the form, since the dialog takes its settings from
    // it when it loads.
    kirjoitaTiedosto(tiedosto("monipale.oma"), "chkLaske = 1\r\nlstKentta = kp-tili\r\ntxtDesimaalit = 3\r\n");
    QString kentta;
    aja<frmPorrasAle>([&](frmPorrasAle& d) {
        kentta = d.lstKentta->text() + u'/' + d.txtDesimaalit->text();
        // The tick is removed before Cancel so that the last check can tell a discarded change
        // from a saved one.
        d.chkLaske->setValue(0);
        d.cmdPeruuta->press();
    });
    EXPECT_EQ(kentta, "kp-tili/3");
    EXPECT_EQ(forms::findForm(QStringLiteral("frmPorrasAle")), nullptr);
    // Cancel unloaded the dialog, so this get loads a new one, and its tick can come only from the
    // untouched file.
    EXPECT_EQ(forms::get<frmPorrasAle>().chkLaske->value(), 1);
}

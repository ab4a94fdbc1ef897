// "Yhteishinnan syötön määritys": its design and the choice kept in
// maarbrsy.oma.

#include "invoicing/rows/frmMaaritaBruttohinnanSyotto.h"

#include "rividialogitesti.h"

using namespace kolvek;

namespace {

using BruttohinnanSyotto = testtuki::RiviDialogiTesti;

} // namespace

TEST_F(BruttohinnanSyotto, TheDiscountIsTheDesignDefault)
{
    auto& d = forms::get<frmMaaritaBruttohinnanSyotto>();
    EXPECT_EQ(d.caption(), "Yhteishinnan syötön määritys");
    EXPECT_EQ(d.Frame1->caption(), "Yhteishintaa (brutto) syötettäessä");
    EXPECT_EQ(d.optAhinta->text(), "muutellaan rivin a-hintaa");
    EXPECT_EQ(d.optAlennus->text(), "muutellaan rivikohtaista alennusta");
    // Exactly one of the two is on from the start, so OK without a choice still means the
    // discount.
    EXPECT_FALSE(d.optAhinta->value());
    EXPECT_TRUE(d.optAlennus->value());
    kuvaa(d);
}

TEST_F(BruttohinnanSyotto, TheChoiceIsSavedOnOkAndRestored)
{
    aja<frmMaaritaBruttohinnanSyotto>([](frmMaaritaBruttohinnanSyotto& d) {
        // Only this button is set; the False of the other in the file comes from the two being one
        // group.
        d.optAhinta->setValue(true);
        d.cmdOK->press();
    });
    EXPECT_EQ(lueTiedosto(tiedosto("maarbrsy.oma")), "optAhinta = True\r\noptAlennus = False\r\n");
    bool ahinta = false;
    aja<frmMaaritaBruttohinnanSyotto>([&](frmMaaritaBruttohinnanSyotto& d) {
        ahinta = d.optAhinta->value();
        // Goes back to the discount before Cancel, so that the file would differ if Cancel saved
        // anything.
        d.optAlennus->setValue(true);
        d.cmdPeruuta->press();
    });
    EXPECT_TRUE(ahinta);
    EXPECT_EQ(lueTiedosto(tiedosto("maarbrsy.oma")), "optAhinta = True\r\noptAlennus = False\r\n");
}

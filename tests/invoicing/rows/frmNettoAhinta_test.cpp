// "Netto-a-hinnan määritys": its design, the checks of its OK, the
// settings kept in ntoahin.oma, and a price with 0 decimals written with
// two.

#include "invoicing/rows/frmNettoAhinta.h"

#include "invoicing/entry/frmLasku.h"
#include "invoicing/rows/tuoterivi.h"
#include "platform/forms/datacontrol.h"
#include "platform/jet/recordset.h"
#include "rividialogitesti.h"

using namespace kolvek;

namespace {

using NettoAhinta = testtuki::RiviDialogiTesti;

} // namespace

TEST_F(NettoAhinta, TheTargetColumnsAreOffered)
{
    auto& d = forms::get<frmNettoAhinta>();
    EXPECT_EQ(d.caption(), "Netto-a-hinnan määritys");
    EXPECT_EQ(d.chkLaske->text(), "Laske netto-a-hinta ja sijoita se kenttään");
    EXPECT_EQ(d.lblDesim->caption(), "Desimaalit kpl (-1=tarkin)");
    QStringList kentat;
    for (int i = 0; i < d.lstKentta->listCount(); ++i)
        kentat << d.lstKentta->list(i);
    // Only these four columns are offered, all of them text, and no number column such as the
    // price itself.
    EXPECT_EQ(kentat, (QStringList{"Tuotenumero", "Tuoteryhmä", "Nimike", "Yksikkö"}));
    EXPECT_EQ(d.txtDesim->text(), "2");
    kuvaa(d);
}

TEST_F(NettoAhinta, OkChecksAndSavesAndTheRowGetsTwoDecimalsForNone)
{
    bool auki = false;
    aja<frmNettoAhinta>([&](frmNettoAhinta& d) {
        d.chkLaske->setValue(1);
        // OK is pressed three times. 20 is over the limit of 15, so the first gives a message and
        // puts 15 in the box. The second gets past that check but finds no target field. The
        // third, with both mended, saves and closes.
        d.txtDesim->setText(QStringLiteral("20"));
        forms::seams::expectMessage(QStringLiteral("Suurin sallittu desimaalien määrän määritys on 15."));
        d.cmdOK->press();
        forms::seams::expectMessage(QStringLiteral("Valitse kenttä, johon netto-a-hinta laitetaan"));
        d.cmdOK->press();
        // Read between the presses, while the dialog is still open, to show that two refusals have
        // not closed it.
        auki = d.visible() && d.txtDesim->text() == QLatin1String("15");
        d.lstKentta->setText(QStringLiteral("Nimike"));
        d.txtDesim->setText(QStringLiteral("0"));
        d.cmdOK->press();
    });
    EXPECT_TRUE(auki);
    EXPECT_EQ(lueTiedosto(tiedosto("ntoahin.oma")), "chkLaske = 1\r\nlstKentta = Nimike\r\ntxtDesim = 0\r\n");
    EXPECT_EQ(forms::findForm(QStringLiteral("frmNettoAhinta")), nullptr);

    jet::Recordset rivit = forms::get<frmLasku>().datTuoterivit->Recordset();
    // The row is made straight in the invoice's recordset, past the grid, so nothing is worked out
    // before the call below.
    rivit.AddNew();
    rivit(TrTuotenumero).setValue(vb::Variant("5"));
    rivit(TrMaara).setValue(vb::Variant(3.0));
    rivit(TrAhinta).setValue(vb::Variant(24.4));
    rivit.Update();
    // After AddNew and Update the new row is not the current one in DAO, so the move is needed
    // before the row is worked out and read.
    rivit.MoveLast();
    LaskeTuoterivinLuvutNyt(TrAhinta);
    // 24.4 / 1.22 = 20, the price of one piece, so the quantity of 3 has no part in it. The
    // setting of 0 decimals still gives two, and the result lands in the name, the field chosen in
    // the dialog.
    EXPECT_EQ(rivit(TrNimike).Value().toString(), "20,00");

    bool palautettu = false;
    aja<frmNettoAhinta>([&](frmNettoAhinta& d) {
        palautettu = d.chkLaske->value() == 1 && d.lstKentta->text() == QLatin1String("Nimike") &&
                     d.txtDesim->text() == QLatin1String("0");
        // The tick is taken off and cancelled; the file must keep its 1.
        d.chkLaske->setValue(0);
        d.cmdPeruuta->press();
    });
    EXPECT_TRUE(palautettu);
    EXPECT_EQ(lueTiedosto(tiedosto("ntoahin.oma")), "chkLaske = 1\r\nlstKentta = Nimike\r\ntxtDesim = 0\r\n");
}

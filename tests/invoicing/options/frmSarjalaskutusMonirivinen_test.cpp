// The multi-row serial invoice dialog: ten rows of five list-and-box pairs
// over the customer card file's columns, kept in sarjamon.oma.

#include "invoicing/options/frmSarjalaskutusMonirivinen.h"

#include "invoicing/options/sarjatesti.h"
#include "platform/forms/basiccontrols.h"
#include "shared/settings/asetustiedostot.h"

using namespace kolvek;

namespace {

// Fills a few cells of the dialog's grid, accepts it, and looks the values up in sarjamon.oma by
// control name and index. A second showing, after an unload, must bring the values back and then
// leave the file untouched when cancelled.
class Monirivinen : public testtuki::SarjaTesti {};

} // namespace

TEST_F(Monirivinen, TheMultiRowDialogHasTenRowsOfFivePairsAndKeepsThemInItsFile)
{
    nayta<frmSarjalaskutusMonirivinen>([&](frmSarjalaskutusMonirivinen& f) {
        EXPECT_EQ(f.caption(), QStringLiteral("Sarjalaskutus - monirivinen lasku asiakaskortistosta"));
        QStringList otsikot;
        for (int s = 0; s < 5; ++s)
            otsikot << f.lblOtsikko(s)->caption();
        EXPECT_EQ(otsikot, QStringList({"Tuotenumero", "Nimike", "Määrä", "à-hinta", "alv-prosentti"}));
        // Control indexes start at 0 and the row captions at 1, so index 9 is the row captioned
        // 10.
        EXPECT_EQ(f.lblRivi(0)->caption(), QStringLiteral("1"));
        EXPECT_EQ(f.lblRivi(9)->caption(), QStringLiteral("10"));
        // The first list of the first row and the last list of the last row are checked as the two
        // corners of the grid.
        EXPECT_EQ(rivit(f.lstTuoteno(0)), sarakkeet);
        EXPECT_EQ(rivit(f.lstAlvPros(9)), sarakkeet);
        EXPECT_EQ(f.cmdOK->caption(), QStringLiteral("&Sarjalaskuta"));
        f.lstSelite(0)->setText(QStringLiteral("Nimi"));
        f.txtTuoteno(0)->setText(QStringLiteral("100"));
        f.txtAhinta(9)->setText(QStringLiteral("12,50"));
        kuva(f, QStringLiteral("frmSarjalaskutusMonirivinen"));
        f.cmdOK->press();
    });
    EXPECT_EQ(Peruttu, 0);
    const QString tiedosto = yritysKansio() + QStringLiteral("sarjamon.oma");
    // Each key is the control's name with its row index in parentheses, and the text is stored as
    // typed, decimal comma included.
    EXPECT_EQ(fe_LueIni(tiedosto, {}, QStringLiteral("lstSelite(0)")), QStringLiteral("Nimi"));
    EXPECT_EQ(fe_LueIni(tiedosto, {}, QStringLiteral("txtTuoteno(0)")), QStringLiteral("100"));
    EXPECT_EQ(fe_LueIni(tiedosto, {}, QStringLiteral("txtAhinta(9)")), QStringLiteral("12,50"));

    forms::Unload(forms::get<frmSarjalaskutusMonirivinen>());
    const QByteArray ennen = lueTiedosto(tiedosto);
    nayta<frmSarjalaskutusMonirivinen>([](frmSarjalaskutusMonirivinen& f) {
        EXPECT_EQ(f.lstSelite(0)->text(), QStringLiteral("Nimi"));
        EXPECT_EQ(f.txtAhinta(9)->text(), QStringLiteral("12,50"));
        // A changed value makes the comparison below meaningful: had the cancel saved, "12,50"
        // would have become "1".
        f.txtAhinta(9)->setText(QStringLiteral("1"));
        f.cmdPeruuta->press();
    });
    EXPECT_EQ(Peruttu, -1);
    EXPECT_EQ(lueTiedosto(tiedosto), ennen);
}

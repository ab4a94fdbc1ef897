// "Vapaan tekstin ALV-koodin ja yksikön käyttäytyminen": its design, and
// the choice kept in alvkaytt.oma.

#include "invoicing/rows/frmALVkayttaytyminen.h"

#include "rividialogitesti.h"

using namespace kolvek;

namespace {

using ALVkayttaytyminen = testtuki::RiviDialogiTesti;

} // namespace

// No choice has been saved yet when the dialog is fetched, so the buttons stand as designed.
TEST_F(ALVkayttaytyminen, TheTextRowIsTheDesignDefault)
{
    auto& d = forms::get<frmALVkayttaytyminen>();
    EXPECT_EQ(d.caption(), "Vapaan tekstin ALV-koodin ja yksikön käyttäytyminen");
    EXPECT_EQ(d.optUusiTuote->caption(),
              "&oletus-ALV-koodi ja oletusyksikkö (teksti tulkitaan uudeksi tuotteeksi)");
    EXPECT_EQ(d.optTekstirivi->caption(), "&nolla ja tyhjä (teksti tulkitaan vapaaksi selittäväksi tekstiksi)");
    EXPECT_FALSE(d.optUusiTuote->value());
    EXPECT_TRUE(d.optTekstirivi->value());
    kuvaa(d);
}

TEST_F(ALVkayttaytyminen, TheChoiceIsSavedOnOkAndRestored)
{
    aja<frmALVkayttaytyminen>([](frmALVkayttaytyminen& d) {
        // Choosing one button clears the other, as the False saved for the text row shows.
        d.optUusiTuote->setValue(true);
        d.cmdOK->press();
    });
    // One line for each button, by the control's name, with True or False and CR LF at the end.
    EXPECT_EQ(lueTiedosto(tiedosto("alvkaytt.oma")), "optUusiTuote = True\r\noptTekstirivi = False\r\n");
    bool uusiTuote = false;
    aja<frmALVkayttaytyminen>([&](frmALVkayttaytyminen& d) {
        uusiTuote = d.optUusiTuote->value();
        // The choice is turned round and then cancelled, so the unchanged file below proves that
        // Cancel writes nothing. The value read is checked only after the dialog has closed.
        d.optTekstirivi->setValue(true);
        d.cmdPeruuta->press();
    });
    EXPECT_TRUE(uusiTuote);
    EXPECT_EQ(lueTiedosto(tiedosto("alvkaytt.oma")), "optUusiTuote = True\r\noptTekstirivi = False\r\n");
    EXPECT_EQ(forms::findForm(QStringLiteral("frmALVkayttaytyminen")), nullptr);
}

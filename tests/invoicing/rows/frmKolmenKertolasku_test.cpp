// "Kolmen tekijän kertolasku": its design, the minimum's box enabled with
// its check box, and the settings kept in kolmkert.oma.

#include "invoicing/rows/frmKolmenKertolasku.h"

#include "rividialogitesti.h"

using namespace kolvek;

namespace {

using KolmenKertolasku = testtuki::RiviDialogiTesti;

} // namespace

TEST_F(KolmenKertolasku, TheMinimumIsEnabledOnlyWhileTicked)
{
    auto& d = forms::get<frmKolmenKertolasku>();
    EXPECT_EQ(d.caption(), "Kolmen tekijän kertolasku");
    // The caption has line breaks of its own; they are made blanks so that only the words are
    // compared.
    EXPECT_EQ(QString(d.chkKolmenKertolasku->text()).replace(u'\n', u' '),
              "Käytä yksikkö-sarakkeeseen syötettyä lukua tai kahden-neljän tekijän kertolaskua yhtenä "
              "kertolaskun tekijänä (määrä*yksikkö*a-hinta)");
    EXPECT_EQ(d.chkMinimiveloitus->text(), "Yksikkökentän kertolaskun minimiarvo");
    // The minimum has a value from the start, even while its box is disabled.
    EXPECT_EQ(d.txtMinimiveloitus->text(), "0,2");
    for (forms::CheckBox* c : {d.chkKolmenKertolasku, d.chkMinimiveloitus, d.chkLaskennantulosMaarakenttaan})
        EXPECT_EQ(c->value(), 0);
    EXPECT_FALSE(d.txtMinimiveloitus->isEnabled());
    kuvaa(d);
    // The box follows the tick at once in both directions, with no need to press OK.
    d.chkMinimiveloitus->setValue(1);
    EXPECT_TRUE(d.txtMinimiveloitus->isEnabled());
    d.chkMinimiveloitus->setValue(0);
    EXPECT_FALSE(d.txtMinimiveloitus->isEnabled());
}

TEST_F(KolmenKertolasku, TheSettingsAreSavedOnOkAndRestored)
{
    aja<frmKolmenKertolasku>([](frmKolmenKertolasku& d) {
        d.chkKolmenKertolasku->setValue(1);
        d.chkMinimiveloitus->setValue(1);
        d.txtMinimiveloitus->setText(QStringLiteral("10"));
        d.cmdOK->press();
    });
    // Ticks are saved as 1 or 0 and the minimum as its text. The check box that was never touched
    // gets its line too.
    EXPECT_EQ(lueTiedosto(tiedosto("kolmkert.oma")),
              "chkKolmenKertolasku = 1\r\nchkMinimiveloitus = 1\r\ntxtMinimiveloitus = 10\r\n"
              "chkLaskennantulosMaarakenttaan = 0\r\n");
    bool kaytossa = false;
    aja<frmKolmenKertolasku>([&](frmKolmenKertolasku& d) {
        // A restored tick must also enable the minimum's box, so its state is read along with the
        // text.
        kaytossa = d.chkKolmenKertolasku->value() == 1 && d.txtMinimiveloitus->isEnabled() &&
                   d.txtMinimiveloitus->text() == QLatin1String("10");
        // Ticked and then cancelled: the file must still say 0 for it below.
        d.chkLaskennantulosMaarakenttaan->setValue(1);
        d.cmdPeruuta->press();
    });
    EXPECT_TRUE(kaytossa);
    EXPECT_EQ(lueTiedosto(tiedosto("kolmkert.oma")),
              "chkKolmenKertolasku = 1\r\nchkMinimiveloitus = 1\r\ntxtMinimiveloitus = 10\r\n"
              "chkLaskennantulosMaarakenttaan = 0\r\n");
}

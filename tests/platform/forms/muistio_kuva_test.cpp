// The Notepad window's code page and line ends, and a screenshot of a small
// form (set KOLVEK_KUVAKANSIO to keep the picture for looking at it).

#include "lomaketesti.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/colors.h"
#include "platform/forms/containers.h"
#include "platform/forms/form.h"
#include "platform/forms/lists.h"
#include "platform/forms/notepad.h"

#include <QImage>
#include <QPlainTextEdit>

namespace {

// Checks that a Notepad window reads and writes code page 1252, and that a form filled with common
// controls can be captured as a picture of the right size. The text test goes through real files:
// it opens one, replaces the text, saves and compares the bytes, then does the same with a file
// that does not exist yet. The picture test builds its form wholly in the constructor, saves a
// screenshot to a temporary folder and reads it back.
class Muistio : public testtuki::LomakeTesti {};

TEST_F(Muistio, LukeeJaKirjoittaaKoodisivulla1252)
{
    // "Äänekoski" and "Öljy" in code page 1252, lines ended by CR LF and LF.
    const QByteArray tavut("\xC4\xE4nekoski\r\n\xD6ljy \x80\n", 17);
    // The 17 bytes end at \x80, which code page 1252 reads as the euro sign.
    const QString polku = kirjoitaTiedosto(yritysKansio() + "sepaksi.txt", tavut);
    auto* ikkuna = new forms::NotepadWindow(polku);
    EXPECT_EQ(ikkuna->text(), QString::fromUtf8("Äänekoski\r\nÖljy €"));
    EXPECT_EQ(ikkuna->windowTitle(), "sepaksi.txt - Muistio");

    ikkuna->setText(QString::fromUtf8("Åbo\nÖ"));
    ASSERT_TRUE(ikkuna->save());
    // The literal is split after \xC5 because "b" is a hexadecimal digit and would otherwise be
    // taken into the escape. The bare LF set above is saved as CR LF, and no line end is added
    // after the last line.
    EXPECT_EQ(lueTiedosto(polku), QByteArray("\xC5" "bo\r\n\xD6"));

    // A new file opens empty and is made on saving.
    auto* uusi = new forms::NotepadWindow(yritysKansio() + "uusi.txt");
    EXPECT_EQ(uusi->text(), "");
    uusi->editor()->setPlainText("x");
    ASSERT_TRUE(uusi->save());
    EXPECT_EQ(lueTiedosto(yritysKansio() + "uusi.txt"), QByteArray("x"));
    delete ikkuna;
    delete uusi;
}

class frmMalli : public forms::Form {
public:
    frmMalli() : Form(QStringLiteral("frmMalli"))
    {
        setCaption("Laskun tulostus");
        // At 15 units to a pixel this is 360 by 200 pixels, the size the screenshot is checked
        // against.
        setClientSize(5400, 3000);
        auto* lbl = new forms::Label(this, "lblOhje");
        lbl->setCaption("Valitse tulostettavat laskut ja tulostustapa. Ääkköset: ÅÄÖ åäö.");
        lbl->move(120, 120, 5160, 390);
        auto* lblNro = new forms::Label(this, "lblNumero");
        lblNro->setCaption("Laskun numero:");
        lblNro->move(120, 600, 1500, 255);
        auto* txt = new forms::TextBox(this, "txtNumero");
        txt->setText("10245");
        txt->move(1680, 570, 1500, 285);
        auto* fra = new forms::Frame(this, "fraTapa");
        fra->setCaption("Tulostus");
        fra->move(120, 1000, 3060, 1335);
        const char* tavat[] = {"Ruudulle", "Kirjoittimelle", "Levylle", "Leikepöydälle"};
        for (int i = 0; i < 4; ++i) {
            // The four buttons share one name and differ by index. Their positions count from the
            // frame: tops at 240, 495, 750 and 1005, so the last ends at 1260, within the frame's
            // height of 1335.
            auto* opt = new forms::OptionButton(fra, "optTapa", i);
            opt->setCaption(QString::fromUtf8(tavat[i]));
            opt->move(120, 240 + i * 255, 2700, 255);
        }
        auto* chk = new forms::CheckBox(this, "chkKopio");
        chk->setCaption("Tulosta &kopio");
        chk->setValue(1);
        chk->move(3360, 1060, 1900, 255);
        auto* cbo = new forms::ComboBox(this, "cboKieli");
        cbo->addItem("suomi");
        cbo->addItem("ruotsi");
        cbo->setListIndex(0);
        cbo->move(3360, 1420, 1900, 315);
        auto* pnl = new forms::Panel(this, "pnlSumma");
        pnl->setCaption("1 234,50");
        pnl->setBevelOuter(forms::Panel::bvInset);
        pnl->move(3360, 1860, 1900, 300);
        auto* ok = new forms::CommandButton(this, "cmdOK");
        ok->setCaption("&OK");
        ok->setDefault(true);
        ok->move(2640, 2520, 1200, 375);
        auto* peru = new forms::CommandButton(this, "cmdPeruuta");
        peru->setCaption("&Peruuta");
        peru->setCancel(true);
        peru->move(3960, 2520, 1200, 375);
        auto* tila = new forms::Label(this, "lblTila");
        tila->setCaption("Valmis");
        tila->setBackColor(forms::RGB(192, 255, 192));
        tila->move(120, 2520, 2400, 255);
    }
};

TEST_F(Muistio, KuvakaappausLomakkeesta)
{
    frmMalli& f = forms::get<frmMalli>();
    f.Show();
    const QString polku = tilapaisKansio() + "frmMalli.png";
    ASSERT_TRUE(forms::seams::screenshot(&f, polku));
    // Reading the file back shows that a loadable picture was written; a failed load would give an
    // empty image and fail the size check.
    const QImage kuva(polku);
    EXPECT_EQ(kuva.size(), QSize(360, 200));
    // Unset and empty both mean that no copy is kept. The result of the copy is not checked, so it
    // cannot fail the test.
    const QString talteen = qEnvironmentVariable("KOLVEK_KUVAKANSIO");
    if (!talteen.isEmpty())
        kuva.save(talteen + "/frmMalli.png");
}

} // namespace

// The print setting dialogs: each keeps its file in the company folder, the
// logo rows show their pictures, and the invoice window's menus open them.

#include "printouts/settings/tulostusasetukset.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "printouts/settings/frmFontit.h"
#include "printouts/settings/frmLogo.h"
#include "printouts/settings/frmLoppusummanTulostuminen.h"
#include "printouts/settings/frmVapaaReuna.h"
#include "printouts/settings/vasenmarginaali.h"
#include "shared/settings/asetustiedostot.h"
#include "support/nappaimisto.h"
#include "support/ohjelmatesti.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>

using namespace kolvek;

namespace {

// The dialogs are modal, so a test hands avaa a function that plays the user: it fills the
// controls, checks them and ends with a button. Many tests open the same dialog twice, first to
// save and then to see what was read back, with the files in the company folder as the link
// between the two.
class Tulostusasetukset : public testtuki::OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        asetaYrityksenKansiot();
        // Connects the hooks through which avaa opens the dialogs, so it has to come before the
        // first of them.
        se_KytkeTulostusasetukset();
    }
    void TearDown() override
    {
        // The drivers refer to local variables of the test that set them, so none may stay
        // registered once the test has ended.
        for (const char* n : {"frmFontit", "frmLogo", "frmVapaaReuna", "frmLoppusummanTulostuminen"})
            forms::seams::clearModalDriver(QString::fromLatin1(n));
        OhjelmaTesti::TearDown();
    }

    // Opens the form through its menu hook; the driver runs inside.
    template<class Lomake>
    void avaa(const Koukku<void()>& koukku, std::function<void(Lomake&)> ajuri)
    {
        // The driver is registered under the form's own name, and this has to be done before the
        // hook runs. The function is copied into the lambda, so it does not depend on the argument
        // staying alive.
        forms::seams::setModalDriver(forms::get<Lomake>().name(),
                                     [ajuri](forms::Form& f) { ajuri(static_cast<Lomake&>(f)); });
        // Returns when the dialog has closed, so the driver has to close it with a button;
        // otherwise the hook would keep waiting.
        koukku();
        // Objects left for deferred deletion normally wait for the event loop. Delivering those
        // events here clears them away now, so the next avaa does not meet the dialog that was
        // just closed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Makes a real picture file of the given size in the company folder and returns its full path.
    // The format is named, so the contents are PNG whatever the name ends with.
    QString kuva(const QString& nimi, int leveys, int korkeus)
    {
        const QString polku = yritysKansio() + nimi;
        QImage i(leveys, korkeus, QImage::Format_RGB32);
        i.fill(Qt::darkBlue);
        EXPECT_TRUE(i.save(polku, "PNG"));
        return polku;
    }

    void kuvakaappaus(forms::Form& f, const QString& nimi)
    {
        forms::seams::screenshot(&f,
            testtuki::kuvaPolku(
                QStringLiteral("tulostusasetukset"), QStringLiteral("i20koodit_") + nimi + QStringLiteral(".png")));
    }
};

const QString KuvaEiKelpaa = QStringLiteral("Kuvan muoto ei kelpaa");

} // namespace

TEST_F(Tulostusasetukset, TheFontDialogRoundTripsItsFileAndCancelWritesNothing)
{
    avaa<frmFontit>(NaytaFontit, [](frmFontit& f) {
        EXPECT_EQ(f.caption(), QStringLiteral("Fontin määrittäminen"));
        EXPECT_EQ(f.lblRivi(0)->caption(), QStringLiteral("Otsikot"));
        EXPECT_EQ(f.lblRivi(1)->caption(), QStringLiteral("Normaaliteksti"));
        EXPECT_EQ(f.lblRivi(7)->caption(), QStringLiteral("@...[6]"));
        f.txtFontName(1)->setText(QStringLiteral("Arial"));
        f.txtFontSize(1)->setText(QStringLiteral("11"));
        // Bold is set in row 1 and italic in row 7. The file must then hold 0 for the italic of
        // row 1, which shows that the rows are kept apart and that unticked boxes are written too.
        f.chkFontBold(1)->setValue(1);
        f.chkFontItalic(7)->setValue(1);
        f.cmdOK->press();
    });
    const QString tiedosto = yritysKansio() + QStringLiteral("fontit.oma");
    EXPECT_EQ(fe_LueIni(tiedosto, {}, QStringLiteral("txtFontName(1)")), QStringLiteral("Arial"));
    EXPECT_EQ(fe_LueIni(tiedosto, {}, QStringLiteral("txtFontSize(1)")), QStringLiteral("11"));
    EXPECT_EQ(fe_LueIni(tiedosto, {}, QStringLiteral("chkFontBold(1)")), QStringLiteral("1"));
    EXPECT_EQ(fe_LueIni(tiedosto, {}, QStringLiteral("chkFontItalic(1)")), QStringLiteral("0"));
    EXPECT_EQ(fe_LueIni(tiedosto, {}, QStringLiteral("chkFontItalic(7)")), QStringLiteral("1"));
    // The bytes are kept to compare with after the cancel, which catches even a rewrite with the
    // same values in another form.
    const QByteArray ennen = lueTiedosto(tiedosto);

    avaa<frmFontit>(NaytaFontit, [this](frmFontit& f) {
        EXPECT_EQ(f.txtFontName(1)->text(), QStringLiteral("Arial"));
        EXPECT_EQ(f.txtFontSize(1)->text(), QStringLiteral("11"));
        EXPECT_EQ(f.chkFontBold(1)->value(), 1);
        EXPECT_EQ(f.chkFontItalic(7)->value(), 1);
        EXPECT_EQ(f.chkFontBold(0)->value(), 0);
        kuvakaappaus(f, QStringLiteral("frmFontit"));
        // Something has to change before the cancel, or a dialog that saved anyway would leave the
        // same file.
        f.txtFontName(1)->setText(QStringLiteral("Courier New"));
        f.cmdPeruuta->press();
    });
    EXPECT_EQ(lueTiedosto(tiedosto), ennen);
}

TEST_F(Tulostusasetukset, ChoosingAFontFillsTheRowFromThePrinterFontsAndCancelKeepsIt)
{
    avaa<frmFontit>(NaytaFontit, [](frmFontit& f) {
        // The starting values differ from the ones to be chosen in both name and size, so a choice
        // that did nothing would be seen.
        f.txtFontName(3)->setText(QStringLiteral("Arial"));
        f.txtFontSize(3)->setText(QStringLiteral("9"));
        // Queues the answer for the next font dialog: the name, the size, bold and italic. It must
        // be set before the button is pressed, because the press does not return until the dialog
        // has been answered.
        forms::seams::nextFont(QStringLiteral("Courier New"), 12, true, true);
        f.cmdValitse(3)->press();
        EXPECT_EQ(f.txtFontName(3)->text(), QStringLiteral("Courier New"));
        EXPECT_EQ(f.txtFontSize(3)->text(), QStringLiteral("12"));
        EXPECT_EQ(f.chkFontBold(3)->value(), 1);
        EXPECT_EQ(f.chkFontItalic(3)->value(), 1);
        forms::seams::nextCancel();
        f.cmdValitse(3)->press();
        EXPECT_EQ(f.txtFontName(3)->text(), QStringLiteral("Courier New"));
        EXPECT_EQ(f.txtFontSize(3)->text(), QStringLiteral("12"));
        f.cmdPeruuta->press();
    });
    const auto nahdyt = forms::seams::dialogsShown();
    // The cancelled dialog was shown as well and counts, hence two. The flag is tested as a bit,
    // since others may be set beside it.
    ASSERT_EQ(nahdyt.size(), 2);
    EXPECT_EQ(nahdyt[0].kind, QStringLiteral("font"));
    EXPECT_TRUE(nahdyt[0].flags & forms::cdlCFPrinterFonts);
}

TEST_F(Tulostusasetukset, TheLogoDialogWritesItsKeysOneByOneAndShowsThePictures)
{
    const QString tiedosto = yritysKansio() + QStringLiteral("logot.oma");
    // A key the dialog knows nothing about. It has to be there after the OK, which it would not be
    // if the file were written anew.
    kirjoitaTiedosto(tiedosto, "MUU = arvo\r\n");
    const QString png = kuva(QStringLiteral("Logo.png"), 40, 20);
    avaa<frmLogo>(NaytaLogo, [&](frmLogo& f) {
        EXPECT_EQ(f.caption(), QStringLiteral("Logojen määrittely"));
        // The label counts from 1 and the row from 0, so row 3 is @LOGO4. The keys in the file
        // follow the row instead: the picture of row 1 is stored as LOGO1 and its width as
        // LEVEYS1.
        EXPECT_EQ(f.lblLogo(3)->caption(), QStringLiteral("@LOGO4"));
        f.txtLogo(1)->setText(png);
        // The preview follows the text at once, without waiting for the OK.
        EXPECT_FALSE(f.picLogo(1)->picture().isNull());
        f.txtLeveys(1)->setText(QStringLiteral("3,5"));
        f.cmdOK->press();
    });
    EXPECT_EQ(fe_LueIni(tiedosto, {}, QStringLiteral("MUU")), QStringLiteral("arvo"));
    // A picture in the company folder is kept relative to it.
    EXPECT_EQ(fe_LueIni(tiedosto, {}, QStringLiteral("LOGO1")), QFileInfo(png).fileName());
    EXPECT_EQ(fe_LueIni(tiedosto, {}, QStringLiteral("LEVEYS1")), QStringLiteral("3,5"));
    EXPECT_EQ(fe_LueIni(tiedosto, {}, QStringLiteral("KORKEUS1")), QString());
    EXPECT_EQ(fe_LueIni(tiedosto, {}, QStringLiteral("LOGO3")), QString());

    avaa<frmLogo>(NaytaLogo, [&](frmLogo& f) {
        // The file holds just the name Logo.png, and the dialog shows the full path again when it
        // opens.
        EXPECT_EQ(f.txtLogo(1)->text(), png);
        EXPECT_EQ(f.txtLeveys(1)->text(), QStringLiteral("3,5"));
        EXPECT_FALSE(f.picLogo(1)->picture().isNull());
        EXPECT_TRUE(f.picLogo(0)->picture().isNull());
        kuvakaappaus(f, QStringLiteral("frmLogo"));
        f.cmdPeruuta->press();
    });
}

TEST_F(Tulostusasetukset, AFileThatIsNoPictureGivesTheMessageAndEmptiesThePath)
{
    struct Tapaus {
        const char* nimi;
        QByteArray sisalto;
    };
    // A .wmf is never read here, whatever it holds.
    QByteArray pngTavut;
    {
        // A helper file, made for its bytes: they go into a .wmf below, so that a picture which
        // would otherwise be readable is refused because of its name.
        const QString apu = kuva(QStringLiteral("apu.png"), 4, 4);
        pngTavut = lueTiedosto(apu);
    }
    // Three ways to fail: text under a picture's name, a good picture under .wmf, and a file with
    // no bytes at all.
    const Tapaus tapaukset[] = {{"teksti.png", "ei kuva"}, {"kuva.wmf", pngTavut}, {"tyhja.jpg", ""}};
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const QString polku = kirjoitaTiedosto(yritysKansio() + QString::fromLatin1(t.nimi), t.sisalto);
        // The answer is set before the dialog opens, because the message comes up inside the
        // setText of the driver.
        forms::seams::expectMessage(QStringLiteral("Valittu kuva ei kelpaa."), forms::vbOK);
        avaa<frmLogo>(NaytaLogo, [&](frmLogo& f) {
            f.txtLogo(2)->setText(polku);
            EXPECT_EQ(f.txtLogo(2)->text(), QString());
            EXPECT_TRUE(f.picLogo(2)->picture().isNull());
            f.cmdPeruuta->press();
        });
        const auto laatikot = forms::seams::shownBoxes();
        ASSERT_FALSE(laatikot.isEmpty());
        // The newest box is looked at, as the earlier cases may have left theirs in the list.
        EXPECT_EQ(laatikot.back().title, KuvaEiKelpaa);
        EXPECT_EQ(laatikot.back().buttons, forms::vbInformation);
        EXPECT_EQ(laatikot.back().prompt, fe_KuvaEiKelpaaViesti());
    }
    EXPECT_TRUE(fe_KuvaEiKelpaaViesti().startsWith(QStringLiteral("Valittu kuva ei kelpaa.\n\n*.wmf kuvan")));
    EXPECT_TRUE(fe_KuvaEiKelpaaViesti().endsWith(QStringLiteral("\nkäsittelevät aihetta tarkemmin")));
}

TEST_F(Tulostusasetukset, AMissingLogoFileIsSilentAndLeavesThePreviewEmpty)
{
    avaa<frmLogo>(NaytaLogo, [&](frmLogo& f) {
        // Unlike a file that cannot be read as a picture, a path with no file behind it keeps its
        // text and brings no message.
        f.txtLogo(0)->setText(yritysKansio() + QStringLiteral("eiole.png"));
        EXPECT_EQ(f.txtLogo(0)->text(), yritysKansio() + QStringLiteral("eiole.png"));
        EXPECT_TRUE(f.picLogo(0)->picture().isNull());
        // Here the folder does not exist either, and the name begins with a control character. The
        // escape ends before the k, which is not a hexadecimal digit, so the character is 1 and
        // the rest reads kuva.png.
        f.txtLogo(0)->setText(QStringLiteral("/ei/kansiota/\x01kuva.png"));
        f.cmdPeruuta->press();
    });
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
}

TEST_F(Tulostusasetukset, ALogoPathTypedKeyByKeyPassesItsFoldersSilentlyAndEndsWithThePicture)
{
    const QString png = kuva(QStringLiteral("Logo.png"), 40, 20);
    avaa<frmLogo>(NaytaLogo, [&](frmLogo& f) {
        // Typed keys go to the control that has the focus, so the window is activated and the
        // row's editor focused before the typing starts.
        testtuki::aktivoi(&f);
        f.txtLogo(1)->editor()->setFocus();
        QApplication::processEvents();
        // Every "/" on the way ends the path of a folder that holds files.
        testtuki::kirjoitaTaydellaVauhdilla(&f, png);
        EXPECT_EQ(f.txtLogo(1)->text(), png);
        EXPECT_FALSE(f.picLogo(1)->picture().isNull());
        kuvakaappaus(f, QStringLiteral("frmLogo-kirjoitettu"));
        f.cmdPeruuta->press();
    });
    // The boxes are counted at the end, so this covers the unfinished paths on the way as well,
    // such as the one ending in "Logo.pn".
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
}

TEST_F(Tulostusasetukset, AFolderOrAMissingFileLeavesThePreviewEmptyWithoutAMessageAndKeepsThePath)
{
    const QString png = kuva(QStringLiteral("Logo.png"), 40, 20);
    const QString kansio = yritysKansio() + QStringLiteral("logot");
    ASSERT_TRUE(QDir().mkpath(kansio));
    // The folder gets a picture so that it is not empty and so that "/Ku" below is the beginning
    // of a name that exists.
    kuva(QStringLiteral("logot/Kuva.png"), 10, 10);
    // The stages of typing or cutting a path: the company folder, a folder without and with its
    // slash, a name just begun, and a name one letter short of Logo.png. None of them is a file,
    // so the preview empties and the text stays.
    const QString polut[] = {yritysKansio(), kansio, kansio + u'/', kansio + QStringLiteral("/Ku"),
                             yritysKansio() + QStringLiteral("Logo.pn")};
    avaa<frmLogo>(NaytaLogo, [&](frmLogo& f) {
        for (const QString& polku : polut) {
            SCOPED_TRACE(polku.toStdString());
            // A picture first, so that the preview has something to clear.
            f.txtLogo(3)->setText(png);
            ASSERT_FALSE(f.picLogo(3)->picture().isNull());
            f.txtLogo(3)->setText(polku);
            EXPECT_EQ(f.txtLogo(3)->text(), polku);
            EXPECT_TRUE(f.picLogo(3)->picture().isNull());
        }
        f.cmdPeruuta->press();
    });
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
}

TEST_F(Tulostusasetukset, ChoosingALogoStartsInTheRowsFolderAndCancelChangesNothing)
{
    const QString png = kuva(QStringLiteral("Valittu.png"), 10, 10);
    avaa<frmLogo>(NaytaLogo, [&](frmLogo& f) {
        // The queued file answers the first press and the queued cancel the second. The path after
        // the cancel is therefore the one the first press gave.
        forms::seams::nextFile(png);
        f.cmdValitse(1)->press();
        EXPECT_EQ(f.txtLogo(1)->text(), png);
        EXPECT_FALSE(f.picLogo(1)->picture().isNull());
        forms::seams::nextCancel();
        f.cmdValitse(1)->press();
        EXPECT_EQ(f.txtLogo(1)->text(), png);
        f.cmdPeruuta->press();
    });
    const auto nahdyt = forms::seams::dialogsShown();
    ASSERT_EQ(nahdyt.size(), 2);
    EXPECT_EQ(nahdyt[0].kind, QStringLiteral("open"));
    // The title counts from 1, so the button of row 1 asks for logo 2.
    EXPECT_EQ(nahdyt[0].title, QStringLiteral("Valitse logo 2"));
    EXPECT_TRUE(nahdyt[0].filter.startsWith(QStringLiteral("Kaikki kuvatiedostot|*.bmp;*.ico;*.wmf;")));
}

TEST_F(Tulostusasetukset, TheFreeTextStartRoundTripsItsFile)
{
    const QString tiedosto = yritysKansio() + QStringLiteral("vapaa.oma");
    struct Tapaus {
        const char* sisalto; // nullptr: no file
        bool vasen;
    };
    // Only the exact word True selects the left edge. No file, False, true in small letters and
    // any other text such as x all give the start at Nimike.
    for (const Tapaus t : {Tapaus{nullptr, false}, Tapaus{"True\r\n", true}, Tapaus{"False\r\n", false},
                           Tapaus{"true\r\n", false}, Tapaus{"x\r\n", false}}) {
        SCOPED_TRACE(t.sisalto ? t.sisalto : "no file");
        // Removing the file first keeps the case without one from reading what an earlier round
        // left.
        QFile::remove(tiedosto);
        if (t.sisalto)
            kirjoitaTiedosto(tiedosto, t.sisalto);
        avaa<frmVapaaReuna>(NaytaVapaaReuna, [&](frmVapaaReuna& f) {
            EXPECT_EQ(f.optVasen->value(), t.vasen);
            EXPECT_EQ(f.optNimike->value(), !t.vasen);
            f.cmdPeruuta->press();
        });
    }
    avaa<frmVapaaReuna>(NaytaVapaaReuna, [&](frmVapaaReuna& f) {
        kuvakaappaus(f, QStringLiteral("frmVapaaReuna"));
        // The last case left x in the file, so the dialog opened with Nimike chosen and this is a
        // real change. The next opening turns it back, which shows that False is written out and
        // not left as a missing file.
        f.optVasen->setValue(true);
        f.cmdOK->press();
    });
    EXPECT_EQ(fe_LueYksiRivi(tiedosto), QStringLiteral("True"));
    avaa<frmVapaaReuna>(NaytaVapaaReuna, [&](frmVapaaReuna& f) {
        EXPECT_TRUE(f.optVasen->value());
        f.optNimike->setValue(true);
        f.cmdOK->press();
    });
    EXPECT_EQ(fe_LueYksiRivi(tiedosto), QStringLiteral("False"));
}

TEST_F(Tulostusasetukset, TheGiroAmountSettingRoundTripsAndSetsTheCancelFlag)
{
    const QString tiedosto = yritysKansio() + QStringLiteral("loppusum.oma");
    // 5 is neither of the values the dialog sets, so the 0 after the OK and the -1 after the
    // cancel must both come from the dialog itself.
    Peruttu = 5;
    avaa<frmLoppusummanTulostuminen>(NaytaLoppusummanTulostuminen, [&](frmLoppusummanTulostuminen& f) {
        EXPECT_EQ(f.caption(), QStringLiteral("Loppusumman tulostumisen määritys"));
        kuvakaappaus(f, QStringLiteral("frmLoppusummanTulostuminen"));
        f.chkEiLoppusummaa->setValue(1);
        f.cmdOK->press();
    });
    EXPECT_EQ(Peruttu, 0);
    EXPECT_EQ(fe_LueIni(tiedosto, {}, QStringLiteral("chkEiLoppusummaa")), QStringLiteral("1"));
    const QByteArray ennen = lueTiedosto(tiedosto);
    avaa<frmLoppusummanTulostuminen>(NaytaLoppusummanTulostuminen, [&](frmLoppusummanTulostuminen& f) {
        EXPECT_EQ(f.chkEiLoppusummaa->value(), 1);
        // The box is cleared before the cancel, so a save would turn the stored 1 into 0 and the
        // byte comparison would show it.
        f.chkEiLoppusummaa->setValue(0);
        f.cmdPeruuta->press();
    });
    EXPECT_EQ(Peruttu, -1);
    EXPECT_EQ(lueTiedosto(tiedosto), ennen);
}

TEST_F(Tulostusasetukset, TheLeftMarginIsOneCentimetreWithoutItsFile)
{
    const QString tiedosto = yritysKansio() + QStringLiteral("vasmarg.oma");
    // This has to come before the loop, which creates the file. The default of 1 cm holds only
    // while there is no file.
    EXPECT_DOUBLE_EQ(VasenMarginaali(), 1.0);
    struct Tapaus {
        const char* sisalto;
        double cm;
    };
    // An empty file gives 0 and not the default, so it is the file's existence that decides, not
    // its contents. The number may have a comma or a point: 2,5 and 2.5 are both 2.5 cm.
    for (const Tapaus t : {Tapaus{"", 0.0}, Tapaus{"2,5\r\n", 2.5}, Tapaus{"2.5\r\n", 2.5}, Tapaus{"0\r\n", 0.0}}) {
        SCOPED_TRACE(t.sisalto);
        kirjoitaTiedosto(tiedosto, t.sisalto);
        EXPECT_DOUBLE_EQ(VasenMarginaali(), t.cm);
    }
}

/*
 * Exercises the program's general routines: start values, path set-up, help, sent keys, form
 * set-up, beeps and field names. The routines work on program-wide variables such as
 * OhjelmaKansio, SalausAvain and Kayttooikeus, which AsetaKaynnistysarvot sets before every test.
 * A test then changes a variable, the settings file or the current folder and calls the routine to
 * see the effect. Small forms defined here play the windows, and the results are read from their
 * controls, from forms::seams and from the collected error reports.
 */
#include "shell/startup/yleisrutiinit.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/form.h"
#include "platform/forms/keys.h"
#include "platform/forms/menu.h"
#include "platform/forms/othercontrols.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/runtime/error.h"
#include "platform/runtime/folders.h"
#include "shared/errors/virheraportti.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/settings/ohjelmanasetukset.h"
#include "support/ohjelmatesti.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

using namespace kolvek;

namespace {

class Yleisrutiinit : public testtuki::OhjelmaTesti {
protected:
    // The base goes first because the start values are taken from the folders it sets up.
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        AsetaKaynnistysarvot();
    }
};

TEST_F(Yleisrutiinit, StartValuesComeFromTheFolderRulesAndTheSettings)
{
    EXPECT_EQ(Kayttooikeus, -1);
    EXPECT_EQ(OhjelmaKoodi, "QZ");
    EXPECT_EQ(OhjelmaKansio, ohjelmaKansio());
    EXPECT_TRUE(TilapaisKansio.startsWith(tilapaisKansio())) << TilapaisKansio.toStdString();
    EXPECT_TRUE(TilapaisKansio.endsWith('/'));
    EXPECT_NE(TilapaisKansio, tilapaisKansio()); // a private folder of its own
    EXPECT_TRUE(QFileInfo(TilapaisKansio).isDir());
    EXPECT_TRUE(OhjeTiedosto.startsWith(ohjelmaKansio()));
    // Day and month may have one or two digits and the year must have four, so both 5.3.2005 and
    // 15.12.2005 pass.
    EXPECT_TRUE(VersioPaiva.contains(QRegularExpression("^\\d{1,2}\\.\\d{1,2}\\.\\d{4}$")));
    EXPECT_FALSE(SalausAvain.isEmpty()); // the built-in key
    EXPECT_EQ(YritysKansio, "");
    EXPECT_EQ(TyovaiheetKaytossa, 0);
    EXPECT_EQ(PiippausSallittu, 0);
}

TEST_F(Yleisrutiinit, TheEncryptionKeyIsASettingWhoseEmptyValueCounts)
{
    // Taken before the first case writes a settings file, so this is the key used when no setting
    // names one.
    const QString sisainen = SalausAvain;
    // A file without the name leaves the built-in key, and the name is found in either letter
    // case. A name with nothing after it gives an empty key, not the built-in one. A value of 300
    // characters is cut to 255.
    const struct {
        QByteArray tiedosto;
        QString avain;
    } tapaukset[] = {
        {"TUKISIVUSTO = https://x.fi/\r\n", sisainen},
        {"salausavain = Oma avain 1\r\n", "Oma avain 1"},
        {"SALAUSAVAIN = \r\n", ""},
        {"SALAUSAVAIN =\r\n", ""},
        {"SALAUSAVAIN = " + QByteArray(300, 'k') + "\r\n", QString(255, 'k')},
    };
    for (const auto& t : tapaukset) {
        kirjoitaTiedosto(OhjelmanAsetustiedosto(), t.tiedosto);
        AsetaKaynnistysarvot();
        EXPECT_EQ(SalausAvain, t.avain) << t.tiedosto.toStdString();
    }
}

TEST_F(Yleisrutiinit, PathSetUpGivesTheFoldersOneEndSeparator)
{
    // The program folder is given once with its end slash and once without, and the current folder
    // without one; the results must be the same in both rounds.
    for (const QString& ohjelma : {ohjelmaKansio(), ohjelmaKansio().chopped(1)}) {
        qputenv("KOLVEK_KANSIO", ohjelma.toLocal8Bit());
        vb::setCurrentFolder(yritysKansio().chopped(1));
        // The start values already put the right folder here, so without this wrong one the check
        // below would pass even if AlustaPolut left the variable alone.
        OhjelmaKansio = yritysKansio(); // the company list had the root here
        AlustaPolut();
        EXPECT_EQ(OhjelmaKansio, ohjelmaKansio());
        EXPECT_EQ(YritysKansio, yritysKansio());
    }
    // Names keep their case: they are not found by a lower-cased spelling
    // outside the runtime.
    const QString iso = ohjelmaKansio() + "Yritys Oy/";
    QDir().mkpath(iso);
    vb::ChDir(iso);
    AlustaPolut();
    EXPECT_EQ(YritysKansio, iso);
    EXPECT_TRUE(raportit.isEmpty());
}

// CommonDialog1 is null when dialogilla is false, which makes the form a window that has no dialog
// to lend to the help commands.
class frmOhjeellinen : public forms::Form {
public:
    forms::CommonDialog* CommonDialog1;
    explicit frmOhjeellinen(bool dialogilla = true) : Form(QStringLiteral("frmOhjeellinen"))
    {
        CommonDialog1 = dialogilla ? new forms::CommonDialog(this, QStringLiteral("CommonDialog1")) : nullptr;
    }
};

TEST_F(Yleisrutiinit, HelpCommandsUseTheWindowsCommonDialogOrOneOfTheirOwn)
{
    frmOhjeellinen ikkuna;
    OhjeSisallys(ikkuna);
    OhjeEtsi(ikkuna);
    OhjeOhje(ikkuna);
    const auto ohjeet = forms::seams::dialogsShown();
    ASSERT_EQ(ohjeet.size(), 3);
    // In the order of the calls above: OhjeSisallys gives 3, OhjeEtsi 261 and OhjeOhje 4.
    const int komennot[] = {3, 261, 4};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ohjeet[i].kind, "help");
        EXPECT_EQ(ohjeet[i].helpFile, OhjeTiedosto);
        EXPECT_EQ(ohjeet[i].helpCommand, komennot[i]);
    }
    EXPECT_TRUE(raportit.isEmpty());

    // A window without a dialog (the pick lists) shows the help all the same.
    frmOhjeellinen ilman(false);
    OhjeSisallys(ilman);
    OhjeEtsi(ilman);
    OhjeOhje(ilman);
    EXPECT_TRUE(raportit.isEmpty());
    // The list of shown dialogs keeps growing through the test, so the first window's three are
    // skipped.
    const auto ilmanOhjeet = forms::seams::dialogsShown().mid(3);
    ASSERT_EQ(ilmanOhjeet.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ilmanOhjeet[i].kind, "help");
        EXPECT_EQ(ilmanOhjeet[i].helpFile, OhjeTiedosto);
        EXPECT_EQ(ilmanOhjeet[i].helpCommand, komennot[i]);
    }
}

// The main window's four lock-key indicators and a box that takes keys.
class frmMDI : public forms::Form {
public:
    forms::KeyState* ilmaisimet[4];
    forms::TextBox* txtKoe;
    frmMDI() : Form(QStringLiteral("frmMDI"))
    {
        const char* nimet[4] = {"capsLockState", "numLockState", "insertState", "scrollLockState"};
        // The index is also the indicator's style, and the test picks indicators by
        // forms::CapsLock and its fellows, so the order of the names must follow those constants.
        for (int i = 0; i < 4; ++i) {
            ilmaisimet[i] = new forms::KeyState(this, QString::fromLatin1(nimet[i]));
            ilmaisimet[i]->setStyle(i);
        }
        txtKoe = new forms::TextBox(this, QStringLiteral("txtKoe"));
    }
};

TEST_F(Yleisrutiinit, SendingKeysPutsTheLockKeysBack)
{
    frmMDI& paa = forms::get<frmMDI>();
    paa.Show();
    // Sent keys go to the control that has the focus, so the box must have it before
    // LahetaNappaimia is called.
    paa.txtKoe->setFocus();
    // Start from a known state: the lock-key model is program-wide.
    paa.ilmaisimet[forms::CapsLock]->setValue(true);
    paa.ilmaisimet[forms::NumLock]->setValue(false);
    paa.ilmaisimet[forms::InsertLock]->setValue(true);
    paa.ilmaisimet[forms::ScrollLock]->setValue(false);
    // Something handling the keys flips the lock keys.
    paa.txtKoe->Change += [&] {
        paa.ilmaisimet[forms::CapsLock]->setValue(false);
        paa.ilmaisimet[forms::NumLock]->setValue(true);
    };
    LahetaNappaimia("abc", -1);
    EXPECT_EQ(paa.txtKoe->text(), "abc");
    // Caps Lock was turned off and Num Lock on during the sending, so putting back is tested in
    // both directions. The other two were not touched and must simply stay as they were.
    EXPECT_TRUE(paa.ilmaisimet[forms::CapsLock]->value());
    EXPECT_FALSE(paa.ilmaisimet[forms::NumLock]->value());
    EXPECT_TRUE(paa.ilmaisimet[forms::InsertLock]->value());
    EXPECT_FALSE(paa.ilmaisimet[forms::ScrollLock]->value());

    // The brace is never closed, so the text is not a valid key sequence. The failure must end up
    // as one error report and not as an exception in the test.
    LahetaNappaimia("{VIRHE", -1);
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raportit[0].moduuli, "frmLasku");
    EXPECT_EQ(raportit[0].rutiini, "LahetaNappaimia");
}

// A work window with two Data controls and the menus the rights concern.
class frmTyoikkuna : public forms::Form {
public:
    forms::DataControl* datAsiakas;
    forms::DataControl* datTuote;
    forms::MenuItem* mnuTyovaihe;
    forms::MenuItem* mnuTyovaiheLaskunsyotto;
    forms::MenuItem* mnuTyovaiheMyyntireskontra;
    forms::MenuItem* mnuTilasto;
    frmTyoikkuna() : Form(QStringLiteral("frmTyoikkuna"))
    {
        datAsiakas = new forms::DataControl(this, QStringLiteral("datAsiakas"));
        datTuote = new forms::DataControl(this, QStringLiteral("datTuote"));
        mnuTyovaihe = new forms::MenuItem(this, QStringLiteral("mnuTyovaihe"));
        // The two work-phase items are children of mnuTyovaihe, so that menu has to be created
        // before them.
        mnuTyovaiheLaskunsyotto = new forms::MenuItem(mnuTyovaihe, QStringLiteral("mnuTyovaiheLaskunsyotto"));
        mnuTyovaiheMyyntireskontra = new forms::MenuItem(mnuTyovaihe, QStringLiteral("mnuTyovaiheMyyntireskontra"));
        mnuTilasto = new forms::MenuItem(this, QStringLiteral("mnuTilasto"));
    }
};

TEST_F(Yleisrutiinit, FormSetUpGivesTheConnectStringAndAppliesTheRights)
{
    frmTyoikkuna taysin;
    AlustaLomake(taysin);
    EXPECT_EQ(taysin.datAsiakas->connectString(), "Access 2000;");
    EXPECT_EQ(taysin.datTuote->connectString(), "Access 2000;");
    EXPECT_TRUE(taysin.mnuTyovaiheMyyntireskontra->visible());
    EXPECT_TRUE(taysin.mnuTilasto->visible());

    // The start value was -1, full rights. The rights are applied when AlustaLomake runs, so a new
    // window is set up after the change; the connect string must come regardless of them.
    Kayttooikeus = 0;
    frmTyoikkuna rajoitetusti;
    AlustaLomake(rajoitetusti);
    EXPECT_EQ(rajoitetusti.datTuote->connectString(), "Access 2000;");
    EXPECT_TRUE(rajoitetusti.mnuTyovaiheLaskunsyotto->visible());
    EXPECT_FALSE(rajoitetusti.mnuTyovaiheMyyntireskontra->visible());
    EXPECT_FALSE(rajoitetusti.mnuTilasto->visible());
}

TEST_F(Yleisrutiinit, TheBeepSoundsOnlyWhenAllowed)
{
    // PiippausSallittu is 0 after the set-up, so this first call must stay silent.
    Piippaa();
    EXPECT_EQ(forms::seams::beeps(), 0);
    PiippausSallittu = -1;
    Piippaa();
    EXPECT_EQ(forms::seams::beeps(), 1);
    // These two have no expectation of their own; it is enough that they run through without
    // failing.
    EraAjoAlkaa();
    EraAjoPaattyy();
}

TEST_F(Yleisrutiinit, AFieldNameIsFoundByItsOrdinal)
{
    jet::Database db = jet::CreateDatabase(tilapaisKansio() + "kentat.tmp", ";LANGID=0x040B;CP=1252;COUNTRY=0");
    db.Execute("CREATE TABLE Asiakkaat (Asiakasnumero LONG, [Nimi 1] TEXT(50), Postitoimipaikka TEXT(30))");
    jet::Recordset rs = db.OpenRecordset("SELECT * FROM Asiakkaat");
    EXPECT_EQ(KentanNimi(rs, 0), "Asiakasnumero");
    EXPECT_EQ(KentanNimi(rs, 1), "Nimi 1");
    EXPECT_EQ(KentanNimi(rs, 2), "Postitoimipaikka");
    // Ordinals start from 0, so three fields end at 2, and the next one raises an error instead of
    // giving an empty name.
    EXPECT_THROW(KentanNimi(rs, 3), vb::Error);
    rs.Close();
    db.Close();
}

} // namespace

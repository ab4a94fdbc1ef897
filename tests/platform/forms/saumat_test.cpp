// The seams every later test leans on: message and input boxes answered
// from a queue, common dialogs, recorded program starts, timers, End and
// the beep.

#include "lomaketesti.h"

#include "platform/forms/application.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/othercontrols.h"
#include "platform/forms/shell.h"
#include "platform/runtime/environment.h"
#include "platform/runtime/error.h"

#include <QDir>

namespace {

using namespace forms;

// Gives the dialog and timer tests a loaded form to work on. The controls are created in the
// constructor with the form as parent, so a test can use them as soon as get() returns.
class frmDialogi : public Form {
public:
    CommonDialog* CommonDialog1;
    Timer* Timer1;
    // Raised only by the Tick handler below, so it equals the number of ticks the timer has
    // delivered.
    int tikit = 0;
    frmDialogi() : Form(QStringLiteral("frmDialogi"))
    {
        CommonDialog1 = new CommonDialog(this, "CommonDialog1");
        Timer1 = new Timer(this, "Timer1");
        Timer1->setInterval(1000);
        Timer1->Tick += [this] { ++tikit; };
    }
};

// Adds nothing to the shared fixture; it gives these tests their suite name and lets them call
// helpers such as yritysKansio() and keraaVirheet().
class Saumat : public testtuki::LomakeTesti {};

TEST_F(Saumat, ViestiruudutVastaavatJonostaJaOtsikkoOnSovelluksen)
{
    // Expectations are queued in the order the boxes open further down. The text need only be a
    // part of the prompt: "ei tunnistettu" answers the longer account number message.
    seams::expectMessage("Lopetetaanko Kolvek Laskutus?", vbYes);
    seams::expectMessage("ei tunnistettu", vbOK);
    seams::expectInput("Montako riviä paperille", "4");
    seams::expectInput("Anna päivämäärä", "");

    // The second button, No, is the default here, so getting vbYes shows that the answer came from
    // the queue and not from the default.
    EXPECT_EQ(MsgBox("Lopetetaanko Kolvek Laskutus?", vbYesNo + vbQuestion + vbDefaultButton2), vbYes);
    EXPECT_EQ(MsgBox("Tietoa x ei tunnistettu suomalaiseksi tai IBAN tilinumeroksi", vbCritical, "TUNTEMATON TILI"),
              vbOK);
    EXPECT_EQ(InputBox("Montako riviä paperille", "Tarrat", "4"), "4");
    EXPECT_EQ(InputBox("Anna päivämäärä"), "");

    const QList<seams::ShownBox> ruudut = seams::shownBoxes();
    ASSERT_EQ(ruudut.size(), 4);
    // The first call gave no title, so the box falls back to the application's title.
    EXPECT_EQ(ruudut[0].title, vb::appTitle());
    EXPECT_EQ(ruudut[0].buttons, vbYesNo + vbQuestion + vbDefaultButton2);
    EXPECT_EQ(ruudut[1].title, "TUNTEMATON TILI");
    EXPECT_TRUE(ruudut[2].input);
    EXPECT_EQ(ruudut[2].title, "Tarrat");
    EXPECT_TRUE(seams::pendingExpectations().isEmpty());
}

TEST_F(Saumat, OdottamatonRuutuOnVirheJaVastaaOletuspainikkeella)
{
    // From here on failures are collected in the list instead of failing this test. The sizes
    // checked below are running totals, so each step must add exactly one.
    QStringList* virheet = keraaVirheet();
    // Nothing is queued. Default button 2 of a Yes/No box is No, which becomes the answer.
    EXPECT_EQ(MsgBox("Poistetaanko rivi?\nSitä ei saa takaisin.", vbYesNo + vbDefaultButton2), vbNo);
    ASSERT_EQ(virheet->size(), 1);
    EXPECT_TRUE(virheet->first().contains("Poistetaanko rivi?")) << virheet->first().toStdString();

    // The wrong box first in the queue; an answer the box has no button for.
    seams::expectMessage("Tallennetaanko?", vbYes);
    EXPECT_EQ(MsgBox("Jatketaanko?", vbOKCancel), vbOK);
    EXPECT_EQ(virheet->size(), 2);
    // vbYes is not a button of an OK-only box, so the call records a failure and returns vbOK.
    EXPECT_EQ(MsgBox("Tallennetaanko?", vbOKOnly), vbOK);
    EXPECT_EQ(virheet->size(), 3);
    // An unexpected input box answers with empty text, not with the default "oletus" it was given.
    EXPECT_EQ(InputBox("Nimi?", "", "oletus"), "");
    EXPECT_EQ(virheet->size(), 4);
}

TEST_F(Saumat, PainikejoukotJaOletusvastaukset)
{
    // One row: the buttons argument, the answer its default button gives, and the full set of
    // answers the box can return.
    struct Tapaus {
        int painikkeet;
        int oletus;
        QList<int> vastaukset;
    };
    // The default button flag counts positions within the set: with Abort, Retry, Ignore the third
    // is vbIgnore. An icon flag such as vbExclamation must not disturb either result.
    const Tapaus tapaukset[] = {
        {vbOKOnly, vbOK, {vbOK}},
        {vbOKCancel + vbDefaultButton2, vbCancel, {vbOK, vbCancel}},
        {vbAbortRetryIgnore + vbDefaultButton3, vbIgnore, {vbAbort, vbRetry, vbIgnore}},
        {vbYesNoCancel, vbYes, {vbYes, vbNo, vbCancel}},
        {vbYesNo + vbDefaultButton2 + vbExclamation, vbNo, {vbYes, vbNo}},
        {vbRetryCancel, vbRetry, {vbRetry, vbCancel}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.painikkeet);
        EXPECT_EQ(msgBoxDefaultAnswer(t.painikkeet), t.oletus);
        // Runs through the answers from vbOK to vbNo, so answers missing from the row are checked
        // to be refused as well as listed ones accepted.
        for (int v = vbOK; v <= vbNo; ++v)
            EXPECT_EQ(msgBoxHasAnswer(t.painikkeet, v), t.vastaukset.contains(v)) << v;
    }
}

TEST_F(Saumat, TiedostovalintaSuodattimetKansioJaPeruutus)
{
    frmDialogi& f = get<frmDialogi>();
    CommonDialog* d = f.CommonDialog1;
    const QString kansio = yritysKansio() + "vuosi/";
    // The folder must exist before the dialog is answered, because the current folder is expected
    // to move there.
    QDir().mkpath(kansio);

    d->InitDir = yritysKansio();
    d->DialogTitle = "Valitse asiakaskortisto";
    d->Filter = "Kolvek asiakaskortisto (*.zoc)|*.zoc||";
    d->Flags = cdlOFNFileMustExist | cdlOFNHideReadOnly;
    d->DefaultExt = "zoc";
    // The queued name has no extension. DefaultExt "zoc" completes it, so both FileName and
    // FileTitle end in "Asiakkaat.zoc".
    seams::nextFile(kansio + "Asiakkaat");
    d->ShowOpen();
    EXPECT_EQ(d->FileName, kansio + "Asiakkaat.zoc");
    EXPECT_EQ(d->FileTitle, "Asiakkaat.zoc");
    // Choosing a file also moves the current folder to that file's folder. absolutePath() has no
    // closing slash, so one is added for the comparison.
    EXPECT_EQ(QDir::current().absolutePath() + "/", kansio);
    const seams::DialogShown nakyi = seams::dialogsShown().last();
    EXPECT_EQ(nakyi.kind, "open");
    EXPECT_EQ(nakyi.title, "Valitse asiakaskortisto");
    // 4096 for cdlOFNFileMustExist plus 4 for cdlOFNHideReadOnly.
    EXPECT_EQ(nakyi.flags, 4100);
    EXPECT_EQ(nakyi.initDir, yritysKansio());

    // Cancel: FileName stays; with CancelError it is error 32755.
    seams::nextCancel();
    // CancelError has not been set yet, so this cancel returns quietly.
    d->ShowSave();
    EXPECT_EQ(d->FileName, kansio + "Asiakkaat.zoc");
    d->CancelError = true;
    seams::nextCancel();
    try {
        d->ShowOpen();
        // Reached only if the cancel did not throw; FAIL() then leaves the test at once.
        FAIL() << "ei virhettä";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), 32755);
    }

    // A folder picked through a file name in it; NoChangeDir keeps the
    // current folder.
    QDir::setCurrent(ohjelmaKansio());
    // The queue supplies only a folder this time, so the file name has to come from here. The
    // result is the folder followed by "varmuus.kop".
    d->FileName = "varmuus.kop";
    d->DefaultExt.clear();
    d->Flags = cdlOFNNoChangeDir;
    seams::nextFolder(kansio);
    d->ShowSave();
    EXPECT_EQ(d->FileName, kansio + "varmuus.kop");
    EXPECT_EQ(QDir::current().absolutePath() + "/", ohjelmaKansio());

    // The filter is pairs of description and pattern split by bars. Each pair becomes one Qt
    // filter with semicolons turned into spaces, and the closing bars add no empty entry.
    EXPECT_EQ(parseFileFilter("Tekstit (*.txt)|*.txt;*.csv|Kaikki|*.*||"),
              QStringList({"Tekstit (*.txt) (*.txt *.csv)", "Kaikki (*.*)"}));
}

TEST_F(Saumat, VariFonttiTulostinJaOhje)
{
    frmDialogi& f = get<frmDialogi>();
    CommonDialog* d = f.CommonDialog1;
    seams::nextColor(0xC0FFC0);
    d->ShowColor();
    EXPECT_EQ(d->Color, 0xC0FFC0);
    // Italic is not given here, and FontItalic is expected to be false afterwards.
    seams::nextFont("Courier New", 10, true);
    d->Flags = cdlCFPrinterFonts;
    d->ShowFont();
    EXPECT_EQ(d->FontName, "Courier New");
    EXPECT_EQ(d->FontSize, 10);
    EXPECT_TRUE(d->FontBold);
    EXPECT_FALSE(d->FontItalic);
    seams::nextPrinter(3);
    d->ShowPrinter();
    EXPECT_EQ(d->Copies, 3);
    d->HelpFile = "kolvek.html";
    d->HelpCommand = cdlHelpPartialKey;
    d->HelpKey = "lasku";
    // Help takes no answer from the queue; the test reads what was asked for from the record of
    // shown dialogs.
    d->ShowHelp();
    const seams::DialogShown ohje = seams::dialogsShown().last();
    EXPECT_EQ(ohje.kind, "help");
    EXPECT_EQ(ohje.helpCommand, 261);
    EXPECT_EQ(ohje.helpKey, "lasku");

    // A queued answer of the wrong kind is a failure and a cancel.
    QStringList* virheet = keraaVirheet();
    seams::nextFile("/tmp/x.txt");
    // With CancelError off, the cancel caused by the wrong answer does not throw, and the
    // unchanged Color can be checked.
    d->CancelError = false;
    d->Color = 5;
    d->ShowColor();
    EXPECT_EQ(d->Color, 5);
    EXPECT_EQ(virheet->size(), 1);
    // The refused file answer stayed in the queue, so this dialog of the right kind receives it.
    d->ShowOpen();
    EXPECT_EQ(d->FileName, "/tmp/x.txt");
}

TEST_F(Saumat, OhjelmienKaynnistyksetKirjataan)
{
    // As with ShellExecute in Windows, a result above 32 means the start succeeded.
    EXPECT_GT(startProgram("iexplore.exe", {"https://esimerkki.fi/tuki.html"}), 32);
    EXPECT_GT(openDocument(yritysKansio() + "lasku.pdf"), 32);
    EXPECT_GT(openFolder(ohjelmaKansio()), 32);
    EXPECT_GT(openUrl("tel:0401234567"), 32);
    EXPECT_GT(openNotepad(ohjelmaKansio() + "sepaksi.txt"), 32);
    seams::setStartResult(2);
    EXPECT_EQ(openUrl("https://esimerkki.fi/"), 2);

    const QList<seams::Started> k = seams::started();
    // The start that returned 2 is recorded too, which makes six.
    ASSERT_EQ(k.size(), 6);
    EXPECT_EQ(k[0].kind, "program");
    EXPECT_EQ(k[0].arguments, QStringList({"https://esimerkki.fi/tuki.html"}));
    EXPECT_EQ(k[1].kind, "document");
    EXPECT_EQ(k[2].kind, "folder");
    EXPECT_EQ(k[3].target, "tel:0401234567");
    EXPECT_EQ(k[4].kind, "notepad");
    EXPECT_EQ(k[4].target, ohjelmaKansio() + "sepaksi.txt");
}

TEST_F(Saumat, AjastinTikittaaVainPyydettaessaJaLopetusKirjataan)
{
    frmDialogi& f = get<frmDialogi>();
    f.Show();
    DoEvents();
    // The timer is enabled with an interval of 1000, yet showing the form and handling events
    // brings no tick; only fireTick() does.
    EXPECT_EQ(f.tikit, 0);
    f.Timer1->fireTick();
    EXPECT_EQ(f.tikit, 1);
    f.Timer1->setEnabled(false);
    // A disabled timer ignores fireTick(), so the count stays at 1.
    f.Timer1->fireTick();
    EXPECT_EQ(f.tikit, 1);

    Beep();
    EXPECT_EQ(seams::beeps(), 1);
    clipboardSetText("405556-172");
    EXPECT_TRUE(clipboardHasText());
    EXPECT_EQ(clipboardGetText(), "405556-172");
    clipboardClear();
    EXPECT_FALSE(clipboardHasText());

    // End() returns to the caller here, so the lines after it run. It leaves no form loaded, so f
    // must not be used from this point on.
    End();
    EXPECT_TRUE(seams::endRequested());
    EXPECT_TRUE(loadedForms().isEmpty());
}

} // namespace

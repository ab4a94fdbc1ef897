// The seams every later test leans on: message and input boxes answered
// from a queue, common dialogs, recorded program starts, timers, End and
// the beep, and a screenshot of a small form (set KOLVEK_KUVAKANSIO to keep
// the picture for looking at it).

#include "lomaketesti.h"

#include "platform/forms/application.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/colors.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/containers.h"
#include "platform/forms/form.h"
#include "platform/forms/lists.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/othercontrols.h"
#include "platform/forms/shell.h"
#include "platform/runtime/environment.h"
#include "platform/runtime/error.h"

#include <QDir>
#include <QImage>

namespace {

using namespace forms;

// A small host form for the dialog and timer tests. It is reached through get(), and its controls
// exist once the constructor has run.
class frmDialogi : public Form {
public:
    CommonDialog* CommonDialog1;
    Timer* Timer1;
    // Counts delivered ticks; the timer test compares it before and after fireTick().
    int tikit = 0;
    frmDialogi() : Form(QStringLiteral("frmDialogi"))
    {
        CommonDialog1 = new CommonDialog(this, "CommonDialog1");
        Timer1 = new Timer(this, "Timer1");
        Timer1->setInterval(1000);
        // The handler holds a plain pointer to the form, so the timer must not tick after the form
        // is gone.
        Timer1->Tick += [this] { ++tikit; };
    }
};

// Only names the suite; the folders, error collecting and other helpers come from the base
// fixture.
class Saumat : public testtuki::LomakeTesti {};

// Queues four answers, opens four boxes in the same order, and then reads back what was shown. A
// box that took the wrong answer or left one unused shows up in the comparisons.
TEST_F(Saumat, MessageBoxesAnswerFromTheQueueAndTakeTheAppTitle)
{
    seams::expectMessage("Lopetetaanko Kolvek Laskutus?", vbYes);
    // Matching is by a part of the prompt, so this fits the message that also names the value "x".
    seams::expectMessage("ei tunnistettu", vbOK);
    seams::expectInput("Montako riviä paperille", "4");
    seams::expectInput("Anna päivämäärä", "");

    // The default of this box is No. A vbYes result can therefore come only from the queue.
    EXPECT_EQ(MsgBox("Lopetetaanko Kolvek Laskutus?", vbYesNo + vbQuestion + vbDefaultButton2), vbYes);
    EXPECT_EQ(MsgBox("Tietoa x ei tunnistettu suomalaiseksi tai IBAN tilinumeroksi", vbCritical, "TUNTEMATON TILI"),
              vbOK);
    EXPECT_EQ(InputBox("Montako riviä paperille", "Tarrat", "4"), "4");
    // An empty queued answer is a real answer and uses up its expectation; it is not treated as a
    // missing one.
    EXPECT_EQ(InputBox("Anna päivämäärä"), "");

    const QList<seams::ShownBox> ruudut = seams::shownBoxes();
    // The rows below are indexed directly, so the test must stop here if the count is wrong.
    ASSERT_EQ(ruudut.size(), 4);
    EXPECT_EQ(ruudut[0].title, vb::appTitle());
    EXPECT_EQ(ruudut[0].buttons, vbYesNo + vbQuestion + vbDefaultButton2);
    EXPECT_EQ(ruudut[1].title, "TUNTEMATON TILI");
    EXPECT_TRUE(ruudut[2].input);
    EXPECT_EQ(ruudut[2].title, "Tarrat");
    // Nothing may be left waiting once the four boxes have been answered.
    EXPECT_TRUE(seams::pendingExpectations().isEmpty());
}

TEST_F(Saumat, AnUnexpectedBoxIsAFailureAndAnswersWithItsDefaultButton)
{
    // Collects the failures that the calls below cause on purpose, so they can be counted. The
    // count is never reset: it goes 1, 2, 3, 4.
    QStringList* virheet = keraaVirheet();
    // With an empty queue the box still has to return something, and that is its default button,
    // here the second one, No.
    EXPECT_EQ(MsgBox("Poistetaanko rivi?\nSitä ei saa takaisin.", vbYesNo + vbDefaultButton2), vbNo);
    ASSERT_EQ(virheet->size(), 1);
    EXPECT_TRUE(virheet->first().contains("Poistetaanko rivi?")) << virheet->first().toStdString();

    // The wrong box first in the queue; an answer the box has no button for.
    seams::expectMessage("Tallennetaanko?", vbYes);
    // The prompt does not contain the queued text, so the box counts as unexpected and gives OK,
    // the first button.
    EXPECT_EQ(MsgBox("Jatketaanko?", vbOKCancel), vbOK);
    EXPECT_EQ(virheet->size(), 2);
    // The prompt matches this time, but an OK-only box cannot return vbYes. The call gives vbOK
    // and adds a failure.
    EXPECT_EQ(MsgBox("Tallennetaanko?", vbOKOnly), vbOK);
    EXPECT_EQ(virheet->size(), 3);
    // The third argument is the text the box would offer at first. It is not used as the answer
    // when nothing is queued.
    EXPECT_EQ(InputBox("Nimi?", "", "oletus"), "");
    EXPECT_EQ(virheet->size(), 4);
}

TEST_F(Saumat, EachButtonSetHasItsAnswersAndDefaultAnswer)
{
    // Pairs a buttons argument with its expected default answer and with all the answers that set
    // allows.
    struct Tapaus {
        int painikkeet;
        int oletus;
        QList<int> vastaukset;
    };
    // Rows without a default button flag expect the first button, as vbYesNoCancel gives vbYes.
    // With vbDefaultButton2, vbYesNo gives vbNo even when an icon flag is added to the sum.
    const Tapaus tapaukset[] = {
        {vbOKOnly, vbOK, {vbOK}},
        {vbOKCancel + vbDefaultButton2, vbCancel, {vbOK, vbCancel}},
        {vbAbortRetryIgnore + vbDefaultButton3, vbIgnore, {vbAbort, vbRetry, vbIgnore}},
        {vbYesNoCancel, vbYes, {vbYes, vbNo, vbCancel}},
        {vbYesNo + vbDefaultButton2 + vbExclamation, vbNo, {vbYes, vbNo}},
        {vbRetryCancel, vbRetry, {vbRetry, vbCancel}},
    };
    for (const Tapaus& t : tapaukset) {
        // Adds the buttons value to a failure message, so the failing row can be told apart from
        // the others.
        SCOPED_TRACE(t.painikkeet);
        EXPECT_EQ(msgBoxDefaultAnswer(t.painikkeet), t.oletus);
        // Tries every answer code in the range against the row, which catches both a missing
        // button and one too many.
        for (int v = vbOK; v <= vbNo; ++v)
            EXPECT_EQ(msgBoxHasAnswer(t.painikkeet, v), t.vastaukset.contains(v)) << v;
    }
}

// Follows one dialog object through open, save and cancel. Properties set for one step stay in
// force for the next, so the order of the steps matters.
TEST_F(Saumat, FileDialogsAnswerFromTheQueueWithFiltersFoldersAndCancel)
{
    frmDialogi& f = get<frmDialogi>();
    CommonDialog* d = f.CommonDialog1;
    const QString kansio = yritysKansio() + "vuosi/";
    // Creates the folder first, since the test later expects it to be the current folder, which a
    // missing one could not become.
    QDir().mkpath(kansio);

    d->InitDir = yritysKansio();
    d->DialogTitle = "Valitse asiakaskortisto";
    d->Filter = "Kolvek asiakaskortisto (*.zoc)|*.zoc||";
    d->Flags = cdlOFNFileMustExist | cdlOFNHideReadOnly;
    d->DefaultExt = "zoc";
    // Given without an extension on purpose of the check below: DefaultExt turns "Asiakkaat" into
    // "Asiakkaat.zoc".
    seams::nextFile(kansio + "Asiakkaat");
    d->ShowOpen();
    EXPECT_EQ(d->FileName, kansio + "Asiakkaat.zoc");
    EXPECT_EQ(d->FileTitle, "Asiakkaat.zoc");
    // Picking a file makes its folder the current one. The slash is added because absolutePath()
    // leaves it out.
    EXPECT_EQ(QDir::current().absolutePath() + "/", kansio);
    const seams::DialogShown nakyi = seams::dialogsShown().last();
    EXPECT_EQ(nakyi.kind, "open");
    EXPECT_EQ(nakyi.title, "Valitse asiakaskortisto");
    // The two flags set above add up as 4096 + 4, and the record keeps the sum unchanged.
    EXPECT_EQ(nakyi.flags, 4100);
    EXPECT_EQ(nakyi.initDir, yritysKansio());

    // Cancel: FileName stays; with CancelError it is error 32755.
    seams::nextCancel();
    d->ShowSave();
    EXPECT_EQ(d->FileName, kansio + "Asiakkaat.zoc");
    // Stays on for the rest of this test, but matters only for the next dialog, as the one after
    // it is not cancelled.
    d->CancelError = true;
    seams::nextCancel();
    try {
        d->ShowOpen();
        // FAIL() returns from the test, so the later steps do not run if the cancel did not throw.
        FAIL() << "ei virhettä";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), 32755);
    }

    // A folder picked through a file name in it; NoChangeDir keeps the
    // current folder.
    QDir::setCurrent(ohjelmaKansio());
    d->FileName = "varmuus.kop";
    // Without a default extension nothing can be appended, and the name keeps its own ".kop".
    d->DefaultExt.clear();
    d->Flags = cdlOFNNoChangeDir;
    seams::nextFolder(kansio);
    d->ShowSave();
    EXPECT_EQ(d->FileName, kansio + "varmuus.kop");
    // The current folder was set to the program folder just before the dialog, so a move to the
    // picked folder would be seen here.
    EXPECT_EQ(QDir::current().absolutePath() + "/", ohjelmaKansio());

    // A description keeps its own brackets and the real patterns follow in a second pair: "Tekstit
    // (*.txt)" with "*.txt;*.csv" gives "Tekstit (*.txt) (*.txt *.csv)".
    EXPECT_EQ(parseFileFilter("Tekstit (*.txt)|*.txt;*.csv|Kaikki|*.*||"),
              QStringList({"Tekstit (*.txt) (*.txt *.csv)", "Kaikki (*.*)"}));
}

TEST_F(Saumat, ColourFontPrinterAndHelpDialogsAnswerFromTheQueue)
{
    // The queued answers are used one at a time, each just before the dialog that takes it, and
    // come back through the properties of the same dialog object.
    frmDialogi& f = get<frmDialogi>();
    CommonDialog* d = f.CommonDialog1;
    seams::nextColor(0xC0FFC0);
    d->ShowColor();
    EXPECT_EQ(d->Color, 0xC0FFC0);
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
    d->ShowHelp();
    // Takes the latest record, because the colour, font and printer dialogs were shown before the
    // help.
    const seams::DialogShown ohje = seams::dialogsShown().last();
    EXPECT_EQ(ohje.kind, "help");
    EXPECT_EQ(ohje.helpCommand, 261);
    EXPECT_EQ(ohje.helpKey, "lasku");

    // A queued answer of the wrong kind is a failure and a cancel.
    QStringList* virheet = keraaVirheet();
    seams::nextFile("/tmp/x.txt");
    d->CancelError = false;
    // A value unlike the colour picked earlier, so that an unchanged property can be recognised
    // after the cancel.
    d->Color = 5;
    d->ShowColor();
    EXPECT_EQ(d->Color, 5);
    EXPECT_EQ(virheet->size(), 1);
    // The file answer was not used up by the colour dialog and is still first in the queue.
    d->ShowOpen();
    EXPECT_EQ(d->FileName, "/tmp/x.txt");
}

TEST_F(Saumat, ProgramStartsAreRecordedNotMade)
{
    EXPECT_GT(startProgram("iexplore.exe", {"https://esimerkki.fi/tuki.html"}), 32);
    EXPECT_GT(openDocument(yritysKansio() + "lasku.pdf"), 32);
    EXPECT_GT(openFolder(ohjelmaKansio()), 32);
    EXPECT_GT(openUrl("tel:0401234567"), 32);
    EXPECT_GT(openNotepad(ohjelmaKansio() + "sepaksi.txt"), 32);
    // Makes the next start report failure: 2 is not above 32, the limit the successful starts are
    // held to.
    seams::setStartResult(2);
    EXPECT_EQ(openUrl("https://esimerkki.fi/"), 2);

    const QList<seams::Started> k = seams::started();
    // Failed starts are recorded as well, so the call that returned 2 is the sixth entry.
    ASSERT_EQ(k.size(), 6);
    EXPECT_EQ(k[0].kind, "program");
    EXPECT_EQ(k[0].arguments, QStringList({"https://esimerkki.fi/tuki.html"}));
    EXPECT_EQ(k[1].kind, "document");
    EXPECT_EQ(k[2].kind, "folder");
    EXPECT_EQ(k[3].target, "tel:0401234567");
    EXPECT_EQ(k[4].kind, "notepad");
    EXPECT_EQ(k[4].target, ohjelmaKansio() + "sepaksi.txt");
}

TEST_F(Saumat, TimersTickOnlyWhenToldAndEndIsRecorded)
{
    frmDialogi& f = get<frmDialogi>();
    f.Show();
    DoEvents();
    // Handling events does not make the timer run by itself, so tests do not depend on the clock.
    EXPECT_EQ(f.tikit, 0);
    f.Timer1->fireTick();
    EXPECT_EQ(f.tikit, 1);
    f.Timer1->setEnabled(false);
    // Turning the timer off must also stop ticks asked for by hand.
    f.Timer1->fireTick();
    EXPECT_EQ(f.tikit, 1);

    Beep();
    EXPECT_EQ(seams::beeps(), 1);
    clipboardSetText("405556-172");
    EXPECT_TRUE(clipboardHasText());
    EXPECT_EQ(clipboardGetText(), "405556-172");
    clipboardClear();
    EXPECT_FALSE(clipboardHasText());

    // Control comes back after End(), with the request recorded and all forms unloaded. The
    // reference f is not used again.
    End();
    EXPECT_TRUE(seams::endRequested());
    EXPECT_TRUE(loadedForms().isEmpty());
}

// A sample form with many kinds of control, laid out for the screenshot test. It has no event
// handlers, and the control pointers stay local because nothing uses them after construction.
class frmMalli : public forms::Form {
public:
    frmMalli() : Form(QStringLiteral("frmMalli"))
    {
        setCaption("Laskun tulostus");
        // Sizes are in twips, 15 to a pixel here: 5400 by 3000 becomes 360 by 200, the size the
        // screenshot test expects. Changing this means changing that test.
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
            // The buttons share one name and are told apart by the index i. Their parent is the
            // frame, so positions count from its corner: the tops are 240, 495, 750 and 1005, and
            // the last ends at 1260, inside the height of 1335.
            auto* opt = new forms::OptionButton(fra, "optTapa", i);
            // The names are plain char strings and "Leikepöydälle" has letters outside ASCII, so
            // they must be read as UTF-8.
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

TEST_F(Saumat, AScreenshotOfAFormHasTheFormsSize)
{
    frmMalli& f = forms::get<frmMalli>();
    f.Show();
    const QString polku = tilapaisKansio() + "frmMalli.png";
    // Stops the test if no picture was written; loading a missing file would give an empty image
    // and a misleading size error.
    ASSERT_TRUE(forms::seams::screenshot(&f, polku));
    const QImage kuva(polku);
    EXPECT_EQ(kuva.size(), QSize(360, 200));
    const QString talteen = qEnvironmentVariable("KOLVEK_KUVAKANSIO");
    // With the variable unset or empty the picture is not copied anywhere. The folder named must
    // already exist, as QImage::save does not create it.
    if (!talteen.isEmpty())
        kuva.save(talteen + "/frmMalli.png");
}

} // namespace

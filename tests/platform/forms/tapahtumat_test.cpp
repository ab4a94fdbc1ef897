// Values set from code run the handlers a user's change runs; keys reach
// the focused control as events; Enter and Esc press the default and
// cancel buttons; errors reach the code that set the value off.

#include "lomaketesti.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/form.h"
#include "platform/forms/keys.h"
#include "platform/forms/lists.h"
#include "platform/forms/othercontrols.h"
#include "platform/runtime/error.h"

#include <QApplication>

namespace {

// A form whose handlers each write one line to a log. A test makes a change and compares the log,
// so a missing event, an extra one or a wrong order all show.
class frmTapahtumat : public forms::Form {
public:
    forms::TextBox* txtSumma;
    forms::Label* lblAction;
    forms::CheckBox* chkValinta;
    forms::Frame* fraTapa;
    forms::OptionButton* optA;
    forms::OptionButton* optB;
    forms::OptionButton* optMuu; // in the form itself: another group
    forms::ComboBox* cboLaji;
    forms::ListBox* lstNimet;
    forms::VScrollBar* vsbRivi;
    forms::TabControl* tabSivut;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;
    // Grows with every event until a test clears it, so clear it just before the action under
    // test.
    QStringList loki;
    QString nakyiCaption; // what lblAction showed inside its Change

    frmTapahtumat() : Form(QStringLiteral("frmTapahtumat"))
    {
        txtSumma = new forms::TextBox(this, "txtSumma");
        lblAction = new forms::Label(this, "lblAction");
        chkValinta = new forms::CheckBox(this, "chkValinta");
        fraTapa = new forms::Frame(this, "fraTapa");
        optA = new forms::OptionButton(fraTapa, "optA");
        optB = new forms::OptionButton(fraTapa, "optB");
        optMuu = new forms::OptionButton(this, "optMuu");
        cboLaji = new forms::ComboBox(this, "cboLaji");
        // In this style the text can only be one of the rows, so setText() has to find a matching
        // row and select it.
        cboLaji->setStyle(forms::ComboBox::vbComboDropdownList);
        lstNimet = new forms::ListBox(this, "lstNimet");
        vsbRivi = new forms::VScrollBar(this, "vsbRivi");
        tabSivut = new forms::TabControl(this, "tabSivut");
        // Makes tabs 0 to 2 valid; the test moves to tab 2.
        tabSivut->setTabs(3);
        cmdOK = new forms::CommandButton(this, "cmdOK");
        cmdOK->setDefault(true);
        cmdPeruuta = new forms::CommandButton(this, "cmdPeruuta");
        cmdPeruuta->setCancel(true);
        for (const char* n : {"Lasku", "Kuitti"})
            cboLaji->addItem(QString::fromUtf8(n));
        for (const char* n : {"Aalto", "Öhman", "Berg"})
            lstNimet->addItem(QString::fromUtf8(n));
        vsbRivi->setMax(10);

        // The handlers are attached after the controls have been filled, so events from the setup
        // above do not reach the log.
        txtSumma->Change += [this] { loki << "txtSumma_Change " + txtSumma->text(); };
        lblAction->Change += [this] {
            nakyiCaption = lblAction->caption();
            loki << "lblAction_Change";
        };
        chkValinta->Click += [this] { loki << QStringLiteral("chkValinta_Click %1").arg(chkValinta->value()); };
        optA->Click += [this] { loki << "optA_Click"; };
        optB->Click += [this] { loki << "optB_Click"; };
        optMuu->Click += [this] { loki << "optMuu_Click"; };
        cboLaji->Click += [this] { loki << "cboLaji_Click " + cboLaji->text(); };
        lstNimet->Click += [this] { loki << "lstNimet_Click " + lstNimet->text(); };
        vsbRivi->Change += [this] { loki << QStringLiteral("vsbRivi_Change %1").arg(vsbRivi->value()); };
        // The argument is the tab being left, not the new one: moving from tab 0 to tab 2 logs 0.
        tabSivut->Click += [this](int edellinen) { loki << QStringLiteral("tabSivut_Click %1").arg(edellinen); };
        cmdOK->Click += [this] { loki << "cmdOK_Click"; };
        cmdPeruuta->Click += [this] { loki << "cmdPeruuta_Click"; };
    }
};

class Tapahtumat : public testtuki::LomakeTesti {};

// All cases work on one form and each starts from the state the one before it left, so their order
// is part of the test.
TEST_F(Tapahtumat, KoodinAsettamaArvoAjaaKasittelijat)
{
    frmTapahtumat& f = forms::get<frmTapahtumat>();
    struct Tapaus {
        const char* nimi;
        // Makes the change. The lambdas refer to the form, which must stay loaded while the table
        // is run.
        std::function<void()> tee;
        QStringList odotettu;
    };
    // Setting the same text again still raises Change, while setting a check box to the value it
    // has raises nothing. Choosing optB clears optA without a Click from optA. Text given to the
    // lists matches a row without regard to case, so "LASKU" logs "Lasku" and "öhman" logs
    // "Öhman"; a name not in the list raises nothing.
    const std::vector<Tapaus> tapaukset = {
        {"teksti", [&] { f.txtSumma->setText("12,50"); }, {"txtSumma_Change 12,50"}},
        {"sama teksti uudelleen", [&] { f.txtSumma->setText("12,50"); }, {"txtSumma_Change 12,50"}},
        {"selite", [&] { f.lblAction->setCaption("tulosta"); }, {"lblAction_Change"}},
        {"valinta päälle", [&] { f.chkValinta->setValue(1); }, {"chkValinta_Click 1"}},
        {"valinta ennallaan", [&] { f.chkValinta->setValue(1); }, {}},
        {"valinta harmaaksi", [&] { f.chkValinta->setValue(2); }, {"chkValinta_Click 2"}},
        {"vaihtoehto", [&] { f.optA->setValue(true); }, {"optA_Click"}},
        {"toinen vaihtoehto", [&] { f.optB->setValue(true); }, {"optB_Click"}},
        {"vaihtoehto muussa ryhmässä", [&] { f.optMuu->setValue(true); }, {"optMuu_Click"}},
        {"yhdistelmäruudun rivi", [&] { f.cboLaji->setListIndex(1); }, {"cboLaji_Click Kuitti"}},
        {"yhdistelmäruudun teksti", [&] { f.cboLaji->setText("LASKU"); }, {"cboLaji_Click Lasku"}},
        {"luettelon teksti", [&] { f.lstNimet->setText("öhman"); }, {"lstNimet_Click Öhman"}},
        {"luettelosta puuttuva teksti", [&] { f.lstNimet->setText("Nieminen"); }, {}},
        {"vierityspalkki", [&] { f.vsbRivi->setValue(4); }, {"vsbRivi_Change 4"}},
        {"välilehti", [&] { f.tabSivut->setTab(2); }, {"tabSivut_Click 0"}},
        {"painike", [&] { f.cmdOK->press(); }, {"cmdOK_Click"}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // Drops the events of the previous case, so the comparison covers this action alone.
        f.loki.clear();
        t.tee();
        EXPECT_EQ(f.loki, t.odotettu);
    }
    // The selite's handler ran before setCaption returned, seeing the new text.
    EXPECT_EQ(f.nakyiCaption, "tulosta");
    // Buttons of one frame exclude each other, not those of another container.
    EXPECT_FALSE(f.optA->value());
    EXPECT_TRUE(f.optB->value());
    EXPECT_TRUE(f.optMuu->value());
    // Clearing the chosen button from code is allowed and leaves the frame with none chosen.
    f.optB->setValue(false);
    EXPECT_FALSE(f.optB->value());
    // Row 1 is Öhman: the search for "Nieminen" did not disturb the earlier choice.
    EXPECT_EQ(f.lstNimet->listIndex(), 1);
}

TEST_F(Tapahtumat, VirheKasittelijastaPalaaKoodilleJaKayttajanToimestaRaportoidaan)
{
    frmTapahtumat& f = forms::get<frmTapahtumat>();
    // Joins the handler set in the constructor rather than replacing it. The error it raises
    // passes out through setText() to the caller.
    f.txtSumma->Change += [] { vb::raise(13); };
    try {
        f.txtSumma->setText("x");
        FAIL() << "virhe ei palannut";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), 13);
    }

    // A key typed by the user: the error is reported, nothing is thrown.
    QStringList* virheet = keraaVirheet();
    // The form is shown and the box focused first, because sent keys go to the control that has
    // the focus.
    f.Show();
    f.txtSumma->setFocus();
    // With true the keys are handled before the call returns, so the failure is already in the
    // list on the next line.
    forms::SendKeys("1", true);
    ASSERT_EQ(virheet->size(), 1);
    EXPECT_TRUE(virheet->first().contains("13"));
}

TEST_F(Tapahtumat, NappaimetMenevatKohdistettuunKontrolliin)
{
    frmTapahtumat& f = forms::get<frmTapahtumat>();
    f.Show();
    QList<int> alas;
    QList<int> vaihto;
    // Notes the key code and the shift state of every key press. Both lists are locals caught by
    // reference, so the form must not get keys after this test ends.
    f.txtSumma->KeyDown += [&](int& koodi, int shift) {
        alas << koodi;
        vaihto << shift;
    };
    // A KeyPress handler can swallow a key or change it.
    f.txtSumma->KeyPress += [](int& merkki) {
        if (merkki == 'x')
            merkki = 0;
        if (merkki == '.')
            merkki = ',';
    };
    f.txtSumma->setText("12");
    f.txtSumma->setFocus();
    // Puts the caret after "12", so that Backspace removes the 2.
    f.txtSumma->setSelStart(2);
    // The setText() above logged a Change of its own, which must not be counted with those from
    // the keys.
    f.loki.clear();
    // Step by step: Backspace leaves "1", the full stop goes in as a comma, 5 gives "1,5" and x is
    // swallowed. Left then puts the caret before the 5, and Shift with Home selects "1,".
    forms::SendKeys("{BS}.5x{LEFT}+{HOME}", true);
    EXPECT_EQ(f.txtSumma->text(), "1,5");
    EXPECT_EQ(f.txtSumma->selText(), "1,");
    // KeyDown comes before KeyPress and carries key codes, so the full stop and X appear here
    // although KeyPress changes one and drops the other. The held Shift adds no entry of its own.
    EXPECT_EQ(alas, (QList<int>{forms::vbKeyBack, forms::vbKeyPeriod, '5', 'X', forms::vbKeyLeft, forms::vbKeyHome}));
    EXPECT_EQ(vaihto.last(), forms::vbShiftMask);
    EXPECT_EQ(f.loki.size(), 3); // Backspace, comma and 5 changed the text

    // Enter presses the default button, Esc the cancel button.
    f.loki.clear();
    // The tilde stands for Enter. The focus is still in the text box, so neither key belongs to a
    // button directly.
    forms::SendKeys("~{ESC}", true);
    EXPECT_EQ(f.loki, QStringList({"cmdOK_Click", "cmdPeruuta_Click"}));
    // On a focused button Enter presses that button.
    f.loki.clear();
    f.cmdPeruuta->setFocus();
    // cmdOK is still the default button, but the focused button takes precedence.
    forms::SendKeys("{ENTER}", true);
    EXPECT_EQ(f.loki, QStringList({"cmdPeruuta_Click"}));
}

// A form that sees keys before its controls do. The form and the text box write to the same log,
// so the order of the two can be read from it.
class frmEsikatselu : public forms::Form {
public:
    forms::TextBox* txtRivi;
    QStringList loki;
    frmEsikatselu() : Form(QStringLiteral("frmEsikatselu"))
    {
        txtRivi = new forms::TextBox(this, "txtRivi");
        txtRivi->KeyDown += [this](int& koodi, int) { loki << QStringLiteral("txtRivi %1").arg(koodi); };
        // Without this the form's own key handler would not get the keys typed in the text box.
        setKeyPreview(true);
    }

private:
    void Form_KeyDown(int& koodi, int shift) override
    {
        loki << QStringLiteral("lomake %1 %2").arg(koodi).arg(shift);
        // Setting the code to zero uses the key up: the text box does not get it. The line is
        // logged first, so the log still shows the real code.
        if (koodi == forms::vbKeyF7)
            koodi = 0;
    }
};

TEST_F(Tapahtumat, EsikatseluAntaaLomakkeelleNappaimenEnsin)
{
    frmEsikatselu& f = forms::get<frmEsikatselu>();
    f.Show();
    f.txtRivi->setFocus();
    forms::SendKeys("{F8}{F7}^a", true);
    // F8 is 119 and reaches both, F7 is 118 and stops at the form. Ctrl with A gives code 65 and
    // shift state 2, seen by both, though only the form logs the state.
    EXPECT_EQ(f.loki, QStringList({"lomake 119 0", "txtRivi 119", "lomake 118 0", "lomake 65 2", "txtRivi 65"}));
}

TEST_F(Tapahtumat, NappainmerkintaJaLukitusnappaimet)
{
    frmTapahtumat& f = forms::get<frmTapahtumat>();
    f.Show();
    f.txtSumma->setFocus();
    // The lock states depend on the machine, so they are read first and compared with themselves
    // afterwards.
    const bool caps = forms::lockKeyState(forms::CapsLock);
    const bool num = forms::lockKeyState(forms::NumLock);
    // A number in the braces repeats the key, so "{a 3}" types "aaa". A brace is typed by putting
    // it in braces: "{{}" and "{}}" give "{}". The lock keys type nothing and leave the states as
    // they were.
    forms::SendKeys("{CAPSLOCK}{NUMLOCK}{a 3}{{}{}}", true);
    EXPECT_EQ(f.txtSumma->text(), "aaa{}");
    EXPECT_EQ(forms::lockKeyState(forms::CapsLock), caps);
    EXPECT_EQ(forms::lockKeyState(forms::NumLock), num);
    // In turn: an unknown key name, a brace not closed, a closing bracket with no opening one, and
    // a Shift sign with no key after it. Each must raise error 5.
    for (const char* huono : {"{EIOLE}", "{ENTER", "a)", "+"}) {
        SCOPED_TRACE(huono);
        try {
            forms::SendKeys(QString::fromLatin1(huono), true);
            // Unlike FAIL(), this does not leave the test, so the remaining strings are still
            // tried.
            ADD_FAILURE() << "ei virhettä";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.number(), 5);
        }
    }
    // Without waiting the keys arrive when events are handled.
    f.txtSumma->setText("");
    // The second argument is left out, so the call returns before the keys are handled and the box
    // is still empty on the next line.
    forms::SendKeys("12");
    EXPECT_EQ(f.txtSumma->text(), "");
    QCoreApplication::processEvents();
    EXPECT_EQ(f.txtSumma->text(), "12");
}

} // namespace

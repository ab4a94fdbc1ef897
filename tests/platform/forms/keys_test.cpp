// Keys sent with SendKeys reach the focused control as key events with the
// old key codes and shift states; a KeyPress handler can swallow or change a
// key; Enter and Esc press the default and cancel buttons; a form with
// KeyPreview sees each key first; the key syntax, lock keys left alone, and
// keys sent without waiting.

#include "lomaketesti.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/form.h"
#include "platform/forms/keys.h"
#include "platform/runtime/error.h"

#include <QApplication>

namespace {

// A text box and the default and cancel buttons, each logging its handler.
class frmNappaimet : public forms::Form {
public:
    forms::TextBox* txtSumma;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;
    QStringList loki;

    frmNappaimet() : Form(QStringLiteral("frmNappaimet"))
    {
        txtSumma = new forms::TextBox(this, "txtSumma");
        cmdOK = new forms::CommandButton(this, "cmdOK");
        cmdOK->setDefault(true);
        cmdPeruuta = new forms::CommandButton(this, "cmdPeruuta");
        cmdPeruuta->setCancel(true);
        txtSumma->Change += [this] { loki << "txtSumma_Change " + txtSumma->text(); };
        cmdOK->Click += [this] { loki << "cmdOK_Click"; };
        cmdPeruuta->Click += [this] { loki << "cmdPeruuta_Click"; };
    }
};

class Nappaimet : public testtuki::LomakeTesti {};

TEST_F(Nappaimet, KeysReachTheFocusedControlAndEnterAndEscPressTheButtons)
{
    frmNappaimet& f = forms::get<frmNappaimet>();
    f.Show();
    QList<int> alas;
    QList<int> vaihto;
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
    f.txtSumma->setSelStart(2);
    f.loki.clear();
    forms::SendKeys("{BS}.5x{LEFT}+{HOME}", true);
    EXPECT_EQ(f.txtSumma->text(), "1,5");
    EXPECT_EQ(f.txtSumma->selText(), "1,");
    EXPECT_EQ(alas, (QList<int>{forms::vbKeyBack, forms::vbKeyPeriod, '5', 'X', forms::vbKeyLeft, forms::vbKeyHome}));
    EXPECT_EQ(vaihto.last(), forms::vbShiftMask);
    EXPECT_EQ(f.loki.size(), 3); // Backspace, comma and 5 changed the text

    // Enter presses the default button, Esc the cancel button.
    f.loki.clear();
    forms::SendKeys("~{ESC}", true);
    EXPECT_EQ(f.loki, QStringList({"cmdOK_Click", "cmdPeruuta_Click"}));
    // On a focused button Enter presses that button.
    f.loki.clear();
    f.cmdPeruuta->setFocus();
    forms::SendKeys("{ENTER}", true);
    EXPECT_EQ(f.loki, QStringList({"cmdPeruuta_Click"}));
}

class frmEsikatselu : public forms::Form {
public:
    forms::TextBox* txtRivi;
    QStringList loki;
    frmEsikatselu() : Form(QStringLiteral("frmEsikatselu"))
    {
        txtRivi = new forms::TextBox(this, "txtRivi");
        txtRivi->KeyDown += [this](int& koodi, int) { loki << QStringLiteral("txtRivi %1").arg(koodi); };
        setKeyPreview(true);
    }

private:
    void Form_KeyDown(int& koodi, int shift) override
    {
        loki << QStringLiteral("lomake %1 %2").arg(koodi).arg(shift);
        if (koodi == forms::vbKeyF7)
            koodi = 0;
    }
};

TEST_F(Nappaimet, KeyPreviewGivesTheFormEachKeyFirst)
{
    frmEsikatselu& f = forms::get<frmEsikatselu>();
    f.Show();
    f.txtRivi->setFocus();
    forms::SendKeys("{F8}{F7}^a", true);
    EXPECT_EQ(f.loki, QStringList({"lomake 119 0", "txtRivi 119", "lomake 118 0", "lomake 65 2", "txtRivi 65"}));
}

TEST_F(Nappaimet, SendKeysParsesItsSyntaxLeavesLockKeysAndQueuesWithoutWaiting)
{
    frmNappaimet& f = forms::get<frmNappaimet>();
    f.Show();
    f.txtSumma->setFocus();
    const bool caps = forms::lockKeyState(forms::CapsLock);
    const bool num = forms::lockKeyState(forms::NumLock);
    forms::SendKeys("{CAPSLOCK}{NUMLOCK}{a 3}{{}{}}", true);
    EXPECT_EQ(f.txtSumma->text(), "aaa{}");
    EXPECT_EQ(forms::lockKeyState(forms::CapsLock), caps);
    EXPECT_EQ(forms::lockKeyState(forms::NumLock), num);
    for (const char* huono : {"{EIOLE}", "{ENTER", "a)", "+"}) {
        SCOPED_TRACE(huono);
        try {
            forms::SendKeys(QString::fromLatin1(huono), true);
            ADD_FAILURE() << "ei virhettä";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.number(), 5);
        }
    }
    // Without waiting the keys arrive when events are handled.
    f.txtSumma->setText("");
    forms::SendKeys("12");
    EXPECT_EQ(f.txtSumma->text(), "");
    QCoreApplication::processEvents();
    EXPECT_EQ(f.txtSumma->text(), "12");
}

} // namespace

// The text box: a one-line box stays one line whatever the user pastes into
// it, while a multi-line box keeps the lines.

#include "lomaketesti.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/form.h"
#include "platform/forms/keys.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>

namespace {

class frmRuudut : public forms::Form {
public:
    frmRuudut() : Form(QStringLiteral("frmRuudut"))
    {
        txtNimi = new forms::TextBox(this, QStringLiteral("txtNimi"));
        txtNimi->move(120, 120, 3000, 315);
        txtMuistio = new forms::TextBox(this, QStringLiteral("txtMuistio"));
        txtMuistio->setMultiLine(true);
        txtMuistio->move(120, 600, 3000, 900);
        setClientSize(3300, 1700);
    }

    forms::TextBox* txtNimi;
    forms::TextBox* txtMuistio;
};

class Tekstiruutu : public testtuki::LomakeTesti {};

// Pasted with Ctrl+V into the focused box; the box's own menu pastes
// through the same call.
void liita(forms::TextBox& ruutu, const QString& leike)
{
    QGuiApplication::clipboard()->setText(leike);
    ruutu.setFocus();
    forms::SendKeys(QStringLiteral("^v"), true);
}

TEST_F(Tekstiruutu, ATwoLineTextPastedIntoAOneLineBoxBecomesOneLine)
{
    const struct {
        const char* leike;
        const char* teksti;
    } tapaukset[] = {
        {"Puuty\xC3\xB6 Oy\nASIAKKAAT = /tmp/muu.zoc", "Puuty\xC3\xB6 Oy ASIAKKAAT = /tmp/muu.zoc"},
        {"Puuty\xC3\xB6 Oy\r\nHelsinki", "Puuty\xC3\xB6 Oy Helsinki"},
        {"Puuty\xC3\xB6 Oy\rHelsinki", "Puuty\xC3\xB6 Oy Helsinki"},
        {"yksi rivi", "yksi rivi"},
    };
    frmRuudut& f = forms::get<frmRuudut>();
    f.Show();
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.leike);
        f.txtNimi->setText({});
        liita(*f.txtNimi, QString::fromUtf8(t.leike));
        EXPECT_EQ(f.txtNimi->text(), QString::fromUtf8(t.teksti));
    }

    // Into the middle of what is there, and through the editor's own paste.
    f.txtNimi->setText(QStringLiteral("ab"));
    f.txtNimi->setSelStart(1);
    QGuiApplication::clipboard()->setText(QStringLiteral("1\r\n2"));
    qobject_cast<QLineEdit*>(f.txtNimi->editor())->paste();
    EXPECT_EQ(f.txtNimi->text(), QStringLiteral("a1 2b"));

    liita(*f.txtMuistio, QStringLiteral("eka\r\ntoka"));
    EXPECT_EQ(f.txtMuistio->text(), QStringLiteral("eka\r\ntoka"));
}

TEST_F(Tekstiruutu, TextSetFromCodeIntoAOneLineBoxIsKeptAsItIs)
{
    // The account converter carries the clipboard's lines in one.
    frmRuudut& f = forms::get<frmRuudut>();
    f.txtNimi->setText(QStringLiteral("eka\r\ntoka"));
    EXPECT_EQ(f.txtNimi->text(), QStringLiteral("eka\r\ntoka"));
    f.txtNimi->setSelStart(0);
    f.txtNimi->setSelText(QStringLiteral("\n"));
    EXPECT_EQ(f.txtNimi->text(), QStringLiteral("\neka\r\ntoka"));
}

} // namespace

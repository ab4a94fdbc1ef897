/*
 * Shows message and input boxes through Qt dialogs and turns the chosen button into its answer
 * code. One number carries the button set in bits 0 to 2, the icon in bits 4 to 6 and the default
 * button in bits 8 and 9. Each box first runs the waiting hook; then either the test seams answer,
 * and no dialog is built, or the dialog is shown.
 */
#include "platform/forms/msgbox.h"

#include "platform/forms/screen.h"
#include "platform/forms/seams.h"
#include "platform/runtime/environment.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QList>
#include <QMessageBox>
#include <QPushButton>
#include <utility>

namespace forms {

namespace {

// The order counts, as msgBoxDefaultAnswer picks by position. The values 6 and 7 name no set and
// give a lone OK.
QList<int> answersOf(int buttons)
{
    switch (buttons & 7) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
    }
}

QString buttonText(int answer)
{
    switch (answer) {
    case vbOK: return QStringLiteral("OK");
    case vbCancel: return QStringLiteral("Peruuta");
    case vbAbort: return QStringLiteral("&Keskeytä");
    case vbRetry: return QStringLiteral("&Uudelleen");
    case vbIgnore: return QStringLiteral("&Ohita");
    case vbYes: return QStringLiteral("&Kyllä");
    default: return QStringLiteral("&Ei");
    }
}

// The role also decides Esc where MsgBox sets no escape button: Qt then takes the only button with
// a reject or no role, here Abort or No.
QMessageBox::ButtonRole roleOf(int answer)
{
    switch (answer) {
    case vbOK:
    case vbYes:
    case vbRetry: return QMessageBox::AcceptRole;
    case vbNo: return QMessageBox::NoRole;
    case vbCancel:
    case vbAbort: return QMessageBox::RejectRole;
    default: return QMessageBox::ActionRole;
    }
}

QString titleOr(const QString& title)
{
    return title.isEmpty() ? vb::appTitle() : title;
}

QString plainLines(QString text)
{
    // CR LF goes first; otherwise its CR would become a second line break.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// The hourglass would sit over a box waiting for the user.
struct NormalPointer {
    // Read before the constructor's body pushes the arrow, so the destructor pops a cursor only
    // when one was pushed.
    bool wasBusy = QApplication::overrideCursor() != nullptr;
    NormalPointer()
    {
        if (wasBusy)
            QApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    }
    ~NormalPointer()
    {
        if (wasBusy)
            QApplication::restoreOverrideCursor();
    }
};

} // namespace

// vbYesNo + vbDefaultButton2 is 260, and 260 >> 8 is 1, the second answer: vbNo. A position the
// set does not have falls back to the first answer.
int msgBoxDefaultAnswer(int buttons)
{
    const QList<int> answers = answersOf(buttons);
    const int which = (buttons >> 8) & 3;
    return answers.value(which, answers.first());
}

bool msgBoxHasAnswer(int buttons, int answer)
{
    return answersOf(buttons).contains(answer);
}

namespace {

std::function<void()>& waitingHook()
{
    static std::function<void()> f;
    return f;
}

} // namespace

void setBeforeWaitingForUser(std::function<void()> f)
{
    waitingHook() = std::move(f);
}

void beforeWaitingForUser()
{
    // Taken out while it runs: a box it shows itself does not call it again.
    if (std::function<void()> f = std::exchange(waitingHook(), {})) {
        // The destructor puts the hook back even when f throws.
        struct Back {
            std::function<void()>& f;
            ~Back() { waitingHook() = std::move(f); }
        } back{f};
        f();
    }
}

int MsgBox(const QString& prompt, int buttons, const QString& title)
{
    beforeWaitingForUser();
    const QString caption = titleOr(title);
    if (seams::active())
        return seams::detail::answerMessage(prompt, caption, buttons, msgBoxDefaultAnswer(buttons));

    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(caption);
    box.setTextFormat(Qt::PlainText);
    box.setText(plainLines(prompt));
    // Compared as a whole value and not bit by bit, since vbExclamation (48) is vbCritical (16)
    // and vbQuestion (32) together.
    switch (buttons & 0x70) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    const QList<int> answers = answersOf(buttons);
    QList<QAbstractButton*> made;
    for (int a : answers)
        made << box.addButton(buttonText(a), roleOf(a));
    const int def = answers.indexOf(msgBoxDefaultAnswer(buttons));
    box.setDefaultButton(static_cast<QPushButton*>(made.value(def)));
    // Esc answers Cancel where there is one, OK on a lone OK box.
    if (answers.contains(vbCancel))
        box.setEscapeButton(made.value(answers.indexOf(vbCancel)));
    else if (answers.size() == 1)
        box.setEscapeButton(made.first());
    NormalPointer pointer;
    box.exec();
    // made and answers run in step, so the button's position gives the code. A box closed without
    // one of these buttons gives -1 and is answered below.
    const int clicked = made.indexOf(box.clickedButton());
    if (clicked < 0)
        return answers.contains(vbCancel) ? vbCancel : msgBoxDefaultAnswer(buttons);
    return answers.at(clicked);
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    beforeWaitingForUser();
    const QString caption = titleOr(title);
    if (seams::active())
        return seams::detail::answerInput(prompt, caption, defaultText);

    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(caption);
    dialog.setLabelText(plainLines(prompt));
    dialog.setTextValue(defaultText);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Peruuta"));
    // Prompts are plain text; a "<" in one must not turn it into markup.
    for (QLabel* label : dialog.findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    NormalPointer pointer;
    // Cancel and an emptied field give texts that compare equal, so a caller testing for "" treats
    // them alike.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.textValue();
}

} // namespace forms

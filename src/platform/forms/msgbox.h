#pragma once
// Message and input boxes with the old button sets, icons, default buttons
// and answer codes. A box without a title has the application's title.

#include <QString>

#include <functional>

namespace forms {

enum MsgBoxStyle {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

enum MsgBoxResult { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

int MsgBox(const QString& prompt, int buttons = vbOKOnly, const QString& title = {});

// Run before a box, a modal form or a common dialog waits for the user,
// also when a test answers it: a program holding shared files locked lets
// go of them here, so that no workstation waits while the user reads. One
// function; a later call replaces it.
void setBeforeWaitingForUser(std::function<void()> f);
void beforeWaitingForUser();
// Cancel (or closing the box) gives "".
QString InputBox(const QString& prompt, const QString& title = {}, const QString& defaultText = {});

// The answer the box gives for Enter (its default button), and whether a
// code is one of its buttons.
int msgBoxDefaultAnswer(int buttons);
bool msgBoxHasAnswer(int buttons, int answer);

} // namespace forms

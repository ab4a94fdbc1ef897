#pragma once
// The test seams. When they are on (always under the offscreen platform, or
// after enable(true)), nothing waits for a person: message and input boxes
// take their answers from a queue, a modal form is run by the driver the
// test registered for it, common dialogs answer from a queue, programs and
// web pages are recorded instead of started, timers tick only when the test
// says so, and End is recorded. Anything unexpected is a failure carrying
// the text the user would have seen.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace forms {
class Form;
class Timer;
}

namespace forms::seams {

bool active();
void enable(bool on);

// Failures go to the handler (a test hooks its own failure report in);
// without one they are kept and printed as warnings.
void setFailureHandler(std::function<void(const QString&)> handler);
QStringList failures();

// Forgets expectations, records and drivers, puts enable() back to
// following the platform, and discards every form without its events.
void reset();

// Message boxes: the first queued expectation must match the box (its text
// equal to the prompt, or contained in it); the box answers with `answer`
// (vbOK, vbYes, ...). An unmatched box is a failure and answers with its
// default button.
void expectMessage(const QString& text, int answer = 1);
// The same, with what the user does while the box is open (a diskette
// changed, a program closed): `meanwhile` runs before the box answers.
void expectMessage(const QString& text, int answer, std::function<void()> meanwhile);
// Input boxes: the answer is the text typed; "" is Cancel.
void expectInput(const QString& prompt, const QString& answer);
// Expectations not met yet (their texts).
QStringList pendingExpectations();

struct ShownBox {
    bool input = false;
    QString prompt;
    QString title;
    int buttons = 0;     // the MsgBox buttons and icon value
    QString answer;      // the code as text, or the input text
    QString defaultText; // an input box's proposed text
    bool expected = false;
};
QList<ShownBox> shownBoxes();

// Modal forms: driver(form) runs inside the form's modal loop once it is
// shown; it fills controls and presses buttons, and must leave the form
// hidden or unloaded.
void setModalDriver(const QString& formName, std::function<void(Form&)> driver);
void clearModalDriver(const QString& formName);
QStringList modalShows();

// Common dialogs, answered in order.
void nextFile(const QString& path);
// A folder: the answer is the folder joined with the file name the dialog
// was given (the program picks a folder through a file in it).
void nextFolder(const QString& folder);
void nextCancel();
void nextColor(long color);
void nextFont(const QString& name, double size, bool bold = false, bool italic = false);
// The printer dialog: copies, and a device when it should change.
void nextPrinter(int copies, const QString& device = {});

struct DialogShown {
    QString kind; // "open", "save", "color", "font", "printer", "help"
    QString title;
    QString filter;
    QString initDir;
    QString fileName;
    QString defaultExt;
    long flags = 0;
    QString helpFile;
    int helpCommand = 0;
    QString helpKey;
};
QList<DialogShown> dialogsShown();

// Programs, documents, folders, web pages, calls and Notepad.
struct Started {
    QString kind; // "program", "document", "folder", "url", "notepad"
    QString target;
    QStringList arguments;
};
QList<Started> started();
// What the next starts report (42: started; 2: file not found; ...).
void setStartResult(long result);

// Timers do not tick by themselves while the seams are on, unless asked.
bool realTimers();
void setRealTimers(bool on);

int beeps();
bool endRequested();

// Renders the widget (shown or not) to a PNG file.
bool screenshot(QWidget* widget, const QString& path);

namespace detail {
void fail(const QString& text);
int answerMessage(const QString& prompt, const QString& title, int buttons, int defaultAnswer);
QString answerInput(const QString& prompt, const QString& title, const QString& defaultText);
std::function<void(Form&)> modalDriver(const QString& formName);
void recordModal(const QString& formName);

struct DialogAnswer {
    bool cancel = true;
    QString path;      // file, or a folder when isFolder
    bool isFolder = false;
    long color = 0;
    QString fontName;
    double fontSize = 0;
    bool bold = false;
    bool italic = false;
    int copies = 1;
    bool expected = false;
};
DialogAnswer answerDialog(const DialogShown& shown);
long recordStart(const QString& kind, const QString& target, const QStringList& arguments);
void recordBeep();
void recordEnd();
} // namespace detail

} // namespace forms::seams

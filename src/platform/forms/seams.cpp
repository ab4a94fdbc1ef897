/*
 * Stands in for the user and the outside world while tests run, with everything kept in one static
 * State. A test queues answers beforehand and afterwards reads what was shown, started or left
 * over. The answer functions in detail take the first queued answer if it fits the request;
 * otherwise they report through fail, return a fallback and leave the queue untouched. Message and
 * input boxes share one queue and the other dialogs use a second, so order matters within a queue
 * but not between the two.
 */
#include "platform/forms/seams.h"

#include "platform/forms/dragdrop.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QHash>
#include <QPixmap>
#include <QLayout>
#include <QWidget>

namespace forms::seams {

namespace {

// The expect functions fill this by position, so the order of the fields matters. A true input
// makes inputAnswer the reply, else answer is.
struct Expected {
    bool input = false;
    QString text;
    int answer = 0;
    QString inputAnswer;
    std::function<void()> meanwhile;
};

struct QueuedAnswer {
    QString kind; // "file", "folder", "cancel", "color", "font", "printer"
    detail::DialogAnswer answer;
};

// The starting values are repeated in reset, which goes field by field: a new field needs a line
// there too. failureHandler is the one field reset leaves as it is.
struct State {
    int enabled = -1; // -1: follow the platform
    std::function<void(const QString&)> failureHandler;
    QStringList failures;
    QList<Expected> expected;
    QList<ShownBox> shown;
    QHash<QString, std::function<void(Form&)>> drivers;
    QStringList modalShows;
    QList<QueuedAnswer> answers;
    QList<DialogShown> dialogs;
    QList<Started> started;
    long startResult = 42;
    bool realTimers = false;
    int beeps = 0;
    bool ended = false;
};

State& state()
{
    static State s;
    return s;
}

// Writes line breaks as a visible \n for the failure texts. CR LF goes first; otherwise its CR
// would be left behind.
QString oneLine(const QString& text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\\n"));
    t.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return t;
}

// A part of the prompt is enough, in the same letter case. An empty expectation fits an empty
// prompt only, since every text contains the empty one.
bool matches(const QString& expected, const QString& prompt)
{
    return prompt == expected || (!expected.isEmpty() && prompt.contains(expected));
}

} // namespace

// An explicit enable(true) or enable(false) wins; without one the seams are on just when Qt runs
// on its offscreen platform.
bool active()
{
    const State& s = state();
    if (s.enabled >= 0)
        return s.enabled == 1;
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

void enable(bool on)
{
    state().enabled = on ? 1 : 0;
}

void setFailureHandler(std::function<void(const QString&)> handler)
{
    state().failureHandler = std::move(handler);
}

QStringList failures()
{
    return state().failures;
}

void reset()
{
    State& s = state();
    s.enabled = -1;
    s.failures.clear();
    s.expected.clear();
    s.shown.clear();
    s.drivers.clear();
    s.modalShows.clear();
    s.answers.clear();
    s.dialogs.clear();
    s.started.clear();
    s.startResult = 42;
    s.realTimers = false;
    s.beeps = 0;
    s.ended = false;
    // With enabled back at -1, active() already follows the platform again while the drag and the
    // forms are discarded.
    forms::detail::cancelDrag();
    forms::detail::discardAllForms();
}

void expectMessage(const QString& text, int answer)
{
    state().expected.append({false, text, answer, {}, {}});
}

void expectMessage(const QString& text, int answer, std::function<void()> meanwhile)
{
    state().expected.append({false, text, answer, {}, std::move(meanwhile)});
}

void expectInput(const QString& prompt, const QString& answer)
{
    state().expected.append({true, prompt, 0, answer, {}});
}

// Lists what is still queued, boxes before dialogs. An empty list means that every prepared answer
// was used.
QStringList pendingExpectations()
{
    QStringList out;
    for (const Expected& e : state().expected)
        out << (e.input ? QStringLiteral("syöttöruutu: ") : QStringLiteral("viestiruutu: ")) + oneLine(e.text);
    for (const QueuedAnswer& a : state().answers)
        out << QStringLiteral("valintaikkuna: ") + a.kind + QLatin1Char(' ') + a.answer.path;
    return out;
}

QList<ShownBox> shownBoxes()
{
    return state().shown;
}

// One driver for each form name: setting another under the same name replaces the first.
void setModalDriver(const QString& formName, std::function<void(Form&)> driver)
{
    state().drivers.insert(formName, std::move(driver));
}

void clearModalDriver(const QString& formName)
{
    state().drivers.remove(formName);
}

QStringList modalShows()
{
    return state().modalShows;
}

namespace {
// Marks each queued answer, a cancel included, which the bare {} that answerDialog falls back on
// doesn't get.
void queue(const QString& kind, detail::DialogAnswer a)
{
    a.expected = true;
    state().answers.append({kind, std::move(a)});
}
} // namespace

void nextFile(const QString& path)
{
    detail::DialogAnswer a;
    a.cancel = false;
    a.path = path;
    queue(QStringLiteral("file"), a);
}

void nextFolder(const QString& folder)
{
    detail::DialogAnswer a;
    a.cancel = false;
    a.path = folder;
    a.isFolder = true;
    queue(QStringLiteral("folder"), a);
}

void nextCancel()
{
    queue(QStringLiteral("cancel"), {});
}

void nextColor(long color)
{
    detail::DialogAnswer a;
    a.cancel = false;
    a.color = color;
    queue(QStringLiteral("color"), a);
}

void nextFont(const QString& name, double size, bool bold, bool italic)
{
    detail::DialogAnswer a;
    a.cancel = false;
    a.fontName = name;
    a.fontSize = size;
    a.bold = bold;
    a.italic = italic;
    queue(QStringLiteral("font"), a);
}

void nextPrinter(int copies, const QString& device)
{
    detail::DialogAnswer a;
    a.cancel = false;
    a.copies = copies;
    a.path = device;
    queue(QStringLiteral("printer"), a);
}

QList<DialogShown> dialogsShown()
{
    return state().dialogs;
}

QList<Started> started()
{
    return state().started;
}

void setStartResult(long result)
{
    state().startResult = result;
}

bool realTimers()
{
    return state().realTimers;
}

void setRealTimers(bool on)
{
    state().realTimers = on;
}

int beeps()
{
    return state().beeps;
}

bool endRequested()
{
    return state().ended;
}

bool screenshot(QWidget* widget, const QString& path)
{
    if (!widget)
        return false;
    // A widget that was never shown may lack its style and its layout's sizes, so both are settled
    // before the grab. processEvents also runs whatever other events are waiting.
    widget->ensurePolished();
    if (QLayout* l = widget->layout())
        l->activate();
    QCoreApplication::processEvents();
    return widget->grab().save(path, "PNG");
}

namespace detail {

// A handler takes the failure over completely: failures() then gets nothing and no warning is
// written.
void fail(const QString& text)
{
    State& s = state();
    if (s.failureHandler) {
        s.failureHandler(text);
        return;
    }
    s.failures << text;
    qWarning().noquote() << "forms:" << text;
}

int answerMessage(const QString& prompt, const QString& title, int buttons, int defaultAnswer)
{
    State& s = state();
    ShownBox box;
    box.prompt = prompt;
    box.title = title;
    box.buttons = buttons;
    int answer = defaultAnswer;
    if (!s.expected.isEmpty() && !s.expected.first().input && matches(s.expected.first().text, prompt)) {
        // Copied and taken off the queue before meanwhile runs, because that callback may open a
        // box or queue expectations of its own. A box it opens is listed in shown before this one,
        // which is appended at the end.
        const Expected e = s.expected.takeFirst();
        box.expected = true;
        if (e.meanwhile)
            e.meanwhile();
        // An answer the box has no button for is reported and replaced by the default answer; the
        // expectation is used up all the same.
        if (!msgBoxHasAnswer(buttons, e.answer))
            fail(QStringLiteral("Viestiruudussa \"%1\" ei ole vastausta %2").arg(oneLine(prompt), QString::number(e.answer)));
        else
            answer = e.answer;
    } else {
        // The expectation that didn't fit stays first, so the next box is compared with it again.
        QString wanted = s.expected.isEmpty() ? QStringLiteral("ei mitään")
                                              : QLatin1Char('"') + oneLine(s.expected.first().text) + QLatin1Char('"');
        fail(QStringLiteral("Odottamaton viestiruutu \"%1\" (otsikko \"%2\"); odotettiin %3")
                 .arg(oneLine(prompt), title, wanted));
    }
    box.answer = QString::number(answer);
    s.shown.append(box);
    return answer;
}

QString answerInput(const QString& prompt, const QString& title, const QString& defaultText)
{
    State& s = state();
    ShownBox box;
    box.input = true;
    box.prompt = prompt;
    box.title = title;
    box.defaultText = defaultText;
    QString answer;
    if (!s.expected.isEmpty() && s.expected.first().input && matches(s.expected.first().text, prompt)) {
        answer = s.expected.takeFirst().inputAnswer;
        box.expected = true;
    } else {
        // An unexpected input box returns empty text. defaultText is recorded but not used as the
        // answer.
        fail(QStringLiteral("Odottamaton syöttöruutu \"%1\" (otsikko \"%2\", oletus \"%3\")")
                 .arg(oneLine(prompt), title, defaultText));
    }
    box.answer = answer;
    s.shown.append(box);
    return answer;
}

// Gives an empty function when the form has no driver, so test it before calling.
std::function<void(Form&)> modalDriver(const QString& formName)
{
    return state().drivers.value(formName);
}

void recordModal(const QString& formName)
{
    state().modalShows << formName;
}

DialogAnswer answerDialog(const DialogShown& shown)
{
    State& s = state();
    s.dialogs.append(shown);
    // Help is recorded but takes no answer, so a queued one waits for the next dialog.
    if (shown.kind == QLatin1String("help"))
        return {};
    // A cancel suits any kind, and open and save take a file or a folder. Other kinds must match
    // by name: a queued "color" fails a "font" dialog and stays first in the queue.
    auto fits = [&](const QString& kind) {
        if (kind == QLatin1String("cancel"))
            return true;
        if (shown.kind == QLatin1String("open") || shown.kind == QLatin1String("save"))
            return kind == QLatin1String("file") || kind == QLatin1String("folder");
        return kind == shown.kind;
    };
    if (s.answers.isEmpty() || !fits(s.answers.first().kind)) {
        fail(QStringLiteral("Odottamaton valintaikkuna %1 \"%2\"%3")
                 .arg(shown.kind, shown.title,
                      s.answers.isEmpty() ? QString() : QStringLiteral("; jonossa ") + s.answers.first().kind));
        return {};
    }
    return s.answers.takeFirst().answer;
}

// Starts nothing: the request is noted and the caller gets the result set by setStartResult, the
// same for every start until it is changed.
long recordStart(const QString& kind, const QString& target, const QStringList& arguments)
{
    state().started.append({kind, target, arguments});
    return state().startResult;
}

void recordBeep()
{
    ++state().beeps;
}

// Just raises the flag that endRequested reads; execution goes on in the caller.
void recordEnd()
{
    state().ended = true;
}

} // namespace detail

} // namespace forms::seams

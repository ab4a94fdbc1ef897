#include "platform/forms/application.h"

#include "platform/forms/form.h"
#include "platform/forms/seams.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QMimeData>
#include <QPointer>
#include <QTranslator>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace forms {

namespace {

const char* const noDesktop = "Ohjelma tarvitsee graafisen työpöydän: käynnistä se työpöytäistunnossa.\n";
const char* const desktopUnreachable =
    "Ohjelma ei saanut yhteyttä graafiseen työpöytään: käynnistä se työpöytäistunnossa.\n";

// The folder Qt's temporary path names: $TMPDIR when absolute, else /tmp.
QByteArray tempFolder()
{
    QByteArray t = qgetenv("TMPDIR");
    if (!t.startsWith('/'))
        t = "/tmp";
    while (t.size() > 1 && t.endsWith('/'))
        t.chop(1);
    return t;
}

QByteArray userName()
{
    if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_name && *pw->pw_name)
        return pw->pw_name;
    return QByteArray::number(::geteuid());
}

// Qt's own test: a real folder (a link will not do), ours, mode 0700.
// `ours` says the folder is ours to make or mend: then a missing one is
// made and one of ours with other permissions is closed.
bool privateFolder(const QByteArray& path, bool ours)
{
    if (!path.startsWith('/'))
        return false;
    if (ours && ::mkdir(path.constData(), 0700) == 0)
        return ::chmod(path.constData(), 0700) == 0; // the umask may have taken more
    struct stat st;
    if (::lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return false;
    if ((st.st_mode & 0777) == 0700)
        return true;
    return ours && ::chmod(path.constData(), 0700) == 0;
}

struct HeldMessage {
    QtMsgType type;
    QByteArray file, function, category;
    int line;
    QString text;
};

QList<HeldMessage>& heldMessages()
{
    static QList<HeldMessage> list;
    return list;
}

const char* orNull(const QByteArray& b)
{
    return b.isNull() ? nullptr : b.constData();
}

// While the application object is made, Qt's messages wait; a fatal one
// means that the window system could not be reached.
void startupMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        std::fputs(desktopUnreachable, stderr);
        std::fflush(nullptr);
        std::_Exit(1);
    }
    heldMessages().append({type, QByteArray(context.file), QByteArray(context.function),
                           QByteArray(context.category), context.line, text});
}

} // namespace

QString ensureRuntimeDir()
{
    const QByteArray given = qgetenv("XDG_RUNTIME_DIR");
    if (privateFolder(given, false))
        return QFile::decodeName(given);
    QByteArray dir = tempFolder() + "/runtime-" + userName();
    if (!privateFolder(dir, true)) {
        // The name is taken in the shared folder: a fresh one of our own.
        QByteArray fresh = dir + "-XXXXXX";
        if (!::mkdtemp(fresh.data()))
            return {};
        dir = fresh;
    }
    qputenv("XDG_RUNTIME_DIR", dir);
    return QFile::decodeName(dir);
}

bool windowSystemNamed(int argc, char** argv)
{
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        if (!qEnvironmentVariableIsEmpty(name))
            return true;
    }
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return true;
    }
    return false;
}

std::unique_ptr<QApplication> startApplication(int& argc, char** argv)
{
    ensureRuntimeDir();
    if (!windowSystemNamed(argc, argv)) {
        std::fputs(noDesktop, stderr);
        return nullptr;
    }
    heldMessages().clear();
    const QtMessageHandler previous = qInstallMessageHandler(startupMessage);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    for (const HeldMessage& m : std::exchange(heldMessages(), {})) {
        const QMessageLogContext context(orNull(m.file), m.line, orNull(m.function), orNull(m.category));
        previous(m.type, context, m.text);
    }
    return app;
}

namespace {

// DoEvents repaints the windows at most this often. A batch run calls it
// several times for every invoice, and painting every time took a third of
// the run; everything else is handled at every call.
constexpr qint64 paintInterval = 50; // ms

// Holds back the windows' paint requests and hands them back afterwards,
// so that a later call (or the event loop) paints them.
class PaintDeferral : public QObject {
public:
    PaintDeferral() { qApp->installEventFilter(this); }
    ~PaintDeferral() override
    {
        qApp->removeEventFilter(this);
        for (const QPointer<QObject>& o : std::as_const(m_held)) {
            if (o)
                QCoreApplication::postEvent(o, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
        }
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::UpdateRequest || !o->isWidgetType())
            return false;
        if (!m_held.contains(o))
            m_held.append(o);
        return true;
    }

private:
    QList<QPointer<QObject>> m_held;
};

} // namespace

int DoEvents()
{
    static QElapsedTimer sincePaint;
    if (!sincePaint.isValid() || sincePaint.elapsed() >= paintInterval) {
        sincePaint.start();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    } else {
        const PaintDeferral deferral;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    int shown = 0;
    for (Form* f : loadedForms()) {
        if (f->visible())
            ++shown;
    }
    return shown;
}

void Beep()
{
    if (seams::active()) {
        seams::detail::recordBeep();
        return;
    }
    QApplication::beep();
}

void End()
{
    if (seams::active()) {
        seams::detail::recordEnd();
        detail::discardAllForms();
        return;
    }
    std::fflush(nullptr);
    std::_Exit(0);
}

namespace {

// Qt 6 names a file's kind in the file dialog's type column ("Folder",
// "Drive", "File") under the icon provider's context, which the Finnish
// translations shipped for this Qt do not have: they hold the same words
// under the file dialog's own context. Installed before the translations,
// so that a translation of the provider's context, once there, comes first.
class FileKindTranslator : public QTranslator {
public:
    FileKindTranslator(const QTranslator* finnish, QObject* parent) : QTranslator(parent), m_finnish(finnish) {}

    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override
    {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return {};
        return m_finnish->translate("QFileDialog", sourceText, disambiguation, n);
    }
    bool isEmpty() const override { return false; }

private:
    const QTranslator* m_finnish;
};

} // namespace

void installFinnishTranslations()
{
    static bool done = false;
    if (done || !qApp)
        return;
    done = true;
    // The file dialog names a file's type by its MIME comment, which comes
    // in the default locale's language: the program is Finnish whatever
    // the desktop's language is. (The program formats its own numbers and
    // dates; only Qt's widgets read this.)
    QLocale::setDefault(QLocale(QLocale::Finnish, QLocale::Finland));
    auto* t = new QTranslator(qApp);
    if (!t->load(QStringLiteral("qtbase_fi"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return;
    }
    QCoreApplication::installTranslator(new FileKindTranslator(t, qApp));
    QCoreApplication::installTranslator(t);
}

void clipboardSetText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

QString clipboardGetText()
{
    return QGuiApplication::clipboard()->text();
}

void clipboardClear()
{
    QGuiApplication::clipboard()->clear();
}

namespace {
constexpr int defaultTextLimit = 0x3FFFFFFF;
int textLimit = defaultTextLimit;
} // namespace

int clipboardTextLimit()
{
    return textLimit;
}

void setClipboardTextLimit(int characters)
{
    textLimit = characters > 0 ? characters : defaultTextLimit;
}

bool clipboardHasText()
{
    const QMimeData* m = QGuiApplication::clipboard()->mimeData();
    return m && m->hasText();
}

} // namespace forms

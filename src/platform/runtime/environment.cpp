/*
 * Answers the program's questions about its surroundings: folders, title, user, computer and
 * environment variables. Most calls go straight to folders.h, Qt or the system; the title alone is
 * state kept here, shared behind a mutex.
 */
#include "platform/runtime/environment.h"

#include "platform/runtime/folders.h"

#include <QSysInfo>
#include <mutex>
#include <pwd.h>
#include <unistd.h>

namespace vb {

namespace {

struct AppState {
    std::mutex lock;
    QString title = QStringLiteral("Kolvek Laskutus");
};

AppState& appState()
{
    // Created at the first call, which the language makes safe between threads.
    static AppState s;
    return s;
}

} // namespace

QString appPath()
{
    return programFolder();
}

QString exeName()
{
    return QStringLiteral("kolvek");
}

QString appTitle()
{
    AppState& s = appState();
    std::lock_guard g(s.lock);
    // The copy is made while the lock is held, so a title set meanwhile cannot disturb the
    // caller's text.
    return s.title;
}

void setAppTitle(const QString& title)
{
    AppState& s = appState();
    std::lock_guard g(s.lock);
    s.title = title;
}

QString temporaryFolderPath()
{
    return temporaryFolder();
}

QString userName()
{
    QString u = qEnvironmentVariable("USER");
    if (u.isEmpty())
        u = qEnvironmentVariable("LOGNAME");
    if (u.isEmpty()) {
        // The account database is the last resort, for sessions without the variables. The name is
        // copied at once, as getpwuid may reuse its buffer. The result stays empty when nothing is
        // found.
        if (const passwd* pw = getpwuid(getuid()))
            u = QString::fromLocal8Bit(pw->pw_name);
    }
    return u;
}

QString computerName()
{
    return QSysInfo::machineHostName();
}

QString Environ(const QString& name)
{
    // These two names ignore case and never reach the real environment, so setEnviron on them does
    // not change what is returned here.
    if (name.compare(u"TEMP", Qt::CaseInsensitive) == 0
        || name.compare(u"TMP", Qt::CaseInsensitive) == 0) {
        QString t = temporaryFolder();
        t.chop(1); // as the old variables were written, without the separator
        return t;
    }
    return qEnvironmentVariable(name.toLocal8Bit().constData());
}

SystemVersion GetVersion()
{
    return SystemVersion();
}

void setEnviron(const QString& name, const QString& value)
{
    // A null string removes the variable, while an empty one that is not null sets it to an empty
    // value.
    if (value.isNull())
        qunsetenv(name.toLocal8Bit().constData());
    else
        qputenv(name.toLocal8Bit().constData(), value.toLocal8Bit());
}

} // namespace vb

/*
 * Hands programs, documents, folders and web addresses to the desktop, or opens the built-in
 * Notepad window. Each function asks the seams first and, when they are active, returns what the
 * recorder answers before the target is looked at, so a test can name a file that does not exist.
 */
#include "platform/forms/shell.h"

#include "platform/forms/notepad.h"
#include "platform/forms/seams.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace forms {

long startProgram(const QString& program, const QStringList& arguments)
{
    if (seams::active())
        return seams::detail::recordStart(QStringLiteral("program"), program, arguments);
    return QProcess::startDetached(program, arguments) ? shellStarted : 2;
}

long openDocument(const QString& path)
{
    if (seams::active())
        return seams::detail::recordStart(QStringLiteral("document"), path, {});
    if (!QFileInfo::exists(path))
        return 2;
    // The path is made absolute because fromLocalFile keeps a relative one relative, and the
    // opener need not share this program's working directory.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath())) ? shellStarted : 31;
}

long openFolder(const QString& folder)
{
    if (seams::active())
        return seams::detail::recordStart(QStringLiteral("folder"), folder, {});
    if (!QFileInfo(folder).isDir())
        return 3;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(folder).absoluteFilePath())) ? shellStarted : 31;
}

long openUrl(const QString& url)
{
    if (seams::active())
        return seams::detail::recordStart(QStringLiteral("url"), url, {});
    // fromUserInput supplies a scheme when the text has none, so a bare host name becomes an http
    // address.
    const QUrl u = QUrl::fromUserInput(url);
    if (!u.isValid())
        return 2;
    return QDesktopServices::openUrl(u) ? shellStarted : 31;
}

long openNotepad(const QString& path)
{
    if (seams::active())
        return seams::detail::recordStart(QStringLiteral("notepad"), path, {});
    auto* w = new NotepadWindow(path);
    w->show();
    w->raise();
    w->activateWindow();
    return shellStarted;
}

} // namespace forms

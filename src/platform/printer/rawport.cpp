#include "platform/printer/rawport.h"

#include "platform/printer/devices.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <fcntl.h>
#include <unistd.h>

namespace printer {

namespace {

QString portKey(const QString& name)
{
    QString k = name.trimmed().toUpper();
    if (k.endsWith(QLatin1Char(':')))
        k.chop(1);
    return k;
}

QHash<QString, QString>& portPaths()
{
    static QHash<QString, QString> paths;
    return paths;
}

QString defaultPortFile(const QString& key)
{
    return pdfFolder() + key + QStringLiteral(".txt");
}

} // namespace

bool isPortName(const QString& name)
{
    static const QRegularExpression port(QStringLiteral("^(LPT[1-9]|COM[1-9]|PRN)$"));
    return port.match(portKey(name)).hasMatch();
}

void setPortPath(const QString& port, const QString& path)
{
    if (path.trimmed().isEmpty())
        portPaths().remove(portKey(port));
    else
        portPaths().insert(portKey(port), path.trimmed());
}

QString portPath(const QString& portOrPath)
{
    QString path;
    if (isPortName(portOrPath)) {
        const QString key = portKey(portOrPath);
        path = portPaths().value(key);
        if (path.isEmpty())
            path = defaultPortFile(key);
    } else {
        return vb::resolvePath(portOrPath.trimmed());
    }
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

RawPort::RawPort(const QString& portOrPath)
{
    open(portOrPath);
}

RawPort::~RawPort()
{
    if (m_file.isOpen())
        m_file.close();
}

void RawPort::open(const QString& portOrPath)
{
    if (m_file.isOpen())
        close();
    m_port = isPortName(portOrPath);
    const QString path = portPath(portOrPath);
    // A port's file in the print folder is the program's own: made anew,
    // whatever stood at its name (a link, another name of a file, a pipe)
    // removed, never written through. A device or file the user named is
    // written where a link there leads, but never a file in use (a
    // database) and never waiting for a pipe's reader.
    const bool own = m_port && path == defaultPortFile(portKey(portOrPath));
    if (own)
        QDir().mkpath(pdfFolder());
    const int fd = own ? vb::makeOwnFileAnew(path) : vb::openUsersFile(path, O_WRONLY | O_TRUNC);
    if (fd >= 0 && m_file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        m_target = path;
        return;
    }
    if (fd >= 0)
        ::close(fd);
    if (m_port)
        vb::raise(68, {}, portOrPath);
    if (!QFileInfo(path).absoluteDir().exists())
        vb::raise(76, {}, path);
    vb::raise(75, {}, path);
}

void RawPort::write(const QString& text)
{
    if (!m_file.isOpen())
        vb::raise(52);
    const QByteArray bytes = vb::encode(text, vb::CodePage::Oem850);
    if (m_file.write(bytes) != bytes.size())
        vb::raise(57, {}, m_target);
}

void RawPort::writeLine(const QString& text)
{
    write(text + QStringLiteral("\r\n"));
}

void RawPort::close()
{
    if (!m_file.isOpen())
        return;
    const bool flushed = m_file.flush();
    m_file.close();
    if (!flushed)
        vb::raise(57, {}, m_target);
}

} // namespace printer

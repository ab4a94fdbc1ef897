#pragma once
// Plain text to a printer port, as the matrix label printers were fed: a
// port name ("LPT1:", "LPT2:", "COM1:", "PRN") goes to the device path or
// file the user has set for it, anything else is a file path. Text is
// written in the OEM code page (850) with CR LF line ends.

#include <QFile>
#include <QString>

namespace printer {

// "LPT1".."LPT9", "COM1".."COM9" and "PRN", with or without the colon,
// letter case ignored.
bool isPortName(const QString& name);

// The device path or file a port writes to; "" restores the default, a
// file named after the port in the PDF printer's folder ("LPT1.txt").
void setPortPath(const QString& port, const QString& path);
// Where a port or path writes: the port's target, or the path itself.
QString portPath(const QString& portOrPath);

class RawPort {
public:
    RawPort() = default;
    // Opens for output; a file is replaced. The port's own file in the
    // print folder is made anew, nothing standing at its name written
    // through; a device or file the user set or named is written where a
    // link leads, never one in use (a database) nor a pipe nobody reads.
    explicit RawPort(const QString& portOrPath);
    ~RawPort();
    RawPort(const RawPort&) = delete;
    RawPort& operator=(const RawPort&) = delete;

    // A port that cannot be opened raises 68, a file 76 (no folder) or 75.
    void open(const QString& portOrPath);
    bool isOpen() const { return m_file.isOpen(); }
    const QString& target() const { return m_target; }

    // 57 when the device takes no more.
    void write(const QString& text);
    void writeLine(const QString& text = QString());
    void close();

private:
    QFile m_file;
    QString m_target;
    bool m_port = false;
};

} // namespace printer

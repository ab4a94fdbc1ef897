#pragma once
// Text files in a code page: CR LF between lines on write; LF, CR LF or a
// lone CR on read. The old sequential-file idioms (Open ... For Input /
// Output / Append, Line Input #, Print #, Write #, EOF, Close) are the
// TextFile class.

#include "platform/runtime/codepage.h"
#include "platform/runtime/variant.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

namespace vb {

// The whole file as text; 53 when missing.
QString readTextFile(const QString& path, CodePage page = CodePage::Ansi1252);
// Its lines without line ends (a final line end gives no empty last line).
QStringList readLines(const QString& path, CodePage page = CodePage::Ansi1252);
// The same for a file another program may have written: its encoding
// chosen by its bytes (decodeDetected; NotTextError names the file).
QString readDetectedTextFile(const QString& path);
QStringList readDetectedLines(const QString& path);
// The same for a file that several programs add to (a log): never refuses
// its bytes. After the UTF-8 mark each line is decided by itself, as
// without a mark (UTF-8 when valid, else 1252); behind a UTF-16 or UTF-32
// mark what is no text of it reads as U+FFFD. Imports stay strict.
QString readDetectedTextFileLeniently(const QString& path);
QStringList readDetectedLinesLeniently(const QString& path);
// Writes the text as it stands (no line-end conversion), replacing the file.
void writeTextFile(const QString& path, const QString& text,
                   CodePage page = CodePage::Ansi1252);
// Each line followed by CR LF, replacing or appending.
void writeLines(const QString& path, const QStringList& lines,
                CodePage page = CodePage::Ansi1252);
// The same for a list or log of the program's own at a fixed name (a
// report beside the company's files): written whole under a name of its
// own and renamed over it (replaceWithNewFile), so whatever stood there (a
// link, another name of a file, a pipe) is replaced, never written through.
void writeOwnLines(const QString& path, const QStringList& lines,
                   CodePage page = CodePage::Ansi1252);
void appendLines(const QString& path, const QStringList& lines,
                 CodePage page = CodePage::Ansi1252);
void appendLine(const QString& path, const QString& line,
                CodePage page = CodePage::Ansi1252);

// Splits text into lines at CR LF, LF or CR.
QStringList splitLines(const QString& text);

// One field of Write #: text quoted, numbers with ".", dates #yyyy-mm-dd#,
// Booleans #TRUE#/#FALSE#, Null #NULL#, Empty nothing.
QString writeField(const Variant& value);

class TextFile {
public:
    enum Mode { Input, Output, Append };

    TextFile() = default;
    TextFile(const QString& path, Mode mode, CodePage page = CodePage::Ansi1252);
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;
    TextFile(TextFile&&) noexcept;
    TextFile& operator=(TextFile&&) noexcept;

    // Open: Input raises 53 when the file is missing, Output creates or
    // empties, Append creates or adds; 75/76/70 on other failures.
    void open(const QString& path, Mode mode, CodePage page = CodePage::Ansi1252);
    bool isOpen() const;
    void close();
    const QString& path() const { return m_path; }

    // Input side. lineInput raises 62 past the end.
    bool atEnd() const; // EOF()
    QString lineInput();
    bool readLine(QString& line); // false at the end
    // Input #: the next comma-separated field, quotes removed.
    QString inputField();

    // Output side. print writes without a line end (Print #f, x;),
    // printLine adds CR LF (Print #f, x).
    void print(const QString& text);
    void printLine(const QString& text = {});
    // Write #: the fields separated by commas, then CR LF.
    void writeFields(const QList<Variant>& fields);

    qint64 LOF() const;

private:
    void checkOpen(Mode wanted) const;

    QString m_path;
    Mode m_mode = Input;
    CodePage m_page = CodePage::Ansi1252;
    std::unique_ptr<QFile> m_file;
    QString m_buffer; // decoded input not yet consumed
    qsizetype m_pos = 0;
    bool m_eofReached = false;
};

} // namespace vb

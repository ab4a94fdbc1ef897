/*
 * Reads whole files into decoded text, writes or appends encoded text, and offers the old
 * sequential file access through TextFile. The free functions chain up: bytes are read, rid of an
 * end-of-file mark, decoded and then split into lines; writing joins the lines and encodes them. A
 * TextFile opened for Input loads the whole file at once, and its read functions move one shared
 * cursor through that buffer. In the writing modes each call encodes its text and hands it to the
 * QFile. An operation needs a successful open first, and close reports what could not be written
 * out.
 */
#include "platform/runtime/textfile.h"

#include "platform/runtime/dates.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "platform/runtime/nottext.h"
#include "platform/runtime/numbers.h"

#include <QFileInfo>
#include <QStringDecoder>

namespace vb {

namespace {

const QString crlf = QStringLiteral("\r\n");

// A DOS end-of-file mark at the very end is not text.
QByteArray withoutEofMark(QByteArray bytes)
{
    // Only one mark at the very end is dropped; a 0x1A byte elsewhere stays in the text.
    if (!bytes.isEmpty() && bytes.back() == '\x1A')
        bytes.chop(1);
    return bytes;
}

QString joinLines(const QStringList& lines)
{
    QString out;
    qsizetype size = 0;
    // The 2 is the length of CR LF. Every line gets one, the last included, so splitLines gives
    // back the same list if no line holds a line end itself.
    for (const QString& l : lines)
        size += l.size() + 2;
    out.reserve(size);
    for (const QString& l : lines) {
        out += l;
        out += crlf;
    }
    return out;
}

// Where reading goes on after the separator at `i` (a comma or a line end,
// CR LF counted as one); the end of the text when there is none.
qsizetype pastSeparator(const QString& text, qsizetype i)
{
    const qsizetype n = text.size();
    if (i >= n)
        return n;
    // In "a\r\nb" a call with i = 1 gives 3, the "b". A line end counted as two would show up as
    // an extra empty line.
    if (text[i] == u'\r' && i + 1 < n && text[i + 1] == u'\n')
        ++i;
    return i + 1;
}

} // namespace

QString readTextFile(const QString& path, CodePage page)
{
    return decode(withoutEofMark(readFileBytes(path)), page);
}

QString decodeDetectedFile(const QByteArray& bytes, const QString& path)
{
    try {
        // The decoder sees only bytes, so the path is added here for the message, while the line
        // and the reason are passed on.
        return decodeDetected(bytes);
    } catch (const NotTextError& e) {
        throw NotTextError(e.line(), e.why(), path);
    }
}

QString readDetectedTextFile(const QString& path)
{
    QString text = decodeDetectedFile(readFileBytes(path), path);
    // The end-of-file mark after decoding: in UTF-16 it is two bytes.
    if (text.endsWith(u'\x1A'))
        text.chop(1);
    return text;
}

QString readDetectedTextFileLeniently(const QString& path)
{
    const QByteArray bytes = readFileBytes(path);
    QString text;
    // Without a mark the text is detected as a whole, as in the strict reader; only the two
    // branches for marked files differ from it.
    if (!startsWithByteOrderMark(bytes)) {
        text = decodeDetected(bytes);
    } else if (bytes.startsWith("\xEF\xBB\xBF")) {
        // CR and LF are single bytes in both, never part of a UTF-8 sequence.
        const QByteArrayView rest = QByteArrayView(bytes).sliced(3);
        text.reserve(rest.size());
        qsizetype start = 0;
        // Runs one step past the last byte, so that a last line without a line end is decoded too.
        for (qsizetype i = 0; i <= rest.size(); ++i) {
            if (i < rest.size() && rest[i] != '\n' && rest[i] != '\r')
                continue;
            const QByteArrayView line = rest.sliced(start, i - start);
            // Each line is tested alone, so one line added in code page 1252 does not spoil the
            // UTF-8 lines around it.
            text += line.isValidUtf8() ? QString::fromUtf8(line) : decode(line.toByteArray(), CodePage::Ansi1252);
            // The line end is kept as it was. Between CR and LF lies an empty line that adds
            // nothing, so the pair survives.
            if (i < rest.size())
                text += QChar(rest[i]);
            start = i + 1;
        }
    } else {
        // The decoder drops the mark it was named by; stateless, it reads
        // half a character at the end as U+FFFD rather than keep it.
        QStringDecoder decoder(*QStringConverter::encodingForData(bytes), QStringConverter::Flag::Stateless);
        text = decoder(bytes);
    }
    if (text.endsWith(u'\x1A'))
        text.chop(1);
    return text;
}

QStringList splitLines(const QString& text)
{
    QStringList out;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\n' && c != u'\r')
            continue;
        // Empty lines are kept: "a\r\n\r\nb" gives "a", "" and "b".
        out.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // After a final line end start equals n and nothing is added; an empty text gives an empty
    // list.
    if (start < n)
        out.append(text.mid(start));
    return out;
}

QStringList readLines(const QString& path, CodePage page)
{
    return splitLines(readTextFile(path, page));
}

QStringList readDetectedLines(const QString& path)
{
    return splitLines(readDetectedTextFile(path));
}

QStringList readDetectedLinesLeniently(const QString& path)
{
    return splitLines(readDetectedTextFileLeniently(path));
}

void writeTextFile(const QString& path, const QString& text, CodePage page)
{
    writeFileBytes(path, encode(text, page));
}

void writeLines(const QString& path, const QStringList& lines, CodePage page)
{
    // The text is encoded before the file is touched, so an error raised by the encoding leaves
    // the file as it was.
    writeFileBytes(path, encode(joinLines(lines), page));
}

void writeOwnLines(const QString& path, const QStringList& lines, CodePage page)
{
    replaceWithNewFile(path, encode(joinLines(lines), page));
}

void appendLines(const QString& path, const QStringList& lines, CodePage page)
{
    appendFileBytes(path, encode(joinLines(lines), page));
}

void appendLine(const QString& path, const QString& line, CodePage page)
{
    // Line and line end go out in one append, not two.
    appendFileBytes(path, encode(line + crlf, page));
}

QString writeField(const Variant& value)
{
    switch (value.type()) {
    case Variant::vbEmpty:
        return QString();
    case Variant::vbNull:
        return QStringLiteral("#NULL#");
    case Variant::vbBoolean:
        // Any number but 0 counts as true, so the old -1 does too.
        return value.number() != 0 ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#");
    case Variant::vbString:
        return u'"' + value.text() + u'"';
    case Variant::vbDate: {
        const double d = value.number();
        const QDateTime dt = toQDateTime(d);
        // A value with a time but no date is written as the time alone. With neither part, the
        // value 0, the date is written, so the field is never just "##".
        const bool hasDate = datePart(d) != 0, hasTime = timePart(d) != 0;
        QString s;
        if (hasDate || !hasTime)
            s = dt.date().toString(QStringLiteral("yyyy-MM-dd"));
        if (hasTime) {
            if (!s.isEmpty())
                s += u' ';
            s += dt.time().toString(QStringLiteral("HH:mm:ss"));
        }
        return u'#' + s + u'#';
    }
    default:
        // Str follows the old function, which puts a blank before a number that is not negative;
        // it is trimmed off.
        return Str(value.number()).trimmed();
    }
}

// --- TextFile ------------------------------------------------------------------------

TextFile::TextFile(const QString& path, Mode mode, CodePage page)
{
    // The members have their defaults by now, so open finds no open file. If it raises, no object
    // comes into being.
    open(path, mode, page);
}

TextFile::~TextFile()
{
    try {
        close();
    } catch (...) {
        // A destructor must not throw; a caller who cares closes first.
    }
}

// Taking over m_file leaves the other object closed: its destructor has nothing to do and its read
// and write calls raise 52.
TextFile::TextFile(TextFile&& other) noexcept
    : m_path(std::move(other.m_path)),
      m_mode(other.m_mode),
      m_page(other.m_page),
      m_file(std::move(other.m_file)),
      m_buffer(std::move(other.m_buffer)),
      m_pos(other.m_pos),
      m_eofReached(other.m_eofReached)
{
}

TextFile& TextFile::operator=(TextFile&& other) noexcept
{
    // Without this test an assignment to itself would close the file and lose it.
    if (this != &other) {
        try {
            close();
        } catch (...) {
            // The file is replaced either way; a caller who cares closes first.
        }
        m_path = std::move(other.m_path);
        m_mode = other.m_mode;
        m_page = other.m_page;
        m_file = std::move(other.m_file);
        m_buffer = std::move(other.m_buffer);
        m_pos = other.m_pos;
        m_eofReached = other.m_eofReached;
    }
    return *this;
}

void TextFile::open(const QString& path, Mode mode, CodePage page)
{
    if (isOpen())
        raise(55);
    const QString resolved = resolvePath(path);
    m_mode = mode;
    m_page = page;
    m_buffer.clear();
    m_pos = 0;
    m_eofReached = false;
    if (mode == Input) {
        // The whole file is taken in here, so later changes on disk are not seen. If reading
        // raises, m_file is still null and the object stays closed.
        m_buffer = decode(withoutEofMark(readFileBytes(resolved)), page);
        // This QFile is never opened and holds no handle; isOpen and checkOpen only ask whether
        // the pointer is set.
        m_file = std::make_unique<QFile>(resolved); // marks the file open
        m_path = resolved;
        return;
    }
    // The checks run in this order to tell the causes apart: 76 for a missing folder, 75 when the
    // path is itself a folder, 70 for a file that may not be written. Other failures show up as 75
    // when opening.
    const QFileInfo fi(resolved);
    if (!QFileInfo(fi.absolutePath()).isDir())
        raise(76);
    if (fi.isDir())
        raise(75);
    if (fi.exists() && !fi.isWritable())
        raise(70);
    // Kept in a local until it is open, so a failure leaves the object closed. Without the Text
    // flag Qt leaves CR LF as written.
    auto f = std::make_unique<QFile>(resolved);
    const QIODevice::OpenMode m = mode == Append ? QIODevice::WriteOnly | QIODevice::Append
                                                 : QIODevice::WriteOnly | QIODevice::Truncate;
    if (!f->open(m))
        raise(75);
    m_file = std::move(f);
    m_path = resolved;
}

bool TextFile::isOpen() const
{
    return m_file != nullptr;
}

void TextFile::close()
{
    if (!m_file)
        return;
    // Moved out first, so the object counts as closed even when the flush raises 61; the local
    // QFile is then closed by its own destructor. A second close does nothing.
    std::unique_ptr<QFile> f = std::move(m_file);
    m_buffer.clear();
    // False for Input, whose QFile was only a marker.
    if (f->isOpen()) {
        if (!f->flush())
            raise(61);
        f->close();
    }
}

void TextFile::checkOpen(Mode wanted) const
{
    if (!m_file)
        raise(52);
    const bool input = m_mode == Input;
    // Compares only reading against writing. Append passes where Output is wanted, so print serves
    // both modes.
    if (input != (wanted == Input))
        raise(54);
}

bool TextFile::atEnd() const
{
    checkOpen(Input);
    return m_pos >= m_buffer.size();
}

bool TextFile::readLine(QString& line)
{
    checkOpen(Input);
    // Only the end of the buffer gives false, and `line` is then left alone. An empty line gives
    // true with an empty text.
    if (m_pos >= m_buffer.size())
        return false;
    const qsizetype n = m_buffer.size();
    qsizetype i = m_pos;
    while (i < n && m_buffer[i] != u'\n' && m_buffer[i] != u'\r')
        ++i;
    line = m_buffer.mid(m_pos, i - m_pos);
    m_pos = pastSeparator(m_buffer, i);
    return true;
}

QString TextFile::lineInput()
{
    QString line;
    if (!readLine(line))
        raise(62);
    return line;
}

QString TextFile::inputField()
{
    checkOpen(Input);
    const qsizetype n = m_buffer.size();
    qsizetype i = m_pos;
    // Blanks and tabs before a field are skipped, but line ends are not: an empty line reads as
    // one empty field.
    while (i < n && (m_buffer[i] == u' ' || m_buffer[i] == u'\t'))
        ++i;
    if (i >= n)
        raise(62);
    QString field;
    if (m_buffer[i] == u'"') {
        // Commas and line ends inside the quotes belong to the field. Without a closing quote it
        // takes the rest of the buffer.
        const qsizetype end = m_buffer.indexOf(u'"', i + 1);
        const qsizetype stop = end < 0 ? n : end;
        field = m_buffer.mid(i + 1, stop - i - 1);
        i = stop < n ? stop + 1 : n;
        // What stands between the closing quote and the separator is dropped. From "a,b" in
        // quotes, then a blank, a comma and 5, the first call gives a,b and the next one 5.
        while (i < n && m_buffer[i] != u',' && m_buffer[i] != u'\r' && m_buffer[i] != u'\n')
            ++i;
    } else {
        const qsizetype start = i;
        while (i < n && m_buffer[i] != u',' && m_buffer[i] != u'\r' && m_buffer[i] != u'\n')
            ++i;
        // The field comes back as plain text; marks such as #TRUE# or the # around a date are not
        // converted.
        field = m_buffer.mid(start, i - start).trimmed();
    }
    m_pos = pastSeparator(m_buffer, i);
    return field;
}

void TextFile::print(const QString& text)
{
    checkOpen(Output);
    const QByteArray bytes = encode(text, m_page);
    // QFile buffers its writes, so a full disk may show only at the flush in close, which raises
    // the same 61.
    if (m_file->write(bytes) != bytes.size())
        raise(61);
}

void TextFile::printLine(const QString& text)
{
    print(text + crlf);
}

void TextFile::writeFields(const QList<Variant>& fields)
{
    QStringList parts;
    for (const Variant& f : fields)
        parts.append(writeField(f));
    // An empty list writes a bare line end, and an Empty value leaves nothing between its commas.
    printLine(parts.join(u','));
}

qint64 TextFile::LOF() const
{
    if (!m_file)
        raise(52);
    // Counts the bytes on disk, not characters, so for Input an end-of-file mark is included.
    return QFileInfo(m_path).size();
}

} // namespace vb

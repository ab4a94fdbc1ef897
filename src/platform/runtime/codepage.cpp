#include "platform/runtime/codepage.h"

#include "platform/runtime/error.h"
#include "platform/runtime/nottext.h"

#include <QStringDecoder>

#include <array>
#include <memory>

namespace vb {

namespace {

// Upper halves (bytes 128..255). The five bytes 1252 leaves unassigned map to
// the C1 controls of the same value, as the system's own conversion did, so
// every byte reads back unchanged.
const char16_t upper1252[128] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF,
    0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7,
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF,
    0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7,
    0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF,
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF,
    0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7,
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,
};

const char16_t upper850[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

// One page: byte -> UTF-16 unit and back. Unicode above U+FFFF is never in
// these pages, so a unit-indexed reverse table covers everything.
struct Table {
    char16_t toUnicode[256];
    std::unique_ptr<std::array<qint16, 0x10000>> fromUnicode; // -1: none

    void buildReverse()
    {
        fromUnicode = std::make_unique<std::array<qint16, 0x10000>>();
        fromUnicode->fill(-1);
        for (int b = 255; b >= 0; --b)
            (*fromUnicode)[toUnicode[b]] = static_cast<qint16>(b);
    }
};

Table makeTable(CodePage page)
{
    Table t;
    for (int b = 0; b < 128; ++b)
        t.toUnicode[b] = static_cast<char16_t>(b);
    for (int b = 128; b < 256; ++b) {
        switch (page) {
        case CodePage::Ansi1252: t.toUnicode[b] = upper1252[b - 128]; break;
        case CodePage::Oem850: t.toUnicode[b] = upper850[b - 128]; break;
        case CodePage::Latin1: t.toUnicode[b] = static_cast<char16_t>(b); break;
        case CodePage::Iso646Fi: t.toUnicode[b] = u'?'; break;
        }
    }
    if (page == CodePage::Iso646Fi) {
        t.toUnicode[0x5B] = u'Ä';
        t.toUnicode[0x5C] = u'Ö';
        t.toUnicode[0x5D] = u'Å';
        t.toUnicode[0x7B] = u'ä';
        t.toUnicode[0x7C] = u'ö';
        t.toUnicode[0x7D] = u'å';
    }
    t.buildReverse();
    if (page == CodePage::Iso646Fi) {
        // The 7-bit page has no byte for the characters its letters replace,
        // nor for anything above 127 ("?" read back from a high byte is not
        // a mapping either).
        for (char16_t c : {u'[', u'\\', u']', u'{', u'|', u'}'})
            (*t.fromUnicode)[c] = -1;
        (*t.fromUnicode)[u'?'] = 0x3F;
    }
    return t;
}

const Table& table(CodePage page)
{
    static const Table tables[4] = {makeTable(CodePage::Ansi1252), makeTable(CodePage::Oem850),
                                    makeTable(CodePage::Latin1), makeTable(CodePage::Iso646Fi)};
    return tables[static_cast<int>(page)];
}

} // namespace

QByteArray encode(const QString& text, CodePage page)
{
    const auto& rev = *table(page).fromUnicode;
    QByteArray out(text.size(), Qt::Uninitialized);
    char* p = out.data();
    for (QChar c : text) {
        const qint16 b = rev[c.unicode()];
        *p++ = b < 0 ? '?' : static_cast<char>(b);
    }
    return out;
}

QString decode(const QByteArray& bytes, CodePage page)
{
    const Table& t = table(page);
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* p = out.data();
    for (char b : bytes)
        *p++ = QChar(t.toUnicode[static_cast<unsigned char>(b)]);
    return out;
}

NotTextError::NotTextError(int line, const QString& why, const QString& file)
    : Error(5,
            (file.isEmpty() ? QStringLiteral("Rivillä ") : QStringLiteral("Tiedoston ") + file + QStringLiteral(" rivillä "))
                + QString::number(line) + u' ' + why + u'.'),
      m_line(line),
      m_why(why)
{
}

namespace {

enum class Unicode { Utf8, Utf16LE, Utf16BE, Utf32LE, Utf32BE };

struct Mark {
    QByteArrayView bytes;
    Unicode encoding;
};

// The byte-order mark the bytes begin with, or none.
const Mark* byteOrderMark(QByteArrayView bytes)
{
    // UTF-32 LE before UTF-16 LE: its mark begins with the other's.
    static const Mark marks[] = {
        {QByteArrayView("\xEF\xBB\xBF", 3), Unicode::Utf8},
        {QByteArrayView("\xFF\xFE\0\0", 4), Unicode::Utf32LE},
        {QByteArrayView("\0\0\xFE\xFF", 4), Unicode::Utf32BE},
        {QByteArrayView("\xFF\xFE", 2), Unicode::Utf16LE},
        {QByteArrayView("\xFE\xFF", 2), Unicode::Utf16BE},
    };
    for (const Mark& m : marks) {
        if (bytes.startsWith(m.bytes))
            return &m;
    }
    return nullptr;
}

QString notTextOf(const char* encoding)
{
    const QString name = QString::fromLatin1(encoding);
    return QStringLiteral("on tavuja, jotka eivät ole ") + name + QStringLiteral("-tekstiä, vaikka tiedosto alkaa ")
         + name + QStringLiteral(":n tavujärjestysmerkillä");
}

// Counts lines as splitLines does: CR LF is one break.
struct LineCounter {
    int line = 1;
    bool afterCr = false;

    void add(char32_t c)
    {
        if (c == u'\r' || (c == u'\n' && !afterCr))
            ++line;
        afterCr = c == u'\r';
    }
};

// The bytes of one line without a mark: UTF-8 when valid, else 1252.
void appendLine(QString& out, QByteArrayView line)
{
    if (line.isValidUtf8()) {
        out += QString::fromUtf8(line);
        return;
    }
    const Table& t = table(CodePage::Ansi1252);
    for (char b : line)
        out += QChar(t.toUnicode[static_cast<unsigned char>(b)]);
}

// CR and LF are single bytes in both, never part of a UTF-8 sequence.
QString decodeByLine(QByteArrayView bytes)
{
    QString out;
    out.reserve(bytes.size());
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char b = bytes[i];
        if (b != '\n' && b != '\r')
            continue;
        appendLine(out, bytes.sliced(start, i - start));
        out += QChar(b);
        start = i + 1;
    }
    appendLine(out, bytes.sliced(start));
    return out;
}

// A spreadsheet or editor writes no C0 control but these into text; a NUL
// is left to the readers, which refuse it in words of their own, and a DOS
// end mark may close the file. Anything else is binary behind a mark.
void checkControls(const QString& text)
{
    LineCounter lines;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x20 && c != 0 && c != u'\t' && c != u'\n' && c != u'\r' && c != u'\f' && !(c == 0x1A && i == n - 1))
            throw NotTextError(lines.line, QStringLiteral("on ohjausmerkki (koodi %1), joka ei ole tekstiä").arg(int(c)));
        lines.add(c);
    }
}

QString decodeUtf8Marked(QByteArrayView bytes)
{
    LineCounter lines;
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i <= n; ++i) {
        if (i < n && bytes[i] != '\n' && bytes[i] != '\r')
            continue;
        if (!bytes.sliced(start, i - start).isValidUtf8())
            throw NotTextError(lines.line, notTextOf("UTF-8"));
        if (i < n)
            lines.add(static_cast<char32_t>(bytes[i]));
        start = i + 1;
    }
    // A second mark stays: it is text.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder(bytes);
}

QString decodeWideMarked(QByteArrayView bytes, Unicode encoding)
{
    const bool wide32 = encoding == Unicode::Utf32LE || encoding == Unicode::Utf32BE;
    const bool big = encoding == Unicode::Utf16BE || encoding == Unicode::Utf32BE;
    const char* name = wide32 ? "UTF-32" : "UTF-16";
    const qsizetype unit = wide32 ? 4 : 2;
    const qsizetype n = bytes.size();
    const auto at = [&](qsizetype i) -> char32_t {
        char32_t c = 0;
        for (qsizetype k = 0; k < unit; ++k) {
            const auto b = static_cast<unsigned char>(bytes[i + (big ? k : unit - 1 - k)]);
            c = (c << 8) | b;
        }
        return c;
    };
    QString out;
    out.reserve(n / unit);
    LineCounter lines;
    bool belowLatin1End = false;
    qsizetype i = 0;
    for (; i + unit <= n; i += unit) {
        char32_t c = at(i);
        if (wide32) {
            if (c > 0x10FFFF || QChar::isSurrogate(c))
                throw NotTextError(lines.line, notTextOf(name));
        } else if (QChar::isLowSurrogate(c)) {
            throw NotTextError(lines.line, notTextOf(name));
        } else if (QChar::isHighSurrogate(c)) {
            const char32_t low = i + 2 * unit <= n ? at(i + unit) : 0;
            if (!QChar::isLowSurrogate(low))
                throw NotTextError(lines.line, notTextOf(name));
            c = QChar::surrogateToUcs4(char16_t(c), char16_t(low));
            i += unit;
        }
        belowLatin1End = belowLatin1End || c < 0x100;
        out += QChar::fromUcs4(c);
        lines.add(c);
    }
    // Half a character at the end.
    if (i < n)
        throw NotTextError(lines.line, notTextOf(name));
    // Text of one byte a character behind the mark has no zero byte, so
    // none of its pairs is below U+0100; a file of this program's readers
    // always holds such a character (a digit, a separator, a line end).
    if (!wide32 && !out.isEmpty() && !belowLatin1End)
        throw NotTextError(1, notTextOf(name));
    return out;
}

} // namespace

bool startsWithByteOrderMark(QByteArrayView bytes)
{
    return byteOrderMark(bytes) != nullptr;
}

QString decodeDetected(const QByteArray& bytes)
{
    if (const Mark* m = byteOrderMark(bytes)) {
        // The mark is taken off here; a second one would be text.
        const QByteArrayView rest = QByteArrayView(bytes).sliced(m->bytes.size());
        QString text = m->encoding == Unicode::Utf8 ? decodeUtf8Marked(rest) : decodeWideMarked(rest, m->encoding);
        checkControls(text);
        return text;
    }
    // Plain ASCII reads the same either way. A 1252 line is valid UTF-8
    // only when each of its letters beyond ASCII stands in a pair or triple
    // such as "Ã¤", which no one writes.
    if (bytes.isValidUtf8())
        return QString::fromUtf8(bytes);
    return decodeByLine(bytes);
}

int ansiCode(QChar c)
{
    return (*table(CodePage::Ansi1252).fromUnicode)[c.unicode()];
}

QChar ansiChar(int code)
{
    if (code < 0 || code > 255)
        raise(5);
    return QChar(table(CodePage::Ansi1252).toUnicode[code]);
}

QString CharToOem(const QString& text)
{
    return decode(encode(text, CodePage::Oem850), CodePage::Ansi1252);
}

QString OemToChar(const QString& text)
{
    return decode(encode(text, CodePage::Ansi1252), CodePage::Oem850);
}

} // namespace vb

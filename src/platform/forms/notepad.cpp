#include "platform/forms/notepad.h"

#include "platform/forms/msgbox.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "platform/runtime/textfile.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QKeySequence>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTextBlock>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace forms {

namespace {

// Characters a text document takes for the end of its block: a line that
// holds one shows as two in the window, so the file's line is taken as two
// whose first ends in it.
bool endsBlock(char32_t c)
{
    return c == 0x2029 || c == 0xFDD0 || c == 0xFDD1;
}

QString utf8Text(QByteArrayView bytes)
{
    // U+FEFF at a line's start is a letter of the line, not a mark.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder(bytes);
}

bool hasHighBytes(QByteArrayView bytes)
{
    return std::any_of(bytes.begin(), bytes.end(), [](char b) { return (b & 0x80) != 0; });
}

} // namespace

struct NotepadWindow::File {
    // The encoding of a line without a mark: ASCII alone reads the same in
    // either, so such a line has none of its own.
    enum class Code { Either, Utf8, Ansi };

    struct Line {
        QString text;
        QByteArray bytes; // as in the file, without its end
        QByteArray end;   // CR LF, LF, CR, a paragraph separator, or none
        Code code = Code::Either;
    };

    QByteArray mark;                                  // the byte-order mark as read
    std::optional<QStringConverter::Encoding> marked; // its encoding
    qsizetype unit = 1;                               // bytes a code unit
    QList<Line> lines;
    QByteArray tail;                                  // a DOS end-of-file mark

    // The encoding of a line that has none of its own, and of a new one.
    Code fileCode() const
    {
        if (marked)
            return Code::Utf8;
        bool utf8 = false;
        for (const Line& l : lines) {
            if (l.code == Code::Ansi)
                return Code::Ansi;
            utf8 = utf8 || l.code == Code::Utf8;
        }
        return utf8 ? Code::Utf8 : Code::Ansi;
    }

    QByteArray encoded(const QString& text, Code code) const
    {
        if (marked && *marked != QStringConverter::Utf8) {
            QStringEncoder encoder(*marked);
            return encoder(text);
        }
        return code == Code::Ansi ? vb::encode(text, vb::CodePage::Ansi1252) : text.toUtf8();
    }

    // The file's line end for a new line: the one most of its lines end
    // in, CR LF when they are as many or there are none.
    QString newLineEnd() const
    {
        const QByteArray crlfBytes = encoded(QStringLiteral("\r\n"), Code::Ansi);
        const QByteArray lfBytes = encoded(QStringLiteral("\n"), Code::Ansi);
        const QByteArray crBytes = encoded(QStringLiteral("\r"), Code::Ansi);
        int crlf = 0, lf = 0, cr = 0;
        for (const Line& l : lines) {
            crlf += l.end == crlfBytes;
            lf += l.end == lfBytes;
            cr += l.end == crBytes;
        }
        if (lf > crlf && lf >= cr)
            return QStringLiteral("\n");
        if (cr > crlf && cr > lf)
            return QStringLiteral("\r");
        return QStringLiteral("\r\n");
    }

    // The last line's end as read: the file's last line break, or none.
    QByteArray lastEnd() const { return lines.isEmpty() ? QByteArray() : lines.last().end; }

    void read(const QByteArray& bytes);
    void addLine(QByteArrayView bytes, QByteArrayView end);
};

void NotepadWindow::File::read(const QByteArray& bytes)
{
    QByteArrayView rest = bytes;
    if (vb::startsWithByteOrderMark(bytes)) {
        marked = QStringConverter::encodingForData(bytes);
        switch (*marked) {
        case QStringConverter::Utf16LE:
        case QStringConverter::Utf16BE: unit = 2; break;
        case QStringConverter::Utf32LE:
        case QStringConverter::Utf32BE: unit = 4; break;
        default: unit = 1; break;
        }
        const qsizetype markSize = *marked == QStringConverter::Utf8 ? 3 : unit;
        mark = bytes.left(markSize);
        rest = rest.sliced(markSize);
    }
    const bool big = marked == QStringConverter::Utf16BE || marked == QStringConverter::Utf32BE;
    const auto at = [&](qsizetype i) {
        char32_t c = 0;
        for (qsizetype k = 0; k < unit; ++k)
            c = (c << 8) | static_cast<unsigned char>(rest[i + (big ? k : unit - 1 - k)]);
        return c;
    };
    const qsizetype whole = rest.size() - rest.size() % unit;
    if (whole >= unit && whole == rest.size() && at(whole - unit) == 0x1A) {
        tail = rest.sliced(whole - unit).toByteArray();
        rest.chop(unit);
    }
    qsizetype start = 0;
    for (qsizetype i = 0; i + unit <= rest.size(); i += unit) {
        const char32_t c = at(i);
        qsizetype endSize = 0;
        if (c == u'\n' || (unit > 1 && endsBlock(c)))
            endSize = unit;
        else if (c == u'\r')
            endSize = i + 2 * unit <= rest.size() && at(i + unit) == u'\n' ? 2 * unit : unit;
        if (endSize == 0)
            continue;
        addLine(rest.sliced(start, i - start), rest.sliced(i, endSize));
        i += endSize - unit;
        start = i + unit;
    }
    if (start < rest.size())
        addLine(rest.sliced(start), {});
}

void NotepadWindow::File::addLine(QByteArrayView bytes, QByteArrayView end)
{
    if (unit > 1) {
        QStringDecoder decoder(*marked, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        lines.append({decoder(bytes), bytes.toByteArray(), end.toByteArray(), Code::Utf8});
        return;
    }
    if (!bytes.isValidUtf8()) {
        lines.append({vb::decode(bytes.toByteArray(), vb::CodePage::Ansi1252), bytes.toByteArray(), end.toByteArray(),
                      Code::Ansi});
        return;
    }
    const Code code = hasHighBytes(bytes) ? Code::Utf8 : Code::Either;
    // A UTF-8 line holding a character that ends a block in the window:
    // each piece a line of its own ending in that character's bytes.
    const QString text = utf8Text(bytes);
    qsizetype from = 0;
    qsizetype byte = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!endsBlock(text[i].unicode()))
            continue;
        const qsizetype size = text.mid(from, i - from).toUtf8().size();
        lines.append({text.mid(from, i - from), bytes.sliced(byte, size).toByteArray(),
                      bytes.sliced(byte + size, 3).toByteArray(), code});
        byte += size + 3;
        from = i + 1;
    }
    lines.append({text.mid(from), bytes.sliced(byte).toByteArray(), end.toByteArray(), code});
}

namespace {

// The lines of a and b that stay as they were, paired in order: the common
// start and end, and between them the longest run of unchanged lines that
// a difference of at most a thousand lines finds (Myers' method); past that
// the middle counts as changed.
std::vector<std::pair<qsizetype, qsizetype>> unchangedLines(const QStringList& a, const QStringList& b)
{
    std::vector<std::pair<qsizetype, qsizetype>> pairs;
    qsizetype start = 0;
    while (start < a.size() && start < b.size() && a[start] == b[start]) {
        pairs.emplace_back(start, start);
        ++start;
    }
    qsizetype endA = a.size();
    qsizetype endB = b.size();
    std::vector<std::pair<qsizetype, qsizetype>> tail;
    while (endA > start && endB > start && a[endA - 1] == b[endB - 1])
        tail.emplace_back(--endA, --endB);
    const int n = int(endA - start);
    const int m = int(endB - start);
    const int most = std::min(n + m, 1000);
    const int off = most + 1;
    std::vector<int> v(size_t(2 * off + 1), 0);
    std::vector<std::vector<int>> trace;
    bool found = n == 0 && m == 0;
    for (int d = 0; d <= most && !found; ++d) {
        trace.push_back(v);
        for (int k = -d; k <= d; k += 2) {
            int x = k == -d || (k != d && v[off + k - 1] < v[off + k + 1]) ? v[off + k + 1] : v[off + k - 1] + 1;
            int y = x - k;
            while (x < n && y < m && a[start + x] == b[start + y]) {
                ++x;
                ++y;
            }
            v[off + k] = x;
            if (x >= n && y >= m) {
                found = true;
                break;
            }
        }
    }
    std::vector<std::pair<qsizetype, qsizetype>> middle;
    if (found && !trace.empty()) {
        int x = n;
        int y = m;
        for (int d = int(trace.size()) - 1; d >= 0; --d) {
            const std::vector<int>& w = trace[size_t(d)];
            const int k = x - y;
            const int prevK = k == -d || (k != d && w[off + k - 1] < w[off + k + 1]) ? k + 1 : k - 1;
            const int prevX = w[off + prevK];
            const int prevY = prevX - prevK;
            while (x > prevX && y > prevY) {
                --x;
                --y;
                middle.emplace_back(start + x, start + y);
            }
            x = prevX;
            y = prevY;
        }
    }
    pairs.insert(pairs.end(), middle.rbegin(), middle.rend());
    pairs.insert(pairs.end(), tail.rbegin(), tail.rend());
    return pairs;
}

QString listed(const QStringList& items)
{
    if (items.size() < 2)
        return items.join(QString());
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" ja ") + items.last();
}

} // namespace

NotepadWindow::NotepadWindow(const QString& path, QWidget* parent)
    : QMainWindow(parent), m_path(path), m_file(std::make_unique<File>())
{
    setObjectName(QStringLiteral("Muistio"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_edit = new QPlainTextEdit(this);
    m_edit->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    setCentralWidget(m_edit);
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Tiedosto"));
    file->addAction(QStringLiteral("&Tallenna"), QKeySequence::Save, this, [this] { save(); });
    file->addSeparator();
    file->addAction(QStringLiteral("&Sulje"), this, [this] { close(); });
    connect(m_edit->document(), &QTextDocument::modificationChanged, this, [this] { updateTitle(); });
    load();
    resize(640, 480);
}

NotepadWindow::~NotepadWindow() = default;

void NotepadWindow::load()
{
    QStringList lines;
    if (QFileInfo::exists(m_path)) {
        try {
            File read;
            read.read(vb::readFileBytes(m_path));
            *m_file = std::move(read);
        } catch (const vb::Error& e) {
            MsgBox(e.description(), vbExclamation, QStringLiteral("Muistio"));
        }
    }
    for (const File::Line& l : std::as_const(m_file->lines))
        lines << l.text;
    m_edit->setPlainText(lines.join(QLatin1Char('\n')));
    m_edit->document()->setModified(false);
    updateTitle();
}

void NotepadWindow::updateTitle()
{
    setWindowTitle((m_edit->document()->isModified() ? QStringLiteral("*") : QString())
                   + QFileInfo(m_path).fileName() + QStringLiteral(" - Muistio"));
}

namespace {

// The window's lines as typed: a block's own text keeps a no-break space
// and a line separator, which the plain text gives as a space and a line
// break.
QStringList windowLines(const QPlainTextEdit& edit)
{
    QStringList lines;
    for (QTextBlock b = edit.document()->begin(); b.isValid(); b = b.next())
        lines << b.text();
    return lines;
}

} // namespace

QString NotepadWindow::text() const
{
    return windowLines(*m_edit).join(m_file->newLineEnd());
}

void NotepadWindow::setText(const QString& text)
{
    m_edit->setPlainText(vb::splitLines(text).join(QLatin1Char('\n')));
}

bool NotepadWindow::save()
{
    const File& was = *m_file;
    QStringList wasLines;
    for (const File::Line& l : was.lines)
        wasLines << l.text;
    QStringList now = windowLines(*m_edit);
    // An empty window is an empty file, unless the file was one empty line.
    if (now == QStringList{QString()} && wasLines != now)
        now.clear();

    File written;
    written.mark = was.mark;
    written.marked = was.marked;
    written.unit = was.unit;
    written.tail = was.tail;
    const File::Code fileCode = was.fileCode();
    const QByteArray newEnd = was.encoded(was.newLineEnd(), File::Code::Ansi);
    QStringList missing;
    QList<int> missingAt;
    // A line edited or new: in its own encoding, else the file's; in a
    // file behind a mark, in the mark's.
    const auto add = [&](qsizetype i, const File::Line* old) {
        File::Line l;
        l.text = now[i];
        l.code = was.marked ? File::Code::Utf8 : old && old->code != File::Code::Either ? old->code : fileCode;
        if (l.code == File::Code::Ansi) {
            for (const uint code : l.text.toUcs4()) {
                if (code <= 0xFFFF && vb::ansiCode(QChar(char16_t(code))) >= 0)
                    continue;
                const char32_t c = code;
                const QString letter = QString::fromUcs4(&c, 1);
                if (!missing.contains(QLatin1Char('"') + letter + QLatin1Char('"')))
                    missing << QLatin1Char('"') + letter + QLatin1Char('"');
                if (!missingAt.contains(int(i) + 1))
                    missingAt << int(i) + 1;
            }
        }
        l.bytes = was.encoded(l.text, l.code);
        l.end = old ? old->end : QByteArray();
        written.lines.append(l);
    };
    qsizetype i = 0;
    qsizetype j = 0;
    auto pairs = unchangedLines(wasLines, now);
    pairs.emplace_back(wasLines.size(), now.size());
    for (const auto& [same, sameNow] : pairs) {
        // Between two unchanged lines, the lines of the window in place of
        // those of the file, each edited one paired with one it replaced.
        for (; i < sameNow; ++i, ++j)
            add(i, j < same ? &was.lines[j] : nullptr);
        j = same;
        if (i < now.size()) {
            written.lines.append(was.lines[j]);
            ++i;
            ++j;
        }
    }
    for (qsizetype k = 0; k < written.lines.size(); ++k) {
        QByteArray& end = written.lines[k].end;
        if (k + 1 == written.lines.size())
            end = was.lastEnd();
        else if (end.isEmpty())
            end = newEnd;
    }
    if (!missing.isEmpty()) {
        QStringList rows;
        for (const int r : std::as_const(missingAt).mid(0, 10))
            rows << QString::number(r);
        if (missingAt.size() > 10)
            rows.last() += QStringLiteral(" …");
        MsgBox(QStringLiteral("Tiedostoa %1 ei tallennettu, koska sen merkistössä (Windows-1252) ei ole %2 %3 (%4 %5).\n\n"
                              "Poista tai vaihda %6 ja tallenna uudelleen.")
                   .arg(QFileInfo(m_path).fileName(),
                        missing.size() == 1 ? QStringLiteral("merkkiä") : QStringLiteral("merkkejä"), listed(missing),
                        rows.size() == 1 ? QStringLiteral("rivi") : QStringLiteral("rivit"), listed(rows),
                        missing.size() == 1 ? QStringLiteral("merkki") : QStringLiteral("merkit")),
               vbExclamation, QStringLiteral("Muistio"));
        return false;
    }
    QByteArray bytes = written.mark;
    for (const File::Line& l : std::as_const(written.lines))
        bytes += l.bytes + l.end;
    bytes += written.tail;
    try {
        vb::writeFileBytes(m_path, bytes);
    } catch (const vb::Error& e) {
        MsgBox(QStringLiteral("Tiedostoa %1 ei voi tallentaa.\n\n%2").arg(m_path, e.description()), vbExclamation,
               QStringLiteral("Muistio"));
        return false;
    }
    *m_file = std::move(written);
    m_edit->document()->setModified(false);
    return true;
}

void NotepadWindow::closeEvent(QCloseEvent* event)
{
    if (m_edit->document()->isModified()) {
        const int answer = MsgBox(QStringLiteral("Tiedostoa %1 on muutettu.\n\nTallennetaanko muutokset?")
                                      .arg(QFileInfo(m_path).fileName()),
                                  vbYesNoCancel + vbExclamation, QStringLiteral("Muistio"));
        if (answer == vbCancel || (answer == vbYes && !save())) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

} // namespace forms

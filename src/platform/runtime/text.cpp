/*
 * Gives text a Finnish sort order and builds the 1-based string functions and the Like operator on
 * top of it. A character becomes a key, read from a table made on first use or computed on the
 * spot; the comparisons, the text-mode searches and the Like lists rest on these keys, so changing
 * one weight shifts them together. Functions that take a position or length check it first, raise
 * error 5 when it is bad, and then work with 0-based positions. Binary compare bypasses the keys
 * and looks at the UTF-16 units. Apart from the key table nothing is kept between calls.
 */
#include "platform/runtime/text.h"

#include "platform/runtime/codepage.h"
#include "platform/runtime/error.h"

#include <array>

namespace vb {

// --- The Finnish order -----------------------------------------------------------
//
// Each character gets a primary key (class, then weight) and a secondary
// weight for accents. Strings compare by their primary keys first (a shorter
// string before a longer one with the same start), then by the first
// accent difference. Case never matters.

namespace {

// Two characters are the same text only when both parts agree. The primary part alone makes "e"
// and "é" equal; the secondary part then tells them apart.
struct Key {
    quint32 primary;
    quint8 secondary;
};

// The numeric order of the classes is the sort order, since the class fills the top byte of the
// primary key.
enum Class : quint32 {
    Control = 0,
    Symbol = 1, // blanks and punctuation
    Digit = 2,
    Letter = 3, // a..z, å, ä, ö
    Other = 4,  // letters of other scripts, by code
};

constexpr quint32 key(Class c, quint32 weight)
{
    // The weight must stay below 2^24 or it would run into the class. UTF-16 units fit easily: "a"
    // gives 0x03000001, which sorts after the digit 9 at 0x02000009.
    return (static_cast<quint32>(c) << 24) | weight;
}

quint32 letterWeight(char16_t lower)
{
    // Weights start at 1 so that 0 can mean "not one of the 29 letters"; computeKey tests for
    // exactly that.
    if (lower >= u'a' && lower <= u'z')
        return lower - u'a' + 1;
    switch (lower) {
    case u'å': return 27;
    case u'ä': return 28;
    case u'ö': return 29;
    default: return 0;
    }
}

// Letters that sort with another letter: base letter and accent weight.
bool foldLetter(char16_t lower, char16_t& base, quint8& accent)
{
    // The accent weight must be above 0, which belongs to the bare letter, and unique among the
    // letters folded to one base. Otherwise two different letters would compare as equal. The base
    // must be a letter letterWeight knows.
    struct Fold {
        char16_t from, to;
        quint8 accent;
    };
    static const Fold folds[] = {
        {u'à', u'a', 1}, {u'á', u'a', 2}, {u'â', u'a', 3}, {u'ã', u'a', 4},
        {u'æ', u'ä', 1}, {u'ç', u'c', 1}, {u'è', u'e', 1}, {u'é', u'e', 2},
        {u'ê', u'e', 3}, {u'ë', u'e', 4}, {u'ì', u'i', 1}, {u'í', u'i', 2},
        {u'î', u'i', 3}, {u'ï', u'i', 4}, {u'ð', u'd', 1}, {u'ñ', u'n', 1},
        {u'ò', u'o', 1}, {u'ó', u'o', 2}, {u'ô', u'o', 3}, {u'õ', u'o', 4},
        {u'ø', u'ö', 1}, {u'ù', u'u', 1}, {u'ú', u'u', 2}, {u'û', u'u', 3},
        {u'ü', u'y', 1}, {u'ý', u'y', 2}, {u'ÿ', u'y', 3}, {u'ß', u's', 1},
        {u'þ', u't', 1}, {u'š', u's', 2}, {u'ž', u'z', 1}, {u'œ', u'ö', 2},
        {u'ƒ', u'f', 1},
    };
    // On a miss base and accent stay unset, so the caller may read them only after true.
    for (const Fold& f : folds) {
        if (f.from == lower) {
            base = f.to;
            accent = f.accent;
            return true;
        }
    }
    return false;
}

Key computeKey(char16_t c)
{
    // Lowering first is what makes case vanish from the order: "É" and "é" both arrive at the fold
    // table as "é" and get the weight of "e" with accent 2.
    const char16_t lower = QChar(c).toLower().unicode();
    if (quint32 w = letterWeight(lower))
        return {key(Letter, w), 0};
    char16_t base;
    quint8 accent;
    if (foldLetter(lower, base, accent))
        return {key(Letter, letterWeight(base)), accent};
    if (c >= u'0' && c <= u'9')
        return {key(Digit, c - u'0'), 0};
    if (c < 0x20 || (c >= 0x7F && c < 0xA0))
        return {key(Control, c), 0};
    const QChar q(c);
    // Uses the lowered code, so case is ignored in other scripts too, as far as QChar has a
    // one-to-one lower case.
    if (q.isLetter() || q.isMark())
        return {key(Other, lower), 0};
    // Digits of other scripts share the primary key of the ASCII digit of the same value; the
    // secondary weight 1 puts them just after it when nothing else differs.
    if (q.isDigit())
        return {key(Digit, static_cast<quint32>(q.digitValue())), 1};
    return {key(Symbol, c), 0};
}

struct KeyTable {
    // The size is also the limit that keyOf tests, so a larger table needs no other change.
    // Characters from 0x180 on, such as "ƒ", are computed at each call.
    std::array<Key, 0x180> keys; // Latin-1 and Latin Extended-A

    KeyTable()
    {
        for (char16_t c = 0; c < keys.size(); ++c)
            keys[c] = computeKey(c);
    }
};

inline Key keyOf(QChar ch)
{
    // Built once at the first call; C++ makes the initialisation of a local static thread-safe.
    static const KeyTable table;
    const char16_t c = ch.unicode();
    if (c < table.keys.size())
        return table.keys[c];
    return computeKey(c);
}

inline bool sameText(QChar a, QChar b)
{
    if (a == b)
        return true;
    // Both parts must agree, so a text search for "e" finds "E" but not "é".
    const Key ka = keyOf(a), kb = keyOf(b);
    return ka.primary == kb.primary && ka.secondary == kb.secondary;
}

inline bool sameChar(QChar a, QChar b, CompareMethod method)
{
    return method == vbTextCompare ? sameText(a, b) : a == b;
}

int sign(int v)
{
    return v < 0 ? -1 : v > 0 ? 1 : 0;
}

// Position (0-based) of find in s from `from`, or -1.
qsizetype indexOf(QStringView s, QStringView find, qsizetype from, CompareMethod method)
{
    // Both ways return `from` for an empty find when `from` lies within the text; InStr and
    // Replace deal with an empty find before they get here.
    if (method == vbBinaryCompare)
        return s.indexOf(find, from);
    const qsizetype n = s.size(), m = find.size();
    // The bound keeps s[i + j] inside the text and ends the loop at once when find is longer than
    // what is left.
    for (qsizetype i = from; i + m <= n; ++i) {
        qsizetype j = 0;
        while (j < m && sameText(s[i + j], find[j]))
            ++j;
        if (j == m)
            return i;
    }
    return -1;
}

} // namespace

int compareFinnish(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    // Remembers only the first accent difference, to be used when neither a primary key nor the
    // length decides. "resumé" against "résume" gives -1: the second character sets it, and the
    // last one no longer counts.
    int accent = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (a[i] == b[i])
            continue;
        const Key ka = keyOf(a[i]), kb = keyOf(b[i]);
        if (ka.primary != kb.primary)
            return ka.primary < kb.primary ? -1 : 1;
        if (accent == 0 && ka.secondary != kb.secondary)
            accent = ka.secondary < kb.secondary ? -1 : 1;
    }
    // Length goes before accents: "é" sorts before "ea", although its accent is the heavier one.
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return accent;
}

int compareFinnishUtf8(const char* a, qsizetype na, const char* b, qsizetype nb)
{
    // While both texts are plain ASCII each byte is one character, and no
    // ASCII character has an accent weight: the first primary difference
    // decides, as in the full comparison. Equal bytes are passed over; once
    // one of them was not ASCII, a difference takes the full way.
    const qsizetype n = std::min(na, nb);
    bool plain = true;
    for (qsizetype i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (x == y) {
            plain = plain && x < 0x80;
            continue;
        }
        // The whole texts are decoded again, not just the rest, because an accent difference may
        // depend on what came before and position i may lie inside a multi-byte character.
        if (!plain || (x | y) >= 0x80)
            return compareFinnish(QString::fromUtf8(a, na), QString::fromUtf8(b, nb));
        const quint32 px = keyOf(QChar(x)).primary, py = keyOf(QChar(y)).primary;
        // Equal primary keys here mean that only the case differs, as in "A" and "a", so the loop
        // goes on.
        if (px != py)
            return px < py ? -1 : 1;
    }
    if (na == nb)
        return 0;   // the same bytes: the same text
    // The shorter text is a prefix of the longer one apart from case. The rest of the longer one
    // must be checked too, since a non-ASCII byte there calls for decoding before the lengths are
    // compared.
    const char* tail = na > nb ? a : b;
    for (qsizetype i = n; plain && i < std::max(na, nb); ++i)
        plain = static_cast<unsigned char>(tail[i]) < 0x80;
    if (!plain)
        return compareFinnish(QString::fromUtf8(a, na), QString::fromUtf8(b, nb));
    return na < nb ? -1 : 1;
}

int compareFinnish(const QString& a, const QString& b)
{
    return compareFinnish(QStringView(a), QStringView(b));
}

bool equalsFinnish(const QString& a, const QString& b)
{
    // Texts of different length never compare as 0, so the size test changes no result and only
    // saves the walk.
    return a.size() == b.size() && compareFinnish(a, b) == 0;
}

// --- Substrings ----------------------------------------------------------------

QString Left(const QString& s, int length)
{
    if (length < 0)
        raise(5);
    return s.left(length);
}

QString Right(const QString& s, int length)
{
    if (length < 0)
        raise(5);
    return s.right(length);
}

QString Mid(const QString& s, int start, int length)
{
    if (start < 1 || length < -1)
        raise(5);
    // A start past the end is no error and gives an empty text; only a start below 1 raises.
    if (start > s.size())
        return QString();
    return length < 0 ? s.mid(start - 1) : s.mid(start - 1, length);
}

void MidReplace(QString& target, int start, const QString& replacement, int length)
{
    if (start < 1 || start > target.size() || length < -1)
        raise(5);
    // The replacement is cut at the end of the target: with target "abcde", start 4 and "xyz", n
    // is min(3, 5 - 3) = 2 and the result is "abcxy".
    qsizetype n = std::min<qsizetype>(replacement.size(), target.size() - (start - 1));
    if (length >= 0)
        n = std::min<qsizetype>(n, length);
    for (qsizetype i = 0; i < n; ++i)
        target[start - 1 + i] = replacement[i];
}

int InStr(const QString& s, const QString& find, CompareMethod method)
{
    return InStr(1, s, find, method);
}

int InStr(int start, const QString& s, const QString& find, CompareMethod method)
{
    if (start < 1)
        raise(5);
    if (find.isEmpty())
        return start <= s.size() + 1 ? start : 0;
    if (start > s.size())
        return 0;
    // The + 1 turns a 0-based position into a 1-based one and also turns -1, not found, into 0.
    return static_cast<int>(indexOf(s, find, start - 1, method) + 1);
}

int InStrRev(const QString& s, const QString& find, int start, CompareMethod method)
{
    if (start == 0 || start < -1)
        raise(5);
    // `end` is the 1-based position of the last character a match may cover. In "abcabc" with find
    // "bc" and start 5, i begins at 5 - 2 = 3 and goes down to 1, which gives 2. When find is
    // longer than `end`, i begins below 0 and the result is 0.
    const qsizetype end = start == -1 ? s.size() : start; // the match must end here
    if (end > s.size())
        return 0;
    if (find.isEmpty())
        return static_cast<int>(end);
    for (qsizetype i = end - find.size(); i >= 0; --i) {
        qsizetype j = 0;
        while (j < find.size() && sameChar(s[i + j], find[j], method))
            ++j;
        if (j == find.size())
            return static_cast<int>(i + 1);
    }
    return 0;
}

QString oneLine(const QString& s)
{
    if (!s.contains(u'\r') && !s.contains(u'\n'))
        return s;
    QString t = s;
    // The pair must go first; replacing CR and LF singly before it would leave two blanks for one
    // line end.
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    t.replace(u'\r', u' ');
    t.replace(u'\n', u' ');
    return t;
}

QString Trim(const QString& s)
{
    return RTrim(LTrim(s));
}

QString LTrim(const QString& s)
{
    qsizetype i = 0;
    while (i < s.size() && s[i] == u' ')
        ++i;
    return s.mid(i);
}

QString RTrim(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ')
        --n;
    return s.left(n);
}

// Character by character, so the length never changes ("ß" stays "ß").
QString UCase(const QString& s)
{
    QString r = s;
    for (QChar& c : r)
        c = c.toUpper();
    return r;
}

QString LCase(const QString& s)
{
    QString r = s;
    for (QChar& c : r)
        c = c.toLower();
    return r;
}

QString Replace(const QString& s, const QString& find, const QString& replacement, int start,
                int count, CompareMethod method)
{
    if (start < 1 || count < -1)
        raise(5);
    if (start > s.size())
        return QString();
    // The text before `start` is dropped from the result, not copied: Replace("abcabc", "b", "x",
    // 3) works on "cabc" and gives "caxc".
    const QStringView rest = QStringView(s).mid(start - 1);
    if (find.isEmpty() || count == 0)
        return rest.toString();
    QString out;
    out.reserve(rest.size());
    qsizetype from = 0;
    int done = 0;
    while (count < 0 || done < count) {
        const qsizetype at = indexOf(rest, find, from, method);
        if (at < 0)
            break;
        out.append(rest.mid(from, at - from));
        out.append(replacement);
        // Goes on behind the match in the source text, so a replacement that itself contains find
        // is not replaced again.
        from = at + find.size();
        ++done;
    }
    out.append(rest.mid(from));
    return out;
}

QString Space(int n)
{
    if (n < 0)
        raise(5);
    return QString(n, QLatin1Char(' '));
}

QString String(int n, QChar c)
{
    if (n < 0)
        raise(5);
    return QString(n, c);
}

QString String(int n, const QString& firstCharOf)
{
    if (firstCharOf.isEmpty())
        raise(5);
    return String(n, firstCharOf[0]);
}

QString StringOfCode(int n, int code)
{
    // Keeps the low byte only, so 321 acts as 65 and ansiChar gets a code within 0..255.
    return String(n, ansiChar(code & 0xFF));
}

int Asc(const QString& s)
{
    if (s.isEmpty())
        raise(5);
    const int code = ansiCode(s[0]);
    // A character without a code in the code page answers as "?", which is 63.
    return code < 0 ? '?' : code;
}

QString Chr(int code)
{
    return QString(ansiChar(code));
}

int AscW(const QString& s)
{
    if (s.isEmpty())
        raise(5);
    // Signed 16 bits, so codes from 0x8000 on come out negative: U+FFFF gives -1.
    return static_cast<qint16>(s[0].unicode());
}

QString ChrW(int unicode)
{
    // Takes both the signed form that AscW returns and the unsigned one; -1 and 65535 give the
    // same character after the mask.
    if (unicode < -32768 || unicode > 65535)
        raise(5);
    return QString(QChar(static_cast<char16_t>(unicode & 0xFFFF)));
}

int StrComp(const QString& a, const QString& b, CompareMethod method)
{
    // QString::compare promises only the sign of its result, so it is brought to -1, 0 or 1 here.
    return sign(method == vbTextCompare ? compareFinnish(a, b) : a.compare(b));
}

Variant StrComp(const Variant& a, const Variant& b, CompareMethod method)
{
    if (a.isNull() || b.isNull())
        return Variant::Null();
    return Variant(StrComp(a.toString(), b.toString(), method));
}

QString StrReverse(const QString& s)
{
    QString r = s;
    std::reverse(r.begin(), r.end());
    return r;
}

// --- Like ---------------------------------------------------------------------------

namespace {

bool inClass(QChar c, QStringView list, CompareMethod method)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        // A "-" makes a range only with a character on both sides; first or last in the list it
        // stands for itself.
        if (i + 2 < list.size() && list[i + 1] == u'-') {
            const QChar lo = list[i], hi = list[i + 2];
            if (method == vbTextCompare) {
                const QString cs(c);
                // Range ends compare with their accents: "é" lies in [a-f] but not in [a-e], since
                // it sorts just after "e".
                if (compareFinnish(QString(lo), cs) <= 0 && compareFinnish(cs, QString(hi)) <= 0)
                    return true;
            } else if (lo <= c && c <= hi) {
                return true;
            }
            i += 2;
        } else if (sameChar(list[i], c, method)) {
            return true;
        }
    }
    return false;
}

bool likeAt(QStringView s, QStringView p, CompareMethod method)
{
    qsizetype si = 0, pi = 0;
    // The last "*" seen: the pattern position behind it and the text position where its match
    // currently ends. Going back to the last star is enough, because an earlier one could gain
    // nothing by taking more.
    qsizetype starP = -1, starS = 0;
    while (si < s.size()) {
        bool matched = false;
        qsizetype nextP = pi;
        if (pi < p.size()) {
            const QChar pc = p[pi];
            if (pc == u'*') {
                starP = ++pi;
                starS = si;
                continue;
            }
            if (pc == u'?') {
                matched = true;
                nextP = pi + 1;
            } else if (pc == u'#') {
                matched = s[si].isDigit();
                nextP = pi + 1;
            } else if (pc == u'[') {
                const qsizetype close = p.indexOf(u']', pi + 1);
                // Raised only when matching reaches the bracket; a mismatch earlier in the pattern
                // returns false first.
                if (close < 0)
                    raise(93);
                QStringView list = p.mid(pi + 1, close - pi - 1);
                bool negate = false;
                if (!list.isEmpty() && list[0] == u'!') {
                    negate = true;
                    list = list.mid(1);
                }
                if (list.isEmpty() && !negate) {
                    pi = close + 1; // "[]" matches the empty string
                    continue;
                }
                // With "[!]" the list is empty, inClass gives false, and any one character
                // matches.
                matched = inClass(s[si], list, method) != negate;
                nextP = close + 1;
            } else {
                matched = sameChar(pc, s[si], method);
                nextP = pi + 1;
            }
        }
        if (matched) {
            ++si;
            pi = nextP;
        } else if (starP >= 0) {
            // Lets the star take one more character and retries. For "aab" and "*ab" the first try
            // fails at the second "a"; starS becomes 1 and "ab" then matches. This is also the way
            // on when the pattern ends before the text.
            pi = starP;
            si = ++starS;
        } else {
            return false;
        }
    }
    // The text is used up, so only pattern parts that match nothing may remain.
    while (pi < p.size() && (p[pi] == u'*' || p.mid(pi, 2) == u"[]"))
        pi += p[pi] == u'*' ? 1 : 2;
    return pi == p.size();
}

} // namespace

bool Like(const QString& s, const QString& pattern, CompareMethod method)
{
    return likeAt(s, pattern, method);
}

} // namespace vb

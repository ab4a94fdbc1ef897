/*
 * Checks the string functions, the Finnish sort order and pattern matching against fixed
 * expectations. Positions count from one, and bad arguments are expected as VB error numbers. The
 * sort order is tested in three steps: a hand-written ascending list fixes what compareFinnish
 * means, compareFinnishUtf8 is then held to the same sign on raw bytes, and the rules a sort
 * depends on are tried on triples of words. A change to one comparison must therefore be matched
 * in the other.
 */
#include "platform/runtime/text.h"
#include "virheodotus.h"

#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

using namespace vb;

namespace {
QString u(const char* s)
{
    return QString::fromUtf8(s);
}
} // namespace

// A length beyond the text is cut to what is there, and a Mid that starts past the end gives an
// empty text. A start of 0 or a negative length raises 5 instead.
TEST(Teksti, SubstringsArePositionedFromOne)
{
    EXPECT_EQ(Left(u("abcdef"), 2), u("ab"));
    EXPECT_EQ(Left(u("ab"), 5), u("ab"));
    EXPECT_EQ(Right(u("abcdef"), 2), u("ef"));
    EXPECT_EQ(Mid(u("abcdef"), 2, 3), u("bcd"));
    EXPECT_EQ(Mid(u("abcdef"), 5), u("ef"));
    EXPECT_EQ(Mid(u("abc"), 7, 2), QString());
    EXPECT_VB_ERROR(Mid(u("abc"), 0), 5);
    EXPECT_VB_ERROR(Left(u("abc"), -1), 5);
    EXPECT_VB_ERROR(Space(-1), 5);

    QString s = u("abcdef");
    // The text is overwritten in place and never grows: from position 5 only two letters remain,
    // so the Z of XYZ is dropped.
    MidReplace(s, 5, u("XYZ"));
    EXPECT_EQ(s, u("abcdXY"));

    // Only spaces are trimmed, so the tab stays, and the space before it goes.
    EXPECT_EQ(Trim(u(" \ta b  ")), u("\ta b"));
    EXPECT_EQ(LTrim(u("  a ")), u("a "));
    EXPECT_EQ(RTrim(u("  a ")), u("  a"));
    // The ß stays as it is, where a full Unicode upper-casing would write SS and change the
    // length.
    EXPECT_EQ(UCase(u("äöå straße")), u("ÄÖÅ STRAßE"));
    EXPECT_EQ(LCase(u("ÄÖÅ")), u("äöå"));
    EXPECT_EQ(String(3, u("xyz")), u("xxx"));
    EXPECT_EQ(StringOfCode(2, 255), u("ÿÿ"));
    EXPECT_EQ(StrReverse(u("abc")), u("cba"));
}

TEST(Teksti, InStrAndReplaceCountFromOneAndCompareAsAsked)
{
    EXPECT_EQ(InStr(u("abcabc"), u("c")), 3);
    EXPECT_EQ(InStr(4, u("abcabc"), u("c")), 6);
    EXPECT_EQ(InStr(u("abc"), u("x")), 0);
    // An empty search text is found at the start position itself, while a start beyond the end
    // finds nothing and gives 0.
    EXPECT_EQ(InStr(2, u("abc"), QString()), 2);
    EXPECT_EQ(InStr(9, u("abc"), u("a")), 0);
    EXPECT_EQ(InStr(u("Äbc"), u("äB")), 0);
    EXPECT_EQ(InStr(u("xÄbc"), u("äB"), vbTextCompare), 2);
    EXPECT_VB_ERROR(InStr(0, u("abc"), u("a")), 5);

    EXPECT_EQ(InStrRev(u("abcabc"), u("bc")), 5);
    // The match must end within the first four characters, so the "bc" at 5 is passed over for the
    // one at 2.
    EXPECT_EQ(InStrRev(u("abcabc"), u("bc"), 4), 2);
    EXPECT_EQ(InStrRev(u("c:\\a\\b.txt"), u("\\")), 5);
    EXPECT_EQ(InStrRev(u("abc"), u("x")), 0);

    EXPECT_EQ(Replace(u("aXbXc"), u("X"), u("-")), u("a-b-c"));
    // The result begins at the start position: from 3 on the text is "bXc", and the "aX" before it
    // is not returned.
    EXPECT_EQ(Replace(u("aXbXc"), u("X"), u("-"), 3), u("b-c"));
    EXPECT_EQ(Replace(u("aXbXc"), u("X"), u("-"), 1, 1), u("a-bXc"));
    EXPECT_EQ(Replace(u("aXbx"), u("x"), u("-"), 1, -1, vbTextCompare), u("a-b-"));
    // Inserted text is not searched again. Otherwise replacing a with aa would never finish.
    EXPECT_EQ(Replace(u("aaa"), u("a"), u("aa")), u("aaaaaa"));
}

// Asc and Chr work on one byte of the code page, so the euro sign is 128 both ways and 256 is out
// of range. AscW gives the UTF-16 code instead, 0x20AC.
TEST(Teksti, AscAndChrUseCodePage1252)
{
    EXPECT_EQ(Asc(u("A")), 65);
    EXPECT_EQ(Asc(u("ä")), 228);
    EXPECT_EQ(Asc(u("€")), 128);
    EXPECT_EQ(Asc(u("Ā")), 63); // not in the page: "?"
    EXPECT_EQ(Chr(228), u("ä"));
    EXPECT_EQ(Chr(128), u("€"));
    EXPECT_EQ(Chr(191), u("¿"));
    EXPECT_EQ(Chr(7), QString(QChar(7)));
    EXPECT_VB_ERROR(Chr(256), 5);
    EXPECT_VB_ERROR(Asc(QString()), 5);
    EXPECT_EQ(AscW(u("€")), 0x20AC);
}

TEST(Teksti, FinnishOrderIgnoresCaseAndPutsTheNordicLettersAfterZ)
{
    // Each entry sorts after the previous one.
    const QStringList ascending = {
        u(""),  u(" x"), u("-"),  u("0"),  u("10"), u("9"),  u("a"),   u("aa"),
        u("Ab"), u("e"),  u("é"),  u("f"),  u("v"),  u("W"),  u("y"),   u("ü"),
        u("z"), u("å"),  u("Ä"),  u("äa"), u("ö"),  u("Öö"), u("ÖÖz"),
    };
    // Only neighbours are compared, but in both directions, so a comparison that gave the same
    // sign whichever way it was asked would fail. The list also fixes that digits go character by
    // character, "10" before "9", and that é comes after e but before f.
    for (qsizetype i = 1; i < ascending.size(); ++i) {
        EXPECT_LT(compareFinnish(ascending[i - 1], ascending[i]), 0)
            << ascending[i - 1].toStdString() << " < " << ascending[i].toStdString();
        EXPECT_GT(compareFinnish(ascending[i], ascending[i - 1]), 0);
    }
    EXPECT_EQ(compareFinnish(u("ÄÖÅ abc"), u("äöå ABC")), 0);
    EXPECT_TRUE(equalsFinnish(u("Kolvek"), u("KOLVEK")));
    EXPECT_FALSE(equalsFinnish(u("e"), u("é")));
    // The two methods disagree here: ignoring case a comes before B, but by code a is 97 and B is
    // 66.
    EXPECT_EQ(StrComp(u("a"), u("B"), vbTextCompare), -1);
    EXPECT_EQ(StrComp(u("a"), u("B"), vbBinaryCompare), 1);
    EXPECT_EQ(StrComp(u("Ö"), u("ö"), vbTextCompare), 0);
    EXPECT_TRUE(StrComp(Variant::Null(), Variant("a")).isNull());
}

TEST(Teksti, FinnishOrderOnUtf8AgreesWithTheFullComparison)
{
    // Plain ASCII takes a short way; every pair must still come out as the
    // full comparison of the decoded texts has it, sign for sign.
    QStringList words = {
        u(""),      u(" "),      u("  "),    u("a"),       u("A"),      u("b"),       u("B"),
        u("z"),     u("Z"),      u("v"),     u("w"),       u("W"),      u("vw"),      u("wv"),
        u("å"),     u("Å"),      u("ä"),     u("Ä"),       u("ö"),      u("Ö"),       u("ü"),
        u("y"),     u("é"),      u("e"),     u("É"),       u("ß"),      u("ss"),      u("æ"),
        u("ø"),     u("0"),      u("1"),     u("9"),       u("10"),     u("09"),      u("1000"),
        u("1001"),  u("999"),    u("-"),     u("_"),       u("."),      u("~"),       u("\x7f"),
        u("\t"),    u("a b"),    u("ab"),    u("a-b"),     u("Ab"),     u("aB"),      u("abc"),
        u("abcä"),  u("abcÄ"),   u("abca"),  u("abcé"),    u("abce"),   u("abcz"),    u("abcö"),
        u("T000001"), u("t000001"), u("T000010"), u("Tuote 1"), u("Tuote 10"), u("Tuote 2"),
        u("Tuoteryhmä"), u("TUOTERYHMÄ"), u("Tuoteryhma"), u("Ω"), u("中"), u("😀"), u("a😀"),
        u("\xef\xbb\xbf"), u("a\xef\xbb\xbf"), u("ÿ"), u("Š"), u("ž"), u("œ"),
    };
    // Texts of mostly plain letters, in a fixed random order.
    quint32 x = 12345;
    // A fixed seed gives the same words on each run. The capture by reference carries the state on
    // from call to call, and the upper 16 bits are used because the low bits of such a generator
    // repeat quickly.
    auto next = [&x] { return (x = x * 1103515245u + 12345u) >> 16; };
    const QString letters = u("aAbBvVwWzZ09 -.åäöÄÖé");
    for (int k = 0; k < 300; ++k) {
        QString w;
        const int length = int(next() % 6);
        for (int i = 0; i < length; ++i)
            w += letters[qsizetype(next() % quint32(letters.size()))];
        words << w;
    }
    // Only the order has to agree, not the size of the returned numbers, so both results are
    // reduced to -1, 0 or 1.
    auto sign = [](int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; };
    for (const QString& a : words) {
        const QByteArray ua = a.toUtf8();
        for (const QString& b : words) {
            const QByteArray ub = b.toUtf8();
            EXPECT_EQ(sign(compareFinnishUtf8(ua.constData(), ua.size(), ub.constData(), ub.size())),
                      sign(compareFinnish(a, b)))
                << a.toStdString() << " / " << b.toStdString();
        }
    }
    // Bytes that are no UTF-8 compare as the decoder reads them.
    const QByteArray bytes[] = {"ab\xff", "ab", "\xc3" "a", "\xc3" "b", "\xc3" "B", "\xc3\xa4" "a", "\xc3\xa4" "B",
                                "\xc3", "", "\xe2\x82" "a", "\xe2\x82" "b", "x\xc3", "x\xc3\xa4"};
    // The expected side decodes first, which puts U+FFFD in place of bytes that form no letter.
    // The byte comparison must reach the same sign even where a text ends in the middle of a
    // letter, as x C3 does beside x C3 A4.
    for (const QByteArray& p : bytes) {
        for (const QByteArray& q : bytes) {
            EXPECT_EQ(sign(compareFinnishUtf8(p.constData(), p.size(), q.constData(), q.size())),
                      sign(compareFinnish(QString::fromUtf8(p), QString::fromUtf8(q))))
                << p.toHex().toStdString() << " / " << q.toHex().toStdString();
        }
    }
}

TEST(Teksti, FinnishOrderIsAStrictWeakOrder)
{
    // The database uses it as a collation: it must never contradict itself.
    const QStringList words = {
        u("a"),   u("A"),  u("á"),  u("Á"),   u("ab"),  u("aB"), u("äb"), u("Äb"), u("ÅB"),
        u("b"),   u("é"),  u("e"),  u("E"),   u("ee"),  u("éé"), u("eé"), u("y"),  u("ü"),
        u("Ü"),   u("ÿ"),  u("1"),  u("1a"),  u("ö"),   u("ø"),  u("Ø"),  u("ß"), u("s"),
        u("ss"),  u(""),   u(" "),  u("-a"),  u("a-"),  u("Ω"),  u("ω"),  u("中"), u("ő"),
    };
    auto less = [](const QString& x, const QString& y) { return compareFinnish(x, y) < 0; };
    for (const QString& a : words) {
        EXPECT_FALSE(less(a, a));
        EXPECT_EQ(compareFinnish(a, a), 0);
        for (const QString& b : words) {
            EXPECT_EQ(compareFinnish(a, b) < 0, compareFinnish(b, a) > 0)
                << a.toStdString() << " " << b.toStdString();
            // The 36 words make 46,656 triples, enough to catch a rule for one letter that breaks
            // the order between two others.
            for (const QString& c : words) {
                if (less(a, b) && less(b, c)) {
                    EXPECT_TRUE(less(a, c));
                }
                // Neither being less means that the two sort as equal, for instance "ab" and "aB".
                const bool ab = !less(a, b) && !less(b, a);
                const bool bc = !less(b, c) && !less(c, b);
                // Equality has to carry over from a to c as well. std::sort has undefined
                // behaviour with a comparison that breaks this, even when less alone is
                // transitive.
                if (ab && bc) {
                    EXPECT_TRUE(!less(a, c) && !less(c, a));
                }
            }
        }
    }
    QStringList sorted = words;
    std::sort(sorted.begin(), sorted.end(), less);
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end(), less));
}

// The # takes one digit, ? exactly one character and * also none, so an empty text matches "*". In
// brackets ! turns the set round, and a star there stands for itself.
TEST(Teksti, LikeMatchesWildcardsRangesAndCaseAsAsked)
{
    const struct {
        const char* text;
        const char* pattern;
        CompareMethod method;
        bool match;
    } cases[] = {
        {"abc", "a*", vbBinaryCompare, true},
        {"abc", "*c", vbBinaryCompare, true},
        {"abc", "a?c", vbBinaryCompare, true},
        {"abc", "a?", vbBinaryCompare, false},
        {"a1", "a#", vbBinaryCompare, true},
        {"ax", "a#", vbBinaryCompare, false},
        {"b", "[a-c]", vbBinaryCompare, true},
        {"d", "[!a-c]", vbBinaryCompare, true},
        {"ABC", "abc", vbBinaryCompare, false},
        {"ABC", "abc", vbTextCompare, true},
        {"Äiti", "ä*", vbTextCompare, true},
        {"a*b", "a[*]b", vbBinaryCompare, true},
        {"", "*", vbBinaryCompare, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Like(u(c.text), u(c.pattern), c.method), c.match) << c.text << " " << c.pattern;
    // A bracket that is never closed is a faulty pattern and raises 93 rather than simply not
    // matching.
    EXPECT_VB_ERROR(Like(u("a"), u("[a")), 93);
}

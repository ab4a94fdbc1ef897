/*
 * Checks text conversion between Unicode and four code pages, in both directions. Known letters
 * are compared with exact bytes, characters a page lacks must turn into question marks, and the
 * full byte range must survive a round trip in the 8-bit pages. The last test covers the two calls
 * that move text between the ANSI and OEM pages.
 */
#include "platform/runtime/codepage.h"

#include <gtest/gtest.h>

using namespace vb;

namespace {

QString u(const char* s)
{
    return QString::fromUtf8(s);
}

// Takes ints because values above 0x7F would not fit a signed char inside braces.
QByteArray bytes(std::initializer_list<int> list)
{
    QByteArray b;
    for (int v : list)
        b.append(static_cast<char>(v));
    return b;
}

} // namespace

TEST(Koodisivut, FinnishLettersEncodeAndDecodeInEveryPage)
{
    const QString letters = u("äöåÄÖÅ");
    EXPECT_EQ(encode(letters, CodePage::Ansi1252), bytes({0xE4, 0xF6, 0xE5, 0xC4, 0xD6, 0xC5}));
    EXPECT_EQ(encode(letters, CodePage::Latin1), bytes({0xE4, 0xF6, 0xE5, 0xC4, 0xD6, 0xC5}));
    EXPECT_EQ(encode(letters, CodePage::Oem850), bytes({0x84, 0x94, 0x86, 0x8E, 0x99, 0x8F}));
    EXPECT_EQ(encode(letters, CodePage::Iso646Fi), QByteArray("{|}[\\]"));
    for (CodePage p : {CodePage::Ansi1252, CodePage::Latin1, CodePage::Oem850, CodePage::Iso646Fi})
        EXPECT_EQ(decode(encode(letters, p), p), letters);
}

TEST(Koodisivut, MissingCharactersBecomeQuestionMarks)
{
    EXPECT_EQ(encode(u("a€b"), CodePage::Ansi1252), bytes({'a', 0x80, 'b'}));
    EXPECT_EQ(encode(u("a€b"), CodePage::Latin1), QByteArray("a?b"));
    EXPECT_EQ(encode(u("a€b"), CodePage::Oem850), QByteArray("a?b"));
    EXPECT_EQ(encode(u("Ω中"), CodePage::Ansi1252), QByteArray("??"));
    // The 7-bit page has no room for the brackets its letters replace.
    EXPECT_EQ(encode(u("[é]"), CodePage::Iso646Fi), QByteArray("???"));
    EXPECT_EQ(decode(bytes({0xE4}), CodePage::Iso646Fi), u("?"));
    EXPECT_EQ(decode(bytes({0x80, 0x9F}), CodePage::Ansi1252), u("€Ÿ"));
}

TEST(Koodisivut, EveryByteReadsBackUnchanged)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    // Iso646Fi is left out: it has 7 bits, so bytes from 0x80 up read as question marks and cannot
    // come back.
    for (CodePage p : {CodePage::Ansi1252, CodePage::Latin1, CodePage::Oem850}) {
        const QString text = decode(all, p);
        EXPECT_EQ(text.size(), 256);
        EXPECT_EQ(encode(text, p), all) << static_cast<int>(p);
    }
    // The special characters of the program's files.
    EXPECT_EQ(decode(bytes({0xBF, 0xFF, 0xFE}), CodePage::Ansi1252), u("¿ÿþ"));
}

TEST(Koodisivut, OemToCharAndCharToOemConvertAnsiReadingsOfOemBytes)
{
    // The string holds the ANSI reading of OEM bytes, as the old calls did.
    const QString oemAsAnsi = decode(bytes({0x84, 0x94, 0x8E}), CodePage::Ansi1252);
    // For example 0x84 reads as a low quotation mark in page 1252 but is ä in page 850.
    EXPECT_EQ(OemToChar(oemAsAnsi), u("äöÄ"));
    EXPECT_EQ(CharToOem(u("äöÄ")), oemAsAnsi);
    const QString text = u("Åke Östman, Hämeenlinna 12");
    EXPECT_EQ(OemToChar(CharToOem(text)), text);
    EXPECT_EQ(CharToOem(u("€")), u("?"));
}

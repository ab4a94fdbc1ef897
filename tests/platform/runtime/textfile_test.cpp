#include "platform/runtime/dates.h"
#include "platform/runtime/textfile.h"
#include "support/kansiot.h"
#include "virheodotus.h"

using namespace vb;

namespace {

QString u(const char* s)
{
    return QString::fromUtf8(s);
}

class Tekstitiedostot : public testtuki::KansioTesti {
protected:
    QString y(const char* name) const { return yritysKansio() + QString::fromUtf8(name); }
};

} // namespace

TEST_F(Tekstitiedostot, LinesAreWrittenWithCrLfAndReadWithAnyLineEnd)
{
    writeLines(u("asetus.oma"), {u("NIMI=Äijä"), QString(), u("€")});
    EXPECT_EQ(lueTiedosto(y("asetus.oma")), QByteArray("NIMI=\xC4ij\xE4\r\n\r\n\x80\r\n"));
    EXPECT_EQ(readLines(u("ASETUS.OMA")), QStringList({u("NIMI=Äijä"), QString(), u("€")}));

    kirjoitaTiedosto(y("sekalainen.txt"), "a\nb\r\nc\rd");
    EXPECT_EQ(readLines(u("sekalainen.txt")), QStringList({u("a"), u("b"), u("c"), u("d")}));
    kirjoitaTiedosto(y("dos.txt"), "rivi\r\n\x1A");
    EXPECT_EQ(readLines(u("dos.txt")), QStringList({u("rivi")}));
    kirjoitaTiedosto(y("tyhja.txt"), "");
    EXPECT_TRUE(readLines(u("tyhja.txt")).isEmpty());
    EXPECT_VB_ERROR(readLines(u("puuttuu.txt")), 53);

    appendLine(u("loki.txt"), u("1"));
    appendLines(u("loki.txt"), {u("2"), u("3")});
    EXPECT_EQ(lueTiedosto(y("loki.txt")), QByteArray("1\r\n2\r\n3\r\n"));

    writeTextFile(u("oem.txt"), u("Ö\r\n"), CodePage::Oem850);
    EXPECT_EQ(lueTiedosto(y("oem.txt")), QByteArray("\x99\r\n"));
    EXPECT_EQ(readTextFile(u("oem.txt"), CodePage::Oem850), u("Ö\r\n"));
}

TEST_F(Tekstitiedostot, SequentialFilesPrintWriteAndInputAsTheOldStatementsWithTheirErrors)
{
    {
        TextFile f(u("jono.txt"), TextFile::Output);
        f.print(u("a"));
        f.print(u("b"));
        f.printLine();
        f.printLine(u("ä"));
        f.writeFields({Variant("teksti"), Variant(1.5), Variant(true), Variant::Null(),
                       Variant::fromDate(DateSerial(2024, 3, 5)), Variant(-3)});
        EXPECT_VB_ERROR(f.lineInput(), 54);
    }
    EXPECT_EQ(lueTiedosto(y("jono.txt")),
              QByteArray("ab\r\n\xE4\r\n\"teksti\",1.5,#TRUE#,#NULL#,#2024-03-05#,-3\r\n"));
    {
        TextFile f(u("jono.txt"), TextFile::Append);
        f.printLine(u("loppu"));
    }
    TextFile f(u("JONO.TXT"), TextFile::Input);
    EXPECT_FALSE(f.atEnd());
    EXPECT_EQ(f.lineInput(), u("ab"));
    EXPECT_EQ(f.lineInput(), u("ä"));
    EXPECT_EQ(f.inputField(), u("teksti"));
    EXPECT_EQ(f.inputField(), u("1.5"));
    EXPECT_EQ(f.inputField(), u("#TRUE#"));
    EXPECT_EQ(f.inputField(), u("#NULL#"));
    EXPECT_EQ(f.inputField(), u("#2024-03-05#"));
    EXPECT_EQ(f.inputField(), u("-3"));
    QString line;
    EXPECT_TRUE(f.readLine(line));
    EXPECT_EQ(line, u("loppu"));
    EXPECT_TRUE(f.atEnd());
    EXPECT_VB_ERROR(f.lineInput(), 62);
    EXPECT_VB_ERROR(f.open(u("jono.txt"), TextFile::Input), 55);
    f.close();
    EXPECT_VB_ERROR(f.atEnd(), 52);

    EXPECT_VB_ERROR(TextFile(u("puuttuu.txt"), TextFile::Input), 53);
    EXPECT_VB_ERROR(TextFile(u("eiole/x.txt"), TextFile::Output), 76);
}

// A file another program wrote: a byte-order mark names its encoding and is
// dropped, valid UTF-8 is UTF-8, anything else 1252 as before.
TEST_F(Tekstitiedostot, AFileFromAnotherProgramIsReadInTheEncodingItsBytesShow)
{
    const QString rivit = u("Äkkinen Öljy;5006\r\nÅ€;ä\r\n");
    const auto utf16 = [&](bool le, bool merkki) {
        QByteArray b = merkki ? (le ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF")) : QByteArray();
        for (QChar c : rivit) {
            const char lo = char(c.unicode() & 0xFF), hi = char(c.unicode() >> 8);
            b.append(le ? lo : hi).append(le ? hi : lo);
        }
        return b;
    };
    const auto utf32 = [&](bool le) {
        QByteArray b = le ? QByteArray("\xFF\xFE\0\0", 4) : QByteArray("\0\0\xFE\xFF", 4);
        for (QChar c : rivit) {
            const char lo = char(c.unicode() & 0xFF), hi = char(c.unicode() >> 8);
            const char tavut[4] = {le ? lo : '\0', le ? hi : '\0', le ? '\0' : hi, le ? '\0' : lo};
            b.append(tavut, 4);
        }
        return b;
    };
    const QStringList kirjaimet = {u("Äkkinen Öljy;5006"), u("Å€;ä")};
    struct Tapaus {
        const char* mika;
        QByteArray tavut;
        QStringList luettu;
    };
    const Tapaus tapaukset[] = {
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + rivit.toUtf8(), kirjaimet},
        {"UTF-8 without a mark", rivit.toUtf8(), kirjaimet},
        {"UTF-16 LE with its mark", utf16(true, true), kirjaimet},
        {"UTF-16 BE with its mark", utf16(false, true), kirjaimet},
        {"UTF-32 LE with its mark", utf32(true), kirjaimet},
        {"UTF-32 BE with its mark", utf32(false), kirjaimet},
        {"1252, not valid UTF-8", encode(rivit, CodePage::Ansi1252), kirjaimet},
        {"1252 with a DOS end mark", encode(rivit, CodePage::Ansi1252) + "\x1A", kirjaimet},
        {"UTF-8 with a DOS end mark", rivit.toUtf8() + "\x1A", kirjaimet},
        {"ASCII", "Oy Ab;1\r\n", {u("Oy Ab;1")}},
        {"1252 whose letters read as UTF-8", "\xC3\xA4;\xC3\x84\r\n", {u("ä;Ä")}},
        {"an overlong UTF-8 form", "\xC0\xAF\r\n", {u("À¯")}},
        {"UTF-8 of a surrogate", "\xED\xA0\x80\r\n", {u("í\u00A0€")}},
        {"only the mark", "\xEF\xBB\xBF", {}},
        {"a second mark is text", "\xEF\xBB\xBF\xEF\xBB\xBF" "a", {QChar(0xFEFF) + u("a")}},
        {"UTF-16 without a mark", utf16(true, false), splitLines(decode(utf16(true, false), CodePage::Ansi1252))},
        {"a NUL byte stays one", QByteArray("a\0b\r\n", 5), {QString(u("a") + QChar(0) + u("b"))}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.mika);
        kirjoitaTiedosto(y("tuotu.txt"), t.tavut);
        EXPECT_EQ(readDetectedLines(u("tuotu.txt")), t.luettu);
    }
    EXPECT_VB_ERROR(readDetectedLines(u("puuttuu.txt")), 53);
}

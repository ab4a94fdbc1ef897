/*
 * Checks reading and writing of text files down to their bytes: line ends, code pages, the old
 * sequential statements, and detection of the encoding of files made elsewhere. Tests put raw
 * bytes in place with kirjoitaTiedosto or look at them with lueTiedosto, and call the runtime with
 * the bare file name. Detection comes in two kinds. The strict readers throw NotTextError with a
 * line number when the bytes after a mark do not fit it, and the lenient one reads the same bytes
 * as well as it can. The last test runs both on the same file to keep them apart.
 */
#include "platform/runtime/dates.h"
#include "platform/runtime/nottext.h"
#include "platform/runtime/textfile.h"
#include "support/kansiot.h"
#include "virheodotus.h"

using namespace vb;

namespace {

// The length comes from the ending NUL, so a text that holds a NUL character has to be joined from
// parts with QChar(0).
QString u(const char* s)
{
    return QString::fromUtf8(s);
}

class Tekstitiedostot : public testtuki::KansioTesti {
protected:
    // Gives the full path for the raw byte helpers. The runtime functions get the name alone and
    // must arrive at the same file, which the tests depend on when they mix the two.
    QString y(const char* name) const { return yritysKansio() + QString::fromUtf8(name); }
};

} // namespace

TEST_F(Tekstitiedostot, LinesAreWrittenWithCrLfAndReadWithAnyLineEnd)
{
    writeLines(u("asetus.oma"), {u("NIMI=Äijä"), QString(), u("€")});
    // Without a code page the text is written as 1252, so Ä is the byte C4 and the euro sign 80.
    // The empty string becomes a line of its own.
    EXPECT_EQ(lueTiedosto(y("asetus.oma")), QByteArray("NIMI=\xC4ij\xE4\r\n\r\n\x80\r\n"));
    // The name is given in other case than it was written with and must still find the file.
    EXPECT_EQ(readLines(u("ASETUS.OMA")), QStringList({u("NIMI=Äijä"), QString(), u("€")}));

    kirjoitaTiedosto(y("sekalainen.txt"), "a\nb\r\nc\rd");
    // CR LF counts as one line end, a lone LF or CR as one each, and the last line needs none.
    EXPECT_EQ(readLines(u("sekalainen.txt")), QStringList({u("a"), u("b"), u("c"), u("d")}));
    kirjoitaTiedosto(y("dos.txt"), "rivi\r\n\x1A");
    // The DOS end mark 1A is dropped and does not become a line of its own.
    EXPECT_EQ(readLines(u("dos.txt")), QStringList({u("rivi")}));
    kirjoitaTiedosto(y("tyhja.txt"), "");
    EXPECT_TRUE(readLines(u("tyhja.txt")).isEmpty());
    EXPECT_VB_ERROR(readLines(u("puuttuu.txt")), 53);

    // The file does not exist yet, so appending must create it.
    appendLine(u("loki.txt"), u("1"));
    appendLines(u("loki.txt"), {u("2"), u("3")});
    EXPECT_EQ(lueTiedosto(y("loki.txt")), QByteArray("1\r\n2\r\n3\r\n"));

    // In code page 850 Ö is the byte 99, where 1252 would have D6. The text is written as given,
    // with no line end added.
    writeTextFile(u("oem.txt"), u("Ö\r\n"), CodePage::Oem850);
    EXPECT_EQ(lueTiedosto(y("oem.txt")), QByteArray("\x99\r\n"));
    EXPECT_EQ(readTextFile(u("oem.txt"), CodePage::Oem850), u("Ö\r\n"));
}

TEST_F(Tekstitiedostot, SequentialFilesPrintWriteAndInputAsTheOldStatementsWithTheirErrors)
{
    {
        // The block closes the file through the destructor, so that its contents are on disk
        // before the bytes are read below.
        TextFile f(u("jono.txt"), TextFile::Output);
        f.print(u("a"));
        f.print(u("b"));
        f.printLine();
        f.printLine(u("ä"));
        // Numbers get a point whatever the regional separator, text gets quotes, and truth values,
        // Null and dates stand between # marks, so the line does not depend on regional settings.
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
    // Only the quotes are taken off. The other fields come back as the text in the file, so
    // "#TRUE#" is not turned into a truth value.
    EXPECT_EQ(f.inputField(), u("teksti"));
    EXPECT_EQ(f.inputField(), u("1.5"));
    EXPECT_EQ(f.inputField(), u("#TRUE#"));
    EXPECT_EQ(f.inputField(), u("#NULL#"));
    EXPECT_EQ(f.inputField(), u("#2024-03-05#"));
    EXPECT_EQ(f.inputField(), u("-3"));
    // The last field has used up its line end, so the next read gives "loppu" and not an empty
    // rest of the line.
    QString line;
    EXPECT_TRUE(f.readLine(line));
    EXPECT_EQ(line, u("loppu"));
    EXPECT_TRUE(f.atEnd());
    // Each wrong state has its own number: 62 for reading past the end, 55 for opening a file
    // object that is already open, 52 for using it once closed.
    EXPECT_VB_ERROR(f.lineInput(), 62);
    EXPECT_VB_ERROR(f.open(u("jono.txt"), TextFile::Input), 55);
    f.close();
    EXPECT_VB_ERROR(f.atEnd(), 52);

    // A missing file raises 53, but a missing folder on the way to it raises 76.
    EXPECT_VB_ERROR(TextFile(u("puuttuu.txt"), TextFile::Input), 53);
    EXPECT_VB_ERROR(TextFile(u("eiole/x.txt"), TextFile::Output), 76);
}

// A file another program wrote: a byte-order mark names its encoding and is
// dropped, a line of valid UTF-8 is UTF-8, anything else 1252 as before.
TEST_F(Tekstitiedostot, AFileFromAnotherProgramIsReadInTheEncodingItsBytesShow)
{
    const QString rivit = u("Äkkinen Öljy;5006\r\nÅ€;ä\r\n");
    // Writes each UTF-16 unit as two bytes in the order asked for, and leaves the mark out on
    // request to show that such a file is not detected.
    const auto utf16 = [&](bool le, bool merkki) {
        QByteArray b = merkki ? (le ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF")) : QByteArray();
        for (QChar c : rivit) {
            const char lo = char(c.unicode() & 0xFF), hi = char(c.unicode() >> 8);
            b.append(le ? lo : hi).append(le ? hi : lo);
        }
        return b;
    };
    // Makes one 32-bit unit of each QChar, which is right only while the text has no surrogate
    // pairs. The length of the mark is given because it holds NUL bytes.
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
    // The UTF-32 LE mark begins with the two bytes of the UTF-16 LE mark, so the longer one has to
    // be recognised first. Without a mark, a line that is not strictly valid UTF-8 is read as
    // 1252: the overlong C0 AF gives two letters, and so does a letter cut at the end of the file,
    // together with the whole letters on its line.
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
        {"UTF-8 lines with one line of 1252", "\xC3\xA4\r\n\xE4\r\n\xC3\xA4\n\xC3\xA4", {u("ä"), u("ä"), u("ä"), u("ä")}},
        {"UTF-8 cut inside its last letter", "\xC3\xA4\r\nM\xC3\xA4kel\xC3", {u("ä"), u("MÃ¤kelÃ")}},
        {"a line ended by a lone CR", "\xE4\r\xC3\xA4", {u("ä"), u("ä")}},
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

// A file of UTF-8 lines with one line typed in an old editor: that line is
// 1252 and every other keeps its letters.
TEST_F(Tekstitiedostot, WithoutAMarkEachLineIsReadInItsOwnEncoding)
{
    constexpr int Riveja = 10000;
    constexpr int Outo = 5000;
    QByteArray tavut;
    for (int i = 1; i <= Riveja; ++i) {
        // Only the name on the odd line is in 1252. Its tail is in UTF-8 like the others, so the
        // line mixes both encodings.
        tavut += i == Outo ? QByteArray("M\xE4kel\xE4 ") : QByteArray("M\xC3\xA4kel\xC3\xA4 ");
        tavut += QByteArray::number(i) + ";\xC3\x84kkinen \xC3\x96ljy\r\n";
    }
    kirjoitaTiedosto(y("rivit.csv"), tavut);
    const QStringList rivit = readDetectedLines(u("rivit.csv"));
    // The loop below indexes up to this count, so a wrong number of lines must stop the test here.
    ASSERT_EQ(rivit.size(), Riveja);
    int oikein = 0;
    for (int i = 1; i <= Riveja; ++i) {
        // A line is read in one encoding as a whole: one bad byte makes it 1252, and the valid
        // pair C3 84 in its tail then comes out as two letters.
        const QString odotettu = i == Outo ? u("Mäkelä ") + QString::number(i) + u(";Ã„kkinen Ã–ljy")
                                           : u("Mäkelä ") + QString::number(i) + u(";Äkkinen Öljy");
        if (rivit[i - 1] == odotettu)
            ++oikein;
        else
            ADD_FAILURE() << "line " << i << ": " << rivit[i - 1].toStdString();
        // Stops at the fourth wrong line, when fewer than i - 3 are right, so that a general
        // failure does not print thousands of messages.
        if (oikein < i - 3)
            break;
    }
    EXPECT_EQ(oikein, Riveja);
    // The whole text the same way, line ends as they stand.
    kirjoitaTiedosto(y("kolme.txt"), "\xC3\x84ij\xC3\xA4\n\xC4ij\xE4\r\n\xC3\x84ij\xC3\xA4\r");
    EXPECT_EQ(readDetectedTextFile(u("kolme.txt")), u("Äijä\nÄijä\r\nÄijä\r"));
}

// Bytes after a mark that are no text in its encoding refuse the file,
// naming the line as splitLines counts them, and the file.
TEST_F(Tekstitiedostot, BytesThatAreNoTextOfTheirMarkRefuseTheFileNamingTheLine)
{
    const auto utf16 = [](const QString& teksti, bool le) {
        QByteArray b = le ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
        for (QChar c : teksti) {
            const char lo = char(c.unicode() & 0xFF), hi = char(c.unicode() >> 8);
            b.append(le ? lo : hi).append(le ? hi : lo);
        }
        return b;
    };
    const QString kolme = u("Eka;1\r\nToka;2\r\nKolmas;3\r\n");
    const QString eiUtf8 = u("on tavuja, jotka eivät ole UTF-8-tekstiä, vaikka tiedosto alkaa UTF-8:n tavujärjestysmerkillä");
    const QString eiUtf16 =
        u("on tavuja, jotka eivät ole UTF-16-tekstiä, vaikka tiedosto alkaa UTF-16:n tavujärjestysmerkillä");
    const QString eiUtf32 =
        u("on tavuja, jotka eivät ole UTF-32-tekstiä, vaikka tiedosto alkaa UTF-32:n tavujärjestysmerkillä");
    // Builds the expected reason with the code in decimal, so the byte 1A appears as 26.
    const auto ohjaus = [](int koodi) {
        return u("on ohjausmerkki (koodi %1), joka ei ole tekstiä").arg(koodi);
    };
    struct Tapaus {
        const char* mika;
        QByteArray tavut;
        int rivi;
        QString syy;
    };
    const Tapaus tapaukset[] = {
        {"1252 after the UTF-8 mark", "\xEF\xBB\xBF" "Eka;1\r\nToka;2\nM\xE4kel\xE4;3\r\n", 3, eiUtf8},
        {"UTF-8 cut after its mark", "\xEF\xBB\xBF" "Eka;1\r\rM\xC3", 3, eiUtf8},
        {"binary after the UTF-8 mark", "\xEF\xBB\xBF" "Eka;1\r\n\x01\x02\x03\x7F", 2, ohjaus(1)},
        {"a bell after the UTF-8 mark", "\xEF\xBB\xBF" "Eka;1\n\nK\x07;3", 3, ohjaus(7)},
        {"a DOS end mark inside", "\xEF\xBB\xBF" "Eka;1\r\n\x1A\r\n", 2, ohjaus(26)},
        {"1252 after the UTF-16 mark", "\xFF\xFE" "M\xE4kel\xE4 n;1\r\nVirta Oy;2\r\n", 1, eiUtf16},
        {"1252 of odd length after the UTF-16 mark", "\xFF\xFE" "M\xE4kel\xE4;12\r\n", 1, eiUtf16},
        {"UTF-16 LE of odd length", utf16(kolme, true) + "x", 4, eiUtf16},
        {"UTF-16 BE cut in its last line", utf16(u("Eka;1\r\nToka"), false).chopped(1), 2, eiUtf16},
        {"a lone high surrogate", utf16(u("Eka;1\r\nTo") + QChar(0xD800) + u("ka;2\r\n"), true), 2, eiUtf16},
        {"a lone low surrogate", utf16(kolme + QChar(0xDC00), false), 4, eiUtf16},
        {"a high surrogate at the end", utf16(u("Eka\n") + QChar(0xD83D), true), 2, eiUtf16},
        {"a control after the UTF-16 mark", utf16(u("Eka\r\nToka\x08"), true), 2, ohjaus(8)},
        {"UTF-32 past Unicode", QByteArray("\xFF\xFE\0\0" "a\0\0\0\n\0\0\0\0\0\x11\0", 16), 2, eiUtf32},
        {"UTF-32 of a surrogate", QByteArray("\0\0\xFE\xFF\0\0\xD8\0", 8), 1, eiUtf32},
        {"UTF-32 cut", QByteArray("\xFF\xFE\0\0" "a\0\0\0b\0", 10), 1, eiUtf32},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.mika);
        // These stay 0 and empty if nothing is thrown, and the comparisons after the catch then
        // fail, so the first attempt needs no failure of its own.
        int rivi = 0;
        QString syy;
        try {
            decodeDetected(t.tavut);
        } catch (const NotTextError& e) {
            rivi = e.line();
            syy = e.why();
            EXPECT_EQ(e.number(), 5);
            EXPECT_EQ(e.description(), u("Rivillä ") + QString::number(t.rivi) + u' ' + t.syy + u'.');
        }
        EXPECT_EQ(rivi, t.rivi);
        EXPECT_EQ(syy, t.syy);
        // The same bytes go through a file as well, because the message then has to name the file
        // besides the line.
        kirjoitaTiedosto(y("merkki.txt"), t.tavut);
        try {
            readDetectedLines(u("merkki.txt"));
            ADD_FAILURE() << "read";
        } catch (const NotTextError& e) {
            EXPECT_EQ(e.description(),
                      u("Tiedoston merkki.txt rivillä ") + QString::number(t.rivi) + u' ' + t.syy + u'.');
        }
    }
    // What a spreadsheet or editor writes behind its mark stays text: tab,
    // FF, a final DOS end mark, a pair of surrogates, a second mark, and
    // UTF-16 of letters beyond Latin-1 that has a line end.
    EXPECT_EQ(decodeDetected("\xEF\xBB\xBF" "a\tb\fc\r\n\x1A"), u("a\tb\fc\r\n\x1A"));
    EXPECT_EQ(decodeDetected(utf16(u("Ω😀\r\n"), true)), u("Ω😀\r\n"));
}

// A file that several programs add to, read leniently: after the UTF-8 mark
// a line of 1252 reads as 1252 beside the UTF-8 ones, behind a wide mark
// what is no text of it reads as U+FFFD, and nothing refuses the file; the
// same bytes are still refused by the strict reader that imports use.
TEST_F(Tekstitiedostot, ALogThatAnEditorMarkedAndAnotherProgramAddedToReadsEachLineAsItCan)
{
    // Always writes the mark and the low byte first. A pair of surrogates passes through as two
    // units.
    const auto utf16 = [](const QString& teksti) {
        QByteArray b("\xFF\xFE");
        for (QChar c : teksti)
            b.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
        return b;
    };
    // The last field tells whether the strict reader must refuse the same bytes, so each case
    // fixes both behaviours at once.
    struct Tapaus {
        const char* mika;
        QByteArray tavut;
        QStringList luettu;
        bool tiukkaTorjuu;
    };
    // In the case of odd length the nine bytes are the mark, the units for a, CR and LF, and one
    // byte left over, which becomes U+FFFD on a second line. Without a mark neither reader refuses
    // a line of 1252, since no encoding was promised.
    const Tapaus tapaukset[] = {
        {"1252 lines after the UTF-8 mark",
         "\xEF\xBB\xBF" "\xC3\xA4l\xC3\xB6 \xE2\x82\xAC\r\nM\xE4kel\xE4 \x80\r\n\xC3\x96\nL\xF6yly\r\n",
         {u("älö €"), u("Mäkelä €"), u("Ö"), u("Löyly")}, true},
        {"a lone CR and a DOS end mark after the UTF-8 mark", "\xEF\xBB\xBF" "\xE4\r\xC3\xA4\r\n\x1A",
         {u("ä"), u("ä")}, true},
        {"a control after the UTF-8 mark", "\xEF\xBB\xBF" "a\x07" "b\r\n", {u("a\x07" "b")}, true},
        {"UTF-8 after its mark", "\xEF\xBB\xBF" "\xC3\xA4\r\n", {u("ä")}, false},
        {"1252 after the UTF-16 mark, odd in length", QByteArray("\xFF\xFE" "a\0\r\0\n\0\xE4", 9), {u("a"), u("\uFFFD")},
         true},
        {"UTF-16 after its mark", utf16(u("ä€\r\nb")), {u("ä€"), u("b")}, false},
        {"without a mark", "\xC3\xA4\r\n\xE4\r\n", {u("ä"), u("ä")}, false},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.mika);
        kirjoitaTiedosto(y("loki.txt"), t.tavut);
        EXPECT_EQ(readDetectedLinesLeniently(u("loki.txt")), t.luettu);
        // Only NotTextError counts as a refusal. Another error, such as a file that cannot be
        // opened, is not caught here and fails the test.
        bool torjui = false;
        try {
            readDetectedLines(u("loki.txt"));
        } catch (const NotTextError&) {
            torjui = true;
        }
        EXPECT_EQ(torjui, t.tiukkaTorjuu);
    }
    // Leniency covers the bytes only, so a missing file still raises 53 and does not read as an
    // empty log.
    EXPECT_VB_ERROR(readDetectedLinesLeniently(u("puuttuu.txt")), 53);
}

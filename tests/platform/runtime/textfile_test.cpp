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

// The sales ledger's settings file, on real files in the test's company
// folder.

#include "shell/settings/rsperustiedot.h"

#include "platform/runtime/codepage.h"
#include "support/ohjelmatesti.h"
#include "support/tiedostokoko.h"

#include <QDir>
#include <QStringList>

using namespace kolvek;

namespace {

// Checks how the settings file rsperus.oma is read and how its default is made, down to the bytes
// on disk. The file holds "KEY = value" lines in code page 1252, each ended by CRLF. A test writes
// it with kirjoita or leaves it absent, calls RsPerustieto or LuoOletusRsPerustiedot, and compares
// the answer with the lines from rivit and the error reports gathered in raportit. The default
// dates come from the clock, so SetUp fixes it before a test can trigger the first read.
class RsPerustiedot : public testtuki::OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        asetaYrityksenKansiot();
        // Day, month, year, then 9:30. The day before 1 March 2027 crosses a month end in a year
        // without a leap day, which gives the 28.2.2027 the default file must carry.
        asetaKello(1, 3, 2027, 9, 30);
    }

    QString rsperus() const { return yritysKansio() + QStringLiteral("rsperus.oma"); }

    QStringList rivit() const
    {
        const QByteArray tavut = lueTiedosto(rsperus());
        // EXPECT does not stop here: without the closing CRLF the removeLast below would drop a
        // real line. With it, "A = 1\r\nB = 2\r\n" splits into three parts, the last one empty,
        // and two lines remain.
        EXPECT_TRUE(tavut.endsWith("\r\n"));
        QStringList r = vb::decode(tavut, vb::CodePage::Ansi1252).split(QStringLiteral("\r\n"));
        r.removeLast();
        return r;
    }
    void kirjoita(const QStringList& r)
    {
        // join sets CRLF only between lines, so the last one needs its own; rivit counts on it.
        kirjoitaTiedosto(rsperus(),
                         vb::encode(r.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), vb::CodePage::Ansi1252));
    }
};

} // namespace

TEST_F(RsPerustiedot, TheFirstReadWritesTheDefaultFileDatedYesterday)
{
    // This call both creates the file and answers from it, so it must come before the disk is
    // inspected.
    EXPECT_EQ(RsPerustieto(QStringLiteral("KÄSITTELYPÄIVÄ")), QStringLiteral("28.2.2027"));
    // Keys the default file lacks read as empty until the window writes them.
    EXPECT_EQ(RsPerustieto(QStringLiteral("RAJAEURO")), QString());
    EXPECT_EQ(RsPerustieto(QStringLiteral("PANKINNIMI0")), QString());

    const QStringList odotettu{
        QStringLiteral("KÄSITTELYPÄIVÄ = 28.2.2027"),
        QStringLiteral("KORKOPROSENTTI = 10"),
        QStringLiteral("SUORITUSTENPÄIVÄ = 28.2.2027"),
        QStringLiteral("PERINTÄKULUT = 0.00"),
        QStringLiteral("PIENINPERITTÄVÄ = 20.00"),
        QStringLiteral("MAKSUTILI = 1730"),
        QStringLiteral("KASSA-ALETILI = 3050"),
        QStringLiteral("KORKOTILI = 7300"),
        QStringLiteral("PERINTÄKULUTILI = 3300"),
        QStringLiteral("SUORTOSNOVAIHTUU = 1"),
        QStringLiteral("MAKSUMUISTUTUS = ") + QStringLiteral("maksumui.lom"),
        QStringLiteral("PERINTÄTEKSTI1 = ") + QStringLiteral("perint1.lom"),
        QStringLiteral("PERINTÄTEKSTI2 = ") + QStringLiteral("perint2.lom"),
        QStringLiteral("PERINTÄTEKSTI3 = ") + QStringLiteral("perint3.lom"),
        QStringLiteral("PERINTÄTEKSTI4 = ") + QStringLiteral("perint4.lom"),
        QStringLiteral("PERINTÄTEKSTI5 = ") + QStringLiteral("perint4.lom"),
        QStringLiteral("PERINTÄTEKSTI6 = ") + QStringLiteral("perint4.lom"),
        QStringLiteral("PERINTÄTEKSTI7 = ") + QStringLiteral("perint4.lom"),
        QStringLiteral("PERINTÄTEKSTI8 = ") + QStringLiteral("perint4.lom"),
        QStringLiteral("TILIOTE = ") + QStringLiteral("tiliote.lom"),
        QStringLiteral("TILIOTETEKSTI = ") + QStringLiteral("tiliotxt.lom"),
    };
    ASSERT_EQ(odotettu.size(), 21);
    // Compared by position, so the order of the keys counts as well as their values.
    EXPECT_EQ(rivit(), odotettu);
    // ANSI on disk: "Ä" is one byte.
    EXPECT_TRUE(lueTiedosto(rsperus()).startsWith("K\xC4SITTELYP\xC4IV\xC4 = 28.2.2027\r\n"));
    // A missing file is a normal start and not an error to report.
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(RsPerustiedot, AKeyMatchesExactlyAndTheFirstNonEmptyValueWins)
{
    // The order matters: TILIOTE is empty and stands before TILIOTETEKSTI, so a search by prefix
    // would run on and return the longer key's path.
    kirjoita({
        QStringLiteral("TILIOTE = "),
        QStringLiteral("TILIOTETEKSTI = /x/tiliotxt.lom"),
        QStringLiteral("korkoprosentti = 7"),
        QStringLiteral("KORKOPROSENTTI=8"),
        QStringLiteral("PANKINNIMI0 = "),
        QStringLiteral("PANKINNIMI0 = Osuuspankki  "),
        QStringLiteral("PANKINNIMI0 = Nordea"),
    });
    struct Tapaus {
        const char* avain;
        QString odotettu;
    };
    const Tapaus tapaukset[] = {
        // A longer key beginning the same way is another key.
        {"TILIOTE", QString()},
        {"TILIOTETEKSTI", QStringLiteral("/x/tiliotxt.lom")},
        // Case and the " = " separator must match.
        {"KORKOPROSENTTI", QString()},
        // An empty value goes on; the value is not trimmed.
        {"PANKINNIMI0", QStringLiteral("Osuuspankki  ")},
    };
    for (const Tapaus& t : tapaukset)
        EXPECT_EQ(RsPerustieto(QString::fromUtf8(t.avain)), t.odotettu) << t.avain;
    // An existing file is read as it is, never completed with the defaults.
    EXPECT_EQ(rivit().size(), 7);
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(RsPerustiedot, AFailedDefaultWriteLeavesTheOldFileWhole)
{
    // The 500 lines make 10890 bytes, so a cut or partly overwritten file cannot pass for the old
    // one.
    QByteArray vanha;
    for (int i = 0; i < 500; ++i)
        vanha += "RIVI" + QByteArray::number(i) + " = vanha arvo\r\n";
    kirjoitaTiedosto(rsperus(), vanha);
    {
        // The old file is larger than what the disk still takes for the new one.
        testtuki::TiedostokokoRaja raja(100);
        // Called directly, because RsPerustieto reads an existing file as it is and would write
        // nothing here. The inner block ends the life of raja before the files are checked.
        LuoOletusRsPerustiedot();
    }
    EXPECT_EQ(lueTiedosto(rsperus()), vanha);
    // No half-written file may stay beside the old one either.
    EXPECT_EQ(QDir(yritysKansio()).entryList(QDir::Files), QStringList{QStringLiteral("rsperus.oma")});
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(testtuki::raporttirivi(raportit[0]), QStringLiteral("313|RsTiedosto|LuoOletusRsPerustiedot"));
}

TEST_F(RsPerustiedot, AnUnwritableCompanyFolderGivesAnEmptyValueAndReportsBoth)
{
    // This folder is never created, so writing the defaults fails first (313) and opening the file
    // for the read fails next (314). The reports must come in that order.
    YritysKansio = yritysKansio() + QStringLiteral("puuttuu/");
    EXPECT_EQ(RsPerustieto(QStringLiteral("KORKOPROSENTTI")), QString());
    ASSERT_EQ(raportit.size(), 2);
    EXPECT_EQ(testtuki::raporttirivi(raportit[0]), QStringLiteral("313|RsTiedosto|LuoOletusRsPerustiedot"));
    EXPECT_EQ(testtuki::raporttirivi(raportit[1]), QStringLiteral("314|RsTiedosto|RsPerustieto"));
}

// Plain OEM text to a printer port or a file.

#include "tulostintesti.h"
#include "support/virheet.h"

#include "platform/printer/rawport.h"
#include "platform/runtime/error.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace printer;
using testtuki::virhe;

namespace {

// A file that cannot be opened yields a marker text instead of empty bytes, so a missing file is
// not mistaken for an empty one in a failed comparison.
QByteArray sisalto(const QString& polku)
{
    QFile f(polku);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<puuttuu>");
}

} // namespace

class Portti : public TulostinTesti {
protected:
    void TearDown() override
    {
        // Port paths are set through a free function and outlive the RawPort objects. The test for
        // an unset LPT1: needs it to have no path left over.
        for (const char* p : {"LPT1:", "LPT2:", "LPT3:"})
            setPortPath(QString::fromLatin1(p), QString());
        TulostinTesti::TearDown();
    }
};

TEST_F(Portti, PortNamesAreRecognisedIgnoringCaseAndColon)
{
    const std::pair<const char*, bool> nimet[] = {
        {"LPT1:", true}, {"lpt2", true},  {"COM3:", true},     {"PRN", true},         {" LPT3: ", true},
        {"LPT0:", false}, {"LPT10", false}, {"LPT1.txt", false}, {"c:/tarrat.txt", false}, {"", false},
    };
    for (const auto& [nimi, portti] : nimet)
        EXPECT_EQ(isPortName(QString::fromLatin1(nimi)), portti) << nimi;
}

TEST_F(Portti, LabelsGoOutInTheOemCodePageWithCrLf)
{
    const QString kohde = tilapaisKansio() + QStringLiteral("matriisi.prn");
    // Set as "lpt2" and read back as "LPT2:": both spellings must reach the same entry.
    setPortPath(QStringLiteral("lpt2"), kohde);
    EXPECT_EQ(portPath(QStringLiteral("LPT2:")), kohde);
    {
        // The inner block destroys the port before the file is read back, with no call to close().
        RawPort portti(QStringLiteral("LPT2:"));
        EXPECT_EQ(portti.target(), kohde);
        portti.writeLine(QStringLiteral("Äänekoski Öljy"));
        portti.write(QStringLiteral("å€"));
        portti.writeLine();
    }
    // Ä, ä, Ö and å become the single bytes 8E, 84, 99 and 86, while € has no byte there and turns
    // into "?". write() adds no line end, so the empty writeLine() ends that line.
    EXPECT_EQ(sisalto(kohde), QByteArray("\x8E\x84nekoski \x99lj\x79\r\n\x86?\r\n"));

    // Opening again replaces what was there.
    RawPort uudestaan(QStringLiteral("LPT2:"));
    uudestaan.writeLine(QStringLiteral("x"));
    uudestaan.close();
    EXPECT_EQ(sisalto(kohde), QByteArray("x\r\n"));
}

TEST_F(Portti, AnUnsetPortWritesAFileBesideThePdfsAndPathsAreFiles)
{
    {
        RawPort portti(QStringLiteral("LPT1:"));
        portti.writeLine(QStringLiteral("tarra"));
    }
    // The file name is the port name without its colon.
    EXPECT_EQ(sisalto(pdfKansio() + QStringLiteral("LPT1.txt")), QByteArray("tarra\r\n"));

    const QString tiedosto = tilapaisKansio() + QStringLiteral("tarrat.txt");
    RawPort polku(tiedosto);
    polku.writeLine(QStringLiteral("1"));
    polku.close();
    EXPECT_FALSE(polku.isOpen());
    EXPECT_EQ(sisalto(tiedosto), QByteArray("1\r\n"));

    // A device file is written as it is.
    RawPort laite(QStringLiteral("/dev/null"));
    laite.writeLine(QStringLiteral("pois"));
    laite.close();
}

TEST_F(Portti, PortsAndPathsThatCannotBeOpenedRaise)
{
    setPortPath(QStringLiteral("LPT3:"), tilapaisKansio() + QStringLiteral("ei/ole/portti"));
    // The same kind of missing folder gives 68 through a port name but 76 through a plain path.
    EXPECT_EQ(virhe([] { RawPort p(QStringLiteral("LPT3:")); }), 68);
    EXPECT_EQ(virhe([&] { RawPort p(tilapaisKansio() + QStringLiteral("ei/ole.txt")); }), 76);
    EXPECT_EQ(virhe([] { RawPort().write(QStringLiteral("x")); }), 52);
}

// The program's own settings file "ohjelma.oma": where it is, and how a key's
// value is read from it.

#include "shared/settings/ohjelmanasetukset.h"

#include "support/ohjelmatesti.h"

#include <QDir>

using namespace kolvek;

namespace {

class Ohjelmanasetukset : public testtuki::OhjelmaTesti {};

TEST_F(Ohjelmanasetukset, FileIsInTheProgramFolder)
{
    EXPECT_EQ(OhjelmanAsetustiedosto(), ohjelmaKansio() + "ohjelma.oma");
}

TEST_F(Ohjelmanasetukset, KeyIsReadAnewWithItsDefaultWhenMissing)
{
    const struct {
        const char* nimi;
        QByteArray tiedosto;
        QString odotettu;
    } tapaukset[] = {
        {"no file", {}, "oletus"},
        {"another key only", "TUKISIVUSTO = https://x.fi/\r\n", "oletus"},
        {"any letter case, trimmed", "tukiverkkotunnus =  valmistaja  \r\n", "valmistaja"},
        {"empty value counts", "TUKIVERKKOTUNNUS = \r\n", ""},
        {"key with nothing after it", "TUKIVERKKOTUNNUS =\r\n", ""},
        {"first line wins", "TUKIVERKKOTUNNUS = a\r\nTUKIVERKKOTUNNUS = b\r\n", "a"},
        {"no blank before the sign", "TUKIVERKKOTUNNUS=a\r\n", "oletus"},
        // Saved in an editor: the byte-order mark once hid the first key.
        {"UTF-8 with its mark", "\xEF\xBB\xBFTUKIVERKKOTUNNUS = P\xC3\xA4\xC3\xA4\r\n", "Pää"},
        {"UTF-8", "TUKIVERKKOTUNNUS = P\xC3\xA4\xC3\xA4\r\n", "Pää"},
        {"ANSI", "TUKIVERKKOTUNNUS = P\xE4\xE4\r\n", "Pää"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        QFile::remove(OhjelmanAsetustiedosto());
        if (!t.tiedosto.isNull())
            kirjoitaTiedosto(OhjelmanAsetustiedosto(), t.tiedosto);
        EXPECT_EQ(fe_OhjelmanAsetus(QString::fromLatin1(AsetusTukiverkkotunnus), QStringLiteral("oletus")),
                  t.odotettu);
    }
}

TEST_F(Ohjelmanasetukset, UnreadableFileCountsAsMissing)
{
    QDir().mkpath(OhjelmanAsetustiedosto()); // a folder where the file should be
    EXPECT_EQ(fe_OhjelmanAsetus(QString::fromLatin1(AsetusSalausavain), QStringLiteral("oletus")),
              QStringLiteral("oletus"));
}

} // namespace

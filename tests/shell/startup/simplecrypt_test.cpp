// The old program's cipher: it decrypts what it encrypted, and the same
// text and key always give the same result.

#include "shell/startup/simplecrypt.h"

#include "platform/runtime/codepage.h"

#include <gtest/gtest.h>

using namespace kolvek;

namespace {

TEST(Salakirjoitus, DecryptingGivesTheTextBackAndEncryptingRepeatsItsResult)
{
    struct Tapaus {
        QString teksti, avain;
    };
    QString kaikkiKoodit;
    for (int c = 1; c < 256; ++c)
        kaikkiKoodit += vb::ansiChar(c);
    const Tapaus tapaukset[] = {
        {QStringLiteral("ab"), QString()},
        {QStringLiteral("Salasana äöå 123"), QString()},
        {QStringLiteral("Salasana äöå 123"), QStringLiteral("avain")},
        {kaikkiKoodit, QStringLiteral("KolvekLaskutus")},
        {QStringLiteral("x"), QString(300, u'k')},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.teksti.left(20).toStdString());
        QString selva = t.teksti, salattu, toinen;
        SimpleCrypt(selva, salattu, t.avain);
        EXPECT_EQ(salattu.size(), t.teksti.size());
        EXPECT_NE(salattu, t.teksti);
        SimpleCrypt(selva, toinen, t.avain);
        EXPECT_EQ(toinen, salattu);
        QString purettu;
        SimpleCrypt(purettu, salattu, t.avain);
        EXPECT_EQ(purettu, t.teksti);
    }
    // Only the first 255 characters of a key count.
    QString a = QStringLiteral("teksti"), b = a, sa, sb;
    SimpleCrypt(a, sa, QString(255, u'k') + QStringLiteral("x"));
    SimpleCrypt(b, sb, QString(255, u'k') + QStringLiteral("y"));
    EXPECT_EQ(sa, sb);
}

} // namespace

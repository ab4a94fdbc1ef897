// Logos come in every format the logo dialog offers; each must load.

#include "platform/printer/picture.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(Kuvamuodot, EveryFormatTheLogoDialogOffersLoads)
{
    QTemporaryDir kansio;
    ASSERT_TRUE(kansio.isValid());
    QImage kuva(40, 20, QImage::Format_RGB32);
    kuva.fill(Qt::darkBlue);
    // Qt reads GIF but does not write it: a 1x1 picture made by hand.
    const QString gif = kansio.filePath(QStringLiteral("logo.gif"));
    {
        static const unsigned char tavut[] = {
            'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0, 0, 0, 0xff, 0xff, 0xff,
            0x2c, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 1, 0, 0x3b};
        QFile f(gif);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(tavut), sizeof tavut);
    }
    EXPECT_EQ(printer::LoadPicture(gif).image().size(), QSize(1, 1));

    for (const char* muoto : {"bmp", "ico", "jpg", "tif", "png"}) {
        SCOPED_TRACE(muoto);
        const QString polku = kansio.filePath(QStringLiteral("logo.") + QLatin1String(muoto));
        ASSERT_TRUE(kuva.save(polku)) << "Qt cannot write " << muoto;
        const printer::Picture p = printer::LoadPicture(polku);
        EXPECT_EQ(p.image().size(), QSize(40, 20));
    }
}

} // namespace

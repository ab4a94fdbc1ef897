/*
 * Draws the program's icon at four sizes and checks that a widget made after the application-wide
 * icon is set takes it over.
 */
#include "app/kuvake.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

using namespace kolvek;

TEST(OhjelmanKuvake, EverySizeIsDrawnFromTheProgramsOwnPictures)
{
    const QIcon kuvake = OhjelmanKuvake();
    ASSERT_FALSE(kuvake.isNull());
    for (int koko : {16, 32, 48, 256}) {
        const QImage kuva = kuvake.pixmap(QSize(koko, koko)).toImage();
        EXPECT_EQ(kuva.size(), QSize(koko, koko)) << koko;
        // The euro disc is green in the lower right of the sheet.
        const QColor vihrea = kuva.pixelColor(koko * 150 / 256, koko * 184 / 256);
        EXPECT_GT(vihrea.green(), vihrea.red() + 40) << koko;
    }
}

TEST(OhjelmanKuvake, AWindowOpenedAfterTheStartShowsIt)
{
    const QIcon vanha = QApplication::windowIcon();
    AsetaOhjelmanKuvake();
    QWidget ikkuna;
    const QImage ikkunan = ikkuna.windowIcon().pixmap(QSize(32, 32)).toImage();
    const QImage oma = OhjelmanKuvake().pixmap(QSize(32, 32)).toImage();
    // The earlier icon goes back because the application object outlives this test; both images
    // are already taken, so the comparison is unaffected.
    QApplication::setWindowIcon(vanha);
    EXPECT_EQ(ikkunan, oma);
}

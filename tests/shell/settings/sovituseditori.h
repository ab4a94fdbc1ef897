#pragma once
// The template editor that "Muokkaa" opens from a modal settings dialog.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/seams.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace testtuki {

// Presses the button with the real editor (not the seams' record of its
// start) and checks that the editor, not the dialog, takes a typed key; then
// closes it unsaved and checks that the dialog takes input again. With
// KOLVEK_TULOSTE set, pictures of both go there under the given name.
inline void editoriOttaaSyotteen(QWidget& dialogi, forms::CommandButton& muokkaa, const QString& kuvanNimi)
{
    forms::seams::enable(false);
    muokkaa.press();
    forms::seams::enable(true);
    QCoreApplication::processEvents();

    QWidget* editori = QApplication::activeModalWidget();
    ASSERT_NE(editori, nullptr);
    ASSERT_NE(editori, &dialogi) << "the dialog still holds the input";
    auto* teksti = editori->findChild<QPlainTextEdit*>();
    ASSERT_NE(teksti, nullptr);
    EXPECT_EQ(QApplication::activeWindow(), editori);
    EXPECT_TRUE(editori->isVisible());
    teksti->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), teksti);
    QKeyEvent painallus(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(teksti, &painallus);
    EXPECT_TRUE(teksti->toPlainText().contains(QLatin1Char('x')));
    const QString kansio = QString::fromLocal8Bit(qgetenv("KOLVEK_TULOSTE"));
    if (!kansio.isEmpty()) {
        QDir().mkpath(kansio);
        forms::seams::screenshot(&dialogi, kansio + u'/' + kuvanNimi + QStringLiteral("-dialogi.png"));
        forms::seams::screenshot(editori, kansio + u'/' + kuvanNimi + QStringLiteral("-editori.png"));
    }
    teksti->document()->setModified(false);
    editori->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeModalWidget(), &dialogi);
}

} // namespace testtuki

/*
 * Keeps the program's pointer number, showing the hourglass as Qt's override cursor, and converts
 * between pixels and twips.
 */
#include "platform/forms/screen.h"

#include <QApplication>
#include <QCursor>
#include <QScreen>
#include <cmath>

namespace forms {

namespace {
int g_pointer = vbDefault;

QSize primarySize()
{
    if (QScreen* s = QGuiApplication::primaryScreen())
        return s->size();
    return {1024, 768};
}
} // namespace

void setMousePointer(int pointer)
{
    if (pointer == g_pointer)
        return;
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        // Entering the hourglass pushes one override cursor and leaving it pops that one, so
        // pushes and pops must stay paired.
        if (g_pointer == vbHourglass)
            QApplication::restoreOverrideCursor();
        if (pointer == vbHourglass)
            QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    g_pointer = pointer;
}

int mousePointer()
{
    return g_pointer;
}

int pixels(int twips)
{
    // Rounds to the nearest pixel: 20 twips give 1, 23 give 2.
    return static_cast<int>(std::lround(twips / double(TwipsPerPixel)));
}

int twips(int pixels)
{
    return pixels * TwipsPerPixel;
}

int screenWidth()
{
    return twips(primarySize().width());
}

int screenHeight()
{
    return twips(primarySize().height());
}

} // namespace forms

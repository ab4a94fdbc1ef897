#include "platform/forms/screen.h"

#include <QApplication>
#include <QCursor>

namespace forms {

namespace {
int g_pointer = vbDefault;
}

void setMousePointer(int pointer)
{
    if (pointer == g_pointer)
        return;
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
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

} // namespace forms

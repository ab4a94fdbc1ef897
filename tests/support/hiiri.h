#pragma once
// The mouse as the user works it: left-button presses, releases and
// clicks sent to a widget at a point of its own.

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPoint>
#include <QWidget>

namespace testtuki {

inline void painaHiirta(QWidget* w, QPointF p, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QMouseEvent e(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, m);
    QCoreApplication::sendEvent(w, &e);
}

inline void paastaHiiri(QWidget* w, QPointF p, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QMouseEvent e(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, m);
    QCoreApplication::sendEvent(w, &e);
}

// A press and a release; with `kaksois` the double click that follows them.
inline void klikkaa(QWidget* w, QPoint p, Qt::KeyboardModifiers m = Qt::NoModifier, bool kaksois = false)
{
    painaHiirta(w, p, m);
    paastaHiiri(w, p, m);
    if (kaksois) {
        QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::LeftButton,
                      Qt::LeftButton, m);
        QCoreApplication::sendEvent(w, &e);
    }
}

} // namespace testtuki

#pragma once
// Typing into a window as fast as a person can: every key posted at once to
// the window, and the window made active so that the keys reach its focus.

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>
#include <utility>

namespace testtuki {

// Offscreen activates a window only when asked; keys go to the focus of
// the active window.
inline void aktivoi(QWidget* ikkuna)
{
    ikkuna->window()->activateWindow();
    QElapsedTimer aika;
    aika.start();
    while (QApplication::activeWindow() != ikkuna->window() && aika.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Keys as the window system gives them, at full typing speed: every key of
// the text posted at once to the window, each going to whatever has the
// focus when it is handled. Letters and digits as themselves, {TAB} {ENTER}
// {RIGHT} {DOWN} {F7}, + Shift and ^ Ctrl before a key; # before a key holds it down
// until the next key is pressed (fast typing lets go of a key late).
inline void kirjoitaTaydellaVauhdilla(QWidget* ikkuna, const QString& nappaimet)
{
    QWindow* kahva = ikkuna->window()->windowHandle();
    ASSERT_NE(kahva, nullptr);
    QKeyEvent* pidetty = nullptr;
    bool pida = false;
    auto laheta = [&](int nappain, Qt::KeyboardModifiers muunto, const QString& teksti) {
        QCoreApplication::postEvent(kahva, new QKeyEvent(QEvent::KeyPress, nappain, muunto, teksti));
        if (pidetty)
            QCoreApplication::postEvent(kahva, std::exchange(pidetty, nullptr));
        auto* irti = new QKeyEvent(QEvent::KeyRelease, nappain, muunto, teksti);
        if (std::exchange(pida, false))
            pidetty = irti;
        else
            QCoreApplication::postEvent(kahva, irti);
    };
    for (qsizetype i = 0; i < nappaimet.size(); ++i) {
        Qt::KeyboardModifiers muunto;
        for (; QStringView(u"#+^").contains(nappaimet.at(i)); ++i) {
            if (nappaimet.at(i) == u'#')
                pida = true;
            else
                muunto |= nappaimet.at(i) == u'+' ? Qt::ShiftModifier : Qt::ControlModifier;
        }
        const QChar c = nappaimet.at(i);
        if (c == u'{') {
            const qsizetype loppu = nappaimet.indexOf(u'}', i);
            const QString nimi = nappaimet.mid(i + 1, loppu - i - 1);
            i = loppu;
            if (nimi == QLatin1String("TAB"))
                laheta(muunto & Qt::ShiftModifier ? Qt::Key_Backtab : Qt::Key_Tab, muunto, QStringLiteral("\t"));
            else if (nimi == QLatin1String("ENTER"))
                laheta(Qt::Key_Return, muunto, QStringLiteral("\r"));
            else if (nimi == QLatin1String("RIGHT"))
                laheta(Qt::Key_Right, muunto, QString());
            else if (nimi == QLatin1String("DOWN"))
                laheta(Qt::Key_Down, muunto, QString());
            else if (nimi == QLatin1String("F7"))
                laheta(Qt::Key_F7, muunto, QString());
            else
                ADD_FAILURE() << "no key " << nimi.toStdString();
            continue;
        }
        const QChar iso = c.toUpper();
        const int nappain = iso >= u'A' && iso <= u'Z' ? int(Qt::Key_A) + (iso.unicode() - 'A') : iso.unicode();
        laheta(nappain, c.isUpper() ? muunto | Qt::ShiftModifier : muunto, QString(c));
    }
    if (pidetty)
        QCoreApplication::postEvent(kahva, pidetty);
    QApplication::processEvents();
}

} // namespace testtuki

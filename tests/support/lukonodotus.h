#pragma once
// A wait for another program's lock as a test sees it. The other program
// (`Lukonpitaja`) is this test program started again with the test: it takes
// the lock, says "lukossa" and holds it until told to let go. What the
// windows show meanwhile (`Odotusnakyma`) is looked at by a timer, from its
// first firing that finds the window's title changed: a timer fires only
// where events are processed, and inside the wait only the wait does that.
// The wait notice is on for the test, shown at the first tick.

#include "platform/forms/waitnotice.h"
#include "platform/runtime/waitnotice.h"
#include "support/kansiot.h"
#include "support/lapsiohjelma.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>

namespace testtuki {

class Lukonpitaja {
public:
    // Starts the other program on the file (its role's value).
    explicit Lukonpitaja(const QString& tiedosto) : m_tiedosto(tiedosto)
    {
        QFile::remove(lopetus(tiedosto));
        m_lapsi = kaynnistaLapsi(tamaTesti(), {{QString::fromLatin1(Muuttuja), tiedosto}});
    }
    ~Lukonpitaja()
    {
        paasta();
        if (m_lapsi->state() != QProcess::NotRunning) {
            m_lapsi->kill();
            m_lapsi->waitForFinished(5000);
        }
    }
    Lukonpitaja(const Lukonpitaja&) = delete;
    Lukonpitaja& operator=(const Lukonpitaja&) = delete;

    // Waits up to a minute for it to say it holds the lock.
    bool lukossa()
    {
        QElapsedTimer kello;
        kello.start();
        while (kello.elapsed() < 60000) {
            m_tuloste += m_lapsi->readAll();
            if (m_tuloste.split('\n').contains("lukossa"))
                return true;
            if (m_lapsi->state() == QProcess::NotRunning)
                return false;
            m_lapsi->waitForReadyRead(100);
        }
        return false;
    }
    // Tells it to let go (it may be inside a wait of this program).
    void paasta() { QFile(lopetus(m_tiedosto)).open(QIODevice::WriteOnly); }
    // Tells it to let go and waits for its end; it must have passed.
    void loppuun()
    {
        paasta();
        odotaLoppuun(*m_lapsi);
    }
    QString tuloste() const { return QString::fromUtf8(m_tuloste); }

    // In the other program: the file it is to hold, "" in the test itself.
    static QString lapsena() { return qEnvironmentVariable(Muuttuja); }
    // In the other program, with the lock taken: says so and holds it until
    // told to let go.
    static void pida()
    {
        std::printf("lukossa\n");
        std::fflush(stdout);
        EXPECT_TRUE(odotaTiedostoa(lopetus(lapsena())));
    }

private:
    static constexpr const char* Muuttuja = "KOLVEK_LUKONPITAJA";
    static QString lopetus(const QString& tiedosto) { return tiedosto + QStringLiteral(".paasta"); }

    QString m_tiedosto;
    std::unique_ptr<QProcess> m_lapsi;
    QByteArray m_tuloste;
};

class Odotusnakyma : public QObject {
public:
    // `ikkuna` is the window whose title tells of the wait and whose
    // painting is counted; `nahty` runs once inside the wait, after the
    // window has been painted there (it lets the other program go, or
    // nothing when the wait is to be given up).
    explicit Odotusnakyma(QWidget& ikkuna, std::function<void()> nahty = {}, const QString& kuva = {})
        : m_ikkuna(ikkuna), m_alku(ikkuna.windowTitle()), m_nahty(std::move(nahty)), m_kuva(kuva)
    {
        forms::installWaitNotice();
        vb::setWaitNoticeDelay(0);
        QCoreApplication::instance()->installEventFilter(this);
        m_ajastin.setInterval(0);
        QObject::connect(&m_ajastin, &QTimer::timeout, [this] { katso(); });
        m_ajastin.start();
    }
    ~Odotusnakyma() override
    {
        m_ajastin.stop();
        QCoreApplication::instance()->removeEventFilter(this);
        forms::removeWaitNotice();
        vb::resetWaitNoticeDelay();
    }

    // Seen at the timer's first firing that found the title changed.
    int ajastimia = 0;
    QString otsikko;
    Qt::CursorShape osoitin = Qt::ArrowCursor;
    // Paints of the window (its parts) after that firing, inside the wait.
    int maalauksia = 0;

    // The pointer and the title after the wait: the hourglass nowhere and
    // the title as it was.
    bool ennallaan(const QString& otsikkoEnnen) const
    {
        return QApplication::overrideCursor() == nullptr && m_ikkuna.windowTitle() == otsikkoEnnen;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && o->isWidgetType() && !otsikko.isEmpty() && m_ajastin.isActive() &&
            static_cast<QWidget*>(o)->window() == &m_ikkuna)
            ++maalauksia;
        return false;
    }

private:
    void katso()
    {
        ++ajastimia;
        if (otsikko.isEmpty()) {
            if (m_ikkuna.windowTitle() == m_alku)
                return;
            otsikko = m_ikkuna.windowTitle();
            osoitin = QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor;
            // The parts that fill the window are what it paints.
            for (QWidget* osa : m_ikkuna.findChildren<QWidget*>())
                osa->update();
            return;
        }
        if (maalauksia == 0)
            return;
        m_ajastin.stop();
        if (!m_kuva.isEmpty())
            kuvaa();
        if (m_nahty)
            m_nahty();
    }

    // The window with its title bar above it, as the user sees it (the
    // offscreen platform draws no frames).
    void kuvaa()
    {
        const QPixmap sisus = m_ikkuna.grab();
        constexpr int Palkki = 22;
        QPixmap kuva(sisus.width(), sisus.height() + Palkki);
        kuva.fill(QColor(0, 0, 128));
        QPainter p(&kuva);
        p.setPen(Qt::white);
        p.drawText(QRect(6, 0, kuva.width() - 12, Palkki), Qt::AlignVCenter | Qt::AlignLeft, m_ikkuna.windowTitle());
        p.drawPixmap(0, Palkki, sisus);
        p.end();
        kuva.save(m_kuva);
    }

    QWidget& m_ikkuna;
    QString m_alku;
    std::function<void()> m_nahty;
    QString m_kuva;
    QTimer m_ajastin;
};

} // namespace testtuki

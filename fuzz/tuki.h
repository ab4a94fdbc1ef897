#pragma once
// What the fuzz targets share: the Qt application made once at start, a
// private scratch folder, the input as text, and the one refusal that is
// not a finding (vb::Error).

#include "platform/runtime/error.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace sumeistus {

// Qt's own chatter would drown libFuzzer's report; critical and fatal
// messages still go out.
inline void hiljainenViesti(QtMsgType tyyppi, const QMessageLogContext&, const QString& viesti)
{
    if (tyyppi == QtCriticalMsg || tyyppi == QtFatalMsg)
        std::fprintf(stderr, "%s\n", viesti.toLocal8Bit().constData());
}

// The application object (QCoreApplication, or QApplication for widgets),
// made once on the offscreen platform and never destroyed.
template <class Sovellus>
void alusta(int* argc, char*** argv)
{
    if (QCoreApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(hiljainenViesti);
    static int n = *argc;   // Qt keeps a reference to it
    static Sovellus* sovellus = new Sovellus(n, *argv);
    (void)sovellus;
}

// A folder of this process under $TMPDIR, ending with "/"; removed at a
// normal end (scripts/fuzz clears what a crash leaves).
inline const QString& kansio()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/sumeistus-XXXXXX"));
    static const QString polku = [] {
        if (!dir.isValid()) {
            std::fprintf(stderr, "no scratch folder under %s\n", qPrintable(QDir::tempPath()));
            std::abort();
        }
        return dir.path() + QLatin1Char('/');
    }();
    return polku;
}

inline QString teksti(const uint8_t* data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
}

inline void kirjoita(const QString& polku, const uint8_t* data, size_t size)
{
    QFile f(polku);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || f.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(polku));
        std::abort();
    }
}

// Runs f; a vb::Error is the layers' normal refusal of a bad input, so
// only other exceptions and crashes are findings.
template <class F>
bool hiljaa(F&& f)
{
    try {
        f();
        return true;
    } catch (const vb::Error&) {
        return false;
    }
}

// A fault that is no crash (a wrong answer): reported like one.
[[noreturn]] inline void loydos(const QString& kuvaus)
{
    std::fprintf(stderr, "==FINDING== %s\n", kuvaus.toUtf8().constData());
    std::fflush(stderr);
    std::abort();
}

} // namespace sumeistus

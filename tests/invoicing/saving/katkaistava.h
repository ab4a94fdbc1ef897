#pragma once
// A program killed at a moment it chooses, as a workstation whose power
// goes: the test starts itself again on the company folder; the child tells
// the parent when it has come to the moment and waits there, and the parent
// kills it.
//
//     if (testtuki::katkaistavana()) { ...the child's work, calling
//         testtuki::odotaTappoa() at the moment...; return; }
//     testtuki::tapaKunOdottaa(yritysKansio());

#include "support/lapsiohjelma.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

namespace testtuki {

inline const char* const Katkaistava = "KOLVEK_KATKAISTAVA";

// In the child: the company folder the parent gave; "" in the test itself.
inline QString katkaistavana()
{
    return qEnvironmentVariable(Katkaistava);
}

// In the child: says it is at the moment and waits to be killed.
[[noreturn]] inline void odotaTappoa()
{
    std::printf("odottaa\n");
    std::fflush(stdout);
    // The parent never writes; the end of input means it is gone.
    std::getchar();
    std::_Exit(1);
}

// Starts the child on the folder (with more of the environment when the
// test needs it), waits until it is at its moment and kills it.
inline void tapaKunOdottaa(const QString& kansio, QList<std::pair<QString, QString>> muuttujat = {})
{
    muuttujat.append({QString::fromLatin1(Katkaistava), kansio});
    std::unique_ptr<QProcess> lapsi = kaynnistaLapsi(tamaTesti(), muuttujat);
    ASSERT_TRUE(lapsi->waitForStarted(120000));
    QByteArray tuloste;
    while (!tuloste.contains("odottaa\n")) {
        if (!lapsi->waitForReadyRead(120000)) {
            tuloste += lapsi->readAll();
            FAIL() << "the child never came to its moment: " << tuloste.toStdString();
        }
        tuloste += lapsi->readAll();
    }
    lapsi->kill();
    ASSERT_TRUE(lapsi->waitForFinished(120000));
    ASSERT_EQ(lapsi->exitStatus(), QProcess::CrashExit) << (tuloste + lapsi->readAll()).toStdString();
}

} // namespace testtuki

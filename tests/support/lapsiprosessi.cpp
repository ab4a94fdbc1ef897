/*
 * Starts this test program a second time and judges how it ends. The caller owns the returned
 * process and passes it to the wait, which reads the output gathered in it. The file poll lets
 * either program signal the other meanwhile.
 */
#include "support/lapsiprosessi.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QThread>
#include <gtest/gtest.h>

namespace testtuki {

std::unique_ptr<QProcess> kaynnistaLapsi(const QString& testi, const QList<std::pair<QString, QString>>& muuttujat)
{
    QProcessEnvironment ymparisto = QProcessEnvironment::systemEnvironment();
    // An inherited report path would make the child write over its parent's report.
    ymparisto.remove(QStringLiteral("GTEST_OUTPUT"));
    ymparisto.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Inserted last, so the caller's values win over inherited ones and over the platform set
    // above.
    for (const auto& [nimi, arvo] : muuttujat)
        ymparisto.insert(nimi, arvo);
    auto lapsi = std::make_unique<QProcess>();
    lapsi->setProcessEnvironment(ymparisto);
    lapsi->setProcessChannelMode(QProcess::MergedChannels);
    // Another test may have left this program in a folder since removed.
    lapsi->setWorkingDirectory(QCoreApplication::applicationDirPath());
    lapsi->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=") + testi, QStringLiteral("--gtest_brief=1")});
    return lapsi;
}

void odotaLapsenLoppua(QProcess& lapsi)
{
    ASSERT_TRUE(lapsi.waitForFinished(120000)) << lapsi.readAll().toStdString();
    const QByteArray tuloste = lapsi.readAll();
    // A crash shows in the status and a failed test in the code, so both are checked.
    EXPECT_EQ(lapsi.exitStatus(), QProcess::NormalExit) << tuloste.toStdString();
    EXPECT_EQ(lapsi.exitCode(), 0) << tuloste.toStdString();
}

bool odotaTiedostoa(const QString& polku)
{
    // One deadline covers the whole loop, not each sleep.
    const QDeadlineTimer loppu(60000);
    while (!QFile::exists(polku)) {
        if (loppu.hasExpired())
            return false;
        QThread::msleep(1);
    }
    return true;
}

} // namespace testtuki

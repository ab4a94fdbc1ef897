#pragma once
// A second program on the same company folder: this test program started
// again with one test and environment variables that tell it which part to
// play, as a second workstation would.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QThread>
#include <QString>
#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace testtuki {

// Starts this test program again with only the test named (Suite.Test) and
// the variables set.
inline std::unique_ptr<QProcess> kaynnistaLapsi(const QString& testi,
                                                const QList<std::pair<QString, QString>>& muuttujat)
{
    QProcessEnvironment ymparisto = QProcessEnvironment::systemEnvironment();
    // The parent's GoogleTest options (output, shards, repeats) are its own.
    for (const QString& nimi : ymparisto.keys())
        if (nimi.startsWith(QLatin1String("GTEST_")))
            ymparisto.remove(nimi);
    ymparisto.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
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

// Waits for the child's end; it must have passed its test.
inline void odotaLoppuun(QProcess& lapsi)
{
    // A wait of the program under test shows its notice and handles events:
    // the child's end may have been taken in there already.
    if (lapsi.state() != QProcess::NotRunning) {
        ASSERT_TRUE(lapsi.waitForFinished(120000)) << lapsi.readAll().toStdString();
    }
    ASSERT_NE(lapsi.error(), QProcess::FailedToStart);
    const QByteArray tuloste = lapsi.readAll();
    EXPECT_EQ(lapsi.exitStatus(), QProcess::NormalExit) << tuloste.toStdString();
    EXPECT_EQ(lapsi.exitCode(), 0) << tuloste.toStdString();
}

// The name of the running test as Suite.Test, for a child that plays its
// other part.
inline QString tamaTesti()
{
    const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
    return QString::fromUtf8(t->test_suite_name()) + QLatin1Char('.') + QString::fromUtf8(t->name());
}

// Waits up to a minute for the file another program makes as its signal.
inline bool odotaTiedostoa(const QString& polku)
{
    const QDeadlineTimer loppu(60000);
    while (!QFile::exists(polku)) {
        if (loppu.hasExpired())
            return false;
        QThread::msleep(2);
    }
    return true;
}

// A child's part before the shared start: says it is ready (the start file
// with its name added) and waits for the start file.
inline bool valmiinaLahtoon(const QString& lahto, const QString& nimi)
{
    QFile(lahto + QLatin1Char('.') + nimi).open(QIODevice::WriteOnly);
    return odotaTiedostoa(lahto);
}

// The parent's: once every child named is ready, the start is given, so
// that the children begin at the same moment.
inline bool annaLahto(const QString& lahto, const QStringList& nimet)
{
    for (const QString& nimi : nimet)
        if (!odotaTiedostoa(lahto + QLatin1Char('.') + nimi))
            return false;
    return QFile(lahto).open(QIODevice::WriteOnly);
}

// How many rounds a test of two programs runs: KOLVEK_KIERROKSET when set
// (for a long run by hand), else the few of the ordinary run.
inline int kierrokset(int oletus)
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("KOLVEK_KIERROKSET", &ok);
    return ok && n > 0 ? n : oletus;
}

} // namespace testtuki

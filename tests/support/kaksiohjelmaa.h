#pragma once
// Two programs on one company folder, as two workstations of an office: the
// test program starts itself twice to run the same test, each child with
// its role ("A" or "B") and the shared folder in its environment. The
// children meet at a start line, so that their work really overlaps.
//
//     if (testtuki::KaksiOhjelmaa::lapsena()) { ...the child's work...; return; }
//     (called first in the child: it gives the child waits that hold under load)
//     ...prepare the shared folder...
//     testtuki::KaksiOhjelmaa ohjelmat(kansio);
//     ohjelmat.odota();
//     ...check what the two left in the folder...

#include "support/kilpailijanodotus.h"
#include "support/lapsiohjelma.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QThread>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace testtuki {

class KaksiOhjelmaa {
public:
    // Starts the two children on the folder, with more of the environment
    // when the test needs it.
    explicit KaksiOhjelmaa(const QString& kansio, const QList<std::pair<QString, QString>>& muuttujat = {})
    {
        const ::testing::TestInfo* testi = ::testing::UnitTest::GetInstance()->current_test_info();
        const QString suodatin = QString::fromLatin1(testi->test_suite_name()) + QLatin1Char('.') +
                                 QString::fromLatin1(testi->name());
        for (const QString& rooli : {QStringLiteral("A"), QStringLiteral("B")}) {
            QList<std::pair<QString, QString>> omat = muuttujat;
            omat.append({QString::fromLatin1(RooliMuuttuja), rooli});
            omat.append({QString::fromLatin1(KansioMuuttuja), kansio});
            m_lapset.push_back(kaynnistaLapsi(suodatin, omat));
        }
    }

    ~KaksiOhjelmaa()
    {
        for (auto& lapsi : m_lapset) {
            if (lapsi->state() != QProcess::NotRunning) {
                lapsi->kill();
                lapsi->waitForFinished(5000);
            }
        }
    }

    KaksiOhjelmaa(const KaksiOhjelmaa&) = delete;
    KaksiOhjelmaa& operator=(const KaksiOhjelmaa&) = delete;

    // Waits for both children; each must end its test passed.
    void odota()
    {
        for (auto& lapsi : m_lapset) {
            const bool loppui = lapsi->waitForFinished(120000);
            const std::string tuloste = lapsi->readAll().toStdString();
            // Not ended: hung, or never started; the error says which.
            EXPECT_TRUE(loppui) << lapsi->errorString().toStdString() << "\n" << tuloste;
            EXPECT_EQ(lapsi->exitStatus(), QProcess::NormalExit) << tuloste;
            EXPECT_EQ(lapsi->exitCode(), 0) << tuloste;
        }
    }

    // In a child: true, with the role and the folder the parent gave; the
    // child then waits for the other's locks as a busy machine needs.
    static bool lapsena()
    {
        if (rooli().isEmpty())
            return false;
        static const bool odottaa = (odotaKilpailijaaKuormassa(), true);
        return odottaa;
    }
    static QString rooli() { return qEnvironmentVariable(RooliMuuttuja); }
    static QString kansio() { return qEnvironmentVariable(KansioMuuttuja); }

    // In a child: waits until the other child has come this far too.
    static void lahtoviiva()
    {
        const QString k = kansio();
        QFile(k + rooli() + QStringLiteral(".lahto")).open(QIODevice::WriteOnly);
        const QDeadlineTimer loppu(60000);
        while (!(QFile::exists(k + QStringLiteral("A.lahto")) && QFile::exists(k + QStringLiteral("B.lahto")))) {
            ASSERT_FALSE(loppu.hasExpired()) << "the other program never came to the start";
            QThread::msleep(1);
        }
    }

    // In a child that takes turns with the other by marks in the shared
    // folder: a child that fails leaves "<role>.pois" as it ends, and the
    // other stops waiting for it.
    class Vuorot {
    public:
        Vuorot()
            : m_oma(rooli()), m_muu(m_oma == QLatin1String("A") ? QStringLiteral("B") : QStringLiteral("A"))
        {
        }
        ~Vuorot()
        {
            if (::testing::Test::HasFailure())
                QFile(kansio() + m_oma + QStringLiteral(".pois")).open(QIODevice::WriteOnly);
        }
        Vuorot(const Vuorot&) = delete;
        Vuorot& operator=(const Vuorot&) = delete;

        const QString& oma() const { return m_oma; }
        const QString& muu() const { return m_muu; }

        // Until either file is there: false when the other failed, or after
        // a minute.
        bool odota(const QString& a, const QString& b) const
        {
            const QString pois = kansio() + m_muu + QStringLiteral(".pois");
            const QDeadlineTimer loppu(60000);
            while (!QFile::exists(a) && !QFile::exists(b)) {
                if (QFile::exists(pois) || loppu.hasExpired())
                    return false;
                QThread::msleep(1);
            }
            return true;
        }

    private:
        const QString m_oma;
        const QString m_muu;
    };

private:
    static constexpr const char* RooliMuuttuja = "KOLVEK_TOINEN_TYOASEMA";
    static constexpr const char* KansioMuuttuja = "KOLVEK_YHTEINEN_KANSIO";
    std::vector<std::unique_ptr<QProcess>> m_lapset;
};

} // namespace testtuki

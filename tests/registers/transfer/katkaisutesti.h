#pragma once
// A merge killed (kill -9: nothing of it runs after) at moments its
// progress chooses. The test program starts itself again to run the same
// test as the child, which merges with the row seam writing a line for
// each row added; the parent kills it either once it stops at a row chosen
// at random (its transaction certainly open) or after reading a random
// number of those lines (wherever the kill lands, the commit included).
// No kill waits for the clock. After each kill the register holds all of
// the merge or none of it, and none when the child had stopped.
// KOLVEK_KATKAISUERAT asks for more kills than the few of a normal run.
//
//     if (testtuki::Katkaisu::lapsena()) { ...set up, Katkaisu::seuraa(), merge...; return; }
//     ...make the register and the source in the folder...
//     testtuki::Katkaisu::katkaise(kansio, riveja, [&] { return ...rows in the register...; });

#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "registers/transfer/siirtotapahtuma.h"
#include "support/lapsiohjelma.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

namespace testtuki {

class Katkaisu {
public:
    static constexpr const char* KansioMuuttuja = "KOLVEK_KATKAISTAVA";
    static constexpr const char* PysahdyMuuttuja = "KOLVEK_PYSAHDY";

    // In the child: true, with the folder the parent gave.
    static bool lapsena() { return !kansio().isEmpty(); }
    static QString kansio() { return qEnvironmentVariable(KansioMuuttuja); }

    // In the child: each row added told on the output; at the row the
    // parent named the child says so and waits to be killed.
    static void seuraa()
    {
        bool pysahtyy = false;
        const int pysahdy = qEnvironmentVariableIntValue(PysahdyMuuttuja, &pysahtyy);
        kolvek::se_AsetaLisayksenKuuntelija([pysahtyy, pysahdy](int lisatty) {
            std::printf("lisatty\n");
            std::fflush(stdout);
            if (!pysahtyy || lisatty != pysahdy)
                return;
            std::printf("pysahtyi\n");
            std::fflush(stdout);
            for (;;)
                QThread::msleep(100);
        });
    }

    // The rows of the table, read through a connection that may write: a
    // killed writer leaves a journal that the next reader rolls back.
    static qint64 riveja(const QString& polku, const QString& taulu)
    {
        jet::Database db = jet::OpenDatabase(polku);
        jet::Recordset rs =
            db.OpenRecordset(QStringLiteral("SELECT Count(*) FROM [") + taulu + u']', jet::dbOpenSnapshot);
        const qint64 n = static_cast<qint64>(rs(0).Value().toDoubleOr(-1));
        rs.Close();
        db.Close();
        return n;
    }

    // In the parent: kills of the child merging `riveja` rows from the
    // folder; `maara` counts the register's rows (riveja).
    static void katkaise(const QString& kansio, int riveja, const std::function<qint64()>& maara)
    {
        const int kertoja = qEnvironmentVariableIsSet("KOLVEK_KATKAISUERAT")
                                ? qEnvironmentVariableIntValue("KOLVEK_KATKAISUERAT")
                                : 4;
        for (int kerta = 0; kerta < kertoja; ++kerta) {
            const bool pysahtyy = kerta % 2 == 0;
            const int rivi = QRandomGenerator::global()->bounded(riveja / 2, riveja);
            SCOPED_TRACE("katkaisu " + std::to_string(kerta) + (pysahtyy ? " pysähtyneenä riville " : " rivin ")
                         + std::to_string(rivi) + " jälkeen");
            const qint64 ennen = maara();
            QList<std::pair<QString, QString>> muuttujat = {{QString::fromLatin1(KansioMuuttuja), kansio}};
            if (pysahtyy)
                muuttujat.append({QString::fromLatin1(PysahdyMuuttuja), QString::number(rivi)});
            const std::unique_ptr<QProcess> lapsi = kaynnistaLapsi(tamaTesti(), muuttujat);
            ASSERT_TRUE(lapsi->waitForStarted(120000));
            QByteArray tuloste;
            const auto odota = [&](const char* merkki, qsizetype kertaa) {
                for (;;) {
                    tuloste += lapsi->readAll();
                    if (tuloste.count(merkki) >= kertaa)
                        return true;
                    if (!lapsi->waitForReadyRead(120000))
                        return (tuloste += lapsi->readAll()).count(merkki) >= kertaa;
                }
            };
            if (pysahtyy) {
                ASSERT_TRUE(odota("pysahtyi\n", 1)) << tuloste.toStdString();
            } else {
                ASSERT_TRUE(odota("lisatty\n", rivi)) << tuloste.toStdString();
            }
            lapsi->kill();
            ASSERT_TRUE(lapsi->waitForFinished(120000));
            tuloste += lapsi->readAll();
            const qint64 jalkeen = maara();
            if (pysahtyy || lapsi->exitStatus() == QProcess::CrashExit) {
                // Killed with its transaction open or wherever: a commit
                // either happened whole or not at all.
                EXPECT_TRUE(jalkeen == ennen || (!pysahtyy && jalkeen == ennen + riveja))
                    << jalkeen - ennen << " riviä lisätty\n" << tuloste.toStdString();
            } else {
                // The child ran to its end before the kill reached it.
                EXPECT_EQ(lapsi->exitCode(), 0) << tuloste.toStdString();
                EXPECT_EQ(jalkeen, ennen + riveja) << tuloste.toStdString();
            }
        }
    }
};

} // namespace testtuki

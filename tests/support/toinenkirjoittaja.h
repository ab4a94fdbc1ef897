#pragma once
// Another workstation writing into a database file that this program holds:
// this test program started again (the same test), told what to do on its
// standard input, one line at a time, and answering on its output once it
// has done it. It opens the file when told (before the road under test
// runs, so that a road that moves the file leaves it on the old one), and
// then tries to store 50 rows in one transaction, waiting for the lock no
// longer than it is told, and says so when it begins to wait.
//
//     TEST_F(X, Y)
//     {
//         if (testtuki::ToinenKirjoittaja::lapsena())
//             return;
//         testtuki::ToinenKirjoittaja toinen;
//         toinen.avaa(tiedosto, QStringLiteral("INSERT INTO T (Nimi) VALUES ('toinen')"));
//         ...hold the file, run the road...
//         EXPECT_EQ(toinen.kirjoita(), testtuki::ToinenKirjoittaja::Odotti);
//     }

#include "support/lapsiohjelma.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QProcess>
#include <QString>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

namespace testtuki {

class ToinenKirjoittaja {
public:
    // The answers to a write: stored; refused as the lock was held past the
    // wait (as with no road run); refused as the file was replaced since it
    // was opened; anything else is the engine's code as text.
    static inline const QString Tallennettu = QStringLiteral("tallennettu");
    static inline const QString Odotti = QStringLiteral("torjuttu 5");
    static inline const QString Korvattu = QStringLiteral("torjuttu 1032");

    // In the child: does what the parent tells it and returns true; false
    // in the parent.
    static bool lapsena()
    {
        if (qEnvironmentVariableIsEmpty(Muuttuja))
            return false;
        sqlite3* kanta = nullptr;
        std::string lause;
        std::string rivi;
        while (std::getline(std::cin, rivi)) {
            if (rivi.rfind("avaa ", 0) == 0) {
                sqlite3_close(kanta);
                kanta = nullptr;
                const std::string loput = rivi.substr(5);
                const size_t raja = loput.find('\t');
                lause = loput.substr(raja + 1);
                int rc = sqlite3_open_v2(loput.substr(0, raja).c_str(), &kanta, SQLITE_OPEN_READWRITE, nullptr);
                if (rc == SQLITE_OK)
                    rc = sqlite3_exec(kanta, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
                sqlite3_extended_result_codes(kanta, 1);
                vastaa(rc == SQLITE_OK ? std::string("auki") : "ei auki " + std::to_string(rc));
            } else if (rivi.rfind("kirjoita ", 0) == 0) {
                Odotus odotus{std::stoi(rivi.substr(9)), {}};
                sqlite3_busy_handler(kanta, odota, &odotus);
                std::string kaikki = "BEGIN;";
                for (int i = 0; i < 50; ++i)
                    kaikki += lause + ";";
                kaikki += "COMMIT;";
                const int rc = sqlite3_exec(kanta, kaikki.c_str(), nullptr, nullptr, nullptr);
                const int koodi = sqlite3_extended_errcode(kanta);
                if (rc != SQLITE_OK)
                    sqlite3_exec(kanta, "ROLLBACK", nullptr, nullptr, nullptr);
                vastaa(rc == SQLITE_OK ? std::string("tallennettu") : "torjuttu " + std::to_string(koodi));
            }
        }
        sqlite3_close(kanta);
        return true;
    }

    ToinenKirjoittaja()
        : m_lapsi(kaynnistaLapsi(tamaTesti(), {{QString::fromLatin1(Muuttuja), QStringLiteral("1")}}))
    {
    }

    ~ToinenKirjoittaja()
    {
        m_lapsi->closeWriteChannel();
        if (!m_lapsi->waitForFinished(60000))
            m_lapsi->kill();
        m_lapsi->waitForFinished(5000);
    }

    ToinenKirjoittaja(const ToinenKirjoittaja&) = delete;
    ToinenKirjoittaja& operator=(const ToinenKirjoittaja&) = delete;

    // Opens the file, with the statement that its writes repeat; returns
    // once it has.
    void avaa(const QString& tiedosto, const QString& lause)
    {
        kerro(QStringLiteral("avaa ") + tiedosto + QLatin1Char('\t') + lause);
        EXPECT_EQ(vastaus(), QStringLiteral("auki"));
    }

    // Tries to store its rows, waiting for a lock at most `odotus` ms, and
    // tells how it went (Tallennettu, Odotti, Korvattu, ...).
    QString kirjoita(int odotus = 200)
    {
        aloitaKirjoitus(odotus);
        return tulos();
    }
    // The same in steps, for what the test does while it waits: once it
    // has begun to wait for a lock it says "odottaa"; then how it went.
    void aloitaKirjoitus(int odotus) { kerro(QStringLiteral("kirjoita %1").arg(odotus)); }
    QString tulos()
    {
        QString v = vastaus();
        while (v == QLatin1String("odottaa"))
            v = vastaus();
        return v;
    }
    // Its answer to the last thing it was told ("" when it gave none in two
    // minutes).
    QString vastaus()
    {
        const QDeadlineTimer loppu(120000);
        const QByteArray merkki(Merkki);
        for (;;) {
            const qsizetype rivinLoppu = m_puskuri.indexOf('\n');
            if (rivinLoppu >= 0) {
                const QByteArray rivi = m_puskuri.left(rivinLoppu);
                m_puskuri.remove(0, rivinLoppu + 1);
                if (rivi.startsWith(merkki))
                    return QString::fromUtf8(rivi.mid(merkki.size()));
                m_muut += rivi + '\n';
                continue;
            }
            if (m_lapsi->state() == QProcess::NotRunning || loppu.hasExpired()) {
                ADD_FAILURE() << "the other program gave no answer: " << (m_muut + m_puskuri).toStdString();
                return {};
            }
            m_lapsi->waitForReadyRead(100);
            m_puskuri += m_lapsi->readAll();
        }
    }

private:
    static constexpr const char* Muuttuja = "KOLVEK_TOINEN_KIRJOITTAJA";

    struct Odotus {
        int millisekunnit;
        QDeadlineTimer loppu;
    };
    // The engine's wait for a lock, told when it begins.
    static int odota(void* tieto, int kerta)
    {
        auto* o = static_cast<Odotus*>(tieto);
        if (kerta == 0) {
            o->loppu = QDeadlineTimer(o->millisekunnit);
            vastaa("odottaa");
        }
        if (o->loppu.hasExpired())
            return 0;
        sqlite3_sleep(1);
        return 1;
    }
    // Its answers stand on lines of their own, marked: the test program
    // writes its own lines too.
    static void vastaa(const std::string& rivi)
    {
        std::printf("\n%s%s\n", Merkki, rivi.c_str());
        std::fflush(stdout);
    }
    static constexpr const char* Merkki = "@toinen: ";

    void kerro(const QString& rivi)
    {
        m_lapsi->write((rivi + QLatin1Char('\n')).toUtf8());
        m_lapsi->waitForBytesWritten(10000);
    }

    std::unique_ptr<QProcess> m_lapsi;
    QByteArray m_puskuri;
    QByteArray m_muut;
};

} // namespace testtuki

#include "platform/jet/database.h"
#include "platform/jet/sql/connection.h"
#include "platform/jet/writehold.h"
#include "platform/runtime/error.h"

#include <QFile>
#include <QStringList>
#include <QThread>

#include <optional>

namespace testtuki {

// Another workstation storing rows one at a time, each in a transaction of
// its own, until it is told to stop: the statement with "%1" replaced by the
// row's number, through the database layer, waiting for a lock as long as
// it takes and leaving the file free between rows, as a user typing them
// does. A refused row is written down with its error, and the file opened
// again. Its log lies in the folder the test gives.
//
//     if (testtuki::JatkuvaKirjoittaja::lapsena())
//         return;
//     testtuki::JatkuvaKirjoittaja toinen(tiedosto, lause, kansio);
//     ...the road under test...
//     toinen.lopeta();   // then toinen.tallennetut(), toinen.torjunnat()
class JatkuvaKirjoittaja {
public:
    static bool lapsena()
    {
        const QStringList t = qEnvironmentVariable(Muuttuja).split(QLatin1Char('\n'));
        if (t.size() != 3)
            return false;
        const QString& tiedosto = t[0];
        const QString& lause = t[1];
        const QString& kansio = t[2];
        jet::sql::Connection::setBusyTimeout(60000);
        QFile loki(kansio + QStringLiteral("tallennetut.txt"));
        EXPECT_TRUE(loki.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        jet::Database db = jet::OpenDatabase(tiedosto);
        const QDeadlineTimer loppu(120000);
        for (int i = 1; !QFile::exists(kansio + QStringLiteral("seis")) && !loppu.hasExpired(); ++i) {
            try {
                db.Execute(lause.arg(i));
                loki.write(QByteArray::number(i) + '\n');
                if (i == 1)
                    QFile(kansio + QStringLiteral("alkoi")).open(QIODevice::WriteOnly);
            } catch (const vb::Error& e) {
                loki.write("torjuttu " + QByteArray::number(e.number()) + ' ' + e.description().toUtf8() + '\n');
                db.Close();
                jet::CloseAllDatabases();
                db = jet::OpenDatabase(tiedosto);
            }
            QThread::msleep(1);
        }
        db.Close();
        jet::CloseAllDatabases();
        return true;
    }

    // Starts it and returns once it has stored its first row.
    JatkuvaKirjoittaja(const QString& tiedosto, const QString& lause, const QString& kansio)
        : m_kansio(kansio),
          m_lapsi(kaynnistaLapsi(tamaTesti(), {{QString::fromLatin1(Muuttuja),
                                                tiedosto + QLatin1Char('\n') + lause + QLatin1Char('\n') + kansio}}))
    {
        EXPECT_TRUE(odotaTiedostoa(kansio + QStringLiteral("alkoi"))) << m_lapsi->readAll().toStdString();
    }

    ~JatkuvaKirjoittaja()
    {
        if (m_lapsi->state() != QProcess::NotRunning) {
            m_lapsi->kill();
            m_lapsi->waitForFinished(5000);
        }
    }

    JatkuvaKirjoittaja(const JatkuvaKirjoittaja&) = delete;
    JatkuvaKirjoittaja& operator=(const JatkuvaKirjoittaja&) = delete;

    // Tells it to stop and waits for its end; then its log is read.
    void lopeta()
    {
        QFile(m_kansio + QStringLiteral("seis")).open(QIODevice::WriteOnly);
        odotaLoppuun(*m_lapsi);
        QFile loki(m_kansio + QStringLiteral("tallennetut.txt"));
        EXPECT_TRUE(loki.open(QIODevice::ReadOnly));
        for (const QByteArray& rivi : loki.readAll().split('\n')) {
            if (rivi.startsWith("torjuttu "))
                m_torjunnat << QString::fromUtf8(rivi.mid(9));
            else if (!rivi.isEmpty())
                m_tallennetut << QString::fromUtf8(rivi);
        }
    }
    // The numbers of the rows it was told stored.
    const QStringList& tallennetut() const { return m_tallennetut; }
    // Each refusal: its number and words.
    const QStringList& torjunnat() const { return m_torjunnat; }

private:
    static constexpr const char* Muuttuja = "KOLVEK_JATKUVA_KIRJOITTAJA";
    QString m_kansio;
    std::unique_ptr<QProcess> m_lapsi;
    QStringList m_tallennetut;
    QStringList m_torjunnat;
};

// This program holding a file as the roads meet it: a write transaction
// with the statement's row not yet committed, or the write hold a file's
// renaming takes. paasta() commits the row or lets go of the hold; left
// alone, the row is rolled back.
class OmaPito {
public:
    OmaPito(const QString& tiedosto, bool muutos, const QString& lause)
    {
        if (muutos) {
            m_db = jet::OpenDatabase(tiedosto);
            m_kesken.emplace(m_db);
            m_db.Execute(lause);
        } else {
            m_pito.emplace(tiedosto);
        }
    }

    void paasta()
    {
        if (m_kesken) {
            EXPECT_NO_THROW(m_kesken->Commit());
            m_kesken.reset();
            m_db.Close();
        } else if (m_pito) {
            m_pito->Release();
        }
    }

private:
    jet::Database m_db;
    std::optional<jet::Transaction> m_kesken;
    std::optional<jet::WriteHold> m_pito;
};

} // namespace testtuki

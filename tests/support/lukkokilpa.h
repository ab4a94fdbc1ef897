#pragma once
// Several programs racing for one lock on one folder, as the workstations
// of an office do: the test program starts itself in six copies to run the
// same test, each child with its name and the shared folder in its
// environment. The children take the lock and let it go over and over,
// each writing a line of what it did into a shared log, until the parent
// calls the race off; meanwhile the parent kills a child now and then, at
// a moment chosen by the log's progress, and starts another in its place.
//
//     if (testtuki::LukkoKilpa::lapsena()) {
//         ASSERT_TRUE(testtuki::LukkoKilpa::lahtoon());
//         while (testtuki::LukkoKilpa::jatkuu()) { ...take, kirjaa(...), let go... }
//         return;
//     }
//     testtuki::LukkoKilpa kilpa(kansio);
//     const int tapettuja = kilpa.aja(riveja, tappovali);
//     ...check kilpa.loki()...

#include "support/lapsiohjelma.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QThread>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <memory>
#include <unistd.h>
#include <vector>

namespace testtuki {

class LukkoKilpa {
public:
    // Starts the children on the folder and gives them the start together.
    explicit LukkoKilpa(const QString& kansio, int ohjelmia = 6) : m_kansio(kansio)
    {
        QStringList nimet;
        for (int i = 0; i < ohjelmia; ++i) {
            nimet << QString::number(++m_aloitettuja);
            m_lapset.push_back(kaynnista(nimet.last()));
        }
        EXPECT_TRUE(annaLahto(m_kansio + QStringLiteral("lahto"), nimet)) << "a child never came to the start";
    }

    ~LukkoKilpa()
    {
        for (auto& lapsi : m_lapset) {
            if (lapsi->state() != QProcess::NotRunning) {
                lapsi->kill();
                lapsi->waitForFinished(5000);
            }
        }
    }

    LukkoKilpa(const LukkoKilpa&) = delete;
    LukkoKilpa& operator=(const LukkoKilpa&) = delete;

    // Lets the race run until the log has `riveja` lines, killing a child
    // chosen at random each time another `tappovali` lines have come and
    // starting a new one in its place; then calls it off and waits for the
    // children, each of which must end its test passed. The kills made.
    int aja(int riveja, int tappovali)
    {
        int tapettuja = 0;
        int rivejaNyt = 0;
        QDeadlineTimer ilmanEdistysta(120000);
        while (rivejaNyt < riveja) {
            const int uusi = int(loki().size());
            if (uusi != rivejaNyt)
                ilmanEdistysta.setRemainingTime(120000);
            rivejaNyt = uusi;
            if (ilmanEdistysta.hasExpired()) {
                ADD_FAILURE() << "the race stopped at " << rivejaNyt << " lines";
                break;
            }
            if (rivejaNyt >= (tapettuja + 1) * tappovali && rivejaNyt < riveja) {
                const size_t uhri = QRandomGenerator::global()->bounded(quint32(m_lapset.size()));
                m_lapset[uhri]->kill();
                EXPECT_TRUE(m_lapset[uhri]->waitForFinished(60000));
                ++tapettuja;
                m_lapset[uhri] = kaynnista(QString::number(++m_aloitettuja));
            }
            QThread::msleep(5);
        }
        EXPECT_TRUE(QFile(m_kansio + QStringLiteral("loppu")).open(QIODevice::WriteOnly));
        for (auto& lapsi : m_lapset)
            odotaLoppuun(*lapsi);
        return tapettuja;
    }

    // The log's lines so far.
    QList<QByteArray> loki() const { return lueRivit(m_kansio + QStringLiteral("loki")); }

    // In a child: true, with its name and the folder the parent gave.
    static bool lapsena() { return !nimi().isEmpty(); }
    static QString nimi() { return qEnvironmentVariable(NimiMuuttuja); }
    static QString kansio() { return qEnvironmentVariable(KansioMuuttuja); }

    // In a child: says it is ready and waits for the start (a child started
    // in a killed one's place finds it given); false when it never came.
    static bool lahtoon() { return valmiinaLahtoon(kansio() + QStringLiteral("lahto"), nimi()); }
    // In a child, each round: whether the race still goes on.
    static bool jatkuu() { return !QFile::exists(kansio() + QStringLiteral("loppu")); }

    // In a child: adds the line to the shared log in one write, so that the
    // lines of the children never mix.
    static void kirjaa(const QByteArray& rivi) { lisaa(kansio() + QStringLiteral("loki"), rivi); }

    // Adds the line to the file in one write.
    static void lisaa(const QString& polku, const QByteArray& rivi)
    {
        const QByteArray kokonainen = rivi + '\n';
        const int fd = ::open(QFile::encodeName(polku).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(::write(fd, kokonainen.constData(), size_t(kokonainen.size())), kokonainen.size());
        ::close(fd);
    }

    // The whole lines of the file; a last line without its end (a child
    // killed amid its write) is left out.
    static QList<QByteArray> lueRivit(const QString& polku)
    {
        QFile f(polku);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QList<QByteArray> rivit = f.readAll().split('\n');
        rivit.removeLast();
        return rivit;
    }

private:
    static constexpr const char* NimiMuuttuja = "KOLVEK_KILPAILIJA";
    static constexpr const char* KansioMuuttuja = "KOLVEK_KILPAKANSIO";

    std::unique_ptr<QProcess> kaynnista(const QString& nimi) const
    {
        return kaynnistaLapsi(tamaTesti(), {{QString::fromLatin1(NimiMuuttuja), nimi},
                                            {QString::fromLatin1(KansioMuuttuja), m_kansio}});
    }

    QString m_kansio;
    int m_aloitettuja = 0;
    std::vector<std::unique_ptr<QProcess>> m_lapset;
};

} // namespace testtuki

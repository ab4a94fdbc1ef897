#pragma once
// Another workstation that holds a database file of the company past the
// program's wait: this test program started again, which opens the file and
// holds it from a line on its input until its input ends. The test that
// starts it calls toisenaTyoasemana() first: in the child it plays the
// other workstation's part and tells the test to return.

#include "platform/jet/database.h"
#include "platform/jet/sql/connection.h"
#include "platform/jet/sql/errors.h"
#include "support/lapsiohjelma.h"

#include <QByteArray>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sqlite3.h>

namespace testtuki {

// How the other workstation holds its file.
enum class Lukko {
    // A write whose changes are still in memory: others read the file, but
    // none writes it.
    Kirjoitus,
    // A long write whose changes no longer fit in memory has the file to
    // itself: nobody reads it either until the write ends.
    Yksinomainen,
    // A long read (a report over a year's rows): others write, but no
    // write of theirs is committed until the read ends.
    Luku,
};

namespace toinentyoasema {

inline const char* const Pitaja = "KOLVEK_LUKON_PITAJA";
inline const char* const Tapa = "KOLVEK_LUKON_TAPA";

inline void kerro(const char* rivi)
{
    std::printf("%s\n", rivi);
    std::fflush(stdout);
}

inline QString tapa(Lukko lukko)
{
    switch (lukko) {
    case Lukko::Kirjoitus:
        return QStringLiteral("kirjoitus");
    case Lukko::Yksinomainen:
        return QStringLiteral("yksinomainen");
    case Lukko::Luku:
        return QStringLiteral("luku");
    }
    return {};
}

} // namespace toinentyoasema

// The other workstation's part, when this program is it: holds the file
// from a line on its input until its input ends. False in the test itself.
inline bool toisenaTyoasemana()
{
    using namespace toinentyoasema;
    const QString tiedosto = qEnvironmentVariable(Pitaja);
    if (tiedosto.isEmpty())
        return false;
    jet::Database db = jet::OpenDatabase(tiedosto);
    sqlite3* kahva = db.connection()->handle();
    kerro("valmis");
    std::getchar();
    const QString miten = qEnvironmentVariable(Tapa);
    std::optional<jet::Transaction> kirjoitus;
    if (miten == tapa(Lukko::Kirjoitus))
        kirjoitus.emplace(db);
    else if (miten == tapa(Lukko::Yksinomainen))
        EXPECT_EQ(sqlite3_exec(kahva, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    else
        EXPECT_EQ(sqlite3_exec(kahva, "BEGIN; SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr),
                  SQLITE_OK);
    kerro("lukossa");
    while (std::getchar() != EOF) {
    }
    if (!kirjoitus)
        sqlite3_exec(kahva, "ROLLBACK", nullptr, nullptr, nullptr);
    return true;
}

// Whether a box's text begins with the database layer's own words for
// another program's lock on the file, then goes on after an empty line.
inline bool lukonSanoin(const QString& teksti, const QString& tiedosto)
{
    const QString alku = teksti.section(QStringLiteral("\n\n"), 0, 0);
    const QString polku = QFileInfo(tiedosto).canonicalFilePath();
    if (alku.size() == teksti.size())
        return false;
    for (int numero : {3211, 3212, 3260, 3356})
        if (alku == jet::sql::jetLockedFileText(numero, polku))
            return true;
    return false;
}

// The program's wait for another's lock made short while it lives: the
// other workstation holds its file until told, so the wait only has to
// run out, and a short one keeps the test quick.
class LyhytOdotus {
public:
    LyhytOdotus() { jet::sql::Connection::setBusyTimeout(300); }
    ~LyhytOdotus() { jet::sql::Connection::setBusyTimeout(3000); }
    LyhytOdotus(const LyhytOdotus&) = delete;
    LyhytOdotus& operator=(const LyhytOdotus&) = delete;
};

// The other workstation as the test sees it: started on the file and
// ready, holding nothing until told.
class ToinenTyoasema {
public:
    ToinenTyoasema(const QString& tiedosto, Lukko lukko)
        : m_lapsi(kaynnistaLapsi(tamaTesti(), {{QString::fromLatin1(toinentyoasema::Pitaja), tiedosto},
                                               {QString::fromLatin1(toinentyoasema::Tapa),
                                                toinentyoasema::tapa(lukko)}}))
    {
        odota("valmis\n");
    }

    // Returns once the file is held.
    void lukitse()
    {
        m_lapsi->write("\n");
        odota("lukossa\n");
    }

    // Returns once the file is free again.
    void vapauta()
    {
        if (m_vapaa)
            return;
        m_vapaa = true;
        m_lapsi->closeWriteChannel();
        odotaLoppuun(*m_lapsi);
    }

private:
    void odota(const char* rivi)
    {
        while (!m_tuloste.contains(rivi)) {
            if (!m_lapsi->waitForReadyRead(120000)) {
                ADD_FAILURE() << "the other workstation never said " << rivi << m_tuloste.toStdString();
                return;
            }
            m_tuloste += m_lapsi->readAll();
        }
    }

    std::unique_ptr<QProcess> m_lapsi;
    QByteArray m_tuloste;
    bool m_vapaa = false;
};

} // namespace testtuki

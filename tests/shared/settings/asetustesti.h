#pragma once
// Fixture of the settings-file tests: private folders, every error report
// collected, and raw file access that bypasses the routines under test.

#include "shared/errors/virheraportti.h"
#include "support/kansiot.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <sys/resource.h>
#include <csignal>

namespace testtuki {

class AsetusTesti : public KansioTesti {
protected:
    void SetUp() override
    {
        KansioTesti::SetUp();
        kolvek::se_AsetaVirheraportinKuuntelija(
            [this](const kolvek::Virheraportti& r) { raportit.append(r); });
    }
    void TearDown() override
    {
        kolvek::se_AsetaVirheraportinKuuntelija({});
        KansioTesti::TearDown();
    }

    QString polku(const QString& nimi) const { return yritysKansio() + nimi; }

    static void kirjoita(const QString& polku, const QByteArray& tavut)
    {
        QFile f(polku);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(tavut);
    }
    static QByteArray lue(const QString& polku)
    {
        QFile f(polku);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<puuttuu>");
    }
    // Names in a folder, for spotting files left behind.
    static QStringList nimet(const QString& kansio)
    {
        return QDir(kansio).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }

    QList<kolvek::Virheraportti> raportit;
};

// While alive, no file of this process can grow past `tavua`: writes beyond
// it fail as on a full disk (the signal that would end the process is
// ignored meanwhile).
class TiedostokokoRaja {
public:
    explicit TiedostokokoRaja(rlim_t tavua)
    {
        getrlimit(RLIMIT_FSIZE, &m_vanha);
        m_vanhaSignaali = std::signal(SIGXFSZ, SIG_IGN);
        rlimit uusi = m_vanha;
        uusi.rlim_cur = tavua;
        setrlimit(RLIMIT_FSIZE, &uusi);
    }
    ~TiedostokokoRaja()
    {
        setrlimit(RLIMIT_FSIZE, &m_vanha);
        std::signal(SIGXFSZ, m_vanhaSignaali);
    }
    TiedostokokoRaja(const TiedostokokoRaja&) = delete;
    TiedostokokoRaja& operator=(const TiedostokokoRaja&) = delete;

private:
    rlimit m_vanha{};
    void (*m_vanhaSignaali)(int) = nullptr;
};

} // namespace testtuki

#include "support/saumat.h"

namespace testtuki {

// For tests with forms: the test seams on and empty, their failures failing
// the test, every form discarded afterwards, and unmet expectations failing.
class LomakeAsetusTesti : public AsetusTesti {
protected:
    void SetUp() override
    {
        AsetusTesti::SetUp();
        avaaSaumat();
    }
    void TearDown() override
    {
        suljeSaumat();
        AsetusTesti::TearDown();
    }
};

} // namespace testtuki

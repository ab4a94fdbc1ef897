#pragma once
// Each test works in its own temporary program, company, workstation,
// removable-medium and temporary folders; the runtime is pointed at them for
// the test's length, and its clock, regional settings, current folder and
// current error are put back afterwards.

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace testtuki {

class KansioTesti : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Folder paths, each ending with "/".
    QString ohjelmaKansio() const { return m_ohjelma; }
    QString yritysKansio() const { return m_yritys; }
    QString asemaKansio() const { return m_asema; }     // "C:\"
    QString levykeKansio() const { return m_levyke; }   // "A:\"
    QString tilapaisKansio() const { return m_tilapais; }

    // Stops the runtime's clock at the given moment (day, month, year and
    // time of day); TearDown starts it again.
    void asetaKello(int paiva, int kuukausi, int vuosi, int tunti = 0, int minuutti = 0,
                    int sekunti = 0);

    // Writes a file of bytes (folders created), returns its path.
    QString kirjoitaTiedosto(const QString& polku, const QByteArray& sisalto);
    QByteArray lueTiedosto(const QString& polku) const;

private:
    QTemporaryDir m_juuri;
    QString m_ohjelma, m_yritys, m_asema, m_levyke, m_tilapais;
    QByteArray m_vanhat[4];
};

// With KOLVEK_KUVAT=<folder> set, tests keep the windows they show as
// pictures in <folder>/<aihe>/ for a look; the folder (ending with "/") is
// made here. Empty when the variable is unset or the folder cannot be made.
QString kuvaKansio(const QString& aihe);

// Where a test writes a picture `nimi` it makes anyway (a render it checks,
// a window it grabs): in kuvaKansio(aihe) when set, else in the temporary
// folder, under KansioTesti the test's own, so that copies of a test
// program running at once never write or read each other's file.
QString kuvaPolku(const QString& aihe, const QString& nimi);

} // namespace testtuki

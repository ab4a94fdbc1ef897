#pragma once
// Each test works in its own temporary program, company, workstation and
// temporary folders; the runtime is pointed at them for the test's length.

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
    QString asemaKansio() const { return m_asema; }
    QString tilapaisKansio() const { return m_tilapais; }

private:
    QTemporaryDir m_juuri;
    QString m_ohjelma, m_yritys, m_asema, m_tilapais;
    QByteArray m_vanhat[3];
};

} // namespace testtuki

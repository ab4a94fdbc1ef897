#include "support/kansiot.h"

#include <QDir>

namespace testtuki {

namespace {
const char* const muuttujat[3] = {"KOLVEK_KANSIO", "KOLVEK_ASEMA_C", "TMPDIR"};
}

void KansioTesti::SetUp()
{
    ASSERT_TRUE(m_juuri.isValid());
    const QString juuri = m_juuri.path() + QLatin1Char('/');
    m_ohjelma = juuri + QStringLiteral("ohjelma/");
    m_yritys = juuri + QStringLiteral("ohjelma/yritys/");
    m_asema = juuri + QStringLiteral("c/");
    m_tilapais = juuri + QStringLiteral("tmp/");
    for (const QString& k : {m_ohjelma, m_yritys, m_asema, m_tilapais})
        QDir().mkpath(k);
    for (int i = 0; i < 3; ++i)
        m_vanhat[i] = qgetenv(muuttujat[i]);
    qputenv("KOLVEK_KANSIO", m_ohjelma.toLocal8Bit());
    qputenv("KOLVEK_ASEMA_C", m_asema.toLocal8Bit());
    qputenv("TMPDIR", m_tilapais.toLocal8Bit());
}

void KansioTesti::TearDown()
{
    for (int i = 0; i < 3; ++i) {
        if (m_vanhat[i].isNull())
            qunsetenv(muuttujat[i]);
        else
            qputenv(muuttujat[i], m_vanhat[i]);
    }
}

} // namespace testtuki

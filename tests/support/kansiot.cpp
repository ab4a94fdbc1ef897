/*
 * Gives each test a throwaway folder tree and points the environment and the runtime at it. SetUp
 * saves the old variables before overwriting them, and TearDown puts them back from the same
 * array. The picture functions at the end use no fixture state, but their fallback folder follows
 * the TMPDIR that SetUp sets.
 */
#include "support/kansiot.h"

#include "platform/runtime/clock.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/error.h"
#include "platform/runtime/folders.h"
#include "platform/runtime/regional.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace testtuki {

namespace {
// The index pairs each name with its saved value in m_vanhat, so a new name also needs that array
// and both loops enlarged.
const char* const muuttujat[4] = {"KOLVEK_KANSIO", "KOLVEK_ASEMA_C", "TMPDIR", "XDG_DATA_HOME"};
}

void KansioTesti::SetUp()
{
    ASSERT_TRUE(m_juuri.isValid());
    const QString juuri = m_juuri.path() + QLatin1Char('/');
    m_ohjelma = juuri + QStringLiteral("ohjelma/");
    m_yritys = juuri + QStringLiteral("ohjelma/yritys/");
    m_asema = juuri + QStringLiteral("c/");
    m_levyke = juuri + QStringLiteral("a/");
    m_tilapais = juuri + QStringLiteral("tmp/");
    for (const QString& k : {m_ohjelma, m_yritys, m_asema, m_levyke, m_tilapais})
        QDir().mkpath(k);
    for (int i = 0; i < 4; ++i)
        m_vanhat[i] = qgetenv(muuttujat[i]);
    qputenv("KOLVEK_KANSIO", m_ohjelma.toLocal8Bit());
    qputenv("KOLVEK_ASEMA_C", m_asema.toLocal8Bit());
    qputenv("TMPDIR", m_tilapais.toLocal8Bit());
    qputenv("XDG_DATA_HOME", (juuri + QStringLiteral("xdg")).toLocal8Bit());

    vb::resetFolders();
    vb::setRemovableFolder(m_levyke);
    vb::setCurrentFolder(m_yritys);
    vb::resetClock();
    vb::resetRegional();
    vb::Err().Clear();
}

void KansioTesti::TearDown()
{
    vb::resetFolders();
    vb::resetClock();
    vb::resetRegional();
    vb::Err().Clear();
    for (int i = 0; i < 4; ++i) {
        // Null means the variable was not set before, so it is removed again instead of being left
        // behind as an empty one.
        if (m_vanhat[i].isNull())
            qunsetenv(muuttujat[i]);
        else
            qputenv(muuttujat[i], m_vanhat[i]);
    }
}

void KansioTesti::asetaKello(int paiva, int kuukausi, int vuosi, int tunti, int minuutti,
                             int sekunti)
{
    // DateSerial takes the year first: asetaKello(3, 2, 1999, 12) gives 3 February 1999 plus half
    // a day.
    vb::setNow(vb::DateSerial(vuosi, kuukausi, paiva)
               + vb::TimeSerial(tunti, minuutti, sekunti));
}

QString KansioTesti::kirjoitaTiedosto(const QString& polku, const QByteArray& sisalto)
{
    QDir().mkpath(QFileInfo(polku).absolutePath());
    QFile f(polku);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << polku.toStdString();
    f.write(sisalto);
    return polku;
}

QByteArray KansioTesti::lueTiedosto(const QString& polku) const
{
    QFile f(polku);
    // A file that cannot be opened and an empty file look the same to the caller.
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

QString kuvaKansio(const QString& aihe)
{
    const QString juuri = qEnvironmentVariable("KOLVEK_KUVAT");
    if (juuri.isEmpty())
        return {};
    const QString kansio = QDir(juuri).filePath(aihe) + QLatin1Char('/');
    // mkpath also succeeds when the folder already exists, so repeated calls for one subject work.
    return QDir().mkpath(kansio) ? kansio : QString();
}

QString kuvaPolku(const QString& aihe, const QString& nimi)
{
    const QString kansio = kuvaKansio(aihe);
    return (kansio.isEmpty() ? QDir::tempPath() + QLatin1Char('/') : kansio) + nimi;
}

} // namespace testtuki

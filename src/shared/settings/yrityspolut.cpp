#include "shared/settings/yrityspolut.h"

#include "platform/forms/control.h"
#include "platform/runtime/files.h"
#include "platform/runtime/folders.h"
#include "shared/state/ohjelmatila.h"

#include <QDir>
#include <QFileInfo>
#include <QObject>
#include <QStringList>

namespace kolvek {

namespace {

const char* const Merkki = "kolvekYrityspolku";

// "/x", "\x", "\\server\x" and "C:x" are whole paths; anything else is
// relative to the company folder.
bool onKokoPolku(const QString& polku)
{
    if (polku.startsWith(u'/') || polku.startsWith(u'\\'))
        return true;
    return polku.size() >= 2 && polku.at(1) == u':' && polku.at(0).isLetter();
}

bool kansioksi(const QString& polku)
{
    return polku.endsWith(u'/') || polku.endsWith(u'\\');
}

QString linuxPolku(const QString& polku)
{
    return QDir::cleanPath(vb::mapPath(polku));
}

// The path a stored relative path names in the folder (ending with "/").
QString kansiossa(const QString& kansio, const QString& suhteellinen)
{
    const QString polku = QDir::cleanPath(kansio + QString(suhteellinen).replace(u'\\', u'/'));
    return kansioksi(suhteellinen) || suhteellinen == u"." ? vb::withSlash(polku) : polku;
}

// An old whole path whose folder is gone, read in the company folder now:
// what follows a folder named as the company folder is now. A file that
// stands there is preferred; else the last such folder whose remainder's
// folder stands there (a file to be written).
QString nykyiseenKansioon(const QString& polku, const QString& kansio)
{
    const QString nimi = QDir(QDir::cleanPath(kansio)).dirName();
    if (nimi.isEmpty())
        return {};
    const QStringList osat = linuxPolku(polku).split(u'/', Qt::SkipEmptyParts);
    QStringList ehdokkaat;
    for (qsizetype i = osat.size() - 2; i >= 0; --i) {
        if (osat.at(i).compare(nimi, Qt::CaseInsensitive) == 0)
            ehdokkaat << kansiossa(kansio, osat.mid(i + 1).join(u'/') + (kansioksi(polku) ? QStringLiteral("/") : QString()));
    }
    for (const QString& e : ehdokkaat) {
        if (vb::pathExists(e))
            return e;
    }
    for (const QString& e : ehdokkaat) {
        if (vb::folderExists(QFileInfo(QDir::cleanPath(e)).path()))
            return e;
    }
    return {};
}

} // namespace

QString fe_YrityspolkuTallennettavaksi(const QString& polku, const QString& yrityskansio)
{
    if (!onKokoPolku(polku) || yrityskansio.isEmpty())
        return polku;
    const QString kansio = linuxPolku(yrityskansio);
    const QString koko = linuxPolku(polku);
    if (koko.compare(kansio, Qt::CaseInsensitive) == 0)
        return QStringLiteral("./");
    if (kansio == u"/" || !koko.startsWith(kansio + u'/', Qt::CaseInsensitive))
        return polku;
    const QString loppu = koko.mid(kansio.size() + 1);
    return kansioksi(polku) ? loppu + u'/' : loppu;
}

QString fe_YrityspolkuTallennettavaksi(const QString& polku)
{
    return fe_YrityspolkuTallennettavaksi(polku, YritysKansio);
}

QString fe_Yrityspolku(const QString& polku, const QString& yrityskansio)
{
    if (polku.trimmed().isEmpty() || yrityskansio.isEmpty())
        return polku;
    const QString kansio = vb::withSlash(yrityskansio);
    if (!onKokoPolku(polku))
        return kansiossa(kansio, polku);
    if (vb::pathExists(polku))
        return polku;
    // A folder that stands keeps its path: a file missing there is its
    // reader's to tell, one to be written is written there.
    const QString koko = linuxPolku(polku);
    const qsizetype p = koko.lastIndexOf(u'/');
    if (p > 0 && vb::folderExists(koko.left(p)))
        return polku;
    const QString nyt = nykyiseenKansioon(polku, kansio);
    return nyt.isEmpty() ? polku : nyt;
}

QString fe_Yrityspolku(const QString& polku)
{
    return fe_Yrityspolku(polku, YritysKansio);
}

void se_MerkitseYrityspoluksi(forms::Control& kentta)
{
    kentta.object()->setProperty(Merkki, true);
}

bool fe_OnYrityspolku(forms::Control& kentta)
{
    return kentta.object()->property(Merkki).toBool();
}

QString fe_MissaPolkuAsetetaan(const QString& ikkuna, const QString& valilehti, const QString& kohta)
{
    QString missa = QStringLiteral("\n\nPolku asetetaan: ") + ikkuna;
    if (!valilehti.isEmpty())
        missa += QStringLiteral(", välilehti ") + valilehti;
    return missa + QStringLiteral(", kohta ") + kohta + QStringLiteral(".");
}

} // namespace kolvek

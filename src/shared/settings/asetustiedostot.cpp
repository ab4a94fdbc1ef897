#include "shared/settings/asetustiedostot.h"

#include "platform/runtime/codepage.h"
#include "platform/runtime/environment.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "platform/runtime/folders.h"
#include "platform/runtime/text.h"
#include "platform/runtime/textfile.h"
#include "shared/errors/virheraportti.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace kolvek {

namespace {

const QString Erotin = QStringLiteral(" = ");

// The one key rule for readers and the writer alike: the line begins with
// the trimmed key and " = ", case ignored.
QString avaimenEtuliite(const QString& avain)
{
    return vb::Trim(avain) + Erotin;
}

bool alkaaEtuliitteella(const QString& rivi, const QString& etuliite)
{
    return rivi.size() >= etuliite.size() && vb::LCase(rivi.left(etuliite.size())) == vb::LCase(etuliite);
}

// The first matching line's value; raises what the file routines raise.
QString lueAvain(const QString& polku, const QString& avain)
{
    const QString etuliite = avaimenEtuliite(avain);
    vb::TextFile tiedosto(polku, vb::TextFile::Input);
    QString rivi;
    while (tiedosto.readLine(rivi)) {
        if (alkaaEtuliitteella(rivi, etuliite))
            return vb::Trim(rivi.mid(etuliite.size()));
    }
    return {};
}

} // namespace

namespace {

// Replaces the file with the bytes through a private new file beside it;
// the old file stays whole on any failure.
void korvaaTavuilla(const QString& polku, const QByteArray& sisalto)
{
    const QString kohde = vb::resolvePath(polku);
    if (!QFileInfo(kohde).absoluteDir().exists())
        vb::raise(76);
    // Replacing the file by renaming would slip past its read-only mark.
    if (QFileInfo(kohde).isFile() && vb::isReadOnly(kohde))
        vb::raise(75);
    QSaveFile tiedosto(kohde);
    if (!tiedosto.open(QIODevice::WriteOnly))
        vb::raise(tiedosto.error() == QFileDevice::PermissionsError ? 70 : 75);
    // An error in the final flush inside commit() goes unnoticed there, so
    // the buffer is flushed and checked first.
    if (tiedosto.write(sisalto) != sisalto.size() || !tiedosto.flush() || !tiedosto.commit()) {
        const bool taynna = tiedosto.error() == QFileDevice::ResourceError;
        tiedosto.cancelWriting();
        vb::raise(taynna ? 61 : 75);
    }
}

} // namespace

void KorvaaTiedostoRiveilla(const QString& polku, const QStringList& rivit)
{
    QByteArray sisalto;
    for (const QString& r : rivit) {
        sisalto += vb::encode(r, vb::CodePage::Ansi1252);
        sisalto += "\r\n";
    }
    korvaaTavuilla(polku, sisalto);
}

QString fe_LueYksiRivi(const QString& polku)
{
    try {
        vb::TextFile tiedosto(polku, vb::TextFile::Input);
        QString rivi;
        if (tiedosto.readLine(rivi))
            return rivi;
    } catch (...) {
    }
    return {};
}

void se_KirjoitaYksiRivi(const QString& polku, const QString& arvo)
{
    try {
        KorvaaTiedostoRiveilla(polku, {arvo});
    } catch (...) {
    }
}

void se_LisaaYksiRivi(const QString& polku, const QString& arvo)
{
    try {
        // Appending in place would leave part of the line on a full disk;
        // the old bytes and the new line go into a new file instead.
        QByteArray sisalto;
        if (vb::fileExists(polku))
            sisalto = vb::readFileBytes(polku);
        sisalto += vb::encode(arvo + QStringLiteral("\r\n"), vb::CodePage::Ansi1252);
        korvaaTavuilla(polku, sisalto);
    } catch (...) {
    }
}

QString fe_LueIniHiljaa(const QString& polku, const QString& eiKaytossa, const QString& avain)
{
    Q_UNUSED(eiKaytossa);
    try {
        return lueAvain(polku, avain);
    } catch (...) {
        return {};
    }
}

QString fe_LueIni(const QString& polku, const QString& eiKaytossa, const QString& avain)
{
    Q_UNUSED(eiKaytossa);
    try {
        if (!vb::fileExists(polku))
            return {};
        return lueAvain(polku, avain);
    } catch (...) {
        vb::Err().capture();
        se_RaportoiVirhe(2008, QStringLiteral("euro"), QStringLiteral("fe_LueIni"));
        return {};
    }
}

void se_IniKirjoita(const QString& polku, const QString& eiKaytossa, const QString& avain,
                    const QString& arvo, const QString& tilapaisKansio)
{
    Q_UNUSED(eiKaytossa);
    Q_UNUSED(tilapaisKansio);
    try {
        const QString etuliite = avaimenEtuliite(avain);
        const QString uusiRivi = etuliite + arvo;
        QStringList rivit;
        if (vb::fileExists(polku))
            rivit = vb::readLines(polku);
        // Only the first match is replaced: it is the one the readers see.
        bool korvattu = false;
        for (QString& rivi : rivit) {
            if (alkaaEtuliitteella(rivi, etuliite)) {
                rivi = uusiRivi;
                korvattu = true;
                break;
            }
        }
        if (!korvattu)
            rivit.append(uusiRivi);
        KorvaaTiedostoRiveilla(polku, rivit);
    } catch (...) {
        vb::Err().capture();
        se_RaportoiVirhe(2001, QStringLiteral("euro"), QStringLiteral("se_IniKirjoita"));
    }
}

QString fe_TempHakemisto()
{
    QString kansio = vb::Environ(QStringLiteral("TEMP"));
    if (vb::Trim(kansio).isEmpty())
        kansio = vb::Environ(QStringLiteral("TMP"));
    // There are no drive letters here to fall back on; the program folder
    // stands in for the program's drive.
    if (vb::Trim(kansio).isEmpty() || !vb::folderExists(kansio))
        kansio = vb::appPath();
    if (!kansio.endsWith(u'/') && !kansio.endsWith(u'\\'))
        kansio += u'/';
    return kansio;
}

} // namespace kolvek

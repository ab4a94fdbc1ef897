#include "shell/startup/ohjelmakansio.h"

#include "platform/runtime/error.h"
#include "platform/runtime/files.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace kolvek {

namespace {

// Earlier shipped versions of the files shipped now, by their SHA-256.
const struct {
    const char* nimi;
    const char* sha256;
} AiemmatVersiot[] = {
    // The reminder letter's round text above its rows, where no row had
    // been printed yet: every round printed the first round's text.
    {"maksumui.lom", "c21008d1bb3ee9d61ffcbc28c40bc22e3b8f6df16786f820fff9b4e0f28ccce4"},
};

} // namespace

QString fe_OhjelmanResurssikansio()
{
    const QString viereinen = QCoreApplication::applicationDirPath() + QStringLiteral("/resources");
    if (QFileInfo(viereinen).isDir())
        return viereinen;
#ifdef KOLVEK_RESOURCES_DIR
    return QStringLiteral(KOLVEK_RESOURCES_DIR);
#else
    return viereinen;
#endif
}

int se_ValmisteleOhjelmakansio(const QString& ohjelmakansio, const QString& resurssikansio)
{
    QDir kohde(ohjelmakansio);
    if (!kohde.exists() && !QDir().mkpath(ohjelmakansio))
        return 0;
    const QDir lahde(resurssikansio);
    if (!lahde.exists())
        return 0;
    int kopioitu = 0;
    QDirIterator it(resurssikansio, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString tiedosto = it.next();
        const QString suhteellinen = lahde.relativeFilePath(tiedosto);
        const QString uusi = kohde.filePath(suhteellinen);
        if (QFileInfo::exists(uusi))
            continue;
        QDir().mkpath(QFileInfo(uusi).absolutePath());
        // Copy under a private name first so a half-copied file never
        // stands under the real name.
        const QString valiaikainen = uusi + QStringLiteral(".~kopio");
        QFile::remove(valiaikainen);
        if (vb::copyFile(tiedosto, valiaikainen, true)) {
            QFile(valiaikainen).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                               | QFile::ReadOther);
            if (vb::renameNoReplace(valiaikainen, uusi))
                ++kopioitu;
            else
                QFile::remove(valiaikainen);
        }
    }
    return kopioitu + se_PaivitaToimitetut(ohjelmakansio, resurssikansio);
}

int se_PaivitaToimitetut(const QString& kansio, const QString& resurssikansio)
{
    int paivitetty = 0;
    for (const auto& aiempi : AiemmatVersiot) {
        const QString nimi = QString::fromLatin1(aiempi.nimi);
        const QString kohde = QDir(kansio).filePath(nimi);
        const QString toimitettu = QDir(resurssikansio).filePath(nimi);
        struct stat tila;
        if (!vb::isPlainFile(kohde) || ::stat(QFile::encodeName(kohde).constData(), &tila) != 0
            || !QFileInfo(toimitettu).isFile())
            continue;
        try {
            if (QCryptographicHash::hash(vb::readFileBytes(kohde), QCryptographicHash::Sha256).toHex()
                != QByteArray(aiempi.sha256))
                continue;
            // Put in place whole: a program printing with it meanwhile
            // reads the one version or the other.
            vb::replaceWithNewFile(kohde, vb::readFileBytes(toimitettu), tila.st_mode & 0777);
            ++paivitetty;
        } catch (const vb::Error&) {
            // A folder the program may not write in keeps what it has.
        }
    }
    return paivitetty;
}

} // namespace kolvek

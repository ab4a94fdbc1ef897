#include "shell/startup/ohjelmakansio.h"

#include "platform/runtime/files.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace kolvek {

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
    return kopioitu;
}

} // namespace kolvek

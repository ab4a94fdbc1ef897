#include "shared/database/tyokannanpaikka.h"

#include "platform/jet/database.h"
#include "platform/jet/inplace.h"
#include "platform/jet/sql/errors.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "platform/runtime/inplacewrite.h"
#include "platform/runtime/lockfile.h"
#include "shared/errors/virhesuoja.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kolvek {

namespace {

// Every database file begins so. A file that cannot be read is none.
bool onTietokanta(const QString& tiedosto)
{
    return nielaise("a file that cannot be read holds no database", false, [&] {
        return vb::readFileBytes(tiedosto, 1, 16) == QByteArray("SQLite format 3", 16);
    });
}

} // namespace

void se_TarkistaTyokannanPaikka(const QString& polku)
{
    const QString tiedosto = vb::resolvePath(polku);
    const QByteArray nimi = QFile::encodeName(tiedosto);
    struct stat tieto {};
    if (!vb::isOtherUsersFile(tiedosto) || ::lstat(nimi.constData(), &tieto) != 0 ||
        ::faccessat(AT_FDCWD, nimi.constData(), W_OK, AT_EACCESS) == 0 || (errno != EACCES && errno != EPERM))
        return;
    // In the words its writer would meet: the database layer's for a
    // database, the runtime's for any other file.
    if (onTietokanta(tiedosto))
        jet::sql::raiseJet(jet::sql::dbErrOtherUsersFile,
                           {QFileInfo(tiedosto).canonicalFilePath(), vb::ownerName(tieto.st_uid)});
    vb::raise(vb::errOtherUsersFile, vb::otherUsersFileText(tiedosto, tieto.st_uid));
}

bool fe_ToisenKayttajanTiedostoEsti(int virhe)
{
    return virhe == jet::sql::dbErrOtherUsersFile || virhe == vb::errOtherUsersFile;
}

QString fe_ToisenKayttajanEsto(const QString& polku)
{
    try {
        se_TarkistaTyokannanPaikka(polku);
    } catch (const vb::Error& e) {
        if (!fe_ToisenKayttajanTiedostoEsti(e.number()))
            throw;
        return e.description();
    }
    return {};
}

bool fe_ToisenKayttajanTyhjennetty(const QString& polku)
{
    const QString tiedosto = vb::resolvePath(polku);
    if (!vb::isOtherUsersFile(tiedosto))
        return false;
    // The in-place write refuses one this user may not write, naming its owner.
    if (!onTietokanta(tiedosto))
        vb::writeInPlace(tiedosto, QByteArray());
    return true;
}

void se_PaneTyokantaPaikalleen(const QString& tyo, const QString& polku)
{
    const QString tiedosto = vb::resolvePath(polku);
    if (!vb::isOtherUsersFile(tiedosto)) {
        if (std::rename(QFile::encodeName(tyo).constData(), QFile::encodeName(tiedosto).constData()) != 0)
            vb::raiseFileError(errno, tiedosto);
        return;
    }
    // Another user's file stays theirs, with its rights: a rename would make
    // it this user's, and a sticky folder forbids it. The work database goes
    // into it through the engine, under its locks and journal, as a
    // compaction writes back: never through a descriptor of our own.
    se_TarkistaTyokannanPaikka(tiedosto);
    // As the earlier run's file is refused (vb::Kill) while this program has
    // it open: its connections would read the new content as theirs.
    if (jet::IsDatabaseOpen(tiedosto))
        vb::raise(70);
    // What is no database yet (a text the user chose to replace) is emptied
    // in place: an empty file is an empty database.
    if (!onTietokanta(tiedosto))
        vb::writeInPlace(tiedosto, QByteArray());
    // Not held exclusively: that keeps a journal file beside it after the
    // write. The copy is one write transaction of the file all the same.
    jet::Database kohde = jet::OpenDatabase(tiedosto);
    siivoten([&] { jet::ReplaceContent(kohde, tyo); },
             [&] { nielaise("the replace's own error is the one told", [&] { kohde.Close(); }); });
    kohde.Close();
    QFile::remove(tyo);
}

} // namespace kolvek

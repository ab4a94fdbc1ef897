/*
 * Shortens the last part of a path to a byte limit, and creates new files under random short
 * names. The QString form encodes the path, lets the byte form do the work, and hands back its own
 * argument when no byte changed.
 */
#include "platform/runtime/shortnames.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace vb {

namespace {

bool jatkotavu(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

QByteArray fittingPath(const QByteArray& path, qsizetype keep, qsizetype longest)
{
    const qsizetype alku = path.lastIndexOf('/') + 1;
    const QByteArray nimi = path.mid(alku);
    if (nimi.size() <= longest)
        return path;
    // The hash covers the whole name, so names that differ only in the part cut out still differ.
    // `longest` must be at least 18: sixteen digits and two more bytes.
    const QByteArray tiiviste = QCryptographicHash::hash(nimi, QCryptographicHash::Sha256).toHex().left(16);
    // The ending kept from a whole character on, the beginning up to one.
    qsizetype loppu = nimi.size() - qBound(qsizetype(0), keep, longest - 1 - tiiviste.size() - 1);
    while (loppu < nimi.size() && jatkotavu(nimi[loppu]))
        ++loppu;
    // With the defaults a 300-byte ASCII name keeps 255 - 1 - 16 - 32 = 206 bytes in front, 255 in
    // all.
    qsizetype pituus = qMax(qsizetype(0), longest - 1 - tiiviste.size() - (nimi.size() - loppu));
    while (pituus > 0 && jatkotavu(nimi[pituus]))
        --pituus;
    return path.left(alku) + nimi.left(pituus) + '~' + tiiviste + nimi.mid(loppu);
}

QString fittingPath(const QString& path, qsizetype keep, qsizetype longest)
{
    const QByteArray tavut = QFile::encodeName(path);
    const QByteArray sopiva = fittingPath(tavut, keep, longest);
    return sopiva == tavut ? path : QFile::decodeName(sopiva);
}

std::pair<QByteArray, int> makeShortWorkFile(const QByteArray& folder, QByteArrayView stem, mode_t rights)
{
    // sizeof counts the closing null: 37 - 1 = 36, so the index runs from 0 to 35.
    static constexpr char merkit[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    // An empty folder stays empty; adding "/" would turn the current folder into the root.
    const QByteArray kansio = folder.isEmpty() || folder.endsWith('/') ? folder : folder + '/';
    for (int yritys = 1;; ++yritys) {
        QByteArray nimi = kansio + '~' + stem.toByteArray() + ".kolvek-";
        for (int i = 0; i < 8; ++i)
            nimi += merkit[QRandomGenerator::global()->bounded(int(sizeof merkit) - 1)];
        nimi += ".tmp";
        int fd;
        do
            fd = ::open(nimi.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, rights);
        while (fd < 0 && errno == EINTR);
        if (fd >= 0)
            return {nimi, fd};
        // Only a name already taken earns another draw, ten at most.
        if (errno != EEXIST || yritys == 10)
            return {QByteArray(), -1};
    }
}

} // namespace vb

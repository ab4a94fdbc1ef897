#include "invoicing/numbers/numerolaskuri.h"

#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "shared/settings/asetustiedostot.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace kolvek {

namespace {

std::function<void(const std::function<void()>&)> g_kaari;

// Every database file begins so.
const QByteArray TietokannanAlku("SQLite format 3", 16);

[[noreturn]] void eiTiedosto(const QString& nimi)
{
    vb::raise(75, vb::errorText(75) + QStringLiteral(": '") + nimi + QStringLiteral("' ei ole tiedosto."));
}

// The file a link at the name leads to, its links followed to the end.
QString linkinPaa(const QString& nimi)
{
    char* paa = ::realpath(QFile::encodeName(nimi).constData(), nullptr);
    if (!paa) {
        const int syy = errno;
        if (syy == ENOENT || syy == ENOTDIR || syy == ELOOP)
            vb::raise(75, QStringLiteral("Tiedosto %1 on linkki, joka ei johda mihinkään tiedostoon.").arg(nimi));
        vb::raiseFileError(syy, nimi);
    }
    const QString tiedosto = QFile::decodeName(paa);
    std::free(paa);
    return tiedosto;
}

[[noreturn]] void tietokanta(const QString& nimi)
{
    vb::raise(75, QStringLiteral("Tiedosto %1 on tietokanta eikä laskuri.").arg(nimi));
}

// The settings writers' replace (another user's counter written in place),
// and the folder synced after a rename, so that after a power cut the
// counter is not behind the number the save commits next (where the file
// system syncs a folder).
void korvaa(const QString& nimi, const QByteArray& tavut)
{
    se_KorvaaTiedostoTavuilla(nimi, tavut);
    const int kansio =
        ::open(QFile::encodeName(QFileInfo(nimi).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (kansio >= 0) {
        (void)::fsync(kansio);
        ::close(kansio);
    }
}

void kirjoita(const QString& polku, const QByteArray& tavut)
{
    QString nimi = vb::resolvePath(polku);
    struct stat tieto {};
    if (::lstat(QFile::encodeName(nimi).constData(), &tieto) != 0) {
        const int syy = errno;
        if (syy != ENOENT)
            vb::raiseFileError(syy, nimi);
        korvaa(nimi, tavut);
        return;
    }
    if (S_ISLNK(tieto.st_mode)) {
        // A link at the name stays, as the settings writers keep one: the
        // file it leads to is written, unless it is a database.
        nimi = linkinPaa(nimi);
        if (::stat(QFile::encodeName(nimi).constData(), &tieto) != 0)
            vb::raiseFileError(errno, nimi);
        if (S_ISREG(tieto.st_mode)) {
            const std::unique_ptr<QIODevice> f = vb::openForReading(nimi);
            if (f && f->read(TietokannanAlku.size()) == TietokannanAlku)
                tietokanta(nimi);
        }
    }
    if (!S_ISREG(tieto.st_mode))
        eiTiedosto(nimi);
    // This user's own file keeps its read-only mark: replacing it would
    // slip past it. Another user's is told whose it is by the writer.
    if (tieto.st_uid == ::geteuid() && (tieto.st_mode & S_IWUSR) == 0)
        vb::raise(70, vb::errorText(70) + QStringLiteral(": tiedostoon ") + nimi +
                          QStringLiteral(" ei ole kirjoitusoikeutta."));
    korvaa(nimi, tavut);
}

QString otsikko(const QString& polku)
{
    const QString nimi = QFileInfo(polku).fileName();
    if (nimi.compare(QLatin1String("kuino.oma"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Kuittinumeroiden laskuria ei voitu päivittää.");
    if (nimi.compare(QLatin1String("suortosn.oma"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Suoritusten tositenumeroiden laskuria ei voitu päivittää.");
    return QStringLiteral("Laskunumeroiden laskuria ei voitu päivittää.");
}

} // namespace

void se_KirjoitaLaskuritiedosto(const QString& polku, const QString& numero)
{
    try {
        const QByteArray tavut = fe_YhdenRivinTavut(polku, numero);
        const auto kirjoitus = [&] { kirjoita(polku, tavut); };
        if (g_kaari)
            g_kaari(kirjoitus);
        else
            kirjoitus();
    } catch (const vb::Error& e) {
        throw vb::Error(LaskurinKirjoitusvirhe, otsikko(polku) + u' ' + e.description());
    }
}

void se_AsetaLaskurinKirjoituksenKaari(std::function<void(const std::function<void()>& kirjoitus)> kaari)
{
    g_kaari = std::move(kaari);
}

} // namespace kolvek

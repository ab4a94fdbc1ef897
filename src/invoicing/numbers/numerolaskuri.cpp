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
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace kolvek {

namespace {

std::function<void(const std::function<void()>&)> g_kaari;

// Every database file begins so.
const QByteArray TietokannanAlku("SQLite format 3", 16);

// A descriptor closed however the write ends.
class Kuvaaja {
public:
    explicit Kuvaaja(int fd) : m_fd(fd) {}
    ~Kuvaaja()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Kuvaaja(const Kuvaaja&) = delete;
    Kuvaaja& operator=(const Kuvaaja&) = delete;
    int fd() const { return m_fd; }
    // Closed now: the close's errno, 0 when it went well.
    int sulje() { return ::close(std::exchange(m_fd, -1)) == 0 ? 0 : errno; }

private:
    int m_fd;
};

QString kayttajanNimi(uid_t uid)
{
    struct passwd tiedot {};
    struct passwd* loytyi = nullptr;
    char puskuri[1024];
    if (::getpwuid_r(uid, &tiedot, puskuri, sizeof puskuri, &loytyi) == 0 && loytyi)
        return QString::fromLocal8Bit(loytyi->pw_name);
    return QString::number(uid);
}

[[noreturn]] void eiTiedosto(const QString& nimi)
{
    vb::raise(75, vb::errorText(75) + QStringLiteral(": '") + nimi + QStringLiteral("' ei ole tiedosto."));
}

// A file this user may not write, whoever's it is.
[[noreturn]] void eiOikeutta(const QString& nimi, uid_t omistaja)
{
    QString syy = vb::errorText(70) + QStringLiteral(": tiedostoon ") + nimi +
                  QStringLiteral(" ei ole kirjoitusoikeutta.");
    if (omistaja != ::geteuid())
        syy += QStringLiteral(" Tiedoston omistaa käyttäjä ") + kayttajanNimi(omistaja) + u'.';
    vb::raise(70, syy);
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

// Whether the folder keeps this user from replacing the file: its sticky
// bit, with neither the file nor the folder this user's.
bool eiKorvattavissa(const QString& nimi, const struct stat& tiedosto)
{
    struct stat kansio {};
    if (::stat(QFile::encodeName(QFileInfo(nimi).absolutePath()).constData(), &kansio) != 0)
        return false;
    const uid_t mina = ::geteuid();
    return (kansio.st_mode & S_ISVTX) != 0 && tiedosto.st_uid != mina && kansio.st_uid != mina;
}

void kirjoitaKohtaan(int fd, const QByteArray& tavut, const QString& nimi)
{
    qint64 kohta = 0;
    while (kohta < tavut.size()) {
        const ssize_t n = ::pwrite(fd, tavut.constData() + kohta, size_t(tavut.size() - kohta), off_t(kohta));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            vb::raiseFileError(n == 0 ? ENOSPC : errno, nimi);
        kohta += n;
    }
}

// A new file of the program's own renamed over the counter, and the
// folder synced, so that after a power cut the counter is not behind the
// number the save commits next (where the file system syncs a folder).
void korvaa(const QString& nimi, const QByteArray& tavut)
{
    se_KorvaaTiedostoTavuilla(nimi, tavut);
    const Kuvaaja kansio(
        ::open(QFile::encodeName(QFileInfo(nimi).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (kansio.fd() >= 0)
        (void)::fsync(kansio.fd());
}

// Another user's counter in a sticky folder: written in place. The entry
// is looked at through a descriptor that closes without touching any lock,
// and only a file of this one name is opened for writing, through that
// very descriptor: closing a descriptor of another name of a database
// would let go of the locks the program holds on it.
void kirjoitaPaikalleen(const QString& nimi, const QByteArray& tavut)
{
    const Kuvaaja polku(::open(QFile::encodeName(nimi).constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (polku.fd() < 0)
        vb::raiseFileError(errno, nimi);
    struct stat tieto {};
    if (::fstat(polku.fd(), &tieto) != 0)
        vb::raiseFileError(errno, nimi);
    if (!S_ISREG(tieto.st_mode))
        eiTiedosto(nimi);
    if (tieto.st_nlink != 1)
        vb::raise(75, vb::errorText(75) + QStringLiteral(": tiedostolla ") + nimi +
                          QStringLiteral(" on muitakin nimiä, eikä ohjelma kirjoita siihen."));
    Kuvaaja f(::open(("/proc/self/fd/" + QByteArray::number(polku.fd())).constData(), O_RDWR | O_CLOEXEC | O_NOCTTY));
    if (f.fd() < 0) {
        const int syy = errno;
        if (syy == EACCES || syy == EPERM)
            eiOikeutta(nimi, tieto.st_uid);
        vb::raiseFileError(syy, nimi);
    }
    // What it held, put back should the write stop part-way.
    QByteArray vanha(qsizetype(tieto.st_size), Qt::Uninitialized);
    qint64 luettu = 0;
    while (luettu < vanha.size()) {
        const ssize_t n = ::pread(f.fd(), vanha.data() + luettu, size_t(vanha.size() - luettu), off_t(luettu));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            vb::raiseFileError(errno, nimi);
        if (n == 0)
            break;
        luettu += n;
    }
    vanha.truncate(luettu);
    if (vanha.startsWith(TietokannanAlku))
        tietokanta(nimi);
    // The new line over the old one first: whoever reads meanwhile finds
    // one of them whole as the first line.
    try {
        kirjoitaKohtaan(f.fd(), tavut, nimi);
        if (tavut.size() < vanha.size() && ::ftruncate(f.fd(), off_t(tavut.size())) != 0)
            vb::raiseFileError(errno, nimi);
        if (::fdatasync(f.fd()) != 0)
            vb::raiseFileError(errno, nimi);
    } catch (...) {
        if (::pwrite(f.fd(), vanha.constData(), size_t(vanha.size()), 0) == vanha.size())
            (void)::ftruncate(f.fd(), off_t(vanha.size()));
        throw;
    }
    if (const int syy = f.sulje())
        vb::raiseFileError(syy, nimi);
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
    // The file's read-only mark is kept: replacing it would slip past it.
    if ((tieto.st_mode & S_IWUSR) == 0)
        eiOikeutta(nimi, tieto.st_uid);
    if (eiKorvattavissa(nimi, tieto))
        kirjoitaPaikalleen(nimi, tavut);
    else
        korvaa(nimi, tavut);
}

QString otsikko(const QString& polku)
{
    return QFileInfo(polku).fileName().compare(QLatin1String("kuino.oma"), Qt::CaseInsensitive) == 0
               ? QStringLiteral("Kuittinumeroiden laskuria ei voitu päivittää.")
               : QStringLiteral("Laskunumeroiden laskuria ei voitu päivittää.");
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

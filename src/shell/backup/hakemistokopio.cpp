#include "shell/backup/hakemistokopio.h"

#include "platform/jet/sql/connection.h"
#include "platform/jet/sql/filereader.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/tiedostot.h"
#include "shell/euro/eurokopio.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kolvek {

namespace {

// A path of the tree is its bytes as the disk holds them: a name written by
// an older system (code page 1252) is no UTF-8, and a name decoded to text
// and encoded again is another name, or none (a leading U+FEFF is dropped).
// The walk goes by the bytes; text is made of them only to be shown.
using Polku = QByteArray;

Polku liitetty(const Polku& kansio, const QByteArray& nimi)
{
    return kansio + '/' + nimi;
}

QString naytettava(const Polku& polku)
{
    return QFile::decodeName(polku);
}

// The text the runtime's readers are given for a file of the tree. Its path
// when the bytes are the text's; else the file's own entry, held by a
// descriptor that opens nothing (O_PATH: its close lets go of no lock of
// the program) and named through /proc, which the database layer and
// SQLite's file layer resolve to the file as they resolve any link.
class Luettava {
public:
    explicit Luettava(const Polku& polku)
    {
        const QString teksti = QFile::decodeName(polku);
        if (QFile::encodeName(teksti) == polku) {
            m_teksti = teksti;
            return;
        }
        m_fd = ::open(polku.constData(), O_PATH | O_CLOEXEC);
        if (m_fd < 0)
            vb::raise(70);
        m_teksti = QStringLiteral("/proc/self/fd/") + QString::number(m_fd);
    }
    ~Luettava()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Luettava(const Luettava&) = delete;
    Luettava& operator=(const Luettava&) = delete;
    const QString& teksti() const { return m_teksti; }

private:
    QString m_teksti;
    int m_fd = -1;
};

// The bytes of the file onto the target. The copy is written under a new
// name of its own beside the target, made by this run alone, and then put
// in the target's place: whatever stood at that name (a link to a file
// elsewhere among them) is replaced, never written through. A source that
// cannot be read counts as in use. Read through the runtime, which keeps
// the locks this program holds on the file.
void kopioiTavut(const QString& lahde, const Polku& kohde)
{
    const std::unique_ptr<QIODevice> sisaan = vb::openForReading(lahde);
    if (!sisaan)
        vb::raise(70);
    QByteArray vali;
    int fd = -1;
    for (int i = 0; fd < 0; ++i) {
        vali = kohde + ".~varmuus-" + QByteArray::number(::getpid()) + '-' + QByteArray::number(i);
        fd = ::open(vali.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || i >= 100))
            vb::raise(errno == ENOSPC || errno == EDQUOT ? 61 : 75);
    }
    try {
        char puskuri[1 << 16];
        for (;;) {
            const qint64 n = sisaan->read(puskuri, sizeof puskuri);
            if (n < 0)
                vb::raise(70);
            if (n == 0)
                break;
            vb::writeAllBytes(fd, puskuri, n, naytettava(kohde));
        }
        if (::fsync(fd) != 0)
            vb::raiseFileError(errno, naytettava(kohde));
    } catch (...) {
        ::close(fd);
        ::unlink(vali.constData());
        throw;
    }
    if (::close(fd) != 0 || ::rename(vali.constData(), kohde.constData()) != 0) {
        const int syy = errno;
        ::unlink(vali.constData());
        vb::raise(syy == ENOSPC || syy == EDQUOT ? 61 : 75);
    }
}

void kopioiVarmuuskopioon(const QString& lahde, const Polku& kohde)
{
    if (!jet::sql::isDatabaseFile(lahde)) {
        kopioiTavut(lahde, kohde);
        return;
    }
    // What a stopped program left half written is rolled back first, or the
    // file is refused in words that say so: a read-only connection cannot.
    jet::sql::rollBackLeftWrite(lahde);
    std::shared_ptr<jet::sql::Connection> yhteys;
    try {
        yhteys = jet::sql::Connection::open(lahde, false, true);
        // The read of the schema takes the shared lock, held until the
        // transaction ends: no other program commits under the copy.
        yhteys->begin();
        yhteys->tableNames();
    } catch (const vb::Error& e) {
        if (yhteys)
            yhteys->close();
        // Not a database the engine reads: its bytes are all there is.
        if (e.number() == 3051 || e.number() == 3049) {
            kopioiTavut(lahde, kohde);
            return;
        }
        vb::raise(70);
    }
    siivoten([&] { kopioiTavut(lahde, kohde); }, [&] { yhteys->close(); });
    yhteys->close();
}

// A character of a name that must not stand in loput.sh as it is: one that
// ends a line there or in the viewer (a control character, a line or
// paragraph separator) or that hides or turns the text around it (a format
// character such as a direction mark, U+FEFF).
bool nakymaton(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

// The bytes of a path in pieces: each a character of valid UTF-8, or a
// byte that is none (from a name of another system), as U+FFFF'FFFF.
constexpr char32_t EiMerkki = 0xFFFFFFFF;

template <typename F>
void merkeittain(QByteArrayView tavut, F&& kullekin)
{
    for (qsizetype i = 0; i < tavut.size();) {
        const auto b = static_cast<unsigned char>(tavut[i]);
        const qsizetype n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > tavut.size() || !tavut.sliced(i, n).isValidUtf8()) {
            kullekin(EiMerkki, tavut.sliced(i, 1));
            ++i;
            continue;
        }
        char32_t c = n == 1 ? b : n == 2 ? b & 0x1F : n == 3 ? b & 0x0F : b & 0x07;
        for (qsizetype k = 1; k < n; ++k)
            c = (c << 6) | (static_cast<unsigned char>(tavut[i + k]) & 0x3F);
        kullekin(c, tavut.sliced(i, n));
        i += n;
    }
}

bool onNakymattomia(const Polku& polku)
{
    bool on = false;
    merkeittain(polku, [&](char32_t c, QByteArrayView) { on = on || c == EiMerkki || nakymaton(c); });
    return on;
}

// The path on one line as `ls -b` shows a name: such characters, the bytes
// that are no UTF-8 and the backslash as C escapes ("\n", "\t", "\\",
// "\342\200\250" for each byte of the others, "\344" for a byte of 1252).
// The same escapes are printf's, so the text is also the format that gives
// the name back, byte for byte.
QString nakyvana(const Polku& polku)
{
    QString tulos;
    merkeittain(polku, [&](char32_t c, QByteArrayView tavut) {
        switch (c) {
        case u'\\': tulos += QStringLiteral("\\\\"); return;
        case u'\a': tulos += QStringLiteral("\\a"); return;
        case u'\b': tulos += QStringLiteral("\\b"); return;
        case u'\t': tulos += QStringLiteral("\\t"); return;
        case u'\n': tulos += QStringLiteral("\\n"); return;
        case u'\v': tulos += QStringLiteral("\\v"); return;
        case u'\f': tulos += QStringLiteral("\\f"); return;
        case u'\r': tulos += QStringLiteral("\\r"); return;
        default: break;
        }
        if (c != EiMerkki && !nakymaton(c)) {
            tulos += QString::fromUcs4(&c, 1);
            return;
        }
        for (const char tavu : tavut)
            tulos += QStringLiteral("\\%1").arg(uint(static_cast<unsigned char>(tavu)), 3, 8, QLatin1Char('0'));
    });
    return tulos;
}

// A shell word: the text in single quotes, a quote inside as '\''.
QString lainattu(const QString& polku)
{
    QString t = polku;
    t.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

// The assignment of a path that holds such characters or bytes to a shell
// variable, made by printf from its escapes, so that nothing of the name
// ends the line: the "x" after it keeps a line break at its end, which the
// command substitution would drop.
QString printfilla(const QString& muuttuja, const Polku& polku)
{
    QString muoto = nakyvana(polku);
    muoto.replace(QLatin1Char('%'), QStringLiteral("%%"));
    muoto.replace(QLatin1Char('\''), QStringLiteral("\\047"));
    return muuttuja + QStringLiteral("=$(printf '") + muoto + QStringLiteral("x'); ") + muuttuja + QStringLiteral("=${")
           + muuttuja + QStringLiteral("%x}; ");
}

// Added to the file the run made: nothing put at its name meanwhile (a link,
// a pipe) is written through.
void lisaaRivi(const QString& rivi)
{
    vb::appendToOwnFile(LoputTiedosto, (rivi + QLatin1Char('\n')).toUtf8());
}

// loput.sh is made anew at the run's first line, a file of its own renamed
// over whatever stood at the name, its owner's to run.
void aloitaLoput()
{
    if (LoputAvattu == 0 || LoputTiedosto.isEmpty()) {
        LoputTiedosto = fe_LoputTiedostonPolku();
        vb::replaceWithNewFile(LoputTiedosto, QByteArray(), 0766);
        lisaaRivi(QStringLiteral("# Varmuuskopiointi ei voinut kopioida seuraavia tiedostoja, koska"));
        lisaaRivi(QStringLiteral("# ne olivat käytössä. Voit kopioida ko. tiedostot Kolvek-ohjelman"));
        lisaaRivi(QStringLiteral("# sammuttamisen jälkeen suorittamalla tiedoston"));
        lisaaRivi(QStringLiteral("# ") + nakyvana(QFile::encodeName(LoputTiedosto)));
    }
}

// The file's line in loput.sh. A path of UTF-8 letters alone is quoted as
// it is; the others are given by printf, so every byte of the name stays.
void listaaKaytossaOleva(const Polku& lahde, const Polku& kohde)
{
    aloitaLoput();
    if (onNakymattomia(lahde) || onNakymattomia(kohde))
        lisaaRivi(printfilla(QStringLiteral("lahde"), lahde) + printfilla(QStringLiteral("kohde"), kohde)
                  + QStringLiteral("cp \"$lahde\" \"$kohde\""));
    else
        lisaaRivi(QStringLiteral("cp ") + lainattu(QString::fromUtf8(lahde)) + QLatin1Char(' ')
                  + lainattu(QString::fromUtf8(kohde)));
    ++LoputAvattu;
}

// A folder left out, in loput.sh for the user to see: a comment, whatever
// the names in it hold.
void kerroPoisjatetty(const QString& rivi)
{
    aloitaLoput();
    lisaaRivi(QStringLiteral("# ") + rivi);
    ++LoputAvattu;
}

// The real paths of the folders one copy has taken in (its source and each
// linked folder it went into), everything inside them with them.
struct Kopioidut {
    QList<Polku> kansiot;
};

bool sisalla(const Polku& polku, const Polku& kansio)
{
    return polku == kansio || polku.startsWith(kansio.endsWith('/') ? kansio : kansio + '/');
}

// The folder a path names, every link followed; empty when there is none.
Polku todellinen(const Polku& polku)
{
    char tulos[PATH_MAX];
    if (!::realpath(polku.constData(), tulos))
        return {};
    return Polku(tulos);
}

// A folder reached through a link is copied as the folder it names, once:
// a link into what the copy takes in anyway, or to a folder holding it (a
// link up the tree would never end), is left out and told.
bool linkattuKopioidaan(Kopioidut& kopioidut, const Polku& linkki, const Polku& kansio)
{
    if (kansio.isEmpty())
        return false;
    for (const Polku& kopioitu : std::as_const(kopioidut.kansiot)) {
        if (sisalla(kansio, kopioitu)) {
            kerroPoisjatetty(QStringLiteral("Kansiota ") + nakyvana(linkki)
                             + QStringLiteral(" ei kopioitu: se on linkki kansioon ") + nakyvana(kansio)
                             + QStringLiteral(", joka on jo varmuuskopiossa."));
            return false;
        }
        if (sisalla(kopioitu, kansio)) {
            kerroPoisjatetty(QStringLiteral("Kansiota ") + nakyvana(linkki)
                             + QStringLiteral(" ei kopioitu: se on linkki kansioon ") + nakyvana(kansio)
                             + QStringLiteral(", jonka sisällä on jo varmuuskopioitu kansio ") + nakyvana(kopioitu)
                             + u'.');
            return false;
        }
    }
    kopioidut.kansiot << kansio;
    return true;
}

bool onKansio(const Polku& polku)
{
    struct stat st {};
    return ::stat(polku.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A folder of the copy at the target: a link standing at its name is
// replaced by a folder of its own, so nothing is copied into the folder
// the link names.
void teeKohdekansio(const Polku& kohde)
{
    struct stat st {};
    if (::lstat(kohde.constData(), &st) == 0 && S_ISLNK(st.st_mode) && ::unlink(kohde.constData()) != 0)
        vb::raise(75);
    if (::mkdir(kohde.constData(), 0777) != 0 && !(errno == EEXIST && onKansio(kohde)))
        vb::raise(75);
}

bool paattyy(const QString& nimi, const char* paate)
{
    return nimi.toLower().endsWith(QLatin1String(paate));
}

// What a running session keeps beside the files it uses, which means
// nothing once copied (a lock copied looks held by nobody; a journal
// copied beside its copied database would be played back into it): the
// work files' and card files' locks, the settings files' locks, SQLite's
// journals, and the work files the program makes in the company and
// program folders (the work databases fall back to the company folder
// when the private temporary folder cannot be made). lasklisa.tmp (the
// collective invoices' extra rows) and the copy an upgrade keeps of an
// old billing database ("<time>.tmp") are the user's, and are copied.
bool istunnonTiedosto(const QString& nimi)
{
    static const QRegularExpression istunnon(
        QStringLiteral("(\\.lock|\\.ldb|-journal|-wal|-shm|\\.kopio-kesken|\\.uusi\\.tmp|\\.txt\\.tmp)$"
                       "|^~.*\\.tmp$"
                       "|^(trividb2?|hakutulo|hakutu\\d\\d|tiltark2?|yrlu\\d{4}|ktlapudb|ktltulo\\d|rs[a-z]+db2?)\\.tmp$"),
        QRegularExpression::CaseInsensitiveOption);
    return istunnon.match(nimi).hasMatch();
}

// The script being written, when the program folder is in the tree.
bool onLoputTiedosto(const Polku& lahde)
{
    if (LoputTiedosto.isEmpty())
        return false;
    struct stat tama {};
    struct stat loput {};
    return ::stat(lahde.constData(), &tama) == 0 && ::stat(QFile::encodeName(LoputTiedosto).constData(), &loput) == 0
           && tama.st_dev == loput.st_dev && tama.st_ino == loput.st_ino;
}

void kopioiTiedostoPuuhun(const Polku& lahde, const Polku& kohde, const QString& nimi)
{
    if (onLoputTiedosto(lahde))
        return;
    if (istunnonTiedosto(nimi))
        return;
    if (sietaen({70}, [&] { kopioiVarmuuskopioon(Luettava(lahde).teksti(), kohde); }) == 0)
        return;
    // A work file of another name in use now is the session's own too.
    if (paattyy(nimi, ".tmp"))
        return;
    listaaKaytossaOleva(lahde, kohde);
}

// One entry of a source folder, by its name's bytes.
struct Merkinta {
    QByteArray nimi;
    bool kansio = false;
    bool linkki = false;
};

// The folder's files and folders (a link to either among them), sorted by
// their names' bytes; hidden names (a leading ".") are no part of a
// backup, and neither is anything else at a name (a pipe, a socket, a
// device, a link that leads nowhere). 76 when the folder is not there.
QList<Merkinta> merkinnat(const Polku& kansio)
{
    DIR* hakemisto = ::opendir(kansio.constData());
    if (!hakemisto) {
        const int syy = errno;
        if (syy == ENOENT || syy == ENOTDIR)
            vb::raise(76);
        vb::raise(syy == EACCES ? 70 : 75,
                  vb::errorText(syy == EACCES ? 70 : 75) + QStringLiteral(": ") + naytettava(kansio));
    }
    QList<Merkinta> tulos;
    while (const dirent* e = ::readdir(hakemisto)) {
        const QByteArray nimi(e->d_name);
        if (nimi.startsWith('.'))
            continue;
        struct stat st {};
        if (::fstatat(::dirfd(hakemisto), e->d_name, &st, 0) != 0 || !(S_ISDIR(st.st_mode) || S_ISREG(st.st_mode)))
            continue;
        struct stat oma {};
        const bool linkki = ::fstatat(::dirfd(hakemisto), e->d_name, &oma, AT_SYMLINK_NOFOLLOW) == 0
                            && S_ISLNK(oma.st_mode);
        tulos.append({nimi, S_ISDIR(st.st_mode), linkki});
    }
    ::closedir(hakemisto);
    std::sort(tulos.begin(), tulos.end(), [](const Merkinta& a, const Merkinta& b) { return a.nimi < b.nimi; });
    return tulos;
}

struct Rajaus {
    Polku kansio;
    QString nimi;
    QString paate;
};

void kopioiPuu(Kopioidut& kopioidut, const Polku& lahde, const Polku& kohde, const Rajaus& rajaus)
{
    suojattu(4987, "euroyht2", "se_LuoHaketKopTstot", OsoitinEnnallaan, [&] {
        if (!onKansio(kohde))
            vb::raise(75);
        const QList<Merkinta> kaikki = merkinnat(lahde);
        // Every folder first: the copies below may change the listing.
        QList<QByteArray> kansiot;
        for (const Merkinta& m : kaikki) {
            if (!m.kansio)
                continue;
            // A euro copy being built is a run's work, not a company.
            if (fe_OnEurokopionTyokansio(QFile::decodeName(m.nimi)))
                continue;
            const Polku polku = liitetty(lahde, m.nimi);
            if (m.linkki && !linkattuKopioidaan(kopioidut, polku, todellinen(polku)))
                continue;
            teeKohdekansio(liitetty(kohde, m.nimi));
            kansiot << m.nimi;
        }
        const bool rajataan = !rajaus.nimi.isEmpty() && lahde == rajaus.kansio;
        for (const Merkinta& m : kaikki) {
            if (m.kansio)
                continue;
            const QString nimi = QFile::decodeName(m.nimi);
            if (rajataan && nimi.toLower().endsWith(rajaus.paate.toLower())
                && nimi.toLower() != rajaus.nimi.toLower())
                continue;
            kopioiTiedostoPuuhun(liitetty(lahde, m.nimi), liitetty(kohde, m.nimi), nimi);
        }
        for (const QByteArray& nimi : std::as_const(kansiot))
            kopioiPuu(kopioidut, liitetty(lahde, nimi), liitetty(kohde, nimi), rajaus);
    });
}

} // namespace

QString fe_LoputTiedostonPolku()
{
    return OhjelmaKansio + QStringLiteral("loput.sh");
}

void se_KopioiVarmuuskopioon(const QString& lahde, const QString& kohde)
{
    kopioiVarmuuskopioon(lahde, QFile::encodeName(kohde));
}

void se_LuoHaketKopTstot(const QString& lahde, const QString& kohde, const QString& rajausKansio,
                         const QString& rajausNimi, const QString& rajausPaate)
{
    // The target as given is made where missing, every level of it; one
    // that cannot be is told by the copy.
    if (!fe_VoikoSiirtyaHakemistoon(kohde))
        vb::makeFolders(kohde);
    Kopioidut kopioidut;
    const Polku juuri = todellinen(QFile::encodeName(lahde));
    if (!juuri.isEmpty())
        kopioidut.kansiot << juuri;
    kopioiPuu(kopioidut, QFile::encodeName(lahde), QFile::encodeName(vb::resolvePath(kohde)),
              {QFile::encodeName(rajausKansio), rajausNimi, rajausPaate});
}

} // namespace kolvek

#include "shell/backup/hakemistokopio.h"

#include "platform/forms/msgbox.h"
#include "platform/jet/sql/connection.h"
#include "platform/jet/sql/filereader.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "platform/runtime/inplacewrite.h"
#include "platform/runtime/shortnames.h"
#include "shared/database/tyokannanpaikka.h"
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
#include <functional>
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

QString nakyvana(const Polku& polku);

// A source another program holds, or one that cannot be read now: listed
// in loput.sh for the user to copy once the others have let go, without a
// word (a work file then left out).
struct LahdeKaytossa {};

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
            throw LahdeKaytossa{};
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

Polku kansioOsa(const Polku& polku)
{
    return polku.left(polku.lastIndexOf('/') + 1);
}

// The bytes of the source into a new work file of the program's own in
// `kansio`, synced: its path. Its name is short whatever the target's (a
// name of 255 bytes is the user's to have), made new, so nothing standing
// at a name is written through. Read through the runtime, which keeps the
// locks this program holds on the file. Errors name the target.
Polku kopioiTyotiedostoon(const QString& lahde, const Polku& kansio, const Polku& kohde)
{
    const std::unique_ptr<QIODevice> sisaan = vb::openForReading(lahde);
    if (!sisaan)
        throw LahdeKaytossa{};
    const auto [vali, fd] = vb::makeShortWorkFile(kansio, "varmuus");
    if (fd < 0)
        vb::raiseFileError(errno, naytettava(kohde));
    try {
        char puskuri[1 << 16];
        for (;;) {
            const qint64 n = sisaan->read(puskuri, sizeof puskuri);
            if (n < 0)
                throw LahdeKaytossa{};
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
    if (::close(fd) != 0) {
        const int syy = errno;
        ::unlink(vali.constData());
        vb::raiseFileError(syy, naytettava(kohde));
    }
    return vali;
}

// The copy written beside the target and then put in its place: whatever
// stood at that name (a link to a file elsewhere among them) is replaced,
// never written through.
void kopioiTavut(const QString& lahde, const Polku& kohde)
{
    const Polku vali = kopioiTyotiedostoon(lahde, kansioOsa(kohde), kohde);
    if (::rename(vali.constData(), kohde.constData()) != 0) {
        const int syy = errno;
        ::unlink(vali.constData());
        vb::raiseFileError(syy, naytettava(kohde));
    }
}

// `kopioi` under the database layer's shared lock when the source is a
// database, so the copy is never torn; a database held exclusively
// elsewhere is in use.
void lukiten(const QString& lahde, const std::function<void()>& kopioi)
{
    if (!jet::sql::isDatabaseFile(lahde)) {
        kopioi();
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
            kopioi();
            return;
        }
        throw LahdeKaytossa{};
    }
    siivoten(kopioi, [&] { yhteys->close(); });
    yhteys->close();
}

// A regular file of another user at the target (no link followed).
bool toisenKayttajan(const Polku& kohde)
{
    struct stat st {};
    return ::lstat(kohde.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid != ::geteuid();
}

// Another user's earlier copy at the target stays theirs, with its rights:
// a rename would make it this user's, and a sticky folder forbids it. It is
// written in place where this user may, a database through the engine
// (under its locks and journal, never a descriptor of our own), any other
// file by the runtime's in-place write; one this user may not write is
// refused in words naming its owner before anything is read.
void kopioiToisenTiedostoon(const QString& lahde, const Polku& kohde)
{
    const QString nimi = QFile::decodeName(kohde);
    if (QFile::encodeName(nimi) != kohde)
        vb::raise(75, QStringLiteral("Tiedosto ") + nakyvana(kohde)
                          + QStringLiteral(" on toisen käyttäjän, eikä sitä voi kirjoittaa paikalleen, koska sen nimi "
                                           "ei ole UTF-8-tekstiä."));
    se_TarkistaTyokannanPaikka(nimi);
    if (jet::sql::isDatabaseFile(lahde) || jet::sql::isDatabaseFile(nimi)) {
        // The copy is made in the private temporary folder first: nothing
        // of ours is left beside the other user's file.
        const Polku kansio = TilapaisKansio.isEmpty() ? kansioOsa(kohde) : QFile::encodeName(TilapaisKansio);
        Polku tyo;
        lukiten(lahde, [&] { tyo = kopioiTyotiedostoon(lahde, kansio, kohde); });
        siivoten([&] { se_PaneTyokantaPaikalleen(QFile::decodeName(tyo), nimi); },
                 [&] { ::unlink(tyo.constData()); });
        return;
    }
    const std::unique_ptr<QIODevice> sisaan = vb::openForReading(lahde);
    if (!sisaan)
        throw LahdeKaytossa{};
    vb::writeInPlace(nimi, sisaan->readAll());
}

void kopioiVarmuuskopioon(const QString& lahde, const Polku& kohde)
{
    if (toisenKayttajan(kohde))
        kopioiToisenTiedostoon(lahde, kohde);
    else
        lukiten(lahde, [&] { kopioiTavut(lahde, kohde); });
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

// What one run left out for another reason than a file in use, told in one
// box at its end: the run never ends as if everything were copied.
QStringList g_kopioimatta;
// Why loput.sh could not be made or added to in this run (another user's
// file there this user may not write): what it would have listed is named
// in the box instead.
QString g_loputVirhe;

// Lines added to loput.sh as one entry of it. The file is made anew at the
// run's first entry, a file of its own renamed over whatever stood at the
// name, its owner's to run. False when it cannot be written.
bool lisaaLoppuihin(const QStringList& rivit)
{
    if (!g_loputVirhe.isEmpty())
        return false;
    try {
        if (LoputAvattu == 0 || LoputTiedosto.isEmpty()) {
            LoputTiedosto = fe_LoputTiedostonPolku();
            vb::replaceWithNewFile(LoputTiedosto, QByteArray(), 0766);
            lisaaRivi(QStringLiteral("# Varmuuskopiointi ei voinut kopioida seuraavia tiedostoja, koska"));
            lisaaRivi(QStringLiteral("# ne olivat käytössä. Voit kopioida ko. tiedostot Kolvek-ohjelman"));
            lisaaRivi(QStringLiteral("# sammuttamisen jälkeen suorittamalla tiedoston"));
            lisaaRivi(QStringLiteral("# ") + nakyvana(QFile::encodeName(LoputTiedosto)));
        }
        for (const QString& rivi : rivit)
            lisaaRivi(rivi);
    } catch (const vb::Error& e) {
        g_loputVirhe = e.description();
        return false;
    }
    ++LoputAvattu;
    return true;
}

// The file's cp line. A path of UTF-8 letters alone is quoted as it is; the
// others are given by printf, so every byte of the name stays.
QString kopiorivi(const Polku& lahde, const Polku& kohde)
{
    if (onNakymattomia(lahde) || onNakymattomia(kohde))
        return printfilla(QStringLiteral("lahde"), lahde) + printfilla(QStringLiteral("kohde"), kohde)
               + QStringLiteral("cp \"$lahde\" \"$kohde\"");
    return QStringLiteral("cp ") + lainattu(QString::fromUtf8(lahde)) + QLatin1Char(' ')
           + lainattu(QString::fromUtf8(kohde));
}

// The reason on one line, whatever the names in it hold.
QString syyRivina(const Polku& polku, const QString& syy)
{
    const QString nimi = naytettava(polku);
    return nakyvana((syy.contains(nimi) ? syy : nimi + QStringLiteral(": ") + syy).toUtf8());
}

// A file in use: its line in loput.sh, without a word.
void listaaKaytossaOleva(const Polku& lahde, const Polku& kohde)
{
    if (!lisaaLoppuihin({kopiorivi(lahde, kohde)}))
        g_kopioimatta << syyRivina(lahde, QStringLiteral("tiedosto oli toisen ohjelman käytössä."));
}

// A file that could not be copied: its reason on a "#" line of loput.sh
// and its cp line after it, for the user to run once the reason is gone.
void jataKopioimatta(const Polku& lahde, const Polku& kohde, const QString& syy)
{
    g_kopioimatta << syyRivina(kohde, syy);
    lisaaLoppuihin({QStringLiteral("# Ei kopioitu: ") + syyRivina(kohde, syy), kopiorivi(lahde, kohde)});
}

// A folder left out, in loput.sh for the user to see: a comment, whatever
// the names in it hold.
void kerroPoisjatetty(const QString& rivi)
{
    if (!lisaaLoppuihin({QStringLiteral("# ") + rivi}))
        g_kopioimatta << rivi;
}

// A folder that could not be read or made: told as a file is, its files
// with it.
void jataKansioKopioimatta(const Polku& kansio, const QString& syy)
{
    g_kopioimatta << syyRivina(kansio, syy);
    lisaaLoppuihin({QStringLiteral("# Kansiota ei kopioitu: ") + syyRivina(kansio, syy)});
}

// The box of what was left out, each named with its reason.
void kerroKopioimatta()
{
    if (g_kopioimatta.isEmpty())
        return;
    constexpr qsizetype Enintaan = 10;
    QString teksti = QStringLiteral("Varmuuskopioon ei voitu kopioida seuraavia:\n\n")
                     + g_kopioimatta.mid(0, Enintaan).join(u'\n');
    if (g_kopioimatta.size() > Enintaan)
        teksti += QStringLiteral("\n… ja %1 muuta.").arg(g_kopioimatta.size() - Enintaan);
    if (g_loputVirhe.isEmpty())
        teksti += QStringLiteral("\n\nNe on lueteltu syineen tiedostossa ") + fe_LoputTiedostonPolku()
                  + QStringLiteral(". Korjaa syy (esimerkiksi pyydä toisen käyttäjän tiedoston omistajaa antamaan "
                                   "kirjoitusoikeus) ja kopioi ne sen komennoilla tai tee varmuuskopio uudelleen.");
    else
        teksti += QStringLiteral("\n\nNiitä ei voitu luetella tiedostoon ") + fe_LoputTiedostonPolku()
                  + QStringLiteral(": ") + g_loputVirhe
                  + QStringLiteral(" Korjaa syy ja tee varmuuskopio uudelleen.");
    g_kopioimatta.clear();
    g_loputVirhe.clear();
    forms::MsgBox(teksti, forms::vbExclamation, QStringLiteral("Varmuuskopiointi"));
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
        vb::raiseFileError(errno, naytettava(kohde));
    if (::mkdir(kohde.constData(), 0777) == 0 || onKansio(kohde))
        return;
    if (errno == EEXIST)
        vb::raise(75, QStringLiteral("Kansiota ") + naytettava(kohde)
                          + QStringLiteral(" ei voitu tehdä, koska sen nimellä on tiedosto."));
    vb::raiseFileError(errno, naytettava(kohde));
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
    try {
        kopioiVarmuuskopioon(Luettava(lahde).teksti(), kohde);
        return;
    } catch (const LahdeKaytossa&) {
    } catch (const vb::Error& e) {
        jataKopioimatta(lahde, kohde, e.description());
        return;
    }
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
        if (!onKansio(kohde)) {
            jataKansioKopioimatta(kohde, QStringLiteral("Kansiota ") + naytettava(kohde)
                                             + QStringLiteral(" ei voitu tehdä, eikä siihen voi siirtyä."));
            return;
        }
        QList<Merkinta> kaikki;
        try {
            kaikki = merkinnat(lahde);
        } catch (const vb::Error& e) {
            jataKansioKopioimatta(lahde, e.description());
            return;
        }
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
            try {
                teeKohdekansio(liitetty(kohde, m.nimi));
            } catch (const vb::Error& e) {
                jataKansioKopioimatta(polku, e.description());
                continue;
            }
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
    try {
        kopioiVarmuuskopioon(lahde, QFile::encodeName(kohde));
    } catch (const LahdeKaytossa&) {
        vb::raise(70);
    }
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
    g_kopioimatta.clear();
    g_loputVirhe.clear();
    kopioiPuu(kopioidut, QFile::encodeName(lahde), QFile::encodeName(vb::resolvePath(kohde)),
              {QFile::encodeName(rajausKansio), rajausNimi, rajausPaate});
    kerroKopioimatta();
}

} // namespace kolvek

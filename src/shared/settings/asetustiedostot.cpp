#include "shared/settings/asetustiedostot.h"

#include "platform/runtime/codepage.h"
#include "platform/runtime/environment.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "platform/runtime/folders.h"
#include "platform/runtime/inplacewrite.h"
#include "platform/runtime/lockfile.h"
#include "platform/runtime/nottext.h"
#include "platform/runtime/text.h"
#include "platform/runtime/textfile.h"
#include "platform/runtime/waitnotice.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/lukuvirheet.h"
#include "shared/state/ohjelmatila.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QIODevice>
#include <QThread>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace kolvek {

namespace {

const QString Erotin = QStringLiteral(" = ");

// The one key rule for readers and the writer alike: the line begins with
// the trimmed key and " = ", case ignored.
QString avaimenEtuliite(const QString& avain)
{
    return vb::Trim(avain) + Erotin;
}

// As LCase of both compared, character by character, without copies: a
// settings file is read line by line many times per save.
bool alkaaEtuliitteella(const QString& rivi, const QString& etuliite)
{
    if (rivi.size() < etuliite.size())
        return false;
    for (qsizetype i = 0; i < etuliite.size(); ++i) {
        if (rivi[i] != etuliite[i] && rivi[i].toLower() != etuliite[i].toLower())
            return false;
    }
    return true;
}

// The length of the valid UTF-8 sequence of more than one byte at `i`, 0
// when there is none there.
qsizetype utf8Jakso(const QByteArray& tavut, qsizetype i)
{
    const auto b = static_cast<unsigned char>(tavut[i]);
    const qsizetype n = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
    if (n == 0 || i + n > tavut.size() || !QByteArrayView(tavut).sliced(i, n).isValidUtf8())
        return 0;
    return n;
}

// A dialog's text keeps each line break as "¿" (0xBF), and right after a
// letter the break can be valid UTF-8: "Ö¿" (D6 BF) is a Hebrew point, "ä¿¿"
// (E4 BF BF) a Chinese letter. An editor writes such letters rarely, but
// four of them often: "¿" and "ÿ" (C2 BF, C3 BF), Greek "ο" (CE BF) and
// Cyrillic "п" (D0 BF). Any other letter followed by breaks alone, valid
// UTF-8 or not, marks a file of the program's own 1252, to be read as a
// whole: another line of it could be valid UTF-8 by chance too ("Å€" reads
// as "ŀ"). The writers below choose bytes that read back; this is for the
// files the program's older versions wrote.
bool kirjainJaKatko(const QByteArray& tavut)
{
    constexpr unsigned char Katko = 0xBF;
    for (qsizetype i = 0; i + 1 < tavut.size(); ++i) {
        const auto b = static_cast<unsigned char>(tavut[i]);
        // The letters of 1252 from "À" on, less "×" and "÷".
        if (b < 0xC0 || b == 0xD7 || b == 0xF7 || static_cast<unsigned char>(tavut[i + 1]) != Katko)
            continue;
        const qsizetype n = utf8Jakso(tavut, i);
        if (n == 0)
            return true;
        if (n == 2 && (b == 0xC2 || b == 0xC3 || b == 0xCE || b == 0xD0))
            continue;
        bool katkoja = true;
        for (qsizetype k = 1; k < n; ++k)
            katkoja = katkoja && static_cast<unsigned char>(tavut[i + k]) == Katko;
        if (katkoja)
            return true;
    }
    return false;
}

// A file with a byte-order mark is the one its mark names; one of the
// program's own without a mark 1252 as a whole, since any of its lines could
// be valid UTF-8 by chance; any other file line by line, as the runtime
// reads it. A NUL is in no text (a database, a binary file): such a file is
// refused as it is, never read as settings and written back.
QString asetustiedostonTeksti(const QByteArray& tavut, const QString& polku)
{
    const QString teksti = !vb::startsWithByteOrderMark(tavut) && kirjainJaKatko(tavut)
                               ? vb::decode(tavut, vb::CodePage::Ansi1252)
                               : vb::decodeDetectedFile(tavut, polku);
    const qsizetype nolla = teksti.indexOf(QChar(0));
    if (nolla >= 0)
        throw vb::NotTextError(int(vb::splitLines(teksti.left(nolla) + u'x').size()),
                               QStringLiteral("on nollamerkki (tavu 0), jota tekstissä ei ole"), polku);
    return teksti;
}

// Every database file begins so.
const QByteArray TietokannanAlku("SQLite format 3", 16);

// The file a link at the name leads to, its links followed to the end. A
// link that leads to no file (its end missing, or its links going round) is
// told naming it.
QString linkinPaa(const QString& nimi)
{
    char* paa = ::realpath(QFile::encodeName(nimi).constData(), nullptr);
    if (!paa) {
        const int syy = errno;
        if (syy == ELOOP)
            vb::raise(75, QStringLiteral("Tiedosto %1 on linkki, jonka linkit kiertävät kehää eivätkä johda "
                                         "mihinkään tiedostoon.")
                              .arg(nimi));
        if (syy == ENOENT || syy == ENOTDIR)
            vb::raise(75, QStringLiteral("Tiedosto %1 on linkki kohteeseen %2, jota ei ole.")
                              .arg(nimi, QFileInfo(nimi).symLinkTarget()));
        vb::raise(75, vb::errorText(75) + QStringLiteral(": ") + nimi);
    }
    const QString tiedosto = QFile::decodeName(paa);
    std::free(paa);
    return tiedosto;
}

// A regular file this user may not read, told as what it is and whose.
void eiLukuoikeutta(const QString& nimi)
{
    struct stat tieto {};
    const QByteArray tavuina = QFile::encodeName(nimi);
    if (::stat(tavuina.constData(), &tieto) != 0 || !S_ISREG(tieto.st_mode) ||
        ::faccessat(AT_FDCWD, tavuina.constData(), R_OK, AT_EACCESS) == 0 || (errno != EACCES && errno != EPERM))
        return;
    if (tieto.st_uid != ::geteuid())
        vb::raise(70, vb::otherUsersFileText(nimi, tieto.st_uid, true));
    vb::raise(70, vb::errorText(70) + QStringLiteral(": tiedostoon ") + nimi + QStringLiteral(" ei ole lukuoikeutta."));
}

// The bytes of the file at the name, the name resolved once: a settings
// file is read many times a save. Nothing when nothing stands at the name.
// A name that is there but gives no file to read (a folder, a pipe, a link
// that leads to no file, a file the user may not read) raises in words
// naming it, and so does a database: its bytes are no settings, however a
// reader would take them.
std::optional<QByteArray> luetutTavut(const QString& polku)
{
    const QString nimi = vb::resolvePath(polku);
    const QFileInfo tieto(nimi);
    if (!tieto.exists()) {
        if (!tieto.isSymLink())
            return std::nullopt;
        linkinPaa(nimi);
    }
    const std::unique_ptr<QIODevice> f = vb::openForReading(nimi);
    if (!f) {
        eiLukuoikeutta(nimi);
        // What the runtime says of a folder, a pipe or a file it cannot open.
        return vb::readFileBytes(nimi);
    }
    QByteArray tavut = f->read(TietokannanAlku.size());
    if (tavut == TietokannanAlku)
        vb::raise(75, QStringLiteral("Tiedosto %1 on tietokanta eikä asetustiedosto.").arg(nimi));
    tavut += f->readAll();
    return tavut;
}

// The lines of the file, nothing when nothing stands at the name; a read
// that fails is noted for lukuvirheet.h, and one that goes through too.
std::optional<QStringList> asetusrivit(const QString& polku)
{
    std::optional<QString> teksti = siivoten(
        [&]() -> std::optional<QString> {
            const std::optional<QByteArray> tavut = luetutTavut(polku);
            if (!tavut)
                return std::nullopt;
            return asetustiedostonTeksti(*tavut, polku);
        },
        [&] { se_AsetustiedostoJaiLukematta(polku); });
    if (!teksti)
        return std::nullopt;
    se_AsetustiedostoLuettiin(polku);
    // A DOS end-of-file mark.
    if (teksti->endsWith(u'\x1A'))
        teksti->chop(1);
    return vb::splitLines(*teksti);
}

// The first matching line's value; "" when the file is missing. Raises what
// the reading raises.
QString lueAvain(const QString& polku, const QString& avain)
{
    const std::optional<QStringList> rivit = asetusrivit(polku);
    if (!rivit)
        return {};
    const QString etuliite = avaimenEtuliite(avain);
    for (const QString& rivi : *rivit) {
        if (alkaaEtuliitteella(rivi, etuliite))
            return vb::Trim(rivi.mid(etuliite.size()));
    }
    return {};
}

// How long a writer waits for another program's lock. Writes take
// milliseconds; a lock whose program has ended is taken at once.
constexpr int LukonOletusodotus = 5000;
int lukonOdotus = LukonOletusodotus;
constexpr int LukonKokeiluvali = 5;

// The failures the one-value writers do not keep to themselves: a lock that
// cannot be had, a text that cannot be written as it is, and a name the
// value cannot go to (no settings text, a link that leads to no file).
class Kerrottava : public vb::Error {
public:
    using vb::Error::Error;
};

// The file's full name, its folder checked.
QString kohdeTiedosto(const QString& polku)
{
    const QString kohde = vb::resolvePath(polku);
    if (!QFileInfo(kohde).absoluteDir().exists())
        vb::raise(76);
    return kohde;
}

// The batch run's settings, by file (as the caller names it) and key, and
// whether a run keeps them.
bool g_muistetaan = false;
QHash<QString, QHash<QString, QString>> g_ajonAsetukset;

// The names resolve without regard to case, as the file `kohde` was found.
void unohdaAjonAsetukset(const QString& kohde)
{
    g_ajonAsetukset.removeIf([&](const auto& tiedosto) {
        return tiedosto.key().compare(kohde, Qt::CaseInsensitive) == 0;
    });
}

// A writer's work file is one of the program's own beside the file it
// replaces (vb::ownWorkFileName), so that the replace is one rename. A
// writer stopped between making it and the replace leaves it for good; under
// the lock no writer is making one, so those of this file are left overs.
void poistaJaanteet(const QString& tiedosto)
{
    vb::removeLeftWorkFiles(tiedosto);
}

std::function<void(const QString&)> g_valivaihe;

[[noreturn]] void eiTiedosto(const QString& nimi)
{
    vb::raise(75, vb::errorText(75) + QStringLiteral(": '") + nimi + QStringLiteral("' ei ole tiedosto."));
}

// The bytes into a new work file beside the file, which then replaces it in
// one rename; the old file stays whole on any failure, and the work file
// goes. Another user's file is written in place instead (vb::writeInPlace),
// so that it stays its owner's with its rights.
void kirjoitaTilalle(const QString& tiedosto, const QByteArray& sisalto)
{
    // The entry itself, through a descriptor that opens no file.
    const vb::Descriptor polku(::open(QFile::encodeName(tiedosto).constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat vanha {};
    const bool oli = polku.fd() >= 0;
    if (!oli && errno != ENOENT)
        vb::raiseFileError(errno, tiedosto);
    if (oli) {
        if (::fstat(polku.fd(), &vanha) != 0)
            vb::raiseFileError(errno, tiedosto);
        if (!S_ISREG(vanha.st_mode))
            eiTiedosto(tiedosto);
        if (vanha.st_uid != ::geteuid()) {
            vb::writeInPlace(tiedosto, sisalto, [&] {
                if (g_valivaihe)
                    g_valivaihe(tiedosto);
            });
            return;
        }
    }
    QString tyo;
    int fd = -1;
    for (int kerta = 1; fd < 0; ++kerta) {
        tyo = vb::ownWorkFileName(tiedosto);
        fd = ::open(QFile::encodeName(tyo).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        const int syy = errno;
        if (fd < 0 && (syy != EEXIST || kerta == 10))
            vb::raiseFileError(syy, tiedosto);
    }
    const QByteArray tyonNimi = QFile::encodeName(tyo);
    try {
        // The file keeps its rights, whatever the writer's umask.
        if (oli)
            ::fchmod(fd, vanha.st_mode & 07777);
        // Every byte or the error: a write that stops part-way on a full
        // disk is told.
        vb::writeAllBytes(fd, sisalto.constData(), sisalto.size(), tiedosto);
        if (::fdatasync(fd) != 0)
            vb::raiseFileError(errno, tiedosto);
    } catch (...) {
        ::close(fd);
        ::unlink(tyonNimi.constData());
        throw;
    }
    const bool suljettu = ::close(fd) == 0;
    if (suljettu && g_valivaihe)
        g_valivaihe(tyo);
    if (!suljettu || ::rename(tyonNimi.constData(), QFile::encodeName(tiedosto).constData()) != 0) {
        const int syy = errno;
        ::unlink(tyonNimi.constData());
        vb::raiseFileError(syy, tiedosto);
    }
}

// What the file held before the write: settings not yet read under the
// lock, settings its writer read under the lock, or a file that is no
// settings file (a report, a transfer file).
enum class Vanha { Asetukset, Luettu, Teksti };

// Replaces the file with the bytes. A link at the name is kept and the file
// it leads to replaced; a link that leads to no file, and anything at the
// name that is no settings text (a folder, a database, a binary file), is
// refused naming it and left as it is. The caller holds the lock.
void korvaaTavuilla(const QString& kohde, const QByteArray& sisalto, Vanha vanha)
{
    // A window whose read of the file failed said at its read that it
    // stores nothing: its fields are not what the file holds.
    if (fe_IkkunaEiKirjoita(kohde))
        return;
    unohdaAjonAsetukset(kohde);
    // Told by every writer: the value would be lost without a word.
    const QString tiedosto =
        QFileInfo(kohde).isSymLink()
            ? kasitellenLajia<vb::Error>([&] { return linkinPaa(kohde); },
                                         [&]() -> QString { throw Kerrottava(75, vb::Err().Description); })
            : kohde;
    const QFileInfo tieto(tiedosto);
    if (tieto.exists()) {
        if (!tieto.isFile())
            vb::raise(75, vb::errorText(75) + QStringLiteral(": '") + kohde + QStringLiteral("' ei ole tiedosto."));
        // Replacing the file by renaming would slip past its read-only mark.
        // Another user's file is told whose it is, as its writer meets it.
        if (tieto.ownerId() == ::geteuid() && vb::isReadOnly(tiedosto))
            vb::raise(75);
        if (vanha == Vanha::Asetukset) {
            kasitellenLajia<vb::Error>(
                [&] {
                    if (const std::optional<QByteArray> tavut = luetutTavut(kohde))
                        (void)asetustiedostonTeksti(*tavut, kohde);
                },
                [&] { throw Kerrottava(75, QStringLiteral("Asetuksia ei tallennettu. ") + vb::Err().Description); });
        }
    }
    poistaJaanteet(tiedosto);
    kirjoitaTilalle(tiedosto, sisalto);
}


// Each line as it is given, ended with CR LF; a line may hold breaks of its
// own.
QString riveina(const QStringList& rivit)
{
    QString teksti;
    for (const QString& r : rivit)
        teksti += r + QStringLiteral("\r\n");
    return teksti;
}

// Each line one line of the file: a break inside a value would make the
// rest a line, and a key, of its own.
QString yksittaisinaRiveina(const QStringList& rivit)
{
    QStringList yhdet;
    yhdet.reserve(rivit.size());
    for (const QString& r : rivit)
        yhdet << vb::oneLine(r);
    return riveina(yhdet);
}

bool luetaanTekstina(const QByteArray& tavut, const QString& teksti)
{
    try {
        return asetustiedostonTeksti(tavut, QString()) == teksti;
    } catch (const vb::NotTextError&) {
        // A control character behind the mark: these bytes will not do.
        return false;
    }
}

// Why the text cannot be written so that it reads back.
QString eiTallennettavissa(const QString& kohde, const QString& teksti)
{
    // The readers refuse a file holding one, in any encoding.
    if (teksti.contains(QChar(0)))
        return QStringLiteral("Tiedostoon %1 ei voi tallentaa tekstiä, jossa on nollamerkki (koodi 0).").arg(kohde);
    for (const QChar c : teksti) {
        const char16_t u = c.unicode();
        if (u < 0x20 && u != 0 && u != u'\t' && u != u'\n' && u != u'\r' && u != u'\f')
            return QStringLiteral("Tiedostoon %1 ei voi tallentaa tekstiä, jossa on sekä ohjausmerkki (koodi %2) "
                                  "että merkkejä, joita ANSI-merkistössä ei ole.")
                .arg(kohde, QString::number(int(u)));
    }
    return QStringLiteral("Tiedostoon %1 ei voi tallentaa tekstiä, jossa on merkkejä, jotka eivät ole tekstiä.")
        .arg(kohde);
}

// A settings file reads back as the program wrote it, whatever its letters:
// it is written in 1252 when the readers read those bytes back as the text,
// else in UTF-8 behind its mark, which the readers honour. A text that
// neither gives back is refused in words and nothing is written.
QByteArray asetustiedostonTavut(const QString& kohde, const QString& teksti)
{
    const QByteArray ansi = vb::encode(teksti, vb::CodePage::Ansi1252);
    if (luetaanTekstina(ansi, teksti))
        return ansi;
    const QByteArray utf8 = QByteArrayLiteral("\xEF\xBB\xBF") + teksti.toUtf8();
    if (luetaanTekstina(utf8, teksti))
        return utf8;
    throw Kerrottava(5, eiTallennettavissa(kohde, teksti));
}

// For the writers that keep their failures to themselves: only a lock that
// could not be had or a text that cannot be written is reported, since the
// value would otherwise be lost without a word.
template <typename F>
void kirjoitaHiljaa(const char* rutiini, F&& kirjoita)
{
    nielaise("the one-value writers keep their failures to themselves", [&] {
        kasitellenLajia<Kerrottava>(kirjoita, [&] { raportoi(0, "euro", rutiini, OsoitinEnnallaan); });
    });
}

} // namespace

// "<file>.lock" beside the file, held from before the read to after the
// replace, so that two programs' read-modify-writes do not interleave.
Kirjoituslukko::Kirjoituslukko(const QString& polku)
    : m_kohde(kohdeTiedosto(polku)), m_lukko(std::make_unique<vb::LockFile>(m_kohde + QStringLiteral(".lock")))
{
    // Tried often: another program's write takes milliseconds.
    const QDeadlineTimer loppu(lukonOdotus);
    vb::WaitNotice odotus(QStringLiteral("tiedoston ") + QFileInfo(m_kohde).fileName());
    while (!m_lukko->tryLock()) {
        if (m_lukko->error() != vb::LockFile::LockFailedError) {
            // A name taken by something the program cannot replace is told
            // by the one-value writers too.
            if (const QString sanat = vb::lockNameTakenText(*m_lukko); !sanat.isEmpty())
                throw Kerrottava(vb::errLockNameTaken, sanat);
            vb::raiseLockError(*m_lukko);
        }
        odotus.tick();
        if (loppu.hasExpired())
            throw Kerrottava(70, QStringLiteral("Tiedosto on toisen ohjelman käytössä: ") + m_kohde);
        QThread::msleep(static_cast<unsigned long>(qMin<qint64>(LukonKokeiluvali, loppu.remainingTime())));
    }
}

Kirjoituslukko::~Kirjoituslukko() = default;

void Kirjoituslukko::korvaa(const QStringList& rivit)
{
    Q_ASSERT(m_lukko->isLocked());
    korvaaTavuilla(m_kohde, asetustiedostonTavut(m_kohde, yksittaisinaRiveina(rivit)), Vanha::Asetukset);
}

void Kirjoituslukko::vapauta()
{
    m_lukko->unlock();
}

void se_AsetaKirjoituksenValivaihe(std::function<void(const QString& tyotiedosto)> vaihe)
{
    g_valivaihe = std::move(vaihe);
}

int se_AsetaLukonOdotus(int millisekuntia)
{
    return std::exchange(lukonOdotus, millisekuntia);
}

void se_PalautaLukonOdotus()
{
    lukonOdotus = LukonOletusodotus;
}

void KorvaaTiedostoRiveilla(const QString& polku, const QStringList& rivit)
{
    Kirjoituslukko lukko(polku);
    lukko.korvaa(rivit);
}

void KorvaaTekstitiedosto(const QString& polku, const QStringList& rivit)
{
    const QString kohde = kohdeTiedosto(polku);
    Kirjoituslukko lukko(kohde);
    korvaaTavuilla(kohde, vb::encode(riveina(rivit), vb::CodePage::Ansi1252), Vanha::Teksti);
}

QStringList fe_AsetustiedostonRivit(const QString& polku)
{
    std::optional<QStringList> rivit = asetusrivit(polku);
    // A missing file as the runtime tells it.
    if (!rivit) {
        vb::readFileBytes(polku);
        rivit = asetusrivit(polku);
    }
    return rivit.value_or(QStringList());
}

QString fe_LueYksiRivi(const QString& polku)
{
    return nielaise("a file that cannot be read has no line to give", QString(), [&] {
        return fe_AsetustiedostonRivit(polku).value(0);
    });
}

void se_KirjoitaYksiRivi(const QString& polku, const QString& arvo)
{
    kirjoitaHiljaa("se_KirjoitaYksiRivi", [&] {
        const QString kohde = kohdeTiedosto(polku);
        Kirjoituslukko lukko(kohde);
        korvaaTavuilla(kohde, asetustiedostonTavut(kohde, riveina({arvo})), Vanha::Asetukset);
    });
}

QByteArray fe_YhdenRivinTavut(const QString& polku, const QString& arvo)
{
    return asetustiedostonTavut(polku, riveina({arvo}));
}

void se_KorvaaTiedostoTavuilla(const QString& tiedosto, const QByteArray& tavut)
{
    poistaJaanteet(tiedosto);
    kirjoitaTilalle(tiedosto, tavut);
}

void se_LisaaYksiRivi(const QString& polku, const QString& arvo)
{
    kirjoitaHiljaa("se_LisaaYksiRivi", [&] {
        // Appending in place would leave part of the line on a full disk;
        // the old bytes and the new line go into a new file instead.
        const QString kohde = kohdeTiedosto(polku);
        Kirjoituslukko lukko(kohde);
        // The file stays in one encoding: the old text and the new line are
        // written as one. A file that is there but cannot be read keeps
        // what it holds, told once.
        const std::optional<QString> vanha =
            fe_LueTaiKerro(kohde, std::optional<QString>(), [&]() -> std::optional<QString> {
                const std::optional<QByteArray> tavut = luetutTavut(kohde);
                return tavut ? asetustiedostonTeksti(*tavut, kohde) : QString();
            });
        if (!vanha)
            return;
        // One line whatever the value holds: the file is read line by line.
        const QString teksti = *vanha + vb::oneLine(arvo) + QStringLiteral("\r\n");
        korvaaTavuilla(kohde, asetustiedostonTavut(kohde, teksti), Vanha::Luettu);
    });
}

QString fe_LueIniHiljaa(const QString& polku, const QString& eiKaytossa, const QString& avain)
{
    Q_UNUSED(eiKaytossa);
    // A file not written yet is read as empty without an error thrown and
    // caught on every read.
    return nielaise("the quiet reader reads what it cannot read as empty", QString(),
                    [&] { return lueAvain(polku, avain); });
}

QString fe_LueIni(const QString& polku, const QString& eiKaytossa, const QString& avain)
{
    Q_UNUSED(eiKaytossa);
    return arvoSuojattu(2008, "euro", "fe_LueIni", OsoitinEnnallaan, QString(), [&] {
        return fe_LueTaiKerro(polku, QString(), [&] { return lueAvain(polku, avain); });
    });
}

void se_IniKirjoita(const QString& polku, const QString& eiKaytossa, const QString& avain,
                    const QString& arvo, const QString& tilapaisKansio)
{
    Q_UNUSED(eiKaytossa);
    Q_UNUSED(tilapaisKansio);
    suojattu(2001, "euro", "se_IniKirjoita", OsoitinEnnallaan, [&] {
        // A line break would make the rest a line, and a key, of its own.
        const QString etuliite = avaimenEtuliite(vb::oneLine(avain));
        const QString uusiRivi = etuliite + vb::oneLine(arvo);
        // Held from the read to the replace: another program's key written
        // in between would otherwise be lost.
        const QString kohde = kohdeTiedosto(polku);
        Kirjoituslukko lukko(kohde);
        QStringList rivit;
        if (fe_AsetustiedostoOnOlemassa(kohde)) {
            // A file that cannot be read keeps what it holds: its other keys
            // would be lost.
            const std::optional<QStringList> luetut =
                fe_LueTaiKerro(kohde, std::optional<QStringList>(),
                               [&] { return std::optional<QStringList>(fe_AsetustiedostonRivit(kohde)); });
            if (!luetut)
                return;
            rivit = *luetut;
        }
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
        korvaaTavuilla(kohde, asetustiedostonTavut(kohde, yksittaisinaRiveina(rivit)), Vanha::Luettu);
    });
}

void MuistaAjonAsetukset(bool muista)
{
    g_muistetaan = muista;
    g_ajonAsetukset.clear();
}

QString fe_AjonAsetus(const QString& polku, const QString& avain, const std::function<QString()>& lue)
{
    if (!g_muistetaan || EraAjoKaynnissa != -1)
        return lue();
    QHash<QString, QString>& tiedoston = g_ajonAsetukset[polku];
    const auto loytyi = tiedoston.constFind(avain);
    if (loytyi != tiedoston.cend())
        return *loytyi;
    const QString arvo = lue();
    tiedoston.insert(avain, arvo);
    return arvo;
}

QString fe_LueIniAjossa(const QString& polku, const QString& avain)
{
    return fe_AjonAsetus(polku, avain, [&] { return fe_LueIniHiljaa(polku, QString(), avain); });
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

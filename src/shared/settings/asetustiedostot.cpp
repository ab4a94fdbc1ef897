#include "shared/settings/asetustiedostot.h"

#include "platform/runtime/codepage.h"
#include "platform/runtime/environment.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "platform/runtime/folders.h"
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
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QThread>
#include <cerrno>
#include <optional>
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
// reads it.
QString asetustiedostonTeksti(const QByteArray& tavut, const QString& polku)
{
    if (!vb::startsWithByteOrderMark(tavut) && kirjainJaKatko(tavut))
        return vb::decode(tavut, vb::CodePage::Ansi1252);
    return vb::decodeDetectedFile(tavut, polku);
}

QString asetustiedostonTeksti(const QString& polku)
{
    return asetustiedostonTeksti(vb::readFileBytes(polku), polku);
}

// The first matching line's value; raises what the file routines raise.
QString lueAvain(const QString& polku, const QString& avain)
{
    const QString etuliite = avaimenEtuliite(avain);
    for (const QString& rivi : fe_AsetustiedostonRivit(polku)) {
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
// cannot be had and a text that cannot be written as it is.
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

// Whether `nimi` is a private new file that QSaveFile makes beside the file
// named `kohteenNimi`: that name, a dot and six random letters.
bool onUusiTiedosto(const QString& nimi, const QString& kohteenNimi)
{
    constexpr qsizetype Satunnaiset = 6;
    if (nimi.size() != kohteenNimi.size() + 1 + Satunnaiset || !nimi.startsWith(kohteenNimi) ||
        nimi[kohteenNimi.size()] != u'.')
        return false;
    for (qsizetype i = kohteenNimi.size() + 1; i < nimi.size(); ++i) {
        const char16_t c = nimi[i].unicode();
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')))
            return false;
    }
    return true;
}

// A writer stopped between making its new file and the replace leaves the
// file beside the settings file for good. Under the lock no writer is
// making one, so those of this file are left overs.
void poistaJaanteet(const QString& kohde)
{
    const QFileInfo tieto(kohde);
    const QString kohteenNimi = tieto.fileName();
    QDirIterator kansio(tieto.absolutePath(), {kohteenNimi + QStringLiteral(".*")},
                        QDir::Files | QDir::Hidden | QDir::System | QDir::CaseSensitive);
    while (kansio.hasNext()) {
        kansio.next();
        if (onUusiTiedosto(kansio.fileName(), kohteenNimi))
            QFile::remove(kansio.filePath());
    }
}

// Replaces the file with the bytes through a private new file beside it;
// the old file stays whole on any failure. The caller holds the lock.
void korvaaTavuilla(const QString& kohde, const QByteArray& sisalto)
{
    // A window whose read of the file failed said at its read that it
    // stores nothing: its fields are not what the file holds.
    if (fe_IkkunaEiKirjoita(kohde))
        return;
    unohdaAjonAsetukset(kohde);
    poistaJaanteet(kohde);
    // Replacing the file by renaming would slip past its read-only mark.
    if (QFileInfo(kohde).isFile() && vb::isReadOnly(kohde))
        vb::raise(75);
    QSaveFile tiedosto(kohde);
    if (!tiedosto.open(QIODevice::WriteOnly)) {
        const int syy = errno;
        vb::raiseFileError(tiedosto.error() == QFileDevice::PermissionsError ? EACCES : syy, kohde);
    }
    // Past Qt's buffer: its write that stops part-way on a full disk keeps
    // no error to tell it by. The new file goes with `tiedosto` on a
    // failure.
    vb::writeAllBytes(tiedosto.handle(), sisalto.constData(), sisalto.size(), kohde);
    if (!tiedosto.commit())
        vb::raiseFileError(tiedosto.error() == QFileDevice::ResourceError ? ENOSPC : EIO, kohde);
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
    korvaaTavuilla(m_kohde, asetustiedostonTavut(m_kohde, yksittaisinaRiveina(rivit)));
}

void Kirjoituslukko::vapauta()
{
    m_lukko->unlock();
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
    korvaaTavuilla(kohde, vb::encode(riveina(rivit), vb::CodePage::Ansi1252));
}

QStringList fe_AsetustiedostonRivit(const QString& polku)
{
    QString teksti = siivoten([&] { return asetustiedostonTeksti(polku); },
                              [&] { se_AsetustiedostoJaiLukematta(polku); });
    se_AsetustiedostoLuettiin(polku);
    // A DOS end-of-file mark.
    if (teksti.endsWith(u'\x1A'))
        teksti.chop(1);
    return vb::splitLines(teksti);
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
        korvaaTavuilla(kohde, asetustiedostonTavut(kohde, riveina({arvo})));
    });
}

void se_LisaaYksiRivi(const QString& polku, const QString& arvo)
{
    kirjoitaHiljaa("se_LisaaYksiRivi", [&] {
        // Appending in place would leave part of the line on a full disk;
        // the old bytes and the new line go into a new file instead.
        const QString kohde = kohdeTiedosto(polku);
        Kirjoituslukko lukko(kohde);
        // The file stays in one encoding: the old text and the new line are
        // written as one.
        QString teksti;
        if (vb::fileExists(kohde))
            teksti = asetustiedostonTeksti(kohde);
        // One line whatever the value holds: the file is read line by line.
        teksti += vb::oneLine(arvo) + QStringLiteral("\r\n");
        korvaaTavuilla(kohde, asetustiedostonTavut(kohde, teksti));
    });
}

QString fe_LueIniHiljaa(const QString& polku, const QString& eiKaytossa, const QString& avain)
{
    Q_UNUSED(eiKaytossa);
    return nielaise("the quiet reader reads what it cannot read as empty", QString(), [&] {
        // A file not written yet is read as empty without an error thrown
        // and caught on every read.
        if (!vb::fileExists(polku))
            return QString();
        return lueAvain(polku, avain);
    });
}

QString fe_LueIni(const QString& polku, const QString& eiKaytossa, const QString& avain)
{
    Q_UNUSED(eiKaytossa);
    return arvoSuojattu(2008, "euro", "fe_LueIni", OsoitinEnnallaan, QString(), [&] {
        if (!vb::fileExists(polku))
            return QString();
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
        korvaaTavuilla(kohde, asetustiedostonTavut(kohde, yksittaisinaRiveina(rivit)));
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

#include "shell/backup/hakemistokopio.h"

#include "platform/jet/sql/connection.h"
#include "platform/jet/sql/filereader.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/tiedostot.h"
#include "shell/euro/eurokopio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace kolvek {

namespace {

// The bytes of the file onto the target. The copy is written under a new
// name of its own beside the target, made by this run alone, and then put
// in the target's place: whatever stood at that name (a link to a file
// elsewhere among them) is replaced, never written through. A source that
// cannot be read counts as in use. Read through the runtime, which keeps
// the locks this program holds on the file.
void kopioiTavut(const QString& lahde, const QString& kohde)
{
    const std::unique_ptr<QIODevice> sisaan = vb::openForReading(lahde);
    if (!sisaan)
        vb::raise(70);
    const QByteArray nimi = QFile::encodeName(kohde);
    QByteArray vali;
    int fd = -1;
    for (int i = 0; fd < 0; ++i) {
        vali = nimi + ".~varmuus-" + QByteArray::number(::getpid()) + '-' + QByteArray::number(i);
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
            vb::writeAllBytes(fd, puskuri, n, kohde);
        }
        if (::fsync(fd) != 0)
            vb::raiseFileError(errno, kohde);
    } catch (...) {
        ::close(fd);
        ::unlink(vali.constData());
        throw;
    }
    if (::close(fd) != 0 || ::rename(vali.constData(), nimi.constData()) != 0) {
        const int syy = errno;
        ::unlink(vali.constData());
        vb::raise(syy == ENOSPC || syy == EDQUOT ? 61 : 75);
    }
}

// A character of a name that must not stand in loput.sh as it is: one that
// ends a line there or in the viewer (a control character, a line or
// paragraph separator) or that hides or turns the text around it (a format
// character such as a direction mark).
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

bool onNakymattomia(const QString& teksti)
{
    const QList<uint> merkit = teksti.toUcs4();
    return std::any_of(merkit.begin(), merkit.end(), [](uint c) { return nakymaton(c); });
}

// The text on one line as `ls -b` shows a name: such characters and the
// backslash as C escapes ("\n", "\t", "\\", "\342\200\250" for each byte
// of the others). The same escapes are printf's, so the text is also the
// format that gives the name back.
QString nakyvana(const QString& teksti)
{
    QString tulos;
    for (const uint koodi : teksti.toUcs4()) {
        const char32_t c = koodi;
        switch (c) {
        case u'\\': tulos += QStringLiteral("\\\\"); continue;
        case u'\a': tulos += QStringLiteral("\\a"); continue;
        case u'\b': tulos += QStringLiteral("\\b"); continue;
        case u'\t': tulos += QStringLiteral("\\t"); continue;
        case u'\n': tulos += QStringLiteral("\\n"); continue;
        case u'\v': tulos += QStringLiteral("\\v"); continue;
        case u'\f': tulos += QStringLiteral("\\f"); continue;
        case u'\r': tulos += QStringLiteral("\\r"); continue;
        default: break;
        }
        const QString merkki = QString::fromUcs4(&c, 1);
        if (!nakymaton(c)) {
            tulos += merkki;
            continue;
        }
        for (const char tavu : merkki.toUtf8())
            tulos += QStringLiteral("\\%1").arg(uint(static_cast<unsigned char>(tavu)), 3, 8, QLatin1Char('0'));
    }
    return tulos;
}

// A shell word: the text in single quotes, a quote inside as '\''.
QString lainattu(const QString& polku)
{
    QString t = polku;
    t.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

// The assignment of a name that holds such characters to a shell variable,
// made by printf from its escapes, so that nothing of the name ends the
// line: the "x" after it keeps a line break at its end, which the command
// substitution would drop.
QString printfilla(const QString& muuttuja, const QString& polku)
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
        lisaaRivi(QStringLiteral("# ") + nakyvana(LoputTiedosto));
    }
}

// The file's line in loput.sh.
void listaaKaytossaOleva(const QString& lahde, const QString& kohde)
{
    aloitaLoput();
    if (onNakymattomia(lahde) || onNakymattomia(kohde))
        lisaaRivi(printfilla(QStringLiteral("lahde"), lahde) + printfilla(QStringLiteral("kohde"), kohde)
                  + QStringLiteral("cp \"$lahde\" \"$kohde\""));
    else
        lisaaRivi(QStringLiteral("cp ") + lainattu(lahde) + QLatin1Char(' ') + lainattu(kohde));
    ++LoputAvattu;
}

// A folder left out, in loput.sh for the user to see: a comment, whatever
// the names in it hold.
void kerroPoisjatetty(const QString& rivi)
{
    aloitaLoput();
    lisaaRivi(QStringLiteral("# ") + nakyvana(rivi));
    ++LoputAvattu;
}

// The real paths of the folders one copy has taken in (its source and each
// linked folder it went into), everything inside them with them.
struct Kopioidut {
    QStringList kansiot;
};

bool sisalla(const QString& polku, const QString& kansio)
{
    return polku == kansio || polku.startsWith(kansio.endsWith(u'/') ? kansio : kansio + u'/');
}

// A folder reached through a link is copied as the folder it names, once:
// a link into what the copy takes in anyway, or to a folder holding it (a
// link up the tree would never end), is left out and told.
bool linkattuKopioidaan(Kopioidut& kopioidut, const QString& linkki, const QString& kansio)
{
    if (kansio.isEmpty())
        return false;
    for (const QString& kopioitu : std::as_const(kopioidut.kansiot)) {
        if (sisalla(kansio, kopioitu)) {
            kerroPoisjatetty(QStringLiteral("Kansiota ") + linkki + QStringLiteral(" ei kopioitu: se on linkki kansioon ")
                             + kansio + QStringLiteral(", joka on jo varmuuskopiossa."));
            return false;
        }
        if (sisalla(kopioitu, kansio)) {
            kerroPoisjatetty(QStringLiteral("Kansiota ") + linkki + QStringLiteral(" ei kopioitu: se on linkki kansioon ")
                             + kansio + QStringLiteral(", jonka sisällä on jo varmuuskopioitu kansio ") + kopioitu
                             + u'.');
            return false;
        }
    }
    kopioidut.kansiot << kansio;
    return true;
}

// A folder of the copy at the target: a link standing at its name is
// replaced by a folder of its own, so nothing is copied into the folder
// the link names.
void teeKohdekansio(const QString& kohde)
{
    if (QFileInfo(kohde).isSymLink() && ::unlink(QFile::encodeName(kohde).constData()) != 0)
        vb::raise(75);
    if (!fe_VoikoSiirtyaHakemistoon(kohde) && !vb::makeFolders(kohde))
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

void kopioiTiedostoPuuhun(const QString& lahde, const QString& kohde)
{
    if (!LoputTiedosto.isEmpty() && QFileInfo(lahde) == QFileInfo(LoputTiedosto))
        return;   // the script being written, when the program folder is in the tree
    if (istunnonTiedosto(fe_PaljasTiedosto(lahde)))
        return;
    if (sietaen({70}, [&] { se_KopioiVarmuuskopioon(lahde, kohde); }) == 0)
        return;
    // A work file of another name in use now is the session's own too.
    if (paattyy(lahde, ".tmp"))
        return;
    listaaKaytossaOleva(lahde, kohde);
}

} // namespace

QString fe_LoputTiedostonPolku()
{
    return OhjelmaKansio + QStringLiteral("loput.sh");
}

void se_KopioiVarmuuskopioon(const QString& lahde, const QString& kohde)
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

namespace {

void kopioiPuu(Kopioidut& kopioidut, const QString& lahde, const QString& kohde, const QString& rajausKansio,
               const QString& rajausNimi, const QString& rajausPaate)
{
    suojattu(4987, "euroyht2", "se_LuoHaketKopTstot", OsoitinEnnallaan, [&] {
        if (!fe_VoikoSiirtyaHakemistoon(kohde) && !vb::makeFolders(kohde))
            vb::raise(75);
        QStringList kansiot;
        const QDir lahdekansio(lahde);
        if (!lahdekansio.exists())
            vb::raise(76);
        // Every folder name first: the copies below may change the listing.
        for (const QFileInfo& kansio :
             lahdekansio.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            const QString nimi = kansio.fileName();
            // A euro copy being built is a run's work, not a company.
            if (fe_OnEurokopionTyokansio(nimi))
                continue;
            if (kansio.isSymLink() && !linkattuKopioidaan(kopioidut, kansio.filePath(), kansio.canonicalFilePath()))
                continue;
            teeKohdekansio(kohde + QLatin1Char('/') + nimi);
            kansiot << nimi;
        }
        const bool rajataan = !rajausNimi.isEmpty() && lahde == rajausKansio;
        for (const QString& nimi : lahdekansio.entryList(QDir::Files, QDir::Name)) {
            if (rajataan && nimi.toLower().endsWith(rajausPaate.toLower()) && nimi.toLower() != rajausNimi.toLower())
                continue;
            kopioiTiedostoPuuhun(lahde + QLatin1Char('/') + nimi, kohde + QLatin1Char('/') + nimi);
        }
        for (const QString& nimi : kansiot)
            kopioiPuu(kopioidut, lahde + QLatin1Char('/') + nimi, kohde + QLatin1Char('/') + nimi, rajausKansio,
                      rajausNimi, rajausPaate);
    });
}

} // namespace

void se_LuoHaketKopTstot(const QString& lahde, const QString& kohde, const QString& rajausKansio,
                         const QString& rajausNimi, const QString& rajausPaate)
{
    Kopioidut kopioidut;
    const QString juuri = QFileInfo(lahde).canonicalFilePath();
    if (!juuri.isEmpty())
        kopioidut.kansiot << juuri;
    kopioiPuu(kopioidut, lahde, kohde, rajausKansio, rajausNimi, rajausPaate);
}

} // namespace kolvek

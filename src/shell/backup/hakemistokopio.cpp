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
#include <QSaveFile>
#include <QStringList>

namespace kolvek {

namespace {

// The bytes of the file onto the target; the target is replaced only by a
// whole copy. A source that cannot be read counts as in use. Read through
// the runtime, which keeps the locks this program holds on the file.
void kopioiTavut(const QString& lahde, const QString& kohde)
{
    const std::unique_ptr<QIODevice> sisaan = vb::openForReading(lahde);
    if (!sisaan)
        vb::raise(70);
    QSaveFile ulos(kohde);
    if (!ulos.open(QIODevice::WriteOnly))
        vb::raise(75);
    vb::copyBytesInto(*sisaan, ulos);
    if (!ulos.commit())
        vb::raise(ulos.error() == QFileDevice::ResourceError ? 61 : 75);
}

// A shell word: the text in single quotes, a quote inside as '\''.
QString lainattu(const QString& polku)
{
    QString t = polku;
    t.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

void lisaaRivi(const QString& rivi)
{
    QFile f(LoputTiedosto);
    if (!f.open(QIODevice::Append))
        vb::raise(75);
    const QByteArray tavut = (rivi + QLatin1Char('\n')).toUtf8();
    if (f.write(tavut) != tavut.size())
        vb::raise(75);
}

// The file's line in loput.sh; the script is made anew at the run's first.
void listaaKaytossaOleva(const QString& lahde, const QString& kohde)
{
    if (LoputAvattu == 0 || LoputTiedosto.isEmpty()) {
        LoputTiedosto = fe_LoputTiedostonPolku();
        QFile f(LoputTiedosto);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            vb::raise(75);
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
        lisaaRivi(QStringLiteral("# Varmuuskopiointi ei voinut kopioida seuraavia tiedostoja, koska"));
        lisaaRivi(QStringLiteral("# ne olivat käytössä. Voit kopioida ko. tiedostot Kolvek-ohjelman"));
        lisaaRivi(QStringLiteral("# sammuttamisen jälkeen suorittamalla tiedoston"));
        lisaaRivi(QStringLiteral("# ") + LoputTiedosto);
    }
    lisaaRivi(QStringLiteral("cp ") + lainattu(lahde) + QLatin1Char(' ') + lainattu(kohde));
    ++LoputAvattu;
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

void se_LuoHaketKopTstot(const QString& lahde, const QString& kohde, const QString& rajausKansio,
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
        // A linked folder is left out: a link back up would never end.
        for (const QString& nimi :
             lahdekansio.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name)) {
            // A euro copy being built is a run's work, not a company.
            if (fe_OnEurokopionTyokansio(nimi))
                continue;
            const QString alikohde = kohde + QLatin1Char('/') + nimi;
            if (!fe_VoikoSiirtyaHakemistoon(alikohde) && !vb::makeFolders(alikohde))
                vb::raise(75);
            kansiot << nimi;
        }
        const bool rajataan = !rajausNimi.isEmpty() && lahde == rajausKansio;
        for (const QString& nimi : lahdekansio.entryList(QDir::Files, QDir::Name)) {
            if (rajataan && nimi.toLower().endsWith(rajausPaate.toLower()) && nimi.toLower() != rajausNimi.toLower())
                continue;
            kopioiTiedostoPuuhun(lahde + QLatin1Char('/') + nimi, kohde + QLatin1Char('/') + nimi);
        }
        for (const QString& nimi : kansiot)
            se_LuoHaketKopTstot(lahde + QLatin1Char('/') + nimi, kohde + QLatin1Char('/') + nimi, rajausKansio,
                                rajausNimi, rajausPaate);
    });
}

} // namespace kolvek

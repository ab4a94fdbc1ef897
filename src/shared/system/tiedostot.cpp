/*
 * Tests, creates, removes, copies and lists files and folders, and splits paths by their text
 * alone. The tests run inside nielaise, which turns an error into a plain answer, while the copies
 * and the creation of a whole path run inside suojattu or arvoSuojattu. What counts as a normal
 * file is decided in tavallisetTiedostot for the existence test, the folder copies and fe_dir
 * alike. The current folder is shared state: fe_VoikoSiirtyaHakemistoon puts it back,
 * fe_PoistaHakemisto may move it. Between calls fe_dir keeps its remaining names in DirJono.
 */
#include "shared/system/tiedostot.h"

#include "platform/forms/msgbox.h"
#include "platform/runtime/files.h"
#include "platform/runtime/folders.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace kolvek {

namespace {

bool onErotin(QChar c)
{
    return c == u'/' || c == u'\\';
}

// The later of the two kinds, as a path may mix them: "C:\a/b" gives 4. The result is -1 only when
// neither occurs, which makes p + 1 the start of the text for callers.
qsizetype viimeinenErotin(const QString& polku)
{
    return qMax(polku.lastIndexOf(u'/'), polku.lastIndexOf(u'\\'));
}

// Takes off one separator only: "a//" becomes "a/", and "/" becomes empty. "C:\" becomes "C:",
// which onAsemanJuuri still knows as a drive.
QString ilmanLoppuerotinta(const QString& polku)
{
    return !polku.isEmpty() && onErotin(polku.back()) ? polku.left(polku.size() - 1) : polku;
}

bool piilotettu(const QString& nimi)
{
    return nimi.startsWith(u'.');
}

// "X:", "X:\" or "X:/": the root of a drive.
bool onAsemanJuuri(const QString& polku)
{
    // The length is tested first, so the characters are read only when they exist. "C:a" is no
    // root, as its third character is not a separator.
    return (polku.size() == 2 || (polku.size() == 3 && onErotin(polku[2]))) && polku[1] == u':'
           && polku[0].isLetter();
}

// The normal (not hidden) files that the path or pattern names.
QStringList tavallisetTiedostot(const QString& peite)
{
    QStringList nimet;
    for (const QString& n : vb::listFiles(peite, vb::vbNormal))
        if (!piilotettu(n))
            nimet.append(n);
    return nimet;
}

QString liita(const QString& kansio, const QString& nimi)
{
    // An empty folder gives the bare name; a separator in front would turn it into a path from the
    // root.
    return kansio.isEmpty() || onErotin(kansio.back()) ? kansio + nimi : kansio + u'/' + nimi;
}

// The names are collected before the first copy, so files appearing during the run do not change
// the loop. Each copy has its own guard in se_KopioiTiedosto; the guard here is for the listing.
// The filter gets the bare name and answers true to skip it.
template <typename Ohita>
void kopioiKansio(const QString& lahde, const QString& kohde, const QString& rutiini, Ohita ohitetaan)
{
    suojattu(2004, QStringLiteral("euro:") + rutiini, lahde + QStringLiteral("->") + kohde, OsoitinEnnallaan, [&] {
        for (const QString& nimi : tavallisetTiedostot(liita(lahde, QStringLiteral("*.*")))) {
            if (!ohitetaan(nimi))
                se_KopioiTiedosto(liita(lahde, nimi), liita(kohde, nimi));
        }
    });
}

} // namespace

bool fe_OnkoTiedosto(const QString& polku)
{
    // A path that ends in its folder ("kansio/", "A:") names no file, though
    // a directory search of it finds the files in the folder.
    if (fe_PolunNimiOsa(polku).isEmpty())
        return false;
    // Looks the name up in a listing and does not open the file, which is why a pattern works;
    // fe_VoikoAvata tells whether it can be read.
    return nielaise("a path that cannot be listed names no file", false,
                    [&] { return !tavallisetTiedostot(polku).isEmpty(); });
}

bool fe_OnkoHakemisto(const QString& polku)
{
    if (polku.isEmpty())
        return false;
    return nielaise("a path that cannot be looked at names no folder", false, [&] {
        const QString kansio = vb::resolvePath(vb::withSlash(polku));
        if (!QFileInfo(kansio).isDir())
            return false;
        // Hidden and system entries count, so a root holding nothing else still exists. An empty
        // folder below the root is not affected and gives true.
        if (onAsemanJuuri(polku))
            return !QDir(kansio).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        return true;
    });
}

bool fe_VoikoSiirtyaHakemistoon(const QString& polku)
{
    const QString entinen = vb::CurDir();
    const bool voi = nielaise("a folder that cannot be entered answers false", [&] {
        // In Visual Basic ChDir does not change the current drive, so the drive letter is handled
        // first.
        if (polku.size() >= 2 && polku[1] == u':')
            vb::ChDrive(polku.left(1));
        vb::ChDir(polku);
    });
    // Reached after a failure too, because nielaise has swallowed the error; a drive change that
    // succeeded before a failing ChDir is undone as well.
    vb::setCurrentFolder(entinen);
    return voi;
}

bool fe_VoikoAvata(const QString& polku)
{
    return nielaise("a file that cannot be looked at cannot be opened", false,
                    [&] { return !polku.isEmpty() && vb::fileExists(polku) && vb::canOpenForRead(polku); });
}

double fe_TiedostonKoko(const QString& polku)
{
    // A missing file and an empty one both give 0, so the size is no test of existence.
    return nielaise("a file that cannot be looked at counts as empty", 0.0,
                    [&] { return static_cast<double>(vb::FileLen(polku)); });
}

bool fe_LuoHakemisto(QString& polku)
{
    return nielaise("a folder that cannot be made answers false", false, [&] {
        // The caller's variable stays without the separator even when the creation below fails.
        polku = ilmanLoppuerotinta(polku);
        vb::MkDir(polku);
        return fe_OnkoHakemisto(polku);
    });
}

void se_LuoKokoPolku(const QString& polku)
{
    suojattu(4988, "euroyht2", "se_LuoKokoPolku", OsoitinPalautetaan, [&] {
        QString taso = ilmanLoppuerotinta(polku);
        QStringList puuttuvat;
        // Up from the full path to the first level that exists; a path none
        // of whose levels exists ends at its first level.
        while (!taso.isEmpty() && !fe_VoikoSiirtyaHakemistoon(taso)) {
            puuttuvat.append(taso);
            // Each step drops the last level, and a path without a separator becomes empty, which
            // ends the loop: "c:/a" goes to "c:" and then to "".
            taso = fe_PaljasHakemisto(taso);
        }
        // The list runs from the deepest level up, so it is walked backwards to make parents
        // first. With only "c:/a" present, "c:/a/b/c" makes "c:/a/b" and then "c:/a/b/c". A
        // missing drive is the last one collected and so stops the work before any folder is made.
        for (qsizetype i = puuttuvat.size() - 1; i >= 0; --i) {
            // A drive is never created: one that is missing is a failure.
            if (onAsemanJuuri(puuttuvat[i]))
                vb::raise(76);
            vb::MkDir(puuttuvat[i]);
        }
    });
}

bool fe_PoistaTiedosto(const QString& polku, int hiljaa)
{
    return kasitellen([&] {
        if (fe_OnkoTiedosto(polku))
            vb::Kill(polku);
        return true;
    }, [&] {
        // Only the value 1 silences the message; any other number shows it. Err still describes
        // the error that ended the deletion.
        if (hiljaa != 1) {
            const vb::ErrObject& e = vb::Err();
            forms::MsgBox(QStringLiteral("Tiedoston ") + polku + QStringLiteral(" poistaminen ei onnistunut")
                              + u'\n' + QStringLiteral("syy:") + e.Description + QStringLiteral(" (")
                              + QString::number(e.Number) + u')',
                          forms::vbExclamation, QStringLiteral("TIEDOSTON POISTO EI ONNISTU"));
        }
        return false;
    });
}

bool fe_PoistaHakemisto(const QString& polku)
{
    return nielaise("a folder that cannot be removed answers false", false, [&] {
        const QString kansio = ilmanLoppuerotinta(polku);
        // A bare name is removed relative to the current folder, which is already its parent, so
        // no move is needed.
        if (!kansio.contains(u'/') && !kansio.contains(u'\\') && !kansio.contains(u':')) {
            vb::RmDir(kansio);
            return true;
        }
        // In and out upwards: proves the folder exists and leaves its parent
        // the current folder.
        vb::ChDir(kansio);
        // For "c:/a/b" the current folder is now "c:/a", and only "b" is removed. It stays "c:/a"
        // even if the removal fails, for example because "b" is not empty.
        vb::ChDir(QStringLiteral(".."));
        vb::RmDir(fe_PolunNimiOsa(kansio));
        return true;
    });
}

QString fe_PaljasTiedosto(const QString& polku)
{
    // A drive colon is no separator here: "c:a.txt" comes back whole, while fe_PolunNimiOsa gives
    // "a.txt".
    return arvoSuojattu(320, "", "fe_PaljasTiedosto", OsoitinEnnallaan, QString(),
                        [&] { return polku.mid(viimeinenErotin(polku) + 1); });
}

QString fe_PaljasHakemisto(const QString& polku)
{
    return arvoSuojattu(319, "euro", "fe_PaljasHakemisto", OsoitinEnnallaan, QString(), [&] {
        const qsizetype p = viimeinenErotin(polku);
        // "c:\a.txt" gives "c:" without its separator. A file directly under "/" gives an empty
        // string, just like a bare name.
        return p < 0 ? QString() : polku.left(p);
    });
}

QString fe_PolunNimiOsa(const QString& polku)
{
    const qsizetype p = qMax(viimeinenErotin(polku), polku.lastIndexOf(u':'));
    return polku.mid(p + 1);
}

QString fe_PolunHakemistoOsa(const QString& polku)
{
    const qsizetype p = qMax(viimeinenErotin(polku), polku.lastIndexOf(u':'));
    // Cuts at the same place as fe_PolunNimiOsa, so the two parts joined give the original path
    // again.
    return polku.left(p + 1);
}

QString fe_eiext(const QString& tiedostonimi)
{
    return arvoSuojattu(9001, "euro", "fe_eiext", OsoitinEnnallaan, QString(), [&] {
        // Only the last extension goes: "x.tar.gz" becomes "x.tar", and ".lom" becomes empty.
        const qsizetype p = tiedostonimi.lastIndexOf(u'.');
        return p < 0 ? tiedostonimi : tiedostonimi.left(p);
    });
}

void se_KopioiTiedosto(const QString& lahde, const QString& kohde)
{
    suojattu(2003, "euro:se_KopioiTiedosto", lahde + QStringLiteral("->") + kohde, OsoitinEnnallaan,
             [&] { vb::FileCopy(lahde, kohde); });
}

void se_KopioiTiedosto2(const QString& lahde, const QString& kohde, bool korvaa)
{
    fe_OnnistuikoKopioiTiedosto2(lahde, kohde, korvaa);
}

bool fe_OnnistuikoKopioiTiedosto2(const QString& lahde, const QString& kohde, bool korvaa)
{
    return arvoSuojattu(2346, "euro:se_KopioiTiedosto2", lahde + QStringLiteral("->") + kohde, OsoitinEnnallaan,
                        false, [&] {
                            // Raised before the target is touched, and handled like a failed copy,
                            // so the caller gets false. In Visual Basic 58 means that the file
                            // already exists.
                            if (!korvaa && vb::pathExists(kohde))
                                vb::raise(58);
                            vb::FileCopy(lahde, kohde);
                            return true;
                        });
}

void se_KopioiHakemisto(const QString& lahdekansio, const QString& kohdekansio)
{
    kopioiKansio(lahdekansio, kohdekansio, QStringLiteral("se_KopioiHakemisto"), [](const QString&) { return false; });
}

void se_KopioiHakemistoZyn(const QString& lahdekansio, const QString& kohdekansio)
{
    kopioiKansio(lahdekansio, kohdekansio, QStringLiteral("se_KopioiHakemistoZyn"), [](const QString& nimi) {
        // Compares the last three letters in lower case without looking for a dot, so "X.LDB" is
        // skipped and so is a name that merely ends in "zyn".
        const QString loppu = nimi.right(3).toLower();
        return loppu == u"zyn" || loppu == u"zy_" || loppu == u"ldb" || loppu == u"zam";
    });
}

QString fe_dir(const QString& peite)
{
    QStringList& jono = DirJono;
    if (peite.isEmpty())
        return jono.isEmpty() ? QString() : jono.takeFirst();
    return kasitellen([&] {
        // The whole listing is taken at once, replacing what an earlier mask left. With "a" and
        // "b" found, this call gives "a", the next empty mask "b", and the one after it an empty
        // string.
        jono = tavallisetTiedostot(peite);
        return jono.isEmpty() ? QString() : jono.takeFirst();
    }, [&] {
        // The queue may still hold names from an earlier mask; without clearing, the next empty
        // call would hand them out.
        jono.clear();
        raportoi(2026, "euro:fe_dir", QStringLiteral("peite:") + peite, OsoitinEnnallaan);
        return QString();
    });
}

} // namespace kolvek

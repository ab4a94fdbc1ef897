// Damaged database files: opened, listed, read whole and compacted.
// The input is written as a file and opened with OpenDatabase; every table's
// fields and rows are read, the file is compacted into a new one with
// CompactDatabase, and the copy is read too. A file too short for a page or
// without SQLite's header must be refused. The scratch folder is the
// working folder, so a relative path stored in the file points there: any
// file other than those two left there afterwards was made by SQL that the
// layer took from the input and ran, and is a finding.

#include "tuki.h"

#include "platform/jet/database.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <cstring>

using namespace sumeistus;

namespace {

QString lahde;
QString kohde;

void lueKaikki(const QString& polku, bool* avattu = nullptr)
{
    jet::Database db = jet::OpenDatabase(polku);
    if (avattu)
        *avattu = true;
    const jet::TableDefs taulut = db.TableDefs();
    for (int t = 0; t < taulut.Count() && t < 50; ++t) {
        const jet::TableDef taulu = taulut(t);
        const QString nimi = taulu.Name();
        hiljaa([&] {
            const jet::Fields kentat = taulu.Fields();
            for (int i = 0; i < kentat.Count(); ++i) {
                (void)kentat[i].Name();
                (void)kentat[i].Type();
                (void)kentat[i].Size();
            }
            (void)taulu.RecordCount();
        });
        hiljaa([&] {
            jet::Recordset rs = db.OpenRecordset(nimi, jet::dbOpenTable);
            const jet::Fields kentat = rs.Fields();
            for (int rivi = 0; !rs.Eof() && rivi < 2000; ++rivi) {
                for (int i = 0; i < kentat.Count(); ++i)
                    (void)kentat[i].Value().toStringOr();
                rs.MoveNext();
            }
        });
    }
    db.Close();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    alusta<QCoreApplication>(argc, argv);
    QDir::setCurrent(kansio());
    lahde = kansio() + QStringLiteral("syote.zeb");
    kohde = kansio() + QStringLiteral("tiivis.zeb");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kirjoita(lahde, data, size);
    bool avattu = false;
    hiljaa([&] { lueKaikki(lahde, &avattu); });
    // Less than a page, or without SQLite's header, is no database at all.
    if (avattu && (size < 512 || std::memcmp(data, "SQLite format 3", 16) != 0))
        loydos(QStringLiteral("a file of %1 bytes without a database in it opened as one").arg(size));
    jet::CloseAllDatabases();
    if (hiljaa([&] { jet::CompactDatabase(lahde, kohde); }))
        hiljaa([&] { lueKaikki(kohde); });
    jet::CloseAllDatabases();

    // The two files and their journals go; nothing else may be there.
    const QStringList jaljella = QDir(kansio()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    QStringList vieraat;
    for (const QString& f : jaljella) {
        if (f.startsWith(QLatin1String("syote.zeb")) || f.startsWith(QLatin1String("tiivis.zeb")))
            QFile::remove(kansio() + f);
        else
            vieraat << f;
    }
    if (!vieraat.isEmpty()) {
        for (const QString& f : vieraat)
            QDir(kansio() + f).removeRecursively() || QFile::remove(kansio() + f);
        loydos(QStringLiteral("opening or compacting the file made %1").arg(vieraat.join(QStringLiteral(", "))));
    }
    return 0;
}

// The shell's roads that read or copy a company's database file, run while
// this program holds it: a write transaction with a change not yet
// committed, or the write hold of a road that replaces the file. Each reads
// the file without letting go of the program's locks: another workstation
// is refused in every row, as with no road run, and the holder's own
// commit goes in whole. Each is given the file by its own name and through
// a link, and copies the file the link names; the folder backup also by
// another name of the file in bytes that are no text.

#include "shell/backup/hakemistokopio.h"

#include "platform/jet/database.h"
#include "shared/database/tietokannat.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/tiedostot.h"
#include "shell/backup/levykevarmuus.h"
#include "shell/startup/ohjelmakansio.h"
#include "support/linkit.h"
#include "support/ohjelmatesti.h"
#include "support/toinenkirjoittaja.h"

#include <QDir>
#include <QFileInfo>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <unistd.h>

using namespace kolvek;
using testtuki::ToinenKirjoittaja;

namespace {

class TietokannanKopiot : public testtuki::OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        asetaYrityksenKansiot();
    }

    // A database file with one row in table Rivit, alone in a folder of
    // its own (the folder copies and the template copy take the folder).
    QString tietokanta(const QString& nimi)
    {
        const QString kansio = tilapaisKansio() + nimi + QStringLiteral(".kansio/");
        QDir().mkpath(kansio);
        const QString polku = kansio + nimi;
        jet::Database db = jet::CreateDatabase(polku, JetKieliasetus);
        db.Execute(QStringLiteral("CREATE TABLE Rivit (Nimi TEXT(50))"));
        db.Execute(QStringLiteral("INSERT INTO Rivit (Nimi) VALUES ('alku')"));
        db.Close();
        return polku;
    }

    // The name a road is given for the file: its own, or one of the same
    // name in a folder of links.
    using Nimi = testtuki::Linkkinimi;
    QString nimella(const QString& tiedosto, Nimi nimi) const
    {
        const QString oma = QFileInfo(tiedosto).fileName();
        return testtuki::linkkina(tiedosto, nimi, tilapaisKansio() + oma + QStringLiteral(".linkit/"), oma);
    }

    static long rivit(const QString& polku)
    {
        jet::Database db = jet::OpenDatabase(polku, false, true);
        const long n = db.TableDefs().Item(QStringLiteral("Rivit")).RecordCount();
        db.Close();
        return n;
    }
};

TEST_F(TietokannanKopiot, EveryRoadReadsAHeldDatabaseWithoutLettingAnotherProgramWrite)
{
    if (ToinenKirjoittaja::lapsena())
        return;
    const QString kohde = tilapaisKansio() + QStringLiteral("kohde/");
    const auto nimi = [](const QString& t) { return QFileInfo(t).fileName(); };
    // Each road, and the copy of the database it leaves (none for the packs).
    const struct {
        const char* tie;
        std::function<void(const QString&)> aja;
        std::function<QString(const QString&)> kopio;
    } tiet[] = {
        {"none", [](const QString&) {}, nullptr},
        {"one-file backup", [&](const QString& t) { se_KopioiVarmuuskopioon(t, kohde + QStringLiteral("kopio")); },
         [&](const QString&) { return kohde + QStringLiteral("kopio"); }},
        {"folder backup",
         [&](const QString& t) {
             se_LuoHaketKopTstot(QFileInfo(t).path(), kohde + QStringLiteral("puu"), QString(), QString(), QString());
         },
         [&](const QString& t) { return kohde + QStringLiteral("puu/") + nimi(t); }},
        // Another name of the file, in 1252 bytes that are no text: read
        // through its own entry. The names of no text are taken away after.
        {"folder backup by a name of 1252 bytes",
         [&](const QString& t) {
             const QByteArray puu = QFile::encodeName(kohde + QStringLiteral("puu1252"));
             const QByteArray kopiot = QFile::encodeName(kohde + QStringLiteral("kopiot1252"));
             ASSERT_EQ(::mkdir(puu.constData(), 0777), 0);
             ASSERT_EQ(::linkat(AT_FDCWD, QFile::encodeName(t).constData(), AT_FDCWD,
                                (puu + "/kanta\xE4.zeb").constData(), AT_SYMLINK_FOLLOW),
                       0);
             se_LuoHaketKopTstot(QFile::decodeName(puu), QFile::decodeName(kopiot), QString(), QString(), QString());
             EXPECT_EQ(::unlink((puu + "/kanta\xE4.zeb").constData()), 0);
             EXPECT_EQ(::rename((kopiot + "/kanta\xE4.zeb").constData(), (kopiot + "/kanta.zeb").constData()), 0);
         },
         [&](const QString&) { return kohde + QStringLiteral("kopiot1252/kanta.zeb"); }},
        {"diskette pack of the billing database",
         [&](const QString& t) { se_PakkaaTiedosto(t, kohde + QStringLiteral("kanta.ze_"), true); }, nullptr},
        {"diskette pack of a card file",
         [&](const QString& t) { se_PakkaaTiedosto(t, kohde + QStringLiteral("kortisto.zo_"), false); }, nullptr},
        {"diskette copy", [&](const QString& t) { KopioiLevykkeelle(t, levykeKansio()); },
         [&](const QString& t) { return levykeKansio() + nimi(t); }},
        {"se_KopioiTiedosto2",
         [&](const QString& t) { EXPECT_TRUE(fe_OnnistuikoKopioiTiedosto2(t, kohde + QStringLiteral("toinen"), true)); },
         [&](const QString&) { return kohde + QStringLiteral("toinen"); }},
        {"fe_VoikoAvata", [](const QString& t) { EXPECT_TRUE(fe_VoikoAvata(t)); }, nullptr},
        {"program folder template copy",
         [&](const QString& t) { se_ValmisteleOhjelmakansio(kohde + QStringLiteral("ohjelma"), QFileInfo(t).path()); },
         [&](const QString& t) { return kohde + QStringLiteral("ohjelma/") + nimi(t); }},
    };

    ToinenKirjoittaja toinen;
    int n = 0;
    // Each road by the file's own name under both holds, and through a link
    // under one (the hold is the same whatever the name).
    const std::pair<Nimi, bool> tapaukset[] = {
        {Nimi::Oma, true}, {Nimi::Oma, false}, {Nimi::Linkki, true}, {Nimi::Ketju, false}};
    for (const auto& tie : tiet) {
        for (const auto& [annettu, muutos] : tapaukset) {
            if (annettu != Nimi::Oma && std::strcmp(tie.tie, "none") == 0)
                continue;
            SCOPED_TRACE(std::string(tie.tie) + ", " + kuvaus(annettu) +
                         (muutos ? ", a write transaction" : ", a write hold"));
            QDir(kohde).removeRecursively();
            QDir().mkpath(kohde);
            const QString tiedosto = tietokanta(QStringLiteral("kanta%1.zeb").arg(++n));
            toinen.avaa(tiedosto, QStringLiteral("INSERT INTO Rivit (Nimi) VALUES ('toinen')"));
            testtuki::OmaPito pito(tiedosto, muutos, QStringLiteral("INSERT INTO Rivit (Nimi) VALUES ('oma')"));
            const QString polku = nimella(tiedosto, annettu);

            tie.aja(polku);

            EXPECT_TRUE(raportit.isEmpty()) << raportit.size();
            raportit.clear();
            EXPECT_EQ(toinen.kirjoita(), ToinenKirjoittaja::Odotti);
            pito.paasta();
            EXPECT_EQ(rivit(tiedosto), muutos ? 2 : 1);
            // The file copied as it was committed, not the link.
            if (tie.kopio) {
                const QString kopio = tie.kopio(polku);
                ASSERT_TRUE(QFileInfo(kopio).isFile()) << kopio.toStdString();
                EXPECT_FALSE(QFileInfo(kopio).isSymLink());
                EXPECT_EQ(rivit(kopio), 1);
            }
        }
    }
}

} // namespace

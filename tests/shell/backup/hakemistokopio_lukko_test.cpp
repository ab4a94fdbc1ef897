// The shell's roads that read or copy a company's database file, run while
// this program holds it: a write transaction with a change not yet
// committed, or the write hold of a road that replaces the file. Each reads
// the file without letting go of the program's locks: another workstation
// is refused in every row, as with no road run, and the holder's own
// commit goes in whole.

#include "shell/backup/hakemistokopio.h"

#include "platform/jet/database.h"
#include "shared/database/tietokannat.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/tiedostot.h"
#include "shell/backup/levykevarmuus.h"
#include "shell/startup/ohjelmakansio.h"
#include "support/ohjelmatesti.h"
#include "support/toinenkirjoittaja.h"

#include <QDir>
#include <QFileInfo>
#include <functional>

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
    const struct {
        const char* tie;
        std::function<void(const QString&)> aja;
    } tiet[] = {
        {"none", [](const QString&) {}},
        {"one-file backup", [&](const QString& t) { se_KopioiVarmuuskopioon(t, kohde + QStringLiteral("kopio")); }},
        {"folder backup",
         [&](const QString& t) {
             se_LuoHaketKopTstot(QFileInfo(t).path(), kohde + QStringLiteral("puu"), QString(), QString(), QString());
         }},
        {"diskette pack of the billing database",
         [&](const QString& t) { se_PakkaaTiedosto(t, kohde + QStringLiteral("kanta.ze_"), true); }},
        {"diskette pack of a card file",
         [&](const QString& t) { se_PakkaaTiedosto(t, kohde + QStringLiteral("kortisto.zo_"), false); }},
        {"diskette copy", [&](const QString& t) { KopioiLevykkeelle(t, levykeKansio()); }},
        {"se_KopioiTiedosto2",
         [&](const QString& t) { EXPECT_TRUE(fe_OnnistuikoKopioiTiedosto2(t, kohde + QStringLiteral("toinen"), true)); }},
        {"fe_VoikoAvata", [](const QString& t) { EXPECT_TRUE(fe_VoikoAvata(t)); }},
        {"program folder template copy",
         [&](const QString& t) {
             se_ValmisteleOhjelmakansio(kohde + QStringLiteral("ohjelma"), QFileInfo(t).path());
             EXPECT_TRUE(QFileInfo::exists(kohde + QStringLiteral("ohjelma/") + QFileInfo(t).fileName()));
         }},
    };

    ToinenKirjoittaja toinen;
    int n = 0;
    for (const auto& tie : tiet) {
        for (const bool muutos : {true, false}) {
            SCOPED_TRACE(std::string(tie.tie) + (muutos ? ", a write transaction" : ", a write hold"));
            QDir(kohde).removeRecursively();
            QDir().mkpath(kohde);
            const QString tiedosto = tietokanta(QStringLiteral("kanta%1.zeb").arg(++n));
            toinen.avaa(tiedosto, QStringLiteral("INSERT INTO Rivit (Nimi) VALUES ('toinen')"));
            testtuki::OmaPito pito(tiedosto, muutos, QStringLiteral("INSERT INTO Rivit (Nimi) VALUES ('oma')"));

            tie.aja(tiedosto);

            EXPECT_TRUE(raportit.isEmpty()) << raportit.size();
            raportit.clear();
            EXPECT_EQ(toinen.kirjoita(), ToinenKirjoittaja::Odotti);
            pito.paasta();
            EXPECT_EQ(rivit(tiedosto), muutos ? 2 : 1);
        }
    }
}

} // namespace

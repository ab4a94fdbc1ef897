// The folder-tree copy of the backup: the restriction to one period
// database, the target made several levels deep, hidden files left out, a
// failure that ends only its own folder, and an earlier loput.sh left alone
// by a run with nothing in use.

#include "shell/backup/hakemistokopio.h"

#include "platform/jet/database.h"
#include "shared/database/tietokannat.h"
#include "shared/state/ohjelmatila.h"
#include "support/ohjelmatesti.h"

#include <QDir>
#include <QFileInfo>

using namespace kolvek;

namespace {

class Hakemistokopio : public testtuki::OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        asetaYrityksenKansiot();
    }

    QString tietokanta(const QString& polku)
    {
        QDir().mkpath(QFileInfo(polku).path());
        jet::Database db = jet::CreateDatabase(polku, JetKieliasetus);
        db.Execute(QStringLiteral("CREATE TABLE Rivit (Nimi TEXT(50))"));
        db.Execute(QStringLiteral("INSERT INTO Rivit (Nimi) VALUES ('") + QFileInfo(polku).fileName() + "')");
        db.Close();
        return polku;
    }

    QString yritys() const { return yritysKansio().chopped(1); }
    QString kohde() const { return tilapaisKansio() + QStringLiteral("varmuus/20070305/ohjelma/yritys"); }
};

} // namespace

TEST_F(Hakemistokopio, TheRestrictionKeepsOnlyTheChosenPeriodOfTheCompanyFolderAndCopiesEverythingElse)
{
    tietokanta(yritysKansio() + QStringLiteral("2006.zeb"));
    tietokanta(yritysKansio() + QStringLiteral("2007.zeb"));
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("perus.oma"), "PERUS\r\n");
    kirjoitaTiedosto(yritysKansio() + QStringLiteral(".piilo"), "x");
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("ali/2005.ZEB"), "vanha kausi");
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("ali/syvempi/teksti.txt"), "syvä");
    QDir().mkpath(yritysKansio() + QStringLiteral("tyhja"));

    se_LuoHaketKopTstot(yritys(), kohde(), yritys(), QStringLiteral("2007.ZEB"), QStringLiteral("zeb"));

    const QString k = kohde() + u'/';
    EXPECT_TRUE(QFileInfo::exists(k + QStringLiteral("2007.zeb")));
    EXPECT_FALSE(QFileInfo::exists(k + QStringLiteral("2006.zeb")));
    EXPECT_EQ(lueTiedosto(k + QStringLiteral("perus.oma")), QByteArray("PERUS\r\n"));
    EXPECT_EQ(lueTiedosto(k + QStringLiteral("2007.zeb")), lueTiedosto(yritysKansio() + QStringLiteral("2007.zeb")));
    // The restriction is of the company folder's own files only.
    EXPECT_EQ(lueTiedosto(k + QStringLiteral("ali/2005.ZEB")), QByteArray("vanha kausi"));
    EXPECT_EQ(lueTiedosto(k + QStringLiteral("ali/syvempi/teksti.txt")), QByteArray("syvä"));
    EXPECT_TRUE(QFileInfo(k + QStringLiteral("tyhja")).isDir());
    EXPECT_FALSE(QFileInfo::exists(k + QStringLiteral(".piilo")));
    // The copied database opens with its row.
    jet::Database kopio = jet::OpenDatabase(k + QStringLiteral("2007.zeb"));
    EXPECT_EQ(kopio.OpenRecordset(QStringLiteral("Rivit"))(QStringLiteral("Nimi")).Value().toString(),
              QStringLiteral("2007.zeb"));
    kopio.Close();
    EXPECT_EQ(LoputAvattu, 0);
    EXPECT_FALSE(QFileInfo::exists(fe_LoputTiedostonPolku()));
}

TEST_F(Hakemistokopio, WithoutAFileNameEveryPeriodIsCopiedAndTheCopyReplacesAnOlderOne)
{
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("2006.zeb"), "a");
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("2007.zeb"), "b");
    kirjoitaTiedosto(kohde() + QStringLiteral("/2007.zeb"), "vanhempi kopio");

    se_LuoHaketKopTstot(yritys(), kohde(), yritys(), QString(), QStringLiteral("zeb"));

    EXPECT_EQ(lueTiedosto(kohde() + QStringLiteral("/2006.zeb")), QByteArray("a"));
    EXPECT_EQ(lueTiedosto(kohde() + QStringLiteral("/2007.zeb")), QByteArray("b"));
}

TEST_F(Hakemistokopio, AFailureEndsTheCopyOfItsOwnFolderAndTheLevelAboveGoesOn)
{
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("eka/ali/a.txt"), "a");
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("eka/b.txt"), "b");
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("toka/c.txt"), "c");
    // The target of eka/ali is a file: that folder cannot be made.
    kirjoitaTiedosto(kohde() + QStringLiteral("/eka/ali"), "este");

    se_LuoHaketKopTstot(yritys(), kohde(), QString(), QString(), QString());

    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(testtuki::raporttirivi(raportit[0]), QStringLiteral("4987|euroyht2|se_LuoHaketKopTstot"));
    EXPECT_FALSE(QFileInfo::exists(kohde() + QStringLiteral("/eka/b.txt")));
    EXPECT_EQ(lueTiedosto(kohde() + QStringLiteral("/toka/c.txt")), QByteArray("c"));
}

TEST_F(Hakemistokopio, ARunWithNothingInUseLeavesAnEarlierScriptUntouched)
{
    const QString loput = kirjoitaTiedosto(fe_LoputTiedostonPolku(), "# aiempi ajo\n");
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("perus.oma"), "x");

    se_LuoHaketKopTstot(yritys(), kohde(), QString(), QString(), QString());

    EXPECT_EQ(lueTiedosto(loput), QByteArray("# aiempi ajo\n"));
    EXPECT_EQ(LoputAvattu, 0);
}

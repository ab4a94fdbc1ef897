// The folder-tree copy of the backup: the restriction to one period
// database, the target made several levels deep, hidden files left out, a
// failure that ends only its own folder, an earlier loput.sh left alone
// by a run with nothing in use, a running session's locks and work files
// left out, linked folders in the source and links in the target, a
// database a killed program left mid-write, and names of any bytes.

#include "shell/backup/hakemistokopio.h"

#include "platform/forms/notepad.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/jet/sql/connection.h"
#include "shared/database/tietokannat.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/tiedostot.h"
#include "shared/system/tyolukko.h"
#include "shell/backup/levykevarmuus.h"
#include "support/keskenjaanyt.h"
#include "support/linkit.h"
#include "support/ohjelmatesti.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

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

// A folder that cannot be made (a file stands at its name in the target)
// and a file that cannot be put in place (a folder with files stands at its
// name): each named with its reason in one box and in loput.sh, and every
// other file of their folders, the ones after them too, copied.
TEST_F(Hakemistokopio, WhatCannotBeCopiedIsNamedInOneBoxAndInTheScriptAndTheRestOfItsFolderIsCopied)
{
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("eka/ali/a.txt"), "a");
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("eka/b.txt"), "b");
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("toka/c.txt"), "c");
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("toka/d.txt"), "d");
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("toka/e.txt"), "e");
    kirjoitaTiedosto(kohde() + QStringLiteral("/eka/ali"), "este");
    kirjoitaTiedosto(kohde() + QStringLiteral("/toka/d.txt/sisalla"), "este");
    forms::seams::expectMessage(QStringLiteral("Varmuuskopioon ei voitu kopioida seuraavia"));

    se_LuoHaketKopTstot(yritys(), kohde(), QString(), QString(), QString());

    const QList<forms::seams::ShownBox> ruudut = forms::seams::shownBoxes();
    ASSERT_EQ(ruudut.size(), 1);
    EXPECT_TRUE(ruudut[0].prompt.contains(kohde() + QStringLiteral("/eka/ali ei voitu tehdä"))) << ruudut[0].prompt.toStdString();
    EXPECT_TRUE(ruudut[0].prompt.contains(kohde() + QStringLiteral("/toka/d.txt"))) << ruudut[0].prompt.toStdString();
    EXPECT_TRUE(ruudut[0].prompt.contains(fe_LoputTiedostonPolku())) << ruudut[0].prompt.toStdString();
    EXPECT_EQ(lueTiedosto(kohde() + QStringLiteral("/eka/b.txt")), QByteArray("b"));
    EXPECT_EQ(lueTiedosto(kohde() + QStringLiteral("/toka/c.txt")), QByteArray("c"));
    EXPECT_EQ(lueTiedosto(kohde() + QStringLiteral("/toka/e.txt")), QByteArray("e"));
    EXPECT_EQ(lueTiedosto(kohde() + QStringLiteral("/eka/ali")), QByteArray("este"));
    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_EQ(LoputAvattu, 2);
    const QStringList loput = QString::fromUtf8(lueTiedosto(fe_LoputTiedostonPolku())).split(u'\n');
    ASSERT_EQ(loput.size(), 8);
    EXPECT_TRUE(loput[4].startsWith(QStringLiteral("# Kansiota ei kopioitu: ") + yritysKansio()
                                    + QStringLiteral("eka/ali: Kansiota ")))
        << loput[4].toStdString();
    EXPECT_TRUE(loput[5].startsWith(QStringLiteral("# Ei kopioitu: "))) << loput[5].toStdString();
    EXPECT_EQ(loput[6], QStringLiteral("cp '") + yritysKansio() + QStringLiteral("toka/d.txt' '") + kohde()
                            + QStringLiteral("/toka/d.txt'"));
}

// A company folder with names of 240 and 255 bytes among its card files:
// the copy's own work file has a short name of its own, so every file is
// copied, the card files and a subfolder's among them.
TEST_F(Hakemistokopio, NamesOfAnyLengthTheFileSystemTakesAreCopiedWithEveryOtherFileOfTheirFolder)
{
    // A database's name leaves room for SQLite's journal beside it: the
    // card file is of 240 bytes, a layout and a text of 255.
    const QStringList pitkat{
        QString(251, u'p') + QStringLiteral(".lom"),
        QString(236, u'q') + QStringLiteral(".zup"),
        QStringLiteral("ali/") + QString(125, u'ä') + QStringLiteral("x.txt"),
    };
    for (const QString& n : pitkat)
        ASSERT_TRUE(QFileInfo(n).fileName().toUtf8().size() == 240 || QFileInfo(n).fileName().toUtf8().size() == 255);
    {
        jet::Database kortisto = jet::CreateDatabase(yritysKansio() + pitkat[1], JetKieliasetus);
        kortisto.Execute(QStringLiteral("CREATE TABLE Tuotteet (Nimi TEXT(50))"));
        kortisto.Execute(QStringLiteral("INSERT INTO Tuotteet (Nimi) VALUES ('pitkä')"));
        kortisto.Close();
    }
    for (const char* kortisto : {"tuote.zup", "asiakas.zoc", "2007.zeb"})
        tietokanta(yritysKansio() + QString::fromLatin1(kortisto));
    QStringList tekstit{pitkat[0], pitkat[2], QStringLiteral("perus.oma"), QStringLiteral("tilaus.lom"),
                        QStringLiteral("ali/zz.txt")};
    for (int i = 1; i <= 9; ++i)
        tekstit << QStringLiteral("sqlkysely%1.oma").arg(i);
    for (const QString& n : tekstit)
        kirjoitaTiedosto(yritysKansio() + n, n.toUtf8());

    se_LuoHaketKopTstot(yritys(), kohde(), QString(), QString(), QString());

    QStringList lahteet;
    QDirIterator kaikki(yritys(), QDir::Files, QDirIterator::Subdirectories);
    while (kaikki.hasNext())
        lahteet << kaikki.next().mid(yritys().size() + 1);
    ASSERT_EQ(lahteet.size(), 18);
    for (const QString& n : std::as_const(lahteet))
        EXPECT_EQ(lueTiedosto(kohde() + u'/' + n), lueTiedosto(yritys() + u'/' + n)) << n.toStdString();
    QStringList kopiot;
    QDirIterator kopioitu(kohde(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (kopioitu.hasNext())
        kopiot << kopioitu.next().mid(kohde().size() + 1);
    lahteet.sort();
    kopiot.sort();
    EXPECT_EQ(kopiot, lahteet);
    EXPECT_EQ(LoputAvattu, 0);
}

TEST_F(Hakemistokopio, ARunWithNothingInUseLeavesAnEarlierScriptUntouched)
{
    const QString loput = kirjoitaTiedosto(fe_LoputTiedostonPolku(), "# aiempi ajo\n");
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("perus.oma"), "x");

    se_LuoHaketKopTstot(yritys(), kohde(), QString(), QString(), QString());

    EXPECT_EQ(lueTiedosto(loput), QByteArray("# aiempi ajo\n"));
    EXPECT_EQ(LoputAvattu, 0);
}

// A company folder as a running session leaves it: the locks beside the
// files in use (a work file's, the filtered sets', the number lock, a
// settings file's), SQLite's journal, the work files and a euro copy being
// built. The backup has none of them and everything else, the work-named
// files that hold the user's data among it.
TEST_F(Hakemistokopio, TheLocksAndWorkFilesOfARunningSessionAreLeftOutAndEverythingElseIsCopied)
{
    const QStringList pois{
        QStringLiteral("~lsresk.tmp"),
        QStringLiteral("~lsresk.tmp.lock"),
        QStringLiteral("asiakas.zoc.rajattu.lock"),
        QStringLiteral("tuote.zup.rajattu.lock"),
        QStringLiteral("laskut.zeb.numerot.lock"),
        QStringLiteral("laskut.zeb.poisto.lock"),
        QStringLiteral("laskut.zeb.kopio-kesken"),
        QStringLiteral("perus.oma.lock"),
        QStringLiteral("tuote.zup-journal"),
        QStringLiteral("tuote.zup-wal"),
        QStringLiteral("tuote.zup-shm"),
        QStringLiteral("trividb.tmp"),
        QStringLiteral("trividb2.tmp"),
        QStringLiteral("hakutulo.tmp"),
        QStringLiteral("hakutu07.tmp"),
        QStringLiteral("tiltark.tmp"),
        QStringLiteral("rsaadb.tmp"),
        QStringLiteral("rsapdb2.tmp"),
        QStringLiteral("ktltulo1.tmp"),
        QStringLiteral("ypjono.txt.tmp"),
        QStringLiteral("myynti.zjo.uusi.tmp"),
        QStringLiteral("ali/~tilasto.tmp"),
        QStringLiteral("~eurokopio-4711/laskut.zeb"),
    };
    const QStringList mukaan{
        QStringLiteral("asiakas.zoc"),
        QStringLiteral("tuote.zup"),
        QStringLiteral("perus.oma"),
        QStringLiteral("lasku.lom"),
        QStringLiteral("ypjono.txt"),
        QStringLiteral("lasklisa.tmp"),
        QStringLiteral("20070305101010-10-10-10.tmp"),
        QStringLiteral("lukot.txt"),
        QStringLiteral("ali/muistio.txt"),
    };
    for (const QString& nimi : pois + mukaan)
        kirjoitaTiedosto(yritysKansio() + nimi, nimi.toUtf8());
    tietokanta(yritysKansio() + QStringLiteral("laskut.zeb"));
    // A lock held by this program now, as the session holds it.
    const std::unique_ptr<vb::LockFile> lukko = fe_VaraaTyotiedosto(yritysKansio() + QStringLiteral("~avoias.tmp"));
    ASSERT_TRUE(lukko);
    ASSERT_TRUE(QFileInfo::exists(yritysKansio() + QStringLiteral("~avoias.tmp.lock")));

    se_LuoHaketKopTstot(yritys(), kohde(), QString(), QString(), QString());

    QStringList kopioidut;
    QDirIterator kaikki(kohde(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (kaikki.hasNext())
        kopioidut << kaikki.next().mid(kohde().size() + 1);
    kopioidut.sort();
    QStringList odotetut = mukaan + QStringList{QStringLiteral("laskut.zeb")};
    odotetut.sort();
    EXPECT_EQ(kopioidut, odotetut);
    for (const QString& nimi : mukaan)
        EXPECT_EQ(lueTiedosto(kohde() + u'/' + nimi), nimi.toUtf8()) << nimi.toStdString();
    EXPECT_FALSE(QFileInfo::exists(kohde() + QStringLiteral("/~eurokopio-4711")));
    EXPECT_EQ(LoputAvattu, 0);
}

// "Kaikki yritykset" over a program folder whose company folders are links:
// one to a folder elsewhere is copied as that folder, under the link's
// name, with its files, databases and subfolders. A link to a folder the
// copy takes in anyway (a company of the tree, one linked already) or to a
// folder above one (a loop) is left out, each named in loput.sh.
TEST_F(Hakemistokopio, ALinkedCompanyFolderIsCopiedAsTheFolderItNamesAndALinkBackIsNamedAsLeftOut)
{
    const QString puu = tilapaisKansio() + QStringLiteral("ohjelma");
    const QString muualla = tilapaisKansio() + QStringLiteral("muualla");
    kirjoitaTiedosto(puu + QStringLiteral("/yritys1/perus.oma"), "Y1");
    kirjoitaTiedosto(muualla + QStringLiteral("/yritys2/perus.oma"), "Y2");
    kirjoitaTiedosto(muualla + QStringLiteral("/yritys2/ali/muistio.txt"), "muistio");
    tietokanta(muualla + QStringLiteral("/yritys2/2007.zeb"));
    const QStringList linkit{
        puu + QStringLiteral("/yritys2"),
        puu + QStringLiteral("/kopio1"),
        puu + QStringLiteral("/yritys3"),
        puu + QStringLiteral("/juuri"),
        muualla + QStringLiteral("/yritys2/itse"),
        muualla + QStringLiteral("/yritys2/ylos"),
    };
    ASSERT_TRUE(QFile::link(muualla + QStringLiteral("/yritys2"), linkit[0]));
    ASSERT_TRUE(QFile::link(QStringLiteral("yritys1"), linkit[1]));
    ASSERT_TRUE(QFile::link(QStringLiteral("yritys2"), linkit[2]));
    ASSERT_TRUE(QFile::link(puu, linkit[3]));
    ASSERT_TRUE(QFile::link(QStringLiteral("."), linkit[4]));
    ASSERT_TRUE(QFile::link(muualla, linkit[5]));

    se_LuoHaketKopTstot(puu, kohde(), QString(), QString(), QString());

    const QString k = kohde() + u'/';
    EXPECT_EQ(lueTiedosto(k + QStringLiteral("yritys1/perus.oma")), QByteArray("Y1"));
    EXPECT_EQ(lueTiedosto(k + QStringLiteral("yritys2/perus.oma")), QByteArray("Y2"));
    EXPECT_EQ(lueTiedosto(k + QStringLiteral("yritys2/ali/muistio.txt")), QByteArray("muistio"));
    EXPECT_EQ(lueTiedosto(k + QStringLiteral("yritys2/2007.zeb")), lueTiedosto(muualla + QStringLiteral("/yritys2/2007.zeb")));
    EXPECT_FALSE(QFileInfo(k + QStringLiteral("yritys2")).isSymLink());
    for (const QString& pois : {QStringLiteral("kopio1"), QStringLiteral("yritys3"), QStringLiteral("juuri"),
                                QStringLiteral("yritys2/itse"), QStringLiteral("yritys2/ylos")})
        EXPECT_FALSE(QFileInfo::exists(k + pois) || QFileInfo(k + pois).isSymLink()) << pois.toStdString();
    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_EQ(LoputAvattu, 5);
    const QString loput = QString::fromUtf8(lueTiedosto(fe_LoputTiedostonPolku()));
    const QStringList linkitPuussa{linkit[1], linkit[2], linkit[3], puu + QStringLiteral("/yritys2/itse"),
                                   puu + QStringLiteral("/yritys2/ylos")};
    for (const QString& linkki : linkitPuussa)
        EXPECT_TRUE(loput.contains(QStringLiteral("# Kansiota ") + linkki + QStringLiteral(" ei kopioitu: se on linkki kansioon ")))
            << linkki.toStdString() << "\n" << loput.toStdString();
}

// Whatever stands at the name of loput.sh (a link to a file elsewhere,
// another name of one, a pipe): the run's list is a file of its own in its
// place, the file elsewhere stays as it was and the pipe is never opened.
TEST_F(Hakemistokopio, TheListIsWrittenThroughNothingStandingAtItsName)
{
    const QString puu = tilapaisKansio() + QStringLiteral("ohjelma");
    kirjoitaTiedosto(puu + QStringLiteral("/yritys1/perus.oma"), "Y1");
    ASSERT_TRUE(QFile::link(QStringLiteral("yritys1"), puu + QStringLiteral("/kopio1")));
    QTemporaryDir muualla;
    ASSERT_TRUE(muualla.isValid());
    const QString ulkona = muualla.path() + QStringLiteral("/ulkona.sh");
    const QByteArray n = QFile::encodeName(fe_LoputTiedostonPolku());
    for (const char* laji : {"linkki", "kova linkki", "putki"}) {
        SCOPED_TRACE(laji);
        QFile::remove(fe_LoputTiedostonPolku());
        kirjoitaTiedosto(ulkona, "echo ulkona\n");
        QFile::setPermissions(ulkona, QFile::ReadOwner | QFile::WriteOwner);
        const QFile::Permissions oikeudet = QFile::permissions(ulkona);
        ASSERT_TRUE(testtuki::istuta(laji, ulkona, fe_LoputTiedostonPolku()));
        LoputAvattu = 0;

        se_LuoHaketKopTstot(puu, kohde(), QString(), QString(), QString());

        EXPECT_TRUE(raportit.isEmpty());
        raportit.clear();
        EXPECT_EQ(LoputAvattu, 1);
        EXPECT_EQ(lueTiedosto(ulkona), QByteArray("echo ulkona\n"));
        EXPECT_EQ(QFile::permissions(ulkona), oikeudet);
        struct stat loput = {};
        ASSERT_EQ(::lstat(n.constData(), &loput), 0);
        EXPECT_TRUE(S_ISREG(loput.st_mode));
        EXPECT_EQ(loput.st_nlink, 1u);
        EXPECT_TRUE(loput.st_mode & S_IXUSR);
        EXPECT_TRUE(lueTiedosto(fe_LoputTiedostonPolku()).contains("# Kansiota " + QFile::encodeName(puu) + "/kopio1"));
    }
}

// Names in the tree that hold line breaks, a carriage return, a separator
// the viewer breaks a line at, quotes, a backslash and commands: each
// folder left out is named on one comment line, each file in use on one
// line that copies it, every such character shown as its escape, and the
// script run as it is in a folder of its own makes nothing of the names
// and copies the file.
TEST_F(Hakemistokopio, NamesHoldingLineBreaksAndCommandsStayOnTheirOwnLinesOfTheScriptAndRunNothing)
{
    const QString puu = tilapaisKansio() + QStringLiteral("ohjelma");
    const struct {
        QString nimi;
        QString nakyvana;
    } linkit[] = {
        {QStringLiteral("x\ntouch PWN1\n#"), QStringLiteral("x\\ntouch PWN1\\n#")},
        {QStringLiteral("y\rtouch PWN2\r"), QStringLiteral("y\\rtouch PWN2\\r")},
        {QStringLiteral("z\u2028touch PWN3\u0085touch PWN4"), QStringLiteral("z\\342\\200\\250touch PWN3\\302\\205touch PWN4")},
        {QStringLiteral("w'$(touch PWN5)`touch PWN6`\\n\u202e"), QStringLiteral("w'$(touch PWN5)`touch PWN6`\\\\n\\342\\200\\256")},
    };
    kirjoitaTiedosto(puu + QStringLiteral("/yritys/perus.oma"), "Y");
    // Each a link to the tree's root: left out, and named.
    for (const auto& l : linkit)
        ASSERT_TRUE(QFile::link(puu, puu + QStringLiteral("/yritys/") + l.nimi));
    // A database another connection holds: listed for the user to copy.
    const QString kaytossa = QStringLiteral("a\ntouch PWN7\n'%s.zeb");
    jet::Database uusi = jet::CreateDatabase(puu + QStringLiteral("/yritys/") + kaytossa, JetKieliasetus);
    uusi.Execute(QStringLiteral("CREATE TABLE Rivit (Nimi TEXT(50))"));
    uusi.Close();
    jet::Database pidetty = jet::OpenDatabase(puu + QStringLiteral("/yritys/") + kaytossa, true);
    jet::sql::Connection::setBusyTimeout(50);

    se_LuoHaketKopTstot(puu, kohde(), QString(), QString(), QString());

    jet::sql::Connection::setBusyTimeout(3000);
    pidetty.Close();
    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_EQ(LoputAvattu, 5);
    const QString juuri = QFileInfo(puu).canonicalFilePath();
    const QStringList rivit = QString::fromUtf8(lueTiedosto(fe_LoputTiedostonPolku())).split(u'\n');
    EXPECT_EQ(rivit.size(), 4 + 5 + 1) << rivit.join(u'\n').toStdString();
    EXPECT_EQ(rivit.last(), QString());
    for (const auto& l : linkit) {
        const QString odotettu = QStringLiteral("# Kansiota ") + puu + QStringLiteral("/yritys/") + l.nakyvana
                                 + QStringLiteral(" ei kopioitu: se on linkki kansioon ") + juuri
                                 + QStringLiteral(", joka on jo varmuuskopiossa.");
        EXPECT_TRUE(rivit.contains(odotettu)) << odotettu.toStdString() << "\n" << rivit.join(u'\n').toStdString();
    }
    const QStringList kopiorivit = rivit.filter(QRegularExpression(QStringLiteral("^[^#]")));
    EXPECT_EQ(kopiorivit.size(), 1) << rivit.join(u'\n').toStdString();
    EXPECT_TRUE(kopiorivit.value(0).startsWith(QStringLiteral("lahde=$(printf '"))) << kopiorivit.value(0).toStdString();

    // The program's viewer shows the script's letters and lines as they are.
    {
        const forms::NotepadWindow muistio(fe_LoputTiedostonPolku());
        const QStringList naytetyt = muistio.text().split(u'\n');
        EXPECT_EQ(naytetyt.mid(0, 3),
                  (QStringList{QStringLiteral("# Varmuuskopiointi ei voinut kopioida seuraavia tiedostoja, koska"),
                               QStringLiteral("# ne olivat käytössä. Voit kopioida ko. tiedostot Kolvek-ohjelman"),
                               QStringLiteral("# sammuttamisen jälkeen suorittamalla tiedoston")}));
        EXPECT_EQ(naytetyt, rivit.mid(0, rivit.size() - 1));
    }

    const QString ajokansio = tilapaisKansio() + QStringLiteral("ajo/");
    ASSERT_TRUE(QDir().mkpath(ajokansio));
    QProcess sh;
    sh.setWorkingDirectory(ajokansio);
    sh.start(QStringLiteral("sh"), {fe_LoputTiedostonPolku()});
    ASSERT_TRUE(sh.waitForFinished(60000));
    EXPECT_EQ(sh.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(sh.exitCode(), 0);
    EXPECT_EQ(sh.readAllStandardError(), QByteArray());
    EXPECT_EQ(QDir(ajokansio).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList());
    ASSERT_TRUE(QFileInfo::exists(kohde() + QStringLiteral("/yritys/") + kaytossa));
    EXPECT_EQ(lueTiedosto(kohde() + QStringLiteral("/yritys/") + kaytossa),
              lueTiedosto(puu + QStringLiteral("/yritys/") + kaytossa));
}

// A target left with links where the copy puts its files and folders: each
// is replaced by the copy, and what the links name stays as it was.
TEST_F(Hakemistokopio, ALinkInTheTargetIsReplacedByTheCopyAndWhatItNamesIsLeftAsItWas)
{
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("Oikea/perus.oma"), "OIKEA");
    tietokanta(yritysKansio() + QStringLiteral("Oikea/2007.zeb"));
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("Ali/a.txt"), "a");
    const QString ulko = kirjoitaTiedosto(tilapaisKansio() + QStringLiteral("ulko/tiedosto.txt"), "ULKO");
    const QString ulkokanta = kirjoitaTiedosto(tilapaisKansio() + QStringLiteral("ulko/kanta.zeb"), "ULKOKANTA");
    const QString ulkokansio = tilapaisKansio() + QStringLiteral("ulko/kansio");
    ASSERT_TRUE(QDir().mkpath(ulkokansio));
    ASSERT_TRUE(QDir().mkpath(kohde() + QStringLiteral("/Oikea")));
    ASSERT_TRUE(QFile::link(ulko, kohde() + QStringLiteral("/Oikea/perus.oma")));
    ASSERT_TRUE(QFile::link(ulkokanta, kohde() + QStringLiteral("/Oikea/2007.zeb")));
    ASSERT_TRUE(QFile::link(ulkokansio, kohde() + QStringLiteral("/Ali")));

    se_LuoHaketKopTstot(yritys(), kohde(), QString(), QString(), QString());

    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_EQ(lueTiedosto(ulko), QByteArray("ULKO"));
    EXPECT_EQ(lueTiedosto(ulkokanta), QByteArray("ULKOKANTA"));
    EXPECT_TRUE(QDir(ulkokansio).isEmpty());
    const QString k = kohde() + u'/';
    for (const QString& nimi : {QStringLiteral("Oikea/perus.oma"), QStringLiteral("Oikea/2007.zeb"), QStringLiteral("Ali")})
        EXPECT_FALSE(QFileInfo(k + nimi).isSymLink()) << nimi.toStdString();
    EXPECT_EQ(lueTiedosto(k + QStringLiteral("Oikea/perus.oma")), QByteArray("OIKEA"));
    EXPECT_EQ(lueTiedosto(k + QStringLiteral("Oikea/2007.zeb")), lueTiedosto(yritysKansio() + QStringLiteral("Oikea/2007.zeb")));
    EXPECT_EQ(lueTiedosto(k + QStringLiteral("Ali/a.txt")), QByteArray("a"));
    // Nothing of the copy's own making is left beside its files.
    EXPECT_EQ(QDir(k + QStringLiteral("Oikea")).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
              (QStringList{QStringLiteral("2007.zeb"), QStringLiteral("perus.oma")}));
}

namespace {

// The bytes of a gzip stream.
QByteArray purettu(const QByteArray& pakattu)
{
    z_stream z{};
    EXPECT_EQ(inflateInit2(&z, 15 + 16), Z_OK);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(pakattu.constData()));
    z.avail_in = static_cast<uInt>(pakattu.size());
    QByteArray tulos;
    char puskuri[1 << 16];
    int rc = Z_OK;
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(puskuri);
        z.avail_out = sizeof puskuri;
        rc = inflate(&z, Z_NO_FLUSH);
        tulos.append(puskuri, qsizetype(sizeof puskuri - z.avail_out));
    }
    EXPECT_EQ(rc, Z_STREAM_END);
    inflateEnd(&z);
    return tulos;
}

} // namespace

// A database a killed program left in the middle of a write, its journal
// beside it: each backup road copies it as last committed (the write
// rolled back first, as opening it does).
TEST_F(Hakemistokopio, ADatabaseAKilledProgramLeftMidWriteIsBackedUpAsLastCommitted)
{
    testtuki::kirjoitaJaKuole();
    const QString kanta = yritysKansio() + QStringLiteral("2007.zeb");
    const QString kopio = kohde() + QStringLiteral("/2007.zeb");
    const struct {
        const char* tie;
        std::function<void()> aja;
    } tiet[] = {
        {"se_KopioiVarmuuskopioon", [&] {
             QDir().mkpath(kohde());
             se_KopioiVarmuuskopioon(kanta, kopio);
         }},
        {"se_LuoHaketKopTstot", [&] { se_LuoHaketKopTstot(yritys(), kohde(), QString(), QString(), QString()); }},
        {"se_KopioiTiedosto2", [&] {
             QDir().mkpath(kohde());
             EXPECT_TRUE(fe_OnnistuikoKopioiTiedosto2(kanta, kopio, true));
         }},
        {"diskette copy", [&] {
             KopioiLevykkeelle(kanta, levykeKansio());
             QDir().mkpath(kohde());
             ASSERT_TRUE(QFile::rename(levykeKansio() + QStringLiteral("2007.zeb"), kopio));
         }},
        {"diskette pack", [&] {
             const QString pakattu = kohde() + QStringLiteral("/2007.ze_");
             QDir().mkpath(kohde());
             se_PakkaaTiedosto(kanta, pakattu, true);
             kirjoitaTiedosto(kopio, purettu(lueTiedosto(pakattu)));
         }},
    };
    for (const auto& tie : tiet) {
        SCOPED_TRACE(tie.tie);
        testtuki::teeKeskenJaanytKanta(kanta);
        tie.aja();
        EXPECT_EQ(testtuki::keskenKopionRivit(kopio), QStringLiteral("ok 400/400"));
        EXPECT_EQ(testtuki::keskenKopionRivit(kanta), QStringLiteral("ok 400/400"));
        EXPECT_TRUE(raportit.isEmpty());
        EXPECT_EQ(LoputAvattu, 0);
        QFile::remove(kanta);
        QFile::remove(kopio);
    }
}

namespace {

// Files and folders by the bytes of their names, which no QString holds
// when they are no UTF-8.
void kirjoitaTavuina(const QByteArray& polku, const QByteArray& sisalto)
{
    const int fd = ::open(polku.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    ASSERT_GE(fd, 0) << polku.toHex().toStdString();
    ASSERT_EQ(::write(fd, sisalto.constData(), size_t(sisalto.size())), ssize_t(sisalto.size()));
    ::close(fd);
}

QByteArray lueTavuina(const QByteArray& polku)
{
    const int fd = ::open(polku.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return "(puuttuu)";
    QByteArray tulos;
    char puskuri[4096];
    ssize_t n;
    while ((n = ::read(fd, puskuri, sizeof puskuri)) > 0)
        tulos.append(puskuri, n);
    ::close(fd);
    return tulos;
}

// Every file and folder under the folder, by its path's bytes from there
// ("kansio/" for a folder), sorted.
QList<QByteArray> puunNimet(const QByteArray& juuri, const QByteArray& alku = {})
{
    QList<QByteArray> nimet;
    DIR* d = ::opendir((juuri + '/' + alku).constData());
    if (!d)
        return nimet;
    while (const dirent* e = ::readdir(d)) {
        const QByteArray nimi(e->d_name);
        if (nimi == "." || nimi == "..")
            continue;
        if (e->d_type == DT_DIR) {
            nimet << alku + nimi + '/';
            nimet << puunNimet(juuri, alku + nimi + '/');
        } else {
            nimet << alku + nimi;
        }
    }
    ::closedir(d);
    std::sort(nimet.begin(), nimet.end());
    return nimet;
}

} // namespace

// A company folder brought from an older machine: names in code page 1252
// bytes (files, a folder and a file in it, a database), and a name that
// begins with U+FEFF. Each is copied under its own bytes, whole, and
// nothing is left to the script.
TEST_F(Hakemistokopio, NamesOfAnyBytesAreCopiedUnderTheirOwnBytes)
{
    testtuki::kirjoitaJaKuole();
    const QByteArray y = QFile::encodeName(yritys());
    const QByteArray nimet[] = {"l\xE4hetteet.txt", "h\xFFx.txt", "kuitit_\xE4/kuitti.txt",
                                "kuitit_\xE4/\xC5r/\xD6ljy.txt", "\xEF\xBB\xBF" "alku.txt", "kuitit_\xE4/\xEF\xBB\xBF"};
    ASSERT_EQ(::mkdir((y + "/kuitit_\xE4").constData(), 0777), 0);
    ASSERT_EQ(::mkdir((y + "/kuitit_\xE4/\xC5r").constData(), 0777), 0);
    for (const QByteArray& nimi : nimet)
        kirjoitaTavuina(y + '/' + nimi, "sisalto " + nimi);
    // A database under such a name is copied through the database layer
    // too, as last committed.
    const QByteArray kanta = y + "/kuitit_\xE4/yhti\xF6.zeb";
    ASSERT_EQ(::rename(QFile::encodeName(tietokanta(yritysKansio() + QStringLiteral("yhtio.zeb"))).constData(),
                       kanta.constData()),
              0);
    testtuki::teeKeskenJaanytKanta(yritysKansio() + QStringLiteral("kesken.zeb"));
    for (const char* paate : {"", "-journal"})
        ASSERT_EQ(::rename((y + "/kesken.zeb" + paate).constData(), (y + "/kesken_\xE4.zeb" + paate).constData()),
                  0);

    se_LuoHaketKopTstot(yritys(), kohde(), QString(), QString(), QString());

    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_EQ(LoputAvattu, 0);
    const QByteArray k = QFile::encodeName(kohde());
    QList<QByteArray> odotetut = puunNimet(y);
    odotetut.removeAll("kesken_\xE4.zeb-journal");
    EXPECT_EQ(puunNimet(k), odotetut);
    for (const QByteArray& nimi : nimet)
        EXPECT_EQ(lueTavuina(k + '/' + nimi), "sisalto " + nimi) << nimi.toHex().toStdString();
    EXPECT_EQ(lueTavuina(k + "/kuitit_\xE4/yhti\xF6.zeb"), lueTavuina(kanta));
    // Read through a name of text the copies open as databases.
    const QString kopiot = tilapaisKansio() + QStringLiteral("kopiot/");
    QDir().mkpath(kopiot);
    ASSERT_EQ(::link((k + "/kesken_\xE4.zeb").constData(), QFile::encodeName(kopiot + "kesken.zeb").constData()), 0);
    EXPECT_EQ(testtuki::keskenKopionRivit(kopiot + QStringLiteral("kesken.zeb")), QStringLiteral("ok 400/400"));
}

// A file another program holds, under a name of 1252 bytes in a folder of
// such a name, and under a name that begins with U+FEFF: each is named in
// the script by every byte of its name, and the script run once they are
// let go copies each to its own name.
TEST_F(Hakemistokopio, AFileInUseUnderAnyBytesIsListedByItsBytesAndTheScriptCopiesIt)
{
    const QByteArray y = QFile::encodeName(yritys());
    ASSERT_EQ(::mkdir((y + "/kuitit_\xE4").constData(), 0777), 0);
    const QByteArray nimet[] = {"kuitit_\xE4/k\xE4yt\xF6ss\xE4.zeb", "\xEF\xBB\xBF" "pidetty 'x'.zeb"};
    std::vector<jet::Database> pidetyt;
    for (const QByteArray& nimi : nimet) {
        ASSERT_EQ(::rename(QFile::encodeName(tietokanta(yritysKansio() + QStringLiteral("uusi.zeb"))).constData(),
                           (y + '/' + nimi).constData()),
                  0);
        // Held by the program through a link of its own name.
        const QString linkki = tilapaisKansio() + QStringLiteral("pito%1.zeb").arg(pidetyt.size());
        ASSERT_EQ(::symlink((y + '/' + nimi).constData(), QFile::encodeName(linkki).constData()), 0);
        pidetyt.push_back(jet::OpenDatabase(linkki, true));
    }
    jet::sql::Connection::setBusyTimeout(50);

    se_LuoHaketKopTstot(yritys(), kohde(), QString(), QString(), QString());

    jet::sql::Connection::setBusyTimeout(3000);
    for (jet::Database& pidetty : pidetyt)
        pidetty.Close();
    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_EQ(LoputAvattu, 2);
    const QByteArray k = QFile::encodeName(kohde());
    const QString loput = QString::fromUtf8(lueTiedosto(fe_LoputTiedostonPolku()));
    for (const QString& osa : {QStringLiteral("kuitit_\\344/k\\344yt\\366ss\\344.zeb"),
                               QStringLiteral("/\\357\\273\\277pidetty \\047x\\047.zeb")})
        EXPECT_TRUE(loput.contains(osa)) << osa.toStdString() << "\n" << loput.toStdString();
    for (const QByteArray& nimi : nimet)
        ASSERT_EQ(lueTavuina(k + '/' + nimi), "(puuttuu)");

    const QString ajokansio = tilapaisKansio() + QStringLiteral("ajo/");
    ASSERT_TRUE(QDir().mkpath(ajokansio));
    QProcess sh;
    sh.setWorkingDirectory(ajokansio);
    sh.start(QStringLiteral("sh"), {fe_LoputTiedostonPolku()});
    ASSERT_TRUE(sh.waitForFinished(60000));
    EXPECT_EQ(sh.exitCode(), 0);
    EXPECT_EQ(sh.readAllStandardError(), QByteArray());
    for (const QByteArray& nimi : nimet)
        EXPECT_EQ(lueTavuina(k + '/' + nimi), lueTavuina(y + '/' + nimi)) << nimi.toHex().toStdString();
}

// The period list: its rows and dates from real billing databases, a
// company without any, a date that is no date, opening a period, changing
// the company, and the wiring from the company list.

#include "shell/periods/frmVuodet.h"

#include "../companies/yritysluettelotesti.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/lists.h"
#include "platform/forms/menu.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/forms/unboundgrid.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/runtime/environment.h"
#include "shared/database/aikaleima.h"
#include "shared/database/tietokannat.h"
#include "shell/backup/frmVarmuusPalautus.h"
#include "shell/companies/frmLuoUusiYritys.h"
#include "shell/companies/frmYritykset.h"
#include "shell/periods/kausiluettelo.h"
#include "shell/startup/kuorenkytkennat.h"
#include "support/kayttajanoikeudet.h"
#include "support/keskenjaanyt.h"
#include "support/putki.h"
#include "support/vaurio.h"

#include <QFileInfo>

using namespace kolvek;

namespace {

// Checks the period list window against database files written into a company folder. laskutus
// writes a billing database, avaa shows the list and returns its window, and ruudukko turns the
// grid back into strings to compare. The list reads the folder and name from the globals that
// SetUp fills, so these must be set before avaa. Message boxes have to be announced with
// expectMessage before the step that shows them, and hooks to other parts are replaced by
// recorders where a test follows the order of calls. Databases must also be written before the
// list is opened, since it reads them as it is shown.
class Kausiluettelo : public testtuki::YritysluetteloTesti {
protected:
    void SetUp() override
    {
        YritysluetteloTesti::SetUp();
        asetaKello(12, 12, 2026, 10);
        kansio = yritys(QStringLiteral("acme"), QStringLiteral("Acme Oy"), QStringLiteral("EURO"));
        YritysKansio = kansio;
        YritysNimi = QStringLiteral("Acme Oy");
    }

    // A billing database whose invoice headers carry the dates as text.
    QString laskutus(const QString& nimi, const QStringList& paivat)
    {
        // The folder ends in a slash, so the file name is joined to it directly.
        const QString polku = kansio + nimi;
        jet::Database db = jet::CreateDatabase(polku, JetKieliasetus);
        // A text column takes any string, which lets a test store a date that does not exist, such
        // as 31.2.2007.
        db.Execute(QStringLiteral("CREATE TABLE Laskuotsikot ([Laskunnumero] LONG, [Päivämäärä] TEXT(20))"));
        // Invoices are numbered from 1 in the order given. An empty list of dates leaves a table
        // without rows, which is a period without dates and not an unreadable one.
        int numero = 1;
        for (const QString& p : paivat)
            db.Execute(QStringLiteral("INSERT INTO Laskuotsikot VALUES (?, ?)"), {vb::Variant(numero++), vb::Variant(p)});
        db.Close();
        return polku;
    }

    // The empty argument leaves the window with its usual caption, "KOLVEK LASKUTUS - " and the
    // company name. The reference is good until the window is unloaded; a test that unloads it
    // must call this again.
    frmVuodet& avaa()
    {
        NaytaKausiluettelo(QString());
        return forms::get<frmVuodet>();
    }

    // The grid's rows as shown, "path|first|last" each.
    static QStringList ruudukko(frmVuodet& f)
    {
        QStringList r;
        for (int i = 0; i < f.grdVuodet->approxCount(); ++i) {
            // Cells are asked for by the row's bookmark, so the grid's current row need not be
            // moved to read them.
            const vb::Variant kirjanmerkki = f.grdVuodet->rowBookmark(i);
            // A period without dates comes out as the path followed by two bars, "path||".
            r << f.grdVuodet->Columns(0).cellText(kirjanmerkki) + u'|' + f.grdVuodet->Columns(1).cellText(kirjanmerkki)
                     + u'|' + f.grdVuodet->Columns(2).cellText(kirjanmerkki);
        }
        return r;
    }

    QString kansio;
};

// The listing order is a, b, C with the last dates 31.12.2006, none and 15.3.2007. C changes
// places with the first row, which gives C, b, a; a full sort by date would give C, a, b instead.
TEST_F(Kausiluettelo, TheDatabaseWithTheLatestLastInvoiceByDateIsSwappedToTheTop)
{
    // As text "31.12.2006" and "9.2.2007" are the largest; as dates 15.3.2007.
    const QString a = laskutus(QStringLiteral("a2006.zeb"), {QStringLiteral("1.2.2006"), QStringLiteral("31.12.2006")});
    const QString b = laskutus(QStringLiteral("b-Tyhja.zeb"), {});
    // The latest date stands in the middle and the earliest at the end, so the dates shown must
    // come from comparing, not from the first and last row. The capital C matters too: a listing
    // that told capitals apart would put this file first, and the rows would end as C, a, b.
    const QString c = laskutus(QStringLiteral("C2007.zeb"),
                               {QStringLiteral("9.2.2007"), QStringLiteral("15.3.2007"), QStringLiteral("2.1.2007")});
    // A file of another type in the same folder, which must not add a fourth row.
    kirjoitaTiedosto(kansio + QStringLiteral("muistio.txt"), "ei tietokanta\r\n");

    frmVuodet& f = avaa();

    EXPECT_EQ(f.caption(), QStringLiteral("KOLVEK LASKUTUS - Acme Oy"));
    EXPECT_EQ(vb::appTitle(), QStringLiteral("KOLVEK LASKUTUS - Acme Oy"));
    // The swap leaves the others in listing order: the middle row stays.
    const QStringList odotettu{c + QStringLiteral("|2.1.2007|15.3.2007"), b + QStringLiteral("||"),
                               a + QStringLiteral("|1.2.2006|31.12.2006")};
    EXPECT_EQ(ruudukko(f), odotettu);
    EXPECT_EQ(f.kaudet().rivit, 3);
    EXPECT_EQ(f.kaudet().sarakkeet, 3);
    EXPECT_EQ(f.grdVuodet->row(), 0);
    EXPECT_EQ(f.grdVuodet->col(), 0);
    // Row 0 is read after the swap, so the selected database is the latest period and not the
    // first file in the listing.
    EXPECT_EQ(f.valittuTietokanta(), c);
    EXPECT_TRUE(f.cmdAvaa->visible());
    EXPECT_TRUE(f.cmdUusi->visible());
    EXPECT_TRUE(f.cmdTauko->visible());
    EXPECT_FALSE(f.mnuEurolaskuri->visible());
    // The pointer must be back to normal once the files have been read; the tests with unreadable
    // files check the same.
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);

    forms::seams::screenshot(&f, testtuki::kuvaPolku(QStringLiteral("tilikaudet"), QStringLiteral("frmVuodet.png")));
}

// Comes in through AvaaKausiluettelo, as the company list does, with a caption of its own. That
// text goes to the window, while the application title keeps its usual form.
TEST_F(Kausiluettelo, ACompanyWithoutDatabasesShowsAnEmptyGridWithOnlyNewAndPause)
{
    se_KytkeKausiluettelo();
    ASSERT_TRUE(AvaaKausiluettelo(QStringLiteral("YRITYS:Acme Oy")));
    frmVuodet& f = forms::get<frmVuodet>();

    EXPECT_TRUE(f.visible());
    EXPECT_EQ(f.caption(), QStringLiteral("YRITYS:Acme Oy"));
    EXPECT_EQ(vb::appTitle(), QStringLiteral("KOLVEK LASKUTUS - Acme Oy"));
    EXPECT_EQ(f.grdVuodet->approxCount(), 0);
    EXPECT_EQ(f.kaudet().rivit, 0);
    // With no row there is no period to open, so the button is hidden instead of failing when
    // pressed.
    EXPECT_FALSE(f.cmdAvaa->visible());
    EXPECT_TRUE(f.cmdUusi->visible());
    EXPECT_TRUE(f.cmdTauko->visible());
    // With an empty grid the selection is an empty string, so callers can ask for it without
    // checking the row count first.
    EXPECT_EQ(f.valittuTietokanta(), QString());

    // "&Uusi" hands over to the wizard; until it exists the list stays.
    forms::seams::expectMessage(QStringLiteral("Toiminto ei ole vielä käytettävissä: KaynnistaPerustamisvelho."));
    // The hook has no function yet, so this press ends in the announced message. After the hook is
    // set, the same button calls it, and the count of 1 belongs to the second press.
    f.cmdUusi->press();
    int velho = 0;
    KaynnistaPerustamisvelho.aseta([&] { ++velho; });
    f.cmdUusi->press();
    EXPECT_EQ(velho, 1);
    // The address is compared, so the window must be the same one and not a newly made list.
    EXPECT_EQ(forms::findForm(QStringLiteral("frmVuodet")), &f);
}

// The 31st of February passes into the text column but cannot be turned into a date. That is told
// to the user as a matter of settings, and no problem report is made of it.
TEST_F(Kausiluettelo, AnInvoiceDateThatIsNoDateAsksToCheckTheRegionalSettingsAndReportsNothing)
{
    const QString a = laskutus(QStringLiteral("a.zeb"), {QStringLiteral("1.1.2007")});
    laskutus(QStringLiteral("b.zeb"), {QStringLiteral("1.1.2007"), QStringLiteral("31.2.2007")});
    forms::seams::expectMessage(
        QStringLiteral("Tarkista, että maa-asetukset ovat suomalaiset ja että päivämäärämuoto on p.k.vvvv (d.m.yyyy). "
                       "Lisäksi aja Yritysluettelo-ikkunasta toiminto Tiedosto|Korjaa|Etsi virheellinen päivämäärä "
                       "laskuotsikoista."));

    frmVuodet& f = avaa();

    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_TRUE(f.visible());
    // Checks the row of a.zeb, which comes before the bad file in the listing and keeps its dates.
    EXPECT_EQ(f.kaudet().solut[0], (QStringList{a, QStringLiteral("1.1.2007"), QStringLiteral("1.1.2007")}));
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
    // The database is let go of: it can be compacted.
    int tiivistykset = 0;
    // The comparison gives true or false, which adds 1 or 0, so the counter grows just at the
    // compaction stage.
    se_AsetaKorjauksenVaiheKuuntelija([&](const QString& vaihe) { tiivistykset += vaihe == QLatin1String("tiivistetty"); });
    KorjaaTietokanta(kansio + QStringLiteral("b.zeb"));
    EXPECT_EQ(tiivistykset, 1);
}

// Files the list cannot read as billing databases (a file that is no
// database, a damaged one, one without invoice headers) are told in one box
// naming each, listed without dates, and the periods after them are listed
// and sorted as ever.
TEST_F(Kausiluettelo, FilesThatCannotBeReadAreToldInOneBoxAndTheOtherPeriodsAreListed)
{
    // Readable and unreadable files alternate, from a to f, so a failure that ended the reading
    // early would lose the dates of a later period.
    const QString a = laskutus(QStringLiteral("a.zeb"), {QStringLiteral("3.4.2007")});
    const QString b = kansio + QStringLiteral("b.zeb");
    kirjoitaTiedosto(b, "tämä ei ole tietokanta, vaan pelkkää tekstiä\r\n");
    const QString c = laskutus(QStringLiteral("c.zeb"), {QStringLiteral("5.6.2008")});
    const QString d = laskutus(QStringLiteral("d.zeb"), {QStringLiteral("1.1.2009"), QStringLiteral("2.1.2009")});
    // Damaged after it was filled. Its 2.1.2009 would be the latest date of the folder, but it
    // cannot be read, so c.zeb with 5.6.2008 goes to the top.
    testtuki::turmeleTaulu(d, QStringLiteral("Laskuotsikot"));
    const QString e = kansio + QStringLiteral("e.zeb");
    // A sound database with another table: it opens, and the failure comes first when the invoice
    // headers are asked for.
    jet::Database ilman = jet::CreateDatabase(e, JetKieliasetus);
    ilman.Execute(QStringLiteral("CREATE TABLE Asiakkaat ([Asiakasnumero] LONG)"));
    ilman.Close();
    const QString f2 = laskutus(QStringLiteral("f.zeb"), {QStringLiteral("1.1.2006")});
    // The files stand in listing order, b, d and e, with an empty line between them. The messages
    // for b and d name their file themselves; the one for e names just the table, so the path is
    // put before it.
    forms::seams::expectMessage(
        QStringLiteral("Näitä laskutustietokantoja ei voi lukea:\n\n")
        + QStringLiteral("Tietokantamoottori ei voi avata tiedostoa '%1'. Se ei ole tämän ohjelman tietokanta, tai sen "
                         "tietojen katseluun tarvitaan oikeudet.\n\n").arg(b)
        + QStringLiteral("Tietokantaa '%1' ei voi avata. Tiedosto voi olla vioittunut.\n\n").arg(d)
        + e + QStringLiteral(":\nTietokantamoottori ei löydä taulua tai kyselyä 'Laskuotsikot'. Tarkista, että se on "
                             "olemassa ja että sen nimi on kirjoitettu oikein.")
        + QStringLiteral("\n\nNe näkyvät luettelossa ilman päivämääriä. Jos tiedosto on vioittunut, palauta se "
                         "varmuuskopiosta."));

    frmVuodet& f = avaa();

    // Unreadable files belong in the box alone, so no problem report may be left behind.
    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    // Every file listed; the latest period swapped to the top.
    EXPECT_EQ(ruudukko(f), (QStringList{c + QStringLiteral("|5.6.2008|5.6.2008"), b + QStringLiteral("||"),
                                        a + QStringLiteral("|3.4.2007|3.4.2007"), d + QStringLiteral("||"),
                                        e + QStringLiteral("||"), f2 + QStringLiteral("|1.1.2006|1.1.2006")}));
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
    EXPECT_TRUE(f.cmdAvaa->visible());

    // One such file alone is told in the words for one.
    for (const QString& p : {a, b, c, d, f2})
        ASSERT_TRUE(QFile::remove(p));
    // The window is unloaded so that the next avaa reads the folder again. From here on f must not
    // be used.
    forms::Unload(&f);
    forms::seams::expectMessage(
        QStringLiteral("Laskutustietokantaa ei voi lukea:\n\n") + e
        + QStringLiteral(":\nTietokantamoottori ei löydä taulua tai kyselyä 'Laskuotsikot'. Tarkista, että se on "
                         "olemassa ja että sen nimi on kirjoitettu oikein.\n\nSe näkyy luettelossa ilman "
                         "päivämääriä. Jos tiedosto on vioittunut, palauta se varmuuskopiosta."));
    // One unreadable file still makes a row, and it stays in place because there is no date to
    // compare.
    EXPECT_EQ(ruudukko(avaa()), QStringList{e + QStringLiteral("||")});
    EXPECT_TRUE(raportit.isEmpty());
}

// A period a workstation left at its commit (killed, or the power gone),
// its journal beside it: the list reads it as opening it does, the write
// rolled back, and shows the dates of its last commit with no problem
// window. One the user may not write is listed without dates and told in
// the list's box in words naming it and why.
TEST_F(Kausiluettelo, APeriodLeftAtItsCommitIsListedWithTheDatesOfItsLastCommit)
{
    testtuki::kirjoitaJaKuole();
    // The unfinished write sets the dates to 1.1.1990, which would show in the grid if it were not
    // rolled back. It also adds a table of 300 rows with 2000 random bytes each, 600 000 bytes in
    // all; the recursion starts at 1 and adds rows while i is below 300.
    const QByteArray kirjoitus =
        "UPDATE Laskuotsikot SET [Päivämäärä] = '1.1.1990';"
        "CREATE TABLE Roska (x);"
        "INSERT INTO Roska WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
        "SELECT randomblob(2000) FROM n;";
    const QString a = laskutus(QStringLiteral("a.zeb"), {QStringLiteral("3.4.2007"), QStringLiteral("5.6.2008")});
    // Connections held by this process are closed first, so that the list has to open the file
    // anew and meets the journal as it does so.
    jet::CloseAllDatabases();
    testtuki::jataKirjoitusKesken(a, kirjoitus);

    frmVuodet& f = avaa();

    // The text after the check is worked out just when the check fails, and then raportit has an
    // element to show.
    EXPECT_TRUE(raportit.isEmpty()) << testtuki::raporttirivi(raportit[0]).toStdString();
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
    EXPECT_EQ(ruudukko(f), QStringList{a + QStringLiteral("|3.4.2007|5.6.2008")});
    // Rolling back removes the journal, so its absence shows that the write was undone and not
    // merely passed over.
    EXPECT_FALSE(QFileInfo::exists(a + QStringLiteral("-journal")));
    forms::Unload(&f);
    jet::CloseAllDatabases();

    // The first period is removed so that the second part has one file and gets the wording for
    // one.
    ASSERT_TRUE(QFile::remove(a));
    const QString b = laskutus(QStringLiteral("b.zeb"), {QStringLiteral("7.8.2009")});
    jet::CloseAllDatabases();
    testtuki::jataKirjoitusKesken(b, kirjoitus);
    // Undoing the write means writing to the database, which these permissions deny; the file can
    // then not be read either.
    ASSERT_TRUE(QFile::setPermissions(b, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    forms::seams::expectMessage(
        QStringLiteral("Laskutustietokantaa ei voi lukea:\n\nTietokannan ") + b + QStringLiteral(" kirjoitus jäi kesken (")
        + b + QStringLiteral("-journal), eikä sitä voi perua, koska tiedostoon tai sen kansioon ei ole "
                             "kirjoitusoikeutta. Sitä ei voi lukea, ennen kuin sen avaa käyttäjä, jolla on "
                             "kirjoitusoikeus.\n\nSe näkyy luettelossa ilman päivämääriä. Jos tiedosto on "
                             "vioittunut, palauta se varmuuskopiosta."));
    {
        // The list must be opened while this object exists; the braces end it before the checks
        // that follow.
        const testtuki::KayttajanOikeudet kayttajana;
        EXPECT_EQ(ruudukko(avaa()), QStringList{b + QStringLiteral("||")});
    }
    EXPECT_TRUE(raportit.isEmpty()) << testtuki::raporttirivi(raportit[0]).toStdString();
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    // The journal still has its content, so a user with write permission can undo the write later.
    EXPECT_GT(QFileInfo(b + QStringLiteral("-journal")).size(), 0);
}

// A named pipe with a database's name in the company folder is no period:
// passed over at once (opened, it would wait for a writer for good).
TEST_F(Kausiluettelo, ANamedPipeAmongTheDatabasesIsPassedOverAtOnce)
{
    // An ordinary period beside the pipe shows that the listing goes on and that the pipe gets no
    // row, not even one without dates.
    const QString a = laskutus(QStringLiteral("a.zeb"), {QStringLiteral("3.4.2007")});
    testtuki::Putki putki(kansio + QStringLiteral("putki.zeb"));
    ASSERT_TRUE(putki.tehty());

    frmVuodet& f = avaa();

    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_EQ(ruudukko(f), QStringList{a + QStringLiteral("|3.4.2007|3.4.2007")});
    // The row check alone would not tell whether the pipe had been opened and then left out; this
    // count does.
    EXPECT_EQ(putki.paastetyt(), 0) << "the list opened the pipe and waited for a writer";
}

// Four sources write into one list: the header upgrade, the repair stages, the stock log and the
// phase choice. Comparing the whole list therefore checks the order between them as well as the
// calls themselves.
TEST_F(Kausiluettelo, OpenUpgradesCompactsOpensTheStockLogAndShowsThePhaseChoiceInThatOrder)
{
    laskutus(QStringLiteral("2006.zeb"), {QStringLiteral("31.12.2006")});
    const QString toinen = laskutus(QStringLiteral("2007.zeb"), {QStringLiteral("1.1.2007")});
    QStringList kulku;
    LisaaKentatOtsikoihin.aseta([&] {
        // The path is noted as it is at the time of the call, which shows that it is set before
        // the first step and not after the last.
        kulku << QStringLiteral("otsikot ") + LaskutusTietokannanPolku + u' ' + QString::number(TyovaiheetKaytossa);
        return true;
    });
    se_AsetaKorjauksenVaiheKuuntelija([&](const QString& vaihe) { kulku << vaihe; });
    vml_AlustaVarastonmuutosloki.aseta([&] { kulku << QStringLiteral("loki ") + LaskutusTietokannanPolku; });
    NaytaAvaaVuosi.aseta([&] { kulku << QStringLiteral("valinta"); });

    frmVuodet& f = avaa();
    ASSERT_EQ(f.valittuTietokanta(), toinen);
    // Moving to the other row and back checks that the selection follows the current row; a
    // selection left behind would open 2006.zeb.
    f.grdVuodet->setRow(1);
    f.grdVuodet->setRow(0);
    f.cmdAvaa->press();

    EXPECT_EQ(kulku, (QStringList{QStringLiteral("otsikot ") + toinen + QStringLiteral(" -1"), QStringLiteral("tiivistetty"),
                                  QStringLiteral("tarkistettu"), QStringLiteral("loki ") + toinen,
                                  QStringLiteral("valinta")}));
    EXPECT_EQ(LaskutusTietokannanPolku, toinen);

    // A step not available yet stops there: nothing compacted, the list stays.
    kulku.clear();
    // Emptying the first hook while the later ones stay set shows that the chain is cut at that
    // step: any later step would leave a line in the list.
    LisaaKentatOtsikoihin.tyhjenna();
    f.grdVuodet->setRow(1);
    forms::seams::expectMessage(QStringLiteral("Toiminto ei ole vielä käytettävissä: LisaaKentatOtsikoihin."));
    f.cmdAvaa->press();
    EXPECT_TRUE(kulku.isEmpty());
    // The path already names the newly chosen period although the opening stopped, because it is
    // set before the first step is tried.
    EXPECT_EQ(LaskutusTietokannanPolku, kansio + QStringLiteral("2006.zeb"));
    EXPECT_EQ(forms::findForm(QStringLiteral("frmVuodet")), &f);
}

// Goes the whole round: company list, into the company, and back by the menu. The company windows
// take each other's place, so they are looked up by name after each change instead of through old
// references.
TEST_F(Kausiluettelo, ChangingTheCompanyEndsTheStampUnloadsEveryWindowAndShowsAFreshCompanyList)
{
    laskutus(QStringLiteral("2007.zeb"), {QStringLiteral("1.1.2007")});
    // Connects the windows to each other; without it the buttons here would not lead from one list
    // to the next.
    se_KytkeKuori();
    LisaaKentatAsiakaskortistoihin.aseta([] {});

    // From the company list into the company: the period list takes over.
    frmYritykset& luettelo = forms::get<frmYritykset>();
    luettelo.Show();
    ASSERT_EQ(luettelo.valittuNimi(), QStringLiteral("Acme Oy"));
    luettelo.cmdSiirryYritykseen->press();
    EXPECT_EQ(forms::findForm(QStringLiteral("frmYritykset")), nullptr);
    frmVuodet& f = forms::get<frmVuodet>();
    EXPECT_TRUE(f.visible());
    // By this route the caption is the one the company list hands over, not the usual one that
    // avaa gives.
    EXPECT_EQ(f.caption(), QStringLiteral("YRITYS:Acme Oy"));
    EXPECT_EQ(f.kaudet().rivit, 1);

    // A company made meanwhile shows in the fresh list.
    yritys(QStringLiteral("beta"), QStringLiteral("Beta Oy"), QStringLiteral("EURO"));
    // The clock moves from 10 to 11.30 so that the work has lasted some time when it is ended.
    asetaKello(12, 12, 2026, 11, 30);
    // The menu unloads the window it belongs to, so f must not be touched after this line.
    f.mnuVaihdaYritys->choose();

    EXPECT_EQ(forms::findForm(QStringLiteral("frmVuodet")), nullptr);
    // One form in all: neither the period list nor the old company list may be left loaded beside
    // the new one.
    ASSERT_EQ(forms::loadedForms().size(), 1);
    auto* uusi = static_cast<frmYritykset*>(forms::findForm(QStringLiteral("frmYritykset")));
    ASSERT_NE(uusi, nullptr);
    EXPECT_TRUE(uusi->visible());
    // Two rows, though the first company list was shown when there was one company, so the new
    // window has read the folders again.
    EXPECT_EQ(rivit(uusi->dataNaytaYritykset->databaseName()).size(), 2);

    // Opened shared and read-only, since the test just looks at the stamp.
    jet::Database db = jet::OpenDatabase(kansio + QStringLiteral("aikleima.oma"), false, true);
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT [Päättyi] FROM Aikaleima"), jet::dbOpenSnapshot);
    ASSERT_FALSE(rs.Eof());
    // The end column stays null while work goes on; a value there shows that changing the company
    // closed the stamp.
    EXPECT_FALSE(rs(0).Value().isNull());
    rs.Close();
    db.Close();
}

TEST_F(Kausiluettelo, TheGridPanelAndTheButtonsFollowTheWindowsSize)
{
    frmVuodet& f = avaa();
    // Twips are rounded to whole pixels.
    f.setClientSize(9000, 6000);
    // The margins are 150 at each side, hence 9000 - 300 = 8700 for the width. The panel ends at
    // 200 + 5000 = 5200 and the buttons begin at 6000 - 650 = 5350, which leaves them clear of
    // each other. The tolerance of 15 twips is one pixel at 96 dots to the inch.
    EXPECT_NEAR(f.SSPanel1->left(), 150, 15);
    EXPECT_NEAR(f.SSPanel1->top(), 200, 15);
    EXPECT_NEAR(f.SSPanel1->width(), 9000 - 300, 15);
    EXPECT_NEAR(f.SSPanel1->height(), 6000 - 1000, 15);
    for (forms::CommandButton* b : {f.cmdAvaa, f.cmdUusi, f.cmdTauko})
        EXPECT_NEAR(b->top(), 6000 - 650, 15) << b->name().toStdString();
    EXPECT_LT(f.cmdAvaa->left() + f.cmdAvaa->width(), f.cmdUusi->left());
    EXPECT_LT(f.cmdUusi->left() + f.cmdUusi->width(), f.cmdTauko->left());

    // Too small: nothing moves.
    f.setClientSize(280, 900);
    // Following this size would give a width of 280 - 300 = -20 and a height of 900 - 1000 = -100,
    // so the old positions must stay.
    EXPECT_NEAR(f.SSPanel1->width(), 9000 - 300, 15);
    EXPECT_NEAR(f.cmdTauko->top(), 6000 - 650, 15);
}

TEST_F(Kausiluettelo, TheMenusHandTheSelectedDatabaseToTheirServices)
{
    laskutus(QStringLiteral("2006.zeb"), {QStringLiteral("31.12.2006")});
    const QString valittu = laskutus(QStringLiteral("2007.zeb"), {QStringLiteral("1.1.2007")});
    frmVuodet& f = avaa();
    // The latest period is in row 0 after the swap and 2006.zeb in row 1. Going there and back
    // makes sure that the menus get the row chosen last.
    f.grdVuodet->setRow(1);
    ASSERT_EQ(f.valittuTietokanta(), kansio + QStringLiteral("2006.zeb"));
    f.grdVuodet->setRow(0);
    ASSERT_EQ(f.valittuTietokanta(), valittu);

    QStringList kutsut;
    TeeVarmuuskopio.aseta([&](const QString& t) { kutsut << QStringLiteral("varmuus ") + t; });
    KorjaaReskontranNullit.aseta([&](const QString& t) { kutsut << QStringLiteral("korjaa ") + t; });
    // The global path is noted beside the argument; the expected line has the same path twice, so
    // the item must set the global before it calls the service.
    HavitaMontaVanhaaLaskua.aseta([&](const QString& t) {
        kutsut << QStringLiteral("havita ") + t + u' ' + LaskutusTietokannanPolku;
        // The purge empties the period: the list shows it anew.
        jet::Database db = jet::OpenDatabase(t);
        // The rows go but the table stays, so the period is read as one without dates and not as
        // an unreadable file.
        db.Execute(QStringLiteral("DELETE * FROM Laskuotsikot"));
        db.Close();
    });
    KopioiEuroiksi.aseta([&] { kutsut << QStringLiteral("euroiksi"); });
    NaytaTietoja.aseta([&] { kutsut << QStringLiteral("tietoja"); });
    // Each item with the line its service should record; an empty string means that no service is
    // called. The purge comes last because it changes the data and the list is shown anew after
    // it.
    struct {
        forms::MenuItem* valikko;
        QString kutsu;
    } const tapaukset[] = {
        {f.mnuTiedostoTeeVarmuus, QStringLiteral("varmuus ") + valittu},
        {f.mnuTiedostoPalautaVarmuus, QString()},
        {f.mnuKorjaaTietokanta, QStringLiteral("korjaa ") + valittu},
        {f.mnuKopioiEuroiksi, QStringLiteral("euroiksi")},
        {f.mnuOhjeTietoja, QStringLiteral("tietoja")},
        {f.mnuPoistaMontaVanhaaLaskua, QStringLiteral("havita ") + valittu + u' ' + valittu},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.valikko->name().toStdString());
        kutsut.clear();
        // The restore is none: the item tells how it is done by hand.
        if (t.valikko == f.mnuTiedostoPalautaVarmuus)
            forms::seams::expectMessage(fe_VarmuuskopionPalautusohje(YritysKansio));
        t.valikko->choose();
        // For the restore item this shows that its instructions were really shown; for the others
        // nothing is waiting.
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        EXPECT_EQ(kutsut, t.kutsu.isEmpty() ? QStringList() : QStringList{t.kutsu});
    }
    // Fetched again, because the list may be another window after the purge and f may no longer
    // stand for it.
    frmVuodet& uusi = forms::get<frmVuodet>();
    EXPECT_EQ(uusi.caption(), QStringLiteral("KOLVEK LASKUTUS - Acme Oy"));
    // With its invoices gone, 2007.zeb has no last date, so nothing is swapped and 2006.zeb stays
    // first as in the listing.
    EXPECT_EQ(uusi.kaudet().solut[0], (QStringList{kansio + QStringLiteral("2006.zeb"), QStringLiteral("31.12.2006"),
                                                   QStringLiteral("31.12.2006")}));
    EXPECT_EQ(uusi.kaudet().solut[1], (QStringList{valittu, QString(), QString()}));

    // "Tauolle" asks first; No leaves the work as it was.
    forms::seams::expectMessage(QStringLiteral("Leimaanko tauon alkaneeksi?"), forms::vbNo);
    uusi.cmdTauko->press();
    EXPECT_TRUE(uusi.visible());
}

// Making a company leads straight to its period list, without a stop at the company list. The
// dialog is filled in by a driver that runs within the button's press.
TEST_F(Kausiluettelo, ANewCompanyOpensItsEmptyPeriodList)
{
    se_KytkeKuori();
    forms::get<frmYritykset>().Show();
    forms::seams::setModalDriver(QStringLiteral("frmLuoUusiYritys"), [](forms::Form& lomake) {
        auto& f = static_cast<frmLuoUusiYritys&>(lomake);
        f.txtNimi->setText(QStringLiteral("Uusi Oy"));
        f.cboRy->setText(QStringLiteral("EURO"));
        f.cmdOK->press();
    });
    forms::get<frmYritykset>().cmdLuoUusiYritys->press();
    // The driver is taken away once it has served, so that it does not answer a later window of
    // the same name.
    forms::seams::clearModalDriver(QStringLiteral("frmLuoUusiYritys"));

    ASSERT_EQ(forms::loadedForms().size(), 1);
    auto* f = static_cast<frmVuodet*>(forms::findForm(QStringLiteral("frmVuodet")));
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->visible());
    EXPECT_EQ(f->caption(), QStringLiteral("KOLVEK LASKUTUS - Uusi Oy"));
    EXPECT_EQ(f->kaudet().rivit, 0);
    EXPECT_FALSE(f->cmdAvaa->visible());
    // The globals now point to the new company, so its time stamp is ended there before the test
    // finishes.
    se_Aikaleima(YritysNimi, YritysKansio, QStringLiteral("päättyi"));
}

} // namespace

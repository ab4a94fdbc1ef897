// Maintenance-contract invoicing: the queue file and its import, the code
// test, the rows fetched for a customer, the submenu and the buttons, and
// the installation marker read at start-up.

#include "orders/contracts/yllapitolaskutus.h"

#include "invoicing/entry/laskuikkuna.h"
#include "platform/forms/application.h"
#include "platform/forms/menu.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/runtime/files.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/settings/ohjelmanasetukset.h"
#include "shell/startup/yleisrutiinit.h"
#include "support/kaksiohjelmaa.h"
#include "support/kansiot.h"
#include "support/linkit.h"
#include "support/raportit.h"
#include "support/tiedostokoko.h"
#include "../textimport/tuontitesti.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

using namespace kolvek;
using namespace testtuki;

namespace {

// Every queue run that finds its database asks this first: Yes makes it a test run, No writes the
// whole queue.
const QString Kysymys = QStringLiteral("Tulostetaanko testiajo");
const QString EiKantaa = QStringLiteral("Ylläpitosopimusten tietokantaa ei ole määritelty.");

// One row for the contract table. The texts are UTF-8, and the contract number and business ID are
// not given here but derived from the key.
struct Sopimus {
    int avain;
    const char* nimi;
    // Codes separated by single spaces. Two spaces in a row leave an empty field between them,
    // which produces no invoice row. Each code becomes a product number with Y in front, so "A B"
    // gives YA and YB.
    const char* ohj;
    // Start text searched for the period markers in the settings; the marker found decides how
    // many months are invoiced, and an empty text gives 12.
    const char* pvm;
    // Any text here, such as "irtisanottu", keeps the contract out of the queue.
    const char* poikkeus;
};

class Yllapitolaskutus : public TuontiTesti {
protected:
    void SetUp() override
    {
        TuontiTesti::SetUp();
        se_KytkeYllapitolaskutus();
    }

    QString kanta() const { return yritysKansio() + QStringLiteral("sopimukset.db"); }
    // The tests never pass this path to the program, which has to arrive at the same name in the
    // company folder by itself.
    QString jono() const { return yritysKansio() + QStringLiteral("ypjono.txt"); }

    // Builds the contract database and points the settings at it. A test that skips this call runs
    // with no database defined.
    void sopimukset(const QList<Sopimus>& rivit)
    {
        jet::Database db = jet::CreateDatabase(kanta(), JetKieliasetus);
        // The inserts below name no columns, so their values must keep the order of this list.
        db.Execute(QStringLiteral("CREATE TABLE osokone (avain DOUBLE, Nimi TEXT(50), YP_OHJ TEXT(255), YP_SOP_NRO "
                                  "TEXT(20), [Y-tunnus] TEXT(20), YP_PVM TEXT(20), YP_laskupoikkeus TEXT(50))"));
        // A key of 100 gives contract number S100 and business ID 123-100, the values the queue
        // and the imported invoices are later compared with.
        for (const Sopimus& s : rivit)
            db.Execute(QStringLiteral("INSERT INTO osokone VALUES (?, ?, ?, ?, ?, ?, ?)"),
                       {double(s.avain), QString::fromUtf8(s.nimi), QString::fromUtf8(s.ohj),
                        QStringLiteral("S") + QString::number(s.avain), QStringLiteral("123-") + QString::number(s.avain),
                        QString::fromUtf8(s.pvm), QString::fromUtf8(s.poikkeus)});
        // Closed before the settings name the file, so the program opens a finished database.
        db.Close();
        asetus(AsetusYpTietokanta, kanta());
        // The queue run and the row fetch have marker lists of their own: 02-05 shortens a queued
        // invoice, 02-06 a fetched one. One list has spaces after its commas and the other none,
        // and both must be understood.
        asetus(AsetusYpJononAlkukaudet, QStringLiteral("01-05, 02-05, 03-05"));
        asetus(AsetusYpRivienAlkukaudet, QStringLiteral("01-06,02-06,03-06"));
    }
    static void asetus(const char* avain, const QString& arvo)
    {
        se_IniKirjoita(OhjelmanAsetustiedosto(), {}, QString::fromLatin1(avain), arvo);
    }

    // The queue run answered; the caption seen at its closing message.
    QString ajaJono(bool testi, int kirjoitettu)
    {
        // Filled while the closing message is up, when the caption still shows the progress; once
        // the run has returned, the window has its ordinary caption back.
        QString otsikko;
        forms::seams::expectMessage(Kysymys, testi ? forms::vbYes : forms::vbNo);
        // The number expected is that of invoices written, not of contracts read, so a wrongly
        // skipped or added contract already shows up here.
        forms::seams::expectMessage(QStringLiteral("Tallennettu ") + QString::number(kirjoitettu) +
                                        QStringLiteral(" laskua tiedostoon ") + jono(),
                                    forms::vbOK, [&] {
                                        otsikko = lasku->caption();
                                        const QString kansio = kuvaKansio(QStringLiteral("yllapito"));
                                        if (!kansio.isEmpty())
                                            otsikonKanssa(*lasku, kansio + QStringLiteral("ajossa.png"));
                                    });
        QyYpLsNyt();
        return otsikko;
    }
    // The window as a picture under a title bar of its caption, which a
    // grab of the widget alone leaves out.
    static void otsikonKanssa(QWidget& ikkuna, const QString& polku)
    {
        const QPixmap kuva = ikkuna.grab();
        // The canvas is made this many pixels taller than the grabbed window, and the grab is
        // drawn that far down, so the bar covers none of it.
        constexpr int Palkki = 26;
        QImage kokonainen(kuva.width(), kuva.height() + Palkki, QImage::Format_RGB32);
        kokonainen.fill(QColor(0, 84, 147));
        QPainter p(&kokonainen);
        p.setPen(Qt::white);
        p.drawText(QRect(8, 0, kuva.width() - 8, Palkki), Qt::AlignVCenter | Qt::AlignLeft,
                   static_cast<forms::Form&>(ikkuna).caption());
        p.drawPixmap(0, Palkki, kuva);
        // Painting is finished before the image is saved.
        p.end();
        kokonainen.save(polku);
    }
    // Reads the invoice window's rows from its work database, one string per row with the columns
    // joined by a bar. A code without a product card shows an empty name, as in "YC||12".
    QStringList ikkunanRivit() const
    {
        return sarake(TilapaisKansio + QStringLiteral("trividb.tmp"),
                      QStringLiteral("SELECT Tuotenumero, Nimike, Määrä FROM Tuoterivit"));
    }
};

// The result is 12 less the marker's place counted from 1: "01-05" stands first and gives 11,
// "02-05" second and gives 10. A text holding no marker gives the full 12.
TEST_F(Yllapitolaskutus, TheMonthsFollowTheFirstMarkerTheStartTextHolds)
{
    // The empty third marker must be passed over. Every text contains the empty string, so taking
    // it as a match would turn the 12 expected for "12-04" into 9.
    const QStringList m{QStringLiteral("01-05"), QStringLiteral("02-05"), QString()};
    const struct {
        const char* pvm;
        const char* kuukaudet;
    } tapaukset[] = {{"1.2.2005 (02-05)", "10"}, {"01-05", "11"}, {"12-04", "12"}, {"", "12"}};
    for (const auto& t : tapaukset)
        EXPECT_EQ(fe_YpKuukaudet(QString::fromLatin1(t.pvm), m), QString::fromLatin1(t.kuukaudet)) << t.pvm;
    // At most two fields are returned, so B and C are cut off, while the empty field between the
    // two spaces counts as one of the two.
    EXPECT_EQ(fe_YpKentat(QStringLiteral("A  B C"), 2), (QStringList{"A", ""}));
}

TEST_F(Yllapitolaskutus, TheQueueFileHoldsOneInvoicePerContractWithoutExceptionAndImportsByNumber)
{
    // Aalto has two codes and a shortened period, Berg an empty field between its codes, Cedar an
    // exception, and Dahl only spaces for codes. Two invoices are therefore written out of four
    // contracts.
    sopimukset({{100, "Aalto", "A B", "02-05", ""},
                {200, "Berg", "C  D", "", ""},
                {300, "Cedar", "A", "", "irtisanottu"},
                {400, "Dahl", "  ", "", ""}});
    // An older queue is in place, and the new one must replace it rather than be added after it.
    vb::writeLines(jono(), {QStringLiteral("vanha")});
    // The first number counts invoices written and the second the contracts in the table, so the
    // last progress text stands at 2 of 4.
    EXPECT_EQ(ajaJono(false, 2), "Tallennan laskua 2 / 4 odota...") << "the exception takes no number";
    EXPECT_EQ(lasku->caption(), "Laskun syöttö");
    EXPECT_FALSE(QFile::exists(jono() + QStringLiteral(".tmp")));

    const QStringList rivit = vb::readLines(jono());
    // The invoice head takes 29 lines: five empty, the customer number, twenty empty, then the
    // contract number, the business ID and one more empty line. QStringList(5) makes five empty
    // strings, not a list holding "5".
    QStringList odotettu = QStringList(5) << QStringLiteral("100") << QStringList(20);
    odotettu << QStringLiteral("S100") << QStringLiteral("Y-tunnus:123-100") << QString();
    // An invoice row takes 14 lines: code, two empty, quantity, ten empty. The quantity is 10
    // months, because 02-05 is the second marker in the queue's list.
    odotettu << QStringLiteral("YA") << QString() << QString() << QStringLiteral("10") << QStringList(10);
    odotettu << QStringLiteral("YB") << QString() << QString() << QStringLiteral("10") << QStringList(10);
    // A lone asterisk ends each invoice, which lets other tests count the invoices by counting
    // these lines.
    odotettu << QStringLiteral("*");
    EXPECT_EQ(rivit.mid(0, odotettu.size()), odotettu);
    const QStringList toinen = rivit.mid(odotettu.size());
    // 29 lines of head, two rows of 14 and the closing asterisk make 58. A row written for the
    // empty field between C and D would make it 72.
    EXPECT_EQ(toinen.size(), 29 + 2 * 14 + 1) << "the empty field writes no row";
    EXPECT_EQ(toinen.value(29), "YC");
    EXPECT_EQ(toinen.value(29 + 14), "YD");
    // Fourth line of the first row, its quantity. Berg has no start text, so the full 12 months
    // are charged.
    EXPECT_EQ(toinen.value(29 + 3), "12");

    // The cards bear longer names than the contracts, Aalto Oy against Aalto, so the invoices
    // below show that the import takes the name from the card found by the customer number.
    lisaaKortti(QStringLiteral("100"), QStringLiteral("Aalto Oy"), QStringLiteral("Katu 1"), QStringLiteral("Oulu"));
    lisaaKortti(QStringLiteral("200"), QStringLiteral("Berg Ab"), QStringLiteral("Tie 2"), QStringLiteral("Vaasa"));
    // With a unit price of 10 the net sum is ten times the months: 100 for Aalto's rows and 120
    // for Berg's.
    for (const char* t : {"YA", "YB", "YC", "YD"})
        lisaaHinnoiteltuTuote(QString::fromLatin1(t), QStringLiteral("Huolto ") + QString::fromLatin1(t), 10,
                              QStringLiteral("22"));
    TuoLaskutTiedostosta(jono());
    EXPECT_EQ(laskut(QStringLiteral("Asiakasnumero, Laskutusnimi, Viitteemme, Viitteenne")),
              (QStringList{"100|Aalto Oy|S100|Y-tunnus:123-100", "200|Berg Ab|S200|Y-tunnus:123-200"}));
    EXPECT_EQ(tuoterivit(QStringLiteral("Tuotenumero, Nimike, Määrä, [netto mk]")),
              (QStringList{"YA|Huolto YA|10|100", "YB|Huolto YB|10|100", "YC|Huolto YC|12|120",
                           "YD|Huolto YD|12|120"}));
    // Still the two cards added above: the import has found its customers and made no new ones.
    EXPECT_EQ(kortit().size(), 2);
    EXPECT_TRUE(raportit.isEmpty());
}

// Six contracts qualify, but the test run stops at four, both in the closing message and in the
// file.
TEST_F(Yllapitolaskutus, ATestRunWritesAtMostFourInvoices)
{
    QList<Sopimus> s;
    const char* const nimet[] = {"a", "b", "c", "d", "e", "f"};
    for (int i = 0; i < 6; ++i)
        s.append({i + 1, nimet[i], "A", "", ""});
    sopimukset(s);
    ajaJono(true, 4);
    EXPECT_EQ(vb::readLines(jono()).count(QStringLiteral("*")), 4);
}

TEST_F(Yllapitolaskutus, AQueueThatCannotBeWrittenLeavesTheOldFileAndIsReportedUnderTheWindow)
{
    sopimukset({{100, "Aalto", "A", "", ""}});
    vb::writeLines(jono(), {QStringLiteral("vanha")});
    // Only the question is expected. A run that fails ends in a report and not in the message
    // telling how many invoices were saved.
    forms::seams::expectMessage(Kysymys, forms::vbNo);
    {
        // A full disk: the queue's bytes go past what a file may hold.
        const testtuki::TiedostokokoRaja raja(100);
        QyYpLsNyt();
    }
    // Hidden files are listed too, so a half-written work file left behind under this pattern
    // would be found.
    EXPECT_TRUE(QDir(yritysKansio()).entryList({QStringLiteral("~ypjono*")}, QDir::Files | QDir::Hidden).isEmpty());
    // Stops the test here if there is no report, since front() on an empty list is undefined.
    ASSERT_EQ(raportit.size(), 1);
    // Compares the first three fields, the error number, the window and the routine, and leaves
    // the rest of the report line out.
    EXPECT_EQ(raporttirivi(raportit.front()).section(u'|', 0, 2), "9811|frmLasku|QyYpLs");
    raportit.clear();
    // The old queue must survive whole: the new one may take its name only after it has been
    // written completely.
    EXPECT_EQ(vb::readLines(jono()), QStringList{"vanha"});
    EXPECT_EQ(lasku->caption(), "Laskun syöttö");
}

// Whatever stands at the old work file's name or at the queue's own (a link
// to a file elsewhere, another name of one, a pipe): the queue is written
// into a file of the program's own renamed in, the file elsewhere stays as
// it was and the pipe is never opened; the old work name is left alone.
TEST_F(Yllapitolaskutus, TheQueueIsWrittenThroughNothingStandingAtItsNames)
{
    sopimukset({{100, "Aalto", "A", "", ""}});
    QTemporaryDir muualla;
    ASSERT_TRUE(muualla.isValid());
    const QString ulkona = muualla.path() + QStringLiteral("/ulkona.txt");
    const QByteArray alkuperainen("ulkopuolinen tiedosto 30 tavua");
    // Six rounds, two names by three kinds of obstacle. A hard link shares its inode with the file
    // elsewhere, so writing in place would change that file just as writing through a symbolic
    // link would.
    for (const QString& nimi : {jono() + QStringLiteral(".tmp"), jono()}) {
        for (const char* laji : {"linkki", "kova linkki", "putki"}) {
            SCOPED_TRACE(nimi.toStdString() + " " + laji);
            // Both names are cleared, since the round before leaves a queue and perhaps its
            // obstacle, and a link can't be made at a name already taken. Removing a link leaves
            // its target alone.
            QFile::remove(jono());
            QFile::remove(jono() + QStringLiteral(".tmp"));
            // Written anew each round, so damage done in one round isn't counted again in the
            // next.
            kirjoitaTiedosto(ulkona, alkuperainen);
            const QByteArray n = QFile::encodeName(nimi);
            ASSERT_TRUE(testtuki::istuta(laji, ulkona, nimi));
            struct stat ennen = {};
            // lstat looks at a symbolic link itself and not at the file it points to, so the
            // comparison further down is about the planted object.
            ASSERT_EQ(::lstat(n.constData(), &ennen), 0);

            // Opening a pipe for writing with no reader waits for one, so a run that did so would
            // hang here instead of failing a check.
            ajaJono(false, 1);
            EXPECT_TRUE(raportit.isEmpty());
            raportit.clear();
            EXPECT_EQ(lueTiedosto(ulkona), alkuperainen);
            EXPECT_TRUE(vb::isPlainFile(jono()));
            EXPECT_EQ(vb::readLines(jono()).count(QStringLiteral("*")), 1);
            // The sixth line holds the customer number, after the five empty ones that open an
            // invoice.
            EXPECT_EQ(vb::readLines(jono()).value(5), QStringLiteral("100"));
            // The object at the old work name must still be the very same one, with its inode and
            // mode unchanged. At the queue's own name the opposite is wanted: there the new file
            // takes its place.
            if (nimi != jono()) {
                struct stat jalkeen = {};
                ASSERT_EQ(::lstat(n.constData(), &jalkeen), 0);
                EXPECT_EQ(jalkeen.st_ino, ennen.st_ino);
                EXPECT_EQ(jalkeen.st_mode, ennen.st_mode);
            }
            EXPECT_TRUE(
                QDir(yritysKansio()).entryList({QStringLiteral("~ypjono*")}, QDir::Files | QDir::Hidden).isEmpty());
        }
    }
}

TEST_F(Yllapitolaskutus, WithoutADatabaseEveryEntrySaysSoAndDoesNothing)
{
    // A customer number is filled in, so the fetch can stop only at the missing database and not
    // at an empty field.
    lasku->txtAsno->setText(QStringLiteral("100"));
    // One message for each of the three entries called below.
    for (int i = 0; i < 3; ++i)
        forms::seams::expectMessage(EiKantaa, forms::vbOK);
    QyYpLsNyt();
    QyYpLsKoodiTestausNyt();
    QyYpLsHaeAsiakkaanKooditNyt(1);
    EXPECT_FALSE(QFile::exists(jono()));
    EXPECT_TRUE(ikkunanRivit().isEmpty());
}

TEST_F(Yllapitolaskutus, TheCodeTestTypesEachDistinctCodeAndCountsThemOntoTheClipboard)
{
    // Lower-case "a" and "A" count as one code, so A is found twice and B once.
    sopimukset({{100, "Aalto", "a b", "", ""}, {200, "Berg", "A", "", ""}});
    // Only YA gets a product card. YB is typed into the window all the same and shows by its empty
    // name that the card is missing.
    lisaaHinnoiteltuTuote(QStringLiteral("YA"), QStringLiteral("Huolto A"), 10, QStringLiteral("22"));
    forms::seams::expectMessage(QStringLiteral("Leikepöydälle tallennettu 2 koodia"));
    QyYpLsKoodiTestausNyt();
    EXPECT_EQ(forms::clipboardGetText(), "A - 2\r\nB - 1\r\n");
    EXPECT_EQ(ikkunanRivit(), (QStringList{"YA|Huolto A|1", "YB||1"}));
    EXPECT_TRUE(raportit.isEmpty());
}

// Button 0 fetches by the delivery customer's number and button 1 by the billing customer's. The
// second press adds its row after the earlier ones instead of replacing them.
TEST_F(Yllapitolaskutus, TheButtonsFetchTheDeliveryOrTheBillingCustomersRows)
{
    // The row fetch uses its own markers, in which 02-06 stands second, so customer 100 gets 10
    // months, while 200 without a start text gets 12.
    sopimukset({{100, "Aalto", "A", "02-06", ""}, {200, "Berg", "B  C", "", ""}});
    lisaaHinnoiteltuTuote(QStringLiteral("YB"), QStringLiteral("Huolto B"), 10, QStringLiteral("22"));
    lasku->txtAsno->setText(QStringLiteral("100"));
    lasku->txtToimAsno->setText(QStringLiteral("200"));
    lasku->cmdHaeYpRivit(0)->press();
    EXPECT_EQ(ikkunanRivit(), (QStringList{"YB|Huolto B|12", "YC||12"}));
    lasku->cmdHaeYpRivit(1)->press();
    EXPECT_EQ(ikkunanRivit(), (QStringList{"YB|Huolto B|12", "YC||12", "YA||10"}));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Yllapitolaskutus, ACustomerNumberThatIsNoWholeNumberFetchesNothing)
{
    sopimukset({{100, "Aalto", "A", "", ""}});
    // Two of these begin with 100, a customer that exists, so reading only the leading digits
    // would fetch a row. The number must be whole from end to end, and a refusal brings neither a
    // message nor a report.
    for (const char* n : {"100 OR 1=1", "1'00", "-100", "100.5"}) {
        lasku->txtAsno->setText(QString::fromLatin1(n));
        QyYpLsHaeAsiakkaanKooditNyt(1);
        EXPECT_TRUE(ikkunanRivit().isEmpty()) << n;
    }
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Yllapitolaskutus, TheMarkerFileShowsTheSubmenuWhoseEntriesSwitchTheModes)
{
    // The fixture's window is dropped, so the one fetched further down is made after the marker
    // has been read and can show the submenu.
    forms::Unload(*lasku);
    // The start-up's values, the fixture's temporary folder kept.
    const QString tilapainen = TilapaisKansio;
    // Run first without the marker file, to show that the value is 0 until the file exists.
    AsetaKaynnistysarvot();
    EXPECT_EQ(SisainenAsennus, 0);
    // The file is written empty: its presence alone switches the value to -1.
    vb::writeLines(OhjelmaKansio + QStringLiteral("qyls.oma"), {});
    AsetaKaynnistysarvot();
    // Put back only after the second start-up call, because ikkunanRivit() looks for the work
    // database in this folder.
    TilapaisKansio = tilapainen;
    EXPECT_EQ(SisainenAsennus, -1);

    frmLasku& l = forms::get<frmLasku>();
    l.Show();
    auto* alivalikko = dynamic_cast<forms::MenuItem*>(l.control(QStringLiteral("mnuQyYpLs")));
    ASSERT_NE(alivalikko, nullptr);
    EXPECT_TRUE(alivalikko->visible());
    EXPECT_EQ(alivalikko->caption(), "&Brimtain ylläpitosopimuslaskutus");
    QStringList kohdat;
    // Fixes the names, the captions and the order of the entries. The order matters below, where
    // entries are chosen by their index.
    for (const forms::MenuItem* m : alivalikko->items())
        kohdat << m->objectName() + u'=' + m->caption();
    EXPECT_EQ(kohdat, (QStringList{"mnuQyYpLsTee=Tee &Brimtain ylläpitosopimuslaskut",
                                   "mnuQyYpLsTestaa=Testaa yp-koodien löytyminen ",
                                   "mnuHlaYp(1)=Hae laskutusasiakkaan yp-laskurivit",
                                   "mnuHlaYp(2)=Hae toimitusasiakkaan yp-laskurivit",
                                   "mnuYPlaskutuspaalle=Kytke yp-laskutus päälle (alennukset pois)",
                                   "mnuQyYpRivit=Kytke yp-rivien hakeminen päälle, kun asiakas haettu rivitilaan"}));
    // Switching contract invoicing on must leave the automatic row fetch as it was; the next entry
    // switches that one by itself.
    alivalikko->items()[4]->choose();
    EXPECT_EQ(YpLaskutus, -1);
    EXPECT_EQ(YpRivienHaku, 0);
    alivalikko->items()[5]->choose();
    EXPECT_EQ(YpRivienHaku, -1);

    // The fetch entries and the run reach their routines.
    sopimukset({{100, "Aalto", "A", "", ""}});
    l.txtAsno->setText(QStringLiteral("100"));
    alivalikko->items()[2]->choose();
    // The contract has no start text and YA no product card, hence 12 months and an empty name.
    EXPECT_EQ(ikkunanRivit(), QStringList{"YA||12"});
    forms::seams::expectMessage(Kysymys, forms::vbNo);
    forms::seams::expectMessage(QStringLiteral("Tallennettu 1 laskua tiedostoon ") + jono());
    alivalikko->items()[0]->choose();
    EXPECT_TRUE(raportit.isEmpty());
}

// Two programs writing the queue of one company folder at once: each takes
// its turn, and the queue left is one program's whole queue.
TEST_F(Yllapitolaskutus, TwoProgramsWritingTheQueueAtOnceLeaveItWhole)
{
    constexpr int Sopimuksia = 400;
    // The same test body also runs in the programs started further down. They take this branch,
    // work in the parent's folder and return before the parent's part.
    if (KaksiOhjelmaa::lapsena()) {
        YritysKansio = KaksiOhjelmaa::kansio();
        asetus(AsetusYpTietokanta, YritysKansio + QStringLiteral("sopimukset.db"));
        asetus(AsetusYpJononAlkukaudet, QStringLiteral("01-05, 02-05, 03-05"));
        const QString polku = YritysKansio + QStringLiteral("ypjono.txt");
        // The first round's answers are registered before lahtoviiva(), so after it each program
        // goes straight into its run.
        forms::seams::expectMessage(Kysymys, forms::vbNo);
        forms::seams::expectMessage(QStringLiteral("Tallennettu ") + QString::number(Sopimuksia) +
                                        QStringLiteral(" laskua tiedostoon ") + polku,
                                    forms::vbOK);
        KaksiOhjelmaa::lahtoviiva();
        // Three runs in each program give the two more chances to meet. Expected messages are used
        // up by a run, so later rounds register theirs again.
        for (int kierros = 0; kierros < 3; ++kierros) {
            if (kierros > 0) {
                forms::seams::expectMessage(Kysymys, forms::vbNo);
                forms::seams::expectMessage(QStringLiteral("Tallennettu ") + QString::number(Sopimuksia) +
                                                QStringLiteral(" laskua tiedostoon ") + polku,
                                            forms::vbOK);
            }
            QyYpLsNyt();
        }
        EXPECT_TRUE(raportit.isEmpty());
        return;
    }
    QList<Sopimus> rivit;
    // Each invoice has two rows and so 58 lines, which makes the queue 400 × 58 = 23200 lines
    // long.
    for (int i = 1; i <= Sopimuksia; ++i)
        rivit.append({i, "Asiakas", "A B", "02-05", ""});
    sopimukset(rivit);
    vb::writeLines(jono(), {QStringLiteral("vanha")});
    // One undisturbed run gives the queue to compare with. Both programs read the same contracts,
    // so whichever finishes last must leave exactly these lines; a mixture or a cut file would
    // differ.
    const QStringList kokonainen = [&] {
        forms::seams::expectMessage(Kysymys, forms::vbNo);
        forms::seams::expectMessage(QStringLiteral("Tallennettu ") + QString::number(Sopimuksia) +
                                        QStringLiteral(" laskua tiedostoon ") + jono(),
                                    forms::vbOK);
        QyYpLsNyt();
        return vb::readLines(jono());
    }();
    // Removed so that the comparison at the end can't succeed on the file this reference run left.
    QFile::remove(jono());

    KaksiOhjelmaa ohjelmat(yritysKansio());
    // The queue is read only after both programs have ended.
    ohjelmat.odota();
    EXPECT_EQ(vb::readLines(jono()), kokonainen);
    EXPECT_FALSE(QFile::exists(jono() + QStringLiteral(".tmp")));
}

} // namespace

// The purge of old invoices: the range's checks and messages, which stored
// documents are candidates, the numbered backup made and checked before
// anything goes, and a billing file that is whole whatever fails.

#include "invoicing/deleting/vanhojenpoisto.h"

#include "invoicing/deleting/frmVanhPois.h"
#include "invoicing/deleting/laskunpoisto.h"
#include "invoicing/entry/laskutesti.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "shared/system/tyolukko.h"
#include "shell/periods/kirjoitusasut.h"
#include "support/kaksiohjelmaa.h"
#include "support/lapsiohjelma.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QThread>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QFileInfo>

using namespace kolvek;
using namespace testtuki;

namespace {

// Purges ranges of old invoices and receipts from a billing database and checks the messages, the
// rows left and the numbered backups. The fixture fills eight documents with different ledger
// states, havita drives the purge dialog, and numerot turns the four tables of a file into lines
// that can be compared, for the database and its backups alike. Stage listeners raise errors or
// halt the work at a named point. Tests about several workstations start this test program again
// as child processes, which meet over marker files in the company folder.
const QString Otsikko = QStringLiteral("Vanhojen laskujen poistaminen");
const QString EiPoistettavia = QStringLiteral("Valitsemallasi välillä ei ole poistettavia laskuja.");
// Shown when one end of the range is a receipt number and the other is not, as in 1K to 100.
const QString Kuittiviesti = QStringLiteral(
    "Jos haluat poistaa kuitteja, syötä sekä alku- että loppulaatikkoon kuitinnumero, esimerkiksi 123K");

// The count takes in receipts as well as invoices.
QString kysymys(int maara)
{
    return QStringLiteral("Valitsemallasi välillä oli ") + QString::number(maara)
           + QStringLiteral(" laskua tai kuittia. Poistetaanko ne?");
}

class VanhojenPoisto : public LaskuTesti {
protected:
    void SetUp() override
    {
        LaskuTesti::SetUp();
        taytaKanta();
    }

    // Kept apart from SetUp because the range test makes a new file for each case and fills it
    // again.
    void taytaKanta()
    {
        jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
        // Number, date, ledger state: 3 open, 50 partly paid, 2 without a
        // ledger row, the receipts state 5.
        const struct {
            const char* numero;
            const char* paiva;
            const char* tila;
        } laskut[] = {
            {"1", "1.1.2000", "3"},   {"2", "2.1.2000", nullptr}, {"3", "3.1.2000", "1"},
            {"50", "4.2.2000", "2"},  {"100", "5.3.2000", "3"},   {"101", "6.3.2000", "3"},
            {"1K", "7.3.2000", "5"},  {"100K", "", "5"},
        };
        int tunniste = 0;
        // Identifiers are handed out in the order of the list, so invoice 3 gets 3, 50 gets 4, 1K
        // gets 7 and 100K gets 8. The ranges by Laskuntunniste below rest on this.
        for (const auto& l : laskut) {
            const QString id = QString::number(++tunniste);
            const QString numero = QString::fromLatin1(l.numero);
            db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero, Päivämäärä, Eräpäivä) "
                                      "VALUES (?, ?, ?, ?)"),
                       {id, numero, QString::fromLatin1(l.paiva), QString::fromLatin1(l.paiva)});
            db.Execute(QStringLiteral("INSERT INTO Tuoterivit (Laskuntunniste, Laskunnumero, Määrä) VALUES (?, ?, 1)"),
                       {id, numero});
            db.Execute(QStringLiteral("INSERT INTO [ALV-erittely] (Laskuntunniste, Laskunnumero) VALUES (?, ?)"),
                       {id, numero});
            // Invoice 2 has no state and so gets no ledger row; its absence counts as nothing
            // owed, and the purge takes it.
            if (l.tila)
                db.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste, Laskunnumero, Tila) "
                                          "VALUES (?, ?, ?, ?)"),
                           {id, id, numero, QString::fromLatin1(l.tila)});
        }
        db.Close();
        // Refreshed at each filling, as the reference for "nothing was deleted" and for the
        // content of a backup.
        alkuperaiset = numerot();
    }
    void TearDown() override
    {
        se_AsetaPoistonVaiheKuuntelija({});
        se_AsetaKorjauksenVaiheKuuntelija({});
        // One test shortens the wait to 300; this value is put back for the tests after it.
        se_AsetaPoistonOdotus(60000);
        LaskuTesti::TearDown();
    }

    // The purge dialog driven: field, range, all, then "&Hävitä laskut!".
    // True when the dialog closed itself.
    bool havita(const QString& kentta, const QString& alku, const QString& loppu, bool kaikki = false)
    {
        // The modal routine hands back nothing about how the dialog ended, so the driver notes it
        // here.
        bool suljettu = false;
        forms::seams::setModalDriver(QStringLiteral("frmVanhPois"), [&](forms::Form& lomake) {
            auto& f = static_cast<frmVanhPois&>(lomake);
            EXPECT_EQ(f.lblPolku->caption(), LaskutusTietokannanPolku);
            f.lstKentta->setText(kentta);
            f.txtAlku->setText(alku);
            f.txtLoppu->setText(loppu);
            f.chkKaikkiPois->setValue(kaikki ? 1 : 0);
            f.cmdPoista->press();
            // The dialog closes itself after a purge and stays open after a refusal, a No or a
            // failure. In the latter case the driver cancels it, or the routine would not return.
            suljettu = !f.isLoaded();
            if (!suljettu)
                f.cmdPeruuta->press();
        });
        HavitaMontaVanhaaLaskuaNyt(LaskutusTietokannanPolku);
        return suljettu;
    }

    // Gives one line for each table, such as "Laskuotsikot:3,50,101", in the order of the
    // identifiers and not of the numbers. A row left behind in just one table is therefore seen.
    // The default path is read at the time of the call, so it follows changes to the global.
    static QStringList numerot(const QString& tietokanta = LaskutusTietokannanPolku)
    {
        jet::Database db = jet::OpenDatabase(tietokanta, false, true);
        QStringList t;
        for (const char* taulu : {"Laskuotsikot", "Tuoterivit", "ALV-erittely", "Reskontra"}) {
            jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Laskunnumero FROM [")
                                                     + QString::fromLatin1(taulu)
                                                     + QStringLiteral("] ORDER BY Laskuntunniste"),
                                                 jet::dbOpenSnapshot);
            QStringList rivit;
            for (; !rs.Eof(); rs.MoveNext())
                rivit << rs(0).Value().toStringOr();
            t << QString::fromLatin1(taulu) + u':' + rivit.join(u',');
        }
        db.Close();
        return t;
    }
    static QString kopio(const char* paate)
    {
        // The last three characters are replaced: "laskut.zeb" with "001" becomes "laskut.001" in
        // the same folder.
        return LaskutusTietokannanPolku.left(LaskutusTietokannanPolku.size() - 3) + QString::fromLatin1(paate);
    }

    QStringList alkuperaiset;
};

TEST_F(VanhojenPoisto, NumbersOneToHundredTakeThePaidInvoicesAndTheReceipts)
{
    // The five are 1, 2, 100, 1K and 100K: receipts are taken by the number before the K. Invoices
    // 3 and 50 are in the range but unpaid, and 101 is outside it.
    forms::seams::expectMessage(kysymys(5), forms::vbYes);
    EXPECT_TRUE(havita(QStringLiteral("Laskunnumero"), QStringLiteral("1"), QStringLiteral("100")));
    EXPECT_EQ(numerot(), QStringList({QStringLiteral("Laskuotsikot:3,50,101"), QStringLiteral("Tuoterivit:3,50,101"),
                                      QStringLiteral("ALV-erittely:3,50,101"), QStringLiteral("Reskontra:3,50,101")}));
    // The backup holds the file as it was; the work file goes.
    EXPECT_EQ(numerot(kopio("001")), alkuperaiset);
    EXPECT_FALSE(QFileInfo::exists(OhjelmaKansio + QStringLiteral("~pois2.tmp")));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(VanhojenPoisto, TheQuestionsAndRefusalsOfTheRange)
{
    const struct {
        const char* kentta;
        const char* alku;
        const char* loppu;
        bool kaikki;
        QStringList viestit;   // in order, each answered with the last word
        // The one answer serves all the boxes of a case. With Yes, the warning about open invoices
        // leads on to the count; with No, the purge stops at the warning, so no second message is
        // listed.
        int vastaus;
        // Empty means that nothing may be deleted. By date, the year 2000 takes 1, 2, 100, 101 and
        // 1K. Identifiers 3 to 4 are the unpaid invoices 3 and 50: no candidates as such, two when
        // open ones are included.
        QStringList jaljella;   // the headers left
    } tapaukset[] = {
        {"Laskunnumero", "1K", "100K", false, {kysymys(2)}, forms::vbYes,
         {"1", "2", "3", "50", "100", "101"}},
        {"Laskunnumero", "1K", "100", false, {Kuittiviesti}, forms::vbOK, {}},
        {"Laskunnumero", "1", "100K", false, {Kuittiviesti}, forms::vbOK, {}},
        {"Päivämäärä", "31.2.2000", "1.3.2000", false,
         {QStringLiteral("Alkupäivä 31.2.2000 ei ole oikeaa päivämäärämuotoa. Syötä esimerkiksi 1.12.1999")},
         forms::vbOK, {}},
        {"Eräpäivä", "1.1.2000", "x", false,
         {QStringLiteral("Loppupäivä x ei ole oikeaa päivämäärämuotoa. Syötä esimerkiksi 31.8.2000")}, forms::vbOK, {}},
        // The receipt 100K has no date: never a candidate.
        {"Päivämäärä", "1.1.2000", "31.12.2000", false, {kysymys(5)}, forms::vbYes, {"3", "50", "100K"}},
        {"Laskuntunniste", "3", "4", false, {EiPoistettavia}, forms::vbOK, {}},
        {"Laskuntunniste", "3", "4", true,
         {QStringLiteral("Haluatko poistaa myös AVOIMIA laskuja?"), kysymys(2)}, forms::vbYes,
         {"1", "2", "100", "101", "1K", "100K"}},
        {"Laskuntunniste", "3", "4", true, {QStringLiteral("Haluatko poistaa myös AVOIMIA laskuja?")}, forms::vbNo, {}},
        {"Laskunnumero", "1", "100", false, {kysymys(5)}, forms::vbNo, {}},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(std::string(t.kentta) + " " + t.alku + ".." + t.loppu);
        // Connections are closed before the file is removed, so that none goes on with the old
        // file once a new one has its name.
        jet::CloseAllDatabases();
        QFile::remove(LaskutusTietokannanPolku);
        // Without this the backup of an earlier case would take the number 001 and spoil the check
        // that a refused purge makes no backup.
        QFile::remove(kopio("001"));
        ASSERT_TRUE(LuoSaveTietokantaNyt(LaskutusTietokannanPolku));
        taytaKanta();
        for (const QString& v : t.viestit)
            forms::seams::expectMessage(v, t.vastaus);
        const bool suljettu = havita(QString::fromUtf8(t.kentta), QString::fromUtf8(t.alku),
                                     QString::fromUtf8(t.loppu), t.kaikki);
        // Closing and deleting go together: the dialog closes exactly in the cases where documents
        // are removed.
        EXPECT_EQ(suljettu, !t.jaljella.isEmpty());
        if (t.jaljella.isEmpty()) {
            EXPECT_EQ(numerot(), alkuperaiset);
            // A refusal or a No must come before the backup is made, so no numbered file is left.
            EXPECT_FALSE(QFileInfo::exists(kopio("001")));
        } else {
            EXPECT_EQ(numerot().front(), QStringLiteral("Laskuotsikot:") + t.jaljella.join(u','));
        }
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    }
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(VanhojenPoisto, WithTwoBackupsPresentTheThirdIsWritten)
{
    for (const char* p : {"001", "002"}) {
        // Empty files are enough, since a number is taken by the existence of its file and not by
        // its content.
        QFile f(kopio(p));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(fe_PoistonVarmuuskopio(LaskutusTietokannanPolku), kopio("003"));
    forms::seams::expectMessage(kysymys(2), forms::vbYes);
    EXPECT_TRUE(havita(QStringLiteral("Laskunnumero"), QStringLiteral("1K"), QStringLiteral("100K")));
    EXPECT_EQ(numerot(kopio("003")), alkuperaiset);
    // Still empty, so the new backup did not overwrite an earlier one.
    EXPECT_EQ(QFileInfo(kopio("001")).size(), 0);
}

TEST_F(VanhojenPoisto, WhenAllNineHundredNinetyNineBackupsExistNothingIsDeleted)
{
    for (int i = 1; i <= 999; ++i) {
        // Numbers are padded to three digits, 001 to 999, which is the whole series a backup can
        // use.
        QFile f(kopio(QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')).toLatin1().constData()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The question comes first even here: the free number is looked for after the user has said
    // Yes.
    forms::seams::expectMessage(kysymys(5), forms::vbYes);
    forms::seams::expectMessage(QStringLiteral(
        "Olet poistanut vanhoja laskuja jo noin tuhat kertaa. Poista harkintasi mukaan c:\\hubra-kansion alta "
        "firman kansion alta firma.001, firma.002 jne. -nimisiä tiedostoja, joissa on vanhoja poistamattomia "
        "aineistoja ja yritä sitten tätä poistotoimintoa uudelleen."));
    // With no backup possible the purge is given up before the deletions, and the dialog stays
    // open.
    EXPECT_FALSE(havita(QStringLiteral("Laskunnumero"), QStringLiteral("1"), QStringLiteral("100")));
    EXPECT_EQ(numerot(), alkuperaiset);
}

TEST_F(VanhojenPoisto, AFailureInTheDeletionsLeavesEveryInvoiceAndTheBackup)
{
    // Raises error 3022 at the stage of the VAT table, in the middle of the deletions.
    se_AsetaPoistonVaiheKuuntelija([](const QString& vaihe) {
        if (vaihe == QLatin1String("ALV-erittely"))
            vb::raise(3022);
    });
    forms::seams::expectMessage(kysymys(5), forms::vbYes);
    EXPECT_FALSE(havita(QStringLiteral("Laskunnumero"), QStringLiteral("1"), QStringLiteral("100")));
    EXPECT_EQ(numerot(), alkuperaiset);
    // The backup was finished before the first deletion, and the failure does not remove it.
    EXPECT_EQ(numerot(kopio("001")), alkuperaiset);
    ASSERT_EQ(raportit.size(), 1);
    // The failure is reported under the dialog's button, once.
    EXPECT_EQ(raporttirivi(raportit.front()), "5181|vanhpois|cmdPoista_Click");
}

TEST_F(VanhojenPoisto, AFailedCompactionLeavesACompleteBillingDatabase)
{
    // This listener belongs to the repair that compacts the file, not to the deletions. It raises
    // error 71 at the stage named "tiivistetty".
    se_AsetaKorjauksenVaiheKuuntelija([](const QString& vaihe) {
        if (vaihe == QLatin1String("tiivistetty"))
            vb::raise(71);
    });
    forms::seams::expectMessage(kysymys(5), forms::vbYes);
    havita(QStringLiteral("Laskunnumero"), QStringLiteral("1"), QStringLiteral("100"));
    // The same rows as after an undisturbed purge: the deletions hold without the compaction, so
    // its failure must not bring the invoices back or damage the file.
    EXPECT_EQ(numerot(), QStringList({QStringLiteral("Laskuotsikot:3,50,101"), QStringLiteral("Tuoterivit:3,50,101"),
                                      QStringLiteral("ALV-erittely:3,50,101"), QStringLiteral("Reskontra:3,50,101")}));
    // The compaction's work file lies beside the billing database and has to go even when the step
    // fails.
    EXPECT_FALSE(QFileInfo::exists(vb::folderPart(LaskutusTietokannanPolku) + QStringLiteral("~korjapu.tmp")));
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raporttirivi(raportit.front()), "7391|LrkAloitus|KorjaaTietokanta");
}

// KOLVEK_KUVAKANSIO keeps the picture for a look.
TEST_F(VanhojenPoisto, ThePurgeWindowRendersWithItsControls)
{
    const QString polku = tilapaisKansio() + QStringLiteral("frmVanhPois.png");
    forms::seams::setModalDriver(QStringLiteral("frmVanhPois"), [&](forms::Form& lomake) {
        auto& f = static_cast<frmVanhPois&>(lomake);
        // The dialog opens with the invoice number chosen as the field, out of four.
        EXPECT_EQ(f.lstKentta->text(), "Laskunnumero");
        EXPECT_EQ(f.lstKentta->listCount(), 4);
        QApplication::processEvents();
        EXPECT_TRUE(forms::seams::screenshot(&f, polku));
        f.cmdPeruuta->press();
    });
    HavitaMontaVanhaaLaskuaNyt(LaskutusTietokannanPolku);
    EXPECT_FALSE(QImage(polku).isNull());
    // Opening and cancelling the dialog changes nothing.
    EXPECT_EQ(numerot(), alkuperaiset);
    const QString talteen = qEnvironmentVariable("KOLVEK_KUVAKANSIO");
    if (!talteen.isEmpty())
        QImage(polku).save(talteen + QStringLiteral("/frmVanhPois.png"));
}

// Two purges of one file at once: the second waits for the first, takes the
// next backup number and deletes from the file the first left.
TEST_F(VanhojenPoisto, TwoWorkstationsPurgingAtOnceEachKeepTheirOwnBackup)
{
    // The test runs three times over: the parent goes past this block and starts two children,
    // which enter it in the roles A and B and return before the parent's checks.
    if (KaksiOhjelmaa::lapsena()) {
        LaskutusTietokannanPolku = KaksiOhjelmaa::kansio() + QStringLiteral("laskut.zeb");
        const bool a = KaksiOhjelmaa::rooli() == QLatin1String("A");
        // The ranges do not overlap: A takes 1, 2 and 1K, B takes 100, 101 and 100K. Both
        // therefore ask about three documents, whichever goes first.
        const Poistorajaus rajaus{QStringLiteral("Laskunnumero"), a ? QStringLiteral("1") : QStringLiteral("100"),
                                  a ? QStringLiteral("2") : QStringLiteral("101"), false};
        forms::seams::expectMessage(kysymys(3), forms::vbYes);
        // Everything is prepared before the starting line, so the two purges begin as close
        // together as possible.
        KaksiOhjelmaa::lahtoviiva();
        EXPECT_TRUE(HavitaVanhatLaskut(LaskutusTietokannanPolku, rajaus));
        EXPECT_TRUE(raportit.isEmpty());
        return;
    }
    // The parent lets go of the file before the children work on it.
    jet::CloseAllDatabases();
    {
        KaksiOhjelmaa ohjelmat(yritysKansio());
        ohjelmat.odota();
    }
    EXPECT_EQ(numerot().front(), QStringLiteral("Laskuotsikot:3,50"));
    // Each backup is whole: one is the file before both, the other the
    // file after the first.
    const QStringList ensimmainen = numerot(kopio("001"));
    // Whoever was first copied the untouched file.
    EXPECT_EQ(ensimmainen, alkuperaiset);
    EXPECT_TRUE(QFileInfo::exists(kopio("002")));
    EXPECT_FALSE(QFileInfo::exists(kopio("003")));
    const QStringList toinen = numerot(kopio("002"));
    // The order is left to chance, so both outcomes are accepted: the file after A has lost 1, 2
    // and 1K, the file after B has lost 100, 101 and 100K.
    EXPECT_TRUE(toinen.front() == QStringLiteral("Laskuotsikot:3,50,100,101,100K")
                || toinen.front() == QStringLiteral("Laskuotsikot:1,2,3,50,1K"))
        << toinen.front().toStdString();
    EXPECT_FALSE(QFileInfo::exists(LaskutusTietokannanPolku + QStringLiteral(".poisto.lock")));
}

// How the second workstation is given the billing database "laskut.zeb"
// of the folder: in capitals, or as a link to the file beside it, each
// through the quick start.
struct Tie {
    const char* nimi;
    // A plain function pointer, so the lambdas in the list of cases must capture nothing. It gets
    // the folder in the child, where the path is needed.
    QString (*polku)(const QString& kansio);
};

// GoogleTest finds this by argument type when it prints a parameter; without it the message would
// show the raw bytes of the struct.
void PrintTo(const Tie& t, std::ostream* os)
{
    *os << t.nimi;
}

// Joins the filled database of the purge tests to the parameter that says which road B takes.
class PoistoToistaTieta : public VanhojenPoisto, public ::testing::WithParamInterface<Tie> {};

// One workstation is given the billing database as the disk spells it,
// the other by another road to the same file. While the first holds the
// purge's turn, the second finds it held, and one lock file is all there
// is; then the second purges meanwhile, waiting its turn. Both purges go
// through, their backups numbered in one series beside the file, the
// first one's the file before both.
TEST_P(PoistoToistaTieta, TwoWorkstationsReachingTheFileByOtherRoadsTakeTurnsAtThePurge)
{
    if (KaksiOhjelmaa::lapsena()) {
        const QString k = KaksiOhjelmaa::kansio();
        const bool a = KaksiOhjelmaa::rooli() == QLatin1String("A");
        const QString annettu = a ? k + QStringLiteral("laskut.zeb") : GetParam().polku(k);
        pikakaynnista(annettu);
        // Whatever spelling was given, the name the locks are built on has to be the canonical
        // path of the real file. Two names here would mean two locks, and the purges would not
        // exclude each other.
        EXPECT_EQ(fe_LukkojenPohja(LaskutusTietokannanPolku),
                  QFileInfo(k + QStringLiteral("laskut.zeb")).canonicalFilePath());
        const Poistorajaus rajaus{QStringLiteral("Laskunnumero"), a ? QStringLiteral("1") : QStringLiteral("100"),
                                  a ? QStringLiteral("2") : QStringLiteral("101"), false};
        forms::seams::expectMessage(kysymys(3), forms::vbYes);
        // The two markers force the order. A holds its turn and makes A.sisalla; B waits for that,
        // looks at the lock and makes B.nahty; just then does A go on.
        const QString sisalla = k + QStringLiteral("A.sisalla");
        const QString nahty = k + QStringLiteral("B.nahty");
        KaksiOhjelmaa::lahtoviiva();
        if (a) {
            // At this stage A already has the purge's turn, so pausing here keeps it held for as
            // long as B needs to look.
            se_AsetaPoistonVaiheKuuntelija([&](const QString& vaihe) {
                if (vaihe != QLatin1String("varmuuskopio"))
                    return;
                // Opening for writing creates the empty file, and the temporary object closes it
                // at once. Its existence is the whole message.
                QFile(sisalla).open(QIODevice::WriteOnly);
                EXPECT_TRUE(odotaTiedostoa(nahty));
            });
        } else {
            ASSERT_TRUE(odotaTiedostoa(sisalla));
            {
                // B tries to take the turn under the path it was given and must get nothing. The
                // block ends the attempt, so a lock won by mistake would be released before B's
                // own purge.
                const std::unique_ptr<vb::LockFile> vuoro =
                    fe_VaraaTyotiedosto(fe_LukkojenPohja(LaskutusTietokannanPolku) + QStringLiteral(".poisto"));
                EXPECT_EQ(vuoro, nullptr) << "the other workstation's turn is another file";
                // Counts the lock files as well, since a second one would show that the roads led
                // to different locks.
                EXPECT_EQ(QDir(k).entryList({QStringLiteral("*.poisto.lock")}, QDir::Files).size(), 1)
                    << QDir(k).entryList(QDir::Files).join(u' ').toStdString();
            }
            // Lets A finish. B goes straight to its own purge, which has to wait for A's turn to
            // end.
            QFile(nahty).open(QIODevice::WriteOnly);
        }
        EXPECT_TRUE(HavitaVanhatLaskut(LaskutusTietokannanPolku, rajaus));
        EXPECT_TRUE(raportit.isEmpty());
        return;
    }
    // Made by the parent before the children start, as one of the cases reaches the database
    // through it.
    ASSERT_TRUE(QFile::link(LaskutusTietokannanPolku, yritysKansio() + QStringLiteral("linkki.zeb")));
    jet::CloseAllDatabases();
    {
        KaksiOhjelmaa ohjelmat(yritysKansio());
        ohjelmat.odota();
    }
    EXPECT_EQ(numerot().front(), QStringLiteral("Laskuotsikot:3,50"));
    EXPECT_EQ(numerot(kopio("001")), alkuperaiset);
    // Unlike in the test above the order is fixed, with A first, so the second backup has one
    // possible content.
    EXPECT_EQ(numerot(kopio("002")).front(), QStringLiteral("Laskuotsikot:3,50,100,101,100K"));
    EXPECT_FALSE(QFileInfo::exists(kopio("003")));
    // No backup or work file may have been made beside the link under its name. QDir::System is
    // included so that a link left pointing to nothing would be listed too.
    EXPECT_EQ(QDir(yritysKansio()).entryList({QStringLiteral("linkki.*")}, QDir::Files | QDir::System),
              QStringList{QStringLiteral("linkki.zeb")});
    EXPECT_TRUE(QDir(yritysKansio()).entryList({QStringLiteral("*.lock")}, QDir::Files).isEmpty());
}

// Runs the test once for each road, with nimi as the last part of its name; GoogleTest accepts
// letters, digits and underscores there, hence the run-together words.
INSTANTIATE_TEST_SUITE_P(
    VanhojenPoisto, PoistoToistaTieta,
    ::testing::Values(Tie{"InCapitals", [](const QString& k) { return isoinKirjaimin(k, QStringLiteral("laskut.zeb")); }},
                      Tie{"ThroughALinkToTheFile", [](const QString& k) { return k + QStringLiteral("linkki.zeb"); }}),
    [](const ::testing::TestParamInfo<Tie>& i) { return std::string(i.param.nimi); });

// A purge killed while its backup is being written (kill -9: nothing of it
// runs after) leaves no numbered backup; the next purge removes what it
// left and writes "001" whole.
TEST_F(VanhojenPoisto, APurgeKilledBeforeItsBackupIsWholeLeavesNoNumberedBackup)
{
    // The variable does two things: being set marks the process as the child to be killed, and its
    // value is the path of the billing database.
    const char* const Tapettava = "KOLVEK_TAPETTAVA_POISTO";
    if (qEnvironmentVariableIsSet(Tapettava)) {
        LaskutusTietokannanPolku = qEnvironmentVariable(Tapettava);
        // Stops the child while the copy is unfinished: it leaves a marker for the parent and then
        // sleeps without end, so the process can leave this stage just by being killed.
        se_AsetaPoistonVaiheKuuntelija([](const QString& vaihe) {
            if (vaihe != QLatin1String("kopio kesken"))
                return;
            QFile(LaskutusTietokannanPolku + QStringLiteral(".kesken")).open(QIODevice::WriteOnly);
            for (;;)
                QThread::msleep(100);
        });
        forms::seams::expectMessage(kysymys(5), forms::vbYes);
        HavitaVanhatLaskut(LaskutusTietokannanPolku,
                           {QStringLiteral("Laskunnumero"), QStringLiteral("1"), QStringLiteral("100"), false});
        return;
    }
    jet::CloseAllDatabases();
    // The unfinished copy has a name outside the numbered series, which is how a half-written file
    // is kept from passing for a backup.
    const QString kesken = fe_PoistonKeskenerainenKopio(LaskutusTietokannanPolku);
    {
        const std::unique_ptr<QProcess> lapsi =
            kaynnistaLapsi(tamaTesti(), {{QString::fromLatin1(Tapettava), LaskutusTietokannanPolku}});
        const QString merkki = LaskutusTietokannanPolku + QStringLiteral(".kesken");
        // Ends on the marker or on the child's death; without the second condition a child that
        // failed early would keep the parent waiting forever.
        while (!QFileInfo::exists(merkki) && lapsi->state() != QProcess::NotRunning)
            lapsi->waitForFinished(10);
        ASSERT_TRUE(QFileInfo::exists(merkki)) << lapsi->readAll().toStdString();
        lapsi->kill();
        // The process has to be gone before the files are looked at, or they could still be
        // changing.
        ASSERT_TRUE(lapsi->waitForFinished(60000));
    }
    EXPECT_FALSE(QFileInfo::exists(kopio("001")));
    EXPECT_TRUE(QFileInfo::exists(kesken));
    // Nothing is deleted before the backup is whole, so the interrupted purge left the invoices as
    // they were.
    EXPECT_EQ(numerot(), alkuperaiset);

    forms::seams::expectMessage(kysymys(5), forms::vbYes);
    // Also shows that the killed process does not keep the purge's turn: this one gets through
    // without a refusal.
    EXPECT_TRUE(havita(QStringLiteral("Laskunnumero"), QStringLiteral("1"), QStringLiteral("100")));
    EXPECT_EQ(numerot(kopio("001")), alkuperaiset);
    // The killed attempt used up no number.
    EXPECT_FALSE(QFileInfo::exists(kopio("002")));
    EXPECT_FALSE(QFileInfo::exists(kesken));
    EXPECT_EQ(numerot().front(), QStringLiteral("Laskuotsikot:3,50,101"));
    EXPECT_TRUE(raportit.isEmpty());
}

// Another workstation with the billing database open through the purge: its
// connection goes on with the compacted file, and what it writes afterwards
// is in the file (a file put in the place of the old one would have left it
// reading the deleted invoices and refused its writes).
TEST_F(VanhojenPoisto, AWorkstationWithTheFileOpenKeepsWritingIntoItAfterThePurge)
{
    if (KaksiOhjelmaa::lapsena()) {
        LaskutusTietokannanPolku = KaksiOhjelmaa::kansio() + QStringLiteral("laskut.zeb");
        const QString valmis = KaksiOhjelmaa::kansio() + QStringLiteral("poistettu");
        if (KaksiOhjelmaa::rooli() == QLatin1String("A")) {
            forms::seams::expectMessage(kysymys(5), forms::vbYes);
            KaksiOhjelmaa::lahtoviiva();
            EXPECT_TRUE(HavitaVanhatLaskut(LaskutusTietokannanPolku,
                                           {QStringLiteral("Laskunnumero"), QStringLiteral("1"),
                                            QStringLiteral("100"), false}));
            EXPECT_TRUE(raportit.isEmpty());
            QFile(valmis).open(QIODevice::WriteOnly);
            return;
        }
        // B opens its connection before the starting line and keeps it through A's purge. Opening
        // it again afterwards would not test anything.
        jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
        // Makes a new snapshot on the same connection at each call and closes it, so the second
        // reading comes from the file and no recordset stays open during the purge.
        const auto otsikot = [&] {
            jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot ORDER BY "
                                                                "Laskuntunniste"),
                                                 jet::dbOpenSnapshot);
            QStringList t;
            for (; !rs.Eof(); rs.MoveNext())
                t << rs(0).Value().toStringOr();
            rs.Close();
            return t.join(u',');
        };
        EXPECT_EQ(otsikot(), QStringLiteral("1,2,3,50,100,101,1K,100K"));
        KaksiOhjelmaa::lahtoviiva();
        // B waits for A's marker for at most 60 seconds, so a failure in A ends the test instead
        // of hanging it.
        const QDeadlineTimer loppu(60000);
        while (!QFileInfo::exists(valmis) && !loppu.hasExpired())
            QThread::msleep(5);
        ASSERT_TRUE(QFileInfo::exists(valmis));
        EXPECT_EQ(otsikot(), QStringLiteral("3,50,101"));
        // Identifier 90 sorts after those left, 3, 4 and 6, so the new invoice 900 comes last in
        // the parent's check.
        db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero) VALUES ('90', '900')"));
        db.Close();
        return;
    }
    jet::CloseAllDatabases();
    {
        KaksiOhjelmaa ohjelmat(yritysKansio());
        ohjelmat.odota();
    }
    EXPECT_EQ(numerot().front(), QStringLiteral("Laskuotsikot:3,50,101,900"));
    // The backup dates from before the purge and so has neither lost the old invoices nor gained
    // 900.
    EXPECT_EQ(numerot(kopio("001")), alkuperaiset);
}

// A purge that waits in vain for another one says so and changes nothing:
// another purge of the file holds it after the question, one with the same
// work file (a shared program folder) before the candidates.
TEST_F(VanhojenPoisto, APurgeThatAnotherPurgeKeepsWaitingIsRefused)
{
    const QString Toisaalla =
        QStringLiteral("Toisella työasemalla poistetaan juuri vanhoja laskuja. Yritä myöhemmin uudelleen.");
    // A short wait, as the lock is held for the whole round and the purge is bound to wait in
    // vain.
    se_AsetaPoistonOdotus(300);
    // Two locks taken at different points. The one named after the billing file is met after the
    // question, so the question is expected first; the one on the shared work file is met before
    // the candidates are counted, so just the refusal comes.
    for (const auto& [lukittava, kysytaan] : {std::pair{LaskutusTietokannanPolku + QStringLiteral(".poisto"), true},
                                             std::pair{OhjelmaKansio + QStringLiteral("~pois2.tmp"), false}}) {
        SCOPED_TRACE(lukittava.toStdString());
        // Held by this test in the place of the other workstation, and released at the end of the
        // round.
        const std::unique_ptr<vb::LockFile> toinen = fe_VaraaTyotiedosto(lukittava);
        ASSERT_TRUE(toinen);
        if (kysytaan)
            forms::seams::expectMessage(kysymys(5), forms::vbYes);
        forms::seams::expectMessage(Toisaalla);
        EXPECT_FALSE(havita(QStringLiteral("Laskunnumero"), QStringLiteral("1"), QStringLiteral("100")));
        EXPECT_EQ(numerot(), alkuperaiset);
        // The refusal comes before the backup, so no number is used up.
        EXPECT_FALSE(QFileInfo::exists(kopio("001")));
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    }
    EXPECT_TRUE(raportit.isEmpty());
}

} // namespace

// The billing database: a new file's tables read back through their
// definitions, a creation that fails half-way, and the upgrade of files of
// the older layout with the failures it must survive.

#include "invoicing/database/laskutuskanta.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/runtime/error.h"
#include "platform/runtime/waitnotice.h"
#include "platform/jet/sql/connection.h"
#include "support/kaksiohjelmaa.h"
#include "support/laskutuskantatesti.h"
#include "support/odotusmerkki.h"
#include "support/ohjelmatesti.h"
#include "support/tiedostokoko.h"
#include "support/toinenkirjoittaja.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>
#include <sqlite3.h>

#include <algorithm>
#include <optional>

using namespace kolvek;
using namespace testtuki;

namespace {

// The tests build billing databases of chosen layouts, run the creation or the upgrade on them,
// and compare structure, rows, bytes, folder contents, reports and boxes with what was there
// before. A Malli describes a file: luoTiedosto writes it, and sisalto reads it back by the same
// columns, so one model serves both before and after an upgrade. Listeners on the upgrade's stages
// let a test act in the middle of it, and the later tests use them to bring in a second program at
// a known step. Tests with a second program run their own body again in the child, which is why
// they begin by asking whether they are that child. Listeners and the busy timeout outlive a
// single call and have to be put back.
class Laskutuskanta : public testtuki::OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        asetaYrityksenKansiot();
        // Gives the backups of these tests the prefix 20261213093000.
        asetaKello(13, 12, 2026, 9, 30);
        // An apostrophe in the folder must stay a character in the SQL.
        YritysKansio = yritysKansio() + QStringLiteral("Kahvila O'Hara/");
        QDir().mkpath(YritysKansio);
        LaskutusTietokannanPolku = YritysKansio + QStringLiteral("2026.zeb");
    }

    // The listeners often hold references to a test's local variables, so they are taken off here
    // before a later test could call them, also when a test ended early.
    void TearDown() override
    {
        se_AsetaLaskutuskannanLuontiKuuntelija({});
        se_AsetaLaskutuskannanPaivityksenKuuntelija({});
        OhjelmaTesti::TearDown();
    }

    // The file names of the company folder, sorted.
    QStringList kansionTiedostot() const
    {
        // Hidden files are listed too, so that a lock or work file left behind cannot escape the
        // checks on the folder.
        return QDir(YritysKansio).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    // Gathers every report since the last clearing; a test that loops over cases has to clear
    // raportit between them.
    QStringList raporttirivit() const
    {
        QStringList r;
        for (const Virheraportti& v : raportit)
            r << raporttirivi(v);
        return r;
    }

    // A billing database of the given layouts, one row in each table: null
    // layouts are left out.
    struct Malli {
        // The defaults make the smallest old file: invoice headers of 27 columns and product rows
        // of 19. An empty list means that the table is not created. The VAT and ledger tables have
        // no field here, as they are written in their one layout each time.
        QStringList otsikot = sarakkeet(LASKUOTSIKOT, 27);
        QStringList tuoterivit = sarakkeet(TUOTERIVIT, 19);
        QStringList tilausotsikot;
        QStringList tilausrivit;
        QStringList laheteotsikot;
        QStringList laheterivit;
    };
    // Writes two rows into each table, and the order of the list is the order in which the tables
    // are created. The file must not exist yet, so a test that builds several removes the earlier
    // one first.
    void luoTiedosto(const Malli& m)
    {
        jet::Database db = jet::CreateDatabase(LaskutusTietokannanPolku, JetKieliasetus);
        const std::pair<QString, QStringList> taulut[] = {
            {QStringLiteral("Laskuotsikot"), m.otsikot},       {QStringLiteral("Tuoterivit"), m.tuoterivit},
            {QStringLiteral("ALV-erittely"), sarakkeet(ALV_ERITTELY)}, {QStringLiteral("Reskontra"), sarakkeet(RESKONTRA)},
            {QStringLiteral("Laheteotsikot"), m.laheteotsikot}, {QStringLiteral("Laheterivit"), m.laheterivit},
            {QStringLiteral("Tilausotsikot"), m.tilausotsikot}, {QStringLiteral("Tilausrivit"), m.tilausrivit},
        };
        for (const auto& [taulu, nimet] : taulut) {
            if (nimet.isEmpty())
                continue;
            luoTaulu(db, taulu, nimet);
            // The prefix is the table's first three letters, with an apostrophe in one row and ö
            // in the other, so that quoting and character set are both tried. In Tuoterivit the
            // values run Tuo'a0, Tuo'a1 and on.
            lisaaRivi(db, taulu, nimet, taulu.left(3) + QStringLiteral("'a"));
            lisaaRivi(db, taulu, nimet, taulu.left(3) + QStringLiteral("ö"));
        }
        db.Close();
    }

    // Every row of the eight document tables, by the columns of the layout.
    QMap<QString, QStringList> sisalto(const QString& polku, const Malli& m)
    {
        // The columns come from the model and not from the file. Read with the old model, an
        // upgraded file gives the same rows as before, and the added columns do not disturb the
        // comparison.
        const std::pair<QString, QStringList> taulukot[] = {
            {QStringLiteral("Laskuotsikot"), m.otsikot},        {QStringLiteral("Tuoterivit"), m.tuoterivit},
            {QStringLiteral("ALV-erittely"), sarakkeet(ALV_ERITTELY)}, {QStringLiteral("Reskontra"), sarakkeet(RESKONTRA)},
            {QStringLiteral("Laheteotsikot"), m.laheteotsikot}, {QStringLiteral("Laheterivit"), m.laheterivit},
            {QStringLiteral("Tilausotsikot"), m.tilausotsikot}, {QStringLiteral("Tilausrivit"), m.tilausrivit},
        };
        QMap<QString, QStringList> r;
        // Opened read-only, so that taking the contents cannot change a file whose bytes are
        // compared later.
        jet::Database db = jet::OpenDatabase(polku, false, true);
        for (const auto& [taulu, nimet] : taulukot)
            r[taulu] = rivit(db, taulu, nimet);
        db.Close();
        return r;
    }

    // The widest old file, with all eight tables. Delivery-note and order headers share one layout
    // of 28 old columns, while their rows differ: 22 old columns against 19.
    static Malli vanhaKaikkineen()
    {
        Malli m;
        m.laheteotsikot = m.tilausotsikot = sarakkeet(TILAUSOTSIKOT, 28);
        m.tilausrivit = sarakkeet(TILAUSRIVIT, 19);
        m.laheterivit = sarakkeet(LAHETERIVIT, 22);
        return m;
    }

    // Only the invoice side is in the current layout; order and delivery-note tables are absent
    // until a test adds them.
    static Malli nykyinen()
    {
        Malli m;
        m.otsikot = sarakkeet(LASKUOTSIKOT);
        m.tuoterivit = sarakkeet(TUOTERIVIT);
        return m;
    }
};

TEST_F(Laskutuskanta, ANewBillingDatabaseHasExactlyTheFourTablesInOrderWithTheirColumns)
{
    ASSERT_TRUE(LuoSaveTietokantaNyt(LaskutusTietokannanPolku));

    jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
    EXPECT_EQ(taulut(db), (QStringList{"Laskuotsikot", "Tuoterivit", "ALV-erittely", "Reskontra"}));
    EXPECT_EQ(rakenne(db, QStringLiteral("Laskuotsikot")), LASKUOTSIKOT);
    EXPECT_EQ(rakenne(db, QStringLiteral("Tuoterivit")), TUOTERIVIT);
    EXPECT_EQ(rakenne(db, QStringLiteral("ALV-erittely")), ALV_ERITTELY);
    EXPECT_EQ(rakenne(db, QStringLiteral("Reskontra")), RESKONTRA);
    // The counts are given as numbers beside the comparison with the shared lists, so a column
    // dropped from both a list and the program would still be noticed.
    const std::pair<const char*, int> maarat[] = {
        {"Laskuotsikot", 33}, {"Tuoterivit", 20}, {"ALV-erittely", 26}, {"Reskontra", 39}};
    for (const auto& [nimi, maara] : maarat) {
        const jet::TableDef t = db.TableDefs().Item(QString::fromLatin1(nimi));
        EXPECT_EQ(t.Fields().Count(), maara) << nimi;
        EXPECT_EQ(t.RecordCount(), 0) << nimi;
    }
    EXPECT_EQ(db.locale(), JetKieliasetus);
    db.Close();
    // The folder is listed whole: the creation may leave the database and nothing else beside it.
    EXPECT_EQ(kansionTiedostot(), QStringList{"2026.zeb"});
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Laskutuskanta, ACreationThatFailsBeforeItsLastTableLeavesNoFile)
{
    // The creation is broken at the first table, at a middle one and at the last, since what has
    // to be cleaned up differs: little has been written at first, nearly the whole file at the
    // end.
    for (const char* kohta : {"Laskuotsikot", "ALV-erittely", "Reskontra"}) {
        SCOPED_TRACE(kohta);
        se_AsetaLaskutuskannanLuontiKuuntelija([&](const QString& taulu) {
            // The error is raised from within the creation, as if the creating of that table had
            // failed, and has to come out as a report and not as an exception.
            if (taulu == QLatin1String(kohta))
                vb::raise(61);
        });
        EXPECT_FALSE(LuoSaveTietokantaNyt(LaskutusTietokannanPolku));
        EXPECT_EQ(raporttirivit(), QStringList{"0|LsLaskunSyotto|LuoSaveTietokanta"});
        EXPECT_EQ(raportit.front().numero, 61);
        // Without this the next round would find two reports where it expects one.
        raportit.clear();
        EXPECT_TRUE(kansionTiedostot().isEmpty());
        // The half-made database must be closed as well as deleted, or the next round could not
        // create it afresh at the same path.
        EXPECT_FALSE(jet::IsDatabaseOpen(LaskutusTietokannanPolku));
    }
}

TEST_F(Laskutuskanta, AFileAlreadyAtThePathIsReportedAndLeftAsItIs)
{
    // The contents are plain text and no database, so any attempt to create or open over it would
    // show in the last check.
    kirjoitaTiedosto(LaskutusTietokannanPolku, "ennestään");

    EXPECT_FALSE(LuoSaveTietokantaNyt(LaskutusTietokannanPolku));

    EXPECT_EQ(raporttirivit(), QStringList{"0|LsLaskunSyotto|LuoSaveTietokanta"});
    // 3204 is Jet's error for a database that already exists.
    EXPECT_EQ(raportit.front().numero, 3204);
    EXPECT_EQ(lueTiedosto(LaskutusTietokannanPolku), "ennestään");
}

TEST_F(Laskutuskanta, AnOldFileKeepsEveryRowAndValueWithTheNewColumnsNullAndItsBackupInTheCompanyFolder)
{
    const Malli m = vanhaKaikkineen();
    luoTiedosto(m);
    // Taken before the file is opened again, as the backup is later compared with these bytes.
    const QByteArray alkuperainen = lueTiedosto(LaskutusTietokannanPolku);
    QMap<QString, QStringList> ennen;
    const std::pair<QString, QStringList> taulukot[] = {
        {QStringLiteral("Laskuotsikot"), m.otsikot},        {QStringLiteral("Tuoterivit"), m.tuoterivit},
        {QStringLiteral("ALV-erittely"), sarakkeet(ALV_ERITTELY)}, {QStringLiteral("Reskontra"), sarakkeet(RESKONTRA)},
        {QStringLiteral("Laheteotsikot"), m.laheteotsikot}, {QStringLiteral("Laheterivit"), m.laheterivit},
        {QStringLiteral("Tilausotsikot"), m.tilausotsikot}, {QStringLiteral("Tilausrivit"), m.tilausrivit},
    };
    {
        jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
        // Rows are read by the old columns, and the same lists are used after the upgrade, so
        // equal results mean that no value moved or changed.
        for (const auto& [taulu, nimet] : taulukot)
            ennen[taulu] = rivit(db, taulu, nimet);
        db.Close();
    }

    EXPECT_TRUE(LisaaKentatOtsikoihinNyt());

    EXPECT_TRUE(raportit.isEmpty());
    jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
    // The tables must keep the order in which they were created, though the upgrade writes them
    // into a new file.
    EXPECT_EQ(taulut(db), (QStringList{"Laskuotsikot", "Tuoterivit", "ALV-erittely", "Reskontra", "Laheteotsikot",
                                       "Laheterivit", "Tilausotsikot", "Tilausrivit"}));
    // Both header tables are held against TILAUSOTSIKOT, the layout they share. The VAT and ledger
    // tables were current already and have to come through unchanged.
    const std::pair<QString, QString> uudet[] = {
        {QStringLiteral("Laskuotsikot"), LASKUOTSIKOT},   {QStringLiteral("Tuoterivit"), TUOTERIVIT},
        {QStringLiteral("ALV-erittely"), ALV_ERITTELY},   {QStringLiteral("Reskontra"), RESKONTRA},
        {QStringLiteral("Laheteotsikot"), TILAUSOTSIKOT}, {QStringLiteral("Laheterivit"), LAHETERIVIT},
        {QStringLiteral("Tilausotsikot"), TILAUSOTSIKOT}, {QStringLiteral("Tilausrivit"), TILAUSRIVIT},
    };
    for (const auto& [taulu, malli] : uudet)
        EXPECT_EQ(rakenne(db, taulu), malli) << taulu.toStdString();
    for (const auto& [taulu, nimet] : taulukot) {
        EXPECT_EQ(rivit(db, taulu, nimet), ennen[taulu]) << taulu.toStdString();
        // Added columns stand last, so what is left after the old count is what the upgrade added:
        // 33 less 27 gives six in Laskuotsikot, 20 less 19 gives one in Tuoterivit, and
        // ALV-erittely gives none.
        const QStringList lisatyt = sarakkeet(rakenne(db, taulu)).mid(nimet.size());
        if (!lisatyt.isEmpty()) {
            // Two rows are expected, each a Null for every added column; for the six of
            // Laskuotsikot that is Null|Null|Null|Null|Null|Null twice.
            EXPECT_EQ(rivit(db, taulu, lisatyt), QStringList(2, QStringList(lisatyt.size(), "Null").join(u'|')))
                << taulu.toStdString();
        }
    }
    db.Close();

    // The backup, named by the clock and the tick count, is the old file.
    const QStringList tiedostot = kansionTiedostot();
    // Fatal, because the checks below read the second name.
    ASSERT_EQ(tiedostot.size(), 2) << tiedostot.join(u' ').toStdString();
    EXPECT_EQ(tiedostot[0], QStringLiteral("2026.zeb"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^20261213093000-\\d+-\\d\\d-\\d\\d-\\d\\d\\d\\.tmp$"))
                    .match(tiedostot[1])
                    .hasMatch())
        << tiedostot[1].toStdString();
    // Byte for byte, not only row for row: the backup is a copy of the file and not a rewritten
    // database.
    EXPECT_TRUE(lueTiedosto(YritysKansio + tiedostot[1]) == alkuperainen);
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
}

// The notices shown, their captions in turn, and the one shown now.
class Ilmoitukset : public vb::WaitNoticeHandler {
public:
    // Remembers the handler that was in use and takes its place. With a delay of zero a notice is
    // shown at once, so a short upgrade in a test still shows it.
    Ilmoitukset() : m_edellinen(vb::waitNoticeHandler())
    {
        vb::setWaitNoticeHandler(this);
        vb::setWaitNoticeDelay(0);
    }
    // Puts back the former handler before this object is gone; otherwise the next notice would be
    // told to a dead one.
    ~Ilmoitukset() override
    {
        vb::setWaitNoticeHandler(m_edellinen);
        vb::resetWaitNoticeDelay();
    }
    // The handler is registered by its address, and a copy would put the former one back a second
    // time.
    Ilmoitukset(const Ilmoitukset&) = delete;
    Ilmoitukset& operator=(const Ilmoitukset&) = delete;

    // naytetyt only grows and keeps the history, while nyt holds what the title tells at this
    // moment and is emptied by hide.
    void show(const vb::WaitNotice*, const QString& otsikko) override
    {
        naytetyt << otsikko;
        nyt = otsikko;
    }
    void keepAlive() override {}
    void hide(const vb::WaitNotice*) override { nyt.clear(); }

    QStringList naytetyt;
    QString nyt;

private:
    // Not owned; it may be whatever handler stood there before and is only handed back.
    vb::WaitNoticeHandler* m_edellinen;
};

// An upgrade of a file of many invoices keeps the opening waiting: from a
// moment after it begins (here at once) the title tells of it as the waits
// are told, through the copy of every table, until it is over.
TEST_F(Laskutuskanta, AnUpgradeIsToldInTheTitleWhileItLasts)
{
    luoTiedosto(vanhaKaikkineen());
    const QString otsikko = QStringLiteral("Päivitetään laskutustietokantaa 2026.zeb uuteen muotoon…");
    // Created after the file, so that nothing shown while the test file was built gets into the
    // list.
    Ilmoitukset ilmoitukset;
    QStringList vaiheissa;
    // Each stage is recorded with the caption visible when it was told, which ties the notice to
    // the course of the upgrade and not only to its end.
    se_AsetaLaskutuskannanPaivityksenKuuntelija(
        [&](const QString& vaihe) { vaiheissa << vaihe + QStringLiteral(": ") + ilmoitukset.nyt; });

    EXPECT_TRUE(LisaaKentatOtsikoihinNyt());

    EXPECT_TRUE(raportit.isEmpty());
    // At lukko no caption is up yet: the notice begins after that stage and then stands through
    // the backup, the work file and the replacement.
    EXPECT_EQ(vaiheissa, (QStringList{QStringLiteral("lukko: "), QStringLiteral("varmistus: ") + otsikko,
                                      QStringLiteral("tyotiedosto: ") + otsikko, QStringLiteral("korvaus: ") + otsikko}));
    // One entry means that a single notice lasted the whole way, and was not taken down and shown
    // anew for each table.
    EXPECT_EQ(ilmoitukset.naytetyt, QStringList{otsikko});
    EXPECT_EQ(ilmoitukset.nyt, QString());

    // A file of the current layout needs nothing and tells nothing.
    EXPECT_TRUE(LisaaKentatOtsikoihinNyt());
    EXPECT_EQ(ilmoitukset.naytetyt, QStringList{otsikko});
}

TEST_F(Laskutuskanta, OnlyTheOldLayoutsAreUpgraded)
{
    const Malli nyt = nykyinen();
    // The header alone does not decide: it is current here, and the rows of 19 columns have to
    // bring the upgrade about.
    Malli otsikot33 = nyt;
    otsikot33.tuoterivit = sarakkeet(TUOTERIVIT, 19);
    // 27 columns, but not the old header: its last is not Loppusumma.
    Malli toinen27 = nyt;
    // 26 old columns and one other make 27, so the count matches the old header while the last
    // name does not.
    toinen27.otsikot = sarakkeet(LASKUOTSIKOT, 26) << QStringLiteral("Lisätieto1");
    Malli lahete = nyt;
    lahete.laheteotsikot = sarakkeet(TILAUSOTSIKOT, 28);
    lahete.laheterivit = sarakkeet(LAHETERIVIT, 22);
    Malli tilaus = nyt;
    // Order headers are current here and only their rows are old, the opposite of a file in which
    // everything is old.
    tilaus.tilausotsikot = sarakkeet(TILAUSOTSIKOT);
    tilaus.tilausrivit = sarakkeet(TILAUSRIVIT, 19);
    Malli uudetTilaukset = nyt;
    uudetTilaukset.tilausotsikot = uudetTilaukset.laheteotsikot = sarakkeet(TILAUSOTSIKOT);
    uudetTilaukset.tilausrivit = sarakkeet(TILAUSRIVIT);
    uudetTilaukset.laheterivit = sarakkeet(LAHETERIVIT);
    // Old delivery-note rows with no header table at all; the checks further down expect the
    // upgrade to make the missing Laheteotsikot.
    Malli rivitIlmanOtsikoita = nyt;
    rivitIlmanOtsikoita.laheterivit = sarakkeet(LAHETERIVIT, 22);
    // The product rows keep the default old layout of 19 columns, yet with no invoice header table
    // to judge by the file must be left alone, and without a report.
    Malli eiOtsikoita;
    eiOtsikoita.otsikot = {};

    const struct {
        const char* kuvaus;
        Malli malli;
        bool paivitetaan;
    } tapaukset[] = {
        {"current", nyt, false},
        {"33 header columns, rows ending in kp-tili", otsikot33, true},
        {"27 header columns not ending in Loppusumma", toinen27, false},
        {"old delivery-note rows", lahete, true},
        {"old order rows", tilaus, true},
        {"old delivery-note rows without their headers", rivitIlmanOtsikoita, true},
        {"current order and delivery-note tables", uudetTilaukset, false},
        {"no header table to read", eiOtsikoita, false},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.kuvaus);
        // The database and backup of the former case go first: the file could not be created over
        // the old one, and the backup would be counted again.
        for (const QString& n : kansionTiedostot())
            QFile::remove(YritysKansio + n);
        luoTiedosto(t.malli);
        const QByteArray ennen = lueTiedosto(LaskutusTietokannanPolku);

        EXPECT_TRUE(LisaaKentatOtsikoihinNyt());

        EXPECT_TRUE(raportit.isEmpty());
        EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
        if (!t.paivitetaan) {
            // A file that needs nothing must keep its bytes, so looking at its layout may not
            // write into it.
            EXPECT_TRUE(lueTiedosto(LaskutusTietokannanPolku) == ennen);
            EXPECT_EQ(kansionTiedostot(), QStringList{"2026.zeb"});
            continue;
        }
        // The database and one backup; a forgotten work file would make three.
        EXPECT_EQ(kansionTiedostot().size(), 2);
        jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
        EXPECT_EQ(rakenne(db, QStringLiteral("Laskuotsikot")), LASKUOTSIKOT);
        EXPECT_EQ(rakenne(db, QStringLiteral("Tuoterivit")), TUOTERIVIT);
        EXPECT_EQ(rivit(db, QStringLiteral("Laskuotsikot"), t.malli.otsikot).size(), 2);
        // Järjestys is the twentieth column, position 19. Where the file already had it the values
        // Tuo'a19 and Tuoö19 must be carried over; where it was added it is Null.
        EXPECT_EQ(rivit(db, QStringLiteral("Tuoterivit"), {QStringLiteral("Järjestys")}),
                  (QStringList{t.malli.tuoterivit.size() == 20 ? "Tuo'a19" : "Null",
                               t.malli.tuoterivit.size() == 20 ? "Tuoö19" : "Null"}));
        if (!t.malli.laheterivit.isEmpty()) {
            EXPECT_EQ(rakenne(db, QStringLiteral("Laheterivit")), LAHETERIVIT);
        }
        if (!t.malli.tilausrivit.isEmpty()) {
            EXPECT_EQ(rakenne(db, QStringLiteral("Tilausrivit")), TILAUSRIVIT);
        }
        // An order header table appears only if the old file had one; the upgrade must not add
        // empty order tables to a file without orders.
        EXPECT_EQ(taulut(db).contains(QStringLiteral("Tilausotsikot")), !t.malli.tilausotsikot.isEmpty());
        // Delivery notes differ from orders: rows without headers are enough for the header table
        // to be there afterwards.
        EXPECT_EQ(taulut(db).contains(QStringLiteral("Laheteotsikot")),
                  !t.malli.laheteotsikot.isEmpty() || !t.malli.laheterivit.isEmpty());
        // Laskuntunniste is at position 1, hence Lah'a1 and Lahö1: the rows kept the key that ties
        // them to their document.
        if (!t.malli.laheterivit.isEmpty()) {
            EXPECT_EQ(rivit(db, QStringLiteral("Laheterivit"), {QStringLiteral("Laskuntunniste")}),
                      (QStringList{"Lah'a1", "Lahö1"}));
        }
        db.Close();
    }
}

TEST_F(Laskutuskanta, AnUpgradeThatCannotCarryEveryValueIsReportedAndLeavesTheFileByteForByte)
{
    // A column the new layout lacks, and a text in a number column that
    // the new column would turn into Null.
    Malli vieras = vanhaKaikkineen();
    // The count stays at 27 and the last column is still the old one, so the file is taken for an
    // old one and the failure comes only as its values are carried over.
    vieras.otsikot[23] = QStringLiteral("Toimitustapa");
    Malli tekstina = vanhaKaikkineen();
    // A leading # in these lists marks a number column. Without it Loppusumma is a text column
    // holding Las'a26, which the new number column cannot take.
    tekstina.otsikot[26] = QStringLiteral("Loppusumma");
    Malli lukuTekstiksi = vanhaKaikkineen();
    // The other way round: position 6 becomes a number column with the value 6,25, and the new
    // layout has text there.
    lukuTekstiksi.tilausrivit[6] = QStringLiteral("#Tuoteryhmä");

    const struct {
        const char* kuvaus;
        Malli malli;
        // The number of the error to be reported; 0 stands for a case that goes through.
        int virhe;
    } tapaukset[] = {
        {"unknown column", vieras, 3127},
        {"text in a number column", tekstina, 3421},
        {"number in a text column", lukuTekstiksi, 0},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.kuvaus);
        for (const QString& n : kansionTiedostot())
            QFile::remove(YritysKansio + n);
        luoTiedosto(t.malli);
        const QByteArray ennen = lueTiedosto(LaskutusTietokannanPolku);

        // True in the refused cases too: the answer tells whether the program may go on, and it
        // can go on with the old file. Only a backup that cannot be made gives false.
        EXPECT_TRUE(LisaaKentatOtsikoihinNyt());

        if (t.virhe == 0) {
            // A number is a text as the regional settings write it: no loss.
            EXPECT_TRUE(raportit.isEmpty());
            continue;
        }
        EXPECT_EQ(raporttirivit(), QStringList{"0|KoMuokkaa|LisaaKentatOtsikoihin"});
        EXPECT_EQ(raportit.front().numero, t.virhe);
        raportit.clear();
        EXPECT_TRUE(lueTiedosto(LaskutusTietokannanPolku) == ennen);
        // Only the backup stays beside it; the work file is gone.
        const QStringList tiedostot = kansionTiedostot();
        ASSERT_EQ(tiedostot.size(), 2);
        EXPECT_TRUE(tiedostot[1].endsWith(QLatin1String(".tmp")));
        // The backup also ends in .tmp, so the ending alone would not tell it from the work file;
        // the beginning of the name does.
        EXPECT_FALSE(tiedostot[1].startsWith(QStringLiteral("~lisken2"))) << tiedostot[1].toStdString();
    }
}

TEST_F(Laskutuskanta, ABackupThatCannotBeWrittenStopsTheProgramWithTheFileUntouched)
{
    luoTiedosto(vanhaKaikkineen());
    const QByteArray ennen = lueTiedosto(LaskutusTietokannanPolku);
    // The box has to be announced before the upgrade runs, with its text exactly as shown, line
    // breaks and leading spaces included.
    forms::seams::expectMessage(QStringLiteral(
        "Kenttien lisääminen vaatii tietokoneen uudelleenkäynnistämisen.\n"
        "Verkkokäytössä myös muiden laskutustietokantaa käyttävien tietokoneiden uudelleenkäynnistämisen.\n"
        " Käynnistä tietokone uudestaan ja käynnistä sitten laskutus.\n"
        " Suosittelemme myös varmuuskopion tekemistä aineistosta ennen laskutusohjelman uudelleenkäynnistystä."));

    // Starts as true, so that the false checked below can only come from the call.
    bool jatketaan = true;
    {
        // No file may grow past 1024 bytes inside the block, so the copy of the database breaks
        // off. The limit is lifted before the checks read and list files.
        TiedostokokoRaja taysi(1024);
        jatketaan = LisaaKentatOtsikoihinNyt();
    }

    EXPECT_FALSE(jatketaan);
    EXPECT_TRUE(forms::seams::endRequested());
    ASSERT_EQ(forms::seams::shownBoxes().size(), 1);
    EXPECT_EQ(forms::seams::shownBoxes()[0].title, QStringLiteral("TIETOKANNAN PÄIVITYS ESTETTY"));
    EXPECT_EQ(forms::seams::shownBoxes()[0].buttons, forms::vbOKOnly);
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raportit[0].kutsurivi, 2346);
    EXPECT_TRUE(lueTiedosto(LaskutusTietokannanPolku) == ennen);
    // The part of the backup that was written before the failure must be gone as well; a cut-off
    // copy could be taken for a good one.
    EXPECT_EQ(kansionTiedostot(), QStringList{"2026.zeb"});
}

// Another workstation saves invoices while the upgrade builds the new file:
// each one it was told stored is in the new file. A save that waited for
// the upgrade meets the new file, is refused as a replaced file, and goes
// in once the file is opened again.
TEST_F(Laskutuskanta, EveryInvoiceAnotherProgramStoredDuringTheUpgradeIsInTheNewFile)
{
    // In the child process the same test only serves as the writer, and the checks below belong to
    // the parent.
    if (JatkuvaKirjoittaja::lapsena())
        return;
    luoTiedosto(vanhaKaikkineen());
    {
        jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
        // One transaction for the 2000 rows, as a commit for each would be far slower. The larger
        // file makes the copying last longer, and so leaves more room for the other program's
        // saves to fall within it.
        jet::Transaction kerralla(db);
        for (int i = 0; i < 2000; ++i)
            db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskunnumero) VALUES ('o%1')").arg(i));
        kerralla.Commit();
        db.Close();
    }
    jet::CloseAllDatabases();
    JatkuvaKirjoittaja toinen(LaskutusTietokannanPolku,
                              QStringLiteral("INSERT INTO Laskuotsikot (Laskunnumero) VALUES ('t%1')"), tilapaisKansio());

    EXPECT_TRUE(LisaaKentatOtsikoihinNyt());

    // The writer is stopped first, so that its lists of stored and refused saves are final when
    // they are compared with the file.
    toinen.lopeta();
    EXPECT_TRUE(raportit.isEmpty());
    // A refusal is allowed only for the reason that the file was replaced; any other error would
    // mean that the upgrade broke a save in some other way.
    for (const QString& t : toinen.torjunnat())
        EXPECT_TRUE(t.startsWith(QStringLiteral("3991 Tietokanta '"))) << t.toStdString();
    jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku, false, true);
    EXPECT_EQ(db.TableDefs().Item(QStringLiteral("Laskuotsikot")).Fields().Count(), sarakkeet(LASKUOTSIKOT).size());
    jet::Recordset rs = db.OpenRecordset(
        QStringLiteral("SELECT Mid(Laskunnumero, 2) FROM Laskuotsikot WHERE Laskunnumero LIKE 't*'"), jet::dbOpenSnapshot);
    QStringList uudessa;
    for (; !rs.Eof(); rs.MoveNext())
        uudessa << rs.Fields().Item(0).Value().toString();
    rs.Close();
    db.Close();
    // If the writer had stored nothing, the loop after this would pass without having checked
    // anything.
    EXPECT_FALSE(toinen.tallennetut().isEmpty());
    for (const QString& n : toinen.tallennetut())
        EXPECT_TRUE(uudessa.contains(n)) << "invoice t" << n.toStdString() << " was told stored but is lost";
}

// Another program begins to commit as the upgrade takes its backup: its
// commit waits for the copy, so the backup is the file as it was, and the
// write meets the upgraded file afterwards.
TEST_F(Laskutuskanta, ABackupTakenWhileAnotherProgramCommitsHoldsNoneOfItsCommit)
{
    if (ToinenKirjoittaja::lapsena())
        return;
    const Malli m = vanhaKaikkineen();
    luoTiedosto(m);
    const QByteArray alkuperainen = lueTiedosto(LaskutusTietokannanPolku);
    const QMap<QString, QStringList> ennen = sisalto(LaskutusTietokannanPolku, m);
    ToinenKirjoittaja toinen;
    toinen.avaa(LaskutusTietokannanPolku, QStringLiteral("INSERT INTO Laskuotsikot (Laskunnumero) VALUES ('toinen')"));
    QString kopioitaessa;
    // The write is begun from inside the backup stage, on the upgrade's own thread, so the upgrade
    // cannot move on until the other program has answered.
    se_AsetaLaskutuskannanPaivityksenKuuntelija([&](const QString& vaihe) {
        if (vaihe != QLatin1String("varmistus"))
            return;
        // The long wait lets the write outlast the rest of the upgrade, so that it ends on meeting
        // the replaced file and not on running out of time.
        toinen.aloitaKirjoitus(60000);
        kopioitaessa = toinen.vastaus();
    });

    EXPECT_TRUE(LisaaKentatOtsikoihinNyt());

    // Fatal, since the rest proves nothing unless the write really was waiting while the copy was
    // made.
    ASSERT_EQ(kopioitaessa, QStringLiteral("odottaa"));
    EXPECT_EQ(toinen.tulos(), ToinenKirjoittaja::Korvattu);
    EXPECT_TRUE(raportit.isEmpty());
    QStringList tiedostot = kansionTiedostot();
    tiedostot.removeAll(QStringLiteral("2026.zeb"));
    ASSERT_EQ(tiedostot.size(), 1) << tiedostot.join(u' ').toStdString();
    // Equal bytes show that no part of the other commit got into the copy.
    EXPECT_TRUE(lueTiedosto(YritysKansio + tiedostot[0]) == alkuperainen);
    // The other program's row would be an extra one in Laskuotsikot, so equal contents also mean
    // that its refused write left nothing in the new file.
    EXPECT_EQ(sisalto(LaskutusTietokannanPolku, m), ennen);
}

// Another program writes into the old file past the wait: no backup can be
// taken beside it, and the upgrade stops as a backup that cannot be made
// stops it, with nothing written and no error report.
TEST_F(Laskutuskanta, AnUpgradeAnotherProgramKeepsOutOfTheFileStopsTheProgramWithTheFileUntouched)
{
    luoTiedosto(vanhaKaikkineen());
    const QByteArray ennen = lueTiedosto(LaskutusTietokannanPolku);
    // The other program holds the file for the whole call, so a short wait only makes the test
    // quicker. The setting is static and is put back to 3000 below.
    jet::sql::Connection::setBusyTimeout(100);
    forms::seams::expectMessage(QStringLiteral(
        "Kenttien lisääminen vaatii tietokoneen uudelleenkäynnistämisen.\n"
        "Verkkokäytössä myös muiden laskutustietokantaa käyttävien tietokoneiden uudelleenkäynnistämisen.\n"
        " Käynnistä tietokone uudestaan ja käynnistä sitten laskutus.\n"
        " Suosittelemme myös varmuuskopion tekemistä aineistosta ennen laskutusohjelman uudelleenkäynnistystä."));
    bool jatketaan = true;
    {
        // The hold lasts as long as the block and is let go before the file is read for
        // comparison.
        OmaPito toinen(LaskutusTietokannanPolku, false, {});
        jatketaan = LisaaKentatOtsikoihinNyt();
    }
    jet::sql::Connection::setBusyTimeout(3000);

    EXPECT_FALSE(jatketaan);
    EXPECT_TRUE(forms::seams::endRequested());
    ASSERT_EQ(forms::seams::shownBoxes().size(), 1);
    EXPECT_EQ(forms::seams::shownBoxes()[0].title, QStringLiteral("TIETOKANNAN PÄIVITYS ESTETTY"));
    // This differs from a backup that fails in the writing, which leaves one report: here another
    // program is merely busy, and the box is all that is told.
    EXPECT_EQ(raporttirivit(), QStringList());
    EXPECT_TRUE(lueTiedosto(LaskutusTietokannanPolku) == ennen);
    EXPECT_EQ(kansionTiedostot(), QStringList{"2026.zeb"});
}

// Two workstations open one old file at about one moment, as on the first
// morning after an update: one begins while the other is at a step of its
// upgrade chosen for the round (with it, at each step it tells, after it),
// and the one that came first goes on only once the other waits for it or
// is through. Every round the file is upgraded once, every row of it there,
// its one backup the file as it was, and neither program says a word.
// KOLVEK_KIERROKSET runs more rounds.
class KaksiPaivittajaa : public Laskutuskanta {
protected:
    // The name of the environment variable by which the parent hands the same plan of rounds to
    // both children.
    static constexpr const char* Kierrokset = "KOLVEK_PAIVITYSKIERROKSET";
    // The four in the middle are stages told by the upgrade's listener. The first and the last are
    // marks the child makes itself, before its opening and after it, so the other may begin before
    // any stage or when everything is over.
    static inline const QStringList Hetket = {QStringLiteral("alku"),        QStringLiteral("lukko"),
                                              QStringLiteral("varmistus"),   QStringLiteral("tyotiedosto"),
                                              QStringLiteral("korvaus"),     QStringLiteral("valmis")};

    // A child's part: each round's file opened as the period list opens it.
    void avaaKierroksittain()
    {
        const KaksiOhjelmaa::Vuorot vuorot;
        const QString& oma = vuorot.oma();
        const QString& muu = vuorot.muu();
        // Returns when either of the two files is there; given the same name twice, it waits for
        // that one.
        const auto odota = [&](const QString& a, const QString& b) { return vuorot.odota(a, b); };
        // A plan such as lukko:A;valmis:B means that in round 0 A begins and B joins at A's lock,
        // and in round 1 B begins and A comes when B is through.
        const QStringList kierrokset = qEnvironmentVariable(Kierrokset).split(u';');
        for (int k = 0; k < kierrokset.size(); ++k) {
            const QString hetki = kierrokset[k].section(u':', 0, 0);
            const bool ensin = kierrokset[k].section(u':', 1, 1) == oma;
            // Each round has its own folder for the database and another for the marks, so a mark
            // of an earlier round cannot let anyone go too soon.
            YritysKansio = KaksiOhjelmaa::kansio() + QStringLiteral("k%1/").arg(k);
            LaskutusTietokannanPolku = YritysKansio + QStringLiteral("2026.zeb");
            const QString merkit = KaksiOhjelmaa::kansio() + QStringLiteral("merkit%1/").arg(k);
            const auto merkitse = [&](const QString& nimi) { QFile(merkit + nimi).open(QIODevice::WriteOnly); };
            std::optional<OdotusMerkki> odotukset;
            if (ensin) {
                se_AsetaLaskutuskannanPaivityksenKuuntelija([&](const QString& vaihe) {
                    // For alku and valmis no stage matches, and the first program runs through
                    // without stopping.
                    if (vaihe != hetki)
                        return;
                    merkitse(oma + u'.' + vaihe);
                    // Either mark will do: the other may have to wait for this upgrade, or may get
                    // through without it. Waiting for only one of them could leave both programs
                    // standing.
                    EXPECT_TRUE(odota(merkit + muu + QStringLiteral(".odottaa"), merkit + muu + QStringLiteral(".valmis")))
                        << "the other program neither waited nor went through";
                });
                merkitse(oma + QStringLiteral(".alku"));
            } else {
                const QString lahto = merkit + muu + u'.' + hetki;
                ASSERT_TRUE(odota(lahto, lahto)) << hetki.toStdString();
                // Made only now, after the wait for the start mark, so that the mark .odottaa
                // tells of a wait inside the opening itself.
                odotukset.emplace(merkit + oma + QStringLiteral(".odottaa"));
            }

            EXPECT_TRUE(AvaaLaskutuskantaNyt()) << "round " << k;

            odotukset.reset();
            // The listener refers to this round's variables and must go before they do.
            se_AsetaLaskutuskannanPaivityksenKuuntelija({});
            // The file is closed before the mark is made, so whoever acts on .valmis finds it free
            // of this program.
            jet::CloseAllDatabases();
            merkitse(oma + QStringLiteral(".valmis"));
            EXPECT_EQ(raporttirivit(), QStringList()) << "round " << k;
            EXPECT_TRUE(forms::seams::shownBoxes().isEmpty()) << "round " << k;
            EXPECT_FALSE(forms::seams::endRequested()) << "round " << k;
            // Ends at the first failed round, so that the failure is not buried under those that
            // would follow from it.
            if (::testing::Test::HasFailure())
                return;
        }
    }
};

TEST_F(KaksiPaivittajaa, TwoProgramsOpeningOneOldFileAtAnyMomentOfEachOthersUpgradeLeaveItUpgradedWholeAndSilent)
{
    if (KaksiOhjelmaa::lapsena()) {
        avaaKierroksittain();
        return;
    }
    // An old file with a few hundred invoices, their rows, orders and notes.
    const Malli m = vanhaKaikkineen();
    luoTiedosto(m);
    {
        jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
        jet::Transaction kerralla(db);
        for (int i = 0; i < 300; ++i) {
            const QList<vb::Variant> arvot{vb::Variant(QStringLiteral("L%1").arg(i)), vb::Variant(QString::number(i))};
            // Tuoterivit stands three times, so every invoice has three product rows and one row
            // in each of the others: nine inserts for each of 300 invoices.
            for (const char* taulu : {"Laskuotsikot", "Tuoterivit", "Tuoterivit", "Tuoterivit", "ALV-erittely",
                                      "Reskontra", "Tilausotsikot", "Tilausrivit", "Laheterivit"})
                db.Execute(QStringLiteral("INSERT INTO [") + QLatin1String(taulu)
                               + QStringLiteral("] (Laskuntunniste, Laskunnumero) VALUES (?, ?)"),
                           arvot);
        }
        kerralla.Commit();
        db.Close();
    }
    // Closed before the bytes are read and the file is copied for the rounds.
    jet::CloseAllDatabases();
    const QByteArray alkuperainen = lueTiedosto(LaskutusTietokannanPolku);
    const QMap<QString, QStringList> ennen = sisalto(LaskutusTietokannanPolku, m);

    // Every moment in turn, in an order of its own, the one to begin first
    // drawn for each round.
    const int n = kierrokset(int(Hetket.size()));
    QStringList suunnitelma;
    QStringList jarjestys;
    for (int k = 0; k < n; ++k) {
        // A new shuffle is dealt only when the former is used up, so each run of six rounds has
        // every moment once, whatever the order.
        if (jarjestys.isEmpty()) {
            jarjestys = Hetket;
            std::shuffle(jarjestys.begin(), jarjestys.end(), *QRandomGenerator::global());
        }
        // The letter after the colon names the program that begins, the same letter the child
        // compares with its own.
        suunnitelma << jarjestys.takeFirst() + (QRandomGenerator::global()->bounded(2) ? QStringLiteral(":A")
                                                                                       : QStringLiteral(":B"));
    }
    // Order and first program are drawn by chance, so a failure has to show the plan it happened
    // with.
    SCOPED_TRACE(suunnitelma.join(u';').toStdString());
    const QString yhteinen = tilapaisKansio() + QStringLiteral("yhteinen/");
    for (int k = 0; k < n; ++k) {
        ASSERT_TRUE(QDir().mkpath(yhteinen + QStringLiteral("k%1").arg(k)));
        ASSERT_TRUE(QDir().mkpath(yhteinen + QStringLiteral("merkit%1").arg(k)));
        // Every round starts from the same bytes, which lets one original and one set of rows
        // serve for checking them all.
        ASSERT_TRUE(QFile::copy(LaskutusTietokannanPolku, yhteinen + QStringLiteral("k%1/2026.zeb").arg(k)));
    }

    KaksiOhjelmaa ohjelmat(yhteinen, {{QString::fromLatin1(Kierrokset), suunnitelma.join(u';')}});
    // Both children have to be through before the folders are looked at.
    ohjelmat.odota();

    for (int k = 0; k < n; ++k) {
        SCOPED_TRACE(suunnitelma[k].toStdString());
        const QString kansio = yhteinen + QStringLiteral("k%1/").arg(k);
        const QString tiedosto = kansio + QStringLiteral("2026.zeb");
        QStringList muut = QDir(kansio).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        muut.removeAll(QStringLiteral("2026.zeb"));
        // One backup, of the file as it was; no work file or lock left.
        ASSERT_EQ(muut.size(), 1) << muut.join(u' ').toStdString();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{14}-.*\\.tmp$")).match(muut[0]).hasMatch())
            << muut[0].toStdString();
        EXPECT_TRUE(lueTiedosto(kansio + muut[0]) == alkuperainen);
        jet::Database db = jet::OpenDatabase(tiedosto, false, true);
        EXPECT_EQ(rakenne(db, QStringLiteral("Laskuotsikot")), LASKUOTSIKOT);
        EXPECT_EQ(rakenne(db, QStringLiteral("Tuoterivit")), TUOTERIVIT);
        EXPECT_EQ(rakenne(db, QStringLiteral("Laheterivit")), LAHETERIVIT);
        db.Close();
        // Rows lost, or copied twice by a second upgrade, would both show here.
        EXPECT_EQ(sisalto(tiedosto, m), ennen);
        jet::CloseAllDatabases();
    }
}

// Two workstations open one old file; the second waits for the first's
// upgrade, and by the time it has the work file a write into the new file
// holds it past the wait (here the first program's own, taken on the new
// file just before it takes the old one's place). The second sees the file
// needs nothing and goes on without a word: the box of an upgrade that
// cannot be done is for a file still old.
TEST_F(Laskutuskanta, TheSecondOfTwoUpgradesGoesOnSilentlyWhileAWriteHoldsTheUpgradedFile)
{
    if (KaksiOhjelmaa::lapsena()) {
        YritysKansio = KaksiOhjelmaa::kansio() + QStringLiteral("k/");
        LaskutusTietokannanPolku = YritysKansio + QStringLiteral("2026.zeb");
        const QString merkit = KaksiOhjelmaa::kansio();
        const auto merkitse = [&](const char* nimi) { QFile(merkit + QLatin1String(nimi)).open(QIODevice::WriteOnly); };
        const KaksiOhjelmaa::Vuorot vuorot;
        const auto odota = [&](const char* nimi) {
            return vuorot.odota(merkit + QLatin1String(nimi), merkit + QLatin1String(nimi));
        };
        // A wait for a write gives up soon: the write is held until the
        // other program is through.
        jet::sql::Connection::setBusyTimeout(300);
        // Opened inside the listener but kept out here, as the write must last beyond the upgrade
        // until the other program is through.
        sqlite3* kirjoitus = nullptr;
        if (vuorot.oma() == QLatin1String("A")) {
            se_AsetaLaskutuskannanPaivityksenKuuntelija([&](const QString& vaihe) {
                // Tells the second program that the upgrade has its lock, so that its own opening
                // is sure to come second.
                if (vaihe == QLatin1String("lukko"))
                    merkitse("A.lukko");
                if (vaihe != QLatin1String("korvaus"))
                    return;
                // The new file must not take its place before the second program is waiting, or
                // that one would simply open an upgraded file.
                EXPECT_TRUE(odota("B.odottaa")) << "the other program never waited for the upgrade";
                // The exact name varies, so it is searched for by its pattern, hidden files
                // included; there must be exactly one.
                const QStringList tyot =
                    QDir(YritysKansio).entryList({QStringLiteral("~lisken2.kolvek-*.tmp")}, QDir::Files | QDir::Hidden);
                ASSERT_EQ(tyot.size(), 1);
                const QByteArray tyo = QFile::encodeName(YritysKansio + tyot.first());
                // Opened with SQLite directly and not through the jet layer, so the upgrade's own
                // connections have no part in this write.
                ASSERT_EQ(sqlite3_open_v2(tyo.constData(), &kirjoitus, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
                // BEGIN IMMEDIATE takes the write lock at once without changing anything. The lock
                // belongs to the file and stays with it when the file is moved to the old one's
                // place.
                ASSERT_EQ(sqlite3_exec(kirjoitus, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
            });
            EXPECT_TRUE(AvaaLaskutuskantaNyt());
            se_AsetaLaskutuskannanPaivityksenKuuntelija({});
            // Shows that the replacement stage was reached and the write was opened; without it
            // the second program would have met no hold.
            EXPECT_NE(kirjoitus, nullptr);
            // The hold is kept until the second program is done, and rolled back after that, so no
            // row is added.
            EXPECT_TRUE(odota("B.valmis"));
            sqlite3_exec(kirjoitus, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(kirjoitus);
        } else {
            ASSERT_TRUE(odota("A.lukko"));
            {
                const OdotusMerkki odotus(merkit + QStringLiteral("B.odottaa"));
                EXPECT_TRUE(AvaaLaskutuskantaNyt());
            }
            merkitse("B.valmis");
        }
        jet::sql::Connection::setBusyTimeout(3000);
        jet::CloseAllDatabases();
        // Both programs have to end without a report, a box or a request to end, the first as the
        // upgrader and the second as the one that found nothing to do.
        EXPECT_EQ(raporttirivit(), QStringList());
        EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
        EXPECT_FALSE(forms::seams::endRequested());
        return;
    }
    const Malli m = vanhaKaikkineen();
    luoTiedosto(m);
    jet::CloseAllDatabases();
    const QMap<QString, QStringList> ennen = sisalto(LaskutusTietokannanPolku, m);
    const QString yhteinen = tilapaisKansio() + QStringLiteral("yhteinen/");
    ASSERT_TRUE(QDir().mkpath(yhteinen + QStringLiteral("k")));
    ASSERT_TRUE(QFile::copy(LaskutusTietokannanPolku, yhteinen + QStringLiteral("k/2026.zeb")));

    KaksiOhjelmaa ohjelmat(yhteinen);
    ohjelmat.odota();

    const QString tiedosto = yhteinen + QStringLiteral("k/2026.zeb");
    QStringList muut = QDir(yhteinen + QStringLiteral("k")).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    muut.removeAll(QStringLiteral("2026.zeb"));
    // The second program must not have left a backup of its own, whether of the old file or of the
    // upgraded one.
    EXPECT_EQ(muut.size(), 1) << "one backup: " << muut.join(u' ').toStdString();
    jet::Database db = jet::OpenDatabase(tiedosto, false, true);
    EXPECT_EQ(rakenne(db, QStringLiteral("Laskuotsikot")), LASKUOTSIKOT);
    db.Close();
    // The contents of the old file, read before the children started, must be found whole in the
    // shared copy.
    EXPECT_EQ(sisalto(tiedosto, m), ennen);
    jet::CloseAllDatabases();
}

} // namespace

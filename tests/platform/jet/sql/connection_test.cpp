// The connection: files and their errors, locks held by others, read-only
// use, transactions, IN files, the translation cache, criteria strings,
// record-set filters and table definitions.

#include "sqltesti.h"

#include <QFile>
#include <QFileInfo>
#include <functional>
#include <sqlite3.h>
#include <utility>

using namespace sqltesti;
using jet::sql::ColumnInfo;
using jet::sql::Criteria;

namespace {

jet::sql::ColumnInfo sarake(const QString& nimi, int tyyppi, int koko)
{
    jet::sql::ColumnInfo c;
    c.name = nimi;
    c.type = tyyppi;
    c.size = koko;
    return c;
}

class Yhteydet : public SqlTesti {
protected:
    void SetUp() override
    {
        Connection::setBusyTimeout(50);
        SqlTesti::SetUp();
    }
    void TearDown() override
    {
        Connection::setBusyTimeout(3000);
        SqlTesti::TearDown();
    }
    // A second database with table T (Nimi TEXT (20)) holding the names.
    QString toinen(const QString& nimi, const QStringList& nimet)
    {
        const QString p = polku(nimi);
        QFile::remove(p);
        auto c = Connection::create(p, kieli);
        c->execute(QStringLiteral("CREATE TABLE T (Nimi TEXT (20))"));
        for (const QString& n : nimet)
            c->execute(QStringLiteral("INSERT INTO T VALUES (?)"), {n});
        return p;
    }
};

TEST_F(Yhteydet, FileFaultsAndAClosedConnectionGiveTheOldErrorNumbers)
{
    EXPECT_EQ(virhe([&] { Connection::create(polku(QStringLiteral("testi.tmp")), kieli); }), 3204);
    EXPECT_EQ(virhe([&] { Connection::open(polku(QStringLiteral("puuttuu.tmp"))); }), 3024);
    EXPECT_EQ(virhe([&] { Connection::open(polku(QStringLiteral("ei/ole/a.tmp"))); }), 3044);
    EXPECT_EQ(virhe([&] { Connection::create(polku(QStringLiteral("ei/ole/a.tmp")), kieli); }), 3044);
    // A file in another engine's format, or no database at all.
    kirjoitaTiedosto(polku(QStringLiteral("vanha.mdb")), QByteArray("\x00\x01\x00\x00Standard Jet DB", 19) + QByteArray(4096, 'x'));
    EXPECT_EQ(virhe([&] { Connection::open(polku(QStringLiteral("vanha.mdb"))); }), 3051);
    db->execute(QStringLiteral("CREATE TABLE T (X TEXT)"));
    EXPECT_EQ(virhe([&] { rivit(QStringLiteral("SELECT * FROM T IN '") + polku(QStringLiteral("vanha.mdb")) + QStringLiteral("'")); }), 3051);
    EXPECT_EQ(virhe([&] { rivit(QStringLiteral("SELECT * FROM T IN '") + polku(QStringLiteral("puuttuu.tmp")) + QStringLiteral("'")); }), 3024);
    EXPECT_EQ(db->locale(), kieli);
    EXPECT_EQ(Connection::open(polku(QStringLiteral("testi.tmp")))->locale(), kieli);
    db->close();
    EXPECT_EQ(virhe([&] { db->execute(QStringLiteral("DELETE * FROM T")); }), 3420);
}

TEST_F(Yhteydet, AFileHeldByAnotherGivesAnErrorWithoutHanging)
{
    db->execute(QStringLiteral("CREATE TABLE T (X TEXT)"));
    {
        const QString muu = toinen(QStringLiteral("muu.tmp"), {QStringLiteral("a")});
        auto yksin = Connection::open(muu, true);
        EXPECT_EQ(virhe([&] { Connection::open(muu); }), 3356);
        EXPECT_EQ(virhe([&] { rivit(QStringLiteral("SELECT * FROM T IN '%1'").arg(muu)); }), 3356);
    }
    db->close();
    auto a = Connection::open(polku(QStringLiteral("testi.tmp")));
    auto b = Connection::open(polku(QStringLiteral("testi.tmp")));
    a->begin();
    a->execute(QStringLiteral("INSERT INTO T VALUES ('a')"));
    EXPECT_EQ(virhe([&] { b->execute(QStringLiteral("INSERT INTO T VALUES ('b')")); }), 3212);
    a->commit();
    EXPECT_EQ(b->execute(QStringLiteral("INSERT INTO T VALUES ('b')")), 1);
    EXPECT_EQ(sqltesti::rivit(*a, QStringLiteral("T")), QStringLiteral("a;b"));
}

// Another program's write lock is told with the file it holds, whether the
// wait ends at the start of a transaction or at a statement: never with
// SQLite's English text where the name belongs.
TEST_F(Yhteydet, ALockHeldByAnotherNamesTheDatabaseFile)
{
    db->execute(QStringLiteral("CREATE TABLE T (X TEXT)"));
    db->close();
    const QString tiedosto = polku(QStringLiteral("testi.tmp"));
    auto a = Connection::open(tiedosto);
    auto b = Connection::open(tiedosto);
    a->begin();
    a->execute(QStringLiteral("INSERT INTO T VALUES ('a')"));
    const std::pair<const char*, std::function<void()>> tapaukset[] = {
        {"begin", [&] { b->begin(); }},
        {"insert", [&] { b->execute(QStringLiteral("INSERT INTO T VALUES ('b')")); }},
    };
    for (const auto& [nimi, toimi] : tapaukset) {
        SCOPED_TRACE(nimi);
        try {
            toimi();
            ADD_FAILURE() << "no lock error";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.number(), 3212);
            EXPECT_EQ(e.description(), QStringLiteral("Tiedostoa '") + QFileInfo(tiedosto).canonicalFilePath() +
                                           QStringLiteral("' ei voitu lukita: toinen käyttäjä käyttää sitä."));
        }
    }
    EXPECT_EQ(b->transactionDepth(), 0);
    a->commit();
}

// A file that is damaged, no database, or cannot be opened is told with
// its name: the file SQLite names (a copy's target), or else the database
// file, never SQLite's English text where the name belongs.
TEST_F(Yhteydet, ADamagedOrUnopenableFileIsNamedNotDescribedInEnglish)
{
    // T over several pages; its last page is one of its rows' pages.
    db->execute(QStringLiteral("CREATE TABLE T (X MEMO)"));
    for (int i = 0; i < 40; ++i)
        db->execute(QStringLiteral("INSERT INTO T VALUES (?)"), {QString(1000, u'a')});
    db->close();
    const QString tiedosto = polku(QStringLiteral("testi.tmp"));
    const QString nimi = QFileInfo(tiedosto).canonicalFilePath();
    const QByteArray tavut = lueTiedosto(tiedosto);
    ASSERT_GT(tavut.size(), 8192);
    const auto kopio = [&](const QString& uusi, const QByteArray& sisalto) {
        kirjoitaTiedosto(polku(uusi), sisalto);
        return polku(uusi);
    };

    const QString ehja = kopio(QStringLiteral("ehja.tmp"), tavut);
    // Its last page blanked: read by a statement once the file is open.
    const int koko = quint8(tavut[16]) << 8 | quint8(tavut[17]);
    const int sivu = koko == 1 ? 65536 : koko;
    const QString vioittunut =
        kopio(QStringLiteral("vioittunut.tmp"), tavut.left(tavut.size() - sivu) + QByteArray(sivu, '\0'));
    // A name so long that its journal's name is too long for the folder:
    // the first write cannot open the journal.
    const QString pitka = kopio(QString(245, u'p') + QStringLiteral(".tmp"), tavut);
    struct Tapaus {
        const char* nimi;
        std::function<void()> toimi;
        int numero;
        QString kohde;
    };
    const Tapaus tapaukset[] = {
        {"a damaged page", [&] { sqltesti::rivit(*Connection::open(vioittunut), QStringLiteral("SELECT X FROM T")); },
         3049, QFileInfo(vioittunut).canonicalFilePath()},
        {"a journal that cannot be opened",
         [&] { Connection::open(pitka)->execute(QStringLiteral("INSERT INTO T VALUES ('b')")); }, 3051,
         QFileInfo(pitka).canonicalFilePath()},
        {"a copy into a missing folder",
         [&] {
             auto c = Connection::open(ehja);
             const QByteArray lause = "VACUUM INTO '" + QFile::encodeName(polku(QStringLiteral("ei/ole.tmp"))) + "'";
             jet::sql::raiseSqlite(c->handle(),
                                   sqlite3_exec(c->handle(), lause.constData(), nullptr, nullptr, nullptr));
         },
         3051, polku(QStringLiteral("ei/ole.tmp"))},
        // Its header overwritten while it is open, then read by a statement
        // on the handle, as a record set steps its own.
        {"no database any more",
         [&] {
             auto c = Connection::open(tiedosto);
             kirjoitaTiedosto(tiedosto, QByteArray(100, 'x') + tavut.mid(100));
             jet::sql::raiseSqlite(c->handle(),
                                   sqlite3_exec(c->handle(), "SELECT X FROM T", nullptr, nullptr, nullptr));
         },
         3051, nimi},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        try {
            t.toimi();
            ADD_FAILURE() << "no error";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.number(), t.numero);
            EXPECT_TRUE(e.description().contains(QLatin1Char('\'') + t.kohde + QLatin1Char('\'')))
                << e.description().toStdString();
        }
    }
}

TEST_F(Yhteydet, AReadOnlyConnectionRefusesEveryChange)
{
    db->execute(QStringLiteral("CREATE TABLE T (X TEXT)"));
    db->execute(QStringLiteral("INSERT INTO T VALUES ('a')"));
    auto luku = Connection::open(polku(QStringLiteral("testi.tmp")), false, true);
    EXPECT_TRUE(luku->readOnly());
    EXPECT_EQ(sqltesti::rivit(*luku, QStringLiteral("SELECT X FROM T")), QStringLiteral("a"));
    for (const char* lause : {"DELETE * FROM T", "UPDATE T SET X = 'b'", "INSERT INTO T VALUES ('b')",
                              "DROP TABLE T", "CREATE TABLE U (X TEXT)", "SELECT X INTO U FROM T"})
        EXPECT_EQ(virhe([&] { luku->execute(QString::fromLatin1(lause)); }), 3027) << lause;
    // Not through its own statements either.
    EXPECT_EQ(sqlite3_exec(luku->handle(), "DELETE FROM T", nullptr, nullptr, nullptr) & 0xff, SQLITE_READONLY);
    EXPECT_EQ(virhe([&] { luku->createTable(QStringLiteral("U"), {}); }), 3027);
    EXPECT_EQ(sqltesti::rivit(*luku, QStringLiteral("T")), QStringLiteral("a"));
}

TEST_F(Yhteydet, TransactionsNestFiveDeepAndEachLevelRollsBackOrCommits)
{
    aja(QStringLiteral("CREATE TABLE T (X TEXT)"));
    db->begin();
    aja(QStringLiteral("INSERT INTO T VALUES ('a')"));
    db->begin();
    aja(QStringLiteral("INSERT INTO T VALUES ('b')"));
    EXPECT_EQ(db->transactionDepth(), 2);
    db->rollback();
    aja(QStringLiteral("INSERT INTO T VALUES ('c')"));
    db->commit();
    EXPECT_EQ(rivit(QStringLiteral("T")), QStringLiteral("a;c"));

    db->begin();
    aja(QStringLiteral("DELETE * FROM T"));
    aja(QStringLiteral("SELECT T.* INTO U FROM T"));
    db->rollback();
    EXPECT_EQ(rivit(QStringLiteral("T")), QStringLiteral("a;c"));
    EXPECT_FALSE(db->tableNames().contains(QStringLiteral("U")));
    EXPECT_EQ(virhe([&] { db->commit(); }), 3034);
    EXPECT_EQ(virhe([&] { db->rollback(); }), 3034);
    for (int i = 0; i < 5; ++i)
        db->begin();
    EXPECT_EQ(virhe([&] { db->begin(); }), 3003);
    for (int i = 0; i < 5; ++i)
        db->rollback();
}

// A write that meets a full disk (here the engine's own page limit) makes
// SQLite roll the whole transaction back by itself, the levels below the
// failing one too. The levels still open hold nothing: a commit, a new
// level and a write outside them raise the failure, and the rollback of
// each ends it without a word. Then no level is counted and no lock held,
// and the next transaction commits.
TEST_F(Yhteydet, ATransactionTheEngineEndedIsRolledBackLevelByLevelAndTheNextOneCommits)
{
    aja(QStringLiteral("CREATE TABLE T (X MEMO)"));
    aja(QStringLiteral("INSERT INTO T VALUES ('a')"));
    const QByteArray tiedosto = QFile::encodeName(polku(QStringLiteral("testi.tmp")));
    const auto toinenKirjoittaa = [&] {
        sqlite3* h = nullptr;
        bool kirjoitti = false;
        if (sqlite3_open_v2(tiedosto.constData(), &h, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
            kirjoitti = sqlite3_exec(h, "BEGIN IMMEDIATE; COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(h);
        return kirjoitti;
    };
    for (const int tasoja : {1, 3}) {
        SCOPED_TRACE(tasoja);
        for (int i = 0; i < tasoja; ++i) {
            db->begin();
            aja(QStringLiteral("INSERT INTO T VALUES ('b')"));
        }
        // The file may not grow past the pages it has.
        ASSERT_EQ(sqlite3_exec(db->handle(), "PRAGMA max_page_count = 1", nullptr, nullptr, nullptr), SQLITE_OK);
        int numero = 0;
        for (int i = 0; i < 100 && numero == 0; ++i)
            numero = virhe([&] { aja(QStringLiteral("INSERT INTO T VALUES (?)"), {QString(3000, u'x')}); });
        EXPECT_EQ(numero, 3026);
        ASSERT_TRUE(db->transactionEnded());
        EXPECT_EQ(db->transactionEnded()->number(), 3026);
        EXPECT_EQ(db->transactionDepth(), tasoja);
        EXPECT_EQ(virhe([&] { aja(QStringLiteral("INSERT INTO T VALUES ('c')")); }), 3026);
        EXPECT_EQ(virhe([&] { db->begin(); }), 3026);
        EXPECT_EQ(virhe([&] { db->commit(); }), 3026);
        EXPECT_EQ(db->transactionDepth(), tasoja);
        for (int i = 0; i < tasoja; ++i)
            EXPECT_EQ(virhe([&] { db->rollback(); }), 0);
        EXPECT_EQ(db->transactionDepth(), 0);
        EXPECT_FALSE(db->transactionEnded());
        EXPECT_EQ(rivit(QStringLiteral("T")), QStringLiteral("a"));
        EXPECT_TRUE(toinenKirjoittaa());

        ASSERT_EQ(sqlite3_exec(db->handle(), "PRAGMA max_page_count = 1000000", nullptr, nullptr, nullptr), SQLITE_OK);
        db->begin();
        aja(QStringLiteral("INSERT INTO T VALUES ('c')"));
        db->commit();
        EXPECT_EQ(db->transactionDepth(), 0);
        EXPECT_EQ(sqltesti::rivit(*Connection::open(polku(QStringLiteral("testi.tmp"))), QStringLiteral("T")),
                  QStringLiteral("a;c"));
        EXPECT_TRUE(toinenKirjoittaa());
        aja(QStringLiteral("DELETE * FROM T WHERE X = 'c'"));
    }
}

TEST_F(Yhteydet, AnInFileIsAttachedAndReadAgainWhenItIsReplaced)
{
    aja(QStringLiteral("CREATE TABLE T (Nimi TEXT (20))"));
    const QString p = toinen(QStringLiteral("toinen.tmp"), {QStringLiteral("b"), QStringLiteral("a")});
    const QString lause = QStringLiteral("INSERT INTO T SELECT * FROM T IN '%1'").arg(p);
    EXPECT_EQ(aja(lause), 2);
    // The file is replaced by a new one with other rows and another column.
    {
        QFile::remove(p);
        auto c = Connection::create(p, kieli);
        c->execute(QStringLiteral("CREATE TABLE T (Lisa TEXT (5), Nimi TEXT (20))"));
        c->execute(QStringLiteral("INSERT INTO T VALUES ('x', 'c')"));
    }
    // The new column has no place in T: the new file is what is read.
    EXPECT_EQ(virhe([&] { aja(lause); }), 3127);
    EXPECT_EQ(aja(QStringLiteral("INSERT INTO T SELECT Nimi FROM T IN '%1'").arg(p)), 1);
    EXPECT_EQ(rivit(QStringLiteral("T")), QStringLiteral("b;a;c"));
    // The path reaches SQL as a value, never as text.
    const QString hankala = toinen(QStringLiteral("o'hara; DROP TABLE T.tmp"), {QStringLiteral("d")});
    EXPECT_EQ(aja(QStringLiteral("INSERT INTO T SELECT * FROM T IN '%1'").arg(QString(hankala).replace(QLatin1Char('\''), QLatin1String("''")))), 1);
    // More files than SQLite attaches at once.
    for (int i = 0; i < 14; ++i)
        aja(QStringLiteral("INSERT INTO T SELECT * FROM T IN '%1'")
                .arg(toinen(QStringLiteral("t%1.tmp").arg(i), {QString::number(i)})));
    EXPECT_EQ(rivit(QStringLiteral("SELECT Count(*) FROM T")), QStringLiteral("18"));
}

// What the program holds on a file: its connections and the attachments of
// it, and which of them are inside a transaction; an attachment a command
// is done with can be let go, one a statement still reads stays.
TEST_F(Yhteydet, TheHoldOnAFileCountsConnectionsAndAttachmentsAndTheirTransactions)
{
    using jet::sql::FileHold;
    aja(QStringLiteral("CREATE TABLE T (Nimi TEXT (20))"));
    const QString p = toinen(QStringLiteral("toinen.tmp"), {QStringLiteral("b"), QStringLiteral("a")});
    EXPECT_EQ(jet::sql::holdOn(p), (FileHold{0, 0, 0}));
    EXPECT_EQ(jet::sql::holdOn(polku(QStringLiteral("testi.tmp"))), (FileHold{1, 0, 0}));

    aja(QStringLiteral("INSERT INTO T SELECT * FROM T IN '%1'").arg(p));
    EXPECT_EQ(jet::sql::holdOn(p), (FileHold{1, 0, 0}));
    auto oma = Connection::open(p);
    EXPECT_EQ(jet::sql::holdOn(p), (FileHold{2, 0, 0}));

    // A transaction of the attaching connection would take the attached
    // file along: it lets go of it first. A statement inside it that names
    // the file again has it in the transaction until the end.
    db->begin();
    EXPECT_EQ(jet::sql::holdOn(p), (FileHold{1, 0, 0}));
    EXPECT_EQ(rivit(QStringLiteral("SELECT Count(*) FROM T IN '%1'").arg(p)), QStringLiteral("2"));
    EXPECT_EQ(jet::sql::holdOn(p), (FileHold{2, 1, 0}));
    db->detachIdle();
    EXPECT_EQ(jet::sql::holdOn(p), (FileHold{2, 1, 0}));
    db->rollback();

    // A statement stepped and not reset keeps a read transaction.
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db->handle(), "SELECT * FROM a1.T", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(jet::sql::holdOn(p), (FileHold{2, 1, 0}));
    db->detachIdle();
    EXPECT_EQ(jet::sql::holdOn(p), (FileHold{2, 1, 0}));
    sqlite3_finalize(st);

    db->detachIdle();
    EXPECT_EQ(jet::sql::holdOn(p), (FileHold{1, 0, 0}));
    // Named again, it is attached again.
    EXPECT_EQ(rivit(QStringLiteral("SELECT Count(*) FROM T IN '%1'").arg(p)), QStringLiteral("2"));
    EXPECT_EQ(jet::sql::holdOn(p), (FileHold{2, 0, 0}));
    oma.reset();
    db->detachIdle();
    EXPECT_EQ(jet::sql::holdOn(p), (FileHold{0, 0, 0}));
}

TEST_F(Yhteydet, AKeptTranslationFollowsAnotherConnectionsTableChanges)
{
    aja(QStringLiteral("CREATE TABLE T (A TEXT (5))"));
    aja(QStringLiteral("INSERT INTO T VALUES ('a')"));
    EXPECT_EQ(sarakkeet(*db, QStringLiteral("SELECT * FROM T")), QStringLiteral("A"));
    auto toinen = Connection::open(polku(QStringLiteral("testi.tmp")));
    toinen->execute(QStringLiteral("DROP TABLE T"));
    toinen->execute(QStringLiteral("CREATE TABLE T (B TEXT (5), C DOUBLE)"));
    toinen->execute(QStringLiteral("INSERT INTO T VALUES ('b', 1.5)"));
    EXPECT_EQ(sarakkeet(*db, QStringLiteral("SELECT * FROM T")), QStringLiteral("B|C"));
    EXPECT_EQ(rivit(QStringLiteral("SELECT * FROM T")), QStringLiteral("b|1,5"));
}

TEST_F(Yhteydet, CriteriaAreTestedOnTheValuesOfARow)
{
    const QList<ColumnInfo> sarakkeet = {
        sarake(QStringLiteral("Numero"), jet::sql::dbText, 10), sarake(QStringLiteral("Eräpäivä"), jet::sql::dbText, 20),
        sarake(QStringLiteral("Summa"), jet::sql::dbDouble, 8), sarake(QStringLiteral("Alkoi"), jet::sql::dbDate, 8)};
    const QList<vb::Variant> rivi = {QStringLiteral("Ärrä"), QStringLiteral("1.2.2007"), 12.5,
                                     vb::Variant::fromDate(39114.5)};
    const QList<vb::Variant> huono = {vb::Variant::Null(), QStringLiteral("heti"), vb::Variant::Null(),
                                      vb::Variant::Null()};
    const struct {
        const char* ehto;
        bool osuu;
    } tapaukset[] = {
        {"Numero = 'ÄRRÄ'", true},
        {"Numero LIKE 'ä*'", true},
        {"Numero <> 'ärrä'", false},
        {"Left([Numero],2) = 'är'", true},
        {"CDate([Eräpäivä]) < DateValue('2.2.2007')", true},
        {"NOT ISDATE([Eräpäivä])", false},
        {"Summa = 12.5 AND Numero <> '****'", true},
        {"[Summa] > 12", true},
        {"Alkoi > DateValue('1.2.2007')", true},
        {"Alkoi = DateValue('1.2.2007') & ' ' & TimeValue('12:00')", true},
    };
    for (const auto& t : tapaukset) {
        Criteria c(*db, QString::fromUtf8(t.ehto), sarakkeet);
        EXPECT_EQ(c.test(rivi), t.osuu) << t.ehto;
    }
    // Null is not true; a date that is no date fails the search.
    EXPECT_FALSE(Criteria(*db, QStringLiteral("Numero <> 'x'"), sarakkeet).test(huono));
    EXPECT_TRUE(Criteria(*db, QStringLiteral("NOT ISDATE([Eräpäivä])"), sarakkeet).test(huono));
    Criteria paiva(*db, QStringLiteral("CDate([Eräpäivä]) < DateValue('2.2.2007')"), sarakkeet);
    EXPECT_EQ(virhe([&] { paiva.test(huono); }), 3464);
    EXPECT_TRUE(paiva.test(rivi));
    EXPECT_EQ(virhe([&] { Criteria(*db, QStringLiteral("Puuttuu = 1"), sarakkeet); }), 3070);
    // A joined set's column by its table's name too.
    QList<ColumnInfo> liitos = sarakkeet;
    liitos[0].baseTable = QStringLiteral("Asiakkaat");
    EXPECT_TRUE(Criteria(*db, QStringLiteral("[Asiakkaat].[Numero] = 'ärrä'"), liitos).test(rivi));
    EXPECT_EQ(virhe([&] { Criteria(*db, QStringLiteral("Tuotteet.Numero = 'x'"), liitos); }), 3070);
    EXPECT_EQ(virhe([&] { Criteria(*db, QStringLiteral("Numero = "), sarakkeet); }), 3075);
}

TEST_F(Yhteydet, AFilterAndASortOpenANewSetOverTheSource)
{
    nimet({{1, "Öljy", "1.2.2007", 5}, {2, "auto", "heti", 4}, {3, "Beta", "3.2.2007", 4}, {4, "AUTO", "1.1.2007", 3}});
    const QString lahde = QStringLiteral("SELECT * FROM Nimet WHERE Summa > 3");
    EXPECT_EQ(sqltesti::rivit(*db, lahde, {}, QStringLiteral("Nimi = 'Auto'")).section(QLatin1Char('|'), 0, 0), QStringLiteral("2"));
    EXPECT_EQ(sqltesti::rivit(*db, QStringLiteral("SELECT Id FROM Nimet"), {}, {}, QStringLiteral("nimi, id DESC")),
              QStringLiteral("4;2;3;1"));
    // A filter that meets a date that is no date fails as the search would.
    EXPECT_EQ(virhe([&] { sqltesti::rivit(*db, lahde, {}, QStringLiteral("CDate([Pvm]) < DateValue('2.2.2007')")); }), 3464);
    // Over a grouped source the filter sees the source's columns.
    EXPECT_EQ(sqltesti::rivit(*db, QStringLiteral("SELECT Summa, Count(*) AS Lkm FROM Nimet GROUP BY Summa"), {},
                              QStringLiteral("Lkm > 1")),
              QStringLiteral("4|2"));
    // A filtered plain read stays updatable by rowid.
    const jet::sql::Query q = db->prepareQuery(QStringLiteral("Nimet"), {}, QStringLiteral("Id = 3"), {});
    EXPECT_EQ(q.rowidColumn, 4);
    EXPECT_EQ(q.baseTable, QStringLiteral("Nimet"));
    EXPECT_EQ(q.baseTableSql, QStringLiteral("\"main\".\"Nimet\""));
}

TEST_F(Yhteydet, TableDefinitionsTellJetsTypesSizesAndIndexes)
{
    aja(QStringLiteral("CREATE TABLE [Kaikki tyypit] (A TEXT (11), B MEMO, C BYTE, D SHORT, E LONG, F INTEGER, G SINGLE, "
                       "H DOUBLE, I CURRENCY, J DATETIME, K YESNO, L COUNTER, M TEXT NOT NULL)"));
    QStringList kuvaus;
    for (const ColumnInfo& c : db->columns(QStringLiteral("kaikki TYYPIT")))
        kuvaus << QStringLiteral("%1 %2 %3%4%5").arg(c.name).arg(c.type).arg(c.size)
                      .arg(c.autoNumber ? QStringLiteral(" auto") : QString())
                      .arg(c.required ? QStringLiteral(" pakollinen") : QString());
    EXPECT_EQ(kuvaus.join(QLatin1Char('|')),
              QStringLiteral("A 10 11|B 12 0|C 2 1|D 3 2|E 4 4|F 4 4|G 6 4|H 7 8|I 5 8|J 8 8|K 1 1|L 4 4 auto|M 10 255 pakollinen"));
    EXPECT_EQ(virhe([&] { aja(QStringLiteral("INSERT INTO [Kaikki tyypit] (A) VALUES ('x')")); }), 3314);
    aja(QStringLiteral("INSERT INTO [Kaikki tyypit] (A, M, K) VALUES ('x', 'y', True)"));
    aja(QStringLiteral("INSERT INTO [Kaikki tyypit] (A, M) VALUES ('z', 'y')"));
    EXPECT_EQ(rivit(QStringLiteral("SELECT L, K FROM [Kaikki tyypit]")), QStringLiteral("1|True;2|Null"));
    // Text that is no number is refused by a number column.
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db->handle(), "UPDATE \"Kaikki tyypit\" SET H = ?1", -1, &st, nullptr), SQLITE_OK);
    jet::sql::bindValue(st, 1, QStringLiteral("abc"));
    const int rc = sqlite3_step(st);
    EXPECT_EQ(virhe([&] { jet::sql::raiseSqlite(db->handle(), rc); }), 3421);
    sqlite3_finalize(st);

    EXPECT_EQ(db->tableNames(), QStringList({QStringLiteral("MSysAsetukset"), QStringLiteral("Kaikki tyypit")}));
    db->addColumn(QStringLiteral("Kaikki tyypit"), sarake(QStringLiteral("Uusi"), jet::sql::dbText, 255));
    db->renameColumn(QStringLiteral("Kaikki tyypit"), QStringLiteral("a"), QStringLiteral("Aa"));
    EXPECT_EQ(db->columns(QStringLiteral("Kaikki tyypit")).first().name, QStringLiteral("Aa"));
    EXPECT_EQ(db->columns(QStringLiteral("Kaikki tyypit")).last().name, QStringLiteral("Uusi"));
    EXPECT_EQ(virhe([&] { aja(QStringLiteral("UPDATE [Kaikki tyypit] SET Aa = '123456789012'")); }), 3163);
    EXPECT_EQ(virhe([&] { db->addColumn(QStringLiteral("Kaikki tyypit"), sarake(QStringLiteral("UUSI"), jet::sql::dbLong, 4)); }), 3191);
    EXPECT_EQ(virhe([&] { db->columns(QStringLiteral("Puuttuu")); }), 3078);

    aja(QStringLiteral("CREATE UNIQUE INDEX Avain ON [Kaikki tyypit] (Aa DESC, M)"));
    const QList<jet::sql::IndexInfo> ix = db->indexes(QStringLiteral("Kaikki tyypit"));
    ASSERT_EQ(ix.size(), 1);
    EXPECT_EQ(ix[0].name, QStringLiteral("Avain"));
    EXPECT_TRUE(ix[0].unique);
    EXPECT_EQ(ix[0].columns, QStringList({QStringLiteral("Aa"), QStringLiteral("M")}));
    EXPECT_EQ(ix[0].descending, QList<bool>({true, false}));
    EXPECT_EQ(virhe([&] { aja(QStringLiteral("INSERT INTO [Kaikki tyypit] (Aa, M) VALUES ('X', 'Y')")); }), 3022);
}

// A copy of stored columns into a new table keeps every row's values; the
// rules of the new table are not checked row by row where the values come
// straight from columns that kept the same rules. A table made without them
// (by another program), an expression or a renamed column is checked as
// before, and so are the statements after the copy. A computed number meets
// its column's rule as it is made.
TEST_F(Yhteydet, SelectIntoKeepsTheRulesOfTheNewTable)
{
    nimet({{1, "Ääkkönen", "1.2.2005", 1.5}, {2, nullptr, nullptr, -0.1}, {3, "ab", "", 0}});
    ASSERT_EQ(sqlite3_exec(db->handle(),
                           "CREATE TABLE Vieras (\"Nimi\" VARCHAR(5) COLLATE SUOMI, \"Summa\" DOUBLE);"
                           "INSERT INTO Vieras VALUES ('abc', 1), ('abcdefghijklmnopqrstuvwxyz', 2), ('x', 'ei luku');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    aja(QStringLiteral("CREATE TABLE Kopio (Nimi TEXT (5))"));
    const QString liianPitka = QStringLiteral("INSERT INTO Kopio (Nimi) VALUES ('abcdefgh')");
    EXPECT_EQ(virhe([&] { aja(liianPitka); }), 3163);

    const struct {
        const char* lause;
        int virhe;
        const char* rivit;
    } tapaukset[] = {
        {"SELECT * INTO Uusi FROM Nimet", 0, "1|Ääkkönen|1.2.2005|1,5;2|Null|Null|-0,1;3|ab||0"},
        {"SELECT Nimi AS N, Summa, Id INTO Uusi FROM Nimet WHERE Id > 1 ORDER BY Id DESC", 0, "ab|0|3;Null|-0,1|2"},
        {"SELECT n.Nimi, m.Nimi AS M INTO Uusi FROM Nimet AS n LEFT JOIN Nimet AS m ON n.Id = m.Id + 1", 0,
         "Ääkkönen|Null;Null|Ääkkönen;ab|Null"},
        {"SELECT n.Nimi, v.Nimi AS V INTO Uusi FROM Nimet AS n LEFT JOIN Vieras AS v ON n.Id = v.Summa", 3163, ""},
        {"SELECT Nimi INTO Uusi FROM Vieras WHERE Nimi <> 'x'", 3163, ""},
        {"SELECT Summa INTO Uusi FROM Vieras", 3421, ""},
        {"SELECT Nimi INTO Uusi FROM Vieras WHERE Summa = 1", 0, "abc"},
        {"SELECT Left(Nimi, 8) AS N INTO Uusi FROM Nimet", 0, "Ääkkönen;Null;ab"},
        // A computed number is checked where it is made, the rest copied as is.
        {"SELECT Nimi, Summa * 2 AS S INTO Uusi FROM Nimet", 0, "Ääkkönen|3;Null|-0,2;ab|0"},
        {"SELECT Nimi, IIf(Id = 3, Nimi, CSng(Summa)) AS S INTO Uusi FROM Nimet WHERE Id = 1", 0, "Ääkkönen|1,5"},
        {"SELECT Nimi, IIf(Id = 3, Nimi, CSng(Summa)) AS S INTO Uusi FROM Nimet", 3421, ""},
        {"SELECT u.* INTO Uusi2 FROM (SELECT Nimi FROM Nimet UNION ALL SELECT Nimi FROM Vieras) AS u", 3163, ""},
        {"SELECT Nimi INTO Uusi FROM Nimet UNION ALL SELECT Nimi FROM Vieras", 3163, ""},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.lause);
        const QString lause = QString::fromUtf8(t.lause);
        const QString kohde = lause.contains(QLatin1String("Uusi2")) ? QStringLiteral("Uusi2") : QStringLiteral("Uusi");
        EXPECT_EQ(virhe([&] { aja(lause); }), t.virhe);
        if (t.virhe == 0) {
            EXPECT_EQ(rivit(kohde), QString::fromUtf8(t.rivit));
            aja(QStringLiteral("DROP TABLE ") + kohde);
        } else {
            EXPECT_FALSE(db->tableNames().contains(kohde));
        }
        // The rules hold for what comes after, also for a statement kept prepared.
        EXPECT_EQ(virhe([&] { aja(liianPitka); }), 3163);
    }

    // The copy has the rules of its own.
    aja(QStringLiteral("SELECT * INTO Uusi FROM Nimet"));
    EXPECT_EQ(virhe([&] { aja(QStringLiteral("UPDATE Uusi SET Nimi = '123456789012345678901'")); }), 3163);

    // A column renamed since keeps its rule under the old name: it is checked.
    db->renameColumn(QStringLiteral("Kopio"), QStringLiteral("Nimi"), QStringLiteral("Nimi2"));
    ASSERT_EQ(sqlite3_exec(db->handle(), "PRAGMA ignore_check_constraints = ON; INSERT INTO Kopio VALUES ('abcdefgh');"
                                         "PRAGMA ignore_check_constraints = OFF",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    EXPECT_EQ(virhe([&] { aja(QStringLiteral("SELECT Nimi2 INTO Uusi3 FROM Kopio")); }), 3163);
}

// SQLite's own limits on a statement's depth and size reach the program as
// the old engine's "Kysely on liian monimutkainen.", as the layer's own limit does.
TEST_F(Yhteydet, StatementsBeyondSqlitesLimitsAreTooComplex)
{
    nimet({{1, "a", nullptr, 4}, {2, "b", nullptr, 3}});
    const auto toistettu = [](const char* osa, int n) { return QString::fromLatin1(osa).repeated(n); };
    const auto luettelo = [](const QString& osa, int n) { return QStringList(n, osa).join(QStringLiteral(", ")); };
    QStringList taulut;
    for (int i = 0; i < 65; ++i)
        taulut << QStringLiteral("Nimet AS t%1").arg(i);
    const auto virheteksti = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const vb::Error& e) {
            return QStringLiteral("%1 %2").arg(e.number()).arg(e.description());
        }
        return QString();
    };
    const QString liianMonimutkainen = QStringLiteral("3360 Kysely on liian monimutkainen.");

    const struct {
        const char* mika;
        QString lause;
    } tapaukset[] = {
        {"60 nested NOT", QStringLiteral("SELECT Id FROM Nimet WHERE ") + toistettu("NOT ", 60) + QStringLiteral("Id = 1")},
        {"50 parentheses around +",
         QStringLiteral("SELECT Id FROM Nimet WHERE Id = ") + toistettu("(1 + ", 50) + QStringLiteral("0") + toistettu(")", 50)},
        {"40 nested calls", QStringLiteral("SELECT Id FROM Nimet WHERE ") + toistettu("Abs(", 40) + QStringLiteral("Id")
                                + toistettu(")", 40) + QStringLiteral(" = 1")},
        {"20 nested IIf", QStringLiteral("SELECT Id FROM Nimet WHERE ") + toistettu("IIf(Id = 1, ", 20)
                              + QStringLiteral("True") + toistettu(", False)", 20)},
        {"2001 result columns", QStringLiteral("SELECT ") + luettelo(QStringLiteral("Id"), 2001) + QStringLiteral(" FROM Nimet")},
        {"2001 ORDER BY terms", QStringLiteral("SELECT Id FROM Nimet ORDER BY ") + luettelo(QStringLiteral("Id"), 2001)},
        {"2001 GROUP BY terms", QStringLiteral("SELECT Id FROM Nimet GROUP BY ") + luettelo(QStringLiteral("Id"), 2001)},
        {"65 tables in a join", QStringLiteral("SELECT t0.Id FROM ") + taulut.join(QStringLiteral(", "))},
    };
    for (const auto& t : tapaukset)
        EXPECT_EQ(virheteksti([&] { rivit(t.lause); }), liianMonimutkainen) << t.mika;

    // Limits that this layer's own nesting limit keeps out of reach, lowered
    // on the handle for the test: each statement runs under SQLite's defaults.
    const struct {
        const char* mika;
        int raja;
        int arvo;
        QString lause;
        QList<vb::Variant> parametrit;
    } alennetut[] = {
        {"compound parts", SQLITE_LIMIT_COMPOUND_SELECT, 3,
         QStringLiteral("SELECT Id FROM Nimet") + toistettu(" UNION ALL SELECT Id FROM Nimet", 4), {}},
        {"expression depth", SQLITE_LIMIT_EXPR_DEPTH, 10, QStringLiteral("SELECT Id FROM Nimet WHERE Id < 0") + toistettu(" + 1", 20), {}},
        {"function arguments", SQLITE_LIMIT_FUNCTION_ARG, 2, QStringLiteral("SELECT Mid(Nimi, 1, 1) FROM Nimet"), {}},
        {"parameters", SQLITE_LIMIT_VARIABLE_NUMBER, 2, QStringLiteral("SELECT Id FROM Nimet WHERE Id IN (?, ?, ?)"), {1, 2, 3}},
    };
    for (const auto& t : alennetut) {
        SCOPED_TRACE(t.mika);
        EXPECT_EQ(virheteksti([&] { rivit(t.lause, t.parametrit); }), QString());
        const int ennen = sqlite3_limit(db->handle(), t.raja, t.arvo);
        EXPECT_EQ(virheteksti([&] { rivit(t.lause, t.parametrit); }), liianMonimutkainen);
        sqlite3_limit(db->handle(), t.raja, ennen);
    }
}

} // namespace

TEST_F(Yhteydet, OnlyAWorkFileSkipsWaitingForTheDiskAndKeepsItsPagesInMemory)
{
    // A session's ".tmp" work file is made anew when lost; every other file
    // keeps SQLite's full wait for the disk and its default page cache.
    const auto pragma = [](Connection& c, const char* lause) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(c.handle(), lause, -1, &st, nullptr);
        const int arvo = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
        sqlite3_finalize(st);
        return arvo;
    };
    for (const char* nimi : {"tyo.tmp", "HAKU.TMP", "laskut.zeb", "asiakkaat.zoc"}) {
        const QString p = toinen(QString::fromLatin1(nimi), {QStringLiteral("a")});
        const bool tyo = QString::fromLatin1(nimi).endsWith(QLatin1String("tmp"), Qt::CaseInsensitive);
        const auto c = Connection::open(p, false, false);
        EXPECT_EQ(pragma(*c, "PRAGMA synchronous"), tyo ? 0 : 2) << nimi;
        EXPECT_EQ(pragma(*c, "PRAGMA cache_size"), tyo ? -65536 : -2000) << nimi;
    }
}

namespace {

struct Luku {
    QString rivit;
    int askeleet = 0;          // the statement's steps of the virtual machine
    QString suunnitelma;       // EXPLAIN QUERY PLAN, one line a step
};

// A query read as a record set reads it: TOP n as an ordered read that
// TopRows ends after the ties of the n-th row.
Luku virtaavana(Connection& c, const QString& lahde, const QList<vb::Variant>& parametrit = {})
{
    const jet::sql::Query q = c.prepareQuery(lahde, parametrit, {}, {}, false, true);
    Luku tulos;
    sqlite3_stmt* st = nullptr;
    const QByteArray plan = ("EXPLAIN QUERY PLAN " + q.sqlite).toUtf8();
    EXPECT_EQ(sqlite3_prepare_v2(c.handle(), plan.constData(), int(plan.size()), &st, nullptr), SQLITE_OK);
    QStringList askel;
    while (sqlite3_step(st) == SQLITE_ROW)
        askel << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
    sqlite3_finalize(st);
    tulos.suunnitelma = askel.join(QLatin1Char('\n'));

    const QByteArray sql = q.sqlite.toUtf8();
    EXPECT_EQ(sqlite3_prepare_v2(c.handle(), sql.constData(), int(sql.size()), &st, nullptr), SQLITE_OK);
    for (int i = 0; i < q.params.size(); ++i)
        jet::sql::bindValue(st, i + 1, q.params[i]);
    QStringList out;
    {
        jet::sql::TopRows top(c.handle(), q);
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW && top.take(st)) {
            QStringList rivi;
            for (int i = 0; i < q.columns.size(); ++i)
                rivi << arvo(jet::sql::columnValue(st, i, q.columns[i].type));
            out << rivi.join(QLatin1Char('|'));
        }
        EXPECT_TRUE(rc == SQLITE_ROW || rc == SQLITE_DONE) << rc;
    }
    tulos.askeleet = sqlite3_stmt_status(st, SQLITE_STMTSTATUS_VM_STEP, 0);
    sqlite3_finalize(st);
    tulos.rivit = out.join(QLatin1Char(';'));
    return tulos;
}

class Karkirivit : public SqlTesti {
protected:
    void SetUp() override
    {
        SqlTesti::SetUp();
        // Ties in every key: Nimi differs only in case (equal in Finnish
        // order), Summa repeats, and Null names come in pairs.
        murteenNimet();
        aja(QStringLiteral("INSERT INTO Nimet VALUES (10, 'beta', Null, 2)"));
        aja(QStringLiteral("INSERT INTO Nimet VALUES (11, Null, '3.3.2007', 0)"));
        aja(QStringLiteral("CREATE TABLE Lisat (Id LONG, Lisa TEXT (10))"));
        for (int id : {1, 2, 2, 4, 6, 8})
            aja(QStringLiteral("INSERT INTO Lisat VALUES (?, ?)"), {id, QStringLiteral("L%1").arg(id)});
    }
};

TEST_F(Karkirivit, TopReadInOrderGivesTheRowsAndOrderOfTheRankedForm)
{
    const char* lauseet[] = {
        "SELECT TOP 1 Id FROM Nimet ORDER BY Summa DESC",
        "SELECT TOP 2 Id FROM Nimet ORDER BY Summa DESC",
        "SELECT TOP 3 Id, Summa FROM Nimet ORDER BY Summa DESC",
        "SELECT TOP 4 * FROM Nimet ORDER BY Summa",
        "SELECT TOP 1 Id FROM Nimet ORDER BY Nimi",
        "SELECT TOP 3 Id FROM Nimet ORDER BY Nimi",
        "SELECT TOP 2 Id, Nimi FROM Nimet ORDER BY Nimi DESC",
        "SELECT TOP 5 Id FROM Nimet ORDER BY Nimi DESC",
        "SELECT TOP 2 Id FROM Nimet ORDER BY Pvm, Summa DESC",
        "SELECT TOP 3 Id FROM Nimet ORDER BY Summa > 2, Nimi",
        "SELECT TOP 0 Id FROM Nimet ORDER BY Summa",
        "SELECT TOP 100 Id FROM Nimet ORDER BY Summa DESC",
        "SELECT TOP 1 Id FROM Nimet ORDER BY 1",
        "SELECT TOP 2 Id FROM Nimet",
        "SELECT TOP 2 Id FROM Nimet WHERE Summa < ? ORDER BY Summa DESC",
        "SELECT TOP 1 Nimi, Count(*) FROM Nimet GROUP BY Nimi ORDER BY Count(*) DESC",
        "SELECT TOP 2 n.Id, l.Lisa FROM Nimet AS n INNER JOIN Lisat AS l ON n.Id = l.Id ORDER BY n.Summa DESC",
        "SELECT TOP 1 Id AS Tunnus FROM Nimet ORDER BY Tunnus DESC",
        "SELECT TOP 40 PERCENT Id FROM Nimet ORDER BY Summa DESC",
        "SELECT DISTINCT TOP 2 Summa FROM Nimet ORDER BY Summa DESC",
    };
    for (bool indeksi : {false, true}) {
        if (indeksi) {
            aja(QStringLiteral("CREATE INDEX SummaIx ON Nimet (Summa)"));
            aja(QStringLiteral("CREATE INDEX NimiIx ON Nimet (Nimi)"));
        }
        for (const char* lause : lauseet) {
            const QString l = QString::fromUtf8(lause);
            const QList<vb::Variant> p = l.contains(QLatin1Char('?')) ? QList<vb::Variant>{4} : QList<vb::Variant>{};
            EXPECT_EQ(virtaavana(*db, l, p).rivit, rivit(l, p)) << lause << (indeksi ? " with indexes" : "");
        }
    }
    // The ties themselves, as the old engine kept them.
    EXPECT_EQ(virtaavana(*db, QStringLiteral("SELECT TOP 2 Id FROM Nimet ORDER BY Summa DESC")).rivit,
              QStringLiteral("1;2;3"));
    EXPECT_EQ(virtaavana(*db, QStringLiteral("SELECT TOP 1 Id FROM Nimet ORDER BY Nimi DESC")).rivit,
              QStringLiteral("1"));
    EXPECT_EQ(virtaavana(*db, QStringLiteral("SELECT TOP 2 Id FROM Nimet ORDER BY Nimi DESC")).rivit,
              QStringLiteral("1;4;6"));
    EXPECT_EQ(virtaavana(*db, QStringLiteral("SELECT TOP 1 Id FROM Nimet ORDER BY Nimi")).rivit,
              QStringLiteral("9;11"));
}

TEST_F(Karkirivit, TopOverAnIndexedOrderReadsOnlyTheRowsItKeeps)
{
    aja(QStringLiteral("CREATE TABLE Iso (Numero LONG, Tunnus TEXT (20), Summa DOUBLE)"));
    db->begin();
    for (int i = 0; i < 5000; ++i)
        aja(QStringLiteral("INSERT INTO Iso VALUES (?, ?, ?)"),
            {(i * 7919) % 5000, QStringLiteral("T%1").arg((i * 7919) % 5000, 5, 10, QLatin1Char('0')), i % 10});
    db->commit();
    aja(QStringLiteral("CREATE INDEX NumeroIx ON Iso (Numero)"));
    aja(QStringLiteral("CREATE INDEX TunnusIx ON Iso (Tunnus)"));
    const struct {
        const char* lause;
        const char* rivit;
        const char* indeksi;
    } tapaukset[] = {
        {"SELECT TOP 1 Numero FROM Iso ORDER BY Numero DESC", "4999", "NumeroIx"},
        {"SELECT TOP 2 Numero FROM Iso ORDER BY Numero", "0;1", "NumeroIx"},
        {"SELECT TOP 1 Tunnus FROM Iso ORDER BY Tunnus DESC", "T04999", "TunnusIx"},
        {"SELECT TOP 1 Tunnus FROM Iso WHERE Tunnus < 't01000' ORDER BY Tunnus DESC", "T00999", "TunnusIx"},
        {"SELECT TOP 1 Numero FROM Iso WHERE Numero < ? ORDER BY Numero DESC", "2999", "NumeroIx"},
    };
    for (const auto& t : tapaukset) {
        const QString l = QString::fromUtf8(t.lause);
        const Luku luku = virtaavana(*db, l, {3000});
        EXPECT_EQ(luku.rivit, QString::fromUtf8(t.rivit)) << t.lause;
        EXPECT_EQ(luku.rivit, rivit(l, {3000})) << t.lause;
        EXPECT_TRUE(luku.suunnitelma.contains(QLatin1String(t.indeksi))) << t.lause << "\n" << luku.suunnitelma.toStdString();
        EXPECT_FALSE(luku.suunnitelma.contains(QLatin1String("USE TEMP B-TREE FOR ORDER BY"))) << t.lause;
        // A read of the whole table takes tens of thousands of steps.
        EXPECT_LT(luku.askeleet, 200) << t.lause;
    }
    // Without an index the whole table is sorted, and the result is the same.
    const QString ilman = QStringLiteral("SELECT TOP 1 Summa FROM Iso ORDER BY Summa DESC");
    EXPECT_EQ(virtaavana(*db, ilman).rivit, rivit(ilman));
}

} // namespace
TEST_F(Yhteydet, LookUpIndexesAreMadeOnceInTheFinnishOrderAndUsedByTheTranslatedStatements)
{
    db->execute(QStringLiteral("CREATE TABLE T (Nimi TEXT (20), Luku DOUBLE, Pvm TEXT (20))"));
    db->execute(QStringLiteral("INSERT INTO T VALUES ('Öljy', 1, '1.1.2026')"));
    const QList<jet::sql::LookupIndex> indeksit = {{QStringLiteral("t"), {QStringLiteral("nimi")}, false},
                                                   {QStringLiteral("T"), {QStringLiteral("Luku"), QStringLiteral("Nimi")}, false},
                                                   {QStringLiteral("T"), {QStringLiteral("Pvm")}, true},
                                                   {QStringLiteral("Puuttuu"), {QStringLiteral("X")}, false},
                                                   {QStringLiteral("T"), {QStringLiteral("EiOle")}, false}};
    // Only the tables and columns the file has.
    EXPECT_EQ(db->addIndexes(indeksit), 3);
    EXPECT_EQ(db->addIndexes(indeksit), 0);
    QStringList maaritelmat;
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db->handle(), "SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = 'T' ORDER BY rowid", -1,
                                 &st, nullptr),
              SQLITE_OK);
    while (sqlite3_step(st) == SQLITE_ROW)
        maaritelmat << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    EXPECT_EQ(maaritelmat,
              (QStringList{"CREATE INDEX \"T.avain_Nimi\" ON \"T\" (\"Nimi\" COLLATE SUOMI)",
                           "CREATE INDEX \"T.avain_Luku_Nimi\" ON \"T\" (\"Luku\", \"Nimi\" COLLATE SUOMI)",
                           "CREATE INDEX \"T.pvm_Pvm\" ON \"T\" (jet_datekey(\"Pvm\"))"}));
    QStringList nimet;
    for (const jet::sql::IndexInfo& ix : db->indexes(QStringLiteral("T")))
        nimet << ix.name;
    EXPECT_EQ(nimet, (QStringList{"avain_Nimi", "avain_Luku_Nimi", "pvm_Pvm"}));

    const auto suunnitelma = [&](const QString& lause) {
        const QByteArray sql =
            (QStringLiteral("EXPLAIN QUERY PLAN ") + db->prepareQuery(lause, {QStringLiteral("x")}).sqlite).toUtf8();
        sqlite3_stmt* s = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db->handle(), sql.constData(), -1, &s, nullptr), SQLITE_OK);
        QStringList rivit;
        while (sqlite3_step(s) == SQLITE_ROW)
            rivit << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 3)));
        sqlite3_finalize(s);
        return rivit.join(QStringLiteral(" / "));
    };
    EXPECT_TRUE(suunnitelma(QStringLiteral("SELECT * FROM T WHERE Nimi = 'öljy'")).contains(QLatin1String("T.avain_Nimi")));
    EXPECT_TRUE(suunnitelma(QStringLiteral("SELECT * FROM T WHERE Nimi = ?")).contains(QLatin1String("T.avain_Nimi")));
    EXPECT_EQ(rivit(QStringLiteral("SELECT Luku FROM T WHERE Nimi = 'ÖLJY'")), QStringLiteral("1"));
    // Another file (an older program) reads it without the function.
    sqlite3* muu = nullptr;
    ASSERT_EQ(sqlite3_open_v2(polku(QStringLiteral("testi.tmp")).toUtf8().constData(), &muu, SQLITE_OPEN_READONLY,
                              nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_prepare_v2(muu, "SELECT count(*) FROM T", -1, &st, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 1);
    sqlite3_finalize(st);
    sqlite3_close_v2(muu);
}

TEST_F(Yhteydet, LookUpIndexesWaitForNobodyAndComeAtTheNextChance)
{
    db->execute(QStringLiteral("CREATE TABLE T (Nimi TEXT (20))"));
    const QList<jet::sql::LookupIndex> indeksit = {{QStringLiteral("T"), {QStringLiteral("Nimi")}, false}};
    // Inside a transaction of its own connection.
    db->begin();
    EXPECT_EQ(db->addIndexes(indeksit), -1);
    db->commit();
    // Held for writing by another program: no wait however long the
    // others would wait.
    Connection::setBusyTimeout(600000);
    auto toinen = Connection::open(polku(QStringLiteral("testi.tmp")));
    toinen->begin();
    toinen->execute(QStringLiteral("INSERT INTO T VALUES ('a')"));
    auto kolmas = Connection::open(polku(QStringLiteral("testi.tmp")));
    EXPECT_EQ(kolmas->addIndexes(indeksit), -1);
    toinen->commit();
    // A read-only connection makes nothing.
    EXPECT_EQ(Connection::open(polku(QStringLiteral("testi.tmp")), false, true)->addIndexes(indeksit), -1);
    EXPECT_TRUE(db->indexes(QStringLiteral("T")).isEmpty());
    EXPECT_EQ(kolmas->addIndexes(indeksit), 1);
    EXPECT_EQ(db->indexes(QStringLiteral("T")).size(), 1);
    EXPECT_EQ(kolmas->execute(QStringLiteral("INSERT INTO T VALUES ('b')")), 1);
}

// Record sets: order, navigation, bookmarks and clones, Find, editing,
// change notices, Filter/Sort/Requery and Seek, locking between programs,
// writing rows, and the edit state as listeners hear it.

#include "daotesti.h"
#include "platform/jet/daostate.h"
#include "sql/aineisto.h"
#include "toinenohjelma.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstring>
#include <sqlite3.h>
#include <vector>

using namespace daotesti;
using jet::Recordset;
using vb::Variant;

namespace {

// Checks the record set layer against real database files, from navigation and finding to editing,
// locking, notices and cached statements. Each fixture builds a small table in SetUp; a test then
// opens one or more sets on it, moves or writes through them, and compares the outcome with a
// second set, another connection or another program on the same file. Failures are compared as
// error numbers, which virhe gets from the call it runs, with 0 for success. Many tests walk one
// set through a chain of steps, so the position left by one step is the start of the next.
const QStringList kaikki = {QStringLiteral("Öljy Oy"), QStringLiteral("auto"), QStringLiteral("Åke"),
                            QStringLiteral("ärrä"), QStringLiteral("Beta"), QStringLiteral("ÄRRÄ")};

// Reads the field of the current row, so it also raises when there is none (3021) or when the row
// is deleted (3167); several tests call it just for that error. A Null name comes back as
// "<Null>", which keeps it apart from an empty one.
QString nimi(const Recordset& rs) { return rs(QStringLiteral("Nimi")).Value().toStringOr(QStringLiteral("<Null>")); }

// Fixture with the default six rows of Asiakkaat, Numero 101 to 106, whose names in insertion
// order are the list kaikki. Tests that add one row therefore expect a count of 7, and those that
// delete one expect 5.
class Tietuejoukko : public DaoTesti {
protected:
    void SetUp() override
    {
        DaoTesti::SetUp();
        asiakkaat();
    }

    // A table Iso of 5,000 rows ("rivi 1" ...), as a dynaset in descending order.
    Recordset iso(bool nimenIndeksi = false)
    {
        // The caller gets the rows in descending order of n: "rivi 5000" comes first, and "rivi 7"
        // is the 4,994th row. A search for a small number therefore has nearly the whole table
        // ahead of it.
        db.Execute(QStringLiteral("CREATE TABLE Iso (n LONG, Nimi TEXT (20))"));
        if (nimenIndeksi)
            db.Execute(QStringLiteral("CREATE INDEX IxNimi ON Iso (Nimi)"));
        // One transaction around the loop makes the 5,000 inserts a single commit; otherwise each
        // insert would be committed to the file by itself.
        db.BeginTrans();
        for (int i = 1; i <= isoRiveja; ++i)
            db.Execute(QStringLiteral("INSERT INTO Iso (n, Nimi) VALUES (?, ?)"), {i, QStringLiteral("rivi %1").arg(i)});
        db.CommitTrans();
        return db.OpenRecordset(QStringLiteral("SELECT * FROM Iso ORDER BY n DESC"), jet::dbOpenDynaset);
    }
    // Shared by the insert loop and by the limit on statements in the block reading test, where
    // 5000 / 500 allows 10.
    static constexpr int isoRiveja = 5000;
};

} // namespace

TEST_F(Tietuejoukko, EveryTypeReadsATableInInsertionOrderAndMovesAsTheOldSetsDid)
{
    for (int tyyppi : {jet::dbOpenTable, jet::dbOpenDynaset, jet::dbOpenSnapshot}) {
        SCOPED_TRACE(tyyppi);
        Recordset rs = db.OpenRecordset(QStringLiteral("Asiakkaat"), tyyppi);
        EXPECT_EQ(rs.Type(), tyyppi);
        EXPECT_FALSE(rs.Bof());
        // sarake reads from the current row to the end and leaves the set at Eof. The checks that
        // follow depend on that position: a further MoveNext or a field read there raises 3021,
        // and AbsolutePosition is -1.
        EXPECT_EQ(sarake(rs, QStringLiteral("Nimi")), kaikki);
        EXPECT_TRUE(rs.Eof());
        EXPECT_EQ(virhe([&] { rs.MoveNext(); }), 3021);
        EXPECT_EQ(virhe([&] { nimi(rs); }), 3021);
        EXPECT_EQ(rs.AbsolutePosition(), -1);

        // From the end one step back gives the last row, place 5, and Move(-2) then gives place 3.
        rs.MovePrevious();
        EXPECT_EQ(nimi(rs), QStringLiteral("ÄRRÄ"));
        rs.Move(-2);
        EXPECT_EQ(nimi(rs), QStringLiteral("ärrä"));
        EXPECT_EQ(rs.AbsolutePosition(), 3);
        // Moving too far back is not an error in itself: the set stops before the first row with
        // Bof true, and the next MovePrevious is what raises 3021.
        rs.Move(-10);
        EXPECT_TRUE(rs.Bof());
        EXPECT_EQ(virhe([&] { rs.MovePrevious(); }), 3021);
        // Before the first row counts as place -1, so Move(3) lands on place 2, "Åke".
        rs.Move(3);
        EXPECT_EQ(nimi(rs), QStringLiteral("Åke"));
        rs.setAbsolutePosition(4);
        EXPECT_EQ(nimi(rs), QStringLiteral("Beta"));
        // Places run from 0 to 5 for six rows, so 6 is the first one out of range.
        EXPECT_EQ(virhe([&] { rs.setAbsolutePosition(6); }), 3001);
        rs.MoveFirst();
        EXPECT_EQ(nimi(rs), QStringLiteral("Öljy Oy"));
    }
}

TEST_F(Tietuejoukko, RecordCountIsExactAfterMoveLastAndAnEmptySetHasNoCurrentRecord)
{
    Recordset rs = db.OpenRecordset(QStringLiteral("Asiakkaat"));
    // A set opened without a type counts the rows reached so far, here just the first one.
    // MoveLast reaches them all and makes the count exact, while a table-type set knows all 6 at
    // once.
    EXPECT_EQ(rs.RecordCount(), 1);
    rs.MoveLast();
    EXPECT_EQ(rs.RecordCount(), 6);
    EXPECT_EQ(db.OpenRecordset(QStringLiteral("Asiakkaat"), jet::dbOpenTable).RecordCount(), 6);

    Recordset tyhja = db.OpenRecordset(QStringLiteral("SELECT * FROM Asiakkaat WHERE Summa > 1000"),
                                       jet::dbOpenSnapshot);
    // Both Bof and Eof are true when there are no rows. Moves, field reads and Bookmark all raise
    // 3021 then, so a caller has to test for the empty set before MoveFirst.
    EXPECT_TRUE(tyhja.Bof());
    EXPECT_TRUE(tyhja.Eof());
    EXPECT_EQ(tyhja.RecordCount(), 0);
    EXPECT_EQ(virhe([&] { tyhja.MoveFirst(); }), 3021);
    EXPECT_EQ(virhe([&] { tyhja.MoveLast(); }), 3021);
    EXPECT_EQ(virhe([&] { tyhja(QStringLiteral("Nimi")).Value(); }), 3021);
    EXPECT_EQ(virhe([&] { tyhja.Bookmark(); }), 3021);
}

TEST_F(Tietuejoukko, ATopSetStopsAfterTheRowsThatTieWithTheLastOne)
{
    db.Execute(QStringLiteral("CREATE INDEX NimiIx ON Asiakkaat (Nimi)"));
    const struct {
        const char* lause;
        int tyyppi;
        const char* nimet;
    } tapaukset[] = {
        // "ärrä" and "ÄRRÄ" tie in Finnish order.
        {"SELECT TOP 2 Nimi FROM Asiakkaat ORDER BY Nimi DESC", jet::dbOpenSnapshot, "Öljy Oy|ärrä|ÄRRÄ"},
        {"SELECT TOP 3 Nimi FROM Asiakkaat ORDER BY Nimi DESC", jet::dbOpenDynaset, "Öljy Oy|ärrä|ÄRRÄ"},
        {"SELECT TOP 1 Nimi FROM Asiakkaat WHERE Summa < ? ORDER BY Summa DESC", jet::dbOpenSnapshot, "Beta"},
        {"SELECT TOP 0 Nimi FROM Asiakkaat ORDER BY Nimi", jet::dbOpenSnapshot, ""},
    };
    // The one value 60.0 is passed to every statement, though only the third has a "?" for it:
    // "Beta" has the largest Summa below 60.
    for (const auto& t : tapaukset) {
        Recordset rs = db.OpenRecordset(QString::fromUtf8(t.lause), QList<vb::Variant>{60.0}, t.tyyppi);
        EXPECT_EQ(sarake(rs, QStringLiteral("Nimi")).join(QLatin1Char('|')), QString::fromUtf8(t.nimet)) << t.lause;
        // The expected count comes from the separators: "Öljy Oy|ärrä|ÄRRÄ" has two bars and so 3
        // rows. The empty list needs its own branch, since no bars would otherwise count as 1 row.
        // The count is exact here because sarake has read the set to its end.
        EXPECT_EQ(rs.RecordCount(), QString::fromUtf8(t.nimet).isEmpty() ? 0 : QString::fromUtf8(t.nimet).count(u'|') + 1)
            << t.lause;
    }
    // A dynaset of a TOP read writes through to its table.
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT TOP 1 * FROM Asiakkaat ORDER BY Maara DESC"));
    // The row with the largest Maara is 6, so the name written through the TOP set must be found
    // by a separate query for Maara = 6.
    rs.Edit();
    rs(QStringLiteral("Nimi")).setValue(QStringLiteral("Kuudes"));
    rs.Update();
    EXPECT_EQ(sarake(db.OpenRecordset(QStringLiteral("SELECT Nimi FROM Asiakkaat WHERE Maara = 6")), QStringLiteral("Nimi")),
              QStringList{QStringLiteral("Kuudes")});
}

TEST_F(Tietuejoukko, AForwardOnlySetReadsAsItMovesAndCannotGoBack)
{
    const QString lause = QStringLiteral("SELECT Nimi FROM Asiakkaat WHERE Maara > 1 ORDER BY Nimi");
    // The snapshot's rows are the measure for the forward-only reads: Maara runs from 1 to 6, so
    // five rows are left after the condition.
    const QStringList rivit = sarake(db.OpenRecordset(lause, jet::dbOpenSnapshot), QStringLiteral("Nimi"));
    ASSERT_EQ(rivit.size(), 5);
    // A forward-only set can be asked for in two ways, as a type of its own or as an option on a
    // snapshot, and both must behave alike.
    for (const auto& [tyyppi, valinnat] : {std::pair{int(jet::dbOpenForwardOnly), 0},
                                          std::pair{int(jet::dbOpenSnapshot), int(jet::dbForwardOnly)}}) {
        Recordset rs = db.OpenRecordset(lause, tyyppi, valinnat);
        EXPECT_EQ(rs.RecordCount(), 1);
        EXPECT_EQ(nimi(rs), rivit.at(0));
        rs.MoveNext();
        EXPECT_EQ(rs.RecordCount(), 2);
        // Each of these calls needs a row already passed or a second position, which a set that
        // reads as it moves does not keep. All raise 3251, and none may disturb the position: the
        // set still stands on the second row afterwards.
        for (const auto& [kutsu, nimike] : std::vector<std::pair<std::function<void()>, const char*>>{
                 {[&] { rs.MoveFirst(); }, "MoveFirst"},
                 {[&] { rs.MovePrevious(); }, "MovePrevious"},
                 {[&] { rs.MoveLast(); }, "MoveLast"},
                 {[&] { rs.Move(-1); }, "Move -1"},
                 {[&] { rs.Bookmark(); }, "Bookmark"},
                 {[&] { rs.setAbsolutePosition(0); }, "AbsolutePosition"},
                 {[&] { rs.Clone(); }, "Clone"},
                 {[&] { rs.FindFirst(QStringLiteral("Nimi = 'Beta'")); }, "FindFirst"},
                 {[&] { rs.OpenRecordset(); }, "OpenRecordset"},
             })
            EXPECT_EQ(virhe(kutsu), 3251) << nimike;
        // A forward-only set refuses Edit with the same error number as a snapshot of the same
        // statement, whatever that number is.
        EXPECT_EQ(virhe([&] { rs.Edit(); }), virhe([&] { db.OpenRecordset(lause, jet::dbOpenSnapshot).Edit(); }));
        EXPECT_EQ(nimi(rs), rivit.at(1));
        // Forward moves of more than one row are allowed: from place 1, Move(2) gives place 3.
        // sarake then reads places 3 and 4, which brings the row count to 5.
        rs.Move(2);
        EXPECT_EQ(nimi(rs), rivit.at(3));
        QStringList loput = sarake(rs, QStringLiteral("Nimi"));
        EXPECT_EQ(loput, rivit.mid(3));
        EXPECT_TRUE(rs.Eof());
        EXPECT_EQ(rs.RecordCount(), 5);
        EXPECT_EQ(virhe([&] { rs.MoveNext(); }), 3021);
        // Requery runs the statement again, so a set read to its end starts from the first row
        // once more.
        rs.Requery();
        EXPECT_EQ(sarake(rs, QStringLiteral("Nimi")), rivit);
    }
    Recordset tyhja = db.OpenRecordset(QStringLiteral("SELECT * FROM Asiakkaat WHERE Maara > 100"), jet::dbOpenForwardOnly);
    EXPECT_TRUE(tyhja.Eof());
    EXPECT_EQ(tyhja.RecordCount(), 0);
    // TOP keeps its ties in a forward-only read too.
    EXPECT_EQ(sarake(db.OpenRecordset(QStringLiteral("SELECT TOP 2 Nimi FROM Asiakkaat ORDER BY Nimi DESC"),
                                      jet::dbOpenForwardOnly),
                     QStringLiteral("Nimi")),
              (QStringList{QStringLiteral("Öljy Oy"), QStringLiteral("ärrä"), QStringLiteral("ÄRRÄ")}));
}

// An open forward-only set holds the file's read lock until it has read its
// last row or is closed: another program's write waits for it.
TEST_F(Tietuejoukko, AForwardOnlySetLetsGoOfTheFileAtItsEndAndWhenClosed)
{
    sqlite3* muu = nullptr;
    // A plain SQLite connection of its own plays the other program, because locks are held between
    // connections and a write through db would not meet the set's read lock.
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(polku(QStringLiteral("testi.tmp"))).constData(), &muu,
                              SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    // The short wait of 50 ms keeps the expected SQLITE_BUSY results quick.
    sqlite3_busy_timeout(muu, 50);
    // Tries one complete write and returns its result code. BEGIN IMMEDIATE can succeed beside a
    // reader while COMMIT is then refused, which leaves the transaction open. The ROLLBACK ends
    // it; without that the next call would fail at its BEGIN, and a released lock would still look
    // like a held one.
    const auto kirjoita = [&] {
        const int rc = sqlite3_exec(muu, "BEGIN IMMEDIATE; UPDATE Asiakkaat SET Maara = Maara + 1; COMMIT", nullptr,
                                    nullptr, nullptr);
        if (rc != SQLITE_OK)
            sqlite3_exec(muu, "ROLLBACK", nullptr, nullptr, nullptr);
        return rc;
    };
    {
        Recordset rs = db.OpenRecordset(QStringLiteral("Asiakkaat"), jet::dbOpenForwardOnly);
        rs.MoveNext();
        EXPECT_EQ(kirjoita(), SQLITE_BUSY);
        // Closed with rows still unread: Close itself has to give up the lock.
        rs.Close();
        EXPECT_EQ(kirjoita(), SQLITE_OK);
    }
    {
        Recordset rs = db.OpenRecordset(QStringLiteral("Asiakkaat"), jet::dbOpenForwardOnly);
        // The lock is there from the moment of opening, before any move. Reading to the end
        // through sarake then releases it, although the set is still open.
        EXPECT_EQ(kirjoita(), SQLITE_BUSY);
        sarake(rs, QStringLiteral("Nimi"));
        EXPECT_EQ(kirjoita(), SQLITE_OK);
    }
    {
        Recordset rs = db.OpenRecordset(QStringLiteral("Asiakkaat"), jet::dbOpenForwardOnly);
        // Closing the database also ends the sets opened from it. The file is free at once, and
        // the set object left behind raises 3420 when it is moved.
        db.Close();
        EXPECT_EQ(kirjoita(), SQLITE_OK);
        EXPECT_EQ(virhe([&] { rs.MoveNext(); }), 3420);
    }
    sqlite3_close(muu);
}

// The program's own writes on the same file while the set is open: rows
// passed stay passed, an own transaction commits, and the rows still ahead
// are read as they are when reached.
TEST_F(Tietuejoukko, AForwardOnlySetGoesOnOverTheProgramsOwnWrites)
{
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Numero, Maara FROM Asiakkaat"), jet::dbOpenForwardOnly);
    EXPECT_EQ(rs(QStringLiteral("Numero")).Value().toString(), QStringLiteral("101"));
    // Row 101 has already been read when this transaction starts. The update multiplies the six
    // existing rows and the insert comes after it, so 107 keeps its 7.
    db.BeginTrans();
    db.Execute(QStringLiteral("UPDATE Asiakkaat SET Maara = Maara * 10"));
    db.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Maara) VALUES ('107', 7)"));
    db.CommitTrans();
    QStringList luetut;
    while (!rs.Eof()) {
        luetut << rs(QStringLiteral("Numero")).Value().toString() + QLatin1Char(':')
                      + rs(QStringLiteral("Maara")).Value().toString();
        rs.MoveNext();
    }
    // Row 101 still shows 1, as it was read before the update; 102 to 106 show their new values,
    // and the row added at the end is reached as well.
    EXPECT_EQ(luetut.join(QLatin1Char(' ')), QStringLiteral("101:1 102:20 103:30 104:40 105:50 106:60 107:7"));
    db.BeginTrans();
    db.Execute(QStringLiteral("DELETE FROM Asiakkaat WHERE Numero = '107'"));
    // Opened while 107 is deleted but not committed. The rollback brings the row back, and the set
    // must survive it and read all 7 rows.
    Recordset toinen = db.OpenRecordset(QStringLiteral("Asiakkaat"), jet::dbOpenForwardOnly);
    db.Rollback();
    EXPECT_EQ(sarake(toinen, QStringLiteral("Numero")).size(), 7);
}

TEST_F(Tietuejoukko, FieldsAreFoundByPositionAndByNameInAnyCase)
{
    Recordset rs = db.OpenRecordset(QStringLiteral("Asiakkaat"), jet::dbOpenSnapshot);
    EXPECT_EQ(rs.Fields().Count(), 6);
    EXPECT_EQ(rs(1).Name(), QStringLiteral("Nimi"));
    EXPECT_EQ(rs(QStringLiteral("NIMI")).Value().toString(), QStringLiteral("Öljy Oy"));
    // A date value becomes text in the Finnish form, day first and without leading zeros.
    EXPECT_EQ(rs(QStringLiteral("eräpäivä")).Value().toString(), QStringLiteral("1.3.2024"));

    struct Tapaus {
        const char* kentta;
        int tyyppi;
        int koko;
    } tapaukset[] = {{"Numero", jet::dbText, 10}, {"Nimi", jet::dbText, 12}, {"Summa", jet::dbDouble, 8},
                     {"Maara", jet::dbLong, 4},   {"Muistio", jet::dbMemo, 0}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.kentta);
        jet::Field f = rs.Fields()(QString::fromUtf8(t.kentta));
        EXPECT_EQ(f.Type(), t.tyyppi);
        EXPECT_EQ(f.Size(), t.koko);
        EXPECT_EQ(f.Attributes() & jet::dbAutoIncrField, 0);
    }
    EXPECT_EQ(virhe([&] { rs(QStringLiteral("Ei ole")); }), 3265);
    // Positions are 0 to 5 for the six fields, so 6 raises the same 3265 as an unknown name.
    EXPECT_EQ(virhe([&] { rs.Fields()(6); }), 3265);
    // A Recordset made without opening anything raises 91, so an unset handle gives an ordinary
    // error that calling code can catch.
    EXPECT_EQ(virhe([&] { Recordset().MoveFirst(); }), 91);
}

TEST_F(Tietuejoukko, ClonesShareRowsAndBookmarksButNotThePosition)
{
    Recordset rs = db.OpenRecordset(QStringLiteral("Asiakkaat"));
    rs.Move(2);
    const QString kirjanmerkki = rs.Bookmark();

    Recordset kopio = rs.Clone();
    // A new clone has no current row, so reading a field raises 3021 until a bookmark or a move
    // places it.
    EXPECT_EQ(virhe([&] { nimi(kopio); }), 3021);
    kopio.setBookmark(kirjanmerkki);
    EXPECT_EQ(nimi(kopio), QStringLiteral("Åke"));
    EXPECT_EQ(kopio.Bookmark(), kirjanmerkki);
    kopio.MoveLast();
    EXPECT_NE(kopio.Bookmark(), kirjanmerkki);
    EXPECT_EQ(nimi(rs), QStringLiteral("Åke"));

    // An edit through the clone is what the original reads.
    kopio.setBookmark(kirjanmerkki);
    // rs stands on the same row as the clone here, and it must read 99 without moving or
    // requerying, since the two share the rows.
    kopio.Edit();
    kopio(QStringLiteral("Summa")) = 99.0;
    kopio.Update();
    EXPECT_EQ(rs(QStringLiteral("Summa")).Value().toDouble(), 99.0);
    EXPECT_EQ(kopio.LastModified(), kirjanmerkki);

    // A handle copy is the same position, as "Set rs2 = rs" was.
    Recordset sama = rs;
    // Unlike Clone, copying the handle gives no second position: moving sama also moves rs from
    // "Åke" to "ärrä".
    sama.MoveNext();
    EXPECT_EQ(nimi(rs), QStringLiteral("ärrä"));

    // The clone deletes the row of the bookmark. rs has already moved off it, so the error 3167
    // comes from returning to the deleted row.
    kopio.Delete();
    EXPECT_EQ(virhe([&] { rs.setBookmark(kirjanmerkki); }), 3167);

    Recordset toinen = db.OpenRecordset(QStringLiteral("Asiakkaat"));
    // A bookmark belongs to the set, or the family of clones, it was taken from. Another set on
    // the same table refuses it with 3159, and so does the same set after Requery, even though the
    // row still exists.
    EXPECT_EQ(virhe([&] { toinen.setBookmark(kirjanmerkki); }), 3159);
    const QString vanha = rs.Bookmark();
    rs.Requery();
    EXPECT_EQ(virhe([&] { rs.setBookmark(vanha); }), 3159);
    EXPECT_EQ(virhe([&] { rs.setBookmark(QStringLiteral("roskaa")); }), 3159);
}

TEST_F(Tietuejoukko, TheParentDatabaseRollsBackWritesMadeThroughTheSet)
{
    Recordset rs = db.OpenRecordset(QStringLiteral("Asiakkaat"));
    const long alussa = db.OpenRecordset(QStringLiteral("Asiakkaat"), jet::dbOpenTable).RecordCount();
    jet::Database isanta = rs.Parent();
    EXPECT_TRUE(isanta == db);
    {
        // The transaction object is not committed before its scope ends, so leaving the block
        // rolls it back. The row written through the set goes with it, because the set's parent is
        // the same database.
        jet::Transaction tapahtuma(isanta);
        rs.AddNew();
        rs(QStringLiteral("Nimi")) = QStringLiteral("Kesken");
        rs.Update();
    }
    EXPECT_EQ(db.OpenRecordset(QStringLiteral("Asiakkaat"), jet::dbOpenTable).RecordCount(), alussa);
}

TEST_F(Tietuejoukko, FindWalksTheSetInItsOrderWithFinnishTextRules)
{
    Recordset rs = db.OpenRecordset(QStringLiteral("Asiakkaat"), jet::dbOpenSnapshot);
    enum Tapa { First, Next, Last, Previous };
    struct Tapaus {
        Tapa tapa;
        const char* ehto;
        // The cases build on each other: each starts where the one before left the set, so their
        // order matters. For example the two Next cases go from "ärrä" to "ÄRRÄ" and then find
        // nothing more, and Previous walks back from "ÄRRÄ" past "Beta" to "ärrä". First and Last
        // search from the ends whatever the position.
        const char* odotus;   // nullptr: no match, the position stays
        const char* paikka;
    } tapaukset[] = {
        {First, "Nimi = 'ÄRRÄ'", "ärrä", "ärrä"},
        {Next, "Nimi = 'ÄRRÄ'", "ÄRRÄ", "ÄRRÄ"},
        {Next, "Nimi = 'ÄRRÄ'", nullptr, "ÄRRÄ"},
        {Previous, "Nimi LIKE 'ä*'", "ärrä", "ärrä"},
        {Last, "Nimi LIKE '?RR?'", "ÄRRÄ", "ÄRRÄ"},
        {First, "Nimi = 'åKE'", "Åke", "Åke"},
        {First, "Nimi < 'B'", "auto", "auto"},
        {First, "CDate([Eräpäivä]) > DateValue('4.3.2024')", "Beta", "Beta"},
        {First, "[ASIAKKAAT].[numero] = '102'", "auto", "auto"},
        {First, "Numero = '104' AND Summa > 40", "ärrä", "ärrä"},
        {First, "Nimi = 'Ö'", nullptr, "ärrä"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.ehto);
        const QString ehto = QString::fromUtf8(t.ehto);
        switch (t.tapa) {
        case First: rs.FindFirst(ehto); break;
        case Next: rs.FindNext(ehto); break;
        case Last: rs.FindLast(ehto); break;
        case Previous: rs.FindPrevious(ehto); break;
        }
        // NoMatch tells whether the find succeeded; the position is checked separately, because a
        // failed find must leave the set on the row where it was.
        EXPECT_EQ(rs.NoMatch(), t.odotus == nullptr);
        EXPECT_EQ(nimi(rs), QString::fromUtf8(t.paikka));
    }
    // No name can be read as a date, so working out the criteria fails. That is an error, 3464,
    // and not just a find without a match.
    EXPECT_EQ(virhe([&] { rs.FindFirst(QStringLiteral("CDate(Nimi) > DateValue('1.1.2000')")); }), 3464);
}

TEST_F(Tietuejoukko, FindNextFromTheEndOfTheSetFindsNothing)
{
    Recordset rs = db.OpenRecordset(QStringLiteral("Asiakkaat"));
    rs.MoveLast();
    rs.MoveNext();
    // After the last row there is nothing ahead, so FindNext fails without wrapping round to the
    // start. FindPrevious from the same place searches the whole set backwards and finds "auto".
    rs.FindNext(QStringLiteral("Nimi = 'auto'"));
    EXPECT_TRUE(rs.NoMatch());
    rs.FindPrevious(QStringLiteral("Nimi = 'auto'"));
    EXPECT_FALSE(rs.NoMatch());
    EXPECT_EQ(nimi(rs), QStringLiteral("auto"));
}

TEST_F(Tietuejoukko, AddNewSavesAtTheEndAndLeavesThePositionWhereItWas)
{
    Recordset rs = db.OpenRecordset(QStringLiteral("Asiakkaat"));
    // The set is put on the second row so that the check after Update can tell an unmoved position
    // from a jump to the first or the new row.
    rs.MoveNext();
    rs.AddNew();
    EXPECT_EQ(rs.EditMode(), jet::dbEditAdd);
    rs(QStringLiteral("numero")) = QStringLiteral("107");
    rs(QStringLiteral("Nimi")) = Variant::Null();
    rs(QStringLiteral("Summa")) = QStringLiteral("12,5");   // text into a number: converted
    // 7.4 is rounded to fit the Long field and reads back as 7.
    rs(QStringLiteral("Maara")) = 7.4;
    rs.Update();
    EXPECT_EQ(rs.EditMode(), jet::dbEditNone);
    EXPECT_EQ(nimi(rs), QStringLiteral("auto"));

    rs.MoveLast();
    EXPECT_EQ(rs(QStringLiteral("Numero")).Value().toString(), QStringLiteral("107"));
    EXPECT_TRUE(rs(QStringLiteral("Nimi")).Value().isNull());
    EXPECT_EQ(rs(QStringLiteral("Summa")).Value().toDouble(), 12.5);
    EXPECT_EQ(rs(QStringLiteral("Maara")).Value().toLong(), 7);
    // LastModified names the saved row, and after MoveLast the current bookmark is the same, so
    // the new row is the last one of the open set.
    EXPECT_EQ(rs.LastModified(), rs.Bookmark());
    EXPECT_EQ(rs.RecordCount(), 7);

    // What was saved is what a new set reads from the file.
    Recordset uusi = db.OpenRecordset(QStringLiteral("SELECT * FROM Asiakkaat WHERE Numero = '107'"),
                                      jet::dbOpenSnapshot);
    EXPECT_TRUE(uusi(QStringLiteral("Nimi")).Value().isNull());
    EXPECT_EQ(uusi(QStringLiteral("Summa")).Value().toDouble(), 12.5);
}

TEST_F(Tietuejoukko, AssignmentsConvertToTheFieldTypeOrFail)
{
    Recordset rs = db.OpenRecordset(QStringLiteral("Asiakkaat"));
    struct Tapaus {
        const char* kentta;
        // The value assigned, the error expected from the assignment (0 for none) and the value
        // the field must then hold. Nimi takes 12 characters: twelve digits pass and thirteen
        // raise 3163. 2.5 becomes 2 because halves go to the even number, True becomes -1, and an
        // empty Variant is stored as Null.
        Variant arvo;
        int virhe;
        Variant tulos;
    } tapaukset[] = {
        {"Summa", Variant(QStringLiteral("abc")), 13, {}},
        {"Summa", Variant(QStringLiteral("1 234,5")), 0, Variant(1234.5)},
        {"Summa", Variant(true), 0, Variant(-1.0)},
        {"Maara", Variant(2.5), 0, Variant::fromLong(2)},
        {"Maara", Variant(QStringLiteral("x")), 13, {}},
        {"Nimi", Variant(QStringLiteral("123456789012")), 0, Variant(QStringLiteral("123456789012"))},
        {"Nimi", Variant(QStringLiteral("1234567890123")), 3163, {}},
        {"Nimi", Variant(1.5), 0, Variant(QStringLiteral("1,5"))},
        {"Nimi", Variant(), 0, Variant::Null()},
        {"Muistio", Variant(QString(5000, QLatin1Char('x'))), 0, Variant(QString(5000, QLatin1Char('x')))},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.kentta);
        rs.Edit();
        const QString kentta = QString::fromUtf8(t.kentta);
        // The conversion happens at the assignment, so a bad value is refused here and not later
        // in Update.
        EXPECT_EQ(virhe([&] { rs(kentta) = t.arvo; }), t.virhe);
        if (t.virhe == 0) {
            // identical compares the type as well as the value, so a number kept as text would
            // fail. The check is made twice: on the pending edit, and after Update on a fresh
            // snapshot whose first row is the one edited.
            EXPECT_TRUE(rs(kentta).Value().identical(t.tulos)) << rs(kentta).Value().toStringOr("<Null>").toStdString();
            rs.Update();
            Recordset luku = db.OpenRecordset(QStringLiteral("Asiakkaat"), jet::dbOpenSnapshot);
            EXPECT_TRUE(luku(kentta).Value().identical(t.tulos));
        } else {
            // A refused assignment leaves the edit pending, so it is cancelled here before the
            // next case calls Edit again.
            rs.CancelUpdate();
        }
    }
}

TEST_F(Tietuejoukko, EditingNeedsAPendingEditAndDeletedRowsStayDeleted)
{
    Recordset rs = db.OpenRecordset(QStringLiteral("Asiakkaat"));
    // Without AddNew or Edit there is nothing to store, drop or assign to, and all three calls
    // give the same 3020.
    EXPECT_EQ(virhe([&] { rs.CancelUpdate(); }), 3020);
    EXPECT_EQ(virhe([&] { rs.Update(); }), 3020);
    EXPECT_EQ(virhe([&] { rs(QStringLiteral("Nimi")) = QStringLiteral("x"); }), 3020);

    // Moving away drops the pending edit.
    rs.Edit();
    rs(QStringLiteral("Nimi")) = QStringLiteral("Hylätty");
    rs.MoveNext();
    rs.MovePrevious();
    EXPECT_EQ(nimi(rs), QStringLiteral("Öljy Oy"));
    EXPECT_EQ(rs.EditMode(), jet::dbEditNone);

    // The set stays on the deleted row, where reading, deleting and editing raise 3167. MoveNext
    // goes on from there to "auto", and MoveFirst also lands on "auto", as the deleted row is
    // passed over.
    rs.Delete();
    EXPECT_EQ(virhe([&] { nimi(rs); }), 3167);
    EXPECT_EQ(virhe([&] { rs.Delete(); }), 3167);
    EXPECT_EQ(virhe([&] { rs.Edit(); }), 3167);
    rs.MoveNext();
    EXPECT_EQ(nimi(rs), QStringLiteral("auto"));
    rs.MoveFirst();
    EXPECT_EQ(nimi(rs), QStringLiteral("auto"));

    Recordset uusi = db.OpenRecordset(QStringLiteral("Asiakkaat"));
    uusi.MoveLast();
    EXPECT_EQ(uusi.RecordCount(), 5);

    Recordset kuva = db.OpenRecordset(QStringLiteral("Asiakkaat"), jet::dbOpenSnapshot);
    // A snapshot cannot be written; Updatable tells it beforehand, and each kind of write raises
    // 3027.
    EXPECT_FALSE(kuva.Updatable());
    EXPECT_EQ(virhe([&] { kuva.AddNew(); }), 3027);
    EXPECT_EQ(virhe([&] { kuva.Edit(); }), 3027);
    EXPECT_EQ(virhe([&] { kuva.Delete(); }), 3027);
}

TEST_F(Tietuejoukko, ComputedColumnsCannotBeWritten)
{
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Nimi, Summa * 2 AS Tupla FROM Asiakkaat"));
    // The set as a whole can be updated although one of its columns cannot, so code must look at
    // the attributes of the field as well. The refused assignment to Tupla does not end the edit:
    // the name assigned after it is stored.
    EXPECT_TRUE(rs.Updatable());
    EXPECT_EQ(rs(QStringLiteral("Tupla")).Attributes() & jet::dbUpdatableField, 0);
    rs.Edit();
    EXPECT_EQ(virhe([&] { rs(QStringLiteral("Tupla")) = 1.0; }), 3164);
    rs(QStringLiteral("Nimi")) = QStringLiteral("Muutettu");
    rs.Update();
    EXPECT_EQ(nimi(db.OpenRecordset(QStringLiteral("Asiakkaat"))), QStringLiteral("Muutettu"));
}

TEST_F(Tietuejoukko, ChangesMadeElsewhereAreReadWhenTheSetMovesOntoTheRow)
{
    Recordset rs1 = db.OpenRecordset(QStringLiteral("Asiakkaat"));
    // A second database object on the same file, so that rs2 sees the changes as another user of
    // the file would.
    jet::Database db2 = jet::OpenDatabase(polku(QStringLiteral("testi.tmp")));
    Recordset rs2 = db2.OpenRecordset(QStringLiteral("SELECT * FROM Asiakkaat WHERE Summa > 0"));
    Recordset kuva = db.OpenRecordset(QStringLiteral("Asiakkaat"), jet::dbOpenSnapshot);

    rs1.Edit();
    rs1(QStringLiteral("Nimi")) = QStringLiteral("Uusi nimi");
    rs1.Update();
    // The set has to leave the first row and come back, since the row is read again when the set
    // moves onto it. The snapshot keeps the old name throughout.
    rs2.MoveNext();
    rs2.MoveFirst();
    EXPECT_EQ(nimi(rs2), QStringLiteral("Uusi nimi"));
    EXPECT_EQ(nimi(kuva), QStringLiteral("Öljy Oy"));

    db.Execute(QStringLiteral("UPDATE Asiakkaat SET Summa = 1 WHERE Numero = '102'"));
    rs2.MoveNext();
    EXPECT_EQ(rs2(QStringLiteral("Summa")).Value().toDouble(), 1.0);

    // rs2 stands on 102 when the next row is deleted, so MoveNext goes over 103 to 104. rs1 also
    // comes to 104 with Move(2) from 101, not to an error on the missing row.
    db2.Execute(QStringLiteral("DELETE * FROM Asiakkaat WHERE Numero = '103'"));
    rs2.MoveNext();
    EXPECT_EQ(nimi(rs2), QStringLiteral("ärrä"));
    rs1.Move(2);
    EXPECT_EQ(nimi(rs1), QStringLiteral("ärrä"));
}

TEST_F(Tietuejoukko, BoundControlsHearOfChangesByAnyCloneAndOfTheirOwnMoves)
{
    Recordset rs = db.OpenRecordset(QStringLiteral("Asiakkaat"));
    Recordset kopio = rs.Clone();
    struct Kuultu {
        jet::RecordsetChange muutos;
        QString kirjanmerkki;
        bool kopiolta;
    };
    std::vector<Kuultu> kuultu;
    // The notice carries the set that caused it, and comparing that with kopio records whether the
    // clone did it.
    jet::Subscription tilaus = rs.subscribe([&](const jet::RecordsetNotice& n) {
        kuultu.push_back({n.change, n.bookmark, n.origin == kopio});
    });

    kopio.MoveFirst();
    const QString ensimmainen = kopio.Bookmark();
    // A move of a clone is not told to rs; only its own MoveNext makes the first entry.
    EXPECT_TRUE(kuultu.empty());
    rs.MoveNext();
    ASSERT_EQ(kuultu.size(), 1u);
    EXPECT_EQ(kuultu[0].muutos, jet::RecordsetChange::Moved);
    EXPECT_EQ(kuultu[0].kirjanmerkki, rs.Bookmark());

    kopio.Edit();
    kopio(QStringLiteral("Nimi")) = QStringLiteral("X");
    kopio.Update();
    kopio.AddNew();
    kopio(QStringLiteral("Numero")) = QStringLiteral("200");
    kopio.Update();
    // AddNew has left the clone on the first row, so this deletes that one and not the row just
    // added. The Deleted notice must therefore carry the bookmark ensimmainen.
    kopio.Delete();
    // One move of rs and three row changes through the clone. The clone's Edit, AddNew and Update
    // steps themselves add no entries.
    ASSERT_EQ(kuultu.size(), 4u);
    EXPECT_EQ(kuultu[1].muutos, jet::RecordsetChange::Changed);
    EXPECT_EQ(kuultu[1].kirjanmerkki, ensimmainen);
    EXPECT_TRUE(kuultu[1].kopiolta);
    EXPECT_EQ(kuultu[2].muutos, jet::RecordsetChange::Added);
    EXPECT_EQ(kuultu[2].kirjanmerkki, kopio.LastModified());
    EXPECT_EQ(kuultu[3].muutos, jet::RecordsetChange::Deleted);
    EXPECT_EQ(kuultu[3].kirjanmerkki, ensimmainen);

    rs.Requery();
    ASSERT_EQ(kuultu.size(), 5u);
    EXPECT_EQ(kuultu[4].muutos, jet::RecordsetChange::Requeried);

    // Resetting the subscription ends it, so the move that follows leaves the count at 5.
    tilaus.reset();
    rs.MoveNext();
    EXPECT_EQ(kuultu.size(), 5u);
}

TEST_F(Tietuejoukko, FilterAndSortOpenANewSetAndRequeryReadsTheTableAgain)
{
    Recordset rs = db.OpenRecordset(QStringLiteral("Asiakkaat"));
    // Setting a filter does not change the set itself: rs still shows all its rows from "Öljy Oy"
    // on. It takes effect in the set opened from rs.
    rs.setFilter(QStringLiteral("Summa > 40"));
    Recordset suodatettu = rs.OpenRecordset();
    EXPECT_EQ(suodatettu.Type(), jet::dbOpenDynaset);
    EXPECT_EQ(sarake(suodatettu, QStringLiteral("Nimi")),
              (QStringList{QStringLiteral("ärrä"), QStringLiteral("Beta"), QStringLiteral("ÄRRÄ")}));
    EXPECT_EQ(nimi(rs), QStringLiteral("Öljy Oy"));

    // The sort works in the same way and adds to the filter, so the new set has the same three
    // rows in the reverse order.
    suodatettu.setSort(QStringLiteral("Maara DESC"));
    Recordset jarjestetty = suodatettu.OpenRecordset(jet::dbOpenSnapshot);
    EXPECT_EQ(sarake(jarjestetty, QStringLiteral("Nimi")),
              (QStringList{QStringLiteral("ÄRRÄ"), QStringLiteral("Beta"), QStringLiteral("ärrä")}));

    db.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi, Summa, Maara) VALUES ('108', 'Uusi', 70, 8)"));
    // Requery runs the statement with its filter and sort again. The new row has Summa 70, which
    // passes the filter, and Maara 8, the largest, so it comes first and the count becomes 4.
    jarjestetty.Requery();
    EXPECT_EQ(nimi(jarjestetty), QStringLiteral("Uusi"));
    jarjestetty.MoveLast();
    EXPECT_EQ(jarjestetty.RecordCount(), 4);
}

TEST_F(Tietuejoukko, SeekFindsByTheIndexOfATableTypeSet)
{
    jet::TableDef td = db.TableDefs()(QStringLiteral("Asiakkaat"));
    jet::Index ix = td.CreateIndex(QStringLiteral("ixNumero"));
    // The index gets its field before it is appended to the table, because Append is the step that
    // creates it.
    ix.Fields().Append(ix.CreateField(QStringLiteral("Numero")));
    td.Indexes().Append(ix);
    EXPECT_EQ(td.Indexes().Count(), 1);
    EXPECT_EQ(td.Indexes()(QStringLiteral("IXNUMERO")).Fields()(0).Name(), QStringLiteral("Numero"));
    // Added last but smallest by Numero, so this row shows whether the set goes in insertion order
    // or in index order.
    db.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi) VALUES ('100', 'Ensin')"));

    Recordset rs = db.OpenRecordset(QStringLiteral("Asiakkaat"), jet::dbOpenTable);
    // Seek needs a current index: without one it raises 3019, and the name of an unknown index
    // raises 3015. Choosing a valid one also puts the set on the first row in index order, here
    // "Ensin".
    EXPECT_EQ(virhe([&] { rs.Seek(QStringLiteral("="), Variant(QStringLiteral("104"))); }), 3019);
    EXPECT_EQ(virhe([&] { rs.setIndex(QStringLiteral("eiole")); }), 3015);
    rs.setIndex(QStringLiteral("ixNumero"));
    EXPECT_EQ(nimi(rs), QStringLiteral("Ensin"));

    struct Tapaus {
        // The keys compare as text, so "1035" lies between "103" and "104" and ">=" gives 104. "<"
        // and "<=" give the nearest row from below: under 102 that is 101, not the first row 100.
        const char* vertailu;
        const char* avain;
        const char* odotus;
    } tapaukset[] = {{"=", "104", "ärrä"},  {">=", "1035", "ärrä"}, {">", "104", "Beta"},
                     {"<", "102", "Öljy Oy"}, {"<=", "102", "auto"}, {"=", "999", nullptr}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.vertailu);
        rs.Seek(QString::fromUtf8(t.vertailu), Variant(QString::fromUtf8(t.avain)));
        EXPECT_EQ(rs.NoMatch(), t.odotus == nullptr);
        // After a failed Seek the test does not look at the current row, so nothing is promised
        // here about the position.
        if (t.odotus) {
            EXPECT_EQ(nimi(rs), QString::fromUtf8(t.odotus));
        }
    }
    Recordset dyna = db.OpenRecordset(QStringLiteral("Asiakkaat"));
    // Seek belongs to table-type sets; a set opened without a type refuses it with 3251.
    EXPECT_EQ(virhe([&] { dyna.Seek(QStringLiteral("="), Variant(QStringLiteral("104"))); }), 3251);
}

TEST_F(Tietuejoukko, ADuplicateInAUniqueIndexIsRefusedAndTheNewRowStaysPending)
{
    jet::TableDef td = db.TableDefs()(QStringLiteral("Asiakkaat"));
    jet::Index ix = td.CreateIndex(QStringLiteral("ixYksi"));
    // Uniqueness has to be set before the index is appended, as the index is created from the
    // object as it then is.
    ix.setUnique(true);
    ix.Fields().Append(ix.CreateField(QStringLiteral("Numero")));
    td.Indexes().Append(ix);
    EXPECT_TRUE(td.Indexes()(0).Unique());

    Recordset rs = db.OpenRecordset(QStringLiteral("Asiakkaat"));
    rs.AddNew();
    rs(QStringLiteral("Numero")) = QStringLiteral("103");
    // 103 already exists, so nothing is stored. The new row keeps its values and its state, and
    // correcting Numero and calling Update once more is enough to save it.
    EXPECT_EQ(virhe([&] { rs.Update(); }), 3022);
    EXPECT_EQ(rs.EditMode(), jet::dbEditAdd);
    rs(QStringLiteral("Numero")) = QStringLiteral("999");
    rs.Update();
    rs.MoveLast();
    EXPECT_EQ(rs(QStringLiteral("Numero")).Value().toString(), QStringLiteral("999"));
    EXPECT_EQ(rs.RecordCount(), 7);
}

// Rows are read without the statement's lock on every cell; the values must
// still be exactly what the engine's own conversion gives.
TEST(Tietuearvot, ReadingAValueAgreesWithTheEnginesConversionForEveryType)
{
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &h), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    // The statement hands back whatever is bound, so each binding below decides the storage type
    // of the cell without any table or column type in between.
    ASSERT_EQ(sqlite3_prepare_v2(h, "SELECT ?1", -1, &st, nullptr), SQLITE_OK);
    // The values include ones that do not fit every type, such as 40000 for a 16-bit Integer,
    // 5000000000 for a 32-bit Long, and a text that is not a number. The nine bindings with ten
    // types give 90 combinations.
    const std::function<void()> sidonnat[] = {
        [&] { sqlite3_bind_null(st, 1); },
        [&] { sqlite3_bind_int64(st, 1, 0); },
        [&] { sqlite3_bind_int64(st, 1, -1); },
        [&] { sqlite3_bind_int64(st, 1, 40000); },
        [&] { sqlite3_bind_int64(st, 1, 5000000000LL); },
        [&] { sqlite3_bind_double(st, 1, 1.5); },
        [&] { sqlite3_bind_double(st, 1, 45292.75); },
        [&] { sqlite3_bind_double(st, 1, -0.125); },
        [&] { sqlite3_bind_text(st, 1, "äö 12", -1, SQLITE_STATIC); },
    };
    for (const auto& sido : sidonnat) {
        for (int tyyppi : {jet::dbBoolean, jet::dbByte, jet::dbInteger, jet::dbLong, jet::dbCurrency, jet::dbSingle,
                           jet::dbDouble, jet::dbDate, jet::dbText, jet::dbMemo}) {
            // A statement that has been stepped must be reset before a new value can be bound to
            // it; SQLite refuses the binding otherwise.
            sqlite3_reset(st);
            sido();
            ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
            // The same cell is read in three ways: by the statement reader, directly from the
            // SQLite value, and through a Cells row as a record set keeps it. The first is the
            // measure for the other two.
            Variant moottori, oma, solu;
            const int v1 = virhe([&] { moottori = jet::sql::columnValue(st, 0, tyyppi); });
            const int v2 = virhe([&] { oma = jet::detail::valueFromSqlite(sqlite3_column_value(st, 0), tyyppi); });
            jet::detail::Cells solut;
            solut.reset({tyyppi});
            // appendRow gives the number of the new row, which is 0 as the cells have just been
            // reset, and the value is read back from there.
            solut.setFromStatement(solut.appendRow(), 0, st, 0);
            const int v3 = virhe([&] { solu = solut.value(0, 0); });
            // Failing is a valid outcome as long as all three fail with the same number. The
            // variants then keep their initial empty state and still compare as identical.
            EXPECT_EQ(v1, v2) << tyyppi;
            EXPECT_EQ(v1, v3) << tyyppi;
            EXPECT_TRUE(oma.identical(moottori)) << tyyppi << " " << moottori.toStringOr("<Null>").toStdString();
            EXPECT_TRUE(solu.identical(moottori)) << tyyppi << " " << moottori.toStringOr("<Null>").toStdString();
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(h);
}

TEST_F(Tietuejoukko, RewritingATableInAnOrderMakesThatItsReadOrder)
{
    // Leaving out 106 removes "ÄRRÄ", which ties with "ärrä" in Finnish order, so the sorted list
    // has just one possible order.
    db.Execute(QStringLiteral("SELECT Asiakkaat.* INTO zzAakkostus FROM Asiakkaat WHERE Numero <> '106'"));
    db.Execute(QStringLiteral("DELETE * FROM Asiakkaat"));
    // Rows read in insertion order, so inserting them sorted makes the plain table name read in
    // that order for all three types, without an ORDER BY.
    db.Execute(QStringLiteral("INSERT INTO Asiakkaat SELECT * FROM zzAakkostus ORDER BY Nimi"));
    const QStringList odotus = {QStringLiteral("auto"), QStringLiteral("Beta"), QStringLiteral("Åke"),
                                QStringLiteral("ärrä"), QStringLiteral("Öljy Oy")};
    for (int tyyppi : {jet::dbOpenTable, jet::dbOpenDynaset, jet::dbOpenSnapshot}) {
        EXPECT_EQ(sarake(db.OpenRecordset(QStringLiteral("Asiakkaat"), tyyppi), QStringLiteral("Nimi")), odotus);
    }
}

TEST_F(Tietuejoukko, ATableTypeSetNeedsTheNameOfAnExistingTable)
{
    // Brackets and letter case in the name asked for do not matter; the set reports the name as
    // the table has it.
    EXPECT_EQ(db.OpenRecordset(QStringLiteral("[asiakkaat]"), jet::dbOpenTable).Name(), QStringLiteral("Asiakkaat"));
    EXPECT_EQ(virhe([&] { db.OpenRecordset(QStringLiteral("Avoimet laskut"), jet::dbOpenTable); }), 3078);
    // A statement is refused with 3219, different from the 3078 for a name that is no table here.
    // The number 3 is none of the set types, and that gives 3001.
    EXPECT_EQ(virhe([&] { db.OpenRecordset(QStringLiteral("SELECT * FROM Asiakkaat"), jet::dbOpenTable); }), 3219);
    EXPECT_EQ(virhe([&] { db.OpenRecordset(QStringLiteral("Asiakkaat"), 3); }), 3001);
}

// An empty text is ordinary data, also when it is the only text a set holds.
TEST_F(Tietuejoukko, EmptyTextsReadBackAsEmpty)
{
    db.Execute(QStringLiteral("CREATE TABLE T (a TEXT(10))"));
    db.Execute(QStringLiteral("INSERT INTO T (a) VALUES ('')"));
    // A second database from the statement tests' fixture, which brings in a column stored by
    // other code than this test.
    const sqltesti::Aineisto aineisto = sqltesti::rakennaAineisto(tilapaisKansio());
    jet::Database laskut = jet::OpenDatabase(aineisto.laskut);
    struct Tapaus {
        const char* nimi;
        jet::Database tietokanta;
        QString lause;
    } tapaukset[] = {
        {"stored", db, QStringLiteral("T")},
        {"literal", db, QStringLiteral("SELECT '' AS x")},
        {"Mid past the end", db, QStringLiteral("SELECT Mid('abc', 5) AS x")},
        {"Trim of spaces", db, QStringLiteral("SELECT Trim('   ') AS x")},
        {"statement fixture", laskut, QStringLiteral("SELECT Laskunnumero FROM Tilausrivit")},
    };
    for (auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // The table and statement cases are read both as a dynaset and as a snapshot, so each way
        // of holding rows is tried with a set whose sole text may be empty.
        for (int tyyppi : {jet::dbOpenDynaset, jet::dbOpenSnapshot}) {
            Recordset rs = t.tietokanta.OpenRecordset(t.lause, tyyppi);
            ASSERT_FALSE(rs.Eof());
            const Variant v = rs(0).Value();
            // The type is checked besides the text, because Null or an unset value must not stand
            // in for an empty text.
            EXPECT_EQ(v.type(), Variant::vbString);
            EXPECT_EQ(v.toString(), QString());
        }
    }
    // And beside other texts, each keeps its own.
    db.Execute(QStringLiteral("INSERT INTO T (a) VALUES ('x')"));
    db.Execute(QStringLiteral("INSERT INTO T (a) VALUES ('')"));
    EXPECT_EQ(sarake(db.OpenRecordset(QStringLiteral("T")), QStringLiteral("a")),
              (QStringList{QString(), QStringLiteral("x"), QString()}));
}

namespace {

// Fixture for tests with more than one user of the file: a table of one row with a counter.
// tiedosto keeps the path, so that other connections and programs can open the same file as db.
class Lukitus : public DaoTesti {
protected:
    void SetUp() override
    {
        DaoTesti::SetUp();
        tiedosto = polku(QStringLiteral("testi.tmp"));
        db.Execute(QStringLiteral("CREATE TABLE Laskuri (n LONG, Nimi TEXT (10))"));
        db.Execute(QStringLiteral("INSERT INTO Laskuri (n, Nimi) VALUES (7, 'a')"));
    }
    void TearDown() override
    {
        // The time-out is shared by the whole process, not by one connection, so a test that
        // shortens it would affect the tests run after it if it were not put back.
        jet::sql::Connection::setBusyTimeout(3000);
        DaoTesti::TearDown();
    }
    // What the file holds now.
    long tallessa()
    {
        // A new snapshot for each call, so the result is what is stored and not the values or the
        // pending edit of the set under test.
        return db.OpenRecordset(QStringLiteral("SELECT n FROM Laskuri"), jet::dbOpenSnapshot)(0).Value().toLong();
    }
    static long n(const Recordset& rs) { return rs(QStringLiteral("n")).Value().toLong(); }
    // Reads the pending value and assigns one more, so it must come between Edit and Update. The
    // result depends on which value Edit read.
    static void kasvata(Recordset& rs) { rs(QStringLiteral("n")) = n(rs) + 1; }

    QString tiedosto;
};

} // namespace

// The old engine's optimistic locking: Edit takes the row as it is stored
// now, and Update stores only over the row that Edit read.
TEST_F(Lukitus, EditReadsTheRowAgainAndUpdateRefusesARowChangedSinceThen)
{
    Recordset rs = db.OpenRecordset(QStringLiteral("Laskuri"));
    EXPECT_EQ(n(rs), 7);
    auto toinen = jet::sql::Connection::open(tiedosto);
    toinen->execute(QStringLiteral("UPDATE Laskuri SET n = 50"));
    // The set still holds 7 while the file has 50. Edit reads the row again, so the counter ends
    // at 51; adding to the old value would have stored 8 and lost the other write.
    rs.Edit();
    EXPECT_EQ(n(rs), 50);
    kasvata(rs);
    rs.Update();
    EXPECT_EQ(tallessa(), 51);

    // Changed between Edit and Update, in any column: nothing is stored, the
    // edit stays pending and the set holds the other user's values.
    for (const char* muutos : {"UPDATE Laskuri SET n = 60", "UPDATE Laskuri SET Nimi = 'b'"}) {
        SCOPED_TRACE(muutos);
        rs.Edit();
        kasvata(rs);
        toinen->execute(QString::fromUtf8(muutos));
        const long nyt = tallessa();
        EXPECT_EQ(virhe([&] { rs.Update(); }), 3197);
        EXPECT_EQ(rs.EditMode(), jet::dbEditInProgress);
        // The refusal does not take the new values as the row to compare with, so trying again
        // without a new Edit fails as well.
        EXPECT_EQ(virhe([&] { rs.Update(); }), 3197);
        EXPECT_EQ(tallessa(), nyt);
        rs.CancelUpdate();
        // After CancelUpdate the set shows what the other user stored, 60 in both rounds, so the
        // next Edit and Update give 61.
        EXPECT_EQ(n(rs), nyt);
    }
    rs.Edit();
    kasvata(rs);
    rs.Update();
    EXPECT_EQ(tallessa(), 61);

    // Two sets of this program on one row are two users too.
    Recordset rs2 = db.OpenRecordset(QStringLiteral("SELECT n FROM Laskuri"));
    rs.Edit();
    rs2.Edit();
    rs2(QStringLiteral("n")) = 1;
    rs2.Update();
    // rs began its edit when the stored value was 61, and rs2 has since stored 1. The second to
    // save is refused, though both sets belong to the same database object.
    rs(QStringLiteral("n")) = 2;
    EXPECT_EQ(virhe([&] { rs.Update(); }), 3197);
    EXPECT_EQ(tallessa(), 1);
    rs.CancelUpdate();

    // Deleted since Edit.
    rs.Edit();
    kasvata(rs);
    toinen->execute(QStringLiteral("DELETE * FROM Laskuri"));
    // A deleted row gives 3167 and ends the edit, unlike a changed row, whose edit stays pending:
    // there is no row left on which to try again.
    EXPECT_EQ(virhe([&] { rs.Update(); }), 3167);
    EXPECT_EQ(rs.EditMode(), jet::dbEditNone);
    EXPECT_EQ(virhe([&] { rs.Edit(); }), 3167);
}

TEST_F(Lukitus, ARowThatAnotherWriterHoldsIsReportedAsLocked)
{
    jet::CloseAllDatabases();
    // Set while no database is open, so that the connection opened next works with the short wait
    // and the refusals below come quickly.
    jet::sql::Connection::setBusyTimeout(100);
    db = jet::OpenDatabase(tiedosto);
    Recordset rs = db.OpenRecordset(QStringLiteral("Laskuri"));
    sqlite3* muu = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(tiedosto).constData(), &muu, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);

    // Writing: the row can be read but not stored.
    ASSERT_EQ(sqlite3_exec(muu, "BEGIN IMMEDIATE; UPDATE Laskuri SET Nimi = 'x'", nullptr, nullptr, nullptr),
              SQLITE_OK);
    rs.Edit();
    kasvata(rs);
    EXPECT_EQ(virhe([&] { rs.Update(); }), 3260);
    EXPECT_EQ(rs.EditMode(), jet::dbEditInProgress);
    ASSERT_EQ(sqlite3_exec(muu, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    // The same pending edit is saved once the other writer has let go. That writer rolled back, so
    // the row is still as Edit read it and the counter goes from 7 to 8.
    rs.Update();
    EXPECT_EQ(tallessa(), 8);

    // Saving its changes: not even read.
    ASSERT_EQ(sqlite3_exec(muu, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(virhe([&] { rs.Edit(); }), 3260);
    ASSERT_EQ(sqlite3_exec(muu, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(muu);
    rs.Edit();
    kasvata(rs);
    rs.Update();
    EXPECT_EQ(tallessa(), 9);
}

// Two programs adding to one counter, each starting again when told of the
// other's change, lose nothing.
TEST_F(Lukitus, CountersThatTwoProgramsKeepWithEditAndUpdateAddUp)
{
    // In memory where there is a file system for it: this is a test of the
    // locking, and syncing 2,000 commits to a busy disk takes long.
    const bool muisti = QFileInfo(QStringLiteral("/dev/shm")).isWritable();
    QTemporaryDir kansio(muisti ? QStringLiteral("/dev/shm/kolvek-XXXXXX") : tilapaisKansio() + QStringLiteral("XXXXXX"));
    ASSERT_TRUE(kansio.isValid());
    // The fixture's own database is not used here; the test works on a new file that starts from
    // 0, and closes it before the two programs open it.
    db.Close();
    tiedosto = kansio.filePath(QStringLiteral("laskuri.zeb"));
    db = jet::CreateDatabase(tiedosto, kieli);
    db.Execute(QStringLiteral("CREATE TABLE Laskuri (n LONG, Nimi TEXT (10))"));
    db.Execute(QStringLiteral("INSERT INTO Laskuri (n, Nimi) VALUES (0, 'a')"));
    db.Close();

    const QString lahto = kansio.filePath(QStringLiteral("lahto"));
    ToinenOhjelma a({QStringLiteral("kasvata"), tiedosto, QStringLiteral("1000"), lahto});
    ToinenOhjelma b({QStringLiteral("kasvata"), tiedosto, QStringLiteral("1000"), lahto});
    ASSERT_TRUE(a.odotaRivi(QStringLiteral("valmiina"))) << a.tuloste().toStdString();
    ASSERT_TRUE(b.odotaRivi(QStringLiteral("valmiina"))) << b.tuloste().toStdString();
    // The file is created only after both programs have reported "valmiina". Its path was given to
    // both, so it can serve as their common starting signal.
    kirjoitaTiedosto(lahto, {});
    ASSERT_TRUE(a.valmis()) << a.tuloste().toStdString();
    ASSERT_TRUE(b.valmis()) << b.tuloste().toStdString();
    db = jet::OpenDatabase(tiedosto);
    // Two programs adding 1,000 each. One lost update would leave the sum below 2,000, and the
    // programs' output is shown to help find out which one failed.
    EXPECT_EQ(tallessa(), 2000) << a.tuloste().toStdString() << b.tuloste().toStdString();
    // The folder is removed when the test body ends, which is before TearDown, so the database is
    // closed here.
    db.Close();
}

// A dynaset reads a row's values when they are first wanted: what another
// program changed before then is read, a row it deleted reads as deleted
// (also when its table is gone), and a row once read keeps its values
// until Edit reads it again.
TEST_F(Lukitus, ADynasetReadsARowWhenItsFieldsAreFirstReadAndAGoneRowReadsAsDeleted)
{
    // This variable hides the fixture's function of the same name, which is why the call further
    // down is written with Lukitus::. The rows become a 7, b 1, c 2, d 3 and e 4.
    int n = 0;
    for (const char* nimi : {"b", "c", "d", "e"})
        db.Execute(QStringLiteral("INSERT INTO Laskuri (n, Nimi) VALUES (?, ?)"), {++n, QString::fromLatin1(nimi)});
    // Runs one statement in a separate program and waits until it has ended, so the change is in
    // the file before the next step of the test.
    const auto muualla = [&](const QString& lause) {
        ToinenOhjelma toinen({QStringLiteral("suorita"), tiedosto, lause});
        ASSERT_TRUE(toinen.valmis()) << toinen.tuloste().toStdString();
    };
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Laskuri ORDER BY Nimi"), jet::dbOpenDynaset);
    Recordset d = db.OpenRecordset(QStringLiteral("SELECT * FROM Laskuri WHERE Nimi >= 'd'"), jet::dbOpenDynaset);
    Recordset toinenJoukko = db.OpenRecordset(QStringLiteral("Laskuri"), jet::dbOpenDynaset);
    // A clone starts before the first row, so Move(4) puts it on the fourth, "d". Using a clone
    // leaves rs on its first row.
    Recordset kulku = rs.Clone();
    kulku.Move(4);
    const QString dMerkki = kulku.Bookmark();
    muualla(QStringLiteral("UPDATE Laskuri SET n = 30 WHERE Nimi = 'c'"));
    muualla(QStringLiteral("DELETE * FROM Laskuri WHERE Nimi = 'd'"));

    // d was opened on the row "d" but had read none of its values, so the deletion shows at the
    // first read. The set can still move on to "e".
    EXPECT_EQ(virhe([&] { nimi(d); }), 3167);
    EXPECT_EQ(virhe([&] { d.Edit(); }), 3167);
    d.MoveNext();
    EXPECT_EQ(nimi(d), QStringLiteral("e"));

    EXPECT_EQ(nimi(rs), QStringLiteral("a"));
    muualla(QStringLiteral("UPDATE Laskuri SET n = 70 WHERE Nimi = 'a'"));
    // "a" was read before the other program stored 70 and keeps its 7. "c" had not been read and
    // shows the new 30, and the deleted "d" is passed over.
    EXPECT_EQ(sarake(rs, QStringLiteral("n")), (QStringList{"7", "1", "30", "4"}));
    EXPECT_EQ(virhe([&] { rs.setBookmark(dMerkki); }), 3167);
    rs.MoveFirst();
    rs.Edit();
    // Edit reads the row from the file again, so the 70 that the plain reads did not show appears
    // here.
    EXPECT_EQ(Lukitus::n(rs), 70);
    rs.CancelUpdate();

    // The table gone: a row never read is gone with it, one read keeps its values.
    muualla(QStringLiteral("DROP TABLE Laskuri"));
    EXPECT_EQ(virhe([&] { nimi(toinenJoukko); }), 3167);
    EXPECT_EQ(nimi(rs), QStringLiteral("a"));
    rs.MoveLast();
    EXPECT_EQ(nimi(rs), QStringLiteral("e"));
}

// FindFirst through rows not read yet reads them in large blocks, not one
// statement a row.
TEST_F(Tietuejoukko, FindingThroughRowsNotReadYetReadsThemInBlocks)
{
    Recordset rs = iso();
    int lauseita = 0;
    // The trace is set on the connection the set uses, and only after iso() has filled the table,
    // so the 5,000 inserts are not counted.
    sqlite3* h = db.connection()->handle();
    sqlite3_trace_v2(
        h, SQLITE_TRACE_STMT,
        [](unsigned, void* laskuri, void*, void* teksti) {
            // The criteria are worked out by statements of their own.
            if (std::strstr(static_cast<const char*>(teksti), "Iso"))
                ++*static_cast<int*>(laskuri);
            return 0;
        },
        &lauseita);
    // "rivi 7" is the 4,994th row, so this first find passes nearly the whole set. The later ones
    // search on to n = 2, back to 4990 and then to the end without a match.
    rs.FindFirst(QStringLiteral("Nimi = 'rivi 7'"));
    EXPECT_FALSE(rs.NoMatch());
    EXPECT_EQ(rs(QStringLiteral("n")).Value().toLong(), 7);
    rs.FindNext(QStringLiteral("n < 3"));
    EXPECT_EQ(rs(QStringLiteral("n")).Value().toLong(), 2);
    rs.FindPrevious(QStringLiteral("n = 4990"));
    EXPECT_EQ(nimi(rs), QStringLiteral("rivi 4990"));
    rs.FindNext(QStringLiteral("n > 5000"));
    EXPECT_TRUE(rs.NoMatch());
    // The callback writes through a pointer to a local counter, so the trace has to be removed
    // before the test returns.
    sqlite3_trace_v2(h, 0, nullptr, nullptr);
    // At most 10 statements for 5,000 rows; reading row by row would take thousands.
    EXPECT_LE(lauseita, isoRiveja / 500);
}

// A find of one text in a text column of a lazy set goes by the file's
// index, and finds what a walk through the rows finds: the set's order and
// rows, Finnish case rules, an apostrophe, a row another program changed
// before it was read and one read before that program changed it, a row
// it deleted, a row added through the set and one added elsewhere.
TEST_F(Lukitus, AFindOfOneTextFindsWhatAWalkThroughTheRowsFinds)
{
    db.Execute(QStringLiteral("DROP TABLE Laskuri"));
    asiakkaat({QStringLiteral("Öljy Oy"), QStringLiteral("auto"), QStringLiteral("Åke"), QStringLiteral("ärrä"),
               QStringLiteral("Beta"), QStringLiteral("ÄRRÄ"), QStringLiteral("O'Brien"), QStringLiteral("Kilo")});
    db.Execute(QStringLiteral("CREATE INDEX Ix ON Asiakkaat (Nimi)"));
    const auto muualla = [&](const QString& lause) {
        ToinenOhjelma toinen({QStringLiteral("suorita"), tiedosto, lause});
        ASSERT_TRUE(toinen.valmis()) << toinen.tuloste().toStdString();
    };
    // Both ways of finding go through the same steps and the same expected results, so a
    // difference between the index and the walk shows as a failure of one round.
    for (const bool haku : {true, false}) {
        SCOPED_TRACE(haku ? "indexed" : "walked");
        // The same words in brackets go the general way.
        const auto ehto = [&](const char* e) {
            const QString teksti = QString::fromUtf8(e);
            return haku ? teksti : QLatin1Char('(') + teksti + QLatin1Char(')');
        };
        // 103, "Åke", is left out of the set but is still in the table and its index. The later
        // find of "Åke" must fail, so an index hit counts only if its row belongs to the set.
        Recordset rs = db.OpenRecordset(
            QStringLiteral("SELECT * FROM Asiakkaat WHERE Numero <> '103' ORDER BY Nimi"), jet::dbOpenDynaset);
        // Changed after the set was opened but before this row was read, so the set must find
        // "Gamma" and no longer "Beta".
        muualla(QStringLiteral("UPDATE Asiakkaat SET Nimi = 'Gamma' WHERE Nimi = 'Beta'"));
        muualla(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi) VALUES ('200', 'Myöhäinen')"));
        muualla(QStringLiteral("DELETE * FROM Asiakkaat WHERE Nimi = 'Kilo'"));
        rs.FindFirst(ehto("Nimi = 'beta'"));
        EXPECT_TRUE(rs.NoMatch());
        rs.FindFirst(ehto("Nimi = 'GAMMA'"));
        EXPECT_EQ(nimi(rs), QStringLiteral("Gamma"));
        // Two rows match without regard to case. The first in the set's order is 104, "ärrä", and
        // FindNext then gives "ÄRRÄ" before it runs out.
        rs.FindFirst(ehto("[Nimi] = 'ÄRRÄ'"));
        EXPECT_EQ(rs(QStringLiteral("Numero")).Value().toString(), QStringLiteral("104"));
        rs.FindNext(ehto("Nimi = 'ärrä'"));
        EXPECT_EQ(nimi(rs), QStringLiteral("ÄRRÄ"));
        rs.FindNext(ehto("Nimi = 'ärrä'"));
        EXPECT_TRUE(rs.NoMatch());
        EXPECT_EQ(nimi(rs), QStringLiteral("ÄRRÄ"));
        // The apostrophe inside the text is written twice in the criteria, with no spaces round
        // the equals sign.
        rs.FindPrevious(ehto("Nimi='o''brien'"));
        EXPECT_EQ(nimi(rs), QStringLiteral("O'Brien"));
        rs.FindFirst(ehto("Nimi = 'Åke'"));
        EXPECT_TRUE(rs.NoMatch());
        EXPECT_EQ(nimi(rs), QStringLiteral("O'Brien"));
        // Read before the change: the set keeps what it read.
        muualla(QStringLiteral("UPDATE Asiakkaat SET Nimi = 'Zeta' WHERE Nimi = 'O''Brien'"));
        // The file's index now has "Zeta" for this row, but the set still holds "O'Brien". Going
        // by the index alone would find the new name and miss the old one, so rows already read
        // have to be judged by the values the set keeps.
        rs.FindLast(ehto("Nimi = 'Zeta'"));
        EXPECT_TRUE(rs.NoMatch());
        rs.FindLast(ehto("Nimi = 'O''BRIEN'"));
        EXPECT_FALSE(rs.NoMatch());
        rs.AddNew();
        rs(QStringLiteral("Nimi")) = QStringLiteral("Uusi");
        rs.Update();
        // "Kilo" was deleted and "Myöhäinen" added by the other program after the set was opened,
        // so neither can be found. "Uusi", added through the set itself, can.
        for (const char* e : {"Nimi = 'Kilo'", "Nimi = 'Myöhäinen'"}) {
            rs.FindFirst(ehto(e));
            EXPECT_TRUE(rs.NoMatch()) << e;
        }
        rs.FindFirst(ehto("Nimi = 'UUSI'"));
        EXPECT_EQ(nimi(rs), QStringLiteral("Uusi"));
        // The new row is at the end of the set, so this walks back over all the others to 102.
        rs.FindPrevious(ehto("Nimi = 'auto'"));
        EXPECT_EQ(rs(QStringLiteral("Numero")).Value().toString(), QStringLiteral("102"));
        // The round has changed, deleted and added rows, so the table is built anew for the next
        // round to start with the same names, numbers and index.
        db.Execute(QStringLiteral("DELETE * FROM Asiakkaat"));
        db.Execute(QStringLiteral("DROP TABLE Asiakkaat"));
        asiakkaat({QStringLiteral("Öljy Oy"), QStringLiteral("auto"), QStringLiteral("Åke"), QStringLiteral("ärrä"),
                   QStringLiteral("Beta"), QStringLiteral("ÄRRÄ"), QStringLiteral("O'Brien"), QStringLiteral("Kilo")});
        db.Execute(QStringLiteral("CREATE INDEX Ix ON Asiakkaat (Nimi)"));
    }
}

// Such a find reads the values of the rows that hold the text, not of
// every row before them.
TEST_F(Tietuejoukko, AFindOfOneTextReadsOnlyTheRowsThatHoldIt)
{
    Recordset rs = iso(true);
    int luettu = 0;
    sqlite3* h = db.connection()->handle();
    // This trace reports each row a statement returns and passes the statement itself, not its
    // text, so the callback asks for the text to pick out those that read Iso.
    sqlite3_trace_v2(
        h, SQLITE_TRACE_ROW,
        [](unsigned, void* laskuri, void* lause, void*) {
            if (std::strstr(sqlite3_sql(static_cast<sqlite3_stmt*>(lause)), "Iso"))
                ++*static_cast<int*>(laskuri);
            return 0;
        },
        &luettu);
    const struct {
        const char* ehto;
        // The last case finds nothing, so the set must still be on 4990 from the case before it.
        long n;   // where the set is after it
        bool loytyy;
    } haut[] = {{"Nimi = 'RIVI 7'", 7, true}, {"Nimi = 'rivi 4990'", 4990, true}, {"Nimi = 'rivi 0'", 4990, false}};
    for (const auto& t : haut) {
        rs.FindFirst(QString::fromUtf8(t.ehto));
        EXPECT_EQ(rs.NoMatch(), !t.loytyy) << t.ehto;
        EXPECT_EQ(rs(QStringLiteral("n")).Value().toLong(), t.n) << t.ehto;
    }
    sqlite3_trace_v2(h, 0, nullptr, nullptr);
    // Three finds may return 20 rows in all, while a walk to "rivi 7" alone would read 4,994.
    EXPECT_LE(luettu, 20);
}

// A statement opened again is served from the layer's caches; a change of
// the table's columns in between, by anyone, is still seen.
TEST_F(Tietuejoukko, OpeningAStatementAgainSeesColumnsThatAnyoneChangedInBetween)
{
    const QString tiedosto = polku(QStringLiteral("testi.tmp"));
    db.Execute(QStringLiteral("CREATE TABLE T (a LONG)"));
    db.Execute(QStringLiteral("INSERT INTO T (a) VALUES (1)"));
    jet::Database luku = jet::OpenDatabase(tiedosto, false, true);   // a connection of its own
    auto muu = jet::sql::Connection::open(tiedosto);
    // Opens the statement anew on each call and lists the columns the set reports, so an outdated
    // cached statement would show as a missing or extra name.
    const auto kentat = [](jet::Database& d, const QString& lause) {
        QStringList nimet;
        Recordset rs = d.OpenRecordset(lause);
        for (int i = 0; i < rs.Fields().Count(); ++i)
            nimet << rs(i).Name();
        return nimet;
    };
    QStringList odotus = {QStringLiteral("a")};
    // Who makes the change, and how. The third goes through a separate process, so nothing in this
    // program's memory can tell of it; the file has to.
    struct Muutos {
        const char* kuka;
        std::function<void(const QString&)> tee;
    } muutokset[] = {
        {"this program's read-write connection", [&](const QString& l) { db.Execute(l); }},
        {"another connection", [&](const QString& l) { muu->execute(l); }},
        {"another program",
         [&](const QString& l) {
             ToinenOhjelma toinen({QStringLiteral("suorita"), tiedosto, l});
             ASSERT_TRUE(toinen.valmis()) << toinen.tuloste().toStdString();
         }},
    };
    int n = 0;
    for (const auto& m : muutokset) {
        SCOPED_TRACE(m.kuka);
        // Opening both forms on both connections before the change is what puts them in the
        // caches. Without this round the check after it would pass even if old entries were kept.
        for (const QString& lause : {QStringLiteral("SELECT * FROM T"), QStringLiteral("T")}) {
            EXPECT_EQ(kentat(db, lause), odotus);
            EXPECT_EQ(kentat(luku, lause), odotus);
        }
        // Each change adds a column of its own, s1, s2 and s3, and the expected list grows with
        // it.
        const QString sarake = QStringLiteral("s%1").arg(++n);
        m.tee(QStringLiteral("ALTER TABLE T ADD COLUMN %1 TEXT (10)").arg(sarake));
        odotus << sarake;
        for (const QString& lause : {QStringLiteral("SELECT * FROM T"), QStringLiteral("T")}) {
            EXPECT_EQ(kentat(db, lause), odotus);
            EXPECT_EQ(kentat(luku, lause), odotus);
        }
    }

    // Inside a transaction: own changes are seen at once, and gone after a rollback.
    db.BeginTrans();
    db.Execute(QStringLiteral("ALTER TABLE T ADD COLUMN kesken LONG"));
    // Checked through db alone, as the column is not committed and luku is another connection.
    // After the rollback both must give the earlier list, so what was cached inside the
    // transaction may not outlast it.
    EXPECT_EQ(kentat(db, QStringLiteral("SELECT * FROM T")), odotus + QStringList{QStringLiteral("kesken")});
    db.Rollback();
    EXPECT_EQ(kentat(db, QStringLiteral("SELECT * FROM T")), odotus);
    EXPECT_EQ(kentat(luku, QStringLiteral("SELECT * FROM T")), odotus);
}

// Writing rows through a record set: texts reach the file as they would
// through a statement, and a loop of writes stays right when the fields
// written change or the kept statements are let go.

namespace {

// Fixture whose Asiakkaat table starts without rows, so that rivit() returns nothing but what the
// test has written. Every row is shown as one text, with "<Null>" for fields that were not
// assigned.
class Kirjoitus : public DaoTesti {
protected:
    void SetUp() override
    {
        DaoTesti::SetUp();
        asiakkaat({});
    }

    // Every row as "Numero|Nimi|Summa|Muistio" in insertion order.
    QStringList rivit()
    {
        QStringList out;
        // Read through a set of its own, which neither moves the set under test nor shows its
        // pending values.
        Recordset rs = db.OpenRecordset(QStringLiteral("Asiakkaat"), jet::dbOpenSnapshot);
        while (!rs.Eof()) {
            QStringList kentat;
            for (const char* k : {"Numero", "Nimi", "Summa", "Muistio"})
                kentat << rs(QString::fromLatin1(k)).Value().toStringOr(QStringLiteral("<Null>"));
            out << kentat.join(QLatin1Char('|'));
            rs.MoveNext();
        }
        return out;
    }
};

} // namespace

TEST_F(Kirjoitus, TextsReadBackAsTheSameStatementWithParametersStoresThem)
{
    // U+D83D and U+DE00 together make one emoji, but alone each is half a character without a
    // valid UTF-8 form.
    const QChar yksinainenYla(char16_t(0xD83D)), yksinainenAla(char16_t(0xDE00));
    // The texts go from a null QString through Latin letters, the euro sign and characters outside
    // the basic plane to broken pairs. The last is over 300 characters long and ends with
    // characters that take three bytes in UTF-8.
    const QString tekstit[] = {
        QString(),
        QStringLiteral("Asiakas 12"),
        QStringLiteral("Äijä öljyää åkea"),
        QStringLiteral("20 € ja ½ ¤"),
        QStringLiteral("emoji \U0001F600 ja \U00010348 loppu"),
        QStringLiteral("alku ") + yksinainenYla + QStringLiteral(" loppu"),
        QStringLiteral("loppuu ") + yksinainenAla,
        QString(yksinainenYla),
        QString(300, QChar(u'ж')) + QStringLiteral("\u0800\uFFFD\uFFFF"),
    };
    Recordset rs = db.OpenRecordset(QStringLiteral("Asiakkaat"));
    int n = 0;
    for (const QString& t : tekstit) {
        // The trace shows the number before it is raised, so trace 0 belongs to rows L1, A1 and
        // E1.
        SCOPED_TRACE(n);
        const QString numero = QString::number(++n);
        // The row written by a statement with parameters is the measure; the two written through
        // the set are compared with it.
        db.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Muistio) VALUES (?, ?)"),
                   {QStringLiteral("L") + numero, t});
        rs.AddNew();
        rs(QStringLiteral("Numero")) = QStringLiteral("A") + numero;
        rs(QStringLiteral("Muistio")) = t;
        rs.Update();
        // The same text written over another by Edit.
        rs.AddNew();
        rs(QStringLiteral("Numero")) = QStringLiteral("E") + numero;
        rs(QStringLiteral("Muistio")) = QStringLiteral("vanha");
        rs.Update();
        // After Update the set is still where it was before AddNew, so it has to be moved to the
        // new row, the last one, for Edit to change the right text.
        rs.MoveLast();
        rs.Edit();
        rs(QStringLiteral("Muistio")) = t;
        rs.Update();

        // The letters sort as A, E, L, so the values at 0 and 1 come from the set and the one at 2
        // from the statement. All three places of %1 get the same number.
        Recordset luettu = db.OpenRecordset(
            QStringLiteral("SELECT Numero, Muistio FROM Asiakkaat WHERE Numero IN ('L%1', 'A%1', 'E%1') ORDER BY Numero")
                .arg(numero),
            jet::dbOpenSnapshot);
        QStringList arvot;
        while (!luettu.Eof()) {
            arvot << luettu(1).Value().toStringOr(QStringLiteral("<Null>"));
            luettu.MoveNext();
        }
        ASSERT_EQ(arvot.size(), 3);
        EXPECT_EQ(arvot.at(0), arvot.at(2)) << "AddNew";
        EXPECT_EQ(arvot.at(1), arvot.at(2)) << "Edit";
        // For a broken pair the test asks just that the set and the statement agree. Other texts
        // must come back unchanged, and an empty one may not turn into "<Null>".
        if (!t.contains(yksinainenYla) && !t.contains(yksinainenAla)) {
            EXPECT_EQ(arvot.at(2), t);
        }
    }
}

TEST_F(Kirjoitus, EachRowStoresTheFieldsWrittenForItWhenTheyChangeFromRowToRow)
{
    Recordset rs = db.OpenRecordset(QStringLiteral("Asiakkaat"));
    // One row to write: the two lists go in step, the value at a place belonging to the field at
    // the same place.
    struct Rivi {
        QStringList kentat;   // written in this order
        QStringList arvot;
    };
    // The field list changes between rows in number and order, and an earlier list returns later.
    // If values or fields were carried over from the row before, a "<Null>" in the expected rows
    // would be filled.
    const Rivi kirjoitukset[] = {
        {{"Numero", "Nimi"}, {"1", "Eka"}},
        {{"Numero", "Nimi"}, {"2", "Toka"}},
        {{"Summa"}, {"3,5"}},
        {{}, {}},
        {{"Nimi", "Numero", "Muistio"}, {"Neljäs", "4", "muistio"}},
        {{"Numero", "Nimi"}, {"5", "Viides"}},
        {{"Nimi", "Nimi"}, {"ohitettu", "Kuudes"}},   // the last assignment wins
    };
    for (const Rivi& r : kirjoitukset) {
        // The fourth entry has no fields, so AddNew is followed directly by Update and must still
        // store a row, with every column Null.
        rs.AddNew();
        for (int k = 0; k < r.kentat.size(); ++k)
            rs(r.kentat.at(k)) = r.arvot.at(k);
        rs.Update();
    }
    const QStringList odotus = {
        QStringLiteral("1|Eka|<Null>|<Null>"),          QStringLiteral("2|Toka|<Null>|<Null>"),
        QStringLiteral("<Null>|<Null>|3,5|<Null>"),     QStringLiteral("<Null>|<Null>|<Null>|<Null>"),
        QStringLiteral("4|Neljäs|<Null>|muistio"),      QStringLiteral("5|Viides|<Null>|<Null>"),
        QStringLiteral("<Null>|Kuudes|<Null>|<Null>"),
    };
    EXPECT_EQ(rivit(), odotus);

    // Edits alternating between fields touch only what was written.
    rs.MoveFirst();
    // Rows one to four get N0, Summa 1, N2 and Summa 3. The third keeps the 3,5 it had, and the
    // second keeps the name "Toka".
    for (int i = 0; i < 4; ++i) {
        rs.Edit();
        if (i % 2 == 0)
            rs(QStringLiteral("Nimi")) = QStringLiteral("N%1").arg(i);
        else
            rs(QStringLiteral("Summa")) = i;
        rs.Update();
        rs.MoveNext();
    }
    rs.MoveFirst();
    rs.Edit();
    rs.Update();   // nothing written: nothing changes
    const QStringList muokattu = rivit();
    EXPECT_EQ(muokattu.mid(0, 4), (QStringList{QStringLiteral("1|N0|<Null>|<Null>"), QStringLiteral("2|Toka|1|<Null>"),
                                               QStringLiteral("<Null>|N2|3,5|<Null>"),
                                               QStringLiteral("<Null>|<Null>|3|<Null>")}));
    // The last three rows were not edited and must be as before.
    EXPECT_EQ(muokattu.mid(4), odotus.mid(4));
}

TEST_F(Kirjoitus, WritesGoOnAfterManyOtherStatementsHaveBeenPrepared)
{
    Recordset rs = db.OpenRecordset(QStringLiteral("Asiakkaat"));
    // Writes one row with the same two fields each time, so the calls before and after the loop
    // ask for the same kind of insert.
    auto lisaa = [&](int i) {
        rs.AddNew();
        rs(QStringLiteral("Numero")) = QString::number(i);
        rs(QStringLiteral("Nimi")) = QStringLiteral("Rivi %1").arg(i);
        rs.Update();
    };
    lisaa(1);
    rs.MoveFirst();
    rs.Edit();
    rs(QStringLiteral("Summa")) = 1.5;
    rs.Update();
    // More different statements than are kept prepared at once.
    for (int i = 0; i < 400; ++i) {
        // Each number gives a statement text of its own, 400 in all. lisaa does not set Maara, so
        // none of them finds a row.
        Recordset muu = db.OpenRecordset(QStringLiteral("SELECT Nimi FROM Asiakkaat WHERE Maara = %1").arg(i),
                                         jet::dbOpenSnapshot);
        EXPECT_TRUE(muu.Eof());
    }
    lisaa(2);
    // The same edit as before the loop with another value: 2,5 in the result shows that the later
    // write reached the file and not just the first one.
    rs.MoveFirst();
    rs.Edit();
    rs(QStringLiteral("Summa")) = 2.5;
    rs.Update();
    EXPECT_EQ(rivit(), (QStringList{QStringLiteral("1|Rivi 1|2,5|<Null>"), QStringLiteral("2|Rivi 2|<Null>|<Null>")}));
}

// The edit state of a record set as its listeners hear it: AddNew, Edit,
// Update and CancelUpdate on a position are told to that position's
// listeners (not to its clones'), Update asks them before it writes, and
// the row notices keep their meaning and order.

namespace {

// Fixture with three named rows and a set open on the first of them. The set is a member, so the
// listeners and the test act on the same position.
class Muokkaustila : public DaoTesti {
protected:
    void SetUp() override
    {
        DaoTesti::SetUp();
        asiakkaat({QStringLiteral("Aalto"), QStringLiteral("Berg"), QStringLiteral("Öhman")});
        rs = db.OpenRecordset(QStringLiteral("Asiakkaat"));
    }

    // One notice as a listener got it. The defaulted comparison lets whole vectors be compared,
    // which checks the number and the order of the notices at once.
    struct Kuultu {
        jet::RecordsetChange muutos;
        QString kirjanmerkki;
        bool operator==(const Kuultu&) const = default;
    };

    // What a listener on the set hears from now on.
    jet::Subscription kuuntele(const Recordset& joukko, std::vector<Kuultu>& kuultu)
    {
        // The callback keeps a reference to the caller's vector, so the vector must outlive the
        // subscription that is returned. Declaring it first is enough, since locals are destroyed
        // in reverse order.
        return joukko.subscribe([&kuultu](const jet::RecordsetNotice& n) { kuultu.push_back({n.change, n.bookmark}); });
    }

    QStringList nimet()
    {
        // Read from the table through a new snapshot, so a row still pending in rs does not show.
        return sarake(db.OpenRecordset(QStringLiteral("SELECT Nimi FROM Asiakkaat"), jet::dbOpenSnapshot),
                      QStringLiteral("Nimi"));
    }

    Recordset rs;
};

} // namespace

TEST_F(Muokkaustila, TheSetHearsItsAddNewEditAndCancelAndItsClonesOnlyTheChangedRows)
{
    Recordset klooni = rs.Clone();
    std::vector<Kuultu> omat, kloonin;
    jet::Subscription t1 = kuuntele(rs, omat);
    jet::Subscription t2 = kuuntele(klooni, kloonin);
    rs.MoveNext();
    const QString berg = rs.Bookmark();
    // Drops the notice of the move to "Berg", so that the list starts with the edit steps.
    omat.clear();

    rs.AddNew();
    rs.CancelUpdate();
    rs.Edit();
    rs(QStringLiteral("Nimi")) = QStringLiteral("Berg Ky");
    rs.Update();
    rs.AddNew();
    rs(QStringLiteral("Nimi")) = QStringLiteral("Uusi");
    rs.Update();
    const QString uusi = rs.LastModified();

    // AddingNew, Cancelled, Editing and Updating carry the bookmark of the row the set stands on,
    // also when a new row is being made. Added alone names the new row, and Updating comes before
    // the Changed or Added it leads to.
    const std::vector<Kuultu> odotetut = {
        {jet::RecordsetChange::AddingNew, berg}, {jet::RecordsetChange::Cancelled, berg},
        {jet::RecordsetChange::Editing, berg},   {jet::RecordsetChange::Updating, berg},
        {jet::RecordsetChange::Changed, berg},   {jet::RecordsetChange::AddingNew, berg},
        {jet::RecordsetChange::Updating, berg},  {jet::RecordsetChange::Added, uusi},
    };
    EXPECT_EQ(omat, odotetut);
    // The clone hears the rows that changed, not the other position's edit state.
    EXPECT_EQ(kloonin, (std::vector<Kuultu>{{jet::RecordsetChange::Changed, berg}, {jet::RecordsetChange::Added, uusi}}));

    // Past the last row a new record has no current row to name; nothing
    // pending: CancelUpdate raises 3020 and tells nothing.
    rs.MoveLast();
    rs.MoveNext();
    // The two moves have made notices too and are cleared away, so the list compared below holds
    // just AddNew and the first CancelUpdate.
    omat.clear();
    rs.AddNew();
    rs.CancelUpdate();
    EXPECT_EQ(virhe([&] { rs.CancelUpdate(); }), 3020);
    EXPECT_EQ(omat, (std::vector<Kuultu>{{jet::RecordsetChange::AddingNew, QString()}, {jet::RecordsetChange::Cancelled, QString()}}));
    EXPECT_EQ(nimet(), (QStringList{"Aalto", "Berg Ky", "Öhman", "Uusi"}));
}

TEST_F(Muokkaustila, AnUpdateListenerCanSetFieldsOrStopTheWrite)
{
    // What the listener does when it is asked: set a field, raise an error, or cancel. The table
    // below gives for each the error from Update, the edit state left behind and the names then
    // stored.
    enum Teko { Asettaa, Virhe, Peruuttaa };
    const struct {
        Teko teko;
        int virhe;
        int tilaJalkeen;
        QStringList taulu;
    } tapaukset[] = {
        {Asettaa, 0, jet::dbEditNone, {"Aalto", "Berg", "Öhman", "Kuulijalta"}},
        {Virhe, 524, jet::dbEditAdd, {"Aalto", "Berg", "Öhman"}},
        {Peruuttaa, 3020, jet::dbEditNone, {"Aalto", "Berg", "Öhman"}},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(int(t.teko));
        // Made anew in each round and ended with it, so the listener of one case does not act in
        // the next.
        jet::Subscription tilaus = rs.subscribe([&](const jet::RecordsetNotice& n) {
            // Lets the other notices pass. AddNew and CancelUpdate also reach this listener, and
            // the cancelling case would otherwise call itself again through its own Cancelled
            // notice.
            if (n.change != jet::RecordsetChange::Updating)
                return;
            if (t.teko == Asettaa)
                rs(QStringLiteral("Nimi")) = QStringLiteral("Kuulijalta");
            else if (t.teko == Virhe)
                vb::raise(524);
            else
                rs.CancelUpdate();
        });
        rs.AddNew();
        rs(QStringLiteral("Nimi")) = QStringLiteral("Koodista");
        // The listener runs inside this call. A field it sets replaces "Koodista" in the row
        // stored, an error it raises comes out of Update as 524, and after its CancelUpdate there
        // is nothing left to store, so Update raises 3020.
        EXPECT_EQ(virhe([&] { rs.Update(); }), t.virhe);
        EXPECT_EQ(rs.EditMode(), t.tilaJalkeen);
        EXPECT_EQ(nimet(), t.taulu);
        // True just for the error case: it alone leaves the new row pending, and the row is
        // dropped here so that the next round starts without an edit.
        if (rs.EditMode() != jet::dbEditNone) {
            // The refused new record is still there to correct or drop.
            EXPECT_EQ(rs(QStringLiteral("Nimi")).Value().toString(), QStringLiteral("Koodista"));
            rs.CancelUpdate();
        }
        // Removes the row the first case stores, so that each case starts from the same three
        // names.
        db.Execute(QStringLiteral("DELETE * FROM Asiakkaat WHERE Nimi = 'Kuulijalta'"));
    }
}

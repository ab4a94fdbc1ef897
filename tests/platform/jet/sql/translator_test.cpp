// The SQLite text that the translator builds: user text stays as written,
// whatever it holds.

#include "../daotesti.h"
#include "sqltesti.h"

using namespace sqltesti;

namespace {

// QString::arg replaces "%1", "%2" and the like wherever they stand, also in text inserted by an
// earlier call. These tests put such marks into values, conditions and a column name, where a
// statement assembled that way could mistake them for its own.
class Translator : public SqlTesti {
protected:
    void SetUp() override
    {
        SqlTesti::SetUp();
        // T has one column of each kind that converts its input differently, and a column whose
        // very name holds a percent digit.
        aja(QStringLiteral("CREATE TABLE T (Nimi TEXT (20), Luku DOUBLE, Kpl LONG, Pvm DATETIME, [a%2] TEXT (10))"));
    }
};

TEST_F(Translator, PercentDigitsInUserTextStayAsWritten)
{
    // Stored through the conversion of the target column.
    aja(QStringLiteral("INSERT INTO T (Nimi, Luku, Kpl, Pvm) VALUES ('p1', '%2', '%2', '1.%2.2024')"));
    // '%2' is no number and '1.%2.2024' no date, so each is stored as Null. Had a mark been filled
    // in with something else, a value or an error could appear here.
    EXPECT_EQ(rivit(QStringLiteral("SELECT Nimi, Luku, Kpl, Pvm FROM T")), QStringLiteral("p1|Null|Null|Null"));
    aja(QStringLiteral("DELETE * FROM T"));
    aja(QStringLiteral("INSERT INTO T (Nimi, Kpl) VALUES ('%1', 1)"));
    // The SELECT reads the single row with Kpl 1 and adds a second with Kpl 2. The UPDATE then
    // gives the first row 1 and tries to store '%3' in a number column of the second, which leaves
    // Null.
    aja(QStringLiteral("INSERT INTO T (Nimi, Kpl) SELECT IIf(Kpl = 1, 'ale %2', 0), 2 FROM T"));
    aja(QStringLiteral("UPDATE T SET Luku = IIf(Kpl = 2, '%3', 1)"));
    EXPECT_EQ(rivit(QStringLiteral("SELECT Nimi, Kpl, Luku FROM T")), QStringLiteral("%1|1|1;ale %2|2|Null"));

    // TOP n PERCENT, with and without an order.
    EXPECT_EQ(rivit(QStringLiteral("SELECT TOP 50 PERCENT Nimi FROM T WHERE Nimi <> '%1 %2'")), QStringLiteral("%1"));
    // The condition leaves one row, and half of it is rounded up to one.
    EXPECT_EQ(rivit(QStringLiteral("SELECT TOP 50 PERCENT Nimi FROM T WHERE Nimi <> '%1' ORDER BY Nimi")),
              QStringLiteral("ale %2"));

    // The crosstab's pivot compares with values that hold "%".
    EXPECT_EQ(sarakkeet(*db, QStringLiteral("TRANSFORM Count(*) SELECT Kpl FROM T GROUP BY Kpl PIVOT Nimi & '%2'")),
              QStringLiteral("Kpl|%1%2|ale %2%2"));
    // Each pivot value is a name with '%2' joined to it, and it must match its own column again
    // when the rows are counted. A pair without rows counts as 0, not Null.
    EXPECT_EQ(rivit(QStringLiteral("TRANSFORM Count(*) SELECT Kpl FROM T GROUP BY Kpl PIVOT Nimi & '%2'")),
              QStringLiteral("1|1|0;2|0|1"));
}

TEST_F(Translator, TextLengthCheckHoldsForAColumnNamedWithPercent)
{
    // Exactly ten characters fill the column and pass. The sixteen of the next INSERT raise 3163,
    // and the final read shows that only the first text was stored.
    aja(QStringLiteral("INSERT INTO T ([a%2]) VALUES ('0123456789')"));
    EXPECT_EQ(virhe([&] { aja(QStringLiteral("INSERT INTO T ([a%2]) VALUES ('0123456789ABCDEF')")); }), 3163);
    EXPECT_EQ(rivit(QStringLiteral("SELECT [a%2] FROM T")), QStringLiteral("0123456789"));
}

// A criteria string gives the same rows by FindFirst/FindNext over a record
// set, as its Filter and in a query's WHERE, whatever the column types.
class CriteriaTranslation : public daotesti::DaoTesti {
protected:
    void SetUp() override
    {
        DaoTesti::SetUp();
        // Asiakasnumero is text that mostly holds digits, so comparing it as text or as a number
        // gives different rows. '9', '010' and 'x10' are there to tell the two apart, and the
        // Nulls to show which conditions skip them.
        db.Execute(QStringLiteral("CREATE TABLE Asiakkaat (Id LONG, Asiakasnumero TEXT (10), Kpl LONG, "
                                  "Summa DOUBLE, Pvm DATETIME, Nimi TEXT (20))"));
        const char* rivit[] = {
            "1, '10', 3, 2.5, #2/1/2024#, 'auto'",
            "2, '9', 10, 10, #1/15/2024#, 'Beta'",
            "3, '10', Null, 0.5, Null, Null",
            "4, 'x10', 2, Null, #2/1/2024 12:00#, 'Äyskäri'",
            "5, Null, 3, 3, #3/1/2024#, '10'",
            "6, '010', 0, -1, #2/2/2024#, ''",
            "7, '10', 10, 10.25, #1/1/2024#, 'auto'",
        };
        for (const char* r : rivit)
            db.Execute(QStringLiteral("INSERT INTO Asiakkaat VALUES (") + QString::fromUtf8(r) + QLatin1Char(')'));
    }

    // FindFirst starts the search and FindNext goes on from the current match until NoMatch ends
    // the loop. The Ids therefore come in the record set's own order.
    QString found(const QString& criteria, const QString& source = QStringLiteral("Asiakkaat"))
    {
        jet::Recordset rs = db.OpenRecordset(source);
        QStringList ids;
        rs.FindFirst(criteria);
        while (!rs.NoMatch()) {
            ids << vb::CStr(rs(QStringLiteral("Id")).Value());
            rs.FindNext(criteria);
        }
        return ids.join(QLatin1Char(';'));
    }
    // A DAO filter does not touch the record set it is set on; it takes effect in the one opened
    // from it, which is why the second OpenRecordset is read.
    QString filtered(const QString& criteria, const QString& source = QStringLiteral("Asiakkaat"))
    {
        jet::Recordset rs = db.OpenRecordset(source);
        rs.setFilter(criteria);
        return daotesti::sarake(rs.OpenRecordset(), QStringLiteral("Id")).join(QLatin1Char(';'));
    }
    QString selected(const QString& criteria)
    {
        return daotesti::sarake(db.OpenRecordset(QStringLiteral("SELECT Id FROM Asiakkaat WHERE ") + criteria),
                                QStringLiteral("Id"))
            .join(QLatin1Char(';'));
    }
};

TEST_F(CriteriaTranslation, FindFilterAndWhereGiveTheSameRows)
{
    // As text '10' sorts before '9', so Asiakasnumero > 9 finds only 'x10', and BETWEEN 0 AND 1
    // finds only '010'. Kpl > '2' goes the other way: as numbers 10 is greater, as texts it would
    // not be. Day number 45323 is 1 February 2024; row 4 is at noon, 45323.5, so it matches only
    // after Int.
    const struct {
        const char* ehto;
        const char* idt;
    } tapaukset[] = {
        // Text holding digits against a number compares as text.
        {"Asiakasnumero = 10", "1;3;7"},
        {"Asiakasnumero <> 10", "2;4;6"},
        {"Asiakasnumero IN (9, 10)", "1;2;3;7"},
        {"Asiakasnumero > 9", "4"},
        {"Asiakasnumero BETWEEN 0 AND 1", "6"},
        {"Nimi = 10", "5"},
        // A number column against text compares as a number.
        {"Kpl = '3'", "1;5"},
        {"Kpl > '2'", "1;2;5;7"},
        {"Kpl = 10", "2;7"},
        {"Kpl & '' = '10'", "2;7"},
        {"Summa = '10'", "2"},
        {"Summa < '1'", "3;6"},
        {"Summa BETWEEN 2.5 AND '10.25'", "1;2;5;7"},
        {"Summa = Kpl", "2;5"},
        // Dates against text, date literals and day numbers.
        {"Pvm = '1.2.2024'", "1"},
        {"Pvm >= '1.2.2024'", "1;4;5;6"},
        {"Pvm > #2/1/2024#", "4;5;6"},
        {"Pvm = 45323", "1"},
        {"Int(Pvm) = 45323", "1;4"},
        // Null is never equal, only Is Null.
        {"Kpl = Null", ""},
        {"Kpl <> 3", "2;4;6;7"},
        {"Nz(Kpl, 0) = 0", "3;6"},
        {"Nimi Is Null", "3"},
        {"Asiakasnumero Is Null OR Pvm Is Null", "3;5"},
        {"Nimi = ''", "6"},
        {"Nimi = 'AUTO' AND Asiakasnumero = 10", "1;7"},
        {"Nimi > 'B'", "2;4"},
        // A subquery reads the tables.
        {"Id IN (SELECT Id FROM Asiakkaat WHERE Kpl = 10)", "2;7"},
    };
    for (const auto& t : tapaukset) {
        const QString ehto = QString::fromUtf8(t.ehto);
        const QString odotus = QString::fromLatin1(t.idt);
        // All three ways are held to one expected string, so they must agree on the order of the
        // rows as well as on the choice.
        EXPECT_EQ(selected(ehto), odotus) << t.ehto;
        EXPECT_EQ(filtered(ehto), odotus) << t.ehto;
        EXPECT_EQ(found(ehto), odotus) << t.ehto;
    }

    // A renamed column keeps its column's rules; a computed value has none.
    const QString kysely = QStringLiteral("SELECT Id, Asiakasnumero AS Nro, Asiakasnumero & '' AS Teksti FROM Asiakkaat");
    for (const QString& ehto : {QStringLiteral("Nro = 10"), QStringLiteral("Teksti = 10")}) {
        // The empty QString expects no rows for Teksti: the computed text does not equal the
        // number 10, though its characters are the same as in Nro.
        const QString odotus = ehto.startsWith(QLatin1String("Nro")) ? QStringLiteral("1;3;7") : QString();
        EXPECT_EQ(filtered(ehto, kysely), odotus) << ehto.toStdString();
        EXPECT_EQ(found(ehto, kysely), odotus) << ehto.toStdString();
    }
}

// An empty text is a value like any other, through the functions and a
// record set's read alike.
TEST_F(CriteriaTranslation, EmptyTextResultsReadBackAsEmptyText)
{
    // Nz without a second argument belongs here as well: for Null it gives empty text.
    for (const char* lauseke : {"''", "Mid('abc', 5)", "Trim('   ')", "Left(Nimi, 0)", "Replace('aa', 'a', '')",
                                "'' & ''", "Space(0)", "Nz(Null)"}) {
        jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT ") + QString::fromLatin1(lauseke)
                                             + QStringLiteral(" AS x FROM Asiakkaat WHERE Id = 1"));
        const vb::Variant v = rs(QStringLiteral("x")).Value();
        // Qt treats a null QString and an empty one as equal, so comparing texts alone could hide
        // a Null. The type check and the "<Null>" fallback make the difference visible.
        EXPECT_EQ(v.type(), vb::Variant::vbString) << lauseke;
        EXPECT_EQ(v.toStringOr(QStringLiteral("<Null>")), QString()) << lauseke;
    }
}

// A program builds long lists of terms in loops; they stay flat however
// long, for the translator and for SQLite alike.
TEST_F(CriteriaTranslation, LongChainsOfOrAndAndConcatenationWork)
{
    // SQLite limits the depth of an expression, by default to 1000. Chains of 3000 terms or more
    // nested one inside another would go past that.
    QStringList ors, ands, texts, numbers;
    for (int i = 1; i <= 3902; ++i)
        ors << QStringLiteral("Id = %1").arg(i);
    for (int i = 1; i <= 3000; ++i) {
        // The numbers run from 101 to 3100, beyond every Id in the table, so the whole chain is
        // true for each row.
        ands << QStringLiteral("Id <> %1").arg(i + 100);
        texts << (i == 1 ? QStringLiteral("Nimi") : QStringLiteral("''"));
        numbers << QStringLiteral("Kpl");
    }
    // Len is 3000 only where Kpl has a single digit: rows 1, 4, 5 and 6. The two rows with 10 give
    // 6000, and Null joined to itself stays Null. In the fourth case AND binds before OR, so row 6
    // comes in although its Kpl is not 3.
    const struct {
        QString ehto;
        const char* idt;
    } tapaukset[] = {
        {ors.join(QStringLiteral(" OR ")), "1;2;3;4;5;6;7"},
        {QStringLiteral("Nimi = 'auto' AND (") + ors.join(QStringLiteral(" OR ")) + QLatin1Char(')'), "1;7"},
        {ands.join(QStringLiteral(" AND ")), "1;2;3;4;5;6;7"},
        {ands.join(QStringLiteral(" AND ")) + QStringLiteral(" AND Kpl = 3 OR Id = 6"), "1;5;6"},
        {texts.join(QStringLiteral(" & ")) + QStringLiteral(" = 'auto'"), "1;7"},
        {QStringLiteral("Len(") + numbers.join(QStringLiteral(" & ")) + QStringLiteral(") = 3000"), "1;4;5;6"},
    };
    for (const auto& t : tapaukset) {
        const QString odotus = QString::fromLatin1(t.idt);
        // Only the first 60 characters go into the failure message, as the conditions run to
        // thousands of terms.
        EXPECT_EQ(selected(t.ehto), odotus) << t.ehto.left(60).toStdString();
        EXPECT_EQ(filtered(t.ehto), odotus) << t.ehto.left(60).toStdString();
        EXPECT_EQ(found(t.ehto), odotus) << t.ehto.left(60).toStdString();
    }
}

} // namespace

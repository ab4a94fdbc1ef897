// The Jet dialect's own rules, one behaviour at a time: Finnish order and
// case-insensitivity, IIf, Jet's True, "&", Val and Int, failed conversions,
// TOP with ties, insertion order, names and errors.

#include "sqltesti.h"

using namespace sqltesti;

namespace {

// The expected strings lean on what murteenNimet() puts in Nimet: nine rows with Ids 1 to 9, where
// 2 and 8 share one name, as do 4 and 6, row 9 has a Null Nimi, row 3 a Null Pvm, and rows 2 and 3
// both have Summa 4. Change one of these and expectations throughout the tests shift.
class Murre : public SqlTesti {
protected:
    void SetUp() override
    {
        SqlTesti::SetUp();
        murteenNimet();
    }
    // The argument carries its own WHERE or ORDER BY, and an empty one reads the whole table. No
    // sort is added, so without ORDER BY the Ids also show the stored order.
    QString idt(const QString& ehto) { return rivit(QStringLiteral("SELECT Id FROM Nimet ") + ehto); }
};

TEST_F(Murre, TextComparesInFinnishOrderIgnoringCase)
{
    // DESC is not the ascending list reversed: the pairs 2;8 and 4;6 keep their stored order both
    // ways. Row 9 is missing from <> 'AUTO' because a comparison with Null is not true. The last
    // two cases show that a computed text follows the same comparison rules as the column itself.
    const struct {
        const char* ehto;
        const char* idt;
    } tapaukset[] = {
        // Null first; ties keep their stored order; Å, Ä, Ö after Z.
        {"ORDER BY Nimi", "9;2;8;5;7;3;4;6;1"},
        {"ORDER BY Nimi DESC", "1;4;6;3;7;5;2;8;9"},
        {"WHERE Nimi = 'ÄRRÄ'", "4;6"},
        {"WHERE Nimi <> 'AUTO'", "1;3;4;5;6;7"},
        {"WHERE Nimi > 'Z'", "1;3;4;6;7"},
        {"WHERE Nimi BETWEEN 'a' AND 'BETA'", "2;5;8"},
        {"WHERE Nimi IN ('AUTO', 'öljy')", "1;2;8"},
        {"WHERE Nimi LIKE 'ä*'", "4;6"},
        {"WHERE Nimi LIKE '?UTO'", "2;8"},
        {"WHERE Nimi LIKE '[a-c]*'", "2;5;8"},
        {"WHERE '' & Nimi = 'auto'", "2;8"},
        {"WHERE UCase(Nimi) = 'öljy'", "1"},
    };
    for (const auto& t : tapaukset)
        EXPECT_EQ(idt(QString::fromUtf8(t.ehto)), QString::fromLatin1(t.idt)) << t.ehto;

    // The groups come out in Finnish order, the Null name first and then the two rows of 'auto'.
    // DISTINCT counts Null as a value too: nine rows less two repeated names leave 7.
    EXPECT_EQ(rivit(QStringLiteral("SELECT Count(*) FROM Nimet GROUP BY Nimi")), QStringLiteral("1;2;1;1;1;2;1"));
    EXPECT_EQ(rivit(QStringLiteral("SELECT Count(*) FROM (SELECT DISTINCT Nimi FROM Nimet) AS x")), QStringLiteral("7"));
    // Min passes over the Null of row 9. LCase is there because the names of rows 2 and 8 are
    // equal to the comparison, so either spelling could be the minimum.
    EXPECT_EQ(rivit(QStringLiteral("SELECT Max(Nimi), LCase(Min(Nimi)) FROM Nimet")), QStringLiteral("Öljy|auto"));
}

TEST_F(Murre, IIfLeavesTheBranchNotChosenUnevaluated)
{
    // Pvm also holds texts such as 'heti', for which CDate raises an error in a condition. The
    // rows come back only if IIf tests IsDate first and leaves CDate alone on the others.
    EXPECT_EQ(idt(QStringLiteral("WHERE IIf(IsDate(Pvm), CDate(Pvm) <= DateValue('1.3.2007'), false)")),
              QStringLiteral("1;6;7;8;9"));
    // True is -1, so "IIf(IsNull(x), true, ...) < 1" holds for Null.
    EXPECT_EQ(idt(QStringLiteral("WHERE IIF(isnull([Pvm]),true,IIF( [Pvm]='',0,VAL([Pvm])))  <  1")),
              QStringLiteral("2;3;5"));
    // Row 9 has a Null name and takes the false branch, so the condition is plainly false there
    // rather than Null.
    EXPECT_EQ(idt(QStringLiteral("WHERE (IIf(IsNull(Nimi), false , Nimi='auto'))")), QStringLiteral("2;8"));
}

TEST_F(Murre, ADateThatIsNoDateFailsAConditionButIsStoredAsNull)
{
    // Error 3464 means a text that cannot be converted, 94 a Null given to a function that needs a
    // value. Row 3 has a Null Pvm, so picking it by Id gives 94; Val over all the names meets the
    // Null of row 9.
    const struct {
        const char* lause;
        int virhe;
    } virheet[] = {
        {"SELECT Id FROM Nimet WHERE CDate(Pvm) > 0", 3464},
        {"SELECT Id FROM Nimet ORDER BY CDate(Pvm)", 3464},
        {"SELECT Id FROM Nimet WHERE DateValue(Pvm) > 0", 3464},
        {"SELECT Id FROM Nimet WHERE Year(Pvm) = 2007", 3464},
        {"SELECT Id FROM Nimet GROUP BY Id HAVING Max(CDate(Pvm)) > 0", 3464},
        // Null where the old function wanted a value: invalid use of Null.
        {"SELECT Id FROM Nimet WHERE Id = 3 AND CDate(Pvm) > 0", 94},
        {"SELECT Val(Nimi) FROM Nimet", 94},
    };
    for (const auto& t : virheet)
        EXPECT_EQ(virhe([&] { rivit(QString::fromUtf8(t.lause)); }), t.virhe) << t.lause;

    // The same CDate that stops a condition gives Null when its result is stored. All nine rows
    // count as updated, and rows 2 to 5 end up Null. The others get day numbers, since Summa is no
    // date column: 1.2.2007 is 39114.
    EXPECT_EQ(aja(QStringLiteral("UPDATE Nimet SET Summa = CDate(Pvm)")), 9);
    EXPECT_EQ(rivit(QStringLiteral("SELECT Summa FROM Nimet")),
              QStringLiteral("39114;Null;Null;Null;Null;39097;39142;39141;39115"));
    // SELECT ... INTO follows the storing rule for both functions. Val of 'auto' is 0 because the
    // text has no leading digits, while Val of the Null name in row 9 is stored as Null instead of
    // raising 94.
    EXPECT_EQ(aja(QStringLiteral("SELECT Id, CDate(Pvm) AS Paiva, Val(Nimi) AS Arvo INTO Kopio FROM Nimet")), 9);
    EXPECT_EQ(rivit(QStringLiteral("SELECT Paiva, Arvo FROM Kopio WHERE Id = 2 OR Id = 9")), QStringLiteral("Null|0;2.2.2007|Null"));
    // Index 1 is Paiva. The new table takes its column type from the CDate expression, so the
    // value reads back as a date and not as a number.
    EXPECT_EQ(db->columns(QStringLiteral("Kopio"))[1].type, int(jet::sql::dbDate));
}

TEST_F(Murre, ArithmeticAndFunctionsFollowTheOldRules)
{
    // Results are text with a decimal comma. Int rounds down: 112.5 + 0.5 gives 113 and so 1,13,
    // while -112.5 + 0.5 gives -112 and so -1,12. Power binds tighter than the minus sign, hence
    // -4. "&" treats Null as empty text unless both sides are Null, whereas "+" adds as soon as
    // one side is a number and passes Null on. DateSerial rolls 29 February 2007 over to 1 March.
    const struct {
        const char* lauseke;
        const char* tulos;
    } tapaukset[] = {
        {"Int(1.125*100+0.5)/100", "1,13"},
        {"Int(-1.125*100+0.5)/100", "-1,12"},
        {"Val('12A')", "12"},
        {"Val('A12')", "0"},
        {"Val(' 1 2.5x')", "12,5"},
        {"Val('')", "0"},
        {"7/2", "3,5"},
        {"7\\2", "3"},
        {"7 Mod 3", "1"},
        {"2^3", "8"},
        {"-2^2", "-4"},
        {"True", "-1"},
        {"False", "0"},
        {"1 = 1", "-1"},
        {"IsNull(Null)", "-1"},
        {"NOT 0", "-1"},
        {"'' & Null", ""},
        {"Null & Null", "Null"},
        {"12.5 & ''", "12,5"},
        {"'a' & 1", "a1"},
        {"'5' + 3", "8"},
        {"'a' + 'b'", "ab"},
        {"Null + 1", "Null"},
        {"#1/15/2007# - #1/1/2007#", "14"},
        {"DateValue('1.3.2007') - CDate('27.2.2007')", "2"},
        {"DateSerial(2007, 2, 29)", "1.3.2007"},
        {"Year(DateValue('1.3.2007'))", "2007"},
        {"DatePart('m', '5.2.2007')", "2"},
        {"Format(DateValue('5.2.2007'), 'yyyymmdd')", "20070205"},
        {"Left('abc', 2)", "ab"},
        {"Right$('abc', 1)", "c"},
        {"Mid('abcdef', 2, 3)", "bcd"},
        {"Len('äö')", "2"},
        {"UCase('äö')", "ÄÖ"},
        {"Trim('  x  ')", "x"},
        {"InStr('abcabc', 'C')", "3"},
        {"Nz(Null, 5)", "5"},
        {"Abs(-2)", "2"},
        {"IsDate('31.2.2004')", "0"},
        {"IsDate('29.2.2004')", "-1"},
        {"IIf(Null, 1, 2)", "2"},
    };
    // The condition Id = 1 keeps the result to one row, so the string read back is the value of
    // the expression alone.
    for (const auto& t : tapaukset)
        EXPECT_EQ(rivit(QStringLiteral("SELECT ") + QString::fromUtf8(t.lauseke) + QStringLiteral(" FROM Nimet WHERE Id = 1")),
                  QString::fromUtf8(t.tulos))
            << t.lauseke;
}

TEST_F(Murre, ADateColumnReadsAsADateAndTextComparedWithItAsADate)
{
    aja(QStringLiteral("CREATE TABLE Leima (Alkoi DATETIME, Tekija TEXT (20))"));
    aja(QStringLiteral("INSERT INTO Leima VALUES (DateValue('1.2.2007') + TimeValue('12:30'), 'x')"));
    // Joined to text or read directly, the column gives the same date form; neither shows the
    // number behind it.
    EXPECT_EQ(rivit(QStringLiteral("SELECT Alkoi & '', Alkoi FROM Leima")), QStringLiteral("1.2.2007 12:30:00|1.2.2007 12:30:00"));
    // Text against a date column is read as a date.
    EXPECT_EQ(rivit(QStringLiteral("SELECT Tekija FROM Leima WHERE Alkoi = DateValue('1.2.2007') & ' ' & TimeValue('12:30')")),
              QStringLiteral("x"));
    // Compared as texts, '1.2.2007' would sort before '31.1.2007' and the row would be lost. It is
    // found only because the right side becomes a date.
    EXPECT_EQ(rivit(QStringLiteral("SELECT Tekija FROM Leima WHERE Alkoi > '31.1.2007'")), QStringLiteral("x"));
}

TEST_F(Murre, TopKeepsRowsTiedWithTheLast)
{
    // This fixes the order that the TOP cases build on: 5, 4, 4, 3 and so on, with the tied rows 2
    // and 3 in stored order.
    EXPECT_EQ(idt(QStringLiteral("WHERE Summa > 0 ORDER BY Summa DESC")), QStringLiteral("1;2;3;4;5;6"));
    // The second place is Summa 4, which row 3 shares, so TOP 2 returns three rows. TOP 3 then
    // ends exactly on the tie and adds nothing.
    EXPECT_EQ(rivit(QStringLiteral("SELECT TOP 2 Id FROM Nimet ORDER BY Summa DESC")), QStringLiteral("1;2;3"));
    EXPECT_EQ(rivit(QStringLiteral("SELECT TOP 3 Id FROM Nimet ORDER BY Summa DESC")), QStringLiteral("1;2;3"));
    EXPECT_EQ(rivit(QStringLiteral("SELECT TOP 4 Id FROM Nimet ORDER BY Summa DESC")), QStringLiteral("1;2;3;4"));
    // Without ORDER BY there is nothing to tie on, and the count is exact.
    EXPECT_EQ(rivit(QStringLiteral("SELECT TOP 2 Id FROM Nimet")), QStringLiteral("1;2"));
    // 20 percent of nine rows is 1.8, rounded up to 2; the tie on the second row then brings in
    // the third.
    EXPECT_EQ(rivit(QStringLiteral("SELECT TOP 20 PERCENT Id FROM Nimet ORDER BY Summa DESC")), QStringLiteral("1;2;3"));
}

TEST_F(Murre, ATableReadsInTheOrderItsRowsWereInserted)
{
    // An index on the column must not change the order of a plain read.
    aja(QStringLiteral("CREATE INDEX NimiIx ON Nimet (Nimi)"));
    // Walking the index would give the Ids in name order, beginning 2;8. Row 9 is absent because
    // its name is Null.
    EXPECT_EQ(idt(QStringLiteral("WHERE Nimi > 'a'")), QStringLiteral("1;2;3;4;5;6;7;8"));
    EXPECT_EQ(rivit(QStringLiteral("SELECT Id FROM [Nimet]")), QStringLiteral("1;2;3;4;5;6;7;8;9"));
    EXPECT_EQ(rivit(QStringLiteral("Nimet")).section(QLatin1Char(';'), 0, 1), QStringLiteral("1|Öljy|1.2.2007|5;2|auto|heti|4"));

    // Emptied and refilled in another order, the table keeps the new one.
    aja(QStringLiteral("SELECT Nimet.* INTO Kopio FROM Nimet"));
    aja(QStringLiteral("DELETE * FROM Nimet"));
    // The order of the SELECT becomes the stored order of the table. Rows 2 and 3 tie on Summa, so
    // they go in as they stood in Kopio.
    aja(QStringLiteral("INSERT INTO Nimet SELECT * FROM Kopio ORDER BY Summa"));
    EXPECT_EQ(rivit(QStringLiteral("SELECT Id FROM Nimet")), QStringLiteral("9;8;7;6;5;4;2;3;1"));
}

TEST_F(Murre, NamesMatchInAnySpellingAndComputedColumnsGetTheOldNames)
{
    EXPECT_EQ(rivit(QStringLiteral("SELECT NIMI, [nimi] FROM NIMET WHERE id = 1")), QStringLiteral("Öljy|Öljy"));
    // The spelling is odd on purpose: no space between [k] and FROM, and one before the bracket of
    // ISDATE. Rows 2 to 5 hold no valid date, and their Summa values 4, 4, 3 and 2 make 13.
    EXPECT_EQ(rivit(QStringLiteral("SELECT  Sum(Summa) AS [k]FROM Nimet WHERE NOT ISDATE ([Pvm])")), QStringLiteral("13"));
    EXPECT_EQ(rivit(QStringLiteral("SELECT nimet.nimi FROM nimet WHERE Nimet.[Id] = 2")), QStringLiteral("auto"));
    EXPECT_EQ(rivit(QStringLiteral("SELECT n.Nimi FROM Nimet AS n WHERE n.Id = 2")), QStringLiteral("auto"));
    // A sum without an alias is named after its column, and another unnamed expression gets a
    // numbered Expr name. The number does not follow the position, since Expr1000 is the third
    // column here.
    EXPECT_EQ(sarakkeet(*db, QStringLiteral("SELECT Id, Sum(Summa), Summa + 1, Max([Nimi]) AS Suurin FROM Nimet GROUP BY Id, Summa")),
              QStringLiteral("Id|SumOfSumma|Expr1000|Suurin"));

    // SQLite itself ignores case only for ASCII letters in names. The Ä and Ö in these names,
    // written in the other case by the INSERT below, therefore need matching by the translator.
    aja(QStringLiteral("CREATE TABLE [Päiväkirja: 1-2 %] (Päivämäärä TEXT (10), [Yhteensä: vero] DOUBLE)"));
    aja(QStringLiteral("INSERT INTO [päiväkirja: 1-2 %] (PÄIVÄMÄÄRÄ, [yhteensä: VERO]) VALUES ('1.1.2007', 2)"));
    EXPECT_EQ(rivit(QStringLiteral("SELECT [Päiväkirja: 1-2 %].* FROM [Päiväkirja: 1-2 %]")), QStringLiteral("1.1.2007|2"));
}

TEST_F(Murre, ValuesAreFittedToTheColumnTypeAndTooLongTextIsRefused)
{
    // The text has 21 characters, one more than the column takes. It is refused with an error, not
    // cut short.
    EXPECT_EQ(virhe([&] { aja(QStringLiteral("INSERT INTO Nimet (Nimi) VALUES ('123456789012345678901')")); }), 3163);
    // Misfit values are converted instead: 'x' is no number and becomes Null, the number 12345
    // becomes text, and '12,5' is read with its decimal comma.
    EXPECT_EQ(aja(QStringLiteral("INSERT INTO Nimet (Id, Nimi, Summa) VALUES ('x', 12345, '12,5')")), 1);
    EXPECT_EQ(rivit(QStringLiteral("SELECT Id, Nimi, Summa FROM Nimet WHERE Nimi = '12345'")), QStringLiteral("Null|12345|12,5"));
    aja(QStringLiteral("CREATE TABLE Muistio (Teksti MEMO, Lyhyt TEXT (4))"));
    // SQLite's own rules give a column declared MEMO numeric affinity, which would turn '0123'
    // into 123. The leading zero must survive in both columns.
    aja(QStringLiteral("INSERT INTO Muistio VALUES ('0123', '0123')"));
    EXPECT_EQ(rivit(QStringLiteral("SELECT Teksti, Lyhyt FROM Muistio")), QStringLiteral("0123|0123"));
}

TEST_F(Murre, ParametersBindInTheirOrderAndAMissingOneRaises3061)
{
    // 'AUTO' fits rows 2 and 8, and only row 8 has a negative Summa. With the two values swapped,
    // neither condition would hold for it.
    EXPECT_EQ(rivit(QStringLiteral("SELECT Id FROM Nimet WHERE Nimi = ? AND Summa < ?"), {QStringLiteral("AUTO"), 0}),
              QStringLiteral("8"));
    EXPECT_EQ(aja(QStringLiteral("UPDATE Nimet SET Nimi = ? WHERE Id = ?"), {QStringLiteral("O'Brien"), 5}), 1);
    EXPECT_EQ(idt(QStringLiteral("WHERE Nimi = 'o''brien'")), QStringLiteral("5"));
    // quoteText has to produce a complete literal, surrounding quotes and inner apostrophe
    // included, because it is appended straight to the condition.
    EXPECT_EQ(idt(QStringLiteral("WHERE Nimi = ") + jet::sql::quoteText(QStringLiteral("O'BRIEN"))), QStringLiteral("5"));
    // A placeholder without a value gives the same number as an unknown column name in the next
    // test.
    EXPECT_EQ(virhe([&] { rivit(QStringLiteral("SELECT Id FROM Nimet WHERE Nimi = ?")); }), 3061);
}

TEST_F(Murre, FaultyStatementsRaiseTheOldErrorNumbers)
{
    // The flag says how the statement is run: true reads it as a query through rivit, false
    // executes it through aja. The way matters, because SELECT is an error only when executed
    // (3065) and DELETE only when opened for reading (3219).
    const struct {
        const char* lause;
        bool rivit;
        int virhe;
    } tapaukset[] = {
        {"SELECT * FROM Puuttuu", true, 3078},
        {"SELECT Puuttuu FROM Nimet", true, 3061},
        {"SELECT Id FROM Nimet WHERE Puuttuu = 1", true, 3061},
        {"SELECT Tuntematon(Id) FROM Nimet", true, 3085},
        {"SELECT Id FROM Nimet WHERE Id = = 1", true, 3075},
        {"SELECT Id FROM Nimet WHERE Nimi = 'auki", true, 3075},
        {"POISTA Nimet", false, 3129},
        {"SELECT * FROM Nimet", false, 3065},
        {"DELETE * FROM Nimet", true, 3219},
        {"SELECT Id INTO Kopio FROM Nimet", true, 3219},
        {"INSERT INTO Nimet SELECT Id AS Tunnus FROM Nimet", false, 3127},
        {"INSERT INTO Puuttuu SELECT * FROM Nimet", false, 3192},
        {"CREATE TABLE Nimet (X TEXT)", false, 3010},
        {"CREATE TABLE Uusi (X TEXT, x LONG)", false, 3191},
        {"CREATE TABLE Uusi (X HUPSU)", false, 3292},
        {"DROP TABLE Puuttuu", false, 3376},
        {"SELECT Nimi FROM Nimet, Nimet AS b", true, 3079},
        {"SELECT Id FROM Nimet WHERE Sum(Summa) > 1", true, 3096},
        {"SELECT * FROM Nimet IN 'ei/ole/tiedostoa.tmp'", true, 3044},
    };
    for (const auto& t : tapaukset) {
        const QString lause = QString::fromUtf8(t.lause);
        EXPECT_EQ(virhe([&] {
                      if (t.rivit)
                          rivit(lause);
                      else
                          aja(lause);
                  }),
                  t.virhe)
            << t.lause;
    }
}

TEST_F(Murre, AFailingStatementLeavesNoTrace)
{
    aja(QStringLiteral("CREATE TABLE Lyhyt (Nimi TEXT (3))"));
    // The Null name of row 9 would fit into three characters, but the long names fail the whole
    // statement. The count of 0 shows that no row stays behind.
    EXPECT_EQ(virhe([&] { aja(QStringLiteral("INSERT INTO Lyhyt SELECT Nimi FROM Nimet")); }), 3163);
    EXPECT_EQ(rivit(QStringLiteral("SELECT Count(*) FROM Lyhyt")), QStringLiteral("0"));
    // SELECT ... INTO creates and fills in one step: a failure leaves no table.
    EXPECT_EQ(virhe([&] { aja(QStringLiteral("SELECT Id INTO Kopio FROM Nimet WHERE CDate(Pvm) > 0")); }), 3464);
    EXPECT_FALSE(db->tableNames().contains(QStringLiteral("Kopio")));
}

} // namespace

namespace {

TEST_F(Murre, SubqueriesUnionsAndJoinedUpdatesAndDeletesMatchTextIgnoringCase)
{
    aja(QStringLiteral("CREATE TABLE Ryhmat (Nimi TEXT (20), Kerroin DOUBLE)"));
    aja(QStringLiteral("INSERT INTO Ryhmat VALUES ('AUTO', 10)"));
    aja(QStringLiteral("INSERT INTO Ryhmat VALUES ('ärrä', 100)"));
    // 'AUTO' finds rows 2 and 8, and 'ärrä' finds 4 and 6, so the subquery's comparison ignores
    // case as a plain one does.
    EXPECT_EQ(idt(QStringLiteral("WHERE Nimi IN (SELECT Nimi FROM Ryhmat)")), QStringLiteral("2;4;6;8"));
    EXPECT_EQ(idt(QStringLiteral("WHERE NOT EXISTS (SELECT * FROM Ryhmat WHERE Ryhmat.Nimi = Nimet.Nimi) AND Id < 4")),
              QStringLiteral("1;3"));
    EXPECT_EQ(idt(QStringLiteral("WHERE Summa = (SELECT Max(Summa) FROM Nimet)")), QStringLiteral("1"));
    EXPECT_EQ(rivit(QStringLiteral("SELECT Nimi FROM Ryhmat UNION SELECT Nimi FROM Ryhmat ORDER BY Nimi")),
              QStringLiteral("AUTO;ärrä"));
    EXPECT_EQ(rivit(QStringLiteral("SELECT Summa, Count(*) FROM Nimet GROUP BY Summa HAVING Count(*) > 1")),
              QStringLiteral("4|2"));
    // There is no ORDER BY, yet the values come in ascending order although they are stored as 5,
    // 4, 3: DISTINCT sorts its result.
    EXPECT_EQ(rivit(QStringLiteral("SELECT DISTINCT Summa FROM Nimet WHERE Summa > 2")), QStringLiteral("3;4;5"));

    // UPDATE and DELETE through a join.
    EXPECT_EQ(aja(QStringLiteral("UPDATE Nimet INNER JOIN Ryhmat ON Nimet.Nimi = Ryhmat.Nimi "
                                 "SET Nimet.Summa = Nimet.Summa * Ryhmat.Kerroin WHERE Nimet.Id < 5")),
              2);
    // Row 2 becomes 4 * 10 and row 4 becomes 3 * 100. Row 8 matches 'AUTO' too, but Id < 5 keeps
    // it at -1.
    EXPECT_EQ(rivit(QStringLiteral("SELECT Summa FROM Nimet WHERE Id = 2 OR Id = 4 OR Id = 8")), QStringLiteral("40;300;-1"));
    // The join picks the rows, but only the table named before FROM loses any: 2, 4, 6 and 8 go,
    // and Ryhmat stays whole.
    EXPECT_EQ(aja(QStringLiteral("DELETE Nimet.* FROM Nimet INNER JOIN Ryhmat ON Nimet.Nimi = Ryhmat.Nimi")), 4);
    EXPECT_EQ(idt(QString()), QStringLiteral("1;3;5;7;9"));
    EXPECT_EQ(rivit(QStringLiteral("Ryhmat")), QStringLiteral("AUTO|10;ärrä|100"));
}

} // namespace

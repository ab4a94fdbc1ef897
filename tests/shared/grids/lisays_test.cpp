/*
 * Checks the two ways of inserting an empty row before a chosen one, in a record set and in an
 * in-memory table, and the deletion of a record after a question. The fixture builds a three-row
 * table for each test. The tests change it through one connection and read it back through a
 * second, so a result counts only once it is in the database. Answers to message boxes are queued
 * before the call that asks, and failures caught inside the routines are looked for in raportit.
 */
#include "shared/grids/lisays.h"

#include "platform/forms/datacontrol.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/runtime/error.h"
#include "support/ohjelmatesti.h"

#include <gtest/gtest.h>

using namespace kolvek;

namespace {

class LisaysTesti : public testtuki::OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        tietokanta = yritysKansio() + QStringLiteral("kortisto.oma");
        db = jet::CreateDatabase(tietokanta, QStringLiteral(";LANGID=0x040B;CP=1252;COUNTRY=0"));
        db.Execute(QStringLiteral("CREATE TABLE Kortisto (Id COUNTER, Nimi TEXT(20), Paikka TEXT(20), Summa DOUBLE)"));
        // Id is left out of the insert, so the counter numbers the rows 1, 2 and 3; the expected
        // lists rely on that.
        for (const char* nimi : {"Aalto", "Berg", "Cajander"})
            db.Execute(QStringLiteral("INSERT INTO Kortisto (Nimi, Paikka, Summa) VALUES (?, ?, ?)"),
                       {QString::fromUtf8(nimi), QStringLiteral("Oulu"), 1.5});
    }
    void TearDown() override
    {
        // The database is closed before the base class tears down the folder fixture it was
        // created in.
        db.Close();
        OhjelmaTesti::TearDown();
    }
    // The table as another connection reads it: "Id|Nimi|Paikka|Summa".
    QStringList taulu()
    {
        jet::Database toinen = jet::OpenDatabase(tietokanta);
        jet::Recordset rs = toinen.OpenRecordset(QStringLiteral("Kortisto"), jet::dbOpenSnapshot);
        QStringList rivit;
        while (!rs.Eof()) {
            QStringList kentat;
            // Null is spelled out so that an emptied field can be told from an empty string; a
            // Double comes out with a decimal comma, 1.5 as "1,5".
            for (int i = 0; i < 4; ++i)
                kentat << rs(i).Value().toStringOr(QStringLiteral("Null"));
            rivit << kentat.join(QLatin1Char('|'));
            rs.MoveNext();
        }
        return rivit;
    }

    QString tietokanta;
    jet::Database db;
};

} // namespace

TEST_F(LisaysTesti, InsertingBeforeTheLastOfThreeShiftsItOnAndKeepsTheCounters)
{
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("Kortisto"));
    rs.MoveLast();
    // The bookmark is taken before the insertion, to show afterwards that the set still stands on
    // the same record although its contents have moved on.
    const QString kolmas = rs.Bookmark();
    se_RsLisaaEteen(rs);
    // Values move, records do not: Cajander goes from Id 3 to a new record with Id 4, and record 3
    // is left with Nulls. Nothing is renumbered.
    EXPECT_EQ(taulu(), QStringList({"1|Aalto|Oulu|1,5", "2|Berg|Oulu|1,5", "3|Null|Null|Null",
                                    "4|Cajander|Oulu|1,5"}));
    EXPECT_EQ(rs.Bookmark(), kolmas) << "the set stays on the emptied record";
    EXPECT_TRUE(raportit.isEmpty());

    // Before the first: every row moves one place on.
    rs.MoveFirst();
    se_RsLisaaEteen(rs);
    // The row emptied by the first insertion is shifted like the others, from Id 3 to Id 4, and
    // Cajander goes on to 5.
    EXPECT_EQ(taulu(), QStringList({"1|Null|Null|Null", "2|Aalto|Oulu|1,5", "3|Berg|Oulu|1,5", "4|Null|Null|Null",
                                    "5|Cajander|Oulu|1,5"}));
}

TEST_F(LisaysTesti, AFailureMidShiftLeavesTheTableAsItWas)
{
    const QStringList ennen = taulu();
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("Kortisto"));
    rs.MoveFirst();
    // The third row written by the shift fails, after two have been.
    int kirjoitettu = 0;
    // Updating notices are counted and the third one raises an error, so the shift breaks off
    // inside its own writing, with two rows already handled.
    jet::Subscription seuraaja = rs.subscribe([&](const jet::RecordsetNotice& n) {
        if (n.change == jet::RecordsetChange::Updating && ++kirjoitettu == 3)
            vb::raise(3260);
    });
    se_RsLisaaEteen(rs);
    // The subscription ends here, before the checks, so its handler takes no part in what follows.
    seuraaja.reset();
    // The error does not reach the caller as an exception; it shows up as one report, and the
    // table must then equal the copy taken before the call.
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(testtuki::raporttirivi(raportit.front()), "7231|EuroBasYhteinen|se_RsLisaaEteen");
    EXPECT_EQ(taulu(), ennen) << "no row shifted, no row twice, no row added";
    // The set reads the table as it is.
    rs.MoveFirst();
    EXPECT_EQ(rs(QStringLiteral("Nimi")).Value().toString(), "Aalto");
    rs.MoveLast();
    EXPECT_EQ(rs(QStringLiteral("Nimi")).Value().toString(), "Cajander");
}

TEST_F(LisaysTesti, AnEmptySetGetsNoRow)
{
    // The rows all have 1.5 in Summa, so the condition > 9 selects none and there is no record to
    // insert before.
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Kortisto WHERE Summa > 9"));
    se_RsLisaaEteen(rs);
    EXPECT_EQ(taulu().size(), 3);
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(LisaysTesti, InsertingIntoATableAsksOnceForEachNonEmptyCellOfTheLastRow)
{
    using Taulu = QList<QList<vb::Variant>>;
    // Builds one column: the outer list of a Taulu holds columns and the inner lists hold their
    // rows, so {"a", "b", " "} is one column of three rows.
    auto sarake = [](std::initializer_list<vb::Variant> arvot) { return QList<vb::Variant>(arvot); };
    const QString kysymys = QStringLiteral(
        "Taulukon viimeinen rivi ei ole tyhjä. Eteenlisäys tuhoaa viimeisen rivin. Tuhotaanko?");

    // Blanks, zeros and zeros with two decimals are empty: nothing is asked.
    Taulu taulu = {sarake({"a", "b", " "}), sarake({1, 2, 0}), sarake({"x", "y", "0,00"})};
    // Row numbers start at 0. With row 1, "b" moves to row 2, row 1 becomes "", and the blank last
    // cell drops out.
    se_TauLisaaEteen(taulu, 1);
    EXPECT_EQ(taulu, Taulu({sarake({"a", "", "b"}), sarake({1, "", 2}), sarake({"x", "", "y"})}));

    // Two non-empty cells: asked twice; a No at the second changes nothing.
    taulu = {sarake({"a", "b", "c"}), sarake({1, 2, 3})};
    const Taulu alussa = taulu;
    // The last row holds "c" and 3, so two questions are queued, answered in this order.
    forms::seams::expectMessage(kysymys, forms::vbYes);
    forms::seams::expectMessage(kysymys, forms::vbNo);
    se_TauLisaaEteen(taulu, 0);
    // The first Yes must not have removed "c": the table is changed only after the last question
    // has been answered.
    EXPECT_EQ(taulu, alussa);
    const auto laatikot = forms::seams::shownBoxes();
    ASSERT_EQ(laatikot.size(), 2);
    EXPECT_EQ(laatikot.back().title, "Viimeinen rivi ei tyhjä");
    // The second button, No, is the default, so a bare Enter does not destroy the row.
    EXPECT_EQ(laatikot.back().buttons, forms::vbYesNo | forms::vbDefaultButton2);

    // Yes to both; a row at or past the last empties the last row.
    forms::seams::expectMessage(kysymys, forms::vbYes);
    forms::seams::expectMessage(kysymys, forms::vbYes);
    // Row 5 of a three-row table is taken as the last row, index 2, so nothing shifts and only "c"
    // and 3 are lost.
    se_TauLisaaEteen(taulu, 5);
    EXPECT_EQ(taulu, Taulu({sarake({"a", "b", ""}), sarake({1, 2, ""})}));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(LisaysTesti, DeletingAsksAndMovesOnOrBackToTheLast)
{
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("Kortisto"));
    rs.MoveLast();
    // The question shows the Nimi and Paikka values of the current record. A No returns false and
    // leaves the three rows.
    forms::seams::expectMessage(QStringLiteral("Poistetaanko tietue Cajander, Oulu"), forms::vbNo);
    EXPECT_FALSE(fe_PoistaTietueKysyen(rs));
    EXPECT_EQ(taulu().size(), 3);
    EXPECT_EQ(forms::seams::shownBoxes().back().title, "PERUUTTAMATON POISTO");
    EXPECT_EQ(forms::seams::shownBoxes().back().buttons, forms::vbYesNo);

    forms::seams::expectMessage(QStringLiteral("Poistetaanko tietue Cajander, Oulu"), forms::vbYes);
    EXPECT_TRUE(fe_PoistaTietueKysyen(rs));
    EXPECT_EQ(taulu().size(), 2);
    ASSERT_FALSE(rs.Eof()) << "at the end it goes back to the last record";
    EXPECT_EQ(rs(QStringLiteral("Nimi")).Value().toString(), "Berg");

    rs.MoveFirst();
    rs.Edit();
    // With Paikka Null the question ends after the comma, "Aalto, ", instead of failing on the
    // missing value.
    rs(QStringLiteral("Paikka")) = vb::Variant::Null();
    rs.Update();
    forms::seams::expectMessage(QStringLiteral("Poistetaanko tietue Aalto, "), forms::vbYes);
    EXPECT_TRUE(fe_PoistaTietueKysyen(rs));
    EXPECT_EQ(rs(QStringLiteral("Nimi")).Value().toString(), "Berg") << "on to the next one";
}

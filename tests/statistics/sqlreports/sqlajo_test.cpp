/*
 * Checks how the report tool runs a statement: it puts answers in for the markers, asks for
 * missing ones, shows the rows and saves the slot, or stops and leaves the earlier result in
 * place. The tests write a statement and its questions into the form, or name a slot through
 * lblAction, then compare the grid's rows with the fixture's five invoices. Answers and messages
 * are queued before the action that starts the run, because the boxes come up inside that call.
 * Where a run must fail, an earlier good run gives the rows that have to survive, and the database
 * is opened anew to see that it is unchanged.
 */
#include "invoicing/entry/frmLasku.h"
#include "platform/forms/seams.h"
#include "statistics/sqlreports/sqlajo.h"
#include "statistics/sqlreports/sqlikkuna.h"
#include "statistics/sqlreports/sqlkyselypaikat.h"
#include "statistics/sqlreports/sqltesti.h"

using namespace kolvek;

namespace {

// The whole text, not just its beginning, since comparing with it tells a refused statement from
// one the database itself rejects.
const QString VainLuku = QStringLiteral(
    "Virhe kyselyssä: Omat kyselyt vain lukevat tietoja. Tietoja muuttavaa kyselyä (INSERT, UPDATE, DELETE, "
    "SELECT ... INTO, CREATE, ALTER tai DROP) ei suoriteta.");

class SqlAjo : public testtuki::SqlTesti {
protected:
    // Input boxes only, in the order shown; message boxes are left out, so a test can compare the
    // questions even when a message came between them. Title and default are included because they
    // carry the question's number and the stored answer.
    static QStringList kysytyt()
    {
        QStringList t;
        for (const auto& b : forms::seams::shownBoxes()) {
            if (b.input)
                t << b.prompt + u'|' + b.title + u'|' + b.defaultText;
        }
        return t;
    }
};

TEST_F(SqlAjo, EntryOneAsksEveryQuestionShowsTheInvoicesAndKeepsTheAnswers)
{
    // This test opens the tool through the invoice window's menu, so NaytaSQLtilasto gets its
    // target before the entry is chosen. Tests that take the form from tyokalu() do without it.
    NaytaSQLtilasto.aseta(&NaytaSQLtilastoNyt);
    frmLasku& lasku = forms::get<frmLasku>();
    lasku.Show();
    forms::seams::expectInput(QStringLiteral("Asiakasnumero"), QStringLiteral("1002"));
    forms::seams::expectInput(QStringLiteral("Alkupäivä"), QStringLiteral("1.1.2005"));
    forms::seams::expectInput(QStringLiteral("Loppupäivä"), QStringLiteral("31.12.2005"));
    QStringList nahty;
    int gridinYla = 0;
    bool lausekenttaNakyy = true;
    QString summa;
    int summanVasen = 0;
    // The driver works while the form is open and unloads it at the end, so whatever is checked
    // after choose() is copied into locals here.
    forms::seams::setModalDriver(QStringLiteral("frmSQLtilasto"), [&](forms::Form& lomake) {
        auto& f = static_cast<frmSQLtilasto&>(lomake);
        nahty = rivit(f);
        gridinYla = f.grid->top();
        lausekenttaNakyy = f.txtKysely->visible();
        summa = f.pnlSaranSumma(2)->caption() + (f.pnlSaranSumma(2)->visible() ? "" : " (piilossa)");
        // The panel's left edge measured from the grid, less the widths of columns 0 and 1: zero
        // means that the sum starts exactly where column 2 does.
        summanVasen = f.pnlSaranSumma(2)->left() - f.grid->left();
        summanVasen -= int(f.grid->Columns(0).width() + f.grid->Columns(1).width());
        if (const QString k = testtuki::kuvaKansio(QStringLiteral("sqlraportit")); !k.isEmpty())
            forms::seams::screenshot(&f, k + QStringLiteral("loppukayttajatila.png"));
        forms::Unload(&f);
    });
    lasku.mnuSQLKysely(1)->choose();

    // The boxes offer the slot's stored answers as defaults and ask although all three are filled,
    // unlike a run from the tool's own button.
    EXPECT_EQ(kysytyt(), QStringList({"Asiakasnumero|Asiakkaan laskut (KYSYMYS  1)|1001",
                                      "Alkupäivä|Asiakkaan laskut (KYSYMYS  2)|1.1.2005",
                                      "Loppupäivä|Asiakkaan laskut (KYSYMYS  3)|31.12.2005"}));
    // Customer 1002 has three invoices, but 1005 is dated 1.1.2004 and falls outside the asked
    // year. The two left give 1234,50 + 100,00 = 1 334,50 in the panel below.
    EXPECT_EQ(nahty, QStringList({"1001|3.3.2005|1 234,50", "1002|4.4.2005|100,00"}));
    EXPECT_EQ(gridinYla, 1320);
    EXPECT_FALSE(lausekenttaNakyy);
    EXPECT_EQ(summa, "1 334,50");
    EXPECT_EQ(summanVasen, 0);
    // The load selected the rule that saves: the answers are the defaults now.
    EXPECT_TRUE(slotti(1).contains("txtVastaus(0) = 1002\r\n"));
    EXPECT_TRUE(slotti(1).contains("optTallenna = True\r\n"));
}

TEST_F(SqlAjo, QuestionsAreAskedByTheRulesOfTheirMarkersAndDefaults)
{
    // One statement with the three stored defaults, the questions that must come up and the value
    // that must reach the grid.
    struct Tapaus {
        const char* lause;
        const char* vastaukset[3]; // the defaults in the boxes
        const char* kysytaan;      // prompts asked, "|"-joined, each answered "X%1"
        const char* tulos;         // the first row's first cell
    };
    const Tapaus tapaukset[] = {
        // A filled default is not asked from the tool itself.
        {"SELECT '%1' AS a FROM Laskuotsikot", {"oletus", "", ""}, "", "oletus"},
        // The answer "%1" is put in once and not searched again.
        {"SELECT '%1' AS a FROM Laskuotsikot", {"", "", ""}, "K1", "X%1"},
        // Only question 2 when only "%2" stands in the statement.
        {"SELECT '%2' AS a FROM Laskuotsikot", {"", "", ""}, "K2", "X%1"},
    };
    // The form is unloaded after each case. The statement, all three questions and all three
    // defaults are written after slot 12 is selected, so nothing an earlier case left there
    // decides the result.
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.lause);
        frmSQLtilasto& f = tyokalu();
        valitse(f, 12);
        SQLLoppukayttajatilaan(f);
        lause(f, QString::fromUtf8(t.lause));
        for (int q = 0; q < 3; ++q) {
            f.txtKysymys(q)->setText(QStringLiteral("K") + QString::number(q + 1));
            f.txtVastaus(q)->setText(QString::fromUtf8(t.vastaukset[q]));
        }
        // Without SkipEmptyParts an empty string would split into one empty prompt, and the first
        // case would wait for a question that must not come.
        const QStringList kysytaan = QString::fromUtf8(t.kysytaan).split(u'|', Qt::SkipEmptyParts);
        for (const QString& k : kysytaan)
            forms::seams::expectInput(k, QStringLiteral("X%1"));
        // With '%1' and the answer "X%1" the cell must read "X%1"; a second search through the
        // finished statement would find the marker again and give "XX%1".
        f.cmdSuorita->press();
        // Asserted, since first() needs a row. The statements have no WHERE and repeat the value
        // for every invoice, so one row is enough to compare.
        ASSERT_FALSE(rivit(f).isEmpty());
        EXPECT_EQ(rivit(f).first(), QString::fromUtf8(t.tulos));
        forms::Unload(&f);
    }
}

TEST_F(SqlAjo, AStatementWithoutMarkersIsNotSavedAfterTheRunAndSailytaKeepsTheDefaults)
{
    frmSQLtilasto& f = tyokalu();
    valitse(f, 14);
    SQLLoppukayttajatilaan(f);
    lause(f, QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot"));
    f.cmdSuorita->press();
    EXPECT_EQ(rivit(f).size(), 5);
    // The save rule is the one selected after a load, yet no file appears: without a marker there
    // are no answers to keep.
    EXPECT_FALSE(QFileInfo::exists(fe_SQLPaikanTiedosto(14)));

    lause(f, QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot WHERE Asiakasnumero = '%1'"));
    f.txtKysymys(0)->setText(QStringLiteral("Asiakas"));
    // With this rule the answer serves one run only: the rows follow 1002, while the default stays
    // empty and no file is written.
    f.optSailyta->setValue(true);
    forms::seams::expectInput(QStringLiteral("Asiakas"), QStringLiteral("1002"));
    f.cmdSuorita->press();
    EXPECT_EQ(rivit(f), QStringList({"1001", "1002", "1005"}));
    EXPECT_EQ(f.txtVastaus(0)->text(), "");
    EXPECT_FALSE(QFileInfo::exists(fe_SQLPaikanTiedosto(14)));

    // "ohita kysymykset" runs on the defaults without asking.
    f.txtVastaus(0)->setText(QStringLiteral("1001"));
    // Setting the caption is itself the command, and the run is over when the assignment returns.
    // No input is queued, so the default 1001 must give its single invoice 1003.
    f.lblAction->setCaption(QStringLiteral("ohita kysymykset"));
    EXPECT_EQ(rivit(f), QStringList({"1003"}));
    EXPECT_EQ(f.lblAction->caption(), "");
}

TEST_F(SqlAjo, AnEmptyAnswerEndsTheRunWithThePreviousResult)
{
    frmSQLtilasto& f = tyokalu();
    valitse(f, 14);
    lause(f, QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot WHERE Asiakasnumero = '%1'"));
    f.txtKysymys(0)->setText(QStringLiteral("Asiakas"));
    // A filled default lets the button run without a question, which gives the result that the
    // cancelled run must leave alone.
    f.txtVastaus(0)->setText(QStringLiteral("1001"));
    f.cmdSuorita->press();
    ASSERT_EQ(rivit(f), QStringList({"1003"}));
    // The slot number in lblAction asks even though a default is filled. An empty answer stops the
    // run; put into the statement it would match no customer and empty the grid.
    forms::seams::expectInput(QStringLiteral("Asiakas"), QString());
    f.lblAction->setCaption(QStringLiteral("14"));
    EXPECT_EQ(rivit(f), QStringList({"1003"}));
    // The list answers its clicks again.
    EXPECT_EQ(f.lblAction->caption(), "");
}

TEST_F(SqlAjo, AQuoteInAnAnswerStaysInItsValue)
{
    frmSQLtilasto& f = tyokalu();
    forms::seams::expectInput(QStringLiteral("Asiakasnumero"), QStringLiteral("O'Brien"));
    forms::seams::expectInput(QStringLiteral("Alkupäivä"), QStringLiteral("1.1.2005"));
    forms::seams::expectInput(QStringLiteral("Loppupäivä"), QStringLiteral("31.12.2005"));
    f.lblAction->setCaption(QStringLiteral("1"));
    EXPECT_EQ(rivit(f), QStringList({"1004|6.6.2005|77,00"}));
    // The file keeps the answer as typed: quotes are doubled in the statement, not in the stored
    // value.
    EXPECT_TRUE(slotti(1).contains("txtVastaus(0) = O'Brien\r\n"));

    // The doubling depends on what surrounds the marker: inside '...' only the single quote is
    // doubled, inside "..." only the double quote, and in brackets or bare text the value goes in
    // unchanged.
    EXPECT_EQ(fe_SijoitaMerkkiin(QStringLiteral("a = '%1' AND b = \"%1\" AND [%1] = %1"), QStringLiteral("%1"),
                                 QStringLiteral("O'B\"x")),
              "a = 'O''B\"x' AND b = \"O'B\"\"x\" AND [O'B\"x] = O'B\"x");
}

TEST_F(SqlAjo, AStatementThatFailsShowsTheErrorAndKeepsThePreviousResult)
{
    frmSQLtilasto& f = tyokalu();
    valitse(f, 16);
    lause(f, QStringLiteral("SELECT Laskunnumero, Loppusumma FROM Laskuotsikot WHERE Asiakasnumero = '1001'"));
    f.cmdSuorita->press();
    // This row and its sum 50,00 are what every failing statement below has to leave on the
    // screen.
    ASSERT_EQ(rivit(f), QStringList({"1003|50,00"}));
    // Not even the plain one-table result can be written back.
    EXPECT_FALSE(f.dat->Recordset().Updatable());
    // A statement that would change data is told that own reports only
    // read, in a message; any other failure in the database's words.
    const struct {
        const char* lause;
        bool muuttaisi;
    } tapaukset[] = {
        {"UPDATE Laskuotsikot SET Loppusumma = 0", true},
        {"DELETE * FROM Laskuotsikot", true},
        {"INSERT INTO Laskuotsikot (Laskunnumero) VALUES ('9')", true},
        {"SELECT Laskunnumero INTO Kopio FROM Laskuotsikot", true},
        {"CREATE TABLE Kopio (Nimi TEXT(10))", true},
        {"ALTER TABLE Laskuotsikot ADD COLUMN Uusi TEXT(10)", true},
        {"DROP TABLE Laskuotsikot", true},
        {"SELEC Laskunnumero FROM", false},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.lause);
        lause(f, QString::fromUtf8(t.lause));
        // Both kinds of failure begin with these words, so the full text is compared after the
        // run.
        forms::seams::expectMessage(QStringLiteral("Virhe kyselyssä: "));
        f.cmdSuorita->press();
        // Works in both directions: a changing statement must give exactly VainLuku, and the
        // misspelt SELECT must give something else.
        EXPECT_EQ(forms::seams::shownBoxes().constLast().prompt == VainLuku, t.muuttaisi)
            << forms::seams::shownBoxes().constLast().prompt.toStdString();
        EXPECT_EQ(rivit(f), QStringList({"1003|50,00"}));
        EXPECT_EQ(f.pnlSaranSumma(1)->caption(), "50,00");
    }
    EXPECT_TRUE(raportit.isEmpty());
    const auto laatikot = forms::seams::shownBoxes();
    // A prompt no longer than the prefix would mean an error shown without its explanation.
    for (const auto& b : laatikot)
        EXPECT_GT(b.prompt.size(), QStringLiteral("Virhe kyselyssä: ").size()) << b.prompt.toStdString();
    // A connection of its own reads what the database really holds: still five invoices whose sums
    // add up to 2460,50, so neither the UPDATE, the DELETE nor the INSERT took effect.
    jet::Database k = jet::OpenDatabase(LaskutusTietokannanPolku);
    jet::Recordset rs = k.OpenRecordset(QStringLiteral("SELECT Count(*), Sum(Loppusumma) FROM Laskuotsikot"));
    EXPECT_EQ(rs(0).Value().toDouble(), 5);
    EXPECT_EQ(rs(1).Value().toDouble(), 1234.5 + 100 + 50 + 77 + 999);
    EXPECT_TRUE(k.TableDefs().Count() > 0);
    // Both SELECT ... INTO and CREATE TABLE would have left a table of this name.
    for (int i = 0; i < k.TableDefs().Count(); ++i)
        EXPECT_NE(k.TableDefs().Item(i).Name(), "Kopio");
    rs.Close();
    k.Close();
}

TEST_F(SqlAjo, ACardFileReachedThroughItsMarkerIsReadOnlyToo)
{
    frmSQLtilasto& f = tyokalu();
    valitse(f, 17);
    lause(f, QStringLiteral("SELECT Tuotenumero FROM Tuotteet IN '%92'"));
    // The product has to be in the card file before the run; %92 is filled in by the tool and asks
    // nothing.
    lisaaTuote(QStringLiteral("T1"), QStringLiteral("R"), QStringLiteral("Nimi"), 1.0);
    f.cmdSuorita->press();
    EXPECT_EQ(rivit(f), QStringList({"T1"}));
    lause(f, QStringLiteral("DELETE * FROM Tuotteet IN '%92'"));
    forms::seams::expectMessage(VainLuku);
    f.cmdSuorita->press();
    jet::Database k = jet::OpenDatabase(tuotekortisto);
    // The one product added above is still there after the refused DELETE.
    EXPECT_EQ(k.OpenRecordset(QStringLiteral("Tuotteet")).RecordCount(), 1);
    k.Close();
}

TEST_F(SqlAjo, TheJournalMarkerEndsTheRunWithItsMessage)
{
    frmSQLtilasto& f = tyokalu();
    valitse(f, 16);
    lause(f, QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot WHERE Asiakasnumero = '1001'"));
    f.cmdSuorita->press();
    // %93 stops the run with a message instead of being replaced, so the invoice shown before
    // stays in the grid.
    lause(f, QStringLiteral("SELECT * FROM [%93]"));
    forms::seams::expectMessage(QStringLiteral("SQL-lauseessa muuttuja %93, joka viittaa Kolvek Kirjanpidon "
                                               "tilikausitietokannan avoinna olevaan päiväkirjaan."));
    f.cmdSuorita->press();
    EXPECT_EQ(rivit(f), QStringList({"1003"}));
}

TEST_F(SqlAjo, TheCrosstabOfSlotNineGivesAGroupPerRowAndAMonthPerColumn)
{
    // The two March lines of 124 become 200,00 in one cell and the April line of 62 becomes 50,00,
    // so the cells show the amounts divided by 1.24.
    lisaaRivi(QStringLiteral("1"), QStringLiteral("3.3.2005"), QStringLiteral("T1"), QStringLiteral("A"), 1, 124);
    lisaaRivi(QStringLiteral("1"), QStringLiteral("9.3.2005"), QStringLiteral("T1"), QStringLiteral("A"), 1, 124);
    lisaaRivi(QStringLiteral("2"), QStringLiteral("4.4.2005"), QStringLiteral("T2"), QStringLiteral("B"), 1, 62);
    // Outside the asked year: if it were counted, a column for month 1 would appear.
    lisaaRivi(QStringLiteral("5"), QStringLiteral("1.1.2004"), QStringLiteral("T2"), QStringLiteral("B"), 1, 62);
    frmSQLtilasto& f = tyokalu();
    forms::seams::expectInput(QStringLiteral("Vuosi"), QStringLiteral("2005"));
    f.lblAction->setCaption(QStringLiteral("9"));
    // A group without sales in a month has an empty cell, not a zero: A has nothing in April and B
    // nothing in March.
    EXPECT_EQ(rivit(f), QStringList({"A|200,00|", "B||50,00"}));
    QStringList sarakkeet;
    for (int c = 0; c < f.grid->columnCount(); ++c)
        sarakkeet << f.grid->Columns(c).caption();
    // Only months with sales get a column, so the number of columns depends on the data.
    EXPECT_EQ(sarakkeet, QStringList({"Tuoteryhmä", "3", "4"}));
}

} // namespace

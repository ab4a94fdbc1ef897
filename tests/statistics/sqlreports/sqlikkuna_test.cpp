/*
 * Checks the tool's window around the query: its two layouts, the sums under and about the grid,
 * and the listings of tables and fields written for Notepad. The fixture adds three invoices of a
 * customer "S" with easily added sums, and the sum tests pick them out in the WHERE clause. Most
 * sum checks replace the statement and press the run button, then look at the panels or choose the
 * menu entry that shows all sums. The listing tests press a button and read back the files it
 * leaves in the company folder.
 */
#include "platform/forms/colors.h"
#include "platform/forms/seams.h"

#include <QMessageBox>
#include <QRegularExpression>

#include "statistics/sqlreports/sqlajo.h"
#include "statistics/sqlreports/sqlikkuna.h"
#include "statistics/sqlreports/sqltesti.h"

using namespace kolvek;

namespace {

class SqlIkkuna : public testtuki::SqlTesti {
protected:
    // The base class goes first, as it sets up the database these rows are added to. Together the
    // three sums make 196,50.
    void SetUp() override
    {
        SqlTesti::SetUp();
        lisaaOtsikko("11", "1001", "S", "1.2.2005", 124);
        lisaaOtsikko("12", "1002", "S", "2.2.2005", 62);
        lisaaOtsikko("13", "1003", "S", "3.2.2005", 10.5);
    }

    // Runs in whatever slot is selected. The statements given here have no markers, so no question
    // has to be queued.
    static void aja(frmSQLtilasto& f, const QString& sql)
    {
        lause(f, sql);
        f.cmdSuorita->press();
    }
};

TEST_F(SqlIkkuna, TheModesSwitchTheLayoutAndKeepEveryField)
{
    frmSQLtilasto& f = tyokalu();
    valitse(f, 1);
    EXPECT_EQ(f.mnuNaytaMaaritykset->caption(), "&Määritä tämä kysely");
    EXPECT_EQ(f.lblKysymys(2)->caption(), "Kysymys 3 (%3) alle vast.");
    EXPECT_EQ(f.grid->top(), 4920);
    // The text of every text box before the first switch. It is compared again at the end, so a
    // mode change that cleared or rewrote a field would show.
    QStringList ennen;
    for (forms::Control* c : f.controls()) {
        if (auto* t = c->as<forms::TextBox>())
            ennen << t->text();
    }

    // One menu entry switches both ways: this choice leads to the end-user layout and the next one
    // back to design mode.
    f.mnuNaytaMaaritykset->choose();
    // The grid moves up from 4920 to 1320, over the space of the controls that are hidden below.
    EXPECT_EQ(f.grid->top(), 1320);
    EXPECT_EQ(f.mnuNaytaMaaritykset->caption(), "Määritystilaan  (siirry ylläpitotilaan)");
    for (forms::Control* c : std::initializer_list<forms::Control*>{f.txtKysely, f.fraVastaukset, f.dat, f.cmdLue,
                                                                     f.cmdTallenna, f.cmdKentatMuistioon,
                                                                     f.cmdOheisetMuistioon})
        EXPECT_FALSE(c->visible()) << c->name().toStdString();
    // The questions stay in view as plain labels for the answers: disabled, grey and without the
    // marker in the caption.
    EXPECT_FALSE(f.txtKysymys(0)->enabled());
    EXPECT_EQ(f.txtKysymys(1)->backColor(), forms::RGB(224, 224, 224));
    EXPECT_EQ(f.lblKysymys(0)->caption(), "Kysymys 1:");
    // Enter runs the query in this mode; back in design mode the run button must no longer be the
    // default.
    EXPECT_EQ(f.defaultButton(), f.cmdSuorita);

    f.mnuNaytaMaaritykset->choose();
    EXPECT_EQ(f.grid->top(), 4920);
    EXPECT_EQ(f.mnuNaytaMaaritykset->caption(), "Piilota määritykset (siirry loppukäyttäjätilaan)");
    EXPECT_TRUE(f.txtKysely->visible());
    EXPECT_TRUE(f.fraVastaukset->visible());
    EXPECT_TRUE(f.txtKysymys(0)->enabled());
    EXPECT_EQ(f.txtKysymys(1)->backColor(), forms::vbWindowBackground);
    EXPECT_EQ(f.lblKysymys(0)->caption(), "Esitettävä kysymys 1 (%1) alle vastaus:");
    EXPECT_NE(f.defaultButton(), f.cmdSuorita);
    // This program's code "QZ" shows the card-file listing in design mode.
    OhjelmaKoodi = QStringLiteral("QZ");
    // The mode is set once more after the program code has changed, and the button is then checked
    // against the new code.
    SQLYllapitotilaan(f);
    EXPECT_TRUE(f.cmdOheisetMuistioon->visible());

    QStringList jalkeen;
    for (forms::Control* c : f.controls()) {
        if (auto* t = c->as<forms::TextBox>())
            jalkeen << t->text();
    }
    EXPECT_EQ(jalkeen, ennen);
}

TEST_F(SqlIkkuna, TheColumnSumsListEveryFieldWithItsAverageAndTheRowCount)
{
    frmSQLtilasto& f = tyokalu();
    valitse(f, 12);
    // Invoices 1001, 1002 and 1003 with 124, 62 and 10,50. The box must show 3006 / 3 = 1002,00
    // for the numbers and 196,50 / 3 = 65,50 for the sums.
    aja(f, QStringLiteral("SELECT Laskunnumero, Loppusumma FROM Laskuotsikot WHERE Asiakasnumero = 'S'"));
    // Every field is listed, the invoice number too, although only the Double column has a panel
    // below.
    forms::seams::expectMessage(QStringLiteral(" 1 - Laskunnumero: 3006,00 (Keskiarvo: 1002,00)\r\n"
                                               " 2 - Loppusumma: 196,50 (Keskiarvo: 65,50)\r\n"
                                               "\r\nRivejä yhteensä  3 kpl"));
    f.mnuLaskeSarakeSummat->choose();
    const auto laatikko = forms::seams::shownBoxes().last();
    EXPECT_EQ(laatikko.title, "SARAKKEIDEN SUMMAT");
    if (const QString k = testtuki::kuvaKansio(QStringLiteral("sqlraportit")); !k.isEmpty()) {
        forms::seams::screenshot(&f, k + QStringLiteral("suunnittelutila.png"));
        // The box as the user sees it.
        QMessageBox viesti(QMessageBox::NoIcon, laatikko.title, laatikko.prompt, QMessageBox::Ok);
        forms::seams::screenshot(&viesti, k + QStringLiteral("sarakesummat.png"));
    }
    // One panel, under the second column.
    EXPECT_FALSE(f.pnlSaranSumma(0)->visible());
    // Asserted before the panel is used, because panels are not there for every index from the
    // start.
    ASSERT_TRUE(f.pnlSaranSumma.contains(1));
    EXPECT_TRUE(f.pnlSaranSumma(1)->visible());
    EXPECT_EQ(f.pnlSaranSumma(1)->caption(), "196,50");
    EXPECT_NEAR(f.pnlSaranSumma(1)->left(), f.grid->left() + f.grid->Columns(0).width(), 15);
    EXPECT_NEAR(f.pnlSaranSumma(1)->width(), f.grid->Columns(1).width(), 15);
    // The panel stands at the bottom edge of the form, 350 units up, and not at the grid's last
    // row.
    EXPECT_NEAR(f.pnlSaranSumma(1)->top(), f.scaleHeight() - 350, 15);
    // A wider first column moves the panel.
    f.grid->Columns(0).setWidth(3000);
    // The panel follows the column at once, without a new run.
    EXPECT_NEAR(f.pnlSaranSumma(1)->left(), f.grid->left() + 3000, 15);

    aja(f, QStringLiteral("SELECT Laskunnumero, Loppusumma FROM Laskuotsikot WHERE Asiakasnumero = 'ei ole'"));
    // With no rows the average is left out altogether, as there is nothing to divide by, while the
    // zero sums and the row count are still shown.
    forms::seams::expectMessage(QStringLiteral(" 1 - Laskunnumero: 0,00\r\n 2 - Loppusumma: 0,00\r\n"
                                               "\r\nRivejä yhteensä  0 kpl"));
    f.mnuLaskeSarakeSummat->choose();
}

TEST_F(SqlIkkuna, APanelOfAnEarlierResultIsHiddenWhenTheNewOneHasNoDoubleColumnThere)
{
    frmSQLtilasto& f = tyokalu();
    valitse(f, 12);
    // The Double column is third here, second in the next statement and missing from the last.
    // Panels outlive the result they were made for, so each run must hide those that no longer
    // have a Double column above them.
    aja(f, QStringLiteral("SELECT Laskunnumero, Päivämäärä, Loppusumma FROM Laskuotsikot WHERE Asiakasnumero = 'S'"));
    ASSERT_TRUE(f.pnlSaranSumma(2)->visible());
    aja(f, QStringLiteral("SELECT Laskunnumero, Loppusumma FROM Laskuotsikot WHERE Asiakasnumero = 'S'"));
    EXPECT_FALSE(f.pnlSaranSumma(2)->visible());
    EXPECT_TRUE(f.pnlSaranSumma(1)->visible());
    aja(f, QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot WHERE Asiakasnumero = 'S'"));
    EXPECT_FALSE(f.pnlSaranSumma(1)->visible());
}

TEST_F(SqlIkkuna, TheFieldListingNamesTheTablesTheirSelectBlocksAndTypes)
{
    {
        // The tables are made and the connection closed before the tool is loaded. MSysOmat tests
        // that names beginning with MSys are skipped; Tekstit has neither a date nor a Double
        // field.
        jet::Database k = jet::OpenDatabase(LaskutusTietokannanPolku);
        k.Execute(QStringLiteral("CREATE TABLE MSysOmat (Nimi TEXT (10))"));
        k.Execute(QStringLiteral("CREATE TABLE Tekstit (Nimi TEXT (10), Muistio MEMO)"));
        k.Close();
    }
    frmSQLtilasto& f = tyokalu();
    f.cmdKentatMuistioon->press();
    const QString tiedosto = yritysKansio() + QStringLiteral("~sqlzeb.tmp");
    // Asserted so that first() below has an entry to read.
    ASSERT_EQ(forms::seams::started().size(), 1);
    EXPECT_EQ(forms::seams::started().first().kind, "notepad");
    const QString teksti = QString::fromLatin1(lueTiedosto(tiedosto));
    EXPECT_TRUE(teksti.startsWith("Tietokanta = " + LaskutusTietokannanPolku + "\r\n\r\nTaulukot:\r\n"));
    // Each table must appear twice: in brackets above its field types, and as a plain heading over
    // a SELECT block that ends in its own FROM and WHERE.
    for (const char* taulu : {"ALV-erittely", "Laskuotsikot", "Reskontra", "Tuoterivit"}) {
        const QString t = QString::fromUtf8(taulu);
        EXPECT_TRUE(teksti.contains("\r\n[" + t + "]\r\n")) << taulu;
        EXPECT_TRUE(teksti.contains("\r\n" + t + ":\r\nSELECT\r\n[")) << taulu;
        EXPECT_TRUE(teksti.contains("FROM [" + t + "]\r\nWHERE\r\n")) << taulu;
    }
    EXPECT_FALSE(teksti.contains("MSysOmat"));
    // [***] holds the place of the date field. Tekstit has no Double field, so its block ends
    // right after the date condition.
    EXPECT_TRUE(teksti.contains("\r\n[Tekstit].[Muistio],\r\nFROM [Tekstit]\r\nWHERE\r\n"
                                "CDate([***]) BETWEEN DateValue('%1') AND DateValue('%2') AND\r\n\r\n"));
    EXPECT_TRUE(teksti.contains("\r\n[Laskuotsikot].[Loppusumma] DOUBLE\r\n"));
    // TEXT is given with its length and MEMO without one; an empty line closes the table.
    EXPECT_TRUE(teksti.contains("\r\n[Tekstit].[Nimi] TEXT (10)\r\n[Tekstit].[Muistio] MEMO\r\n\r\n"));
    EXPECT_TRUE(teksti.contains("\r\n\r\nTaulukko + kenttä:\r\n"));
    EXPECT_TRUE(teksti.contains("\r\n\r\nTietotyypit:\r\n"));
    // Laskuotsikot has a Double field, so a "<> 0" condition follows the date line. [^\r]* keeps
    // each match within one line, so the pattern cannot run on into another table's block.
    EXPECT_TRUE(teksti.contains(QRegularExpression(
        QStringLiteral("\r\nLaskuotsikot:\r\nSELECT\r\n(\\[[^\r]*\\],\r\n)+FROM \\[Laskuotsikot\\]\r\nWHERE\r\n"
                       "CDate\\(\\[\\*\\*\\*\\]\\) BETWEEN DateValue\\('%1'\\) AND DateValue\\('%2'\\) AND\r\n"
                       "\\[[^\r]*\\] <> 0\r\n"))));
}

TEST_F(SqlIkkuna, TheCardFileListingListsEachCardFileThatIsSet)
{
    // Set before the tool is loaded, so the button is already visible when the form first opens.
    OhjelmaKoodi = QStringLiteral("QZ");
    frmSQLtilasto& f = tyokalu();
    ASSERT_TRUE(f.cmdOheisetMuistioon->visible());
    f.cmdOheisetMuistioon->press();
    QStringList avatut;
    for (const auto& s : forms::seams::started())
        avatut << s.kind + u'|' + s.target;
    // One press writes and opens a separate file for each card file, and the order is part of the
    // check.
    EXPECT_EQ(avatut, QStringList({"notepad|" + yritysKansio() + "~sqlzoc.tmp",
                                   "notepad|" + yritysKansio() + "~sqlzup.tmp"}));
    EXPECT_TRUE(QString::fromLatin1(lueTiedosto(yritysKansio() + QStringLiteral("~sqlzup.tmp")))
                    .contains(QStringLiteral("\r\n[Tuotteet].[Ostohinta] DOUBLE\r\n")));
}

} // namespace

/*
 * Checks that the column widths and hidden columns of a form's grid are saved to a text file and
 * come back in a newly made form. The fixture builds a real database with a three-column table,
 * and uusi() replaces the form, so a restored layout can only come from the file. Of the two
 * readers, one takes the form and the other a grid. They agree on a complete file but not on a
 * column it leaves out: the first shows it 1500 wide, the second hides it. Unreadable files raise
 * a message box, while other failures are collected in raportit.
 */
#include "shared/settings/sarakeleveydet.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/form.h"
#include "platform/forms/seams.h"
#include "platform/forms/unboundgrid.h"
#include "platform/jet/database.h"
#include "support/asetustesti.h"

using namespace kolvek;

namespace {

// A list window: a label, a bound grid over a real table, then a pick-list
// grid of its own.
class frmAvoimetLaskut : public forms::Form {
public:
    forms::Label* lblOtsikko;
    forms::DataControl* datAvoimet;
    forms::DataGrid* grdAvoimet;
    forms::PickListGrid* grdValinta;

    explicit frmAvoimetLaskut(const QString& tietokanta) : Form(QStringLiteral("frmAvoimetLaskut"))
    {
        lblOtsikko = new forms::Label(this, QStringLiteral("lblOtsikko"));
        datAvoimet = new forms::DataControl(this, QStringLiteral("datAvoimet"));
        grdAvoimet = new forms::DataGrid(this, QStringLiteral("grdAvoimet"));
        grdValinta = new forms::PickListGrid(this, QStringLiteral("grdValinta"));
        // The binding, the database and the table name must all be in place before Refresh, which
        // opens the table and so gives the bound grid its columns.
        grdAvoimet->setDataSource(datAvoimet);
        datAvoimet->setDatabaseName(tietokanta);
        datAvoimet->setRecordSource(QStringLiteral("Reskontra"));
        datAvoimet->Refresh();
        // This grid has no table behind it, so its two columns are added by hand; they start 1215
        // wide.
        for (int i = 0; i < 2; ++i)
            grdValinta->addColumn(i);
    }
};

class Sarakeleveydet : public testtuki::AsetusTesti {
protected:
    void SetUp() override
    {
        AsetusTesti::SetUp();
        tietokanta = yritysKansio() + "2024.zeb";
        jet::Database db = jet::CreateDatabase(tietokanta, ";LANGID=0x040B;CP=1252;COUNTRY=0");
        // One grid column comes from each field, hence three. The last name needs its brackets
        // because of the blank in it.
        db.Execute("CREATE TABLE Reskontra (Laskunnumero TEXT(10), Asiakas TEXT(50), [Avoinna mk] DOUBLE)");
        db.Execute("INSERT INTO Reskontra VALUES ('1001', 'Oy Asiakas Ab', 124.5)");
        // Closed here so that the form's data control opens the file for itself.
        db.Close();
    }
    void TearDown() override
    {
        // The form goes first, as its data control uses the database closed on the next line.
        // Deleting a null pointer is harmless when a test made no form.
        delete m_lomake;
        jet::CloseAllDatabases();
        AsetusTesti::TearDown();
    }
    // The window as it opens anew.
    frmAvoimetLaskut& uusi()
    {
        // This ends the form an earlier call returned, so a reference kept from that call must not
        // be used again: in the first test, f is dead once g exists.
        delete m_lomake;
        m_lomake = new frmAvoimetLaskut(tietokanta);
        return *m_lomake;
    }
    // Gives one text per column, the width and a mark if hidden, such as "1000" or "500 piilo", so
    // that a whole layout is compared at once.
    static QStringList asettelu(forms::GridBase* g)
    {
        QStringList out;
        for (int i = 0; i < g->columnCount(); ++i)
            out << QStringLiteral("%1%2").arg(g->Columns(i).width()).arg(g->Columns(i).visible() ? "" : " piilo");
        return out;
    }

    QString tietokanta;
    frmAvoimetLaskut* m_lomake = nullptr;
};

TEST_F(Sarakeleveydet, WidthsAndHiddenColumnsComeBackInAReopenedForm)
{
    frmAvoimetLaskut& f = uusi();
    ASSERT_EQ(f.grdAvoimet->columnCount(), 3);
    f.grdAvoimet->Columns(0).setWidth(1000);
    f.grdAvoimet->Columns(1).setWidth(500);
    f.grdAvoimet->Columns(1).setVisible(false);
    f.grdAvoimet->Columns(2).setWidth(2000);
    se_TallennaGridLeveydet(f, polku("avoimet.oma"));
    // Each column has a width line and then a NÄKYY line, in which 0 goes with a shown column and
    // -1 with a hidden one. The file is in Windows-1252, where Ä is the single byte C4.
    EXPECT_EQ(lue(polku("avoimet.oma")), QByteArray("LEVEYS0 = 1000\r\nN\xc4KYY0 = 0\r\nLEVEYS1 = 500\r\nN\xc4KYY1 = -1\r\n"
                                                     "LEVEYS2 = 2000\r\nN\xc4KYY2 = 0\r\n"));

    frmAvoimetLaskut& g = uusi();
    // Makes sure the new form doesn't have the saved layout already; otherwise the check after the
    // read would prove nothing.
    EXPECT_NE(asettelu(g.grdAvoimet), (QStringList{"1000", "500 piilo", "2000"}));
    se_LueGridLeveydet(g, polku("avoimet.oma"));
    EXPECT_EQ(asettelu(g.grdAvoimet), (QStringList{"1000", "500 piilo", "2000"}));
    // The pick-list grid was not the form's grid.
    EXPECT_EQ(asettelu(g.grdValinta), (QStringList{"1215", "1215"}));

    // The one-pass reader gives the same layout.
    frmAvoimetLaskut& h = uusi();
    se_LueGridLeveydetControl(*h.grdAvoimet, polku("avoimet.oma"));
    EXPECT_EQ(asettelu(h.grdAvoimet), (QStringList{"1000", "500 piilo", "2000"}));
    EXPECT_TRUE(raportit.isEmpty());
}

// A file an editor saved in UTF-8 behind its mark: the one-pass reader had
// lost its first line to the mark and read "NÄKYY" as other letters.
TEST_F(Sarakeleveydet, TheOnePassReaderReadsAFileInUtf8AsTheKeyReaderDoes)
{
    // The call to toUtf8 binds before the plus, so the mark is joined on as raw bytes and isn't
    // itself converted.
    kirjoita(polku("avoimet.oma"), "\xEF\xBB\xBF" + QStringLiteral("LEVEYS0 = 1000\r\nNÄKYY0 = 0\r\nLEVEYS1 = 500\r\n"
                                                                  "NÄKYY1 = -1\r\nLEVEYS2 = 2000\r\nNÄKYY2 = 0\r\n")
                                                       .toUtf8());
    frmAvoimetLaskut& g = uusi();
    se_LueGridLeveydet(g, polku("avoimet.oma"));
    EXPECT_EQ(asettelu(g.grdAvoimet), (QStringList{"1000", "500 piilo", "2000"}));
    frmAvoimetLaskut& h = uusi();
    se_LueGridLeveydetControl(*h.grdAvoimet, polku("avoimet.oma"));
    EXPECT_EQ(asettelu(h.grdAvoimet), (QStringList{"1000", "500 piilo", "2000"}));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Sarakeleveydet, MissingAndNarrowColumnsAreShownWider)
{
    // Saved when the grid had one column, the second shown 30 twips wide,
    // decimals written the Finnish way.
    kirjoita(polku("avoimet.oma"), "LEVEYS0 = 1234,5\r\nN\xc4KYY0 = 0\r\nLEVEYS1 = 30\r\nN\xc4KYY1 = 0\r\n");
    frmAvoimetLaskut& f = uusi();
    se_LueGridLeveydet(f, polku("avoimet.oma"));
    // 1234,5 is read with its decimal comma, 30 is too narrow for a shown column and becomes 1500,
    // and the third column, which has no lines, gets 1500 too.
    EXPECT_EQ(asettelu(f.grdAvoimet), (QStringList{"1234.5", "1500", "1500"}));

    // A hidden column keeps its saved width while hidden.
    kirjoita(polku("avoimet.oma"), "LEVEYS0 = 30\r\nN\xc4KYY0 = -1\r\n");
    se_LueGridLeveydet(f, polku("avoimet.oma"));
    EXPECT_EQ(asettelu(f.grdAvoimet).first(), "30 piilo");

    // A missing file changes nothing.
    se_LueGridLeveydet(f, polku("puuttuu.oma"));
    EXPECT_EQ(asettelu(f.grdAvoimet).first(), "30 piilo");
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Sarakeleveydet, ShowingAllColumnsWidensTheHiddenAndTheNarrowOnes)
{
    frmAvoimetLaskut& f = uusi();
    f.grdAvoimet->Columns(0).setWidth(5);
    f.grdAvoimet->Columns(1).setVisible(false);
    f.grdAvoimet->Columns(2).setWidth(10);
    f.grdValinta->Columns(1).setWidth(0);
    // Works on each grid of the form, the pick-list too, unlike saving and reading. Widths of 5
    // and 0 are raised to 1500 but 10 is left alone, and the hidden column is shown at 1500.
    se_AvaaGridSarat(f);
    EXPECT_EQ(asettelu(f.grdAvoimet), (QStringList{"1500", "1500", "10"}));
    EXPECT_EQ(asettelu(f.grdValinta), (QStringList{"1215", "1500"}));
}

TEST_F(Sarakeleveydet, TheOnePassReaderHidesUnlistedColumnsAndReportsOneOutOfRange)
{
    frmAvoimetLaskut& f = uusi();
    // The lines needn't follow column order, and one that is no key is skipped. Column 0 gets its
    // width of 900 but stays hidden for want of a NÄKYY line; column 1, not listed at all, ends up
    // hidden with width 0.
    kirjoita(polku("sarat.oma"), "LEVEYS2 = 800\r\nN\xc4KYY2 = 0\r\nmuu rivi\r\nLEVEYS0 = 900\r\n");
    se_LueGridLeveydetControl(*f.grdAvoimet, polku("sarat.oma"));
    EXPECT_EQ(asettelu(f.grdAvoimet), (QStringList{"900 piilo", "0 piilo", "800"}));
    EXPECT_TRUE(raportit.isEmpty());

    // The grid has three columns, so number 41 can't be applied. It ends in a report that names
    // the routine and not in a message box.
    kirjoita(polku("sarat.oma"), "LEVEYS41 = 800\r\n");
    se_LueGridLeveydetControl(*f.grdAvoimet, polku("sarat.oma"));
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raportit[0].kutsurivi, 2010);
    EXPECT_EQ(raportit[0].rutiini, "se_LueGridLeveydetControl");
}

TEST_F(Sarakeleveydet, AFormWithoutAGridSavesAnEmptyFileAndAFailedSaveIsReported)
{
    forms::Form ilman(QStringLiteral("frmTyhja"));
    se_TallennaGridLeveydet(ilman, polku("tyhja.oma"));
    EXPECT_EQ(lue(polku("tyhja.oma")), QByteArray());

    frmAvoimetLaskut& f = uusi();
    se_TallennaGridLeveydet(f, yritysKansio() + "ei/ole/avoimet.oma");
    // A count of one also shows that the save of the form without a grid, earlier in this test,
    // reported nothing.
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raportit[0].kutsurivi, 2009);
    EXPECT_EQ(raportit[0].rutiini, "se_TallennaGridLeveydet");
}

// Widths are not written over a file whose last read failed until it reads
// whole again: the grid shows what the program gave it, not the file.
TEST_F(Sarakeleveydet, AWidthsFileWhoseReadFailedIsNotWrittenOverUntilItReadsWholeAgain)
{
    const QByteArray lukukelvoton = "\xEF\xBB\xBFLEVEYS0 = 1000\x01\r\n";
    kirjoita(polku("avoimet.oma"), lukukelvoton);
    frmAvoimetLaskut& f = uusi();
    forms::seams::expectMessage(QStringLiteral("Asetustiedostoa ") + polku("avoimet.oma")
                                + QStringLiteral(" ei voi lukea.\n"));
    se_LueGridLeveydet(f, polku("avoimet.oma"));
    // A width unlike the file's 1000, so a save that went through would change the file's bytes.
    f.grdAvoimet->Columns(0).setWidth(700);
    se_TallennaGridLeveydet(f, polku("avoimet.oma"));
    se_TallennaGridLeveydet(f, polku("avoimet.oma"));
    EXPECT_EQ(lue(polku("avoimet.oma")), lukukelvoton);
    // The one box is from the read; the two refused saves add neither a box nor a report.
    EXPECT_EQ(forms::seams::shownBoxes().size(), 1);
    EXPECT_TRUE(raportit.isEmpty());

    kirjoita(polku("avoimet.oma"), "LEVEYS0 = 1000\r\n");
    se_LueGridLeveydet(f, polku("avoimet.oma"));
    // The read has just set 1000, so the 700 found in the file below must come from the grid at
    // the time of saving.
    f.grdAvoimet->Columns(0).setWidth(700);
    se_TallennaGridLeveydet(f, polku("avoimet.oma"));
    EXPECT_TRUE(lue(polku("avoimet.oma")).startsWith("LEVEYS0 = 700\r\n")) << lue(polku("avoimet.oma")).toStdString();
}

} // namespace

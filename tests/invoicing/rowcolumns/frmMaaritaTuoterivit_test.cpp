// The printed row columns' dialog on a company's own sarat.oma: the file
// made and shown, the order checks, the widths typed or dragged in the
// example, and what "&OK" and "&Peruuta" leave in the file and the invoice
// window.

#include "invoicing/rowcolumns/frmMaaritaTuoterivit.h"

#include "invoicing/entry/frmLasku.h"
#include "invoicing/entry/laskutesti.h"
#include "platform/forms/menu.h"
#include "platform/forms/screen.h"
#include "platform/forms/seams.h"
#include "platform/runtime/files.h"
#include "platform/runtime/textfile.h"
#include "support/kansiot.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QTableView>

using namespace kolvek;

namespace {

// Works on the lines of sarat.oma, three for each of 13 rows: heading, width and position. Row
// numbers start at 0 and positions at 1, so by default row 2 is printed third.
class Tuoterivisarakkeet : public testtuki::LaskuTesti {
protected:
    QString sarat() const { return yritysKansio() + QStringLiteral("sarat.oma"); }

    static frmMaaritaTuoterivit& dialogi() { return forms::get<frmMaaritaTuoterivit>(); }

    // The example's headings in the printed order, a hidden column as "-".
    static QStringList esimerkki(const frmMaaritaTuoterivit& d)
    {
        // A hidden column still takes its place in the list, so an index here is the printed
        // position less one.
        QStringList otsikot;
        for (int c = 0; c < d.grdMaaritaTuoterivit->columnCount(); ++c) {
            const forms::GridColumn& s = d.grdMaaritaTuoterivit->Columns(c);
            otsikot << (s.visible() ? s.caption() : QStringLiteral("-"));
        }
        return otsikot;
    }

    static void kirjoita(forms::TextBox* laatikko, const QString& teksti)
    {
        // The focus handlers are called by hand around the change, in the order a user would cause
        // them. The position's range check and the rewriting of a width happen on leaving the box,
        // so setText alone would not reach them.
        laatikko->GotFocus();
        laatikko->setText(teksti);
        laatikko->LostFocus();
    }

    void kuva(frmMaaritaTuoterivit& d, const char* nimi)
    {
        if (const QString kansio = testtuki::kuvaKansio(QStringLiteral("sarakkeet")); !kansio.isEmpty())
            d.grab().save(kansio + QString::fromLatin1(nimi) + QStringLiteral(".png"));
    }
};

TEST_F(Tuoterivisarakkeet, WithoutTheFileTheDialogWritesTheDefaultsAndShowsThemInTheCompanysUnit)
{
    struct Tapaus {
        const char* rahayksikko;
        QStringList otsikot; // rows 6, 8, 9, 11, 12
        QStringList nimet;
    };
    const Tapaus tapaukset[] = {
        {"EURO",
         {"yht.euro", "ale euro", "nto euro", "alv euro", "bto euro"},
         {"yhteensä euro", "alennus euro", "veroton euro", "alv euro", "verollinen euro"}},
        {"mk",
         {"yht.mk", "ale mk", "nto mk", "alv mk", "bto mk"},
         {"yhteensä mk", "alennus mk", "veroton mk", "alv mk", "verollinen mk"}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.rahayksikko);
        // Without this the second round would find the file the first one wrote, with headings in
        // euros, and the defaults would not be made again.
        QFile::remove(sarat());
        // The unit has to be set before the dialog is fetched, because the default headings and
        // field names are made from it.
        YrityksenRahayksikko = QString::fromLatin1(t.rahayksikko);
        frmMaaritaTuoterivit& d = dialogi();
        const QStringList rivit = vb::readLines(sarat());
        ASSERT_EQ(rivit.size(), 39);
        EXPECT_EQ(rivit.at(0), "OTSIKKO0 = numero");
        EXPECT_EQ(rivit.at(7), "LEVEYS2 = 2");
        EXPECT_EQ(rivit.at(38), "JÄRJESTYS12 = 13");
        QStringList otsikot, nimet;
        for (int i : {6, 8, 9, 11, 12}) {
            otsikot << d.txtOtsikko(i)->text();
            nimet << d.lblKentta(i)->caption();
        }
        EXPECT_EQ(otsikot, t.otsikot);
        EXPECT_EQ(nimet, t.nimet);
        EXPECT_EQ(d.lblKentta(0)->caption(), "Tuotenumero");
        EXPECT_EQ(d.txtLeveys(0)->text(), "1,1");
        EXPECT_EQ(d.txtJarjestys(12)->text(), "13");
        // With the default order row 6 has position 7, which is index 6 in the example.
        EXPECT_EQ(esimerkki(d).at(6), t.otsikot.at(0));
        // The example stands for 15.8 cm: 1.1 cm of it.
        EXPECT_NEAR(d.grdMaaritaTuoterivit->Columns(0).width(), d.grdMaaritaTuoterivit->width() * 1.1 / 15.8, 0.01);
        EXPECT_FALSE(d.cmdPaivitaJarjestys->visible());
        // The example is the heading line alone.
        EXPECT_EQ(d.grdMaaritaTuoterivit->approxCount(), 0);
        EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
        // The QByteArray makes this a comparison of the characters; two plain char pointers would
        // be compared by address.
        kuva(d, t.rahayksikko == QByteArray("EURO") ? "frmMaaritaTuoterivit_euro" : "frmMaaritaTuoterivit_mk");
        // Unloaded here so that the next round gets a dialog that starts from the other unit.
        forms::Unload(d);
    }
}

TEST_F(Tuoterivisarakkeet, ADoubledPositionKeepsTheDialogOnOkAndOnUpdate)
{
    frmMaaritaTuoterivit& d = dialogi();
    const QByteArray ennen = lueTiedosto(sarat());
    // Row 3 has position 4 by default, so now rows 3 and 7 share it and nobody has 8. The change
    // alone brings out the update button.
    d.txtJarjestys(7)->setText(QStringLiteral("4"));
    EXPECT_TRUE(d.cmdPaivitaJarjestys->visible());
    const QString viesti = QStringLiteral("Korjaa Järjestys-kentät. Ainakin luku 4 on käytössä useammin kuin kerran.");
    // The expected message is set before the press, as the message comes up while the press is
    // still running. The second press needs an expectation of its own.
    forms::seams::expectMessage(viesti);
    d.cmdPaivitaJarjestys->press();
    EXPECT_TRUE(d.cmdPaivitaJarjestys->visible());
    forms::seams::expectMessage(viesti);
    d.cmdOK->press();
    EXPECT_TRUE(d.isLoaded());
    // OK checks the order before it writes: a refused OK leaves the dialog loaded and the file as
    // it was.
    EXPECT_EQ(lueTiedosto(sarat()), ennen);
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
    // Mended, the new order lays the example anew.
    d.txtJarjestys(3)->setText(QStringLiteral("8"));
    d.cmdPaivitaJarjestys->press();
    EXPECT_FALSE(d.cmdPaivitaJarjestys->visible());
    // Positions 3 to 8 in turn: row 2, row 7 (moved to 4), rows 4, 5 and 6 in their old places,
    // and row 3 (moved to 8).
    EXPECT_EQ(esimerkki(d).mid(2, 6), QStringList({"nimike", "ale%", "yks.", "a-hinta", "yht.euro", "määrä"}));
}

TEST_F(Tuoterivisarakkeet, AnOrderLeftEmptyOrOutOfRangeGetsItsMessageAndItsOldValueBack)
{
    struct Tapaus {
        const char* kirjoitettu;
        const char* viesti;
    };
    // The limits are tried from both sides, and 99999 would not fit a 16-bit integer either, yet
    // gets the same range message. Blanks alone count as empty, and that message points to width 0
    // as the way to hide a column.
    const Tapaus tapaukset[] = {
        {"14", "Järjestysluvun on oltava 1 .. 13"},
        {"0", "Järjestysluvun on oltava 1 .. 13"},
        {"99999", "Järjestysluvun on oltava 1 .. 13"},
        {"", "Jos haluat sarakkeen piiloon, syötä leveydeksi 0"},
        {"   ", "Jos haluat sarakkeen piiloon, syötä leveydeksi 0"},
    };
    frmMaaritaTuoterivit& d = dialogi();
    // Row 3 is used in each round and gets its 4 back each time, so every case starts from the
    // same value. An empty list of expectations proves that the message really came.
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.kirjoitettu);
        forms::seams::expectMessage(QString::fromUtf8(t.viesti));
        kirjoita(d.txtJarjestys(3), QString::fromLatin1(t.kirjoitettu));
        EXPECT_EQ(d.txtJarjestys(3)->text(), "4");
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    }
    // A position in range is kept as typed.
    kirjoita(d.txtJarjestys(3), QStringLiteral("13"));
    // 13 is the highest position allowed and also row 12's own. Leaving the box checks only the
    // range; a doubled position is left for the update button and OK.
    EXPECT_EQ(d.txtJarjestys(3)->text(), "13");
}

TEST_F(Tuoterivisarakkeet, WidthZeroHidesTheExampleColumnAndCommaAndPointReadAlike)
{
    frmMaaritaTuoterivit& d = dialogi();
    forms::UnboundGrid& g = *d.grdMaaritaTuoterivit;
    // Grid units for one centimetre. If the grid were 7900 wide, k would be 500 and a width of 1,5
    // would give a column of 750.
    const double k = g.width() / 15.8;
    // Row 2's position is 3: its example column is the third.
    d.txtLeveys(2)->setText(QStringLiteral("0"));
    EXPECT_FALSE(g.Columns(2).visible());
    EXPECT_EQ(esimerkki(d).at(2), "-");
    // The example follows each change of the text at once, with no need to leave the box, and a
    // width above zero brings the hidden column back.
    for (const char* leveys : {"1,5", "1.5"}) {
        SCOPED_TRACE(leveys);
        d.txtLeveys(2)->setText(QString::fromLatin1(leveys));
        EXPECT_TRUE(g.Columns(2).visible());
        EXPECT_NEAR(g.Columns(2).width(), k * 1.5, 0.01);
    }
    // Leaving the box writes the number in the regional form.
    kirjoita(d.txtLeveys(2), QStringLiteral("2.50"));
    // The point becomes a comma and the closing zero is dropped.
    EXPECT_EQ(d.txtLeveys(2)->text(), "2,5");
    // A heading typed shows at once in its printed place.
    d.txtOtsikko(2)->setText(QStringLiteral("tuote"));
    EXPECT_EQ(g.Columns(2).caption(), "tuote");
}

TEST_F(Tuoterivisarakkeet, DraggingAnExampleColumnToHalfTheGridWritesItsRowsWidth)
{
    frmMaaritaTuoterivit& d = dialogi();
    // Name first, number third: the column dragged is found by its order.
    d.txtJarjestys(0)->setText(QStringLiteral("3"));
    // Rows 0 and 2 have now changed places, so the grid's first column belongs to row 2. Code that
    // took the column's index for the row number would write the width to row 0.
    d.txtJarjestys(2)->setText(QStringLiteral("1"));
    d.cmdPaivitaJarjestys->press();
    // Shown and its events handled first, so that the header has its real size when the section is
    // resized.
    d.Show();
    QApplication::processEvents();
    forms::UnboundGrid& g = *d.grdMaaritaTuoterivit;
    QHeaderView* otsikot = g.findChild<QTableView*>()->horizontalHeader();
    // Resizing the section gives the same signal as a drag with the mouse. Half the grid is half
    // of 15,8 cm, so row 2's box must read 7,9, while row 0 keeps its 1,1.
    otsikot->resizeSection(0, forms::pixels(g.width()) / 2);
    QApplication::processEvents();
    EXPECT_EQ(d.txtLeveys(2)->text(), "7,9");
    EXPECT_EQ(d.txtLeveys(0)->text(), "1,1");
    EXPECT_EQ(g.Columns(0).caption(), "nimike");
    kuva(d, "frmMaaritaTuoterivit_vedetty");
    d.Hide();
}

TEST_F(Tuoterivisarakkeet, OkWritesTheLinesAsTypedAndTheInvoiceWindowTakesTheHeadings)
{
    frmLasku& lasku = forms::get<frmLasku>();
    lasku.Show();
    // Puts the real opening function behind the hook, so that the menu choice below opens the
    // dialog itself.
    NaytaMaaritaTuoterivit.aseta(&NaytaMaaritaTuoterivitNyt);
    // The driver is set before the menu choice, because the dialog is modal: its boxes can be
    // filled and OK pressed only while the choice is still running.
    forms::seams::setModalDriver(QStringLiteral("frmMaaritaTuoterivit"), [this](forms::Form& f) {
        auto& d = static_cast<frmMaaritaTuoterivit&>(f);
        d.txtOtsikko(0)->setText(QStringLiteral("koodi"));
        // The box is not left through its focus handlers, so the point stays and reaches the file
        // as 1.5, where an untouched width has a comma.
        d.txtLeveys(2)->setText(QStringLiteral("1.5"));
        d.txtLeveys(4)->setText(QStringLiteral("0"));
        d.txtJarjestys(0)->setText(QStringLiteral("2"));
        // Rows 0 and 1 change places, so the positions still hold each number once and OK accepts
        // them.
        d.txtJarjestys(1)->setText(QStringLiteral("1"));
        kuva(d, "frmMaaritaTuoterivit");
        d.cmdOK->press();
    });
    dynamic_cast<forms::MenuItem*>(lasku.control(QStringLiteral("mnuMaaritaTuoterivit")))->choose();
    EXPECT_FALSE(forms::findForm(QStringLiteral("frmMaaritaTuoterivit")));
    const QStringList rivit = vb::readLines(sarat());
    ASSERT_EQ(rivit.size(), 39);
    // The lines stay in row order whatever the positions say: row 0 comes first in the file though
    // it is printed second.
    EXPECT_EQ(rivit.mid(0, 6), QStringList({"OTSIKKO0 = koodi", "LEVEYS0 = 1,1", "JÄRJESTYS0 = 2", "OTSIKKO1 = ryhmä",
                                           "LEVEYS1 = 0,9", "JÄRJESTYS1 = 1"}));
    EXPECT_EQ(rivit.at(7), "LEVEYS2 = 1.5");
    EXPECT_EQ(rivit.at(13), "LEVEYS4 = 0");
    EXPECT_EQ(rivit.at(36), "OTSIKKO12 = bto euro");
    // The last line has its CR LF too. The expected text is turned to Latin-1 because the file
    // keeps Ä as a single byte.
    EXPECT_TRUE(lueTiedosto(sarat()).endsWith(QStringLiteral("JÄRJESTYS12 = 13\r\n").toLatin1()));
    // The invoice window takes the new heading but not the printed order: column 0 is still row 0.
    // Column 13 lies past the 13 rows of the dialog and keeps its own heading.
    EXPECT_EQ(lasku.grdTuoterivit->Columns(0).caption(), "koodi");
    EXPECT_EQ(lasku.grdTuoterivit->Columns(13).caption(), "kp-tili");
}

TEST_F(Tuoterivisarakkeet, CancelAndDefaultsLeaveTheFileByteForByte)
{
    // A hand-made file: LF line ends, a position out of range.
    QByteArray tiedosto;
    // The order is reversed: row 12 gets position 1, row 11 position 2 and so on. Row 5 would have
    // had 8 but gets 20, so position 8 is left without a row.
    for (int i = 0; i < 13; ++i)
        tiedosto += QStringLiteral("OTSIKKO%1 = s%1\nLEVEYS%1 = 1\nJÄRJESTYS%1 = %2\n")
                        .arg(i)
                        .arg(i == 5 ? 20 : 13 - i)
                        .toLatin1();
    kirjoitaTiedosto(sarat(), tiedosto);
    frmMaaritaTuoterivit& d = dialogi();
    // The row out of range is left out of the example.
    EXPECT_EQ(esimerkki(d).mid(0, 3), QStringList({"s12", "s11", "s10"}));
    // A position out of range in the file is no error when it is read; the message comes only when
    // OK is pressed.
    EXPECT_TRUE(raportit.empty());
    forms::seams::expectMessage(QStringLiteral("Järjestysluvun on oltava 1 .. 13"));
    d.cmdOK->press();
    EXPECT_TRUE(d.isLoaded());
    // The defaults go into the boxes and the example at once, without the update button, and
    // nothing is written to the file.
    d.cmdOletusarvot->press();
    EXPECT_EQ(d.txtOtsikko(6)->text(), "yht.euro");
    EXPECT_EQ(d.txtLeveys(2)->text(), "2");
    EXPECT_EQ(d.txtJarjestys(5)->text(), "6");
    EXPECT_EQ(esimerkki(d).mid(0, 3), QStringList({"numero", "ryhmä", "nimike"}));
    EXPECT_FALSE(d.cmdPaivitaJarjestys->visible());
    d.cmdPeruuta->press();
    EXPECT_FALSE(forms::findForm(QStringLiteral("frmMaaritaTuoterivit")));
    // Compared as bytes, so a rewrite with the same values but CR LF line ends would show as well.
    EXPECT_EQ(lueTiedosto(sarat()), tiedosto);
}

TEST_F(Tuoterivisarakkeet, AFailedWriteIsReportedAndTheDialogStillCloses)
{
    frmMaaritaTuoterivit& d = dialogi();
    // Fetching the dialog has already made the file with its defaults, so there is something to
    // compare with and to set read-only.
    const QByteArray ennen = lueTiedosto(sarat());
    vb::setReadOnly(sarat(), true);
    d.txtOtsikko(0)->setText(QStringLiteral("koodi"));
    d.cmdOK->press();
    // Writing is allowed again before the checks, so that a failed one can't leave a read-only
    // file behind.
    vb::setReadOnly(sarat(), false);
    EXPECT_FALSE(forms::findForm(QStringLiteral("frmMaaritaTuoterivit")));
    EXPECT_EQ(lueTiedosto(sarat()), ennen);
    // Stops the test here if there isn't exactly one report, as the next line reads the first.
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(testtuki::raporttirivi(raportit[0]), "5004|frmMaaritaTuoterivit|TallennaSaratiedot");
}

} // namespace

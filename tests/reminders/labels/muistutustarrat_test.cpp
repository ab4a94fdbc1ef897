/*
 * Checks the address labels printed for customers who were reminded on the processing date, from
 * the ledger rows to the finished label text. The fixture writes the rows and the date, a driver
 * answers the label dialog, and the labels then go to sheets or to a matrix printer's port.
 * Results are read from the recorded printer texts or from the file that stands for the port. The
 * driver must be set before the labels are asked for; Peruttu and raportit tell afterwards whether
 * the run was cancelled or failed.
 */
#include "reminders/labels/muistutustarrat.h"

#include "ledger/mainwindow/avoimettesti.h"
#include "payments/bycustomer/vanhatrivit.h"
#include "platform/forms/menu.h"
#include "platform/forms/seams.h"
#include "platform/printer/printerobject.h"
#include "platform/printer/rawport.h"
#include "platform/runtime/codepage.h"
#include "printouts/labels/frmTarratMinne.h"
#include "shared/state/koukut.h"
#include "support/pdfapu.h"
#include "support/raportit.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace kolvek;

namespace {

class Muistutustarrat : public testtuki::AvoimetTesti {
protected:
    void SetUp() override
    {
        AvoimetTesti::SetUp();
        kasittelypaiva(QStringLiteral("5.3.2005"));
        // Öberg has three rows reminded on the day, Aalto one; Berg's date
        // is written with leading zeros, Carlsson was reminded earlier and
        // Dahl never.
        for (const char* lasku : {"1", "2", "3"})
            tarrarivi(lasku, "1001", "Öberg Oy", "5.3.2005");
        tarrarivi("4", "1002", "Aalto Oy", "5.3.2005");
        // The date is matched as text: 05.03.2005 is the same day as 5.3.2005, yet Berg gets no
        // label.
        tarrarivi("5", "1003", "Berg Oy", "05.03.2005");
        tarrarivi("6", "1004", "Carlsson Ab", "1.3.2005");
        tarrarivi("7", "1005", "Dahl Oy", nullptr);
    }

    void TearDown() override
    {
        // The driver set by minne() holds a pointer to this fixture, so it must not outlive the
        // test.
        forms::seams::clearModalDriver(QStringLiteral("frmTarratMinne"));
        AvoimetTesti::TearDown();
    }

    // The date is read again for each print, so a test may call this after SetUp to change the
    // day.
    void kasittelypaiva(const QString& paiva)
    {
        se_IniKirjoita(yritysKansio() + QStringLiteral("rsperus.oma"), QString(), QStringLiteral("KÄSITTELYPÄIVÄ"),
                       paiva);
    }

    void tarrarivi(const char* lasku, const char* asno, const char* nimi, const char* karhupaiva)
    {
        jet::Database kanta = jet::OpenDatabase(LaskutusTietokannanPolku);
        const QString n = QString::fromUtf8(nimi);
        // The street is made from the first letter of the name, "Katu A" for Aalto, so a printed
        // address can be traced to its row. A null karhupaiva is stored as Null.
        kanta.Execute(QStringLiteral("INSERT INTO Reskontra (Laskunnumero, Asiakasnumero, [Asiakkaan nimi], "
                                     "[Asiakkaan lisänimi], [Asiakkaan osoite], [Asiakkaan paikka], Karhupäivä) "
                                     "VALUES (?, ?, ?, ?, ?, '00100 HELSINKI', ?)"),
                      {vb::Variant(QString::fromLatin1(lasku)), vb::Variant(QString::fromLatin1(asno)), vb::Variant(n),
                       vb::Variant(QStringLiteral("Reskontra")), vb::Variant(QStringLiteral("Katu ") + n.left(1)),
                       karhupaiva ? vb::Variant(QString::fromLatin1(karhupaiva)) : vb::Variant::Null()});
        kanta.Close();
    }

    // The label dialog answered: the matrix option on the port, or the sheet
    // printer, or `peruuta`.
    void minne(std::function<void(frmTarratMinne&)> toimi)
    {
        // The answer is captured by value because the driver runs later, when minne() has
        // returned. Counting the calls lets a test show that the dialog was not opened at all.
        forms::seams::setModalDriver(QStringLiteral("frmTarratMinne"), [this, toimi](forms::Form& f) {
            ++kysytty;
            toimi(static_cast<frmTarratMinne&>(f));
        });
    }

    // Sheets of two labels across and four down.
    void arkeille()
    {
        minne([](frmTarratMinne& d) {
            d.optArkki->setValue(true);
            d.txtRinnan->setText(QStringLiteral("2"));
            d.txtAlakkain->setText(QStringLiteral("4"));
            d.cmdOk->press();
        });
    }

    // Texts come in printing order. As empty ones are dropped, a blank line on a label cannot be
    // seen through this list.
    static QStringList tulostetut()
    {
        QStringList tulos;
        for (const auto& op : printer::Printer().recorded()) {
            // Without the empty texts that end the lines.
            if (op.kind == printer::RecordedOp::Text && !op.text.isEmpty())
                tulos << op.text;
        }
        return tulos;
    }

    int kysytty = 0;
};

TEST_F(Muistutustarrat, OneSheetLabelPerCustomerRemindedOnTheDayInNameOrder)
{
    arkeille();
    PostitustarratMaksumuistutuksenSaaneilleNyt();
    // The message is built only when the check fails, so front() is not called on an empty list.
    ASSERT_TRUE(raportit.isEmpty()) << raportit.front().kuvaus.toStdString();
    EXPECT_EQ(kysytty, 1);
    EXPECT_EQ(Peruttu, 0);
    // Öberg's three rows give one label, and Aalto comes first although its row was added after
    // them.
    EXPECT_EQ(tulostetut(), QStringList({"Aalto Oy", "Reskontra", "Katu A", "00100 HELSINKI", "Öberg Oy", "Reskontra",
                                         "Katu Ö", "00100 HELSINKI"}));
}

// Rows from the old programs carry no name or address: the label is the
// customer card's, in the place of the card's name.
TEST_F(Muistutustarrat, ACustomerOfRowsFromTheOldProgramsGetsTheCardsNameAndAddressInItsNamesPlace)
{
    // Kivi's card has an additional name and Sisu's has none, so Sisu's label gives three texts
    // instead of four.
    kortti(QStringLiteral("2002"), QStringLiteral("Kivi Oy"), QStringLiteral("Osasto B"), QStringLiteral("Kuja 2"),
           QStringLiteral("00200 HELSINKI"), QString());
    kortti(QStringLiteral("3003"), QStringLiteral("Sisu Ab"), QString(), QStringLiteral("Polku 3"),
           QStringLiteral("00300 HELSINKI"), QString());
    // A row's own recipient stays.
    kortti(QStringLiteral("1001"), QStringLiteral("Öberg Yhtiöt Oy"), QString(), QStringLiteral("Kuja 1"),
           QStringLiteral("00100 HELSINKI"), QString());
    testtuki::tuoDosAvoimet(nayta(), tilapaisKansio(), {{"2002", 501, 100}});
    testtuki::tuoSisarReskontra(ikkuna(), tilapaisKansio(), {{"3003", 601, 200}});
    jet::OpenDatabase(LaskutusTietokannanPolku)
        .Execute(QStringLiteral("UPDATE Reskontra SET Karhupäivä = '5.3.2005' WHERE Asiakasnumero IN ('2002', '3003')"));
    ASSERT_TRUE(raportit.isEmpty());
    arkeille();
    PostitustarratMaksumuistutuksenSaaneilleNyt();

    EXPECT_TRUE(raportit.isEmpty());
    // Kivi and Sisu are sorted by the card's name between the other two. Öberg keeps the row's
    // "Öberg Oy" although the card says "Öberg Yhtiöt Oy".
    EXPECT_EQ(tulostetut(), QStringList({"Aalto Oy", "Reskontra", "Katu A", "00100 HELSINKI", "Kivi Oy", "Osasto B",
                                         "Kuja 2", "00200 HELSINKI", "Sisu Ab", "Polku 3", "00300 HELSINKI",
                                         "Öberg Oy", "Reskontra", "Katu Ö", "00100 HELSINKI"}));
    ASSERT_FALSE(printer::Printer().jobs().empty());
    pdfapu::tallennaKatsottavaksi(printer::Printer().jobs().back().file, QStringLiteral("muistutustarrat_vanhat_rivit"));
}

TEST_F(Muistutustarrat, TheMatrixOptionWritesFourLinesPerLabelToThePortsFile)
{
    const QString polku = tilapaisKansio() + QStringLiteral("lpt2.txt");
    printer::setPortPath(QStringLiteral("LPT2:"), polku);
    minne([](frmTarratMinne& d) {
        d.optMatriisi->setValue(true);
        d.cboLpt->setText(QStringLiteral("LPT2:"));
        // Six lines to a label: four of text and two empty ones before the next label.
        d.txtRiveja->setText(QStringLiteral("6"));
        d.cmdOk->press();
    });
    PostitustarratMaksumuistutuksenSaaneilleNyt();
    // Two labels of six lines make 12 line ends, and splitting at them gives 13 parts, the last
    // one empty. Without decoding from code page 850 the Ö would not compare equal.
    EXPECT_EQ(vb::decode(lueTiedosto(polku), vb::CodePage::Oem850).split(QStringLiteral("\r\n")),
              QStringList({"Aalto Oy", "Reskontra", "Katu A", "00100 HELSINKI", "", "", "Öberg Oy", "Reskontra",
                           "Katu Ö", "00100 HELSINKI", "", "", ""}));
    EXPECT_TRUE(tulostetut().isEmpty());
}

TEST_F(Muistutustarrat, CancellingOrClosingTheLabelDialogPrintsNothing)
{
    const QString polku = tilapaisKansio() + QStringLiteral("lpt1.txt");
    printer::setPortPath(QStringLiteral("LPT1:"), polku);
    // Closing the window counts as cancelling: both ways give Peruttu -1, and the port's file is
    // not even created.
    for (const bool suljetaan : {false, true}) {
        minne([suljetaan](frmTarratMinne& d) {
            d.optMatriisi->setValue(true);
            d.cboLpt->setText(QStringLiteral("LPT1:"));
            if (suljetaan)
                forms::Unload(&d);
            else
                d.cmdPeruuta->press();
        });
        PostitustarratMaksumuistutuksenSaaneilleNyt();
        EXPECT_EQ(Peruttu, -1) << suljetaan;
        EXPECT_FALSE(QFile::exists(polku)) << suljetaan;
        EXPECT_TRUE(tulostetut().isEmpty()) << suljetaan;
    }
}

// The processing date reaches the criterion as one quoted text: a quote in
// it selects nobody instead of every row.
TEST_F(Muistutustarrat, NobodyRemindedOnTheDaySaysThereIsNothingToPrint)
{
    for (const char* paiva : {"6.3.2005", "x' OR 'x' = 'x"}) {
        kasittelypaiva(QString::fromLatin1(paiva));
        // Set only to be counted: kysytty stays 0 because the empty selection is found before the
        // dialog would open.
        minne([](frmTarratMinne& d) { d.cmdOk->press(); });
        forms::seams::expectMessage(QStringLiteral("Ei tulostettavaa"));
        PostitustarratMaksumuistutuksenSaaneilleNyt();
        EXPECT_EQ(kysytty, 0) << paiva;
        EXPECT_TRUE(tulostetut().isEmpty()) << paiva;
    }
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Muistutustarrat, AFailureIsReportedUnderTheLedgerPrintoutsModule)
{
    // A path to a database that is not there makes the run fail; the error ends up in one report
    // instead of reaching the caller.
    LaskutusTietokannanPolku = yritysKansio() + QStringLiteral("puuttuu.zeb");
    PostitustarratMaksumuistutuksenSaaneilleNyt();
    ASSERT_EQ(raportit.size(), 1);
    // The report names the routine without the "Nyt" that ends the name of the function called
    // here.
    EXPECT_EQ(testtuki::raporttirivi(raportit[0]), "0|KoRsTulosta|PostitustarratMaksumuistutuksenSaaneille");
}

TEST_F(Muistutustarrat, TheOpenInvoicesWindowsEntryPrintsTheLabels)
{
    se_KytkeMuistutustarrat();
    frmAvoimetLaskut& w = nayta();
    minne([](frmTarratMinne& d) {
        d.optArkki->setValue(true);
        d.cmdOk->press();
    });
    w.mnuPostitustarrat->choose();
    EXPECT_EQ(kysytty, 1);
    // value(0) gives an empty text if nothing was printed, so the check then fails without reading
    // past the list.
    EXPECT_EQ(tulostetut().value(0), QStringLiteral("Aalto Oy"));
}

} // namespace

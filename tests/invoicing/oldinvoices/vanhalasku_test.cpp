// Stored invoices loaded back into the entry window for correction, as a
// base and as credit notes: header values, the rows' order, the document
// type, the numbers, the batch run's sets, and what a failed load leaves.

#include "invoicing/oldinvoices/vanhalasku.h"

#include "invoicing/entry/frmLasku.h"
#include "invoicing/picklists/frmAsiakas.h"
#include "invoicing/saving/tallennus.h"
#include "invoicing/totals/summat.h"
#include "invoicing/oldinvoices/vanhatlaskuttesti.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "support/raportit.h"
#include "support/vaurio.h"


using namespace kolvek;
using namespace testtuki;


namespace {

// Loads stored invoices into the entry window and compares what the window, its heading fields and
// the shared flags then hold. A test stores documents with tallennettu, calls one of the two
// loaders and reads back the work rows, the totals and the flags that decide whether a save
// replaces the stored invoice or adds one. PohjaksiVanhaLasku takes -1 for a correction and 0 for
// a base; PohjaksiVanhaLaskuHyvityslaskuksi makes a credit note. Batch tests must store their
// documents before eraAjoon opens the run's sets, and then load from those sets with "silmukassa".
class VanhaLasku : public VanhatLaskutTesti {
protected:
    // A batch print's state: the run flag, the stored numbers, and the
    // run's own sets on the billing database as it is now.
    void eraAjoon()
    {
        jet::Database kanta = jet::OpenDatabase(LaskutusTietokannanPolku);
        // -1 is the true value of these flags. The three sets are globals that the loads go on
        // reading after this function has returned.
        EraAjoKaynnissa = -1;
        TallennetunTulostus = -1;
        EraAjonLaskuotsikot = kanta.OpenRecordset(QStringLiteral("Laskuotsikot"), jet::dbOpenDynaset);
        EraAjonReskontra = kanta.OpenRecordset(QStringLiteral("Reskontra"), jet::dbOpenDynaset);
        EraAjonTuoterivit = kanta.OpenRecordset(QStringLiteral("Tuoterivit"), jet::dbOpenDynaset);
    }

    // One load and what it should leave: the work rows as tyorivit writes them, and three amounts
    // in the order of summatNyt.
    struct Lataus {
        const char* tunniste;
        QStringList rivit, summat;
    };
    // Batch loads one after another, each with its own work rows, totals
    // and number, and without a report.
    void ladatenEraAjossa(std::initializer_list<Lataus> lataukset)
    {
        // The loads share one window with no clearing between them, so a row or an amount left by
        // the document before shows up in the comparison.
        for (const Lataus& l : lataukset) {
            PohjaksiVanhaLasku(QString::fromUtf8(l.tunniste), 0, QStringLiteral("silmukassa"));
            EXPECT_EQ(tyorivit(), l.rivit) << l.tunniste;
            EXPECT_EQ(summatNyt(), l.summat) << l.tunniste;
            // The heading is compared with the identifier, so documents loaded through this helper
            // must be stored with their number equal to their identifier.
            EXPECT_EQ(solu(Ots1Tiedot, 0), l.tunniste);
            // A report becomes a failure that names its document, and the list is emptied so that
            // the next load does not answer for it too.
            for (const Virheraportti& r : raportit)
                ADD_FAILURE() << l.tunniste << ": " << raporttirivi(r).toStdString();
            raportit.clear();
        }
    }

    // What the window shows of a loaded document's amounts: the rows' sum,
    // the amount payable and the gross of the VAT breakdown.
    static QStringList summatNyt()
    {
        // The breakdown has to be calculated first, as its table is read below. The three amounts
        // come from different places and agree when the load has brought them all up to date.
        LaskeALVerittely();
        return {forms::get<frmLasku>().pnlLoppusumma->caption(), solu(SummaTiedot, 5),
                fe_RahamaaraLuvusta(AlvErittelyTaulukko[6].Brutto)};
    }
};

TEST_F(VanhaLasku, ACorrectionAnsweredYesBringsTheStoredHeaderNumberDateAndRowsInTheirTypedOrder)
{
    // The typed orders are 2, 10 and 1. By value the rows come back as 3, 1, 2; sorted as text,
    // order 10 would come before order 2. The number 0012 differs from the identifier 12, so the
    // two cannot be mixed up unnoticed.
    tallennettu(QStringLiteral("12"), QStringLiteral("0012"),
                {{QStringLiteral("2")}, {QStringLiteral("10")}, {QStringLiteral("1")}});
    forms::seams::expectMessage(QStringLiteral("Palautetaanko vanha laskunnumero ja päivämäärä?"), forms::vbYes);

    PohjaksiVanhaLasku(QStringLiteral("12"), -1);

    EXPECT_EQ(forms::seams::shownBoxes().first().title, "Avaa vanha lasku");
    EXPECT_EQ(tyorivit(), (QStringList{"3/Rivi 3/1/12,20/1", "1/Rivi 1/1/12,20/2", "2/Rivi 2/1/12,20/10"}));
    EXPECT_EQ(lasku->txtAsno->text(), "100");
    EXPECT_EQ(lasku->txtToimAsno->text(), "200");
    EXPECT_EQ(lasku->txtAsiakkaanMuistio1->text(), "Soita ensin");
    EXPECT_EQ(forms::get<frmAsiakas>().datAsiakas->Recordset()(QStringLiteral("Numero")).Value().toStringOr(), "100");
    EXPECT_EQ(solu(LaskOsTiedot, 0), "Virta Oy");
    EXPECT_EQ(solu(LaskOsTiedot, 4), "09 123");
    EXPECT_EQ(solu(ToimOsTiedot, 3), "02100 ESPOO");
    EXPECT_EQ(solu(Ots1Tiedot, 0), "0012");
    EXPECT_EQ(solu(Ots1Tiedot, 1), "20.2.2007");
    EXPECT_EQ(solu(Ots1Tiedot, 2), "7 vrk netto");
    EXPECT_NE(solu(Ots1Tiedot, 4), "999") << "the reference number is built anew";
    EXPECT_EQ(solu(Ots1Tiedot, 5), "8 vrk");
    EXPECT_EQ(solu(Ots1Tiedot, 6), "11%");
    EXPECT_EQ(solu(Ots2Tiedot, 2), "Nouto");
    EXPECT_EQ(solu(Ots3Tiedot, 0) + solu(Ots4Tiedot, 2), "L1L6");
    // Three rows of 12,20 each.
    EXPECT_DOUBLE_EQ(luku(SummaTiedot, 5), 36.60);
    EXPECT_TRUE(kutsut.contains(QStringLiteral("LaskeErapaiva")));
    // The old ledger row's values are kept with the correction, nine of them in a fixed order that
    // is read by position.
    ASSERT_EQ(VanhanReskontranTiedot.size(), 9);
    EXPECT_EQ(VanhanReskontranTiedot.at(0).toStringOr(), "2");
    EXPECT_EQ(VanhanReskontranTiedot.at(1).toStringOr(), "10.3.2007");
    EXPECT_EQ(VanhanReskontranTiedot.at(8).toStringOr(), "11");
    EXPECT_EQ(AsiakirjaTyyppi, "lasku");
    EXPECT_TRUE(lasku->optLasku->value());
    // These are what the save goes by: a stored invoice is being corrected, and which one.
    // LaskuaMuutettu stays 0, because filling the window from the database does not count as an
    // edit.
    EXPECT_EQ(MuokataanTallennettua, -1);
    EXPECT_EQ(PohjanLaskuntunniste, "12");
    EXPECT_EQ(PohjanIstunto, "28.2.2007 9:00:00");
    EXPECT_EQ(LaskuaMuutettu, 0);
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(VanhaLasku, ACorrectionAnsweredNoKeepsTheWindowsProposedNumberAndDate)
{
    tallennettu(QStringLiteral("12"), QStringLiteral("12"), {{QString()}, {QStringLiteral("0")}, {QString()}},
                QStringLiteral("100"), QStringLiteral("20.2.2007"), 0, false);
    // The proposals are read before the load, as the load is what might overwrite them.
    const QString numero = solu(Ots1Tiedot, 0);
    const QString paiva = solu(Ots1Tiedot, 1);
    // A value left from an earlier invoice. This invoice has no ledger row, so the load has to
    // empty the list and not merely leave it unfilled.
    VanhanReskontranTiedot = {vb::Variant(QStringLiteral("vanha"))};
    forms::seams::expectMessage(QStringLiteral("Palautetaanko vanha laskunnumero ja päivämäärä?"), forms::vbNo);

    PohjaksiVanhaLasku(QStringLiteral("12"), -1);

    EXPECT_EQ(solu(Ots1Tiedot, 0), numero);
    EXPECT_EQ(solu(Ots1Tiedot, 1), paiva);
    // Guards the test itself: were the proposal 12 as well, keeping it and restoring the stored
    // number would look the same.
    EXPECT_NE(numero, "12");
    // An order of 0 counts as no order. Sorted by its value, row 2 could have moved away from its
    // place between the two rows with an empty one.
    EXPECT_EQ(tyorivit(), (QStringList{"1/Rivi 1/1/12,20/", "2/Rivi 2/1/12,20/0", "3/Rivi 3/1/12,20/"}))
        << "rows without an order keep the stored order";
    EXPECT_TRUE(VanhanReskontranTiedot.isEmpty()) << "no ledger row: nothing of it";
    EXPECT_EQ(MuokataanTallennettua, -1);
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(VanhaLasku, AStoredReceiptLoadsAsAReceiptAndACustomerMissingFromTheRegisterAsStored)
{
    // The K at the end of the number marks a receipt. Customer 777 is not in the register, so the
    // names can come from nowhere but the stored header.
    tallennettu(QStringLiteral("12"), QStringLiteral("12K"), {{QString()}}, QStringLiteral("777"));
    // With no register entry there is no memo to put in its place, so the previous customer's memo
    // would stay in the window unless the load cleared it.
    lasku->txtAsiakkaanMuistio1->setText(QStringLiteral("Edellisen muistio"));

    PohjaksiVanhaLasku(QStringLiteral("12"), 0);

    EXPECT_TRUE(lasku->optKuitti->value());
    EXPECT_EQ(AsiakirjaTyyppi, "kuitti");
    EXPECT_EQ(lasku->txtAsno->text(), "777");
    EXPECT_EQ(solu(LaskOsTiedot, 0), "Virta Oy");
    EXPECT_EQ(solu(ToimOsTiedot, 0), "Varasto Oy");
    EXPECT_EQ(lasku->txtAsiakkaanMuistio1->text(), "");
    EXPECT_TRUE(solu(Ots1Tiedot, 0).endsWith(u'K')) << "a receipt's number is proposed";
    EXPECT_EQ(MuokataanTallennettua, 0);
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty()) << "no question outside a correction";
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(VanhaLasku, ACreditNoteNegatesTheRowsAndTotalsUnderTheNextInvoiceNumberAndToday)
{
    asetaPerustieto(QStringLiteral("KANTA1"), QStringLiteral("24"));
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("lsno.oma"), "41\r\n");
    // With 24 % tax the rows are 2 x 12,40 = 24,80 and 1 x 6,20. The last argument is the discount
    // percent, 10.
    tallennettu(QStringLiteral("30"), QStringLiteral("0030"),
                {{QString(), 2, 10.00, 24}, {QString(), 1, 5.00, 24}}, QStringLiteral("100"),
                QStringLiteral("20.2.2007"), 10);

    PohjaksiVanhaLaskuHyvityslaskuksi(QStringLiteral("30"), 0);

    // The counter file holds the last number used, 41, so the credit note takes 42. Its date is
    // today's and not the stored 20.2.2007.
    EXPECT_EQ(solu(Ots1Tiedot, 0), "42");
    EXPECT_EQ(solu(Ots1Tiedot, 1), tanaan());
    EXPECT_EQ(OletusLaskupaiva, tanaan());
    // A text row naming the credited invoice by its stored number goes first, with quantity and
    // sum 0 so that it adds nothing. Quantities and sums of the copied rows are negated, the row
    // numbers are not.
    EXPECT_EQ(tyorivit(), (QStringList{"/Tämä on hyvityslasku laskuun no 0030/0/0,00/", "1/Rivi 1/-2/-24,80/",
                                       "2/Rivi 2/-1/-6,20/"}));
    // -24,80 - 6,20 = -31,00. The percent keeps its sign while the discount turns negative, -3,10,
    // which leaves -27,90 payable.
    EXPECT_DOUBLE_EQ(luku(SummaTiedot, 0), -31.00);
    EXPECT_DOUBLE_EQ(luku(SummaTiedot, 1), 10);
    EXPECT_DOUBLE_EQ(luku(SummaTiedot, 2), -3.10);
    EXPECT_DOUBLE_EQ(luku(SummaTiedot, 5), -27.90);
    EXPECT_EQ(lasku->txtAsiakkaanMuistio1->text(), "") << "a credit note takes no memo";
    EXPECT_EQ(MuokataanTallennettua, 0);
    EXPECT_EQ(LaskuaMuutettu, 0);
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
    EXPECT_TRUE(raportit.isEmpty());
}

// Without the company's counter the number comes from the database; where
// its numbers cannot be read (their index damaged), the credit note gets
// no number, and the box says why.
TEST_F(VanhaLasku, ACreditNoteWhoseNumberCouldNotBeReadGetsNone)
{
    tallennettu(QStringLiteral("30"), QStringLiteral("0030"), {{QString(), 2, 10.00, 24}});
    // Damaged after the invoice is stored, since the load still needs that invoice. The damage is
    // to the index of the invoice numbers, so reading the largest number fails while the header
    // and its rows can be read.
    turmeleIndeksi(LaskutusTietokannanPolku, QStringLiteral("Laskuotsikot.luku_Laskunnumero"));
    forms::seams::expectMessage(QStringLiteral("Laskutustietokannan suurinta laskunnumeroa ei voi lukea:\nTietokantaa '")
                                + LaskutusTietokannanPolku
                                + QStringLiteral("' ei voi avata. Tiedosto voi olla vioittunut.\n\nOhjelma ei "
                                                 "ehdota laskulle numeroa ennen kuin tietokannan voi lukea."));

    PohjaksiVanhaLaskuHyvityslaskuksi(QStringLiteral("30"), 0);

    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_EQ(solu(Ots1Tiedot, 0), "");
    EXPECT_EQ(EhdotettuLaskunnumero, QString());
    // The missing number does not stop the load: the text row and the negated row are there, and
    // no error report is written besides the box.
    EXPECT_EQ(tyorivit(), (QStringList{"/Tämä on hyvityslasku laskuun no 0030/0/0,00/", "1/Rivi 1/-2/-24,80/"}));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(VanhaLasku, AReceiptsCreditNoteTakesTheReceiptCounterWithItsK)
{
    // Both counters exist, so the result tells which one was used: 42 would be the invoice
    // counter, 16K is the receipt counter's 15K plus one with its letter kept.
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("lsno.oma"), "41\r\n");
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("kuino.oma"), "15K\r\n");
    tallennettu(QStringLiteral("31"), QStringLiteral("5K"), {{QString()}});

    PohjaksiVanhaLaskuHyvityslaskuksi(QStringLiteral("31"), 0);

    EXPECT_EQ(solu(Ots1Tiedot, 0), "16K");
    EXPECT_TRUE(lasku->optKuitti->value());
    EXPECT_EQ(AsiakirjaTyyppi, "kuitti");
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(VanhaLasku, ABatchRunReadsItsOwnSetsAndKeepsTheStoredNumberWithoutAsking)
{
    tallennettu(QStringLiteral("12"), QStringLiteral("12"), {{QStringLiteral("2")}, {QStringLiteral("1")}});
    // A row already in the window, which the batch load has to replace and not add to.
    rivi(QStringLiteral("9"), 1, 12.2);
    eraAjoon();

    PohjaksiVanhaLasku(QStringLiteral("12"), 0, QStringLiteral("silmukassa"));

    // The stored orders are 2 and 1, so a load that sorted by them would put row 2 first. Here the
    // rows stay as stored and their order field is left empty.
    EXPECT_EQ(tyorivit(), (QStringList{"1/Rivi 1/1/12,20/", "2/Rivi 2/1/12,20/"}))
        << "the batch set's order, without Järjestys";
    EXPECT_EQ(solu(Ots1Tiedot, 0), "12");
    EXPECT_EQ(solu(Ots1Tiedot, 1), "20.2.2007");
    EXPECT_EQ(VanhanReskontranTiedot.value(0).toStringOr(), "2");
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
    EXPECT_TRUE(raportit.isEmpty());
}

// An empty row set that gets rows through AddNew shows no current row;
// neither the totals nor the next load may go by that.
TEST_F(VanhaLasku, BatchLoadsIntoAnEmptyWindowLeaveEachDocumentsOwnRowsAndTotals)
{
    // The sums include 22 % tax: 1 x 12,20 and 2 x 6,10 make 24,40, and 3 x 24,40 makes 73,20.
    tallennettu(QStringLiteral("21"), QStringLiteral("21"), {{{}, 1, 10}, {{}, 2, 5}});
    tallennettu(QStringLiteral("22"), QStringLiteral("22"), {{{}, 3, 20}});
    eraAjoon();
    // The case depends on a window that starts without rows, so the test stops here if it has
    // some.
    ASSERT_TRUE(tyorivit().isEmpty());

    // 21 is loaded again after 22: a longer document after a shorter one must come out the same as
    // it did the first time.
    ladatenEraAjossa({
        {"21", {"1/Rivi 1/1/12,20/", "2/Rivi 2/2/12,20/"}, {"24,40", "24,40", "24,40"}},
        {"22", {"1/Rivi 1/3/73,20/"}, {"73,20", "73,20", "73,20"}},
        {"21", {"1/Rivi 1/1/12,20/", "2/Rivi 2/2/12,20/"}, {"24,40", "24,40", "24,40"}},
    });
}

// Deleting the last row leaves the set before its first row, not past its
// last: an invoice without rows after one with rows sums to nothing, quietly.
TEST_F(VanhaLasku, ABatchLoadOfAnInvoiceWithoutRowsAfterOneWithRowsSumsToZeroWithoutAReport)
{
    tallennettu(QStringLiteral("21"), QStringLiteral("21"), {{{}, 1, 10}, {{}, 2, 5}});
    tallennettu(QStringLiteral("23"), QStringLiteral("23"), {});
    eraAjoon();

    // 23 comes twice on purpose, first after a document with rows and then after one without, and
    // 21 shows that rows still load into the set emptied that way.
    ladatenEraAjossa({
        {"21", {"1/Rivi 1/1/12,20/", "2/Rivi 2/2/12,20/"}, {"24,40", "24,40", "24,40"}},
        {"23", {}, {"0,00", "0,00", "0,00"}},
        {"23", {}, {"0,00", "0,00", "0,00"}},
        {"21", {"1/Rivi 1/1/12,20/", "2/Rivi 2/2/12,20/"}, {"24,40", "24,40", "24,40"}},
    });
}

// Rows typed into an empty window go in through its set the same way.
TEST_F(VanhaLasku, ABatchLoadReplacesRowsTypedIntoAnEmptyWindow)
{
    tallennettu(QStringLiteral("22"), QStringLiteral("22"), {{{}, 3, 20}});
    // The rows go in through the window's own record set with AddNew and Update, not through the
    // helper that other tests use.
    jet::Recordset rivit = lasku->datTuoterivit->Recordset();
    for (const char* nimike : {"Kirjoitettu 1", "Kirjoitettu 2"}) {
        rivit.AddNew();
        rivit(QStringLiteral("Nimike")) = vb::Variant(QString::fromUtf8(nimike));
        rivit(QStringLiteral("brutto mk")) = vb::Variant(5.0);
        rivit.Update();
    }
    ASSERT_EQ(tyorivit().size(), 2);
    eraAjoon();

    PohjaksiVanhaLasku(QStringLiteral("22"), 0, QStringLiteral("silmukassa"));

    // A typed row left behind would show in the list, and its 5,00 would raise the sum above
    // 73,20.
    EXPECT_EQ(tyorivit(), QStringList{"1/Rivi 1/3/73,20/"});
    EXPECT_EQ(summatNyt(), (QStringList{"73,20", "73,20", "73,20"}));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(VanhaLasku, AMissingDocumentIsReportedAndLeavesNoCorrectionPending)
{
    // Set as if the invoice had been opened from the list. The failed load has to take the flag
    // back, or a later save would still find it on.
    AvattuListalta = -1;
    PohjaksiVanhaLasku(QStringLiteral("77"), -1);
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raporttirivi(raportit[0]), "5006|LsTiedosto|PohjaksiVanhaLasku");
    EXPECT_EQ(MuokataanTallennettua, 0);
    EXPECT_EQ(AvattuListalta, 0);

    // Set again because the load above cleared it. The reports are not emptied in between, so the
    // second one is at index 1, under the name of the credit note's own loader.
    AvattuListalta = -1;
    PohjaksiVanhaLaskuHyvityslaskuksi(QStringLiteral("77"), 0);
    ASSERT_EQ(raportit.size(), 2);
    EXPECT_EQ(raporttirivi(raportit[1]), "1919|LsTiedosto|PohjaksiVanhaLaskuHyvityslaskuksi");
    raportit.clear();
}

TEST_F(VanhaLasku, ACorrectionLoadFailingInItsRowCopyLeavesTheStoredInvoiceUnchangedWhenSaved)
{
    tallennettu(QStringLiteral("12"), QStringLiteral("12"), {{QStringLiteral("1")}, {QStringLiteral("2")}});
    // From here the copying of rows fails. The question about the number is still asked, so the
    // load breaks off when the header part is already under way.
    estaRivikopio();
    AvattuListalta = -1;
    forms::seams::expectMessage(QStringLiteral("Palautetaanko vanha laskunnumero ja päivämäärä?"), forms::vbNo);

    PohjaksiVanhaLasku(QStringLiteral("12"), -1);

    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raporttirivi(raportit[0]), "5006|LsTiedosto|PohjaksiVanhaLasku");
    raportit.clear();
    // With the correction flag left on, saving the half-loaded document would replace stored
    // invoice 12 by what had been loaded of it.
    EXPECT_EQ(MuokataanTallennettua, 0);
    EXPECT_EQ(AvattuListalta, 0);

    // The half-loaded document saved: a new invoice beside the stored one.
    estaRivikopio(false);
    rivi(QStringLiteral("3"), 1, 12.2);
    forms::seams::expectMessage(QStringLiteral("Tyhjennetäänkö laskunsyöttöikkuna?"), forms::vbNo);
    TallennaLaskuValikostaNyt();

    // Two headers: stored invoice 12 and the new one. The checks below show that 12 still has its
    // two rows and its name.
    EXPECT_EQ(maara(QStringLiteral("Laskuotsikot")), 2);
    EXPECT_EQ(lasku_(QStringLiteral("SELECT Count(*) FROM Tuoterivit WHERE Laskuntunniste = '12'")).toDoubleOr(0), 2);
    EXPECT_EQ(lasku_(QStringLiteral("SELECT Laskutusnimi FROM Laskuotsikot WHERE Laskuntunniste = '12'")).toStringOr(),
              "Virta Oy");
    EXPECT_TRUE(raportit.isEmpty());
}

} // namespace

// The own card form's layout language and print run: markers and slots,
// the four print buttons, the page filling, and the printer put back.

#include "platform/forms/seams.h"
#include "shared/printing/tulostuksenaloitus.h"
#include "support/pdfapu.h"

#include "omalomaketesti.h"

#include <QDir>

using namespace kolvek;

namespace {

// Prints through the window's four buttons and compares the text, fonts, positions, pages and jobs
// that the printer object recorded. The usual path is asiakaskortisto(), any change with
// muutaKortteja(), avaa() with a layout, the options, and then a press of cmdTulosta. The printer
// object is shared by all windows, so loops clear its recording or jobs before each case and
// unload the window after it. Changes to the cards come before avaa(), because muutaKortteja()
// reopens KortistoRs.
class Omalomake : public testtuki::OmalomakeTesti {};

// One layout line and the text it must print as, both UTF-8.
struct Rivi {
    const char* lomake;
    const char* tulostuu;
};

// Card 1 is "Asiakas 1234" (twelve characters), bought 1234.5.
TEST_F(Omalomake, MarkersPrintTheirFieldsInBothFonts)
{
    asiakaskortisto(2);
    muutaKortteja(QStringLiteral("UPDATE Asiakkaat SET Nimi = 'Asiakas 1234', [Ostanut mk] = 1234.5 "
                                 "WHERE Numero = '1001'"));
    struct Tapaus {
        bool tasavalinen;
        bool kaksiDesimaalia;
        std::vector<Rivi> rivit;
    };
    // A marker's name runs to the next space or brace, so in "@Nimi," the comma belongs to the
    // name and the unknown field prints as nothing. Case does not matter, * in a format prints a
    // space, and a format in braces overrides the rounding option. In the monospaced font a marker
    // and the spaces after it form a slot: "@Nimi     " is ten places, giving nine characters and
    // a *, with X still in the eleventh. A marker last on its line prints in full.
    const Tapaus tapaukset[] = {
        {false, true,
         {{"@ostanut*mk{###*##0.00}", "1 234,50"},
          {"@Ostanut*mk", "1234,50"},
          {"@Nimi, @Osoite", " Katu 1"},
          {"@Nimi @Osoite", "Asiakas 1234 Katu 1"},
          {"@Nimi @Osoite.", "Asiakas 1234 "},
          {"@Eiole loppu", " loppu"},
          {"Numero: @numero", "Numero: 1001"}}},
        {false, false, {{"@Ostanut*mk", "1234,5"}, {"@ostanut*mk{0.00}", "1234,50"}}},
        {true, true,
         {{"@Nimi     X", "Asiakas 1*X"},
          {"@Numero      @Osoite   loppu", "1001        *Katu 1   *loppu"},
          {"Nimi: @Nimi   ", "Nimi: Asiakas 1234"},
          {"@ostanut*mk{###*##0.00}", "1 234,50"}}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.tasavalinen ? "monospaced" : "proportional");
        QStringList lomake, odotettu;
        // All rows of a case go into one layout; each prints as one text, so the recorded list
        // matches the expected one row by row.
        for (const Rivi& r : t.rivit) {
            lomake << QString::fromUtf8(r.lomake);
            odotettu << QString::fromUtf8(r.tulostuu);
        }
        frmOmalomake& f = avaa(lomake.join(QStringLiteral("\r\n")));
        (t.tasavalinen ? f.optTasavalinen : f.optSuhteutettu)->setValue(true);
        (t.kaksiDesimaalia ? f.opt2Desim : f.optAlaPyorista)->setValue(true);
        p().clearRecording();
        f.cmdTulosta(TulostaYhdelleKortille)->press();
        EXPECT_EQ(tekstit(), odotettu);
        const auto opit = tekstiOpit();
        // Stops here when nothing was printed, since front() needs at least one element.
        ASSERT_FALSE(opit.empty());
        EXPECT_EQ(opit.front().font.name, t.tasavalinen ? QStringLiteral("Courier New")
                                                         : QStringLiteral("Times New Roman"));
        forms::Unload(f);
    }
}

TEST_F(Omalomake, TheMonospacedPdfKeepsTheColumnAfterACutSlot)
{
    if (!pdfapu::pdftotextLoytyy())
        GTEST_SKIP() << "pdftotext is not installed";
    asiakaskortisto(1);
    muutaKortteja(QStringLiteral("UPDATE Asiakkaat SET Nimi = 'Asiakas 1234', [Ostanut mk] = 1234.5"));
    // The second line is a ruler in plain text: "Numero" and four spaces take ten places, as the
    // slot "@Nimi     " does, so both X's belong in the eleventh column.
    frmOmalomake& f = avaa(QStringLiteral("@Nimi     X\r\nNumero    X\r\nOstanut: @ostanut*mk{###*##0.00}"));
    f.cmdTulosta(TulostaKaikkiKortit)->press();
    const QString pdf = p().lastOutputFile();
    pdfapu::tallennaKatsottavaksi(pdf, QStringLiteral("omalomake-tasavalinen"));
    const QStringList rivit = pdfapu::teksti(pdf).split(u'\n');
    ASSERT_GE(rivit.size(), 3);
    EXPECT_TRUE(rivit[0].trimmed() == QStringLiteral("Asiakas 1*X")) << rivit[0].toStdString();
    // Compares the columns as they come out of the PDF, where a wrong character width would shift
    // one X against the other.
    EXPECT_EQ(rivit[0].indexOf(u'X'), rivit[1].indexOf(u'X')) << rivit[0].toStdString() << " / " << rivit[1].toStdString();
    EXPECT_TRUE(rivit[2].contains(QStringLiteral("Ostanut: 1 234,50"))) << rivit[2].toStdString();
}

TEST_F(Omalomake, ANullDoubleUnderTwoDecimalsPrintsVirheAndPrintingGoesOn)
{
    asiakaskortisto(2);
    // Only card 1001 gets the Null, so card 1002 shows that the run continues normally.
    muutaKortteja(QStringLiteral("UPDATE Asiakkaat SET [Ostanut mk] = Null WHERE Numero = '1001'"));
    frmOmalomake& f = avaa(QStringLiteral("@Nimi @Ostanut*mk"));
    f.optSuhteutettu->setValue(true);
    f.cmdTulosta(TulostaKaikkiKortit)->press();
    // The error text replaces just the failing value; the name before it on the same line still
    // prints.
    EXPECT_EQ(tekstit(), (QStringList{"Asiakas 1 ##virhe##", "Asiakas 2 21,00"}));
    ASSERT_EQ(raportit.size(), 1);
    // 94 is Visual Basic's "Invalid use of Null". It is reported once, and the run remains a
    // single job.
    EXPECT_EQ(raportit[0].numero, 94);
    EXPECT_EQ(testtuki::raporttirivi(raportit[0]), QStringLiteral("0|frmomalomake|fm_muuttuja"));
    EXPECT_EQ(p().jobs().size(), 1u);
}

TEST_F(Omalomake, MoreThanTenCardsAreAskedAbout)
{
    struct Tapaus {
        int kortteja;
        int vastaus; // 0: no question
        int tulostuu;
    };
    // The ten-card case must come last, because it deletes card 1011 and nothing puts it back.
    const Tapaus tapaukset[] = {{11, forms::vbNo, 0}, {11, forms::vbYes, 11}, {10, 0, 10}};
    asiakaskortisto(11);
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.kortteja);
        if (t.kortteja == 10)
            muutaKortteja(QStringLiteral("DELETE FROM Asiakkaat WHERE Numero = '1011'"));
        frmOmalomake& f = avaa(QStringLiteral("@Nimi"));
        p().clearRecording();
        // The limit lies between ten and eleven: with ten cards no question is registered.
        if (t.vastaus)
            forms::seams::expectMessage(QStringLiteral("Tulostetaan yhteensä 11 korttia"), t.vastaus);
        f.cmdTulosta(TulostaKaikkiKortit)->press();
        // The layout has one line, so the number of texts is the number of cards printed.
        EXPECT_EQ(tekstit().size(), t.tulostuu);
        forms::Unload(f);
    }
}

TEST_F(Omalomake, TheTestButtonWithOneCardASheetPrintsTwoCards)
{
    asiakaskortisto(5);
    frmOmalomake& f = avaa(QStringLiteral("@Nimi\r\n@Osoite"));
    f.optYksiPerArkki->setValue(true);
    f.cmdTulosta(TestaaKahdelleSivulle)->press();
    // Five cards are available, but the test run ends after two sheets, here one card on each.
    EXPECT_EQ(tekstit(), (QStringList{"Asiakas 1", "Katu 1", "Asiakas 2", "Katu 2"}));
    ASSERT_EQ(p().jobs().size(), 1u);
    EXPECT_EQ(p().jobs().back().pages, 2);
}

TEST_F(Omalomake, TheLayoutPrintsOnceAsWrittenAtTheLeftMarginLineByLine)
{
    asiakaskortisto(3);
    frmOmalomake& f = avaa(QStringLiteral("@Nimi\r\nTeksti @Osoite"));
    f.txtVasMarg->setText(QStringLiteral("2,5"));
    // Prints the layout itself: the markers stay unreplaced and three cards still give one copy.
    f.cmdTulosta(TulostaLomakesovitus)->press();
    const auto opit = tekstiOpit();
    ASSERT_EQ(opit.size(), 2u);
    EXPECT_EQ(opit[0].text, QStringLiteral("@Nimi"));
    EXPECT_EQ(opit[1].text, QStringLiteral("Teksti @Osoite"));
    EXPECT_DOUBLE_EQ(opit[0].x, 2.5);
    EXPECT_DOUBLE_EQ(opit[1].x, 2.5);
    // TextHeight measures in the printer's current font, so the font of the printed lines is set
    // again before their spacing is worked out.
    p().setFontName(QStringLiteral("Courier New"));
    p().setFontSize(opit[0].font.size);
    EXPECT_NEAR(opit[1].y - opit[0].y, 1.2 * p().TextHeight(QStringLiteral("dq")), 1e-9);
}

TEST_F(Omalomake, AnEmptyRecordSetPrintsNothing)
{
    asiakaskortisto(0);
    frmOmalomake& f = avaa(QStringLiteral("@Nimi"));
    // Tries every print button, the layout button included, and turns the named-printer option on
    // for 1 and 3.
    for (int i : {0, 1, 2, 3}) {
        f.optTulostin->setValue(i % 2 == 1);
        f.cmdTulosta(i)->press();
    }
    EXPECT_TRUE(p().recorded().empty());
    EXPECT_TRUE(p().jobs().empty());
}

// The page filling: 12 cards of a block a bit over a third of a page.
TEST_F(Omalomake, PageFillingKeepsBlocksWholeOrLetsThemRunOn)
{
    asiakaskortisto(12);
    struct Tapaus {
        const char* nimi;
        // A pointer to member lets one loop choose a different option button in each newly opened
        // window.
        forms::OptionButton* frmOmalomake::*valinta;
        bool kortitEhjina;
    };
    const Tapaus tapaukset[] = {{"Tayteen", &frmOmalomake::OptTayteen, false},
                                {"Kokonaisina", &frmOmalomake::optMontaArkille, true},
                                {"YksiArkille", &frmOmalomake::optYksiPerArkki, true}};
    p().setScaleMode(printer::vbCentimeters);
    p().setFontName(QStringLiteral("Courier New"));
    p().setFontSize(10);
    // Page height divided by line spacing gives the lines on a page, and 0.4 of that makes the
    // block. Two blocks fit whole on a page and a third does not. The font and the 1.2 spacing
    // must match those of the print run, or the page counts below change.
    const int riveja = int(p().ScaleHeight() / (1.2 * p().TextHeight(QStringLiteral("dq"))) * 0.4);
    QStringList lomake{QStringLiteral("@Nimi")};
    for (int i = 1; i < riveja; ++i)
        lomake << QStringLiteral("rivi @Numero");
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        frmOmalomake& f = avaa(lomake.join(QStringLiteral("\r\n")));
        (f.*t.valinta)->setValue(true);
        p().clearRecording();
        p().clearJobs();
        forms::seams::expectMessage(QStringLiteral("Tulostetaan yhteensä 12 korttia"), forms::vbYes);
        f.cmdTulosta(TulostaKaikkiKortit)->press();
        // The pages each card's lines fell on.
        QMap<QString, QSet<int>> sivut;
        // Groups by the last word: "rivi 1002" goes under 1002. The name line "Asiakas 2" goes
        // under 2, which the check below never looks up.
        for (const auto& op : tekstiOpit())
            sivut[op.text.section(u' ', -1)].insert(op.page);
        bool ehjat = true;
        // Starts from card 2, as the first card begins at the top of a page and is whole in each
        // mode.
        for (int k = 2; k <= 12; ++k)
            ehjat = ehjat && sivut[QString::number(1000 + k)].size() == 1;
        EXPECT_EQ(ehjat, t.kortitEhjina);
        ASSERT_EQ(p().jobs().size(), 1u);
        // Twelve cards make 12 pages one to a sheet, 12 / 2 = 6 when kept whole, and 12 × 0.4 =
        // 4.8, so 5, when they run on.
        const int odotetut = t.valinta == &frmOmalomake::optYksiPerArkki ? 12
                             : t.valinta == &frmOmalomake::optMontaArkille ? 6
                                                                            : 5;
        EXPECT_EQ(p().jobs().back().pages, odotetut);
        forms::Unload(f);
    }
}

// A named printer is chosen for the run and the one before it again
// afterwards, also when the printer fails; the failed job is ended and told
// once, and the next print goes to the default printer.
TEST_F(Omalomake, ANamedPrinterIsLeftAfterTheRunHoweverItEnds)
{
    asiakaskortisto(2);
    const QString ehja = lisaaTulostin(QStringLiteral("Korttikirjoitin"), tilapaisKansio() + QStringLiteral("kortit/"));
    // The folder given to this printer is an ordinary file, so no PDF can be created in it.
    const QString rikki =
        lisaaTulostin(QStringLiteral("Rikki"), kirjoitaTiedosto(tilapaisKansio() + QStringLiteral("eikansio"), "x"));
    const QString ennen = p().DeviceName();
    struct Tapaus {
        QString tulostin;
        bool tyo;
    };
    // The working printer comes first: reports are not cleared between the cases, and it expects
    // none.
    for (const Tapaus& t : {Tapaus{ehja, true}, Tapaus{rikki, false}}) {
        SCOPED_TRACE(t.tulostin.toStdString());
        p().clearJobs();
        frmOmalomake& f = avaa(QStringLiteral("@Nimi"));
        f.optTulostin->setValue(true);
        f.cboTulostin->setText(t.tulostin);
        // Sets the hourglass by hand, so that the check after the failure shows the error path
        // putting the pointer back.
        if (!t.tyo)
            forms::setMousePointer(forms::vbHourglass);
        f.cmdTulosta(TulostaKaikkiKortit)->press();
        EXPECT_EQ(p().DeviceName(), ennen);
        EXPECT_FALSE(p().jobOpen());
        if (t.tyo) {
            ASSERT_EQ(p().jobs().size(), 1u);
            EXPECT_EQ(p().jobs().back().device, ehja);
            EXPECT_TRUE(raportit.empty());
        } else {
            EXPECT_TRUE(p().jobs().empty());
            ASSERT_EQ(raportit.size(), 1);
            // 482 is Visual Basic's "Printer error", reported from the button's own handler.
            EXPECT_EQ(raportit[0].numero, 482);
            EXPECT_EQ(testtuki::raporttirivi(raportit[0]), QStringLiteral("0|frmOmalomake|cmdTulosta_Click"));
            EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
        }
        // The next print, to the default printer, is a job of its own.
        f.optOletustulostin->setValue(true);
        p().clearRecording();
        f.cmdTulosta(TulostaYhdelleKortille)->press();
        ASSERT_FALSE(p().jobs().empty());
        // The last job is looked at because the successful case still has its earlier job in the
        // list.
        EXPECT_EQ(p().jobs().back().device, ennen);
        EXPECT_EQ(p().jobs().back().pages, 1);
        // Card 1 prints again, so the full run before it did not leave the window on the last
        // card.
        EXPECT_EQ(tekstit(), QStringList{"Asiakas 1"});
        forms::Unload(f);
    }
}

} // namespace

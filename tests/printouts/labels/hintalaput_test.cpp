// "Hintalaput tuotteille- tarrat asiakkaille": its set-up, its settings
// files, the labels it places on the sheets and what goes on them.

#include "printouts/labels/hintalaput.h"

#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/printer/printerobject.h"
#include "platform/printer/scale.h"
#include "registers/filtered/frmRajattu.h"
#include "registers/rowview/rivitoiminnot.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "support/kansiot.h"
#include "support/pdfapu.h"

#include "../../registers/labels/tarratesti.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <functional>
#include <map>

using namespace kolvek;

namespace {

// An inch is 72 points and 25.4 mm, so a 70 mm label step is about 198.4 points.
constexpr double Pisteita = 72 / 25.4; // PDF points in a millimetre

// Fixture for the label window. A test passes aja a function that fills in the window and presses
// its buttons while it is open modally, then checks the recorded print, the PDF or the settings
// files. Tests that open the window from a menu, under another settings name or on an empty set
// install their own driver instead.
class Hintalaput : public testtuki::TarraTesti {
protected:
    void TearDown() override
    {
        // The driver is kept by form name outside the fixture, so it would otherwise outlast the
        // test that set it.
        forms::seams::clearModalDriver(QStringLiteral("hintalaput"));
        TarraTesti::TearDown();
    }

    // The window over the customers, on card `kohdalla` (1-based), with
    // line 1 the customer number; `toimi` sets it and presses a button,
    // then the window is closed.
    void aja(const std::function<void(hintalaput&)>& toimi, int kohdalla = 1)
    {
        forms::seams::setModalDriver(QStringLiteral("hintalaput"), [toimi](forms::Form& lomake) {
            auto& f = static_cast<hintalaput&>(lomake);
            f.cboRivi(1)->setText(QStringLiteral("Numero"));
            toimi(f);
            // `toimi` may have closed the window itself. Otherwise it must be closed here, or the
            // modal call below would not return.
            if (f.isLoaded())
                f.cmdPeruuta->press();
        });
        // The positioning is done on a clone and not on KortistoRs itself. Card `kohdalla` is
        // reached with one step fewer than its number, so 5 takes four steps, and it must not
        // exceed the number of cards.
        jet::Recordset rs = KortistoRs.Clone();
        rs.MoveFirst();
        for (int i = 1; i < kohdalla; ++i)
            rs.MoveNext();
        NaytaHintalaputNyt(rs, QStringLiteral("ak"));
    }

    // The texts printed whose value starts with `alku`, in print order.
    static std::vector<printer::RecordedOp> alkavat(const QString& alku)
    {
        std::vector<printer::RecordedOp> tulos;
        for (const auto& op : tekstit()) {
            // The prefix is matched against the whole text, whatever line it came from. A test
            // that counts labels by "10" must therefore keep other texts that begin so, such as
            // "10,50 EURO", off them.
            if (op.text.startsWith(alku))
                tulos.push_back(op);
        }
        return tulos;
    }

    QString asetukset(const QString& nimi) const { return yritysKansio() + nimi; }
};

// The words of a PDF with their page and top left corner in points.
struct Sana {
    int sivu;
    double x, y;
};
// Runs pdftotext, whose -bbox output lists the words of a page after that page's tag. If the
// program can't be run the map stays empty and the callers' at() throws, so they check that it is
// installed first.
std::map<QString, Sana> pdfinSanat(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    // One expression matches either the start of a page or a word, so a single pass meets both in
    // document order and can tell which page a word belongs to.
    static const QRegularExpression sana(
        QStringLiteral("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    std::map<QString, Sana> tulos;
    int sivu = 0;
    for (auto it = sana.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        // A page tag has no word captures; it only moves the counter, which makes the first page
        // 1.
        if (m.captured(0) == QLatin1String("<page ")) {
            ++sivu;
            continue;
        }
        // emplace doesn't overwrite, so a word that occurs several times keeps the place where it
        // was first listed.
        tulos.emplace(m.captured(3), Sana{sivu, m.captured(1).toDouble(), m.captured(2).toDouble()});
    }
    return tulos;
}

// The customer number the card set gives the n-th customer: 1 is "1001", 20 is "1020".
QString numero(int asiakas)
{
    return QString::number(1000 + asiakas);
}

// Three across and six down make 18 labels a sheet, so customers 19 and 20 go to sheet 2. The
// places are read from the PDF itself, not from the printer's recording, so the conversion to
// points is tested as well.
TEST_F(Hintalaput, TheSheetIsFilledRowByRowFromTheTopLeftAsThePdfShows)
{
    asiakaskortisto(20);
    aja([](hintalaput& f) {
        f.optKutakin->setValue(true);
        f.cboRivi(2)->setText(QStringLiteral("Nimi"));
        f.txtFontSize(2)->setText(QStringLiteral("12"));
        f.optBold(2)->setValue(forms::CheckBox::vbChecked);
        f.cboRivi(3)->setText(QStringLiteral("Osoite"));
        f.cboRivi(4)->setText(QStringLiteral("Paikka"));
        f.cboViivakoodiinTieto->setText(QStringLiteral("Numero"));
        // The 4 mm margins move all the labels alike. The checks below compare places with the
        // first label's, so the margins cancel out.
        f.txtVasenReunus->setText(QStringLiteral("4"));
        f.txtYlaReuna->setText(QStringLiteral("4"));
        f.cmdTulosta(0)->press();
    });
    const QString pdf = printer::Printer().lastOutputFile();
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(pdfapu::sivukoot(pdf).size(), 2);
    // The number of pages has been checked by now; only the places need the outside program.
    if (!pdfapu::pdftotextLoytyy())
        GTEST_SKIP() << "pdftotext puuttuu: paikkoja ei luettu PDF:stä";
    const auto sanat = pdfinSanat(pdf);
    const Sana eka = sanat.at(numero(1));
    EXPECT_EQ(eka.sivu, 1);
    EXPECT_NEAR(sanat.at(numero(2)).x - eka.x, 70 * Pisteita, 0.5);
    EXPECT_NEAR(sanat.at(numero(3)).x - eka.x, 140 * Pisteita, 0.5);
    EXPECT_NEAR(sanat.at(numero(4)).x, eka.x, 0.5);
    // Customer 4 begins the second row, one label height of 42.3 mm down. Customer 18 is on the
    // sixth row, five heights down. The tolerance of half a point is under 0.2 mm.
    EXPECT_NEAR(sanat.at(numero(4)).y - eka.y, 42.3 * Pisteita, 0.5);
    EXPECT_NEAR(sanat.at(numero(18)).y - eka.y, 5 * 42.3 * Pisteita, 0.5);
    EXPECT_EQ(sanat.at(numero(18)).sivu, 1);
    EXPECT_EQ(sanat.at(numero(19)).sivu, 2);
    EXPECT_NEAR(sanat.at(numero(19)).x, eka.x, 0.5);
    EXPECT_NEAR(sanat.at(numero(19)).y, eka.y, 0.5);
    EXPECT_EQ(sanat.at(numero(20)).sivu, 2);
    EXPECT_NEAR(sanat.at(numero(20)).x - eka.x, 70 * Pisteita, 0.5);
    if (const QString kansio = testtuki::kuvaKansio(QStringLiteral("tarrat")); !kansio.isEmpty()) {
        if (!pdfapu::pdftoppmLoytyy())
            GTEST_SKIP() << "pdftoppm puuttuu: arkkia ei piirretty kuvaksi";
        pdfapu::renderoi(pdf, 1, 80, kansio + QStringLiteral("hintalappuarkki.png"));
    }
}

// Which customer each label takes, in print order, and where: label j is
// at place j mod 18 of sheet j / 18 + 1, three across.
TEST_F(Hintalaput, TheOptionsDecideWhichRecordEachPlaceTakesAndWhenTheRunStops)
{
    // `kohdalla` is the card the window is opened on, `testi` chooses the test button instead of
    // the print button, and `asiakkaat` lists the customer expected on each label in print order.
    struct Tapaus {
        const char* nimi;
        std::function<void(hintalaput&)> valitse;
        int kohdalla;
        bool testi;
        std::vector<int> asiakkaat;
    };
    // Customers 1 to n, each repeated `kutakin` times in a row: (20, 2) gives 1, 1, 2, 2 and so on
    // to 20, 20, which is 40 labels.
    const auto jarjestyksessa = [](int n, int kutakin) {
        std::vector<int> v;
        for (int i = 1; i <= n; ++i)
            v.insert(v.end(), kutakin, i);
        return v;
    };
    // The window is opened on card 5 where the run must still start from customer 1, so the
    // current card matters only to "the same": card 3 on two sheets is 36 labels of customer 3.
    // The test button stops after one sheet of 18, even when five are asked for. With no option
    // chosen the result is the same as for "each".
    const std::vector<Tapaus> tapaukset{
        {"each, one label", [](hintalaput& f) { f.optKutakin->setValue(true); }, 5, false, jarjestyksessa(20, 1)},
        {"each, two labels",
         [](hintalaput& f) {
             f.optKutakin->setValue(true);
             f.txtTarraa->setText(QStringLiteral("2"));
         },
         5, false, jarjestyksessa(20, 2)},
        {"the same, two sheets",
         [](hintalaput& f) {
             f.optSamaa->setValue(true);
             f.txtArkkia->setText(QStringLiteral("2"));
         },
         3, false, std::vector<int>(36, 3)},
        {"the test, each", [](hintalaput& f) { f.optKutakin->setValue(true); }, 5, true, jarjestyksessa(18, 1)},
        {"the test, the same on five sheets",
         [](hintalaput& f) {
             f.optSamaa->setValue(true);
             f.txtArkkia->setText(QStringLiteral("5"));
         },
         2, true, std::vector<int>(18, 2)},
        {"no option chosen", [](hintalaput&) {}, 5, false, jarjestyksessa(20, 1)},
    };
    asiakaskortisto(20);
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // Each case from the window's defaults, not the last case's choices.
        QFile::remove(asetukset(QStringLiteral("hlak.oma")));
        printer::Printer().clearRecording();
        aja([&t](hintalaput& f) {
            t.valitse(f);
            // Button 0 prints and button 1 makes the test print.
            f.cmdTulosta(t.testi ? 1 : 0)->press();
        }, t.kohdalla);
        const auto tarrat = alkavat(QStringLiteral("10"));
        ASSERT_EQ(tarrat.size(), t.asiakkaat.size());
        for (size_t j = 0; j < tarrat.size(); ++j) {
            SCOPED_TRACE(j);
            // Label j = 19 is at place 1 of sheet 2, so x is 70 and y is 0. Place 5 would be at x
            // 140 and y 42.3. Both divisions are of whole numbers.
            const int paikka = int(j % 18);
            EXPECT_EQ(tarrat[j].text, numero(t.asiakkaat[j]));
            EXPECT_EQ(tarrat[j].page, int(j / 18) + 1);
            EXPECT_EQ(tarrat[j].scaleMode, printer::vbMillimeters);
            EXPECT_NEAR(tarrat[j].x, (paikka % 3) * 70.0, 1e-6);
            EXPECT_NEAR(tarrat[j].y, (paikka / 3) * 42.3, 1e-6);
        }
        // Adding 17 rounds the division up to whole sheets: 40 labels give 57 / 18 = 3, and 36
        // give 53 / 18 = 2.
        EXPECT_EQ(printer::Printer().jobs().back().pages, int(tarrat.size() + 17) / 18);
    }
}

// The same amount is printed through formats 3 and 4, so the difference between "EURO" and "euroa"
// can come only from the format. "Kauppa Oy" is typed in and is not a field name, so it is printed
// as it stands on both labels.
TEST_F(Hintalaput, TheLinesCarryTheirFormatsFontsAndFixedTexts)
{
    asiakaskortisto(2);
    aja([](hintalaput& f) {
        f.optKutakin->setValue(true);
        f.cboRivi(2)->setText(QStringLiteral("Ostanut mk"));
        f.cboMuoto(2)->setListIndex(3);
        f.cboRivi(3)->setText(QStringLiteral("Ostanut mk"));
        f.cboMuoto(3)->setListIndex(4);
        f.cboRivi(4)->setText(QStringLiteral("Kauppa Oy"));
        f.txtFontSize(4)->setText(QStringLiteral("14"));
        f.cboFontName(4)->setText(QStringLiteral("Courier New"));
        f.optBold(4)->setValue(forms::CheckBox::vbChecked);
        f.chkFontItalic(4)->setValue(forms::CheckBox::vbChecked);
        f.cboRivi(5)->setText(QStringLiteral("Alennus"));
        f.cboMuoto(5)->setListIndex(5);
        f.cmdTulosta(0)->press();
    });
    QStringList saatu;
    // Empty texts may be recorded too; they are left out so that the list holds just what shows on
    // the labels.
    for (const auto& op : tekstit()) {
        if (!op.text.isEmpty())
            saatu << op.text;
    }
    // The order of the list matters: the lines of one label from top to bottom, then the next
    // label. The amounts follow the customer, 10,50 for the first and 21,00 for the second.
    EXPECT_EQ(saatu, (QStringList{QStringLiteral("1001"), QStringLiteral("10,50 EURO"), QStringLiteral("10,50 euroa"),
                                  QStringLiteral("Kauppa Oy"), QStringLiteral("1,00 €"), QStringLiteral("1002"),
                                  QStringLiteral("21,00 EURO"), QStringLiteral("21,00 euroa"),
                                  QStringLiteral("Kauppa Oy"), QStringLiteral("2,00 €")}));
    const auto kiintea = teksti(QStringLiteral("Kauppa Oy"));
    ASSERT_TRUE(kiintea);
    EXPECT_EQ(kiintea->font.name, QStringLiteral("Courier New"));
    EXPECT_EQ(kiintea->font.size, 14);
    EXPECT_TRUE(kiintea->font.bold);
    EXPECT_TRUE(kiintea->font.italic);
    EXPECT_GT(kiintea->y, teksti(QStringLiteral("10,50 euroa"))->y);
}

// With a left margin of 5 mm and the default print area of 70 mm, text may reach from 5 to 75 mm.
// Sixty W's are far wider than that, so some have to be dropped.
TEST_F(Hintalaput, AValueWiderThanThePrintAreaIsCutToItLeftOrRight)
{
    asiakaskortisto(1);
    jet::Database db = jet::OpenDatabase(KortistoTietokanta);
    db.Execute(QStringLiteral("UPDATE Asiakkaat SET Nimi = ?"), {vb::Variant(QString(60, u'W'))});
    db.Close();
    // Format 0 sets the text to the left edge and format 1 to the right one. The cut applies to
    // both, and only the edge the text must touch differs.
    for (const int muoto : {0, 1}) {
        SCOPED_TRACE(muoto);
        printer::Printer().clearRecording();
        aja([muoto](hintalaput& f) {
            f.txtVasenReunus->setText(QStringLiteral("5"));
            f.cboRivi(2)->setText(QStringLiteral("Nimi"));
            f.cboMuoto(2)->setListIndex(muoto);
            f.cmdTulosta(0)->press();
        });
        const auto nimi = alkavat(QStringLiteral("W"));
        ASSERT_EQ(nimi.size(), 1u);
        // Being shorter than 60 letters proves that the value was cut, not just printed past the
        // edge or in a smaller size.
        EXPECT_LT(nimi[0].text.size(), 60);
        EXPECT_LE(nimi[0].x2, 5 + 70 + 1e-6);
        if (muoto == 1)
            EXPECT_NEAR(nimi[0].x2, 5 + 70, 0.3);
        else
            EXPECT_NEAR(nimi[0].x, 5, 1e-6);
    }
}

// The weighted sum of the first twelve digits, with weights 1 and 3 in turn, is 89. The check
// digit must bring it to 90, so 1 is right and 2 is wrong.
TEST_F(Hintalaput, AnEanThatFailsItsCheckDrawsNoBarsWhileTheLinesPrint)
{
    asiakaskortisto(1);
    for (const char* koodi : {"4006381333931", "4006381333932"}) {
        SCOPED_TRACE(koodi);
        // The two codes differ only in the last digit, so that digit tells which of them is valid.
        const bool kelpaa = QByteArray(koodi).endsWith('1');
        jet::Database db = jet::OpenDatabase(KortistoTietokanta);
        db.Execute(QStringLiteral("UPDATE Asiakkaat SET Puhelin = ?"), {vb::Variant(QString::fromLatin1(koodi))});
        db.Close();
        printer::Printer().clearRecording();
        aja([](hintalaput& f) {
            f.cboViivaKoodi->setText(QStringLiteral("EAN13"));
            f.cboViivakoodiinTieto->setText(QStringLiteral("Puhelin"));
            f.cmdTulosta(0)->press();
        });
        // The text lines are printed whether or not the code is valid.
        EXPECT_TRUE(teksti(numero(1)));
        long viivoja = 0;
        // The comparison adds 1 for each recorded line and 0 for anything else. No other lines are
        // expected on the label, so any at all are bars.
        for (const auto& op : printer::Printer().recorded())
            viivoja += op.kind == printer::RecordedOp::Line;
        EXPECT_EQ(viivoja > 0, kelpaa);
        // Digits 2 to 7 are printed as a text of their own under the left half of the bars, so
        // this text must come and go with them.
        EXPECT_EQ(bool(teksti(QStringLiteral("006381"))), kelpaa);
    }
}

TEST_F(Hintalaput, OpeningShowsThePrinterTheListsAndTheDefaults)
{
    asiakaskortisto(1);
    aja([](hintalaput& f) {
        EXPECT_EQ(f.caption(), QStringLiteral("Hintalaput tuotteille- tarrat asiakkaille"));
        EXPECT_TRUE(f.lblTwipsPerPixelX->caption().startsWith(QStringLiteral("TwipsPerPixelX:")));
        EXPECT_TRUE(f.lblTwipsPerPixelY->caption().startsWith(QStringLiteral("TwipsPerPixelY:")));
        const double twips = printer::Printer().TwipsPerPixelX();
        // There are 1440 twips in an inch, so a printer with 2.4 twips to a dot would show 600.
        EXPECT_EQ(f.lblDPI->caption(), QStringLiteral("DPI:") + QString::number(1440 / twips));
        EXPECT_TRUE(f.lblDOTinInches->caption().startsWith(QStringLiteral("DOT inch ,")));
        EXPECT_EQ(f.cboFontName(5)->listCount(), printer::Printer().FontCount());
        EXPECT_EQ(f.cboFontName(5)->text(), QStringLiteral("Arial"));
        const jet::Fields kentat = KortistoRs.Fields();
        // An ASSERT, because the loop below reads the list by the index of the field.
        ASSERT_EQ(f.cboRivi(3)->listCount(), kentat.Count());
        for (int i = 0; i < kentat.Count(); ++i)
            EXPECT_EQ(f.cboRivi(3)->list(i), kentat(i).Name());
        EXPECT_EQ(f.cboRivi(3)->text(), QString());
        EXPECT_EQ(f.cboMuoto(2)->listCount(), 6);
        EXPECT_EQ(f.cboMuoto(2)->list(1), QStringLiteral("{   Oikea}"));
        // The barcode list has an empty choice before the fields, so it is one longer than a
        // line's list, and index 0 means no barcode.
        EXPECT_EQ(f.cboViivakoodiinTieto->list(0), QString());
        EXPECT_EQ(f.cboViivakoodiinTieto->listCount(), f.cboRivi(3)->listCount() + 1);
        EXPECT_EQ(f.cboViivaKoodi->text(), QStringLiteral("Code3/9"));
        EXPECT_EQ(f.cboViivaKoodi->list(1), QStringLiteral("EAN13"));
        const QStringList oletukset{f.txtVasenReunus->text(),          f.txtYlaReuna->text(),
                                    f.txtTulostusAlueenLeveys->text(), f.txtTulostusalueenKorkeus->text(),
                                    f.txtTarranLeveys->text(),         f.txtTarranKorkeus->text(),
                                    f.txtAlekkain->text(),             f.txtRinnan->text(),
                                    f.txtFontSize(1)->text(),          f.txtViivakoodinKorkeus->text(),
                                    f.txtTarraa->text(),               f.txtArkkia->text()};
        // The texts are compared as they stand, with a comma in 42,3 and a point in 1.8. Three
        // labels across and six down give the 18 places a sheet that the other tests count on.
        EXPECT_EQ(oletukset.join(u'|'), QStringLiteral("0|0|70|40|70|42,3|6|3|10|1.8|1|1"));
        // Neither option is chosen on opening; a print made so takes each record in turn.
        EXPECT_FALSE(f.optKutakin->value() || f.optSamaa->value());
        EXPECT_EQ(f.valitsefontti.count(), 3);
        EXPECT_EQ(f.cmdTulosta(1)->caption(), QStringLiteral("T&estaa"));
        EXPECT_EQ(f.cmdPeruuta->caption(), QStringLiteral("&Sulje"));
        f.cboRivi(2)->setText(QStringLiteral("Kauppa Oy"));
        f.Show();
        kuva(f, QStringLiteral("hintalaput"));
    });
}

// Two files supply the settings. The own file is read after the company's and so overrides it,
// while saving and printing must leave the company's file as it was.
TEST_F(Hintalaput, TheCompanyFileIsReadFirstTheOwnFileSecondAndOnlyTheOwnIsWritten)
{
    asiakaskortisto(1);
    const QString yhteinen = asetukset(QStringLiteral("hintalap.oma"));
    {
        QFile f(yhteinen);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Only two settings are in the company's file; the other controls keep their defaults.
        f.write("txtVasenReunus = 7\r\ntxtYlaReuna = 9\r\n");
    }
    // The bytes are kept for the comparison at the end, which would reveal even a rewrite with the
    // same settings in another form.
    const QByteArray ennen = pdfapu::lue(yhteinen);
    aja([](hintalaput& f) {
        EXPECT_EQ(f.txtVasenReunus->text(), QStringLiteral("7"));
        f.txtYlaReuna->setText(QStringLiteral("4"));
        // Ł and ź are outside Latin-1, so this text comes back whole only if the file is written
        // and read in an encoding that has them.
        f.cboRivi(2)->setText(QStringLiteral("Kauppa Łódź Oy"));
        f.cboRivi(3)->setText(QStringLiteral("Nimi"));
        f.cmdTallenna->press();
    });
    EXPECT_TRUE(QFile::exists(asetukset(QStringLiteral("hlak.oma"))));
    aja([](hintalaput& f) {
        EXPECT_EQ(f.txtVasenReunus->text(), QStringLiteral("7"));
        EXPECT_EQ(f.txtYlaReuna->text(), QStringLiteral("4"));
        EXPECT_EQ(f.cboRivi(2)->text(), QStringLiteral("Kauppa Łódź Oy"));
        // A typed text is restored without selecting anything in the list, whereas a field name
        // has to come back as the selected item. The next check reads it through listIndex for
        // that reason.
        EXPECT_EQ(f.cboRivi(2)->listIndex(), -1);
        EXPECT_EQ(f.cboRivi(3)->list(f.cboRivi(3)->listIndex()), QStringLiteral("Nimi"));
        f.txtYlaReuna->setText(QStringLiteral("6"));
        // The test print saves 6. The 1 typed after it is never saved, so the button that reads
        // the file again must bring back 6.
        f.cmdTulosta(1)->press();
        f.txtYlaReuna->setText(QStringLiteral("1"));
        f.cmdAlustaFormi->press();
        EXPECT_EQ(f.txtYlaReuna->text(), QStringLiteral("6")) << "the test wrote the file, Alusta formi read it";
    });
    EXPECT_EQ(pdfapu::lue(yhteinen), ennen);
}

// The window has to open even when there are no records; only printing is refused, with a message.
TEST_F(Hintalaput, AnEmptySetSaysSoAndPrintsNothing)
{
    asiakaskortisto(1);
    jet::Database db = jet::OpenDatabase(KortistoTietokanta);
    db.Execute(QStringLiteral("DELETE FROM Asiakkaat"));
    db.Close();
    forms::seams::expectMessage(QStringLiteral("Ei tulostettavaa."));
    // aja is not used here, because it first moves the set to a card and there is none.
    forms::seams::setModalDriver(QStringLiteral("hintalaput"), [](forms::Form& lomake) {
        auto& f = static_cast<hintalaput&>(lomake);
        f.cmdTulosta(0)->press();
        f.cmdPeruuta->press();
    });
    NaytaHintalaputNyt(KortistoRs.Clone(), QStringLiteral("ak"));
    EXPECT_TRUE(printer::Printer().jobs().empty());
    // The settings are written although nothing was printed.
    EXPECT_TRUE(QFile::exists(asetukset(QStringLiteral("hlak.oma"))));
}

TEST_F(Hintalaput, NoLineAndNoBarcodeChosenIsToldAndNothingIsPrinted)
{
    asiakaskortisto(3);
    const QString viesti = QStringLiteral("Tarralle ei ole valittu yhtään tulostuvaa tietoa. Valitse ainakin yhdelle "
                                          "riville tulostuva tieto (tai kirjoita teksti) tai valitse tieto "
                                          "viivakoodiin.");
    for (const int painike : {0, 1}) {
        SCOPED_TRACE(painike == 0 ? "print" : "test");
        forms::seams::expectMessage(viesti);
        aja([&](hintalaput& f) {
            f.cboRivi(1)->setText(QString());
            f.cboViivakoodiinTieto->setListIndex(0);
            f.optKutakin->setValue(true);
            // Counted just before the press, so that the check below proves this press showed
            // exactly one box. The list goes on growing from one round to the next.
            const qsizetype ruutuja = forms::seams::shownBoxes().size();
            f.cmdTulosta(painike)->press();
            // A failed ASSERT leaves only this function; the driver in aja still closes the
            // window.
            ASSERT_EQ(forms::seams::shownBoxes().size(), ruutuja + 1);
            EXPECT_EQ(forms::seams::shownBoxes().last().prompt, viesti);
            // Still open for a choice.
            EXPECT_TRUE(f.visible());
            kuva(f, QStringLiteral("hintalaput-ei-tietoa"));
        });
        EXPECT_TRUE(printer::Printer().jobs().empty());
    }
    // A barcode alone is something to print.
    aja([](hintalaput& f) {
        f.cboRivi(1)->setText(QString());
        f.cboViivakoodiinTieto->setText(QStringLiteral("Numero"));
        f.optKutakin->setValue(true);
        f.cmdTulosta(1)->press();
    });
    // The refused presses made no job, so the barcode's test print is the only one.
    EXPECT_EQ(printer::Printer().jobs().size(), 1u);
}

// The font dialog is not really shown: its answers are queued beforehand, one for each press.
TEST_F(Hintalaput, TheFontButtonFillsTheLineAndCancelLeavesIt)
{
    asiakaskortisto(1);
    aja([](hintalaput& f) {
        forms::seams::nextFont(QStringLiteral("Courier New"), 12, true, false);
        f.valitsefontti(2)->press();
        EXPECT_EQ(f.cboFontName(2)->text(), QStringLiteral("Courier New"));
        EXPECT_EQ(f.txtFontSize(2)->text(), QStringLiteral("12"));
        EXPECT_EQ(f.optBold(2)->value(), forms::CheckBox::vbChecked);
        forms::seams::nextCancel();
        f.valitsefontti(2)->press();
        // After the cancel the line must still have what the first choice gave it.
        EXPECT_EQ(f.cboFontName(2)->text(), QStringLiteral("Courier New"));
        const auto nayttoja = forms::seams::dialogsShown();
        ASSERT_EQ(nayttoja.size(), 2);
        EXPECT_EQ(nayttoja.back().kind, QStringLiteral("font"));
        // The flags are masked, so the dialog may have others set as long as the one for printer
        // fonts is among them.
        EXPECT_EQ(nayttoja.back().flags & forms::cdlCFPrinterFonts, forms::cdlCFPrinterFonts);
    });
}

// The menu function is called directly, so the window must take its record and settings name from
// the row view and not from the test.
TEST_F(Hintalaput, TheRowViewMenuOpensTheWindowOnItsCurrentCardWithTheWorkPhase)
{
    asiakaskortisto(4);
    // Must come before RivitilaHintalaput, which reaches the window through this connection.
    se_KytkeHintalaput();
    KortistoRs.MoveFirst();
    KortistoRs.MoveNext();
    // Two steps from the first record lead to the third card, 1003.
    KortistoRs.MoveNext();
    QString nahty;
    forms::seams::setModalDriver(QStringLiteral("hintalaput"), [&nahty](forms::Form& lomake) {
        auto& f = static_cast<hintalaput&>(lomake);
        // Read while the window is open: the number comes from the record the window stands on,
        // and the label shows the settings name it was opened with.
        nahty = f.dat->Recordset()(QStringLiteral("Numero")).Value().toString() + u' ' + f.lblAction->caption();
        f.optSamaa->setValue(true);
        f.cboRivi(1)->setText(QStringLiteral("Nimi"));
        f.cmdTulosta(1)->press();
        f.cmdPeruuta->press();
    });
    RivitilaHintalaput();
    EXPECT_EQ(nahty, QStringLiteral("1003 ak"));
    // "The same" on one sheet fills all 18 places with the current card.
    EXPECT_EQ(alkavat(QStringLiteral("Asiakas 3")).size(), 18u);
}

// The set is left on its last row, 1004. The window must open there, but printing "each" must
// still start from the set's first row.
TEST_F(Hintalaput, TheFilteredSetsTwoMenusOpenItOnTheSetsCurrentRow)
{
    asiakaskortisto(5);
    jet::OpenDatabase(KortistoTietokanta)
        .Execute(QStringLiteral("INSERT INTO zzRajattu SELECT * FROM Asiakkaat WHERE Numero IN ('1002', '1004')"));
    se_KytkeHintalaput();
    frmRajattu& rajattuIkkuna = rajattu();
    rajattuIkkuna.datRajattu->Recordset().MoveLast();
    for (forms::MenuItem* valikko : {rajattuIkkuna.mnuHintalaput, rajattuIkkuna.mnuTarratArkille}) {
        SCOPED_TRACE(valikko->caption().toStdString());
        // Both menus print the same names, so the first one's texts would otherwise be counted
        // again for the second.
        printer::Printer().clearRecording();
        QString nahty;
        forms::seams::setModalDriver(QStringLiteral("hintalaput"), [&nahty](forms::Form& lomake) {
            auto& f = static_cast<hintalaput&>(lomake);
            nahty = f.dat->Recordset()(QStringLiteral("Numero")).Value().toString() + u' ' + f.lblAction->caption();
            f.optKutakin->setValue(true);
            f.cboRivi(1)->setText(QStringLiteral("Nimi"));
            f.cmdTulosta(0)->press();
            f.cmdPeruuta->press();
        });
        valikko->choose();
        EXPECT_EQ(nahty, QStringLiteral("1004 ak"));
        QStringList nimet;
        for (const auto& op : alkavat(QStringLiteral("Asiakas")))
            nimet << op.text;
        EXPECT_EQ(nimet, (QStringList{QStringLiteral("Asiakas 2"), QStringLiteral("Asiakas 4")}));
    }
}

// The file name is made of "hl" and the settings name, so "SQL3" saves to hlSQL3.oma and leaves
// the customers' hlak.oma unmade.
TEST_F(Hintalaput, TheSqlReportsSettingsNameHasItsOwnFile)
{
    asiakaskortisto(1);
    forms::seams::setModalDriver(QStringLiteral("hintalaput"), [](forms::Form& lomake) {
        auto& f = static_cast<hintalaput&>(lomake);
        f.cmdTallenna->press();
        f.cmdPeruuta->press();
    });
    NaytaHintalaputNyt(KortistoRs.Clone(), QStringLiteral("SQL3"));
    EXPECT_TRUE(QFile::exists(asetukset(QStringLiteral("hlSQL3.oma"))));
    EXPECT_FALSE(QFile::exists(asetukset(QStringLiteral("hlak.oma"))));
}

// Two kinds of failure: a setting that can't be laid out, and a printer that can't write. Both
// must leave no job open and give a single report.
TEST_F(Hintalaput, AFailureEndsTheJobAndIsReportedOnce)
{
    asiakaskortisto(2);
    aja([](hintalaput& f) {
        // With no labels across, no place can be worked out for a label.
        f.txtRinnan->setText(QStringLiteral("0"));
        f.cmdTulosta(0)->press();
    });
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(testtuki::raporttirivi(raportit.front()), QStringLiteral("281|KoRsTulosta|TarratPaperille"));
    EXPECT_FALSE(printer::Printer().jobOpen());
    // Emptied so that the count for the second failure starts from zero again.
    raportit.clear();

    auto laite = *printer::findDevice(printer::pdfPrinterName());
    laite.name = QStringLiteral("Rikki");
    // The printer's folder is an ordinary file, so no PDF can be created inside it.
    laite.folder = kirjoitaTiedosto(tilapaisKansio() + QStringLiteral("eikansio"), "x");
    printer::addPdfPrinter(laite);
    ASSERT_TRUE(printer::Printer().selectDevice(laite.name));
    aja([](hintalaput& f) { f.cmdTulosta(0)->press(); });
    ASSERT_EQ(raportit.size(), 1) << "the line's primitive reports it, the labels stop";
    EXPECT_FALSE(printer::Printer().jobOpen());
}

} // namespace

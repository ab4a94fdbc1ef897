// Numbers invoice entry cannot take, in a new user's invoice entry: a
// quantity no double holds typed into the row grid, an invoice discount
// percent far past the money range, typed into the sum grid or brought by
// the customer's card, and a text in a row's number cell that is no number.
// Each is refused where it enters, in Finnish, nothing of it reaches the
// saved invoice, no error leaves the window's handlers, and the invoice
// saved afterwards agrees with itself.

#include "uusiyritystesti.h"

#include "invoicing/rows/frmLsHakutulos.h"
#include "invoicing/rows/tuotehaku.h"
#include "platform/forms/unboundgrid.h"
#include "shared/values/pyoristys.h"

#include <QApplication>

using namespace kolvek;

namespace {

const QString Rivilla =
    QStringLiteral("Liian suuri luku. Tuoterivin luvut ja laskun summat saavat olla enintään 922 337 203 685 477.");

class SuuretLuvut : public testtuki::UusiYritysTesti {
protected:
    // The first customer and the first product from the pick lists: one
    // row of quantity 1.
    kolvek::frmLasku& laskuAlulle()
    {
        avaaYritys("l");
        auto& lasku = forms::get<kolvek::frmLasku>();
        forms::get<kolvek::frmAsiakas>().grdAsiakas->setRow(0);
        forms::get<kolvek::frmAsiakas>().grdAsiakas->DblClick();
        forms::get<kolvek::frmTuote>().grdTuote->setRow(0);
        forms::get<kolvek::frmTuote>().grdTuote->DblClick();
        return lasku;
    }

    // A click on "Tallenna": the focus goes to the button first.
    static void tallenna(kolvek::frmLasku& lasku)
    {
        forms::seams::expectMessage(QStringLiteral("Tyhjennetäänkö laskunsyöttöikkuna?"), forms::vbYes);
        lasku.cmdTallenna->setFocus();
        QApplication::processEvents();
        lasku.cmdTallenna->press();
        QApplication::processEvents();
    }

    // The saved invoice: its rows' quantities and gross amounts, then the
    // header's discount percent, discount and total, and the ledger's amount.
    QStringList tallennettu() const
    {
        QStringList t;
        jet::Database kanta = jet::OpenDatabase(laskutuskanta());
        const QString kyselyt[] = {
            QStringLiteral("SELECT Määrä, [brutto mk] FROM Tuoterivit"),
            QStringLiteral("SELECT [Ale %], [Ale mk], Loppusumma FROM Laskuotsikot"),
            QStringLiteral("SELECT [Laskutettu mk] FROM Reskontra"),
        };
        for (const QString& kysely : kyselyt) {
            jet::Recordset rs = kanta.OpenRecordset(kysely, jet::dbOpenSnapshot);
            for (; !rs.Eof(); rs.MoveNext()) {
                QStringList arvot;
                for (int i = 0; i < rs.Fields().Count(); ++i)
                    arvot << rs(i).Value().toStringOr(QStringLiteral("<Null>"));
                t << arvot.join(u'|');
            }
            rs.Close();
        }
        return t;
    }

    // The saved invoice deleted and the invoice window opened anew.
    void alusta()
    {
        jet::Database kanta = jet::OpenDatabase(laskutuskanta());
        for (const char* taulu : {"Laskuotsikot", "Tuoterivit", "ALV-erittely", "Reskontra"})
            kanta.Execute(QStringLiteral("DELETE * FROM [%1]").arg(QString::fromLatin1(taulu)));
        kanta.Close();
        tyovaiheeseen("l");
    }
};

TEST_F(SuuretLuvut, AQuantityNoDoubleHoldsIsRefusedAndTheInvoiceIsSavedAsItStands)
{
    // Stored with Enter, or left in the cell for the click on "Tallenna".
    for (const bool enter : {true, false}) {
        SCOPED_TRACE(enter ? "Enter" : "Tallenna");
        kolvek::frmLasku& lasku = laskuAlulle();
        forms::DataGrid& g = *lasku.grdTuoterivit;
        g.setFocus();
        g.setRow(0);
        g.setCol(3);
        forms::seams::expectMessage(Rivilla);
        forms::SendKeys(QString(310, u'9') + (enter ? QStringLiteral("{ENTER}") : QString()), true);
        QApplication::processEvents();
        EXPECT_EQ(forms::seams::pendingExpectations().isEmpty(), enter);
        tallenna(lasku);
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        EXPECT_TRUE(raportit.isEmpty());
        EXPECT_EQ(tallennettu(), (QStringList{"1|12,55", "0|0|12,55", "12,55"}));
        alusta();
    }
}

TEST_F(SuuretLuvut, ADiscountPastTheMoneyRangeIsRefusedTypedOrFromTheCardAndTheSavedDiscountAgrees)
{
    // The card file stores any number, as a CSV merge does.
    jet::OpenDatabase(asiakaskortisto()).Execute(QStringLiteral("UPDATE Asiakkaat SET Alennus = 1e308"));
    forms::seams::expectMessage(QStringLiteral("Asiakkaan alennusprosentti 1E+308 on liian suuri: laskun alennus ja "
                                               "summat saavat olla enintään 922 337 203 685 477. Laskulle ei tullut "
                                               "alennusta."));
    kolvek::frmLasku& lasku = laskuAlulle();
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    kirjoita(*lasku.grdTuoterivit, 0, QStringLiteral("Määrä"), QStringLiteral("2"));
    forms::UnboundGrid& summat = *lasku.grdSummat;
    summat.setFocus();
    summat.setRow(1);
    summat.setCol(1);
    forms::seams::expectMessage(
        QStringLiteral("Liian suuri luku. Laskun alennus ja summat saavat olla enintään 922 337 203 685 477."));
    forms::SendKeys(QStringLiteral("1e308{ENTER}"), true);
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    forms::SendKeys(QStringLiteral("10{ENTER}"), true);
    QApplication::processEvents();
    tallenna(lasku);
    EXPECT_TRUE(raportit.isEmpty());
    // 2 x 12,55 less its tenth.
    EXPECT_EQ(tallennettu(), (QStringList{"2|25,1", "10|2,51|22,59", "22,59"}));
}

// A product card priced past the money range (its register once took
// such a price, as re-pricing and the merges did) taken into a row by its
// number, from the pick list or from the search's hit window: the row
// refuses the card's price as it refuses a typed one, in a box; the number
// typed keeps its row without the card's numbers, the pick list and the
// hit window add no row. A price just inside is taken: the invoice's other
// row is at 0, so that the total stays inside too. The invoice saved
// afterwards holds no number past the range and agrees with itself.
TEST_F(SuuretLuvut, ACardsPricePastTheMoneyRangeIsRefusedAsATypedOneAndTheSavedInvoiceAgrees)
{
    enum class Tie { Numero, Poimintalista, Hakutulos };
    const QString sisalla = QStringLiteral("922337203685477");
    const struct {
        const char* miksi;
        Tie tie;
        const char* hinta;
        QStringList tallennettu;
    } tapaukset[] = {
        {"number, 1e308", Tie::Numero, "1e308", {"1|0", "<Null>|<Null>", "0|0|0", "0"}},
        {"number, just past", Tie::Numero, "922337203685478", {"1|0", "<Null>|<Null>", "0|0|0", "0"}},
        {"number, just inside", Tie::Numero, "922337203685477", {}},
        {"pick list, 1e308", Tie::Poimintalista, "1e308", {"1|0", "0|0|0", "0"}},
        {"pick list, just past", Tie::Poimintalista, "922337203685478", {"1|0", "0|0|0", "0"}},
        {"pick list, just inside", Tie::Poimintalista, "922337203685477", {}},
        {"hit window, 1e308", Tie::Hakutulos, "1e308", {"1|0", "0|0|0", "0"}},
        {"hit window, just past", Tie::Hakutulos, "922337203685478", {"1|0", "0|0|0", "0"}},
        {"hit window, just inside", Tie::Hakutulos, "922337203685477", {}},
    };
    jet::OpenDatabase(tuotekortisto()).Execute(QStringLiteral("UPDATE Tuotteet SET Myyntihinta = 0 WHERE Tuotenumero = '1'"));
    int sisallaTallennettuja = 0;
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.miksi);
        const bool otetaan = QString::fromLatin1(t.hinta) == sisalla;
        jet::OpenDatabase(tuotekortisto())
            .Execute(QStringLiteral("UPDATE Tuotteet SET Myyntihinta = %1, ALVkoodi = 0 WHERE Tuotenumero = '3'")
                         .arg(QString::fromLatin1(t.hinta)));
        kolvek::frmLasku& lasku = laskuAlulle();
        if (!otetaan)
            forms::seams::expectMessage(Rivilla);
        forms::DataGrid& g = *lasku.grdTuoterivit;
        switch (t.tie) {
        case Tie::Numero:
            kirjoita(g, 1, QStringLiteral("Tuotenumero"), QStringLiteral("3"));
            break;
        case Tie::Poimintalista:
            forms::get<kolvek::frmTuote>().grdTuote->setRow(2);
            forms::get<kolvek::frmTuote>().grdTuote->DblClick();
            break;
        case Tie::Hakutulos:
            // F8 on the new row's number, the hit taken by a double click.
            g.setFocus();
            g.setRow(1);
            kolvek::HaeTuotteetHakutulokseen(0, QStringLiteral("3"));
            forms::get<kolvek::frmLsHakutulos>().grdHakutulos->DblClick();
            break;
        }
        QApplication::processEvents();
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        // A second sale at the edge would take the cards' money counters
        // past the range: they keep their values, told after the save.
        if (otetaan && sisallaTallennettuja++ > 0)
            forms::seams::expectMessage(QStringLiteral(
                "Liian suuri luku. Nämä kortistojen laskurit jäivät ennalleen:\n"
                "Asiakas 101, Ostanut mk: Asiakkaan ostot saavat olla enintään 922 337 203 685 477.\n"
                "Tuote 3, Myyty mk: Tuotteen hinnat saavat olla enintään 922 337 203 685 477."));
        tallenna(lasku);
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        EXPECT_TRUE(raportit.isEmpty());
        const QString kortilta = QStringLiteral("1|") + sisalla;
        const QStringList odotettu =
            otetaan ? QStringList{QStringLiteral("1|0"), kortilta, "0|0|" + sisalla, sisalla} : t.tallennettu;
        EXPECT_EQ(tallennettu(), odotettu);
        if (forms::Form* haku = forms::findForm(QStringLiteral("frmLsHakutulos")))
            forms::Unload(haku);
        alusta();
    }
}

const QString EiLukua =
    QStringLiteral("Virheellinen luku. Syötä yksi luku ilman tuhaterottimia, esimerkiksi 1234,5 tai -2.");

// Texts of digits, separators and minus signs only that are still no
// number, typed into the quantity or pasted there, and left in the cell for
// the click on "Tallenna": each refused as the focus leaves the cell, the
// invoice saved with the quantity it had. A whole and a decimal number are
// taken.
TEST_F(SuuretLuvut, ANumberCellTextThatIsNoNumberIsRefusedAndTheInvoiceIsSavedAsItStands)
{
    const struct {
        const char* teksti;
        bool liitetaan; // pasted: a typed "." becomes the decimal comma
        const char* rivi; // the saved row; none for a refused text
    } tapaukset[] = {
        {"1-2", false, nullptr},   {"1,2,3", false, nullptr}, {"1.2.3", false, nullptr},
        {"1.2.3", true, nullptr},  {"--", false, nullptr},    {"1.234,5", true, nullptr},
        {"1,234,5", false, nullptr}, {"3", false, "3|37,65"},   {"2,5", false, "2,5|31,38"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(std::string(t.teksti) + (t.liitetaan ? " liitetty" : ""));
        kolvek::frmLasku& lasku = laskuAlulle();
        forms::DataGrid& g = *lasku.grdTuoterivit;
        g.setFocus();
        g.setRow(0);
        g.setCol(3);
        if (t.liitetaan) {
            forms::clipboardSetText(QString::fromLatin1(t.teksti));
            g.setEditActive(true);
            forms::SendKeys(QStringLiteral("^a^v"), true);
        } else {
            forms::SendKeys(QString::fromLatin1(t.teksti), true);
        }
        QApplication::processEvents();
        EXPECT_EQ(g.text(), QString::fromLatin1(t.teksti).replace(u'.', t.liitetaan ? u'.' : u','));
        if (!t.rivi)
            forms::seams::expectMessage(EiLukua);
        tallenna(lasku);
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        EXPECT_TRUE(raportit.isEmpty());
        const QString rivi = QString::fromLatin1(t.rivi ? t.rivi : "1|12,55");
        const QString summa = rivi.section(u'|', 1);
        EXPECT_EQ(tallennettu(), (QStringList{rivi, "0|0|" + summa, summa}));
        alusta();
    }
}

// Typed and stored with Enter: refused as it is typed, the cell left in
// editing at what the row holds, nothing stored; the invoice is saved with
// what stands.
TEST_F(SuuretLuvut, ANumberCellTextThatIsNoNumberIsRefusedWhenStoredWithEnter)
{
    kolvek::frmLasku& lasku = laskuAlulle();
    forms::DataGrid& g = *lasku.grdTuoterivit;
    for (const char* teksti : {"1-2", "1,2,3", "--", "-", "1,234,5"}) {
        SCOPED_TRACE(teksti);
        g.setFocus();
        g.setRow(0);
        g.setCol(3);
        forms::seams::expectMessage(EiLukua);
        forms::SendKeys(QString::fromLatin1(teksti) + QStringLiteral("{ENTER}"), true);
        QApplication::processEvents();
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        EXPECT_TRUE(g.editActive());
        EXPECT_EQ(g.text(), "1");
    }
    tallenna(lasku);
    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_EQ(tallennettu(), (QStringList{"1|12,55", "0|0|12,55", "12,55"}));
}

// A cell the work table refuses as the row is written (a name longer than
// its column) is reported by the row grid's handler and dropped: it is not
// written again, outside every handler, when the cell or the row is left.
TEST_F(SuuretLuvut, ACellTheTableRefusesIsReportedInItsHandlerAndNotWrittenAgain)
{
    // Stored with Enter, or left in the cell for the click on "Tallenna".
    for (const bool enter : {true, false}) {
        SCOPED_TRACE(enter ? "Enter" : "Tallenna");
        kolvek::frmLasku& lasku = laskuAlulle();
        forms::DataGrid& g = *lasku.grdTuoterivit;
        g.setFocus();
        g.setRow(0);
        g.setCol(2);
        forms::SendKeys(QString(300, u'n') + (enter ? QStringLiteral("{ENTER}") : QString()), true);
        QApplication::processEvents();
        tallenna(lasku);
        ASSERT_EQ(raportit.size(), 1);
        EXPECT_EQ(testtuki::raporttirivi(raportit[0]), "5102|frmLasku|grdTuoterivit_AfterColUpdate");
        EXPECT_EQ(raportit[0].numero, 3163);
        raportit.clear();
        EXPECT_EQ(tallennettu(), (QStringList{"1|12,55", "0|0|12,55", "12,55"}));
        alusta();
    }
}

} // namespace

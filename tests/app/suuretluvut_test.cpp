// Numbers too big for money in a new user's invoice entry: a quantity no
// double holds typed into the row grid, and an invoice discount percent far
// past the money range, typed into the sum grid or brought by the
// customer's card. Each is refused where it enters, in Finnish, nothing of
// it reaches the saved invoice, no error leaves the window's handlers, and
// the invoice saved afterwards agrees with itself.

#include "uusiyritystesti.h"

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
        jet::OpenDatabase(laskutuskanta()).Execute(QStringLiteral("DELETE * FROM Laskuotsikot"));
        for (const char* taulu : {"Tuoterivit", "ALV-erittely", "Reskontra"})
            jet::OpenDatabase(laskutuskanta())
                .Execute(QStringLiteral("DELETE * FROM [%1]").arg(QString::fromLatin1(taulu)));
        tyovaiheeseen("l");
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

} // namespace

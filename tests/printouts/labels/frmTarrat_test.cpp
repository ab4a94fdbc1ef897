// "Tarrat": the numbers across and down, the register's labels it starts,
// and the sheet as printed.

#include "printouts/labels/frmTarrat.h"

#include "platform/forms/seams.h"
#include "platform/printer/printerobject.h"
#include "shared/state/ohjelmatila.h"
#include "support/kansiot.h"
#include "support/pdfapu.h"

#include "../../registers/labels/tarratesti.h"

#include <QApplication>
#include <QFile>

using namespace kolvek;

namespace {

// Fixture for tests that drive the modal dialog. A driver is stored under the form's name first,
// then NaytaTarratNyt opens the dialog and the driver types and presses a button in it. Afterwards
// the test reads the texts the printer recorded. The driver is taken away before the base class
// tears down.
class Tarrat : public testtuki::TarraTesti {
protected:
    void TearDown() override
    {
        forms::seams::clearModalDriver(QStringLiteral("frmTarrat"));
        TarraTesti::TearDown();
    }

    // "&Tarrat..." of the row view with the numbers typed (empty: as shown).
    void tulosta(const QString& saroja = {}, const QString& riveja = {})
    {
        // The strings are captured by value, so the driver owns its copies whenever the form calls
        // it. It has to be set before NaytaTarratNyt, because the dialog is modal and nothing else
        // would press a button in it.
        forms::seams::setModalDriver(QStringLiteral("frmTarrat"), [=](forms::Form& lomake) {
            auto& f = static_cast<frmTarrat&>(lomake);
            if (!saroja.isEmpty())
                f.txtSaroja->setText(saroja);
            if (!riveja.isEmpty())
                f.txtRiveja->setText(riveja);
            // The picture is taken only when the number across is left as shown, so it shows the
            // dialog with its defaults.
            if (saroja.isEmpty())
                kuva(f, QStringLiteral("frmTarrat"));
            f.cmdOK->press();
        });
        NaytaTarratNyt(QStringLiteral("frmRivitila"));
    }
};

// The defaults 3 across and 7 down give 21 labels a sheet, so card 22 is the first of sheet 2 and
// must share card 1's coordinates.
TEST_F(Tarrat, ThreeAndSevenOver22CardsPutThe22ndAtTheTopLeftOfPage2)
{
    asiakaskortisto(22);
    tulosta();
    const auto ensimmainen = teksti(QStringLiteral("Asiakas 1"));
    const auto viimeinen = teksti(QStringLiteral("Asiakas 22"));
    ASSERT_TRUE(ensimmainen && viimeinen);
    EXPECT_EQ(viimeinen->page, 2);
    EXPECT_DOUBLE_EQ(viimeinen->x, ensimmainen->x);
    EXPECT_DOUBLE_EQ(viimeinen->y, ensimmainen->y);
    // An A4 sheet is 21 by 29.7 cm: a label is 21 / 3 = 7 cm wide and 29.7 / 7, about 4.24 cm,
    // high. Card 4 starts the second row.
    EXPECT_NEAR(teksti(QStringLiteral("Asiakas 2"))->x - ensimmainen->x, 7.0, 1e-6);
    EXPECT_NEAR(teksti(QStringLiteral("Asiakas 4"))->y - ensimmainen->y, 29.7 / 7, 1e-6);

    const QString pdf = printer::Printer().lastOutputFile();
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(pdfapu::sivukoot(pdf).size(), 2);
    // The picture is optional and comes last, so a skip here loses none of the checks above.
    if (const QString kansio = testtuki::kuvaKansio(QStringLiteral("tarrat")); !kansio.isEmpty()) {
        if (!pdfapu::pdftoppmLoytyy())
            GTEST_SKIP() << "pdftoppm puuttuu: arkkia ei piirretty kuvaksi";
        for (int sivu = 1; sivu <= 2; ++sivu)
            pdfapu::renderoi(pdf, sivu, 80, kansio + QStringLiteral("tarra-arkki-%1.png").arg(sivu));
    }
}

TEST_F(Tarrat, TheDialogStaysLoadedWithTheNumbersLastUsed)
{
    asiakaskortisto(2);
    tulosta(QStringLiteral("2"), QStringLiteral("5"));
    frmTarrat& f = forms::get<frmTarrat>();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.txtSaroja->text(), QStringLiteral("2"));
    EXPECT_EQ(f.txtRiveja->text(), QStringLiteral("5"));
    EXPECT_EQ(f.caption(), QStringLiteral("Tarrat"));
    EXPECT_EQ(f.lblOhje->caption(), QStringLiteral("Montako tarraa on arkilla?"));
    // Unloading drops the typed 2 and 5, and the next get brings a form with the defaults 3 and 7.
    // Hiding alone keeps them, as the checks above show.
    forms::Unload(f);
    EXPECT_EQ(forms::get<frmTarrat>().txtSaroja->text(), QStringLiteral("3"));
    EXPECT_EQ(forms::get<frmTarrat>().txtRiveja->text(), QStringLiteral("7"));
}

TEST_F(Tarrat, TheNumbersAreReadFromTheStartOfTheTextRoundedHalfToEven)
{
    struct Tapaus {
        const char* saroja;
        double leveys;
    };
    asiakaskortisto(2);
    // The step from label 1 to label 2 reveals the number used: "2.5" gives 2 and a step of 10.5
    // cm, "3.5" gives 4 and 5.25 cm. "4 kpl" is read up to the space and "2,9" up to the comma, so
    // the latter gives 2, not 3.
    for (const Tapaus t : {Tapaus{"2.5", 21.0 / 2}, Tapaus{"3.5", 21.0 / 4}, Tapaus{"4 kpl", 21.0 / 4},
                           Tapaus{"2,9", 21.0 / 2}}) {
        SCOPED_TRACE(t.saroja);
        // Without this the labels of the previous case would still be among the recorded texts.
        printer::Printer().clearRecording();
        tulosta(QString::fromUtf8(t.saroja));
        const auto a = teksti(QStringLiteral("Asiakas 1"));
        const auto b = teksti(QStringLiteral("Asiakas 2"));
        ASSERT_TRUE(a && b);
        EXPECT_NEAR(b->x - a->x, t.leveys, 1e-6);
    }
}

TEST_F(Tarrat, FromTheFilteredSetOnlyItsRowsArePrinted)
{
    asiakaskortisto(5);
    // The rows are added through a separate connection that is closed before the filtered window
    // is asked for.
    jet::Database db = jet::OpenDatabase(KortistoTietokanta);
    db.Execute(QStringLiteral("INSERT INTO zzRajattu SELECT * FROM Asiakkaat WHERE Numero IN ('1002', '1004')"));
    db.Close();
    rajattu();
    forms::seams::setModalDriver(QStringLiteral("frmTarrat"),
                                 [](forms::Form& f) { static_cast<frmTarrat&>(f).cmdOK->press(); });
    NaytaTarratNyt(QStringLiteral("frmRajattu"));
    QStringList nimet;
    for (const auto& op : printer::Printer().recorded()) {
        if (op.kind == printer::RecordedOp::Text && op.text.startsWith(QStringLiteral("Asiakas")))
            nimet << op.text;
    }
    // Comparing the whole list checks the order too, and that customers 1, 3 and 5 stay out.
    EXPECT_EQ(nimet, (QStringList{QStringLiteral("Asiakas 2"), QStringLiteral("Asiakas 4")}));
    EXPECT_EQ(TarrojenLahde, QStringLiteral("frmRajattu"));
}

TEST_F(Tarrat, PeruutaPrintsNothing)
{
    asiakaskortisto(2);
    forms::seams::setModalDriver(QStringLiteral("frmTarrat"),
                                 [](forms::Form& f) { static_cast<frmTarrat&>(f).cmdPeruuta->press(); });
    NaytaTarratNyt(QStringLiteral("frmRivitila"));
    EXPECT_FALSE(teksti(QStringLiteral("Asiakas 1")));
}

} // namespace

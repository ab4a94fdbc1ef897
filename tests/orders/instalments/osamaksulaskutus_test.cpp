// The instalment invoicing run: one invoice per customer and instalment in
// that order, the schedule's dates, the two row modes, the template's
// header kept, and the step number of its error report.

#include "orders/instalments/osamaksulaskutus.h"

#include "invoicing/header/asiakashaku.h"
#include "invoicing/instalments/frmOsamaksu2.h"
#include "invoicing/instalments/osamaksutesti.h"
#include "orders/batchrun/eraajontaytto.h"
#include "orders/serial/sarjatesti.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "support/raportit.h"

using namespace kolvek;
using namespace testtuki;

namespace {

// Asked before the first dialog when the window has no customer number. Yes goes on to the
// dialogs, No ends the run there.
const QString Tyhja =
    QStringLiteral("Asiakasnumero on tyhjä. Haluatko siis luoda osamaksulaskut kokonaiselle kortistolle?");

// Drives the whole instalment run without a user: dialogit() scripts both dialogs,
// OsamaksulaskutusNyt() runs, and laskut() and rivit() read the stored invoices back as text
// lines. The customers come either from the card file made by teeKortisto() or from the number in
// the window.
class Osamaksulaskutus_ : public SarjaTesti {
protected:
    void SetUp() override
    {
        SarjaTesti::SetUp();
        se_KytkeOsamaksulaskutus();
        // The discount of 15 is there to be ignored: the invoices made for this customer are
        // expected to carry 0.
        jet::OpenDatabase(asiakaskortisto())
            .Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi, Osoite, Alennus) VALUES ('100', 'Virta Oy', "
                                    "'Katu 100', 15)"));
    }

    QString kortisto() const { return yritysKansio() + QStringLiteral("erat.zoc"); }

    // A card file of the two customers 1 and 2; without Puhelin when asked.
    void teeKortisto(bool puhelin = true)
    {
        jet::Database k = jet::CreateDatabase(kortisto(), JetKieliasetus);
        // Without Puhelin the table has only five columns, and the run fails when it works on the
        // card file. The error test relies on this.
        k.Execute(puhelin ? fe_KortistonLuontilause(QStringLiteral("Asiakkaat"), AsiakkaatSarakkeet())
                          : QStringLiteral("CREATE TABLE Asiakkaat (Numero TEXT (20), Nimi TEXT (50), Lisänimi TEXT "
                                           "(50), Osoite TEXT (50), Paikka TEXT (50))"));
        // The numbers are stored with two trailing blanks, as "1  ", while the invoices are
        // expected to carry plain "1".
        for (const char* n : {"1", "2"})
            k.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi, Osoite) VALUES (?, ?, ?)"),
                      {QString::fromLatin1(n) + QStringLiteral("  "), QStringLiteral("Asiakas ") + QString::fromLatin1(n),
                       QStringLiteral("Tie ") + QString::fromLatin1(n)});
        k.Close();
    }

    // The two dialogs answered: the example plan in the chosen row mode,
    // the schedule for every customer of the card file or for the window's.
    void dialogit(bool tekstirivit, bool kaikille)
    {
        // The driver runs later, when the dialog is shown, so the choices are captured by value;
        // the parameters of this function are gone by then.
        forms::seams::setModalDriver(QStringLiteral("frmOsamaksu1"), [=](forms::Form& f) {
            auto& d = static_cast<frmOsamaksu1&>(f);
            // The plan filled in here gives three instalments of 100, as the expected rows show.
            leasingSuunnitelma(d);
            (tekstirivit ? d.optTuoterivit2 : d.optTuoterivitLsIkkunasta)->setValue(true);
            kuva(d, "osamaksulaskutus", "frmOsamaksu1");
            d.cmdJatka->press();
        });
        // Captures this as well, because kortisto() is called when the second dialog opens.
        forms::seams::setModalDriver(QStringLiteral("frmOsamaksu2"), [=, this](forms::Form& f) {
            auto& d = static_cast<frmOsamaksu2&>(f);
            (kaikille ? d.optKaikille : d.optAsiakkaalle)->setValue(true);
            d.txtAsiakaskortisto->setText(kortisto());
            kuva(d, "osamaksulaskutus", "frmOsamaksu2");
            d.cmdLuo->press();
        });
    }

    // number|customer|name|date|term|due date|Viitteenne|discount %
    QStringList laskut() const
    {
        // Val sorts the identifiers as numbers, so that 10 would come after 9 and not after 1.
        return sarake(QStringLiteral("SELECT Laskunnumero, Asiakasnumero, Laskutusnimi, Päivämäärä, Maksuehto, "
                                     "Eräpäivä, Viitteenne, [Ale %] FROM Laskuotsikot ORDER BY Val(Laskuntunniste)"));
    }
    QStringList rivit(const QString& numero) const
    {
        return sarake(QStringLiteral("SELECT Nimike, Määrä, [a-hinta], [netto mk] FROM Tuoterivit WHERE "
                                     "Laskunnumero = '") +
                      numero + QStringLiteral("' ORDER BY Val(Järjestys)"));
    }
};

TEST_F(Osamaksulaskutus_, TextRowsForTwoCustomersMakeEachCustomersInstalmentsInTurnWithTwoRowsEach)
{
    teeKortisto();
    UusiLasku();
    // The first row of this header grid is Viitteenne. It is set once in the window and must come
    // back on all six invoices.
    AsetaOtsikkotieto(Otsikkogridi::Ots2, 0, vb::Variant(QStringLiteral("Sopimus 7")));
    dialogit(true, true);
    forms::seams::expectMessage(Tyhja, forms::vbYes);
    int tallennuksia = 0;
    se_AsetaTallennuksenKuuntelija([&](const QString& vaihe) {
        // The counter goes up only at the header-saving step, since the comparison before it is
        // evaluated first. The picture is therefore taken while the second invoice is being saved.
        if (vaihe == QLatin1String("TallennaOtsikkotiedot") && ++tallennuksia == 2)
            kuva(*lasku, "osamaksulaskutus", "frmLasku-ajossa");
    });
    OsamaksulaskutusNyt();
    // The listener refers to a local counter and must be taken off before that goes out of scope.
    se_AsetaTallennuksenKuuntelija(nullptr);

    // Two customers with three instalments each make six invoices, numbered straight through. The
    // date stays the same on all, while the due date moves a month at a time and keeps to the
    // month's last day: 31.1., 28.2., 31.3.
    const QStringList odotetut = {
        "1|1|Asiakas 1|15.1.2025|per 31.1.2025|31.1.2025|Sopimus 7|0",
        "2|1|Asiakas 1|15.1.2025|per 28.2.2025|28.2.2025|Sopimus 7|0",
        "3|1|Asiakas 1|15.1.2025|per 31.3.2025|31.3.2025|Sopimus 7|0",
        "4|2|Asiakas 2|15.1.2025|per 31.1.2025|31.1.2025|Sopimus 7|0",
        "5|2|Asiakas 2|15.1.2025|per 28.2.2025|28.2.2025|Sopimus 7|0",
        "6|2|Asiakas 2|15.1.2025|per 31.3.2025|31.3.2025|Sopimus 7|0",
    };
    EXPECT_EQ(laskut(), odotetut);
    // The first row's quantity is left empty: only its amounts are 0.
    EXPECT_EQ(rivit(QStringLiteral("1")), (QStringList{"Leasing||0|0", "Vuokra erä 1 / 3|1|100|100"}));
    // Invoice 6 is the third instalment of the second customer, hence "3 / 3": the instalment
    // count starts again for each customer.
    EXPECT_EQ(rivit(QStringLiteral("6")), (QStringList{"Leasing||0|0", "Vuokra erä 3 / 3|1|100|100"}));
    EXPECT_EQ(forms::findForm(QStringLiteral("frmOsamaksu2")), nullptr) << "the schedule closed at the end";
    EXPECT_EQ(fe_AsiakkaanKentta(QStringLiteral("Nimi")), "")
        << "customer 2 has no card in the pick list: the list stands on none, not on its first card";
    EXPECT_EQ(EraAjoKaynnissa, 0);
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Osamaksulaskutus_, WindowRowsArePricedZeroButTheLastWhichCarriesTheInstalment)
{
    UusiLasku();
    lasku->txtAsno->setText(QStringLiteral("100"));
    // Quantities and prices differ from row to row so that what the run overwrites can be seen: 2,
    // 1 and 3 pieces become 0, 0 and 1, and the last price becomes the instalment of 100.
    rivi(QStringLiteral("1"), 2, 24.4);
    rivi(QString(), 1, 5);
    rivi(QString(), 3, 7);
    // No card file is made in this test although the dialog is given its path: the window's own
    // customer does not need it. The customer number is filled in, so the question about an empty
    // one does not come.
    dialogit(false, false);
    OsamaksulaskutusNyt();

    const QStringList tehdyt = laskut();
    ASSERT_EQ(tehdyt.size(), 3);
    EXPECT_EQ(tehdyt[2], "3|100|Virta Oy|15.1.2025|per 31.3.2025|31.3.2025||0") << "no customer discount";
    // The first and the last invoice are compared because all are made from the same window rows:
    // what one invoice does to them must not show in a later one.
    for (const char* n : {"1", "3"})
        EXPECT_EQ(rivit(QString::fromLatin1(n)), (QStringList{"Rivi 1|0|0|0", "Rivi |0|0|0", "Rivi |1|100|100"}))
            << n;
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Osamaksulaskutus_, TheWindowsCustomerWithAnEmptyNumberSavesNothing)
{
    UusiLasku();
    // Yes to the question allows the whole card file, but the second dialog then picks the
    // window's customer, whose number is empty.
    dialogit(true, false);
    forms::seams::expectMessage(Tyhja, forms::vbYes);
    OsamaksulaskutusNyt();
    EXPECT_TRUE(laskut().isEmpty());
    EXPECT_EQ(EraAjoKaynnissa, 0);
    EXPECT_TRUE(raportit.isEmpty());
    // A No to the question asks nothing more.
    forms::seams::expectMessage(Tyhja, forms::vbNo);
    OsamaksulaskutusNyt();
    // The shows are counted over the whole test: the one is from the first run, so the No ended
    // the second run before its first dialog.
    EXPECT_EQ(forms::seams::modalShows().count(QStringLiteral("frmOsamaksu1")), 1);
}

TEST_F(Osamaksulaskutus_, AnErrorIsReportedWithTheStepReachedAndTheInvoicesBeforeStay)
{
    teeKortisto(false);
    UusiLasku();
    dialogit(true, true);
    forms::seams::expectMessage(Tyhja, forms::vbYes);
    OsamaksulaskutusNyt();
    ASSERT_EQ(raportit.size(), 1);
    // The step reached stands in the procedure part of the report, after "vaihe".
    EXPECT_EQ(raporttirivi(raportit.front()), "8401|frmLasku|mnuOsamaksulaskutus, vaihe = 10");
    // The run failed before its first save, so there is nothing stored to keep.
    EXPECT_TRUE(laskut().isEmpty());
    EXPECT_NE(forms::findForm(QStringLiteral("frmOsamaksu2")), nullptr) << "the schedule stays loaded";
    // The batch flag has to be cleared on the error path too, as after a run that went through.
    EXPECT_EQ(EraAjoKaynnissa, 0);
}

} // namespace

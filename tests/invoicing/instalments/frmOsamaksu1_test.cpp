// The instalment plan dialog: its list, maksuera.oma, the invoice date set
// to today on every load, and "&Jatka" keeping the dialog for the next
// opening while "&Keskeytä" drops it.

#include "invoicing/instalments/frmOsamaksu1.h"

#include "platform/forms/seams.h"
#include "shared/settings/asetustiedostot.h"
#include "support/kansiot.h"
#include "support/ohjelmatesti.h"
#include "osamaksutesti.h"


using namespace kolvek;

namespace {

// Drives the instalment plan dialog through scripted modal showings, then checks what it leaves
// behind. A script fills the controls and presses a button; the tests afterwards look at Peruttu,
// the loaded form and the state file. SetUp fixes the clock at 20.1.2025, while the example plan
// is dated 15.1.2025, so a date that was kept can be told from one set afresh.
class Osamaksu1 : public testtuki::OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        asetaYrityksenKansiot();
        asetaKello(20, 1, 2025, 10);
    }

    // Values come back as the text in the file, so an option button is compared with "True" or
    // "False", not with a bool.
    QString tila(const QString& avain) const
    {
        return fe_LueIniHiljaa(MaksueranTilatiedosto(), QString(), avain);
    }
};

TEST_F(Osamaksu1, OpensWithTheDesignsChoicesTheIntervalsInOrderAndToday)
{
    testtuki::naytaSuunnitelma([](frmOsamaksu1& d) {
        EXPECT_EQ(d.caption(), "Maksuerälaskutus");
        QStringList valit;
        for (int i = 0; i < d.lstVali->listCount(); ++i)
            valit << d.lstVali->list(i);
        EXPECT_EQ(valit, (QStringList{"1 viikko", "2 viikkoa", "1 kuukausi", "2 kuukautta", "3 kuukautta",
                                      "4 kuukautta", "6 kuukautta", "1 vuosi"}));
        EXPECT_TRUE(d.optVali->value());
        EXPECT_TRUE(d.optLsPvmTanaan->value());
        EXPECT_TRUE(d.optTuoterivit2->value());
        EXPECT_EQ(d.txtLsPvm->text(), "20.1.2025");
        EXPECT_EQ(d.fraVali->caption(), "Eräpäivien väli");
        EXPECT_EQ(d.fraLsPvm->caption(), "Laskun päivä");
        EXPECT_EQ(d.fraTuoterivit->caption(), "Tuoteriveiksi otetaan");
        // Filled after the defaults have been checked, so that the picture shows a complete plan.
        testtuki::leasingSuunnitelma(d);
        const QString kansio = testtuki::kuvaKansio(QStringLiteral("osamaksu"));
        if (!kansio.isEmpty())
            forms::seams::screenshot(&d, kansio + QStringLiteral("frmOsamaksu1.png"));
        d.cmdKeskeyta->press();
    });
}

TEST_F(Osamaksu1, ContinueSavesThePlanAndTheNextOpeningShowsItAsLeft)
{
    // Starts at the cancelled value, so the 0 expected below has to come from "&Jatka".
    Peruttu = -1;
    testtuki::naytaSuunnitelma([](frmOsamaksu1& d) {
        testtuki::leasingSuunnitelma(d);
        d.cmdJatka->press();
    });
    EXPECT_EQ(Peruttu, 0);
    // findForm looks the form up without showing it; after a cancel the same call gives nullptr.
    const forms::Form* jatettu = forms::findForm(QStringLiteral("frmOsamaksu1"));
    ASSERT_NE(jatettu, nullptr) << "hidden, still loaded for the schedule and the run";
    EXPECT_FALSE(jatettu->visible());
    EXPECT_EQ(tila(QStringLiteral("txtEriaKpl")), "3");
    EXPECT_EQ(tila(QStringLiteral("txtEranSumma")), "100,00");
    EXPECT_EQ(tila(QStringLiteral("txtEkaErapaiva")), "31.1.2025");
    EXPECT_EQ(tila(QStringLiteral("optVali")), "True");
    EXPECT_EQ(tila(QStringLiteral("lstVali")), "1 kuukausi");
    EXPECT_EQ(tila(QStringLiteral("txtLsPvm")), "15.1.2025");
    EXPECT_EQ(tila(QStringLiteral("txtEkaTuoterivi")), "Leasing");
    EXPECT_EQ(tila(QStringLiteral("txtTokaTuoterivi")), "Vuokra");
    EXPECT_EQ(tila(QStringLiteral("optTuoterivitLsIkkunasta")), "False");
    // The form is still loaded here. A fresh load would put 20.1.2025 in the date box, so
    // 15.1.2025 shows that this opening did not load it again.
    testtuki::naytaSuunnitelma([](frmOsamaksu1& d) {
        EXPECT_EQ(d.txtLsPvm->text(), "15.1.2025") << "the date as it was left";
        EXPECT_EQ(d.lstVali->text(), "1 kuukausi");
        EXPECT_EQ(d.txtTokaTuoterivi->text(), "Vuokra");
        d.cmdJatka->press();
    });
}

TEST_F(Osamaksu1, CancelUnloadsAndTheNextOpeningReadsTheFileWithToday)
{
    testtuki::naytaSuunnitelma([](frmOsamaksu1& d) {
        testtuki::leasingSuunnitelma(d);
        // Both options differ from the defaults, so finding them set later proves that they came
        // from the file.
        d.optValiPaivaa->setValue(true);
        d.txtValiPaivaa->setText(QStringLiteral("45"));
        d.optLsPvmPaiviaEnnenEp->setValue(true);
        d.txtLsPvmPaiviaEnnenEp->setText(QStringLiteral("10"));
        d.cmdJatka->press();
    });
    // The bytes after the accepted plan, compared again after the cancel.
    const QByteArray tiedosto = lueTiedosto(MaksueranTilatiedosto());
    testtuki::naytaSuunnitelma([](frmOsamaksu1& d) {
        // An edit that must be lost: the last opening has to show 3 from the file, not 99.
        d.txtEriaKpl->setText(QStringLiteral("99"));
        d.cmdKeskeyta->press();
    });
    EXPECT_EQ(Peruttu, -1);
    EXPECT_EQ(forms::findForm(QStringLiteral("frmOsamaksu1")), nullptr);
    EXPECT_EQ(lueTiedosto(MaksueranTilatiedosto()), tiedosto) << "the cancel leaves the file";
    testtuki::naytaSuunnitelma([](frmOsamaksu1& d) {
        EXPECT_EQ(d.txtEriaKpl->text(), "3");
        EXPECT_TRUE(d.optValiPaivaa->value());
        EXPECT_EQ(d.txtValiPaivaa->text(), "45");
        EXPECT_TRUE(d.optLsPvmPaiviaEnnenEp->value());
        EXPECT_EQ(d.txtLsPvmPaiviaEnnenEp->text(), "10");
        EXPECT_EQ(d.txtLsPvm->text(), "20.1.2025") << "today, not the saved date";
        // The plan object must follow the restored option buttons: interval in days, invoice date
        // counted from the due date, and own texts, which this test leaves at their default.
        const Maksuerasuunnitelma s = d.suunnitelma();
        EXPECT_FALSE(s.valiListasta);
        EXPECT_FALSE(s.samaLaskunPaiva);
        EXPECT_TRUE(s.omatTekstit);
        d.cmdKeskeyta->press();
    });
}

} // namespace

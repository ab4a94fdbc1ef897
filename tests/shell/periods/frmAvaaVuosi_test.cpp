// The work-phase choice after the period list's "&Avaa": its choices by the
// user's rights, going back, and the sales ledger started from it.

#include "shell/periods/frmAvaaVuosi.h"

#include "../companies/yritysluettelotesti.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/runtime/environment.h"
#include "shell/mainwindow/frmMDI.h"
#include "shell/periods/frmVuodet.h"
#include "shell/periods/kausiluettelo.h"
#include "shell/periods/kaynnistys.h"
#include "shell/settings/frmRsPerustiedot.h"
#include "shell/settings/rsperustiedot.h"

#include <QFile>

using namespace kolvek;

namespace {

// Runs the choice window from the period list's open button and checks which phases it offers and
// what they start. SetUp makes a company folder with one billing database, replaces the header
// upgrade and the stock log with stubs, and connects the window and the launchers. A test hands
// avaa a callback; avaa shows the list, registers the callback as the window's driver and presses
// the button, so the choice is made within that press and the results can be read when avaa
// returns. Rights, company folder and clock are global state and must be set before the press.
class AvaaVuosi : public testtuki::YritysluetteloTesti {
protected:
    void SetUp() override
    {
        YritysluetteloTesti::SetUp();
        // The ledger test counts from this day: it expects yesterday as 11.12.2026 and a session
        // stamp beginning with 12.12.2026.
        asetaKello(12, 12, 2026, 10);
        YritysKansio = yritys(QStringLiteral("acme"), QStringLiteral("Acme Oy"), QStringLiteral("EURO"));
        YritysNimi = QStringLiteral("Acme Oy");
        tietokanta = YritysKansio + QStringLiteral("2026.zeb");
        jet::Database db = jet::CreateDatabase(tietokanta, JetKieliasetus);
        db.Execute(QStringLiteral("CREATE TABLE Laskuotsikot ([Laskunnumero] LONG, [Päivämäärä] TEXT(20))"));
        db.Execute(QStringLiteral("INSERT INTO Laskuotsikot VALUES (1, '1.12.2026')"));
        db.Close();
        // The header upgrade must answer true, or opening the period would stop before the choice
        // window.
        LisaaKentatOtsikoihin.aseta([] { return true; });
        vml_AlustaVarastonmuutosloki.aseta([] {});
        se_KytkeAvaaVuosi();
        se_KytkeKaynnistimet();
    }

    // The period list's "&Avaa" with the choice window run by the driver.
    void avaa(const std::function<void(frmAvaaVuosi&)>& valitse)
    {
        NaytaKausiluettelo(QString());
        // The driver holds valitse by reference, so the window has to open before this call
        // returns. It is registered ahead of the press because the press does not come back until
        // the window has been dealt with.
        forms::seams::setModalDriver(QStringLiteral("frmAvaaVuosi"),
                                     [&](forms::Form& f) { valitse(static_cast<frmAvaaVuosi&>(f)); });
        forms::get<frmVuodet>().cmdAvaa->press();
    }

    QString tietokanta;
};

// Goes through the window twice, with the rights value -1 and with 0, and leaves by the back
// button both times.
TEST_F(AvaaVuosi, ReducedRightsHideTheQuickCardFileAndTheLedger)
{
    struct Tapaus {
        int oikeus;
        QStringList nakyvat;
    };
    const Tapaus tapaukset[] = {
        {-1, {"&Asiakaskortisto", "&Tuotekortisto", "&Pikakortisto", "&Laskunsyöttö", "&Myyntireskontra"}},
        {0, {"&Asiakaskortisto", "&Tuotekortisto", "&Laskunsyöttö"}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.oikeus);
        // Set before the window opens, since the options offered depend on it.
        Kayttooikeus = t.oikeus;
        QStringList nakyvat;
        bool laskunSyottoValittu = false;
        avaa([&](frmAvaaVuosi& f) {
            EXPECT_EQ(f.caption(), QStringLiteral("Avaa laskutus"));
            EXPECT_EQ(f.Frame1->caption(), QStringLiteral("Mihin työvaiheeseen avataan?"));
            // Captions are gathered in the order of this list, so the expected lists above must
            // keep the same order.
            for (forms::OptionButton* o : {f.optAsiakaskortisto, f.optTuotekortisto, f.optPikakortisto,
                                           f.optLaskunSyotto, f.optReskontra})
                if (!o->isHidden())
                    nakyvat << o->caption();
            // Copied out while the window is loaded; after the press below it is expected to be
            // gone.
            laskunSyottoValittu = f.optLaskunSyotto->value();
            if (t.oikeus == -1)
                f.grab().save(testtuki::kuvaPolku(QStringLiteral("tilikaudet"), QStringLiteral("frmAvaaVuosi.png")));
            f.cmdPeruuta->press();
        });
        EXPECT_EQ(nakyvat, t.nakyvat);
        EXPECT_TRUE(laskunSyottoValittu);
        // Going back keeps the period list.
        EXPECT_EQ(forms::findForm(QStringLiteral("frmAvaaVuosi")), nullptr);
        // An ASSERT, because the next line uses the pointer.
        ASSERT_NE(forms::findForm(QStringLiteral("frmVuodet")), nullptr);
        EXPECT_TRUE(forms::findForm(QStringLiteral("frmVuodet"))->isVisible());
        // No main window means that going back started no phase.
        EXPECT_EQ(forms::findForm(QStringLiteral("frmMDI")), nullptr);
    }
}

// Two drivers work one inside the other: OK in the choice window starts the ledger, which opens
// its settings window before that press returns. The settings driver notes what it sees and
// accepts it, after which the open invoices are asked for.
TEST_F(AvaaVuosi, TheLedgerAsksItsSettingsWithYesterdayAndNoCancelThenShowsTheOpenInvoices)
{
    int avoimet = 0;
    QString istuntoAvoimissa;
    NaytaAvoimetLaskut.aseta([&] {
        ++avoimet;
        // The session is copied at the moment of the call, which proves it was set before the open
        // invoices are shown and not after.
        istuntoAvoimissa = NykyinenIstunto;
    });
    // Starts as true so that the check for a hidden cancel button fails if the settings driver is
    // not run.
    bool peruutaNakyy = true;
    QString kasittely, suoritukset;
    forms::seams::setModalDriver(QStringLiteral("frmRsPerustiedot"), [&](forms::Form& ikkuna) {
        auto& f = static_cast<frmRsPerustiedot&>(ikkuna);
        peruutaNakyy = !f.cmdPeruuta->isHidden();
        kasittely = f.txtKasittelypaiva->text();
        suoritukset = f.txtSuoritustenpaiva->text();
        if (forms::Form* paa = forms::findForm(QStringLiteral("frmMDI")))
            paa->grab().save(testtuki::kuvaPolku(QStringLiteral("tilikaudet"), QStringLiteral("frmMDI_reskontra.png")));
        // The proposed dates are accepted as they stand, so the stored setting read further down
        // must equal the proposed text.
        f.cmdOK->press();
    });
    avaa([](frmAvaaVuosi& f) {
        f.optReskontra->setValue(true);
        f.cmdOK->press();
    });

    const QString otsikko = QStringLiteral("KOLVEK MYYNTIRESKONTRA - Acme Oy");
    frmMDI* paa = static_cast<frmMDI*>(forms::findForm(QStringLiteral("frmMDI")));
    ASSERT_NE(paa, nullptr);
    EXPECT_EQ(paa->caption(), otsikko);
    EXPECT_EQ(vb::appTitle(), otsikko);
    EXPECT_EQ(paa->windowState(), forms::vbMaximized);
    EXPECT_TRUE(paa->pnlJatka->isHidden());
    EXPECT_EQ(Tyovaihe, QStringLiteral("rs"));
    EXPECT_EQ(YrityksenRahayksikko, QStringLiteral("EURO"));
    // Unlike going back, starting a phase takes the period list away.
    EXPECT_EQ(forms::findForm(QStringLiteral("frmVuodet")), nullptr);

    EXPECT_FALSE(peruutaNakyy);
    // The clock stands at 12.12.2026, and one day less is 11.12.2026.
    EXPECT_EQ(kasittely, QStringLiteral("11.12.2026"));
    EXPECT_EQ(suoritukset, QStringLiteral("11.12.2026"));
    EXPECT_EQ(RsPerustieto(QStringLiteral("KÄSITTELYPÄIVÄ")), QStringLiteral("11.12.2026"));

    EXPECT_EQ(avoimet, 1);
    EXPECT_EQ(ReskontraTietokanta, tietokanta);
    // Just the date and the space after it are compared; the rest of the stamp is left open.
    EXPECT_TRUE(istuntoAvoimissa.startsWith(QStringLiteral("12.12.2026 ")));
}

// Each launcher is replaced by a recorder that writes a letter and its arguments into one list, so
// a wrong launcher, a wrong argument or a second call shows in the comparison.
TEST_F(AvaaVuosi, OkStartsTheChosenPhaseThroughItsLauncher)
{
    QStringList kutsut;
    KaynnistaAsiakaskortisto.aseta([&](const QString& k, int j) { kutsut << "a " + k + ' ' + QString::number(j); });
    KaynnistaTuotekortisto.aseta([&](const QString& k, int j) { kutsut << "t " + k + ' ' + QString::number(j); });
    KaynnistaPikakortistoTasta.aseta([&] { kutsut << QStringLiteral("p"); });
    KaynnistaLaskunSyotto.aseta([&](const QString& t) { kutsut << "l " + t; });
    KaynnistaReskontra.aseta([&](const QString& t) { kutsut << "r " + t; });
    // Opened for appending so that settings already in the file stay; the two card file names are
    // added after them.
    QFile perus(YritysKansio + QStringLiteral("perus.oma"));
    ASSERT_TRUE(perus.open(QIODevice::Append));
    perus.write("ASIAKKAAT = asiakas.mdb\r\nTUOTTEET = tuote.mdb\r\n");
    // Closing writes the buffered lines to disk before the window's code reads the file.
    perus.close();

    // Pointers to members rather than to controls, because avaa opens the window anew on each
    // round and the control must be looked up in that round's form.
    const auto valinnat = {&frmAvaaVuosi::optAsiakaskortisto, &frmAvaaVuosi::optTuotekortisto,
                           &frmAvaaVuosi::optPikakortisto, &frmAvaaVuosi::optLaskunSyotto,
                           &frmAvaaVuosi::optReskontra};
    for (auto valinta : valinnat) {
        avaa([&](frmAvaaVuosi& f) {
            (f.*valinta)->setValue(true);
            f.cmdOK->press();
        });
    }
    // A card file named without a folder is the company folder's.
    EXPECT_EQ(kutsut, (QStringList{"a " + YritysKansio + "asiakas.mdb 0", "t " + YritysKansio + "tuote.mdb 0",
                                   QStringLiteral("p"), "l " + tietokanta, "r " + tietokanta}));
}

} // namespace

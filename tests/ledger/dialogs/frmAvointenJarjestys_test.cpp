// "&Avointen järjestys...": the ten fields, the direction, the note, the
// order the open view takes after "&OK" and the order kept after
// "&Peruuta"; a failure of the rebuild reported under the dialog's name.

#include "ledger/dialogs/frmAvointenJarjestys.h"

#include "ledger/mainwindow/avoimettesti.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/lists.h"
#include "platform/forms/menu.h"
#include "platform/forms/seams.h"
#include "platform/runtime/error.h"
#include "ledger/views/nakymavalikot.h"
#include "shared/state/koukut.h"

using namespace kolvek;

namespace {

// Drives the dialog that sets the order of the open invoices and checks its effect on the main
// window's list. A test inserts invoices, shows the window and opens the dialog through its menu
// item with a driver that makes the choices; the resulting order is read from the window's
// recordset. The choice is kept in avjarj.oma in the company folder, and accepting it rebuilds the
// list through the NaytaAvoimetLaskut hook, which some tests replace to observe the rebuild or
// make it fail. Rows have to be inserted before the window is shown.
class Jarjestys : public testtuki::AvoimetTesti {
protected:
    void SetUp() override
    {
        AvoimetTesti::SetUp();
        se_KytkeAvoimet();
    }

    // An open invoice with its own dates.
    void lasku(const QString& tunniste, const QString& laskunPvm, const QString& erapaiva)
    {
        // The identifier fills three columns, and customer and amounts are the same for each row,
        // so rows differ otherwise only in their two dates. The dates are passed as text, which
        // lets a test store one that is no date.
        jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
        kanta.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste, Tila, [Asiakkaan nimi], "
                                     "Asiakasnumero, Laskunnumero, [Laskun pvm], [Eräpäivä], [Laskutettu mk], "
                                     "[Avoinna mk]) VALUES (?, ?, '1', 'Asiakas', '1', ?, ?, ?, 10, 10)"),
                      {tunniste, tunniste, tunniste, laskunPvm, erapaiva});
        kanta.Close();
    }

    // The dialog opened from the main window's menu, driven by `ajuri`.
    void avaa(const std::function<void(frmAvointenJarjestys&)>& ajuri)
    {
        forms::seams::setModalDriver(QStringLiteral("frmAvointenJarjestys"),
                                     [ajuri](forms::Form& f) { ajuri(static_cast<frmAvointenJarjestys&>(f)); });
        // Choosing the menu item runs the dialog to its end, so the driver must be set before this
        // and must close the dialog itself. It is cleared afterwards so that no later opening
        // meets it.
        ikkuna().mnuMaaritaAvointenJarjestys->choose();
        forms::seams::clearModalDriver(QStringLiteral("frmAvointenJarjestys"));
    }

    // The field chosen descending and accepted.
    void laskevasti(const QString& kentta)
    {
        avaa([kentta](frmAvointenJarjestys& d) {
            d.lstKentta->setText(kentta);
            d.optLaskeva->setValue(true);
            d.cmdOK->Click();
        });
    }

    QStringList tunnisteet()
    {
        QStringList t;
        // Walks a clone, so the loop does not move the position of the recordset the window itself
        // uses. The order of the result is the order of the list.
        jet::Recordset rs = ikkuna().datAvoimetLaskut->Recordset().Clone();
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            t << rs(QStringLiteral("zReskontratunniste")).Value().toStringOr();
        return t;
    }
};

TEST_F(Jarjestys, TheDialogOffersTheTenFieldsInOrderAscendingByDefaultWithItsNote)
{
    nayta();
    avaa([](frmAvointenJarjestys& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Avointen laskujen näyttämisjärjestys myyntireskontrassa"));
        QStringList kentat;
        for (int i = 0; i < d.lstKentta->listCount(); ++i)
            kentat << d.lstKentta->list(i);
        EXPECT_EQ(kentat, QStringList({"Laskuntunniste", "Reskontratunniste", "Asiakkaan nimi", "Asiakasnumero",
                                       "Laskunnumero", "Laskun pvm", "Eräpäivä", "Laskutettu", "Avoinna",
                                       "Ylipäiviä"}));
        EXPECT_EQ(d.lblKentta->caption(),
                  QStringLiteral("Valitse kenttä, jonka mukaisessa järjestyksessä näytetään avoimet laskut"));
        EXPECT_EQ(d.fraSuunta->caption(), QStringLiteral("Suunta"));
        EXPECT_EQ(d.optLaskeva->caption(), QStringLiteral("Suurimmasta pienimpään / uusimmasta vanhimpaan"));
        EXPECT_EQ(d.optNouseva->caption(), QStringLiteral("Pienimmästä suurimpaan / vanhimmasta uusimpaan"));
        EXPECT_TRUE(d.optNouseva->value());
        EXPECT_FALSE(d.optLaskeva->value());
        EXPECT_EQ(d.lblHuom->caption(),
                  QStringLiteral("HUOM! Jos järjestäminen määräämälläsi tavalla ei onnistu pulmitta, avoimet laskut "
                                 "näytetään siinä järjestyksessä kuin ne ovat tietokannassa."));
        // The picture is saved only when a picture folder is given; otherwise the test runs
        // without writing one.
        if (const QString kuvat = testtuki::kuvaKansio(QStringLiteral("avoimet")); !kuvat.isEmpty())
            d.grab().save(kuvat + QStringLiteral("frmAvointenJarjestys.png"));
        d.cmdPeruuta->Click();
    });
}

TEST_F(Jarjestys, OverdueDaysDescendingListsTheMostOverdueFirstRebuiltWhileTheDialogIsLoaded)
{
    lasku(QStringLiteral("A"), QStringLiteral("1.3.2025"), QStringLiteral("10.3.2025"));
    lasku(QStringLiteral("B"), QStringLiteral("1.1.2025"), QStringLiteral("1.2.2025"));
    lasku(QStringLiteral("C"), QStringLiteral("1.2.2025"), QStringLiteral("1.3.2025"));
    nayta();
    bool ladattuna = false;
    // The replacement notes whether the dialog is still loaded at the moment of the rebuild and
    // then calls the real one, without which the list would keep its old order.
    NaytaAvoimetLaskut.aseta([&] {
        ladattuna = forms::findForm(QStringLiteral("frmAvointenJarjestys")) != nullptr;
        NaytaAvoimetLaskutNyt();
    });
    laskevasti(QStringLiteral("Ylipäiviä"));
    EXPECT_TRUE(ladattuna);
    EXPECT_EQ(forms::findForm(QStringLiteral("frmAvointenJarjestys")), nullptr);
    // B fell due on 1.2., C on 1.3. and A on 10.3.2025, so B is 28 days more overdue than C, and C
    // 9 days more than A. The gaps do not depend on the day the test is run.
    EXPECT_EQ(tunnisteet(), QStringList({"B", "C", "A"}));
    const QString tiedosto = QString::fromLatin1(lueTiedosto(yritysKansio() + QStringLiteral("avjarj.oma")));
    EXPECT_TRUE(tiedosto.contains(QStringLiteral("optLaskeva = True")));

    // The next opening shows what was saved.
    avaa([](frmAvointenJarjestys& d) {
        EXPECT_EQ(d.lstKentta->text(), QStringLiteral("Ylipäiviä"));
        EXPECT_TRUE(d.optLaskeva->value());
        d.cmdPeruuta->Click();
    });
}

// One unreadable date gives up the sorting as a whole. By date descending, A (1.3.) and C (1.2.)
// would stand next to each other or with B at an end; B between them shows the order of insertion.
TEST_F(Jarjestys, AnInvoiceDateThatIsNoDateLeavesTheListUnsorted)
{
    lasku(QStringLiteral("A"), QStringLiteral("1.3.2025"), QStringLiteral("10.3.2025"));
    lasku(QStringLiteral("B"), QStringLiteral("ei pvm"), QStringLiteral("1.2.2025"));
    lasku(QStringLiteral("C"), QStringLiteral("1.2.2025"), QStringLiteral("1.3.2025"));
    nayta();
    laskevasti(QStringLiteral("Laskun pvm"));
    EXPECT_EQ(tunnisteet(), QStringList({"A", "B", "C"}));
}

TEST_F(Jarjestys, CancellingKeepsTheSavedOrderAndTheList)
{
    lasku(QStringLiteral("A"), QStringLiteral("1.3.2025"), QStringLiteral("10.3.2025"));
    lasku(QStringLiteral("B"), QStringLiteral("1.1.2025"), QStringLiteral("1.2.2025"));
    nayta();
    laskevasti(QStringLiteral("Ylipäiviä"));
    const QByteArray tallennettu = lueTiedosto(yritysKansio() + QStringLiteral("avjarj.oma"));
    int rakennettu = 0;
    // Replaced after the first order has been accepted, so the counter covers the cancelled dialog
    // alone.
    NaytaAvoimetLaskut.aseta([&] { ++rakennettu; });
    avaa([](frmAvointenJarjestys& d) {
        // Both choices differ from the saved ones, field and direction, so a cancel that saved
        // anything would show in the file comparison below.
        d.lstKentta->setText(QStringLiteral("Asiakkaan nimi"));
        d.optNouseva->setValue(true);
        d.cmdPeruuta->Click();
    });
    EXPECT_EQ(rakennettu, 0);
    EXPECT_EQ(lueTiedosto(yritysKansio() + QStringLiteral("avjarj.oma")), tallennettu);
    EXPECT_EQ(tunnisteet(), QStringList({"B", "A"}));
}

TEST_F(Jarjestys, AFailedRebuildIsReportedUnderTheDialogsName)
{
    nayta();
    // The error is raised inside the rebuild that OK starts, so it has to be caught and reported
    // by the dialog's own click handler.
    NaytaAvoimetLaskut.aseta([] { vb::raise(3044); });
    avaa([](frmAvointenJarjestys& d) {
        d.cmdOK->Click();
        // The dialog stays for another try or a cancel.
        EXPECT_NE(forms::findForm(QStringLiteral("frmAvointenJarjestys")), nullptr);
        d.cmdPeruuta->Click();
    });
    // Stops the test here if the count is wrong, before the first report is indexed.
    ASSERT_EQ(raportit.size(), 1);
    // The report carries 4461, not the raised 3044, followed by the dialog's name and the handler
    // in which the error surfaced.
    EXPECT_EQ(testtuki::raporttirivi(raportit[0]), QStringLiteral("4461|frmAvointenJarjestys|cmdOK_Click"));
}

} // namespace

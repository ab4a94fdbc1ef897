// The payment window: its proposals, the balance indicator, the settlements
// with an advance or a counter item, the checks of "Tallenna" and the save
// of every row of a payment in one transaction.

#include "ledger/payments/suorituksenkirjaus.h"

#include "ledger/payments/suoritussarja.h"
#include "platform/forms/colors.h"
#include "platform/runtime/error.h"
#include "shared/state/ohjelmatila.h"
#include "suoritustesti.h"

using namespace kolvek;
using namespace testtuki;

namespace {

// Compared as a whole with the message shown, line breaks included.
const QString Jakamatta = QStringLiteral(
    "Suoritusta ei ole kokonaan jaettu.\n"
    "Muuta perintäkuluja, korkoa, ennakkosuoritukseksi jäävää, avoimeksi jäävää ja/tai kassa-alennusta\n"
    "siten, että vasemman alakulman erotusta osoittava punainen kenttä katoaa.");

// Each test first hands maksuikkunassa a driver and then calls KirjaaSuoritus, which opens the
// window and runs the driver while it is open. The driver must end with the window closed, by a
// save or by "Peruuta"; the ledger rows and the voucher counter are checked after the call
// returns.
class Suoritus : public SuoritusTesti {
protected:
    void TearDown() override
    {
        // The listener is shared state, and the one set by the failure test captures that test's
        // locals by reference. Left in place, it would be called by a later save after those
        // locals are gone.
        se_AsetaSuorituksenKuuntelija(nullptr);
        SuoritusTesti::TearDown();
    }

    // One payment on the row: the amount (and date when given) typed, then
    // "Tallenna"; the window must close.
    void maksa(const char* tunniste, const QString& maara, const QString& paiva = {})
    {
        // Starts as false so that a window that never opens fails the check below too.
        bool suljettu = false;
        maksuikkunassa([&](frmKirjaaSuoritus& k) {
            if (!paiva.isEmpty())
                k.txtMaksupaiva->setText(paiva);
            // The amount goes in after the date because changing it recomputes the split, and the
            // split depends on the date through the cash discount.
            k.txtSuoritusMk->setText(maara);
            k.cmdOKjatka->Click();
            suljettu = !k.visible();
            // A refused save leaves the window open; cancelling it lets KirjaaSuoritus return, so
            // the test fails on its check instead of hanging.
            if (!suljettu)
                k.cmdPeruutaJatka->Click();
        });
        KirjaaSuoritus(QString::fromUtf8(tunniste));
        EXPECT_TRUE(suljettu) << "the window stayed open";
    }

    // "Tallenna" refused with the message: the window stays open.
    static void hylataan(frmKirjaaSuoritus& k, const QString& viesti)
    {
        // Registered before the click, because the message is shown while the click is being
        // handled.
        forms::seams::expectMessage(viesti);
        k.cmdOKjatka->Click();
        EXPECT_TRUE(k.visible());
    }
};

TEST_F(Suoritus, OpeningProposesTheOpenAmountTheSettingsAndTheNextVoucher)
{
    // A row is given as identifier, state, customer number, invoice number, billed amount and open
    // amount, optionally followed by the cash discount date and the cash amount.
    lisaa({{"1", "1", "10", "1001", 100, 100}});
    // The file holds the last voucher number used, so 41 makes the window propose 42.
    se_KirjoitaYksiRivi(yritysKansio() + QStringLiteral("suortosn.oma"), QStringLiteral("41"));
    maksuikkunassa([&](frmKirjaaSuoritus& k) {
        EXPECT_EQ(k.caption(), "Kirjaa suoritus");
        EXPECT_EQ(k.lblLaskunnumero->caption(), "1001");
        EXPECT_EQ(k.lblAsiakkaanNimi->caption(), "Asiakas 10");
        // The payment box gets the bare number, while the masked field beside it shows two
        // decimals.
        EXPECT_EQ(k.txtSuoritusMk->text(), "100");
        EXPECT_EQ(k.mskAvoinna->text(), "100,00");
        EXPECT_EQ(k.mskKassaMk->text(), "");
        EXPECT_EQ(k.txtMaksupaiva->text(), "10.3.2025");
        EXPECT_EQ(k.txtMaksutili->text(), "1730");
        EXPECT_EQ(k.txtKorkotili->text(), "7300");
        EXPECT_EQ(k.txtKassaAleTili->text(), "3050");
        EXPECT_EQ(k.txtTositenumero->text(), "42");
        // The split boxes start empty. Once a change of the amount has run the split, an unused
        // one reads "0,00", as the cash discount test below sees.
        EXPECT_EQ(k.txtPerintakulujaMk->text(), "");
        EXPECT_EQ(k.lblKayttamatta->caption(), "");
        EXPECT_FALSE(k.pnlEnsut->visible());
        EXPECT_FALSE(k.fraHyla->visible());
        EXPECT_FALSE(k.lblKaytetaanEnsua->visible());
        k.cmdPeruutaJatka->Click();
    });
    KirjaaSuoritus(QStringLiteral("1"));
    EXPECT_EQ(kaikkiRivit().size(), 1);
    EXPECT_EQ(sarake(QStringLiteral("1"), QStringLiteral("Tila")), "1");
    // The proposal alone takes no number: after "Peruuta" the counter still holds 41, and 42 is
    // free for the next payment.
    EXPECT_EQ(laskuri(), "41");
}

// Billed 100, cash amount 98 by 10.3.2025.
struct Kassaale {
    const char* paiva;
    // States as the tests below use them: 1 open, 2 partly paid, 3 paid, 4 an earlier payment of a
    // partly paid invoice, 5 cash receipt, 7 advance, 8 used advance.
    const char* tila;
    double avoinna;
    double ale;
};

TEST_F(Suoritus, CashDiscountIsGrantedOnlyUpToItsDate)
{
    // The date itself still counts. On 10.3. the missing 100 - 98 = 2 becomes discount and the
    // invoice is paid, state 3; on 11.3. the same 2 stays open and the state is 2.
    for (const Kassaale& c : {Kassaale{"10.3.2025", "3", 0, 2}, Kassaale{"11.3.2025", "2", 2, 0}}) {
        SCOPED_TRACE(c.paiva);
        // Each round inserts identifier 1 again, so the rows of the previous round must go first.
        jet::OpenDatabase(ReskontraTietokanta).Execute(QStringLiteral("DELETE * FROM Reskontra"));
        lisaa({{"1", "1", "10", "1001", 100, 100, "10.3.2025", 98}});
        QString ale, avoimeksi;
        maksuikkunassa([&](frmKirjaaSuoritus& k) {
            k.txtMaksupaiva->setText(QString::fromUtf8(c.paiva));
            k.txtSuoritusMk->setText(QStringLiteral("98"));
            // Read before the save: the split is already made when the amount changes, not when
            // "Tallenna" is clicked.
            ale = k.txtKassaAleaMk->text();
            avoimeksi = k.txtAvoimeksiJaa->text();
            // 98 does not exceed the open 100, so there is no excess to put in collection costs.
            EXPECT_EQ(k.txtPerintakulujaMk->text(), "0,00");
            EXPECT_EQ(k.lblKayttamatta->caption(), "");
            k.cmdOKjatka->Click();
        });
        KirjaaSuoritus(QStringLiteral("1"));
        EXPECT_EQ(ale, vb::formatNumber(c.ale, QStringLiteral("###########0.00")));
        EXPECT_EQ(avoimeksi, vb::formatNumber(c.avoinna, QStringLiteral("###########0.00")));
        EXPECT_EQ(sarake(QStringLiteral("1"), QStringLiteral("Tila")), c.tila);
        EXPECT_DOUBLE_EQ(luku(QStringLiteral("1"), QStringLiteral("Avoinna mk")), c.avoinna);
        EXPECT_DOUBLE_EQ(luku(QStringLiteral("1"), QStringLiteral("Kassa-alea mk")), c.ale);
        EXPECT_DOUBLE_EQ(luku(QStringLiteral("1"), QStringLiteral("Suoritusta mk")), 98);
        // The last payment is the money received, 98, without the discount of 2.
        EXPECT_DOUBLE_EQ(luku(QStringLiteral("1"), QStringLiteral("Viimeisin suoritus mk")), 98);
        EXPECT_EQ(sarake(QStringLiteral("1"), QStringLiteral("Viimeisin suoritus numero")), "1");
        EXPECT_EQ(sarake(QStringLiteral("1"), QStringLiteral("Viimeisin suorituspäivä")), c.paiva);
        EXPECT_EQ(sarake(QStringLiteral("1"), QStringLiteral("Suorituksen istunto")), "77");
        EXPECT_EQ(sarake(QStringLiteral("1"), QStringLiteral("Pankkitili")), "1730");
        // A save stores its payment date here, and the next window proposes it.
        EXPECT_EQ(MuistettuMaksupaiva, c.paiva);
    }
}

TEST_F(Suoritus, ASecondPaymentLeavesAHistoryRowUnderTheOldIdentifier)
{
    lisaa({{"1", "1", "10", "1001", 100, 100}});
    maksa("1", QStringLiteral("60"));
    EXPECT_EQ(sarake(QStringLiteral("1"), QStringLiteral("Tila")), "2");
    EXPECT_DOUBLE_EQ(luku(QStringLiteral("1"), QStringLiteral("Avoinna mk")), 40);

    // Booked on identifier 1 again. That row turns into history, state 4, and keeps the figures of
    // the first payment (60 paid, 40 open), while the invoice goes on under the new identifier 2.
    // Whoever still holds identifier 1 after this sees the history row, not the current one.
    maksa("1", QStringLiteral("40"), QStringLiteral("12.3.2025"));
    EXPECT_EQ(sarake(QStringLiteral("1"), QStringLiteral("Tila")), "4");
    EXPECT_DOUBLE_EQ(luku(QStringLiteral("1"), QStringLiteral("Avoinna mk")), 40);
    EXPECT_DOUBLE_EQ(luku(QStringLiteral("1"), QStringLiteral("Viimeisin suoritus mk")), 60);
    EXPECT_EQ(sarake(QStringLiteral("1"), QStringLiteral("Viimeisin suoritus numero")), "1");
    // tilassa gives the identifiers of the rows in a state. ASSERT, since the checks that follow
    // read row 2.
    ASSERT_EQ(tilassa("3"), QStringList{"2"});
    EXPECT_EQ(sarake(QStringLiteral("2"), QStringLiteral("Viimeisin suoritus numero")), "2");
    EXPECT_DOUBLE_EQ(luku(QStringLiteral("2"), QStringLiteral("Avoinna mk")), 0);
    // The amount of this payment alone, not the 60 + 40 = 100 received so far.
    EXPECT_DOUBLE_EQ(luku(QStringLiteral("2"), QStringLiteral("Suoritusta mk")), 40);
    EXPECT_EQ(sarake(QStringLiteral("2"), QStringLiteral("Viimeisin suorituspäivä")), "12.3.2025");
    EXPECT_EQ(sarake(QStringLiteral("2"), QStringLiteral("Laskunnumero")), "1001");
    EXPECT_EQ(sarake(QStringLiteral("2"), QStringLiteral("Vapaa teksti")), "");
}

TEST_F(Suoritus, AnExcessMovedToTheAdvanceAddsAnOpenAdvanceRow)
{
    lisaa({{"1", "1", "10", "1001", 100, 100}});
    maksuikkunassa([&](frmKirjaaSuoritus& k) {
        k.txtSuoritusMk->setText(QStringLiteral("120"));
        // The split puts an excess in collection costs by default: 120 - 100 = 20.
        EXPECT_EQ(k.txtPerintakulujaMk->text(), "20,00");
        k.txtPerintakulujaMk->setText(QStringLiteral("0"));
        k.txtEnnakkosuorJaa->setText(QStringLiteral("20"));
        // Recomputes the balance indicator from the texts of the boxes. Here 100 for the invoice
        // and 20 as an advance use up the 120, so the indicator is blank.
        LaskePuuttuva();
        EXPECT_EQ(k.lblKayttamatta->caption(), "");
        k.cmdOKjatka->Click();
    });
    KirjaaSuoritus(QStringLiteral("1"));
    EXPECT_EQ(sarake(QStringLiteral("1"), QStringLiteral("Tila")), "3");
    // The invoice gets only its own 100; the other 20 is found on the advance row alone.
    EXPECT_DOUBLE_EQ(luku(QStringLiteral("1"), QStringLiteral("Suoritusta mk")), 100);
    ASSERT_EQ(tilassa("7"), QStringList{"2"});
    // An advance is money owed to the customer, so its open amount is negative. Lists and
    // settlements of advances rely on that sign.
    EXPECT_DOUBLE_EQ(luku(QStringLiteral("2"), QStringLiteral("Avoinna mk")), -20);
    EXPECT_EQ(sarake(QStringLiteral("2"), QStringLiteral("Laskunnumero")), "ENSU");
    // An advance belongs to no invoice: its invoice identifier is "0" and ENSU stands in place of
    // the invoice number.
    EXPECT_EQ(sarake(QStringLiteral("2"), QStringLiteral("Laskuntunniste")), "0");
    EXPECT_EQ(sarake(QStringLiteral("2"), QStringLiteral("Asiakasnumero")), "10");
    EXPECT_EQ(sarake(QStringLiteral("2"), QStringLiteral("Asiakkaan osoite")), "Tie 10");
    EXPECT_EQ(sarake(QStringLiteral("2"), QStringLiteral("Laskun pvm")), "10.3.2025");
    EXPECT_EQ(sarake(QStringLiteral("2"), QStringLiteral("Istunto")), "77");
    EXPECT_EQ(sarake(QStringLiteral("2"), QStringLiteral("Vapaa teksti")), "-20");
    EXPECT_EQ(sarake(QStringLiteral("2"), QStringLiteral("Laskutettu mk")), "");
}

// An advance of the customer used on the invoice of 100.
struct Ennakko {
    double ennakko;
    // The proposed amount is the smaller of the advance and the open invoice: 100 for an advance
    // of 150, 50 for one of 50.
    double ehdotus;
    const char* laskunTila;
    double laskuAvoinna;
    // What is left on the used advance row: -150 + 100 = -50, or -50 + 50 = 0.
    double ennakkoJaa;
    // Whether the rest goes on as a new open advance row.
    bool kopio;
};

TEST_F(Suoritus, AnAdvanceSettlesTheInvoiceAndItsRestStaysOpenOnACopy)
{
    for (const Ennakko& c : {Ennakko{150, 100, "3", 0, -50, true}, Ennakko{50, 50, "2", 50, 0, false}}) {
        SCOPED_TRACE(c.ennakko);
        jet::OpenDatabase(ReskontraTietokanta).Execute(QStringLiteral("DELETE * FROM Reskontra"));
        // Row 3 is an advance of another customer. It must neither be offered in the list nor
        // change when row 2 is used.
        lisaa({{"1", "1", "10", "1001", 100, 100}, {"2", "7", "10", "ENSU", 0, -c.ennakko}, {"3", "7", "20", "ENSU", 0, -10}});
        QString ohje;
        maksuikkunassa([&](frmKirjaaSuoritus& k) {
            k.cmdEnsulla->Click();
            EXPECT_TRUE(k.pnlEnsut->visible());
            // While the list is open both buttons are hidden, so a second kind of settlement
            // cannot be started on top of the first.
            EXPECT_FALSE(k.cmdEnsulla->visible());
            EXPECT_FALSE(k.cmdHylalla->visible());
            EXPECT_EQ(k.datEnsut->Recordset()(QStringLiteral("Reskontratunniste")).Value().toStringOr(), "2");
            // Picks the current row of the list, fills in the proposed amount and closes the list.
            k.grdEnsut->DblClick();
            ohje = k.lblKaytetaanEnsua->caption();
            EXPECT_FALSE(k.pnlEnsut->visible());
            EXPECT_EQ(k.txtSuoritusMk->text(), vb::formatNumber(c.ehdotus, QStringLiteral("###########0.00")));
            k.cmdOKjatka->Click();
        });
        KirjaaSuoritus(QStringLiteral("1"));
        EXPECT_EQ(ohje, QStringLiteral("Kirjataan laskua suoritetuksi ennakkosuorituksella, enintään ")
                            + vb::formatNumber(c.ennakko, QStringLiteral("###########0.00")) + QStringLiteral(" euroa"));
        // The used advance becomes state 8 even when it is not used up. Its rest can be used only
        // through the copy in state 7.
        EXPECT_EQ(sarake(QStringLiteral("2"), QStringLiteral("Tila")), "8");
        EXPECT_DOUBLE_EQ(luku(QStringLiteral("2"), QStringLiteral("Avoinna mk")), c.ennakkoJaa);
        EXPECT_EQ(sarake(QStringLiteral("1"), QStringLiteral("Tila")), c.laskunTila);
        EXPECT_DOUBLE_EQ(luku(QStringLiteral("1"), QStringLiteral("Avoinna mk")), c.laskuAvoinna);
        // The note has the amount through CStr, "100" for a whole number, unlike the two decimals
        // of the prompt above.
        EXPECT_EQ(sarake(QStringLiteral("1"), QStringLiteral("Vapaa teksti")),
                  QStringLiteral("Kirjattu ensulla ") + vb::CStr(c.ehdotus));
        // A payment by advance keeps the proposed account, whereas a settlement with a credit note
        // writes "****" there.
        EXPECT_EQ(sarake(QStringLiteral("1"), QStringLiteral("Pankkitili")), "1730");
        if (c.kopio) {
            // Row 3 is the other customer's untouched advance, row 4 the copy that carries the
            // remaining -50.
            ASSERT_EQ(tilassa("7"), (QStringList{"3", "4"}));
            EXPECT_DOUBLE_EQ(luku(QStringLiteral("4"), QStringLiteral("Avoinna mk")), -50);
            EXPECT_EQ(sarake(QStringLiteral("4"), QStringLiteral("Asiakasnumero")), "10");
        } else {
            EXPECT_EQ(tilassa("7"), QStringList{"3"});
        }
    }
}

TEST_F(Suoritus, ACreditNoteSettlesPartOfTheInvoiceAndBothRowsNoteEachOther)
{
    // Row 2 is the credit note, with negative amounts. Row 3 is an ordinary open invoice of the
    // same customer and must not be offered as a counter item.
    lisaa({{"1", "1", "10", "1001", 100, 100}, {"2", "1", "10", "1002H", -30, -30}, {"3", "1", "10", "1003", 50, 50}});
    maksuikkunassa([&](frmKirjaaSuoritus& k) {
        k.cmdHylalla->Click();
        EXPECT_TRUE(k.pnlEnsut->visible());
        EXPECT_TRUE(k.fraHyla->visible());
        // Nothing can be saved until a row has been picked; the double click brings the button
        // back.
        EXPECT_FALSE(k.cmdOKjatka->visible());
        EXPECT_FALSE(k.cmdEnsulla->visible());
        EXPECT_EQ(k.datEnsut->Recordset().RecordCount(), 1);
        k.grdEnsut->DblClick();
        EXPECT_TRUE(k.cmdOKjatka->visible());
        EXPECT_EQ(k.lblKaytetaanEnsua->caption(),
                  "Kirjataan laskua suoritetuksi hyvityslaskulla, enintään 30,00 euroa");
        // The credit note covers 30 of the open 100, so 70 is proposed to stay open.
        EXPECT_EQ(k.txtSuoritusMk->text(), "30,00");
        EXPECT_EQ(k.txtAvoimeksiJaa->text(), "70,00");
        k.cmdOKjatka->Click();
    });
    KirjaaSuoritus(QStringLiteral("1"));
    EXPECT_EQ(sarake(QStringLiteral("1"), QStringLiteral("Tila")), "2");
    EXPECT_DOUBLE_EQ(luku(QStringLiteral("1"), QStringLiteral("Avoinna mk")), 70);
    EXPECT_EQ(sarake(QStringLiteral("1"), QStringLiteral("Vapaa teksti")), "KUITATTU LASKULLA 1002H");
    // No money reached a bank account, so both rows get this mark in place of the account number.
    EXPECT_EQ(sarake(QStringLiteral("1"), QStringLiteral("Pankkitili")), "****");
    EXPECT_EQ(sarake(QStringLiteral("2"), QStringLiteral("Tila")), "3");
    EXPECT_DOUBLE_EQ(luku(QStringLiteral("2"), QStringLiteral("Avoinna mk")), 0);
    // The counter item is settled with its own sign: -30 open less -30 paid gives 0. A positive
    // amount would leave -60.
    EXPECT_DOUBLE_EQ(luku(QStringLiteral("2"), QStringLiteral("Suoritusta mk")), -30);
    EXPECT_DOUBLE_EQ(luku(QStringLiteral("2"), QStringLiteral("Viimeisin suoritus mk")), -30);
    EXPECT_EQ(sarake(QStringLiteral("2"), QStringLiteral("Viimeisin suoritus numero")), "1");
    EXPECT_EQ(sarake(QStringLiteral("2"), QStringLiteral("Pankkitili")), "****");
    EXPECT_EQ(sarake(QStringLiteral("2"), QStringLiteral("Vapaa teksti")), "KUITATTU LASKUA 1001");
    EXPECT_EQ(sarake(QStringLiteral("3"), QStringLiteral("Tila")), "1");
}

TEST_F(Suoritus, ACreditLossOnAPartlyPaidCounterItemKeepsItsHistory)
{
    // The counter item was billed -80 and has -20 left, so it has already been partly used and its
    // earlier state must be kept as history.
    lisaa({{"1", "1", "10", "1001", 100, 100}, {"2", "2", "10", "1002H", -80, -20}});
    maksuikkunassa([&](frmKirjaaSuoritus& k) {
        k.cmdHylalla->Click();
        // Set while the list is still open, since the double click closes it. The option only adds
        // the prefix to the notes of both rows.
        k.optLuottotappio->setValue(true);
        k.grdEnsut->DblClick();
        k.cmdOKjatka->Click();
    });
    KirjaaSuoritus(QStringLiteral("1"));
    EXPECT_EQ(sarake(QStringLiteral("1"), QStringLiteral("Vapaa teksti")), "LUOTTOTAPPIO. KUITATTU LASKULLA 1002H");
    EXPECT_EQ(sarake(QStringLiteral("2"), QStringLiteral("Vapaa teksti")), "LUOTTOTAPPIO. KUITATTU LASKUA 1001");
    EXPECT_EQ(sarake(QStringLiteral("2"), QStringLiteral("Tila")), "3");
    // A counter item is handled the other way round from a paid invoice: the settled row keeps its
    // identifier 2, and its earlier state, with -20 still open, moves to the new identifier 3.
    ASSERT_EQ(tilassa("4"), QStringList{"3"});
    EXPECT_DOUBLE_EQ(luku(QStringLiteral("3"), QStringLiteral("Avoinna mk")), -20);
    EXPECT_EQ(sarake(QStringLiteral("3"), QStringLiteral("Laskunnumero")), "1002H");
}

TEST_F(Suoritus, EmptyListsSayThereIsNothingToUse)
{
    // The only advance belongs to customer 20, so for customer 10 the list is empty.
    lisaa({{"1", "1", "10", "1001", 100, 100}, {"2", "7", "20", "ENSU", 0, -50}});
    maksuikkunassa([&](frmKirjaaSuoritus& k) {
        forms::seams::expectMessage(QStringLiteral("Asiakkaalla ei käyttämättömiä ennakkosuorituksia!"));
        k.cmdEnsulla->Click();
        EXPECT_FALSE(k.pnlEnsut->visible());
        // With nothing to pick, the window stays as it was: no list opens, and the other button
        // and "Tallenna" remain usable.
        EXPECT_TRUE(k.cmdHylalla->visible());
        forms::seams::expectMessage(QStringLiteral("Asiakkaalla ei käyttämättömiä hyvityslaskuja!"));
        k.cmdHylalla->Click();
        EXPECT_TRUE(k.cmdOKjatka->visible());
        k.cmdPeruutaJatka->Click();
    });
    KirjaaSuoritus(QStringLiteral("1"));
}

// Each refusal of "Tallenna": the message, nothing written, the window open
// with what the user typed.
TEST_F(Suoritus, RefusedSavesWriteNothingAndKeepTheWindowOpen)
{
    lisaa({{"1", "1", "10", "1001", 100, 100}, {"2", "7", "10", "ENSU", 0, -30}});
    se_KirjoitaYksiRivi(yritysKansio() + QStringLiteral("suortosn.oma"), QStringLiteral("41"));
    const QStringList ennen = kaikkiRivit();
    maksuikkunassa([&](frmKirjaaSuoritus& k) {
        k.txtAvoimeksiJaa->setText(QStringLiteral("5"));
        LaskePuuttuva();
        // The proposed payment already covers all of the open 100, so another 5 left open is 5 too
        // much. The caption is trimmed because only its number matters here.
        EXPECT_EQ(k.lblKayttamatta->caption().trimmed(), "5,00");
        EXPECT_EQ(k.lblKayttamatta->backColor(), forms::vbRed);
        EXPECT_EQ(k.lblKayttamatta->foreColor(), forms::vbWhite);
        hylataan(k, Jakamatta);
        EXPECT_EQ(k.txtAvoimeksiJaa->text(), "5");

        // Entering the amount again redoes the whole split and drops the 5 typed above, so the
        // next refusal can come from the date alone.
        k.txtSuoritusMk->setText(QStringLiteral("100"));
        EXPECT_EQ(k.lblKayttamatta->caption(), "");
        k.txtMaksupaiva->setText(QStringLiteral("32.1.2025"));
        hylataan(k, QStringLiteral("Anna maksupäivä päivämäärämuodossa"));
        EXPECT_EQ(k.txtMaksupaiva->text(), "32.1.2025");

        k.txtMaksupaiva->setText(QStringLiteral("10.3.2025"));
        k.cmdEnsulla->Click();
        k.grdEnsut->DblClick();
        // 40 is within the open 100 but above the advance of 30, so it is the limit of the advance
        // that refuses it.
        k.txtSuoritusMk->setText(QStringLiteral("40"));
        hylataan(k, QStringLiteral("Ennakkosuoritusta on käytettävissä enintään 30,00 euroa"));
        k.cmdPeruutaJatka->Click();
    });
    KirjaaSuoritus(QStringLiteral("1"));
    EXPECT_EQ(kaikkiRivit(), ennen);
    EXPECT_EQ(laskuri(), "41");
}

// An amount that is no number read as 0 and was booked as such: "Tallenna"
// refuses it, writes nothing and keeps the window open with the box in focus.
TEST_F(Suoritus, AnAmountThatIsNoNumberIsRefusedAndNothingIsBooked)
{
    lisaa({{"1", "1", "10", "1001", 100, 100}});
    se_KirjoitaYksiRivi(yritysKansio() + QStringLiteral("suortosn.oma"), QStringLiteral("41"));
    const QStringList ennen = kaikkiRivit();
    const QString viesti = QStringLiteral("Syötä vain numeroita ja , tai .");
    maksuikkunassa([&](frmKirjaaSuoritus& k) {
        // "12abc", "100 e" and "12.5.3" begin like numbers, so reading a leading number is not
        // enough, and "1O" ends in a letter. An empty text is refused in the payment box, while an
        // empty split box is accepted.
        const struct {
            forms::TextBox* kentta;
            const char* teksti;
        } tapaukset[] = {
            {k.txtSuoritusMk, "abc"},          {k.txtSuoritusMk, "12abc"},       {k.txtSuoritusMk, "100 e"},
            {k.txtSuoritusMk, "12.5.3"},       {k.txtSuoritusMk, ""},            {k.txtSuoritusMk, "  "},
            {k.txtKassaAleaMk, "x"},           {k.txtAvoimeksiJaa, "1O"},        {k.txtPerintakulujaMk, "-"},
            {k.txtKoroksiKirjataanMk, "5 %"},  {k.txtEnnakkosuorJaa, "kaikki"},
        };
        for (const auto& t : tapaukset) {
            SCOPED_TRACE(t.teksti);
            // Each round starts from a valid amount and a fresh split, so the box under test is
            // the only thing wrong.
            k.txtSuoritusMk->setText(QStringLiteral("100"));
            // While the flag is set, the change of text does not run the split. The bad text
            // therefore stands alone in its box and no other box is recomputed from it.
            k.taytetaan = true;
            t.kentta->setText(QString::fromUtf8(t.teksti));
            k.taytetaan = false;
            hylataan(k, viesti);
            EXPECT_EQ(t.kentta->text(), QString::fromUtf8(t.teksti));
            // The box at fault must get the focus, since the message itself does not name it.
            EXPECT_EQ(k.activeControl(), t.kentta);
            // Clears the bad text so that it cannot cause the refusal of the next round.
            t.kentta->setText(QString());
        }
        // As typed: the split follows the letters, which read as 0.
        k.txtSuoritusMk->setText(QStringLiteral("abc"));
        // Read as 0, the payment leaves the whole 100 open and the split balances. The red
        // indicator therefore does not stop this save; the check of the number does.
        EXPECT_EQ(k.lblKayttamatta->caption(), "");
        hylataan(k, viesti);
        k.cmdPeruutaJatka->Click();
    });
    KirjaaSuoritus(QStringLiteral("1"));
    EXPECT_EQ(kaikkiRivit(), ennen);
    EXPECT_EQ(laskuri(), "41");
    // Eleven cases from the table and the "abc" after them, each with one message.
    ASSERT_EQ(forms::seams::shownBoxes().size(), 12);
    for (const auto& b : forms::seams::shownBoxes())
        EXPECT_EQ(b.prompt, viesti);

    // Blanks around a number still book.
    maksa("1", QStringLiteral(" 100,00 "));
    EXPECT_EQ(sarake(QStringLiteral("1"), QStringLiteral("Tila")), "3");
    EXPECT_DOUBLE_EQ(luku(QStringLiteral("1"), QStringLiteral("Viimeisin suoritus mk")), 100);
}

TEST_F(Suoritus, AnUnallocatedRestBelowATenthOfACentCountsAsBalanced)
{
    lisaa({{"1", "1", "10", "1001", 100, 100}});
    maksuikkunassa([&](frmKirjaaSuoritus& k) {
        // 0,0004 is below the limit of 0,001, so the indicator stays blank.
        k.txtPerintakulujaMk->setText(QStringLiteral("0,0004"));
        LaskePuuttuva();
        EXPECT_EQ(k.lblKayttamatta->caption(), "");
        k.txtPerintakulujaMk->setText(QStringLiteral("0,004"));
        LaskePuuttuva();
        // 0,004 is above the limit and turns the field red, yet with two decimals it still reads
        // 0,00. Colour and save thus go by different tests, and the save goes by the text.
        EXPECT_EQ(k.lblKayttamatta->backColor(), forms::vbRed);
        // Its text reads as zero, so the save goes through.
        k.cmdOKjatka->Click();
        EXPECT_FALSE(k.visible());
    });
    KirjaaSuoritus(QStringLiteral("1"));
    EXPECT_EQ(sarake(QStringLiteral("1"), QStringLiteral("Tila")), "3");
}

TEST_F(Suoritus, TheVoucherCounterHoldsTheNumberAsTyped)
{
    lisaa({{"1", "1", "10", "1001", 100, 100}, {"2", "1", "10", "1002", 50, 50}});
    se_KirjoitaYksiRivi(yritysKansio() + QStringLiteral("suortosn.oma"), QStringLiteral("41"));
    QString ehdotettu;
    maksuikkunassa([&](frmKirjaaSuoritus& k) {
        ehdotettu = k.txtTositenumero->text();
        // A typed number is booked as it is, even when it skips ahead of the proposed 42, and the
        // counter follows it.
        k.txtTositenumero->setText(QStringLiteral("100"));
        k.cmdOKjatka->Click();
    });
    KirjaaSuoritus(QStringLiteral("1"));
    EXPECT_EQ(ehdotettu, "42");
    EXPECT_EQ(laskuri(), "100");
    EXPECT_EQ(sarake(QStringLiteral("1"), QStringLiteral("Suorituksen tositenumero")), "100");
    maksuikkunassa([&](frmKirjaaSuoritus& k) {
        ehdotettu = k.txtTositenumero->text();
        EXPECT_EQ(k.txtMaksupaiva->text(), "10.3.2025");
        k.cmdPeruutaJatka->Click();
    });
    // The next window takes its proposed date from here, not from the payment booked above.
    MuistettuMaksupaiva = QStringLiteral("9.3.2025");
    maksuikkunassa([&](frmKirjaaSuoritus& k) {
        ehdotettu = k.txtTositenumero->text();
        EXPECT_EQ(k.txtMaksupaiva->text(), "9.3.2025");
        k.cmdPeruutaJatka->Click();
    });
    KirjaaSuoritus(QStringLiteral("2"));
    // One more than the 100 typed for the first payment.
    EXPECT_EQ(ehdotettu, "101");
}

// Another workstation books payments while the window is open.
TEST_F(Suoritus, AKeptProposalTakenMeanwhileGivesWayAndATypedNumberNeverTurnsTheCounterBack)
{
    lisaa({{"1", "1", "10", "1001", 100, 100}, {"2", "1", "10", "1002", 50, 50}});
    const QString tiedosto = yritysKansio() + QStringLiteral("suortosn.oma");
    se_KirjoitaYksiRivi(tiedosto, QStringLiteral("41"));
    maksuikkunassa([&](frmKirjaaSuoritus& k) {
        EXPECT_EQ(k.txtTositenumero->text(), "42");
        // Written while the window is open, as if another workstation had just used 42. The number
        // is still the untouched proposal, so the save takes the next free one, 42 + 1 = 43.
        se_KirjoitaYksiRivi(tiedosto, QStringLiteral("42"));
        k.cmdOKjatka->Click();
        EXPECT_FALSE(k.visible());
    });
    KirjaaSuoritus(QStringLiteral("1"));
    EXPECT_EQ(sarake(QStringLiteral("1"), QStringLiteral("Suorituksen tositenumero")), "43");
    EXPECT_EQ(laskuri(), "43");

    maksuikkunassa([&](frmKirjaaSuoritus& k) {
        // A typed number is the user's choice and is booked even though it is below the counter.
        // The counter keeps the larger value: 45 is not turned back to 30, which would propose
        // numbers already used.
        k.txtTositenumero->setText(QStringLiteral("30"));
        se_KirjoitaYksiRivi(tiedosto, QStringLiteral("45"));
        k.cmdOKjatka->Click();
        EXPECT_FALSE(k.visible());
    });
    KirjaaSuoritus(QStringLiteral("2"));
    EXPECT_EQ(sarake(QStringLiteral("2"), QStringLiteral("Suorituksen tositenumero")), "30");
    EXPECT_EQ(laskuri(), "45");
    // Neither case counts as an error, so no error report is made.
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Suoritus, APaidRowInAnotherStateIsNotBookedAndNothingIsWritten)
{
    // The window opens on an advance too; only the save looks at the state. The row was in state 7
    // from the start, so the message has no reason after it, unlike in the next test, where the
    // state changes meanwhile.
    lisaa({{"1", "7", "10", "ENSU", 0, -50}});
    se_KirjoitaYksiRivi(yritysKansio() + QStringLiteral("suortosn.oma"), QStringLiteral("41"));
    const QStringList ennen = kaikkiRivit();
    maksuikkunassa([&](frmKirjaaSuoritus& k) {
        hylataan(k, QStringLiteral("Tätä reskontratapahtumaa ei voi kirjata maksetuksi"));
        k.cmdPeruutaJatka->Click();
    });
    KirjaaSuoritus(QStringLiteral("1"));
    EXPECT_EQ(kaikkiRivit(), ennen);
    EXPECT_EQ(laskuri(), "41");
}

// Another workstation books the invoice while the window is open: the save
// says in words what the row has become instead of its state number.
TEST_F(Suoritus, ARowChangedMeanwhileIsRefusedInWordsAndNothingIsWritten)
{
    const struct {
        const char* tila;
        // The words put into the message for the state. State 6 has none, so its number is shown.
        const char* syy;
    } tapaukset[] = {
        {"3", "lasku on jo maksettu"},
        {"4", "se on osittain maksetun laskun aiempi suoritus"},
        {"5", "se on käteiskuitti"},
        {"7", "se on ennakkosuoritus"},
        {"8", "ennakkosuoritus on jo käytetty"},
        {"6", "sen tila on 6"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.tila);
        jet::OpenDatabase(ReskontraTietokanta).Execute(QStringLiteral("DELETE * FROM Reskontra"));
        lisaa({{"1", "1", "10", "1001", 100, 100}});
        se_KirjoitaYksiRivi(yritysKansio() + QStringLiteral("suortosn.oma"), QStringLiteral("41"));
        QStringList ennen;
        maksuikkunassa([&](frmKirjaaSuoritus& k) {
            // Changes the row through a connection of its own while the window still shows it as
            // open. The save has to read the state again instead of trusting what it loaded at
            // opening.
            jet::OpenDatabase(ReskontraTietokanta)
                .Execute(QStringLiteral("UPDATE Reskontra SET Tila = ? WHERE Reskontratunniste = '1'"),
                         {QString::fromUtf8(t.tila)});
            // Taken after the outside change, so the comparison at the end measures only what the
            // refused save did.
            ennen = kaikkiRivit();
            hylataan(k, QStringLiteral("Tätä reskontratapahtumaa ei voi kirjata maksetuksi: ")
                            + QString::fromUtf8(t.syy) + QStringLiteral(". Mitään ei tallennettu."));
            k.cmdPeruutaJatka->Click();
        });
        KirjaaSuoritus(QStringLiteral("1"));
        EXPECT_EQ(kaikkiRivit(), ennen);
        EXPECT_EQ(laskuri(), "41");
    }
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Suoritus, AnAdvanceGoneBeforeTheSaveIsAnInternalErrorAndNothingIsWritten)
{
    lisaa({{"1", "1", "10", "1001", 100, 100}, {"2", "7", "10", "ENSU", 0, -150}});
    QStringList ennen;
    maksuikkunassa([&](frmKirjaaSuoritus& k) {
        k.cmdEnsulla->Click();
        k.grdEnsut->DblClick();
        // The row stays in the ledger under another identifier, so the save cannot find the
        // advance picked as 2. It must stop before it books anything on the invoice.
        jet::OpenDatabase(ReskontraTietokanta).Execute(QStringLiteral("UPDATE Reskontra SET Reskontratunniste = '9' "
                                                                      "WHERE Reskontratunniste = '2'"));
        ennen = kaikkiRivit();
        hylataan(k, QStringLiteral(
            "Sisäinen virhe: ennakkosuoritusta ei löydy kaikkien reskontratapahtumien joukosta!"));
        k.cmdPeruutaJatka->Click();
    });
    KirjaaSuoritus(QStringLiteral("1"));
    EXPECT_EQ(kaikkiRivit(), ennen);
    // No counter was written in this test, so the refused save must not have created one either.
    EXPECT_EQ(laskuri(), "");
}

// A failure after each row write of a payment that writes several rows:
// a counter-item settlement with a new advance, and an advance of 150 on
// 100 that leaves its rest on a copy.
TEST_F(Suoritus, AFailureAfterAnyRowWriteLeavesTheLedgerSeriesAndCounterAsTheyWere)
{
    const struct {
        // The name the save gives its listener after writing that row. "maksettu" occurs in both
        // kinds of settlement, so the flag below is needed to tell the cases apart.
        const char* kohta;
        bool ennakolla;
    } tapaukset[] = {
        {"vastaerän historia", false}, {"vastaerä", false}, {"maksetun historia", false}, {"maksettu", false},
        {"uusi ennakkosuoritus", false}, {"ennakkosuoritus", true}, {"ennakkosuorituksen loppu", true},
        {"maksettu", true},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(std::string(t.kohta) + (t.ennakolla ? " (ennakolla)" : ""));
        jet::OpenDatabase(ReskontraTietokanta).Execute(QStringLiteral("DELETE * FROM Reskontra"));
        // The advance of 150 exceeds the 100 and so leaves a rest to copy. In the other case both
        // rows are already partly paid, so each of them also writes a history row.
        if (t.ennakolla)
            lisaa({{"1", "1", "10", "1001", 100, 100}, {"2", "7", "10", "ENSU", 0, -150}});
        else
            lisaa({{"1", "2", "10", "1001", 100, 60}, {"2", "2", "10", "1002H", -80, -20}});
        se_KirjoitaYksiRivi(yritysKansio() + QStringLiteral("suortosn.oma"), QStringLiteral("41"));
        // With a series running, a successful save would add the payment to it. That makes the
        // empty series at the end a real check of the rollback.
        AiemminKirjatutAloita();
        // "Peruuta" brings the series dialog back.
        int sarjaNaytetty = 0;
        forms::seams::setModalDriver(QStringLiteral("frmSeuraavaKirjattava"), [&](forms::Form& f) {
            ++sarjaNaytetty;
            f.Hide();
        });
        const QStringList ennen = kaikkiRivit();
        QStringList kirjoitukset;
        // Stops the save from inside its transaction, right after the named row is written. The
        // name is recorded before the throw, so the list shows whether the point was reached at
        // all.
        se_AsetaSuorituksenKuuntelija([&](const QString& rivi) {
            kirjoitukset << rivi;
            if (rivi == QString::fromUtf8(t.kohta))
                throw vb::Error(3260, QStringLiteral("levy täynnä"));
        });
        maksuikkunassa([&](frmKirjaaSuoritus& k) {
            (t.ennakolla ? k.cmdEnsulla : k.cmdHylalla)->Click();
            k.grdEnsut->DblClick();
            if (!t.ennakolla) {
                // The counter item brings 20. Leaving 50 of the open 60 unpaid uses 10 for the
                // invoice, and the other 10 becomes a new advance, so the split balances and every
                // kind of row gets written.
                k.txtEnnakkosuorJaa->setText(QStringLiteral("10"));
                k.txtAvoimeksiJaa->setText(QStringLiteral("50"));
            }
            LaskePuuttuva();
            EXPECT_EQ(k.lblKayttamatta->caption(), "");
            k.cmdOKjatka->Click();
            EXPECT_TRUE(k.visible());
            // The window stays open with its contents, so the user can try again: the proposed
            // amounts keep their two decimals, and the 10 stands as it was typed.
            EXPECT_EQ(k.txtSuoritusMk->text(), t.ennakolla ? "100,00" : "20,00");
            EXPECT_EQ(k.txtEnnakkosuorJaa->text(), t.ennakolla ? "0,00" : "10");
            EXPECT_TRUE(k.lblKaytetaanEnsua->visible());
            // The row shown is the row as it still is.
            EXPECT_EQ(k.lblAvoinna->caption(), t.ennakolla ? "100" : "60");
            // The payment date set by the failed save must not remain on the screen.
            EXPECT_EQ(k.lblMaksuPvm->caption(), "");
            EXPECT_EQ(k.mskAvoinna->text(), t.ennakolla ? "100,00" : "60,00");
            k.cmdPeruutaJatka->Click();
        });
        KirjaaSuoritus(QStringLiteral("1"));
        // Without this a misspelt name would never throw, and the case would not test its write.
        EXPECT_TRUE(kirjoitukset.contains(QString::fromUtf8(t.kohta))) << kirjoitukset.join(u',').toStdString();
        EXPECT_EQ(kaikkiRivit(), ennen);
        EXPECT_EQ(laskuri(), "41");
        EXPECT_EQ(AiemminKirjatutRs.RecordCount(), 0);
        EXPECT_EQ(sarjaNaytetty, 1);
        // The failure reaches the error report with the routine and the number thrown above.
        ASSERT_EQ(raportit.size(), 1);
        EXPECT_EQ(raportit[0].rutiini, "TallennaSuoritus");
        EXPECT_EQ(raportit[0].numero, 3260);
        // Emptied so that the next round can again expect exactly one report.
        raportit.clear();
        AiemminKirjatutLopeta();
    }
}

TEST_F(Suoritus, TheSameSaveWithoutAFailureWritesEveryRow)
{
    // The same rows and the same split as in the failing counter item cases, so those cases are
    // known to stop a save that would otherwise succeed.
    lisaa({{"1", "2", "10", "1001", 100, 60}, {"2", "2", "10", "1002H", -80, -20}});
    AiemminKirjatutAloita();
    maksuikkunassa([&](frmKirjaaSuoritus& k) {
        k.cmdHylalla->Click();
        k.grdEnsut->DblClick();
        k.txtEnnakkosuorJaa->setText(QStringLiteral("10"));
        k.txtAvoimeksiJaa->setText(QStringLiteral("50"));
        LaskePuuttuva();
        k.cmdOKjatka->Click();
    });
    KirjaaSuoritus(QStringLiteral("1"));
    // 1 and 2 kept as history; 3 the counter item's history, 4 the payment, 5 the advance.
    EXPECT_EQ(sarake(QStringLiteral("1"), QStringLiteral("Tila")), "4");
    // The settled counter item keeps identifier 2, and its earlier state is row 3. The invoice
    // goes the other way: its old row 1 is the history and the current one is row 4.
    EXPECT_EQ(sarake(QStringLiteral("2"), QStringLiteral("Tila")), "3");
    EXPECT_EQ(sarake(QStringLiteral("3"), QStringLiteral("Tila")), "4");
    EXPECT_EQ(sarake(QStringLiteral("4"), QStringLiteral("Tila")), "2");
    EXPECT_DOUBLE_EQ(luku(QStringLiteral("4"), QStringLiteral("Avoinna mk")), 50);
    // Of the 20 settled, 60 - 50 = 10 went to the invoice and the other 10 to the advance on row
    // 5.
    EXPECT_DOUBLE_EQ(luku(QStringLiteral("4"), QStringLiteral("Suoritusta mk")), 10);
    EXPECT_EQ(sarake(QStringLiteral("4"), QStringLiteral("Viimeisin suoritus numero")), "1");
    EXPECT_EQ(sarake(QStringLiteral("4"), QStringLiteral("Vapaa teksti")), "KUITATTU LASKULLA 1002H");
    EXPECT_EQ(sarake(QStringLiteral("5"), QStringLiteral("Tila")), "7");
    EXPECT_DOUBLE_EQ(luku(QStringLiteral("5"), QStringLiteral("Avoinna mk")), -10);
    // The series counts payments, not rows: one entry for a save that wrote to five rows.
    ASSERT_EQ(AiemminKirjatutRs.RecordCount(), 1);
    // No counter was set in this test, so numbering starts from 1.
    EXPECT_EQ(laskuri(), "1");
    AiemminKirjatutLopeta();
}

TEST_F(Suoritus, ScreenshotShowsTheRedIndicatorAndTheCounterItemList)
{
    // The cash discount date and amount are given so that those fields are filled in the pictures
    // too.
    lisaa({{"1", "1", "10", "1001", 100, 100, "10.3.2025", 98, "12345"}, {"2", "1", "10", "1002H", -30, -30}});
    maksuikkunassa([&](frmKirjaaSuoritus& k) {
        k.cmdHylalla->Click();
        // With the whole 100 proposed as payment, another 12,5 left open cannot balance, so the
        // first picture has the red field and the open list together.
        k.txtAvoimeksiJaa->setText(QStringLiteral("12,5"));
        LaskePuuttuva();
        forms::seams::screenshot(
            &k, testtuki::kuvaPolku(QStringLiteral("suoritukset"), QStringLiteral("i21suor-maksuikkuna.png")));
        // Picking the credit note closes the list and redoes the split, which gives the second
        // picture its different state.
        k.grdEnsut->DblClick();
        forms::seams::screenshot(
            &k, testtuki::kuvaPolku(QStringLiteral("suoritukset"), QStringLiteral("i21suor-maksuikkuna-hyvitys.png")));
        k.cmdPeruutaJatka->Click();
    });
    KirjaaSuoritus(QStringLiteral("1"));
}

} // namespace

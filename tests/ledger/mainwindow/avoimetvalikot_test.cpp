// The common search reached from the ledger: "Etsi ..." of the open-invoices
// window and the payment series' search text and "&Etsi ..." button, with
// the search's hooks filled as at start-up.

#include "ledger/mainwindow/avoimettesti.h"
#include "ledger/payments/frmSeuraavaKirjattava.h"
#include "ledger/payments/suoritussarja.h"
#include "platform/forms/menu.h"
#include "platform/forms/seams.h"
#include "registers/search/frmHaku.h"
#include "registers/search/frmKoHakutulos.h"
#include "registers/search/haku.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"

#include <QFile>

using namespace kolvek;

namespace {

// Connects the real payment and search functions to their hooks, where other tests of this window
// put lambdas of their own.
class Haku : public testtuki::AvoimetTesti {
protected:
    void SetUp() override
    {
        AvoimetTesti::SetUp();
        se_KytkeSuoritukset();
        se_KytkeHaku();
        // Lets the result window close the payment series' table, which the last test checks.
        LopetaAiemminKirjatut.aseta(&AiemminKirjatutLopeta);
        // Two of the three names contain "oy" in some case, Aalto Oy and Oy Cee, and these are the
        // hits the searches expect.
        avoin("L1", "R1", "Aalto Oy", "1001", "11", 100, 100);
        avoin("L2", "R2", "Berg Ab", "1002", "12", 200, 200);
        avoin("L3", "R3", "Oy Cee", "1003", "13", 300, 300);
    }

    // A hidden window counts as none, so the result window may be closed or only hidden.
    static frmKoHakutulos* tulosikkuna()
    {
        auto* f = dynamic_cast<frmKoHakutulos*>(forms::findForm(QStringLiteral("frmKoHakutulos")));
        return f && f->visible() ? f : nullptr;
    }

    // The payment series started with `teksti` typed and confirmed with OK.
    static void sarjanHakuteksti(const QString& teksti)
    {
        // The driver is set before the series starts, because the dialog is answered inside that
        // call.
        forms::seams::setModalDriver(QStringLiteral("frmSeuraavaKirjattava"), [teksti](forms::Form& f) {
            auto& d = static_cast<frmSeuraavaKirjattava&>(f);
            d.txtLsno->setText(teksti);
            d.cmdOK->Click();
        });
        KirjaaSuorituksia(QString());
    }

    static QStringList nimet(jet::Recordset rs)
    {
        QStringList n;
        // The search may have left the position anywhere, so the reading starts from the first
        // row.
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            n << rs(QStringLiteral("zAsiakkaan nimi")).Value().toStringOr();
        return n;
    }
};

TEST_F(Haku, FindInTheOpenInvoicesMovesTheListAndTheResultTakesTheHaersavWidths)
{
    frmAvoimetLaskut& w = nayta();
    // The result window takes its column widths from this file, so it must be there before the
    // search opens that window.
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("haersav"), QByteArray("LEVEYS0 = 2345\r\n"));
    bool naytetty = false;
    forms::seams::setModalDriver(QStringLiteral("frmHaku"), [&](forms::Form& f) {
        auto& h = static_cast<frmHaku&>(f);
        naytetty = true;
        EXPECT_EQ(h.tag(), QStringLiteral("avoimet laskut"));
        ASSERT_GE(h.lstKentta->findItem(QStringLiteral("zAsiakkaan nimi")), 0);
        h.lstKentta->setText(QStringLiteral("zAsiakkaan nimi"));
        h.txtEhto->setText(QStringLiteral("*cee*"));
        // "*cee*" finds "Oy Cee" whatever the case, and the list behind moves while the dialog is
        // still open.
        h.cmdEtsi(0)->press();
        EXPECT_EQ(nykyinen("zAsiakkaan nimi"), QStringLiteral("Oy Cee"));
        // The second condition matches two rows, which go to the result window instead of moving
        // the list.
        h.txtEhto->setText(QStringLiteral("*oy*"));
        h.cmdNaytaTulosjoukko->press();
    });
    w.mnuEtsi->choose();
    // The checks inside the driver would be skipped silently if the dialog never opened.
    EXPECT_TRUE(naytetty);
    EXPECT_EQ(HakuKonteksti, QStringLiteral("avoimet laskut"));
    EXPECT_TRUE(QFile::exists(yritysKansio() + QStringLiteral("hakurajaus-avoimet laskut.oma")));
    frmKoHakutulos* tulos = tulosikkuna();
    ASSERT_NE(tulos, nullptr);
    EXPECT_EQ(nimet(tulos->datHakutulos->Recordset()), (QStringList{"Aalto Oy", "Oy Cee"}));
    EXPECT_EQ(tulos->grdHakutulos->Columns(0).width(), 2345);
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Haku, ThePaymentSeriesSearchTextAndItsSearchButtonReachTheSearch)
{
    nayta();
    // Text that begins with a quotation mark is searched for in the ledger, not taken as an
    // invoice number.
    sarjanHakuteksti(QStringLiteral("\"oy"));
    EXPECT_EQ(HakuKonteksti, QStringLiteral("kirjaa suoritus"));
    frmKoHakutulos* tulos = tulosikkuna();
    ASSERT_NE(tulos, nullptr);
    EXPECT_EQ(nimet(tulos->datHakutulos->Recordset()), (QStringList{"Aalto Oy", "Oy Cee"}));
    // Puts the first search's window out of the way before the button is tried.
    tulos->Hide();

    int haettu = 0;
    forms::seams::setModalDriver(QStringLiteral("frmHaku"), [&](forms::Form& f) {
        ++haettu;
        EXPECT_EQ(f.tag(), QStringLiteral("kirjaa suoritus"));
        static_cast<frmHaku&>(f).cmdPeruuta->press();
    });
    forms::seams::setModalDriver(QStringLiteral("frmSeuraavaKirjattava"), [&](forms::Form& f) {
        auto& d = static_cast<frmSeuraavaKirjattava&>(f);
        d.cmdEtsi->Click();
        // The dialog may already be gone after the search, so it is cancelled only if it still
        // shows.
        if (d.visible())
            d.cmdPeruuta->Click();
    });
    KirjaaSuorituksia(QString());
    // Once exactly: the button opened the search a single time.
    EXPECT_EQ(haettu, 1);
    // Neither said that the function is not available.
    for (const forms::seams::ShownBox& b : forms::seams::shownBoxes())
        EXPECT_FALSE(b.prompt.startsWith(QStringLiteral("Toiminto ei ole"))) << b.prompt.toStdString();
    // Closes the table of booked payments that the series opened, as no result window is cancelled
    // here.
    AiemminKirjatutLopeta();
    EXPECT_TRUE(raportit.isEmpty());
}

// The result window's "&Peruuta" in "kirjaa suoritus" closes the payment
// series' table of payments already booked.
TEST_F(Haku, CancellingTheResultWindowOfThePaymentSeriesClosesTheSeriesTable)
{
    nayta();
    sarjanHakuteksti(QStringLiteral("\"oy"));
    frmKoHakutulos* tulos = tulosikkuna();
    ASSERT_NE(tulos, nullptr);
    ASSERT_EQ(HakuKonteksti, QStringLiteral("kirjaa suoritus"));
    // The table has to be open first, or finding it closed after the button would prove nothing.
    ASSERT_FALSE(AiemminKirjatutRs.isNothing()) << "the series' table is open while the hits show";
    ASSERT_FALSE(AiemminKirjatutKanta.isNothing());

    tulos->cmdPeruuta->press();

    EXPECT_EQ(tulosikkuna(), nullptr);
    EXPECT_TRUE(AiemminKirjatutRs.isNothing());
    EXPECT_TRUE(AiemminKirjatutKanta.isNothing());
    EXPECT_TRUE(raportit.isEmpty());
}

} // namespace

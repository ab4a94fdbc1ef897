// "Laskun- ja reskontratunnisteen laskenta": what it shows, what it keeps in
// lstunnht.oma, and that its OK takes effect on the next identifier.

#include "invoicing/numbers/frmLsTunn.h"

#include "invoicing/numbers/laskutuskanta.h"
#include "invoicing/numbers/tunnisteet.h"
#include "platform/forms/seams.h"
#include "support/ohjelmatesti.h"

#include <QCoreApplication>
#include <QDir>

using namespace kolvek;

namespace {

// The choice lives in two places, lstunnht.oma in the company folder and the setting
// HaeTunnisteAina, and the tests follow both. The company folders are set up before each test
// because tila() is built on them.
class Tunnistedialogi : public testtuki::OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        asetaYrityksenKansiot();
    }
    void TearDown() override
    {
        forms::seams::clearModalDriver(QStringLiteral("frmLsTunn"));
        OhjelmaTesti::TearDown();
    }

    // Shows the dialog; the driver notes what it opened with, chooses and
    // presses OK or Peruuta.
    void nayta(bool vanhanPerusteella, bool hyvaksy, bool* avattuVanhalla = nullptr)
    {
        // The lambda copies its captures, as it stays registered after nayta returns. The copied
        // pointer still refers to the caller's variable, which must live until the dialog has
        // closed.
        forms::seams::setModalDriver(QStringLiteral("frmLsTunn"), [=](forms::Form& lomake) {
            auto& f = static_cast<frmLsTunn&>(lomake);
            // Read before the choice below is made; afterwards it would only give back what the
            // driver set.
            if (avattuVanhalla)
                *avattuVanhalla = f.optVanhanPerusteella->value();
            (vanhanPerusteella ? f.optVanhanPerusteella : f.optHaeAina)->setValue(true);
            (hyvaksy ? f.cmdOK : f.cmdPeruuta)->press();
        });
        forms::get<frmLsTunn>().Show(forms::vbModal);
        // Delivers the pending deletion, so the next call opens a new form that has to take its
        // state from the file.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QString tila() const { return yritysKansio() + QStringLiteral("lstunnht.oma"); }
};

} // namespace

TEST_F(Tunnistedialogi, TheDialogIsLaidOutAsDesigned)
{
    auto& f = forms::get<frmLsTunn>();
    EXPECT_EQ(f.caption(), QStringLiteral("Laskun- ja reskontratunnisteen laskenta"));
    EXPECT_EQ(f.optVanhanPerusteella->caption(), QStringLiteral("vanhan perusteella"));
    EXPECT_EQ(f.optHaeAina->caption(), QStringLiteral("aina uudelleen"));
    EXPECT_EQ(f.lblHuom->caption(),
              QStringLiteral("HUOM! Asetuksen muutos tulee voimaan vasta kun käynnistät laskutusohjelman uudelleen."));
    // Without a saved choice every request searches, and so the dialog says.
    EXPECT_TRUE(f.optHaeAina->value());
    EXPECT_EQ(f.defaultButton(), f.cmdOK);
    EXPECT_EQ(f.cancelButton(), f.cmdPeruuta);

    const QString kansio = QString::fromLocal8Bit(qgetenv("KOLVEK_TULOSTE"));
    if (!kansio.isEmpty()) {
        QDir().mkpath(kansio);
        forms::seams::screenshot(&f, kansio + QStringLiteral("/frmLsTunn.png"));
    }
}

TEST_F(Tunnistedialogi, TheChoiceIsKeptAndTakesEffectAtOnce)
{
    LaskutusTietokannanPolku = yritysKansio() + QStringLiteral("lasku.zeb");
    jet::Database db = testtuki::luoLaskutuskanta(LaskutusTietokannanPolku);
    // With 20 stored, a search gives 20 + 1 = 21.
    testtuki::lisaaAsiakirja(db, QStringLiteral("20"), QStringLiteral("20"), QStringLiteral("20"));
    EXPECT_EQ(VapaaLaskuntunniste().value_or(QString()), QStringLiteral("21"));
    EXPECT_EQ(HaeTunnisteAina, QString());

    // Starts as true, so that the false below can only have been written by the driver.
    bool vanhalla = true;
    nayta(true, true, &vanhalla);
    EXPECT_FALSE(vanhalla);
    EXPECT_EQ(lueTiedosto(tila()), QByteArray("optVanhanPerusteella = True\r\noptHaeAina = False\r\n"));
    EXPECT_EQ(HaeTunnisteAina, QStringLiteral("False"));
    // Nothing was stored under 21, so a search would give 21 again. Getting 22 and then 23 shows
    // the count going on from the identifier given last.
    EXPECT_EQ(VapaaLaskuntunniste().value_or(QString()), QStringLiteral("22"));
    EXPECT_EQ(VapaaLaskuntunniste().value_or(QString()), QStringLiteral("23"));

    // Peruuta keeps the file and the setting.
    nayta(false, false, &vanhalla);
    // The new form opened with the stored choice. The driver then picked the other one and
    // cancelled, which must leave no trace.
    EXPECT_TRUE(vanhalla);
    EXPECT_EQ(lueTiedosto(tila()), QByteArray("optVanhanPerusteella = True\r\noptHaeAina = False\r\n"));
    EXPECT_EQ(HaeTunnisteAina, QStringLiteral("False"));

    nayta(false, true);
    EXPECT_EQ(lueTiedosto(tila()), QByteArray("optVanhanPerusteella = False\r\noptHaeAina = True\r\n"));
    EXPECT_EQ(HaeTunnisteAina, QStringLiteral("True"));
    // Searching again, the count of 23 is forgotten and the stored 20 gives 21.
    EXPECT_EQ(VapaaLaskuntunniste().value_or(QString()), QStringLiteral("21"));
    // No dialog is left loaded after the three rounds.
    EXPECT_TRUE(forms::loadedForms().isEmpty());
    EXPECT_TRUE(raportit.isEmpty());
}

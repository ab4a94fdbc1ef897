// The chain dialog: its boxes in tilahriv.oma, Cancel writing nothing, and
// the introducing row a loaded order gets when it becomes a delivery note.

#include "orders/chain/frmMaaritaEiTilausLahete.h"

#include "invoicing/entry/frmLasku.h"
#include "invoicing/saving/tallennustesti.h"
#include "invoicing/database/tilaustaulut.h"
#include "orders/opening/pohjaksi.h"
#include "platform/forms/seams.h"
#include "shared/settings/asetustiedostot.h"

#include <QApplication>

using namespace kolvek;
using namespace testtuki;

namespace {

class Ketju : public TallennusTesti {
protected:
    void SetUp() override
    {
        TallennusTesti::SetUp();
        se_KytkeTilausLaheteRivi();
    }

    QString tiedosto() const { return yritysKansio() + QStringLiteral("tilahriv.oma"); }

    // Opens the dialog, ticks the boxes given and presses the button.
    void valitse(std::initializer_list<int> liput, bool ok, const QString& kuva = {})
    {
        // An initializer_list has no indexing, and copying it does not copy its elements; the
        // vector gives the driver its own values. Callers must pass three, one per box, as the
        // indexes below are not checked.
        const std::vector<int> arvot(liput);
        forms::seams::setModalDriver(QStringLiteral("frmMaaritaEiTilausLahete"), [=](forms::Form& f) {
            auto& d = static_cast<frmMaaritaEiTilausLahete&>(f);
            d.chkTilausLaheteTuoterivi->setValue(arvot[0]);
            d.chkMyosViitteenne->setValue(arvot[1]);
            d.chkHintaLahetteelle->setValue(arvot[2]);
            // Pending events are handled before the grab, so the picture shows the boxes as just
            // set.
            if (!kuva.isEmpty()) {
                QApplication::processEvents();
                d.client()->grab().save(kuva);
            }
            (ok ? d.cmdOK : d.cmdPeruuta)->press();
        });
        // True after OK and after Cancel alike, so the result does not tell which button was
        // pressed.
        EXPECT_TRUE(NaytaMaaritaEiTilausLahete());
    }

    QString arvo(const char* avain) const
    {
        return fe_LueIniHiljaa(tiedosto(), QString(), QString::fromLatin1(avain));
    }
};

TEST_F(Ketju, OkKeepsTheThreeBoxesAndTheDialogOpensWithThem)
{
    valitse({ 1, 0, 1 }, true,
        testtuki::kuvaPolku(QStringLiteral("tilaukset"), QStringLiteral("i26til-frmMaaritaEiTilausLahete.png")));
    EXPECT_EQ(arvo("chkTilausLaheteTuoterivi"), "1");
    EXPECT_EQ(arvo("chkMyosViitteenne"), "0");
    EXPECT_EQ(arvo("chkHintaLahetteelle"), "1");

    // This driver only looks and cancels. With 1, 0, 1 stored, the middle box differs from both
    // neighbours, so a mix-up with either would show.
    forms::seams::setModalDriver(QStringLiteral("frmMaaritaEiTilausLahete"), [](forms::Form& f) {
        auto& d = static_cast<frmMaaritaEiTilausLahete&>(f);
        EXPECT_EQ(d.caption(), "Määritä tilaus/lähete-otsikkotuoterivi");
        EXPECT_EQ(d.chkTilausLaheteTuoterivi->value(), 1);
        EXPECT_EQ(d.chkMyosViitteenne->value(), 0);
        EXPECT_EQ(d.chkHintaLahetteelle->value(), 1);
        d.cmdPeruuta->press();
    });
    EXPECT_TRUE(NaytaMaaritaEiTilausLahete());
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Ketju, CancelLeavesTheFileAsItWas)
{
    // Each value is the opposite of what the driver sets, so a write by Cancel would change all
    // three lines.
    const QByteArray ennen = "chkTilausLaheteTuoterivi = 0\r\nchkMyosViitteenne = 0\r\nchkHintaLahetteelle = 1\r\n";
    kirjoitaTiedosto(tiedosto(), ennen);
    valitse({1, 1, 0}, false);
    EXPECT_EQ(lueTiedosto(tiedosto()), ennen);
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Ketju, ALoadedOrderTurnedIntoANoteGetsTheIntroducingRow)
{
    lisaaAsiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
    ASSERT_TRUE(LuoTilaustaulut());
    {
        jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
        db.Execute(QStringLiteral("INSERT INTO Tilausotsikot (Laskuntunniste, Päivämäärä, Asiakasnumero, "
                                  "Viitteenne) VALUES ('12', '20.2.2007', '100', 'PO-5')"));
        db.Execute(QStringLiteral("INSERT INTO Tilausrivit (Laskuntunniste, Tuotenumero, Nimike, Määrä, "
                                  "[Järjestys]) VALUES ('12', '1', 'Ruuvi', 3, '1')"));
    }
    // Row and reference ticked, price not; stored before the order is turned into a note.
    valitse({1, 1, 0}, true);
    PohjaksiTilaus(QStringLiteral("12"), 0);
    lasku->optLahete->setValue(true);

    QStringList nimikkeet;
    jet::Recordset rs = lasku->datTuoterivit->Database().OpenRecordset(
        QStringLiteral("SELECT Nimike FROM Tuoterivit"), jet::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext())
        nimikkeet << rs(0).Value().toStringOr();
    // Order 12 of 20.2.2007 with reference PO-5 gives the first text; the order's own row follows
    // it.
    EXPECT_EQ(nimikkeet, (QStringList{"Tilaus 12 / 20.2.2007 / viitteenne PO-5", "Ruuvi"}));
    EXPECT_EQ(AsiakirjaTyyppi, "lähete");
    EXPECT_EQ(PohjanaTilaus, "12");
    EXPECT_TRUE(raportit.isEmpty());
}

} // namespace

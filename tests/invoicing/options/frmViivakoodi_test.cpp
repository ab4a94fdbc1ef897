// The bank barcode dialog: the hint about PANKKI1 and the positions proposed
// when the barcode is ticked.

#include "invoicing/options/frmViivakoodi.h"

#include "invoicing/options/valintatesti.h"
#include "platform/forms/basiccontrols.h"

#include <QFile>
#include <QRegularExpression>

using namespace kolvek;

namespace {

// Opens the barcode dialog through NaytaViivakoodiNyt with a driver that sets fields and presses a
// button, covering the account hint, the proposed positions, the loading of saved values and the
// check made at OK. What the dialog reads, the PANKKI1 setting or viivakdi.oma, is put in place
// before it is opened. Each driver has to end with the dialog closed, since the modal call returns
// only then.
class Viivakoodi : public testtuki::ValintaTesti {};

} // namespace

TEST_F(Viivakoodi, AnAccountWithTheBankNameShowsTheHintNamingIt)
{
    // The name in front of the number is what brings up the hint; the same number without it,
    // further down, keeps the hint hidden.
    asetaPerustieto(QStringLiteral("PANKKI1"), QStringLiteral("Pankki 123456-785"));
    aja<frmViivakoodi>(&NaytaViivakoodiNyt, [](frmViivakoodi& f) {
        EXPECT_TRUE(f.lblPankkitili->isVisible());
        EXPECT_EQ(f.lblPankkitili->caption(),
                  QStringLiteral("Pankkiviivakoodiin tulostuu laskuttajan PANKKITILINUMERO 1 -kohdassa oleva "
                                 "pankkitili. Nykyistä määritystä Pankki 123456-785 ei voi muuntaa konekieliseen "
                                 "muotoon. Ilmoita PANKKITILINUMERO 1 -kohdassa pelkkä tilinumero ilman pankin "
                                 "nimilyhennettä."));
        EXPECT_EQ(f.lblOhje->caption(),
                  QStringLiteral("Ennen pankkiviivakoodin varsinaista tuotantoonottoa laskuttajan on toimitettava "
                                 "Suomen Pankkiyhdistykseen tarkastettavaksi 3-4 \"aidon\" aineiston pohjalta "
                                 "laadittua viivakoodilaskua."));
        kuva(f, QStringLiteral("frmViivakoodi_huomautus"));
        f.cmdPeruuta->press();
    });
    asetaPerustieto(QStringLiteral("PANKKI1"), QStringLiteral("123456-785"));
    aja<frmViivakoodi>(&NaytaViivakoodiNyt, [](frmViivakoodi& f) {
        EXPECT_FALSE(f.lblPankkitili->isVisible());
        f.cmdPeruuta->press();
    });
}

TEST_F(Viivakoodi, TickingTheBarcodeProposesTheShownTopAndFiveOnlyForEmptyPositions)
{
    aja<frmViivakoodi>(&NaytaViivakoodiNyt, [](frmViivakoodi& f) {
        // The caption must be a number with a decimal comma and two decimals in parentheses, such
        // as "(27,50)". The group captures the number alone, for comparison with the text box.
        const auto osuma = QRegularExpression(QStringLiteral("^\\((\\d+,\\d\\d)\\)$")).match(f.lblTop->caption());
        ASSERT_TRUE(osuma.hasMatch()) << f.lblTop->caption().toStdString();
        // An A4 page's printable height less 1.1 cm.
        const double korkeus = osuma.captured(1).replace(u',', u'.').toDouble();
        EXPECT_GT(korkeus, 25.0);
        EXPECT_LT(korkeus, 29.7);
        // The proposal goes only into empty boxes, so the box has to be empty before the tick.
        EXPECT_TRUE(f.txtViivakoodiY->text().isEmpty());
        f.chkViivakoodi->setValue(1);
        EXPECT_EQ(f.txtViivakoodiY->text(), osuma.captured(1));
        EXPECT_EQ(f.txtViivakoodiX->text(), QStringLiteral("5"));
        // The tick is taken off first so that setting it again is a real change from 0 to 1, this
        // time with both positions filled.
        f.chkViivakoodi->setValue(0);
        f.txtViivakoodiY->setText(QStringLiteral("20"));
        f.txtViivakoodiX->setText(QStringLiteral("2,5"));
        f.chkViivakoodi->setValue(1);
        EXPECT_EQ(f.txtViivakoodiY->text(), QStringLiteral("20"));
        EXPECT_EQ(f.txtViivakoodiX->text(), QStringLiteral("2,5"));
        f.cmdPeruuta->press();
    });
}

TEST_F(Viivakoodi, OpeningASavedTickWithEmptyPositionsLeavesThemAsSaved)
{
    // A ticked box with both positions empty. Loading it sets the check box to 1 just as a user's
    // tick would, yet must not bring in the proposal.
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("viivakdi.oma"),
                     "chkViivakoodi = 1\r\ntxtViivakoodiY = \r\ntxtViivakoodiX = \r\n");
    aja<frmViivakoodi>(&NaytaViivakoodiNyt, [](frmViivakoodi& f) {
        EXPECT_EQ(f.chkViivakoodi->value(), 1);
        EXPECT_TRUE(f.txtViivakoodiY->text().isEmpty());
        EXPECT_TRUE(f.txtViivakoodiX->text().isEmpty());
        f.cmdPeruuta->press();
    });
}

// The printing reads the number at a position's start: "27,727,755" (a
// proposal typed over with thousands) put the bars 27,7 cm down unnoticed.
// Only a number of centimetres is saved; anything else is told and the
// dialog stays with the box to mend.
TEST_F(Viivakoodi, APositionThatIsNotANumberOfCentimetresIsToldAndNothingIsSaved)
{
    const QString polku = yritysKansio() + QStringLiteral("viivakdi.oma");
    // One pair of typed positions, top and left, with the message expected for it.
    struct Tapaus {
        const char* y;
        const char* x;
        const char* viesti; // nullptr: saved
    };
    // Refused are a second comma, a unit after the number, a minus sign and a space inside the
    // number. Accepted are a decimal point as well as a comma, blanks around the number, and an
    // empty left position.
    const Tapaus tapaukset[] = {
        {"27,727,755", "5", "Yläreunan kohta annetaan senttimetreinä, yhtenä lukuna (esimerkiksi 25 tai 25,5)."},
        {"25", "5 cm", "Vasemman reunan kohta annetaan senttimetreinä, yhtenä lukuna (esimerkiksi 25 tai 25,5)."},
        {"-3", "5", "Yläreunan kohta"},
        {"25 5", "5", "Yläreunan kohta"},
        {"27,75", "2.5", nullptr},
        {" 25 ", "", nullptr},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.y);
        // The file's existence is the sign of a save, so one left by an earlier case would spoil
        // the check.
        QFile::remove(polku);
        if (t.viesti)
            forms::seams::expectMessage(QString::fromUtf8(t.viesti));
        bool jai = false;
        aja<frmViivakoodi>(&NaytaViivakoodiNyt, [&](frmViivakoodi& f) {
            // Ticking fills the empty boxes with proposals, so the case's texts are set after it;
            // in the last case this empties the left position again.
            f.chkViivakoodi->setValue(1);
            f.txtViivakoodiY->setText(QString::fromUtf8(t.y));
            f.txtViivakoodiX->setText(QString::fromUtf8(t.x));
            f.cmdOK->press();
            // A refused OK leaves the form open and an accepted one closes it. The state is taken
            // inside the driver, before the cancel below closes the form in either case.
            jai = f.isLoaded() && f.visible();
            if (jai) {
                kuva(f, QStringLiteral("frmViivakoodi_kohta"));
                f.cmdPeruuta->press();
            }
        });
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        EXPECT_EQ(jai, t.viesti != nullptr);
        EXPECT_EQ(QFile::exists(polku), t.viesti == nullptr);
        if (t.viesti) {
            ASSERT_FALSE(forms::seams::shownBoxes().isEmpty());
            EXPECT_EQ(forms::seams::shownBoxes().back().title, "Pankkiviivakoodi");
        }
    }
}

// "Varmuuskopion palautus": its five choices and the cancel flag, and the
// box that tells how a backup is restored by hand.

#include "shell/backup/frmVarmuusPalautus.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "shared/state/ohjelmatila.h"
#include "support/ohjelmatesti.h"

using namespace kolvek;

namespace {

// Checks the restore dialog's captions and how its two buttons report through the global Peruttu:
// 0 for OK and -1 for Cancel, with the form hidden in both cases. A second test compares the text
// built by fe_VarmuuskopionPalautusohje for a company folder with the box that
// se_KerroVarmuuskopionPalautus shows.
class VarmuusPalautus : public testtuki::OhjelmaTesti {};

TEST_F(VarmuusPalautus, OkAndCancelSetTheCancelFlagAndHideTheDialog)
{
    // Begins with 1, which neither button gives, so a round that stored nothing would fail.
    int peruttu[2] = {1, 1};
    for (int i = 0; i < 2; ++i) {
        // The round number is copied into the driver and picks the button: OK in round 0, Cancel
        // in round 1.
        forms::seams::setModalDriver(QStringLiteral("frmVarmuusPalautus"), [i](forms::Form& f) {
            auto& d = static_cast<frmVarmuusPalautus&>(f);
            EXPECT_EQ(d.caption(), QStringLiteral("Varmuuskopion palautus"));
            const QStringList otsikot{d.chkZeb->caption(), d.chkZoc->caption(), d.chkZup->caption(),
                                      d.chkOma->caption(), d.chkLom->caption()};
            EXPECT_EQ(otsikot, (QStringList{QStringLiteral("&Laskutustietokanta"), QStringLiteral("&Asiakaskortisto"),
                                            QStringLiteral("&Tuotekortisto"), QStringLiteral("&Määritystiedostot"),
                                            QStringLiteral("Lomake&sovitukset")}));
            if (const QString kuvat = testtuki::kuvaKansio(QStringLiteral("levyke")); !kuvat.isEmpty() && i == 0)
                forms::seams::screenshot(&d, kuvat + QStringLiteral("frmVarmuusPalautus.png"));
            (i == 0 ? d.cmdOK : d.cmdPeruuta)->press();
        });
        // Set to a value neither button gives, so the 0 or -1 read after the show must come from
        // the press. In the second round this also wipes out the first round's 0.
        Peruttu = 5;
        forms::get<frmVarmuusPalautus>().Show(forms::vbModal);
        peruttu[i] = Peruttu;
        // Both buttons end the modal show by hiding the form; the caller reads the flag after
        // that.
        EXPECT_FALSE(forms::get<frmVarmuusPalautus>().visible());
    }
    EXPECT_EQ(peruttu[0], 0);
    EXPECT_EQ(peruttu[1], -1);
}

// The program restores nothing: the box says what is copied where, with
// the program closed, naming the company folder.
TEST_F(VarmuusPalautus, TheRestoreTellsWhatIsCopiedWhereByHand)
{
    asetaYrityksenKansiot();
    const QString ohje = fe_VarmuuskopionPalautusohje(YritysKansio);
    // Checks the parts a user must not miss instead of the whole wording, and a failure prints the
    // part that is absent.
    for (const QString& osa : {QStringLiteral("Ohjelma ei palauta varmuuskopiota."),
                               QStringLiteral("Sulje ohjelma kaikilla työasemilla."), YritysKansio,
                               QStringLiteral("tietoja.txt"), QStringLiteral("gzip"),
                               QStringLiteral("Käynnistä ohjelma uudelleen."),
                               QStringLiteral("Määritä → Perustiedot, välilehti Tiedostot ja tulostus"),
                               QStringLiteral("Määritä → Perustiedot (reskontra), välilehti Tiedostot"),
                               QStringLiteral("Suorituspäiväkirja")})
        EXPECT_TRUE(ohje.contains(osa)) << osa.toStdString();
    // The box is built from YritysKansio too, so the text computed above can be expected as it is.
    forms::seams::expectMessage(ohje);
    se_KerroVarmuuskopionPalautus();
    // Asserted, because front() may not be called on an empty list.
    ASSERT_EQ(forms::seams::shownBoxes().size(), 1);
    EXPECT_EQ(forms::seams::shownBoxes().front().title, QStringLiteral("Varmuuskopion palautus"));
    EXPECT_EQ(forms::seams::shownBoxes().front().buttons, forms::vbInformation);
}

} // namespace

/*
 * Collects the target folder, the number range and the form layout for printing invoices to text
 * files. The base classes restore the fields on load and save them when the run is confirmed; this
 * class adds the fields, renames the OK button and changes what a cancel does.
 */
#include "invoicing/options/frmLaskuTxt.h"

#include "platform/forms/basiccontrols.h"
#include "shared/settings/yrityspolut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"

namespace kolvek {

frmLaskuTxt::frmLaskuTxt()
    : Ajodialogi(QStringLiteral("frmLaskuTxt"), QStringLiteral("Tulosta laskut tekstitiedostoiksi"),
                    QStringLiteral("laskutxt.oma"))
{
    lblKansio = SijoitettuSeloste(this, QStringLiteral("lblKansio"), QStringLiteral("Tulostetaan laskut kansioon"), 240,
                                  240, 3360);
    txtKansio = SijoitettuKentta(this, QStringLiteral("txtKansio"), 3660, 240, 3000);
    // Marked in the constructor, so the field already carries the mark when Form_Load restores it
    // and when the state is saved.
    se_MerkitseYrityspoluksi(*txtKansio);
    lblEkaLsno = SijoitettuSeloste(this, QStringLiteral("lblEkaLsno"),
                                   QStringLiteral("Tulostetaan laskut alkaen numerosta"), 240, 660, 3360);
    txtEkaLsno = SijoitettuKentta(this, QStringLiteral("txtEkaLsno"), 3660, 660, 1500);
    lblVikaLsno = SijoitettuSeloste(this, QStringLiteral("lblVikaLsno"), QStringLiteral("päättyen numeroon"), 240, 1080,
                                    3360);
    txtVikaLsno = SijoitettuKentta(this, QStringLiteral("txtVikaLsno"), 3660, 1080, 1500);
    lblLomakesovitus = SijoitettuSeloste(this, QStringLiteral("lblLomakesovitus"),
                                         QStringLiteral("Käytetään lomakesovitusta"), 240, 1500, 3360);
    txtLomakesovitus = SijoitettuKentta(this, QStringLiteral("txtLomakesovitus"), 3660, 1500, 3000);
    se_MerkitseYrityspoluksi(*txtLomakesovitus);
    lblHuom = seloste(this, QStringLiteral("lblHuom"),
                      QStringLiteral("Tiedoston nimi muodostuu laskunnumeron kahdeksasta viimeisestä merkistä, "
                                     "esimerkiksi lasku no 34567 tulee levylle nimelle 34567.txt"),
                      240, 1980, 6420, 480);
    // Only the caption changes: the click still runs Ajodialogi::cmdOK_Click, which saves, sets
    // Peruttu to 0 and hides.
    cmdOK->setCaption(QStringLiteral("&Tulosta"));
    // With the width 6900 cmdPeruuta ends at 6660, level with the right edge of the wide fields
    // (3660 + 3000).
    sijoitaPainikkeet(6900, 3180);
}

// Nothing is saved, and the next opening starts from the state file. The caller must check Peruttu
// before reading the fields, since the form is no longer loaded.
void frmLaskuTxt::cmdPeruuta_Click()
{
    Peruttu = -1;
    forms::Unload(this);
}

} // namespace kolvek

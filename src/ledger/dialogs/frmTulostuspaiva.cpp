/*
 * Builds the settings dialog for the date on printouts: a text box and a check box on top of
 * Asetusdialogi, which is given the state file tulpvm.oma. The OK handler is overridden to run the
 * base class handler inside suojattu.
 */
#include "ledger/dialogs/frmTulostuspaiva.h"

#include "platform/forms/basiccontrols.h"
#include "shared/errors/virhesuoja.h"
#include "shared/system/dialogipohja.h"

namespace kolvek {

frmTulostuspaiva::frmTulostuspaiva()
    : Asetusdialogi(QStringLiteral("frmTulostuspaiva"), QStringLiteral("Tulostuspäivän määritys"),
                    QStringLiteral("tulpvm.oma"))
{
    lblTulostuspaiva =
        SijoitettuSeloste(this, QStringLiteral("lblTulostuspaiva"), QStringLiteral("Tulostuspäivä"), 240, 240, 1500);
    txtTulostuspaiva = SijoitettuKentta(this, QStringLiteral("txtTulostuspaiva"), 1860, 240, 1800);
    chkTulostetaan = valintaruutu(this, QStringLiteral("chkTulostetaan"),
                                  QStringLiteral("Tulostetaan paperille tulostuspäivä"), 240, 780, 4800);
    chkTulostetaan->setValue(forms::CheckBox::vbChecked);
    sijoitaPainikkeet(5280, 1800);
}

// The Part gives the dialog no handler: a failure is reported here under
// the dialog's own name.
void frmTulostuspaiva::cmdOK_Click()
{
    // Without the Asetusdialogi:: qualifier the virtual call would come back to this method and
    // recurse without end.
    suojattu(4463, "frmTulostuspaiva", "cmdOK_Click", OsoitinPalautetaan, [this] { Asetusdialogi::cmdOK_Click(); });
}

void NaytaTulostuspaivaNyt()
{
    forms::get<frmTulostuspaiva>().Show(forms::vbModal);
}

} // namespace kolvek

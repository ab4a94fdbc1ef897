/*
 * Makes the shared table chooser serve the merge: either button leaves its answer in
 * YhdistettavaTaulu and hides the form, which ends the modal Show in valitseTaulu.
 */
#include "registers/transfer/frmYhdistaTaulu.h"

#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"

namespace kolvek {

namespace {
const char* const Moduuli = "frmYhdistaTaulu";
}

frmYhdistaTaulu::frmYhdistaTaulu()
    : TaulunValinta(QStringLiteral("frmYhdistaTaulu"), QStringLiteral("Yhdistä kortisto"),
                    QStringLiteral("Valitse yhdistettävä taulu"))
{
    setHelpContextId(KortistoTila == QLatin1String("tuote") ? 48 : 33);
}

void frmYhdistaTaulu::cmdOK_Click()
{
    suojattu(0, Moduuli, "cmdOK_Click", OsoitinPalautetaan, [this] {
        YhdistettavaTaulu = lstTaulut->text();
        Hide();
    });
}

void frmYhdistaTaulu::cmdPeruuta_Click()
{
    suojattu(0, Moduuli, "cmdPeruuta_Click", OsoitinPalautetaan, [this] {
        // An empty name is how valitseTaulu learns that the command ends here.
        YhdistettavaTaulu.clear();
        Hide();
    });
}

} // namespace kolvek

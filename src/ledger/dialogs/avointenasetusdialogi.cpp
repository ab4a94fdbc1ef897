/*
 * Carries out the OK step shared by the derived dialogs, inside a guard that gets each dialog's
 * own call number.
 */
#include "ledger/dialogs/avointenasetusdialogi.h"

#include "shared/errors/virhesuoja.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/koukut.h"

namespace kolvek {

AvointenAsetusdialogi::AvointenAsetusdialogi(const QString& nimi, const QString& otsikko, const QString& tiedosto,
                                             int kutsukohta)
    : Asetusdialogi(nimi, otsikko, tiedosto), m_kutsukohta(kutsukohta)
{
}

void AvointenAsetusdialogi::cmdOK_Click()
{
    suojattu(m_kutsukohta, name(), "cmdOK_Click", OsoitinPalautetaan, [this] {
        // Must precede the rebuild, which reads the setting back from the file.
        se_TallennaOletustekstit(tilatiedosto(), *this);
        NaytaAvoimetLaskut();
        forms::Unload(this);
    });
}

} // namespace kolvek

#include "ledger/dialogs/frmMaaritaNollasummaisetAvoimiin.h"

#include "platform/forms/basiccontrols.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/koukut.h"

namespace kolvek {

frmMaaritaNollasummaisetAvoimiin::frmMaaritaNollasummaisetAvoimiin()
    : Asetusdialogi(QStringLiteral("frmMaaritaNollasummaisetAvoimiin"),
                    QStringLiteral("Näytetäänkö nollasummaiset avoimissa?"), QStringLiteral("nollavoi.oma"))
{
    chkNollasummaisetAvoimiinRuudulle =
        valintaruutu(this, QStringLiteral("chkNollasummaisetAvoimiinRuudulle"),
                     QStringLiteral("Näytä avointen laskujen ikkunassa myös nollasummaiset laskut"), 240, 240, 6600);
    sijoitaPainikkeet(7080, 1320);
}

// The Part gives the dialog no handler: a failure is reported here under
// the dialog's own name.
void frmMaaritaNollasummaisetAvoimiin::cmdOK_Click()
{
    suojattu(4462, "frmMaaritaNollasummaisetAvoimiin", "cmdOK_Click", OsoitinPalautetaan, [this] {
        se_TallennaOletustekstit(tilatiedosto(), *this);
        NaytaAvoimetLaskut();
        forms::Unload(this);
    });
}

void NaytaMaaritaNollasummaisetAvoimiinNyt()
{
    forms::get<frmMaaritaNollasummaisetAvoimiin>().Show(forms::vbModal);
}

} // namespace kolvek

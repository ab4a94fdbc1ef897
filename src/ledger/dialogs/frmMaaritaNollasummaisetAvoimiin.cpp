/*
 * Builds a settings dialog with one check box on top of AvointenAsetusdialogi: the base class is
 * given the form name, the caption, the state file nollavoi.oma and a number, and this class adds
 * no button handlers of its own.
 */
#include "ledger/dialogs/frmMaaritaNollasummaisetAvoimiin.h"

#include "platform/forms/basiccontrols.h"

namespace kolvek {

frmMaaritaNollasummaisetAvoimiin::frmMaaritaNollasummaisetAvoimiin()
    : AvointenAsetusdialogi(QStringLiteral("frmMaaritaNollasummaisetAvoimiin"),
                            QStringLiteral("Näytetäänkö nollasummaiset avoimissa?"), QStringLiteral("nollavoi.oma"),
                            4462)
{
    chkNollasummaisetAvoimiinRuudulle =
        valintaruutu(this, QStringLiteral("chkNollasummaisetAvoimiinRuudulle"),
                     QStringLiteral("Näytä avointen laskujen ikkunassa myös nollasummaiset laskut"), 240, 240, 6600);
    sijoitaPainikkeet(7080, 1320);
}

void NaytaMaaritaNollasummaisetAvoimiinNyt()
{
    forms::get<frmMaaritaNollasummaisetAvoimiin>().Show(forms::vbModal);
}

} // namespace kolvek

/*
 * A single text field kept in kopiotxt.oma; loading, saving and closing all come from
 * Asetusdialogi.
 */
#include "invoicing/options/frmMaaritaKopioteksti.h"

#include "platform/forms/basiccontrols.h"
#include "shared/system/dialogipohja.h"

namespace kolvek {

frmMaaritaKopioteksti::frmMaaritaKopioteksti()
    : Asetusdialogi(QStringLiteral("frmMaaritaKopioteksti"), QStringLiteral("Määritä kopioihin tulostuva teksti"),
                    QStringLiteral("kopiotxt.oma"))
{
    lblKopioteksti = seloste(this, QStringLiteral("lblKopioteksti"),
                             QStringLiteral("Tulosta laskun yms. toiselle, kolmannelle jne. kopiolle seuraava teksti "
                                            "(esim. KOPIO):"),
                             240, 240, 5400, 480);
    txtKopioteksti = SijoitettuKentta(this, QStringLiteral("txtKopioteksti"), 240, 840, 5400);
    // The width 5880 makes cmdPeruuta end at 5640, in line with the right edge of the text field
    // (240 + 5400).
    sijoitaPainikkeet(5880, 1920);
}

void NaytaMaaritaKopiotekstiNyt()
{
    // Peruttu is not involved here: a saved text reaches its readers through the state file.
    forms::get<frmMaaritaKopioteksti>().Show(forms::vbModal);
}

} // namespace kolvek

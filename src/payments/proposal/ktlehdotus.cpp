/*
 * Presets Peruttu to -1 before the guarded modal show, so a window that fails to open reads as
 * cancelled, like one closed unbooked.
 */
#include "payments/proposal/ktlehdotus.h"

#include "payments/proposal/frmKTLehdotus.h"
#include "platform/forms/screen.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"

namespace kolvek {

void NaytaKTLehdotus()
{
    Peruttu = -1;
    suojattu(0, "RsKTL", "NaytaKTLehdotus", OsoitinPalautetaan, [] {
        frmKTLehdotus& ikkuna = forms::get<frmKTLehdotus>();
        forms::setMousePointer(forms::vbDefault);
        ikkuna.Show(forms::vbModal);
    });
}

} // namespace kolvek

#include "printouts/framecaptions/lomalkutekstit.h"

#include "printouts/framecaptions/frmLomAlku.h"
#include "shared/state/koukut.h"

namespace kolvek {

// A dialog that is not open is loaded hidden: its load restores the texts
// saved in lomalku.oma; an open one gives the texts as they stand.
QString LomAlkuYoTeksti(int laatikko)
{
    return forms::get<frmLomAlku>().txtYo(laatikko)->text();
}

QString LomAlkuTsTeksti(int laatikko)
{
    return forms::get<frmLomAlku>().txtTs(laatikko)->text();
}

void se_KytkeLomAlku()
{
    NaytaLomAlku.aseta([] { forms::get<frmLomAlku>().Show(forms::vbModal); });
}

} // namespace kolvek

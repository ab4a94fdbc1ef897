#include "shell/startup/kytkennat.h"

#include "shell/periods/kausiluettelo.h"
#include "shell/startup/frmPulma.h"

namespace kolvek {

void se_KytkeKoukut()
{
    se_KytkePulmaikkuna();
    se_KytkeKausiluettelo();
}

} // namespace kolvek

#include "shell/startup/kytkennat.h"

#include "shell/startup/frmPulma.h"

namespace kolvek {

void se_KytkeKoukut()
{
    se_KytkePulmaikkuna();
}

} // namespace kolvek

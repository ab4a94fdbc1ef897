#include "shell/startup/kytkennat.h"

#include "shell/periods/kausiluettelo.h"
#include "shell/periods/velho.h"
#include "shell/startup/frmPulma.h"

namespace kolvek {

void se_KytkeKoukut()
{
    se_KytkePulmaikkuna();
    se_KytkeKausiluettelo();
    se_KytkePerustamisvelho();
}

} // namespace kolvek

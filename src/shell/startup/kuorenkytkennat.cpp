/*
 * Fills the shell's hooks in one call: first through the registration routines of its windows and
 * launchers, then by setting LueRsPerustieto to RsPerustieto directly.
 */
#include "shell/startup/kuorenkytkennat.h"

#include "shared/state/koukut.h"
#include "shell/periods/frmAvaaVuosi.h"
#include "shell/periods/kaynnistys.h"
#include "shell/periods/kausiluettelo.h"
#include "shell/periods/velho.h"
#include "shell/settings/rsperustiedot.h"
#include "shell/startup/frmPulma.h"

namespace kolvek {

void se_KytkeKuori()
{
    se_KytkePulmaikkuna();
    se_KytkeKausiluettelo();
    se_KytkeAvaaVuosi();
    se_KytkeKaynnistimet();
    se_KytkePerustamisvelho();
    LueRsPerustieto.aseta(&RsPerustieto);
}

} // namespace kolvek

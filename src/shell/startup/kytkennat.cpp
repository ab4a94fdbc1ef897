/*
 * Runs the registration routines of the shell's windows, the billing database and the card files
 * one after another, so that one call does the wiring.
 */
#include "shell/startup/kytkennat.h"

#include "invoicing/database/laskutuskanta.h"
#include "registers/cardfiles/kortistot.h"
#include "shell/periods/frmAvaaVuosi.h"
#include "shell/periods/kaynnistys.h"
#include "shell/periods/kausiluettelo.h"
#include "shell/periods/velho.h"
#include "shell/startup/frmPulma.h"

namespace kolvek {

void se_KytkeKoukut()
{
    se_KytkePulmaikkuna();
    se_KytkeKausiluettelo();
    se_KytkeAvaaVuosi();
    se_KytkeKaynnistimet();
    se_KytkePerustamisvelho();
    se_KytkeLaskutuskanta();
    se_KytkeKortistotiedostot();
}

} // namespace kolvek

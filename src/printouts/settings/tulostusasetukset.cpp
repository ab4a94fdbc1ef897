/*
 * Connects the print setting dialogs to hooks, so that menus can open them without including their
 * classes. The connecting function has to run before a menu uses a hook.
 */
#include "printouts/settings/tulostusasetukset.h"

#include "platform/forms/form.h"
#include "printouts/settings/frmFontit.h"
#include "printouts/settings/frmLogo.h"
#include "printouts/settings/frmLoppusummanTulostuminen.h"
#include "printouts/settings/frmVapaaReuna.h"
#include "shared/state/koukut.h"

namespace kolvek {

namespace {

template<class Lomake>
void naytaModaalisena()
{
    // The form is fetched when the hook is called, not when it is connected.
    forms::get<Lomake>().Show(forms::vbModal);
}

} // namespace

void se_KytkeTulostusasetukset()
{
    NaytaFontit.aseta(naytaModaalisena<frmFontit>);
    NaytaLogo.aseta(naytaModaalisena<frmLogo>);
    NaytaVapaaReuna.aseta(naytaModaalisena<frmVapaaReuna>);
    NaytaLoppusummanTulostuminen.aseta(naytaModaalisena<frmLoppusummanTulostuminen>);
}

} // namespace kolvek

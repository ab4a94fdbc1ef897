#pragma once
// The error handler of the value routines in one place: run the body; on any
// error make it current, restore the normal mouse pointer when the routine
// does so, report it with the routine's call site and give the routine's
// empty result.

#include "platform/forms/screen.h"
#include "platform/runtime/error.h"
#include "shared/errors/virheraportti.h"

#include <utility>

namespace kolvek {

inline constexpr bool OsoitinPalautetaan = true;
inline constexpr bool OsoitinEnnallaan = false;

template <typename R, typename F>
R arvoSuojattu(int kutsurivi, const char* moduuli, const char* rutiini, bool palautaOsoitin, R virhetulos,
               F&& runko)
{
    try {
        return std::forward<F>(runko)();
    } catch (...) {
        vb::Err().capture();
        if (palautaOsoitin)
            forms::setMousePointer(forms::vbDefault);
        se_RaportoiVirhe(kutsurivi, QString::fromUtf8(moduuli), QString::fromUtf8(rutiini));
        return virhetulos;
    }
}

} // namespace kolvek

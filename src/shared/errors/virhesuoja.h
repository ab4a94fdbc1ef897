#pragma once
// The program's error handlers in one place. A routine with its own handler
// wraps its body once:
//
//   return arvoSuojattu(3002, "EuroBasYht2", "fe_HetunTarkistus", OsoitinPalautetaan, QString(), [&] {
//       ...
//   });
//
// On any error the error becomes current (vb::Err()), the normal mouse
// pointer comes back when the routine restores it, the error is reported
// under the routine's call-site number, module text and procedure name, and
// the routine gives its error result. A routine whose handler does more (a
// cleanup step, a message instead of a report, an error it does not report)
// writes that handler as the second half of `kasitellen`, with `raportoi`
// as its report step:
//
//   kasitellen([&] {
//       ...
//   }, [&] {
//       QFile::remove(apu);
//       raportoi(7391, "LrkAloitus", "KorjaaTietokanta", OsoitinPalautetaan);
//   });
//
// `kasitellenLajia` does the same for one kind of error only.
//
// An error that is deliberately of no consequence goes through `nielaise`,
// which says why; `sietaen` stops only the errors of given numbers, and
// `siivoten` cleans up after an error that goes on to the caller.

#include "platform/forms/screen.h"
#include "platform/runtime/error.h"
#include "shared/errors/virheraportti.h"

#include <initializer_list>
#include <type_traits>
#include <utility>

namespace kolvek {

inline constexpr bool OsoitinPalautetaan = true;
inline constexpr bool OsoitinEnnallaan = false;

namespace virhesuoja {

// Names are turned into text only when an error is reported: the value
// routines wrapped here run in loops.
inline QString teksti(const char* nimi)
{
    return QString::fromUtf8(nimi);
}
inline const QString& teksti(const QString& nimi)
{
    return nimi;
}

} // namespace virhesuoja

// The report step of a handler: the normal mouse pointer when the routine
// restores it, then the current error reported under the call site.
template <typename M, typename N>
void raportoi(int kutsurivi, const M& moduuli, const N& rutiini, bool palautaOsoitin)
{
    if (palautaOsoitin)
        forms::setMousePointer(forms::vbDefault);
    se_RaportoiVirhe(kutsurivi, virhesuoja::teksti(moduuli), virhesuoja::teksti(rutiini));
}

// Runs the body; on any error makes it current and runs the handler, whose
// result is then the routine's.
template <typename F, typename K>
std::invoke_result_t<F&> kasitellen(F&& runko, K&& kasittely)
{
    try {
        return runko();
    } catch (...) {
        vb::Err().capture();
        return kasittely();
    }
}

// As kasitellen, for the errors of one kind only (a vb::Error of the
// routine's own kind); any other error passes on.
template <typename Laji, typename F, typename K>
std::invoke_result_t<F&> kasitellenLajia(F&& runko, K&& kasittely)
{
    try {
        return runko();
    } catch (const Laji&) {
        vb::Err().capture();
        return kasittely();
    }
}

// A routine without a result whose handler reports.
template <typename M, typename N, typename F>
void suojattu(int kutsurivi, const M& moduuli, const N& rutiini, bool palautaOsoitin, F&& runko)
{
    kasitellen(std::forward<F>(runko), [&] { raportoi(kutsurivi, moduuli, rutiini, palautaOsoitin); });
}

// A routine with a result whose handler reports and gives `virhetulos`.
template <typename R, typename M, typename N, typename F>
R arvoSuojattu(int kutsurivi, const M& moduuli, const N& rutiini, bool palautaOsoitin, R virhetulos, F&& runko)
{
    return kasitellen([&]() -> R { return std::forward<F>(runko)(); },
                      [&]() -> R {
                          raportoi(kutsurivi, moduuli, rutiini, palautaOsoitin);
                          return std::move(virhetulos);
                      });
}

// Runs the body; on an error runs the cleanup and lets the error pass on.
template <typename F, typename S>
std::invoke_result_t<F&> siivoten(F&& runko, S&& siivous)
{
    try {
        return runko();
    } catch (...) {
        siivous();
        throw;
    }
}

// Runs the body; an error ends it in silence and becomes no current error.
// `syy` says why the error is of no consequence. True when the body ran
// through.
template <typename F>
bool nielaise([[maybe_unused]] const char* syy, F&& runko)
{
    try {
        std::forward<F>(runko)();
        return true;
    } catch (...) {
        return false;
    }
}

// The same for a body with a result: `virhetulos` on an error.
template <typename R, typename F>
R nielaise([[maybe_unused]] const char* syy, R virhetulos, F&& runko)
{
    try {
        return std::forward<F>(runko)();
    } catch (...) {
        return virhetulos;
    }
}

// Runs the body; an error of one of the numbers ends it and comes back as
// that number, 0 when the body ran through. Any other error passes on, and
// nothing becomes the current error.
template <typename F>
int sietaen(std::initializer_list<int> numerot, F&& runko)
{
    try {
        std::forward<F>(runko)();
        return 0;
    } catch (const vb::Error& e) {
        for (const int n : numerot) {
            if (e.number() == n)
                return n;
        }
        throw;
    }
}

} // namespace kolvek

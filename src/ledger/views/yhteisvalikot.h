#pragma once
// The menus the ledger's view windows share: "&Tiedosto" with "&Lopeta",
// and after the window's own menus "Työ&vaihe", "&Yritys", "&Ikkuna" (the
// window list) and "&Ohje" as the main window has them, without
// "Tukisivut &netissä". An item with a handler of its own reports a failure
// under the window's name, the item's click handler and the call site of
// the main window's item of the same name.

#include <QString>

#include <functional>

namespace forms {
class Form;
class MenuItem;
} // namespace forms

namespace kolvek {

forms::MenuItem* NakymanPaavalikko(forms::Form& ikkuna, const char* nimi, const QString& otsikko);
// An item; without a task a separator or a submenu.
forms::MenuItem* NakymanValikko(forms::MenuItem* ylempi, const char* nimi, const QString& otsikko,
                                std::function<void()> tehtava = {});
// An item with a handler of its own (see above).
forms::MenuItem* NakymanSuojattuValikko(forms::MenuItem* ylempi, const char* lomake, const char* nimi,
                                        const QString& otsikko, int kutsurivi, std::function<void()> tehtava);

// "&Tiedosto" › "&Lopeta".
forms::MenuItem* LuoNakymanTiedostovalikko(forms::Form& ikkuna, const char* lomake);

struct NakymanLoppuvalikot {
    // Shown only while TyovaiheetKaytossa is set (the window's Form_Load).
    forms::MenuItem* mnuTyovaihe;
    forms::MenuItem* mnuYritys;
    forms::MenuItem* mnuIkkuna;
    forms::MenuItem* mnuOhje;
};
// "Työ&vaihe", "&Yritys", "&Ikkuna" and "&Ohje", after the window's own.
NakymanLoppuvalikot LuoNakymanLoppuvalikot(forms::Form& ikkuna, const char* lomake);

} // namespace kolvek

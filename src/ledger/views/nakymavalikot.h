#pragma once
// The menus of the ledger's view windows: a subset of the main window's
// tree (the same control names, the captions where the window differs), each
// item working on the window's own record set and current row. A window
// derives from NakymanValikot beside forms::Form, so its items are its
// members by their control names; NakymanKuvaus says which items it has.
//
// Call sites: each item with a handler reports under the number the main
// window's item of the same name uses, with the window's own name. A
// separator is named after its menu, "mnuMuokkaaViiva2" the second of
// "&Muokkaa".

#include <QString>

#include <functional>

namespace forms {
class DataControl;
class Form;
class MenuItem;
} // namespace forms

namespace kolvek {

struct NakymanValikot {
    forms::MenuItem* mnuTiedosto = nullptr;
    forms::MenuItem* mnuTiedostoLopeta = nullptr;
    forms::MenuItem* mnuMuokkaa = nullptr;
    forms::MenuItem* mnuEtsi = nullptr;
    forms::MenuItem* mnuAakkosta = nullptr;
    forms::MenuItem* mnuEurolaskin = nullptr;
    forms::MenuItem* mnuKopioiLeikepoydalle = nullptr;
    forms::MenuItem* mnuMuokkaaKirjaaSuoritus = nullptr;
    forms::MenuItem* mnuMuokkaaKorjaaTapahtumaa = nullptr;
    forms::MenuItem* mnuMuokkaaPoistaLasku = nullptr;
    forms::MenuItem* mnuNaytaKaikkiSarat = nullptr;
    forms::MenuItem* mnuTulosta = nullptr;
    forms::MenuItem* mnuTulostaLuettelo = nullptr;
    forms::MenuItem* mnuTulostaMuistutus = nullptr;
    forms::MenuItem* mnuTulostaTiliote = nullptr;
    forms::MenuItem* mnuPostitustarrat = nullptr;
    forms::MenuItem* mnuNayta = nullptr;
    forms::MenuItem* mnuNaytaLaskunTapahtumat = nullptr;
    forms::MenuItem* mnuTyovaihe = nullptr;
    forms::MenuItem* mnuTyovaiheAsiakaskortisto = nullptr;
    forms::MenuItem* mnuTyovaiheTuotekortisto = nullptr;
    forms::MenuItem* mnuTyovaiheLaskunsyotto = nullptr;
    forms::MenuItem* mnuTyovaihePika = nullptr;
    forms::MenuItem* mnuPikakortistoTasta = nullptr;
    forms::MenuItem* mnuPikakortistoValitusta = nullptr;
    forms::MenuItem* mnuYritys = nullptr;
    forms::MenuItem* mnuYritysVaihdaTietokanta = nullptr;
    forms::MenuItem* mnuYritysVaihdaYritys = nullptr;
    forms::MenuItem* mnuIkkuna = nullptr;
    forms::MenuItem* mnuIkkunaLimittain = nullptr;
    forms::MenuItem* mnuIkkunaVierekkain = nullptr;
    forms::MenuItem* mnuIkkunaJarjesta = nullptr;
    forms::MenuItem* mnuOhje = nullptr;
    forms::MenuItem* mnuOhjeAihe = nullptr;
    forms::MenuItem* mnuOhjeSisallys = nullptr;
    forms::MenuItem* mnuOhjeEtsi = nullptr;
    forms::MenuItem* mnuOhjeOhje = nullptr;
    forms::MenuItem* mnuOhjeTietoja = nullptr;
};

// One window's column of the menu table.
struct NakymanKuvaus {
    const char* lomake;    // the window's name: the module of its reports
    const char* hakusana;  // HakuKonteksti of "Etsi"
    const char* etsi = "&Etsi ...";
    const char* etsinNimi = "mnuEtsi";
    const char* jarjesta = "&Järjestä ...";
    const char* eurolaskin = "E&urolaskin...";
    const char* kopioi = "Kopioi &leikepöydälle";
    // Every item carries in "HelpContextID" the main window's help context
    // of the same item (0 where it has none).
    bool ohjeet = false;
    // "Kirjaa &suoritus...": one payment on the row's zReskontratunniste.
    bool kirjaaSuoritus = false;
    // "&Korjaa tapahtumaa...", "P&oista koko lasku..." and a separator;
    // a saved correction and the deletion refresh with this key.
    bool korjaaJaPoista = false;
    QString uudistusavain{};
    bool muistutusJaTiliote = false;
    bool postitustarrat = false;
    // "&Näytä" › "&Laskun tapahtumat".
    bool laskunTapahtumat = false;
    // "&Luettelo": the window's list printout, under a handler with this
    // call site; 0: the printout handles its own errors.
    std::function<void()> luettelo{};
    int luettelonKutsukohta = 245;
};

// Creates the window's menus with their handlers (from its constructor).
void LuoNakymanValikot(forms::Form& ikkuna, NakymanValikot& valikot, forms::DataControl& data,
                       const NakymanKuvaus& kuvaus);
// At load: "Työ&vaihe" and "&Yritys" shown only while TyovaiheetKaytossa is
// set.
void NaytaNakymanVaihevalikot(NakymanValikot& valikot);

// "P&oista koko lasku..." of a view window: on a row of an invoice, after a
// Yes the whole invoice is deleted, then the views are refreshed by the key.
void PoistaKokoLaskuNakymasta(forms::DataControl& data, const QString& uudistusavain);

// Fills the hooks of the open invoices' setting dialogs, the open list's
// printout and the one-customer window's caption.
void se_KytkeAvoimet();

} // namespace kolvek

#pragma once
// The row view's commands: the check of a row added through the grid and
// the menu entries that do their work here or hand it, set up, to a hook.
// The row view's record set is KortistoRs itself (its datKortisto is given
// KortistoRs), so the commands work on KortistoRs unless a record set is
// passed. Each reports its own failures under "frmRivitila" and the
// handler's name, so the window calls them without a handler of its own.

#include <QString>

namespace kolvek {

// grdRivitila_AfterInsert: the new last row of KortistoRs gets the free
// customer number, or the product defaults, and a number already in use is
// asked about (numtark.oma); nothing in the quick card file or while a CSV
// import runs. A register table without the column read ends it silently.
void TarkistaUusiRivi();

// The questions about a customer number already in use, as the new-row check
// asks them: during a merge once for all such numbers (the answer is kept in
// TuplavastausAnnettu; true when the next free number is to be used), else
// for this card with the free number proposed.
bool fe_VapaaNumeroKaikilleTuplille(const QString& numero);
bool fe_VapaaNumeroTalleTuplalle(const QString& numero, const QString& vapaa);
// A product number already in use is only noted: during a merge once, with
// the hint to print the duplicates at the end.
void se_IlmoitaTuotenumeroKaytossa(const QString& numero);

// "Lisää e&teen": an empty row before the current one; KortistoRs stays on
// it, and it gets the free customer number or the product defaults.
void LisaaEteen();

// "Täydennä asiakasnumero (jos puuttuu)": after the question, every card
// without a number gets the next free one; the count is told at the end.
void TaydennaAsiakasnumerot();

// "Kopioi Viitteemme Tuoteryhmäksi...": for the period asked, the rows of
// Tuoterivit of KortistoTietokanta take their header's Viitteemme as
// Tuoteryhmä.
void KopioiViitteemmeTuoteryhmaksi();

// "Li&sää osto varastoon": frmLisaaVarastoon on the current product, or the
// message when it has no number.
void LisaaOstoVarastoon();

// The entries wired to routines of other parts.
void RivitilaNollaaMyyntitilasto();    // "N&ollaa myyntitilasto..."
void RivitilaNollaaVarasto();          // "Nollaa &varasto..."
void RivitilaEurolaskin();             // "&Eurolaskin..."
void RivitilaPoistaTuplaesiintymat();  // "Poista tuplaesiintymät"
void RivitilaPoistaTuplanimet();       // "Poista tuplat (nimi ja numero)"
void RivitilaTulostaTuplat();          // "Tulosta tuplanumerot" / "Tulosta tuplanimet"

// The entries that later work fills, each with what its caller hands over.
void RivitilaEtsi();                   // "&Etsi": HakuKonteksti, then the search
void RivitilaKorvaa();                 // "Ko&rvaa..."
void RivitilaMuutaTietoa();            // "M&uuta tietoa": a clone of the rows
void RivitilaHinnoita();               // "&Hinnoita..."
void RivitilaPaivitaMyyntitilasto();   // "P&äivitä myyntitilasto"
void RivitilaJarjesta();               // "&Järjestä..."
void RivitilaMaksuehdot();             // "&Maksuehdot..."
void RivitilaYhdistaKortisto();        // "&Yhdistä kortisto..."
void RivitilaYhdistaSarajarjestyksessa();  // "Yhdistä kortisto &sarajärjestyksessä..."
void RivitilaYhdistaDOSkortisto();     // "Yhdistä &DOS-kortisto..."
void RivitilaTallennaDOSkortistoksi(); // "&Tallenna DOS-kortistoksi..."
void RivitilaYhdistaPinderaKortisto(); // "Yhdistä &Pindera-kortisto..."
void RivitilaYhdistaCsv();             // "Yhdistä erotintiedosto (csv) ..."
// "T&ulosta": the register printouts with the caller "frmRivitila".
void RivitilaMyyntitilasto();          // "&Myyntitilasto" of either mode
void RivitilaHinnasto();               // "&Hinnasto"
void RivitilaVarastotilanne();         // "&Varastotilanne"
void RivitilaVarastonArvo();           // "Varaston &arvo"
void RivitilaVarastonArvoRuudulle();   // "Varaston arvo &ruudulle"
void RivitilaInventaario();            // "&Inventaario"
void RivitilaPuutelista();             // "&Puutelista"
void RivitilaOsoitteisto();            // "&Osoitteisto"
void RivitilaTarrat();                 // "&Tarrat...": the labels of this window
void RivitilaTarratMatriisille();      // "tarrat &matriisille ..."
// "Hinta&laput" and "tarrat &arkille": a clone on the current row and the
// work phase.
void RivitilaHintalaput();
// "Tuloste &1" … "Tuloste 1&0": the own list printout of the mode, 0..9.
void RivitilaOmatuloste(int indeksi);
// "Omalomake 1" … "Omalomake 20": the own form n of the mode on the
// current card.
void RivitilaOmalomake(int n);

// Hands KortistoRs, reopened or refreshed, to the Data controls of the row
// view and the browse view that are loaded; fills the hook
// KortistoRsNakymiin (se_KytkeRivitoiminnot).
void KortistoRsNakymiinNyt();
void se_KytkeRivitoiminnot();
// KortistoRs left on its first row with every row reached, so that the
// views' captions count every card ("kortti 1/8"), not only those the set
// had reached: after it is opened anew (a temporary sort) ...
void KortistoRsAlkuun();
// ... or read again from its table after a run that wrote it (a merge,
// re-pricing, the stock reset, "Korvaa"): opened anew, and given to the
// views, once another workstation has put a new card file in place of the
// one it has open, which the run's own opening of the file reached.
void KortistoRsLuetaanUudelleen();

} // namespace kolvek

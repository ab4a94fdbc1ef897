#include "ledger/views/frmAsKaikki.h"

#include "ledger/lists/korstulosta.h"
#include "platform/forms/menu.h"

namespace kolvek {

frmAsKaikki::frmAsKaikki()
    : ElavaIkkuna(QStringLiteral("frmAsKaikki"), QStringLiteral("Kaikki reskontratapahtumat"),
                  QStringLiteral("datKaikki"), QStringLiteral("grdKaikki"), QStringLiteral("levmrask.oma")),
      datKaikki(data), grdKaikki(gridi)
{
    // Show only: no ditto entry, no delete question here, so no cell edits.
    NakymanKuvaus kuvaus;
    kuvaus.lomake = "frmAsKaikki";
    kuvaus.hakusana = "rsaskaik";
    kuvaus.jarjesta = "&Järjestä ...";
    // "&Etsi ..." holds the E.
    kuvaus.eurolaskin = "E&urolaskin...";
    kuvaus.kopioi = "&Kopioi leikepöydälle";
    kuvaus.luettelo = [] { AsReskontratapahtumienLuetteloPaperille(); };
    LuoNakymanValikot(*this, *this, *datKaikki, kuvaus);
    // The calculator item is there but does nothing in this window.
    mnuEurolaskin->Click.clear();
}

} // namespace kolvek

#include "ledger/views/frmLaskunTapahtumat.h"

#include "platform/forms/menu.h"

namespace kolvek {

frmLaskunTapahtumat::frmLaskunTapahtumat()
    : ElavaIkkuna(QStringLiteral("frmLaskunTapahtumat"), QStringLiteral("Laskun tapahtumat"),
                  QStringLiteral("datLaskunTapahtumat"), QStringLiteral("grdLaskunTapahtumat"),
                  QStringLiteral("levmrlat.oma")),
      datLaskunTapahtumat(data), grdLaskunTapahtumat(gridi)
{
    // Show only, as frmAsKaikki.
    m_vaihevalikotAina = true;
    NakymanKuvaus kuvaus;
    kuvaus.lomake = "frmLaskunTapahtumat";
    kuvaus.hakusana = "";
    kuvaus.eurolaskin = "&Eurolaskin...";
    kuvaus.kopioi = "&Kopioi leikepöydälle";
    LuoNakymanValikot(*this, *this, *datLaskunTapahtumat, kuvaus);
    // No search, no sorting and no printout in this window: the shared
    // builder makes them, they go.
    delete mnuEtsi;
    delete mnuAakkosta;
    delete mnuTulostaLuettelo;
    delete mnuTulosta;
    mnuEtsi = mnuAakkosta = mnuTulosta = mnuTulostaLuettelo = nullptr;
}

} // namespace kolvek

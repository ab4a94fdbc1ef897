#pragma once
// "Kaikki reskontratapahtumat": every ledger row, newest invoice first. The
// one live window that edits: cells are written into the ledger row, a "."
// or "," copies the cell above, the Delete key asks first, and its
// "&Muokkaa" menu corrects, adds and deletes rows.

#include "ledger/views/elavaikkuna.h"
#include "platform/runtime/variant.h"

#include <functional>

namespace kolvek {

class frmKaikki : public ElavaIkkuna {
    Q_OBJECT

public:
    frmKaikki();

    forms::DataControl* datKaikki;
    forms::DataGrid* grdKaikki;
    forms::MenuItem* mnuTiedostoAvaa = nullptr;
    forms::MenuItem* mnuMuokkaaLisaa = nullptr;
    forms::MenuItem* mnuMuokkaaLisaaLasku = nullptr;
    forms::MenuItem* mnuMuokkaaLisaaEnsu = nullptr;
    forms::MenuItem* mnuMuokkaaLisaaTapahtuma = nullptr;
    forms::MenuItem* mnuMuokkaaPoista = nullptr;
    forms::MenuItem* mnuMuokkaaPoistaTapahtuma = nullptr;

private:
    void luoValikot();
    void grdKaikki_BeforeDelete(int& peru);
    void KorjaaTapahtumaa();
    // The three additions: the adding hook, then the rows read again and
    // the added row made current in the column the user was in.
    void lisaa(const std::function<bool()>& lisays, const QString& lisatty);
    void PoistaTapahtuma();
    void PoistaKokoLasku();
    void LaskunTapahtumat();
    vb::Variant arvo(const char* kentta) const;
};

} // namespace kolvek

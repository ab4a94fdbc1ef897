/*
 * Declares the dialog as a set of control pointers over TilastoDialogi. The constructor assigns
 * them all, so they can be used as soon as the object exists, and the class declares no destructor
 * of its own to release them. The additional check stays private and is reached through the base
 * class.
 */
#pragma once
// The customer summary's dialog: customers, period, due date, order, how
// much to print and the output.

#include "statistics/dialogs/tilastodialogi.h"

namespace kolvek {

class frmTilastoAsYv : public TilastoDialogi {
public:
    frmTilastoAsYv();

    forms::Frame* fraAsiakkaat;
    forms::OptionButton* optAsnoKaikki;
    forms::OptionButton* optAsnoVali;
    forms::TextBox* txtAsnoAla;
    forms::Label* lblAsnoVali;
    forms::TextBox* txtAsnoYla;
    forms::Frame* fraEraantymispaiva;
    forms::TextBox* txtEraantynytPvm;
    forms::Frame* fraJarjestys;
    forms::OptionButton* optAakkos;
    forms::OptionButton* optOstos;
    forms::OptionButton* optKate;
    forms::OptionButton* optAvoinna;
    forms::OptionButton* optEraantynyt;
    forms::Frame* fraTulosta;
    // Concerns how much is printed; the choice of all customers is optAsnoKaikki.
    forms::OptionButton* optKaikki;
    forms::OptionButton* optSivua;
    forms::TextBox* txtSivua;
    forms::Label* lblSivua;
    forms::OptionButton* optAsiakasta;
    forms::TextBox* txtAsiakasta;
    forms::Label* lblAsiakasta;


private:
    bool tarkistaLisaksi() override;
};

} // namespace kolvek

#pragma once
// "Kirjaa suoritus": one incoming payment on the ledger row under
// datKirjattava. The user types the amount paid; the window proposes how it
// divides (paid part, cash discount, interest, collection fees, advance kept
// and what stays open), shows the unallocated rest in red and saves only a
// balanced split. An invoice can also be settled with one of the customer's
// open advance payments or against an open item of the opposite sign.
//
// The window is loaded once and then shown and hidden, so datKirjattava
// keeps its table between the payments of a series.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/form.h"
#include "platform/forms/othercontrols.h"

namespace kolvek {

class frmKirjaaSuoritus : public forms::Form {
public:
    frmKirjaaSuoritus();

    forms::DataControl* datKirjattava;
    forms::DataControl* datEnsut;

    // The row being paid, bound to datKirjattava; the four amounts are
    // shown formatted, read-only.
    forms::Label* lblAsiakkaanNimi;
    forms::Label* lblLaskunnumero;
    forms::Label* lblViitenumero;
    forms::Label* lblLaskunPvm;
    forms::Label* lblErapaiva;
    forms::Label* lblLaskutettu;
    forms::Label* lblKassaPvm;
    forms::Label* lblKassaMk;
    forms::Label* lblSuorituksia;
    forms::Label* lblMaksuPvm;
    forms::Label* lblTrattapvm;
    forms::Label* lblSelite;
    forms::Label* lblAvoinna;
    forms::MaskedEdit* mskLaskutettu;
    forms::MaskedEdit* mskAvoinna;
    forms::MaskedEdit* mskKassaMk;
    forms::MaskedEdit* mskViimeisinSuoritus;

    // The entry fields.
    forms::TextBox* txtSuoritusMk;
    forms::TextBox* txtMaksupaiva;
    forms::TextBox* txtMaksutili;
    forms::TextBox* txtTositenumero;
    forms::TextBox* txtPerintakulujaMk;
    forms::TextBox* txtKoroksiKirjataanMk;
    forms::TextBox* txtKorkotili;
    forms::TextBox* txtEnnakkosuorJaa;
    forms::TextBox* txtAvoimeksiJaa;
    forms::TextBox* txtKassaAleaMk;
    forms::TextBox* txtKassaAleTili;

    forms::Label* lblKayttamatta;

    // The list of advance payments or counter items; its tag holds which.
    forms::Panel* pnlEnsut;
    forms::DataGrid* grdEnsut;
    forms::Label* lblVastaOhje;
    forms::Label* lblKaytetaanEnsua;

    forms::Frame* fraHyla;
    forms::OptionButton* optHyla;
    forms::OptionButton* optLuottotappio;

    forms::CommandButton* cmdOKjatka;
    forms::CommandButton* cmdPeruutaJatka;
    forms::CommandButton* cmdEnsulla;
    forms::CommandButton* cmdHylalla;

    // True while the window fills its fields: their change handlers rest.
    bool taytetaan = false;

private:
    void Form_Activate() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void datKirjattava_Reposition();
    void txtSuoritusMk_Change();
    void osuus_Change(forms::TextBox* kentta);
    void cmdEnsulla_Click();
    void cmdHylalla_Click();
    void grdEnsut_DblClick();
    void cmdOKjatka_Click();
    void cmdPeruutaJatka_Click();
};

} // namespace kolvek

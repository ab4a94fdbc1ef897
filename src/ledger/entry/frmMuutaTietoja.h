#pragma once
// The ledger row editor: every column of a Reskontra row except the session
// and identifier columns, bound through datMuutettava. Used both to add a
// row (LisaaTapahtuma) and to correct one (MuutaTietoja); the caller sets
// the caption. "&OK" checks the dates, tidies the amounts and saves;
// "&Peruuta" and the close box leave the row as stored.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/form.h"

#include <QList>

namespace kolvek {

class frmMuutaTietoja : public forms::Form {
public:
    frmMuutaTietoja();

    forms::DataControl* datMuutettava;

    forms::TextBox* txtTila;
    forms::TextBox* txtAsno;
    forms::TextBox* txtLsno;
    forms::TextBox* txtViite;
    forms::TextBox* txtLaskunPvm;
    forms::TextBox* txtLaskunTosno;
    forms::TextBox* txtKassaPvm;
    forms::TextBox* txtKassaMk;
    forms::TextBox* txtErapaiva;
    forms::TextBox* txtLaskutettuMk;
    forms::TextBox* txtAvoinnaMk;
    forms::TextBox* txtViimSuorNo;
    forms::TextBox* Text1;
    forms::TextBox* Text2;
    forms::TextBox* txtPankkitili;
    forms::TextBox* txtSuoritustaMk;
    forms::TextBox* txtYlikorkoaMk;
    forms::TextBox* txtKorkotili;
    forms::TextBox* txtKassaAleaMk;
    forms::TextBox* txtKassaAleTili;
    forms::TextBox* txtSuorTosno;
    forms::TextBox* txtMoneskoKarhu;
    forms::TextBox* txtKarhupaiva;
    forms::TextBox* txtTrattapaiva;
    forms::TextBox* txtProtestoitu;
    forms::TextBox* txtVapaaTeksti;
    forms::TextBox* txtAsiakkaanNimi;
    forms::TextBox* txtAsiakkaanLisanimi;
    forms::TextBox* txtAsiakkaanOsoite;
    forms::TextBox* txtAsiakkaanPaikka;
    forms::TextBox* txtAsiakkaanPuhelin;
    forms::TextBox* txtKorkolasku;
    forms::TextBox* txtKorkolaskutettuPvm;
    forms::TextBox* txtKorkolaskuNo;
    forms::TextBox* txtKorkoprosentti;

    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

    // The 35 boxes in the window's order.
    QList<forms::TextBox*> laatikot() const { return m_laatikot; }

private:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void cmdOK_Click();
    void cmdPeruuta_Click();

    QList<forms::TextBox*> m_laatikot;
};

} // namespace kolvek

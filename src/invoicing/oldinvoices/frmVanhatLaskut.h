#pragma once
// "Avaa vanha lasku": the stored invoices of the billing database
// (AsiakirjaListaRs), sorted by a field, opened for correction, as a base or
// as a credit note. The sort is kept in laskava.oma of the company folder.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/form.h"
#include "platform/forms/lists.h"

namespace kolvek {

class frmVanhatLaskut : public forms::Form {
public:
    frmVanhatLaskut();

    forms::DataControl* datLaskut;
    forms::DataGrid* grdLaskut;
    forms::Label* lblJarjesta;
    forms::ComboBox* lstJarjKentta;
    forms::Label* lblMukaan;
    forms::Frame* fraSuunta;
    forms::OptionButton* optAsc;
    forms::OptionButton* optDesc;
    forms::CommandButton* cmdAvaaLasku;
    forms::CommandButton* cmdAvaaLaskuPohjaksi;
    forms::CommandButton* cmdHyvityslaskuksi;
    forms::CommandButton* cmdEtsi;
    forms::CommandButton* cmdPeruuta;

    // The list anew in the chosen field's order; nothing without a field.
    void jarjesta();

private:
    void Form_Load() override;
    void Form_Resize() override;
    enum class Avaus { Korjattavaksi, Pohjaksi, Hyvityslaskuksi };
    void avaa(Avaus avaus);
    void cmdEtsi_Click();
};

// The text of a stored-document list's statement over a header table for a
// field and direction (also the order and delivery-note lists').
QString AsiakirjaListanJarjestys(const QString& taulu, const QString& kentta, bool laskevasti);
// The text of the list's statement for a field and direction.
QString VanhojenLaskujenJarjestys(const QString& kentta, bool laskevasti);

// Shows frmVanhatLaskut modally over AsiakirjaListaRs, which the caller
// opened; fills the hook NaytaVanhatLaskut.
void NaytaVanhatLaskutNyt();
void se_KytkeVanhatLaskut();

} // namespace kolvek

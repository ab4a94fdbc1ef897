#pragma once
// "Valitse osajoukko" with SQL: 30 stored conditions, each run by its own
// button into the filtered set. The conditions are written by hand or built
// by dragging a field, an operator or a connective from the three lists
// onto a box. The dialog is only hidden after use, so it keeps its boxes
// until the card file is taken into use again; its state is kept in
// sqltuote.oma (products) or sqlasiak.oma.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/controlarray.h"
#include "platform/forms/form.h"
#include "platform/forms/lists.h"

namespace kolvek {

class frmRajausSQL : public forms::Form {
public:
    frmRajausSQL();

    static constexpr int Ehtoja = 30;

    forms::ControlArray<forms::Label> lblRajaus{QStringLiteral("lblRajaus")};
    forms::ControlArray<forms::TextBox> txtSQL{QStringLiteral("txtSQL")};
    forms::ControlArray<forms::CommandButton> cmdSuorita{QStringLiteral("cmdSuorita")};
    forms::Label* lblKentta;
    forms::ListBox* lstKentta;
    forms::Label* lblOperaattori;
    forms::ListBox* lstOperaattori;
    forms::Label* lblConcat;
    forms::ListBox* lstConcat;
    forms::Frame* fraToimintatapa;
    forms::OptionButton* optAseta;
    forms::OptionButton* optLiita;
    forms::CommandButton* cmdTallenna;
    forms::CommandButton* cmdPeruuta;

private:
    void Form_Load() override;
    void Form_Activate() override;
    void cmdSuorita_Click(int index);
    void cmdTallenna_Click();
    void cmdPeruuta_Click();
    void txtSQL_DragDrop(int index, forms::Control* source);
};

// The dialog state file of the current mode in the company folder.
QString fe_RajausSQLTiedosto();

} // namespace kolvek

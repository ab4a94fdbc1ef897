#pragma once
// "Omatulosteen määrittely": one own list printout's definition, ten column
// slots (field, heading, width in cm, alignment and number format), the
// printout's menu name, titles and font size. Every button hides the dialog
// and leaves its answer in Peruttu and the dialog's tag for the caller.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/controlarray.h"
#include "platform/forms/form.h"
#include "platform/forms/lists.h"

namespace jet {
class Recordset;
}

namespace kolvek {

class frmOmatuloste : public forms::Form {
public:
    frmOmatuloste();

    forms::Label* lblKentta;
    forms::Label* lblOtsikko;
    forms::Label* lblLeveys;
    forms::Label* lblTabOhje;
    forms::ControlArray<forms::ComboBox> lstKentta{QStringLiteral("lstKentta")};
    forms::ControlArray<forms::TextBox> txtOtsikko{QStringLiteral("txtOtsikko")};
    forms::ControlArray<forms::TextBox> txtLeveys{QStringLiteral("txtLeveys")};
    forms::ControlArray<forms::ComboBox> lstTabOhje{QStringLiteral("lstTabOhje")};
    forms::Label* lblMenuNimi;
    forms::TextBox* txtMenuNimi;
    forms::Label* lblPaaotsikko;
    forms::TextBox* txtPaaotsikko;
    forms::Label* lblOtsikko2;
    forms::TextBox* txtOtsikko2;
    forms::Label* lblOtsikko3;
    forms::TextBox* txtOtsikko3;
    forms::Label* lblFonttikoko;
    forms::TextBox* txtFonttikoko;
    forms::Label* lblLeveysYhteensa;
    forms::Panel* pnlLeveysYhteensa;
    forms::Label* lblKauttaviiva;
    forms::Panel* pnlKirjoittimenLeveys;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdTestituloste;
    forms::CommandButton* cmdTallenna;
    forms::CommandButton* cmdPeruuta;

    // Every field list gets an empty entry and the record set's field names.
    void LisaaKentat(const jet::Recordset& rs);

private:
    void Form_Load() override;
    void lstKentta_Click(int index);
    void txtLeveys_Change(int index);
    void vastaa(int peruttu, const QString& tagi);
};

// The column code of a Tab.ohje entry (its list position) with its ";"; a
// slot without an entry gives an empty code, the engine's plain text.
QString fe_TabOhjeenKoodi(int listIndex);

} // namespace kolvek

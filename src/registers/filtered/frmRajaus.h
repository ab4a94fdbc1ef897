#pragma once
// "Valitse osajoukko": one field, an operator and a value; the matching
// cards of the register go to the filtered set, appended or in place of
// what it holds. Every opening loads the dialog anew, so "&Liitä jatkoksi"
// is the choice each time.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/form.h"
#include "platform/forms/lists.h"

namespace kolvek {

class frmRajaus : public forms::Form {
public:
    frmRajaus();

    forms::Label* lblKentta;
    forms::ListBox* lstKentta;
    forms::Label* lblOperaattori;
    forms::ListBox* lstOperaattori;
    forms::Label* lblEhto;
    forms::TextBox* txtEhto;
    forms::Label* lblEsimerkki;
    forms::Frame* fraToiminta;
    forms::OptionButton* optAseta;
    forms::OptionButton* optLiita;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

private:
    void Form_Load() override;
    void Form_Activate() override;
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

} // namespace kolvek

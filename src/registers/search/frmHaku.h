#pragma once
// "Haku": one condition over the shared record set KortistoRs. The find
// buttons move KortistoRs (and the windows bound to it) to the first, next or
// previous hit and leave the dialog open; "&Näytä tulosjoukko" hands the
// condition to the result window. The state is kept per search context in
// hakurajaus-<context>.oma. The stored-document lists set
// HakuIlmanTulosjoukkoa to -1 around their search: the dialog then shows no
// cmdNaytaTulosjoukko, and loaded afresh with 0 it shows it again.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/controlarray.h"
#include "platform/forms/form.h"
#include "platform/forms/lists.h"

namespace kolvek {

class frmHaku : public forms::Form {
public:
    frmHaku();

    forms::Label* lblKentta;
    forms::ListBox* lstKentta;
    forms::Label* lblOperaattori;
    forms::ListBox* lstOperaattori;
    forms::Label* lblEhto;
    forms::TextBox* txtEhto;
    // 0 "Etsi &alusta", 1 "Etsi &seuraava", 2 "Etsi &edellinen".
    forms::ControlArray<forms::CommandButton> cmdEtsi{QStringLiteral("cmdEtsi")};
    forms::CommandButton* cmdNaytaTulosjoukko;
    forms::CommandButton* cmdPeruuta;

    // The condition of the chosen field, operator and value: for "Etsi"
    // (etsi true) a number field takes the value normalised, for the result
    // set as typed; either way only a number literal, or 3464 is raised as
    // the database would. Other fields get the value quoted, its * and ?
    // left as wildcards. No field chosen raises 3265.
    QString hakuehto(bool etsi) const;

private:
    // Whether a field is chosen; if not, the user is told and the dialog
    // stays with the field list in focus.
    bool kenttaValittu();
    void Form_Load() override;
    void Form_Activate() override;
    // The lists anew for HakuKonteksti, the defaults, then the saved state.
    void alusta();
    void cmdEtsi_Click(int index);
    void cmdNaytaTulosjoukko_Click();
    void cmdPeruuta_Click();
};

// The dialog's state file for the search context, in the company folder.
QString HakurajauksenTiedosto(const QString& konteksti);

} // namespace kolvek

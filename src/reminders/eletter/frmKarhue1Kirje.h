#pragma once
// "Tulostetaan maksumuistutukset eKirje-muotoon (rakenteilla oleva
// ominaisuus)": collection letters invoice by invoice into the e-letter file,
// the agency report and the recording of an accepted run.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/form.h"
#include "reminders/eletter/ekirje.h"
#include "reminders/eletter/perintakirje.h"

#include <array>

namespace kolvek {

class frmKarhue1Kirje : public forms::Form {
public:
    frmKarhue1Kirje();

    // The shared e-letter options, hint frame included.
    eKirjeValinnat ek;

    enum Valilehti { TabPerittavat = 0, TabTekstit, TabEKirje };
    forms::TabControl* SSTab1;
    forms::OptionButton *optNk, *optN1, *optNv, *optNp;
    forms::CheckBox* chkPerintakertoja;
    forms::TextBox *txtPerintakertoja, *txtPerintatoimistolle;
    forms::CheckBox *chkLaskusta, *chkErapaivasta, *chkVainLaskupaiva, *chkEiLaskupaiva, *chkEiOsaSuorituksia;
    forms::TextBox *txtLaskusta, *txtLaskuun, *txtErapaivasta, *txtErapaivaan, *txtVainLaskupaiva, *txtEiLaskuPaiva,
        *txtEiOsaSuorituksia;
    std::array<forms::TextBox*, 27> txtPerintateksti{};
    forms::CheckBox* chkVaihtoehtoinenPerintateksti;
    std::array<forms::TextBox*, 10> txtTuoteSaranLeveys{};
    forms::OptionButton *optEKirjeeksi, *optPaperille;
    forms::TextBox* txtPerintatoimistolleTD;
    forms::Label* lblGrid;
    forms::DataControl* dat;
    forms::DataGrid* grid;
    std::array<forms::CommandButton*, 3> cmdSuorita{};
    forms::CommandButton *cmdTallennaSarat, *cmdLueSarat, *cmdAvaaSarat, *cmdPeruuta;

    void cmdSuorita_Click(int index);
    void sarat(int tapa);

private:
    void Form_Load() override;
    void Form_Resize() override;
    PerintaAsetukset asetukset() const;
    void suodattimet();
};

// Shows the dialog modally (the ledger window's menu item).
void NaytaKarhue1KirjeNyt();
void se_KytkePerintakirjeet();

} // namespace kolvek

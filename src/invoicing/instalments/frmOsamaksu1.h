#pragma once
// "Maksuerälaskutus", the instalment plan: the count, the amount, the first
// due date, the interval, the invoice-date rule and the row texts. "&Jatka"
// keeps the plan in maksuera.oma and hides the dialog, so the schedule
// window and the run read its controls; "&Keskeytä" unloads it.

#include "invoicing/instalments/maksuerat.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/form.h"
#include "platform/forms/lists.h"

namespace kolvek {

class frmOsamaksu1 : public forms::Form {
public:
    frmOsamaksu1();

    forms::Label* lblEriaKpl;
    forms::TextBox* txtEriaKpl;
    forms::Label* lblEranSumma;
    forms::TextBox* txtEranSumma;
    forms::Label* lblEkaErapaiva;
    forms::TextBox* txtEkaErapaiva;
    forms::Frame* fraVali;
    forms::OptionButton* optVali;
    forms::ComboBox* lstVali;
    forms::OptionButton* optValiPaivaa;
    forms::TextBox* txtValiPaivaa;
    forms::Label* lblValiPaivaa;
    forms::Frame* fraLsPvm;
    forms::OptionButton* optLsPvmTanaan;
    forms::TextBox* txtLsPvm;
    forms::Label* lblLsPvm;
    forms::OptionButton* optLsPvmPaiviaEnnenEp;
    forms::TextBox* txtLsPvmPaiviaEnnenEp;
    forms::Label* lblLsPvmPaiviaEnnenEp;
    forms::Frame* fraTuoterivit;
    forms::OptionButton* optTuoterivit2;
    forms::Label* lblEkaTuoterivi;
    forms::TextBox* txtEkaTuoterivi;
    forms::Label* lblTokaTuoterivi;
    forms::TextBox* txtTokaTuoterivi;
    forms::Label* lblEriaKaikkiaan;
    forms::Label* lblSumma;
    forms::OptionButton* optTuoterivitLsIkkunasta;
    forms::CommandButton* cmdJatka;
    forms::CommandButton* cmdKeskeyta;

    // The plan as the controls stand; the window's rows are not read here.
    Maksuerasuunnitelma suunnitelma() const;

private:
    void Form_Load() override;
    void cmdJatka_Click();
    void cmdKeskeyta_Click();
};

// The dialog's state file maksuera.oma in the company folder.
QString MaksueranTilatiedosto();

} // namespace kolvek

#pragma once
// "Omalomaketulostin": register cards printed through the user's own layout
// (printouts/cardform/omalomake.h). The caller puts a copy of its record set
// into `dat` on its current record, the layout name into `lblTiedosto`, "a"
// into `lblAction` and the date and time into `lblExecute`, which sets the
// window up: the fields, the printers, the layout file "omalomake-" + name
// + ".oma" of the company folder, the lock.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/controlarray.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/form.h"
#include "platform/forms/lists.h"

namespace kolvek {

class frmOmalomake : public forms::Form {
public:
    frmOmalomake();

    forms::TextBox* txtLomsov;
    forms::ListBox* lstKentat;
    forms::Label* lblOtsikko;
    forms::TextBox* txtOtsikko;
    forms::Label* lblVasMarg;
    forms::TextBox* txtVasMarg;
    forms::Frame* fraFontti;
    forms::OptionButton* optTasavalinen;
    forms::OptionButton* optSuhteutettu;
    forms::Frame* fraArkille;
    forms::OptionButton* OptTayteen;
    forms::OptionButton* optMontaArkille;
    forms::OptionButton* optYksiPerArkki;
    forms::Frame* fraTulostin;
    forms::OptionButton* optOletustulostin;
    forms::OptionButton* optTulostin;
    forms::ComboBox* cboTulostin;
    forms::Frame* fraPyoristys;
    forms::OptionButton* opt2Desim;
    forms::OptionButton* optAlaPyorista;
    forms::CheckBox* chkLukitse;
    forms::Label* lblOhje;
    forms::ControlArray<forms::CommandButton> cmdTulosta{QStringLiteral("cmdTulosta")};
    forms::CommandButton* cmdLisaaYksi;
    forms::CommandButton* cmdLisaaKaikki;
    forms::CommandButton* cmdTallenna;
    forms::CommandButton* cmdPoistu;
    forms::DataControl* dat;
    forms::Label* lblTiedosto;
    forms::Label* lblAction;
    forms::Label* lblExecute;

    // The value of a marker on dat's current record.
    QString fm_muuttuja(const QString& merkki);
    // Writes every control into the layout file.
    void me_tallennaformi();
    // Applies chkLukitse: checked, every control but the command buttons and
    // the box itself is disabled, and so are "< &Lisää" and "<< &Kaikki".
    void me_Lukitse();

private:
    void lblExecute_Change();
    void cmdLisaaYksi_Click();
    void cmdLisaaKaikki_Click();
    void optTasavalinen_Click();
    void optSuhteutettu_Click();
    void chkLukitse_Click();
    void cmdTulosta_Click(int index);
    void cmdTallenna_Click();
    void cmdPoistu_Click();

    QString tiedosto() const;

    // The caller's current record, for "Tulosta &yhdelle".
    QString m_kirjanmerkki;
    // The set-up is restoring the controls: chkLukitse's click waits.
    bool m_asetetaan = false;
};

} // namespace kolvek

#pragma once
// "Hintalaput tuotteille- tarrat asiakkaille": up to five text lines and a
// barcode on every label of a label sheet, for every record of the caller's
// set or for one record on whole sheets. The caller puts a copy of its
// record set into `dat`, positioned on its current record, writes the
// settings name into lblAction (which sets the window up) and shows it
// modally; NaytaHintalaputNyt does all of that.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/containers.h"
#include "platform/forms/controlarray.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/form.h"
#include "platform/forms/lists.h"
#include "platform/jet/recordset.h"

namespace kolvek {

class hintalaput : public forms::Form {
public:
    hintalaput();

    forms::Frame* fraArkki;
    forms::TextBox* txtVasenReunus;
    forms::TextBox* txtYlaReuna;
    forms::TextBox* txtTulostusAlueenLeveys;
    forms::TextBox* txtTulostusalueenKorkeus;
    forms::TextBox* txtTarranLeveys;
    forms::TextBox* txtTarranKorkeus;
    forms::TextBox* txtAlekkain;
    forms::TextBox* txtRinnan;
    forms::ComboBox* cboKirjoitin;

    // Lines 1 to 5.
    forms::Frame* fraTiedot;
    forms::ControlArray<forms::ComboBox> cboRivi{QStringLiteral("cboRivi")};
    forms::ControlArray<forms::TextBox> txtFontSize{QStringLiteral("txtFontSize")};
    forms::ControlArray<forms::ComboBox> cboFontName{QStringLiteral("cboFontName")};
    forms::ControlArray<forms::CheckBox> optBold{QStringLiteral("optBold")};
    forms::ControlArray<forms::CheckBox> chkFontItalic{QStringLiteral("chkFontItalic")};
    forms::ControlArray<forms::ComboBox> cboMuoto{QStringLiteral("cboMuoto")};
    // Lines 1 to 3.
    forms::ControlArray<forms::CommandButton> valitsefontti{QStringLiteral("valitsefontti")};

    forms::Frame* fraViivakoodi;
    forms::ComboBox* cboViivaKoodi;
    forms::ComboBox* cboViivakoodiinTieto;
    forms::TextBox* txtViivakoodinKorkeus;
    forms::TextBox* txtHiusviiva;
    forms::CheckBox* optKoodiSelvakielisena;

    forms::Frame* fraTulostetaan;
    forms::OptionButton* optKutakin;
    forms::TextBox* txtTarraa;
    forms::OptionButton* optSamaa;
    forms::TextBox* txtArkkia;

    forms::Frame* fraKirjoitin;
    forms::Label* lblTwipsPerPixelX;
    forms::Label* lblTwipsPerPixelY;
    forms::Label* lblDPI;
    forms::Label* lblDOTinInches;

    forms::Label* lblHuomautus;
    forms::ControlArray<forms::CommandButton> cmdTulosta{QStringLiteral("cmdTulosta")};
    forms::CommandButton* cmdTallenna;
    forms::CommandButton* cmdAlustaFormi;
    forms::CommandButton* cmdPeruuta;
    // The bottom guide line.
    forms::Label* lblOhje;

    forms::DataControl* dat;
    forms::Label* lblAction;
    forms::CommonDialog* CommonDialog1;

private:
    void Form_Load() override;
    void cmdTulosta_Click(int index);
    void cmdTallenna_Click();
    void cmdAlustaFormi_Click();
    void cmdPeruuta_Click();
    void valitsefontti_Click(int index);
    void lblAction_Change();
};

// Sets the window up from its record set and its two settings files.
void AlustaFormi(hintalaput& f);
// "&Tulosta" (testi false) and "T&estaa" (at most one sheet).
void TulostaHintalaput(hintalaput& f, bool testi);
// The font dialog for line k; the choice goes back to the line's controls.
void ValitseFonttiHintalappuun(hintalaput& f, int k);

// The callers' contract: the window over `kortit` (a copy positioned on the
// caller's current record) with the settings name `toiminto` ("ak", "tk",
// "pk", or "SQL" + the report's list position), modal.
void NaytaHintalaputNyt(const jet::Recordset& kortit, const QString& toiminto);

// Fills the hook of the register windows' label menus.
void se_KytkeHintalaput();

} // namespace kolvek

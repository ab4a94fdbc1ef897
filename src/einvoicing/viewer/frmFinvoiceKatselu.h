#pragma once
// "Finvoice laskujen katselu": the messages of a Finvoice file listed and
// shown one at a time in the browser or in Notepad. Mode "1" (lblTapa) is
// the company list's, modeless, working in the private temporary folder;
// mode "3" the Finvoice writer's, modal, on the file just written, working
// in the company folder's "finvoice" folder. Writing into lblAction
// prepares the window for its mode.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/form.h"
#include "platform/forms/lists.h"

namespace kolvek {

class frmFinvoiceKatselu : public forms::Form {
public:
    frmFinvoiceKatselu();

    forms::Label* lblTapa;
    forms::Label* lblAction;
    forms::Label* lblFinvoicet;
    forms::TextBox* txtFinvoicet;
    forms::CommandButton* cmdValitse;
    forms::CommandButton* cmdHae;
    forms::ListBox* lstLaskut;
    forms::CommandButton* cmdNayta;
    forms::CommandButton* cmdSelaimeenQyHeaderein;
    forms::CommandButton* cmdMuistioon;
    forms::CommandButton* cmdLahdeMuistioon;
    forms::CommandButton* cmdTallennaDTDjaXSL;
    forms::CommandButton* cmdAvaaResurssienhallinta;
    forms::CommandButton* cmdPoistu;
    // The import mode's buttons: no caller opens that mode.
    forms::CommandButton* cmdTuoTama;
    forms::CommandButton* cmdTuoKaikki;
    forms::CommandButton* cmdTallennaYksittaisiksi;
    forms::CommonDialog* CommonDialog1;

    // The folder the messages are cut out to.
    const QString& tyokansio() const { return m_kansio; }
    // The file name the writer hands over in mode "3".
    void setKirjoitettu(const QString& polku) { m_kirjoitettu = polku; }

    void HaeFinvoicetListalle();
    void NaytaFV(int tapa);

private:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void lblAction_Change();
    void cmdValitse_Click();
    void cmdHae_Click();
    void lstLaskut_Click();
    void cmdNayta_Click();
    void cmdSelaimeenQyHeaderein_Click();
    void cmdMuistioon_Click();
    void cmdLahdeMuistioon_Click();
    void cmdTallennaDTDjaXSL_Click();
    void cmdAvaaResurssienhallinta_Click();
    void cmdPoistu_Click();
    void viestipainikkeet(bool kaytossa);

    QString m_kansio;
    QString m_kirjoitettu;
};

// fvtark.oma in the program folder.
QString fe_FinvoiceKatselunAsetukset();

// Mode "1", modeless. Fills the hook NaytaFinvoiceLaskut.
void NaytaFinvoiceLaskutNyt();
// Mode "3" on the file the writer has just written, modal; a viewer open
// from the company list is taken over for it.
void NaytaFinvoiceTiedosto(const QString& tiedosto);
void se_KytkeFinvoiceKatselu();

} // namespace kolvek

#pragma once
// The account converter window: a Finnish domestic account or an IBAN, typed
// or taken from the clipboard, to its IBAN, BIC, bank and both domestic
// forms, collected into a result list. Its check boxes, the list and the
// last account typed are kept in "sepaksi.txt".

#include "platform/forms/form.h"

#include <QString>

namespace forms {
class CheckBox;
class CommandButton;
class Label;
class TextBox;
class Timer;
} // namespace forms

namespace kolvek {

// The line break of the result list: CR LF.
QString fe_rv();

class frmSepaksi : public forms::Form {
    Q_OBJECT

public:
    frmSepaksi();

    forms::Timer* Timer1;
    forms::CheckBox* chkLeikeP;
    forms::CommandButton* cmdTuloksetMuistioon;
    forms::CommandButton* cmdTallennaTulokset;
    forms::CheckBox* chkTallennaLevylle;
    forms::CheckBox* chkSailyta;
    forms::CommandButton* cmdTyhjennaTuloslista;
    forms::CommandButton* cmdLeikepoydalta;
    forms::CommandButton* cmdPoistu;
    forms::CommandButton* cmdLeikepoydalle;
    forms::CommandButton* cmdMuunna;
    forms::TextBox* txtTulos;
    forms::TextBox* txtTili;
    forms::Label* lblLeikep;
    forms::Label* Label3;
    forms::Label* Label2;
    forms::Label* Label1;

    // Mode 0 saves the window's state into "sepaksi.txt", 2 saves it and
    // opens it in Notepad, any other mode reads it back.
    void tallennasepaarvot(int tapa);
    // The state file: in the company folder when one is set, otherwise in
    // the program folder.
    static QString sepaksiPolku();

private:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

    void asettele();

    void cmdMuunna_Click();
    void Label2_Click();
    void cmdLeikepoydalta_Click();
    void cmdLeikepoydalle_Click();
    void cmdTyhjennaTuloslista_Click();
    void cmdTallennaTulokset_Click();
    void cmdTuloksetMuistioon_Click();
    void cmdPoistu_Click();
    void chkLeikeP_Click();
    void Timer1_Timer();

    void MuunnaTili();
    QString tulosLohko() const;

    // The last conversion, cleared at the start of each.
    QString m_syote;
    QString m_konetili;
    QString m_selvatili;
    QString m_koneIban;
    QString m_ryhmaIban;
    QString m_bic;
    QString m_pankki;
    bool m_ulkomainen = false;
    bool m_onnistui = false;

    // The clipboard watcher: the last text seen and the tick's outcome
    // ("0" nothing new, "1" new text that is no account, "2" converted).
    QString m_viimeLeikepoyta;
    QString m_leikeTulos = QStringLiteral("0");
};

} // namespace kolvek

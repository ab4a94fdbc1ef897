#pragma once
// The four lists of stored orders and delivery notes: "Avaa tilaus",
// "Avaa lähete", "Poista tilaus" and "Poista lähete". Each shows the header
// table through AsiakirjaListaRs, sorted by a field and direction kept in a
// state file of the company folder, searched with the common search, and
// opens or deletes the chosen document.

#include "invoicing/oldinvoices/asiakirjalistaikkuna.h"

namespace kolvek {

// What tells one list from another.
struct Listalaji {
    const char* lomake;        // the form's name
    const char* otsikko;       // its caption
    bool tilaus;               // orders; otherwise delivery notes
    bool poisto;               // "P&oista"; otherwise "A&vaa"
    const char* tilatiedosto;  // the dialog state of the company folder
    const char* hakukonteksti; // HakuKonteksti of "&Etsi..."
    // The report lines of the handlers; Form_Load of the open lists is
    // reported under another form's name.
    int latausRivi;
    const char* latausLomake;
    int toimintoRivi;
    int peruutusRivi;
};

class frmAsiakirjaLista : public AsiakirjaListaIkkuna {
public:
    explicit frmAsiakirjaLista(const Listalaji& laji);

    forms::CommandButton* cmdEtsi;
    // Exactly one of the two action buttons exists.
    forms::CommandButton* cmdAvaa = nullptr;
    forms::CommandButton* cmdPoista = nullptr;
    forms::CommandButton* cmdPeruuta;

private:
    void Form_Load() override;
    void Form_Resize() override;
    void cmdAvaa_Click();
    void cmdPoista_Click();
    void cmdEtsi_Click();
    void cmdPeruuta_Click();

    const Listalaji& m_laji;
};

class frmTilaukset : public frmAsiakirjaLista {
public:
    frmTilaukset();
};
class frmLahetteet : public frmAsiakirjaLista {
public:
    frmLahetteet();
};
class frmTilausPois : public frmAsiakirjaLista {
public:
    frmTilausPois();
};
class frmLahetePois : public frmAsiakirjaLista {
public:
    frmLahetePois();
};


} // namespace kolvek

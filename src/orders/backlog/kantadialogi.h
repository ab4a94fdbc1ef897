#pragma once
// What the order and delivery-note backlog dialogs share: all customers or
// one, all documents or a number or date range, the report title and the
// output. The state is kept in a file of the company folder. A dialog only
// collects values: it is hidden, the report reads its controls, and
// Peruttu tells how it was left (0 accepted, -1 cancelled).

#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/form.h"

namespace kolvek {

class Kantadialogi : public forms::Form {
public:
    // Loads the state, puts today's date after the title's first word and
    // shows the dialog modally. True when accepted.
    bool Kysy();

    forms::Frame* fraAsiakkaat;
    forms::OptionButton* optKaikkiAsiakkaat;
    forms::OptionButton* optAsiakasNumero;
    forms::TextBox* txtAsiakasnumero;
    forms::Frame* fraRajaus;
    // The two options of the limit frame that each dialog names its own
    // way (numerovali() and kaikki()).
    forms::TextBox* txtLsnoAlku;
    forms::Label* lblLsnoViiva;
    forms::TextBox* txtLsnoLoppu;
    forms::OptionButton* optPaivamaarat;
    forms::TextBox* txtPvmAlku;
    forms::Label* lblPvmViiva;
    forms::TextBox* txtPvmLoppu;
    forms::Label* lblOtsikko;
    forms::TextBox* txtOtsikko;
    forms::Frame* fraTulostus;
    forms::OptionButton* optRuudulle;
    forms::OptionButton* optKirjoittimelle;
    forms::OptionButton* optLevylle;
    forms::OptionButton* optLeikepoydalle;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

    forms::OptionButton* kaikki() const { return m_kaikki; }
    forms::OptionButton* numerovali() const { return m_numerovali; }

protected:
    struct Nimet {
        const char* lomake;
        const char* otsikko;      // the window's caption
        const char* tiedosto;     // the state file
        const char* raportti;     // the report title before the date
        const char* rajaus;       // the limit frame's caption
        const char* kaikki;       // name and caption of "all documents"
        const char* kaikkiTeksti;
        const char* numerovali;   // name of the number range option
    };
    explicit Kantadialogi(const Nimet& nimet);

private:
    void cmdOK_Click();
    void cmdPeruuta_Click();
    // Typing into the box selects its option, except while the state loads.
    void valitseKirjoittaessa(forms::TextBox* kentta, forms::OptionButton* valinta);

    forms::OptionButton* m_kaikki;
    forms::OptionButton* m_numerovali;
    QString m_tiedosto;
    QString m_raportti;
    bool m_ladataan = false;
};

} // namespace kolvek

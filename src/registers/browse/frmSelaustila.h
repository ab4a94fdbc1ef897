#pragma once
// "Selaustila": the browse view of the register work phases. One card at a
// time over the shared register record set KortistoRs, a label and a box
// for every column of the register table in columns of 16, and the buttons
// to add, save, cancel and delete a card and to call the customer. Shown
// and unloaded by the mode's NaytaLapsiIkkunat and KoPoistaLapsiIkkunat
// only; its close box does nothing.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/controlarray.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/form.h"
#include "platform/forms/menu.h"

#include <functional>

namespace kolvek {

class frmSelaustila : public forms::Form {
public:
    frmSelaustila();

    forms::DataControl* datKortisto = nullptr;
    // Box i and label i belong to the register column at position i.
    forms::ControlArray<forms::TextBox> Text1{"Text1"};
    forms::ControlArray<forms::Label> Label1{"Label1"};
    forms::CommandButton* cmdLisaa = nullptr;
    forms::CommandButton* cmdPaivita = nullptr;
    forms::CommandButton* cmdPoista = nullptr;
    forms::CommandButton* cmdPeruuta = nullptr;
    forms::CommandButton* cmdSoita = nullptr;
    forms::CommonDialog* CommonDialog1 = nullptr;

    forms::MenuItem* mnuTiedosto = nullptr;
    forms::MenuItem* mnuTyovaihe = nullptr;
    forms::MenuItem* mnuYritys = nullptr;
    forms::MenuItem* mnuIkkuna = nullptr;
    forms::MenuItem* mnuOhje = nullptr;

    // The boxes loaded (the fields of the register table).
    int laatikoita() const { return m_laatikoita; }
    // Set while a new card is being entered.
    bool lisataan() const { return m_lisataan; }
    // The menu item of that name (nullptr when there is none).
    forms::MenuItem* valikko(const QString& nimi) const;

private:
    forms::MenuItem* kohta(forms::MenuItem* ylempi, const char* nimi, const QString& otsikko);
    // An entry whose errors are reported under its own name.
    forms::MenuItem* toiminto(forms::MenuItem* ylempi, const char* nimi, const QString& otsikko,
                              std::function<void()> tehtava);
    void luoValikot();
    void rakennaKortti();
    void sijoitaPainikkeet();

    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

    void katselutila();
    void muokkaustila();
    void lisaystila();
    bool eiNykyistaKorttia() const;
    // Every empty box of a DOUBLE field gets "0".
    void nollaaTyhjatLuvut();
    // A customer's typed payment-term code of no term: told, and the box
    // keeps it (with the focus, when the card stays). True when refused.
    bool maksuehtoHylatty(bool kohdista = true);
    // A typed price past the money range: the same.
    bool hintaHylatty(bool kohdista = true);
    // A typed text that is no number in a box of a DOUBLE field: the same.
    bool lukuHylatty(bool kohdista = true);

    void datKortisto_Reposition();
    void datKortisto_Validate(int& toiminto, bool& tallenna);
    void Text1_KeyDown(int index, int& nappain, int vaihto);
    void cmdLisaa_Click();
    void cmdPaivita_Click();
    void cmdPeruuta_Click();
    void cmdPoista_Click();
    void cmdSoita_Click();

    int m_laatikoita = 1;
    bool m_lisataan = false;
    // The one-shot flag of the decimal key: set when the window has sent
    // its own separator, so that the key it sent passes unchanged.
    bool m_desimaaliLahetetty = false;
};

} // namespace kolvek

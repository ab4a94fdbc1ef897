#pragma once
// "Määritä tuoterivien sarakkeet paperille": the printed heading, the width
// in centimetres and the printed position of each of the thirteen row
// fields, kept in the company folder's sarat.oma (read with Saratieto), and
// an example heading line as it lies on 15.8 cm of paper.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/controlarray.h"
#include "platform/forms/form.h"
#include "platform/forms/unboundgrid.h"

#include <array>

namespace kolvek {

class frmMaaritaTuoterivit : public forms::Form {
public:
    frmMaaritaTuoterivit();

    forms::Label* lblKenttaOtsikko;
    forms::Label* lblOtsikkoOtsikko;
    forms::Label* lblLeveysOtsikko;
    forms::Label* lblJarjestysOtsikko;
    forms::ControlArray<forms::Label> lblKentta{QStringLiteral("lblKentta")};
    forms::ControlArray<forms::TextBox> txtOtsikko{QStringLiteral("txtOtsikko")};
    forms::ControlArray<forms::TextBox> txtLeveys{QStringLiteral("txtLeveys")};
    forms::ControlArray<forms::TextBox> txtJarjestys{QStringLiteral("txtJarjestys")};
    forms::Label* lblUlkoasu;
    forms::Label* lblHiirella;
    forms::UnboundGrid* grdMaaritaTuoterivit;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;
    forms::CommandButton* cmdOletusarvot;
    forms::CommandButton* cmdPaivitaJarjestys;

    // While the boxes are filled their change events do nothing.
    bool ladataan = false;
    // Screen twips per centimetre: the example grid stands for 15.8 cm.
    double k = 0;

private:
    void Form_Load() override;
    void cmdOK_Click();
    void cmdPeruuta_Click();
    void cmdOletusarvot_Click();
    void cmdPaivitaJarjestys_Click();
    void txtOtsikko_Change(int i);
    void txtLeveys_Change(int i);
    void txtLeveys_LostFocus(int i);
    void txtJarjestys_GotFocus(int i);
    void txtJarjestys_Change(int i);
    void txtJarjestys_LostFocus(int i);
    void grdMaaritaTuoterivit_ColResize(int sarake, int& peru);

    // The text each order box had when it got the focus.
    std::array<QString, 13> m_jarjestysEnnen;
};

// sarat.oma into the boxes.
void AsetaSaratiedotLuukkuihin(frmMaaritaTuoterivit& f);
// The boxes into the example grid: each heading in its printed place, its
// width in proportion.
void PaivitaEsimerkkiGridi(frmMaaritaTuoterivit& f);
// True when two rows share a position (the user is told the first one) or
// a position is outside 1 .. 13.
bool JarjestysViallinen(frmMaaritaTuoterivit& f);
// The boxes into sarat.oma as they stand, thirty-nine lines.
void TallennaSaratiedot(frmMaaritaTuoterivit& f);

// Shows the dialog modally (the settings menu's "&Tuoterivit paperille...").
void NaytaMaaritaTuoterivitNyt();

} // namespace kolvek

/*
 * Builds a table of ten rows and five columns for a serial invoice, where a cell is a list of
 * customer card fields beside a free text box. The constructor creates the controls as control
 * arrays indexed by row and computes their places from a few constants, and Form_Load fills the
 * lists before the base class loads. Saving and closing are left to the base classes.
 */
#include "invoicing/options/frmSarjalaskutusMonirivinen.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/lists.h"
#include "shared/system/dialogipohja.h"

namespace kolvek {

namespace {

constexpr int Vasen = 600;
// One column's step: the list takes 1500, a gap 60 and the box 2580 - 1500 - 180 = 900, together
// 2460, which leaves 120 before the next column.
constexpr int Pari = 2580;  // a list and its box
constexpr int Lista = 1500;
constexpr int Ylin = 600;
constexpr int Rivivali = 390;

} // namespace

frmSarjalaskutusMonirivinen::frmSarjalaskutusMonirivinen()
    : Ajodialogi(QStringLiteral("frmSarjalaskutusMonirivinen"),
                 QStringLiteral("Sarjalaskutus - monirivinen lasku asiakaskortistosta"), QStringLiteral("sarjamon.oma"))
{
    // The three arrays run in parallel: index s must mean the same item in the headings, lists and
    // boxes, or a box would stand under the wrong heading.
    const char* const otsikot[] = {"Tuotenumero", "Nimike", "Määrä", "à-hinta", "alv-prosentti"};
    forms::ControlArray<forms::ComboBox>* listat[] = {&lstTuoteno, &lstSelite, &lstMaara, &lstAhinta, &lstAlvPros};
    forms::ControlArray<forms::TextBox>* kentat[] = {&txtTuoteno, &txtSelite, &txtMaara, &txtAhinta, &txtAlvPros};
    for (int s = 0; s < 5; ++s) {
        auto* l = lblOtsikko.create(s, this);
        l->setCaption(QString::fromUtf8(otsikot[s]));
        l->move(Vasen + s * Pari, 300, Pari - 120, 255);
    }
    for (int i = 0; i < Riveja; ++i) {
        const int y = Ylin + i * Rivivali;
        auto* n = lblRivi.create(i, this);
        n->setCaption(QString::number(i + 1));
        n->move(240, y + 30, 300, 255);
        for (int s = 0; s < 5; ++s) {
            auto* c = listat[s]->create(i, this);
            c->setStyle(forms::ComboBox::vbComboDropdownList);
            c->move(Vasen + s * Pari, y, Lista, KentanKorkeus);
            kentat[s]->create(i, this)->move(Vasen + s * Pari + Lista + 60, y, Pari - Lista - 180, KentanKorkeus);
        }
    }
    // The first free height under the rows: 600 + 10 * 390 + 120 = 4620. The hint and the buttons
    // follow from it, so they move along when Riveja changes.
    const int alla = Ylin + Riveja * Rivivali + 120;
    lblOhje = seloste(this, QStringLiteral("lblOhje"),
                      QStringLiteral("Listasta valittu kenttä haetaan kunkin asiakkaan kortilta, kirjoitettu teksti on "
                                     "sama kaikille asiakkaille. Jos molemmat ovat tyhjiä, tietoa ei käytetä."),
                      240, alla, Vasen + 5 * Pari - 360, 480);
    cmdOK->setCaption(QStringLiteral("&Sarjalaskuta"));
    sijoitaPainikkeet(Vasen + 5 * Pari, alla + 1140);
}

void frmSarjalaskutusMonirivinen::Form_Load()
{
    const QStringList kentat = asiakaskentat();
    // Fills 5 * 10 = 50 lists. This comes before the base class's Form_Load, since a dropdown list
    // accepts only texts it already holds.
    for (auto* lista : {&lstTuoteno, &lstSelite, &lstMaara, &lstAhinta, &lstAlvPros})
        for (int i = 0; i < Riveja; ++i)
            for (const QString& k : kentat)
                (*lista)(i)->addItem(k);
    Asetusdialogi::Form_Load();
}

} // namespace kolvek

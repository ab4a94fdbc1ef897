#pragma once
// "Avaa vanha lasku": the stored invoices of the billing database
// (AsiakirjaListaRs), sorted by a field, opened for correction, as a base or
// as a credit note. The sort is kept in laskava.oma of the company folder.

#include "invoicing/oldinvoices/asiakirjalistaikkuna.h"

namespace kolvek {

class frmVanhatLaskut : public AsiakirjaListaIkkuna {
public:
    frmVanhatLaskut();

    forms::CommandButton* cmdAvaaLasku;
    forms::CommandButton* cmdAvaaLaskuPohjaksi;
    forms::CommandButton* cmdHyvityslaskuksi;
    forms::CommandButton* cmdEtsi;
    forms::CommandButton* cmdPeruuta;

private:
    void Form_Load() override;
    void Form_Resize() override;
    enum class Avaus { Korjattavaksi, Pohjaksi, Hyvityslaskuksi };
    void avaa(Avaus avaus);
    void cmdEtsi_Click();
};

// The text of the list's statement for a field and direction.
QString VanhojenLaskujenJarjestys(const QString& kentta, bool laskevasti);

// Shows frmVanhatLaskut modally over AsiakirjaListaRs, which the caller
// opened; fills the hook NaytaVanhatLaskut.
void NaytaVanhatLaskutNyt();
void se_KytkeVanhatLaskut();

} // namespace kolvek

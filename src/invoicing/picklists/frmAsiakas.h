#pragma once
// "Asiakkaat": the customer pick list of invoice entry, a child of the main
// window. Its grid edits the table Asiakkaat of the customer card file of
// the basic settings; a double click hands the customer to the invoice's
// billing side. datAsiakas is also invoice entry's open handle on the
// customer card file, datMaksuehto on its payment terms.

#include "invoicing/picklists/poimintalista.h"

namespace kolvek {

class frmAsiakas : public Poimintalista {
public:
    frmAsiakas();

    forms::DataControl* datAsiakas;
    forms::DataControl* datMaksuehto;
    forms::PickListGrid* grdAsiakas;

    bool numeerinenSarake(int sarake) const override;

private:
    void Form_Load() override;
    void uusiRiviValmis() override;
    void tyhjanRivinOletukset() override;
    void gridi_DblClick() override;
    int lisaaEteenPaikka() const override { return 4092; }
    QString leveystiedostonNimi() const override { return QStringLiteral("levaklas.oma"); }
    void mnuUudistaTaulukko_Click();
};

} // namespace kolvek

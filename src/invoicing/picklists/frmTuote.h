#pragma once
// "Tuotteet": the product pick list of invoice entry, a child of the main
// window. Its grid edits the table Tuotteet of the product card file of the
// basic settings; a double click appends the product to the invoice as a
// row. datTuote is also invoice entry's open handle on the product card
// file.

#include "invoicing/picklists/poimintalista.h"

namespace kolvek {

class frmTuote : public Poimintalista {
public:
    frmTuote();

    forms::DataControl* datTuote;
    forms::PickListGrid* grdTuote;

    bool numeerinenSarake(int sarake) const override;

private:
    void Form_Load() override;
    void uusiRiviValmis() override;
    void tyhjanRivinOletukset() override;
    void gridi_DblClick() override;
    int lisaaEteenPaikka() const override { return 4093; }
    QString leveystiedostonNimi() const override { return QStringLiteral("levtklas.oma"); }
};

} // namespace kolvek

#pragma once
// "Laskun syöttö": the invoice entry window, a child of the main window. It
// shows the document being entered: the seven header arrays in their
// grids (each grid reads and stores its array through the data exchange of
// otsikkogridit.h), the customer numbers, the document type, the rows of
// trividb.tmp and the column sums under them.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/form.h"
#include "platform/forms/unboundgrid.h"

namespace kolvek {

class frmLasku : public forms::Form {
public:
    frmLasku();

    forms::Label* Label1;
    forms::TextBox* txtAsno;
    forms::Panel* pnlLaskOs;
    forms::UnboundGrid* grdLaskOs;
    forms::Label* Label2;
    forms::TextBox* txtToimAsno;
    forms::Panel* pnlToimOs;
    forms::UnboundGrid* grdToimOs;
    forms::Panel* pnlOts1;
    forms::UnboundGrid* grdOts1;
    forms::Panel* pnlOts2;
    forms::UnboundGrid* grdOts2;
    forms::Panel* pnlOts3;
    forms::UnboundGrid* grdOts3;
    forms::Panel* pnlOts4;
    forms::UnboundGrid* grdOts4;
    forms::Panel* pnlSummat;
    forms::UnboundGrid* grdSummat;
    forms::Frame* SSFrame1;
    forms::OptionButton* optLasku;
    forms::OptionButton* optKuitti;
    forms::OptionButton* optTilaus;
    forms::OptionButton* optLahete;
    forms::Panel* pnlTuoterivit;
    forms::DataControl* datTuoterivit;
    forms::DataGrid* grdTuoterivit;
    forms::Panel* pnlMaaraYht;
    forms::Panel* pnlYhtMkYht;
    forms::Panel* pnlAleMkYht;
    forms::Panel* pnlNtoMkYht;
    forms::Panel* pnlAlvMkYht;
    forms::Panel* pnlLoppusumma;
    forms::Label* lblAvoimet;
    // The save's record sets over the billing database's four tables.
    forms::DataControl* datSaveOts;
    forms::DataControl* datSaveRivit;
    forms::DataControl* datSaveALV;
    forms::DataControl* datSaveResk;

    // While set, a click of a type button only checks it: code is setting
    // the buttons and the switch actions must not run.
    bool TyyppinapitOhitetaan = false;
    // -1 only while the document is printed in the other currency: the VAT
    // breakdown then works on the rows as they were before the print.
    int TulostetaanVastarahassa = 0;
    // The amount payable in the company's currency meanwhile.
    QString VastarahanLoppusumma;

    // The type button of a document type ("lasku", "kuitti", "tilaus",
    // "lähete"; anything else is an invoice).
    forms::OptionButton* tyyppinappi(const QString& tyyppi) const;
    // Checks the button of the type without running the switch actions.
    void valitseTyyppinappi(const QString& tyyppi);

private:
    void Form_Load() override;
    void lisaaOtsikkogridi(forms::Panel*& paneeli, forms::UnboundGrid*& gridi, const QString& paneelinNimi,
                           const QString& gridinNimi, int vasen, int yla, int leveys, int korkeus);
};

} // namespace kolvek

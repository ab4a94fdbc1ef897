/*
 * Writes a batch run's values into the entry window's shared state. Header values go into column 1
 * of the global arrays, and each setter redraws the grid after changing its array. Rows reach the
 * work database either singly, through the record set of datTuoterivit, or by a statement run
 * beside that control, which is then refreshed.
 */
#include "orders/batchrun/eraajontaytto.h"

#include "invoicing/entry/frmLasku.h"
#include "invoicing/entry/laskuikkuna.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/unboundgrid.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "shared/state/ohjelmatila.h"

namespace kolvek {

namespace {

// Null passes through before the conversion, so a missing field does not turn into text. Other
// values come back as strings: "Oy  " gives "Oy", while leading blanks stay.
vb::Variant ilmanLoppuvalilyonteja(const vb::Variant& arvo)
{
    if (arvo.isNull())
        return arvo;
    return vb::Variant(vb::RTrim(vb::CStr(arvo)));
}

void osoitteeksi(Otsikkotiedot& taulu, const Osoitetiedot& tiedot)
{
    // The order is the row order of the address block, index 0 the name and 4 the phone; the
    // loop's bound must match this list's length.
    const vb::Variant* arvot[] = {&tiedot.nimi, &tiedot.lisanimi, &tiedot.osoite, &tiedot.paikka, &tiedot.puhelin};
    for (int i = 0; i < 5; ++i)
        taulu[i][1] = ilmanLoppuvalilyonteja(*arvot[i]);
}

struct Kohde {
    Otsikkotiedot* taulu;
    forms::UnboundGrid* gridi;
};

Kohde kohde(Otsikkogridi gridi)
{
    frmLasku& l = forms::get<frmLasku>();
    switch (gridi) {
    case Otsikkogridi::LaskOs:
        return {&LaskOsTiedot, l.grdLaskOs};
    case Otsikkogridi::ToimOs:
        return {&ToimOsTiedot, l.grdToimOs};
    case Otsikkogridi::Ots1:
        return {&Ots1Tiedot, l.grdOts1};
    case Otsikkogridi::Ots2:
        return {&Ots2Tiedot, l.grdOts2};
    case Otsikkogridi::Ots3:
        return {&Ots3Tiedot, l.grdOts3};
    case Otsikkogridi::Ots4:
        return {&Ots4Tiedot, l.grdOts4};
    case Otsikkogridi::Summat:
        break;
    }
    return {&SummaTiedot, l.grdSummat};
}

} // namespace

void AsetaLaskutusasiakas(const QString& numero, const Osoitetiedot& tiedot)
{
    frmLasku& l = forms::get<frmLasku>();
    l.txtAsno->setText(numero);
    osoitteeksi(LaskOsTiedot, tiedot);
    l.grdLaskOs->Refresh();
}

void AsetaToimitusasiakas(const QString& numero, const Osoitetiedot& tiedot)
{
    frmLasku& l = forms::get<frmLasku>();
    l.txtToimAsno->setText(numero);
    osoitteeksi(ToimOsTiedot, tiedot);
    l.grdToimOs->Refresh();
}

// The value is stored as given, without the trimming the address setters do; rivi must be a row of
// the chosen array.
void AsetaOtsikkotieto(Otsikkogridi gridi, int rivi, const vb::Variant& arvo)
{
    const Kohde k = kohde(gridi);
    (*k.taulu)[rivi][1] = arvo;
    k.gridi->Refresh();
}

QString TuoterivikannanPolku()
{
    return TilapaisKansio + QStringLiteral("trividb.tmp");
}

void LisaaTuoterivi(const QList<std::pair<QString, vb::Variant>>& sarakkeet)
{
    forms::DataControl& dat = *forms::get<frmLasku>().datTuoterivit;
    // The record set is opened on first need, so the handle below is taken only afterwards.
    if (dat.Recordset().isNothing())
        dat.Refresh();
    jet::Recordset rs = dat.Recordset();
    rs.AddNew();
    for (const auto& [nimi, arvo] : sarakkeet)
        rs(nimi) = arvo;
    rs.Update();
}

void AjaRivilause(const QString& lause, const QList<vb::Variant>& parametrit)
{
    forms::DataControl& dat = *forms::get<frmLasku>().datTuoterivit;
    // On the window's own connection where it has one.
    jet::Database kanta = fe_LaskuikkunanRivikanta();
    if (kanta.isNothing())
        kanta = jet::OpenDatabase(TuoterivikannanPolku());
    kanta.Execute(lause, parametrit);
    // The statement went past the control's own record set, so the control has to read the rows
    // again.
    dat.Refresh();
}

} // namespace kolvek

/*
 * Runs the instalment batch from its opening question through to the end of the run.
 * OsamaksulaskutusNyt shows the plan and schedule windows, then loops over customers, and
 * laskutaAsiakas loops over the instalments of each, so 3 customers with 4 instalments give 12
 * saves. The one entry window is shared state: header and rows are overwritten in place and saved
 * from there, so an invoice must be finished before the next begins. The numbers given to
 * asetaVaihe mark the step reached; the row helpers use 16 to 29, between the caller's 15 and 30.
 */
#include "orders/instalments/osamaksulaskutus.h"

#include "invoicing/entry/asiakirja.h"
#include "invoicing/entry/frmLasku.h"
#include "invoicing/instalments/frmOsamaksu1.h"
#include "invoicing/instalments/frmOsamaksu2.h"
#include "invoicing/picklists/frmAsiakas.h"
#include "invoicing/picklists/poimintalistat.h"
#include "invoicing/rows/tuoterivi.h"
#include "invoicing/totals/viite.h"
#include "orders/batchrun/eraajo.h"
#include "orders/batchrun/eraajontaytto.h"
#include "orders/serial/sarjanumero.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/forms/unboundgrid.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/jet/sql/connection.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shell/settings/perustiedot.h"

namespace kolvek {

namespace {

// Blank values are caught before CStr, so an empty field comes out as empty text.
QString teksti(const vb::Variant& arvo)
{
    return arvo.isBlank() ? QString() : vb::CStr(arvo);
}

vb::Variant kentta(const jet::Recordset& rs, const char* nimi)
{
    return rs(QString::fromUtf8(nimi)).Value();
}

jet::Recordset ikkunanRivit()
{
    forms::DataControl& dat = *forms::get<frmLasku>().datTuoterivit;
    // The control may not have opened its rows yet; Refresh is run only then, so an existing
    // recordset is not reloaded.
    if (dat.Recordset().isNothing())
        dat.Refresh();
    return dat.Recordset();
}

// The current row's quantity and unit price, then computed as after a
// unit-price edit.
void hinnoittele(jet::Recordset& rivit, EraAjo& ajo, int vaihe, double maara, double hinta)
{
    rivit.Edit();
    rivit(QStringLiteral("Määrä")) = vb::Variant(maara);
    rivit(QStringLiteral("a-hinta")) = vb::Variant(hinta);
    ajo.asetaVaihe(vaihe);
    rivit.Update();
    ajo.asetaVaihe(vaihe + 1);
    // The calculation is given no row, so the caller must have the right row current, and Update
    // must have stored the new quantity and price first.
    LaskeTuoterivinLuvutNyt(5);
}

// The text-rows mode: the first text with amounts 0, the second with
// quantity 1 and the instalment.
void tekstirivit(EraAjo& ajo, const jet::Recordset& era)
{
    ajo.asetaVaihe(16);
    const vb::Variant nolla(0.0);
    // This row carries text only: each amount is set to 0 explicitly, and no calculation is run
    // for it.
    LisaaTuoterivi({{QStringLiteral("Nimike"), kentta(era, "Ensimmäisen tuoterivin teksti")},
                    {QStringLiteral("a-hinta"), nolla},
                    {QStringLiteral("yhteensä mk"), nolla},
                    {QStringLiteral("ale %"), nolla},
                    {QStringLiteral("ale mk"), nolla},
                    {QStringLiteral("netto mk"), nolla},
                    {QStringLiteral("alv %"), nolla},
                    {QStringLiteral("alv mk"), nolla},
                    {QStringLiteral("brutto mk"), nolla}});
    ajo.asetaVaihe(18);
    LisaaTuoterivi({{QStringLiteral("Nimike"), kentta(era, "Toisen tuoterivin teksti")},
                    {QStringLiteral("Määrä"), vb::Variant(1.0)},
                    {QStringLiteral("Yksikkö"), vb::Variant(QString())},
                    {QStringLiteral("a-hinta"), kentta(era, "Summa")}});
    ajo.asetaVaihe(20);
    jet::Recordset rivit = ikkunanRivit();
    // Moves to the row just added, because the calculation below works without being told which
    // row is meant.
    rivit.setBookmark(rivit.LastModified());
    ajo.asetaVaihe(21);
    LaskeTuoterivinLuvutNyt(5);
    ajo.asetaVaihe(22);
}

// The window mode: every row 0 x 0, the last 1 x the instalment.
void ikkunanRivitEralle(EraAjo& ajo, const jet::Recordset& era)
{
    jet::Recordset rivit = ikkunanRivit();
    // Bof and Eof are both true only for an empty recordset, where MoveFirst and MoveLast would
    // have no row to go to.
    if (rivit.Bof() && rivit.Eof())
        return;
    // The last row is zeroed here too and priced again after the loop. With three rows and an
    // instalment of 250 the result is 0 x 0, 0 x 0 and 1 x 250. The next instalment overwrites the
    // same rows, so the quantities and prices typed into the template are not kept.
    for (rivit.MoveFirst(); !rivit.Eof(); rivit.MoveNext()) {
        ajo.asetaVaihe(23);
        hinnoittele(rivit, ajo, 24, 0, 0);
        ajo.asetaVaihe(26);
    }
    rivit.MoveLast();
    hinnoittele(rivit, ajo, 27, 1, vb::CDbl(kentta(era, "Summa")));
    ajo.asetaVaihe(29);
}

// The customers of the run: the window's customer in the card file of the
// basic settings, or every customer of the chosen card file.
jet::Recordset asiakkaat(frmOsamaksu2& aikataulu, const QString& asiakasnumero, jet::Database& kanta)
{
    if (aikataulu.optAsiakkaalle->value()) {
        // The database is opened into the caller's variable, so it outlives this function while
        // the caller reads the snapshot.
        kanta = jet::OpenDatabase(Perustieto(QStringLiteral("ASIAKKAAT")));
        // A number not found in the card file gives an empty snapshot, and the run then ends
        // without saving an invoice.
        return kanta.OpenRecordset(QStringLiteral("SELECT * FROM Asiakkaat WHERE Numero = ") +
                                       jet::sql::quoteText(asiakasnumero),
                                   jet::dbOpenSnapshot);
    }
    kanta = jet::OpenDatabase(aikataulu.txtAsiakaskortisto->text());
    return kanta.OpenRecordset(QStringLiteral("Asiakkaat"), jet::dbOpenSnapshot);
}

// Makes one customer's invoices, one for each row of `erat`. The caller must pass a schedule with
// at least one row and a customer recordset standing on a row; `numerot` is the same object for
// all customers of the run.
void laskutaAsiakas(EraAjo& ajo, Numerovaraus& numerot, const jet::Recordset& asiakas, jet::Recordset& erat,
                    bool tekstirivitTila)
{
    frmLasku& lasku = forms::get<frmLasku>();
    ajo.asetaVaihe(8);
    const QString numero = vb::RTrim(teksti(kentta(asiakas, "Numero")));
    ajo.asetaVaihe(9);
    PoimintalistaKortille(forms::get<frmAsiakas>().datAsiakas->Recordset(), numero);
    // The schedule's cursor is shared by all customers and stands at the end after each, so it is
    // rewound here.
    for (erat.MoveFirst(); !erat.Eof(); erat.MoveNext()) {
        ajo.asetaVaihe(10);
        AsetaLaskutusasiakas(numero, {kentta(asiakas, "Nimi"), kentta(asiakas, "Lisänimi"), kentta(asiakas, "Osoite"),
                                      kentta(asiakas, "Paikka"), kentta(asiakas, "Puhelin")});
        ajo.asetaVaihe(12);
        // Every instalment takes its own number before its header is filled, and lets go of it
        // only after the save.
        numerot.ota(ajo);
        const QString erapaiva = teksti(kentta(erat, "Eräpäivä"));
        AsetaOtsikkotieto(Otsikkogridi::Ots1, 1, vb::Variant(teksti(kentta(erat, "Laskunpäivä"))));
        // The terms row is built from the due date: a due date D gives "per D" here, and D itself
        // goes into row 3 below.
        AsetaOtsikkotieto(Otsikkogridi::Ots1, 2, vb::Variant(QStringLiteral("per ") + erapaiva));
        ajo.asetaVaihe(13);
        AsetaOtsikkotieto(Otsikkogridi::Ots1, 3, vb::Variant(erapaiva));
        ajo.asetaVaihe(14);
        lasku.grdLaskOs->setFocus();
        ajo.asetaVaihe(15);
        if (tekstirivitTila)
            tekstirivit(ajo, erat);
        else
            ikkunanRivitEralle(ajo, erat);
        ajo.asetaVaihe(30);
        // Formed when the number has been taken and the rows are priced, and before the save, so
        // that the saved invoice includes it.
        MuodostaViitenumero();
        lasku.grdLaskOs->setFocus();
        ajo.asetaVaihe(31);
        ajo.tallennaLasku();
        numerot.vapauta();
        ajo.asetaVaihe(32);
        // The two text rows were added, not overwritten. Left in place, they would make the second
        // instalment's invoice four rows long. The window mode keeps its rows, since it reprices
        // them for each instalment.
        if (tekstirivitTila) {
            ajo.asetaVaihe(33);
            TyhjennaTuoterivit();
        }
        ajo.asetaVaihe(34);
    }
}

} // namespace

void OsamaksulaskutusNyt()
{
    AjaEraAjo(EraAjonLaji::Osamaksulaskutus, [](EraAjo& ajo) {
        frmLasku& lasku = forms::get<frmLasku>();
        UudistaAsiakkaatIkkuna();
        ajo.asetaVaihe(1);
        // A Yes only lets the run continue. Which customers are invoiced is decided later by
        // optAsiakkaalle in the schedule window.
        if (vb::Trim(lasku.txtAsno->text()).isEmpty() &&
            forms::MsgBox(QStringLiteral("Asiakasnumero on tyhjä. Haluatko siis luoda osamaksulaskut kokonaiselle "
                                         "kortistolle?"),
                          forms::vbYesNo)
                != forms::vbYes)
            return;
        ajo.asetaVaihe(2);
        // Only 0 lets the run go on, so a window closed without changing the value counts as
        // cancelled. The value is set again before the second window for the same reason.
        Peruttu = -1;
        frmOsamaksu1& suunnitelma = forms::get<frmOsamaksu1>();
        suunnitelma.Show(forms::vbModal);
        if (Peruttu != 0)
            return;
        ajo.asetaVaihe(3);
        Peruttu = -1;
        frmOsamaksu2& aikataulu = forms::get<frmOsamaksu2>();
        aikataulu.Show(forms::vbModal);
        // The schedule is read from this window's own data control further down, so the window
        // must still be loaded.
        if (Peruttu != 0 || !aikataulu.isLoaded())
            return;
        const bool tekstirivitTila = suunnitelma.optTuoterivit2->value();
        const QString asiakasnumero = lasku.txtAsno->text();
        forms::setMousePointer(forms::vbHourglass);
        if (!ajo.aloita())
            return;
        ajo.asetaVaihe(4);
        // Drops the template's own rows, which would otherwise stand on the first invoice beside
        // the two text rows.
        if (tekstirivitTila)
            TyhjennaTuoterivit();
        ajo.asetaVaihe(5);
        MuokataanTallennettua = 0;
        AvattuListalta = 0;
        jet::Recordset erat = aikataulu.dat->Recordset();
        ajo.asetaVaihe(6);
        jet::Database kanta;
        jet::Recordset rs = asiakkaat(aikataulu, asiakasnumero, kanta);
        ajo.asetaVaihe(7);
        // Both recordsets need a row: without instalments, the MoveFirst in laskutaAsiakas would
        // have nowhere to go. If either is empty, the number counter is not started.
        if (!rs.Eof() && !(erat.Bof() && erat.Eof())) {
            ajo.aloitaNumerolaskuri();
            Numerovaraus numerot;
            for (; !rs.Eof(); rs.MoveNext())
                laskutaAsiakas(ajo, numerot, rs, erat, tekstirivitTila);
        }
        rs.Close();
        // Unloaded only after the loops, because `erat` is this window's recordset.
        forms::Unload(aikataulu);
        ajo.asetaVaihe(35);
        ajo.lopeta();
    });
}

void se_KytkeOsamaksulaskutus()
{
    Osamaksulaskutus.aseta(&OsamaksulaskutusNyt);
}

} // namespace kolvek

/*
 * Lists the invoice rows of the invoices that carry a given identifier. After the rights check it
 * shows frmAutoHistoria modally and, once Peruttu is 0, builds one SELECT from the dialog's
 * controls and sends the snapshot to the screen or to paper. The dialog's buttons only hide it, so
 * its controls can still be read after Show returns.
 */
#include "statistics/identifier/autotilasto.h"

#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/jet/sql/connection.h"
#include "shared/errors/virhesuoja.h"
#include "shared/output/ruudulle.h"
#include "shared/printing/rspaperille.h"
#include "shared/state/ohjelmatila.h"
#include "shell/startup/kirjautuminen.h"
#include "statistics/identifier/frmAutoHistoria.h"

namespace kolvek {

namespace {

// The screen shows every column of the rows: the quantity and the amounts
// summed, the unit price and the percentages not.
const QString RuudunKoodit = QStringLiteral(";;;;;;;;0.00;;r;0.00;r;0.00;0.00;r;0.00;0.00;;");

} // namespace

void AutoHistoriaTilastoNyt()
{
    if (!fe_SaakoKayttaaTilastoja())
        return;
    suojattu(1212, "AutoTilasto", "AutoHistoriaTilasto", OsoitinPalautetaan, [] {
        frmAutoHistoria& d = forms::get<frmAutoHistoria>();
        // Closing the window by its frame cancels.
        Peruttu = -1;
        d.Show(forms::vbModal);
        if (Peruttu != 0)
            return;
        // Set only after the dialog was accepted, so the cancelling return above has no pointer to
        // restore.
        forms::setMousePointer(forms::vbHourglass);
        // The name goes into the SQL unquoted, so it must remain one of these literals. Viitteenne
        // is also the answer when no option is selected.
        const QString kentta = d.optViitteemme->value()  ? QStringLiteral("Viitteemme")
                               : d.optToimAsno->value() ? QStringLiteral("Toimitusasno")
                                                        : QStringLiteral("Viitteenne");
        // Only Tuoterivit.* is selected, which keeps the column positions that the codes, widths
        // and headings below rely on; the join leaves out rows whose invoice has no header. The
        // period is tested against the row's own date. Val orders invoice numbers as numbers:
        // ascending, "9" comes before "10", which text order would reverse.
        jet::Database kanta = jet::OpenDatabase(LaskutusTietokannanPolku);
        // An empty field is Null or the empty text (typed and cleared, or
        // an older text import): an empty identifier finds both.
        jet::Recordset rs = kanta.OpenRecordset(
            QStringLiteral("SELECT [Tuoterivit].* FROM Tuoterivit INNER JOIN Laskuotsikot "
                           "ON Tuoterivit.Laskuntunniste = Laskuotsikot.Laskuntunniste WHERE ('' & Laskuotsikot.")
                + kentta + QStringLiteral(") = ") + jet::sql::quoteText(d.txtTunnus->text())
                + QStringLiteral(" AND (CDate(Tuoterivit.[Päivämäärä]) BETWEEN DateValue(")
                + jet::sql::quoteText(d.txtAlku->text()) + QStringLiteral(") AND DateValue(")
                + jet::sql::quoteText(d.txtLoppu->text())
                + QStringLiteral(")) ORDER BY Val(Tuoterivit.Laskuntunniste) ")
                + (d.optAsc->value() ? QStringLiteral("ASC") : QStringLiteral("DESC")),
            jet::dbOpenSnapshot);
        if (d.optRuudulle->value()) {
            se_RsRuudulle(rs, false, {}, RuudunKoodit);
        } else {
            // Widths and headings are matched by position, 19 of each: the eighth is Nimike with
            // width 5, the eighteenth Summa with width 3. A change to one list needs the same
            // change in the other.
            QString leveydet = QStringLiteral("0;0;1.5;2;1.5;1.5;0;5;2;0;0;0;0;0;0;0;0;3;0");
            QString koodit;
            se_RsPaperilleEiAlatekstia(rs, d.txtOtsikko->text(), QString(), QString(),
                                       QStringLiteral("0;0;Lsno;Pvm;Asno;Tnro;Ryhmä;Nimike;Määrä;0;0;0;0;0;0;0;0;"
                                                      "Summa;0"),
                                       leveydet, koodit, QString(), 10, QStringLiteral("Times New Roman"));
        }
        forms::setMousePointer(forms::vbDefault);
    });
}

} // namespace kolvek

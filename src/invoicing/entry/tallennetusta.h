#pragma once
// A stored document (invoice, order, delivery note) brought back into the
// entry window: the steps the old-invoice loader and the order and
// delivery-note openers share, each called where its loader's order has it.

#include <QString>
#include <QStringList>

namespace jet {
class Recordset;
}

namespace kolvek {

// The billing and delivery addresses of the stored header into their grids.
void TaytaOsoitteetOtsikosta(const jet::Recordset& otsikko);

// The three references, the six additional texts, the invoice discount
// (percent and amount) and the total of the stored header.
void TaytaViitteetJaSummatOtsikosta(const jet::Recordset& otsikko);

// The row columns of the window's work table, in its order.
QStringList fe_TyorivinSarakkeet();

// The statement that copies the document's stored rows of `rivitaulu` into
// the window's work table (trividb.tmp), in their typed order when the rows
// carry one; with `kaannetaan` the quantity and the amounts turn their sign
// (a credit note).
QString fe_TallennettujenRivienKopio(const QString& rivitaulu, const QString& tunniste, bool kaannetaan = false);

// The window as if the document had just been typed: the header grids
// refreshed, the rows' grid, the totals and the reference made anew,
// LaskuaMuutettu 0.
void NaytaLadattuAsiakirja();

} // namespace kolvek

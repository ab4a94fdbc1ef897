#pragma once
// The billing and delivery customers of the document being entered, taken
// from the customer card file: by number (Enter in txtAsno or txtToimAsno),
// by parts of the address typed into an address grid (Enter there), or as a
// hit of the search window. A customer card can name the customer to bill
// and the one to deliver to; the other side is then looked up too. The
// billing customer brings its discount, memo, card-tied header fields and
// the notice of its open invoices.
//
// The look-ups search the customer pick list's record set
// (frmAsiakas.datAsiakas) and leave it on the customer taken.

#include <QString>
#include <QStringList>

namespace kolvek {

class frmLasku;

// The column names of Asiakkaat in the customer card file of the basic
// settings, in table order.
QStringList fe_AsiakaskortinSarakkeet();
// The field of the customer card the pick list stands on, as text ("" for
// Null or when the list stands on no card).
QString fe_AsiakkaanKentta(const QString& kentta);

// Look-ups by the number in txtAsno and in txtToimAsno.
void HaeLaskutusasiakas();
void HaeToimitusasiakas();
// The criterion of a search by the address rows that are not blank:
// "<field> LIKE '*<value>*'" joined by " AND ", each value quoted; "" when
// every row is blank.
QString fe_OsoitehaunEhto(bool laskutus);
// The search by the address grid's rows (Enter in the grid).
void HaeOsoitteella(bool laskutus);
// The search file: hakutulo.tmp in the temporary folder, or the first of
// hakutu01.tmp .. hakutu19.tmp, hakutu00.tmp that can be replaced, another
// user's passed by (error 75 when none can).
QString fe_VapaaHakutiedosto();

// The current hit of the search window taken as billing or delivery
// customer (the routines behind the hooks HakutulosLaskOsGridiin and
// HakutulosToimOsGridiin).
void HakutulosLaskOsGridiinNyt();
void HakutulosToimOsGridiinNyt();

// The customer the pick list stands on gives the document its discount,
// memo, card-tied header fields and open-invoice notice (the routine behind
// the hook AsiakkaanAlennusLaskulle, which the pick list's double click
// calls).
void AsiakkaanAlennusLaskulleNyt();
// The card-tied rows of the header (frmMaaritaOts34 and frmMaaritaViitteemme)
// from the customer card, or emptied when txtAsno is blank.
void TuoAsiakkaanOtsikkokentat();

// The window's events of the look-ups, the clear buttons and the memo
// button.
void txtAsno_KeyPress(int& ascii);
void txtToimAsno_KeyPress(int& ascii);
void grdLaskOs_KeyPress(int& ascii);
void grdToimOs_KeyPress(int& ascii);
void grdLaskOs_LostFocus();
void cmdTyhjennaLaskOs_Click();
void cmdTyhjennaToimOs_Click();
void cmdTyhjennaLaskOs_MouseUp();
void cmdTyhjennaToimOs_MouseUp();
void cmdTallennaMuistio1_Click();

// Connects the events above to the window's controls.
void se_KytkeAsiakashaunTapahtumat(frmLasku& lasku);
// Fills the hooks AsiakkaanAlennusLaskulle, HakutulosLaskOsGridiin,
// HakutulosToimOsGridiin and the four header dialogs' menu entries
// (NaytaToimitusosoite, NaytaMaaritaOts34, NaytaMaaritaViitteemme,
// NaytaMaaritaTabulointijarjestys).
void se_KytkeAsiakashaku();

} // namespace kolvek

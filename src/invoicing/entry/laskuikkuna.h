#pragma once
// The frame of the invoice entry window around the document: what its load
// sets up beside the document, the layout on resizing and when the row
// panel is dragged, the sum panels under their columns, the column widths
// and the row panel's place in their files, the window-wide keys and what
// closing the window asks.

#include "platform/jet/database.h"

#include <QString>

namespace forms {
class Control;
}

namespace kolvek {

class frmLasku;

// The maintenance-contract buttons by the installation flag; the order
// and delivery-note buttons shown.
void AsetaAsennuksenKomennot(frmLasku& lasku);
// The memo box's captions from the name of column 41 of Asiakkaat in the
// customer card file; without the memo columns the memo box, its label and
// its button are hidden.
void AsetaMuistionOtsikot(frmLasku& lasku);
// The extra header fields' panels shown or hidden, the labels and the row
// panel moved to go with them.
void NaytaLisakentat(frmLasku& lasku, bool piilossa);
// The captions taken from the customer card file and the dialogs' files set
// again, as after the basic settings window (another card file named, or
// one that did not open at the window's load): the extra header fields'
// captions from frmMaaritaOts34 loaded anew, whether they show, and the
// memo's. What the window holds stays.
void AsetaKortistostaOtsikot(frmLasku& lasku);
// txtToimAsno and grdToimOs right after the billing customer (tab indexes
// 2 and 3) when maartab.oma's chkToimOs is 1, otherwise 36 and 37.
void AsetaToimitusasiakkaanSarkainjarjestys(frmLasku& lasku);

// The row panel over the window's width down to a strip of 300 twips for
// the sum panels; in a window too low for that the panel and the sums get
// height 0. The memo box reaches 200 twips short of the right edge.
void AsetteleLaskuikkuna(frmLasku& lasku);
// The six sum panels under the columns Määrä, yhteensä, ale, netto, alv and
// brutto of the row grid, following its scrolling.
void SijoitaSummaluukut();
// saratruu.oma rewritten from the row grid: LEVEYSi and NÄKYYi ("0" shown,
// "-1" hidden) for the columns 0 to 13. Not over a file whose last read
// failed (shared/settings/lukuvirheet.h).
void TallennaSaraleveydet();

// The row panel dropped on the window (kohde nullptr) or on one of its
// controls, y in the target's own twips. Only a drag of the row panel
// counts; its top goes to the drop point on the window and its bottom stays,
// unless that leaves it no height. The drag ends.
void PudotaTuoterivipaneeli(frmLasku& lasku, forms::Control* kohde, double y);
// lstrko.oma of the company folder: the row panel's top, not written over
// a file whose last read failed.
void LueTuoterivipaneelinPaikkaNyt();
void TallennaTuoterivipaneelinPaikkaNyt();

// F7, or Enter with Shift (shift 1): to the row grid's new-row line,
// column 0. Each step that fails is skipped. True when the key was one of
// them.
bool LsNappainkomennot(int nappain, int vaihto);
// F2 in the row grid: the current cell into editing with its text kept and
// the caret after it.
void se_ValitseSolunTeksti(int nappain, int vaihto);

// Fills the hooks LueTuoterivipaneelinPaikka and
// TallennaTuoterivipaneelinPaikka.
void se_KytkeLaskuikkuna();

// The work rows' database of the loaded entry window; Nothing when the
// window is not loaded or has none.
jet::Database fe_LaskuikkunanRivikanta();

} // namespace kolvek

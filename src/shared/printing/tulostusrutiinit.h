#pragma once
// The small routines every printout composes its pages from, on the printer
// object in centimetres: a line at the report's left margin, values cut to
// the width of their column (left or right aligned), horizontal rules, word-
// wrapped text, the page heading and footer, the print-date and currency
// lines and a pattern of bars. The report geometry (RaportinAlareuna,
// RaportinVasenReuna, RaportinSarakevali, RaportinRivivali) is read from the
// program state.
//
// A failure ends the job and is reported; a printer error (482) always ends
// it without sending anything more to the failing printer. After that the
// routines print nothing until the next job starts (fe_TulostusKatkennut).

#include "platform/runtime/variant.h"

#include <QString>

namespace kolvek {

// The text at x = RaportinVasenReuna without line end, then y one line
// step (RaportinRivivali x the height of "dq") down.
void se_Print(const QString& teksti);

// The value cut from the right until its printed width fits the column,
// printed at the current position without line end; Null prints nothing.
// The caller's variable holds the shortened text afterwards. A width below
// 0 cannot be met and is a failure.
void se_se_TulostaSaraanMahtuen(vb::Variant& arvo, float leveys);
void se_se_TulostaSaraanMahtuen(const vb::Variant& arvo, float leveys);
void se_TulostaSaraanMahtuen(vb::Variant& arvo, float leveys);
void se_TulostaSaraanMahtuen(const vb::Variant& arvo, float leveys);
// The same, but a width of 0 or less prints nothing.
void TulostaSaraanMahtuen(vb::Variant& arvo, float leveys);
void TulostaSaraanMahtuen(const vb::Variant& arvo, float leveys);
// As TulostaSaraanMahtuen, right-aligned in the column that starts at the
// current x.
void TulostaOikeaanReunaan(vb::Variant& arvo, float leveys);
void TulostaOikeaanReunaan(const vb::Variant& arvo, float leveys);

// y one line step down, a rule from x to the right edge, y down 0.2 text
// heights. The dashed twin; and the twin with the fixed factor 1.1.
void PaperilleViiva(float x);
void PaperilleKatkoviiva(float x);
void PiirraViiva(float x);

// Filled boxes for the "1" characters of the pattern, side by side across
// the width. Zero arguments take 5, 25, 1.1 and 10 cm and hand them back.
// The document is not ended.
void se_TulostaViivatCmEiEndDoc(const QString& kuvio, float& x, float& y, float& korkeus,
                                float& leveys);

// A whole document: the text (lines ended by CR LF) word-wrapped in Times
// New Roman 12 pt between the margins 1.5 and 1.0 cm; ends the document.
void se_TulostaRivitettyna(const QString& teksti);

// The text word-wrapped into the space right of the current x, each line
// starting at x; y is left at the last line's top.
void se_TulostaPaperilleMahtuen(const QString& teksti, float x);

// "Tulostettu <date>" and "Rahayksikkö = ..." at the top right when the
// program folder's tulpvm.oma and tulraha.oma ask for them.
void se_TulostaPvmJaRaha();

// Page heading of a printout without a record set: the print date at the
// top right, the title in 14 pt bold, the company name and the subtitles,
// and a rule. The last six arguments are not read.
void se_PaperilleOtsikko(const QString& otsikko, const QString& alaotsikko1,
                         const QString& alaotsikko2, const vb::Variant& = {},
                         const vb::Variant& = {}, const vb::Variant& = {},
                         const vb::Variant& = {}, const vb::Variant& = {},
                         const vb::Variant& = {});

// The page footer's drawing, without a handler: a rule from the left edge
// given to the right edge (less a right margin `oikea`), the bottom margin
// above the bottom, and "Sivu n" centred below it in 14 pt italic, on the
// page or, with `marginaalienValiin`, between the margins; the font size is
// put back.
void TulostaSivunAlaosa(double vasen, double alareuna, double oikea = 0, bool marginaalienValiin = false);
// Page footer: the drawing at RaportinVasenReuna and RaportinAlareuna.
void se_RsPaperilleFooter();

} // namespace kolvek

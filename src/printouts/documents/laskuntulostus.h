#pragma once
// Printing the document of the invoice window: its print button and print
// menus, the way by the payment term to the other currency, the document
// as the print run needs it (type, rows, template and settings), the save
// after a Yes, and the restore after a print in the other currency.

#include "printouts/documents/lomakesovitus.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace kolvek {

// The document in frmLasku: the grids' pending edits committed and the VAT
// breakdown computed first. `silmukassa` goes on to the save.
TulostettavaAsiakirja AsiakirjaIkkunasta(const std::optional<QString>& silmukassa = std::nullopt);
// The window's part of it over the settings already in `a` (template,
// copies, copy text): the grids committed and the VAT breakdown computed,
// then the type, rows, sums, date, the delivery-note price switch and the
// save (AsetaTallennus). No direct-debit template, EAN switch or restore
// after the other currency. A document its save would refuse
// (TulostettavaRajoissa), or whose breakdown failed (reported), is told
// and comes back `torjuttu`, nothing else filled; while the other currency
// prints, its converted rows are not checked again.
void TaytaIkkunasta(TulostettavaAsiakirja& a, const std::optional<QString>& silmukassa = std::nullopt);
// The window's document type and what a Yes to the question does: the save
// of the type, then a new document unless the save was cancelled. Nothing
// else of the document is read.
void AsetaTallennus(TulostettavaAsiakirja& a, const std::optional<QString>& silmukassa = std::nullopt);

// Whether the document in the window may go on paper or into a file: only
// as a save would store it (fe_AsiakirjaKelpaa: the basic settings read,
// no row with an amount at a VAT rate of no class, its rows, totals and
// VAT breakdown, computed already, within what the program holds as
// money). When not, the refusal is told in the save's box and words, by
// the window's document type ("…\nTilausta ei tulostettu.", "…, eikä
// tilausta tulostettu."); nothing is printed, no number is used and the
// document stays in the window. `luokattomat`: the rates of no class the
// breakdown found, read from the rows when not given; a batch print of
// stored invoices (TallennetunTulostus) leaves their rates alone.
bool TulostettavaRajoissa(const std::optional<QStringList>& luokattomat = std::nullopt);
// The first question of every print command, before its offers: whether
// the company's basic settings read (fe_PerustiedotLuettavissa), told in a
// box naming the file when not.
bool PerustiedotTulostukseen();

// The direct-debit template of an invoice to the customer, "" when the
// setting is off, its file is missing or the customer has no billing
// address of more than nine characters.
QString SuoraveloitusLomake(const QString& asiakasnumero);

// Prints the document in the window: a "#" in the payment term sends it to
// the other currency, anything else to the print run. Fills TulostaLasku.
void TulostaLaskuNyt(const std::optional<QString>& silmukassa = std::nullopt);

// The commands: the button "Tulo&sta" (also from its focus while
// FokusPalautetaan is set), "T&ulosta" › "&Lasku/kuitti/tilaus/lähete" and
// "&Tiedosto" › "Tul&osta".
void cmdTulosta_Click();
void mnuTulostaLasku_Click();
void mnuTiedostoTulostaLasku_Click();

// After a print in the other currency: the document put back as it was
// (PalautaVastarahanAsiakirja), then its own total kept for the save (the
// ledger row). Writes no settings file.
void PalautaVastarahaTulostus();

// While a euro company's document prints in markkas: its own total in
// euros, which the page's giro and bank barcode carry (a payer pays in
// euros, whatever the page shows). Nothing otherwise, also for a markka
// company's page in euros, whose giro is in euros already.
std::optional<QString> MarkkasivunEurot();

// The document as it was before a print in the other currency: the unit
// back and the other currency's rounding ended; when the print copied the
// rows (`rivitKopioitu`) and the copy zzTuoterivit is still there, the rows
// back from it in one transaction, the copy dropped and every row computed
// again. A second call finds nothing more to do.
void PalautaVastarahanAsiakirja(bool rivitKopioitu);
// The row control read again and every row computed with
// LaskeTuoterivinLuvut(5), first to last; the totals follow.
void LaskeRivitUudelleen();

void se_KytkeLaskuntulostus();

} // namespace kolvek

#pragma once
// Totals of the document being entered: the column sums under the row grid,
// the invoice discount, the rounding and the amount payable (SummaTiedot),
// and the VAT breakdown (AlvErittelyTaulukko) that saving and printing use.

#include <QString>
#include <QStringList>
#include <optional>

namespace kolvek {

// The six panels under the row grid from the rows of trividb.tmp (a clone,
// so the grid's row stays; a batch run walks the row record set itself),
// then LaskeLoppusummat by percent.
void LaskeSummat();

// Non-zero: the percent of SummaTiedot row 1 stands and the amount follows;
// 0: the amount of row 2 stands and the percent follows (kept unrounded in
// LaskunAleProsentti). Rounds the amount payable by KUITINPYÖRISTYS on a
// receipt, PENNINPYÖRISTYS otherwise, writes rows 0-5 and recomputes the
// cash discount.
void LaskeLoppusummat(int prosentteina);

// The rows' gross total as LaskeLoppusummat takes it (the last panel), and
// the discount percent of SummaTiedot row 1.
double RivienBruttosumma();
double LaskunAleprosenttiRivilta();
// Whether the invoice discount of rows whose gross total is t, by the
// percent given or (not by percent) from the amount given, keeps the
// percent, the discount and the discounted total within what the program
// holds as money (SuurinRahamaara).
bool fe_LaskunAlennusRajoissa(double t, bool prosentteina, double annettu);

// Fills AlvErittelyTaulukko from the rows, scaled to the amount payable.
// Answers the VAT rates that no class takes (fe_AlvKannassa) of rows with
// a net, VAT or gross amount, whatever their gross sum, as 15-digit number
// texts: the breakdown would tax those rows at another class's rate (or,
// at -100 %, leave their sale out), so a save must refuse such a
// document. Nothing after an error (reported).
std::optional<QStringList> LaskeALVerittely();

// The same rates of the rows of the document in the window, in the
// company's currency: what the order and delivery-note saves refuse. Errors
// pass to the caller.
QStringList LuokattomatAlvProsentit();

// A stored invoice or receipt in the window as it stands: loaded by a print
// of stored documents, or opened for correction with its own number and
// date back, and unchanged since (LaskuaMuutettu), its stored header and
// VAT breakdown still those it was loaded from, the breakdown's total the
// window's amount payable. Its breakdown goes to paper as it was billed:
// AlvErittelyTaulukko from its row of ALV-erittely, AlvErittelynKannat the
// rates of its own rows that give each class's stored VAT, though the
// classes have changed since. True; false, nothing changed, for any other
// document (new, changed, loaded as a base, or in the other currency).
// Errors pass to the caller.
bool TallennettuAlvErittely();

// The breakdown a print of the window's document puts on paper: a stored
// invoice's own as it stands (TallennettuAlvErittely: no rate of it is
// refused, the copy is of what was billed), else LaskeALVerittely's, whose
// answer it gives. Nothing after an error (reported).
std::optional<QStringList> TulostettavaAlvErittely();

// The rate of the breakdown's class 0-3 as it goes to paper: its own rate
// of a stored invoice printed again (AlvErittelynKannat), else the basic
// setting KANTA1 .. KANTA4.
QString fe_ErittelynKanta(int luokka);

// The amount rounded as the document type's basic setting says: a value
// starting with "e" leaves it as it is, "5" rounds to five cents, any other
// value to ten cents.
double PyoristaLoppusumma(double summa, const QString& tyyppi);
// The basic setting that rounds the document type's amount payable.
QString LoppusummanPyoristys(const QString& tyyppi);

// The VAT breakdown scaled to the target amount: the gross amounts by the
// ratio, the cents left over to the largest class, VAT and net anew.
void SkaalaaAlvErittely(double tavoite);

// Fills the hook LaskeErapaiva.
void se_KytkeSummat();

} // namespace kolvek

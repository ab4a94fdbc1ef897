#pragma once
// The ledger's common services: the next payment voucher number, the invoice
// identifier of an invoice number, the amount typed in a ledger form, and
// quitting from a ledger window. Every ledger routine works on the billing
// database named by ReskontraTietokanta.

#include "platform/runtime/variant.h"
#include "shared/settings/asetustiedostot.h"

#include <QList>
#include <QString>

#include <functional>

namespace forms {
class TextBox;
} // namespace forms

namespace kolvek {

// The next payment voucher number: one more than the number in the company
// folder's "suortosn.oma" (a missing file counts as 0), counted exactly as a
// whole number of at most 15 digits (invoicing/numbers/laskettavanumero.h).
// Writes nothing and takes nothing: a proposal only, see SuorTositteet. ""
// without a word when the counter cannot be counted: the booking tells it.
QString VapaaSuorTosno();
// VapaaSuorTosno, remembered as the program's own proposal
// (EhdotettuSuorTosite) for the payment entered by hand.
QString EhdotaSuorTosno();

// Payment voucher numbers taken for a booking: from the read of the last
// number in "suortosn.oma" to the booking's commit, the file's lock is
// held, so another program cannot take the same numbers. Taken inside the
// booking's own database transaction and written before its commit (that
// order in every caller): a stop between the two leaves a gap, never a
// number given twice. The numbers are counted exactly; a counter that is
// empty, holds no number or one past 15 digits (or a fraction) raises
// LaskematonNumero (shared/errors/laskematonnumero.h) naming the file and
// what to do, as does a typed number that cannot be counted, naming the
// field. Raises what Kirjoituslukko raises.
class SuorTositteet {
public:
    SuorTositteet();
    // One more than the last number taken.
    qint64 seuraava() const;
    // The number of a payment entered by hand: the one typed, except that
    // the program's own proposal, when another program took it meanwhile,
    // gives way to the next free one.
    QString kaytettava(const QString& annettu) const;
    // Writes the number used, counted, as the last one unless the file
    // holds as large; before the booking's commit, under the lock, which
    // is kept until kirjattu. A typed number without one ("A7") writes
    // nothing. A counter that cannot be written raises
    // LaskurinKirjoitusvirhe (invoicing/numbers/numerolaskuri.h) in words
    // naming the file: the booking rolls back, nothing booked.
    void kirjaa(const QString& kaytetty);
    // The same for the last of the numbers a booking counted from
    // seuraava; LaskematonNumero when it is past 15 digits.
    void kirjaa(qint64 viimeisin);
    // The booking is committed: the lock goes.
    void kirjattu();
    // Lets the lock go without writing, before a message box of a booking
    // that stops.
    void vapauta();

private:
    Kirjoituslukko m_lukko;
    qint64 m_viimeisin;
};

// Test seam: runs when a booking that took vouchers has committed, before
// its lock goes (a test stops the program there). Empty: nothing runs.
void se_AsetaTositteidenKirjauksenKuuntelija(std::function<void()> kuuntelija);

// The invoice identifier of the invoice number: "ENSU" always gets a new
// one; another number that Reskontra knows gives that row's Laskuntunniste,
// an unknown one a new identifier. Empty (reported) when the look-up fails.
vb::Variant TunnisteLaskulle(const QString& laskunnumero);

// An amount typed in a ledger form: blanks dropped; when both "." and ","
// occur, the last of them is the decimal point and the other kind is
// dropped; otherwise "," reads as "."; the number at the start of the text,
// rounded to four decimals. Empty or blank text gives 0.
double rsYleisVal(const QString& teksti);
// True when rsYleisVal reads the whole text as a number: digits with at
// most one decimal point, a sign first ("1 234,50", "-98", "1.234,50");
// false for letters anywhere ("abc", "100 e"), for two decimal points
// ("12.5.3") and for an empty or blank text.
bool rsOnLuku(const QString& teksti);

// The first of the boxes whose text rsOnLuku does not read as a number
// (an empty box passes, unless it is `pakollinen`) gets the program's
// message for a wrong number, "Syötä vain numeroita ja , tai .", and the
// focus; false then. A ledger window saves nothing after false: an amount
// typed wrong is not stored as 0.
bool rsLuvutKelpaavat(const QList<forms::TextBox*>& laatikot, const forms::TextBox* pakollinen = nullptr);

// "&Lopeta" of every ledger window: the program's quit, which asks first.
void rsLopeta();

} // namespace kolvek

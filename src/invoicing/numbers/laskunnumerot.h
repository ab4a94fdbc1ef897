#pragma once
// The printed numbers of documents: invoices count 1, 2, 3 ..., receipts
// 1K, 2K, 3K ... The counter files lsno.oma and kuino.oma of the company
// folder hold the last saved invoice's and receipt's number for every
// billing database of the company. The entry window proposes the next
// number, and the save asks before it uses a number already in use or one
// that leaves numbers unused. A proposal is checked again, and the counter
// moved, under the company's number lock (numerolukko.h).
//
// The numbers are counted exactly as whole numbers of at most 15 digits
// (laskettavanumero.h). A counter the program cannot count from, or a
// document number it cannot count, is no fault: it raises LaskematonNumero
// (shared/errors/laskematonnumero.h) in words naming the file or the field and
// what to do, which the save tells in its box before anything is stored.

#include <QString>
#include <QtGlobal>
#include <optional>

namespace kolvek {

// The largest invoice number of the open billing database as text: "" when
// it holds no invoice, "0" when the query gives no row. Receipts count too
// in the in-house installation. A stored number past 15 digits, which the
// program cannot count from, is passed over. None when it could not be read: a database
// that cannot be used now (shared/database/tietokannat.h
// fe_TietokantaEiLuettavissa: damaged, held elsewhere, gone) is told in a
// box naming it, once until it reads again; any other error is reported.
std::optional<QString> fe_SuurinLaskunnumero();
// The same with "" for none. The routine behind the hook SuurinLaskunnumero
// (shared/state/koukut.h), which the callers outside invoice entry use.
QString SuurinLaskunnumeroNyt();
// The first line of kuino.oma; "" without one.
QString SuurinKuitinnumero();

// A count of invoices as a sentence takes it: "1 lasku", "3 laskua".
QString fe_LaskujaKappaletta(int maara);

// The number proposed for a new document of each kind into the number
// cell of the header grid, with the cell's caption and the header panel's
// height. An invoice whose number would come from a database that could not
// be read (fe_SuurinLaskunnumero) gets none: the cell is left empty; so
// does an invoice or receipt whose counter the program cannot count from,
// without a word until it is saved.
void AsetaLaskunnumero();
void AsetaKuitinnumero();
void AsetaTilausnumero();
void AsetaLahetenumero();

// Whether the document carries the number the program proposed for it
// (EhdotettuLaskunnumero).
bool LaskunnumeroEhdotettu();
// Another program took the proposed number first: the document takes the
// next number of its series past the company's counter of the series that
// no stored document carries, again as the program's proposal, with the
// reference number formed from it when the references are numbered.
// Errors pass to the caller: LaskematonNumero when none is left of at most
// 15 digits.
void SeuraavaVapaaLaskunnumero();
// Whether the company's counter of the number's series (lsno.oma, or
// kuino.oma for a receipt's "K") has reached the number: another program
// gave it, in this billing database or another of the company. Asked of the
// program's own proposal under the company's number lock (numerolukko.h).
bool fe_LaskunnumeroAnnettu(const QString& numero);

// The save's write-back of the counter file (kuino.oma for a receipt,
// lsno.oma otherwise): the document's number text becomes its only line
// unless a stored document opened from a list is saved again with a number
// not above the counter. The save writes it before its commit, so a stop
// between the two leaves a gap, never a stored number past the counter; a
// counter that cannot be written raises (numerolaskuri.h
// LaskurinKirjoitusvirhe, other errors as they come) and the save rolls
// back. An open group writes it just before its own commit. What the
// counter held before, when it was moved: put back with
// PalautaNumerolaskuri, under the same number lock, if the commit fails.
struct Numerolaskurinpalautus {
    QString polku;
    QString entinen;
};
std::optional<Numerolaskurinpalautus> KirjoitaNumerolaskuri();
void PalautaNumerolaskuri(const Numerolaskurinpalautus& palautus);
// The rule itself: whether the number goes into the counter holding
// `laskuri`, the two compared exactly (LaskematonNumero when one cannot be
// counted).
bool fe_KirjoitetaankoLaskuriin(const QString& numero, const QString& laskuri, bool pohjanaTilausTaiLahete,
                                bool avattuListalta);

// The company's counter of invoices (kuino.oma of receipts with `kuitti`),
// counted exactly: 0 without a number (the database decides). Raises
// LaskematonNumero naming the file when the program cannot count it.
qint64 fe_NumerolaskurinArvo(bool kuitti);
// Before a save of the window's invoice or receipt writes anything: the
// counter of its kind can be counted, and the document has a number that
// can (none was proposed past 15 digits, or from a counter or database
// that could not be read); LaskematonNumero in words naming the file or
// the field otherwise.
void VarmistaLaskettavatNumerot();
// The number after the text's leading number, counted exactly, in plain
// digits: "42" after "41", "16" after "15K"; empty when that cannot be
// counted.
QString fe_SeuraavaNumeroTekstina(const QString& numero);
// Why a document number typed or given cannot be counted, naming its field
// ("Laskun numero", "Kuitin numero") and what to type there.
QString fe_LaskematonNumeroTeksti(const QString& numero, bool kuitti);
// That no number of at most 15 digits is left after the largest given.
QString fe_EiSeuraavaaNumeroaTeksti(bool kuitti);

// Whether the document's number is in use already; no answer (reported)
// when that cannot be told. Collective invoicing (its marker given) never
// asks; a batch run (the loop marker) looks in EraAjonLaskuotsikot.
// Here and in the checks below, another workstation's lock held past the
// wait is no fault to report: it passes to the caller, the save, which
// refuses in its own box.
std::optional<bool> LaskunnumeroJoKaytossa(const std::optional<QString>& silmukassa = std::nullopt,
                                           const std::optional<QString>& kerailylaskutus = std::nullopt);
// Whether numbers of the series were skipped below the document's number
// and the user answered No to saving anyway: true stops the save. No
// question in batch runs. No answer (reported) when it cannot be told.
std::optional<bool> LaskunnumeroHypannyt(const std::optional<QString>& silmukassa = std::nullopt,
                                         const std::optional<QString>& kerailylaskutus = std::nullopt);

// The same two for a number text given directly.
std::optional<bool> fe_LaskunnumeroKaytossa(const QString& numero, bool silmukassa);
// A batch run's check inside its save's transaction: whether another work
// session has saved the number (the run's own invoices are not asked about).
std::optional<bool> fe_LaskunnumeroMuualla(const QString& numero);
std::optional<bool> fe_LaskunnumeroHypannyt(const QString& numero);

// Fills the hook SuurinLaskunnumero.
void se_KytkeLaskunnumerot();

} // namespace kolvek

#pragma once
// Invoices from a text file that another program wrote, one value per line,
// in the encoding its bytes show (vb::readDetectedLines: UTF-8 or UTF-16 as
// well as ANSI, each line by itself without a byte-order mark). The whole
// file is read and checked first (bytes that are text in the encoding of
// its mark, no NUL character, every number a number within
// the money range, every text within its column, no invoice or row cut
// short by the end of the file): a damaged file is refused, naming its
// line, before anything is written. Then each invoice's customers are found
// or added in the customer register and entered through the window's own
// look-ups, its rows computed again, and it is saved in loop mode, all of
// them in one group of saves that commits at the end: the invoices, the
// new products their rows name, the card files' counters and the number
// counter go in whole or not at all. The customer cards stay as written;
// an import run again finds them.
//
// New customer numbers are taken under a lock of the register, invoice
// numbers under the billing file's number lock, held from the start of the
// saves to their commit: two programs importing into one company at once
// never give one number twice.
//
// No box waits for the user while the group holds the billing file: the
// questions about the file's stored numbers come before it (a number
// another program stored meanwhile is asked about with the group given
// up), a row the save would refuse stops the run before its save (as does
// a product row whose card gives a price the row cannot take, by itself or
// by the row's quantity: fe_TuoteriviRajoissa), the
// error report of a save that fails comes with the group given up, and the
// warnings of invoice entry (each payment term's, the reference number's)
// are told once each after the run.

#include <QString>
#include <QStringList>

namespace kolvek {

// The layouts of the file, by its first two lines.
enum class TuontitiedostonMuoto { Perus, Versio12, Versio13, Versio14 };

// "versio 1.2", "versio 1.3" or "versio 1.4" in any letter case followed by
// "*"; anything else is the basic layout (line 1 is already data).
TuontitiedostonMuoto fe_TuontitiedostonMuoto(const QString& rivi1, const QString& rivi2);

// The billing or delivery customer of 13 values (the first 13 columns of
// Asiakkaat) found or added in the card file; the number it has there.
// `kaytaSopimustilaa`: a card found by number is left as it is while the
// contract mode is on.
QString AsiakasRekisteriin(QStringList arvot, bool kaytaSopimustilaa, QString& edellinenUusi);

// The import of the file (the whole run).
void TuoLaskutTiedostosta(const QString& polku);
// "Tuo laskut tekstitiedostosta...": the file chosen, then the import.
void TuoLaskutTekstitiedostostaNyt();

// Fills the hook TuoLaskutTekstitiedostosta.
void se_KytkeLaskujenTuonti();

} // namespace kolvek

#pragma once
// Saved invoices written as text files: invoice entry's hidden "T&ulosta" ›
// "Lasku t&ekstitiedostoon...". Each invoice of the range is loaded into the
// invoice window and written through a layout template laid out in
// characters instead of centimetres: a token at column c begins at column
// c + 1 of the output line, the rows and totals are text columns. One ANSI
// file with CR LF line ends a document, named by its number.

#include "platform/runtime/textfile.h"
#include "printouts/documents/tuoterivitulostus.h"

#include <QList>
#include <QString>

namespace kolvek {

// The run: frmLaskuTxt, then every invoice of its range (receipts never) in
// the table's order, each loaded as in the batch print and written to its
// file; nothing is saved. An invoice past the money range gets no file and
// is told after the run (fe_EraAjonLaskuRajoissa). The batch flags come
// back however the run ends. Fills TulostaLaskuTxt.
void mnuTulostaLaskuTxt_Click();

// The document in the window written through the template to its file in
// the folder: its rows committed, its VAT breakdown computed, the file
// made anew. A document without rows gives "Et voi tulostaa laskua, jossa
// ei ole tuoterivejä" and no file. An error is reported (5059, "frmLasku",
// "TulostaLasku2: "); the run goes on with the next invoice.
void KirjoitaLaskuTekstitiedostoon(const QString& kansio, const QString& lomakesovitus);

// Where a document number's file goes: the folder, then the number's last
// eight characters with every "/" as "_" (a "/" would name another folder),
// then ".txt".
QString fe_LaskunTekstitiedosto(const QString& kansio, const QString& laskunnumero);

// The output of one document: the file and a copy of its rows.
struct LaskuTekstina {
    vb::TextFile tiedosto;
    QList<TulostettavaRivi> rivit;
};

// One template line as it is written: `rivi` is the line read, `riviNro`
// its number from 1 (for the TAB message). Rows and totals met on the way
// ("@TUOTERIVI") are written before it.
QString LomakeriviTekstiksi(const QString& rivi, int riviNro, const QString& lomakesovitus, LaskuTekstina& lasku);

// The text of a field code token ("@" or "#" and the code); a code the text
// file does not know gives "" without a word. "@TUOTERIVI" writes the rows
// and totals. Errors are reported (5060, "TulostaMuuttuja"), a Null's (94)
// not; they give "".
QString TulostaMuuttujaTxt(const QString& teksti, LaskuTekstina& lasku);
// The column headings of the shown columns in print order, each padded to
// its width in characters and followed by one blank (5027).
QString TulostaRiviotsikotTxt();
// Every row as a line of its own, then the totals (5009).
void TulostaTuoterivitTxt(LaskuTekstina& lasku);
// Two empty lines, the labelled totals and the "=" line (5026).
void TulostaLoppusummatTxt(vb::TextFile& tiedosto);
// A constant text of the template, unchanged (a font in brackets included).
QString TulostaVakiotekstiTxt(const QString& teksti);

void se_KytkeLaskuTxt();

} // namespace kolvek

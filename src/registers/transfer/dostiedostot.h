#pragma once
// The DOS-era card files of the same product family: read into the open
// register (KortistoRs) and written from its customer cards. A DOS card file
// is OEM text (code page 850), CR LF after each line, one field a line, each
// line 255 characters; a record is 6 lines, or 12 in a file whose path holds
// ".kt2" in any case. A merge is one transaction: a file that ends inside
// a record, or a record that cannot be stored, is told in a message naming
// the line the record begins on, and nothing is added; neither is anything
// when the program is killed half-way. Other errors are reported under
// "KoTiedosto" and the routine's name.

#include <QString>

namespace kolvek {

// 12 when the path holds ".kt2" in any case, else 6.
int fe_DOSrivejaTietueessa(const QString& polku);

// "Yhdistä &DOS-kortisto...": the open dialog, then the reader of the mode,
// with YhdistaminenKaynnissa -1 and TuplavastausAnnettu 0 for the run (the
// row view's new-row check reads them); both are 0 afterwards.
void YhdistaDOSkortistoNyt();
// The older merge ("Yhdistä 12-kortisto", "kt2" proposed) that no window
// calls: the same without the two flags.
void Yhdista12kortisto();

// The customer record: lines 1-5 Nimi, Lisänimi, Osoite, Paikka, Puhelin;
// line 6 characters 1-4 Numero as they stand, 5 Maksuehto, 6-7 Alennus;
// in a 12-line record lines 7-9 Laskutusosoite, Toimitusosoite, Koodirivi.
// Each row added passes the row view's new-row check; the check's questions
// of numbers already in use are asked before the merge takes the write
// lock, in the order the merge meets the numbers.
void YhdistaDOSasiakaskortisto(const QString& polku);
// The product record as frmTkKentatDOSista maps it; "&Peruuta" reads nothing.
void YhdistaDOStuotekortisto(const QString& polku);

// "&Tallenna DOS-kortistoksi..." ("rivitila": the register) and
// "&DOS-muotoon..." ("rajattu": the filtered set), each read through a
// clone. Line 6 is Numero, Maksuehto and Alennus padded to 4, 1 and 2
// characters; cards whose value is longer than its place are written as
// they stand and named in a message at the end.
void TallennaDOSkortistoksiNyt(const QString& lahde);

} // namespace kolvek

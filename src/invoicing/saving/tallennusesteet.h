#pragma once
// What keeps the document in the invoice window from being stored, asked
// alike by its saves and by every road that puts it on paper or into a
// file, before anything is done: a paper must never carry a document its
// save refuses (a VAT breakdown at another class's rate, a number that
// then goes to another invoice).
//
// The company's basic settings (perus.oma) that are there but cannot be
// read: a document made without them has no VAT classes, due date or
// reference, and its card files are unnamed. Asked at the start of each
// save, print and run, before their offers and dialogs; the file is read
// anew every time, so the refusal ends as soon as it reads whole again. A
// missing file is no such file: its readers write the defaults.
//
// Then the folders the save writes in (fe_TallennuskansiotKirjoitettavissa):
// a print of a document its save cannot store would give its number away
// on paper. A stored invoice printed again in a batch stores nothing and is
// not asked.
//
// A print of a new invoice or receipt then asks what its save asks of its
// number (VarmistaLaskettavatNumerot of invoicing/numbers/laskunnumerot.h):
// one the program cannot count, or none, or a counter it cannot count from.
//
// Then a row with an amount at a VAT rate of no class (fe_AlvKannassa) and
// a row or total past what the program holds as money
// (fe_TallennettavatRajoissa). Each refusal is told in one box in the
// save's words, ending in what was left undone.

#include <QString>
#include <QStringList>
#include <optional>

namespace kolvek {

// The document as its refusals name it ("Laskua", "Kuittia", ...).
enum class Asiakirjalaji { Lasku, Kuitti, Tilaus, Lahete };
// What is refused: the save, or the print (to paper or a file).
enum class Asiakirjateko { Tallentaminen, Tulostaminen };

// "Laskua ei tallennettu", "Tilausta ei tulostettu", ...
QString fe_EiTehty(Asiakirjalaji laji, Asiakirjateko teko);

// True when the company's basic settings read whole now (or are missing).
// Otherwise a box names the file and its trouble and says that `eiTehty`
// ("Laskua ei tallennettu", "Laskuja ei tuotu") because they cannot be
// read; false.
bool fe_PerustiedotLuettavissa(const QString& eiTehty);

// True when the program may write in the folders a save writes in: the
// company's (the numbers' lock and counters) and the billing database's
// (its journal). Otherwise a box names the folder: "Kansioon … ei ole
// kirjoitusoikeutta, eikä laskua tallennettu." (or "tulostettu", by the
// document and the deed); false.
bool fe_TallennuskansiotKirjoitettavissa(Asiakirjalaji laji, Asiakirjateko teko);

// The whole check of the window's document before its save or print: the
// basic settings as above (not again inside a batch run, which asked at
// its start), the folders the save writes in (not for a batch's print of
// stored invoices), the rates of no class and the money range; the first found
// is told and false comes back. `luokattomat`: the rates of no class the
// caller's breakdown found (LaskeALVerittely); read from the rows when not
// given. `erittely`: the VAT breakdown has just been made and is checked
// too.
bool fe_AsiakirjaKelpaa(Asiakirjalaji laji, Asiakirjateko teko, bool erittely,
                        const std::optional<QStringList>& luokattomat = std::nullopt);

} // namespace kolvek

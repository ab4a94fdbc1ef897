#pragma once
// Own card forms: register cards printed through a layout the user writes,
// plain lines in which "@" markers stand for the card's fields. Each record
// prints as one block of the layout's lines. The window is frmOmalomake;
// the layout language and the print run are here.

#include "platform/jet/recordset.h"

#include <QString>
#include <functional>

namespace kolvek {

// The print buttons, cmdTulosta(0..3).
enum OmalomakkeenTulostus {
    TulostaKaikkiKortit = 0, // "&Tulosta"
    TulostaYhdelleKortille = 1, // "Tulosta &yhdelle"
    TulostaLomakesovitus = 2, // "Tulosta lomake&sovitus": the layout as written
    TestaaKahdelleSivulle = 3, // "T&estaa (2 sivua)"
};

// How blocks meet page ends.
enum class KorttejaArkille {
    Tayteen,      // the printer breaks pages, a block may go on over the page end
    Kokonaisina,  // as many whole blocks as fit
    YksiArkille,  // a page of its own for every card
};

// What the window's settings give the print run.
struct OmalomakkeenAsetukset {
    QString lomake;              // the layout, lines separated by CR LF
    double vasenMarginaali = 0;  // cm
    bool tasavalinen = true;     // monospaced: values print over the slot
    KorttejaArkille arkille = KorttejaArkille::Tayteen;
    QString tulostin;            // "" for the default printer
    bool kaksiDesimaalia = true; // double fields as money with two decimals
};

// The number of cards in the set (all of them, wherever it stands).
long fe_KorttienMaara(const jet::Recordset& kortit);

// How many times the separator occurs in the text.
int fe_montakomerkkia(const QString& teksti, const QString& erotin);

// The value of a marker (without its "@", "*" already read as blanks) on
// the current record: the field by name ignoring case, a format in braces
// after the name. An unknown name gives "". An error is reported
// ("frmomalomake", "fm_muuttuja") and gives "##virhe##".
QString fm_muuttuja(const jet::Recordset& kortit, const QString& merkki, bool kaksiDesimaalia);

// One layout line with its markers replaced, scanned from the end so that
// the replacements do not shift the markers still to be done. A marker
// ends at the first blank. Monospaced: a marker followed by other text on
// the line fills its slot (the marker and the blanks after it) cut or
// padded to the slot's width less one, then "*", so the text after it keeps
// its column. `arvo` gets the marker with "*" read as blanks.
QString fe_OmalomakkeenRivi(const QString& rivi, bool tasavalinen,
                            const std::function<QString(const QString&)>& arvo);

// The print run of the buttons: every card from the first (or, for
// "Tulosta &yhdelle", the card of the bookmark) through the layout. An
// empty set prints nothing. A named printer is chosen for the run and the
// previous one chosen again however the run ends; a failure ends the job
// and is reported once ("frmOmalomake", "cmdTulosta_Click").
void TulostaOmalomakkeelle(const OmalomakkeenAsetukset& asetukset, jet::Recordset& kortit, int tulostus,
                           const QString& kirjanmerkki);

// The caller contract for a record set of one's own (the SQL report
// window): a copy of the set on its current record, the layout name
// (file "omalomake-" + name + ".oma" of the company folder), the set-up
// asked with the date and time, then the window shown (forms::vbModal or
// vbModeless).
void se_AvaaOmalomake(const jet::Recordset& kortit, const QString& tiedosto, int tapa);

// The hook NaytaOmalomake: the register windows' "Omalomake n" with the
// copy they made on their current card; shown without waiting.
void NaytaOmalomakeNyt(const jet::Recordset& kortti, const QString& tiedosto, const QString& toiminto,
                       const QString& suorita);

void se_KytkeOmalomake();

} // namespace kolvek

#pragma once
// Saved invoices as letters of the postal service's e-letter print file:
// one letter per invoice laid out like the printed invoice, the giro form at
// its foot and the bank barcode as its last line. The run is the invoice
// range run; the file is written beside its target and put in place with
// whole letters only, also when the run stops.

#include "einvoicing/common/laskuvali.h"
#include "reminders/eletter/ekirje.h"

#include <QString>
#include <array>

namespace kolvek {

class frmXmleKirje;

// What one letter needs besides the invoice bundle.
struct LaskukirjeAsetukset {
    std::array<int, 14> leveydet{};
    std::array<QString, 14> otsikot;
    eKirjeMerkisto merkisto = eKirjeMerkisto::Ascii;
    QString lomakepohja, sahkoposti, www;
    std::array<QString, 7> pst;
    bool eiViivakoodia = false;
    // Basic settings.
    eKirjeLahettaja lahettaja;
    Lahettajatiedot yritys;
    QString pankki1, pankki2, pankki3;
    std::array<QString, 4> kanta;
};

// The font codes of the body and of its heading and total lines by the
// table width.
QPair<QString, QString> fe_LaskunFonttipari(int leveys);

// The lines of one letter, from its letter record to its barcode line.
// `mahtuu`, when given, is false when a number of the letter (a row's value
// in a right-aligned column, a sum, the amount of the payment part) is wider
// than its field: such a letter is not written, for the number would be cut.
QStringList fe_LaskunEkirje(const Laskunippu& nippu, const LaskukirjeAsetukset& a, bool* mahtuu = nullptr);

// The hint after the words of fe_KerroKenttaanMahtumattomat.
inline const QString LaskukirjeenSarakkeetOhje =
    QStringLiteral("Tuoterivin sarakkeeseen mahtumattoman luvun saa mukaan leventämällä saraketta.");

// The settings of the dialog and the basic settings.
LaskukirjeAsetukset LueLaskukirjeAsetukset(const frmXmleKirje& f);

// What is said when no product-row column of the dialog is open: every
// letter's product rows would be blank lines.
inline const QString LaskukirjeenLeveydetPuuttuvat = QStringLiteral(
    "Tuoterivin sarakkeiden leveyksiä ei ole annettu (Tuoterivin leveys yhteensä -1), joten laskujen "
    "tuoterivit tulostuisivat tyhjinä eikä tiedostoa muodostettu.\n"
    "Anna leveydet merkkeinä tämän ikkunan oikean laidan kenttiin \"1: Tuotenumero merkkiä\" ... "
    "\"14: kp-tili\" (esimerkiksi nimikkeelle 30), 0 tai tyhjä jättää sarakkeen pois. Leveydet tallentuvat "
    "seuraavia kertoja varten.");

// The run refused with that message, the first width box focused, when no
// column is open. True when some column is.
bool TarkistaLaskukirjeenLeveydet(frmXmleKirje& f);

// The run over the dialog's range. A letter with a number wider than its
// field is not written; its invoice is told when the file is in place
// (fe_KerroKenttaanMahtumattomat).
Ajotulos AjaLaskueKirje(frmXmleKirje& f);

} // namespace kolvek

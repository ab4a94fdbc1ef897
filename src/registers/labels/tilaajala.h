#pragma once
// The newspaper house's subscriber file of customer cards ("Tilaajala,
// vaihtoehto 3"), and a reader's line of the bank's reference-payment file.

#include "platform/jet/recordset.h"

#include <QString>

namespace vb {
class TextFile;
}

namespace kolvek {

// Asks the file in the main window's save dialog and writes one line per
// card sorted by Paikka and Osoite: Nimi, Lisänimi, Osoite and Paikka, each
// upper-cased in 25 characters, OEM, CR LF.
void se_rsTallennaLakanaNyt(const jet::Recordset& asiakkaat);

// One line of a reference-payment file as a person reads it: the batch
// header ("0"), a payment ("3", "5") or the batch total ("9", which first
// writes a rule of 80 "-" to `tuloste`); any other line as it is.
QString fe_ViitesiirtoRiviLuettavaksi(const QString& rivi, vb::TextFile& tuloste);

} // namespace kolvek

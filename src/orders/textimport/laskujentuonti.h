#pragma once
// Invoices from a text file that another program wrote: one value per line,
// the customers found or added in the customer register and entered through
// the window's own look-ups, the rows computed again, each invoice saved in
// loop mode.
//
// New customer numbers and the invoice numbers the window proposes are
// taken under a lock of their file, so two programs importing into one
// company at once never give one number twice.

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

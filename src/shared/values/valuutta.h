#pragma once
// The company's currency unit in words, and markka-euro conversion at the
// fixed rate.

#include "platform/runtime/variant.h"

#include <QString>

namespace kolvek {

// The factor 5.94573.
double fe_Muuntokerroin();
// "mk" becomes "EURO", anything else "mk".
void se_VaihdaRahayksikko();
// Money text of the amount in the other currency.
QString fe_VastaRahana(const QString& maara);
QString fe_VastaRahanaVariant(const vb::Variant& maara);
QString fe_MarkoistaEuroiksi(const QString& maara);
QString fe_EuroistaMarkoiksi(const QString& maara);
// True when the text carries the other currency's unit.
bool fe_SyotettyVastaArvo(const QString& maara);
// Tells the user that the factor cannot be changed.
void se_KiinteaMuuntokerroin();

// Unit words of captions, headings and printed texts.
QString fe_Rahayksikko();
QString fe_mk();
QString fe_euro();
QString fe_VastaRahayksikko();
QString fe_RahayksikkoSanana();
QString fe_VastaRahanaSana();
QString fe_RahayksikkoValilyonnilla();
QString fe_RahayksikkoSuluissa();
QString fe_VastaRahayksikkoSuluissa(int tapa);
QString fe_LyhytVastaRahayksikko(int tapa);

// A caption ending in "mk" or "euro" gets the company's unit word instead.
QString fe_OtsikkoRahayksikolla(const QString& otsikko);
QString fe_OtsikkoRahayksikolla2(const QString& otsikko);

// Adds the text field "Rahayksikkö" to the table "OmatTiedot" of the
// database when it lacks one, and empties it on the table's first row.
void VarmistaRahayksikkoKenttaDb(const QString& tietokanta);

} // namespace kolvek

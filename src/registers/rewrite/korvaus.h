#pragma once
// Replace: one field of a register table set to a new value in every row
// whose whole value equals the old one (a text compared without regard to
// case). One UPDATE a call, by the field's type. What the user typed
// reaches the statement only quoted (texts, and dates inside
// DateValue('...')) or as a checked number; anything else is refused with
// the report the database gives a number field compared with a text, and
// nothing changes. An empty old value also matches Null.

#include <QString>

namespace kolvek {

// Integer and Long: both values as typed, each a number; an empty one is
// refused as well.
void se_RsMuutaInteger(const QString& tietokanta, const QString& taulu, const QString& kentta,
                       const QString& vanha, const QString& uusi);
// Double: both values in the fe_yleisValString form ("1 234,5" is 1234.5,
// "" is 0), each then a number.
void se_RsMuutaDouble(const QString& tietokanta, const QString& taulu, const QString& kentta,
                      const QString& vanha, const QString& uusi);
// Date/Time: both values through DateValue.
void se_RsMuutaDate(const QString& tietokanta, const QString& taulu, const QString& kentta,
                    const QString& vanha, const QString& uusi);
// Text and Memo.
void se_RsMuutaString(const QString& tietokanta, const QString& taulu, const QString& kentta,
                      const QString& vanha, const QString& uusi);

// The name a field is offered under: outside a markka company a name ending
// in " mk" ends in " euro" instead.
QString fe_KorvattavanKentanNimi(const QString& kentta);
// The stored name of a name offered so: " euro" at the end becomes " mk".
QString fe_KorvattavaKentta(const QString& nakyva);

// Replaces in KortistoLahdetaulu of KortistoTietokanta by the type of the
// field in KortistoRs; a field of any other type is left as it is.
void se_KorvaaKortistossa(const QString& kentta, const QString& vanha, const QString& uusi);

} // namespace kolvek

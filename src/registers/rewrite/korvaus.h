#pragma once
// Replace: one field of a register table set to a new value in every row
// whose whole value equals the old one (a text compared without regard to
// case). One UPDATE a call, by the field's type. What the user typed
// reaches the statement only quoted (texts, and dates inside
// DateValue('...')) or as a checked number. A new text that is no number
// or date is refused with the database's report and nothing changes; a
// number past a whole-number field's range the database would store as
// Null. The dialog checks the new value first (fe_KorvaavanArvonVika). An
// old value that can be no value of the field matches no row, and nothing
// runs. An empty old value also matches Null.

#include <QString>

namespace kolvek {

// Integer and Long: both values as typed, each a number; an empty new value
// makes the field empty (Null).
void se_RsMuutaInteger(const QString& tietokanta, const QString& taulu, const QString& kentta,
                       const QString& vanha, const QString& uusi);
// Double: both values in the fe_yleisValString form ("1 234,5" is 1234.5,
// "" is 0), each then a number.
void se_RsMuutaDouble(const QString& tietokanta, const QString& taulu, const QString& kentta,
                      const QString& vanha, const QString& uusi);
// Date/Time: both values through DateValue; an empty new value makes the
// field empty (Null).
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

// Why a field of the type (and, for a text, of the size in characters)
// cannot take the new value, in the words the register's grid gives for a
// cell: letters in a number, a date that is none, a number too large for
// the field; and a text longer than the field. "" when the statement of the
// type takes it, as it takes an empty value, and for any type replace
// leaves alone. The title is the field as the user chose it.
QString fe_KorvaavanArvonVika(int tyyppi, int koko, const QString& otsikko, const QString& uusi);

// Replaces in KortistoLahdetaulu of KortistoTietokanta by the type of the
// field in KortistoRs; a field of any other type is left as it is.
void se_KorvaaKortistossa(const QString& kentta, const QString& vanha, const QString& uusi);

} // namespace kolvek

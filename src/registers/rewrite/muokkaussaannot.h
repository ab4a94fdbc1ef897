#pragma once
// The 29 rules of "Muuta tietoa" that turn one field's old text into its
// new value, their captions and labels, and the rounding rules that the
// rules 7 to 10 share with the rest of the program.

#include "platform/runtime/variant.h"

#include <QString>
#include <functional>

namespace kolvek {

inline constexpr int MuokkaustapojenMaara = 29;

// The option caption of rule 0 .. 28.
QString fe_MuokkaustavanOtsikko(int saanto);
// The label beside the rule's parameter box ("" for none); rule 23 has two,
// the second given by fe_YhdistamisenLoppuselite.
QString fe_MuokkaustavanSelite(int saanto);
QString fe_YhdistamisenLoppuselite();

// What the rule needs besides the old text: the text of its parameter box
// (rule 26: the text replaced; its replacement in `toinen`), and for the
// rules 14, 22 and 23 the values of the chosen fields of the same row.
struct MuokkausParametrit {
    QString teksti;
    QString toinen;
    vb::Variant kentta1;
    vb::Variant kentta2;
};

// The rule's new value for the old text s. Rules 16 and 17 with a negative
// count raise error 5, as the run stops at such a row.
QString fe_MuokattuArvo(int saanto, const QString& s, const MuokkausParametrit& p);

// True for the rules whose box holds a running number (12, 13, 28).
bool fe_JuoksevaNumero(int saanto);
// The running number's next value, as a plain number text: "0100" -> "101".
QString fe_SeuraavaNumero(const QString& numero);

// The rule's description as the questions show it; the parameter is the
// box's text, or the field name for the rules 14 and 22; rule 23 takes its
// two field names, rule 26 its two texts.
QString fe_MuokkauksenKuvaus(int saanto, const QString& parametri, const QString& toinen = {});

// Rounding by a rule text's second "\"-separated part: "m" the nearest
// whole unit, "l" the whole part, "k" the nearest tenth, "5" the nearest
// five cents (halves away from zero), each written in two decimals with the
// system's separator; any other code gives the value's text unchanged.
QString fe_PyoristaSaannolla(const vb::Variant& arvo, const QString& saanto, int eiKaytossa = 0);

} // namespace kolvek

#pragma once
// The labelled boxes of the ledger's entry windows: a label and a text box
// per line, in two columns, laid out in the order given.

#include <QString>

namespace forms {
class CommandButton;
class Form;
class TextBox;
} // namespace forms

namespace kolvek {

struct Kasinkentta {
    forms::TextBox** laatikko;
    const char* nimi;     // the box's name
    const char* otsikko;  // the label's caption
};

// Builds the label and box of each line, the first half in the left column;
// the client height the lines need (twips).
int LuoKasinkentat(forms::Form& ikkuna, const Kasinkentta* kentat, int maara);
// A hidden box of the name.
forms::TextBox* LuoPiilotettu(forms::Form& ikkuna, const char* nimi);
// "&OK" (default) and "&Peruuta" (cancel) below the lines, and the window's
// size.
void LuoKasinpainikkeet(forms::Form& ikkuna, int korkeus, forms::CommandButton*& ok, forms::CommandButton*& peruuta);

} // namespace kolvek

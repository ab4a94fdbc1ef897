#pragma once
// What the two transfer windows share: the frame of the three kinds with
// "laskut" chosen, the window's action button and "&Peruuta" at the bottom.

#include <QString>

namespace forms {
class CommandButton;
class Form;
class Frame;
class OptionButton;
}

namespace kolvek {

struct Siirtolajit {
    forms::Frame* kehys;
    forms::OptionButton* laskut;
    forms::OptionButton* tilaukset;
    forms::OptionButton* lahetteet;
};

Siirtolajit LuoSiirtolajit(forms::Form* ikkuna, const QString& otsikko);
// The default button (its caption given) and the cancel button.
forms::CommandButton* LuoSiirtopainikkeet(forms::Form* ikkuna, const QString& nimi, const QString& teksti,
                                          forms::CommandButton*& peruuta);

} // namespace kolvek

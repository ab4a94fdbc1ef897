#include "ledger/entry/kasinkentat.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/form.h"

namespace kolvek {

namespace {

constexpr int Reuna = 120;
constexpr int Rivi = 405;
constexpr int Otsikkoleveys = 1455;
constexpr int Laatikkoleveys = 2655;
constexpr int Sarake = Reuna + Otsikkoleveys + Laatikkoleveys + 240;

} // namespace

int LuoKasinkentat(forms::Form& ikkuna, const Kasinkentta* kentat, int maara)
{
    const int vasemmalla = (maara + 1) / 2;
    for (int i = 0; i < maara; ++i) {
        const Kasinkentta& k = kentat[i];
        const int x = i < vasemmalla ? Reuna : Sarake;
        const int y = Reuna + (i < vasemmalla ? i : i - vasemmalla) * Rivi;
        const QString nimi = QString::fromLatin1(k.nimi);
        auto* otsikko = new forms::Label(&ikkuna, QStringLiteral("lbl") + nimi.mid(3));
        otsikko->setCaption(QString::fromUtf8(k.otsikko));
        otsikko->move(x, y + 45, Otsikkoleveys, 255);
        *k.laatikko = new forms::TextBox(&ikkuna, nimi);
        (*k.laatikko)->move(x + Otsikkoleveys, y, Laatikkoleveys, 315);
    }
    return Reuna + vasemmalla * Rivi + Reuna;
}

} // namespace kolvek

/*
 * Lays out the hand entry windows: pairs of label and box in two columns, hidden boxes, and the
 * two buttons with the window size. The height returned by LuoKasinkentat is meant to be passed on
 * to LuoKasinpainikkeet, which places the buttons there.
 */
#include "ledger/entry/kasinkentat.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/form.h"

namespace kolvek {

namespace {

constexpr int Reuna = 120;
constexpr int Rivi = 405;
constexpr int Otsikkoleveys = 1455;
constexpr int Laatikkoleveys = 2655;
// The right column starts at 120 + 1455 + 2655 + 240 = 4470.
constexpr int Sarake = Reuna + Otsikkoleveys + Laatikkoleveys + 240;

} // namespace

int LuoKasinkentat(forms::Form& ikkuna, const Kasinkentta* kentat, int maara)
{
    // Rounded up, so an odd count puts the extra line on the left: 5 lines give 3 and 2.
    const int vasemmalla = (maara + 1) / 2;
    for (int i = 0; i < maara; ++i) {
        const Kasinkentta& k = kentat[i];
        const int x = i < vasemmalla ? Reuna : Sarake;
        const int y = Reuna + (i < vasemmalla ? i : i - vasemmalla) * Rivi;
        const QString nimi = QString::fromLatin1(k.nimi);
        // Drops the first three letters unchecked, so names must start with a three-letter prefix
        // such as "txt".
        auto* otsikko = new forms::Label(&ikkuna, QStringLiteral("lbl") + nimi.mid(3));
        otsikko->setCaption(QString::fromUtf8(k.otsikko));
        otsikko->move(x, y + 45, Otsikkoleveys, 255);
        *k.laatikko = new forms::TextBox(&ikkuna, nimi);
        (*k.laatikko)->move(x + Otsikkoleveys, y, Laatikkoleveys, 315);
    }
    // The left column is never the shorter one, so it sets the height: 12 lines give 120 + 6 * 405
    // + 120 = 2670.
    return Reuna + vasemmalla * Rivi + Reuna;
}

forms::TextBox* LuoPiilotettu(forms::Form& ikkuna, const char* nimi)
{
    auto* laatikko = new forms::TextBox(&ikkuna, QString::fromLatin1(nimi));
    laatikko->setVisible(false);
    return laatikko;
}

void LuoKasinpainikkeet(forms::Form& ikkuna, int korkeus, forms::CommandButton*& ok, forms::CommandButton*& peruuta)
{
    ok = new forms::CommandButton(&ikkuna, QStringLiteral("cmdOK"));
    ok->setCaption(QStringLiteral("&OK"));
    ok->setDefault(true);
    ok->move(Sarake + 1140, korkeus, 1200, 375);
    peruuta = new forms::CommandButton(&ikkuna, QStringLiteral("cmdPeruuta"));
    peruuta->setCaption(QStringLiteral("&Peruuta"));
    peruuta->setCancel(true);
    peruuta->move(Sarake + 2460, korkeus, 1200, 375);
    ikkuna.setClientSize(Sarake + Otsikkoleveys + Laatikkoleveys + Reuna, korkeus + 495);
}

} // namespace kolvek

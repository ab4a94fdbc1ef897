/*
 * Builds the controls common to the import and export windows, so that both offer the same kinds
 * in the same places. Each window calls the frame builder first, adds its own fields to the
 * returned frame, and then has the two bottom buttons made.
 */
#include "invoicing/transfer/siirtolajit.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/form.h"
#include "shared/system/dialogipohja.h"

namespace kolvek {

Siirtolajit LuoSiirtolajit(forms::Form* ikkuna, const QString& otsikko)
{
    ikkuna->setCaption(otsikko);
    ikkuna->setClientSize(6000, 2880);
    Siirtolajit l{};
    l.kehys = new forms::Frame(ikkuna, QStringLiteral("Frame1"));
    l.kehys->setCaption(otsikko + QStringLiteral("..."));
    l.kehys->move(120, 120, 5760, 2040);
    // Each entry holds the address of a field of l, so the loop fills the result itself. The
    // captions are read as UTF-8 because of the ä in the last one.
    const struct {
        forms::OptionButton** nappi;
        const char* nimi;
        const char* teksti;
    } lajit[] = {{&l.laskut, "optLaskut", "laskut"},
                 {&l.tilaukset, "optTilaukset", "tilaukset"},
                 {&l.lahetteet, "optLahetteet", "lähetteet"}};
    int y = 330;
    for (const auto& laji : lajit) {
        *laji.nappi = new forms::OptionButton(l.kehys, QString::fromLatin1(laji.nimi));
        (*laji.nappi)->setCaption(QString::fromUtf8(laji.teksti));
        (*laji.nappi)->move(240, y, 1500, 300);
        // The buttons land at 330, 690 and 1050.
        y += 360;
    }
    // Gives both windows a kind from the start, which their final else branch counts on.
    l.laskut->setValue(true);
    return l;
}

forms::CommandButton* LuoSiirtopainikkeet(forms::Form* ikkuna, const QString& nimi, const QString& teksti,
                                          forms::CommandButton*& peruuta)
{
    auto* nappi = new forms::CommandButton(ikkuna, nimi);
    nappi->setCaption(teksti);
    // Enter presses this button.
    nappi->setDefault(true);
    nappi->move(3240, 2340, 1200, 420);
    peruuta = PeruutaPainike(ikkuna);
    // Ends at 4680 + 1200 = 5880, level with the frame's right edge at 120 + 5760.
    peruuta->move(4680, 2340, 1200, 420);
    return nappi;
}

} // namespace kolvek

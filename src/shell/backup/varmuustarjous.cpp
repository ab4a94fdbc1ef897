/*
 * Offers a backup and starts it when the user agrees. TarjoaVarmuusNyt first looks at the setting
 * in varmuus.oma, then asks, closes the two EraAjon... databases and hands the billing database to
 * TeeVarmuuskopio.
 */
#include "shell/backup/varmuustarjous.h"

#include "platform/forms/msgbox.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"

namespace kolvek {

namespace {

const char* const Moduuli = "LrkAloitus";

// A database never opened is Nothing (91); one closed is set to Nothing, so
// that the next offer passes it over as well.
void suljeEraAjonKanta(jet::Database& kanta)
{
    sietaen({91}, [&] { kanta.Close(); });
    kanta = jet::Database();
}

} // namespace

QString fe_VarmuusTiedosto()
{
    return OhjelmaKansio + QStringLiteral("varmuus.oma");
}

bool fe_KysytaankoVarmuus()
{
    // Only the exact text "ei" turns the offer off.
    return fe_LueYksiRivi(fe_VarmuusTiedosto()) != QLatin1String("ei");
}

void TarjoaVarmuusNyt()
{
    suojattu(13, Moduuli, "TarjoaVarmuus", OsoitinPalautetaan, [] {
        if (!fe_KysytaankoVarmuus())
            return;
        // The second button is the default, so a bare Enter declines.
        if (forms::MsgBox(QStringLiteral("Tallennetaanko varmuuskopio ?"), forms::vbYesNo | forms::vbDefaultButton2)
            != forms::vbYes)
            return;
        const bool suljettu = kasitellen(
            [] {
                suljeEraAjonKanta(EraAjonTietokanta);
                suljeEraAjonKanta(EraAjonAsiakastietokanta);
                return true;
            },
            [] {
                // A failed closing is reported under its own name and ends the offer, so no backup
                // starts after it.
                raportoi(13, Moduuli, "TarjoaVarmuus: B", OsoitinPalautetaan);
                return false;
            });
        if (!suljettu)
            return;
        // Set before the call, because TeeVarmuuskopioUusi takes its database from here.
        ValittuTietokanta = LaskutusTietokannanPolku;
        forms::setMousePointer(forms::vbDefault);
        TeeVarmuuskopio(LaskutusTietokannanPolku);
    });
}

} // namespace kolvek

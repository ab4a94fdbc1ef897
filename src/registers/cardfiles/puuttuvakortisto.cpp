#include "registers/cardfiles/puuttuvakortisto.h"

#include "platform/forms/msgbox.h"
#include "shared/errors/kaynnistyskerta.h"
#include "shared/settings/lukuvirheet.h"
#include "shared/state/ohjelmatila.h"

namespace kolvek {

bool fe_KortistoPuuttuu(int virhenumero)
{
    return virhenumero == 3024 || virhenumero == 3044;
}

void KerroPuuttuvaKortisto(const QString& polku, bool asiakas)
{
    if (polku.trimmed().isEmpty() && fe_LukuvirheKerrottu(YritysKansio + QStringLiteral("perus.oma")))
        return;
    // The two files are told apart even when both settings are empty.
    const QString laji = asiakas ? QStringLiteral("asiakaskortiston") : QStringLiteral("tuotekortiston");
    if (!fe_KerrotaankoKaynnistyksessa(laji + u' ' + polku))
        return;
    forms::MsgBox(QStringLiteral("En löydä tiedostoa ") + polku + QStringLiteral("\nTarkista ") + laji +
                  QStringLiteral(" polkumääritys valitsemalla Määritä|Perustiedot.\nTarkista myös, onko tiedostoa "
                                 "olemassa ja tarvittaessa kopioi se toisesta yrityksestä."));
}

} // namespace kolvek

#include "registers/cardfiles/puuttuvakortisto.h"

#include "platform/forms/msgbox.h"
#include "platform/runtime/files.h"
#include "shared/errors/kaynnistyskerta.h"
#include "shared/settings/lukuvirheet.h"
#include "shared/state/ohjelmatila.h"

namespace kolvek {

bool fe_KortistoPuuttuu(int virhenumero)
{
    return virhenumero == 3024 || virhenumero == 3044 || virhenumero == 3055;
}

void KerroPuuttuvaKortisto(const QString& polku, bool asiakas)
{
    if (polku.trimmed().isEmpty() && fe_LukuvirheKerrottu(YritysKansio + QStringLiteral("perus.oma")))
        return;
    // The two files are told apart even when both settings are empty.
    const QString laji = asiakas ? QStringLiteral("asiakaskortiston") : QStringLiteral("tuotekortiston");
    if (!fe_KerrotaankoKaynnistyksessa(laji + u' ' + polku))
        return;
    const QString tarkista = QStringLiteral("\nTarkista ") + laji +
                             QStringLiteral(" polkumääritys valitsemalla Määritä|Perustiedot.");
    // A name that is there but no file (a folder, say) is told as what it
    // is: looking for the file would not help.
    if (vb::pathExists(polku) && !vb::fileExists(polku)) {
        forms::MsgBox(polku + (vb::folderExists(polku) ? QStringLiteral(" on kansio eikä tiedosto.")
                                                       : QStringLiteral(" ei ole tiedosto.")) +
                      tarkista + QStringLiteral("\nAnna polkuun kortistotiedoston nimi."));
        return;
    }
    forms::MsgBox(QStringLiteral("En löydä tiedostoa ") + polku + tarkista +
                  QStringLiteral("\nTarkista myös, onko tiedostoa olemassa ja tarvittaessa kopioi se toisesta "
                                 "yrityksestä."));
}

} // namespace kolvek

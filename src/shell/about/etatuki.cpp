/*
 * Opens a web page whose address stands in the program's settings file, and tells the user what to
 * do when that is not possible.
 */
#include "shell/about/etatuki.h"

#include "platform/forms/msgbox.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/ohjelmanasetukset.h"
#include "shared/system/kuori.h"

namespace kolvek {

bool fe_AvaaAsetettuOsoite(const char* avain, const QString& mika, const QString& otsikko)
{
    const QString osoite = fe_OhjelmanAsetus(QString::fromLatin1(avain)).trimmed();
    if (osoite.isEmpty()) {
        // mika opens the sentence, so it must be in the genitive, as "Etätuen" is.
        forms::MsgBox(mika + QStringLiteral(" osoitetta ei ole asetettu, joten sivua ei voi avata.") + u'\n'
                          + QStringLiteral("Osoite annetaan tiedostossa ") + OhjelmanAsetustiedosto()
                          + QStringLiteral(" rivillä ") + QString::fromLatin1(avain) + QStringLiteral(" = osoite"),
                      forms::vbInformation, otsikko);
        return false;
    }
    // Results up to 32 mean failure; the user then gets the address to open by hand, and the
    // caller gets false.
    if (fe_AvaaNettisivu(osoite) > 32)
        return true;
    forms::MsgBox(QStringLiteral("Avaa selainohjelmaasi sivu ") + u'\n' + osoite, forms::vbInformation, otsikko);
    return false;
}

void KaynnistaEtatuki()
{
    // The result is dropped, since the user has already been told of a failure.
    suojattu(0, "Teklavio", "KaynnistaEtatuki", OsoitinPalautetaan, [] {
        fe_AvaaAsetettuOsoite(AsetusEtatukisivu, QStringLiteral("Etätuen"), QStringLiteral("Etätuki"));
    });
}

} // namespace kolvek

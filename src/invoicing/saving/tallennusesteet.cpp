/*
 * Decides whether the document in the invoice window may be saved or printed, and tells the user
 * why not. fe_AsiakirjaKelpaa asks its questions in a fixed order (settings file, folders, number,
 * VAT rates, amounts) and returns at the first that fails, so one call shows at most one box. The
 * checks of the settings and of the folders can also be called alone. All refusals take their
 * words from the same small helpers, and nothing is remembered between calls: the answer follows
 * the files, the rows and the program's global state at that moment.
 */
#include "invoicing/saving/tallennusesteet.h"

#include "invoicing/numbers/laskunnumerot.h"
#include "invoicing/rows/tuoterivi.h"
#include "invoicing/totals/summat.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "registers/cardfiles/alvkannat.h"
#include "shared/errors/laskematonnumero.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/settings/lukuvirheet.h"
#include "shared/state/ohjelmatila.h"
#include "shell/periods/kaynnistys.h"

#include <QDir>
#include <QFileInfo>

namespace kolvek {

namespace {

// The word comes capitalised to open a sentence; callers that need it inside one lower it
// themselves.
QString sana(Asiakirjalaji laji)
{
    switch (laji) {
    case Asiakirjalaji::Kuitti:
        return QStringLiteral("Kuittia");
    case Asiakirjalaji::Tilaus:
        return QStringLiteral("Tilausta");
    case Asiakirjalaji::Lahete:
        return QStringLiteral("Lähetettä");
    case Asiakirjalaji::Lasku:
        break;
    }
    // An invoice leaves the switch for this line, and so would a value outside the enum. Without a
    // default label a compiler can warn of a new kind that has no case.
    return QStringLiteral("Laskua");
}

QString tehty(Asiakirjateko teko)
{
    return teko == Asiakirjateko::Tulostaminen ? QStringLiteral("tulostettu") : QStringLiteral("tallennettu");
}

void kerro(const QString& teksti, const QString& otsikko = QString())
{
    forms::setMousePointer(forms::vbDefault);
    forms::MsgBox(teksti, forms::vbExclamation, otsikko);
}

} // namespace

// No full stop is added, because callers continue the sentence or end it themselves: Lahete with
// Tulostaminen gives "Lähetettä ei tulostettu".
QString fe_EiTehty(Asiakirjalaji laji, Asiakirjateko teko)
{
    return sana(laji) + QStringLiteral(" ei ") + tehty(teko);
}

bool fe_PerustiedotLuettavissa(const QString& eiTehty)
{
    const QString polku = YritysKansio + QStringLiteral("perus.oma");
    if (!fe_AsetustiedostoOnOlemassa(polku))
        return true;
    // The rows read are dropped, as the call is made for the error it may throw. Only a vb::Error
    // becomes a refusal; other exceptions pass on to the caller.
    try {
        // Read anew: the refusal lasts only while the file cannot be read.
        fe_AsetustiedostonRivit(polku);
        return true;
    } catch (const vb::Error& virhe) {
        kerro(QStringLiteral("Asetustiedostoa ") + QFileInfo(vb::resolvePath(polku)).absoluteFilePath()
              + QStringLiteral(" ei voi lukea.\n") + virhe.description() + QStringLiteral("\n\n") + eiTehty
              + QStringLiteral(", koska yrityksen perustietoja ei voi lukea. Korjaa tiedosto tai palauta se "
                               "varmuuskopiosta."));
        return false;
    }
}

bool fe_TallennuskansiotKirjoitettavissa(Asiakirjalaji laji, Asiakirjateko teko)
{
    // The company's folder comes first, so it is the one named when neither can be written to. An
    // empty path is passed over, not refused.
    for (const QString& kansio : {YritysKansio, QFileInfo(LaskutusTietokannanPolku).absolutePath()}) {
        if (kansio.isEmpty() || fe_KansioKirjoitettavissa(kansio))
            continue;
        const bool laskunTallennus = laji == Asiakirjalaji::Lasku && teko == Asiakirjateko::Tallentaminen;
        kerro(QStringLiteral("Kansioon ") + QDir::cleanPath(kansio) + QStringLiteral(" ei ole kirjoitusoikeutta, eikä ")
                  + sana(laji).toLower() + u' ' + tehty(teko) + u'.',
              laskunTallennus ? QStringLiteral("Tallenna lasku") : QString());
        return false;
    }
    return true;
}

bool fe_AsiakirjaKelpaa(Asiakirjalaji laji, Asiakirjateko teko, bool erittely,
                        const std::optional<QStringList>& luokattomat)
{
    if (EraAjoKaynnissa != -1 && !fe_PerustiedotLuettavissa(fe_EiTehty(laji, teko)))
        return false;
    // A stored invoice printed again stores nothing.
    const bool uusintatuloste = teko == Asiakirjateko::Tulostaminen && TallennetunTulostus != 0;
    // A reprint skips this and the number check, yet its rates and amounts are still checked
    // below.
    if (!uusintatuloste && !fe_TallennuskansiotKirjoitettavissa(laji, teko))
        return false;
    // A number the save cannot count, or a counter it cannot count from:
    // the paper would carry a number no save stores. The save asks it
    // itself (VarmistaLaskettavatNumerot).
    if (teko == Asiakirjateko::Tulostaminen && !uusintatuloste &&
        (laji == Asiakirjalaji::Lasku || laji == Asiakirjalaji::Kuitti)) {
        // An empty result means the number can be counted. The handler turns only LaskematonNumero
        // into a reason and rethrows the rest, so another failure is not told as a bad number.
        const QString syy = kasitellen(
            [] {
                VarmistaLaskettavatNumerot();
                return QString();
            },
            [] {
                if (vb::Err().Number != LaskematonNumero)
                    throw;
                return vb::Err().Description;
            });
        if (!syy.isEmpty()) {
            kerro(syy + u'\n' + fe_EiTehty(laji, teko) + u'.');
            return false;
        }
    }
    // A list given but empty counts as an answer, and the rows are not read again.
    const QStringList kannattomat = luokattomat ? *luokattomat : LuokattomatAlvProsentit();
    if (!kannattomat.isEmpty()) {
        // Only the first rate is named, even when several have no class.
        kerro(fe_AlvKannatonTeksti(QStringLiteral("Tuoterivin"), kannattomat.first(),
                                   QStringLiteral(", eikä ") + sana(laji).toLower() + u' ' + tehty(teko)));
        return false;
    }
    // A row or total past what the program holds as money (rows of an
    // order another tool wrote) is refused as a typed one is.
    if (!fe_TallennettavatRajoissa(erittely)) {
        kerro(fe_LiianSuuriRivinLukuTeksti() + u'\n' + fe_EiTehty(laji, teko) + u'.');
        return false;
    }
    return true;
}

} // namespace kolvek

/*
 * Opens the search dialog and shows the hits of a condition in a grid window, both reached through
 * hooks that se_KytkeHaku fills. The data passes through shared state: HaeNyt sets the condition
 * as the filter of KortistoRs, opens a second record set from it, and binds that to the window's
 * grid. HakuKonteksti picks the file of column widths, so it must be set before Hae runs.
 */
#include "registers/search/haku.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/recordset.h"
#include "registers/search/frmHaku.h"
#include "registers/search/frmKoHakutulos.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/sarakeleveydet.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"

namespace kolvek {

void rsEtsiNyt()
{
    if (forms::Form* haku = forms::findForm(QStringLiteral("frmHaku")))
        forms::Unload(haku);
    forms::get<frmHaku>().Show(forms::vbModal);
}

QString HakutuloksenLeveydet(const QString& konteksti)
{
    static const QStringList eiLeveyksia = {
        QStringLiteral("avaalasku"),  QStringLiteral("poislasku"),  QStringLiteral("avaatilaus"),
        QStringLiteral("poistilaus"), QStringLiteral("avaalahete"), QStringLiteral("poislahete"),
    };
    QString nimi;
    // Four contexts have file names of their own. Another context serves as its own file name if
    // it has one to eight characters; a longer one gets an empty string, and HaeNyt then leaves
    // the widths alone.
    if (konteksti == QLatin1String("avoimet laskut"))
        nimi = QStringLiteral("haersav");
    else if (konteksti == QLatin1String("rsKaikki"))
        nimi = QStringLiteral("rskaikki");
    else if (konteksti == QLatin1String("kirjaa suoritus"))
        nimi = QStringLiteral("rssuorh");
    else if (konteksti == QLatin1String("kirjaa suoritus+"))
        nimi = QStringLiteral("rssuorv");
    else if (!konteksti.isEmpty() && konteksti.size() < 9 && !eiLeveyksia.contains(konteksti))
        nimi = konteksti;
    // The name alone would depend on the current folder; the launchers meant
    // the company folder.
    return nimi.isEmpty() ? QString() : YritysKansio + nimi;
}

void HaeNyt(const QString& ehto)
{
    suojattu(21, "KoRajaus", "Hae", OsoitinPalautetaan, [&] {
        forms::setMousePointer(forms::vbHourglass);
        // A filter acts on a record set opened from KortistoRs afterwards, not on the rows
        // KortistoRs already holds, so it has to be set before OpenRecordset.
        KortistoRs.setFilter(ehto);
        jet::Recordset tulos = KortistoRs.OpenRecordset();
        frmKoHakutulos& ikkuna = forms::get<frmKoHakutulos>();
        ikkuna.datHakutulos->setRecordset(tulos);
        ikkuna.grdHakutulos->ReBind();
        if (tulos.RecordCount() == 0) {
            // The return below skips the reset at the end, so the pointer is put back here, before
            // the box waits for an answer.
            forms::setMousePointer(forms::vbDefault);
            forms::MsgBox(QStringLiteral("Ei löytyneitä !"), forms::vbOKOnly, QStringLiteral("Hakutulos"));
            return;
        }
        const QString leveydet = HakutuloksenLeveydet(HakuKonteksti);
        if (!leveydet.isEmpty())
            se_LueGridLeveydet(ikkuna, leveydet);
        ikkuna.Show();
        forms::setMousePointer(forms::vbDefault);
    });
}

void se_KytkeHaku()
{
    rsEtsi.aseta(rsEtsiNyt);
    Hae.aseta(HaeNyt);
}

} // namespace kolvek

#include "invoicing/numbers/numerolukko.h"

#include "invoicing/saving/tallennusryhma.h"
#include "platform/runtime/error.h"
#include "platform/runtime/lockfile.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/tyolukko.h"

#include <QFileInfo>

#include <memory>
#include <utility>

namespace kolvek {

namespace {

// The program's hold: one lock file, however many holders.
std::unique_ptr<vb::LockFile> g_lukko;
QString g_nimi;
int g_pitajia = 0;
int g_odotus = NumerolukonOdotus;

std::unique_ptr<vb::LockFile> otaLukko(const QString& nimi, int odotus)
{
    if (std::unique_ptr<vb::LockFile> lukko = RyhmanLukko(nimi))
        return lukko;
    if (TallennusryhmaAuki()) {
        if (std::unique_ptr<vb::LockFile> lukko = fe_VaraaTyotiedosto(nimi))
            return lukko;
        // Another program has the numbers and may wait for the write lock
        // this program's group holds (a collective run opens its group
        // before its save): the group goes in first.
        PaataTallennusryhmaHiljaa();
    }
    return fe_OdotaTyotiedostoa(nimi, odotus, QStringLiteral("laskunumerot"));
}

} // namespace

QString fe_Numerolukko()
{
    QString kansio = YritysKansio.isEmpty() ? QFileInfo(LaskutusTietokannanPolku).path() : YritysKansio;
    while (kansio.size() > 1 && kansio.endsWith(u'/'))
        kansio.chop(1);
    return fe_LukkojenPohja(kansio) + QStringLiteral("/laskunumerot");
}

int se_AsetaNumerolukonOdotus(int millisekunnit)
{
    return std::exchange(g_odotus, millisekunnit);
}

Numerolukko::Numerolukko()
{
    if (g_pitajia == 0) {
        const QString nimi = fe_Numerolukko();
        std::unique_ptr<vb::LockFile> lukko = otaLukko(nimi, g_odotus);
        if (!lukko)
            vb::raise(3260, QStringLiteral("Toinen työasema tallentaa parhaillaan laskuja tämän yrityksen "
                                           "laskunumeroilla."));
        g_lukko = std::move(lukko);
        g_nimi = nimi;
    }
    ++g_pitajia;
    pidetaan_ = true;
}

Numerolukko::~Numerolukko()
{
    vapauta();
}

void Numerolukko::vapauta()
{
    if (!std::exchange(pidetaan_, false))
        return;
    if (--g_pitajia > 0)
        return;
    // The counter of a save in an open group is written at the group's
    // commit: the numbers are free again only then.
    PidaRyhmanLoppuun(g_nimi, std::move(g_lukko));
    g_lukko.reset();
}

} // namespace kolvek

#include "invoicing/numbers/numerolukko.h"

#include "invoicing/saving/tallennusryhma.h"
#include "platform/runtime/error.h"
#include "platform/runtime/lockfile.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/tyolukko.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <memory>
#include <utility>

namespace kolvek {

namespace {

// The program's hold: one lock file, however many holders.
std::unique_ptr<vb::LockFile> g_lukko;
QString g_nimi;
int g_pitajia = 0;
int g_odotus = NumerolukonOdotus;

// The lock file taken, with the company folder's own lock beside it: a
// program whose lock file is removed or renamed under it (a cleaning
// script, another process at the name) still has the numbers, and the one
// that made a new file at the name lets go of it.
bool kansionKanssa(std::unique_ptr<vb::LockFile>& lukko)
{
    if (lukko && !lukko->lockFolderToo())
        lukko.reset();
    return lukko != nullptr;
}

} // namespace

std::unique_ptr<vb::LockFile> fe_OtaNumerolukko(const QString& nimi, int odotus)
{
    if (std::unique_ptr<vb::LockFile> lukko = RyhmanLukko(nimi))
        return lukko;
    const QDeadlineTimer loppu(odotus);
    for (;;) {
        std::unique_ptr<vb::LockFile> lukko;
        if (TallennusryhmaAuki()) {
            lukko = fe_VaraaTyotiedosto(nimi);
            if (kansionKanssa(lukko))
                return lukko;
            // Another program has the numbers and may wait for the write
            // lock this program's group holds (a collective run opens its
            // group before its save): the group goes in first.
            PaataTallennusryhmaHiljaa();
        }
        lukko = fe_OdotaTyotiedostoa(nimi, int(std::max<qint64>(loppu.remainingTime(), 0)),
                                     QStringLiteral("laskunumerot"));
        if (!lukko || kansionKanssa(lukko) || loppu.hasExpired())
            return lukko;
        // The other program's lock file was taken from the name under it:
        // its numbers are free once it lets go of the folder's lock.
        QThread::msleep(10);
    }
}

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
        std::unique_ptr<vb::LockFile> lukko = fe_OtaNumerolukko(nimi, g_odotus);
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

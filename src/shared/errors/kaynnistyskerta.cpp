/*
 * Launches share one depth count and one set of told texts, neither of them locked.
 */
#include "shared/errors/kaynnistyskerta.h"

#include <QSet>

namespace kolvek {

namespace {

int g_syvyys = 0;
QSet<QString> g_kerrotut;

} // namespace

Kaynnistyskerta::Kaynnistyskerta()
{
    ++g_syvyys;
}

Kaynnistyskerta::~Kaynnistyskerta()
{
    // An inner launch ending, 2 to 1, keeps the set.
    if (--g_syvyys == 0)
        g_kerrotut.clear();
}

bool fe_KerrotaankoKaynnistyksessa(const QString& tiedosto)
{
    if (g_syvyys == 0)
        return true;
    // Compared as exact text: another spelling of the same path is told again.
    if (g_kerrotut.contains(tiedosto))
        return false;
    g_kerrotut.insert(tiedosto);
    return true;
}

} // namespace kolvek

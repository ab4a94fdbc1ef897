/*
 * Turns clock readings into text and feeds two separate logs: a timing log held in memory as a
 * string, and a trace file. fe_Ajanotto keeps the timing log across calls in AjanottoLoki, while
 * the trace functions share DebugLoki, which must be opened before lines can reach it. Trace lines
 * take their time from fe_Ajanotto, so the two logs meet there.
 */
#include "shared/system/ajanotto.h"

#include "platform/forms/msgbox.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/environment.h"
#include "platform/runtime/folders.h"
#include "platform/runtime/textfile.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/kuori.h"

#include <memory>

namespace kolvek {

namespace {

bool jaljitysPaalla()
{
    return TulostuksenVaihe == QLatin1String("-1");
}

} // namespace

QString fe_AikaTekstina(qint64 t, QChar erotin)
{
    // For 18423045 the parts are h = 5, m = (18423 - 18000) / 60 = 7, s = 3 and ms = 45. Hours
    // don't wrap at 24.
    const qint64 h = t / 3600000;
    const qint64 m = (t / 1000 - 3600 * h) / 60;
    const qint64 s = t / 1000 - 3600 * h - 60 * m;
    const qint64 ms = t - 1000 * (t / 1000);
    return QString::number(h) + erotin + QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')) + erotin
         + QStringLiteral("%1").arg(s, 2, 10, QLatin1Char('0')) + erotin
         + QStringLiteral("%1").arg(ms, 3, 10, QLatin1Char('0'));
}

QString fe_Ajanotto(std::optional<int> tila, const QString& paikka)
{
    QString& loki = AjanottoLoki;
    if (tila == 3)
        loki.clear();
    const QString aika = fe_AikaTekstina(vb::currentTickCount());
    // An optional holding 0 also counts as a mode here. After mode 3 has emptied the log, its own
    // line is added, so later calls without a mode keep adding.
    if (!loki.isEmpty() || tila)
        loki += aika + QStringLiteral(" : paikka = ") + paikka + QStringLiteral("\r\n");
    if (tila == 2) {
        const QString polku = QStringLiteral("c:\\~debug.tmp");
        se_KirjoitaYksiRivi(polku, loki);
        se_AvaaMuistiossa(polku);
        loki.clear();
    }
    return aika;
}

QString fe_AjanottoTunnus()
{
    return fe_AikaTekstina(vb::currentTickCount(), u'_');
}

void se_AvaaDebugLoki()
{
    if (!jaljitysPaalla())
        return;
    DebugLoki = std::make_unique<vb::TextFile>(vb::withSlash(vb::appPath()) + QStringLiteral("~debug.tmp"),
                                                     vb::TextFile::Output);
}

void se_DebugRivi(const QString& teksti)
{
    if (!jaljitysPaalla() || !DebugLoki)
        return;
    // With no mode given, this call also adds a line with an empty place to a timing log already
    // begun.
    DebugLoki->printLine(fe_Ajanotto() + QStringLiteral(" / ") + teksti);
}

void se_SuljeDebugLoki()
{
    if (!jaljitysPaalla())
        return;
    DebugLoki.reset();
}

void se_DebugViesti(const QString& teksti)
{
    if (jaljitysPaalla())
        forms::MsgBox(teksti);
}

void se_DebugIlmoitus(const QString& teksti)
{
    forms::MsgBox(teksti, forms::vbExclamation, QStringLiteral("Debug-viesti"));
}

} // namespace kolvek

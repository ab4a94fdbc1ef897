// The purge of old invoices on a billing database of 100,000 invoices,
// 500,000 rows and 100,000 ledger rows: 50,000 of them go, with the
// numbered backup, the deletions and the compaction. Budget: 15 s.
//
//   bench_poisto --benchmark_min_time=1

#include "penkkiyritys.h"

#include "invoicing/deleting/laskunpoisto.h"
#include "invoicing/deleting/vanhojenpoisto.h"
#include "shared/database/tietokannat.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "shared/state/ohjelmatila.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <memory>

namespace {

// Kept at file level so that the function given to aja in main can release it once the benchmarks
// are over.
std::unique_ptr<penkki::Yritys> g_yritys;
QString g_alkuperainen;

// Made once and copied afresh for each round.
QString alkuperainen(int laskuja)
{
    // The count matters at the first call only; later calls get the same file whatever they ask
    // for.
    if (!g_yritys) {
        g_yritys = std::make_unique<penkki::Yritys>();
        g_alkuperainen = g_yritys->laskutuskanta({.laskuja = laskuja, .kuitteja = 0.1}, QStringLiteral("pohja.zeb"));
    }
    return g_alkuperainen;
}

void BM_HavitaVanhatLaskut(benchmark::State& state)
{
    const int laskuja = penkki::koko(100000);
    const int poistettavia = laskuja / 2;
    const QString pohja = alkuperainen(laskuja);
    const QString polku = g_yritys->kansio() + QStringLiteral("laskut.zeb");
    // The purge is expected to leave its numbered backup under this name, which the check after
    // each round looks for.
    const QString kopio = g_yritys->kansio() + QStringLiteral("laskut.001");
    // KOLVEK_VAIHEET=1 prints the time to each step of the purge.
    QElapsedTimer kello;
    // The clock is started once a round, so the times printed run from the start of the purge and
    // are not the lengths of single steps.
    const auto vaihe = [&](const QString& nimi) {
        if (qEnvironmentVariableIsSet("KOLVEK_VAIHEET"))
            std::fprintf(stderr, "%s %lld ms\n", qPrintable(nimi), kello.elapsed());
    };
    kolvek::se_AsetaPoistonVaiheKuuntelija(vaihe);
    kolvek::se_AsetaKorjauksenVaiheKuuntelija(vaihe);
    for (auto _ : state) {
        state.PauseTiming();
        // Open databases are closed before their file is replaced. QFile::copy does not overwrite,
        // so the old file has to go first, and a backup left from the last round would make the
        // check for it meaningless.
        jet::CloseAllDatabases();
        QFile::remove(polku);
        QFile::remove(kopio);
        QFile::copy(pohja, polku);
        kolvek::LaskutusTietokannanPolku = polku;
        // Answers for the two questions of the purge. The second text carries the count, 50,000 by
        // default, so it has to agree with the range in rajaus.
        forms::seams::expectMessage(QStringLiteral("Haluatko poistaa myös AVOIMIA laskuja?"), forms::vbYes);
        forms::seams::expectMessage(QStringLiteral("Valitsemallasi välillä oli ") + QString::number(poistettavia)
                                        + QStringLiteral(" laskua tai kuittia. Poistetaanko ne?"),
                                    forms::vbYes);
        state.ResumeTiming();
        kello.start();

        // Identifiers 1 to poistettavia, the first half of the invoices.
        const kolvek::Poistorajaus rajaus{QStringLiteral("Laskuntunniste"), QStringLiteral("1"),
                                          QString::number(poistettavia), true};
        // The purge starts only if the range passes its check; either failure marks the run as
        // failed.
        if (kolvek::fe_TarkistaPoistorajaus(rajaus) != kolvek::Rajausvirhe::Ei
            || !kolvek::HavitaVanhatLaskut(polku, rajaus))
            state.SkipWithError("nothing purged");
        vaihe(QStringLiteral("valmis"));

        state.PauseTiming();
        jet::Database db = jet::OpenDatabase(polku, false, true);
        jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Count(*) FROM Laskuotsikot"), jet::dbOpenSnapshot);
        // The fallback of -1 can never equal a count of invoices, so an unreadable result fails
        // too.
        if (rs(0).Value().toDoubleOr(-1) != laskuja - poistettavia || !QFile::exists(kopio))
            state.SkipWithError("wrong result");
        rs.Close();
        db.Close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HavitaVanhatLaskut)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    return penkki::aja(argc, argv, [] { g_yritys.reset(); });
}

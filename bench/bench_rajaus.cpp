// The filtered set filled by one condition over a customer card file of
// 5,000 cards: RajausSQL appending the 1,111 cards whose name begins with
// "Asiakas 1" (the copy and the window shown again), beside raw SQLite
// running the same copy. Budget: 100 ms.
//
//   QT_QPA_PLATFORM=offscreen bench_rajaus

#include "penkkiyritys.h"
#include "raakasqlite.h"

#include "platform/forms/form.h"
#include "platform/jet/database.h"
#include "registers/cardfiles/kortistot.h"
#include "registers/filtered/frmRajattu.h"
#include "registers/filtered/rajaus.h"
#include "shared/state/ohjelmatila.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const int asiakkaita = penkki::koko(5000);
const QString Ehto = QStringLiteral("[Nimi] LIKE 'Asiakas 1*'");

std::unique_ptr<penkki::Yritys> g_yritys;

// The company's customer card file as the register holds it open: its
// filtered set made as taking it into use makes it.
void avaaKortisto()
{
    if (g_yritys)
        return;
    g_yritys = std::make_unique<penkki::Yritys>(penkki::Kortistot{.asiakkaita = asiakkaita});
    jet::Database db = penkki::asiakaskortistoKayttoon();
    db.Execute(kolvek::fe_KortistonLuontilause(QStringLiteral("zzRajattu"), kolvek::AsiakkaatSarakkeet()));
    kolvek::KortistoRs = db.OpenRecordset(kolvek::KortistoLahdetaulu, jet::dbOpenDynaset);
}

double rajattuja(const raaka::Kanta& kanta)
{
    return kanta.luku("SELECT count(*) FROM zzRajattu");
}

void tyhjenna()
{
    jet::OpenDatabase(kolvek::KortistoTietokanta).Execute(QStringLiteral("DELETE * FROM [zzRajattu]"));
}

void BM_RajausSQLLiittaa(benchmark::State& state)
{
    avaaKortisto();
    forms::get<kolvek::frmRajattu>();
    for (auto _ : state) {
        state.PauseTiming();
        tyhjenna();
        state.ResumeTiming();
        kolvek::RajausSQL(Ehto, -1);
    }
    const raaka::Kanta kanta(kolvek::KortistoTietokanta);
    if (rajattuja(kanta) != penkki::ykkosellaAlkavia(asiakkaita))
        raaka::hylkaa(state, "the set does not hold the matching cards");
    state.counters["kortteja"] = rajattuja(kanta);
}
BENCHMARK(BM_RajausSQLLiittaa)->Unit(benchmark::kMillisecond);

void RaakaSqlite(benchmark::State& state)
{
    avaaKortisto();
    raaka::suojaa(state, [&] {
        tyhjenna();
        kolvek::RajausSQL(Ehto, -1);
        raaka::Tulos ohjelman;
        {
            const raaka::Kanta kanta(kolvek::KortistoTietokanta);
            ohjelman << qMakePair(QStringLiteral("kortteja"), rajattuja(kanta));
        }
        tyhjenna();
        raaka::Kanta kanta(kolvek::KortistoTietokanta);
        raaka::Lause tyhjennys(kanta, "DELETE FROM zzRajattu");
        raaka::Lause liitto(kanta, QByteArray("INSERT INTO zzRajattu SELECT * FROM Asiakkaat WHERE Nimi LIKE "
                                              "'Asiakas 1%'")
                                       + (raaka::vaarin() ? " LIMIT -1 OFFSET 1" : ""));
        for (auto _ : state) {
            state.PauseTiming();
            tyhjennys.aja();
            state.ResumeTiming();
            liitto.aja();
        }
        raaka::vertaa(state, {qMakePair(QStringLiteral("kortteja"), rajattuja(kanta))}, ohjelman);
    });
}
BENCHMARK(RaakaSqlite)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return penkki::aja(argc, argv, [] {
        penkki::suljeKortisto();
        g_yritys.reset();
    });
}

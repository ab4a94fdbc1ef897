// The customer pick list's re-read, which every customer look-up and every
// product price choice pays first, and a find by number in the list read,
// over a card file of 5,000 customers. Budget: 50 ms for the two together.
//
//   QT_QPA_PLATFORM=offscreen bench_poimintalistat

#include "penkkiyritys.h"

#include "invoicing/picklists/frmAsiakas.h"
#include "invoicing/picklists/poimintalistat.h"
#include "platform/jet/database.h"
#include "platform/jet/sql/connection.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int asiakkaita = 5000;

// The company folder with its default basic settings and the customer card
// file they name, made once.
void valmisteleYritys()
{
    static std::unique_ptr<penkki::Yritys> yritys;
    if (!yritys)
        yritys = std::make_unique<penkki::Yritys>(penkki::Kortistot{.asiakkaita = asiakkaita});
}

void BM_UudistaJaEtsiNumerolla(benchmark::State& tila)
{
    valmisteleYritys();
    kolvek::frmAsiakas& asiakkaat = forms::get<kolvek::frmAsiakas>();
    int kierros = 0;
    for (auto _ : tila) {
        kolvek::UudistaAsiakkaatIkkuna();
        jet::Recordset rs = asiakkaat.datAsiakas->Recordset();
        const QString numero = penkki::asiakasnumero(1 + (kierros++ * 997) % asiakkaita);
        rs.FindFirst(QStringLiteral("Numero = ") + jet::sql::quoteText(numero));
        if (rs.NoMatch() || rs.RecordCount() != asiakkaita)
            tila.SkipWithError("the customer was not found");
        benchmark::DoNotOptimize(rs.AbsolutePosition());
    }
}
BENCHMARK(BM_UudistaJaEtsiNumerolla)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return penkki::aja(argc, argv);
}

// The customer pick list's re-read, which every customer look-up and every
// product price choice pays first, and a find by number in the list read,
// over a card file of 5,000 customers. Budget: 50 ms for the two together.
//
//   QT_QPA_PLATFORM=offscreen bench_poimintalistat

#include "invoicing/picklists/frmAsiakas.h"
#include "invoicing/picklists/poimintalistat.h"
#include "platform/jet/database.h"
#include "platform/jet/sql/connection.h"
#include "registers/cardfiles/kortistot.h"
#include "shared/database/tietokannat.h"
#include "shared/state/ohjelmatila.h"
#include "shell/settings/perustiedot.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int asiakkaita = 5000;

QTemporaryDir& kansio()
{
    static QTemporaryDir d;
    return d;
}

// The company folder with its default basic settings and the customer card
// file they name, made once.
void valmisteleYritys()
{
    static bool valmis = false;
    if (valmis)
        return;
    valmis = true;
    kolvek::YritysKansio = kansio().path() + QLatin1Char('/');
    kolvek::LuoOletusPerustiedot();
    jet::Database db =
        jet::CreateDatabase(kolvek::Perustieto(QStringLiteral("ASIAKKAAT")), kolvek::JetKieliasetus);
    db.Execute(kolvek::fe_KortistonLuontilause(QStringLiteral("Asiakkaat"), kolvek::AsiakkaatSarakkeet()));
    db.Execute(QStringLiteral("CREATE TABLE Maksuehdot (Koodi TEXT (255), Teksti TEXT (255))"));
    for (const auto& [koodi, teksti] : kolvek::OletusMaksuehdot())
        db.Execute(QStringLiteral("INSERT INTO Maksuehdot VALUES (?, ?)"), {vb::Variant(koodi), vb::Variant(teksti)});
    db.BeginTrans();
    for (int i = 0; i < asiakkaita; ++i)
        db.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi, Osoite, Paikka, Puhelin, Maksuehto, Alennus) "
                                  "VALUES (?, ?, 'Katu 1', '00100 Helsinki', '09 123 4567', '1', 0)"),
                   {vb::Variant(QString::number(1001 + i)), vb::Variant(QStringLiteral("Asiakas %1 Oy").arg(i))});
    db.CommitTrans();
    db.Close();
}

void BM_UudistaJaEtsiNumerolla(benchmark::State& tila)
{
    valmisteleYritys();
    kolvek::frmAsiakas& asiakkaat = forms::get<kolvek::frmAsiakas>();
    int kierros = 0;
    for (auto _ : tila) {
        kolvek::UudistaAsiakkaatIkkuna();
        jet::Recordset rs = asiakkaat.datAsiakas->Recordset();
        const QString numero = QString::number(1001 + (kierros++ * 997) % asiakkaita);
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

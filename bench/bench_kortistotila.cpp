// Taking a customer card file of 5,000 cards into use: from the launcher
// until the filtered set, the browse view and the row view show, the
// register record set opened and "zzRajattu" made again. Beside it raw
// SQLite doing the same statements on the same file.
//
//   QT_QPA_PLATFORM=offscreen bench_kortistotila

#include "app/kytkennat.h"
#include "penkkiyritys.h"
#include "platform/forms/form.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "raakasqlite.h"
#include "shared/state/ohjelmatila.h"
#include "shell/periods/kaynnistys.h"
#include "shell/settings/perustiedot.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// KOLVEK_N makes the card file small for its test.
const int kortteja = penkki::koko(5000);

std::unique_ptr<penkki::Yritys> g_yritys;

QString asiakaskortisto()
{
    if (!g_yritys) {
        g_yritys = std::make_unique<penkki::Yritys>(penkki::Kortistot{.asiakkaita = kortteja});
        kolvek::se_KytkeKoukut();
    }
    return kolvek::Perustieto(QStringLiteral("ASIAKKAAT"));
}

// What taking into use leaves: the register's rows, the filtered set's
// columns and rows.
raaka::Tulos kortistonTila(const raaka::Kanta& kanta)
{
    return {{QStringLiteral("kortteja"), kanta.luku("SELECT count(*) FROM Asiakkaat")},
            {QStringLiteral("sarakkeita"), kanta.luku("SELECT count(*) FROM pragma_table_info('zzRajattu')")},
            {QStringLiteral("rajattuja"), kanta.luku("SELECT count(*) FROM zzRajattu")}};
}

void OtaAsiakaskortistoKayttoon(benchmark::State& state)
{
    const QString polku = asiakaskortisto();
    for (auto _ : state) {
        kolvek::KaynnistaAsiakaskortistoNyt(polku, 0);
        QApplication::processEvents();
    }
    if (!penkki::rekisterinIkkunatNakyvat() || kolvek::KortistoRs.RecordCount() != kortteja)
        state.SkipWithError("the three windows do not show the register");
    state.counters["kortteja"] = double(kolvek::KortistoRs.RecordCount());
}
BENCHMARK(OtaAsiakaskortistoKayttoon)->Unit(benchmark::kMillisecond);

// The same statements through SQLite alone: every card read once as the
// record set reads it, the filtered set dropped, made with the register's
// own column definitions and filled from it, then emptied.
void RaakaSqlite(benchmark::State& state)
{
    const QString polku = asiakaskortisto();
    raaka::suojaa(state, [&] {
        kolvek::KaynnistaAsiakaskortistoNyt(polku, 0);
        QApplication::processEvents();
        raaka::Tulos ohjelman;
        QByteArray luonti;
        {
            const raaka::Kanta ohjelmanKanta(polku);
            ohjelman = kortistonTila(ohjelmanKanta);
            luonti = ohjelmanKanta.luontilause("Asiakkaat");
        }
        // The filtered set is the register's table under another name.
        luonti.replace("\"Asiakkaat\"", "\"zzRajattu\"");
        raaka::Kanta kanta(polku);
        raaka::Lause lue(kanta, QByteArray("SELECT rowid, * FROM Asiakkaat") + (raaka::vaarin() ? " LIMIT -1 OFFSET 1" : ""));
        raaka::Lause poisto(kanta, "DROP TABLE zzRajattu");
        double luettuja = 0;
        for (auto _ : state) {
            luettuja = 0;
            while (lue.rivi())
                ++luettuja;
            lue.nollaa();
            poisto.aja();
            kanta.suorita(luonti);
            kanta.suorita("INSERT INTO zzRajattu SELECT * FROM Asiakkaat; DELETE FROM zzRajattu");
        }
        raaka::Tulos tulos = kortistonTila(kanta);
        tulos[0].second = luettuja;
        raaka::vertaa(state, tulos, ohjelman);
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

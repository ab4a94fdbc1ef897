// "&Erääntyneille maksumuistutus" to the PDF printer over a ledger of 500
// customers with one overdue invoice each: 500 letters, each printed, its
// row's round raised in its own transaction and its file put in place only
// once the ledger has recorded it. Goal: within 10 % of the run before its
// letters waited for the ledger. Beside it raw SQLite doing the ledger's
// part: each customer's overdue rows read and raised in a transaction of
// their own, the floor the letters' records need.
//
//   QT_QPA_PLATFORM=offscreen bench_karhuajo

#include "penkkiyritys.h"
#include "raakasqlite.h"

#include "app/kytkennat.h"
#include "payments/bycustomer/karhuaeraantyneet.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/printer/printerobject.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/ohjelmatila.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace kolvek;

// KOLVEK_N makes the ledger small for its test.
const int kirjeita = penkki::koko(500);
const char* const Paiva = "31.12.2026";

struct Yritys : penkki::Yritys {
    QTemporaryDir pdf;
    QString reskontra;

    Yritys() : penkki::Yritys({.asiakkaita = kirjeita})
    {
        printer::resetForTests(pdf.path() + u'/');
        kolvek::se_IniKirjoita(kansio() + QStringLiteral("rsperus.oma"), QString(), QStringLiteral("KÄSITTELYPÄIVÄ"),
                               QString::fromLatin1(Paiva));
        const auto lom = [this](const QString& nimi, const QByteArray& sisalto) {
            QFile f(kansio() + nimi);
            f.open(QIODevice::WriteOnly);
            f.write(sisalto);
        };
        lom(QStringLiteral("maksumui.lom"),
            "Maksumuistutus @ASIAKKAANNIMI\n@MUISTUTUSOTSIKOT\n" + QByteArray("@MUISTUTUSRIVI\n").repeated(7));
        for (int i = 1; i <= 4; ++i)
            lom(QStringLiteral("perint%1.lom").arg(i), "Muistutus " + QByteArray::number(i) + "\n");
        reskontra = laskutuskanta({.laskuja = kirjeita, .vainReskontra = true});
        ReskontraTietokanta = reskontra;
        LaskutusTietokannanPolku = reskontra;
        se_KytkeKoukut();
    }

    // Every row back to no reminder, the letters gone.
    void alusta() const
    {
        jet::Database kanta = jet::OpenDatabase(reskontra);
        kanta.Execute(QStringLiteral("UPDATE Reskontra SET [Monesko karhu] = Null, Karhupäivä = Null"));
        kanta.Close();
        QDir(pdf.path()).removeRecursively();
        QDir().mkpath(pdf.path());
        printer::Printer().clearJobs();
        printer::Printer().clearRecording();
    }
};
std::unique_ptr<Yritys> g_yritys;

Yritys& yritys()
{
    if (!g_yritys)
        g_yritys = std::make_unique<Yritys>();
    return *g_yritys;
}

// The rows raised and the letters in place after a run.
raaka::Tulos tulos()
{
    const raaka::Kanta kanta(yritys().reskontra);
    raaka::Lause rivit(kanta, "SELECT count(*) FROM Reskontra WHERE \"Monesko karhu\" = '1' AND Karhupäivä = '"
                                  + QByteArray(Paiva) + "'");
    rivit.rivi();
    const double korotettu = rivit.luku(0);
    const double kirjeet =
        double(QDir(yritys().pdf.path()).entryList({QStringLiteral("tuloste-*.pdf")}, QDir::Files).size());
    return {{QStringLiteral("korotettu"), korotettu}, {QStringLiteral("kirjeita"), kirjeet}};
}

void KarhuaEraantyneet(benchmark::State& state)
{
    Yritys& y = yritys();
    raaka::Tulos t;
    raaka::suojaa(state, [&] {
        for (auto _ : state) {
            state.PauseTiming();
            y.alusta();
            forms::seams::expectMessage(QStringLiteral("Tulostetaanko maksumuistutukset kaikille niille "
                                                       "asiakkaille, joilla on erääntyneitä laskuja?"),
                                        forms::vbYes);
            state.ResumeTiming();
            KarhuaEraantyneetNyt();
            state.PauseTiming();
            t = tulos();
            state.ResumeTiming();
        }
    });
    for (const auto& [nimi, arvo] : t)
        state.counters[nimi.toStdString()] = arvo;
    if (t != raaka::Tulos{{QStringLiteral("korotettu"), double(kirjeita)}, {QStringLiteral("kirjeita"), double(kirjeita)}})
        raaka::hylkaa(state, "not one letter and one raised row a customer");
    if (!forms::seams::failures().isEmpty())
        raaka::hylkaa(state, forms::seams::failures().join(u' ').toStdString());
}
BENCHMARK(KarhuaEraantyneet)->Unit(benchmark::kMillisecond)->Iterations(3);

// The ledger's part alone: each customer's overdue rows read, then raised
// in a transaction of their own.
void RaakaSqlite(benchmark::State& state)
{
    Yritys& y = yritys();
    raaka::suojaa(state, [&] {
        raaka::Tulos raakaTulos;
        for (auto _ : state) {
            state.PauseTiming();
            y.alusta();
            raaka::Kanta kanta(y.reskontra);
            raaka::Lause asiakkaat(kanta, "SELECT DISTINCT Asiakasnumero FROM Reskontra ORDER BY Asiakasnumero");
            QStringList numerot;
            while (asiakkaat.rivi())
                numerot << asiakkaat.teksti(0);
            state.ResumeTiming();
            raaka::Lause rivit(kanta, "SELECT rowid, \"Monesko karhu\" FROM Reskontra WHERE Asiakasnumero = ?1 AND "
                                      "Eräpäivä IS NOT NULL AND Tila IN ('1', '2', '7')");
            raaka::Lause nosta(kanta, "UPDATE Reskontra SET \"Monesko karhu\" = ?1, Karhupäivä = '" + QByteArray(Paiva)
                                          + "' WHERE rowid = ?2");
            bool ohita = raaka::vaarin();
            for (const QString& numero : numerot) {
                raaka::Tapahtuma tapahtuma(kanta);
                rivit.sido(1, numero);
                QList<QPair<qint64, int>> nostettavat;
                while (rivit.rivi())
                    nostettavat.append({rivit.kokonaisluku(0), rivit.teksti(1).toInt() + 1});
                rivit.nollaa();
                for (const auto& [rivi, karhu] : nostettavat) {
                    if (ohita) {
                        ohita = false;
                        continue;
                    }
                    nosta.sido(1, QString::number(karhu)).sido(2, rivi).aja();
                }
                tapahtuma.vahvista();
            }
            state.PauseTiming();
            // The letters are the program's; the raw side only records.
            raakaTulos = {tulos().front()};
            state.ResumeTiming();
        }
        raaka::vertaa(state, raakaTulos, {{QStringLiteral("korotettu"), double(kirjeita)}});
    });
}
BENCHMARK(RaakaSqlite)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return penkki::aja(argc, argv, [] { g_yritys.reset(); });
}

// A DOS customer card file of 5,000 records (six OEM lines each, no number
// twice) merged into an empty customer register: YhdistaDOSkortisto with its
// dialog answered, every row through the row view's new-row check, beside
// raw SQLite reading the same file and inserting the same rows in one
// transaction. The card file has the look-up index on Numero that the
// program gives its card files. Budget: 1 s.
//
//   QT_QPA_PLATFORM=offscreen bench_dosyhdistys

#include "penkkiyritys.h"
#include "raakasqlite.h"

#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/files.h"
#include "platform/runtime/textfile.h"
#include "registers/transfer/dostiedostot.h"
#include "shared/state/ohjelmatila.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const int tietueita = penkki::koko(5000);

std::unique_ptr<penkki::Yritys> g_yritys;
QString g_tiedosto;

QByteArray rivi(const QString& teksti)
{
    return vb::encode(teksti.leftJustified(255, u' '), vb::CodePage::Oem850) + "\r\n";
}

// Card i: "Äijälä i", numbered 1000 + i, term i mod 10, discount i mod 50.
void valmistele()
{
    if (g_yritys)
        return;
    g_yritys = std::make_unique<penkki::Yritys>(penkki::Kortistot{.asiakkaita = 0, .indeksit = true});
    penkki::naytaPaaikkuna();
    QByteArray tavut;
    for (int i = 1; i <= tietueita; ++i) {
        tavut += rivi(QStringLiteral("Äijälä %1").arg(i)) + rivi(QStringLiteral("Myynti")) + rivi(QStringLiteral("Katu %1").arg(i))
                 + rivi(QStringLiteral("33100 TAMPERE")) + rivi(QStringLiteral("03 %1").arg(i))
                 + rivi(QString::number(1000 + i) + QString::number(i % 10) + QString::number(i % 50));
    }
    g_tiedosto = g_yritys->kansio() + QStringLiteral("asiak.kto");
    vb::writeFileBytes(g_tiedosto, tavut);
}

// An empty register, open as the row view holds it.
void tyhjaRekisteri()
{
    kolvek::KortistoRs = jet::Recordset();
    jet::Database db = penkki::asiakaskortistoKayttoon();
    db.Execute(QStringLiteral("DELETE * FROM Asiakkaat"));
    kolvek::KortistoRs = db.OpenRecordset(kolvek::KortistoLahdetaulu, jet::dbOpenDynaset);
}

raaka::Tulos tulos(const raaka::Kanta& kanta)
{
    return {qMakePair(QStringLiteral("kortteja"), kanta.luku("SELECT count(*) FROM Asiakkaat")),
            qMakePair(QStringLiteral("alennukset"), kanta.luku("SELECT total(Alennus) FROM Asiakkaat")),
            qMakePair(QStringLiteral("numerot"), kanta.luku("SELECT total(CAST(Numero AS INTEGER)) FROM Asiakkaat"))};
}

void BM_YhdistaDOSkortisto(benchmark::State& state)
{
    valmistele();
    for (auto _ : state) {
        state.PauseTiming();
        tyhjaRekisteri();
        forms::seams::nextFile(g_tiedosto);
        state.ResumeTiming();
        kolvek::YhdistaDOSkortistoNyt();
    }
    const raaka::Kanta kanta(kolvek::KortistoTietokanta);
    if (kanta.luku("SELECT count(*) FROM Asiakkaat") != tietueita)
        raaka::hylkaa(state, "the register does not hold every record");
    state.counters["kortteja"] = kanta.luku("SELECT count(*) FROM Asiakkaat");
}
BENCHMARK(BM_YhdistaDOSkortisto)->Unit(benchmark::kMillisecond);

void RaakaSqlite(benchmark::State& state)
{
    valmistele();
    raaka::suojaa(state, [&] {
        tyhjaRekisteri();
        forms::seams::nextFile(g_tiedosto);
        kolvek::YhdistaDOSkortistoNyt();
        raaka::Tulos ohjelman;
        {
            const raaka::Kanta kanta(kolvek::KortistoTietokanta);
            ohjelman = tulos(kanta);
        }
        tyhjaRekisteri();
        kolvek::KortistoRs = jet::Recordset();
        jet::CloseAllDatabases();
        raaka::Kanta kanta(kolvek::KortistoTietokanta);
        raaka::Lause tyhjennys(kanta, "DELETE FROM Asiakkaat");
        raaka::Lause lisays(kanta, raaka::lisayslause("Asiakkaat", {"Nimi", "Lisänimi", "Osoite", "Paikka", "Puhelin",
                                                                     "Numero", "Maksuehto", "Alennus"}));
        const int luettavia = tietueita - (raaka::vaarin() ? 1 : 0);
        for (auto _ : state) {
            state.PauseTiming();
            tyhjennys.aja();
            state.ResumeTiming();
            const QStringList rivit = vb::readLines(g_tiedosto, vb::CodePage::Oem850);
            raaka::Tapahtuma t(kanta);
            for (int r = 0; r < luettavia; ++r) {
                for (int i = 0; i < 5; ++i) {
                    QString teksti = rivit[r * 6 + i].left(255);
                    while (teksti.endsWith(u' '))
                        teksti.chop(1);
                    lisays.sido(i + 1, teksti);
                }
                const QString& kuudes = rivit[r * 6 + 5];
                lisays.sido(6, kuudes.left(4)).sido(7, kuudes.mid(4, 1)).sido(8, kuudes.mid(5, 2).toDouble());
                lisays.aja();
            }
            t.vahvista();
        }
        raaka::vertaa(state, tulos(kanta), ohjelman);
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

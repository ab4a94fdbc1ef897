// The permanent sort of a customer card file of 5,000 cards from the row
// view: the dialog answered (by name, descending), then in one write
// transaction the rows read and copied into zzAakkostus, the three register
// windows unloaded and the table refilled in order, and the windows shown
// again over it. Beside it raw SQLite doing the same statements on the same
// file: the scratch table made and filled row by row from a read of the
// table and the refill, in one transaction, and the table read again as the
// register opens it.
// Budget: 1 s.
//
//   QT_QPA_PLATFORM=offscreen bench_aakkostus

#include "app/kytkennat.h"
#include "penkkiyritys.h"
#include "raakasqlite.h"

#include "platform/forms/form.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "registers/modes/kortistotila.h"
#include "registers/rewrite/frmAakkosta.h"
#include "registers/rewrite/jarjestys.h"
#include "shared/state/ohjelmatila.h"
#include "shell/periods/kaynnistys.h"
#include "shell/settings/perustiedot.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const int asiakkaita = penkki::koko(5000);

std::unique_ptr<penkki::Yritys> g_yritys;

// The customer card file taken into use, its three windows shown.
void otaKayttoon()
{
    if (g_yritys)
        return;
    g_yritys = std::make_unique<penkki::Yritys>(penkki::Kortistot{.asiakkaita = asiakkaita});
    kolvek::se_KytkeKoukut();
    kolvek::KaynnistaAsiakaskortistoNyt(kolvek::Perustieto(QStringLiteral("ASIAKKAAT")), 0);
}

// The rows, and the pairs of neighbours out of descending name order.
raaka::Tulos jarjestys(const raaka::Kanta& kanta)
{
    return {{QStringLiteral("kortteja"), kanta.luku("SELECT count(*) FROM Asiakkaat")},
            {QStringLiteral("vaarassa"),
             kanta.luku("SELECT count(*) FROM Asiakkaat a JOIN Asiakkaat b ON b.rowid = a.rowid + 1 "
                        "WHERE b.Nimi > a.Nimi COLLATE SUOMI")},
            {QStringLiteral("aakkostus"),
             kanta.luku("SELECT count(*) FROM sqlite_master WHERE name = 'zzAakkostus'")}};
}

void aakkostaRivitilasta()
{
    forms::seams::setModalDriver(QStringLiteral("frmAakkosta"), [](forms::Form& f) {
        auto& d = static_cast<kolvek::frmAakkosta&>(f);
        d.lstKentat->setText(QStringLiteral("Nimi"));
        d.optLaskeva->setValue(true);
        d.cmdOK->press();
    });
    kolvek::AakkostaPysyvastiNyt(QStringLiteral("frmRivitila"),
                                 [](const QString&) -> forms::Form& { return forms::get<kolvek::frmAakkosta>(); });
}

void BM_AakkostaPysyvasti(benchmark::State& state)
{
    otaKayttoon();
    for (auto _ : state)
        aakkostaRivitilasta();
    if (!penkki::rekisterinIkkunatNakyvat() || !kolvek::KortistoRs || kolvek::KortistoRs.AbsolutePosition() != 0)
        raaka::hylkaa(state, "the windows are not back on the first card");
    if (!forms::seams::failures().isEmpty())
        raaka::hylkaa(state, forms::seams::failures().join(u' ').toStdString());
    const raaka::Kanta kanta(kolvek::KortistoTietokanta);
    const raaka::Tulos tulos = jarjestys(kanta);
    if (tulos[0].second != asiakkaita || tulos[1].second != 0 || tulos[2].second != 0)
        raaka::hylkaa(state, "the table is not in descending name order");
    state.counters["kortteja"] = tulos[0].second;
}
BENCHMARK(BM_AakkostaPysyvasti)->Unit(benchmark::kMillisecond);

void RaakaSqlite(benchmark::State& state)
{
    otaKayttoon();
    raaka::suojaa(state, [&] {
        // A run before this one let the register go.
        if (!kolvek::KortistoRs)
            kolvek::KaynnistaAsiakaskortistoNyt(kolvek::KortistoTietokanta, 0);
        aakkostaRivitilasta();
        raaka::Tulos ohjelman;
        {
            const raaka::Kanta kanta(kolvek::KortistoTietokanta);
            ohjelman = jarjestys(kanta);
        }
        // The program's own register rows stay unread meanwhile.
        kolvek::KoPoistaLapsiIkkunat();
        kolvek::KortistoRs.Close();
        kolvek::KortistoRs = jet::Recordset();
        raaka::Kanta kanta(kolvek::KortistoTietokanta);
        QByteArray luonti = kanta.luontilause("Asiakkaat");
        luonti.replace(luonti.indexOf("Asiakkaat"), 9, "zzAakkostus");
        int sarakkeita = 0;
        {
            raaka::Lause l(kanta, "SELECT count(*) FROM pragma_table_info('Asiakkaat')");
            l.rivi();
            sarakkeita = int(l.kokonaisluku(0));
        }
        QByteArray paikat = "?";
        for (int i = 1; i < sarakkeita; ++i)
            paikat += ", ?";
        for (auto _ : state) {
            // The copy and the refill in order, in one transaction.
            {
                raaka::Tapahtuma t(kanta);
                kanta.suorita("DROP TABLE IF EXISTS zzAakkostus");
                kanta.suorita(luonti);
                raaka::Lause luku(kanta, "SELECT * FROM Asiakkaat");
                raaka::Lause lisays(kanta, "INSERT INTO zzAakkostus VALUES (" + paikat + ")");
                while (luku.rivi()) {
                    for (int i = 0; i < sarakkeita; ++i)
                        lisays.sidoSarake(i + 1, luku.s(), i);
                    lisays.aja();
                }
                kanta.suorita("DELETE FROM Asiakkaat");
                kanta.suorita(QByteArray("INSERT INTO Asiakkaat SELECT * FROM zzAakkostus ORDER BY Nimi COLLATE SUOMI "
                                         "DESC")
                              + (raaka::vaarin() ? " LIMIT -1 OFFSET 1" : ""));
                kanta.suorita("DROP TABLE zzAakkostus");
                t.vahvista();
            }
            // The register opened again over the table.
            raaka::Lause rekisteri(kanta, "SELECT * FROM Asiakkaat ORDER BY rowid");
            qint64 n = 0;
            while (rekisteri.rivi())
                ++n;
            benchmark::DoNotOptimize(n);
        }
        raaka::vertaa(state, jarjestys(kanta), ohjelman);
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

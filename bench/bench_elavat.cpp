// The all-rows window over the live ledger table: NaytaKaikkiReskontratapahtumat
// on a ledger of 100,000 invoices with their payment rows, to the window
// shown (budget 500 ms), and a cell typed in grdKaikki written through to
// the ledger row (budget 10 ms). Raw SQLite beside them reads the same rows
// in the same order and updates one row by its key.
//
//   QT_QPA_PLATFORM=offscreen bench_elavat

#include "penkkiyritys.h"

#include "ledger/views/frmKaikki.h"
#include "ledger/views/kaikki.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/form.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/runtime/numbers.h"
#include "raakasqlite.h"
#include "shared/state/ohjelmatila.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// KOLVEK_N makes the ledger small for the raw side's test.
const int laskuja = penkki::koko(100000);

struct Yritys : penkki::Yritys {
    QString kanta;

    Yritys() : penkki::Yritys({.asiakkaita = 3000})
    {
        kanta = laskutuskanta({.laskuja = laskuja,
                               .vainReskontra = true,
                               .reskontra = penkki::Reskontra::Maksettu,
                               .avoimia = 0.2,
                               .historia = true,
                               .ennakoita = laskuja / 50});
        penkki::naytaPaaikkuna();
    }
};
raaka::Kerran<Yritys> yritys;

kolvek::frmKaikki* ikkuna()
{
    return dynamic_cast<kolvek::frmKaikki*>(forms::findForm(QStringLiteral("frmKaikki")));
}

void NaytaKaikki(benchmark::State& state)
{
    kolvek::ReskontraTietokanta = yritys().kanta;
    for (auto _ : state) {
        kolvek::NaytaKaikkiReskontratapahtumatNyt();
        QApplication::processEvents();
    }
    kolvek::frmKaikki* f = ikkuna();
    if (!f || !f->visible()) {
        state.SkipWithError("no window");
        return;
    }
    state.counters["riveja"] = double(f->datKaikki->Recordset().RecordCount());
}
BENCHMARK(NaytaKaikki)->Unit(benchmark::kMillisecond)->Iterations(3);

int viitesarake(const forms::DataGrid& g)
{
    for (int i = 0; i < g.columnCount(); ++i)
        if (g.Columns(i).dataField() == QLatin1String("Viitenumero"))
            return i;
    return -1;
}

// A reference typed into a row further down each time, then written.
void SolunKirjoitus(benchmark::State& state)
{
    kolvek::ReskontraTietokanta = yritys().kanta;
    kolvek::NaytaKaikkiReskontratapahtumatNyt();
    QApplication::processEvents();
    kolvek::frmKaikki* f = ikkuna();
    const int sarake = f ? viitesarake(*f->grdKaikki) : -1;
    if (sarake < 0) {
        state.SkipWithError("no window");
        return;
    }
    forms::DataGrid& g = *f->grdKaikki;
    int kierros = 0;
    for (auto _ : state) {
        g.setRow(kierros % 10);
        g.setCol(sarake);
        g.Columns(sarake).setText(QString::number(500000 + kierros));
        g.Update();
        ++kierros;
    }
}
BENCHMARK(SolunKirjoitus)->Unit(benchmark::kMillisecond)->Iterations(20);

// The rows of the program's window in their order: a checksum of each
// row's invoice identifier by its position (rows of one invoice may come in
// any order between themselves).
raaka::Tulos ohjelmanTulos()
{
    kolvek::frmKaikki* f = ikkuna();
    jet::Recordset rs = f->datKaikki->Recordset().Clone();
    double summa = 0;
    double riveja = 0;
    rs.MoveFirst();
    while (!rs.Eof()) {
        riveja += 1;
        summa += riveja * vb::Val(rs(QStringLiteral("Laskuntunniste")).Value());
        rs.MoveNext();
    }
    return {{QStringLiteral("riveja"), riveja}, {QStringLiteral("jarjestys"), summa}};
}

void RaakaSqlite(benchmark::State& state)
{
    const QString polku = yritys().kanta;
    raaka::suojaa(state, [&] {
        kolvek::ReskontraTietokanta = polku;
        kolvek::NaytaKaikkiReskontratapahtumatNyt();
        QApplication::processEvents();
        const raaka::Tulos ohjelman = ohjelmanTulos();
        raaka::Kanta kanta(polku);
        raaka::Lause luku(kanta, QByteArray("SELECT Reskontratunniste, jet_val(Laskuntunniste) FROM Reskontra ORDER BY jet_val(Laskuntunniste) DESC")
                                     + (raaka::vaarin() ? " LIMIT -1 OFFSET 1" : ""));
        raaka::Lause kirjoitus(kanta, "UPDATE Reskontra SET Viitenumero = ? WHERE Reskontratunniste = ?");
        raaka::Tulos tulos;
        int kierros = 0;
        for (auto _ : state) {
            double summa = 0;
            double riveja = 0;
            QString ensimmainen;
            while (luku.rivi()) {
                riveja += 1;
                if (riveja == 1)
                    ensimmainen = luku.teksti(0);
                summa += riveja * luku.luku(1);
            }
            luku.nollaa();
            kirjoitus.sido(1, QString::number(900000 + kierros++)).sido(2, ensimmainen).aja();
            tulos = {{QStringLiteral("riveja"), riveja}, {QStringLiteral("jarjestys"), summa}};
        }
        raaka::vertaa(state, tulos, ohjelman);
    });
}
BENCHMARK(RaakaSqlite)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return raaka::ajaJaSulje(argc, argv, [] { yritys.pura(); });
}

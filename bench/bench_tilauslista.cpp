// "T&ilaus" › "&Avaa..." of invoice entry over 20,000 stored orders: from
// the menu's procedure to the list window shown, newest identifier first
// (budget 0.5 s), beside raw SQLite reading the same list in the same order.
//
//   QT_QPA_PLATFORM=offscreen bench_tilauslista

#include "penkkiyritys.h"

#include "invoicing/database/tilaustaulut.h"
#include "orders/lists/asiakirjalistat.h"
#include "orders/lists/frmAsiakirjaLista.h"
#include "platform/forms/form.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "raakasqlite.h"
#include "shared/state/ohjelmatila.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// KOLVEK_N makes the database small for its test.
const int tilauksia = penkki::koko(20000);

struct Yritys : penkki::Yritys {
    Yritys() : penkki::Yritys({.asiakkaita = 100})
    {
        kolvek::LaskutusTietokannanPolku = laskutuskanta({.laskuja = 0});
        if (!kolvek::LuoTilaustaulut())
            throw raaka::Virhe("no order tables");
        // Stored in ascending identifiers: the list has to turn them round.
        const raaka::Kanta kanta(kolvek::LaskutusTietokannanPolku);
        raaka::Tapahtuma t(kanta);
        raaka::Lause lisays(kanta, raaka::lisayslause("Tilausotsikot", {"Istunto", "Laskuntunniste", "Päivämäärä",
                                                                        "Asiakasnumero", "Laskutusnimi",
                                                                        "Viitteenne", "Loppusumma"}));
        for (int i = 1; i <= tilauksia; ++i) {
            const int asiakas = (i - 1) % 100 + 1;
            lisays.sido(1, "1.3.2025 10:00:00")
                .sido(2, QString::number(i))
                .sido(3, QStringLiteral("%1.%2.2025").arg(i % 28 + 1).arg(i % 12 + 1))
                .sido(4, penkki::asiakasnumero(asiakas))
                .sido(5, QStringLiteral("Asiakas %1").arg(asiakas))
                .sido(6, QStringLiteral("Viite %1").arg(i % 37))
                .sido(7, 100.0 + i)
                .aja();
        }
        t.vahvista();
        penkki::naytaPaaikkuna();
    }
};
std::unique_ptr<Yritys> g_yritys;

void yritys()
{
    if (!g_yritys)
        g_yritys = std::make_unique<Yritys>();
}

// The rows and an order-sensitive sum of the identifiers.
struct Lista {
    double riveja = 0;
    double jarjestys = 0;
    void lisaa(double tunniste)
    {
        ++riveja;
        jarjestys += riveja * tunniste;
    }
    raaka::Tulos tulos() const
    {
        return {{QStringLiteral("riveja"), riveja}, {QStringLiteral("jarjestys"), jarjestys}};
    }
};

// The list opened as the menu opens it; `ajo` sees the shown window.
void avaa(const std::function<void(kolvek::frmAsiakirjaLista&)>& ajo)
{
    forms::seams::setModalDriver(QStringLiteral("frmTilaukset"), [&ajo](forms::Form& f) {
        auto& lista = static_cast<kolvek::frmAsiakirjaLista&>(f);
        ajo(lista);
        lista.cmdPeruuta->press();
    });
    kolvek::AvaaTilausNyt();
    QApplication::processEvents();
}

// What the shown window lists, read through its own record set.
raaka::Tulos ikkunassa(benchmark::State& state)
{
    Lista l;
    bool nakyi = false;
    avaa([&](kolvek::frmAsiakirjaLista& f) {
        nakyi = f.visible();
        jet::Recordset rs = f.datLaskut->Recordset().Clone();
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            l.lisaa(rs(QStringLiteral("Laskuntunniste")).Value().toString().toDouble());
    });
    if (!nakyi)
        raaka::hylkaa(state, "no list window");
    return l.tulos();
}

void AvaaTilaus(benchmark::State& state)
{
    yritys();
    bool nakyi = true;
    QString ensimmainen;
    for (auto _ : state) {
        avaa([&](kolvek::frmAsiakirjaLista& f) {
            nakyi = nakyi && f.visible();
            ensimmainen = f.datLaskut->Recordset()(QStringLiteral("Laskuntunniste")).Value().toString();
        });
    }
    if (!nakyi || ensimmainen != QString::number(tilauksia))
        raaka::hylkaa(state, "the list was not shown newest first");
    if (!forms::seams::failures().isEmpty())
        raaka::hylkaa(state, forms::seams::failures().join(u' ').toStdString());
    state.counters["tilauksia"] = tilauksia;
}
BENCHMARK(AvaaTilaus)->Unit(benchmark::kMillisecond);

// The same list through SQLite alone on the same file: every header row
// read, newest identifier first.
void RaakaSqlite(benchmark::State& state)
{
    yritys();
    raaka::suojaa(state, [&] {
        const raaka::Tulos ohjelman = ikkunassa(state);
        const raaka::Kanta kanta(kolvek::LaskutusTietokannanPolku);
        raaka::Lause haku(kanta, QByteArray("SELECT Laskuntunniste, * FROM Tilausotsikot "
                                            "ORDER BY CAST(Laskuntunniste AS REAL) DESC")
                                     + (raaka::vaarin() ? " LIMIT -1 OFFSET 1" : ""));
        Lista l;
        for (auto _ : state) {
            l = {};
            while (haku.rivi())
                l.lisaa(haku.teksti(0).toDouble());
            haku.nollaa();
        }
        raaka::vertaa(state, l.tulos(), ohjelman);
    });
}
BENCHMARK(RaakaSqlite)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return penkki::aja(argc, argv, [] {
        forms::detail::discardAllForms();
        jet::CloseAllDatabases();
        g_yritys.reset();
    });
}

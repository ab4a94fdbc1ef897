// Finvoice messages of 10,000 saved invoices of ten rows each into one file,
// without the envelope, through the dialog's OK: the range of the invoices'
// own numbers and the range 1 - 999,999,999, which must cost the same (the
// run takes the stored numbers, not every number of the range).
// Budget: 2 s for the run; the wide range within 10 % of it. A range of one
// invoice is also timed.
//
//   QT_QPA_PLATFORM=offscreen bench_finvoice

#include "einvoicing/finvoice/frmXmlFinvoice.h"
#include "invoicing/database/laskutuskanta.h"
#include "platform/forms/form.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "registers/cardfiles/kortistot.h"
#include "shared/database/tietokannat.h"
#include "shared/errors/virheraportti.h"
#include "shared/state/ohjelmatila.h"
#include "shell/settings/perustiedot.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int laskuja = 10000;
constexpr int riveja = 10;
constexpr int asiakkaita = 500;

QTemporaryDir* g_kansio = nullptr;

void valmistele()
{
    if (g_kansio)
        return;
    g_kansio = new QTemporaryDir;
    kolvek::YritysKansio = g_kansio->path() + QStringLiteral("/");
    kolvek::TilapaisKansio = kolvek::YritysKansio;
    kolvek::YrityksenRahayksikko = QStringLiteral("EURO");
    kolvek::LuoOletusPerustiedot();
    jet::Database a = jet::CreateDatabase(kolvek::YritysKansio + QStringLiteral("asiakas.zoc"), kolvek::JetKieliasetus);
    a.Execute(kolvek::fe_KortistonLuontilause(QStringLiteral("Asiakkaat"), kolvek::AsiakkaatSarakkeet()));
    {
        jet::Transaction t(a);
        for (int i = 1; i <= asiakkaita; ++i)
            a.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi, Koodirivi, [Y-tunnus]) VALUES (?, ?, ?, ?)"),
                      {QString::number(i), QStringLiteral("Asiakas %1").arg(i),
                       QStringLiteral("FI2112345600000785 + NDEAFIHH"), QStringLiteral("1234567-1")});
        t.Commit();
    }
    a.Close();
    kolvek::LaskutusTietokannanPolku = kolvek::YritysKansio + QStringLiteral("laskut.zeb");
    kolvek::LuoSaveTietokantaNyt(kolvek::LaskutusTietokannanPolku);
    sqlite3* db = nullptr;
    sqlite3_open(kolvek::LaskutusTietokannanPolku.toUtf8().constData(), &db);
    const auto valmis = [db](const char* sql) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        return s;
    };
    sqlite3_stmt* otsikko = valmis(
        "INSERT INTO Laskuotsikot (Istunto, Laskuntunniste, Laskunnumero, Päivämäärä, Asiakasnumero, Laskutusnimi, "
        "Laskutusosoite, Laskutuspaikka, Maksuehto, Eräpäivä, Viitenumero, Viivekorko, Loppusumma) "
        "VALUES ('x', ?1, ?2, '3.2.2005', ?3, 'Asiakas & Co Oy', 'Kuja 1', '00100 HELSINKI', '14 vrk netto', "
        "'17.2.2005', '10016', '16 %', ?4)");
    sqlite3_stmt* rivi = valmis(
        "INSERT INTO Tuoterivit (Laskuntunniste, Laskunnumero, Tuotenumero, Nimike, Määrä, Yksikkö, [a-hinta], "
        "[netto mk], [alv %], [alv mk], [brutto mk], Järjestys) VALUES (?1, ?2, 'A1', 'Tuote', 2, 'kpl', 5, 10, 24, "
        "2.4, 12.4, ?3)");
    sqlite3_stmt* alv = valmis("INSERT INTO [ALV-erittely] (Laskuntunniste, [Kanta 1: peruste], [Kanta 1: vero], "
                               "[Kanta 1: brutto], [Yhteensä: peruste], [Yhteensä: vero], [Yhteensä: brutto]) "
                               "VALUES (?1, 100, 24, 124, 100, 24, 124)");
    sqlite3_stmt* resk = valmis("INSERT INTO Reskontra (Laskuntunniste, Laskunnumero, [Laskutettu mk]) "
                                "VALUES (?1, ?2, 124)");
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (int n = 0; n < laskuja; ++n) {
        const int numero = 1001 + n;
        const std::string id = "T" + std::to_string(numero);
        const std::string nro = std::to_string(numero);
        for (int i = 0; i < riveja; ++i) {
            sqlite3_bind_text(rivi, 1, id.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(rivi, 2, nro.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(rivi, 3, std::to_string(i + 1).c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(rivi);
            sqlite3_reset(rivi);
        }
        sqlite3_bind_text(otsikko, 1, id.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(otsikko, 2, nro.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(otsikko, 3, std::to_string(n % asiakkaita + 1).c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(otsikko, 4, 124);
        sqlite3_step(otsikko);
        sqlite3_reset(otsikko);
        for (sqlite3_stmt* s : {alv, resk}) {
            sqlite3_bind_text(s, 1, id.c_str(), -1, SQLITE_TRANSIENT);
            if (s == resk)
                sqlite3_bind_text(s, 2, nro.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(s);
            sqlite3_reset(s);
        }
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    for (sqlite3_stmt* s : {otsikko, rivi, alv, resk})
        sqlite3_finalize(s);
    sqlite3_close(db);
}

void aja(benchmark::State& state, const QString& eka, const QString& vika)
{
    valmistele();
    const QString tiedosto = kolvek::YritysKansio + QStringLiteral("L.XML");
    for (auto _ : state) {
        auto& f = forms::get<kolvek::frmXmlFinvoice>();
        f.txtEkaLsno->setText(eka);
        f.txtVikaLsno->setText(vika);
        f.txtTiedosto->setText(tiedosto);
        f.txtSellerPartyIdentifier->setText(QStringLiteral("1234567-1"));
        f.txtSellerAccountIBAN(1)->setText(QStringLiteral("FI2112345600000785"));
        f.optEiToimenpiteita->setValue(true);
        f.cmdOK->press();
    }
    QFile t(tiedosto);
    state.counters["tavua"] = double(t.size());
}

void OmatNumerot(benchmark::State& state)
{
    aja(state, QStringLiteral("1001"), QString::number(1000 + laskuja));
}
BENCHMARK(OmatNumerot)->Unit(benchmark::kMillisecond)->Iterations(3);

void KokoNumeroalue(benchmark::State& state)
{
    aja(state, QStringLiteral("1"), QStringLiteral("999999999"));
}
BENCHMARK(KokoNumeroalue)->Unit(benchmark::kMillisecond)->Iterations(3);

// One invoice out of the 10,000: reads only that invoice's rows.
void YksiLasku(benchmark::State& state)
{
    aja(state, QStringLiteral("6000"), QStringLiteral("6000"));
}
BENCHMARK(YksiLasku)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // A box nobody answers must not stop the run.
    forms::seams::enable(true);
    kolvek::se_AsetaVirheraportinKuuntelija([](const kolvek::Virheraportti& r) {
        fprintf(stderr, "virhe %d %s\n", r.kutsurivi, qPrintable(r.rutiini));
    });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete g_kansio;
    return 0;
}

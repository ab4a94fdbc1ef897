// The launcher's opening of invoice entry up to the focus in the invoice
// window, over a company of 5,000 customers and 2,000 products: the main
// window, the document, the invoice window and both pick lists read to
// their ends. Budget: 1 s.
//
//   QT_QPA_PLATFORM=offscreen bench_laskunsyotto

#include "invoicing/database/laskutuskanta.h"
#include "platform/forms/form.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "registers/cardfiles/kortistot.h"
#include "shared/database/tietokannat.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "app/kytkennat.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace kolvek;

struct Yritys {
    QTemporaryDir juuri;
    QString tietokanta;

    Yritys(int asiakkaita, int tuotteita)
    {
        const QString kansio = juuri.filePath(QStringLiteral("yritys/"));
        QDir().mkpath(kansio);
        QDir().mkpath(juuri.filePath(QStringLiteral("tmp")));
        OhjelmaKansio = juuri.path() + u'/';
        YritysKansio = kansio;
        TilapaisKansio = juuri.filePath(QStringLiteral("tmp/"));
        YritysNimi = QStringLiteral("Acme Oy");
        YrityksenRahayksikko = QStringLiteral("EURO");
        TyovaiheetKaytossa = -1;

        jet::Database a = jet::CreateDatabase(kansio + QStringLiteral("asiakas.zoc"), JetKieliasetus);
        a.Execute(fe_KortistonLuontilause(QStringLiteral("Asiakkaat"), AsiakkaatSarakkeet()));
        a.Execute(QStringLiteral("CREATE TABLE Maksuehdot (Koodi TEXT (255), Teksti TEXT (255))"));
        for (const auto& [koodi, teksti] : OletusMaksuehdot())
            a.Execute(QStringLiteral("INSERT INTO Maksuehdot VALUES (?, ?)"), {vb::Variant(koodi), vb::Variant(teksti)});
        a.BeginTrans();
        for (int i = 1; i <= asiakkaita; ++i)
            a.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi, Osoite, Paikka) VALUES (?, ?, ?, ?)"),
                      {vb::Variant(QString::number(1000 + i)), vb::Variant(QStringLiteral("Asiakas %1 Oy").arg(i)),
                       vb::Variant(QStringLiteral("Katu %1").arg(i)), vb::Variant(QStringLiteral("00100 Helsinki"))});
        a.CommitTrans();
        a.Close();

        jet::Database t = jet::CreateDatabase(kansio + QStringLiteral("tuote.zup"), JetKieliasetus);
        t.Execute(fe_KortistonLuontilause(QStringLiteral("Tuotteet"), TuotteetSarakkeet()));
        t.BeginTrans();
        for (int i = 1; i <= tuotteita; ++i)
            t.Execute(QStringLiteral("INSERT INTO Tuotteet (Tuotenumero, Nimike, Yksikkö, Myyntihinta, ALVkoodi) "
                                     "VALUES (?, ?, 'kpl', ?, 22)"),
                      {vb::Variant(QStringLiteral("T%1").arg(i)), vb::Variant(QStringLiteral("Tuote %1").arg(i)),
                       vb::Variant(i * 0.75)});
        t.CommitTrans();
        t.Close();

        tietokanta = kansio + QStringLiteral("2026.zeb");
        LuoSaveTietokantaNyt(tietokanta);
        se_KytkeKoukut();
        // The services of later work that the new document reaches.
        for (Koukku<void()>* k : {&LaskeErapaiva, &LueTuoterivipaneelinPaikka, &AsiakkaanAlennusLaskulle})
            if (!k->taytetty())
                k->aseta([] {});
    }
};

void LaskunSyotonAvaus(benchmark::State& state)
{
    Yritys yritys(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        KaynnistaLaskunSyotto(yritys.tietokanta);
        state.PauseTiming();
        if (!forms::findForm(QStringLiteral("frmLasku")) || !forms::findForm(QStringLiteral("frmAsiakas"))) {
            state.SkipWithError("invoice entry did not open");
            break;
        }
        OhjelmaJatkuu = -1;
        forms::unloadAll();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    if (!forms::seams::failures().isEmpty())
        state.SkipWithError(forms::seams::failures().join(u' ').toStdString().c_str());
}
BENCHMARK(LaskunSyotonAvaus)->Args({5000, 2000})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

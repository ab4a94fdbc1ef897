// Sales by product over a year of 100,000 invoices with 500,000 rows (1,000
// products, one invoice in ten with an invoice discount), from the dialog's
// return to the final record set; the margin by product over the same data
// beside it. The output is the clipboard, a few milliseconds of the whole.
//
//   QT_QPA_PLATFORM=offscreen bench_tuotetilastot

#include "invoicing/database/laskutuskanta.h"
#include "platform/forms/application.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "shared/database/tietokannat.h"
#include "shared/state/ohjelmatila.h"
#include "statistics/dialogs/frmTilastoKysy.h"
#include "statistics/products/tuotetilastot.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Laskuja = 100000;
constexpr int RivejaLaskulla = 5;
constexpr int Tuotteita = 1000;

struct Aineisto {
    QTemporaryDir kansio;

    Aineisto()
    {
        const QString yritys = kansio.path() + QStringLiteral("/yritys/");
        QDir().mkpath(yritys);
        QDir().mkpath(kansio.path() + QStringLiteral("/tmp"));
        kolvek::YritysKansio = yritys;
        kolvek::TilapaisKansio = kansio.path() + QStringLiteral("/tmp/");
        kolvek::LaskutusTietokannanPolku = yritys + QStringLiteral("laskut.zeb");
        const QString tuotteet = yritys + QStringLiteral("tuote.zup");
        QFile perus(yritys + QStringLiteral("perus.oma"));
        perus.open(QIODevice::WriteOnly);
        perus.write(("TUOTTEET = " + tuotteet + "\r\nHINNOITTELUTAPA = netto\r\n").toLatin1());
        perus.close();

        jet::Database t = jet::CreateDatabase(tuotteet, kolvek::JetKieliasetus);
        t.Execute(QStringLiteral("CREATE TABLE Tuotteet (Tuotenumero TEXT (255), Tuoteryhmä TEXT (255), Nimike TEXT "
                                 "(255), Yksikkö TEXT (255), Ostohinta DOUBLE, Myyntihinta DOUBLE, ALVkoodi DOUBLE)"));
        t.BeginTrans();
        for (int i = 0; i < Tuotteita; ++i)
            t.Execute(QStringLiteral("INSERT INTO Tuotteet VALUES (?, ?, ?, 'kpl', ?, ?, 24)"),
                      {QString::number(1000 + i), QStringLiteral("R%1").arg(i % 20), QStringLiteral("Tuote %1").arg(i),
                       5.0 + i % 10, 10.0 + i % 10});
        t.CommitTrans();
        t.Close();

        kolvek::LuoSaveTietokantaNyt(kolvek::LaskutusTietokannanPolku);
        jet::Database l = jet::OpenDatabase(kolvek::LaskutusTietokannanPolku);
        l.BeginTrans();
        for (int n = 0; n < Laskuja; ++n) {
            const QString tunniste = QStringLiteral("T%1").arg(n, 6, 10, QLatin1Char('0'));
            const QString paiva = QStringLiteral("%1.%2.2005").arg(1 + n % 28).arg(1 + n % 12);
            double summa = 0;
            for (int r = 0; r < RivejaLaskulla; ++r) {
                const int tuote = (n * 7 + r * 131) % Tuotteita;
                const double brutto = 12.4 * (1 + r);
                summa += brutto;
                l.Execute(QStringLiteral("INSERT INTO Tuoterivit (Laskuntunniste, Päivämäärä, Tuotenumero, Tuoteryhmä, "
                                         "Määrä, [yhteensä mk], [ale mk], [netto mk], [alv mk], [brutto mk]) "
                                         "VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?, ?)"),
                          {tunniste, paiva, QString::number(1000 + tuote), QStringLiteral("R%1").arg(tuote % 20),
                           1.0 + r, brutto, brutto / 1.24, brutto - brutto / 1.24, brutto});
            }
            const double ale = n % 10 == 0 ? 10.0 : 0.0;
            l.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Päivämäärä, [Ale mk], Loppusumma) "
                                     "VALUES (?, ?, ?, ?)"),
                      {tunniste, paiva, ale, summa - ale});
        }
        l.CommitTrans();
        l.Close();

        forms::seams::setModalDriver(QStringLiteral("frmTilastoKysy"), [](forms::Form& f) {
            auto& d = static_cast<kolvek::frmTilastoKysy&>(f);
            d.txtAlkaen->setText(QStringLiteral("1.1.2005"));
            d.txtPaattyen->setText(QStringLiteral("31.12.2005"));
            d.optKaikki->setValue(true);
            d.optLeikepoydalle->setValue(true);
            d.cmdTulosta->press();
        });
    }
};

Aineisto& aineisto()
{
    static Aineisto a;
    return a;
}

void MyyntiTuotteittain(benchmark::State& state)
{
    aineisto();
    for (auto _ : state) {
        kolvek::MyyntiTuotteittainNyt();
        if (!forms::clipboardGetText().startsWith(QStringLiteral("1000\t")))
            state.SkipWithError("no report");
    }
}
BENCHMARK(MyyntiTuotteittain)->Unit(benchmark::kMillisecond)->Iterations(3);

void KatelaskelmaTuotteittain(benchmark::State& state)
{
    aineisto();
    for (auto _ : state) {
        kolvek::KatelaskelmaTuotteittainNyt();
        if (!forms::clipboardGetText().startsWith(QStringLiteral("1000\t")))
            state.SkipWithError("no report");
    }
}
BENCHMARK(KatelaskelmaTuotteittain)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

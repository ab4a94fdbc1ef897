// "Lasku t&ekstitiedostoon..." of invoice entry over a billing database of
// 500 saved invoices of five rows: from the range dialog's OK to the last
// text file written, each invoice loaded into the window and written
// through a template of its parties, its rows and totals and its VAT.
// Goal: above 200 invoices/s. The writing of one loaded invoice is also
// timed alone. Beside it raw SQLite reads the same
// invoices' headers, rows and ledger rows by the same range, in the
// table's order, and writes a file of lines for each.
//
//   QT_QPA_PLATFORM=offscreen bench_laskutxt

#include "penkkiyritys.h"
#include "raakasqlite.h"

#include "app/kytkennat.h"
#include "invoicing/options/frmLaskuTxt.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/form.h"
#include "platform/forms/seams.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/textfile.h"
#include "printouts/textfile/laskutxt.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/luvut.h"
#include "shared/values/pyoristys.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

namespace {

using namespace kolvek;

// KOLVEK_N makes the database small for its test.
const int laskuja = penkki::koko(500);

const QString Maksettava = QStringLiteral(" Maksettava ");

// Everything the text file has of an invoice: the header, the rows with
// their headings between rules, the totals and a VAT class.
QString lomakesovitus()
{
    const QString v = QString(20, u' ');
    return QStringLiteral("LASKU") + v + QStringLiteral("@LASKUNNUMERO\n@LASKUTTAJANNIMI") + v +
           QStringLiteral("@PÄIVÄMÄÄRÄ\n@LASKUTUSNIMI") + v + QStringLiteral("@ERÄPÄIVÄ\n@LASKUTUSOSOITE") + v +
           QStringLiteral("@VIITENUMERO\n@LASKUTUSPAIKKA\n\n---\n@RIVIOTSIKOT\n---\n@TUOTERIVI\n---\n"
                          "ALV @ALV1PERUSTE @ALV1VERO @ALVYHTBRUTTO\nMaksettava @LOPPUSUMMA\n");
}

struct Yritys : penkki::Yritys {
    QString kohde;
    QString lomake;

    Yritys() : penkki::Yritys({.asiakkaita = std::max(1, laskuja / 10), .tuotteita = 50})
    {
        kohde = kansio() + QStringLiteral("tekstit/");
        lomake = kansio() + QStringLiteral("teksti.lom");
        se_KytkeKoukut();
        // What later issues provide stays quiet, as in the batch print's benchmark.
        for (Koukku<void()>* k : {&LaskeErapaiva, &LueTuoterivipaneelinPaikka, &AsiakkaanAlennusLaskulle})
            if (!k->taytetty())
                k->aseta([] {});
        vb::writeTextFile(lomake, lomakesovitus());
        KaynnistaLaskunSyotto(laskutuskanta({.laskuja = laskuja}));
        forms::seams::setModalDriver(QStringLiteral("frmLaskuTxt"), [this](forms::Form& f) {
            auto& d = static_cast<frmLaskuTxt&>(f);
            d.txtKansio->setText(kohde);
            d.txtEkaLsno->setText(QStringLiteral("1"));
            d.txtVikaLsno->setText(QString::number(laskuja));
            d.txtLomakesovitus->setText(lomake);
            d.cmdOK->press();
        });
    }
};
raaka::Kerran<Yritys> yritys;

void tyhjennaKansio(const QString& kansio)
{
    QDir(kansio).removeRecursively();
    QDir().mkpath(kansio);
}

// What the run wrote: the files, and the amounts payable of their
// "Maksettava" lines summed.
raaka::Tulos kirjoitetut(const QString& kansio)
{
    double tiedostoja = 0, maksettava = 0;
    for (const QString& nimi : QDir(kansio).entryList(QDir::Files)) {
        ++tiedostoja;
        for (const QString& rivi : vb::readLines(kansio + nimi))
            if (rivi.startsWith(Maksettava))
                maksettava += yleisVal(rivi.mid(Maksettava.size()));
    }
    return {{QStringLiteral("laskuja"), tiedostoja}, {QStringLiteral("maksettava"), maksettava}};
}

void tarkistaSaumat(benchmark::State& state)
{
    if (!forms::seams::failures().isEmpty())
        raaka::hylkaa(state, forms::seams::failures().join(u' ').toStdString());
}

void Tekstitiedostoiksi500Laskua(benchmark::State& state)
{
    Yritys& y = yritys();
    double laskut = 0;
    for (auto _ : state) {
        state.PauseTiming();
        tyhjennaKansio(y.kohde);
        state.ResumeTiming();
        TulostaLaskuTxt();
        state.PauseTiming();
        const raaka::Tulos t = kirjoitetut(y.kohde);
        if (t[0].second != laskuja)
            raaka::hylkaa(state, "not a file an invoice");
        laskut += t[0].second;
        state.ResumeTiming();
    }
    state.counters["laskua/s"] = benchmark::Counter(laskut, benchmark::Counter::kIsRate);
    tarkistaSaumat(state);
}
BENCHMARK(Tekstitiedostoiksi500Laskua)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The writing alone: the invoice the run left in the window written to
// its file again and again, the load of the invoice not counted.
void YksiLaskuTekstiksi(benchmark::State& state)
{
    Yritys& y = yritys();
    tyhjennaKansio(y.kohde);
    TulostaLaskuTxt();
    for (auto _ : state)
        KirjoitaLaskuTekstitiedostoon(y.kohde, y.lomake);
    state.counters["laskua/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    tarkistaSaumat(state);
}
BENCHMARK(YksiLaskuTekstiksi)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same invoices through SQLite alone: the range's headers without
// receipts in the table's order, each one's rows and ledger row by its
// identifier, a line a row and the amount payable summed from the rows,
// each invoice's lines written to its file.
void RaakaSqlite(benchmark::State& state)
{
    Yritys& y = yritys();
    raaka::suojaa(state, [&] {
        tyhjennaKansio(y.kohde);
        TulostaLaskuTxt();
        tarkistaSaumat(state);
        const raaka::Tulos ohjelman = kirjoitetut(y.kohde);
        const QString kohde = y.kansio() + QStringLiteral("raaka/");
        const raaka::Kanta kanta(LaskutusTietokannanPolku);
        // The run's criterion, in the table's order.
        const QByteArray valilla = "substr(Laskunnumero, -1) <> 'K' AND jet_val(Laskunnumero) BETWEEN 1 AND " +
                                   QByteArray::number(laskuja);
        const QByteArray ohitus = raaka::vaarin() ? " LIMIT -1 OFFSET 1" : "";
        raaka::Lause otsikot(kanta, "SELECT Laskuntunniste, Laskunnumero, Laskutusnimi, Päivämäärä FROM Laskuotsikot "
                                    "WHERE " + valilla + " ORDER BY rowid" + ohitus);
        raaka::Lause rivit(kanta, "SELECT Tuotenumero, Nimike, Määrä, \"brutto mk\" FROM Tuoterivit "
                                  "WHERE Laskuntunniste = ?");
        raaka::Lause reskontra(kanta, "SELECT Reskontratunniste FROM Reskontra WHERE Laskuntunniste = ?");
        double tiedostoja = 0, maksettava = 0;
        for (auto _ : state) {
            state.PauseTiming();
            tyhjennaKansio(kohde);
            state.ResumeTiming();
            tiedostoja = maksettava = 0;
            while (otsikot.rivi()) {
                const QString tunniste = otsikot.teksti(0);
                const QString numero = otsikot.teksti(1);
                QStringList tekstit{QStringLiteral(" LASKU ") + numero, QLatin1Char(' ') + otsikot.teksti(2),
                                    QLatin1Char(' ') + otsikot.teksti(3)};
                // The ledger row as the load reads it, then the rows.
                for (reskontra.sido(1, tunniste); reskontra.rivi();)
                    benchmark::DoNotOptimize(reskontra.teksti(0));
                reskontra.nollaa();
                double summa = 0;
                for (rivit.sido(1, tunniste); rivit.rivi(); summa += rivit.luku(3))
                    tekstit << rivit.teksti(0) + QLatin1Char(' ') + rivit.teksti(1) + QLatin1Char(' ') +
                                   LukuTekstina(rivit.luku(2)) + QLatin1Char(' ') + LukuTekstina(rivit.luku(3));
                rivit.nollaa();
                summa = KaksDes(summa);
                tekstit << Maksettava + LukuTekstina(summa);
                QFile f(kohde + numero.right(8) + QStringLiteral(".txt"));
                if (!f.open(QIODevice::WriteOnly) ||
                    f.write(vb::encode(tekstit.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"),
                                       vb::CodePage::Ansi1252)) < 0)
                    throw raaka::Virhe("the file of invoice " + numero.toStdString() + " cannot be written");
                ++tiedostoja;
                maksettava += summa;
            }
            otsikot.nollaa();
        }
        raaka::vertaa(state,
                      {{QStringLiteral("laskuja"), tiedostoja}, {QStringLiteral("maksettava"), maksettava}},
                      ohjelman);
    });
}
BENCHMARK(RaakaSqlite)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return raaka::ajaJaSulje(argc, argv, [] { yritys.pura(); });
}

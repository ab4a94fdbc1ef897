// "Yhdistä erotintiedosto (csv) ..." into an empty customer card file: a
// file of 10,000 lines, name, address, postcode and town joined, and a
// discount, every other column fed by nothing, added through the dialog
// in one transaction; beside raw SQLite splitting the same lines and
// inserting the same rows in one transaction. Budget: 1 s.
//
//   QT_QPA_PLATFORM=offscreen bench_csvtuonti

#include "penkkiyritys.h"
#include "raakasqlite.h"

#include "platform/forms/form.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/runtime/textfile.h"
#include "registers/transfer/csvtuonti.h"
#include "registers/transfer/frmYhdistaCSV.h"
#include "shared/state/ohjelmatila.h"
#include "shell/settings/perustiedot.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// This count sizes the generated file and is also what the timed import is checked against, so
// both must come from the same constant.
const int riveja = penkki::koko(10000);

std::unique_ptr<penkki::Yritys> g_yritys;
QString g_tiedosto;

// Both benchmarks call this, and the library may enter a benchmark function more than once, so the
// company and the file are made on the first call only. KortistoRs is left unopened here;
// tyhjenna() must run before tuo().
void valmistele()
{
    if (g_yritys)
        return;
    g_yritys = std::make_unique<penkki::Yritys>(penkki::Kortistot{.asiakkaita = 1});
    kolvek::KortistoTila = QStringLiteral("asiakas");
    kolvek::KortistoTietokanta = kolvek::Perustieto(QStringLiteral("ASIAKKAAT"));
    kolvek::KortistoLahdetaulu = QStringLiteral("Asiakkaat");
    QStringList rivit;
    // For i = 1 the line is "Asiakas 1 Oy";Katu 1;33101;TAMPERE;1, with only the name in quotes.
    // Postcodes run from 33100 to 33999 and discounts from 0 to 49, so the totals in tulos()
    // depend on which lines arrived.
    for (int i = 1; i <= riveja; ++i)
        rivit << QStringLiteral("\"Asiakas %1 Oy\";Katu %1;%2;TAMPERE;%3").arg(i).arg(33100 + i % 900).arg(i % 50);
    g_tiedosto = kolvek::YritysKansio + QStringLiteral("tuonti.csv");
    vb::writeLines(g_tiedosto, rivit);
}

// The register emptied and KortistoRs opened again on it.
void tyhjenna()
{
    // The old recordset is let go before the rows are deleted, and the new one is opened
    // afterwards, so the import starts from an empty table.
    kolvek::KortistoRs = jet::Recordset();
    jet::OpenDatabase(kolvek::KortistoTietokanta).Execute(QStringLiteral("DELETE FROM Asiakkaat"));
    kolvek::KortistoRs = jet::OpenDatabase(kolvek::KortistoTietokanta)
                             .OpenRecordset(kolvek::KortistoLahdetaulu, jet::dbOpenDynaset);
}

void tuo()
{
    // The driver has to be set before the import call below, because it fills in the dialog while
    // that call is running.
    forms::seams::setModalDriver(QStringLiteral("frmYhdistaCSV"), [](forms::Form& lomake) {
        auto& f = static_cast<kolvek::frmYhdistaCSV&>(lomake);
        f.txtTiedosto->setText(g_tiedosto);
        // Fields are found by caption, so their order in the dialog doesn't matter. The numbers
        // are columns of the file counted from 1, and 0 leaves a field unfed.
        for (int i = 1; i <= f.rivienMaara(); ++i) {
            const QString nimi = f.lblKentta(i)->caption();
            f.txtLiita(i)->setText(nimi == QLatin1String("Nimi")       ? QStringLiteral("1")
                                   : nimi == QLatin1String("Osoite")  ? QStringLiteral("2")
                                   : nimi == QLatin1String("Paikka")  ? QStringLiteral("3")
                                   : nimi == QLatin1String("Alennus") ? QStringLiteral("5")
                                                                      : QStringLiteral("0"));
            // Paikka takes two columns, 3 and 4, which gives "33101 TAMPERE" for the first line.
            if (nimi == QLatin1String("Paikka"))
                f.txtLiita2(i)->setText(QStringLiteral("4"));
        }
        f.cmdAloita->press();
    });
    kolvek::se_RsYhdistaCsv(kolvek::KortistoRs);
}

// Figures that both sides must share. With 10,000 lines the discounts sum to 245,000 and 1,199
// cards match the 331 postcodes. The lengths reveal text cut or joined differently, and the last
// two counts reveal unfed columns left NULL, since NULL equals neither '' nor 0.
raaka::Tulos tulos(const raaka::Kanta& kanta)
{
    return {qMakePair(QStringLiteral("kortteja"), kanta.luku("SELECT count(*) FROM Asiakkaat")),
            qMakePair(QStringLiteral("alennukset"), kanta.luku("SELECT sum(Alennus) FROM Asiakkaat")),
            qMakePair(QStringLiteral("tampereella"),
                      kanta.luku("SELECT count(*) FROM Asiakkaat WHERE Paikka LIKE '331__ TAMPERE'")),
            qMakePair(QStringLiteral("pituudet"),
                      kanta.luku("SELECT sum(length(Nimi) + length(Osoite) + length(Paikka)) FROM Asiakkaat")),
            qMakePair(QStringLiteral("tyhjat"), kanta.luku("SELECT count(*) FROM Asiakkaat WHERE Numero = ''")),
            qMakePair(QStringLiteral("nollat"), kanta.luku("SELECT count(*) FROM Asiakkaat WHERE [Ostanut mk] = 0"))};
}

void BM_CsvTuonti(benchmark::State& state)
{
    valmistele();
    for (auto _ : state) {
        // Emptying is kept out of the time but is needed every round: without it the cards would
        // pile up and the count below would not equal riveja.
        state.PauseTiming();
        tyhjenna();
        state.ResumeTiming();
        tuo();
    }
    const raaka::Kanta kanta(kolvek::KortistoTietokanta);
    if (kanta.luku("SELECT count(*) FROM Asiakkaat") != riveja)
        raaka::hylkaa(state, "the import did not add every line");
    if (!forms::seams::failures().isEmpty())
        raaka::hylkaa(state, forms::seams::failures().join(u' ').toStdString());
    state.counters["riveja"] = riveja;
}
BENCHMARK(BM_CsvTuonti)->Unit(benchmark::kMillisecond);

void RaakaSqlite(benchmark::State& state)
{
    valmistele();
    raaka::suojaa(state, [&] {
        tyhjenna();
        tuo();
        raaka::Tulos ohjelman;
        {
            // The inner block closes this connection before the raw side opens its own.
            const raaka::Kanta kanta(kolvek::KortistoTietokanta);
            ohjelman = tulos(kanta);
        }
        kolvek::KortistoRs = jet::Recordset();
        raaka::Kanta kanta(kolvek::KortistoTietokanta);
        // Every column as the import writes it: the mapped ones, the other
        // texts empty and the other numbers 0.
        QByteArrayList sarakkeet;
        QList<bool> tekstit;
        {
            // In table_info, column 1 is the name and column 2 the declared type. sarakkeet and
            // tekstit are filled together, so one index serves both.
            raaka::Lause tiedot(kanta, "PRAGMA table_info(Asiakkaat)");
            while (tiedot.rivi()) {
                sarakkeet << tiedot.teksti(1).toUtf8();
                const QString tyyppi = tiedot.teksti(2).toUpper();
                tekstit << (tyyppi.startsWith(QLatin1String("VARCHAR")) || tyyppi.startsWith(QLatin1String("LONGTEXT")));
            }
        }
        raaka::Lause tyhjaksi(kanta, "DELETE FROM Asiakkaat");
        raaka::Lause lisays(kanta, raaka::lisayslause("Asiakkaat", sarakkeet));
        const int nimi = static_cast<int>(sarakkeet.indexOf("Nimi"));
        const int osoite = static_cast<int>(sarakkeet.indexOf("Osoite"));
        const int paikka = static_cast<int>(sarakkeet.indexOf("Paikka"));
        const int alennus = static_cast<int>(sarakkeet.indexOf("Alennus"));
        // When vaarin() is true the first line is skipped, leaving the raw side one card short so
        // that its figures differ from the program's.
        const int ohitus = raaka::vaarin() ? 1 : 0;
        for (auto _ : state) {
            state.PauseTiming();
            tyhjaksi.aja();
            state.ResumeTiming();
            // Reading and splitting the file is part of the measured time, as it is in the import.
            vb::TextFile f(g_tiedosto, vb::TextFile::Input);
            raaka::Tapahtuma t(kanta);
            QString rivi;
            int n = 0;
            while (f.readLine(rivi)) {
                if (++n <= ohitus)
                    continue;
                // The search starts past the opening quote. For the first line the closing quote
                // is at 13, so the name is the 12 characters from 1, and the rest from 15 splits
                // into address, postcode, town and discount.
                const int lainaus = static_cast<int>(rivi.indexOf(QLatin1String("\";"), 1));
                const QString ensimmainen = rivi.mid(1, lainaus - 1);
                const QStringList muut = rivi.mid(lainaus + 2).split(u';');
                for (int i = 0; i < sarakkeet.size(); ++i) {
                    // Parameters are numbered from 1, hence i + 1. Every column is bound for each
                    // row, so no value is carried over from the previous one.
                    if (i == nimi)
                        lisays.sido(i + 1, ensimmainen);
                    else if (i == osoite)
                        lisays.sido(i + 1, muut.at(0));
                    else if (i == paikka)
                        lisays.sido(i + 1, muut.at(1) + u' ' + muut.at(2));
                    else if (i == alennus)
                        lisays.sido(i + 1, muut.at(3).toDouble());
                    else if (tekstit.at(i))
                        lisays.sido(i + 1, "");
                    else
                        lisays.sido(i + 1, 0.0);
                }
                lisays.aja();
            }
            t.vahvista();
        }
        // Only the last round's cards are compared, as each round empties the table first.
        raaka::vertaa(state, tulos(kanta), ohjelman);
    });
}
BENCHMARK(RaakaSqlite)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return penkki::aja(argc, argv, [] {
        // The card file is closed before the company that holds it is destroyed.
        penkki::suljeKortisto();
        g_yritys.reset();
    });
}

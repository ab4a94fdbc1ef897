// The direct-debit request file of invoice entry over 10,000 saved invoices
// and a card file of 5,000 customers, every one a direct-debit customer:
// from the selection by number to the renamed file, each payer found by
// his number. Goal: under 1 s. Beside it raw SQLite reads the same headers
// by the same range in the table's order, finds each payer by the card
// file's index and writes the same 120-character records.
//
//   QT_QPA_PLATFORM=offscreen bench_suoraveloitus

#include "penkkiyritys.h"
#include "raakasqlite.h"

#include "einvoicing/directdebit/suoraveloitustiedosto.h"
#include "platform/jet/database.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/format.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/teksti.h"
#include "shared/values/tunnisteet.h"
#include "shell/settings/perustiedot.h"

#include <QFile>
#include <benchmark/benchmark.h>

namespace {

using namespace kolvek;

// KOLVEK_N makes the database small for its test.
const int laskuja = penkki::koko(10000);
// One account for every payer: the constructor writes it into each customer's Laskutusosoite, the
// field from which the raw side reads the payer's account.
const QString Tili = QStringLiteral("123456-785");

// The company, its database and the selection that both benchmarks share through `yritys`, so the
// program and raw SQLite work on the same invoices.
struct Yritys : penkki::Yritys {
    SvValinnat valinnat;

    // Two invoices a customer: 10,000 invoices give 5,000 customers. The floor of 1 matters when
    // KOLVEK_N is 1, where the division gives 0.
    Yritys() : penkki::Yritys({.asiakkaita = std::max(1, laskuja / 2), .tuotteita = 50, .indeksit = true})
    {
        LaskutusTietokannanPolku = laskutuskanta({.laskuja = laskuja, .reskontra = penkki::Reskontra::Ei});
        valinnat.asiakaskortisto = Perustieto(QStringLiteral("ASIAKKAAT"));
        jet::Database kortisto = jet::OpenDatabase(valinnat.asiakaskortisto);
        // No WHERE clause, so that no customer is left without an account to debit.
        kortisto.Execute(QStringLiteral("UPDATE Asiakkaat SET Laskutusosoite = '") + Tili + u'\'');
        kortisto.Close();
        valinnat.tiedosto = kansio() + QStringLiteral("suoravel.txt");
        valinnat.palvelutunnus = QStringLiteral("123456789");
        valinnat.tili = QStringLiteral("313130-1230");
        // Selection by number, from 1 to the last invoice made. The raw query repeats this range
        // as its BETWEEN, so change both together.
        valinnat.rajausLsno = true;
        valinnat.eka = QStringLiteral("1");
        valinnat.vika = QString::number(laskuja);
        // The raw record has the first three characters, "89 ", written out as a literal.
        valinnat.aihekoodi = QStringLiteral("89 lasku");
    }
};
raaka::Kerran<Yritys> yritys;

// Both sides build their result here, so names and order agree when compared; the request count
// must stay first, as the benchmark reads it by index 0.
raaka::Tulos tulos(double pyyntoja, double sentit)
{
    return {{QStringLiteral("pyyntoja"), pyyntoja}, {QStringLiteral("sentit"), sentit}};
}

// One complete run with a fresh log. The raw benchmark calls it too, for its reference result.
raaka::Tulos ohjelmanAjo(benchmark::State& state, const SvValinnat& v)
{
    SvLoki loki;
    SvLogAloita(loki, v.tiedosto);
    const SvAjonTulos t = KirjoitaSuoraveloitustiedosto(v, loki);
    if (loki.pulmia != 0)
        raaka::hylkaa(state, "the run logged problems");
    return tulos(t.pyyntoja, double(t.sentit));
}

void Suoraveloitus10000Laskua(benchmark::State& state)
{
    Yritys& y = yritys();
    raaka::Tulos t;
    for (auto _ : state)
        t = ohjelmanAjo(state, y.valinnat);
    if (t[0].second != laskuja)
        raaka::hylkaa(state, "not a request an invoice");
    state.counters["laskua/s"] =
        benchmark::Counter(double(laskuja) * double(state.iterations()), benchmark::Counter::kIsRate);
}
// Wall time counts the waits for the disk as well, and the invoices per second are then computed
// from it.
BENCHMARK(Suoraveloitus10000Laskua)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same file through SQLite alone: the headers of the range without
// receipts in the table's order, each payer by his number, the records
// written to a file renamed into place.
void RaakaSqlite(benchmark::State& state)
{
    Yritys& y = yritys();
    raaka::suojaa(state, [&] {
        // Run once before the timed loop, so the program's own time stays out of the raw figure.
        const raaka::Tulos ohjelman = ohjelmanAjo(state, y.valinnat);
        const raaka::Kanta kanta(LaskutusTietokannanPolku);
        const raaka::Kanta kortisto(y.valinnat.asiakaskortisto);
        // A deliberate error on request: the first header is dropped, 9,999 requests against
        // 10,000, and the comparison has to notice. SQLite takes OFFSET only after a LIMIT, and -1
        // means no limit.
        const QByteArray ohitus = raaka::vaarin() ? " LIMIT -1 OFFSET 1" : "";
        raaka::Lause otsikot(kanta, "SELECT Asiakasnumero, Eräpäivä, Loppusumma, Viitenumero FROM Laskuotsikot "
                                    "WHERE jet_val(Laskunnumero) BETWEEN 1 AND " + QByteArray::number(laskuja) +
                                    " AND substr(Laskunnumero, -1) <> 'K' ORDER BY rowid" + ohitus);
        raaka::Lause maksaja(kortisto, "SELECT Nimi, Laskutusosoite FROM Asiakkaat WHERE Numero = ? LIMIT 1");
        const QString kohde = y.kansio() + QStringLiteral("raaka.txt");
        const QString saajanTili = fe_konetili(y.valinnat.tili);
        double pyyntoja = 0, sentit = 0;
        for (auto _ : state) {
            // Each round starts from zero, so the totals compared at the end are those of a single
            // run.
            pyyntoja = sentit = 0;
            QByteArray sisalto = vb::encode(SvOtsikkotietue(y.valinnat.palvelutunnus, y.valinnat.tili, vb::Now(), true),
                                            vb::CodePage::Ansi1252) + "\r\n";
            while (otsikot.rivi()) {
                maksaja.sido(1, otsikot.teksti(0));
                if (!maksaja.rivi())
                    throw raaka::Virhe("a payer is missing");
                const QString tili = fe_konetili(maksaja.teksti(1));
                const qint64 maara = SvSentteina(otsikot.luku(2));
                const QString era = vb::Format(vb::Variant::fromDate(vb::CDate(otsikot.teksti(1))),
                                               QStringLiteral("yymmdd"));
                // Counted before the record is built: the first request carries number 1.
                ++pyyntoja;
                sentit += double(maara);
                // The widths make up the 120 characters: 1 + 6 + 2 + 6 + 1 + 14 + 11 + 3 + 14 + 19
                // + 20 + 23.
                const QString tietue = QStringLiteral("3") + no(QString::number(qint64(pyyntoja)), 6) +
                                       QStringLiteral("50") + era + u'0' + va(tili, 14) +
                                       no(QString::number(maara), 11) + QStringLiteral("89 ") + va(saajanTili, 14) +
                                       va(maksaja.teksti(0), 19) + no(otsikot.teksti(3), 20) + QString(23, u' ');
                // Reset only after the name has been read for the record, and before the next
                // invoice binds its customer number.
                maksaja.nollaa();
                sisalto += vb::encode(tietue, vb::CodePage::Ansi1252) + "\r\n";
            }
            otsikot.nollaa();
            // The closing record carries the count and the sum, so it can be made only after the
            // last request.
            sisalto += vb::encode(SvLopputietue(y.valinnat, int(pyyntoja), qint64(sentit)), vb::CodePage::Ansi1252) +
                       "\r\n";
            QFile f(kohde + QStringLiteral(".tmp"));
            if (!f.open(QIODevice::WriteOnly) || f.write(sisalto) != sisalto.size())
                throw raaka::Virhe("the file cannot be written");
            f.close();
            // QFile::rename does not replace an existing file, and from the second round on the
            // previous round's file is there.
            QFile::remove(kohde);
            if (!QFile::rename(kohde + QStringLiteral(".tmp"), kohde))
                throw raaka::Virhe("the file cannot be renamed");
        }
        raaka::vertaa(state, tulos(pyyntoja, sentit), ohjelman);
    });
}
BENCHMARK(RaakaSqlite)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return raaka::ajaJaSulje(argc, argv, [] { yritys.pura(); });
}

// The financing company's transfer file of 10,000 saved invoices (a tenth
// of them with a cash discount, every twentieth a credit note) through the
// dialog's write: the range of the invoices' own numbers and the range
// 1 - 999,999,999, which must cost the same (the run takes the stored
// numbers, not every number of the range).
// Budget: 1 s for the file; the wide range within 10 % of it. Beside them
// raw SQLite reads the same headers, ledger rows and customer cards and
// writes the same records; counts, totals and the files byte for byte
// are compared.
//
//   QT_QPA_PLATFORM=offscreen [KOLVEK_N=2000] bench_rahoitus

#include "penkkiyritys.h"
#include "raakasqlite.h"

#include "einvoicing/financing/frmrahoitusyhtio.h"
#include "platform/forms/form.h"
#include "platform/jet/database.h"
#include "platform/runtime/codepage.h"
#include "registers/cardfiles/kortistot.h"
#include "shared/state/ohjelmatila.h"
#include "shell/settings/perustiedot.h"

#include <QFile>
#include <QHash>
#include <benchmark/benchmark.h>

namespace {

using namespace kolvek;

constexpr int ensimmainen = 1001;
const int laskuja = penkki::koko(10000);
// A fixed moment, so that both sides write the same batch record.
constexpr double Luotu = 38425.5;

struct Yritys : penkki::Yritys {
    QString tiedosto, raakaTiedosto;

    Yritys() : penkki::Yritys({.asiakkaita = std::max(1, laskuja / 20), .indeksit = true})
    {
        LaskutusTietokannanPolku =
            laskutuskanta({.laskuja = laskuja, .rivejaLaskulla = 1, .ensimmainenNumero = ensimmainen, .vuosi = 2005});
        se_LisaaKortistonIndeksit(Perustieto(QStringLiteral("ASIAKKAAT")));
        // Cash discounts on every tenth ledger row, credit notes every twentieth.
        jet::Database kanta = jet::OpenDatabase(LaskutusTietokannanPolku);
        kanta.Execute(QStringLiteral("UPDATE [Reskontra] SET [Kassa-ale pvm] = '10.3.2005', [Kassa-mk] = "
                                     "[Laskutettu mk] - 2 WHERE Val([Laskuntunniste]) Mod 10 = 3"));
        kanta.Execute(QStringLiteral("UPDATE [Laskuotsikot] SET [Loppusumma] = -[Loppusumma] WHERE "
                                     "Val([Laskuntunniste]) Mod 20 = 7"));
        kanta.Close();
        tiedosto = kansio() + QStringLiteral("rahoitus.txt");
        raakaTiedosto = kansio() + QStringLiteral("raaka.txt");
    }
};
raaka::Kerran<Yritys> yritys;

RahoitusAsetukset asetukset(const QString& eka, const QString& vika, const QString& tiedosto)
{
    RahoitusAsetukset a;
    a.laskusta = eka;
    a.laskuun = vika;
    a.tiedosto = tiedosto;
    a.sovellustunnus = QStringLiteral("LA01");
    a.myyjanYtunnus = QStringLiteral("1234567-1");
    a.sopimusnumero = QStringLiteral("4711");
    a.rahoitusyhtio = QStringLiteral("OK");
    a.siirtaja = QStringLiteral("Penkki Oy");
    a.siirtoluettelonnumero = QStringLiteral("1");
    a.salasana = QStringLiteral("123456");
    a.ytunnuksenLahde = 4;
    return a;
}

// The written file's invoices and totals from its trailer, and its size.
raaka::Tulos tiedostonLuvut(const QString& polku)
{
    QFile f(polku);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray s = f.readAll();
    const QByteArray loppu = s.right(402);
    return {{QStringLiteral("laskuja"), loppu.mid(32, 6).toDouble()},
            {QStringLiteral("veloitukset"), loppu.mid(44, 13).toDouble() / 100},
            {QStringLiteral("hyvitykset"), loppu.mid(63, 13).toDouble() / 100},
            {QStringLiteral("tavuja"), double(s.size())}};
}

void aja(benchmark::State& state, const QString& eka, const QString& vika)
{
    Yritys& y = yritys();
    for (auto _ : state) {
        if (fe_KirjoitaRahoitustiedosto(asetukset(eka, vika, y.tiedosto), Luotu) != Ajotulos::Valmis)
            raaka::hylkaa(state, "the file was not written");
    }
    const raaka::Tulos t = tiedostonLuvut(y.tiedosto);
    if (t.isEmpty() || t[0].second != laskuja)
        raaka::hylkaa(state, "not every invoice in the file");
    for (const auto& [nimi, arvo] : t)
        state.counters[nimi.toStdString()] = arvo;
}

void OmatNumerot(benchmark::State& state)
{
    aja(state, QString::number(ensimmainen), QString::number(ensimmainen + laskuja - 1));
}
BENCHMARK(OmatNumerot)->Unit(benchmark::kMillisecond)->Iterations(5);

void KokoNumeroalue(benchmark::State& state)
{
    aja(state, QStringLiteral("1"), QStringLiteral("999999999"));
}
BENCHMARK(KokoNumeroalue)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same file through SQLite alone: the headers in the table's order
// (whole numbers of the range, the first header of each number), the
// ledger rows and cards read once into hashes, the invoices in number order.
void RaakaSqlite(benchmark::State& state)
{
    Yritys& y = yritys();
    const RahoitusAsetukset a = asetukset(QStringLiteral("1"), QStringLiteral("999999999"), y.raakaTiedosto);
    raaka::suojaa(state, [&] {
        fe_KirjoitaRahoitustiedosto(asetukset(QStringLiteral("1"), QStringLiteral("999999999"), y.tiedosto), Luotu);
        const raaka::Tulos ohjelman = tiedostonLuvut(y.tiedosto);
        raaka::Kanta kanta(LaskutusTietokannanPolku);
        raaka::Kanta kortisto(Perustieto(QStringLiteral("ASIAKKAAT")));
        raaka::Lause otsikot(kanta, "SELECT \"Laskunnumero\", \"Laskuntunniste\", \"Asiakasnumero\", "
                                    "\"Laskutusnimi\", \"Laskutusosoite\", \"Laskutuspaikka\", \"Laskutuspuhelin\", "
                                    "\"Päivämäärä\", \"Eräpäivä\", \"Loppusumma\" FROM \"Laskuotsikot\"");
        raaka::Lause reskontra(kanta, "SELECT \"Laskuntunniste\", \"Tila\", \"Kassa-ale pvm\", \"Kassa-mk\" FROM "
                                      "\"Reskontra\"");
        raaka::Lause kortit(kortisto, "SELECT \"Numero\", \"Y-tunnus\" FROM \"Asiakkaat\"");
        for (auto _ : state) {
            struct Res {
                QString pvm;
                double mk = 0;
                int rivit = 0;
            };
            QHash<QString, Res> res;
            while (reskontra.rivi()) {
                const QString tila = reskontra.teksti(1).trimmed();
                if (tila == QLatin1String("4") || tila == QLatin1String("7") || tila == QLatin1String("8"))
                    continue;
                Res& r = res[reskontra.teksti(0)];
                r.pvm = reskontra.teksti(2);
                r.mk = reskontra.luku(3);
                ++r.rivit;
            }
            reskontra.nollaa();
            QHash<QString, QString> ytunnus;
            while (kortit.rivi())
                if (!ytunnus.contains(kortit.teksti(0)))
                    ytunnus.insert(kortit.teksti(0), kortit.teksti(1));
            kortit.nollaa();
            QMap<qint64, RahoitettavaLasku> valilla;
            while (otsikot.rivi()) {
                const QString numero = otsikot.teksti(0);
                bool ok = false;
                const qint64 n = numero.toLongLong(&ok);
                if (!ok || QString::number(n) != numero || n < 1 || n > 999999999 || valilla.contains(n))
                    continue;
                RahoitettavaLasku l;
                l.laskunnumero = numero;
                l.asiakasnumero = otsikot.teksti(2);
                l.nimi = otsikot.teksti(3);
                l.osoite = otsikot.teksti(4);
                l.paikka = otsikot.teksti(5);
                l.puhelin = otsikot.teksti(6);
                l.paivamaara = otsikot.teksti(7);
                l.erapaiva = otsikot.teksti(8);
                l.loppusumma = otsikot.luku(9);
                const Res r = res.value(otsikot.teksti(1));
                l.kassaAlePvm = r.pvm;
                l.kassaMk = r.mk;
                l.ytunnus = ytunnus.value(l.asiakasnumero);
                valilla.insert(n, l);
            }
            otsikot.nollaa();
            if (raaka::vaarin() && !valilla.isEmpty())
                valilla.erase(valilla.begin());
            QByteArray ulos;
            const auto rivi = [&](const QString& t) { ulos += vb::encode(t, vb::CodePage::Ansi1252) + "\r\n"; };
            rivi(fe_RahoitusEraTietue(a, Luotu));
            RahoitusSummat summat;
            for (const RahoitettavaLasku& l : valilla) {
                rivi(fe_RahoitusOstajaTietue(a, l));
                rivi(fe_RahoitusLaskuTietue(a, l));
                summat.lisaa(l.loppusumma);
            }
            rivi(fe_RahoitusLoppuTietue(a, Luotu, summat));
            QFile f(y.raakaTiedosto);
            if (!f.open(QIODevice::WriteOnly) || f.write(ulos) != ulos.size())
                throw raaka::Virhe("the raw file cannot be written");
        }
        if (raaka::vertaa(state, tiedostonLuvut(y.raakaTiedosto), ohjelman)) {
            QFile o(y.tiedosto), r(y.raakaTiedosto);
            if (!o.open(QIODevice::ReadOnly) || !r.open(QIODevice::ReadOnly) || o.readAll() != r.readAll())
                raaka::hylkaa(state, "the raw file differs from the program's");
        }
    });
}
BENCHMARK(RaakaSqlite)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return penkki::aja(argc, argv, [] { yritys.pura(); });
}

// Reference payments: a bank file of 10,000 payment records against a
// ledger of 100,000 open invoices with distinct references (about 5 %
// partial, 5 % over, 1 % unmatched, some references paid twice). Each
// phase of the run on its own: reading the file into the work database,
// the corrections (which end with the separation of unmatched payments),
// the separation alone, and the proposal; then the phases together. Beside
// them raw SQLite doing the program's matching and its booking, on the
// program's tables with its settings, and failing when its result differs
// from the program's. KOLVEK_N: the invoices of the ledger (a tenth as many
// payments).
// Budget: the whole run, booking included, under 1 s.
//
//   QT_QPA_PLATFORM=offscreen bench_viitesuoritukset

#include "penkkiyritys.h"

#include "payments/booking/ktlkirjaus.h"
#include "payments/matching/ktlkohdistus.h"
#include "payments/reader/ktltiedosto.h"
#include "platform/jet/database.h"
#include "platform/runtime/textfile.h"
#include "raakasqlite.h"
#include "shared/state/ohjelmatila.h"
#include "shell/settings/rsperustiedot.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QVariant>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <vector>

namespace {

// KOLVEK_N makes the run small for its test.
const int laskuja = penkki::koko(100000);
const int maksuja = laskuja / 10;

// Invoice `lasku` (0 to 99,999) of the file is the ledger's invoice lasku + 1.
QString viite(int lasku)
{
    return penkki::viitenumero(lasku + 1);
}

double avoinna(int lasku)
{
    return penkki::loppusumma(lasku + 1, 5, 0);
}

struct Tietue {
    QString viite;
    qint64 sentit;
};

// The payments of the file: every tenth invoice, some partly, some over,
// some in two payments, some of references nobody knows.
QList<Tietue> maksut()
{
    QList<Tietue> t;
    for (int k = 0; t.size() < maksuja; ++k) {
        const int lasku = k * 10 % laskuja;
        const qint64 sentit = qRound64(avoinna(lasku) * 100);
        if (k % 100 == 0)
            t << Tietue{QStringLiteral("9") + viite(lasku), sentit};
        else if (k % 20 == 1)
            t << Tietue{viite(lasku), sentit - 1000};
        else if (k % 20 == 2)
            t << Tietue{viite(lasku), sentit + 500};
        else if (k % 50 == 3)
            t << Tietue{viite(lasku), sentit / 2} << Tietue{viite(lasku), sentit - sentit / 2};
        else
            t << Tietue{viite(lasku), sentit};
    }
    t.resize(maksuja);
    return t;
}

QStringList tiedostonRivit()
{
    QStringList rivit{QStringLiteral("0250311") + QString(15, QLatin1Char(' ')) + QStringLiteral("1") +
                      QString(67, QLatin1Char(' '))};
    qint64 summa = 0;
    for (const Tietue& t : maksut()) {
        rivit << QStringLiteral("3") + QStringLiteral("12345600000785") + QStringLiteral("250311250310") +
                     QStringLiteral("ARK").leftJustified(16) + t.viite.rightJustified(20, QLatin1Char('0')) +
                     QStringLiteral("MAKSAJA").leftJustified(12) + QStringLiteral("1A") +
                     QString::number(t.sentit).rightJustified(10, QLatin1Char('0')) + QStringLiteral("0A ");
        summa += t.sentit;
    }
    rivit << QStringLiteral("9") + QString::number(maksuja).rightJustified(6, QLatin1Char('0')) +
                 QString::number(summa).rightJustified(11, QLatin1Char('0')) + QString(17, QLatin1Char('0'));
    return rivit;
}

// The company, its ledger of open invoices and the bank's file, made once.
struct Yritys : penkki::Yritys {
    QString tiedosto;

    // The ledger as made, for the booking to start from each time.
    static QString alku() { return kolvek::YritysKansio + QStringLiteral("laskut-alku.zeb"); }

    Yritys()
    {
        kolvek::ReskontraTietokanta = laskutuskanta({.laskuja = laskuja, .vainReskontra = true});
        QFile::copy(kolvek::ReskontraTietokanta, alku());
        tiedosto = kolvek::YritysKansio + QStringLiteral("pankki.ktl");
        vb::writeLines(tiedosto, tiedostonRivit());
    }
};

Yritys& yritys()
{
    static Yritys y;
    return y;
}

// The run up to the phase measured.
void lue()
{
    kolvek::LuoKTLapuDB();
    if (!kolvek::PoimiKTLtiedot(yritys().tiedosto))
        throw std::runtime_error("the file was not read");
}

void Luku(benchmark::State& state)
{
    yritys();
    for (auto _ : state)
        lue();
}
BENCHMARK(Luku)->Unit(benchmark::kMillisecond);

void OikaisuJaErottelu(benchmark::State& state)
{
    yritys();
    for (auto _ : state) {
        state.PauseTiming();
        lue();
        state.ResumeTiming();
        kolvek::OikaiseKTLtiedot();
    }
}
BENCHMARK(OikaisuJaErottelu)->Unit(benchmark::kMillisecond);

void Erottelu(benchmark::State& state)
{
    yritys();
    for (auto _ : state) {
        state.PauseTiming();
        lue();
        state.ResumeTiming();
        kolvek::EriytaLoytymattomat();
    }
}
BENCHMARK(Erottelu)->Unit(benchmark::kMillisecond);

void Ehdotus(benchmark::State& state)
{
    yritys();
    for (auto _ : state) {
        state.PauseTiming();
        lue();
        kolvek::OikaiseKTLtiedot();
        state.ResumeTiming();
        kolvek::PaivitaKTLapu();
    }
}
BENCHMARK(Ehdotus)->Unit(benchmark::kMillisecond);

void KaikkiVaiheet(benchmark::State& state)
{
    yritys();
    for (auto _ : state) {
        lue();
        kolvek::OikaiseKTLtiedot();
        kolvek::PaivitaKTLapu();
    }
}
BENCHMARK(KaikkiVaiheet)->Unit(benchmark::kMillisecond);

// The raw side's work, as the program does it with the default rules (no
// interest, no cash discount, no tolerance): the bank file read and parsed,
// the open rows of its references read once from the ledger, each payment
// split against what its invoice still has open, the matched ones written
// into the work file's KTL and the rest into Löytymättömät, in one
// transaction. The tables are the program's own, read from its work file.
namespace raakana {

// A bank date YYMMDD of this century as a day number.
double pankkipaiva(const QString& t)
{
    return double(QDate(1899, 12, 30).daysTo(QDate(2000 + t.left(2).toInt(), t.mid(2, 2).toInt(), t.mid(4, 2).toInt())));
}

QString paivaTekstina(double paiva)
{
    return QDate(1899, 12, 30).addDays(qint64(paiva)).toString(QStringLiteral("d.M.yyyy"));
}

struct Maksu {
    QString tietuetunnus, tilinumero, arkisto, viite, asiakas, nimilahde, oikaisu, valitys;
    double kirjaus = 0, maksu = 0, markkaa = 0;
};

QList<Maksu> luePankkitiedosto(const QString& polku)
{
    QFile f(polku);
    if (!f.open(QIODevice::ReadOnly))
        throw raaka::Virhe("the bank file");
    QList<Maksu> maksut;
    for (const QByteArray& raaka : f.readAll().split('\n')) {
        const QString rivi = QString::fromLatin1(raaka).trimmed();
        // Payment records; a returned one is not booked.
        if (rivi.isEmpty() || !QStringLiteral("357").contains(rivi.front()))
            continue;
        const QString syy = rivi.mid(89, 1).trimmed();
        if (!syy.isEmpty() && syy != QLatin1String("0"))
            continue;
        Maksu m;
        m.tietuetunnus = rivi.left(1);
        m.tilinumero = rivi.mid(1, 14);
        m.kirjaus = pankkipaiva(rivi.mid(15, 6));
        m.maksu = pankkipaiva(rivi.mid(21, 6));
        m.arkisto = rivi.mid(27, 16);
        QString viite = rivi.mid(43, 20).trimmed();
        while (viite.startsWith(u'0'))
            viite.remove(0, 1);
        m.viite = viite;
        m.asiakas = rivi.mid(63, 13).trimmed();
        m.nimilahde = rivi.mid(76, 1);
        m.markkaa = rivi.mid(77, 10).toLongLong() / 100.0;
        m.oikaisu = rivi.mid(87, 1);
        m.valitys = rivi.mid(88, 1);
        if (m.oikaisu != QLatin1String("0"))
            m.markkaa = -m.markkaa;
        maksut << m;
    }
    return maksut;
}

// An open ledger row as the proposal copies it.
struct Avoin {
    QString tunniste, tila, numero, kassaPvm, kassaMk, era, karhu;
    bool kassaMkTyhja = true;
    double avoinna = 0;
    double erapaiva = 0;
};

double erapaivana(const QString& teksti)
{
    const QDate d = QDate::fromString(teksti, QStringLiteral("d.M.yyyy"));
    return d.isValid() ? double(QDate(1899, 12, 30).daysTo(d)) : 1e9;
}

double senteiksi(double x)
{
    return double(std::llround(x * 100)) / 100;
}

// The matching of the whole file into the new work file `polku`.
void kohdista(const QString& polku, const QString& pankkitiedosto, const QByteArray& ktl, const QByteArray& loytymattomat)
{
    QFile::remove(polku);
    raaka::Kanta kanta = raaka::Kanta::luo(polku);
    kanta.suorita(ktl);
    kanta.suorita(loytymattomat);
    QList<Maksu> maksut = luePankkitiedosto(pankkitiedosto);
    // A correction takes away the payment it cancels.
    QSet<int> pois;
    for (int i = 0; i < maksut.size(); ++i) {
        if (maksut[i].oikaisu != QLatin1String("1"))
            continue;
        for (int j = 0; j < maksut.size(); ++j) {
            if (!pois.contains(j) && maksut[j].oikaisu == QLatin1String("0") && maksut[j].viite == maksut[i].viite &&
                maksut[j].markkaa == -maksut[i].markkaa) {
                pois << i << j;
                break;
            }
        }
    }
    QSet<QString> viitteet;
    for (const Maksu& m : maksut)
        viitteet.insert(m.viite.toUpper());
    QHash<QString, Avoin> avoimet;
    {
        kanta.liita(kolvek::ReskontraTietokanta, "r");
        raaka::Lause l(kanta, "SELECT Viitenumero, Reskontratunniste, Tila, Laskunnumero, \"Kassa-ale pvm\", "
                              "\"Kassa-mk\", Eräpäivä, \"Monesko karhu\", \"Avoinna mk\" FROM r.Reskontra "
                              "WHERE Tila = '1' OR Tila = '2'");
        while (l.rivi()) {
            const QString viite = l.teksti(0).toUpper();
            if (!viitteet.contains(viite))
                continue;
            Avoin a{l.teksti(1), l.teksti(2), l.teksti(3), l.tyhja(4) ? QString() : l.teksti(4),
                    l.tyhja(5) ? QString() : l.teksti(5), l.tyhja(6) ? QString() : l.teksti(6),
                    l.tyhja(7) ? QString() : l.teksti(7)};
            a.kassaMkTyhja = l.tyhja(5);
            a.avoinna = l.luku(8);
            a.erapaiva = erapaivana(a.era);
            // The earliest due date of the reference takes its payments.
            const auto vanha = avoimet.constFind(viite);
            if (vanha == avoimet.cend() || a.erapaiva < vanha->erapaiva)
                avoimet.insert(viite, a);
        }
    }
    kanta.suorita("DETACH r");
    raaka::Tapahtuma tapahtuma(kanta);
    const QByteArrayList tiedoston = {
        "Tietuetunnus", "Tilinumero", "Kirjauspäivä", "Maksupäivä", "Arkistointitunnus", "Viitenumero",
        "Asiakas",      "Nimilähde",  "Markkaa",      "Oikaisutunnus", "Välitystapa",    "EpäonnSyy"};
    raaka::Lause kohdistettu(
        kanta, raaka::lisayslause("KTL", {"Tietuetunnus", "Tilinumero", "Kirjauspäivä", "Maksupäivä", "Arkistointitunnus",
                              "Viitenumero", "Asiakas", "Nimilähde", "Markkaa", "Oikaisutunnus", "Välitystapa",
                              "EpäonnSyy", "Reskontratunniste", "Tila", "Laskunnumero", "Kassa-ale pvm", "Kassa-mk",
                              "Eräpäivä", "Avoinna mk", "Monesko karhu", "Suoritusta mk", "Kassa-aleksi mk",
                              "Ylikoroksi mk", "Perintäkuluksi mk", "Ensuksi mk", "Avoimeksi mk"}));
    raaka::Lause loytymaton(kanta, raaka::lisayslause("Löytymättömät", tiedoston));
    QHash<QString, double> jaaAuki;
    for (int i = raaka::vaarin() ? 1 : 0; i < maksut.size(); ++i) {
        if (pois.contains(i))
            continue;
        const Maksu& m = maksut[i];
        const QString viite = m.viite.toUpper();
        const auto osuma = avoimet.constFind(viite);
        raaka::Lause& l = osuma == avoimet.cend() ? loytymaton : kohdistettu;
        l.sido(1, m.tietuetunnus).sido(2, m.tilinumero).sido(3, m.kirjaus).sido(4, m.maksu).sido(5, m.arkisto);
        l.sido(6, m.viite).sido(7, m.asiakas).sido(8, m.nimilahde).sido(9, m.markkaa).sido(10, m.oikaisu);
        l.sido(11, m.valitys).sido(12, "0");
        if (osuma != avoimet.cend()) {
            const auto aiempi = jaaAuki.constFind(viite);
            const double A = aiempi != jaaAuki.cend() ? *aiempi : osuma->avoinna;
            const double P = m.markkaa;
            const double S = senteiksi(std::min(P, A));
            const double E = P > A ? senteiksi(P - A) : 0;
            const double R = A > P ? senteiksi(A - P) : 0;
            l.sido(13, osuma->tunniste).sido(14, osuma->tila).sido(15, osuma->numero);
            l.sidoTaiNull(16, osuma->kassaPvm);
            l.sidoTaiNull(17, osuma->kassaMkTyhja ? QString() : osuma->kassaMk);
            l.sidoTaiNull(18, osuma->era);
            l.sido(19, A);
            l.sidoTaiNull(20, osuma->karhu);
            l.sido(21, S).sido(22, 0.0).sido(23, 0.0).sido(24, 0.0).sido(25, E).sido(26, R);
            jaaAuki[viite] = R;
        }
        l.aja();
    }
    tapahtuma.vahvista();
}

// What the proposal left in a work file: rows matched and not, and the
// sums of the split.
raaka::Tulos ehdotus(const QString& polku)
{
    raaka::Kanta kanta(polku);
    raaka::Lause l(kanta, "SELECT count(*), total(Markkaa), total(\"Suoritusta mk\"), total(\"Ensuksi mk\"), "
                          "total(\"Avoimeksi mk\"), count(DISTINCT Reskontratunniste), "
                          "(SELECT count(*) FROM \"Löytymättömät\") FROM KTL");
    l.rivi();
    return {{QStringLiteral("kohdistettu"), l.luku(0)},      {QStringLiteral("maksettu"), l.luku(1)},
            {QStringLiteral("suoritusta"), l.luku(2)},       {QStringLiteral("ensuksi"), l.luku(3)},
            {QStringLiteral("avoimeksi"), l.luku(4)},        {QStringLiteral("laskuja"), l.luku(5)},
            {QStringLiteral("loytymattomia"), l.luku(6)}};
}

} // namespace raakana

void RaakaSqlite(benchmark::State& state)
{
    yritys();
    raaka::suojaa(state, [&] {
        // The program's run once: its tables to make, its result to match.
        lue();
        kolvek::OikaiseKTLtiedot();
        kolvek::PaivitaKTLapu();
        jet::CloseAllDatabases();
        const raaka::Tulos ohjelman = raakana::ehdotus(kolvek::KTLapuDB);
        QByteArray ktl, loytymattomat;
        {
            raaka::Kanta ohjelmanKanta(kolvek::KTLapuDB);
            ktl = ohjelmanKanta.luontilause("KTL");
            loytymattomat = ohjelmanKanta.luontilause("Löytymättömät");
        }
        const QString polku = kolvek::YritysKansio + QStringLiteral("raaka.tmp");
        for (auto _ : state)
            raakana::kohdista(polku, yritys().tiedosto, ktl, loytymattomat);
        raaka::vertaa(state, raakana::ehdotus(polku), ohjelman);
    });
}
BENCHMARK(RaakaSqlite)->Unit(benchmark::kMillisecond);

// The ledger as it was before any booking.
void reskontraAlkuun()
{
    jet::CloseAllDatabases();
    QFile::remove(kolvek::ReskontraTietokanta);
    QFile::copy(Yritys::alku(), kolvek::ReskontraTietokanta);
}

void Kirjaus(benchmark::State& state)
{
    yritys();
    for (auto _ : state) {
        state.PauseTiming();
        reskontraAlkuun();
        lue();
        kolvek::OikaiseKTLtiedot();
        kolvek::PaivitaKTLapu();
        state.ResumeTiming();
        if (!kolvek::KirjaaKTLreskontraan())
            throw std::runtime_error("the booking failed");
    }
}
BENCHMARK(Kirjaus)->Unit(benchmark::kMillisecond);

void KaikkiVaiheetKirjauksineen(benchmark::State& state)
{
    yritys();
    for (auto _ : state) {
        state.PauseTiming();
        reskontraAlkuun();
        state.ResumeTiming();
        lue();
        kolvek::OikaiseKTLtiedot();
        kolvek::PaivitaKTLapu();
        kolvek::KirjaaKTLreskontraan();
    }
}
BENCHMARK(KaikkiVaiheetKirjauksineen)->Unit(benchmark::kMillisecond);

// The raw side's booking of the proposal as the program books it: the
// proposal read from the work file; in one transaction on the ledger the
// next identifier looked up, the identities booked before read, the open
// rows of the file's references read with their rowids, each payment
// booked on its invoice's open row (a partly paid row kept as history and
// copied), an advance row for each overpayment and the payment's identity
// added; then the voucher counter written.
namespace raakana {

struct Ehdotettu {
    QString tilinumero, arkisto, viite, oikaisu, tunniste;
    QVariant maksupaiva;
    double kirjaus = 0, markkaa = 0, S = 0, K = 0, Y = 0, E = 0, R = 0;
};

QString tunnistus(const Ehdotettu& r)
{
    const QString paiva = r.maksupaiva.isNull()
                              ? QString()
                              : QDate(1899, 12, 30).addDays(qint64(r.maksupaiva.toDouble())).toString(Qt::ISODate);
    return r.tilinumero.trimmed() + u'|' + r.arkisto.trimmed() + u'|' + paiva + u'|' + r.viite.trimmed() + u'|' +
           QString::number(std::llround(r.markkaa * 100)) + u'|' + r.oikaisu.trimmed();
}

std::vector<Ehdotettu> lueEhdotus(const QString& polku)
{
    std::vector<Ehdotettu> rivit;
    raaka::Kanta apu(polku);
    raaka::Lause l(apu, "SELECT Tilinumero, Arkistointitunnus, Maksupäivä, Kirjauspäivä, Viitenumero, Markkaa, "
                        "Oikaisutunnus, Reskontratunniste, \"Suoritusta mk\", \"Kassa-aleksi mk\", "
                        "\"Ylikoroksi mk\", \"Ensuksi mk\", \"Avoimeksi mk\" FROM KTL");
    while (l.rivi()) {
        Ehdotettu r{l.teksti(0), l.teksti(1), l.teksti(4), l.teksti(6), l.teksti(7),
                    l.tyhja(2) ? QVariant() : QVariant(l.luku(2))};
        r.kirjaus = l.luku(3);
        r.markkaa = l.luku(5);
        r.S = l.luku(8);
        r.K = l.luku(9);
        r.Y = l.luku(10);
        r.E = l.luku(11);
        r.R = l.luku(12);
        rivit.push_back(r);
    }
    return rivit;
}

struct Kirjausasetukset {
    QByteArray kirjatutLuonti;   // the identity table as the program makes it
    QString tositelaskuri, istunto, teksti, tiedosto, pankkitili, kassaAleTili, korkotili;
};

void kirjaa(const QString& tyotiedosto, const Kirjausasetukset& a)
{
    std::vector<Ehdotettu> rivit = lueEhdotus(tyotiedosto);
    if (raaka::vaarin() && !rivit.empty())
        rivit.erase(rivit.begin());
    raaka::Kanta kanta(kolvek::ReskontraTietokanta);
    raaka::Tapahtuma tapahtuma(kanta);
    qint64 seuraavaTunniste = qint64(kanta.luku("SELECT max(jet_val(Reskontratunniste)) FROM Reskontra")) + 1;
    raaka::Laskuri tositteet(a.tositelaskuri);
    qint64 tosite = qint64(tositteet.arvo()) + 1;
    qint64 viimeisinTosite = -1;
    kanta.suorita(a.kirjatutLuonti);
    QSet<QString> kirjatut;
    {
        raaka::Lause l(kanta, "SELECT Tunnistus FROM \"KTL-kirjatut\"");
        while (l.rivi())
            kirjatut.insert(l.teksti(0));
    }
    // Each invoice's open row: the one of the largest identifier.
    struct Lasku {
        qint64 avoin = -1, viimeisin = -1;
        double suurin = -1;
    };
    QHash<QString, QString> laskuTunnisteelle;
    QHash<QString, Lasku> laskut;
    kanta.liita(tyotiedosto, "w");
    {
        raaka::Lause l(kanta, "SELECT rowid, Reskontratunniste, Laskuntunniste FROM Reskontra WHERE (Tila = '1' OR "
                              "Tila = '2') AND Viitenumero IN (SELECT Viitenumero FROM w.KTL)");
        while (l.rivi()) {
            laskuTunnisteelle.insert(l.teksti(1), l.teksti(2));
            Lasku& lasku = laskut[l.teksti(2)];
            const double n = l.teksti(1).toDouble();
            if (n > lasku.suurin) {
                lasku.suurin = n;
                lasku.avoin = lasku.viimeisin = l.kokonaisluku(0);
            }
        }
    }
    raaka::Lause rivinTila(kanta, "SELECT Tila, \"Viimeisin suoritus numero\" FROM Reskontra WHERE rowid = ?");
    raaka::Lause historiaksi(kanta, "UPDATE Reskontra SET Tila = '4' WHERE rowid = ?");
    raaka::Lause kopio(kanta, "INSERT INTO Reskontra SELECT * FROM Reskontra WHERE rowid = ?");
    raaka::Lause maksu(kanta,
                       "UPDATE Reskontra SET Reskontratunniste = coalesce(?1, Reskontratunniste), "
                       "\"Suorituksen istunto\" = ?2, \"Viimeisin suoritus numero\" = ?3, "
                       "\"Viimeisin suorituspäivä\" = ?4, \"Viimeisin suoritus mk\" = ?5, Pankkitili = ?6, "
                       "\"Suorituksen tositenumero\" = ?7, Tila = ?8, \"Avoinna mk\" = ?9, \"Suoritusta mk\" = ?10, "
                       "\"Kassa-alea mk\" = ?11, \"Kassa-ale tili\" = ?12, \"Ylikorkoa mk\" = ?13, Korkotili = ?14, "
                       "\"Vapaa teksti\" = ?15 WHERE rowid = ?16");
    raaka::Lause ennakko(
        kanta, "INSERT INTO Reskontra (Istunto, Tila, Asiakasnumero, \"Asiakkaan nimi\", \"Asiakkaan lisänimi\", "
               "\"Asiakkaan osoite\", \"Asiakkaan paikka\", \"Asiakkaan puhelin\", Reskontratunniste, Laskuntunniste, "
               "Laskunnumero, \"Avoinna mk\", \"Viimeisin suorituspäivä\", \"Laskun pvm\", \"Vapaa teksti\", "
               "\"Suorituksen tositenumero\", \"Viimeisin suoritus mk\", Pankkitili) "
               "SELECT ?1, '7', Asiakasnumero, \"Asiakkaan nimi\", \"Asiakkaan lisänimi\", \"Asiakkaan osoite\", "
               "\"Asiakkaan paikka\", \"Asiakkaan puhelin\", ?2, '0', 'ENSU', ?3, ?4, ?5, ?6, ?8, ?9, ?10 "
               "FROM Reskontra WHERE rowid = ?7");
    raaka::Lause tunnistukset(kanta, "INSERT INTO \"KTL-kirjatut\" (Tunnistus, Tilinumero, Arkistointitunnus, "
                                     "Maksupäivä, Viitenumero, Markkaa, Oikaisutunnus, Istunto, Tiedosto) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // The advance row carries its payment's voucher, the advance and the bank's account.
    const auto lisaaEnnakko = [&](qint64 rivi, double ensu, qint64 maksunTosite, const QString& paiva,
                                  bool suorituspaivaMyos) {
        ennakko.sido(1, a.istunto).sido(2, QString::number(seuraavaTunniste++)).sido(3, -ensu);
        if (suorituspaivaMyos)
            ennakko.sido(4, paiva);
        else
            ennakko.sidoNull(4);
        ennakko.sido(5, paiva).sido(6, a.teksti).sido(7, rivi).sido(8, QString::number(maksunTosite));
        ennakko.sido(9, ensu).sido(10, a.pankkitili).aja();
    };
    for (const Ehdotettu& r : rivit) {
        const QString tunnus = tunnistus(r);
        if (kirjatut.contains(tunnus))
            throw raaka::Virhe("a payment booked before");
        const auto laskulle = laskuTunnisteelle.constFind(r.tunniste);
        if (laskulle == laskuTunnisteelle.cend())
            throw raaka::Virhe("a payment without its open row");
        Lasku& lasku = laskut[*laskulle];
        const QString paiva = paivaTekstina(r.kirjaus);
        if (lasku.avoin < 0) {
            // Only a payment wholly advance still books on a closed invoice,
            // under a voucher of its own.
            if (r.E <= 0 || std::llround(r.E * 100) < std::llround(r.markkaa * 100))
                throw raaka::Virhe("a payment the program would move to the unmatched");
            lisaaEnnakko(lasku.viimeisin, r.E, tosite, paiva, true);
            viimeisinTosite = tosite++;
        } else {
            rivinTila.sido(1, lasku.avoin);
            if (!rivinTila.rivi())
                throw raaka::Virhe("an open row went missing");
            const QString tila = rivinTila.teksti(0);
            const int aiempi = rivinTila.teksti(1).toInt();
            rivinTila.nollaa();
            int numero = 1;
            QString uusiTunniste;
            if (tila != QLatin1String("1")) {
                numero = aiempi + 1;
                historiaksi.sido(1, lasku.avoin).aja();
                kopio.sido(1, lasku.avoin).aja();
                lasku.avoin = lasku.viimeisin = sqlite3_last_insert_rowid(kanta.h());
                uusiTunniste = QString::number(seuraavaTunniste++);
            }
            const bool jatko = !uusiTunniste.isNull();
            if (jatko)
                maksu.sido(1, uusiTunniste);
            else
                maksu.sidoNull(1);
            maksu.sido(2, a.istunto).sido(3, QString::number(numero)).sido(4, paiva).sido(5, r.markkaa);
            maksu.sido(6, a.pankkitili).sido(7, QString::number(tosite)).sido(8, r.R > 0 ? "2" : "3");
            maksu.sido(9, r.R).sido(10, r.S).sido(11, r.K).sido(12, a.kassaAleTili).sido(13, r.Y);
            maksu.sido(14, a.korkotili).sido(15, a.teksti).sido(16, lasku.avoin).aja();
            viimeisinTosite = tosite++;
            const qint64 rivi = lasku.avoin;
            if (r.R <= 0)
                lasku.avoin = -1;
            if (r.E > 0)
                lisaaEnnakko(rivi, r.E, viimeisinTosite, paiva, !jatko);
        }
        tunnistukset.sido(1, tunnus).sido(2, r.tilinumero).sido(3, r.arkisto);
        if (r.maksupaiva.isNull())
            tunnistukset.sidoNull(4);
        else
            tunnistukset.sido(4, r.maksupaiva.toDouble());
        tunnistukset.sido(5, r.viite).sido(6, r.markkaa).sido(7, r.oikaisu).sido(8, a.istunto);
        tunnistukset.sido(9, a.tiedosto).aja();
    }
    tapahtuma.vahvista();
    if (viimeisinTosite >= 0)
        tositteet.kirjoita(QString::number(viimeisinTosite));
}

// What a booking left in the ledger.
raaka::Tulos kirjaus()
{
    raaka::Kanta kanta(kolvek::ReskontraTietokanta);
    raaka::Lause l(kanta, "SELECT sum(Tila = '1'), sum(Tila = '2'), sum(Tila = '3'), sum(Tila = '4'), "
                          "sum(Tila = '7'), total(\"Avoinna mk\"), total(\"Suoritusta mk\"), "
                          "total(\"Kassa-alea mk\"), max(jet_val(Reskontratunniste)), "
                          "(SELECT count(*) FROM \"KTL-kirjatut\"), total(\"Viimeisin suoritus mk\"), "
                          "count(DISTINCT \"Suorituksen tositenumero\") FROM Reskontra");
    l.rivi();
    return {{QStringLiteral("avoimia"), l.luku(0)},       {QStringLiteral("osittain"), l.luku(1)},
            {QStringLiteral("maksettuja"), l.luku(2)},    {QStringLiteral("historiaa"), l.luku(3)},
            {QStringLiteral("ennakoita"), l.luku(4)},     {QStringLiteral("avoinna"), l.luku(5)},
            {QStringLiteral("suoritusta"), l.luku(6)},    {QStringLiteral("kassa_alea"), l.luku(7)},
            {QStringLiteral("suurin_tunniste"), l.luku(8)}, {QStringLiteral("kirjattuja"), l.luku(9)},
            {QStringLiteral("maksettu"), l.luku(10)},     {QStringLiteral("tositteita"), l.luku(11)}};
}

} // namespace raakana

// The program's proposal of the file, on the ledger as made.
void ehdotaAlusta()
{
    reskontraAlkuun();
    lue();
    kolvek::OikaiseKTLtiedot();
    kolvek::PaivitaKTLapu();
    jet::CloseAllDatabases();
}

void RaakaSqliteKirjaus(benchmark::State& state)
{
    yritys();
    raaka::suojaa(state, [&] {
        // The program's booking once: its identity table to make, its
        // result to match.
        ehdotaAlusta();
        if (!kolvek::KirjaaKTLreskontraan())
            throw std::runtime_error("the program's booking failed");
        jet::CloseAllDatabases();
        const raaka::Tulos ohjelman = raakana::kirjaus();
        raakana::Kirjausasetukset a;
        a.kirjatutLuonti = raaka::Kanta(kolvek::ReskontraTietokanta)
                               .luontilause(kolvek::KTLkirjatutTaulu.toUtf8())
                               .replace("CREATE TABLE", "CREATE TABLE IF NOT EXISTS");
        a.tositelaskuri = kolvek::YritysKansio + QStringLiteral("raakasuor.oma");
        a.istunto = kolvek::NykyinenIstunto;
        a.teksti = QStringLiteral("Kirjattu KTL-tiedostosta ") + kolvek::KTLtiedosto;
        a.tiedosto = kolvek::KTLtiedosto;
        a.pankkitili = kolvek::KPtiliTilinumerosta(QStringLiteral("12345600000785"));
        a.kassaAleTili = kolvek::RsPerustieto(QStringLiteral("KASSA-ALETILI"));
        a.korkotili = kolvek::RsPerustieto(QStringLiteral("KORKOTILI"));
        for (auto _ : state) {
            state.PauseTiming();
            ehdotaAlusta();
            state.ResumeTiming();
            raakana::kirjaa(kolvek::KTLapuDB, a);
        }
        raaka::vertaa(state, raakana::kirjaus(), ohjelman);
    });
}
BENCHMARK(RaakaSqliteKirjaus)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return penkki::aja(argc, argv);
}

// "Laskutuspäiväkirja tileittäin" over 10,000 invoices of five rows (50,000
// rows, a tenth of them receipts, a tenth with a discount to scale), from
// the dialog's return to the screen step: the work table copied into the
// journal built beside its path, scaled, summed per account, the totals
// added, the signs turned and the file put in place. Budget: 2 s. Beside
// it the same journal in raw SQLite, compared row count and sums.
//
//   QT_QPA_PLATFORM=offscreen [KOLVEK_N=10000] bench_pvktileittain

#include "penkkiyritys.h"
#include "raakasqlite.h"

#include "journals/database/paivakirjakanta.h"
#include "journals/invoicing/jaksonpaivakirjat.h"
#include "platform/jet/database.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/pyoristys.h"

#include <QFile>
#include <QHash>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <utility>
#include <vector>

namespace {

// The same month as the invoices of Aineisto; the two must be changed together.
const QString Alku = QStringLiteral("1.3.2005");
const QString Loppu = QStringLiteral("31.3.2005");

// Derives from the company, so its folder lives exactly as long as the paths kept here.
struct Aineisto : penkki::Yritys {
    QString laskut;
    QByteArray paivakirjanMaaritys;

    Aineisto() : penkki::Yritys(penkki::Kortistot{.asiakkaita = 1})
    {
        laskut = laskutuskanta({.laskuja = penkki::koko(10000),
                                .ensimmainenNumero = 1000,
                                .vuosi = 2005,
                                .kuukausi = 3,
                                .kuitteja = 0.1,
                                .alennettuja = 0.1,
                                .reskontra = penkki::Reskontra::Ei},
                               QStringLiteral("2005.zeb"));
        kolvek::LaskutusTietokannanPolku = laskut;
        // An empty journal is made by the program just to read its table definition, which gives
        // the raw side the same columns without a second copy of them. korvaa() has to come first,
        // as it puts the file at the path read next.
        const QString malli = kansio() + QStringLiteral("_malli.zam");
        kolvek::UusiPaivakirja(malli, kolvek::LaskutuspaivakirjanTaulu).korvaa();
        paivakirjanMaaritys = raaka::Kanta(malli).luontilause(kolvek::LaskutuspaivakirjanTaulu.toUtf8());
        jet::CloseAllDatabases();
    }
};
raaka::Kerran<Aineisto> aineisto;

// The caller's file name keeps the program's and the raw side's journals apart. The voucher 7,
// "MY" and the accounts 1500 and 1700 are written out again in raakana, so a change here must be
// made there as well.
kolvek::JaksoPvkAsetukset asetukset(const QString& nimi)
{
    kolvek::JaksoPvkAsetukset a;
    a.alku = Alku;
    a.loppu = Loppu;
    a.tosite = 7;
    a.tositelaji = QStringLiteral("MY");
    a.myyntisaamiset = QStringLiteral("1500");
    a.kateismyynti = QStringLiteral("1700");
    a.polku = aineisto().kansio() + nimi;
    return a;
}

// The program's run on the dialog's options.
void ohjelmalla(const kolvek::JaksoPvkAsetukset& a)
{
    jet::Database laskutus = jet::OpenDatabase(aineisto().laskut);
    kolvek::UusiPaivakirja pvk(a.polku, kolvek::LaskutuspaivakirjanTaulu);
    kolvek::TaytaTileittain(a, aineisto().laskut, laskutus, pvk);
    pvk.korvaa();
    laskutus.Close();
}

// The journal's rows and amount, the work table's rows and scaled gross sum.
raaka::Tulos tulos(const QString& polku)
{
    raaka::Kanta kanta(polku);
    // total() gives 0 where sum() would give null, so an empty table still yields a figure. Both
    // sides leave zzTuoterivit in the journal file, which lets one query read either.
    raaka::Tulos t = raaka::luvut(kanta,
                                  "SELECT count(*), total(Summa), (SELECT count(*) FROM zzTuoterivit), "
                                  "(SELECT total(\"brutto mk\") FROM zzTuoterivit) FROM \"pvk01_laskutuspäiväkirja\"",
                                  {QStringLiteral("riveja"), QStringLiteral("summa"), QStringLiteral("tuoterivit"),
                                   QStringLiteral("brutto")});
    kanta.sulje();
    return t;
}

// The same journal in raw SQLite: the period's rows copied into the work
// table of the billing file's own definition, each invoice's rows scaled
// to its first header's total (rounded as the program rounds), the account
// sums, the fill-in updates, the two totals and the turned signs, in a
// work file beside the path put in its place.
void raakana(const QString& polku)
{
    const QString tyo = polku + QStringLiteral(".uusi.tmp");
    // A work file left by an interrupted round would get in the way of the new one.
    QFile::remove(tyo);
    QByteArray tyotaulu;
    {
        const raaka::Kanta laskut(aineisto().laskut);
        tyotaulu = laskut.luontilause("Tuoterivit");
    }
    // Replaces only the first occurrence, the table's name, by its ten characters; a later one in
    // the definition stays as it is.
    tyotaulu.replace(tyotaulu.indexOf("Tuoterivit"), 10, "zzTuoterivit");
    raaka::Kanta kanta = raaka::Kanta::luo(tyo);
    kanta.suorita(aineisto().paivakirjanMaaritys);
    kanta.suorita(tyotaulu);
    kanta.liita(aineisto().laskut, "b");
    // One transaction over all the writes; otherwise SQLite would commit each of the many
    // single-row updates by itself.
    raaka::Tapahtuma tapahtuma(kanta);
    const QByteArray jakso = "jet_datekey(\"Päivämäärä\") BETWEEN jet_datevalue(?1) AND jet_datevalue(?2)";
    // SELECT * relies on both tables having the same column order, which the copied definition
    // ensures. For the deliberate error, LIMIT -1 sets no upper limit and OFFSET 1 drops the first
    // row, so the row count falls short by one.
    raaka::Lause kopio(kanta, "INSERT INTO zzTuoterivit SELECT * FROM b.Tuoterivit WHERE " + jakso
                                  + " ORDER BY Laskuntunniste" + (raaka::vaarin() ? " LIMIT -1 OFFSET 1" : ""));
    kopio.sido(1, Alku).sido(2, Loppu).aja();

    // Factor by invoice: header total divided by the gross sum of its rows. A total of 90 over
    // rows of 100 gives 0.9, and a row of 20 becomes 18.
    QHash<QString, double> suhteet;
    // The EXISTS column tells an invoice without a header from one whose total is null, since the
    // subquery gives null for both.
    raaka::Lause summat(kanta, "SELECT z.Laskuntunniste, sum(z.\"brutto mk\"), "
                               "(SELECT o.Loppusumma FROM b.Laskuotsikot o WHERE o.Laskuntunniste = z.Laskuntunniste "
                               "ORDER BY o.rowid LIMIT 1), "
                               "EXISTS (SELECT 1 FROM b.Laskuotsikot o WHERE o.Laskuntunniste = z.Laskuntunniste) "
                               "FROM zzTuoterivit z GROUP BY z.Laskuntunniste");
    while (summat.rivi()) {
        // Invoices with no sum, a zero sum or no header get no factor, which also avoids dividing
        // by zero; their rows keep their amounts.
        if (!summat.tyhja(1) && summat.luku(1) != 0 && summat.kokonaisluku(3) != 0)
            suhteet.insert(summat.teksti(0), summat.luku(2) / summat.luku(1));
    }
    // The new amounts are gathered first and written after the reading is over, so the table is
    // not changed under its own scan.
    std::vector<std::pair<qint64, double>> muutokset;
    raaka::Lause rivit(kanta, "SELECT rowid, Laskuntunniste, \"brutto mk\" FROM zzTuoterivit");
    while (rivit.rivi()) {
        const auto s = suhteet.constFind(rivit.teksti(1));
        if (s != suhteet.constEnd())
            muutokset.emplace_back(rivit.kokonaisluku(0), kolvek::KaksDes(*s * rivit.luku(2)));
    }
    raaka::Lause paivitys(kanta, "UPDATE zzTuoterivit SET \"brutto mk\" = ?1 WHERE rowid = ?2");
    for (const auto& [rivi, brutto] : muutokset)
        paivitys.sido(1, brutto).sido(2, rivi).aja();

    const QByteArray taulu = "\"pvk01_laskutuspäiväkirja\"";
    // Positive and negative rows are summed apart: 100 and -30 on one account give a credit row of
    // 100 and a debit row of 30, and zero rows go nowhere. The closing UPDATE touches every row,
    // so it must run before the totals are added, or it would blank their "MY".
    kanta.suorita("INSERT INTO " + taulu + " (Kredit, Summa) SELECT \"kp-tili\", sum(\"brutto mk\") FROM zzTuoterivit "
                  "WHERE \"brutto mk\" > 0 GROUP BY \"kp-tili\" ORDER BY \"kp-tili\"; "
                  "INSERT INTO " + taulu + " (Debet, Summa) SELECT \"kp-tili\", -1 * sum(\"brutto mk\") "
                  "FROM zzTuoterivit WHERE \"brutto mk\" < 0 GROUP BY \"kp-tili\" ORDER BY \"kp-tili\"; "
                  "UPDATE " + taulu + " SET Tositenumero = 7, Paivamaara = '31.3.2005', Tositelaji = '', "
                  "Kustannuspaikka = '', Laskunnumero = '', Selite1 = '', Selite2 = '', "
                  "Debet = coalesce(Debet, '****'), Kredit = coalesce(Kredit, '****'), Tunniste = ''");
    raaka::Lause lisays(kanta, "INSERT INTO " + taulu + " (Tositenumero, Paivamaara, Tositelaji, Kustannuspaikka, "
                                                        "Laskunnumero, Selite1, Selite2, Debet, Kredit, Summa, "
                                                        "Tunniste) VALUES (7, '31.3.2005', 'MY', '', '', '', '', ?1, "
                                                        "'****', ?2, '')");
    // Receipts, whose number ends in K or k, go to account 1700 and the other invoices to 1500.
    for (const bool kuitit : {true, false}) {
        raaka::Lause summa(kanta, "SELECT sum(Loppusumma) FROM b.Laskuotsikot WHERE " + jakso
                                      + (kuitit ? " AND upper(substr(Laskunnumero, -1)) = 'K'"
                                                : " AND upper(substr(Laskunnumero, -1)) <> 'K'"));
        summa.sido(1, Alku).sido(2, Loppu);
        // A sum over no rows is null, and then no total row is added.
        if (summa.rivi() && !summa.tyhja(0)) {
            const double s = summa.luku(0);
            summa.nollaa();
            lisays.sido(1, kuitit ? "1700" : "1500").sido(2, s).aja();
        }
    }
    // SQLite takes the right-hand sides from the old row, so the accounts change places without a
    // temporary: debit 1500, credit **** and -50 become debit ****, credit 1500 and 50.
    kanta.suorita("UPDATE " + taulu + " SET Debet = coalesce(Kredit, ''), Kredit = coalesce(Debet, ''), "
                  "Summa = -Summa WHERE Summa < 0");
    // Committed and closed before the file is moved. QFile::rename does not replace an existing
    // file, so the old journal is removed first.
    tapahtuma.vahvista();
    kanta.sulje();
    QFile::remove(polku);
    if (!QFile::rename(tyo, polku))
        throw raaka::Virhe("the raw journal could not be put in place");
}

void Tileittain(benchmark::State& state)
{
    const kolvek::JaksoPvkAsetukset a = asetukset(QStringLiteral("_siirto.zam"));
    for (auto _ : state)
        ohjelmalla(a);
    // Read after the timed rounds, from the journal the last of them left.
    for (const auto& [nimi, arvo] : tulos(a.polku))
        state.counters[nimi.toStdString()] = arvo;
}
BENCHMARK(Tileittain)->Unit(benchmark::kMillisecond)->Iterations(3);

void RaakaSqlite(benchmark::State& state)
{
    raaka::suojaa(state, [&] {
        // The program's journal is made once, outside the timing, as the yardstick; the raw
        // journal of the last round is compared with it.
        const kolvek::JaksoPvkAsetukset a = asetukset(QStringLiteral("_ohjelma.zam"));
        ohjelmalla(a);
        const raaka::Tulos ohjelman = tulos(a.polku);
        const QString polku = aineisto().kansio() + QStringLiteral("_raaka.zam");
        for (auto _ : state)
            raakana(polku);
        raaka::vertaa(state, tulos(polku), ohjelman);
    });
}
BENCHMARK(RaakaSqlite)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // Releases the data set, and its company with it, when the benchmarks are done.
    return penkki::aja(argc, argv, [] { aineisto.pura(); });
}

// The three duplicate finders of the row view on a customer card file of
// 20,000 cards of which the last 1,000 repeat the first 1,000 names: 500
// exact copies and 500 with another address (same name and number). Each
// run starts from the same file. Beside them raw SQLite finding the same
// duplicates by window functions over the name order.
// Budget: 1 s each.
//
//   QT_QPA_PLATFORM=offscreen bench_tuplat

#include "app/kytkennat.h"
#include "penkkiyritys.h"
#include "raakasqlite.h"

#include "platform/forms/application.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "registers/cardfiles/kortistot.h"
#include "registers/rowview/rivitoiminnot.h"
#include "shared/state/ohjelmatila.h"

#include <benchmark/benchmark.h>

#include <QFile>

#include <functional>
#include <memory>

namespace {

const int kortteja = penkki::koko(20000);
// One card in twenty repeats another: 1,000 of 20,000. The seeding and the counts expected further
// down are derived from this number, so they shrink together with the file.
const int toistoja = kortteja / 20;

// Also the mark that the file has been made: valmistele does nothing once this is set.
std::unique_ptr<penkki::Yritys> g_yritys;
QString g_alkuperainen;

// The card file made once, its duplicates added, and kept aside.
void valmistele()
{
    if (g_yritys)
        return;
    g_yritys = std::make_unique<penkki::Yritys>(penkki::Kortistot{.asiakkaita = kortteja});
    kolvek::se_KytkeKoukut();
    penkki::asiakaskortistoKayttoon();
    {
        // The block ends this connection's life before the file is copied aside.
        raaka::Kanta kanta(kolvek::KortistoTietokanta);
        const QByteArray raja = QByteArray::number(kortteja - toistoja);
        kanta.suorita("DELETE FROM Asiakkaat WHERE rowid > " + raja);
        // The deletion left rowids up to 19,000, and SQLite numbers appended rows upwards from the
        // largest, so in rowid order the copy of card 1 becomes 19,001 and that of card 1,000
        // becomes 20,000.
        kanta.suorita("INSERT INTO Asiakkaat SELECT * FROM Asiakkaat WHERE rowid <= "
                      + QByteArray::number(toistoja) + " ORDER BY rowid");
        // Cards above rowid 19,500 get the changed address. They still match on name and number
        // but are no longer exact copies.
        kanta.suorita("UPDATE Asiakkaat SET Osoite = Osoite || ' B' WHERE rowid > "
                      + QByteArray::number(kortteja - toistoja / 2));
    }
    g_alkuperainen = kolvek::KortistoTietokanta + QStringLiteral(".alku");
    QFile::copy(kolvek::KortistoTietokanta, g_alkuperainen);
}

// The card file as made, open in KortistoRs as the register has it.
void alusta()
{
    // The recordset is let go before the databases are closed and the file under them is replaced.
    kolvek::KortistoRs = jet::Recordset();
    jet::CloseAllDatabases();
    // QFile::copy does not overwrite an existing file, so without the removal the cards left by
    // the previous run would stay.
    QFile::remove(kolvek::KortistoTietokanta);
    QFile::copy(g_alkuperainen, kolvek::KortistoTietokanta);
    kolvek::KortistoRs = jet::OpenDatabase(kolvek::KortistoTietokanta)
                             .OpenRecordset(kolvek::KortistoLahdetaulu, jet::dbOpenDynaset);
}

// A fingerprint of the cards left. The rowid sum tells apart two results that kept equally many
// cards but not the same ones; the prefix keeps the figures of several routines distinct in one
// list.
raaka::Tulos kortit(const raaka::Kanta& kanta, const QString& rutiini = QString())
{
    return {{rutiini + QStringLiteral("kortteja"), kanta.luku("SELECT count(*) FROM Asiakkaat")},
            {rutiini + QStringLiteral("rowidsumma"), kanta.luku("SELECT total(rowid) FROM Asiakkaat")}};
}

// The card file as made, closed for raw SQLite.
void alustaRaakana()
{
    kolvek::KortistoRs = jet::Recordset();
    jet::CloseAllDatabases();
    QFile::remove(kolvek::KortistoTietokanta);
    QFile::copy(g_alkuperainen, kolvek::KortistoTietokanta);
}

// The later cards of a partition go, in one transaction.
void poistaRaakana(const raaka::Kanta& kanta, const QByteArray& ositus)
{
    // Numbering by rowid within a partition gives the earliest card n = 1, so that one stays.
    // Cards with a null Nimi are left out and so survive. When raaka::vaarin() holds, OFFSET 1
    // spares one duplicate, which makes the result differ from the program's; LIMIT -1 sets no
    // upper bound.
    raaka::Tapahtuma t(kanta);
    kanta.suorita("DELETE FROM Asiakkaat WHERE rowid IN (SELECT r FROM (SELECT rowid AS r, row_number() OVER "
                  "(PARTITION BY " + ositus + " ORDER BY rowid) AS n FROM Asiakkaat WHERE Nimi IS NOT NULL) "
                  "WHERE n > 1" + (raaka::vaarin() ? " LIMIT -1 OFFSET 1" : "") + ")");
    t.vahvista();
}

// Every column as the exact-copy test compares it.
QByteArray kaikkiSarakkeet(const raaka::Kanta& kanta)
{
    // IFNULL makes a null and an empty text equal, and COLLATE BINARY overrides any collation of
    // the column, so case differences count. Reading the names from the table keeps the list in
    // step with its columns.
    QByteArrayList s;
    raaka::Lause l(kanta, "SELECT name FROM pragma_table_info('Asiakkaat')");
    while (l.rivi())
        s << "IFNULL(\"" + l.tavut(0) + "\", '') COLLATE BINARY";
    return s.join(", ");
}

void poistoPenkki(benchmark::State& state, const std::function<void()>& ohjelma, bool kaikki)
{
    valmistele();
    raaka::Tulos ohjelman;
    for (auto _ : state) {
        state.PauseTiming();
        // A finder deletes its duplicates, so a second iteration on the same file would find
        // nothing; the restoring is kept out of the time.
        alusta();
        state.ResumeTiming();
        ohjelma();
    }
    // The program's hold on the file is released before the raw connection counts what the last
    // iteration left.
    kolvek::KortistoRs = jet::Recordset();
    jet::CloseAllDatabases();
    {
        const raaka::Kanta kanta(kolvek::KortistoTietokanta);
        ohjelman = kortit(kanta);
    }
    if (!forms::seams::failures().isEmpty())
        raaka::hylkaa(state, forms::seams::failures().join(u' ').toStdString());
    // Of 20,000 cards, 19,500 must remain when whole cards are compared, since the 500 with
    // another address stay, and 19,000 when name and number decide.
    const double odotettu = kortteja - (kaikki ? toistoja / 2 : toistoja);
    if (ohjelman[0].second != odotettu)
        raaka::hylkaa(state, "the wrong cards went");
    state.counters["kortteja"] = ohjelman[0].second;
}

void BM_PoistaTuplaesiintymat(benchmark::State& state)
{
    poistoPenkki(state, &kolvek::RivitilaPoistaTuplaesiintymat, true);
}
BENCHMARK(BM_PoistaTuplaesiintymat)->Unit(benchmark::kMillisecond);

void BM_PoistaTuplanimet(benchmark::State& state)
{
    poistoPenkki(state, &kolvek::RivitilaPoistaTuplanimet, false);
}
BENCHMARK(BM_PoistaTuplanimet)->Unit(benchmark::kMillisecond);

void BM_TuplaesiintymatLeikepoydalle(benchmark::State& state)
{
    valmistele();
    // Restored once only: the iterations share this file, so the measurement relies on the listing
    // leaving the cards as they are.
    alusta();
    for (auto _ : state) {
        forms::seams::expectMessage(QStringLiteral("Leikepöydällä on! "), 1);
        kolvek::RivitilaTulostaTuplat();
    }
    // Checks the clipboard of the last iteration: one line for each repeated card, 1,000 in the
    // full run.
    const qsizetype rivit = forms::clipboardGetText().count(u'\n');
    if (rivit != toistoja)
        raaka::hylkaa(state, "the list has " + std::to_string(rivit) + " lines");
    state.counters["rivit"] = double(rivit);
}
BENCHMARK(BM_TuplaesiintymatLeikepoydalle)->Unit(benchmark::kMillisecond);

// What the program left, read raw.
void alustaRaakanaLukien(raaka::Tulos& tulos, const QString& rutiini)
{
    // KortistoRs is empty after this, so alusta has to run again before the next finder of the
    // program.
    kolvek::KortistoRs = jet::Recordset();
    jet::CloseAllDatabases();
    const raaka::Kanta kanta(kolvek::KortistoTietokanta);
    tulos << kortit(kanta, rutiini);
}

// The program's three results against raw SQLite's on the same file.
void RaakaSqlite(benchmark::State& state)
{
    valmistele();
    raaka::suojaa(state, [&] {
        // The program runs once, outside the measured loop. Its figures are gathered in the order
        // pairs, exact copies, names, and the raw side below uses the same order and labels.
        raaka::Tulos ohjelman;
        alusta();
        forms::seams::expectMessage(QStringLiteral("Leikepöydällä on! "), 1);
        kolvek::RivitilaTulostaTuplat();
        ohjelman << qMakePair(QStringLiteral("parit"), double(forms::clipboardGetText().count(u'\n')));
        alusta();
        kolvek::RivitilaPoistaTuplaesiintymat();
        alustaRaakanaLukien(ohjelman, QStringLiteral("esiintymat/"));
        alusta();
        kolvek::RivitilaPoistaTuplanimet();
        alustaRaakanaLukien(ohjelman, QStringLiteral("nimet/"));
        raaka::Tulos raaka;
        for (auto _ : state) {
            state.PauseTiming();
            // Without this the figures of successive iterations would pile up and no longer match
            // the program's single set.
            raaka.clear();
            alustaRaakana();
            state.ResumeTiming();
            {
                const raaka::Kanta kanta(kolvek::KortistoTietokanta);
                // A name on c cards makes c * (c - 1) / 2 pairs: two cards give 1, three give 3. A
                // thousand names on two cards each give 1,000, to be compared with the lines on
                // the clipboard.
                raaka << qMakePair(QStringLiteral("parit"),
                                   kanta.luku("SELECT total(c * (c - 1) / 2) FROM (SELECT count(*) AS c FROM "
                                              "Asiakkaat WHERE Nimi IS NOT NULL GROUP BY Nimi COLLATE SUOMI)"));
                poistaRaakana(kanta, kaikkiSarakkeet(kanta));
                raaka << kortit(kanta, QStringLiteral("esiintymat/"));
            }
            state.PauseTiming();
            // The names pass needs the full file again, because the first pass has already removed
            // the exact copies.
            alustaRaakana();
            state.ResumeTiming();
            const raaka::Kanta kanta(kolvek::KortistoTietokanta);
            // Card 1 and its copy share a partition here whatever their addresses, whereas the
            // partition over all columns separates those whose address was changed.
            poistaRaakana(kanta, "Nimi COLLATE BINARY, IFNULL(Numero, '') COLLATE BINARY");
            raaka << kortit(kanta, QStringLiteral("nimet/"));
        }
        raaka::vertaa(state, raaka, ohjelman);
    });
}
BENCHMARK(RaakaSqlite)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return penkki::aja(argc, argv, [] {
        // The card file is closed before the company object goes. Resetting it here also avoids
        // leaving its destruction until after main has returned.
        penkki::suljeKortisto();
        g_yritys.reset();
    });
}

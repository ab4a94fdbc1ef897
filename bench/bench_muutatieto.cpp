// "Muuta tietoa" by rule 21 over a customer card file of 5,000 cards: the
// discount of every card multiplied by 1,5 in one transaction (both
// questions answered Yes, the register opened again afterwards), beside raw
// SQLite reading each card and writing its new value in one transaction.
// Budget: 1 s.
//
//   QT_QPA_PLATFORM=offscreen bench_muutatieto

#include "penkkiyritys.h"
#include "raakasqlite.h"

#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "registers/rewrite/frmMuutaRsTietoa.h"
#include "shared/state/ohjelmatila.h"
#include "shell/settings/perustiedot.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Both the size of the card file built and the count that oikein expects, so a smaller run still
// checks itself.
const int asiakkaita = penkki::koko(5000);
// 2.0 times 1.5 is exactly 3 in binary floating point, which is why the checks can compare Alennus
// = 3 without a tolerance.
constexpr double Alussa = 2.0;
// Used by the raw loop only; the dialog gets the same factor as the text "1,5" in valmisDialogi,
// so the two must change together.
constexpr double Kerroin = 1.5;

std::unique_ptr<penkki::Yritys> g_yritys;

// Both benchmarks call this, so either can run alone through a filter; the second call returns at
// once and keeps the same company and register.
void avaaKortisto()
{
    if (g_yritys)
        return;
    g_yritys = std::make_unique<penkki::Yritys>(penkki::Kortistot{.asiakkaita = asiakkaita});
    kolvek::KortistoTila = QStringLiteral("asiakas");
    kolvek::KortistoTietokanta = kolvek::Perustieto(QStringLiteral("ASIAKKAAT"));
    kolvek::KortistoLahdetaulu = QStringLiteral("Asiakkaat");
    kolvek::KortistoRs = jet::OpenDatabase(kolvek::KortistoTietokanta)
                             .OpenRecordset(kolvek::KortistoLahdetaulu, jet::dbOpenDynaset);
}

// Needed before every run, because the factor compounds: without it a second run would turn 3 into
// 4.5 and the checks would fail.
void alennuksetAlkuun()
{
    jet::OpenDatabase(kolvek::KortistoTietokanta)
        .Execute(QStringLiteral("UPDATE Asiakkaat SET Alennus = ") + QString::number(Alussa));
}

// The dialog on the register with Alennus and the factor chosen, and the
// two questions of the run queued.
kolvek::frmMuutaRsTietoa& valmisDialogi()
{
    kolvek::NaytaMuutaRsTietoaNyt(kolvek::KortistoRs.Clone());
    auto& f = forms::get<kolvek::frmMuutaRsTietoa>();
    f.cboMuutettava->setListIndex(f.cboMuutettava->findItem(QStringLiteral("Alennus")));
    f.txtKerroin->setText(QStringLiteral("1,5"));
    // The answers are queued before the button is pressed, in the order in which the questions
    // come.
    forms::seams::expectMessage(QStringLiteral("Muokataan tietoa Alennus"), forms::vbYes);
    forms::seams::expectMessage(QStringLiteral("VARMISTA VIELÄ"), forms::vbYes);
    return f;
}

// With 5,000 cards a full run gives kortteja 5000 and summa 15000.
raaka::Tulos tulos(const raaka::Kanta& kanta)
{
    return {qMakePair(QStringLiteral("kortteja"), kanta.luku("SELECT count(*) FROM Asiakkaat WHERE Alennus = 3")),
            qMakePair(QStringLiteral("summa"), kanta.luku("SELECT sum(Alennus) FROM Asiakkaat"))};
}

bool oikein(const raaka::Kanta& kanta)
{
    return kanta.luku("SELECT count(*) FROM Asiakkaat WHERE Alennus = 3") == asiakkaita;
}

void BM_MuutaTietoaKertoimella(benchmark::State& state)
{
    avaaKortisto();
    for (auto _ : state) {
        state.PauseTiming();
        alennuksetAlkuun();
        kolvek::frmMuutaRsTietoa& f = valmisDialogi();
        state.ResumeTiming();
        // Only this press is timed; resetting the discounts and filling in the dialog happen while
        // the clock is paused.
        f.cmdAloita->press();
    }
    // Read after the loop, so it sees the last run only, which is enough to judge because each run
    // starts from 2 again.
    const raaka::Kanta kanta(kolvek::KortistoTietokanta);
    if (!oikein(kanta) || forms::findForm(QStringLiteral("frmMuutaRsTietoa")))
        raaka::hylkaa(state, "the run did not multiply every card");
    if (!forms::seams::failures().isEmpty())
        raaka::hylkaa(state, forms::seams::failures().join(u' ').toStdString());
    state.counters["kortteja"] = asiakkaita;
}
BENCHMARK(BM_MuutaTietoaKertoimella)->Unit(benchmark::kMillisecond);

void RaakaSqlite(benchmark::State& state)
{
    avaaKortisto();
    raaka::suojaa(state, [&] {
        alennuksetAlkuun();
        // One untimed run of the program gives the figures that the raw result is compared with at
        // the end.
        valmisDialogi().cmdAloita->press();
        raaka::Tulos ohjelman;
        {
            const raaka::Kanta kanta(kolvek::KortistoTietokanta);
            ohjelman = tulos(kanta);
        }
        raaka::Kanta kanta(kolvek::KortistoTietokanta);
        raaka::Lause alkuun(kanta, QByteArray("UPDATE Asiakkaat SET Alennus = ") + QByteArray::number(Alussa));
        // The deliberately wrong variant skips one row, which stays at 2: of 5,000 cards 4,999
        // reach 3 and the sum is 14,999, so the comparison has a difference to find.
        raaka::Lause luku(kanta, raaka::vaarin() ? "SELECT rowid, Alennus FROM Asiakkaat LIMIT -1 OFFSET 1"
                                                 : "SELECT rowid, Alennus FROM Asiakkaat");
        raaka::Lause kirjoitus(kanta, "UPDATE Asiakkaat SET Alennus = ?1 WHERE rowid = ?2");
        for (auto _ : state) {
            state.PauseTiming();
            alkuun.aja();
            state.ResumeTiming();
            raaka::Tapahtuma t(kanta);
            while (luku.rivi())
                kirjoitus.sido(1, luku.luku(1) * Kerroin).sido(2, luku.kokonaisluku(0)).aja();
            // Rewinds the read statement before the commit, so that the next round reads from the
            // first card again.
            luku.nollaa();
            t.vahvista();
        }
        raaka::vertaa(state, tulos(kanta), ohjelman);
    });
}
BENCHMARK(RaakaSqlite)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The company goes last, after the register and the dialog's recordset have been let go.
    return penkki::aja(argc, argv, [] {
        penkki::suljeKortisto();
        kolvek::MuutettavaRs = jet::Recordset();
        g_yritys.reset();
    });
}

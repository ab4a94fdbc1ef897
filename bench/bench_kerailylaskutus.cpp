// Collective invoicing of every delivery note: 2,000 notes of five rows for
// 500 pairs of customer and delivery customer, from the question's Yes to
// the closing message (the extra-rows dialog accepted at once), each pair
// one invoice saved in loop mode and its notes deleted after the save.
// Beside it raw SQLite doing the same inserts and deletes: per pair a header,
// each note's text row and its rows copied, the notes' rows and headers
// deleted, one transaction an invoice; failing when the invoices, their rows
// or the notes left differ from the program's.
// Budget: 15 s for the run; the time per invoice stands beside the batch
// save of bench_tallennus (EraAjo1000Laskua). KOLVEK_N: the notes (four to a
// pair).
//
//   QT_QPA_PLATFORM=offscreen bench_kerailylaskutus

#include "penkkiyritys.h"
#include "raakasqlite.h"

#include "app/kytkennat.h"
#include "invoicing/database/laskutuskanta.h"
#include "invoicing/database/tilaustaulut.h"
#include "orders/collective/frmLaskutuslisa.h"
#include "orders/collective/kerailylaskutus.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "registers/stock/varastonmuutosloki.h"
#include "shared/database/tietokannat.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"

#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace kolvek;

const int lahetteita = penkki::koko(2000);
const int pareja = std::max(1, lahetteita / 4);
constexpr int riveja = 5;

const QString Kysymys = QStringLiteral("Luonko kaikista lähetteistä asiakaskohtaiset laskut kovalevylle?");
const QString Loppu = QStringLiteral(
    "Laskut ovat kovalevyllä. Voit tarkastella niitä toiminnolla Tiedosto|Avaa vanha lasku ja tulostaa niitä "
    "yksitellen tai kerralla toiminnolla Tiedosto|Tulostaeräajona.");

// Note i (from 1) belongs to pair (i - 1) mod the pairs: its customer and
// the delivery customer "T" + the pair.
QString toimitusasiakas(int pari)
{
    return QStringLiteral("T") + QString::number(pari);
}

// A billing database of the program's tables and the notes; one the window
// already holds is emptied, not made anew under it.
void teeLahetteet(const QString& polku)
{
    if (!QFile::exists(polku))
        LuoSaveTietokantaNyt(polku);
    if (!fe_OnkoTaulu(polku, QStringLiteral("Laheteotsikot")))
        LuoLahetetaulut(polku);
    jet::Database db = jet::OpenDatabase(polku);
    jet::Transaction t(db);
    for (const char* taulu : {"Laskuotsikot", "Tuoterivit", "ALV-erittely", "Reskontra", "Laheteotsikot",
                              "Laheterivit"})
        db.Execute(QStringLiteral("DELETE * FROM [") + QString::fromUtf8(taulu) + u']');
    for (int i = 1; i <= lahetteita; ++i) {
        const int pari = (i - 1) % pareja;
        db.Execute(QStringLiteral("INSERT INTO Laheteotsikot (Istunto, Laskuntunniste, Päivämäärä, Asiakasnumero, "
                                  "Laskutusnimi, Toimitusasno, Toimitusnimi, Loppusumma) VALUES ('penkki', ?, "
                                  "'1.3.2007', ?, 'Asiakas', ?, 'Toimitus', ?)"),
                   {QString::number(i), penkki::asiakasnumero(pari % 500 + 1), toimitusasiakas(pari), 5 * 12.2});
        for (int r = 1; r <= riveja; ++r)
            db.Execute(QStringLiteral("INSERT INTO Laheterivit (Istunto, Laskuntunniste, Tuotenumero, Nimike, Määrä, "
                                      "[a-hinta], [yhteensä mk], [netto mk], [alv %], [alv mk], [brutto mk], "
                                      "[Järjestys]) VALUES ('penkki', ?, ?, 'Rivi', 1, 12.2, 12.2, 9.72, 25.5, "
                                      "2.48, 12.2, ?)"),
                       {QString::number(i), penkki::tuotenumero(r), r});
    }
    t.Commit();
}

// Invoices, rows, the rows' gross sum and the notes left of a database.
raaka::Tulos tulos(const QString& polku)
{
    const raaka::Kanta kanta(polku);
    return {{QStringLiteral("laskuja"), kanta.luku("SELECT Count(*) FROM Laskuotsikot")},
            {QStringLiteral("riveja"), kanta.luku("SELECT Count(*) FROM Tuoterivit")},
            {QStringLiteral("brutto"), kanta.luku("SELECT Sum(\"brutto mk\") FROM Tuoterivit")},
            {QStringLiteral("lahetteita"), kanta.luku("SELECT Count(*) FROM Laheteotsikot")
                                               + kanta.luku("SELECT Count(*) FROM Laheterivit")}};
}

struct Yritys : penkki::Yritys {
    Yritys() : penkki::Yritys({.asiakkaita = 500, .tuotteita = 50,
                               .maksuehdot = {{QStringLiteral("1"), QStringLiteral("14 vrk netto")}}})
    {
        NykyinenIstunto = QStringLiteral("1.3.2007 10:00:00");
        OletusLaskupaiva = QStringLiteral("1.3.2007");
        se_KytkeKoukut();
        // The stock log through its own module, as the program keeps it open.
        vml_AlustaVarastonmuutoslokiNyt();
        for (Koukku<void()>* k : {&LaskeErapaiva, &LueTuoterivipaneelinPaikka, &AsiakkaanAlennusLaskulle})
            if (!k->taytetty())
                k->aseta([] {});
        avaaLaskuikkuna();
        forms::seams::setModalDriver(QStringLiteral("frmLaskutuslisa"), [](forms::Form& f) {
            static_cast<frmLaskutuslisa&>(f).cmdOK->press();
        });
    }
};
raaka::Kerran<Yritys> yritys;

// One run through the program on notes made anew; its figures.
raaka::Tulos ohjelmalla(benchmark::State& state, bool ajastettu, double* ms = nullptr)
{
    yritys();
    if (ajastettu)
        state.PauseTiming();
    teeLahetteet(LaskutusTietokannanPolku);
    forms::seams::expectMessage(Kysymys, forms::vbYes);
    forms::seams::expectMessage(Loppu);
    if (ajastettu)
        state.ResumeTiming();
    QElapsedTimer kello;
    kello.start();
    KerailylaskutaNyt();
    if (ms)
        *ms += double(kello.nsecsElapsed()) / 1e6;
    if (ajastettu)
        state.PauseTiming();
    raaka::Tulos t = tulos(LaskutusTietokannanPolku);
    if (ajastettu)
        state.ResumeTiming();
    if (!forms::seams::failures().isEmpty())
        raaka::hylkaa(state, forms::seams::failures().join(u' ').toStdString());
    return t;
}

void Kerailylaskutus(benchmark::State& state)
{
    double ms = 0;
    for (auto _ : state) {
        const raaka::Tulos t = ohjelmalla(state, true, &ms);
        if (t.value(0).second != pareja || t.value(3).second != 0)
            raaka::hylkaa(state, "not one invoice a pair, or notes left");
    }
    // Beside bench_tallennus's EraAjo1000Laskua divided by 1,000.
    state.counters["ms/lasku"] = ms / (double(pareja) * double(state.iterations()));
}
BENCHMARK(Kerailylaskutus)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same invoices through SQLite alone.
void RaakaSqlite(benchmark::State& state)
{
    raaka::suojaa(state, [&] {
        const raaka::Tulos ohjelman = ohjelmalla(state, false);
        const QString polku = yritys().kansio() + QStringLiteral("raaka.zeb");
        raaka::Tulos raakaTulos;
        for (auto _ : state) {
            state.PauseTiming();
            teeLahetteet(polku);
            state.ResumeTiming();
            raaka::Kanta kanta(polku);
            raaka::Lause lahetteet(kanta, "SELECT Laskuntunniste, Asiakasnumero, Toimitusasno, Päivämäärä, "
                                          "Loppusumma FROM Laheteotsikot ORDER BY jet_val(Laskuntunniste)");
            raaka::Lause otsikko(kanta, raaka::lisayslause("Laskuotsikot", {"Istunto", "Laskuntunniste",
                                                                             "Laskunnumero", "Päivämäärä",
                                                                             "Asiakasnumero", "Toimitusasno"}));
            raaka::Lause selite(kanta, raaka::lisayslause("Tuoterivit", {"Istunto", "Laskuntunniste", "Nimike",
                                                                          "Määrä", "brutto mk"}));
            raaka::Lause kopio(kanta, "INSERT INTO Tuoterivit (Istunto, Laskuntunniste, Tuotenumero, Tuoteryhmä, "
                                      "Nimike, Määrä, Yksikkö, \"a-hinta\", \"yhteensä mk\", \"ale %\", \"ale mk\", "
                                      "\"netto mk\", \"alv %\", \"alv mk\", \"brutto mk\", \"kp-tili\") SELECT ?1, ?2, "
                                      "Tuotenumero, Tuoteryhmä, Nimike, Määrä, Yksikkö, \"a-hinta\", \"yhteensä mk\", "
                                      "\"ale %\", \"ale mk\", \"netto mk\", \"alv %\", \"alv mk\", \"brutto mk\", "
                                      "\"kp-tili\" FROM Laheterivit WHERE Laskuntunniste = ?3 ORDER BY "
                                      "jet_val(Järjestys)");
            raaka::Lause rivitPois(kanta, "DELETE FROM Laheterivit WHERE Laskuntunniste = ?");
            raaka::Lause otsikkoPois(kanta, "DELETE FROM Laheteotsikot WHERE Laskuntunniste = ?");
            int tunniste = 0;
            const int pois = raaka::vaarin() ? 1 : 0;
            for (;;) {
                struct Lahete {
                    QString numero, paiva;
                };
                QList<Lahete> parin;
                QString a, t;
                while (lahetteet.rivi()) {
                    if (parin.isEmpty()) {
                        a = lahetteet.teksti(1);
                        t = lahetteet.teksti(2);
                    }
                    if (lahetteet.teksti(1) == a && lahetteet.teksti(2) == t)
                        parin.append({lahetteet.teksti(0), lahetteet.teksti(3)});
                }
                lahetteet.nollaa();
                if (parin.isEmpty())
                    break;
                raaka::Tapahtuma tx(kanta);
                const QString id = QString::number(++tunniste);
                otsikko.sido(1, "penkki").sido(2, id).sido(3, id).sido(4, "1.3.2007").sido(5, a).sido(6, t).aja();
                for (int i = 0; i < parin.size(); ++i) {
                    const Lahete& l = parin.at(i);
                    selite.sido(1, "penkki").sido(2, id)
                        .sido(3, QStringLiteral("Lähete ") + l.numero + QStringLiteral(" / ") + l.paiva)
                        .sido(4, 0.0).sido(5, 0.0).aja();
                    if (i < parin.size() - pois || tunniste > 1)
                        kopio.sido(1, "penkki").sido(2, id).sido(3, l.numero).aja();
                    rivitPois.sido(1, l.numero).aja();
                    otsikkoPois.sido(1, l.numero).aja();
                }
                tx.vahvista();
            }
            state.PauseTiming();
            raakaTulos = tulos(polku);
            state.ResumeTiming();
        }
        raaka::vertaa(state, raakaTulos, ohjelman);
    });
}
BENCHMARK(RaakaSqlite)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return raaka::ajaJaSulje(argc, argv, [] {
        yritys.pura();
        kolvek::VarastolokiKanta = jet::Database();
    });
}

// Invoices from a text file: 1,000 invoices of five rows into a register of
// 5,000 customers, every other invoice with a new customer (no number: found
// by name, address and town, then added), the other half with a customer of
// the register by number; each invoice through the window's look-ups and
// row arithmetic and saved in loop mode.
// Beside it raw SQLite doing the same writes: per invoice the customer
// looked up by number or by name, address and town, the new card added with
// the next number, the header and five rows inserted, one transaction an
// invoice; failing when the invoices, the rows, their quantities or the
// cards differ from the program's.
// Budget: 15 s for the run, the time per invoice reported. KOLVEK_N: the
// invoices.
//
//   QT_QPA_PLATFORM=offscreen bench_laskujentuonti

#include "penkkiyritys.h"
#include "raakasqlite.h"

#include "app/kytkennat.h"
#include "invoicing/database/laskutuskanta.h"
#include "orders/textimport/laskujentuonti.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/runtime/textfile.h"
#include "registers/stock/varastonmuutosloki.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shell/settings/perustiedot.h"

#include <QElapsedTimer>
#include <cmath>
#include <QFile>
#include <benchmark/benchmark.h>

namespace {

using namespace kolvek;

const int laskuja = penkki::koko(1000);
constexpr int asiakkaita = 5000;
constexpr int riveja = 5;
// New customers are numbered after the register's last.
const int ensimmainenUusi = 1000 + asiakkaita + 1;

QString uusiNimi(int i)
{
    return QStringLiteral("Uusi ") + QString::number(i) + QStringLiteral(" Oy");
}

// Invoice i (from 1): odd ones a new customer, even ones customer i of the
// register; five rows of one to five pieces.
QStringList tiedostonRivit()
{
    QStringList r;
    for (int i = 1; i <= laskuja; ++i) {
        QStringList laskutus(13);
        if (i % 2) {
            laskutus[0] = uusiNimi(i);
            laskutus[2] = QStringLiteral("Tie ") + QString::number(i);
            laskutus[3] = QStringLiteral("90100 Oulu");
        } else {
            laskutus[5] = penkki::asiakasnumero(i % asiakkaita + 1);
        }
        r << laskutus << QStringList(13) << QStringLiteral("Viite") << QString() << QString();
        for (int k = 1; k <= riveja; ++k) {
            QStringList rivi(14);
            rivi[2] = QStringLiteral("Rivi ") + QString::number(k);
            rivi[3] = QString::number(k);
            rivi[5] = QStringLiteral("12,20");
            rivi[10] = QStringLiteral("25,5");
            r << rivi;
        }
        r << QStringLiteral("*");
    }
    return r;
}

raaka::Tulos tulos(const QString& laskut, const QString& kortisto)
{
    const raaka::Kanta kanta(laskut);
    const raaka::Kanta kortit(kortisto);
    return {{QStringLiteral("laskuja"), kanta.luku("SELECT Count(*) FROM Laskuotsikot")},
            {QStringLiteral("riveja"), kanta.luku("SELECT Count(*) FROM Tuoterivit")},
            {QStringLiteral("kpl"), kanta.luku("SELECT Sum(Määrä) FROM Tuoterivit")},
            {QStringLiteral("asiakkaita"), kortit.luku("SELECT Count(*) FROM Asiakkaat")},
            {QStringLiteral("uusia"), kortit.luku("SELECT Count(*) FROM Asiakkaat WHERE Nimi LIKE 'Uusi %'")}};
}

// The billing database emptied and the added cards gone, for a run anew.
void alusta(const QString& laskut, const QString& kortisto)
{
    if (!QFile::exists(laskut))
        LuoSaveTietokantaNyt(laskut);
    jet::Database db = jet::OpenDatabase(laskut);
    for (const char* taulu : {"Laskuotsikot", "Tuoterivit", "ALV-erittely", "Reskontra"})
        db.Execute(QStringLiteral("DELETE * FROM [") + QString::fromUtf8(taulu) + u']');
    jet::OpenDatabase(kortisto).Execute(QStringLiteral("DELETE * FROM Asiakkaat WHERE Nimi LIKE 'Uusi *'"));
}

struct Yritys : penkki::Yritys {
    Yritys() : penkki::Yritys({.asiakkaita = asiakkaita, .tuotteita = 50, .indeksit = true})
    {
        NykyinenIstunto = QStringLiteral("1.3.2007 10:00:00");
        OletusLaskupaiva = QStringLiteral("1.3.2007");
        se_KytkeKoukut();
        vml_AlustaVarastonmuutoslokiNyt();
        for (Koukku<void()>* k : {&LaskeErapaiva, &LueTuoterivipaneelinPaikka})
            if (!k->taytetty())
                k->aseta([] {});
        LaskutusTietokannanPolku = kansio() + QStringLiteral("laskut.zeb");
        LuoSaveTietokantaNyt(LaskutusTietokannanPolku);
        // The raw side's register as the program's was before its run.
        QFile::copy(Perustieto(QStringLiteral("ASIAKKAAT")), kansio() + QStringLiteral("raaka.zoc"));
        avaaLaskuikkuna();
        tiedosto = kansio() + QStringLiteral("tuonti.txt");
        vb::writeLines(tiedosto, tiedostonRivit());
    }
    QString tiedosto;
};
raaka::Kerran<Yritys> yritys;

raaka::Tulos ohjelmalla(benchmark::State& state, bool ajastettu, double* ms = nullptr)
{
    Yritys& y = yritys();
    const QString kortisto = Perustieto(QStringLiteral("ASIAKKAAT"));
    if (ajastettu)
        state.PauseTiming();
    alusta(LaskutusTietokannanPolku, kortisto);
    if (ajastettu)
        state.ResumeTiming();
    QElapsedTimer kello;
    kello.start();
    TuoLaskutTiedostosta(y.tiedosto);
    if (ms)
        *ms += double(kello.nsecsElapsed()) / 1e6;
    if (ajastettu)
        state.PauseTiming();
    raaka::Tulos t = tulos(LaskutusTietokannanPolku, kortisto);
    if (ajastettu)
        state.ResumeTiming();
    if (!forms::seams::failures().isEmpty())
        raaka::hylkaa(state, forms::seams::failures().join(u' ').toStdString());
    return t;
}

void LaskujenTuonti(benchmark::State& state)
{
    double ms = 0;
    for (auto _ : state) {
        const raaka::Tulos t = ohjelmalla(state, true, &ms);
        if (t.value(0).second != laskuja || t.value(1).second != laskuja * riveja)
            raaka::hylkaa(state, "not every invoice or row saved");
    }
    state.counters["ms/lasku"] = ms / (double(laskuja) * double(state.iterations()));
}
BENCHMARK(LaskujenTuonti)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same writes through SQLite alone.
void RaakaSqlite(benchmark::State& state)
{
    raaka::suojaa(state, [&] {
        const raaka::Tulos ohjelman = ohjelmalla(state, false);
        const QString laskut = yritys().kansio() + QStringLiteral("raaka.zeb");
        const QString kortisto = yritys().kansio() + QStringLiteral("raaka.zoc");
        const QStringList rivit = tiedostonRivit();
        raaka::Tulos raakaTulos;
        for (auto _ : state) {
            state.PauseTiming();
            alusta(laskut, kortisto);
            state.ResumeTiming();
            raaka::Kanta kanta(laskut);
            raaka::Kanta kortit(kortisto);
            raaka::Lause numerolla(kortit, "SELECT Nimi, Osoite FROM Asiakkaat WHERE Numero = ?");
            raaka::Lause nimella(kortit, "SELECT Numero FROM Asiakkaat WHERE Nimi = ?1 COLLATE SUOMI AND Osoite = "
                                         "?2 COLLATE SUOMI AND Paikka = ?3 COLLATE SUOMI");
            raaka::Lause kortti(kortit, raaka::lisayslause("Asiakkaat", {"Numero", "Nimi", "Osoite", "Paikka"}));
            raaka::Lause otsikko(kanta, raaka::lisayslause("Laskuotsikot", {"Istunto", "Laskuntunniste",
                                                                             "Laskunnumero", "Päivämäärä",
                                                                             "Asiakasnumero", "Laskutusnimi",
                                                                             "Viitteemme"}));
            raaka::Lause rivi(kanta, raaka::lisayslause("Tuoterivit", {"Istunto", "Laskuntunniste", "Nimike", "Määrä",
                                                                        "a-hinta", "yhteensä mk", "netto mk", "alv %",
                                                                        "alv mk", "brutto mk"}));
            int seuraava = ensimmainenUusi;
            const int pois = raaka::vaarin() ? 1 : 0;
            int p = 0;
            for (int i = 1; i <= laskuja; ++i) {
                const QStringList a = rivit.mid(p, 13);
                p += 26 + 3;
                QString numero = a[5];
                QString nimi = a[0];
                {
                    raaka::Tapahtuma tx(kortit);
                    if (numero.isEmpty()) {
                        nimella.sido(1, a[0]).sido(2, a[2]).sido(3, a[3]);
                        if (nimella.rivi()) {
                            numero = nimella.teksti(0);
                        } else {
                            numero = QString::number(seuraava++);
                            kortti.sido(1, numero).sido(2, a[0]).sido(3, a[2]).sido(4, a[3]).aja();
                        }
                        nimella.nollaa();
                    } else {
                        numerolla.sido(1, numero);
                        if (numerolla.rivi())
                            nimi = numerolla.teksti(0);
                        numerolla.nollaa();
                    }
                    tx.vahvista();
                }
                raaka::Tapahtuma tx(kanta);
                const QString id = QString::number(i);
                otsikko.sido(1, "penkki").sido(2, id).sido(3, id).sido(4, "1.3.2007").sido(5, numero).sido(6, nimi)
                    .sido(7, rivit[p - 3]).aja();
                for (int k = 0; k < riveja; ++k) {
                    const QStringList r = rivit.mid(p, 14);
                    p += 14;
                    if (i == laskuja && k == 0 && pois)
                        continue;
                    const double maara = r[3].toDouble();
                    const double netto = maara * 12.2;
                    const double alv = std::round(netto * 25.5) / 100;
                    rivi.sido(1, "penkki").sido(2, id).sido(3, r[2]).sido(4, maara).sido(5, 12.2).sido(6, netto)
                        .sido(7, netto).sido(8, 25.5).sido(9, alv).sido(10, netto + alv).aja();
                }
                p += 1;
                tx.vahvista();
            }
            state.PauseTiming();
            raakaTulos = tulos(laskut, kortisto);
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

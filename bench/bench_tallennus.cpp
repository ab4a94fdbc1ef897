// Saving invoices: one invoice of 200 rows, and 1,000 invoices of five rows
// as a batch run saves them, each save one transaction with its counters
// and stock-log rows, against 5,000 customers and 2,000 products. Beside
// them raw SQLite making the same saves: the number and identifier look-ups,
// the billing database, the customer and product files, the stock log and
// the counter file, with the program's settings, and failing when its files
// differ from the program's after the same saves.
// Budgets: 250 ms for the 200-row save, 10 s for the 1,000. KOLVEK_N: the
// saves go into a billing database of that many invoices of the scale
// runs' shape (numbered after them) instead of an empty one.
//
//   QT_QPA_PLATFORM=offscreen bench_tallennus

#include "penkkiyritys.h"

#include "invoicing/database/laskutuskanta.h"
#include "invoicing/entry/asiakirja.h"
#include "invoicing/entry/frmLasku.h"
#include "invoicing/numbers/numerolaskuri.h"
#include "invoicing/numbers/tunnisteet.h"
#include "invoicing/saving/tallennus.h"
#include "invoicing/totals/summat.h"
#include "platform/forms/form.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "registers/stock/varastonmuutosloki.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/ohjelmatila.h"
#include "shell/settings/perustiedot.h"
#include "app/kytkennat.h"
#include "raakasqlite.h"
#include "shared/values/luvut.h"

#include <QDateTime>
#include <QUuid>
#include <QVariant>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int asiakkaita = 5000;
constexpr int tuotteita = 2000;
const int jo = penkki::koko(0);
const int ennen = jo > 0 ? penkki::suurinNumero(penkki::mittakaava(jo).laskutus) : 0;

// A company with its default settings, the full card files and the stock
// log, an empty billing database and the invoice window.
std::unique_ptr<penkki::Yritys> valmistele()
{
    auto yritys = std::make_unique<penkki::Yritys>(
        penkki::Kortistot{.asiakkaita = asiakkaita,
                          .tuotteita = tuotteita,
                          .maksuehdot = {{QStringLiteral("1"), QStringLiteral("14 vrk netto")}},
                          .indeksit = true});
    kolvek::NykyinenIstunto = QStringLiteral("1.3.2007 10:00:00");
    kolvek::OletusLaskupaiva = QStringLiteral("1.3.2007");
    kolvek::se_KytkeKoukut();
    // The stock log through its own module, as the program keeps it open.
    kolvek::vml_AlustaVarastonmuutoslokiNyt();
    yritys->avaaLaskuikkuna();
    if (jo > 0)
        kolvek::LaskutusTietokannanPolku =
            yritys->laskutuskanta(penkki::mittakaava(jo).laskutus, QStringLiteral("jo.zeb"));
    return yritys;
}

// What a benchmark opened goes with its company: the windows, whose
// work-row file is in the company's temporary folder, and the stock log.
// A window left loaded keeps the file of a company since removed, and the
// next benchmark's window rows would be written there: refused as
// read-only (3027).
void sulje()
{
    forms::unloadAll();
    kolvek::VarastolokiKanta = jet::Database();
}

// The document's rows, its customer and number in the window, the totals
// computed.
void tayta(int numero, int riveja)
{
    kolvek::frmLasku& lasku = forms::get<kolvek::frmLasku>();
    jet::Database db = lasku.datTuoterivit->Database();
    db.Execute(QStringLiteral("DELETE * FROM Tuoterivit"));
    {
        jet::Transaction t(db);
        for (int i = 0; i < riveja; ++i) {
            // The rates of the default settings' VAT classes: a row of
            // another rate stops the save.
            const double prosentti = i % 3 == 0 ? 25.5 : i % 3 == 1 ? 13.5 : 10;
            const double brutto = 10 + i * 0.37;
            const double alv = brutto * prosentti / (100 + prosentti);
            db.Execute(QStringLiteral("INSERT INTO Tuoterivit (Tuotenumero, Nimike, Määrä, [yhteensä mk], "
                                      "[netto mk], [alv %], [alv mk], [brutto mk]) VALUES (?, 'Rivi', 1, ?, ?, ?, ?, ?)"),
                       {penkki::tuotenumero((numero * 7 + i) % tuotteita + 1), brutto, brutto - alv, prosentti, alv,
                        brutto});
        }
        t.Commit();
    }
    lasku.datTuoterivit->Refresh();
    lasku.txtAsno->setText(penkki::asiakasnumero(numero % asiakkaita + 1));
    kolvek::LaskOsTiedot[0][1] = vb::Variant(QStringLiteral("Asiakas"));
    kolvek::Ots1Tiedot[0][1] = vb::Variant(QString::number(ennen + numero));
    kolvek::LaskeSummat();
}

void Tallenna200Rivia(benchmark::State& state)
{
    const auto yritys = valmistele();
    int numero = 0;
    for (auto _ : state) {
        state.PauseTiming();
        tayta(++numero, 200);
        state.ResumeTiming();
        kolvek::TallennaLaskuNyt();
        if (kolvek::TallennusPeruttu != 0) {
            state.SkipWithError("the save stopped");
            break;
        }
    }
    sulje();
}
BENCHMARK(Tallenna200Rivia)->Unit(benchmark::kMillisecond)->Iterations(5);

void EraAjo1000Laskua(benchmark::State& state)
{
    const auto yritys = valmistele();
    for (auto _ : state) {
        kolvek::AloitaEraAjonTunnisteet();
        for (int n = 1; n <= 1000; ++n) {
            state.PauseTiming();
            tayta(n, 5);
            state.ResumeTiming();
            kolvek::TallennaLaskuNyt(kolvek::Silmukassa);
            if (kolvek::TallennusPeruttu != 0) {
                state.SkipWithError("the save stopped");
                break;
            }
        }
        kolvek::LopetaEraAjonTunnisteet();
    }
    sulje();
}
BENCHMARK(EraAjo1000Laskua)->Unit(benchmark::kMillisecond)->Iterations(1);

// One settings read as a save makes it many times: a key of the company's
// settings file, and one of a file not written yet.
void LueIniHiljaa(benchmark::State& state)
{
    const auto yritys = valmistele();
    const QString tiedosto = kolvek::YritysKansio + (state.range(0) ? QStringLiteral("perus.oma")
                                                                     : QStringLiteral("tilatapa.oma"));
    for (auto _ : state)
        benchmark::DoNotOptimize(kolvek::fe_LueIniHiljaa(tiedosto, QString(), QStringLiteral("optNetto")));
    sulje();
}
BENCHMARK(LueIniHiljaa)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The invoice counter written as a save writes it, each time a number
// higher: through the one-value settings writer (0), and through the
// counter's own writer under the number lock (1).
void KirjoitaLaskuri(benchmark::State& state)
{
    const auto yritys = valmistele();
    const QString lsno = kolvek::YritysKansio + QStringLiteral("lsno.oma");
    int numero = 0;
    for (auto _ : state) {
        const QString seuraava = QString::number(++numero);
        if (state.range(0))
            kolvek::se_KirjoitaLaskuritiedosto(lsno, seuraava);
        else
            kolvek::se_KirjoitaYksiRivi(lsno, seuraava);
    }
    sulje();
}
BENCHMARK(KirjoitaLaskuri)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The raw side: the same save through SQLite alone, on the same four files
// with the settings the program opens them with, and the counter file.
namespace raakana {

QString arvo(const kolvek::Otsikkotiedot& taulu, int rivi)
{
    if (rivi >= taulu.size() || taulu.at(rivi).size() < 2 || taulu.at(rivi).at(1).isNull())
        return QString();
    return taulu.at(rivi).at(1).toStringOr().trimmed();
}

// The largest Val() of an identifier column, read from its ValKey index as
// the program reads it (the benchmark's values all have a Val).
QByteArray suurin(const char* sarake, const char* taulu)
{
    return QByteArray("SELECT max(jet_valkey(") + sarake + ")) FROM \"" + taulu + "\"";
}

double senteiksi(double x)
{
    return std::round(x * 100) / 100;
}

// The tables the program makes on its first save, as it makes them.
struct Luontilauseet {
    QByteArray kirjaamattomat, kirjatut;
};

// The company's files held open, as the program holds its connections, and
// every statement prepared once.
class Tallennus {
public:
    explicit Tallennus(const Luontilauseet& luonti)
        : m_laskut(kolvek::LaskutusTietokannanPolku), m_asiakkaat(kolvek::Perustieto(QStringLiteral("ASIAKKAAT"))),
          m_tuotteet(kolvek::Perustieto(QStringLiteral("TUOTTEET"))), m_loki(kolvek::VarastolokinPolku),
          m_tyorivit(kolvek::TilapaisKansio + QStringLiteral("trividb.tmp")), m_luotu(luoTaulut(luonti)),
          m_numero(m_laskut, "SELECT Laskunnumero FROM Laskuotsikot WHERE Laskunnumero = ?"),
          m_hypatty(m_laskut, "SELECT Laskunnumero FROM Laskuotsikot WHERE substr(Laskunnumero, -1) <> 'K' AND "
                              "jet_valkey(Laskunnumero) < ? ORDER BY jet_valkey(Laskunnumero) DESC LIMIT 1"),
          m_rivit(m_tyorivit, "SELECT * FROM Tuoterivit"),
          m_otsikko(m_laskut, raaka::lisayslause("Laskuotsikot", {"Istunto", "Laskuntunniste", "Laskunnumero", "Päivämäärä",
                                                      "Asiakasnumero", "Laskutusnimi", "Laskutuslisänimi",
                                                      "Laskutusosoite", "Laskutuspaikka", "Laskutuspuhelin",
                                                      "Maksuehto", "Eräpäivä", "Viitenumero", "Huomautusaika",
                                                      "Viivekorko", "Ale %", "Ale mk", "Loppusumma"})),
          m_alv(m_laskut, raaka::lisayslause("ALV-erittely", alvSarakkeet())),
          m_resk(m_laskut, raaka::lisayslause("Reskontra", {"Istunto", "Laskuntunniste", "Reskontratunniste", "Tila",
                                                "Viitenumero", "Eräpäivä", "Avoinna mk", "Korkoprosentti",
                                                "Asiakasnumero", "Laskunnumero", "Laskun pvm", "Laskutettu mk",
                                                "Asiakkaan nimi"})),
          m_velka(m_laskut, raaka::lisayslause("Kirjaamattomat", {"Erä", "Asiakirja", "Rivi", "Laji", "Numero", "Myynti", "Kpl",
                                                     "Mk", "Menossa", "Varasto", "Varastossa", "Lokinumero",
                                                     "Päiväys", "Työvaihe", "Aliohjelma"})),
          m_velkaa(m_laskut, "SELECT Erä FROM Kirjaamattomat WHERE Erä = ?"),
          m_velkaPois(m_laskut, "DELETE FROM Kirjaamattomat WHERE Erä = ?")
    {
        // The work rows' columns go to the billing rows' columns after the
        // five keys, in order.
        QByteArrayList rivisarakkeet{"Istunto", "Laskuntunniste", "Laskunnumero", "Päivämäärä", "Asiakasnumero"};
        raaka::Lause sarakkeet(m_laskut, "SELECT name FROM pragma_table_info('Tuoterivit')");
        for (int i = 0; sarakkeet.rivi(); ++i)
            if (i >= 5 && i < 19)
                rivisarakkeet << sarakkeet.tavut(0);
        rivisarakkeet << "Järjestys";
        m_rivi = std::make_unique<raaka::Lause>(m_laskut, raaka::lisayslause("Tuoterivit", rivisarakkeet));
        for (const char* taulu : {"Laskuotsikot", "Tuoterivit", "ALV-erittely", "Reskontra"})
            m_laskuntunnisteKaytossa.push_back(std::make_unique<raaka::Lause>(
                m_laskut, QByteArray("SELECT Laskuntunniste FROM \"") + taulu + "\" WHERE Laskuntunniste = ?"));
        m_reskontratunnisteKaytossa = std::make_unique<raaka::Lause>(
            m_laskut, "SELECT Reskontratunniste FROM Reskontra WHERE Reskontratunniste = ?");
        m_asiakas = std::make_unique<raaka::Lause>(
            m_asiakkaat, "SELECT rowid, \"Ostanut kpl\", \"Ostanut mk\" FROM Asiakkaat WHERE Numero = ?");
        m_asiakasPaivitys = std::make_unique<raaka::Lause>(
            m_asiakkaat, "UPDATE Asiakkaat SET \"Ostanut kpl\" = ?, \"Ostanut mk\" = ? WHERE rowid = ?");
        m_tuoteOnko =
            std::make_unique<raaka::Lause>(m_tuotteet, "SELECT count(*) FROM Tuotteet WHERE Tuotenumero = ?");
        m_tuote = std::make_unique<raaka::Lause>(m_tuotteet, "SELECT rowid, \"Myyty kpl\", \"Myyty mk\", "
                                                             "\"Menossa kpl\", \"Varastossa kpl\", Nimike "
                                                             "FROM Tuotteet WHERE Tuotenumero = ?");
        m_tuotePaivitys = std::make_unique<raaka::Lause>(
            m_tuotteet, "UPDATE Tuotteet SET \"Myyty kpl\" = ?, \"Myyty mk\" = ?, \"Menossa kpl\" = ?, "
                        "\"Varastossa kpl\" = ? WHERE rowid = ?");
        m_lokiId = std::make_unique<raaka::Lause>(m_loki, "SELECT max(ID) FROM Varastonmuutokset");
        m_lokiin = std::make_unique<raaka::Lause>(
            m_loki, raaka::lisayslause("Varastonmuutokset", {"ID", "Tuotenumero", "Nimike", "Ennen", "Muutos", "Jälkeen",
                                                 "Ohjelma", "Numero", "Päiväys", "Leimapäiväys", "Leimakellonaika",
                                                 "Työvaihe", "Aliohjelma"}));
        for (raaka::Kanta* k : {&m_asiakkaat, &m_tuotteet, &m_loki}) {
            Merkinnat m;
            m.onko = std::make_unique<raaka::Lause>(*k, "SELECT Erä FROM zzKirjatut WHERE Erä = ? AND Osa = ?");
            m.lisays = std::make_unique<raaka::Lause>(*k, "INSERT INTO zzKirjatut (Erä, Osa) VALUES (?, ?)");
            m.poisto = std::make_unique<raaka::Lause>(*k, "DELETE FROM zzKirjatut WHERE Erä = ?");
            m_merkinnat.push_back(std::move(m));
        }
    }

    // A batch run's identifiers: searched at its start, counted on.
    void aloitaEraAjo()
    {
        m_eraLasku = laskuntunnisteidenSuurin() + 1;
        m_eraResk = qint64(m_laskut.luku(suurin("Reskontratunniste", "Reskontra"))) + 1;
        m_eraAjo = true;
    }
    void lopetaEraAjo()
    {
        benchmark::DoNotOptimize(laskuntunnisteidenSuurin());
        m_eraAjo = false;
        // What the last save left to the next one.
        if (!m_edellinen.isEmpty()) {
            raaka::Tapahtuma tapahtuma(m_laskut);
            m_velkaPois.sido(1, m_edellinen).aja();
            tapahtuma.vahvista();
            for (auto& odottavat : m_odottavat)
                odottavat << m_edellinen;
            m_edellinen.clear();
        }
        for (size_t k = 0; k < m_merkinnat.size(); ++k) {
            raaka::Tapahtuma tapahtuma(k == 0 ? m_asiakkaat : k == 1 ? m_tuotteet : m_loki);
            poistaOdottavat(k);
            tapahtuma.vahvista();
        }
    }

    // The document of the invoice window saved, as the program saves it.
    void tallenna()
    {
        const QString numero = arvo(kolvek::Ots1Tiedot, 0);
        const QString paiva = arvo(kolvek::Ots1Tiedot, 1);
        const QString asno = forms::get<kolvek::frmLasku>().txtAsno->text().trimmed();
        const double loppusumma = kolvek::yleisVal(arvo(kolvek::SummaTiedot, 5));
        const double yhteensa = kolvek::yleisVal(arvo(kolvek::SummaTiedot, 0));
        const double kerroin = yhteensa == 0 ? 1.0 : loppusumma / yhteensa;

        // The number: in use, and in an interactive save the numbers skipped.
        if (kaytossa(m_numero, numero))
            throw raaka::Virhe("the number is in use");
        if (!m_eraAjo) {
            m_hypatty.sido(1, numero.toDouble());
            const QString edellinen = m_hypatty.rivi() ? m_hypatty.teksti(0) : QString::number(numero.toInt() - 1);
            m_hypatty.nollaa();
            if (edellinen != QString::number(numero.toInt() - 1))
                throw raaka::Virhe("numbers skipped");
        }
        // The work rows, read as the save reads them.
        struct Rivi {
            QList<QVariant> arvot;
            QString tuote, nimike;
            double maara = 0, brutto = 0, alvProsentti = 0, netto = 0, alv = 0;
        };
        QList<Rivi> rivit;
        while (m_rivit.rivi()) {
            Rivi r;
            for (int i = 0; i < 14; ++i) {
                const int tyyppi = sqlite3_column_type(m_rivit.s(), i);
                r.arvot << (tyyppi == SQLITE_NULL    ? QVariant()
                            : tyyppi == SQLITE_TEXT ? QVariant(m_rivit.teksti(i))
                                                    : QVariant(m_rivit.luku(i)));
            }
            r.tuote = m_rivit.tyhja(0) ? QString() : m_rivit.teksti(0);
            r.maara = m_rivit.luku(3);
            r.netto = m_rivit.luku(9);
            r.alvProsentti = m_rivit.luku(10);
            r.alv = m_rivit.luku(11);
            r.brutto = m_rivit.luku(12);
            rivit << r;
        }
        m_rivit.nollaa();
        if (raaka::vaarin() && !rivit.isEmpty())
            rivit.removeFirst();

        const QString era = QUuid::createUuid().toString(QUuid::WithoutBraces);
        double kpl = 0;
        {
            raaka::Tapahtuma tapahtuma(m_laskut);
            if (kaytossa(m_numero, numero))
                throw raaka::Virhe("the number was taken");
            const QString tunniste = QString::number(otaLaskuntunniste());
            const QString rtunniste = QString::number(otaReskontratunniste());
            const QString istunto = kolvek::NykyinenIstunto;
            // A batch run's previous save, written everywhere since, leaves
            // the record in this transaction.
            if (!m_edellinen.isEmpty())
                m_velkaPois.sido(1, m_edellinen).aja();
            m_otsikko.sido(1, istunto).sido(2, tunniste).sido(3, numero).sido(4, paiva).sido(5, asno);
            for (int i = 0; i < 5; ++i)
                m_otsikko.sidoTaiNull(6 + i, arvo(kolvek::LaskOsTiedot, i));
            for (int i = 0; i < 5; ++i)
                m_otsikko.sidoTaiNull(11 + i, arvo(kolvek::Ots1Tiedot, 2 + i));
            m_otsikko.sido(16, kolvek::LaskunAleProsentti)
                .sido(17, kolvek::yleisVal(arvo(kolvek::SummaTiedot, 2)))
                .sido(18, loppusumma)
                .aja();
            // Per VAT rate: base, tax and gross; the totals last.
            QList<double> kannat;
            double summat[7][3] = {};
            int jarjestys = 0;
            for (const Rivi& r : rivit) {
                m_rivi->sido(1, istunto).sido(2, tunniste).sido(3, numero).sido(4, paiva).sido(5, asno);
                for (int i = 0; i < r.arvot.size(); ++i) {
                    const QVariant& v = r.arvot[i];
                    if (v.isNull())
                        m_rivi->sidoNull(6 + i);
                    else if (v.typeId() == QMetaType::QString)
                        m_rivi->sido(6 + i, v.toString());
                    else
                        m_rivi->sido(6 + i, v.toDouble());
                }
                m_rivi->sido(20, QString::number(++jarjestys)).aja();
                kpl += r.maara;
                if (!kannat.contains(r.alvProsentti))
                    kannat << r.alvProsentti;
                for (int k : {int(kannat.indexOf(r.alvProsentti)), 6}) {
                    summat[k][0] += r.netto;
                    summat[k][1] += r.alv;
                    summat[k][2] += r.brutto;
                }
            }
            m_alv.sido(1, istunto).sido(2, tunniste).sido(3, numero).sido(4, paiva).sido(5, asno);
            for (int k = 0; k < 7; ++k)
                for (int j = 0; j < 3; ++j)
                    m_alv.sido(6 + 3 * k + j, senteiksi(summat[k][j]));
            m_alv.aja();
            m_resk.sido(1, istunto).sido(2, tunniste).sido(3, rtunniste).sido(4, "1");
            m_resk.sidoTaiNull(5, arvo(kolvek::Ots1Tiedot, 4));
            m_resk.sidoTaiNull(6, arvo(kolvek::Ots1Tiedot, 3));
            m_resk.sido(7, loppusumma);
            m_resk.sidoTaiNull(8, arvo(kolvek::Ots1Tiedot, 6));
            m_resk.sido(9, asno).sido(10, numero).sido(11, paiva).sido(12, loppusumma);
            m_resk.sidoTaiNull(13, arvo(kolvek::LaskOsTiedot, 0));
            m_resk.aja();
            // What the card files and the log are owed, recorded in the save.
            const QString asiakirja = QStringLiteral("lasku ") + tunniste;
            m_velka.sido(1, era).sido(2, asiakirja).sido(3, 1.0).sido(4, "asiakas").sido(5, asno).sido(6, 0.0);
            m_velka.sido(7, kpl).sido(8, loppusumma).sido(9, 0.0).sido(10, 0.0).sido(11, 0.0).aja();
            int n = 1;
            for (const Rivi& r : rivit) {
                if (r.tuote.isNull())
                    continue;
                m_velka.sido(1, era).sido(2, asiakirja).sido(3, double(++n)).sido(4, "tuote").sido(5, r.tuote);
                m_velka.sido(6, 1.0).sido(7, r.maara).sido(8, senteiksi(r.brutto * kerroin)).sido(9, -r.maara);
                m_velka.sido(10, 1.0).sido(11, -r.maara).sido(12, QStringLiteral("L") + numero).sido(13, paiva);
                m_velka.sido(14, "lasku").sido(15, "KasvataTuotetilastoa").aja();
            }
            tapahtuma.vahvista();
        }
        if (!m_edellinen.isEmpty()) {
            for (auto& odottavat : m_odottavat)
                odottavat << m_edellinen;
            m_edellinen.clear();
        }
        // The number counter.
        raaka::Laskuri(kolvek::YritysKansio + QStringLiteral("lsno.oma")).kirjoita(numero);
        // New products are offered: every row's product looked up.
        {
            raaka::Tapahtuma tapahtuma(m_tuotteet);
            for (const Rivi& r : rivit) {
                m_tuoteOnko->sido(1, r.tuote);
                if (!m_tuoteOnko->rivi() || m_tuoteOnko->luku(0) == 0)
                    throw raaka::Virhe("a new product");
                m_tuoteOnko->nollaa();
            }
            tapahtuma.vahvista();
        }
        // The customer.
        {
            raaka::Tapahtuma tapahtuma(m_asiakkaat);
            if (kirjattava(0, era, "asiakas")) {
                m_asiakas->sido(1, asno);
                if (m_asiakas->rivi()) {
                    const qint64 rowid = m_asiakas->kokonaisluku(0);
                    const double ostanutKpl = m_asiakas->luku(1) + kpl;
                    const double ostanutMk = senteiksi(m_asiakas->luku(2) + loppusumma);
                    m_asiakas->nollaa();
                    m_asiakasPaivitys->sido(1, ostanutKpl).sido(2, ostanutMk).sido(3, rowid).aja();
                } else {
                    m_asiakas->nollaa();
                }
                merkitse(0, era, "asiakas");
            }
            poistaOdottavat(0);
            tapahtuma.vahvista();
        }
        // The products, and their stock log.
        {
            raaka::Tapahtuma tapahtuma(m_tuotteet);
            if (kirjattava(1, era, "tuote")) {
                struct Lokirivi {
                    QString tuote, nimike;
                    double ennen, muutos, jalkeen;
                };
                QList<Lokirivi> loki;
                for (const Rivi& r : rivit) {
                    if (r.tuote.isNull())
                        continue;
                    m_tuote->sido(1, r.tuote);
                    if (!m_tuote->rivi()) {
                        m_tuote->nollaa();
                        continue;
                    }
                    const qint64 rowid = m_tuote->kokonaisluku(0);
                    const double myytyKpl = m_tuote->luku(1) + r.maara;
                    const double myytyMk = senteiksi(m_tuote->luku(2) + senteiksi(r.brutto * kerroin));
                    const double menossa = m_tuote->luku(3) - r.maara;
                    const double ennen = m_tuote->luku(4);
                    const QString nimike = m_tuote->teksti(5);
                    m_tuote->nollaa();
                    m_tuotePaivitys->sido(1, myytyKpl).sido(2, myytyMk).sido(3, menossa).sido(4, ennen - r.maara);
                    m_tuotePaivitys->sido(5, rowid).aja();
                    loki << Lokirivi{r.tuote, nimike, ennen, -r.maara, ennen - r.maara};
                }
                if (!loki.isEmpty()) {
                    raaka::Tapahtuma lokiin(m_loki);
                    if (!merkitty(2, era, "loki")) {
                        const QDateTime nyt = QDateTime::currentDateTime();
                        for (const Lokirivi& l : loki) {
                            m_lokiId->rivi();
                            const double id = m_lokiId->luku(0);
                            m_lokiId->nollaa();
                            m_lokiin->sido(1, id + 1).sido(2, l.tuote).sido(3, l.nimike).sido(4, l.ennen);
                            m_lokiin->sido(5, l.muutos).sido(6, l.jalkeen).sido(7, "Kolvek Laskutus");
                            m_lokiin->sido(8, QStringLiteral("L") + numero).sido(9, paiva);
                            m_lokiin->sido(10, nyt.date().toString(QStringLiteral("d.M.yyyy")));
                            m_lokiin->sido(11, nyt.time().toString(QStringLiteral("H:mm:ss")));
                            m_lokiin->sido(12, "lasku").sido(13, "KasvataTuotetilastoa").aja();
                        }
                        merkitse(2, era, "loki");
                    }
                    poistaOdottavat(2);
                    lokiin.vahvista();
                }
                merkitse(1, era, "tuote");
            }
            poistaOdottavat(1);
            tapahtuma.vahvista();
        }
        // Written everywhere: a batch run leaves the record and the marks to
        // its next save's transactions, a single save removes them now.
        if (m_eraAjo) {
            m_edellinen = era;
            return;
        }
        m_velkaPois.sido(1, era).aja();
        for (Merkinnat& m : m_merkinnat)
            m.poisto->sido(1, era).aja();
    }

private:
    // The tables the program's first save makes, made before the statements
    // on them are prepared.
    bool luoTaulut(const Luontilauseet& luonti) const
    {
        m_laskut.suorita(luonti.kirjaamattomat);
        for (const raaka::Kanta* k : {&m_asiakkaat, &m_tuotteet, &m_loki})
            k->suorita(luonti.kirjatut);
        return true;
    }

    static QByteArrayList alvSarakkeet()
    {
        QByteArrayList s{"Istunto", "Laskuntunniste", "Laskunnumero", "Päivämäärä", "Asiakasnumero"};
        for (const char* kanta : {"Kanta 1", "Kanta 2", "Kanta 3", "Kanta 4", "Kanta 0", "Kanta veroton", "Yhteensä"})
            for (const char* osa : {": peruste", ": vero", ": brutto"})
                s << QByteArray(kanta) + osa;
        return s;
    }

    static bool kaytossa(raaka::Lause& l, const QString& arvo)
    {
        l.sido(1, arvo);
        const bool on = l.rivi();
        l.nollaa();
        return on;
    }

    qint64 laskuntunnisteidenSuurin() const
    {
        double m = 0;
        for (const char* taulu : {"Reskontra", "Laskuotsikot", "Tuoterivit", "ALV-erittely"})
            m = std::max(m, m_laskut.luku(suurin("Laskuntunniste", taulu)));
        return qint64(m);
    }

    qint64 otaLaskuntunniste()
    {
        const auto kaytetty = [&](qint64 t) {
            for (const auto& l : m_laskuntunnisteKaytossa)
                if (kaytossa(*l, QString::number(t)))
                    return true;
            return false;
        };
        if (m_eraAjo) {
            if (kaytetty(m_eraLasku))
                throw raaka::Virhe("the batch's identifier was taken");
            return m_eraLasku++;
        }
        const qint64 t = laskuntunnisteidenSuurin() + 1;
        if (kaytetty(t))
            throw raaka::Virhe("a free identifier in use");
        return t;
    }

    qint64 otaReskontratunniste()
    {
        const qint64 t = m_eraAjo ? m_eraResk++ : qint64(m_laskut.luku(suurin("Reskontratunniste", "Reskontra"))) + 1;
        if (kaytossa(*m_reskontratunnisteKaytossa, QString::number(t)))
            throw raaka::Virhe("a free ledger identifier in use");
        return t;
    }

    // Whether file `k` (customers, products, log) is still to get the batch:
    // not marked there, and still owed by the billing database.
    bool kirjattava(int k, const QString& era, const char* osa)
    {
        return !merkitty(k, era, osa) && kaytossa(m_velkaa, era);
    }

    bool merkitty(int k, const QString& era, const char* osa)
    {
        raaka::Lause& onko = *m_merkinnat[size_t(k)].onko;
        onko.sido(1, era).sido(2, osa);
        const bool on = onko.rivi();
        onko.nollaa();
        return on;
    }

    // Inside the transaction of file `k`: the marks of batches no longer owed.
    void poistaOdottavat(size_t k)
    {
        for (const QString& era : m_odottavat[k])
            m_merkinnat[k].poisto->sido(1, era).aja();
        m_odottavat[k].clear();
    }

    void merkitse(int k, const QString& era, const char* osa)
    {
        m_merkinnat[size_t(k)].lisays->sido(1, era).sido(2, osa).aja();
    }

    struct Merkinnat {
        std::unique_ptr<raaka::Lause> onko, lisays, poisto;
    };

    raaka::Kanta m_laskut, m_asiakkaat, m_tuotteet, m_loki, m_tyorivit;
    bool m_luotu;
    raaka::Lause m_numero, m_hypatty, m_rivit, m_otsikko, m_alv, m_resk, m_velka, m_velkaa, m_velkaPois;
    std::unique_ptr<raaka::Lause> m_rivi, m_reskontratunnisteKaytossa, m_asiakas, m_asiakasPaivitys, m_tuoteOnko,
        m_tuote, m_tuotePaivitys, m_lokiId, m_lokiin;
    std::vector<std::unique_ptr<raaka::Lause>> m_laskuntunnisteKaytossa;
    std::vector<Merkinnat> m_merkinnat;
    bool m_eraAjo = false;
    qint64 m_eraLasku = 0, m_eraResk = 0;
    // The batch run's previous batch, still recorded, and by file the
    // batches whose marks wait.
    QString m_edellinen;
    std::array<QStringList, 3> m_odottavat;
};

// What the saves left in the company's files.
raaka::Tulos tiedostoissa()
{
    raaka::Tulos t;
    const auto lue = [&](const QString& polku, const QByteArray& sql, const QStringList& nimet) {
        raaka::Kanta kanta(polku);
        raaka::Lause l(kanta, sql);
        l.rivi();
        for (int i = 0; i < nimet.size(); ++i)
            t << qMakePair(nimet[i], l.luku(i));
    };
    lue(kolvek::LaskutusTietokannanPolku,
        "SELECT (SELECT count(*) FROM Laskuotsikot), (SELECT total(Loppusumma) FROM Laskuotsikot), "
        "(SELECT count(*) FROM Tuoterivit), (SELECT total(\"brutto mk\") FROM Tuoterivit), "
        "(SELECT count(*) FROM \"ALV-erittely\"), (SELECT count(*) FROM Reskontra), "
        "(SELECT total(\"Avoinna mk\") FROM Reskontra), (SELECT max(jet_val(Laskuntunniste)) FROM Laskuotsikot), "
        "(SELECT max(jet_val(Reskontratunniste)) FROM Reskontra), (SELECT count(*) FROM Kirjaamattomat)",
        {QStringLiteral("otsikoita"), QStringLiteral("loppusumma"), QStringLiteral("riveja"),
         QStringLiteral("brutto"), QStringLiteral("alv_erittelyja"), QStringLiteral("reskontrarivejä"),
         QStringLiteral("avoinna"), QStringLiteral("suurin_tunniste"), QStringLiteral("suurin_rtunniste"),
         QStringLiteral("kirjaamatta")});
    lue(kolvek::Perustieto(QStringLiteral("ASIAKKAAT")),
        "SELECT total(\"Ostanut kpl\"), total(\"Ostanut mk\"), (SELECT count(*) FROM zzKirjatut) FROM Asiakkaat",
        {QStringLiteral("ostanut_kpl"), QStringLiteral("ostanut_mk"), QStringLiteral("asiakasmerkintoja")});
    lue(kolvek::Perustieto(QStringLiteral("TUOTTEET")),
        "SELECT total(\"Myyty kpl\"), total(\"Myyty mk\"), total(\"Menossa kpl\"), total(\"Varastossa kpl\"), "
        "(SELECT count(*) FROM zzKirjatut) FROM Tuotteet",
        {QStringLiteral("myyty_kpl"), QStringLiteral("myyty_mk"), QStringLiteral("menossa"),
         QStringLiteral("varastossa"), QStringLiteral("tuotemerkintoja")});
    lue(kolvek::VarastolokinPolku, "SELECT count(*), max(ID), total(Muutos) FROM Varastonmuutokset",
        {QStringLiteral("lokirivejä"), QStringLiteral("suurin_id"), QStringLiteral("muutokset")});
    t << qMakePair(QStringLiteral("laskuri"), raaka::Laskuri(kolvek::YritysKansio + QStringLiteral("lsno.oma")).arvo());
    return t;
}

struct Ohjelmalta {
    raaka::Tulos tulos;
    Luontilauseet luonti;
};

// The program's saves of the same invoices (numbers 1 to `laskuja`,
// `eraan` a batch) on a company of its own, and what they left.
Ohjelmalta ohjelmanTallennukset(int laskuja, int riveja, int eraan)
{
    Ohjelmalta o;
    {
        const auto yritys = valmistele();
        for (int n = 1; n <= laskuja; ++n) {
            if (eraan > 1 && n % eraan == 1)
                kolvek::AloitaEraAjonTunnisteet();
            tayta(n, riveja);
            if (eraan > 1)
                kolvek::TallennaLaskuNyt(kolvek::Silmukassa);
            else
                kolvek::TallennaLaskuNyt();
            if (kolvek::TallennusPeruttu != 0)
                throw raaka::Virhe("the program's save stopped");
            if (eraan > 1 && n % eraan == 0)
                kolvek::LopetaEraAjonTunnisteet();
        }
        sulje();
        jet::CloseAllDatabases();
        o.tulos = tiedostoissa();
        o.luonti.kirjaamattomat = raaka::Kanta(kolvek::LaskutusTietokannanPolku).luontilause("Kirjaamattomat");
        o.luonti.kirjatut = raaka::Kanta(kolvek::Perustieto(QStringLiteral("ASIAKKAAT"))).luontilause("zzKirjatut");
    }
    for (QByteArray* l : {&o.luonti.kirjaamattomat, &o.luonti.kirjatut})
        l->replace("CREATE TABLE", "CREATE TABLE IF NOT EXISTS");
    return o;
}

} // namespace raakana

// The same saves through SQLite alone: one invoice of 200 rows a time, and
// 1,000 invoices of five rows as a batch run; then the files compared with
// the program's after the same saves.
void RaakaSqlite(benchmark::State& state)
{
    const int laskuja = int(state.range(0));
    const int riveja = int(state.range(1));
    const bool eraAjo = laskuja > 1;
    raaka::suojaa(state, [&] {
        // The program first: the tables it makes on the way, to make them
        // the same, and its result after as many saves.
        const int kierroksia = int(state.max_iterations);
        const raakana::Ohjelmalta ohjelma = raakana::ohjelmanTallennukset(laskuja * kierroksia, riveja, laskuja);
        const auto yritys = valmistele();
        {
            raakana::Tallennus raaka(ohjelma.luonti);
            int numero = 0;
            for (auto _ : state) {
                if (eraAjo)
                    raaka.aloitaEraAjo();
                for (int n = 0; n < laskuja; ++n) {
                    state.PauseTiming();
                    tayta(++numero, riveja);
                    state.ResumeTiming();
                    raaka.tallenna();
                }
                if (eraAjo)
                    raaka.lopetaEraAjo();
            }
        }
        // Saved by the raw side: the window has nothing to ask on closing.
        kolvek::LaskuaMuutettu = 0;
        sulje();
        jet::CloseAllDatabases();
        raaka::vertaa(state, raakana::tiedostoissa(), ohjelma.tulos);
    });
}
// As many saves as the program's benchmarks make, for the check after.
BENCHMARK(RaakaSqlite)->Args({1, 200})->Iterations(5)->Unit(benchmark::kMillisecond);
const auto* const g_raakaEraAjo =
    benchmark::RegisterBenchmark("RaakaSqlite", RaakaSqlite)->Args({1000, 5})->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return penkki::aja(argc, argv);
}

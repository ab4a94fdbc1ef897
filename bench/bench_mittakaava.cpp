// The scale run: the paths whose cost should follow the work asked for, not
// the size of the company, over penkki::mittakaava(KOLVEK_N) (10,000,
// 100,000 or 1,000,000 invoices of five rows; N / 20 customers, N / 100
// products). Each path is timed through the program ("<path>/ohjelma") and
// beside it through SQLite alone ("<path>/raaka") on the same file, opened
// as the program opens it (raakasqlite.h: the program's collation, SQL
// functions and pragmas). The raw side fails when its rows or sums differ
// from the program's. The raw save writes the billing database and the
// products' stock in one transaction; bench_tallennus's raw side does the
// whole of the program's save (stock log, counter file) at its own size.
// The raw invoicing journal writes the program's journal rows into a
// journal file of its own.
//
// Making the billing database of a million invoices takes most of a minute
// and about a gigabyte, so it is kept in KOLVEK_MITTAKAAVA_KANSIO (default
// <temp>/kolvek-mittakaava) as <N>/laskut.zeb and reused; remove the folder
// when penkkiyritys changes; KOLVEK_MITTAKAAVA_KANSIO=ei makes it anew in
// the company folder (the test of the raw sides). The save works on a fresh
// copy of it on every round, so that every round saves into N invoices.
//
//   KOLVEK_N=100000 QT_QPA_PLATFORM=offscreen bench_mittakaava
//   scripts/mittakaava   (the table of 10k / 100k / 1 M)

#include "penkkiyritys.h"
#include "raakasqlite.h"

#include "einvoicing/finvoice/frmXmlFinvoice.h"
#include "invoicing/database/laskutuskanta.h"
#include "invoicing/entry/asiakirja.h"
#include "invoicing/entry/frmLasku.h"
#include "invoicing/saving/tallennus.h"
#include "invoicing/totals/summat.h"
#include "journals/database/paivakirjakanta.h"
#include "journals/invoicing/laskutuspaivakirja.h"
#include "journals/payments/suorituspaivakirja.h"
#include "ledger/mainwindow/frmAvoimetLaskut.h"
#include "ledger/views/frmEraantyneetLaskut.h"
#include "ledger/views/rsnayta.h"
#include "platform/forms/application.h"
#include "platform/forms/containers.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/form.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/jet/sql/functions.h"
#include "registers/stock/varastonmuutosloki.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/pyoristys.h"
#include "shell/settings/perustiedot.h"
#include "statistics/dialogs/frmTilastoKysy.h"
#include "statistics/products/tuotetilastot.h"
#include "app/kytkennat.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QVariant>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

using kolvek::YritysKansio;

const int N = penkki::koko(10000);
const penkki::Mittakaava Muoto = penkki::mittakaava(N);
const char* const Kasittelypaiva = "15.6.2025";

QString valimuisti()
{
    const QString k = qEnvironmentVariable("KOLVEK_MITTAKAAVA_KANSIO");
    return (k.isEmpty() ? QDir::tempPath() + QStringLiteral("/kolvek-mittakaava") : k) + u'/' + QString::number(N)
           + u'/';
}

// What a path gave: rows and a sum (cents), compared program against raw.
struct Tulos {
    qint64 riveja = -1;
    qint64 sentit = 0;
    bool operator==(const Tulos&) const = default;
    raaka::Tulos luvut() const
    {
        return {{QStringLiteral("riviä"), double(riveja)}, {QStringLiteral("summa"), double(sentit) / 100}};
    }
};

qint64 senteiksi(double x)
{
    return std::llround(x * 100);
}

// A raw file opened as the program opens it (raakasqlite.h); an error
// throws and fails the benchmark.
class Raaka {
public:
    explicit Raaka(const QString& polku) : m_kanta(polku) {}
    explicit Raaka(raaka::Kanta kanta) : m_kanta(std::move(kanta)) {}

    void aja(const QByteArray& sql) const { m_kanta.suorita(sql); }

    // With KOLVEK_PENKKI_VAARIN the next query's first row is left out, so
    // that the comparison with the program is seen to fail.
    void tyoKeskenJosVaarin() { m_ohita = raaka::vaarin(); }

    // Each result row to `rivi`; the values bound in order (text or number).
    void kysy(const QByteArray& sql, const std::function<void(sqlite3_stmt*)>& rivi,
              const QList<QVariant>& arvot = {})
    {
        raaka::Lause l(m_kanta, sql);
        for (int i = 0; i < arvot.size(); ++i) {
            const QVariant& a = arvot.at(i);
            if (a.typeId() == QMetaType::Double || a.typeId() == QMetaType::Int)
                l.sido(i + 1, a.toDouble());
            else
                l.sido(i + 1, a.toString());
        }
        while (l.rivi()) {
            if (std::exchange(m_ohita, false))
                continue;
            if (rivi)
                rivi(l.s());
        }
    }

    double luku(const QByteArray& sql, const QList<QVariant>& arvot = {})
    {
        double x = 0;
        kysy(sql, [&](sqlite3_stmt* s) { x = sqlite3_column_double(s, 0); }, arvot);
        return x;
    }

private:
    raaka::Kanta m_kanta;
    bool m_ohita = false;
};

QString teksti(sqlite3_stmt* s, int i)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)));
}

// The company: the card files made anew, the billing database of N
// invoices from the cache, opened once by the program so that any upgrade
// it makes on opening is done before the timings.
struct Aineisto : penkki::Yritys {
    QString laskut;
    // The journal table's CREATE statement as the program makes it.
    QByteArray paivakirjanMaaritys;

    Aineisto() : penkki::Yritys(Muoto.kortistot)
    {
        kolvek::se_IniKirjoita(kansio() + QStringLiteral("rsperus.oma"), QString(), QStringLiteral("KÄSITTELYPÄIVÄ"),
                               QString::fromLatin1(Kasittelypaiva));
        laskut = qEnvironmentVariable("KOLVEK_MITTAKAAVA_KANSIO") == QLatin1String("ei")
                     ? laskutuskanta(Muoto.laskutus, QStringLiteral("mittakaava.zeb"))
                     : valimuistista();
        jet::OpenDatabase(laskut).Close();
        {
            const QString malli = kansio() + QStringLiteral("_malli.zam");
            kolvek::UusiPaivakirja(malli, kolvek::LaskutuspaivakirjanTaulu).korvaa();
            paivakirjanMaaritys = raaka::Kanta(malli).luontilause(kolvek::LaskutuspaivakirjanTaulu.toUtf8());
        }
        jet::CloseAllDatabases();
        kolvek::se_KytkeKoukut();
        // The services of later work that a new document reaches.
        for (kolvek::Koukku<void()>* k :
             {&kolvek::LaskeErapaiva, &kolvek::LueTuoterivipaneelinPaikka, &kolvek::AsiakkaanAlennusLaskulle})
            if (!k->taytetty())
                k->aseta([] {});
        kaytossa();
    }

    // The N invoices as the billing database and ledger, the main window
    // shown: what each path starts from (a save or invoice entry changes
    // them).
    void kaytossa() const
    {
        kolvek::LaskutusTietokannanPolku = laskut;
        kolvek::ReskontraTietokanta = laskut;
        penkki::naytaPaaikkuna();
    }

private:
    // The billing database of the cache, made there first when missing.
    QString valimuistista() const
    {
        const QString polku = valimuisti() + QStringLiteral("laskut.zeb");
        if (QFile::exists(valimuisti() + QStringLiteral("valmis")))
            return polku;
        QDir().mkpath(valimuisti());
        QFile::remove(polku);
        const QString tehty = laskutuskanta(Muoto.laskutus, QStringLiteral("mittakaava.zeb"));
        jet::CloseAllDatabases();
        if (!QFile::rename(tehty, polku) && !(QFile::copy(tehty, polku) && QFile::remove(tehty)))
            std::abort();
        QFile valmis(valimuisti() + QStringLiteral("valmis"));
        if (!valmis.open(QIODevice::WriteOnly))
            std::abort();
        return polku;
    }
};
std::unique_ptr<Aineisto> g_aineisto;

Aineisto& aineisto()
{
    if (!g_aineisto)
        g_aineisto = std::make_unique<Aineisto>();
    return *g_aineisto;
}

// ---- the save of one five-row invoice ----

constexpr int RivejaTallennettavalla = 5;
// The default settings' general rate.
constexpr double Alv = 25.5;
int g_kopio = 0;
QString g_tallennuskanta;

// A fresh billing database for the next round: a copy of the N invoices,
// or an empty one. The earlier copy goes (a connection still on it keeps
// its pages until it closes).
QString uusiTallennuskanta(bool tyhja)
{
    if (!g_tallennuskanta.isEmpty())
        QFile::remove(g_tallennuskanta);
    const QString nimi = QStringLiteral("tallennus%1.zeb").arg(++g_kopio);
    if (tyhja)
        g_tallennuskanta = aineisto().laskutuskanta({}, nimi);
    else {
        g_tallennuskanta = aineisto().kansio() + nimi;
        if (!QFile::copy(aineisto().laskut, g_tallennuskanta))
            std::abort();
    }
    return g_tallennuskanta;
}

// The next invoice's number in the database.
int seuraavaNumero(bool tyhja)
{
    return tyhja ? 1 : penkki::suurinNumero(Muoto.laskutus) + 1;
}

void taytaLasku(int numero)
{
    kolvek::frmLasku& lasku = forms::get<kolvek::frmLasku>();
    jet::Database db = lasku.datTuoterivit->Database();
    db.Execute(QStringLiteral("DELETE * FROM Tuoterivit"));
    {
        jet::Transaction t(db);
        for (int i = 0; i < RivejaTallennettavalla; ++i) {
            const double brutto = 10 + i * 0.37;
            const double alv = brutto * Alv / (100 + Alv);
            db.Execute(QStringLiteral("INSERT INTO Tuoterivit (Tuotenumero, Nimike, Määrä, [yhteensä mk], "
                                      "[netto mk], [alv %], [alv mk], [brutto mk]) VALUES (?, 'Rivi', 1, ?, ?, ?, ?, ?)"),
                       {penkki::tuotenumero((numero * 7 + i) % Muoto.kortistot.tuotteita + 1), brutto, brutto - alv,
                        Alv, alv, brutto});
        }
        t.Commit();
    }
    lasku.datTuoterivit->Refresh();
    lasku.txtAsno->setText(penkki::asiakasnumero(numero % Muoto.kortistot.asiakkaita + 1));
    kolvek::LaskOsTiedot[0][1] = vb::Variant(QStringLiteral("Asiakas"));
    kolvek::Ots1Tiedot[0][1] = vb::Variant(QString::number(numero));
    kolvek::LaskeSummat();
}

// Rows of the four tables a save writes.
qint64 laskunRiveja(const QString& polku)
{
    Raaka r(polku);
    qint64 n = 0;
    for (const char* t : {"Laskuotsikot", "Tuoterivit", "[ALV-erittely]", "Reskontra"})
        n += qint64(r.luku(QByteArray("SELECT count(*) FROM ") + t));
    return n;
}

struct Tallennus {
    bool tyhja;
    qint64 ennen = 0;

    void alusta() const
    {
        kolvek::NykyinenIstunto = QStringLiteral("1.3.2026 10:00:00");
        kolvek::OletusLaskupaiva = QStringLiteral("1.3.2026");
        kolvek::vml_AlustaVarastonmuutoslokiNyt();
        kolvek::LuoTuoteriviApuTietokantaNyt();
        penkki::naytaPaaikkuna();
        forms::get<kolvek::frmLasku>().Show();
    }

    // A fresh database and the invoice in the window.
    void valmistele()
    {
        kolvek::LaskutusTietokannanPolku = uusiTallennuskanta(tyhja);
        ennen = laskunRiveja(kolvek::LaskutusTietokannanPolku);
        taytaLasku(seuraavaNumero(tyhja));
    }

    Tulos loppu() const
    {
        Tulos t;
        if (kolvek::TallennusPeruttu == 0)
            t.riveja = laskunRiveja(g_tallennuskanta) - ennen;
        forms::unloadAll();
        kolvek::VarastolokiKanta = jet::Database();
        jet::CloseAllDatabases();
        aineisto().kaytossa();
        return t;
    }
};

// The same save through SQLite alone, in one transaction: the look-ups of
// the free identifier and number, the customer, the rows, header, VAT
// breakdown and ledger row written, the stock of the products taken down.
Tulos tallennaRaakana(const QString& polku, int numero)
{
    Raaka r(polku);
    r.aja("ATTACH '" + kolvek::Perustieto(QStringLiteral("ASIAKKAAT")).toUtf8() + "' AS a");
    r.aja("ATTACH '" + kolvek::Perustieto(QStringLiteral("TUOTTEET")).toUtf8() + "' AS t");
    r.aja("BEGIN IMMEDIATE");
    double tunniste = 0;
    for (const char* t : {"Laskuotsikot", "Tuoterivit", "[ALV-erittely]", "Reskontra"})
        tunniste = std::max(tunniste, r.luku(QByteArray("SELECT max(jet_valkey(Laskuntunniste)) FROM ") + t));
    const QString id = QString::number(qint64(tunniste) + 1);
    const QString lsno = QString::number(numero);
    if (r.luku("SELECT count(*) FROM Laskuotsikot WHERE Laskunnumero = ?1", {lsno}) != 0)
        return {};
    const QString asno = penkki::asiakasnumero(numero % Muoto.kortistot.asiakkaita + 1);
    QString nimi;
    r.kysy("SELECT Nimi FROM a.Asiakkaat WHERE Numero = ?1", [&](sqlite3_stmt* s) { nimi = teksti(s, 0); }, {asno});
    double summa = 0;
    qint64 riveja = 0;
    for (int i = raaka::vaarin() ? 1 : 0; i < RivejaTallennettavalla; ++i) {
        const double brutto = 10 + i * 0.37;
        const double alv = brutto * Alv / (100 + Alv);
        const QString tuote = penkki::tuotenumero((numero * 7 + i) % Muoto.kortistot.tuotteita + 1);
        summa += brutto;
        r.kysy("INSERT INTO Tuoterivit (Istunto, Laskuntunniste, Laskunnumero, Päivämäärä, Asiakasnumero, "
               "Tuotenumero, Nimike, Määrä, [netto mk], [alv %], [alv mk], [brutto mk], Järjestys) "
               "VALUES ('1.3.2026 10:00:00', ?1, ?2, '1.3.2026', ?3, ?4, 'Rivi', 1, ?5, ?6, ?7, ?8, ?9)",
               {}, {id, lsno, asno, tuote, brutto - alv, Alv, alv, brutto, double(i + 1)});
        r.kysy("UPDATE t.Tuotteet SET [Varastossa kpl] = [Varastossa kpl] - 1 WHERE Tuotenumero = ?1", {}, {tuote});
        ++riveja;
    }
    r.kysy("INSERT INTO Laskuotsikot (Istunto, Laskuntunniste, Laskunnumero, Päivämäärä, Asiakasnumero, "
           "Laskutusnimi, Loppusumma) VALUES ('1.3.2026 10:00:00', ?1, ?2, '1.3.2026', ?3, ?4, ?5)",
           {}, {id, lsno, asno, nimi, summa});
    r.kysy("INSERT INTO [ALV-erittely] (Istunto, Laskuntunniste, Laskunnumero, [Yhteensä: brutto]) "
           "VALUES ('1.3.2026 10:00:00', ?1, ?2, ?3)",
           {}, {id, lsno, summa});
    const double rtunniste = r.luku("SELECT max(jet_valkey(Reskontratunniste)) FROM Reskontra");
    r.kysy("INSERT INTO Reskontra (Istunto, Laskuntunniste, Reskontratunniste, Tila, Asiakasnumero, Laskunnumero, "
           "[Laskun pvm], [Laskutettu mk], [Avoinna mk], [Asiakkaan nimi]) "
           "VALUES ('1.3.2026 10:00:00', ?1, ?2, '1', ?3, ?4, '1.3.2026', ?5, ?5, ?6)",
           {}, {id, QString::number(qint64(rtunniste) + 1), asno, lsno, summa, nimi});
    r.aja("COMMIT");
    return {riveja + 3, 0};
}

// ---- the paths ----

// A path: how the program does it and how SQLite alone does it, each giving
// what it found.
struct Polku {
    std::string nimi;
    std::function<Tulos()> ohjelma;
    std::function<Tulos()> raaka;
    // When set: what the program made, read after its timed rounds (a
    // journal written to its file), in place of what ohjelma gave.
    std::function<Tulos()> ohjelmanTulos;
};

QHash<QString, Tulos> g_ohjelmanTulokset;

// The program's result kept for the raw side; a path that did not finish
// fails the benchmark.
void kirjaaOhjelma(benchmark::State& state, const QString& nimi, const Tulos& t)
{
    g_ohjelmanTulokset.insert(nimi, t);
    state.counters["riveja"] = double(t.riveja);
    if (t.riveja < 0)
        raaka::hylkaa(state, "the program's path did not finish");
}

// The raw side's result against the program's (the program's path run once,
// untimed, when its benchmark was filtered out).
void vertaaOhjelmaan(benchmark::State& state, const QString& nimi, const Tulos& t,
                     const std::function<Tulos()>& ohjelma)
{
    if (!g_ohjelmanTulokset.contains(nimi))
        g_ohjelmanTulokset.insert(nimi, ohjelma());
    raaka::vertaa(state, t.luvut(), g_ohjelmanTulokset.value(nimi).luvut());
}

void ajaOhjelma(benchmark::State& state, const Polku& p)
{
    aineisto().kaytossa();
    Tulos t;
    raaka::suojaa(state, [&] {
        for (auto _ : state)
            t = p.ohjelma();
        if (p.ohjelmanTulos && t.riveja >= 0)
            t = p.ohjelmanTulos();
    });
    kirjaaOhjelma(state, QString::fromStdString(p.nimi), t);
}

void ajaRaakana(benchmark::State& state, const Polku& p)
{
    aineisto().kaytossa();
    Tulos t;
    if (raaka::suojaa(state, [&] {
            for (auto _ : state)
                t = p.raaka();
        }))
        vertaaOhjelmaan(state, QString::fromStdString(p.nimi), t, [&] {
            const Tulos o = p.ohjelma();
            return p.ohjelmanTulos && o.riveja >= 0 ? p.ohjelmanTulos() : o;
        });
}

// The save into N invoices or an empty database; every round on a fresh
// copy, made with the timing paused.
void tallennusPolku(benchmark::State& state, bool tyhja, bool raakana)
{
    aineisto();
    const QString nimi = QStringLiteral("Tallennus") + (tyhja ? QStringLiteral("Tyhjaan") : QString());
    Tallennus tallennus{tyhja};
    if (!raakana) {
        tallennus.alusta();
        for (auto _ : state) {
            state.PauseTiming();
            tallennus.valmistele();
            state.ResumeTiming();
            kolvek::TallennaLaskuNyt();
        }
        kirjaaOhjelma(state, nimi, tallennus.loppu());
        return;
    }
    Tulos t;
    if (raaka::suojaa(state, [&] {
            for (auto _ : state) {
                state.PauseTiming();
                const QString polku = uusiTallennuskanta(tyhja);
                state.ResumeTiming();
                t = tallennaRaakana(polku, seuraavaNumero(tyhja));
            }
        }))
        vertaaOhjelmaan(state, nimi, t, [&] {
            tallennus.alusta();
            tallennus.valmistele();
            kolvek::TallennaLaskuNyt();
            return tallennus.loppu();
        });
}

// March of the fixture's year.
const QString Alku = QStringLiteral("1.3.2025");
const QString Loppu = QStringLiteral("31.3.2025");

Tulos suorituspaivakirja()
{
    kolvek::SuorPvkAsetukset a;
    a.alku = Alku;
    a.loppu = Loppu;
    a.myyntisaamiset = QStringLiteral("1500");
    a.saadutEnnakot = QStringLiteral("2600");
    a.tositelaji = QStringLiteral("SU");
    a.perintakulutili = QStringLiteral("3300");
    a.polku = YritysKansio + QStringLiteral("_siirto2.zam");
    jet::Database laskutus = jet::OpenDatabase(kolvek::LaskutusTietokannanPolku);
    kolvek::UusiPaivakirja pvk(a.polku, kolvek::SuorituspaivakirjanTaulu);
    // Written as made, as the program's detailed journal writes them.
    Tulos t{0, 0};
    kolvek::fe_SuorituspaivakirjanRivit(a, laskutus, [&](const kolvek::Paivakirjarivi& r) {
        pvk.lisaa(r);
        ++t.riveja;
        t.sentit += senteiksi(std::abs(r.summa.value_or(0)));
    });
    pvk.korvaa();
    laskutus.Close();
    return t;
}

// The period's payments and the advance payments they made, each read once;
// the vouchers counted as the journal makes them.
Tulos suorituspaivakirjaRaakana()
{
    Raaka r(aineisto().laskut);
    QHash<QString, std::pair<double, double>> ensut;
    r.kysy("SELECT Istunto, Asiakasnumero, [Vapaa teksti], [Avoinna mk] FROM Reskontra WHERE Laskunnumero = 'ENSU'",
           [&](sqlite3_stmt* s) {
               const QString avain = teksti(s, 0) + u'\x1f' + teksti(s, 1);
               if (!ensut.contains(avain))
                   ensut.insert(avain, {teksti(s, 2).toDouble(), sqlite3_column_double(s, 3)});
           });
    Tulos t{0, 0};
    const auto vienti = [&t](double summa) {
        ++t.riveja;
        t.sentit += senteiksi(std::abs(summa));
    };
    r.tyoKeskenJosVaarin();
    r.kysy("SELECT [Viimeisin suoritus mk], [Suoritusta mk], [Ylikorkoa mk], [Kassa-alea mk], Laskunnumero, "
           "[Vapaa teksti], [Suorituksen istunto], Asiakasnumero FROM Reskontra "
           "WHERE [Suorituksen tositenumero] IS NOT NULL AND trim([Viimeisin suorituspäivä]) <> '' "
           "AND jet_datekey([Viimeisin suorituspäivä]) BETWEEN jet_datevalue(?1) AND jet_datevalue(?2) "
           "ORDER BY jet_val([Suorituksen tositenumero])",
           [&](sqlite3_stmt* s) {
               const double p = sqlite3_column_double(s, 0), u = sqlite3_column_double(s, 1),
                            y = sqlite3_column_double(s, 2), d = sqlite3_column_double(s, 3);
               const double x = p - (u + y);
               const double xr = double(senteiksi(x)) / 100;
               if (d != 0) {
                   vienti(p + d);
                   vienti(p);
                   vienti(d);
               } else if (xr == 0 && y == 0) {
                   vienti(teksti(s, 4) == QLatin1String("ENSU") ? teksti(s, 5).toDouble() : p);
               } else {
                   vienti(p);
                   vienti(u);
                   if (xr == 0 || y != 0)
                       vienti(y);
                   if (xr != 0) {
                       const auto e = ensut.constFind(teksti(s, 6) + u'\x1f' + teksti(s, 7));
                       if (e == ensut.constEnd())
                           vienti(x);
                       else {
                           if (e->first + x != 0)
                               vienti(e->second + x);
                           vienti(-e->first);
                       }
                   }
               }
           },
           {Alku, Loppu});
    return t;
}

const QString LaskutusPvk = QStringLiteral("_siirto.zam");
const QString LaskutusPvkRaaka = QStringLiteral("_siirto_raaka.zam");

Tulos laskutuspaivakirja()
{
    const kolvek::LaskPvkAsetukset a = penkki::tuoteriveittainAsetukset(Alku, Loppu, YritysKansio + LaskutusPvk);
    jet::Database laskutus = jet::OpenDatabase(kolvek::LaskutusTietokannanPolku);
    kolvek::UusiPaivakirja pvk(a.polku, kolvek::LaskutuspaivakirjanTaulu);
    const std::optional<qint64> seuraava = kolvek::TaytaLaskutuspaivakirja(a, laskutus, pvk);
    pvk.korvaa();
    laskutus.Close();
    // One voucher an invoice.
    return {seuraava ? *seuraava - a.ekaTosite : 0, 0};
}

// A journal file's rows and the sum of its amounts.
Tulos paivakirjanRivit(const QString& tiedosto)
{
    Raaka r(tiedosto);
    Tulos t{0, 0};
    r.kysy("SELECT count(*), sum(Summa) FROM \"" + kolvek::LaskutuspaivakirjanTaulu.toUtf8() + '"',
           [&](sqlite3_stmt* s) {
               t.riveja = sqlite3_column_int64(s, 0);
               t.sentit = senteiksi(sqlite3_column_double(s, 1));
           });
    return t;
}

// The journal "tuoteriveittäin" of the month as the program writes it: the
// month's invoices in date and number order and their product rows, each
// invoice's receivable, sales and VAT rows with the rounding put on its
// largest sales row, written into a new journal file beside its path (a
// ".tmp" while written, as the program's) and put in its place.
Tulos laskutuspaivakirjaRaakana()
{
    const kolvek::LaskPvkAsetukset a = penkki::tuoteriveittainAsetukset(Alku, Loppu, YritysKansio + LaskutusPvkRaaka);
    Raaka r(aineisto().laskut);
    struct Rivi {
        double yhteensa = 0, netto = 0, brutto = 0, alv = 0;
        bool yhteensaOn = false, bruttoOn = false;
        QString tili, ryhma, nimike;
    };
    const QByteArray jakso = "jet_datekey(Päivämäärä) BETWEEN jet_datevalue(?1) AND jet_datevalue(?2)";
    QHash<QString, QList<Rivi>> rivit;
    r.kysy("SELECT Laskuntunniste, [yhteensä mk], [netto mk], [brutto mk], [alv %], [kp-tili], Tuoteryhmä, Nimike "
           "FROM Tuoterivit WHERE Laskuntunniste IN (SELECT Laskuntunniste FROM Laskuotsikot WHERE " + jakso + ")",
           [&](sqlite3_stmt* s) {
               Rivi v;
               v.yhteensaOn = sqlite3_column_type(s, 1) != SQLITE_NULL;
               v.yhteensa = sqlite3_column_double(s, 1);
               v.netto = sqlite3_column_double(s, 2);
               v.bruttoOn = sqlite3_column_type(s, 3) != SQLITE_NULL;
               v.brutto = sqlite3_column_double(s, 3);
               v.alv = sqlite3_column_double(s, 4);
               v.tili = teksti(s, 5);
               v.ryhma = teksti(s, 6);
               v.nimike = teksti(s, 7);
               rivit[teksti(s, 0)].append(v);
           },
           {Alku, Loppu});

    const QString tyo = a.polku + QStringLiteral(".uusi.tmp");
    QFile::remove(tyo);
    Tulos t{0, 0};
    raaka::Kanta kanta = raaka::Kanta::luo(tyo);
    kanta.suorita(aineisto().paivakirjanMaaritys);
    raaka::Tapahtuma tapahtuma(kanta);
    raaka::Lause lisays(kanta, raaka::lisayslause(kolvek::LaskutuspaivakirjanTaulu.toUtf8(),
                                                  {"Tositenumero", "Paivamaara", "Tositelaji", "Kustannuspaikka",
                                                   "Laskunnumero", "Selite1", "Debet", "Kredit", "Summa"}));
    struct Vienti {
        QString paivays, laskunnumero, kustp, selite, debet, kredit;
        double summa = 0;
    };
    QList<Vienti> tosite;
    const QString avoin = kolvek::AvoinPuoli;
    qint64 n = a.ekaTosite;
    auto kirjoita = [&] {
        for (Vienti& v : tosite) {
            // Turned as the program turns a negative amount.
            if (v.summa < 0) {
                std::swap(v.debet, v.kredit);
                v.summa = -v.summa;
            }
            lisays.sido(1, n)
                .sido(2, v.paivays.left(11))
                .sido(3, a.tositelaji.left(8))
                .sidoTaiNull(4, v.kustp.left(6))
                .sido(5, v.laskunnumero.left(8))
                .sido(6, v.selite.left(30))
                .sido(7, v.debet.left(8))
                .sido(8, v.kredit.left(8))
                .sido(9, v.summa)
                .aja();
            ++t.riveja;
            t.sentit += senteiksi(v.summa);
        }
    };
    auto myyntitili = [&](const Rivi& v) {
        if (!v.tili.isEmpty())
            return v.tili;
        if (v.alv == 0)
            return a.amnTili[4];
        for (int k = 0; k < 4; ++k)
            if (v.alv == a.kanta[k])
                return a.amnTili[k];
        return QString();
    };
    auto alvTili = [&](const QString& tili) {
        if (tili.isEmpty())
            return QString();
        for (int k = 0; k < 4; ++k)
            if (a.amnTili[k] == tili)
                return a.maTili[k];
        return QString();
    };
    r.tyoKeskenJosVaarin();
    r.kysy("SELECT Laskuntunniste, Loppusumma, Päivämäärä, Laskutusnimi, Laskunnumero FROM Laskuotsikot WHERE " + jakso
               + " ORDER BY jet_cdate(Päivämäärä), jet_val(Laskunnumero), rowid",
           [&](sqlite3_stmt* s) {
               if (sqlite3_column_type(s, 1) == SQLITE_NULL || sqlite3_column_double(s, 1) == 0)
                   return;
               const double loppusumma = sqlite3_column_double(s, 1);
               const QString paivays = teksti(s, 2).left(11);
               const QString numero = teksti(s, 4);
               tosite.clear();
               const QString saamiset = numero.endsWith(u'K') ? a.kateismyynti : a.myyntisaamiset;
               tosite.append({paivays, numero, QString(), teksti(s, 3).left(30), loppusumma < 0 ? avoin : saamiset,
                              loppusumma < 0 ? saamiset : avoin, std::abs(loppusumma)});
               const QList<Rivi> laskun = rivit.value(teksti(s, 0));
               double summa = 0;
               bool summaOn = false;
               for (const Rivi& v : laskun)
                   if (v.bruttoOn) {
                       summaOn = true;
                       summa += v.brutto;
                   }
               const double suhde = !summaOn || summa == 0 ? 1.0 : loppusumma / summa;
               double erotus = loppusumma, suurin = 0;
               qsizetype suurimmanRivi = -1;
               auto vienti = [&](const Rivi& v, const QString& tili, bool debet, double maara) {
                   tosite.append({paivays, QString(), v.ryhma, v.nimike, debet ? tili : avoin, debet ? avoin : tili,
                                  maara});
                   erotus = kolvek::KaksDes(debet ? erotus + maara : erotus - maara);
               };
               auto myynti = [&](double m) {
                   if (suurimmanRivi < 0 || m > suurin) {
                       suurin = m;
                       suurimmanRivi = tosite.size() - 1;
                   }
               };
               for (const Rivi& v : laskun) {
                   if (!v.yhteensaOn || v.yhteensa == 0)
                       continue;
                   const QString tili = myyntitili(v);
                   const QString vero = alvTili(tili);
                   if (!vero.isEmpty()) {
                       const double netto = std::abs(v.netto * suhde);
                       const double m = kolvek::KaksDes(netto);
                       vienti(v, tili, v.netto < 0, m);
                       myynti(m);
                       vienti(v, vero, v.netto < 0, kolvek::KaksDes(v.alv * netto / 100));
                   } else {
                       const double m = kolvek::KaksDes(std::abs(v.brutto * suhde));
                       vienti(v, tili, v.brutto < 0, m);
                       myynti(m);
                   }
               }
               if (erotus != 0 && suurimmanRivi >= 0) {
                   Vienti& v = tosite[suurimmanRivi];
                   v.summa = kolvek::KaksDes(v.debet == avoin ? v.summa + erotus : v.summa - erotus);
               }
               kirjoita();
               ++n;
           },
           {Alku, Loppu});
    tapahtuma.vahvista();
    kanta.sulje();
    QFile::remove(a.polku);
    if (!QFile::rename(tyo, a.polku))
        throw raaka::Virhe("the raw journal could not be put in place");
    return t;
}

// Finvoice of the invoice numbers eka..vika into one file: the messages
// written.
Tulos finvoice(int eka, int vika)
{
    const QString tiedosto = YritysKansio + QStringLiteral("L.XML");
    QFile::remove(tiedosto);
    penkki::finvoiceDialogilla(QString::number(eka), QString::number(vika), tiedosto);
    QFile t(tiedosto);
    if (!t.open(QIODevice::ReadOnly))
        return {};
    const QByteArray sisalto = t.readAll();
    return {sisalto.count("</Finvoice>"), 0};
}

// The range's headers (numbers of digits only), their rows, VAT breakdowns,
// ledger rows and customers: the invoices with rows counted.
Tulos finvoiceRaakana(int eka, int vika)
{
    Raaka r(aineisto().laskut);
    r.aja("ATTACH '" + kolvek::Perustieto(QStringLiteral("ASIAKKAAT")).toUtf8() + "' AS a");
    const QByteArray valilla = "SELECT Laskuntunniste FROM Laskuotsikot WHERE Laskunnumero NOT GLOB '*[^0-9]*' "
                               "AND Laskunnumero NOT GLOB '0*' AND CAST(Laskunnumero AS INTEGER) BETWEEN ?1 AND ?2";
    QHash<QString, int> riveja;
    r.tyoKeskenJosVaarin();
    r.kysy("SELECT h.Laskuntunniste, h.Loppusumma, c.Nimi FROM Laskuotsikot h LEFT JOIN a.Asiakkaat c "
           "ON c.Numero = h.Asiakasnumero WHERE h.Laskuntunniste IN (" + valilla + ")",
           [&](sqlite3_stmt* s) { riveja.insert(teksti(s, 0), 0); }, {double(eka), double(vika)});
    for (const char* t : {"Tuoterivit", "[ALV-erittely]", "Reskontra"}) {
        const bool tuoterivit = std::strcmp(t, "Tuoterivit") == 0;
        r.kysy(QByteArray("SELECT * FROM ") + t + " WHERE Laskuntunniste IN (" + valilla + ")",
               [&](sqlite3_stmt* s) {
                   const auto lasku = riveja.find(teksti(s, 1));
                   if (tuoterivit && lasku != riveja.end())
                       ++*lasku;
               },
               {double(eka), double(vika)});
    }
    qint64 laskuja = 0;
    for (int n : std::as_const(riveja))
        laskuja += n > 0;
    return {laskuja, 0};
}

// The ledger views: rows shown and the open sum.
Tulos avoimetNakyma()
{
    kolvek::NaytaAvoimetLaskutNyt();
    QApplication::processEvents();
    const kolvek::frmAvoimetLaskut& ikkuna = forms::get<kolvek::frmAvoimetLaskut>();
    if (!ikkuna.visible() || ikkuna.pnlAvoinna->caption().isEmpty())
        return {};
    return {ikkuna.datAvoimetLaskut->Recordset().RecordCount(), 0};
}

Tulos eraantyneetNakyma()
{
    kolvek::NaytaEraantyneetLaskut();
    QApplication::processEvents();
    const kolvek::frmEraantyneetLaskut& ikkuna = forms::get<kolvek::frmEraantyneetLaskut>();
    if (!ikkuna.visible() || ikkuna.pnlAvoinna->caption().isEmpty())
        return {};
    return {ikkuna.datEraantyneetLaskut->Recordset().RecordCount(), 0};
}

// The same selection into a work file (a ".tmp", unsynced as the program's
// work files), the overdue days counted, both sums and every row read.
Tulos nakymaRaakana(bool eraantyneet)
{
    const QString polku = kolvek::TilapaisKansio + QStringLiteral("raaka.tmp");
    QFile::remove(polku);
    Raaka r(raaka::Kanta::luo(polku));
    r.aja("ATTACH '" + aineisto().laskut.toUtf8() + "' AS r");
    r.aja("CREATE TABLE avoimet (tunniste TEXT, rtunniste TEXT, nimi TEXT, asno TEXT, lsno TEXT, pvm TEXT, "
          "era TEXT, laskutettu REAL, avoinna REAL, yli REAL)");
    r.aja("BEGIN");
    const QByteArray paiva = "jet_cdate('" + QByteArray(Kasittelypaiva) + "')";
    r.aja(QByteArray("INSERT INTO avoimet SELECT Laskuntunniste, Reskontratunniste, [Asiakkaan nimi], Asiakasnumero, "
                     "Laskunnumero, [Laskun pvm], Eräpäivä, [Laskutettu mk], [Avoinna mk], NULL FROM r.Reskontra ")
          + (eraantyneet ? "WHERE (Tila = '1' OR Tila = '2') AND [Avoinna mk] <> 0 AND trim(Eräpäivä) <> '' "
                           "AND jet_cdate(Eräpäivä) < " + paiva
                         : QByteArray("WHERE (Tila = '1' OR Tila = '2' OR Tila = '7') AND [Avoinna mk] <> 0")));
    r.aja("UPDATE avoimet SET yli = max(0, " + paiva + " - jet_cdate(era)) WHERE jet_isdate(era)");
    r.aja("COMMIT");
    double summa = r.luku("SELECT sum(laskutettu) + sum(avoinna) FROM avoimet");
    benchmark::DoNotOptimize(summa);
    qint64 riveja = 0;
    r.tyoKeskenJosVaarin();
    r.kysy("SELECT * FROM avoimet", [&](sqlite3_stmt*) { ++riveja; });
    return {riveja, 0};
}

// Sales by product over the year, to the clipboard: products listed and
// the quantity sold.
void kysyKoko(forms::Form& f)
{
    auto& d = static_cast<kolvek::frmTilastoKysy&>(f);
    d.txtAlkaen->setText(QStringLiteral("1.1.2025"));
    d.txtPaattyen->setText(QStringLiteral("31.12.2025"));
    d.optKaikki->setValue(true);
    d.optLeikepoydalle->setValue(true);
    d.cmdTulosta->press();
}

Tulos myyntiTuotteittain()
{
    forms::seams::setModalDriver(QStringLiteral("frmTilastoKysy"), kysyKoko);
    forms::clipboardSetText(QString());
    kolvek::MyyntiTuotteittainNyt();
    const QStringList rivit = forms::clipboardGetText().split(u'\n', Qt::SkipEmptyParts);
    Tulos t{0, 0};
    for (const QString& rivi : rivit) {
        const QStringList sarakkeet = rivi.split(u'\t');
        if (sarakkeet.size() > 3 && !sarakkeet.at(0).trimmed().isEmpty() && sarakkeet.at(0).at(0).isDigit()) {
            ++t.riveja;
            t.sentit += senteiksi(sarakkeet.at(3).trimmed().replace(u',', u'.').toDouble());
        }
    }
    return t;
}

// The year's rows summed by product in one pass, the money columns taken
// down by the invoice discount's share of the invoice; the products' names
// and prices joined in.
Tulos myyntiTuotteittainRaakana()
{
    Raaka r(aineisto().laskut);
    r.aja("ATTACH '" + kolvek::Perustieto(QStringLiteral("TUOTTEET")).toUtf8() + "' AS t");
    Tulos t{0, 0};
    r.tyoKeskenJosVaarin();
    r.kysy("WITH k AS (SELECT Laskuntunniste, CASE WHEN [Ale mk] <> 0 THEN Loppusumma / (Loppusumma + [Ale mk]) "
           "ELSE 1 END AS f FROM Laskuotsikot WHERE jet_cdate(Päivämäärä) BETWEEN jet_datevalue('1.1.2025') "
           "AND jet_datevalue('31.12.2025')), "
           "s AS (SELECT r.Tuotenumero AS nro, sum(r.Määrä) AS m, sum(r.[yhteensä mk] * k.f) AS y, "
           "sum(r.[ale mk] * k.f) AS a, sum(r.[netto mk] * k.f) AS n, sum(r.[alv mk] * k.f) AS v, "
           "sum(r.[brutto mk] * k.f) AS b FROM Tuoterivit r JOIN k ON k.Laskuntunniste = r.Laskuntunniste "
           "GROUP BY r.Tuotenumero) "
           "SELECT s.nro, s.m, p.Nimike, p.Myyntihinta, s.y, s.a, s.n, s.v, s.b FROM s "
           "LEFT JOIN t.Tuotteet p ON p.Tuotenumero = s.nro ORDER BY s.nro",
           [&](sqlite3_stmt* s) {
               ++t.riveja;
               t.sentit += senteiksi(sqlite3_column_double(s, 1));
           });
    return t;
}

// Opening invoice entry over the N-invoice company, up to the focus.
Tulos laskunSyotonAvaus()
{
    kolvek::TyovaiheetKaytossa = -1;
    kolvek::KaynnistaLaskunSyotto(aineisto().laskut);
    const bool auki = forms::findForm(QStringLiteral("frmLasku")) && forms::findForm(QStringLiteral("frmAsiakas"));
    kolvek::OhjelmaJatkuu = -1;
    forms::unloadAll();
    QApplication::processEvents();
    aineisto().kaytossa();
    return auki ? Tulos{Muoto.kortistot.asiakkaita + Muoto.kortistot.tuotteita, 0} : Tulos{};
}

// Both card files read to their ends in the pick lists' order.
Tulos laskunSyotonAvausRaakana()
{
    qint64 riveja = 0;
    for (const char* avain : {"ASIAKKAAT", "TUOTTEET"}) {
        Raaka r(kolvek::Perustieto(QString::fromLatin1(avain)));
        r.tyoKeskenJosVaarin();
        r.kysy(std::strcmp(avain, "ASIAKKAAT") == 0 ? "SELECT * FROM Asiakkaat ORDER BY Numero"
                                                    : "SELECT * FROM Tuotteet ORDER BY Tuotenumero",
               [&](sqlite3_stmt*) { ++riveja; });
    }
    return {riveja, 0};
}

// Invoice numbers of the Finvoice runs: from the middle of the year's
// numbers, among the paid invoices.
int keskelta()
{
    return Muoto.laskutus.ensimmainenNumero + N / 2;
}

std::vector<Polku> polut()
{
    return {
        {"Suorituspaivakirja", suorituspaivakirja, suorituspaivakirjaRaakana, {}},
        {"Laskutuspaivakirja", laskutuspaivakirja, laskutuspaivakirjaRaakana,
         [] { return paivakirjanRivit(YritysKansio + LaskutusPvk); }},
        {"FinvoiceYksi", [] { return finvoice(keskelta() + 1, keskelta() + 1); },
         [] { return finvoiceRaakana(keskelta() + 1, keskelta() + 1); }, {}},
        {"Finvoice1000", [] { return finvoice(keskelta(), keskelta() + 999); },
         [] { return finvoiceRaakana(keskelta(), keskelta() + 999); }, {}},
        {"AvoimetLaskut", avoimetNakyma, [] { return nakymaRaakana(false); }, {}},
        {"EraantyneetLaskut", eraantyneetNakyma, [] { return nakymaRaakana(true); }, {}},
        {"MyyntiTuotteittain", myyntiTuotteittain, myyntiTuotteittainRaakana, {}},
        {"LaskunSyotonAvaus", laskunSyotonAvaus, laskunSyotonAvausRaakana, {}},
    };
}

void rekisteroi()
{
    for (bool tyhja : {false, true}) {
        const std::string nimi = std::string("Tallennus") + (tyhja ? "Tyhjaan" : "");
        for (bool raakana : {false, true})
            benchmark::RegisterBenchmark((nimi + (raakana ? "/raaka" : "/ohjelma")).c_str(),
                                         [tyhja, raakana](benchmark::State& s) { tallennusPolku(s, tyhja, raakana); })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
    }
    for (const Polku& p : polut()) {
        benchmark::RegisterBenchmark((p.nimi + "/ohjelma").c_str(),
                                     [p](benchmark::State& s) { ajaOhjelma(s, p); })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((p.nimi + "/raaka").c_str(), [p](benchmark::State& s) { ajaRaakana(s, p); })
            ->Unit(benchmark::kMillisecond);
    }
}

} // namespace

int main(int argc, char** argv)
{
    rekisteroi();
    return penkki::aja(argc, argv, [] {
        forms::detail::discardAllForms();
        jet::CloseAllDatabases();
        g_aineisto.reset();
    });
}

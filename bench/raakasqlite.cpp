/*
 * Gives benchmarks a direct SQLite path to the same files the program uses, and checks that both
 * sides reach the same figures. Kanta owns a connection opened by the database layer, and Lause
 * and Tapahtuma work on its raw handle, turning SQLite failures into Virhe. A benchmark wraps its
 * work in suojaa and compares results with vertaa; both report through hylkaa, whose count decides
 * the exit code of penkki::aja. tulostaulu prepares such a comparison by letting the program
 * produce its result first and then making an empty table of the same form.
 */
#include "raakasqlite.h"

#include "penkkiyritys.h"
#include "platform/forms/form.h"
#include "platform/jet/database.h"
#include "platform/jet/sql/connection.h"
#include "platform/runtime/error.h"
#include "shared/database/tietokannat.h"
#include "shared/state/ohjelmatila.h"

#include <QApplication>
#include <QFile>
#include <QLockFile>
#include <QSaveFile>
#include <sqlite3.h>

#include <cmath>
#include <cstdio>

namespace raaka {

namespace {

// Counts over the whole process, not per benchmark, because it is read once after the run.
int g_hylattyja = 0;

// Doubling the quotes keeps a path such as C:/O'Neil one SQL literal: 'C:/O''Neil'.
QByteArray lainattu(const QString& teksti)
{
    QByteArray t = teksti.toUtf8();
    t.replace('\'', "''");
    return '\'' + t + '\'';
}

// The layer's own errors (a file that is no database, a missing folder)
// as the raw side's.
std::shared_ptr<jet::sql::Connection> avattu(const std::function<std::shared_ptr<jet::sql::Connection>()>& avaa,
                                              const QString& polku)
{
    try {
        return avaa();
    } catch (const vb::Error& e) {
        throw Virhe(QStringLiteral("%1: %2").arg(polku, e.description()).toStdString());
    }
}

} // namespace

// Passes the three success codes through, so a call can be wrapped in place. The message belongs
// to the latest call on the handle, so check before making another; without a handle the code's
// general text is used.
int tarkista(sqlite3* h, int rc, const QByteArray& mita)
{
    if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE)
        return rc;
    throw Virhe((mita + ": " + (h ? sqlite3_errmsg(h) : sqlite3_errstr(rc))).toStdString());
}

Kanta::Kanta(const QString& polku)
    : m_yhteys(avattu([&] { return jet::sql::Connection::open(polku, false, false); }, polku))
{
}

Kanta::Kanta(std::shared_ptr<jet::sql::Connection> yhteys) : m_yhteys(std::move(yhteys)) {}

Kanta Kanta::luo(const QString& polku)
{
    return Kanta(avattu([&] { return jet::sql::Connection::create(polku, kolvek::JetKieliasetus); }, polku));
}

// A moved-from Kanta holds no connection: its destructor does nothing and h() throws.
Kanta::Kanta(Kanta&&) noexcept = default;
Kanta& Kanta::operator=(Kanta&&) noexcept = default;

Kanta::~Kanta()
{
    sulje();
}

sqlite3* Kanta::h() const
{
    if (!m_yhteys)
        throw Virhe("the database is closed");
    return m_yhteys->handle();
}

// Several statements separated by semicolons run in order up to the first failure. SQLite
// allocates the message, so it is copied before being freed, ahead of the throw.
void Kanta::suorita(const QByteArray& sql) const
{
    char* viesti = nullptr;
    const int rc = sqlite3_exec(h(), sql.constData(), nullptr, nullptr, &viesti);
    const QByteArray teksti = viesti ? QByteArray(viesti) : QByteArray();
    sqlite3_free(viesti);
    if (rc != SQLITE_OK)
        throw Virhe((sql.left(80) + ": " + teksti).toStdString());
}

// Reads the first column of the first row. No row and a NULL both give 0.
double Kanta::luku(const QByteArray& sql) const
{
    Lause l(*this, sql);
    return l.rivi() ? l.luku(0) : 0;
}

// The path is quoted but the name goes in as it is, so it has to be a plain identifier.
void Kanta::liita(const QString& polku, const QByteArray& nimi) const
{
    suorita("ATTACH " + lainattu(polku) + " AS " + nimi);
}

// The name has to match in upper and lower case, as SQLite compares it here as ordinary text.
QByteArray Kanta::luontilause(const QByteArray& taulu) const
{
    Lause l(*this, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?");
    l.sido(1, taulu);
    if (!l.rivi())
        throw Virhe(("no table " + taulu).toStdString());
    return l.tavut(0);
}

void Kanta::sulje()
{
    // Closed explicitly, since reset alone drops just this holder's share. A second call finds no
    // connection and does nothing.
    if (m_yhteys)
        m_yhteys->close();
    m_yhteys.reset();
}

// Keeps the raw handle and no share in the connection, so a Lause has to be gone before its Kanta
// closes. If prepare fails the constructor throws and no destructor runs, but SQLite has then left
// no statement to free.
Lause::Lause(const Kanta& kanta, const QByteArray& sql) : m_h(kanta.h()), m_sql(sql)
{
    tarkista(m_h, sqlite3_prepare_v2(m_h, sql.constData(), int(sql.size()), &m_s, nullptr), "prepare " + sql.left(80));
}

Lause::~Lause()
{
    sqlite3_finalize(m_s);
}

// Positions count from 1. SQLite copies the bytes, so the caller's buffer may go at once, and the
// returned reference lets binds be chained.
Lause& Lause::sido(int i, const QByteArray& teksti)
{
    tarkista(m_h, sqlite3_bind_text(m_s, i, teksti.constData(), int(teksti.size()), SQLITE_TRANSIENT), "bind");
    return *this;
}

Lause& Lause::sido(int i, const QString& teksti)
{
    return sido(i, teksti.toUtf8());
}

Lause& Lause::sido(int i, const char* teksti)
{
    tarkista(m_h, sqlite3_bind_text(m_s, i, teksti, -1, SQLITE_TRANSIENT), "bind");
    return *this;
}

Lause& Lause::sido(int i, double luku)
{
    tarkista(m_h, sqlite3_bind_double(m_s, i, luku), "bind");
    return *this;
}

Lause& Lause::sido(int i, qint64 luku)
{
    tarkista(m_h, sqlite3_bind_int64(m_s, i, luku), "bind");
    return *this;
}

Lause& Lause::sidoNull(int i)
{
    tarkista(m_h, sqlite3_bind_null(m_s, i), "bind");
    return *this;
}

// QString() becomes NULL, while an empty string that is not null is stored as empty text.
Lause& Lause::sidoTaiNull(int i, const QString& teksti)
{
    return teksti.isNull() ? sidoNull(i) : sido(i, teksti);
}

Lause& Lause::sidoSarake(int i, sqlite3_stmt* lahde, int sarake)
{
    // Copies the value with its storage type, with no detour through text; the source statement
    // has to be standing on a row.
    tarkista(m_h, sqlite3_bind_value(m_s, i, sqlite3_column_value(lahde, sarake)), "bind");
    return *this;
}

bool Lause::rivi()
{
    const int rc = sqlite3_step(m_s);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Resetting before the throw lets go of the locks the failed statement held, and the
    // connection keeps the error message for tarkista.
    sqlite3_reset(m_s);
    tarkista(m_h, rc, "step " + m_sql.left(80));
    return false;
}

// Also clears the bindings, so parameters have to be bound again before the next run or they count
// as NULL.
void Lause::aja()
{
    while (rivi()) {
    }
    nollaa();
}

void Lause::nollaa()
{
    // sqlite3_reset leaves bound values in place, hence the separate clearing.
    tarkista(m_h, sqlite3_reset(m_s), "reset " + m_sql.left(80));
    tarkista(m_h, sqlite3_clear_bindings(m_s), "clear");
}

bool Lause::tyhja(int sarake) const
{
    // Ask this before reading the value, since a conversion by the other getters leaves the
    // column's type undefined.
    return sqlite3_column_type(m_s, sarake) == SQLITE_NULL;
}

QString Lause::teksti(int sarake) const
{
    return QString::fromUtf8(tavut(sarake));
}

QByteArray Lause::tavut(int sarake) const
{
    // The text is fetched before its length, because the fetch may convert the value and so change
    // the byte count.
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(m_s, sarake));
    return t ? QByteArray(t, sqlite3_column_bytes(m_s, sarake)) : QByteArray();
}

double Lause::luku(int sarake) const
{
    // A NULL reads as 0; tyhja() tells the two apart.
    return sqlite3_column_double(m_s, sarake);
}

qint64 Lause::kokonaisluku(int sarake) const
{
    return sqlite3_column_int64(m_s, sarake);
}

// Names are put between double quotes unescaped, so they must not contain one.
QByteArray lisayslause(const QByteArray& taulu, const QByteArrayList& sarakkeet)
{
    QByteArrayList nimet, paikat;
    for (const QByteArray& s : sarakkeet) {
        nimet << '"' + s + '"';
        paikat << "?";
    }
    return "INSERT INTO \"" + taulu + "\" (" + nimet.join(", ") + ") VALUES (" + paikat.join(", ") + ")";
}

Tapahtuma::Tapahtuma(const Kanta& kanta) : m_h(kanta.h())
{
    // IMMEDIATE takes the write lock at once, so a competing writer shows up here and not halfway
    // through the work.
    tarkista(m_h, sqlite3_exec(m_h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), "BEGIN IMMEDIATE");
}

Tapahtuma::~Tapahtuma()
{
    // The result is ignored on purpose: this may run while an exception is passing, when a second
    // throw would end the program.
    if (m_auki)
        sqlite3_exec(m_h, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Tapahtuma::vahvista()
{
    tarkista(m_h, sqlite3_exec(m_h, "COMMIT", nullptr, nullptr, nullptr), "COMMIT");
    // Reached after a successful COMMIT; if it throws, the destructor still rolls back.
    m_auki = false;
}

// The lock is held from here until kirjoita, so that no other holder of the same lock reads the
// counter between this read and the write.
Laskuri::Laskuri(const QString& polku) : m_polku(polku), m_lukko(std::make_unique<QLockFile>(polku + ".lock"))
{
    // Another program holding the counter longer than this is stuck.
    if (!m_lukko->tryLock(30000))
        throw Virhe(("lock " + polku).toStdString());
    // A file that cannot be opened is no error: m_arvo keeps its initial value. Text that is no
    // number gives 0.
    QFile f(polku);
    if (f.open(QIODevice::ReadOnly))
        m_arvo = f.readLine().trimmed().toDouble();
}

Laskuri::~Laskuri() = default;

void Laskuri::kirjoita(const QString& arvo)
{
    QSaveFile f(m_polku);
    const QByteArray rivi = arvo.toLatin1() + "\r\n";
    // QSaveFile puts the new content in place at commit, so a failure leaves the old counter
    // whole. The lock then stays until the object is destroyed.
    if (!f.open(QIODevice::WriteOnly) || f.write(rivi) != rivi.size() || !f.commit())
        throw Virhe(("write " + m_polku).toStdString());
    m_lukko->unlock();
}

void hylkaa(benchmark::State& state, const std::string& syy)
{
    ++g_hylattyja;
    std::fprintf(stderr, "hylätty: %s\n", syy.c_str());
    // This does not leave the benchmark function, so the caller has to return by itself.
    state.SkipWithError(syy.c_str());
}

int hylattyja()
{
    return g_hylattyja;
}

// False means the failure has been reported already. The program's own error is caught separately
// to keep its number in the message.
bool suojaa(benchmark::State& state, const std::function<void()>& tyo)
{
    try {
        tyo();
        return true;
    } catch (const vb::Error& e) {
        hylkaa(state, QStringLiteral("virhe %1: %2").arg(e.number()).arg(e.description()).toStdString());
    } catch (const std::exception& e) {
        hylkaa(state, e.what());
    }
    return false;
}

// Pairs are matched by position and name, so both sides have to list their figures in the same
// order.
bool vertaa(benchmark::State& state, const Tulos& raaka, const Tulos& ohjelma)
{
    QStringList erot;
    for (int i = 0; i < raaka.size(); ++i) {
        const auto& [nimi, arvo] = raaka[i];
        state.counters[nimi.toStdString()] = arvo;
        if (i >= ohjelma.size() || ohjelma[i].first != nimi) {
            erot << nimi + QStringLiteral(" (ohjelmalla ei)");
            continue;
        }
        const double toinen = ohjelma[i].second;
        // Compared as whole hundredths: 12.341 and 12.344 both give 1234 and count as equal.
        if (std::llround(arvo * 100) != std::llround(toinen * 100))
            erot << QStringLiteral("%1 %2 (ohjelma %3)").arg(nimi).arg(arvo, 0, 'f', 2).arg(toinen, 0, 'f', 2);
    }
    // Catches figures that the program has beyond the raw side's last one, which the loop does not
    // reach.
    if (raaka.size() != ohjelma.size())
        erot << QStringLiteral("%1 lukua (ohjelma %2)").arg(raaka.size()).arg(ohjelma.size());
    if (erot.isEmpty())
        return true;
    hylkaa(state, ("raaka tulos eroaa ohjelman tuloksesta: " + erot.join(QStringLiteral(", "))).toStdString());
    return false;
}

// Any non-empty value switches it on, 0 included.
bool vaarin()
{
    return !qEnvironmentVariableIsEmpty("KOLVEK_PENKKI_VAARIN");
}

Tulostaulu tulostaulu(const QString& reskontra, const std::function<void()>& nayta, const char* tiedosto,
                      const QByteArray& taulu, const std::function<Tulos(const Kanta&)>& tulos)
{
    // Set before nayta() runs, so that the view works on the given ledger.
    kolvek::ReskontraTietokanta = reskontra;
    nayta();
    QApplication::processEvents();
    Tulos ohjelman;
    QByteArray luonti;
    {
        // The inner block closes the program's result file as soon as its figures and CREATE
        // statement are copied out.
        const Kanta ohjelmanKanta(kolvek::TilapaisKansio + QString::fromLatin1(tiedosto));
        ohjelman = tulos(ohjelmanKanta);
        luonti = ohjelmanKanta.luontilause(taulu);
    }
    const QString polku = kolvek::TilapaisKansio + QStringLiteral("raaka.tmp");
    QFile::remove(polku);
    Kanta kanta = Kanta::luo(polku);
    // Using the program's own CREATE statement gives the raw table the same columns and types.
    kanta.suorita(luonti);
    kanta.liita(reskontra, "r");
    return {ohjelman, std::move(kanta)};
}

// Name i goes with column i, so the query has to return its columns in the order of the names.
Tulos luvut(const Kanta& kanta, const QByteArray& sql, const QStringList& nimet)
{
    Lause l(kanta, sql);
    l.rivi();
    Tulos tulos;
    for (int i = 0; i < nimet.size(); ++i)
        tulos.append({nimet[i], l.luku(i)});
    return tulos;
}

// lause->aja() and nollaa() clear bindings on each round, so the statements passed in have to work
// without bound parameters.
void nakymanKierrokset(benchmark::State& state, std::initializer_list<Lause*> tyo, Lause& summat, Lause* rivit)
{
    const int summia = sqlite3_column_count(summat.s());
    for (auto _ : state) {
        for (Lause* lause : tyo)
            lause->aja();
        summat.rivi();
        double yhteensa = 0;
        for (int i = 0; i < summia; ++i)
            yhteensa += summat.luku(i);
        // Keeps the compiler from dropping the reads whose result is otherwise unused.
        benchmark::DoNotOptimize(yhteensa);
        summat.nollaa();
        if (!rivit)
            continue;
        int riveja = 0;
        while (rivit->rivi())
            ++riveja;
        rivit->nollaa();
        benchmark::DoNotOptimize(riveja);
    }
}

QByteArray paivaksi(const QByteArray& c)
{
    // For 5.3.2025 the last four characters give 2025, the part between the dots 03 and the part
    // before the first dot 05, so julianday gets 2025-03-05. The expression c is repeated several
    // times and should be a plain column.
    return "julianday(substr(" + c + ", -4) || '-' || printf('%02d', substr(" + c + ", instr(" + c +
           ", '.') + 1, instr(substr(" + c + ", instr(" + c + ", '.') + 1), '.') - 1)) || '-' || printf('%02d', substr(" +
           c + ", 1, instr(" + c + ", '.') - 1)))";
}

int ajaJaSulje(int argc, char** argv, const std::function<void()>& lopuksi)
{
    // Forms and databases are closed before lopuksi, so it can handle the files with nothing of
    // the program's holding them open.
    return penkki::aja(argc, argv, [&lopuksi] {
        forms::detail::discardAllForms();
        jet::CloseAllDatabases();
        if (lopuksi)
            lopuksi();
    });
}

} // namespace raaka

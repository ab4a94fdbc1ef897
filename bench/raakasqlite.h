#pragma once
// Raw SQLite for the benchmarks' baselines. A file is opened through the
// database layer's own connection, so that the raw side runs with exactly
// the program's collation, functions and pragmas (a ".tmp" work file
// unsynced with its larger cache, a shared file synced on every commit),
// and is then used only through plain sqlite3_* calls. Every return code
// is checked: an error throws raaka::Virhe with SQLite's message, and
// raaka::suojaa turns it into a failed benchmark. A failed benchmark makes
// the benchmark program end non-zero (penkki::aja).
//
//   raaka::suojaa(state, [&] {
//       raaka::Kanta kanta(polku);                  // an existing file
//       raaka::Lause lisays(kanta, "INSERT INTO t (a, b) VALUES (?, ?)");
//       for (auto _ : state) {
//           raaka::Tapahtuma t(kanta);              // BEGIN IMMEDIATE
//           lisays.sido(1, "x").sido(2, 1.5).aja();
//           t.vahvista();                           // COMMIT
//       }
//   });
//   raaka::vertaa(state, raakaTulos, ohjelmanTulos);  // fails on a difference

#include <QByteArray>
#include <QByteArrayList>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <benchmark/benchmark.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>

class QLockFile;
struct sqlite3;
struct sqlite3_stmt;

namespace jet::sql {
class Connection;
}

namespace raaka {

struct Virhe : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// rc unless it is an error (anything but OK, ROW and DONE): then Virhe
// "<mita>: <SQLite's message>".
int tarkista(sqlite3* h, int rc, const QByteArray& mita);

class Kanta {
public:
    // An existing database file, opened as the program opens it.
    explicit Kanta(const QString& polku);
    // A new database file where none stands, made as the program makes one.
    static Kanta luo(const QString& polku);
    Kanta(Kanta&&) noexcept;
    Kanta& operator=(Kanta&&) noexcept;
    ~Kanta();

    sqlite3* h() const;
    // Statements without results (several may be separated by ";").
    void suorita(const QByteArray& sql) const;
    // The first column of the first row as a number; 0 for Null or no row.
    double luku(const QByteArray& sql) const;
    // ATTACH of another file under the name.
    void liita(const QString& polku, const QByteArray& nimi) const;
    // The CREATE statement of a table as the file holds it (the program's
    // own definition, collation and checks included).
    QByteArray luontilause(const QByteArray& taulu) const;
    void sulje();

private:
    explicit Kanta(std::shared_ptr<jet::sql::Connection> yhteys);
    std::shared_ptr<jet::sql::Connection> m_yhteys;
};

// One prepared statement; binds are by position from 1.
class Lause {
public:
    Lause(const Kanta& kanta, const QByteArray& sql);
    ~Lause();
    Lause(const Lause&) = delete;
    Lause& operator=(const Lause&) = delete;

    Lause& sido(int i, const QByteArray& teksti);
    Lause& sido(int i, const QString& teksti);
    Lause& sido(int i, const char* teksti);
    Lause& sido(int i, double luku);
    Lause& sido(int i, qint64 luku);
    Lause& sidoNull(int i);
    // Null for a null text (a column left empty), else the text.
    Lause& sidoTaiNull(int i, const QString& teksti);
    // Binds each value of one row's columns as it was read.
    Lause& sidoSarake(int i, sqlite3_stmt* lahde, int sarake);

    // The next row: true with a row, false at the end.
    bool rivi();
    // Runs a statement without rows to its end, then resets it for the
    // next binds.
    void aja();
    void nollaa();

    bool tyhja(int sarake) const;
    QString teksti(int sarake) const;
    QByteArray tavut(int sarake) const;
    double luku(int sarake) const;
    qint64 kokonaisluku(int sarake) const;
    sqlite3_stmt* s() const { return m_s; }

private:
    sqlite3* m_h;
    sqlite3_stmt* m_s = nullptr;
    QByteArray m_sql;
};

// INSERT INTO "taulu" ("a", "b") VALUES (?, ?) of the columns.
QByteArray lisayslause(const QByteArray& taulu, const QByteArrayList& sarakkeet);

// BEGIN IMMEDIATE, as the program's transactions take the write lock;
// ROLLBACK unless confirmed.
class Tapahtuma {
public:
    explicit Tapahtuma(const Kanta& kanta);
    ~Tapahtuma();
    Tapahtuma(const Tapahtuma&) = delete;
    Tapahtuma& operator=(const Tapahtuma&) = delete;
    void vahvista();

private:
    sqlite3* m_h;
    bool m_auki = true;
};

// A number in a one-line file of the company folder, held from the read to
// the write by the lock file beside it and replaced whole, as the program
// keeps its counters (lsno.oma, suortosn.oma).
class Laskuri {
public:
    explicit Laskuri(const QString& polku);
    ~Laskuri();
    Laskuri(const Laskuri&) = delete;
    Laskuri& operator=(const Laskuri&) = delete;
    // The number the file holds; 0 when there is none.
    double arvo() const { return m_arvo; }
    // Replaces the file with the value and lets the lock go.
    void kirjoita(const QString& arvo);

private:
    QString m_polku;
    std::unique_ptr<QLockFile> m_lukko;
    double m_arvo = 0;
};

// Fails the benchmark with the reason, and the program's exit code with it.
void hylkaa(benchmark::State& state, const std::string& syy);
// The benchmarks failed so far.
int hylattyja();

// Runs the work; an error (Virhe or any other exception) fails the
// benchmark with its message. False then.
bool suojaa(benchmark::State& state, const std::function<void()>& tyo);

// Named results of one side, compared figure by figure.
using Tulos = QList<QPair<QString, double>>;
// Fails the benchmark when the raw side's figures differ from the
// program's (to the cent), naming each; the raw side's figures are shown
// as counters.
bool vertaa(benchmark::State& state, const Tulos& raaka, const Tulos& ohjelma);

// KOLVEK_PENKKI_VAARIN set: the raw side leaves one row of its work undone,
// so that its check is seen to fail.
bool vaarin();

// The raw side of a ledger view. The program's view (`nayta`) is run once
// on the ledger `reskontra` and fills its result table `taulu` in its work
// file `tiedosto` of the temporary folder; its figures are read there by
// `tulos`, and a new work file "raaka.tmp" beside it gets the table from
// the program's own definition and the ledger attached as "r".
struct Tulostaulu {
    Tulos ohjelman;
    Kanta kanta;
};
Tulostaulu tulostaulu(const QString& reskontra, const std::function<void()>& nayta, const char* tiedosto,
                      const QByteArray& taulu, const std::function<Tulos(const Kanta&)>& tulos);

// The first row of a query's figures, named in the order of its columns.
Tulos luvut(const Kanta& kanta, const QByteArray& sql, const QStringList& nimet);

// The timed passes of a view's raw side: each runs the statements of `tyo`
// in order, then reads the result as the window does: the one row of
// `summat` (its figures added and kept from the optimiser) and, where
// given, every row of `rivit`.
void nakymanKierrokset(benchmark::State& state, std::initializer_list<Lause*> tyo, Lause& summat,
                       Lause* rivit = nullptr);

// A d.M.yyyy text column (or expression) as a day number, in SQL.
QByteArray paivaksi(const QByteArray& sarake);

// A benchmark program's main (penkki::aja) whose benchmarks show windows:
// at the end the windows and every database are let go, then `lopuksi`.
int ajaJaSulje(int argc, char** argv, const std::function<void()>& lopuksi);

// A benchmark program's company: made at its first use, so that a filter
// leaving its benchmarks out makes none, and let go by `pura` (from
// ajaJaSulje's `lopuksi`).
template<class Y>
class Kerran {
public:
    Y& operator()()
    {
        if (!m_y)
            m_y = std::make_unique<Y>();
        return *m_y;
    }
    void pura() { m_y.reset(); }

private:
    std::unique_ptr<Y> m_y;
};

} // namespace raaka

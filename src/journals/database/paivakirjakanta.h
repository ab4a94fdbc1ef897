#pragma once
// The journal database handed to the bookkeeping program: one table of
// postings in a file of its own, made anew by every journal run. The file is
// an SQLite database made through the database layer, like every other
// database of the program; the bookkeeping program reads it in that format.
//
// A run never leaves a half journal at the path: the new journal is written
// into a work file beside it, and replaces the earlier one only when it is
// filled and its signs are turned. An error or a cancel leaves the earlier
// journal as it was and no work file behind. Another user's journal at the
// path is written through the engine rather than replaced, so that it stays
// theirs (se_PaneTyokantaPaikalleen).

#include "platform/jet/database.h"
#include "platform/runtime/lockfile.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace kolvek {

inline const QString LaskutuspaivakirjanTaulu = QStringLiteral("pvk01_laskutuspäiväkirja");
inline const QString SuorituspaivakirjanTaulu = QStringLiteral("pvk01_suorituspäiväkirja");
// The open side of a posting: the bookkeeping program balances it.
inline const QString AvoinPuoli = QStringLiteral("****");

// The one CREATE TABLE of a journal table, columns in the order the
// bookkeeping program reads them.
QString fe_PaivakirjanLuontilause(const QString& taulu);

// One journal row. A column left unset stays Null.
struct Paivakirjarivi {
    qint64 tositenumero = 0;
    std::optional<QString> paivamaara;
    std::optional<QString> tositelaji;
    std::optional<QString> kustannuspaikka;
    std::optional<QString> laskunnumero;
    std::optional<QString> selite1;
    std::optional<QString> debet;
    std::optional<QString> kredit;
    std::optional<double> summa;
};

// Whether an amount makes a journal row: a cent or more once rounded to
// cents. A difference of amounts carries binary noise (1e-14) where the
// money is even, and a row of 0,00 is no posting.
bool fe_OnSentteja(double summa);

// Amount `summa` on the stated side of the account (debit when `debet`), the
// other side open; a negative amount goes on the other side as positive.
void KirjaaPuolelle(Paivakirjarivi& rivi, const QString& tili, bool debet, double summa);

// A journal being built in the work file beside its path.
class UusiPaivakirja {
public:
    // Creates the work file (an earlier one left by a crash is removed) with
    // the journal table, and begins writing. The work file is this
    // program's until it is put in place or removed: another program
    // writing the same journal is waited for (3045 naming the work file
    // when it keeps it past a minute).
    UusiPaivakirja(const QString& polku, const QString& taulu);
    // Unless replaced: the work file is closed and removed.
    ~UusiPaivakirja();
    UusiPaivakirja(const UusiPaivakirja&) = delete;
    UusiPaivakirja& operator=(const UusiPaivakirja&) = delete;

    // The row, every text cut to its column's width, its sign turned as
    // korvaa turns it.
    void lisaa(const Paivakirjarivi& rivi);
    void lisaa(const QList<Paivakirjarivi>& rivit);
    // The work database (rows written so far are in it; the write is one
    // transaction until tallennaKirjoitetut). Rows written through it have
    // their signs turned in korvaa.
    jet::Database& kanta()
    {
        m_vainLisatyt = false;
        return m_kanta;
    }
    // Ends the write transaction.
    void tallennaKirjoitetut();
    // Turns the signs (se_RsKaannaDKJosSummaNeg without its own handler),
    // closes the work file and puts it at the path in place of the earlier
    // file.
    void korvaa();

    QString polku() const { return m_polku; }
    QString tyotiedosto() const { return m_tyo; }
    QString taulu() const { return m_taulu; }

private:
    QString m_polku;
    QString m_tyo;
    QString m_taulu;
    QString m_lisays;
    jet::Database m_kanta;
    bool m_kesken = false;   // the write transaction is open
    // Every row came through lisaa, which turns the signs as it writes.
    bool m_vainLisatyt = true;
    bool m_korvattu = false;
    std::unique_ptr<vb::LockFile> m_lukko;
};

// The name of the lock a journal's work file is made under (the work file
// is UusiPaivakirja::tyotiedosto).
QString fe_PaivakirjanTyotiedosto(const QString& polku);

// How long a journal run waits for another workstation's run of a journal
// into the same file (or for the invoicing journal's numbering).
inline constexpr int PaivakirjanOdotus = 60000;

// A run of a journal into a file holds the file for the whole run
// ("<journal>.paivakirja.lock"): from before its work file is made, through
// putting it in place, to the end of its screen window and printout, so
// that what the window shows and the paper carries is the journal this run
// made, and the file holds one whole run. Another workstation's run into
// the same file is waited for, told in the title ("… vapauttaa päiväkirjan
// <name>…"); past PaivakirjanOdotus a box says so and none comes back:
// nothing is written. Errors of the lock file pass to the caller.
std::unique_ptr<vb::LockFile> fe_VaraaPaivakirja(const QString& polku);
// Test seam: how long fe_VaraaPaivakirja and the numbering of the invoicing
// journal wait (PaivakirjanOdotus); returns the previous wait.
int se_AsetaPaivakirjanOdotus(int millisekunnit);
int fe_PaivakirjanOdotus();

// May a journal be written at the path: false (after a message) for a
// company database (*.zeb, *.zoc, *.zup, the open billing or ledger
// database); for an existing file that is no journal database, the user is
// asked (default No). Another user's file this user may not write raises
// its refusal (se_TarkistaTyokannanPaikka), told in a box.
bool fe_SaakoPaivakirjanKirjoittaa(const QString& polku);

// The sign normalisation: a row with a negative Summa gets its Debet and
// Kredit swapped (Null as "") and the amount positive.
void se_RsKaannaDKJosSummaNeg(jet::Recordset& rs);
// The same without a handler of its own: an error goes to the caller.
void KaannaDKJosSummaNeg(jet::Recordset& rs);

// The period texts of a journal: the date in the short date form, and as
// an SQL literal for a DateValue('...') criterion.
QString fe_PaivaTekstina(double paiva);

} // namespace kolvek

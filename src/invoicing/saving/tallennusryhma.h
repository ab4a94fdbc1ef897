#pragma once
// A batch run's saves commit together. Each save waits for the disk several
// times, which was most of a run's time; so during a run the billing
// database's transaction stays open over several saves (each save its own
// savepoint, which a failed save rolls back alone) and commits every
// TallennusryhmanKoko saves, after TallennusryhmanAika, before anything
// waits for the user and at the run's end. Only after the commit do the
// card files get the group's sales figures, so they never name an invoice
// that a crash took back; a crash loses the group's invoices, as it would
// the rest of a run. The number counter gets its last number just before
// the commit (put back if the commit fails): a crash between leaves a gap
// in the numbers, never a stored number past the counter. A counter that
// cannot be written takes the group back as a failed commit does.
//
// Locks that must hold until the invoices are in the database (the
// company's invoice numbers, numerolukko.h) are handed to the group and let
// go after its commit.

#include "platform/jet/database.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace vb {
class LockFile;
}

namespace kolvek {

inline constexpr int TallennusryhmanKoko = 50;
inline constexpr int TallennusryhmanAika = 250; // ms

// The group opened on the billing database `db`, unless one is open.
void AloitaTallennusryhma(jet::Database db);
bool TallennusryhmaAuki();
// After a save that went in: the group commits when it is full or old,
// as PaataTallennusryhmaHiljaa does.
void TallennusryhmaanTallennettu();
// After a save refused in a run: a group whose transaction the engine has
// ended by itself (a save in it met a full disk or an I/O error, and
// nothing of the group is in the file any more) is taken back as a failed
// commit is, with its card batches and number locks, its counters never
// written; the run learns of it from OtaKumoamisenSyy, in the failure's
// words. Nothing is reported: the save that met the failure told it. A
// group still whole, or one kept whole for its run, stays open. The start
// of a group and its commit do the same first.
void HylkaaKatkennutTallennusryhma();
// Commits the open group now, then writes what waited for it. A failed
// commit, or a counter that cannot be written, rolls the group back and
// passes the error on. Nothing when no group is open or a save's own
// transaction is still open inside it.
void PaataTallennusryhma();
// The same without passing a failure on (a group kept whole is left to its
// run): another workstation's lock held past the wait, or a counter that
// cannot be written (numerolaskuri.h), is no fault to report, any other
// failure is reported as the save's (5150). Either way the run learns of
// the saves taken back from OtaKumoamisenSyy, in the failure's words.
void PaataTallennusryhmaHiljaa();
// Why the saves of a group were taken back (its commit failed and rolled
// it back, counters, card batches and number locks with it) since the last
// call, in the failure's own words; nothing when every group went in.
std::optional<QString> OtaKumoamisenSyy();

// The number counter ("lsno.oma", "kuino.oma") as the program sees it: a
// number saved in the open group, which is written at the commit, or the
// file's first line.
QString LueNumerolaskuri(const QString& polku);
// The number to be written into the counter just before the group's commit.
void NumerolaskuriRyhmanJalkeen(const QString& polku, const QString& numero);

// The error report of a save (the current error under the call site,
// module and procedure, the normal mouse pointer back). While a group that
// must go in whole is open it waits, as no box may wait for the user then:
// it is made once the group is given up or committed and its locks are let
// go. Otherwise it is made now.
void RaportoiRyhmanJalkeen(int kutsurivi, const QString& moduuli, const QString& rutiini);

// A lock held until the group commits (let go at once when no group is
// open), and the same lock taken back for the next save.
void PidaRyhmanLoppuun(const QString& nimi, std::unique_ptr<vb::LockFile> lukko);
std::unique_ptr<vb::LockFile> RyhmanLukko(const QString& nimi);

// Test seam: told after each group's commit, before what waited for it is
// written.
void se_AsetaRyhmanKuuntelija(std::function<void()> kuuntelija);
// Test seam: told once a group's counters are written, before its commit
// (a group that wrote none is not told).
void se_AsetaRyhmanLaskurienKuuntelija(std::function<void()> kuuntelija);

// A run that must go in whole or not at all (the invoices of a text file)
// keeps one group over all its saves: neither the group's size, its age nor
// a box commits it. paata() commits it with what waits for the commit;
// hylkaa(), or leaving without paata(), rolls it back, and the counters,
// card batches and locks of its saves go with it. The billing file's write
// lock is held from the start to the end: another workstation's saves wait
// for it meanwhile. The error report of a save that failed in it waits for
// its end (RaportoiRyhmanJalkeen).
class KokonainenTallennusryhma {
public:
    explicit KokonainenTallennusryhma(jet::Database db);
    ~KokonainenTallennusryhma();
    KokonainenTallennusryhma(const KokonainenTallennusryhma&) = delete;
    KokonainenTallennusryhma& operator=(const KokonainenTallennusryhma&) = delete;
    void paata();
    void hylkaa();
};
// Whether the open group is such a run's. Its saves add no new products:
// the run adds them itself, with its commit.
bool TallennusryhmaKokonainen();

} // namespace kolvek

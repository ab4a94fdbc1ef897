#pragma once
// The purge of old invoices: the range's checks, the candidates, the
// numbered backup, the deletions and the compaction of the billing file.

#include <QString>

namespace kolvek {

// The purge dialog's input: the field, the range as typed, and whether the
// open invoices go too.
struct Poistorajaus {
    QString kentta;
    QString alku;
    QString loppu;
    bool kaikki = false;
};

enum class Rajausvirhe {
    Ei,        // go on
    Alku,      // the start box is wrong (said)
    Loppu,     // the end box is wrong (said)
    Peruttu,   // the user said No to the open invoices
};

// The checks before anything is read: the date forms, the receipt range,
// the question about open invoices.
Rajausvirhe fe_TarkistaPoistorajaus(const Poistorajaus& rajaus);

// The backup name for the billing file: its path without the last three
// characters followed by 001 .. 999, the first free; empty when all exist.
QString fe_PoistonVarmuuskopio(const QString& tietokanta);
// The name the backup is written under until it is whole and checked:
// "<billing file>.kopio-kesken".
QString fe_PoistonKeskenerainenKopio(const QString& tietokanta);

// The purge after the checks: the candidates into ~pois2.tmp, the count
// asked about, the backup made and checked under a name of its own and
// then given its number (a copy another purge left unfinished goes
// first), the deletions in one
// transaction, the compaction. True when invoices were deleted. Errors pass
// to the caller; the billing file is whole at every point. Another
// workstation's purge of the same file (the lock "<file>.poisto.lock"
// beside it) or with the same work file is waited for; when it does not end
// in time, this one says so and changes nothing. The lock, the backups and
// the unfinished copy are named from the file the path stands for
// (fe_LukkojenPohja).
bool HavitaVanhatLaskut(const QString& tietokanta, const Poistorajaus& rajaus);
// Test seam: how long a purge waits for another one (60 s).
void se_AsetaPoistonOdotus(int millisekunnit);

} // namespace kolvek

#pragma once
// The lock of the company's invoice and receipt numbers. Every billing
// database of a company (its periods) counts on the counter files lsno.oma
// and kuino.oma of the company folder, so a number is checked against the
// counter and the counter moved under one lock of the company folder, not
// of one database file: from before the save's transaction until the
// counter is written. While a group of saves is open (tallennusryhma.h) the
// counter is written at the group's commit, so the group keeps the lock
// until then and hands it back to the next save of its run.
//
// The lock is "laskunumerot.lock" in the company folder (vb::LockFile: a
// lock whose program has ended is taken at once), and beside it the company
// folder's own lock of that name (LockFile::lockFolderToo), which no
// removal or rename at the file's name takes away. The program holds it once
// however many holders nest: a run's number reservation, and the save inside
// it. No box may wait while it is held: other workstations' saves wait for it
// (a report made meanwhile waits for its release, RaportitMyohemmin). The
// counters have no lock of their own: every writer of them holds this one.

#include "platform/runtime/lockfile.h"

#include <QString>

#include <memory>

namespace kolvek {

// How long a save or a run waits for another program's numbers (another
// workstation's import holds them for the whole import).
inline constexpr int NumerolukonOdotus = 30000;

class Numerolukko {
public:
    // Taken, unless this program holds it already: from the open group, or
    // waiting for another program at most NumerolukonOdotus (the wait
    // shown). A group that holds the billing database's write lock without
    // the numbers commits first when another program has them, as that one
    // may be waiting for the write lock. Error 3260 in words when it is not
    // had: a known condition, told in a box by the save and by the runs.
    Numerolukko();
    ~Numerolukko();
    Numerolukko(const Numerolukko&) = delete;
    Numerolukko& operator=(const Numerolukko&) = delete;

    // This holder's part let go early; the last holder hands the lock to the
    // open group, or lets it go when none is open.
    void vapauta();

private:
    bool pidetaan_ = false;
};

// The lock's name (the lock file is it + ".lock"): named from the company
// folder as the disk has it (fe_LukkojenPohja), so that every program on
// the folder takes this one whatever its path.
QString fe_Numerolukko();

// The lock of that name taken as Numerolukko takes it (from the open group,
// or waiting for another program at most the time given), for a run that
// holds it in its own group; none when another program kept it.
std::unique_ptr<vb::LockFile> fe_OtaNumerolukko(const QString& nimi, int odotus);

// Test seam: how long Numerolukko waits (NumerolukonOdotus); returns the
// previous wait.
int se_AsetaNumerolukonOdotus(int millisekunnit);

} // namespace kolvek

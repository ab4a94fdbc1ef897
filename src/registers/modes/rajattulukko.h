#pragma once
// The card file's filtered set zzRajattu is one table that every program on
// the file shares. While frmRajattu shows it, the program holds a shared lock
// "<card file>.rajattu.lock" beside the file, with its mark in the folder
// too; a program taking the file into use leaves zzRajattu as it is while
// another program holds that lock, even once its file is removed.

#include "platform/runtime/lockfile.h"

#include <QString>
#include <memory>

namespace kolvek {

// A shared lock on the filtered set of one card file, let go when destroyed.
// Any number of programs hold it at once; it ends with its program.
class RajattuLukko {
public:
    explicit RajattuLukko(std::unique_ptr<vb::LockFile> lukko);
    ~RajattuLukko();
    RajattuLukko(const RajattuLukko&) = delete;
    RajattuLukko& operator=(const RajattuLukko&) = delete;

private:
    std::unique_ptr<vb::LockFile> m_lukko;
};

// frmRajattu's load: the lock of the card file's filtered set, taken as every
// lock file of the program (vb::LockFile, shared): whatever else stands at
// its name is replaced by the program's own file. None when no lock file
// can be made beside it (a read-only folder), or when its name is taken by
// something the program cannot replace (also the lock file of another
// program's set that has come to have another name, which no program
// joins), which is told in a box naming it (vb::errLockNameTaken) unless
// `kerrotaan` is false; the window works either way.
std::unique_ptr<RajattuLukko> fe_VaraaRajattu(const QString& kortisto, bool kerrotaan = true);

// Whether another running program shows the filtered set of the card file,
// asked of the folder's marks and of the lock file whatever names it has.
// This program's own lock does not count.
bool fe_RajattuMuualla(const QString& kortisto);

} // namespace kolvek

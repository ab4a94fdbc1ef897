#pragma once
// The card file's filtered set zzRajattu is one table that every program on
// the file shares. While frmRajattu shows it, the program holds a shared lock
// "<card file>.rajattu.lock" beside the file; a program taking the file into
// use leaves zzRajattu as it is while another program holds that lock.

#include <QString>
#include <memory>

namespace kolvek {

// A shared lock on the filtered set of one card file, let go when destroyed.
// Any number of programs hold it at once; it ends with its program.
class RajattuLukko {
public:
    explicit RajattuLukko(int kahva);
    ~RajattuLukko();
    RajattuLukko(const RajattuLukko&) = delete;
    RajattuLukko& operator=(const RajattuLukko&) = delete;

private:
    int m_kahva;
};

// frmRajattu's load: the lock of the card file's filtered set, or none when
// no lock file can be made beside it (a read-only folder); the window works
// either way.
std::unique_ptr<RajattuLukko> fe_VaraaRajattu(const QString& kortisto);

// Whether another running program shows the filtered set of the card file.
// This program's own lock does not count.
bool fe_RajattuMuualla(const QString& kortisto);

} // namespace kolvek

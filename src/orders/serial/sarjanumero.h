#pragma once
// The numbers of the runs that number their invoices by the run's counter,
// when another workstation runs one on the same company folder at once:
// both counters start above the same largest number. Each invoice takes
// its number under a lock of the billing file held until its save has
// committed, and passes over the numbers another program saved since the
// counter was read. An invoice typed by hand elsewhere meanwhile is still
// caught by the save's own check under its write lock.

#include "platform/jet/database.h"

#include <QString>
#include <memory>

namespace vb {
class LockFile;
}

namespace kolvek {

class EraAjo;

class Numerovaraus {
public:
    Numerovaraus();
    ~Numerovaraus();
    Numerovaraus(const Numerovaraus&) = delete;
    Numerovaraus& operator=(const Numerovaraus&) = delete;

    // The lock taken (3260 when another program keeps it past the wait),
    // then the run's counter into the number cell until it names a number
    // no stored invoice carries.
    void ota(EraAjo& ajo);
    // After the save (or when the invoice is dropped).
    void vapauta();

private:
    QString nimi_;
    std::unique_ptr<vb::LockFile> lukko_;
    jet::Database db_;
};

// The lock file's base: "<billing file>.numerot" (the lock is that + ".lock"),
// named from the file the billing database's path stands for
// (fe_LukkojenPohja), so that every program on the file takes this one.
QString SarjanNumerolukko();

} // namespace kolvek

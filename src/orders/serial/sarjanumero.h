#pragma once
// The numbers of the runs that number their invoices by the run's counter,
// when another workstation saves on the same company folder, at once or
// before, in the same billing database or in another period of the
// company: each invoice takes its number under the company's number lock
// (numerolukko.h), held until its save has committed and the counter is
// written, past the company's counter (EraAjo::ohitaAnnetutNumerot) and
// past the numbers stored in the run's database. An invoice typed by hand
// elsewhere meanwhile is still caught by the save's own check under its
// write lock.

#include "invoicing/numbers/numerolukko.h"
#include "platform/jet/database.h"

#include <optional>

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
    // no stored invoice carries and no other program gave.
    void ota(EraAjo& ajo);
    // After the save (or when the invoice is dropped).
    void vapauta();

private:
    std::optional<Numerolukko> lukko_;
    jet::Database db_;
};

} // namespace kolvek

#include "orders/serial/sarjanumero.h"

#include "orders/batchrun/eraajo.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "shared/state/ohjelmatila.h"

namespace kolvek {

namespace {

bool tallennettu(jet::Database& db, const QString& numero)
{
    jet::Recordset rs =
        db.OpenRecordset(QStringLiteral("SELECT TOP 1 Laskunnumero FROM Laskuotsikot WHERE Laskunnumero = ?"),
                         {vb::Variant(numero)}, jet::dbOpenSnapshot);
    return !rs.Eof();
}

} // namespace

Numerovaraus::Numerovaraus() = default;

Numerovaraus::~Numerovaraus() = default;

void Numerovaraus::ota(EraAjo& ajo)
{
    if (!lukko_)
        lukko_.emplace();
    if (db_.isNothing())
        db_ = jet::OpenDatabase(LaskutusTietokannanPolku);
    ajo.ohitaAnnetutNumerot();
    for (;;) {
        const QString numero = ajo.numerolaskuri();
        ajo.numeroLaskurista();
        if (!tallennettu(db_, numero))
            return;
    }
}

void Numerovaraus::vapauta()
{
    // A number saved in an open group is not in the database for the others
    // yet: the group keeps the lock until its commit.
    lukko_.reset();
}

} // namespace kolvek

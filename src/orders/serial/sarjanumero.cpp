#include "orders/serial/sarjanumero.h"

#include "invoicing/saving/tallennusryhma.h"
#include "orders/batchrun/eraajo.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/runtime/error.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/tyolukko.h"


namespace kolvek {

namespace {

// Long enough for the other program's save of one invoice.
constexpr int Odotus = 30000;

bool tallennettu(jet::Database& db, const QString& numero)
{
    jet::Recordset rs =
        db.OpenRecordset(QStringLiteral("SELECT TOP 1 Laskunnumero FROM Laskuotsikot WHERE Laskunnumero = ?"),
                         {vb::Variant(numero)}, jet::dbOpenSnapshot);
    return !rs.Eof();
}

} // namespace

QString SarjanNumerolukko()
{
    return fe_LukkojenPohja(LaskutusTietokannanPolku) + QStringLiteral(".numerot");
}

Numerovaraus::Numerovaraus() = default;

Numerovaraus::~Numerovaraus() = default;

void Numerovaraus::ota(EraAjo& ajo)
{
    // Named once for the run: the group hands the lock back by this name.
    if (nimi_.isEmpty())
        nimi_ = SarjanNumerolukko();
    if (!lukko_)
        lukko_ = RyhmanLukko(nimi_);
    if (!lukko_) {
        lukko_ = fe_OdotaTyotiedostoa(nimi_, Odotus, QStringLiteral("laskunumerot"));
        if (!lukko_)
            vb::raise(3260);
    }
    if (db_.isNothing())
        db_ = jet::OpenDatabase(LaskutusTietokannanPolku);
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
    // yet.
    PidaRyhmanLoppuun(nimi_, std::move(lukko_));
    lukko_.reset();
}

} // namespace kolvek

#pragma once
// The stored invoices past what the program holds as money (SuurinRahamaara)
// that another program, an older version or a transfer may have left in the
// billing database. The runs that write saved invoices straight from the
// database into a file pass such an invoice over, as the batch print passes
// over one it loads (fe_EraAjonLaskuRajoissa), and tell it after the run in
// its words (fe_KerroOhitetut).

#include "platform/runtime/variant.h"

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

namespace jet {
class Database;
}

namespace kolvek {

// Whether a value of a stored money column is one: Null, a number within the
// range, or a text (left by another program) that reads as such a number.
bool fe_TallennettuRahaRajoissa(const vb::Variant& arvo);

// The invoices of a run that may not go out.
struct RajojenYliLaskut {
    // Identifiers whose rows (each number, or a column sum), own ledger rows
    // or VAT breakdown hold a number past the range.
    QSet<QString> tunnisteet;
    // (identifier, number) of headers whose own money columns do.
    QSet<QPair<QString, QString>> otsikot;
    // Whether the invoice of the header (its identifier and number as read,
    // Null as "") is one of them.
    bool sisaltaa(const QString& tunniste, const QString& laskunnumero) const;
};

// Those among the headers that the condition on Laskuotsikot selects (with
// its parameters): the money columns are the DOUBLE columns of the billing
// database's layout that the file has; the ledger rows are the invoice's own,
// not a payment's history row or an advance payment. The rows past the range
// are picked in SQL, each value then read as the writers read it. Errors go
// to the caller.
RajojenYliLaskut fe_RajojenYliLaskut(jet::Database& kanta, const QString& otsikkoehto,
                                     const QList<vb::Variant>& parametrit);

// The fixed-width files never cut an amount, a count or a number to its
// last digits. An invoice with a value wider than its field (or negative
// where the field has no sign) is passed over and told after the run as
// those past the money range are: one box listing their numbers, with the
// writer's hint after the words; nothing when none.
void fe_KerroKenttaanMahtumattomat(const QStringList& laskunnumerot, const QString& ohje = {});
QString fe_KenttaanMahtumattomatTeksti(const QStringList& laskunnumerot, const QString& ohje = {});

} // namespace kolvek

#pragma once
// Booking the accepted proposal of table KTL into the ledger in one
// transaction: the invoice's current open row takes the payment, a partly
// paid row stays as history, an overpayment becomes an advance row, and each
// booked payment's identity is recorded in "KTL-kirjatut" of the ledger
// database, so that no payment is booked twice.

#include <QString>
#include <optional>

namespace kolvek {

// The table of the ledger database holding every booked payment's identity.
inline const QString KTLkirjatutTaulu = QStringLiteral("KTL-kirjatut");

// Books every row of KTL (normal mode). All or nothing: false after an
// error or a refusal (reported or told), the ledger, "suortosn.oma" and the
// work tables then as they were. Every payment booked takes the next
// voucher; its advance row, if any, carries that voucher too. A payment
// whose invoice an earlier payment of the file closed books only its
// advance when it is wholly advance, and otherwise moves to Löytymättömät.
bool KirjaaKTLreskontraan();
// The same in the customer-specific reference mode.
bool KirjaaKTLreskontraanAsiakaskohtainenViite();

// Payments of KTL booked already by an earlier run, taken out of the run.
struct KTLjoKirjatut {
    int kpl = 0;
    double summa = 0;
    int jaljella = 0;   // rows of KTL left
};

// Removes from KTL every payment whose identity the ledger has recorded.
// No value after a reported error.
std::optional<KTLjoKirjatut> PoistaJoKirjatutKTL();

// The identity of a payment as recorded: payee account, archive id,
// payment date, reference, amount in cents and correction code.
QString fe_KTLtunnistus(const QString& tili, const QString& arkisto, double maksupaiva, const QString& viite,
                        double markkaa, const QString& oikaisu);

} // namespace kolvek

#pragma once
// The bank's reference-payment file ("KTL") and the run's work database
// "ktlapudb.tmp" in the company folder: table KTL (the payments read, then
// the proposal) and Löytymättömät (payments no open ledger row takes).
//
// A damaged file is refused whole: PoimiKTLtiedot checks every line before
// it stores one, names the file, the line and the fault, and stores nothing.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace kolvek {

// The 26 columns of KTL and Löytymättömät, in order, as CREATE TABLE parts.
QStringList fe_KTLsarakkeet();

// "ktlapudb.tmp" of the company folder. Other workstations share it: a run
// holds its lock (fe_VaraaTyotiedosto) from its first window to its last.
QString fe_KTLapuDBpolku();

// Deletes "ktlapudb.tmp" of the company folder when it exists, creates it
// anew with tables KTL and Löytymättömät and remembers its path (KTLapuDB).
// False when it could not (after the report).
bool LuoKTLapuDB();

// One payment record as read from the file (the twelve reader columns).
struct KTLsuoritus {
    QString tietuetunnus;
    QString tilinumero;
    double kirjauspaiva = 0;   // day numbers
    double maksupaiva = 0;
    QString arkistointitunnus;
    QString viitenumero;       // without leading zeros
    QString asiakas;           // columns 64-75, converted by AnsiMuodossa, trimmed
    QString nimilahde;
    double markkaa = 0;        // in the company's unit, negative for a correction
    QString oikaisutunnus;
    QString valitystapa;
    QString epaonnSyy;         // "0" when blank
};

// What reading a file gave: the payments to store, or the fault.
struct KTLluenta {
    std::vector<KTLsuoritus> suoritukset;
    QString virhe;          // "" when the file is sound
    int virheRivi = 0;      // the line of the fault, from 1 (0: the file as a whole)
    int suoritustietueita = 0;   // payment records ("3", "5", "7"), returned ones too
};

// Reads and checks the file's lines (ANSI) without touching any database:
// line length, short payment records, digits, dates, the batch records and
// their "9" totals. The batch currency code starts afresh with each file;
// two-digit years take the century nearest to the system date.
KTLluenta fe_LueKTLrivit(const QStringList& rivit, const QString& polku);

// Reads the file into KTL of the work database. A damaged file stores
// nothing: the user is told the file, the line and the fault and the
// result is false. A file without a single payment record (empty, only
// line ends, only batch or unknown records) is told as such and gives false
// too. False also after a reported error.
bool PoimiKTLtiedot(const QString& polku);

// The DOS and seven-bit national letters of a name as ANSI letters.
QString AnsiMuodossa(const QString& teksti);

// Removes failed payments and pairs each correction with the payment it
// cancels (both go), then separates the unmatched payments
// (EriytaLoytymattomat). False after a reported error.
bool OikaiseKTLtiedot();

// Moves every payment whose reference has no ledger row in state "1" or
// "2" from KTL into Löytymättömät. The ledger is read once.
bool EriytaLoytymattomat();

// The bookkeeping account for the payee account of a payment record:
// "KP-TILI0" ... "KP-TILI4" of the bank whose account it is (its IBAN
// taken in the domestic form), else "MAKSUTILI".
QString KPtiliTilinumerosta(const QString& tilinumero);

// Every line of the file, numbered from 1 (index 0 unused), into KTLraakarivit.
void LueRaakaKTL(const QString& polku);

} // namespace kolvek

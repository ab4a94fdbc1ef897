#pragma once
// What a saved document owes the card files and the stock log. The counters
// and the log live in other files than the billing database, so they cannot
// be written in the save's own transaction; instead the save records them in
// the billing database's table Kirjaamattomat, in its transaction. After the
// commit they are written and the record is removed; a program stopped
// between the two leaves them owed, and the next opening of the billing
// database writes them. Each card file and the log mark the batch in the
// same transaction that writes it (registers/counters/tilasto.h), so no
// batch is ever written twice, whoever writes it and wherever a kill falls.

#include "registers/counters/tilasto.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace jet {
class Database;
}

namespace kolvek {

struct Kirjaamattomat {
    QString era;
    QList<Asiakasmuutos> asiakkaat;
    QList<Tuotemuutos> tuotteet;
};

// Records the changes under a new batch inside the caller's write
// transaction on `db`, the billing database; the table is made when
// missing. `asiakirja` names the document for whoever reads the table.
// Nothing is recorded, and no batch named, when there are no changes.
Kirjaamattomat fe_KirjaaKirjaamattomiksi(jet::Database db, const QString& asiakirja,
                                         const QList<Asiakasmuutos>& asiakkaat, const QList<Tuotemuutos>& tuotteet);

// Writes the batch into the card files and the stock log, each failure
// reported as the counters' own (5001, 5002), and when all went through
// removes it from the billing database `tietokanta`; a counter the batch
// would take past the money range keeps its value and is told after the
// write (a batch run's at the run's end, in SiivoaKirjatut). A file another
// workstation holds past the wait is no failure to report: what it kept
// from the batch stays owed to the next opening. Nor is a card file that is
// not there (fe_KortistoPuuttuu, told at the launch): what the batch owes
// it stays owed, told once in one box after the write (a run's at its
// end); an opening that meets it again says nothing. A batch run's save
// (`silmukassa`) only queues its batch: the queue is written when the run's
// group of saves has committed (invoicing/saving/tallennusryhma.h), one
// transaction a file for the lot, and the removals go in later saves' own
// transactions (fe_PoistaKirjatut). A program stopped meanwhile leaves the
// batches owed to the next opening, as any kill does.
void KirjaaKortistoihin(const QString& tietokanta, const Kirjaamattomat& velka, bool silmukassa = false);
// The queued batches written now; or dropped, when the saves that recorded
// them were rolled back.
void KirjaaJonossaOlevat();
void HylkaaJonossaOlevat();

// Inside the caller's write transaction on `db`, the billing database
// `tietokanta`: removes the run's batches written everywhere since. Their
// marks are let go of by KirjatutPoistettu after the commit; of a removal
// inside an open group of saves, only once the group has committed
// (RyhmanKirjatutPoistettu), and a group taken back gives the batches
// back to the run, to be removed again (RyhmanKirjatutPalautettu).
QStringList fe_PoistaKirjatut(jet::Database db, const QString& tietokanta);
void KirjatutPoistettu(const QStringList& erat);
void RyhmanKirjatutPoistettu();
void RyhmanKirjatutPalautettu();

// The end of a batch run: the queue is written, and what its saves left
// to the next one is removed now. Whatever fails here is caught up at the
// next opening.
void SiivoaKirjatut();

// Writes every batch the billing database still owes, in the order saved;
// the stock log is prepared first when there is any. Run where the billing
// database is opened. A file another workstation holds past the wait, the
// billing database, a card file or the stock log, leaves the batches not yet
// written owed to the next opening, without a word.
void KirjaaKirjaamattomat(const QString& tietokanta);

} // namespace kolvek

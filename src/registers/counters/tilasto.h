#pragma once
// The sales and stock counters of the customer and product cards: what a
// customer has bought, what a product has sold, its stock and what is
// promised to customers. Saving, correcting and deleting documents move
// them; every change of [Varastossa kpl] is also one row of the stock log.
//
// A change is first gathered as data (what to add to which card), then
// written: all changes of one card file in one transaction, so a failure
// leaves that file as it was. A correction's reversal and the new version's
// counts are written together.

#include "platform/jet/database.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace kolvek {

// The sibling order-handling program's mark in Lisätieto6 of a document it
// handed over: it has taken the goods out of stock already.
inline const QString SisarohjelmanMerkki = QStringLiteral("Kolvek Tilaustenkäsittelystä");

// One product card's change.
struct Tuotemuutos {
    QString tuotenumero;
    // Added to [Myyty kpl] and [Myyty mk] when `myynti` is set.
    bool myynti = false;
    double myytyKpl = 0;
    double myytyMk = 0;
    double menossa = 0;
    // Added to [Varastossa kpl] when `varasto` is set; the stock log gets a
    // row with the texts below.
    bool varasto = false;
    double varastossa = 0;
    QString numero;
    QString paivays;
    QString tyovaihe;
    QString aliohjelma;
};

// One customer card's change.
struct Asiakasmuutos {
    QString numero;
    double kpl = 0;
    double mk = 0;
};

// The document kind that takes goods out of stock: "tilaus", "lähete" or
// "lasku" by varavahe.oma.
QString VarastoVaheneeAsiakirjasta();

// The changes of the document in the entry window (kind "lasku", "tilaus"
// or "lähete") and of its customer. The entry window hands over its work
// rows' database (Nothing: the session's trividb.tmp) and its customer
// number, quantity total and net total as shown.
QList<Tuotemuutos> fe_KasvatuksenTuotemuutokset(const QString& laji, const jet::Database& rivikanta);
QList<Asiakasmuutos> fe_KasvatuksenAsiakasmuutokset(const QString& asiakas, const QString& kpl, const QString& nettoMk);

// The reversal of a stored document of the database. `tyyppi` is one of
// "lasku" (a correction: the marker and the log texts of the entry
// window), "lasku2" (a deletion), "tilaus", "lähete".
QList<Tuotemuutos> fe_PienennyksenTuotemuutokset(const QString& tietokanta, const QString& tunniste,
                                                 const QString& tyyppi);
// Nothing when the stored invoice has no header or its customer nothing.
QList<Asiakasmuutos> fe_PienennyksenAsiakasmuutokset(const QString& tietokanta, const QString& tunniste,
                                                     bool tyhjaLopettaa);

// A saved document's changes owed to the card files and the stock log,
// written exactly once: each file records the batch `tunniste` in its table
// zzKirjatut in the same transaction that writes the changes, and a batch
// found there is passed over. `velkaa` tells whether the batch is still
// owed; it is asked while the card file is held for writing, so a batch
// another program finished (and whose marks it removed) is not written again.
struct Kirjausera {
    QString tunniste;
    std::function<bool()> velkaa;
};

// Writes the changes into the card file of the basic setting TUOTTEET
// (ASIAKKAAT) in one transaction; cards not found are passed over. The
// stock-log rows are committed inside the card file's transaction, just
// before it. Errors pass to the caller.
void KirjaaTuotemuutokset(const QList<Tuotemuutos>& muutokset, const Kirjausera* era = nullptr);
void KirjaaAsiakasmuutokset(const QList<Asiakasmuutos>& muutokset, const Kirjausera* era = nullptr);
// Several batches together, as a batch run writes them: one transaction a
// file for them all, each batch still marked (and passed over) on its own.
struct Kirjattavat {
    Kirjausera era;
    QList<Asiakasmuutos> asiakkaat;
    QList<Tuotemuutos> tuotteet;
};
void KirjaaTuotemuutoksetYhdessa(const QList<Kirjattavat>& erat);
void KirjaaAsiakasmuutoksetYhdessa(const QList<Kirjattavat>& erat);
// Removes the batch's marks from the card files and the stock log, once the
// batch is no longer owed. A mark left behind does no harm.
void PoistaKirjausmerkinnat(const QString& tunniste);
// Loop saves: the batch's marks (no longer owed) go in the next transaction
// that writes a batch into the same file, not in write transactions of
// their own; PoistaOdottavatKirjausmerkinnat removes those still waiting.
void PoistaKirjausmerkinnatMyohemmin(const QString& tunniste);
void PoistaOdottavatKirjausmerkinnat();

// A counter that a write left as it was: the sum would have passed the
// money range (fe_KortinLukuRajoissa), which no card column takes. The
// document stands and the card's other counters are written; the user is
// told once the file's transaction has committed.
struct JaanytLaskuri {
    QString kortti;   // "Tuote 100", "Asiakas 1001"
    QString sarake;
};
// Puts the sum into the card's counter being edited, or leaves the counter
// and appends it to `jaaneet` when the sum is past the range. False then.
bool AsetaLaskuri(jet::Recordset& kortti, const QString& sarake, const vb::Variant& summa, const QString& kuka,
                  QList<JaanytLaskuri>& jaaneet);
// Those left so in a transaction that has committed, to be told.
void MuistaJaaneetLaskurit(const QList<JaanytLaskuri>& jaaneet);
// The counters left so since the last call, told in one box; nothing when
// none. Called where no write lock is held: a single save's after its card
// files are written, a batch run's at its end, the opening's after its
// catch-up.
void KerroJaaneetLaskurit();

// The operations the documents' saves and deletions call; each reports its
// own failure and returns. The growing ones take what the entry window
// hands over, as fe_KasvatuksenTuotemuutokset and
// fe_KasvatuksenAsiakasmuutokset.
void KasvataTuotetilastoa(const QString& laji, const jet::Database& rivikanta,
                          const std::optional<QString>& silmukassa = std::nullopt);
void KasvataAsiakastilastoa(const QString& asiakas, const QString& kpl, const QString& nettoMk,
                            const std::optional<QString>& silmukassa = std::nullopt);
void PienennaTuotetilastoa(const QString& laji);
void PienennaAsiakastilastoa();
void PienennaTuotetilastoa2(const QString& tietokanta, const QString& tunniste, const QString& laji);
void PienennaAsiakastilastoa2(const QString& tietokanta, const QString& tunniste);
void PienennaTuotetilastoaTilaus(const QString& tietokanta, const QString& tunniste);
void PienennaTuotetilastoaLahete(const QString& tietokanta, const QString& tunniste);

// "N&ollaa myyntitilasto..." of the register's row view.
void NollaaMyyntitilasto();

// The pick lists read again, unless a batch run is going on. A card file
// another workstation holds past the wait leaves its list as it was: the
// list is read again at its next use. So does a card file that is not there
// (fe_KortistoPuuttuu), told at the launch.
void UudistaPoimintalistat(bool tuotteet, bool asiakkaat);

// Whether the error is another workstation's lock held past the wait
// (3211, 3212, 3260, 3356): a save refused by it, or a counter it left
// owed, is no fault to report.
bool fe_LukittuMuualla(int virhenumero);

} // namespace kolvek

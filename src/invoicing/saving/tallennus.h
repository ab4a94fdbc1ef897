#pragma once
// Saving the document of the entry window into the open billing database:
// its header, rows, VAT breakdown and ledger row, then the counters; and the
// window's save, open and clear commands.
//
// A save asks all its questions first and then writes in one transaction:
// the identifiers, the deletion of a corrected invoice's stored version and
// of the order or delivery note it was made from, and the four tables. A
// No, a refusal or a failure writes nothing, moves no counter and leaves
// TallennusPeruttu at -1. A failure is reported once the transaction has
// let the billing file go (in a group kept whole, once the group is given
// up). The counter file of the number series is written inside the
// transaction, just before the commit: one that cannot be written
// (numerolaskuri.h) rolls the save back, told in the save's box. The card
// files' counters follow the commit; what another workstation's lock keeps
// from the card files then is written at the next opening.

#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "shared/state/ohjelmatila.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace kolvek {

// The loop marker of batch runs and the collective marker of collective
// invoicing from delivery notes.
inline const QString Silmukassa = QStringLiteral("silmukassa");
inline const QString Kerailylaskutus = QStringLiteral("keräilylaskutus");

// A header array row's value column with its trailing blanks removed; Null
// (or a row that is not there) stays Null. Orders save their headers by it too.
vb::Variant OtsikkotiedonTeksti(const Otsikkotiedot& taulu, int rivi);

// A stored order or delivery note the invoice is made of. The save deletes
// it (header and rows) in its own transaction, so the invoice and the
// deletion go in together or not at all; and only as it stands under the
// write lock: its header still there under the identifier, with the
// session stamp it was read with (or this program's own, saved again
// here). Otherwise another workstation has invoiced, deleted or saved it
// again meanwhile, and the save writes nothing.
struct Laskunlahde {
    bool tilaus = false; // an order; a delivery note otherwise
    QString tunniste;
    QString istunto;
};

// Under a save's write lock: whether the source stands as it was read.
bool fe_LahdeTallella(jet::Database& db, const Laskunlahde& lahde);
// What the user is told of a source no longer so: "<Tilausta|Lähetettä>
// '<id>' ei ole enää levyllä … " + `asiakirja` ("Laskua") + " ei tallennettu."
QString fe_LahdePoissaTeksti(const Laskunlahde& lahde, const QString& asiakirja);

// Saves the document; the routine behind the hook TallennaLasku.
// `sallittuNumero`: a number in use that the user allowed before the run
// began, saved without the question. `lahteet`: the documents deleted with
// the invoice (besides the order or note it was loaded from, when the user
// confirms its deletion). A collective run's number (the program's own
// proposal) that another program has saved meanwhile moves on to the next
// free one, without a question.
void TallennaLaskuNyt(const std::optional<QString>& silmukassa = std::nullopt,
                      const std::optional<QString>& kerailylaskutus = std::nullopt,
                      const QString& sallittuNumero = {}, const QList<Laskunlahde>& lahteet = {});
// Whether the last save stopped, writing nothing, because a document it
// was to delete no longer stood as read. An interactive save says so in a
// box; a batch run reads the documents again.
bool TallennusLahteenVuoksiPeruttu();

// The four writers: each appends the document's rows through the save
// record sets of frmLasku under the identifier; false (reported) on an
// error. The ledger row's identifier is one given, or a free one taken.
bool TallennaOtsikkotiedot(const QString& tunniste);
bool TallennaTuoterivit(const QString& tunniste);
bool TallennaALVerittely(const QString& tunniste);
bool TallennaReskontra(const QString& tunniste, const QString& reskontratunniste);

// Binds datSaveOts, datSaveRivit, datSaveALV and datSaveResk to the four
// tables of LaskutusTietokannanPolku, for new rows only: no stored row is
// read into them.
void AlustaSaveDatat();
// Commits the header grids' pending cell edits; behind the hook of the name.
void VarmistaGriditiedotNyt();

// Asks to save a changed document before it is left; behind the hook.
// Neither leaves TallennusPeruttu set: a save cancelled here does not
// change the next one.
void TarkistaTallennusNyt();
// The same question before a command or run loads other documents into the
// window or empties it (the open commands, the batch print, the giro sheet,
// the text files, the runs of orders/batchrun): whether the document may be
// replaced. False when the user wanted it saved and the save stored nothing
// (or failed, reported): the document stays, and nothing is opened or run.
bool fe_AsiakirjanSaaKorvata();

// The commands of the entry window.
void TallennaLaskuValikostaNyt();        // "&Tallenna lasku"
void TyhjennaLaskunsyottoikkuna();  // "T&yhjennä laskunsyöttöikkuna"
void AvaaVanhaLaskuNyt();              // "Avaa &vanha lasku..."
void TallennaNapistaNyt();             // the button "Talle&nna"
void AvaaNapistaNyt();                 // the button "&Avaa..."
void TallennaTilausValikostaNyt();       // "T&ilaus" / "&Tallenna"
void TallennaLaheteValikostaNyt();       // "Lä&hete" / "Talle&nna"
void AvaaTilausKomentoNyt();           // "T&ilaus" / "&Avaa..."
void AvaaLaheteKomentoNyt();           // "Lä&hete" / "&Avaa..."

// Test seam: told the name of each writer after it has written, inside
// the transaction; an error thrown from it is a failure of that step. The
// last, "KirjoitaNumerolaskuri", comes between the counter and the commit.
void se_AsetaTallennuksenKuuntelija(std::function<void(const QString& vaihe)> kuuntelija);

// Fills the hooks of the save and of the commands.
void se_KytkeTallennus();

} // namespace kolvek

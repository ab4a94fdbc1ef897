#pragma once
// Serial invoicing from a customer card file the user picks: one invoice
// per customer. "&Sama summa kaikilta..." copies the template typed in the
// window to every customer; "&Asiakaskohtainen summa (koodirivi-sarasta)..."
// also puts the customer's own unit price (and optionally the quantity and
// row texts) from card fields on the template's first rows; "&Monirivinen
// lasku asiakaskortistosta..." builds up to ten rows per customer from
// constants and card fields. Each invoice is numbered by the run's counter
// and saved in loop mode. A window invoice without product rows (or, for
// the same sum, with a total of 0,00) and a multi-row dialog without rows
// are refused before the card file is chosen; a run that started tells
// at its end what it saved. A row whose card numbers the row could not
// take typed (fe_TuoteriviRajoissa: a price past the money range) gives
// its customer no invoice; the run goes on and tells them at its end.
//
// The invoiced customer's discount and card-tied header fields are read
// from that customer's card in the chosen file: the customer pick list
// stands on the run's customers while the run lasts, and gets its own set
// back at the end.

#include "orders/serial/sarjanumero.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"

#include <QString>
#include <QStringList>

namespace kolvek {

class EraAjo;

// The modes of Sarjalaskuta.
enum class Sarjalaskutustapa {
    SamaSumma = 0,         // the template as it is
    Asiakaskohtainen = 2,  // the first row's price from a card field
};

// The chosen card file's customers, read once in the table's order, with
// the customer data of one invoice (billing and delivery customer, number,
// payment term, reference, discount) and its save.
class Sarjanasiakkaat {
public:
    // Opens table Asiakkaat of the card file as a snapshot.
    explicit Sarjanasiakkaat(const QString& kortisto);
    ~Sarjanasiakkaat();
    Sarjanasiakkaat(const Sarjanasiakkaat&) = delete;
    Sarjanasiakkaat& operator=(const Sarjanasiakkaat&) = delete;

    jet::Recordset& rs() { return rs_; }
    bool tyhja() const { return rs_.Bof() && rs_.Eof(); }

    // From the run's start: the pick list stands on these customers.
    void kaytaPoimintalistana();
    // Steps 1 to 3: billing customer, number from the run's counter,
    // delivery customer when toimos.oma allows.
    void asiakasJaNumero(EraAjo& ajo);
    // Steps 4 and 5: payment term, reference, the customer's discount and
    // header fields, the sums and the save. False when the save was refused.
    bool viimeisteleJaTallenna(EraAjo& ajo);

private:
    jet::Database kanta_;
    jet::Recordset rs_;
    jet::Recordset haku_;
    bool toimitusasiakas_ = true;
    bool poimintalistana_ = false;
    jet::Recordset poimintalistanOma_;
    Numerovaraus numerot_;
};

// What a run that started tells at its end: how many invoices it saved
// and their numbers, runs of consecutive ones joined ("3–6").
QString SarjalaskutuksenLoppuviesti(const QStringList& numerot);

// The card file chosen in the open dialog ("" when cancelled).
QString ValitseSarjalaskunKortisto();

// The runs. The invoices are new ones (MuokataanTallennettua 0 once the
// run has started); a run cancelled or not started, or a card file without
// customers, leaves the window's document as it was. The multi-row run
// makes its first invoice over the window's document, so it asks about an
// unsaved one first (EraAjo::aloita); the other two bill it as their
// template.
void SarjalaskutaNyt(Sarjalaskutustapa tapa);
void SarjalaskutaMonirivinenNyt();

// The menu handlers: the run's dialog (modes 2 and the multi-row run),
// then the run unless cancelled. The hook's 1 is the same sum, 2 the
// per-customer sum.
void mnuSarjalaskuta(int tapa);
void mnuSarjalaskutaMonirivinen();

// Fills the hooks Sarjalaskuta and SarjalaskutaMonirivinen.
void se_KytkeSarjalaskutus();

} // namespace kolvek

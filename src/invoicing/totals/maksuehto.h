#pragma once
// The payment term of the document being entered (Ots1Tiedot row 2) and
// what follows from it: the due date (row 3), the cash-discount date and
// amount (rows 7 and 8).

#include "platform/jet/recordset.h"

#include <QList>
#include <QString>

namespace kolvek {

// Due date from the document date and the payment term ("14 vrk netto",
// "7 vrk -2%, 14 vrk netto", "30", "per 31.12.2007"), then the cash
// discount. An unclear term is told in a message and changes nothing.
// No box waits for the user while a run that must go in whole holds the
// billing file (TallennusryhmaKokonainen): that run tells the warnings of
// the terms it met after its end (fe_MaksuehdonHuomautukset).
// Fills the hook LaskeErapaiva.
void LaskeErapaivaNyt();
// Cash-discount date and amount: the percent is the number just before the
// "%", the days the number before that percent; no "%" empties both rows.
void LaskeKassaAle();
// The cash-discount percent of a payment term as LaskeKassaAle reads it
// ("1,5%" gives "1,5"), "" when the term has none.
QString KassaAleProsMaksuehdosta(const QString& maksuehto);
// A warning about a payment term, as its box shows it.
struct Maksuehtohuomautus {
    QString teksti;
    int tyyli = 0;
    QString otsikko;
};
// The warnings a term gives where its due date and cash discount are
// counted, in the order they come; none for a sound term.
QList<Maksuehtohuomautus> fe_MaksuehdonHuomautukset(const QString& maksuehto);
// The payment term of the customer chosen in the customer pick list, or of
// the current record of a batch run's customer record set: its code looked
// up in MaksuehtoLista; an unknown code, and a pick list on no card, leave
// the term as it is.
void KasitteleMaksuehto();
void KasitteleMaksuehtoSarjalaskutus(jet::Recordset& asiakkaat);

} // namespace kolvek

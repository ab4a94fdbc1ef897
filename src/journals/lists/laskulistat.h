#pragma once
// The invoice lists and cash-sale lists of saved documents, each for a title
// and a criterion (the text after WHERE): the invoice list from the ledger
// (Reskontra) with the cash-discount columns or the wide name (lasklist.oma),
// the invoice list with our reference from the headers, the cash-sale list
// and the cash sales per day. An empty selection gives "Ei tulostettavaa".

#include <QString>

namespace kolvek {

void TulostaKasireskontraListaNyt(const QString& otsikko, const QString& ehto);
void TulostaKasireskontraListaQyNyt(const QString& otsikko, const QString& ehto);
void TulostaKateisListaNyt(const QString& otsikko, const QString& ehto);
void TulostaKateisPaivittainNyt(const QString& otsikko, const QString& ehto);

// True when lasklist.oma's chkNimiLeveana is exactly "1".
bool fe_NimiLeveana();

} // namespace kolvek

#pragma once
// A letter's recipient where the ledger rows lack it: rows brought from the
// DOS ledger or the sibling program's file carry no name or address, and an
// invoice entered by hand may carry the name alone. The customer card of the
// row's customer number fills in; what the row has stays the row's own.

#include "platform/jet/recordset.h"

#include <QHash>
#include <QString>
#include <functional>
#include <optional>

namespace kolvek {

struct Vastaanottaja {
    QString nimi, lisanimi, osoite, paikka;
};

// The customer cards of one run, each customer's read once.
class Asiakaskortit {
public:
    // The row's recipient completed from the first card of the number
    // (blanks around the row's number ignored): the name, and the extra
    // name when the row has none, when the row has no name; the street
    // address and the postcode and town when the row has neither (half an
    // address is the row's own). Without a card, or a card file that cannot
    // be read, the row's as it is.
    Vastaanottaja taydenna(const QString& asiakasnumero, const Vastaanottaja& rivin);

private:
    std::optional<Vastaanottaja> kortti(const QString& numero);
    QHash<QString, std::optional<Vastaanottaja>> m_kortit;
};

// The customer codes of a statement or a reminder (RsAsiakirja::asiakas)
// completed so; the ledger row itself is not changed.
std::function<void(const jet::Recordset&, QHash<QString, QString>&)> RsAsiakasKortilta();

} // namespace kolvek

#pragma once
// A customer's name and address where the ledger rows lack them: rows
// brought from the DOS ledger or the sibling program's file carry no name or
// address, and an invoice entered by hand may carry the name alone. The
// customer card of the row's customer number fills in; what the row has
// stays the row's own. The letters to customers, their envelope labels and
// the ledger's runs customer by customer all go by it.

#include "platform/runtime/variant.h"

#include <QHash>
#include <QString>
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
    // The row's name, or the card's when the row has none (Null or blanks);
    // without a card the row's as it is, a Null one Null.
    vb::Variant nimi(const QString& asiakasnumero, const vb::Variant& rivin);

private:
    std::optional<Vastaanottaja> kortti(const QString& asiakasnumero);
    QHash<QString, std::optional<Vastaanottaja>> m_kortit;
};

// Two names (or customer numbers) in the order the ledger's lists sort
// them: Null first, then the Finnish order of the database; below 0 when
// `a` comes first, 0 when they tie.
int fe_NimienJarjestys(const vb::Variant& a, const vb::Variant& b);

} // namespace kolvek

/*
 * Fills in the recipient's name and address codes of a statement or reminder from the customer
 * card, looked up by customer number.
 */
#include "reminders/documents/vastaanottaja.h"

#include <memory>

namespace kolvek {

std::function<void(const jet::Recordset&, QHash<QString, QString>&)> RsAsiakasKortilta()
{
    // The returned function shares ownership of the card reader, so its copies use the same one
    // and it lives as long as they do.
    auto kortit = std::make_shared<Asiakaskortit>();
    return [kortit](const jet::Recordset&, QHash<QString, QString>& kentat) {
        const QString nimi = QStringLiteral("ASIAKKAANNIMI");
        const QString lisanimi = QStringLiteral("ASIAKKAANLISÄNIMI");
        const QString osoite = QStringLiteral("ASIAKKAANOSOITE");
        const QString paikka = QStringLiteral("ASIAKKAANPAIKKA");
        const Vastaanottaja v = kortit->taydenna(
            kentat.value(QStringLiteral("ASIAKASNUMERO")),
            {kentat.value(nimi), kentat.value(lisanimi), kentat.value(osoite), kentat.value(paikka)});
        kentat[nimi] = v.nimi;
        kentat[lisanimi] = v.lisanimi;
        kentat[osoite] = v.osoite;
        kentat[paikka] = v.paikka;
    };
}

} // namespace kolvek

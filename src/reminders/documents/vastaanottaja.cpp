#include "reminders/documents/vastaanottaja.h"

#include "platform/jet/database.h"
#include "shared/errors/virhesuoja.h"
#include "shell/settings/perustiedot.h"

#include <memory>

namespace kolvek {

namespace {

bool tyhja(const QString& s)
{
    return s.trimmed().isEmpty();
}

} // namespace

std::optional<Vastaanottaja> Asiakaskortit::kortti(const QString& numero)
{
    const QString kortisto = Perustieto(QStringLiteral("ASIAKKAAT"));
    if (numero.isEmpty() || kortisto.isEmpty())
        return std::nullopt;
    return nielaise("without the card the letter keeps the row's recipient", std::optional<Vastaanottaja>(), [&] {
        jet::Database db = jet::OpenDatabase(kortisto, false, true);
        jet::Recordset rs =
            db.OpenRecordset(QStringLiteral("SELECT Nimi, [Lisänimi], Osoite, Paikka FROM Asiakkaat WHERE Numero = ?"),
                             {vb::Variant(numero)}, jet::dbOpenForwardOnly);
        std::optional<Vastaanottaja> kortti;
        if (!rs.Eof())
            kortti = Vastaanottaja{rs(0).Value().toStringOr(), rs(1).Value().toStringOr(),
                                   rs(2).Value().toStringOr(), rs(3).Value().toStringOr()};
        rs.Close();
        db.Close();
        return kortti;
    });
}

Vastaanottaja Asiakaskortit::taydenna(const QString& asiakasnumero, const Vastaanottaja& rivin)
{
    const bool eiNimea = tyhja(rivin.nimi);
    const bool eiOsoitetta = tyhja(rivin.osoite) && tyhja(rivin.paikka);
    if (!eiNimea && !eiOsoitetta)
        return rivin;
    const QString numero = asiakasnumero.trimmed();
    if (!m_kortit.contains(numero))
        m_kortit.insert(numero, kortti(numero));
    const std::optional<Vastaanottaja> k = m_kortit.value(numero);
    if (!k)
        return rivin;
    Vastaanottaja v = rivin;
    if (eiNimea) {
        v.nimi = k->nimi;
        if (tyhja(v.lisanimi))
            v.lisanimi = k->lisanimi;
    }
    if (eiOsoitetta) {
        v.osoite = k->osoite;
        v.paikka = k->paikka;
    }
    return v;
}

std::function<void(const jet::Recordset&, QHash<QString, QString>&)> RsAsiakasKortilta()
{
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

/*
 * Fills gaps in a ledger row's recipient from the customer card file, and reads a card only when
 * the row lacks something. Both public lookups go through kortti(), which keeps its answer in
 * m_kortit for the life of the object. A card changed during a run is therefore not seen once its
 * number has been asked for.
 */
#include "payments/bycustomer/asiakaskortit.h"

#include "platform/jet/database.h"
#include "platform/runtime/text.h"
#include "shared/errors/virhesuoja.h"
#include "shell/settings/perustiedot.h"

namespace kolvek {

namespace {

bool tyhja(const QString& s)
{
    return s.trimmed().isEmpty();
}

} // namespace

std::optional<Vastaanottaja> Asiakaskortit::kortti(const QString& asiakasnumero)
{
    const QString numero = asiakasnumero.trimmed();
    // contains() decides, not the value: a number without a card, or whose read failed, is stored
    // as an empty optional and is not tried again.
    if (m_kortit.contains(numero))
        return m_kortit.value(numero);
    std::optional<Vastaanottaja> kortti;
    const QString kortisto = Perustieto(QStringLiteral("ASIAKKAAT"));
    if (!numero.isEmpty() && !kortisto.isEmpty()) {
        kortti = nielaise("without the card the row's recipient stays", std::optional<Vastaanottaja>(), [&] {
            jet::Database db = jet::OpenDatabase(kortisto, false, true);
            jet::Recordset rs = db.OpenRecordset(
                QStringLiteral("SELECT Nimi, [Lisänimi], Osoite, Paikka FROM Asiakkaat WHERE Numero = ?"),
                {vb::Variant(numero)}, jet::dbOpenForwardOnly);
            std::optional<Vastaanottaja> k;
            if (!rs.Eof())
                k = Vastaanottaja{rs(0).Value().toStringOr(), rs(1).Value().toStringOr(), rs(2).Value().toStringOr(),
                                  rs(3).Value().toStringOr()};
            rs.Close();
            db.Close();
            return k;
        });
    }
    m_kortit.insert(numero, kortti);
    return kortti;
}

Vastaanottaja Asiakaskortit::taydenna(const QString& asiakasnumero, const Vastaanottaja& rivin)
{
    const bool eiNimea = tyhja(rivin.nimi);
    // A row with only a town, say Oulu, keeps its blank street: the card's street could belong to
    // another town.
    const bool eiOsoitetta = tyhja(rivin.osoite) && tyhja(rivin.paikka);
    if (!eiNimea && !eiOsoitetta)
        return rivin;
    const std::optional<Vastaanottaja> k = kortti(asiakasnumero);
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

vb::Variant Asiakaskortit::nimi(const QString& asiakasnumero, const vb::Variant& rivin)
{
    if (!tyhja(rivin.toStringOr()))
        return rivin;
    const std::optional<Vastaanottaja> k = kortti(asiakasnumero);
    return k ? vb::Variant(k->nimi) : rivin;
}

int fe_NimienJarjestys(const vb::Variant& a, const vb::Variant& b)
{
    // Null against a name gives 0 - 1 = -1, a name against Null 1, two Nulls 0.
    if (a.isNull() || b.isNull())
        return int(b.isNull()) - int(a.isNull());
    return vb::compareFinnish(a.toStringOr(), b.toStringOr());
}

} // namespace kolvek

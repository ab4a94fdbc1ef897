/*
 * Converts money texts between markka and euro and supplies the unit words for captions, headings
 * and printed texts. Its state is the shared YrityksenRahayksikko, read anew at each call, so a
 * switch by se_VaihdaRahayksikko takes effect at once. The spellings that count are "mk" and
 * "EURO"; an empty or other unit is handled by each function in its own way, so they cannot be
 * swapped for one another freely. The last routine prepares a company database for storing the
 * unit.
 */
#include "shared/values/valuutta.h"

#include "platform/forms/msgbox.h"
#include "platform/jet/database.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/luvut.h"

namespace kolvek {

namespace {

// Exact and case-sensitive: "MK" or an empty unit is not markka, and euroina() refuses "euro"
// likewise. Both can be false at once.
bool markkoina()
{
    return YrityksenRahayksikko == QLatin1String("mk");
}

bool euroina()
{
    return YrityksenRahayksikko == QLatin1String("EURO");
}

} // namespace

double fe_Muuntokerroin()
{
    // Zero means not yet set. Filling it here, before any use, also keeps the divisions below from
    // dividing by zero.
    if (Muuntokerroin == 0)
        Muuntokerroin = 5.94573;
    return Muuntokerroin;
}

void se_VaihdaRahayksikko()
{
    YrityksenRahayksikko = markkoina() ? QStringLiteral("EURO") : QStringLiteral("mk");
}

// With "mk" the amount is divided, so 594,573 gives 100; with any other unit, the empty one
// included, it is multiplied, so 100 gives 594,573 before it is formatted as money.
QString fe_VastaRahana(const QString& maara)
{
    const double luku = fe_yleisval(maara);
    return fe_RahamaaraLuvusta(markkoina() ? luku / fe_Muuntokerroin() : luku * fe_Muuntokerroin());
}

QString fe_VastaRahanaVariant(const vb::Variant& maara)
{
    return fe_VastaRahana(maara.isBlank() ? QString() : maara.toString());
}

// The direction is fixed here and in fe_EuroistaMarkoiksi, whatever the company's unit is.
QString fe_MarkoistaEuroiksi(const QString& maara)
{
    return fe_RahamaaraPysy(LukuTekstina(fe_yleisval(maara) / fe_Muuntokerroin()));
}

QString fe_EuroistaMarkoiksi(const QString& maara)
{
    return fe_RahamaaraPysy(LukuTekstina(fe_yleisval(maara) * fe_Muuntokerroin()));
}

bool fe_SyotettyVastaArvo(const QString& maara)
{
    // The same text is read in two ways and a difference between the results is the answer; an
    // error counts as no difference.
    return arvoSuojattu(7236, "EuroBasYht2", "fe_SyotettyVastaArvo", OsoitinPalautetaan, false,
                        [&] { return fe_rahamaara(maara) != fe_RahamaaraPysy(maara); });
}

void se_KiinteaMuuntokerroin()
{
    forms::MsgBox(QStringLiteral("Muuntokertoimen arvo on kiinteä: ") + LukuTekstina(fe_Muuntokerroin()),
                  forms::vbExclamation | forms::vbOKOnly, QStringLiteral("Muuntokerrointa ei voi muuttaa!"));
}

QString fe_Rahayksikko()
{
    // Lower-case "euro" is a word for display. It never equals the state's "EURO", so don't
    // compare it with YrityksenRahayksikko.
    return markkoina() ? QStringLiteral("mk") : QStringLiteral("euro");
}

QString fe_mk()
{
    return QStringLiteral("mk");
}

QString fe_euro()
{
    return QStringLiteral("euro");
}

QString fe_VastaRahayksikko()
{
    return arvoSuojattu(7238, "EuroBasYht2", "fe_VastaRahayksikko", OsoitinPalautetaan, QString(), [] {
        if (markkoina())
            return QStringLiteral("EURO");
        if (euroina())
            return QStringLiteral("mk");
        // A unit that is neither gives no word, where fe_Rahayksikko would say "euro".
        return QString();
    });
}

QString fe_RahayksikkoSanana()
{
    // Empty reads as euro here; a unit other than "EURO" gives the markka word.
    if (euroina() || YrityksenRahayksikko.isEmpty())
        return QStringLiteral("euroa");
    return QStringLiteral("markkaa");
}

QString fe_VastaRahanaSana()
{
    return arvoSuojattu(7237, "EuroBasYht2", "fe_VastaRahanaSana", OsoitinPalautetaan, QString(), [] {
        if (euroina() || YrityksenRahayksikko.isEmpty())
            return QStringLiteral("markkoina");
        return QStringLiteral("euroina");
    });
}

QString fe_RahayksikkoValilyonnilla()
{
    return QLatin1Char(' ') + YrityksenRahayksikko;
}

QString fe_RahayksikkoSuluissa()
{
    // An empty unit gives no brackets at all, while fe_RahayksikkoValilyonnilla still gives its
    // space.
    return arvoSuojattu(7232, "EuroBasYht2", "fe_RahayksikkoSuluissa", OsoitinPalautetaan, QString(), [] {
        if (YrityksenRahayksikko.isEmpty())
            return QString();
        return QStringLiteral(" (") + YrityksenRahayksikko + QLatin1Char(')');
    });
}

QString fe_VastaRahayksikkoSuluissa(int tapa)
{
    return arvoSuojattu(7239, "EuroBasYht2", "fe_VastaRahayksikkoSuluissa", OsoitinPalautetaan, QString(), [&] {
        if (euroina())
            return QStringLiteral(" (mk)");
        // tapa matters only for a unit that is neither "mk" nor "EURO": 0 gives nothing, another
        // value " (EURO)".
        if (markkoina() || tapa != 0)
            return QStringLiteral(" (EURO)");
        return QString();
    });
}

QString fe_LyhytVastaRahayksikko(int tapa)
{
    return arvoSuojattu(7233, "EuroBasYht2", "fe_LyhytVastaRahayksikko", OsoitinPalautetaan, QString(), [&] {
        // Modes 1 and 2 name a fixed currency and ignore the state. Mode 0 gives the other unit
        // both ways; the remaining values give "mk" to a euro company and nothing to a markka one.
        switch (tapa) {
        case 0:
            if (markkoina())
                return QStringLiteral("euro");
            return euroina() ? QStringLiteral("mk") : QString();
        case 1:
            return QStringLiteral("mk");
        case 2:
            return QStringLiteral("euro");
        default:
            return euroina() ? QStringLiteral("mk") : QString();
        }
    });
}

QString fe_OtsikkoRahayksikolla(const QString& otsikko)
{
    // The ending is compared in lower case but cut from the original, so the rest keeps its
    // letters: "Hinta MK" becomes "Hinta euro" in a euro company. "Hinta (mk)" ends in a bracket
    // and stays as it is.
    const QString pienina = otsikko.toLower();
    if (pienina.endsWith(QLatin1String("mk")))
        return otsikko.left(otsikko.size() - 2) + fe_Rahayksikko();
    if (pienina.endsWith(QLatin1String("euro")))
        return otsikko.left(otsikko.size() - 4) + fe_Rahayksikko();
    return otsikko;
}

QString fe_OtsikkoRahayksikolla2(const QString& otsikko)
{
    return fe_OtsikkoRahayksikolla(otsikko);
}

void VarmistaRahayksikkoKenttaDb(const QString& tietokanta)
{
    const QString kentta = QStringLiteral("Rahayksikkö");
    // Declared outside both lambdas so that the error branch closes the same database.
    jet::Database db;
    kasitellen([&] {
        db = jet::OpenDatabase(tietokanta);
        jet::TableDef taulu = db.TableDefs()(QStringLiteral("OmatTiedot"));
        const jet::Fields kentat = taulu.Fields();
        for (int i = 0; i < kentat.Count(); ++i) {
            if (kentat[i].Name() == kentta) {
                db.Close();
                // Leaves the lambda before the emptying below, so a unit already stored is kept.
                return;
            }
        }
        jet::Field uusi = taulu.CreateField(kentta, static_cast<int>(jet::dbText), 255);
        // The empty unit is a valid value (it reads as euro), so it must be storable.
        uusi.setAllowZeroLength(true);
        taulu.Fields().Append(uusi);
        db.Close();

        // Opened again so that the recordset starts from a table that already has the new field.
        db = jet::OpenDatabase(tietokanta);
        jet::Recordset rs = db.OpenRecordset(QStringLiteral("OmatTiedot"), jet::dbOpenDynaset);
        // A table without rows has nothing to edit; the field alone is enough then.
        if (!rs.Eof()) {
            rs.MoveFirst();
            rs.Edit();
            rs[kentta] = vb::Variant(QString());
            rs.Update();
        }
        rs.Close();
        db.Close();
    }, [&] {
        raportoi(9102, "euro", "VarmistaRahayksikkoKenttaDb", OsoitinPalautetaan);
        db.Close();
    });
}

} // namespace kolvek

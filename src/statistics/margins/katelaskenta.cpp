/*
 * Works out purchase prices, margins and invoice factors for the statistics, mostly as SQL run on
 * scratch tables that the callers name. A margin run goes in a fixed order: missing prices are
 * settled first, gross prices are turned net, and then the margins are computed and rounded from
 * those prices. The product report goes through all of it, from the sums in zzTilasto to the
 * printed list built in zzTilasto2. Separately, the factor pass compares each invoice's Loppusumma
 * with the sum of its rows and rewrites the rows' money columns by that ratio.
 */
#include "statistics/margins/katelaskenta.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/recordset.h"
#include "platform/jet/tabledef.h"
#include "platform/runtime/numbers.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/tiedostot.h"
#include "registers/cardfiles/kortistotiedosto.h"
#include "shared/values/pyoristys.h"
#include "shell/settings/perustiedot.h"
#include "statistics/frame/tilastorunko.h"

#include <QHash>

namespace kolvek {

namespace {

// The trailing space lets callers append their SET clause directly.
QString paivitys(const QString& taulu)
{
    return QStringLiteral("UPDATE [") + taulu + QStringLiteral("] ");
}

// Accepts the English and the Finnish word in any letter case; every other text, an empty one
// included, counts as false.
bool tosi(const QString& arvo)
{
    return arvo.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0
           || arvo.compare(QLatin1String("Tosi"), Qt::CaseInsensitive) == 0;
}

// Callers rule out an empty value with tyhja before they convert.
double luku(const vb::Variant& v)
{
    return vb::CDbl(v);
}

// Covers both a database Null, such as a Sum over no values, and a Variant that was never given a
// value.
bool tyhja(const vb::Variant& v)
{
    return v.isNull() || v.isEmpty();
}

bool onkoIndeksi(jet::Database& kanta, const QString& taulu, const QString& nimi)
{
    const jet::Indexes indeksit = kanta.TableDefs().Item(taulu).Indexes();
    for (int i = 0; i < indeksit.Count(); ++i)
        if (indeksit.Item(i).Name().compare(nimi, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

// The file wins whenever it exists: if its optBrutto is anything but true, prices are net and
// HINNOITTELUTAPA is not consulted. The file name is appended directly, so YritysKansio has to end
// with a path separator.
bool fe_OstohinnatBrutto()
{
    const QString polku = YritysKansio + QStringLiteral("maarkate.oma");
    if (fe_OnkoTiedosto(polku))
        return tosi(fe_LueIniHiljaa(polku, QString(), QStringLiteral("optBrutto")));
    return Perustieto(QStringLiteral("HINNOITTELUTAPA")) == QLatin1String("brutto");
}

// With 24 % VAT a price of 124 becomes 124 / 1.24 = 100. The price is overwritten in place and
// nothing marks it as converted, so run this once per table and before the margins are computed.
void se_OstohinnatNetoksi(jet::Database& kanta, const QString& taulu)
{
    kanta.Execute(paivitys(taulu) + QStringLiteral("SET [Ostohinta] = [Ostohinta] / (1 + [alv %]/100)"));
}

// Expects Ostohinta to be net already. The statements depend on their order, because each reads
// what the one before it stored: the unit margin and the percentage both come from the rounded
// total margin. Net sales 100, price 22.226 and quantity 3 give 33.322, stored as 33.32; per unit
// 11.1067 becomes 11.11, and the percentage becomes 33.3.
void se_LaskeKatteet(jet::Database& kanta, const QString& taulu)
{
    // The database gives a division by zero or an empty operand as an empty
    // value, so such a row keeps its empty cell and the others go on.
    const QString t = paivitys(taulu);
    kanta.Execute(t + QStringLiteral("SET [kate yht] = [veroton yht] - Ostohinta*[m kpl]"));
    // Int rounds down, so adding 0.5 first sends halves upwards, for negative margins too: -0.125
    // becomes Int(-12) / 100 = -0.12, where rounding away from zero would give -0.13.
    kanta.Execute(t + QStringLiteral("SET [kate yht] = Int([kate yht]*100+0.5)/100"));
    kanta.Execute(t + QStringLiteral("SET katePerKpl = [kate yht]/[m kpl]"));
    kanta.Execute(t + QStringLiteral("SET katePerKpl = Int(katePerKpl*100+0.5)/100"));
    kanta.Execute(t + QStringLiteral("SET [kate%] = 100*[kate yht]/[veroton yht]"));
    kanta.Execute(t + QStringLiteral("SET [kate%] = Int([kate%]*10+0.5)/10"));
}

// Needs net purchase prices, like se_LaskeKatteet. The second statement rounds what the first one
// stored: net 50, price 12.345 and quantity 2 give 50 - 24.69 = 25.31.
void se_LaskeRivikatteet(jet::Database& kanta, const QString& taulu)
{
    const QString t = paivitys(taulu);
    kanta.Execute(t + QStringLiteral("SET [kate mk] = [netto mk] - Ostohinta*Määrä"));
    kanta.Execute(t + QStringLiteral("SET [kate mk] = Int([kate mk]*100+0.5)/100"));
}

bool fe_PuuttuvatOstohinnatNolliksi(jet::Database& kanta, const QString& taulu)
{
    jet::Recordset rs = kanta.OpenRecordset(QStringLiteral("SELECT Ostohinta FROM [") + taulu
                                                + QStringLiteral("] WHERE ISNULL([Ostohinta])"),
                                            jet::dbOpenSnapshot);
    // One matching row is enough to know that the question is needed, so the recordset is closed
    // before the user is asked and before the table is updated.
    const bool puuttuu = !rs.Eof();
    rs.Close();
    if (!puuttuu)
        return true;
    // The callers run under the hourglass; it is lifted for the question and set again only when
    // the work goes on.
    forms::setMousePointer(forms::vbDefault);
    if (forms::MsgBox(QStringLiteral("Joitakin ostohintoja ei ole määritelty. Jatkanko olettamalla ne nolliksi?"),
                      forms::vbYesNo, QStringLiteral("Ostohintoja määrittelemättä"))
        != forms::vbYes)
        return false;
    forms::setMousePointer(forms::vbHourglass);
    // The same condition as in the check, so prices already given, a stored 0 included, stay as
    // they are.
    kanta.Execute(paivitys(taulu) + QStringLiteral("SET [Ostohinta] = 0 WHERE ISNULL([Ostohinta])"));
    return true;
}

// The average is the ratio of the two sums, not the mean of the rows' percentages. Sales of 100
// and 300 with margins of 50 and 30 give 100 * 80 / 400 = 20, while the mean of 50 % and 10 %
// would be 30.
double fe_Keskikate(jet::Database& kanta, const QString& lause)
{
    jet::Recordset rs = kanta.OpenRecordset(lause, jet::dbOpenSnapshot);
    double keskikate = 0;
    if (!rs.Eof()) {
        const vb::Variant v = rs(QStringLiteral("v")).Value();
        const vb::Variant k = rs(QStringLiteral("k")).Value();
        if (!tyhja(v) && !tyhja(k) && luku(v) != 0)
            keskikate = KaksDes(100 * luku(k) / luku(v));
    }
    rs.Close();
    return keskikate;
}

QString fe_KeskikateTeksti(double keskikate)
{
    return QStringLiteral("Keskikate: ") + vb::CStr(vb::Variant(keskikate)) + QStringLiteral(" %");
}

// Expects zzTilasto to be filled in the same database. The report is taken by value, so the footer
// set here does not reach the caller's copy.
void se_TulostaTuotekatteet(const TilastoDialogi& dialogi, jet::Database& tuotteet, Tilastotuloste t)
{
    // A table left by an earlier run would make CREATE TABLE fail.
    se_PudotaTilastotaulu(tuotteet, QStringLiteral("zzTilasto2"));
    tuotteet.Execute(QStringLiteral("CREATE TABLE [zzTilasto2] (Koodi TEXT (255),Ryhmä TEXT (255),"
                                    "Nimike TEXT (255),Ostohinta DOUBLE,[alv %] DOUBLE,[m kpl] DOUBLE,"
                                    "[veroton yht] DOUBLE,katePerKpl DOUBLE,[kate yht] DOUBLE,[kate%] DOUBLE)"));
    // The left join keeps sold products that have no card; their group, name and purchase price
    // come out empty, and the missing price then leads to the question below.
    tuotteet.Execute(QStringLiteral("INSERT INTO [zzTilasto2] (Koodi, Ryhmä, Nimike, Ostohinta, [alv %], "
                                    "[m kpl], [veroton yht]) "
                                    "SELECT zzTilasto.zTuotenumero AS Koodi, Tuotteet.Tuoteryhmä AS Ryhmä, "
                                    "Tuotteet.Nimike, Tuotteet.Ostohinta, Tuotteet.ALVkoodi AS [alv %], "
                                    "zzTilasto.zMääräYht AS [m kpl], zzTilasto.zNettoYht AS [veroton yht] "
                                    "FROM zzTilasto LEFT JOIN Tuotteet "
                                    "ON zzTilasto.zTuotenumero = Tuotteet.Tuotenumero"));
    // The text rows of the invoices (an order's or a note's first row, a
    // comment) have no product and sold nothing: they made a row without a
    // purchase price, and the question, of an invoice whose every product
    // has one.
    tuotteet.Execute(QStringLiteral("DELETE FROM [zzTilasto2] WHERE (Koodi IS NULL OR Trim(Koodi) = '') "
                                    "AND ([m kpl] IS NULL OR [m kpl] = 0) "
                                    "AND ([veroton yht] IS NULL OR [veroton yht] = 0)"));
    // Checked after the text rows are gone, so a period with nothing but such rows counts as
    // empty, and the user is not asked about prices for an empty list.
    jet::Recordset tarkistus = tuotteet.OpenRecordset(QStringLiteral("zzTilasto2"), jet::dbOpenSnapshot);
    const bool tyhja = tarkistus.Eof();
    tarkistus.Close();
    if (tyhja) {
        forms::setMousePointer(forms::vbDefault);
        forms::MsgBox(QStringLiteral("Ei tulostettavaa."));
        return;
    }
    if (!fe_PuuttuvatOstohinnatNolliksi(tuotteet, QStringLiteral("zzTilasto2")))
        return;
    // Has to come before the margins, which take Ostohinta as net.
    if (fe_OstohinnatBrutto())
        se_OstohinnatNetoksi(tuotteet, QStringLiteral("zzTilasto2"));
    se_LaskeKatteet(tuotteet, QStringLiteral("zzTilasto2"));

    jet::Recordset rs =
        tuotteet.OpenRecordset(QStringLiteral("SELECT * FROM zzTilasto2 ORDER BY Koodi"), jet::dbOpenSnapshot);
    // Read after se_LaskeKatteet, so the average rests on the margins already rounded to cents,
    // the same figures that the list shows.
    t.alateksti = fe_KeskikateTeksti(fe_Keskikate(
        tuotteet, QStringLiteral("SELECT Sum([veroton yht]) AS [v], Sum([kate yht]) AS [k] FROM zzTilasto2")));
    // On true the recordset stays open and both tables stay in place; the next run drops them
    // before building its own. On false the recordset is closed before the table it reads is
    // dropped.
    if (!fe_TulostaTilasto(dialogi, rs, t)) {
        rs.Close();
        se_PudotaTilastotaulu(tuotteet, QStringLiteral("zzTilasto"));
        se_PudotaTilastotaulu(tuotteet, QStringLiteral("zzTilasto2"));
    }
    forms::setMousePointer(forms::vbDefault);
}

// An invoice whose rows total 100 and whose Loppusumma is 90 gets 0.9. The variants part ways when
// Loppusumma is 0 or empty: variant 3 answers 0 and so wipes out the rows' amounts, while the
// others answer 1 and leave them alone. The checks on the sum also keep the division from meeting
// a zero.
double fe_MaksettavanKerroin(int muunnelma, bool otsikkoLoytyi, const vb::Variant& loppusumma,
                             const vb::Variant& rivienSumma)
{
    const double summa = tyhja(rivienSumma) ? 0 : luku(rivienSumma);
    const double maksettava = tyhja(loppusumma) ? 0 : luku(loppusumma);
    if (muunnelma == 3) {
        if (!otsikkoLoytyi || summa == 0)
            return 1;
        return maksettava == 0 ? 0 : maksettava / summa;
    }
    if (summa == 0 || maksettava == 0)
        return 1;
    return maksettava / summa;
}

// MyyntiTuotteittainNyt uses this list both to choose the columns it copies and to name those to
// multiply, so a name added here must exist in Tuoterivit. [brutto mk] has to stay, since the
// factor is computed from it.
QStringList fe_RivienRahasarakkeet()
{
    return {QStringLiteral("yhteensä mk"), QStringLiteral("ale mk"), QStringLiteral("netto mk"),
            QStringLiteral("alv mk"), QStringLiteral("brutto mk")};
}

// Changes the rows in place, so a second pass would work from amounts already multiplied. The
// column list must not be empty, as it forms the SET clause.
void se_KerroMaksettavalla(jet::Database& kanta, const QString& rivitaulu, const QString& otsikkotaulu,
                           int muunnelma, const QStringList& sarakkeet)
{
    // An empty [Ale mk] does not satisfy the comparison either, so such an invoice keeps its rows
    // unchanged in variant 1.
    const QString mukana = muunnelma == 1 ? QStringLiteral(" WHERE [Ale mk] <> 0") : QString();
    // The headers that take part, found by invoice through a hash: a search
    // over all headers per invoice would make a year's run take hours.
    QHash<QString, vb::Variant> loppusummat;
    {
        jet::Recordset rs = kanta.OpenRecordset(QStringLiteral("SELECT Laskuntunniste, Loppusumma FROM [")
                                                    + otsikkotaulu + u']' + mukana,
                                                jet::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString tunniste = vb::CStr(rs(0).Value());
            // If an identifier occurs on several headers, the first one read decides.
            if (!loppusummat.contains(tunniste))
                loppusummat.insert(tunniste, rs(1).Value());
        }
        rs.Close();
    }
    if (loppusummat.isEmpty())
        return;
    // The sums and the rewrite below find an invoice's rows through this
    // index instead of comparing every row's key; equal keys keep the rows'
    // own order, so each invoice's rows are summed as before.
    if (!onkoIndeksi(kanta, rivitaulu, QStringLiteral("zzLaskuittain")))
        kanta.Execute(QStringLiteral("CREATE INDEX [zzLaskuittain] ON [") + rivitaulu
                      + QStringLiteral("] (Laskuntunniste)"));

    // Each of those invoices' factor from the sum of its rows.
    QList<vb::Variant> kertoimet;
    {
        // All factors are gathered before any row is rewritten, because the rewrite may change
        // [brutto mk] itself.
        QString lause = QStringLiteral("SELECT Laskuntunniste, Sum([brutto mk]) AS s FROM [") + rivitaulu + u']';
        if (muunnelma == 1)
            lause += QStringLiteral(" WHERE Laskuntunniste IN (SELECT Laskuntunniste FROM [") + otsikkotaulu
                     + u']' + mukana + u')';
        jet::Recordset rs =
            kanta.OpenRecordset(lause + QStringLiteral(" GROUP BY Laskuntunniste"), jet::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            const vb::Variant tunniste = rs(0).Value();
            const auto otsikko = loppusummat.constFind(vb::CStr(tunniste));
            // Identifier and factor alternate in one flat list, so it holds two values per
            // invoice. Rows without a header in the hash get no factor, and the inner join below
            // leaves them untouched.
            if (otsikko != loppusummat.constEnd())
                kertoimet << tunniste << vb::Variant(fe_MaksettavanKerroin(muunnelma, true, *otsikko, rs(1).Value()));
        }
        rs.Close();
    }
    if (kertoimet.isEmpty())
        return;

    // The factors into a table of their own, and every row of those
    // invoices rewritten by one statement that joins it. Format "0.00" is
    // the rounding of KaksDes (halves away from zero on the 15-digit form).
    const QString kerroinTaulu = QStringLiteral("zzKertoimet");
    // The scratch table's creation, the rewrite and the drop form one change.
    // MyyntiTuotteittainNyt already holds a transaction on this database, so this one runs inside
    // it.
    jet::Transaction muutos(kanta);
    if (fe_OnkoTauluAvatussa(kanta, kerroinTaulu))
        kanta.Execute(QStringLiteral("DROP TABLE [") + kerroinTaulu + u']');
    kanta.Execute(QStringLiteral("CREATE TABLE [") + kerroinTaulu
                  + QStringLiteral("] (Laskuntunniste TEXT (255), Kerroin DOUBLE)"));
    constexpr int Erassa = 400;
    // The step counts values, not invoices: 500 invoices make 1000 values, sent as one statement
    // of 400 rows and one of 100.
    for (qsizetype alku = 0; alku < kertoimet.size(); alku += 2 * Erassa) {
        const QList<vb::Variant> era = kertoimet.mid(alku, 2 * Erassa);
        QStringList paikat(era.size() / 2, QStringLiteral("(?, ?)"));
        kanta.Execute(QStringLiteral("INSERT INTO [") + kerroinTaulu + QStringLiteral("] VALUES ")
                          + paikat.join(QStringLiteral(", ")),
                      era);
    }
    QStringList asetukset;
    // Each amount is rounded on its own: 33.33 * 0.9 = 29.997 becomes 30.00. The rewritten rows of
    // an invoice can therefore differ from its Loppusumma by some cents.
    for (const QString& s : sarakkeet)
        asetukset << QStringLiteral("r.[") + s + QStringLiteral("] = CDbl(Format(r.[") + s
                         + QStringLiteral("] * k.Kerroin, '0.00'))");
    kanta.Execute(QStringLiteral("UPDATE [") + rivitaulu + QStringLiteral("] AS r INNER JOIN [") + kerroinTaulu
                  + QStringLiteral("] AS k ON r.Laskuntunniste = k.Laskuntunniste SET ")
                  + asetukset.join(QStringLiteral(", ")));
    kanta.Execute(QStringLiteral("DROP TABLE [") + kerroinTaulu + u']');
    muutos.Commit();
}

} // namespace kolvek

/*
 * Builds the customer summary in steps through scratch tables in the billing database. The product
 * rows of the period are copied to zzTilasto with purchase price and margin, summed per customer
 * into zzTilasto2, and joined in memory with the names of the customer card file and the open
 * amounts of the ledger into zzTilasto3, which is then read in the chosen order and printed. Each
 * step reads what the one before it wrote, so their order is fixed. The dialog's numbers and dates
 * are converted before the first table is touched, so a wrong entry leaves the database as it was.
 */
#include "statistics/summary/asiakasyhteenveto.h"

#include "invoicing/database/laskutuskanta.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/jet/sql/connection.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/error.h"
#include "platform/runtime/numbers.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/luvut.h"
#include "shell/settings/perustiedot.h"
#include "shell/startup/kirjautuminen.h"
#include "statistics/dialogs/frmTilastoAsYv.h"
#include "statistics/frame/tilastorunko.h"
#include "statistics/identifier/autotilasto.h"
#include "statistics/margins/katelaskenta.h"

#include <QHash>
#include <cmath>

namespace kolvek {

namespace {

// Turns a number of pages into a TOP count: 2 pages are 96 customers.
constexpr int RivejaSivulla = 48;

// The range bound as the number the statement is given; a bound that is
// no number fails as the statement would (type mismatch).
QString rajaLukuna(const QString& teksti)
{
    if (!vb::IsNumeric(teksti.trimmed()))
        vb::Err().Raise(13);
    // The statement gets the converted number, not the typed text. The number is written with a
    // decimal point whatever the locale, and 17 digits keep a double exact.
    return QString::number(fe_yleisval(teksti), 'g', 17);
}

// The TOP count: a whole number above 0, else the statement would fail.
long topMaara(const QString& teksti, long kerroin)
{
    const double n = fe_yleisval(teksti) * kerroin;
    // The product is tested, not the typed number: 0.5 pages pass as 24 rows, while 1.5 customers
    // fail. The negated comparison also catches a NaN, and the upper limit keeps the cast within a
    // 32-bit long.
    if (!(n >= 1) || n != std::floor(n) || n > 2e9)
        vb::Err().Raise(3075);
    return static_cast<long>(n);
}

QString jarjestys(const frmTilastoAsYv& d)
{
    // The words returned must be column names of zzTilasto3. Amounts go largest first; the name
    // order is what remains when no amount is chosen.
    if (d.optOstos->value())
        return QStringLiteral("veroton DESC");
    if (d.optKate->value())
        return QStringLiteral("kate DESC");
    if (d.optAvoinna->value())
        return QStringLiteral("avoinna DESC");
    if (d.optEraantynyt->value())
        return QStringLiteral("erääntynyt DESC");
    return QStringLiteral("Nimi ASC");
}

// Tila is compared as text. Negative open amounts pass the condition and lower the customer's sum.
const QString AvoimetEhto = QStringLiteral(
    "WHERE (Tila = '1' OR Tila = '2' OR Tila = '7') AND [Avoinna mk] <> 0 ");

// Keyed by customer number. A customer without such rows has no key, so readers must supply 0
// themselves.
struct Reskontrasummat {
    QHash<QString, double> avoinna;
    QHash<QString, double> eraantynyt;
};

// The open and overdue amounts of the listed customers from one pass over
// the open ledger rows. A due date that is no date fails only for a
// listed customer, as the per-customer statement did.
Reskontrasummat reskontrasta(jet::Database& kanta, const QHash<QString, int>& asiakkaat, double raja)
{
    Reskontrasummat s;
    jet::Recordset rs = kanta.OpenRecordset(
        QStringLiteral("SELECT Asiakasnumero, [Eräpäivä], [Avoinna mk] FROM Reskontra ") + AvoimetEhto,
        jet::dbOpenSnapshot);
    while (!rs.Eof()) {
        const QString asiakas = rs[0].Value().toStringOr();
        if (asiakkaat.contains(asiakas)) {
            const double avoinna = rs[2].Value().toDoubleOr();
            s.avoinna[asiakas] += avoinna;
            const vb::Variant era = rs[1].Value();
            // Only a date strictly before the bound is overdue, and a row without a date counts as
            // open only. With the bound 1.6., 100 due on 31.5. and 50 due on 1.6. make 150 open
            // and 100 overdue.
            if (!era.isNull() && !era.toString().trimmed().isEmpty() && vb::CDate(era.toString()) < raja)
                s.eraantynyt[asiakas] += avoinna;
        }
        rs.MoveNext();
    }
    rs.Close();
    return s;
}

QHash<QString, QString> asiakkaidenNimet(const QHash<QString, int>& asiakkaat)
{
    QHash<QString, QString> nimet;
    // The card file is a database of its own, read through once instead of searched for each
    // customer. A number without a card gets no entry in the result.
    jet::Database kortisto = jet::OpenDatabase(Perustieto(QStringLiteral("ASIAKKAAT")));
    jet::Recordset rs = kortisto.OpenRecordset(QStringLiteral("SELECT Numero, Nimi FROM Asiakkaat"),
                                               jet::dbOpenSnapshot);
    while (!rs.Eof()) {
        const QString numero = rs[0].Value().toStringOr();
        // The first card of a number, as FindFirst finds it.
        if (asiakkaat.contains(numero) && !nimet.contains(numero))
            nimet.insert(numero, rs[1].Value().toStringOr());
        rs.MoveNext();
    }
    rs.Close();
    kortisto.Close();
    return nimet;
}

void pudotaKaikki(jet::Database& kanta)
{
    for (const char* t : {"zzTilasto", "zzTilasto2", "zzTilasto3", "zzTilasto4"})
        se_PudotaTilastotaulu(kanta, QString::fromUtf8(t));
}

void rakennaTulos(jet::Database& kanta, double raja)
{
    // Sums per customer, in their order of first appearance.
    struct Rivi {
        QString asiakas;
        vb::Variant veroton, verollinen, kate;
    };
    QList<Rivi> rivit;
    QHash<QString, int> asiakkaat;
    jet::Recordset rs = kanta.OpenRecordset(QStringLiteral("zzTilasto2"), jet::dbOpenSnapshot);
    while (!rs.Eof()) {
        // Read by position: customer, net, gross, margin, in the order AsiakasyhteenvetoNyt lists
        // the sums. The Variants carry a null sum on as null.
        Rivi r{rs[0].Value().toStringOr(), rs[1].Value(), rs[2].Value(), rs[3].Value()};
        // Only the keys are used later, to limit the names and the ledger rows to the listed
        // customers.
        asiakkaat.insert(r.asiakas, static_cast<int>(rivit.size()));
        rivit << r;
        rs.MoveNext();
    }
    rs.Close();
    const QHash<QString, QString> nimet = asiakkaidenNimet(asiakkaat);
    const Reskontrasummat summat = reskontrasta(kanta, asiakkaat, raja);

    // Dropped only after the names and the ledger have been read, so a failure in either leaves
    // this table untouched.
    se_PudotaTilastotaulu(kanta, QStringLiteral("zzTilasto3"));
    kanta.Execute(QStringLiteral("CREATE TABLE [zzTilasto3] (asiakasnumero TEXT (255),nimi TEXT (255),"
                                 "veroton DOUBLE,verollinen DOUBLE,kate DOUBLE, avoinna DOUBLE, "
                                 "erääntynyt DOUBLE)"));
    // One transaction spans all the inserts and is committed after the last row.
    jet::Transaction muutos(kanta);
    for (const Rivi& r : rivit) {
        // A customer without a card keeps the line, with a null name.
        const vb::Variant nimi = nimet.contains(r.asiakas) ? vb::Variant(nimet.value(r.asiakas)) : vb::Variant::Null();
        // The values are bound in the column order of the CREATE TABLE above, so an apostrophe in
        // a name needs no escaping.
        kanta.Execute(QStringLiteral("INSERT INTO zzTilasto3 VALUES (?, ?, ?, ?, ?, ?, ?)"),
                      {r.asiakas, nimi, r.veroton, r.verollinen, r.kate, summat.avoinna.value(r.asiakas, 0.0),
                       summat.eraantynyt.value(r.asiakas, 0.0)});
    }
    muutos.Commit();
}

} // namespace

void AsiakasyhteenvetoNyt()
{
    if (!fe_SaakoKayttaaTilastoja())
        return;
    suojattu(4031, "Tilasto", "Asiakasyhteenveto", OsoitinPalautetaan, [] {
        frmTilastoAsYv& d = forms::get<frmTilastoAsYv>();
        // A cancelled dialog ends here, before any earlier output or table is touched.
        if (!d.Kysy())
            return;
        // Comes before the scratch tables are dropped, as an earlier run may have left its
        // recordset open on zzTilasto3.
        se_SuljeRuutuTuloste();
        forms::setMousePointer(forms::vbHourglass);
        const Tilastojakso jakso = fe_TilastonJakso(d);
        // Text that is no date raises an error here, before the database is opened.
        const double raja = vb::CDate(d.txtEraantynytPvm->text());
        // Every typed number is checked before the first statement.
        QString valilla;
        // Val makes the comparison numeric, so 9 comes before 10, and BETWEEN includes both
        // bounds. The text starts with AND because it is appended to the period's condition.
        if (d.optAsnoVali->value())
            valilla = QStringLiteral("AND (Val(Asiakasnumero) BETWEEN ") + rajaLukuna(d.txtAsnoAla->text())
                      + QStringLiteral(" AND ") + rajaLukuna(d.txtAsnoYla->text()) + QStringLiteral(") ");
        // The TOP count works together with the ORDER BY of the last query, so it keeps the first
        // customers of the chosen order. With neither option set, all are listed.
        QString valinta = QStringLiteral("SELECT * ");
        if (d.optSivua->value())
            valinta = QStringLiteral("SELECT TOP ") + QString::number(topMaara(d.txtSivua->text(), RivejaSivulla))
                      + QStringLiteral(" * ");
        else if (d.optAsiakasta->value())
            valinta = QStringLiteral("SELECT TOP ") + QString::number(topMaara(d.txtAsiakasta->text(), 1))
                      + QStringLiteral(" * ");

        jet::Database kanta = jet::OpenDatabase(LaskutusTietokannanPolku);
        se_PudotaTilastotaulu(kanta, QStringLiteral("zzTilasto"));
        QStringList sarakkeet = fe_TuoterivienSarakkeet();
        // Both are per row. A gross price of 124 at 24 % becomes 100. The margin is rounded to
        // cents by Int(x*100+0.5)/100: net 100, price 30.123 and quantity 2 leave 39.754, stored
        // as 39.75. A product not found in the card file leaves price and margin null, but the
        // row's sales still count.
        sarakkeet << QStringLiteral("Ostohinta DOUBLE") << QStringLiteral("[kate mk] DOUBLE");
        kanta.Execute(fe_LuoTauluLause(QStringLiteral("zzTilasto"), sarakkeet));
        // The purchase price of each row's product and the row's margin go
        // into the copy as it is made: one keyed read per row instead of a
        // search per row and three passes over the copy afterwards. The
        // figures are those of the UPDATEs of se_OstohinnatNetoksi and
        // se_LaskeRivikatteet, from the same operands in the same order.
        const QString ostohinta = fe_OstohinnatBrutto()
                                      ? QStringLiteral("(Tuotteet.Ostohinta / (1 + Tuoterivit.[alv %]/100))")
                                      : QStringLiteral("Tuotteet.Ostohinta");
        // Only the columns the sums read are copied; the rest stay empty.
        kanta.Execute(QStringLiteral("INSERT INTO zzTilasto (Asiakasnumero, Tuotenumero, Määrä, [netto mk], "
                                     "[alv %], [brutto mk], Ostohinta, [kate mk]) SELECT Tuoterivit.Asiakasnumero, "
                                     "Tuoterivit.Tuotenumero, Tuoterivit.Määrä, Tuoterivit.[netto mk], "
                                     "Tuoterivit.[alv %], Tuoterivit.[brutto mk], ") + ostohinta
                      + QStringLiteral(" AS Ostohinta, Int((Tuoterivit.[netto mk] - ") + ostohinta
                      + QStringLiteral("*Tuoterivit.Määrä)*100+0.5)/100 AS [kate mk] FROM Tuoterivit "
                                       "LEFT JOIN Tuotteet IN ")
                      + jet::sql::quoteText(Perustieto(QStringLiteral("TUOTTEET")))
                      + QStringLiteral(" ON Tuoterivit.Tuotenumero = Tuotteet.Tuotenumero ")
                      + fe_JaksonEhto(jakso, QStringLiteral("Tuoterivit")) + valilla);
        se_PudotaTilastotaulu(kanta, QStringLiteral("zzTilasto2"));
        // The order of the three sums is the column order that rakennaTulos reads by index.
        se_SummaaTauluun(kanta, QStringLiteral("zzTilasto2"), QStringLiteral("Asiakasnumero"),
                         QStringLiteral("Asiakasnumero"),
                         {{QStringLiteral("[netto mk]"), QStringLiteral("veroton")},
                          {QStringLiteral("[brutto mk]"), QStringLiteral("verollinen")},
                          {QStringLiteral("[kate mk]"), QStringLiteral("kate")}},
                         QStringLiteral("FROM zzTilasto "), QString());
        rakennaTulos(kanta, raja);

        jet::Recordset rs = kanta.OpenRecordset(
            valinta + QStringLiteral("FROM zzTilasto3 ORDER BY ") + jarjestys(d), jet::dbOpenSnapshot);
        Tilastotuloste t;
        t.otsikko = QStringLiteral("Asiakasyhteenveto");
        t.alaotsikko1 = jakso.alaotsikko();
        // Shows the converted date, the same value the overdue test used, rather than the typed
        // text.
        t.alaotsikko2 = QStringLiteral("Erääntymispäivä: ") + vb::CStr(vb::Variant::fromDate(raja));
        // On false the recordset is closed first and the tables dropped after it. On true both are
        // left in place, and the next run drops each table before making it again.
        if (!fe_TulostaTilasto(d, rs, t)) {
            rs.Close();
            pudotaKaikki(kanta);
        }
        forms::setMousePointer(forms::vbDefault);
    });
}

// Only stores the two functions in their hooks; a report runs when its hook is called.
void se_KytkeYhteenvetotilastot()
{
    Asiakasyhteenveto.aseta(&AsiakasyhteenvetoNyt);
    AutoHistoriaTilasto.aseta(&AutoHistoriaTilastoNyt);
}

} // namespace kolvek

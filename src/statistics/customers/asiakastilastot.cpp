/*
 * Builds four customer statistics from the Tuoterivit rows of the billing database: one customer's
 * purchases and margins by product, a product's sales by customer, and one customer's latest rows.
 * Each checks the user's right, asks for the period and the choices in a dialog, and closes the
 * earlier screen output before it reads data. The three summed reports collect their totals in the
 * work table zzTilasto of a card file, beside the cards they belong to; the fourth reads the rows
 * directly. Titles, widths and column codes travel to the printing routines in a Tilastotuloste.
 */
#include "statistics/customers/asiakastilastot.h"

#include "platform/forms/datagrid.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/jet/sql/connection.h"
#include "platform/runtime/numbers.h"
#include "shared/errors/virhesuoja.h"
#include "shared/output/ruudulle.h"
#include "shared/printing/frmRuudulle.h"
#include "shared/printing/rspaperille.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/luvut.h"
#include "shared/values/valuutta.h"
#include "shell/settings/perustiedot.h"
#include "shell/startup/kirjautuminen.h"
#include "statistics/dialogs/frmTilastoAsRivit.h"
#include "statistics/dialogs/frmTilastoAsTuotteittain.h"
#include "statistics/dialogs/frmTilastoTuAsiakkaittain.h"
#include "statistics/frame/tilastorunko.h"
#include "statistics/margins/katelaskenta.h"

#include <cmath>

namespace kolvek {

namespace {

const char* const Moduuli = "Tilasto";

// The IN clause lets a query that runs in a card file read Tuoterivit from another database file.
// The blanks at both ends let it stand directly between the table name and the condition that
// follows.
QString sisalla(const QString& polku)
{
    return QStringLiteral(" IN ") + jet::sql::quoteText(polku) + u' ';
}

// The one column of the card whose key column holds the text; empty when
// no card matches or the column is empty.
QString kortinTieto(const QString& kortisto, const QString& taulu, const QString& avain, const QString& arvo,
                    const QString& sarake)
{
    // Only `arvo` is quoted; the table and column names go into the SQL as they are, so callers
    // must pass fixed names. The card file is opened for this one query and closed again, and if
    // several cards match, the first row is used.
    jet::Database kanta = jet::OpenDatabase(Perustieto(kortisto));
    jet::Recordset rs = kanta.OpenRecordset(QStringLiteral("SELECT ") + sarake + QStringLiteral(" FROM ") + taulu
                                                + QStringLiteral(" WHERE ") + avain + QStringLiteral(" = ")
                                                + jet::sql::quoteText(arvo),
                                            jet::dbOpenSnapshot);
    QString nimi;
    // Eof is tested first, because a record set without rows has no current record to read a field
    // from.
    if (!rs.Eof() && !rs(0).Value().isNull())
        nimi = vb::CStr(rs(0).Value());
    rs.Close();
    kanta.Close();
    return nimi;
}

// Used for heading lines only: an unknown number gives an empty name and the report still runs.
QString asiakkaanNimi(const QString& numero)
{
    return kortinTieto(QStringLiteral("ASIAKKAAT"), QStringLiteral("Asiakkaat"), QStringLiteral("Numero"), numero,
                       QStringLiteral("nimi"));
}

// The customer number is compared as typed: "*" and "?" are no pattern here.
QString asiakkaanEhto(const QString& numero)
{
    // Starts with AND, so it has to follow fe_JaksonEhto, which opens the condition. The closing
    // blank keeps a following ORDER BY apart.
    return QStringLiteral("AND Asiakasnumero = ") + jet::sql::quoteText(numero) + u' ';
}

// The dialog of the two by-product reports with its caption; false when
// cancelled.
bool kysyAsiakas(const QString& otsikko)
{
    // The form keeps the answers after Kysy: asiakkaanTuotesummat fetches the same form again and
    // reads its controls.
    frmTilastoAsTuotteittain& d = forms::get<frmTilastoAsTuotteittain>();
    d.setCaption(otsikko);
    return d.Kysy();
}

QString ryhmanSuodatin(const frmTilastoAsTuotteittain& d)
{
    // With the product group option off the filter is empty text, which drops out of the
    // condition, and every product counts.
    return d.optTuoteryhma->value() ? fe_TilastonSuodatin(QStringLiteral("Tuoteryhmä"), d.txtTuoteryhma->text())
                                    : QString();
}

// "Asiakas: " + number + "  " + name, and the product group when chosen.
QString asiakasrivi(const frmTilastoAsTuotteittain& d, const QString& numero)
{
    QString rivi = QStringLiteral("Asiakas: ") + numero + QStringLiteral("  ") + asiakkaanNimi(numero);
    if (d.optTuoteryhma->value())
        rivi += QStringLiteral(", Tuoteryhmä: ") + d.txtTuoteryhma->text();
    return rivi;
}

// The start the two by-product reports share: the dialog with the caption,
// the titles, and the customer's rows of the period summed by product into
// zzTilasto of the product card file. False when cancelled.
bool asiakkaanTuotesummat(const QString& otsikko, const QList<Tilastosumma>& summat, Tilastotuloste& t,
                          jet::Database& tuotteet)
{
    // Cancelling leaves before the pointer changes or a database is opened, so the callers can
    // simply return.
    if (!kysyAsiakas(otsikko))
        return false;
    const frmTilastoAsTuotteittain& d = forms::get<frmTilastoAsTuotteittain>();
    forms::setMousePointer(forms::vbHourglass);
    se_SuljeRuutuTuloste();
    const QString asno = d.txtAsno->text();
    const Tilastojakso jakso = fe_TilastonJakso(d);
    t.otsikko = otsikko;
    t.alaotsikko1 = jakso.alaotsikko();
    t.alaotsikko2 = asiakasrivi(d, asno);
    // Handed back open through `tuotteet`, because the caller goes on to read zzTilasto through
    // the same database.
    tuotteet = jet::OpenDatabase(Perustieto(QStringLiteral("TUOTTEET")));
    // A table from an earlier run may still be there, since the reports drop it afterwards only
    // when fe_TulostaTilasto returns false.
    se_PudotaTilastotaulu(tuotteet, QStringLiteral("zzTilasto"));
    // Groups the rows by Tuotenumero, with the key stored as zTuotenumero. Each pair in `summat`
    // names a source column and the column that takes its sum. The period condition has to come
    // first, as the other two only add to it.
    se_SummaaTauluun(tuotteet, QStringLiteral("zzTilasto"), QStringLiteral("Tuotenumero"),
                     QStringLiteral("zTuotenumero"), summat,
                     QStringLiteral("FROM Tuoterivit") + sisalla(LaskutusTietokannanPolku),
                     fe_JaksonEhto(jakso) + ryhmanSuodatin(d) + asiakkaanEhto(asno));
    return true;
}

// The page limit of the statistics printout is back to none however the
// printing ends.
struct SivurajaNollaksi {
    ~SivurajaNollaksi() { TilastonSivuraja = 0; }
};

} // namespace

// The sums come from the invoice rows of the period, but the name, unit, unit price and VAT code
// come from the product card as it is now, so the price shown need not be the one that was
// invoiced.
void AsiakkaanOstotTuotteittainNyt()
{
    // Checked before anything else, so a user without the right sees no dialog and no work table
    // is touched.
    if (!fe_SaakoKayttaaTilastoja())
        return;
    suojattu(4026, Moduuli, "AsiakkaanOstotTuotteittain", OsoitinPalautetaan, [] {
        Tilastotuloste t;
        jet::Database tuotteet;
        if (!asiakkaanTuotesummat(QStringLiteral("Asiakkaan ostot tuotteittain"),
                                  {{QStringLiteral("[Määrä]"), QStringLiteral("zMääräYht")},
                                   {QStringLiteral("[yhteensä mk]"), QStringLiteral("zYhteensäYht")},
                                   {QStringLiteral("[ale mk]"), QStringLiteral("zAleYht")},
                                   {QStringLiteral("[netto mk]"), QStringLiteral("zNettoYht")},
                                   {QStringLiteral("[alv mk]"), QStringLiteral("zAlvYht")},
                                   {QStringLiteral("[brutto mk]"), QStringLiteral("zBruttoYht")}},
                                  t, tuotteet))
            return;
        // The LEFT JOIN keeps products that no longer have a card; their sums are shown with the
        // card's columns empty.
        jet::Recordset rs = tuotteet.OpenRecordset(
            QStringLiteral("SELECT zzTilasto.zTuotenumero AS Koodi, Tuotteet.Tuoteryhmä AS Ryhmä, Tuotteet.Nimike, "
                           "zzTilasto.zMääräYht AS [ost kpl], Tuotteet.Yksikkö, Tuotteet.Myyntihinta AS [a-hinta], "
                           "zzTilasto.zYhteensäYht AS yhteensä, zzTilasto.zAleYht AS ale, "
                           "zzTilasto.zNettoYht AS [veroton yht], Tuotteet.ALVkoodi AS [alv%], "
                           "zzTilasto.zAlvYht AS vero, zzTilasto.zBruttoYht AS [veroll yht] FROM zzTilasto "
                           "LEFT JOIN Tuotteet ON zzTilasto.zTuotenumero = Tuotteet.Tuotenumero "
                           "ORDER BY zzTilasto.zTuotenumero"),
            jet::dbOpenSnapshot);
        // Widths and codes go by position, one for each of the twelve columns of the SELECT, so a
        // change to its column list has to be made in both strings too.
        t.leveydet = QStringLiteral("2;2;6;1.5;0;2;0;0;2;0;0;2");
        t.koodit = QStringLiteral("v;v;v;.;v;r;0.00;0.00;0.00;o;0.00;0.00");
        // After true the record set and the table are left as they are, and the next run drops the
        // table. After false the record set, which reads from zzTilasto, is closed before the
        // table is dropped.
        if (!fe_TulostaTilasto(forms::get<frmTilastoAsTuotteittain>(), rs, t)) {
            rs.Close();
            se_PudotaTilastotaulu(tuotteet, QStringLiteral("zzTilasto"));
        }
        forms::setMousePointer(forms::vbDefault);
    });
}

// Only the quantity and the net amount are summed here; se_TulostaTuotekatteet gets the open
// database with zzTilasto and does the rest.
void AsiakkaanKateTuotteittainNyt()
{
    if (!fe_SaakoKayttaaTilastoja())
        return;
    suojattu(4027, Moduuli, "AsiakkaanKateTuotteittain", OsoitinPalautetaan, [] {
        Tilastotuloste t;
        jet::Database tuotteet;
        if (!asiakkaanTuotesummat(QStringLiteral("Asiakkaan kate tuotteittain"),
                                  {{QStringLiteral("[Määrä]"), QStringLiteral("zMääräYht")},
                                   {QStringLiteral("[netto mk]"), QStringLiteral("zNettoYht")}},
                                  t, tuotteet))
            return;
        t.leveydet = QStringLiteral("1.3;1.3;2.4;1.5;0;2;2;2;2;2");
        t.koodit = QStringLiteral("v;v;v;r; ;.;0.00;r;0.00;y");
        se_TulostaTuotekatteet(forms::get<frmTilastoAsTuotteittain>(), tuotteet, t);
    });
}

// The reverse of the by-product reports: the rows are summed by customer number, and in the
// customer card file, so that the names can be joined from Asiakkaat.
void TuotteenMyyntiAsiakkaittainNyt()
{
    if (!fe_SaakoKayttaaTilastoja())
        return;
    suojattu(4028, Moduuli, "TuotteenMyyntiAsiakkaittain", OsoitinPalautetaan, [] {
        frmTilastoTuAsiakkaittain& d = forms::get<frmTilastoTuAsiakkaittain>();
        if (!d.Kysy())
            return;
        forms::setMousePointer(forms::vbHourglass);
        se_SuljeRuutuTuloste();
        const QString tuote = d.txtTuotenumero->text();
        const QString ryhma = d.txtTuoteryhma->text();
        // If neither option is chosen, both texts stay empty: the sum covers all products and the
        // third heading line is blank.
        QString valinta;
        QString kolmasRivi;
        if (d.optTuoteryhma->value()) {
            valinta = fe_TilastonSuodatin(QStringLiteral("Tuoteryhmä"), ryhma);
            kolmasRivi = QStringLiteral("Tuoteryhmä: ") + ryhma;
        } else if (d.optTuote->value()) {
            valinta = fe_TilastonSuodatin(QStringLiteral("Tuotenumero"), tuote);
            kolmasRivi = QStringLiteral("Tuote: ") + tuote + QStringLiteral("  ")
                         + kortinTieto(QStringLiteral("TUOTTEET"), QStringLiteral("Tuotteet"),
                                       QStringLiteral("Tuotenumero"), tuote, QStringLiteral("nimike"));
        }
        const Tilastojakso jakso = fe_TilastonJakso(d);

        jet::Database asiakkaat = jet::OpenDatabase(Perustieto(QStringLiteral("ASIAKKAAT")));
        se_PudotaTilastotaulu(asiakkaat, QStringLiteral("zzTilasto"));
        se_SummaaTauluun(asiakkaat, QStringLiteral("zzTilasto"), QStringLiteral("Asiakasnumero"),
                         QStringLiteral("zAsiakasnumero"),
                         {{QStringLiteral("[Määrä]"), QStringLiteral("zMääräYht")},
                          {QStringLiteral("[netto mk]"), QStringLiteral("zNettoYht")},
                          {QStringLiteral("[brutto mk]"), QStringLiteral("zBruttoYht")}},
                         QStringLiteral("FROM Tuoterivit") + sisalla(LaskutusTietokannanPolku),
                         fe_JaksonEhto(jakso) + valinta);
        se_PudotaTilastotaulu(asiakkaat, QStringLiteral("zzTilasto2"));
        // A second table is needed because the unit price is calculated and rounded in steps of
        // its own. Its column order is also the print order, since the table is opened whole below
        // and the six widths and codes go by position.
        asiakkaat.Execute(QStringLiteral("CREATE TABLE [zzTilasto2] (asno TEXT (255),[as nimi] TEXT (255),"
                                         "[ost kpl] DOUBLE,[veroton k-hinta] DOUBLE,[veroton yht] DOUBLE,"
                                         "[veroll yht] DOUBLE)"));
        // [veroton k-hinta] is left out here and stays Null until the updates below fill it.
        // Customers without a card are kept, with an empty name.
        asiakkaat.Execute(QStringLiteral("INSERT INTO [zzTilasto2] (asno, [as nimi], [ost kpl], [veroton yht], "
                                         "[veroll yht]) "
                                         "SELECT zzTilasto.zAsiakasnumero AS asno, Asiakkaat.Nimi AS [as nimi], "
                                         "zzTilasto.zMääräYht AS [ost kpl], zzTilasto.zNettoYht AS [veroton yht], "
                                         "zzTilasto.zBruttoYht AS [veroll yht] FROM zzTilasto "
                                         "LEFT JOIN Asiakkaat ON zzTilasto.zAsiakasnumero = Asiakkaat.Numero"));
        // The average net price per unit over the period: 100.00 for 3 pieces gives 33.333...,
        // which the next statement rounds.
        asiakkaat.Execute(QStringLiteral("UPDATE [zzTilasto2] SET [veroton k-hinta] = [veroton yht]/[ost kpl]"));
        // Rounds to two decimals with halves upwards: 0.125 becomes 12.5 + 0.5 = 13, so 0.13. Int
        // goes down to the next whole number, so -0.125 becomes -12 and gives -0.12.
        asiakkaat.Execute(
            QStringLiteral("UPDATE [zzTilasto2] SET [veroton k-hinta] = Int([veroton k-hinta]*100+0.5)/100"));

        jet::Recordset rs = asiakkaat.OpenRecordset(QStringLiteral("zzTilasto2"), jet::dbOpenSnapshot);
        Tilastotuloste t;
        t.otsikko = QStringLiteral("Tuotteen myynti asiakkaittain");
        t.alaotsikko1 = jakso.alaotsikko();
        t.alaotsikko2 = kolmasRivi;
        t.leveydet = QStringLiteral("1.5;5;2.7;2.7;2.7;2.7");
        t.koodit = QStringLiteral("v;v;.;r;0.00;0.00");
        // As in the by-product report, but with two work tables to drop.
        if (!fe_TulostaTilasto(d, rs, t)) {
            rs.Close();
            se_PudotaTilastotaulu(asiakkaat, QStringLiteral("zzTilasto"));
            se_PudotaTilastotaulu(asiakkaat, QStringLiteral("zzTilasto2"));
        }
        forms::setMousePointer(forms::vbDefault);
    });
}

namespace {

// The rows on screen sum as on paper, and the VAT amount, which the paper
// leaves out, as the other amounts; the quantity, the unit price and the
// percentages get no sum.
const QString ViimeaikaistenRuutukoodit = QStringLiteral(";;v;p;;v;v;v;o;;r;0.00;o;0.00;0.00;;0.00;0.00;");

// The rows on screen: the key and unit columns hidden, the others wider,
// and the money columns headed with the company's unit word.
void asetteleViimeaikaiset(frmRuudulle& ikkuna)
{
    // Columns are picked by their position in Tuoterivit, because the query behind the grid is
    // SELECT *. A column added in the middle of that table would shift the numbers here and in the
    // code strings.
    forms::DataGrid& g = *ikkuna.grdRuudulle;
    for (int i : {0, 1, 4, 9})
        g.Columns(i).setVisible(false);
    for (int i = 2; i < g.columnCount(); ++i) {
        forms::GridColumn& c = g.Columns(i);
        // Relative to the present width, so a second call on the same grid would widen it again
        // (1.2 * 1.2 = 1.44). Column 7, the product name, gets the most room.
        c.setWidth(c.width() * (i == 7 ? 3.6 : 1.2));
    }
    // Only a company whose unit is EURO gets new headings: "ale mk" loses its last three
    // characters and gets a blank and the unit word. Otherwise "mk" stays.
    if (YrityksenRahayksikko.compare(QLatin1String("EURO"), Qt::CaseInsensitive) == 0) {
        for (int i = 0; i < g.columnCount(); ++i) {
            forms::GridColumn& c = g.Columns(i);
            if (c.caption().endsWith(QLatin1String(" mk")))
                c.setCaption(c.caption().chopped(3) + u' ' + fe_Rahayksikko());
        }
    }
}

} // namespace

// Lists the customer's rows unsummed, so no work table is needed, and goes either to the screen
// window or to paper.
void AsiakkaanViimeaikaisetOstotNyt()
{
    if (!fe_SaakoKayttaaTilastoja())
        return;
    suojattu(4025, Moduuli, "AsiakkaanViimeaikaisetOstot", OsoitinPalautetaan, [] {
        frmTilastoAsRivit& d = forms::get<frmTilastoAsRivit>();
        if (!d.Kysy())
            return;
        forms::setMousePointer(forms::vbHourglass);
        se_SuljeRuutuTuloste();
        const Tilastojakso jakso = fe_TilastonJakso(d);
        const QString asno = d.txtAsno->text();
        // Stands before the limit is set, so that the limit is cleared on each way out, including
        // the early return of the screen branch and an exception.
        const SivurajaNollaksi nollaksi;
        TilastonSivuraja = 0;
        // The page count is cut to a whole number: 2.9 gives 2, and 0.5 gives 0, which means no
        // limit.
        if (d.optEnintaan->value())
            TilastonSivuraja = int(std::trunc(fe_yleisval(d.txtSivua->text())));
        const QString kolmasRivi = QStringLiteral("Asiakas: ") + asno + QStringLiteral("  ") + asiakkaanNimi(asno);

        jet::Database laskut = jet::OpenDatabase(LaskutusTietokannanPolku);
        // Newest first, so a page limit cuts off the oldest rows. CDate and Val make the order
        // follow the date and the number rather than the text: as text, "999" would come before
        // "1000" in descending order.
        jet::Recordset rs = laskut.OpenRecordset(QStringLiteral("SELECT * FROM Tuoterivit ") + fe_JaksonEhto(jakso)
                                                     + asiakkaanEhto(asno)
                                                     + QStringLiteral("ORDER BY CDate([Päivämäärä]) DESC, "
                                                                      "Val([Laskunnumero]) DESC"),
                                                 jet::dbOpenSnapshot);
        if (d.optRuudulle->value()) {
            // Noted before the filler gets the record set, as reading the rows may move its
            // position. Without rows the window is not arranged at all.
            const bool riveja = !rs.Eof();
            // The filler loads the window anew, so it is maximised once it
            // shows the rows, and again after the columns have changed.
            se_RsRuudulle(rs, false, {}, ViimeaikaistenRuutukoodit);
            if (riveja) {
                frmRuudulle& ikkuna = forms::get<frmRuudulle>();
                ikkuna.setWindowState(forms::vbMaximized);
                asetteleViimeaikaiset(ikkuna);
                ikkuna.setWindowState(forms::vbMaximized);
                // Has to follow the hiding, the widening and the maximising; called earlier it
                // would work from the old columns.
                se_RsRuudulleAsetaSummaluukut(&ikkuna);
            }
            forms::setMousePointer(forms::vbDefault);
            return;
        }
        Tilastotuloste t;
        t.otsikko = QStringLiteral("Asiakkaan viimeaikaiset ostot");
        t.alaotsikko1 = jakso.alaotsikko();
        t.alaotsikko2 = kolmasRivi;
        // Headings, widths and codes match by position over 19 columns. Columns 0, 1, 4, 9, 15, 16
        // and 18 have an empty heading, a zero width and no code; a column brought onto the paper
        // needs all three.
        t.otsikot = QStringLiteral(";") + ";" + "lsnro;" + "pvm;" + ";" + "koodi;" + "ryhmä;" + "nimike;" + "määrä;"
                    + ";" + "a-hinta;" + "yhteensä;" + "ale %;" + "ale;" + "netto;" + ";" + ";" + "brutto;" + ";";
        t.leveydet = QStringLiteral("0;0;1.4;1.4;0;1.4;1.4;1.4;1.4;0;1.4;1.4;1.4;1.4;1.4;0;0;1.4;0");
        t.koodit = QStringLiteral(";;v;p;;v;v;v;o;;r;0.00;o;0.00;0.00;;;0.00;");
        // The limited printout goes through a routine of its own. The result of fe_TulostaTilasto
        // is not needed here: there is no work table to drop, and the record set is closed either
        // way.
        if (d.optEnintaan->value())
            se_RsPaperilleEiAlatekstia(rs, t.otsikko, t.alaotsikko1, t.alaotsikko2, t.otsikot, t.leveydet, t.koodit,
                                       QString(), 0, QString());
        else
            fe_TulostaTilasto(d, rs, t);
        rs.Close();
        forms::setMousePointer(forms::vbDefault);
    });
}

// Other parts of the program start the reports through these hooks, so a new report here needs its
// own line.
void se_KytkeAsiakastilastot()
{
    AsiakkaanOstotTuotteittain.aseta(&AsiakkaanOstotTuotteittainNyt);
    AsiakkaanKateTuotteittain.aseta(&AsiakkaanKateTuotteittainNyt);
    TuotteenMyyntiAsiakkaittain.aseta(&TuotteenMyyntiAsiakkaittainNyt);
    AsiakkaanViimeaikaisetOstot.aseta(&AsiakkaanViimeaikaisetOstotNyt);
}

} // namespace kolvek

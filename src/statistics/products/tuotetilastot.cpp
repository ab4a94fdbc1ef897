/*
 * Runs the two product reports and opens the margin settings, each only for a user who may use the
 * statistics. Both reports ask for the period and an optional product group, sum the invoice rows
 * into zzTilasto in the product database, and join the product cards to the sums for printing. The
 * sales report first copies the period's rows and headers into a work database, where the
 * discounts are spread over the rows without touching the billing data. The margin report sums the
 * stored rows directly and leaves prices, margins and printing to se_TulostaTuotekatteet.
 */
#include "statistics/products/tuotetilastot.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/jet/sql/connection.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"
#include "shell/settings/perustiedot.h"
#include "shell/startup/kirjautuminen.h"
#include "statistics/dialogs/frmTilastoKysy.h"
#include "statistics/frame/tilastorunko.h"
#include "statistics/margins/frmMaaritaKatelaskelmat.h"
#include "statistics/margins/katelaskenta.h"

namespace kolvek {

namespace {

const char* const Moduuli = "Tilasto";

// The dialog with the report's caption; false when cancelled.
bool kysy(const QString& otsikko)
{
    // The reports fetch the same form again with forms::get after this returns and read the user's
    // answers from its controls.
    frmTilastoKysy& d = forms::get<frmTilastoKysy>();
    d.setCaption(otsikko);
    return d.Kysy();
}

// The result continues a WHERE clause that the caller has already begun, and is empty when no
// group is chosen.
QString ryhmanSuodatin(const frmTilastoKysy& d)
{
    return d.optTuoteryhma->value() ? fe_TilastonSuodatin(QStringLiteral("Tuoteryhmä"), d.txtTuoteryhma->text())
                                    : QString();
}

QString ryhmanRivi(const frmTilastoKysy& d)
{
    return d.optTuoteryhma->value() ? QStringLiteral("Tuoteryhmä: ") + d.txtTuoteryhma->text() : QString();
}

// Makes a query read its table from another database file. The spaces on both sides matter, as
// callers join the text straight onto a table name and the clause after it.
QString sisalla(const QString& polku)
{
    return QStringLiteral(" IN ") + jet::sql::quoteText(polku) + u' ';
}

} // namespace

// The order is fixed: copy the period, spread the discounts, commit, sum per product, then print.
// The sums must come after the factor pass, or they would show the amounts before discount and
// rounding.
void MyyntiTuotteittainNyt()
{
    if (!fe_SaakoKayttaaTilastoja())
        return;
    suojattu(4023, Moduuli, "MyyntiTuotteittain", OsoitinPalautetaan, [] {
        if (!kysy(QStringLiteral("Myynti tuotteittain")))
            return;
        const frmTilastoKysy& d = forms::get<frmTilastoKysy>();
        forms::setMousePointer(forms::vbHourglass);
        se_SuljeRuutuTuloste();
        const Tilastojakso jakso = fe_TilastonJakso(d);

        const QString tyokannanPolku = fe_LuoTilastonTyokanta();
        jet::Database tyokanta = jet::OpenDatabase(tyokannanPolku);
        // The copies and the factor pass as one change of the new work
        // database: its pages are written once, at the end, and none of
        // them to the journal first.
        jet::Transaction tyo(tyokanta);
        const QString laskut = sisalla(LaskutusTietokannanPolku);
        // Unordered copies: the factor pass finds an invoice's rows itself.
        // Only the columns the factor pass and the sums read are copied.
        QString rivienSarakkeet = QStringLiteral("Laskuntunniste, Tuotenumero, Tuoteryhmä, [Määrä]");
        // The columns come from the same list that the factor pass gets below, so it finds every
        // column it is to rewrite in the copy.
        for (const QString& s : fe_RivienRahasarakkeet())
            rivienSarakkeet += QStringLiteral(", [") + s + u']';
        tyokanta.Execute(QStringLiteral("SELECT ") + rivienSarakkeet
                         + QStringLiteral(" INTO zzTuoterivit FROM Tuoterivit") + laskut
                         + fe_JaksonEhto(jakso, {}, false));
        // Takes the same period condition as the rows, and just the three columns that
        // se_KerroMaksettavalla reads from a header.
        tyokanta.Execute(QStringLiteral("SELECT Laskuntunniste, Loppusumma, [Ale mk] INTO zzLaskuotsikot "
                                        "FROM Laskuotsikot")
                         + laskut + fe_JaksonEhto(jakso, {}, false));
        // Variant 1: only invoices with a discount in [Ale mk] are changed, and the rest keep
        // their stored amounts.
        se_KerroMaksettavalla(tyokanta, QStringLiteral("zzTuoterivit"), QStringLiteral("zzLaskuotsikot"), 1,
                              fe_RivienRahasarakkeet());
        // The product database reads the work database by its path in the summing below, so the
        // copies must be committed before that.
        tyo.Commit();

        jet::Database tuotteet = jet::OpenDatabase(Perustieto(QStringLiteral("TUOTTEET")));
        // Clears a table that an earlier run left behind, for instance after a list whose output
        // call returned true.
        se_PudotaTilastotaulu(tuotteet, QStringLiteral("zzTilasto"));
        // The copy holds the period's rows only: reading each row's date
        // again would select the same rows.
        se_SummaaTauluun(tuotteet, QStringLiteral("zzTilasto"), QStringLiteral("Tuotenumero"),
                         QStringLiteral("zTuotenumero"),
                         {{QStringLiteral("[Määrä]"), QStringLiteral("zMääräYht")},
                          {QStringLiteral("[yhteensä mk]"), QStringLiteral("zYhteensäYht")},
                          {QStringLiteral("[ale mk]"), QStringLiteral("zAleYht")},
                          {QStringLiteral("[netto mk]"), QStringLiteral("zNettoYht")},
                          {QStringLiteral("[alv mk]"), QStringLiteral("zAlvYht")},
                          {QStringLiteral("[brutto mk]"), QStringLiteral("zBruttoYht")}},
                         QStringLiteral("FROM zzTuoterivit") + sisalla(tyokannanPolku),
                         QStringLiteral("WHERE True ") + ryhmanSuodatin(d));
        // From here on only zzTilasto in the product database is read, so the work database is no
        // longer needed.
        tyokanta.Close();

        // The left join keeps products that were sold but have no card; their name, unit and price
        // stay empty while their sums are still listed.
        jet::Recordset rs = tuotteet.OpenRecordset(
            QStringLiteral("SELECT zzTilasto.zTuotenumero AS Koodi, Tuotteet.Tuoteryhmä AS Ryhmä, Tuotteet.Nimike, "
                           "zzTilasto.zMääräYht AS [m kpl], Tuotteet.Yksikkö, Tuotteet.Myyntihinta AS [a-hinta], "
                           "zzTilasto.zYhteensäYht AS yhteensä, zzTilasto.zAleYht AS ale, "
                           "zzTilasto.zNettoYht AS [veroton yht], Tuotteet.ALVkoodi AS [alv%], "
                           "zzTilasto.zAlvYht AS vero, zzTilasto.zBruttoYht AS [veroll yht] FROM zzTilasto "
                           "LEFT JOIN Tuotteet ON zzTilasto.zTuotenumero = Tuotteet.Tuotenumero "
                           "ORDER BY zzTilasto.zTuotenumero"),
            jet::dbOpenSnapshot);
        Tilastotuloste t;
        t.otsikko = QStringLiteral("Myyntitilasto tuotteittain");
        t.alaotsikko1 = jakso.alaotsikko();
        t.alaotsikko2 = ryhmanRivi(d);
        // Widths and codes hold one entry for each of the twelve columns selected above, in the
        // same order, so a column added to the select needs an entry in both.
        t.leveydet = QStringLiteral("2;2;6;1.5;0;2;0;0;2;0;0;2");
        t.koodit = QStringLiteral("v;v;v;.;v;r;0.00;0.00;0.00;o;0.00;0.00");
        // The recordset reads zzTilasto, so it is closed before the table is dropped; when the
        // call returns true, both are left as they are.
        if (!fe_TulostaTilasto(d, rs, t)) {
            rs.Close();
            se_PudotaTilastotaulu(tuotteet, QStringLiteral("zzTilasto"));
        }
        forms::setMousePointer(forms::vbDefault);
    });
}

// No factor is applied here, so the net sales can differ from those of MyyntiTuotteittainNyt for
// an invoice with a discount in [Ale mk].
void KatelaskelmaTuotteittainNyt()
{
    if (!fe_SaakoKayttaaTilastoja())
        return;
    suojattu(4024, Moduuli, "KatelaskelmaTuotteittain", OsoitinPalautetaan, [] {
        if (!kysy(QStringLiteral("Katelaskelma tuotteittain")))
            return;
        const frmTilastoKysy& d = forms::get<frmTilastoKysy>();
        forms::setMousePointer(forms::vbHourglass);
        se_SuljeRuutuTuloste();
        const Tilastojakso jakso = fe_TilastonJakso(d);

        jet::Database tuotteet = jet::OpenDatabase(Perustieto(QStringLiteral("TUOTTEET")));
        se_PudotaTilastotaulu(tuotteet, QStringLiteral("zzTilasto"));
        // The column names zTuotenumero, zMääräYht and zNettoYht are what se_TulostaTuotekatteet
        // selects from zzTilasto, so they have to change together.
        se_SummaaTauluun(tuotteet, QStringLiteral("zzTilasto"), QStringLiteral("Tuotenumero"),
                         QStringLiteral("zTuotenumero"),
                         {{QStringLiteral("[Määrä]"), QStringLiteral("zMääräYht")},
                          {QStringLiteral("[netto mk]"), QStringLiteral("zNettoYht")}},
                         QStringLiteral("FROM Tuoterivit") + sisalla(LaskutusTietokannanPolku),
                         fe_JaksonEhto(jakso) + ryhmanSuodatin(d));
        Tilastotuloste t;
        t.otsikko = QStringLiteral("Katelaskelma tuotteittain");
        t.alaotsikko1 = jakso.alaotsikko();
        t.alaotsikko2 = ryhmanRivi(d);
        // Ten codes for the ten columns of zzTilasto2, in the order in which
        // se_TulostaTuotekatteet creates them.
        t.koodit = QStringLiteral("v;v;v;r;o;.;0.00;r;0.00;y");
        se_TulostaTuotekatteet(d, tuotteet, t);
    });
}

void NaytaKatelaskelmienMaarityksetNyt()
{
    if (!fe_SaakoKayttaaTilastoja())
        return;
    // Shown modally, so a report cannot be started from the menu while the setting is being
    // edited. fe_OstohinnatBrutto reads the setting anew on each call, so a change applies from
    // the next margin report.
    forms::get<frmMaaritaKatelaskelmat>().Show(forms::vbModal);
}

} // namespace kolvek

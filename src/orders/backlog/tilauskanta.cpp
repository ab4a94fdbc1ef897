/*
 * Prints the order and the delivery-note backlog through one common routine, aja, which a small
 * Kanta record adapts to either. The dialog's choices become a WHERE clause, the matching rows of
 * the billing database are summed per product into a work table in the product card file, and that
 * table is joined with the product register for output. The work table has to be dropped before it
 * can be built again, and drop, build and read share one transaction.
 */
#include "orders/backlog/tilauskanta.h"

#include "invoicing/entry/frmLasku.h"
#include "orders/backlog/frmLahetekanta.h"
#include "orders/backlog/frmTilauskanta.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/jet/sql/connection.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "registers/cardfiles/kortistotiedosto.h"
#include "shared/database/tietokannat.h"
#include "shared/errors/virhesuoja.h"
#include "shared/output/leikepoyta.h"
#include "shared/output/levylle.h"
#include "shared/output/ruudulle.h"
#include "shared/printing/rspaperille.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shell/settings/perustiedot.h"

namespace kolvek {

namespace {

// Used only for the existence check: the SQL texts below spell zzTilasto out themselves, so a new
// name has to be changed in them as well.
const QString Tyotaulu = QStringLiteral("zzTilasto");

// What differs between the two backlogs: the routine name for error reports, the table of document
// rows, and the message shown when that table does not exist.
struct Kanta {
    const char* rutiini;
    QString rivit;
    QString eiAsiakirjoja;
};

// A limit enters the statement only as a number or a date: a text that is
// neither raises 13 here, before any statement is built.
QString luku(const QString& teksti)
{
    return vb::numberForSql(vb::CDbl(vb::Trim(teksti)));
}

QString paiva(const QString& teksti)
{
    // The date is parsed here and written back as d.m.yyyy, so the statement receives one fixed
    // form however the user typed it. DateValue also drops any time of day.
    const vb::Variant pvm = vb::Variant::fromDate(vb::DateValue(vb::Trim(teksti)));
    return QStringLiteral("DateValue(") + jet::sql::quoteText(vb::Format(pvm, QStringLiteral("d.m.yyyy"))) + u')';
}

// Turns the choices into a WHERE clause, or an empty text when everything is wanted. One customer
// with numbers 100 to 200 gives the customer condition, then AND, then the BETWEEN 100 AND 200
// part. Each result that is not empty ends in a space, because summaus puts GROUP BY straight
// after it.
QString ehto(const Kantadialogi& d)
{
    QString rajaus;
    // Joining '' to the field turns a Null identifier into an empty text, which Val counts as 0
    // instead of failing.
    if (d.numerovali()->value())
        rajaus = QStringLiteral("Val('' & [Laskuntunniste]) BETWEEN ") + luku(d.txtLsnoAlku->text()) +
                 QStringLiteral(" AND ") + luku(d.txtLsnoLoppu->text()) + u' ';
    else if (d.optPaivamaarat->value())
        rajaus = QStringLiteral("CDate([Päivämäärä]) BETWEEN ") + paiva(d.txtPvmAlku->text()) +
                 QStringLiteral(" AND ") + paiva(d.txtPvmLoppu->text()) + u' ';
    if (d.optAsiakasNumero->value()) {
        const QString asiakas =
            QStringLiteral("WHERE Asiakasnumero = ") + jet::sql::quoteText(d.txtAsiakasnumero->text()) + u' ';
        return rajaus.isEmpty() ? asiakas : asiakas + QStringLiteral("AND ") + rajaus;
    }
    return rajaus.isEmpty() ? QString() : QStringLiteral("WHERE ") + rajaus;
}

// SELECT INTO creates zzTilasto in the database that executes the statement, the product card
// file, while the IN clause fetches the rows from the billing database. It fails if the table
// already exists, hence pudota first.
QString summaus(const Kanta& k, const QString& rajaus)
{
    return QStringLiteral("SELECT Tuotenumero AS zTuotenumero, Sum([Määrä]) AS zMääräYht, "
                          "Sum([yhteensä mk]) AS zYhteensäYht, Sum([ale mk]) AS zAleYht, "
                          "Sum([netto mk]) AS zNettoYht, Sum([alv mk]) AS zAlvYht, Sum([brutto mk]) AS zBruttoYht "
                          "INTO zzTilasto FROM ") +
           k.rivit + QStringLiteral(" IN ") + jet::sql::quoteText(LaskutusTietokannanPolku) + u' ' + rajaus +
           QStringLiteral("GROUP BY Tuotenumero ORDER BY Tuotenumero");
}

// The inner join gives no row for a summed product number that has no card in Tuotteet. The twelve
// columns are matched by position with the widths and codes in tulosta, so a column added or moved
// here has to be added or moved there too.
const QString Liitos = QStringLiteral(
    "SELECT Tuotteet.Tuotenumero AS Koodi, Tuotteet.Tuoteryhmä AS Ryhmä, Tuotteet.Nimike, "
    "zzTilasto.zMääräYht AS [m kpl], Tuotteet.Yksikkö, Tuotteet.Myyntihinta AS [a-hinta], "
    "zzTilasto.zYhteensäYht AS yhteensä, zzTilasto.zAleYht AS ale, zzTilasto.zNettoYht AS [veroton yht], "
    "Tuotteet.ALVkoodi AS [alv%], zzTilasto.zAlvYht AS vero, zzTilasto.zBruttoYht AS [veroll yht] "
    "FROM zzTilasto INNER JOIN Tuotteet ON zzTilasto.zTuotenumero = Tuotteet.Tuotenumero");

// Checked first, because dropping a table that does not exist is an error.
void pudota(jet::Database& tuotteet)
{
    if (fe_OnkoTauluAvatussa(tuotteet, Tyotaulu))
        tuotteet.Execute(QStringLiteral("DROP TABLE [zzTilasto]"));
}

// Output as the dialog chose; true when it went to the screen, which keeps
// the work table.
bool tulosta(const Kantadialogi& d, jet::Recordset& rs)
{
    QString leveydet = QStringLiteral("2;2;6;1.5;0;2;0;0;2;0;0;2");
    QString koodit = QStringLiteral("v;v;v;.;v;r;0.00;0.00;0.00;o;0.00;0.00");
    if (d.optRuudulle->value()) {
        // The price and the VAT percentage get no sum here either.
        se_RsRuudulle(rs, false, {}, koodit);
        return true;
    }
    if (d.optKirjoittimelle->value())
        se_RsPaperilleEiAlatekstia(rs, d.txtOtsikko->text(), QString(), QString(), QString(), leveydet, koodit,
                                   QString(), 0, QString());
    else if (d.optLevylle->value())
        se_RsLevylleTxt(*forms::get<frmLasku>().CommonDialog1, rs, d.txtOtsikko->text(), QString(), QString(),
                        QString(), leveydet, koodit);
    else if (d.optLeikepoydalle->value())
        se_RsLeikepoydalle(rs);
    return false;
}

// Runs one backlog from question to output. An error thrown anywhere inside goes to suojattu,
// which gets the backlog's own routine name.
void aja(const Kanta& k, Kantadialogi& d)
{
    suojattu(4025, "Tilaus", k.rutiini, OsoitinPalautetaan, [&] {
        if (!d.Kysy())
            return;
        // A report still on the screen may be showing the work table that is about to be dropped.
        // It is closed only after the dialog is accepted, so cancelling leaves it open.
        if (forms::Form* ruutu = forms::findForm(QStringLiteral("frmRuudulle")))
            forms::Unload(ruutu);
        // Asked without a handler of its own: a billing database that cannot
        // be read is this report's failure, not one without documents.
        if (!fe_OnkoTauluAvatussa(jet::OpenDatabase(LaskutusTietokannanPolku), k.rivit)) {
            forms::MsgBox(k.eiAsiakirjoja);
            return;
        }
        forms::setMousePointer(forms::vbHourglass);
        // Built before the product file is opened, so a limit that cannot be read stops the run
        // while the old work table is still untouched.
        const QString lause = summaus(k, ehto(d));
        jet::Database tuotteet = jet::OpenDatabase(Perustieto(QStringLiteral("TUOTTEET")));
        // Declared outside the block because the output reads it after the transaction has ended.
        jet::Recordset rs;
        {
            // The product card file is shared: from the drop to the read of
            // the sums no other workstation's report drops or rebuilds it.
            jet::Transaction tyo(tuotteet);
            // A backlog shown on the screen leaves its table behind, so one may well be here.
            pudota(tuotteet);
            tuotteet.Execute(lause);
            rs = tuotteet.OpenRecordset(Liitos, jet::dbOpenSnapshot);
            tyo.Commit();
        }
        // Printer, text file and clipboard are done with the rows by now. The recordset is closed
        // before the drop, so that it no longer holds the table.
        if (!tulosta(d, rs)) {
            rs.Close();
            pudota(tuotteet);
        }
        forms::setMousePointer(forms::vbDefault);
    });
}

} // namespace

void TulostaTilauskantaNyt()
{
    // The temporary Kanta lives until aja returns, which is long enough for the reference that its
    // lambda captures.
    aja({"TulostaTilauskanta", QStringLiteral("Tilausrivit"), QStringLiteral("Ei tilauksia.")},
        forms::get<frmTilauskanta>());
}

void TulostaLahetekantaNyt()
{
    aja({"TulostaLahetekanta", QStringLiteral("Laheterivit"), QStringLiteral("Ei lähetteitä.")},
        forms::get<frmLahetekanta>());
}

// Points the two hooks at the functions above; callers reach the backlogs through the hooks, so
// this has to run before the first call.
void se_KytkeTilauskannat()
{
    TulostaTilauskanta.aseta(&TulostaTilauskantaNyt);
    TulostaLahetekanta.aseta(&TulostaLahetekantaNyt);
}

} // namespace kolvek

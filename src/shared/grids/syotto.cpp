/*
 * Helps typing into data grids: a cell beginning with "." or "," is filled from the row above,
 * typed text is checked against the type of its field, and a column can be scrolled to the left
 * edge. The repeating has two forms, one reading the record above through a clone, the other
 * reading the grid's own previous row; the public procedures pick one and give the name used in
 * error reports. The checks tell the user what is wrong and return true for faulty input. An error
 * inside a check is reported and counts as not faulty.
 */
#include "shared/grids/syotto.h"

#include "platform/forms/datacontrol.h"
#include "platform/forms/gridbase.h"
#include "platform/forms/msgbox.h"
#include "platform/jet/constants.h"
#include "platform/jet/field.h"
#include "platform/jet/recordset.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "shared/errors/virhesuoja.h"
#include "shared/values/luvut.h"

#include <QList>

namespace kolvek {

namespace {

// The first character decides: ".5" also asks for a repeat, and the whole text is then replaced.
bool onToisto(const QString& teksti)
{
    return teksti.startsWith(QLatin1Char('.')) || teksti.startsWith(QLatin1Char(','));
}

// Null and Empty give an empty text, so repeating an empty cell clears the one below it.
QString tekstina(const vb::Variant& arvo)
{
    return arvo.isNull() || arvo.isEmpty() ? QString() : vb::CStr(arvo);
}

// The row above is read before the cell is touched, so that an error
// leaves the typed text as it was.
void toistoTietueista(forms::GridBase& grid, forms::DataControl& data, const char* nimi)
{
    suojattu(8961, "EuroBasYht2", nimi, OsoitinPalautetaan, [&] {
        if (!onToisto(grid.text()))
            return;
        jet::Recordset rs = data.Recordset();
        // With no records there is nothing to repeat, and the typed mark is removed.
        if (rs.RecordCount() == 0) {
            grid.setText(QString());
            return;
        }
        // Moving the clone leaves the record set on the row being edited.
        jet::Recordset klooni = rs.Clone();
        // On the new-row line the record set stands past its last record
        // (no current record, 3021): the last record is the row above.
        const bool uusiRivi = grid.bookmark().isNull();
        // On a new row the bookmark is not read at all. Otherwise 3021 from reading it leads to
        // the last record too, while any other error goes to the report.
        if (uusiRivi || sietaen({3021}, [&] { klooni.setBookmark(rs.Bookmark()); }) == 3021) {
            klooni.MoveLast();
        } else {
            klooni.MovePrevious();
        }
        // The edited record was the first one, so the cell is emptied.
        if (klooni.Bof()) {
            grid.setText(QString());
            return;
        }
        // Found by field name, so the grid's columns may stand in another order than the fields.
        const QString kentta = grid.Columns(grid.col()).dataField();
        grid.setText(tekstina(klooni(kentta).Value()));
    });
}

// Steps the grid one row up, reads the cell and steps back. Row 0 has nothing above it, and its
// cell is emptied.
void toistoRuudukosta(forms::GridBase& grid, const char* nimi)
{
    suojattu(8961, "EuroBasYht2", nimi, OsoitinPalautetaan, [&] {
        if (!onToisto(grid.text()))
            return;
        const int rivi = grid.row();
        QString ylla;
        if (rivi != 0) {
            // Error 6148 is taken as no value above; other errors are reported.
            const int virhe = sietaen({6148}, [&] {
                grid.setRow(rivi - 1);
                ylla = grid.text();
                // The grid must be back on its own row before the text is set, because text and
                // setText work on the current cell.
                grid.setRow(rivi);
            });
            if (virhe)
                ylla.clear();
        }
        grid.setText(ylla);
    });
}

// Every character a digit (one fe_yleisval reads as non-zero, or "0") or a
// "-", or one of the extra characters allowed.
bool vainNumeroita(const QString& arvo, const QString& sallitut)
{
    // Looks at single characters, not their order: an empty text passes, and so does "1-2", which
    // soluVika leaves to the conversion.
    for (const QChar merkki : arvo) {
        const QString m(merkki);
        // "0" needs its own test because fe_yleisval gives 0 for it, which would otherwise read as
        // no digit.
        if (fe_yleisval(m) != 0 || merkki == QLatin1Char('0') || merkki == QLatin1Char('-') || sallitut.contains(merkki))
            continue;
        return false;
    }
    return true;
}

bool kokonaisluku(int tyyppi)
{
    return tyyppi == jet::dbByte || tyyppi == jet::dbInteger || tyyppi == jet::dbLong;
}

// Currency belongs here, so amounts are tested by the conversion to a floating-point number.
bool desimaaliluku(int tyyppi)
{
    return tyyppi == jet::dbSingle || tyyppi == jet::dbDouble || tyyppi == jet::dbCurrency;
}

// What is wrong with the text for a field of the type, by the conversion
// the write itself makes; empty when it fits.
QString soluVika(const QString& teksti, int tyyppi, const QString& otsikko)
{
    // An empty text is accepted for every type here.
    if (teksti.isEmpty())
        return {};
    const vb::Variant arvo(teksti);
    if (kokonaisluku(tyyppi)) {
        // Blanks at the ends are allowed. A decimal mark is refused here, before the conversion
        // sees it.
        if (!vainNumeroita(teksti.trimmed(), QString()))
            return fe_VainNumeroitaViesti(otsikko, false);
        // toLong guards the range of a Long; the narrower types raise the same overflow error 6
        // themselves. "40000" fits dbLong but in dbInteger exceeds 32767, and the user is told
        // that it does not fit. 13 is a type mismatch.
        const int virhe = sietaen({6, 13}, [&] {
            const int luku = arvo.toLong();
            if ((tyyppi == jet::dbInteger && (luku < -32768 || luku > 32767))
                || (tyyppi == jet::dbByte && (luku < 0 || luku > 255)))
                vb::raise(6);
        });
        if (virhe == 6)
            return fe_EiMahduViesti(teksti, otsikko);
        return virhe ? fe_VainNumeroitaViesti(otsikko, false) : QString();
    }
    if (desimaaliluku(tyyppi)) {
        // 13 alone means unsuitable text; any other error goes on to the caller's handler.
        return sietaen({13}, [&] { (void)arvo.toDouble(); }) != 0 ? fe_VainNumeroitaViesti(otsikko, true) : QString();
    }
    if (tyyppi == jet::dbDate && sietaen({13}, [&] { (void)arvo.toDate(); }) != 0)
        return fe_PaivamaaraViesti(otsikko);
    // Text and the remaining types are not checked.
    return {};
}

} // namespace

QString fe_VainNumeroitaViesti(const QString& otsikko, bool desimaalit)
{
    return QStringLiteral("Kentässä ") + otsikko
           + (desimaalit ? QStringLiteral(" saa olla vain numeroita ja , tai .") : QStringLiteral(" saa olla vain numeroita"));
}

// Today's date serves as the example, written by CStr in the form the program itself uses.
QString fe_PaivamaaraViesti(const QString& otsikko)
{
    return QStringLiteral("Kentän ") + otsikko + QStringLiteral(" pitää olla päivämäärämuodossa esim. ")
           + vb::CStr(vb::Variant::fromDate(vb::Date()));
}

QString fe_EiMahduViesti(const QString& luku, const QString& otsikko)
{
    return QStringLiteral("Luku ") + luku.trimmed() + QStringLiteral(" ei mahdu kenttään ") + otsikko + u'.';
}

void se_TrueGridPisteellaKopiointi(forms::GridBase& grid, forms::DataControl& data)
{
    toistoTietueista(grid, data, "se_TrueGridPisteellaKopiointi");
}

void se_GridPisteellaKopiointi(forms::GridBase& grid, forms::DataControl& data)
{
    toistoTietueista(grid, data, "se_GridPisteellaKopiointi");
}

// The data control is not used, since the value comes from the grid itself.
void se_GridPisteellaKopiointi2(forms::GridBase& grid, forms::DataControl*)
{
    toistoRuudukosta(grid, "se_GridPisteellaKopiointi2");
}

void se_TrueGridPisteellaKopiointi2(forms::GridBase& grid, forms::DataControl*)
{
    toistoRuudukosta(grid, "se_TrueGridPisteellaKopiointi2");
}

// Goes through the whole row and shows one message for each faulty column instead of stopping at
// the first. Column i is checked against field i, so the grid's columns must follow the order of
// the record set's fields. Types not named here pass unchecked.
bool fe_GridOnkoSyoteViallinen(forms::GridBase& grid, forms::DataControl& data)
{
    return arvoSuojattu(3630, "EuroBasYht2", "fe_GridOnkoSyoteViallinen", OsoitinPalautetaan, false, [&] {
        const jet::Fields kentat = data.Recordset().Fields();
        bool viallinen = false;
        for (int i = 0; i < grid.columnCount(); ++i) {
            forms::GridColumn& sarake = grid.Columns(i);
            const QString arvo = sarake.text();
            const int tyyppi = kentat.Item(i).Type();
            if (tyyppi == jet::dbInteger || tyyppi == jet::dbLong || tyyppi == jet::dbSingle
                || tyyppi == jet::dbDouble) {
                const bool desimaalit = tyyppi == jet::dbSingle || tyyppi == jet::dbDouble;
                if (!vainNumeroita(arvo, desimaalit ? QStringLiteral(",.") : QString())) {
                    forms::MsgBox(fe_VainNumeroitaViesti(sarake.caption(), desimaalit), forms::vbOKOnly);
                    viallinen = true;
                } else if (!arvo.isEmpty()) {
                    // An accepted number is written back as fe_yleisval reads it, even when
                    // another column of the row is faulty.
                    sarake.setText(vb::CStr(fe_yleisval(arvo)));
                }
            } else if (tyyppi == jet::dbDate) {
                // An empty date is allowed.
                if (!arvo.isEmpty() && !vb::IsDate(arvo)) {
                    forms::MsgBox(fe_PaivamaaraViesti(sarake.caption()), forms::vbOKOnly);
                    viallinen = true;
                }
            }
        }
        return viallinen;
    });
}

// The text comes from the grid's current cell, the type and caption from `sarake`, so the grid
// must stand on that column when this is called. The type is found by field name, whatever the
// column order.
bool fe_GridSoluViallinen(forms::GridBase& grid, forms::DataControl& data, int sarake)
{
    return arvoSuojattu(3630, "EuroBasYht2", "fe_GridSoluViallinen", OsoitinPalautetaan, false, [&] {
        forms::GridColumn& sarakeOlio = grid.Columns(sarake);
        const QString kentta = sarakeOlio.dataField();
        jet::Recordset rs = data.Recordset();
        // A column bound to no field, or a control without a record set, has no type to check
        // against.
        if (kentta.isEmpty() || !rs)
            return false;
        const QString vika = soluVika(grid.text(), rs.Fields().Item(kentta).Type(), sarakeOlio.caption());
        if (vika.isEmpty())
            return false;
        forms::MsgBox(vika, forms::vbOKOnly);
        return true;
    });
}

// Shows every column for the time of the scrolling, so that hidden ones do not upset the count and
// `sarake` can serve as the distance from the first column.
void se_KelaaKentta(forms::GridBase& grid, int sarake)
{
    // Read before the guarded part, so that the columns can be hidden again after an error too.
    QList<bool> nakyvat;
    // Stays -1 when an error comes before the scroll is done; the view is then not set at the end.
    int alku = -1;
    for (int i = 0; i < grid.columnCount(); ++i)
        nakyvat << grid.Columns(i).visible();
    kasitellen(
        [&] {
            for (int i = 0; i < grid.columnCount(); ++i)
                grid.Columns(i).setVisible(true);
            // Left until the grid stands at its first column.
            for (int vasen = grid.leftCol(); vasen > 0; vasen = grid.leftCol()) {
                grid.Scroll(-1, 0);
                // A scroll that did not move the view would otherwise repeat without end.
                if (grid.leftCol() >= vasen)
                    break;
            }
            grid.Scroll(sarake, 0);
            // Where the grid really stopped, which need not be the column asked for.
            alku = grid.leftCol();
        },
        [&] { raportoi(9303, "EuroBasYht2", "se_KelaaKentta", OsoitinPalautetaan); });
    // Runs after success and after a reported error alike, within both the remembered and the
    // present number of columns.
    for (int i = 0; i < nakyvat.size() && i < grid.columnCount(); ++i)
        grid.Columns(i).setVisible(nakyvat.at(i));
    // Hiding the columns again moves the view here (it counts the columns
    // shown): the columns go on starting where the scroll left them.
    if (alku >= 0 && alku < grid.columnCount() && grid.Columns(alku).visible())
        nielaise("a grid that cannot show the column stays where it is", [&] { grid.setLeftCol(alku); });
}

} // namespace kolvek

/*
 * Inserts an empty row into a record set or an in-memory table, deletes a record after a question,
 * and sorts a Data control's rows through the dialog frmAakkostaRs. Both insertions work from the
 * end towards the insertion point, so that no value is overwritten before it has been moved on.
 * The sorting fills the dialog, waits for it, and builds a new record source from the clause in
 * its tag. Errors are reported here, except in the deletion, which lets them go on to its caller.
 */
#include "shared/grids/lisays.h"

#include "platform/forms/application.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/lists.h"
#include "platform/forms/msgbox.h"
#include "platform/jet/database.h"
#include "platform/jet/field.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "shared/database/tietokannat.h"
#include "shared/errors/virhesuoja.h"
#include "shared/grids/frmAakkostaRs.h"
#include "shared/values/valuutta.h"

#include <QApplication>

namespace kolvek {

namespace {

// Null and Empty give an empty text and never reach CStr.
QString tekstina(const vb::Variant& arvo)
{
    return arvo.isNull() || arvo.isEmpty() ? QString() : vb::CStr(arvo);
}

// The fields a copy may write: every field but the counters.
QList<int> kirjoitettavat(const jet::Recordset& rs)
{
    // Positions, not names: the same list indexes the record set and its clone.
    QList<int> kentat;
    const jet::Fields kaikki = rs.Fields();
    for (int i = 0; i < kaikki.Count(); ++i) {
        if (!fe_OnkoLaskuriKentta(vb::Variant::fromLong(kaikki.Item(i).Attributes())))
            kentat << i;
    }
    return kentat;
}

} // namespace

// Adds an empty record at the end, then walks upwards copying each record into the one after it.
// With A, B, C and B current, the rows go A B C _, A B C C, A B B C and finally A _ B C. The loop
// relies on the new record coming last in the set's order.
void se_RsLisaaEteen(jet::Recordset& rs)
{
    // Declared outside both halves, because the error handler needs it too.
    QString muistettu;
    kasitellen(
        [&] {
            if (rs.RecordCount() == 0)
                return;
            // Marks where the shifting stops, and where the set returns after an error.
            muistettu = rs.Bookmark();
            const QList<int> kentat = kirjoitettavat(rs);
            // Shifting writes every row from here to the end: all of it or
            // nothing, never a row twice.
            jet::Transaction tapahtuma(rs.Parent());
            // The clone has a position of its own, so one set can read a record while the other
            // writes the next.
            jet::Recordset klooni = rs.Clone();
            rs.AddNew();
            rs.Update();
            rs.MoveLast();
            klooni.MoveLast();
            while (rs.Bookmark() != muistettu) {
                // Keeps the clone one record above rs: it reads the source, rs is the target.
                klooni.MovePrevious();
                rs.Edit();
                for (const int i : kentat)
                    rs(i).setValue(klooni(i).Value());
                rs.Update();
                rs.MovePrevious();
            }
            // rs now stands on the starting record, whose values are already in the next one. A
            // failure here still undoes the whole shift, since the commit comes last.
            rs.Edit();
            for (const int i : kentat)
                rs(i).setValue(vb::Variant::Null());
            rs.Update();
            tapahtuma.Commit();
        },
        [&] {
            // The transaction is rolled back: the set goes back to the
            // record it stood on.
            nielaise("the edit that failed is dropped with the transaction", [&] {
                // A pending edit has to be dropped before the set is moved to another record.
                if (rs.EditMode() != jet::dbEditNone)
                    rs.CancelUpdate();
            });
            // Empty when the error came before the bookmark was read; then there is no place to go
            // back to.
            if (!muistettu.isEmpty())
                nielaise("the record stays where it was when it can be found", [&] { rs.setBookmark(muistettu); });
            raportoi(7231, "EuroBasYhteinen", "se_RsLisaaEteen", OsoitinPalautetaan);
        });
}

// The outer list holds columns, the inner ones rows. With rows a, b, c and an empty one, inserting
// at row 1 gives a, empty, b, c.
void se_TauLisaaEteen(QList<QList<vb::Variant>>& taulu, short rivi)
{
    suojattu(7230, "EuroBasYhteinen", "se_TauLisaaEteen", OsoitinPalautetaan, [&] {
        if (taulu.isEmpty() || taulu.first().isEmpty())
            return;
        // The first column's length is used for all of them, so no column may be shorter.
        const int viimeinen = int(taulu.first().size()) - 1;
        // Zero as an amount with two decimals, in the form Format gives it; such a cell counts as
        // empty below.
        const QString nolla = vb::Format(vb::Variant(0.0), QStringLiteral("0.00"));
        // All questions come before the first change, so a No leaves the table untouched.
        for (const QList<vb::Variant>& sarake : std::as_const(taulu)) {
            const QString arvo = tekstina(sarake.value(viimeinen)).trimmed();
            if (arvo.isEmpty() || arvo == QLatin1String("0") || arvo == nolla)
                continue;
            if (forms::MsgBox(QStringLiteral("Taulukon viimeinen rivi ei ole tyhjä. Eteenlisäys tuhoaa viimeisen "
                                             "rivin. Tuhotaanko?"),
                              forms::vbYesNo | forms::vbDefaultButton2, QStringLiteral("Viimeinen rivi ei tyhjä"))
                == forms::vbNo)
                return;
        }
        // Error 9, subscript out of range, is raised before any cell moves.
        if (rivi < 0)
            vb::raise(9);
        for (QList<vb::Variant>& sarake : taulu) {
            for (int r = viimeinen; r > rivi; --r)
                sarake[r] = sarake.at(r - 1);
        }
        // A row past the end shifts nothing and empties the last row: with five rows, row 9
        // becomes row 4.
        const int tyhjaksi = std::min<int>(rivi, viimeinen);
        for (QList<vb::Variant>& sarake : taulu)
            sarake[tyhjaksi] = vb::Variant(QString());
    });
}

// Needs a current record and at least three fields, as fields are counted from 0. False means that
// nothing was deleted.
bool fe_PoistaTietueKysyen(jet::Recordset& rs)
{
    const QString kysymys = QStringLiteral("Poistetaanko tietue ") + tekstina(rs(1).Value()) + QStringLiteral(", ")
                            + tekstina(rs(2).Value());
    if (forms::MsgBox(kysymys, forms::vbYesNo, QStringLiteral("PERUUTTAMATON POISTO")) != forms::vbYes)
        return false;
    rs.Delete();
    // The deleted record stays current until the set is moved.
    rs.MoveNext();
    // The last record was the one deleted: step back to the new last one. An emptied set is left
    // at its end.
    if (rs.Eof() && rs.RecordCount() > 0)
        rs.MoveLast();
    return true;
}

void se_aakkostaRs(forms::DataControl& data)
{
    // Kept outside the body so that the handler can name the column in its message.
    QString valittu;
    kasitellen(
        [&] {
            frmAakkostaRs& f = forms::get<frmAakkostaRs>();
            f.lst->clear();
            f.lst2->clear();
            const jet::Fields kentat = data.Recordset().Fields();
            for (int i = 0; i < kentat.Count(); ++i) {
                const QString nimi = kentat.Item(i).Name();
                // Each field adds one row to both lists, which keeps their indexes in step. The
                // stored name goes here unchanged; the shown one gets the currency unit in place
                // of "mk".
                f.lst2->addItem(nimi);
                if (nimi.endsWith(QStringLiteral(" mk"), Qt::CaseInsensitive))
                    f.lst->addItem(nimi.left(nimi.size() - 3) + QLatin1Char(' ') + fe_Rahayksikko());
                else
                    f.lst->addItem(nimi);
            }
            QString lahde = data.recordSource();
            const qsizetype jarjestys = lahde.indexOf(QStringLiteral("ORDER BY"), 0, Qt::CaseInsensitive);
            if (jarjestys >= 0) {
                // Skips the eight characters of "ORDER BY". The remainder preselects a field when
                // it is exactly that field's name, in any case; an expression or a direction
                // matches none.
                const QString aiempi = lahde.mid(jarjestys + 8).trimmed().toUpper();
                for (int i = 0; i < f.lst2->listCount(); ++i) {
                    if (f.lst2->list(i).toUpper() == aiempi)
                        f.lst->setListIndex(i);
                }
            }
            f.Show(forms::vbModal);
            // An empty tag means the user cancelled, and the record source stays as it is.
            if (!f.tag().isEmpty()) {
                valittu = f.lst->listIndex() >= 0 ? f.lst->list(f.lst->listIndex()) : QString();
                if (jarjestys >= 0)
                    lahde = lahde.left(jarjestys);
                // The table name "Laskut" sorted by Nimi becomes "SELECT * FROM [Laskut] ORDER BY
                // '' & [Nimi]".
                if (!lahde.startsWith(QStringLiteral("SELECT"), Qt::CaseInsensitive))
                    lahde = QStringLiteral("SELECT * FROM [") + lahde + QStringLiteral("]");
                data.setRecordSource(lahde + QLatin1Char(' ') + f.tag());
                f.setTag(QString());
                data.Refresh();
                QApplication::processEvents();
            }
            forms::Unload(f);
            QApplication::processEvents();
        },
        [&] {
            // Looked up by name, since the error may have come before the dialog existed.
            if (forms::Form* f = forms::findForm(QStringLiteral("frmAakkostaRs")))
                nielaise("the dialog goes whatever the error", [&] { forms::Unload(f); });
            // The same words that make fe_JarjestysLauseke sort through CDate.
            const bool paivays = valittu.contains(QStringLiteral("päivä"), Qt::CaseInsensitive)
                                 || valittu.contains(QStringLiteral("pvm"), Qt::CaseInsensitive);
            // 3464 is a data type mismatch. After a date sort it is explained as a missing date
            // and not logged; any other error is reported.
            if (vb::Err().Number == 3464 && paivays) {
                forms::setMousePointer(forms::vbDefault);
                forms::MsgBox(QStringLiteral("En voi järjestää kentän '") + valittu
                              + QStringLiteral("' mukaan, koska se puuttuu jostakin tapahtumasta (esim. ENSU tai "
                                               "postiennakko). Ennen kuin yrität järjestää uudellee, poistu "
                                               "myyntireskontrasta ja palaa siihen uudelleen."));
                return;
            }
            raportoi(2049, "euro", "se_aakkostaRs", OsoitinPalautetaan);
        });
}

} // namespace kolvek

/*
 * Prints address labels for the customers reminded on the processing date. The ledger is read with
 * one grouped row per customer, the addresses are completed into a work table, and the dialog then
 * decides between label sheets and a matrix printer. PostitustarratMaksumuistutuksenSaaneilleNyt
 * runs these steps in order and closes everything on each way out. It is reached through a hook,
 * so se_KytkeMuistutustarrat has to run first.
 */
#include "reminders/labels/muistutustarrat.h"

#include "payments/bycustomer/asiakaskortit.h"
#include "payments/bycustomer/tyokanta.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/jet/sql/connection.h"
#include "printouts/labels/frmTarratMinne.h"
#include "registers/labels/tarrat.h"
#include "shared/errors/virhesuoja.h"
#include "shared/printing/tulostuksenaloitus.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/luvut.h"
#include "shell/settings/rsperustiedot.h"

namespace kolvek {

namespace {

// Label lines 1 to 4 from columns 1 to 4; the customer number is not printed.
constexpr TarraSarakkeet Tarrarivit = {0, 1, 2, 3, 4};

int luku(const QString& teksti)
{
    return int(fe_yleisval(teksti));
}

// The labels of the customers reminded, into a work table read in the
// order of the names on them: a customer whose rows have no name or address
// (rows from the old programs) gets its card's, and its card's name's place.
// The others keep the ledger's order.
jet::Recordset tarrat(jet::Recordset& muistutetut, jet::Database& tyokanta)
{
    // The database goes into the caller's variable, because the returned record set reads from it.
    // The caller closes both, the record set first.
    tyokanta = fe_UusiTyokanta(QStringLiteral("~rstarrat.tmp"), QStringLiteral("Tarrat"),
                               QStringLiteral("Asiakasnumero TEXT(255), Nimi TEXT(255), [Lisänimi] TEXT(255), "
                                              "Osoite TEXT(255), Paikka TEXT(255)"));
    Asiakaskortit kortit;
    // The inserts form one transaction, committed before the SELECT below reads the table.
    jet::Transaction kaikki(tyokanta);
    for (; !muistutetut.Eof(); muistutetut.MoveNext()) {
        const vb::Variant numero = muistutetut(0).Value();
        // The columns are read by position, so this depends on the order in
        // fe_MuistutettujenTarratLause: number, name, extra name, address, place.
        const Vastaanottaja v = kortit.taydenna(
            numero.toStringOr(), {muistutetut(1).Value().toStringOr(), muistutetut(2).Value().toStringOr(),
                                  muistutetut(3).Value().toStringOr(), muistutetut(4).Value().toStringOr()});
        tyokanta.Execute(QStringLiteral("INSERT INTO Tarrat VALUES (?, ?, ?, ?, ?)"),
                         {numero, vb::Variant(v.nimi), vb::Variant(v.lisanimi), vb::Variant(v.osoite),
                          vb::Variant(v.paikka)});
    }
    kaikki.Commit();
    // Sorted anew, since the ledger's order was made before the cards filled in missing names.
    return tyokanta.OpenRecordset(QStringLiteral("SELECT * FROM Tarrat ORDER BY Nimi"), jet::dbOpenSnapshot);
}

void tulosta(jet::Recordset& rs, const frmTarratMinne& minne)
{
    // The matrix printer is written to through the chosen port, so this branch leaves before the
    // printer selection is touched.
    if (minne.optMatriisi->value()) {
        se_rsTarratMatriisille(rs, minne.cboLpt->text(), luku(minne.txtRiveja->text()), Tarrarivit);
        return;
    }
    se_ValitseTulostin(minne.cboPrinter->text());
    // The printer in use before comes back also when the print fails.
    siivoten([&] { TarratPaperille(rs, luku(minne.txtRinnan->text()), luku(minne.txtAlakkain->text()), Tarrarivit); },
             [] { se_ValitseTulostin(QString()); });
    // This one serves the print that went through; the one above serves the failure.
    se_ValitseTulostin(QString());
}

} // namespace

QString fe_MuistutettujenTarratLause(const QString& kasittelypaiva)
{
    // Grouping gives one label per customer however many invoices were reminded. Max passes over
    // Null and ranks an empty text lowest, so a filled value wins over a blank one, each column on
    // its own.
    return QStringLiteral("SELECT Asiakasnumero, Max([Asiakkaan nimi]), Max([Asiakkaan lisänimi]), "
                          "Max([Asiakkaan osoite]), Max([Asiakkaan paikka]) FROM Reskontra WHERE Karhupäivä = ")
           + jet::sql::quoteText(kasittelypaiva)
           + QStringLiteral(" GROUP BY Asiakasnumero ORDER BY Max([Asiakkaan nimi])");
}

void PostitustarratMaksumuistutuksenSaaneilleNyt()
{
    jet::Database db;
    jet::Recordset rs;
    jet::Database tyokanta;
    jet::Recordset rsTarrat;
    // Closes only what was opened, record sets before their databases, so it can be called from
    // any stage. The variables live outside both functions below because the error branch needs
    // them too.
    auto sulje = [&] {
        for (jet::Recordset* r : {&rs, &rsTarrat}) {
            if (*r)
                r->Close();
        }
        for (jet::Database* d : {&db, &tyokanta}) {
            if (*d)
                d->Close();
        }
    };
    kasitellen(
        [&] {
            // Cleared first, or a cancel left from an earlier dialog would stop this run after the
            // choice.
            Peruttu = 0;
            db = jet::OpenDatabase(LaskutusTietokannanPolku);
            rs = db.OpenRecordset(fe_MuistutettujenTarratLause(RsPerustieto(QStringLiteral("KÄSITTELYPÄIVÄ"))),
                                  jet::dbOpenSnapshot);
            // Tested before the work table is made and the dialog shown, so an empty day ends with
            // the message alone.
            if (rs.Eof()) {
                forms::setMousePointer(forms::vbDefault);
                forms::MsgBox(QStringLiteral("Ei tulostettavaa"));
                sulje();
                return;
            }
            rsTarrat = tarrat(rs, tyokanta);
            frmTarratMinne& minne = forms::get<frmTarratMinne>();
            minne.Show(forms::vbModal);
            // Closed from its title bar the dialog is gone as after "&Peruuta".
            if (Peruttu != 0 || !minne.isLoaded()) {
                // Set here as well, so that closing from the title bar reads as a cancel
                // afterwards.
                Peruttu = -1;
                sulje();
                return;
            }
            tulosta(rsTarrat, minne);
            sulje();
        },
        [&] {
            // Closing may itself fail after an error, and that must not keep the first error from
            // being reported.
            nielaise("the report below tells what went wrong", sulje);
            raportoi(0, "KoRsTulosta", "PostitustarratMaksumuistutuksenSaaneille", OsoitinPalautetaan);
        });
}

void se_KytkeMuistutustarrat()
{
    PostitustarratMaksumuistutuksenSaaneille.aseta(&PostitustarratMaksumuistutuksenSaaneilleNyt);
}

} // namespace kolvek

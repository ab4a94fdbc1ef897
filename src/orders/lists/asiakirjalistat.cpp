/*
 * Shows the stored orders or delivery notes in a modal list window and deletes a stored document
 * with its effect on the product cards. The four menu functions differ in window class, table and
 * the identity used in error reports; naytaLista does the work for them all. It puts the query
 * result into the shared AsiakirjaListaRs before the window opens. PoistaTallennettuAsiakirja does
 * not touch that recordset and works from the database path and identifier it is given.
 */
#include "orders/lists/asiakirjalistat.h"

#include "invoicing/database/kirjaamattomat.h"
#include "invoicing/oldinvoices/asiakirjalistaikkuna.h"
#include "orders/lists/frmAsiakirjaLista.h"
#include "platform/forms/application.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "registers/counters/tilasto.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"

namespace kolvek {

namespace {

// The stored documents newest first in the list `Lista`, or the message.
template <typename Lista>
void naytaLista(int kutsurivi, const char* moduuli, const char* rutiini, bool tilaus)
{
    suojattu(kutsurivi, moduuli, rutiini, OsoitinPalautetaan, [&] {
        forms::setMousePointer(forms::vbHourglass);
        const QString taulu = tilaus ? QStringLiteral("Tilausotsikot") : QStringLiteral("Laheteotsikot");
        // A database that never had the table has no documents either.
        const int puuttuu = sietaen({3078}, [&] {
            AsiakirjaListaRs =
                jet::OpenDatabase(LaskutusTietokannanPolku)
                    .OpenRecordset(AsiakirjaListanJarjestys(taulu, QStringLiteral("Laskuntunniste"), true),
                                   jet::dbOpenSnapshot);
        });
        forms::setMousePointer(forms::vbDefault);
        // The order of the tests matters: when the table is missing, AsiakirjaListaRs was not
        // assigned and may still hold an earlier list, so Eof is asked only after a successful
        // query.
        if (puuttuu == 0 && !AsiakirjaListaRs.Eof())
            forms::get<Lista>().Show(forms::vbModal);
        else
            forms::MsgBox(tilaus ? QStringLiteral("Ei tilauksia") : QStringLiteral("Ei lähetteitä"),
                          forms::vbExclamation);
    });
}

} // namespace

void AvaaTilausNyt()
{
    naytaLista<frmTilaukset>(5124, "Tilaus", "AvaaTilaus", true);
}

void AvaaLaheteNyt()
{
    naytaLista<frmLahetteet>(5124, "Lahete", "AvaaLahete", false);
}

// Nothing is deleted here; the window shown asks for confirmation and calls
// PoistaTallennettuAsiakirja.
void PoistaTilausNyt()
{
    naytaLista<frmTilausPois>(4109, "Tilaus", "PoistaTilaus", true);
}

void PoistaLaheteNyt()
{
    naytaLista<frmLahetePois>(4116, "Lahete", "PoistaLahete", false);
}

void PoistaTallennettuAsiakirja(const QString& tietokanta, const QString& tunniste, bool tilaus)
{
    const QString laji = tilaus ? QStringLiteral("tilaus") : QStringLiteral("lähete");
    jet::Database db = jet::OpenDatabase(tietokanta);
    // Declared outside the block because it is filled inside the transaction and used after it has
    // ended.
    Kirjaamattomat velka;
    {
        jet::Transaction tapahtuma(db);
        // Read before the rows go; written to the cards after the commit.
        const QList<Tuotemuutos> tuotteet = fe_PienennyksenTuotemuutokset(tietokanta, tunniste, laji);
        for (const QString& taulu : tilaus ? QStringList{QStringLiteral("Tilausotsikot"), QStringLiteral("Tilausrivit")}
                                           : QStringList{QStringLiteral("Laheteotsikot"), QStringLiteral("Laheterivit")})
            db.Execute(QStringLiteral("DELETE * FROM ") + taulu + QStringLiteral(" WHERE Laskuntunniste = ?"),
                       {vb::Variant(tunniste)});
        // The entry is labelled with kind and identifier, for example "tilaus poisto 123" for
        // order 123.
        velka = fe_KirjaaKirjaamattomiksi(db, laji + QStringLiteral(" poisto ") + tunniste, {}, tuotteet);
        tapahtuma.Commit();
    }
    // Must stay outside the block above. If this step fails, the document is already deleted, but
    // the owed quantities were committed along with the deletion.
    KirjaaKortistoihin(tietokanta, velka);
    // The product pick list shows what is promised.
    if (tilaus && UudistaTuotelista.taytetty())
        UudistaTuotelista();
}

void se_KytkeAsiakirjaListat()
{
    AvaaTilaus.aseta(AvaaTilausNyt);
    AvaaLahete.aseta(AvaaLaheteNyt);
    PoistaTilaus.aseta(PoistaTilausNyt);
    PoistaLahete.aseta(PoistaLaheteNyt);
}

} // namespace kolvek

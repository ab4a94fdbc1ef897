/*
 * Deletes one stored invoice with its rows, and opens the windows for deleting one or a whole
 * range. The window functions read the path from LaskutusTietokannanPolku, while
 * PoistaTallennettuLasku takes it as a parameter and lets errors through to its caller. The rest
 * of the program reaches the two windows through hooks, which se_KytkeLaskujenPoisto has to fill
 * first.
 */
#include "invoicing/deleting/laskunpoisto.h"

#include "invoicing/database/kirjaamattomat.h"
#include "invoicing/deleting/frmPoistaLasku.h"
#include "invoicing/deleting/frmVanhPois.h"
#include "invoicing/oldinvoices/frmVanhatLaskut.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "registers/counters/tilasto.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"

namespace kolvek {

namespace {

// Test seam only; empty in the program.
std::function<void(const QString&)> g_poistonVaiheet;

} // namespace

// Inside the deletion this is called before the commit, so an error thrown by the listener leaves
// the block with the transaction uncommitted.
void PoistonVaihe(const QString& vaihe)
{
    if (g_poistonVaiheet)
        g_poistonVaiheet(vaihe);
}

void se_AsetaPoistonVaiheKuuntelija(std::function<void(const QString&)> kuuntelija)
{
    g_poistonVaiheet = std::move(kuuntelija);
}

void PoistaVanhaLaskuNyt()
{
    suojattu(5160, "Ikkuna", "mnuTiedostoPoista_Click", OsoitinPalautetaan, [] {
        forms::setMousePointer(forms::vbHourglass);
        jet::Recordset lista = jet::OpenDatabase(LaskutusTietokannanPolku)
                                   .OpenRecordset(fe_PoistolistanKysely(QStringLiteral("Laskuntunniste"), true),
                                                  jet::dbOpenSnapshot);
        // The pointer goes back before the message or the modal window, both of which wait for the
        // user.
        forms::setMousePointer(forms::vbDefault);
        if (lista.Eof()) {
            forms::MsgBox(QStringLiteral("Ei vanhoja laskuja"), forms::vbExclamation);
            return;
        }
        frmPoistaLasku& lomake = forms::get<frmPoistaLasku>();
        lomake.naytaLista(lista);
        lomake.Show(forms::vbModal);
    });
}

void PoistaTallennettuLasku(const QString& tietokanta, const QString& tunniste)
{
    jet::Database db = jet::OpenDatabase(tietokanta);
    // Declared outside the block because it is filled inside the transaction and still needed
    // after it has ended.
    Kirjaamattomat velka;
    {
        jet::Transaction tapahtuma(db);
        // Read before the rows go; written to the cards after the commit.
        const QList<Tuotemuutos> tuotteet =
            fe_PienennyksenTuotemuutokset(tietokanta, tunniste, QStringLiteral("lasku2"));
        const QList<Asiakasmuutos> asiakkaat = fe_PienennyksenAsiakasmuutokset(tietokanta, tunniste, true);
        // The table names are fixed here and can be joined into the statement; the identifier
        // comes from outside and goes as a parameter.
        for (const char* taulu : {"Laskuotsikot", "Tuoterivit", "ALV-erittely", "Reskontra"}) {
            const QString nimi = QString::fromUtf8(taulu);
            db.Execute(QStringLiteral("DELETE * FROM [") + nimi + QStringLiteral("] WHERE Laskuntunniste = ?"),
                       {vb::Variant(tunniste)});
            PoistonVaihe(nimi);
        }
        // Recorded before the commit, so the deleted rows and the owed card changes are stored
        // together or not at all.
        velka = fe_KirjaaKirjaamattomiksi(db, QStringLiteral("poisto ") + tunniste, asiakkaat, tuotteet);
        tapahtuma.Commit();
    }
    KirjaaKortistoihin(tietokanta, velka);
    // The pick lists show the counters; they keep their place.
    if (Tyovaihe == QLatin1String("ls")) {
        // A hook is called only when something has filled it.
        if (UudistaTuotelista.taytetty())
            UudistaTuotelista();
        if (UudistaAsiakaslista.taytetty())
            UudistaAsiakaslista();
    }
}

QString fe_PoistolistanKysely(const QString& kentta, bool laskevasti)
{
    // The old-invoice list's sort; no field chosen, no statement.
    return kentta.isEmpty() ? QString() : VanhojenLaskujenJarjestys(kentta, laskevasti);
}

void HavitaMontaVanhaaLaskuaNyt(const QString& tietokanta)
{
    suojattu(5161, "vanhpois", "Form_Load", OsoitinPalautetaan, [&] {
        // An empty path keeps the current database; any other becomes the program's billing
        // database and stays so after the dialog closes, since the dialog reads the global.
        if (!tietokanta.isEmpty())
            LaskutusTietokannanPolku = tietokanta;
        forms::get<frmVanhPois>().Show(forms::vbModal);
    });
}

void NaytaVanhojenLaskujenPoisto()
{
    HavitaMontaVanhaaLaskuaNyt(LaskutusTietokannanPolku);
}

void se_KytkeLaskujenPoisto()
{
    // Until this has run, the hooks do not lead here.
    PoistaVanhaLasku.aseta(PoistaVanhaLaskuNyt);
    HavitaMontaVanhaaLaskua.aseta(HavitaMontaVanhaaLaskuaNyt);
}

} // namespace kolvek

#include "registers/transfer/osakortisto.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/jet/sql/connection.h"
#include "platform/jet/sql/errors.h"
#include "platform/runtime/files.h"
#include "platform/runtime/shortnames.h"
#include "registers/modes/kortistotila.h"
#include "shared/database/tietokannat.h"
#include "shared/database/tyokannanpaikka.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/tyolukko.h"

#include <functional>
#include <memory>

namespace kolvek {

namespace {

const char* const Tiedosto = "KoTiedosto";
// How long a save waits for another program saving to the same file.
constexpr int TyotiedostonOdotus = 60000;

// The file and the table asked, the new database made and the statement
// (given the table's name) run on it. `rutiini` names the errors.
void tallennaKortistoksi(const QString& tiedostoOtsikko, const QString& kyselyOtsikko,
                         const std::function<QString(const QString&)>& lause, const char* rutiini)
{
    suojattu(0, Tiedosto, rutiini, OsoitinPalautetaan, [&] {
        forms::CommonDialog& d =
            kortistoDialogi(tiedostoOtsikko, forms::cdlOFNOverwritePrompt | forms::cdlOFNHideReadOnly);
        const QString polku = valittuTiedosto(d, true);
        if (polku.isEmpty())
            return;
        // Another user's file this user may not write: told before anything
        // is asked or made.
        se_TarkistaTyokannanPaikka(polku);
        const QString taulu = forms::InputBox(QStringLiteral("Minkänimisen taulun luon tietokantaan?"),
                                              kyselyOtsikko, KortistonPerustaulu);
        if (taulu.isEmpty()) {
            forms::MsgBox(QStringLiteral("En tallentanut."), forms::vbInformation);
            return;
        }
        // The name goes into the statement between brackets: it must be
        // one plain name.
        if (!fe_TavallinenTaulunNimi(taulu)) {
            forms::MsgBox(QStringLiteral("Taulun nimessä ei saa olla merkkejä [ ] . ! eikä ohjausmerkkejä. "
                                         "En tallentanut."),
                          forms::vbExclamation);
            return;
        }
        forms::setMousePointer(forms::vbHourglass);
        // Built under a name of its own and put in place whole; two
        // programs saving to one file take turns on it, so neither removes
        // the other's or puts it in place.
        const QString uusi =
            vb::fittingPath(polku + QStringLiteral(".uusi"), 32, vb::LongestName - vb::JournalNameRoom);
        const std::unique_ptr<vb::LockFile> lukko = fe_OdotaTyotiedostoa(uusi, TyotiedostonOdotus);
        if (!lukko)
            jet::sql::raiseJet(3045, {uusi});
        vb::deleteFiles(uusi);
        siivoten(
            [&] {
                jet::Database db = jet::CreateDatabase(uusi, JetKieliasetus);
                db.Execute(lause(taulu));
                db.Close();
            },
            [&] { vb::deleteFiles(uusi); });
        // Another user's file stays theirs, written through the engine.
        siivoten([&] { se_PaneTyokantaPaikalleen(uusi, polku); }, [&] { vb::deleteFiles(uusi); });
        forms::setMousePointer(forms::vbDefault);
    });
}

} // namespace

bool fe_TavallinenTaulunNimi(const QString& nimi)
{
    if (nimi.trimmed().isEmpty())
        return false;
    for (QChar c : nimi) {
        if (c == u'[' || c == u']' || c == u'.' || c == u'!' || c.unicode() < 32 || c.unicode() == 127)
            return false;
    }
    return true;
}

void TallennaToiseksiKortistoksiNyt()
{
    tallennaKortistoksi(
        QStringLiteral("Minkänimiseksi tiedostoksi osakortisto tallennetaan?"),
        QStringLiteral("Tallenna osakortisto toiseksi kortistoksi"),
        [](const QString& taulu) {
            return QStringLiteral("SELECT [zzRajattu].* INTO [") + taulu + QStringLiteral("] FROM [zzRajattu] IN ")
                   + jet::sql::quoteText(KortistoTietokanta);
        },
        "TallennaToiseksiKortistoksi");
}

void TallennaHakutulosKortistoksi(const QString& hakuehto)
{
    const QString otsikko = QStringLiteral("Tallenna hakutulos toiseksi kortistoksi");
    tallennaKortistoksi(
        otsikko, otsikko,
        [&hakuehto](const QString& taulu) {
            return QStringLiteral("SELECT [") + KortistoLahdetaulu + QStringLiteral("].* INTO [") + taulu
                   + QStringLiteral("] FROM [") + KortistoLahdetaulu + QStringLiteral("] IN ")
                   + jet::sql::quoteText(KortistoTietokanta) + QStringLiteral(" WHERE ") + hakuehto;
        },
        "TallennaHakutulosKortistoksi");
}

} // namespace kolvek

#pragma once
// Payment reminders into the postal e-letter print file: one letter per
// customer with overdue open ledger rows, with overdue days and penalty
// interest to the processing date. The run records nothing in the ledger.

#include "reminders/eletter/ekirje.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace kolvek {

// What the reminder dialog holds when its run starts.
struct KarhueKirjeAsetukset {
    QString tiedosto;
    QString asiakastunnus;
    QString salasana;
    QString palvelutoimenpiteet;
    QString kirjeluokka;
    QString yhteystiedot;
    QString lomakepohja;
    QString sahkoposti;
    QString www;
    QString lisatieto;
    std::array<int, 9> leveydet{4, 9, 11, 11, 11, 6, 9, 12, 21};
    std::array<QString, 9> tekstit;
    eKirjeMerkisto merkisto = eKirjeMerkisto::Ascii;
    // The after-file action, given the file's path.
    std::function<void(const QString&)> jalkitoimi;
};

struct KarhueKirjeTulos {
    int kirjeita = 0;
    double avoin = 0;
    double korko = 0;
    double yhteensa = 0;
};

// The run. Nothing when it wrote no file (no overdue rows, or a due date
// that is not a date, told to the user); errors are raised to the caller.
// The file appears whole or not at all. A row whose open amount is past
// what the program holds as money (fe_TallennettuRahaRajoissa) is in no
// letter; it is told when the file is in place, as the batch print tells it
// (fe_KerroOhitetut). A letter with a value wider than its column
// (fe_MuistutusRivitMahtuvat) is not written, and its invoices are told so
// (fe_KerroKenttaanMahtumattomat).
std::optional<KarhueKirjeTulos> KarhuaEraantyneeteKirje(const KarhueKirjeAsetukset& a);

// The six summary lines of txtYhteenveto.
QString fe_KarhueYhteenveto(const KarhueKirjeTulos& t);

// One table row of a reminder letter, its values ready for the columns.
struct MuistutusRivi {
    QString kierros, laskunnumero, laskunPvm, erapaiva;
    double avoin = 0;
    QString ylipaivat;
    double korko = 0;
    QString viitenumero;
};

// One reminder letter; the collection letter is the same letter with one
// row, its own title and texts, and no page breaks.
struct MuistutusKirje {
    eKirjeLahettaja lahettaja;
    QString lomakepohja;
    // The postal code of the EPLK record comes from the row's own place even
    // when the recipient comes from elsewhere (unless the row has none).
    QString eplkPaikka;
    eKirjeVastaanottaja vastaanottaja;
    QString otsikko;
    QString paivays, asiakasnumero;
    // The "Y-TUNNUS" line after the customer number, when set.
    std::optional<QString> ytunnus;
    QString korkoprosentti;
    std::array<int, 9> leveydet{};
    std::vector<MuistutusRivi> rivit;
    // The nine text lines under the table.
    QStringList tekstit;
    bool sivunvaihdot = true;
    QString sahkoposti, www, lisatieto;
    eKirjeMerkisto merkisto = eKirjeMerkisto::Ascii;
};

struct MuistutusSummat {
    double avoin = 0;
    double korko = 0;
    double yhteensa = 0;
};

// The letter's print-file lines; the table's totals into summat.
QStringList fe_MuistutusKirje(const MuistutusKirje& k, MuistutusSummat& summat);

// Whether every value of the table's rows and of its total line fits its
// open column whole: a letter with one that does not is not written, for
// its amount or number would be cut.
bool fe_MuistutusRivitMahtuvat(const std::array<int, 9>& leveydet, const std::vector<MuistutusRivi>& rivit);

// The hint after the words of fe_KerroKenttaanMahtumattomat in the reminder
// runs.
inline const QString MuistutussarakkeetOhje =
    QStringLiteral("Levennä sarakkeita (Max leveys 94 merkkiä), niin kirje mahtuu.");

void se_KytkeKarhueKirje();

} // namespace kolvek

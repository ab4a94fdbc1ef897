#pragma once
// Payment reminders into the postal e-letter print file: one letter per
// customer with overdue open ledger rows, with overdue days and penalty
// interest to the processing date. The run records nothing in the ledger.

#include "reminders/eletter/ekirje.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>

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
// The file appears whole or not at all.
std::optional<KarhueKirjeTulos> KarhuaEraantyneeteKirje(const KarhueKirjeAsetukset& a);

// The six summary lines of txtYhteenveto.
QString fe_KarhueYhteenveto(const KarhueKirjeTulos& t);

void se_KytkeKarhueKirje();

} // namespace kolvek

#pragma once
// Whole-table reads and writes of the reference-payment work tables. The
// steps of the run work on the rows in memory and write a table back whole
// in one transaction, so that no step goes back to the database per row.

#include "platform/jet/database.h"
#include "platform/runtime/variant.h"

#include <QSet>
#include <QString>
#include <vector>

namespace kolvek {

// Column indexes of KTL and Löytymättömät.
enum KTLsarake {
    ktlTietuetunnus, ktlTilinumero, ktlKirjauspaiva, ktlMaksupaiva, ktlArkistointitunnus,
    ktlViitenumero, ktlAsiakas, ktlNimilahde, ktlMarkkaa, ktlOikaisutunnus, ktlValitystapa,
    ktlEpaonnSyy, ktlReskontratunniste, ktlTila, ktlLaskunnumero, ktlKassaAlePvm, ktlKassaMk,
    ktlErapaiva, ktlAvoinnaMk, ktlMoneskoKarhu, ktlSuoritustaMk, ktlKassaAleksiMk, ktlYlikoroksiMk,
    ktlPerintakuluksiMk, ktlEnsuksiMk, ktlAvoimeksiMk, ktlSarakkeita
};

using KTLrivi = std::vector<vb::Variant>;

// Every row of the table in its order.
std::vector<KTLrivi> fe_KTLtaulunRivit(jet::Database& db, const QString& taulu);
// A reference as a look-up key: the database compares texts regardless of
// letter case, and so do the look-ups.
inline QString fe_ViiteAvaimeksi(const QString& viite)
{
    return viite.toUpper();
}
// The references of the rows as look-up keys.
QSet<QString> fe_KTLviitteet(const std::vector<KTLrivi>& rivit);
// Empties the table and writes the rows into it, in order. The caller holds
// the transaction.
void se_KirjoitaKTLtaulu(jet::Database& db, const QString& taulu, const std::vector<KTLrivi>& rivit);
// Appends the rows to the table.
void se_LisaaKTLriveja(jet::Database& db, const QString& taulu, const std::vector<KTLrivi>& rivit);

} // namespace kolvek

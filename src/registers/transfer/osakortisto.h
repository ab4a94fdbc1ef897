#pragma once
// Part of the register saved as a new card file: a new database holding
// exactly one table, named as the user types it.

#include <QString>

namespace kolvek {

// "&Toiseksi kortistoksi...": the filtered set (zzRajattu) as the table.
void TallennaToiseksiKortistoksiNyt();
// The search result: the register's rows that meet the current search's
// condition. No window calls it.
void TallennaHakutulosKortistoksi(const QString& hakuehto);

// A table name typed for a saved subset is one plain name: not empty and
// without "[", "]", ".", "!" or control characters.
bool fe_TavallinenTaulunNimi(const QString& nimi);

} // namespace kolvek

#pragma once
// Whole-database and whole-table helpers: a record set into a new table,
// rebuilding a damaged database table by table, rescuing or compacting a
// database in place, reordering a table by copying its rows back, and the
// small tests for tables, rows and counter fields. Every routine opens its
// own database and lets it go before it returns.

#include "platform/runtime/variant.h"

#include <QList>
#include <QPair>
#include <QString>
#include <functional>

namespace jet {
class Database;
}

namespace jet {
class Database;
class Recordset;
}

namespace kolvek {

// The locale every database the program creates gets.
inline const QString JetKieliasetus = QStringLiteral(";LANGID=0x041D;CP=1252;COUNTRY=0");

// Writes the record set's rows into a new table of the database (an
// existing table of that exact name is replaced). Columns: Integer
// "SHORT", Long "LONG", Double "DOUBLE", Date "DATETIME", Text "TEXT
// (255)", Memo "MEMO"; fields of other types are left out. The copy is one
// transaction: on a failure the database is as it was. The record set is
// left after its last record.
void se_KopioiRsTauluksi(const jet::Recordset& rs, const QString& tietokanta, const QString& taulu);
// The same; False when it failed (after the report).
bool fe_OnnistuikoKopioiRsTauluksi(const jet::Recordset& rs, const QString& tietokanta,
                                   const QString& taulu);

// Rebuilds the source database into a new one at the target path (an
// existing target file is deleted first): every table except the engine's
// own ("MSys...") and the scratch tables ("zz..."), each field with its
// name, type, text size and attributes, and then every row. Indexes,
// relations and saved queries are not carried over.
void se_PelastaTietokanta(const QString& lahde, const QString& kohde);
// Rebuilds the database into a work file beside it, "~pelapu.kolvek-….tmp"
// (one program's at a time, under the lock "~pelapu.tmp"), and, only when the rebuild succeeded, writes that back into the
// file under its exclusive lock, as KorjaaTietokanta does. No handler of
// its own.
void se_PelastaTietokantaPaikallaan(const QString& tietokanta);

// A work database the program keeps at a fixed name (the reference
// payments' "ktlapudb.tmp"), made anew: built by `luo` in a file of the
// program's own beside it (vb::ownWorkFileName), closed, and put at the
// name (se_PaneTyokantaPaikalleen). The earlier one goes (70 when this
// program has it open); whatever else stood at the name (a link, another
// name of a file, a pipe) is replaced, never written through nor waited
// on. Another user's file at the name stays theirs and is written.
void se_TeeTyokantaPaikalleen(const QString& polku, const std::function<void(jet::Database&)>& luo);
// The same for a file `tee` makes whole at the path it is given (a
// compacted copy).
void se_TeeTyotiedostoPaikalleen(const QString& polku, const std::function<void(const QString& tyo)>& tee);

// Compacts and repairs the database in place; a bare file name is taken in
// the company folder. The compacted copy is made beside the database as
// "~korjapu.kolvek-….tmp" (one program's at a time, under the lock
// "~korjapu.tmp"), checked (every table with as
// many rows) and only then written back into the file under its exclusive
// lock, so that on any failure the database stays as it was and another
// program that has it open goes on with it. A damaged file that cannot be
// opened gets the rescued copy renamed over it. A database held by another
// user, or open in this program, is left alone without a word. A known
// condition of the file (fe_TiivistysJaiTekematta) is told in a box naming
// it, once in a launch (kaynnistyskerta.h); any other failure is reported.
void KorjaaTietokanta(const QString& tietokanta);
// Whether a compaction's error is a known condition of the file: one that
// cannot be used now (fe_TietokantaEiLuettavissa), a damaged file whose
// copy lacks rows, a read-only file or folder, a full disk.
bool fe_TiivistysJaiTekematta(int virhenumero);
// Test seam: called with "tiivistetty" once the copy is made and with
// "tarkistettu" once it has been checked, before it replaces the database.
void se_AsetaKorjauksenVaiheKuuntelija(std::function<void(const QString& vaihe)> kuuntelija);

// Refills the target table from the source table in the order the word
// asks for and drops the source table, all in one transaction: on a failure
// both tables stay as they were. Order words: "ASC", "DESC" (by the sort
// field), "NUMEERINEN" (by Val of the sort field, the number each value
// begins with, a word 0; when a value is Null the user is told and the
// text order is used),
// "PAIKKANOUSEVA", "PAIKKALASKEVA" (by the town after the postal code in
// Paikka; an empty second field becomes "Nimi", in the caller's variable
// too). A second field orders rows of equal sort values.
void se_PalautaTauluAakkostettuna(const QString& tietokanta, const QString& kohde, const QString& lahde,
                                  const QString& kentta, QString& toinenKentta, const QString& jarjestys);
void se_PalautaTauluJarjestettyna(const QString& tietokanta, const QString& kohde, const QString& lahde,
                                  const QString& kentta, const QString& jarjestys);
// The same refill ordered "[kentta1] jarjestys1, [kentta2] jarjestys2".
void se_PalautaTauluAakkostettunaZyn(const QString& tietokanta, const QString& kohde, const QString& lahde,
                                     const QString& kentta1, const QString& jarjestys1,
                                     const QString& kentta2, const QString& jarjestys2);

// Whether the database has a table of exactly this name, letter case
// included (the engine's own tables count).
bool fe_OnkoTaulu(const QString& tietokanta, const QString& taulu);
// Rows in each table of the open database, by name (a compacted copy is
// checked against them).
QList<QPair<QString, qint64>> fe_TaulujenRivimaarat(const jet::Database& db);
// Whether the table or SQL text gives any rows.
bool fe_OnkoTietueita(const QString& tietokanta, const QString& lahde);
// Boolean Variant: whether the record set has rows; a set standing on no
// record is moved to its first one. Never reports.
vb::Variant fe_RsOnkoTietueita(const jet::Recordset& rs);
// Whether field attributes mark a counter (49).
bool fe_OnkoLaskuriKentta(const vb::Variant& attribuutit);

// Whether an error of opening or reading a database means that the file
// cannot be used as one now, a known condition told in words: not there
// (3024, or 3044 for its folder), no file (3055), held by another program
// past the wait (3045, 3211, 3212, 3356), damaged or not read from the disk
// (3049, 3043), no database or none of this program's (3051), or without
// the table asked for (3078).
bool fe_TietokantaEiLuettavissa(int virhenumero);

} // namespace kolvek

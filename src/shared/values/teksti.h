#pragma once
// Text helpers: fixed-width fields of files and reports, delimited and CSV
// fields, replacing and stripping, code pages, XML escaping and the checks
// of names and paths.

#include "platform/runtime/variant.h"

#include <QString>

namespace kolvek {

// A control character (below a blank, or DEL) as a blank: a CR, LF or TAB
// inside a field would break a record written by position into lines.
QString fe_OhjausmerkitValilyonneiksi(const QString& teksti);

// Fixed-width fields: exactly `leveys` characters, "" for a width below 1,
// each control character written as a blank.
// va: left-aligned, blanks after; cut from the right.
QString va(const QString& teksti, int leveys);
// pi: dot leader; cut from the right.
QString pi(const QString& teksti, int leveys);
// oi: right-aligned; a number too wide becomes ">" and its last digits.
QString oi(const QString& teksti, int leveys);
// oit: right-aligned; cut from the right.
QString oit(const QString& teksti, int leveys);
// no: zero-filled; the last digits kept.
QString no(const QString& teksti, int leveys);
// Cut to the length with trailing blanks removed; a shorter value unchanged.
QString fe_LyhennaTeksti(const QString& arvo, int pituus);

// The n-th field (from 1) of a delimited text; "" past the end.
QString fe_Kentta(const QString& teksti, int n, const QString& erotin);
// The n-th field (from 1) of a ";"-separated line with quoted fields. A
// quoted field without its closing quote raises error 5.
QString fe_CsvKentta(const QString& rivi, int n, const vb::Variant& eiKaytossa = {});
// The same with another separator (a CSV import's chosen one).
QString fe_CsvKenttaErottimella(const QString& rivi, int n, QChar erotin);

// Every occurrence replaced, also those that a replacement forms with its
// neighbours.
QString fe_KorvaaKaikki(const QString& teksti, const QString& haettava, const QString& korvaava);
QString fe_PoistaMerkki(const QString& teksti, const QString& merkki);
QString fe_IlmanValilyonteja(const QString& teksti);
QString fe_IlmanEtunollia(const QString& teksti);
// Blanks at both ends removed, then every "%" at the end.
QString fe_IlmanProsenttimerkkia(const QString& teksti);
// Occurrences, overlapping ones included.
int fe_Esiintymia(const QString& teksti, const QString& haettava);
// Position (from 1) of the last occurrence, 0 when none.
int fe_cposr(const QString& teksti, const QString& haettava);

QString fe_Viiva(int maara);
QString fe_repeat(int maara, const QString& teksti);
// "oy helsinki-vantaa ab" -> "Oy Helsinki-Vantaa Ab".
QString fe_IsotAlkukirjaimet(const QString& teksti);
// Two upper-case hexadecimal digits of 0..255.
QString fe_Heksa(int luku);

// Between the Windows and the DOS (OEM) code page; trailing blanks removed.
QString fe_OemKoodiksi(const QString& teksti);
QString fe_OemKoodista(const QString& teksti);
// The Finnish 7-bit letters { } | [ ] \ as ä å ö Ä Å Ö.
QString fe_Skandit7bitista(const QString& teksti);
// "&", "<", ">", "'" and the double quote as XML entities.
QString fe_XmlMerkit(const vb::Variant& arvo);

// A text usable as a database field name.
QString fe_SallituksiKentannimeksi(const vb::Variant& arvo);
// False, after telling the user, when the name holds a character the
// database engine does not accept in a file name.
bool fe_TarkistaTiedostonimi(const QString& nimi);
// Warns when the program folder's path holds characters that cause trouble.
void se_TarkistaAsennuspolku();

} // namespace kolvek

#pragma once
// Margins of the statistics: whether the product card file's purchase
// prices include VAT, the conversion to net, the margin statements with
// their roundings, the question about missing purchase prices, the average
// margin, and the amount-payable factor that spreads an invoice's discount
// and rounding over its rows.

#include "platform/jet/database.h"
#include "platform/runtime/variant.h"

#include <QString>
#include <QStringList>

namespace kolvek {

class TilastoDialogi;
struct Tilastotuloste;

// True when the purchase prices are gross: "maarkate.oma" of the company
// folder says optBrutto, or without that file HINNOITTELUTAPA is "brutto".
bool fe_OstohinnatBrutto();

// "UPDATE [taulu] SET [Ostohinta] = [Ostohinta] / (1 + [alv %]/100)".
void se_OstohinnatNetoksi(jet::Database& kanta, const QString& taulu);
// The margin per product on a table with Ostohinta, [m kpl], [veroton yht],
// katePerKpl, [kate yht] and [kate%]: margin and margin per unit to cents,
// margin % of net sales to one decimal. A row whose value cannot be formed
// (quantity or net sales 0, an empty operand) keeps that cell empty.
void se_LaskeKatteet(jet::Database& kanta, const QString& taulu);
// The margin per invoice row on [kate mk] from [netto mk], Ostohinta and
// Määrä, rounded to cents.
void se_LaskeRivikatteet(jet::Database& kanta, const QString& taulu);

// False when some row of the table has no purchase price and the user does
// not want them taken as 0 (nothing changed then); else the empty prices
// are 0 and the answer is True.
bool fe_PuuttuvatOstohinnatNolliksi(jet::Database& kanta, const QString& taulu);

// KaksDes(100 × k / v) of the statement's first row, whose fields are v and
// k; 0 without a row, with an empty sum or with v = 0.
double fe_Keskikate(jet::Database& kanta, const QString& lause);
// "Keskikate: " + the value in the system's number form + " %".
QString fe_KeskikateTeksti(double keskikate);
// The margin statement per product from the sums "zzTilasto" (zTuotenumero,
// zMääräYht, zNettoYht) of the product database: "zzTilasto2" gets the
// card's group, name, purchase price and VAT %, purchase prices net and
// the margins, and is printed by Koodi with the average margin below. A
// row without a product number that sold nothing (a text row) is left
// out. Nothing is printed when there are no rows (the user is told) or
// missing purchase prices are not to be 0.
void se_TulostaTuotekatteet(const TilastoDialogi& dialogi, jet::Database& tuotteet, Tilastotuloste t);

// The amount-payable factor Loppusumma / Σ[brutto mk] of an invoice.
// Variants 1 and 2: 1 when the sum is empty or 0 or Loppusumma is 0.
// Variant 3: 1 without the header or when the sum is 0; 0 when Loppusumma
// is 0.
double fe_MaksettavanKerroin(int muunnelma, bool otsikkoLoytyi, const vb::Variant& loppusumma,
                             const vb::Variant& rivienSumma);
// Variants 1 and 2 on the work copies of a period: every row of an invoice
// (variant 1: only invoices whose [Ale mk] is not 0) gets each of the
// columns multiplied by its invoice's factor and rounded as KaksDes rounds.
// The headers are found through a hash, the factors go into a scratch
// table "zzKertoimet" of the same database, and one statement joining it
// rewrites the rows.
void se_KerroMaksettavalla(jet::Database& kanta, const QString& rivitaulu, const QString& otsikkotaulu,
                           int muunnelma, const QStringList& sarakkeet);
// The five money columns variant 1 multiplies.
QStringList fe_RivienRahasarakkeet();

} // namespace kolvek

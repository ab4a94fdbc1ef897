#pragma once
// The live-table views: the ledger's rows themselves rather than a computed
// view. Each binds its window's Data control to a query over Reskontra of
// ReskontraTietokanta, lets the grid take every column in stored order,
// heads the amount columns with the company's unit word, restores the
// widths the user left in the window's width file and shows the window.

#include "platform/runtime/variant.h"

#include <QString>

namespace kolvek {

// Every ledger row, the highest invoice identifier first, in frmKaikki
// (fills the hook NaytaKaikkiReskontratapahtumat).
void NaytaKaikkiReskontratapahtumatNyt();
// Asks for a customer with frmKysyAsno (the main window's current customer
// proposed) and shows that customer's rows in frmAsKaikki.
void NaytaAsKaikkiNyt();
// One invoice's rows in frmLaskunTapahtumat, captioned with its number.
void NaytaLaskunTapahtumatNyt(const vb::Variant& laskuntunniste, const vb::Variant& laskunnumero);
// frmKaikki's rows read again and the window brought forward, when it is
// open (after a ledger write from it).
void UudistaKaikkiTapahtumatNyt();
// frmAsKaikki's caption for its printed list.
QString AsKaikkiOtsikkoNyt();

// The record sources of the three windows. The first two come in Val's order
// of Laskuntunniste, highest first, read as ValKey: a row without an
// identifier (a Null an older import left) comes last.
QString fe_KaikkiLahde();
QString fe_AsKaikkiLahde(const QString& asiakasnumero);
QString fe_LaskunTapahtumatLahde(const QString& laskuntunniste);

// Fills the hooks of the live-table views.
void se_KytkeKaikki();

} // namespace kolvek

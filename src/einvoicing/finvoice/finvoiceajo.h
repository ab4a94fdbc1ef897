#pragma once
// The Finvoice run of the dialog: its settings read from the controls, the
// checks made before any file exists, the files ("**" one file for the
// range, "*" one per invoice, otherwise the one named) each written beside
// its target and put in place at the end (a target without messages is
// never made), and the range run.

#include "einvoicing/common/laskuvali.h"
#include "einvoicing/finvoice/finvoicesanoma.h"

namespace kolvek {

class frmXmlFinvoice;

// finvoice.oma in the company folder.
QString fe_FinvoiceAsetustiedosto();

// Keys of the program's settings file for the addresses this writer uses;
// all empty until set.
inline constexpr const char* AsetusFinvoiceLinkit = "FINVOICELINKIT";
inline constexpr const char* AsetusFinvoiceKuvaukset = "FINVOICEKUVAUKSET";
inline constexpr const char* AsetusFinvoiceSivu = "FINVOICESIVU";
inline constexpr const char* AsetusFinvoiceSkeema = "FINVOICESKEEMA";
inline constexpr const char* AsetusOhjelmanOsoite = "OHJELMANOSOITE";

FinvoiceAsetukset LueFinvoiceAsetukset(const frmXmlFinvoice& f);
// Cards (of the customers numbered, "" also for a card without a number),
// basic settings and invoice-entry settings the messages need.
FinvoiceYmparisto LueFinvoiceYmparisto(const FinvoiceAsetukset& a, const QSet<QString>& asiakasnumerot);

// The target of the name typed: "**" becomes "first-last"; a "*" left after
// that is dropped. One file for the whole range unless the name holds a
// single-star pattern.
QString fe_FinvoiceValinNimi(const QString& nimi, double eka, double vika);

// Modes: 0 OK, 1 test (stays open), 3 for the viewer (no after-run action).
// Invoices left out for want of an e-invoice address are counted to the
// user; a run that writes no message makes no file, says so and gives Tyhja.
Ajotulos AjaFinvoice(frmXmlFinvoice& f, int tila);

// The program's own Finvoice 1.1 DTD.
QByteArray fe_FinvoiceDtd();

} // namespace kolvek

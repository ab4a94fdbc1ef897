#pragma once
// The financing forecast: the open receivables of a billing database and the
// open debts of a purchase ledger (table Ostolaskut of a "*.zik" database)
// in due-date order with a running balance, per invoice, per due date or per
// week, worked out in "~rahenn.tmp" of the company folder.

#include "platform/jet/recordset.h"

#include <QString>

namespace kolvek {

class frmRahoitusennuste;

enum class EnnusteListaus { Laskuittain, Paivittain, Viikottain };

// "~rahenn.tmp" of the company folder.
QString fe_RahoitusennusteTyotiedosto();

// Makes the work database anew and fills the listing's table from the two
// files (a path naming no file is left out); the table's rows, or Nothing
// when there is no open item or a file is refused. A file that is no
// billing database or purchase ledger is refused with a message naming it
// ("Tiedosto … ei ole ostoreskontra-aineisto."), given in `hylkays`.
// The caller holds the work file's turn.
jet::Recordset fe_Rahoitusennuste(const QString& laskutuskanta, const QString& ostoreskontra,
                                  EnnusteListaus listaus, QString* hylkays = nullptr);

// The dialog's run: the forecast of its paths and options to paper, the
// clipboard or the screen (the dialog unloaded first). Another
// workstation's run of the same work file is waited for.
void TulostaRahoitusennuste(frmRahoitusennuste& lomake);

// Fills the hook NaytaRahoitusennuste: the dialog, modal.
void NaytaRahoitusennusteNyt();
void se_KytkeRahoitusennuste();

} // namespace kolvek

#pragma once
// The payment journals: the period's payments as the ledger recorded them,
// one voucher per payment (Suorituspaivakirja) or summed per account
// (SuorituspaivakirjaTileittain), handed to bookkeeping as a journal
// database, shown on screen and printed.

#include "journals/database/paivakirjakanta.h"
#include "platform/jet/database.h"

#include <QList>
#include <QString>
#include <functional>

namespace kolvek {

class frmSuoritusPvk;

struct SuorPvkAsetukset {
    QString alku;   // the period in the short date form
    QString loppu;
    QString myyntisaamiset;
    QString saadutEnnakot;
    QString tositelaji;
    QString polku;
    QString perintakulutili;
};

SuorPvkAsetukset fe_SuorPvkAsetukset(const frmSuoritusPvk& dialogi);

// The vouchers of the period's payments read from the ledger rows of the
// billing database, in voucher order, signs not yet turned.
QList<Paivakirjarivi> fe_SuorituspaivakirjanRivit(const SuorPvkAsetukset& a, jet::Database& laskutus);
// The same rows handed on one by one as they are made (a month of a large
// ledger need not be held).
void fe_SuorituspaivakirjanRivit(const SuorPvkAsetukset& a, jet::Database& laskutus,
                                 const std::function<void(const Paivakirjarivi&)>& rivi);

// The per-account summary written into the journal being built from the
// detailed rows: each debit account with its total, then each credit
// account. The detailed journal is left in the company folder as
// "~supvkti.tmp", its Summa column named "Summ".
void KirjoitaTileittainen(const SuorPvkAsetukset& a, const QList<Paivakirjarivi>& rivit, UusiPaivakirja& pvk);

// The ledger window's "&Suorituspäiväkirja..." and
// "S&uorituspäiväkirja tileittäin..." (they fill the hooks of those names).
void SuorituspaivakirjaNyt();
void SuorituspaivakirjaTileittainNyt();

// Fills the journals' hooks: the two payment journals, the invoice window's
// invoicing journal and the settings menu's "Nollalaskut päiväkirjoihin...".
void se_KytkePaivakirjat();

} // namespace kolvek

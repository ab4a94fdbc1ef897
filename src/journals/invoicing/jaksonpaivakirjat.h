#pragma once
// The period summary journals: a whole period posted as one voucher of
// totals, per bookkeeping account of the product rows
// ("Laskutuspäiväkirja tileittäin") or per VAT rate of the breakdowns
// ("Laskutuspäiväkirja jakson bruttosummin"). Neither moves the dialog's
// first voucher number on.

#include "journals/database/paivakirjakanta.h"
#include "platform/jet/database.h"

#include <QString>
#include <array>

namespace kolvek {

class frmLaskutusPvkKuunBrutto;
class frmLaskutusPvkTileittain;

// The options of a run, read once from its dialog after it returns.
struct JaksoPvkAsetukset {
    QString alku;   // the period in the short date form
    QString loppu;
    qint64 tosite = 0;
    QString tositelaji;
    QString myyntisaamiset;
    QString kateismyynti;              // tileittäin only
    std::array<QString, 6> ambTili;    // bruttosummin only: rates 1-4, 0 %, tax-free
    QString polku;
};

JaksoPvkAsetukset fe_TileittainAsetukset(const frmLaskutusPvkTileittain& dialogi);
JaksoPvkAsetukset fe_KuunBruttoAsetukset(const frmLaskutusPvkKuunBrutto& dialogi);

// The work table of the per-account journal, left in the journal database.
inline const QString TileittainTyotaulu = QStringLiteral("zzTuoterivit");

// The per-account journal into the journal being built: the period's
// product rows copied from the billing database at `laskutusPolku` into
// zzTuoterivit, scaled per invoice to its payable total, summed per
// account, then the cash and receivables totals.
void TaytaTileittain(const JaksoPvkAsetukset& a, const QString& laskutusPolku, jet::Database& laskutus,
                     UusiPaivakirja& pvk);
// The per-rate journal: six gross sums of the breakdowns, each on its
// account by sign, and the receivables row of their total.
void TaytaKuunBrutto(const JaksoPvkAsetukset& a, jet::Database& laskutus, UusiPaivakirja& pvk);

// The menu items "Laskutuspäiväkirja t&ileittäin..." and
// "Laskutuspäiväkirja &bruttosummin...": dialog, journal, screen, paper.
void LaskutuspaivakirjaTileittainNyt();
void LaskutuspaivakirjaKuunBruttoNyt();

void se_KytkeJaksonPaivakirjat();

} // namespace kolvek

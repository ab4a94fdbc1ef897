#pragma once
// The invoicing journal: a period's invoices and receipts posted to
// bookkeeping as a journal database, by one of four methods, then shown on
// screen and printed.

#include "journals/database/paivakirjakanta.h"
#include "platform/jet/database.h"

#include <QHash>
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace kolvek {

class frmLaskutusPvk;

// The options of a run, read once from frmLaskutusPvk after it returns.
struct LaskPvkAsetukset {
    enum Tapa { Ei, ALVlaskukohtaisesti, ALVkontta, Tuoteriveittain, TileittainLaskukohtaisesti };
    QString alku;                 // the period in the short date form
    QString loppu;
    qint64 ekaTosite = 0;
    QString tositelaji;
    QString myyntisaamiset;
    QString kateismyynti;
    std::array<QString, 6> amnTili;
    std::array<QString, 4> maTili;
    std::array<QString, 4> kantaTeksti;   // "24%": Label8(k-1) after its first two characters
    std::array<double, 4> kanta{};        // KANTA1 .. KANTA4 as numbers
    Tapa tapa = Ei;
    bool kustp = false;
    bool nollat = false;
    QString polku;
};

LaskPvkAsetukset fe_LaskPvkAsetukset(const frmLaskutusPvk& dialogi, bool nollat);

// Writes the period's postings into the journal; answers the next free
// voucher number, or nothing when the period had no source rows.
std::optional<qint64> TaytaLaskutuspaivakirja(const LaskPvkAsetukset& a, jet::Database& laskutus,
                                              UusiPaivakirja& pvk);

// The end of every invoicing journal's run, on the journal put in place at
// the path: the screen window and, unless it was left, the printout. No
// handler of its own.
void LaskPvkRuudulleJaPaperille(const QString& tili, const QString& polku, const QString& alku, const QString& loppu);

// The menu item "Laskutus&päiväkirja...": the dialog, the journal, the
// screen and the printout (it fills the hook Laskutuspaivakirja).
void LaskutuspaivakirjaNyt();

// The first voucher number of a run whose dialog shows `annettu`, as
// laskupvk.oma holds it now (read under a lock the caller holds): the
// number shown stands, unless it is still the dialog's own proposal
// (EhdotettuLaskuPvkTosite) and another run has written a later one since,
// which is then taken and proposed.
QString fe_LaskuPvkEnsimmainenTosite(const QString& annettu);
// The box of a voucher numbering that could not be written into
// laskupvk.oma, for the reason given: no journal was made.
void KerroLaskuPvkNumeroimatta(const QString& syy);

// The sales account of a product row: its own account, else the account of
// its VAT rate (0 % the 0 % row), else empty.
QString Rivitili(const LaskPvkAsetukset& a, const QString& omaTili, double kanta);
// The VAT account of a sales account of the dialog's rate rows (empty when
// the account is none of them).
QString RivitiliALV(const LaskPvkAsetukset& a, const QString& tili);

// The methods from the product rows (tuoteriveittain.cpp).
std::optional<qint64> TuoteriveittainPvk(const LaskPvkAsetukset& a, jet::Database& laskutus, UusiPaivakirja& pvk);
std::optional<qint64> TileittainLaskukohtaisestiPvk(const LaskPvkAsetukset& a, jet::Database& laskutus,
                                                    UusiPaivakirja& pvk);

// Shared with the product-row methods: the period's criterion on a date
// column, the receivables row of an invoice, a customer's name.
QString fe_JaksonEhto(const LaskPvkAsetukset& a, const QString& sarake);
// The period's rows of a billing table ("[ALV-erittely]"), by date and
// invoice number, as a snapshot.
jet::Recordset fe_JaksonRivit(const LaskPvkAsetukset& a, jet::Database& laskutus, const QString& taulu,
                              int tyyppi = jet::dbOpenSnapshot);
Paivakirjarivi fe_SaamisRivi(const LaskPvkAsetukset& a, qint64 n, const QString& paivays, const QString& laskunnumero,
                             const QString& nimi, double yhteensa);

class Asiakasnimet {
public:
    Asiakasnimet();
    QString nimi(const QString& asiakasnumero);

private:
    jet::Database m_kortisto;
    bool m_avattu = false;
    QHash<QString, QString> m_nimet;
};

} // namespace kolvek

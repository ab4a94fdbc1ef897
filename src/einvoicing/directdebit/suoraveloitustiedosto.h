#pragma once
// The direct-debit request file: 120-character header, request and trailer
// records of the saved invoices chosen by number and/or due date, each
// payer's account taken from the customer card file.

#include "einvoicing/directdebit/suoraveloitus.h"

#include <QString>

namespace kolvek {

// What the dialog hands to the run.
struct SvValinnat {
    QString tiedosto;
    QString palvelutunnus;
    QString tili; // the payee's account as typed
    QString asiakaskortisto;
    bool rajausLsno = false;
    QString eka, vika;
    bool rajausErapvm = false;
    QString alkupaiva, loppupaiva;
    bool suoralasku = false;
    QString aihekoodi; // the chosen list entry
    bool peruutus = false;
};

// One request as written.
struct SvPyynto {
    QString erapaiva; // yymmdd
    QString maksajanTili;
    qint64 sentit = 0;
    QString nimi;
    QString viite;
};

// The payee account's bank code field: 2 digits for 3 and 7, 3 for 9, else 1.
QString SvPankkikoodi(const QString& tili);
QString SvOtsikkotietue(const QString& palvelutunnus, const QString& tili, double hetki, bool euro);
QString SvPyyntotietue(const SvValinnat& v, int juokseva, const SvPyynto& pyynto);
QString SvLopputietue(const SvValinnat& v, int pyyntoja, qint64 sentit);
// The widths of the digit fields the amounts and numbers go into; a value
// wider is never cut.
inline constexpr int SvSummanLeveys = 11;
inline constexpr int SvViitteenLeveys = 20;
// Why the trailer cannot hold the run's count or total (the running number,
// one past the count, and the total in cents), "" when it can.
QString fe_SvLopputietueEiMahdu(int pyyntoja, qint64 sentit);
// Loppusumma in whole cents, rounded half up (1.15 gives 115).
qint64 SvSentteina(double summa);
// The selection of the headers; a number limit that is no number raises 3075.
// An invoice-number limit of the selection: a number, as the statement
// takes it.
bool fe_SvLaskunumerorajaKelpaa(const QString& teksti);
QString SvValintalause(const SvValinnat& v);
// Its condition on Laskuotsikot alone.
QString SvValintaehto(const SvValinnat& v);

struct SvAjonTulos {
    int pyyntoja = 0;
    qint64 sentit = 0;
    // Invoices of the selection logged as problems and left out.
    int poisJatettyja = 0;
    // The trailer could not hold the count or the total: told, no file.
    bool hylatty = false;
};

// Writes the file whole (a temporary file renamed into place at the end),
// logging every invoice left out. One past what the program holds as money
// (fe_RajojenYliLaskut) is left out before anything else is asked of it,
// and told after the run as the batch print tells it (fe_KerroOhitetut);
// one whose amount or reference is wider than its field is left out and
// told so too (fe_KerroKenttaanMahtumattomat). The requests are gathered
// first: a count or total the trailer cannot hold refuses the run in a box
// before any file is opened. Without a single request no file is made.
// Raises on failure; an earlier file of the name then stays as it was, as
// it does when no request was written.
SvAjonTulos KirjoitaSuoraveloitustiedosto(const SvValinnat& v, SvLoki& loki);

} // namespace kolvek

#pragma once
// Graded collection letters invoice by invoice: the selection of overdue
// ledger rows by reminder round and collection state, the letters into the
// e-letter print file, the report for the collection agency and the
// recording of an accepted run. The dialog frmKarhue1Kirje gathers the
// options; these routines raise on any error and leave the reporting to it.

#include "platform/jet/recordset.h"
#include "reminders/eletter/ekirje.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace kolvek {

enum class PerintaValinta { Kaikki, Lievemmat, Viimeiset, Siirtyvat };

struct PerintaAsetukset {
    PerintaValinta valinta = PerintaValinta::Kaikki;
    QString perintakertoja = QStringLiteral("2");
    bool laskusta = false;
    QString laskustaNro, laskuunNro;
    bool erapaivasta = false;
    QString erapaivasta1, erapaivaan;
    bool vainLaskupaiva = false;
    QString vainLaskupaivaPvm;
    bool eiLaskupaiva = false;
    QString eiLaskupaivaPvm;
    bool eiOsaSuorituksia = false;
    QString eiOsaSuorituksiaPaivia;
    // txtPerintateksti(0..26).
    QStringList tekstit;
    bool vaihtoehtoinen = false;
    // The e-letter file's header record, the first page's form code and
    // the dialog's character set.
    QString epl1, lomakepohja;
    eKirjeMerkisto merkisto = eKirjeMerkisto::Ei;
    QString tiedosto;
    QString raportti;
    // txtTuoteSaranLeveys(1..9).
    QStringList sarakeleveydet;
    // The ledger's KORKOPROSENTTI and the foot's own contact lines.
    QString korkoprosentti;
    QString sahkoposti, www, lisatieto;
};

struct PerintaSummat {
    int lievemmat = 0;
    double lievempiSumma = 0;
    int viimeiset = 0;
    double viimeinenSumma = 0;
    int siirrettavat = 0;
    double siirtoSumma = 0;
};

// N of txtPerintakertoja.
int PerintaKerrat(const PerintaAsetukset& a);

// The record source of the selection; D is the processing date. A filter
// date the statement uses that is not a date raises 13 before anything
// is written.
QString PerintaLahde(const PerintaAsetukset& a, const QString& kasittelypaiva);

// The letters of both passes into the e-letter file and the agency report,
// each written under a temporary name and renamed into place when whole. A
// row whose open amount is past what the program holds as money
// (fe_TallennettuRahaRajoissa) is in neither; it is told when both are in place, as the
// batch print tells it (fe_KerroOhitetut). So is a row whose letter would
// hold a value wider than its column (fe_MuistutusRivitMahtuvat), told by
// fe_KerroKenttaanMahtumattomat.
PerintaSummat KirjoitaPerintakirjeet(jet::Recordset rivit, const PerintaAsetukset& a,
                                     const QString& kasittelypaiva);

// The recording of an accepted run in one transaction: every selected row
// changes or none does (the error goes on to the caller). A row past the
// money range or too wide for its letter, which no letter or report holds,
// is left as it is.
void KirjaaPerinta(jet::Recordset rivit, const PerintaAsetukset& a, const QString& kasittelypaiva);

// Called before each row's edit in KirjaaPerinta with its position (from 0);
// a test makes one row fail through it.
void se_AsetaPerintaKirjausKuuntelija(std::function<void(int)> kuuntelija);

} // namespace kolvek

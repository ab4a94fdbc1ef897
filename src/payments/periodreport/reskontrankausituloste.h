#pragma once
// The ledger's period report: for each customer the ledger's events of a
// period with the opening balance, the running balance and the closing
// balance, and for all customers a block of totals. Built every time in
// "~reskau1.tmp" of the company folder (table Kausituloste; one customer's
// events in "~reskau2.tmp", table Tapahtumat) and then put on paper
// ("paperi"), on the clipboard ("leike") or on the screen ("ruutu"); with
// no output mode it is only built.
//
// The two work files are one program's at a time: a run holds their lock
// (fe_OdotaTyotiedostoa on "~reskau1.tmp") from the first write to the end
// of its output, and a second workstation waits for it.

#include "platform/jet/database.h"
#include "platform/jet/recordset.h"

#include <QString>

namespace kolvek {

// One run: the databases it reads, the report table it writes and, for an
// all-customers run, the run totals.
struct Kausiajo {
    jet::Database laskut;
    jet::Database kortisto;
    jet::Database raportti;
    jet::Recordset kausituloste;
    double alkusaldot = 0;
    double laskutus = 0;
    double suoritukset = 0;
    double kassaAlennukset = 0;
    double ennakot = 0;
    double loppusaldot = 0;
};

// The report of every customer with ledger rows, in the numeric order of
// their numbers, with the totals block. The dates as typed.
void reka_KaikistaAsiakkaista(const QString& alku, const QString& loppu, const QString& tulostus);
// The report of one customer (the number as typed), without totals.
void reka_YhdestaAsiakkaasta(const QString& asiakasnumero, const QString& alku, const QString& loppu,
                             const QString& tulostus);

// One customer's rows appended to the run's report table; adds to the run
// totals. An empty date among the events (error 94) is told in a message
// naming the customer, and the customer is left out.
void reka_LisaaAsiakas(Kausiajo& ajo, const QString& asiakasnumero, const QString& alku, const QString& loppu);
// The events of one ledger row into the event table.
void reka_OtaLasku(const jet::Recordset& rivi, jet::Recordset& tapahtumat);
void reka_OtaSuoritus(const jet::Recordset& rivi, jet::Recordset& tapahtumat);
void reka_OtaEnsu(const jet::Recordset& rivi, jet::Recordset& tapahtumat, const QString& loppu);
// "~reskau1.tmp" made anew (the report window that may still show the
// previous report unloaded first) and its table Kausituloste opened into
// the run; false when it could not be made.
bool reka_AlustettuRs(Kausiajo& ajo);
void reka_NollaaYhtSaldot(Kausiajo& ajo);
// The seven rows of totals appended.
void reka_LisaaYhtSaldot(Kausiajo& ajo);
// Every sum box of the report window hidden.
void reka_PiilotaSummaluukut();

// The report database and the events' database of the company.
QString fe_KausitulosteKanta();
QString fe_KausitulosteenTapahtumat();

// The ledger window's "Reskontran kaus&ituloste...": frmResKausi, modal
// (the hook NaytaResKausi).
void NaytaResKausiNyt();
void se_KytkeResKausi();

} // namespace kolvek

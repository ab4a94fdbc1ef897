#pragma once
// Instalment billing's schedule: the plan as frmOsamaksu1 holds it, one
// instalment per row with its due date, invoice date, row texts and amount,
// and the work database "~osamaks.tmp" the schedule window and the run read.

#include "platform/runtime/variant.h"

#include <QList>
#include <QString>

namespace kolvek {

// The plan's values as typed; the texts are read only as the schedule is made.
struct Maksuerasuunnitelma {
    QString eriaKpl;
    QString eranSumma;
    QString ekaErapaiva;
    // The interval: an entry of the list, or a number of days.
    bool valiListasta = true;
    QString vali;
    QString valiPaivaa;
    // The invoice date: always the same date, or days before each due date.
    bool samaLaskunPaiva = true;
    QString laskunPaiva;
    QString paiviaEnnenEraa;
    // The row texts: the two typed texts, or the first two rows of the
    // invoice window (Null where the window has no such row).
    bool omatTekstit = true;
    QString ekaTeksti;
    QString tokaTeksti;
    vb::Variant ikkunanEkaRivi;
    vb::Variant ikkunanTokaRivi;
};

struct Maksuera {
    double laskunPaiva = 0;
    double erapaiva = 0;
    vb::Variant ekaTeksti;
    vb::Variant tokaTeksti;
    double summa = 0;
};

// The intervals of the list in the order it shows them.
QStringList MaksuerienValit();

// The due date after `erapaiva`. A month or a year on from a day after the
// 27th lands on the last day of that month; a text not in the list keeps
// the date.
double fe_SeuraavaErapaiva(double erapaiva, const Maksuerasuunnitelma& suunnitelma);

// The instalments in order. An unreadable first due date or invoice date
// raises 13; a date step out of range raises 5.
QList<Maksuera> fe_Maksuerat(const Maksuerasuunnitelma& suunnitelma);

// "~osamaks.tmp" in the temporary folder.
QString MaksueraKannanPolku();

// Makes the work database afresh (an old file deleted first) with the table
// Osamaksu holding the instalments in order.
void LuoMaksueraKanta(const QString& polku, const QList<Maksuera>& erat);

} // namespace kolvek

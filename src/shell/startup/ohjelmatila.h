#pragma once
// The program state: program-wide values that the start-up, the company and
// period lists and the work-phase launchers set and every subsystem reads.

#include <QString>

namespace kolvek {

// Program folder, ending with "/".
extern QString OhjelmaKansio;
// Currency unit of the current company as stored: "mk", "EURO" or empty.
extern QString YrityksenRahayksikko;
// Current company folder, ending with "/".
extern QString YritysKansio;
// Name of the current company.
extern QString YritysNimi;
// The program's version text, a date such as "7.11.2007"; set by the start-up.
extern QString VersioPaiva;
// Progress of invoice printing, named in its error reports. The developer
// trace of the error reporter is on only while it holds "-1".
extern QString TulostuksenVaihe;

// Non-zero while a batch run prints its second and later documents: the
// printer has been prepared already, so the print job start skips the
// printer check and the printer dialog. Set and cleared by the batch runs.
extern int TulostinValittu;

// Report geometry in centimetres, set by every report engine and heading
// before it prints and read by the print primitives: the footer rule's
// distance from the bottom, the left margin, the gap after a column and the
// line-step factor.
extern float RaportinAlareuna;
extern float RaportinVasenReuna;
extern float RaportinSarakevali;
extern float RaportinRivivali;

} // namespace kolvek

#pragma once
// The work-session stamp: a row in the company's "aikleima.oma" (a
// database, despite its name) from entering a company until leaving it,
// quitting or starting a pause, with the program, the company, its folder,
// this workstation's employee name and the start and end times.
//
// The employee name is a workstation setting shared by the family's
// programs: "kolvekts/ttnimi.oma" in the workstation folder, and beside it
// "ttkysymi.oma", whether the name is asked at every start.

#include "shared/state/ohjelmatila.h"

#include <QString>

namespace kolvek {

// The stamp database and the dynaset on its open row are program state:
// AikaleimaTietokanta and AikaleimaRs (shared/state/ohjelmatila.h).

// "alkoi" opens a new row in the company folder's "aikleima.oma" (created
// with the table Aikaleima on first use); any other event ("päättyi")
// writes the end time into the open row. Never shows a message: a failure
// leaves the work without a stamp.
void se_Aikaleima(const QString& yritys, const QString& kansio, const QString& tapahtuma);
// The pause: asked, the row ended, the pause window shown until the user
// ends the pause, and a new row opened.
void se_AikaleimaTauolle();
// The start-up question for the employee name: on the first start always,
// later when "ttkysymi.oma" asks for it.
void se_AikaleimaKysyTyontekijamaaritys();

// The explanation both name dialogs show.
QString fe_AikaleimanSelite();

// The fixed paths: the name file, the question's state file, and their
// folder (created when missing).
QString fe_AikaleimaTyontekijanNimitiedosto();
QString fe_AikaleimaTyontekijanKysymistiedosto();
QString fe_AikaleimaTyontekijakansio();

} // namespace kolvek

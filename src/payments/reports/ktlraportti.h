#pragma once
// The reports of a reference-payment run: the booked payments with their
// summary ("ktlrapo.txt" and on paper) and the payments that found no open
// invoice ("ktlrapo2.txt" and on paper), from KTL and Löytymättömät of the
// work database. Each report copies its rows into a report database
// ("ktltulo1.tmp" ...) of the company folder and writes from there.

#include "platform/jet/recordset.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace kolvek {

// The four reports of the run in order; "ktlpap.oma" says which go on paper
// (a missing file or key prints).
void TulostaKTLraportti();

void LevylleKirjatut();
void LevylleLoytymattomat();
void PaperilleKirjatut();
void PaperilleLoytymattomat();
// The payments of repeated references; no step of the run calls them.
void LevylleTuplat();
void PaperilleTuplat();

// The text report of booked payments, "ktlrapo.txt" of the company folder.
void LuetteloLevylleKTLkirjatut(jet::Recordset& rs, const QStringList& otsikot, const std::vector<int>& leveydet,
                                const std::vector<int>& oikealle, const std::vector<int>& summattavat, int vali);
// A text list with the title line of its key.
void LuetteloLevylle(const QString& polku, const QString& avain, jet::Recordset& rs, const QStringList& otsikot,
                     const std::vector<int>& leveydet, const std::vector<int>& oikealle,
                     const std::vector<int>& summattavat, int vali);
// The paper report of booked payments and its page heading.
void LuetteloPaperilleKTLkirjatut(jet::Recordset& rs, const QStringList& otsikot, const std::vector<float>& leveydet,
                                  const std::vector<int>& oikealle, const std::vector<int>& summattavat, float vali,
                                  float rivivali, float vasen);
void LuettelonOtsPapKTLkirjatut(const QStringList& otsikot, const std::vector<float>& leveydet,
                                const std::vector<int>& oikealle, float vali, float vasen);

} // namespace kolvek

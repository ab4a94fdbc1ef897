#pragma once
// The ledger windows' "&Luettelo": each member prints the rows its window
// shows as a column list. They differ only in the window, the list key
// (which picks the page title) and the column table.

#include "platform/jet/recordset.h"

#include <QString>
#include <vector>

namespace kolvek {

struct RsLuettelonSarake {
    QString otsikko;
    float leveys = 0;   // cm; 0 leaves the column out
    bool oikealle = false;
    bool summataan = false;
};

// One entry per record-set column, in the record set's order; the columns
// past the table are left out. Prints from a clone, so the window's current
// row stays; hourglass meanwhile; a failure is reported under the member's
// call site and name in module "KoRsTulosta".
void RsLuetteloPaperille(const QString& avain, const jet::Recordset& ikkunanRs,
                         const std::vector<RsLuettelonSarake>& sarakkeet, int kutsukohta, const char* rutiini);

// The members, one per window (AvointenLuetteloPaperille is a hook of the
// main window's menu: this fills it).
void AvointenLuetteloPaperilleNyt();
void AsAvointenLuetteloPaperille();
void EraantyneidenLuetteloPaperille();
void MyohaistenLuetteloPaperille();
void MyMaAsJaksoLuetteloPaperille();
void AvoimetPerPvmLuetteloPaperille();
void SuoritustenLuetteloPaperille();
void ReskontratapahtumienLuetteloPaperille();
void AsReskontratapahtumienLuetteloPaperille();

} // namespace kolvek

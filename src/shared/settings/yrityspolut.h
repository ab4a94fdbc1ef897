#pragma once
// Paths the company's own settings keep (card files, layouts, journals,
// transfer files, ...). A path into the company's own folder is stored
// relative to it ("tiliote.lom", "lomakkeet/tiliote.lom"), so that a company
// copied to another folder or machine works there as it is; each reader of
// such a setting turns it back into a whole path against the company folder
// as it is now. A path elsewhere is kept as the user gave it.
//
// Older files keep whole paths. One that exists is used as it is. One whose
// folder is gone (the company restored into another program folder) is read
// in the company folder now when a folder of the stored path is named as the
// company folder is now and what follows it stands there (a file read), or
// its folder does (a file written): "/vanha/ohjelma/acme/tiliote.lom" is
// "<company folder>/tiliote.lom" for the company folder ".../acme/". Any
// other path is left as it is, and its reader tells it missing.

#include <QString>

namespace forms {
class Control;
}

namespace kolvek {

// The stored form of a path: relative to the folder when it lies inside it
// (compared without regard to case, "\" read as "/"), else as given.
QString fe_YrityspolkuTallennettavaksi(const QString& polku, const QString& yrityskansio);
// The same against the current company folder.
QString fe_YrityspolkuTallennettavaksi(const QString& polku);

// The whole path a stored path stands for now (see above); "" stays "".
QString fe_Yrityspolku(const QString& polku, const QString& yrityskansio);
// The same against the current company folder.
QString fe_Yrityspolku(const QString& polku);

// Marks a text box of a dialog whose state file keeps a path: the dialog
// state routines (dialogitila.h) store its value through
// fe_YrityspolkuTallennettavaksi and read it back through fe_Yrityspolku.
void se_MerkitseYrityspoluksi(forms::Control& kentta);
bool fe_OnYrityspolku(forms::Control& kentta);

// Where a path setting is set, for a box telling its file missing:
// "\n\nPolku asetetaan: <ikkuna>, välilehti <välilehti>, kohta <kohta>."
// (no tab when `valilehti` is empty).
QString fe_MissaPolkuAsetetaan(const QString& ikkuna, const QString& valilehti, const QString& kohta);

} // namespace kolvek

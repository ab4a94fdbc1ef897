#pragma once
// Renaming the free columns of a customer card file: the launcher of the
// renaming dialog, the checks of the new names and the rebuild of the
// register table under them.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace kolvek {

// The positions of the free columns of Asiakkaat, in order: 18-22, 27-45.
const QList<int>& VapaatSarakkeet();
// Whether the column at the position keeps its name (0-17 and 23-26).
bool fe_OnkoVakiosarake(int sijainti);

// The first refusal of the new names, one per free column in the order of
// VapaatSarakkeet(); rivi is -1 when every name will do.
struct KentanNimenVirhe {
    int rivi = -1;
    QString teksti;
    QString otsikko;      // "" for the program's title
    int painikkeet = 0;   // the message box's buttons and icon
};
KentanNimenVirhe fe_TarkistaKenttienNimet(const QStringList& nimet);

// The question asked before the renaming.
QString fe_NimeamisKysymys(const QString& yritys);
inline const QString NimeamisOtsikko = QStringLiteral("Asiakaskortiston kenttien nimeäminen");

// Rebuilds the register table of the card file with the new names by
// position (the other columns keep their standard names), every column of
// the type and size it had, and its rows in order; Maksuehdot comes along
// as it is, as do the program's own tables ("zz"), the filtered set
// zzRajattu under the register's new names. The card file is first copied to its ".bak" twin; the new file
// is made as its ".tmp" twin and renamed over it once checked, the card
// file's write hold and the work file's lock held throughout (3045 naming
// the work file when another program holds it). Errors go to the caller,
// with the card file as it was.
void se_NimeaKortistonKentat(const QString& kortisto, const QString& taulu, const QMap<int, QString>& nimet);

// The company list's "&Asiakaskortiston kenttien nimet...": the renaming
// dialog for the company in the folder (ending in "/"), modal.
void NimeaAsiakaskortistonKentatNyt(const QString& kansio);

} // namespace kolvek

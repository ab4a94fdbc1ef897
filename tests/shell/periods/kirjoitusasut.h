#pragma once
// Workstations that reach one billing database by paths spelled in other
// letters: the path as one of them typed it (the company folder's name and
// the file's in capitals), and the quick start that takes such a path, as
// the program's command line does. The quick start's upgrades of the files
// are not what these tests are about: their hooks do nothing.

#include "shared/state/koukut.h"
#include "shell/periods/pikakaynnistys.h"

#include <QString>

namespace testtuki {

// The file `nimi` of the folder `kansio` (ending with "/"), the folder's
// last name and the file's in capitals.
inline QString isoinKirjaimin(const QString& kansio, const QString& nimi)
{
    const QString ilman = kansio.chopped(1);
    const qsizetype viimeinen = ilman.lastIndexOf(QLatin1Char('/')) + 1;
    return ilman.left(viimeinen) + ilman.mid(viimeinen).toUpper() + QLatin1Char('/') + nimi.toUpper();
}

// The quick start on the billing database, into no work phase.
inline void pikakaynnista(const QString& tietokanta)
{
    kolvek::LisaaKentatAsiakaskortistoihin.aseta([] {});
    kolvek::LisaaKentatOtsikoihin.aseta([] { return true; });
    kolvek::vml_AlustaVarastonmuutosloki.aseta([] {});
    kolvek::Pikakaynnistys(tietokanta, QString());
}

} // namespace testtuki

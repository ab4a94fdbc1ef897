#pragma once
// What the tests of the runs numbered by their own counter share: the save's
// fixture with the services the runs reach connected, the stored invoices
// read back as text, and the windows kept as pictures on request.

#include "invoicing/header/asiakashaku.h"
#include "invoicing/numbers/laskunnumerot.h"
#include "invoicing/picklists/poimintalistat.h"
#include "invoicing/rows/tuoterivi.h"
#include "invoicing/saving/tallennus.h"
#include "invoicing/saving/tallennustesti.h"
#include "invoicing/totals/summat.h"
#include "support/kansiot.h"
#include "support/kyselyt.h"

namespace testtuki {

class SarjaTesti : public TallennusTesti {
protected:
    void SetUp() override
    {
        TallennusTesti::SetUp();
        kolvek::se_KytkeTallennus();
        kolvek::se_KytkeAsiakashaku();
        kolvek::se_KytkeLaskunnumerot();
        kolvek::se_KytkePoimintalistat();
        kolvek::se_KytkeSummat();
        kolvek::se_KytkeRivilaskenta();
    }

    // Each row of the billing database's query, its columns joined by "|".
    QStringList sarake(const QString& sql) const { return kyselynRivit(kolvek::LaskutusTietokannanPolku, sql); }

    // With KOLVEK_KUVAT set, the window or dialog kept as <aihe>/<nimi>.png.
    static void kuva(QWidget& w, const char* aihe, const char* nimi)
    {
        const QString kansio = kuvaKansio(QString::fromLatin1(aihe));
        if (!kansio.isEmpty())
            w.grab().save(kansio + QString::fromLatin1(nimi) + QStringLiteral(".png"));
    }
};

} // namespace testtuki

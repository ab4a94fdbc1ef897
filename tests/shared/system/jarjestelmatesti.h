#pragma once
// Fixture of the file, shell and dialog tests: private folders, the seams on,
// every error report collected, and the program state as at a fresh start.

#include "platform/forms/seams.h"
#include "shared/settings/asetustesti.h"
#include "shared/state/ohjelmatila.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace testtuki {

class JarjestelmaTesti : public LomakeAsetusTesti {
protected:
    void SetUp() override
    {
        LomakeAsetusTesti::SetUp();
        kolvek::NollaaOhjelmatila();
        kolvek::YritysKansio = yritysKansio();
    }
    void TearDown() override
    {
        LomakeAsetusTesti::TearDown();
        kolvek::NollaaOhjelmatila();
    }

    // An empty file (folders created), returns its path.
    QString tyhja(const QString& polku) { return kirjoitaTiedosto(polku, QByteArray()); }

    QList<forms::seams::Started> kaynnistetyt() const { return forms::seams::started(); }

    // The report numbers and texts, for compact checks.
    QStringList raporttirivit() const
    {
        QStringList out;
        for (const kolvek::Virheraportti& r : raportit)
            out << QStringLiteral("%1|%2|%3").arg(r.kutsurivi).arg(r.moduuli, r.rutiini);
        return out;
    }
};

} // namespace testtuki

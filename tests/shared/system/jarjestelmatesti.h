#pragma once
// Fixture of the file, shell and dialog tests: the settings fixture with the
// company folder set.

#include "platform/forms/seams.h"
#include "shared/state/ohjelmatila.h"
#include "support/asetustesti.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace testtuki {

class JarjestelmaTesti : public AsetusTesti {
protected:
    void SetUp() override
    {
        AsetusTesti::SetUp();
        kolvek::YritysKansio = yritysKansio();
    }

    // An empty file (folders created), returns its path.
    QString tyhja(const QString& polku) { return kirjoitaTiedosto(polku, QByteArray()); }

    QList<forms::seams::Started> kaynnistetyt() const { return forms::seams::started(); }

    // The report numbers and texts, for compact checks.
    QStringList raporttirivit() const
    {
        QStringList out;
        for (const kolvek::Virheraportti& r : raportit)
            out << raporttirivi(r);
        return out;
    }
};

} // namespace testtuki

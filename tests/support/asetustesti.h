#pragma once
// Fixture of the settings-file tests: the program fixture, and raw file
// access that bypasses the routines under test.

#include "support/ohjelmatesti.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

namespace testtuki {

class AsetusTesti : public OhjelmaTesti {
protected:
    QString polku(const QString& nimi) const { return yritysKansio() + nimi; }

    static void kirjoita(const QString& polku, const QByteArray& tavut)
    {
        QFile f(polku);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(tavut);
    }
    static QByteArray lue(const QString& polku)
    {
        QFile f(polku);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<puuttuu>");
    }
    // Names in a folder, for spotting files left behind.
    static QStringList nimet(const QString& kansio)
    {
        return QDir(kansio).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }
};

} // namespace testtuki

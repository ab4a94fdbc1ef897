#pragma once
// Companies under a root for the company list's tests: folders with their
// perus.oma (and muunnett.oma for a converted one), and the rows the list
// database holds.

#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "shared/state/koukut.h"
#include "shell/companies/yritysluettelo.h"
#include "shell/startup/yleisrutiinit.h"
#include "support/ohjelmatesti.h"

#include <QDir>
#include <QStringList>

namespace testtuki {

class YritysluetteloTesti : public OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        kolvek::AsetaKaynnistysarvot();
        // The fixture's own company folder is no company of these tests.
        QDir(yritysKansio()).removeRecursively();
    }
    void TearDown() override
    {
        kolvek::se_AsetaYritysluettelonLuontiKuuntelija({});
        OhjelmaTesti::TearDown();
    }

    // A company folder under the root with its perus.oma lines (none: no
    // file); answers the folder with its "/".
    QString yritys(const QString& juuri, const QString& kansio, const QStringList& perus, bool muunnettu = false)
    {
        const QString polku = juuri + kansio + u'/';
        QDir().mkpath(polku);
        if (!perus.isEmpty())
            kirjoitaTiedosto(polku + QStringLiteral("perus.oma"), (perus.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
        if (muunnettu)
            kirjoitaTiedosto(polku + QStringLiteral("muunnett.oma"), "TILA = valmis\r\n");
        return polku;
    }
    QString yritys(const QString& kansio, const QString& nimi, const QString& yksikko, bool muunnettu = false)
    {
        return yritys(ohjelmaKansio(), kansio,
                      {QStringLiteral("NIMI = ") + nimi, QStringLiteral("RAHAYKSIKKÖ = ") + yksikko}, muunnettu);
    }

    // The list database's rows, "name|folder|unit" each.
    static QStringList rivit(const QString& tietokanta)
    {
        jet::Database db = jet::OpenDatabase(tietokanta, false, true);
        jet::Recordset rs = db.OpenRecordset(QStringLiteral("Yritysluettelo"), jet::dbOpenSnapshot);
        QStringList r;
        while (!rs.Eof()) {
            r << rs(QStringLiteral("Yrityksen nimi")).Value().toStringOr() + u'|'
                     + rs(QStringLiteral("Hakemisto")).Value().toStringOr() + u'|'
                     + rs(QStringLiteral("Rahayksikko")).Value().toStringOr();
            rs.MoveNext();
        }
        db.Close();
        return r;
    }
};

} // namespace testtuki

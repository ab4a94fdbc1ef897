#include "payments/reader/ktltiedosto.h"

#include "platform/jet/database.h"
#include "platform/runtime/files.h"
#include "shared/database/tietokannat.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"

#include <QFileInfo>

namespace kolvek {

QStringList fe_KTLsarakkeet()
{
    return {
        QStringLiteral("[Tietuetunnus] TEXT (1)"),
        QStringLiteral("[Tilinumero] TEXT (14)"),
        QStringLiteral("[Kirjauspäivä] DATETIME"),
        QStringLiteral("[Maksupäivä] DATETIME"),
        QStringLiteral("[Arkistointitunnus] TEXT (16)"),
        QStringLiteral("[Viitenumero] TEXT (20)"),
        QStringLiteral("[Asiakas] TEXT (13)"),
        QStringLiteral("[Nimilähde] TEXT (1)"),
        QStringLiteral("[Markkaa] DOUBLE"),
        QStringLiteral("[Oikaisutunnus] TEXT (1)"),
        QStringLiteral("[Välitystapa] TEXT (1)"),
        QStringLiteral("[EpäonnSyy] TEXT (1)"),
        QStringLiteral("[Reskontratunniste] TEXT (255)"),
        QStringLiteral("[Tila] TEXT (255)"),
        QStringLiteral("[Laskunnumero] TEXT (255)"),
        QStringLiteral("[Kassa-ale pvm] TEXT (255)"),
        QStringLiteral("[Kassa-mk] TEXT (255)"),
        QStringLiteral("[Eräpäivä] TEXT (255)"),
        QStringLiteral("[Avoinna mk] DOUBLE"),
        QStringLiteral("[Monesko karhu] TEXT (255)"),
        QStringLiteral("[Suoritusta mk] DOUBLE"),
        QStringLiteral("[Kassa-aleksi mk] DOUBLE"),
        QStringLiteral("[Ylikoroksi mk] DOUBLE"),
        QStringLiteral("[Perintäkuluksi mk] DOUBLE"),
        QStringLiteral("[Ensuksi mk] DOUBLE"),
        QStringLiteral("[Avoimeksi mk] DOUBLE"),
    };
}

bool LuoKTLapuDB()
{
    return arvoSuojattu(0, "RsKTL", "LuoKTLapuDB", OsoitinPalautetaan, false, [] {
        const QString polku = YritysKansio + QStringLiteral("ktlapudb.tmp");
        KTLapuDB = polku;
        if (QFileInfo::exists(polku))
            vb::Kill(polku);
        jet::Database db = jet::CreateDatabase(polku, JetKieliasetus);
        const QString sarakkeet = fe_KTLsarakkeet().join(QLatin1Char(','));
        db.Execute(QStringLiteral("CREATE TABLE [KTL] (") + sarakkeet + QLatin1Char(')'));
        // Made here rather than by the separation, so that an empty file
        // still leaves both tables for the lists and the reports.
        db.Execute(QStringLiteral("CREATE TABLE [Löytymättömät] (") + sarakkeet + QLatin1Char(')'));
        db.Close();
        return true;
    });
}

KTLluenta fe_LueKTLrivit(const QStringList&, const QString&)
{
    return {};
}

bool PoimiKTLtiedot(const QString&)
{
    return false;
}

QString AnsiMuodossa(const QString& teksti)
{
    return teksti;
}

bool OikaiseKTLtiedot()
{
    return false;
}

bool EriytaLoytymattomat()
{
    return false;
}

QString KPtiliTilinumerosta(const QString&)
{
    return {};
}

void LueRaakaKTL(const QString&) {}

} // namespace kolvek

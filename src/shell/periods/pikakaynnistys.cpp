#include "shell/periods/pikakaynnistys.h"

#include "platform/forms/screen.h"
#include "platform/runtime/files.h"
#include "shared/database/aikaleima.h"
#include "shared/database/tietokannat.h"
#include "shared/errors/kaynnistyskerta.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/tiedostot.h"
#include "shared/values/paivat.h"
#include "shell/companies/sqlkyselyt.h"
#include "shell/periods/kaynnistys.h"
#include "shell/settings/perustiedot.h"
#include "shell/startup/ohjelmakansio.h"

namespace kolvek {

namespace {

QString kortistonPolku(const QString& asetus)
{
    if (asetus.contains(u'/') || asetus.contains(u'\\'))
        return asetus;
    return YritysKansio + asetus;
}

} // namespace

QString fe_PikakaynnistyksenKoodi(const QString& tyovaihe)
{
    if (tyovaihe == QLatin1String("asiakaskortisto"))
        return QStringLiteral("a");
    if (tyovaihe == QLatin1String("tuotekortisto"))
        return QStringLiteral("t");
    if (tyovaihe == QLatin1String("pikakortisto"))
        return QStringLiteral("p");
    if (tyovaihe == QStringLiteral("laskunsyöttö"))
        return QStringLiteral("l");
    if (tyovaihe == QLatin1String("myyntireskontra"))
        return QStringLiteral("r");
    return {};
}

void Pikakaynnistys(const QString& annettu, const QString& tyovaihe)
{
    suojattu(7461, "Kaynnistys", "Pikakaynnistys", OsoitinPalautetaan, [&] {
        const Kaynnistyskerta kerta;
        forms::setMousePointer(forms::vbHourglass);
        // The path as typed may spell the folder or the file in other
        // letters than the disk: every name made from it (the locks beside
        // the file, the work files) must be the one another workstation
        // makes, so the program keeps the disk's spelling from here on.
        const QString tietokanta = vb::resolvePath(annettu);
        YritysKansio = tietokanta.left(tietokanta.lastIndexOf(u'/')) + u'/';
        // A folder the program may not write in is told once, here.
        if (YrityskansioonKirjoitetaan()) {
            se_IniKirjoita(YritysKansio + QStringLiteral("tulpvm.oma"), QString(),
                           QStringLiteral("txtTulostuspaiva"), fe_Tanaan());
            AlustaSQLkysely();
            // A layout the program shipped and changed since, nobody's edit.
            se_PaivitaToimitetut(YritysKansio);
        }
        if (!LisaaKentatAsiakaskortistoihin())
            return;
        YritysNimi = fe_LueIniHiljaa(YritysKansio + QStringLiteral("perus.oma"), QString(), QStringLiteral("NIMI"));
        se_Aikaleima(YritysNimi, YritysKansio, QStringLiteral("alkoi"));
        // A company whose card files were never made has none to compact.
        for (const char* avain : {"ASIAKKAAT", "TUOTTEET"}) {
            const QString asetus = Perustieto(QString::fromLatin1(avain));
            if (!asetus.isEmpty() && fe_OnkoTiedosto(kortistonPolku(asetus)))
                TiivistaKaynnistyksessa(kortistonPolku(asetus));
        }
        // A database that does not open stops the start here, told once.
        if (!LaskutustietokantaAukeaa(tietokanta))
            return;
        TyovaiheetKaytossa = -1;
        LaskutusTietokannanPolku = tietokanta;
        if (!LisaaKentatOtsikoihin().value_or(false))
            return;
        TiivistaKaynnistyksessa(LaskutusTietokannanPolku);
        if (!vml_AlustaVarastonmuutosloki())
            return;
        YrityksenRahayksikko = Perustieto(QStringLiteral("RAHAYKSIKKÖ"));
        forms::setMousePointer(forms::vbDefault);
        AloitaTyovaihe(fe_PikakaynnistyksenKoodi(tyovaihe));
    });
}

} // namespace kolvek

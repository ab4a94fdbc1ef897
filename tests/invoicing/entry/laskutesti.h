#pragma once
// The fixture of invoice entry's tests: a company with its default basic
// settings and a customer card file whose Maksuehdot has the four terms of a
// new file, the work databases in the test's temporary folder, a main window
// for frmLasku, and recorders in the hooks the new document reaches.

#include "invoicing/database/laskutuskanta.h"
#include "invoicing/entry/asiakirja.h"
#include "platform/forms/mdi.h"
#include "platform/jet/database.h"
#include "shared/database/tietokannat.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shell/settings/perustiedot.h"
#include "support/ohjelmatesti.h"
#include "support/testilomakkeet.h"

#include <QStringList>

namespace testtuki {

class LaskuTesti : public OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        asetaYrityksenKansiot();
        mallikannat();
        kolvek::TilapaisKansio = tilapaisKansio();
        kolvek::YritysNimi = QStringLiteral("Testi Oy");
        luoAsiakaskortisto(asiakaskortisto());
        // An empty billing database: a company without lsno.oma asks it.
        kolvek::LaskutusTietokannanPolku = yritysKansio() + QStringLiteral("laskut.zeb");
        ASSERT_TRUE(kolvek::LuoSaveTietokantaNyt(kolvek::LaskutusTietokannanPolku));
        // The launcher makes the rows' work database before the window.
        kolvek::LuoTuoteriviApuTietokantaNyt();
        kolvek::LaskeErapaiva.aseta([this] { kutsut << QStringLiteral("LaskeErapaiva"); });
        kolvek::TuotelistaTuotekortistoon.aseta([this] { kutsut << QStringLiteral("TuotelistaTuotekortistoon"); });
        forms::MdiForm& paa = forms::get<frmMDI>();
        paa.setClientSize(15000, 10000);
        paa.Show();
    }

    // The default basic settings name this file as ASIAKKAAT.
    QString asiakaskortisto() const { return yritysKansio() + QStringLiteral("asiakas.zoc"); }

    static void luoAsiakaskortisto(const QString& polku, bool ehdot = true)
    {
        jet::Database kanta = jet::CreateDatabase(polku, kolvek::JetKieliasetus);
        kanta.Execute(QStringLiteral("CREATE TABLE Asiakkaat (Numero TEXT (255), Nimi TEXT (255), Lisänimi TEXT "
                                     "(255), Osoite TEXT (255))"));
        kanta.Execute(QStringLiteral("CREATE TABLE Maksuehdot (Koodi TEXT (255), Teksti TEXT (255))"));
        if (ehdot) {
            kanta.Execute(QStringLiteral("INSERT INTO Maksuehdot VALUES ('1', '14 vrk netto')"));
            kanta.Execute(QStringLiteral("INSERT INTO Maksuehdot VALUES ('2', '7 vrk netto')"));
        }
        kanta.Close();
    }

    // The default settings with the VAT rates the sums of these tests were
    // worked out with: 22, 17 and 8, the default code 22. A test of a new
    // company's own rates writes the defaults again.
    void mallikannat()
    {
        kolvek::LuoOletusPerustiedot();
        asetaPerustieto(QStringLiteral("OLETUSALVKOODI"), QStringLiteral("22"));
        asetaPerustieto(QStringLiteral("KANTA1"), QStringLiteral("22"));
        asetaPerustieto(QStringLiteral("KANTA2"), QStringLiteral("17"));
        asetaPerustieto(QStringLiteral("KANTA3"), QStringLiteral("8"));
    }

    // A basic setting put in front of the defaults (the first non-empty
    // value of a key wins).
    void asetaPerustieto(const QString& avain, const QString& arvo)
    {
        const QString polku = yritysKansio() + QStringLiteral("perus.oma");
        if (lueTiedosto(polku).isEmpty())
            kolvek::LuoOletusPerustiedot();
        const QString rivi = avain + QStringLiteral(" = ") + arvo + QStringLiteral("\r\n");
        kirjoitaTiedosto(polku, rivi.toLatin1() + lueTiedosto(polku));
    }

    QStringList kutsut;
};

} // namespace testtuki

#pragma once
// A company as the program makes one, for the tests of the shipped layout
// templates: the program folder prepared with what the program ships, the
// new company's basic settings with its own details (address, business ID,
// VAT number, an IBAN), its bank barcode settings and the root's templates
// copied in. Nothing is written by hand.

#include "shared/settings/asetustiedostot.h"
#include "shared/state/ohjelmatila.h"
#include "shell/companies/frmLuoUusiYritys.h"
#include "shell/startup/ohjelmakansio.h"

namespace testtuki {

inline void uusiYritysOmillaTiedoilla()
{
    using namespace kolvek;
    se_ValmisteleOhjelmakansio(OhjelmaKansio);
    UudenYrityksenTiedot t;
    t.nimi = QStringLiteral("Kolvek Testi Oy");
    t.osoite = QStringLiteral("Testitie 2 B");
    t.paikka = QStringLiteral("00100 HELSINKI");
    t.puh1 = QStringLiteral("puh 09 123 4567");
    t.pankki[0] = QStringLiteral("FI21 1234 5600 0007 85");
    t.alvrek = QStringLiteral("ALV-nro FI12345678");
    t.lytunnus = QStringLiteral("Y-tunnus 1234567-8");
    t.kaupparek = QStringLiteral("Kaupparekisteri 123.456");
    t.rahayksikko = QStringLiteral("EURO");
    KorvaaTiedostoRiveilla(YritysKansio + QStringLiteral("perus.oma"), fe_UudenYrityksenPerustiedot(t, YritysKansio));
    KorvaaTiedostoRiveilla(YritysKansio + QStringLiteral("viivakdi.oma"), fe_UudenYrityksenViivakoodi());
    se_KopioiJuurenLomakesovitukset(YritysKansio);
}

// The reminder letter's layout as the program shipped it before its round
// text moved under the rows, byte for byte (ANSI, CR LF).
inline QByteArray aiempiMaksumuistutus()
{
    QStringList rivit{
        "@LASKUTTAJANNIMI                            MAKSUMUISTUTUS",
        "@LASKUTTAJANOSOITE",
        "@LASKUTTAJANPAIKKA",
        "@LASKUTTAJANPUH1",
        "",
        "@ASIAKKAANNIMI                              Päivämäärä      @KÄSITTELYPÄIVÄ",
        "@ASIAKKAANLISÄNIMI                          Asiakasnumero   @ASIAKASNUMERO",
        "@ASIAKKAANOSOITE                            Viivästyskorko  @KORKOPROSENTTI",
        "@ASIAKKAANPAIKKA",
        "",
        "",
        "@PERINTÄTEKSTI",
        "",
        "",
        "",
        "@MUISTUTUSOTSIKOT",
        "---",
    };
    for (int i = 0; i < 28; ++i)
        rivit << QStringLiteral("@MUISTUTUSRIVI");
    rivit << "" << "<Maksakaa tilillemme alla; käyttäkää maksaessanne laskun viitenumeroa.>" << "---"
          << "@LASKUTTAJANNIMI            @LASKUTTAJANLY            IBAN @LASKUTTAJANIBAN1"
          << "@LASKUTTAJANOSOITE          @LASKUTTAJANALVREK        BIC  @LASKUTTAJANBIC1"
          << "@LASKUTTAJANPAIKKA          @LASKUTTAJANPUH1          @LASKUTTAJANKAUPPAREK";
    return (rivit.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

// What the company's own details print as, on every document.
inline QStringList myyjanTiedot()
{
    return {"Kolvek Testi Oy", "Testitie 2 B", "00100 HELSINKI", "Y-tunnus 1234567-8", "ALV-nro FI12345678",
            "FI21 1234 5600 0007 85", "NDEAFIHH"};
}

} // namespace testtuki

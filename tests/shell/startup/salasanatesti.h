#pragma once
// Fixture of the login and password-dialog tests: the program fixture with
// the start-up values, the password files in the test's program folder, and
// the login prompt answered through the test seams.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/form.h"
#include "platform/forms/seams.h"
#include "shared/state/ohjelmatila.h"
#include "shell/startup/frmSalasana.h"
#include "shell/startup/kirjautuminen.h"
#include "shell/startup/yleisrutiinit.h"
#include "support/ohjelmatesti.h"

#include <QHash>
#include <optional>

namespace testtuki {

class SalasanaTesti : public OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        kolvek::AsetaKaynnistysarvot();
    }

    const QString Vaara = QStringLiteral("Väärä salasana. En voi käynnistää ohjelmaa.");

    QString tiedosto(const char* nimi) const { return ohjelmaKansio() + QString::fromLatin1(nimi); }
    void kirjoita(const char* nimi, const QString& rivi)
    {
        kirjoitaTiedosto(tiedosto(nimi), rivi.toLatin1() + "\r\n");
    }
    // The password files as the dialog would leave them; "" = not set.
    void asetaSalasanat(const QString& paa, const std::optional<QString>& vaihto = std::nullopt,
                        const std::optional<QString>& tilastot = std::nullopt)
    {
        kirjoita(kolvek::PaaSalasanatiedosto, tallennusmuoto(paa));
        if (vaihto)
            kirjoita(kolvek::VaihtoehtoinenSalasanatiedosto, tallennusmuoto(*vaihto));
        if (tilastot)
            kirjoita(kolvek::TilastoSallittuTiedosto, *tilastot);
    }

    // A slow hash is made once per password for the whole test program.
    static QString tallennusmuoto(const QString& salasana)
    {
        static QHash<QString, QString> tehdyt;
        auto i = tehdyt.find(salasana);
        if (i == tehdyt.end())
            i = tehdyt.insert(salasana, kolvek::fe_SalasananTallennusmuoto(salasana));
        return *i;
    }

    // The prompt answers with the text and "&OK", or is closed without it.
    static void vastaaKehotteeseen(const std::optional<QString>& teksti)
    {
        forms::seams::setModalDriver(QStringLiteral("frmSalasana"), [teksti](forms::Form& f) {
            auto& s = static_cast<kolvek::frmSalasana&>(f);
            if (teksti) {
                s.txtSalasana->setText(*teksti);
                s.cmdOK->press();
            } else {
                forms::Unload(s);
            }
        });
    }

    // Logs in as the start would, with the text typed at the prompt.
    bool kirjaudu(const std::optional<QString>& kirjoitettu)
    {
        kolvek::NollaaOhjelmatila();
        if (kirjoitettu)
            vastaaKehotteeseen(*kirjoitettu);
        return kolvek::SaaKaynnistaa();
    }

    // The three password files side by side, for checking that none changed.
    QByteArray tiedostot() const
    {
        return lueTiedosto(tiedosto(kolvek::PaaSalasanatiedosto)) + "|"
               + lueTiedosto(tiedosto(kolvek::VaihtoehtoinenSalasanatiedosto)) + "|"
               + lueTiedosto(tiedosto(kolvek::TilastoSallittuTiedosto));
    }
};

} // namespace testtuki

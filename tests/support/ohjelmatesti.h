#pragma once
// The program test fixture: every fixture that touches the program state
// derives from it. Each test starts as a just-loaded program in its own
// folders: the whole program state reset, every hook empty, the test seams
// on (an unexpected box or dialog fails the test), every error report
// collected into `raportit`, the repair-step listener off, the settings
// writers' lock wait as the program's own, the PDF printer
// writing into the test's temporary folder, and the platform's program-wide
// values (mouse pointer, lock keys, clipboard, open databases, the
// application's title) as at a start. At the end a box answer never taken,
// or a report the test never looked at, fails it.
//
// A test that needs the shell's start-up values calls AsetaKaynnistysarvot()
// itself.

#include "platform/forms/application.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/keys.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/printer/printerobject.h"
#include "platform/runtime/environment.h"
#include "shared/database/tietokannat.h"
#include "shared/errors/virheraportti.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "support/kansiot.h"
#include "support/raportit.h"
#include "support/saumat.h"

#include <gtest/gtest.h>

namespace testtuki {

class OhjelmaTesti : public KansioTesti {
protected:
    void SetUp() override
    {
        KansioTesti::SetUp();
        m_sovelluksenOtsikko = vb::appTitle();
        avaaSaumat();
        alkutilaan();
        raportit.clear();
        kolvek::se_AsetaVirheraportinKuuntelija([this](const kolvek::Virheraportti& r) { raportit.lisaa(r); });
    }

    void TearDown() override
    {
        for (const kolvek::Virheraportti& r : raportit.nakemattomat())
            ADD_FAILURE() << "Raportti jäi katsomatta: " << raporttirivi(r).toStdString() << " (" << r.numero << " "
                          << r.kuvaus.toStdString() << ")";
        // Forms go first: their Data controls hold record sets.
        suljeSaumat();
        kolvek::se_AsetaVirheraportinKuuntelija({});
        alkutilaan();
        // A window that names the company in the application's title.
        vb::setAppTitle(m_sovelluksenOtsikko);
        KansioTesti::TearDown();
    }

    // The program's folders as the start-up would set them for a company:
    // the program folder and the company folder of this test.
    void asetaYrityksenKansiot()
    {
        kolvek::OhjelmaKansio = ohjelmaKansio();
        kolvek::YritysKansio = yritysKansio();
    }

    QString pdfKansio() const { return tilapaisKansio() + QStringLiteral("pdf/"); }

    Raportit raportit;

private:
    QString m_sovelluksenOtsikko;

    void alkutilaan()
    {
        kolvek::NollaaOhjelmatila();
        kolvek::TyhjennaKoukut();
        kolvek::se_AsetaKorjauksenVaiheKuuntelija({});
        kolvek::se_PalautaLukonOdotus();
        jet::CloseAllDatabases();
        printer::resetForTests(pdfKansio());
        forms::CommonDialog::setPrinterDialog({});
        forms::setMousePointer(forms::vbDefault);
        const bool lukot[4] = {false, true, true, false};
        for (int i = 0; i < 4; ++i)
            forms::setLockKeyState(static_cast<forms::LockKey>(i), lukot[i]);
        forms::clipboardClear();
        forms::setClipboardTextLimit(0);
    }
};

} // namespace testtuki

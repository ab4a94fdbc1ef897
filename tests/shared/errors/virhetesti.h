#pragma once
// Fixture of the error reporter's tests: the test's own folders, a fresh
// program state, no report listener (the real problem window is shown and
// driven through the modal-form seam), the PDF printer, and the error log
// read back in its code page.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/forms/seams.h"
#include "platform/printer/printerobject.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/error.h"
#include "shared/errors/virheraportti.h"
#include "shared/state/ohjelmatila.h"
#include "shell/startup/frmPulma.h"
#include "support/kansiot.h"
#include "support/saumat.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace testtuki {

class VirheTesti : public KansioTesti {
protected:
    void SetUp() override
    {
        KansioTesti::SetUp();
        kolvek::NollaaOhjelmatila();
        kolvek::se_AsetaVirheraportinKuuntelija({});
        kolvek::AsetaPulmanLopetus({});
        avaaSaumat();
        printer::resetForTests(tilapaisKansio() + QStringLiteral("pdf/"));
        forms::setMousePointer(forms::vbDefault);
    }

    void TearDown() override
    {
        suljeSaumat();
        kolvek::AsetaPulmanLopetus({});
        kolvek::NollaaOhjelmatila();
        forms::setMousePointer(forms::vbDefault);
        KansioTesti::TearDown();
    }

    static void asetaVirhe(int numero, const QString& kuvaus)
    {
        vb::Err().set(vb::Error(numero, kuvaus));
    }

    // The error log as text; "" when there is none.
    QString loki() const
    {
        return vb::decode(lueTiedosto(kolvek::fe_VirhelokinPolku()), vb::CodePage::Ansi1252);
    }

    // What the problem window showed, one item per show.
    struct Nakyma {
        QString pulma;
        QString url;
        QString otsikko;
    };
    QList<Nakyma> nakymat;

    // Registers a driver that notes what the window shows, runs `lisaksi`
    // and, unless the window is gone by then, presses "&OK".
    void ajaPulma(std::function<void(kolvek::frmPulma&)> lisaksi = {})
    {
        forms::seams::setModalDriver(QStringLiteral("frmPulma"), [this, lisaksi](forms::Form& f) {
            auto& pulma = static_cast<kolvek::frmPulma&>(f);
            nakymat.append({pulma.lblPulma->caption(), pulma.lblUrl->caption(), pulma.caption()});
            QPointer<forms::Form> elossa(&f);
            if (lisaksi)
                lisaksi(pulma);
            if (elossa && elossa->visible())
                pulma.cmdOK->press();
        });
    }
};

} // namespace testtuki

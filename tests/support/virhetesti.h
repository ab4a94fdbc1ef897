#pragma once
// Fixture of the error reporter's tests: the program fixture without the
// report listener (the reporter logs and shows), the problem-window hook
// recording what it was given, and the error log read back as its viewer reads it.

#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/forms/seams.h"
#include "platform/printer/printerobject.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/error.h"
#include "shared/errors/virheraportti.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "support/ohjelmatesti.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <functional>

namespace testtuki {

class VirheTesti : public OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        kolvek::se_AsetaVirheraportinKuuntelija({});
        kolvek::NaytaPulma.aseta([this](const QString& pulma, const QString& url) {
            nakymat.append({pulma, url, QString()});
            if (pulmanAikana)
                pulmanAikana();
        });
    }

    static void asetaVirhe(int numero, const QString& kuvaus)
    {
        vb::Err().set(vb::Error(numero, kuvaus));
    }

    // The error log as text, as its viewer reads it; "" when there is none.
    QString loki() const
    {
        return vb::decodeDetected(lueTiedosto(kolvek::fe_VirhelokinPolku()));
    }

    // What the problem window was given to show, one item per show.
    struct Nakyma {
        QString pulma;
        QString url;
        QString otsikko;
    };
    QList<Nakyma> nakymat;
    // Runs while the problem window is being shown.
    std::function<void()> pulmanAikana;
};

} // namespace testtuki

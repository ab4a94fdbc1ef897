#pragma once
// The option dialogs' tests: invoice entry's company, a modal dialog driven
// through the seams, and a picture of the dialog kept for a look.

#include "invoicing/entry/laskutesti.h"
#include "platform/forms/seams.h"
#include "support/kansiot.h"

#include <QCoreApplication>
#include <functional>

namespace testtuki {

class ValintaTesti : public LaskuTesti {
protected:
    // Runs avaa() with the driver answering the form of that name.
    template<class Lomake>
    void aja(const std::function<void()>& avaa, const std::function<void(Lomake&)>& ajuri)
    {
        const QString nimi = forms::get<Lomake>().name();
        forms::seams::setModalDriver(nimi, [ajuri](forms::Form& f) { ajuri(static_cast<Lomake&>(f)); });
        avaa();
        forms::seams::clearModalDriver(nimi);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static void kuva(forms::Form& f, const QString& nimi)
    {
        if (const QString k = kuvaKansio(QStringLiteral("valinnat")); !k.isEmpty())
            forms::seams::screenshot(&f, k + nimi + QStringLiteral(".png"));
    }
};

} // namespace testtuki

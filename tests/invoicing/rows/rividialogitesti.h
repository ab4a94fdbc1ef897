#pragma once
// The fixture of the row arithmetic's option dialogs: a company folder, a
// modal run of a dialog with a driver, and its picture when the run asks
// for pictures (KOLVEK_TULOSTE names the folder).

#include "invoicing/entry/laskutesti.h"
#include "platform/forms/form.h"
#include "platform/forms/seams.h"

#include <QCoreApplication>
#include <QDir>
#include <functional>

namespace testtuki {

class RiviDialogiTesti : public LaskuTesti {
protected:
    void TearDown() override
    {
        for (const QString& nimi : m_ajetut)
            forms::seams::clearModalDriver(nimi);
        LaskuTesti::TearDown();
    }

    // Shows the dialog modally; the driver fills it and presses a button.
    template <class Lomake>
    void aja(const std::function<void(Lomake&)>& ohjaa)
    {
        Lomake& lomake = forms::get<Lomake>();
        m_ajetut << lomake.name();
        forms::seams::setModalDriver(lomake.name(),
                                     [ohjaa](forms::Form& f) { ohjaa(static_cast<Lomake&>(f)); });
        lomake.Show(forms::vbModal);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static void kuvaa(forms::Form& lomake)
    {
        const QString kansio = QString::fromLocal8Bit(qgetenv("KOLVEK_TULOSTE"));
        if (kansio.isEmpty())
            return;
        QDir().mkpath(kansio);
        forms::seams::screenshot(&lomake, kansio + u'/' + lomake.name() + QStringLiteral(".png"));
    }

    QString tiedosto(const QString& nimi) const { return yritysKansio() + nimi; }

private:
    QStringList m_ajetut;
};

} // namespace testtuki

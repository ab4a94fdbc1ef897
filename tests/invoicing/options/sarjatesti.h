#pragma once
// The serial invoicing dialogs' tests: a dialog shown as the serial run
// shows it, and the customer card file's columns its lists should hold.

#include "invoicing/options/valintatesti.h"
#include "platform/forms/lists.h"

namespace testtuki {

class SarjaTesti : public ValintaTesti {
protected:
    template<class Lomake>
    void nayta(const std::function<void(Lomake&)>& ajuri)
    {
        aja<Lomake>([] { forms::get<Lomake>().Show(forms::vbModal); }, ajuri);
    }

    static QStringList rivit(const forms::ComboBox* c)
    {
        QStringList r;
        for (int i = 0; i < c->listCount(); ++i)
            r << c->list(i);
        return r;
    }

    const QStringList sarakkeet{"", "Numero", "Nimi", "Lisänimi", "Osoite"};
};

} // namespace testtuki

#include "journals/database/pvkdialogi.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/paivat.h"

namespace kolvek {

void PvkPaivaPoistuu(forms::TextBox& paiva)
{
    if (!paiva.text().isEmpty())
        paiva.setText(fe_tunnistapvm(paiva.text()));
}

void PvkDialogiOK(forms::Form& dialogi, const forms::TextBox& alkaen, const forms::TextBox& paattyen,
                  const QString& tilatiedosto, const std::function<void()>& lukonAlla,
                  const std::function<void()>& eiTallennettu)
{
    if (alkaen.text().isEmpty()) {
        forms::MsgBox(QStringLiteral("Anna alkaen-päivä"));
        return;
    }
    if (paattyen.text().isEmpty()) {
        forms::MsgBox(QStringLiteral("Anna päättyen-päivä"));
        return;
    }
    if (eiTallennettu) {
        const bool tallennettu = kasitellen(
            [&] {
                se_KirjoitaOletustekstit(tilatiedosto, dialogi, lukonAlla);
                return true;
            },
            [] { return false; });
        Peruttu = tallennettu ? 0 : -1;
        dialogi.Hide();
        if (!tallennettu)
            eiTallennettu();
        return;
    }
    if (lukonAlla)
        se_TallennaOletustekstit(tilatiedosto, dialogi, lukonAlla);
    else
        se_TallennaOletustekstit(tilatiedosto, dialogi);
    Peruttu = 0;
    dialogi.Hide();
}

void PvkDialogiPeruuta(forms::Form& dialogi)
{
    Peruttu = -1;
    dialogi.Hide();
}

} // namespace kolvek

/*
 * Handles leaving a date box, accepting and cancelling for the journal dialogs, which pass in
 * their own controls and settings file. Accepting checks the two dates and then the folder of the
 * journal path, and each failed check leaves the dialog open. After that the state is saved,
 * Peruttu is set and the dialog is hidden, in that order, because the runs read Peruttu as soon as
 * the modal Show returns.
 */
#include "journals/database/pvkdialogi.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/runtime/files.h"
#include "platform/runtime/folders.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/dialogitila.h"
#include "shared/settings/yrityspolut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/paivat.h"

#include <QFileInfo>

namespace kolvek {

namespace {

// A journal's file in a folder that is not there (a company copied from
// another machine, a drive gone): told naming the box that sets it, and
// the dialog stays for another path.
bool polunKansioOlemassa(forms::Form& dialogi)
{
    // The box is looked up by name, so a dialog without a txtPolku, or with an empty one, passes
    // this check.
    forms::Control* c = dialogi.control(QStringLiteral("txtPolku"));
    auto* polku = c ? c->as<forms::TextBox>() : nullptr;
    if (!polku || polku->text().trimmed().isEmpty())
        return true;
    // Only the folder part is tested: the journal file itself need not exist yet.
    const QString kansio = QFileInfo(vb::mapPath(polku->text().trimmed())).absolutePath();
    if (vb::folderExists(kansio))
        return true;
    // The path label goes by one of two names, and its caption tells the user which box to
    // correct. With neither found, the message is made with an empty caption.
    forms::Control* s = dialogi.control(QStringLiteral("lblPolkuOtsikko"));
    if (!s)
        s = dialogi.control(QStringLiteral("lblPolku"));
    auto* seloste = s ? s->as<forms::Label>() : nullptr;
    forms::MsgBox(QStringLiteral("Kansiota ") + kansio + QStringLiteral(" ei ole, joten päiväkirjaa ei voi tallentaa sinne.")
                      + fe_MissaPolkuAsetetaan(dialogi.caption(), {}, seloste ? seloste->caption() : QString()),
                  forms::vbExclamation);
    polku->setFocus();
    return false;
}

} // namespace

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
    if (!polunKansioOlemassa(dialogi))
        return;
    // Here a failed save is caught and turned into false, and the run is cancelled through
    // Peruttu. The dialog is hidden before eiTallennettu is called, so its message comes after the
    // dialog has gone.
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

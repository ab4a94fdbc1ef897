/*
 * Asks for a period and opens the payments view for it. The boxes come from LuoJaksokentat and are
 * kept in suorjaks.oma, a file that also holds an account from another dialog, so unloading has to
 * carry that value across the save. OK opens the view when both dates pass; Peruuta hides the
 * dialog.
 */
#include "ledger/dialogs/frmSuorJakso.h"

#include "ledger/dialogs/jaksokentat.h"
#include "ledger/views/suoritukset.h"
#include "platform/forms/msgbox.h"
#include "platform/runtime/dates.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/ohjelmatila.h"

#include <tuple>

namespace kolvek {

namespace {

const char* const Lomake = "frmSuorJakso";

QString tilatiedosto()
{
    return YritysKansio + QStringLiteral("suorjaks.oma");
}

} // namespace

frmSuorJakso::frmSuorJakso() : Form(QStringLiteral("frmSuorJakso"))
{
    setCaption(QStringLiteral("Suoritukset jaksolta"));
    setClientSize(5160, 1740);
    // Assigns just the Jaksokentat part of the object, which fills all six inherited pointers at
    // once.
    static_cast<Jaksokentat&>(*this) = LuoJaksokentat(client());
    std::tie(cmdOK, cmdPeruuta) = LuoJaksonPainikkeet(client(), 1140);
    cmdOK->Click.connect(this, &frmSuorJakso::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmSuorJakso::cmdPeruuta_Click);
}

void frmSuorJakso::Form_Load()
{
    // The restored dates are replaced.
    se_LueOletustekstit(tilatiedosto(), *this);
    EhdotaEdellistaKuukautta(*txtAlku, *txtLoppu);
}

void frmSuorJakso::Form_Unload(int&)
{
    // The file is written anew from this dialog's boxes: the account that
    // frmSuorTili carries over in the same file is put back.
    const QString tili = fe_LueIniHiljaa(tilatiedosto(), QString(), QStringLiteral("txtKpTili"));
    // Has to come after the reading above: once the file is rewritten, the account can no longer
    // be read from it.
    se_TallennaOletustekstit(tilatiedosto(), *this);
    // The same null section and key as in the reading, so the account returns to its own place; an
    // empty one is not written.
    if (!tili.isEmpty())
        se_IniKirjoita(tilatiedosto(), QString(), QStringLiteral("txtKpTili"), tili);
}

void frmSuorJakso::cmdOK_Click()
{
    suojattu(22, Lomake, "cmdOK_Click", OsoitinPalautetaan, [this] {
        if (!JaksoAnnettu(*txtAlku, *txtLoppu))
            return;
        Hide();
        NaytaSuoritukset(txtAlku->text(), txtLoppu->text());
    });
}

void frmSuorJakso::cmdPeruuta_Click()
{
    suojattu(23, Lomake, "cmdPeruuta_Click", OsoitinPalautetaan, [this] { Hide(); });
}

void NaytaSuorJaksoNyt()
{
    forms::get<frmSuorJakso>().Show(forms::vbModal);
}

} // namespace kolvek

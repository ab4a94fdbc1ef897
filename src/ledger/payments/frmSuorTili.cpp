/*
 * Asks for a period and an account, then opens the payments-by-account view with them.
 * KysySuorituksetTileittain drives one round: loading fills the fields, a button hides the window,
 * and unloading stores the texts.
 */
#include "ledger/payments/frmSuorTili.h"

#include "ledger/dialogs/jaksokentat.h"
#include "ledger/payments/suoritussarja.h"
#include "platform/forms/msgbox.h"
#include "platform/runtime/dates.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"

#include <tuple>

namespace kolvek {

namespace {

// Joined without a separator, so YritysKansio must already end in one.
QString tilatiedosto()
{
    return YritysKansio + QStringLiteral("suorjaks.oma");
}

} // namespace

frmSuorTili::frmSuorTili() : Form(QStringLiteral("frmSuorTili"))
{
    setCaption(QStringLiteral("Suoritukset jaksolta"));
    setClientSize(5160, 2160);
    QWidget* c = client();
    // Copies the created period fields into the base part of this object; Form_Load and
    // cmdOK_Click reach txtAlku and txtLoppu through it.
    static_cast<Jaksokentat&>(*this) = LuoJaksokentat(c);
    lblKpTili = JaksonSeloste(c, QStringLiteral("lblKpTili"), QStringLiteral("pankkitilille"), 120, 1020, 1560);
    txtKpTili = new forms::TextBox(c, QStringLiteral("txtKpTili"));
    txtKpTili->move(1740, 960, 1320, 315);
    lblKpTiliEsim = JaksonSeloste(c, QStringLiteral("lblKpTiliEsim"), QStringLiteral("esim. 1730"), 3180, 1020, 1860);
    std::tie(cmdOK, cmdPeruuta) = LuoJaksonPainikkeet(c, 1560);
    cmdOK->Click.connect(this, &frmSuorTili::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmSuorTili::cmdPeruuta_Click);
}

void frmSuorTili::Form_Load()
{
    suojattu(0, "frmSuorTili", "Form_Load", OsoitinPalautetaan, [this] {
        // The stored texts come first, so that the previous month replaces any dates among them.
        se_LueOletustekstit(tilatiedosto(), *this);
        EhdotaEdellistaKuukautta(*txtAlku, *txtLoppu);
    });
}

void frmSuorTili::Form_Unload(int& cancel)
{
    (void)cancel;
    suojattu(0, "frmSuorTili", "Form_Unload", OsoitinPalautetaan,
             [this] { se_TallennaOletustekstit(tilatiedosto(), *this); });
}

void frmSuorTili::cmdOK_Click()
{
    suojattu(0, "frmSuorTili", "cmdOK_Click", OsoitinPalautetaan, [this] {
        // Without an accepted period the window stays open.
        if (!JaksoAnnettu(*txtAlku, *txtLoppu))
            return;
        // Hiding ends the modal showing but keeps the texts, which are read next.
        Hide();
        NaytaSuorituksetTileittain(txtAlku->text(), txtLoppu->text(), txtKpTili->text());
    });
}

void frmSuorTili::cmdPeruuta_Click()
{
    Hide();
}

void KysySuorituksetTileittain()
{
    frmSuorTili& f = forms::get<frmSuorTili>();
    // Returns after OK and cancel alike, so the texts are stored in both cases.
    f.Show(forms::vbModal);
    // Each opening starts from the file and the previous month again.
    forms::Unload(f);
}

} // namespace kolvek

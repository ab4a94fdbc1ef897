/*
 * Asks for a period and opens the list of what was invoiced in it, as single invoices or as totals
 * per customer. Loading restores the saved state and then proposes the previous month; unloading
 * saves the state again. Both opening buttons end in avaaLista and differ in the flag they pass,
 * while Peruuta just hides the dialog.
 */
#include "ledger/dialogs/frmLaskJakso.h"

#include "ledger/dialogs/jaksokentat.h"
#include "ledger/views/laskutetut.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/screen.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/ohjelmatila.h"

namespace kolvek {

namespace {

const char* const Lomake = "frmLaskJakso";

QString tilatiedosto()
{
    // The path is put together at each call, from the company folder in force at that moment. The
    // file name is appended directly, so YritysKansio has to end in a separator.
    return YritysKansio + QStringLiteral("laskjaks.oma");
}

} // namespace

frmLaskJakso::frmLaskJakso() : Form(QStringLiteral("frmLaskJakso"))
{
    setCaption(QStringLiteral("Laskutus jaksolta"));
    setClientSize(5160, 2160);
    QWidget* c = client();
    // This class has its own six pointers and does not derive from Jaksokentat, so the shared
    // boxes are copied over one by one.
    const Jaksokentat k = LuoJaksokentat(c);
    lblAlku = k.lblAlku;
    txtAlku = k.txtAlku;
    lblAlkuEsim = k.lblAlkuEsim;
    lblLoppu = k.lblLoppu;
    txtLoppu = k.txtLoppu;
    lblLoppuEsim = k.lblLoppuEsim;
    chkPE = new forms::CheckBox(c, QStringLiteral("chkPE"));
    chkPE->setCaption(QStringLiteral("Vain postiennakot"));
    chkPE->move(1740, 1000, 3000, 255);
    cmdOK = new forms::CommandButton(c, QStringLiteral("cmdOK"));
    cmdOK->setCaption(QStringLiteral("&OK"));
    cmdOK->setDefault(true);
    cmdOK->move(120, 1560, 1560, 405);
    cmdVainSaldot = new forms::CommandButton(c, QStringLiteral("cmdVainSaldot"));
    cmdVainSaldot->setCaption(QStringLiteral("Vain &saldot"));
    cmdVainSaldot->move(1800, 1560, 1560, 405);
    cmdPeruuta = new forms::CommandButton(c, QStringLiteral("cmdPeruuta"));
    cmdPeruuta->setCaption(QStringLiteral("&Peruuta"));
    cmdPeruuta->setCancel(true);
    cmdPeruuta->move(3480, 1560, 1560, 405);
    cmdOK->Click.connect(this, &frmLaskJakso::cmdOK_Click);
    cmdVainSaldot->Click.connect(this, &frmLaskJakso::cmdVainSaldo_Click);
    cmdPeruuta->Click.connect(this, &frmLaskJakso::cmdPeruuta_Click);
}

void frmLaskJakso::Form_Load()
{
    // Restore first, propose after: in the other order, dates saved in the file would replace the
    // proposal.
    se_LueOletustekstit(tilatiedosto(), *this);
    // The file keeps the check box; the dates are always the previous month.
    EhdotaEdellistaKuukautta(*txtAlku, *txtLoppu);
}

void frmLaskJakso::Form_Unload(int& cancel)
{
    (void)cancel;
    se_TallennaOletustekstit(tilatiedosto(), *this);
}

void frmLaskJakso::avaaLista(bool saldot)
{
    if (!JaksoAnnettu(*txtAlku, *txtLoppu))
        return;
    // Set after the check, so a refused period leaves the pointer alone. Nothing in this method
    // sets it back; both callers run it inside suojattu with OsoitinPalautetaan.
    forms::setMousePointer(forms::vbHourglass);
    const QString alku = txtAlku->text();
    const QString loppu = txtLoppu->text();
    Hide();
    NaytaLaskutetut(alku, loppu, chkPE->value() == forms::CheckBox::vbChecked, saldot);
}

void frmLaskJakso::cmdOK_Click()
{
    suojattu(22, Lomake, "cmdOK_Click", OsoitinPalautetaan, [this] { avaaLista(false); });
}

void frmLaskJakso::cmdVainSaldo_Click()
{
    suojattu(22, Lomake, "cmdVainSaldo_Click", OsoitinPalautetaan, [this] { avaaLista(true); });
}

void frmLaskJakso::cmdPeruuta_Click()
{
    suojattu(23, Lomake, "cmdPeruuta_Click", OsoitinPalautetaan, [this] { Hide(); });
}

void NaytaLaskJaksoNyt()
{
    forms::get<frmLaskJakso>().Show(forms::vbModal);
}

} // namespace kolvek

#include "ledger/dialogs/frmLaskJakso.h"

#include "ledger/views/laskutetut.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/format.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/ohjelmatila.h"

namespace kolvek {

namespace {

const char* const Lomake = "frmLaskJakso";

QString tilatiedosto()
{
    return YritysKansio + QStringLiteral("laskjaks.oma");
}

QString paivana(double paiva)
{
    return vb::Format(vb::Variant::fromDate(paiva), QStringLiteral("d.M.yyyy"));
}

} // namespace

frmLaskJakso::frmLaskJakso() : Form(QStringLiteral("frmLaskJakso"))
{
    setCaption(QStringLiteral("Laskutus jaksolta"));
    setClientSize(5160, 2160);
    QWidget* c = client();
    auto teksti = [c](const QString& nimi, const QString& sisalto, int x, int y, int leveys) {
        auto* l = new forms::Label(c, nimi);
        l->setCaption(sisalto);
        l->move(x, y, leveys, 255);
        return l;
    };
    lblAlku = teksti(QStringLiteral("lblAlku"), QStringLiteral("&Alkaen päivästä"), 120, 180, 1560);
    txtAlku = new forms::TextBox(c, QStringLiteral("txtAlku"));
    txtAlku->move(1740, 120, 1320, 315);
    lblAlkuEsim = teksti(QStringLiteral("lblAlkuEsim"), QStringLiteral("esim. 1.5.1997"), 3180, 180, 1860);
    lblLoppu = teksti(QStringLiteral("lblLoppu"), QStringLiteral("pää&ttyen päivään"), 120, 600, 1560);
    txtLoppu = new forms::TextBox(c, QStringLiteral("txtLoppu"));
    txtLoppu->move(1740, 540, 1320, 315);
    lblLoppuEsim = teksti(QStringLiteral("lblLoppuEsim"), QStringLiteral("esim. 31.5.1997"), 3180, 600, 1860);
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
    se_LueOletustekstit(tilatiedosto(), *this);
    // The file keeps the check box; the dates are always the previous month.
    const double tanaan = vb::Date();
    const double kuunAlku = vb::DateSerial(vb::Year(tanaan), vb::Month(tanaan), 1);
    txtAlku->setText(paivana(vb::DateAdd(QStringLiteral("m"), -1, kuunAlku)));
    txtLoppu->setText(paivana(kuunAlku - 1));
}

void frmLaskJakso::Form_Unload(int& cancel)
{
    (void)cancel;
    se_TallennaOletustekstit(tilatiedosto(), *this);
}

void frmLaskJakso::avaaLista(bool saldot)
{
    if (!vb::IsDate(txtAlku->text()) || !vb::IsDate(txtLoppu->text())) {
        forms::MsgBox(QStringLiteral("Anna alkaen- ja päättyen-kohtiin päivämäärät"));
        return;
    }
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

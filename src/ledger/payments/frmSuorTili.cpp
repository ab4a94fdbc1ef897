#include "ledger/payments/frmSuorTili.h"

#include "ledger/payments/suoritussarja.h"
#include "platform/forms/msgbox.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/format.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"

namespace kolvek {

namespace {

QString tilatiedosto()
{
    return YritysKansio + QStringLiteral("suorjaks.oma");
}

QString paivana(double paiva)
{
    return vb::Format(vb::Variant::fromDate(paiva), QStringLiteral("d.M.yyyy"));
}

} // namespace

frmSuorTili::frmSuorTili() : Form(QStringLiteral("frmSuorTili"))
{
    setCaption(QStringLiteral("Suoritukset jaksolta"));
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
    lblKpTili = teksti(QStringLiteral("lblKpTili"), QStringLiteral("pankkitilille"), 120, 1020, 1560);
    txtKpTili = new forms::TextBox(c, QStringLiteral("txtKpTili"));
    txtKpTili->move(1740, 960, 1320, 315);
    lblKpTiliEsim = teksti(QStringLiteral("lblKpTiliEsim"), QStringLiteral("esim. 1730"), 3180, 1020, 1860);
    cmdOK = new forms::CommandButton(c, QStringLiteral("cmdOK"));
    cmdOK->setCaption(QStringLiteral("&OK"));
    cmdOK->setDefault(true);
    cmdOK->move(1740, 1560, 1560, 405);
    cmdPeruuta = new forms::CommandButton(c, QStringLiteral("cmdPeruuta"));
    cmdPeruuta->setCaption(QStringLiteral("&Peruuta"));
    cmdPeruuta->setCancel(true);
    cmdPeruuta->move(3480, 1560, 1560, 405);
    cmdOK->Click.connect(this, &frmSuorTili::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmSuorTili::cmdPeruuta_Click);
}

void frmSuorTili::Form_Load()
{
    suojattu(0, "frmSuorTili", "Form_Load", OsoitinPalautetaan, [this] {
        se_LueOletustekstit(tilatiedosto(), *this);
        const double tanaan = vb::Date();
        const double kuunAlku = vb::DateSerial(vb::Year(tanaan), vb::Month(tanaan), 1);
        txtAlku->setText(paivana(vb::DateAdd(QStringLiteral("m"), -1, kuunAlku)));
        txtLoppu->setText(paivana(kuunAlku - 1));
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
        if (!vb::IsDate(txtAlku->text()) || !vb::IsDate(txtLoppu->text())) {
            forms::MsgBox(QStringLiteral("Anna alkaen- ja päättyen-kohtiin päivämäärät"));
            return;
        }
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
    f.Show(forms::vbModal);
    // Each opening starts from the file and the previous month again.
    forms::Unload(f);
}

} // namespace kolvek

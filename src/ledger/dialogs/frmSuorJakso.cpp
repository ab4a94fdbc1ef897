#include "ledger/dialogs/frmSuorJakso.h"

#include "ledger/views/suoritukset.h"
#include "platform/forms/msgbox.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/format.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/ohjelmatila.h"

namespace kolvek {

namespace {

const char* const Lomake = "frmSuorJakso";

QString tilatiedosto()
{
    return YritysKansio + QStringLiteral("suorjaks.oma");
}

QString paivana(double paiva)
{
    return vb::Format(vb::Variant::fromDate(paiva), QStringLiteral("d.M.yyyy"));
}

} // namespace

frmSuorJakso::frmSuorJakso() : Form(QStringLiteral("frmSuorJakso"))
{
    setCaption(QStringLiteral("Suoritukset jaksolta"));
    setClientSize(5160, 1740);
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
    cmdOK = new forms::CommandButton(c, QStringLiteral("cmdOK"));
    cmdOK->setCaption(QStringLiteral("&OK"));
    cmdOK->setDefault(true);
    cmdOK->move(1740, 1140, 1560, 405);
    cmdPeruuta = new forms::CommandButton(c, QStringLiteral("cmdPeruuta"));
    cmdPeruuta->setCaption(QStringLiteral("&Peruuta"));
    cmdPeruuta->setCancel(true);
    cmdPeruuta->move(3480, 1140, 1560, 405);
    cmdOK->Click.connect(this, &frmSuorJakso::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmSuorJakso::cmdPeruuta_Click);
}

void frmSuorJakso::Form_Load()
{
    // The restored dates are replaced: the previous calendar month, its
    // last day being day 0 of this month.
    se_LueOletustekstit(tilatiedosto(), *this);
    const double tanaan = vb::Date();
    const double kuunAlku = vb::DateSerial(vb::Year(tanaan), vb::Month(tanaan), 1);
    txtAlku->setText(paivana(vb::DateAdd(QStringLiteral("m"), -1, kuunAlku)));
    txtLoppu->setText(paivana(kuunAlku - 1));
}

void frmSuorJakso::Form_Unload(int&)
{
    // The file is written anew from this dialog's boxes: the account that
    // frmSuorTili carries over in the same file is put back.
    const QString tili = fe_LueIniHiljaa(tilatiedosto(), QString(), QStringLiteral("txtKpTili"));
    se_TallennaOletustekstit(tilatiedosto(), *this);
    if (!tili.isEmpty())
        se_IniKirjoita(tilatiedosto(), QString(), QStringLiteral("txtKpTili"), tili);
}

void frmSuorJakso::cmdOK_Click()
{
    suojattu(22, Lomake, "cmdOK_Click", OsoitinPalautetaan, [this] {
        if (!vb::IsDate(txtAlku->text()) || !vb::IsDate(txtLoppu->text())) {
            forms::MsgBox(QStringLiteral("Anna alkaen- ja päättyen-kohtiin päivämäärät"));
            return;
        }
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

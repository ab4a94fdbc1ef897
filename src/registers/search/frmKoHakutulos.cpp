#include "registers/search/frmKoHakutulos.h"

#include "shared/errors/virhesuoja.h"
#include "shell/startup/yleisrutiinit.h"

namespace kolvek {

frmKoHakutulos::frmKoHakutulos() : Form(QStringLiteral("frmKoHakutulos"))
{
    setCaption(QStringLiteral("Hakutulos"));
    setClientSize(9000, 4200);
    cmdValitse = new forms::CommandButton(this, QStringLiteral("cmdValitse"));
    cmdValitse->setCaption(QStringLiteral("&Valitse"));
    cmdValitse->move(60, 60, 1500, 375);
    cmdPeruuta = new forms::CommandButton(this, QStringLiteral("cmdPeruuta"));
    cmdPeruuta->setCaption(QStringLiteral("&Peruuta"));
    cmdPeruuta->move(1620, 60, 1500, 375);
    datHakutulos = new forms::DataControl(this, QStringLiteral("datHakutulos"));
    datHakutulos->setVisible(false);
    SSPanel1 = new forms::Panel(this, QStringLiteral("SSPanel1"));
    SSPanel1->move(0, 500, 9000, 3700);
    grdHakutulos = new forms::DataGrid(SSPanel1, QStringLiteral("grdHakutulos"));
    grdHakutulos->move(0, 0, 9000, 3700);
    grdHakutulos->setAllowAddNew(false);
    grdHakutulos->setAllowDelete(false);
    grdHakutulos->setDataSource(datHakutulos);
}

void frmKoHakutulos::Form_Load()
{
    suojattu(113, "frmKoHakutulos", "Form_Load", OsoitinPalautetaan, [this] { AlustaLomake(*this); });
}

} // namespace kolvek

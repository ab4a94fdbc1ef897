#include "registers/transfer/frmYhdistaTaulu.h"

#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"

namespace kolvek {

namespace {
const char* const Moduuli = "frmYhdistaTaulu";
}

frmYhdistaTaulu::frmYhdistaTaulu() : Form(QStringLiteral("frmYhdistaTaulu"))
{
    setCaption(QStringLiteral("Yhdistä kortisto"));
    setClientSize(4080, 3420);
    setHelpContextId(KortistoTila == QLatin1String("tuote") ? 48 : 33);
    Label1 = new forms::Label(this, QStringLiteral("Label1"));
    Label1->setCaption(QStringLiteral("Valitse yhdistettävä taulu"));
    Label1->move(240, 180, 3600, 255);
    lstTaulut = new forms::ListBox(this, QStringLiteral("lstTaulut"));
    lstTaulut->move(240, 480, 3600, 2160);
    cmdOK = OKPainike(this);
    cmdOK->move(600, 2820, 1335, 420);
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(2160, 2820, 1335, 420);
    cmdOK->Click.connect(this, &frmYhdistaTaulu::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmYhdistaTaulu::cmdPeruuta_Click);
    lstTaulut->DblClick.connect(this, &frmYhdistaTaulu::cmdOK_Click);
}

void frmYhdistaTaulu::cmdOK_Click()
{
    suojattu(0, Moduuli, "cmdOK_Click", OsoitinPalautetaan, [this] {
        YhdistettavaTaulu = lstTaulut->text();
        Hide();
    });
}

void frmYhdistaTaulu::cmdPeruuta_Click()
{
    suojattu(0, Moduuli, "cmdPeruuta_Click", OsoitinPalautetaan, [this] {
        YhdistettavaTaulu.clear();
        Hide();
    });
}

} // namespace kolvek

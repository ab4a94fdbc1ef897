#include "registers/modes/frmAvaaTaulu.h"

#include "platform/forms/screen.h"
#include "platform/runtime/folders.h"
#include "registers/modes/kortistotila.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"

namespace kolvek {

namespace {
const char* const Moduuli = "frmAvaaTaulu";
}

frmAvaaTaulu::frmAvaaTaulu() : Form(QStringLiteral("frmAvaaTaulu"))
{
    setCaption(QStringLiteral("Avaa kortisto"));
    setClientSize(4080, 3420);
    Label1 = new forms::Label(this, QStringLiteral("Label1"));
    Label1->setCaption(QStringLiteral("Valitse avattava taulu"));
    Label1->move(240, 180, 3600, 255);
    lstTaulut = new forms::ListBox(this, QStringLiteral("lstTaulut"));
    lstTaulut->move(240, 480, 3600, 2160);
    cmdOK = OKPainike(this);
    cmdOK->move(600, 2820, 1335, 420);
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(2160, 2820, 1335, 420);
    cmdOK->Click.connect(this, &frmAvaaTaulu::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmAvaaTaulu::cmdPeruuta_Click);
    lstTaulut->DblClick.connect(this, &frmAvaaTaulu::cmdOK_Click);
}

void frmAvaaTaulu::cmdOK_Click()
{
    suojattu(0, Moduuli, "cmdOK_Click", OsoitinPalautetaan, [this] {
        forms::setMousePointer(forms::vbHourglass);
        KortistoLahdetaulu = lstTaulut->text();
        Hide();
        vb::ChDir(YritysKansio);
        OtaKortistoKayttoonNyt(0);
        forms::setMousePointer(forms::vbDefault);
    });
}

void frmAvaaTaulu::cmdPeruuta_Click()
{
    suojattu(0, Moduuli, "cmdPeruuta_Click", OsoitinPalautetaan, [this] {
        KortistoTietokanta.clear();
        Hide();
    });
}

} // namespace kolvek

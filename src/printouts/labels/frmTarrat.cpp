/*
 * Asks for the label grid of a sheet and hands it to AkTarrat. NaytaTarratNyt stores the source
 * window's name in the shared TarrojenLahde and shows the form modally; the OK handler reads that
 * global back when it starts the printing, so it has to be set before Show.
 */
#include "printouts/labels/frmTarrat.h"

#include "platform/runtime/numbers.h"
#include "registers/labels/tarrat.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"

namespace kolvek {

frmTarrat::frmTarrat() : Form(QStringLiteral("frmTarrat"))
{
    setCaption(QStringLiteral("Tarrat"));
    setClientSize(4200, 2160);
    lblOhje = SijoitettuSeloste(this, QStringLiteral("lblOhje"), QStringLiteral("Montako tarraa on arkilla?"),
                                240, 180, 3720);
    lblSaroja = SijoitettuSeloste(this, QStringLiteral("lblSaroja"), QStringLiteral("rinnakkain"), 1200, 660, 1500);
    txtSaroja = SijoitettuKentta(this, QStringLiteral("txtSaroja"), 240, 660, 855);
    lblRiveja = SijoitettuSeloste(this, QStringLiteral("lblRiveja"), QStringLiteral("allekkain"), 1200, 1080, 1500);
    txtRiveja = SijoitettuKentta(this, QStringLiteral("txtRiveja"), 240, 1080, 855);
    cmdOK = OKPainike(this);
    cmdOK->move(1080, 1560, 1335, 420);
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(2625, 1560, 1335, 420);
    cmdOK->Click.connect(this, &frmTarrat::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmTarrat::cmdPeruuta_Click);
}

void frmTarrat::Form_Load()
{
    txtSaroja->setText(QStringLiteral("3"));
    txtRiveja->setText(QStringLiteral("7"));
}

void frmTarrat::cmdOK_Click()
{
    suojattu(0, "frmTarrat", "cmdOK_Click", OsoitinPalautetaan, [this] {
        // Val turns text without a leading number into 0. Both counts are read before Hide, so an
        // error in a conversion leaves the dialog on screen.
        const int sarakkeita = vb::CInt(vb::Val(txtSaroja->text()));
        const int riveja = vb::CInt(vb::Val(txtRiveja->text()));
        Hide();
        AkTarrat(sarakkeita, riveja, TarrojenLahde);
    });
}

void frmTarrat::cmdPeruuta_Click()
{
    // Unlike OK, this drops the form, so the next opening runs Form_Load and starts from 3 and 7
    // again.
    forms::Unload(this);
}

void NaytaTarratNyt(const QString& tarrojenLahde)
{
    frmTarrat& f = forms::get<frmTarrat>();
    TarrojenLahde = tarrojenLahde;
    f.Show(forms::vbModal);
}

} // namespace kolvek

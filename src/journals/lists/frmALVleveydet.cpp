/*
 * Lets the user set six column widths and keeps them in a file of the company's folder. Form_Load
 * fills the boxes from the file, OK writes them back, and fe_AlvSarakeleveydet reads the boxes
 * themselves, so the file reaches a list through the loaded form.
 */
#include "journals/lists/frmALVleveydet.h"

#include "platform/forms/basiccontrols.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"
#include "shared/values/luvut.h"

#include <QFile>

namespace kolvek {

namespace {

// The row spacing and the top of the first row also place the buttons and set the window's height.
constexpr int RivinVali = 375;
constexpr int Alku = 600;

} // namespace

QString fe_AlvLeveydetTiedosto()
{
    // No separator is added, so YritysKansio must end with one.
    return YritysKansio + QStringLiteral("alvlevey.oma");
}

frmALVleveydet::frmALVleveydet() : Form(QStringLiteral("frmALVleveydet"))
{
    setCaption(QStringLiteral("ALV-erittelylistan sarakkeiden leveydet"));
    setClientSize(4500, Alku + 6 * RivinVali + 720);
    lblVerokanta = SijoitettuSeloste(this, QStringLiteral("lblVerokanta"), QStringLiteral("Verokanta"), 240, 180, 1200);
    lblLeveys = SijoitettuSeloste(this, QStringLiteral("lblLeveys"), QStringLiteral("Leveys, cm"), 1600, 180, 1200);
    for (int i = 0; i < 6; ++i) {
        const int y = Alku + i * RivinVali;
        forms::Label* l = lblKanta.create(i, this);
        l->setCaption(QString::number(i + 1));
        l->move(480, y + 60, 600, 255);
        txtLeveys.create(i, this)->move(1600, y, 1000, KentanKorkeus);
    }
    const int napit = Alku + 6 * RivinVali + 180;
    cmdOK = OKPainike(this);
    cmdOK->move(1440, napit, 1335, 420);
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(2925, napit, 1335, 420);
    cmdOK->Click.connect(this, &frmALVleveydet::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmALVleveydet::cmdPeruuta_Click);
}

void frmALVleveydet::Form_Load()
{
    const QString tiedosto = fe_AlvLeveydetTiedosto();
    if (QFile::exists(tiedosto)) {
        // Returning here keeps the default of 2 from overwriting the saved widths.
        se_LueOletustekstit(tiedosto, *this);
        return;
    }
    for (int i = 0; i < 6; ++i)
        txtLeveys(i)->setText(QStringLiteral("2"));
}

void frmALVleveydet::cmdOK_Click()
{
    // Saving comes before Unload because the texts are taken from the form's controls.
    se_TallennaOletustekstit(fe_AlvLeveydetTiedosto(), *this);
    forms::Unload(*this);
}

void frmALVleveydet::cmdPeruuta_Click()
{
    forms::Unload(*this);
}

void NaytaALVleveydetNyt()
{
    forms::get<frmALVleveydet>().Show(forms::vbModal);
}

std::array<double, 6> fe_AlvSarakeleveydet()
{
    frmALVleveydet& ikkuna = forms::get<frmALVleveydet>();
    std::array<double, 6> leveydet{};
    // Box i gives width i, although its label shows i + 1.
    for (int i = 0; i < 6; ++i)
        leveydet[size_t(i)] = fe_yleisval(ikkuna.txtLeveys(i)->text());
    return leveydet;
}

} // namespace kolvek

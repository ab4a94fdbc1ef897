#include "shell/settings/frmTulostimenKysyminen.h"

#include "shared/settings/dialogitila.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"

namespace kolvek {

namespace {

QString tilatiedosto()
{
    return OhjelmaKansio + QStringLiteral("kysytulo.oma");
}

} // namespace

frmTulostimenKysyminen::frmTulostimenKysyminen() : Form(QStringLiteral("frmTulostimenKysyminen"))
{
    setCaption(QStringLiteral("Tulostimen kysyminen"));
    setClientSize(6600, 1500);
    chkKysyTulostin = new forms::CheckBox(this, QStringLiteral("chkKysyTulostin"));
    chkKysyTulostin->setCaption(
        QStringLiteral("kysy jokaisen paperitulosteen yhteydessä, mille kirjoittimelle tulostetaan"));
    chkKysyTulostin->move(240, 240, 6120, 300);
    cmdOK = OKPainike(this);
    cmdOK->move(3600, 840, 1335, 420);
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(5040, 840, 1335, 420);
    cmdOK->Click.connect(this, &frmTulostimenKysyminen::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmTulostimenKysyminen::cmdPeruuta_Click);
}

// The state reader and writer report their own failures.
void frmTulostimenKysyminen::Form_Load()
{
    se_LueOletustekstit(tilatiedosto(), *this);
}

void frmTulostimenKysyminen::cmdOK_Click()
{
    se_TallennaOletustekstit(tilatiedosto(), *this);
    forms::Unload(this);
}

void frmTulostimenKysyminen::cmdPeruuta_Click()
{
    forms::Unload(this);
}

} // namespace kolvek

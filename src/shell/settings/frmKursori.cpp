#include "shell/settings/frmKursori.h"

#include "platform/forms/screen.h"
#include "platform/runtime/error.h"
#include "shared/errors/virheraportti.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"

namespace kolvek {

namespace {

QString tilatiedosto()
{
    return YritysKansio + QStringLiteral("kursori.oma");
}

template <typename F>
void kasitellen(int kutsurivi, const char* rutiini, F&& runko)
{
    try {
        runko();
    } catch (...) {
        vb::Err().capture();
        forms::setMousePointer(forms::vbDefault);
        se_RaportoiVirhe(kutsurivi, QStringLiteral("frmKursori"), QString::fromUtf8(rutiini));
    }
}

} // namespace

frmKursori::frmKursori() : Form(QStringLiteral("frmKursori"))
{
    setCaption(QStringLiteral("Kursorin asetukset"));
    setClientSize(4800, 2160);
    Frame1 = new forms::Frame(this, QStringLiteral("Frame1"));
    Frame1->setCaption(QStringLiteral("Uudessa laskussa kursori palaa"));
    Frame1->move(120, 120, 4560, 1260);
    optLaskOs = new forms::OptionButton(Frame1, QStringLiteral("optLaskOs"));
    optLaskOs->setCaption(QStringLiteral("asiakkaan nimi -taulukkoon"));
    optLaskOs->move(240, 360, 4080, 300);
    optAsno = new forms::OptionButton(Frame1, QStringLiteral("optAsno"));
    optAsno->setCaption(QStringLiteral("asiakasnumero-kenttään"));
    optAsno->move(240, 780, 4080, 300);
    cmdOK = OKPainike(this);
    cmdOK->move(1800, 1560, 1335, 420);
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(3300, 1560, 1335, 420);
    cmdOK->Click.connect(this, &frmKursori::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmKursori::cmdPeruuta_Click);
}

void frmKursori::Form_Load()
{
    kasitellen(4094, "Form_Load", [this] { se_LueOletustekstit(tilatiedosto(), *this); });
}

void frmKursori::cmdOK_Click()
{
    kasitellen(8306, "cmdOK_Click", [this] {
        se_TallennaOletustekstit(tilatiedosto(), *this);
        forms::Unload(this);
    });
}

void frmKursori::cmdPeruuta_Click()
{
    kasitellen(4095, "cmdPeruuta_Click", [this] { forms::Unload(this); });
}

} // namespace kolvek

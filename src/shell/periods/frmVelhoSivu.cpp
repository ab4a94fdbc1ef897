/*
 * Builds the common part of the wizard pages and gives the buttons their default handling. The
 * constructor stacks the step list, the page's own space and the button row. The outcome travels
 * in Peruttu, which OK and cancel set before hiding the page.
 */
#include "shell/periods/frmVelhoSivu.h"

#include "shared/database/aikaleima.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"

namespace kolvek {

namespace {
// The pages share these numbers; the name() passed along tells which page it was.
constexpr int Kutsurivi = 7480;
}

frmVelhoSivu::frmVelhoSivu(const QString& nimi, Vaihe oma, int lisakorkeus) : Form(nimi)
{
    static const char* const vaiheet[4] = {"Perustietojen määrittäminen", "Asiakaskortiston luominen",
                                           "Tuotekortiston luominen", "Laskutustietokannan luominen"};
    fraVaiheet = new forms::Frame(this, QStringLiteral("fraVaiheet"));
    fraVaiheet->setCaption(QStringLiteral("Laskutuksen perustamisen vaiheet:"));
    fraVaiheet->move(240, 240, 5400, 1920);
    for (int i = 0; i < 4; ++i) {
        lblVaihe[i] = new forms::Label(fraVaiheet, QStringLiteral("lblVaihe"), i);
        lblVaihe[i]->setCaption(QString::number(i + 1) + QStringLiteral(". ") + QString::fromUtf8(vaiheet[i]));
        lblVaihe[i]->move(360, 400 + i * 360, 4800, 300);
        // Vaihe counts from 0 like the array, while the text shows i + 1: Tietokanta is 3 and
        // makes "4. Laskutustietokannan luominen" bold.
        lblVaihe[i]->setFontBold(i == oma);
    }
    m_lisaosanYla = 2400;
    // The buttons move down by the page's extra height: 1740 puts them at 4140 and makes the
    // window 4830 high.
    const int napit = m_lisaosanYla + lisakorkeus;
    cmdOK = OKPainike(this);
    cmdOK->move(240, napit, 1500, 450);
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(1980, napit, 1500, 450);
    cmdTauko = new forms::CommandButton(this, QStringLiteral("cmdTauko"));
    cmdTauko->setCaption(QStringLiteral("Tauolle"));
    cmdTauko->move(4140, napit, 1500, 450);
    setClientSize(5880, napit + 690);
    cmdOK->Click.connect(this, &frmVelhoSivu::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmVelhoSivu::cmdPeruuta_Click);
    cmdTauko->Click.connect(this, &frmVelhoSivu::cmdTauko_Click);
}

void frmVelhoSivu::cmdOK_Click()
{
    suojattu(Kutsurivi, name(), "cmdOK_Click", OsoitinPalautetaan, [this] {
        Peruttu = 0;
        // Hidden, not unloaded, so the page remains loaded; a page that needs otherwise overrides
        // the handler.
        Hide();
    });
}

void frmVelhoSivu::cmdPeruuta_Click()
{
    suojattu(Kutsurivi + 1, name(), "cmdPeruuta_Click", OsoitinPalautetaan, [this] {
        Peruttu = -1;
        Hide();
    });
}

void frmVelhoSivu::cmdTauko_Click()
{
    suojattu(Kutsurivi + 2, name(), "cmdTauko_Click", OsoitinPalautetaan, [] { se_AikaleimaTauolle(); });
}

} // namespace kolvek

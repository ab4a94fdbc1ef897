/*
 * Lets the user choose among four document types and keeps the choice in a state file. Loading
 * reads the file that fe_KetjunvaTiedosto picks from the company and workstation folders. The
 * inherited OK writes to the company folder, while cmdVainTassa writes to the workstation's own
 * path.
 */
#include "invoicing/options/frmKetjunVaihe.h"

#include "platform/forms/basiccontrols.h"
#include "platform/runtime/folders.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/ohjelmatila.h"
#include "shell/periods/kaynnistys.h"

#include <QDir>
#include <QFileInfo>

namespace kolvek {

namespace {

const char* const Moduuli = "frmKetjunVaihe";

QString paikallinen()
{
    return fe_KetjunvaPaikallinen(YritysKansio, vb::workstationFolder());
}

forms::OptionButton* vaihe(forms::Form* ikkuna, const QString& nimi, const QString& teksti, int y)
{
    auto* o = new forms::OptionButton(ikkuna, nimi);
    o->setCaption(teksti);
    o->move(360, y, 2400, 300);
    return o;
}

} // namespace

frmKetjunVaihe::frmKetjunVaihe()
    : Asetusdialogi(QStringLiteral("frmKetjunVaihe"), QStringLiteral("Oletusvaihe"), QStringLiteral("ketjunva.oma"))
{
    optLasku = vaihe(this, QStringLiteral("optLasku"), QStringLiteral("Lasku"), 240);
    optKuitti = vaihe(this, QStringLiteral("optKuitti"), QStringLiteral("Käteiskuitti"), 600);
    optTilaus = vaihe(this, QStringLiteral("optTilaus"), QStringLiteral("Tilaus"), 960);
    optLahete = vaihe(this, QStringLiteral("optLahete"), QStringLiteral("Lähete"), 1320);
    // The choice that stands when the state file sets no other; it must come before the restore in
    // Form_Load.
    optKuitti->setValue(true);
    cmdVainTassa = new forms::CommandButton(this, QStringLiteral("cmdVainTassa"));
    cmdVainTassa->setCaption(QStringLiteral("&Vain tässä koneessa"));
    sijoitaPainikkeet(4800, 2520);
    // x 3225 is where sijoitaPainikkeet puts cmdPeruuta for the width 4800 (4800 - 1575), so the
    // two buttons share a column.
    cmdVainTassa->move(3225, 1320, 1335, 420);
    cmdVainTassa->setWordWrap(true);
    cmdVainTassa->Click.connect(this, &frmKetjunVaihe::cmdVainTassa_Click);
}

void frmKetjunVaihe::Form_Load()
{
    suojattu(8308, Moduuli, "Form_Load", OsoitinPalautetaan, [&] {
        const QString oma = paikallinen();
        // An empty path means this workstation has no place for a copy of its own, so the button
        // is not offered.
        cmdVainTassa->setVisible(!oma.isEmpty());
        palauta(fe_KetjunvaTiedosto(YritysKansio, vb::workstationFolder()));
    });
}

void frmKetjunVaihe::cmdOK_Click()
{
    // The qualified call runs the base version inside the error guard; an unqualified one would
    // call this override again without end.
    suojattu(8306, Moduuli, "cmdOK_Click", OsoitinPalautetaan, [&] { Asetusdialogi::cmdOK_Click(); });
}

void frmKetjunVaihe::cmdPeruuta_Click()
{
    suojattu(8307, Moduuli, "cmdPeruuta_Click", OsoitinPalautetaan, [&] { Asetusdialogi::cmdPeruuta_Click(); });
}

// Counts on Form_Load having hidden the button when paikallinen() is empty, and does not test the
// path again.
void frmKetjunVaihe::cmdVainTassa_Click()
{
    const QString oma = paikallinen();
    // The folder may not exist before the first save. mkpath creates the missing parents too and
    // does no harm when they are there.
    QDir().mkpath(QFileInfo(oma).absolutePath());
    se_TallennaOletustekstit(oma, *this);
    forms::Unload(this);
}

void NaytaKetjunVaiheNyt()
{
    forms::get<frmKetjunVaihe>().Show(forms::vbModal);
}

} // namespace kolvek

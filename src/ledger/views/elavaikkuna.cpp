/*
 * Builds a grid window over a hidden Data control and stretches the grid over the client area. The
 * constructor makes the controls with editing switched off; a derived constructor then adds the
 * menus and may switch editing on again. Load prepares the form and calls the resize handler for
 * the first layout. Unload saves the column widths if the flag says they were read.
 */
#include "ledger/views/elavaikkuna.h"

#include "platform/forms/containers.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/sarakeleveydet.h"
#include "shared/state/ohjelmatila.h"
#include "shell/startup/yleisrutiinit.h"

namespace kolvek {

ElavaIkkuna::ElavaIkkuna(const QString& nimi, const QString& otsikko, const QString& datanNimi,
                         const QString& gridinNimi, const QString& leveystiedosto)
    : Form(nimi), m_leveystiedosto(leveystiedosto)
{
    setMdiChild(true);
    setCaption(otsikko);
    setClientSize(15000, 6000);

    data = new forms::DataControl(this, datanNimi);
    data->setVisible(false);
    SSPanel1 = new forms::Panel(this, QStringLiteral("SSPanel1"));
    gridi = new forms::DataGrid(SSPanel1, gridinNimi);
    gridi->setDataSource(data);
    gridi->setAllowAddNew(false);
    gridi->setAllowDelete(false);
    gridi->setAllowUpdate(false);
}

QString ElavaIkkuna::leveystiedosto() const
{
    return YritysKansio + m_leveystiedosto;
}

void ElavaIkkuna::Form_Load()
{
    suojattu(216, name(), "Form_Load", OsoitinPalautetaan, [this] {
        AlustaLomake(*this);
        // Tested at load, not in the constructor, so a derived constructor can still set the flag
        // in its body.
        if (!m_vaihevalikotAina)
            NaytaNakymanVaihevalikot(*this);
        Form_Resize();
    });
}

void ElavaIkkuna::Form_Resize()
{
    suojattu(4069, name(), "Form_Resize", OsoitinPalautetaan, [this] {
        // A minimized window has no useful client area, so the controls keep their last size until
        // it is restored.
        if (windowState() == forms::vbMinimized)
            return;
        SSPanel1->move(0, 0, scaleWidth(), scaleHeight());
        gridi->move(0, 0, SSPanel1->width(), SSPanel1->height());
    });
}

void ElavaIkkuna::Form_Unload(int&)
{
    if (m_leveydetLuettu)
        se_TallennaGridLeveydet(*this, leveystiedosto());
}

} // namespace kolvek

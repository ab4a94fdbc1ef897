#pragma once
// What the three windows over the live ledger table share: a Data control
// the view points at Reskontra, a grid in SSPanel1 over the whole client
// area that takes its columns from the rows, and a column-width file in the
// company folder written when the window unloads. Their menus are a subset
// of the view windows' menus (elavatvalikot.h); only frmKaikki edits.

#include "ledger/views/nakymavalikot.h"
#include "platform/forms/form.h"

namespace forms {
class DataControl;
class DataGrid;
class Panel;
} // namespace forms

namespace kolvek {

class ElavaIkkuna : public forms::Form, public NakymanValikot {
    Q_OBJECT

public:
    // The controls get the window's own names (datKaikki, grdKaikki ...).
    ElavaIkkuna(const QString& nimi, const QString& otsikko, const QString& datanNimi, const QString& gridinNimi,
                const QString& leveystiedosto);

    forms::DataControl* data;
    forms::Panel* SSPanel1;
    forms::DataGrid* gridi;

    // The width file's path in the company folder.
    QString leveystiedosto() const;
    // Whether the widths were read for the columns the grid has now: only
    // then does unloading write them back (a build that failed halfway
    // leaves the saved widths alone).
    void setLeveydetLuettu(bool luettu) { m_leveydetLuettu = luettu; }

protected:
    // frmLaskunTapahtumat shows "Työ&vaihe" and "&Yritys" whatever the
    // work-phase setting.
    bool m_vaihevalikotAina = false;

private:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(int& cancel) override;

    QString m_leveystiedosto;
    bool m_leveydetLuettu = false;
};

} // namespace kolvek

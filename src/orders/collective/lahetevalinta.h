#pragma once
// The two selection dialogs of collective invoicing: customers that have
// delivery notes (frmValitseLahAsiakas) and, for one customer, its notes
// (frmValitseLahetteet). Rows are chosen in the grid's leftmost column,
// Ctrl keeping the earlier choices; "&Jatka" hides the dialog so that the
// caller reads the choice (SelBookmarks, in the order chosen) and unloads it.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/form.h"
#include "platform/jet/recordset.h"

#include <QString>

namespace kolvek {

// What both dialogs have.
class LahetevalintaLomake : public forms::Form {
public:
    forms::Panel* SSPanel1;
    forms::DataControl* datLaskut;
    forms::DataGrid* grdLaskut;
    forms::Label* lblOhje;
    forms::CommandButton* cmdMustaaKaikki;
    forms::CommandButton* cmdValkaiseKaikki;
    forms::CommandButton* cmdAvaa;

    // The rows to choose from, given by the caller before it shows the dialog.
    void naytettavat(const jet::Recordset& rs);

protected:
    struct Numerot {
        int avaa, mustaa, valkaise;
    };
    LahetevalintaLomake(const QString& nimi, const QString& otsikko, const QString& ohje, Numerot numerot);
    // The buttons right of the grid, from the top.
    forms::CommandButton* painike(const char* nimi, const QString& teksti, int rivi);

private:
    void MustaaKaikki();
    void cmdValkaiseKaikki_Click();
    void cmdAvaa_Click();
    Numerot m_numerot;
};

class frmValitseLahAsiakas : public LahetevalintaLomake {
public:
    frmValitseLahAsiakas();
    forms::CommandButton* cmdPeruuta;

private:
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void cmdPeruuta_Click();
};

class frmValitseLahetteet : public LahetevalintaLomake {
public:
    frmValitseLahetteet();
    forms::CommandButton* cmdOhita;
    forms::CommandButton* cmdKeskeyta;

    // Where the answer goes when the dialog is not accepted: "ohita" (skip
    // this customer) or "keskeytä" (stop the run), read with Peruttu. The
    // caller's own variable: the dialog is gone once it has answered.
    QString* LahetteidenValinta = nullptr;

private:
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void cmdOhita_Click();
    void cmdKeskeyta_Click();
    void vastaa(const QString& valinta);
};

inline const QString LahetteetOhitetaan = QStringLiteral("ohita");
inline const QString LahetteetKeskeytetaan = QStringLiteral("keskeytä");

} // namespace kolvek

#pragma once
// The frame every stored-document list stands on (the old invoices, the
// orders and the delivery notes): a header table through AsiakirjaListaRs,
// sorted by a field and direction that the list's state file of the company
// folder keeps, its buttons in a row above the grid.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/form.h"
#include "platform/forms/lists.h"

#include <QString>
#include <functional>

namespace kolvek {

// The text of a stored-document list's statement over a header table for a
// field and direction.
QString AsiakirjaListanJarjestys(const QString& taulu, const QString& kentta, bool laskevasti);

class AsiakirjaListaIkkuna : public forms::Form {
public:
    forms::DataControl* datLaskut;
    forms::DataGrid* grdLaskut = nullptr;
    forms::Label* lblJarjesta;
    forms::ComboBox* lstJarjKentta;
    forms::Label* lblMukaan;
    forms::Frame* fraSuunta;
    forms::OptionButton* optAsc;
    forms::OptionButton* optDesc;

    // The list anew in the chosen field's order; nothing without a field,
    // and a sort that fails leaves the list as it was.
    void jarjesta();

protected:
    // The sort controls; the list makes its buttons next and then calls
    // luoRuudukko, so the controls stand in the form's order.
    AsiakirjaListaIkkuna(const QString& nimi, const QString& otsikko, const QString& taulu,
                         const char* tilatiedosto);

    // A button of the row above the grid.
    forms::CommandButton* painike(const char* nimi, const QString& teksti, int vasen, int leveys);
    void luoRuudukko();

    // Form_Load's work: the list on AsiakirjaListaRs, its fields offered for
    // the sort, and the field and direction last chosen restored (their
    // clicks sort the list).
    void lataa();
    // The grid takes what the window leaves below the top rows.
    void sovitaRuudukko();
    // The chosen document opened by `avaus` with its identifier, after the
    // state is saved and the window is gone: only what lives on is used. A
    // document without an identifier of its own is told, not opened, and
    // the window stays.
    void avaaValittu(int avattuListalta, const std::function<void(const QString&)>& avaus);
    // The common search over this list alone.
    void etsi(const char* hakukonteksti);

    QString tilatiedosto() const;
    // The field of the list's current document as text ("" for Null).
    QString valitunKentta(const char* kentta) const;
    // Whether the current document has an identifier of its own
    // (shared/database/asiakirjatunnisteet.h): one without (a Null or empty
    // one, an invoice's "x1", one another header of the table carries too)
    // cannot be told from another's rows. It is told, `teko` being what
    // cannot be done ("avata", "poistaa"), and is neither opened nor deleted.
    bool valitullaOmaTunniste(const QString& teko) const;

private:
    QString m_taulu;
    const char* m_tilatiedosto;
};

} // namespace kolvek

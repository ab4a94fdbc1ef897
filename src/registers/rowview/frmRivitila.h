#pragma once
// "Rivitila": the row view of the register work phases. One grid over the
// shared register record set KortistoRs, one card per row, edited in place,
// and the register's whole menu bar, arranged for the mode (KortistoTila).
// Shown and unloaded by the mode's NaytaLapsiIkkunat and KoPoistaLapsiIkkunat
// only; its close box does nothing.

#include "platform/forms/commondialog.h"
#include "platform/forms/containers.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/form.h"
#include "platform/forms/menu.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <functional>

namespace kolvek {

class frmRivitila : public forms::Form {
public:
    frmRivitila();

    forms::Panel* SSPanel1 = nullptr;
    forms::DataControl* datKortisto = nullptr;
    forms::DataGrid* grdRivitila = nullptr;
    forms::CommonDialog* CommonDialog1 = nullptr;

    forms::MenuItem* mnuTiedosto = nullptr;
    forms::MenuItem* mnuYhdistaKortisto = nullptr;
    forms::MenuItem* mnuYhdistaDOSkortisto = nullptr;
    forms::MenuItem* mnuYhdistaPinderaKortisto = nullptr;
    forms::MenuItem* mnuMuokkaa = nullptr;
    forms::MenuItem* mnuMuokkaaPoista = nullptr;
    forms::MenuItem* mnuTulostaTuplanumerot = nullptr;
    forms::MenuItem* mnuTulostaTk = nullptr;        // "T&ulosta" of the product card file
    forms::MenuItem* mnuTulostaAk = nullptr;        // "T&ulosta" of the customer and quick card files
    forms::MenuItem* mnuOmatulosteTk = nullptr;
    forms::MenuItem* mnuOmatulosteAk = nullptr;
    QList<forms::MenuItem*> mnuListatulosteTk;      // "Tuloste &1" ... "Tuloste 1&0"
    QList<forms::MenuItem*> mnuListatulosteAk;
    QList<forms::MenuItem*> mnuOmalomakeTk;         // "Omalomake 1" ... "Omalomake 20"
    QList<forms::MenuItem*> mnuOmalomakeAk;
    forms::MenuItem* mnuOsakortisto = nullptr;
    forms::MenuItem* mnuTyovaihe = nullptr;
    forms::MenuItem* mnuTyovaiheAsiakaskortisto = nullptr;
    forms::MenuItem* mnuTyovaiheTuotekortisto = nullptr;
    forms::MenuItem* mnuYritys = nullptr;
    forms::MenuItem* mnuIkkuna = nullptr;
    forms::MenuItem* mnuOhje = nullptr;

    // Binds the grid to KortistoRs as it is now (reopened or refreshed):
    // its columns, their captions, formats and saved widths, and the
    // caption. No handler of its own.
    void SidoKortistoRs();
    // The menu item of that name (nullptr when there is none).
    forms::MenuItem* valikko(const QString& nimi) const;
    // The grid column (0-based) holds a DOUBLE field of the mode's table.
    static bool numeerinenSarake(int sarake);
    // The column-width file of the mode ("" in the quick card file).
    static QString leveystiedosto();

    // The one-shot flag of the decimal key: set when the window has sent
    // its own separator, so that the key it sent passes unchanged.
    bool DesimaaliLahetetty = false;
    // Range selection: Shift was down at the last press in the grid, a
    // range is being added, and the anchor row's bookmark.
    bool VaihtoPainettu = false;
    bool AluettaLisataan = false;
    QString Ankkuri;

private:
    // An entry and the modes it shows in (none: all three).
    struct Tilavalikko {
        forms::MenuItem* kohta;
        QStringList tilat;
    };

    forms::MenuItem* paavalikko(const char* nimi, const QString& otsikko, const QStringList& tilat = {});
    forms::MenuItem* kohta(forms::MenuItem* ylempi, const char* nimi, const QString& otsikko,
                           const QStringList& tilat = {});
    // An entry whose handler reports its failures under its own name.
    forms::MenuItem* toiminto(forms::MenuItem* ylempi, const char* nimi, const QString& otsikko,
                              const QStringList& tilat, std::function<void()> tehtava);
    // An entry that calls a routine with a handler of its own.
    forms::MenuItem* komento(forms::MenuItem* ylempi, const char* nimi, const QString& otsikko,
                             const QStringList& tilat, void (*tehtava)());
    void luoValikot();
    void luoTulostevalikot();
    void luoTyovaiheValikot();

    void Form_Load() override;
    void Form_Resize() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Unload(int& cancel) override;

    void jarjestaValikot();
    void asetaOhjeaiheet();
    void muotoileSarakkeet();

    void datKortisto_Reposition();
    void grdRivitila_AfterInsert();
    void grdRivitila_KeyDown(int& nappain, int vaihto);
    // The grid stands on its new-row line with something typed there.
    bool uusiKorttiKirjoitettu() const;
    // Down or Page Down there: the card stored and the next one begun.
    void tallennaUusiKortti();
    void grdRivitila_BeforeColUpdate(int sarake, const vb::Variant& vanha, int& peru);
    void grdRivitila_MouseDown(int painike, int vaihto, double x, double y);
    void grdRivitila_MouseUp(int painike, int vaihto, double x, double y);
    void grdRivitila_SelChange(int& peru);
    void grdRivitila_RowColChange(const vb::Variant& edellinen, int sarake);
    void grdRivitila_DblClick();
    void lisaaAlue();
    void mnuMuokkaaPoista_Click();

    QList<Tilavalikko> m_tilavalikot;
};

} // namespace kolvek

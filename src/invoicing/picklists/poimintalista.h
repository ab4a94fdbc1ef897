#pragma once
// What the customer and product pick lists of invoice entry share: one grid
// over the whole register table of a card file, filling the window, with
// the same menus and the same cell, delete and key handling. frmAsiakas and
// frmTuote add their own table, new-row rules and double click.

#include "platform/forms/containers.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/form.h"
#include "platform/forms/menu.h"

namespace kolvek {

class Poimintalista : public forms::Form {
public:
    forms::Panel* SSPanel1 = nullptr;

    forms::MenuItem* mnuTiedosto = nullptr;
    forms::MenuItem* mnuUusiLaskutus = nullptr;
    forms::MenuItem* mnuAvaaLaskutus = nullptr;
    forms::MenuItem* mnuTiedostoViiva = nullptr;
    forms::MenuItem* mnuLopeta = nullptr;
    forms::MenuItem* mnuMuokkaa = nullptr;
    forms::MenuItem* mnuLisaaEteen = nullptr;
    forms::MenuItem* mnuJarjesta = nullptr;
    forms::MenuItem* mnuNollaaVarasto = nullptr;     // products only
    forms::MenuItem* mnuMuokkaaViiva = nullptr;
    forms::MenuItem* mnuNaytaKaikkiSarat = nullptr;
    forms::MenuItem* mnuUudistaTaulukko = nullptr;   // customers only
    forms::MenuItem* mnuEurolaskin = nullptr;
    forms::MenuItem* mnuTyovaihe = nullptr;
    forms::MenuItem* mnuTyovaiheAk = nullptr;
    forms::MenuItem* mnuTyovaiheTk = nullptr;
    forms::MenuItem* mnuTyovaiheMr = nullptr;
    forms::MenuItem* mnuTyovaihePika = nullptr;
    forms::MenuItem* mnuTyovaihePikaTasta = nullptr;
    forms::MenuItem* mnuTyovaihePikaValitusta = nullptr;
    forms::MenuItem* mnuYritys = nullptr;
    forms::MenuItem* mnuYritysVaihdaTietokanta = nullptr;
    forms::MenuItem* mnuYritysVaihdaYritys = nullptr;
    forms::MenuItem* mnuIkkuna = nullptr;
    forms::MenuItem* mnuVainLaskunSyotto = nullptr;
    forms::MenuItem* mnuSyottoJaKortistot = nullptr;
    forms::MenuItem* mnuIkkunaViiva1 = nullptr;
    forms::MenuItem* mnuLimittain = nullptr;
    forms::MenuItem* mnuVierekkain = nullptr;
    forms::MenuItem* mnuJarjestaKuvakkeet = nullptr;
    forms::MenuItem* mnuIkkunaViiva2 = nullptr;
    forms::MenuItem* mnuTallennaIkkunoidenPaikat = nullptr;
    forms::MenuItem* mnuLueIkkunoidenPaikat = nullptr;
    forms::MenuItem* mnuOhje = nullptr;
    forms::MenuItem* mnuOhjeAihe = nullptr;
    forms::MenuItem* mnuOhjeSisallys = nullptr;
    forms::MenuItem* mnuOhjeEtsi = nullptr;
    forms::MenuItem* mnuOhjeOhje = nullptr;
    forms::MenuItem* mnuOhjeViiva = nullptr;
    forms::MenuItem* mnuOhjeTietoja = nullptr;

    // The one-shot flag of the decimal key: set when the list has sent its
    // own separator, so that the key it sent is not converted again.
    bool DesimaaliLahetetty = false;

    // The list's record set and grid.
    forms::DataControl& lista() const { return *m_data; }
    forms::DataGrid& gridi() const { return *m_gridi; }
    // The column-width file in the company folder.
    QString leveystiedosto() const;
    // Whether the grid column (0-based) holds numbers of the table.
    virtual bool numeerinenSarake(int sarake) const = 0;

protected:
    explicit Poimintalista(const QString& nimi);

    // The panel that fills the window; the derived form puts its controls
    // in it and then calls the two below.
    void luoPaneeli();
    void kytkeGridi(forms::DataControl* lahde, forms::DataGrid* gridi);
    void luoValikot(bool tuotteet);

    // The new row finished: the record set stands on it.
    virtual void uusiRiviValmis() = 0;
    // The row inserted before the current one: the record set stands on it.
    virtual void tyhjanRivinOletukset() = 0;
    virtual void gridi_DblClick() = 0;
    virtual int lisaaEteenPaikka() const = 0;
    virtual QString leveystiedostonNimi() const = 0;

    void Form_Resize() override;
    void Form_Unload(int& cancel) override;

private:
    void gridi_BeforeColUpdate(int sarake, const vb::Variant& vanha, int& peru);
    void gridi_BeforeDelete(int& peru);
    void gridi_AfterInsert();
    void gridi_KeyDown(int& nappain, int vaihto);
    void gridi_ColResize(int sarake, int& peru);
    void mnuLisaaEteen_Click();

    forms::DataControl* m_data = nullptr;
    forms::DataGrid* m_gridi = nullptr;
};

} // namespace kolvek

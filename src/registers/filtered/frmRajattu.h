#pragma once
// "Rajattu osakortisto": the filtered set of the register work phases, the
// table zzRajattu of the open card file in a grid that may be edited, with
// the commands that work on the set. Shown and unloaded with the register's
// windows only; its close box does nothing. While it is loaded the program
// holds the card file's filtered-set lock, so another program taking the
// file into use leaves the set as it is.

#include "platform/forms/commondialog.h"
#include "platform/forms/containers.h"
#include "platform/forms/controlarray.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/form.h"
#include "platform/forms/menu.h"

#include <memory>

namespace kolvek {

class RajattuLukko;

class frmRajattu : public forms::Form {
public:
    frmRajattu();
    ~frmRajattu() override;

    forms::DataControl* datRajattu = nullptr;
    forms::DataGrid* grdRajattu = nullptr;
    forms::CommonDialog* CommonDialog1 = nullptr;

    forms::MenuItem* mnuTiedosto = nullptr;
    forms::MenuItem* mnuUusi = nullptr;
    forms::MenuItem* mnuAvaa = nullptr;
    forms::MenuItem* mnuTiedostoViiva1 = nullptr;
    forms::MenuItem* mnuTallennaOsakortisto = nullptr;
    forms::MenuItem* mnuToiseksiKortistoksi = nullptr;
    forms::MenuItem* mnuCsv = nullptr;
    forms::MenuItem* mnuDOS = nullptr;
    forms::MenuItem* mnuTiedostoViiva2 = nullptr;
    forms::MenuItem* mnuLopeta = nullptr;

    forms::MenuItem* mnuMuokkaa = nullptr;
    forms::MenuItem* mnuEurolaskin = nullptr;
    forms::MenuItem* mnuMuokkaaViiva1 = nullptr;
    forms::MenuItem* mnuKopioi = nullptr;
    forms::MenuItem* mnuLiita = nullptr;
    forms::MenuItem* mnuMuokkaaViiva2 = nullptr;
    forms::MenuItem* mnuPoista = nullptr;
    forms::MenuItem* mnuTyhjenna = nullptr;
    forms::MenuItem* mnuMuokkaaViiva3 = nullptr;
    forms::MenuItem* mnuMuutaTietoa = nullptr;
    forms::MenuItem* mnuJarjesta = nullptr;
    forms::MenuItem* mnuNaytaKaikkiSarat = nullptr;

    // The product "T&ulosta" menu.
    forms::MenuItem* mnuTulostaT = nullptr;
    forms::MenuItem* mnuTMyyntitilasto = nullptr;
    forms::MenuItem* mnuHinnasto = nullptr;
    forms::MenuItem* mnuVarastotilanne = nullptr;
    forms::MenuItem* mnuVarastonArvo = nullptr;
    forms::MenuItem* mnuInventaario = nullptr;
    forms::MenuItem* mnuPuutelista = nullptr;
    forms::MenuItem* mnuTulostaTViiva = nullptr;
    forms::MenuItem* mnuHintalaput = nullptr;

    // The customer "T&ulosta" menu.
    forms::MenuItem* mnuTulostaA = nullptr;
    forms::MenuItem* mnuAMyyntitilasto = nullptr;
    forms::MenuItem* mnuOsoitteisto = nullptr;
    forms::MenuItem* mnuTulostaAViiva1 = nullptr;
    forms::MenuItem* mnuTarrat = nullptr;
    forms::MenuItem* mnuTarratMatriisille = nullptr;
    forms::MenuItem* mnuTarratArkille = nullptr;
    forms::MenuItem* mnuTulostaAViiva2 = nullptr;
    forms::MenuItem* mnuErikoisuudet = nullptr;
    forms::MenuItem* mnuTilaajala = nullptr;

    // The customer and the product "Om&atuloste" menus: own list printouts
    // 0..9 (captioned "Tuloste 1" ...) and own forms 1..20.
    forms::MenuItem* mnuOmatulosteA = nullptr;
    forms::MenuItem* mnuAListatulosteet = nullptr;
    forms::ControlArray<forms::MenuItem> mnuATuloste{QStringLiteral("mnuATuloste")};
    forms::MenuItem* mnuAOmalomaketulosteet = nullptr;
    forms::ControlArray<forms::MenuItem> mnuAOmalomake{QStringLiteral("mnuAOmalomake")};
    forms::MenuItem* mnuOmatulosteT = nullptr;
    forms::MenuItem* mnuTListatulosteet = nullptr;
    forms::ControlArray<forms::MenuItem> mnuTTuloste{QStringLiteral("mnuTTuloste")};
    forms::MenuItem* mnuTOmalomaketulosteet = nullptr;
    forms::ControlArray<forms::MenuItem> mnuTOmalomake{QStringLiteral("mnuTOmalomake")};

    forms::MenuItem* mnuTyovaihe = nullptr;
    forms::MenuItem* mnuTyovaiheAk = nullptr;
    forms::MenuItem* mnuTyovaiheTk = nullptr;
    forms::MenuItem* mnuTyovaiheLs = nullptr;
    forms::MenuItem* mnuTyovaiheMr = nullptr;
    forms::MenuItem* mnuTyovaihePika = nullptr;
    forms::MenuItem* mnuTyovaihePikaTasta = nullptr;
    forms::MenuItem* mnuTyovaihePikaValitusta = nullptr;

    forms::MenuItem* mnuYritys = nullptr;
    forms::MenuItem* mnuYritysVaihdaTietokanta = nullptr;
    forms::MenuItem* mnuYritysVaihdaYritys = nullptr;

    forms::MenuItem* mnuIkkuna = nullptr;
    forms::MenuItem* mnuLimittain = nullptr;
    forms::MenuItem* mnuVierekkain = nullptr;
    forms::MenuItem* mnuJarjestaKuvakkeet = nullptr;
    forms::MenuItem* mnuIkkunaViiva = nullptr;
    forms::MenuItem* mnuTallennaIkkunoidenPaikat = nullptr;
    forms::MenuItem* mnuLueIkkunoidenPaikat = nullptr;

    forms::MenuItem* mnuOhje = nullptr;
    forms::MenuItem* mnuOhjeAihe = nullptr;
    forms::MenuItem* mnuOhjeSisallys = nullptr;
    forms::MenuItem* mnuOhjeEtsi = nullptr;
    forms::MenuItem* mnuOhjeOhje = nullptr;
    forms::MenuItem* mnuOhjeViiva = nullptr;
    forms::MenuItem* mnuOhjeTietoja = nullptr;

    // The column-width file of the mode: levtrkor.oma for products,
    // levarkor.oma otherwise.
    static QString leveystiedosto();

private:
    void luoValikot();
    void luoOmatulosteet();
    void hintalaput(int kutsurivi, const QString& rutiini);
    void Form_Load() override;
    void Form_Resize() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Unload(int& cancel) override;
    void datRajattu_Reposition();
    void grdRajattu_BeforeColUpdate(int sarake, const vb::Variant& vanha, int& peru);
    void grdRajattu_DragDrop();

    // The card file's filtered-set lock, held while the window is loaded.
    std::unique_ptr<RajattuLukko> m_lukko;
};

} // namespace kolvek

#pragma once
// The sales ledger's main window "Avoimet laskut": a child of the main
// window listing the open invoices of the view [Avoimet laskut] (rsavdb.tmp)
// with the Laskutettu and Avoinna sums under their columns, and the ledger's
// whole menu tree. The open-invoices view fills it: it sets the Data
// control's database and record source, refreshes it, writes the sums into
// the two panels, maximises and shows the window. Every rebuild of the view
// unloads the window and loads a new one.

#include "platform/forms/form.h"

namespace forms {
class CommonDialog;
class DataControl;
class DataGrid;
class MenuItem;
class Panel;
} // namespace forms

namespace kolvek {

class frmAvoimetLaskut : public forms::Form {
    Q_OBJECT

public:
    frmAvoimetLaskut();

    forms::DataControl* datAvoimetLaskut;
    forms::Panel* SSPanel1;
    forms::DataGrid* grdAvoimetLaskut;
    forms::Panel* pnlLaskutettu;
    forms::Panel* pnlAvoinna;
    forms::CommonDialog* CommonDialog1;

    // "&Tiedosto"; its first item stays hidden.
    forms::MenuItem* mnuTiedosto;
    forms::MenuItem* mnuTiedostoTuoMaksuloki;
    forms::MenuItem* mnuTiedostoYhdistaDOSres;
    forms::MenuItem* mnuTiedostoYhdistaDOSmak;
    forms::MenuItem* mnuTiedostoYhdistaPinderaReskontra;
    forms::MenuItem* mnuTiedostoKTL;
    forms::MenuItem* mnuTiedostoLopeta;
    // "&Muokkaa"
    forms::MenuItem* mnuMuokkaa;
    forms::MenuItem* mnuEtsi;
    forms::MenuItem* mnuAakkosta;
    forms::MenuItem* mnuEurolaskin;
    forms::MenuItem* mnuKopioiLeikepoydalle;
    forms::MenuItem* mnuMuokkaaKirjaaSuoritus;
    forms::MenuItem* mnuMuokkaaKorjaaTapahtumaa;
    forms::MenuItem* mnuMuokkaaLisaa;
    forms::MenuItem* mnuMuokkaaLisaaLasku;
    forms::MenuItem* mnuMuokkaaLisaaEnsu;
    forms::MenuItem* mnuMuokkaaLisaaTapahtuma;
    forms::MenuItem* mnuMuokkaaPoistaLasku;
    forms::MenuItem* mnuPalautaAvoimeksi;
    forms::MenuItem* mnuKorjaaReskontra;
    forms::MenuItem* mnuKorjaa2Pvm;
    forms::MenuItem* mnuPoistaMaksettuja;
    forms::MenuItem* mnuPaivitaOsoitteet;
    forms::MenuItem* mnuNaytaKaikkiSarat;
    // "Mää&ritä"
    forms::MenuItem* mnuMaarita;
    forms::MenuItem* mnuMaaritaRsPerustiedot;
    forms::MenuItem* mnuMaaritaLsPerustiedot;
    forms::MenuItem* mnuFontit;
    forms::MenuItem* mnuMaaritaLogo;
    forms::MenuItem* mnuMaaritaTulostuspaiva;
    forms::MenuItem* mnuMaaritaKTLpap;
    forms::MenuItem* mnuMaaritaAvointenJarjestys;
    forms::MenuItem* mnuMaaritaNollasummaisetAvoimiin;
    // "T&ulosta"
    forms::MenuItem* mnuTulosta;
    forms::MenuItem* mnuTulostaLuettelo;
    forms::MenuItem* mnuTulostaMuistutus;
    forms::MenuItem* mnuTulostaTiliote;
    forms::MenuItem* mnuSuorituspaivakirja;
    forms::MenuItem* mnuSuorPvkTileittain;
    forms::MenuItem* mnuPostitustarrat;
    forms::MenuItem* mnuTulostaAvoimetAsiakkaittain;
    forms::MenuItem* mnuRahoitusennuste;
    forms::MenuItem* mnuTulostaKarhutEraantyneille;
    forms::MenuItem* mnuKarhuEkirje;
    forms::MenuItem* mnuKarhue1kirje;
    forms::MenuItem* mnuReskontranKausituloste;
    // "&Näytä"
    forms::MenuItem* mnuNayta;
    forms::MenuItem* mnuNaytaKaikki;
    forms::MenuItem* mnuNaytaAvoimetPerPvm;
    forms::MenuItem* mnuNaytaEraantyneet;
    forms::MenuItem* mnuNaytaMyohaiset;
    forms::MenuItem* mnuNaytaSuoritukset;
    forms::MenuItem* mnuNaytaSuorituksetTileittain;
    forms::MenuItem* mnuLaskJakso;
    forms::MenuItem* mnuNaytaAsAvoimet;
    forms::MenuItem* mnuNaytaMyMaAsJakso;
    forms::MenuItem* mnuNaytaAsKaikki;
    forms::MenuItem* mnuNaytaLaskunTapahtumat;
    // "Työ&vaihe" and "&Yritys", shown only while TyovaiheetKaytossa is set.
    forms::MenuItem* mnuTyovaihe;
    forms::MenuItem* mnuTyovaiheAsiakaskortisto;
    forms::MenuItem* mnuTyovaiheTuotekortisto;
    forms::MenuItem* mnuTyovaiheLaskunsyotto;
    forms::MenuItem* mnuTyovaihePika;
    forms::MenuItem* mnuPikakortistoTasta;
    forms::MenuItem* mnuPikakortistoValitusta;
    forms::MenuItem* mnuYritys;
    forms::MenuItem* mnuYritysVaihdaTietokanta;
    forms::MenuItem* mnuYritysVaihdaYritys;
    // "&Ikkuna", the frame's window list.
    forms::MenuItem* mnuIkkuna;
    forms::MenuItem* mnuIkkunaLimittain;
    forms::MenuItem* mnuIkkunaVierekkain;
    forms::MenuItem* mnuIkkunaJarjesta;
    // "&Ohje"
    forms::MenuItem* mnuOhje;
    forms::MenuItem* mnuOhjeAihe;
    forms::MenuItem* mnuOhjeSisallys;
    forms::MenuItem* mnuOhjeEtsi;
    forms::MenuItem* mnuOhjeOhje;
    forms::MenuItem* mnuTukisivut;
    forms::MenuItem* mnuOhjeTietoja;

private:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(int& cancel) override;
    void grdAvoimetLaskut_DblClick();
    void grdAvoimetLaskut_ColResize(int colIndex, int& cancel);
};

// The grid's columns in order: caption, field, width in twips and number
// format, as the window opens every time.
struct AvointenSarake {
    const char* otsikko;
    const char* kentta;
    int leveys;
    const char* muoto;
};
extern const AvointenSarake AvointenSarakkeet[8];

// The sum panels under the Laskutettu and Avoinna columns: from the grid's
// left edge plus 250 twips, less the columns scrolled out of view on the
// left, plus the columns before each.
void SijoitaSummapaneelit(frmAvoimetLaskut& ikkuna);
// The grid panel over the window above the 325-twip sum band (when the
// window is taller than that), the sum panels' top and height at the band;
// their left edges stay until the columns are resized.
void AsetteleAvoimetLaskut(frmAvoimetLaskut& ikkuna);

} // namespace kolvek

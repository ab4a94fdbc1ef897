#pragma once
// "Laskun syöttö": the invoice entry window, a child of the main window. It
// shows the document being entered: the seven header arrays in their
// grids (each grid reads and stores its array through the data exchange of
// otsikkogridit.h), the customer numbers, the document type, the rows of
// trividb.tmp and the column sums under them.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/containers.h"
#include "platform/forms/controlarray.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/form.h"
#include "platform/forms/menu.h"
#include "platform/forms/sumpanels.h"
#include "platform/forms/unboundgrid.h"

namespace kolvek {

class frmLasku : public forms::Form {
public:
    frmLasku();

    forms::Label* Label1;
    forms::TextBox* txtAsno;
    forms::Panel* pnlLaskOs;
    forms::UnboundGrid* grdLaskOs;
    forms::Label* Label2;
    forms::TextBox* txtToimAsno;
    forms::Panel* pnlToimOs;
    forms::UnboundGrid* grdToimOs;
    forms::Panel* pnlOts1;
    forms::UnboundGrid* grdOts1;
    forms::Panel* pnlOts2;
    forms::UnboundGrid* grdOts2;
    forms::Panel* pnlOts3;
    forms::UnboundGrid* grdOts3;
    forms::Panel* pnlOts4;
    forms::UnboundGrid* grdOts4;
    forms::Panel* pnlSummat;
    forms::UnboundGrid* grdSummat;
    forms::Frame* SSFrame1;
    forms::OptionButton* optLasku;
    forms::OptionButton* optKuitti;
    forms::OptionButton* optTilaus;
    forms::OptionButton* optLahete;
    forms::Panel* pnlTuoterivit;
    forms::DataControl* datTuoterivit;
    forms::DataGrid* grdTuoterivit;
    forms::Panel* pnlMaaraYht;
    forms::Panel* pnlYhtMkYht;
    forms::Panel* pnlAleMkYht;
    forms::Panel* pnlNtoMkYht;
    forms::Panel* pnlAlvMkYht;
    forms::Panel* pnlLoppusumma;
    forms::Label* lblAvoimet;
    forms::CommandButton* cmdTyhjennaLaskOs;
    forms::CommandButton* cmdVieAs;
    forms::CommandButton* cmdTyhjennaToimOs;
    forms::CommandButton* cmdTilaustenkasittelysta;
    forms::ControlArray<forms::CommandButton> cmdHaeYpRivit{QStringLiteral("cmdHaeYpRivit")};
    forms::Label* Label3;
    forms::Label* Label4;
    forms::Label* lblRivi;
    forms::Label* lblAsiakkaanMuistio1;
    forms::CommandButton* cmdTallennaMuistio1;
    forms::TextBox* txtAsiakkaanMuistio1;
    forms::CommandButton* cmdTulosta;
    forms::CommandButton* cmdTulostaVr;
    forms::CommandButton* cmdOmalomake;
    forms::CommandButton* cmdTallenna;
    forms::CommandButton* cmdAvaa;
    forms::DataControl* datSaveOts;
    forms::DataControl* datSaveRivit;
    forms::DataControl* datSaveALV;
    forms::DataControl* datSaveResk;
    forms::DataControl* datLaskenta;
    forms::CommonDialog* CommonDialog1;

    // Set by a clear button's click, so that the mouse release after it
    // does not clear again.
    bool LaskOsTyhjennetty = false;
    bool ToimOsTyhjennetty = false;

    // While set, a click of a type button only checks it: code is setting
    // the buttons and the switch actions must not run.
    bool TyyppinapitOhitetaan = false;
    // -1 only while the document is printed in the other currency: the VAT
    // breakdown then works on the rows as they were before the print.
    int TulostetaanVastarahassa = 0;
    // The amount payable in the company's currency meanwhile.
    QString VastarahanLoppusumma;

    // The type button of a document type ("lasku", "kuitti", "tilaus",
    // "lähete"; anything else is an invoice).
    forms::OptionButton* tyyppinappi(const QString& tyyppi) const;
    // Checks the button of the type without running the switch actions.
    void valitseTyyppinappi(const QString& tyyppi);

    // The row grid's key state (tuoterivigridi.cpp): the advance flag (any
    // key but Up and Down), the end-of-row flag (Enter or Right in the last
    // shown column), the column at the last key down, and the decimal
    // separator sent in place of a typed point, let through once.
    int TuoteriviEteenpain = 0;
    int TuoteriviRivinLoppu = 0;
    int TuoteriviNappaimenSarake = 0;
    bool TuoteriviErotinLahetetty = false;
    // While the row handler writes the cell it was called for: the grid
    // stores the cell once more, which is not a new edit.
    bool TuoteriviKirjoitetaan = false;
    // The six sum panels stand under their row-grid columns.
    forms::ColumnPanels* Summaluukut = nullptr;
    // Set while the row panel is being dragged (a press on its edge).
    bool TuoteriviVedossa = false;

private:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_KeyUp(int& keyCode, int shift) override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    // The controls the window got beside the document's own, and the
    // events of the layout, keys, focus and changes.
    void luoKomennot();
    void kytkeTapahtumat();
    void lisaaOtsikkogridi(forms::Panel*& paneeli, forms::UnboundGrid*& gridi, const QString& paneelinNimi,
                           const QString& gridinNimi, int vasen, int yla, int leveys, int korkeus);

public:
    // The menu bar (built and handled in laskuvalikot.cpp).
    forms::MenuItem* mnuTiedosto;
    forms::MenuItem* mnuTiedostoUusiLaskutus;
    forms::MenuItem* mnuTiedostoAvaaLaskutus;
    forms::MenuItem* mnuTiedostoViiva0;
    forms::MenuItem* mnuTiedostoAvaaVanha;
    forms::MenuItem* mnuTiedostoTallenna;
    forms::MenuItem* mnuTiedostoTyhjenna;
    forms::MenuItem* mnuTiedostoPoista;
    forms::MenuItem* mnuLuoPuuttuvatReskontrarivit;
    forms::MenuItem* mnuTiedostoViiva1;
    forms::MenuItem* mnuTilaus;
    forms::MenuItem* mnuTilausAvaa;
    forms::MenuItem* mnuTilausTallenna;
    forms::MenuItem* mnuTilausPoista;
    forms::MenuItem* mnuLahete;
    forms::MenuItem* mnuLaheteAvaa;
    forms::MenuItem* mnuLaheteTallenna;
    forms::MenuItem* mnuLahetePoista;
    forms::MenuItem* mnuKerailylaskuta;
    forms::MenuItem* mnuKerailylaskutaKaikki;
    forms::MenuItem* mnuKerailylaskutaValitut;
    forms::MenuItem* mnuTiedostoTulosta;
    forms::MenuItem* mnuTiedostoTulostaEraAjona;
    forms::MenuItem* mnuTiedostoTulosta3ps;
    forms::MenuItem* mnuSarjalaskuta;
    forms::MenuItem* mnuSarjalaskutaSama;
    forms::MenuItem* mnuSarjalaskutaAsiakaskohtainen;
    forms::MenuItem* mnuSarjalaskutaMonirivinen;
    forms::MenuItem* mnuSuoraveloitus;
    forms::MenuItem* mnuOsamaksulaskutus;
    forms::MenuItem* mnuTuoLaskut;
    forms::MenuItem* mnuVerkkolasku;
    forms::MenuItem* mnuXmlPostiVakio;
    forms::MenuItem* mnuXmlPostiLaskunet;
    forms::MenuItem* mnuXmleKirje;
    forms::MenuItem* mnuXmlFinvoice;
    forms::MenuItem* mnuRahoitusyhtio;
    forms::MenuItem* mnuSiirtotiedosto;
    forms::MenuItem* mnuSiirtoVie;
    forms::MenuItem* mnuSiirtoTuo;
    forms::MenuItem* mnuQyYpLs;
    forms::MenuItem* mnuTiedostoLopeta;
    forms::MenuItem* mnuMuokkaa;
    forms::MenuItem* mnuMuokkaaLisaaEteen;
    forms::MenuItem* mnuMuokkaaPoistaTuoterivi;
    forms::MenuItem* mnuMuokkaaJarjesta;
    forms::MenuItem* mnuMuokkaaKopioi;
    forms::MenuItem* mnuMuokkaaEurolaskin;
    forms::MenuItem* mnuMaarita;
    forms::MenuItem* mnuMaaritaPerustiedot;
    forms::MenuItem* mnuMaaritaTuoterivit;
    forms::MenuItem* mnuMaaritaKaikkiSarakkeet;
    forms::MenuItem* mnuMaaritaLogo;
    forms::MenuItem* mnuMaaritaFontit;
    forms::MenuItem* mnuMaaritaVapaaReuna;
    forms::MenuItem* mnuMaaritaLomAlku;
    forms::MenuItem* mnuMaaritaLoppusumma;
    forms::MenuItem* mnuMaaritaViivakoodi;
    forms::MenuItem* mnuMaaritaKetjunVaihe;
    forms::MenuItem* mnuMaaritaLaskutuslista;
    forms::MenuItem* mnuMaaritaLaskunVanhuus;
    forms::MenuItem* mnuMaaritaKopioteksti;
    forms::MenuItem* mnuMaaritaEanViivakoodi;
    forms::MenuItem* mnuMaaritaNollat;
    forms::MenuItem* mnuMaaritaTilastointitapa;
    forms::MenuItem* mnuMaaritaAlvKoodi;
    forms::MenuItem* mnuMaaritaKolmenKertolasku;
    forms::MenuItem* mnuMaaritaNettoAhinta;
    forms::MenuItem* mnuMaaritaPorrasAle;
    forms::MenuItem* mnuMaaritaBruttohinta;
    forms::MenuItem* mnuMaaritaAhinta;
    forms::MenuItem* mnuMaaritaKursori;
    forms::MenuItem* mnuMaaritaTunnisteet;
    forms::MenuItem* mnuMaaritaVarasto;
    forms::MenuItem* mnuMaaritaToimitusosoite;
    forms::MenuItem* mnuMaaritaOts34;
    forms::MenuItem* mnuMaaritaViitteemme;
    forms::MenuItem* mnuMaaritaTabulointi;
    forms::MenuItem* mnuMaaritaTallTuot;
    forms::MenuItem* mnuMaaritaAsiakkaanTallentuminen;
    forms::MenuItem* mnuMaaritaNumerot;
    forms::MenuItem* mnuMaaritaVasenMarginaali;
    forms::MenuItem* mnuMaaritaReskontratiedot;
    forms::MenuItem* mnuMaaritaSuoraveloitusLomake;
    forms::MenuItem* mnuMaaritaEiTilausLahete;
    forms::MenuItem* mnuTulosta;
    forms::MenuItem* mnuTulostaLasku;
    forms::MenuItem* mnuTulostaVr;
    forms::MenuItem* mnuTulostaOmalomake;
    forms::MenuItem* mnuTulostaLaskuTxt;
    forms::MenuItem* mnuTulostaLaskutuspaivakirja;
    forms::MenuItem* mnuTulostaTilauskanta;
    forms::MenuItem* mnuTulostaLahetekanta;
    forms::MenuItem* mnuTilasto;
    forms::MenuItem* mnuTilastoSQL;
    forms::MenuItem* mnuTilastoSQLLuo;
    forms::MenuItem* mnuTilastoSQLValmiit;
    forms::ControlArray<forms::MenuItem> mnuSQLKysely{QStringLiteral("mnuSQLKysely")};
    forms::MenuItem* mnuTyovaihe;
    forms::MenuItem* mnuTyovaiheAk;
    forms::MenuItem* mnuTyovaiheTk;
    forms::MenuItem* mnuTyovaiheMr;
    forms::MenuItem* mnuTyovaihePika;
    forms::MenuItem* mnuTyovaihePikaTasta;
    forms::MenuItem* mnuTyovaihePikaValitusta;
    forms::MenuItem* mnuYritys;
    forms::MenuItem* mnuYritysVaihdaTietokanta;
    forms::MenuItem* mnuYritysVaihdaYritys;
    forms::MenuItem* mnuIkkuna;
    forms::MenuItem* mnuIkkunaVainLasku;
    forms::MenuItem* mnuIkkunaSyottoJaKortistot;
    forms::MenuItem* mnuIkkunaLimittain;
    forms::MenuItem* mnuIkkunaVierekkain;
    forms::MenuItem* mnuIkkunaKuvakkeet;
    forms::MenuItem* mnuIkkunaTallenna;
    forms::MenuItem* mnuIkkunaLue;
    forms::MenuItem* mnuOhje;
    forms::MenuItem* mnuOhjeAihe;
    forms::MenuItem* mnuOhjeSisallys;
    forms::MenuItem* mnuOhjeEtsi;
    forms::MenuItem* mnuOhjeOhje;
    forms::MenuItem* mnuOhjeTukisivut;
    forms::MenuItem* mnuOhjeTietoja;
};

} // namespace kolvek

#pragma once
// Named hooks: how a caller reaches a routine or window that another part of
// the program provides, or that is not written yet. The provider fills the
// hook at start-up (se_KytkeKoukut of app/kytkennat.cpp); tests fill it with a
// recorder. Calling an empty hook tells the user, in one message box, that
// the function is not available yet, and reports back that nothing ran: the
// caller carries on in its window and never acts as if the service had run.
//
// Every hook is defined in koukut.cpp, so fe_TyhjatKoukut() sees them all.

#include <QList>
#include "platform/jet/recordset.h"
#include "platform/runtime/variant.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace forms {
class DataControl;
}

namespace kolvek {

class KoukkuPohja {
public:
    explicit KoukkuPohja(const char* nimi);
    KoukkuPohja(const KoukkuPohja&) = delete;
    KoukkuPohja& operator=(const KoukkuPohja&) = delete;

    QString nimi() const { return QString::fromLatin1(m_nimi); }
    virtual bool taytetty() const = 0;
    virtual void tyhjenna() = 0;
    // True when filled; otherwise says that the function is not available
    // yet. A caller about to leave its window asks this first, so that the
    // user stays in a working window.
    bool saatavilla() const;

protected:
    ~KoukkuPohja();
    // "Toiminto ei ole vielä käytettävissä: <nimi>." in a message box.
    void eiKaytettavissa() const;

private:
    const char* m_nimi;
};

template <typename Tyyppi>
class Koukku;

template <typename Tulos, typename... Argumentit>
class Koukku<Tulos(Argumentit...)> final : public KoukkuPohja {
public:
    using Toteutus = std::function<Tulos(Argumentit...)>;
    using KoukkuPohja::KoukkuPohja;

    void aseta(Toteutus toteutus) { m_toteutus = std::move(toteutus); }
    bool taytetty() const override { return bool(m_toteutus); }
    void tyhjenna() override { m_toteutus = nullptr; }

    // Runs the service. A hook without a result answers whether it ran; one
    // with a result answers it, or nothing when the hook is empty.
    auto operator()(Argumentit... argumentit) const
    {
        if constexpr (std::is_void_v<Tulos>) {
            if (!m_toteutus) {
                eiKaytettavissa();
                return false;
            }
            m_toteutus(std::forward<Argumentit>(argumentit)...);
            return true;
        } else {
            if (!m_toteutus) {
                eiKaytettavissa();
                return std::optional<Tulos>();
            }
            return std::optional<Tulos>(m_toteutus(std::forward<Argumentit>(argumentit)...));
        }
    }

private:
    Toteutus m_toteutus;
};

// --- The hooks ---

// Shows an error report in the problem window: the report's lines and its
// search terms. The error reporter calls it after logging the report.
extern Koukku<void(const QString& raportti, const QString& hakuehdot)> NaytaPulma;

// Opens a company's period list (the window of its billing databases) with
// the given caption; the company list has set YritysKansio and YritysNimi.
extern Koukku<void(const QString& otsikko)> AvaaKausiluettelo;

// --- The work phases: launchers and the services the main window reaches ---

// The launchers: each sets the work phase, loads a new main window with the
// phase's caption and shows the phase's windows. The card files take the
// card-file path and whether the wizard's "Jatka perustamista!" shows; invoice
// entry and the ledger take the billing database's path.
extern Koukku<void(const QString& kortisto, int jatka)> KaynnistaAsiakaskortisto;
extern Koukku<void(const QString& kortisto, int jatka)> KaynnistaTuotekortisto;
extern Koukku<void(const QString& tietokanta)> KaynnistaLaskunSyotto;
extern Koukku<void(const QString& tietokanta)> KaynnistaReskontra;
// The quick card file on the open billing database, and on one the user
// picks (it unloads the main window itself).
extern Koukku<void()> KaynnistaPikakortistoTasta;
extern Koukku<void()> KaynnistaPikakortistoValitusta;
// Offers a backup of the company as the open database is left.
extern Koukku<void()> TarjoaVarmuus;
// The new-database wizard's product page and name page, modal, with the
// caption given; each sets Peruttu (and the name page LaskutusTietokannanPolku).
extern Koukku<void(const QString& otsikko)> NaytaVelhoTuote;
extern Koukku<void(const QString& otsikko)> NaytaVelhoDBnimi;
// The product card file started from the wizard.
extern Koukku<void()> KaynnistaTuotekortistoVelhosta;
// Creates a new billing database at the path; answers whether it was made
// (on a failure it has reported and left no file).
extern Koukku<bool(const QString& polku)> LuoSaveTietokanta;

// --- Services the launchers reach ---

// Opens the register record set on KortistoLahdetaulu and shows the
// filtered-set, browse and row views; jatka -1 keeps the wizard's set.
extern Koukku<void(int jatka)> OtaKortistoKayttoon;
// Shows the browse view's dial button "&Soita".
extern Koukku<void()> NaytaSoitaPainike;
// The table choice frmAvaaTaulu, modal, with the tables and the one
// selected; its "&OK" takes the table into use.
extern Koukku<void(const QStringList& taulut, const QString& valittu)> NaytaAvaaTaulu;
// Asks for a database with the open-file dialog and lists its tables.
extern Koukku<void()> AvaaKortisto;
// The largest invoice number of LaskutusTietokannanPolku.
extern Koukku<QString()> SuurinLaskunnumero;
// Creates or empties the work database of the rows being entered.
extern Koukku<void()> LuoTuoteriviApuTietokanta;
// Shows invoice entry's windows frmLasku, frmTuote and frmAsiakas.
extern Koukku<void()> NaytaLaskunSyotonIkkunat;
// Puts the product-row panel where it was.
extern Koukku<void()> LueTuoterivipaneelinPaikka;
// Gives frmLasku the focus.
extern Koukku<void()> KohdistaLaskuun;
// The ledger's start view, the open invoices.
extern Koukku<void()> NaytaAvoimetLaskut;

// --- Services the company list reaches ---

// Upgrades the old customer card files of the company in YritysKansio with
// the fields added since.
extern Koukku<void()> LisaaKentatAsiakaskortistoihin;
// Renames the customer card file's fields of the company in the folder.
extern Koukku<void(const QString& kansio)> NimeaAsiakaskortistonKentat;
// Deletes the company (its name and folder) after asking the user.
extern Koukku<void(const QString& nimi, const QString& kansio)> se_PoistaYritys;
// Clears the read-only attributes of a company's files.
extern Koukku<void()> se_PoistaKirjoitussuojaus;
// The backup settings window, modal.
extern Koukku<void()> MaaritaVarmuuskopiointi;
// The Finvoice viewer, modeless, in its company-list mode.
extern Koukku<void()> NaytaFinvoiceLaskut;
// The about box, modal.
extern Koukku<void()> NaytaTietoja;
// The repair tools of the company list's "&Korjaa" menu.
extern Koukku<void()> TiivistaTietokantaPaikallaan;
extern Koukku<void()> PoistaTrividb;
extern Koukku<void()> KaynnistaLevyntarkistus;
extern Koukku<void()> TaydennaLaskuntunnisteetValitusta;
extern Koukku<void()> KorjaaTunnisteetValitusta;
extern Koukku<void()> PelastaLaskutustietokanta;
extern Koukku<void()> VertaaReskontraJaTuoterivit;
extern Koukku<void()> AsnotReskontranMukaisiksi;
extern Koukku<void()> EtsiVirheellinenPaivamaara;
extern Koukku<void()> EtsiVirheellinenSuorituspaiva;

// --- Services the period list reaches ---

// Upgrades the billing database LaskutusTietokannanPolku when its tables
// are of the older layout. Answers whether the caller goes on: false when
// the upgrade could not be made safe and the program ends.
extern Koukku<bool()> LisaaKentatOtsikoihin;
// Opens the stock log of the billing database (YritysKansio and
// LaskutusTietokannanPolku are set).
extern Koukku<void()> vml_AlustaVarastonmuutosloki;
// The work-phase choice frmAvaaVuosi, modal; its "&OK" unloads the period
// list and starts the phase.
extern Koukku<void()> NaytaAvaaVuosi;
// The new-database wizard from its first page; the period list is shown.
extern Koukku<void()> KaynnistaPerustamisvelho;
// The backup dialog for the billing database of the path, modal.
extern Koukku<void(const QString& tietokanta)> TeeVarmuuskopio;
// The repair of malformed ledger and VAT values in the billing database.
extern Koukku<void(const QString& tietokanta)> KorjaaReskontranNullit;
// The deletion of many old invoices of the billing database, modal.
extern Koukku<void(const QString& tietokanta)> HavitaMontaVanhaaLaskua;
// The euro calculator, modeless.
extern Koukku<void()> se_Eurolaskin;
// The euro copy of the company.
extern Koukku<void()> KopioiEuroiksi;

// --- Services the new-database wizard reaches ---

// Sets the card-file state ("asiakas" or "tuote") and the words that go with it.
extern Koukku<void(const QString& kortistoTila)> AsetaSanat;
// Opens the existing card file and the shared register record set
// KortistoRs as a dynaset on the table.
extern Koukku<void(const QString& kortisto, const QString& taulu)> AvaaKortistoRs;
// Whether another program shows a filtered set of the card file, so its
// "zzRajattu" must stay as it is.
extern Koukku<bool(const QString& kortisto)> RajattuMuualla;
// Creates a new card file and opens KortistoRs on it.
extern Koukku<void(const QString& kortisto)> LuoUusiTietokanta;

// --- Titles and settings the column-list printer reads ---

// A ledger setting of rsperus.oma (RsPerustieto).
extern Koukku<QString(const QString& avain)> LueRsPerustieto;
// The captions the ledger's list windows have when they are filled, and the
// title box of the period dialog frmJakso: read when a list is printed.
extern Koukku<QString()> AvoimetPerPvmOtsikko;
extern Koukku<QString()> SuorituksetOtsikko;
extern Koukku<QString()> AsKaikkiOtsikko;
extern Koukku<QString()> AsAvoimetOtsikko;
extern Koukku<QString()> MyMaAsJaksoOtsikko;
extern Koukku<QString()> JaksonOtsikko;

// --- Services invoice entry's new document reaches ---

// The due date (and the cash discount) of the document being entered, from
// its date and payment term.
extern Koukku<void()> LaskeErapaiva;
// Points the product pick list frmTuote back at the product card file of
// the basic settings, its column widths read again.
extern Koukku<void()> TuotelistaTuotekortistoon;

// --- Services the pick lists of invoice entry reach ---

// The customer at the current row of frmAsiakas.datAsiakas gives the
// document its discount, memo and card-tied header fields.
extern Koukku<void()> AsiakkaanAlennusLaskulle;
// The permanent sort of the table shown by the window of that name
// ("frmAsiakas", "frmTuote", "frmRivitila").
extern Koukku<void(const QString& ikkuna)> AakkostaPysyvasti;
// Zeroes the stock counts of the products the caller's window shows
// ("frmTuote", "frmRivitila"), after asking.
extern Koukku<void(const QString& kutsuja)> NollaaVarasto;

// --- Invoice entry's menus: the services they reach ---
// File menu: the billing database's new and open (never shown), the stored
// invoice opened, saved from the menu, the window emptied is direct; stored
// invoices deleted; orders and delivery notes opened, saved and deleted;
// collective invoicing of all or of chosen delivery notes; the document
// printed through its layout template (also "T&ulosta" › the first entry
// and the button); the batch prints; serial invoicing (tapa 1 the same sum
// for all, 2 the sum per customer) and its many-row kind; the direct-debit
// file, instalment invoicing, invoices from a text file; the postal XML,
// e-letter, Finvoice and financing dialogs; the transfer files; the
// maintenance-contract invoicing.
extern Koukku<void()> UusiLaskutus;
extern Koukku<void()> AvaaLaskutus;
extern Koukku<void()> PoistaVanhaLasku;
extern Koukku<void()> Kerailylaskuta;
extern Koukku<void()> KerailylaskutaValitut;
extern Koukku<void()> TulostaLasku;
extern Koukku<void()> TulostaEraAjona;
extern Koukku<void()> Tulosta3TilisiirtoaArkille;
extern Koukku<void(int tapa)> Sarjalaskuta;
extern Koukku<void()> SarjalaskutaMonirivinen;
extern Koukku<void()> Suoraveloitus;
extern Koukku<void()> Osamaksulaskutus;
extern Koukku<void()> TuoLaskutTekstitiedostosta;
extern Koukku<void()> NaytaXmlPostiVakio;
extern Koukku<void()> NaytaXmlPostiLaskunet;
extern Koukku<void()> NaytaXmleKirje;
extern Koukku<void()> NaytaXmlFinvoice;
extern Koukku<void()> NaytaRahoitusyhtio;
extern Koukku<void()> NaytaSiirtoVie;
extern Koukku<void()> NaytaSiirtoTuo;
extern Koukku<void()> QyYpLs;
// Edit menu: a row inserted before the current one, the current row
// deleted, the rows sorted (frmJarjTrivi).
extern Koukku<void()> LisaaEteenTuoterivi;
extern Koukku<void()> PoistaTuoterivi;
extern Koukku<void()> JarjestaTuoterivit;
// Settings menu: each shows its dialog modally (frmMaaritaTuoterivit,
// frmLogo, frmFontit, frmVapaaReuna, frmLomAlku, frmLoppusummanTulostuminen,
// frmViivakoodi, frmKetjunVaihe, frmMaaritaLaskutuslista,
// frmMaaritaLaskunVanhuus, frmMaaritaKopioteksti,
// frmMaaritaViivakoodiLaskunTuoteriville, frmMaaritaNollatPaivakirjoihin,
// frmTilastointitapa, frmALVkayttaytyminen, frmKolmenKertolasku,
// frmNettoAhinta, frmPorrasAle, frmMaaritaBruttohinnanSyotto,
// frmMaaritaAhinta, frmVarastonVahentaminen, frmToimitusosoite,
// frmMaaritaOts34, frmMaaritaViitteemme, frmMaaritaTabulointijarjestys,
// frmTallTuot, frmMaaritaAsiakkaanTallentuminen, frmNumeroidenTarkistus,
// frmMaaritaEiTilausLahete); frmMaaritaSuoraveloitusLomake without waiting.
extern Koukku<void()> NaytaMaaritaTuoterivit;
extern Koukku<void()> NaytaLogo;
extern Koukku<void()> NaytaFontit;
extern Koukku<void()> NaytaVapaaReuna;
extern Koukku<void()> NaytaLomAlku;
extern Koukku<void()> NaytaLoppusummanTulostuminen;
extern Koukku<void()> NaytaViivakoodi;
extern Koukku<void()> NaytaKetjunVaihe;
extern Koukku<void()> NaytaMaaritaLaskutuslista;
extern Koukku<void()> NaytaMaaritaLaskunVanhuus;
extern Koukku<void()> NaytaMaaritaKopioteksti;
extern Koukku<void()> NaytaMaaritaViivakoodiLaskunTuoteriville;
extern Koukku<void()> NaytaMaaritaNollatPaivakirjoihin;
extern Koukku<void()> NaytaTilastointitapa;
// The invoice window's "Tulosta" and "Tilasto" menus: the invoicing journal
// (journals), sales and margins by product and the margin settings
// (statistics).
extern Koukku<void()> Laskutuspaivakirja;
extern Koukku<void()> MyyntiTuotteittain;
extern Koukku<void()> KatelaskelmaTuotteittain;
extern Koukku<void()> NaytaKatelaskelmienMaaritykset;
extern Koukku<void()> NaytaALVkayttaytyminen;
extern Koukku<void()> NaytaKolmenKertolasku;
extern Koukku<void()> NaytaNettoAhinta;
extern Koukku<void()> NaytaPorrasAle;
extern Koukku<void()> NaytaMaaritaBruttohinnanSyotto;
extern Koukku<void()> NaytaMaaritaAhinta;
extern Koukku<void()> NaytaVarastonVahentaminen;
extern Koukku<void()> NaytaToimitusosoite;
extern Koukku<void()> NaytaMaaritaOts34;
extern Koukku<void()> NaytaMaaritaViitteemme;
extern Koukku<void()> NaytaMaaritaTabulointijarjestys;
extern Koukku<void()> NaytaTallTuot;
extern Koukku<void()> NaytaMaaritaAsiakkaanTallentuminen;
extern Koukku<void()> NaytaNumeroidenTarkistus;
extern Koukku<void()> NaytaMaaritaSuoraveloitusLomake;
extern Koukku<void()> NaytaMaaritaEiTilausLahete;
// Print menu: the document in the other currency (never shown), on an own
// form, to a text file (hidden); the order and delivery-note backlogs.
extern Koukku<void()> TulostaLaskuVastarahassa;
extern Koukku<void()> TulostaLomake;
extern Koukku<void()> TulostaLaskuTxt;
extern Koukku<void()> TulostaTilauskanta;
extern Koukku<void()> TulostaLahetekanta;
// The SQL report tool frmSQLtilasto on LaskutusTietokannanPolku, modal;
// kysely 1 .. 9 runs that stored query, 0 opens the tool to write them.
extern Koukku<void(int kysely)> NaytaSQLtilasto;
// Writes the product-row panel's top into lstrko.oma.
extern Koukku<void()> TallennaTuoterivipaneelinPaikka;

// --- Services the header grids and the customer look-up reach ---

// The maintenance-contract rows of the customer: 2 the delivery customer,
// anything else the billing customer.
extern Koukku<void(int tapa)> QyYpLsHaeAsiakkaanKoodit;

// --- Services invoice entry's hit window reaches ---

// Take the current hit of frmLsHakutulos as the billing or the delivery
// customer of the document being entered.
extern Koukku<void()> HakutulosLaskOsGridiin;
extern Koukku<void()> HakutulosToimOsGridiin;

// --- Services the product rows reach ---

// The Data control of the product pick list (frmTuote.datTuote): the
// product look-ups of the row grid search its record set.
extern Koukku<forms::DataControl*()> TuotelistanTiedot;
// Computes the current row of frmLasku.datTuoterivit as after an edit of
// the row grid's column, then the totals.
extern Koukku<void(int sarake)> LaskeTuoterivinLuvut;
// Back-calculates the current row after a typed netto mk (9), alv % (10)
// or brutto mk (12), then the totals.
extern Koukku<void(int sarake)> LaskeTuoterivinLuvutALV;
// The unit price of the product current in the product pick list (Null
// when it has none).
extern Koukku<vb::Variant()> ValitseAhinnanKentta;
// The current row's kp-tili from the product's posting code, and from the
// default account of the row's VAT class.
extern Koukku<void(const vb::Variant& tuotenumero)> KpTiliksiTuotteenTiliointikoodi;
extern Koukku<void()> KpTiliksiKannanOletustili;

// --- Services the save of invoice entry reaches ---

// Offers to store a new or changed billing customer in the card file.
extern Koukku<void()> EhdotaAsiakkaanTallentamista;
// Adds the row products missing from the product card file (the loop
// marker of a batch run passed on).
extern Koukku<void(const std::optional<QString>& silmukassa)> TallennaUudetTuotteet;
// One row of the stock log.
extern Koukku<void(const QString& tuotenumero, const QString& nimike, double ennen, double muutos, double jalkeen,
                   const QString& numero, const QString& paivays, const QString& tyovaihe,
                   const QString& aliohjelma)>
    vml_KirjaaTapahtuma;
// The order and delivery-note commands of invoice entry.
extern Koukku<void()> TallennaTilaus;
extern Koukku<void()> TallennaLahete;
extern Koukku<void()> AvaaTilaus;
extern Koukku<void()> AvaaLahete;
extern Koukku<void()> PoistaTilaus;
extern Koukku<void()> PoistaLahete;
// The stored-invoice list frmVanhatLaskut on AsiakirjaListaRs, modal.
extern Koukku<void()> NaytaVanhatLaskut;
// The pick lists frmTuote and frmAsiakas read again, their current row and
// view kept.
extern Koukku<void()> UudistaTuotelista;
extern Koukku<void()> UudistaAsiakaslista;

// --- Invoice entry's save, for the window, its menus and the prints ---

// Saves the document being entered (the loop and collective markers of the
// batch runs); a cancel or failure leaves TallennusPeruttu at -1.
extern Koukku<void(const std::optional<QString>& silmukassa, const std::optional<QString>& kerailylaskutus)>
    TallennaLasku;
// Commits the pending cell edits of the header grids.
extern Koukku<void()> VarmistaGriditiedot;
// Asks to save an unsaved document before another is opened or the window
// closes.
extern Koukku<void()> TarkistaTallennus;
// The commands: "&Tallenna lasku",
// "Avaa &vanha lasku...", the buttons "Talle&nna" and "&Avaa...", and the
// order and delivery-note submenus' "&Tallenna"/"Talle&nna" and "&Avaa...".
extern Koukku<void()> TallennaLaskuValikosta;
extern Koukku<void()> AvaaVanhaLasku;
extern Koukku<void()> TallennaNapista;
extern Koukku<void()> AvaaNapista;
extern Koukku<void()> TallennaTilausValikosta;
extern Koukku<void()> TallennaLaheteValikosta;
extern Koukku<void()> AvaaTilausKomento;
extern Koukku<void()> AvaaLaheteKomento;

// --- Printing documents through layout templates ---

// A field code of a template ("@"/"#" token, row slots included), printed at
// the printer's current position; omalomake "" for the document print.
// Filled with TulostaMuuttuja; an error goes on to the caller.
extern Koukku<void(const QString& teksti, const QString& omalomake)> TulostaKenttakoodi;
// The bank barcode of an invoice after its last page (mode 0).
extern Koukku<void(int tapa)> ViivakoodiLaskuun;
// A frame of the pre-printed giro form ("YO", "YOT", "PS", "TS", "PST",
// "TST") drawn on the given page of a template printout.
extern Koukku<void(const QString& tapa, int sivu)> PiirraLomakekehys;
// The EAN barcode of document row n (from 1) at the print position.
extern Koukku<void(int rivi)> TulostaEANValitunRivinEAN;
// The invoice window's print commands: the button "Tulo&sta" (its old-date
// warning and the guard against a second click), "T&ulosta" › the first
// entry and "&Tiedosto" › "Tul&osta"; each ends in TulostaLasku.
extern Koukku<void()> TulostaNapista;
extern Koukku<void()> TulostaLaskuValikosta;
extern Koukku<void()> TulostaLaskuTiedostosta;
// The button "Omalomake...": the document through a template chosen now,
// then the accept question.
extern Koukku<void()> TulostaOmalomakeNapista;

// --- Recording payments ---

// The open-invoices view's record set (the ledger main window's list).
extern Koukku<jet::Recordset()> AvoimienLaskujenRs;
// The common search over KortistoRs with a filter in Jet criteria; the hits
// go to the search result window ("Ei löytyneitä !" when none).
extern Koukku<void(const QString& ehto)> Hae;
// The payments-by-account view over a period and a bookkeeping account.
extern Koukku<void(const QString& alku, const QString& loppu, const QString& tili)> NaytaSuorituksetTileittain;
// --- The ledger main window's menus: the services they reach ---

// File menu: the payment-log import (its item stays hidden), the DOS ledger
// imports of open (.res) and paid (.mak) items, the sibling program's
// ledger, the reference-payment run.
extern Koukku<void()> TuoMaksuloki;
extern Koukku<void()> YhdistaDOSres;
extern Koukku<void()> YhdistaDOSmak;
extern Koukku<void()> YhdistaPinderaReskontra;
extern Koukku<void()> AjaKTLnkirjaus;
// The common search over KortistoRs (frmHaku, modal); the caller has set
// KortistoRs and HakuKonteksti.
extern Koukku<void()> rsEtsi;
// Row edits: the row editor on the ledger row of the identifier, a hand
// invoice, an advance payment, a new ledger row (its identifier left in
// LisattyTapahtumatunniste); each sets Peruttu.
extern Koukku<void(const QString& reskontratunniste)> MuutaTietoja;
extern Koukku<void()> LisaaLaskuKasin;
extern Koukku<void()> KirjaaEnnakkosuoritus;
extern Koukku<void()> LisaaTapahtuma;
// Maintenance: the whole invoice deleted (identifiers as read from the row),
// frmPalautaAvoimeksi modal, the ledger repair, the two-digit years, the
// deletion of paid rows.
extern Koukku<void(const vb::Variant& laskuntunniste, const vb::Variant& reskontratunniste)> PoistaLasku;
extern Koukku<void()> NaytaPalautaAvoimeksi;
extern Koukku<void()> KorjaaReskontra;
extern Koukku<void()> Korjaa2Pvm;
extern Koukku<void()> PoistaMaksettuja;
// Settings dialogs, modal: frmTulostuspaiva, frmKTLpap, frmAvointenJarjestys,
// frmMaaritaNollasummaisetAvoimiin.
extern Koukku<void()> NaytaTulostuspaiva;
extern Koukku<void()> NaytaKTLpap;
extern Koukku<void()> NaytaAvointenJarjestys;
extern Koukku<void()> NaytaMaaritaNollasummaisetAvoimiin;
// Printouts: the open list, the customer's reminder (the filter; the batch
// run's "kaikille" accepts it unasked) and statement, the payment journals,
// the labels for today's reminders, open invoices by customer, frmRahoitusennuste,
// the batch reminder run, frmKarhueKirje, frmKarhue1Kirje, frmResKausi.
extern Koukku<void()> AvointenLuetteloPaperille;
extern Koukku<void(const QString& suodatin, const std::optional<QString>& kaikille)> TulostaMuistutus;
extern Koukku<void(const QString& suodatin)> TulostaTiliote;
extern Koukku<void()> Suorituspaivakirja;
extern Koukku<void()> SuorituspaivakirjaTileittain;
extern Koukku<void()> PostitustarratMaksumuistutuksenSaaneille;
extern Koukku<void()> AvoimetAsiakkaittain;
extern Koukku<void()> NaytaRahoitusennuste;
extern Koukku<void()> KarhuaEraantyneet;
extern Koukku<void()> NaytaKarhueKirje;
extern Koukku<void()> NaytaKarhue1Kirje;
extern Koukku<void()> NaytaResKausi;
// Views: every ledger row, frmKysyAvointenPvm, paid late, frmSuorJakso,
// frmLaskJakso, frmMyMaKysy, a customer's rows, one invoice's rows.
extern Koukku<void()> NaytaKaikkiReskontratapahtumat;
extern Koukku<void()> NaytaKysyAvointenPvm;
extern Koukku<void()> NaytaMyohassaMaksetut;
extern Koukku<void()> NaytaSuorJakso;
extern Koukku<void()> NaytaLaskJakso;
extern Koukku<void()> NaytaMyMaKysy;
extern Koukku<void()> NaytaAsKaikki;
extern Koukku<void(const vb::Variant& laskuntunniste, const vb::Variant& laskunnumero)> NaytaLaskunTapahtumat;

// --- The ledger views' refresh: the windows of later views ---

// The all-transactions window's Data control refreshed and the window given
// the focus.
extern Koukku<void()> UudistaKaikkiTapahtumat;
// One payment on the ledger row of the identifier, the hit a payment
// series' search chose.
extern Koukku<void(const QString& reskontratunniste)> KirjaaHakutuloksenSuoritus;

// --- Register work phases: the entries of the row view and the filtered
// set that later work fills. Each caller hands over what the entry is given:
// the record set (a clone of the caller's), the caller's window name or the
// label source. ---

// "Ko&rvaa...": frmKorvaa, modal.
extern Koukku<void()> NaytaKorvaa;
// "M&uuta tietoa": frmMuutaRsTietoa on the clone, which becomes MuutettavaRs.
extern Koukku<void(const jet::Recordset& muutettava)> NaytaMuutaRsTietoa;
// "&Hinnoita...", "P&äivitä myyntitilasto", "&Maksuehdot..." (frmMaksuehdot,
// modal).
extern Koukku<void()> Hinnoita;
extern Koukku<void()> TarkistaMyyntitilasto;
extern Koukku<void()> NaytaMaksuehdot;
// The temporary sort frmJarjesta, modal: -1 sorts the filtered set, 0 the
// register (JarjestetaanRajattua).
extern Koukku<void(int jarjestetaanRajattua)> NaytaJarjesta;
// The merges and saves of card files; the DOS save names its source
// ("rivitila", "rajattu").
extern Koukku<void()> YhdistaKortisto;
extern Koukku<void()> YhdistaKortistoNavigoiden;
extern Koukku<void()> YhdistaDOSkortisto;
extern Koukku<void(const QString& lahde)> TallennaDOSkortistoksi;
extern Koukku<void()> YhdistaPinderaKortisto;
extern Koukku<void()> YhdistaCSVkortisto;
extern Koukku<void()> TallennaToiseksiKortistoksi;
// "&Tilaajala": the subscriber file of the cards.
extern Koukku<void(const jet::Recordset& asiakkaat)> se_rsTallennaLakana;
// The register printouts, each with its caller ("frmRivitila", "frmRajattu").
extern Koukku<void(const QString& kutsuja)> TkMyyntitilastoPaperille;
extern Koukku<void(const QString& kutsuja)> AkMyyntitilastoPaperille;
extern Koukku<void(const QString& kutsuja)> HinnastoPaperille;
extern Koukku<void(const QString& kutsuja)> VarastotilannePaperille;
extern Koukku<void(const QString& kutsuja)> VarastonArvoPaperille;
extern Koukku<void(const QString& kutsuja)> VarastonArvoRuudulle;
extern Koukku<void(const QString& kutsuja)> InventaarioPaperille;
extern Koukku<void(const QString& kutsuja)> PuutelistaPaperille;
extern Koukku<void(const QString& kutsuja)> AkOsoiteluetteloPaperille;
// The own list printouts 0..9 of the product and the customer register.
extern Koukku<void(int indeksi, const QString& kutsuja)> OmatulosteTk;
extern Koukku<void(int indeksi, const QString& kutsuja)> OmatulosteAk;
// "&Tarrat...": frmTarrat, modal; the source (TarrojenLahde) is the window
// whose rows are printed, "frmRivitila" or "frmRajattu".
extern Koukku<void(const QString& tarrojenLahde)> NaytaTarrat;
// "tarrat &matriisille ...": the labels of the cards.
extern Koukku<void(const jet::Recordset& kortit)> TulostaTarrat;
// "Hinta&laput", "tarrat &arkille": the label window hintalaput, modal, on
// the cards (a clone on the current row) with the work phase as its action.
extern Koukku<void(const jet::Recordset& kortit, const QString& toiminto)> NaytaHintalaput;
// "Omalomake n": frmOmalomake without waiting, on the card (a clone on the
// current row), with its file label ("tk" or "ak" & n), action and the
// execute label (today's date).
extern Koukku<void(const jet::Recordset& kortti, const QString& tiedosto, const QString& toiminto,
                   const QString& suorita)>
    NaytaOmalomake;
// The duplicate finders on KortistoRs.
extern Koukku<void()> PoistaTuplaesiintymat;
extern Koukku<void()> PoistaTuplanimet;
extern Koukku<void()> TuplaesiintymatLeikepoydalle;
// Hands KortistoRs, reopened or refreshed, to the Data controls of the row
// view and the browse view.
extern Koukku<void()> KortistoRsNakymiin;

// --- The common search's result window ---

// Takes the chosen hit (`osuma` stands on it) back to the searching window
// by HakuKonteksti (the ledger's SiirryHakutulokseen).
extern Koukku<void(const jet::Recordset& osuma)> HakutulosValittu;
// Closes the payment series' table (the ledger's AiemminKirjatutLopeta).
extern Koukku<void()> LopetaAiemminKirjatut;

// --- Billing-database repairs ---

// Loads the stored document of the identifier into the invoice window for
// correction, with its stored number and date and no question (the
// old-invoice loader). A load that fails leaves MuokataanTallennettua 0.
extern Koukku<void(const QString& tunniste)> LataaKorjattavaksi;

// --- The register printouts: the own list printouts ---

// The own-printout run of a register's "&Listatulosteet" slot n (0..9) on
// the source ("frmRivitila" or "frmRajattu"), with the slot's definition
// file (aktulos<n>.oma, pktulos<n>.oma or tktulos<n>.oma in the company
// folder).
extern Koukku<void(const QString& lahde, int n, const QString& tiedosto)> AjaOmatuloste;

// --- Diskette backup ---

// The backup dialog's diskette method: the period's database and the
// company's settings packed onto the removable medium; the way is
// "ainapäälle" (overwrite without asking) or "varoitaVanhasta".
extern Koukku<void(const QString& tapa)> TeeLevykevarmuuskopio;
// --- Invoice entry's report menu: the lists, journals, labels and statistics ---

// The invoicing lists, each with the list's title and the selection
// criterion (the text after WHERE): the invoice list from Reskontra and
// from Laskuotsikot, the cash-sale list and its days, and the VAT breakdown
// by the basic settings' rates, with 22 % and with 17 % and 0 %.
extern Koukku<void(const QString& otsikko, const QString& ehto)> TulostaKasireskontraLista;
extern Koukku<void(const QString& otsikko, const QString& ehto)> TulostaKasireskontraListaQy;
extern Koukku<void(const QString& otsikko, const QString& ehto)> TulostaKateisLista;
extern Koukku<void(const QString& otsikko, const QString& ehto)> TulostaKateisPaivittain;
extern Koukku<void(const QString& otsikko, const QString& ehto)> TulostaALVerittelyLista;
extern Koukku<void(const QString& otsikko, const QString& ehto)> TulostaALVerittely22;
extern Koukku<void(const QString& otsikko, const QString& ehto)> TulostaALVerittely170;
// frmALVleveydet, modal: the VAT breakdown list's column widths.
extern Koukku<void()> NaytaALVleveydet;
// The period summary journals, with their own questions.
extern Koukku<void()> LaskutuspaivakirjaKuunBrutto;
extern Koukku<void()> LaskutuspaivakirjaTileittain;
// frmOtsikko, modal, with the caption given and the default title in its
// txtOtsikko: answers the title as it was left; "&OK" sets Peruttu 0 and
// "&Peruuta" -1.
extern Koukku<QString(const QString& kuvateksti, const QString& oletus)> KysyListanOtsikko;
// The sales statistics by customer and salesperson, each asking its own
// questions.
extern Koukku<void()> AsiakkaanViimeaikaisetOstot;
extern Koukku<void()> AsiakkaanOstotTuotteittain;
extern Koukku<void()> AsiakkaanKateTuotteittain;
extern Koukku<void()> TuotteenMyyntiAsiakkaittain;
extern Koukku<void()> MyyjanMyyntiTuotteittain;
extern Koukku<void()> KatelaskelmaMyyjittain;
extern Koukku<void()> MyyjanMyyntiLaskuittain;
extern Koukku<void()> Asiakasyhteenveto;
extern Koukku<void()> AutoHistoriaTilasto;
extern Koukku<void()> SuorituksetMyyjittain;
// Where the postal labels of invoices go: frmTarratMinne, modal. Answers
// the dialog's choice; a cancel sets Peruttu -1.
struct TarrojenKohde {
    bool matriisille = false;
    QString tulostin;
    QString portti;
    QString rinnan;
    QString allekkain;
    QString riveja;
};
extern Koukku<TarrojenKohde()> KysyTarrojenKohde;
// The entry window's button "Tilausten-   käsittelystä": the delivery note the
// sibling order-handling program handed over.
extern Koukku<void()> Movrasta;
// The contract submenu's "Testaa yp-koodien löytyminen ": every contract
// code typed into the rows and counted onto the clipboard.
extern Koukku<void()> QyYpLsKoodiTestaus;

// The names of the hooks nobody has filled, in definition order.
QStringList fe_TyhjatKoukut();
// Every hook empty again (tests, between cases).
void TyhjennaKoukut();

} // namespace kolvek

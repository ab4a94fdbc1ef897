#include "app/kytkennat.h"

#include "einvoicing/finvoice/frmXmlFinvoice.h"
#include "invoicing/database/laskutuskanta.h"
#include "invoicing/deleting/laskunpoisto.h"
#include "invoicing/entry/asiakirja.h"
#include "invoicing/entry/laskuikkuna.h"
#include "invoicing/files/laskutustiedostot.h"
#include "invoicing/files/tunnistekorjaus.h"
#include "invoicing/entry/laskuvalikot.h"
#include "invoicing/header/asiakashaku.h"
#include "invoicing/numbers/laskunnumerot.h"
#include "invoicing/oldinvoices/frmVanhatLaskut.h"
#include "invoicing/options/frmKetjunVaihe.h"
#include "invoicing/options/frmMaaritaKopioteksti.h"
#include "invoicing/options/frmMaaritaLaskunVanhuus.h"
#include "invoicing/options/frmMaaritaLaskutuslista.h"
#include "invoicing/options/frmMaaritaViivakoodiLaskunTuoteriville.h"
#include "invoicing/options/frmViivakoodi.h"
#include "invoicing/oldinvoices/vanhalasku.h"
#include "invoicing/picklists/frmAsiakas.h"
#include "invoicing/picklists/frmTuote.h"
#include "invoicing/newdata/uudettiedot.h"
#include "invoicing/picklists/poimintalistat.h"
#include "invoicing/rowcolumns/frmMaaritaTuoterivit.h"
#include "invoicing/rows/tuoterivi.h"
#include "invoicing/rows/tuoterivigridi.h"
#include "invoicing/saving/tallennus.h"
#include "invoicing/totals/summat.h"
#include "invoicing/transfer/siirtotietokanta.h"
#include "journals/payments/suorituspaivakirja.h"
#include "journals/lists/listat.h"
#include "ledger/payments/suoritussarja.h"
#include "ledger/views/kaikki.h"
#include "ledger/views/myohassamaksetut.h"
#include "ledger/views/nakymavalikot.h"
#include "ledger/views/rsnayta.h"
#include "ledger/views/suoritukset.h"
#include "printouts/documents/kenttakoodit.h"
#include "printouts/countercurrency/vastarahatulostus.h"
#include "printouts/documents/laskuntulostus.h"
#include "printouts/labels/frmTarrat.h"
#include "printouts/labels/frmTarratMinne.h"
#include "printouts/settings/tulostusasetukset.h"
#include "registers/cardfiles/kortistot.h"
#include "registers/counters/tilastontarkistus.h"
#include "registers/labels/tilaajala.h"
#include "registers/modes/kortistotila.h"
#include "registers/printouts/rekisteritulosteet.h"
#include "registers/rewrite/frmKorvaa.h"
#include "registers/rewrite/frmMuutaRsTietoa.h"
#include "registers/rewrite/hinnoittelu.h"
#include "registers/rewrite/jarjestys.h"
#include "registers/rowview/frmNumeroidenTarkistus.h"
#include "registers/rowview/rivitoiminnot.h"
#include "registers/search/haku.h"
#include "registers/stock/varastonmuutosloki.h"
#include "registers/transfer/csvtuonti.h"
#include "registers/transfer/dostiedostot.h"
#include "registers/transfer/osakortisto.h"
#include "registers/transfer/yhdistaminen.h"
#include "registers/rowview/tuplat.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shell/about/frmTietoja.h"
#include "shell/backup/frmVarmuusYhteinen.h"
#include "shell/backup/frmMaaritaVarmuus.h"
#include "shell/backup/levykevarmuus.h"
#include "shell/backup/varmuustarjous.h"
#include "shell/euro/frmEuroLaskin.h"
#include "shell/companies/yrityspoisto.h"
#include "shell/startup/kuorenkytkennat.h"
#include "shell/companies/korjaustyokalut.h"
#include "shell/periods/reskontrakorjaus.h"
#include "orders/chain/frmMaaritaEiTilausLahete.h"
#include "orders/saving/tilaustallennus.h"
#include "statistics/dialogs/frmTilastointitapa.h"
#include "reminders/documents/muistutus.h"
#include "reminders/documents/tiliote.h"
#include "payments/run/ktlajo.h"
#include "shell/euro/eurokopio.h"
#include "ledger/views/laskutetut.h"
#include "ledger/views/avoimetperpvm.h"
#include "ledger/maintenance/palautaavoimeksi.h"
#include "ledger/entry/muutatietoja.h"
#include "ledger/maintenance/rsmuokkaa.h"
#include "ledger/entry/kasinkirjaus.h"
#include "printouts/framecaptions/lomalkutekstit.h"
#include "printouts/barcode/viivakoodilaskuun.h"
#include "printouts/giroform/lomakepiirto.h"
#include "printouts/batch/eraajotulostus.h"
#include "printouts/girosheet/tilisiirtoarkki.h"
#include "payments/periodreport/reskontrankausituloste.h"
#include "payments/forecast/rahoitusennuste.h"
#include "payments/imports/sisarreskontra.h"
#include "payments/imports/dosreskontra.h"
#include "payments/bycustomer/avoimetasiakkaittain.h"
#include "payments/imports/maksuloki.h"
#include "printouts/ownlist/omatulosteet.h"
#include "printouts/ean/eanrivit.h"
#include "printouts/cardform/omalomake.h"
#include "printouts/labels/hintalaput.h"
#include "printouts/ownform/omalomake.h"
#include "printouts/textfile/laskutxt.h"
#include "orders/lists/asiakirjalistat.h"
#include "orders/backlog/tilauskanta.h"
#include "orders/handover/movrasta.h"
#include "orders/collective/kerailylaskutus.h"
#include "reminders/eletter/karhuekirje.h"
#include "reminders/eletter/frmKarhue1Kirje.h"
#include "reminders/eletter/frmXmleKirje.h"
#include "reminders/postalxml/postixml.h"
#include "statistics/customers/asiakastilastot.h"
#include "statistics/summary/asiakasyhteenveto.h"
#include "statistics/salespeople/myyjatilastot.h"
#include "journals/invoicing/jaksonpaivakirjat.h"
#include "reminders/labels/muistutustarrat.h"
#include "einvoicing/directdebit/frmSuoraveloitus.h"
#include "einvoicing/directdebittemplate/frmMaaritaSuoraveloitusLomake.h"
#include "einvoicing/financing/frmrahoitusyhtio.h"
#include "einvoicing/viewer/frmFinvoiceKatselu.h"
#include "statistics/sqlreports/sqlkyselypaikat.h"
#include "orders/serial/sarjalaskutus.h"
#include "orders/instalments/osamaksulaskutus.h"
#include "orders/textimport/laskujentuonti.h"
#include "orders/contracts/yllapitolaskutus.h"

namespace kolvek {

namespace {

// The sorts of the registers. A permanent sort from a pick list loads the
// list again here, where invoice entry's windows are known.
void se_KytkeJarjestys()
{
    NaytaJarjesta.aseta(&NaytaJarjestaNyt);
    AakkostaPysyvasti.aseta([](const QString& ikkuna) {
        AakkostaPysyvastiNyt(ikkuna, [](const QString& lista) -> forms::Form& {
            if (lista == QLatin1String("frmAsiakas"))
                return forms::get<frmAsiakas>();
            return forms::get<frmTuote>();
        });
    });
}

// Invoice entry's postal labels: where they go, asked with the register
// labels' dialog. A dialog closed without "&Tulosta" counts as cancelled.
TarrojenKohde KysyTarrojenKohdeNyt()
{
    Peruttu = 0;
    forms::get<frmTarratMinne>().Show(forms::vbModal);
    frmTarratMinne* f = static_cast<frmTarratMinne*>(forms::findForm(QStringLiteral("frmTarratMinne")));
    if (!f || Peruttu != 0) {
        Peruttu = -1;
        return {};
    }
    return {f->optMatriisi->value(), f->cboPrinter->text(), f->cboLpt->text(),
            f->txtRinnan->text(),    f->txtAlakkain->text(), f->txtRiveja->text()};
}

} // namespace

void se_KytkeKoukut()
{
    se_KytkeKuori();
    se_KytkeLaskutuskanta();
    se_KytkeLaskunnumerot();
    se_KytkeAsiakirja();
    se_KytkeKortistotiedostot();
    se_KytkeKortistotila();
    se_KytkeNumeroidenTarkistus();
    se_KytkeRivitoiminnot();
    se_KytkeSummat();
    se_KytkePoimintalistat();
    se_KytkeAsiakashaku();
    se_KytkeLaskuikkuna();
    se_KytkeLaskuvalikot();
    se_KytkeTallennus();
    se_KytkeLaskujenPoisto();
    se_KytkeLaskutustiedostot();
    LisaaEteenTuoterivi.aseta(&LisaaEteenTuoteriviNyt);
    PoistaTuoterivi.aseta(&mnuMuokkaaPoistaTuoterivi_Click);
    se_KytkeRivilaskenta();
    se_KytkeTuoterivit();
    se_KytkeVarasto();
    se_KytkeUudetTiedot();
    se_KytkeTulostusasetukset();
    se_KytkeKenttakoodit();
    se_KytkeTilaustallennus();
    se_KytkeTilausLaheteRivi();
    se_KytkeLaskuntulostus();
    se_KytkeTilastot();

    se_KytkeReskontranakymat();
    se_KytkeSuoritukset();
    HakutulosValittu.aseta([](const jet::Recordset& osuma) { SiirryHakutulokseen(osuma); });
    LopetaAiemminKirjatut.aseta(&AiemminKirjatutLopeta);
    se_KytkePaivakirjat();
    se_KytkeFinvoice();
    se_KytkeTiliotteet();
    se_KytkeMuistutukset();
    se_KytkeKTL();
    se_KytkeHaku();
    se_KytkeVanhatLaskut();

    // Replace in one field of the register.
    NaytaKorvaa.aseta(&NaytaKorvaaNyt);
    // Mass field edit: "M&uuta tietoa" of the row view and the filtered set.
    se_KytkeMuutaTietoa();
    // Sorting the register for the moment or for good.
    se_KytkeJarjestys();
    // Re-pricing and the payment-term table: "&Hinnoita...", "&Maksuehdot...".
    se_KytkeHinnoittelu();
    // The sales counter check: "P&äivitä myyntitilasto".
    TarkistaMyyntitilasto.aseta(&TarkistaMyyntitilastoNyt);
    // Billing-database repairs: the missing ledger rows load each document
    // through the old-invoice loader.
    LataaKorjattavaksi.aseta(&LataaKorjattavaksiNyt);
    // Address labels: "&Tarrat...", "tarrat &matriisille ...", "Tarrat
    // &matriisille ..." and the subscriber file "&Tilaajala".
    NaytaTarrat.aseta(&NaytaTarratNyt);
    TulostaTarrat.aseta(&TulostaTarratNyt);
    se_rsTallennaLakana.aseta(&se_rsTallennaLakanaNyt);
    // DOS card files: "Yhdistä &DOS-kortisto...", "&Tallenna DOS-kortistoksi..."
    // and the filtered set's "&DOS-muotoon..." (the same save, source "rajattu").
    YhdistaDOSkortisto.aseta(&YhdistaDOSkortistoNyt);
    TallennaDOSkortistoksi.aseta(&TallennaDOSkortistoksiNyt);
    // The CSV import: "Yhdistä erotintiedosto (csv) ...".
    se_KytkeCsvTuonti();
    // The register printouts of the "T&ulosta" entries, and the own list
    // printouts' entry points (their run is filled by the own layouts).
    HinnastoPaperille.aseta(&HinnastoPaperilleNyt);
    PuutelistaPaperille.aseta(&PuutelistaPaperilleNyt);
    InventaarioPaperille.aseta(&InventaarioPaperilleNyt);
    VarastotilannePaperille.aseta(&VarastotilannePaperilleNyt);
    VarastonArvoPaperille.aseta(&VarastonArvoPaperilleNyt);
    VarastonArvoRuudulle.aseta(&VarastonArvoRuudulleNyt);
    TkMyyntitilastoPaperille.aseta(&TkMyyntitilastoPaperilleNyt);
    AkMyyntitilastoPaperille.aseta(&AkMyyntitilastoPaperilleNyt);
    AkOsoiteluetteloPaperille.aseta(&AkOsoiteluetteloPaperilleNyt);
    OmatulosteTk.aseta(&OmatulosteTkNyt);
    OmatulosteAk.aseta(&OmatulosteAkNyt);

    // Merging another card file and saving a subset as a card file.
    YhdistaKortisto.aseta(&YhdistaKortistoNyt);
    YhdistaKortistoNavigoiden.aseta(&YhdistaKortistoNavigoidenNyt);
    YhdistaPinderaKortisto.aseta(&YhdistaPinderaKortistoNyt);
    TallennaToiseksiKortistoksi.aseta(&TallennaToiseksiKortistoksiNyt);

    // Backups: the period list's "&Tee varmuuskopio..." shows the dialog.
    TeeVarmuuskopio.aseta(&TeeVarmuuskopioNyt);
    // The repair tools of the company list's "&Korjaa" menu and the period
    // list's ledger repair. The identifier tools ask in the shell and run
    // invoice entry's repairs, which only this file may name.
    TiivistaTietokantaPaikallaan.aseta(&TiivistaTietokantaPaikallaanNyt);
    PoistaTrividb.aseta(&PoistaTrividbNyt);
    KaynnistaLevyntarkistus.aseta(&KaynnistaLevyntarkistusNyt);
    TaydennaLaskuntunnisteetValitusta.aseta([] { TaydennaLaskuntunnisteetValitustaNyt(&TaydennaLaskuntunnisteet); });
    KorjaaTunnisteetValitusta.aseta([] {
        KorjaaTunnisteetValitustaNyt([](const QString& tietokanta, const std::function<void(qint64)>& laskuri) {
            KorjaaTunnisteet(tietokanta, laskuri);
        });
    });
    VertaaReskontraJaTuoterivit.aseta(&VertaaReskontraJaTuoterivitNyt);
    AsnotReskontranMukaisiksi.aseta(&AsnotReskontranMukaisiksiNyt);
    EtsiVirheellinenPaivamaara.aseta(&EtsiVirheellinenPaivamaaraNyt);
    EtsiVirheellinenSuorituspaiva.aseta(&EtsiVirheellinenSuorituspaivaNyt);
    KorjaaReskontranNullit.aseta(&KorjaaReskontranNullitNyt);
    // Invoice entry's report menu: the postal labels' target.
    KysyTarrojenKohde.aseta(&KysyTarrojenKohdeNyt);
    // The printed row columns: "&Tuoterivit paperille...".
    NaytaMaaritaTuoterivit.aseta(&NaytaMaaritaTuoterivitNyt);
    // Diskette backups, the backup offer and its setting, company delete and
    // the read-only clearing.
    TeeLevykevarmuuskopio.aseta([](const QString& tapa) { TeeVarmuuskopioUusi(tapa); });
    TarjoaVarmuus.aseta(&TarjoaVarmuusNyt);
    MaaritaVarmuuskopiointi.aseta(&MaaritaVarmuuskopiointiNyt);
    se_PoistaYritys.aseta(&se_PoistaYritysNyt);
    se_PoistaKirjoitussuojaus.aseta(&se_PoistaKirjoitussuojausNyt);
    // The option dialogs of invoice entry's settings menu.
    NaytaViivakoodi.aseta(&NaytaViivakoodiNyt);
    NaytaKetjunVaihe.aseta(&NaytaKetjunVaiheNyt);
    NaytaMaaritaLaskutuslista.aseta(&NaytaMaaritaLaskutuslistaNyt);
    NaytaMaaritaLaskunVanhuus.aseta(&NaytaMaaritaLaskunVanhuusNyt);
    NaytaMaaritaKopioteksti.aseta(&NaytaMaaritaKopiotekstiNyt);
    NaytaMaaritaViivakoodiLaskunTuoteriville.aseta(&NaytaMaaritaViivakoodiLaskunTuoterivilleNyt);
    // The euro calculator and the about box of every window's menus.
    se_Eurolaskin.aseta(&se_NaytaEurolaskin);
    NaytaTietoja.aseta(&se_NaytaTietoja);
    // The duplicate finders of the row view's "Muokkaa" menu.
    se_KytkeTuplat();
    // The company's copy in euros: the period list's "&Euro" menu.
    KopioiEuroiksi.aseta(&KopioiEuroiksiNyt);
    // Transfer files: invoice entry's "Siirtotie&dosto" › "&Vie...", "&Tuo...".
    se_KytkeSiirto();
    // The invoiced list of a period: the ledger's "Lask&utus jaksolta...".
    se_KytkeLaskutetut();
    // The ledger's live-table views: all rows, a customer's rows, an invoice's rows.
    se_KytkeKaikki();
    // The payment views: "&Suoritukset jaksolta...", "Suoritukset
    // &tileittäin..." and the payments list's title.
    se_KytkeSuoritusnakymat();
    // The paid-late views: Näytä › "&Myöhässä maksetut...", "&Asiakkaan
    // myöhäiset..." and the titles of their list printouts.
    se_KytkeMyohassaMaksetut();
    // The open invoices' setting dialogs, the open list's printout and the
    // one-customer window's caption.
    se_KytkeAvoimet();
    // Open invoices as at a date: Näytä › "Avoimet laskut &per pvm...".
    se_KytkeAvoimetPerPvm();
    // Reopening a paid invoice: Muokkaa › "Palauta lasku avoimeksi...".
    se_KytkePalautaAvoimeksi();
    // Ledger row edits: "&Korjaa tapahtumaa..." and "&Lisää" › "&Reskontratapahtuma...".
    se_KytkeMuutaTietoja();
    // Ledger maintenance: "Poista &maksettuja...", "Korjaa &reskontra",
    // "Korjaa pvm 99 -> 1999 " and "&Poista koko lasku...".
    se_KytkeRsMuokkaa();
    // Rows typed by hand: Lisää › "&Ennakkosuoritus...", "&Lasku käsin...".
    se_KytkeKasinkirjaus();
    // The frame captions and positions: Määritä › "Lo&makkeen kehysten paikat ja tekstit ...".
    se_KytkeLomAlku();
    // The bank barcode: after an invoice's last page and from the template
    // codes "PANKKIKOODI" and "PANKKIVIIVAKOODI".
    se_KytkeViivakoodi();
    // The frames of the pre-printed form and the giro form: the template codes
    // "YO", "YOT", "PS", "TS", "PST" and "TST".
    se_KytkeLomakepiirto();
    // The batch print of saved invoices: invoice entry's "Tulosta e&räajona...".
    se_KytkeEraAjotulostus();
    // Printing in the other currency: the "#" payment term, "Lasku &vastarahassa".
    se_KytkeVastarahatulostus();
    // The giro sheet: Tiedosto › "Tulosta &3 tilisiirtoa arkille...".
    se_KytkeTilisiirtoarkki();
    // The ledger period report: T&ulosta › "Reskontran kaus&ituloste...".
    se_KytkeResKausi();
    // The financing forecast: T&ulosta › "&Rahoitusennuste...".
    se_KytkeRahoitusennuste();
    // The sibling program's ledger: Tiedosto › "Yhdistä &Pindera-reskontra...".
    se_KytkeSisarreskontra();
    // The DOS ledger imports: "Yhdistä DOS-&avoimet (.res)..." and
    // "Yhdistä DOS-&maksetut (.mak)...".
    se_KytkeDOSreskontra();
    // Open invoices by customer and the batch of reminders: T&ulosta ›
    // "&Avoimet asiakkaittain" and "&Erääntyneille maksumuistutus".
    se_KytkeAsiakkaittain();
    // The payment-log import: the hidden first item of the ledger's "&Tiedosto".
    se_KytkeMaksuloki();
    // The own list printouts: the registers' "&Listatulosteet" slots.
    se_KytkeOmatulosteet();
    // EAN barcodes on the document rows: after each product row and from
    // the template code "EAN(n)".
    se_KytkeEanRivit();
    // The own card forms: the registers' "Omalomake 1" ... "Omalomake 20".
    se_KytkeOmalomake();
    // Price tags and sheet labels: the register windows' "Hinta&laput",
    // "tarrat &arkille", "H&intalaput" and "Tarrat &arkille".
    se_KytkeHintalaput();
    // The own form: the button "Omalomake..." and T&ulosta › "&Omalomake...".
    se_KytkeOmalomaketulostus();
    // Saved invoices as text files: the hidden "Lasku t&ekstitiedostoon...".
    se_KytkeLaskuTxt();
    // The order and delivery-note lists: "T&ilaus" / "Lä&hete" › "&Avaa..." and "&Poista...".
    se_KytkeAsiakirjaListat();
    // The order and delivery-note backlogs: T&ulosta › "&Tilauskanta...", "L&ähetekanta...".
    se_KytkeTilauskannat();
    // The sibling's delivery note: the button "Tilausten-   käsittelystä".
    se_KytkeMovrasta();
    // Collective invoicing of delivery notes: "&Keräilylaskuta" › "&Kaikki..." and "&Valitut...".
    se_KytkeKerailylaskutus();
    // E-letter payment reminders: T&ulosta › "Erääntyneille maksumuistutus e&Kirjeenä".
    se_KytkeKarhueKirje();
    // Collection letters by invoice: the ledger window's "Eräänt&yneille maksumuistutukset laskuittain".
    se_KytkePerintakirjeet();
    // Saved invoices as postal e-letters: "Verkkolasku" › "&eKirje...".
    se_KytkeXmleKirje();
    // The customer reports: Ti&lasto's four and T&ulosta › "Asiakkaan viimeaikaiset ostot...".
    se_KytkeAsiakastilastot();
    // The customer summary and the identifier rows: Ti&lasto › "Asiakasy&hteenveto...", "Tu&nnuksen tuoterivit...".
    se_KytkeYhteenvetotilastot();
    // The salesperson reports: Ti&lasto › "M&yyjän myynti tuotteittain...",
    // "Kat&elaskelma myyjittäin...", "Myyjän myynti &laskuittain...", "Su&oritukset myyjittäin...".
    se_KytkeMyyjatilastot();
    // The period summary journals: T&ulosta › "Laskutuspäiväkirja t&ileittäin..." and "Laskutuspäiväkirja &bruttosummin...".
    se_KytkeJaksonPaivakirjat();
    // Labels for the customers reminded today: the ledger windows' T&ulosta ›
    // "&Postitustarrat tänään maksumuistutuksen saaneille".
    se_KytkeMuistutustarrat();
    // The direct-debit request file: "Suorav&eloitus...".
    se_KytkeSuoraveloitus();
    // The direct-debit invoice template: Määritä › "Suoraveloituslaskun lomakesovitus ...".
    se_KytkeSuoraveloitusLomake();
    // The invoice window's printed lists: T&ulosta › "&ALV-erittelylista" (with "&Määritä leveydet..."),
    // "La&skutuslista" and "&Käteismyyntilista", and the title dialog of their session items.
    se_KytkeListat();
    // The financing company's transfer file: "&Laskusaatavarahoitus ...".
    se_KytkeRahoitus();
    // The Finvoice viewer: the company list's Tiedosto › "Tarkastele &finvoice laskuja".
    se_KytkeFinvoiceKatselu();
    // Saved invoices as the postal service's XML files: "Verkkolasku" › "PostiXML &Vakiokäyttöönottomalli..."
    // and "&PostiXML Erikois 1.0...".
    se_KytkePostiXml();
    // The SQL report tool: Ti&lasto › "Kyselytilastot (S&QL)" › "&Luo kyselyitä..." and the report entries.
    se_KytkeSQLtilasto();
    // Serial invoicing from a card file: "&Sarjalaskuta" › "&Sama summa kaikilta...",
    // "&Asiakaskohtainen summa (koodirivi-sarasta)..." and "&Monirivinen lasku asiakaskortistosta...".
    se_KytkeSarjalaskutus();
    // Instalment invoicing: "&Maksuerälaskutus...".
    se_KytkeOsamaksulaskutus();
    // Invoices from a text file: "Tuo laskut tekstitiedostosta...".
    se_KytkeLaskujenTuonti();
    // Maintenance-contract invoicing: the submenu "&Brimtain ylläpitosopimuslaskutus" and the "HaeYp" buttons.
    se_KytkeYllapitolaskutus();
}

} // namespace kolvek

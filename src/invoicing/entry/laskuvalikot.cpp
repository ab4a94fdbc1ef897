/*
 * Builds the menu bar of the invoice entry window and gives its entries their work.
 * LuoLaskuvalikot creates the menus, one builder function per menu or pair of menus, and stores in
 * the frame the items that later code has to reach. AlustaLaskuvalikot must run after it, because
 * it goes through those stored pointers to show entries that were created hidden and to caption
 * the query list. A click runs a function of this code, a routine of another module, or a hook
 * that another module fills; hooks are looked at when clicked, so they may be filled after the
 * menus are built. Lists for printing pass through shared helpers that bind a condition and a
 * print routine to an entry. Two hooks are filled from here as well: showing the entry windows and
 * moving the focus to the invoice.
 */
#include "invoicing/entry/laskuvalikot.h"

#include "invoicing/entry/asiakirja.h"
#include "invoicing/entry/frmLasku.h"
#include "invoicing/entry/frmMaaritaReskontratietojenNayttaminen.h"
#include "invoicing/entry/laskuikkuna.h"
#include "invoicing/entry/raporttivalikko.h"
#include "invoicing/options/frmJakso.h"
#include "invoicing/files/reskontrarivit.h"
#include "invoicing/numbers/frmLsTunn.h"
#include "invoicing/picklists/frmAsiakas.h"
#include "invoicing/picklists/frmTuote.h"
#include "platform/forms/gridbase.h"
#include "platform/forms/mdi.h"
#include "platform/forms/menuitems.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/recordset.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/variant.h"
#include "shared/errors/virhesuoja.h"
#include "shared/output/leikepoyta.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/settings/ikkunapaikat.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/kuori.h"
#include "shell/mainwindow/lopetus.h"
#include "shell/mainwindow/vaihdot.h"
#include "shell/settings/frmKursori.h"
#include "shell/settings/frmPerustiedot.h"
#include "shell/startup/yleisrutiinit.h"

#include <QFileInfo>

#include <functional>

namespace kolvek {

namespace {

// Handed to suojattu with a number and the event's name as the place of the failure, so the
// guarded routines here are reported under the frame's name and not under this file's.
const char* const Moduuli = "frmLasku";
// Columns 0 to 13 of the row grid, the same range that TallennaSaraleveydet writes; the two have
// to change together, or a column shown here would be missing from the file.
constexpr int RuudunSarakkeet = 14;

// An entry that only reaches another routine: that routine's own handling
// applies.
forms::MenuItem* kutsu(forms::MenuItem* ylempi, const char* nimi, const QString& otsikko, std::function<void()> tehtava)
{
    // The item hangs under ylempi, which may be the frame itself (a menu on the bar) or another
    // item (an entry or a submenu). The caller gets the pointer back and may drop it when nothing
    // later has to hide or rename the entry.
    forms::MenuItem* m = forms::newMenuItem(ylempi, nimi, otsikko);
    m->Click += std::move(tehtava);
    return m;
}

// An entry whose service is a hook: an empty one says so and nothing runs.
forms::MenuItem* koukku(forms::MenuItem* ylempi, const char* nimi, const QString& otsikko, const Koukku<void()>& k)
{
    // The hook is captured by reference, not copied: a service connected after the menu was built
    // is found at the click. For the same reason the hook has to live as long as the menu item, so
    // pass a lasting object here and not a temporary.
    return kutsu(ylempi, nimi, otsikko, [&k] { k(); });
}

// A caption of a lone hyphen makes the item a separator line, as in Visual Basic menus. It gets no
// click handler.
forms::MenuItem* viiva(forms::MenuItem* ylempi, const char* nimi)
{
    return forms::newMenuItem(ylempi, nimi, QStringLiteral("-"));
}

// Written as a template without parameters so that an instance, such as
// naytaModaalisena<frmKursori>, can be given to kutsu as it is. It suits windows whose headers are
// included here; the others are reached through hooks.
template<class Lomake>
void naytaModaalisena()
{
    forms::get<Lomake>().Show(forms::vbModal);
}

// The path is put together at each call, so it follows YritysKansio when the company changes. No
// separator is added between the two parts: the folder's value has to end with its own.
QString marginaaliTiedosto()
{
    return YritysKansio + QStringLiteral("vasmarg.oma");
}

// Menu entry for emptying the entry window; UusiLasku does the work.
void tyhjennaIkkuna()
{
    // The last line of the block runs only when UusiLasku returns normally. If it throws, the
    // hourglass is still on when control leaves the block, which is why the guard is called with
    // OsoitinPalautetaan.
    suojattu(4716, Moduuli, "mnuTiedostoTyhjenna_Click", OsoitinPalautetaan, [] {
        forms::setMousePointer(forms::vbHourglass);
        UusiLasku();
        forms::setMousePointer(forms::vbDefault);
    });
}

// Copies the product rows behind the grid to the clipboard.
void kopioiRivit(frmLasku& lasku)
{
    suojattu(4717, Moduuli, "mnuMuokkaaKopioi_Click", OsoitinPalautetaan, [&lasku] {
        // A clone has its own current record over the same rows. Walking through it to the end
        // leaves the recordset of datTuoterivit, and so the row the user is on in the grid, where
        // it was.
        jet::Recordset kopio = lasku.datTuoterivit->Recordset().Clone();
        se_RsLeikepoydalle(kopio);
    });
}

// A maximised child window fills the main window's area and covers the card files, which stay open
// behind it. syottoJaKortistot is the way back.
void vainLasku(frmLasku& lasku)
{
    lasku.setWindowState(forms::vbMaximized);
}

void syottoJaKortistot(frmLasku& lasku)
{
    // Back to the normal state first: a maximised window has no free place or size of its own, so
    // the arrangement that follows could not set the frame beside the card files.
    lasku.setWindowState(forms::vbNormal);
    IkkunatSuositusasetelmaan();
}

void jarjesta(int tapa)
{
    // Without a main window there is nothing to arrange and the click does nothing. The value of
    // tapa goes to Arrange unchanged, so it has to be one of the arrangement constants used in
    // ikkunavalikko.
    if (forms::MdiForm* paaikkuna = forms::MdiForm::current())
        paaikkuna->Arrange(tapa);
}

// Two things are stored: the windows' places in lsmdikk.oma and, through a hook, the row panel's
// place inside the entry window. luePaikat reads the same pair in the same order; keep the file
// name alike in both, or saved places are not found again.
void tallennaPaikat()
{
    se_TallennaIkkunoidenPaikat(QStringLiteral("lsmdikk.oma"));
    TallennaTuoterivipaneelinPaikka();
}

// Counterpart of tallennaPaikat. The row panel's place comes after the windows' places, through
// the hook that se_KytkeLaskuikkuna fills.
void luePaikat()
{
    se_LueIkkunoidenPaikat(QStringLiteral("lsmdikk.oma"));
    LueTuoterivipaneelinPaikka();
}

// The quick card file on this database: the frame goes and the launcher
// lists the tables; no hourglass meanwhile.
void pikakortistoTasta()
{
    // Asked before anything is closed: if the launcher hook is empty, unloading the main window
    // would leave the user with no window to go on with. In that case the click has no effect.
    if (!KaynnistaPikakortistoTasta.saatavilla())
        return;
    // Set before the unload so that code run while the main window closes already sees it; -1 is
    // True in the Visual Basic manner. Moving this line below Unload would let the closing code
    // see the old value.
    OhjelmaJatkuu = -1;
    if (forms::Form* paaikkuna = forms::findForm(QStringLiteral("frmMDI")))
        forms::Unload(paaikkuna);
    // Comes last, when the main window has been asked to go. If no frmMDI was found, the launcher
    // is started all the same.
    KaynnistaPikakortistoTasta();
}

void naytaReskontratiedot()
{
    naytaModaalisena<frmMaaritaReskontratietojenNayttaminen>();
}

// The basic settings window, then what the window shows of them set again.
void maaritaPerustiedot(frmLasku& lasku)
{
    // The modal Show returns only when the settings window is closed, so the captions below are
    // read from the settings as the user left them. Only that refresh runs inside the guard; the
    // window itself is shown outside it.
    forms::get<frmPerustiedot>().Show(forms::vbModal);
    suojattu(4721, Moduuli, "mnuMaaritaPerustiedot_Click", OsoitinPalautetaan,
             [&lasku] { AsetaKortistostaOtsikot(lasku); });
}

// The File menu, with its submenus for orders, delivery notes, collective, serial and electronic
// invoicing and file transfer. Entries that depend on the load are created here too but hidden at
// the end, so that AlustaLaskuvalikot only has to turn them visible.
void tiedostovalikko(frmLasku& l)
{
    l.mnuTiedosto = forms::newMenuItem(&l, "mnuTiedosto", QStringLiteral("&Tiedosto"));
    forms::MenuItem* t = l.mnuTiedosto;
    l.mnuTiedostoUusiLaskutus = koukku(t, "mnuTiedostoUusiLaskutus", QStringLiteral("&Uusi laskutus..."), UusiLaskutus);
    l.mnuTiedostoAvaaLaskutus = koukku(t, "mnuTiedostoAvaaLaskutus", QStringLiteral("&Avaa laskutus..."), AvaaLaskutus);
    // This separator is kept in the frame because it is hidden together with the two entries above
    // it; alone it would leave a line at the top of the menu. AlustaLaskuvalikot does not bring
    // these three back.
    l.mnuTiedostoViiva0 = viiva(t, "mnuTiedostoViiva0");
    // Another billing database is chosen from the period list.
    for (forms::MenuItem* m : {l.mnuTiedostoUusiLaskutus, l.mnuTiedostoAvaaLaskutus, l.mnuTiedostoViiva0})
        m->setVisible(false);
    l.mnuTiedostoAvaaVanha = koukku(t, "mnuTiedostoAvaaVanha", QStringLiteral("Avaa &vanha lasku..."), AvaaVanhaLasku);
    l.mnuTiedostoTallenna =
        koukku(t, "mnuTiedostoTallenna", QStringLiteral("&Tallenna lasku"), TallennaLaskuValikosta);
    l.mnuTiedostoTyhjenna =
        kutsu(t, "mnuTiedostoTyhjenna", QStringLiteral("T&yhjennä laskunsyöttöikkuna"), tyhjennaIkkuna);
    l.mnuTiedostoPoista = koukku(t, "mnuTiedostoPoista", QStringLiteral("&Poista vanha lasku..."), PoistaVanhaLasku);
    // Maintenance: ledger rows for stored documents that have none.
    l.mnuLuoPuuttuvatReskontrarivit = kutsu(t, "mnuLuoPuuttuvatReskontrarivit",
                                            QStringLiteral("Luo puuttuvat &reskontrarivit"),
                                            LuoPuuttuvatReskontrarivitNyt);
    // Kept in the frame, unlike the separators 2 to 4 of this menu, because it is hidden with the
    // order group below and shown again with it by AlustaLaskuvalikot.
    l.mnuTiedostoViiva1 = viiva(t, "mnuTiedostoViiva1");
    // A submenu's parent is made with newMenuItem directly and has no click action. Hiding it is
    // enough to put its whole submenu out of reach, so the entries under it are not hidden one by
    // one.
    l.mnuTilaus = forms::newMenuItem(t, "mnuTilaus", QStringLiteral("T&ilaus"));
    l.mnuTilausAvaa = koukku(l.mnuTilaus, "mnuTilausAvaa", QStringLiteral("&Avaa..."), AvaaTilausKomento);
    l.mnuTilausTallenna = koukku(l.mnuTilaus, "mnuTilausTallenna", QStringLiteral("&Tallenna"), TallennaTilausValikosta);
    l.mnuTilausPoista = koukku(l.mnuTilaus, "mnuTilausPoista", QStringLiteral("&Poista..."), PoistaTilaus);
    l.mnuLahete = forms::newMenuItem(t, "mnuLahete", QStringLiteral("Lä&hete"));
    l.mnuLaheteAvaa = koukku(l.mnuLahete, "mnuLaheteAvaa", QStringLiteral("&Avaa..."), AvaaLaheteKomento);
    l.mnuLaheteTallenna =
        koukku(l.mnuLahete, "mnuLaheteTallenna", QStringLiteral("Talle&nna"), TallennaLaheteValikosta);
    l.mnuLahetePoista = koukku(l.mnuLahete, "mnuLahetePoista", QStringLiteral("&Poista..."), PoistaLahete);
    l.mnuKerailylaskuta = forms::newMenuItem(t, "mnuKerailylaskuta", QStringLiteral("&Keräilylaskuta"));
    l.mnuKerailylaskutaKaikki =
        koukku(l.mnuKerailylaskuta, "mnuKerailylaskutaKaikki", QStringLiteral("&Kaikki..."), Kerailylaskuta);
    l.mnuKerailylaskutaValitut =
        koukku(l.mnuKerailylaskuta, "mnuKerailylaskutaValitut", QStringLiteral("&Valitut..."), KerailylaskutaValitut);
    viiva(t, "mnuTiedostoViiva2");
    l.mnuTiedostoTulosta = koukku(t, "mnuTiedostoTulosta", QStringLiteral("Tul&osta"), TulostaLaskuTiedostosta);
    l.mnuTiedostoTulostaEraAjona =
        koukku(t, "mnuTiedostoTulostaEraAjona", QStringLiteral("Tulosta e&räajona..."), TulostaEraAjona);
    l.mnuTiedostoTulosta3ps = koukku(t, "mnuTiedostoTulosta3ps", QStringLiteral("Tulosta &3 tilisiirtoa arkille..."),
                                     Tulosta3TilisiirtoaArkille);
    viiva(t, "mnuTiedostoViiva3");
    l.mnuSarjalaskuta = forms::newMenuItem(t, "mnuSarjalaskuta", QStringLiteral("&Sarjalaskuta"));
    // koukku takes only hooks without parameters. Where an entry has to pass a fixed choice, here
    // 1 for the same sum and 2 for the customer's own sum, a small lambda through kutsu carries
    // the number.
    l.mnuSarjalaskutaSama = kutsu(l.mnuSarjalaskuta, "mnuSarjalaskutaSama", QStringLiteral("&Sama summa kaikilta..."),
                                  [] { Sarjalaskuta(1); });
    l.mnuSarjalaskutaAsiakaskohtainen =
        kutsu(l.mnuSarjalaskuta, "mnuSarjalaskutaAsiakaskohtainen",
              QStringLiteral("&Asiakaskohtainen summa (koodirivi-sarasta)..."), [] { Sarjalaskuta(2); });
    l.mnuSarjalaskutaMonirivinen =
        koukku(l.mnuSarjalaskuta, "mnuSarjalaskutaMonirivinen",
               QStringLiteral("&Monirivinen lasku asiakaskortistosta..."), SarjalaskutaMonirivinen);
    l.mnuSuoraveloitus = koukku(t, "mnuSuoraveloitus", QStringLiteral("Suorav&eloitus..."), Suoraveloitus);
    l.mnuOsamaksulaskutus =
        koukku(t, "mnuOsamaksulaskutus", QStringLiteral("&Maksuerälaskutus..."), Osamaksulaskutus);
    l.mnuTuoLaskut =
        koukku(t, "mnuTuoLaskut", QStringLiteral("Tuo laskut tekstitiedostosta..."), TuoLaskutTekstitiedostosta);
    l.mnuVerkkolasku = forms::newMenuItem(t, "mnuVerkkolasku", QStringLiteral("Verkkolasku"));
    l.mnuXmlPostiVakio = koukku(l.mnuVerkkolasku, "mnuXmlPostiVakio",
                                QStringLiteral("PostiXML &Vakiokäyttöönottomalli..."), NaytaXmlPostiVakio);
    l.mnuXmlPostiLaskunet = koukku(l.mnuVerkkolasku, "mnuXmlPostiLaskunet",
                                   QStringLiteral("&PostiXML Erikois 1.0..."), NaytaXmlPostiLaskunet);
    l.mnuXmleKirje = koukku(l.mnuVerkkolasku, "mnuXmleKirje", QStringLiteral("&eKirje..."), NaytaXmleKirje);
    l.mnuXmlFinvoice = koukku(l.mnuVerkkolasku, "mnuXmlFinvoice", QStringLiteral("&Finvoice..."), NaytaXmlFinvoice);
    l.mnuRahoitusyhtio = koukku(l.mnuVerkkolasku, "mnuRahoitusyhtio", QStringLiteral("&Laskusaatavarahoitus ..."),
                                NaytaRahoitusyhtio);
    l.mnuSiirtotiedosto = forms::newMenuItem(t, "mnuSiirtotiedosto", QStringLiteral("Siirtotie&dosto"));
    l.mnuSiirtoVie = koukku(l.mnuSiirtotiedosto, "mnuSiirtoVie", QStringLiteral("&Vie..."), NaytaSiirtoVie);
    l.mnuSiirtoTuo = koukku(l.mnuSiirtotiedosto, "mnuSiirtoTuo", QStringLiteral("&Tuo..."), NaytaSiirtoTuo);
    // This submenu is left out of the list that AlustaLaskuvalikot shows unconditionally: it
    // appears only when SisainenAsennus is -1 at that moment.
    l.mnuQyYpLs = forms::newMenuItem(t, "mnuQyYpLs", QStringLiteral("&Brimtain ylläpitosopimuslaskutus"));
    koukku(l.mnuQyYpLs, "mnuQyYpLsTee", QStringLiteral("Tee &Brimtain ylläpitosopimuslaskut"), QyYpLs);
    koukku(l.mnuQyYpLs, "mnuQyYpLsTestaa", QStringLiteral("Testaa yp-koodien löytyminen "), QyYpLsKoodiTestaus);
    // The names mnuHlaYp(1) and mnuHlaYp(2) carry an index like members of a control array, and
    // the same index goes to the routine: 1 fetches the rows of the billing customer, 2 those of
    // the delivery customer.
    kutsu(l.mnuQyYpLs, "mnuHlaYp(1)", QStringLiteral("Hae laskutusasiakkaan yp-laskurivit"),
          [] { QyYpLsHaeAsiakkaanKoodit(1); });
    kutsu(l.mnuQyYpLs, "mnuHlaYp(2)", QStringLiteral("Hae toimitusasiakkaan yp-laskurivit"),
          [] { QyYpLsHaeAsiakkaanKoodit(2); });
    // The click only sets flags to -1 (True), so choosing the entry again changes nothing.
    // SisainenAsennus is also what AlustaLaskuvalikot tests for this submenu, but the menu does
    // not follow the flag by itself; it is tested when that routine runs.
    kutsu(l.mnuQyYpLs, "mnuYPlaskutuspaalle", QStringLiteral("Kytke yp-laskutus päälle (alennukset pois)"), [] {
        YpLaskutus = -1;
        SisainenAsennus = -1;
    });
    // Sets the same two flags as the entry above and YpRivienHaku besides, so it can be chosen
    // alone, without the other entry first.
    kutsu(l.mnuQyYpLs, "mnuQyYpRivit",
          QStringLiteral("Kytke yp-rivien hakeminen päälle, kun asiakas haettu rivitilaan"), [] {
              YpLaskutus = -1;
              SisainenAsennus = -1;
              YpRivienHaku = -1;
          });
    viiva(t, "mnuTiedostoViiva4");
    l.mnuTiedostoLopeta = kutsu(t, "mnuTiedostoLopeta", QStringLiteral("&Lopeta"), Lopeta);

    // The order and delivery-note entries wait for the load.
    for (forms::MenuItem* m : {l.mnuTiedostoViiva1, l.mnuTilaus, l.mnuLahete, l.mnuKerailylaskuta,
                               l.mnuTiedostoTulostaEraAjona, l.mnuTiedostoTulosta3ps, l.mnuSarjalaskuta,
                               l.mnuSuoraveloitus, l.mnuOsamaksulaskutus, l.mnuTuoLaskut, l.mnuVerkkolasku,
                               l.mnuSiirtotiedosto, l.mnuQyYpLs})
        m->setVisible(false);
}

// The Edit menu. Its row operations are hooks; only the copying to the clipboard is done in this
// file and therefore needs the frame.
void muokkaavalikko(frmLasku& l)
{
    l.mnuMuokkaa = forms::newMenuItem(&l, "mnuMuokkaa", QStringLiteral("Muo&kkaa"));
    forms::MenuItem* m = l.mnuMuokkaa;
    l.mnuMuokkaaLisaaEteen =
        koukku(m, "mnuMuokkaaLisaaEteen", QStringLiteral("&Lisää eteen tuoterivi"), LisaaEteenTuoterivi);
    l.mnuMuokkaaPoistaTuoterivi =
        koukku(m, "mnuMuokkaaPoistaTuoterivi", QStringLiteral("&Poista tuoterivi"), PoistaTuoterivi);
    l.mnuMuokkaaJarjesta =
        koukku(m, "mnuMuokkaaJarjesta", QStringLiteral("&Järjestä tuoterivit..."), JarjestaTuoterivit);
    viiva(m, "mnuMuokkaaViiva1");
    // The frame is captured by reference, here and in the other entries that work on it. The item
    // belongs to the frame's own menu, and the handler relies on the frame still being there when
    // the click comes.
    l.mnuMuokkaaKopioi = kutsu(m, "mnuMuokkaaKopioi", QStringLiteral("&Kopioi tuoterivit leikepöydälle"),
                               [&l] { kopioiRivit(l); });
    viiva(m, "mnuMuokkaaViiva2");
    l.mnuMuokkaaEurolaskin = koukku(m, "mnuMuokkaaEurolaskin", QStringLiteral("&Eurolaskin..."), se_Eurolaskin);
}

// The settings menu. Most entries open a settings window through a hook; the basic settings, the
// column display and the left margin have routines in this file. Three entries are made hidden at
// the end and wait for AlustaLaskuvalikot.
void maaritavalikko(frmLasku& l)
{
    l.mnuMaarita = forms::newMenuItem(&l, "mnuMaarita", QStringLiteral("&Määritä"));
    forms::MenuItem* m = l.mnuMaarita;
    // Goes through maaritaPerustiedot and not straight to the window, because the entry window's
    // captions have to be set again after the settings are closed.
    l.mnuMaaritaPerustiedot =
        kutsu(m, "mnuMaaritaPerustiedot", QStringLiteral("&Perustiedot..."), [&l] { maaritaPerustiedot(l); });
    l.mnuMaaritaTuoterivit =
        koukku(m, "mnuMaaritaTuoterivit", QStringLiteral("&Tuoterivit paperille..."), NaytaMaaritaTuoterivit);
    l.mnuMaaritaKaikkiSarakkeet = kutsu(m, "mnuMaaritaKaikkiSarakkeet", QStringLiteral("&Kaikki sarakkeet näkyviin"),
                                        [&l] { KaikkiSarakkeetNakyviin(l); });
    viiva(m, "mnuMaaritaViiva1");
    l.mnuMaaritaLogo = koukku(m, "mnuMaaritaLogo", QStringLiteral("&Logo..."), NaytaLogo);
    l.mnuMaaritaFontit = koukku(m, "mnuMaaritaFontit", QStringLiteral("&Fontit..."), NaytaFontit);
    l.mnuMaaritaVapaaReuna =
        koukku(m, "mnuMaaritaVapaaReuna", QStringLiteral("Vapaan t&ekstin aloituskohta..."), NaytaVapaaReuna);
    l.mnuMaaritaLomAlku =
        koukku(m, "mnuMaaritaLomAlku", QStringLiteral("Lo&makkeen kehysten paikat ja tekstit ..."), NaytaLomAlku);
    l.mnuMaaritaLoppusumma = koukku(m, "mnuMaaritaLoppusumma", QStringLiteral("Loppusumman tulostuminen..."),
                                    NaytaLoppusummanTulostuminen);
    l.mnuMaaritaViivakoodi =
        koukku(m, "mnuMaaritaViivakoodi", QStringLiteral("Pankki&viivakoodi..."), NaytaViivakoodi);
    l.mnuMaaritaKetjunVaihe =
        koukku(m, "mnuMaaritaKetjunVaihe", QStringLiteral("Oletusvaihe (lasku/kuitti)..."), NaytaKetjunVaihe);
    l.mnuMaaritaLaskutuslista = koukku(m, "mnuMaaritaLaskutuslista", QStringLiteral("Laskutuslistan tulostuminen..."),
                                       NaytaMaaritaLaskutuslista);
    l.mnuMaaritaLaskunVanhuus = koukku(m, "mnuMaaritaLaskunVanhuus", QStringLiteral("Laskunpäivän vanhuus..."),
                                       NaytaMaaritaLaskunVanhuus);
    l.mnuMaaritaKopioteksti =
        koukku(m, "mnuMaaritaKopioteksti", QStringLiteral("Kopioteksti..."), NaytaMaaritaKopioteksti);
    l.mnuMaaritaEanViivakoodi = koukku(m, "mnuMaaritaEanViivakoodi", QStringLiteral("EAN viivakoodi tuoteriville ..."),
                                       NaytaMaaritaViivakoodiLaskunTuoteriville);
    l.mnuMaaritaNollat = koukku(m, "mnuMaaritaNollat", QStringLiteral("Nollalaskut päiväkirjoihin..."),
                                NaytaMaaritaNollatPaivakirjoihin);
    l.mnuMaaritaTilastointitapa =
        koukku(m, "mnuMaaritaTilastointitapa", QStringLiteral("T&ilastointitapa..."), NaytaTilastointitapa);
    viiva(m, "mnuMaaritaViiva2");
    l.mnuMaaritaAlvKoodi = koukku(m, "mnuMaaritaAlvKoodi", QStringLiteral("&ALV-koodi, yksikkö ja vapaa teksti..."),
                                  NaytaALVkayttaytyminen);
    l.mnuMaaritaKolmenKertolasku =
        koukku(m, "mnuMaaritaKolmenKertolasku", QStringLiteral("Kolmen tekijän kertolasku..."), NaytaKolmenKertolasku);
    l.mnuMaaritaNettoAhinta = koukku(m, "mnuMaaritaNettoAhinta", QStringLiteral("Netto-a-hinta..."), NaytaNettoAhinta);
    l.mnuMaaritaPorrasAle = koukku(m, "mnuMaaritaPorrasAle", QStringLiteral("Moniportainen rivialennus"), NaytaPorrasAle);
    l.mnuMaaritaBruttohinta = koukku(m, "mnuMaaritaBruttohinta", QStringLiteral("Bruttohinnan syöttö..."),
                                     NaytaMaaritaBruttohinnanSyotto);
    l.mnuMaaritaAhinta = koukku(m, "mnuMaaritaAhinta", QStringLiteral("A-hinta..."), NaytaMaaritaAhinta);
    viiva(m, "mnuMaaritaViiva3");
    // The template instance is an ordinary function, so it becomes the click action without a
    // lambda. This entry and the next need no hook, since both window types are known here.
    l.mnuMaaritaKursori =
        kutsu(m, "mnuMaaritaKursori", QStringLiteral("La&skun aloituskohta..."), naytaModaalisena<frmKursori>);
    l.mnuMaaritaTunnisteet =
        kutsu(m, "mnuMaaritaTunnisteet", QStringLiteral("Tu&nnisteiden laskenta..."), naytaModaalisena<frmLsTunn>);
    l.mnuMaaritaVarasto = koukku(m, "mnuMaaritaVarasto", QStringLiteral("Va&raston vähentäminen..."),
                                 NaytaVarastonVahentaminen);
    viiva(m, "mnuMaaritaViiva4");
    l.mnuMaaritaToimitusosoite =
        koukku(m, "mnuMaaritaToimitusosoite", QStringLiteral("T&oimitusosoite..."), NaytaToimitusosoite);
    l.mnuMaaritaOts34 = koukku(m, "mnuMaaritaOts34", QStringLiteral("Laskuotsikoiden lisäkentät..."), NaytaMaaritaOts34);
    l.mnuMaaritaViitteemme = koukku(m, "mnuMaaritaViitteemme", QStringLiteral("Viitteenne, viitteemme, toimitus..."),
                                    NaytaMaaritaViitteemme);
    l.mnuMaaritaTabulointi = koukku(m, "mnuMaaritaTabulointi", QStringLiteral("Ta&bulointijärjestys..."),
                                    NaytaMaaritaTabulointijarjestys);
    viiva(m, "mnuMaaritaViiva5");
    l.mnuMaaritaTallTuot =
        koukku(m, "mnuMaaritaTallTuot", QStringLiteral("&Uusien tuotteiden tallentuminen..."), NaytaTallTuot);
    l.mnuMaaritaAsiakkaanTallentuminen =
        koukku(m, "mnuMaaritaAsiakkaanTallentuminen", QStringLiteral("Asiakastietojen tallentuminen..."),
               NaytaMaaritaAsiakkaanTallentuminen);
    l.mnuMaaritaNumerot =
        koukku(m, "mnuMaaritaNumerot", QStringLiteral("Numeroi&den tarkistus..."), NaytaNumeroidenTarkistus);
    viiva(m, "mnuMaaritaViiva6");
    l.mnuMaaritaVasenMarginaali =
        kutsu(m, "mnuMaaritaVasenMarginaali", QStringLiteral("Vasen marginaali laskuun..."), VasenMarginaaliLaskuun);
    l.mnuMaaritaReskontratiedot = kutsu(m, "mnuMaaritaReskontratiedot",
                                        QStringLiteral("Reskontratietojen näyttäminen..."), naytaReskontratiedot);
    l.mnuMaaritaSuoraveloitusLomake =
        koukku(m, "mnuMaaritaSuoraveloitusLomake", QStringLiteral("Suoraveloituslaskun lomakesovitus ..."),
               NaytaMaaritaSuoraveloitusLomake);
    l.mnuMaaritaEiTilausLahete = koukku(m, "mnuMaaritaEiTilausLahete", QStringLiteral("Tilaus/lähete-tuoterivi..."),
                                        NaytaMaaritaEiTilausLahete);
    // Shown by the load with the order and delivery-note entries.
    for (forms::MenuItem* e : {l.mnuMaaritaVarasto, l.mnuMaaritaSuoraveloitusLomake, l.mnuMaaritaEiTilausLahete})
        e->setVisible(false);
}

// A list of a period: frmJakso with the kind and caption, then the routine.
forms::MenuItem* jaksonLista(forms::MenuItem* ylempi, const QString& nimi, const QString& otsikko, int kutsurivi,
                             const char* laji, const QString& kuvateksti, Jaksoehto ehto, const Listarutiini& rutiini)
{
    // Everything but the routine is copied into the handler, since the strings passed in are often
    // temporaries that are gone before the click. The routine is held by reference, so it may be
    // connected later but has to outlast the menu. Of laji only the pointer is copied: it must
    // point to lasting text, such as a literal. The byte array behind the item's name lives until
    // kutsu returns, which is long enough for creating the item.
    return kutsu(ylempi, nimi.toLatin1().constData(), otsikko, [=, &rutiini] {
        // The condition is passed on as a function and not called here: it depends on the period,
        // which is not known before the user has chosen one. nimi serves twice, as the menu item's
        // name and as the name given to JaksonLista.
        JaksonLista(kutsurivi, nimi, QString::fromUtf8(laji), kuvateksti, ehto, rutiini);
    });
}

// A list of this work session: frmOtsikko with the caption and the default
// title (the session stamp added), then the routine.
forms::MenuItem* istunnonLista(forms::MenuItem* ylempi, const QString& nimi, const QString& otsikko, int kutsurivi,
                               const QString& kuvateksti, const QString& oletus, QString (*ehto)(),
                               const Listarutiini& rutiini)
{
    // The same capturing as in jaksonLista: the texts are copied, the routine is referred to.
    return kutsu(ylempi, nimi.toLatin1().constData(), otsikko, [=, &rutiini] {
        // Both the session stamp and the condition are taken at the click, not when the menu is
        // built, so the list fits the session as it then stands. The stamp is added without a
        // space, which is why the default titles end in one: "Laskutuslista " and the stamp.
        IstunnonLista(kutsurivi, nimi, kuvateksti, oletus + NykyinenIstunto, ehto(), rutiini);
    });
}

// "&Laskutetuista" and "&Käteismyynnistä" of a VAT breakdown, each with its
// session and period item.
void alvValikot(forms::MenuItem* ylempi, const QString& etu, const Listarutiini& rutiini)
{
    // Held in a variable because constData points into the array, which has to be alive when the
    // next statement uses it. The prefix keeps names apart between the breakdowns: with "mnuAlv22"
    // the submenu is mnuAlv22Laskutetut and its session item mnuAlv22LaskutetutNyt, while "mnuAlv"
    // gives mnuAlvLaskutetut and mnuAlvLaskutetutNyt.
    const QByteArray laskutetut = (etu + QStringLiteral("Laskutetut")).toLatin1();
    forms::MenuItem* laskut = forms::newMenuItem(ylempi, laskutetut.constData(), QStringLiteral("&Laskutetuista"));
    istunnonLista(laskut, etu + QStringLiteral("LaskutetutNyt"), QStringLiteral("&Nyt laskutetuista"), 5135,
                  QStringLiteral("ALV-erittely nyt laskutetuista"), QStringLiteral("ALV-erittely, laskutetut "),
                  fe_IstunnonAlvLaskujenEhto, rutiini);
    jaksonLista(laskut, etu + QStringLiteral("LaskutetutJakso"), QStringLiteral("Valitulta &jaksolta..."), 5136,
                JaksolajiLaskujenAlv, QStringLiteral("Laskutettujen ALV-erittely valitulta jaksolta"),
                fe_AlvLaskujenEhto, rutiini);
    // The cash side mirrors the invoice side above with conditions and a period kind of its own.
    // The routine is the same for both, so what tells invoices from receipts is the condition, not
    // the printing.
    const QByteArray kateis = (etu + QStringLiteral("Kateis")).toLatin1();
    forms::MenuItem* kuitit = forms::newMenuItem(ylempi, kateis.constData(), QStringLiteral("&Käteismyynnistä"));
    istunnonLista(kuitit, etu + QStringLiteral("KateisNyt"), QStringLiteral("&Nyt kirjoitetuista"), 5133,
                  QStringLiteral("ALV-erittely tämänkertaisista käteismyynneistä"),
                  QStringLiteral("ALV-erittely, käteismyynnit "), fe_IstunnonAlvKuittienEhto, rutiini);
    jaksonLista(kuitit, etu + QStringLiteral("KateisJakso"), QStringLiteral("Valitulta &jaksolta..."), 5134,
                JaksolajiKuittienAlv, QStringLiteral("Käteismyynnin ALV-erittely valitulta jaksolta"),
                fe_AlvKuittienEhto, rutiini);
}

// Three VAT breakdowns share one structure: the general one sits directly in the list's menu, the
// two rate-specific ones in submenus of their own. They differ in name prefix and print routine
// only; the conditions are the same, so limiting the list to a rate is left to the routine.
void alvLista(forms::MenuItem* m)
{
    forms::MenuItem* alv = forms::newMenuItem(m, "mnuAlv", QStringLiteral("&ALV-erittelylista"));
    alvValikot(alv, QStringLiteral("mnuAlv"), TulostaALVerittelyLista);
    koukku(alv, "mnuAlvLeveydet", QStringLiteral("&Määritä leveydet..."), NaytaALVleveydet);
    viiva(alv, "mnuAlvViiva");
    // The submenu is created inside the call and becomes the parent of the four items that
    // alvValikot makes. The prefix has to be unlike the other two, or item names would repeat.
    alvValikot(forms::newMenuItem(alv, "mnuAlv22", QStringLiteral("&Verokanta 22%")), QStringLiteral("mnuAlv22"),
               TulostaALVerittely22);
    alvValikot(forms::newMenuItem(alv, "mnuAlv170",
                                  QStringLiteral("&Verokanta 17% ja 0%")), QStringLiteral("mnuAlv170"),
               TulostaALVerittely170);
}

// The invoicing list in two forms. The ordinary one uses TulostaKasireskontraLista, and the
// entries marked "viitteemme" use TulostaKasireskontraListaQy together with fe_OtsikkojenEhto. A
// condition and its routine belong together, so change them as a pair.
void laskutuslista(forms::MenuItem* m)
{
    forms::MenuItem* l = forms::newMenuItem(m, "mnuLaskutuslista", QStringLiteral("La&skutuslista"));
    istunnonLista(l, QStringLiteral("mnuLaskutuslistaNyt"), QStringLiteral("&Nyt laskutetuista"), 5140,
                  QStringLiteral("Laskutuslista nyt laskutetuista"), QStringLiteral("Laskutuslista "),
                  fe_IstunnonLaskujenEhto, TulostaKasireskontraLista);
    // Today's list takes the same condition function and print routine as the period list below;
    // only the way the days are given differs. A change to fe_LaskujenEhto therefore touches both.
    kutsu(l, "mnuLaskutuslistaTanaan", QStringLiteral("&Tänään laskutetuista"), [] {
        TamanPaivanLista(5141, QStringLiteral("mnuLaskutuslistaTanaan"), fe_LaskujenEhto, TulostaKasireskontraLista);
    });
    jaksonLista(l, QStringLiteral("mnuLaskutuslistaJakso"), QStringLiteral("Valitulta &jaksolta..."), 5141, JaksolajiLaskujenKasiresk,
                QStringLiteral("Laskutuslista valitulta jaksolta"), fe_LaskujenEhto, TulostaKasireskontraLista);
    kutsu(l, "mnuLaskutuslistaRuudulle", QStringLiteral("Valitulta jaksolta &ruudulle..."), JaksoRuudulle);
    kutsu(l, "mnuLaskutuslistaTanaanQy", QStringLiteral("Tä&nään laskutetuista (viitteemme)"), [] {
        TamanPaivanLista(5181, QStringLiteral("mnuLaskutuslistaTanaanQy"), fe_OtsikkojenEhto, TulostaKasireskontraListaQy);
    });
    // Uses the same period kind as the ordinary period list but another condition and routine,
    // those of today's "viitteemme" list above.
    jaksonLista(l, QStringLiteral("mnuLaskutuslistaJaksoQy"), QStringLiteral("Valitulta j&aksolta (viitteemme)"), 5184,
                JaksolajiLaskujenKasiresk, QStringLiteral("Laskutuslista (viitteemme) valitulta jaksolta"),
                fe_OtsikkojenEhto, TulostaKasireskontraListaQy);
}

// The cash sales list: this session, a period, or a period day by day. The two period entries
// select with the same condition, fe_KuittienEhto, and differ in period kind and print routine.
void kateislista(forms::MenuItem* m)
{
    forms::MenuItem* k = forms::newMenuItem(m, "mnuKateislista", QStringLiteral("&Käteismyyntilista"));
    istunnonLista(k, QStringLiteral("mnuKateislistaNyt"), QStringLiteral("&Nyt kirjoitetuista"), 5137,
                  QStringLiteral("Lista tämänkertaisista käteismyynneistä"), QStringLiteral("Käteismyyntilista "),
                  fe_IstunnonKuittienEhto, TulostaKateisLista);
    jaksonLista(k, QStringLiteral("mnuKateislistaJakso"), QStringLiteral("Valitulta &jaksolta..."), 5138, JaksolajiKuittienKasiresk,
                QStringLiteral("Käteismyyntilista valitulta jaksolta"), fe_KuittienEhto, TulostaKateisLista);
    jaksonLista(k, QStringLiteral("mnuKateislistaPaivittain"), QStringLiteral("&Päivittäin jaksolta..."), 9221, "KateisPaivittain",
                QStringLiteral("Käteismyyntilista päivittäin valitulta jaksolta"), fe_KuittienEhto,
                TulostaKateisPaivittain);
}

// Builds two menus of the bar, printing and statistics. Only items that are hidden, shown or
// renamed later, or that the frame otherwise holds, are stored; the rest are reached by their
// click alone.
void tulostavalikko(frmLasku& l)
{
    l.mnuTulosta = forms::newMenuItem(&l, "mnuTulosta", QStringLiteral("T&ulosta"));
    forms::MenuItem* m = l.mnuTulosta;
    l.mnuTulostaLasku = koukku(m, "mnuTulostaLasku", QStringLiteral("&Lasku"), TulostaLaskuValikosta);
    l.mnuTulostaVr = koukku(m, "mnuTulostaVr", QStringLiteral("Lasku &vastarahassa"), TulostaLaskuVastarahassa);
    // The button cmdTulostaVr does that job.
    l.mnuTulostaVr->setVisible(false);
    l.mnuTulostaOmalomake = koukku(m, "mnuTulostaOmalomake", QStringLiteral("&Omalomake..."), TulostaLomake);
    l.mnuTulostaLaskuTxt =
        koukku(m, "mnuTulostaLaskuTxt", QStringLiteral("Lasku t&ekstitiedostoon..."), TulostaLaskuTxt);
    viiva(m, "mnuTulostaViiva1");
    alvLista(m);
    laskutuslista(m);
    kateislista(m);
    forms::MenuItem* tarrat = forms::newMenuItem(m, "mnuPostitustarrat", QStringLiteral("Postit&ustarrat"));
    // The number tells Postitustarrat which invoices to take: 0 for those of this session, 2 for
    // those of a chosen period.
    kutsu(tarrat, "mnuPostitustarratIstunto", QStringLiteral("Tämän istunnon laskutetuista"),
          [] { Postitustarrat(0); });
    kutsu(tarrat, "mnuPostitustarratJakso", QStringLiteral("Valitulta jaksolta"), [] { Postitustarrat(2); });
    viiva(m, "mnuTulostaViiva2");
    l.mnuTulostaLaskutuspaivakirja =
        koukku(m, "mnuTulostaLaskutuspaivakirja", QStringLiteral("Laskutus&päiväkirja..."), Laskutuspaivakirja);
    koukku(m, "mnuTulostaPaivakirjaBrutto", QStringLiteral("Laskutuspäiväkirja &bruttosummin..."),
           LaskutuspaivakirjaKuunBrutto);
    koukku(m, "mnuTulostaPaivakirjaTileittain", QStringLiteral("Laskutuspäiväkirja t&ileittäin..."),
           LaskutuspaivakirjaTileittain);
    l.mnuTulostaTilauskanta =
        koukku(m, "mnuTulostaTilauskanta", QStringLiteral("&Tilauskanta..."), TulostaTilauskanta);
    l.mnuTulostaLahetekanta =
        koukku(m, "mnuTulostaLahetekanta", QStringLiteral("L&ähetekanta..."), TulostaLahetekanta);
    // Hidden until AlustaLaskuvalikot shows them with the other order and delivery-note entries.
    l.mnuTulostaTilauskanta->setVisible(false);
    l.mnuTulostaLahetekanta->setVisible(false);
    koukku(m, "mnuTulostaAsViimeaikaiset", QStringLiteral("Asiakkaan viimeaikaiset ostot..."),
           AsiakkaanViimeaikaisetOstot);

    l.mnuTilasto = forms::newMenuItem(&l, "mnuTilasto", QStringLiteral("Ti&lasto"));
    forms::MenuItem* t = l.mnuTilasto;
    koukku(t, "mnuTilastoKatemaaritykset", QStringLiteral("Katelaskelmien m&ääritykset..."),
           NaytaKatelaskelmienMaaritykset);
    viiva(t, "mnuTilastoViiva1");
    koukku(t, "mnuTilastoMyyntiTuotteittain", QStringLiteral("&Myynti tuotteittain..."), MyyntiTuotteittain);
    koukku(t, "mnuTilastoKateTuotteittain", QStringLiteral("&Katelaskelma tuotteittain..."), KatelaskelmaTuotteittain);
    koukku(t, "mnuTilastoAsViimeaikaiset", QStringLiteral("&Asiakkaan viimeaikaiset ostot..."),
           AsiakkaanViimeaikaisetOstot);
    koukku(t, "mnuTilastoAsTuotteittain", QStringLiteral("Asiakkaan ostot &tuotteittain..."),
           AsiakkaanOstotTuotteittain);
    koukku(t, "mnuTilastoAsKate", QStringLiteral("A&siakkaan kate tuotteittain..."), AsiakkaanKateTuotteittain);
    koukku(t, "mnuTilastoTuAsiakkaittain", QStringLiteral("T&uotteen myynti asiakkaittain..."),
           TuotteenMyyntiAsiakkaittain);
    koukku(t, "mnuTilastoMyyjaTuotteittain", QStringLiteral("M&yyjän myynti tuotteittain..."),
           MyyjanMyyntiTuotteittain);
    koukku(t, "mnuTilastoKateMyyjittain", QStringLiteral("Kat&elaskelma myyjittäin..."), KatelaskelmaMyyjittain);
    koukku(t, "mnuTilastoMyyjaLaskuittain", QStringLiteral("Myyjän myynti &laskuittain..."), MyyjanMyyntiLaskuittain);
    koukku(t, "mnuTilastoAsYv", QStringLiteral("Asiakasy&hteenveto..."), Asiakasyhteenveto);
    koukku(t, "mnuTilastoTunnusRivit", QStringLiteral("Tu&nnuksen tuoterivit..."), AutoHistoriaTilasto);
    koukku(t, "mnuTilastoSuorituksetMyyjittain", QStringLiteral("Su&oritukset myyjittäin..."), SuorituksetMyyjittain);
    l.mnuTilastoSQL = forms::newMenuItem(t, "mnuTilastoSQL", QStringLiteral("Kyselytilastot (S&QL)"));
    // Zero stands for making queries and the numbers from 1 up for the finished ones below, so no
    // finished query may have the index 0.
    l.mnuTilastoSQLLuo =
        kutsu(l.mnuTilastoSQL, "mnuTilastoSQLLuo", QStringLiteral("&Luo kyselyitä..."), [] { NaytaSQLtilasto(0); });
    l.mnuTilastoSQLValmiit = forms::newMenuItem(l.mnuTilastoSQL, "mnuTilastoSQLValmiit",
                                                QStringLiteral("&Valmiit kyselyt"));
    // The first member of the control array is made here, and the rest are loaded by
    // AlustaLaskuvalikot. The caption has to match what fe_KyselynOtsikko gives for 1 without a
    // title, because AlustaLaskuvalikot does not set it again when no title is found.
    l.mnuSQLKysely.create(1, l.mnuTilastoSQLValmiit)->setCaption(QStringLiteral("Kysely 1 (määrittämättä)"));
    // The index is copied into the handler, so entry 3 calls NaytaSQLtilasto(3).
    // AlustaLaskuvalikot gives the entries it loads a caption and visibility but no click action;
    // their action has to come from this line.
    l.mnuSQLKysely.onEach([](forms::MenuItem& e, int i) { e.Click += [i] { NaytaSQLtilasto(i); }; });
}

// The menus for changing to another work phase and to another company or database. They are built
// together, and AlustaLaskuvalikot shows or hides both by the same setting, TyovaiheetKaytossa.
void vaihevalikot(frmLasku& l)
{
    l.mnuTyovaihe = forms::newMenuItem(&l, "mnuTyovaihe", QStringLiteral("Työ&vaihe"));
    forms::MenuItem* t = l.mnuTyovaihe;
    l.mnuTyovaiheAk = kutsu(t, "mnuTyovaiheAk", QStringLiteral("&Asiakaskortisto"), VaihdaAsiakaskortistoon);
    l.mnuTyovaiheTk = kutsu(t, "mnuTyovaiheTk", QStringLiteral("&Tuotekortisto"), VaihdaTuotekortistoon);
    l.mnuTyovaiheMr = kutsu(t, "mnuTyovaiheMr", QStringLiteral("&Myyntireskontra"), VaihdaReskontraan);
    l.mnuTyovaihePika = forms::newMenuItem(t, "mnuTyovaihePika", QStringLiteral("&Pikakortisto"));
    // Uses the local routine, which checks its hook before it closes the main window. The entry
    // below it goes straight to another module's routine.
    l.mnuTyovaihePikaTasta = kutsu(l.mnuTyovaihePika, "mnuTyovaihePikaTasta",
                                   QStringLiteral("&Tästä laskutustietokannasta..."), pikakortistoTasta);
    l.mnuTyovaihePikaValitusta = kutsu(l.mnuTyovaihePika, "mnuTyovaihePikaValitusta",
                                       QStringLiteral("&Valitusta tietokannasta..."), VaihdaPikakortistoonValitusta);

    l.mnuYritys = forms::newMenuItem(&l, "mnuYritys", QStringLiteral("&Yritys"));
    l.mnuYritysVaihdaTietokanta =
        kutsu(l.mnuYritys, "mnuYritysVaihdaTietokanta", QStringLiteral("Vaihda &tietokanta"), VaihdaTietokantaa);
    l.mnuYritysVaihdaYritys =
        kutsu(l.mnuYritys, "mnuYritysVaihdaYritys", QStringLiteral("Vaihda &yritys"), VaihdaYritysta);
}

void ikkunavalikko(frmLasku& l)
{
    l.mnuIkkuna = forms::newMenuItem(&l, "mnuIkkuna", QStringLiteral("&Ikkuna"));
    forms::MenuItem* m = l.mnuIkkuna;
    // Has the open child windows listed at the end of this menu, as the WindowList property does
    // in Visual Basic. Only the menu itself is marked, not its entries.
    m->setWindowList(true);
    l.mnuIkkunaVainLasku = kutsu(m, "mnuIkkunaVainLasku", QStringLiteral("Vain laskun &syöttö"), [&l] { vainLasku(l); });
    l.mnuIkkunaSyottoJaKortistot = kutsu(m, "mnuIkkunaSyottoJaKortistot", QStringLiteral("Syöttö ja &kortistot"),
                                         [&l] { syottoJaKortistot(l); });
    viiva(m, "mnuIkkunaViiva1");
    // The three arrangement entries differ only in the constant, which jarjesta passes to the main
    // window. They concern the child windows of the main window, not the panels inside the entry
    // window.
    l.mnuIkkunaLimittain =
        kutsu(m, "mnuIkkunaLimittain", QStringLiteral("&Limittäin"), [] { jarjesta(forms::vbCascade); });
    l.mnuIkkunaVierekkain =
        kutsu(m, "mnuIkkunaVierekkain", QStringLiteral("&Vierekkäin"), [] { jarjesta(forms::vbTileHorizontal); });
    l.mnuIkkunaKuvakkeet =
        kutsu(m, "mnuIkkunaKuvakkeet", QStringLiteral("&Järjestä kuvakkeet"), [] { jarjesta(forms::vbArrangeIcons); });
    viiva(m, "mnuIkkunaViiva2");
    // Saving and reading are separate commands: nothing in this file stores the places when the
    // windows are merely moved or arranged.
    l.mnuIkkunaTallenna = kutsu(m, "mnuIkkunaTallenna", QStringLiteral("Tallenna ikkunoiden paikat"), tallennaPaikat);
    l.mnuIkkunaLue = kutsu(m, "mnuIkkunaLue", QStringLiteral("Lue ikkunoiden paikat"), luePaikat);
}

// The help menu. The contents, search and help-on-help routines take the frame as argument and so
// need a lambda; help on the current topic takes nothing and is passed as it is.
void ohjevalikko(frmLasku& l)
{
    l.mnuOhje = forms::newMenuItem(&l, "mnuOhje", QStringLiteral("&Ohje"));
    forms::MenuItem* m = l.mnuOhje;
    l.mnuOhjeAihe = kutsu(m, "mnuOhjeAihe", QStringLiteral("Tästä &aiheesta"), OhjeAihe);
    l.mnuOhjeSisallys = kutsu(m, "mnuOhjeSisallys", QStringLiteral("&Sisällys"), [&l] { OhjeSisallys(l); });
    l.mnuOhjeEtsi = kutsu(m, "mnuOhjeEtsi", QStringLiteral("&Etsi ohje aiheesta..."), [&l] { OhjeEtsi(l); });
    l.mnuOhjeOhje = kutsu(m, "mnuOhjeOhje", QStringLiteral("&Ohjeen käyttö"), [&l] { OhjeOhje(l); });
    viiva(m, "mnuOhjeViiva1");
    l.mnuOhjeTukisivut = kutsu(m, "mnuOhjeTukisivut", QStringLiteral("Tukisivut &netissä"), [] { se_AvaaTukisivu(0); });
    viiva(m, "mnuOhjeViiva2");
    l.mnuOhjeTietoja =
        koukku(m, "mnuOhjeTietoja", QStringLiteral("&Tietoja Kolvek Laskutuksesta..."), NaytaTietoja);
}

} // namespace

// Creates the menus once for a frame. There is no check for an earlier call: a second one would
// create every item again and leave the stored pointers on the new set. It has to run before
// AlustaLaskuvalikot, which uses those pointers without testing them.
void LuoLaskuvalikot(frmLasku& lasku)
{
    tiedostovalikko(lasku);
    muokkaavalikko(lasku);
    maaritavalikko(lasku);
    tulostavalikko(lasku);
    vaihevalikot(lasku);
    ikkunavalikko(lasku);
    ohjevalikko(lasku);
}

// Caption of a finished query, from its number and title. An empty title gives the placeholder
// text.
QString fe_KyselynOtsikko(int n, const QString& otsikko)
{
    // Number 1 has a literal of its own, equal to the caption set when the menu is built. For the
    // others vb::Str, like Str in Visual Basic, puts a space before a number that is not negative:
    // 2 without a title becomes "Kysely", two spaces, "2 (määrittämättä)".
    if (otsikko.isEmpty())
        return n == 1 ? QStringLiteral("Kysely 1 (määrittämättä)")
                      : QStringLiteral("Kysely ") + vb::Str(n) + QStringLiteral(" (määrittämättä)");
    // With a title the number comes first: 5 and "Myynti" give " 5 - Myynti", the leading space
    // coming from vb::Str.
    return vb::Str(n) + QStringLiteral(" - ") + otsikko;
}

// Sets the menus to the state they have after the window's load, following the installation's
// settings. It may run again: query entries already loaded are not loaded twice, while the
// visibility settings and the query titles are taken anew.
void AlustaLaskuvalikot(frmLasku& l)
{
    // Only the exact value -1 shows the submenu, whereas the work-phase menus below accept any
    // value other than 0.
    l.mnuQyYpLs->setVisible(SisainenAsennus == -1);
    // Undoes the hiding done by tiedostovalikko, maaritavalikko and tulostavalikko. An entry added
    // to one of their hidden lists has to be added here too, or it stays out of sight. mnuQyYpLs
    // is missing on purpose of the rule above, and mnuTulostaVr stays hidden because a button does
    // its job.
    for (forms::MenuItem* m : {l.mnuTiedostoViiva1, l.mnuTilaus, l.mnuLahete, l.mnuKerailylaskuta,
                               l.mnuTiedostoTulostaEraAjona, l.mnuTiedostoTulosta3ps, l.mnuOsamaksulaskutus,
                               l.mnuTuoLaskut, l.mnuVerkkolasku, l.mnuSarjalaskuta, l.mnuSuoraveloitus,
                               l.mnuSiirtotiedosto, l.mnuMaaritaVarasto, l.mnuMaaritaSuoraveloitusLomake,
                               l.mnuMaaritaEiTilausLahete, l.mnuTulostaTilauskanta, l.mnuTulostaLahetekanta})
        m->setVisible(true);
    // The order and delivery-note entries are now in view, and the one print entry names those
    // documents as well as the invoice and the receipt.
    l.mnuTulostaLasku->setCaption(QStringLiteral("&Lasku/kuitti/tilaus/lähete"));
    l.mnuTulostaLaskuTxt->setVisible(false);
    l.mnuTyovaihe->setVisible(TyovaiheetKaytossa != 0);
    l.mnuYritys->setVisible(TyovaiheetKaytossa != 0);

    // Entry 1 exists from the building of the menu, so loading starts from 2. The title is looked
    // up for 1 as well.
    for (int n = 1; n <= 40; ++n) {
        // Loading an index that a control array already holds is an error in Visual Basic, and the
        // test keeps a second run from trying it. It also means the placeholder caption is set
        // only when the entry is new.
        if (n >= 2 && !l.mnuSQLKysely.contains(n)) {
            forms::MenuItem* e = l.mnuSQLKysely.load(n);
            // The placeholder goes in first and is replaced below if the query's file has a title.
            e->setCaption(fe_KyselynOtsikko(n, QString()));
            // The report tool keeps slots 0 to 39: entry 40 has none to run.
            e->setVisible(n < 40);
        }
        // One file per query in the company folder, for example sqlkysely7.oma for entry 7.
        // QString::number is used here because the space that vb::Str sets before a number would
        // end up in the file name. The empty default makes a missing title look the same as an
        // empty one.
        const QString otsikko = fe_LueIni(YritysKansio + QStringLiteral("sqlkysely") + QString::number(n)
                                              + QStringLiteral(".oma"),
                                          QString(), QStringLiteral("txtOtsikko"));
        // Without a title the caption is left as it is, which on the first run is the placeholder.
        if (!otsikko.isEmpty())
            l.mnuSQLKysely(n)->setCaption(fe_KyselynOtsikko(n, otsikko));
    }
}

// Shows the hidden columns of the row grid and stores that state, so that it also holds for the
// file from which the columns are set.
void KaikkiSarakkeetNakyviin(frmLasku& lasku)
{
    suojattu(4718, Moduuli, "mnuMaaritaKaikkiSarakkeet_Click", OsoitinPalautetaan, [&lasku] {
        forms::setMousePointer(forms::vbHourglass);
        // Both limits are needed: a grid of 12 columns ends the loop after column 11, and one of
        // 20 columns after column 13, since later ones are not kept in the file.
        for (int i = 0; i < RuudunSarakkeet && i < lasku.grdTuoterivit->columnCount(); ++i)
            lasku.grdTuoterivit->Columns(i).setVisible(true);
        // Has to follow the loop, because it writes what the grid shows at that moment; before the
        // loop it would store the columns as still hidden. It leaves the file alone if its last
        // read failed, and then the change holds only in the window.
        TallennaSaraleveydet();
        forms::setMousePointer(forms::vbDefault);
    });
}

// Asks for the left margin of the printed invoice and keeps it as the single line of vasmarg.oma.
void VasenMarginaaliLaskuun()
{
    suojattu(4719, Moduuli, "mnuMaaritaVasenMarginaali_Click", OsoitinPalautetaan, [] {
        const QString polku = marginaaliTiedosto();
        // The stored line is offered as the default answer, and 1.5 centimetres when there is no
        // file yet. That value is only a suggestion: it reaches the file when the user accepts it.
        const QString oletus = QFileInfo::exists(polku) ? fe_LueYksiRivi(polku) : QStringLiteral("1.5");
        const QString vastaus =
            forms::InputBox(QStringLiteral("Syötä laskun paperitulosteen vasen marginaali senttimetreinä"),
                            QStringLiteral("Laskun vasen marginaali"), oletus);
        // InputBox gives an empty text when the user cancels, so an empty answer leaves the file
        // untouched. Clearing the field and accepting it has the same effect and does not remove
        // the margin. Other answers are stored as text, just as typed.
        if (!vastaus.isEmpty())
            se_KirjoitaYksiRivi(polku, vastaus);
    });
}

// Shows the three windows used in entering an invoice. The customer card file is shown last and so
// comes to the front of the others; callers that want the user in the invoice follow this with
// KohdistaLaskuun.
void NaytaLaskunSyotonIkkunatNyt()
{
    forms::get<frmLasku>().Show();
    forms::get<frmTuote>().Show();
    forms::get<frmAsiakas>().Show();
}

void KohdistaLaskuunNyt()
{
    frmLasku& lasku = forms::get<frmLasku>();
    // Showing a shown child window makes it the active one.
    lasku.Show();
    // Show brings the window forward, and the focus is then moved to it. The order matters, since
    // focus belongs to a window already in view.
    lasku.setFocus();
}

// Fills the two hooks through which other modules reach the entry windows without including this
// code. It has to run before either is called; until then the hooks are empty. It needs no loaded
// window, because the functions fetch their forms when they are called.
void se_KytkeLaskuvalikot()
{
    NaytaLaskunSyotonIkkunat.aseta(NaytaLaskunSyotonIkkunatNyt);
    KohdistaLaskuun.aseta(KohdistaLaskuunNyt);
}

} // namespace kolvek

/*
 * Builds the menu bar of the open invoices window and carries out the commands behind its items.
 * LuoAvointenValikot calls one builder after another; the builders store the created items in the
 * form's fields and attach a task to those that act on a click. Commands on a row read it from the
 * list's recordset through rivinArvo, and most of them stop when the value is Null. Commands that
 * change the ledger end by rebuilding the list, which loads a new window, so anything needed from
 * the old one is read beforehand. Peruttu, KortistoRs and similar globals carry state between
 * these commands and the routines they call.
 */
#include "ledger/mainwindow/avoimetvalikot.h"

#include "ledger/mainwindow/frmAvoimetLaskut.h"
#include "ledger/model/rsyleiset.h"
#include "ledger/payments/suoritussarja.h"
#include "ledger/views/rsnayta.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/mdi.h"
#include "platform/forms/menu.h"
#include "platform/forms/menuitems.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/jet/sql/connection.h"
#include "platform/runtime/variant.h"
#include "printouts/settings/frmFontit.h"
#include "printouts/settings/frmLogo.h"
#include "shared/errors/virhesuoja.h"
#include "shared/grids/lisays.h"
#include "shared/output/leikepoyta.h"
#include "shared/settings/sarakeleveydet.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/kuori.h"
#include "shell/mainwindow/vaihdot.h"
#include "shell/settings/frmPerustiedot.h"
#include "shell/settings/frmRsPerustiedot.h"
#include "shell/settings/perustiedot.h"
#include "shell/startup/yleisrutiinit.h"

#include <QHash>

#include <functional>

namespace kolvek {

namespace {

// Passed to suojattu together with a routine name, so that an error report tells where the command
// was started.
const char* const Moduuli = "frmAvoimetLaskut";

// After this call a frmAvoimetLaskut reference taken earlier may no longer be the window on
// screen. A caller that still needs the list must fetch the form again, as UudistaJaEtsiRivi does.
void uudistaAvoimet()
{
    UudistaNakyvatTiedot(QStringLiteral("Avoimet"));
}

// The parent is the window itself, which makes the item a top-level menu. An `ohje` left out is
// stored as help context 0.
forms::MenuItem* paavalikko(frmAvoimetLaskut& ikkuna, const char* nimi, const QString& otsikko, int ohje = 0)
{
    auto* m = forms::newMenuItem(&ikkuna, QString::fromLatin1(nimi), otsikko);
    m->setProperty("HelpContextID", ohje);
    return m;
}

// The parent is another item, so the result can be a command, or a submenu when further items are
// given it as their parent, as with mnuMuokkaaLisaa. Nothing is attached to Click here.
forms::MenuItem* valikko(forms::MenuItem* ylempi, const char* nimi, const QString& otsikko, int ohje = 0)
{
    auto* m = forms::newMenuItem(ylempi, QString::fromLatin1(nimi), otsikko);
    m->setProperty("HelpContextID", ohje);
    return m;
}

// A caption of a single hyphen is the Visual Basic menu convention for a separator line.
forms::MenuItem* viiva(forms::MenuItem* ylempi, const char* nimi)
{
    return valikko(ylempi, nimi, QStringLiteral("-"));
}

// An item without a handler of its own: the routine it calls handles its
// errors.
forms::MenuItem* kutsu(forms::MenuItem* ylempi, const char* nimi, const QString& otsikko, std::function<void()> tehtava,
                       int ohje = 0)
{
    forms::MenuItem* m = valikko(ylempi, nimi, otsikko, ohje);
    // The task is added to Click and runs at the click, long after the builder has returned, so
    // whatever it captures must still exist then.
    m->Click += std::move(tehtava);
    return m;
}

// An item with its own handler: an error restores the pointer and is
// reported under the item's call-site number and its click handler's name.
forms::MenuItem* suojattuKutsu(forms::MenuItem* ylempi, const char* nimi, const QString& otsikko, int kutsurivi,
                               std::function<void()> tehtava, int ohje = 0)
{
    // The handler's name is made from the item's name: "mnuEtsi" gives "mnuEtsi_Click". Renaming
    // an item therefore also changes what its error reports say.
    const QString rutiini = QString::fromLatin1(nimi) + QStringLiteral("_Click");
    // Number, name and task are captured by value because the parameters are gone by the time of
    // the click. The result is an ordinary kutsu item whose task is the guarded call.
    return kutsu(
        ylempi, nimi, otsikko,
        [kutsurivi, rutiini, tehtava = std::move(tehtava)] {
            suojattu(kutsurivi, Moduuli, rutiini, OsoitinPalautetaan, tehtava);
        },
        ohje);
}

// The current row's value of a view column; Null while the list has no
// current row (an empty ledger), so that a command on the row does nothing.
vb::Variant rivinArvo(frmAvoimetLaskut& ikkuna, const char* kentta)
{
    // The order of the tests matters: isNothing comes first, so that Eof and Bof are not asked of
    // a recordset that does not exist.
    const jet::Recordset rs = ikkuna.datAvoimetLaskut->Recordset();
    if (rs.isNothing() || rs.Eof() || rs.Bof())
        return vb::Variant::Null();
    // A column that itself holds Null also answers Null, so callers cannot tell that case from an
    // empty list; those that test for it treat both as nothing to do.
    return rs(QString::fromUtf8(kentta)).Value();
}

// A customer's statement or reminder needs a current row: an empty list
// has nothing to print.
bool onkoTulostettavaa(frmAvoimetLaskut& ikkuna)
{
    // The same three conditions as in rivinArvo, but here the user gets a message, since a print
    // command that did nothing would look broken.
    const jet::Recordset rs = ikkuna.datAvoimetLaskut->Recordset();
    if (!rs.isNothing() && !rs.Eof() && !rs.Bof())
        return true;
    forms::MsgBox(QStringLiteral("Ei tulostettavaa."));
    return false;
}

// The condition that limits a printout to the current row's customer. The number is compared as
// text, hence quoteText. Both callers ask onkoTulostettavaa first, so a current row exists when
// this reads it.
QString asiakassuodatin(frmAvoimetLaskut& ikkuna)
{
    return QStringLiteral("Asiakasnumero = ") + jet::sql::quoteText(rivinArvo(ikkuna, "zAsiakasnumero").toStringOr());
}

// Naming the form as a template argument yields a function without parameters, so
// naytaModaalisena<frmLogo> can be handed over as a task without a lambda around it.
template<class Lomake>
void naytaModaalisena()
{
    forms::get<Lomake>().Show(forms::vbModal);
}

// `tapa` is one of the Arrange constants that ikkunavalikko passes. Without a main window the
// command does nothing.
void jarjesta(int tapa)
{
    if (forms::MdiForm* paaikkuna = forms::MdiForm::current())
        paaikkuna->Arrange(tapa);
}

void lisaaLaskuKasin()
{
    // The list is rebuilt on two conditions: the call answers true and Peruttu is 0 afterwards. A
    // cancelled entry thus leaves the window and its current row alone.
    if (!LisaaLaskuKasin())
        return;
    if (Peruttu == 0)
        uudistaAvoimet();
}

// Follows the same two conditions as lisaaLaskuKasin; keep the two alike if the meaning of Peruttu
// changes.
void lisaaEnnakkosuoritus()
{
    if (!KirjaaEnnakkosuoritus())
        return;
    if (Peruttu == 0)
        uudistaAvoimet();
}

void korjaa2Pvm()
{
    // The confirmation belongs here because the conversion itself shows no message. With any
    // answer but yes, no date is touched.
    const int vastaus = forms::MsgBox(QStringLiteral("Muunnetaan PP-KK-VV muotoiset päiväykset muotoon PP-KK-VVVV"),
                                      forms::vbYesNo, QStringLiteral("Vuosi kaksinumeroisesta nelinumeroiseksi (VV->VVVV)"));
    if (vastaus != forms::vbYes)
        return;
    // Dates are shown in the list, so it is rebuilt when the call answers true; otherwise the old
    // window stays.
    if (Korjaa2Pvm())
        uudistaAvoimet();
}

void laskunTapahtumat(frmAvoimetLaskut& ikkuna)
{
    // The identifier decides whether there is anything to show. The invoice number is passed along
    // as read, without a test of its own.
    const vb::Variant tunniste = rivinArvo(ikkuna, "zLaskuntunniste");
    if (tunniste.isNull())
        return;
    NaytaLaskunTapahtumat(tunniste, rivinArvo(ikkuna, "zlaskunnumero"));
}

// Tasks that need no window are given as plain functions or as lambdas without captures. The two
// DOS imports share one help context, 24.
void tiedostovalikko(frmAvoimetLaskut& l)
{
    l.mnuTiedosto = paavalikko(l, "mnuTiedosto", QStringLiteral("&Tiedosto"));
    forms::MenuItem* t = l.mnuTiedosto;
    l.mnuTiedostoTuoMaksuloki = kutsu(t, "mnuTiedostoTuoMaksuloki", QStringLiteral("Tuo suoritukset kirjanpidosta"),
                                      [] { TuoMaksuloki(); });
    // A batch run with fixed paths: never offered.
    l.mnuTiedostoTuoMaksuloki->setVisible(false);
    l.mnuTiedostoYhdistaDOSres = kutsu(t, "mnuTiedostoYhdistaDOSres", QStringLiteral("Yhdistä DOS-&avoimet (.res)..."),
                                       [] { YhdistaDOSres(); }, 24);
    l.mnuTiedostoYhdistaDOSmak = kutsu(t, "mnuTiedostoYhdistaDOSmak",
                                       QStringLiteral("Yhdistä DOS-&maksetut (.mak)..."), [] { YhdistaDOSmak(); }, 24);
    l.mnuTiedostoYhdistaPinderaReskontra =
        suojattuKutsu(t, "mnuTiedostoYhdistaPinderaReskontra", QStringLiteral("Yhdistä &Pindera-reskontra..."), 244,
                      [] { YhdistaPinderaReskontra(); }, 25);
    viiva(t, "mnuTiedostoViiva1");
    l.mnuTiedostoKTL =
        suojattuKutsu(t, "mnuTiedostoKTL", QStringLiteral("&Kirjaa KTL..."), 240, [] { AjaKTLnkirjaus(); }, 94);
    viiva(t, "mnuTiedostoViiva2");
    l.mnuTiedostoLopeta = suojattuKutsu(t, "mnuTiedostoLopeta", QStringLiteral("&Lopeta"), 241, rsLopeta);
}

// Many tasks here hold the window by reference. That works as long as the items do not outlive the
// window, which is why paavalikko gives the window as the parent of the menu.
void muokkaavalikko(frmAvoimetLaskut& l)
{
    l.mnuMuokkaa = paavalikko(l, "mnuMuokkaa", QStringLiteral("&Muokkaa"));
    forms::MenuItem* m = l.mnuMuokkaa;
    l.mnuEtsi = suojattuKutsu(m, "mnuEtsi", QStringLiteral("Etsi ..."), 52, [&l] { EtsiAvoimista(l); });
    // Unlike the payment and row commands, sorting gets the data control itself and not a value of
    // the current row.
    l.mnuAakkosta = kutsu(m, "mnuAakkosta", QStringLiteral("&Järjestä"), [&l] { se_aakkostaRs(*l.datAvoimetLaskut); });
    l.mnuEurolaskin = kutsu(m, "mnuEurolaskin", QStringLiteral("&Eurolaskin..."), [] { se_Eurolaskin(); });
    viiva(m, "mnuMuokkaaViiva1");
    l.mnuKopioiLeikepoydalle = kutsu(m, "mnuKopioiLeikepoydalle", QStringLiteral("K&opioi leikepöydälle"), [&l] {
        // A clone: the list's current row stays where it is.
        jet::Recordset kopio = l.datAvoimetLaskut->Recordset().Clone();
        se_RsLeikepoydalle(kopio);
    });
    viiva(m, "mnuMuokkaaViiva2");
    l.mnuMuokkaaKirjaaSuoritus = suojattuKutsu(m, "mnuMuokkaaKirjaaSuoritus", QStringLiteral("Kirjaa &suoritus..."),
                                               224, [&l] { KirjaaSuoritusAvoimista(l); }, 86);
    l.mnuMuokkaaKorjaaTapahtumaa = kutsu(m, "mnuMuokkaaKorjaaTapahtumaa", QStringLiteral("&Korjaa tapahtumaa..."),
                                         [&l] { KorjaaTapahtumaa(l); }, 88);
    // Made with valikko because it has no task: it opens a submenu, and the three items below take
    // it as their parent.
    l.mnuMuokkaaLisaa = valikko(m, "mnuMuokkaaLisaa", QStringLiteral("&Lisää"));
    l.mnuMuokkaaLisaaLasku = suojattuKutsu(l.mnuMuokkaaLisaa, "mnuMuokkaaLisaaLasku", QStringLiteral("&Lasku käsin..."),
                                           227, lisaaLaskuKasin, 85);
    l.mnuMuokkaaLisaaEnsu = suojattuKutsu(l.mnuMuokkaaLisaa, "mnuMuokkaaLisaaEnsu",
                                          QStringLiteral("&Ennakkosuoritus..."), 226, lisaaEnnakkosuoritus, 87);
    l.mnuMuokkaaLisaaTapahtuma =
        suojattuKutsu(l.mnuMuokkaaLisaa, "mnuMuokkaaLisaaTapahtuma", QStringLiteral("&Reskontratapahtuma..."), 228,
                      [&l] { LisaaReskontratapahtuma(l); }, 88);
    l.mnuMuokkaaPoistaLasku = suojattuKutsu(m, "mnuMuokkaaPoistaLasku", QStringLiteral("&Poista koko lasku..."), 229,
                                            [&l] { PoistaKokoLasku(l); });
    l.mnuPalautaAvoimeksi = kutsu(m, "mnuPalautaAvoimeksi", QStringLiteral("Palauta lasku avoimeksi..."),
                                  [] { NaytaPalautaAvoimeksi(); });
    viiva(m, "mnuMuokkaaViiva3");
    l.mnuKorjaaReskontra = kutsu(m, "mnuKorjaaReskontra", QStringLiteral("Korjaa &reskontra"), [] { KorjaaReskontra(); });
    // The lower-case korjaa2Pvm is the local function that asks first. Passing Korjaa2Pvm here
    // instead would convert the dates without the question and leave the list as it was.
    l.mnuKorjaa2Pvm = kutsu(m, "mnuKorjaa2Pvm", QStringLiteral("Korjaa pvm 99 -> 1999 "), korjaa2Pvm);
    l.mnuPoistaMaksettuja =
        kutsu(m, "mnuPoistaMaksettuja", QStringLiteral("Poista &maksettuja..."), [] { PoistaMaksettuja(); });
    // PaivitaOsoitetiedot lets its errors out after the rollback, so the item has to be a guarded
    // one; the report then carries the number 7531.
    l.mnuPaivitaOsoitteet = suojattuKutsu(m, "mnuPaivitaOsoitteet", QStringLiteral("Päivitä osoitetiedot..."), 7531,
                                          PaivitaOsoitetiedot);
    viiva(m, "mnuMuokkaaViiva4");
    l.mnuNaytaKaikkiSarat =
        kutsu(m, "mnuNaytaKaikkiSarat", QStringLiteral("&Näytä kaikki sarat"), [&l] { se_AvaaGridSarat(l); });
}

// The four settings forms open through naytaModaalisena, so the user returns to the list after
// closing them. The remaining items call a Nayta function of their own.
void maaritavalikko(frmAvoimetLaskut& l)
{
    l.mnuMaarita = paavalikko(l, "mnuMaarita", QStringLiteral("Mää&ritä"));
    forms::MenuItem* m = l.mnuMaarita;
    l.mnuMaaritaRsPerustiedot = suojattuKutsu(m, "mnuMaaritaRsPerustiedot",
                                              QStringLiteral("&Perustiedot (reskontra)..."), 223,
                                              naytaModaalisena<frmRsPerustiedot>, 82);
    l.mnuMaaritaLsPerustiedot = suojattuKutsu(m, "mnuMaaritaLsPerustiedot",
                                              QStringLiteral("Perustiedot (&laskutus)..."), 222,
                                              naytaModaalisena<frmPerustiedot>, 78);
    l.mnuFontit = kutsu(m, "mnuFontit", QStringLiteral("&Fontit..."), naytaModaalisena<frmFontit>);
    l.mnuMaaritaLogo = kutsu(m, "mnuMaaritaLogo", QStringLiteral("Lo&go..."), naytaModaalisena<frmLogo>);
    l.mnuMaaritaTulostuspaiva =
        kutsu(m, "mnuMaaritaTulostuspaiva", QStringLiteral("&Tulostuspäivä..."), [] { NaytaTulostuspaiva(); });
    l.mnuMaaritaKTLpap =
        kutsu(m, "mnuMaaritaKTLpap", QStringLiteral("&KTL:n paperitulosteet ja samaviitteisten kohdistus ..."),
              [] { NaytaKTLpap(); });
    l.mnuMaaritaAvointenJarjestys = kutsu(m, "mnuMaaritaAvointenJarjestys", QStringLiteral("&Avointen järjestys..."),
                                          [] { NaytaAvointenJarjestys(); });
    l.mnuMaaritaNollasummaisetAvoimiin =
        kutsu(m, "mnuMaaritaNollasummaisetAvoimiin", QStringLiteral("Nollasummaiset avoimiin..."),
              [] { NaytaMaaritaNollasummaisetAvoimiin(); });
}

// Help context 89 is set on the menu itself; the items below it give none and so get 0. The
// reminder and the statement to one customer are the two commands here that depend on the current
// row.
void tulostavalikko(frmAvoimetLaskut& l)
{
    l.mnuTulosta = paavalikko(l, "mnuTulosta", QStringLiteral("T&ulosta"), 89);
    forms::MenuItem* m = l.mnuTulosta;
    l.mnuTulostaLuettelo =
        suojattuKutsu(m, "mnuTulostaLuettelo", QStringLiteral("&Luettelo"), 245, [] { AvointenLuetteloPaperille(); });
    // The operands of && run in order: first the check for a row, then the filter and the
    // printing. A false answer from either leaves the list as it is.
    l.mnuTulostaMuistutus =
        suojattuKutsu(m, "mnuTulostaMuistutus", QStringLiteral("Asiakkaan &maksumuistutus"), 247,
                      [&l] {
                          // An accepted reminder records its round on the rows.
                          if (onkoTulostettavaa(l) && TulostaMuistutus(asiakassuodatin(l), std::nullopt))
                              uudistaAvoimet();
                      });
    l.mnuTulostaTiliote = suojattuKutsu(m, "mnuTulostaTiliote", QStringLiteral("Asiakkaan &tiliote"), 248,
                                        [&l] {
                                            // Tested like the reminder, but the list is not
                                            // rebuilt after a statement.
                                            if (onkoTulostettavaa(l))
                                                TulostaTiliote(asiakassuodatin(l));
                                        });
    l.mnuSuorituspaivakirja =
        kutsu(m, "mnuSuorituspaivakirja", QStringLiteral("&Suorituspäiväkirja..."), [] { Suorituspaivakirja(); });
    l.mnuSuorPvkTileittain = kutsu(m, "mnuSuorPvkTileittain", QStringLiteral("S&uorituspäiväkirja tileittäin..."),
                                   [] { SuorituspaivakirjaTileittain(); });
    l.mnuPostitustarrat = kutsu(m, "mnuPostitustarrat",
                                QStringLiteral("&Postitustarrat tänään maksumuistutuksen saaneille"),
                                [] { PostitustarratMaksumuistutuksenSaaneille(); });
    l.mnuTulostaAvoimetAsiakkaittain = kutsu(m, "mnuTulostaAvoimetAsiakkaittain",
                                             QStringLiteral("&Avoimet asiakkaittain"), [] { AvoimetAsiakkaittain(); });
    l.mnuRahoitusennuste =
        kutsu(m, "mnuRahoitusennuste", QStringLiteral("&Rahoitusennuste..."), [] { NaytaRahoitusennuste(); });
    l.mnuTulostaKarhutEraantyneille = kutsu(m, "mnuTulostaKarhutEraantyneille",
                                            QStringLiteral("&Erääntyneille maksumuistutus"), [] { KarhuaEraantyneet(); });
    l.mnuKarhuEkirje = kutsu(m, "mnuKarhuEkirje", QStringLiteral("Erääntyneille maksumuistutus e&Kirjeenä"),
                             [] { NaytaKarhueKirje(); });
    l.mnuKarhue1kirje = kutsu(m, "mnuKarhue1kirje", QStringLiteral("Eräänt&yneille maksumuistutukset laskuittain"),
                              [] { NaytaKarhue1Kirje(); });
    l.mnuReskontranKausituloste =
        kutsu(m, "mnuReskontranKausituloste", QStringLiteral("Reskontran kaus&ituloste..."), [] { NaytaResKausi(); });
}

// Of these items, the invoice's events alone work on the current row and therefore capture the
// window; the others need nothing from it.
void naytavalikko(frmAvoimetLaskut& l)
{
    l.mnuNayta = paavalikko(l, "mnuNayta", QStringLiteral("&Näytä"), 84);
    forms::MenuItem* m = l.mnuNayta;
    l.mnuNaytaKaikki = suojattuKutsu(m, "mnuNaytaKaikki", QStringLiteral("&Kaikki reskontratapahtumat..."), 234,
                                     [] { NaytaKaikkiReskontratapahtumat(); });
    l.mnuNaytaAvoimetPerPvm = suojattuKutsu(m, "mnuNaytaAvoimetPerPvm", QStringLiteral("Avoimet laskut &per pvm..."),
                                            232, [] { NaytaKysyAvointenPvm(); });
    l.mnuNaytaEraantyneet =
        suojattuKutsu(m, "mnuNaytaEraantyneet", QStringLiteral("&Erääntyneet laskut"), 233, NaytaEraantyneetLaskut);
    l.mnuNaytaMyohaiset = suojattuKutsu(m, "mnuNaytaMyohaiset", QStringLiteral("&Myöhässä maksetut..."), 237,
                                        [] { NaytaMyohassaMaksetut(); });
    l.mnuNaytaSuoritukset = suojattuKutsu(m, "mnuNaytaSuoritukset", QStringLiteral("&Suoritukset jaksolta..."), 238,
                                          [] { NaytaSuorJakso(); });
    l.mnuNaytaSuorituksetTileittain = kutsu(m, "mnuNaytaSuorituksetTileittain",
                                            QStringLiteral("Suoritukset &tileittäin..."), KysySuorituksetTileittain);
    l.mnuLaskJakso = kutsu(m, "mnuLaskJakso", QStringLiteral("Lask&utus jaksolta..."), [] { NaytaLaskJakso(); });
    viiva(m, "mnuNaytaViiva1");
    l.mnuNaytaAsAvoimet =
        suojattuKutsu(m, "mnuNaytaAsAvoimet", QStringLiteral("As&iakkaan avoimet..."), 230, NaytaAsAvoimet);
    l.mnuNaytaMyMaAsJakso = suojattuKutsu(m, "mnuNaytaMyMaAsJakso", QStringLiteral("&Asiakkaan myöhäiset..."), 236,
                                          [] { NaytaMyMaKysy(); });
    l.mnuNaytaAsKaikki = suojattuKutsu(m, "mnuNaytaAsKaikki", QStringLiteral("Asiakkaa&n reskontratapahtumat..."),
                                       231, [] { NaytaAsKaikki(); });
    l.mnuNaytaLaskunTapahtumat = suojattuKutsu(m, "mnuNaytaLaskunTapahtumat", QStringLiteral("&Laskun tapahtumat"),
                                               235, [&l] { laskunTapahtumat(l); });
}

// The switches report under this window's call sites; the quick card file
// items have none and leave it to the shell's routines.
void vaihevalikot(frmAvoimetLaskut& l)
{
    // This builder makes two top-level menus, mnuTyovaihe here and mnuYritys further down, so the
    // window gets nine menus from eight builder calls.
    l.mnuTyovaihe = paavalikko(l, "mnuTyovaihe", QStringLiteral("Työ&vaihe"));
    forms::MenuItem* t = l.mnuTyovaihe;
    l.mnuTyovaiheAsiakaskortisto = suojattuKutsu(t, "mnuTyovaiheAsiakaskortisto", QStringLiteral("&Asiakaskortisto"),
                                                 249, ilmanKasittelijaa::VaihdaAsiakaskortistoon, 26);
    l.mnuTyovaiheTuotekortisto = suojattuKutsu(t, "mnuTyovaiheTuotekortisto", QStringLiteral("&Tuotekortisto"), 251,
                                               ilmanKasittelijaa::VaihdaTuotekortistoon, 41);
    l.mnuTyovaiheLaskunsyotto = suojattuKutsu(t, "mnuTyovaiheLaskunsyotto", QStringLiteral("&Laskunsyöttö"), 250,
                                              ilmanKasittelijaa::VaihdaLaskunSyottoon, 55);
    // The user's rights hide the submenu by this name.
    l.mnuTyovaihePika = valikko(t, "mnuTyovaihePika", QStringLiteral("&Pikakortisto"));
    // The parent is the submenu mnuTyovaihePika and not `t`, so hiding the submenu takes both
    // quick card file items with it.
    l.mnuPikakortistoTasta = kutsu(l.mnuTyovaihePika, "mnuPikakortistoTasta",
                                   QStringLiteral("&Tästä laskutustietokannasta..."), VaihdaPikakortistoonTasta);
    l.mnuPikakortistoValitusta = kutsu(l.mnuTyovaihePika, "mnuPikakortistoValitusta",
                                       QStringLiteral("&Valitusta tietokannasta..."), VaihdaPikakortistoonValitusta);

    l.mnuYritys = paavalikko(l, "mnuYritys", QStringLiteral("&Yritys"));
    l.mnuYritysVaihdaTietokanta = suojattuKutsu(l.mnuYritys, "mnuYritysVaihdaTietokanta",
                                                QStringLiteral("Vaihda &tietokanta"), 252,
                                                ilmanKasittelijaa::VaihdaTietokantaa);
    l.mnuYritysVaihdaYritys = suojattuKutsu(l.mnuYritys, "mnuYritysVaihdaYritys", QStringLiteral("Vaihda &yritys"), 253,
                                            ilmanKasittelijaa::VaihdaYritysta);
}

void ikkunavalikko(frmAvoimetLaskut& l)
{
    l.mnuIkkuna = paavalikko(l, "mnuIkkuna", QStringLiteral("&Ikkuna"));
    forms::MenuItem* m = l.mnuIkkuna;
    // As in Visual Basic, a window list makes the menu show the open MDI child windows after its
    // own items.
    m->setWindowList(true);
    l.mnuIkkunaLimittain = suojattuKutsu(m, "mnuIkkunaLimittain", QStringLiteral("&Limittäin"), 220,
                                         [] { jarjesta(forms::vbCascade); });
    l.mnuIkkunaVierekkain = suojattuKutsu(m, "mnuIkkunaVierekkain", QStringLiteral("&Vierekkäin"), 221,
                                          [] { jarjesta(forms::vbTileHorizontal); });
    l.mnuIkkunaJarjesta = suojattuKutsu(m, "mnuIkkunaJarjesta", QStringLiteral("&Järjestä kuvakkeet"), 219,
                                        [] { jarjesta(forms::vbArrangeIcons); });
}

void ohjevalikko(frmAvoimetLaskut& l)
{
    l.mnuOhje = paavalikko(l, "mnuOhje", QStringLiteral("&Ohje"));
    forms::MenuItem* m = l.mnuOhje;
    l.mnuOhjeAihe = kutsu(m, "mnuOhjeAihe", QStringLiteral("Tästä &aiheesta"), OhjeAihe);
    l.mnuOhjeSisallys = kutsu(m, "mnuOhjeSisallys", QStringLiteral("&Sisällys"), [&l] { OhjeSisallys(l); });
    l.mnuOhjeEtsi = kutsu(m, "mnuOhjeEtsi", QStringLiteral("&Etsi ohje aiheesta..."), [&l] { OhjeEtsi(l); });
    l.mnuOhjeOhje = kutsu(m, "mnuOhjeOhje", QStringLiteral("&Ohjeen käyttö"), [&l] { OhjeOhje(l); });
    viiva(m, "mnuOhjeViiva1");
    l.mnuTukisivut = kutsu(m, "mnuTukisivut", QStringLiteral("Tukisivut &netissä"), [] { se_AvaaTukisivu(0); });
    viiva(m, "mnuOhjeViiva2");
    l.mnuOhjeTietoja = suojattuKutsu(m, "mnuOhjeTietoja", QStringLiteral("&Tietoja Kolvek Laskutuksesta..."), 239,
                                     [] { NaytaTietoja(); });
}

} // namespace

// Meant to run once for a window: a second call would overwrite the item pointers in the form's
// fields while the first set of items still existed.
void LuoAvointenValikot(frmAvoimetLaskut& ikkuna)
{
    tiedostovalikko(ikkuna);
    muokkaavalikko(ikkuna);
    maaritavalikko(ikkuna);
    tulostavalikko(ikkuna);
    naytavalikko(ikkuna);
    vaihevalikot(ikkuna);
    ikkunavalikko(ikkuna);
    ohjevalikko(ikkuna);
}

// Rebuilds the list and returns to a given row and column. `sarake` has to be read from the old
// grid before the call, because the rebuild comes first.
void UudistaJaEtsiRivi(const QString& reskontratunniste, int sarake)
{
    uudistaAvoimet();
    // The rebuild loaded a new window.
    frmAvoimetLaskut& uusi = forms::get<frmAvoimetLaskut>();
    jet::Recordset rs = uusi.datAvoimetLaskut->Recordset();
    // Without a recordset there is no row to look for, and the column is left alone too.
    if (rs.isNothing())
        return;
    // Identifiers are compared as text, hence quoteText. The column below is set whether or not
    // the row was found.
    rs.FindFirst(QStringLiteral("zReskontratunniste = ") + jet::sql::quoteText(reskontratunniste));
    uusi.grdAvoimetLaskut->setCol(sarake);
}

void KorjaaTapahtumaa(frmAvoimetLaskut& ikkuna)
{
    // The menu item is made with kutsu, so this command guards itself and reports under its own
    // number, 9225.
    suojattu(9225, Moduuli, "KorjaaTapahtumaa", OsoitinPalautetaan, [&ikkuna] {
        const vb::Variant rivi = rivinArvo(ikkuna, "zReskontratunniste");
        if (rivi.isNull())
            return;
        // Identifier and column are copied before the editing starts. After UudistaJaEtsiRivi has
        // rebuilt the list, `ikkuna` is not used again.
        const QString tunniste = rivi.toString();
        const int sarake = ikkuna.grdAvoimetLaskut->col();
        if (!MuutaTietoja(tunniste))
            return;
        if (Peruttu != 0)
            return;
        UudistaJaEtsiRivi(tunniste, sarake);
    });
}

// Has no guard of its own: an error goes to the menu item's handler. There is no test for a
// current row either, since an event can be added to an empty list.
void LisaaReskontratapahtuma(frmAvoimetLaskut& ikkuna)
{
    const int sarake = ikkuna.grdAvoimetLaskut->col();
    if (!LisaaTapahtuma())
        return;
    if (Peruttu != 0)
        return;
    // The added event's identifier comes back in the global LisattyTapahtumatunniste, so that the
    // new row, not the one current before, is looked up.
    UudistaJaEtsiRivi(LisattyTapahtumatunniste, sarake);
}

void PoistaKokoLasku(frmAvoimetLaskut& ikkuna)
{
    // Read before the question, so that an empty list does not ask for confirmation of a deletion
    // that has no target.
    const vb::Variant laskuntunniste = rivinArvo(ikkuna, "zLaskuntunniste");
    if (laskuntunniste.isNull())
        return;
    if (forms::MsgBox(QStringLiteral("Haluatko varmasti poistaa koko laskun?"), forms::vbYesNo) != forms::vbYes)
        return;
    // Both identifiers are needed: advance payment rows share the invoice identifier 0, so the
    // ledger row's own identifier is what tells one from another. They are read before the
    // deletion, while the row still exists.
    const vb::Variant reskontratunniste = rivinArvo(ikkuna, "zReskontratunniste");
    forms::setMousePointer(forms::vbHourglass);
    // A false answer means the list is not rebuilt, but the pointer must still be restored on this
    // path. An error restores it through the item's handler.
    if (!PoistaLasku(laskuntunniste, reskontratunniste)) {
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    uudistaAvoimet();
    forms::setMousePointer(forms::vbDefault);
}

// Copies names, addresses and phone numbers from the customer cards to the ledger rows. The cards
// are first read into a hash in one pass, then the ledger is gone through once in a transaction,
// so no card search is needed for each row.
void PaivitaOsoitetiedot()
{
    if (forms::MsgBox(QStringLiteral("Päivitänkö myyntireskontran osoitteet asiakaskortiston perusteella?"),
                      forms::vbYesNo)
        != forms::vbYes)
        return;
    forms::setMousePointer(forms::vbHourglass);

    // The first card of each number, as a search from the top would find
    // it; numbers compare without regard to case.
    struct Osoite {
        // Kept as Variants so that a Null on the card reaches the ledger as Null and not as an
        // empty text.
        vb::Variant nimi, lisanimi, osoite, paikka, puhelin;
    };
    QHash<QString, Osoite> kortit;
    {
        // In DAO's argument order, false and true ask for shared, read-only access; the cards are
        // only read. The block closes this database before the ledger is opened.
        jet::Database kortisto = jet::OpenDatabase(Perustieto(QStringLiteral("ASIAKKAAT")), false, true);
        jet::Recordset asiakkaat = kortisto.OpenRecordset(QStringLiteral("Asiakkaat"), jet::dbOpenSnapshot);
        while (!asiakkaat.Eof()) {
            const QString numero = asiakkaat(QStringLiteral("Numero")).Value().toStringOr().toCaseFolded();
            // QHash::insert would replace an earlier entry, so the test keeps the first card: with
            // cards "a1" and then "A1", both fold to "a1" and the second is skipped.
            if (!kortit.contains(numero))
                kortit.insert(numero, {asiakkaat(QStringLiteral("nimi")).Value(),
                                       asiakkaat(QStringLiteral("Lisänimi")).Value(),
                                       asiakkaat(QStringLiteral("osoite")).Value(),
                                       asiakkaat(QStringLiteral("paikka")).Value(),
                                       asiakkaat(QStringLiteral("puhelin")).Value()});
            // Outside the condition, since a skipped duplicate must also move on or the loop would
            // never end.
            asiakkaat.MoveNext();
        }
        asiakkaat.Close();
        kortisto.Close();
    }

    jet::Database kanta = jet::OpenDatabase(LaskutusTietokannanPolku);
    jet::Recordset reskontra = kanta.OpenRecordset(QStringLiteral("Reskontra"), jet::dbOpenDynaset);
    kanta.BeginTrans();
    // All rows or none: the error goes on to the item's handler.
    siivoten(
        [&] {
            while (!reskontra.Eof()) {
                // The key goes through the same conversion and case folding as on the card side;
                // if the two differed, matching numbers would be missed.
                const auto kortti =
                    kortit.constFind(reskontra(QStringLiteral("Asiakasnumero")).Value().toStringOr().toCaseFolded());
                // A row whose customer has no card keeps the name and address stored in it.
                if (kortti != kortit.constEnd()) {
                    // As in DAO, a field can be set only between Edit and Update, and moving on
                    // without Update would lose the changes.
                    reskontra.Edit();
                    reskontra(QStringLiteral("Asiakkaan nimi")).setValue(kortti->nimi);
                    reskontra(QStringLiteral("Asiakkaan lisänimi")).setValue(kortti->lisanimi);
                    reskontra(QStringLiteral("Asiakkaan osoite")).setValue(kortti->osoite);
                    reskontra(QStringLiteral("Asiakkaan paikka")).setValue(kortti->paikka);
                    reskontra(QStringLiteral("Asiakkaan puhelin")).setValue(kortti->puhelin);
                    reskontra.Update();
                }
                reskontra.MoveNext();
            }
            // The commit is inside the guarded task, so a failure in the commit itself also leads
            // to the cleanup below.
            kanta.CommitTrans();
        },
        [&] {
            nielaise("the first error is the one reported", [&] {
                // An error between Edit and Update leaves a row half edited, shown by an EditMode
                // other than 0. That edit is dropped first, then the whole transaction is rolled
                // back.
                if (reskontra.EditMode() != 0)
                    reskontra.CancelUpdate();
                kanta.Rollback();
            });
        });
    // Reached after a successful commit; an error has already left the function at this point.
    reskontra.Close();
    kanta.Close();
    // The windows show the names and addresses as stored now.
    uudistaAvoimet();
    forms::setMousePointer(forms::vbDefault);
}

void EtsiAvoimista(frmAvoimetLaskut& ikkuna)
{
    // rsEtsi takes no arguments: the recordset and the search context reach it through these two
    // globals, so both must be set before the call. No clone is taken here, unlike in the
    // clipboard command.
    KortistoRs = ikkuna.datAvoimetLaskut->Recordset();
    HakuKonteksti = QStringLiteral("avoimet laskut");
    rsEtsi();
}

void KirjaaSuoritusAvoimista(frmAvoimetLaskut& ikkuna)
{
    // An empty list does not stop this command: toStringOr turns the Null into a text, and the
    // payment entry opens without an invoice from the list.
    const QString laskunnumero = rivinArvo(ikkuna, "zlaskunnumero").toStringOr();
    // Cleared before the entry starts, so that a value left from an earlier round does not carry
    // over into this one.
    MuistettuMaksupaiva.clear();
    KirjaaSuorituksia(laskunnumero);
}

} // namespace kolvek

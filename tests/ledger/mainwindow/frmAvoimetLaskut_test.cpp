/*
 * Drives the open-invoices window through its menu items and its grid and checks what they set in
 * motion. The services behind the items are hooks: a test puts in a lambda that records its
 * arguments, or leaves the hook empty to see the notice. Message boxes and dialogs are answered in
 * advance, since choosing an item runs them to their end. A command that changes the ledger builds
 * the window anew, so the tests compare the address of ikkuna() with the old reference to tell a
 * rebuild from none. Failures inside a command are looked for in `raportit`.
 */
#include "ledger/mainwindow/frmAvoimetLaskut.h"

#include "ledger/mainwindow/avoimettesti.h"
#include "ledger/views/nakymatesti.h"
#include "platform/forms/application.h"
#include "platform/forms/containers.h"
#include "platform/forms/menu.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/forms/seams.h"
#include "platform/runtime/error.h"
#include "ledger/dialogs/frmKysyAsno.h"
#include "ledger/payments/frmSeuraavaKirjattava.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/lists.h"
#include "shared/grids/frmAakkostaRs.h"
#include "shared/state/koukut.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

#include <QFile>

#include <gtest/gtest.h>

using namespace kolvek;

namespace {

using Ikkuna = testtuki::AvoimetTesti;
using testtuki::valikkopuu;

// Pins names, captions and order together, so moving or renaming an item means changing this text
// too.
TEST_F(Ikkuna, TheMenuTreeHasEveryItemInOrderWithItsCaption)
{
    frmAvoimetLaskut& w = nayta();
    QStringList ylimmat;
    for (const forms::MenuItem* m : w.topMenus())
        ylimmat << m->caption();
    EXPECT_EQ(ylimmat, QStringList({"&Tiedosto", "&Muokkaa", "Mää&ritä", "T&ulosta", "&Näytä", "Työ&vaihe", "&Yritys",
                                    "&Ikkuna", "&Ohje"}));

    // Each item is written as name=caption with " | " between items. A lone "-" is a separator
    // line, and a submenu stands in brackets after its parent.
    const struct {
        forms::MenuItem* valikko;
        const char* odotettu;
    } tapaukset[] = {
        {w.mnuTiedosto,
         "mnuTiedostoTuoMaksuloki=Tuo suoritukset kirjanpidosta | mnuTiedostoYhdistaDOSres=Yhdistä DOS-&avoimet (.res)... | "
         "mnuTiedostoYhdistaDOSmak=Yhdistä DOS-&maksetut (.mak)... | "
         "mnuTiedostoYhdistaPinderaReskontra=Yhdistä &Pindera-reskontra... | - | mnuTiedostoKTL=&Kirjaa KTL... | - | "
         "mnuTiedostoLopeta=&Lopeta"},
        {w.mnuMuokkaa,
         "mnuEtsi=Etsi ... | mnuAakkosta=&Järjestä | mnuEurolaskin=&Eurolaskin... | - | "
         "mnuKopioiLeikepoydalle=K&opioi leikepöydälle | - | mnuMuokkaaKirjaaSuoritus=Kirjaa &suoritus... | "
         "mnuMuokkaaKorjaaTapahtumaa=&Korjaa tapahtumaa... | mnuMuokkaaLisaa=&Lisää[mnuMuokkaaLisaaLasku=&Lasku käsin... | "
         "mnuMuokkaaLisaaEnsu=&Ennakkosuoritus... | mnuMuokkaaLisaaTapahtuma=&Reskontratapahtuma...] | "
         "mnuMuokkaaPoistaLasku=&Poista koko lasku... | mnuPalautaAvoimeksi=Palauta lasku avoimeksi... | - | "
         "mnuKorjaaReskontra=Korjaa &reskontra | mnuKorjaa2Pvm=Korjaa pvm 99 -> 1999  | "
         "mnuPoistaMaksettuja=Poista &maksettuja... | mnuPaivitaOsoitteet=Päivitä osoitetiedot... | - | "
         "mnuNaytaKaikkiSarat=&Näytä kaikki sarat"},
        {w.mnuMaarita,
         "mnuMaaritaRsPerustiedot=&Perustiedot (reskontra)... | mnuMaaritaLsPerustiedot=Perustiedot (&laskutus)... | "
         "mnuFontit=&Fontit... | mnuMaaritaLogo=Lo&go... | mnuMaaritaTulostuspaiva=&Tulostuspäivä... | "
         "mnuMaaritaKTLpap=&KTL:n paperitulosteet ja samaviitteisten kohdistus ... | "
         "mnuMaaritaAvointenJarjestys=&Avointen järjestys... | "
         "mnuMaaritaNollasummaisetAvoimiin=Nollasummaiset avoimiin..."},
        {w.mnuTulosta,
         "mnuTulostaLuettelo=&Luettelo | mnuTulostaMuistutus=Asiakkaan &maksumuistutus | "
         "mnuTulostaTiliote=Asiakkaan &tiliote | mnuSuorituspaivakirja=&Suorituspäiväkirja... | "
         "mnuSuorPvkTileittain=S&uorituspäiväkirja tileittäin... | "
         "mnuPostitustarrat=&Postitustarrat tänään maksumuistutuksen saaneille | "
         "mnuTulostaAvoimetAsiakkaittain=&Avoimet asiakkaittain | mnuRahoitusennuste=&Rahoitusennuste... | "
         "mnuTulostaKarhutEraantyneille=&Erääntyneille maksumuistutus | "
         "mnuKarhuEkirje=Erääntyneille maksumuistutus e&Kirjeenä | "
         "mnuKarhue1kirje=Eräänt&yneille maksumuistutukset laskuittain | "
         "mnuReskontranKausituloste=Reskontran kaus&ituloste..."},
        {w.mnuNayta,
         "mnuNaytaKaikki=&Kaikki reskontratapahtumat... | mnuNaytaAvoimetPerPvm=Avoimet laskut &per pvm... | "
         "mnuNaytaEraantyneet=&Erääntyneet laskut | mnuNaytaMyohaiset=&Myöhässä maksetut... | "
         "mnuNaytaSuoritukset=&Suoritukset jaksolta... | mnuNaytaSuorituksetTileittain=Suoritukset &tileittäin... | "
         "mnuLaskJakso=Lask&utus jaksolta... | - | mnuNaytaAsAvoimet=As&iakkaan avoimet... | "
         "mnuNaytaMyMaAsJakso=&Asiakkaan myöhäiset... | mnuNaytaAsKaikki=Asiakkaa&n reskontratapahtumat... | "
         "mnuNaytaLaskunTapahtumat=&Laskun tapahtumat"},
        {w.mnuTyovaihe,
         "mnuTyovaiheAsiakaskortisto=&Asiakaskortisto | mnuTyovaiheTuotekortisto=&Tuotekortisto | "
         "mnuTyovaiheLaskunsyotto=&Laskunsyöttö | mnuTyovaihePika=&Pikakortisto[mnuPikakortistoTasta=&Tästä "
         "laskutustietokannasta... | mnuPikakortistoValitusta=&Valitusta tietokannasta...]"},
        {w.mnuYritys, "mnuYritysVaihdaTietokanta=Vaihda &tietokanta | mnuYritysVaihdaYritys=Vaihda &yritys"},
        {w.mnuIkkuna,
         "mnuIkkunaLimittain=&Limittäin | mnuIkkunaVierekkain=&Vierekkäin | mnuIkkunaJarjesta=&Järjestä kuvakkeet"},
        {w.mnuOhje,
         "mnuOhjeAihe=Tästä &aiheesta | mnuOhjeSisallys=&Sisällys | mnuOhjeEtsi=&Etsi ohje aiheesta... | "
         "mnuOhjeOhje=&Ohjeen käyttö | - | mnuTukisivut=Tukisivut &netissä | - | "
         "mnuOhjeTietoja=&Tietoja Kolvek Laskutuksesta..."},
    };
    for (const auto& t : tapaukset)
        EXPECT_EQ(valikkopuu(*t.valikko), QString::fromUtf8(t.odotettu)) << t.valikko->caption().toStdString();
    // The tree lists hidden items too, so the visibility of this one is checked apart.
    EXPECT_FALSE(w.mnuTiedostoTuoMaksuloki->visible());
}

// The number is kept as a property on the item. The last case expects 0, which is also what
// toInt() gives for a property that was never set.
TEST_F(Ikkuna, ItemsCarryTheirHelpContextNumbers)
{
    frmAvoimetLaskut& w = nayta();
    const std::pair<forms::MenuItem*, int> tapaukset[] = {
        {w.mnuTulosta, 89},          {w.mnuNayta, 84},
        {w.mnuTiedostoYhdistaDOSres, 24}, {w.mnuTiedostoYhdistaDOSmak, 24},
        {w.mnuTiedostoYhdistaPinderaReskontra, 25}, {w.mnuTiedostoKTL, 94},
        {w.mnuMuokkaaKirjaaSuoritus, 86}, {w.mnuMuokkaaKorjaaTapahtumaa, 88},
        {w.mnuMuokkaaLisaaLasku, 85}, {w.mnuMuokkaaLisaaEnsu, 87},
        {w.mnuMuokkaaLisaaTapahtuma, 88}, {w.mnuMaaritaRsPerustiedot, 82},
        {w.mnuMaaritaLsPerustiedot, 78}, {w.mnuTyovaiheAsiakaskortisto, 26},
        {w.mnuTyovaiheTuotekortisto, 41}, {w.mnuTyovaiheLaskunsyotto, 55},
        {w.mnuMuokkaaPoistaLasku, 0},
    };
    for (const auto& [valikko, ohje] : tapaukset)
        EXPECT_EQ(valikko->property("HelpContextID").toInt(), ohje) << valikko->name().toStdString();
}

TEST_F(Ikkuna, WorkPhaseAndCompanyMenusShowOnlyWhileWorkPhasesAreInUse)
{
    // 0 is off, and -1 is the value used here for on.
    for (int kaytossa : {0, -1}) {
        // Set before the window is built, and the window is unloaded at the end of the round so
        // that the next one is built under the other value.
        TyovaiheetKaytossa = kaytossa;
        frmAvoimetLaskut& w = nayta();
        EXPECT_EQ(w.mnuTyovaihe->visible(), kaytossa != 0);
        EXPECT_EQ(w.mnuYritys->visible(), kaytossa != 0);
        forms::Unload(w);
    }
}

TEST_F(Ikkuna, TheGridOpensWithItsEightColumnsWidthsAndFormats)
{
    // The amount 1234.5 is chosen to show the grouping of thousands, the decimal comma and the
    // second decimal that the column's format adds.
    avoin("L1", "R1", "Aalto Oy", "1001", "11", 1234.5, 1000);
    frmAvoimetLaskut& w = nayta();
    ASSERT_EQ(w.grdAvoimetLaskut->columnCount(), 8);
    const char* otsikot[] = {"Asiakas", "As.no", "Ls.no", "Laskun pvm", "Eräpäivä", "Laskutettu", "Avoinna", "Ylipäiviä"};
    // The expected widths are compared with a tolerance of 15, as a width may be rounded on its
    // way to the screen and back.
    const int leveydet[] = {2619, 1296, 1693, 2090, 1693, 2090, 2090, 1296};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(w.grdAvoimetLaskut->Columns(i).caption(), QString::fromUtf8(otsikot[i]));
        EXPECT_NEAR(w.grdAvoimetLaskut->Columns(i).width(), leveydet[i], 15);
    }
    // The view's fields carry a z before the ledger's column names, and searches in the list must
    // use that form.
    EXPECT_EQ(w.grdAvoimetLaskut->Columns(5).dataField(), QStringLiteral("zLaskutettu mk"));
    EXPECT_EQ(w.grdAvoimetLaskut->Columns(5).text().trimmed(), QStringLiteral("1 234,50"));
}

// A credit note's amounts show their minus next to the digits, in the
// grid's "### ### ### ##0.00" and the sum panels' "### ### ##0.00" alike.
TEST_F(Ikkuna, ACreditNotesAmountsShowTheMinusNextToTheDigits)
{
    avoin("L1", "R1", "Aalto Oy", "1001", "12", -81.55, -81.55);
    frmAvoimetLaskut& w = nayta();
    // The three leading spaces are the separators of the digit groups that stay empty. The minus
    // must come after them, right before 81,55. The panels' format is shorter, so their text is
    // compared trimmed.
    EXPECT_EQ(w.grdAvoimetLaskut->Columns(5).text(), QStringLiteral("   -81,55"));
    EXPECT_EQ(w.grdAvoimetLaskut->Columns(6).text(), QStringLiteral("   -81,55"));
    EXPECT_EQ(w.pnlLaskutettu->caption().trimmed(), QStringLiteral("-81,55"));
    EXPECT_EQ(w.pnlAvoinna->caption().trimmed(), QStringLiteral("-81,55"));
    w.setWindowState(forms::vbNormal);
    w.move(0, 0, 15000, 3000);
    // Lets the moved window lay itself out before the picture is taken.
    QApplication::processEvents();
    EXPECT_TRUE(forms::seams::screenshot(
        &w, testtuki::kuvaPolku(QStringLiteral("reskontra"), QStringLiteral("hyvityslasku-avoimet.png"))));
}

TEST_F(Ikkuna, SumPanelsStandUnderTheirColumnsAndFollowAColumnResize)
{
    frmAvoimetLaskut& w = nayta();
    forms::DataGrid& g = *w.grdAvoimetLaskut;
    // The expected left edge is the grid's own, plus 250, plus the widths of the columns before.
    // With the opening widths column 5 starts 250 + 2619 + 1296 + 1693 + 2090 + 1693 = 9641 from
    // the grid's edge.
    const auto odotettuVasen = [&](int sarake) {
        int x = g.left() + 250;
        for (int i = 0; i < sarake; ++i)
            x += int(g.Columns(i).width());
        return x;
    };
    EXPECT_NEAR(w.pnlLaskutettu->left(), odotettuVasen(5), 15);
    EXPECT_NEAR(w.pnlLaskutettu->width(), g.Columns(5).width(), 15);
    EXPECT_NEAR(w.pnlAvoinna->left(), odotettuVasen(6), 15);

    // Widening the first column from 2619 to 4000 should move both panels 1381 to the right.
    g.Columns(0).setWidth(4000);
    int peru = 0;
    // The test raises the resize event itself after setting the width. The second argument is the
    // event's cancel flag, passed by reference.
    g.ColResize(0, peru);
    EXPECT_NEAR(w.pnlLaskutettu->left(), odotettuVasen(5), 15);
    EXPECT_NEAR(w.pnlAvoinna->left(), odotettuVasen(6), 15);

    // The vertical places follow the window's height: at a scale height of 5000 the panel begins
    // at 4700 and ends at 4975, and SSPanel1 is 4675 high.
    w.setClientSize(12000, 5000);
    EXPECT_NEAR(w.pnlAvoinna->top(), w.scaleHeight() - 300, 15);
    EXPECT_NEAR(w.pnlAvoinna->height(), 275, 15);
    EXPECT_NEAR(w.SSPanel1->height(), w.scaleHeight() - 325, 15);
}

TEST_F(Ikkuna, UnloadingWritesTheLayoutFileIntoTheCurrentFolder)
{
    forms::Unload(nayta());
    // The company's folder is the current one because the fixture's SetUp made it so.
    const QByteArray sisalto = lueTiedosto(yritysKansio() + QStringLiteral("rsavoin"));
    EXPECT_TRUE(sisalto.contains("LEVEYS0")) << sisalto.toStdString();
}

// Each later service: the item says once that it is not there yet and the
// window stays.
TEST_F(Ikkuna, AnItemOfAServiceNotYetWrittenSaysSoAndTheWindowStays)
{
    avoin("L1", "R1", "Aalto Oy", "1001", "11", 100, 100);
    frmAvoimetLaskut& w = nayta();
    // The second part is the name of the hook behind the item, which the notice shows at its end.
    // These hooks are left empty here.
    const std::pair<forms::MenuItem*, const char*> tapaukset[] = {
        {w.mnuNaytaMyohaiset, "NaytaMyohassaMaksetut"},
        {w.mnuTulostaLuettelo, "AvointenLuetteloPaperille"},
        {w.mnuTulostaKarhutEraantyneille, "KarhuaEraantyneet"},
        {w.mnuMuokkaaKorjaaTapahtumaa, "MuutaTietoja"},
        {w.mnuNaytaKaikki, "NaytaKaikkiReskontratapahtumat"},
        {w.mnuMaaritaAvointenJarjestys, "NaytaAvointenJarjestys"},
    };
    for (const auto& [valikko, nimi] : tapaukset) {
        forms::seams::expectMessage(QStringLiteral("Toiminto ei ole vielä käytettävissä: ") + QString::fromLatin1(nimi)
                                    + u'.');
        // Each item is chosen right after its own expectation, so a notice with another item's
        // name would not match.
        valikko->choose();
    }
    // Still the same window: a command that only gave the notice has not rebuilt the list.
    EXPECT_EQ(forms::findForm(QStringLiteral("frmAvoimetLaskut")), &w);
}

TEST_F(Ikkuna, TheCustomersReminderAndStatementGetTheRowsCustomerAsAQuotedFilter)
{
    // Both the name and the number hold an apostrophe. In the filter it must be doubled, so 10'01
    // becomes '10''01'.
    avoin("L1", "R1", "O'Neill", "10'01", "11", 100, 100);
    frmAvoimetLaskut& w = nayta();
    QStringList suodattimet;
    // The second argument stays unset when the reminder is for one customer only.
    TulostaMuistutus.aseta([&](const QString& s, const std::optional<QString>& kaikille) {
        suodattimet << s;
        EXPECT_FALSE(kaikille.has_value());
    });
    TulostaTiliote.aseta([&](const QString& s) { suodattimet << s; });
    w.mnuTulostaMuistutus->choose();
    // The reminder's rounds are read again into the list, the row kept.
    EXPECT_NE(&ikkuna(), &w);
    // The reminder has rebuilt the window, so the next item is chosen from the new one and not
    // through `w`. The equal filters show that the customer's row was found again.
    ikkuna().mnuTulostaTiliote->choose();
    EXPECT_EQ(suodattimet, QStringList({"Asiakasnumero = '10''01'", "Asiakasnumero = '10''01'"}));
}

TEST_F(Ikkuna, EditingARowRebuildsOnlyAfterASaveAndFindsTheRowAndColumnAgain)
{
    avoin("L1", "R1", "Aalto Oy", "1001", "11", 100, 100);
    avoin("L2", "R2", "Berg Ab", "1002", "12", 200, 200);
    avoin("L3", "R3", "Cedergren", "1003", "13", 300, 300);
    frmAvoimetLaskut& w = nayta();
    // Row and column are both moved off the first, so that finding them again differs from simply
    // starting at the beginning.
    w.datAvoimetLaskut->Recordset().FindFirst(QStringLiteral("zReskontratunniste = 'R2'"));
    w.grdAvoimetLaskut->setCol(4);
    QStringList muutetut;
    // The edit hook returns nothing; it tells its outcome through the shared Peruttu, -1 for a
    // cancel and 0 for a save. The window reads it after the call to decide on the rebuild.
    MuutaTietoja.aseta([&](const QString& t) {
        muutetut << t;
        Peruttu = -1;
    });
    w.mnuMuokkaaKorjaaTapahtumaa->choose();
    EXPECT_EQ(&ikkuna(), &w) << "a cancel rebuilds nothing";

    MuutaTietoja.aseta([&](const QString& t) {
        muutetut << t;
        Peruttu = 0;
    });
    // A double click on the grid takes the same path as the menu item, hence R2 twice in the
    // record.
    w.grdAvoimetLaskut->DblClick();
    EXPECT_EQ(muutetut, QStringList({"R2", "R2"}));
    EXPECT_NE(&ikkuna(), &w);
    EXPECT_EQ(nykyinen("zReskontratunniste"), QStringLiteral("R2"));
    EXPECT_EQ(ikkuna().grdAvoimetLaskut->col(), 4);
}

TEST_F(Ikkuna, AnAddedRowIsCurrentAfterTheRebuild)
{
    avoin("L1", "R1", "Aalto Oy", "1001", "11", 100, 100);
    frmAvoimetLaskut& w = nayta();
    w.grdAvoimetLaskut->setCol(2);
    // Stands in for the dialog: it writes the row and leaves its identifier in
    // LisattyTapahtumatunniste, which is how the rebuilt list knows the row to make current.
    LisaaTapahtuma.aseta([&] {
        avoin("L9", "R9", "Uusi Oy", "0009", "19", 50, 50);
        LisattyTapahtumatunniste = QStringLiteral("R9");
        Peruttu = 0;
    });
    w.mnuMuokkaaLisaaTapahtuma->choose();
    EXPECT_NE(&ikkuna(), &w);
    EXPECT_EQ(nykyinen("zReskontratunniste"), QStringLiteral("R9"));
    // The row is the new one but the column is still the one chosen before the command.
    EXPECT_EQ(ikkuna().grdAvoimetLaskut->col(), 2);
}

TEST_F(Ikkuna, DeletingTheWholeInvoiceAsksFirstAndSkipsARowOfNoInvoice)
{
    // The empty invoice identifier is stored as Null, as for an advance that belongs to no
    // invoice.
    avoin("", "R1", "Ennakko", "1001", "ENSU", 0, -150, "7");
    avoin("L2", "R2", "Berg Ab", "1002", "12", 200, 200);
    frmAvoimetLaskut& w = nayta();
    QStringList poistetut;
    // Records both identifiers and deletes nothing, so the rebuild checked at the end follows from
    // the command having run and not from a changed table.
    PoistaLasku.aseta([&](const vb::Variant& l, const vb::Variant& r) { poistetut << l.toString() + u'/' + r.toString(); });

    w.datAvoimetLaskut->Recordset().FindFirst(QStringLiteral("zReskontratunniste = 'R1'"));
    w.mnuMuokkaaPoistaLasku->choose(); // no invoice, no question
    w.mnuNaytaLaskunTapahtumat->choose(); // nor a view of its rows
    w.datAvoimetLaskut->Recordset().FindFirst(QStringLiteral("zReskontratunniste = 'R2'"));
    // The refusal comes first: the record must still be empty after it, and holds exactly one
    // entry after the Yes.
    forms::seams::expectMessage(QStringLiteral("Haluatko varmasti poistaa koko laskun?"), forms::vbNo);
    w.mnuMuokkaaPoistaLasku->choose();
    EXPECT_TRUE(poistetut.isEmpty());
    forms::seams::expectMessage(QStringLiteral("Haluatko varmasti poistaa koko laskun?"), forms::vbYes);
    w.mnuMuokkaaPoistaLasku->choose();
    EXPECT_EQ(poistetut, QStringList({"L2/R2"}));
    EXPECT_NE(&ikkuna(), &w);
}

TEST_F(Ikkuna, SearchingPointsTheSharedRecordSetAtTheListWithItsContext)
{
    avoin("L1", "R1", "Aalto Oy", "1001", "11", 100, 100);
    frmAvoimetLaskut& w = nayta();
    bool etsitty = false;
    // The checks sit inside the hook because the shared record set and the context must be in
    // place before the search begins, not only after it.
    rsEtsi.aseta([&] {
        etsitty = true;
        EXPECT_TRUE(KortistoRs == w.datAvoimetLaskut->Recordset());
        EXPECT_EQ(HakuKonteksti, QStringLiteral("avoimet laskut"));
    });
    w.mnuEtsi->choose();
    // Shows that the hook ran at all; otherwise its checks would have been passed over without a
    // sign.
    EXPECT_TRUE(etsitty);
}

// An empty ledger has no row for them: nothing is asked, shown or reported.
TEST_F(Ikkuna, TheItemsOnTheCurrentRowDoNothingOnAnEmptyList)
{
    // No row is added, so the list has no current row for the commands to read.
    frmAvoimetLaskut& w = nayta();
    int kutsuja = 0;
    MuutaTietoja.aseta([&](const QString&) { ++kutsuja; });
    NaytaLaskunTapahtumat.aseta([&](const vb::Variant&, const vb::Variant&) { ++kutsuja; });
    // Deleting would ask its question and the other two would call their hooks, so the counter,
    // the boxes and the reports together cover all three.
    for (forms::MenuItem* m : {w.mnuMuokkaaPoistaLasku, w.mnuMuokkaaKorjaaTapahtumaa, w.mnuNaytaLaskunTapahtumat})
        m->choose();
    EXPECT_EQ(kutsuja, 0);
    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
}

// A window that fails to unload while `virhe` is set: the failure of
// "Vaihda &yritys", which unloads every window and calls no launcher.
class frmHankala : public forms::Form {
public:
    // Starts as true so that the first attempt to unload fails. A test has to clear it before it
    // can unload the window itself.
    bool virhe = true;
    frmHankala() : Form(QStringLiteral("frmHankala")) {}

private:
    void Form_Unload(int&) override
    {
        // The error leaves through the unload event, so it reaches whichever command was closing
        // the windows.
        if (virhe)
            vb::raise(5);
    }
};

// The switches report under this window's call sites, not the shell's.
TEST_F(Ikkuna, AFailedSwitchIsReportedUnderTheItemsOwnCallSite)
{
    // All the launchers fail with error 5, the same number the obstinate window raises, so one
    // check on the number serves all five cases.
    KaynnistaAsiakaskortisto.aseta([](const QString&, int) { vb::raise(5); });
    KaynnistaTuotekortisto.aseta([](const QString&, int) { vb::raise(5); });
    KaynnistaLaskunSyotto.aseta([](const QString&) { vb::raise(5); });
    AvaaKausiluettelo.aseta([](const QString&) { vb::raise(5); });
    const struct {
        // A pointer to member and not to an item, as each round builds a new window with items of
        // its own.
        forms::MenuItem* frmAvoimetLaskut::*kohta;
        const char* rutiini;
        // The number of the call site expected in the report. Each item has its own, so a report
        // made under a shared routine would not match.
        int kutsurivi;
    } tapaukset[] = {
        {&frmAvoimetLaskut::mnuTyovaiheAsiakaskortisto, "mnuTyovaiheAsiakaskortisto_Click", 249},
        {&frmAvoimetLaskut::mnuTyovaiheLaskunsyotto, "mnuTyovaiheLaskunsyotto_Click", 250},
        {&frmAvoimetLaskut::mnuTyovaiheTuotekortisto, "mnuTyovaiheTuotekortisto_Click", 251},
        {&frmAvoimetLaskut::mnuYritysVaihdaTietokanta, "mnuYritysVaihdaTietokanta_Click", 252},
        {&frmAvoimetLaskut::mnuYritysVaihdaYritys, "mnuYritysVaihdaYritys_Click", 253},
    };
    TyovaiheetKaytossa = -1;
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.rutiini);
        // Loaded in every round, but only the change of company tries to unload it; the other four
        // fail in their launchers.
        auto* hankala = new frmHankala;
        forms::Load(*hankala);
        // Each round begins with the main window showing, whatever the failed switch before it
        // did.
        forms::get<testtuki::frmMDI>().Show();
        frmAvoimetLaskut& w = nayta();
        (w.*t.kohta)->choose();
        ASSERT_EQ(raportit.size(), 1);
        EXPECT_EQ(testtuki::raporttirivi(raportit[0]),
                  QString::number(t.kutsurivi) + QStringLiteral("|frmAvoimetLaskut|") + QString::fromLatin1(t.rutiini));
        EXPECT_EQ(raportit[0].numero, 5);
        // The pointer must be back to normal after a failure too, not only after a finished
        // switch.
        EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
        // Emptied so that the next round can again expect exactly one report.
        raportit.clear();
        // Cleared just before the unload, which would otherwise raise the error in the test
        // itself.
        hankala->virhe = false;
        forms::Unload(hankala);
    }
}

TEST_F(Ikkuna, AddressUpdateCopiesTheCardsIntoEveryRowOfAKnownCustomer)
{
    kortti(QStringLiteral("1001"), QStringLiteral("Aalto Oy"), QStringLiteral("Rakennus"), QStringLiteral("Uusi tie 2"),
           QStringLiteral("00100 Helsinki"), QStringLiteral("09-1"));
    // A second card with the same number, almost empty. The rows must take the first card's data
    // and not be overwritten by this one.
    kortti(QStringLiteral("1001"), QStringLiteral("Toinen kortti"), QString(), QString(), QString(), QString());
    avoin("L1", "R1", "Aalto", "1001", "11", 100, 100);
    // A row of the same invoice with nothing open. It is not in the list of open invoices, but its
    // address is updated all the same.
    avoin("L1", "R2", "Aalto", "1001", "11", 100, 0, "4");
    // No card has the number 2002, so this row keeps its old address and its Nulls.
    avoin("L3", "R3", "Tuntematon", "2002", "13", 100, 100);
    frmAvoimetLaskut& w = nayta();

    // After a No the names are read straight from the table, to show that nothing was written.
    forms::seams::expectMessage(QStringLiteral("Päivitänkö myyntireskontran osoitteet asiakaskortiston perusteella?"),
                                forms::vbNo);
    w.mnuPaivitaOsoitteet->choose();
    EXPECT_EQ(reskontra({"Reskontratunniste", "Asiakkaan nimi"}),
              QStringList({"R1|Aalto", "R2|Aalto", "R3|Tuntematon"}));

    forms::seams::expectMessage(QStringLiteral("Päivitänkö myyntireskontran osoitteet asiakaskortiston perusteella?"),
                                forms::vbYes);
    w.mnuPaivitaOsoitteet->choose();
    const QStringList sarakkeet = {"Reskontratunniste", "Asiakkaan nimi", "Asiakkaan lisänimi", "Asiakkaan osoite",
                                   "Asiakkaan paikka", "Asiakkaan puhelin"};
    EXPECT_EQ(reskontra(sarakkeet),
              QStringList({"R1|Aalto Oy|Rakennus|Uusi tie 2|00100 Helsinki|09-1",
                           "R2|Aalto Oy|Rakennus|Uusi tie 2|00100 Helsinki|09-1",
                           "R3|Tuntematon|Null|Vanha tie 1|Null|Null"}));
    EXPECT_NE(&ikkuna(), &w) << "the list shows the new names at once";
    EXPECT_EQ(nykyinen("zAsiakkaan nimi"), QStringLiteral("Aalto Oy"));
}

TEST_F(Ikkuna, TheCustomersOpenItemsProposeTheCurrentRowsCustomer)
{
    avoin("L1", "R1", "Aalto Oy", "1001", "11", 100, 100);
    avoin("L2", "R2", "Berg Ab", "1002", "12", 200, 200);
    frmAvoimetLaskut& w = nayta();
    // The second row is made current, so that the proposal cannot be just the first customer of
    // the list.
    w.datAvoimetLaskut->Recordset().FindFirst(QStringLiteral("zReskontratunniste = 'R2'"));
    // The driver checks the proposal before accepting it unchanged; the caption of the window that
    // opens then shows that 1002 was used.
    forms::seams::setModalDriver(QStringLiteral("frmKysyAsno"), [](forms::Form& f) {
        auto& d = static_cast<frmKysyAsno&>(f);
        EXPECT_EQ(d.caption(), QStringLiteral("Näytä asiakkaan avoimet"));
        EXPECT_EQ(d.txtAsno->text(), QStringLiteral("1002"));
        EXPECT_EQ(d.txtNimi->text(), QStringLiteral("Berg Ab"));
        d.cmdOK->Click();
    });
    w.mnuNaytaAsAvoimet->choose();
    forms::Form* asiakkaan = forms::findForm(QStringLiteral("frmAsAvoimet"));
    ASSERT_NE(asiakkaan, nullptr);
    EXPECT_EQ(asiakkaan->caption(), QStringLiteral("Asiakkaan 1002 avoimet laskut"));
}

TEST_F(Ikkuna, SortingByTheDueDateDescendingOrdersTheList)
{
    avoin("L1", "R1", "Aalto Oy", "1001", "11", 100, 100);
    avoin("L2", "R2", "Berg Ab", "1002", "12", 200, 200);
    {
        jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
        // The dates are chosen so that text order and date order differ: as text "1.4.2025" comes
        // before "15.3.2025", as a date after it. Only a sort by date puts R2 first when
        // descending.
        kanta.Execute(QStringLiteral("UPDATE Reskontra SET [Eräpäivä] = '1.4.2025' WHERE Reskontratunniste = 'R2'"));
        kanta.Close();
    }
    frmAvoimetLaskut& w = nayta();
    forms::seams::setModalDriver(QStringLiteral("frmAakkostaRs"), [](forms::Form& f) {
        auto& d = static_cast<frmAakkostaRs&>(f);
        // The field is looked up by its name, so the test does not depend on its place in the
        // dialog's list.
        for (int i = 0; i < d.lst->listCount(); ++i)
            if (d.lst->list(i) == QStringLiteral("zEräpäivä"))
                d.lst->setListIndex(i);
        d.optLaskeva->setValue(true);
        d.cmdOk->Click();
    });
    w.mnuAakkosta->choose();
    EXPECT_TRUE(w.datAvoimetLaskut->recordSource().endsWith(QStringLiteral("ORDER BY CDate('' & [zEräpäivä]) DESC")))
        << w.datAvoimetLaskut->recordSource().toStdString();
    // Moves to the first row, as the sort itself need not leave the position there.
    w.datAvoimetLaskut->Recordset().MoveFirst();
    EXPECT_EQ(nykyinen("zReskontratunniste"), QStringLiteral("R2"));
}

TEST_F(Ikkuna, TheScreenshotsOfTheWindowAndItsMenusAreWritten)
{
    // The three rows give the pictures a fully open invoice, a partly paid one and an advance with
    // a negative amount.
    avoin("L1", "R1", "Aalto Oy", "1001", "1001", 1234.5, 1234.5);
    avoin("L2", "R2", "Berg Ab", "1002", "1002", 200, 50);
    avoin("", "R3", "Cedergren Ky", "1003", "ENSU", 0, -150, "7");
    frmAvoimetLaskut& w = nayta();
    EXPECT_EQ(w.windowState(), forms::vbMaximized);
    QApplication::processEvents();
    forms::findForm(QStringLiteral("frmMDI"))
        ->grab()
        .save(testtuki::kuvaPolku(QStringLiteral("reskontra"), QStringLiteral("i21ikkuna-paaikkuna.png")));
    for (forms::MenuItem* m : w.topMenus()) {
        // Only a top menu that has a popup of its own can be drawn.
        if (!m->action() || !m->action()->menu())
            continue;
        QMenu* valikko = m->action()->menu();
        // The popup is never opened, so it is given its size here before it is grabbed.
        valikko->adjustSize();
        valikko->grab().save(testtuki::kuvaPolku(
            QStringLiteral("reskontra"), QStringLiteral("i21ikkuna-valikko-") + m->name() + QStringLiteral(".png")));
    }
    forms::seams::setModalDriver(QStringLiteral("frmAakkostaRs"), [](forms::Form& f) {
        auto& d = static_cast<frmAakkostaRs&>(f);
        d.lst->setListIndex(5);
        d.grab().save(testtuki::kuvaPolku(QStringLiteral("reskontra"), QStringLiteral("i21ikkuna-frmAakkostaRs.png")));
        // Cancelled, so the list keeps its order for the pictures that follow.
        d.cmdPeruuta->Click();
    });
    w.mnuAakkosta->choose();
    kortti(QStringLiteral("1001"), QStringLiteral("Aalto Oy"), QStringLiteral("Rakennus"), QStringLiteral("Tie 1"),
           QStringLiteral("00100 Helsinki"), QStringLiteral("09-1"));
    forms::seams::setModalDriver(QStringLiteral("frmKysyAsno"), [](forms::Form& f) {
        auto& d = static_cast<frmKysyAsno&>(f);
        // The same dialog is pictured twice, first with a search made in the ledger and then with
        // the card file chosen.
        d.optRs->setValue(true);
        d.txtNimi->setText(QStringLiteral("oy"));
        d.cmdEtsiAsiakas->Click();
        d.grab().save(
            testtuki::kuvaPolku(QStringLiteral("reskontra"), QStringLiteral("i21ikkuna-frmKysyAsno-reskontrasta.png")));
        d.optAk->setValue(true);
        d.grab().save(
            testtuki::kuvaPolku(QStringLiteral("reskontra"), QStringLiteral("i21ikkuna-frmKysyAsno-kortistosta.png")));
        d.cmdPeruuta->Click();
    });
    w.mnuNaytaAsAvoimet->choose();

    // The two view windows over the same rows, L2 overdue by two weeks.
    {
        jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
        // 1.3.2025 is 14 days before the processing date 15.3.2025, so the view of overdue
        // invoices has a row to show.
        kanta.Execute(QStringLiteral("UPDATE Reskontra SET [Eräpäivä] = '1.3.2025' WHERE Reskontratunniste = 'R2'"));
        kanta.Close();
    }
    // Replaces the earlier driver for the same dialog; this one accepts the proposed customer.
    forms::seams::setModalDriver(QStringLiteral("frmKysyAsno"),
                                 [](forms::Form& f) { static_cast<frmKysyAsno&>(f).cmdOK->Click(); });
    w.mnuNaytaAsAvoimet->choose();
    w.mnuNaytaEraantyneet->choose();
    // One over the other in the frame, so that their captions show too.
    int ylareuna = 0;
    for (const char* nimi : {"frmAsAvoimet", "frmEraantyneetLaskut"}) {
        forms::Form* nakyma = forms::findForm(QString::fromLatin1(nimi));
        ASSERT_NE(nakyma, nullptr) << nimi;
        nakyma->setWindowState(forms::vbNormal);
        nakyma->move(0, ylareuna, 15000, 4000);
        // Each window is 4000 high and the next starts 4300 lower, which leaves a gap of 300
        // between them.
        ylareuna += 4300;
        QApplication::processEvents();
        EXPECT_TRUE(forms::seams::screenshot(nakyma,
            testtuki::kuvaPolku(QStringLiteral("reskontra"),
                QStringLiteral("i21ikkuna-") + QString::fromLatin1(nimi) + QStringLiteral(".png"))));
    }
    EXPECT_TRUE(forms::seams::screenshot(forms::findForm(QStringLiteral("frmMDI")),
        testtuki::kuvaPolku(QStringLiteral("reskontra"), QStringLiteral("i21ikkuna-nakymaikkunat.png"))));
}

// Every row goes to the clipboard and the list's current row stays; an
// empty list says so.
TEST_F(Ikkuna, CopyingPutsEveryRowOnTheClipboardAndKeepsTheCurrentRow)
{
    // The empty list comes first, before any row is added. The text put on the clipboard
    // beforehand shows that the command left it alone.
    frmAvoimetLaskut& tyhja = nayta();
    forms::clipboardSetText(QStringLiteral("ennallaan"));
    forms::seams::expectMessage(QStringLiteral("Ei tulostettavia rivejä."));
    tyhja.mnuKopioiLeikepoydalle->choose();
    EXPECT_EQ(forms::clipboardGetText(), QStringLiteral("ennallaan"));

    avoin("L1", "R1", "Aalto Oy", "1001", "11", 100, 100);
    avoin("L2", "R2", "Berg Ab", "1002", "12", 200, 50);
    // Built again, because the rows were added after the first window had been filled.
    frmAvoimetLaskut& w = nayta();
    w.datAvoimetLaskut->Recordset().FindFirst(QStringLiteral("zReskontratunniste = 'R2'"));
    w.mnuKopioiLeikepoydalle->choose();
    // Every line ends in CR LF, so the split leaves an empty last part, which sorting moves to the
    // front. Sorting also makes the check independent of the list's order.
    QStringList rivit = forms::clipboardGetText().split(QStringLiteral("\r\n"));
    rivit.sort();
    // Ten fields a row: the invoice and row identifiers come before the grid's eight columns.
    // Amounts are bare numbers, 100 and not 100,00, and the last field is the days overdue.
    EXPECT_EQ(rivit, QStringList({"", "L1\tR1\tAalto Oy\t1001\t11\t1.3.2025\t15.3.2025\t100\t100\t0",
                                  "L2\tR2\tBerg Ab\t1002\t12\t1.3.2025\t15.3.2025\t200\t50\t0"}));
    EXPECT_EQ(nykyinen("zReskontratunniste"), QStringLiteral("R2"));
}

TEST_F(Ikkuna, ShowingEveryColumnWidensTheHiddenAndNarrowOnesOnly)
{
    frmAvoimetLaskut& w = nayta();
    forms::DataGrid& gridi = *w.grdAvoimetLaskut;
    gridi.Columns(1).setVisible(false);
    // A width of 5 is next to invisible and counts as narrow, while the 800 of the next column is
    // wide enough to be left alone.
    gridi.Columns(3).setWidth(5);
    gridi.Columns(4).setWidth(800);
    w.mnuNaytaKaikkiSarat->choose();
    EXPECT_TRUE(gridi.Columns(1).visible());
    // The hidden column gets 1500 and not the width it had before it was hidden.
    EXPECT_DOUBLE_EQ(gridi.Columns(1).width(), 1500);
    EXPECT_TRUE(gridi.Columns(3).visible());
    EXPECT_DOUBLE_EQ(gridi.Columns(3).width(), 1500);
    EXPECT_DOUBLE_EQ(gridi.Columns(4).width(), 800);
    EXPECT_DOUBLE_EQ(gridi.Columns(0).width(), 2619);
}

TEST_F(Ikkuna, RecordingFromTheListForgetsTheRememberedDateAndProposesTheRowsInvoice)
{
    avoin("L1", "R1", "Aalto Oy", "1001", "11", 100, 100);
    avoin("L2", "R2", "Berg Ab", "1002", "12", 200, 200);
    frmAvoimetLaskut& w = nayta();
    w.datAvoimetLaskut->Recordset().FindFirst(QStringLiteral("zReskontratunniste = 'R2'"));
    // A date left from an earlier series. It must already be gone when the dialog opens, which is
    // why the driver checks it and not the end of the test.
    MuistettuMaksupaiva = QStringLiteral("1.3.2025");
    QString ehdotettu;
    forms::seams::setModalDriver(QStringLiteral("frmSeuraavaKirjattava"), [&](forms::Form& f) {
        auto& d = static_cast<frmSeuraavaKirjattava&>(f);
        // Taken before the field is emptied below, as this is the only moment the proposal can be
        // seen.
        ehdotettu = d.txtLsno->text();
        EXPECT_TRUE(MuistettuMaksupaiva.isEmpty());
        // An empty number ends the series and rebuilds the list.
        d.txtLsno->setText(QString());
        d.cmdOK->Click();
    });
    w.mnuMuokkaaKirjaaSuoritus->choose();
    // 12 is the invoice number of R2, the row made current above.
    EXPECT_EQ(ehdotettu, QStringLiteral("12"));
    EXPECT_NE(&ikkuna(), &w);
}

// One transaction: a card whose phone does not fit the ledger's column
// stops the update and no row keeps a change.
TEST_F(Ikkuna, AFailedAddressUpdateLeavesEveryRowAsItWas)
{
    {
        jet::Database kortisto = jet::OpenDatabase(Perustieto(QStringLiteral("ASIAKKAAT")));
        kortisto.Execute(QStringLiteral("DROP TABLE Asiakkaat"));
        // The phone column is made again as MEMO, since the TEXT(30) of the fixture is too short
        // for the number used below.
        kortisto.Execute(QStringLiteral("CREATE TABLE Asiakkaat (Numero TEXT(20), Nimi TEXT(50), [Lisänimi] TEXT(50), "
                                        "Osoite TEXT(50), Paikka TEXT(50), Puhelin MEMO)"));
        kortisto.Close();
    }
    // This card fits and its customer's row could be updated alone; that it is not shows the
    // update to be all or nothing.
    kortti(QStringLiteral("1001"), QStringLiteral("Aalto Oy"), QString(), QStringLiteral("Uusi tie 2"), QString(),
           QString());
    // 300 characters go into the card but not into the ledger, so the failure comes while the
    // ledger is being written.
    kortti(QStringLiteral("1002"), QStringLiteral("Berg Ab"), QString(), QStringLiteral("Tie 3"), QString(),
           QString(300, u'9'));
    avoin("L1", "R1", "Aalto", "1001", "11", 100, 100);
    avoin("L2", "R2", "Berg", "1002", "12", 100, 100);
    frmAvoimetLaskut& w = nayta();
    forms::seams::expectMessage(QStringLiteral("Päivitänkö myyntireskontran osoitteet asiakaskortiston perusteella?"),
                                forms::vbYes);
    w.mnuPaivitaOsoitteet->choose();
    // Exactly one report: the update stops at the failure and does not go on to report further
    // rows.
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raportit[0].kutsurivi, 7531);
    EXPECT_EQ(raportit[0].numero, 3163);
    // Both rows keep name and address, also R1, whose card was in order.
    EXPECT_EQ(reskontra({"Reskontratunniste", "Asiakkaan nimi", "Asiakkaan osoite"}),
              QStringList({"R1|Aalto|Vanha tie 1", "R2|Berg|Vanha tie 1"}));
}

} // namespace

// The invoice entry window's menus: captions and what the load shows, the
// stored-query entries, the settings the menus write, the window layout
// entries, the work-phase switches and the services that come later.

#include "invoicing/entry/laskuvalikot.h"

#include "invoicing/entry/frmLasku.h"
#include "invoicing/entry/griditiedot.h"
#include "invoicing/entry/laskuikkuna.h"
#include "invoicing/numbers/laskunnumerot.h"
#include "invoicing/picklists/poimintalistat.h"
#include "invoicing/saving/tallennus.h"
#include "laskutesti.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/forms/application.h"
#include "platform/forms/screen.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/files.h"
#include "registers/cardfiles/kortistot.h"
#include "shell/mainwindow/frmMDI.h"
#include "shell/periods/kaynnistys.h"

#include <QAction>
#include <QMdiArea>
#include <QMenu>

using namespace kolvek;

namespace {

// Menu entries are picked with choose, as a click would do, and the results are read from the
// company folder's files or from recorders put into the hooks. Flags and files that the load looks
// at must be set before avaa, and a hook must be filled before the entry that calls it is chosen.
class Laskuvalikot : public testtuki::LaskuTesti {
protected:
    // Leaves the window at the size the load gives it, since the menus do not depend on the
    // layout. A test that needs a certain size moves the window itself.
    frmLasku& avaa()
    {
        frmLasku& lasku = forms::get<frmLasku>();
        lasku.Show();
        return lasku;
    }

    // Finds an entry by its name, which also reaches entries that are not addressed through a
    // member of the form. A control of another kind gives null, so a caller that is not sure of
    // the name has to check the result.
    static forms::MenuItem* valikko(frmLasku& lasku, const QString& nimi)
    {
        return dynamic_cast<forms::MenuItem*>(lasku.control(nimi));
    }

    QString tiedosto(const char* nimi) const
    {
        // The contents are read as Latin-1, the encoding in which the settings files hold letters
        // such as the Ä of NÄKYY. The file's name comes from a source literal and is read as
        // UTF-8.
        return QString::fromLatin1(lueTiedosto(yritysKansio() + QString::fromUtf8(nimi)));
    }
};

TEST_F(Laskuvalikot, EveryEntryHasItsCaptionAndIsShownAsTheLoadLeavesIt)
{
    // Without this flag the load hides the work-phase and company menus, and the table below
    // expects both to be shown.
    TyovaiheetKaytossa = -1;
    frmLasku& lasku = avaa();
    struct Kohta {
        const char* nimi;
        const char* otsikko;
        bool nakyy;
    };
    // The captions are compared character by character, with the ampersand that marks the access
    // key and the blanks before some of the dots. Five entries are expected hidden. One of them,
    // mnuQyYpLs, depends on an installation flag that is not set here, so a change of the flags'
    // defaults would show in this table.
    const Kohta kohdat[] = {
        {"mnuTiedosto", "&Tiedosto", true},
        {"mnuTiedostoUusiLaskutus", "&Uusi laskutus...", false},
        {"mnuTiedostoAvaaLaskutus", "&Avaa laskutus...", false},
        {"mnuTiedostoAvaaVanha", "Avaa &vanha lasku...", true},
        {"mnuTiedostoTallenna", "&Tallenna lasku", true},
        {"mnuTiedostoTyhjenna", "T&yhjennä laskunsyöttöikkuna", true},
        {"mnuTiedostoPoista", "&Poista vanha lasku...", true},
        {"mnuTilaus", "T&ilaus", true},
        {"mnuTilausAvaa", "&Avaa...", true},
        {"mnuTilausTallenna", "&Tallenna", true},
        {"mnuTilausPoista", "&Poista...", true},
        {"mnuLahete", "Lä&hete", true},
        {"mnuLaheteAvaa", "&Avaa...", true},
        {"mnuLaheteTallenna", "Talle&nna", true},
        {"mnuLahetePoista", "&Poista...", true},
        {"mnuKerailylaskuta", "&Keräilylaskuta", true},
        {"mnuKerailylaskutaKaikki", "&Kaikki...", true},
        {"mnuKerailylaskutaValitut", "&Valitut...", true},
        {"mnuTiedostoTulosta", "Tul&osta", true},
        {"mnuTiedostoTulostaEraAjona", "Tulosta e&räajona...", true},
        {"mnuTiedostoTulosta3ps", "Tulosta &3 tilisiirtoa arkille...", true},
        {"mnuSarjalaskuta", "&Sarjalaskuta", true},
        {"mnuSarjalaskutaSama", "&Sama summa kaikilta...", true},
        {"mnuSarjalaskutaAsiakaskohtainen", "&Asiakaskohtainen summa (koodirivi-sarasta)...", true},
        {"mnuSarjalaskutaMonirivinen", "&Monirivinen lasku asiakaskortistosta...", true},
        {"mnuSuoraveloitus", "Suorav&eloitus...", true},
        {"mnuOsamaksulaskutus", "&Maksuerälaskutus...", true},
        {"mnuTuoLaskut", "Tuo laskut tekstitiedostosta...", true},
        {"mnuVerkkolasku", "Verkkolasku", true},
        {"mnuXmlPostiVakio", "PostiXML &Vakiokäyttöönottomalli...", true},
        {"mnuXmlPostiLaskunet", "&PostiXML Erikois 1.0...", true},
        {"mnuXmleKirje", "&eKirje...", true},
        {"mnuXmlFinvoice", "&Finvoice...", true},
        {"mnuRahoitusyhtio", "&Laskusaatavarahoitus ...", true},
        {"mnuSiirtotiedosto", "Siirtotie&dosto", true},
        {"mnuSiirtoVie", "&Vie...", true},
        {"mnuSiirtoTuo", "&Tuo...", true},
        {"mnuQyYpLs", "&Brimtain ylläpitosopimuslaskutus", false},
        {"mnuTiedostoLopeta", "&Lopeta", true},
        {"mnuMuokkaa", "Muo&kkaa", true},
        {"mnuMuokkaaLisaaEteen", "&Lisää eteen tuoterivi", true},
        {"mnuMuokkaaPoistaTuoterivi", "&Poista tuoterivi", true},
        {"mnuMuokkaaJarjesta", "&Järjestä tuoterivit...", true},
        {"mnuMuokkaaKopioi", "&Kopioi tuoterivit leikepöydälle", true},
        {"mnuMuokkaaEurolaskin", "&Eurolaskin...", true},
        {"mnuMaarita", "&Määritä", true},
        {"mnuMaaritaPerustiedot", "&Perustiedot...", true},
        {"mnuMaaritaTuoterivit", "&Tuoterivit paperille...", true},
        {"mnuMaaritaKaikkiSarakkeet", "&Kaikki sarakkeet näkyviin", true},
        {"mnuMaaritaLogo", "&Logo...", true},
        {"mnuMaaritaFontit", "&Fontit...", true},
        {"mnuMaaritaVapaaReuna", "Vapaan t&ekstin aloituskohta...", true},
        {"mnuMaaritaLomAlku", "Lo&makkeen kehysten paikat ja tekstit ...", true},
        {"mnuMaaritaLoppusumma", "Loppusumman tulostuminen...", true},
        {"mnuMaaritaViivakoodi", "Pankki&viivakoodi...", true},
        {"mnuMaaritaKetjunVaihe", "Oletusvaihe (lasku/kuitti)...", true},
        {"mnuMaaritaLaskutuslista", "Laskutuslistan tulostuminen...", true},
        {"mnuMaaritaLaskunVanhuus", "Laskunpäivän vanhuus...", true},
        {"mnuMaaritaKopioteksti", "Kopioteksti...", true},
        {"mnuMaaritaEanViivakoodi", "EAN viivakoodi tuoteriville ...", true},
        {"mnuMaaritaNollat", "Nollalaskut päiväkirjoihin...", true},
        {"mnuMaaritaTilastointitapa", "T&ilastointitapa...", true},
        {"mnuMaaritaAlvKoodi", "&ALV-koodi, yksikkö ja vapaa teksti...", true},
        {"mnuMaaritaKolmenKertolasku", "Kolmen tekijän kertolasku...", true},
        {"mnuMaaritaNettoAhinta", "Netto-a-hinta...", true},
        {"mnuMaaritaPorrasAle", "Moniportainen rivialennus", true},
        {"mnuMaaritaBruttohinta", "Bruttohinnan syöttö...", true},
        {"mnuMaaritaAhinta", "A-hinta...", true},
        {"mnuMaaritaKursori", "La&skun aloituskohta...", true},
        {"mnuMaaritaTunnisteet", "Tu&nnisteiden laskenta...", true},
        {"mnuMaaritaVarasto", "Va&raston vähentäminen...", true},
        {"mnuMaaritaToimitusosoite", "T&oimitusosoite...", true},
        {"mnuMaaritaOts34", "Laskuotsikoiden lisäkentät...", true},
        {"mnuMaaritaViitteemme", "Viitteenne, viitteemme, toimitus...", true},
        {"mnuMaaritaTabulointi", "Ta&bulointijärjestys...", true},
        {"mnuMaaritaTallTuot", "&Uusien tuotteiden tallentuminen...", true},
        {"mnuMaaritaAsiakkaanTallentuminen", "Asiakastietojen tallentuminen...", true},
        {"mnuMaaritaNumerot", "Numeroi&den tarkistus...", true},
        {"mnuMaaritaVasenMarginaali", "Vasen marginaali laskuun...", true},
        {"mnuMaaritaReskontratiedot", "Reskontratietojen näyttäminen...", true},
        {"mnuMaaritaSuoraveloitusLomake", "Suoraveloituslaskun lomakesovitus ...", true},
        {"mnuMaaritaEiTilausLahete", "Tilaus/lähete-tuoterivi...", true},
        {"mnuTulosta", "T&ulosta", true},
        {"mnuTulostaLasku", "&Lasku/kuitti/tilaus/lähete", true},
        {"mnuTulostaVr", "Lasku &vastarahassa", false},
        {"mnuTulostaOmalomake", "&Omalomake...", true},
        {"mnuTulostaLaskuTxt", "Lasku t&ekstitiedostoon...", false},
        {"mnuTulostaLaskutuspaivakirja", "Laskutus&päiväkirja...", true},
        {"mnuTulostaTilauskanta", "&Tilauskanta...", true},
        {"mnuTulostaLahetekanta", "L&ähetekanta...", true},
        {"mnuTilasto", "Ti&lasto", true},
        {"mnuTilastoSQL", "Kyselytilastot (S&QL)", true},
        {"mnuTilastoSQLLuo", "&Luo kyselyitä...", true},
        {"mnuTilastoSQLValmiit", "&Valmiit kyselyt", true},
        {"mnuTyovaihe", "Työ&vaihe", true},
        {"mnuTyovaiheAk", "&Asiakaskortisto", true},
        {"mnuTyovaiheTk", "&Tuotekortisto", true},
        {"mnuTyovaiheMr", "&Myyntireskontra", true},
        {"mnuTyovaihePika", "&Pikakortisto", true},
        {"mnuTyovaihePikaTasta", "&Tästä laskutustietokannasta...", true},
        {"mnuTyovaihePikaValitusta", "&Valitusta tietokannasta...", true},
        {"mnuYritys", "&Yritys", true},
        {"mnuYritysVaihdaTietokanta", "Vaihda &tietokanta", true},
        {"mnuYritysVaihdaYritys", "Vaihda &yritys", true},
        {"mnuIkkuna", "&Ikkuna", true},
        {"mnuIkkunaVainLasku", "Vain laskun &syöttö", true},
        {"mnuIkkunaSyottoJaKortistot", "Syöttö ja &kortistot", true},
        {"mnuIkkunaLimittain", "&Limittäin", true},
        {"mnuIkkunaVierekkain", "&Vierekkäin", true},
        {"mnuIkkunaKuvakkeet", "&Järjestä kuvakkeet", true},
        {"mnuIkkunaTallenna", "Tallenna ikkunoiden paikat", true},
        {"mnuIkkunaLue", "Lue ikkunoiden paikat", true},
        {"mnuOhje", "&Ohje", true},
        {"mnuOhjeAihe", "Tästä &aiheesta", true},
        {"mnuOhjeSisallys", "&Sisällys", true},
        {"mnuOhjeEtsi", "&Etsi ohje aiheesta...", true},
        {"mnuOhjeOhje", "&Ohjeen käyttö", true},
        {"mnuOhjeTukisivut", "Tukisivut &netissä", true},
        {"mnuOhjeTietoja", "&Tietoja Kolvek Laskutuksesta...", true},
    };
    for (const Kohta& k : kohdat) {
        SCOPED_TRACE(k.nimi);
        forms::MenuItem* m = valikko(lasku, QString::fromLatin1(k.nimi));
        // A misspelt or removed name ends the test here, with the name in the trace, before the
        // null pointer is used.
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->caption(), QString::fromUtf8(k.otsikko));
        EXPECT_EQ(m->visible(), k.nakyy);
    }
    // Only the menus of the bar itself are gathered, in the order they stand there, so moving a
    // menu fails the test even if its caption is unchanged.
    QStringList ylavalikot;
    for (const forms::MenuItem* m : lasku.topMenus())
        ylavalikot << m->caption();
    EXPECT_EQ(ylavalikot, QStringList({"&Tiedosto", "Muo&kkaa", "&Määritä", "T&ulosta", "Ti&lasto", "Työ&vaihe",
                                       "&Yritys", "&Ikkuna", "&Ohje"}));
}

TEST_F(Laskuvalikot, InstallationFlagsAndTheWizardDecideWhatShows)
{
    struct Tapaus {
        int sisainen, kaytossa;
    };
    // The two flags get opposite values in both rounds. If one of the menus followed the wrong
    // flag, it would be shown where it should be hidden: in the first round the contract entry
    // shows and the work-phase and company menus do not, and in the second it is the other way
    // round.
    for (const Tapaus t : {Tapaus{-1, 0}, Tapaus{0, -1}}) {
        SCOPED_TRACE(t.sisainen);
        SisainenAsennus = t.sisainen;
        TyovaiheetKaytossa = t.kaytossa;
        frmLasku& lasku = avaa();
        EXPECT_EQ(lasku.mnuQyYpLs->visible(), t.sisainen == -1);
        EXPECT_EQ(lasku.mnuTyovaihe->visible(), t.kaytossa != 0);
        EXPECT_EQ(lasku.mnuYritys->visible(), t.kaytossa != 0);
        // The flags are looked at during the load, so the second round needs a new window.
        forms::Unload(lasku);
    }
}

TEST_F(Laskuvalikot, ReducedRightsHideTheLedgerTheQuickCardFileAndTheStatistics)
{
    // The work-phase menu is on, and its customer card file entry stays visible. The reduced
    // rights therefore take away single entries and not the whole menu.
    TyovaiheetKaytossa = -1;
    Kayttooikeus = 0;
    TilastotSallittu = 0;
    frmLasku& lasku = avaa();
    EXPECT_FALSE(lasku.mnuTyovaiheMr->visible());
    EXPECT_FALSE(lasku.mnuTyovaihePika->visible());
    EXPECT_FALSE(lasku.mnuTilasto->visible());
    EXPECT_TRUE(lasku.mnuTyovaiheAk->visible());
}

TEST_F(Laskuvalikot, StoredQueryEntriesCarryTheirNumbersAndTitles)
{
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("sqlkysely3.oma"), "txtOtsikko = Pankkikorttimyynnit\r\n");
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("sqlkysely1.oma"), "txtOtsikko = Myynti\r\n");
    // A file with an empty title counts as no query: entry 5 gets the same caption as the entries
    // that have no file at all.
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("sqlkysely5.oma"), "txtOtsikko = \r\n");
    QList<int> ajetut;
    // Records the number each entry passes on. It is filled before the entries are chosen, since
    // an unfilled hook would give a message instead.
    NaytaSQLtilasto.aseta([&](int kysely) { ajetut << kysely; });
    frmLasku& lasku = avaa();
    ASSERT_EQ(lasku.mnuSQLKysely.count(), 40);
    EXPECT_EQ(lasku.mnuSQLKysely(1)->caption(), " 1 - Myynti");
    // The number carries a leading blank of its own, which gives two blanks after "Kysely". Entry
    // 39 has it too, so it is no padding to two digits. The direct call of fe_KyselynOtsikko
    // further down adds no such blank and gives "Kysely 1".
    EXPECT_EQ(lasku.mnuSQLKysely(2)->caption(), "Kysely  2 (määrittämättä)");
    EXPECT_EQ(lasku.mnuSQLKysely(3)->caption(), " 3 - Pankkikorttimyynnit");
    EXPECT_EQ(lasku.mnuSQLKysely(5)->caption(), "Kysely  5 (määrittämättä)");
    EXPECT_EQ(lasku.mnuSQLKysely(9)->caption(), "Kysely  9 (määrittämättä)");
    EXPECT_TRUE(lasku.mnuSQLKysely(9)->visible());
    EXPECT_EQ(lasku.mnuSQLKysely(39)->caption(), "Kysely  39 (määrittämättä)");
    EXPECT_TRUE(lasku.mnuSQLKysely(39)->visible());
    // The array has 40 elements, but the last one stays hidden, so 39 is the highest query the
    // user can pick.
    EXPECT_FALSE(lasku.mnuSQLKysely(40)->visible());
    EXPECT_EQ(fe_KyselynOtsikko(1, QString()), "Kysely 1 (määrittämättä)");

    // An entry passes its own index, even when no query is stored under it, as with 9. The entry
    // for making queries uses the same hook with 0.
    lasku.mnuSQLKysely(3)->choose();
    lasku.mnuSQLKysely(9)->choose();
    lasku.mnuTilastoSQLLuo->choose();
    EXPECT_EQ(ajetut, QList<int>({3, 9, 0}));
}

TEST_F(Laskuvalikot, LeftMarginProposesTheFileOrOnePointFiveAndWritesTheAnswerAsTyped)
{
    const QString kehote = QStringLiteral("Syötä laskun paperitulosteen vasen marginaali senttimetreinä");
    frmLasku& lasku = avaa();
    struct Tapaus {
        const char* vastaus;
        const char* oletus;
        const char* tiedostossa;
    };
    // Cancelling leaves the file alone; "2,0" is kept with its comma.
    const Tapaus tapaukset[] = {{"", "1.5", nullptr}, {"2,0", "1.5", "2,0"}, {"3", "2,0", "3"}};
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.vastaus);
        // The expected prompt and its answer have to be in place before the entry is chosen,
        // because the input box is answered while choose is running.
        forms::seams::expectInput(kehote, QString::fromLatin1(t.vastaus));
        lasku.mnuMaaritaVasenMarginaali->choose();
        // The box just answered is the last one in the list, which grows from round to round.
        const forms::seams::ShownBox ruutu = forms::seams::shownBoxes().last();
        EXPECT_EQ(ruutu.title, "Laskun vasen marginaali");
        EXPECT_EQ(ruutu.defaultText, QString::fromLatin1(t.oletus));
        if (t.tiedostossa)
            EXPECT_EQ(fe_LueYksiRivi(yritysKansio() + QStringLiteral("vasmarg.oma")), t.tiedostossa);
        else
            EXPECT_FALSE(vb::fileExists(yritysKansio() + QStringLiteral("vasmarg.oma")));
    }
}

TEST_F(Laskuvalikot, AllColumnsShownRewritesTheScreenColumnFile)
{
    frmLasku& lasku = avaa();
    // Hides one column in the middle and the last one, and gives a third column a width of its
    // own. The command has to bring the hidden ones back without resetting the width.
    lasku.grdTuoterivit->Columns(3).setVisible(false);
    lasku.grdTuoterivit->Columns(13).setVisible(false);
    lasku.grdTuoterivit->Columns(5).setWidth(900);
    lasku.mnuMaaritaKaikkiSarakkeet->choose();
    for (int i = 0; i < 14; ++i)
        EXPECT_TRUE(lasku.grdTuoterivit->Columns(i).visible()) << i;
    const QString tiedostossa = tiedosto("saratruu.oma");
    EXPECT_TRUE(tiedostossa.contains(QStringLiteral("LEVEYS5 = 900\r\n")));
    EXPECT_TRUE(tiedostossa.contains(QStringLiteral("NÄKYY3 = 0\r\n")));
    // In this file -1 marks a hidden column and 0 a shown one, so with all columns visible there
    // must be no -1 left. The 28 line ends are two for each of the 14 columns.
    EXPECT_FALSE(tiedostossa.contains(QStringLiteral("= -1")));
    EXPECT_EQ(tiedostossa.count(QStringLiteral("\r\n")), 28);
    // The look-up that the window uses must give the same values as the text of the file, so no
    // older value may be kept in memory after the write.
    EXPECT_EQ(RuutuSaratieto(QStringLiteral("LEVEYS5")), 900);
    EXPECT_EQ(RuutuSaratieto(QStringLiteral("NÄKYY13")), 0);
    // The command must not leave the pointer as an hourglass.
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
}

TEST_F(Laskuvalikot, LaterServicesSayTheyAreNotThereAndTheWindowStays)
{
    frmLasku& lasku = avaa();
    struct Kohta {
        forms::MenuItem* valikko;
        const char* koukku;
    };
    // The second field is the name of the hook behind the entry, which the message repeats. Three
    // of the statistics entries are fetched by their control names. The hooks in this table must
    // stay unfilled, so a service that gets wired by the load has to be taken out of it.
    const Kohta kohdat[] = {
        {lasku.mnuTiedostoAvaaVanha, "AvaaVanhaLasku"},
        {lasku.mnuTiedostoTallenna, "TallennaLaskuValikosta"},
        {lasku.mnuTilausTallenna, "TallennaTilausValikosta"},
        {lasku.mnuSarjalaskutaAsiakaskohtainen, "Sarjalaskuta"},
        {lasku.mnuMaaritaAlvKoodi, "NaytaALVkayttaytyminen"},
        {lasku.mnuMaaritaOts34, "NaytaMaaritaOts34"},
        {lasku.mnuMuokkaaLisaaEteen, "LisaaEteenTuoterivi"},
        {lasku.mnuTulostaLasku, "TulostaLaskuValikosta"},
        {lasku.mnuTulostaTilauskanta, "TulostaTilauskanta"},
        {lasku.mnuTulostaLaskutuspaivakirja, "Laskutuspaivakirja"},
        {valikko(lasku, QStringLiteral("mnuTilastoKatemaaritykset")), "NaytaKatelaskelmienMaaritykset"},
        {valikko(lasku, QStringLiteral("mnuTilastoMyyntiTuotteittain")), "MyyntiTuotteittain"},
        {valikko(lasku, QStringLiteral("mnuTilastoKateTuotteittain")), "KatelaskelmaTuotteittain"},
        {lasku.mnuSQLKysely(1), "NaytaSQLtilasto"},
    };
    for (const Kohta& k : kohdat) {
        // One message is expected for each choice, and it ends in the hook's name and a full stop.
        // After the loop no expectation may be left, so an entry that did nothing would be
        // noticed.
        forms::seams::expectMessage(QStringLiteral("Toiminto ei ole vielä käytettävissä: ") + QString::fromLatin1(k.koukku)
                                    + u'.');
        k.valikko->choose();
    }
    EXPECT_TRUE(lasku.isLoaded());
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());

    QList<int> tavat;
    // Filling the hook is enough to turn the message into a call. Both entries share it and differ
    // in the number they pass: 1 for the same sum and 2 for the sum by customer.
    Sarjalaskuta.aseta([&](int tapa) { tavat << tapa; });
    lasku.mnuSarjalaskutaSama->choose();
    lasku.mnuSarjalaskutaAsiakaskohtainen->choose();
    EXPECT_EQ(tavat, QList<int>({1, 2}));
}

TEST_F(Laskuvalikot, OpeningAnOrderOrADeliveryNoteAsksAboutTheUnsavedDocumentFirst)
{
    frmLasku& lasku = avaa();
    // Puts the real check of unsaved changes behind its hook, so that the question comes from the
    // program and not from a recorder of the test.
    se_KytkeTallennus();
    QStringList avatut;
    // Makes a recorder for one opening. The list is held by reference and the name by value, since
    // the inner function outlives this call. If the expected question is still pending when the
    // opening runs, " unasked" is added to the name, so the final comparison checks the order of
    // the two and not just that both took place.
    const auto avaus = [&](const char* mika) {
        return [&avatut, mika] {
            avatut << QString::fromUtf8(mika)
                          + (forms::seams::pendingExpectations().isEmpty() ? QString() : QStringLiteral(" unasked"));
        };
    };
    AvaaTilaus.aseta(avaus("tilaus"));
    AvaaLahete.aseta(avaus("lähete"));
    const struct {
        forms::MenuItem* valikko;
        const char* tyyppi;
        const char* kysymys;
    } tapaukset[] = {
        {lasku.mnuTilausAvaa, "tilaus",
         "Tilausta ei ole tallennettu viimeisimpien muutosten jälkeen. Tallennetaanko ennen poistumista?"},
        {lasku.mnuLaheteAvaa, "lähete",
         "Lähetettä ei ole tallennettu viimeisimpien muutosten jälkeen. Tallennetaanko ennen poistumista?"},
    };
    for (const auto& t : tapaukset) {
        // The document type decides the wording: "Tilausta" for an order and "Lähetettä" for a
        // delivery note. The changed flag is set again in each round, and the answer No lets the
        // opening go on without saving.
        AsiakirjaTyyppi = QString::fromUtf8(t.tyyppi);
        LaskuaMuutettu = -1;
        forms::seams::expectMessage(QString::fromUtf8(t.kysymys), forms::vbNo);
        t.valikko->choose();
    }
    EXPECT_EQ(avatut, QStringList({QStringLiteral("tilaus"), QStringLiteral("lähete")}));
    // The two deletions list at once, without the question.
    QStringList poistetut;
    PoistaTilaus.aseta([&] { poistetut << QStringLiteral("tilaus"); });
    PoistaLahete.aseta([&] { poistetut << QStringLiteral("lähete"); });
    lasku.mnuTilausPoista->choose();
    lasku.mnuLahetePoista->choose();
    EXPECT_EQ(poistetut, QStringList({QStringLiteral("tilaus"), QStringLiteral("lähete")}));
}

TEST_F(Laskuvalikot, WindowMenuSavesAndReadsThePositionsAndTheRowPanel)
{
    QStringList paneeli;
    // The recorders are in place before the window opens and the list must end up with just one
    // save and one read. The load therefore may not call these two hooks itself.
    TallennaTuoterivipaneelinPaikka.aseta([&] { paneeli << QStringLiteral("tallenna"); });
    LueTuoterivipaneelinPaikka.aseta([&] { paneeli << QStringLiteral("lue"); });
    frmLasku& lasku = avaa();
    lasku.move(600, 300, 9000, 6000);
    lasku.mnuIkkunaTallenna->choose();
    EXPECT_TRUE(tiedosto("lsmdikk.oma").contains(QStringLiteral("frmLasku.Left = 600")));
    // Moves and shrinks the window after the save, so that the old place and size can only come
    // from the file.
    lasku.move(0, 0, 7000, 5000);
    lasku.mnuIkkunaLue->choose();
    EXPECT_NEAR(lasku.left(), 600, 15);
    EXPECT_NEAR(lasku.top(), 300, 15);
    EXPECT_NEAR(lasku.width(), 9000, 15);
    EXPECT_NEAR(lasku.height(), 6000, 15);
    EXPECT_EQ(paneeli, QStringList({"tallenna", "lue"}));

    // The first layout entry maximizes the window. The second has to bring it back to the normal
    // state before it can place it at the upper left corner.
    lasku.mnuIkkunaVainLasku->choose();
    EXPECT_EQ(lasku.windowState(), forms::vbMaximized);
    lasku.mnuIkkunaSyottoJaKortistot->choose();
    EXPECT_EQ(lasku.windowState(), forms::vbNormal);
    EXPECT_EQ(lasku.left(), 0);
    EXPECT_EQ(lasku.top(), 0);
}

TEST_F(Laskuvalikot, WorkPhaseEntriesLeaveThroughTheLaunchers)
{
    // The path handed to the launcher is taken from the company's basic settings, so it is put
    // there before the entry is chosen.
    asetaPerustieto(QStringLiteral("TUOTTEET"), yritysKansio() + QStringLiteral("tuote.zup"));
    QStringList kaynnistetyt;
    KaynnistaTuotekortisto.aseta([&](const QString& polku, int jatka) {
        // Records the state at the moment of the call. OhjelmaJatkuu must already be -1 then, and
        // the expected line ends in "0 -1": first the launcher's second argument and then the
        // flag.
        kaynnistetyt << polku + u' ' + QString::number(jatka) + u' ' + QString::number(OhjelmaJatkuu);
    });
    frmLasku& lasku = avaa();
    lasku.mnuTyovaiheTk->choose();
    EXPECT_EQ(kaynnistetyt, QStringList({yritysKansio() + QStringLiteral("tuote.zup 0 -1")}));
    // The main window went, and this window with it.
    EXPECT_EQ(forms::findForm(QStringLiteral("frmMDI")), nullptr);
    EXPECT_EQ(forms::findForm(QStringLiteral("frmLasku")), nullptr);
}

TEST_F(Laskuvalikot, TheQuickCardFileEntriesDifferInWhatTheyLeave)
{
    QStringList kulku;
    KaynnistaPikakortistoTasta.aseta([&] {
        kulku << QStringLiteral("tästä %1 %2").arg(OhjelmaJatkuu).arg(forms::mousePointer());
    });
    KaynnistaPikakortistoValitusta.aseta([&] { kulku << QStringLiteral("valitusta %1").arg(OhjelmaJatkuu); });
    frmLasku& lasku = avaa();
    // This entry is chosen first because the main window survives it and OhjelmaJatkuu is still 0
    // in its launcher. The other one closes the main window, this window and its menus included,
    // so nothing could be chosen after it.
    lasku.mnuTyovaihePikaValitusta->choose();
    EXPECT_NE(forms::findForm(QStringLiteral("frmMDI")), nullptr);
    lasku.mnuTyovaihePikaTasta->choose();
    EXPECT_EQ(forms::findForm(QStringLiteral("frmMDI")), nullptr);
    // The last figure is the mouse pointer seen inside the launcher, 0 for the default one. The
    // pointer has to be restored before the launcher is called and not after it.
    EXPECT_EQ(kulku, QStringList({"valitusta 0", "tästä -1 0"}));
}

TEST_F(Laskuvalikot, TheRowsGoToTheClipboardTabSeparatedWithoutAHeading)
{
    frmLasku& lasku = avaa();
    // With no rows there is a message, and it must be gone before the second copy, which expects
    // none.
    forms::seams::expectMessage(QStringLiteral("Ei tulostettavia rivejä."));
    lasku.mnuMuokkaaKopioi->choose();
    // The rows are added through the recordset of the window's own data control, so the grid and
    // the copy work on the same data.
    jet::Recordset rs = lasku.datTuoterivit->Recordset();
    for (const char* numero : {"A1", "B2"}) {
        rs.AddNew();
        rs(QStringLiteral("Tuotenumero")).setValue(vb::Variant(QString::fromLatin1(numero)));
        rs(QStringLiteral("Nimike")).setValue(vb::Variant(QStringLiteral("Ruuvi")));
        rs.Update();
    }
    lasku.mnuMuokkaaKopioi->choose();
    // Each row ends in a line break, so the empty part after the last one is skipped.
    const QStringList rivit = forms::clipboardGetText().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(rivit.size(), 2);
    // The two tabs in a row keep the place of the empty second column, so the cells stay in line
    // when pasted into a spreadsheet. As the first line is already A1, no heading was written.
    EXPECT_TRUE(rivit[0].startsWith(QStringLiteral("A1\t\tRuuvi\t")));
    EXPECT_TRUE(rivit[1].startsWith(QStringLiteral("B2\t")));
}

TEST_F(Laskuvalikot, EmptyingTheWindowStartsANewDocumentWithoutAQuestion)
{
    frmLasku& lasku = avaa();
    // Setting the number marks the document as changed, which would lead to a question when
    // closing. Emptying the window expects no message here and must still clear the field.
    lasku.txtAsno->setText(QStringLiteral("1001"));
    lasku.mnuTiedostoTyhjenna->choose();
    EXPECT_EQ(lasku.txtAsno->text(), "");
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
}

TEST_F(Laskuvalikot, PendingHeaderEditsAreCommittedExceptInHiddenGrids)
{
    frmLasku& lasku = avaa();
    lasku.grdOts2->setRow(0);
    lasku.grdOts2->setCol(1);
    // The text is only in the cell under edit, as if the user had typed it and not yet left the
    // cell. GlobVarmistaGriditiedot must carry it over to the array behind the grid.
    lasku.grdOts2->Columns(1).setText(QStringLiteral("Tilaus 12"));
    lasku.grdLaskOs->setRow(0);
    lasku.grdLaskOs->setCol(1);
    lasku.grdLaskOs->Columns(1).setText(QStringLiteral("Acme Oy"));
    // The panel is hidden before its grid gets the text. The edit in it must be left out, so the
    // array element stays null while the two visible grids deliver theirs.
    lasku.pnlOts3->setVisible(false);
    lasku.grdOts3->setRow(0);
    lasku.grdOts3->setCol(1);
    lasku.grdOts3->Columns(1).setText(QStringLiteral("piilossa"));
    GlobVarmistaGriditiedot();
    EXPECT_EQ(Ots2Tiedot[0][1].toString(), "Tilaus 12");
    EXPECT_EQ(LaskOsTiedot[0][1].toString(), "Acme Oy");
    EXPECT_TRUE(Ots3Tiedot[0][1].isNull());
}

// The launcher with the real main window and every hook the program fills.
class Laskunsyotto : public testtuki::OhjelmaTesti {
protected:
    // Builds a whole company and then wires the services, so that a test can start from
    // KaynnistaLaskunSyotto as the program does. The databases come first, since the launcher
    // opens them, and the hooks are filled before any window exists. This fixture does not derive
    // from LaskuTesti, so nothing from that one's set-up is in force here.
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        asetaYrityksenKansiot();
        // Fixes the day at 12.12.2026, which the first test expects as the invoice date.
        asetaKello(12, 12, 2026, 10);
        TilapaisKansio = tilapaisKansio();
        YritysNimi = QStringLiteral("Acme Oy");
        YrityksenRahayksikko = QStringLiteral("EURO");
        jet::Database a = jet::CreateDatabase(yritysKansio() + QStringLiteral("asiakas.zoc"), JetKieliasetus);
        // The card files get the program's own column lists, because the real card file windows
        // are opened on them. The narrow table of the other fixture has just four columns.
        a.Execute(fe_KortistonLuontilause(QStringLiteral("Asiakkaat"), AsiakkaatSarakkeet()));
        a.Execute(QStringLiteral("CREATE TABLE Maksuehdot (Koodi TEXT (255), Teksti TEXT (255))"));
        for (const auto& [koodi, teksti] : OletusMaksuehdot())
            a.Execute(QStringLiteral("INSERT INTO Maksuehdot VALUES (?, ?)"), {vb::Variant(koodi), vb::Variant(teksti)});
        a.Close();
        jet::Database t = jet::CreateDatabase(yritysKansio() + QStringLiteral("tuote.zup"), JetKieliasetus);
        t.Execute(fe_KortistonLuontilause(QStringLiteral("Tuotteet"), TuotteetSarakkeet()));
        t.Close();
        // The billing database is new and empty, so the first invoice gets the number 1.
        tietokanta = yritysKansio() + QStringLiteral("2026.zeb");
        ASSERT_TRUE(LuoSaveTietokantaNyt(tietokanta));
        // The services the start-up wires for invoice entry.
        se_KytkeKaynnistimet();
        se_KytkeLaskutuskanta();
        se_KytkeLaskunnumerot();
        se_KytkeAsiakirja();
        se_KytkeKortistotiedostot();
        se_KytkePoimintalistat();
        se_KytkeLaskuikkuna();
        se_KytkeLaskuvalikot();
        // The period list has opened a database.
        TyovaiheetKaytossa = -1;
        // Left to their own windows.
        LaskeErapaiva.aseta([] {});
        // An empty function keeps the hook filled, so a call does nothing instead of telling that
        // the service is not available.
        TuotelistaTuotekortistoon.aseta([] {});
    }

    QString tietokanta;
};

TEST_F(Laskunsyotto, OpensTheWindowOverTheMainWindowWithTheFirstNumberAndToday)
{
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("sqlkysely3.oma"), "txtOtsikko = Pankkikorttimyynnit\r\n");
    KaynnistaLaskunSyotto(tietokanta);
    // The search gives the base form, or null if the window was not opened. The cast keeps a null
    // as it is, and the assertion below stops the test before it is used.
    auto* lasku = static_cast<frmLasku*>(forms::findForm(QStringLiteral("frmLasku")));
    ASSERT_NE(lasku, nullptr);
    ASSERT_TRUE(lasku->isVisible());
    forms::Form* tuotteet = forms::findForm(QStringLiteral("frmTuote"));
    forms::Form* asiakkaat = forms::findForm(QStringLiteral("frmAsiakas"));
    ASSERT_TRUE(tuotteet && tuotteet->isVisible());
    ASSERT_TRUE(asiakkaat && asiakkaat->isVisible());
    auto& paa = forms::get<frmMDI>();
    // The layout is reckoned from the inner area of the main window and not from its outer size.
    // The invoice window takes the full width and all but the lowest 2000 twips, and the product
    // and customer windows share that strip in halves. An area of 15000 by 9000 would give the
    // invoice 15000 by 7000 and each card window 7500 by 2000 at top 7000.
    const QSize ala = paa.area()->viewport()->size();
    EXPECT_EQ(lasku->left(), 0);
    EXPECT_EQ(lasku->top(), 0);
    EXPECT_NEAR(lasku->width(), forms::twips(ala.width()), 15);
    EXPECT_NEAR(lasku->height(), forms::twips(ala.height()) - 2000, 15);
    const int leveys = forms::twips(ala.width());
    const int ala2000 = forms::twips(ala.height()) - 2000;
    EXPECT_EQ(tuotteet->left(), 0);
    EXPECT_NEAR(tuotteet->top(), ala2000, 15);
    EXPECT_NEAR(tuotteet->width(), leveys / 2, 15);
    EXPECT_NEAR(tuotteet->height(), 2000, 15);
    EXPECT_NEAR(asiakkaat->left(), leveys / 2, 15);
    EXPECT_NEAR(asiakkaat->top(), ala2000, 15);
    EXPECT_NEAR(asiakkaat->width(), leveys / 2, 15);
    EXPECT_NEAR(asiakkaat->height(), 2000, 15);
    // The bookmarks are row numbers as text with a leading blank. Row 0 holds the invoice number
    // and row 1 the date.
    EXPECT_EQ(lasku->grdOts1->Columns(1).cellText(vb::Variant(" 0")), "1");
    EXPECT_EQ(lasku->grdOts1->Columns(1).cellText(vb::Variant(" 1")), "12.12.2026");
    // The number and the date filled in by the program must not count as changes, or closing an
    // untouched window would ask about saving.
    EXPECT_EQ(LaskuaMuutettu, 0);
    EXPECT_EQ(forms::activeForm(), lasku);
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
    EXPECT_TRUE(lasku->mnuTyovaihe->visible());

    forms::seams::screenshot(
        &paa, testtuki::kuvaPolku(QStringLiteral("laskunsyotto"), QStringLiteral("laskunsyotto.png")));
    // Each menu as it opens, for a look.
    for (forms::MenuItem* m : lasku->topMenus()) {
        // Each entry of the bar must own a submenu. It is opened only to be pictured and hidden
        // again, so that it does not cover the next one.
        QMenu* avattu = m->action()->menu();
        ASSERT_NE(avattu, nullptr);
        avattu->popup(QPoint(0, 0));
        forms::seams::screenshot(avattu,
            testtuki::kuvaPolku(
                QStringLiteral("laskunsyotto"), QStringLiteral("valikko_") + m->name() + QStringLiteral(".png")));
        avattu->hide();
    }
    QMenu* kyselyt = lasku->mnuTilastoSQLValmiit->action()->menu();
    kyselyt->popup(QPoint(0, 0));
    forms::seams::screenshot(
        kyselyt, testtuki::kuvaPolku(QStringLiteral("laskunsyotto"), QStringLiteral("valikko_kyselyt.png")));
    kyselyt->hide();
}

TEST_F(Laskunsyotto, WindowMenuBringsBackThePositionsAndTheRowPanelTop)
{
    KaynnistaLaskunSyotto(tietokanta);
    frmLasku& lasku = forms::get<frmLasku>();
    forms::Form& tuotteet = *forms::findForm(QStringLiteral("frmTuote"));
    lasku.move(450, 300, 9000, 6000);
    tuotteet.move(900, 6300, 4000, 1800);
    // The row panel's top is kept in its own file, lstrko.oma, apart from the window positions.
    // Here the real hooks are wired, so the one menu entry has to write both.
    lasku.pnlTuoterivit->setTop(3900);
    lasku.mnuIkkunaTallenna->choose();
    EXPECT_EQ(fe_LueYksiRivi(yritysKansio() + QStringLiteral("lstrko.oma")), "3900");

    // The default layout moves the windows, and the line after it moves the panel. The read has to
    // restore all three saved places: this window, the product window and the panel.
    lasku.mnuIkkunaSyottoJaKortistot->choose();
    lasku.pnlTuoterivit->setTop(4410);
    EXPECT_EQ(lasku.left(), 0);
    lasku.mnuIkkunaLue->choose();
    EXPECT_NEAR(lasku.left(), 450, 15);
    EXPECT_NEAR(lasku.top(), 300, 15);
    EXPECT_NEAR(lasku.width(), 9000, 15);
    EXPECT_NEAR(lasku.height(), 6000, 15);
    EXPECT_NEAR(tuotteet.left(), 900, 15);
    EXPECT_NEAR(tuotteet.top(), 6300, 15);
    EXPECT_NEAR(lasku.pnlTuoterivit->top(), 3900, 15);
}

TEST_F(Laskunsyotto, ChangingTheCompanyLeavesOnlyTheCompanyList)
{
    int tarjoukset = 0;
    // Counts the offers of a backup. Changing the company has to make exactly one, however many
    // windows close on the way.
    TarjoaVarmuus.aseta([&] { ++tarjoukset; });
    KaynnistaLaskunSyotto(tietokanta);
    forms::get<frmLasku>().mnuYritysVaihdaYritys->choose();
    EXPECT_EQ(tarjoukset, 1);
    const QList<forms::Form*> jaljella = forms::loadedForms();
    // The main window and the card file windows must be gone and the company list loaded. The
    // program goes on from that list, so closing the main window may not request its end.
    ASSERT_EQ(jaljella.size(), 1);
    EXPECT_EQ(jaljella[0]->name(), QStringLiteral("frmYritykset"));
    EXPECT_FALSE(forms::seams::endRequested());
}

TEST_F(Laskunsyotto, SavedWindowPositionsWinOverTheDefaultLayout)
{
    // Written before the launch, because the saved positions are applied while the window opens.
    // The values differ from the default layout, which would put the window at 0, 0 over the full
    // width, and WindowState 0 is the normal state, in which a position and a size can take
    // effect.
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("lsmdikk.oma"),
                     "frmLasku.WindowState = 0\r\nfrmLasku.Height = 4500\r\nfrmLasku.Left = 300\r\n"
                     "frmLasku.Top = 150\r\nfrmLasku.Width = 9000\r\n");
    KaynnistaLaskunSyotto(tietokanta);
    frmLasku& lasku = forms::get<frmLasku>();
    EXPECT_NEAR(lasku.left(), 300, 15);
    EXPECT_NEAR(lasku.top(), 150, 15);
    EXPECT_NEAR(lasku.width(), 9000, 15);
    EXPECT_NEAR(lasku.height(), 4500, 15);
}

} // namespace

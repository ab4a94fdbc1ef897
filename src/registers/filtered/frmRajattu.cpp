/*
 * Shows the filtered set in an editable grid inside an MDI child window and hangs on it the menus
 * that save, print, sort and switch work phase. The constructor builds the controls and the menus
 * of both registers; Form_Load then takes the lock, shows the menus that fit KortistoTila and
 * opens the table, and Form_Unload stores the column widths and lets the lock go. Commands reach
 * the rows through datRajattu, many of them through a clone, whose position is separate from the
 * grid's. Most handlers run inside suojattu, which gets a call-site number and a routine name to
 * report failures under.
 */
#include "registers/filtered/frmRajattu.h"

#include "platform/forms/mdi.h"
#include "platform/forms/menuitems.h"
#include "platform/forms/screen.h"
#include "platform/jet/recordset.h"
#include "shared/database/tietokannat.h"
#include "registers/cardfiles/maksuehdot.h"
#include "registers/cardfiles/tuotehinnat.h"
#include "registers/filtered/rajaus.h"
#include "registers/modes/kortistotila.h"
#include "registers/modes/rajattulukko.h"
#include "shared/errors/virhesuoja.h"
#include "shared/grids/syotto.h"
#include "shared/output/leikepoyta.h"
#include "shared/output/levylle.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/settings/ikkunapaikat.h"
#include "shared/settings/sarakeleveydet.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/paivat.h"
#include "shared/values/valuutta.h"
#include "shell/mainwindow/vaihdot.h"
#include "shell/startup/yleisrutiinit.h"

#include <functional>

namespace kolvek {

namespace {

// Goes to suojattu as the form's name in reports, and to the sales printouts as the name of the
// source they print from.
const char* const Lomake = "frmRajattu";

// A menu entry whose failures are reported under its call site and its
// handler's name.
forms::MenuItem* toiminto(forms::MenuItem* ylempi, const char* nimi, const QString& otsikko, int kutsurivi,
                          std::function<void()> tehtava)
{
    // The routine name is put together from the menu name, so "mnuAvaa" is reported as
    // "mnuAvaa_Click". Renaming an entry changes its reports too.
    forms::MenuItem* m = forms::newMenuItem(ylempi, nimi, otsikko);
    const QString rutiini = QString::fromLatin1(nimi) + QStringLiteral("_Click");
    // The handler owns its routine name and task by value: it runs long after this function has
    // returned, when references to the parameters would dangle.
    m->Click += [kutsurivi, rutiini, tehtava = std::move(tehtava)] {
        suojattu(kutsurivi, Lomake, rutiini, OsoitinPalautetaan, tehtava);
    };
    return m;
}

// Does nothing when there is no current MDI main window to arrange.
void jarjestaIkkunat(int tapa)
{
    if (forms::MdiForm* paa = forms::MdiForm::current())
        paa->Arrange(tapa);
}

// The child windows' positions of the card-file phases; none elsewhere.
QString ikkunapaikkatiedosto()
{
    if (Tyovaihe == QLatin1String("tk"))
        return QStringLiteral("tkmdikk.oma");
    if (Tyovaihe == QLatin1String("ak"))
        return QStringLiteral("akmdikk.oma");
    // The empty name tells both window-position entries to do nothing, so every caller has to test
    // for it before using the name.
    return {};
}

// A clone of the set standing on the set's current row (the first when it
// stands on none).
jet::Recordset kloonaaNykyiselle(const jet::Recordset& rs)
{
    // A clone has a current row of its own. Moving it leaves the grid where it was, but for the
    // same reason the position has to be carried over by hand.
    jet::Recordset kopio = rs.Clone();
    // Reading the bookmark fails when the set stands on no row. The failure is swallowed and gives
    // an empty text, which the test below takes as "no position".
    const QString kirjanmerkki =
        nielaise("a set on no row gives its clone no row either", QString(), [&] { return rs.Bookmark(); });
    if (!kirjanmerkki.isEmpty())
        kopio.setBookmark(kirjanmerkki);
    else if (!kopio.Eof() || !kopio.Bof())
        nielaise("an empty set has no first row", [&] { kopio.MoveFirst(); });
    return kopio;
}

// The sales printout of the register's own kind.
void myyntitilasto()
{
    // Tests for "tuote" alone, so every other mode gets the customer statistics. Both sales
    // statistics entries, the product one and the customer one, share this function, and the
    // choice is made when the entry is clicked.
    if (KortistoTila == QLatin1String("tuote"))
        TkMyyntitilastoPaperille(QString::fromLatin1(Lomake));
    else
        AkMyyntitilastoPaperille(QString::fromLatin1(Lomake));
}

} // namespace

// Builds the window without touching the card file: the data control gets its database and table
// in Form_Load, and until then the grid has no rows to show.
frmRajattu::frmRajattu() : Form(QStringLiteral("frmRajattu"))
{
    setMdiChild(true);
    setCaption(QStringLiteral("Rajattu osakortisto"));
    setClientSize(4000, 4000);
    // The data control is only the row source between the table and the grid, so it stays hidden
    // and the user moves in the grid itself.
    datRajattu = new forms::DataControl(client(), QStringLiteral("datRajattu"));
    datRajattu->setVisible(false);
    grdRajattu = new forms::DataGrid(client(), QStringLiteral("grdRajattu"));
    // A starting size that matches the client size above; Form_Resize stretches the grid over the
    // window from then on.
    grdRajattu->move(0, 0, 4000, 4000);
    grdRajattu->setDataSource(datRajattu);
    grdRajattu->setAllowAddNew(true);
    grdRajattu->setAllowDelete(true);
    grdRajattu->setAllowUpdate(true);
    grdRajattu->setEntryNavigation(true);
    CommonDialog1 = new forms::CommonDialog(client(), QStringLiteral("CommonDialog1"));
    // Connected before Form_Load refreshes the data control, so that a move raised by the refresh
    // already finds its handler.
    datRajattu->Reposition += [this] { datRajattu_Reposition(); };
    // The cancel flag is passed on by reference: the -1 that the handler sets must reach the grid,
    // or a refused value would be stored after all.
    grdRajattu->BeforeColUpdate += [this](int sarake, const vb::Variant& vanha, int& peru) {
        grdRajattu_BeforeColUpdate(sarake, vanha, peru);
    };
    grdRajattu->DragDrop += [this](forms::Control* lahde, double x, double y) {
        (void)lahde, (void)x, (void)y;
        grdRajattu_DragDrop();
    };
    luoValikot();
}

// Defined here and not in the header, because the header only declares RajattuLukko. The
// unique_ptr needs the complete type to delete the lock, and rajattulukko.h is included in this
// file.
frmRajattu::~frmRajattu() = default;

// Reads KortistoTila afresh at each call, once at load and once at unload. The mode must be the
// same both times, or the widths of one register are stored in the other's file.
QString frmRajattu::leveystiedosto()
{
    // The file name is joined straight to the folder, so YritysKansio has to end in a separator.
    return YritysKansio
           + (KortistoTila == QLatin1String("tuote") ? QStringLiteral("levtrkor.oma") : QStringLiteral("levarkor.oma"));
}

// Makes the menus of every mode and hides none; Form_Load decides what is shown. An entry added
// here for one register therefore needs its visibility set there as well, unless it lies under a
// menu that is already switched by mode.
void frmRajattu::luoValikot()
{
    mnuTiedosto = forms::newMenuItem(this, "mnuTiedosto", QStringLiteral("&Tiedosto"));
    mnuUusi = toiminto(mnuTiedosto, "mnuUusi", QStringLiteral("&Uusi kortisto..."), 103, TiedostoUusi);
    mnuAvaa = toiminto(mnuTiedosto, "mnuAvaa", QStringLiteral("&Avaa kortisto..."), 99, TiedostoAvaa);
    mnuTiedostoViiva1 = forms::newMenuItem(mnuTiedosto, "mnuTiedostoViiva1", QStringLiteral("-"));
    mnuTallennaOsakortisto = forms::newMenuItem(mnuTiedosto, "mnuTallennaOsakortisto",
                                                QStringLiteral("&Tallenna osakortisto"));
    mnuToiseksiKortistoksi = toiminto(mnuTallennaOsakortisto, "mnuToiseksiKortistoksi",
                                      QStringLiteral("&Toiseksi kortistoksi..."), 102,
                                      [] { TallennaToiseksiKortistoksi(); });
    mnuCsv = toiminto(mnuTallennaOsakortisto, "mnuCsv", QStringLiteral("&Csv luetteloerotintiedostoksi"), 0, [this] {
        // Written from a clone, so that going through the rows does not move the grid's current
        // row.
        jet::Recordset kopio = datRajattu->Recordset().Clone();
        se_RsLevylleCsv(*CommonDialog1, kopio);
    });
    // Form_Load leaves this entry visible in the customer mode only.
    mnuDOS = toiminto(mnuTallennaOsakortisto, "mnuDOS", QStringLiteral("&DOS-muotoon..."), 101,
                      [] { TallennaDOSkortistoksi(QStringLiteral("rajattu")); });
    mnuTiedostoViiva2 = forms::newMenuItem(mnuTiedosto, "mnuTiedostoViiva2", QStringLiteral("-"));
    mnuLopeta = toiminto(mnuTiedosto, "mnuLopeta", QStringLiteral("&Lopeta"), 100, TiedostoLopeta);

    mnuMuokkaa = forms::newMenuItem(this, "mnuMuokkaa", QStringLiteral("&Muokkaa"));
    mnuEurolaskin = toiminto(mnuMuokkaa, "mnuEurolaskin", QStringLiteral("&Eurolaskin..."), 0, [] { se_Eurolaskin(); });
    mnuMuokkaaViiva1 = forms::newMenuItem(mnuMuokkaa, "mnuMuokkaaViiva1", QStringLiteral("-"));
    mnuKopioi = toiminto(mnuMuokkaa, "mnuKopioi", QStringLiteral("&Kopioi leikepöydälle"), 0, [this] {
        jet::Recordset kopio = datRajattu->Recordset().Clone();
        se_RsLeikepoydalle(kopio);
    });
    mnuLiita = toiminto(mnuMuokkaa, "mnuLiita", QStringLiteral("&Liitä leikepöydältä"), 0, [this] {
        // Pasting gets the grid's own set and not a clone, unlike the copying above.
        // se_TarkistaKortinLuku is handed along as a function for the paste to call.
        jet::Recordset rs = datRajattu->Recordset();
        se_RsLeikepoydalta(rs, se_TarkistaKortinLuku);
    });
    mnuMuokkaaViiva2 = forms::newMenuItem(mnuMuokkaa, "mnuMuokkaaViiva2", QStringLiteral("-"));
    mnuPoista = toiminto(mnuMuokkaa, "mnuPoista", QStringLiteral("&Poista osakortistosta..."), 93, RajatutMuokkaaPoista);
    mnuTyhjenna = toiminto(mnuMuokkaa, "mnuTyhjenna", QStringLiteral("&Tyhjennä osakortisto..."), 94, TyhjennaOsakortisto);
    mnuMuokkaaViiva3 = forms::newMenuItem(mnuMuokkaa, "mnuMuokkaaViiva3", QStringLiteral("-"));
    mnuMuutaTietoa = toiminto(mnuMuokkaa, "mnuMuutaTietoa", QStringLiteral("M&uuta tietoa"), 0,
                              [this] { NaytaMuutaRsTietoa(datRajattu->Recordset().Clone()); });
    mnuJarjesta = toiminto(mnuMuokkaa, "mnuJarjesta", QStringLiteral("&Järjestä osakortisto..."), 92,
                           [] { NaytaJarjesta(-1); });
    mnuNaytaKaikkiSarat = toiminto(mnuMuokkaa, "mnuNaytaKaikkiSarat", QStringLiteral("&Näytä kaikki sarat"), 0,
                                   [this] { se_AvaaGridSarat(*this); });

    // Tells the printouts which form they print from. The handlers capture it by value, since this
    // local is gone when an entry is clicked.
    const QString lahde = QStringLiteral("frmRajattu");
    mnuTulostaT = forms::newMenuItem(this, "mnuTulostaT", QStringLiteral("T&ulosta"));
    mnuTMyyntitilasto =
        toiminto(mnuTulostaT, "mnuTMyyntitilasto", QStringLiteral("&Myyntitilasto"), 95, myyntitilasto);
    mnuHinnasto = toiminto(mnuTulostaT, "mnuHinnasto", QStringLiteral("&Hinnasto"), 0,
                           [lahde] { HinnastoPaperille(lahde); });
    mnuVarastotilanne = toiminto(mnuTulostaT, "mnuVarastotilanne", QStringLiteral("&Varastotilanne"), 0,
                                 [lahde] { VarastotilannePaperille(lahde); });
    mnuVarastonArvo = toiminto(mnuTulostaT, "mnuVarastonArvo", QStringLiteral("Varaston &arvo"), 0,
                               [lahde] { VarastonArvoPaperille(lahde); });
    mnuInventaario = toiminto(mnuTulostaT, "mnuInventaario", QStringLiteral("&Inventaario"), 0,
                              [lahde] { InventaarioPaperille(lahde); });
    mnuPuutelista = toiminto(mnuTulostaT, "mnuPuutelista", QStringLiteral("&Puutelista"), 0,
                             [lahde] { PuutelistaPaperille(lahde); });
    mnuTulostaTViiva = forms::newMenuItem(mnuTulostaT, "mnuTulostaTViiva", QStringLiteral("-"));
    mnuHintalaput = forms::newMenuItem(mnuTulostaT, "mnuHintalaput", QStringLiteral("H&intalaput"));
    // Connected directly and not through toiminto, because hintalaput sets up suojattu itself. Its
    // call site and routine name are therefore written out here, and the name must be kept in step
    // with the menu name by hand.
    mnuHintalaput->Click += [this] { hintalaput(7368, QStringLiteral("mnuHintalaput_Click")); };

    mnuTulostaA = forms::newMenuItem(this, "mnuTulostaA", QStringLiteral("T&ulosta"));
    mnuAMyyntitilasto =
        toiminto(mnuTulostaA, "mnuAMyyntitilasto", QStringLiteral("&Myyntitilasto"), 95, myyntitilasto);
    mnuOsoitteisto = toiminto(mnuTulostaA, "mnuOsoitteisto", QStringLiteral("&Osoitteisto"), 97,
                              [lahde] { AkOsoiteluetteloPaperille(lahde); });
    mnuTulostaAViiva1 = forms::newMenuItem(mnuTulostaA, "mnuTulostaAViiva1", QStringLiteral("-"));
    mnuTarrat = toiminto(mnuTulostaA, "mnuTarrat", QStringLiteral("&Tarrat..."), 98, [lahde] { NaytaTarrat(lahde); });
    // Gets a plain clone that has not been placed on the grid's current row, whereas the sheet
    // labels below go through kloonaaNykyiselle.
    mnuTarratMatriisille = toiminto(mnuTulostaA, "mnuTarratMatriisille", QStringLiteral("Tarrat &matriisille ..."), 0,
                                    [this] { TulostaTarrat(datRajattu->Recordset().Clone()); });
    mnuTarratArkille = forms::newMenuItem(mnuTulostaA, "mnuTarratArkille", QStringLiteral("Tarrat &arkille"));
    // Runs the same code as "H&intalaput" in the product menu; the call site and the routine name
    // are what tell the two apart in a report.
    mnuTarratArkille->Click += [this] { hintalaput(7371, QStringLiteral("mnuTarratArkille_Click")); };
    mnuTulostaAViiva2 = forms::newMenuItem(mnuTulostaA, "mnuTulostaAViiva2", QStringLiteral("-"));
    mnuErikoisuudet = forms::newMenuItem(mnuTulostaA, "mnuErikoisuudet", QStringLiteral("&Erikoisuudet"));
    mnuTilaajala = toiminto(mnuErikoisuudet, "mnuTilaajala", QStringLiteral("&Tilaajala"), 0,
                            [this] { se_rsTallennaLakana(datRajattu->Recordset().Clone()); });

    // Called between the print menus and the work-phase menu, so that the own-printout menus are
    // created in that place.
    luoOmatulosteet();

    mnuTyovaihe = forms::newMenuItem(this, "mnuTyovaihe", QStringLiteral("Työ&vaihe"));
    // toiminto puts suojattu around the ilmanKasittelijaa functions, so a failed switch is
    // reported under this form's name with the numbers 104 to 106.
    mnuTyovaiheAk = toiminto(mnuTyovaihe, "mnuTyovaiheAk", QStringLiteral("&Asiakaskortisto"), 104,
                             ilmanKasittelijaa::VaihdaAsiakaskortistoon);
    mnuTyovaiheTk = toiminto(mnuTyovaihe, "mnuTyovaiheTk", QStringLiteral("&Tuotekortisto"), 105,
                             ilmanKasittelijaa::VaihdaTuotekortistoon);
    mnuTyovaiheLs = toiminto(mnuTyovaihe, "mnuTyovaiheLs", QStringLiteral("&Laskunsyöttö"), 106,
                             ilmanKasittelijaa::VaihdaLaskunSyottoon);
    // The ledger's and the quick card file's switches report under the
    // main window's own call site.
    mnuTyovaiheMr = forms::newMenuItem(mnuTyovaihe, "mnuTyovaiheMr", QStringLiteral("&Myyntireskontra"));
    mnuTyovaiheMr->Click += [] { VaihdaReskontraan(); };
    mnuTyovaihePika = forms::newMenuItem(mnuTyovaihe, "mnuTyovaihePika", QStringLiteral("&Pikakortisto"));
    mnuTyovaihePikaTasta = forms::newMenuItem(mnuTyovaihePika, "mnuTyovaihePikaTasta",
                                              QStringLiteral("&Tästä laskutustietokannasta..."));
    mnuTyovaihePikaTasta->Click += [] { VaihdaPikakortistoonTasta(); };
    mnuTyovaihePikaValitusta =
        forms::newMenuItem(mnuTyovaihePika, "mnuTyovaihePikaValitusta", QStringLiteral("&Valitusta tietokannasta..."));
    mnuTyovaihePikaValitusta->Click += [] { VaihdaPikakortistoonValitusta(); };

    mnuYritys = forms::newMenuItem(this, "mnuYritys", QStringLiteral("&Yritys"));
    mnuYritysVaihdaTietokanta = toiminto(mnuYritys, "mnuYritysVaihdaTietokanta", QStringLiteral("Vaihda &tietokanta"),
                                         108, ilmanKasittelijaa::VaihdaTietokantaa);
    mnuYritysVaihdaYritys = toiminto(mnuYritys, "mnuYritysVaihdaYritys", QStringLiteral("Vaihda &yritys"), 109,
                                     ilmanKasittelijaa::VaihdaYritysta);

    mnuIkkuna = forms::newMenuItem(this, "mnuIkkuna", QStringLiteral("&Ikkuna"));
    mnuIkkuna->setWindowList(true);
    mnuLimittain = toiminto(mnuIkkuna, "mnuLimittain", QStringLiteral("&Limittäin"), 89,
                            [] { jarjestaIkkunat(forms::vbCascade); });
    mnuVierekkain = toiminto(mnuIkkuna, "mnuVierekkain", QStringLiteral("&Vierekkäin"), 90,
                             [] { jarjestaIkkunat(forms::vbTileVertical); });
    mnuJarjestaKuvakkeet = toiminto(mnuIkkuna, "mnuJarjestaKuvakkeet", QStringLiteral("&Järjestä kuvakkeet"), 91,
                                    [] { jarjestaIkkunat(forms::vbArrangeIcons); });
    mnuIkkunaViiva = forms::newMenuItem(mnuIkkuna, "mnuIkkunaViiva", QStringLiteral("-"));
    mnuTallennaIkkunoidenPaikat =
        toiminto(mnuIkkuna, "mnuTallennaIkkunoidenPaikat", QStringLiteral("Tallenna ikkunoiden paikat"), 0, [] {
            const QString tiedosto = ikkunapaikkatiedosto();
            // Outside the phases "tk" and "ak" there is no file name, and the entry quietly does
            // nothing.
            if (!tiedosto.isEmpty())
                se_TallennaIkkunoidenPaikat(tiedosto);
        });
    mnuLueIkkunoidenPaikat =
        toiminto(mnuIkkuna, "mnuLueIkkunoidenPaikat", QStringLiteral("Lue ikkunoiden paikat"), 0, [] {
            const QString tiedosto = ikkunapaikkatiedosto();
            if (!tiedosto.isEmpty())
                se_LueIkkunoidenPaikat(tiedosto);
        });

    mnuOhje = forms::newMenuItem(this, "mnuOhje", QStringLiteral("&Ohje"));
    mnuOhjeAihe = forms::newMenuItem(mnuOhje, "mnuOhjeAihe", QStringLiteral("Tästä &aiheesta"));
    mnuOhjeAihe->Click += [] { OhjeAihe(); };
    mnuOhjeSisallys = forms::newMenuItem(mnuOhje, "mnuOhjeSisallys", QStringLiteral("&Sisällys"));
    mnuOhjeSisallys->Click += [this] { OhjeSisallys(*this); };
    mnuOhjeEtsi = forms::newMenuItem(mnuOhje, "mnuOhjeEtsi", QStringLiteral("&Etsi ohje aiheesta..."));
    mnuOhjeEtsi->Click += [this] { OhjeEtsi(*this); };
    mnuOhjeOhje = forms::newMenuItem(mnuOhje, "mnuOhjeOhje", QStringLiteral("&Ohjeen käyttö"));
    mnuOhjeOhje->Click += [this] { OhjeOhje(*this); };
    mnuOhjeViiva = forms::newMenuItem(mnuOhje, "mnuOhjeViiva", QStringLiteral("-"));
    mnuOhjeTietoja = toiminto(mnuOhje, "mnuOhjeTietoja", QStringLiteral("&Tietoja Kolvek Laskutuksesta..."), 96,
                              [] { NaytaTietoja(); });
}

// Builds the customer and the product menu in one loop over a small table, so the two keep the
// same structure. Both are made whatever the mode is; Form_Load shows one of them and replaces the
// numbered captions with the company's own titles.
void frmRajattu::luoOmatulosteet()
{
    // The members are references to the form's own pointers and control arrays, so an assignment
    // such as r.valikko = ... fills the form's field. With plain pointers the fields would stay
    // null and Form_Load would fail on them.
    struct Rekisteri {
        forms::MenuItem*& valikko;
        forms::MenuItem*& listat;
        forms::ControlArray<forms::MenuItem>& tulosteet;
        forms::MenuItem*& lomakkeet;
        forms::ControlArray<forms::MenuItem>& omalomakkeet;
        // Menu names in the order they are used below: the top menu, the list submenu and the
        // own-form submenu.
        const char* nimet[3];
        const char* tunnus;   // "ak" or "tk"
    };
    Rekisteri rekisterit[] = {
        {mnuOmatulosteA, mnuAListatulosteet, mnuATuloste, mnuAOmalomaketulosteet, mnuAOmalomake,
         {"mnuOmatulosteA", "mnuAListatulosteet", "mnuAOmalomaketulosteet"}, "ak"},
        {mnuOmatulosteT, mnuTListatulosteet, mnuTTuloste, mnuTOmalomaketulosteet, mnuTOmalomake,
         {"mnuOmatulosteT", "mnuTListatulosteet", "mnuTOmalomaketulosteet"}, "tk"},
    };
    for (Rekisteri& r : rekisterit) {
        const QString tunnus = QString::fromLatin1(r.tunnus);
        r.valikko = forms::newMenuItem(this, r.nimet[0], QStringLiteral("Om&atuloste"));
        r.listat = forms::newMenuItem(r.valikko, r.nimet[1], QStringLiteral("&Listatulosteet"));
        for (int i = 0; i < 10; ++i) {
            forms::MenuItem* m = r.tulosteet.create(i, r.listat);
            // The index runs from 0 while the caption counts from 1: index 0 reads "Tuloste 1" and
            // index 9 "Tuloste 10". The tenth has its access key on the 0, since the key 1 already
            // belongs to the first.
            m->setCaption(i < 9 ? QStringLiteral("Tuloste &%1").arg(i + 1) : QStringLiteral("Tuloste 1&0"));
            // One routine name serves the whole array, for example "mnuATuloste_Click" for all ten
            // entries; the report does not tell the index.
            const QString rutiini = r.tulosteet.name() + QStringLiteral("_Click");
            // The index and the register code are copied into the handler, because the loop
            // variable and the table r points to end with this function.
            m->Click += [i, rutiini, tunnus] {
                suojattu(0, Lomake, rutiini, OsoitinPalautetaan,
                         [&] {
                             // The register comes from the menu that was clicked and not from
                             // KortistoTila.
                             if (tunnus == QLatin1String("tk"))
                                 OmatulosteTk(i, QStringLiteral("frmRajattu"));
                             else
                                 OmatulosteAk(i, QStringLiteral("frmRajattu"));
                         });
            };
        }
        r.lomakkeet = forms::newMenuItem(r.valikko, r.nimet[2], QStringLiteral("&Omalomaketulosteet"));
        // These indexes start from 1, unlike the list printouts, so that index, caption and file
        // number agree: entry 7 is "Omalomake 7" and takes its title from a file ending in 7.oma.
        for (int n = 1; n <= 20; ++n) {
            forms::MenuItem* m = r.omalomakkeet.create(n, r.lomakkeet);
            m->setCaption(QStringLiteral("Omalomake %1").arg(n));
            const QString rutiini = r.omalomakkeet.name() + QStringLiteral("_Click");
            m->Click += [this, n, rutiini, tunnus] {
                suojattu(0, Lomake, rutiini, OsoitinPalautetaan, [&] {
                    jet::Recordset rs = datRajattu->Recordset();
                    // With no rows there is no card to fill the form from, so the click ends
                    // without opening anything.
                    if (!fe_RsOnkoTietueita(rs).toBool())
                        return;
                    // The form is identified by the register code and the number joined together:
                    // the third customer form is "ak3", the twentieth product form "tk20". It gets
                    // a clone on the current row, so the card selected in the grid is the one it
                    // starts from.
                    NaytaOmalomake(kloonaaNykyiselle(rs), tunnus + QString::number(n), QStringLiteral("a"),
                                   fe_Tanaan());
                });
            };
        }
    }
}

// "H&intalaput" and "Tarrat &arkille": the price-label form over a clone
// standing on the set's current row; an empty set (3021) is passed over.
void frmRajattu::hintalaput(int kutsurivi, const QString& rutiini)
{
    suojattu(kutsurivi, Lomake, rutiini, OsoitinPalautetaan, [this] {
        // The tolerance lies inside suojattu: 3021 ends here without a report, while other errors
        // go on to suojattu under the clicked entry's name.
        sietaen({3021}, [this] { NaytaHintalaput(kloonaaNykyiselle(datRajattu->Recordset()), Tyovaihe); });
    });
}

// The order matters: the lock comes before the table is opened, the table before the column
// captions, and the stored widths last, when the columns are there.
void frmRajattu::Form_Load()
{
    suojattu(86, Lomake, "Form_Load", OsoitinPalautetaan, [this] {
        // Kept in the member and not in a local, which would give the set up again at the end of
        // this handler. Form_Unload releases it.
        m_lukko = fe_VaraaRajattu(KortistoTietokanta);
        AlustaLomake(*this);

        // The mode's menus and help, and the captions of its own printouts.
        QString tulosteet = QStringLiteral("aktulos");
        QString lomakkeet = QStringLiteral("omalomake-ak");
        // Three cases follow from these two flags: products, the quick card file, and everything
        // else as customers. The quick card file uses the customer menus with some entries taken
        // away.
        const bool tuotteet = KortistoTila == QLatin1String("tuote");
        const bool pika = KortistoTila == QLatin1String("pika");
        mnuDOS->setVisible(!tuotteet && !pika);
        mnuTulostaT->setVisible(tuotteet);
        mnuTulostaA->setVisible(!tuotteet);
        mnuOmatulosteT->setVisible(tuotteet);
        mnuOmatulosteA->setVisible(!tuotteet);
        if (tuotteet) {
            setHelpContextId(51);
            mnuTallennaOsakortisto->setHelpContextId(54);
            tulosteet = QStringLiteral("tktulos");
            lomakkeet = QStringLiteral("omalomake-tk");
        } else if (pika) {
            // Hides the customer entries not offered in the quick card file. No help numbers are
            // set in this branch.
            for (forms::MenuItem* m : {mnuUusi, mnuAMyyntitilasto, mnuOsoitteisto, mnuErikoisuudet})
                m->setVisible(false);
            // The quick card file has list printouts of its own but keeps the customers' own
            // forms: lomakkeet stays "omalomake-ak".
            tulosteet = QStringLiteral("pktulos");
        } else {
            setHelpContextId(36);
            mnuTallennaOsakortisto->setHelpContextId(39);
        }
        // Picks the array under the menu made visible above; the hidden register's captions keep
        // their defaults.
        forms::ControlArray<forms::MenuItem>& omatListat = tuotteet ? mnuTTuloste : mnuATuloste;
        for (int i = 0; i < 10; ++i) {
            // The file number is the index and not the number in the caption: "Tuloste 1" of the
            // products takes its title from tktulos0.oma and "Tuloste 10" from tktulos9.oma.
            const QString otsikko = fe_LueIni(YritysKansio + tulosteet + QString::number(i) + QStringLiteral(".oma"),
                                              QString(), QStringLiteral("txtMenuNimi"));
            // An empty title leaves the numbered caption from luoOmatulosteet in place, so an
            // entry is not left without a text.
            if (!otsikko.isEmpty())
                omatListat(i)->setCaption(otsikko);
        }
        forms::ControlArray<forms::MenuItem>& omatLomakkeet = tuotteet ? mnuTOmalomake : mnuAOmalomake;
        for (int n = 1; n <= 20; ++n) {
            // Here the file number equals the caption's number: omalomake-ak1.oma titles
            // "Omalomake 1".
            const QString otsikko = fe_LueIni(YritysKansio + lomakkeet + QString::number(n) + QStringLiteral(".oma"),
                                              QString(), QStringLiteral("txtOtsikko"));
            if (!otsikko.isEmpty())
                omatLomakkeet(n)->setCaption(otsikko);
        }

        mnuTyovaihe->setVisible(TyovaiheetKaytossa != 0);
        mnuYritys->setVisible(TyovaiheetKaytossa != 0);
        // The phase already in use is not offered as a switch. This goes by Tyovaihe, while the
        // menus above go by KortistoTila.
        mnuTyovaiheTk->setVisible(Tyovaihe != QLatin1String("tk"));
        mnuTyovaiheAk->setVisible(Tyovaihe != QLatin1String("ak"));

        // The database and the table must both be set before Refresh, which opens the set from
        // them. ReBind then gives the grid its columns, and the caption loop and the stored widths
        // below depend on those.
        datRajattu->setDatabaseName(KortistoTietokanta);
        datRajattu->setRecordSource(QStringLiteral("zzRajattu"));
        datRajattu->Refresh();
        grdRajattu->ReBind();

        // Money columns carry the company's unit: "Ostanut mk" reads
        // "Ostanut euro" in a euro company.
        for (int i = 0; i < grdRajattu->columnCount(); ++i) {
            forms::GridColumn& sarake = grdRajattu->Columns(i);
            const QString kentta = sarake.dataField();
            // The test is made on a lower-case copy, so "Mk" and "MK" match too, while the caption
            // is cut from the name as it is written. Taking two characters off "Ostanut mk" leaves
            // "Ostanut " with its space, ready for the unit. The field name itself is untouched,
            // so comparisons with dataField still hold.
            if (kentta.toLower().endsWith(QLatin1String("mk")))
                sarake.setCaption(kentta.left(kentta.size() - 2) + fe_Rahayksikko());
        }

        // Comes after ReBind, since the widths need columns to be set on.
        se_LueGridLeveydet(*this, leveystiedosto());
    });
}

void frmRajattu::Form_Resize()
{
    suojattu(87, Lomake, "Form_Resize", OsoitinPalautetaan, [this] {
        // A minimized window has no useful inner size; the grid keeps its old one until the window
        // is restored.
        if (windowState() != forms::vbMinimized)
            grdRajattu->move(0, 0, scaleWidth(), scaleHeight());
    });
}

// vbFormControlMenu means the user's own closing, by the close box or the control menu. The -1
// refuses that, while an unload from the program's code passes through.
void frmRajattu::Form_QueryUnload(int& cancel, int unloadMode)
{
    // The window goes only with the register's windows.
    if (unloadMode == forms::vbFormControlMenu)
        cancel = -1;
}

void frmRajattu::Form_Unload(int& cancel)
{
    (void)cancel;
    // Saved while the grid and its columns still exist, into the same file that Form_Load read.
    se_TallennaGridLeveydet(*this, leveystiedosto());
    // Frees the filtered set at unload, without waiting for the form object to be deleted.
    m_lukko.reset();
}

// Keeps the row number and the row count in the caption as the current row changes.
void frmRajattu::datRajattu_Reposition()
{
    jet::Recordset rs = datRajattu->Recordset();
    // The data control may have no set yet, for instance before Form_Load has opened the table;
    // the caption then stays as it was.
    if (!rs)
        return;
    // AbsolutePosition counts from 0, so one is added: the first of 250 rows shows as "rivi
    // 1/250".
    setCaption(QStringLiteral("Rajattu osakortisto - rivi ") + QString::number(rs.AbsolutePosition() + 1) + u'/'
               + QString::number(rs.RecordCount()));
}

// Checks a cell before its value goes to the table. Setting peru to -1 refuses the value; leaving
// it alone lets the update go on.
void frmRajattu::grdRajattu_BeforeColUpdate(int sarake, const vb::Variant& vanha, int& peru)
{
    (void)vanha;
    // Done before the checks, so that they read the cell's text as it stands after this call.
    se_GridPisteellaKopiointi2(*grdRajattu, datRajattu);
    // A code of no payment term would leave the customer's invoices on the
    // first term unsaid: it stays in the cell to be corrected.
    jet::Recordset rs = datRajattu->Recordset();
    // Concerns the customer mode alone; the quick card file is not checked here although it shares
    // the customer menus. rs is tested first because its parent database is passed to the check.
    if (rs && KortistoTila == QLatin1String("asiakas")
        && grdRajattu->Columns(sarake).dataField() == QLatin1String("Maksuehto")
        && IlmoitaTuntematonMaksuehto(rs.Parent(), grdRajattu->text())) {
        peru = -1;
        // Leaves at once, so a cell already refused does not go through the checks below as well.
        return;
    }
    // A value the field cannot hold stays in the cell to be corrected, as
    // does a card's number past the money range.
    if (fe_GridSoluViallinen(*grdRajattu, *datRajattu, sarake)
        || IlmoitaLiianSuuriLuku(grdRajattu->Columns(sarake).dataField(), grdRajattu->text()))
        peru = -1;
}

// LiitaRajattuun is not called here but handed to KorttiTallennettu as the task to carry out.
void frmRajattu::grdRajattu_DragDrop()
{
    // Whatever was dragged, the row view's current card is what comes.
    suojattu(88, Lomake, "grdRajattu_DragDrop", OsoitinPalautetaan, [] { KorttiTallennettu(LiitaRajattuun); });
}

} // namespace kolvek

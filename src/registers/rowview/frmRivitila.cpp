/*
 * Shows the open card file, the shared recordset KortistoRs, as an editable grid in an MDI child
 * window whose menu bar follows the mode in KortistoTila. The constructor builds the grid, the
 * event links and the menus; Form_Load then hides what the mode does not offer and binds the
 * recordset, after which columns are formatted and their widths restored. Typed values pass the
 * key and column handlers before they are stored, and a new card is checked after its insert.
 * Selecting a range with Shift is spread over the mouse, selection and row-change handlers, which
 * share Ankkuri, VaihtoPainettu and AluettaLisataan.
 */
#include "registers/rowview/frmRivitila.h"

#include "platform/forms/dragdrop.h"
#include "platform/forms/keys.h"
#include "platform/forms/mdi.h"
#include "platform/forms/menuitems.h"
#include "platform/forms/msgbox.h"
#include "platform/jet/constants.h"
#include "platform/jet/field.h"
#include "platform/runtime/error.h"
#include "platform/runtime/format.h"
#include "registers/cardfiles/alvkannat.h"
#include "registers/cardfiles/maksuehdot.h"
#include "registers/cardfiles/tuotehinnat.h"
#include "registers/filtered/frmAkOstaneet.h"
#include "registers/filtered/frmRajaus.h"
#include "registers/filtered/frmRajausSQL.h"
#include "registers/filtered/rajaus.h"
#include "registers/modes/kortistotila.h"
#include "registers/rowview/rivitoiminnot.h"
#include "shared/errors/virhesuoja.h"
#include "shared/output/leikepoyta.h"
#include "shared/output/levylle.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/settings/ikkunapaikat.h"
#include "shared/settings/sarakeleveydet.h"
#include "shared/grids/syotto.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/kuori.h"
#include "shared/values/valuutta.h"
#include "shell/mainwindow/vaihdot.h"
#include "shell/startup/yleisrutiinit.h"

namespace kolvek {

namespace {

const char* const Lomake = "frmRivitila";

// These lists name the modes in which a menu entry is shown. An entry given {} instead is not
// recorded in m_tilavalikot, so jarjestaValikot leaves its visibility alone.
const QStringList Asiakas = {QStringLiteral("asiakas")};
const QStringList Tuote = {QStringLiteral("tuote")};
const QStringList AsiakasJaTuote = {QStringLiteral("asiakas"), QStringLiteral("tuote")};
const QStringList AsiakasJaPika = {QStringLiteral("asiakas"), QStringLiteral("pika")};

// When neither this nor asiakastila holds, the code below takes the quick card file's path: no
// column width file, no help topics, and the customer side's print menus and numeric columns.
bool tuotetila()
{
    return KortistoTila == QLatin1String("tuote");
}

bool asiakastila()
{
    return KortistoTila == QLatin1String("asiakas");
}

// The money columns' number format.
const QString Rahamuoto = QStringLiteral("###########0.00######################");

void jarjestaIkkunat(int tapa)
{
    // Without a main window there is nothing to arrange and the call does nothing.
    if (forms::MdiForm* paa = forms::MdiForm::current())
        paa->Arrange(tapa);
}

// The window-position file of the phase; none in the quick card file.
QString ikkunapaikat()
{
    // This goes by the work phase in Tyovaihe, whereas the column width files go by KortistoTila.
    // An empty answer turns both window-position commands of the Ikkuna menu into no-ops.
    if (Tyovaihe == QLatin1String("ak"))
        return QStringLiteral("akmdikk.oma");
    if (Tyovaihe == QLatin1String("tk"))
        return QStringLiteral("tkmdikk.oma");
    return {};
}

// The decimal key of a number column gives the system's separator. The
// separator itself goes in as typed; any other is taken back and the
// separator typed at once in its place, so that keys typed after it at
// full speed stay after it. The toggle lets that key through.
void desimaalierotin(int& nappain, bool numeerinen, bool& lahetetty)
{
    if (!numeerinen
        || (nappain != forms::vbKeyDecimal && nappain != forms::vbKeyComma && nappain != forms::vbKeyPeriod))
        return;
    // The separator sent below comes back as a key press of its own. This test stands before the
    // comparison with the system's separator, so that the returning key lowers the flag whichever
    // key it is; otherwise the flag would still be up at the next separator the user types.
    if (lahetetty) {
        lahetetty = false;
        return;
    }
    // Zero formatted with optional digits on both sides leaves no digit at all, just the
    // separator: "," or "." by the system's setting.
    const QString erotin = vb::Format(vb::Variant(0), QStringLiteral("###.###"));
    // The keypad's decimal key is not exempted here, so it is replaced even where its character
    // would match the separator.
    if ((nappain == forms::vbKeyComma && erotin == QLatin1String(","))
        || (nappain == forms::vbKeyPeriod && erotin == QLatin1String(".")))
        return;
    // With "," as the system's separator, a typed period is cancelled by the 0, the flag goes up
    // and "," is sent. The flag is raised before the send, because the sent key may reach the key
    // handler before the call returns.
    nappain = 0;
    lahetetty = true;
    LahetaNappaimia(erotin, -1);
}

// "Tuloste &1" ... "Tuloste 1&0".
QString listatulosteenOtsikko(int i)
{
    // The tenth entry, i = 9, has its access key on the 0, since 1 already belongs to the first
    // entry.
    return i < 9 ? QStringLiteral("Tuloste &") + QString::number(i + 1) : QStringLiteral("Tuloste 1&0");
}

} // namespace

frmRivitila::frmRivitila() : Form(QStringLiteral("frmRivitila"))
{
    setMdiChild(true);
    setCaption(QStringLiteral("Rivitila"));
    setClientSize(6000, 4000);
    SSPanel1 = new forms::Panel(this, QStringLiteral("SSPanel1"));
    SSPanel1->move(0, 0, 6000, 4000);
    // The data control stays hidden: it carries the recordset for the grid and raises the
    // Reposition and Error events. It has no recordset until SidoKortistoRs gives it one.
    datKortisto = new forms::DataControl(SSPanel1, QStringLiteral("datKortisto"));
    datKortisto->setVisible(false);
    grdRivitila = new forms::DataGrid(SSPanel1, QStringLiteral("grdRivitila"));
    grdRivitila->move(0, 0, 6000, 4000);
    grdRivitila->setDataSource(datKortisto);
    grdRivitila->setAllowAddNew(true);
    grdRivitila->setAllowUpdate(true);
    grdRivitila->setEntryNavigation(true);
    // A card is dragged from here onto the filtered set's grid.
    grdRivitila->setDragMode(forms::vbAutomatic);
    CommonDialog1 = new forms::CommonDialog(this, QStringLiteral("CommonDialog1"));

    datKortisto->Reposition += [this] { datKortisto_Reposition(); };
    // Errors the data control raises itself go straight to this shared handler and not through
    // suojattu, which guards handlers of this form.
    datKortisto->Error += KortinTallennusTorjuttu;
    grdRivitila->AfterInsert += [this] { grdRivitila_AfterInsert(); };
    grdRivitila->KeyDown += [this](int& nappain, int vaihto) { grdRivitila_KeyDown(nappain, vaihto); };
    grdRivitila->BeforeColUpdate += [this](int sarake, const vb::Variant& vanha, int& peru) {
        grdRivitila_BeforeColUpdate(sarake, vanha, peru);
    };
    grdRivitila->MouseDown += [this](int painike, int vaihto, double x, double y) {
        grdRivitila_MouseDown(painike, vaihto, x, y);
    };
    grdRivitila->MouseUp += [this](int painike, int vaihto, double x, double y) {
        grdRivitila_MouseUp(painike, vaihto, x, y);
    };
    grdRivitila->SelChange += [this](int& peru) { grdRivitila_SelChange(peru); };
    grdRivitila->RowColChange += [this](const vb::Variant& edellinen, int sarake) {
        grdRivitila_RowColChange(edellinen, sarake);
    };
    grdRivitila->DblClick += [this] { grdRivitila_DblClick(); };

    // The menus have to exist before Form_Load, which goes through m_tilavalikot and uses the menu
    // members directly.
    luoValikot();
}

// ---- the menu bar ----

forms::MenuItem* frmRivitila::paavalikko(const char* nimi, const QString& otsikko, const QStringList& tilat)
{
    // Top-level menus have the form as parent, entries made by kohta have another menu item. Both
    // record their mode list in the same m_tilavalikot, so one loop in jarjestaValikot can show or
    // hide either kind.
    auto* m = forms::newMenuItem(this, QString::fromLatin1(nimi), otsikko);
    if (!tilat.isEmpty())
        m_tilavalikot.append({m, tilat});
    return m;
}

// The base of toiminto and komento. It is called directly for separators, for submenus and for an
// entry that connects its own handler.
forms::MenuItem* frmRivitila::kohta(forms::MenuItem* ylempi, const char* nimi, const QString& otsikko,
                                    const QStringList& tilat)
{
    auto* m = forms::newMenuItem(ylempi, QString::fromLatin1(nimi), otsikko);
    if (!tilat.isEmpty())
        m_tilavalikot.append({m, tilat});
    return m;
}

// For work written as a lambda in this form. The click runs it inside suojattu under the routine
// name built from the entry's name, so "mnuTallennaCsv" is reported as "mnuTallennaCsv_Click". The
// lambda holds its own copies of name and task, since it outlives this call.
forms::MenuItem* frmRivitila::toiminto(forms::MenuItem* ylempi, const char* nimi, const QString& otsikko,
                                       const QStringList& tilat, std::function<void()> tehtava)
{
    forms::MenuItem* m = kohta(ylempi, nimi, otsikko, tilat);
    const QString rutiini = QString::fromLatin1(nimi) + QStringLiteral("_Click");
    m->Click += [rutiini, tehtava = std::move(tehtava)] { suojattu(0, Lomake, rutiini, OsoitinPalautetaan, tehtava); };
    return m;
}

// For plain functions, connected as they are. Unlike toiminto it puts no suojattu around the task,
// so an error leaving the function is not caught here.
forms::MenuItem* frmRivitila::komento(forms::MenuItem* ylempi, const char* nimi, const QString& otsikko,
                                      const QStringList& tilat, void (*tehtava)())
{
    forms::MenuItem* m = kohta(ylempi, nimi, otsikko, tilat);
    m->Click += tehtava;
    return m;
}

forms::MenuItem* frmRivitila::valikko(const QString& nimi) const
{
    // The result is null when the control of that name is not a menu item, so callers have to test
    // it.
    return dynamic_cast<forms::MenuItem*>(control(nimi));
}

// Builds the entries of all modes at once; which of them show is settled later by jarjestaValikot.
// A new entry needs its mode list here and nothing there.
void frmRivitila::luoValikot()
{
    mnuTiedosto = paavalikko("mnuTiedosto", QStringLiteral("&Tiedosto"));
    komento(mnuTiedosto, "mnuTiedostoUusi", QStringLiteral("&Uusi kortisto..."), AsiakasJaTuote, TiedostoUusi);
    komento(mnuTiedosto, "mnuTiedostoAvaa", QStringLiteral("&Avaa kortisto..."), {}, TiedostoAvaa);
    kohta(mnuTiedosto, "mnuTiedostoViiva1", QStringLiteral("-"));
    mnuYhdistaKortisto = komento(mnuTiedosto, "mnuYhdistaKortisto", QStringLiteral("&Yhdistä kortisto..."), {},
                                  RivitilaYhdistaKortisto);
    komento(mnuTiedosto, "mnuYhdistaKortistoNavigoiden", QStringLiteral("Yhdistä kortisto &sarajärjestyksessä..."),
             {}, RivitilaYhdistaSarajarjestyksessa);
    mnuYhdistaDOSkortisto = komento(mnuTiedosto, "mnuYhdistaDOSkortisto", QStringLiteral("Yhdistä &DOS-kortisto..."),
                                     AsiakasJaTuote, RivitilaYhdistaDOSkortisto);
    komento(mnuTiedosto, "mnuTallennaDOSkortistoksi", QStringLiteral("&Tallenna DOS-kortistoksi..."), Asiakas,
             RivitilaTallennaDOSkortistoksi);
    mnuYhdistaPinderaKortisto = komento(mnuTiedosto, "mnuYhdistaPinderaKortisto",
                                         QStringLiteral("Yhdistä &Pindera-kortisto..."), {},
                                         RivitilaYhdistaPinderaKortisto);
    komento(mnuTiedosto, "mnuYhdistaCsv", QStringLiteral("Yhdistä erotintiedosto (csv) ..."), {},
             RivitilaYhdistaCsv);
    toiminto(mnuTiedosto, "mnuTallennaCsv", QStringLiteral("Tallenna csv (erotintiedosto)"), {}, [this] {
        // The export walks a clone, which has a position of its own, so the grid's current row
        // does not move.
        jet::Recordset kopio = datKortisto->Recordset().Clone();
        se_RsLevylleCsv(*CommonDialog1, kopio);
    });
    kohta(mnuTiedosto, "mnuTiedostoViiva2", QStringLiteral("-"));
    komento(mnuTiedosto, "mnuLopeta", QStringLiteral("&Lopeta"), {}, TiedostoLopeta);

    mnuMuokkaa = paavalikko("mnuMuokkaa", QStringLiteral("&Muokkaa"));
    toiminto(mnuMuokkaa, "mnuKopioiLeikepoydalle", QStringLiteral("&Kopioi leikepöydälle"), {}, [] {
        // Copying reads through a clone for the same reason as the csv export, while the paste
        // below is handed KortistoRs itself together with the check for card numbers.
        jet::Recordset kopio = KortistoRs.Clone();
        se_RsLeikepoydalleSummineen(kopio);
    });
    toiminto(mnuMuokkaa, "mnuLiitaLeikepoydalta", QStringLiteral("&Liitä leikepöydältä"), {},
             [] { se_RsLeikepoydalta(KortistoRs, se_TarkistaKortinLuku); });
    kohta(mnuMuokkaa, "mnuMuokkaaViiva1", QStringLiteral("-"));
    komento(mnuMuokkaa, "mnuEtsi", QStringLiteral("&Etsi"), {}, RivitilaEtsi);
    komento(mnuMuokkaa, "mnuKorvaa", QStringLiteral("Ko&rvaa..."), {}, RivitilaKorvaa);
    komento(mnuMuokkaa, "mnuMuutaTietoa", QStringLiteral("M&uuta tietoa"), {},
             RivitilaMuutaTietoa);
    kohta(mnuMuokkaa, "mnuMuokkaaViiva2", QStringLiteral("-"));
    komento(mnuMuokkaa, "mnuMuokkaaLisaaEteen", QStringLiteral("Lisää e&teen"), {},
             LisaaEteen);
    komento(mnuMuokkaa, "mnuMuokkaaLisaaOstoVarastoon", QStringLiteral("Li&sää osto varastoon"), Tuote,
             LisaaOstoVarastoon);
    komento(mnuMuokkaa, "mnuHinnoita", QStringLiteral("&Hinnoita..."), Tuote, RivitilaHinnoita);
    komento(mnuMuokkaa, "mnuPaivitaMyyntitilasto", QStringLiteral("P&äivitä myyntitilasto"), Tuote,
             RivitilaPaivitaMyyntitilasto);
    komento(mnuMuokkaa, "mnuNollaaMyyntitilasto", QStringLiteral("N&ollaa myyntitilasto..."), AsiakasJaTuote,
             RivitilaNollaaMyyntitilasto);
    komento(mnuMuokkaa, "mnuNollaaVarasto", QStringLiteral("Nollaa &varasto..."), Tuote,
             RivitilaNollaaVarasto);
    kohta(mnuMuokkaa, "mnuMuokkaaViiva3", QStringLiteral("-"));
    mnuMuokkaaPoista = kohta(mnuMuokkaa, "mnuMuokkaaPoista", QStringLiteral("&Poista"));
    // Connected directly and not through toiminto, because the handler calls suojattu itself and
    // would otherwise be guarded twice.
    mnuMuokkaaPoista->Click += [this] { mnuMuokkaaPoista_Click(); };
    kohta(mnuMuokkaa, "mnuMuokkaaViiva4", QStringLiteral("-"));
    // The temporary sort is not offered in any mode.
    kohta(mnuMuokkaa, "mnuJarjestaValiaikaisesti", QStringLiteral("Järjestä &väliaikaisesti..."))->setVisible(false);
    komento(mnuMuokkaa, "mnuJarjesta", QStringLiteral("&Järjestä..."), {},
             RivitilaJarjesta);
    komento(mnuMuokkaa, "mnuMaksuehdot", QStringLiteral("&Maksuehdot..."), Asiakas, RivitilaMaksuehdot);
    komento(mnuMuokkaa, "mnuEurolaskin", QStringLiteral("&Eurolaskin..."), {}, RivitilaEurolaskin);
    toiminto(mnuMuokkaa, "mnuNaytaKaikkiSarat", QStringLiteral("&Näytä kaikki sarat"), {},
             [this] { se_AvaaGridSarat(*this); });
    kohta(mnuMuokkaa, "mnuMuokkaaViiva5", QStringLiteral("-"));
    komento(mnuMuokkaa, "mnuPoistaTuplaesiintymat", QStringLiteral("Poista tuplaesiintymät"), {},
             RivitilaPoistaTuplaesiintymat);
    komento(mnuMuokkaa, "mnuPoistaTuplanimet", QStringLiteral("Poista tuplat (nimi ja numero)"), AsiakasJaTuote,
             RivitilaPoistaTuplanimet);
    mnuTulostaTuplanumerot = komento(mnuMuokkaa, "mnuTulostaTuplanumerot", QStringLiteral("Tulosta tuplanumerot"),
                                      AsiakasJaTuote, RivitilaTulostaTuplat);
    komento(mnuMuokkaa, "mnuMuokkaaTaydennaAsiakasnumero", QStringLiteral("Täydennä asiakasnumero (jos puuttuu)"),
             AsiakasJaPika, TaydennaAsiakasnumerot);
    komento(mnuMuokkaa, "mnuMuokkaaKopioiViitteemme", QStringLiteral("Kopioi Viitteemme Tuoteryhmäksi..."), {},
             KopioiViitteemmeTuoteryhmaksi);

    luoTulostevalikot();

    mnuOsakortisto = paavalikko("mnuOsakortisto", QStringLiteral("&Osakortisto"));
    toiminto(mnuOsakortisto, "mnuValitseJoukko", QStringLiteral("&Valitse joukko..."), {},
             [] { forms::get<frmRajaus>().Show(forms::vbModal); });
    toiminto(mnuOsakortisto, "mnuValitseJoukkoSQL", QStringLiteral("Valitse joukko (S&QL)..."), {},
             [] { forms::get<frmRajausSQL>().Show(forms::vbModal); });
    toiminto(mnuOsakortisto, "mnuValitseOstaneet", QStringLiteral("Valitse &ostaneet..."), Asiakas,
             [] { forms::get<frmAkOstaneet>().Show(forms::vbModal); });

    luoTyovaiheValikot();

    mnuIkkuna = paavalikko("mnuIkkuna", QStringLiteral("&Ikkuna"));
    // The main window's list of open child windows is shown in this menu.
    mnuIkkuna->setWindowList(true);
    toiminto(mnuIkkuna, "mnuLimittain", QStringLiteral("&Limittäin"), {}, [] { jarjestaIkkunat(forms::vbCascade); });
    toiminto(mnuIkkuna, "mnuVierekkain", QStringLiteral("&Vierekkäin"), {},
             [] { jarjestaIkkunat(forms::vbTileHorizontal); });
    toiminto(mnuIkkuna, "mnuJarjestaKuvakkeet", QStringLiteral("&Järjestä kuvakkeet"), {},
             [] { jarjestaIkkunat(forms::vbArrangeIcons); });
    kohta(mnuIkkuna, "mnuIkkunaViiva", QStringLiteral("-"));
    toiminto(mnuIkkuna, "mnuTallennaIkkunoidenPaikat", QStringLiteral("Tallenna ikkunoiden paikat"), {}, [] {
        if (!ikkunapaikat().isEmpty())
            se_TallennaIkkunoidenPaikat(ikkunapaikat());
    });
    toiminto(mnuIkkuna, "mnuLueIkkunoidenPaikat", QStringLiteral("Lue ikkunoiden paikat"), {}, [] {
        if (!ikkunapaikat().isEmpty())
            se_LueIkkunoidenPaikat(ikkunapaikat());
    });

    mnuOhje = paavalikko("mnuOhje", QStringLiteral("&Ohje"));
    toiminto(mnuOhje, "mnuOhjeAihe", QStringLiteral("Tästä &aiheesta"), {}, [] { OhjeAihe(); });
    toiminto(mnuOhje, "mnuOhjeSisallys", QStringLiteral("&Sisällys"), {}, [this] { OhjeSisallys(*this); });
    toiminto(mnuOhje, "mnuOhjeEtsi", QStringLiteral("&Etsi ohje aiheesta..."), {}, [this] { OhjeEtsi(*this); });
    toiminto(mnuOhje, "mnuOhjeOhje", QStringLiteral("&Ohjeen käyttö"), {}, [this] { OhjeOhje(*this); });
    toiminto(mnuOhje, "mnuTukisivut", QStringLiteral("Tukisivut &netissä"), {}, [] { se_AvaaTukisivu(0); });
    kohta(mnuOhje, "mnuOhjeViiva", QStringLiteral("-"));
    toiminto(mnuOhje, "mnuOhjeTietoja", QStringLiteral("&Tietoja Kolvek Laskutuksesta..."), {},
             [] { NaytaTietoja(); });
}

void frmRivitila::luoTulostevalikot()
{
    // Two menus carry the caption "Tulosta": this one for the product file and mnuTulostaAk for
    // the customer and quick files. Their mode lists do not overlap, so one of them shows at a
    // time. The "Omatuloste" pair below works the same way.
    mnuTulostaTk = paavalikko("mnuTulostaTk", QStringLiteral("T&ulosta"), Tuote);
    struct Tuloste {
        const char* nimi;
        QString otsikko;
        void (*tulosta)();
    };
    // Each row gives the entry's name, its caption and the function it runs. A new product
    // printout needs just a row here, as the loop below creates the entries.
    const QList<Tuloste> tuotetulosteet = {
        {"mnuTkMyyntitilasto", QStringLiteral("&Myyntitilasto"), RivitilaMyyntitilasto},
        {"mnuHinnasto", QStringLiteral("&Hinnasto"), RivitilaHinnasto},
        {"mnuVarastotilanne", QStringLiteral("&Varastotilanne"), RivitilaVarastotilanne},
        {"mnuVarastonArvo", QStringLiteral("Varaston &arvo"), RivitilaVarastonArvo},
        {"mnuVarastonArvoRuudulle", QStringLiteral("Varaston arvo &ruudulle"), RivitilaVarastonArvoRuudulle},
        {"mnuInventaario", QStringLiteral("&Inventaario"), RivitilaInventaario},
        {"mnuPuutelista", QStringLiteral("&Puutelista"), RivitilaPuutelista},
        {"mnuHintalaput", QStringLiteral("Hinta&laput"), RivitilaHintalaput},
    };
    for (const Tuloste& t : tuotetulosteet)
        komento(mnuTulostaTk, t.nimi, t.otsikko, Tuote, t.tulosta);

    // In the quick card file this menu shrinks to the three label entries, because the sales
    // statistics and the address list are limited to the customer file.
    mnuTulostaAk = paavalikko("mnuTulostaAk", QStringLiteral("T&ulosta"), AsiakasJaPika);
    komento(mnuTulostaAk, "mnuAkMyyntitilasto", QStringLiteral("&Myyntitilasto"), Asiakas,
             RivitilaMyyntitilasto);
    komento(mnuTulostaAk, "mnuTarrat", QStringLiteral("&Tarrat..."), AsiakasJaPika, RivitilaTarrat);
    komento(mnuTulostaAk, "mnuTarratMatriisille", QStringLiteral("tarrat &matriisille ..."), AsiakasJaPika,
             RivitilaTarratMatriisille);
    // This entry runs the same function as the price tags in the product menu, so a change to
    // RivitilaHintalaput reaches both.
    komento(mnuTulostaAk, "mnuTarratArkille", QStringLiteral("tarrat &arkille"), AsiakasJaPika,
             RivitilaHintalaput);
    komento(mnuTulostaAk, "mnuOsoitteisto", QStringLiteral("&Osoitteisto"), Asiakas,
             RivitilaOsoitteisto);

    // Builds the two submenus of own printouts under the given menu and collects their entries in
    // the caller's lists, where jarjestaValikot later finds them to set the captions. It is called
    // once for the product side and once for the customer side.
    const auto omatulosteet = [this](forms::MenuItem* valikko, const char* lista, const char* lomakkeet,
                                     const QString& lomakkeetOtsikko, const QStringList& tilat,
                                     QList<forms::MenuItem*>& listakohdat, QList<forms::MenuItem*>& lomakekohdat) {
        forms::MenuItem* l = kohta(valikko, lista, QStringLiteral("&Listatulosteet"), tilat);
        // List printouts are numbered from 0 to 9, and the same i goes to the printing function
        // and into the definition file's name. The entry's name starts with its parent's, which
        // keeps the product and customer entries apart although their indexes are equal.
        for (int i = 0; i < 10; ++i) {
            auto* m = new forms::MenuItem(l, l->name() + QStringLiteral("Tuloste"), i);
            m->setCaption(listatulosteenOtsikko(i));
            m->Click += [i] { RivitilaOmatuloste(i); };
            listakohdat.append(m);
        }
        forms::MenuItem* o = kohta(valikko, lomakkeet, lomakkeetOtsikko, tilat);
        // Own forms are numbered from 1 to 20, not from 0. The number is captured by value, so
        // each entry keeps its own n after the loop has ended.
        for (int n = 1; n <= 20; ++n) {
            auto* m = new forms::MenuItem(o, o->name() + QStringLiteral("Lomake"), n);
            m->setCaption(QStringLiteral("Omalomake ") + QString::number(n));
            m->Click += [n] { RivitilaOmalomake(n); };
            lomakekohdat.append(m);
        }
    };
    mnuOmatulosteTk = paavalikko("mnuOmatulosteTk", QStringLiteral("Om&atuloste"), Tuote);
    omatulosteet(mnuOmatulosteTk, "mnuListatulosteetTk", "mnuOmalomakkeetTk", QStringLiteral("&Omalomake tulosteet"),
                 Tuote, mnuListatulosteTk, mnuOmalomakeTk);
    mnuOmatulosteAk = paavalikko("mnuOmatulosteAk", QStringLiteral("Om&atuloste"), AsiakasJaPika);
    omatulosteet(mnuOmatulosteAk, "mnuListatulosteetAk", "mnuOmalomakkeetAk", QStringLiteral("&Omalomaketulosteet"),
                 AsiakasJaPika, mnuListatulosteAk, mnuOmalomakeAk);
}

void frmRivitila::luoTyovaiheValikot()
{
    // This menu and mnuYritys have no mode list. Form_Load shows or hides them by
    // TyovaiheetKaytossa instead.
    mnuTyovaihe = paavalikko("mnuTyovaihe", QStringLiteral("Työ&vaihe"));
    mnuTyovaiheAsiakaskortisto = komento(mnuTyovaihe, "mnuTyovaiheAsiakaskortisto",
                                          QStringLiteral("&Asiakaskortisto"), {}, VaihdaAsiakaskortistoon);
    mnuTyovaiheTuotekortisto = komento(mnuTyovaihe, "mnuTyovaiheTuotekortisto", QStringLiteral("&Tuotekortisto"),
                                        {}, VaihdaTuotekortistoon);
    komento(mnuTyovaihe, "mnuTyovaiheLaskunsyotto", QStringLiteral("&Laskunsyöttö"), {}, VaihdaLaskunSyottoon);
    komento(mnuTyovaihe, "mnuTyovaiheMyyntireskontra", QStringLiteral("&Myyntireskontra"), {}, VaihdaReskontraan);
    // This entry has no click task of its own; it holds the two ways of opening the quick card
    // file.
    forms::MenuItem* pika = kohta(mnuTyovaihe, "mnuTyovaihePikakortisto", QStringLiteral("&Pikakortisto"));
    komento(pika, "mnuTyovaihePikaTasta", QStringLiteral("&Tästä laskutustietokannasta..."), {},
             VaihdaPikakortistoonTasta);
    komento(pika, "mnuTyovaihePikaValitusta", QStringLiteral("&Valitusta tietokannasta..."), {},
             VaihdaPikakortistoonValitusta);

    mnuYritys = paavalikko("mnuYritys", QStringLiteral("&Yritys"));
    komento(mnuYritys, "mnuYritysVaihdaTietokanta", QStringLiteral("Vaihda &tietokanta"), {}, VaihdaTietokantaa);
    komento(mnuYritys, "mnuYritysVaihdaYritys", QStringLiteral("Vaihda &yritys"), {}, VaihdaYritysta);
}

// ---- load, unload, size ----

bool frmRivitila::numeerinenSarake(int sarake)
{
    // Tells the key handler where the decimal key is to be replaced. The numbers are column
    // positions counted from 0, so a change in the recordset's field order has to be followed here
    // and in muotoileSarakkeet. In the product file columns 10, 17 and 18 lie between the ranges
    // and count as text; files other than the product file use 7 to 9.
    if (tuotetila())
        return (sarake >= 5 && sarake <= 9) || (sarake >= 11 && sarake <= 16) || (sarake >= 19 && sarake <= 21);
    return sarake >= 7 && sarake <= 9;
}

QString frmRivitila::leveystiedosto()
{
    // Customer and product files keep their widths apart. The empty result for the quick card file
    // tells SidoKortistoRs and Form_Unload to leave widths alone.
    if (asiakastila())
        return YritysKansio + QStringLiteral("levakkor.oma");
    if (tuotetila())
        return YritysKansio + QStringLiteral("levtkkor.oma");
    return {};
}

void frmRivitila::Form_Load()
{
    suojattu(0, Lomake, "Form_Load", OsoitinPalautetaan, [this] {
        AlustaLomake(*this);
        // The mode decides menus and help topics, so KortistoTila has to be set before the form
        // loads. The later lines settle the two menus that jarjestaValikot does not touch.
        jarjestaValikot();
        asetaOhjeaiheet();
        const bool tyovaiheet = TyovaiheetKaytossa != 0;
        mnuTyovaihe->setVisible(tyovaiheet);
        mnuYritys->setVisible(tyovaiheet);
        if (tyovaiheet) {
            // The phase already in use is not offered: with Tyovaihe "tk" the product entry is
            // hidden and the customer entry shown. In a phase that is neither, both are shown.
            mnuTyovaiheTuotekortisto->setVisible(Tyovaihe != QLatin1String("tk"));
            mnuTyovaiheAsiakaskortisto->setVisible(Tyovaihe != QLatin1String("ak"));
        }
        SidoKortistoRs();
    });
}

// Puts the recordset now in KortistoRs on the grid, along with everything that depends on its
// columns. The order matters: captions and number formats are set on the columns as they stand
// after ReBind, and the saved widths are applied after that.
void frmRivitila::SidoKortistoRs()
{
    datKortisto->setRecordset(KortistoRs);
    grdRivitila->ReBind();
    muotoileSarakkeet();
    if (!leveystiedosto().isEmpty())
        se_LueGridLeveydet(*this, leveystiedosto());
    // Called directly so that the caption shows row and count at once, without waiting for the
    // first move in the grid.
    datKortisto_Reposition();
}

void frmRivitila::jarjestaValikot()
{
    // An entry shows when its list contains the current mode exactly. Entries without a list were
    // not recorded and keep the visibility they have.
    for (const Tilavalikko& v : m_tilavalikot)
        v.kohta->setVisible(v.tilat.contains(KortistoTila));

    // The own printouts carry the captions their definitions gave them.
    const QString lista = tuotetila() ? QStringLiteral("tktulos") : asiakastila() ? QStringLiteral("aktulos")
                                                                                  : QStringLiteral("pktulos");
    // The quick card file reads its list captions from files of its own, "pktulos", but they go
    // onto the customer side's entries, the menu it shares.
    QList<forms::MenuItem*>& listakohdat = tuotetila() ? mnuListatulosteTk : mnuListatulosteAk;
    for (int i = 0; i < listakohdat.size(); ++i) {
        // In the product file i = 0 reads "tktulos0.oma" from the company folder. An empty answer
        // leaves the caption given at creation, here "Tuloste &1".
        const QString nimi = fe_LueIni(YritysKansio + lista + QString::number(i) + QStringLiteral(".oma"), QString(),
                                       QStringLiteral("txtMenuNimi"));
        if (!nimi.isEmpty())
            listakohdat[i]->setCaption(nimi);
    }
    // For own forms the quick card file has no separate definitions: it reads the same
    // "omalomake-ak" files as the customer file.
    const QString lomake = tuotetila() ? QStringLiteral("omalomake-tk") : QStringLiteral("omalomake-ak");
    QList<forms::MenuItem*>& lomakekohdat = tuotetila() ? mnuOmalomakeTk : mnuOmalomakeAk;
    // File numbers start at 1 and list positions at 0, hence n - 1: "omalomake-tk1.oma" names the
    // entry at position 0.
    for (int n = 1; n <= lomakekohdat.size(); ++n) {
        const QString otsikko = fe_LueIni(YritysKansio + lomake + QString::number(n) + QStringLiteral(".oma"),
                                          QString(), QStringLiteral("txtOtsikko"));
        if (!otsikko.isEmpty())
            lomakekohdat[n - 1]->setCaption(otsikko);
    }
    // The entry and its function stay the same in the customer file; just the caption speaks of
    // names instead of numbers.
    if (asiakastila())
        mnuTulostaTuplanumerot->setCaption(QStringLiteral("Tulosta tuplanimet"));
}

void frmRivitila::asetaOhjeaiheet()
{
    struct Aiheet {
        // The sets below are filled by position, so the order of these fields must match the order
        // of the numbers. In the product file the first, 41, goes to the window and the last, 46,
        // to the delete entry.
        int ikkuna, yhdista, dos, pindera, osakortisto, tulosta, poista;
    };
    Aiheet a{};
    if (tuotetila())
        a = {41, 48, 49, 25, 52, 0, 46};
    else if (asiakastila())
        a = {26, 33, 0, 25, 37, 35, 31};
    else
        return;
    setHelpContextId(a.ikkuna);
    mnuYhdistaKortisto->setHelpContextId(a.yhdista);
    mnuYhdistaDOSkortisto->setHelpContextId(a.dos);
    mnuYhdistaPinderaKortisto->setHelpContextId(a.pindera);
    mnuOsakortisto->setHelpContextId(a.osakortisto);
    mnuTulostaTk->setHelpContextId(a.tulosta);
    mnuMuokkaaPoista->setHelpContextId(a.poista);
}

void frmRivitila::muotoileSarakkeet()
{
    // Captions of money fields show the unit in use in place of the "mk" their field names end
    // with. With the unit "EUR" a field "Hintamk" would be headed "HintaEUR". The field name
    // itself is untouched, which matters because grdRivitila_BeforeColUpdate compares field names.
    const QString yksikko = fe_Rahayksikko();
    for (int i = 0; i < grdRivitila->columnCount(); ++i) {
        forms::GridColumn& c = grdRivitila->Columns(i);
        const QString kentta = c.dataField();
        if (kentta.endsWith(QLatin1String("mk"), Qt::CaseInsensitive))
            c.setCaption(kentta.left(kentta.size() - 2) + yksikko);
    }
    // Positions again, all of them within the ranges of numeerinenSarake. Numeric columns missing
    // here, such as 9 and 11 of the product file, keep their own format.
    const QList<int> rahat = tuotetila() ? QList<int>{5, 6, 7, 8, 12, 14} : QList<int>{9};
    for (int i : rahat) {
        // Guards against a recordset with fewer columns than the positions listed.
        if (i < grdRivitila->columnCount())
            grdRivitila->Columns(i).setNumberFormat(Rahamuoto);
    }
}

void frmRivitila::Form_Resize()
{
    // A resize can come before the constructor has made the panel, and a minimized window has no
    // size worth giving to the grid.
    if (!SSPanel1 || windowState() == forms::vbMinimized)
        return;
    SSPanel1->move(0, 0, scaleWidth(), scaleHeight());
    grdRivitila->move(0, 0, scaleWidth(), scaleHeight());
}

// A non-zero cancel keeps the window open. Just the close command of the window's own control menu
// is refused; an unload asked for by the program passes.
void frmRivitila::Form_QueryUnload(int& cancel, int unloadMode)
{
    // The window goes with its card file only.
    if (unloadMode == forms::vbFormControlMenu)
        cancel = -1;
}

void frmRivitila::Form_Unload(int& cancel)
{
    (void)cancel;
    // The file is chosen by the mode at the moment of unloading. If KortistoTila were changed
    // before this window is gone, the widths would be saved under the other card file's name.
    if (!leveystiedosto().isEmpty())
        se_TallennaGridLeveydet(*this, leveystiedosto());
}

// ---- the grid ----

void frmRivitila::datKortisto_Reposition()
{
    // Also called straight from SidoKortistoRs, so it must bear a data control that has no
    // recordset yet.
    jet::Recordset rs = datKortisto->Recordset();
    if (!rs)
        return;
    // AbsolutePosition counts from 0: on the first of 250 cards the caption ends in "1/250".
    // Without a current row the position is -1, which shows as 0.
    setCaption(QStringLiteral("Rivitila - rivi ") + QString::number(rs.AbsolutePosition() + 1) + u'/'
               + QString::number(rs.RecordCount()));
}

void frmRivitila::grdRivitila_AfterInsert()
{
    // The check reports its own failures.
    TarkistaUusiRivi();
    // Focus is put back on the grid after the check, so that typing can go on there.
    grdRivitila->setFocus();
}

void frmRivitila::grdRivitila_KeyDown(int& nappain, int vaihto)
{
    suojattu(0, Lomake, "grdRivitila_KeyDown", OsoitinPalautetaan, [&] {
        // Down and Page Down on a new card that has been typed into are taken over, unless Ctrl or
        // Alt is held. Setting the key to 0 keeps the grid from also acting on it after the card
        // has been stored. Other keys, and these two on stored cards, go on to the separator
        // handling.
        if ((nappain == forms::vbKeyDown || nappain == forms::vbKeyPageDown)
            && (vaihto & (forms::vbCtrlMask | forms::vbAltMask)) == 0 && uusiKorttiKirjoitettu()) {
            nappain = 0;
            tallennaUusiKortti();
            return;
        }
        // The flag is a member because it has to last from this key press to the one that is sent
        // back.
        desimaalierotin(nappain, numeerinenSarake(grdRivitila->col()), DesimaaliLahetetty);
    });
}

bool frmRivitila::uusiKorttiKirjoitettu() const
{
    // A null bookmark means the new-row line. dataChanged covers cells already left and editActive
    // the cell still being typed in; an untouched new-row line gives false, so the arrow keys act
    // there as usual.
    return grdRivitila->bookmark().isNull() && (grdRivitila->dataChanged() || grdRivitila->editActive());
}

void frmRivitila::tallennaUusiKortti()
{
    // The new-row line has no row below it: the card typed there would stay
    // unstored and the next card be typed over it. It is stored as Tab past
    // its last column stores it, checked as a new card, and the next card
    // starts on the new-row line; a cell its field cannot hold keeps it, as
    // does another workstation's lock on the card file.
    forms::DataGrid& g = *grdRivitila;
    // Success is judged by the row count as well as by the return value, since an update refused
    // because of a cell adds no row. With 250 cards before, a stored card makes it 251; at 250
    // still, the cursor stays where it is for the correction.
    const int ennen = g.approxCount();
    if (!KorttiTallennettu([&g] { g.Update(); }) || g.approxCount() == ennen)
        return;
    // Finds the first visible column, as hidden ones cannot take the cursor. If all are hidden the
    // search stops at the last column and does not run past the end.
    int ensimmainen = 0;
    while (ensimmainen + 1 < g.columnCount() && !g.Columns(ensimmainen).visible())
        ++ensimmainen;
    g.setCol(ensimmainen);
    // Rows are counted from the topmost one on screen. With 251 cards and topRow at 240 this gives
    // row 11, the line just after the last card, where a new one is typed.
    g.setRow(g.approxCount() - g.topRow());
}

// Checks a cell before its value goes to the card; a non-zero peru refuses it and the text stays
// in the cell. Order counts: the payment term check returns at once so that one value is not
// reported twice, and an emptied number becomes "0" before the check of what the field can hold.
void frmRivitila::grdRivitila_BeforeColUpdate(int sarake, const vb::Variant& vanha, int& peru)
{
    (void)vanha;
    // Comes before the checks, so that they read the cell's text as it stands after this call.
    se_GridPisteellaKopiointi2(*grdRivitila, datKortisto);
    const QString kentta = grdRivitila->Columns(sarake).dataField();
    // Said as it is typed; the card keeps it.
    if (tuotetila() && kentta == QLatin1String("ALVkoodi"))
        IlmoitaKannatonAlv(QStringLiteral("Tuotteen"), grdRivitila->text());
    // The VAT notice above manages without a recordset, but the checks below look up the field or
    // the database. A column with no field name has nothing to be checked against and is let
    // through.
    jet::Recordset rs = datKortisto->Recordset();
    if (kentta.isEmpty() || !rs)
        return;
    // A code of no payment term would leave the customer's invoices on the
    // first term unsaid: it stays in the cell to be corrected.
    if (asiakastila() && kentta == QLatin1String("Maksuehto")
        && IlmoitaTuntematonMaksuehto(rs.Parent(), grdRivitila->text())) {
        peru = -1;
        return;
    }
    // An emptied number is stored as 0.
    if (grdRivitila->text().isEmpty() && rs.Fields().Item(kentta).Type() == jet::dbDouble)
        grdRivitila->setText(QStringLiteral("0"));
    // A value the field cannot hold stays in the cell to be corrected, as
    // does a card's number past the money range.
    if (fe_GridSoluViallinen(*grdRivitila, *datKortisto, sarake) || IlmoitaLiianSuuriLuku(kentta, grdRivitila->text()))
        peru = -1;
}

void frmRivitila::grdRivitila_MouseDown(int painike, int vaihto, double x, double y)
{
    (void)painike, (void)x, (void)y;
    // A new press starts with no range being added. Shift is noted here because the row under the
    // pointer becomes current later; grdRivitila_RowColChange picks the note up and lisaaAlue
    // clears it.
    AluettaLisataan = false;
    if (vaihto & forms::vbShiftMask)
        VaihtoPainettu = true;
}

void frmRivitila::grdRivitila_MouseUp(int painike, int vaihto, double x, double y)
{
    (void)painike, (void)vaihto, (void)x, (void)y;
    // A press on a cell: the range, if any, was added as the row changed.
    AluettaLisataan = false;
}

void frmRivitila::grdRivitila_SelChange(int& peru)
{
    if (AluettaLisataan) {
        // The press that added the range keeps it.
        AluettaLisataan = false;
        // A non-zero value cancels the grid's own change of selection, which would otherwise
        // replace the range lisaaAlue has just put together.
        peru = -1;
        return;
    }
    // While a Shift press is pending the anchor must stay where the range began, so it is not
    // moved to the current row.
    if (VaihtoPainettu)
        return;
    // If there is no current row the read throws before the assignment, and Ankkuri keeps its
    // earlier value.
    nielaise("no current row to anchor to", [this] { Ankkuri = datKortisto->Recordset().Bookmark(); });
}

// Decides between moving the anchor and extending from it. A click on row 3 sets Ankkuri there; a
// Shift press on row 7 then arrives with VaihtoPainettu set, and lisaaAlue selects rows 3 to 7.
void frmRivitila::grdRivitila_RowColChange(const vb::Variant& edellinen, int sarake)
{
    (void)sarake;
    (void)edellinen;
    if (!VaihtoPainettu) {
        // A move without Shift: the row reached is where a range starts.
        nielaise("no current row to anchor to", [this] { Ankkuri = datKortisto->Recordset().Bookmark(); });
        return;
    }
    suojattu(0, Lomake, "grdRivitila_RowColChange", OsoitinPalautetaan, [this] { lisaaAlue(); });
}

void frmRivitila::lisaaAlue()
{
    // Cleared before anything can return or throw, so that one Shift press makes at most one range
    // and later moves set the anchor again.
    VaihtoPainettu = false;
    if (Ankkuri.isEmpty())
        return;
    jet::Recordset rs = datKortisto->Recordset();
    QString nykyinen;
    try {
        nykyinen = rs.Bookmark();
    } catch (const vb::Error& e) {
        // These are Jet's error numbers: 3167 for a deleted record and 3021 for no current record,
        // as on the new-row line. Any other error is thrown on to suojattu in the calling handler.
        if (e.number() == 3167)
            return;   // the row was deleted
        if (e.number() != 3021)
            throw;
        // No current row: the last row stands for it.
        jet::Recordset viimeinen = rs.Clone();
        // The last row is looked up in a clone, so the grid itself is not moved off the line it is
        // on.
        viimeinen.MoveLast();
        nykyinen = viimeinen.Bookmark();
    }
    kasitellen(
        [&] {
            // Two clones are placed on the ends of the range to compare their positions. The first
            // then walks the range, while the grid's own recordset stays put.
            jet::Recordset kopio = rs.Clone();
            kopio.setBookmark(Ankkuri);
            const long alku = kopio.AbsolutePosition();
            jet::Recordset loppu = rs.Clone();
            loppu.setBookmark(nykyinen);
            // The range can run either way: from row 7 to row 3 this is false and the walk goes 7,
            // 6, 5, 4, 3. If both ends are the same row it is false too, but the loop ends before
            // it moves.
            const bool eteen = alku < loppu.AbsolutePosition();
            forms::SelBookmarks& valitut = grdRivitila->selBookmarks();
            // Raised for the selection event of the same press, which lowers it again; the release
            // or the next press of the mouse lowers it if no such event came.
            AluettaLisataan = true;
            for (;;) {
                const QString kirjanmerkki = kopio.Bookmark();
                // Rows already selected are skipped, so overlapping ranges do not enter a row
                // twice. Earlier selections are kept, as nothing is removed here.
                if (!valitut.contains(vb::Variant(kirjanmerkki)))
                    valitut.Add(vb::Variant(kirjanmerkki));
                // Tested after the row is added, so both ends belong to the range.
                if (kirjanmerkki == nykyinen)
                    break;
                if (eteen)
                    kopio.MoveNext();
                else
                    kopio.MovePrevious();
                // Ends the walk at the edge of the recordset if the target row was not met on the
                // way.
                if (kopio.Eof() || kopio.Bof())
                    break;
            }
        },
        [] { raportoi(0, Lomake, "grdRivitila_RowColChange, err9900a", OsoitinPalautetaan); });
}

void frmRivitila::grdRivitila_DblClick()
{
    suojattu(0, Lomake, "grdRivitila_DblClick", OsoitinPalautetaan, [this] {
        jet::Recordset rs = datKortisto->Recordset();
        // An empty card file has no card to add to the filtered set, so a double click does
        // nothing.
        if (!rs || rs.RecordCount() == 0)
            return;
        // The joining runs inside KorttiTallennettu, as storing and deleting do. Its answer is not
        // needed, because nothing follows here that depends on success.
        KorttiTallennettu(LiitaRajattuun);
    });
}

// ---- "&Poista" ----

void frmRivitila::mnuMuokkaaPoista_Click()
{
    // Deletes the selected rows, or passes the command to MuokkaaPoista when none is selected. The
    // question with the row count belongs to the selected rows; any answer but Yes leaves the
    // cards and the selection as they were.
    suojattu(0, Lomake, "mnuMuokkaaPoista_Click", OsoitinPalautetaan, [this] {
        forms::SelBookmarks& valitut = grdRivitila->selBookmarks();
        const int n = valitut.Count();
        if (n == 0) {
            MuokkaaPoista();
            return;
        }
        if (forms::MsgBox(QStringLiteral("Olet valinnut ") + QString::number(n)
                              + QStringLiteral(" riviä. Poistetaanko ne kaikki?"),
                          forms::vbYesNo)
            != forms::vbYes)
            return;
        // The grid forgets a deleted row's selection itself.
        QStringList poistettavat;
        // The bookmarks are copied out first. Because the selection shrinks as rows are deleted,
        // reading it by index during the deletes would skip some of them.
        for (int i = 0; i < n; ++i)
            poistettavat << valitut.Item(i).toString();
        jet::Recordset rs = datKortisto->Recordset();
        // Kept out by another workstation's lock: the rows not deleted stay
        // selected.
        if (!KorttiTallennettu([&] {
                // Delete works on the current row, so each bookmark is made current just before
                // it. When an error stops the loop, the rows already deleted stay deleted.
                for (const QString& kirjanmerkki : poistettavat) {
                    rs.setBookmark(kirjanmerkki);
                    rs.Delete();
                }
            }))
            return;
        // Removed from the end, since taking out an earlier item would shift the indexes of those
        // after it.
        for (int i = valitut.Count() - 1; i >= 0; --i)
            valitut.Remove(i);
        // After the last delete the recordset still stands on the deleted row, so it is moved to
        // the next one. If that runs past the end the last card becomes current, and with no cards
        // left no further move is tried.
        rs.MoveNext();
        if (rs.Eof() && rs.RecordCount() > 0)
            rs.MoveLast();
        grdRivitila->setFocus();
    });
}

} // namespace kolvek

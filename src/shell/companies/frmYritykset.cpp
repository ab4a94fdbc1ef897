/*
 * Shows the companies found under the root folder in a grid and starts what can be done with them.
 * Form_Load settles the root, collects the companies, has them written into a list database and
 * opens that through a hidden data control, which feeds the grid. The buttons and the company menu
 * items read the current row back through valittu, where an empty folder means that no company is
 * selected. Much of the menu just passes a click on to a hook filled elsewhere. Form_Unload closes
 * the database before releasing the list, so that it can be built again.
 */
#include "shell/companies/frmYritykset.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/containers.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/menu.h"
#include "platform/forms/menuitems.h"
#include "platform/forms/screen.h"
#include "platform/jet/recordset.h"
#include "platform/runtime/environment.h"
#include "platform/runtime/folders.h"
#include "shared/database/frmTyontekijanNimenKysyminen.h"
#include "shared/database/frmTyontekijanNimi.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/kuori.h"
#include "shell/companies/frmLuoUusiYritys.h"
#include "shell/companies/yritysluettelo.h"
#include "shell/mainwindow/lopetus.h"
#include "shell/settings/frmTulostimenKysyminen.h"
#include "shell/startup/frmSalaAsetus.h"
#include "shell/startup/frmVirheLokinTarkastelu.h"
#include "shell/startup/yleisrutiinit.h"

#include <functional>

namespace kolvek {

namespace {

const char* const Moduuli = "frmYritykset";
// The base number handed to the error guards here. Form_Load reports a failure in building the
// list as Kutsurivi + 1, that is 7411, which tells it from its other failures.
constexpr int Kutsurivi = 7410;

// A menu item whose handler reports its failures under its own name.
forms::MenuItem* toiminto(forms::MenuItem* ylempi, const char* nimi, const QString& otsikko,
                          std::function<void()> tehtava)
{
    forms::MenuItem* m = forms::newMenuItem(ylempi, nimi, otsikko);
    // The name that failures are reported under: "mnuTukisivut" gives "mnuTukisivut_Click".
    const QString rutiini = QString::fromLatin1(nimi) + QStringLiteral("_Click");
    // The handler keeps its own copy of the name and takes over the task, as both must outlive
    // this call and last as long as the menu item.
    m->Click += [rutiini, tehtava = std::move(tehtava)] {
        suojattu(Kutsurivi, Moduuli, rutiini, OsoitinPalautetaan, tehtava);
    };
    return m;
}

// A menu item that hands over to a service another part provides.
forms::MenuItem* koukku(forms::MenuItem* ylempi, const char* nimi, const QString& otsikko, Koukku<void()>& palvelu)
{
    // The hook is captured by reference and called at the click, so one that is filled after the
    // window was built still works. The hook object must therefore outlive the menu item.
    return toiminto(ylempi, nimi, otsikko, [&palvelu] { palvelu(); });
}

} // namespace

// Makes the controls and menus and connects their handlers, but reads no companies: the grid stays
// without data until Form_Load opens the list database. Items made with toiminto or koukku get
// their guarded handler at once, and the plain ones that have a handler get it at the end.
frmYritykset::frmYritykset() : Form(QStringLiteral("frmYritykset"))
{
    setCaption(QStringLiteral("Yritysluettelo - KOLVEK LASKUTUS "));
    setClientSize(10500, 6600);

    dataNaytaYritykset = new forms::DataControl(this, QStringLiteral("dataNaytaYritykset"));
    // Not meant to be seen: it supplies the grid with rows, and its recordset tells valittu which
    // row is current.
    dataNaytaYritykset->setVisible(false);
    SSPanel1 = new forms::Panel(this, QStringLiteral("SSPanel1"));
    SSPanel1->setBevelOuter(forms::Panel::bvInset);
    grdYritykset = new forms::DataGrid(SSPanel1, QStringLiteral("grdYritykset"));
    // Each column has a caption for the user and a field name in the list database. "Yrityksen
    // nimi" and "Hakemisto" are also read by valittuNimi and valittuKansio, so a renamed field
    // must be changed there as well.
    const struct {
        const char* otsikko;
        const char* kentta;
        int leveys;
    } sarakkeet[] = {{"Yritys", "Yrityksen nimi", 3600}, {"Hakemisto", "Hakemisto", 4200}, {"Rahayksikkö", "Rahayksikko", 1400}};
    for (int i = 0; i < 3; ++i) {
        forms::GridColumn& s = grdYritykset->addColumn(i);
        s.setCaption(QString::fromUtf8(sarakkeet[i].otsikko));
        s.setDataField(QString::fromUtf8(sarakkeet[i].kentta));
        s.setWidth(sarakkeet[i].leveys);
    }
    // The grid is for choosing only. Companies are added and removed through the button and the
    // menu, which also handle the folders.
    grdYritykset->setAllowAddNew(false);
    grdYritykset->setAllowUpdate(false);
    grdYritykset->setAllowDelete(false);
    grdYritykset->setDataSource(dataNaytaYritykset);
    cmdLuoUusiYritys = new forms::CommandButton(this, QStringLiteral("cmdLuoUusiYritys"));
    cmdLuoUusiYritys->setCaption(QStringLiteral("&Luo uusi yritys"));
    cmdSiirryYritykseen = new forms::CommandButton(this, QStringLiteral("cmdSiirryYritykseen"));
    cmdSiirryYritykseen->setCaption(QStringLiteral("&Siirry yritykseen"));
    // Enter goes into the selected company. Form_Load gives this role to the other button when
    // there are no companies.
    cmdSiirryYritykseen->setDefault(true);
    CommonDialog1 = new forms::CommonDialog(this, QStringLiteral("CommonDialog1"));

    mnuTiedosto = new forms::MenuItem(this, QStringLiteral("mnuTiedosto"));
    mnuTiedosto->setCaption(QStringLiteral("&Tiedosto"));
    // The root is read at the click, so a root changed meanwhile is the one shown. Its closing
    // slash is taken off: "/kolvek/" is opened as "/kolvek".
    mnuResurssienhallinta = toiminto(mnuTiedosto, "mnuResurssienhallinta", QStringLiteral("Resurssienhallinta ..."), [] {
        se_AvaaResurssienhallinta(OhjelmaKansio.endsWith(u'/') ? OhjelmaKansio.chopped(1) : OhjelmaKansio);
    });
    // Made without a handler, like mnuPoistaYritys below: their handlers are methods of the form,
    // connected at the end, which set up their own error guard.
    mnuVirheloki = forms::newMenuItem(mnuTiedosto, "mnuVirheloki", QStringLiteral("&Virhelokin tarkastelu"));
    mnuPoistaYritys = forms::newMenuItem(mnuTiedosto, "mnuPoistaYritys", QStringLiteral("Poista &yritys"));
    mnuVaihdaHakemisto = toiminto(mnuTiedosto, "mnuVaihdaHakemisto", QStringLiteral("Vaihda oletushakemistoa .."),
                                  [this] { VaihdaYritystenJuuri(*CommonDialog1); });
    mnuAtrribuutit = koukku(mnuTiedosto, "mnuAtrribuutit", QStringLiteral("Po&ista kirjoitussuojaus"),
                            se_PoistaKirjoitussuojaus);
    mnuMaaritaVarmuus = koukku(mnuTiedosto, "mnuMaaritaVarmuus", QStringLiteral("&Määritä varmuuskopiointi..."),
                               MaaritaVarmuuskopiointi);
    // Only opens a submenu. The items made under it all hand over to hooks.
    mnuPaaKorjaa = forms::newMenuItem(mnuTiedosto, "mnuPaaKorjaa", QStringLiteral("&Korjaa"));
    mnuTiedostoTiivista = koukku(mnuPaaKorjaa, "mnuTiedostoTiivista", QStringLiteral("&Korjaa ja tiivistä tietokanta..."),
                                 TiivistaTietokantaPaikallaan);
    mnuPoistaTriviDB = koukku(mnuPaaKorjaa, "mnuPoistaTriviDB", QStringLiteral("Poista trivi&db.tmp"), PoistaTrividb);
    mnuAjaScandisk = koukku(mnuPaaKorjaa, "mnuAjaScandisk", QStringLiteral("Käynnistä S&candisk"),
                            KaynnistaLevyntarkistus);
    mnuTaydennaLaskuntunnisteet = koukku(mnuPaaKorjaa, "mnuTaydennaLaskuntunnisteet",
                                         QStringLiteral("Täy&dennä laskuntunnisteet..."),
                                         TaydennaLaskuntunnisteetValitusta);
    mnuTiedostoKorjaaTunnisteet = koukku(mnuPaaKorjaa, "mnuTiedostoKorjaaTunnisteet",
                                         QStringLiteral("Korjaa t&unnisteet (aseta lsnro laskuntunnisteeksi)..."),
                                         KorjaaTunnisteetValitusta);
    mnuPelastaTietokanta = koukku(mnuPaaKorjaa, "mnuPelastaTietokanta", QStringLiteral("&Rakenna tietokanta uudelleen..."),
                                  PelastaLaskutustietokanta);
    mnuVertaa = koukku(mnuPaaKorjaa, "mnuVertaa", QStringLiteral("V&ertaa reskontra ja tuoterivit..."),
                       VertaaReskontraJaTuoterivit);
    mnuAsnotRsMuk = koukku(mnuPaaKorjaa, "mnuAsnotRsMuk", QStringLiteral("&Asnot reskontran mukaisiksi..."),
                           AsnotReskontranMukaisiksi);
    mnuEtsiPaivamaaraVirhe = koukku(mnuPaaKorjaa, "mnuEtsiPaivamaaraVirhe",
                                    QStringLiteral("Etsi virheellinen päivämäärä laskuotsikoista..."),
                                    EtsiVirheellinenPaivamaara);
    mnuEtsiVirheellinenSuorituspaiva = koukku(mnuPaaKorjaa, "mnuEtsiVirheellinenSuorituspaiva",
                                              QStringLiteral("Etsi virheellinen suorituspäivä..."),
                                              EtsiVirheellinenSuorituspaiva);
    mnutfv = koukku(mnuTiedosto, "mnutfv", QStringLiteral("Tarkastele &finvoice laskuja"), NaytaFinvoiceLaskut);
    // A developer's test that nothing makes visible.
    mnuKoe = forms::newMenuItem(mnuTiedosto, "mnuKoe", QStringLiteral("koe"));
    mnuKoe->setVisible(false);
    // A caption of "-" makes the item a separating line.
    mnuTiedostoViiva = forms::newMenuItem(mnuTiedosto, "mnuTiedostoViiva", QStringLiteral("-"));
    mnuTiedostoLopeta = forms::newMenuItem(mnuTiedosto, "mnuTiedostoLopeta", QStringLiteral("&Lopeta"));

    // Form_Load hides this whole menu unless Kayttooikeus is -1.
    mnuSalasana = new forms::MenuItem(this, QStringLiteral("mnuSalasana"));
    mnuSalasana->setCaption(QStringLiteral("S&alasana"));
    mnuSalasanaAseta = toiminto(mnuSalasana, "mnuSalasanaAseta", QStringLiteral("&Aseta..."),
                                [] { forms::get<frmSalaAsetus>().Show(forms::vbModal); });

    mnuMaarita = new forms::MenuItem(this, QStringLiteral("mnuMaarita"));
    mnuMaarita->setCaption(QStringLiteral("&Määritä"));
    mnuTulostimenKysyminen = toiminto(mnuMaarita, "mnuTulostimenKysyminen", QStringLiteral("&Tulostimen kysyminen..."),
                                      [] { forms::get<frmTulostimenKysyminen>().Show(forms::vbModal); });
    // This caption is a starting text. grdYritykset_RowColChange replaces it with one that names
    // the selected company.
    mnuAsiakaskortistonKentat = forms::newMenuItem(mnuMaarita, "mnuAsiakaskortistonKentat",
                                        QStringLiteral("&Asiakaskortiston kenttien nimet..."));
    mnuTyontekijanNimenKysyminen = toiminto(mnuMaarita, "mnuTyontekijanNimenKysyminen",
                                            QStringLiteral("Aikaleiman työntekijännimen kysyminen..."),
                                            [] { forms::get<frmTyontekijanNimenKysyminen>().Show(forms::vbModal); });
    mnuTyontekijanNimi = toiminto(mnuMaarita, "mnuTyontekijanNimi", QStringLiteral("Aikaleiman työntekijän nimi..."),
                                  [] { forms::get<frmTyontekijanNimi>().Show(forms::vbModal); });

    mnuOhje = new forms::MenuItem(this, QStringLiteral("mnuOhje"));
    mnuOhje->setCaption(QStringLiteral("&Ohje"));
    mnuOhjeAihe = forms::newMenuItem(mnuOhje, "mnuOhjeAihe", QStringLiteral("Tästä &aiheesta"));
    mnuOhjeSisallys = forms::newMenuItem(mnuOhje, "mnuOhjeSisallys", QStringLiteral("&Sisällys"));
    mnuOhjeEtsi = forms::newMenuItem(mnuOhje, "mnuOhjeEtsi", QStringLiteral("&Etsi ohje aiheesta..."));
    mnuOhjeOhje = forms::newMenuItem(mnuOhje, "mnuOhjeOhje", QStringLiteral("&Ohjeen käyttö"));
    mnuOhjeViiva1 = forms::newMenuItem(mnuOhje, "mnuOhjeViiva1", QStringLiteral("-"));
    // This item and the next share one routine, and the number chooses which page it opens.
    mnuTukisivut = toiminto(mnuOhje, "mnuTukisivut", QStringLiteral("Tukisivut &netissä"), [] { se_AvaaTukisivu(0); });
    mnuPaivitaOhjelma = toiminto(mnuOhje, "mnuPaivitaOhjelma", QStringLiteral("&Päivitä ohjelma netistä"),
                                 [] { se_AvaaTukisivu(1); });
    mnuOhjeViiva2 = forms::newMenuItem(mnuOhje, "mnuOhjeViiva2", QStringLiteral("-"));
    mnuOhjeTietoja = koukku(mnuOhje, "mnuOhjeTietoja", QStringLiteral("&Tietoja Kolvek Laskutuksesta..."), NaytaTietoja);

    // The event's arguments are dropped, as the handler reads the current row from the recordset.
    grdYritykset->RowColChange += [this](const vb::Variant&, int) { grdYritykset_RowColChange(); };
    cmdLuoUusiYritys->Click.connect(this, &frmYritykset::cmdLuoUusiYritys_Click);
    cmdSiirryYritykseen->Click.connect(this, &frmYritykset::cmdSiirryYritykseen_Click);
    mnuVirheloki->Click.connect(this, &frmYritykset::mnuVirheloki_Click);
    mnuPoistaYritys->Click.connect(this, &frmYritykset::mnuPoistaYritys_Click);
    mnuAsiakaskortistonKentat->Click.connect(this, &frmYritykset::mnuAsiakaskortistonKentat_Click);
    mnuTiedostoLopeta->Click += [] { Lopeta(); };
    mnuOhjeAihe->Click += [] { OhjeAihe(); };
    mnuOhjeSisallys->Click += [this] { OhjeSisallys(*this); };
    mnuOhjeEtsi->Click += [this] { OhjeEtsi(*this); };
    mnuOhjeOhje->Click += [this] { OhjeOhje(*this); };
}

// The steps build on each other: the root decides which companies are found, these are written
// into the list database, and the data control can then open it.
void frmYritykset::Form_Load()
{
    suojattu(Kutsurivi, Moduuli, "Form_Load", OsoitinPalautetaan, [this] {
        forms::setMousePointer(forms::vbHourglass);
        // The folders keep their case: names differ by it here.
        OhjelmaKansio = vb::withSlash(vb::appPath());
        // A root that has been set takes the place of the program's own folder, and an empty one
        // leaves that folder in use. It is taken as it is, without withSlash, so it must already
        // end with "/", because folder and file names are joined straight to OhjelmaKansio.
        if (!YritystenJuuri.isEmpty())
            OhjelmaKansio = YritystenJuuri;
        const QList<Yritysrivi> yritykset = fe_Yritykset(OhjelmaKansio);

        QString tietokanta;
        // Building the list has a guard of its own inside the outer one. A failure is reported
        // here with its own number and step and turned into false, so the outer guard does not
        // report it a second time.
        const bool tehty = kasitellen(
            [&] {
                // Declared outside the guard and filled by reference, because the path is needed
                // after it.
                tietokanta = fe_LuoYritysluettelo(yritykset);
                return true;
            },
            [] {
                raportoi(Kutsurivi + 1, "", "Form_Load, vaihe = 3", OsoitinPalautetaan);
                return false;
            });
        // Without a list database there is nothing to bind, so the grid stays empty and the window
        // keeps its size.
        if (!tehty)
            return;
        // With no company to go into, that button disappears and Enter makes a new company
        // instead.
        if (yritykset.isEmpty()) {
            cmdSiirryYritykseen->setVisible(false);
            cmdSiirryYritykseen->setDefault(false);
            cmdLuoUusiYritys->setDefault(true);
        }
        dataNaytaYritykset->setDatabaseName(tietokanta);
        dataNaytaYritykset->setRecordSource(QStringLiteral("Yritysluettelo"));
        // Opens the list with the database and source named above, so both must be set before it.
        dataNaytaYritykset->Refresh();
        // Row 0 exists only when there are companies. The handler is called directly so that the
        // menu caption names the first company even if moving to the cell raises no event.
        if (!yritykset.isEmpty()) {
            grdYritykset->setRow(0);
            grdYritykset->setCol(0);
            grdYritykset_RowColChange();
        }
        setWindowState(forms::vbMaximized);
        // Any other value, 0 or 1 for instance, hides the menu.
        if (Kayttooikeus != -1)
            mnuSalasana->setVisible(false);
        forms::setMousePointer(forms::vbDefault);
    });
}

// Keeps the panel filling the window above a strip for the buttons. At 10500 by 6600 the panel is
// 10200 by 5600 and ends at 5800, and the buttons stand from 5950 to 6400.
void frmYritykset::Form_Resize()
{
    const int leveys = scaleWidth();
    const int korkeus = scaleHeight();
    // At or below these limits the panel's width or height would be zero or negative, so the
    // controls stay where they were.
    if (leveys <= 300 || korkeus <= 1000)
        return;
    SSPanel1->move(150, 200, leveys - 300, korkeus - 1000);
    // Placed relative to the panel, not the window: 30 in from each edge, which leaves the bevel
    // visible.
    grdYritykset->move(30, 30, leveys - 360, korkeus - 1060);
    cmdLuoUusiYritys->move(150, korkeus - 650, 2200, 450);
    cmdSiirryYritykseen->move(2550, korkeus - 650, 2200, 450);
}

// Leaves `cancel` as it came, so this handler does not stop the window from closing.
void frmYritykset::Form_Unload(int& cancel)
{
    (void)cancel;
    // The list database is let go of, so that the next list can replace it.
    nielaise("a list whose database never opened has nothing to close", [this] {
        // The data control may have no database, when building the list failed in Form_Load for
        // instance, so the handle is tested before it is closed.
        jet::Database db = dataNaytaYritykset->Database();
        if (!db.isNothing())
            db.Close();
    });
    // Comes after the closing, as the database must no longer be in use here when the list is
    // released.
    se_VapautaYritysluettelo();
}

// Reads one field of the current row. No recordset, no current row or a failed read all give an
// empty text, so callers test for that instead of handling errors.
QString frmYritykset::valittu(const QString& kentta) const
{
    return nielaise("no current row", QString(), [&] {
        jet::Recordset rs = dataNaytaYritykset->Recordset();
        // An empty list has both Eof and Bof set, and reading a field there would fail.
        if (rs.isNothing() || rs.Eof() || rs.Bof())
            return QString();
        return rs(kentta).Value().toStringOr();
    });
}

QString frmYritykset::valittuNimi() const
{
    return valittu(QStringLiteral("Yrityksen nimi"));
}

// The handlers use this as their test for a selected company. The path has no closing slash, so a
// caller that needs one adds it.
QString frmYritykset::valittuKansio() const
{
    return valittu(QStringLiteral("Hakemisto"));
}

// Puts the selected company's name in the menu caption. With no current row the earlier caption
// stays.
void frmYritykset::grdYritykset_RowColChange()
{
    if (valittuKansio().isEmpty())
        return;
    QString nimi = valittuNimi();
    // A single "&" in a menu caption marks the access key and is not shown. "Virta & Valo" becomes
    // "Virta && Valo", which the menu shows with one "&".
    nimi.replace(QLatin1Char('&'), QStringLiteral("&&"));
    mnuAsiakaskortistonKentat->setCaption(QStringLiteral("Asiakaskortiston kenttien nimet (") + nimi + u')');
}

// When the new company's period list opens, the window shown here unloads this form, so nothing in
// this form should be used after Show returns.
void frmYritykset::cmdLuoUusiYritys_Click()
{
    suojattu(Kutsurivi, Moduuli, "cmdLuoUusiYritys_Click", OsoitinPalautetaan, [] { forms::get<frmLuoUusiYritys>().Show(forms::vbModal); });
}

// Does nothing without a selected row. The folder and the name come from the same current row, so
// they belong to the same company.
void frmYritykset::cmdSiirryYritykseen_Click()
{
    const QString kansio = valittuKansio();
    if (kansio.isEmpty())
        return;
    fe_SiirryYritykseen(kansio, valittuNimi());
}

void frmYritykset::mnuVirheloki_Click()
{
    suojattu(Kutsurivi, Moduuli, "mnuVirheloki_Click", OsoitinPalautetaan, [this] {
        // Form_Load maximised the window. It returns to normal size before the log window opens
        // and is not maximised again here afterwards.
        setWindowState(forms::vbNormal);
        forms::get<frmVirheLokinTarkastelu>().Show(forms::vbModal);
    });
}

// The list is refreshed only when se_PoistaYritys returns true. Otherwise the grid and its current
// row stay as they were.
void frmYritykset::mnuPoistaYritys_Click()
{
    suojattu(Kutsurivi, Moduuli, "mnuPoistaYritys_Click", OsoitinPalautetaan, [this] {
        const QString kansio = valittuKansio();
        if (kansio.isEmpty())
            return;
        if (se_PoistaYritys(valittuNimi(), kansio))
            PaivitaYritysluettelo();
    });
}

// Adds the closing slash that the path from the list lacks. With no company selected the hook is
// not called, as it would be given just "/".
void frmYritykset::mnuAsiakaskortistonKentat_Click()
{
    suojattu(Kutsurivi, Moduuli, "mnuAsiakaskortistonKentat_Click", OsoitinPalautetaan, [this] {
        const QString kansio = valittuKansio();
        if (!kansio.isEmpty())
            NimeaAsiakaskortistonKentat(kansio + u'/');
    });
}

} // namespace kolvek

/*
 * Carries what the customer and product pick lists have in common: the window as a child of the
 * main window, the grid's events, the menus and the column widths. A derived constructor calls
 * luoPaneeli, then kytkeGridi and luoValikot; kytkeGridi stores the data control and grid that the
 * handlers work on. The handlers do the shared part, such as moving to the right record, and then
 * call the virtual hooks for what differs between the lists. Column widths go to a file in the
 * company folder at every resize and when the window closes.
 */
#include "invoicing/picklists/poimintalista.h"

#include "platform/forms/keys.h"
#include "platform/forms/mdi.h"
#include "platform/forms/menuitems.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/field.h"
#include "platform/jet/constants.h"
#include "platform/runtime/format.h"
#include "invoicing/picklists/poimintalistat.h"
#include "registers/cardfiles/tuotehinnat.h"
#include "shared/errors/virhesuoja.h"
#include "shared/grids/lisays.h"
#include "shared/grids/syotto.h"
#include "shared/settings/ikkunapaikat.h"
#include "shared/settings/sarakeleveydet.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shell/mainwindow/lopetus.h"
#include "shell/mainwindow/vaihdot.h"
#include "shell/startup/yleisrutiinit.h"

#include <functional>

namespace kolvek {

namespace {

// A menu item whose handler reports its failures under its own name.
forms::MenuItem* toiminto(forms::Form* ikkuna, forms::MenuItem* ylempi, const char* nimi, const QString& otsikko,
                          std::function<void()> tehtava)
{
    forms::MenuItem* m = forms::newMenuItem(ylempi, nimi, otsikko);
    // The handler runs long after this function has returned, so the window's name, the routine
    // name and the task are captured by value. For "mnuJarjesta" the failure is reported under
    // "mnuJarjesta_Click".
    const QString moduuli = ikkuna->name();
    const QString rutiini = QString::fromLatin1(nimi) + QStringLiteral("_Click");
    m->Click += [moduuli, rutiini, tehtava = std::move(tehtava)] {
        suojattu(0, moduuli, rutiini, OsoitinPalautetaan, tehtava);
    };
    return m;
}

void jarjestaIkkunat(int tapa)
{
    // Without a main window there is nothing to arrange, and the command does nothing.
    if (forms::MdiForm* paa = forms::MdiForm::current())
        paa->Arrange(tapa);
}

} // namespace

Poimintalista::Poimintalista(const QString& nimi) : Form(nimi)
{
    setMdiChild(true);
}

QString Poimintalista::leveystiedosto() const
{
    // No separator is added, so YritysKansio has to end with one. The path is put together at each
    // call and follows the folder in force at that moment.
    return YritysKansio + leveystiedostonNimi();
}

void Poimintalista::luoPaneeli()
{
    // Must be called before the data controls and the grid are created, as the derived windows
    // give the panel as their parent.
    SSPanel1 = new forms::Panel(this, QStringLiteral("SSPanel1"));
    SSPanel1->move(0, 0, 6000, 2000);
}

void Poimintalista::kytkeGridi(forms::DataControl* lahde, forms::DataGrid* gridi)
{
    // The handlers and Form_Resize use these two without testing them, so the pair must be set
    // before the window is shown or resized.
    m_data = lahde;
    m_gridi = gridi;
    // The data control only feeds the grid; the user moves in the grid itself, so the control's
    // own buttons are not shown.
    lahde->setVisible(false);
    gridi->setDataSource(lahde);
    gridi->setAllowAddNew(true);
    gridi->setAllowDelete(true);
    gridi->setAllowUpdate(true);
    gridi->setEntryNavigation(true);
    // The cancel flags are passed on by reference, so what a handler writes to peru reaches the
    // grid.
    gridi->BeforeColUpdate += [this](int sarake, const vb::Variant& vanha, int& peru) {
        gridi_BeforeColUpdate(sarake, vanha, peru);
    };
    gridi->BeforeDelete += [this](int& peru) { gridi_BeforeDelete(peru); };
    gridi->AfterInsert += [this] { gridi_AfterInsert(); };
    gridi->KeyDown += [this](int& nappain, int vaihto) { gridi_KeyDown(nappain, vaihto); };
    gridi->ColResize += [this](int sarake, int& peru) { gridi_ColResize(sarake, peru); };
    gridi->DblClick += [this] { gridi_DblClick(); };
}

void Poimintalista::luoValikot(bool tuotteet)
{
    mnuTiedosto = forms::newMenuItem(this, "mnuTiedosto", QStringLiteral("&Tiedosto"));
    // Another billing database is opened from the period list only; the
    // hidden entries run what the invoice window's do.
    mnuUusiLaskutus = forms::newMenuItem(mnuTiedosto, "mnuUusiLaskutus", QStringLiteral("&Uusi laskutus..."));
    mnuUusiLaskutus->setVisible(false);
    mnuUusiLaskutus->Click += [] { UusiLaskutus(); };
    mnuAvaaLaskutus = forms::newMenuItem(mnuTiedosto, "mnuAvaaLaskutus", QStringLiteral("&Avaa laskutus..."));
    mnuAvaaLaskutus->setVisible(false);
    mnuAvaaLaskutus->Click += [] { AvaaLaskutus(); };
    mnuTiedostoViiva = forms::newMenuItem(mnuTiedosto, "mnuTiedostoViiva", QStringLiteral("-"));
    mnuTiedostoViiva->setVisible(false);
    mnuLopeta = forms::newMenuItem(mnuTiedosto, "mnuLopeta", QStringLiteral("&Lopeta"));
    mnuLopeta->Click += [] { Lopeta(); };

    mnuMuokkaa = forms::newMenuItem(this, "mnuMuokkaa", QStringLiteral("Muo&kkaa"));
    mnuLisaaEteen = forms::newMenuItem(mnuMuokkaa, "mnuLisaaEteen", QStringLiteral("Lisää e&teen"));
    // Connected directly and not through toiminto, because the handler guards itself with an error
    // number that differs between the lists.
    mnuLisaaEteen->Click += [this] { mnuLisaaEteen_Click(); };
    mnuJarjesta = toiminto(this, mnuMuokkaa, "mnuJarjesta", QStringLiteral("&Järjestä..."),
                           [this] { AakkostaPysyvasti(name()); });
    // Exists only in the product list. In the customer list the pointer is not set here, so code
    // shared by both lists must not use it.
    if (tuotteet)
        mnuNollaaVarasto = toiminto(this, mnuMuokkaa, "mnuNollaaVarasto", QStringLiteral("Nollaa &varasto..."),
                                    [] { NollaaVarasto(QStringLiteral("frmTuote")); });
    mnuMuokkaaViiva = forms::newMenuItem(mnuMuokkaa, "mnuMuokkaaViiva", QStringLiteral("-"));
    mnuNaytaKaikkiSarat = toiminto(this, mnuMuokkaa, "mnuNaytaKaikkiSarat", QStringLiteral("&Näytä kaikki sarat"),
                                   [this] { se_AvaaGridSarat(*this); });
    if (!tuotteet) {
        // Created without a handler: frmAsiakas connects its own after this call.
        mnuUudistaTaulukko = forms::newMenuItem(mnuMuokkaa, "mnuUudistaTaulukko", QStringLiteral("&Uudista taulukko"));
        mnuEurolaskin = toiminto(this, mnuMuokkaa, "mnuEurolaskin", QStringLiteral("&Eurolaskin..."),
                                 [] { se_Eurolaskin(); });
    } else {
        // The product list has the calculator on its menu bar.
        mnuEurolaskin = forms::newMenuItem(this, "mnuEurolaskin", QStringLiteral("&Eurolaskin"));
        mnuEurolaskin->Click += [] {
            suojattu(0, "frmTuote", "mnuEurolaskin_Click", OsoitinPalautetaan, [] { se_Eurolaskin(); });
        };
    }

    mnuTyovaihe = forms::newMenuItem(this, "mnuTyovaihe", QStringLiteral("Työ&vaihe"));
    mnuTyovaiheAk = toiminto(this, mnuTyovaihe, "mnuTyovaiheAk", QStringLiteral("&Asiakaskortisto"),
                             VaihdaAsiakaskortistoon);
    mnuTyovaiheTk = toiminto(this, mnuTyovaihe, "mnuTyovaiheTk", QStringLiteral("&Tuotekortisto"),
                             VaihdaTuotekortistoon);
    mnuTyovaiheMr = toiminto(this, mnuTyovaihe, "mnuTyovaiheMr", QStringLiteral("&Myyntireskontra"),
                             VaihdaReskontraan);
    mnuTyovaihePika = forms::newMenuItem(mnuTyovaihe, "mnuTyovaihePika", QStringLiteral("&Pikakortisto"));
    mnuTyovaihePikaTasta = toiminto(this, mnuTyovaihePika, "mnuTyovaihePikaTasta",
                                    QStringLiteral("&Tästä laskutustietokannasta..."), VaihdaPikakortistoonTasta);
    mnuTyovaihePikaValitusta = toiminto(this, mnuTyovaihePika, "mnuTyovaihePikaValitusta",
                                        QStringLiteral("&Valitusta tietokannasta..."), VaihdaPikakortistoonValitusta);

    mnuYritys = forms::newMenuItem(this, "mnuYritys", QStringLiteral("&Yritys"));
    mnuYritysVaihdaTietokanta = toiminto(this, mnuYritys, "mnuYritysVaihdaTietokanta",
                                         QStringLiteral("Vaihda &tietokanta"), VaihdaTietokantaa);
    mnuYritysVaihdaYritys = toiminto(this, mnuYritys, "mnuYritysVaihdaYritys", QStringLiteral("Vaihda &yritys"),
                                     VaihdaYritysta);

    mnuIkkuna = forms::newMenuItem(this, "mnuIkkuna", QStringLiteral("&Ikkuna"));
    // Makes the main window's open child windows appear as choices in this menu.
    mnuIkkuna->setWindowList(true);
    mnuVainLaskunSyotto = toiminto(this, mnuIkkuna, "mnuVainLaskunSyotto", QStringLiteral("Vain laskun &syöttö"), [] {
        // The invoice window is looked up at the time of the click, so nothing happens if it is
        // not open.
        if (forms::Form* lasku = forms::findForm(QStringLiteral("frmLasku")))
            lasku->setWindowState(forms::vbMaximized);
    });
    mnuSyottoJaKortistot = toiminto(this, mnuIkkuna, "mnuSyottoJaKortistot", QStringLiteral("Syöttö ja &kortistot"),
                                    [this] {
                                        // A maximized child fills the main window, so this window
                                        // is set to normal size before the windows are laid out
                                        // side by side.
                                        setWindowState(forms::vbNormal);
                                        IkkunatSuositusasetelmaan();
                                    });
    mnuIkkunaViiva1 = forms::newMenuItem(mnuIkkuna, "mnuIkkunaViiva1", QStringLiteral("-"));
    mnuLimittain = toiminto(this, mnuIkkuna, "mnuLimittain", QStringLiteral("&Limittäin"),
                            [] { jarjestaIkkunat(forms::vbCascade); });
    mnuVierekkain = toiminto(this, mnuIkkuna, "mnuVierekkain", QStringLiteral("&Vierekkäin"),
                             [] { jarjestaIkkunat(forms::vbTileHorizontal); });
    mnuJarjestaKuvakkeet = toiminto(this, mnuIkkuna, "mnuJarjestaKuvakkeet", QStringLiteral("&Järjestä kuvakkeet"),
                                    [] { jarjestaIkkunat(forms::vbArrangeIcons); });
    mnuIkkunaViiva2 = forms::newMenuItem(mnuIkkuna, "mnuIkkunaViiva2", QStringLiteral("-"));
    mnuTallennaIkkunoidenPaikat =
        toiminto(this, mnuIkkuna, "mnuTallennaIkkunoidenPaikat", QStringLiteral("Tallenna ikkunoiden paikat"), [] {
            // Window places and the product row panel's place are stored by separate calls. The
            // command below reads the same two back, so the pairs must be kept alike.
            se_TallennaIkkunoidenPaikat(QStringLiteral("lsmdikk.oma"));
            TallennaTuoterivipaneelinPaikka();
        });
    mnuLueIkkunoidenPaikat =
        toiminto(this, mnuIkkuna, "mnuLueIkkunoidenPaikat", QStringLiteral("Lue ikkunoiden paikat"), [] {
            se_LueIkkunoidenPaikat(QStringLiteral("lsmdikk.oma"));
            LueTuoterivipaneelinPaikka();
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
    mnuOhjeTietoja = toiminto(this, mnuOhje, "mnuOhjeTietoja", QStringLiteral("&Tietoja Kolvek Laskutuksesta..."),
                              [] { NaytaTietoja(); });
}

void Poimintalista::Form_Resize()
{
    // A resize may arrive before the panel exists, and a minimized window has no useful area to
    // fill.
    if (!SSPanel1 || windowState() == forms::vbMinimized)
        return;
    SSPanel1->move(0, 0, scaleWidth(), scaleHeight());
    // Panel and grid get the same size, so the grid covers the whole client area.
    m_gridi->move(0, 0, scaleWidth(), scaleHeight());
}

void Poimintalista::Form_Unload(int& cancel)
{
    (void)cancel;
    // The cancel flag is left as it came: saving the widths does not hold up the closing.
    se_TallennaGridLeveydet(*this, leveystiedosto());
}

void Poimintalista::gridi_ColResize(int sarake, int& peru)
{
    (void)sarake, (void)peru;
    // Saved at once and not only on closing, so a new width is kept even if the window is never
    // unloaded in the normal way.
    se_TallennaGridLeveydet(*this, leveystiedosto());
}

void Poimintalista::gridi_BeforeColUpdate(int sarake, const vb::Variant& vanha, int& peru)
{
    (void)vanha;
    // Gets the grid itself and so comes before the checks below, which read the cell's text.
    se_TrueGridPisteellaKopiointi2(*m_gridi, m_data);
    const QString kentta = m_gridi->Columns(sarake).dataField();
    // A card's number past the money range stays in the cell to be
    // corrected, as in the register's own views.
    if (IlmoitaLiianSuuriLuku(kentta, m_gridi->text())) {
        // -1 is Basic's True and cancels the update; the cell keeps its text for editing.
        peru = -1;
        return;
    }
    jet::Recordset rs = m_data->Recordset();
    // From here on only an emptied cell of a bound column matters. With any text in the cell the
    // grid stores the value in its normal way.
    if (kentta.isEmpty() || !rs || !m_gridi->text().isEmpty())
        return;
    // Only floating-point columns are treated here; an emptied text column is left to the grid.
    if (rs.Fields().Item(kentta).Type() != jet::dbDouble)
        return;
    const vb::Variant kirjanmerkki = m_gridi->bookmark();
    if (kirjanmerkki.isNull())
        return; // the new-row line: the grid stores the emptied cell as Null itself
    // An emptied number is no number: Null, never 0.
    jet::Recordset kopio = rs.Clone();
    // The clone has a current record of its own, so placing it on the edited row does not move the
    // grid's recordset. Bookmarks are interchangeable between a recordset and its clone.
    kopio.setBookmark(kirjanmerkki.toString());
    kopio.Edit();
    kopio(kentta).setValue(vb::Variant::Null());
    // Without Update the change made after Edit would be dropped.
    kopio.Update();
}

void Poimintalista::gridi_BeforeDelete(int& peru)
{
    // Answering yes leaves peru as it was and the deletion goes on; no sets it to -1, which
    // cancels it.
    if (forms::MsgBox(QStringLiteral("Poistetaanko rivi?"), forms::vbYesNo) == forms::vbNo)
        peru = -1;
}

void Poimintalista::gridi_AfterInsert()
{
    jet::Recordset rs = m_data->Recordset();
    // The hook gets no record as an argument, so the new record, which is added at the end, is
    // made current before it is called.
    rs.MoveLast();
    uusiRiviValmis();
}

void Poimintalista::gridi_KeyDown(int& nappain, int vaihto)
{
    (void)vaihto;
    suojattu(5004, name(), QStringLiteral("grd_KeyDown"), OsoitinPalautetaan, [&] {
        // F7 leaves the list for a new invoice row, and the return keeps the key out of the
        // decimal handling.
        if (nappain == forms::vbKeyF7) {
            SiirryLaskunUudelleRiville();
            return;
        }
        // The key code is passed on as a reference to the event's own value, and the derived list
        // decides whether the current column is numeric.
        LahetaDesimaalierotin(nappain, numeerinenSarake(m_gridi->col()), DesimaaliLahetetty);
    });
}

void Poimintalista::mnuLisaaEteen_Click()
{
    // The error number comes from the derived class, 4092 for customers and 4093 for products, so
    // a report tells which list failed.
    suojattu(lisaaEteenPaikka(), name(), QStringLiteral("mnuLisaaEteen_Click"), OsoitinPalautetaan, [this] {
        jet::Recordset rs = m_data->Recordset();
        const vb::Variant kirjanmerkki = m_gridi->bookmark();
        // The grid's new-row line has no bookmark, so there is no row to insert in front of.
        if (!rs || kirjanmerkki.isNull())
            return;
        jet::Recordset kopio = rs.Clone();
        kopio.setBookmark(kirjanmerkki.toString());
        // The position is remembered as a number because the recordset is replaced below.
        // Positions count from zero: with the fourth row chosen it is 3, and after the insertion
        // the empty row stands at 3.
        const long paikka = kopio.AbsolutePosition();
        se_RsLisaaEteen(kopio);
        m_data->Refresh();
        // Refresh builds the recordset anew, so it has to be fetched again; rs still refers to the
        // one from before.
        jet::Recordset uusi = m_data->Recordset();
        if (!uusi.Eof()) {
            // Going to the last record makes the recordset fetch its rows, so that the position
            // set below can be reached. An empty one is skipped, because moving in it would fail.
            uusi.MoveLast();
            uusi.MoveFirst();
        }
        uusi.setAbsolutePosition(paikka);
        // Called last, when the empty row is current, so that the derived list's defaults go to
        // that row and not to its neighbour.
        tyhjanRivinOletukset();
    });
}

} // namespace kolvek

#include "ledger/views/myohassaikkuna.h"

#include "ledger/model/rsyleiset.h"
#include "ledger/views/nakymavalikot.h"
#include "ledger/views/rsnayta.h"
#include "platform/forms/containers.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/mdi.h"
#include "platform/forms/menu.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/forms/sumpanels.h"
#include "platform/jet/recordset.h"
#include "shared/errors/virhesuoja.h"
#include "shared/grids/lisays.h"
#include "shared/output/leikepoyta.h"
#include "shared/settings/sarakeleveydet.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shell/mainwindow/vaihdot.h"
#include "shell/startup/yleisrutiinit.h"

#include <functional>

namespace kolvek {

namespace {

// One menu item: its caption, its help context, and what it does. With a
// call-site number the item has a handler of its own that reports under
// the window's name and "<name>_Click"; without, the routine it calls
// handles its errors.
class Valikontekija {
public:
    explicit Valikontekija(forms::Form& ikkuna) : m_ikkuna(ikkuna) {}

    forms::MenuItem* paa(const char* nimi, const QString& otsikko, int ohje = 0)
    {
        return asetettu(new forms::MenuItem(&m_ikkuna, QString::fromLatin1(nimi)), otsikko, ohje);
    }

    forms::MenuItem* ala(forms::MenuItem* ylempi, const char* nimi, const QString& otsikko, int ohje = 0)
    {
        return asetettu(new forms::MenuItem(ylempi, QString::fromLatin1(nimi)), otsikko, ohje);
    }

    void viiva(forms::MenuItem* ylempi, const char* nimi) { ala(ylempi, nimi, QStringLiteral("-")); }

    forms::MenuItem* kutsu(forms::MenuItem* ylempi, const char* nimi, const QString& otsikko,
                           std::function<void()> tehtava, int kutsurivi = 0, int ohje = 0)
    {
        forms::MenuItem* m = ala(ylempi, nimi, otsikko, ohje);
        if (kutsurivi == 0) {
            m->Click += std::move(tehtava);
            return m;
        }
        const QString lomake = m_ikkuna.name();
        const QString rutiini = QString::fromLatin1(nimi) + QStringLiteral("_Click");
        m->Click += [kutsurivi, lomake, rutiini, tehtava = std::move(tehtava)] {
            suojattu(kutsurivi, lomake, rutiini, OsoitinPalautetaan, tehtava);
        };
        return m;
    }

private:
    static forms::MenuItem* asetettu(forms::MenuItem* m, const QString& otsikko, int ohje)
    {
        m->setCaption(otsikko);
        m->setProperty("HelpContextID", ohje);
        return m;
    }

    forms::Form& m_ikkuna;
};

void jarjesta(int tapa)
{
    if (forms::MdiForm* paaikkuna = forms::MdiForm::current())
        paaikkuna->Arrange(tapa);
}

vb::Variant rivinArvo(const MyohassaIkkuna& ikkuna, const char* kentta)
{
    return ikkuna.datMyohassaMaksetut->Recordset()(QString::fromUtf8(kentta)).Value();
}

} // namespace

MyohassaIkkuna::MyohassaIkkuna(const MyohassaIkkunanKuvaus& kuvaus)
    : Form(QString::fromLatin1(kuvaus.nimi)), m_kuvaus(kuvaus)
{
    setMdiChild(true);
    setCaption(QStringLiteral("Myöhässä maksetut"));
    setClientSize(15600, 6000);

    datMyohassaMaksetut = new forms::DataControl(this, QStringLiteral("datMyohassaMaksetut"));
    datMyohassaMaksetut->setVisible(false);
    SSPanel1 = new forms::Panel(this, QStringLiteral("SSPanel1"));
    grdMyohassaMaksetut = new forms::DataGrid(SSPanel1, QStringLiteral("grdMyohassaMaksetut"));
    LisaaNakymanSarakkeet(*grdMyohassaMaksetut, {{"Asiakas", "zAsiakkaan nimi", 2090, false},
                                                 {"Asno", "zAsiakasnumero", 1296, false},
                                                 {"Ls.no", "zLaskunnumero", 2090, false},
                                                 {"Eräpäivä", "zEräpäivä", 1429, false},
                                                 {"Laskutettu", "zLaskutettu mk", 1693, true},
                                                 {"Maksupäivä", "zMaksupäivä", 1693, false},
                                                 {"Suoritusta", "zSuoritusta mk", 1693, true},
                                                 {"Ylikorkoa", "zYlikorkoa mk", 1826, true},
                                                 {"Avoinna", "zAvoinna mk", 1693, true},
                                                 {"Ylipv", "zYlipäiviä", 900, false},
                                                 {"Korko", "zKorko mk", 1429, true}});
    if (kuvaus.yksiAsiakas) {
        // The customer stands in the caption: no number column, and the
        // invoice number and the days narrower.
        grdMyohassaMaksetut->removeColumn(1);
        grdMyohassaMaksetut->Columns(1).setWidth(1826);
        grdMyohassaMaksetut->Columns(8).setWidth(635);
    }
    grdMyohassaMaksetut->setDataSource(datMyohassaMaksetut);

    pnlLaskutettu = UusiSummapaneeli(*this, QStringLiteral("pnlLaskutettu"));
    pnlSuoritusta = UusiSummapaneeli(*this, QStringLiteral("pnlSuoritusta"));
    pnlYlikorkoa = UusiSummapaneeli(*this, QStringLiteral("pnlYlikorkoa"));
    pnlAvoinna = UusiSummapaneeli(*this, QStringLiteral("pnlAvoinna"));
    pnlKorko = UusiSummapaneeli(*this, QStringLiteral("pnlKorko"));
    Summapaneelit = new forms::ColumnPanels(*grdMyohassaMaksetut);
    const int l = kuvaus.yksiAsiakas ? 3 : 4;
    Summapaneelit->attach(l, pnlLaskutettu);
    Summapaneelit->attach(l + 2, pnlSuoritusta);
    Summapaneelit->attach(l + 3, pnlYlikorkoa);
    Summapaneelit->attach(l + 4, pnlAvoinna);
    Summapaneelit->attach(l + 6, pnlKorko);

    grdMyohassaMaksetut->ColResize.connect(this, &MyohassaIkkuna::grdMyohassaMaksetut_ColResize);
    luoValikot();
}

void MyohassaIkkuna::luoValikot()
{
    Valikontekija v(*this);
    const MyohassaIkkunanKuvaus& k = m_kuvaus;

    forms::MenuItem* t = v.paa("mnuTiedosto", QStringLiteral("&Tiedosto"));
    v.kutsu(t, "mnuTiedostoLopeta", QStringLiteral("&Lopeta"), rsLopeta, 241);

    forms::MenuItem* m = v.paa("mnuMuokkaa", QStringLiteral("&Muokkaa"));
    // The common search has no handler here: rsEtsi reports its own.
    v.kutsu(m, k.etsiNimi, QStringLiteral("&Etsi ..."), [this] {
        KortistoRs = datMyohassaMaksetut->Recordset();
        HakuKonteksti = QString::fromUtf8(m_kuvaus.hakusana);
        rsEtsi();
    });
    v.kutsu(m, "mnuAakkosta", QString::fromUtf8(k.jarjestaOtsikko), [this] { se_aakkostaRs(*datMyohassaMaksetut); });
    v.kutsu(m, "mnuEurolaskin", QStringLiteral("E&urolaskin..."), [] { se_Eurolaskin(); });
    v.viiva(m, "mnuMuokkaaViiva1");
    // Copies like the other views' item: a clone, so the current row stays.
    v.kutsu(m, "mnuKopioiLeikepoydalle", QStringLiteral("Kopioi &leikepöydälle"), [this] {
        jet::Recordset kopio = datMyohassaMaksetut->Recordset().Clone();
        se_RsLeikepoydalle(kopio);
    });
    v.viiva(m, "mnuMuokkaaViiva2");
    // Only the row editor: this list is neither rebuilt nor repositioned.
    v.kutsu(
        m, "mnuMuokkaaKorjaaTapahtumaa", QStringLiteral("&Korjaa tapahtumaa..."),
        [this] { MuutaTietoja(rivinArvo(*this, "zReskontratunniste").toStringOr()); }, 9225, 88);
    // The refresh by the window's own key: the paid-late list is asked
    // again, the one-customer list keeps its rows.
    v.kutsu(
        m, "mnuMuokkaaPoistaLasku", QStringLiteral("P&oista koko lasku..."),
        [this] { PoistaKokoLaskuNakymasta(*datMyohassaMaksetut, QString::fromUtf8(m_kuvaus.uudistus)); }, 229);
    v.viiva(m, "mnuMuokkaaViiva3");
    v.kutsu(m, "mnuNaytaKaikkiSarat", QStringLiteral("&Näytä kaikki sarat"), [this] { se_AvaaGridSarat(*this); });

    forms::MenuItem* u = v.paa("mnuTulosta", QStringLiteral("T&ulosta"), 89);
    v.kutsu(u, "mnuTulostaLuettelo", QStringLiteral("&Luettelo"), k.luettelo, 245);

    forms::MenuItem* n = v.paa("mnuNayta", QStringLiteral("&Näytä"), 84);
    v.kutsu(
        n, "mnuNaytaLaskunTapahtumat", QStringLiteral("&Laskun tapahtumat"),
        [this] {
            const vb::Variant tunniste = rivinArvo(*this, "zLaskuntunniste");
            if (!tunniste.isNull())
                NaytaLaskunTapahtumat(tunniste, rivinArvo(*this, "zLaskunnumero"));
        },
        235);

    mnuTyovaihe = v.paa("mnuTyovaihe", QStringLiteral("Työ&vaihe"));
    v.kutsu(mnuTyovaihe, "mnuTyovaiheAsiakaskortisto", QStringLiteral("&Asiakaskortisto"),
            ilmanKasittelijaa::VaihdaAsiakaskortistoon, 249, 26);
    v.kutsu(mnuTyovaihe, "mnuTyovaiheTuotekortisto", QStringLiteral("&Tuotekortisto"),
            ilmanKasittelijaa::VaihdaTuotekortistoon, 251, 41);
    v.kutsu(mnuTyovaihe, "mnuTyovaiheLaskunsyotto", QStringLiteral("&Laskunsyöttö"),
            ilmanKasittelijaa::VaihdaLaskunSyottoon, 250, 55);
    forms::MenuItem* pika = v.ala(mnuTyovaihe, "mnuTyovaihePika", QStringLiteral("&Pikakortisto"));
    v.kutsu(pika, "mnuPikakortistoTasta", QStringLiteral("&Tästä laskutustietokannasta..."),
            VaihdaPikakortistoonTasta);
    v.kutsu(pika, "mnuPikakortistoValitusta", QStringLiteral("&Valitusta tietokannasta..."),
            VaihdaPikakortistoonValitusta);

    mnuYritys = v.paa("mnuYritys", QStringLiteral("&Yritys"));
    v.kutsu(mnuYritys, "mnuYritysVaihdaTietokanta", QStringLiteral("Vaihda &tietokanta"),
            ilmanKasittelijaa::VaihdaTietokantaa, 252);
    v.kutsu(mnuYritys, "mnuYritysVaihdaYritys", QStringLiteral("Vaihda &yritys"), ilmanKasittelijaa::VaihdaYritysta,
            253);

    forms::MenuItem* ik = v.paa("mnuIkkuna", QStringLiteral("&Ikkuna"));
    ik->setWindowList(true);
    v.kutsu(ik, "mnuIkkunaLimittain", QStringLiteral("&Limittäin"), [] { jarjesta(forms::vbCascade); }, 220);
    v.kutsu(ik, "mnuIkkunaVierekkain", QStringLiteral("&Vierekkäin"), [] { jarjesta(forms::vbTileHorizontal); },
            221);
    v.kutsu(ik, "mnuIkkunaJarjesta", QStringLiteral("&Järjestä kuvakkeet"), [] { jarjesta(forms::vbArrangeIcons); },
            219);

    forms::MenuItem* o = v.paa("mnuOhje", QStringLiteral("&Ohje"));
    v.kutsu(o, "mnuOhjeAihe", QStringLiteral("Tästä &aiheesta"), OhjeAihe);
    v.kutsu(o, "mnuOhjeSisallys", QStringLiteral("&Sisällys"), [this] { OhjeSisallys(*this); });
    v.kutsu(o, "mnuOhjeEtsi", QStringLiteral("&Etsi ohje aiheesta..."), [this] { OhjeEtsi(*this); });
    v.kutsu(o, "mnuOhjeOhje", QStringLiteral("&Ohjeen käyttö"), [this] { OhjeOhje(*this); });
    v.viiva(o, "mnuOhjeViiva1");
    v.kutsu(o, "mnuOhjeTietoja", QStringLiteral("&Tietoja Kolvek Laskutuksesta..."), [] { NaytaTietoja(); }, 239);
}

void MyohassaIkkuna::Form_Load()
{
    suojattu(216, name(), "Form_Load", OsoitinPalautetaan, [this] {
        AlustaLomake(*this);
        mnuTyovaihe->setVisible(TyovaiheetKaytossa != 0);
        mnuYritys->setVisible(TyovaiheetKaytossa != 0);
        AsetteleNakymaikkuna(*this, *SSPanel1, *grdMyohassaMaksetut, *Summapaneelit);
    });
}

void MyohassaIkkuna::Form_Resize()
{
    suojattu(4069, name(), "Form_Resize", OsoitinPalautetaan,
             [this] { AsetteleNakymaikkuna(*this, *SSPanel1, *grdMyohassaMaksetut, *Summapaneelit); });
}

void MyohassaIkkuna::grdMyohassaMaksetut_ColResize(int, int&)
{
    suojattu(4068, name(), "grdMyohassaMaksetut_ColResize", OsoitinPalautetaan, [this] { Summapaneelit->place(); });
}

} // namespace kolvek

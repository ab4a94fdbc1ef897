#include "ledger/views/frmSuoritukset.h"

#include "ledger/lists/korstulosta.h"
#include "ledger/model/rsyleiset.h"
#include "ledger/views/nakymaikkuna.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/containers.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/mdi.h"
#include "platform/forms/menu.h"
#include "platform/forms/sumpanels.h"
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

const char* const Lomake = "frmSuoritukset";

forms::MenuItem* valikko(QObject* ylempi, const char* nimi, const QString& otsikko, int ohje = 0)
{
    forms::MenuItem* m = nullptr;
    if (auto* ylin = qobject_cast<forms::MenuItem*>(ylempi))
        m = new forms::MenuItem(ylin, QString::fromLatin1(nimi));
    else
        m = new forms::MenuItem(static_cast<forms::Form*>(ylempi), QString::fromLatin1(nimi));
    m->setCaption(otsikko);
    m->setProperty("HelpContextID", ohje);
    return m;
}

void viiva(forms::MenuItem* ylempi, const char* nimi)
{
    valikko(ylempi, nimi, QStringLiteral("-"));
}

// An item whose routine handles its own errors.
forms::MenuItem* kutsu(forms::MenuItem* ylempi, const char* nimi, const QString& otsikko, std::function<void()> tehtava,
                       int ohje = 0)
{
    forms::MenuItem* m = valikko(ylempi, nimi, otsikko, ohje);
    m->Click += std::move(tehtava);
    return m;
}

// An item with a handler of its own: reported under this window's name, the
// item's click handler and the main window's call site of the same item.
forms::MenuItem* suojattuKutsu(forms::MenuItem* ylempi, const char* nimi, const QString& otsikko, int kutsurivi,
                               std::function<void()> tehtava, int ohje = 0)
{
    const QString rutiini = QString::fromLatin1(nimi) + QStringLiteral("_Click");
    return kutsu(
        ylempi, nimi, otsikko,
        [kutsurivi, rutiini, tehtava = std::move(tehtava)] {
            suojattu(kutsurivi, Lomake, rutiini, OsoitinPalautetaan, tehtava);
        },
        ohje);
}

void jarjesta(int tapa)
{
    if (forms::MdiForm* paaikkuna = forms::MdiForm::current())
        paaikkuna->Arrange(tapa);
}

} // namespace

frmSuoritukset::frmSuoritukset() : Form(QStringLiteral("frmSuoritukset"))
{
    setMdiChild(true);
    setCaption(QStringLiteral("Suoritukset"));
    setClientSize(15600, 6000);

    datSuoritukset = new forms::DataControl(this, QStringLiteral("datSuoritukset"));
    datSuoritukset->setVisible(false);
    SSPanel1 = new forms::Panel(this, QStringLiteral("SSPanel1"));
    grdSuoritukset = new forms::DataGrid(SSPanel1, QStringLiteral("grdSuoritukset"));
    LisaaNakymanSarakkeet(*grdSuoritukset, {{"Tos.no", "zTositenumero", 1032, false},
                                            {"Ls.no", "zLaskunnumero", 1693, false},
                                            {"Asiakas", "zAsiakkaan nimi", 1826, false},
                                            {"Laskutettu", "zLaskutettu mk", 1826, true},
                                            {"Maksupäivä", "zMaksupäivä", 1693, false},
                                            {"Maksettu", "zMaksettu mk", 1826, true},
                                            {"Suoritusta", "zSuoritusta mk", 1826, true},
                                            {"Ylikorkoa", "zYlikorkoa mk", 1561, true},
                                            {"Kassa-alea", "zKassa-alea mk", 1693, true},
                                            {"kp-tili", "zKpTili", 1164, false}});
    // The invoiced column keeps the shorter format of its design.
    grdSuoritukset->Columns(3).setNumberFormat(QStringLiteral("### ### ##0.00"));
    grdSuoritukset->setDataSource(datSuoritukset);
    pnlMaksettu = UusiSummapaneeli(*this, QStringLiteral("pnlMaksettu"));
    pnlSuoritusta = UusiSummapaneeli(*this, QStringLiteral("pnlSuoritusta"));
    pnlYlikorkoa = UusiSummapaneeli(*this, QStringLiteral("pnlYlikorkoa"));
    pnlKassaAlea = UusiSummapaneeli(*this, QStringLiteral("pnlKassaAlea"));
    Summapaneelit = new forms::ColumnPanels(*grdSuoritukset);
    Summapaneelit->attach(5, pnlMaksettu);
    Summapaneelit->attach(6, pnlSuoritusta);
    Summapaneelit->attach(7, pnlYlikorkoa);
    Summapaneelit->attach(8, pnlKassaAlea);
    new forms::CommonDialog(this, QStringLiteral("CommonDialog1"));

    luoValikot();
    grdSuoritukset->ColResize.connect(this, &frmSuoritukset::grdSuoritukset_ColResize);
}

void frmSuoritukset::luoValikot()
{
    mnuTiedosto = valikko(this, "mnuTiedosto", QStringLiteral("&Tiedosto"));
    mnuTiedostoLopeta = suojattuKutsu(mnuTiedosto, "mnuTiedostoLopeta", QStringLiteral("&Lopeta"), 241, rsLopeta);

    mnuMuokkaa = valikko(this, "mnuMuokkaa", QStringLiteral("&Muokkaa"));
    // The common search has no handler here: rsEtsi reports its own errors.
    mnuEtsi = kutsu(mnuMuokkaa, "mnuEtsi", QStringLiteral("&Etsi ..."), [this] {
        KortistoRs = datSuoritukset->Recordset();
        HakuKonteksti = QStringLiteral("rssujaks");
        rsEtsi();
    });
    mnuAakkosta =
        kutsu(mnuMuokkaa, "mnuAakkosta", QStringLiteral("Järjestä ..."), [this] { se_aakkostaRs(*datSuoritukset); });
    mnuEurolaskin = kutsu(mnuMuokkaa, "mnuEurolaskin", QStringLiteral("E&urolaskin..."), [] { se_Eurolaskin(); });
    viiva(mnuMuokkaa, "mnuMuokkaaViiva1");
    mnuKopioiLeikepoydalle = kutsu(mnuMuokkaa, "mnuKopioiLeikepoydalle", QStringLiteral("&Kopioi leikepöydälle"), [this] {
        // A clone: the list's current row stays where it is.
        jet::Recordset kopio = datSuoritukset->Recordset().Clone();
        se_RsLeikepoydalle(kopio);
    });
    viiva(mnuMuokkaa, "mnuMuokkaaViiva2");
    mnuNaytaKaikkiSarat = kutsu(mnuMuokkaa, "mnuNaytaKaikkiSarat", QStringLiteral("&Näytä kaikki sarat"),
                                [this] { se_AvaaGridSarat(*this); });

    mnuTulosta = valikko(this, "mnuTulosta", QStringLiteral("T&ulosta"), 89);
    mnuTulostaLuettelo = suojattuKutsu(mnuTulosta, "mnuTulostaLuettelo", QStringLiteral("&Luettelo"), 245,
                                       SuoritustenLuetteloPaperille);

    mnuTyovaihe = valikko(this, "mnuTyovaihe", QStringLiteral("Työ&vaihe"));
    mnuTyovaiheAsiakaskortisto = suojattuKutsu(mnuTyovaihe, "mnuTyovaiheAsiakaskortisto",
                                               QStringLiteral("&Asiakaskortisto"), 249,
                                               ilmanKasittelijaa::VaihdaAsiakaskortistoon, 26);
    mnuTyovaiheTuotekortisto = suojattuKutsu(mnuTyovaihe, "mnuTyovaiheTuotekortisto", QStringLiteral("&Tuotekortisto"),
                                             251, ilmanKasittelijaa::VaihdaTuotekortistoon, 41);
    mnuTyovaiheLaskunsyotto = suojattuKutsu(mnuTyovaihe, "mnuTyovaiheLaskunsyotto", QStringLiteral("&Laskunsyöttö"),
                                            250, ilmanKasittelijaa::VaihdaLaskunSyottoon, 55);
    mnuTyovaihePika = valikko(mnuTyovaihe, "mnuTyovaihePika", QStringLiteral("&Pikakortisto"));
    mnuPikakortistoTasta = kutsu(mnuTyovaihePika, "mnuPikakortistoTasta",
                                 QStringLiteral("&Tästä laskutustietokannasta..."), VaihdaPikakortistoonTasta);
    mnuPikakortistoValitusta = kutsu(mnuTyovaihePika, "mnuPikakortistoValitusta",
                                     QStringLiteral("&Valitusta tietokannasta..."), VaihdaPikakortistoonValitusta);

    mnuYritys = valikko(this, "mnuYritys", QStringLiteral("&Yritys"));
    mnuYritysVaihdaTietokanta = suojattuKutsu(mnuYritys, "mnuYritysVaihdaTietokanta",
                                              QStringLiteral("Vaihda &tietokanta"), 252,
                                              ilmanKasittelijaa::VaihdaTietokantaa);
    mnuYritysVaihdaYritys = suojattuKutsu(mnuYritys, "mnuYritysVaihdaYritys", QStringLiteral("Vaihda &yritys"), 253,
                                          ilmanKasittelijaa::VaihdaYritysta);

    mnuIkkuna = valikko(this, "mnuIkkuna", QStringLiteral("&Ikkuna"));
    mnuIkkuna->setWindowList(true);
    mnuIkkunaLimittain = suojattuKutsu(mnuIkkuna, "mnuIkkunaLimittain", QStringLiteral("&Limittäin"), 220,
                                       [] { jarjesta(forms::vbCascade); });
    mnuIkkunaVierekkain = suojattuKutsu(mnuIkkuna, "mnuIkkunaVierekkain", QStringLiteral("&Vierekkäin"), 221,
                                        [] { jarjesta(forms::vbTileHorizontal); });
    mnuIkkunaJarjesta = suojattuKutsu(mnuIkkuna, "mnuIkkunaJarjesta", QStringLiteral("&Järjestä kuvakkeet"), 219,
                                      [] { jarjesta(forms::vbArrangeIcons); });

    mnuOhje = valikko(this, "mnuOhje", QStringLiteral("&Ohje"));
    mnuOhjeAihe = kutsu(mnuOhje, "mnuOhjeAihe", QStringLiteral("Tästä &aiheesta"), OhjeAihe);
    mnuOhjeSisallys = kutsu(mnuOhje, "mnuOhjeSisallys", QStringLiteral("&Sisällys"), [this] { OhjeSisallys(*this); });
    mnuOhjeEtsi = kutsu(mnuOhje, "mnuOhjeEtsi", QStringLiteral("&Etsi ohje aiheesta..."), [this] { OhjeEtsi(*this); });
    mnuOhjeOhje = kutsu(mnuOhje, "mnuOhjeOhje", QStringLiteral("&Ohjeen käyttö"), [this] { OhjeOhje(*this); });
    viiva(mnuOhje, "mnuOhjeViiva1");
    mnuOhjeTietoja = suojattuKutsu(mnuOhje, "mnuOhjeTietoja", QStringLiteral("&Tietoja Kolvek Laskutuksesta..."), 239,
                                   [] { NaytaTietoja(); });
}

void frmSuoritukset::Form_Load()
{
    suojattu(216, Lomake, "Form_Load", OsoitinPalautetaan, [this] {
        AlustaLomake(*this);
        mnuTyovaihe->setVisible(TyovaiheetKaytossa != 0);
        mnuYritys->setVisible(TyovaiheetKaytossa != 0);
        AsetteleNakymaikkuna(*this, *SSPanel1, *grdSuoritukset, *Summapaneelit);
    });
}

void frmSuoritukset::Form_Resize()
{
    suojattu(4069, Lomake, "Form_Resize", OsoitinPalautetaan,
             [this] { AsetteleNakymaikkuna(*this, *SSPanel1, *grdSuoritukset, *Summapaneelit); });
}

void frmSuoritukset::grdSuoritukset_ColResize(int, int&)
{
    suojattu(4068, Lomake, "grdSuoritukset_ColResize", OsoitinPalautetaan, [this] { Summapaneelit->place(); });
}

} // namespace kolvek

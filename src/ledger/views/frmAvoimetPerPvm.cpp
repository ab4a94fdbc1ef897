#include "ledger/views/frmAvoimetPerPvm.h"

#include "ledger/lists/korstulosta.h"
#include "ledger/model/rsyleiset.h"
#include "ledger/views/nakymaikkuna.h"
#include "platform/forms/containers.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/mdi.h"
#include "platform/forms/menu.h"
#include "platform/forms/sumpanels.h"
#include "platform/jet/database.h"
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

const char* const Lomake = "frmAvoimetPerPvm";

forms::MenuItem* paavalikko(forms::Form& ikkuna, const char* nimi, const QString& otsikko)
{
    auto* m = new forms::MenuItem(&ikkuna, QString::fromLatin1(nimi));
    m->setCaption(otsikko);
    return m;
}

forms::MenuItem* valikko(forms::MenuItem* ylempi, const char* nimi, const QString& otsikko)
{
    auto* m = new forms::MenuItem(ylempi, QString::fromLatin1(nimi));
    m->setCaption(otsikko);
    return m;
}

// An item whose routine handles its own errors (or, as "Etsi", has none).
forms::MenuItem* kutsu(forms::MenuItem* ylempi, const char* nimi, const QString& otsikko, std::function<void()> tehtava)
{
    forms::MenuItem* m = valikko(ylempi, nimi, otsikko);
    m->Click += std::move(tehtava);
    return m;
}

// An item with a handler of its own: the call sites are those of the main
// window's item of the same name, reported under this window.
forms::MenuItem* suojattuKutsu(forms::MenuItem* ylempi, const char* nimi, const QString& otsikko, int kutsurivi,
                               std::function<void()> tehtava)
{
    const QString rutiini = QString::fromLatin1(nimi) + QStringLiteral("_Click");
    return kutsu(ylempi, nimi, otsikko, [kutsurivi, rutiini, tehtava = std::move(tehtava)] {
        suojattu(kutsurivi, Lomake, rutiini, OsoitinPalautetaan, tehtava);
    });
}

void jarjesta(int tapa)
{
    if (forms::MdiForm* paaikkuna = forms::MdiForm::current())
        paaikkuna->Arrange(tapa);
}

} // namespace

frmAvoimetPerPvm::frmAvoimetPerPvm() : Form(QStringLiteral("frmAvoimetPerPvm"))
{
    setMdiChild(true);
    setCaption(QStringLiteral("Avoimet laskut per pvm"));
    setClientSize(15600, 6000);

    datAvoimetPerPvm = new forms::DataControl(this, QStringLiteral("datAvoimetPerPvm"));
    datAvoimetPerPvm->setVisible(false);
    SSPanel1 = new forms::Panel(this, QStringLiteral("SSPanel1"));
    grdAvoimetPerPvm = new forms::DataGrid(SSPanel1, QStringLiteral("grdAvoimetPerPvm"));
    LisaaNakymanSarakkeet(*grdAvoimetPerPvm, {{"Asiakas", "zAsiakkaan nimi", 2487, false},
                                              {"As.no", "zAsiakasnumero", 1032, false},
                                              {"Ls.no", "zLaskunnumero", 1826, false},
                                              {"Laskun pvm", "zLaskun pvm", 1826, false},
                                              {"Eräpäivä", "zEräpäivä", 1693, false},
                                              {"Laskutettu", "zLaskutettu mk", 2090, true},
                                              {"Avoinna", "zAvoinna mk", 1693, true},
                                              {"Maksupäivä", "zMaksupäivä", 1826, false},
                                              {"Maksu", "zMaksu mk", 2090, true}});
    grdAvoimetPerPvm->setDataSource(datAvoimetPerPvm);
    pnlLaskutettu = UusiSummapaneeli(*this, QStringLiteral("pnlLaskutettu"));
    pnlAvoinna = UusiSummapaneeli(*this, QStringLiteral("pnlAvoinna"));
    Summapaneelit = new forms::ColumnPanels(*grdAvoimetPerPvm);
    Summapaneelit->attach(5, pnlLaskutettu);
    Summapaneelit->attach(6, pnlAvoinna);

    luoValikot();
    grdAvoimetPerPvm->ColResize.connect(this, &frmAvoimetPerPvm::grdAvoimetPerPvm_ColResize);
}

void frmAvoimetPerPvm::luoValikot()
{
    mnuTiedosto = paavalikko(*this, "mnuTiedosto", QStringLiteral("&Tiedosto"));
    mnuTiedostoLopeta = suojattuKutsu(mnuTiedosto, "mnuTiedostoLopeta", QStringLiteral("&Lopeta"), 241, rsLopeta);

    mnuMuokkaa = paavalikko(*this, "mnuMuokkaa", QStringLiteral("&Muokkaa"));
    mnuEtsi = kutsu(mnuMuokkaa, "mnuEtsi", QStringLiteral("&Etsi .."), [this] {
        KortistoRs = datAvoimetPerPvm->Recordset();
        HakuKonteksti = QStringLiteral("rsavopp");
        rsEtsi();
    });
    mnuAakkosta = kutsu(mnuMuokkaa, "mnuAakkosta", QStringLiteral("&Järjestä ..."),
                        [this] { se_aakkostaRs(*datAvoimetPerPvm); });
    mnuEurolaskin = kutsu(mnuMuokkaa, "mnuEurolaskin", QStringLiteral("Euro&laskin..."), [] { se_Eurolaskin(); });
    valikko(mnuMuokkaa, "mnuMuokkaaViiva1", QStringLiteral("-"));
    mnuKopioiLeikepoydalle = kutsu(mnuMuokkaa, "mnuKopioiLeikepoydalle", QStringLiteral("&Kopioi leikepöydälle"), [this] {
        // A clone: the list's current row stays where it is.
        jet::Recordset kopio = datAvoimetPerPvm->Recordset().Clone();
        se_RsLeikepoydalle(kopio);
    });
    valikko(mnuMuokkaa, "mnuMuokkaaViiva2", QStringLiteral("-"));
    mnuNaytaKaikkiSarat = kutsu(mnuMuokkaa, "mnuNaytaKaikkiSarat", QStringLiteral("&Näytä kaikki sarat"),
                                [this] { se_AvaaGridSarat(*this); });

    mnuTulosta = paavalikko(*this, "mnuTulosta", QStringLiteral("T&ulosta"));
    mnuTulostaLuettelo = kutsu(mnuTulosta, "mnuTulostaLuettelo", QStringLiteral("&Luettelo"),
                               AvoimetPerPvmLuetteloPaperille);

    mnuTyovaihe = paavalikko(*this, "mnuTyovaihe", QStringLiteral("Työ&vaihe"));
    suojattuKutsu(mnuTyovaihe, "mnuTyovaiheAsiakaskortisto", QStringLiteral("&Asiakaskortisto"), 249,
                  ilmanKasittelijaa::VaihdaAsiakaskortistoon);
    suojattuKutsu(mnuTyovaihe, "mnuTyovaiheTuotekortisto", QStringLiteral("&Tuotekortisto"), 251,
                  ilmanKasittelijaa::VaihdaTuotekortistoon);
    suojattuKutsu(mnuTyovaihe, "mnuTyovaiheLaskunsyotto", QStringLiteral("&Laskunsyöttö"), 250,
                  ilmanKasittelijaa::VaihdaLaskunSyottoon);
    forms::MenuItem* pika = valikko(mnuTyovaihe, "mnuTyovaihePika", QStringLiteral("&Pikakortisto"));
    kutsu(pika, "mnuPikakortistoTasta", QStringLiteral("&Tästä laskutustietokannasta..."), VaihdaPikakortistoonTasta);
    kutsu(pika, "mnuPikakortistoValitusta", QStringLiteral("&Valitusta tietokannasta..."),
          VaihdaPikakortistoonValitusta);

    mnuYritys = paavalikko(*this, "mnuYritys", QStringLiteral("&Yritys"));
    suojattuKutsu(mnuYritys, "mnuYritysVaihdaTietokanta", QStringLiteral("Vaihda &tietokanta"), 252,
                  ilmanKasittelijaa::VaihdaTietokantaa);
    suojattuKutsu(mnuYritys, "mnuYritysVaihdaYritys", QStringLiteral("Vaihda &yritys"), 253,
                  ilmanKasittelijaa::VaihdaYritysta);

    mnuIkkuna = paavalikko(*this, "mnuIkkuna", QStringLiteral("&Ikkuna"));
    mnuIkkuna->setWindowList(true);
    suojattuKutsu(mnuIkkuna, "mnuIkkunaLimittain", QStringLiteral("&Limittäin"), 220,
                  [] { jarjesta(forms::vbCascade); });
    suojattuKutsu(mnuIkkuna, "mnuIkkunaVierekkain", QStringLiteral("&Vierekkäin"), 221,
                  [] { jarjesta(forms::vbTileHorizontal); });
    suojattuKutsu(mnuIkkuna, "mnuIkkunaJarjesta", QStringLiteral("&Järjestä kuvakkeet"), 219,
                  [] { jarjesta(forms::vbArrangeIcons); });

    mnuOhje = paavalikko(*this, "mnuOhje", QStringLiteral("&Ohje"));
    kutsu(mnuOhje, "mnuOhjeAihe", QStringLiteral("Tästä &aiheesta"), OhjeAihe);
    kutsu(mnuOhje, "mnuOhjeSisallys", QStringLiteral("&Sisällys"), [this] { OhjeSisallys(*this); });
    kutsu(mnuOhje, "mnuOhjeEtsi", QStringLiteral("&Etsi ohje aiheesta..."), [this] { OhjeEtsi(*this); });
    kutsu(mnuOhje, "mnuOhjeOhje", QStringLiteral("&Ohjeen käyttö"), [this] { OhjeOhje(*this); });
    valikko(mnuOhje, "mnuOhjeViiva1", QStringLiteral("-"));
    suojattuKutsu(mnuOhje, "mnuOhjeTietoja", QStringLiteral("&Tietoja Kolvek Laskutuksesta..."), 239,
                  [] { NaytaTietoja(); });
}

void frmAvoimetPerPvm::Form_Load()
{
    suojattu(216, Lomake, "Form_Load", OsoitinPalautetaan, [this] {
        AlustaLomake(*this);
        mnuTyovaihe->setVisible(TyovaiheetKaytossa != 0);
        mnuYritys->setVisible(TyovaiheetKaytossa != 0);
        AsetteleNakymaikkuna(*this, *SSPanel1, *grdAvoimetPerPvm, *Summapaneelit);
    });
}

void frmAvoimetPerPvm::Form_Resize()
{
    suojattu(4069, Lomake, "Form_Resize", OsoitinPalautetaan,
             [this] { AsetteleNakymaikkuna(*this, *SSPanel1, *grdAvoimetPerPvm, *Summapaneelit); });
}

// Every ledger change unloads the window and the next build makes its files
// anew: the window lets its result database go with it.
void frmAvoimetPerPvm::Form_Unload(int&)
{
    jet::Database kanta = datAvoimetPerPvm->Database();
    datAvoimetPerPvm->setRecordSource(QString());
    datAvoimetPerPvm->setRecordset(jet::Recordset());
    if (kanta)
        kanta.Close();
}

void frmAvoimetPerPvm::grdAvoimetPerPvm_ColResize(int, int&)
{
    suojattu(4068, Lomake, "grdAvoimetPerPvm_ColResize", OsoitinPalautetaan, [this] { Summapaneelit->place(); });
}

} // namespace kolvek

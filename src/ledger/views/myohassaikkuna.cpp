/*
 * Carries what the paid-late windows share, while a MyohassaIkkunanKuvaus says where they differ.
 * The constructor builds the full set of columns, drops one for the one-customer form and attaches
 * the sum panels by the positions that result. It then passes the description's names, refresh key
 * and list routine to the shared menu builder. Load and resize lay out the panel, grid and sums
 * together; dragging a column edge moves only the sums.
 */
#include "ledger/views/myohassaikkuna.h"

#include "platform/forms/containers.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/sumpanels.h"
#include "shared/errors/virhesuoja.h"
#include "shell/startup/yleisrutiinit.h"

namespace kolvek {

MyohassaIkkuna::MyohassaIkkuna(const MyohassaIkkunanKuvaus& kuvaus)
    : Form(QString::fromLatin1(kuvaus.nimi))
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
        // Positions after the removed column have moved down by one: 1 is now the invoice number
        // (2 before) and 8 the days late (9 before). Set before the removal, these widths would
        // land on other columns.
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
    // The position of Laskutettu, from which the other sums are counted: the full list gives 4, 6,
    // 7, 8 and 10, the one-customer list 3, 5, 6, 7 and 9. The skipped offsets 1 and 5 are the
    // payment date and the days late, which have no sum.
    const int l = kuvaus.yksiAsiakas ? 3 : 4;
    Summapaneelit->attach(l, pnlLaskutettu);
    Summapaneelit->attach(l + 2, pnlSuoritusta);
    Summapaneelit->attach(l + 3, pnlYlikorkoa);
    Summapaneelit->attach(l + 4, pnlAvoinna);
    Summapaneelit->attach(l + 6, pnlKorko);

    // Summapaneelit has to exist by now, as the handler goes straight through it.
    grdMyohassaMaksetut->ColResize.connect(this, &MyohassaIkkuna::grdMyohassaMaksetut_ColResize);

    NakymanKuvaus k{kuvaus.nimi, kuvaus.hakusana};
    k.etsinNimi = kuvaus.etsiNimi;
    k.jarjesta = kuvaus.jarjestaOtsikko;
    k.ohjeet = true;
    // A deletion refreshes by the window's own key: the paid-late list is
    // asked again, the one-customer list keeps its rows.
    k.korjaaJaPoista = true;
    // Read as UTF-8 because the key can hold letters such as those of "Myöhässä maksetut";
    // fromLatin1, enough for the plain ASCII form name, would split each ö and ä in two.
    k.uudistusavain = QString::fromUtf8(kuvaus.uudistus);
    k.laskunTapahtumat = true;
    k.luettelo = kuvaus.luettelo;
    LuoNakymanValikot(*this, *this, *datMyohassaMaksetut, k);
}

void MyohassaIkkuna::Form_Load()
{
    // name() instead of a constant, since one handler body serves several windows and the report
    // should carry the actual one.
    suojattu(216, name(), "Form_Load", OsoitinPalautetaan, [this] {
        AlustaLomake(*this);
        NaytaNakymanVaihevalikot(*this);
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

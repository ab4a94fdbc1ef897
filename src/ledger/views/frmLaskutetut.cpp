/*
 * Shows a recordset in a read-only grid and, on request, a band of column sums under it. The sums
 * come from LaskeSummat, started from the menu or by setting the hidden label's caption to "2". It
 * loads one panel per field, shrinks the grid to make room, places the panels and then fills them,
 * and m_paneelitLadattu records that the band exists. From then on window and column resizes keep
 * grid and panels aligned. Printing, copying and searching hand the same recordset to shared
 * routines.
 */
#include "ledger/views/frmLaskutetut.h"

#include "ledger/views/nakymaikkuna.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/containers.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/menu.h"
#include "platform/forms/menuitems.h"
#include "platform/forms/msgbox.h"
#include "platform/jet/constants.h"
#include "platform/jet/recordset.h"
#include "platform/runtime/format.h"
#include "shared/errors/virhesuoja.h"
#include "shared/grids/lisays.h"
#include "shared/output/leikepoyta.h"
#include "shared/printing/rspaperille.h"
#include "shared/settings/sarakeleveydet.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/ikkunat.h"
#include "shell/startup/yleisrutiinit.h"

#include <functional>

namespace kolvek {

namespace {

const char* const Lomake = "frmLaskutetut";
// The sum band under the grid and the panels' place in it.
constexpr int Summakaista = 300;
// The gap between the grid's bottom edge and the top of the panels.
constexpr int PaneelinVali = 30;
// Where the first column begins, measured from the grid's left edge; the first panel's starting
// place in the constructor uses the same 260.
constexpr int Sarakkeiden0 = 260;
constexpr int PaneelinKorkeus = 275;

// Without a toiminto the item is made with no click handler.
forms::MenuItem* valikko(forms::MenuItem* ylempi, const char* nimi, const QString& otsikko,
                         std::function<void()> toiminto = {})
{
    auto* m = forms::newMenuItem(ylempi, QString::fromLatin1(nimi), otsikko);
    if (toiminto)
        m->Click += std::move(toiminto);
    return m;
}

// A missing recordset counts as zero fields, so loops over the panels need no test of their own.
int kenttienMaara(const jet::Recordset& rs)
{
    return rs.isNothing() ? 0 : rs.Fields().Count();
}

} // namespace

frmLaskutetut::frmLaskutetut() : Form(QStringLiteral("frmLaskutetut"))
{
    setMdiChild(true);
    setCaption(QStringLiteral("Laskutetut"));
    setClientSize(11000, 5000);

    dat = new forms::DataControl(this, QStringLiteral("dat"));
    dat->setVisible(false);
    grid = new forms::DataGrid(this, QStringLiteral("grid"));
    grid->move(0, 0, 11000, 4400);
    grid->setAllowAddNew(false);
    grid->setAllowUpdate(false);
    grid->setAllowDelete(false);
    grid->setDataSource(dat);
    // Element 0 is made here; lataaPaneelit() adds the others once the number of fields is known.
    forms::Panel* ensimmainen = pnlSumma.create(0, static_cast<QWidget*>(this));
    ensimmainen->setAlignment(forms::vbRightJustify);
    ensimmainen->setBevelOuter(forms::Panel::bvInset);
    // Two lines high: the sum and the line feed written after it, whose empty
    // line falls under the window's edge, so the sum stands in the band.
    ensimmainen->move(260, 4430, 1200, 2 * PaneelinKorkeus);
    lblSummat = new forms::Label(this, QStringLiteral("lblSummat"));
    // Set before the Change handler is connected further down, so this first text starts nothing.
    lblSummat->setCaption(QStringLiteral("lblNäytetäänköSummapaneelit:lblSummat"));
    lblSummat->move(0, 4750, 3000, 255);
    lblSummat->setVisible(false);
    CommonDialog1 = new forms::CommonDialog(this, QStringLiteral("CommonDialog1"));

    mnuTiedosto = forms::newMenuItem(this, "mnuTiedosto", QStringLiteral("&Tiedosto"));
    mnuSulje = valikko(mnuTiedosto, "mnuSulje", QStringLiteral("&Sulje"), [this] { forms::Unload(*this); });
    mnuTulosta = forms::newMenuItem(this, "mnuTulosta", QStringLiteral("T&ulosta"));
    mnuPaperille = valikko(mnuTulosta, "mnuPaperille", QStringLiteral("&Paperille ..."),
                           [this] { mnuPaperille_Click(); });
    mnuLeikepoydalle = valikko(mnuTulosta, "mnuLeikepoydalle", QStringLiteral("&Leikepöydälle"),
                               [this] { mnuLeikepoydalle_Click(); });
    mnuMuokkaa = forms::newMenuItem(this, "mnuMuokkaa", QStringLiteral("&Muokkaa"));
    mnuEtsi = valikko(mnuMuokkaa, "mnuEtsi", QStringLiteral("&Etsi"), [this] { mnuEtsi_Click(); });
    mnuJarjesta = valikko(mnuMuokkaa, "mnuJarjesta", QStringLiteral("&Järjestä ..."), [this] { se_aakkostaRs(*dat); });
    // Hidden from the start and never shown.
    mnuPnlN = valikko(mnuMuokkaa, "mnuPnlN", QStringLiteral("Paneelit näkyviin"), [this] { lataaPaneelit(); });
    mnuPnlN->setVisible(false);
    mnuLaskeSummat = valikko(mnuMuokkaa, "mnuLaskeSummat", QStringLiteral("Laske summat"), [this] { LaskeSummat(); });
    mnuAvaaSarat = valikko(mnuMuokkaa, "mnuAvaaSarat", QStringLiteral("&Näytä kaikki sarat"),
                           [this] { se_AvaaGridSarat(*this); });
    mnuOhjeP = forms::newMenuItem(this, "mnuOhjeP", QStringLiteral("&Ohje"));
    mnuohje = valikko(mnuOhjeP, "mnuohje", QStringLiteral("&Ohje"), [this] { OhjeSisallys(*this); });
    mnuTietoja = valikko(mnuOhjeP, "mnuTietoja", QStringLiteral("&Tietoja"), [] { NaytaTietoja(); });

    lblSummat->Change.connect(this, &frmLaskutetut::lblSummat_Change);
    grid->ColResize.connect(this, &frmLaskutetut::grid_ColResize);
}

void frmLaskutetut::Form_Load()
{
    AlustaLomake(*this);
}

// Before the sums are asked for, the grid may fill the window to its edges. Afterwards room must
// be left for the band, which is what sovitaGridi() does.
void frmLaskutetut::Form_Resize()
{
    if (m_paneelitLadattu)
        sovitaGridi();
    else
        se_VenytaReunoihin(*grid, *this);
}

// The label works as a switch for outside code: the caption "2" starts the summing and other texts
// are ignored.
void frmLaskutetut::lblSummat_Change()
{
    if (lblSummat->caption() == QLatin1String("2"))
        LaskeSummat();
}

void frmLaskutetut::grid_ColResize(int, int&)
{
    sijoitaPaneelit();
}

// The order matters. The panels must be loaded before they are touched, sovitaGridi() sets their
// top, and sijoitaPaneelit() keeps that top while setting left edge and width.
void frmLaskutetut::LaskeSummat()
{
    lataaPaneelit();
    sovitaGridi();
    sijoitaPaneelit();
    taytaPaneelit();
}

void frmLaskutetut::lataaPaneelit()
{
    if (m_paneelitLadattu)
        return;
    // The number of fields is read once, on the first call, so the recordset must be in place with
    // its columns by then. Counting starts from 1 because the constructor made element 0.
    const int n = kenttienMaara(dat->Recordset());
    for (int i = 1; i < n; ++i)
        pnlSumma.load(i);
    m_paneelitLadattu = true;
}

// With a client height of 5000 and the grid at top 0, the grid becomes 5000 - 0 - 300 = 4700 high
// and the panels go to 4700 + 30 = 4730.
void frmLaskutetut::sovitaGridi()
{
    const int leveys = scaleWidth();
    const int korkeus = scaleHeight();
    // A window too small to reach the grid's corner leaves the grid's size as it was, and qMax
    // keeps the height from going negative in a very low one.
    if (grid->left() < leveys && grid->top() < korkeus)
        grid->move(grid->left(), grid->top(), leveys - grid->left(),
                   qMax(0, korkeus - grid->top() - Summakaista));
    const int ylareuna = grid->top() + grid->height() + PaneelinVali;
    for (int i : pnlSumma.indexes())
        pnlSumma.at(i)->setTop(ylareuna);
}

void frmLaskutetut::sijoitaPaneelit()
{
    // Column widths can change before any sums are asked for, when the panels for the later
    // columns do not exist yet.
    if (!m_paneelitLadattu)
        return;
    const jet::Recordset rs = dat->Recordset();
    // The smaller count keeps the index valid for both fields and grid columns. It is 0 without a
    // recordset, so rs is not read in the loop.
    const int n = qMin(kenttienMaara(rs), grid->columnCount());
    // x is the left edge of the current column. Starting at 260, a text column 1000 wide moves it
    // to 1260; a Double column 1200 wide then gets its panel at 1260 with width 1190, and x goes
    // on to 2460.
    int x = grid->left() + Sarakkeiden0;
    for (int i = 0; i < n; ++i) {
        forms::Panel* p = pnlSumma.at(i);
        const forms::GridColumn& sarake = grid->Columns(i);
        if (!sarake.visible()) {
            // A hidden column takes no room, so x stays where it is for the next one.
            p->setVisible(false);
            continue;
        }
        const int sarakkeenLeveys = qRound(sarake.width());
        if (rs.Fields().Item(i).Type() == jet::dbDouble) {
            p->move(x, p->top(), qMax(0, sarakkeenLeveys - 10), p->height());
            p->setVisible(true);
        } else {
            p->setVisible(false);
        }
        // Added for columns without a sum too, since they still take up width.
        x += sarakkeenLeveys;
    }
}

// Sums each Double field over all rows and writes the result to the panel with the field's index.
// The panels must already be loaded.
void frmLaskutetut::taytaPaneelit()
{
    const jet::Recordset rs = dat->Recordset();
    if (rs.isNothing())
        return;
    kasitellen(
        [&] {
            // The rows are walked in a clone, which has its own current row, so the row selected
            // in the grid does not move.
            jet::Recordset kopio = rs.Clone();
            const int n = kopio.Fields().Count();
            for (int i = 0; i < n; ++i) {
                if (kopio.Fields().Item(i).Type() != jet::dbDouble)
                    continue;
                // Starts from zero for each column, and the clone is read through again from its
                // first row. An empty recordset skips the reading and shows a zero sum.
                double summa = 0;
                if (kopio.RecordCount() > 0) {
                    kopio.MoveFirst();
                    while (!kopio.Eof()) {
                        summa += kopio.Fields().Item(i).Value().toDouble();
                        kopio.MoveNext();
                    }
                }
                pnlSumma.at(i)->setCaption(vb::Format(summa, QStringLiteral("### ### ##0.00")) + u'\n');
            }
        },
        [] {
            // A Null in a summed column ends the summing: the panels filled
            // so far keep their sums.
            if (vb::Err().Number == 3071)
                forms::MsgBox(QStringLiteral("Pulma 3071. Aineistossasi saattaa olla tyhjä rivi tms. Valitse "
                                             "Näytä|Kaikki reskontratapahtumat ja korjaa tilanne."));
        });
}

void frmLaskutetut::mnuPaperille_Click()
{
    jet::Recordset rs = dat->Recordset();
    QString otsikot;
    // In a euro company the headings are rewritten: a field "Avoinna mk" is headed "Avoinna euro;"
    // and other names are kept, each followed by a semicolon. Otherwise otsikot stays empty.
    if (YrityksenRahayksikko == QLatin1String("EURO")) {
        const jet::Fields kentat = rs.Fields();
        for (int i = 0; i < kentat.Count(); ++i) {
            const QString nimi = kentat.Item(i).Name();
            otsikot += (nimi.endsWith(QLatin1String("mk")) ? nimi.chopped(2) + QStringLiteral("euro") : nimi) + u';';
        }
    }
    QString leveydet;
    QString koodit;
    se_RsPaperilleEiAlatekstia(rs, caption(), QString(), QString(), otsikot, leveydet, koodit, QString(), 8,
                               QString());
}

void frmLaskutetut::mnuLeikepoydalle_Click()
{
    jet::Recordset rs = dat->Recordset();
    se_RsLeikepoydalle(rs);
}

void frmLaskutetut::mnuEtsi_Click()
{
    suojattu(52, Lomake, "mnuEtsi_Click", OsoitinPalautetaan, [this] {
        // rsEtsi() takes no arguments, so the recordset and the search context must be set in
        // these shared variables before the call.
        KortistoRs = dat->Recordset();
        HakuKonteksti = QStringLiteral("laskutus");
        rsEtsi();
    });
}

} // namespace kolvek

/*
 * Builds the invoice entry window, connects its controls to the routines that do the work, and
 * gives it its first contents when it loads. The constructor creates the header grids, the type
 * buttons, the row grid and the sum panels, then has luoKomennot add the buttons, labels, data
 * controls and tab order that build on them. The header grids hold no data themselves: they read
 * and write program-state arrays through callbacks, while the row grid works through a data
 * control. Form_Load then chooses the document type, re-creates the arrays, binds the row grid and
 * numbers the document, in an order where later steps rely on earlier ones.
 */
#include "invoicing/entry/frmLasku.h"

#include "invoicing/entry/asiakirja.h"
#include "invoicing/entry/laskuikkuna.h"
#include "invoicing/entry/laskuvalikot.h"
#include "invoicing/entry/otsikkogridit.h"
#include "invoicing/header/asiakashaku.h"
#include "invoicing/header/otsikonmuokkaus.h"
#include "invoicing/newdata/uudettiedot.h"
#include "invoicing/rows/tuoterivigridi.h"
#include "invoicing/totals/viite.h"
#include "platform/forms/screen.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shell/startup/yleisrutiinit.h"

namespace kolvek {

namespace {

// The header grids show captions and values without headings or selectors.
void muotoileOtsikkogridi(forms::UnboundGrid& gridi, Otsikkogridi mika)
{
    gridi.setRecordSelectors(false);
    gridi.setColumnHeaders(false);
    // The captions fit their designed widths in the window's small type.
    gridi.setFontSize(7.5);
    // Column 0 holds the captions and column 1 the values, which is why the Alusta routines of the
    // header put the current cell at row 0, column 1.
    gridi.addColumn(0);
    gridi.addColumn(1);
    // The handler captures mika by value because it runs long after this function has returned.
    // The captured value is what ties each grid to its own array, as the same two routines serve
    // all the header grids.
    gridi.UnboundReadData += [mika](forms::RowBuffer& puskuri, const vb::Variant& alku, bool takaperin) {
        LueOtsikkorivit(mika, puskuri, alku, takaperin);
    };
    // An edit goes straight into the program-state array, so code that changes the array itself
    // has to refresh the grid for the change to show.
    gridi.UnboundWriteData += [mika](forms::RowBuffer& puskuri, const vb::Variant& kohta) {
        KirjoitaOtsikkorivi(mika, puskuri, kohta);
    };
}

// Makes one sum panel under the row grid. The left edge given here is a starting position;
// luoKomennot later attaches the panel to its grid column through Summaluukut.
forms::Panel* summapaneeli(forms::Form* lomake, const char* nimi, int vasen, int leveys)
{
    auto* p = new forms::Panel(lomake, QString::fromLatin1(nimi));
    p->setBevelOuter(forms::Panel::bvInset);
    p->setAlignment(1); // right
    // The panels are as narrow as their columns: a sum in the thousands is
    // drawn smaller rather than losing its first digits.
    p->setFitCaption(true);
    // Top 7125 and height 275 are repeated in the setBand call of luoKomennot, so change both
    // places together.
    p->move(vasen, 7125, leveys, 275);
    return p;
}

} // namespace

// The order matters: the grids and panels come first because luoKomennot takes their pointers for
// Summaluukut and the tab order. The connecting calls follow luoKomennot, since cmdVieAs and the
// other command buttons do not exist before it.
frmLasku::frmLasku() : Form(QStringLiteral("frmLasku"))
{
    setMdiChild(true);
    setCaption(QStringLiteral("Laskun syöttö"));
    setClientSize(13500, 7500);
    setKeyPreview(true);

    Label1 = new forms::Label(this, QStringLiteral("Label1"));
    Label1->setCaption(QStringLiteral("&As.no"));
    Label1->move(315, 165, 840, 255);
    txtAsno = new forms::TextBox(this, QStringLiteral("txtAsno"));
    txtAsno->move(315, 420, 840, 300);
    // The reference may hold the customer number.
    txtAsno->LostFocus.connect([this] {
        // Not while the window unloads: the routine would load it anew.
        if (forms::findForm(name()) == this && isLoaded() && visible())
            MuodostaViitenumero();
    });
    // The two pointer members are passed by reference and filled by the call, so the grid can be
    // formatted only after it.
    lisaaOtsikkogridi(pnlLaskOs, grdLaskOs, QStringLiteral("pnlLaskOs"), QStringLiteral("grdLaskOs"), 1275, 60, 3555,
                      1470);
    muotoileOtsikkogridi(*grdLaskOs, Otsikkogridi::LaskOs);

    Label2 = new forms::Label(this, QStringLiteral("Label2"));
    Label2->setCaption(QStringLiteral("Toim. &asno"));
    Label2->move(285, 1650, 960, 255);
    txtToimAsno = new forms::TextBox(this, QStringLiteral("txtToimAsno"));
    txtToimAsno->move(315, 1875, 855, 300);
    lisaaOtsikkogridi(pnlToimOs, grdToimOs, QStringLiteral("pnlToimOs"), QStringLiteral("grdToimOs"), 1290, 1650, 3555,
                      1470);
    muotoileOtsikkogridi(*grdToimOs, Otsikkogridi::ToimOs);

    lisaaOtsikkogridi(pnlOts1, grdOts1, QStringLiteral("pnlOts1"), QStringLiteral("grdOts1"), 4950, 60, 3000, 2205);
    muotoileOtsikkogridi(*grdOts1, Otsikkogridi::Ots1);
    lisaaOtsikkogridi(pnlOts2, grdOts2, QStringLiteral("pnlOts2"), QStringLiteral("grdOts2"), 4950, 2355, 3000, 765);
    muotoileOtsikkogridi(*grdOts2, Otsikkogridi::Ots2);
    lisaaOtsikkogridi(pnlOts3, grdOts3, QStringLiteral("pnlOts3"), QStringLiteral("grdOts3"), 1815, 3240, 3000, 765);
    muotoileOtsikkogridi(*grdOts3, Otsikkogridi::Ots3);
    lisaaOtsikkogridi(pnlOts4, grdOts4, QStringLiteral("pnlOts4"), QStringLiteral("grdOts4"), 4950, 3240, 3000, 765);
    muotoileOtsikkogridi(*grdOts4, Otsikkogridi::Ots4);
    lisaaOtsikkogridi(pnlSummat, grdSummat, QStringLiteral("pnlSummat"), QStringLiteral("grdSummat"), 8040, 60, 2550,
                      1485);
    muotoileOtsikkogridi(*grdSummat, Otsikkogridi::Summat);

    SSFrame1 = new forms::Frame(this, QStringLiteral("SSFrame1"));
    SSFrame1->move(8025, 1605, 2490, 885);
    // The type buttons are children of SSFrame1, so their positions count from the frame's corner
    // and not from the window's.
    optLasku = new forms::OptionButton(SSFrame1, QStringLiteral("optLasku"));
    optLasku->setCaption(QStringLiteral("Lasku"));
    optLasku->move(120, 180, 1000, 300);
    optKuitti = new forms::OptionButton(SSFrame1, QStringLiteral("optKuitti"));
    optKuitti->setCaption(QStringLiteral("Käteiskuitti"));
    optKuitti->move(120, 500, 1250, 300);
    optTilaus = new forms::OptionButton(SSFrame1, QStringLiteral("optTilaus"));
    optTilaus->setCaption(QStringLiteral("Tilaus"));
    optTilaus->move(1400, 180, 1000, 300);
    optLahete = new forms::OptionButton(SSFrame1, QStringLiteral("optLahete"));
    optLahete->setCaption(QStringLiteral("Lähete"));
    optLahete->move(1400, 500, 1000, 300);

    pnlTuoterivit = new forms::Panel(this, QStringLiteral("pnlTuoterivit"));
    pnlTuoterivit->move(315, 4410, 6585, 2595);
    // The hidden data control stands between the row grid and its records. It has no database yet
    // at this point; AlustaTuoteriviGridi binds it to the work database during the load.
    datTuoterivit = new forms::DataControl(pnlTuoterivit, QStringLiteral("datTuoterivit"));
    datTuoterivit->setVisible(false);
    grdTuoterivit = new forms::DataGrid(pnlTuoterivit, QStringLiteral("grdTuoterivit"));
    // The grid leaves a margin of 60 on each side of its panel: 6585 - 2 * 60 = 6465 wide and 2595
    // - 2 * 60 = 2475 high. Resizing the panel means resizing the grid as well.
    grdTuoterivit->move(60, 60, 6465, 2475);
    grdTuoterivit->setDataSource(datTuoterivit);
    grdTuoterivit->setAllowAddNew(true);
    grdTuoterivit->setAllowDelete(true);

    pnlMaaraYht = summapaneeli(this, "pnlMaaraYht", 2850, 645);
    pnlYhtMkYht = summapaneeli(this, "pnlYhtMkYht", 4785, 645);
    pnlAleMkYht = summapaneeli(this, "pnlAleMkYht", 6075, 645);
    pnlNtoMkYht = summapaneeli(this, "pnlNtoMkYht", 6720, 645);
    pnlAlvMkYht = summapaneeli(this, "pnlAlvMkYht", 8010, 645);
    pnlLoppusumma = summapaneeli(this, "pnlLoppusumma", 8655, 645);

    lblAvoimet = new forms::Label(this, QStringLiteral("lblAvoimet"));
    lblAvoimet->setCaption(QStringLiteral("Reskontrassa avoinna ja erääntyneenä"));
    lblAvoimet->move(8190, 3465, 4605, 465);
    // Shown by the customer look-up when the customer has open invoices.
    lblAvoimet->setVisible(false);

    // Has to come before the connections to cmdVieAs and cmdTilaustenkasittelysta below, which
    // would otherwise go through pointers not yet set.
    luoKomennot();
    kytkeTapahtumat();
    KytkeTuoteriviGridi(*this);
    se_KytkeOtsikonTapahtumat(*this);
    se_KytkeAsiakashaunTapahtumat(*this);
    LuoLaskuvalikot(*this);
    // A press of the left button runs it at once; the click then finds the
    // number filled and does nothing more.
    cmdVieAs->Click.connect([] { PainettuVieKortistoon(); });
    cmdVieAs->MouseDown.connect([](int nappi, int, double, double) {
        if (nappi == 1)
            PainettuVieKortistoon();
    });
    cmdTilaustenkasittelysta->Click.connect([] { Movrasta(); });
}

void frmLasku::luoKomennot()
{
    const auto nappi = [](QWidget* sailio, const QString& nimi, const QString& teksti, int vasen, int yla,
                          int leveys, int korkeus) {
        auto* b = new forms::CommandButton(sailio, nimi);
        b->setCaption(teksti);
        b->move(vasen, yla, leveys, korkeus);
        return b;
    };
    const auto selite = [this](const QString& nimi, const QString& teksti, int vasen, int yla, int leveys,
                               int korkeus) {
        auto* l = new forms::Label(this, nimi);
        l->setCaption(teksti);
        l->move(vasen, yla, leveys, korkeus);
        return l;
    };
    cmdTyhjennaLaskOs = nappi(this, QStringLiteral("cmdTyhjennaLaskOs"), QStringLiteral("&X"), 765, 795, 405, 345);
    cmdVieAs = nappi(this, QStringLiteral("cmdVieAs"), QStringLiteral("vie kortistoon"), 90, 1200, 1080, 315);
    cmdTyhjennaToimOs = nappi(this, QStringLiteral("cmdTyhjennaToimOs"), QStringLiteral("X"), 765, 2265, 405, 345);
    cmdTilaustenkasittelysta = nappi(this, QStringLiteral("cmdTilaustenkasittelysta"),
                                     QStringLiteral("Tilausten-   käsittelystä"), 45, 2670, 1125, 450);
    cmdTilaustenkasittelysta->setWordWrap(true);
    // The two fetch buttons of maintenance-contract rows sit under the
    // hand-over button; the installation decides whether they show.
    for (int i = 0; i <= 1; ++i) {
        forms::CommandButton* b = cmdHaeYpRivit.create(i, static_cast<QWidget*>(this));
        b->setCaption(QStringLiteral("HaeYp"));
        // Button 0 covers 45 to 600 and button 1 starts at 45 + 570 = 615, leaving a gap of 15
        // between them.
        b->move(45 + i * 570, 3165, 555, 300);
        b->setVisible(false);
        // Button 0 fetches the delivery customer's rows, button 1 the
        // billing customer's.
        b->Click += [i] {
            forms::setMousePointer(forms::vbHourglass);
            // The argument runs against the button index: button 0 passes 2 for the delivery
            // customer and button 1 passes 1 for the billing customer.
            QyYpLsHaeAsiakkaanKoodit(2 - i);
            forms::setMousePointer(forms::vbDefault);
        };
    }

    Label3 = selite(QStringLiteral("Label3"),
                    QStringLiteral("F8 = Haku tuotenumeron alun tai tuoteryhmän tai nimikkeen osan perusteella"), 315,
                    4140, 5640, 270);
    Label4 = selite(QStringLiteral("Label4"), QStringLiteral("F7 = Siirry uuden tuoterivin alkuun"), 6015, 4140, 2595,
                    270);
    lblRivi = selite(QStringLiteral("lblRivi"), QString(), 8715, 4125, 1335, 255);
    for (forms::Label* l : {Label3, Label4})
        l->setFontSize(7.5);
    // Labels lie on the window itself: a row panel dragged over them
    // covers them.
    for (forms::Label* l : {Label3, Label4, lblRivi})
        l->lower();

    lblAsiakkaanMuistio1 =
        selite(QStringLiteral("lblAsiakkaanMuistio1"), QStringLiteral("Asiakkaan muistio1:"), 10800, 120, 2145, 255);
    cmdTallennaMuistio1 = nappi(this, QStringLiteral("cmdTallennaMuistio1"),
                                QStringLiteral("Tallenna Muistio1-kenttään"), 11235, 420, 2745, 330);
    txtAsiakkaanMuistio1 = new forms::TextBox(this, QStringLiteral("txtAsiakkaanMuistio1"));
    txtAsiakkaanMuistio1->setMultiLine(true);
    txtAsiakkaanMuistio1->move(10680, 795, 2655, 2445);

    cmdTulosta = nappi(this, QStringLiteral("cmdTulosta"), QStringLiteral("Tulo&sta"), 8175, 2550, 1020, 375);
    // Printing in the cash-register form has no place on the window.
    cmdTulostaVr = nappi(this, QStringLiteral("cmdTulostaVr"), QStringLiteral("Tulosta vastarahassa"), 8175, 2550,
                         1020, 375);
    // It occupies exactly the same rectangle as cmdTulosta, so showing both at once would make one
    // cover the other.
    cmdTulostaVr->setVisible(false);
    cmdOmalomake = nappi(this, QStringLiteral("cmdOmalomake"), QStringLiteral("Omalomake..."), 9285, 2550, 1095, 375);
    cmdTallenna = nappi(this, QStringLiteral("cmdTallenna"), QStringLiteral("Talle&nna"), 8175, 2985, 1020, 375);
    cmdAvaa = nappi(this, QStringLiteral("cmdAvaa"), QStringLiteral("&Avaa..."), 9285, 2985, 1095, 375);

    const auto tietolahde = [this](const QString& nimi) {
        auto* d = new forms::DataControl(this, nimi);
        d->setVisible(false);
        return d;
    };
    datSaveOts = tietolahde(QStringLiteral("datSaveOts"));
    datSaveRivit = tietolahde(QStringLiteral("datSaveRivit"));
    datSaveALV = tietolahde(QStringLiteral("datSaveALV"));
    datSaveResk = tietolahde(QStringLiteral("datSaveResk"));
    datLaskenta = tietolahde(QStringLiteral("datLaskenta"));
    CommonDialog1 = new forms::CommonDialog(this, QStringLiteral("CommonDialog1"));

    // The areas show raised while they have the focus.
    for (forms::Panel* p : {pnlLaskOs, pnlToimOs, pnlOts1, pnlOts2, pnlOts3, pnlOts4, pnlSummat, pnlTuoterivit})
        p->setBevelOuter(forms::Panel::bvInset);

    // Ties the sum panels to columns of the row grid, which must therefore exist already.
    Summaluukut = new forms::ColumnPanels(*grdTuoterivit);
    // The first number of each pair is the grid's column index, counted from 0. If the columns are
    // reordered, these pairs must follow, or a sum would stand under the wrong column.
    const std::pair<int, forms::Panel*> luukut[] = {{3, pnlMaaraYht}, {6, pnlYhtMkYht}, {8, pnlAleMkYht},
                                                    {9, pnlNtoMkYht}, {11, pnlAlvMkYht}, {12, pnlLoppusumma}};
    for (const auto& [sarake, paneeli] : luukut)
        Summaluukut->attach(sarake, paneeli);
    Summaluukut->setBand(7125, 275);

    // The customer's number and address first, then the header, the rows
    // and the rest; the load puts the delivery customer in its place.
    QList<forms::Control*> jarjestys = {Label1,  txtAsno, pnlLaskOs,     grdLaskOs, pnlOts1, grdOts1,
                                        pnlOts2, grdOts2, pnlOts3,       grdOts3,   pnlOts4, grdOts4,
                                        SSFrame1, optLasku, optKuitti, optTilaus, optLahete, pnlTuoterivit,
                                        grdTuoterivit};
    // The list position becomes the tab index, here 0 to 18. Label1 comes directly before txtAsno
    // because a label cannot take the focus: its access key passes it to the next control in the
    // order.
    for (int i = 0; i < jarjestys.size(); ++i)
        jarjestys.at(i)->setTabIndex(i);
    txtToimAsno->setTabIndex(36);
    grdToimOs->setTabIndex(37);
}

void frmLasku::lisaaOtsikkogridi(forms::Panel*& paneeli, forms::UnboundGrid*& gridi, const QString& paneelinNimi,
                                 const QString& gridinNimi, int vasen, int yla, int leveys, int korkeus)
{
    paneeli = new forms::Panel(this, paneelinNimi);
    paneeli->move(vasen, yla, leveys, korkeus);
    // The panel is just high enough for the array's rows and wide enough for
    // the two columns; its edge is the grid's border, so the grid's own frame
    // reaches a pixel past it and the rows fit without scroll bars.
    gridi = new forms::UnboundGrid(paneeli, gridinNimi);
    // The grid starts 15 outside the panel's corner and is 30 larger each way, so it reaches 15
    // past every edge: a panel of 3555 by 1470 gets a grid of 3585 by 1500.
    gridi->move(-15, -15, leveys + 30, korkeus + 30);
}

// Maps a type name to its button. The comparison is exact, including case, and an empty or unknown
// name falls through to the invoice button, so the result is never a missing choice.
forms::OptionButton* frmLasku::tyyppinappi(const QString& tyyppi) const
{
    if (tyyppi == QLatin1String("kuitti"))
        return optKuitti;
    if (tyyppi == QLatin1String("tilaus"))
        return optTilaus;
    // This name holds a letter outside ASCII, so it cannot use QLatin1String like the others: the
    // UTF-8 bytes of the source would be read as two Latin-1 characters and never match.
    if (tyyppi == QStringLiteral("lähete"))
        return optLahete;
    return optLasku;
}

// Checks the button with TyyppinapitOhitetaan raised, so that code testing the flag can tell this
// choice from the user's. The flag ends false whatever it was before, so calls must not be nested
// inside another stretch that needs it raised.
void frmLasku::valitseTyyppinappi(const QString& tyyppi)
{
    TyyppinapitOhitetaan = true;
    tyyppinappi(tyyppi)->setValue(true);
    TyyppinapitOhitetaan = false;
}

void frmLasku::Form_Load()
{
    suojattu(4700, "frmLasku", "Form_Load", OsoitinPalautetaan, [this] {
        AlustaLomake(*this);
        // Comes first among the document steps because the numbering at the end goes by the
        // checked button.
        valitseTyyppinappi(AsiakirjaTyyppi);
        AsetaAsennuksenKomennot(*this);
        AlustaSummaGridi();
        AlustaOts1Gridi();
        AlustaOts2Gridi();
        // Writes the default lines if lasots34.oma is missing, before the captions and the
        // compact-layout setting of frmMaaritaOts34 are used below.
        LuoLisakenttienOletukset();
        AlustaOts3Gridi();
        AlustaOts4Gridi();
        // In the compact layout the two extra header panels disappear and the rows move up into
        // their space: the row panel's top goes from 4410 to 3700 and the labels above it to 3440.
        // The panel keeps its height, so its lower edge rises from 7005 to 6295.
        if (LisakentatPiilossa()) {
            pnlOts3->setVisible(false);
            pnlOts4->setVisible(false);
            for (forms::Label* l : {Label3, Label4, lblRivi})
                l->setTop(3440);
            pnlTuoterivit->setTop(3700);
        }
        AlustaLaskOsGridi();
        AlustaToimOsGridi();
        AlustaTuoteriviGridi();
        // Follows AlustaTuoteriviGridi, which sets the column widths and visibility that the sum
        // panels' places depend on.
        SijoitaSummaluukut();
        // Runs after the header arrays are re-created, since those calls reset their values and
        // would wipe out anything entered earlier.
        AsetaValitunTyypinNumero();
        AlustaLaskuvalikot(*this);
        AsetaMuistionOtsikot(*this);
        AsetaToimitusasiakkaanSarkainjarjestys(*this);
    });
}

} // namespace kolvek

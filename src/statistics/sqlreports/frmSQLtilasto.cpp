/*
 * Builds the window where a user writes an SQL statement with up to three questions, runs it into
 * a grid, and copies, totals, prints or saves the result. The constructor makes the controls and
 * menus in code, gives the form to SQLAloitusasettelu and connects the events last. The handlers
 * hold almost no logic: nearly all pass the form itself to a free function that works on its
 * controls. Form_Load later fills the form, and picking a slot in cboKysely or a change in the
 * hidden lblAction starts work through the guarded handlers at the end.
 */
#include "statistics/sqlreports/frmSQLtilasto.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/containers.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/lists.h"
#include "platform/forms/menu.h"
#include "platform/forms/menuitems.h"
#include "shared/errors/virhesuoja.h"
#include "shared/system/ikkunat.h"
#include "statistics/sqlreports/sqlajo.h"
#include "statistics/sqlreports/sqlikkuna.h"
#include "statistics/sqlreports/sqlkyselypaikat.h"
#include "statistics/sqlreports/sqltulosteet.h"

namespace kolvek {

namespace {

// Every button gets the same height, 375, so a row needs only matching y values. nimi is read as
// Latin-1, while teksti is already a QString and may hold any letters.
forms::CommandButton* painike(forms::Form* f, const char* nimi, const QString& teksti, int x, int y, int leveys)
{
    auto* b = new forms::CommandButton(f, QString::fromLatin1(nimi));
    b->setCaption(teksti);
    b->move(x, y, leveys, 375);
    return b;
}

// The position here is the element number of mnuLista and the number handed to
// PikalistaTulostimelle, so reordering the texts changes what each choice prints. Index 5, "Lista
// V&aakaan fonttikoolla 8", calls it with 5. The & stands before a different letter in each text,
// which keeps the eight access keys apart.
const char* const Listat[8] = {"&Lista fonttikoolla 10",       "L&ista fonttikoolla  8",
                               "Li&sta fonttikoolla 12",       "Lis&ta fonttikoolla 14",
                               "Lista &vaakaan fonttikoolla 10", "Lista V&aakaan fonttikoolla 8",
                               "Lista Vaa&kaan fonttikoolla 12", "Lista vaakaa&n fonttikoolla 14"};

} // namespace

frmSQLtilasto::frmSQLtilasto() : Form(QStringLiteral("frmSQLtilasto"))
{
    setCaption(QStringLiteral("Raportointi - SQLTilasto"));
    setClientSize(SQLIkkunanLeveys, 8400);

    dat = new forms::DataControl(this, QStringLiteral("dat"));
    dat->setCaption(QStringLiteral("dat"));
    dat->move(7920, 4260, 4560, 360);
    // The user's own statement never writes: the database is opened read
    // only, so a card file reached through IN '%91' is read only as well.
    dat->setReadOnly(true);
    grid = new forms::DataGrid(this, QStringLiteral("grid"));
    // Taking the left margin off twice leaves an equal margin on the right.
    grid->move(SQLGridinVasen, SQLSuunnitteluGridinYla, SQLIkkunanLeveys - 2 * SQLGridinVasen, 2800);
    grid->setRecordSelectors(false);
    // The grid only shows rows; adding, changing and deleting are all off, in line with the
    // read-only data control it is bound to below.
    grid->setAllowAddNew(false);
    grid->setAllowUpdate(false);
    grid->setAllowDelete(false);
    grid->setDataSource(dat);

    // The slot file's order: the answer rule, the name, questions 3 and 2,
    // the statement, the slot list, question 1.
    fraVastaukset = new forms::Frame(this, QStringLiteral("fraVastaukset"));
    fraVastaukset->setCaption(QStringLiteral("Vastauksien käsittely"));
    fraVastaukset->move(7920, 1380, 4560, 1380);
    // The three choices have the frame as parent, so their positions count from its corner: the
    // last one ends at 1020 + 300 = 1320, inside the frame's height of 1380.
    optTallenna = new forms::OptionButton(fraVastaukset, QStringLiteral("optTallenna"));
    optTallenna->setCaption(QStringLiteral("Sijoitetaan vastaukset oletusarvoiksi tallentaen"));
    optTallenna->move(120, 300, 4380, 300);
    optSijoita = new forms::OptionButton(fraVastaukset, QStringLiteral("optSijoita"));
    optSijoita->setCaption(QStringLiteral("Sijoitetaan vastaukset oletusarvoiksi tallentamatta"));
    optSijoita->move(120, 660, 4380, 300);
    optSailyta = new forms::OptionButton(fraVastaukset, QStringLiteral("optSailyta"));
    optSailyta->setCaption(QStringLiteral("Säilytetään vastausten oletusarvot"));
    optSailyta->move(120, 1020, 4380, 300);

    lblOtsikko = new forms::Label(this, QStringLiteral("lblOtsikko"));
    lblOtsikko->setCaption(QStringLiteral("&Raportin nimi:"));
    lblOtsikko->move(120, 150, 1300, 255);
    txtOtsikko = new forms::TextBox(this, QStringLiteral("txtOtsikko"));
    txtOtsikko->move(1440, 120, 4200, 300);
    // Elements 2 and 1 are made here and element 0 only after the slot list, to keep the order
    // given above. The loop further down merely places them, so all six must exist before it runs.
    txtVastaus.create(2, this);
    txtVastaus.create(1, this);
    txtKysymys.create(2, this);
    txtKysymys.create(1, this);
    txtKysely = new forms::TextBox(this, QStringLiteral("txtKysely"));
    txtKysely->setMultiLine(true);
    txtKysely->setScrollBars(forms::TextBox::vbVertical);
    txtKysely->move(SQLGridinVasen, 1380, 7680, 3360);
    cboKysely = new forms::ComboBox(this, QStringLiteral("cboKysely"));
    // A dropdown list lets the user pick an existing entry but not type a new one.
    cboKysely->setStyle(forms::ComboBox::vbComboDropdownList);
    cboKysely->move(5760, 120, 4200, 300);
    txtVastaus.create(0, this);
    txtKysymys.create(0, this);
    for (int q = 0; q < 3; ++q) {
        // Columns are 2700 wide at steps of 2760, leaving a gap of 60. For q = 2 the label,
        // question and answer start 5520 right of the grid's left edge, stacked at 450, 690 and
        // 990.
        const int x = SQLGridinVasen + q * 2760;
        lblKysymys.create(q, this)->move(x, 450, 2700, 240);
        txtKysymys(q)->move(x, 690, 2700, 285);
        txtVastaus(q)->move(x, 990, 2700, 285);
    }

    // Never shown to the user: the label serves as a trigger, since a change of its text raises
    // Change and so runs AloitaValikosta.
    lblAction = new forms::Label(this, QStringLiteral("lblAction"));
    lblAction->setVisible(false);
    // The buttons line up with the right edge of the frame and the data control: 10560 + 1920,
    // 10260 + 2220 and 7920 + 4560 all give 12480.
    cmdSuorita = painike(this, "cmdSuorita", QStringLiteral("&Suorita"), 10560, 480, 1920);
    cmdPoistu = painike(this, "cmdPoistu", QStringLiteral("&Poistu"), 10560, 900, 1920);
    cmdLue = painike(this, "cmdLue", QStringLiteral("&Lue lomake"), 7920, 2880, 2220);
    cmdTallenna = painike(this, "cmdTallenna", QStringLiteral("Tallenna"), 10260, 2880, 2220);
    cmdKentatMuistioon = painike(this, "cmdKentatMuistioon", QStringLiteral("Kentät Muistioon"), 7920, 3360, 2220);
    cmdOheisetMuistioon =
        painike(this, "cmdOheisetMuistioon", QStringLiteral("Oheiskortistot Muistioon"), 10260, 3360, 2220);

    forms::Panel* summa = pnlSaranSumma.create(0, this);
    summa->setBevelOuter(forms::Panel::bvInset);
    summa->setAlignment(forms::vbRightJustify);
    // 8400 repeats the client height set at the top of the constructor; change both together or
    // the panel loses its distance from the bottom edge.
    summa->move(SQLGridinVasen, 8400 - SQLSummanEtaisyys, 1215, 300);
    summa->setVisible(false);
    cdlTiedosto = new forms::CommonDialog(this, QStringLiteral("cdlTiedosto"));

    mnuTiedosto = forms::newMenuItem(this, "mnuTiedosto", QStringLiteral("&Tiedosto"));
    mnuTallennaCsv = forms::newMenuItem(mnuTiedosto, "mnuTallennaCsv", QStringLiteral("Tallenna &CSV tiedostoksi"));
    mnuPoistu = forms::newMenuItem(mnuTiedosto, "mnuPoistu", QStringLiteral("&Poistu"));
    mnuMuokkaa = forms::newMenuItem(this, "mnuMuokkaa", QStringLiteral("&Muokkaa"));
    mnuKopioi = forms::newMenuItem(mnuMuokkaa, "mnuKopioi", QStringLiteral("&Kopioi leikepöydälle"));
    mnuKopioiSummineen =
        forms::newMenuItem(mnuMuokkaa, "mnuKopioiSummineen",
                           QStringLiteral("Kopioi leikepöydälle laskien &Loppusummat"));
    mnuLaskeSarakeSummat =
        forms::newMenuItem(mnuMuokkaa, "mnuLaskeSarakeSummat", QStringLiteral("Laske sarakkeiden &summat yhteen"));
    mnuAvaaKaikkiSarat = forms::newMenuItem(mnuMuokkaa, "mnuAvaaKaikkiSarat", QStringLiteral("&Avaa kaikki sarat"));
    mnuTulosta = forms::newMenuItem(this, "mnuTulosta", QStringLiteral("T&ulosta"));
    mnuPikalista = forms::newMenuItem(mnuTulosta, "mnuPikalista", QStringLiteral("&Pikalistaus tulostimelle"));
    for (int e = 0; e < 8; ++e)
        mnuLista.create(e, mnuPikalista)->setCaption(QString::fromUtf8(Listat[e]));
    mnuOmatulosteet = forms::newMenuItem(mnuTulosta, "mnuOmatulosteet", QStringLiteral("&Omatuloste"));
    // Numbered from 1, unlike mnuLista, so the number in the caption is also the one passed on:
    // "Omatuloste 3" calls OmatulosteSQL with 3.
    for (int k = 1; k <= SQLOmiaTulosteita; ++k)
        mnuOmaTuloste.create(k, mnuOmatulosteet)->setCaption(QStringLiteral("Omatuloste ") + QString::number(k));
    mnuArkkitarrat = forms::newMenuItem(mnuTulosta, "mnuArkkitarrat", QStringLiteral("&Arkkitarrat"));
    mnuOmalomakkeet = forms::newMenuItem(mnuTulosta, "mnuOmalomakkeet", QStringLiteral("Oma&lomakkeet"));
    for (int k = 1; k <= SQLOmiaTulosteita; ++k)
        mnuOmaLomakeSQL1.create(k, mnuOmalomakkeet)->setCaption(QStringLiteral("Omalomake ") + QString::number(k));
    mnuAsetukset = forms::newMenuItem(this, "mnuAsetukset", QStringLiteral("&Asetukset"));
    mnuNaytaMaaritykset = forms::newMenuItem(mnuAsetukset, "mnuNaytaMaaritykset",
                                             QStringLiteral("&Määritä tämä kysely"));

    // Needs every control above to exist, and runs before the connections below, so nothing it
    // changes in the controls can set off those handlers.
    SQLAloitusasettelu(*this);

    cboKysely->Click.connect(this, &frmSQLtilasto::cboKysely_Click);
    lblAction->Change.connect(this, &frmSQLtilasto::lblAction_Change);
    cmdSuorita->Click += [this] { SuoritaSQL(*this); };
    cmdLue->Click += [this] { LueSQLLomake(*this); };
    cmdTallenna->Click += [this] { TallennaSQLLomake(*this); };
    cmdKentatMuistioon->Click += [this] { KentatValittuMuistioon(*this); };
    cmdOheisetMuistioon->Click += [] { OheiskortistotMuistioon(); };
    cmdPoistu->Click += [this] { forms::Unload(this); };
    mnuPoistu->Click += [this] { forms::Unload(this); };
    mnuNaytaMaaritykset->Click += [this] { NaytaMaaritykset(*this); };
    mnuLaskeSarakeSummat->Click += [this] { LaskeSarakeSummat(*this); };
    mnuAvaaKaikkiSarat->Click += [this] { AvaaKaikkiSarat(*this); };
    // The inner lambda copies e, because the click comes long after onEach has returned.
    mnuLista.onEach([this](forms::MenuItem& m, int e) { m.Click += [this, e] { PikalistaTulostimelle(*this, e); }; });
    mnuOmaTuloste.onEach([this](forms::MenuItem& m, int k) { m.Click += [this, k] { OmatulosteSQL(*this, k); }; });
    mnuOmaLomakeSQL1.onEach([this](forms::MenuItem& m, int k) { m.Click += [this, k] { OmalomakeSQL(*this, k); }; });
    mnuArkkitarrat->Click += [this] { ArkkitarratSQL(*this); };
    mnuKopioi->Click += [this] { KopioiSQLLeikepoydalle(*this, false); };
    mnuKopioiSummineen->Click += [this] { KopioiSQLLeikepoydalle(*this, true); };
    mnuTallennaCsv->Click += [this] { TallennaSQLCsv(*this); };
    // The total panels are children of the form, not of the grid, so they must be moved whenever a
    // column's geometry changes.
    QObject::connect(grid, &forms::GridBase::columnGeometryChanged, this,
                     [this] { PaivitaSarakkeidenSummaluukkujenSijainti(*this); });
}

// ladataan is true while AlustaSQLLomake runs. It is cleared outside the lambda, so the reset is
// also reached when suojattu takes in an error from the filling.
void frmSQLtilasto::Form_Load()
{
    ladataan = true;
    suojattu(3708, "frmSQLtilasto", "Form_Load", OsoitinPalautetaan, [&] {
        AlustaSQLLomake(*this);
    });
    ladataan = false;
}

// A stretch that fails is dropped without a message, and the next resize simply tries again.
void frmSQLtilasto::Form_Resize()
{
    nielaise("a window too small for the grid keeps the grid as it is",
             [&] { se_VenytaReunoihin2(*grid, *this); });
}

void frmSQLtilasto::cboKysely_Click()
{
    // A Click arriving while a slot is being read is dropped, so the reading cannot start another
    // ValitseSQLPaikka from within itself.
    if (luetaanPaikkaa)
        return;
    suojattu(3707, "frmSQLtilasto", "cboKysely_Click", OsoitinPalautetaan, [&] { ValitseSQLPaikka(*this); });
}

// The label's text is not examined here; any change leads to AloitaValikosta, which receives the
// whole form.
void frmSQLtilasto::lblAction_Change()
{
    suojattu(3709, "frmSQLtilasto", "lblAction_Change", OsoitinPalautetaan, [&] { AloitaValikosta(*this); });
}

} // namespace kolvek

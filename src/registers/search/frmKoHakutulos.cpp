/*
 * Shows a search result in a grid and lets the user choose a row or print and copy the rows. The
 * grid draws from the hidden data control datHakutulos; the choice and the outputs read that
 * control's set, which has to be attached before they run. Choosing passes the current row to
 * HakutulosValittu and unloads the window when it is accepted, while cancelling and closing hide
 * it. The list printout and the clipboard outputs work on clones, so that their moves leave the
 * grid's row alone.
 */
#include "registers/search/frmKoHakutulos.h"

#include "platform/forms/menuitems.h"
#include "platform/forms/msgbox.h"
#include "platform/runtime/error.h"
#include "registers/search/haku.h"
#include "registers/search/hakutulostus.h"
#include "shared/errors/virhesuoja.h"
#include "shared/output/leikepoyta.h"
#include "shared/printing/rspaperille.h"
#include "shared/settings/sarakeleveydet.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shell/startup/yleisrutiinit.h"

namespace kolvek {

namespace {

const char* const Lomake = "frmKoHakutulos";
// The window's handlers report under the call site of its Resize; the
// address list has a call site of its own.
constexpr int Kutsurivi = 113;
constexpr int OsoitteistonKutsurivi = 114;
// Twips: the button row above the grid's panel.
constexpr int PaneelinYla = 500;

// The three outputs of a label or list menu, without code.
void kolmeTulostetta(forms::MenuItem* yla, const char* etuliite)
{
    // The prefix makes the names unique: mnuOsoitteisto gives mnuOsoitteistoRuudulle and so on.
    // The screen output must stay first, since the constructor takes the address list's first item
    // as that command.
    const QString e = QString::fromLatin1(etuliite);
    forms::newMenuItem(yla, e + QStringLiteral("Ruudulle"), QStringLiteral("&Ruudulle"));
    forms::newMenuItem(yla, e + QStringLiteral("Paperille"), QStringLiteral("&Paperille"));
    forms::newMenuItem(yla, e + QStringLiteral("Tiedostoon"), QStringLiteral("&Tiedostoon..."));
}

} // namespace

frmKoHakutulos::frmKoHakutulos() : Form(QStringLiteral("frmKoHakutulos"))
{
    setCaption(QStringLiteral("Hakutulos"));
    setClientSize(9000, 4200);
    cmdValitse = new forms::CommandButton(this, QStringLiteral("cmdValitse"));
    cmdValitse->setCaption(QStringLiteral("&Valitse"));
    cmdValitse->move(60, 60, 1500, 375);
    cmdPeruuta = new forms::CommandButton(this, QStringLiteral("cmdPeruuta"));
    cmdPeruuta->setCaption(QStringLiteral("&Peruuta"));
    cmdPeruuta->move(1620, 60, 1500, 375);
    datHakutulos = new forms::DataControl(this, QStringLiteral("datHakutulos"));
    datHakutulos->setVisible(false);
    SSPanel1 = new forms::Panel(this, QStringLiteral("SSPanel1"));
    // The buttons end at 60 + 375 = 435, so a panel starting at 500 clears them; 4200 - 500 leaves
    // 3700 for the grid.
    SSPanel1->move(0, PaneelinYla, 9000, 4200 - PaneelinYla);
    grdHakutulos = new forms::DataGrid(SSPanel1, QStringLiteral("grdHakutulos"));
    grdHakutulos->move(0, 0, 9000, 4200 - PaneelinYla);
    // Rows can be neither added nor deleted in the grid, but cells can be edited, so a change
    // typed there goes to the set behind it.
    grdHakutulos->setAllowAddNew(false);
    grdHakutulos->setAllowDelete(false);
    grdHakutulos->setAllowUpdate(true);
    grdHakutulos->setDataSource(datHakutulos);

    mnuTiedosto = forms::newMenuItem(this, "mnuTiedosto", QStringLiteral("&Tiedosto"));
    mnuValitse = forms::newMenuItem(mnuTiedosto, "mnuValitse", QStringLiteral("&Valitse"));
    mnuSulje = forms::newMenuItem(mnuTiedosto, "mnuSulje", QStringLiteral("&Sulje"));

    mnuTulosta = forms::newMenuItem(this, "mnuTulosta", QStringLiteral("&Tulosta"));
    mnuPaperille = forms::newMenuItem(mnuTulosta, "mnuPaperille", QStringLiteral("&Paperille (listamuodossa)"));
    mnuRivitVierekkain =
        forms::newMenuItem(mnuTulosta, "mnuRivitVierekkain",
                           QStringLiteral("Rivit &vierekkäin, Kentät allekkain (N)"));
    mnuYksiRivi = forms::newMenuItem(mnuTulosta, "mnuYksiRivi",
                                     QStringLiteral("&Yksi rivi paperille (Kentät allekkain, A4)"));
    mnuKaikkiRivit = forms::newMenuItem(mnuTulosta, "mnuKaikkiRivit",
                                        QStringLiteral("&Kaikki rivit paperille (A4 per rivi)"));
    mnuLeikepoydalleLista =
        forms::newMenuItem(mnuTulosta, "mnuLeikepoydalleLista", QStringLiteral("&Leikepöydälle listamuodossa"));
    mnuLeikepoydalleKortit =
        forms::newMenuItem(mnuTulosta, "mnuLeikepoydalleKortit", QStringLiteral("Leikepöydälle korttimuodossa"));

    // The menus the design keeps hidden. Only the address list to the
    // screen has code, and it has no report component to open.
    mnuMuokkaa = forms::newMenuItem(this, "mnuMuokkaa", QStringLiteral("&Muokkaa"));
    forms::newMenuItem(mnuMuokkaa, "mnuEtsi", QStringLiteral("&Etsi ..."));
    forms::newMenuItem(mnuMuokkaa, "mnuJarjesta", QStringLiteral("&Järjestä ..."));
    // Hiding the top item takes its whole branch out of sight, so the items under it need no
    // hiding of their own.
    mnuMuokkaa->setVisible(false);

    mnuTiedosto2 = forms::newMenuItem(this, "mnuTiedosto2", QStringLiteral("&Tiedosto"));
    forms::newMenuItem(mnuTiedosto2, "mnuUusiKortisto", QStringLiteral("&Uusi kortisto..."));
    forms::newMenuItem(mnuTiedosto2, "mnuAvaaKortisto", QStringLiteral("&Avaa kortisto..."));
    forms::MenuItem* tallenna = forms::newMenuItem(mnuTiedosto2, "mnuTallennaHakutulos",
                                                   QStringLiteral("&Tallenna hakutulos"));
    forms::newMenuItem(tallenna, "mnuToiseksiKortistoksi", QStringLiteral("&Toiseksi kortistoksi..."));
    forms::newMenuItem(tallenna, "mnuDOSmuotoon", QStringLiteral("&DOS-muotoon..."));
    forms::newMenuItem(mnuTiedosto2, "mnuLopeta", QStringLiteral("&Lopeta"));
    mnuTiedosto2->setVisible(false);

    mnuTulosta2 = forms::newMenuItem(this, "mnuTulosta2", QStringLiteral("T&ulosta"));
    kolmeTulostetta(forms::newMenuItem(mnuTulosta2, "mnuTarrat37", QStringLiteral("&Tarrat (3x7)")), "mnuTarrat37");
    kolmeTulostetta(forms::newMenuItem(mnuTulosta2, "mnuTarratRata",
                                       QStringLiteral("&Tarrat (rata)")), "mnuTarratRata");
    mnuOsoitteisto = forms::newMenuItem(mnuTulosta2, "mnuOsoitteisto", QStringLiteral("&Osoitteisto"));
    kolmeTulostetta(mnuOsoitteisto, "mnuOsoitteisto");
    mnuOsoitteistoRuudulle = mnuOsoitteisto->items().first();
    mnuTulosta2->setVisible(false);

    // The button and the menu item share valitse, but cmdPeruuta and mnuSulje have separate
    // handlers: only peruuta may call LopetaAiemminKirjatut.
    cmdValitse->Click.connect(this, &frmKoHakutulos::valitse);
    mnuValitse->Click.connect(this, &frmKoHakutulos::valitse);
    cmdPeruuta->Click.connect(this, &frmKoHakutulos::peruuta);
    mnuSulje->Click.connect(this, &frmKoHakutulos::sulje);
    grdHakutulos->ColResize.connect(this, &frmKoHakutulos::grdHakutulos_ColResize);
    mnuPaperille->Click.connect(this, &frmKoHakutulos::mnuPaperille_Click);
    mnuRivitVierekkain->Click.connect(this, &frmKoHakutulos::mnuRivitVierekkain_Click);
    mnuYksiRivi->Click.connect(this, &frmKoHakutulos::mnuYksiRivi_Click);
    mnuKaikkiRivit->Click.connect(this, &frmKoHakutulos::mnuKaikkiRivit_Click);
    mnuLeikepoydalleLista->Click.connect(this, &frmKoHakutulos::mnuLeikepoydalleLista_Click);
    mnuLeikepoydalleKortit->Click.connect(this, &frmKoHakutulos::mnuLeikepoydalleKortit_Click);
    mnuOsoitteistoRuudulle->Click.connect(this, &frmKoHakutulos::mnuOsoitteistoRuudulle_Click);
}

void frmKoHakutulos::Form_Load()
{
    suojattu(Kutsurivi, Lomake, "Form_Load", OsoitinPalautetaan, [this] { AlustaLomake(*this); });
}

void frmKoHakutulos::Form_Resize()
{
    suojattu(Kutsurivi, Lomake, "Form_Resize", OsoitinPalautetaan, [this] {
        // At a height of 500 or less, as when the window is minimised, nothing would be left for
        // the panel, so the old sizes stay. The grid's place is counted from the panel's corner,
        // therefore 0, 0.
        if (scaleHeight() > PaneelinYla) {
            SSPanel1->move(0, PaneelinYla, scaleWidth(), scaleHeight() - PaneelinYla);
            grdHakutulos->move(0, 0, scaleWidth(), scaleHeight() - PaneelinYla);
        }
    });
}

// Closes the window only when the row is accepted. An error anywhere in the first block lands in
// the second, which puts the pointer back and asks for a row, with the error's text in
// parentheses.
void frmKoHakutulos::valitse()
{
    kasitellen(
        [this] {
            const jet::Recordset osuma = datHakutulos->Recordset();
            // Without a current row the searching window would be moved to
            // nothing: reading the row gives the database's own error.
            if (osuma.Eof() || osuma.Bof())
                (void)osuma(0).Value();
            if (!HakutulosValittu(osuma))
                return;
            // The widths are saved before Unload, while the grid still exists; with an empty name
            // for the context nothing is saved.
            const QString leveydet = HakutuloksenLeveydet(HakuKonteksti);
            if (!leveydet.isEmpty())
                se_TallennaGridLeveydet(*this, leveydet);
            forms::Unload(this);
        },
        [] {
            forms::setMousePointer(forms::vbDefault);
            forms::MsgBox(QStringLiteral("Valitse ensin rivi") + QLatin1Char('\n') + QLatin1Char('(')
                          + vb::Err().Description + QLatin1Char(')'));
        });
}

void frmKoHakutulos::peruuta()
{
    suojattu(Kutsurivi, Lomake, "cmdPeruuta_Click", OsoitinPalautetaan, [this] {
        // Needed in this one context only, and done before Hide, so that an error in it leaves the
        // window visible.
        if (HakuKonteksti == QLatin1String("kirjaa suoritus"))
            LopetaAiemminKirjatut();
        Hide();
    });
}

void frmKoHakutulos::sulje()
{
    suojattu(Kutsurivi, Lomake, "mnuSulje_Click", OsoitinPalautetaan, [this] { Hide(); });
}

// Resizing a hidden column is cancelled, as it could otherwise bring the column into view. The -1
// is Visual Basic's True; for a visible column peru keeps the value it came with.
void frmKoHakutulos::grdHakutulos_ColResize(int sarake, int& peru)
{
    suojattu(Kutsurivi, Lomake, "grdHakutulos_ColResize", OsoitinPalautetaan, [&] {
        if (!grdHakutulos->Columns(sarake).visible())
            peru = -1;
    });
}

void frmKoHakutulos::mnuPaperille_Click()
{
    suojattu(Kutsurivi, Lomake, "mnuPaperille_Click", OsoitinPalautetaan, [this] {
        // A clone has its own current record, so going through the rows for the printout does not
        // move the grid.
        jet::Recordset rs = datHakutulos->Recordset().Clone();
        QString leveydet;
        QString koodit;
        se_RsPaperilleEiAlatekstia(rs, caption(), QString(), QString(), QString(), leveydet, koodit, QString(), 8,
                                   QString());
    });
}

void frmKoHakutulos::mnuRivitVierekkain_Click()
{
    suojattu(Kutsurivi, Lomake, "mnuRivitVierekkain_Click", OsoitinPalautetaan, [this] {
        // The answer 4 is offered ready. Blanks around a number are accepted, so " 3 " gives 3; an
        // empty answer, a word, 0, -2 or a number too large for int prints nothing and shows no
        // message.
        const QString vastaus =
            forms::InputBox(QStringLiteral("Montako riviä paperille"), QString(), QStringLiteral("4")).trimmed();
        bool luku = false;
        const int n = vastaus.toInt(&luku);
        if (luku && n > 0)
            TulostaRivitVierekkain(datHakutulos->Recordset(), n);
    });
}

void frmKoHakutulos::mnuYksiRivi_Click()
{
    // The grid's own set goes here instead of a clone, because one row is wanted and a fresh DAO
    // clone has no current record to name it.
    TulostaRiviPaperille(datHakutulos->Recordset(), caption());
}

void frmKoHakutulos::mnuKaikkiRivit_Click()
{
    suojattu(Kutsurivi, Lomake, "mnuKaikkiRivit_Click", OsoitinPalautetaan, [this] {
        // Asked first because the paper use grows with the rows: 200 rows take 200 sheets. Any
        // answer but Yes prints nothing.
        if (forms::MsgBox(QStringLiteral("Tulostetaan kaikki rivit paperille, yksi rivi per A4"), forms::vbYesNo,
                          QStringLiteral("KORTTEINA PAPERILLE"))
            == forms::vbYes)
            TulostaKaikkiRivitPaperille(datHakutulos->Recordset(), caption());
    });
}

void frmKoHakutulos::mnuLeikepoydalleLista_Click()
{
    suojattu(Kutsurivi, Lomake, "mnuLeikepoydalleLista_Click", OsoitinPalautetaan, [this] {
        jet::Recordset rs = datHakutulos->Recordset().Clone();
        se_RsLeikepoydalle(rs);
    });
}

void frmKoHakutulos::mnuLeikepoydalleKortit_Click()
{
    suojattu(Kutsurivi, Lomake, "mnuLeikepoydalleKortit_Click", OsoitinPalautetaan, [this] {
        // Cloned as in the list copy, so that reading the rows leaves the grid where it was; only
        // the routine called differs, and with it the layout.
        jet::Recordset rs = datHakutulos->Recordset().Clone();
        se_RsLeikepoydalle2(rs);
    });
}

// Error 91 is Visual Basic's "object variable not set". Raised inside suojattu, it takes the same
// route as an error in the other guarded handlers, but under the call site kept for the address
// list.
void frmKoHakutulos::mnuOsoitteistoRuudulle_Click()
{
    // The address list would go through an external report component that
    // is never created: the first use of it fails.
    suojattu(OsoitteistonKutsurivi, Lomake, "mnuOsoitteistoRuudulle_Click", OsoitinPalautetaan,
             [] { vb::raise(91); });
}

} // namespace kolvek

/*
 * Lays out two dialogs in which the user picks rows from a read-only grid: customers, or one
 * customer's notes. The shared base builds the grid and the common buttons, and each derived
 * dialog adds its own ways to refuse. The caller passes the rows to naytettavat before showing the
 * form and afterwards reads Peruttu: 0 means the selected bookmarks count, -1 that they do not.
 * Accepting only hides the form, so the selection can still be read, while the refusing buttons
 * unload it.
 */
#include "orders/collective/lahetevalinta.h"

#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"
#include "shell/startup/yleisrutiinit.h"

namespace kolvek {

namespace {

// Begins with a space because the constructor joins it straight to each dialog's own sentence.
const QString OhjeLoppu = QStringLiteral(
    " Mustaaminen/mustanpoisto tapahtuu näpäyttämällä hiiren vasempaa painiketta taulukon vasemmanpuoleisimmassa "
    "sarakkeessa. Pidä CTRL-näppäintä pohjassa, niin aiemmin mustatut pysyvät. Voit käyttää myös viereisiä "
    "painikkeita.");

// The sizes depend on each other: the panel ends at 120 + 8940 = 9060 and the buttons run from
// 9240 to 11280, leaving 120 free at the right edge as at the left.
constexpr int Leveys = 11400;
constexpr int Korkeus = 6600;
constexpr int OhjeenKorkeus = 900;
constexpr int PainikeX = 9180;
constexpr int PainikeLeveys = 2040;

} // namespace

LahetevalintaLomake::LahetevalintaLomake(const QString& nimi, const QString& otsikko, const QString& ohje,
                                         Numerot numerot)
    : Form(nimi), m_numerot(numerot)
{
    setCaption(otsikko);
    setClientSize(Leveys, Korkeus);
    lblOhje = new forms::Label(this, QStringLiteral("lblOhje"));
    lblOhje->setCaption(ohje + OhjeLoppu);
    lblOhje->setWordWrap(true);
    lblOhje->move(120, 120, Leveys - 240, OhjeenKorkeus);
    SSPanel1 = new forms::Panel(this, QStringLiteral("SSPanel1"));
    SSPanel1->move(120, OhjeenKorkeus + 240, PainikeX - 240, Korkeus - OhjeenKorkeus - 360);
    datLaskut = new forms::DataControl(this, QStringLiteral("datLaskut"));
    datLaskut->setVisible(false);
    grdLaskut = new forms::DataGrid(SSPanel1, QStringLiteral("grdLaskut"));
    grdLaskut->move(0, 0, PainikeX - 240, Korkeus - OhjeenKorkeus - 360);
    grdLaskut->setAllowAddNew(false);
    grdLaskut->setAllowDelete(false);
    grdLaskut->setAllowUpdate(false);
    grdLaskut->setDataSource(datLaskut);
    // Rows 0, 3 and 4 are taken here; rows 1 and 2 are left for the buttons of the derived
    // dialogs.
    cmdAvaa = painike("cmdAvaa", QStringLiteral("&Jatka"), 0);
    cmdAvaa->setDefault(true);
    cmdMustaaKaikki = painike("cmdMustaaKaikki", QStringLiteral("&Mustaa kaikki"), 3);
    cmdValkaiseKaikki = painike("cmdValkaiseKaikki", QStringLiteral("&Valkaise kaikki"), 4);
    cmdAvaa->Click.connect(this, &LahetevalintaLomake::cmdAvaa_Click);
    cmdMustaaKaikki->Click.connect(this, &LahetevalintaLomake::MustaaKaikki);
    cmdValkaiseKaikki->Click.connect(this, &LahetevalintaLomake::cmdValkaiseKaikki_Click);
}

forms::CommandButton* LahetevalintaLomake::painike(const char* nimi, const QString& teksti, int rivi)
{
    auto* p = new forms::CommandButton(this, QString::fromLatin1(nimi));
    p->setCaption(teksti);
    p->move(PainikeX + 60, OhjeenKorkeus + 240 + rivi * 540, PainikeLeveys, 420);
    return p;
}

void LahetevalintaLomake::naytettavat(const jet::Recordset& rs)
{
    AlustaLomake(*this);
    // MustaaKaikki walks this same recordset, so it has to be in place before the user can press a
    // button.
    datLaskut->setRecordset(rs);
    grdLaskut->ReBind();
}

void LahetevalintaLomake::MustaaKaikki()
{
    suojattu(m_numerot.mustaa, objectName(), "MustaaKaikki", OsoitinPalautetaan, [this] {
        // A clone has its own current record, so walking it leaves the grid's position alone, and
        // its bookmarks are valid in the original too.
        jet::Recordset kopio = datLaskut->Recordset().Clone();
        // Both ends at once means no rows, and MoveFirst would fail on an empty recordset.
        if (kopio.Eof() && kopio.Bof())
            return;
        forms::SelBookmarks& valitut = grdLaskut->selBookmarks();
        for (kopio.MoveFirst(); !kopio.Eof(); kopio.MoveNext()) {
            const vb::Variant kirjanmerkki(kopio.Bookmark());
            // Rows already chosen keep their place, because the caller reads the choice in the
            // order it was made: with row 3 of three chosen beforehand, the result is 3, 1, 2.
            if (!valitut.contains(kirjanmerkki))
                valitut.Add(kirjanmerkki);
        }
    });
}

void LahetevalintaLomake::cmdValkaiseKaikki_Click()
{
    suojattu(m_numerot.valkaise, objectName(), "cmdValkaiseKaikki_Click", OsoitinPalautetaan, [this] {
        forms::SelBookmarks& valitut = grdLaskut->selBookmarks();
        // The count is taken once and the first item removed that many times, since each removal
        // shifts the rest down: with three chosen, Remove(0) runs for n = 3, 2 and 1.
        for (int n = valitut.Count(); n > 0; --n)
            valitut.Remove(0);
    });
}

void LahetevalintaLomake::cmdAvaa_Click()
{
    suojattu(m_numerot.avaa, objectName(), "cmdAvaa_Click", OsoitinPalautetaan, [this] {
        Peruttu = 0;
        Hide();
    });
}

frmValitseLahAsiakas::frmValitseLahAsiakas()
    : LahetevalintaLomake(QStringLiteral("frmValitseLahAsiakas"),
                          QStringLiteral("Valitse asiakkaat, joiden lähetteitä laskutetaan"),
                          QStringLiteral("Mustaa ne asiakkaat, joiden lähetteitä haluat tällä kertaa laskuttaa."),
                          {4102, 4105, 4106})
{
    cmdPeruuta = painike("cmdPeruuta", QStringLiteral("&Peruuta"), 1);
    cmdPeruuta->setCancel(true);
    cmdPeruuta->Click.connect(this, &frmValitseLahAsiakas::cmdPeruuta_Click);
}

void frmValitseLahAsiakas::Form_QueryUnload(int& cancel, int unloadMode)
{
    (void)cancel;
    // The close box is "&Peruuta": the choice left behind is not invoiced.
    if (unloadMode == forms::vbFormControlMenu)
        Peruttu = -1;
}

void frmValitseLahAsiakas::cmdPeruuta_Click()
{
    suojattu(4101, objectName(), "cmdPeruuta_Click", OsoitinPalautetaan, [this] {
        // Set here because an unload from code does not arrive in Form_QueryUnload as
        // vbFormControlMenu, and set first because the form may be gone afterwards.
        Peruttu = -1;
        forms::Unload(this);
    });
}

frmValitseLahetteet::frmValitseLahetteet()
    : LahetevalintaLomake(QStringLiteral("frmValitseLahetteet"), QStringLiteral("Valitse lähetteet, jotka laskutetaan"),
                          QStringLiteral("Mustaa ne lähetteet, jotka haluat tällä kertaa laskuttaa."),
                          {5002, 4103, 4104})
{
    cmdOhita = painike("cmdOhita", QStringLiteral("&Ohita"), 1);
    cmdKeskeyta = painike("cmdKeskeyta", QStringLiteral("&Keskeytä"), 2);
    cmdOhita->Click.connect(this, &frmValitseLahetteet::cmdOhita_Click);
    cmdKeskeyta->Click.connect(this, &frmValitseLahetteet::cmdKeskeyta_Click);
}

void frmValitseLahetteet::Form_QueryUnload(int& cancel, int unloadMode)
{
    (void)cancel;
    // The close box is "&Keskeytä": the run stops rather than invoicing
    // what was left chosen.
    if (unloadMode == forms::vbFormControlMenu)
        vastaa(LahetteetKeskeytetaan);
}

// Peruttu tells the caller that the selection does not count, and the string behind
// LahetteidenValinta whether to skip or stop. Without a string only Peruttu is set, and the two
// answers look alike. Must be called before Unload, while the form still exists.
void frmValitseLahetteet::vastaa(const QString& valinta)
{
    Peruttu = -1;
    if (LahetteidenValinta)
        *LahetteidenValinta = valinta;
}

void frmValitseLahetteet::cmdOhita_Click()
{
    suojattu(4107, objectName(), "cmdOhita_Click", OsoitinPalautetaan, [this] {
        vastaa(LahetteetOhitetaan);
        forms::Unload(this);
    });
}

void frmValitseLahetteet::cmdKeskeyta_Click()
{
    suojattu(4108, objectName(), "cmdKeskeyta_Click", OsoitinPalautetaan, [this] {
        vastaa(LahetteetKeskeytetaan);
        forms::Unload(this);
    });
}

} // namespace kolvek

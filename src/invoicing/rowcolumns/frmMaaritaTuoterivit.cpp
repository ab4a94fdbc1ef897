/*
 * Lets the user set the heading, width and position of the thirteen invoice row fields on paper.
 * The text boxes hold what is saved; the example grid is drawn from them to scale, and dragging
 * one of its columns writes the width back to a box. Boxes are indexed by field but grid columns
 * by position, and esimerkkisarake translates between the two. Loading fills the boxes first and
 * then the grid, with ladataan holding the change handlers still. Before OK saves, the positions
 * must be 1 .. 13 with each used once.
 */
#include "invoicing/rowcolumns/frmMaaritaTuoterivit.h"

#include "invoicing/entry/asiakirja.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/settings/lukuvirheet.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"
#include "shared/values/luvut.h"
#include "shared/values/pyoristys.h"
#include "shell/settings/perustiedot.h"

#include <QStringList>

namespace kolvek {

namespace {

const char* const Lomake = "frmMaaritaTuoterivit";
// Also the highest position allowed. The messages spell out 13 themselves, so they must be changed
// along with this.
constexpr int Kenttia = 13;
// The example grid stands for this much paper.
constexpr double PaperinLeveysCm = 15.8;

// Row i starts at 420 + i * 360, so the last one is at 4740. The part below begins at 420 + 13 *
// 360 + 60 = 5160, and the example grid at 5490 with height 660 ends at 6150, inside the form's
// 6480.
constexpr int RiviAlku = 420;
constexpr int RiviVali = 360;
constexpr int KenttaX = 120;
constexpr int OtsikkoX = 2040;
constexpr int LeveysX = 4320;
constexpr int JarjestysX = 5340;
constexpr int PainikeX = 6600;
// Over 15.8 cm of paper this makes 600 units a centimetre: a field 2.5 cm wide is drawn 1500 wide.
constexpr int EsimerkkiLeveys = 9480;

// The field labels; those ending in a blank take the unit word.
const char* const KenttienNimet[Kenttia] = {"Tuotenumero", "Tuoteryhmä", "Nimike",    "Määrä",    "Yksikkö",
                                            "a-hinta",     "yhteensä ",  "alennus %", "alennus ", "veroton ",
                                            "alv %",       "alv ",       "verollinen "};

// With the unit "euro", "alv " becomes "alv euro", while "alv %" stays as it is. The trailing
// blanks in the table are therefore needed.
QString kentanNimi(int i, const QString& yksikko)
{
    const QString nimi = QString::fromUtf8(KenttienNimet[i]);
    return nimi.endsWith(QLatin1Char(' ')) ? nimi + yksikko : nimi;
}

// The number is the field's index from 0, not its position: field 2 has OTSIKKO2 wherever it is
// printed. Reading and saving both build their keys here, so they stay the same.
QString avain(const char* nimi, int i)
{
    return QString::fromUtf8(nimi) + QString::number(i);
}

// The position typed in an order box, as CInt(Val()) reads it; 0 for a
// number past what CInt takes (it is outside 1 .. 13 anyway).
int jarjestysluku(const QString& teksti)
{
    // Val takes the number at the start of the text and gives 0 when there is none; CInt then
    // rounds, so "2.6" counts as 3. The limits keep CInt from overflowing.
    const double arvo = vb::Val(teksti);
    return arvo > -32768.5 && arvo < 32767.5 ? vb::CInt(arvo) : 0;
}

// The example column of row i's position, nullptr for a position outside
// 1 .. 13 (only a hand-edited file has one): such a row is not shown.
forms::GridColumn* esimerkkisarake(const frmMaaritaTuoterivit& f, int i)
{
    // Positions count from 1 and columns from 0: "4" gives column 3. An empty box gives -1 and so
    // no column.
    const int p = jarjestysluku(f.txtJarjestys(i)->text()) - 1;
    if (p < 0 || p >= f.grdMaaritaTuoterivit->columnCount())
        return nullptr;
    return &f.grdMaaritaTuoterivit->Columns(p);
}

// A column of w centimetres, hidden at 0.
void asetaLeveys(const frmMaaritaTuoterivit& f, forms::GridColumn& sarake, double cm)
{
    // A negative width is drawn as 0 and hidden too. The scale k must have been set by
    // PaivitaEsimerkkiGridi before this is used.
    sarake.setWidth(qMax(0.0, f.k * cm));
    sarake.setVisible(cm > 0);
}

} // namespace

frmMaaritaTuoterivit::frmMaaritaTuoterivit() : Form(QStringLiteral("frmMaaritaTuoterivit"))
{
    setCaption(QStringLiteral("Määritä tuoterivien sarakkeet paperille"));
    // The extra 240 leaves a margin of 120 on both sides of the example grid.
    setClientSize(EsimerkkiLeveys + 240, 6480);
    const auto otsake = [this](const char* nimi, const char* teksti, int x, int leveys) {
        forms::Label* l = new forms::Label(this, QString::fromUtf8(nimi));
        l->setCaption(QString::fromUtf8(teksti));
        l->move(x, 120, leveys, 255);
        return l;
    };
    lblKenttaOtsikko = otsake("lblKenttaOtsikko", "Kenttä", KenttaX, 1800);
    lblOtsikkoOtsikko = otsake("lblOtsikkoOtsikko", "Tulostuva teksti", OtsikkoX, 2160);
    lblLeveysOtsikko = otsake("lblLeveysOtsikko", "Lev, cm", LeveysX, 900);
    lblJarjestysOtsikko = otsake("lblJarjestysOtsikko", "Järjestys", JarjestysX, 900);
    // One index ties together the label and the three boxes of a field; the event handlers and the
    // settings keys rely on the same number.
    for (int i = 0; i < Kenttia; ++i) {
        const int y = RiviAlku + i * RiviVali;
        forms::Label* nimi = lblKentta.create(i, this);
        // A provisional unit: Form_Load sets the labels again once the company's currency is
        // known.
        nimi->setCaption(kentanNimi(i, QStringLiteral("mk")));
        nimi->move(KenttaX, y + 30, 1800, 255);
        txtOtsikko.create(i, this)->move(OtsikkoX, y, 2160, KentanKorkeus);
        txtLeveys.create(i, this)->move(LeveysX, y, 900, KentanKorkeus);
        txtJarjestys.create(i, this)->move(JarjestysX, y, 900, KentanKorkeus);
    }
    const int alla = RiviAlku + Kenttia * RiviVali + 60;
    lblUlkoasu = new forms::Label(this, QStringLiteral("lblUlkoasu"));
    lblUlkoasu->setCaption(QStringLiteral("Ulkoasu paperilla:"));
    lblUlkoasu->move(KenttaX, alla, 1800, 255);
    lblHiirella = new forms::Label(this, QStringLiteral("lblHiirella"));
    lblHiirella->setCaption(QStringLiteral("(Sarakkeiden leveyden voit säätää myös tässä hiirellä)"));
    lblHiirella->move(OtsikkoX, alla, 6000, 255);
    grdMaaritaTuoterivit = new forms::UnboundGrid(this, QStringLiteral("grdMaaritaTuoterivit"));
    grdMaaritaTuoterivit->move(KenttaX, alla + 330, EsimerkkiLeveys, 660);
    grdMaaritaTuoterivit->setRecordSelectors(false);
    grdMaaritaTuoterivit->setAllowUpdate(false);
    // The columns stay where they are. A new order is shown by giving them other headings and
    // widths, not by moving them.
    for (int i = 0; i < Kenttia; ++i)
        grdMaaritaTuoterivit->addColumn(i);
    // Only the heading line: the example has no rows.
    grdMaaritaTuoterivit->UnboundReadData += [](forms::RowBuffer& rivit, const vb::Variant&, bool) {
        rivit.setRowCount(0);
    };

    cmdOK = OKPainike(this);
    cmdOK->move(PainikeX, RiviAlku, 2760, 420);
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(PainikeX, RiviAlku + 540, 2760, 420);
    cmdOletusarvot = new forms::CommandButton(this, QStringLiteral("cmdOletusarvot"));
    cmdOletusarvot->setCaption(QStringLiteral("Palauta o&letusarvot"));
    cmdOletusarvot->move(PainikeX, RiviAlku + 1260, 2760, 420);
    cmdPaivitaJarjestys = new forms::CommandButton(this, QStringLiteral("cmdPaivitaJarjestys"));
    cmdPaivitaJarjestys->setCaption(QStringLiteral("Päi&vitä järjestys"));
    cmdPaivitaJarjestys->move(PainikeX, RiviAlku + 1980, 2760, 420);
    // Hidden until an order box changes, since before that the example already shows the order.
    cmdPaivitaJarjestys->setVisible(false);

    cmdOK->Click.connect(this, &frmMaaritaTuoterivit::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmMaaritaTuoterivit::cmdPeruuta_Click);
    cmdOletusarvot->Click.connect(this, &frmMaaritaTuoterivit::cmdOletusarvot_Click);
    cmdPaivitaJarjestys->Click.connect(this, &frmMaaritaTuoterivit::cmdPaivitaJarjestys_Click);
    // The index is captured by value, so each handler keeps the number of its own box after the
    // loop has gone on.
    txtOtsikko.onEach([this](forms::TextBox& t, int i) { t.Change += [this, i] { txtOtsikko_Change(i); }; });
    txtLeveys.onEach([this](forms::TextBox& t, int i) {
        t.Change += [this, i] { txtLeveys_Change(i); };
        t.LostFocus += [this, i] { txtLeveys_LostFocus(i); };
    });
    txtJarjestys.onEach([this](forms::TextBox& t, int i) {
        t.GotFocus += [this, i] { txtJarjestys_GotFocus(i); };
        t.Change += [this, i] { txtJarjestys_Change(i); };
        t.LostFocus += [this, i] { txtJarjestys_LostFocus(i); };
    });
    grdMaaritaTuoterivit->ColResize.connect(this, &frmMaaritaTuoterivit::grdMaaritaTuoterivit_ColResize);
}

void frmMaaritaTuoterivit::Form_Load()
{
    suojattu(5009, Lomake, "Form_Load", OsoitinPalautetaan, [this] {
        forms::setMousePointer(forms::vbHourglass);
        // setText raises Change. Without the flag, the handlers would draw columns from boxes that
        // are only partly filled.
        ladataan = true;
        // A file that cannot be read is told once, and OK keeps it.
        const Ikkunanluku luku(*this);
        // Boxes before grid, because the grid is laid out from their text.
        AsetaSaratiedotLuukkuihin(*this);
        PaivitaEsimerkkiGridi(*this);
        // The labels follow the company's own unit, the headings the
        // program's unit word.
        const QString yksikko =
            YrityksenRahayksikko == QLatin1String("EURO") ? QStringLiteral("euro") : QStringLiteral("mk");
        for (int i = 0; i < Kenttia; ++i)
            lblKentta(i)->setCaption(kentanNimi(i, yksikko));
        ladataan = false;
        forms::setMousePointer(forms::vbDefault);
    });
    // Cleared once more outside the guarded part: an error during the load skips the line above
    // and would leave the dialog deaf to typing.
    ladataan = false;
}

void frmMaaritaTuoterivit::txtOtsikko_Change(int i)
{
    if (ladataan)
        return;
    // The heading follows the typing at once, in the column that the field's order box names at
    // that moment.
    if (forms::GridColumn* sarake = esimerkkisarake(*this, i))
        sarake->setCaption(txtOtsikko(i)->text());
}

void frmMaaritaTuoterivit::txtLeveys_Change(int i)
{
    if (ladataan)
        return;
    if (forms::GridColumn* sarake = esimerkkisarake(*this, i))
        asetaLeveys(*this, *sarake, yleisVal(txtLeveys(i)->text()));
}

void frmMaaritaTuoterivit::txtLeveys_LostFocus(int i)
{
    if (ladataan)
        return;
    // Replaces the typed text with the number read from it, so the user sees the width that is
    // really in use.
    txtLeveys(i)->setText(vb::CStr(yleisVal(txtLeveys(i)->text())));
}

void frmMaaritaTuoterivit::txtJarjestys_GotFocus(int i)
{
    // Kept per field, for txtJarjestys_LostFocus to put back if the new number is refused.
    m_jarjestysEnnen[i] = txtJarjestys(i)->text();
}

void frmMaaritaTuoterivit::txtJarjestys_Change(int)
{
    if (ladataan)
        return;
    // The example is not redrawn while typing: on the way to 12 the box holds 1, which would paint
    // this field over another one's column.
    cmdPaivitaJarjestys->setVisible(true);
}

// Checks the range only and lets a duplicate pass. To swap positions 3 and 5 the user must first
// have two fives or two threes; JarjestysViallinen looks for those when the order is applied or
// saved.
void frmMaaritaTuoterivit::txtJarjestys_LostFocus(int i)
{
    if (ladataan)
        return;
    const QString teksti = txtJarjestys(i)->text();
    QString viesti;
    // A blank gets its own advice, since emptying the position looks like a way to hide a column,
    // which the width does instead.
    if (vb::RTrim(teksti).isEmpty()) {
        viesti = QStringLiteral("Jos haluat sarakkeen piiloon, syötä leveydeksi 0");
    } else {
        const int n = jarjestysluku(teksti);
        if (n < 1 || n > Kenttia)
            viesti = QStringLiteral("Järjestysluvun on oltava 1 .. 13");
    }
    if (viesti.isEmpty())
        return;
    forms::MsgBox(viesti, forms::vbInformation);
    txtJarjestys(i)->setText(m_jarjestysEnnen[i]);
}

void frmMaaritaTuoterivit::grdMaaritaTuoterivit_ColResize(int sarake, int&)
{
    suojattu(5010, Lomake, "grdMaaritaTuoterivit_ColResize", OsoitinPalautetaan, [&] {
        // Finds the field shown in the dragged column: column 4 belongs to the field whose order
        // box reads "5". The texts must be equal, and the first match is taken.
        const QString haettu = QString::number(sarake + 1);
        for (int i = 0; i < Kenttia; ++i) {
            if (txtJarjestys(i)->text() != haettu)
                continue;
            const forms::GridColumn& c = grdMaaritaTuoterivit->Columns(sarake);
            // A column dragged shut is hidden on paper too.
            const bool auki = c.visible() && c.width() > 0;
            // From grid units back to centimetres: 1500 / 600 = 2.5. Setting the text raises
            // Change, which sizes the column again from the number now in the box, so the two
            // agree.
            txtLeveys(i)->setText(auki ? vb::CStr(YksDes(c.width() / k)) : QStringLiteral("0"));
            return;
        }
    });
}

void frmMaaritaTuoterivit::cmdPaivitaJarjestys_Click()
{
    suojattu(5007, Lomake, "cmdPaivitaJarjestys_Click", OsoitinPalautetaan, [this] {
        // Two fields with one position would be painted on the same column and leave another with
        // its old look. After a refusal the button stays visible for a new try.
        if (JarjestysViallinen(*this))
            return;
        PaivitaEsimerkkiGridi(*this);
        cmdPaivitaJarjestys->setVisible(false);
    });
}

void frmMaaritaTuoterivit::cmdOletusarvot_Click()
{
    suojattu(5006, Lomake, "cmdOletusarvot_Click", OsoitinPalautetaan, [this] {
        // Only the boxes change here; the defaults reach the file when OK is pressed.
        for (int i = 0; i < Kenttia; ++i) {
            const Oletussarake oletus = OletusSaratieto(i);
            txtOtsikko(i)->setText(oletus.otsikko);
            txtLeveys(i)->setText(vb::CStr(oletus.leveys));
            txtJarjestys(i)->setText(QString::number(i + 1));
        }
        // The headings above went to the columns of the old order: the
        // defaults' own order is whole, so the example is laid anew.
        PaivitaEsimerkkiGridi(*this);
        // Filling the order boxes raised Change and brought the button up, though the example is
        // already in order.
        cmdPaivitaJarjestys->setVisible(false);
    });
}

void frmMaaritaTuoterivit::cmdOK_Click()
{
    suojattu(5005, Lomake, "cmdOK_Click", OsoitinPalautetaan, [this] {
        // A faulty order keeps the dialog open with its boxes as typed, and nothing is written.
        if (JarjestysViallinen(*this))
            return;
        // A failed write is reported there; the grid and the dialog go on.
        TallennaSaratiedot(*this);
        // Only the invoice window opens the dialog; without it there is no
        // row grid to re-head.
        if (forms::findForm(QStringLiteral("frmLasku")))
            UudistaRuutusaraotsikot();
        // Last, because saving reads the text of the boxes.
        forms::Unload(this);
    });
}

void frmMaaritaTuoterivit::cmdPeruuta_Click()
{
    // What was typed or dragged lives only in the controls, so closing without a save leaves the
    // file as it was.
    suojattu(5008, Lomake, "cmdPeruuta_Click", OsoitinPalautetaan, [this] { forms::Unload(this); });
}

void AsetaSaratiedotLuukkuihin(frmMaaritaTuoterivit& f)
{
    suojattu(5001, Lomake, "AsetaSaratiedotLuukkuihin", OsoitinPalautetaan, [&] {
        for (int i = 0; i < Kenttia; ++i) {
            // The texts go into the boxes as stored. A position outside the range is therefore
            // seen by the user and refused at OK rather than altered here.
            f.txtOtsikko(i)->setText(Saratieto(avain("OTSIKKO", i)));
            f.txtLeveys(i)->setText(Saratieto(avain("LEVEYS", i)));
            f.txtJarjestys(i)->setText(Saratieto(avain("JÄRJESTYS", i)));
        }
    });
}

void PaivitaEsimerkkiGridi(frmMaaritaTuoterivit& f)
{
    suojattu(5003, Lomake, "PaivitaEsimerkkiGridi", OsoitinPalautetaan, [&] {
        // Worked out from the grid's real width at each layout, and before the loop, since
        // asetaLeveys scales by it.
        f.k = f.grdMaaritaTuoterivit->width() / PaperinLeveysCm;
        for (int i = 0; i < Kenttia; ++i) {
            forms::GridColumn* sarake = esimerkkisarake(f, i);
            if (!sarake)
                continue;
            // Width and heading come from field i but go to the column of its position. A field
            // without a valid position is passed over.
            asetaLeveys(f, *sarake, yleisVal(f.txtLeveys(i)->text()));
            sarake->setCaption(f.txtOtsikko(i)->text());
        }
    });
}

bool JarjestysViallinen(frmMaaritaTuoterivit& f)
{
    // On an error the order counts as faulty: nothing is saved from it.
    return arvoSuojattu(5002, Lomake, "JarjestysViallinen", OsoitinPalautetaan, true, [&] {
        forms::setMousePointer(forms::vbHourglass);
        // One place more than there are fields, so that positions 1 .. 13 index it directly; place
        // 0 stays unused.
        bool kaytetty[Kenttia + 1] = {};
        for (int i = 0; i < Kenttia; ++i) {
            // Thirteen numbers within 1 .. 13 and none repeated must fill every position, so no
            // search for gaps is needed. With 1, 2, 2 the third field finds place 2 taken. The
            // first fault is told and ends the check.
            const int n = jarjestysluku(f.txtJarjestys(i)->text());
            QString viesti;
            if (n < 1 || n > Kenttia)
                viesti = QStringLiteral("Järjestysluvun on oltava 1 .. 13");
            else if (kaytetty[n])
                viesti = QStringLiteral("Korjaa Järjestys-kentät. Ainakin luku ") + QString::number(n) +
                         QStringLiteral(" on käytössä useammin kuin kerran.");
            if (!viesti.isEmpty()) {
                // Back to the normal pointer before the box, as the user has to answer it.
                forms::setMousePointer(forms::vbDefault);
                forms::MsgBox(viesti, forms::vbInformation);
                return true;
            }
            kaytetty[n] = true;
        }
        forms::setMousePointer(forms::vbDefault);
        return false;
    });
}

void TallennaSaratiedot(frmMaaritaTuoterivit& f)
{
    suojattu(5004, Lomake, "TallennaSaratiedot", OsoitinPalautetaan, [&] {
        // Three lines for each field, 39 in all, in the form "LEVEYS2 = text". The list replaces
        // the file's lines, so every field is written whether it was changed or not.
        QStringList rivit;
        for (int i = 0; i < Kenttia; ++i) {
            rivit << avain("OTSIKKO", i) + QStringLiteral(" = ") + f.txtOtsikko(i)->text()
                  << avain("LEVEYS", i) + QStringLiteral(" = ") + f.txtLeveys(i)->text()
                  << avain("JÄRJESTYS", i) + QStringLiteral(" = ") + f.txtJarjestys(i)->text();
        }
        KorvaaTiedostoRiveilla(YritysKansio + QStringLiteral("sarat.oma"), rivit);
    });
}

void NaytaMaaritaTuoterivitNyt()
{
    // Modal: the call returns only when the dialog has been closed, by either button.
    forms::get<frmMaaritaTuoterivit>().Show(forms::vbModal);
}

} // namespace kolvek

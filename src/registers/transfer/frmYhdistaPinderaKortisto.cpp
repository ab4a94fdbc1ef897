/*
 * Lays out and runs the modal dialog that pairs register columns with fields of the sibling card
 * file. The constructor makes the headings, the buttons and a window for a single column of rows;
 * asetaKentat then creates the rows, widens the window when needed and moves the buttons below
 * them. The merge command shows the form modally, looks at Peruttu once it closes and after "&OK"
 * reads the selected index of each list, 0 meaning no field.
 */
#include "registers/transfer/frmYhdistaPinderaKortisto.h"

#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"

namespace kolvek {

namespace {

const char* const Moduuli = "frmYhdistaPinderaKortisto";

// Rows per column, their spacing and the twips of the two columns.
constexpr int Riveja = 13;
constexpr int Rivivali = 350;
constexpr int Yla = 600;
constexpr int OtsakeYla = 240;
constexpr int Nimi1 = 120;
constexpr int Lista1 = 1700;
constexpr int Nimi2 = 3900;
constexpr int Lista2 = 5500;
constexpr int NimiLeveys = 1560;
constexpr int ListaLeveys = 2040;

forms::Label* otsake(forms::Form* f, const QString& nimi, const QString& teksti, int vasen)
{
    auto* l = new forms::Label(f, nimi);
    l->setCaption(teksti);
    l->move(vasen, OtsakeYla, NimiLeveys, 255);
    return l;
}

} // namespace

frmYhdistaPinderaKortisto::frmYhdistaPinderaKortisto() : Form(QStringLiteral("frmYhdistaPinderaKortisto"))
{
    setCaption(QStringLiteral("Yhdistä Pindera-kortisto"));
    // Provisional: asetaKentat sizes the window again once the number of rows is known.
    setClientSize(Lista1 + ListaLeveys + 240, Yla + Riveja * Rivivali + 780);
    lblWinOtsake1 = otsake(this, QStringLiteral("lblWinOtsake1"), QStringLiteral("Win-kenttä"), Nimi1);
    lblPinderaOtsake1 = otsake(this, QStringLiteral("lblPinderaOtsake1"), QStringLiteral("Pindera-kenttä"), Lista1);
    lblWinOtsake2 = otsake(this, QStringLiteral("lblWinOtsake2"), QStringLiteral("Win-kenttä"), Nimi2);
    lblPinderaOtsake2 = otsake(this, QStringLiteral("lblPinderaOtsake2"), QStringLiteral("Pindera-kenttä"), Lista2);
    lblWinOtsake2->setVisible(false);
    lblPinderaOtsake2->setVisible(false);
    cmdOK = OKPainike(this);
    cmdPeruuta = PeruutaPainike(this);
    cmdOK->Click.connect(this, &frmYhdistaPinderaKortisto::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmYhdistaPinderaKortisto::cmdPeruuta_Click);
}

void frmYhdistaPinderaKortisto::asetaKentat(const QStringList& sarakkeet, const QStringList& pinderaKentat)
{
    for (int i = 0; i < sarakkeet.size(); ++i) {
        // Row 13 is the first of the second column: 13 - 13 = 0 puts it at 600, level with row 0.
        const bool toinen = i >= Riveja;
        // The second column goes on downward as far as the columns go.
        const int yla = Yla + (toinen ? i - Riveja : i) * Rivivali;
        forms::Label* nimi = lblWinKentta.create(i, this);
        nimi->setCaption(sarakkeet[i]);
        nimi->move(toinen ? Nimi2 : Nimi1, yla + 45, NimiLeveys, 255);
        forms::ComboBox* lista = lstPinderaKentat.create(i, this);
        lista->setStyle(forms::ComboBox::vbComboDropdownList);
        // The empty item takes index 0, so index 1 is the first sibling field. The merge relies on
        // this shift when it looks up a field's start and width.
        lista->addItem(QString());
        for (const QString& kentta : pinderaKentat)
            lista->addItem(kentta);
        lista->move(toinen ? Lista2 : Lista1, yla, ListaLeveys, 315);
        lista->setListIndex(0);
    }
    const bool kaksi = sarakkeet.size() > Riveja;
    lblWinOtsake2->setVisible(kaksi);
    lblPinderaOtsake2->setVisible(kaksi);
    const int leveys = (kaksi ? Lista2 : Lista1) + ListaLeveys + 240;
    const int maara = static_cast<int>(sarakkeet.size());
    // The longer column decides the height. Of 30 columns 17 stand in the second, so the buttons
    // go to 600 + 17 * 350 + 180 = 6730.
    const int rivit = kaksi ? qMax(Riveja, maara - Riveja) : maara;
    const int painikkeet = Yla + rivit * Rivivali + 180;
    setClientSize(leveys, painikkeet + 600);
    cmdOK->move(leveys / 2 - 1455, painikkeet, 1335, 420);
    cmdPeruuta->move(leveys / 2 + 120, painikkeet, 1335, 420);
}

void frmYhdistaPinderaKortisto::cmdOK_Click()
{
    suojattu(0, Moduuli, "cmdOK_Click", OsoitinPalautetaan, [this] {
        Peruttu = 0;
        // Hidden, not unloaded: the caller still has to read the lists.
        Hide();
    });
}

void frmYhdistaPinderaKortisto::cmdPeruuta_Click()
{
    suojattu(0, Moduuli, "cmdPeruuta_Click", OsoitinPalautetaan, [this] {
        Peruttu = -1;
        forms::Unload(this);
    });
}

} // namespace kolvek

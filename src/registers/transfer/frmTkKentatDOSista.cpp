/*
 * Lays out a grid with a row for each column of the open register, where the user tells which part
 * of a DOS record fills it. The constructor makes only the headings and buttons. The rows wait for
 * Form_Load, since their number comes from KortistoRs, which must therefore be open before the
 * form loads. A row's index in the control arrays is the column's position in the register, and
 * this is what ties the boxes to the columns.
 */
#include "registers/transfer/frmTkKentatDOSista.h"

#include "platform/forms/basiccontrols.h"
#include "platform/jet/field.h"
#include "platform/jet/recordset.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/valuutta.h"

#include <algorithm>
#include <array>

namespace kolvek {

namespace {

const char* const Lomake = "frmTkKentatDOSista";

// Rows 0-12 in the first column, the rest beside them from the top.
constexpr int RivejaSarakkeessa = 13;
constexpr int RivinKorkeus = 350;
constexpr int OtsikonYla = 60;
constexpr int EkaRivi = 540;
constexpr int LaatikonLeveys = 800;
constexpr int LaatikonKorkeus = 300;
// Left edges of the label and the three boxes, column by column.
constexpr std::array<std::array<int, 4>, 2> Sarakkeet = {{{120, 1520, 2420, 3420}, {4700, 6100, 7000, 8000}}};

// The defaults: column position, line, first character, characters (0 = empty).
struct Oletus {
    int rivi, dosKentta, alkaen, merkkia;
};
constexpr std::array<Oletus, 8> Oletukset = {{
    {0, 1, 0, 0},    // Tuotenumero
    {2, 3, 0, 0},    // Nimike
    {4, 2, 1, 3},    // Yksikkö
    {6, 6, 0, 0},    // Myyntihinta
    {9, 2, 4, 2},    // ALVkoodi
    {11, 4, 0, 0},   // Myyty kpl
    {12, 5, 0, 0},   // Myyty mk
    {24, 2, 6, 4},   // Tiliöintikoodi
}};

QString luku(int n)
{
    // Zero becomes an empty box, so a default without a character range shows nothing there.
    return n == 0 ? QString() : QString::number(n);
}

// A money column ("... mk") shown with the company's unit word.
QString kentanNimi(const QString& nimi)
{
    // Only the caption changes, not the register's column: with the unit word "EUR", "Myyty mk" is
    // shown as "Myyty EUR".
    if (nimi.toLower().endsWith(QLatin1String("mk")))
        return nimi.left(nimi.size() - 2) + fe_Rahayksikko();
    return nimi;
}

} // namespace

frmTkKentatDOSista::frmTkKentatDOSista() : Form(QStringLiteral("frmTkKentatDOSista"))
{
    setCaption(QStringLiteral("DOS-tuotekortiston siirto Windowsille"));
    const std::array<QString, 4> otsikot = {QStringLiteral("Win- kenttä"), QStringLiteral("DOS- kenttä"),
                                            QStringLiteral("alkaen merkistä"), QStringLiteral("? merkin pituudelta")};
    for (int s = 0; s < 2; ++s) {
        for (int j = 0; j < 4; ++j) {
            // Indexes 0-3 head the first column of rows and 4-7 the second.
            forms::Label* l = lblOtsikko.create(s * 4 + j, this);
            l->setCaption(otsikot[j]);
            l->setWordWrap(true);
            l->move(Sarakkeet[s][j], OtsikonYla, j == 0 ? 1300 : LaatikonLeveys + 60, 420);
        }
    }
    cmdOK = new forms::CommandButton(this, QStringLiteral("cmdOK"));
    cmdOK->setCaption(QStringLiteral("&OK"));
    cmdOK->setDefault(true);
    cmdPeruuta = new forms::CommandButton(this, QStringLiteral("cmdPeruuta"));
    cmdPeruuta->setCaption(QStringLiteral("&Peruuta"));
    cmdPeruuta->setCancel(true);
    cmdOK->Click.connect(this, &frmTkKentatDOSista::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmTkKentatDOSista::cmdPeruuta_Click);
}

void frmTkKentatDOSista::Form_Load()
{
    suojattu(0, Lomake, "Form_Load", OsoitinPalautetaan, [this] {
        const jet::Fields kentat = KortistoRs.Fields();
        for (int i = 0; i < kentat.Count(); ++i) {
            const auto& x = Sarakkeet[i < RivejaSarakkeessa ? 0 : 1];
            // Position 14 is the second row of the right-hand column: 540 + 1 * 350 = 890.
            const int rivinYla = EkaRivi + (i < RivejaSarakkeessa ? i : i - RivejaSarakkeessa) * RivinKorkeus;
            forms::Label* nimi = lblWinKentta.create(i, this);
            nimi->setCaption(kentanNimi(kentat.Item(i).Name()));
            nimi->move(x[0], rivinYla + 30, x[1] - x[0] - 60, LaatikonKorkeus);
            for (auto [taulukko, j] : {std::pair{&txtDOSkentta, 1}, {&txtAlkaen, 2}, {&txtMerkkia, 3}}) {
                forms::TextBox* laatikko = taulukko->create(i, this);
                laatikko->move(x[j], rivinYla, LaatikonLeveys, LaatikonKorkeus);
            }
        }
        for (const Oletus& o : Oletukset) {
            // A shorter register has no boxes at this position, so the default is passed over;
            // position 24 needs at least 25 columns.
            if (o.rivi >= kentat.Count())
                continue;
            txtDOSkentta(o.rivi)->setText(luku(o.dosKentta));
            txtAlkaen(o.rivi)->setText(luku(o.alkaen));
            txtMerkkia(o.rivi)->setText(luku(o.merkkia));
        }
        // The longer column decides where the buttons go. With 25 columns it is max(1, 13, 12) =
        // 13, and the buttons lie at 540 + 13 * 350 + 120 = 5210; with 30 columns the right-hand
        // one rules with 17.
        const int riveja = std::max({1, std::min(kentat.Count(), RivejaSarakkeessa), kentat.Count() - RivejaSarakkeessa});
        const int painikkeet = EkaRivi + riveja * RivinKorkeus + 120;
        cmdOK->move(8800 - 2 * 1215 - 120, painikkeet, 1215, 375);
        cmdPeruuta->move(8800 - 1215, painikkeet, 1215, 375);
        setClientSize(8920, painikkeet + 375 + 120);
    });
}

void frmTkKentatDOSista::cmdOK_Click()
{
    Peruttu = 0;
    Hide();
}

void frmTkKentatDOSista::cmdPeruuta_Click()
{
    // The answer is set first, so that nothing here runs after the form is unloaded.
    Peruttu = -1;
    forms::Unload(this);
}

} // namespace kolvek

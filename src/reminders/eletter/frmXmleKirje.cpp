/*
 * Shows the dialog for writing a range of invoices as e-letters and starts the run on OK. The
 * constructor lays out the range, the shared options in valinnat, fourteen column widths and the
 * free payment lines, then connects the events. Form_Load calls lueTila and recounts the width
 * total, which a change in a width box also does. The run itself is AjaLaskueKirje, which receives
 * the whole form instead of a settings struct; its result decides whether the dialog closes.
 */
#include "reminders/eletter/frmXmleKirje.h"

#include "reminders/eletter/laskuekirje.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"

namespace kolvek {

namespace {

const char* const Moduuli = "frmXmleKirje";

// Entry i - 1 is the caption of row i, since the control arrays count from 1. A new column also
// means changing the loops that run to 14 in the constructor and in laskeSaratYht.
const char* const Sarakeotsikot[14] = {"1: Tuotenumero merkkiä",
                                       "2: tuotreryhmä merkkiä",
                                       "3:Nimike merkkiä",
                                       "4: Määrä merkkiä",
                                       "5: Yksikkö merkkiä",
                                       "6: a-hinta  merkkiä",
                                       "7: yht.euro merkkiä",
                                       "8. ale% merkkiä",
                                       "9: alennus euroa",
                                       "10: veroton euroa merkkiä",
                                       "11: alv% merkkiä",
                                       "12: alv euroa merkkiä",
                                       "13: verollinen rivisumma merkkiä",
                                       "14: kp-tili"};

forms::TextBox* kentta(QWidget* s, const char* nimi, int x, int y, int leveys, int pituus = 0)
{
    forms::TextBox* t = SijoitettuKentta(s, QString::fromLatin1(nimi), x, y, leveys);
    // Zero, the default, sets no length limit on the box.
    if (pituus > 0)
        t->setMaxLength(pituus);
    return t;
}

forms::Label* seloste(QWidget* s, const char* nimi, const QString& teksti, int x, int y, int leveys)
{
    return SijoitettuSeloste(s, QString::fromLatin1(nimi), teksti, x, y, leveys);
}

forms::Frame* kehys(QWidget* s, const char* nimi, const QString& teksti, int x, int y, int leveys, int korkeus)
{
    auto* f = new forms::Frame(s, QString::fromLatin1(nimi));
    f->setCaption(teksti);
    f->move(x, y, leveys, korkeus);
    return f;
}

} // namespace

frmXmleKirje::frmXmleKirje() : Form(QStringLiteral("frmXmleKirje"))
{
    setCaption(QStringLiteral("Tulostetaan laskut eKirje-muotoon"));

    // Range, then the options every e-letter dialog has.
    lblEkaLsno = seloste(client(), "lblEkaLsno", QStringLiteral("alkaen laskunnumerosta"), 120, 120, 2160);
    txtEkaLsno = kentta(client(), "txtEkaLsno", 2320, 120, 1300);
    lblVikaLsno = seloste(client(), "lblVikaLsno", QStringLiteral("päättyen laskunnumeroon"), 120, 500, 2160);
    txtVikaLsno = kentta(client(), "txtVikaLsno", 2320, 500, 1300);
    const int ala = valinnat.asettele(120, 900);

    // The row columns.
    for (int i = 1; i <= 14; ++i) {
        // Rows are 330 apart: row 1 is at 120 and row 14 at 120 + 13 * 330 = 4410, so the total
        // line at 4780 continues the column below them.
        const int y = 120 + (i - 1) * 330;
        auto* l = lblTuoteSaranLeveys.create(i, client());
        l->setCaption(QString::fromUtf8(Sarakeotsikot[i - 1]));
        l->move(6800, y + 30, 3300, 285);
        txtTuoteSaranLeveys.create(i, client())->move(10300, y, 700, KentanKorkeus);
    }
    lblSaratYhtSeloste = seloste(client(), "lblSaratYhtSeloste", QStringLiteral("Tuoterivin leveys yhteensä"), 6800,
                                 4780, 3300);
    lblSaratYht = new forms::Label(client(), QStringLiteral("lblSaratYht"));
    lblSaratYht->move(10300, 4810, 700, 285);
    lblMerkkitiheys = new forms::Label(client(), QStringLiteral("lblMerkkitiheys"));
    lblMerkkitiheys->setWordWrap(true);
    // The limits 78, 94, 118 and 145 are plain text here and nothing in this dialog applies them,
    // so a change in the density rules has to be repeated in this caption.
    lblMerkkitiheys->setCaption(
        QStringLiteral("Tuoterivin merkkitiheys määräytyy tuoterivin leveyden mukaan, leveyden ollessa enintään ")
        + QStringLiteral("78 merkkiä: tuoteriviä ei kavenneta, tulostuu normaalilla 10 merkkiä/tuumalla tiheydellä")
        + QStringLiteral(", 94 merkkiä: 12 merkkiä tuumalle, 118 merkkiä: 15 merkkiä tuumalle, ")
        + QStringLiteral("145 merkkiä (maksimileveys): 18 merkkiä tuumalle (tuloste on jo pientä tihrua)"));
    lblMerkkitiheys->move(6800, 5160, 5080, 1100);

    // The payment part's free lines.
    fraPst = kehys(client(), "fraPst",
                   QStringLiteral("Tilisiirto-osaan tulostuva vapaamuotionen lisäseliteteksti"), 6800,
                   6300, 5080, 2760);
    // Seven lines of at most 32 characters; the last starts at 300 + 6 * 340 = 2340, inside the
    // frame's height of 2760.
    for (int i = 0; i <= 6; ++i) {
        forms::TextBox* t = txtPst.create(i, fraPst);
        t->move(120, 300 + i * 340, 4840, KentanKorkeus);
        t->setMaxLength(32);
    }
    chkEiViivakoodia = new forms::CheckBox(client(), QStringLiteral("chkEiViivakoodia"));
    chkEiViivakoodia->setCaption(QStringLiteral("ei tulosteta pankkiviivakoodia laskuun"));
    chkEiViivakoodia->move(6800, 9120, 5080, 285);

    // The height is worked out from ala so that the hint area ends at 9060 however tall the shared
    // options are: with ala at 6000 it starts at 6200 and is 2860 high.
    valinnat.asetteleVinkki(120, ala + 200, 6400, 9060 - ala - 200);

    cmdOK = OKPainike(this);
    cmdOK->move(9200, 9540, 1300, 420);
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(10580, 9540, 1300, 420);
    setClientSize(12000, 10080);

    valinnat.kytkeOhje(*txtEkaLsno, QStringLiteral("ensimmäinen tallennettava lasku nro"));
    valinnat.kytkeOhje(*txtVikaLsno, QStringLiteral("viimeinen tallennettava lasku nro"));
    for (int i = 1; i <= 14; ++i) {
        valinnat.kytkeOhje(*txtTuoteSaranLeveys(i), fe_eKirjeLeveysOhje());
        txtTuoteSaranLeveys(i)->Change.connect([this] { laskeSaratYht(); });
    }
    // Connecting the handlers counts nothing, so the label gets its first total from this call.
    laskeSaratYht();

    cmdOK->Click.connect(this, &frmXmleKirje::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmXmleKirje::cmdPeruuta_Click);
}

// Collects the fourteen texts in column order and leaves reading them as numbers to
// fe_SaratYhtLasku.
void frmXmleKirje::laskeSaratYht()
{
    QStringList l;
    for (int i = 1; i <= 14; ++i)
        l << txtTuoteSaranLeveys(i)->text();
    lblSaratYht->setCaption(QString::number(fe_SaratYhtLasku(l)));
}

void frmXmleKirje::Form_Load()
{
    suojattu(4065, Moduuli, "Form_Load", OsoitinPalautetaan, [this] {
        valinnat.lueTila();
        laskeSaratYht();
    });
}

void frmXmleKirje::cmdOK_Click()
{
    suojattu(4, Moduuli, "cmdOK_Click", OsoitinPalautetaan, [this] {
        // A result other than Valmis leaves the dialog open with its inputs, so the user can
        // change them and press OK again.
        if (AjaLaskueKirje(*this) == Ajotulos::Valmis)
            forms::Unload(this);
    });
}

void frmXmleKirje::cmdPeruuta_Click()
{
    Peruttu = -1;
    forms::Unload(this);
}

void NaytaXmleKirjeNyt()
{
    // forms::get is called inside the guarded body too, so an error while the dialog is being
    // built is raised within suojattu and not outside it.
    suojattu(4, Moduuli, "NaytaXmleKirje", OsoitinPalautetaan, [] { forms::get<frmXmleKirje>().Show(forms::vbModal); });
}

void se_KytkeXmleKirje()
{
    NaytaXmleKirje.aseta(&NaytaXmleKirjeNyt);
}

} // namespace kolvek

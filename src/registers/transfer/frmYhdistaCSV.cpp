/*
 * Lets the user pick a CSV file and tell which one or two of its fields go into each column of a
 * register, with samples from the file beside the numbers. The constructor makes the fixed
 * controls and a hidden row 0; luoRivit must then be called to load a row for each column and to
 * set the settings file that the later handlers use. testaa reads the file and fills the samples
 * from the current field numbers. The form does no import itself: "&Aloita" and "&Peruuta" leave
 * their answer in the tag and hide the form, whose boxes can still be read.
 */
#include "registers/transfer/frmYhdistaCSV.h"

#include "platform/forms/msgbox.h"
#include "platform/runtime/files.h"
#include "registers/transfer/csvtuonti.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/dialogitila.h"
#include "shared/settings/yrityspolut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"
#include "shared/system/tiedostodialogit.h"
#include "shared/values/luvut.h"
#include "shared/values/teksti.h"

namespace kolvek {

namespace {

const char* const Lomake = "frmYhdistaCSV";
const QString Rivinvaihto = QStringLiteral("\r\n");

// The rows in twips: 23 to a column of the dialog, the columns 4000 apart,
// a row's boxes 40 above its label line.
constexpr int RiviaSarakkeessa = 23;
constexpr int SarakeVali = 4000;
constexpr int RivinKorkeus = 350;
constexpr int RivienAlku = 4500;
constexpr int Nimelle = 120;
constexpr int Liitokselle = 1400;
constexpr int Plussalle = 1790;
constexpr int Liitokselle2 = 1920;
constexpr int LiitoksenLeveys = 360;
constexpr int Mallille = 2340;
constexpr int Mallille2 = 3160;
// Three columns of rows and a margin: 3 * 4000 + 240 = 12240.
constexpr int Leveys = 3 * SarakeVali + 240;

int rivinX(int i)
{
    // Whole-number division picks the column: rows 1-23 give 0, row 24 gives 23 / 23 * 4000 =
    // 4000.
    return (i - 1) / RiviaSarakkeessa * SarakeVali;
}

int rivinY(int i)
{
    // The remainder picks the place within the column: row 23 lies at 4500 + 22 * 350 = 12200, and
    // row 24 starts again from 4500.
    return RivienAlku + (i - 1) % RiviaSarakkeessa * RivinKorkeus;
}

forms::CommandButton* painike(forms::Form* f, const QString& nimi, const QString& teksti, int x, int leveys)
{
    auto* b = new forms::CommandButton(f->client(), nimi);
    b->setCaption(teksti);
    b->move(x, 3360, leveys, 390);
    return b;
}

// The field numbers as the user typed them.
int kenttanumero(const forms::TextBox* t)
{
    // The cast drops decimals, so a value of 2.7 means field 2.
    return static_cast<int>(fe_yleisval(t->text()));
}

} // namespace

frmYhdistaCSV::frmYhdistaCSV() : Form(QStringLiteral("frmYhdistaCSV"))
{
    setCaption(QStringLiteral("Yhdistä siirtotiedosto (csv siirtotiedosto: "
                              "Kolvek Oy;Sammonkatu 5;33540 TAMPERE;03-123 4567)"));
    setClientSize(Leveys, RivienAlku + RiviaSarakkeessa * RivinKorkeus + 120);

    lblTiedosto = SijoitettuSeloste(client(), QStringLiteral("lblTiedosto"), QStringLiteral("&Yhdistettävä tiedosto:"), 120, 150,
                          1800);
    txtTiedosto = SijoitettuKentta(client(), QStringLiteral("txtTiedosto"), 1950, 120, 5400);
    se_MerkitseYrityspoluksi(*txtTiedosto);
    cmdValitse = new forms::CommandButton(client(), QStringLiteral("cmdValitse"));
    cmdValitse->setCaption(QStringLiteral("&valitse"));
    cmdValitse->move(7440, 90, 1100, 375);

    txtSisalto = new forms::TextBox(client(), QStringLiteral("txtSisalto"));
    txtSisalto->setMultiLine(true);
    txtSisalto->setScrollBars(forms::TextBox::vbBoth);
    txtSisalto->move(120, 540, 8420, 2160);
    txtSisalto->setText(QStringLiteral("(valitse tuotava tiedosto)") + Rivinvaihto);

    lblErotin = SijoitettuSeloste(client(), QStringLiteral("lblErotin"), QStringLiteral("&Erotinmerkki"), 120, 2880, 1200);
    cboErotin = new forms::ComboBox(client(), QStringLiteral("cboErotin"));
    cboErotin->setStyle(forms::ComboBox::vbComboDropdownList);
    cboErotin->addItem(QStringLiteral("sarkain {tab}"));
    cboErotin->addItem(QStringLiteral(";"));
    cboErotin->addItem(QStringLiteral(","));
    // The semicolon is the separator until the user picks another.
    cboErotin->setListIndex(1);
    cboErotin->move(1380, 2850, 1600, KentanKorkeus);
    lblSkandit = SijoitettuSeloste(client(), QStringLiteral("lblSkandit"), QStringLiteral("ääkkös&muunnos"), 3200, 2880, 1400);
    cboSkandit = new forms::ComboBox(client(), QStringLiteral("cboSkandit"));
    cboSkandit->setStyle(forms::ComboBox::vbComboDropdownList);
    cboSkandit->addItem(QStringLiteral("ei muunneta"));
    cboSkandit->setListIndex(0);
    cboSkandit->move(4640, 2850, 1800, KentanKorkeus);
    lblFields = SijoitettuSeloste(client(), QStringLiteral("lblFields"), QString(), 6600, 2880, 1900);

    lblEsim = new forms::Label(client(), QStringLiteral("lblEsim"));
    lblEsim->setBorderStyle(1);
    lblEsim->move(8760, 120, Leveys - 8760 - 120, 3840);

    cmdTestaa = painike(this, QStringLiteral("cmdTestaa"), QStringLiteral("&Testaa"), 120, 1200);
    cmdAloita = painike(this, QStringLiteral("cmdAloita"), QStringLiteral("&Aloita"), 1410, 1200);
    cmdPeruuta = painike(this, QStringLiteral("cmdPeruuta"), QStringLiteral("&Peruuta"), 2700, 1200);
    cmdPeruuta->setCancel(true);
    Command1 = painike(this, QStringLiteral("Command1"), QStringLiteral("Viimekertaiset numerot"), 3990, 2200);
    cmdNaytaVinkki = painike(this, QStringLiteral("cmdNaytaVinkki"), QStringLiteral("Näytä &vinkki"), 6280, 1500);

    // The headings over each column of rows.
    for (int s = 0; s < 3; ++s) {
        // Even indexes hold "Tuo kenttä" and odd ones "ja kenttä"; luoRivit counts on this when it
        // shows them by column. The right edge of this heading meets that of the box below: 760 +
        // 1000 = 1400 + 360.
        forms::Label* tuo = lblOtsikko.create(2 * s, client());
        tuo->setCaption(QStringLiteral("Tuo kenttä"));
        tuo->setAlignment(forms::vbRightJustify);
        tuo->move(s * SarakeVali + Liitokselle + LiitoksenLeveys - 1000, RivienAlku - 380, 1000, 255);
        forms::Label* ja = lblOtsikko.create(2 * s + 1, client());
        ja->setCaption(QStringLiteral("ja kenttä"));
        ja->move(s * SarakeVali + Liitokselle2, RivienAlku - 380, 900, 255);
    }

    // The design-time row 0, hidden; the rows of the columns are loaded
    // from it.
    lblKentta.create(0, client())->move(Nimelle, RivienAlku, Liitokselle - Nimelle - 30, 255);
    txtLiita.create(0, client())->move(Liitokselle, RivienAlku - 40, LiitoksenLeveys, KentanKorkeus);
    lblPlus.create(0, client())->move(Plussalle, RivienAlku, 120, 255);
    txtLiita2.create(0, client())->move(Liitokselle2, RivienAlku - 40, LiitoksenLeveys, KentanKorkeus);
    lblMalli.create(0, client())->move(Mallille, RivienAlku, Mallille2 - Mallille - 60, 255);
    lblMalli2.create(0, client())->move(Mallille2, RivienAlku, SarakeVali - Mallille2 - 60, 255);
    // Row 0 is never filled or shown. It gives the loaded rows their sizes, as luoRivit moves them
    // by position only.
    lblKentta(0)->setVisible(false);
    txtLiita(0)->setVisible(false);
    lblPlus(0)->setVisible(false);
    txtLiita2(0)->setVisible(false);
    lblMalli(0)->setVisible(false);
    lblMalli2(0)->setVisible(false);

    SSPanel1 = new forms::Panel(client(), QStringLiteral("SSPanel1"));
    // The hint panel lies over the headings and the rows, from 4500 - 420 = 4080 downwards.
    SSPanel1->move(120, RivienAlku - 420, Leveys - 240, RiviaSarakkeessa * RivinKorkeus + 420);
    SSPanel1->setBackColor(0xE1FFFF);
    SSPanel1->setVisible(false);
    lblVinkki = new forms::Label(SSPanel1, QStringLiteral("lblVinkki"));
    lblVinkki->setCaption(fe_CsvVinkki());
    lblVinkki->move(240, 240, Leveys - 720, RiviaSarakkeessa * RivinKorkeus - 120);

    CommonDialog1 = new forms::CommonDialog(client(), QStringLiteral("CommonDialog1"));

    cmdValitse->Click.connect(this, &frmYhdistaCSV::cmdValitse_Click);
    // testaa has no error guard of its own, so it is wrapped here; cmdValitse_Click calls it
    // inside its own guard.
    cmdTestaa->Click.connect([this] { suojattu(0, Lomake, "cmdTestaa_Click", OsoitinPalautetaan, [this] { testaa(); }); });
    cmdAloita->Click.connect(this, &frmYhdistaCSV::cmdAloita_Click);
    cmdPeruuta->Click.connect(this, &frmYhdistaCSV::cmdPeruuta_Click);
    Command1->Click.connect(this, &frmYhdistaCSV::Command1_Click);
    cmdNaytaVinkki->Click.connect(this, &frmYhdistaCSV::cmdNaytaVinkki_Click);
}

// Takes the column names in register order. Names count from 0 and rows from 1, since row 0 is the
// hidden model, so row i shows name i - 1.
void frmYhdistaCSV::luoRivit(const QStringList& sarakkeet, const QString& asetustiedosto)
{
    m_asetukset = asetustiedosto;
    m_rivit = static_cast<int>(sarakkeet.size());
    lblFields->setCaption(QString::number(m_rivit));
    for (int i = 1; i <= m_rivit; ++i) {
        const int x = rivinX(i);
        const int y = rivinY(i);
        forms::Label* nimi = lblKentta.load(i);
        nimi->setCaption(sarakkeet.at(i - 1));
        nimi->move(x + Nimelle, y);
        forms::TextBox* liita = txtLiita.load(i);
        // The first guess is that the file has its fields in the order of the columns: column 3
        // takes field 3 and nothing is joined to it.
        liita->setText(QString::number(i));
        liita->move(x + Liitokselle, y - 40);
        forms::Label* plus = lblPlus.load(i);
        plus->setCaption(QStringLiteral("+"));
        plus->move(x + Plussalle, y);
        forms::TextBox* liita2 = txtLiita2.load(i);
        liita2->setText(QString());
        liita2->move(x + Liitokselle2, y - 40);
        forms::Label* malli = lblMalli.load(i);
        malli->setCaption(QString());
        malli->move(x + Mallille, y);
        forms::Label* malli2 = lblMalli2.load(i);
        malli2->setCaption(QString());
        malli2->move(x + Mallille2, y);
        // A sample is shown whole on its line, cut where its room ends.
        malli->setWordWrap(false);
        malli2->setWordWrap(false);
        // Loaded controls take after the hidden row 0, so each has to be shown separately.
        for (forms::Control* c : std::initializer_list<forms::Control*>{nimi, liita, plus, liita2, malli, malli2})
            c->setVisible(true);
    }
    // Only the columns of rows in use get headings.
    for (int s = 0; s < 3; ++s) {
        // With 30 columns, 30 > 0 and 30 > 23 show the first two pairs of headings, while 30 > 46
        // fails and hides the third.
        const bool kaytossa = m_rivit > s * RiviaSarakkeessa;
        lblOtsikko(2 * s)->setVisible(kaytossa);
        lblOtsikko(2 * s + 1)->setVisible(kaytossa);
    }
}

// Checks the whole file before it changes any text, then shows the start of it and a sample for
// each row. A refused file thus leaves the earlier samples in place.
void frmYhdistaCSV::testaa()
{
    lblVinkki->setVisible(false);
    const QString polku = txtTiedosto->text();
    // Without a file the test ends with no message; it is cmdAloita_Click that asks for one.
    if (polku.isEmpty() || !vb::fileExists(polku))
        return;
    const QChar erotin = fe_CsvErotin(cboErotin->text());
    QString sisalto;
    // Read as the import reads it (a UTF-8 file by its mark), and a file
    // that is no text of its mark or has a line with a NUL refused as
    // "&Aloita" refuses it: in a box, not as a fault of the program, and
    // not shown.
    int virheRivi = 0;
    QStringList luetut;
    const bool luettu = kasitellenLajia<vb::Error>(
        [&] {
            luetut = fe_TuotavatCsvRivit(polku, virheRivi);
            for (const QString& rivi : std::as_const(luetut)) {
                // The count goes up before the check, so that a refused line is told by its own
                // number, counted from 1.
                ++virheRivi;
                se_TarkistaCsvRivi(rivi);
            }
            virheRivi = 0;
            return true;
        },
        [&] {
            // With no line number the error is not about a line of the file, so it goes on to the
            // caller's guard. The bare throw works only while an error is being handled.
            if (virheRivi == 0)
                throw;
            KerroHylattyCsvRivi(virheRivi);
            return false;
        });
    if (!luettu)
        return;
    // All lines were checked above, but at most 50 are shown.
    const QStringList alku = luetut.mid(0, 50);
    for (const QString& rivi : alku)
        sisalto += rivi + Rivinvaihto;
    txtSisalto->setText(sisalto);
    // value() gives an empty string where the file has fewer lines, so an empty or one-line file
    // needs no check of its own.
    const QString rivi1 = alku.value(0);
    const QString rivi2 = alku.value(1);
    QString esim;
    // Lists the first line's fields under the same numbers that the user types in the boxes.
    for (int k = 1; k <= 20; ++k)
        esim += u' ' + QString::number(k) + u':' + fe_CsvKenttaErottimella(rivi1, k, erotin) + Rivinvaihto;
    lblEsim->setCaption(esim);
    for (int i = 1; i <= m_rivit; ++i) {
        const int a = kenttanumero(txtLiita(i));
        const int b = kenttanumero(txtLiita2(i));
        // From the line "A;B;C", the numbers 1 and 3 give "A C". The space is added whether or not
        // there is a second field.
        lblMalli(i)->setCaption(fe_CsvKenttaErottimella(rivi1, a, erotin) + u' '
                                + fe_CsvKenttaErottimella(rivi1, b, erotin));
        // The second line is sampled with the same numbers, so a file that begins with a line of
        // headings still shows a line of data.
        lblMalli2(i)->setCaption(fe_CsvKenttaErottimella(rivi2, a, erotin) + u' '
                                 + fe_CsvKenttaErottimella(rivi2, b, erotin));
    }
}

void frmYhdistaCSV::cmdValitse_Click()
{
    suojattu(0, Lomake, "cmdValitse_Click", OsoitinPalautetaan, [this] {
        se_ValitseTiedosto(*CommonDialog1, *txtTiedosto, YritysKansio,
                           QStringLiteral("Luetaan siirtotiedosto (csv erotintiedosto)"),
                           QStringLiteral("csv erotintiedosto"), QStringLiteral("csv"));
        // The path is tested at once when it names an existing file, so the samples follow the
        // choice without a press of "&Testaa".
        if (!txtTiedosto->text().isEmpty() && vb::fileExists(txtTiedosto->text()))
            testaa();
    });
}

void frmYhdistaCSV::cmdAloita_Click()
{
    suojattu(0, Lomake, "cmdAloita_Click", OsoitinPalautetaan, [this] {
        // Saved before the file is checked, so the typed numbers are stored even when the start is
        // turned down for want of a file. Command1_Click reads them back from the same settings
        // file.
        se_TallennaOletustekstit(m_asetukset, *this);
        if (!txtTiedosto->text().isEmpty() && vb::fileExists(txtTiedosto->text())) {
            // The tag is set before hiding, so the answer is in place once the form is gone from
            // view; "exit" is its counterpart for cancelling.
            setTag(QStringLiteral("aja"));
            Hide();
        } else {
            forms::MsgBox(QStringLiteral("Valitse ensin tiedosto"));
            txtTiedosto->setFocus();
        }
    });
}

void frmYhdistaCSV::cmdPeruuta_Click()
{
    setTag(QStringLiteral("exit"));
    Hide();
}

void frmYhdistaCSV::Command1_Click()
{
    // Fills the rows that luoRivit has loaded, so it needs them to exist. The samples keep to the
    // earlier numbers until testaa runs again.
    se_LueOletustekstit(m_asetukset, *this);
}

void frmYhdistaCSV::cmdNaytaVinkki_Click()
{
    // isHidden() tells the panel's own state, which makes the button work as a switch.
    const bool nayta = SSPanel1->isHidden();
    if (nayta) {
        // testaa hides this label separately from the panel, so without this the panel could open
        // empty.
        lblVinkki->setVisible(true);
        // The rows were created after the panel and would otherwise lie on top of it.
        SSPanel1->raise();
    }
    SSPanel1->setVisible(nayta);
    cmdNaytaVinkki->setCaption(nayta ? QStringLiteral("Piilota &vinkki") : QStringLiteral("Näytä &vinkki"));
}

} // namespace kolvek

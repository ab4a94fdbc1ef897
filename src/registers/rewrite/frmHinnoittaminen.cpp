/*
 * Collects the choices for re-pricing products and has them confirmed; it changes no price itself.
 * Loading sets the defaults and fills the condition's field list from KortistoRs, and each
 * activation compares that list with the register again, since the window can outlive a change of
 * register. "&OK" demands a factor other than zero, then shows the choices as one question built
 * by kysymys. Only a Yes sets Peruttu to 0 and hides the window, with the choices still in its
 * controls for the opener to read.
 */
#include "registers/rewrite/frmHinnoittaminen.h"

#include "platform/forms/msgbox.h"
#include "platform/jet/recordset.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"
#include "shared/values/luvut.h"
#include "shell/startup/yleisrutiinit.h"

#include <QStringList>

namespace kolvek {

namespace {

const char* const Lomake = "frmHinnoittaminen";

// The parent is a parameter because the buttons belong to two frames: the base price and the
// product limit are separate choices, each with one button preset in the constructor.
forms::OptionButton* valinta(QWidget* kehys, const char* nimi, const QString& teksti, int x, int y, int leveys)
{
    auto* o = new forms::OptionButton(kehys, QString::fromLatin1(nimi));
    o->setCaption(teksti);
    o->move(x, y, leveys, 270);
    return o;
}

forms::Label* seloste(QWidget* sivu, const char* nimi, const QString& teksti, int x, int y, int leveys)
{
    auto* l = new forms::Label(sivu, QString::fromLatin1(nimi));
    l->setCaption(teksti);
    l->move(x, y, leveys, 255);
    return l;
}

} // namespace

frmHinnoittaminen::frmHinnoittaminen() : Form(QStringLiteral("frmHinnoittaminen"))
{
    setCaption(QStringLiteral("Hinnoittaminen"));
    setClientSize(7440, 4680);
    fraPohja = new forms::Frame(this, QStringLiteral("fraPohja"));
    fraPohja->setCaption(QStringLiteral("Perushinta"));
    fraPohja->move(120, 120, 2400, 960);
    optOstohinta = valinta(fraPohja, "optOstohinta", QStringLiteral("ostohinta"), 180, 300, 2100);
    optOstohinta->setValue(true);
    optMyyntihinta = valinta(fraPohja, "optMyyntihinta", QStringLiteral("myyntihinta"), 180, 600, 2100);
    lblKerroin = SijoitettuSeloste(this, QStringLiteral("lblKerroin"), QStringLiteral("kertoimella"), 2760, 300, 1080);
    txtKerroin = SijoitettuKentta(this, QStringLiteral("txtKerroin"), 3900, 300, 1200);
    lblPyoristys = seloste(this, "lblPyoristys", QStringLiteral("pyöristys"), 2760, 720, 1080);
    lstPyoristys = new forms::ListBox(this, QStringLiteral("lstPyoristys"));
    lstPyoristys->move(3900, 720, 3420, 1020);
    // The rows do not run by precision: index 2 is the whole number and index 3 two decimals. Code
    // that goes by the index depends on this order, so a new row belongs at the end.
    for (const char* t : {"ei pyöristetä (esim. 13.312435)", "1 desimaalin tarkkuus (esim. 13.30)",
                          "kokonaisluku (esim. 13.00)", "2 desimaalin tarkkuus (esim. 13.31)"})
        lstPyoristys->addItem(QString::fromUtf8(t));
    lblTulos = seloste(this, "lblTulos", QStringLiteral("sijoitetaan tulos myyntihintaan"), 2760, 1860, 4560);

    fraRajaus = new forms::Frame(this, QStringLiteral("fraRajaus"));
    fraRajaus->setCaption(QStringLiteral("Hinnoiteltavat tuotteet"));
    fraRajaus->move(120, 2280, 7200, 1740);
    optKaikki = valinta(fraRajaus, "optKaikki", QStringLiteral("kaikki tuotteet"), 180, 330, 2400);
    optKaikki->setValue(true);
    optTuoteryhma = valinta(fraRajaus, "optTuoteryhma", QStringLiteral("tuoteryhmä"), 180, 780, 1500);
    txtTuoteryhma = SijoitettuKentta(fraRajaus, QStringLiteral("txtTuoteryhma"), 1740, 760, 2400);
    optEhto = valinta(fraRajaus, "optEhto", QStringLiteral("ehto"), 180, 1260, 1500);
    lstKentta = new forms::ComboBox(fraRajaus, QStringLiteral("lstKentta"));
    lstKentta->setStyle(forms::ComboBox::vbComboDropdownList);
    lstKentta->move(1740, 1230, 2400, 315);
    lstOperaattori = new forms::ComboBox(fraRajaus, QStringLiteral("lstOperaattori"));
    lstOperaattori->setStyle(forms::ComboBox::vbComboDropdownList);
    lstOperaattori->move(4200, 1230, 1080, 315);
    // Read as UTF-8, because "sisältää" has letters outside ASCII. The chosen word goes into the
    // question exactly as it is written here.
    for (const char* o : {"=", "alkaa", "sisältää", ">", ">=", "<", "<=", "<>"})
        lstOperaattori->addItem(QString::fromUtf8(o));
    txtEhto = SijoitettuKentta(fraRajaus, QStringLiteral("txtEhto"), 5340, 1230, 1740);

    cmdOK = OKPainike(this);
    cmdOK->move(4500, 4140, 1335, 420);
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(5985, 4140, 1335, 420);
    cmdOK->Click.connect(this, &frmHinnoittaminen::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmHinnoittaminen::cmdPeruuta_Click);
}

void frmHinnoittaminen::Form_Load()
{
    suojattu(0, Lomake, "Form_Load", OsoitinPalautetaan, [this] {
        AlustaLomake(*this);
        // A factor already in the box when the form loads is kept; only an empty one becomes 1,
        // which leaves the base price as it is before rounding.
        if (txtKerroin->text().isEmpty())
            txtKerroin->setText(QStringLiteral("1"));
        lstPyoristys->setListIndex(0);
        lstOperaattori->setListIndex(0);
        // The field list must be filled here at the latest, as the constructor adds only the
        // operators and the rounding rows.
        taytaKentat();
    });
}

void frmHinnoittaminen::Form_Activate()
{
    // Runs on every activation, but costs the user nothing when the register is the same: the
    // lists then match and the chosen field is not touched.
    suojattu(0, Lomake, "Form_Activate", OsoitinPalautetaan, [this] { taytaKentat(); });
}

// Gathers the register's field names and the names now in the list, and rebuilds the list only
// when the two differ in content or order. With no register open the gathered list is empty, so
// old names are cleared away and no row is selected.
void frmHinnoittaminen::taytaKentat()
{
    QStringList nimet;
    if (!KortistoRs.isNothing()) {
        const jet::Fields kentat = KortistoRs.Fields();
        for (int i = 0; i < kentat.Count(); ++i)
            nimet << kentat.Item(i).Name();
    }
    QStringList nyt;
    for (int i = 0; i < lstKentta->listCount(); ++i)
        nyt << lstKentta->list(i);
    if (nyt == nimet)
        return;
    // Another register taken into use while the window stayed loaded: the
    // condition's field is found by its place in KortistoRs.
    const QString valittu = lstKentta->text();
    lstKentta->clear();
    for (const QString& n : nimet)
        lstKentta->addItem(n);
    // A name that is gone gives -1, which max turns into the first row. With fields A, B, C an
    // earlier choice of B selects row 1, while a missing D, or the empty text of the first
    // filling, selects row 0.
    if (!nimet.isEmpty())
        lstKentta->setListIndex(std::max(0, int(nimet.indexOf(valittu))));
}

QString frmHinnoittaminen::kysymys() const
{
    QString rajaus;
    // The last branch stands for optEhto without testing it, so a fourth limit would need a branch
    // of its own above it. The condition is put together from three controls: field Nimi, operator
    // "alkaa" and text AB give "rajaus: Nimi alkaa AB".
    if (optKaikki->value())
        rajaus = QStringLiteral("rajaus: kaikki tuotteet");
    else if (optTuoteryhma->value())
        rajaus = QStringLiteral("rajaus: tuoteryhmä = ") + txtTuoteryhma->text();
    else
        rajaus = QStringLiteral("rajaus: ") + lstKentta->text() + QLatin1Char(' ') + lstOperaattori->text()
                 + QLatin1Char(' ') + txtEhto->text();
    return QStringList{QStringLiteral("Muutetaan myyntihinta kertomalla "),
                       optOstohinta->value() ? QStringLiteral("ostohinta") : QStringLiteral("myyntihinta"),
                       QStringLiteral("kertoimella ") + txtKerroin->text() + QLatin1Char(' '),
                       QStringLiteral("pyöristys:") + lstPyoristys->text(), rajaus, QStringLiteral("Aloitetaanko")}
        .join(QLatin1Char('\n'));
}

void frmHinnoittaminen::cmdOK_Click()
{
    suojattu(0, Lomake, "cmdOK_Click", OsoitinPalautetaan, [this] {
        // The factor is tested as a number, not as text, so a typed 0 is turned back too. The
        // window stays open with the cursor in the factor's box.
        if (fe_yleisval(txtKerroin->text()) == 0) {
            forms::MsgBox(QStringLiteral("Anna kerroin"));
            txtKerroin->setFocus();
            return;
        }
        // Any answer but Yes returns to the open window with every choice kept, so the user can
        // correct one and press "&OK" again.
        if (forms::MsgBox(kysymys(), forms::vbYesNo | forms::vbInformation, QStringLiteral("Hinnoittaminen"))
            != forms::vbYes)
            return;
        Peruttu = 0;
        Hide();
    });
}

void frmHinnoittaminen::cmdPeruuta_Click()
{
    // The entries are not put back to what they were: the next showing of the still loaded window
    // offers them as they were left.
    Peruttu = -1;
    Hide();
}

} // namespace kolvek

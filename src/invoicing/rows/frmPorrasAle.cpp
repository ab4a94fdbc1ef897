/*
 * Builds the modal dialog for a row discount given in several steps: whether it is used, which
 * column holds the steps and how many decimals the real percent has. Form_Load reads the stored
 * state over the constructor's presets. The two buttons end differently: OK checks, saves and only
 * hides the form, so its controls stay readable, while Cancel unloads it without saving. The tick
 * and the column reach fe_LaskeTuoterivi as porrasAle and porrasAleKentta.
 */
#include "invoicing/rows/frmPorrasAle.h"

#include "invoicing/rows/rividialogit.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"

namespace kolvek {

namespace {

const char* const Lomake = "frmPorrasAle";

} // namespace

frmPorrasAle::frmPorrasAle() : Form(QStringLiteral("frmPorrasAle"))
{
    setCaption(QStringLiteral("Moniportainen rivialennus"));
    setClientSize(6240, 2340);
    chkLaske = new forms::CheckBox(this, QStringLiteral("chkLaske"));
    chkLaske->setCaption(QStringLiteral("Käytä moniportaista rivialennusta (esim. 50% 4% 3%)"));
    chkLaske->move(240, 180, 5880, 300);
    lblKentta = SijoitettuSeloste(this, QStringLiteral("lblKentta"), QStringLiteral("Kenttä, jossa ale ilmoitetaan:"),
                                  480, 600, 2760);
    lstKentta = new forms::ComboBox(this, QStringLiteral("lstKentta"));
    lstKentta->setStyle(forms::ComboBox::vbComboDropdownList);
    // Matched by name against TuoterivinKentat when a row is computed. With a name that is not
    // found there, the row falls back to its ordinary discount fields.
    for (const char* kentta : {"Tuotenumero", "Tuoteryhmä", "Nimike", "Yksikkö", "kp-tili"})
        lstKentta->addItem(QString::fromUtf8(kentta));
    lstKentta->move(3360, 600, 2280, KentanKorkeus);
    lblDesimaalit = SijoitettuSeloste(this, QStringLiteral("lblDesimaalit"),
                                      QStringLiteral("Todellisen ale% desimaalit"), 480, 1020, 2760);
    txtDesimaalit = SijoitettuKentta(this, QStringLiteral("txtDesimaalit"), 3360, 1020, 735);
    txtDesimaalit->setText(QStringLiteral("2"));
    cmdOK = OKPainike(this);
    cmdOK->move(3300, 1740, 1335, 420);
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(4785, 1740, 1335, 420);
    cmdOK->Click.connect(this, &frmPorrasAle::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmPorrasAle::cmdPeruuta_Click);
}

void frmPorrasAle::Form_Load()
{
    suojattu(8308, Lomake, "Form_Load", OsoitinPalautetaan,
             [this] { se_LueOletustekstit(YritysKansio + PorrasAleTiedosto, *this); });
}

void frmPorrasAle::cmdOK_Click()
{
    suojattu(8306, Lomake, "cmdOK_Click", OsoitinPalautetaan, [this] {
        // The column is demanded only when the box is ticked; with the box clear, an empty column
        // can be saved. The decimals are tested either way.
        if (!DesimaalitJaKenttaKelpaavat(txtDesimaalit, chkLaske->value() == forms::CheckBox::vbChecked,
                                         lstKentta->text(),
                                         QStringLiteral("Valitse kenttä, jossa moniportainen ale ilmoitetaan")))
            return;
        // Written before hiding, so that the file and the controls left in memory agree.
        se_TallennaOletustekstit(YritysKansio + PorrasAleTiedosto, *this);
        // Hidden, not unloaded: the arithmetic reads the controls.
        Hide();
    });
}

void frmPorrasAle::cmdPeruuta_Click()
{
    // Unloaded, so that the next reader loads the saved state again.
    suojattu(8307, Lomake, "cmdPeruuta_Click", OsoitinPalautetaan, [this] { forms::Unload(this); });
}

void NaytaPorrasAleNyt()
{
    forms::get<frmPorrasAle>().Show(forms::vbModal);
}

} // namespace kolvek

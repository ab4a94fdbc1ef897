/*
 * Builds the modal dialog for the text form of the net unit price: whether it is written, into
 * which column of the row and with how many decimals. Form_Load reads the stored state over the
 * constructor's presets. OK checks the boxes, saves them to the company folder's file and unloads,
 * while Cancel unloads without saving. fe_LaskeTuoterivi and fe_LaskeTuoteriviALV later use the
 * saved values through RivilaskennanAsetukset.
 */
#include "invoicing/rows/frmNettoAhinta.h"

#include "invoicing/rows/rividialogit.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"

namespace kolvek {

namespace {

const char* const Lomake = "frmNettoAhinta";

} // namespace

frmNettoAhinta::frmNettoAhinta() : Form(QStringLiteral("frmNettoAhinta"))
{
    setCaption(QStringLiteral("Netto-a-hinnan määritys"));
    setClientSize(6720, 1920);
    chkLaske = new forms::CheckBox(this, QStringLiteral("chkLaske"));
    chkLaske->setCaption(QStringLiteral("Laske netto-a-hinta ja sijoita se kenttään"));
    chkLaske->move(240, 188, 3960, 300);
    lstKentta = new forms::ComboBox(this, QStringLiteral("lstKentta"));
    lstKentta->setStyle(forms::ComboBox::vbComboDropdownList);
    // The names must match those in TuoterivinKentat, because the arithmetic finds the target
    // column by name and writes nothing for a name it does not know.
    for (const char* kentta : {"Tuotenumero", "Tuoteryhmä", "Nimike", "Yksikkö"})
        lstKentta->addItem(QString::fromUtf8(kentta));
    lstKentta->move(4320, 180, 2160, KentanKorkeus);
    lblDesim = SijoitettuSeloste(this, QStringLiteral("lblDesim"), QStringLiteral("Desimaalit kpl (-1=tarkin)"), 540,
                                 600, 3600);
    txtDesim = SijoitettuKentta(this, QStringLiteral("txtDesim"), 4320, 600, 735);
    txtDesim->setText(QStringLiteral("2"));
    cmdOK = OKPainike(this);
    cmdOK->move(3660, 1320, 1335, 420);
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(5145, 1320, 1335, 420);
    cmdOK->Click.connect(this, &frmNettoAhinta::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmNettoAhinta::cmdPeruuta_Click);
}

void frmNettoAhinta::Form_Load()
{
    suojattu(8308, Lomake, "Form_Load", OsoitinPalautetaan,
             [this] { se_LueOletustekstit(YritysKansio + NettoAhintaTiedosto, *this); });
}

void frmNettoAhinta::cmdOK_Click()
{
    suojattu(8306, Lomake, "cmdOK_Click", OsoitinPalautetaan, [this] {
        // A refusal leaves the dialog open and the file as it was. A count such as 20 has by then
        // been changed to 15, so the next OK gets past that test.
        if (!DesimaalitJaKenttaKelpaavat(txtDesim, chkLaske->value() == forms::CheckBox::vbChecked,
                                         lstKentta->text(),
                                         QStringLiteral("Valitse kenttä, johon netto-a-hinta laitetaan")))
            return;
        se_TallennaOletustekstit(YritysKansio + NettoAhintaTiedosto, *this);
        forms::Unload(this);
    });
}

void frmNettoAhinta::cmdPeruuta_Click()
{
    suojattu(8307, Lomake, "cmdPeruuta_Click", OsoitinPalautetaan, [this] { forms::Unload(this); });
}

void NaytaNettoAhintaNyt()
{
    forms::get<frmNettoAhinta>().Show(forms::vbModal);
}

} // namespace kolvek

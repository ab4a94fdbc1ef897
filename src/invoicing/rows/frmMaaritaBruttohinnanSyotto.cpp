/*
 * Builds the modal dialog that settles what happens when a row sum is typed: one of two option
 * buttons says whether the unit price or the discount gives way. The constructor lays out the
 * controls, Form_Load reads the stored state over them, and OK writes it back to the same file in
 * the company folder. The row arithmetic meets the choice as the setting summastaAhinta, taken
 * from optAhinta.
 */
#include "invoicing/rows/frmMaaritaBruttohinnanSyotto.h"

#include "invoicing/rows/rividialogit.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"

namespace kolvek {

namespace {

const char* const Lomake = "frmMaaritaBruttohinnanSyotto";

} // namespace

frmMaaritaBruttohinnanSyotto::frmMaaritaBruttohinnanSyotto() : Form(QStringLiteral("frmMaaritaBruttohinnanSyotto"))
{
    setCaption(QStringLiteral("Yhteishinnan syötön määritys"));
    setClientSize(5040, 2100);
    Frame1 = new forms::Frame(this, QStringLiteral("Frame1"));
    Frame1->setCaption(QStringLiteral("Yhteishintaa (brutto) syötettäessä"));
    Frame1->move(120, 120, 4800, 1260);
    optAhinta = new forms::OptionButton(Frame1, QStringLiteral("optAhinta"));
    optAhinta->setCaption(QStringLiteral("muutellaan rivin a-hintaa"));
    optAhinta->move(240, 360, 4320, 300);
    optAlennus = new forms::OptionButton(Frame1, QStringLiteral("optAlennus"));
    optAlennus->setCaption(QStringLiteral("muutellaan rivikohtaista alennusta"));
    optAlennus->move(240, 780, 4320, 300);
    // Chosen before Form_Load runs, so the stored state is read over this preset and not the other
    // way round.
    optAlennus->setValue(true);
    cmdOK = OKPainike(this);
    cmdOK->move(2100, 1530, 1335, 420);
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(3585, 1530, 1335, 420);
    cmdOK->Click.connect(this, &frmMaaritaBruttohinnanSyotto::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmMaaritaBruttohinnanSyotto::cmdPeruuta_Click);
}

void frmMaaritaBruttohinnanSyotto::Form_Load()
{
    suojattu(8308, Lomake, "Form_Load", OsoitinPalautetaan,
             [this] { se_LueOletustekstit(YritysKansio + BruttohinnanSyottoTiedosto, *this); });
}

void frmMaaritaBruttohinnanSyotto::cmdOK_Click()
{
    suojattu(8306, Lomake, "cmdOK_Click", OsoitinPalautetaan, [this] {
        // Saved before the unload, since the state is taken from this form's own controls.
        se_TallennaOletustekstit(YritysKansio + BruttohinnanSyottoTiedosto, *this);
        forms::Unload(this);
    });
}

void frmMaaritaBruttohinnanSyotto::cmdPeruuta_Click()
{
    // Nothing is saved here, so the file keeps the earlier choice.
    suojattu(8307, Lomake, "cmdPeruuta_Click", OsoitinPalautetaan, [this] { forms::Unload(this); });
}

void NaytaMaaritaBruttohinnanSyottoNyt()
{
    forms::get<frmMaaritaBruttohinnanSyotto>().Show(forms::vbModal);
}

} // namespace kolvek

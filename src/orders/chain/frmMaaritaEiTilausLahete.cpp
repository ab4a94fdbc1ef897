/*
 * Lets the user set three check boxes whose state is kept in a settings file of the company
 * folder. Loading the form fills the controls from the file, OK writes them back and closes, and
 * Cancel closes without writing. The dialog is opened through a hook, which
 * se_KytkeTilausLaheteRivi must have filled first.
 */
#include "orders/chain/frmMaaritaEiTilausLahete.h"

#include "shared/errors/virhesuoja.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"

namespace kolvek {

namespace {

const char* const Lomake = "frmMaaritaEiTilausLahete";

} // namespace

QString TilausLaheteRivinAsetukset()
{
    // Joined without a separator, so YritysKansio must end in one; built at each call, so it
    // follows a change of company folder.
    return YritysKansio + QStringLiteral("tilahriv.oma");
}

frmMaaritaEiTilausLahete::frmMaaritaEiTilausLahete() : Form(QStringLiteral("frmMaaritaEiTilausLahete"))
{
    setCaption(QStringLiteral("Määritä tilaus/lähete-otsikkotuoterivi"));
    setClientSize(11400, 2340);
    chkTilausLaheteTuoterivi = new forms::CheckBox(this, QStringLiteral("chkTilausLaheteTuoterivi"));
    chkTilausLaheteTuoterivi->setCaption(
        QStringLiteral("Kun tilauksesta tai lähetteestä tehdään lähete tai lasku, ensimmäiseksi riviksi tehdään "
                       "automaattisesti \"Tilaus... \" tai \"Lähete ...\""));
    chkTilausLaheteTuoterivi->move(240, 240, 10920, 315);
    // Indented by 360 (600 against 240) as a sub-option of the first box, though its value is set
    // independently.
    chkMyosViitteenne = new forms::CheckBox(this, QStringLiteral("chkMyosViitteenne"));
    chkMyosViitteenne->setCaption(
        QStringLiteral("Lisätään tuoteriville myös Viitteenne -kentän tieto (ostajan tilausnumero)"));
    chkMyosViitteenne->move(600, 660, 10560, 315);
    chkHintaLahetteelle = new forms::CheckBox(this, QStringLiteral("chkHintaLahetteelle"));
    chkHintaLahetteelle->setCaption(QStringLiteral("Tulosta a-hinta läheteriville"));
    chkHintaLahetteelle->move(240, 1140, 10920, 315);
    cmdOK = OKPainike(this);
    cmdOK->move(8280, 1740, 1335, 420);
    cmdPeruuta = PeruutaPainike(this);
    // The right edge is 9825 + 1335 = 11160, which leaves 240 of the width 11400, the same as the
    // left margin.
    cmdPeruuta->move(9825, 1740, 1335, 420);
    cmdOK->Click.connect(this, &frmMaaritaEiTilausLahete::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmMaaritaEiTilausLahete::cmdPeruuta_Click);
}

void frmMaaritaEiTilausLahete::Form_Load()
{
    suojattu(4062, Lomake, "Form_Load", OsoitinPalautetaan,
             [this] { se_LueOletustekstit(TilausLaheteRivinAsetukset(), *this); });
}

void frmMaaritaEiTilausLahete::cmdOK_Click()
{
    suojattu(4065, Lomake, "cmdOK_Click", OsoitinPalautetaan, [this] {
        // Saved while the controls still exist; if saving throws, the unload is not reached and
        // the dialog stays open.
        se_TallennaOletustekstit(TilausLaheteRivinAsetukset(), *this);
        forms::Unload(this);
    });
}

void frmMaaritaEiTilausLahete::cmdPeruuta_Click()
{
    suojattu(4066, Lomake, "cmdPeruuta_Click", OsoitinPalautetaan, [this] { forms::Unload(this); });
}

void se_KytkeTilausLaheteRivi()
{
    // The form is fetched when the hook is called, not here, so the wiring itself touches no
    // window.
    NaytaMaaritaEiTilausLahete.aseta([] { forms::get<frmMaaritaEiTilausLahete>().Show(forms::vbModal); });
}

} // namespace kolvek

/*
 * A modal dialog with two check boxes, whose state is kept in a settings file of the company
 * folder. Loading hands the form and that file to the shared reader, OK hands them to the shared
 * writer and closes, and Cancel closes without writing. Other code asks for one setting by key
 * without opening the dialog, and opens the dialog through a hook that has to be filled first by
 * the last function here.
 */
#include "registers/rowview/frmNumeroidenTarkistus.h"

#include "shared/errors/virhesuoja.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"

namespace kolvek {

namespace {

const char* const Lomake = "frmNumeroidenTarkistus";

} // namespace

QString NumeroidenTarkistuksenAsetukset()
{
    return YritysKansio + QStringLiteral("numtark.oma");
}

bool fe_NumeroidenTarkistusPaalla(const QString& avain)
{
    // The keys asked for are the names the constructor gives the check boxes, so renaming a box
    // there means renaming the key at its callers too.
    return fe_LueIniHiljaa(NumeroidenTarkistuksenAsetukset(), QString(), avain) != QLatin1String("0");
}

frmNumeroidenTarkistus::frmNumeroidenTarkistus() : Form(QStringLiteral("frmNumeroidenTarkistus"))
{
    setCaption(QStringLiteral("Numeroiden tarkistus"));
    setClientSize(4200, 2100);
    Frame1 = new forms::Frame(this, QStringLiteral("Frame1"));
    Frame1->setCaption(QStringLiteral("Tarkista uuden rivin"));
    Frame1->move(240, 120, 3720, 1200);
    chkAsiakasnumero = new forms::CheckBox(Frame1, QStringLiteral("chkAsiakasnumero"));
    chkAsiakasnumero->setCaption(QStringLiteral("asiakasnumero"));
    chkAsiakasnumero->move(240, 300, 3240, 315);
    chkTuotenumero = new forms::CheckBox(Frame1, QStringLiteral("chkTuotenumero"));
    chkTuotenumero->setCaption(QStringLiteral("tuotenumero"));
    chkTuotenumero->move(240, 720, 3240, 315);
    // The buttons start at 1500, below the frame's lower edge at 120 + 1200 = 1320, and end level
    // with its right edge: 2625 + 1335 = 240 + 3720 = 3960.
    cmdOK = OKPainike(this);
    cmdOK->move(1080, 1500, 1335, 420);
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(2625, 1500, 1335, 420);
    cmdOK->Click.connect(this, &frmNumeroidenTarkistus::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmNumeroidenTarkistus::cmdPeruuta_Click);
}

void frmNumeroidenTarkistus::Form_Load()
{
    suojattu(0, Lomake, "Form_Load", OsoitinPalautetaan,
             [this] { se_LueOletustekstit(NumeroidenTarkistuksenAsetukset(), *this); });
}

void frmNumeroidenTarkistus::cmdOK_Click()
{
    // The boxes are saved while the form is still loaded. If saving throws, Unload is not reached
    // and the dialog stays open.
    suojattu(0, Lomake, "cmdOK_Click", OsoitinPalautetaan, [this] {
        se_TallennaOletustekstit(NumeroidenTarkistuksenAsetukset(), *this);
        forms::Unload(this);
    });
}

void frmNumeroidenTarkistus::cmdPeruuta_Click()
{
    suojattu(0, Lomake, "cmdPeruuta_Click", OsoitinPalautetaan, [this] { forms::Unload(this); });
}

void se_KytkeNumeroidenTarkistus()
{
    // The dialog is fetched inside the lambda, so filling the hook creates no window; that waits
    // for the first call.
    NaytaNumeroidenTarkistus.aseta([] { forms::get<frmNumeroidenTarkistus>().Show(forms::vbModal); });
}

} // namespace kolvek

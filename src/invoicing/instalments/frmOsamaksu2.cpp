/*
 * Shows the instalments computed from the plan in frmOsamaksu1 and takes the user's choice of
 * customers. Loading turns the plan into rows, writes them to the work database and shows that
 * file through dat in the grid, so frmOsamaksu1 must still hold the plan at that point. Both
 * closing buttons leave their outcome in the shared Peruttu: creating only hides the window, which
 * keeps dat and the option buttons readable, while cancelling unloads it, and unloading closes the
 * database.
 */
#include "invoicing/instalments/frmOsamaksu2.h"

#include "invoicing/entry/frmLasku.h"
#include "invoicing/instalments/frmOsamaksu1.h"
#include "invoicing/instalments/maksuerat.h"
#include "platform/jet/recordset.h"
#include "platform/runtime/folders.h"
#include "platform/runtime/numbers.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"
#include "shared/system/tiedostodialogit.h"
#include "shell/startup/yleisrutiinit.h"

namespace kolvek {

namespace {

const char* const Lomake = "frmOsamaksu2";

// The texts and Summa get more room than the two dates.
constexpr double Levennys[] = {1.5, 1.4, 1.1};

// The Nimike of the invoice window's first two rows, read from a clone so
// that the window's current row stays.
void ikkunanRivit(Maksuerasuunnitelma& s)
{
    const jet::Recordset ikkunan = forms::get<frmLasku>().datTuoterivit->Recordset();
    // An empty recordset is at Bof and Eof at once; leaving here avoids a MoveFirst with no row to
    // go to.
    if (ikkunan.isNothing() || (ikkunan.Bof() && ikkunan.Eof()))
        return;
    jet::Recordset rivit = ikkunan.Clone();
    rivit.MoveFirst();
    s.ikkunanEkaRivi = rivit(QStringLiteral("Nimike")).Value();
    // With a single row this step lands on Eof, and the second text stays unset.
    rivit.MoveNext();
    if (!rivit.Eof())
        s.ikkunanTokaRivi = rivit(QStringLiteral("Nimike")).Value();
}

QString laskutusnimi()
{
    // The name is the second value of the first address row; the size tests must come before the
    // indexing they guard.
    if (LaskOsTiedot.isEmpty() || LaskOsTiedot[0].size() < 2 || LaskOsTiedot[0][1].isNull())
        return QString();
    return vb::CStr(LaskOsTiedot[0][1]);
}

} // namespace

frmOsamaksu2::frmOsamaksu2() : Form(QStringLiteral("frmOsamaksu2"))
{
    setCaption(QStringLiteral("Maksuerälaskutus"));
    setClientSize(9480, 5520);
    dat = new forms::DataControl(this, QStringLiteral("dat"));
    dat->setVisible(false);
    grd = new forms::DataGrid(this, QStringLiteral("grd"));
    grd->move(120, 120, 9240, 3120);
    grd->setAllowAddNew(false);
    grd->setAllowDelete(false);
    grd->setAllowUpdate(false);
    grd->setDataSource(dat);
    optAsiakkaalle = new forms::OptionButton(this, QStringLiteral("optAsiakkaalle"));
    optAsiakkaalle->setCaption(QStringLiteral("Asiakkaalle "));
    optAsiakkaalle->move(120, 3420, 9240, 315);
    optAsiakkaalle->setValue(true);
    optKaikille = new forms::OptionButton(this, QStringLiteral("optKaikille"));
    optKaikille->setCaption(QStringLiteral("Kaikille asiakkaille, jotka ovat kortistossa"));
    optKaikille->move(120, 3840, 5000, 315);
    txtAsiakaskortisto = SijoitettuKentta(this, QStringLiteral("txtAsiakaskortisto"), 480, 4200, 7560);
    cmdSelaa = new forms::CommandButton(this, QStringLiteral("cmdSelaa"));
    cmdSelaa->setCaption(QStringLiteral("Selaa"));
    cmdSelaa->move(8160, 4170, 1200, 375);
    cmdLuo = new forms::CommandButton(this, QStringLiteral("cmdLuo"));
    cmdLuo->setCaption(QStringLiteral("&Luo"));
    cmdLuo->setDefault(true);
    cmdLuo->move(6570, 4980, 1335, 420);
    cmdKeskeyta = new forms::CommandButton(this, QStringLiteral("cmdKeskeyta"));
    cmdKeskeyta->setCaption(QStringLiteral("&Keskeytä"));
    cmdKeskeyta->setCancel(true);
    cmdKeskeyta->move(8025, 4980, 1335, 420);
    CommonDialog1 = new forms::CommonDialog(client(), QStringLiteral("CommonDialog1"));
    cmdSelaa->Click.connect(this, &frmOsamaksu2::cmdSelaa_Click);
    cmdLuo->Click.connect(this, &frmOsamaksu2::cmdLuo_Click);
    cmdKeskeyta->Click.connect(this, &frmOsamaksu2::cmdKeskeyta_Click);
}

void frmOsamaksu2::Form_Load()
{
    AlustaLomake(*this);
    optAsiakkaalle->setCaption(QStringLiteral("Asiakkaalle ") + laskutusnimi());
    Maksuerasuunnitelma s = forms::get<frmOsamaksu1>().suunnitelma();
    // Must come before fe_Maksuerat, which copies these two texts into every instalment.
    if (!s.omatTekstit)
        ikkunanRivit(s);
    const QString polku = MaksueraKannanPolku();
    // The file is written and closed before dat opens it; the grid is bound again after the
    // refresh, so that its columns are the table's when they are widened below.
    LuoMaksueraKanta(polku, fe_Maksuerat(s));
    dat->setDatabaseName(polku);
    dat->setRecordSource(QStringLiteral("Osamaksu"));
    dat->Refresh();
    grd->ReBind();
    // Columns 0 and 1 are the dates, so the factors apply to columns 2, 3 and 4: a first text
    // column 1000 wide becomes 1500, a second 1400, and Summa 1100.
    for (int i = 0; i < 3; ++i)
        grd->Columns(2 + i).setWidth(grd->Columns(2 + i).width() * Levennys[i]);
}

void frmOsamaksu2::Form_Unload(int& cancel)
{
    (void)cancel;
    // The next load deletes the work file: let go of it now.
    nielaise("the schedule's file is closed already", [this] {
        jet::Database kanta = dat->Database();
        if (!kanta.isNothing())
            kanta.Close();
    });
}

void frmOsamaksu2::cmdSelaa_Click()
{
    suojattu(8394, Lomake, "cmdSelaa_Click", OsoitinPalautetaan, [this] {
        forms::CommonDialog& d = *CommonDialog1;
        d.InitDir = vb::mapPath(YritysKansio);
        d.FileName.clear();
        d.DefaultExt = QStringLiteral("zoc");
        d.Filter = fe_TiedostoSuodatin(QStringLiteral("Asiakaskortistot"), QStringLiteral("zoc"));
        d.FilterIndex = 1;
        d.Flags = forms::cdlOFNFileMustExist | forms::cdlOFNHideReadOnly;
        // With CancelError a cancelled dialog raises cdlCancel, which sietaen tolerates and
        // returns as a non-zero number; the field then keeps its earlier path.
        d.CancelError = true;
        if (sietaen({forms::cdlCancel}, [&] { d.ShowOpen(); }) == 0)
            txtAsiakaskortisto->setText(d.FileName.toLower());
    });
}

void frmOsamaksu2::cmdLuo_Click()
{
    suojattu(8395, Lomake, "cmdLuo_Click", OsoitinPalautetaan, [this] {
        // Set before hiding, so the outcome is in place by the time the caller goes on; the window
        // stays loaded.
        Peruttu = 0;
        Hide();
    });
}

void frmOsamaksu2::cmdKeskeyta_Click()
{
    suojattu(8396, Lomake, "cmdKeskeyta_Click", OsoitinPalautetaan, [this] {
        Peruttu = -1;
        forms::Unload(this);
    });
}

} // namespace kolvek

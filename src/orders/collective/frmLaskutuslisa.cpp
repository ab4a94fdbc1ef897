/*
 * Edits the extra invoice rows in a grid bound to a work database and tells the caller through the
 * shared Peruttu whether they were accepted. Loading restores the check box, prepares the database
 * and then binds the grid. The rows are stored through the data control, whereas the check box
 * reaches the settings file only on OK. Callers read Peruttu after the modal Show: 0 for OK, -1
 * for a cancel.
 */
#include "orders/collective/frmLaskutuslisa.h"

#include "invoicing/entry/asiakirja.h"
#include "platform/forms/msgbox.h"
#include "platform/jet/recordset.h"
#include "shared/errors/virhesuoja.h"
#include "shared/grids/rahaotsikot.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"
#include "shell/startup/yleisrutiinit.h"

namespace kolvek {

namespace {

const char* const Lomake = "frmLaskutuslisa";

// Whether any extra row has an empty gross amount.
bool tyhjiaBruttoja(jet::Recordset rs)
{
    // A clone has its own position, so the scan does not move the grid's current row.
    jet::Recordset kopio = rs.Clone();
    // Both ends at once means no rows, where MoveFirst would raise an error.
    if (kopio.Eof() && kopio.Bof())
        return false;
    for (kopio.MoveFirst(); !kopio.Eof(); kopio.MoveNext()) {
        const vb::Variant arvo = kopio(QStringLiteral("brutto mk")).Value();
        // Blanks count as empty, but a typed 0 counts as filled.
        if (arvo.isNull() || arvo.toString().trimmed().isEmpty())
            return true;
    }
    return false;
}

} // namespace

QString LaskutuslisaKanta()
{
    return YritysKansio + QStringLiteral("lasklisa.tmp");
}

QString LaskutuslisaAsetukset()
{
    return YritysKansio + QStringLiteral("lasklisa.oma");
}

bool LaskutuslisaKaytossa()
{
    // The key is the check box's control name, under which the dialog saves it, so renaming the
    // control would cut this link. Any text other than "1" means not in use.
    return fe_LueIni(LaskutuslisaAsetukset(), QString(), QStringLiteral("chkKaytetaan")) == QLatin1String("1");
}

frmLaskutuslisa::frmLaskutuslisa() : Form(QStringLiteral("frmLaskutuslisa"))
{
    setCaption(QStringLiteral("Laskutuslisä keräilylaskuihin"));
    setClientSize(11400, 4800);
    chkKaytetaan = new forms::CheckBox(this, QStringLiteral("chkKaytetaan"));
    chkKaytetaan->setCaption(QStringLiteral("kirjoita joka laskuun seuraavat rivit:"));
    chkKaytetaan->move(240, 180, 6000, 300);
    pnlTuoterivit = new forms::Panel(this, QStringLiteral("pnlTuoterivit"));
    pnlTuoterivit->move(240, 600, 10920, 3420);
    dat = new forms::DataControl(this, QStringLiteral("dat"));
    dat->setVisible(false);
    grdTuoterivit = new forms::DataGrid(pnlTuoterivit, QStringLiteral("grdTuoterivit"));
    grdTuoterivit->move(0, 0, 10920, 3420);
    grdTuoterivit->setDataSource(dat);
    grdTuoterivit->setEntryNavigation(true);
    cmdOK = OKPainike(this);
    cmdPeruuta = PeruutaPainike(this);
    cmdOK->move(8340, 4200, 1335, 420);
    cmdPeruuta->move(9825, 4200, 1335, 420);
    cmdOK->Click.connect(this, &frmLaskutuslisa::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmLaskutuslisa::cmdPeruuta_Click);
}

void frmLaskutuslisa::Form_Load()
{
    suojattu(0, Lomake, "Form_Load", OsoitinPalautetaan, [this] {
        AlustaLomake(*this);
        se_LueOletustekstit(LaskutuslisaAsetukset(), *this);
        // The database has to be ready before dat opens it, and the headings and widths need the
        // columns that the binding gives, so they come after ReBind.
        LuoLaskutuslisaApuTietokanta();
        dat->setDatabaseName(LaskutuslisaKanta());
        dat->setRecordSource(QStringLiteral("Tuoterivit"));
        dat->Refresh();
        grdTuoterivit->ReBind();
        // A euro company's amount columns are headed in euros ("yhteensä euro").
        se_RahasarakkeidenOtsikot(*grdTuoterivit);
        // These columns get half as much width again, 1000 becoming 1500; the check skips an index
        // the table lacks, such as 6 with only six columns.
        for (int i : {0, 1, 2, 6})
            if (i < grdTuoterivit->columnCount())
                grdTuoterivit->Columns(i).setWidth(grdTuoterivit->Columns(i).width() * 1.5);
    });
}

void frmLaskutuslisa::cmdOK_Click()
{
    suojattu(0, Lomake, "cmdOK_Click", OsoitinPalautetaan, [this] {
        // Stores the row still being edited, so that the check below sees it too.
        grdTuoterivit->Update();
        // Asked only when the rows are in use and a gross amount is empty. Yes returns to the
        // dialog with nothing saved in the settings; No accepts the rows as they are.
        if (chkKaytetaan->value() == 1 && tyhjiaBruttoja(dat->Recordset())
            && forms::MsgBox(QStringLiteral("Joillakin riveillä on tyhjiä brutto-sarakkeessa. Niihin kannattaa "
                                            "syöttää ko. tuoterivin summa. Haluatko palata syöttämään?"),
                             forms::vbYesNo, QStringLiteral("Keräilylaskutus"))
                   == forms::vbYes)
            return;
        se_TallennaOletustekstit(LaskutuslisaAsetukset(), *this);
        // Set only after a successful save, and kept through the unload, since Form_QueryUnload
        // changes it for the close box alone.
        Peruttu = 0;
        forms::Unload(this);
    });
}

void frmLaskutuslisa::Form_QueryUnload(int& cancel, int unloadMode)
{
    (void)cancel;
    // The close box cancels, as "&Peruuta" does.
    if (unloadMode == forms::vbFormControlMenu)
        Peruttu = -1;
}

void frmLaskutuslisa::cmdPeruuta_Click()
{
    // Has to be set here, because an unload from code does not count as the close box in
    // Form_QueryUnload.
    Peruttu = -1;
    forms::Unload(this);
}

} // namespace kolvek

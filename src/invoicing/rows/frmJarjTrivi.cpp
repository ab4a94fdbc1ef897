/*
 * Sorts the rows of the document being entered by rewriting their table, not just by changing the
 * view. The field list comes from the record set behind the entry form's grid. OK copies that
 * record set into a work table in the same database and puts it back into the row table in the
 * chosen order, then refreshes the entry form. The steps depend on each other and must stay in
 * this order, and the entry form must have its rows open.
 */
#include "invoicing/rows/frmJarjTrivi.h"

#include "invoicing/entry/asiakirja.h"
#include "invoicing/entry/frmLasku.h"
#include "platform/forms/screen.h"
#include "platform/jet/recordset.h"
#include "shared/database/tietokannat.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"

namespace kolvek {

namespace {

const char* const Lomake = "frmJarjTrivi";

} // namespace

frmJarjTrivi::frmJarjTrivi() : Form(QStringLiteral("frmJarjTrivi"))
{
    setCaption(QStringLiteral("Järjestä tuoterivit"));
    setClientSize(4680, 2880);
    Label1 = new forms::Label(this, QStringLiteral("Label1"));
    Label1->setCaption(QStringLiteral("Kenttä, jonka mukaan järjestän"));
    Label1->move(120, 120, 4440, 255);
    lstKentat = new forms::ComboBox(this, QStringLiteral("lstKentat"));
    lstKentat->setStyle(2);
    lstKentat->move(120, 420, 4440, 315);
    Frame1 = new forms::Frame(this, QStringLiteral("Frame1"));
    Frame1->setCaption(QStringLiteral("Järjestys"));
    Frame1->move(120, 900, 4440, 1125);
    optNouseva = new forms::OptionButton(Frame1, QStringLiteral("optNouseva"));
    optNouseva->setCaption(QStringLiteral("&Nouseva (0..9, A..Ö)"));
    optNouseva->move(240, 300, 4000, 300);
    optNouseva->setValue(true);
    optLaskeva = new forms::OptionButton(Frame1, QStringLiteral("optLaskeva"));
    optLaskeva->setCaption(QStringLiteral("&Laskeva (9..0, Ö..A)"));
    optLaskeva->move(240, 660, 4000, 300);
    cmdOK = OKPainike(this);
    cmdOK->move(1680, 2250, 1335, 420);
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(3180, 2250, 1335, 420);
    cmdOK->Click.connect(this, &frmJarjTrivi::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmJarjTrivi::cmdPeruuta_Click);
}

void frmJarjTrivi::Form_Load()
{
    suojattu(46, Lomake, "Form_Load", OsoitinPalautetaan, [this] {
        // The choices are the fields the rows have at this moment, so a new column in the record
        // set turns up here without a change to the code.
        const jet::Recordset rivit = forms::get<frmLasku>().datTuoterivit->Recordset();
        const jet::Fields kentat = rivit.Fields();
        for (int i = 0; i < kentat.Count(); ++i)
            lstKentat->addItem(kentat.Item(i).Name());
        // A record set without fields leaves the list empty, and then there is no index 0 to
        // select.
        if (lstKentat->listCount() > 0)
            lstKentat->setListIndex(0);
    });
}

void frmJarjTrivi::cmdOK_Click()
{
    suojattu(44, Lomake, "cmdOK_Click", OsoitinPalautetaan, [this] {
        forms::setMousePointer(forms::vbHourglass);
        frmLasku& lasku = forms::get<frmLasku>();
        // Writes the row still being edited in the grid to the record set; otherwise the copy
        // below would miss the latest typing.
        lasku.grdTuoterivit->Update();
        const QString kanta = lasku.datTuoterivit->databaseName();
        // The clone has a current row of its own, so copying does not move the one the entry form
        // stands on. The full copy has to exist before the next call refills Tuoterivit from it.
        se_KopioiRsTauluksi(lasku.datTuoterivit->Recordset().Clone(), kanta, QStringLiteral("zzTuoterivit"));
        // The direction depends on optNouseva alone: when it is not chosen the order is DESC, so
        // optLaskeva is never asked.
        se_PalautaTauluJarjestettyna(kanta, QStringLiteral("Tuoterivit"), QStringLiteral("zzTuoterivit"),
                                     lstKentat->text(),
                                     optNouseva->value() ? QStringLiteral("ASC") : QStringLiteral("DESC"));
        // The table was rewritten past the data control, so its record set is fetched again first
        // and the grid is set up on the fresh rows after that.
        lasku.datTuoterivit->Refresh();
        AlustaTuoteriviGridi();
        forms::setMousePointer(forms::vbDefault);
        forms::Unload(this);
    });
}

void frmJarjTrivi::cmdPeruuta_Click()
{
    suojattu(45, Lomake, "cmdPeruuta_Click", OsoitinPalautetaan, [this] { forms::Unload(this); });
}

} // namespace kolvek

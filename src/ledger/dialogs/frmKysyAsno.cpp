/*
 * Lets the user type a customer number or pick it from a searchable list. The chosen source and
 * the name typed become an SQL query, whose rows reach the grid through a hidden data control;
 * moving in the grid copies the row's number into txtAsno. OK and cancel only set Peruttu and hide
 * the form, so the result stays in its controls for the caller.
 */
#include "ledger/dialogs/frmKysyAsno.h"

#include "ledger/dialogs/sqlteksti.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/jet/recordset.h"
#include "platform/jet/sql/connection.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/ikkunat.h"
#include "shell/settings/perustiedot.h"
#include "shell/startup/yleisrutiinit.h"

namespace kolvek {

namespace {

constexpr int Leveys = 10080;
constexpr int Korkeus = 5160;
// Both queries return six columns: 6 * 1590 = 9540, which fits the grid's starting width of 10080
// - 240 = 9840.
constexpr int Sarakeleveys = 1590;

} // namespace

frmKysyAsno::frmKysyAsno() : Form(QStringLiteral("frmKysyAsno"))
{
    setCaption(QStringLiteral("Syötä asiakasnumero"));
    setClientSize(Leveys, Korkeus);

    lblAsno = new forms::Label(this, QStringLiteral("lblAsno"));
    lblAsno->setCaption(QStringLiteral("Asiakasnumero"));
    lblAsno->move(120, 165, 1575, 255);
    txtAsno = new forms::TextBox(this, QStringLiteral("txtAsno"));
    txtAsno->move(1755, 120, 1815, 315);
    lblNimi = new forms::Label(this, QStringLiteral("lblNimi"));
    lblNimi->setCaption(QStringLiteral("Asiakkaan &nimi:"));
    lblNimi->move(120, 600, 1575, 255);
    txtNimi = new forms::TextBox(this, QStringLiteral("txtNimi"));
    txtNimi->move(1755, 555, 2895, 315);
    cmdEtsiAsiakas = new forms::CommandButton(this, QStringLiteral("cmdEtsiAsiakas"));
    cmdEtsiAsiakas->setCaption(QStringLiteral("&Hae"));
    cmdEtsiAsiakas->move(4755, 540, 975, 345);
    fraLahde = new forms::Frame(this, QStringLiteral("fraLahde"));
    fraLahde->setCaption(QStringLiteral("Asiakkaat haetaan"));
    fraLahde->move(5940, 60, 2640, 915);
    optAk = new forms::OptionButton(fraLahde, QStringLiteral("optAk"));
    optAk->setCaption(QStringLiteral("&Asiakaskortistosta"));
    optAk->move(150, 270, 2340, 270);
    // Set before Click is connected below, so the default choice cannot start a search while the
    // form is being built.
    optAk->setValue(true);
    optRs = new forms::OptionButton(fraLahde, QStringLiteral("optRs"));
    optRs->setCaption(QStringLiteral("&Reskontrasta"));
    optRs->move(150, 570, 2340, 270);
    cmdOK = new forms::CommandButton(this, QStringLiteral("cmdOK"));
    cmdOK->setCaption(QStringLiteral("&OK"));
    cmdOK->move(8760, 120, 1200, 375);
    cmdPeruuta = new forms::CommandButton(this, QStringLiteral("cmdPeruuta"));
    cmdPeruuta->setCaption(QStringLiteral("&Peruuta"));
    cmdPeruuta->setCancel(true);
    cmdPeruuta->move(8760, 585, 1200, 375);
    dat = new forms::DataControl(this, QStringLiteral("dat"));
    dat->setVisible(false);
    grid = new forms::DataGrid(this, QStringLiteral("grid"));
    grid->move(120, 1095, Leveys - 240, Korkeus - 1215);
    grid->setAllowAddNew(false);
    grid->setAllowUpdate(false);
    grid->setAllowDelete(false);
    grid->setDataSource(dat);

    optAk->Click.connect(this, &frmKysyAsno::optAk_Click);
    optRs->Click.connect(this, &frmKysyAsno::optRs_Click);
    cmdEtsiAsiakas->Click.connect(this, &frmKysyAsno::cmdEtsiAsiakas_Click);
    txtNimi->KeyPress.connect(this, &frmKysyAsno::txtNimi_KeyPress);
    grid->RowColChange.connect(this, &frmKysyAsno::grid_RowColChange);
    // The data control's own moves are followed too, so the number keeps up when the current
    // record changes without a grid event. The handler ignores its arguments, hence the dummies.
    dat->Reposition += [this] { grid_RowColChange(vb::Variant(), 0); };
    grid->DblClick.connect(this, &frmKysyAsno::grid_DblClick);
    cmdOK->Click.connect(this, &frmKysyAsno::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmKysyAsno::cmdPeruuta_Click);
}

// Both branches must yield a column called Asiakasnumero, because grid_RowColChange reads it by
// that name; the card file's Numero is therefore aliased. DISTINCT folds only fully equal rows, so
// a customer whose address differs between ledger rows is listed once for each form.
QString fe_KysyAsnoLahde(bool kortistosta, const QString& nimi)
{
    // The stars go on after the name has been through fe_LikeKirjaimellisesti, so they remain
    // wildcards: "Virta" becomes *Virta* and matches anywhere in the field. Quoting comes last,
    // around the whole pattern.
    const QString kaava = jet::sql::quoteText(QStringLiteral("*") + fe_LikeKirjaimellisesti(nimi) + QStringLiteral("*"));
    QString sql;
    if (kortistosta) {
        sql = QStringLiteral("SELECT DISTINCT [Nimi],[Lisänimi],[Osoite],[Paikka],[Puhelin],Numero AS Asiakasnumero "
                             "FROM Asiakkaat ");
        // An empty name leaves the condition out and lists all customers; a LIKE on "**" would
        // drop rows where both name fields are Null.
        if (!nimi.isEmpty())
            sql += QStringLiteral("WHERE [Nimi] LIKE ") + kaava + QStringLiteral("  OR [Lisänimi] LIKE ") + kaava
                   + u' ';
        sql += QStringLiteral("ORDER BY [Nimi]");
    } else {
        sql = QStringLiteral("SELECT DISTINCT [Asiakkaan Nimi],[Asiakkaan lisänimi],[Asiakkaan osoite],"
                             "[Asiakkaan paikka],[Asiakkaan puhelin],[Asiakasnumero] FROM reskontra ");
        if (!nimi.isEmpty())
            sql += QStringLiteral("WHERE [Asiakkaan Nimi] LIKE ") + kaava
                   + QStringLiteral("  OR [Asiakkaan lisänimi] LIKE ") + kaava + u' ';
        sql += QStringLiteral("ORDER BY [Asiakkaan Nimi]");
    }
    return sql;
}

// Every search passes through here: loading, a change of source, the search button and Enter. The
// database and the query are both chosen from the same reading of optAk, so they cannot disagree.
void KysyAsnoHae(frmKysyAsno& d)
{
    const bool kortistosta = d.optAk->value();
    d.dat->setDatabaseName(kortistosta ? Perustieto(QStringLiteral("ASIAKKAAT")) : ReskontraTietokanta);
    d.dat->setRecordSource(fe_KysyAsnoLahde(kortistosta, d.txtNimi->text()));
    // A company without its card file still types the number or lists the
    // ledger's customers: the list is then empty.
    if (sietaen({3024, 3044}, [&] { d.dat->Refresh(); }) != 0)
        d.dat->setRecordset(jet::Recordset());
    // Rebinding comes before the widths, since the columns come from the record set just opened.
    d.grid->ReBind();
    // The ledger's column names are long: every column as wide as they need.
    for (int i = 0; i < d.grid->columnCount(); ++i)
        d.grid->Columns(i).setWidth(Sarakeleveys);
    // Selects the whole name, so that the next typing replaces it.
    d.txtNimi->setSelStart(0);
    d.txtNimi->setSelLength(int(d.txtNimi->text().size()));
}

void frmKysyAsno::Form_Load()
{
    AlustaLomake(*this);
    KysyAsnoHae(*this);
}

void frmKysyAsno::Form_Resize()
{
    se_VenytaReunoihin(*grid, *this);
}

// The close box cancels, as "&Peruuta" does.
void frmKysyAsno::Form_QueryUnload(int& cancel, int unloadMode)
{
    // Only the close box is turned into a cancel. The unload is stopped and the form merely
    // hidden, so Peruttu can still be read; other unloads go through.
    if (unloadMode == forms::vbFormControlMenu) {
        cancel = 1;
        cmdPeruuta_Click();
    }
}

void frmKysyAsno::optAk_Click()
{
    KysyAsnoHae(*this);
}

void frmKysyAsno::optRs_Click()
{
    KysyAsnoHae(*this);
}

void frmKysyAsno::cmdEtsiAsiakas_Click()
{
    KysyAsnoHae(*this);
}

void frmKysyAsno::txtNimi_KeyPress(int& keyAscii)
{
    if (keyAscii == 13) {
        // Clears the key so that the text box does not handle Enter as well.
        keyAscii = 0;
        KysyAsnoHae(*this);
    }
}

void frmKysyAsno::grid_RowColChange(const vb::Variant&, int)
{
    const jet::Recordset rs = dat->Recordset();
    // With no current row the number is left alone, so one typed by hand survives an empty list.
    if (rs.isNothing() || rs.Eof() || rs.Bof())
        return;
    txtAsno->setText(rs(QStringLiteral("Asiakasnumero")).Value().toStringOr());
}

void frmKysyAsno::grid_DblClick()
{
    // Copies the row again first, because the number may have been typed over since the row was
    // selected.
    grid_RowColChange(vb::Variant(), 0);
    cmdOK_Click();
}

void frmKysyAsno::cmdOK_Click()
{
    // Without a number the dialog simply stays open.
    if (txtAsno->text().isEmpty())
        return;
    Peruttu = 0;
    Hide();
}

void frmKysyAsno::cmdPeruuta_Click()
{
    // Set on each way out, 0 for OK and -1 for cancel, so a value from an earlier showing does not
    // linger.
    Peruttu = -1;
    Hide();
}

} // namespace kolvek

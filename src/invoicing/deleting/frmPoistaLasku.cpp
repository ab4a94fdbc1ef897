/*
 * Shows the stored invoices in a read-only grid, lets the user sort and search them, and deletes
 * the one on the current row after a confirmation. Form_Load fills the sort box with column names
 * and has to run before naytaLista, which takes the caller's result set and then restores the
 * saved sort choice. PoistoListaRs is the state shared by the handlers: jarjesta replaces it with
 * a newly sorted query, and cmdEtsi_Click lends it to the common search. cmdPoista_Click reads its
 * row from the data control that feeds the grid.
 */
#include "invoicing/deleting/frmPoistaLasku.h"

#include "invoicing/deleting/laskunpoisto.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/runtime/numbers.h"
#include "shared/database/asiakirjatunnisteet.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shell/startup/yleisrutiinit.h"

namespace kolvek {

namespace {

const char* const Lomake = "frmPoistaLasku";

// Reads from the current row. Null becomes an empty string first, because CStr raises on Null.
QString kentanTeksti(const jet::Recordset& rs, const char* kentta)
{
    // Field names such as "Päivämäärä" reach here as UTF-8 bytes, hence fromUtf8.
    const vb::Variant v = rs(QString::fromUtf8(kentta)).Value();
    return v.isNull() ? QString() : vb::CStr(v);
}

} // namespace

// Built at each call from the current YritysKansio. The name is joined on directly, so the folder
// must end in its separator.
QString PoistolistanTilatiedosto()
{
    return YritysKansio + QStringLiteral("laskpois.oma");
}

frmPoistaLasku::frmPoistaLasku() : Form(QStringLiteral("frmPoistaLasku"))
{
    setCaption(QStringLiteral("Poista vanha lasku"));
    setClientSize(10200, 5400);
    datLaskut = new forms::DataControl(this, QStringLiteral("datLaskut"));
    datLaskut->setVisible(false);
    grdLaskut = new forms::DataGrid(this, QStringLiteral("grdLaskut"));
    grdLaskut->move(60, 60, 10080, 4000);
    // With all editing off in the grid, a row can be deleted only through cmdPoista, which checks
    // and asks first.
    grdLaskut->setAllowAddNew(false);
    grdLaskut->setAllowDelete(false);
    grdLaskut->setAllowUpdate(false);
    grdLaskut->setDataSource(datLaskut);
    lblJarjesta = new forms::Label(this, QStringLiteral("lblJarjesta"));
    lblJarjesta->setCaption(QStringLiteral("Järjestä kentän"));
    lblJarjesta->move(60, 4230, 1300, 255);
    lstJarjKentta = new forms::ComboBox(this, QStringLiteral("lstJarjKentta"));
    lstJarjKentta->setStyle(forms::ComboBox::vbComboDropdownList);
    lstJarjKentta->move(1400, 4170, 2200, 315);
    lblMukaan = new forms::Label(this, QStringLiteral("lblMukaan"));
    lblMukaan->setCaption(QStringLiteral("mukaan"));
    lblMukaan->move(3660, 4230, 700, 255);
    fraSuunta = new forms::Frame(this, QStringLiteral("fraSuunta"));
    fraSuunta->setCaption(QStringLiteral("suunta"));
    fraSuunta->move(4440, 4100, 1700, 1150);
    // The parent is the frame, so the position counts from the frame's corner and the two buttons
    // form one exclusive pair.
    optDesc = new forms::OptionButton(fraSuunta, QStringLiteral("optDesc"));
    optDesc->setCaption(QStringLiteral("laskevasti"));
    optDesc->move(120, 300, 1450, 315);
    optDesc->setValue(true); // the list comes newest first until laskpois.oma says otherwise
    optAsc = new forms::OptionButton(fraSuunta, QStringLiteral("optAsc"));
    optAsc->setCaption(QStringLiteral("nousevasti"));
    optAsc->move(120, 700, 1450, 315);
    cmdEtsi = new forms::CommandButton(this, QStringLiteral("cmdEtsi"));
    cmdEtsi->setCaption(QStringLiteral("&Etsi..."));
    cmdEtsi->move(6300, 4170, 1200, 375);
    cmdPoista = new forms::CommandButton(this, QStringLiteral("cmdPoista"));
    cmdPoista->setCaption(QStringLiteral("Poista &lasku"));
    cmdPoista->move(7560, 4170, 1400, 375);
    cmdPeruuta = new forms::CommandButton(this, QStringLiteral("cmdPeruuta"));
    cmdPeruuta->setCaption(QStringLiteral("&Peruuta"));
    cmdPeruuta->setCancel(true);
    cmdPeruuta->move(9000, 4170, 1140, 375);

    // Connected after the default direction is set, so setting it cannot start a query while the
    // form is being built. All three share one handler, which reads both the field and the
    // direction afresh.
    lstJarjKentta->Click.connect(this, &frmPoistaLasku::jarjesta);
    optDesc->Click.connect(this, &frmPoistaLasku::jarjesta);
    optAsc->Click.connect(this, &frmPoistaLasku::jarjesta);
    cmdEtsi->Click.connect(this, &frmPoistaLasku::cmdEtsi_Click);
    cmdPoista->Click.connect(this, &frmPoistaLasku::cmdPoista_Click);
    cmdPeruuta->Click.connect(this, &frmPoistaLasku::cmdPeruuta_Click);
}

void frmPoistaLasku::Form_Load()
{
    suojattu(5170, Lomake, "Form_Load", OsoitinPalautetaan, [this] {
        AlustaLomake(*this);
        // The names come from the table itself, so the choices follow the file's layout: 33 in a
        // current file, 27 in one of the older layout.
        const jet::Fields kentat =
            jet::OpenDatabase(LaskutusTietokannanPolku).TableDefs().Item(QStringLiteral("Laskuotsikot")).Fields();
        for (int i = 0; i < kentat.Count(); ++i)
            lstJarjKentta->addItem(kentat.Item(i).Name());
    });
}

void frmPoistaLasku::naytaLista(const jet::Recordset& lista)
{
    suojattu(5170, Lomake, "Form_Load", OsoitinPalautetaan, [&] {
        PoistoListaRs = lista;
        datLaskut->setRecordset(PoistoListaRs);
        grdLaskut->ReBind();
        // MoveFirst raises on an empty result set, so an empty list skips it.
        if (!PoistoListaRs.Eof())
            PoistoListaRs.MoveFirst();
        // Restoring the field and direction runs their clicks: the list
        // opens in the saved order.
        se_LueOletustekstit(PoistolistanTilatiedosto(), *this);
    });
}

void frmPoistaLasku::jarjesta()
{
    // optDesc alone gives the direction: when it is off, the order is ascending.
    const QString lause = fe_PoistolistanKysely(lstJarjKentta->text(), optDesc->value());
    if (lause.isEmpty())
        return;
    // A field that cannot be sorted so leaves the list as it was.
    nielaise("the list stays in its order", [&] {
        // The query is opened before the grid is touched, so an error here leaves both the old
        // result set and the display in place.
        PoistoListaRs = jet::OpenDatabase(LaskutusTietokannanPolku).OpenRecordset(lause, jet::dbOpenSnapshot);
        datLaskut->setRecordset(PoistoListaRs);
        grdLaskut->ReBind();
    });
}

void frmPoistaLasku::cmdEtsi_Click()
{
    suojattu(5171, Lomake, "cmdEtsi_Click", OsoitinPalautetaan, [this] {
        KortistoRs = PoistoListaRs;
        HakuKonteksti = QStringLiteral("poislasku");
        // The search moves this list's row only: no result set of its own.
        HakuIlmanTulosjoukkoa = -1;
        // The second function resets the flag when the search raises, the line after it when the
        // search succeeds. Left at -1, the flag would also affect later searches elsewhere.
        siivoten([] { rsEtsi(); }, [] { HakuIlmanTulosjoukkoa = 0; });
        HakuIlmanTulosjoukkoa = 0;
        grdLaskut->Refresh();
    });
}

void frmPoistaLasku::cmdPoista_Click()
{
    suojattu(5172, Lomake, "cmdPoista_Click", OsoitinPalautetaan, [this] {
        const jet::Recordset rs = datLaskut->Recordset();
        // No list, an empty one or no current row: nothing to delete, so the click ends quietly.
        if (rs.isNothing() || rs.Eof() || rs.Bof())
            return;
        // An invoice without an identifier of its own (a Null or empty one,
        // "x1", one another invoice carries too) cannot be told from
        // another's rows: it is told, and nothing is asked or deleted.
        jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
        const bool oma = fe_OmaTunniste(db, QStringLiteral("Laskuotsikot"), QStringLiteral("Laskuntunniste"),
                                        rs(QStringLiteral("Laskuntunniste")).Value(), Tunnistelaji::Lasku);
        // Closed before either box opens, so this connection is not held while the user thinks.
        db.Close();
        if (!oma) {
            forms::MsgBox(fe_TunnisteetonViesti(kentanTeksti(rs, "Laskunnumero"), QStringLiteral("poistaa")));
            return;
        }
        const QString kysymys = QStringLiteral("Haluatko varmasti poistaa laskun ") + kentanTeksti(rs, "Laskunnumero")
                                + QStringLiteral(" / ") + kentanTeksti(rs, "Päivämäärä") + QStringLiteral(" / ")
                                + kentanTeksti(rs, "Laskutusnimi") + QStringLiteral(" ?");
        // The second button, No, is the default, so a stray Enter deletes nothing.
        if (forms::MsgBox(kysymys, forms::vbYesNo | forms::vbDefaultButton2, QStringLiteral("LASKUN POISTAMINEN"))
            != forms::vbYes)
            return;
        // Reached only after a Yes: a cancelled deletion does not save the sort choice.
        se_TallennaOletustekstit(PoistolistanTilatiedosto(), *this);
        forms::setMousePointer(forms::vbHourglass);
        // The invoice is picked by its identifier, checked above to be its own, and not by the
        // number shown in the question.
        PoistaTallennettuLasku(LaskutusTietokannanPolku, kentanTeksti(rs, "Laskuntunniste"));
        forms::Unload(this);
        forms::setMousePointer(forms::vbDefault);
    });
}

void frmPoistaLasku::cmdPeruuta_Click()
{
    suojattu(5173, Lomake, "cmdPeruuta_Click", OsoitinPalautetaan, [this] { forms::Unload(this); });
}

} // namespace kolvek

/*
 * Carries an edit in the invoice row grid from key press to stored and computed row. The key
 * handlers set a direction flag and an end-of-row flag on frmLasku. Storing the cell then raises
 * the check of the typed text and after it the handler that writes the row, has it looked up or
 * computed, and moves the cursor by those flags. Storing can thus move the cursor by itself, so
 * the key code looks at the column or the flag again before it moves further. The insert and
 * prepend commands append an empty record through a clone and shift the contents down, record by
 * record.
 */
#include "invoicing/rows/tuoterivigridi.h"

#include "invoicing/entry/asiakirja.h"
#include "invoicing/entry/frmLasku.h"
#include "invoicing/picklists/frmTuote.h"
#include "invoicing/rows/frmJarjTrivi.h"
#include "invoicing/rows/tuotehaku.h"
#include "invoicing/rows/tuoterivi.h"
#include "invoicing/totals/summat.h"
#include "platform/forms/keys.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/constants.h"
#include "platform/jet/recordset.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/regional.h"
#include "registers/cardfiles/alvkannat.h"
#include "shared/errors/virhesuoja.h"
#include "shared/grids/syotto.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/luvut.h"
#include "shell/startup/yleisrutiinit.h"

namespace kolvek {

namespace {

const char* const Lomake = "frmLasku";
const char* const Moduuli = "LsLaskunSyotto";

// Reads the current record of the set, not the grid's cell. The after-update handler calls it
// before the row is written, so it still gets the value from before the edit. Without a current
// record the answer is an empty string.
QString tallennettuTeksti(const jet::Recordset& rivit, const QString& kentta)
{
    if (rivit.Eof() || rivit.Bof())
        return QString();
    return rivit(kentta).Value().toStringOr();
}

// The highest of columns 13 .. 0 that is shown.
int viimeinenNakyva(forms::DataGrid& gridi)
{
    // The upper bound follows the column count, so a grid with fewer than 14 columns is not asked
    // for a column it lacks.
    for (int c = qMin(13, gridi.columnCount() - 1); c >= 0; --c) {
        if (gridi.Columns(c).visible())
            return c;
    }
    // With no column shown the result is 0 as well, so a caller cannot tell that case from column
    // 0 being the last one shown.
    return 0;
}

// Hidden columns are passed to the right; past kp-tili the row begins
// again at its second column.
void ohitaPiilotetut(forms::DataGrid& gridi)
{
    // Without the focus the user has already left the grid, and the cursor stays where it is.
    if (!gridi.hasFocus())
        return;
    int c = gridi.col();
    // Walks right from the cursor and wraps from 13 to 1, so a hidden column 13 leads to column 1
    // and never to 0. The counter n ends the walk when no column is shown.
    for (int n = 0; n <= gridi.columnCount() && !gridi.Columns(c).visible(); ++n)
        c = c >= 13 ? 1 : c + 1;
    if (c != gridi.col())
        gridi.setCol(c);
}

// The shown column next to sarake in the direction (1 or -1) within
// columns 0 .. the last shown one; -1 when there is none.
int viereinenNakyva(forms::DataGrid& gridi, int sarake, int suunta)
{
    // With column 6 hidden and 7 shown, a step of 1 from column 5 gives 7. A step of -1 from
    // column 0 gives -1, as the loop ends at once.
    const int viimeinen = viimeinenNakyva(gridi);
    for (int c = sarake + suunta; c >= 0 && c <= viimeinen; c += suunta) {
        if (gridi.Columns(c).visible())
            return c;
    }
    return -1;
}

// Stores the cell being edited; false when it was refused and stays in
// editing.
bool tallennaSolu(forms::DataGrid& gridi)
{
    // Ending the editing makes the grid run its update events. If the check before the update
    // refuses the text, the cell is still in editing afterwards, and that is what the return value
    // tests. A cell that was not being edited counts as stored.
    if (gridi.editActive())
        gridi.setEditActive(false);
    return !gridi.editActive();
}

// Past the row's last cell the next row begins, unless storing the cell
// took the cursor there already (and cleared the end-of-row flag).
void seuraavalleRiville(frmLasku& lasku)
{
    if (lasku.TuoteriviRivinLoppu == 0)
        return;
    // Cleared before the keys are sent, so that the release of the same Enter or Right finds it at
    // zero and does not step down a second row.
    lasku.TuoteriviRivinLoppu = 0;
    LahetaNappaimia(QStringLiteral("{DOWN}{HOME}"), -1);
}

// Tab moves on as Enter does: the cell is stored and the cursor advances;
// a cell that was not edited is passed over, and past the row's last cell
// the next row begins. Shift+Tab stores the cell and goes back a cell, from
// the row's first cell to the last of the row above.
void siirrySarkaimella(frmLasku& lasku, forms::DataGrid& gridi, bool eteenpain)
{
    // Taken before the cell is stored, because the after-update handler may move the cursor; the
    // comparison further down relies on this old value.
    const int sarake = gridi.col();
    const bool rivinLoppu = eteenpain && sarake == viimeinenNakyva(gridi);
    // Both flags must be set before the cell is stored, since the after-update handler reads them
    // while storing runs.
    lasku.TuoteriviEteenpain = eteenpain ? -1 : 0;
    lasku.TuoteriviRivinLoppu = rivinLoppu ? -1 : 0;
    if (!tallennaSolu(gridi)) {
        // A refused cell keeps the cursor. A flag left set here would make a later release of
        // Enter or Right jump to the next row.
        lasku.TuoteriviRivinLoppu = 0;
        return;
    }
    // If column 13 was edited, the after-update handler has sent the keys and cleared the flag,
    // and the call does nothing. If the cell was not edited, or the last shown column is an
    // earlier one, the flag is still set and the call makes the step.
    if (rivinLoppu) {
        seuraavalleRiville(lasku);
        return;
    }
    // Storing may have moved the cursor on already.
    if (gridi.col() != sarake)
        return;
    const int kohde = viereinenNakyva(gridi, sarake, eteenpain ? 1 : -1);
    if (kohde >= 0) {
        gridi.setCol(kohde);
        return;
    }
    if (eteenpain)
        return;
    // On the topmost row {UP} changes nothing, and the column must then stay too. A change in
    // either the row index or the bookmark counts as having moved; only then does the cursor go to
    // the last shown column.
    const vb::Variant ennen = gridi.bookmark();
    const int rivi = gridi.row();
    LahetaNappaimia(QStringLiteral("{UP}"), -1);
    if (gridi.row() != rivi || !gridi.bookmark().identical(ennen))
        gridi.setCol(viimeinenNakyva(gridi));
}

// The columns whose text goes through the number checks before it is stored; 0 to 2, 4 and 13 are
// stored without them.
bool onNumerosarake(int sarake)
{
    return sarake == 3 || (sarake >= 5 && sarake <= 12);
}

// Whether the number column takes the text as the grid writes it there
// ("1-2" or "1.234,5" it cannot). A number too big for it is the range
// check's to tell.
bool sarakeOttaa(const QString& teksti)
{
    double luku = 0;
    // Starts as true so that an overflow (error 6), which interrupts the assignment, leaves the
    // text accepted here.
    bool otetaan = true;
    sietaen({6}, [&] { otetaan = vb::parseRegionalNumber(teksti, luku); });
    return otetaan;
}

// Copies field by field by position, so both sets must have the same fields in the same order. The
// caller opens the target record with Edit and writes it with Update.
void kopioiKentat(const jet::Recordset& lahde, jet::Recordset& kohde)
{
    const int n = lahde.Fields().Count();
    for (int i = 0; i < n; ++i)
        kohde(i) = lahde(i).Value();
}

void tyhjennaKentat(jet::Recordset& kohde)
{
    const int n = kohde.Fields().Count();
    for (int i = 0; i < n; ++i)
        kohde(i) = vb::Variant::Null();
}

// Whether the work table has rows (the set may stand on a row just deleted).
bool onRiveja(const jet::Recordset& rivit)
{
    // The test moves a clone, so the current record of the set itself is left alone. Error 3021
    // (no current record) from MoveFirst means there are no rows.
    if (rivit.isNothing())
        return false;
    jet::Recordset kopio = rivit.Clone();
    return sietaen({3021}, [&] { kopio.MoveFirst(); }) == 0 && !kopio.Eof();
}

void naytaLaskuri(const QString& teksti)
{
    forms::get<frmLasku>().lblRivi->setCaption(teksti);
}

} // namespace

void KytkeTuoteriviGridi(frmLasku& lasku)
{
    lasku.grdTuoterivit->BeforeColUpdate += grdTuoterivit_BeforeColUpdate;
    lasku.grdTuoterivit->AfterColUpdate += grdTuoterivit_AfterColUpdate;
    lasku.grdTuoterivit->KeyDown += grdTuoterivit_KeyDown;
    lasku.grdTuoterivit->KeyUp += grdTuoterivit_KeyUp;
    lasku.datTuoterivit->Reposition += datTuoterivit_Reposition;
    // Rows the grid deletes itself leave the totals to be recomputed; a
    // batch run sums once per document.
    lasku.grdTuoterivit->AfterDelete += [] {
        if (EraAjoKaynnissa != -1)
            LaskeSummat();
    };
}

// Looks at one character at a time: "1a5" fails at the "a", whose value is 0. The digit 0 also has
// the value 0 and is therefore let through by name. Order is not checked, so "1-2" passes here and
// is stopped by sarakeOttaa.
bool fe_OnkoRivinLukuKelvollinen(const QString& teksti)
{
    for (QChar c : teksti) {
        if (c == QLatin1Char('0') || c == QLatin1Char(',') || c == QLatin1Char('.') || c == QLatin1Char('-'))
            continue;
        if (fe_yleisval(QString(c)) == 0)
            return false;
    }
    return true;
}

void grdTuoterivit_BeforeColUpdate(int sarake, const vb::Variant& vanhaArvo, int& peru)
{
    (void)vanhaArvo;
    suojattu(4064, Lomake, "grdTuoterivit_BeforeColUpdate", OsoitinPalautetaan, [&] {
        frmLasku& lasku = forms::get<frmLasku>();
        forms::DataGrid& gridi = *lasku.grdTuoterivit;
        // Comes before the column test, so it runs for text columns as well, and before the cell's
        // text is read.
        se_TrueGridPisteellaKopiointi(gridi, *lasku.datTuoterivit);
        if (!onNumerosarake(sarake))
            return;
        const QString teksti = gridi.text();
        // An emptied number cell is stored as 0 rather than refused, and needs none of the checks
        // below.
        if (teksti.trimmed().isEmpty()) {
            gridi.setText(QStringLiteral("0"));
            return;
        }
        // The first check that fails gives the only message, and peru = 1 keeps the cell in
        // editing. For "abc" that is the character check, and for "1-2" the last one unless the
        // range check refuses it first.
        if (!fe_OnkoRivinLukuKelvollinen(teksti)) {
            forms::MsgBox(QStringLiteral("Syötä vain numeroita ja , tai ."));
            peru = 1;
        } else if (!fe_TuoteriviRajoissa(sarake, teksti)) {
            forms::MsgBox(fe_LiianSuuriRivinLukuTeksti());
            peru = 1;
        } else if (!sarakeOttaa(teksti)) {
            forms::MsgBox(
                QStringLiteral("Virheellinen luku. Syötä yksi luku ilman tuhaterottimia, esimerkiksi 1234,5 tai -2."));
            peru = 1;
        }
    });
}

void grdTuoterivit_AfterColUpdate(int sarake)
{
    suojattu(5102, Lomake, "grdTuoterivit_AfterColUpdate", OsoitinPalautetaan, [&] {
        frmLasku& lasku = forms::get<frmLasku>();
        forms::DataGrid& gridi = *lasku.grdTuoterivit;
        jet::Recordset rivit = lasku.datTuoterivit->Recordset();
        QString vanhaAlv;
        double uusiAlv = 0;
        QString vanhaNumero;
        QString uusiNumero;
        // The old values have to be read before gridi.Update() writes the row; afterwards the
        // record holds the new ones, and a change could no longer be told.
        if (sarake == 10) {
            vanhaAlv = tallennettuTeksti(rivit, QStringLiteral("alv %"));
            uusiAlv = fe_yleisval(gridi.Columns(10).text());
        } else if (sarake == 0) {
            vanhaNumero = tallennettuTeksti(rivit, QStringLiteral("Tuotenumero"));
            uusiNumero = gridi.Columns(0).text();
        }
        // A call that arrives while gridi.Update() below is still running ends here, so the row is
        // neither written nor computed twice.
        if (lasku.TuoteriviKirjoitetaan)
            return;
        lasku.TuoteriviKirjoitetaan = true;
        // A row the table refuses is reported here and dropped: left
        // pending, it would be written again, outside every handler, when
        // the cell or the row is left.
        siivoten([&] { gridi.Update(); }, [&] {
            lasku.TuoteriviKirjoitetaan = false;
            gridi.Refresh();
        });
        // The clearing for a write that succeeded; the second lambda above does it for one that
        // failed.
        lasku.TuoteriviKirjoitetaan = false;
        // After the write the set may stand past its end. The last record is made current then, so
        // that the look-up and the computation have a row to work on.
        if (rivit.Eof() && !rivit.Bof())
            rivit.MoveLast();
        const bool eteenpain = lasku.TuoteriviEteenpain != 0;
        if (sarake == 0) {
            // The look-up and the account change may leave the set on another record. The bookmark
            // brings it back to the edited row before the grid is refreshed.
            const QString kirjanmerkki = rivit.Bookmark();
            const bool loytyi = HaeTuoteTuoteriville(uusiNumero);
            // The account is fetched only for a changed product number, so storing the same number
            // again keeps the kp-tili the row already has.
            if (uusiNumero != vanhaNumero)
                KpTiliksiTuotteenTiliointikoodi(vb::Variant(uusiNumero));
            if (rivit.Eof() || rivit.Bookmark() != kirjanmerkki)
                rivit.setBookmark(kirjanmerkki);
            gridi.Refresh();
            if (eteenpain)
                gridi.setCol(loytyi ? 3 : 2);
        } else if (sarake == 9 || sarake == 10 || sarake == 12) {
            LaskeTuoterivinLuvutALV(sarake);
            // The rates are compared as numbers, not as text, and an unchanged rate keeps the
            // row's account. An empty stored rate counts as changed whatever is typed, 0 included.
            if (sarake == 10 && (vanhaAlv.isEmpty() || fe_yleisval(vanhaAlv) != uusiAlv))
                KpTiliksiKannanOletustili();
            // Said while typing; the save refuses it.
            if (sarake == 10)
                IlmoitaKannatonAlv(QStringLiteral("Tuoterivin"), LukuTekstina(uusiAlv));
            if (eteenpain)
                gridi.setCol(sarake + 1);
        } else {
            LaskeTuoterivinLuvut(sarake);
            if (eteenpain) {
                // Column 13 has no column after it. Its step to the next row is made here only
                // when a key has set the end-of-row flag, which is then cleared so that the key
                // code does not repeat the step.
                if (sarake != 13) {
                    gridi.setCol(sarake + 1);
                } else if (lasku.TuoteriviRivinLoppu != 0) {
                    LahetaNappaimia(QStringLiteral("{HOME}{DOWN}"), -1);
                    lasku.TuoteriviRivinLoppu = 0;
                }
            }
        }
        // Comes last because the branches above pick the target column by number alone, and that
        // column may be hidden.
        ohitaPiilotetut(gridi);
    });
}

void grdTuoterivit_KeyDown(int& nappain, int vaihto)
{
    suojattu(5108, Lomake, "grdTuoterivit_KeyDown", OsoitinPalautetaan, [&] {
        frmLasku& lasku = forms::get<frmLasku>();
        forms::DataGrid& gridi = *lasku.grdTuoterivit;
        const int sarake = gridi.col();
        lasku.TuoteriviNappaimenSarake = sarake;
        // Tab and Shift+Tab stay in the grid; Ctrl+Tab leaves it.
        if (nappain == forms::vbKeyTab && (vaihto & (forms::vbCtrlMask | forms::vbAltMask)) == 0) {
            nappain = 0;
            siirrySarkaimella(lasku, gridi, (vaihto & forms::vbShiftMask) == 0);
            return;
        }
        const bool rivinLoppu =
            (nappain == forms::vbKeyReturn || nappain == forms::vbKeyRight) && sarake == viimeinenNakyva(gridi);
        // Set also when Shift, Ctrl or Alt is held. The branch below then does not apply, and the
        // step is made when the key is released.
        if (rivinLoppu)
            lasku.TuoteriviRivinLoppu = -1;
        // Up and Down change the row, so a cell stored by them must not also push the cursor to
        // the next column; other keys leave the direction forward.
        lasku.TuoteriviEteenpain = nappain == forms::vbKeyUp || nappain == forms::vbKeyDown ? 0 : -1;
        // The next row begins while the key is still down: keys typed
        // before it is let go belong to the next row.
        if (rivinLoppu && vaihto == 0) {
            nappain = 0;
            if (tallennaSolu(gridi))
                seuraavalleRiville(lasku);
            else
                lasku.TuoteriviRivinLoppu = 0;
            return;
        }
        if ((sarake == 3 || sarake >= 5)
            && (nappain == forms::vbKeyPeriod || nappain == forms::vbKeyComma || nappain == forms::vbKeyDecimal)
            && (vaihto & (forms::vbCtrlMask | forms::vbAltMask)) == 0) {
            // The separator sent below comes back through this handler. The flag lets it pass
            // once; without it a replaced key could be replaced again. With "," as the separator,
            // a typed "." is swallowed, the flag is set and "," is sent, which clears the flag and
            // reaches the cell.
            if (lasku.TuoteriviErotinLahetetty) {
                lasku.TuoteriviErotinLahetetty = false;
            } else {
                const QChar erotin = vb::regional().decimalSeparator;
                // The keypad's decimal key is not among these, so it is replaced by the regional
                // separator whichever that is.
                const bool joErotin = (nappain == forms::vbKeyComma && erotin == QLatin1Char(','))
                                      || (nappain == forms::vbKeyPeriod && erotin == QLatin1Char('.'));
                if (!joErotin) {
                    // The typed key is swallowed and the separator typed
                    // in its place.
                    nappain = 0;
                    lasku.TuoteriviErotinLahetetty = true;
                    LahetaNappaimia(QString(erotin), -1);
                    return;
                }
            }
        }
    });
}

void grdTuoterivit_KeyUp(int& nappain, int vaihto)
{
    suojattu(5109, Lomake, "grdTuoterivit_KeyUp", OsoitinPalautetaan, [&] {
        frmLasku& lasku = forms::get<frmLasku>();
        forms::DataGrid& gridi = *lasku.grdTuoterivit;
        // The flag is still set at release when the key went down with a modifier held; a plain
        // Enter or Right was dealt with on the way down.
        if ((nappain == forms::vbKeyReturn || nappain == forms::vbKeyRight) && lasku.TuoteriviRivinLoppu != 0) {
            lasku.TuoteriviRivinLoppu = 0;
            LahetaNappaimia(QStringLiteral("{DOWN}{HOME}"), -1);
        }
        // F8 searches products by what stands in the cell, and only from the first three columns.
        if (nappain == forms::vbKeyF8 && vaihto == 0 && gridi.col() <= 2)
            HaeTuotteetHakutulokseen(gridi.col(), gridi.text());
    });
}

QString TuoterivinLaskuri()
{
    jet::Recordset rivit = forms::get<frmLasku>().datTuoterivit->Recordset();
    if (rivit.isNothing())
        return QStringLiteral(" rivi: 0 / 0 ");
    long maara = 0;
    // The count is taken after moving to the last record, since a record set may count only the
    // records visited so far. The clone does this without moving the grid's own row.
    jet::Recordset kopio = rivit.Clone();
    if (sietaen({3021}, [&] { kopio.MoveLast(); }) == 0)
        maara = kopio.RecordCount();
    // AbsolutePosition starts from 0: on the third of seven rows it is 2, and the text reads "
    // rivi: 3 / 7 ".
    return QStringLiteral(" rivi: ") + QString::number(rivit.AbsolutePosition() + 1) + QStringLiteral(" / ")
           + QString::number(maara) + QStringLiteral(" ");
}

void datTuoterivit_Reposition()
{
    suojattu(4087, Lomake, "datTuoterivit_Reposition", OsoitinPalautetaan,
             [] { naytaLaskuri(TuoterivinLaskuri()); });
}

void LisaaEteenTuoteriviNyt()
{
    suojattu(5004, Moduuli, "LisaaEteenTuoterivi", OsoitinPalautetaan, [] {
        frmLasku& lasku = forms::get<frmLasku>();
        jet::Recordset rivit = lasku.datTuoterivit->Recordset();
        if (!onRiveja(rivit))
            return;
        forms::setMousePointer(forms::vbHourglass);
        // Writes a pending edit first, so that the copying below moves the row as the user sees
        // it.
        lasku.grdTuoterivit->Update();
        // With no current row there is no place to insert at, and the empty row simply stays last.
        const bool nykyinen = !rivit.Eof() && !rivit.Bof();
        const QString kohta = nykyinen ? rivit.Bookmark() : QString();
        jet::Recordset kohde = rivit.Clone();
        kohde.AddNew();
        kohde.Update();
        if (nykyinen) {
            jet::Recordset lahde = rivit.Clone();
            kohde.MoveLast();
            lahde.MoveLast();
            // Works from the end upwards so that no row is overwritten before it has been copied.
            // With rows A, B, C and B current, the set is first A, B, C, empty; C goes to the
            // fourth record and B to the third, and the loop stops at the second, which is then
            // emptied: A, empty, B, C.
            while (kohde.Bookmark() != kohta) {
                lahde.MovePrevious();
                kohde.Edit();
                kopioiKentat(lahde, kohde);
                kohde.Update();
                kohde.MovePrevious();
            }
            kohde.Edit();
            tyhjennaKentat(kohde);
            kohde.Update();
            // The bookmark belongs to the record, not to its contents, so the cursor ends on the
            // new empty row.
            rivit.setBookmark(kohta);
        }
        lasku.grdTuoterivit->Refresh();
        forms::setMousePointer(forms::vbDefault);
    });
}

void mnuMuokkaaPoistaTuoterivi_Click()
{
    kasitellen(
        [] {
            frmLasku& lasku = forms::get<frmLasku>();
            jet::Recordset rivit = lasku.datTuoterivit->Recordset();
            if (!onRiveja(rivit))
                return;
            rivit.Delete();
            // The set still stands on the deleted record, so a clone is used to find out whether
            // other rows remain.
            jet::Recordset jaljella = rivit.Clone();
            if (sietaen({3021}, [&] { jaljella.MoveFirst(); }) != 0 || jaljella.Eof()) {
                naytaLaskuri(QStringLiteral(" 0 / 0 "));
                return;
            }
            // Leaves the deleted record for the one after it; when the last row was deleted, the
            // new last row becomes current.
            rivit.MoveNext();
            if (rivit.Eof())
                rivit.MoveLast();
            naytaLaskuri(TuoterivinLaskuri());
            LaskeSummat();
        },
        [] {
            // Error 3021 here means that no row was current to delete. The user is told how to
            // choose one, and other errors go to the report.
            if (vb::Err().Number == 3021) {
                forms::setMousePointer(forms::vbDefault);
                forms::MsgBox(QStringLiteral("Siirry ensin sille riville, jonka haluat poistaa. Valitse sitten "
                                             "uudelleen Muokkaa|Poista tuoterivi"));
                return;
            }
            raportoi(5122, Lomake, "mnuMuokkaaPoistaTuoterivi_Click", OsoitinPalautetaan);
        });
}

void LisaaEkaksiTuoteriviNyt(const QString& teksti)
{
    suojattu(5004, Moduuli, "LisaaEkaksiTuoterivi", OsoitinPalautetaan, [&] {
        const QString asetukset = YritysKansio + QStringLiteral("tilahriv.oma");
        if (fe_LueIniHiljaa(asetukset, QString(), QStringLiteral("chkTilausLaheteTuoterivi")) != QLatin1String("1"))
            return;
        forms::setMousePointer(forms::vbHourglass);
        frmLasku& lasku = forms::get<frmLasku>();
        // Stores what is still being typed in the heading grids, since the row's text is put
        // together from their tables.
        for (forms::UnboundGrid* g : {lasku.grdLaskOs, lasku.grdToimOs, lasku.grdOts1, lasku.grdOts2, lasku.grdOts3,
                                      lasku.grdOts4, lasku.grdSummat})
            g->Update();
        // Gives the second column of a heading row, or an empty string when the table has no such
        // row or column.
        auto arvo = [](const Otsikkotiedot& taulu, int rivi) {
            return rivi < taulu.size() && taulu.at(rivi).size() > 1 ? taulu.at(rivi).at(1).toStringOr() : QString();
        };
        QString paiva = arvo(Ots1Tiedot, 1);
        // When the document was made from an order or a note, that source's own date replaces the
        // one in the heading. The comparison includes the trailing space of the caller's text.
        if (teksti == QLatin1String("Tilaus ") && !PohjanaTilaus.isEmpty())
            paiva = PohjanaTilauksenPaiva;
        else if (teksti == QStringLiteral("Lähete ") && !PohjanaLahete.isEmpty())
            paiva = PohjanaLahetteenPaiva;
        QString rivi = teksti + arvo(Ots1Tiedot, 0) + QStringLiteral(" / ") + paiva;
        if (fe_LueIniHiljaa(asetukset, QString(), QStringLiteral("chkMyosViitteenne")) == QLatin1String("1"))
            rivi += QStringLiteral(" / viitteenne ") + arvo(Ots2Tiedot, 0);
        const QString toimitus = arvo(ToimOsTiedot, 0);
        if (!toimitus.trimmed().isEmpty())
            rivi += QStringLiteral(" / ") + toimitus;

        jet::Recordset rivit = lasku.datTuoterivit->Recordset();
        lasku.grdTuoterivit->Update();
        jet::Recordset kohde = rivit.Clone();
        const int n = kohde.Fields().Count();
        // Clears the record before it sets Nimike, as the loop would otherwise wipe the text.
        // Number fields get 0 and the others Null.
        auto ensimmainen = [&](jet::Recordset& r) {
            for (int i = 0; i < n; ++i)
                r(i) = r(i).Type() == jet::dbDouble ? vb::Variant(0.0) : vb::Variant::Null();
            r(QStringLiteral("Nimike")) = vb::Variant(rivi);
        };
        const bool tyhja = kohde.Eof() && kohde.Bof() && sietaen({3021}, [&] { kohde.MoveFirst(); }) != 0;
        if (tyhja) {
            kohde.AddNew();
            ensimmainen(kohde);
            kohde.Update();
        } else {
            kohde.AddNew();
            kohde.Update();
            jet::Recordset lahde = rivit.Clone();
            kohde.MoveLast();
            lahde.MoveLast();
            // The source starts one record above the target and keeps that distance. With rows A
            // and B the set is first A, B, empty; B goes to the third record and A to the second,
            // and the source runs out as the target reaches the first, which then takes the new
            // text.
            lahde.MovePrevious();
            while (!lahde.Bof()) {
                kohde.Edit();
                kopioiKentat(lahde, kohde);
                kohde.Update();
                kohde.MovePrevious();
                lahde.MovePrevious();
            }
            kohde.Edit();
            ensimmainen(kohde);
            kohde.Update();
        }
        AlustaTuoteriviGridi();
        forms::setMousePointer(forms::vbDefault);
    });
}

void se_KytkeTuoterivit()
{
    TuotelistanTiedot.aseta([] { return forms::get<frmTuote>().datTuote; });
    LisaaEteenTuoterivi.aseta(LisaaEteenTuoteriviNyt);
    PoistaTuoterivi.aseta(mnuMuokkaaPoistaTuoterivi_Click);
    JarjestaTuoterivit.aseta([] {
        // Unloading first makes the sorting dialog open anew each time instead of with what it
        // held when last used.
        forms::Unload(forms::get<frmJarjTrivi>());
        forms::get<frmJarjTrivi>().Show(forms::vbModal);
    });
}

} // namespace kolvek

/*
 * Makes the shared ledger window one that changes the ledger, both through cells typed in the grid
 * and through menu commands. The constructor switches editing on, connects the grid's events and
 * adds its own items to the shared menus. The commands read the current row through arvo(), call a
 * program-wide hook or the recordset itself, and then refresh the open windows. After a correction
 * or an addition the refresh may move the current row, so etsiRivi() goes back to it by identifier
 * and restores the column.
 */
#include "ledger/views/frmKaikki.h"

#include "ledger/lists/korstulosta.h"
#include "ledger/model/rstiedosto.h"
#include "ledger/views/rsnayta.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/menu.h"
#include "platform/forms/menuitems.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/recordset.h"
#include "platform/jet/sql/connection.h"
#include "shared/errors/virhesuoja.h"
#include "shared/grids/syotto.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"

namespace kolvek {

namespace {

// Serves both as the name in error reports and as the key etsiRivi() looks the window up by, so it
// must match the name the constructor gives the form.
const QString Lomake = QStringLiteral("frmKaikki");

// Makes a menu item under ylempi. With no tehtava the item gets no handler, which suits submenu
// headings and separator lines.
forms::MenuItem* kohta(forms::MenuItem* ylempi, const char* nimi, const QString& otsikko,
                       std::function<void()> tehtava = {})
{
    auto* m = forms::newMenuItem(ylempi, QString::fromLatin1(nimi), otsikko);
    if (tehtava)
        m->Click += std::move(tehtava);
    return m;
}

// An item whose failure is reported under its click handler's name.
forms::MenuItem* suojattuKohta(forms::MenuItem* ylempi, const char* nimi, const QString& otsikko, int kutsukohta,
                               std::function<void()> tehtava)
{
    // The routine name is built from the item's name: "mnuMuokkaaLisaaLasku" is reported as
    // "mnuMuokkaaLisaaLasku_Click".
    const QString rutiini = QString::fromLatin1(nimi) + QStringLiteral("_Click");
    return kohta(ylempi, nimi, otsikko, [kutsukohta, rutiini, tehtava = std::move(tehtava)] {
        suojattu(kutsukohta, Lomake, rutiini, OsoitinPalautetaan, tehtava);
    });
}

// After UudistaNakyvatTiedot "Kaikki" the window's rows are read anew: the
// row is found by its identifier and the user's column set back.
void etsiRivi(const QString& reskontratunniste, int sarake)
{
    // The window is looked up by name after the refresh instead of using a pointer kept from
    // before it, and a window that is gone ends the search quietly.
    auto* ikkuna = dynamic_cast<frmKaikki*>(forms::findForm(Lomake));
    if (!ikkuna)
        return;
    jet::Recordset rs = ikkuna->datKaikki->Recordset();
    if (rs.isNothing())
        return;
    // quoteText makes the identifier a text literal, so a quote character in it cannot break the
    // search condition.
    rs.FindFirst(QStringLiteral("Reskontratunniste = ") + jet::sql::quoteText(reskontratunniste));
    ikkuna->grdKaikki->setCol(sarake);
}

} // namespace

frmKaikki::frmKaikki()
    : ElavaIkkuna(QStringLiteral("frmKaikki"), QStringLiteral("Kaikki reskontratapahtumat"),
                  QStringLiteral("datKaikki"), QStringLiteral("grdKaikki"), QStringLiteral("levmrkai.oma")),
      datKaikki(data), grdKaikki(gridi)
{
    // The record source is the table itself: a typed cell is written into
    // the ledger row, a deleted grid row out of it.
    grdKaikki->setAllowUpdate(true);
    grdKaikki->setEntryNavigation(true);
    grdKaikki->setAllowDelete(true);
    // Runs before the typed value goes to the table, while the cell's entry can still be replaced
    // by the copied one.
    grdKaikki->BeforeColUpdate += [this](int, const vb::Variant&, int&) {
        se_GridPisteellaKopiointi2(*grdKaikki, datKaikki);
    };
    // The question comes before the delete and the refresh of the windows after it; a refused
    // delete must leave the table untouched.
    grdKaikki->BeforeDelete += [this](int& peru) { grdKaikki_BeforeDelete(peru); };
    // Rows the grid deleted from the table go from the other windows too.
    grdKaikki->AfterDelete += [] { UudistaNakyvatTiedot(QStringLiteral("Avoimet")); };
    luoValikot();
}

void frmKaikki::luoValikot()
{
    NakymanKuvaus kuvaus;
    kuvaus.lomake = "frmKaikki";
    kuvaus.hakusana = "rsKaikki";
    kuvaus.jarjesta = "&Järjestä ..";
    kuvaus.eurolaskin = "E&urolaskin...";
    // "&Korjaa tapahtumaa..." holds the K.
    kuvaus.kopioi = "K&opioi leikepöydälle";
    kuvaus.laskunTapahtumat = true;
    kuvaus.luettelo = [] { ReskontratapahtumienLuetteloPaperille(); };
    // The shared menus must exist before the lines below, which hang new items on them, move some
    // and replace a handler.
    LuoNakymanValikot(*this, *this, *datKaikki, kuvaus);

    // AvaaReskontra reports its own failures.
    mnuTiedostoAvaa = kohta(mnuTiedosto, "mnuTiedostoAvaa", QStringLiteral("&Avaa reskontra..."), [] { AvaaReskontra(); });
    mnuTiedostoLopeta->placeAfter(mnuTiedostoAvaa);

    // The rows' own columns (Laskuntunniste, not the views' zLaskuntunniste).
    mnuNaytaLaskunTapahtumat->Click.clear();
    // The builder's own handler was cleared just above. Without that one click would run both.
    mnuNaytaLaskunTapahtumat->Click += [this] {
        suojattu(235, Lomake, QStringLiteral("mnuNaytaLaskunTapahtumat_Click"), OsoitinPalautetaan,
                 [this] { LaskunTapahtumat(); });
    };

    forms::MenuItem* m = mnuMuokkaa;
    mnuMuokkaaKorjaaTapahtumaa = kohta(m, "mnuMuokkaaKorjaaTapahtumaa", QStringLiteral("&Korjaa tapahtumaa..."),
                                       [this] { KorjaaTapahtumaa(); });
    mnuMuokkaaLisaa = kohta(m, "mnuMuokkaaLisaa", QStringLiteral("&Lisää"));
    // The identifier argument is the program-wide variable itself, not a value fixed when the menu
    // is built; lisaa() reads it after the hook has run.
    mnuMuokkaaLisaaLasku = suojattuKohta(mnuMuokkaaLisaa, "mnuMuokkaaLisaaLasku", QStringLiteral("&Lasku käsin..."),
                                         227, [this] { lisaa([] { return LisaaLaskuKasin(); }, LisattyReskontratunniste); });
    mnuMuokkaaLisaaEnsu =
        suojattuKohta(mnuMuokkaaLisaa, "mnuMuokkaaLisaaEnsu", QStringLiteral("&Ennakkosuoritus..."), 226,
                      [this] { lisaa([] { return KirjaaEnnakkosuoritus(); }, LisattyReskontratunniste); });
    mnuMuokkaaLisaaTapahtuma =
        suojattuKohta(mnuMuokkaaLisaa, "mnuMuokkaaLisaaTapahtuma", QStringLiteral("&Reskontratapahtuma..."), 228,
                      [this] { lisaa([] { return LisaaTapahtuma(); }, LisattyTapahtumatunniste); });
    mnuMuokkaaPoista = kohta(m, "mnuMuokkaaPoista", QStringLiteral("&Poista"));
    mnuMuokkaaPoistaTapahtuma = suojattuKohta(mnuMuokkaaPoista, "mnuMuokkaaPoistaTapahtuma",
                                              QStringLiteral("&Reskontratapahtuma..."), 229,
                                              [this] { PoistaTapahtuma(); });
    mnuMuokkaaPoistaLasku = suojattuKohta(mnuMuokkaaPoista, "mnuMuokkaaPoistaLasku", QStringLiteral("Koko &lasku..."),
                                          229, [this] { PoistaKokoLasku(); });
    // The separator is added last, and the show-all-columns item is then moved below it, apart
    // from the editing commands.
    forms::MenuItem* viiva = kohta(m, "mnuMuokkaaViivaK", QStringLiteral("-"));
    mnuNaytaKaikkiSarat->placeAfter(viiva);
}

// Reads a field of the current row, so the callers need an open recordset with a row. The value
// may be Null; callers for which that matters test it.
vb::Variant frmKaikki::arvo(const char* kentta) const
{
    return datKaikki->Recordset()(QString::fromLatin1(kentta)).Value();
}

// Setting peru to 1 cancels the delete. The second button, No, is the default, so pressing Enter
// by habit keeps the rows.
void frmKaikki::grdKaikki_BeforeDelete(int& peru)
{
    // The grid asks only when rows are selected.
    const int vastaus = forms::MsgBox(QStringLiteral("Haluatko poistaa rivin?"),
                                      forms::vbYesNo + forms::vbDefaultButton2, QStringLiteral("Rivin poisto"));
    if (vastaus != forms::vbYes)
        peru = 1;
}

// Identifier and column are saved first, because both can change when the windows are refreshed. A
// failed or cancelled edit returns before the refresh, and the user stays where they were.
void frmKaikki::KorjaaTapahtumaa()
{
    suojattu(9225, Lomake, "KorjaaTapahtumaa", OsoitinPalautetaan, [this] {
        const QString tunniste = arvo("Reskontratunniste").toStringOr();
        const int sarake = grdKaikki->col();
        if (!MuutaTietoja(tunniste) || Peruttu != 0)
            return;
        UudistaNakyvatTiedot(QStringLiteral("Kaikki"));
        etsiRivi(tunniste, sarake);
    });
}

// lisatty must stay a reference. The hook stores the new row's identifier while lisays() runs, and
// a copy made at the call would still hold the previous one. The column is taken before the hook
// for the same reason as in KorjaaTapahtumaa.
void frmKaikki::lisaa(const std::function<bool()>& lisays, const QString& lisatty)
{
    const int sarake = grdKaikki->col();
    if (!lisays() || Peruttu != 0)
        return;
    UudistaNakyvatTiedot(QStringLiteral("Kaikki"));
    etsiRivi(lisatty, sarake);
}

void frmKaikki::PoistaTapahtuma()
{
    if (forms::MsgBox(QStringLiteral("Haluatko varmasti poistaa tapahtuman?"), forms::vbYesNo) != forms::vbYes)
        return;
    forms::setMousePointer(forms::vbHourglass);
    jet::Recordset rs = datKaikki->Recordset();
    // Delete leaves the deleted row current, so a move is needed before anything is read. With
    // rows A, B and C, deleting B moves on to C; deleting C runs past the end and MoveLast gives
    // B. If the only row goes, both Bof and Eof are true and no move is tried.
    rs.Delete();
    rs.MoveNext();
    // Past the last row: the row before stays current.
    if (rs.Eof() && !rs.Bof())
        rs.MoveLast();
    // Every window read again, this one too, on the row now current.
    UudistaNakyvatTiedot(QStringLiteral("Avoimet"));
    forms::setMousePointer(forms::vbDefault);
}

void frmKaikki::PoistaKokoLasku()
{
    // A row with no invoice identifier belongs to no invoice that could be deleted, so the command
    // ends before asking.
    const vb::Variant laskuntunniste = arvo("Laskuntunniste");
    if (laskuntunniste.isNull())
        return;
    if (forms::MsgBox(QStringLiteral("Haluatko varmasti poistaa koko laskun?"), forms::vbYesNo) != forms::vbYes)
        return;
    forms::setMousePointer(forms::vbHourglass);
    // Both identifiers are read from the current row before the deletion starts. The windows are
    // refreshed when the hook reports success; otherwise the rows on show are left alone.
    if (PoistaLasku(laskuntunniste, arvo("Reskontratunniste")))
        UudistaNakyvatTiedot(QStringLiteral("Kaikki"));
    forms::setMousePointer(forms::vbDefault);
}

void frmKaikki::LaskunTapahtumat()
{
    // With a Null identifier there is no invoice to list, and the command does nothing.
    const vb::Variant tunniste = arvo("Laskuntunniste");
    if (!tunniste.isNull())
        NaytaLaskunTapahtumat(tunniste, arvo("Laskunnumero"));
}

} // namespace kolvek

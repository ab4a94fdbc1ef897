/*
 * Builds the window that lists a company's billing databases, reads their invoice dates on load
 * and starts the work chosen for the current row. Form_Load runs lueKaudet, which fills m_kaudet
 * with a path and two dates per file; the unbound grid then pulls those rows by bookmark through
 * grdVuodet_UnboundReadData. Commands that need a database ask valittuTietokanta, which turns the
 * grid's bookmark back into a path. The button handlers and the items made by toiminto run inside
 * suojattu with a site number and a routine name for the error report.
 */
#include "shell/periods/frmVuodet.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/containers.h"
#include "platform/forms/menu.h"
#include "platform/forms/menuitems.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/forms/unboundgrid.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/environment.h"
#include "platform/runtime/files.h"
#include "shared/database/aikaleima.h"
#include "shared/database/tietokannat.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/kuori.h"
#include "shell/backup/frmVarmuusPalautus.h"
#include "shell/mainwindow/lopetus.h"
#include "shell/periods/kausiluettelo.h"
#include "shell/startup/yleisrutiinit.h"

#include <functional>

namespace kolvek {

namespace {

const char* const Moduuli = "frmVuodet";
// Base of the site numbers: loading and the menu items without a number of their own report under
// 7430 itself, the button and company handlers add 1 to 4, so 7431 to 7434.
constexpr int Kutsurivi = 7430;
// The grid columns and the cells of a stored row share this count. Column 0 is the full path, 1
// the first date and 2 the last date, and the code below uses those indexes directly.
constexpr int Sarakkeita = 3;

// A menu item whose handler reports its failures under the given site.
forms::MenuItem* toiminto(forms::MenuItem* ylempi, const char* nimi, const QString& otsikko, int kutsurivi,
                          const QString& rutiini, std::function<void()> tehtava)
{
    forms::MenuItem* m = forms::newMenuItem(ylempi, nimi, otsikko);
    // The lambda runs long after this function has returned, so the routine name and the task are
    // held by value; a reference to either would dangle.
    m->Click += [kutsurivi, rutiini, tehtava = std::move(tehtava)] {
        suojattu(kutsurivi, Moduuli, rutiini, OsoitinPalautetaan, tehtava);
    };
    return m;
}

forms::MenuItem* toiminto(forms::MenuItem* ylempi, const char* nimi, const QString& otsikko,
                          std::function<void()> tehtava)
{
    // The routine name follows from the item's name: "mnuEurolaskuri" is reported as
    // "mnuEurolaskuri_Click". Items known by another name or number use the longer overload.
    return toiminto(ylempi, nimi, otsikko, Kutsurivi, QString::fromLatin1(nimi) + QStringLiteral("_Click"),
                    std::move(tehtava));
}

// The date text of the first column of a one-value query.
QString paivaKyselysta(jet::Database& db, const QString& sql)
{
    jet::Recordset rs = db.OpenRecordset(sql, jet::dbOpenSnapshot);
    // No end-of-set test is needed, because an aggregate query without grouping gives exactly one
    // row. The text is taken before the recordset closes.
    const QString teksti = rs(0).Value().toStringOr();
    rs.Close();
    return teksti;
}

// Every file the listing could not read, in one box.
void kerroLukemattomat(const QStringList& kuvaukset)
{
    // Picks singular or plural wording for the whole message. The caller calls this with at least
    // one description; an empty list would get the plural text with nothing between its halves.
    const bool yksi = kuvaukset.size() == 1;
    forms::MsgBox((yksi ? QStringLiteral("Laskutustietokantaa ei voi lukea:\n\n")
                        : QStringLiteral("Näitä laskutustietokantoja ei voi lukea:\n\n"))
                      + kuvaukset.join(QStringLiteral("\n\n"))
                      + (yksi ? QStringLiteral("\n\nSe näkyy luettelossa ilman päivämääriä. Jos tiedosto on "
                                               "vioittunut, palauta se varmuuskopiosta.")
                              : QStringLiteral("\n\nNe näkyvät luettelossa ilman päivämääriä. Jos tiedosto on "
                                               "vioittunut, palauta se varmuuskopiosta.")),
                  forms::vbExclamation);
}

} // namespace

// Creates the controls first and connects the events last, so the pointers used by the connections
// are already set. Items made by toiminto get their click handler at creation; those made by
// newMenuItem get theirs at the end, except the separators.
frmVuodet::frmVuodet() : Form(QStringLiteral("frmVuodet"))
{
    setClientSize(8400, 5400);

    SSPanel1 = new forms::Panel(this, QStringLiteral("SSPanel1"));
    SSPanel1->setBevelOuter(forms::Panel::bvInset);
    grdVuodet = new forms::UnboundGrid(SSPanel1, QStringLiteral("grdVuodet"));
    // The widths add up to 7400, which fits the grid width of 8040 that Form_Resize gives at a
    // client width of 8400.
    const struct {
        const char* otsikko;
        int leveys;
    } sarakkeet[Sarakkeita] = {{"Tietokanta", 4800}, {"Alkupvm", 1300}, {"Loppupvm", 1300}};
    for (int i = 0; i < Sarakkeita; ++i) {
        forms::GridColumn& s = grdVuodet->addColumn(i);
        s.setCaption(QString::fromUtf8(sarakkeet[i].otsikko));
        s.setWidth(sarakkeet[i].leveys);
    }
    // The list shows the files as they are; an edit would only change the
    // list, never a file.
    grdVuodet->setAllowUpdate(false);
    grdVuodet->setAllowAddNew(false);
    grdVuodet->setAllowDelete(false);
    cmdAvaa = new forms::CommandButton(this, QStringLiteral("cmdAvaa"));
    cmdAvaa->setCaption(QStringLiteral("&Avaa"));
    cmdUusi = new forms::CommandButton(this, QStringLiteral("cmdUusi"));
    cmdUusi->setCaption(QStringLiteral("&Uusi"));
    cmdTauko = new forms::CommandButton(this, QStringLiteral("cmdTauko"));
    cmdTauko->setCaption(QStringLiteral("Tauolle"));
    CommonDialog1 = new forms::CommonDialog(this, QStringLiteral("CommonDialog1"));

    mnuTiedosto = new forms::MenuItem(this, QStringLiteral("mnuTiedosto"));
    mnuTiedosto->setCaption(QStringLiteral("&Tiedosto"));
    // The site number 1398 and the reported routine name differ from what the short overload would
    // derive, so both are given explicitly.
    mnuTiedostoTeeVarmuus = toiminto(mnuTiedosto, "mnuTiedostoTeeVarmuus", QStringLiteral("&Tee varmuuskopio..."), 1398,
                                     QStringLiteral("mnuTiedostoTeeVarmuuskopio_Click"), [this] {
                                         // The path is empty when the list has no rows; the
                                         // command then does nothing.
                                         const QString tietokanta = valittuTietokanta();
                                         if (!tietokanta.isEmpty())
                                             TeeVarmuuskopio(tietokanta);
                                     });
    // The program restores no backup: the item tells how it is done by hand.
    mnuTiedostoPalautaVarmuus = toiminto(mnuTiedosto, "mnuTiedostoPalautaVarmuus",
                                         QStringLiteral("&Palauta varmuuskopio a:-asemasta..."),
                                         se_KerroVarmuuskopionPalautus);
    mnuKorjaaTietokanta = toiminto(mnuTiedosto, "mnuKorjaaTietokanta",
                                   QStringLiteral("&Korjaa reskontra (invalid use of NULL) ..."), 4011,
                                   QStringLiteral("mnuKorjaaTietoKanta"), [this] {
                                       const QString tietokanta = valittuTietokanta();
                                       if (!tietokanta.isEmpty())
                                           KorjaaReskontranNullit(tietokanta);
                                   });
    // The list is reloaded when the removal returns true. That unloads this very window, so the
    // call has to stay the last step of the handler.
    mnuPoistaMontaVanhaaLaskua = toiminto(mnuTiedosto, "mnuPoistaMontaVanhaaLaskua",
                                          QStringLiteral("Hävitä &monta vanhaa laskua..."), [this] {
                                              const QString tietokanta = valittuTietokanta();
                                              if (tietokanta.isEmpty())
                                                  return;
                                              // The shared path is switched to the selected file
                                              // before the removal, and it stays there afterwards
                                              // even if nothing is removed.
                                              LaskutusTietokannanPolku = vb::resolvePath(tietokanta);
                                              // The dates change: the list reads the files anew.
                                              if (HavitaMontaVanhaaLaskua(LaskutusTietokannanPolku))
                                                  NaytaKausiluetteloUudelleen();
                                          });
    mnuTiedostoViiva = forms::newMenuItem(mnuTiedosto, "mnuTiedostoViiva", QStringLiteral("-"));
    mnuTiedostoLopeta = forms::newMenuItem(mnuTiedosto, "mnuTiedostoLopeta", QStringLiteral("&Lopeta"));

    mnuYritys = new forms::MenuItem(this, QStringLiteral("mnuYritys"));
    mnuYritys->setCaption(QStringLiteral("&Yritys"));
    mnuVaihdaYritys = forms::newMenuItem(mnuYritys, "mnuVaihdaYritys", QStringLiteral("Vaihda &yritys"));

    mnuEuro = new forms::MenuItem(this, QStringLiteral("mnuEuro"));
    mnuEuro->setCaption(QStringLiteral("&Euro"));
    mnuEurolaskuri = toiminto(mnuEuro, "mnuEurolaskuri", QStringLiteral("Euro&laskuri"), [] { se_Eurolaskin(); });
    // The item keeps its handler but is not shown in the menu.
    mnuEurolaskuri->setVisible(false);
    mnuKopioiEuroiksi = toiminto(mnuEuro, "mnuKopioiEuroiksi", QStringLiteral("&Kopioi laskutusaineisto euroiksi"),
                                 [] { KopioiEuroiksi(); });

    mnuOhje = new forms::MenuItem(this, QStringLiteral("mnuOhje"));
    mnuOhje->setCaption(QStringLiteral("&Ohje"));
    mnuOhjeAihe = forms::newMenuItem(mnuOhje, "mnuOhjeAihe", QStringLiteral("Tästä &aiheesta"));
    mnuOhjeSisallys = forms::newMenuItem(mnuOhje, "mnuOhjeSisallys", QStringLiteral("&Sisällys"));
    mnuOhjeEtsi = forms::newMenuItem(mnuOhje, "mnuOhjeEtsi", QStringLiteral("&Etsi ohje aiheesta..."));
    mnuOhjeOhje = forms::newMenuItem(mnuOhje, "mnuOhjeOhje", QStringLiteral("&Ohjeen käyttö"));
    mnuOhjeViiva1 = forms::newMenuItem(mnuOhje, "mnuOhjeViiva1", QStringLiteral("-"));
    mnuTukisivut = toiminto(mnuOhje, "mnuTukisivut", QStringLiteral("Tukisivut &netissä"), [] { se_AvaaTukisivu(0); });
    mnuOhjeViiva2 = forms::newMenuItem(mnuOhje, "mnuOhjeViiva2", QStringLiteral("-"));
    mnuOhjeTietoja = toiminto(mnuOhje, "mnuOhjeTietoja", QStringLiteral("&Tietoja Kolvek Laskutuksesta..."),
                              [] { NaytaTietoja(); });

    grdVuodet->UnboundReadData.connect(this, &frmVuodet::grdVuodet_UnboundReadData);
    grdVuodet->UnboundWriteData.connect(this, &frmVuodet::grdVuodet_UnboundWriteData);
    cmdAvaa->Click.connect(this, &frmVuodet::cmdAvaa_Click);
    cmdUusi->Click.connect(this, &frmVuodet::cmdUusi_Click);
    cmdTauko->Click.connect(this, &frmVuodet::cmdTauko_Click);
    mnuVaihdaYritys->Click.connect(this, &frmVuodet::mnuVaihdaYritys_Click);
    // These items call their routines directly, without the suojattu wrapper that the other
    // handlers have.
    mnuTiedostoLopeta->Click += [] { Lopeta(); };
    mnuOhjeAihe->Click += [] { OhjeAihe(); };
    mnuOhjeSisallys->Click += [this] { OhjeSisallys(*this); };
    mnuOhjeEtsi->Click += [this] { OhjeEtsi(*this); };
    mnuOhjeOhje->Click += [this] { OhjeOhje(*this); };
}

// Runs the listing with a step counter that lives out here, so that it still holds the last step
// reached when an exception has unwound lueKaudet.
void frmVuodet::Form_Load()
{
    int paikka = 1;
    kasitellen([&] { lueKaudet(paikka); },
               [&] {
                   const int numero = vb::Err().Number;
                   // An invoice date that is no date: the regional settings
                   // or a damaged row, which the company list can find.
                   if (numero == 13 || numero == 3464) {
                       // The exception skipped the end of lueKaudet, where the hourglass is
                       // normally taken off, so it is done here before the box opens.
                       forms::setMousePointer(forms::vbDefault);
                       forms::MsgBox(QStringLiteral("Tarkista, että maa-asetukset ovat suomalaiset ja ")
                                         + QStringLiteral("että päivämäärämuoto on p.k.vvvv (d.m.yyyy). ")
                                         + QStringLiteral("Lisäksi aja Yritysluettelo-ikkunasta toiminto ")
                                         + QStringLiteral("Tiedosto|Korjaa|Etsi virheellinen päivämäärä laskuotsikoista."),
                                     forms::vbOKOnly);
                       return;
                   }
                   // The step goes into the routine name: "Form_Load, paikka = 10" means that the
                   // count had succeeded and the query for the first date failed.
                   raportoi(Kutsurivi, Moduuli, QStringLiteral("Form_Load, paikka = ") + QString::number(paikka),
                            OsoitinPalautetaan);
               });
}

// Collects the paths, reads the dates file by file, moves the newest period to the top and then
// tells what could not be read. The paikka values mark progress for the error report and change
// nothing else; 10 to 12 are set in lueKaudenPaivat.
void frmVuodet::lueKaudet(int& paikka)
{
    forms::setMousePointer(forms::vbHourglass);
    const QString otsikko = QStringLiteral("KOLVEK LASKUTUS - ") + YritysNimi;
    vb::setAppTitle(otsikko);
    setCaption(otsikko);
    paikka = 2;

    // The paths keep their case: names that differ by it are different files here.
    paikka = 3;
    QStringList polut;
    QStringList lukemattomat;
    // Dir with a pattern starts a search and Dir without one continues it until the name is empty.
    // The folder is joined to the pattern as it is, so YritysKansio has to end with a separator.
    // The names are gathered before the first database is opened, so the running search is not
    // mixed with other file work.
    for (QString nimi = vb::Dir(YritysKansio + QStringLiteral("*.zeb")); !nimi.isEmpty(); nimi = vb::Dir()) {
        paikka = 4;
        polut << YritysKansio + nimi;
    }
    paikka = 5;
    // The store gets its size before cells are written. Without files it has no rows, which is the
    // case valittuTietokanta tests for.
    m_kaudet.alusta(int(polut.size()), Sarakkeita);
    for (int i = 0; i < polut.size(); ++i)
        m_kaudet.solut[i][0] = polut[i];
    if (polut.isEmpty()) {
        paikka = 6;
        // With nothing to open the button is hidden; starting a new period stays possible.
        cmdAvaa->setVisible(false);
        paikka = 7;
    } else {
        paikka = 8;
        // Row i of the store and polut[i] must mean the same file throughout this loop, as the
        // error branch relies on it. That is why rows are swapped only afterwards.
        for (int i = 0; i < polut.size(); ++i) {
            paikka = 9;
            // Errors of other kinds than those accepted below are thrown on to Form_Load and end
            // the whole listing, not just this row.
            kasitellenLajia<vb::Error>(
                [&] { lueKaudenPaivat(i, paikka); },
                [&] {
                    // A file that cannot be read as a billing database is
                    // told below and listed without dates; the others are
                    // listed as ever. So is one a stopped program left in
                    // the middle of a write that may not be written here
                    // (3027: the read rolls such a write back otherwise).
                    if (!fe_TietokantaEiLuettavissa(vb::Err().Number) && vb::Err().Number != 3027)
                        throw;
                    // The first date may already be stored when the query for the last one fails,
                    // so both cells are emptied. The row then also stays out of the search for the
                    // newest period.
                    m_kaudet.solut[i][1].clear();
                    m_kaudet.solut[i][2].clear();
                    const QString kuvaus = vb::Err().Description;
                    // The path is put in front when the error text does not contain it, so that
                    // each entry in the box names its file.
                    lukemattomat << (kuvaus.contains(polut[i]) ? kuvaus : polut[i] + QStringLiteral(":\n") + kuvaus);
                });
            paikka = 13;
        }
        // The period with the latest last invoice goes on top; on equal
        // dates the earlier row stays.
        int uusin = -1;
        double uusinPaiva = 0;
        for (int i = 0; i < m_kaudet.rivit; ++i) {
            // A period without invoices or without readable dates has no last date. It is skipped,
            // because CDate fails on an empty text.
            const QString loppu = m_kaudet.solut[i][2].trimmed();
            if (loppu.isEmpty())
                continue;
            const double paiva = vb::CDate(loppu);
            // The test for -1 lets the first dated row in whatever its day number is; comparing
            // with the starting value 0 alone would refuse a date whose number is zero or
            // negative.
            if (uusin < 0 || paiva > uusinPaiva) {
                uusin = i;
                uusinPaiva = paiva;
            }
        }
        // Both -1 (no dated row) and 0 (already on top) need no swap.
        if (uusin > 0)
            m_kaudet.solut.swapItemsAt(0, uusin);
        // The grid reads the rows again after the swap, and then the top row is made current, so
        // Avaa opens the newest period unless the user picks another.
        grdVuodet->Refresh();
        grdVuodet->setRow(0);
        grdVuodet->setCol(0);
    }
    paikka = 14;
    // The normal pointer comes back before the box below waits for the user.
    forms::setMousePointer(forms::vbDefault);
    if (!lukemattomat.isEmpty())
        kerroLukemattomat(lukemattomat);
}

// Fills the two date cells of row i from that row's own database. An error leaves this method
// after the database has been closed and is judged by lueKaudet.
void frmVuodet::lueKaudenPaivat(int i, int& paikka)
{
    // In the argument order of DAO: not exclusive, and read-only, since listing the periods needs
    // no write access.
    jet::Database db = jet::OpenDatabase(m_kaudet.solut[i][0], false, true);
    // The database is let go of whatever its dates hold.
    siivoten(
        [&] {
            // Min and Max over an empty table give Null instead of a date, so the rows are counted
            // first and an empty table leaves both cells as they were.
            jet::Recordset maara =
                db.OpenRecordset(QStringLiteral("SELECT Count(*) FROM Laskuotsikot"), jet::dbOpenSnapshot);
            const bool tyhja = maara(0).Value().toDouble() == 0;
            maara.Close();
            if (tyhja) {
                paikka = 12;
                // Leaves only the lambda; the database is still closed below.
                return;
            }
            paikka = 10;
            // The values are converted to dates inside the query because text would compare
            // character by character: "10.1.2022" would come before "2.1.2021". One value that is
            // no date therefore makes the query fail.
            m_kaudet.solut[i][1] =
                paivaKyselysta(db, QStringLiteral("SELECT Min(CDate([Päivämäärä])) FROM Laskuotsikot"));
            paikka = 11;
            m_kaudet.solut[i][2] =
                paivaKyselysta(db, QStringLiteral("SELECT Max(CDate([Päivämäärä])) FROM Laskuotsikot"));
        },
        [&] { nielaise("the error that stopped the reading is the one told", [&] { db.Close(); }); });
    // Here a failure to close is reported, unlike in the cleanup above, where it would hide the
    // error that came first.
    db.Close();
}

void frmVuodet::Form_Resize()
{
    const int leveys = scaleWidth();
    const int korkeus = scaleHeight();
    // At these limits the panel would have no width or height left, so the controls keep their
    // earlier places.
    if (leveys <= 300 || korkeus <= 1000)
        return;
    // The margins are fixed and the panel takes the rest. In a client area of 8400 by 5400 it
    // becomes 8100 by 4400 and ends at 4600; the buttons start at 4750 and end at 5200.
    SSPanel1->move(150, 200, leveys - 300, korkeus - 1000);
    grdVuodet->move(30, 30, leveys - 360, korkeus - 1060);
    cmdAvaa->move(150, korkeus - 650, 1500, 450);
    cmdUusi->move(1800, korkeus - 650, 1500, 450);
    cmdTauko->move(3450, korkeus - 650, 1500, 450);
}

QString frmVuodet::valittuTietokanta() const
{
    // Tested before the grid is asked for its bookmark, as an empty list has no current row to
    // look up.
    if (m_kaudet.rivit == 0)
        return QString();
    return GetUserDataVuodet(m_kaudet, grdVuodet->bookmark(), 0).toStringOr();
}

// Fills the grid's buffer with neighbouring rows of m_kaudet, starting beside the given bookmark
// and going forwards or backwards. Each row gets its bookmark stored with it, which is what
// valittuTietokanta later receives from the grid.
void frmVuodet::grdVuodet_UnboundReadData(forms::RowBuffer& puskuri, const vb::Variant& alku, bool takaperin)
{
    const int suunta = takaperin ? -1 : 1;
    vb::Variant kirjanmerkki = alku;
    int luettu = 0;
    for (int r = 0; r < puskuri.RowCount(); ++r) {
        // The step is taken before the row is read, so the starting row itself is not delivered
        // again. A blank bookmark means that the list ended in this direction.
        kirjanmerkki = GetRelativeBookmarkVuodet(m_kaudet, kirjanmerkki, suunta);
        if (kirjanmerkki.isBlank())
            break;
        for (int c = 0; c < puskuri.ColumnCount(); ++c)
            puskuri.setValue(r, c, GetUserDataVuodet(m_kaudet, kirjanmerkki, c));
        puskuri.setBookmark(r, kirjanmerkki);
        ++luettu;
    }
    // The count of rows really filled tells the grid where the list ends: if it asks for 10 rows
    // and 3 remain, it gets 3.
    puskuri.setRowCount(luettu);
}

void frmVuodet::grdVuodet_UnboundWriteData(forms::RowBuffer& puskuri, const vb::Variant& kohta)
{
    for (int c = 0; c < puskuri.ColumnCount(); ++c) {
        const vb::Variant arvo = puskuri.Value(0, c);
        // Null marks a column that was not changed, so its stored value is kept.
        if (arvo.isNull())
            continue;
        if (!StoreUserDataVuodet(m_kaudet, kohta, c, arvo)) {
            // A row count of zero tells the grid that the write was refused.
            puskuri.setRowCount(0);
            return;
        }
    }
}

void frmVuodet::cmdAvaa_Click()
{
    // When a step of the opening fails, AvaaKausi returns early and this window stays open for
    // another try.
    suojattu(Kutsurivi + 1, Moduuli, "cmdAvaa_Click", OsoitinPalautetaan, [this] {
        const QString tietokanta = valittuTietokanta();
        if (!tietokanta.isEmpty())
            AvaaKausi(tietokanta);
    });
}

void frmVuodet::cmdUusi_Click()
{
    suojattu(Kutsurivi + 2, Moduuli, "cmdUusi_Click", OsoitinPalautetaan, [] { KaynnistaPerustamisvelho(); });
}

void frmVuodet::cmdTauko_Click()
{
    suojattu(Kutsurivi + 3, Moduuli, "cmdTauko_Click", OsoitinPalautetaan, [] { se_AikaleimaTauolle(); });
}

void frmVuodet::mnuVaihdaYritys_Click()
{
    // Changing the company unloads this window along with the others, so nothing that uses the
    // form may follow the call.
    suojattu(Kutsurivi + 4, Moduuli, "mnuVaihdaYritys_Click", OsoitinPalautetaan, [] { VaihdaYritys(); });
}

} // namespace kolvek

// The row view over a real card file: its caption as the register moves,
// the menus of each mode, the columns' captions and formats, the number
// keys and cells, range selection with deleting, the widths kept on unload
// and the close box.

#include "registers/rowview/frmRivitila.h"

#include "platform/forms/dragdrop.h"
#include "platform/forms/keys.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/jet/sql/connection.h"
#include "registers/cardfiles/kortistot.h"
#include "registers/cardfiles/kortistotesti.h"
#include "registers/cardfiles/maksuehdot.h"
#include "registers/filtered/frmRajattu.h"
#include "registers/modes/kortistotila.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "support/hiiri.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "support/nappaimisto.h"
#include "support/testilomakkeet.h"

#include <QApplication>
#include <QDir>
#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>

using namespace kolvek;

namespace {

// Each test opens a card file with avaaKortisto, shows the grid over it with nayta and then works
// it by keys, clicks, menu choices or calls. Results are compared in three places: the form for
// what the user sees, the global KortistoRs for where the register stands, and sarake or rivit for
// what has reached the database. The card file has to be open before nayta. A test that changes to
// another card file either discards the forms first or binds the grid again with SidoKortistoRs.
class Rivitila : public testtuki::KortistoIkkunaTesti {
protected:
    // Customers numbered from 1001, named "Asiakas n".
    static QStringList asiakkaat(int n)
    {
        // Row i of the grid, counted from 0, therefore holds number 1001 + i: asiakkaat(3) gives
        // 1001, 1002 and 1003 on rows 0 to 2. The expected numbers in the tests rest on this.
        QStringList r;
        for (int i = 1; i <= n; ++i)
            r << QStringLiteral("(Nimi, Numero) VALUES ('Asiakas %1', '%2')").arg(i).arg(1000 + i);
        return r;
    }

    frmRivitila& nayta()
    {
        // The main window is shown before the row view, and the events are run before returning so
        // that the grid is laid out when a test asks for cell positions.
        forms::get<testtuki::frmMDI>().Show();
        frmRivitila& f = forms::get<frmRivitila>();
        f.Show();
        QApplication::processEvents();
        return f;
    }

    // The column of the open register, read by another connection.
    QStringList sarake(const QString& kentta)
    {
        // A row still being edited in the grid is not seen here, which is why many tests call
        // Update first. A null field comes back as the text "<Null>", distinct from an empty one.
        QStringList arvot;
        for (const QString& rivi : rivit(KortistoTietokanta, QStringLiteral("SELECT [") + kentta
                                                                 + QStringLiteral("] FROM ") + KortistoLahdetaulu))
            arvot << rivi;
        return arvot;
    }

    // The main window with the row view filling it, its menu bar shown.
    static void kuva(frmRivitila* f, const QString& nimi)
    {
        const QString kansio = testtuki::kuvaKansio(QStringLiteral("rivitila"));
        // Without a picture folder the window is left untouched, sizes included.
        if (kansio.isEmpty())
            return;
        forms::Form& paa = forms::get<testtuki::frmMDI>();
        paa.resize(900, 420);
        // The row view is maximised just for the picture and put back to normal afterwards, with
        // events run after each change so that the layout has settled before the grab and before
        // the test goes on.
        f->setWindowState(forms::vbMaximized);
        QApplication::processEvents();
        paa.grab().save(kansio + nimi + QStringLiteral(".png"));
        f->setWindowState(forms::vbNormal);
        QApplication::processEvents();
    }

    // A menu as it drops down.
    static void valikonKuva(forms::MenuItem* m, const QString& nimi)
    {
        QMenu* valikko = m->action()->menu();
        const QString kansio = testtuki::kuvaKansio(QStringLiteral("rivitila"));
        // A menu hidden in the current mode, or an entry with nothing to drop down, has no
        // picture.
        if (!m->visible() || !valikko || kansio.isEmpty())
            return;
        // The menu is not popped up, so it has to be given its size before it is drawn.
        valikko->adjustSize();
        valikko->grab().save(kansio + nimi + QStringLiteral(".png"));
    }

    // The Qt table inside the grid control. Mouse events are sent to its viewport, since
    // visualRect gives positions in viewport coordinates.
    static QTableView* nakyma(forms::DataGrid* g) { return g->findChild<QTableView*>(); }

    // A click on the cell of the grid's row (counted from the top row shown).
    static void klikkaaSolua(forms::DataGrid* g, int rivi, int sarake, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTableView* v = nakyma(g);
        // The cell is scrolled into view before its rectangle is asked for; a cell outside the
        // viewport would give a point that the click could not hit.
        v->scrollTo(v->model()->index(rivi, sarake));
        testtuki::klikkaa(v->viewport(), v->visualRect(v->model()->index(rivi, sarake)).center(), m);
        QApplication::processEvents();
    }
};

TEST_F(Rivitila, TheCaptionCountsTheRowsAsTheRegisterMoves)
{
    avaaKortisto("asiakas", asiakkaat(120));
    frmRivitila& f = nayta();
    kuva(&f, QStringLiteral("rivitila-asiakas-rivit"));
    EXPECT_EQ(f.caption(), "Rivitila - rivi 1/120");
    // The register's position counts from 0 and the caption from 1, so position 4 reads as row 5.
    KortistoRs.setAbsolutePosition(4);
    EXPECT_EQ(f.caption(), "Rivitila - rivi 5/120");
    EXPECT_EQ(f.grdRivitila->row(), 4);
    KortistoRs.MoveLast();
    EXPECT_EQ(f.caption(), "Rivitila - rivi 120/120");
    // The grid moves the register with it.
    f.grdRivitila->setTopRow(0);
    // The grid's row counts from the top row shown, and MoveLast may have scrolled it. With the
    // top put back to 0, row 1 is the second card, number 1002.
    f.grdRivitila->setRow(1);
    EXPECT_EQ(KortistoRs("Numero").Value().toString(), "1002");
    EXPECT_EQ(f.caption(), "Rivitila - rivi 2/120");
}

// One mode with its expected window. The first three fields are the state set before the form is
// shown; the rest are the entries that must be visible or hidden and the help topics of the form
// and of its delete entry.
struct Valikkotapaus {
    const char* tila;
    int tyovaiheet;
    const char* tyovaihe;
    QStringList nakyvat;
    QStringList piilossa;
    int ohje;
    int poistonOhje;
};

TEST_F(Rivitila, EachModeShowsItsOwnEntriesAndHelpTopics)
{
    // The customer and product modes each show the work-phase entry leading to the other card file
    // and hide the one for their own. The quick card file runs with TyovaiheetKaytossa at 0, and
    // there mnuTyovaihe as a whole is hidden. The lists are picked entries, not the full menus.
    const QList<Valikkotapaus> tapaukset = {
        {"asiakas", -1, "ak",
         {"mnuTiedostoUusi", "mnuYhdistaDOSkortisto", "mnuTallennaDOSkortistoksi", "mnuNollaaMyyntitilasto",
          "mnuMaksuehdot", "mnuPoistaTuplanimet", "mnuMuokkaaTaydennaAsiakasnumero", "mnuMuokkaaKopioiViitteemme", "mnuTulostaAk",
          "mnuAkMyyntitilasto", "mnuOsoitteisto", "mnuOmatulosteAk", "mnuValitseOstaneet", "mnuTyovaihe",
          "mnuYritys", "mnuTyovaiheTuotekortisto"},
         {"mnuMuokkaaLisaaOstoVarastoon", "mnuHinnoita", "mnuNollaaVarasto", "mnuTulostaTk", "mnuOmatulosteTk",
          "mnuJarjestaValiaikaisesti", "mnuTyovaiheAsiakaskortisto"},
         26, 31},
        {"tuote", -1, "tk",
         {"mnuTiedostoUusi", "mnuYhdistaDOSkortisto", "mnuMuokkaaLisaaOstoVarastoon", "mnuHinnoita",
          "mnuPaivitaMyyntitilasto", "mnuNollaaVarasto", "mnuTulostaTk", "mnuHintalaput", "mnuOmatulosteTk",
          "mnuTyovaiheAsiakaskortisto"},
         {"mnuTallennaDOSkortistoksi", "mnuMaksuehdot", "mnuMuokkaaTaydennaAsiakasnumero", "mnuTulostaAk",
          "mnuOmatulosteAk", "mnuValitseOstaneet", "mnuTyovaiheTuotekortisto"},
         41, 46},
        {"pika", 0, "pk",
         {"mnuTiedostoAvaa", "mnuYhdistaKortisto", "mnuMuokkaaTaydennaAsiakasnumero", "mnuMuokkaaKopioiViitteemme", "mnuTulostaAk",
          "mnuTarrat", "mnuTarratArkille", "mnuOmatulosteAk"},
         {"mnuTiedostoUusi", "mnuYhdistaDOSkortisto", "mnuTallennaDOSkortistoksi", "mnuNollaaMyyntitilasto",
          "mnuPoistaTuplanimet", "mnuTulostaTuplanumerot", "mnuAkMyyntitilasto", "mnuOsoitteisto", "mnuTulostaTk",
          "mnuValitseOstaneet", "mnuTyovaihe", "mnuYritys"},
         0, 0},
    };
    for (const Valikkotapaus& t : tapaukset) {
        SCOPED_TRACE(t.tila);
        // The globals are set before the card file is opened and the form shown, so that the menus
        // are built from this case's values.
        TyovaiheetKaytossa = t.tyovaiheet;
        Tyovaihe = QString::fromLatin1(t.tyovaihe);
        avaaKortisto(t.tila);
        frmRivitila& f = nayta();
        for (const QString& nimi : t.nakyvat) {
            // An entry that is not found by its name ends the test here, before the pointer is
            // used on the next line.
            ASSERT_NE(f.valikko(nimi), nullptr) << nimi.toStdString();
            EXPECT_TRUE(f.valikko(nimi)->visible()) << nimi.toStdString();
        }
        // The hidden entries must exist as well: hiding is a matter of visibility, and valikko
        // still finds them.
        for (const QString& nimi : t.piilossa) {
            ASSERT_NE(f.valikko(nimi), nullptr) << nimi.toStdString();
            EXPECT_FALSE(f.valikko(nimi)->visible()) << nimi.toStdString();
        }
        EXPECT_EQ(f.helpContextId(), t.ohje);
        EXPECT_EQ(f.mnuMuokkaaPoista->helpContextId(), t.poistonOhje);
        kuva(&f, QStringLiteral("rivitila-") + QString::fromLatin1(t.tila));
        for (forms::MenuItem* m : {f.mnuTiedosto, f.mnuMuokkaa, f.mnuTulostaAk, f.mnuTulostaTk})
            valikonKuva(m, QStringLiteral("rivitila-") + QString::fromLatin1(t.tila) + u'-' + m->name());
        // The order matters. The forms go first because the grid is bound to KortistoRs, then the
        // recordset is let go, and the databases are closed last. The next case then starts with a
        // new form.
        forms::detail::discardAllForms();
        KortistoRs = jet::Recordset();
        jet::CloseAllDatabases();
    }
}

TEST_F(Rivitila, OwnPrintoutEntriesTakeTheirCaptionsFromTheirFiles)
{
    // The two kinds of file are numbered differently: aktulos0.oma names list entry 0, while
    // omalomake-ak3.oma names form entry 2.
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("aktulos0.oma"), QByteArray("txtMenuNimi = Soittolista\r\n"));
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("omalomake-ak3.oma"),
                     QStringLiteral("txtOtsikko = Kirje asiakkaalle\r\n").toLatin1());
    avaaKortisto("asiakas");
    frmRivitila& f = nayta();
    EXPECT_EQ(f.mnuListatulosteAk[0]->caption(), "Soittolista");
    // An entry without a file keeps a numbered caption counted from 1. The access key is on the
    // last digit, so entry 1 is "Tuloste &2" and entry 9 is "Tuloste 1&0".
    EXPECT_EQ(f.mnuListatulosteAk[1]->caption(), "Tuloste &2");
    EXPECT_EQ(f.mnuListatulosteAk[9]->caption(), "Tuloste 1&0");
    EXPECT_EQ(f.mnuOmalomakeAk[2]->caption(), "Kirje asiakkaalle");
    EXPECT_EQ(f.mnuOmalomakeAk[19]->caption(), "Omalomake 20");
    EXPECT_EQ(f.mnuTulostaTuplanumerot->caption(), "Tulosta tuplanimet");
    // The product file's entries are not read in the customer mode.
    EXPECT_EQ(f.mnuListatulosteTk[0]->caption(), "Tuloste &1");
}

TEST_F(Rivitila, MoneyColumnsAreCaptionedInTheCompanysUnitAndFormatted)
{
    // A column by its index in the given mode, with the caption it must have under the given
    // currency and whether it carries a number format.
    struct Tapaus {
        const char* tila;
        const char* rahayksikko;
        int sarake;
        const char* otsikko;
        bool raha;
    };
    // The currency appears in the captions of money totals, "EURO" in lower case and "mk" as it
    // is. Ostohinta shows that a money column may be formatted without naming the currency, and
    // the two kpl columns that a count gets neither.
    const QList<Tapaus> tapaukset = {
        {"asiakas", "EURO", 9, "Ostanut euro", true},
        {"asiakas", "mk", 9, "Ostanut mk", true},
        {"asiakas", "EURO", 8, "Ostanut kpl", false},
        {"tuote", "EURO", 12, "Myyty euro", true},
        {"tuote", "EURO", 14, "Ostettu euro", true},
        {"tuote", "EURO", 5, "Ostohinta", true},
        {"tuote", "EURO", 11, "Myyty kpl", false},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(std::string(t.tila) + " " + t.otsikko);
        // The currency is set before the form is shown, because the captions are made from it
        // then.
        YrityksenRahayksikko = QString::fromLatin1(t.rahayksikko);
        avaaKortisto(t.tila);
        frmRivitila& f = nayta();
        EXPECT_EQ(f.grdRivitila->Columns(t.sarake).caption(), QString::fromUtf8(t.otsikko));
        // The format's text is not compared, just its presence: it must be empty exactly when the
        // column is not money.
        EXPECT_EQ(f.grdRivitila->Columns(t.sarake).numberFormat().isEmpty(), !t.raha);
        forms::detail::discardAllForms();
        KortistoRs = jet::Recordset();
        jet::CloseAllDatabases();
    }
}

TEST_F(Rivitila, TheCloseBoxLeavesTheWindowAndCodeUnloadsItKeepingTheWidths)
{
    avaaKortisto("asiakas", asiakkaat(3));
    frmRivitila& f = nayta();
    // An unload asked for by the close box is refused: Unload returns false and the form stays
    // loaded. The call without a reason further down goes through and writes the layout file.
    EXPECT_FALSE(forms::Unload(f, forms::vbFormControlMenu));
    EXPECT_TRUE(f.isLoaded());
    f.grdRivitila->Columns(0).setWidth(3000);
    f.grdRivitila->Columns(2).setVisible(false);
    EXPECT_TRUE(forms::Unload(f));
    const QString leveydet = yritysKansio() + QStringLiteral("levakkor.oma");
    EXPECT_EQ(fe_LueIniHiljaa(leveydet, QString(), QStringLiteral("LEVEYS0")), "3000");
    // Here -1 is the value of a hidden column, whatever the key's name suggests: it is what
    // setVisible(false) on column 2 leaves in the file.
    EXPECT_EQ(fe_LueIniHiljaa(leveydet, QString(), QStringLiteral("NÄKYY2")), "-1");

    // The next opening lays the grid out so.
    frmRivitila& uusi = nayta();
    EXPECT_EQ(uusi.grdRivitila->Columns(0).width(), 3000);
    EXPECT_FALSE(uusi.grdRivitila->Columns(2).visible());
}

TEST_F(Rivitila, TheQuickCardFileKeepsNoWidths)
{
    avaaKortisto("pika", asiakkaat(2));
    frmRivitila& f = nayta();
    EXPECT_TRUE(forms::Unload(f));
    // The pattern covers both layout files used in this suite, levakkor.oma and levtkkor.oma, so a
    // width file written under another mode's name would be found too.
    EXPECT_TRUE(QDir(yritysKansio()).entryList({QStringLiteral("lev*.oma")}).isEmpty());
}

TEST_F(Rivitila, TheDecimalKeyInANumberColumnGivesTheSystemSeparator)
{
    avaaKortisto("tuote", {QStringLiteral("(Tuotenumero, Nimike) VALUES ('100', 'Ruuvi')"),
                           QStringLiteral("(Tuotenumero, Nimike) VALUES ('101', 'Mutteri')")});
    frmRivitila& f = nayta();
    forms::DataGrid& g = *f.grdRivitila;
    // Types in two parts and returns the cell's text between them. This catches the decimal key's
    // replacement while the cell is still being edited, before Enter takes the value. Update then
    // writes the row so that sarake can read it.
    auto kirjoita = [&](int rivi, int sarake, const QString& ennen, const QString& jalkeen) {
        g.setFocus();
        g.setRow(rivi);
        g.setCol(sarake);
        forms::SendKeys(ennen, true);
        QApplication::processEvents();
        const QString teksti = g.text();
        forms::SendKeys(jalkeen + QStringLiteral("{ENTER}"), true);
        QApplication::processEvents();
        g.Update();
        return teksti;
    };
    // Myyntihinta: "," and "." both become the separator, once.
    EXPECT_EQ(kirjoita(0, 6, QStringLiteral("7."), QStringLiteral("25")), "7,");
    // The flag must be down again once the replaced key has been handled; a flag left up would
    // carry over to the keys that follow.
    EXPECT_FALSE(f.DesimaaliLahetetty);
    EXPECT_EQ(kirjoita(1, 6, QStringLiteral("3,"), QStringLiteral("5")), "3,");
    // Typed as "7." and "25", the first price is stored as 7,25; the second, typed with a comma,
    // as 3,5.
    EXPECT_EQ(sarake(QStringLiteral("Myyntihinta")), QStringList({"7,25", "3,5"}));
    // Nimike keeps its character.
    EXPECT_EQ(kirjoita(0, 2, QStringLiteral("A.B"), QString()), "A.B");
    EXPECT_EQ(sarake(QStringLiteral("Nimike")), QStringList({"A.B", "Mutteri"}));
    kuva(&f, QStringLiteral("rivitila-tuote-rivit"));

    // In the customer card file Alennus is a number column, Numero text.
    forms::detail::discardAllForms();
    avaaKortisto("asiakas", asiakkaat(1));
    frmRivitila& a = nayta();
    forms::DataGrid& ag = *a.grdRivitila;
    ag.setFocus();
    ag.setRow(0);
    ag.setCol(7);
    forms::SendKeys(QStringLiteral("12."), true);
    QApplication::processEvents();
    EXPECT_EQ(ag.text(), "12,");
    // The column is changed without Enter, which still takes the discount in: "12," is found
    // stored as 12 at the end. The point typed in Numero stays a point because that field is text.
    ag.setCol(5);
    forms::SendKeys(QStringLiteral("1.1{ENTER}"), true);
    QApplication::processEvents();
    ag.Update();
    EXPECT_EQ(sarake(QStringLiteral("Numero")), QStringList({"1.1"}));
    EXPECT_EQ(sarake(QStringLiteral("Alennus")), QStringList({"12"}));
}

// A product's VAT percent typed as a class's number ("1"): said as it is
// typed, in the words the invoice save uses; the card keeps it.
TEST_F(Rivitila, AProductsVatPercentOfNoClassIsToldAsItIsTyped)
{
    // The empty KANTA3 counts as a class of 0 percent, which is why the expected message lists 24,
    // 14 and 0.
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("perus.oma"), "KANTA1 = 24\r\nKANTA2 = 14\r\nKANTA3 = \r\n");
    avaaKortisto("tuote", {QStringLiteral("(Tuotenumero, Nimike, ALVkoodi) VALUES ('100', 'Ruuvi', 24)")});
    frmRivitila& f = nayta();
    forms::DataGrid& g = *f.grdRivitila;
    int alv = -1;
    // The column is looked up by its field name, so the test does not depend on where ALVkoodi
    // stands in the grid.
    for (int i = 0; i < g.columnCount(); ++i) {
        if (g.Columns(i).dataField() == QLatin1String("ALVkoodi"))
            alv = i;
    }
    ASSERT_GE(alv, 0);
    auto kirjoita = [&](const QString& teksti) {
        g.setFocus();
        g.setRow(0);
        g.setCol(alv);
        // The backspaces empty the cell of the old percent before the new one is typed.
        forms::SendKeys(QStringLiteral("{BS}{BS}{BS}") + teksti + QStringLiteral("{ENTER}"), true);
        QApplication::processEvents();
        g.Update();
    };
    forms::seams::expectMessage(QStringLiteral("Tuotteen ALV-prosentti 1 ei kuulu mihinkään ALV-kantaan.\nALV-kannat "
                                               "ovat 24, 14 ja 0 %."));
    // The message informs and does not refuse: 1 belongs to no class, yet it is stored once the
    // box has been answered.
    kirjoita(QStringLiteral("1"));
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_EQ(sarake(QStringLiteral("ALVkoodi")), QStringList{"1"});
    kirjoita(QStringLiteral("14"));
    EXPECT_EQ(sarake(QStringLiteral("ALVkoodi")), QStringList{"14"});
    // One box in the whole test, so typing 14, which is a class, brought up none.
    EXPECT_EQ(forms::seams::shownBoxes().size(), 1);
}

// Cards typed through the row view as fast as keys come: each value goes
// into its own field, the decimal key of a price among them.
TEST_F(Rivitila, ANewCardTypedAtFullSpeedStoresEveryFieldAsTyped)
{
    // One card file with what varies in it: the number column whose decimal key is the point
    // instead of the comma, and the key that leaves the last field.
    struct Tapaus {
        const char* tila;
        const char* vanha;  // the card already there
        int pisteella;      // the number column typed with "." for ","
        const char* loppu;  // the key after the last field
    };
    // The two files also end the card differently, one with Enter and one with Tab, so both ways
    // of leaving the last cell must store it.
    const Tapaus tapaukset[] = {{"asiakas", "(Nimi) VALUES ('Vanha')", 7, "{ENTER}"},
                                {"tuote", "(Nimike) VALUES ('Vanha')", 6, "{TAB}"}};
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.tila);
        forms::detail::discardAllForms();
        avaaKortisto(t.tila, {QString::fromLatin1(t.vanha)});
        frmRivitila& f = nayta();
        forms::DataGrid& g = *f.grdRivitila;
        QString nappaimet;
        QStringList odotettu;
        // The keys and the values expected from them are built side by side in field order. In the
        // product file, number column 6 is typed as 6.25 and expected as 6,25, while another
        // number column, say 5, is typed as 5,25. A text column i gets "Kenttä i". Each value
        // names its own column, so one that landed in the wrong field would show.
        for (int i = 0; i < g.columnCount(); ++i) {
            if (KortistoRs.Fields().Item(i).Name() == QLatin1String("ALVkoodi")) {
                // A VAT percent must be one of the company's classes.
                nappaimet += QStringLiteral("10");
                odotettu << QStringLiteral("10");
            } else if (KortistoRs.Fields().Item(i).Name() == QLatin1String("Maksuehto")) {
                // A payment term is one of the card file's codes.
                nappaimet += QStringLiteral("2");
                odotettu << QStringLiteral("2");
            } else if (KortistoRs.Fields().Item(i).Type() == jet::dbDouble) {
                nappaimet += QString::number(i) + (i == t.pisteella ? u'.' : u',') + QStringLiteral("25");
                odotettu << QString::number(i) + QStringLiteral(",25");
            } else {
                nappaimet += QStringLiteral("Kenttä ") + QString::number(i);
                odotettu << QStringLiteral("Kenttä ") + QString::number(i);
            }
            // Tab separates the fields and the last one gets the case's closing key, which has to
            // store the whole card.
            nappaimet += i + 1 < g.columnCount() ? QStringLiteral("{TAB}") : QString::fromLatin1(t.loppu);
        }
        testtuki::aktivoi(&f);
        g.setFocus();
        // Row 0 is the old card, so row 1 is the new-row line.
        g.setRow(1);
        g.setCol(0);
        QApplication::processEvents();
        testtuki::kirjoitaTaydellaVauhdilla(&f, nappaimet);

        const QStringList kortit = rivit(KortistoTietokanta, KortistoLahdetaulu);
        // The count is asserted first because the next line reads the second card. A duplicate or
        // a lost card also stops the test here.
        ASSERT_EQ(kortit.size(), 2);
        // rivit joins the fields of a row with a bar, and none of the typed values contains one,
        // so splitting gives back one item per field.
        EXPECT_EQ(kortit.at(1).split(u'|'), odotettu);
        // On the new-row line after the card, ready for the next.
        EXPECT_EQ(g.row(), 2);
        EXPECT_EQ(g.col(), 0);
        EXPECT_FALSE(g.editActive());
        EXPECT_FALSE(f.DesimaaliLahetetty);
        if (qstrcmp(t.tila, "tuote") == 0)
            kuva(&f, QStringLiteral("rivitila-uusi-tuote"));
    }
}

TEST_F(Rivitila, TabShiftTabAndEnterMoveCellToCellAndRowToRow)
{
    // A starting cell, the keys sent there and the cell the grid must stand on afterwards.
    const struct {
        const char* nimi;
        int rivi;
        int sarake;
        const char* nappaimet;
        int uusiRivi;
        // The grid has columns 0 to 45 and two cards on rows 0 and 1, so row 2 is the new-row
        // line. Moves wrap at the ends: Tab from (0, 45) goes to (1, 0), and Shift+Tab from (1, 0)
        // back to (0, 45). At the two outer ends the grid stays put, on the first cell and on the
        // last cell of an untyped new row.
        int uusiSarake;
    } tapaukset[] = {
        {"Tab to the next cell", 0, 3, "{TAB}", 0, 4},
        {"Tab passes a hidden column", 0, 1, "{TAB}", 0, 3},
        {"Tab from the last cell", 0, 45, "{TAB}", 1, 0},
        {"Shift+Tab to the cell before", 1, 4, "+{TAB}", 1, 3},
        {"Shift+Tab from the first cell", 1, 0, "+{TAB}", 0, 45},
        {"Shift+Tab on the first row", 0, 0, "+{TAB}", 0, 0},
        {"Enter moves on", 1, 4, "{ENTER}", 1, 5},
        {"Enter stores and moves on", 0, 1, "Lisä{ENTER}", 0, 3},
        {"Enter from the last cell", 1, 45, "{ENTER}", 2, 0},
        {"Tab from the untyped new-row line's end", 2, 45, "{TAB}", 2, 45},
    };
    avaaKortisto("asiakas", asiakkaat(2));
    frmRivitila& f = nayta();
    forms::DataGrid& g = *f.grdRivitila;
    // With column 2 hidden, a move on from column 1 has to land on 3, both by Tab and by Enter.
    g.Columns(2).setVisible(false);
    testtuki::aktivoi(&f);
    // The cases share one window, and one of them alone types a value, "Lisä" in row 0.
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        g.setFocus();
        g.setRow(t.rivi);
        g.setCol(t.sarake);
        QApplication::processEvents();
        testtuki::kirjoitaTaydellaVauhdilla(&f, QString::fromUtf8(t.nappaimet));
        EXPECT_TRUE(g.hasFocus());
        EXPECT_EQ(g.row(), t.uusiRivi);
        EXPECT_EQ(g.col(), t.uusiSarake);
        EXPECT_FALSE(g.editActive());
    }
    // The typed row may still be waiting in the grid, so it is written before the table is read.
    g.Update();
    EXPECT_EQ(sarake(QStringLiteral("Lisänimi")), QStringList({"Lisä", "<Null>"}));
    // Two numbers as at the start: passing over the new-row line without typing has created no
    // card.
    EXPECT_EQ(sarake(QStringLiteral("Numero")), QStringList({"1001", "1002"}));
}

// A card's payment term is the code of a term of the card file's table:
// any other text would put the customer's invoices on the first term
// without a word. It is refused in the cell with the codes there; a term
// added to the table is a code at once, and blank is the first term.
TEST_F(Rivitila, APaymentTermCodeOfNoTermIsRefusedInTheCellNamingTheCodesThere)
{
    avaaKortisto("asiakas", {QStringLiteral("(Nimi, Numero, Maksuehto) VALUES ('Aalto Oy', '1001', '1')")});
    frmRivitila& f = nayta();
    forms::DataGrid& g = *f.grdRivitila;
    // The cases use column 6 by number, so its field is confirmed first.
    ASSERT_EQ(g.Columns(6).dataField(), QStringLiteral("Maksuehto"));
    // The whole text is spelled out here, with the four terms that the table of this card file
    // holds when opened.
    const QString koodit = QStringLiteral(
        "Maksuehtoa '30' ei ole maksuehtotaulussa. Maksuehdoksi kirjoitetaan jokin taulun koodeista:\n"
        "1 = 14 vrk netto\n2 = 7 vrk netto\n3 = 30 vrk netto\n4 = 7 vrk -2%, 14 vrk netto\n"
        "Tyhjä maksuehto antaa laskulle taulun ensimmäisen maksuehdon.\n"
        "Maksuehtoja lisätään valitsemalla Muokkaa|Maksuehdot.");
    const QString tyhjaTaulu = QStringLiteral("Maksuehtoa '3' ei ole maksuehtotaulussa, jossa ei ole yhtään "
                                              "maksuehtoa.\nMaksuehtoja lisätään valitsemalla Muokkaa|Maksuehdot.");
    // The cases run in order on one card, and each starts from what the one before stored. The
    // code goes from 1, kept when "30" is refused, to 3, to blank, and to 30 once that term has
    // been added. It stays 30 when "3" is refused against the emptied table.
    const struct {
        const char* nimi;
        const char* nappaimet;
        const char* taulu;   // SQL run on the card file first, or none
        QString viesti;      // empty: stored
        const char* tallessa;
    } tapaukset[] = {
        {"days typed for a code", "30", nullptr, koodit, "1"},
        {"a code of the table", "3", nullptr, {}, "3"},
        {"blank is the first term", "{BS}", nullptr, {}, ""},
        {"a term added to the table", "30", "INSERT INTO Maksuehdot VALUES ('30', '30 pv netto')", {}, "30"},
        {"an emptied table has no codes", "3", "DELETE FROM Maksuehdot", tyhjaTaulu, "30"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // The table is changed behind the open window and the view is not reopened, so a code
        // check working from a list read earlier would fail the last two cases.
        if (t.taulu)
            jet::OpenDatabase(KortistoTietokanta).Execute(QString::fromUtf8(t.taulu));
        g.setFocus();
        g.setRow(0);
        g.setCol(6);
        // The expected box is registered before the keys are sent, because it comes up while they
        // are handled.
        if (!t.viesti.isEmpty())
            forms::seams::expectMessage(t.viesti);
        forms::SendKeys(QString::fromLatin1(t.nappaimet) + QStringLiteral("{ENTER}"), true);
        QApplication::processEvents();
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        // A refused cell stays in editing and an accepted one does not, so the state of the editor
        // tells the two outcomes apart.
        EXPECT_EQ(g.editActive(), !t.viesti.isEmpty());
        if (t.viesti.isEmpty()) {
            g.Update();
        } else {
            EXPECT_EQ(g.col(), 6);
            if (qstrcmp(t.nimi, "days typed for a code") == 0)
                kuva(&f, QStringLiteral("rivitila-maksuehto-hylatty"));
            // Refresh drops the refused text, so the next case begins from the stored value
            // instead of an open editor.
            g.Refresh();
        }
        EXPECT_EQ(sarake(QStringLiteral("Maksuehto")), QStringList{QString::fromLatin1(t.tallessa)});
    }
}

// Down, Page Down, Up or a click on another row on a card being typed on
// the new-row line: the card is stored and checked as Tab past its last
// column stores it, and Down and Page Down start the next card on the
// new-row line; a cell its field cannot hold keeps the card where it is.
TEST_F(Rivitila, LeavingANewCardByKeyOrClickStoresItOrKeepsItForAWrongCell)
{
    // A card begun on the new-row line, the way of leaving it and where the grid must stand then.
    // With two cards that line is row 2; once the new card has taken row 2, the line moves to row
    // 3, where Down and Page Down end. Up goes to row 1 in the column being typed in. The refused
    // cases stay on row 2 in their own column.
    const struct {
        const char* nimi;
        int sarake;
        const char* nappaimet;
        bool klikkaa;        // then a click on the first row's first cell
        QString viesti;      // empty: stored
        int rivi;            // where the grid stands after
        int sarakeJalkeen;
    } tapaukset[] = {
        {"Down", 0, "Uusi Oy{TAB}Lisä{DOWN}", false, {}, 3, 0},
        {"Page Down", 0, "Uusi Oy{TAB}Lisä{PGDN}", false, {}, 3, 0},
        {"Down after a cell is stored", 0, "Uusi Oy{TAB}{DOWN}", false, {}, 3, 0},
        {"Up", 0, "Uusi Oy{TAB}Lisä{UP}", false, {}, 1, 1},
        {"a click on another row", 0, "Uusi Oy{TAB}Lisä", true, {}, 0, 0},
        {"Down on a wrong number", 7, "abc{DOWN}", false,
         QStringLiteral("Kentässä Alennus saa olla vain numeroita ja , tai ."), 2, 7},
        {"Down on a code of no term", 6, "30{DOWN}", false,
         fe_TuntematonMaksuehtoTeksti(QStringLiteral("30"), OletusMaksuehdot()), 2, 6},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // Each case adds a card or leaves one half typed, so it gets a new form and a card file of
        // two cards.
        forms::detail::discardAllForms();
        avaaKortisto("asiakas", asiakkaat(2));
        frmRivitila& f = nayta();
        forms::DataGrid& g = *f.grdRivitila;
        testtuki::aktivoi(&f);
        g.setFocus();
        g.setRow(2);
        g.setCol(t.sarake);
        QApplication::processEvents();
        // The text about the unknown code comes from the program's own function with the default
        // terms. This test checks that the message appears; its wording is spelled out in the
        // payment term test.
        if (!t.viesti.isEmpty())
            forms::seams::expectMessage(t.viesti);
        forms::SendKeys(QString::fromUtf8(t.nappaimet), true);
        QApplication::processEvents();
        // The click comes after the keys have been handled, while the second cell is still being
        // edited.
        if (t.klikkaa)
            klikkaaSolua(&g, 0, 0);
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        EXPECT_EQ(g.row(), t.rivi);
        EXPECT_EQ(g.col(), t.sarakeJalkeen);
        EXPECT_EQ(g.editActive(), !t.viesti.isEmpty());
        if (!t.viesti.isEmpty()) {
            // Nothing was written; the card stays to be corrected.
            EXPECT_EQ(sarake(QStringLiteral("Numero")), QStringList({"1001", "1002"}));
            // The refused edit is dropped here so that it is not left pending when the forms are
            // discarded.
            g.Refresh();
            continue;
        }
        // Stored and checked as a new card: it has the next free number.
        EXPECT_EQ(sarake(QStringLiteral("Nimi")), QStringList({"Asiakas 1", "Asiakas 2", "Uusi Oy"}));
        EXPECT_EQ(sarake(QStringLiteral("Numero")), QStringList({"1001", "1002", "1003"}));
        // Just the cases that end on the new-row line go on to type a second card.
        if (t.rivi != 3)
            continue;
        if (qstrcmp(t.nimi, "Down") == 0)
            kuva(&f, QStringLiteral("rivitila-uusi-kortti-alas"));
        // The next card goes on a row of its own.
        forms::SendKeys(QStringLiteral("Toinen Oy{TAB}"), true);
        // Tab takes the name into the row and Update stores the row. The second card then gets
        // 1004, the number after the one given to the first.
        QApplication::processEvents();
        g.Update();
        EXPECT_EQ(sarake(QStringLiteral("Nimi")), QStringList({"Asiakas 1", "Asiakas 2", "Uusi Oy", "Toinen Oy"}));
        EXPECT_EQ(sarake(QStringLiteral("Numero")), QStringList({"1001", "1002", "1003", "1004"}));
    }
}

// Letters in a price, a date that is none, a number too large for its
// field: told in Finnish in the cell, which stays for correcting; nothing
// is written and no fault is reported.
TEST_F(Rivitila, AValueItsFieldCannotHoldIsRefusedInTheCellWithAMessage)
{
    avaaKortisto("tuote", {QStringLiteral("(Tuotenumero, Nimike, Myyntihinta) VALUES ('100', 'Ruuvi', 2)")});
    frmRivitila& tuotteet = nayta();
    forms::DataGrid& tg = *tuotteet.grdRivitila;
    tg.setFocus();
    tg.setRow(0);
    tg.setCol(6);
    forms::seams::expectMessage(QStringLiteral("Kentässä Myyntihinta saa olla vain numeroita ja , tai ."));
    // The field holds 2 before this, so reading 2 afterwards shows that not even the leading 12 of
    // "12a" was taken.
    forms::SendKeys(QStringLiteral("12a{ENTER}"), true);
    QApplication::processEvents();
    EXPECT_TRUE(tg.editActive());
    EXPECT_EQ(tg.col(), 6);
    tg.Refresh();
    EXPECT_EQ(sarake(QStringLiteral("Myyntihinta")), QStringList({"2"}));

    // A table of other kinds of field in the quick card file.
    forms::detail::discardAllForms();
    avaaKortisto("pika");
    {
        // The view shows whatever table the two globals name, so both are pointed at Muut before
        // nayta. sarake follows KortistoLahdetaulu and reads the same table.
        jet::Database db = jet::OpenDatabase(KortistoTietokanta);
        db.Execute(QStringLiteral("CREATE TABLE Muut (Nimi TEXT (50), Pvm DATETIME, Kpl SHORT, Summa DOUBLE)"));
        db.Execute(QStringLiteral("INSERT INTO Muut VALUES ('A', DateValue('1.2.2024'), 1, 2)"));
        KortistoLahdetaulu = QStringLiteral("Muut");
        KortistoRs = db.OpenRecordset(KortistoLahdetaulu, jet::dbOpenDynaset);
    }
    frmRivitila& f = nayta();
    forms::DataGrid& g = *f.grdRivitila;
    // The date message ends with today's date as its example, so the expected text is made from
    // the same day in the program's own date format.
    const QString tanaan = vb::CStr(vb::Variant::fromDate(vb::Date()));
    // Columns 1, 2 and 3 are Pvm, Kpl and Summa. The refused values come first, so each of them
    // must leave the inserted values as they were.
    const struct {
        int sarake;
        const char* teksti;
        QString viesti;   // empty: stored
        const char* tallessa;
    } tapaukset[] = {
        {3, "abc", QStringLiteral("Kentässä Summa saa olla vain numeroita ja , tai ."), "2"},
        {3, "1,2,3", QStringLiteral("Kentässä Summa saa olla vain numeroita ja , tai ."), "2"},
        {2, "1,5", QStringLiteral("Kentässä Kpl saa olla vain numeroita"), "1"},
        {2, "40000", QStringLiteral("Luku 40000 ei mahdu kenttään Kpl."), "1"},
        {1, "31.2.2024", QStringLiteral("Kentän Pvm pitää olla päivämäärämuodossa esim. ") + tanaan, "1.2.2024"},
        {1, "huomenna", QStringLiteral("Kentän Pvm pitää olla päivämäärämuodossa esim. ") + tanaan, "1.2.2024"},
        {3, "3.5", {}, "3,5"},
        {2, "-7", {}, "-7"},
        {1, "2.3.2024", {}, "2.3.2024"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.teksti);
        g.setFocus();
        g.setRow(0);
        g.setCol(t.sarake);
        if (!t.viesti.isEmpty())
            forms::seams::expectMessage(t.viesti);
        forms::SendKeys(QString::fromLatin1(t.teksti) + QStringLiteral("{ENTER}"), true);
        QApplication::processEvents();
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        EXPECT_EQ(g.editActive(), !t.viesti.isEmpty());
        if (t.viesti.isEmpty()) {
            g.Update();
        } else {
            EXPECT_EQ(g.col(), t.sarake);
            g.Refresh();
        }
        // The column's own field name picks what to read, so the check follows the case's column.
        EXPECT_EQ(sarake(g.Columns(t.sarake).dataField()), QStringList({QString::fromLatin1(t.tallessa)}));
    }
    kuva(&f, QStringLiteral("rivitila-muut-kentat"));
}

TEST_F(Rivitila, ACellStartingWithAPointCopiesTheRowAboveAndAnEmptiedPriceIsZero)
{
    avaaKortisto("tuote", {QStringLiteral("(Tuotenumero, Nimike, Myyntihinta) VALUES ('100', 'Ruuvi', 12.5)"),
                           QStringLiteral("(Tuotenumero, Nimike, Myyntihinta) VALUES ('101', 'Mutteri', 3)")});
    frmRivitila& f = nayta();
    forms::DataGrid& g = *f.grdRivitila;
    // Enter takes the cell in and Update writes the row, so sarake can be read straight after each
    // call.
    auto kirjoita = [&](int rivi, int sarake, const QString& teksti) {
        g.setFocus();
        g.setRow(rivi);
        g.setCol(sarake);
        forms::SendKeys(teksti + QStringLiteral("{ENTER}"), true);
        QApplication::processEvents();
        g.Update();
    };
    // The point is the whole content of the cell, and it is replaced by the value above: Mutteri
    // on row 1 becomes Ruuvi. In the test of the decimal key, a point inside "A.B" stays as typed.
    kirjoita(1, 2, QStringLiteral("."));
    EXPECT_EQ(sarake(QStringLiteral("Nimike")), QStringList({"Ruuvi", "Ruuvi"}));
    // In a number column the comma does the same, so the price 3 becomes 12,5 from row 0.
    kirjoita(1, 6, QStringLiteral(","));
    EXPECT_EQ(sarake(QStringLiteral("Myyntihinta")), QStringList({"12,5", "12,5"}));

    // The backspaces outnumber the characters of 12,5, so the cell is left empty, and an empty
    // price is stored as 0.
    kirjoita(0, 6, QStringLiteral("{BS}{BS}{BS}{BS}{BS}{BS}"));
    EXPECT_EQ(sarake(QStringLiteral("Myyntihinta")), QStringList({"0", "12,5"}));
    // A text cell emptied stays empty.
    kirjoita(0, 3, QStringLiteral("x"));
    kirjoita(0, 3, QStringLiteral("{BS}"));
    // The check is just that no zero has been put there, so an empty text and a null both pass.
    EXPECT_NE(sarake(QStringLiteral("Nimike2")).first(), "0");
}

TEST_F(Rivitila, AShiftClickSelectsTheRangeAndDeleteAsksAboutAllOfIt)
{
    avaaKortisto("asiakas", asiakkaat(10));
    frmRivitila& f = nayta();
    forms::DataGrid* g = f.grdRivitila;
    // A plain click sets the row that the range starts from, and the register moves there with it:
    // row 2 is number 1003.
    klikkaaSolua(g, 2, 0);
    EXPECT_EQ(KortistoRs("Numero").Value().toString(), "1003");
    klikkaaSolua(g, 7, 0, Qt::ShiftModifier);
    // Both ends count: rows 2 to 7 are six cards, 1003 to 1008.
    EXPECT_EQ(g->selBookmarks().Count(), 6);
    // The flag for the Shift key must be down after the click; left up, it could make the next
    // plain click extend the range.
    EXPECT_FALSE(f.VaihtoPainettu);
    kuva(&f, QStringLiteral("rivitila-valinta"));

    // No keeps every card.
    forms::seams::expectMessage(QStringLiteral("Olet valinnut 6 riviä. Poistetaanko ne kaikki?"), forms::vbNo);
    // The same question is asked twice. After No the selection must still stand, since the second
    // choice asks about six rows again.
    f.mnuMuokkaaPoista->choose();
    EXPECT_EQ(sarake(QStringLiteral("Numero")).size(), 10);

    forms::seams::expectMessage(QStringLiteral("Olet valinnut 6 riviä. Poistetaanko ne kaikki?"), forms::vbYes);
    f.mnuMuokkaaPoista->choose();
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_EQ(sarake(QStringLiteral("Numero")), QStringList({"1001", "1002", "1009", "1010"}));
    EXPECT_EQ(g->selBookmarks().Count(), 0);
    // The register ends on the card after the deleted range: 1009, the third of the four left, as
    // the caption says.
    EXPECT_EQ(KortistoRs("Numero").Value().toString(), "1009");
    EXPECT_EQ(f.caption(), "Rivitila - rivi 3/4");
}

TEST_F(Rivitila, AShiftClickAboveTheCurrentRowWalksBackToIt)
{
    avaaKortisto("asiakas", asiakkaat(8));
    frmRivitila& f = nayta();
    forms::DataGrid* g = f.grdRivitila;
    // The range is made upwards here, from row 6 to row 4.
    klikkaaSolua(g, 6, 1);
    klikkaaSolua(g, 4, 1, Qt::ShiftModifier);
    ASSERT_EQ(g->selBookmarks().Count(), 3);
    QStringList numerot;
    for (int i = 0; i < 3; ++i)
        numerot << f.grdRivitila->Columns(5).cellValue(g->selBookmarks()(i)).toString();
    // The bookmarks run from the row clicked first to the row clicked with Shift, so an upward
    // range is listed from 1007 down to 1005.
    EXPECT_EQ(numerot, QStringList({"1007", "1006", "1005"}));

    // A deleting the last card with the range on it ends on the new last.
    forms::seams::expectMessage(QStringLiteral("Olet valinnut 3 riviä. Poistetaanko ne kaikki?"), forms::vbYes);
    // The plain click starts a new range, and the three rows of the old one are not added to it.
    // Rows 5 to 7 are the last cards, 1006 to 1008.
    klikkaaSolua(g, 5, 1);
    klikkaaSolua(g, 7, 1, Qt::ShiftModifier);
    f.mnuMuokkaaPoista->choose();
    EXPECT_EQ(sarake(QStringLiteral("Numero")), QStringList({"1001", "1002", "1003", "1004", "1005"}));
    // No card follows the deleted ones, so the register falls back to the last one left.
    EXPECT_EQ(KortistoRs("Numero").Value().toString(), "1005");
}

TEST_F(Rivitila, ARowTypedIntoTheGridIsCheckedAsANewCard)
{
    avaaKortisto("asiakas");
    frmRivitila& f = nayta();
    forms::DataGrid& g = *f.grdRivitila;
    g.setFocus();
    // In an empty register row 0 is already the new-row line.
    g.setRow(0);
    g.Columns(0).setText(QStringLiteral("Aalto Oy"));
    g.Update();
    // A name alone was given; the number 1001 was filled in when the row was stored.
    EXPECT_EQ(sarake(QStringLiteral("Numero")), QStringList({"1001"}));

    // A number in use is asked about; No keeps it.
    g.setRow(1);
    g.Columns(0).setText(QStringLiteral("Berg Ky"));
    g.Columns(5).setText(QStringLiteral("1001"));
    forms::seams::expectMessage(
        QStringLiteral("Asiakasnumero 1001 on jo käytössä. Seuraava vapaa numero olisi 1002. Käytänkö sitä?"),
        forms::vbNo);
    // The question comes while the row is being stored, not when the number is set. After No the
    // typed 1001 is stored a second time, so customer numbers are not necessarily unique.
    g.Update();
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_EQ(sarake(QStringLiteral("Numero")), QStringList({"1001", "1001"}));
    EXPECT_EQ(f.caption(), "Rivitila - rivi 2/2");
}

TEST_F(Rivitila, InsertBeforeGivesTheFirstRowTheNextFreeNumber)
{
    avaaKortisto("asiakas", {QStringLiteral("(Nimi, Numero) VALUES ('A', '1001')"),
                             QStringLiteral("(Nimi, Numero) VALUES ('B', '1005')"),
                             QStringLiteral("(Nimi, Numero) VALUES ('C', '1006')")});
    frmRivitila& f = nayta();
    f.grdRivitila->setRow(0);
    f.valikko(QStringLiteral("mnuMuokkaaLisaaEteen"))->choose();
    // The next free number is the one after the largest, 1006 + 1 = 1007; the gap between 1001 and
    // 1005 is not filled. The new card stands first, before the old ones.
    EXPECT_EQ(sarake(QStringLiteral("Numero")), QStringList({"1007", "1001", "1005", "1006"}));
    EXPECT_EQ(sarake(QStringLiteral("Nimi")), QStringList({"<Null>", "A", "B", "C"}));
    EXPECT_EQ(f.grdRivitila->approxCount(), 4);
    // The grid stays on row 0, which is now the new card, ready for its name.
    EXPECT_EQ(f.grdRivitila->row(), 0);
    EXPECT_EQ(f.grdRivitila->Columns(5).text(), "1007");
    EXPECT_EQ(f.caption(), "Rivitila - rivi 1/4");
}

TEST_F(Rivitila, DeleteWithoutASelectionDeletesTheCurrentCard)
{
    avaaKortisto("asiakas", asiakkaat(3));
    frmRivitila& f = nayta();
    f.grdRivitila->setRow(1);
    // With no rows selected the text names the current card instead of a count, and it is answered
    // with OK.
    forms::seams::expectMessage(QStringLiteral("Poistan tämän rivin/kortin."), forms::vbOK);
    f.mnuMuokkaaPoista->choose();
    EXPECT_EQ(sarake(QStringLiteral("Numero")), QStringList({"1001", "1003"}));
    // The card after the deleted one becomes the current one: 1003 is now row 2 of 2.
    EXPECT_EQ(f.caption(), "Rivitila - rivi 2/2");
}

TEST_F(Rivitila, AnEntryOfLaterWorkSaysSoAndTheWindowGoesOn)
{
    avaaKortisto("tuote", {QStringLiteral("(Tuotenumero, Nimike) VALUES ('100', 'Ruuvi')")});
    frmRivitila& f = nayta();
    // Each message names the function behind the entry. The expectation is set just before its
    // choice, so the two boxes are matched one at a time.
    forms::seams::expectMessage(QStringLiteral("Toiminto ei ole vielä käytettävissä: NaytaKorvaa."));
    f.valikko(QStringLiteral("mnuKorvaa"))->choose();
    forms::seams::expectMessage(QStringLiteral("Toiminto ei ole vielä käytettävissä: HinnastoPaperille."));
    f.valikko(QStringLiteral("mnuHinnasto"))->choose();
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_TRUE(f.isLoaded());
    f.grdRivitila->setRow(0);
    EXPECT_EQ(f.caption(), "Rivitila - rivi 1/1");
    // Such an entry is told to the user in a box and leaves no error report.
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Rivitila, ADoubleClickAppendsTheCurrentCardToTheFilteredSet)
{
    avaaKortisto("asiakas", asiakkaat(4));
    frmRivitila& f = nayta();
    QTableView* v = nakyma(f.grdRivitila);
    // Row 2 is number 1003. The same point is used for both double clicks, so the card is added
    // twice and the set keeps both copies.
    const QPoint kohta = v->visualRect(v->model()->index(2, 0)).center();
    testtuki::klikkaa(v->viewport(), kohta, Qt::NoModifier, true);
    QApplication::processEvents();
    testtuki::klikkaa(v->viewport(), kohta, Qt::NoModifier, true);
    QApplication::processEvents();
    QStringList numerot;
    for (const QString& r : rivit(KortistoTietokanta, QStringLiteral("SELECT Numero, Nimi FROM zzRajattu")))
        numerot << r;
    EXPECT_EQ(numerot, QStringList({"1003|Asiakas 3", "1003|Asiakas 3"}));
    // The register itself is as it was.
    EXPECT_EQ(sarake(QStringLiteral("Numero")).size(), 4);

    // On the new-row line there is no card: reported, the set unchanged.
    testtuki::klikkaa(v->viewport(), v->visualRect(v->model()->index(4, 0)).center(), Qt::NoModifier, true);
    QApplication::processEvents();
    // Asserted before the report is read by its index.
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(testtuki::raporttirivi(raportit[0]), "0|frmRivitila|grdRivitila_DblClick");
    // 3021 is the data engine's error for having no current record.
    EXPECT_EQ(raportit[0].numero, 3021);
    EXPECT_EQ(rivit(KortistoTietokanta, QStringLiteral("zzRajattu")).size(), 2);

    // An empty register: nothing happens.
    forms::detail::discardAllForms();
    avaaKortisto("tuote");
    frmRivitila& tyhja = nayta();
    QTableView* t = nakyma(tyhja.grdRivitila);
    testtuki::klikkaa(t->viewport(), t->visualRect(t->model()->index(0, 0)).center(), Qt::NoModifier, true);
    EXPECT_TRUE(rivit(KortistoTietokanta, QStringLiteral("zzRajattu")).isEmpty());
    // Still the one report from the new-row line above: in an empty register the double click
    // returns without adding another.
    EXPECT_EQ(raportit.size(), 1);
}

TEST_F(Rivitila, ACardPressedInTheGridIsDraggedOntoTheFilteredSet)
{
    avaaKortisto("asiakas", asiakkaat(4));
    frmRivitila& f = nayta();
    // The window of the filtered set is opened beside the row view because the drop needs its grid
    // as the target.
    frmRajattu& joukko = forms::get<frmRajattu>();
    joukko.Show();
    QTableView* v = nakyma(f.grdRivitila);
    const QPointF kohta(v->visualRect(v->model()->index(1, 0)).center());
    // The button is pressed and not let go: the press alone must make the grid the source of the
    // drag, and dropOn then finishes it. Row 1 is number 1002.
    testtuki::painaHiirta(v->viewport(), kohta);
    ASSERT_EQ(forms::dragSource(), f.grdRivitila);
    EXPECT_TRUE(forms::dropOn(joukko.grdRajattu));
    EXPECT_EQ(rivit(KortistoTietokanta, QStringLiteral("SELECT Numero FROM zzRajattu")), QStringList({"1002"}));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Rivitila, AShiftClickOnTheNewRowLineSelectsUpToTheLastCard)
{
    avaaKortisto("asiakas", asiakkaat(5));
    frmRivitila& f = nayta();
    forms::DataGrid* g = f.grdRivitila;
    klikkaaSolua(g, 2, 0);
    // Five cards take rows 0 to 4, so row 5 is the new-row line, which has no card to bookmark.
    // The range ends on row 4 and holds 1003, 1004 and 1005.
    klikkaaSolua(g, 5, 0, Qt::ShiftModifier);
    ASSERT_EQ(g->selBookmarks().Count(), 3);
    EXPECT_EQ(g->Columns(5).cellValue(g->selBookmarks()(2)).toString(), "1005");
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Rivitila, AReopenedRegisterIsBoundAgainWithItsLayout)
{
    // The product file's layout is written in advance while the customer file is the one opened
    // first, so it takes effect at the rebinding.
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("levtkkor.oma"), QByteArray("LEVEYS2 = 2500\r\n"));
    avaaKortisto("asiakas", asiakkaat(3));
    frmRivitila& f = nayta();
    EXPECT_EQ(f.grdRivitila->columnCount(), 46);

    avaaKortisto("tuote", {QStringLiteral("(Tuotenumero, Nimike) VALUES ('100', 'Ruuvi')")});
    // The form stays loaded from one register to the other. SidoKortistoRs alone has to replace
    // the 46 customer columns with the 25 of the product file and apply their captions and widths.
    f.SidoKortistoRs();
    ASSERT_EQ(f.grdRivitila->columnCount(), 25);
    EXPECT_EQ(f.grdRivitila->Columns(12).caption(), "Myyty euro");
    EXPECT_EQ(f.grdRivitila->Columns(2).width(), 2500);
    EXPECT_EQ(f.grdRivitila->Columns(2).text(), "Ruuvi");
    EXPECT_EQ(f.caption(), "Rivitila - rivi 1/1");
}

// Another workstation sells the product while its count is typed in the
// row: leaving the row refuses it in the register's words, the sale's count
// stays and the row shows it. A cell of another field goes in beside it.
TEST_F(Rivitila, ACountAnotherWorkstationChangedMeanwhileIsRefusedAndTheRowShowsTheStoredOne)
{
    avaaKortisto("tuote", {QStringLiteral("(Tuotenumero, Nimike, [Varastossa kpl]) VALUES ('100', 'Ruuvi', 40)"),
                           QStringLiteral("(Tuotenumero, Nimike, [Varastossa kpl]) VALUES ('101', 'Mutteri', 10)")});
    frmRivitila& f = nayta();
    forms::DataGrid& g = *f.grdRivitila;
    // Both columns are found by field name, and the -1 left by a missing one stops the test at the
    // assertions after the loop.
    int varasto = -1;
    int nimike = -1;
    for (int i = 0; i < g.columnCount(); ++i) {
        if (g.Columns(i).dataField() == QLatin1String("Varastossa kpl"))
            varasto = i;
        if (g.Columns(i).dataField() == QLatin1String("Nimike"))
            nimike = i;
    }
    ASSERT_GE(varasto, 0);
    ASSERT_GE(nimike, 0);
    // A connection of its own, standing for the other workstation: its updates do not pass through
    // the recordset that the grid is bound to.
    auto toinen = jet::sql::Connection::open(KortistoTietokanta);
    const auto kirjoita = [&](int sarake, const QString& teksti) {
        g.setFocus();
        g.setRow(1);
        g.setCol(sarake);
        forms::SendKeys(teksti + QStringLiteral("{ENTER}"), true);
        QApplication::processEvents();
        // Enter has taken the cell in but not stored the row. This has to hold, since the other
        // sale must fall between the typing and the storing.
        ASSERT_TRUE(g.dataChanged());
    };
    const QString ennen = g.Columns(varasto).cellText(g.rowBookmark(1));
    kirjoita(varasto, QStringLiteral("50"));
    toinen->execute(QStringLiteral("UPDATE Tuotteet SET [Varastossa kpl] = [Varastossa kpl] - 3 WHERE Tuotenumero = '101'"));
    forms::seams::expectMessage(KorttiMuutettuMuualla);
    // Leaving the row is what stores it. The count was 10 when the typing began and 10 - 3 = 7 is
    // stored now, so the typed 50 is refused.
    forms::SendKeys(QStringLiteral("{DOWN}"), true);
    QApplication::processEvents();
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_EQ(sarake(QStringLiteral("Varastossa kpl")), QStringList({"40", "7"}));
    EXPECT_EQ(g.row(), 1);
    EXPECT_FALSE(g.dataChanged());
    // The displayed text is read anew to show that the grid has dropped both the typed 50 and the
    // old 10. It may carry a number format, so just its beginning is compared.
    const QString nyt = g.Columns(varasto).cellText(g.rowBookmark(1));
    EXPECT_NE(nyt, ennen);
    EXPECT_TRUE(nyt.startsWith(u'7')) << nyt.toStdString();

    // The name typed while the count is sold again: both stand.
    kirjoita(nimike, QStringLiteral("Mutteri M8"));
    // The count goes from 7 to 4 while the row holds a changed name. The name is stored without a
    // message and the 4 stands, so a change elsewhere stops the row when it concerns the field
    // typed in.
    toinen->execute(QStringLiteral("UPDATE Tuotteet SET [Varastossa kpl] = [Varastossa kpl] - 3 WHERE Tuotenumero = '101'"));
    forms::SendKeys(QStringLiteral("{UP}"), true);
    QApplication::processEvents();
    EXPECT_EQ(g.row(), 0);
    EXPECT_EQ(sarake(QStringLiteral("Nimike")), QStringList({"Ruuvi", "Mutteri M8"}));
    EXPECT_EQ(sarake(QStringLiteral("Varastossa kpl")), QStringList({"40", "4"}));
    // The one box is the refusal of the count.
    EXPECT_EQ(forms::seams::shownBoxes().size(), 1);
    EXPECT_TRUE(raportit.isEmpty());
}

} // namespace

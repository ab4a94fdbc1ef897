// The filtered-set window on real card files: its load by mode, captions
// and widths, the close box, the ditto key, and what its entries hand on.

#include "registers/filtered/frmRajattu.h"

#include "platform/forms/dragdrop.h"
#include "platform/forms/keys.h"
#include "platform/forms/mdi.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "registers/cardfiles/maksuehdot.h"
#include "shared/values/paivat.h"
#include "registers/filtered/rajaus.h"
#include "registers/rowview/frmRivitila.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "support/kansiot.h"
#include "support/testilomakkeet.h"

#include "osakortistotesti.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QFile>

using namespace kolvek;

namespace {

// The fixture adds a writer of settings files to the shared card file fixture. The tests follow
// one pattern: make a card file, set the mode or phase, load the window with rajattu(), and
// compare its controls with the tables on disk. Mode, phase and settings are put in place before
// the window is loaded, because the load is what takes them up.
class Rajattu : public testtuki::OsakortistoTesti {
protected:
    // Writes a single setting as Latin-1 with a CR LF ending. The name is joined straight to the
    // folder, so yritysKansio() has to end in a separator.
    void kirjoitaAsetus(const QString& nimi, const QString& rivi)
    {
        kirjoitaTiedosto(yritysKansio() + nimi, rivi.toLatin1() + "\r\n");
    }
};

// The customer and product modes have separate menus for printouts and own forms, and the quick
// mode uses the customer ones. Quick mode also drops the entries for new cards, the DOS card file,
// sales statistics and specialities.
TEST_F(Rajattu, EachModeShowsItsOwnMenusHelpAndPrintoutCaptions)
{
    asiakaskortisto(2);
    // The number in a printout file's name counts from 0 and the one in an own form's name from 1.
    // So pktulos9.oma renames the tenth printout, and omalomake-tk20.oma the twentieth form.
    kirjoitaAsetus(QStringLiteral("aktulos3.oma"), QStringLiteral("txtMenuNimi = Asiakaslista"));
    kirjoitaAsetus(QStringLiteral("tktulos0.oma"), QStringLiteral("txtMenuNimi = Hintalista"));
    kirjoitaAsetus(QStringLiteral("pktulos9.oma"), QStringLiteral("txtMenuNimi = Pikalista"));
    kirjoitaAsetus(QStringLiteral("omalomake-ak2.oma"), QStringLiteral("txtOtsikko = Kirje"));
    kirjoitaAsetus(QStringLiteral("omalomake-tk20.oma"), QStringLiteral("txtOtsikko = Tuotekortti"));
    kirjoitaAsetus(QStringLiteral("aktulos4.oma"), QStringLiteral("txtMenuNimi = "));
    struct Tapaus {
        const char* tila;
        int ohje;
        bool tuotteet, uusi, dos, myyntitilasto, erikoisuudet;
        const char* tuloste;      // the caption of the changed own list printout
        const char* omalomake;    // the caption of the changed own form
    };
    const Tapaus tapaukset[] = {
        {"asiakas", 36, false, true, true, true, true, "Asiakaslista", "Kirje"},
        {"tuote", 51, true, true, false, true, true, "Hintalista", "Tuotekortti"},
        {"pika", 0, false, false, false, false, false, "Pikalista", "Kirje"},
    };
    for (const Tapaus& t : tapaukset) {
        KortistoTila = QString::fromLatin1(t.tila);
        // The window is loaded anew for each mode and unloaded at the end of the pass. Left open,
        // it would keep the menus of the mode before.
        frmRajattu& f = rajattu();
        SCOPED_TRACE(t.tila);
        EXPECT_EQ(f.helpContextId(), t.ohje);
        EXPECT_EQ(f.mnuTulostaT->visible(), t.tuotteet);
        EXPECT_EQ(f.mnuTulostaA->visible(), !t.tuotteet);
        EXPECT_EQ(f.mnuOmatulosteT->visible(), t.tuotteet);
        EXPECT_EQ(f.mnuOmatulosteA->visible(), !t.tuotteet);
        EXPECT_EQ(f.mnuUusi->visible(), t.uusi);
        EXPECT_EQ(f.mnuDOS->visible(), t.dos);
        EXPECT_EQ(f.mnuAMyyntitilasto->visible(), t.myyntitilasto);
        EXPECT_EQ(f.mnuOsoitteisto->visible(), t.myyntitilasto);
        EXPECT_EQ(f.mnuErikoisuudet->visible(), t.erikoisuudet);
        EXPECT_TRUE(f.mnuTarrat->visible());
        // Without a billing database open there is no phase to change to.
        EXPECT_FALSE(f.mnuTyovaihe->visible());
        EXPECT_FALSE(f.mnuYritys->visible());

        // From here on the checks are the same for the modes; just the pair of menu arrays
        // differs.
        auto& tulosteet = t.tuotteet ? f.mnuTTuloste : f.mnuATuloste;
        auto& lomakkeet = t.tuotteet ? f.mnuTOmalomake : f.mnuAOmalomake;
        QStringList otsikot;
        for (int i = 0; i < 10; ++i)
            otsikot << tulosteet(i)->caption();
        // The renamed entry is looked for anywhere in the menu, so this line does not check its
        // position.
        EXPECT_TRUE(otsikot.contains(QString::fromUtf8(t.tuloste))) << otsikot.join(u',').toStdString();
        // An empty caption keeps the entry's own.
        EXPECT_EQ(tulosteet(1)->caption(), QStringLiteral("Tuloste &2"));
        // The tenth printout has a file in quick mode alone. In the other two modes it keeps its
        // own caption, where the access key is the 0 of 10.
        EXPECT_EQ(tulosteet(9)->caption(), KortistoTila == QLatin1String("pika") ? QStringLiteral("Pikalista")
                                                                                   : QStringLiteral("Tuloste 1&0"));
        QStringList lomakeotsikot;
        for (int n = 1; n <= 20; ++n)
            lomakeotsikot << lomakkeet(n)->caption();
        EXPECT_TRUE(lomakeotsikot.contains(QString::fromUtf8(t.omalomake)));
        EXPECT_EQ(lomakkeet(1)->caption(), QStringLiteral("Omalomake 1"));
        forms::Unload(f);
    }
    EXPECT_EQ(forms::get<frmRajattu>().mnuATuloste(4)->caption(), QStringLiteral("Tuloste &5"));
}

// The menu offers the phases one could change to, so the running one is hidden: in ak the tk entry
// shows, in tk the ak entry. The ls entry shows in both.
TEST_F(Rajattu, ThePhaseMenusShowWithABillingDatabaseLessTheRunningPhase)
{
    asiakaskortisto(1);
    // The flag follows the Basic convention in which -1 stands for true.
    TyovaiheetKaytossa = -1;
    for (const char* vaihe : {"ak", "tk"}) {
        Tyovaihe = QString::fromLatin1(vaihe);
        frmRajattu& f = rajattu();
        EXPECT_TRUE(f.mnuTyovaihe->visible());
        EXPECT_TRUE(f.mnuYritys->visible());
        EXPECT_EQ(f.mnuTyovaiheAk->visible(), Tyovaihe == QLatin1String("tk"));
        EXPECT_EQ(f.mnuTyovaiheTk->visible(), Tyovaihe == QLatin1String("ak"));
        EXPECT_TRUE(f.mnuTyovaiheLs->visible());
        forms::Unload(f);
    }
}

// The unit changes what the column shows and not what it is bound to: the field is still Ostanut
// mk while its caption reads Ostanut euro. Captions that carry no unit, such as Ostanut kpl, are
// left alone.
TEST_F(Rajattu, MoneyColumnsCarryTheCompanysUnit)
{
    asiakaskortisto(1);
    // Columns are found by their field, because the caption is the thing under test. An unknown
    // field gives an empty string, which fails the comparison.
    auto otsikko = [](frmRajattu& f, const char* kentta) {
        for (int i = 0; i < f.grdRajattu->columnCount(); ++i)
            if (f.grdRajattu->Columns(i).dataField() == QString::fromUtf8(kentta))
                return f.grdRajattu->Columns(i).caption();
        return QString();
    };
    frmRajattu& euroina = rajattu();
    EXPECT_EQ(otsikko(euroina, "Ostanut mk"), QStringLiteral("Ostanut euro"));
    EXPECT_EQ(otsikko(euroina, "Ostanut kpl"), QStringLiteral("Ostanut kpl"));
    EXPECT_EQ(otsikko(euroina, "Nimi"), QStringLiteral("Nimi"));
    // The captions are set on load, so the window is unloaded before the unit changes and the next
    // rajattu() builds it again.
    forms::Unload(euroina);

    YrityksenRahayksikko = QStringLiteral("mk");
    EXPECT_EQ(otsikko(rajattu(), "Ostanut mk"), QStringLiteral("Ostanut mk"));
}

// Customers and products keep their column widths in separate files. The test makes sure that a
// mode reads and writes its own file and leaves the other one alone.
TEST_F(Rajattu, TheModesWidthFileIsReadOnLoadAndRewrittenOnUnload)
{
    struct Tapaus {
        const char* tila;
        const char* oma;
        const char* muu;
    };
    for (const Tapaus& t : {Tapaus{"asiakas", "levarkor.oma", "levtrkor.oma"},
                            Tapaus{"tuote", "levtrkor.oma", "levarkor.oma"}}) {
        SCOPED_TRACE(t.tila);
        if (QString::fromLatin1(t.tila) == QLatin1String("tuote"))
            tuotekortisto(2);
        else
            asiakaskortisto(2);
        const QString oma = yritysKansio() + QString::fromLatin1(t.oma);
        const QString muu = yritysKansio() + QString::fromLatin1(t.muu);
        // The other mode's file is removed first, so that finding it after the unload would prove
        // that the wrong file was written.
        QFile::remove(muu);
        // The two columns check different things: column 0 takes its width from the file, and
        // column 1, written with NÄKYY1 = -1, is expected to be hidden.
        kirjoitaTiedosto(oma, QStringLiteral("LEVEYS0 = 3000\r\nNÄKYY0 = 0\r\nLEVEYS1 = 2000\r\nNÄKYY1 = -1\r\n").toLatin1());
        frmRajattu& f = rajattu();
        EXPECT_EQ(f.grdRajattu->Columns(0).width(), 3000);
        EXPECT_FALSE(f.grdRajattu->Columns(1).visible());

        // The new width differs from the 3000 in the file, so finding 1800 afterwards shows that
        // the unload rewrote it.
        f.grdRajattu->Columns(0).setWidth(1800);
        forms::Unload(f);
        const QString luettu = QString::fromLatin1(lueTiedosto(oma));
        EXPECT_TRUE(luettu.contains(QStringLiteral("LEVEYS0 = 1800"))) << luettu.toStdString();
        EXPECT_FALSE(QFile::exists(muu));
        // The connections are closed before the card file is deleted, and the next mode then
        // starts with a card file of its own.
        jet::CloseAllDatabases();
        QFile::remove(KortistoTietokanta);
    }
}

// The reason passed to Unload decides. The close box gives vbFormControlMenu and is turned down
// with false, leaving the window loaded, while an unload from code goes through.
TEST_F(Rajattu, TheCloseBoxIsRefusedAndTheRegisterUnloadsIt)
{
    asiakaskortisto(1);
    frmRajattu& f = rajattu();
    EXPECT_FALSE(forms::Unload(f, forms::vbFormControlMenu));
    EXPECT_TRUE(f.isLoaded());
    EXPECT_TRUE(forms::Unload(f));
    EXPECT_EQ(forms::findForm(QStringLiteral("frmRajattu")), nullptr);
}

TEST_F(Rajattu, TheCaptionCountsTheRowsOfTheSet)
{
    asiakaskortisto(6);
    frmRajattu& f = rajattu();
    EXPECT_EQ(f.caption(), QStringLiteral("Rajattu osakortisto - rivi 0/0"));
    // Three of the six cards have a Paikka from 33100 upwards. The window goes to the first of
    // them, so the caption changes from 0/0 to 1/3.
    RajausSQL(QStringLiteral("[Paikka] >= '33100'"), 0);
    EXPECT_EQ(f.caption(), QStringLiteral("Rajattu osakortisto - rivi 1/3"));
    // The caption follows the recordset itself, so a move made outside the grid changes the row
    // number as well.
    f.datRajattu->Recordset().MoveNext();
    EXPECT_EQ(f.caption(), QStringLiteral("Rajattu osakortisto - rivi 2/3"));
}

// The second row's address is replaced by the one above it: Katu 2 becomes Katu 1 when a full stop
// is typed and entered.
TEST_F(Rajattu, AFullStopTypedInACellTakesTheCellAbove)
{
    asiakaskortisto(2);
    forms::MdiForm& paa = forms::get<testtuki::frmMDI>();
    paa.Show();
    RajausSQL(QStringLiteral("[Numero] <> ''"), 0);
    frmRajattu& f = rajattu();
    f.Show();
    QApplication::processEvents();
    forms::DataGrid& g = *f.grdRajattu;
    // The keys go to the control that has the focus, so the windows are shown and the pending
    // events handled before anything is typed.
    g.setFocus();
    g.setRow(1);
    g.setCol(2);   // Osoite
    forms::SendKeys(QStringLiteral(".{ENTER}"), true);
    QApplication::processEvents();
    // The edited row is written to the set here; the table is read directly on the next line and
    // would otherwise still hold the old address.
    g.Update();
    EXPECT_EQ(rajatut(QStringLiteral("Osoite")), (QStringList{QStringLiteral("Katu 1"), QStringLiteral("Katu 1")}));
    // The register's own card keeps its address.
    EXPECT_EQ(sarake(QStringLiteral("Asiakkaat"), QStringLiteral("Osoite")).at(1), QStringLiteral("Katu 2"));
}

// A price with letters is refused in its cell, which stays to be
// corrected; Tab then stores it and moves on.
TEST_F(Rajattu, APriceWithLettersIsRefusedInTheCellAndTabMovesOnOnceItIsCorrected)
{
    tuotekortisto(2);
    forms::MdiForm& paa = forms::get<testtuki::frmMDI>();
    paa.Show();
    RajausSQL(QStringLiteral("[Tuotenumero] <> ''"), 0);
    frmRajattu& f = rajattu();
    f.Show();
    QApplication::processEvents();
    forms::DataGrid& g = *f.grdRajattu;
    g.setFocus();
    g.setRow(0);
    g.setCol(6);   // Myyntihinta
    // The message is announced before the keys are sent, because it appears while Tab is leaving
    // the cell.
    forms::seams::expectMessage(QStringLiteral("Kentässä Myyntihinta saa olla vain numeroita ja , tai ."));
    forms::SendKeys(QStringLiteral("12a{TAB}"), true);
    QApplication::processEvents();
    // No expectation is left pending, which proves that the message did come up. The cell is still
    // being edited, the column has not moved, and the table holds the old price of 1.
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_TRUE(g.editActive());
    EXPECT_EQ(g.col(), 6);
    EXPECT_EQ(rajatut(QStringLiteral("Myyntihinta")), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));

    // One backspace has to clear the whole cell. If it took just the last letter of 12a, typing
    // 12,5 after it would give 1212,5 and not the 12,5 expected below.
    forms::SendKeys(QStringLiteral("{BS}12,5{TAB}"), true);
    QApplication::processEvents();
    EXPECT_EQ(g.col(), 7);
    g.Update();
    EXPECT_EQ(rajatut(QStringLiteral("Myyntihinta")), (QStringList{QStringLiteral("12,5"), QStringLiteral("2")}));
    EXPECT_TRUE(raportit.isEmpty());
}

// A customer's payment term typed in the set is the code of a term of the
// card file's table, as in the row view: any other text would put the
// customer's invoices on the first term without a word. It is refused in
// the cell with the codes there, and the set keeps what it had.
TEST_F(Rajattu, APaymentTermCodeOfNoTermIsRefusedInTheCellNamingTheCodesThere)
{
    asiakaskortisto(2);
    forms::MdiForm& paa = forms::get<testtuki::frmMDI>();
    paa.setClientSize(12000, 7000);
    paa.Show();
    RajausSQL(QStringLiteral("[Numero] <> ''"), 0);
    frmRajattu& f = rajattu();
    f.Show();
    f.move(0, 0, 11000, 4500);
    QApplication::processEvents();
    forms::DataGrid& g = *f.grdRajattu;
    // The column's place is looked up by field name. The loop has no upper bound, so it depends on
    // the set having a Maksuehto column.
    int sarake = 0;
    while (g.Columns(sarake).dataField() != QLatin1String("Maksuehto"))
        ++sarake;
    const struct {
        const char* nimi;
        const char* nappaimet;
        const char* taulu;   // SQL run on the card file first, or none
        QString viesti;      // empty: stored
        const char* tallessa;
    } tapaukset[] = {
        {"days typed for a code", "30", nullptr,
         fe_TuntematonMaksuehtoTeksti(QStringLiteral("30"), OletusMaksuehdot()), "Null"},
        {"a code of the table", "3", nullptr, {}, "3"},
        {"a term added to the table", "30", "INSERT INTO Maksuehdot VALUES ('30', '30 pv netto')", {}, "30"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // The term is added while the window is already open. The last case therefore passes only
        // if the codes are looked up when the cell is checked, not kept from the load.
        if (t.taulu)
            jet::OpenDatabase(KortistoTietokanta).Execute(QString::fromUtf8(t.taulu));
        g.setFocus();
        g.setRow(0);
        g.setCol(sarake);
        if (!t.viesti.isEmpty())
            forms::seams::expectMessage(t.viesti);
        forms::SendKeys(QString::fromLatin1(t.nappaimet) + QStringLiteral("{TAB}"), true);
        QApplication::processEvents();
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        // The cell stays open for editing exactly when a message was expected.
        EXPECT_EQ(g.editActive(), !t.viesti.isEmpty());
        if (t.viesti.isEmpty()) {
            // An accepted code is still in the edited row, so it is written out before the table
            // is compared.
            g.Update();
        } else {
            EXPECT_EQ(g.col(), sarake);
            // Open on what the set holds, selected for typing over.
            EXPECT_EQ(g.text(), QString());
            const QString kansio = testtuki::kuvaKansio(QStringLiteral("rajattu"));
            if (!kansio.isEmpty())
                paa.grab().save(kansio + QStringLiteral("rajattu-maksuehto-hylatty.png"));
            // The refused cell is still open here, and the next case types into that same cell.
            g.Refresh();
        }
        // The second card is compared too: its term stays Null throughout, so the edit touches one
        // row.
        EXPECT_EQ(rajatut(QStringLiteral("Maksuehto")), (QStringList{QString::fromLatin1(t.tallessa), "Null"}));
    }
    EXPECT_TRUE(raportit.isEmpty());
}

// The question is answered both ways on the same three rows. Cancel must leave them there; OK
// empties the set, the grid and the row count, while the register keeps its six cards.
TEST_F(Rajattu, EmptyingTheSetAsksAndEmptiesOnOk)
{
    asiakaskortisto(6);
    RajausSQL(QStringLiteral("[Paikka] >= '33100'"), 0);
    frmRajattu& f = rajattu();

    forms::seams::expectMessage(QStringLiteral("Tyhjennän koko osakortiston."), forms::vbCancel);
    f.mnuTyhjenna->choose();
    EXPECT_EQ(rajatut().size(), 3);

    forms::seams::expectMessage(QStringLiteral("Tyhjennän koko osakortiston."), forms::vbOK);
    f.mnuTyhjenna->choose();
    EXPECT_TRUE(rajatut().isEmpty());
    EXPECT_EQ(f.grdRajattu->approxCount(), 0);
    EXPECT_EQ(f.caption(), QStringLiteral("Rajattu osakortisto - rivi 0/0"));
    EXPECT_EQ(sarake(QStringLiteral("Asiakkaat"), QStringLiteral("Numero")).size(), 6);
}

// Recorders stand in for the services, and each menu entry is chosen in turn. The recorded line
// shows which service was called and what it was given: a name, an index, or a recordset with its
// row count or current card.
TEST_F(Rajattu, TheEntriesHandTheSetOnAsTheirServicesExpect)
{
    asiakaskortisto(4);
    Tyovaihe = QStringLiteral("ak");
    RajausSQL(QStringLiteral("[Numero] <> ''"), 0);
    frmRajattu& f = rajattu();
    // This handle is used to place the window on its second row, and later to tell whether a
    // service received the window's own recordset or another one.
    jet::Recordset oma = f.datRajattu->Recordset();
    oma.MoveFirst();
    oma.MoveNext();   // 1002

    QStringList kutsut;
    auto kirjaa = [&kutsut](const QString& mika) { kutsut << mika; };
    NaytaTarrat.aseta([&](const QString& lahde) { kirjaa(QStringLiteral("NaytaTarrat ") + lahde); });
    // The 1 recorded from rs != oma means that the service got a recordset other than the
    // window's. It can then move through the rows without moving the window.
    NaytaMuutaRsTietoa.aseta([&](const jet::Recordset& rs) {
        kirjaa(QStringLiteral("NaytaMuutaRsTietoa ") + QString::number(rs != oma) + u' '
               + QString::number(rs.RecordCount()));
    });
    NaytaJarjesta.aseta([&](int rajattua) { kirjaa(QStringLiteral("NaytaJarjesta ") + QString::number(rajattua)); });
    AkMyyntitilastoPaperille.aseta([&](const QString& lahde) { kirjaa(QStringLiteral("AkMyyntitilasto ") + lahde); });
    AkOsoiteluetteloPaperille.aseta([&](const QString& lahde) { kirjaa(QStringLiteral("AkOsoiteluettelo ") + lahde); });
    TulostaTarrat.aseta([&](const jet::Recordset& rs) {
        kirjaa(QStringLiteral("TulostaTarrat ") + QString::number(rs != oma));
    });
    se_rsTallennaLakana.aseta([&](const jet::Recordset& rs) {
        kirjaa(QStringLiteral("Tilaajala ") + QString::number(rs.RecordCount()));
    });
    // Reading Numero without moving first shows where the recordset stands when it is handed over.
    // It has to be on the window's current card, 1002.
    NaytaHintalaput.aseta([&](const jet::Recordset& rs, const QString& toiminto) {
        kirjaa(QStringLiteral("NaytaHintalaput ") + rs(QStringLiteral("Numero")).Value().toString() + u' ' + toiminto);
    });
    // The last argument is recorded as a comparison with today's date, giving 1 when they match,
    // so the expected text does not depend on the day of the run.
    NaytaOmalomake.aseta(
        [&](const jet::Recordset& rs, const QString& tunnus, const QString& toiminto, const QString& suorita) {
            kirjaa(QStringLiteral("NaytaOmalomake ") + rs(QStringLiteral("Numero")).Value().toString() + u' ' + tunnus
                   + u' ' + toiminto + u' ' + QString::number(suorita == fe_Tanaan()));
        });
    OmatulosteAk.aseta([&](int indeksi, const QString& lahde) {
        kirjaa(QStringLiteral("OmatulosteAk ") + QString::number(indeksi) + u' ' + lahde);
    });
    TallennaDOSkortistoksi.aseta([&](const QString& lahde) { kirjaa(QStringLiteral("TallennaDOSkortistoksi ") + lahde); });

    // The services are given the set in different forms. Most printouts take the name frmRajattu,
    // the DOS card file takes the word rajattu, sorting takes the flag -1, and the rest take a
    // recordset. Own form 3 gets the phase and its number joined as ak3.
    const std::pair<forms::MenuItem*, const char*> tapaukset[] = {
        {f.mnuTarrat, "NaytaTarrat frmRajattu"},
        {f.mnuMuutaTietoa, "NaytaMuutaRsTietoa 1 4"},
        {f.mnuJarjesta, "NaytaJarjesta -1"},
        {f.mnuAMyyntitilasto, "AkMyyntitilasto frmRajattu"},
        {f.mnuOsoitteisto, "AkOsoiteluettelo frmRajattu"},
        {f.mnuTilaajala, "Tilaajala 4"},
        {f.mnuTarratMatriisille, "TulostaTarrat 1"},
        {f.mnuTarratArkille, "NaytaHintalaput 1002 ak"},
        {f.mnuAOmalomake(3), "NaytaOmalomake 1002 ak3 a 1"},
        {f.mnuATuloste(9), "OmatulosteAk 9 frmRajattu"},
        {f.mnuDOS, "TallennaDOSkortistoksi rajattu"},
    };
    for (const auto& [valikko, odotettu] : tapaukset) {
        // The log is emptied before each entry, so the comparison also fails if an entry calls a
        // second service or the same one twice.
        kutsut.clear();
        valikko->choose();
        EXPECT_EQ(kutsut, QStringList{QString::fromUtf8(odotettu)}) << valikko->caption().toStdString();
        // The window stays on its row.
        EXPECT_EQ(oma(QStringLiteral("Numero")).Value().toString(), QStringLiteral("1002"));
    }
    EXPECT_TRUE(raportit.isEmpty());
}

// No filter has been run, so the set is empty. Own forms must then not be called at all, while
// price labels are called and may fail for want of a row.
TEST_F(Rajattu, OwnFormsNeedRowsAndPriceLabelsPassAnEmptySetOver)
{
    asiakaskortisto(2);
    frmRajattu& f = rajattu();
    int lomakkeita = 0;
    NaytaOmalomake.aseta([&](const jet::Recordset&, const QString&, const QString&, const QString&) { ++lomakkeita; });
    NaytaHintalaput.aseta([&](const jet::Recordset& rs, const QString&) {
        (void)rs(0).Value();   // no current row: 3021
    });
    f.mnuAOmalomake(1)->choose();
    EXPECT_EQ(lomakkeita, 0);
    f.mnuTarratArkille->choose();
    f.mnuHintalaput->choose();
    EXPECT_TRUE(raportit.isEmpty());

    // The set is still empty, so the two reports also show that the service is called without
    // rows. Error 3021 from it was passed over above, whereas error 5 must be reported, each entry
    // under its own number.
    NaytaHintalaput.aseta([](const jet::Recordset&, const QString&) { vb::raise(5); });
    f.mnuTarratArkille->choose();
    f.mnuHintalaput->choose();
    ASSERT_EQ(raportit.size(), 2);
    EXPECT_EQ(testtuki::raporttirivi(raportit[0]), QStringLiteral("7371|frmRajattu|mnuTarratArkille_Click"));
    EXPECT_EQ(testtuki::raporttirivi(raportit[1]), QStringLiteral("7368|frmRajattu|mnuHintalaput_Click"));
}

// A service that has not been set answers with a message carrying its name. NaytaMuutaRsTietoa is
// given a recorder in another test, so this one needs the services to be unset again when it
// starts.
TEST_F(Rajattu, AnEntryOfLaterWorkSaysSoAndTheWindowGoesOn)
{
    asiakaskortisto(2);
    RajausSQL(QStringLiteral("[Numero] <> ''"), 0);
    frmRajattu& f = rajattu();
    forms::seams::expectMessage(QStringLiteral("Toiminto ei ole vielä käytettävissä: TallennaToiseksiKortistoksi."));
    f.mnuToiseksiKortistoksi->choose();
    forms::seams::expectMessage(QStringLiteral("Toiminto ei ole vielä käytettävissä: NaytaMuutaRsTietoa."));
    f.mnuMuutaTietoa->choose();
    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_TRUE(f.isLoaded());
    EXPECT_EQ(gridissa(f, QStringLiteral("Numero")).size(), 2);
}


// What is dropped is the current card of KortistoRs, whichever control the drag began from. A data
// control and a menu entry are dragged in turn, and the cards 1002 and 1003 arrive in that order.
TEST_F(Rajattu, ADropOnTheGridAppendsTheRowViewsCardWhateverWasDragged)
{
    asiakaskortisto(4);
    frmRajattu& f = rajattu();
    KortistoRs.MoveFirst();
    KortistoRs.MoveNext();   // 1002

    f.datRajattu->Drag(forms::vbBeginDrag);
    ASSERT_TRUE(forms::dropOn(f.grdRajattu));
    KortistoRs.MoveNext();
    f.mnuTarrat->Drag(forms::vbBeginDrag);
    ASSERT_TRUE(forms::dropOn(f.grdRajattu));
    EXPECT_EQ(rajatut(), (QStringList{QStringLiteral("1002"), QStringLiteral("1003")}));
    EXPECT_EQ(gridissa(f, QStringLiteral("Numero")), rajatut());
    // The window stands on the card last dropped.
    EXPECT_EQ(f.caption(), QStringLiteral("Rajattu osakortisto - rivi 2/2"));

    // Without a current card in the register the drop is reported and the
    // set stays as it was.
    KortistoRs.MoveLast();
    // Moving on from the last card leaves the register without a current one. The drop is still
    // delivered to the grid, but reading the card raises 3021, which is reported, and nothing is
    // added.
    KortistoRs.MoveNext();
    f.datRajattu->Drag(forms::vbBeginDrag);
    ASSERT_TRUE(forms::dropOn(f.grdRajattu));
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(testtuki::raporttirivi(raportit.front()), QStringLiteral("88|frmRajattu|grdRajattu_DragDrop"));
    EXPECT_EQ(raportit.front().numero, 3021);
    EXPECT_EQ(rajatut().size(), 2);
    EXPECT_EQ(f.grdRajattu->approxCount(), 2);
}

TEST_F(Rajattu, ADoubleClickInTheRowViewShowsTheCardInTheSetAtOnce)
{
    asiakaskortisto(4);
    frmRajattu& f = rajattu();
    // The set already holds 1001, so the double click must be seen to add a row and not to replace
    // the set.
    RajausSQL(QStringLiteral("[Numero] = '1001'"), 0);
    frmRivitila& rivitila = forms::get<frmRivitila>();
    // Grid rows count from 0, so row 2 is the third card. The assertion after it makes sure that
    // the register has moved along to 1003 before the double click.
    rivitila.grdRivitila->setRow(2);
    ASSERT_EQ(KortistoRs(QStringLiteral("Numero")).Value().toString(), QStringLiteral("1003"));

    rivitila.grdRivitila->DblClick();
    EXPECT_EQ(gridissa(f, QStringLiteral("Numero")), (QStringList{QStringLiteral("1001"), QStringLiteral("1003")}));
    EXPECT_EQ(rajatut(), gridissa(f, QStringLiteral("Numero")));
    // The whole row is compared, not just the number: the second row of the set with the third
    // card of the register.
    EXPECT_EQ(kokoTaulu(QStringLiteral("zzRajattu")).at(1), kokoTaulu(QStringLiteral("Asiakkaat")).at(2));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Rajattu, WindowPositionsAreKeptInTheCardFilePhasesOwnFileOnly)
{
    asiakaskortisto(1);
    forms::MdiForm& paa = forms::get<testtuki::frmMDI>();
    paa.Show();
    frmRajattu& f = rajattu();
    f.Show();
    struct Tapaus {
        const char* vaihe;
        const char* tiedosto;
    };
    // The phases run one after another and their files stay in the folder, so the count goes 1, 2,
    // 2. The ls phase has no file of its own and must not add one.
    for (const Tapaus& t : {Tapaus{"ak", "akmdikk.oma"}, Tapaus{"tk", "tkmdikk.oma"}, Tapaus{"ls", nullptr}}) {
        Tyovaihe = QString::fromLatin1(t.vaihe);
        f.mnuTallennaIkkunoidenPaikat->choose();
        const QStringList tiedostot = QDir(yritysKansio()).entryList({QStringLiteral("*mdikk.oma")}, QDir::Files);
        if (t.tiedosto) {
            EXPECT_TRUE(tiedostot.contains(QString::fromLatin1(t.tiedosto))) << t.vaihe;
            EXPECT_TRUE(QString::fromLatin1(lueTiedosto(yritysKansio() + QString::fromLatin1(t.tiedosto)))
                            .contains(QStringLiteral("frmRajattu.Left")));
        }
        EXPECT_EQ(tiedostot.size(), Tyovaihe == QLatin1String("ak") ? 1 : 2) << t.vaihe;
        // Reading is tried in every phase too. In ls there is nothing to read, and the empty
        // report list at the end shows that this passes quietly.
        f.mnuLueIkkunoidenPaikat->choose();
    }
    EXPECT_TRUE(raportit.isEmpty());
}

// With KOLVEK_KUVAT=<folder> the window of each phase is kept there as a
// picture to look at.
TEST_F(Rajattu, TheWindowShowsTheSetInTheMainWindowInBothPhases)
{
    forms::MdiForm& paa = forms::get<testtuki::frmMDI>();
    paa.setClientSize(12000, 7000);
    paa.Show();
    for (const char* tila : {"asiakas", "tuote"}) {
        SCOPED_TRACE(tila);
        if (QString::fromLatin1(tila) == QLatin1String("tuote")) {
            tuotekortisto(8);
            // The test products are priced by their running number, so of eight products those
            // from 3 to 8 pass, which makes the 6 in the caption. Of the eight customers four
            // pass.
            RajausSQL(QStringLiteral("[Myyntihinta] >= 3"), 0);
        } else {
            asiakaskortisto(8);
            RajausSQL(QStringLiteral("[Paikka] >= '33100'"), 0);
        }
        frmRajattu& f = rajattu();
        f.Show();
        f.move(0, 0, 9000, 4500);
        // The step to the second row gives the caption a row number other than the 1 it starts
        // with.
        f.datRajattu->Recordset().MoveNext();
        QApplication::processEvents();
        EXPECT_EQ(f.caption(), QStringLiteral("Rajattu osakortisto - rivi 2/") + (KortistoTila == QLatin1String("tuote")
                                                                                      ? QStringLiteral("6")
                                                                                      : QStringLiteral("4")));
        // The window was resized above, so this checks that the grid follows it to the full inner
        // width.
        EXPECT_EQ(f.grdRajattu->width(), f.scaleWidth());
        const QString kansio = qEnvironmentVariable("KOLVEK_KUVAT");
        if (!kansio.isEmpty()) {
            QDir().mkpath(kansio);
            paa.grab().save(kansio + QStringLiteral("/frmRajattu-") + QString::fromLatin1(tila)
                            + QStringLiteral(".png"));
            // The menus are closed in the picture of the window, so each visible one is drawn to a
            // file of its own. Entries that open no menu are skipped.
            for (forms::MenuItem* m : f.topMenus()) {
                QMenu* valikko = m->action()->menu();
                if (!m->visible() || !valikko)
                    continue;
                // A menu that has not been shown may not have its final size yet, so it is fitted
                // to its entries before it is drawn.
                valikko->adjustSize();
                valikko->grab().save(kansio + QStringLiteral("/frmRajattu-") + QString::fromLatin1(tila) + u'-'
                                     + m->name() + QStringLiteral(".png"));
            }
        }
        // The next mode brings another card file, so the window is closed here and loaded again
        // for it.
        forms::Unload(f);
    }
}

} // namespace

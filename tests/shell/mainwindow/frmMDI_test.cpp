// The main window: its load per work phase, the switches between phases,
// databases and companies, the quit, the refused close box and the default
// layout of invoice entry's windows.

#include "shell/mainwindow/frmMDI.h"

#include "platform/forms/application.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/screen.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/menu.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/runtime/error.h"
#include "shared/database/aikaleima.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shell/companies/frmYritykset.h"
#include "shell/mainwindow/vaihdot.h"
#include "shell/settings/perustiedot.h"
#include "shell/startup/yleisrutiinit.h"
#include "support/ohjelmatesti.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <functional>
#include <QMdiArea>
#include <QMdiSubWindow>

using namespace kolvek;

namespace {

// A bare MDI child that stands in for the work windows. The name given is what findForm and the
// layout test go by, so a test can pass it off as "frmLasku" or "frmTuote".
class frmTyoikkuna : public forms::Form {
public:
    explicit frmTyoikkuna(const QString& nimi = QStringLiteral("frmTyoikkuna")) : Form(nimi) { setMdiChild(true); }
};

// Every test begins inside an open work session: fixed clock, company "beta" and a stamp row that
// has begun but not ended. The backup offer and the period list are hooks, replaced here by a
// counter and a list of captions. Tests start the frame with kaynnista(), use its menus or
// buttons, and then look at the loaded forms, the global state and paattyi().
class PaaikkunaTesti : public testtuki::OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        AsetaKaynnistysarvot();
        asetaKello(12, 12, 2026, 8, 0);
        asetaYrityksenKansiot();
        YritysNimi = QStringLiteral("beta");
        LaskutusTietokannanPolku = yritysKansio() + QStringLiteral("2026.zeb");
        se_Aikaleima(YritysNimi, YritysKansio, QStringLiteral("alkoi"));
        // These are defaults: a test that needs another reaction, such as a backup offer that
        // throws, sets the hook again after SetUp.
        TarjoaVarmuus.aseta([this] { ++tarjoukset; });
        AvaaKausiluettelo.aseta([this](const QString& otsikko) { kausiluettelot << otsikko; });
    }
    // A launcher as the real ones: the phase, a new frame with its caption.
    frmMDI& kaynnista(const QString& tyovaihe, const QString& otsikko)
    {
        // The phase must be set before the frame loads, because the load prepares what that phase
        // needs; "rs", for example, gets its rsperus.oma there.
        Tyovaihe = tyovaihe;
        frmMDI& f = forms::get<frmMDI>();
        f.setCaption(otsikko + YritysNimi);
        f.Show();
        return f;
    }
    // The end time of the company's only stamp row, "-" while it is open.
    QString paattyi() const
    {
        // Opened shared and read-only, as the program may have the same stamp file open while the
        // test looks.
        jet::Database db = jet::OpenDatabase(yritysKansio() + QStringLiteral("aikleima.oma"), false, true);
        jet::Recordset rs = db.OpenRecordset(QStringLiteral("Aikaleima"), jet::dbOpenSnapshot);
        // An open row has a null end time, which turns into "-"; whatever else comes back means
        // that the session was ended.
        const QString arvo = rs(QStringLiteral("Päättyi")).Value().toStringOr(QStringLiteral("-"));
        db.Close();
        return arvo;
    }

    int tarjoukset = 0;
    QStringList kausiluettelot;
};

TEST_F(PaaikkunaTesti, LoadPreparesInvoiceEntryAndTheLedger)
{
    Tyovaihe = QStringLiteral("ls");
    // Before a launcher has set the caption the frame carries the bare program name, without a
    // company.
    EXPECT_EQ(forms::get<frmMDI>().caption(), QStringLiteral("KOLVEK LASKUTUS"));
    frmMDI& ls = kaynnista(QStringLiteral("ls"), QStringLiteral("KOLVEK LASKUTUS - "));
    EXPECT_EQ(OletusLaskupaiva, QStringLiteral("12.12.2026"));
    EXPECT_EQ(PiippausSallittu, -1);
    EXPECT_EQ(OhjelmaJatkuu, 0);
    EXPECT_EQ(ls.windowState(), forms::vbMaximized);
    EXPECT_EQ(ls.datLaskenta->connectString(), QStringLiteral("Access 2000;"));
    EXPECT_FALSE(ls.pnlJatka->visible());
    EXPECT_TRUE(ls.mnuTyovaiheMr->visible());
    forms::seams::screenshot(&ls, testtuki::kuvaPolku(QStringLiteral("paaikkuna"), QStringLiteral("frmMDI_ls.png")));
    // The flag goes up before the unload, as it stands after a confirmed quit. This frame has to
    // go so that the next kaynnista() loads a new one for "rs".
    OhjelmaJatkuu = -1;
    forms::Unload(ls);

    // The file must be missing first, or its existence after the load would prove nothing.
    ASSERT_FALSE(QFileInfo::exists(yritysKansio() + QStringLiteral("rsperus.oma")));
    frmMDI& rs = kaynnista(QStringLiteral("rs"), QStringLiteral("KOLVEK MYYNTIRESKONTRA - "));
    EXPECT_TRUE(QFileInfo::exists(yritysKansio() + QStringLiteral("rsperus.oma")));
    EXPECT_FALSE(JuurenPolku.isEmpty());
    forms::seams::screenshot(&rs, testtuki::kuvaPolku(QStringLiteral("paaikkuna"), QStringLiteral("frmMDI_rs.png")));
}

TEST_F(PaaikkunaTesti, ThePauseButtonEndsTheStampRowForThePause)
{
    frmMDI& f = kaynnista(QStringLiteral("ls"), QStringLiteral("KOLVEK LASKUTUS - "));
    QString tauolla;
    // The driver acts while the pause window is up. The end time is read there because the pause
    // is over once Click() returns, and Hide() is what lets the modal window return.
    forms::seams::setModalDriver(QStringLiteral("frmTauko"), [&](forms::Form& tauko) {
        tauolla = paattyi();
        tauko.Hide();
    });
    forms::seams::expectMessage(QStringLiteral("Leimaanko tauon alkaneeksi?"), forms::vbYes);
    f.cmdTauko->Click();
    EXPECT_NE(tauolla, QStringLiteral("-"));
    EXPECT_EQ(forms::findForm(QStringLiteral("frmMDI")), &f);
}

TEST_F(PaaikkunaTesti, ReducedRightsHideTheLedgerAndTheQuickCardFile)
{
    // The rights are lowered before the frame loads; with the start values the ledger item is
    // visible, as the load test shows.
    Kayttooikeus = 0;
    frmMDI& f = kaynnista(QStringLiteral("ls"), QStringLiteral("KOLVEK LASKUTUS - "));
    EXPECT_FALSE(f.mnuTyovaiheMr->visible());
    EXPECT_FALSE(f.mnuTyovaihePika->visible());
    EXPECT_TRUE(f.mnuTyovaiheAk->visible());
    EXPECT_TRUE(f.mnuTyovaiheTk->visible());
    EXPECT_TRUE(f.mnuTyovaiheLs->visible());
}

TEST_F(PaaikkunaTesti, AnotherWorkPhaseGivesANewFrameAndNoBackupOffer)
{
    QStringList kortistot;
    // Plays the real launcher: it notes the card file and the second argument as "file|0" and then
    // starts a frame of its own, which is the one findForm must return afterwards.
    KaynnistaTuotekortisto.aseta([&](const QString& kortisto, int jatka) {
        kortistot << kortisto + u'|' + QString::number(jatka);
        kaynnista(QStringLiteral("tk"), QStringLiteral("KOLVEK TUOTEKORTISTO - "));
    });
    frmMDI* vanha = &kaynnista(QStringLiteral("ls"), QStringLiteral("KOLVEK LASKUTUS - "));
    // 0 says that the database is not being left, so the switch must neither offer a backup nor
    // end the stamp.
    PoistutaanTietokannasta = 0;
    vanha->mnuTyovaiheTk->choose();

    frmMDI* uusi = static_cast<frmMDI*>(forms::findForm(QStringLiteral("frmMDI")));
    ASSERT_NE(uusi, nullptr);
    // The old pointer is just compared here; after choose() it must not be dereferenced.
    EXPECT_NE(uusi, vanha);
    EXPECT_EQ(uusi->caption(), QStringLiteral("KOLVEK TUOTEKORTISTO - beta"));
    EXPECT_EQ(kortistot, QStringList{Perustieto(QStringLiteral("TUOTTEET")) + QStringLiteral("|0")});
    EXPECT_EQ(tarjoukset, 0);
    EXPECT_FALSE(forms::seams::endRequested());
    EXPECT_EQ(paattyi(), QStringLiteral("-"));
}

TEST_F(PaaikkunaTesti, ASwitchWhoseWindowIsNotAvailableYetKeepsTheFrame)
{
    // Each row pairs a way to start a switch with the hook it ends in. The base pointer lets hooks
    // with different signatures share the table, and a null valinta marks the continue button,
    // which is not a menu item.
    const struct {
        const char* kohta;
        std::function<forms::MenuItem*(frmMDI&)> valinta;
        KoukkuPohja* puuttuva;
    } tapaukset[] = {
        {"mnuTyovaiheTk", [](frmMDI& f) { return f.mnuTyovaiheTk; }, &KaynnistaTuotekortisto},
        {"mnuTyovaiheMr", [](frmMDI& f) { return f.mnuTyovaiheMr; }, &KaynnistaReskontra},
        {"cmdJatka", nullptr, &KaynnistaTuotekortistoVelhosta},
        {"mnuYritysVaihdaTietokanta", [](frmMDI& f) { return f.mnuYritysVaihdaTietokanta; }, &AvaaKausiluettelo},
    };
    // With Peruttu 0 the continue button goes on to KaynnistaTuotekortistoVelhosta, the hook its
    // row empties. With -1 it would turn to the period list, which still has its hook at that
    // point.
    NaytaVelhoTuote.aseta([](const QString&) { Peruttu = 0; });
    frmMDI& f = kaynnista(QStringLiteral("ak"), QStringLiteral("KOLVEK ASIAKASKORTISTO - "));
    // Each row empties one more hook: the rows before it still hold theirs.
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.kohta);
        t.puuttuva->tyhjenna();
        // The message ends in the hook's own name and a full stop, so each row expects a different
        // text.
        forms::seams::expectMessage(QStringLiteral("Toiminto ei ole vielä käytettävissä: ") + t.puuttuva->nimi()
                                    + u'.');
        if (t.valinta)
            t.valinta(f)->choose();
        else
            f.cmdJatka->Click();
        // One frame serves all the rows, so each refused switch must leave frame, phase, flags and
        // mouse pointer as they were, or the next row would start from a wrong state.
        EXPECT_EQ(forms::findForm(QStringLiteral("frmMDI")), &f);
        EXPECT_EQ(Tyovaihe, QStringLiteral("ak"));
        EXPECT_EQ(OhjelmaJatkuu, 0);
        EXPECT_EQ(PoistutaanTietokannasta, 0);
        EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
    }
    // Holds for the database change too, which normally offers a backup: the missing hook has to
    // be noticed before the offer is made.
    EXPECT_EQ(tarjoukset, 0);
}

// The frame's own items report under the shell's call site (a ledger
// window's items with the same routines report under their own).
TEST_F(PaaikkunaTesti, AFailedSwitchOfTheFrameIsReportedUnderTheShellsCallSite)
{
    // The hooks themselves raise the error, so it comes up in the middle of the switch, inside the
    // menu item's handler.
    KaynnistaAsiakaskortisto.aseta([](const QString&, int) { vb::raise(5); });
    AvaaKausiluettelo.aseta([](const QString&) { vb::raise(5); });
    const std::pair<std::function<forms::MenuItem*(frmMDI&)>, const char*> tapaukset[] = {
        {[](frmMDI& f) { return f.mnuTyovaiheAk; }, "7427|frmMDI|mnuTyovaiheAk_Click"},
        {[](frmMDI& f) { return f.mnuYritysVaihdaTietokanta; }, "7427|frmMDI|mnuYritysVaihdaTietokanta_Click"},
    };
    for (const auto& [valinta, odotettu] : tapaukset) {
        SCOPED_TRACE(odotettu);
        valinta(kaynnista(QStringLiteral("ls"), QStringLiteral("KOLVEK LASKUTUS - ")))->choose();
        ASSERT_EQ(raportit.size(), 1);
        EXPECT_EQ(testtuki::raporttirivi(raportit[0]), QString::fromLatin1(odotettu));
        // A failed switch must also give the pointer back, not just report.
        EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
        // Emptied after each row, since the next one again expects exactly one report.
        raportit.clear();
    }
}

TEST_F(PaaikkunaTesti, ChangingTheDatabaseOffersTheBackupOnceAndShowsThePeriodList)
{
    frmMDI& f = kaynnista(QStringLiteral("ls"), QStringLiteral("KOLVEK LASKUTUS - "));
    f.mnuYritysVaihdaTietokanta->choose();
    // The count is exact: asking twice on the way out would give 2 and fail.
    EXPECT_EQ(tarjoukset, 1);
    EXPECT_EQ(kausiluettelot, QStringList{QStringLiteral("KOLVEK LASKUTUS - beta")});
    // The hook merely records the caption, so no window replaces the frame here and findForm has
    // nothing to return.
    EXPECT_EQ(forms::findForm(QStringLiteral("frmMDI")), nullptr);
    EXPECT_EQ(PoistutaanTietokannasta, 0);
    EXPECT_FALSE(forms::seams::endRequested());
    // Changing the database stays within the work session, so the row is still open, unlike after
    // a change of company.
    EXPECT_EQ(paattyi(), QStringLiteral("-"));
}

// What the period left held goes with it: a dialog kept loaded with its
// data control on the billing database, the record sets of the program
// state; the session stamp stays for the period list.
TEST_F(PaaikkunaTesti, ChangingTheDatabaseLetsGoOfEverythingOnItButTheSessionStamp)
{
    // A real database file with a table is needed, so that the data control and the record set
    // below truly hold it open.
    jet::Database uusi = jet::CreateDatabase(LaskutusTietokannanPolku, QStringLiteral(";LANGID=0x041D;CP=1252;COUNTRY=0"));
    uusi.Execute(QStringLiteral("CREATE TABLE Laskuotsikot (Laskunnumero TEXT(20))"));
    uusi.Close();
    const QString loki = yritysKansio() + QStringLiteral("vamuutos.log");
    jet::CreateDatabase(loki, QStringLiteral(";LANGID=0x041D;CP=1252;COUNTRY=0")).Close();

    frmMDI& f = kaynnista(QStringLiteral("ls"), QStringLiteral("KOLVEK LASKUTUS - "));
    // Loaded but never shown: the change must find forms by their being loaded, not by their being
    // visible.
    auto* dialogi = new forms::Form(QStringLiteral("frmPiilotettu"));
    auto* dat = new forms::DataControl(dialogi, QStringLiteral("dat"));
    dat->setDatabaseName(LaskutusTietokannanPolku);
    dat->setRecordSource(QStringLiteral("Laskuotsikot"));
    forms::Load(*dialogi);
    dat->Refresh();
    // The Database object is a temporary here; what stays behind in the program state is the
    // record set.
    AsiakirjaListaRs = jet::OpenDatabase(LaskutusTietokannanPolku)
                           .OpenRecordset(QStringLiteral("Laskuotsikot"), jet::dbOpenSnapshot);
    VarastolokiKanta = jet::OpenDatabase(loki);
    // Makes sure the file is held before the change, or the closed state checked later would mean
    // nothing.
    ASSERT_TRUE(jet::IsDatabaseOpen(LaskutusTietokannanPolku));

    f.mnuYritysVaihdaTietokanta->choose();
    // Qt destroys objects given to deleteLater() when their DeferredDelete event is handled. No
    // event loop runs in the test, so the events are sent by hand before the databases are
    // checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(kausiluettelot, QStringList{QStringLiteral("KOLVEK LASKUTUS - beta")});
    EXPECT_TRUE(forms::loadedForms().isEmpty());
    EXPECT_FALSE(jet::IsDatabaseOpen(LaskutusTietokannanPolku));
    EXPECT_FALSE(jet::IsDatabaseOpen(loki));
    EXPECT_TRUE(jet::IsDatabaseOpen(yritysKansio() + QStringLiteral("aikleima.oma")));
    // The period list still ends the session on its row.
    EXPECT_EQ(paattyi(), QStringLiteral("-"));
    // Ending the session by hand shows that the row can still be written after everything else was
    // let go.
    se_Aikaleima(YritysNimi, YritysKansio, QStringLiteral("päättyi"));
    EXPECT_NE(paattyi(), QStringLiteral("-"));
}

TEST_F(PaaikkunaTesti, ChangingTheCompanyEndsTheStampUnloadsEverythingAndShowsAFreshList)
{
    frmMDI& f = kaynnista(QStringLiteral("ls"), QStringLiteral("KOLVEK LASKUTUS - "));
    // Two kinds of window are left open on purpose, a child inside the frame and a form standing
    // on its own; the change of company has to unload both.
    auto* lapsi = new frmTyoikkuna(QStringLiteral("frmLasku"));
    forms::Load(*lapsi);
    lapsi->Show();
    auto* irrallinen = new forms::Form(QStringLiteral("frmIrrallinen"));
    forms::Load(*irrallinen);
    irrallinen->Show();
    f.mnuYritysVaihdaYritys->choose();

    EXPECT_NE(paattyi(), QStringLiteral("-"));
    EXPECT_EQ(tarjoukset, 1);
    EXPECT_EQ(forms::findForm(QStringLiteral("frmMDI")), nullptr);
    EXPECT_EQ(forms::findForm(QStringLiteral("frmLasku")), nullptr);
    EXPECT_EQ(forms::findForm(QStringLiteral("frmIrrallinen")), nullptr);
    // Exactly one form may remain, the company list, and it must be visible, since the user would
    // otherwise be left with no window.
    const QList<forms::Form*> jaljella = forms::loadedForms();
    ASSERT_EQ(jaljella.size(), 1);
    EXPECT_EQ(jaljella[0]->name(), QStringLiteral("frmYritykset"));
    EXPECT_TRUE(jaljella[0]->visible());
    EXPECT_FALSE(forms::seams::endRequested());
}

TEST_F(PaaikkunaTesti, QuitAnsweredNoKeepsEverythingAndYesEndsTheStampAndOffersTheBackup)
{
    frmMDI& f = kaynnista(QStringLiteral("ls"), QStringLiteral("KOLVEK LASKUTUS - "));
    forms::detail::activate(&f);
    // The second argument is the answer given to the question; "No" must come back with the frame,
    // the stamp and the backup count untouched.
    forms::seams::expectMessage(QStringLiteral("Lopetetaanko Kolvek Laskutus?"), forms::vbNo);
    f.mnuTiedostoLopeta->choose();
    EXPECT_EQ(forms::findForm(QStringLiteral("frmMDI")), &f);
    EXPECT_EQ(paattyi(), QStringLiteral("-"));
    EXPECT_EQ(tarjoukset, 0);
    EXPECT_FALSE(forms::seams::endRequested());

    forms::seams::expectMessage(QStringLiteral("Lopetetaanko Kolvek Laskutus?"), forms::vbYes);
    f.mnuTiedostoLopeta->choose();
    EXPECT_NE(paattyi(), QStringLiteral("-"));
    // The counter runs over both rounds, so 1 means that the "No" round added nothing.
    EXPECT_EQ(tarjoukset, 1);
    EXPECT_TRUE(forms::seams::endRequested());
}

TEST_F(PaaikkunaTesti, UnloadPassesOverObjectErrorsAndReportsAnyOther)
{
    // 91 and 3420 are the errors for an object that is not set or no longer valid, which a
    // half-opened phase can cause on the way out. 5 stands for any other error.
    const struct {
        int virhe;
        bool raportoidaan;
    } tapaukset[] = {{91, false}, {3420, false}, {5, true}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.virhe);
        TarjoaVarmuus.aseta([&] { throw vb::Error(t.virhe, QStringLiteral("virhe")); });
        // A card-file phase whose record set never opened: 91 passed over too.
        frmMDI& f = kaynnista(QStringLiteral("ak"), QStringLiteral("KOLVEK ASIAKASKORTISTO - "));
        // With -1 the database counts as being left, so the unload comes to the backup offer and
        // with it to the throw set above.
        PoistutaanTietokannasta = -1;
        OhjelmaJatkuu = -1;
        forms::Unload(f);
        // The frame goes in all three cases; an error in the unload must not keep it on the
        // screen.
        EXPECT_EQ(forms::findForm(QStringLiteral("frmMDI")), nullptr);
        if (t.raportoidaan) {
            ASSERT_EQ(raportit.size(), 1);
            EXPECT_EQ(testtuki::raporttirivi(raportit.front()), QStringLiteral("7423|frmMDI|MDIForm_Unload"));
            EXPECT_EQ(PoistutaanTietokannasta, -1); // the handler ended there
        } else {
            EXPECT_TRUE(raportit.isEmpty());
            // For 91 and 3420 the unload carries on past the failing call as far as the reset to
            // 0; with 5 it stops before that, and the flag keeps its -1.
            EXPECT_EQ(PoistutaanTietokannasta, 0);
        }
        raportit.clear();
    }
}

TEST_F(PaaikkunaTesti, TheCloseBoxIsRefusedWithAMessage)
{
    frmMDI& f = kaynnista(QStringLiteral("ls"), QStringLiteral("KOLVEK LASKUTUS - "));
    auto* lapsi = new frmTyoikkuna;
    forms::Load(*lapsi);
    lapsi->Show();
    forms::seams::expectMessage(QStringLiteral("Sulje ohjelma valitsemalla Tiedosto|Lopeta"), forms::vbOK);
    f.close();
    EXPECT_EQ(forms::findForm(QStringLiteral("frmMDI")), &f);
    EXPECT_TRUE(f.visible());
    // The child must survive as well: a refusal that came after the children had been closed would
    // already have lost them.
    EXPECT_EQ(forms::findForm(QStringLiteral("frmTyoikkuna")), lapsi);
    EXPECT_EQ(tarjoukset, 0);
    EXPECT_FALSE(forms::seams::endRequested());
    EXPECT_EQ(paattyi(), QStringLiteral("-"));
}

TEST_F(PaaikkunaTesti, AnEndingDesktopSessionEndsTheStampAndClosesTheDatabasesOnce)
{
    frmMDI& f = kaynnista(QStringLiteral("ls"), QStringLiteral("KOLVEK LASKUTUS - "));
    jet::CreateDatabase(LaskutusTietokannanPolku, QStringLiteral(";LANGID=0x041D;CP=1252;COUNTRY=0"))
        .Execute(QStringLiteral("CREATE TABLE Laskuotsikot (Laskunumero TEXT(20))"));
    f.datLaskenta->setDatabaseName(LaskutusTietokannanPolku);
    f.datLaskenta->setRecordSource(QStringLiteral("Laskuotsikot"));
    f.datLaskenta->Refresh();
    // The control must really hold the database here, or the closing below would have nothing to
    // close.
    ASSERT_FALSE(f.datLaskenta->Database().isNothing());

    f.IstuntoPaattyy();
    const QString loppu = paattyi();
    EXPECT_NE(loppu, QStringLiteral("-"));
    // Moving in a closed record set raises an error, which shows that the first call let the data
    // go.
    EXPECT_THROW(f.datLaskenta->Recordset().MoveFirst(), vb::Error);
    // The clock moves from 8:00 to 9:00 before the second call, so a second stamp would change the
    // end time and differ from loppu.
    asetaKello(12, 12, 2026, 9, 0);
    f.IstuntoPaattyy();
    EXPECT_EQ(paattyi(), loppu);
    // No question was asked and no backup offered: nobody is there to answer.
    EXPECT_EQ(tarjoukset, 0);
}

TEST_F(PaaikkunaTesti, TheContinueButtonHandsOverToTheWizardPages)
{
    QStringList sivut;
    // First round: the product page is cancelled with -1. The frame then goes to the period list
    // and not to the card file, whose hook would have added "tuotekortisto" to sivut.
    NaytaVelhoTuote.aseta([&](const QString& otsikko) {
        sivut << QStringLiteral("tuote ") + otsikko;
        Peruttu = -1;
    });
    KaynnistaTuotekortistoVelhosta.aseta([&] { sivut << QStringLiteral("tuotekortisto"); });
    frmMDI& f = kaynnista(QStringLiteral("ak"), QStringLiteral("KOLVEK ASIAKASKORTISTO - "));
    f.pnlJatka->setVisible(true);
    forms::seams::screenshot(
        &f, testtuki::kuvaPolku(QStringLiteral("paaikkuna"), QStringLiteral("frmMDI_ak_velho.png")));
    f.cmdJatka->Click();
    EXPECT_EQ(sivut, QStringList{QStringLiteral("tuote KOLVEK LASKUTUS - beta")});
    // The phase has already moved on to "tk" although the page was cancelled.
    EXPECT_EQ(Tyovaihe, QStringLiteral("tk"));
    EXPECT_EQ(kausiluettelot, QStringList{QStringLiteral("KOLVEK LASKUTUS - beta")});
    EXPECT_EQ(forms::findForm(QStringLiteral("frmMDI")), nullptr);

    QStringList luodut, syotot;
    // Second round, from "tk": the page hands back its choice through the global path and Peruttu
    // 0. The path then goes to LuoSaveTietokanta, and its true lets invoice entry start.
    NaytaVelhoDBnimi.aseta([&](const QString&) {
        LaskutusTietokannanPolku = yritysKansio() + QStringLiteral("uusi.zeb");
        Peruttu = 0;
    });
    LuoSaveTietokanta.aseta([&](const QString& polku) {
        luodut << polku;
        return true;
    });
    KaynnistaLaskunSyotto.aseta([&](const QString& polku) { syotot << polku + u'|' + Tyovaihe; });
    kaynnista(QStringLiteral("tk"), QStringLiteral("KOLVEK TUOTEKORTISTO - ")).cmdJatka->Click();
    EXPECT_EQ(TyovaiheetKaytossa, -1);
    EXPECT_EQ(luodut, QStringList{yritysKansio() + QStringLiteral("uusi.zeb")});
    // The phase is noted inside the hook, so "|ls" shows that it was changed before invoice entry
    // was started, not after.
    EXPECT_EQ(syotot, QStringList{yritysKansio() + QStringLiteral("uusi.zeb|ls")});
    EXPECT_EQ(tarjoukset, 0);
}

TEST_F(PaaikkunaTesti, DefaultLayoutPutsTheInvoiceOverTheTwoPickLists)
{
    frmMDI& f = kaynnista(QStringLiteral("ls"), QStringLiteral("KOLVEK LASKUTUS - "));
    frmTyoikkuna* ikkunat[3];
    const char* nimet[3] = {"frmLasku", "frmTuote", "frmAsiakas"};
    for (int i = 0; i < 3; ++i) {
        ikkunat[i] = new frmTyoikkuna(QString::fromLatin1(nimet[i]));
        forms::Load(*ikkunat[i]);
        ikkunat[i]->Show();
    }
    // One window starts maximized, so the layout has to bring it back to normal before its place
    // and size can take effect.
    ikkunat[1]->setWindowState(forms::vbMaximized);

    // Height comes first, then width. The pick lists take the lowest 2000, so the invoice gets
    // 9000 - 2000 = 7000 over the full 12000, and each list gets half the width, 6000.
    IkkunatSuositusasetelmaan(9000, 12000);
    const struct {
        int vasen, yla, leveys, korkeus;
    } odotetut[3] = {{0, 0, 12000, 7000}, {0, 7000, 6000, 2000}, {6000, 7000, 6000, 2000}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(nimet[i]);
        EXPECT_EQ(ikkunat[i]->windowState(), forms::vbNormal);
        // Windows sit on whole pixels: 7000 twips is 466 2/3 of them.
        EXPECT_NEAR(ikkunat[i]->left(), odotetut[i].vasen, 15);
        EXPECT_NEAR(ikkunat[i]->top(), odotetut[i].yla, 15);
        EXPECT_NEAR(ikkunat[i]->width(), odotetut[i].leveys, 15);
        EXPECT_NEAR(ikkunat[i]->height(), odotetut[i].korkeus, 15);
    }

    // Without measures: the frame's own inner area, once it is maximized.
    forms::DoEvents();
    IkkunatSuositusasetelmaan();
    const int leveys = forms::twips(f.area()->viewport()->width());
    const int korkeus = forms::twips(f.area()->viewport()->height());
    // The same rules, now measured against the viewport: full width for the invoice, the lists'
    // lower edge at the bottom, and the third window starting halfway across.
    EXPECT_NEAR(ikkunat[0]->width(), leveys, 15);
    EXPECT_NEAR(ikkunat[1]->top() + ikkunat[1]->height(), korkeus, 15);
    EXPECT_NEAR(ikkunat[2]->left(), leveys / 2, 15);
    EXPECT_NEAR(ikkunat[2]->top(), korkeus - 2000, 15);
    forms::seams::screenshot(
        &f, testtuki::kuvaPolku(QStringLiteral("paaikkuna"), QStringLiteral("frmMDI_asetelma.png")));
}

} // namespace

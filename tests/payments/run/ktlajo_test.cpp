/*
 * Runs the booking of KTL payment files from end to end through kolvek::AjaKTLnkirjaus, with modal
 * windows, the file dialog and message boxes answered by scripted seams. A test lays out ledger
 * rows and a payment file, registers its window drivers, queues the file answer and expected
 * messages, and only then starts the run, since the run waits inside its modal windows. Afterwards
 * it compares ledger states, the voucher number in suortosn.oma, the report files and the recorded
 * windows. A few tests open the disposal, options or settings window directly. The second fixture
 * builds on the first and adds a child process as another workstation on the same folder.
 */
#include "payments/run/ktlajo.h"

#include "invoicing/database/laskutuskanta.h"
#include "payments/booking/ktlkirjaus.h"
#include "payments/ktltesti.h"
#include "payments/reader/ktltiedosto.h"
#include "payments/run/frmKTLpap.h"
#include "payments/run/frmKTLpoisto.h"
#include "payments/run/frmKTLtiedosto.h"
#include "payments/run/frmValitsePankki.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/lists.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/printer/printerobject.h"
#include "platform/runtime/files.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shell/mainwindow/frmMDI.h"
#include "shell/settings/frmRsPerustiedot.h"
#include "shell/settings/rsperustiedot.h"
#include "support/kansiot.h"
#include "support/kayttajanoikeudet.h"
#include "support/lapsiohjelma.h"
#include "support/saumat.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMouseEvent>
#include <QSet>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>

namespace {

using testtuki::ktlRivit;
using testtuki::Maksu;
namespace seams = forms::seams;

// Finds the button by its name in the window it is given, so a driver need not know the window's
// class. The name must belong to a command button, as the control is taken as one before the
// click.
void paina(forms::Form& f, const char* painike)
{
    f.control(QString::fromLatin1(painike))->as<forms::CommandButton>()->Click();
}

// Gives its tests one known start: voucher number 41, paper lists off and no work database. The
// helpers below only register answers; nothing happens until a run or a window is started.
class KTLajoTesti : public testtuki::KTLtesti {
protected:
    void SetUp() override
    {
        // The base goes first because the lines below already write into the company folder.
        KTLtesti::SetUp();
        // The run starts from the ledger window inside the main window,
        // where its refresh shows the open list again.
        forms::get<kolvek::frmMDI>().Show();
        kolvek::se_KytkeKTL();
        // The tests count from 41. One number is used for each payment booked, so two bookings
        // leave 43 and a run that books nothing leaves 41.
        kolvek::se_KirjoitaYksiRivi(yritysKansio() + QStringLiteral("suortosn.oma"), QStringLiteral("41"));
        // Paper lists off unless a test asks for them.
        vb::writeLines(yritysKansio() + QStringLiteral("ktlpap.oma"),
                       {QStringLiteral("chkKirjatut = 0"), QStringLiteral("chkLoytymattomat = 0")});
        // With an earlier work database out of the way, one that exists after a run was made by
        // that run. The cancel test depends on this.
        vb::Kill(kolvek::KTLapuDB);
    }

    void TearDown() override
    {
        // A driver stays registered under its window's name until it is replaced or cleared, so
        // one left here could answer the same window in a later test. A test that sets a driver
        // for a window not in this list must clear it itself.
        for (const char* f : {"frmValitsePankki", "frmKTLtiedosto", "frmKTLpoisto", "frmKTLehdotus", "frmKTLpap"})
            seams::clearModalDriver(QString::fromLatin1(f));
        KTLtesti::TearDown();
    }

    // The bank choice answered with OK on the first bank.
    void pankkiOK() { seams::setModalDriver(QStringLiteral("frmValitsePankki"), [](forms::Form& f) { paina(f, "cmdOK"); }); }

    // Answers both lists with "go on". A later driver for the same window name replaces the
    // earlier one, so a test that wants something else in one of the lists calls this first and
    // sets its own driver after it.
    void listatJatka()
    {
        seams::setModalDriver(QStringLiteral("frmKTLtiedosto"), [](forms::Form& f) { paina(f, "cmdJatka"); });
        seams::setModalDriver(QStringLiteral("frmKTLehdotus"), [](forms::Form& f) { paina(f, "cmdKirjaa"); });
    }

    // The disposal window keeps the file.
    void sailyta()
    {
        // Keeping is the choice the window opens with, so OK alone leaves the file where it is.
        seams::setModalDriver(QStringLiteral("frmKTLpoisto"), [](forms::Form& f) { paina(f, "cmdOK"); });
    }

    // The names come in the order the windows were shown and pile up over the whole test, not per
    // run. After several runs a check must therefore use the last entry or count from a remembered
    // size.
    QStringList naytetyt() const
    {
        QStringList t;
        for (const QString& n : seams::modalShows())
            t << n;
        return t;
    }

    // Gives the state of one ledger row: "1" is an open invoice, "2" a partly paid one and "3" a
    // paid one. A missing row gives an empty string, which equals none of these, so a check on a
    // lost row fails instead of passing by accident.
    QString tilaRivilla(const QString& tunniste)
    {
        jet::Recordset rs = reskontra.OpenRecordset(
            QStringLiteral("SELECT Tila FROM Reskontra WHERE Reskontratunniste = '") + tunniste + QLatin1Char('\''),
            jet::dbOpenSnapshot);
        return rs.Eof() ? QString() : rs(0).Value().toStringOr();
    }
};

// The work database is made only once a file has been chosen. One run stops at the bank choice and
// the next at the file dialog, and neither may leave the database behind.
TEST_F(KTLajoTesti, CancellingTheBankChoiceOrTheFileDialogCreatesNoWorkDatabase)
{
    seams::setModalDriver(QStringLiteral("frmValitsePankki"), [](forms::Form& f) { paina(f, "cmdPeruuta"); });
    kolvek::AjaKTLnkirjaus();
    EXPECT_FALSE(vb::fileExists(kolvek::KTLapuDB));
    EXPECT_EQ(naytetyt(), QStringList{QStringLiteral("frmValitsePankki")});

    pankkiOK();
    // The answer is queued before the run because the file dialog opens in the middle of it, when
    // the test has no control.
    seams::nextCancel();
    kolvek::AjaKTLnkirjaus();
    EXPECT_FALSE(vb::fileExists(kolvek::KTLapuDB));
    // The count rises from one to two because the second run showed the bank choice again. The
    // file dialog is recorded separately, in dialogsShown, and does not count here.
    EXPECT_EQ(naytetyt().size(), 2);
    EXPECT_TRUE(kolvek::KTLtiedosto.isEmpty());
}

// Cancelling the list ends the booking but not the run. The file has been read by then, so the
// question of what to do with it still comes, and the invoice must remain in state "1".
TEST_F(KTLajoTesti, CancelInTheFirstListStillShowsTheDisposalWindowWhichKeepsTheFile)
{
    // The ledger helper takes 100.00 while a Maksu counts in hundredths, so 10000 is the same sum.
    // The payment would settle this invoice if it were booked, which makes the unchanged state
    // below meaningful.
    avoinLasku(QStringLiteral("1"), QStringLiteral("111"), 100.00);
    const QString polku = kirjoitaTiedosto(ktlRivit({Maksu{QStringLiteral("111"), 10000}}), QStringLiteral("Pankki.KTL"));
    pankkiOK();
    seams::nextFile(polku);
    seams::setModalDriver(QStringLiteral("frmKTLtiedosto"), [](forms::Form& f) {
        EXPECT_EQ(f.caption(), QStringLiteral("Alkuperäinen KTL - ") + kolvek::KTLtiedosto);
        paina(f, "cmdKeskeyta");
    });
    sailyta();
    kolvek::AjaKTLnkirjaus();
    EXPECT_EQ(naytetyt(), (QStringList{QStringLiteral("frmValitsePankki"), QStringLiteral("frmKTLtiedosto"),
                                       QStringLiteral("frmKTLpoisto")}));
    EXPECT_TRUE(vb::fileExists(polku));
    // KTLtiedosto holds the path in lower case. The mixed-case name Pankki.KTL makes the
    // difference visible, as a name already in lower case would pass either way.
    EXPECT_EQ(kolvek::KTLtiedosto, polku.toLower());
    EXPECT_EQ(tilaRivilla(QStringLiteral("1")), QStringLiteral("1"));
}

// The stored default is split at its last slash into a start folder and a file name. A name that
// is a pattern also puts its own filter ahead of the one for all files, while a default ending in
// a slash leaves the name empty.
TEST_F(KTLajoTesti, TheFileDialogStartsFromTheBanksDefaultPath)
{
    struct Tapaus {
        QString oletus;
        QString kansio;
        QString nimi;
        QString suodatin;
    };
    QString ohjelma = kolvek::OhjelmaKansio;
    // QFileInfo gives an empty file name for a path ending in a slash. Without the slash a folder
    // such as /a/b/ is read as folder /a and name b, which is what the dialog is expected to start
    // from when the bank has no default.
    ohjelma.chop(1);
    const QString kaikki = QStringLiteral("kaikki tiedostot (*.*)|*.*||");
    const Tapaus tapaukset[] = {
        {QString(), QFileInfo(ohjelma).path(), QFileInfo(ohjelma).fileName(), kaikki},
        {QStringLiteral("/pankit/op/*.ktl"), QStringLiteral("/pankit/op"), QStringLiteral("*.ktl"),
         QStringLiteral("Ktl-tiedostot(*.ktl)|*.ktl|") + kaikki},
        {QStringLiteral("/pankit/op/"), QStringLiteral("/pankit/op"), QString(), kaikki},
    };
    for (const Tapaus& t : tapaukset) {
        // The leading 0 belongs to the first bank, the one pankkiOK accepts. Each pass overwrites
        // the value of the pass before.
        asetaRs(QStringLiteral("0OLETUSHAKEMISTO"), t.oletus);
        pankkiOK();
        seams::nextCancel();
        kolvek::AjaKTLnkirjaus();
        // The dialog's arguments are recorded even though it is cancelled, so these cases need no
        // payment file. The last entry belongs to this pass.
        const seams::DialogShown d = seams::dialogsShown().last();
        EXPECT_EQ(d.kind, QStringLiteral("open"));
        EXPECT_EQ(d.title, QStringLiteral("Valitse KTL-tiedosto"));
        EXPECT_EQ(d.initDir, t.kansio) << qPrintable(t.oletus);
        EXPECT_EQ(d.fileName, t.nimi) << qPrintable(t.oletus);
        EXPECT_EQ(d.filter, t.suodatin) << qPrintable(t.oletus);
        EXPECT_EQ(d.defaultExt, QStringLiteral("ktl"));
    }
}

// The banks as the ledger settings window saves them: the bank choice lists
// their names and takes the chosen bank's folder, and a payment arriving on a
// bank's account is booked on that bank's bookkeeping account. An account
// given as a Finnish IBAN finds its payments the same way.
TEST_F(KTLajoTesti, TheBanksSavedByTheSettingsWindowListTheirNamesFoldersAndAccounts)
{
    const QString nordea = tilapaisKansio() + QStringLiteral("nordea/");
    QDir().mkpath(nordea);
    // Rows 0 and 2 are filled and row 1 is left blank on purpose. If the blank row were dropped on
    // saving or listing, the third bank would move to position 1 and the choice of index 2 below
    // would miss it.
    seams::setModalDriver(QStringLiteral("frmRsPerustiedot"), [&](forms::Form& f) {
        auto& r = static_cast<kolvek::frmRsPerustiedot&>(f);
        r.txtPankinNimi(0)->setText(QStringLiteral("Osuuspankki"));
        r.txtTilinumero(0)->setText(QStringLiteral("FI21 1234 5600 0007 85"));
        r.txtKpTili(0)->setText(QStringLiteral("1910"));
        r.txtPankinNimi(2)->setText(QStringLiteral("Nordea"));
        r.txtTilinumero(2)->setText(QStringLiteral("101710-122"));
        r.txtKpTili(2)->setText(QStringLiteral("1911"));
        r.txtOletushakemisto(2)->setText(nordea);
        r.cmdOK->press();
    });
    // Show comes back only after the driver has pressed OK, so the settings are saved by the time
    // the next lines read them.
    forms::get<kolvek::frmRsPerustiedot>().Show(forms::vbModal);
    seams::clearModalDriver(QStringLiteral("frmRsPerustiedot"));
    ASSERT_EQ(kolvek::RsPerustieto(QStringLiteral("PANKINNIMI2")), QStringLiteral("Nordea"));

    avoinLasku(QStringLiteral("1"), QStringLiteral("111"), 100.00);
    avoinLasku(QStringLiteral("2"), QStringLiteral("222"), 80.00);
    avoinLasku(QStringLiteral("3"), QStringLiteral("333"), 50.00);
    // The file gives the account in its 14-digit form: 101710-122 becomes 101710, five zeros and
    // 122. The run must match this with the short form typed into the settings window.
    Maksu nordeaan{QStringLiteral("111"), 10000};
    nordeaan.tili = QStringLiteral("10171000000122");
    // The account is left at the default of Maksu and must match the first bank, which was entered
    // as an IBAN. Without FI21 and the spaces that IBAN reads 12345600000785.
    Maksu osuuspankkiin{QStringLiteral("222"), 8000};
    osuuspankkiin.arkisto = QStringLiteral("A2");
    // This account belongs to neither of the saved banks. The payment is still booked, but on
    // account 1730 instead of a bank's own bookkeeping account.
    Maksu muualle{QStringLiteral("333"), 5000};
    muualle.arkisto = QStringLiteral("A3");
    muualle.tili = QStringLiteral("80000110000011");
    const QString polku = kirjoitaTiedosto(ktlRivit({nordeaan, osuuspankkiin, muualle}));

    // Pictures are taken only when this variable names a folder. The checks do not depend on it.
    const QString kuvat = QString::fromLocal8Bit(qgetenv("KOLVEK_TULOSTE"));
    QStringList pankit;
    seams::setModalDriver(QStringLiteral("frmValitsePankki"), [&](forms::Form& f) {
        forms::ListBox* l = static_cast<kolvek::frmValitsePankki&>(f).lstPankit;
        for (int i = 0; i < l->listCount(); ++i)
            pankit << l->list(i);
        // Index 2 is the third bank only because blank rows keep their places in the list. The
        // list is copied before the choice and compared after the run.
        l->setListIndex(2);
        if (!kuvat.isEmpty())
            seams::screenshot(&f, kuvat + QStringLiteral("/frmValitsePankki.png"));
        paina(f, "cmdOK");
    });
    seams::nextFile(polku);
    listatJatka();
    sailyta();
    kolvek::AjaKTLnkirjaus();

    EXPECT_EQ(pankit, (QStringList{QStringLiteral("Osuuspankki"), QString(), QStringLiteral("Nordea"), QString(),
                                   QString()}));
    ASSERT_FALSE(seams::dialogsShown().isEmpty());
    // The folder was saved with a slash at its end, while the dialog is given it without one.
    EXPECT_EQ(seams::dialogsShown().last().initDir, nordea.chopped(1));
    const struct {
        const char* tunniste;
        const char* tili;
    } kirjatut[] = {{"1", "1911"}, {"2", "1910"}, {"3", "1730"}};
    // Each invoice is paid in full, so its state is "3" whichever account received the money. Only
    // the bookkeeping account tells the three payments apart.
    for (const auto& k : kirjatut) {
        jet::Recordset rs = reskontra.OpenRecordset(
            QStringLiteral("SELECT Tila, Pankkitili FROM Reskontra WHERE Reskontratunniste = ?"),
            {QString::fromLatin1(k.tunniste)}, jet::dbOpenSnapshot);
        ASSERT_FALSE(rs.Eof()) << k.tunniste;
        EXPECT_EQ(rs(0).Value().toStringOr(), QStringLiteral("3")) << k.tunniste;
        EXPECT_EQ(rs(1).Value().toStringOr(), QString::fromLatin1(k.tili)) << k.tunniste;
    }
}

// A file of an older program names its banks with the digit first.
TEST_F(KTLajoTesti, ADoubleClickOnABankLineTakesThatBank)
{
    asetaRs(QStringLiteral("0PANKINNIMI"), QStringLiteral("Osuuspankki"));
    asetaRs(QStringLiteral("1PANKINNIMI"), QStringLiteral("Nordea"));
    asetaRs(QStringLiteral("0OLETUSHAKEMISTO"), QStringLiteral("/pankit/op/"));
    asetaRs(QStringLiteral("1OLETUSHAKEMISTO"), QStringLiteral("/pankit/nordea/"));
    // No button is pressed here: the double click alone has to choose the line and close the
    // window, or the modal show would not return.
    seams::setModalDriver(QStringLiteral("frmValitsePankki"), [](forms::Form& f) {
        forms::ListBox* l = static_cast<kolvek::frmValitsePankki&>(f).lstPankit;
        // The list's mouse events belong to its viewport, and visualItemRect gives viewport
        // coordinates, so the events go to this widget and not to the list itself.
        QWidget* w = l->viewport();
        const QPointF p(l->visualItemRect(l->item(1)).center());
        const QPointF g(w->mapToGlobal(p));
        for (const QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick}) {
            // The second button argument is what is held down after the event. On the release that
            // is nothing, and on the press and the double click it is the left button.
            QMouseEvent e(t, p, g, Qt::LeftButton, t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
            // sendEvent handles the event before it returns, so the event may live on the stack. A
            // posted event would have to be made with new.
            QCoreApplication::sendEvent(w, &e);
        }
    });
    seams::nextCancel();
    kolvek::AjaKTLnkirjaus();
    EXPECT_EQ(naytetyt(), QStringList{QStringLiteral("frmValitsePankki")});
    // The window must be unloaded, not merely hidden, so that the next bank choice starts afresh.
    EXPECT_EQ(forms::findForm(QStringLiteral("frmValitsePankki")), nullptr);
    ASSERT_FALSE(seams::dialogsShown().isEmpty());
    EXPECT_EQ(seams::dialogsShown().last().initDir, QStringLiteral("/pankit/nordea"));
}

// Three runs in a row: a first booking, the same file again, and a file with only the two booked
// payments. A payment once booked must be recognised both in its own file and in another one.
TEST_F(KTLajoTesti, AWholeRunBooksWritesTheReportAndTheSameFileAgainBooksNothing)
{
    avoinLasku(QStringLiteral("1"), QStringLiteral("111"), 100.00);
    avoinLasku(QStringLiteral("2"), QStringLiteral("222"), 80.00);
    Maksu b{QStringLiteral("222"), 8000};
    b.arkisto = QStringLiteral("A2");
    // No invoice has the reference 999. The payment goes to the report of unmatched ones, takes no
    // voucher number and is not remembered as booked.
    Maksu c{QStringLiteral("999"), 1500};
    c.arkisto = QStringLiteral("A3");
    const QString polku = kirjoitaTiedosto(ktlRivit({Maksu{QStringLiteral("111"), 10000}, b, c}));
    pankkiOK();
    seams::nextFile(polku);
    listatJatka();
    sailyta();
    kolvek::AjaKTLnkirjaus();
    EXPECT_EQ(tilaRivilla(QStringLiteral("1")), QStringLiteral("3"));
    EXPECT_EQ(tilaRivilla(QStringLiteral("2")), QStringLiteral("3"));
    // Three payments were read but two were booked: 41 + 2 = 43.
    EXPECT_EQ(kolvek::fe_LueYksiRivi(yritysKansio() + QStringLiteral("suortosn.oma")), QStringLiteral("43"));
    EXPECT_TRUE(vb::fileExists(yritysKansio() + QStringLiteral("ktlrapo.txt")));
    EXPECT_TRUE(vb::fileExists(yritysKansio() + QStringLiteral("ktlrapo2.txt")));
    EXPECT_FALSE(vb::fileExists(yritysKansio() + QStringLiteral("ktltulo1.tmp")));
    // The open list was shown again after the booking.
    EXPECT_NE(forms::findForm(QStringLiteral("frmAvoimetLaskut")), nullptr);

    // Again: the two booked are taken out; the unmatched one was never recorded.
    pankkiOK();
    seams::nextFile(polku);
    // The sum covers the two payments already booked, 100,00 + 80,00 = 180,00. The unmatched 15,00
    // is not in it. The expected text is a part of the message, not the whole of it.
    seams::expectMessage(QStringLiteral("suorituksista 2 kpl, yhteensä 180,00, on kirjattu reskontraan jo aiemmin."));
    // Replaces the answer from listatJatka for this and later runs. The disposal window needs no
    // new driver, as the one set by sailyta is still in force.
    seams::setModalDriver(QStringLiteral("frmKTLtiedosto"), [](forms::Form& f) { paina(f, "cmdKeskeyta"); });
    kolvek::AjaKTLnkirjaus();
    // After the two booked payments have been taken out, only the unmatched one is left in the
    // work table.
    EXPECT_EQ(taulu().size(), 1);

    // A file of booked payments only.
    const QString toinen = kirjoitaTiedosto(ktlRivit({Maksu{QStringLiteral("111"), 10000}, b}), QStringLiteral("b.ktl"));
    pankkiOK();
    seams::nextFile(toinen);
    // With nothing left to book the wording differs from the case above, and the run passes over
    // both lists.
    seams::expectMessage(QStringLiteral("on jo kirjattu reskontraan: sen 2 suoritusta, yhteensä 180,00, on kirjattu aiemmin."));
    kolvek::AjaKTLnkirjaus();
    // This run's bank choice was recorded after the previous disposal window, so the last entry
    // can only be a disposal window opened by this run.
    EXPECT_EQ(naytetyt().last(), QStringLiteral("frmKTLpoisto"));
    EXPECT_EQ(kolvek::fe_LueYksiRivi(yritysKansio() + QStringLiteral("suortosn.oma")), QStringLiteral("43"));
}

// A file is refused as a whole before anything is shown. Four kinds of damage are tried: a missing
// sum record, a record that is too long, a letter inside a payment record and a sum that does not
// agree with the payments.
TEST_F(KTLajoTesti, ADamagedFileShowsNoProposalAndLeavesLedgerVoucherAndReportsAlone)
{
    avoinLasku(QStringLiteral("1"), QStringLiteral("111"), 100.00);
    // The old text is a marker. A run that so much as opened the report for writing would lose it.
    vb::writeLines(yritysKansio() + QStringLiteral("ktlrapo.txt"), {QStringLiteral("vanha")});
    const Maksu maksu{QStringLiteral("111"), 10000};
    QStringList katkennut = ktlRivit({maksu});
    katkennut.removeLast();   // no "9" record
    QStringList pitka = ktlRivit({maksu});
    pitka[1] += QStringLiteral("XY");
    QStringList kirjain = ktlRivit({maksu});
    kirjain[1][80] = QLatin1Char('X');
    QStringList summa = ktlRivit({maksu});
    // The sum record is made for 10001 while the payment is 10000. A difference of one cent is
    // enough for refusal.
    summa.last() = testtuki::summatietue({Maksu{QStringLiteral("111"), 10001}});
    const QStringList tapaukset[] = {katkennut, pitka, kirjain, summa};
    int n = 0;
    for (const QStringList& rivit : tapaukset) {
        // Each case gets its own name, vika1.ktl to vika4.ktl. As the message must contain the
        // path, a message about the wrong file does not satisfy the check.
        const QString polku = kirjoitaTiedosto(rivit, QStringLiteral("vika%1.ktl").arg(++n));
        pankkiOK();
        seams::nextFile(polku);
        seams::expectMessage(polku);
        sailyta();
        kolvek::AjaKTLnkirjaus();
        // The list of windows covers the passes so far, so this also holds for the earlier cases.
        EXPECT_FALSE(naytetyt().contains(QStringLiteral("frmKTLtiedosto"))) << n;
        EXPECT_FALSE(naytetyt().contains(QStringLiteral("frmKTLehdotus"))) << n;
        // A refused file was not processed: nothing to dispose of.
        EXPECT_FALSE(naytetyt().contains(QStringLiteral("frmKTLpoisto"))) << n;
        EXPECT_TRUE(vb::fileExists(polku)) << n;
        EXPECT_EQ(tilaRivilla(QStringLiteral("1")), QStringLiteral("1")) << n;
        EXPECT_EQ(kolvek::fe_LueYksiRivi(yritysKansio() + QStringLiteral("suortosn.oma")), QStringLiteral("41")) << n;
        EXPECT_EQ(vb::readLines(yritysKansio() + QStringLiteral("ktlrapo.txt")), QStringList{QStringLiteral("vanha")});
    }
}

// A file without a single payment record is said to be one; nothing is
// shown, booked or disposed of.
TEST_F(KTLajoTesti, AFileWithoutPaymentsSaysSoAndBooksNothing)
{
    avoinLasku(QStringLiteral("1"), QStringLiteral("111"), 100.00);
    vb::writeLines(yritysKansio() + QStringLiteral("ktlrapo.txt"), {QStringLiteral("vanha")});
    const struct {
        const char* nimi;
        // The four cases are an empty file, blank lines, lines of other kinds ending in character
        // 26, the DOS end-of-file mark, and a well-formed batch with a header and a sum but no
        // payments. The user is told the same thing in each.
        QStringList rivit;
    } tapaukset[] = {
        {"tyhja", {}},
        {"rivinvaihtoja", {QString(), QString(), QStringLiteral("   "), QString()}},
        {"tuntemattomia", {QStringLiteral("1 otsake"), QStringLiteral("8") + QString(89, QLatin1Char('0')),
                           QString(QChar(26))}},
        {"tyhja-era", ktlRivit({})},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const QString polku = kirjoitaTiedosto(t.rivit, QString::fromLatin1(t.nimi) + QStringLiteral(".ktl"));
        pankkiOK();
        seams::nextFile(polku);
        seams::expectMessage(QStringLiteral("Tiedostossa ei ole viitesuorituksia."));
        // These windows must not open at all. The answers are there so that one opened by mistake
        // closes again and is caught by the check below, instead of leaving the test waiting.
        listatJatka();
        sailyta();
        kolvek::AjaKTLnkirjaus();
        EXPECT_EQ(naytetyt().last(), QStringLiteral("frmValitsePankki"));
        EXPECT_TRUE(vb::fileExists(polku));
        EXPECT_TRUE(taulu().isEmpty());
        EXPECT_EQ(tilaRivilla(QStringLiteral("1")), QStringLiteral("1"));
        EXPECT_EQ(kolvek::fe_LueYksiRivi(yritysKansio() + QStringLiteral("suortosn.oma")), QStringLiteral("41"));
        EXPECT_EQ(vb::readLines(yritysKansio() + QStringLiteral("ktlrapo.txt")), QStringList{QStringLiteral("vanha")});
    }
    // Four cases gave four boxes, so each was told once. An empty raportit shows that this counts
    // as an ordinary answer to the user and not as a program failure.
    ASSERT_EQ(seams::shownBoxes().size(), 4);
    EXPECT_EQ(seams::shownBoxes()[0].prompt, QStringLiteral("Tiedostossa ei ole viitesuorituksia."));
    EXPECT_TRUE(raportit.isEmpty());
}

// Booking is all or nothing. The failure comes in the middle of it, and the ledger, the voucher
// number and the earlier reports must be as they were before the run.
TEST_F(KTLajoTesti, AFailureInTheBookingLeavesTheLedgerVoucherAndTheRunsReportsAlone)
{
    avoinLasku(QStringLiteral("1"), QStringLiteral("111"), 100.00);
    for (const char* nimi : {"ktlrapo.txt", "ktlrapo2.txt"})
        vb::writeLines(yritysKansio() + QString::fromLatin1(nimi), {QStringLiteral("vanha")});
    Maksu loytymaton{QStringLiteral("999"), 1500};
    loytymaton.arkisto = QStringLiteral("A9");
    const QString polku = kirjoitaTiedosto(ktlRivit({Maksu{QStringLiteral("111"), 10000}, loytymaton}));
    pankkiOK();
    seams::nextFile(polku);
    listatJatka();
    // Takes the place of the answer set by listatJatka. The table is changed only when the
    // proposal is open, so the reading and matching have gone normally and the failure falls in
    // the booking itself.
    seams::setModalDriver(QStringLiteral("frmKTLehdotus"), [](forms::Form& f) {
        // The identity table lacks a column: the payment's record fails
        // after its ledger rows were written.
        jet::Database db = jet::OpenDatabase(kolvek::ReskontraTietokanta);
        // A separate connection makes the change and is closed before the button is pressed, so
        // the booking meets the altered table.
        db.Execute(QStringLiteral("DROP TABLE [KTL-kirjatut]"));
        db.Execute(QStringLiteral("CREATE TABLE [KTL-kirjatut] ([Tunnistus] TEXT (255))"));
        db.Close();
        paina(f, "cmdKirjaa");
    });
    sailyta();
    kolvek::AjaKTLnkirjaus();
    // Exactly one problem is reported, under the name of the booking routine. A failure somewhere
    // else would not satisfy the next line.
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raportit[0].rutiini, QStringLiteral("KirjaaKTLreskontraan"));
    EXPECT_EQ(tilaRivilla(QStringLiteral("1")), QStringLiteral("1"));
    EXPECT_EQ(kolvek::fe_LueYksiRivi(yritysKansio() + QStringLiteral("suortosn.oma")), QStringLiteral("41"));
    for (const char* nimi : {"ktlrapo.txt", "ktlrapo2.txt"})
        EXPECT_EQ(vb::readLines(yritysKansio() + QString::fromLatin1(nimi)), QStringList{QStringLiteral("vanha")}) << nimi;
    // The third report did not exist before the run, so a failed run must not create it either.
    EXPECT_FALSE(vb::fileExists(yritysKansio() + QStringLiteral("ktlrapo3.txt")));
    EXPECT_EQ(naytetyt().last(), QStringLiteral("frmKTLpoisto"));
}

// Closing either window by its frame counts as cancelling, never as going on. The disposal window
// still follows, as it does after the cancel button.
TEST_F(KTLajoTesti, ClosingAListOrTheProposalByItsFrameBooksNothing)
{
    avoinLasku(QStringLiteral("1"), QStringLiteral("111"), 100.00);
    const QString polku = kirjoitaTiedosto(ktlRivit({Maksu{QStringLiteral("111"), 10000}}));
    // Nothing is booked in the first pass, so the same invoice and file serve the second.
    // listatJatka restores both answers each time before one of them is replaced.
    for (const char* suljettava : {"frmKTLtiedosto", "frmKTLehdotus"}) {
        pankkiOK();
        seams::nextFile(polku);
        listatJatka();
        seams::setModalDriver(QString::fromLatin1(suljettava), [](forms::Form& f) { f.close(); });
        sailyta();
        kolvek::AjaKTLnkirjaus();
        EXPECT_EQ(tilaRivilla(QStringLiteral("1")), QStringLiteral("1")) << suljettava;
        EXPECT_EQ(naytetyt().last(), QStringLiteral("frmKTLpoisto")) << suljettava;
    }
}

// The window is opened without a run, so the test sets the two globals that a run would have
// filled. The file's content is a single "x", as the window only moves or deletes the file and
// does not read it as payments.
TEST_F(KTLajoTesti, TheDisposalWindowDeletesAfterYesAndMovesWithTheOverwriteQuestion)
{
    const QString polku = kirjoitaTiedosto({QStringLiteral("x")}, QStringLiteral("Iso.KTL"));
    // One global keeps the path as chosen and the other the lower-case form used in texts. Where
    // file names are case-sensitive the lower-case path finds no file, so moving and deleting must
    // use the first.
    kolvek::KTLvalittuPolku = polku;
    kolvek::KTLtiedosto = polku.toLower();

    // Moving onto an existing name, "no": both files and the window stay;
    // then "yes" replaces it.
    const QString kohde = tilapaisKansio() + QStringLiteral("vanha.ktl");
    vb::writeLines(kohde, {QStringLiteral("vanha")});
    // Expectations are met in the order they are given: the first click of OK is answered "no" and
    // the second "yes". The first one checks the whole question, target path included.
    seams::expectMessage(QStringLiteral("Tiedosto ") + kohde + QStringLiteral(" on jo levyllä.\nHaluatko varmasti siirtää sen päälle?"),
                         forms::vbNo);
    seams::expectMessage(QStringLiteral("Haluatko varmasti siirtää sen päälle?"), forms::vbYes);
    seams::setModalDriver(QStringLiteral("frmKTLpoisto"), [&](forms::Form& f) {
        auto& p = static_cast<kolvek::frmKTLpoisto&>(f);
        // The window opens with "keep" chosen. Typing a new name switches it to "move" by itself,
        // so the test does not touch that option.
        EXPECT_TRUE(p.optSailyta->value());
        p.txtUusiNimi->setText(kohde);
        EXPECT_TRUE(p.optSiirra->value());
        paina(f, "cmdOK");
        // After "no" the window stays open, and the second click below is made within the same
        // show.
        EXPECT_TRUE(p.isVisible());
        EXPECT_TRUE(vb::fileExists(polku));
        EXPECT_EQ(vb::readLines(kohde), QStringList{QStringLiteral("vanha")});
        paina(f, "cmdOK");
    });
    forms::get<kolvek::frmKTLpoisto>().Show(forms::vbModal);
    EXPECT_FALSE(vb::fileExists(polku));
    EXPECT_EQ(vb::readLines(kohde), QStringList{QStringLiteral("x")});

    // Delete by the path as chosen, after "yes".
    kolvek::KTLvalittuPolku = kohde;
    kolvek::KTLtiedosto = kohde.toLower();
    // The question shows the lower-case form of the path, while the deletion uses the path as
    // chosen.
    seams::expectMessage(QStringLiteral("Haluatko varmasti tuhota tiedoston ") + kohde.toLower() + QLatin1Char('?'),
                         forms::vbYes);
    seams::setModalDriver(QStringLiteral("frmKTLpoisto"), [](forms::Form& f) {
        static_cast<kolvek::frmKTLpoisto&>(f).optTuhoa->setValue(true);
        paina(f, "cmdOK");
    });
    forms::get<kolvek::frmKTLpoisto>().Show(forms::vbModal);
    EXPECT_FALSE(vb::fileExists(kohde));
}

// A name that cannot take the file is told in words before anything is
// asked or touched: an empty one gave error 75, a pattern would have
// deleted every file it matches and the file's own name the file itself.
TEST_F(KTLajoTesti, AMoveToANameThatCannotTakeTheFileIsToldInWordsAndTouchesNothing)
{
    const QString kansio = tilapaisKansio();
    const QString polku = kirjoitaTiedosto({QStringLiteral("x")}, QStringLiteral("Iso.KTL"));
    const QString muu = kirjoitaTiedosto({QStringLiteral("muu")}, QStringLiteral("muu.ktl"));
    kolvek::KTLvalittuPolku = polku;
    kolvek::KTLtiedosto = polku.toLower();
    // The same folder without its last slash. It looks like a file name and has to be recognised
    // as a folder, with a message different from the one for a path ending in a slash.
    const QString kansioton = kansio.chopped(1);
    // Each name has its own message. The last case is a bare name: iso.ktl is placed in the file's
    // own folder and then differs from Iso.KTL only by case, which counts as the same name.
    const struct {
        QString nimi;
        QString viesti;
    } tapaukset[] = {
        {QString(), QStringLiteral("Anna nimi, jolle käsitelty KTL-tiedosto siirretään.")},
        {QStringLiteral("   "), QStringLiteral("Anna nimi, jolle käsitelty KTL-tiedosto siirretään.")},
        {kansio + QStringLiteral("*.ktl"), QStringLiteral("Tiedoston nimessä ei voi olla merkkejä * ja ?.")},
        {kansio, QStringLiteral("Anna kansion lisäksi tiedoston nimi.")},
        {kansioton, kansioton + QStringLiteral(" on kansio. Anna kansion lisäksi tiedoston nimi.")},
        {kansio + QStringLiteral("eiole/uusi.ktl"), QStringLiteral("Kansiota ") + kansio + QStringLiteral("eiole/ ei ole.")},
        {polku, QStringLiteral("KTL-tiedoston nimi on jo ") + polku + QStringLiteral(".")},
        {QStringLiteral("iso.ktl"), QStringLiteral("KTL-tiedoston nimi on jo ") + kansio + QStringLiteral("iso.ktl.")},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi.toStdString());
        seams::expectMessage(t.viesti);
        seams::setModalDriver(QStringLiteral("frmKTLpoisto"), [&](forms::Form& f) {
            auto& p = static_cast<kolvek::frmKTLpoisto&>(f);
            // The option is set directly, because an empty name cannot be relied on to switch it
            // as typing a real one does.
            p.optSiirra->setValue(true);
            p.txtUusiNimi->setText(t.nimi);
            paina(f, "cmdOK");
            EXPECT_TRUE(p.isVisible());
            // The cursor returns to the name field, so the user can correct it at once.
            EXPECT_EQ(p.activeControl(), p.txtUusiNimi);
            if (const QString k = testtuki::kuvaKansio(QStringLiteral("ktlpoisto")); !k.isEmpty() && t.nimi.isEmpty())
                seams::screenshot(&f, k + QStringLiteral("frmKTLpoisto.png"));
            // The refusal leaves the window open, so the driver has to close it or Show would not
            // return.
            f.close();
        });
        forms::get<kolvek::frmKTLpoisto>().Show(forms::vbModal);
        ASSERT_FALSE(seams::shownBoxes().isEmpty());
        EXPECT_EQ(seams::shownBoxes().last().title, QStringLiteral("Siirrä ktl-tiedosto nimelle"));
        EXPECT_TRUE(raportit.isEmpty());
        EXPECT_EQ(vb::readLines(polku), QStringList{QStringLiteral("x")});
        EXPECT_EQ(vb::readLines(muu), QStringList{QStringLiteral("muu")});
    }

    // A bare name goes beside the processed file.
    seams::setModalDriver(QStringLiteral("frmKTLpoisto"), [](forms::Form& f) {
        // The spaces around the name are dropped, and a name without a folder goes to the folder
        // of the processed file, not to the program's current folder.
        static_cast<kolvek::frmKTLpoisto&>(f).txtUusiNimi->setText(QStringLiteral(" kasitelty.ktl "));
        paina(f, "cmdOK");
    });
    forms::get<kolvek::frmKTLpoisto>().Show(forms::vbModal);
    EXPECT_FALSE(vb::fileExists(polku));
    EXPECT_EQ(vb::readLines(kansio + QStringLiteral("kasitelty.ktl")), QStringList{QStringLiteral("x")});
}

TEST_F(KTLajoTesti, ClosingTheDisposalWindowByItsFrameLeavesTheFileWhereItWas)
{
    const QString polku = kirjoitaTiedosto({QStringLiteral("x")}, QStringLiteral("Iso.KTL"));
    kolvek::KTLvalittuPolku = polku;
    kolvek::KTLtiedosto = polku.toLower();
    const QString kohde = tilapaisKansio() + QStringLiteral("uusi.ktl");
    // Delete or move chosen, then the frame: no question, nothing done.
    for (const bool siirra : {false, true}) {
        // Both turns use the same file: the first must leave it in place for the second to have
        // something to start from. No message is expected, so a question asked here would show up
        // as unexpected.
        seams::setModalDriver(QStringLiteral("frmKTLpoisto"), [&](forms::Form& f) {
            auto& p = static_cast<kolvek::frmKTLpoisto&>(f);
            if (siirra)
                p.txtUusiNimi->setText(kohde);
            else
                p.optTuhoa->setValue(true);
            f.close();
        });
        forms::get<kolvek::frmKTLpoisto>().Show(forms::vbModal);
        // The window must be gone and not only hidden, or the choice made here would still be
        // there the next time it opens.
        EXPECT_EQ(forms::findForm(QStringLiteral("frmKTLpoisto")), nullptr) << siirra;
        EXPECT_EQ(vb::readLines(polku), QStringList{QStringLiteral("x")}) << siirra;
        EXPECT_FALSE(vb::fileExists(kohde)) << siirra;
    }
}

TEST_F(KTLajoTesti, TheOptionsDialogSavesItsBoxesAndTheWindowsLookRight)
{
    seams::setModalDriver(QStringLiteral("frmKTLpap"), [](forms::Form& f) {
        auto& p = static_cast<kolvek::frmKTLpap&>(f);
        p.chkAsnoOnViiteno->setValue(1);
        p.chkKirjatut->setValue(1);
        seams::screenshot(
            &f, testtuki::kuvaPolku(QStringLiteral("viitesuoritukset"), QStringLiteral("i22kirjaa-frmKTLpap.png")));
        paina(f, "cmdOK");
    });
    ASSERT_TRUE(kolvek::NaytaKTLpap());
    const QString tiedosto = yritysKansio() + QStringLiteral("ktlpap.oma");
    EXPECT_EQ(kolvek::fe_LueIniHiljaa(tiedosto, QString(), QStringLiteral("chkAsnoOnViiteno")), QStringLiteral("1"));
    // This box was not touched. It had 0 in the options file from the set-up, so the dialog must
    // have read that value and written it back unchanged.
    EXPECT_EQ(kolvek::fe_LueIniHiljaa(tiedosto, QString(), QStringLiteral("chkLoytymattomat")), QStringLiteral("0"));

    asetaRs(QStringLiteral("0PANKINNIMI"), QStringLiteral("Osuuspankki"));
    asetaRs(QStringLiteral("1PANKINNIMI"), QStringLiteral("Nordea"));
    // The run is started only to bring up the bank choice with names in it. It is cancelled there,
    // so nothing is read.
    seams::setModalDriver(QStringLiteral("frmValitsePankki"), [](forms::Form& f) {
        seams::screenshot(&f,
            testtuki::kuvaPolku(QStringLiteral("viitesuoritukset"), QStringLiteral("i22kirjaa-frmValitsePankki.png")));
        paina(f, "cmdPeruuta");
    });
    kolvek::AjaKTLnkirjaus();

    avoinLasku(QStringLiteral("1"), QStringLiteral("111"), 100.00);
    Maksu m{QStringLiteral("111"), 10000};
    m.nimi = QStringLiteral("KATAJAINEN J");
    const QString polku = kirjoitaTiedosto(ktlRivit({m}));
    seams::setModalDriver(QStringLiteral("frmValitsePankki"), [](forms::Form& f) { paina(f, "cmdOK"); });
    seams::nextFile(polku);
    seams::setModalDriver(QStringLiteral("frmKTLtiedosto"), [](forms::Form& f) {
        seams::screenshot(&f,
            testtuki::kuvaPolku(QStringLiteral("viitesuoritukset"), QStringLiteral("i22kirjaa-frmKTLtiedosto.png")));
        paina(f, "cmdKeskeyta");
    });
    // The second run passes through the bank choice, the first list and the disposal window. OK
    // keeps the file, as that is the choice the window opens with.
    seams::setModalDriver(QStringLiteral("frmKTLpoisto"), [](forms::Form& f) {
        seams::screenshot(
            &f, testtuki::kuvaPolku(QStringLiteral("viitesuoritukset"), QStringLiteral("i22kirjaa-frmKTLpoisto.png")));
        paina(f, "cmdOK");
    });
    kolvek::AjaKTLnkirjaus();
}

// Both options of the run read as the dialog restores its check boxes; the
// run's mode follows the reading.
TEST_F(KTLajoTesti, TheRunsOptionsReadAsTheOptionsDialogRestoresThem)
{
    // Two open invoices of one reference and three payments of it: the
    // customer mode has set the third aside when the proposal opens.
    avoinLasku(QStringLiteral("1"), QStringLiteral("555"), 80.00, QStringLiteral("1.3.2025"));
    avoinLasku(QStringLiteral("2"), QStringLiteral("555"), 80.00, QStringLiteral("1.2.2025"));
    const QString polku = kirjoitaTiedosto(
        ktlRivit({Maksu{QStringLiteral("555"), 8000}, Maksu{QStringLiteral("555"), 8000}, Maksu{QStringLiteral("555"), 8000}}));
    // "1", "True" and "Tosi" mean chosen, while "0" and an empty value mean not chosen. Each value
    // is written to both options and read in two ways, by fe_KTLvalinta and by the opened dialog,
    // which must agree.
    const struct {
        const char* arvo;
        bool valittu;
    } tapaukset[] = {{"1", true}, {"True", true}, {"Tosi", true}, {"0", false}, {"", false}};
    for (const auto& t : tapaukset) {
        const QString arvo = QString::fromUtf8(t.arvo);
        vb::writeLines(yritysKansio() + QStringLiteral("ktlpap.oma"),
                       {QStringLiteral("chkKirjatut = 0"), QStringLiteral("chkLoytymattomat = 0"),
                        QStringLiteral("chkAsnoOnViiteno = ") + arvo, QStringLiteral("chkYlimenevaYlikoroksi = ") + arvo});
        EXPECT_EQ(kolvek::fe_KTLvalinta(&kolvek::frmKTLpap::chkAsnoOnViiteno), t.valittu) << t.arvo;
        EXPECT_EQ(kolvek::fe_KTLvalinta(&kolvek::frmKTLpap::chkYlimenevaYlikoroksi), t.valittu) << t.arvo;
        // Reading an option must not leave the options dialog loaded behind the scenes.
        EXPECT_EQ(forms::findForm(QStringLiteral("frmKTLpap")), nullptr) << t.arvo;
        seams::setModalDriver(QStringLiteral("frmKTLpap"), [&](forms::Form& f) {
            auto& p = static_cast<kolvek::frmKTLpap&>(f);
            EXPECT_EQ(p.chkAsnoOnViiteno->value() == forms::CheckBox::vbChecked, t.valittu) << t.arvo;
            EXPECT_EQ(p.chkYlimenevaYlikoroksi->value() == forms::CheckBox::vbChecked, t.valittu) << t.arvo;
            paina(f, "cmdPeruuta");
        });
        // The driver cancels the dialog and the result is still true, so this value does not tell
        // OK from cancel.
        ASSERT_TRUE(kolvek::NaytaKTLpap());

        // No table has -1 rows. If the proposal never opened, the value stays and both expected
        // results fail.
        int erillaan = -1;
        pankkiOK();
        seams::nextFile(polku);
        listatJatka();
        // The rows are counted while the proposal is open, before anything is booked: three
        // payments on two invoices leave 3 - 2 = 1 aside in the customer mode and none without it.
        // Cancelling keeps the ledger unchanged, so one file serves all the passes.
        seams::setModalDriver(QStringLiteral("frmKTLehdotus"), [&](forms::Form& f) {
            erillaan = int(taulu(QStringLiteral("Löytymättömät")).size());
            paina(f, "cmdKeskeyta");
        });
        sailyta();
        kolvek::AjaKTLnkirjaus();
        EXPECT_EQ(erillaan, t.valittu ? 1 : 0) << t.arvo;
    }
}

TEST_F(KTLajoTesti, TheCustomerReferenceModeBooksTwoInvoicesAndLeavesTheThirdPaymentUnmatched)
{
    vb::writeLines(yritysKansio() + QStringLiteral("ktlpap.oma"),
                   {QStringLiteral("chkKirjatut = 0"), QStringLiteral("chkLoytymattomat = 0"),
                    QStringLiteral("chkAsnoOnViiteno = 1")});
    avoinLasku(QStringLiteral("1"), QStringLiteral("555"), 80.00, QStringLiteral("1.3.2025"));
    avoinLasku(QStringLiteral("2"), QStringLiteral("555"), 80.00, QStringLiteral("1.2.2025"));
    QList<Maksu> maksut;
    // The archive codes A0 to A2 are the only difference between the three payments.
    for (int i = 0; i < 3; ++i) {
        maksut << Maksu{QStringLiteral("555"), 8000};
        maksut.last().arkisto = QStringLiteral("A") + QString::number(i);
    }
    pankkiOK();
    seams::nextFile(kirjoitaTiedosto(ktlRivit(maksut)));
    listatJatka();
    sailyta();
    kolvek::AjaKTLnkirjaus();
    EXPECT_EQ(tilaRivilla(QStringLiteral("1")), QStringLiteral("3"));
    EXPECT_EQ(tilaRivilla(QStringLiteral("2")), QStringLiteral("3"));
    EXPECT_EQ(taulu(QStringLiteral("Löytymättömät")).size(), 1);
    // Two invoices were settled, 41 + 2 = 43. The third payment takes no number.
    EXPECT_EQ(kolvek::fe_LueYksiRivi(yritysKansio() + QStringLiteral("suortosn.oma")), QStringLiteral("43"));
}

// The company folder shared by the machine's users, the reports and their
// databases of the other user's earlier run there. Where this user may
// write them (0666, in a sticky folder or one every user may write) the run
// books once and writes them in place, still the other user's, without a
// problem window: a report this run makes none of is emptied, never left
// as this run's. Where this user may not (rw-r--r--) one box names the file
// and its owner before anything is read or booked.
TEST_F(KTLajoTesti, AnotherUsersReportsAreWrittenInPlaceOrToldBeforeAnythingIsBooked)
{
    // Giving files to another owner and then taking on an ordinary user's rights needs root, so
    // the test is skipped for others.
    if (::geteuid() != 0)
        GTEST_SKIP() << "another user is played by root only";
    const QStringList raportit_{QStringLiteral("ktlrapo.txt"), QStringLiteral("ktlrapo2.txt"),
                                QStringLiteral("ktlrapo3.txt")};
    const QStringList kannat{QStringLiteral("ktltulo1.tmp"), QStringLiteral("ktltulo2.tmp")};
    // A fatal check inside a helper ends only the helper. This wrapper stops the test too, instead
    // of going on with a folder that was not set up.
    ASSERT_NO_FATAL_FAILURE(testtuki::kaikkienKansio(yritysKansio()));
    // The paper lists too: each reads its report database again.
    vb::writeLines(yritysKansio() + QStringLiteral("ktlpap.oma"),
                   {QStringLiteral("chkKirjatut = 1"), QStringLiteral("chkLoytymattomat = 1")});
    int kerta = 0;
    for (const testtuki::ToisenTiedosto& t : testtuki::ToisenTiedostot) {
        SCOPED_TRACE(t.nimi);
        // A file of its own each time: one payment to book, one that finds
        // no invoice.
        const QString tunniste = QString::number(++kerta);
        // The codes change on each turn, B1 and C1, then B2 and C2. With the same codes the second
        // turn's payment would be taken for one already booked.
        Maksu maksu{QStringLiteral("111"), 10000};
        maksu.arkisto = QStringLiteral("B") + tunniste;
        Maksu loytymaton{QStringLiteral("999"), 1500};
        loytymaton.arkisto = QStringLiteral("C") + tunniste;
        const QString polku =
            kirjoitaTiedosto(ktlRivit({maksu, loytymaton}), QStringLiteral("pankki") + tunniste + QStringLiteral(".ktl"));
        avoinLasku(tunniste, QStringLiteral("111"), 100.00);
        // The reference 111 is used again on each turn. Marking the earlier invoices paid leaves
        // only this turn's invoice for the payment to find.
        reskontra.Execute(QStringLiteral("UPDATE Reskontra SET Tila = '3' WHERE Reskontratunniste <> ?"), {tunniste});
        // The other user's, as their run left them.
        const QByteArray kansio = QFile::encodeName(QDir::cleanPath(yritysKansio()));
        ASSERT_EQ(::chown(kansio.constData(), testtuki::Nobody, testtuki::Nobody), 0);
        ASSERT_EQ(::chmod(kansio.constData(), t.kansio), 0);
        // The inode number tells writing into a file from replacing it. A new file under the same
        // name would usually have another number, and another owner as well.
        QHash<QString, ino_t> inodit;
        for (const QString& n : raportit_ + kannat) {
            const QString tiedosto = yritysKansio() + n;
            QFile::remove(tiedosto);
            if (n.endsWith(QStringLiteral(".tmp"))) {
                // The .tmp files have to be real databases, as the run opens them. The table Vanha
                // stands for what the other user's run left there.
                jet::Database k = jet::CreateDatabase(tiedosto, kolvek::JetKieliasetus);
                k.Execute(QStringLiteral("CREATE TABLE Vanha (x TEXT (5))"));
                k.Close();
            } else {
                vb::writeLines(tiedosto, {QStringLiteral("vanha")});
            }
            const QByteArray nimi = QFile::encodeName(tiedosto);
            ASSERT_EQ(::chown(nimi.constData(), testtuki::Nobody, testtuki::Nobody), 0);
            ASSERT_EQ(::chmod(nimi.constData(), t.tiedosto), 0);
            struct stat s {};
            ASSERT_EQ(::stat(nimi.constData(), &s), 0);
            inodit.insert(n, s.st_ino);
        }
        // Nothing of the planting left open.
        jet::CloseAllDatabases();
        // CloseAllDatabases also closed the fixture's own connection, and the checks below read
        // through it.
        reskontra = jet::OpenDatabase(kolvek::ReskontraTietokanta);
        // The files belong to someone else, so the write bit for others decides which of the two
        // outcomes is expected.
        const bool kirjoitetaan = (t.tiedosto & S_IWOTH) != 0;
        const QString sanat =
            testtuki::toisenKayttajanSanat(QStringLiteral("Tietokanta '") +
                                           QFileInfo(yritysKansio() + kannat[0]).canonicalFilePath()) +
            QStringLiteral("\n\nViitesuorituksia ei kirjattu.");
        const QString tositteet = kolvek::fe_LueYksiRivi(yritysKansio() + QStringLiteral("suortosn.oma"));
        if (kirjoitetaan) {
            pankkiOK();
            seams::nextFile(polku);
            listatJatka();
            sailyta();
        } else {
            seams::expectMessage(sanat);
        }
        // Boxes and windows from earlier turns remain in the lists. The remembered sizes limit the
        // checks to what this run adds.
        const qsizetype alku = seams::shownBoxes().size();
        const qsizetype ikkunat = seams::modalShows().size();
        {
            // The reduced rights last only to the end of this block. The checks after it need root
            // again to read what the other user owns.
            const testtuki::KayttajanOikeudet kayttajana({CAP_FOWNER, CAP_CHOWN});
            kolvek::AjaKTLnkirjaus();
        }
        EXPECT_EQ(testtuki::laatikot(alku), kirjoitetaan ? QStringList() : QStringList{sanat});
        // The text after the check is built only when it fails, so raportit[0] is not read from an
        // empty list.
        EXPECT_TRUE(raportit.isEmpty()) << testtuki::raporttirivi(raportit[0]).toStdString() << " "
                                        << raportit[0].kuvaus.toStdString();
        raportit.clear();
        EXPECT_TRUE(seams::pendingExpectations().isEmpty());
        // Booked once, or not at all: nothing read, no window shown.
        EXPECT_EQ(tilaRivilla(tunniste), QString::fromLatin1(kirjoitetaan ? "3" : "1"));
        // One of the two payments finds its invoice, so the number rises by 1 when the run may
        // write and by 0 when it is refused.
        EXPECT_EQ(kolvek::fe_LueYksiRivi(yritysKansio() + QStringLiteral("suortosn.oma")),
                  QString::number(tositteet.toInt() + (kirjoitetaan ? 1 : 0)));
        if (!kirjoitetaan)
            EXPECT_EQ(seams::modalShows().size(), ikkunat);
        // Still the other user's, in place, with their rights.
        for (const QString& n : raportit_ + kannat) {
            SCOPED_TRACE(n.toStdString());
            const QString tiedosto = yritysKansio() + n;
            struct stat s {};
            ASSERT_EQ(::stat(QFile::encodeName(tiedosto).constData(), &s), 0);
            EXPECT_EQ(s.st_ino, inodit.value(n));
            EXPECT_EQ(s.st_uid, testtuki::Nobody);
            // The mask removes the file type and leaves the permission bits together with the
            // setuid, setgid and sticky bits.
            EXPECT_EQ(s.st_mode & 07777, t.tiedosto);
        }
        const QByteArray rapo = lueTiedosto(yritysKansio() + raportit_[0]);
        const QByteArray rapo2 = lueTiedosto(yritysKansio() + raportit_[1]);
        const QByteArray rapo3 = lueTiedosto(yritysKansio() + raportit_[2]);
        if (kirjoitetaan) {
            EXPECT_TRUE(rapo.startsWith("Konekielisen tapahtumaluettelon kirjausraportti")) << rapo.constData();
            EXPECT_TRUE(rapo2.contains("999")) << rapo2.constData();
            EXPECT_EQ(rapo3, QByteArray()) << "no earlier run's report left as this run's";
        } else {
            // A refused run leaves the planted line byte for byte, with the line end that
            // writeLines gave it.
            for (const QByteArray& r : {rapo, rapo2, rapo3})
                EXPECT_EQ(r, QByteArray("vanha\r\n"));
        }
        ::chmod(kansio.constData(), 0777);
    }
}

// Two workstations on one company folder, each with a file of its own: 30
// payments on partly paid invoices of their own. A child plays the other
// workstation (this test program started again with the variables below).
class KaksiTyoasemaa : public KTLajoTesti {
protected:
    // Both files have this many payments. tarkista expects either all of them or none, so a
    // booking cut off in between is noticed.
    static constexpr int Maksuja = 30;

    struct Tiedostot {
        QString a;   // pays invoices 1000..1029 (references 10000..)
        QString b;   // pays invoices 2000..2029 (references 20000..)
    };

    // The company of the folder with its settings and a ledger of partly
    // paid invoices, 40.00 of 100.00 still open, and the two files.
    Tiedostot yritysJaTiedostot(const QString& kansio)
    {
        QDir().mkpath(kansio);
        kolvek::YritysKansio = kansio;
        kolvek::ReskontraTietokanta = kansio + QStringLiteral("laskut.mdb");
        // The first test uses the fixture's own folder, where the ledger already exists. Each
        // round of the second test gets a new folder and needs the settings, the voucher number
        // and the ledger made here.
        if (!vb::fileExists(kolvek::ReskontraTietokanta)) {
            kolvek::LuoOletusRsPerustiedot();
            kolvek::se_KirjoitaYksiRivi(kansio + QStringLiteral("suortosn.oma"), QStringLiteral("41"));
            vb::writeLines(kansio + QStringLiteral("ktlpap.oma"),
                           {QStringLiteral("chkKirjatut = 0"), QStringLiteral("chkLoytymattomat = 0")});
            EXPECT_TRUE(kolvek::LuoSaveTietokantaNyt(kolvek::ReskontraTietokanta));
        }
        reskontra = jet::OpenDatabase(kolvek::ReskontraTietokanta);
        QStringList polut;
        for (int f = 1; f <= 2; ++f) {
            QList<Maksu> maksut;
            for (int i = 0; i < Maksuja; ++i) {
                // File 1 has references 10000 to 10029 on invoices 1000 to 1029, and file 2 has
                // 20000 to 20029 on 2000 to 2029. The first digit therefore tells which file a
                // ledger row belongs to.
                const QString viite = QString::number(f * 10000 + i);
                avoinLasku(QString::number(f * 1000 + i), viite, 40.00, QStringLiteral("1.3.2025"), QStringLiteral("2"), 100.00);
                // Each payment is 10.00 of the 40.00 still open. The invoice remains partly paid
                // and the booking adds a second row to it, which is what tarkista counts.
                maksut << Maksu{viite, 1000};
                maksut.last().arkisto = QStringLiteral("A") + viite;
            }
            polut << kansio + QStringLiteral("pankki%1.ktl").arg(f);
            vb::writeLines(polut.last(), ktlRivit(maksut));
        }
        return {polut[0], polut[1]};
    }

    // Starts the same test in a child process and passes its part in the environment. An empty
    // lahto means no common start, and an empty tauko no stop in the first list.
    static std::unique_ptr<QProcess> toinenTyoasema(const QString& kansio, const QString& tiedosto,
                                                    const QString& lahto, const QString& tauko = {})
    {
        return testtuki::kaynnistaLapsi(testtuki::tamaTesti(),
                                        {{QStringLiteral("KOLVEK_KTL_KANSIO"), kansio},
                                         {QStringLiteral("KOLVEK_KTL_TIEDOSTO"), tiedosto},
                                         {QStringLiteral("KOLVEK_KTL_LAHTO"), lahto},
                                         {QStringLiteral("KOLVEK_KTL_TAUKO"), tauko}});
    }

    // What the child's run came to: "kirjattu" or "varattu".
    static QString tulos(const QString& tiedosto)
    {
        const QStringList rivit = vb::fileExists(tiedosto + QStringLiteral(".tulos"))
                                      ? vb::readLines(tiedosto + QStringLiteral(".tulos"))
                                      : QStringList();
        // A child that ended before writing its result gives an empty string, which is neither of
        // the two words, so the caller's check fails.
        return rivit.value(0);
    }

    // The child's part; false in the parent.
    bool lapsena()
    {
        // Only the child has this variable. Its absence tells the parent to go on with the test
        // proper.
        const QString kansio = qEnvironmentVariable("KOLVEK_KTL_KANSIO");
        if (kansio.isEmpty())
            return false;
        const QString tiedosto = qEnvironmentVariable("KOLVEK_KTL_TIEDOSTO");
        const QString lahto = qEnvironmentVariable("KOLVEK_KTL_LAHTO");
        const QString tauko = qEnvironmentVariable("KOLVEK_KTL_TAUKO");
        kolvek::YritysKansio = kansio;
        kolvek::ReskontraTietokanta = kansio + QStringLiteral("laskut.mdb");
        pankkiOK();
        seams::nextFile(tiedosto);
        listatJatka();
        sailyta();
        // Two marker files do the timing: the child makes .kesken when its list is open, and the
        // parent answers with .jatka. Between them the run is certainly in progress.
        if (!tauko.isEmpty()) {
            // The run stays in its first list until the parent lets it go on.
            seams::setModalDriver(QStringLiteral("frmKTLtiedosto"), [tauko](forms::Form& f) {
                // Only the list of the original file waits. If the window opens with another
                // caption it is simply passed.
                if (f.caption().startsWith(QLatin1String("Alk"))) {
                    QFile(tauko + QStringLiteral(".kesken")).open(QIODevice::WriteOnly);
                    EXPECT_TRUE(testtuki::odotaTiedostoa(tauko + QStringLiteral(".jatka")));
                }
                paina(f, "cmdJatka");
            });
        }
        // Whether this run is told another one is going on is seen below.
        QStringList odottamattomat;
        // Which of two runs is refused is not known beforehand, so the message cannot be expected
        // in advance. It is collected here instead of failing the child at once, and judged after
        // the run.
        seams::setFailureHandler([&](const QString& t) { odottamattomat << t; });
        if (!lahto.isEmpty()) {
            EXPECT_TRUE(testtuki::valmiinaLahtoon(lahto, QFileInfo(tiedosto).fileName()));
        }
        kolvek::AjaKTLnkirjaus();
        const QList<seams::ShownBox> ruudut = seams::shownBoxes();
        QString lopputulos;
        // The bank choice is a run's first window, so its appearance shows that the run was let
        // in. A refused run must have shown no window and exactly one box.
        if (naytetyt().contains(QStringLiteral("frmValitsePankki"))) {
            EXPECT_EQ(odottamattomat, QStringList());
            lopputulos = QStringLiteral("kirjattu");
        } else {
            EXPECT_EQ(odottamattomat.size(), 1);
            EXPECT_EQ(ruudut.size(), 1);
            if (!ruudut.isEmpty()) {
                EXPECT_EQ(ruudut[0].prompt, QStringLiteral("Viitesuoritusten käsittely on jo käynnissä toisella työasemalla."));
            }
            EXPECT_TRUE(naytetyt().isEmpty());
            lopputulos = QStringLiteral("varattu");
        }
        // The file answer a refused run never took goes with the rest.
        testtuki::avaaSaumat();
        // Written as the last step, so the parent reads it only after the child has finished its
        // checks.
        vb::writeLines(tiedosto + QStringLiteral(".tulos"), {lopputulos});
        return true;
    }

    // Each file's payments on its own invoices only, once each, booked
    // exactly when its run says so; no identifier twice.
    void tarkista(const QString& kansio, const Tiedostot& t, bool aKirjattu, bool bKirjattu)
    {
        // Reads the ledger through a new connection, so the result does not depend on what the
        // fixture's own connection has seen.
        jet::Database db = jet::OpenDatabase(kansio + QStringLiteral("laskut.mdb"));
        QHash<QString, int> riveja;
        QSet<QString> tunnisteet;
        QStringList tuplat;
        QStringList vaarat;
        jet::Recordset rs = db.OpenRecordset(
            QStringLiteral("SELECT Reskontratunniste, Laskuntunniste, Viitenumero, [Vapaa teksti], Tila FROM Reskontra"),
            jet::dbOpenSnapshot);
        while (!rs.Eof()) {
            const QString tunniste = rs(0).Value().toStringOr();
            if (tunnisteet.contains(tunniste))
                tuplat << tunniste;
            tunnisteet.insert(tunniste);
            ++riveja[rs(1).Value().toStringOr()];
            const QString teksti = rs(3).Value().toStringOr();
            if (!teksti.isEmpty()) {
                // A reference beginning with 1 belongs to file a and the others to file b. A row
                // booked from a file names it in its free text in lower case; an empty text is the
                // invoice's original row.
                const QString oma = rs(2).Value().toStringOr().startsWith(u'1') ? t.a : t.b;
                if (teksti != QStringLiteral("Kirjattu KTL-tiedostosta ") + oma.toLower())
                    vaarat << rs(2).Value().toStringOr() + QStringLiteral(": ") + teksti;
            }
            rs.MoveNext();
        }
        rs.Close();
        EXPECT_EQ(tuplat, QStringList()) << "Reskontratunniste twice";
        EXPECT_EQ(vaarat, QStringList()) << "booked from the other workstation's file";
        for (int f = 1; f <= 2; ++f) {
            const bool kirjattu = f == 1 ? aKirjattu : bKirjattu;
            int kirjattuja = 0;
            // An invoice has one row from the start and a second after its payment. Three rows
            // would mean it was booked twice, and such an invoice is not counted, so the total
            // falls short of 30.
            for (int i = 0; i < Maksuja; ++i)
                kirjattuja += riveja.value(QString::number(f * 1000 + i)) == 2 ? 1 : 0;
            EXPECT_EQ(kirjattuja, kirjattu ? Maksuja : 0) << "file " << f;
        }
        // Made by the first booking: missing while nothing was booked.
        QHash<QString, int> tiedostoittain;
        // The table is looked for by name first, because a query on a table that does not exist
        // would fail.
        const jet::TableDefs taulut = db.TableDefs();
        for (int i = 0; i < taulut.Count(); ++i) {
            if (taulut.Item(i).Name() != kolvek::KTLkirjatutTaulu)
                continue;
            jet::Recordset k = db.OpenRecordset(
                QStringLiteral("SELECT Tiedosto, Count(*) FROM [KTL-kirjatut] GROUP BY Tiedosto"), jet::dbOpenSnapshot);
            for (; !k.Eof(); k.MoveNext())
                tiedostoittain.insert(k(0).Value().toStringOr(), int(k(1).Value().toDoubleOr()));
            k.Close();
        }
        db.Close();
        // A file without rows is missing from the hash and gives 0, which is the right number for
        // a run that was refused.
        EXPECT_EQ(tiedostoittain.value(t.a.toLower()), aKirjattu ? Maksuja : 0);
        EXPECT_EQ(tiedostoittain.value(t.b.toLower()), bKirjattu ? Maksuja : 0);
    }
};

TEST_F(KaksiTyoasemaa, ARunStartedWhileAnotherWorkstationsRunGoesOnIsToldSoAndTouchesNothing)
{
    // The child starts this same test again. It plays its part and must stop here, or it would
    // start a child of its own.
    if (lapsena())
        return;
    const QString kansio = yritysKansio();
    const Tiedostot t = yritysJaTiedostot(kansio);
    const QString tauko = tilapaisKansio() + QStringLiteral("tauko");
    std::unique_ptr<QProcess> toinen = toinenTyoasema(kansio, t.a, {}, tauko);
    // From here on the other run is certainly inside its first list. If the marker never comes,
    // the child's output is printed to show why.
    ASSERT_TRUE(testtuki::odotaTiedostoa(tauko + QStringLiteral(".kesken"))) << toinen->readAll().toStdString();

    // The other run has read its file and shows it.
    const QByteArray tyokanta = lueTiedosto(kolvek::fe_KTLapuDBpolku());
    const QString viesti = QStringLiteral("Viitesuoritusten käsittely on jo käynnissä toisella työasemalla.");
    seams::expectMessage(viesti);
    kolvek::AjaKTLnkirjaus();
    ASSERT_EQ(seams::shownBoxes().size(), 1);
    EXPECT_EQ(seams::shownBoxes()[0].prompt, viesti);
    // The refusal comes before the bank choice, so no window has been opened.
    EXPECT_EQ(naytetyt(), QStringList());
    EXPECT_TRUE(seams::dialogsShown().isEmpty());
    // The work database belongs to the run that is going on. The refused run must leave it byte
    // for byte, or the other workstation would book from changed data.
    EXPECT_EQ(lueTiedosto(kolvek::fe_KTLapuDBpolku()), tyokanta);
    EXPECT_TRUE(forms::get<kolvek::frmMDI>().isVisible());

    QFile(tauko + QStringLiteral(".jatka")).open(QIODevice::WriteOnly);
    testtuki::odotaLoppuun(*toinen);
    EXPECT_EQ(tulos(t.a), QStringLiteral("kirjattu"));

    // That run over, this workstation books its own file.
    pankkiOK();
    seams::nextFile(t.b);
    listatJatka();
    sailyta();
    kolvek::AjaKTLnkirjaus();
    // The child booked file a and this process file b, one after the other on the same ledger, so
    // all 60 payments must be there.
    tarkista(kansio, t, true, true);
}

TEST_F(KaksiTyoasemaa, TwoWorkstationsStartingAtOnceEachBookOnlyTheirOwnFileOrAreToldToWait)
{
    if (lapsena())
        return;
    int molemmat = 0;
    int toinenOdotti = 0;
    const int kierroksia = testtuki::kierrokset(2);
    for (int k = 0; k < kierroksia; ++k) {
        SCOPED_TRACE(k);
        const QString kansio = yritysKansio() + QStringLiteral("kierros%1/").arg(k);
        const Tiedostot t = yritysJaTiedostot(kansio);
        // Lets go of the parent's connection, so that only the two children work on the ledger.
        reskontra = jet::Database();
        const QString lahto = kansio + QStringLiteral("lahto");
        std::unique_ptr<QProcess> a = toinenTyoasema(kansio, t.a, lahto);
        std::unique_ptr<QProcess> b = toinenTyoasema(kansio, t.b, lahto);
        // The children report in under their file names and are released together once both are
        // ready. Without this the first could finish before the second had started.
        ASSERT_TRUE(testtuki::annaLahto(lahto, {QFileInfo(t.a).fileName(), QFileInfo(t.b).fileName()}));
        testtuki::odotaLoppuun(*a);
        testtuki::odotaLoppuun(*b);
        const bool aKirjattu = tulos(t.a) == QLatin1String("kirjattu");
        const bool bKirjattu = tulos(t.b) == QLatin1String("kirjattu");
        // Either both book, one after the other, or one is told to wait. Both being refused would
        // mean that neither got its turn.
        EXPECT_TRUE(aKirjattu || bKirjattu);
        tarkista(kansio, t, aKirjattu, bKirjattu);
        (aKirjattu && bKirjattu ? molemmat : toinenOdotti) += 1;
    }
    // Both outcomes pass, so the counts are printed to show which of them the rounds actually met.
    std::printf("%d rounds: both booked %d, one told another run goes on %d\n", kierroksia, molemmat, toinenOdotti);
}

} // namespace

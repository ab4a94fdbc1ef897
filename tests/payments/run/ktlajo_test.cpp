#include "payments/run/ktlajo.h"

#include "payments/booking/ktlkirjaus.h"
#include "payments/ktltesti.h"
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

#include <QCoreApplication>
#include <QDir>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

using testtuki::ktlRivit;
using testtuki::Maksu;
namespace seams = forms::seams;

void paina(forms::Form& f, const char* painike)
{
    f.control(QString::fromLatin1(painike))->as<forms::CommandButton>()->Click();
}

class KTLajoTesti : public testtuki::KTLtesti {
protected:
    void SetUp() override
    {
        KTLtesti::SetUp();
        // The run starts from the ledger window inside the main window,
        // where its refresh shows the open list again.
        forms::get<kolvek::frmMDI>().Show();
        kolvek::se_KytkeKTL();
        kolvek::se_KirjoitaYksiRivi(yritysKansio() + QStringLiteral("suortosn.oma"), QStringLiteral("41"));
        // Paper lists off unless a test asks for them.
        vb::writeLines(yritysKansio() + QStringLiteral("ktlpap.oma"),
                       {QStringLiteral("chkKirjatut = 0"), QStringLiteral("chkLoytymattomat = 0")});
        vb::Kill(kolvek::KTLapuDB);
    }

    void TearDown() override
    {
        for (const char* f : {"frmValitsePankki", "frmKTLtiedosto", "frmKTLpoisto", "frmKTLehdotus", "frmKTLpap"})
            seams::clearModalDriver(QString::fromLatin1(f));
        KTLtesti::TearDown();
    }

    // The bank choice answered with OK on the first bank.
    void pankkiOK() { seams::setModalDriver(QStringLiteral("frmValitsePankki"), [](forms::Form& f) { paina(f, "cmdOK"); }); }

    void listatJatka()
    {
        seams::setModalDriver(QStringLiteral("frmKTLtiedosto"), [](forms::Form& f) { paina(f, "cmdJatka"); });
        seams::setModalDriver(QStringLiteral("frmKTLehdotus"), [](forms::Form& f) { paina(f, "cmdKirjaa"); });
    }

    // The disposal window keeps the file.
    void sailyta()
    {
        seams::setModalDriver(QStringLiteral("frmKTLpoisto"), [](forms::Form& f) { paina(f, "cmdOK"); });
    }

    QStringList naytetyt() const
    {
        QStringList t;
        for (const QString& n : seams::modalShows())
            t << n;
        return t;
    }

    QString tilaRivilla(const QString& tunniste)
    {
        jet::Recordset rs = reskontra.OpenRecordset(
            QStringLiteral("SELECT Tila FROM Reskontra WHERE Reskontratunniste = '") + tunniste + QLatin1Char('\''),
            jet::dbOpenSnapshot);
        return rs.Eof() ? QString() : rs(0).Value().toStringOr();
    }
};

TEST_F(KTLajoTesti, CancellingTheBankChoiceOrTheFileDialogCreatesNoWorkDatabase)
{
    seams::setModalDriver(QStringLiteral("frmValitsePankki"), [](forms::Form& f) { paina(f, "cmdPeruuta"); });
    kolvek::AjaKTLnkirjaus();
    EXPECT_FALSE(vb::fileExists(kolvek::KTLapuDB));
    EXPECT_EQ(naytetyt(), QStringList{QStringLiteral("frmValitsePankki")});

    pankkiOK();
    seams::nextCancel();
    kolvek::AjaKTLnkirjaus();
    EXPECT_FALSE(vb::fileExists(kolvek::KTLapuDB));
    EXPECT_EQ(naytetyt().size(), 2);
    EXPECT_TRUE(kolvek::KTLtiedosto.isEmpty());
}

TEST_F(KTLajoTesti, CancelInTheFirstListStillShowsTheDisposalWindowWhichKeepsTheFile)
{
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
    EXPECT_EQ(kolvek::KTLtiedosto, polku.toLower());
    EXPECT_EQ(tilaRivilla(QStringLiteral("1")), QStringLiteral("1"));
}

TEST_F(KTLajoTesti, TheFileDialogStartsFromTheBanksDefaultPath)
{
    struct Tapaus {
        QString oletus;
        QString kansio;
        QString nimi;
        QString suodatin;
    };
    QString ohjelma = kolvek::OhjelmaKansio;
    ohjelma.chop(1);
    const QString kaikki = QStringLiteral("kaikki tiedostot (*.*)|*.*||");
    const Tapaus tapaukset[] = {
        {QString(), QFileInfo(ohjelma).path(), QFileInfo(ohjelma).fileName(), kaikki},
        {QStringLiteral("/pankit/op/*.ktl"), QStringLiteral("/pankit/op"), QStringLiteral("*.ktl"),
         QStringLiteral("Ktl-tiedostot(*.ktl)|*.ktl|") + kaikki},
        {QStringLiteral("/pankit/op/"), QStringLiteral("/pankit/op"), QString(), kaikki},
    };
    for (const Tapaus& t : tapaukset) {
        asetaRs(QStringLiteral("0OLETUSHAKEMISTO"), t.oletus);
        pankkiOK();
        seams::nextCancel();
        kolvek::AjaKTLnkirjaus();
        const seams::DialogShown d = seams::dialogsShown().last();
        EXPECT_EQ(d.kind, QStringLiteral("open"));
        EXPECT_EQ(d.title, QStringLiteral("Valitse KTL-tiedosto"));
        EXPECT_EQ(d.initDir, t.kansio) << qPrintable(t.oletus);
        EXPECT_EQ(d.fileName, t.nimi) << qPrintable(t.oletus);
        EXPECT_EQ(d.filter, t.suodatin) << qPrintable(t.oletus);
        EXPECT_EQ(d.defaultExt, QStringLiteral("ktl"));
    }
}

TEST_F(KTLajoTesti, ADoubleClickOnABankLineTakesThatBank)
{
    asetaRs(QStringLiteral("0PANKINNIMI"), QStringLiteral("Osuuspankki"));
    asetaRs(QStringLiteral("1PANKINNIMI"), QStringLiteral("Nordea"));
    asetaRs(QStringLiteral("0OLETUSHAKEMISTO"), QStringLiteral("/pankit/op/"));
    asetaRs(QStringLiteral("1OLETUSHAKEMISTO"), QStringLiteral("/pankit/nordea/"));
    seams::setModalDriver(QStringLiteral("frmValitsePankki"), [](forms::Form& f) {
        forms::ListBox* l = static_cast<kolvek::frmValitsePankki&>(f).lstPankit;
        QWidget* w = l->viewport();
        const QPointF p(l->visualItemRect(l->item(1)).center());
        const QPointF g(w->mapToGlobal(p));
        for (const QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick}) {
            QMouseEvent e(t, p, g, Qt::LeftButton, t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
            QCoreApplication::sendEvent(w, &e);
        }
    });
    seams::nextCancel();
    kolvek::AjaKTLnkirjaus();
    EXPECT_EQ(naytetyt(), QStringList{QStringLiteral("frmValitsePankki")});
    EXPECT_EQ(forms::findForm(QStringLiteral("frmValitsePankki")), nullptr);
    ASSERT_FALSE(seams::dialogsShown().isEmpty());
    EXPECT_EQ(seams::dialogsShown().last().initDir, QStringLiteral("/pankit/nordea"));
}

TEST_F(KTLajoTesti, AWholeRunBooksWritesTheReportAndTheSameFileAgainBooksNothing)
{
    avoinLasku(QStringLiteral("1"), QStringLiteral("111"), 100.00);
    avoinLasku(QStringLiteral("2"), QStringLiteral("222"), 80.00);
    Maksu b{QStringLiteral("222"), 8000};
    b.arkisto = QStringLiteral("A2");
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
    EXPECT_EQ(kolvek::fe_LueYksiRivi(yritysKansio() + QStringLiteral("suortosn.oma")), QStringLiteral("43"));
    EXPECT_TRUE(vb::fileExists(yritysKansio() + QStringLiteral("ktlrapo.txt")));
    EXPECT_TRUE(vb::fileExists(yritysKansio() + QStringLiteral("ktlrapo2.txt")));
    EXPECT_FALSE(vb::fileExists(yritysKansio() + QStringLiteral("ktltulo1.tmp")));
    // The open list was shown again after the booking.
    EXPECT_NE(forms::findForm(QStringLiteral("frmAvoimetLaskut")), nullptr);

    // Again: the two booked are taken out; the unmatched one was never recorded.
    pankkiOK();
    seams::nextFile(polku);
    seams::expectMessage(QStringLiteral("suorituksista 2 kpl, yhteensä 180,00, on kirjattu reskontraan jo aiemmin."));
    seams::setModalDriver(QStringLiteral("frmKTLtiedosto"), [](forms::Form& f) { paina(f, "cmdKeskeyta"); });
    kolvek::AjaKTLnkirjaus();
    EXPECT_EQ(taulu().size(), 1);

    // A file of booked payments only.
    const QString toinen = kirjoitaTiedosto(ktlRivit({Maksu{QStringLiteral("111"), 10000}, b}), QStringLiteral("b.ktl"));
    pankkiOK();
    seams::nextFile(toinen);
    seams::expectMessage(QStringLiteral("on jo kirjattu reskontraan: sen 2 suoritusta, yhteensä 180,00, on kirjattu aiemmin."));
    kolvek::AjaKTLnkirjaus();
    EXPECT_EQ(naytetyt().last(), QStringLiteral("frmKTLpoisto"));
    EXPECT_EQ(kolvek::fe_LueYksiRivi(yritysKansio() + QStringLiteral("suortosn.oma")), QStringLiteral("43"));
}

TEST_F(KTLajoTesti, ADamagedFileShowsNoProposalAndLeavesLedgerVoucherAndReportsAlone)
{
    avoinLasku(QStringLiteral("1"), QStringLiteral("111"), 100.00);
    vb::writeLines(yritysKansio() + QStringLiteral("ktlrapo.txt"), {QStringLiteral("vanha")});
    const Maksu maksu{QStringLiteral("111"), 10000};
    QStringList katkennut = ktlRivit({maksu});
    katkennut.removeLast();   // no "9" record
    QStringList pitka = ktlRivit({maksu});
    pitka[1] += QStringLiteral("XY");
    QStringList kirjain = ktlRivit({maksu});
    kirjain[1][80] = QLatin1Char('X');
    QStringList summa = ktlRivit({maksu});
    summa.last() = testtuki::summatietue({Maksu{QStringLiteral("111"), 10001}});
    const QStringList tapaukset[] = {katkennut, pitka, kirjain, summa};
    int n = 0;
    for (const QStringList& rivit : tapaukset) {
        const QString polku = kirjoitaTiedosto(rivit, QStringLiteral("vika%1.ktl").arg(++n));
        pankkiOK();
        seams::nextFile(polku);
        seams::expectMessage(polku);
        sailyta();
        kolvek::AjaKTLnkirjaus();
        EXPECT_FALSE(naytetyt().contains(QStringLiteral("frmKTLtiedosto"))) << n;
        EXPECT_FALSE(naytetyt().contains(QStringLiteral("frmKTLehdotus"))) << n;
        EXPECT_EQ(tilaRivilla(QStringLiteral("1")), QStringLiteral("1")) << n;
        EXPECT_EQ(kolvek::fe_LueYksiRivi(yritysKansio() + QStringLiteral("suortosn.oma")), QStringLiteral("41")) << n;
        EXPECT_EQ(vb::readLines(yritysKansio() + QStringLiteral("ktlrapo.txt")), QStringList{QStringLiteral("vanha")});
    }
}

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
    seams::setModalDriver(QStringLiteral("frmKTLehdotus"), [](forms::Form& f) {
        // The identity table lacks a column: the payment's record fails
        // after its ledger rows were written.
        jet::Database db = jet::OpenDatabase(kolvek::ReskontraTietokanta);
        db.Execute(QStringLiteral("DROP TABLE [KTL-kirjatut]"));
        db.Execute(QStringLiteral("CREATE TABLE [KTL-kirjatut] ([Tunnistus] TEXT (255))"));
        db.Close();
        paina(f, "cmdKirjaa");
    });
    sailyta();
    kolvek::AjaKTLnkirjaus();
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raportit[0].rutiini, QStringLiteral("KirjaaKTLreskontraan"));
    EXPECT_EQ(tilaRivilla(QStringLiteral("1")), QStringLiteral("1"));
    EXPECT_EQ(kolvek::fe_LueYksiRivi(yritysKansio() + QStringLiteral("suortosn.oma")), QStringLiteral("41"));
    for (const char* nimi : {"ktlrapo.txt", "ktlrapo2.txt"})
        EXPECT_EQ(vb::readLines(yritysKansio() + QString::fromLatin1(nimi)), QStringList{QStringLiteral("vanha")}) << nimi;
    EXPECT_FALSE(vb::fileExists(yritysKansio() + QStringLiteral("ktlrapo3.txt")));
    EXPECT_EQ(naytetyt().last(), QStringLiteral("frmKTLpoisto"));
}

TEST_F(KTLajoTesti, ClosingAListOrTheProposalByItsFrameBooksNothing)
{
    avoinLasku(QStringLiteral("1"), QStringLiteral("111"), 100.00);
    const QString polku = kirjoitaTiedosto(ktlRivit({Maksu{QStringLiteral("111"), 10000}}));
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

TEST_F(KTLajoTesti, TheDisposalWindowDeletesAfterYesAndMovesWithTheOverwriteQuestion)
{
    const QString polku = kirjoitaTiedosto({QStringLiteral("x")}, QStringLiteral("Iso.KTL"));
    kolvek::KTLvalittuPolku = polku;
    kolvek::KTLtiedosto = polku.toLower();

    // Moving onto an existing name, "no": both files and the window stay;
    // then "yes" replaces it.
    const QString kohde = tilapaisKansio() + QStringLiteral("vanha.ktl");
    vb::writeLines(kohde, {QStringLiteral("vanha")});
    seams::expectMessage(QStringLiteral("Tiedosto ") + kohde + QStringLiteral(" on jo levyllä.\nHaluatko varmasti siirtää sen päälle?"),
                         forms::vbNo);
    seams::expectMessage(QStringLiteral("Haluatko varmasti siirtää sen päälle?"), forms::vbYes);
    seams::setModalDriver(QStringLiteral("frmKTLpoisto"), [&](forms::Form& f) {
        auto& p = static_cast<kolvek::frmKTLpoisto&>(f);
        EXPECT_TRUE(p.optSailyta->value());
        p.txtUusiNimi->setText(kohde);
        EXPECT_TRUE(p.optSiirra->value());
        paina(f, "cmdOK");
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
    seams::expectMessage(QStringLiteral("Haluatko varmasti tuhota tiedoston ") + kohde.toLower() + QLatin1Char('?'),
                         forms::vbYes);
    seams::setModalDriver(QStringLiteral("frmKTLpoisto"), [](forms::Form& f) {
        static_cast<kolvek::frmKTLpoisto&>(f).optTuhoa->setValue(true);
        paina(f, "cmdOK");
    });
    forms::get<kolvek::frmKTLpoisto>().Show(forms::vbModal);
    EXPECT_FALSE(vb::fileExists(kohde));
}

TEST_F(KTLajoTesti, ClosingTheDisposalWindowByItsFrameLeavesTheFileWhereItWas)
{
    const QString polku = kirjoitaTiedosto({QStringLiteral("x")}, QStringLiteral("Iso.KTL"));
    kolvek::KTLvalittuPolku = polku;
    kolvek::KTLtiedosto = polku.toLower();
    const QString kohde = tilapaisKansio() + QStringLiteral("uusi.ktl");
    // Delete or move chosen, then the frame: no question, nothing done.
    for (const bool siirra : {false, true}) {
        seams::setModalDriver(QStringLiteral("frmKTLpoisto"), [&](forms::Form& f) {
            auto& p = static_cast<kolvek::frmKTLpoisto&>(f);
            if (siirra)
                p.txtUusiNimi->setText(kohde);
            else
                p.optTuhoa->setValue(true);
            f.close();
        });
        forms::get<kolvek::frmKTLpoisto>().Show(forms::vbModal);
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
        seams::screenshot(&f, QStringLiteral("/tmp/i22kirjaa-frmKTLpap.png"));
        paina(f, "cmdOK");
    });
    ASSERT_TRUE(kolvek::NaytaKTLpap());
    const QString tiedosto = yritysKansio() + QStringLiteral("ktlpap.oma");
    EXPECT_EQ(kolvek::fe_LueIniHiljaa(tiedosto, QString(), QStringLiteral("chkAsnoOnViiteno")), QStringLiteral("1"));
    EXPECT_EQ(kolvek::fe_LueIniHiljaa(tiedosto, QString(), QStringLiteral("chkLoytymattomat")), QStringLiteral("0"));

    asetaRs(QStringLiteral("0PANKINNIMI"), QStringLiteral("Osuuspankki"));
    asetaRs(QStringLiteral("1PANKINNIMI"), QStringLiteral("Nordea"));
    seams::setModalDriver(QStringLiteral("frmValitsePankki"), [](forms::Form& f) {
        seams::screenshot(&f, QStringLiteral("/tmp/i22kirjaa-frmValitsePankki.png"));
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
        seams::screenshot(&f, QStringLiteral("/tmp/i22kirjaa-frmKTLtiedosto.png"));
        paina(f, "cmdKeskeyta");
    });
    seams::setModalDriver(QStringLiteral("frmKTLpoisto"), [](forms::Form& f) {
        seams::screenshot(&f, QStringLiteral("/tmp/i22kirjaa-frmKTLpoisto.png"));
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
        EXPECT_EQ(forms::findForm(QStringLiteral("frmKTLpap")), nullptr) << t.arvo;
        seams::setModalDriver(QStringLiteral("frmKTLpap"), [&](forms::Form& f) {
            auto& p = static_cast<kolvek::frmKTLpap&>(f);
            EXPECT_EQ(p.chkAsnoOnViiteno->value() == forms::CheckBox::vbChecked, t.valittu) << t.arvo;
            EXPECT_EQ(p.chkYlimenevaYlikoroksi->value() == forms::CheckBox::vbChecked, t.valittu) << t.arvo;
            paina(f, "cmdPeruuta");
        });
        ASSERT_TRUE(kolvek::NaytaKTLpap());

        int erillaan = -1;
        pankkiOK();
        seams::nextFile(polku);
        listatJatka();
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
    EXPECT_EQ(kolvek::fe_LueYksiRivi(yritysKansio() + QStringLiteral("suortosn.oma")), QStringLiteral("43"));
}

} // namespace

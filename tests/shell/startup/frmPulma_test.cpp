// The problem window: what it shows, printing the report, the support
// search and ending the program after two confirmations.

#include "platform/forms/basiccontrols.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/settings/ohjelmanasetukset.h"
#include "shell/startup/frmPulma.h"
#include "support/virhetesti.h"

#include <QFile>
#include <QImage>

using namespace kolvek;

namespace {

// Drives the problem window the way a running program meets it: raportoi reports an error, the
// report opens the window modally, and the driver registered with ajaPulma acts as the user. The
// driver notes the captions in nakymat, runs the test's own step and closes the window if it is
// still there. It must therefore be registered before raportoi, and code after raportoi sees the
// window already closed. Messages, started addresses and the request to end the program are
// recorded by the seams, where the tests look them up.
const QString Lopetuskysymys = QStringLiteral("Tämä valinta lopettaa ohjelman ajon\n"
                                              "Valinta on tarkoitettu sellaisia tilanteita varten, \n"
                                              "jossa ohjelma on virhetilanteen takia jäänyt jumiin\n\n"
                                              "Lopetatko ohjelman");

class Pulmaikkuna : public testtuki::VirheTesti {
protected:
    void SetUp() override
    {
        VirheTesti::SetUp();
        // Emptied before each test and again in TearDown, so that nothing set for one test reaches
        // the next.
        AsetaPulmanLopetus({});
        se_KytkePulmaikkuna();
    }
    void TearDown() override
    {
        AsetaPulmanLopetus({});
        VirheTesti::TearDown();
    }

    // Registers a driver that notes what the window shows, runs `lisaksi`
    // and, unless the window is gone by then, presses "&OK".
    void ajaPulma(std::function<void(frmPulma&)> lisaksi = {})
    {
        // lisaksi is copied into the driver because the driver runs after ajaPulma has returned.
        // Locals that a test's step captures by reference must live until raportoi is done.
        forms::seams::setModalDriver(QStringLiteral("frmPulma"), [this, lisaksi](forms::Form& f) {
            auto& pulma = static_cast<frmPulma&>(f);
            // Noted before lisaksi runs, since that step may press a button that takes the window
            // away.
            nakymat.append({pulma.lblPulma->caption(), pulma.lblUrl->caption(), pulma.caption()});
            // Becomes null if the step destroys the form. The pulma reference would then dangle,
            // so the check below asks elossa first.
            QPointer<forms::Form> elossa(&f);
            if (lisaksi)
                lisaksi(pulma);
            if (elossa && elossa->visible())
                pulma.cmdOK->press();
        });
    }

    void raportoi()
    {
        asetaVirhe(13, QStringLiteral("Type mismatch"));
        se_RaportoiVirhe(2008, QStringLiteral("X"), QStringLiteral("Y"));
    }
};

TEST_F(Pulmaikkuna, TheWindowShowsTheReportWithItsButtonsAsDesigned)
{
    VersioPaiva = QStringLiteral("7.11.2007");
    QString kuva = tilapaisKansio() + QStringLiteral("frmPulma.png");
    // Visibility has to be read inside the driver, while the window is open. Each button becomes
    // name=caption and a sign, "+" for shown and "-" for hidden, in the order of controls().
    ajaPulma([&](frmPulma& f) {
        QStringList napit;
        for (forms::Control* c : f.controls())
            if (auto* b = c->as<forms::CommandButton>())
                napit << b->name() + u'=' + b->caption() + (b->visible() ? u'+' : u'-');
        EXPECT_EQ(napit, (QStringList{"cmdOK=&OK+", "cmdTulosta=&Tulosta+", "cmdNettiNeuvot=&Nettineuvot+",
                                      "cmdLopeta=&Lopeta+", "cmdEtatuki=&etäKolvek+", "cmdVinkki=&Vinkki-",
                                      "cmdAsenna6=Asenna 6-version paketti-"}));
        EXPECT_TRUE(f.cmdOK->isDefault());
        EXPECT_TRUE(f.lblPulma->visible());
        EXPECT_FALSE(f.lblUrl->visible());
        // A failed ASSERT leaves only this lambda; the window is still closed and the test goes
        // on.
        ASSERT_TRUE(forms::seams::screenshot(&f, kuva));
    });
    raportoi();

    ASSERT_EQ(nakymat.size(), 1);
    EXPECT_EQ(nakymat[0].otsikko, QStringLiteral("Pulma"));
    // The label is hidden but still carries the terms. Words within one term are joined by ";" and
    // terms by "+", so "Type mismatch" becomes "Type;mismatch".
    EXPECT_EQ(nakymat[0].url, QStringLiteral("terms=Type;mismatch+virhe;13+2008+X+Y"));
    EXPECT_TRUE(nakymat[0].pulma.startsWith(QStringLiteral("Type mismatch\r\n(virhe 13)")));
    // OK hides the form without destroying it, so findForm still returns it here.
    EXPECT_FALSE(forms::findForm(QStringLiteral("frmPulma"))->visible());
    const QImage kuvaus(kuva);
    // An image that failed to load has width 0, so this also proves that the picture was written.
    EXPECT_GE(kuvaus.width(), 500);
    const QString talteen = qEnvironmentVariable("KOLVEK_KUVAKANSIO");
    if (!talteen.isEmpty())
        kuvaus.save(talteen + QStringLiteral("/frmPulma.png"));
}

TEST_F(Pulmaikkuna, PrintingPrintsTheLogHeaderAndTheReport)
{
    YritysKansio = yritysKansio();
    ajaPulma([](frmPulma& f) { f.cmdTulosta->press(); });
    raportoi();

    printer::PrinterObject& p = printer::Printer();
    ASSERT_EQ(p.jobs().size(), 1u);
    EXPECT_FALSE(p.jobOpen());
    QStringList tekstit;
    // Other operations and empty texts are left out, so first() and last() are the title and the
    // last line of the report.
    for (const printer::RecordedOp& op : p.recorded())
        if (op.kind == printer::RecordedOp::Text && !op.text.isEmpty())
            tekstit << op.text;
    ASSERT_GE(tekstit.size(), 10);
    EXPECT_EQ(tekstit.first(), QStringLiteral("Kolvek Laskutus - virheraportti"));
    EXPECT_TRUE(tekstit.contains(QStringLiteral("Työhakemisto: ") + yritysKansio()));
    EXPECT_TRUE(tekstit.contains(QStringLiteral("Type mismatch")));
    EXPECT_EQ(tekstit.last(), QStringLiteral("Rutiinista     Y"));
    EXPECT_TRUE(QFile::exists(p.lastOutputFile()));
}

TEST_F(Pulmaikkuna, FailedPrintingIsToldAndTheWindowStays)
{
    // A file stands where the PDF folder should be made.
    const QString este = kirjoitaTiedosto(tilapaisKansio() + QStringLiteral("este"), "x");
    // A folder cannot be made below a plain file, so the output has nowhere to go.
    printer::setPdfFolder(este + QStringLiteral("/pdf/"));
    bool nakyvissa = false;
    ajaPulma([&](frmPulma& f) {
        forms::seams::expectMessage(QStringLiteral("Tulostus ei onnistunut: "));
        f.cmdTulosta->press();
        // Read right after the press, because the driver itself closes the window once this step
        // returns.
        nakyvissa = f.visible();
    });
    raportoi();
    EXPECT_TRUE(nakyvissa);
    EXPECT_FALSE(printer::Printer().jobOpen());
}

TEST_F(Pulmaikkuna, SupportSearchCarriesTheTerms)
{
    VersioPaiva = QStringLiteral("7.11.2007");
    // Must be written before the window opens and the button builds its address from it. Only the
    // start and the end of that address are compared below.
    se_IniKirjoita(OhjelmanAsetustiedosto(), {}, QString::fromLatin1(AsetusTukisivusto),
                   QStringLiteral("https://tuki.example/"));
    ajaPulma([](frmPulma& f) { f.cmdNettiNeuvot->press(); });
    raportoi();

    const auto alut = forms::seams::started();
    ASSERT_EQ(alut.size(), 1);
    EXPECT_EQ(alut[0].kind, QStringLiteral("url"));
    EXPECT_TRUE(alut[0].target.startsWith(QStringLiteral("https://tuki.example/cgi-bin/search.pl?")));
    EXPECT_TRUE(alut[0].target.endsWith(
        QStringLiteral("terms=Type;mismatch+virhe;13+2008+X+Y&kutsuja=kolvek&versio=7.11.2007")))
        << alut[0].target.toStdString();
}

TEST_F(Pulmaikkuna, EndingTheProgramNeedsTwoYeses)
{
    // A No to the first question ends the matter after one box. A Yes brings the second question,
    // and only Yes to both ends the program.
    const struct {
        QList<int> vastaukset;
        bool lopetetaan;
    } tapaukset[] = {
        {{forms::vbNo}, false},
        {{forms::vbYes, forms::vbNo}, false},
        {{forms::vbYes, forms::vbYes}, true},
    };
    for (const auto& t : tapaukset) {
        // The cases share one test, so the seams, the log and nakymat start afresh each round.
        // Otherwise the box count and the log check could be met by an earlier case.
        testtuki::avaaSaumat();
        QFile::remove(fe_VirhelokinPolku());
        nakymat.clear();
        bool nakyvissaVastausten = false;
        ajaPulma([&](frmPulma& f) {
            forms::seams::expectMessage(Lopetuskysymys, t.vastaukset[0]);
            // Expected only when the case has a second answer; after a first No this question must
            // not appear.
            if (t.vastaukset.size() > 1)
                forms::seams::expectMessage(QStringLiteral("Vahvista vielä lopetus"), t.vastaukset[1]);
            f.cmdLopeta->press();
            // After two Yes answers the form may be gone, so findForm is asked first and f is
            // touched only if it is found.
            nakyvissaVastausten = forms::findForm(QStringLiteral("frmPulma")) != nullptr && f.visible();
        });
        raportoi();

        const auto laatikot = forms::seams::shownBoxes();
        ASSERT_EQ(laatikot.size(), t.vastaukset.size());
        for (const auto& l : laatikot) {
            EXPECT_EQ(l.title, QStringLiteral("Ohjelman lopettaminen"));
            // The second button, No, is the default, so a stray Enter does not end the program.
            EXPECT_EQ(l.buttons, forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2);
        }
        // The end is only recorded as a request, which lets the test process carry on.
        EXPECT_EQ(forms::seams::endRequested(), t.lopetetaan);
        EXPECT_EQ(nakyvissaVastausten, !t.lopetetaan);
        // Logged either way, before the window was shown.
        EXPECT_TRUE(loki().contains(QStringLiteral("Kutsurivi      2008")));
    }
}

TEST_F(Pulmaikkuna, SecondErrorWhileTheWindowIsOpenIsOnlyLogged)
{
    // Runs while the first window is open, so this report is nested inside the one made by
    // raportoi.
    ajaPulma([&](frmPulma&) {
        asetaVirhe(5, QStringLiteral("Invalid procedure call or argument"));
        se_RaportoiVirhe(77, QStringLiteral("toinen"), QStringLiteral("Z"));
    });
    raportoi();

    // One window, showing the first error; both in the log.
    ASSERT_EQ(nakymat.size(), 1);
    EXPECT_TRUE(nakymat[0].pulma.startsWith(QStringLiteral("Type mismatch")));
    EXPECT_EQ(forms::seams::modalShows(), QStringList{QStringLiteral("frmPulma")});
    EXPECT_EQ(loki().count(QStringLiteral(" - virheraportti")), 2);
    EXPECT_TRUE(loki().contains(QStringLiteral("Rutiinista     Z")));
    // The nested report set error 5, yet after the outer one the first error's number stands
    // again.
    EXPECT_EQ(vb::Err().Number, 13);
}

} // namespace

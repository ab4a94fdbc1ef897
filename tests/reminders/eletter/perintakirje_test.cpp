// Collection letters invoice by invoice driven from the ledger window's menu:
// the rounds and collection states with N = 2, the agency report, the
// recording of an accepted run (all rows or none) and a filter date that is
// no date.

#include "platform/forms/keys.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/runtime/files.h"
#include "reminders/documents/rstulostetesti.h"
#include "reminders/eletter/frmKarhue1Kirje.h"
#include "reminders/eletter/perintakirje.h"
#include "shared/state/ohjelmatila.h"
#include "support/kansiot.h"

#include <QApplication>
#include <QFile>
#include <functional>
#include <string>

using namespace kolvek;

namespace {

// Asked once the letters and the report are already written, so the answer decides only about the
// ledger.
const QString Kysymys = QStringLiteral("Merkitään nämä laskut perityiksi ja siirretään jatkoperintään");

// Tests that use aja() fill the ledger with perittava(), run the dialog and then read three
// results: the letters' file by otsikot(), the agency report by sisalto() and the ledger rows by
// tilat(). The driver presses cancel before aja() returns, so the checks see a finished run.
class Perintakirjeet : public testtuki::RsTulosteTesti {
protected:
    void SetUp() override
    {
        RsTulosteTesti::SetUp();
        se_KytkePerintakirjeet();
    }
    void TearDown() override
    {
        // An empty function takes away the listener that the recording failure test sets; left in
        // place, it would raise its error in a later test's recording too.
        se_AsetaPerintaKirjausKuuntelija({});
        if (forms::Form* f = forms::findForm(QStringLiteral("frmKarhue1Kirje")))
            forms::Unload(f);
        RsTulosteTesti::TearDown();
    }

    QString kirjeet() const { return yritysKansio() + QStringLiteral("perinta.epl"); }
    QString raportti() const { return yritysKansio() + QStringLiteral("perintatoimistolle.txt"); }

    // A ledger row of customer 1001 with its round and collection state.
    void perittava(const char* numero, const char* era, const char* karhu, const char* tila)
    {
        // A null karhu becomes a null string here and ends up as Null, the round of an invoice not
        // yet reminded.
        rivi(QString::fromUtf8(numero), era, 100, QStringLiteral("1"), QString::fromUtf8(karhu));
        jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
        // The state goes in by its own update, as rivi() is not given it. Null and "0" are
        // different states to the run: 101 with Null moves on a round, 104 with "0" stays where it
        // is.
        kanta.Execute(QStringLiteral("UPDATE Reskontra SET Protestoitu = ? WHERE Laskunnumero = ?"),
                      {tila ? vb::Variant(QString::fromUtf8(tila)) : vb::Variant::Null(),
                       vb::Variant(QString::fromUtf8(numero))});
        kanta.Close();
    }

    // One text per invoice, the fields in the order asked and Null spelled out:
    // "102|2|2|15.3.2025" is invoice 102 in round 2 and state 2, reminded on 15.3.2025.
    QStringList tilat()
    {
        return reskontra({QStringLiteral("Laskunnumero"), QStringLiteral("Monesko karhu"), QStringLiteral("Protestoitu"),
                          QStringLiteral("Karhupäivä")});
    }

    // Opens the dialog from the ledger window, sets it up and presses a
    // button; the question of the recording answered as given.
    void aja(int painike, int vastaus = forms::vbYes, const std::function<void(frmKarhue1Kirje&)>& aseta = {})
    {
        // The driver has to be set before the menu entry is chosen, since it runs inside choose()
        // while the dialog is open. That is also why it may capture the parameters by reference.
        forms::seams::setModalDriver(QStringLiteral("frmKarhue1Kirje"), [&](forms::Form& f) {
            auto& d = static_cast<frmKarhue1Kirje&>(f);
            d.ek.txtTiedosto->setText(kirjeet());
            d.txtPerintatoimistolleTD->setText(raportti());
            if (aseta)
                aseta(d);
            // Only button 1 goes on to record and asks the question; with button 0 the expectation
            // would be left unmet.
            if (painike == 1)
                forms::seams::expectMessage(Kysymys, vastaus);
            d.cmdSuorita[painike]->press();
            d.cmdPeruuta->press();
        });
        nayta().mnuKarhue1kirje->choose();
    }

    // "VIIMEINEN MAKSUMUISTUTUS" ends in the same word as the milder heading, so one test on the
    // ending finds both kinds; mid(2) drops the two characters in front of the heading. A missing
    // file gives "ei tiedostoa" instead of an empty list, so isEmpty() on the result means that
    // the file exists and holds no letter.
    static QStringList otsikot(const QString& polku)
    {
        QStringList tulos;
        QFile f(polku);
        if (!f.open(QIODevice::ReadOnly))
            return {QStringLiteral("ei tiedostoa")};
        for (const QByteArray& r : f.readAll().split('\n')) {
            const QString rivi = QString::fromLatin1(r).trimmed();
            if (rivi.endsWith(QLatin1String("MAKSUMUISTUTUS")))
                tulos << rivi.mid(2).trimmed();
        }
        return tulos;
    }
    static QString sisalto(const QString& polku)
    {
        QFile f(polku);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
};

} // namespace

// The run is repeated on the same day to show that the recorded rounds and states steer the next
// one. With N = 2 an invoice gets a milder letter, then the last letter, and then goes to the
// agency.
TEST_F(Perintakirjeet, RoundsAndStatesWithTwoRemindersEndInTheAgencyAndAcceptanceRecordsThem)
{
    // KÄSITTELYPÄIVÄ 15.3.2025; N = 2 by default.
    perittava("101", "1.3.2025", nullptr, nullptr); // round 0: milder
    // This run makes the round 1 + 1 = 2, which equals N, so the letter is the last one and the
    // state turns to 2. The next run finds it due for transfer.
    perittava("102", "1.3.2025", "1", nullptr);     // round 1: the last letter
    // The state goes from 2 to 3 while the round stays at 2, as no letter is sent; the date is
    // still set.
    perittava("103", "1.3.2025", "2", "2");         // due for transfer: no letter, in the report
    perittava("104", "1.3.2025", "5", "0");         // always milder, round kept
    perittava("105", "15.3.2025", nullptr, nullptr); // due on D: selected
    perittava("106", "1.3.2025", "3", "3");         // transferred: never selected
    perittava("107", "1.3.2025", nullptr, "-");     // never dunned
    perittava("108", "16.3.2025", nullptr, nullptr); // not yet due

    aja(1);
    // Milder letters come before last ones whatever the invoice number: 101, 104 and 105, then
    // 102.
    EXPECT_EQ(otsikot(kirjeet()), (QStringList{"MAKSUMUISTUTUS", "MAKSUMUISTUTUS", "MAKSUMUISTUTUS",
                                               "VIIMEINEN MAKSUMUISTUTUS"}));
    const QString r = sisalto(raportti());
    EXPECT_TRUE(r.startsWith(QStringLiteral("RAPORTTI PERITTÄVISTÄ 15.3.2025\r\n")));
    EXPECT_EQ(r.count(QStringLiteral("Laskunnumero ")), 1);
    EXPECT_TRUE(r.contains(QStringLiteral("Laskunnumero 103\r\n")));
    // Three for 101, 104 and 105: the figure goes by invoice, as the rows share one customer.
    EXPECT_TRUE(r.contains(QStringLiteral("- joista lievemmän perintäkirjeen saa  3 asiakasta ")));
    EXPECT_TRUE(r.endsWith(QStringLiteral("--- LOPPU ------------------------------ \r\n")));
    bool muistio = false;
    for (const auto& s : forms::seams::started())
        muistio = muistio || (s.kind == QLatin1String("notepad") && s.target == raportti());
    EXPECT_TRUE(muistio);
    // 106, 107 and 108 keep their Null date, which shows that the run left them out. 104 gets the
    // date although its round stays at 5.
    EXPECT_EQ(tilat(), (QStringList{"101|1|Null|15.3.2025", "102|2|2|15.3.2025", "103|2|3|15.3.2025",
                                    "104|5|0|15.3.2025", "105|1|Null|15.3.2025", "106|3|3|Null", "107|Null|-|Null",
                                    "108|Null|Null|Null"}));

    // The next run: 102 gets no letter, is listed once and goes to the agency.
    aja(1);
    // 101 and 105 go from round 1 to 2 and get the last letter, while 104 with state "0" is given
    // the milder one again.
    EXPECT_EQ(otsikot(kirjeet()), (QStringList{"MAKSUMUISTUTUS", "VIIMEINEN MAKSUMUISTUTUS",
                                               "VIIMEINEN MAKSUMUISTUTUS"}));
    EXPECT_EQ(sisalto(raportti()).count(QStringLiteral("Laskunnumero ")), 1);
    EXPECT_TRUE(sisalto(raportti()).contains(QStringLiteral("Laskunnumero 102\r\n")));
    EXPECT_EQ(tilat().mid(0, 5), (QStringList{"101|2|2|15.3.2025", "102|2|3|15.3.2025", "103|2|3|15.3.2025",
                                              "104|5|0|15.3.2025", "105|2|2|15.3.2025"}));
}

// With N = 1 an invoice without a round gets neither kind of letter, and its round and state stay
// Null; the accepted run still sets the date. The empty list from otsikot() shows that the
// letters' file was written all the same.
TEST_F(Perintakirjeet, ANullRoundWithOneReminderGetsNoLetterAndOnlyItsDate)
{
    perittava("201", "1.3.2025", nullptr, nullptr);
    aja(1, forms::vbYes, [](frmKarhue1Kirje& d) { d.txtPerintakertoja->setText(QStringLiteral("1")); });
    EXPECT_TRUE(otsikot(kirjeet()).isEmpty());
    EXPECT_EQ(tilat(), QStringList{"201|Null|Null|15.3.2025"});
}

// Both files are finished before the question is asked, so a refusal concerns the ledger alone:
// round, state and date all stay Null.
TEST_F(Perintakirjeet, NoRecordsNothingAndKeepsBothFiles)
{
    perittava("301", "1.3.2025", nullptr, nullptr);
    aja(1, forms::vbNo);
    EXPECT_EQ(otsikot(kirjeet()), QStringList{"MAKSUMUISTUTUS"});
    EXPECT_TRUE(QFile::exists(raportti()));
    EXPECT_EQ(tilat(), QStringList{"301|Null|Null|Null"});
}

TEST_F(Perintakirjeet, TestingOnPaperRecordsNothing)
{
    // Four invoices, one more than goes to paper; the letters' file still holds all four.
    for (const char* n : {"401", "402", "403", "404"})
        perittava(n, "1.3.2025", nullptr, nullptr);
    aja(0, forms::vbYes, [](frmKarhue1Kirje& d) { d.optPaperille->setValue(true); });
    EXPECT_EQ(otsikot(kirjeet()).size(), 4);
    // The highest page number among the printed texts serves as the page count.
    int sivuja = 0;
    for (const auto& op : toimet(printer::RecordedOp::Text))
        sivuja = std::max(sivuja, op.page);
    EXPECT_EQ(sivuja, 3); // the first three letters only
    EXPECT_EQ(tilat(), (QStringList{"401|Null|Null|Null", "402|Null|Null|Null", "403|Null|Null|Null",
                                    "404|Null|Null|Null"}));
}

// "Testaa" and "Karhua" with the letters' file or the agency report in a
// folder the workstation lacks, or the report left nameless: told before
// any letter, report, state file or ledger row is written, with the box's
// tab brought up and the focus in the box.
TEST_F(Perintakirjeet, ALetterOrReportFileWhoseFolderDoesNotExistIsToldBeforeAnythingIsWritten)
{
    perittava("501", "1.3.2025", nullptr, nullptr);
    const QString ehdotettu = QStringLiteral("C:\\EKIRJE\\TESTI.EPL");
    const QString puuttuvaRaportti = QStringLiteral("C:\\PERINTA\\RAPORTTI.TXT");
    // The cases mean something only where these folders are missing, so the test stops here if the
    // workstation happens to have them.
    ASSERT_FALSE(vb::folderExists(QStringLiteral("C:\\EKIRJE")));
    ASSERT_FALSE(vb::folderExists(QStringLiteral("C:\\PERINTA")));
    const QString tila = yritysKansio() + QStringLiteral("karhue1kirje.oma");
    const auto lue = [](const QString& polku) {
        QFile f(polku);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("ei tiedostoa");
    };
    const struct {
        const char* nimi;
        QString kirjeet, raportti, viesti;
        // The starting tab differs from the tab of the refused box in all three cases, so the
        // check on the tab proves that it was changed.
        int alkuVali, valilehti;
        bool raportinLaatikko;
    } tapaukset[] = {
        {"letters", ehdotettu, raportti(),
         QStringLiteral("Hakemistoa C:\\EKIRJE ei ole olemassa. Syötä tiedostonimeen sellainen polku, joka on olemassa."),
         frmKarhue1Kirje::TabPerittavat, frmKarhue1Kirje::TabEKirje, false},
        {"report", kirjeet(), puuttuvaRaportti,
         QStringLiteral("Hakemistoa C:\\PERINTA ei ole olemassa. Syötä tiedostonimeen sellainen polku, joka on olemassa."),
         frmKarhue1Kirje::TabEKirje, frmKarhue1Kirje::TabPerittavat, true},
        {"report nameless", kirjeet(), QStringLiteral(" "), QStringLiteral("Syötä tiedoston polku ja nimi."),
         frmKarhue1Kirje::TabTekstit, frmKarhue1Kirje::TabPerittavat, true},
    };
    for (const auto& t : tapaukset) {
        for (int painike : {0, 1}) {
            SCOPED_TRACE(std::string(t.nimi) + " " + std::to_string(painike));
            int valilehti = -1;
            bool kohdistus = false;
            QByteArray tilaEnnen, tilaJalkeen;
            // Tab, focus and state file are copied to locals while the dialog is open, because the
            // checks come after it has closed.
            forms::seams::setModalDriver(QStringLiteral("frmKarhue1Kirje"), [&](forms::Form& f) {
                auto& d = static_cast<frmKarhue1Kirje&>(f);
                d.ek.txtTiedosto->setText(t.kirjeet);
                d.txtPerintatoimistolleTD->setText(t.raportti);
                d.SSTab1->setTab(t.alkuVali);
                tilaEnnen = lue(tila);
                forms::seams::expectMessage(t.viesti);
                d.cmdSuorita[painike]->press();
                tilaJalkeen = lue(tila);
                valilehti = d.SSTab1->tab();
                kohdistus = t.raportinLaatikko ? d.txtPerintatoimistolleTD->hasFocus() : d.ek.txtTiedosto->hasFocus();
                const QString kansio = testtuki::kuvaKansio(QStringLiteral("ekirje"));
                if (!kansio.isEmpty() && t.raportti == puuttuvaRaportti && painike == 1)
                    d.grab().save(kansio + QStringLiteral("frmKarhue1Kirje-raportti.png"));
                d.cmdPeruuta->press();
            });
            nayta().mnuKarhue1kirje->choose();
            // An expectation still pending would mean that the message was not shown.
            EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
            EXPECT_TRUE(raportit.isEmpty());
            EXPECT_EQ(valilehti, t.valilehti);
            EXPECT_TRUE(kohdistus);
            EXPECT_EQ(tilaJalkeen, tilaEnnen);
        }
    }
    // Checked once after the six runs, 3 cases by 2 buttons, since a file left by one of them
    // would still be there.
    EXPECT_FALSE(vb::fileExists(ehdotettu));
    EXPECT_FALSE(vb::fileExists(puuttuvaRaportti));
    EXPECT_FALSE(QFile::exists(kirjeet()));
    EXPECT_FALSE(QFile::exists(raportti()));
    EXPECT_TRUE(forms::seams::started().isEmpty());
    EXPECT_EQ(tilat(), QStringList{"501|Null|Null|Null"});
}

TEST_F(Perintakirjeet, AnErrorWhileRecordingTheSecondRowLeavesEveryRowAsItWas)
{
    perittava("501", "1.3.2025", nullptr, nullptr);
    perittava("502", "1.3.2025", "1", nullptr);
    perittava("503", "1.3.2025", "2", "2");
    // The listener is given a row index that starts from 0, so 1 is the second row. The first row
    // has been through the recording by then, and the Nulls expected for 501 show that its change
    // was taken back.
    se_AsetaPerintaKirjausKuuntelija([](int rivi) {
        if (rivi == 1)
            vb::Err().Raise(3022);
    });
    aja(1);
    ASSERT_EQ(raportit.size(), 1);
    // The same call line is expected when a filter date is no date: both errors are reported from
    // the button's handler.
    EXPECT_EQ(raportit[0].kutsurivi, 5499);
    EXPECT_EQ(raportit[0].moduuli, QStringLiteral("frmKarhue1Kirje"));
    EXPECT_EQ(raportit[0].rutiini, QStringLiteral("cmdSuorita_Click"));
    EXPECT_EQ(tilat(), (QStringList{"501|Null|Null|Null", "502|1|Null|Null", "503|2|2|Null"}));
}

TEST_F(Perintakirjeet, AFilterDateThatIsNoDateEndsTheRunBeforeAnyFile)
{
    perittava("601", "1.3.2025", nullptr, nullptr);
    // Each case ticks a filter and gives it a text that is no date: February has no 31st, and the
    // quotes in the last text would alter a criterion if they got into one.
    const struct {
        const char* nimi;
        std::function<void(frmKarhue1Kirje&)> aseta;
    } tapaukset[] = {
        {"due from", [](frmKarhue1Kirje& d) { d.chkErapaivasta->setValue(1); d.txtErapaivasta->setText(QStringLiteral("31.2.2005")); }},
        {"due to", [](frmKarhue1Kirje& d) { d.chkErapaivasta->setValue(1); d.txtErapaivaan->setText(QStringLiteral("31.2.2005")); }},
        {"only on", [](frmKarhue1Kirje& d) { d.chkVainLaskupaiva->setValue(1); d.txtVainLaskupaiva->setText(QStringLiteral("31.2.2005")); }},
        {"not on", [](frmKarhue1Kirje& d) { d.chkEiLaskupaiva->setValue(1); d.txtEiLaskuPaiva->setText(QStringLiteral("x' OR '1'='1")); }},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        raportit.clear();
        forms::seams::setModalDriver(QStringLiteral("frmKarhue1Kirje"), [&](forms::Form& f) {
            auto& d = static_cast<frmKarhue1Kirje&>(f);
            d.ek.txtTiedosto->setText(kirjeet());
            d.txtPerintatoimistolleTD->setText(raportti());
            t.aseta(d);
            raportit.clear(); // the load's own listing ran with the saved filters
            d.cmdSuorita[1]->press();
            d.cmdPeruuta->press();
        });
        nayta().mnuKarhue1kirje->choose();
        ASSERT_EQ(raportit.size(), 1);
        EXPECT_EQ(raportit[0].kutsurivi, 5499);
        EXPECT_FALSE(QFile::exists(kirjeet()));
        EXPECT_FALSE(QFile::exists(raportti()));
        EXPECT_EQ(tilat(), QStringList{"601|Null|Null|Null"});
        // The form stays loaded after cancelling, and a state file restores saved filters at the
        // next load. Both are cleared away so that the next case starts without this one's bad
        // date.
        forms::Unload(forms::findForm(QStringLiteral("frmKarhue1Kirje")));
        QFile::remove(ohjelmaKansio() + QStringLiteral("karhue1kirje.oma"));
        QFile::remove(yritysKansio() + QStringLiteral("karhue1kirje.oma"));
    }
}

TEST_F(Perintakirjeet, HintsLineLengthAndRestoredFilterBoxes)
{
    // Written before the form is loaded, because the saved boxes are restored at that point.
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("karhue1kirje.oma"),
                     "chkErapaivasta = 1\r\ntxtErapaivasta = 1.1.2025\r\n");
    // Shown modeless here so that the focus moves as a user's would.
    auto& d = forms::get<frmKarhue1Kirje>();
    d.Show();
    QApplication::processEvents();
    {
        EXPECT_TRUE(d.txtErapaivasta->enabled());
        // The end date is not in the state file; its box is enabled because it follows the same
        // check box as the start date.
        EXPECT_TRUE(d.txtErapaivaan->enabled());
        EXPECT_FALSE(d.txtLaskusta->enabled());
        d.chkLaskusta->setValue(1);
        EXPECT_TRUE(d.txtLaskusta->enabled());
        EXPECT_TRUE(d.txtLaskuun->enabled());
        d.txtLaskusta->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(d.ek.lblAlaohje->caption(), QStringLiteral("Pienin laskunnumero, josta tulostetaan perintäkirje"));
        // A control on another tab takes the focus once its tab is chosen.
        d.SSTab1->setTab(frmKarhue1Kirje::TabEKirje);
        d.ek.txtSalasana->setFocus();
        QApplication::processEvents();
        EXPECT_TRUE(d.ek.lblAlaohje->caption().startsWith(QStringLiteral("Posti/Atkos antaa")));
        d.SSTab1->setTab(frmKarhue1Kirje::TabTekstit);
        d.txtPerintateksti[20]->setFocus();
        // Key presses instead of setText(), so that the length is followed as a user types: 57
        // characters of 94.
        forms::SendKeys(QString(57, u'x'), true);
        EXPECT_EQ(d.ek.lblAlaohje->caption(), QStringLiteral("Rivin pituus 57/94"));
        d.SSTab1->setTab(frmKarhue1Kirje::TabPerittavat);
        d.cmdPeruuta->press();
    }
}

// The tabs and the parts that follow the window's size, never below their
// minimums; a test screenshot of each tab goes to KOLVEK_KUVAT when set.
TEST_F(Perintakirjeet, TabsAndResizeMinimums)
{
    auto& d = forms::get<frmKarhue1Kirje>();
    d.Show();
    QApplication::processEvents();
    ASSERT_EQ(d.SSTab1->tabs(), 3);
    EXPECT_EQ(d.SSTab1->tabCaption(frmKarhue1Kirje::TabPerittavat), QStringLiteral("Perittävät"));
    EXPECT_EQ(d.SSTab1->tabCaption(frmKarhue1Kirje::TabTekstit), QStringLiteral("Tekstit ja leveydet"));
    EXPECT_EQ(d.SSTab1->tabCaption(frmKarhue1Kirje::TabEKirje), QStringLiteral("eKirje"));
    if (const QString kansio = qEnvironmentVariable("KOLVEK_KUVAT"); !kansio.isEmpty())
        for (int tab = 0; tab < 3; ++tab) {
            d.SSTab1->setTab(tab);
            QApplication::processEvents();
            d.grab().save(kansio + QStringLiteral("/frmKarhue1Kirje-%1.png").arg(tab));
        }
    struct Tapaus {
        int leveys, korkeus;
        int vinkkiYla, vinkkiLeveys, vaiLeveys, vaiKorkeus, gridLeveys, gridKorkeus;
    };
    // Where there is room, each width keeps a fixed distance to the window: 18000 - 165 = 17835
    // and 16000 - 165 = 15835 for the tabs. At 9000 that would give 8835, so the minimum 14655
    // holds. Width and height are limited apart from each other: the third case follows the edge
    // in width, while 8000 is too low and its heights stay as in the second.
    const Tapaus tapaukset[] = {
        {18000, 13000, 12040, 17775, 17835, 11935, 16875, 6415}, // every measure follows the edges
        {9000, 6000, 9600, 14500, 14655, 9495, 13695, 3975},     // all at their minimums
        {16000, 8000, 9600, 15775, 15835, 9495, 14875, 3975},    // wider but low
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.leveys);
        d.setClientSize(t.leveys, t.korkeus);
        QApplication::processEvents();
        // The tolerance of 15 leaves room for rounding to whole pixels.
        EXPECT_NEAR(d.ek.fraVinkki->top(), t.vinkkiYla, 15);
        EXPECT_NEAR(d.ek.fraVinkki->width(), t.vinkkiLeveys, 15);
        EXPECT_NEAR(d.SSTab1->width(), t.vaiLeveys, 15);
        EXPECT_NEAR(d.SSTab1->height(), t.vaiKorkeus, 15);
        EXPECT_NEAR(d.grid->width(), t.gridLeveys, 15);
        EXPECT_NEAR(d.grid->height(), t.gridKorkeus, 15);
    }
    d.cmdPeruuta->press();
}

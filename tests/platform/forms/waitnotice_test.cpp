// While a statement waits for another program's lock: the hourglass, the
// wait in the main window's title bar, the windows painted and the timers
// run, the keys held until the wait is over; everything as before once the
// lock is taken or the wait given up.

#include "platform/forms/waitnotice.h"

#include "lomaketesti.h"
#include "platform/forms/application.h"
#include "platform/forms/mdi.h"
#include "platform/forms/menu.h"
#include "platform/jet/database.h"
#include "platform/jet/sql/connection.h"
#include "platform/runtime/error.h"
#include "platform/runtime/waitnotice.h"
#include "support/lukonodotus.h"
#include "support/virheet.h"

#include <QApplication>
#include <QKeyEvent>

#include <functional>

namespace {

const QString Kieli = QStringLiteral(";LANGID=0x041D;CP=1252;COUNTRY=0");
const QString Otsikko = QStringLiteral("Kolvek Laskutus - Testi Oy");
const QString Odotus = QStringLiteral("Odotetaan, että toinen työasema vapauttaa tiedoston laskut.zeb…");

class frmPaa : public forms::MdiForm {
public:
    frmPaa() : MdiForm(QStringLiteral("frmMDI"))
    {
        setCaption(Otsikko);
        // With a menu bar a maximised child's buttons go in it and its
        // caption in the main window's title.
        (new forms::MenuItem(this, "mnuTiedosto"))->setCaption(QStringLiteral("&Tiedosto"));
    }
};

class frmLapsi : public forms::Form {
public:
    frmLapsi(const char* nimi, const char* otsikko) : Form(QString::fromLatin1(nimi))
    {
        setMdiChild(true);
        setCaption(QString::fromUtf8(otsikko));
    }
};

class frmAvoimet : public frmLapsi {
public:
    frmAvoimet() : frmLapsi("frmAvoimet", "Avoimet laskut") {}
};

class frmSuoritukset : public frmLapsi {
public:
    frmSuoritukset() : frmLapsi("frmSuoritukset", "Suoritukset") {}
};

class frmKortisto : public frmLapsi {
public:
    frmKortisto() : frmLapsi("frmKortisto", "Asiakaskortisto") {}
};

// Counts the key presses that reach a widget.
class Nappaimet : public QObject {
public:
    explicit Nappaimet(QObject* kohde) { kohde->installEventFilter(this); }
    int maara = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress)
            ++maara;
        return false;
    }
};

class Odotusilmoitus : public testtuki::LomakeTesti {
protected:
    void SetUp() override
    {
        LomakeTesti::SetUp();
        // The title bar joins a maximised child's caption with an en dash.
        forms::installFinnishTranslations();
    }
    void TearDown() override
    {
        jet::sql::Connection::setBusyTimeout(3000);
        jet::CloseAllDatabases();
        LomakeTesti::TearDown();
    }
    QString tiedosto() const { return yritysKansio() + QStringLiteral("laskut.zeb"); }
};

} // namespace

TEST_F(Odotusilmoitus, AWaitForAnotherProgramShowsTheHourglassAndItsCaptionKeepsPaintingAndPutsAllBack)
{
    if (const QString pidettava = testtuki::Lukonpitaja::lapsena(); !pidettava.isEmpty()) {
        // A write of the billing file, not committed.
        jet::Database db = jet::OpenDatabase(pidettava);
        jet::Transaction kesken(db);
        db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskunnumero) VALUES ('toinen')"));
        testtuki::Lukonpitaja::pida();
        kesken.Commit();
        return;
    }
    {
        jet::Database db = jet::CreateDatabase(tiedosto(), Kieli);
        db.Execute(QStringLiteral("CREATE TABLE Laskuotsikot (Laskunnumero TEXT (20))"));
    }
    jet::CloseAllDatabases();
    auto& paa = forms::get<frmPaa>();
    paa.setClientSize(9000, 6000);
    paa.Show();
    // The list the user works in, maximised: its caption is in the title.
    forms::get<frmAvoimet>().setWindowState(forms::vbMaximized);
    forms::get<frmAvoimet>().Show();
    forms::DoEvents();
    const QString lista = QStringLiteral(" – [Avoimet laskut]");
    ASSERT_EQ(paa.caption(), Otsikko + lista);

    for (const bool paastaa : {true, false}) {
        SCOPED_TRACE(paastaa ? "the other program lets go" : "the wait is given up");
        jet::sql::Connection::setBusyTimeout(paastaa ? 120000 : 3000);
        testtuki::Lukonpitaja toinen(tiedosto());
        ASSERT_TRUE(toinen.lukossa()) << toinen.tuloste().toStdString();
        // A key the program sent to itself just before the wait.
        Nappaimet nappaimet(&paa);
        QCoreApplication::postEvent(&paa, new QKeyEvent(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier));
        int nappaimiaOdottaessa = -1;
        testtuki::Odotusnakyma nakyma(
            paa,
            [&] {
                nappaimiaOdottaessa = nappaimet.maara;
                if (paastaa)
                    toinen.paasta();
            },
            testtuki::kuvaPolku(QStringLiteral("odotus"), paastaa ? QStringLiteral("tietokanta-vapautuu.png")
                                                                 : QStringLiteral("tietokanta-luovutetaan.png")));

        const int virhe = testtuki::virhe([&] {
            jet::Database oma = jet::OpenDatabase(tiedosto());
            oma.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskunnumero) VALUES ('oma')"));
        });
        EXPECT_TRUE(nakyma.ennallaan(Otsikko + lista)) << paa.caption().toStdString();
        toinen.loppuun();

        if (paastaa)
            EXPECT_EQ(virhe, 0);
        else
            EXPECT_TRUE(virhe == 3211 || virhe == 3212) << virhe;
        EXPECT_EQ(nakyma.otsikko, Odotus + lista);
        EXPECT_EQ(nakyma.osoitin, Qt::WaitCursor);
        EXPECT_GT(nakyma.maalauksia, 0) << "painted inside the wait";
        EXPECT_EQ(nappaimiaOdottaessa, 0) << "no key runs inside the wait";
        // The key comes once the program is back in its event loop.
        forms::DoEvents();
        EXPECT_EQ(nappaimet.maara, 1);
    }
    jet::Database db = jet::OpenDatabase(tiedosto());
    EXPECT_EQ(db.OpenRecordset(QStringLiteral("SELECT Count(*) FROM Laskuotsikot"))(0).Value().toLong(), 3);
}

// The title bar of the main window with a maximised child shows the child's
// caption after the main window's ("… – [Avoimet laskut]"). A wait's notice
// goes when the wait ends whatever the child windows did meanwhile, and
// waits inside one another may end in either order; a title the program set
// meanwhile stands.
TEST_F(Odotusilmoitus, TheNoticeGoesWhenTheWaitEndsWhateverTheChildWindowsDidMeanwhile)
{
    auto& paa = forms::get<frmPaa>();
    paa.setClientSize(9000, 6000);
    paa.Show();
    forms::installWaitNotice();
    vb::setWaitNoticeDelay(0);
    struct Palautus {
        ~Palautus()
        {
            forms::removeWaitNotice();
            vb::resetWaitNoticeDelay();
        }
    } palautus;
    const auto lapsineen = [](const QString& oma, const char* lapsi) {
        return lapsi ? oma + QStringLiteral(" – [") + QString::fromUtf8(lapsi) + QLatin1Char(']') : oma;
    };
    const QString Ulompi = vb::WaitNotice::caption(QStringLiteral("tiedoston YritysA.zeb"));
    const QString Sisempi = vb::WaitNotice::caption(QStringLiteral("laskunumerot"));
    const QString Laskuri = QStringLiteral("12 / 400");

    enum class Loppu { Yksin, SisempiEnsin, UlompiEnsin, Virheeseen };
    const struct {
        const char* nimi;
        std::function<void()> kesken; // inside the (inner) wait
        const char* lapsi;            // the active child's caption after it, nullptr for none shown
        bool ohjelmanOtsikko;         // the program set the main window's own title
    } tapaukset[] = {
        {"nothing else", [] {}, "Avoimet laskut", false},
        {"another child activated", [] { forms::get<frmSuoritukset>().Show(); }, "Suoritukset", false},
        {"a child opened", [] { forms::get<frmKortisto>().Show(); }, "Asiakaskortisto", false},
        {"the children closed",
         [] {
             forms::Unload(forms::get<frmAvoimet>());
             forms::Unload(forms::get<frmSuoritukset>());
         },
         nullptr, false},
        {"the child restored", [] { forms::get<frmAvoimet>().setWindowState(forms::vbNormal); }, nullptr, false},
        {"the child's caption changed",
         [] { forms::get<frmAvoimet>().setCaption(QStringLiteral("Avoimet laskut 31.12.")); }, "Avoimet laskut 31.12.",
         false},
        {"the program's counter", [&] { paa.setCaption(Laskuri); }, "Avoimet laskut", true},
    };
    for (const auto& t : tapaukset) {
        for (const auto& [loppu, loppuNimi] : {std::pair{Loppu::Yksin, "one wait"},
                                               std::pair{Loppu::SisempiEnsin, "the inner wait ends first"},
                                               std::pair{Loppu::UlompiEnsin, "the outer wait ends first"},
                                               std::pair{Loppu::Virheeseen, "both ended by an error"}}) {
            SCOPED_TRACE(std::string(t.nimi) + ", " + loppuNimi);
            for (forms::Form* f : forms::loadedForms()) {
                if (f->isMdiChild())
                    forms::Unload(f);
            }
            paa.setCaption(Otsikko);
            forms::get<frmSuoritukset>().setWindowState(forms::vbMaximized);
            forms::get<frmSuoritukset>().Show();
            forms::get<frmAvoimet>().Show();
            ASSERT_EQ(paa.caption(), lapsineen(Otsikko, "Avoimet laskut"));

            const QString lopuksi = lapsineen(t.ohjelmanOtsikko ? Laskuri : Otsikko, t.lapsi);
            if (loppu == Loppu::Virheeseen) {
                EXPECT_EQ(testtuki::virhe([&] {
                              vb::WaitNotice ulompi(QStringLiteral("tiedoston YritysA.zeb"));
                              ulompi.tick();
                              vb::WaitNotice sisempi(QStringLiteral("laskunumerot"));
                              sisempi.tick();
                              t.kesken();
                              vb::raise(3212);
                          }),
                          3212);
            } else {
                vb::WaitNotice ulompi(QStringLiteral("tiedoston YritysA.zeb"));
                ulompi.tick();
                EXPECT_EQ(paa.caption(), lapsineen(Ulompi, "Avoimet laskut"));
                if (loppu == Loppu::Yksin) {
                    t.kesken();
                } else {
                    vb::WaitNotice sisempi(QStringLiteral("laskunumerot"));
                    sisempi.tick();
                    t.kesken();
                    EXPECT_EQ(paa.caption(), lapsineen(t.ohjelmanOtsikko ? Laskuri : Sisempi, t.lapsi));
                    if (loppu == Loppu::UlompiEnsin) {
                        ulompi.end();
                        EXPECT_EQ(paa.caption(), lapsineen(t.ohjelmanOtsikko ? Laskuri : Sisempi, t.lapsi))
                            << "the inner wait goes on";
                    }
                }
            }
            EXPECT_EQ(paa.caption(), lopuksi);
            EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        }
    }
}

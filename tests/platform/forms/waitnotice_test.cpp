// While a statement waits for another program's lock: the hourglass, the
// wait in the main window's title bar, the windows painted and the timers
// run, the keys held until the wait is over; everything as before once the
// lock is taken or the wait given up.

#include "platform/forms/waitnotice.h"

#include "lomaketesti.h"
#include "platform/forms/application.h"
#include "platform/forms/mdi.h"
#include "platform/jet/database.h"
#include "platform/jet/sql/connection.h"
#include "platform/runtime/error.h"
#include "support/lukonodotus.h"
#include "support/virheet.h"

#include <QKeyEvent>

namespace {

const QString Kieli = QStringLiteral(";LANGID=0x041D;CP=1252;COUNTRY=0");
const QString Otsikko = QStringLiteral("Kolvek Laskutus - Testi Oy");
const QString Odotus = QStringLiteral("Odotetaan, että toinen työasema vapauttaa tiedoston laskut.zeb…");

class frmPaa : public forms::MdiForm {
public:
    frmPaa() : MdiForm(QStringLiteral("frmMDI")) { setCaption(Otsikko); }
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
    forms::DoEvents();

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
        EXPECT_TRUE(nakyma.ennallaan(Otsikko));
        toinen.loppuun();

        if (paastaa)
            EXPECT_EQ(virhe, 0);
        else
            EXPECT_TRUE(virhe == 3211 || virhe == 3212) << virhe;
        EXPECT_EQ(nakyma.otsikko, Odotus);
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

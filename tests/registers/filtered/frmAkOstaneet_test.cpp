// "Osakortistoon ostaneet" on a real customer card file and a real billing
// database: the buyers of the period replace the filtered set, each number
// bringing its first card; dates are checked; akostane.oma keeps the dates.

#include "registers/filtered/frmAkOstaneet.h"

#include "platform/forms/screen.h"
#include "platform/forms/seams.h"
#include "platform/runtime/dates.h"
#include "rajaustesti.h"
#include "shared/database/tietokannat.h"
#include "support/kaksiohjelmaa.h"
#include "support/laskutuskantatesti.h"

#include <QFile>

using namespace kolvek;

namespace {

// Card 100 twice (the first one counts), 200 once; 300 has none.
const QList<testtuki::Kortti> Ostajat = {
    {"Sata Oy", "33100 TAMPERE", "100", 5},
    {"Kaksisataa Oy", "20100 TURKU", "200", 0},
    {"Sata toinen", "00100 HELSINKI", "100", 0},
};

// The tests share three cards, a billing database of four invoices and a filtered set that already
// holds a row. They work the dialog through kayta, which runs a driver inside the modal window, or
// through jakso, which enters a period and presses OK. The results are then read back from the
// card file and from akostane.oma.
class AkOstaneet : public testtuki::RajausTesti {
protected:
    void SetUp() override
    {
        RajausTesti::SetUp();
        otaKayttoon(Ostajat);
        LaskutusTietokannanPolku = yritysKansio() + QStringLiteral("laskut.mdb");
        jet::Database db = jet::CreateDatabase(LaskutusTietokannanPolku, JetKieliasetus);
        testtuki::luoTaulu(db, QStringLiteral("Laskuotsikot"), testtuki::sarakkeet(testtuki::LASKUOTSIKOT));
        // Customer 100 has two January invoices, 200 has one in February, and 300 has one in
        // January but no card. A January run therefore meets three invoices and two numbers, yet
        // may bring a single card.
        const QList<QPair<const char*, const char*>> laskut = {
            {"5.1.2024", "100"}, {"20.1.2024", "100"}, {"10.2.2024", "200"}, {"15.1.2024", "300"}};
        int n = 0;
        for (const auto& [paiva, asiakas] : laskut)
            db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskunnumero, Päivämäärä, Asiakasnumero) "
                                      "VALUES (?, ?, ?)"),
                       {vb::Variant(QString::number(++n)), vb::Variant(QString::fromLatin1(paiva)),
                        vb::Variant(QString::fromLatin1(asiakas))});
        db.Close();
        // A set that every run replaces.
        jet::Database k = jet::OpenDatabase(kortisto);
        // The set starts with card 200, which has no January invoice. If a run added to the set
        // instead of replacing it, this row would remain beside the January buyers.
        k.Execute(QStringLiteral("INSERT INTO zzRajattu SELECT * FROM Asiakkaat WHERE Numero = '200'"));
        k.Close();
    }

    // Opens the dialog and runs the driver in it.
    void kayta(std::function<void(frmAkOstaneet&)> ohjain)
    {
        // Without this flag a dialog that never opened would skip the driver's checks and the test
        // would still pass.
        bool ajettu = false;
        // The driver has to be in place before Show, because a modal Show returns only once the
        // dialog is done.
        forms::seams::setModalDriver(QStringLiteral("frmAkOstaneet"), [&](forms::Form& f) {
            ajettu = true;
            ohjain(static_cast<frmAkOstaneet&>(f));
        });
        forms::get<frmAkOstaneet>().Show(forms::vbModal);
        EXPECT_TRUE(ajettu);
    }

    // Meant for dates that the dialog accepts, since it expects OK to close the window. Tests
    // where OK is refused or fails go through kayta and close the dialog themselves.
    void jakso(const QString& alku, const QString& loppu)
    {
        kayta([&](frmAkOstaneet& d) {
            d.txtAlku->setText(alku);
            d.txtLoppu->setText(loppu);
            d.cmdOK->press();
        });
        EXPECT_EQ(forms::findForm(QStringLiteral("frmAkOstaneet")), nullptr) << "OK unloads";
        EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
    }

    // The date messages end with the current date as CStr writes it, so the expected text is built
    // at run time.
    static QString tanaan() { return vb::CStr(vb::Variant::fromDate(vb::Date())); }

    // A file that cannot be opened gives an empty string, so a missing file shows up as a failed
    // comparison with the expected lines.
    QString tilatiedosto() const
    {
        QFile f(yritysKansio() + QStringLiteral("akostane.oma"));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
};

} // namespace

// The periods run one after another on the same set, so each case must also clear away what the
// one before it left.
TEST_F(AkOstaneet, TheBuyersOfThePeriodReplaceTheSetEachNumberWithItsFirstCard)
{
    struct Tapaus {
        const char* alku;
        const char* loppu;
        QStringList nimet;
    };
    // Both ends of the period count: 20.1.2024 to 20.1.2024 still finds the invoice of that day.
    // January gives one row although customer 100 bought twice and 300 has no card. A period
    // without invoices, or one whose end comes before its start, empties the set.
    const QList<Tapaus> tapaukset = {
        {"1.1.2024", "31.1.2024", {"Sata Oy"}},
        {"1.2.2024", "29.2.2024", {"Kaksisataa Oy"}},
        {"1.1.2024", "29.2.2024", {"Sata Oy", "Kaksisataa Oy"}},
        {"20.1.2024", "20.1.2024", {"Sata Oy"}},
        {"1.3.2024", "31.3.2024", {}},
        {"31.1.2024", "1.1.2024", {}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.alku);
        jakso(QString::fromLatin1(t.alku), QString::fromLatin1(t.loppu));
        EXPECT_EQ(nimet(), t.nimet);
    }
    // The last case left the set empty, so January is run again to have one row to compare with
    // its card.
    jakso(QStringLiteral("1.1.2024"), QStringLiteral("31.1.2024"));
    ASSERT_EQ(kaikki(QStringLiteral("zzRajattu")).size(), 1);
    EXPECT_EQ(kaikki(QStringLiteral("zzRajattu"))[0], kaikki(QStringLiteral("Asiakkaat"))[0])
        << "every column copied by position";
    EXPECT_EQ(tilatiedosto(), QStringLiteral("txtAlku = 1.1.2024\r\ntxtLoppu = 31.1.2024\r\n"));
    EXPECT_EQ(nimet(QStringLiteral("Asiakkaat")).size(), 3);
}

// One dialog stays open through the whole table of cases, because a refused OK must not unload it.
TEST_F(AkOstaneet, ADateThatIsNoDateIsAskedForAgainWithTodayAndTheSetStays)
{
    const QStringList ennen = kaikki(QStringLiteral("zzRajattu"));
    kayta([&](frmAkOstaneet& d) {
        struct Tapaus {
            const char* alku;
            const char* loppu;
            bool alkuVaarin;
        };
        // An entry is refused as a whole even when it begins with a proper date, as with the
        // trailing quote or the words after 31.1.2024. An empty field and a thirteenth month are
        // refused in the same way. One field is wrong at a time, so the message and the focus tell
        // which one was rejected.
        for (const Tapaus& t : {Tapaus{"abc", "31.1.2024", true}, Tapaus{"1.1.2024'", "31.1.2024", true},
                                Tapaus{"", "31.1.2024", true}, Tapaus{"1.1.2024", "31.13.2024", false},
                                Tapaus{"1.1.2024", "31.1.2024') OR ('1' = '1", false}}) {
            SCOPED_TRACE(t.alku);
            d.txtAlku->setText(QString::fromLatin1(t.alku));
            d.txtLoppu->setText(QString::fromLatin1(t.loppu));
            // The expectation is set before the press, since the message comes up while the press
            // is being handled.
            forms::seams::expectMessage((t.alkuVaarin ? QStringLiteral("Syötä alkupäivä esim. muodossa ")
                                                      : QStringLiteral("Syötä loppupäivä esim. muodossa "))
                                        + tanaan());
            d.cmdOK->press();
            EXPECT_TRUE(d.visible());
            EXPECT_EQ(d.activeControl(), t.alkuVaarin ? static_cast<forms::Control*>(d.txtAlku) : d.txtLoppu);
        }
        // The end field still holds the text of the last case, which is why that text is expected
        // in the saved file below.
        d.txtAlku->setText(QStringLiteral("abc"));
        d.cmdPeruuta->press();
    });
    EXPECT_EQ(kaikki(QStringLiteral("zzRajattu")), ennen);
    EXPECT_EQ(tilatiedosto(), QStringLiteral("txtAlku = abc\r\ntxtLoppu = 31.1.2024') OR ('1' = '1\r\n"))
        << "\"&Peruuta\" saves the dates too";
}

TEST_F(AkOstaneet, TheDatesOfTheLastUseComeBackWhenTheDialogOpens)
{
    jakso(QStringLiteral("1.2.2024"), QStringLiteral("29.2.2024"));
    kayta([&](frmAkOstaneet& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Osakortistoon ostaneet"));
        EXPECT_EQ(d.lblOhje->caption(), QStringLiteral("Syötä ajanjakso, jolla ostaneet viedään rajattuun osakortistoon"));
        EXPECT_EQ(d.lblAlku->caption(), QStringLiteral("Alkupäivä"));
        EXPECT_EQ(d.lblLoppu->caption(), QStringLiteral("Loppupäivä"));
        EXPECT_EQ(d.txtAlku->text(), QStringLiteral("1.2.2024"));
        EXPECT_EQ(d.txtLoppu->text(), QStringLiteral("29.2.2024"));
        // The picture is taken only when the environment variable names a folder; an ordinary run
        // writes none.
        const QString kansio = qEnvironmentVariable("KOLVEK_KUVAKANSIO");
        if (!kansio.isEmpty())
            forms::seams::screenshot(&d, kansio + QStringLiteral("/frmAkOstaneet.png"));
        // The end date is changed and the dialog is then cancelled. The new date must be saved,
        // while the set must remain the February one from the first run.
        d.txtLoppu->setText(QStringLiteral("31.3.2024"));
        d.cmdPeruuta->press();
    });
    EXPECT_EQ(tilatiedosto(), QStringLiteral("txtAlku = 1.2.2024\r\ntxtLoppu = 31.3.2024\r\n"));
    EXPECT_EQ(nimet(), QStringList{QStringLiteral("Kaksisataa Oy")});
}

TEST_F(AkOstaneet, ABillingDatabaseThatCannotBeReadIsReportedAndTheSetStaysAsItWas)
{
    const QStringList ennen = kaikki(QStringLiteral("zzRajattu"));
    // The path now names a file that was never created, so the failure comes when OK goes to the
    // invoices, after the dates have passed their check.
    LaskutusTietokannanPolku = yritysKansio() + QStringLiteral("puuttuu.mdb");
    kayta([&](frmAkOstaneet& d) {
        d.txtAlku->setText(QStringLiteral("1.1.2024"));
        d.txtLoppu->setText(QStringLiteral("31.1.2024"));
        d.cmdOK->press();
        // The report list is indexed on the next line, so its size is asserted first. The dialog
        // is still open after the error and has to be closed with cmdPeruuta.
        ASSERT_EQ(raportit.size(), 1);
        EXPECT_EQ(testtuki::raporttirivi(raportit[0]), QStringLiteral("110|frmAkOstaneet|cmdOK_Click"));
        EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
        d.cmdPeruuta->press();
    });
    EXPECT_EQ(kaikki(QStringLiteral("zzRajattu")), ennen);
}

// The test runs in two roles. The parent lends its folder to the two programs and waits for them,
// while each child takes the branch below and replaces the shared set again and again.
TEST_F(AkOstaneet, TwoProgramsReplacingTheSetAtOnceLeaveItWholeAtEveryLook)
{
    const QStringList tammikuu = {QStringLiteral("Sata Oy")};
    const QStringList alkuvuosi = {QStringLiteral("Sata Oy"), QStringLiteral("Kaksisataa Oy")};
    if (testtuki::KaksiOhjelmaa::lapsena()) {
        const QString yhteinen = testtuki::KaksiOhjelmaa::kansio();
        // SetUp has prepared files of the child's own, so the paths are turned to the shared
        // folder before the first round. Both the fixture's path and the program's path to the
        // card file must change.
        kortisto = yhteinen + QStringLiteral("asiakas.zoc");
        KortistoTietokanta = kortisto;
        LaskutusTietokannanPolku = yhteinen + QStringLiteral("laskut.mdb");
        const bool a = testtuki::KaksiOhjelmaa::rooli() == QLatin1String("A");
        testtuki::KaksiOhjelmaa::lahtoviiva();
        for (int i = testtuki::kierrokset(40); i > 0; --i) {
            // A writes January and B writes January to February, so a whole set is one of two
            // lists. An empty or half-written set matches neither and fails the round.
            OstaneetRajattuun(QStringLiteral("1.1.2024"), a ? QStringLiteral("31.1.2024") : QStringLiteral("29.2.2024"));
            const QStringList n = nimet();
            ASSERT_TRUE(n == tammikuu || n == alkuvuosi) << n.join(u',').toStdString();
        }
        return;
    }
    // The parent lets go of its database connections before the other programs start on the same
    // files.
    jet::CloseAllDatabases();
    testtuki::KaksiOhjelmaa ohjelmat(yritysKansio());
    ohjelmat.odota();
    // Either program may have written last, so both lists are accepted here as well.
    const QStringList n = nimet();
    EXPECT_TRUE(n == tammikuu || n == alkuvuosi) << n.join(u',').toStdString();
}

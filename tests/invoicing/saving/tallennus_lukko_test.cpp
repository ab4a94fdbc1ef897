// Saves while another workstation holds a file past the save's wait: the
// billing database in a long write (a ledger import), a card file in a long
// merge. Held before the invoice is stored, the billing database refuses the
// save in its own box, the invoice stays in the window and is saved once the
// lock is let go; a file held once the invoice is stored leaves the counters
// owed, and the next opening writes them. A card file the counters waited
// for while another workstation's field renaming put a new file in its
// place gets them in the new file. Never an error report.

#include "invoicing/saving/tallennus.h"

#include "invoicing/database/laskutuskanta.h"
#include "invoicing/newdata/uudettiedot.h"
#include "invoicing/numbers/numerolukko.h"
#include "invoicing/picklists/frmAsiakas.h"
#include "invoicing/picklists/poimintalistat.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/jet/sql/connection.h"
#include "platform/jet/writehold.h"
#include "platform/runtime/waitnotice.h"
#include "registers/cardfiles/kortistotiedosto.h"
#include "support/kayttajanoikeudet.h"
#include "tallennustesti.h"
#include "toinentyoasema.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <functional>

using namespace kolvek;
using namespace testtuki;

namespace {

class TallennusLukossa : public TallennusTesti {
protected:
    LyhytOdotus odotus;

    // Customer 100 and products 1 and 2 (10 in stock each) in the card
    // files; invoice 1 of two rows to customer 100 in the window.
    void kahdenRivinLasku()
    {
        kortit();
        ikkunaan();
    }
    void kortit()
    {
        lisaaAsiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
        for (const char* t : {"1", "2"})
            lisaaTuote(QString::fromLatin1(t), 10);
    }
    void ikkunaan()
    {
        rivi(QStringLiteral("1"), 1, 12.20);
        rivi(QStringLiteral("2"), 2, 24.40);
        summat(36.60, 36.60);
        asiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
        Ots1Tiedot[0][1] = vb::Variant(QStringLiteral("1"));
        Ots1Tiedot[3][1] = vb::Variant(QStringLiteral("15.3.2007"));
        LaskuaMuutettu = -1;
    }

    // The window's rows as "product/quantity", its header as the save reads
    // it.
    QStringList ikkunanRivit() const
    {
        QStringList t;
        jet::Recordset rs = lasku->datTuoterivit->Database().OpenRecordset(
            QStringLiteral("SELECT Tuotenumero, Määrä FROM Tuoterivit"), jet::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            t << rs(0).Value().toStringOr() + u'/' + rs(1).Value().toStringOr();
        return t;
    }
    QStringList otsikko() const
    {
        return {lasku->txtAsno->text(), LaskOsTiedot[0][1].toStringOr(), Ots1Tiedot[0][1].toStringOr(),
                Ots1Tiedot[3][1].toStringOr()};
    }

    // The counters of products 1 and 2 and of customer 100.
    QStringList laskurit() const
    {
        QStringList t;
        for (const char* tuoteNo : {"1", "2"})
            for (const char* s : {"Myyty kpl", "Myyty mk", "Varastossa kpl"})
                t << QString::number(tuote(QString::fromLatin1(tuoteNo), QString::fromLatin1(s)));
        t << QString::number(ostanut(QStringLiteral("100")))
          << QString::number(ostanut(QStringLiteral("100"), QStringLiteral("Ostanut kpl")));
        return t;
    }
    QStringList tuotelaskurit() const { return laskurit().mid(0, 6); }
    QStringList asiakaslaskurit() const { return laskurit().mid(6); }

    // The batches the billing database still owes the card files.
    int velkaa() const
    {
        if (!fe_OnkoTaulu(LaskutusTietokannanPolku, QStringLiteral("Kirjaamattomat")))
            return 0;
        QSet<QString> erat;
        for (jet::Recordset rs = jet::OpenDatabase(LaskutusTietokannanPolku)
                                     .OpenRecordset(QStringLiteral("SELECT Erä FROM Kirjaamattomat"), jet::dbOpenSnapshot);
             !rs.Eof(); rs.MoveNext())
            erat.insert(rs(0).Value().toStringOr());
        return int(erat.size());
    }
};

// Where the other workstation's lock meets the save before anything is
// stored: the billing database's write lock (its write still in memory), or
// the whole file (a long write that has gone to the file), which the number
// check reads first.
struct Torjunta {
    const char* nimi;
    Lukko lukko;
    // The lock's own words, before the save's.
    QString (*teksti)(const QString& tiedosto);
};

void PrintTo(const Torjunta& t, std::ostream* os)
{
    *os << t.nimi;
}

class Torjunnat : public TallennusLukossa, public ::testing::WithParamInterface<Torjunta> {};

TEST_P(Torjunnat, ARefusedSaveKeepsTheInvoiceInTheWindowAndSavesOnceTheLockIsLetGo)
{
    if (toisenaTyoasemana())
        return;

    kahdenRivinLasku();
    const QStringList rivit = ikkunanRivit();
    const QStringList ots = otsikko();
    ASSERT_EQ(rivit.size(), 2);

    ToinenTyoasema toinen(LaskutusTietokannanPolku, GetParam().lukko);
    toinen.lukitse();
    forms::seams::expectMessage(GetParam().teksti(QFileInfo(LaskutusTietokannanPolku).canonicalFilePath()) +
                                QStringLiteral("\n\nLaskua ei tallennettu. Tallenna se uudelleen hetken kuluttua."));
    TallennaLaskuValikostaNyt();
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_EQ(TallennusPeruttu, 0);
    EXPECT_EQ(ikkunanRivit(), rivit);
    EXPECT_EQ(otsikko(), ots);
    EXPECT_EQ(LaskuaMuutettu, -1);
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
    EXPECT_TRUE(raportit.isEmpty());

    toinen.vapauta();
    EXPECT_EQ(maara(QStringLiteral("Laskuotsikot")), 0);
    EXPECT_EQ(laskuri("lsno.oma"), "");
    forms::seams::expectMessage(QStringLiteral("Tyhjennetäänkö laskunsyöttöikkuna?"), forms::vbNo);
    TallennaLaskuValikostaNyt();
    EXPECT_EQ(maara(QStringLiteral("Laskuotsikot")), 1);
    EXPECT_EQ(lasku_(QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot")).toStringOr(), "1");
    EXPECT_EQ(lasku_(QStringLiteral("SELECT Asiakasnumero FROM Laskuotsikot")).toStringOr(), "100");
    EXPECT_EQ(maara(QStringLiteral("Tuoterivit")), 2);
    EXPECT_EQ(maara(QStringLiteral("Reskontra")), 1);
    EXPECT_EQ(laskurit(), QStringList({"1", "12.2", "9", "2", "24.4", "8", "36.6", "3"}));
    EXPECT_EQ(LaskuaMuutettu, 0);
    EXPECT_TRUE(raportit.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    TallennusLukossa, Torjunnat,
    ::testing::Values(Torjunta{"WhileAnotherWritesTheBillingDatabase", Lukko::Kirjoitus,
                               [](const QString& tiedosto) {
                                   return QStringLiteral("Tiedostoa '") + tiedosto +
                                          QStringLiteral("' ei voitu lukita: toinen käyttäjä käyttää sitä.");
                               }},
                      Torjunta{"WhileAnotherHasTheBillingDatabaseToItself", Lukko::Yksinomainen,
                               [](const QString&) {
                                   return QStringLiteral("Toinen käyttäjä on avannut tietokannan yksinomaiseen "
                                                         "käyttöön. Yritä uudelleen, kun tietokanta on vapaana.");
                               }}),
    [](const ::testing::TestParamInfo<Torjunta>& i) { return std::string(i.param.nimi); });

// The company folder and its files could not be written when the window
// opened the billing database: the save is refused in a box naming the
// folder, before anything is written, and the invoice stays in the window. Once the rights are back the next save goes in
// whole, without the database being opened again from the menu.
TEST_F(TallennusLukossa, AFolderWritableAgainTakesTheNextSaveWithoutOpeningTheDatabaseAgain)
{
    const KayttajanOikeudet kayttajana;
    kortit();
    LaskuaMuutettu = 0;
    forms::Unload(lasku);
    QApplication::processEvents();
    ASSERT_EQ(jet::sql::holdOn(LaskutusTietokannanPolku).handles, 0);
    const QStringList tiedostot = QDir(yritysKansio()).entryList(QDir::Files);
    const auto oikeudet = [&](bool kirjoittaa) {
        const QFile::Permissions luku = QFile::ReadOwner | (kirjoittaa ? QFile::WriteOwner : QFile::Permissions());
        for (const QString& t : tiedostot)
            QFile::setPermissions(yritysKansio() + t, luku);
        QFile::setPermissions(yritysKansio(), luku | QFile::ExeOwner);
    };
    // Given back however the test ends, or the folder could not be removed.
    struct Takaisin {
        std::function<void()> anna;
        ~Takaisin() { anna(); }
    } takaisin{[&] { oikeudet(true); }};
    oikeudet(false);
    lasku = &forms::get<frmLasku>();
    lasku->Show();
    ikkunaan();
    const QStringList rivit = ikkunanRivit();
    const QStringList ots = otsikko();

    forms::seams::expectMessage(QStringLiteral("Kansioon ") + QDir::cleanPath(YritysKansio) +
                                QStringLiteral(" ei ole kirjoitusoikeutta, eikä laskua tallennettu."));
    TallennaLaskuValikostaNyt();
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_TRUE(raportit.isEmpty()) << raportit.front().kuvaus.toStdString();
    EXPECT_EQ(ikkunanRivit(), rivit);
    EXPECT_EQ(otsikko(), ots);
    EXPECT_EQ(LaskuaMuutettu, -1);

    oikeudet(true);
    forms::seams::expectMessage(QStringLiteral("Tyhjennetäänkö laskunsyöttöikkuna?"), forms::vbNo);
    TallennaLaskuValikostaNyt();
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_TRUE(raportit.isEmpty()) << raportit.back().kuvaus.toStdString();
    EXPECT_EQ(maara(QStringLiteral("Laskuotsikot")), 1);
    EXPECT_EQ(lasku_(QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot")).toStringOr(), "1");
    EXPECT_EQ(maara(QStringLiteral("Tuoterivit")), 2);
    EXPECT_EQ(maara(QStringLiteral("Reskontra")), 1);
    EXPECT_EQ(laskurit(), QStringList({"1", "12.2", "9", "2", "24.4", "8", "36.6", "3"}));
    EXPECT_EQ(laskuri("lsno.oma"), "1");
    EXPECT_EQ(LaskuaMuutettu, 0);
}

// Something else than a lock at the company's number lock's name: a folder
// with files in it is told in a box naming it (no report), the invoice stays
// in the window and the folder as it was; a link there, to a file outside
// the company, is replaced by the program's own lock and the save goes in,
// the file it named unchanged byte for byte.
TEST_F(TallennusLukossa, SomethingElseAtTheNumberLocksNameIsToldOrReplacedAndWhatItNamesIsLeft)
{
    kahdenRivinLasku();
    const QStringList rivit = ikkunanRivit();
    const QStringList ots = otsikko();
    const QString lukko = fe_Numerolukko() + QStringLiteral(".lock");
    ASSERT_TRUE(QDir().mkpath(lukko));
    const QString omaTiedosto = kirjoitaTiedosto(lukko + QStringLiteral("/oma.txt"), "käyttäjän oma");

    forms::seams::expectMessage(QStringLiteral("Lukkotiedoston paikalla on kansio, jossa on tiedostoja: ") + lukko);
    TallennaLaskuValikostaNyt();
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_EQ(ikkunanRivit(), rivit);
    EXPECT_EQ(otsikko(), ots);
    EXPECT_EQ(LaskuaMuutettu, -1);
    EXPECT_EQ(maara(QStringLiteral("Laskuotsikot")), 0);
    EXPECT_EQ(lueTiedosto(omaTiedosto), QByteArray("käyttäjän oma"));

    ASSERT_TRUE(QDir(lukko).removeRecursively());
    const QByteArray muistio = "Ulkopuolinen tiedosto, ei yrityksen.\n";
    const QString muualla = kirjoitaTiedosto(tilapaisKansio() + QStringLiteral("muualla/muistio.txt"), muistio);
    ASSERT_TRUE(QFile::link(muualla, lukko));
    forms::seams::expectMessage(QStringLiteral("Tyhjennetäänkö laskunsyöttöikkuna?"), forms::vbNo);
    TallennaLaskuValikostaNyt();
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_EQ(maara(QStringLiteral("Laskuotsikot")), 1);
    EXPECT_EQ(laskuri("lsno.oma"), "1");
    EXPECT_EQ(LaskuaMuutettu, 0);
    EXPECT_EQ(lueTiedosto(muualla), muistio);
    EXPECT_EQ(QDir(tilapaisKansio() + QStringLiteral("muualla")).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("muistio.txt")});
}

// A file another workstation keeps from the counters once the invoice is
// stored: the customer card file in a merge from before the save (its pick
// list read again after the save too), or the billing database taken by
// another's long write just after the save's commit, to itself or still
// letting others read it.
struct Velka {
    const char* nimi;
    bool asiakaskortisto;
    Lukko lukko;
    // What reached the card files by the save: product and customer
    // counters.
    bool tuotteet, asiakas;
};

void PrintTo(const Velka& v, std::ostream* os)
{
    *os << v.nimi;
}

class Velat : public TallennusLukossa, public ::testing::WithParamInterface<Velka> {};

TEST_P(Velat, CountersKeptFromTheirFilesAreLeftOwedWithoutAReportAndWrittenOnceAtTheNextOpening)
{
    if (toisenaTyoasemana())
        return;
    const Velka& v = GetParam();

    kahdenRivinLasku();
    const QStringList ennen = laskurit();
    ToinenTyoasema toinen(v.asiakaskortisto ? asiakaskortisto() : LaskutusTietokannanPolku, v.lukko);
    if (v.asiakaskortisto) {
        frmAsiakas& lista = forms::get<frmAsiakas>();
        AvaaPoimintalista(*lista.datAsiakas, *lista.grdAsiakas, asiakaskortisto(), QStringLiteral("Asiakkaat"));
        UudistaAsiakaslista.aseta(UudistaAsiakaslistaPaikallaan);
        toinen.lukitse();
    } else {
        // Called just after the commit, before the counters.
        TallennaUudetTuotteet.aseta([&](const std::optional<QString>&) { toinen.lukitse(); });
    }

    forms::seams::expectMessage(QStringLiteral("Tyhjennetäänkö laskunsyöttöikkuna?"), forms::vbNo);
    TallennaLaskuValikostaNyt();
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_EQ(LaskuaMuutettu, 0);

    toinen.vapauta();
    EXPECT_EQ(maara(QStringLiteral("Laskuotsikot")), 1);
    EXPECT_EQ(laskuri("lsno.oma"), "1");
    const QStringList kaikki = {"1", "12.2", "9", "2", "24.4", "8", "36.6", "3"};
    EXPECT_EQ(tuotelaskurit(), (v.tuotteet ? kaikki : ennen).mid(0, 6));
    EXPECT_EQ(asiakaslaskurit(), (v.asiakas ? kaikki : ennen).mid(6));
    EXPECT_EQ(velkaa(), 1);
    // The opening, as the period list makes it.
    ASSERT_TRUE(LisaaKentatOtsikoihinNyt());
    EXPECT_EQ(laskurit(), kaikki);
    EXPECT_EQ(velkaa(), 0);
    // Each stock change logged once.
    EXPECT_EQ(loki.size(), 2);
    EXPECT_TRUE(raportit.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    TallennusLukossa, Velat,
    ::testing::Values(Velka{"CustomerCardFileInAMerge", true, Lukko::Yksinomainen, true, false},
                      Velka{"BillingDatabaseToAnotherJustAfterTheCommit", false, Lukko::Yksinomainen, false, false},
                      Velka{"BillingDatabaseWrittenByAnotherJustAfterTheCommit", false, Lukko::Kirjoitus, true, true}),
    [](const ::testing::TestParamInfo<Velka>& i) { return std::string(i.param.nimi); });

// Another workstation's field renaming as the save meets it: the renaming
// holds the card file's write lock, and once the save waits for it puts a
// new file of the same cards in its place and lets go.
class Nimeaminen : public vb::WaitNoticeHandler {
public:
    explicit Nimeaminen(const QString& kortisto) : m_kortisto(kortisto), m_pito(kortisto)
    {
        vb::setWaitNoticeDelay(0);
        m_ennen = vb::waitNoticeHandler();
        vb::setWaitNoticeHandler(this);
    }
    ~Nimeaminen() override
    {
        vb::setWaitNoticeHandler(m_ennen);
        vb::resetWaitNoticeDelay();
    }
    Nimeaminen(const Nimeaminen&) = delete;
    Nimeaminen& operator=(const Nimeaminen&) = delete;

    void show(const vb::WaitNotice*, const QString& otsikko) override
    {
        if (korvattu || !otsikko.contains(QFileInfo(m_kortisto).fileName()))
            return;
        const QString uusi = m_kortisto + QStringLiteral(".uusi");
        se_KopioiKortisto(m_kortisto, uusi);
        se_KorvaaKortistoUudella(uusi, m_kortisto, {});
        m_pito.Release();
        korvattu = true;
    }
    void keepAlive() override {}
    void hide(const vb::WaitNotice*) override {}

    bool korvattu = false;

private:
    QString m_kortisto;
    jet::WriteHold m_pito;
    vb::WaitNoticeHandler* m_ennen = nullptr;
};

// The customer counters wait for the renaming's lock and then meet the new
// file: the card file is opened again and they go in there, the invoice
// stands, and nothing is told or owed.
TEST_F(TallennusLukossa, CountersThatWaitedForACardFileBeingReplacedGoIntoTheNewFile)
{
    kahdenRivinLasku();
    {
        Nimeaminen nimeaminen(asiakaskortisto());
        forms::seams::expectMessage(QStringLiteral("Tyhjennetäänkö laskunsyöttöikkuna?"), forms::vbNo);
        TallennaLaskuValikostaNyt();
        EXPECT_TRUE(nimeaminen.korvattu);
    }
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_EQ(maara(QStringLiteral("Laskuotsikot")), 1);
    EXPECT_EQ(laskurit(), QStringList({"1", "12.2", "9", "2", "24.4", "8", "36.6", "3"}));
    EXPECT_EQ(velkaa(), 0);
    EXPECT_EQ(LaskuaMuutettu, 0);
    EXPECT_TRUE(raportit.isEmpty());
}

} // namespace

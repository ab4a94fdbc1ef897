// The DOS ledger imports from the open-invoices window's File menu: the
// open items (.res) and the paid items (.mak), each file in whole or not at
// all, with the payment vouchers of "suortosn.oma".

#include "payments/imports/dosreskontra.h"

#include "invoicing/numbers/numerolaskuri.h"
#include "invoicing/saving/katkaistava.h"
#include "ledger/model/rsyleiset.h"

#include "ledger/mainwindow/avoimettesti.h"
#include "platform/forms/menu.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/forms/seams.h"
#include "platform/runtime/textfile.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "support/kaksiohjelmaa.h"
#include "support/kansiot.h"
#include "support/lapsiohjelma.h"
#include "support/tiedostokoko.h"

#include <QFile>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSet>
#include <cstdio>
#include <sqlite3.h>

using namespace kolvek;

namespace {

const QStringList Sarakkeet{QStringLiteral("Asiakasnumero"), QStringLiteral("Laskunnumero"),
                            QStringLiteral("Laskun pvm"), QStringLiteral("Eräpäivä"), QStringLiteral("Laskutettu mk"),
                            QStringLiteral("Avoinna mk"), QStringLiteral("Tila"), QStringLiteral("Istunto")};
const QStringList Maksusarakkeet{QStringLiteral("Laskunnumero"), QStringLiteral("Laskutettu mk"),
                                 QStringLiteral("Avoinna mk"), QStringLiteral("Tila"),
                                 QStringLiteral("Viimeisin suorituspäivä"), QStringLiteral("Viimeisin suoritus mk"),
                                 QStringLiteral("Suoritusta mk"), QStringLiteral("Kassa-alea mk"),
                                 QStringLiteral("Viimeisin suoritus numero"), QStringLiteral("Kassa-ale tili"),
                                 QStringLiteral("Pankkitili"), QStringLiteral("Suorituksen tositenumero")};

// A paid item: the open item's 35 columns, the payment date, the payment
// and the cash discount.
QString maksettu(int numero, const QString& maksu = QStringLiteral("   100,00"),
                 const QString& ale = QStringLiteral("     0,00"))
{
    return QStringLiteral("2002") + QString::number(numero).rightJustified(6, u'0') +
           QStringLiteral("01.03.2415.03.24   100,0010.03.24") + maksu + ale;
}

class DOSreskontra : public testtuki::AvoimetTesti {
protected:
    void SetUp() override
    {
        AvoimetTesti::SetUp();
        se_KytkeDOSreskontra();
        se_IniKirjoita(yritysKansio() + QStringLiteral("rsperus.oma"), QString(), QStringLiteral("KASSA-ALETILI"),
                       QStringLiteral("3500"));
        se_IniKirjoita(yritysKansio() + QStringLiteral("rsperus.oma"), QString(), QStringLiteral("MAKSUTILI"),
                       QStringLiteral("1910"));
        tositteet(QStringLiteral("41"));
        nayta();
    }

    void tositteet(const QString& viimeisin) { vb::writeLines(yritysKansio() + QStringLiteral("suortosn.oma"), {viimeisin}); }
    QString tositteet() { return vb::readLines(yritysKansio() + QStringLiteral("suortosn.oma")).value(0); }

    QString tiedosto(const QString& nimi, const QStringList& rivit)
    {
        const QString polku = tilapaisKansio() + nimi;
        vb::writeLines(polku, rivit);
        return polku;
    }

    // The menu item chosen and its dialog answered with the file.
    void tuo(forms::MenuItem* kohta, const QString& polku)
    {
        forms::seams::nextFile(polku);
        kohta->choose();
    }
    void tuoAvoimet(const QString& polku) { tuo(ikkuna().mnuTiedostoYhdistaDOSres, polku); }
    void tuoMaksetut(const QString& polku) { tuo(ikkuna().mnuTiedostoYhdistaDOSmak, polku); }

    QStringList sarake(const QString& nimi) { return reskontra({nimi}); }

    // The file imported and refused whole: no row added, the voucher file
    // as it was, and the import's own report the only one.
    void tuoTuloksetta(bool maksetut, const QString& polku)
    {
        if (maksetut)
            tuoMaksetut(polku);
        else
            tuoAvoimet(polku);
        EXPECT_TRUE(sarake(QStringLiteral("Laskunnumero")).isEmpty());
        EXPECT_EQ(tositteet(), QStringLiteral("41"));
        ASSERT_EQ(raportit.size(), 1);
        EXPECT_EQ(testtuki::raporttirivi(raportit[0]),
                  maksetut ? QStringLiteral("242|frmAvoimetLaskut|mnuTiedostoYhdistaDOSmak_Click")
                           : QStringLiteral("243|frmAvoimetLaskut|mnuTiedostoYhdistaDOSres_Click"));
        raportit.clear();
    }

    // Ends the insert of the ledger row of the invoice number with an error
    // from the file itself.
    void estaLisays(const char* laskunnumero)
    {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(ReskontraTietokanta).constData(), &h), SQLITE_OK);
        const std::string sql = std::string("CREATE TRIGGER esto BEFORE INSERT ON Reskontra WHEN NEW.Laskunnumero = '") +
                                laskunnumero + "' BEGIN SELECT RAISE(ABORT, 'esto'); END";
        EXPECT_EQ(sqlite3_exec(h, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(h);
    }
    void salliLisays()
    {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(ReskontraTietokanta).constData(), &h), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(h, "DROP TRIGGER esto", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(h);
    }
};

TEST_F(DOSreskontra, AnOpenItemLineAddsAnOpenInvoiceThroughItsDialog)
{
    const QString polku = tiedosto(QStringLiteral("Vanha.RES"), {QStringLiteral("100100012301.02.2415.02.24 1 234,50")});
    tuoAvoimet(polku);

    EXPECT_EQ(reskontra(Sarakkeet), QStringList{QStringLiteral("1001|123|01.02.24|15.02.24|1234,5|1234,5|1|Null")});
    EXPECT_EQ(sarake(QStringLiteral("Vapaa teksti")),
              QStringList{QStringLiteral("Luettu DOS-tiedostosta ") + polku.toLower()});
    EXPECT_EQ(reskontra({QStringLiteral("Viimeisin suoritus numero"), QStringLiteral("Suorituksen tositenumero"),
                         QStringLiteral("Pankkitili")}),
              QStringList{QStringLiteral("Null|Null|Null")});
    EXPECT_EQ(tositteet(), QStringLiteral("41"));
    // The open-invoices view is built again with the new invoice.
    EXPECT_EQ(ikkuna().datAvoimetLaskut->Recordset().RecordCount(), 1);
    EXPECT_EQ(nykyinen("zLaskunnumero"), QStringLiteral("123"));
    if (const QString kuvat = testtuki::kuvaKansio(QStringLiteral("dosreskontra")); !kuvat.isEmpty()) {
        EXPECT_TRUE(forms::seams::screenshot(&ikkuna(), kuvat + QStringLiteral("avoimet.png")));
    }

    const QList<forms::seams::DialogShown> d = forms::seams::dialogsShown();
    ASSERT_EQ(d.size(), 1);
    EXPECT_EQ(d[0].kind, QStringLiteral("open"));
    EXPECT_EQ(d[0].title, QStringLiteral("Avaa DOS-reskontratiedosto"));
    EXPECT_EQ(d[0].filter, QStringLiteral("DOS-reskontratiedostot (*.res)|*.res||"));
    EXPECT_EQ(d[0].defaultExt, QStringLiteral("res"));
    EXPECT_EQ(d[0].flags, 4100);
    EXPECT_EQ(d[0].initDir, OhjelmaKansio);
    EXPECT_TRUE(d[0].fileName.isEmpty());
}

TEST_F(DOSreskontra, TheColumnsOfAnOpenItemAreReadAsTheyStand)
{
    struct Tapaus {
        const char* rivi;
        const char* tulos;   // Asiakasnumero|Laskunnumero|Laskutettu mk
    };
    const Tapaus tapaukset[] = {
        {"100100012301.02.2415.02.24     1,00", "1001|123|1"},
        {"1001   12301.02.2415.02.24  1 234,5", "1001|123|1234,5"},
        {"1001abcdef01.02.2415.02.24      -50", "1001|0|-50"},
        {"12  00004501.02.2415.02.24      9,90", "12  |45|9,9"},
        {"100200004601.02.2415.02.24     7.25 ja muuta", "1002|46|7,25"},
    };
    QStringList rivit;
    for (const Tapaus& t : tapaukset)
        rivit << QString::fromLatin1(t.rivi);
    tuoAvoimet(tiedosto(QStringLiteral("sarakkeet.res"), rivit));

    const QStringList tulos = reskontra({QStringLiteral("Asiakasnumero"), QStringLiteral("Laskunnumero"),
                                         QStringLiteral("Laskutettu mk")});
    ASSERT_EQ(tulos.size(), int(std::size(tapaukset)));
    for (qsizetype i = 0; i < tulos.size(); ++i)
        EXPECT_EQ(tulos[i], QString::fromLatin1(tapaukset[i].tulos)) << tapaukset[i].rivi;
}

TEST_F(DOSreskontra, TwoPaidItemsTakeTheNextTwoVouchersAndLeaveTheLastInTheFile)
{
    const QString polku = tiedosto(QStringLiteral("maksetut.mak"),
                                   {maksettu(7, QStringLiteral("    97,00"), QStringLiteral("     3,00")), maksettu(8)});
    tuoMaksetut(polku);

    EXPECT_EQ(reskontra(Maksusarakkeet),
              (QStringList{QStringLiteral("7|100|0|3|10.03.24|97|97|3|1|3500|1910|42"),
                           QStringLiteral("8|100|0|3|10.03.24|100|100|0|1|3500|1910|43")}));
    EXPECT_EQ(tositteet(), QStringLiteral("43"));
    EXPECT_EQ(sarake(QStringLiteral("Istunto")), (QStringList{QStringLiteral("Null"), QStringLiteral("Null")}));
    const QList<forms::seams::DialogShown> d = forms::seams::dialogsShown();
    ASSERT_EQ(d.size(), 1);
    EXPECT_EQ(d[0].title, QStringLiteral("Avaa maksettujen DOS-tiedosto"));
    EXPECT_EQ(d[0].filter, QStringLiteral("Maksettujen DOS-tiedostot (*.mak)|*.mak||"));
    EXPECT_EQ(d[0].defaultExt, QStringLiteral("mak"));
    EXPECT_EQ(d[0].flags, 4100);
    // Paid invoices are not open.
    EXPECT_EQ(ikkuna().datAvoimetLaskut->Recordset().RecordCount(), 0);
}

// An import of paid items stopped (the program killed) after its commit,
// where the voucher file was once written: its vouchers are counted, and
// the next import, of another workstation, gives none of them again.
TEST_F(DOSreskontra, APaidItemImportStoppedAfterItsCommitLeavesNoVoucherToBeGivenAgain)
{
    if (const QString kansio = testtuki::katkaistavana(); !kansio.isEmpty()) {
        YritysKansio = kansio;
        ReskontraTietokanta = YritysKansio + QStringLiteral("laskut.zeb");
        se_AsetaTositteidenKirjauksenKuuntelija([] { testtuki::odotaTappoa(); });
        tuoMaksetut(tiedosto(QStringLiteral("a.mak"), {maksettu(1), maksettu(2)}));
        ADD_FAILURE() << "the import was not stopped";
        return;
    }
    testtuki::tapaKunOdottaa(yritysKansio());
    EXPECT_EQ(sarake(QStringLiteral("Suorituksen tositenumero")), (QStringList{QStringLiteral("42"), QStringLiteral("43")}));
    tuoMaksetut(tiedosto(QStringLiteral("b.mak"), {maksettu(3), maksettu(4)}));
    const QStringList t = sarake(QStringLiteral("Suorituksen tositenumero"));
    EXPECT_EQ(t.size(), 4);
    EXPECT_EQ(QSet<QString>(t.begin(), t.end()).size(), 4) << t.join(u' ').toStdString();
    EXPECT_EQ(tositteet(), QStringLiteral("45"));
    EXPECT_TRUE(raportit.isEmpty());
}

// A voucher file that cannot be written (a full disk) imports nothing, told
// in one box naming it; so does one the program cannot count from.
TEST_F(DOSreskontra, AVoucherFileThatCannotBeWrittenOrCountedImportsNothing)
{
    const QString polku = tiedosto(QStringLiteral("maksetut.mak"), {maksettu(1), maksettu(2)});
    se_AsetaLaskurinKirjoituksenKaari([](const std::function<void()>& kirjoitus) {
        const testtuki::TiedostokokoRaja taysi(1);
        kirjoitus();
    });
    const auto pois = qScopeGuard([] { se_AsetaLaskurinKirjoituksenKaari({}); });
    const qsizetype alku = forms::seams::shownBoxes().size();
    forms::seams::expectMessage(QStringLiteral("Suoritusten tositenumeroiden laskuria ei voitu päivittää."));
    tuoMaksetut(polku);
    EXPECT_EQ(forms::seams::shownBoxes().size() - alku, 1);
    EXPECT_TRUE(sarake(QStringLiteral("Laskunnumero")).isEmpty());
    EXPECT_EQ(tositteet(), QStringLiteral("41"));
    se_AsetaLaskurinKirjoituksenKaari({});

    tositteet(QStringLiteral("1E400"));
    forms::seams::expectMessage(yritysKansio() + QStringLiteral("suortosn.oma"));
    tuoMaksetut(polku);
    EXPECT_EQ(forms::seams::shownBoxes().size() - alku, 2);
    EXPECT_TRUE(sarake(QStringLiteral("Laskunnumero")).isEmpty());
    EXPECT_EQ(tositteet(), QStringLiteral("1E400"));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(DOSreskontra, ImportingTwiceAddsTwiceWithNewIdentifiersAndVouchers)
{
    avoin(QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("Aalto Oy"), QStringLiteral("1001"),
          QStringLiteral("5"), 10, 10);
    const QString polku = tiedosto(QStringLiteral("maksetut.mak"), {maksettu(1), maksettu(2)});
    tuoMaksetut(polku);
    tuoMaksetut(polku);

    EXPECT_EQ(sarake(QStringLiteral("Suorituksen tositenumero")),
              (QStringList{QStringLiteral("Null"), QStringLiteral("42"), QStringLiteral("43"), QStringLiteral("44"),
                           QStringLiteral("45")}));
    EXPECT_EQ(tositteet(), QStringLiteral("45"));
    EXPECT_EQ(sarake(QStringLiteral("Laskuntunniste")),
              (QStringList{QStringLiteral("20"), QStringLiteral("21"), QStringLiteral("22"), QStringLiteral("23"),
                           QStringLiteral("24")}));
    EXPECT_EQ(sarake(QStringLiteral("Reskontratunniste")),
              (QStringList{QStringLiteral("30"), QStringLiteral("31"), QStringLiteral("32"), QStringLiteral("33"),
                           QStringLiteral("34")}));
}

// An error on the fifth line leaves the ledger and the voucher file as they
// were, so the mended file can be imported again without doubles.
TEST_F(DOSreskontra, AnErrorOnTheFifthLineAddsNothing)
{
    for (const bool maksetut : {false, true}) {
        SCOPED_TRACE(maksetut ? "mak" : "res");
        QStringList rivit;
        for (int i = 1; i <= 6; ++i)
            rivit << maksettu(i);
        const QString polku = tiedosto(QStringLiteral("virhe.txt"), rivit);
        estaLisays("5");
        tuoTuloksetta(maksetut, polku);

        salliLisays();
        if (maksetut)
            tuoMaksetut(polku);
        else
            tuoAvoimet(polku);
        EXPECT_EQ(sarake(QStringLiteral("Laskunnumero")).size(), 6);
        EXPECT_EQ(tositteet(), QString::fromLatin1(maksetut ? "47" : "41"));
        jet::OpenDatabase(ReskontraTietokanta).Execute(QStringLiteral("DELETE FROM Reskontra"));
    }
}

// A damaged file whose amount column is not a whole amount (a line cut
// short, letters, a number the DOS program never wrote), or whose invoice
// number is beyond any number, is refused whole, naming the line as the
// file counts it, blank lines included, and the column; before, its
// amounts were stored as whatever yleisVal made of them, and such an
// invoice number ended the import in an error report.
TEST_F(DOSreskontra, ANumberColumnThatCannotBeTakenRefusesTheFileNamingItsLineAndColumn)
{
    const QString avoin = QStringLiteral("100100000201.02.2415.02.24");
    const struct {
        bool maksetut;
        QString rivi;
        const char* vika;
    } tapaukset[] = {
        // "1 234,50" cut short, stored as 12 before.
        {false, avoin + QStringLiteral(" 1 2"), "laskun summa (sarakkeet 27-35) ei ole kokonainen rahamäärä: \"1 2\""},
        // A payment of 100,00 cut to 10.
        {true, maksettu(2).left(48), "suoritus (sarakkeet 44-52) ei ole kokonainen rahamäärä: \"10\""},
        {false, avoin + QStringLiteral("   abc,de"), "laskun summa (sarakkeet 27-35) ei ole kokonainen rahamäärä: \"abc,de\""},
        {false, avoin + QStringLiteral("      1 2"), "laskun summa (sarakkeet 27-35) ei ole kokonainen rahamäärä: \"1 2\""},
        {false, avoin + QStringLiteral("         "), "laskun summa (sarakkeet 27-35) ei ole kokonainen rahamäärä: \"\""},
        {false, avoin, "laskun summa (sarakkeet 27-35) ei ole kokonainen rahamäärä: \"\""},
        {true, maksettu(2, QStringLiteral("   1E+309")), "suoritus (sarakkeet 44-52) ei ole kokonainen rahamäärä: \"1E+309\""},
        {true, maksettu(2, QStringLiteral("   100,00"), QStringLiteral("  100,00-")),
         "kassa-alennus (sarakkeet 53-61) ei ole kokonainen rahamäärä: \"100,00-\""},
        {false, QStringLiteral("10011E+30901.02.2415.02.24     10,00"),
         "laskunnumero (sarakkeet 5-10) on liian suuri luvuksi: \"1E+309\""},
        {true, QStringLiteral("2002-9D309") + maksettu(2).mid(10),
         "laskunnumero (sarakkeet 5-10) on liian suuri luvuksi: \"-9D309\""},
        // The invoice number is told before an amount of the same line.
        {false, QStringLiteral("1001 2E308") + avoin.mid(10),
         "laskunnumero (sarakkeet 5-10) on liian suuri luvuksi: \"2E308\""},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.rivi.toStdString());
        const QString polku = tiedosto(QStringLiteral("vaurio.txt"), {maksettu(1), QString(), t.rivi, maksettu(3)});
        forms::seams::expectMessage(QStringLiteral("Tiedoston ") + polku + QStringLiteral(" rivillä 3 ") +
                                    QString::fromUtf8(t.vika) +
                                    QStringLiteral(".\nTiedosto voi olla vioittunut. Reskontraan ei lisätty mitään."));
        if (t.maksetut)
            tuoMaksetut(polku);
        else
            tuoAvoimet(polku);
        EXPECT_TRUE(sarake(QStringLiteral("Laskunnumero")).isEmpty());
        EXPECT_EQ(tositteet(), QStringLiteral("41"));
        EXPECT_TRUE(raportit.isEmpty());
        EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
    }
    const QList<forms::seams::ShownBox> ruudut = forms::seams::shownBoxes();
    ASSERT_FALSE(ruudut.isEmpty());
    EXPECT_EQ(ruudut.front().title, QStringLiteral("Yhdistä DOS-avoimet"));
    EXPECT_EQ(ruudut.front().buttons, forms::vbExclamation);
    EXPECT_EQ(ruudut[1].title, QStringLiteral("Yhdistä DOS-maksetut"));
}

TEST_F(DOSreskontra, NoFileChosenChangesNothing)
{
    forms::seams::nextCancel();
    ikkuna().mnuTiedostoYhdistaDOSmak->choose();
    EXPECT_TRUE(sarake(QStringLiteral("Laskunnumero")).isEmpty());
    EXPECT_EQ(tositteet(), QStringLiteral("41"));
}

TEST_F(DOSreskontra, BlankLinesAndWhatFollowsTheDOSEndMarkCarryNoItem)
{
    const QString polku = tilapaisKansio() + QStringLiteral("loppu.res");
    vb::writeTextFile(polku, QStringLiteral("100100000101.02.2415.02.24     10,00\r\n\r\n   \r\n"
                                            "100100000201.02.2415.02.24     20,00\r\n\x1a"));
    tuoAvoimet(polku);
    EXPECT_EQ(sarake(QStringLiteral("Laskunnumero")), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}

// Two workstations import paid items into one company folder at once: no
// voucher number and no identifier is taken twice, and the voucher file
// ends with the last number either of them used.
TEST_F(DOSreskontra, TwoProgramsImportingAtOnceTakeDistinctVouchersAndIdentifiers)
{
    constexpr int Riveja = 40;
    constexpr int Kerrat = 5;
    if (testtuki::KaksiOhjelmaa::lapsena()) {
        YritysKansio = testtuki::KaksiOhjelmaa::kansio();
        ReskontraTietokanta = YritysKansio + QStringLiteral("laskut.zeb");
        QStringList rivit;
        for (int i = 1; i <= Riveja; ++i)
            rivit << maksettu(i);
        const QString polku = tiedosto(testtuki::KaksiOhjelmaa::rooli() + QStringLiteral(".mak"), rivit);
        testtuki::KaksiOhjelmaa::lahtoviiva();
        for (int k = 0; k < Kerrat; ++k)
            tuoMaksetut(polku);
        EXPECT_TRUE(raportit.isEmpty());
        return;
    }
    testtuki::KaksiOhjelmaa ohjelmat(yritysKansio());
    ohjelmat.odota();

    const int kaikki = 2 * Kerrat * Riveja;
    for (const char* nimi : {"Suorituksen tositenumero", "Laskuntunniste", "Reskontratunniste"}) {
        const QStringList arvot = sarake(QString::fromUtf8(nimi));
        EXPECT_EQ(arvot.size(), kaikki) << nimi;
        EXPECT_EQ(QSet<QString>(arvot.begin(), arvot.end()).size(), kaikki) << nimi;
    }
    EXPECT_EQ(tositteet(), QString::number(41 + kaikki));
}

// Imports killed (kill -9) at moments chosen by their progress: the first
// before any import has ended, the others after a random number of them,
// once the next one has begun to write. The ledger then holds whole
// files only, no identifier or voucher twice, and the file imported again
// goes in whole with numbers of its own. KOLVEK_KATKAISUERAT asks for more
// kills than the few of a normal run.
TEST_F(DOSreskontra, ImportsKilledAtRandomMomentsLeaveWholeFilesOnly)
{
    constexpr int Riveja = 400;
    const char* const Tuoja = "KOLVEK_DOS_TUOJA";
    const QString laji = qEnvironmentVariable(Tuoja);
    if (!laji.isEmpty()) {
        YritysKansio = qEnvironmentVariable("KOLVEK_DOS_KANSIO");
        ReskontraTietokanta = YritysKansio + QStringLiteral("laskut.zeb");
        const QString polku = YritysKansio + QStringLiteral("tuonti.") + laji;
        std::printf("alkoi\n");
        std::fflush(stdout);
        for (int k = 0; k < 1000; ++k) {
            if (laji == QLatin1String("mak"))
                tuoMaksetut(polku);
            else
                tuoAvoimet(polku);
            std::printf("tuotu\n");
            std::fflush(stdout);
        }
        return;
    }

    QStringList rivit;
    for (int i = 1; i <= Riveja; ++i)
        rivit << maksettu(i);
    const int erat = qEnvironmentVariableIsSet("KOLVEK_KATKAISUERAT")
                         ? qEnvironmentVariableIntValue("KOLVEK_KATKAISUERAT")
                         : 2;
    for (const QString& tyyppi : {QStringLiteral("res"), QStringLiteral("mak")}) {
        const QString polku = yritysKansio() + QStringLiteral("tuonti.") + tyyppi;
        vb::writeLines(polku, rivit);
        for (int era = 0; era < erat; ++era) {
            SCOPED_TRACE(tyyppi.toStdString() + " " + std::to_string(era));
            std::unique_ptr<QProcess> lapsi =
                testtuki::kaynnistaLapsi(testtuki::tamaTesti(), {{QString::fromLatin1(Tuoja), tyyppi},
                                                                 {QStringLiteral("KOLVEK_DOS_KANSIO"), yritysKansio()}});
            ASSERT_TRUE(lapsi->waitForStarted(120000));
            const int tuonteja = era == 0 ? 0 : QRandomGenerator::global()->bounded(1, 4);
            QByteArray tuloste;
            while (!tuloste.contains("alkoi\n") || tuloste.count("tuotu\n") < tuonteja) {
                ASSERT_TRUE(lapsi->waitForReadyRead(120000)) << tuloste.toStdString();
                tuloste += lapsi->readAll();
            }
            // Then inside the next import's transaction, once it has written
            // (its journal is there), wherever among its rows.
            if (era > 0) {
                ASSERT_TRUE(testtuki::odotaTiedostoa(yritysKansio() + QStringLiteral("laskut.zeb-journal")));
            }
            lapsi->kill();
            ASSERT_TRUE(lapsi->waitForFinished(120000));
            ASSERT_EQ(lapsi->exitStatus(), QProcess::CrashExit) << (tuloste + lapsi->readAll()).toStdString();

            // What the user does next: the same file again.
            if (tyyppi == QLatin1String("mak"))
                tuoMaksetut(polku);
            else
                tuoAvoimet(polku);
            const QStringList kaikki = sarake(QStringLiteral("Laskunnumero"));
            EXPECT_EQ(kaikki.size() % Riveja, 0) << kaikki.size();
            for (const char* nimi : {"Laskuntunniste", "Reskontratunniste"}) {
                const QStringList arvot = sarake(QString::fromUtf8(nimi));
                EXPECT_EQ(QSet<QString>(arvot.begin(), arvot.end()).size(), arvot.size()) << nimi;
            }
            QStringList tositenumerot = sarake(QStringLiteral("Suorituksen tositenumero"));
            tositenumerot.removeAll(QStringLiteral("Null"));
            EXPECT_EQ(QSet<QString>(tositenumerot.begin(), tositenumerot.end()).size(), tositenumerot.size());
        }
    }
    EXPECT_TRUE(raportit.isEmpty());
}

} // namespace

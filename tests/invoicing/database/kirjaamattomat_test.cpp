// What saves owe the card files and the stock log: a save killed at any
// moment leaves the counters and the log behind its rows only until the
// next opening of the billing database, which catches up exactly once.

#include "invoicing/database/kirjaamattomat.h"

#include "invoicing/database/laskutuskanta.h"
#include "invoicing/entry/asiakirja.h"
#include "invoicing/numbers/tunnisteet.h"
#include "invoicing/saving/tallennus.h"
#include "invoicing/saving/tallennusryhma.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/system/tiedostot.h"
#include "invoicing/saving/tallennustesti.h"
#include "invoicing/saving/toinentyoasema.h"
#include "registers/stock/varastonmuutosloki.h"
#include "support/lapsiohjelma.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QtEndian>
#include <QSet>
#include <cstdio>

using namespace kolvek;
using namespace testtuki;

namespace {

const char* const Tallentaja = "KOLVEK_TALLENTAJAN_KANSIO";
const QStringList Tuotteet = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
const QStringList Asiakkaat = {QStringLiteral("100"), QStringLiteral("200")};
constexpr double Alkuvarasto = 100000;

class Kirjaamatta : public TallennusTesti {
protected:
    void SetUp() override
    {
        TallennusTesti::SetUp();
        // The real log, not the fixture's recorder.
        vml_KirjaaTapahtuma.aseta(vml_KirjaaTapahtumaNyt);
    }

    // The company of the parent, as a workstation opening it sees it.
    void yritykseen(const QString& kansio)
    {
        YritysKansio = kansio;
        LaskutusTietokannanPolku = kansio + QStringLiteral("laskut.zeb");
    }

    void aloitaEraAjo()
    {
        vml_AlustaVarastonmuutoslokiNyt();
        ASSERT_TRUE(AloitaEraAjonTunnisteet());
        EraAjonMaksuehdot = jet::OpenDatabase(Perustieto(QStringLiteral("ASIAKKAAT")))
                                .OpenRecordset(QStringLiteral("Maksuehdot"), jet::dbOpenSnapshot);
    }

    // One loop save of an invoice of every product for the customer of the
    // turn.
    void tallennaSilmukassa(int kerta, int numero, QRandomGenerator& satunnainen)
    {
        UusiLaskuSilmukassa();
        Ots1Tiedot[0][1] = vb::Variant(QString::number(numero));
        asiakas(Asiakkaat[kerta % 2], QStringLiteral("Asiakas"));
        double yhteensa = 0;
        for (const QString& t : Tuotteet) {
            const int kpl = satunnainen.bounded(1, 5);
            rivi(t, kpl, 12.20 * kpl);
            yhteensa += 12.20 * kpl;
        }
        summat(yhteensa, yhteensa);
        TallennaLaskuNyt(Silmukassa);
        ASSERT_EQ(TallennusPeruttu, 0);
    }

    // Saves invoices one after another until killed (or 3000 saved), telling
    // the parent of each. Before save `pysahdy` (when not negative) it says
    // so and waits on its input for the kill, which then lands between saves
    // for certain.
    void tallennaKunnesTapetaan(int numero, int pysahdy)
    {
        aloitaEraAjo();
        std::printf("alkoi\n");
        std::fflush(stdout);
        QRandomGenerator satunnainen{quint32(numero)};
        for (int kerta = 0; kerta < 3000; ++kerta, ++numero) {
            if (kerta == pysahdy) {
                std::printf("odottaa\n");
                std::fflush(stdout);
                // The parent never writes; the end of input means it is gone.
                std::getchar();
                return;
            }
            ASSERT_NO_FATAL_FAILURE(tallennaSilmukassa(kerta, numero, satunnainen));
            std::printf("tallennettu\n");
            std::fflush(stdout);
        }
    }

    // The batches the billing database still owes; none before a save has
    // made their table.
    double velkaRiveja() const
    {
        if (!fe_OnkoTaulu(LaskutusTietokannanPolku, QStringLiteral("Kirjaamattomat")))
            return 0;
        return summa(LaskutusTietokannanPolku, QStringLiteral("SELECT Count(*) FROM Kirjaamattomat"));
    }

    double summa(const QString& tietokanta, const QString& sql, const QList<vb::Variant>& arvot = {}) const
    {
        jet::Recordset rs = jet::OpenDatabase(tietokanta).OpenRecordset(sql, arvot, jet::dbOpenSnapshot);
        return rs.Eof() ? 0 : rs(0).Value().toDoubleOr(0);
    }

    // The counters and the log against the saved rows.
    void vastaavatRiveja()
    {
        const QString laskut = LaskutusTietokannanPolku;
        const QString lokikanta = VarastolokinPolku;
        for (const QString& t : Tuotteet) {
            SCOPED_TRACE("tuote " + t.toStdString());
            const double myyty =
                summa(laskut, QStringLiteral("SELECT Sum(Määrä) FROM Tuoterivit WHERE Tuotenumero = ?"), {t});
            EXPECT_DOUBLE_EQ(tuote(t, QStringLiteral("Myyty kpl")), myyty);
            EXPECT_DOUBLE_EQ(tuote(t, QStringLiteral("Varastossa kpl")), Alkuvarasto - myyty);
            EXPECT_EQ(summa(lokikanta, QStringLiteral("SELECT Count(*) FROM Varastonmuutokset WHERE Tuotenumero = ?"), {t}),
                      summa(laskut, QStringLiteral("SELECT Count(*) FROM Tuoterivit WHERE Tuotenumero = ?"), {t}));
            EXPECT_DOUBLE_EQ(
                summa(lokikanta, QStringLiteral("SELECT Sum(Muutos) FROM Varastonmuutokset WHERE Tuotenumero = ?"), {t}),
                -myyty);
            EXPECT_EQ(summa(lokikanta, QStringLiteral("SELECT Count(*) FROM Varastonmuutokset WHERE Tuotenumero = ? AND "
                                                 "Jälkeen - Ennen <> Muutos"),
                            {t}),
                      0);
        }
        for (const QString& a : Asiakkaat) {
            SCOPED_TRACE("asiakas " + a.toStdString());
            EXPECT_DOUBLE_EQ(ostanut(a, QStringLiteral("Ostanut kpl")),
                             summa(laskut, QStringLiteral("SELECT Sum(Määrä) FROM Tuoterivit WHERE Asiakasnumero = ?"),
                                   {a}));
            EXPECT_NEAR(ostanut(a),
                        summa(laskut, QStringLiteral("SELECT Sum(Loppusumma) FROM Laskuotsikot WHERE Asiakasnumero = ?"),
                              {a}),
                        0.005);
        }
        QSet<double> tunnisteet;
        jet::Recordset rs = jet::OpenDatabase(lokikanta).OpenRecordset(QStringLiteral("SELECT ID FROM Varastonmuutokset"),
                                                                  jet::dbOpenSnapshot);
        int lokirivit = 0;
        for (; !rs.Eof(); rs.MoveNext(), ++lokirivit)
            tunnisteet.insert(rs(0).Value().toDoubleOr(0));
        EXPECT_EQ(tunnisteet.size(), lokirivit);
        EXPECT_EQ(velkaRiveja(), 0);
    }
};

// The first kill lands before the first save, when no save has made the
// table of what is owed; the others after a random number of saves, at
// whatever moment of the next ones the kill reaches the child. No kill
// waits for the clock, so a busy machine only moves it to another save.
// KOLVEK_KATKAISUERAT asks for more batches than the few of a normal run.
TEST_F(Kirjaamatta, SavesKilledAtRandomMomentsLeaveCountersAndLogEqualToTheRowsAfterTheNextOpening)
{
    const QString lapsenKansio = qEnvironmentVariable(Tallentaja);
    if (!lapsenKansio.isEmpty()) {
        yritykseen(lapsenKansio);
        bool pysahtyy = false;
        const int pysahdy = qEnvironmentVariableIntValue("KOLVEK_PYSAHDY", &pysahtyy);
        tallennaKunnesTapetaan(qEnvironmentVariableIntValue("KOLVEK_ALKUNUMERO"), pysahtyy ? pysahdy : -1);
        return;
    }

    const int erat = qEnvironmentVariableIsSet("KOLVEK_KATKAISUERAT")
                         ? qEnvironmentVariableIntValue("KOLVEK_KATKAISUERAT")
                         : 3;
    for (const QString& a : Asiakkaat)
        lisaaAsiakas(a, QStringLiteral("Asiakas ") + a);
    for (const QString& t : Tuotteet)
        lisaaTuote(t, Alkuvarasto);
    Perustieto(QStringLiteral("TUOTTEET"));
    vml_AlustaVarastonmuutoslokiNyt();
    int velkoja = 0;
    int tallennettu = 0;
    for (int era = 0; era < erat; ++era) {
        SCOPED_TRACE("erä " + std::to_string(era));
        jet::CloseAllDatabases();
        VarastolokiKanta = jet::Database();
        QList<std::pair<QString, QString>> muuttujat = {
            {QString::fromLatin1(Tallentaja), yritysKansio()},
            {QStringLiteral("KOLVEK_ALKUNUMERO"), QString::number(1 + 10000 * era)}};
        if (era == 0)
            muuttujat.append({QStringLiteral("KOLVEK_PYSAHDY"), QStringLiteral("0")});
        std::unique_ptr<QProcess> lapsi = kaynnistaLapsi(tamaTesti(), muuttujat);
        ASSERT_TRUE(lapsi->waitForStarted(120000));
        QByteArray tuloste;
        const auto odota = [&](const char* rivi, int kertaa) {
            for (;;) {
                tuloste += lapsi->readAll();
                if (tuloste.count(rivi) >= kertaa)
                    return true;
                if (!lapsi->waitForReadyRead(120000))
                    return (tuloste += lapsi->readAll()).count(rivi) >= kertaa;
            }
        };
        if (era == 0) {
            ASSERT_TRUE(odota("odottaa\n", 1)) << tuloste.toStdString();
        } else {
            const int tallennuksia = QRandomGenerator::global()->bounded(3 * TallennusryhmanKoko);
            ASSERT_TRUE(odota("alkoi\n", 1) && odota("tallennettu\n", tallennuksia)) << tuloste.toStdString();
        }
        lapsi->kill();
        ASSERT_TRUE(lapsi->waitForFinished(120000));
        ASSERT_EQ(lapsi->exitStatus(), QProcess::CrashExit) << (tuloste + lapsi->readAll()).toStdString();
        // Nothing was saved, so nothing made the table.
        if (era == 0) {
            EXPECT_FALSE(fe_OnkoTaulu(LaskutusTietokannanPolku, QStringLiteral("Kirjaamattomat")));
        }

        if (fe_OnkoTaulu(LaskutusTietokannanPolku, QStringLiteral("Kirjaamattomat"))) {
            QSet<QString> kesken;
            jet::Recordset rs = jet::OpenDatabase(LaskutusTietokannanPolku)
                                    .OpenRecordset(QStringLiteral("SELECT Erä FROM Kirjaamattomat"), jet::dbOpenSnapshot);
            for (; !rs.Eof(); rs.MoveNext())
                kesken.insert(rs(0).Value().toStringOr());
            velkoja += int(kesken.size());
        }
        // The counter never names an invoice a kill took back.
        const QString laskuri = fe_LueYksiRivi(YritysKansio + QStringLiteral("lsno.oma"));
        if (!laskuri.isEmpty()) {
            EXPECT_EQ(summa(LaskutusTietokannanPolku,
                            QStringLiteral("SELECT Count(*) FROM Laskuotsikot WHERE Laskunnumero = ?"), {laskuri}),
                      1)
                << laskuri.toStdString();
        }
        // The opening, as the period list makes it.
        ASSERT_TRUE(LisaaKentatOtsikoihinNyt());
        vml_AlustaVarastonmuutoslokiNyt();
        vastaavatRiveja();
    }
    tallennettu = int(summa(LaskutusTietokannanPolku, QStringLiteral("SELECT Count(*) FROM Laskuotsikot")));
    std::printf("%d erää, %d tallennettua laskua, %d kesken jäänyttä kirjausta avauksessa\n", erat, tallennettu,
                velkoja);
    EXPECT_TRUE(raportit.isEmpty());
}

// The change counter of a database file's header, which moves once for
// every transaction that writes the file.
quint32 muutoslaskuri(const QString& polku)
{
    QFile tiedosto(polku);
    if (!tiedosto.open(QIODevice::ReadOnly) || !tiedosto.seek(24))
        return 0;
    return qFromBigEndian<quint32>(tiedosto.read(4).constData());
}

// Every wait for the disk is paid for each invoice of a run, so a run's
// saves commit in groups: the billing database, both card files and the
// log are written once for a group of saves, the card files only after the
// billing database; the end of the run commits the rest and leaves neither
// record nor mark.
TEST_F(Kirjaamatta, ABatchRunCommitsItsSavesInGroupsAndLeavesNoRecordOrMarkAtItsEnd)
{
    for (const QString& a : Asiakkaat)
        lisaaAsiakas(a, QStringLiteral("Asiakas ") + a);
    for (const QString& t : Tuotteet)
        lisaaTuote(t, Alkuvarasto);
    ASSERT_NO_FATAL_FAILURE(aloitaEraAjo());
    const QStringList tiedostot = {LaskutusTietokannanPolku, Perustieto(QStringLiteral("ASIAKKAAT")),
                                   Perustieto(QStringLiteral("TUOTTEET")), VarastolokinPolku};
    QRandomGenerator satunnainen{7};
    // The first group makes the tables of the record and the marks.
    int numero = 1;
    ASSERT_NO_FATAL_FAILURE(tallennaSilmukassa(0, numero++, satunnainen));
    PaataTallennusryhma();
    const int tallennuksia = 2 * TallennusryhmanKoko + 3;
    int ryhmia = 0;
    int kirjattu = 1;
    QElapsedTimer kesto;
    kesto.start();
    for (int kerta = 1; kerta <= tallennuksia; ++kerta, ++numero) {
        QList<quint32> ennen;
        for (const QString& t : tiedostot)
            ennen << muutoslaskuri(t);
        ASSERT_NO_FATAL_FAILURE(tallennaSilmukassa(kerta, numero, satunnainen));
        const quint32 laskut = muutoslaskuri(tiedostot[0]) - ennen[0];
        ASSERT_LE(laskut, 1u) << "tallennus " << kerta;
        ryhmia += int(laskut);
        for (int i = 1; i < tiedostot.size(); ++i)
            EXPECT_EQ(muutoslaskuri(tiedostot[i]) - ennen[i], laskut) << tiedostot[i].toStdString() << " tallennus " << kerta;
        // The counter waits for the commit, as another workstation sees it.
        if (laskut == 1)
            kirjattu = numero;
        EXPECT_EQ(fe_LueYksiRivi(YritysKansio + QStringLiteral("lsno.oma")), QString::number(kirjattu));
        EXPECT_EQ(LueNumerolaskuri(YritysKansio + QStringLiteral("lsno.oma")), QString::number(numero));
    }
    // A group ends at its size or its time, never sooner: on a slow
    // machine more of them end by time.
    const qint64 kului = kesto.elapsed();
    EXPECT_GE(ryhmia, 2);
    EXPECT_LE(ryhmia, tallennuksia / TallennusryhmanKoko + int(kului / TallennusryhmanAika) + 1)
        << kului << " ms";
    LopetaEraAjonTunnisteet();
    EXPECT_FALSE(TallennusryhmaAuki());
    EXPECT_EQ(fe_LueYksiRivi(YritysKansio + QStringLiteral("lsno.oma")), QString::number(numero - 1));
    vastaavatRiveja();
    EXPECT_EQ(summa(LaskutusTietokannanPolku, QStringLiteral("SELECT Count(*) FROM Laskuotsikot")), tallennuksia + 1);
    for (const QString& t : tiedostot.mid(1))
        EXPECT_EQ(summa(t, QStringLiteral("SELECT Count(*) FROM zzKirjatut")), 0) << t.toStdString();
    EXPECT_TRUE(raportit.isEmpty());
}

// No workstation waits for the group while a message waits for the user:
// the group is committed before the box opens.
TEST_F(Kirjaamatta, AMessageDuringARunCommitsTheOpenGroupFirst)
{
    for (const QString& a : Asiakkaat)
        lisaaAsiakas(a, QStringLiteral("Asiakas ") + a);
    for (const QString& t : Tuotteet)
        lisaaTuote(t, Alkuvarasto);
    ASSERT_NO_FATAL_FAILURE(aloitaEraAjo());
    QRandomGenerator satunnainen{3};
    // A group also commits when it grows old, which a slow save on a busy
    // machine may make it before the next; saves go on until one leaves
    // its group open.
    int numero = 0;
    int kirjattu = 0;
    do {
        ASSERT_LT(numero, 1000) << "no save left its group open";
        if (!TallennusryhmaAuki())
            kirjattu = numero;
        ++numero;
        ASSERT_NO_FATAL_FAILURE(tallennaSilmukassa(numero - 1, numero, satunnainen));
    } while (!TallennusryhmaAuki());
    // Another connection sees only what was committed.
    const auto muualta = [] {
        jet::Database toinen = jet::OpenDatabase(LaskutusTietokannanPolku, false, true);
        jet::Recordset rs = toinen.OpenRecordset(QStringLiteral("SELECT Count(*) FROM Laskuotsikot"), jet::dbOpenSnapshot);
        return rs(0).Value().toDoubleOr(-1);
    };
    EXPECT_EQ(muualta(), kirjattu);
    double nakyi = -1;
    forms::seams::expectMessage(QStringLiteral("Jatketaanko?"), forms::vbYes, [&] { nakyi = muualta(); });
    forms::MsgBox(QStringLiteral("Jatketaanko?"), forms::vbYesNo);
    EXPECT_EQ(nakyi, numero);
    EXPECT_FALSE(TallennusryhmaAuki());
    EXPECT_EQ(fe_LueYksiRivi(YritysKansio + QStringLiteral("lsno.oma")), QString::number(numero));
    LopetaEraAjonTunnisteet();
    vastaavatRiveja();
    EXPECT_TRUE(raportit.isEmpty());
}

// A batch run's saves that would take a counter past the money range leave
// it as it was; the counter is told once, in one box at the run's end, not
// at each group's write.
TEST_F(Kirjaamatta, ACounterARunWouldTakePastTheMoneyRangeIsToldOnceAtTheRunsEnd)
{
    for (const QString& a : Asiakkaat)
        lisaaAsiakas(a, QStringLiteral("Asiakas ") + a);
    for (const QString& t : Tuotteet)
        lisaaTuote(t, Alkuvarasto);
    const double suurin = 922337203685477;
    jet::OpenDatabase(tuotekortisto())
        .Execute(QStringLiteral("UPDATE Tuotteet SET [Myyty kpl] = ? WHERE Tuotenumero = '2'"),
                 {vb::Variant(suurin)});
    ASSERT_NO_FATAL_FAILURE(aloitaEraAjo());
    QRandomGenerator satunnainen{5};
    for (int numero = 1; numero <= 2; ++numero) {
        ASSERT_NO_FATAL_FAILURE(tallennaSilmukassa(numero, numero, satunnainen));
        PaataTallennusryhma();
    }
    EXPECT_DOUBLE_EQ(tuote(QStringLiteral("2"), QStringLiteral("Myyty kpl")), suurin);
    const QString teksti = QStringLiteral("Liian suuri luku. Nämä kortistojen laskurit jäivät ennalleen:\n"
                                          "Tuote 2, Myyty kpl: Tuotteen määrät saavat olla enintään "
                                          "922 337 203 685 477.");
    forms::seams::expectMessage(teksti);
    LopetaEraAjonTunnisteet();
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    ASSERT_FALSE(forms::seams::shownBoxes().isEmpty());
    EXPECT_EQ(forms::seams::shownBoxes().last().prompt, teksti);
    EXPECT_DOUBLE_EQ(tuote(QStringLiteral("2"), QStringLiteral("Myyty kpl")), suurin);
    EXPECT_DOUBLE_EQ(tuote(QStringLiteral("1"), QStringLiteral("Myyty kpl")),
                     summa(LaskutusTietokannanPolku,
                           QStringLiteral("SELECT Sum(Määrä) FROM Tuoterivit WHERE Tuotenumero = '1'")));
    EXPECT_EQ(velkaRiveja(), 0);
    EXPECT_TRUE(raportit.isEmpty());
}

// The catch-up at the opening while another workstation holds a file past
// the wait: the billing database in a long write, the customer card file
// in a long merge, or the stock log in another's long write or read. The
// batches stay owed without a word and the opening goes on; the next
// opening writes each once, the log's rows too.
enum class Tiedosto { Laskutuskanta, Asiakaskortisto, Varastoloki };

struct Kiinni {
    const char* nimi;
    Tiedosto tiedosto;
    Lukko lukko;
};

void PrintTo(const Kiinni& k, std::ostream* os)
{
    *os << k.nimi;
}

class AvausLukossa : public TallennusTesti, public ::testing::WithParamInterface<Kiinni> {
protected:
    void SetUp() override
    {
        TallennusTesti::SetUp();
        // The real log, not the fixture's recorder.
        vml_KirjaaTapahtuma.aseta(vml_KirjaaTapahtumaNyt);
    }

    QString pidettava(Tiedosto t) const
    {
        switch (t) {
        case Tiedosto::Laskutuskanta:
            return LaskutusTietokannanPolku;
        case Tiedosto::Asiakaskortisto:
            return asiakaskortisto();
        case Tiedosto::Varastoloki:
            return VarastolokinPolku;
        }
        return {};
    }

    // The reports for a failure message.
    std::string raportoidut() const
    {
        QStringList t;
        for (const Virheraportti& r : raportit)
            t << raporttirivi(r) + u' ' + QString::number(r.numero) + u' ' + r.kuvaus;
        return t.join(u'\n').toStdString();
    }

    LyhytOdotus odotus;
};

TEST_P(AvausLukossa, TheOwedBatchesWaitForTheNextOpeningWithoutAReport)
{
    if (toisenaTyoasemana())
        return;
    const Kiinni& k = GetParam();
    lisaaAsiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
    lisaaTuote(QStringLiteral("1"), 10);
    // The log an earlier opening made.
    vml_AlustaVarastonmuutoslokiNyt();
    ASSERT_TRUE(fe_OnkoTiedosto(VarastolokinPolku));
    // What two saves stopped after their commits left owed: the first
    // took a piece of product 1 out of stock.
    {
        Tuotemuutos otettu;
        otettu.tuotenumero = QStringLiteral("1");
        otettu.myynti = true;
        otettu.myytyKpl = 1;
        otettu.myytyMk = 10;
        otettu.varasto = true;
        otettu.varastossa = -1;
        otettu.numero = QStringLiteral("L1");
        otettu.tyovaihe = QStringLiteral("lasku");
        otettu.aliohjelma = QStringLiteral("KasvataTuotetilastoa");
        jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
        jet::Transaction tapahtuma(db);
        fe_KirjaaKirjaamattomiksi(db, QStringLiteral("lasku 1"), {{QStringLiteral("100"), 1, 12.2}}, {otettu});
        fe_KirjaaKirjaamattomiksi(db, QStringLiteral("lasku 2"), {{QStringLiteral("100"), 2, 24.4}}, {});
        tapahtuma.Commit();
    }
    const auto velkaa = [this] {
        return arvo(LaskutusTietokannanPolku, QStringLiteral("SELECT Count(*) FROM Kirjaamattomat")).toDoubleOr(-1);
    };
    // The customer's purchases, the product's stock and sales, the log's rows.
    const auto kortit = [this] {
        return QStringList{
            QString::number(ostanut(QStringLiteral("100"), QStringLiteral("Ostanut kpl"))),
            QString::number(ostanut(QStringLiteral("100"))),
            QString::number(tuote(QStringLiteral("1"), QStringLiteral("Varastossa kpl"))),
            QString::number(tuote(QStringLiteral("1"), QStringLiteral("Myyty kpl"))),
            arvo(VarastolokinPolku, QStringLiteral("SELECT Count(*) & '/' & Sum(Muutos) FROM Varastonmuutokset"))
                .toStringOr()};
    };
    const QStringList ennen = {"0", "0", "10", "0", "0/"};
    const QStringList kirjattu = {"3", "36.6", "9", "1", "1/-1"};
    // The customer card file held keeps only the customers' part: the
    // first batch's product and its log row go in, marked as written.
    const QStringList jaljella =
        k.tiedosto == Tiedosto::Asiakaskortisto ? QStringList{"0", "0", "9", "1", "1/-1"} : ennen;
    ASSERT_EQ(kortit(), ennen);

    ToinenTyoasema toinen(pidettava(k.tiedosto), k.lukko);
    toinen.lukitse();
    KirjaaKirjaamattomat(LaskutusTietokannanPolku);
    EXPECT_TRUE(raportit.isEmpty()) << raportoidut();
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
    toinen.vapauta();
    EXPECT_EQ(velkaa(), 3);
    EXPECT_EQ(kortit(), jaljella);

    // The next opening, as the period list makes it.
    ASSERT_TRUE(LisaaKentatOtsikoihinNyt());
    vml_AlustaVarastonmuutoslokiNyt();
    EXPECT_EQ(velkaa(), 0);
    EXPECT_EQ(kortit(), kirjattu);
    ASSERT_TRUE(LisaaKentatOtsikoihinNyt());
    EXPECT_EQ(kortit(), kirjattu);
    EXPECT_TRUE(raportit.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Kirjaamatta, AvausLukossa,
    ::testing::Values(Kiinni{"BillingDatabaseToAnother", Tiedosto::Laskutuskanta, Lukko::Yksinomainen},
                      Kiinni{"CustomerCardFileWrittenByAnother", Tiedosto::Asiakaskortisto, Lukko::Kirjoitus},
                      Kiinni{"CustomerCardFileToAnother", Tiedosto::Asiakaskortisto, Lukko::Yksinomainen},
                      Kiinni{"StockLogWrittenByAnother", Tiedosto::Varastoloki, Lukko::Kirjoitus},
                      Kiinni{"StockLogToAnother", Tiedosto::Varastoloki, Lukko::Yksinomainen},
                      Kiinni{"StockLogReadByAnother", Tiedosto::Varastoloki, Lukko::Luku}),
    [](const ::testing::TestParamInfo<Kiinni>& i) { return std::string(i.param.nimi); });

} // namespace

// The identifier repairs on real billing databases: the missing identifiers
// filled from the master table, identifiers set from the numbers with the
// ledger renumbered, the refusal, and a failure part-way changing nothing.

#include "invoicing/files/tunnistekorjaus.h"

#include "invoicing/numbers/laskutuskanta.h"
#include "shared/database/asiakirjatunnisteet.h"
#include "platform/forms/seams.h"
#include "platform/jet/recordset.h"
#include "platform/jet/sql/connection.h"
#include "platform/runtime/numbers.h"
#include "support/ohjelmatesti.h"

#include <sqlite3.h>

using namespace kolvek;
using namespace testtuki;

namespace {

class Tunnistekorjaus : public OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        asetaYrityksenKansiot();
        polku = yritysKansio() + QStringLiteral("2026.zeb");
        db = luoLaskutuskanta(polku);
    }

    void TearDown() override
    {
        db.Close();
        OhjelmaTesti::TearDown();
    }

    // A row of the table; an empty identifier is stored as ''.
    void rivi(const QString& taulu, const QString& tunniste, const QString& numero)
    {
        db.Execute(QStringLiteral("INSERT INTO [") + taulu + QStringLiteral("] (Laskuntunniste, Laskunnumero) VALUES (?, ?)"),
                   {tunniste, numero});
    }

    void reskontra(const QString& tunniste, const QString& numero, const QString& reskontratunniste)
    {
        db.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Laskunnumero, Reskontratunniste) "
                                  "VALUES (?, ?, ?)"),
                   {tunniste, numero, reskontratunniste});
    }

    // A document in all four tables.
    void asiakirja(const QString& tunniste, const QString& numero, const QString& reskontratunniste)
    {
        rivi(QStringLiteral("Laskuotsikot"), tunniste, numero);
        rivi(QStringLiteral("Tuoterivit"), tunniste, numero);
        rivi(QStringLiteral("ALV-erittely"), tunniste, numero);
        reskontra(tunniste, numero, reskontratunniste);
    }

    // "number=identifier" of each row of the table, in the order stored.
    QStringList tunnisteet(const QString& taulu)
    {
        QStringList t;
        jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Laskunnumero, Laskuntunniste FROM [") + taulu +
                                                 QStringLiteral("]"),
                                             jet::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            t << vb::CStr(rs(0).Value()) + u'=' + vb::CStr(rs(1).Value());
        return t;
    }

    QStringList reskontratunnisteet()
    {
        QStringList t;
        jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Laskunnumero, Reskontratunniste FROM Reskontra"),
                                             jet::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            t << vb::CStr(rs(0).Value()) + u':' + vb::CStr(rs(1).Value());
        return t;
    }

    QStringList kaikki()
    {
        QStringList t;
        for (const QString& taulu : TunnisteTaulut())
            t << taulu << tunnisteet(taulu);
        return t << reskontratunnisteet();
    }

    QString polku;
    jet::Database db;
};

const QString kieltoviesti = QStringLiteral(
    "Aineistossasi on samannumeroisia laskuja eri laskuntunnisteella,\n"
    "esimerkiksi eri vuosina käytetty samoja laskunnumeroita.\n"
    "Tällaista aineistoa ei voi korjata tällä toiminnolla.");

} // namespace

TEST_F(Tunnistekorjaus, FillingGivesEachNumberOfTheMasterTheNextIdentifierAndTheOtherTablesTakeIt)
{
    rivi(QStringLiteral("Laskuotsikot"), QStringLiteral("120"), QStringLiteral("100"));
    rivi(QStringLiteral("Laskuotsikot"), QString(), QStringLiteral("57"));
    rivi(QStringLiteral("Laskuotsikot"), QString(), QStringLiteral("57"));
    rivi(QStringLiteral("Laskuotsikot"), QString(), QStringLiteral("60"));
    rivi(QStringLiteral("ALV-erittely"), QStringLiteral("5"), QStringLiteral("5"));
    rivi(QStringLiteral("ALV-erittely"), QString(), QStringLiteral("57"));
    reskontra(QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("0"));
    reskontra(QString(), QStringLiteral("60"), QStringLiteral("1"));
    rivi(QStringLiteral("Tuoterivit"), QStringLiteral("10"), QStringLiteral("10"));
    rivi(QStringLiteral("Tuoterivit"), QString(), QStringLiteral("57"));
    rivi(QStringLiteral("Tuoterivit"), QString(), QStringLiteral("57"));
    rivi(QStringLiteral("Tuoterivit"), QString(), QStringLiteral("58"));
    db.Close();
    forms::seams::expectMessage(
        QStringLiteral("Pulma: Tuoterivit-taulukossa on laskunnumero 58, jota ei ole Laskuotsikot-taulukossa."));

    TaydennaLaskuntunnisteet(polku);

    db = jet::OpenDatabase(polku);
    EXPECT_EQ(tunnisteet(QStringLiteral("Laskuotsikot")),
              QStringList({QStringLiteral("100=120"), QStringLiteral("57=121"), QStringLiteral("57=121"),
                           QStringLiteral("60=122")}));
    EXPECT_EQ(tunnisteet(QStringLiteral("ALV-erittely")), QStringList({QStringLiteral("5=5"), QStringLiteral("57=121")}));
    EXPECT_EQ(tunnisteet(QStringLiteral("Reskontra")), QStringList({QStringLiteral("3=3"), QStringLiteral("60=122")}));
    EXPECT_EQ(tunnisteet(QStringLiteral("Tuoterivit")),
              QStringList({QStringLiteral("10=10"), QStringLiteral("57=121"), QStringLiteral("57=121"),
                           QStringLiteral("58=")}));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Tunnistekorjaus, FillingStopsWithTheReportBeforeAnyChangeWhenATableHasNoIdentifierAtAll)
{
    rivi(QStringLiteral("Laskuotsikot"), QStringLiteral("120"), QStringLiteral("100"));
    rivi(QStringLiteral("Laskuotsikot"), QString(), QStringLiteral("57"));
    rivi(QStringLiteral("Tuoterivit"), QStringLiteral("10"), QStringLiteral("10"));
    reskontra(QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("0"));
    const QStringList ennen = kaikki();
    db.Close();

    TaydennaLaskuntunnisteet(polku);

    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raportit[0].kutsurivi, 4089);
    db = jet::OpenDatabase(polku);
    EXPECT_EQ(kaikki(), ennen);
}

TEST_F(Tunnistekorjaus, SettingIdentifiersFromNumbersRefusesWhenOneNumberStandsUnderTwoIdentifiersInAnyTable)
{
    // The second identifier of number 12 in each table in turn; an empty one
    // counts as another identifier too.
    for (const QString& toinen : {QStringLiteral("3"), QString()})
    for (const QString& taulu : TunnisteTaulut()) {
        SCOPED_TRACE((taulu + u'/' + toinen).toStdString());
        for (const QString& t : TunnisteTaulut())
            db.Execute(QStringLiteral("DELETE * FROM [") + t + u']');
        asiakirja(QStringLiteral("1"), QStringLiteral("11"), QStringLiteral("4"));
        asiakirja(QStringLiteral("2"), QStringLiteral("12"), QStringLiteral("5"));
        if (taulu == QStringLiteral("Reskontra"))
            reskontra(toinen, QStringLiteral("12"), QStringLiteral("6"));
        else
            rivi(taulu, toinen, QStringLiteral("12"));
        const QStringList ennen = kaikki();
        db.Close();
        forms::seams::expectMessage(kieltoviesti);

        KorjaaTunnisteet(polku);

        db = jet::OpenDatabase(polku);
        EXPECT_EQ(kaikki(), ennen);
    }
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Tunnistekorjaus, SettingIdentifiersFromNumbersRenumbersTheLedgerFromZeroInTheOrderOfItsIdentifiers)
{
    asiakirja(QStringLiteral("1"), QStringLiteral("11"), QStringLiteral("12"));
    asiakirja(QStringLiteral("2"), QStringLiteral("12"), QStringLiteral("7"));
    asiakirja(QStringLiteral("3"), QStringLiteral("8K"), QStringLiteral("9"));
    rivi(QStringLiteral("Tuoterivit"), QStringLiteral("2"), QStringLiteral("12"));
    db.Close();
    QList<qint64> laskettu;

    KorjaaTunnisteet(polku, [&](qint64 n) { laskettu << n; });

    db = jet::OpenDatabase(polku);
    // The receipt's number is no identifier: it gets the one after the largest.
    EXPECT_EQ(tunnisteet(QStringLiteral("Laskuotsikot")),
              QStringList({QStringLiteral("11=11"), QStringLiteral("12=12"), QStringLiteral("8K=13")}));
    EXPECT_EQ(tunnisteet(QStringLiteral("Tuoterivit")),
              QStringList({QStringLiteral("11=11"), QStringLiteral("12=12"), QStringLiteral("8K=13"),
                           QStringLiteral("12=12")}));
    EXPECT_EQ(tunnisteet(QStringLiteral("ALV-erittely")),
              QStringList({QStringLiteral("11=11"), QStringLiteral("12=12"), QStringLiteral("8K=13")}));
    EXPECT_EQ(reskontratunnisteet(),
              QStringList({QStringLiteral("11:2"), QStringLiteral("12:0"), QStringLiteral("8K:1")}));
    // Every row checked is counted: 3 + 3 + 3 + 4.
    EXPECT_EQ(laskettu, QList<qint64>({3, 6, 9, 13}));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Tunnistekorjaus, AFailureInTheLedgerRenumberingLeavesEveryIdentifierAsItWas)
{
    asiakirja(QStringLiteral("1"), QStringLiteral("11"), QStringLiteral("12"));
    asiakirja(QStringLiteral("2"), QStringLiteral("12"), QStringLiteral("7"));
    asiakirja(QStringLiteral("3"), QStringLiteral("8K"), QStringLiteral("9"));
    const QStringList ennen = kaikki();
    // The second ledger row's new identifier cannot be written.
    ASSERT_EQ(sqlite3_exec(db.connection()->handle(),
                           "CREATE TRIGGER kaatuu BEFORE UPDATE OF Reskontratunniste ON Reskontra "
                           "WHEN NEW.Reskontratunniste = '1' BEGIN SELECT RAISE(ABORT, 'kaatuu'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    db.Close();

    KorjaaTunnisteet(polku);

    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raportit[0].kutsurivi, 4089);
    db = jet::OpenDatabase(polku);
    EXPECT_EQ(kaikki(), ennen);
}

// An invoice an older import left without its identifiers, in every table:
// the run gives it its number as the others, and its ledger row the next
// ledger identifier after theirs, which keep the ones they would have had.
TEST_F(Tunnistekorjaus, SettingIdentifiersFromNumbersRepairsAnInvoiceThatHadNone)
{
    asiakirja(QStringLiteral("1"), QStringLiteral("11"), QStringLiteral("12"));
    asiakirja(QStringLiteral("vanha"), QStringLiteral("13"), QStringLiteral("vanha"));
    asiakirja(QStringLiteral("2"), QStringLiteral("12"), QStringLiteral("7"));
    asiakirja(QStringLiteral("3"), QStringLiteral("8K"), QStringLiteral("9"));
    for (const QString& taulu : TunnisteTaulut())
        db.Execute(QStringLiteral("UPDATE [") + taulu +
                   QStringLiteral("] SET Laskuntunniste = Null WHERE Laskuntunniste = 'vanha'"));
    db.Execute(QStringLiteral("UPDATE Reskontra SET Reskontratunniste = Null WHERE Laskunnumero = '13'"));
    db.Close();

    KorjaaTunnisteet(polku);

    db = jet::OpenDatabase(polku);
    for (const QString& taulu : TunnisteTaulut())
        EXPECT_EQ(tunnisteet(taulu), QStringList({QStringLiteral("11=11"), QStringLiteral("13=13"),
                                                  QStringLiteral("12=12"), QStringLiteral("8K=14")}))
            << taulu.toStdString();
    EXPECT_EQ(reskontratunnisteet(), QStringList({QStringLiteral("11:2"), QStringLiteral("13:3"),
                                                  QStringLiteral("12:0"), QStringLiteral("8K:1")}));
    EXPECT_TRUE(raportit.isEmpty());
}

// Invoices another program wrote without identifiers of their own: two
// under an empty text, two under "x1", one under a number no search hands
// out, beside a receipt and a number with a leading zero. The run gives
// each one of its own, in every table, and every header's is then its own.
TEST_F(Tunnistekorjaus, SettingIdentifiersFromNumbersGivesEveryInvoiceOneOfItsOwn)
{
    const struct {
        const char* tunniste;
        const char* numero;
        const char* korjattu;
    } laskut[] = {
        {"1", "1", "1"},   {"2", "2", "2"},   {"", "5", "5"},     {"", "6", "6"},
        {"x1", "7", "7"},  {"x1", "8", "8"},  {"1E+25", "9", "9"}, {"3", "9K", "12"},
        {"4", "010", "11"}, {"10", "10", "10"},
    };
    QStringList odotetut;
    for (const auto& l : laskut) {
        asiakirja(QString::fromLatin1(l.tunniste), QString::fromLatin1(l.numero), QString::fromLatin1(l.numero));
        odotetut << QString::fromLatin1(l.numero) + u'=' + QString::fromLatin1(l.korjattu);
    }
    db.Close();

    KorjaaTunnisteet(polku);

    db = jet::OpenDatabase(polku);
    for (const QString& taulu : TunnisteTaulut())
        EXPECT_EQ(tunnisteet(taulu), odotetut) << taulu.toStdString();
    for (const auto& l : laskut)
        EXPECT_TRUE(fe_OmaTunniste(db, QStringLiteral("Laskuotsikot"), QStringLiteral("Laskuntunniste"),
                                   QString::fromLatin1(l.korjattu), Tunnistelaji::Lasku))
            << l.numero;
    EXPECT_TRUE(fe_JaetutTunnisteet(db, QStringLiteral("Laskuotsikot"), QStringLiteral("Laskuntunniste")).isEmpty());
    EXPECT_TRUE(raportit.isEmpty());
}

// Advance payments are no invoices: the ledger's rows in state 7 and 8
// ("ENSU", or the number typed for one entered by hand) keep the "0" that
// marks them, also when an earlier run gave them their number, and none joins
// an invoice (the ledger deletes a row of identifier 0 alone).
TEST_F(Tunnistekorjaus, SettingIdentifiersFromNumbersLeavesAdvancePaymentsTheirZero)
{
    asiakirja(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"));
    asiakirja(QString(), QStringLiteral("2"), QStringLiteral("2"));
    const struct {
        const char* tila;
        const char* numero;
        const char* tunniste;
    } ennakot[] = {{"7", "ENSU", "0"}, {"8", "ENSU", "0"}, {"7", "ENSU", "ENSU"}, {"7", "1", "0"}};
    int reskontratunniste = 3;
    for (const auto& e : ennakot)
        db.Execute(QStringLiteral("INSERT INTO Reskontra (Tila, Laskuntunniste, Laskunnumero, Reskontratunniste) "
                                  "VALUES (?, ?, ?, ?)"),
                   {QString::fromLatin1(e.tila), QString::fromLatin1(e.tunniste), QString::fromLatin1(e.numero),
                    QString::number(reskontratunniste++)});
    db.Close();

    KorjaaTunnisteet(polku);

    db = jet::OpenDatabase(polku);
    EXPECT_EQ(tunnisteet(QStringLiteral("Reskontra")),
              (QStringList{"1=1", "2=2", "ENSU=0", "ENSU=0", "ENSU=0", "1=0"}));
    EXPECT_TRUE(raportit.isEmpty());
}

// Two headers of one number under one identifier: their rows cannot be
// told apart, and giving both the number would leave them sharing it. The
// run refuses, changing nothing.
TEST_F(Tunnistekorjaus, SettingIdentifiersFromNumbersRefusesTwoHeadersOfOneNumber)
{
    for (const char* tunniste : {"", "x1", "7"}) {
        SCOPED_TRACE(tunniste);
        for (const QString& t : TunnisteTaulut())
            db.Execute(QStringLiteral("DELETE * FROM [") + t + u']');
        asiakirja(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"));
        asiakirja(QString::fromLatin1(tunniste), QStringLiteral("7"), QStringLiteral("2"));
        asiakirja(QString::fromLatin1(tunniste), QStringLiteral("7"), QStringLiteral("3"));
        const QStringList ennen = kaikki();
        db.Close();
        forms::seams::expectMessage(QStringLiteral("Aineistossasi on useita laskuja numerolla 7, eikä niiden rivejä "
                                                   "voi erottaa toisistaan.\nTällaista aineistoa ei voi korjata "
                                                   "tällä toiminnolla."));

        KorjaaTunnisteet(polku);

        db = jet::OpenDatabase(polku);
        EXPECT_EQ(kaikki(), ennen);
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    }
    EXPECT_TRUE(raportit.isEmpty());
}

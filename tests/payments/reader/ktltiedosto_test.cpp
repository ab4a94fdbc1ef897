/*
 * Checks the import of bank payment files into the work database, from raw lines to the rows a
 * test reads back. A typical test builds Maksu records, turns them into file lines with ktlRivit,
 * writes them with kirjoitaTiedosto, runs PoimiKTLtiedot and compares the rows that taulu returns.
 * OikaiseKTLtiedot is a second pass over stored rows: it drops cancelled payments and moves those
 * without an open ledger row to a second table. Imports add to whatever the work database holds,
 * so loops that import repeatedly remake it with LuoKTLapuDB first.
 */
#include "payments/reader/ktltiedosto.h"

#include "payments/ktltesti.h"
#include "platform/forms/seams.h"
#include "platform/runtime/codepage.h"
#include "shared/state/ohjelmatila.h"

#include <gtest/gtest.h>
#include <iterator>

namespace {

using testtuki::ktlRivit;
using testtuki::Maksu;

// Adds nothing to the shared fixture. GoogleTest takes the suite name from the class, so the
// separate type keeps these tests in a suite of their own.
class KTLtiedostoTesti : public testtuki::KTLtesti {};

TEST_F(KTLtiedostoTesti, TheWorkDatabaseHasBothTablesWithTheirColumnsAndIsMadeAfresh)
{
    const QString polku = kolvek::KTLapuDB;
    // The database lies in the company's own folder, so its path follows yritysKansio.
    EXPECT_EQ(polku, yritysKansio() + QStringLiteral("ktlapudb.tmp"));
    {
        // A leftover row is planted and the connection closed before the remake. The Eof checks
        // below would fail if LuoKTLapuDB kept the old file.
        jet::Database db = jet::OpenDatabase(polku);
        db.Execute(QStringLiteral("INSERT INTO KTL (Viitenumero) VALUES ('1')"));
        db.Close();
    }
    ASSERT_TRUE(kolvek::LuoKTLapuDB());
    jet::Database db = jet::OpenDatabase(polku);
    // Both tables must have the same 26 columns, since a payment set apart is read from the second
    // table by the same field names.
    for (const QString& taulu : {QStringLiteral("KTL"), QStringLiteral("Löytymättömät")}) {
        jet::Recordset rs = db.OpenRecordset(QLatin1Char('[') + taulu + QLatin1Char(']'));
        ASSERT_EQ(rs.Fields().Count(), 26) << taulu.toStdString();
        // Fields are numbered from zero, so 0 and 25 are the two ends and 12 a sample between
        // them. A column added or dropped in either half shifts one of these names.
        EXPECT_EQ(rs(0).Name(), QStringLiteral("Tietuetunnus"));
        EXPECT_EQ(rs(12).Name(), QStringLiteral("Reskontratunniste"));
        EXPECT_EQ(rs(25).Name(), QStringLiteral("Avoimeksi mk"));
        EXPECT_TRUE(rs.Eof()) << taulu.toStdString();
    }
}

// One conversion case: the company's currency, the file's currency code, the amount in the file
// and the amount expected in the table.
struct Rahatapaus {
    const char* yksikko;
    const char* erakoodi;
    // Hundredths of the file's currency, not of the company's.
    qint64 sentit;
    // "0" is an ordinary payment; "1" and "2" are both stored with a minus sign.
    const char* oikaisu;
    double tallennettu;
};

TEST_F(KTLtiedostoTesti, AmountsAreStoredInTheCompanysUnitWithCorrectionsNegative)
{
    // The fixed rate is 5.94573 markkas to the euro. 594573 is 5945.73 mk, which gives 1000.00
    // euros; 10000 is 100.00 euros, or 594.573 mk, stored rounded as 594.57. Where file and
    // company share a currency, only the division by 100 remains.
    const Rahatapaus tapaukset[] = {
        {"EURO", "0", 594573, "0", 1000.00},   // a markka file in a euro company
        {"mk", "1", 10000, "0", 594.57},       // a euro file in a markka company
        {"EURO", "1", 12345, "0", 123.45},
        {"mk", "0", 12345, "0", 123.45},
        {"EURO", "1", 2500, "1", -25.00},
        {"EURO", "1", 2500, "2", -25.00},
    };
    for (const Rahatapaus& t : tapaukset) {
        // Without a fresh database the rows of earlier cases would remain and the size check below
        // would fail from the second case on.
        ASSERT_TRUE(kolvek::LuoKTLapuDB());
        // The import reads the company's currency from this global, so it has to be set before
        // PoimiKTLtiedot runs.
        kolvek::YrityksenRahayksikko = QString::fromUtf8(t.yksikko);
        Maksu m{QStringLiteral("12345"), t.sentit};
        m.oikaisu = QString::fromUtf8(t.oikaisu);
        QStringList rivit = ktlRivit({m}, QString::fromUtf8(t.erakoodi));
        // The totals line is replaced by that of one ordinary payment of 2500, which puts the code
        // "2" record in the first count and sum and leaves the corrections' pair at zero.
        if (m.oikaisu == QLatin1String("2"))   // counted among all records only
            rivit.last() = testtuki::summatietue({Maksu{QStringLiteral("1"), 2500}});
        ASSERT_TRUE(kolvek::PoimiKTLtiedot(kirjoitaTiedosto(rivit))) << t.sentit;
        const auto ktl = taulu();
        ASSERT_EQ(ktl.size(), 1);
        EXPECT_DOUBLE_EQ(ktl[0][QStringLiteral("Markkaa")].toDouble(), t.tallennettu) << t.yksikko << t.sentit;
    }
}

TEST_F(KTLtiedostoTesti, ARecordIsStoredFieldByField)
{
    // Fifteen zeros and five digits fill the 20-character reference field. The stored value is
    // expected without the leading zeros.
    Maksu m{QStringLiteral("000000000000000") + QStringLiteral("12345"), 4200};
    m.nimi = QStringLiteral("KATAJAINEN J");
    m.arkisto = QStringLiteral("ARK1234567890123");
    m.laji = QStringLiteral("5");
    ASSERT_TRUE(kolvek::PoimiKTLtiedot(kirjoitaTiedosto(ktlRivit({m}))));
    const auto ktl = taulu();
    ASSERT_EQ(ktl.size(), 1);
    const auto& r = ktl[0];
    EXPECT_EQ(r[QStringLiteral("Tietuetunnus")].toString(), QStringLiteral("5"));
    EXPECT_EQ(r[QStringLiteral("Tilinumero")].toString(), QStringLiteral("12345600000785"));
    EXPECT_EQ(r[QStringLiteral("Viitenumero")].toString(), QStringLiteral("12345"));
    // The name is columns 64 to 75: the euro code "1" of column 76 is no
    // part of it.
    EXPECT_EQ(r[QStringLiteral("Asiakas")].toString(), QStringLiteral("KATAJAINEN J"));
    EXPECT_EQ(r[QStringLiteral("Nimilähde")].toString(), QStringLiteral("A"));
    EXPECT_EQ(r[QStringLiteral("Arkistointitunnus")].toString(), QStringLiteral("ARK1234567890123"));
    EXPECT_EQ(vb::CDate(r[QStringLiteral("Maksupäivä")]), vb::DateSerial(2025, 3, 10));
    EXPECT_EQ(vb::CDate(r[QStringLiteral("Kirjauspäivä")]), vb::DateSerial(2025, 3, 11));
    EXPECT_EQ(r[QStringLiteral("Oikaisutunnus")].toString(), QStringLiteral("0"));
    EXPECT_EQ(r[QStringLiteral("EpäonnSyy")].toString(), QStringLiteral("0"));
    // The import leaves the ledger reference Null rather than empty.
    EXPECT_TRUE(r[QStringLiteral("Reskontratunniste")].isNull());
}

// Column 76 holds the record's currency code: a euro file has "1" there
// after every name, full-length or short.
TEST_F(KTLtiedostoTesti, ThePayersNameIsColumns64To75Trimmed)
{
    // "KATAJAINEN J" is exactly 12 characters and fills columns 64 to 75, so reading one column
    // too many would store "KATAJAINEN J1". The third name shows that blanks are trimmed from the
    // front too.
    const struct {
        const char* nimi;
        const char* valuutta;
        const char* tallennettu;
    } tapaukset[] = {
        {"KATAJAINEN J", "1", "KATAJAINEN J"},
        {"VIRTANEN", "1", "VIRTANEN"},
        {"  AHO PEKKA", "1", "AHO PEKKA"},
        {"KATAJAINEN J", " ", "KATAJAINEN J"},
    };
    QList<Maksu> maksut;
    for (const auto& t : tapaukset) {
        // References run from 1 upwards, giving every payment a different one.
        Maksu m{QString::number(maksut.size() + 1), 100};
        m.nimi = QString::fromUtf8(t.nimi);
        m.valuutta = QString::fromUtf8(t.valuutta);
        // Index 75 is column 76. This verifies the test record itself, so that a misplaced
        // currency code isn't mistaken for an import error.
        ASSERT_EQ(m.rivi().mid(75, 1), m.valuutta);
        maksut << m;
    }
    ASSERT_TRUE(kolvek::PoimiKTLtiedot(kirjoitaTiedosto(ktlRivit(maksut))));
    const auto ktl = taulu();
    ASSERT_EQ(ktl.size(), qsizetype(std::size(tapaukset)));
    // Rows come back in file order, which lets the index pair each with its case.
    for (size_t i = 0; i < std::size(tapaukset); ++i)
        EXPECT_EQ(ktl[int(i)][QStringLiteral("Asiakas")].toString(), QString::fromUtf8(tapaukset[i].tallennettu))
            << tapaukset[i].nimi << "|" << tapaukset[i].valuutta;
}

TEST_F(KTLtiedostoTesti, TwoDigitYearsTakeTheCenturyNearestToday)
{
    // Dates are in the order year, month, day: 300115 is 15 January 2030, not 1930, while 981231
    // stays in 1998 because 2098 is further off.
    Maksu a{QStringLiteral("1"), 100};
    a.maksupaiva = QStringLiteral("300115");
    Maksu b{QStringLiteral("2"), 100};
    b.maksupaiva = QStringLiteral("981231");
    Maksu c{QStringLiteral("3"), 100};
    // 1900 and 2100 are not leap years, so a wrong century here would leave no valid date at all.
    c.maksupaiva = QStringLiteral("000229");   // only 2000 has the day
    ASSERT_TRUE(kolvek::PoimiKTLtiedot(kirjoitaTiedosto(ktlRivit({a, b, c}))));
    const auto ktl = taulu();
    ASSERT_EQ(ktl.size(), 3);
    EXPECT_EQ(vb::CDate(ktl[0][QStringLiteral("Maksupäivä")]), vb::DateSerial(2030, 1, 15));
    EXPECT_EQ(vb::CDate(ktl[1][QStringLiteral("Maksupäivä")]), vb::DateSerial(1998, 12, 31));
    EXPECT_EQ(vb::CDate(ktl[2][QStringLiteral("Maksupäivä")]), vb::DateSerial(2000, 2, 29));
}

TEST_F(KTLtiedostoTesti, NameLettersOfTheDosAndSevenBitPagesBecomeAnsiLetters)
{
    const QString nimi = QStringLiteral("M") + vb::ansiChar(132) + vb::ansiChar(148) + QStringLiteral("|}") +
                         vb::ansiChar(142) + vb::ansiChar(153) + QStringLiteral("{[\\]");
    EXPECT_EQ(kolvek::AnsiMuodossa(nimi), QStringLiteral("Mäöö}ÄÖäÄÖ]"));
    // In the DOS page å and Å do have codes of their own, 134 and 143.
    EXPECT_EQ(kolvek::AnsiMuodossa(QString(vb::ansiChar(134)) + vb::ansiChar(143)), QStringLiteral("åÅ"));

    // The same conversion has to happen during import, not only when AnsiMuodossa is called
    // directly.
    Maksu m{QStringLiteral("7"), 100};
    m.nimi = QStringLiteral("K") + vb::ansiChar(132) + vb::ansiChar(148) + QStringLiteral("|}");
    ASSERT_TRUE(kolvek::PoimiKTLtiedot(kirjoitaTiedosto(ktlRivit({m}))));
    EXPECT_EQ(taulu()[0][QStringLiteral("Asiakas")].toString(), QStringLiteral("Käöö}"));
}

TEST_F(KTLtiedostoTesti, AReturnedRecordIsNotStored)
{
    // The return code decides: "1" keeps the record out of the table and "0" lets it in. The file
    // is still accepted as a whole.
    Maksu palautettu{QStringLiteral("1"), 100};
    palautettu.palautus = QStringLiteral("1");
    Maksu nolla{QStringLiteral("2"), 100};
    nolla.palautus = QStringLiteral("0");
    ASSERT_TRUE(kolvek::PoimiKTLtiedot(kirjoitaTiedosto(ktlRivit({palautettu, nolla}))));
    const auto ktl = taulu();
    ASSERT_EQ(ktl.size(), 1);
    EXPECT_EQ(ktl[0][QStringLiteral("Viitenumero")].toString(), QStringLiteral("2"));
}

TEST_F(KTLtiedostoTesti, ACorrectionCancelsItsPaymentAndASecondOneStays)
{
    // The open ledger row keeps OikaiseKTLtiedot from moving these payments to the other table, so
    // only the cancelling affects the result.
    avoinLasku(QStringLiteral("R1"), QStringLiteral("555"), 100);
    Maksu maksu{QStringLiteral("555"), 2500};
    Maksu oikaisu = maksu;
    oikaisu.oikaisu = QStringLiteral("1");
    Maksu muu{QStringLiteral("555"), 3000};
    // The first correction of 25.00 removes the payment of 25.00 and itself. The 30.00 payment has
    // the same reference but another amount and stays; the second correction finds no partner left
    // and stays as -25.00.
    ASSERT_TRUE(kolvek::PoimiKTLtiedot(kirjoitaTiedosto(ktlRivit({maksu, muu, oikaisu, oikaisu}))));
    ASSERT_TRUE(kolvek::OikaiseKTLtiedot());
    const auto ktl = taulu();
    ASSERT_EQ(ktl.size(), 2);
    EXPECT_DOUBLE_EQ(ktl[0][QStringLiteral("Markkaa")].toDouble(), 30.00);
    EXPECT_DOUBLE_EQ(ktl[1][QStringLiteral("Markkaa")].toDouble(), -25.00);
    EXPECT_EQ(ktl[1][QStringLiteral("Oikaisutunnus")].toString(), QStringLiteral("1"));
}

TEST_F(KTLtiedostoTesti, PaymentsWithoutAnOpenLedgerRowAreSetApartInFileOrder)
{
    // The last argument is the ledger row's type. Reference 111 has two rows, of types 3 and 4,
    // and neither counts as open; type 2 does, and so does the default used for R4.
    avoinLasku(QStringLiteral("R1"), QStringLiteral("111"), 100, QStringLiteral("1.3.2025"), QStringLiteral("3"));
    avoinLasku(QStringLiteral("R2"), QStringLiteral("111"), 100, QStringLiteral("1.3.2025"), QStringLiteral("4"));
    avoinLasku(QStringLiteral("R3"), QStringLiteral("222"), 100, QStringLiteral("1.3.2025"), QStringLiteral("2"));
    avoinLasku(QStringLiteral("R4"), QStringLiteral("444"), 100);
    // 111 has only rows that don't count and 333 has none at all, so both are set apart; 222 and
    // 444 remain.
    const QList<Maksu> maksut{{QStringLiteral("111"), 100}, {QStringLiteral("222"), 200}, {QStringLiteral("333"), 300},
                              {QStringLiteral("444"), 400}};
    ASSERT_TRUE(kolvek::PoimiKTLtiedot(kirjoitaTiedosto(ktlRivit(maksut))));
    ASSERT_TRUE(kolvek::OikaiseKTLtiedot());
    QStringList ktl, pois;
    for (const auto& r : taulu())
        ktl << r[QStringLiteral("Viitenumero")].toString();
    for (const auto& r : taulu(QStringLiteral("Löytymättömät")))
        pois << r[QStringLiteral("Viitenumero")].toString();
    EXPECT_EQ(ktl, (QStringList{QStringLiteral("222"), QStringLiteral("444")}));
    EXPECT_EQ(pois, (QStringList{QStringLiteral("111"), QStringLiteral("333")}));
}

// One way to damage a good file, with the line and the words that the refusal must name.
struct Vaurio {
    const char* kuvaus;
    // Edits the finished lines in place, after the totals line has been made, so the totals don't
    // follow the change.
    std::function<void(QStringList&)> vahingoita;
    int rivi;
    const char* vika;
};

// The import is all or nothing: a fault on a late line must also keep the good payments before it
// out of the table.
TEST_F(KTLtiedostoTesti, ADamagedFileIsRefusedWholeNamingTheLineAndTheFault)
{
    // These give four lines: batch record, two payments, totals. The totals are 2 payments and
    // 3000.
    const QList<Maksu> maksut{{QStringLiteral("101"), 1000}, {QStringLiteral("202"), 2000}};
    const Vaurio vauriot[] = {
        {"overlong line", [](QStringList& r) { r[2] += QStringLiteral("X"); }, 3, "yli 90 merkkiä"},
        {"short payment", [](QStringList& r) { r[1] = r[1].left(87); }, 2, "liian lyhyt"},
        {"letter in amount", [](QStringList& r) { r[2][80] = QLatin1Char('O'); }, 3, "rahamäärässä"},
        {"letter in date", [](QStringList& r) { r[1][17] = QLatin1Char('x'); }, 2, "kirjauspäivässä"},
        {"blank inside reference", [](QStringList& r) { r[1][55] = QLatin1Char(' '); }, 2, "viitenumerossa"},
        {"quote in reference", [](QStringList& r) { r[1][60] = QLatin1Char('\''); }, 2, "viitenumerossa"},
        {"impossible date", [](QStringList& r) { r[2].replace(21, 6, QStringLiteral("250230")); }, 3, "maksupäivä 250230"},
        {"payment before the batch", [](QStringList& r) { r.swapItemsAt(0, 1); }, 1, "erätietue 0 puuttuu"},
        {"truncated", [](QStringList& r) { r.removeLast(); }, 1, "katkennut"},
        {"wrong count", [](QStringList& r) { r[3][6] = QLatin1Char('3'); }, 4, "suoritusten määrä"},
        {"wrong sum", [](QStringList& r) { r[3][17] = QLatin1Char('1'); }, 4, "suoritusten määrä tai summa"},
        {"wrong correction sum", [](QStringList& r) { r[3][34] = QLatin1Char('1'); }, 4, "oikaisujen"},
        {"letters in the totals", [](QStringList& r) { r[3][3] = QLatin1Char('A'); }, 4, "summatietueen"},
        {"second batch not closed", [](QStringList& r) { r << testtuki::eratietue() << Maksu{QStringLiteral("9"), 1}.rivi(); }, 5, "katkennut"},
    };
    for (const Vaurio& v : vauriot) {
        ASSERT_TRUE(kolvek::LuoKTLapuDB());
        QStringList rivit = ktlRivit(maksut);
        v.vahingoita(rivit);
        const QString polku = kirjoitaTiedosto(rivit);
        // Registered before the import, because the message box comes up during the call.
        forms::seams::expectMessage(QStringLiteral("KTL-tiedosto ") + polku + QStringLiteral(", rivi ") +
                                    QString::number(v.rivi) + QStringLiteral(": "));
        EXPECT_FALSE(kolvek::PoimiKTLtiedot(polku)) << v.kuvaus;
        // An expectation still pending would mean that no box with this file and line was shown.
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty()) << v.kuvaus;
        const auto boksit = forms::seams::shownBoxes();
        ASSERT_FALSE(boksit.isEmpty());
        EXPECT_TRUE(boksit.last().prompt.contains(QString::fromUtf8(v.vika))) << v.kuvaus << " " << boksit.last().prompt.toStdString();
        EXPECT_TRUE(taulu().isEmpty()) << v.kuvaus;
    }
}

TEST_F(KTLtiedostoTesti, TrailingBlanksAnEndMarkAndTheAlternativeTotalsAreAccepted)
{
    Maksu maksu{QStringLiteral("101"), 1000};
    Maksu palautettu{QStringLiteral("202"), 2000};
    // Return code "3" keeps a record out just as "1" does, so two of the three records are stored
    // whichever totals line is used.
    palautettu.palautus = QStringLiteral("3");
    Maksu oikaisu{QStringLiteral("303"), 500};
    oikaisu.oikaisu = QStringLiteral("1");
    const QList<Maksu> maksut{maksu, palautettu, oikaisu};
    // Builds a totals line from its four numbers: "9", a count of 6 digits and a sum of 11, then
    // the same pair for corrections. That is 35 characters, and summatietue(1, 1000, 1, 500)
    // starts with 9000001.
    const auto summatietue = [](int k0, int s0, int k1, int s1) {
        return QStringLiteral("9") + QString::number(k0).rightJustified(6, QLatin1Char('0')) +
               QString::number(s0).rightJustified(11, QLatin1Char('0')) +
               QString::number(k1).rightJustified(6, QLatin1Char('0')) +
               QString::number(s1).rightJustified(11, QLatin1Char('0'));
    };
    const QString kaikki = summatietue(3, 3500, 0, 0);   // every record in 2-18, none in 19-35
    // Leaves out the returned 2000: one payment of 1000 and one correction of 500.
    const QString ilmanPalautettua = summatietue(1, 1000, 1, 500);
    // Here the correction counts in both pairs: 1000 + 500 makes 1500 in the first, and 500 stands
    // again in the second.
    const QString kaikkiIlmanPalautettua = summatietue(2, 1500, 1, 500);
    for (const QString& summa : {testtuki::summatietue(maksut), ilmanPalautettua, kaikkiIlmanPalautettua}) {
        ASSERT_TRUE(kolvek::LuoKTLapuDB());
        QStringList rivit = ktlRivit(maksut);
        rivit.last() = summa;
        // Only blanks may follow a full record; the damaged-file test shows that an added letter
        // is refused.
        rivit[1] += QStringLiteral("     ");
        // Character 26 is Ctrl-Z, the end-of-file mark of DOS text files. It must not be taken for
        // a record after the totals.
        rivit << QString(QChar(26));
        EXPECT_TRUE(kolvek::PoimiKTLtiedot(kirjoitaTiedosto(rivit))) << summa.toStdString();
        EXPECT_EQ(taulu().size(), 2) << summa.toStdString();
    }
    // The count of every record in 2-7 needs the corrections' pair to hold as well.
    ASSERT_TRUE(kolvek::LuoKTLapuDB());
    QStringList rivit = ktlRivit(maksut);
    rivit.last() = kaikki;
    const QString polku = kirjoitaTiedosto(rivit);
    // The first pair, 3 and 3500, is right for all records, but the file has one correction of 500
    // where the second pair says none.
    forms::seams::expectMessage(QStringLiteral("oikaisujen"));
    EXPECT_FALSE(kolvek::PoimiKTLtiedot(polku));
}

TEST_F(KTLtiedostoTesti, EveryFileStartsWithoutABatchCode)
{
    ASSERT_TRUE(kolvek::PoimiKTLtiedot(kirjoitaTiedosto(ktlRivit({Maksu{QStringLiteral("1"), 100}}))));
    QStringList toinen = ktlRivit({Maksu{QStringLiteral("2"), 100}});
    // Dropping the batch record leaves the payment first. It must not inherit the batch opened by
    // the file imported just before.
    toinen.removeFirst();
    const QString polku = kirjoitaTiedosto(toinen, QStringLiteral("toinen.ktl"));
    forms::seams::expectMessage(QStringLiteral("erätietue 0 puuttuu"));
    EXPECT_FALSE(kolvek::PoimiKTLtiedot(polku));
    // The one row is from the first file: a refused import leaves earlier rows in place.
    EXPECT_EQ(taulu().size(), 1);
}

TEST_F(KTLtiedostoTesti, TheBookkeepingAccountComesFromTheBankWhoseAccountItIs)
{
    // The leading 2 ties the account number to the bookkeeping account of the same bank.
    asetaRs(QStringLiteral("2TILINUMERO"), QStringLiteral("123456-785"));
    asetaRs(QStringLiteral("2KP-TILI"), QStringLiteral("1912"));
    asetaRs(QStringLiteral("MAKSUTILI"), QStringLiteral("1730"));
    // The file gives accounts in 14 digits: 123456-785 becomes 123456, five zeros and 785, so the
    // two forms have to be matched.
    EXPECT_EQ(kolvek::KPtiliTilinumerosta(QStringLiteral("12345600000785")), QStringLiteral("1912"));
    // An account that belongs to none of the banks falls back on the general payment account.
    EXPECT_EQ(kolvek::KPtiliTilinumerosta(QStringLiteral("99999900000001")), QStringLiteral("1730"));
}

TEST_F(KTLtiedostoTesti, TheRawReaderNumbersTheLinesFromOne)
{
    kolvek::LueRaakaKTL(kirjoitaTiedosto({QStringLiteral("eka"), QStringLiteral("toka")}));
    // Element 0 is a filler, so two lines make three elements and an index is directly the line
    // number used in messages.
    ASSERT_EQ(kolvek::KTLraakarivit.size(), 3);
    EXPECT_EQ(kolvek::KTLraakarivit[1], QStringLiteral("eka"));
    EXPECT_EQ(kolvek::KTLraakarivit[2], QStringLiteral("toka"));
}

} // namespace

/*
 * Runs the direct debit from invoice headers and payer accounts to the written records, and tries
 * the header record and the cent rounding on their own. A typical test adds payers and headers to
 * the databases, adjusts the run's options, runs it through the fixture and reads the file back as
 * 120-character records. Expected texts are given by position, so a field that moves by one
 * character shows up. Runs that fail or find nothing to request are tried over an earlier file,
 * which they have to leave as it was.
 */
#include "einvoicing/directdebit/suoraveloitustesti.h"

#include "platform/runtime/error.h"
#include "shared/values/tunnisteet.h"

#include <QDir>

using namespace kolvek;

namespace {

// Positions a to b, counted from 1 as the record tables count them.
QString kohta(const QString& tietue, int a, int b)
{
    // mid() counts from 0 and takes a length, so 30 to 30 becomes mid(29, 1); both ends are
    // included.
    return tietue.mid(a - 1, b - a + 1);
}

class Suoraveloitustiedosto : public testtuki::SuoraveloitusTesti {};

// The bank code is one, two or three digits long depending on how the account begins, and blanks
// fill it to three positions: 313130 gives 31, 800011 gives 8 and 912345 gives 912.
TEST_F(Suoraveloitustiedosto, HeaderCarriesTheBankCodeOfThePayeeAccount)
{
    // The refused accounts have an expected code as well, because the header record cuts its code
    // without checking the account. Two of them differ from an accepted account in the last digit
    // alone.
    const struct {
        const char* tili;
        bool kelpaa;
        const char* koodi;
    } tapaukset[] = {
        {"313130-1230", true, "31 "}, {"800011-1230", true, "8  "},  {"912345-1230", true, "912"},
        {"123456-785", true, "1  "},  {"700011-1234", false, "70 "}, {"313130-1234", false, "31 "},
        {"800011-1234", false, "8  "},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.tili);
        // The dialog's check refuses the accounts the header never sees.
        EXPECT_EQ(fe_TarkistaTili(QString::fromLatin1(t.tili)), t.kelpaa);
        // The time given becomes 050301 and 0905 in positions 8 to 17. The service code follows in
        // 18 to 26, the bank code in 27 to 29 and the flag in 30; 90 blanks fill the record to
        // 120.
        const QString otsikko = SvOtsikkotietue(QStringLiteral("123456789"), QString::fromLatin1(t.tili),
                                                vb::DateSerial(2005, 3, 1) + vb::TimeSerial(9, 5, 0), true);
        EXPECT_EQ(otsikko, QStringLiteral("00000000503010905123456789") + QString::fromLatin1(t.koodi) + u'1'
                               + QString(90, u' '));
    }
    // The last argument decides position 30: true gave 1 above, false gives 0.
    EXPECT_EQ(kohta(SvOtsikkotietue(QStringLiteral("123456789"), QStringLiteral("123456-785"), 0, false), 30, 30),
              QStringLiteral("0"));
}

// The first request is compared as a whole record. The second is read only at the positions where
// its own data puts something to the test: running number, due date, typed account, rounding and
// reference.
TEST_F(Suoraveloitustiedosto, RequestRecordsHoldEachFieldInItsPositions)
{
    lisaaMaksaja(QStringLiteral("601"), QStringLiteral("Maksaja Oy, jonka nimi on pitkä"), QStringLiteral("123456-785"));
    // Blanks typed in the account do not matter.
    lisaaMaksaja(QStringLiteral("602"), QStringLiteral("Toinen"), QStringLiteral(" 123456 - 785 "));
    lisaaOtsikko(QStringLiteral("10"), QStringLiteral("601"), QStringLiteral("15.3.2005"), 123.45);
    lisaaOtsikko(QStringLiteral("11"), QStringLiteral("602"), QStringLiteral("1.4.2005"), 1.15,
                 QStringLiteral("12345 67897"));
    SvValinnat v = valinnat();
    // The fixture's payee account is the same as the payers' here. Another one is set so that the
    // two account fields cannot be swapped without the test noticing.
    v.tili = QStringLiteral("313130-1230");
    SvLoki loki;
    const SvAjonTulos tulos = aja(v, loki);
    EXPECT_EQ(tulos.pyyntoja, 2);
    // 123.45 and 1.15 make 12345 + 115 = 12460 cents.
    EXPECT_EQ(tulos.sentit, 12460);
    EXPECT_EQ(loki.pulmia, 0);
    const QStringList r = tietueet(v.tiedosto);
    ASSERT_EQ(r.size(), 4);
    // An account is written as 14 digits: the part before the hyphen, then the rest filled with
    // zeros to eight, so 123456-785 becomes 123456 and 00000785. Three characters are taken of the
    // subject code, 19 of the name, and the reference is filled with zeros to 20.
    EXPECT_EQ(r[1], QStringLiteral("3000001500503150") + QStringLiteral("12345600000785") + QStringLiteral("00000012345")
                        + QStringLiteral("89 ") + QStringLiteral("31313000001230")
                        + QStringLiteral("Maksaja Oy, jonka n") + QStringLiteral("00000000000000001232")
                        + QString(23, u' '));
    EXPECT_EQ(kohta(r[2], 2, 7), QStringLiteral("000002"));
    EXPECT_EQ(kohta(r[2], 10, 15), QStringLiteral("050401"));
    EXPECT_EQ(kohta(r[2], 17, 30), QStringLiteral("12345600000785"));
    // 1.15 × 100 is 114.999… in binary: the cents are rounded, not cut.
    EXPECT_EQ(kohta(r[2], 31, 41), QStringLiteral("00000000115"));
    // The blank inside the typed reference is dropped before the zeros are put in front.
    EXPECT_EQ(kohta(r[2], 78, 97), QStringLiteral("00000000001234567897"));
}

// The same three invoices are run with different options. 100.00 + 0.50 + 12.34 gives 11284 cents,
// which lands in the pair of fields for requests or in the pair for cancellations, while the other
// pair stays at zero.
TEST_F(Suoraveloitustiedosto, TrailerCountsAndTotalsTheRequests)
{
    lisaaMaksaja(QStringLiteral("601"), QStringLiteral("Maksaja"), QStringLiteral("123456-785"));
    lisaaOtsikko(QStringLiteral("1"), QStringLiteral("601"), QStringLiteral("15.3.2005"), 100.0);
    lisaaOtsikko(QStringLiteral("2"), QStringLiteral("601"), QStringLiteral("15.3.2005"), 0.5);
    lisaaOtsikko(QStringLiteral("3"), QStringLiteral("601"), QStringLiteral("15.3.2005"), 12.34);
    // In the trailer, positions 2 to 7 go on with the running number (000004 after three requests)
    // and 8 to 9 hold the code 50 or 52. Then come the requests' count in 10 to 15 and cents in 16
    // to 27, and the cancellations' count in 28 to 33 and cents in 34 to 45.
    const struct {
        const char* nimi;
        bool suoralasku;
        bool peruutus;
        const char* tili;
        const char* laji;     // position 1 of the requests
        const char* peruttu;  // position 16 of the requests
        const char* loppu;    // positions 1-45 of the trailer
    } tapaukset[] = {
        {"direct debit", false, false, "123456-785", "3", "0",
         "900000450000003000000011284000000000000000000"},
        {"cancellation", false, true, "123456-785", "3", "1",
         "900000450000000000000000000000003000000011284"},
        {"direct invoice", true, false, "123456-785", "2", "0",
         "900000452000003000000011284000000000000000000"},
        {"direct invoice to an account of 8", true, false, "800011-1230", "2", "0",
         "900000450000003000000011284000000000000000000"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        SvValinnat v = valinnat();
        v.suoralasku = t.suoralasku;
        v.peruutus = t.peruutus;
        v.tili = QString::fromLatin1(t.tili);
        SvLoki loki;
        // Every round writes to the same path, so the five records expected below also show that a
        // run replaces the file instead of adding to it.
        aja(v, loki);
        const QStringList r = tietueet(v.tiedosto);
        ASSERT_EQ(r.size(), 5);
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(kohta(r[i], 1, 1), QString::fromLatin1(t.laji));
            // The requests keep 50 in the direct invoice rows too; the 52 appears in the trailer
            // alone, and not when the payee's account begins with 8.
            EXPECT_EQ(kohta(r[i], 8, 9), QStringLiteral("50"));
            EXPECT_EQ(kohta(r[i], 16, 16), QString::fromLatin1(t.peruttu));
        }
        EXPECT_EQ(r[4], QString::fromLatin1(t.loppu) + QString(75, u' '));
    }
}

// Nothing to request can mean that no header was chosen or that every chosen one was left out. The
// outcome for the file is the same, and the count of invoices left out tells the two apart.
TEST_F(Suoraveloitustiedosto, WithoutASingleRequestNoFileIsMadeAndAnEarlierOneStays)
{
    lisaaMaksaja(QStringLiteral("601"), QStringLiteral("Maksaja"), QStringLiteral("123456-785"));
    lisaaOtsikko(QStringLiteral("1"), QStringLiteral("601"), QStringLiteral("15.3.2005"), 1.0);
    // Customer 699 has no card and invoice 3 has a word for its due date, so the range 2 to 3
    // yields no request.
    lisaaOtsikko(QStringLiteral("2"), QStringLiteral("699"), QStringLiteral("15.3.2005"), 1.0);
    lisaaOtsikko(QStringLiteral("3"), QStringLiteral("601"), QStringLiteral("heti"), 1.0);
    struct {
        const char* nimi;
        const char* eka;
        const char* vika;
        int poisJatettyja;
    } const tapaukset[] = {
        // A negative limit is a number too.
        {"empty selection", "-5", " 0 ", 0},
        {"every invoice left out", "2", "3", 2},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        SvLoki loki;
        SvValinnat v = valinnat();
        v.eka = QString::fromLatin1(t.eka);
        v.vika = QString::fromLatin1(t.vika);
        // The first run of a round needs an empty place, because the round before left its earlier
        // file there.
        QFile::remove(v.tiedosto);
        SvAjonTulos tulos = aja(v, loki);
        EXPECT_EQ(tulos.pyyntoja, 0);
        EXPECT_EQ(tulos.poisJatettyja, t.poisJatettyja);
        EXPECT_FALSE(QFile::exists(v.tiedosto));
        kirjoitaTiedosto(v.tiedosto, "aiempi\r\n");
        tulos = aja(v, loki);
        EXPECT_EQ(lueTiedosto(v.tiedosto), QByteArray("aiempi\r\n"));
        // The pattern has a star at both ends and hidden files are included, so a working file
        // left beside the target would be listed too.
        EXPECT_EQ(QDir(yritysKansio()).entryList({QStringLiteral("*suoravel*")}, QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("suoravel.txt")});
    }
}

// Invoices 1 to 4 each have one fault, and the others are in order. A faulty invoice costs one log
// line and is skipped, and the run goes on to the next.
TEST_F(Suoraveloitustiedosto, InvoicesThatCannotBeRequestedAreLoggedAndLeftOut)
{
    lisaaMaksaja(QStringLiteral("601"), QStringLiteral("Maksaja"), QStringLiteral("123456-785"));
    lisaaMaksaja(QStringLiteral("603"), QStringLiteral("Katuosoite"), QStringLiteral("Kauppakatu 12"));
    lisaaOtsikko(QStringLiteral("1"), QStringLiteral("601"), QStringLiteral("15.3.2005"), -80.0);
    lisaaOtsikko(QStringLiteral("2"), QStringLiteral("699"), QStringLiteral("15.3.2005"), 10.0);
    lisaaOtsikko(QStringLiteral("3"), QStringLiteral("603"), QStringLiteral("15.3.2005"), 10.0);
    lisaaOtsikko(QStringLiteral("4"), QStringLiteral("601"), QStringLiteral("heti"), 10.0);
    lisaaOtsikko(QStringLiteral("5"), QStringLiteral("601"), QStringLiteral("15.3.2005"), 10.0);
    // A receipt is no invoice of the number range.
    lisaaOtsikko(QStringLiteral("6K"), QStringLiteral("601"), QStringLiteral("15.3.2005"), 10.0);
    SvLoki loki;
    const SvValinnat v = valinnat();
    const SvAjonTulos tulos = aja(v, loki);
    EXPECT_EQ(tulos.pyyntoja, 1);
    // The receipt 6K is not among the four: it is never chosen, so it is neither counted nor
    // logged.
    EXPECT_EQ(tulos.poisJatettyja, 4);
    EXPECT_EQ(loki.pulmia, 4);
    const QStringList r = tietueet(v.tiedosto);
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(kohta(r[1], 31, 41), QStringLiteral("00000001000"));
    // The log is read as Latin-1 with CR LF line ends, which the letters ä and ö in the expected
    // lines depend on.
    const QString loki_ = QString::fromLatin1(lueTiedosto(loki.polku));
    const QStringList pulmat = loki_.split(QStringLiteral("\r\n")).filter(QStringLiteral("Pulma: "));
    EXPECT_EQ(pulmat, QStringList({
                          QStringLiteral("Pulma: Laskun 1 maksettava summa on negatiivinen (hyvityslasku)."),
                          QStringLiteral("Pulma: Asiakasta 699 ei löydy asiakaskortistosta."),
                          QStringLiteral("Pulma: Asiakkaalla 603 ei tilinumeroa Laskutusosoite-kentässä."),
                          QStringLiteral("Pulma: Laskussa 4 ei ole eräpäivää."),
                      }));
}

// A header without a usable date is a logged problem when chosen by number, but a due date range
// does not choose it at all. Hence the log has no problems here.
TEST_F(Suoraveloitustiedosto, DueDateRangeLeavesOutHeadersWithoutADate)
{
    lisaaMaksaja(QStringLiteral("601"), QStringLiteral("Maksaja"), QStringLiteral("123456-785"));
    lisaaOtsikko(QStringLiteral("1"), QStringLiteral("601"), QStringLiteral("10.3.2005"), 1.0);
    lisaaOtsikko(QStringLiteral("2"), QStringLiteral("601"), QStringLiteral("heti"), 2.0);
    lisaaOtsikko(QStringLiteral("3"), QStringLiteral("601"), QStringLiteral("20.4.2005"), 3.0);
    lisaaOtsikko(QStringLiteral("4"), QStringLiteral("601"), QString(), 4.0);
    lisaaOtsikko(QStringLiteral("5"), QStringLiteral("601"), QStringLiteral("31.3.2005"), 5.0);
    // Dates alone choose invoices 1 and 5, 100 + 500 = 600 cents, the last day of the range
    // included. With numbers 1 to 4 as well, both limits must hold and invoice 1 remains.
    const struct {
        const char* nimi;
        bool numerot;
        const char* vika;
        int pyyntoja;
        qint64 sentit;
    } tapaukset[] = {
        {"due dates alone", false, "", 2, 600},
        {"numbers and due dates", true, "4", 1, 100},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        SvValinnat v = valinnat();
        v.rajausLsno = t.numerot;
        v.vika = QString::fromLatin1(t.vika);
        v.rajausErapvm = true;
        v.alkupaiva = QStringLiteral("1.3.2005");
        v.loppupaiva = QStringLiteral("31.3.2005");
        SvLoki loki;
        const SvAjonTulos tulos = aja(v, loki);
        EXPECT_EQ(tulos.pyyntoja, t.pyyntoja);
        EXPECT_EQ(tulos.sentit, t.sentit);
        EXPECT_EQ(loki.pulmia, 0);
    }
}

TEST_F(Suoraveloitustiedosto, AFailedRunLeavesTheEarlierFileAsItWas)
{
    lisaaMaksaja(QStringLiteral("601"), QStringLiteral("Maksaja"), QStringLiteral("123456-785"));
    lisaaOtsikko(QStringLiteral("1"), QStringLiteral("601"), QStringLiteral("15.3.2005"), 1.0);
    // A zero in the error number means that any vb::Error will do.
    const struct {
        const char* nimi;
        const char* vika;
        bool kortistoPuuttuu;
        int virhe;
    } tapaukset[] = {
        // Only numbers enter the statement as limits.
        {"a limit that is no number", "1 OR 1=1", false, 3075},
        {"a limit with a quote", "1') OR ('1'='1", false, 3075},
        {"a card file that fails after the header", "9", true, 0},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        SvValinnat v = valinnat();
        kirjoitaTiedosto(v.tiedosto, "aiempi\r\n");
        v.vika = QString::fromLatin1(t.vika);
        if (t.kortistoPuuttuu)
            v.asiakaskortisto = yritysKansio() + QStringLiteral("eiole.zoc");
        SvLoki loki;
        try {
            aja(v, loki);
            ADD_FAILURE() << "the run went through";
        } catch (const vb::Error& e) {
            // Other exception types are not caught here and would fail the test.
            if (t.virhe != 0) {
                EXPECT_EQ(e.number(), t.virhe);
            }
        }
        EXPECT_EQ(lueTiedosto(v.tiedosto), QByteArray("aiempi\r\n"));
        EXPECT_EQ(QDir(yritysKansio()).entryList({QStringLiteral("suoravel.txt*")}, QDir::Files),
                  QStringList({QStringLiteral("suoravel.txt")}));
    }
}

// 0.005 is half a cent and must give 1, where rounding to the even number would give 0. 2.675 is
// stored a little below its decimal value and must still give 268.
TEST_F(Suoraveloitustiedosto, CentsAreRoundedHalfUp)
{
    const struct {
        double summa;
        qint64 sentit;
    } tapaukset[] = {{1.15, 115}, {123.45, 12345}, {0.005, 1}, {2.675, 268}, {100.0, 10000}, {0.0, 0}};
    for (const auto& t : tapaukset)
        EXPECT_EQ(SvSentteina(t.summa), t.sentit) << t.summa;
}

} // namespace

// The bank barcode's 54 digits and its Code 128 symbol text: the fields,
// the cases where a field is left empty, and the check characters.

#include "shared/values/code128.h"
#include "shared/values/pankkiviivakoodi.h"

#include "platform/runtime/error.h"
#include "shared/values/arvotesti.h"

#include <QSet>

using namespace kolvek;

namespace {

class Pankkiviivakoodi : public testtuki::ArvoTesti {};

// The 7-3-1 check digit as the banks state it: weights 7, 3, 1 from the
// rightmost digit on, the digit what the sum lacks of the next ten.
QChar tarkiste731(const QString& numerot)
{
    const int painot[3] = {7, 3, 1};
    int summa = 0;
    for (qsizetype i = 0; i < numerot.size(); ++i)
        summa += (numerot[numerot.size() - 1 - i].unicode() - '0') * painot[i % 3];
    return QChar(u'0' + (10 - summa % 10) % 10);
}

} // namespace

TEST_F(Pankkiviivakoodi, TheDigitsCarryVersionAccountAmountReferenceAndDueDate)
{
    const struct {
        const char* yksikko;
        const char* tili;
        const char* viite;
        double summa;
        const char* erapaiva;
        const char* odotettu; // positions 1-53
    } tapaukset[] = {
        {"EURO", "123456-785", "12345672", 1234.50, "15.3.2007",
         "2" "12345600000785" "00123450" "00000000000012345672" "070315" "0000"},
        // Markka gives version 1; an empty unit counts as euro.
        {"mk", "123456-785", "12345672", 1234.50, "15.3.2007",
         "1" "12345600000785" "00123450" "00000000000012345672" "070315" "0000"},
        {"", "123456-785", "12345672", 1234.50, "15.3.2007",
         "2" "12345600000785" "00123450" "00000000000012345672" "070315" "0000"},
        // No amount: none, a credit note's, a million or more.
        {"EURO", "123456-785", "12345672", 0, "15.3.2007",
         "2" "12345600000785" "00000000" "00000000000012345672" "070315" "0000"},
        {"EURO", "123456-785", "12345672", -1234.50, "15.3.2007",
         "2" "12345600000785" "00000000" "00000000000012345672" "070315" "0000"},
        {"EURO", "123456-785", "12345672", 1000000, "15.3.2007",
         "2" "12345600000785" "00000000" "00000000000012345672" "070315" "0000"},
        // A cent; the largest amount.
        {"EURO", "123456-785", "12345672", 0.01, "15.3.2007",
         "2" "12345600000785" "00000001" "00000000000012345672" "070315" "0000"},
        {"EURO", "123456-785", "12345672", 999999.99, "15.3.2007",
         "2" "12345600000785" "99999999" "00000000000012345672" "070315" "0000"},
        // The reference: empty, and 21 characters keeping the last 20.
        {"EURO", "123456-785", "", 1234.50, "15.3.2007",
         "2" "12345600000785" "00123450" "00000000000000000000" "070315" "0000"},
        {"EURO", "123456-785", "912345678901234567894", 1234.50, "15.3.2007",
         "2" "12345600000785" "00123450" "12345678901234567894" "070315" "0000"},
        // No due date, and one that is no date.
        {"EURO", "123456-785", "12345672", 1234.50, "", "2" "12345600000785" "00123450" "00000000000012345672" "000000" "0000"},
        {"EURO", "123456-785", "12345672", 1234.50, "31.2.2007",
         "2" "12345600000785" "00123450" "00000000000012345672" "000000" "0000"},
        {"EURO", "123456-785", "12345672", 1234.50, "maanantai",
         "2" "12345600000785" "00123450" "00000000000012345672" "000000" "0000"},
        // The machine form of a savings bank's account and of one already
        // in machine form.
        {"EURO", "423456-781", "12345672", 1234.50, "1.12.2030",
         "2" "42345670000081" "00123450" "00000000000012345672" "301201" "0000"},
        {"EURO", "12345600000785", "12345672", 1234.50, "15.3.2007",
         "2" "12345600000785" "00123450" "00000000000012345672" "070315" "0000"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.odotettu);
        YrityksenRahayksikko = QString::fromUtf8(t.yksikko);
        const QString runko = QString::fromLatin1(t.odotettu);
        ASSERT_EQ(runko.size(), 53);
        const QString numerot = fe_PankkiviivakoodinNumerot(QString::fromUtf8(t.tili), QString::fromUtf8(t.viite),
                                                            t.summa, QString::fromUtf8(t.erapaiva));
        EXPECT_EQ(numerot, runko + tarkiste731(runko));
    }
    YrityksenRahayksikko = QStringLiteral("EURO");
    EXPECT_EQ(fe_PankkiviivakoodinNumerot(QStringLiteral("123456-785"), QStringLiteral("12345672"), 1234.50,
                                          QStringLiteral("15.3.2007")),
              QStringLiteral("212345600000785001234500000000000001234567207031500000"));
}

TEST_F(Pankkiviivakoodi, AnAccountTheCheckRefusesOrAReferenceOfOtherCharactersGivesNoBarcode)
{
    for (const char* tili : {"", "123456-786", "Pankki 123456-785", "12345"}) {
        EXPECT_EQ(fe_PankkiviivakoodinNumerot(QString::fromUtf8(tili), QStringLiteral("12345672"), 10,
                                              QStringLiteral("15.3.2007")),
                  QString())
            << tili;
        EXPECT_EQ(fe_PankkiviivakoodiTeksti(QString::fromUtf8(tili), QStringLiteral("12345672"), 10,
                                            QStringLiteral("15.3.2007")),
                  QString())
            << tili;
    }
    // A receipt's reference may hold anything: its pairs would be read as
    // other numbers.
    for (const char* viite : {"12345 672", "K-1234", "1234567A"})
        EXPECT_EQ(fe_PankkiviivakoodiTeksti(QStringLiteral("123456-785"), QString::fromUtf8(viite), 10,
                                            QStringLiteral("15.3.2007")),
                  QString())
            << viite;
}

TEST_F(Pankkiviivakoodi, TheSymbolTextIsStartCTheDigitPairsTheCheckAndTheStop)
{
    const QString numerot = QStringLiteral("212345600000785001234500000000000001234567207031500000");
    const QString teksti = fe_PankkiviivakoodiTeksti(QStringLiteral("123456-785"), QStringLiteral("12345672"),
                                                     1234.50, QStringLiteral("15.3.2007"));
    ASSERT_EQ(teksti.size(), 30);
    EXPECT_EQ(teksti[0].unicode(), 137);
    EXPECT_EQ(teksti[29].unicode(), 138);
    int summa = 105;
    for (int p = 1; p <= 27; ++p) {
        const int arvo = numerot.mid(2 * (p - 1), 2).toInt();
        EXPECT_EQ(teksti[p].unicode(), arvo + 32) << p;
        summa += arvo * p;
    }
    EXPECT_EQ(teksti[28].unicode(), summa % 103 + 32);
    EXPECT_EQ(fe_Code128Tarkiste(numerot), summa % 103);

    const QString kuvio = fe_Code128Kuvio(teksti);
    EXPECT_EQ(kuvio.size(), 332);
    EXPECT_TRUE(kuvio.startsWith(QStringLiteral("11010011100")));
    EXPECT_TRUE(kuvio.endsWith(QStringLiteral("1100011101011")));
}

TEST_F(Pankkiviivakoodi, TheCheckValueOfTheLargestPairsAndAPatternOfAnUnknownCharacter)
{
    // Every pair 99: 105 + 99 x (1 + ... + 27) = 37,527, past a 16-bit sum.
    EXPECT_EQ(fe_Code128Tarkiste(QString(54, QLatin1Char('9'))), 37527 % 103);
    EXPECT_EQ(fe_Code128Tarkiste(QString()), 105 % 103);
    // A last digit without its pair is not counted.
    EXPECT_EQ(fe_Code128Tarkiste(QStringLiteral("011")), (105 + 1) % 103);

    EXPECT_EQ(fe_Code128Kuvio(QString()), QString());
    for (const ushort koodi : {ushort(31), ushort(139)}) {
        try {
            fe_Code128Kuvio(QString(QChar(koodi)));
            ADD_FAILURE() << koodi;
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.number(), 9);
        }
    }
}

TEST_F(Pankkiviivakoodi, EverySymbolHasElevenModulesFromABarToASpaceAndNoTwoAreAlike)
{
    QSet<QString> nahty;
    for (int arvo = 0; arvo <= 105; ++arvo) {
        const QString m = fe_Code128Kuvio(QString(QChar(arvo + 32)));
        ASSERT_EQ(m.size(), 11) << arvo;
        EXPECT_EQ(m.front(), QLatin1Char('1')) << arvo;
        EXPECT_EQ(m.back(), QLatin1Char('0')) << arvo;
        // Three bars and three spaces, each one to four modules.
        EXPECT_EQ(m.count(QStringLiteral("10")), 3) << arvo;
        EXPECT_FALSE(m.contains(QStringLiteral("11111")) || m.contains(QStringLiteral("00000"))) << arvo;
        // Bars take an even count of modules.
        EXPECT_EQ(m.count(QLatin1Char('1')) % 2, 0) << arvo;
        nahty.insert(m);
    }
    EXPECT_EQ(nahty.size(), 106);
}

// EAN checks and check digits and the module patterns of EAN-13 and
// Code 39, read back by a reader of the symbologies' own.

#include "shared/values/viivakoodit.h"

#include "support/viivakoodinlukija.h"

#include <gtest/gtest.h>

using namespace kolvek;

namespace {

// The EAN check digit as the standard states it: from the left, odd
// positions weigh 1 and even ones 3 (12 digits).
QString tarkiste(const QString& kaksitoista)
{
    int summa = 0;
    for (int i = 0; i < 12; ++i)
        summa += (kaksitoista[i].unicode() - '0') * (i % 2 == 0 ? 1 : 3);
    return QString::number((10 - summa % 10) % 10);
}

} // namespace

TEST(Viivakoodit, TheEanCheckDigitFollowsTheStandardsWeights)
{
    const struct {
        const char* koodi;
        const char* odotettu;
    } tapaukset[] = {
        {"400123456789", "1"},  {"4001234567890", "1"}, {"1234567", "0"},  {"12345670", "0"},
        {"12345", ""},          {"", ""},               {"590123412345", "7"}, {"400638133393", "1"},
        {"978030640615", "7"},  {"12345678901234", ""}, {"4001234567a9", "9"},
    };
    for (const auto& t : tapaukset)
        EXPECT_EQ(fe_EanTarkiste(vb::Variant(QString::fromUtf8(t.koodi))), QString::fromUtf8(t.odotettu)) << t.koodi;
    EXPECT_EQ(fe_EanTarkiste(vb::Variant::Null()), QString());
    // A number is read as its digits.
    EXPECT_EQ(fe_EanTarkiste(vb::Variant(400123456789.0)), QStringLiteral("1"));
    // Against the standard's own formulation, over many codes.
    for (qint64 n = 0; n < 2000; ++n) {
        const QString koodi = QStringLiteral("%1").arg(n * 4999997 + 123456, 12, 10, QLatin1Char('0'));
        ASSERT_EQ(fe_EanTarkiste(vb::Variant(koodi)), tarkiste(koodi)) << koodi.toStdString();
    }
}

TEST(Viivakoodit, TheEanCheckNamesTheLengthAForbiddenCharacterOrAWrongCheckDigit)
{
    const struct {
        const char* koodi;
        const char* viesti;
    } tapaukset[] = {
        {"5901234123457", ""},
        {"4006381333931", ""},
        {"590123412345", "Ean koodin pituuden tulee olla 13. Pituus on nyt 12"},
        {"", "Ean koodin pituuden tulee olla 13. Pituus on nyt 0"},
        {"5901234123458", "EAN koodin tarkiste väärin, pitää olla 7"},
        // A forbidden character counts 0 in the sum: with the check digit
        // that makes, only the character is reported.
        {"59012341234A2", " kielletty merkki 'A' ( 12). EAN koodissa voi olla vain numeroita."},
        // ... a later one replaces an earlier one ...
        {"x9012341234-7", " kielletty merkki '-' ( 12). EAN koodissa voi olla vain numeroita."},
        // ... and a wrong check digit replaces both.
        {"59012341234A7", "EAN koodin tarkiste väärin, pitää olla 2"},
    };
    for (const auto& t : tapaukset)
        EXPECT_EQ(fe_TarkistaEan(vb::Variant(QString::fromUtf8(t.koodi))), QString::fromUtf8(t.viesti)) << t.koodi;
}

TEST(Viivakoodit, ParityAndCodeSetPatternsFollowTheirTables)
{
    const char* const pariteetit[10] = {"AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
                                        "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"};
    for (int d = 0; d < 10; ++d)
        EXPECT_EQ(fe_EanPariteetti(QString::number(d)), QString::fromLatin1(pariteetit[d]));
    for (const char* muu : {"", "x", "12", " "}) {
        EXPECT_EQ(fe_EanPariteetti(QString::fromUtf8(muu)), QString()) << muu;
        EXPECT_EQ(fe_EanSarjaA(QString::fromUtf8(muu)), QString()) << muu;
        EXPECT_EQ(fe_EanSarjaB(QString::fromUtf8(muu)), QString()) << muu;
        EXPECT_EQ(fe_EanSarjaC(QString::fromUtf8(muu)), QString()) << muu;
    }
    const struct {
        const char* numero;
        const char* a;
        const char* b;
        const char* c;
    } sarjat[] = {
        {"0", "0001101", "0100111", "1110010"},
        {"4", "0100011", "0011101", "1011100"},
        {"9", "0001011", "0010111", "1110100"},
    };
    for (const auto& s : sarjat) {
        EXPECT_EQ(fe_EanSarjaA(QString::fromUtf8(s.numero)), QString::fromUtf8(s.a));
        EXPECT_EQ(fe_EanSarjaB(QString::fromUtf8(s.numero)), QString::fromUtf8(s.b));
        EXPECT_EQ(fe_EanSarjaC(QString::fromUtf8(s.numero)), QString::fromUtf8(s.c));
    }
}

TEST(Viivakoodit, Ean13PatternsReadBackAsTheirCodes)
{
    for (const char* k : {"5901234123457", "4006381333931", "9780306406157", "0036000291452", "6416853000023"}) {
        QString koodi = QString::fromUtf8(k);
        koodi = koodi.left(12) + tarkiste(koodi.left(12));
        const QString kuvio = fe_Ean13Kuvio(vb::Variant(koodi));
        ASSERT_EQ(kuvio.size(), 95) << k;
        EXPECT_TRUE(kuvio.startsWith(QStringLiteral("101")));
        EXPECT_TRUE(kuvio.endsWith(QStringLiteral("101")));
        EXPECT_EQ(viivakoodinlukija::lueEan13(kuvio), koodi);
    }
    EXPECT_EQ(fe_Ean13Kuvio(vb::Variant(QStringLiteral("590123412345"))), QString());
    EXPECT_EQ(fe_Ean13Kuvio(vb::Variant(QStringLiteral("59012341234A7"))), QString());
}

TEST(Viivakoodit, Code39PatternsReadBackAndLowerCaseLettersStayBlank)
{
    const QString ab = fe_Code39Kuvio(QStringLiteral("AB"));
    EXPECT_EQ(ab.size(), 56);
    EXPECT_EQ(viivakoodinlukija::lueCode39(ab), QStringLiteral("*AB*"));

    // Lower-case letters are not in the symbology: light modules.
    const QString pienet = fe_Code39Kuvio(QStringLiteral("ab"));
    ASSERT_EQ(pienet.size(), 56);
    EXPECT_EQ(pienet.mid(14, 28), QString(28, QLatin1Char('0')));
    EXPECT_EQ(pienet.left(14), ab.left(14));

    const QString kaikki = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%");
    const QString kuvio = fe_Code39Kuvio(kaikki);
    EXPECT_EQ(kuvio.size(), 14 * (kaikki.size() + 2));
    EXPECT_EQ(viivakoodinlukija::lueCode39(kuvio), QStringLiteral("*") + kaikki + QStringLiteral("*"));
    // Every character: five bars and four spaces, three of them wide, then
    // two light modules.
    for (qsizetype i = 0; i < kuvio.size(); i += 14) {
        EXPECT_EQ(kuvio.mid(i + 12, 2), QStringLiteral("00"));
        EXPECT_EQ(viivakoodinlukija::ajot([&] {
                      std::vector<bool> v;
                      for (const QChar c : kuvio.mid(i, 12))
                          v.push_back(c == QLatin1Char('1'));
                      return v;
                  }()).size(),
                  9u);
    }
}

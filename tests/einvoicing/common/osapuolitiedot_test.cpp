/*
 * Pins how free text fields and an invoice's payment data are turned into the separate parts an
 * e-invoice needs. The first two tests split a place field and a delivery field with plain
 * functions. The barcode test runs on a program fixture instead, because the code it builds also
 * depends on the global currency setting.
 */
#include "einvoicing/common/osapuolitiedot.h"

#include "shared/state/ohjelmatila.h"
#include "shared/values/tunnisteet.h"
#include "support/ohjelmatesti.h"

using namespace kolvek;

namespace {

TEST(Osapuolitiedot, PlaceFieldSplitsIntoCodeTownAndCountry)
{
    struct Tapaus {
        const char* paikka;
        MaanErotin erotin;
        const char* postinumero;
        const char* toimipaikka;
        const char* maa;
    };
    // The separator decides where the country starts, and without one it falls back to SUOMI; only
    // a blank field has no country. AinaSuomi doesn't split, so "--PUOLA" stays in the town. A
    // lone word serves as both code and town, while a leading space leaves the code empty.
    const Tapaus tapaukset[] = {
        {"00100 HELSINKI", MaanErotin::KaksiViivaa, "00100", "HELSINKI", "SUOMI"},
        {"00100 HELSINKI--SUOMI", MaanErotin::KaksiViivaa, "00100", "HELSINKI", "SUOMI"},
        {"10400 SZCZECIN -- PUOLA", MaanErotin::KaksiViivaa, "10400", "SZCZECIN", "PUOLA"},
        {"10400 SZCZECIN PUOLA", MaanErotin::Valilyonti, "10400", "SZCZECIN", "PUOLA"},
        {"00100 HELSINKI", MaanErotin::Valilyonti, "00100", "HELSINKI", "SUOMI"},
        {"10400 SZCZECIN--PUOLA", MaanErotin::AinaSuomi, "10400", "SZCZECIN--PUOLA", "SUOMI"},
        {"HELSINKI", MaanErotin::KaksiViivaa, "HELSINKI", "HELSINKI", "SUOMI"},
        {"", MaanErotin::KaksiViivaa, "", "", ""},
        {"   ", MaanErotin::KaksiViivaa, "", "", ""},
        {" 00100 HELSINKI", MaanErotin::KaksiViivaa, "", "00100 HELSINKI", "SUOMI"},
    };
    for (const Tapaus& t : tapaukset) {
        const QString p = QString::fromLatin1(t.paikka);
        SCOPED_TRACE(t.paikka);
        EXPECT_EQ(Postinumero(p), QString::fromLatin1(t.postinumero));
        EXPECT_EQ(Postitoimipaikka(p, t.erotin), QString::fromLatin1(t.toimipaikka));
        EXPECT_EQ(Maa(p, t.erotin), QString::fromLatin1(t.maa));
    }
}

TEST(Osapuolitiedot, DeliveryFieldSplitsIntoMeansAndCarrier)
{
    EXPECT_EQ(Kuljetustapa(QStringLiteral("Rahti *+* Kuljetus Oy")), QStringLiteral("Rahti"));
    EXPECT_EQ(Kuljetusliike(QStringLiteral("Rahti *+* Kuljetus Oy")), QStringLiteral("Kuljetus Oy"));
    // Without the " *+* " mark the whole text is the means, its outer spaces kept, and the carrier
    // is empty.
    EXPECT_EQ(Kuljetustapa(QStringLiteral(" Nouto ")), QStringLiteral(" Nouto "));
    EXPECT_EQ(Kuljetusliike(QStringLiteral("Nouto")), QString());
}

class Viivakoodi : public testtuki::OhjelmaTesti {};

TEST_F(Viivakoodi, BarcodeHasItsFieldsAndCheckDigit)
{
    YrityksenRahayksikko = QStringLiteral("EURO");
    struct Tapaus {
        double summa;
        const char* erapaiva;
        const char* sentit;
        const char* paiva;
    };
    // Sums are in cents over eight digits: 0.005 rounds up to 1, while 1000000.00 would need nine
    // digits and becomes zeros, as a negative sum does. A missing or unreadable due date also
    // gives zeros.
    const Tapaus tapaukset[] = {
        {124.0, "17.2.2005", "00012400", "050217"},
        {0.005, "17.2.2005", "00000001", "050217"},
        {999999.99, "", "99999999", "000000"},
        {1000000.0, "heti", "00000000", "000000"},
        {0.0, "1.1.2010", "00000000", "100101"},
        {-5.0, "1.1.2010", "00000000", "100101"},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.summa);
        const QString k = fe_ViivaKoodiVirtuaali(QStringLiteral("123456-785"), QStringLiteral("10016"), t.summa,
                                                 QString::fromLatin1(t.erapaiva));
        // The field widths 1, 14, 8, 20, 6, 4 and 1 add up to 54.
        ASSERT_EQ(k.size(), 54);
        EXPECT_EQ(k.left(1), QStringLiteral("2"));
        EXPECT_EQ(k.mid(1, 14), QStringLiteral("12345600000785"));
        EXPECT_EQ(k.mid(15, 8), QString::fromLatin1(t.sentit));
        EXPECT_EQ(k.mid(23, 20), QStringLiteral("00000000000000010016"));
        EXPECT_EQ(k.mid(43, 6), QString::fromLatin1(t.paiva));
        EXPECT_EQ(k.mid(49, 4), QStringLiteral("0000"));
        EXPECT_EQ(k, fe_LisaaTarkiste731(k.left(53)));
    }
    // An account that differs only in its last digit yields no barcode at all.
    EXPECT_EQ(fe_ViivaKoodiVirtuaali(QStringLiteral("123456-786"), QStringLiteral("10016"), 1, QString()), QString());
    // The leading digit follows the currency: 2 for EURO, 1 for mk.
    YrityksenRahayksikko = QStringLiteral("mk");
    EXPECT_EQ(fe_ViivaKoodiVirtuaali(QStringLiteral("123456-785"), QStringLiteral("1"), 1, QString()).left(1),
              QStringLiteral("1"));
}

} // namespace

#include "reminders/postalxml/postixml.h"

#include <gtest/gtest.h>

using namespace kolvek;

namespace {

TEST(PostiXmlMuodot, AmountsNumbersReferencesAndDates)
{
    struct Summa {
        double arvo;
        const char* mkp;
        const char* summa;
        const char* ryhmitelty;
    };
    for (const Summa& s : std::initializer_list<Summa>{{12.5, "12.50", "12,50", "12,50"},
                                                       {1234.5, "1234.50", "1234,50", "1 234,50"},
                                                       {-12, "-12.00", "-12,00", "-12,00"},
                                                       {1234567.891, "1234567.89", "1234567,89", "1 234 567,89"},
                                                       {0, "0.00", "0,00", "0,00"},
                                                       {1.005, "1.01", "1,01", "1,01"}}) {
        SCOPED_TRACE(s.arvo);
        EXPECT_EQ(fe_mkp(s.arvo), QString::fromLatin1(s.mkp));
        EXPECT_EQ(fe_PostiXmlSumma(s.arvo), QString::fromLatin1(s.summa));
        EXPECT_EQ(fe_PostiXmlRyhmiteltySumma(s.arvo), QString::fromLatin1(s.ryhmitelty));
    }
    // A grouped sum starts at its sign or first digit, the minus next to
    // the digits.
    for (const auto& [arvo, teksti] : std::initializer_list<std::pair<double, const char*>>{
             {-5, "-5,00"}, {-1234.5, "-1 234,50"}, {-1234567.891, "-1 234 567,89"},
             {-123456789012.5, "-123456 789 012,50"}, {-0.004, "0,00"}, {5, "5,00"}}) {
        SCOPED_TRACE(arvo);
        EXPECT_EQ(fe_PostiXmlRyhmiteltySumma(arvo), QString::fromLatin1(teksti));
    }
    // A typed amount's text, Null as 0.
    EXPECT_EQ(fe_mkps(vb::Variant(QStringLiteral("12,5"))), QStringLiteral("12.50"));
    EXPECT_EQ(fe_mkps(vb::Variant::Null()), QStringLiteral("0.00"));
    EXPECT_EQ(fe_PostiXmlLuku(vb::Variant(2.5)), QStringLiteral("2,5"));
    EXPECT_EQ(fe_PostiXmlLuku(vb::Variant::Null()), QString());

    EXPECT_EQ(fe_PostiXmlViite(QStringLiteral("1232")), QStringLiteral("1232"));
    EXPECT_EQ(fe_PostiXmlViite(QStringLiteral("123456789012")), QStringLiteral("12 34567 89012"));
    EXPECT_EQ(fe_PostiXmlViite(QStringLiteral("12345678901234567890")), QStringLiteral("12345 67890 12345 67890"));

    bool eiPvm = false;
    EXPECT_EQ(fe_PostiXmlPvm(QStringLiteral("15.3.2007"), &eiPvm), QStringLiteral("20070315"));
    EXPECT_EQ(fe_PostiXmlPvm(QStringLiteral("  "), &eiPvm), QString());
    EXPECT_FALSE(eiPvm);
    EXPECT_EQ(fe_PostiXmlPvm(QStringLiteral("heti"), &eiPvm), QString());
    EXPECT_TRUE(eiPvm);
}

TEST(PostiXmlMuodot, ElementsEscapeTheirContentAndCloseWithTheirName)
{
    PostiXmlRivit r;
    r.el(QStringLiteral("SellerID Type=\"LY\""), QStringLiteral("A&B <\"x'>"));
    r.el(QStringLiteral("Acct"), vb::Variant::Null());
    bool eiPvm = false;
    r.pvm(QStringLiteral("InvDate"), QString(), &eiPvm);
    EXPECT_EQ(r.rivit(), (QStringList{QStringLiteral("<SellerID Type=\"LY\">A&amp;B &lt;&quot;x&apos;&gt;</SellerID>"),
                                      QStringLiteral("<Acct></Acct>"), QStringLiteral("<InvDate> </InvDate>")}));
}

} // namespace

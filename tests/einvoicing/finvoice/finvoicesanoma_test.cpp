#include "einvoicing/finvoice/finvoicesanoma.h"

#include "platform/runtime/dates.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace kolvek;

namespace {

TEST(FinvoiceSanoma, ValueIsCutBeforeItIsEscaped)
{
    FinvoiceAsetukset a;
    // Cut after escaping would leave "&am" at the end.
    EXPECT_EQ(fe_fv(a, QStringLiteral("AB & C"), 4), QStringLiteral("AB &amp;"));
    EXPECT_EQ(fe_fv(a, QStringLiteral("AB  CD"), 4), QStringLiteral("AB"));
    EXPECT_EQ(fe_fv(a, QStringLiteral(" AB "), 35), QStringLiteral(" AB "));
    EXPECT_EQ(fe_fv(a, QStringLiteral("<\"'>"), 0), QStringLiteral("&lt;&quot;&apos;&gt;"));
    a.alaKatkaise = true;
    EXPECT_EQ(fe_fv(a, QStringLiteral("ABCDEF"), 4), QStringLiteral("ABCDEF"));
}

TEST(FinvoiceSanoma, WithoutEntitiesOnlyWhatBreaksTheXmlIsEscaped)
{
    FinvoiceAsetukset a;
    a.eiEntity = true;
    struct Tapaus {
        const char* arvo;
        const char* tulos;
    };
    const Tapaus tapaukset[] = {
        {"A & B", "A &amp; B"},
        {"A &amp; B", "A &amp; B"},
        {"&#228;&#xE4;&lt;&gt;&quot;&apos;", "&#228;&#xE4;&lt;&gt;&quot;&apos;"},
        {"&#;&x;&", "&amp;#;&amp;x;&amp;"},
        {"<a> \"b\" 'c'", "&lt;a> \"b\" 'c'"},
        {"]]>", "]]&gt;"},
    };
    for (const Tapaus& t : tapaukset)
        EXPECT_EQ(fe_fv(a, QString::fromUtf8(t.arvo)), QString::fromUtf8(t.tulos)) << t.arvo;
}

TEST(FinvoiceSanoma, TextGoesOutAsLatin1WithReferencesForTheRest)
{
    EXPECT_EQ(fe_Iso88591Viitteina(QStringLiteral("äö 1 234,50 € Ł")), QByteArray("\xe4\xf6 1 234,50 &#8364; &#321;"));
    EXPECT_EQ(fe_Iso88591Viitteina(QString::fromUtf8("a\x01\x1f\tb\r\nc")), QByteArray("a\tb\r\nc"));
    EXPECT_EQ(fe_Iso88591Viitteina(QString::fromUtf8("\xF0\x9F\x98\x80")), QByteArray("&#128512;"));
    // The text is checked in groups of four: a stray character in any place
    // of a group, next to the blank, tab, CR, LF and "\xff", is still found.
    const QString pohja = QStringLiteral("\t ÿ\r\n \x1f\x20 abcde");
    for (qsizetype i = 0; i <= pohja.size(); ++i) {
        for (const QChar vieras : {QChar(0x01), QChar(0x1f), QChar(0x20ac), QChar(0x100)}) {
            QString t = pohja;
            t.insert(i, vieras);
            QByteArray odotus = pohja.toLatin1();
            odotus.remove(6, 1);   // the 0x1f of the text itself
            if (vieras == QChar(0x20ac))
                odotus.insert(i > 6 ? i - 1 : i, "&#8364;");
            else if (vieras == QChar(0x100))
                odotus.insert(i > 6 ? i - 1 : i, "&#256;");
            EXPECT_EQ(fe_Iso88591Viitteina(t), odotus) << i << ' ' << int(vieras.unicode());
        }
    }
    EXPECT_EQ(fe_Iso88591Viitteina(QStringLiteral("\tÿ\r\n")), QByteArray("\t\xff\r\n"));
}

TEST(FinvoiceSanoma, DatesAndAmountsHaveTheirForms)
{
    EXPECT_EQ(fe_FinvoicePvm(QStringLiteral("3.2.2005")), QStringLiteral("20050203"));
    EXPECT_EQ(fe_FinvoicePvm(QStringLiteral("heti")), QString());
    EXPECT_EQ(fe_FinvoicePvm(QString()), QString());
    EXPECT_EQ(fe_FinvoiceSumma(1234567.5), QStringLiteral("1234567,50"));
    EXPECT_EQ(fe_FinvoiceSumma(-124), QStringLiteral("-124,00"));
    EXPECT_EQ(fe_FinvoiceSumma(0), QStringLiteral("0,00"));
}

TEST(FinvoiceSanoma, TimestampOffsetIsTheLocalOneOfThatMoment)
{
    for (const QDate& d : {QDate(2026, 1, 15), QDate(2026, 7, 15)}) {
        const double hetki = vb::fromDateTime(d, QTime(12, 0));
        const int s = QDateTime(d, QTime(12, 0)).offsetFromUtc();
        QString odotettu = (s < 0 ? QStringLiteral("-") : QStringLiteral("+"))
                           + QString::number(std::abs(s) / 3600).rightJustified(2, u'0');
        if (std::abs(s) % 3600)
            odotettu += u':' + QString::number(std::abs(s) % 3600 / 60).rightJustified(2, u'0');
        EXPECT_EQ(fe_AikavyohykeTunnus(hetki), odotettu);
    }
}

TEST(FinvoiceSanoma, RoutingPartsAreTrimmed)
{
    const auto r = fe_Reititys(QStringLiteral(" FI2112345600000785 + NDEAFIHH "));
    EXPECT_EQ(r[0], QStringLiteral("FI2112345600000785"));
    EXPECT_EQ(r[1], QStringLiteral("NDEAFIHH"));
    EXPECT_EQ(r[2], QString());
    EXPECT_EQ(r[3], QString());
    const auto k = fe_Reititys(QStringLiteral("003712345678+OKOYFIHH+ 0001 +a@b.fi"));
    EXPECT_EQ(k[2], QStringLiteral("0001"));
    EXPECT_EQ(k[3], QStringLiteral("a@b.fi"));
}

} // namespace

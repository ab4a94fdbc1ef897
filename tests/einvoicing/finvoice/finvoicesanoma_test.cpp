/*
 * Checks the Finvoice text from the smallest piece to the whole message. Single values go through
 * fe_fv for cutting and escaping, and whole invoices are built in memory, written by
 * FinvoiceSanoma, turned into bytes by fe_Iso88591Viitteina and read back with an XML reader. The
 * remaining tests pin the forms of dates, sums, time offsets and routing codes. The tests share no
 * state: each one builds its own settings, environment and invoice row, so they can run in any
 * order.
 */
#include "einvoicing/finvoice/finvoicesanoma.h"

#include "platform/runtime/dates.h"

#include <QDateTime>
#include <QXmlStreamReader>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

using namespace kolvek;

namespace {

TEST(FinvoiceSanoma, ValueIsCutBeforeItIsEscaped)
{
    // Cutting comes first, so the limit counts characters of the source text: "AB & C" cut at 4 is
    // "AB &", and only then does the & grow into five characters.
    FinvoiceAsetukset a;
    // Cut after escaping would leave "&am" at the end.
    EXPECT_EQ(fe_fv(a, QStringLiteral("AB & C"), 4), QStringLiteral("AB &amp;"));
    // A cut that ends in blanks loses them, here "AB  " becomes "AB".
    EXPECT_EQ(fe_fv(a, QStringLiteral("AB  CD"), 4), QStringLiteral("AB"));
    // Text within the limit keeps its outer blanks, so trimming belongs to the cut alone.
    EXPECT_EQ(fe_fv(a, QStringLiteral(" AB "), 35), QStringLiteral(" AB "));
    // A limit of 0 means no limit.
    EXPECT_EQ(fe_fv(a, QStringLiteral("<\"'>"), 0), QStringLiteral("&lt;&quot;&apos;&gt;"));
    // With alaKatkaise on, the limit of 4 is ignored and all six characters come through.
    a.alaKatkaise = true;
    EXPECT_EQ(fe_fv(a, QStringLiteral("ABCDEF"), 4), QStringLiteral("ABCDEF"));
}

TEST(FinvoiceSanoma, WithoutEntitiesOnlyWhatBreaksTheXmlIsEscaped)
{
    FinvoiceAsetukset a;
    // In this mode references already in the text stay as they are, and quotes and a lone > pass
    // unchanged. Only a & that starts no valid reference, a < and the > of "]]>" are replaced.
    a.eiEntity = true;
    struct Tapaus {
        const char* arvo;
        const char* tulos;
    };
    // Control characters are dropped, which can bring "]]" and ">" together, so the check for
    // "]]>" must see the text as it is after the removal. The numeric rows stand on both sides of
    // XML's limits: 57343 is the last surrogate, 1114111 (0x10FFFF) is the last allowed character
    // and 0x110000 is one too many.
    const Tapaus tapaukset[] = {
        {"A & B", "A &amp; B"},
        {"A &amp; B", "A &amp; B"},
        {"&#228;&#xE4;&lt;&gt;&quot;&apos;", "&#228;&#xE4;&lt;&gt;&quot;&apos;"},
        {"&#;&x;&", "&amp;#;&amp;x;&amp;"},
        {"<a> \"b\" 'c'", "&lt;a> \"b\" 'c'"},
        {"]]>", "]]&gt;"},
        {"]]\x01\x1f>", "]]&gt;"},
        // A reference to a character XML forbids would break the message.
        {"&#0;", "&amp;#0;"},
        {"&#x1f;&#31;", "&amp;#x1f;&amp;#31;"},
        {"&#xD800;&#57343;", "&amp;#xD800;&amp;#57343;"},
        {"&#xFFFE;&#65535;", "&amp;#xFFFE;&amp;#65535;"},
        {"&#x110000;&#999999999;", "&amp;#x110000;&amp;#999999999;"},
        {"&#x00000041;&#9;&#xA;&#13;&#x20;&#xFFFD;&#x10000;&#1114111;",
         "&#x00000041;&#9;&#xA;&#13;&#x20;&#xFFFD;&#x10000;&#1114111;"},
    };
    for (const Tapaus& t : tapaukset)
        EXPECT_EQ(fe_fv(a, QString::fromUtf8(t.arvo)), QString::fromUtf8(t.tulos)) << t.arvo;
}

// The XML reader's complaint about a document, "" when it is well-formed.
QString muotovirhe(const QByteArray& xml)
{
    QXmlStreamReader r(xml);
    // atEnd() also turns true at the first error, so a broken document ends the loop too.
    while (!r.atEnd())
        r.readNext();
    // The document follows the complaint so that a failed expectation shows what was read.
    return r.hasError() ? r.errorString() + QStringLiteral("\n") + QString::fromLatin1(xml) : QString();
}

TEST(FinvoiceSanoma, EnvelopeAndMessageAreWellFormedWhateverTheTexts)
{
    struct Tapaus {
        const char* nimi;
        // Changes the row, the settings or the environment of an otherwise ordinary invoice before
        // the message is built.
        std::function<void(QHash<QString, vb::Variant>&, FinvoiceAsetukset&, FinvoiceYmparisto&)> muuta;
    };
    // The program's address lands in an XML comment, where "--" is forbidden. The control
    // character between two hyphens matters because dropping it would make them neighbours.
    const Tapaus tapaukset[] = {
        {"three hyphens in the program's address", [](auto&, auto&, auto& y) { y.ohjelmanOsoite = QStringLiteral("http://a---b"); }},
        {"five hyphens in the program's address", [](auto&, auto&, auto& y) { y.ohjelmanOsoite = QStringLiteral("a-----b"); }},
        {"hyphens apart by a control character", [](auto&, auto&, auto& y) { y.ohjelmanOsoite = QString::fromUtf8("a-\x01-b"); }},
        {"a reference with < and &", [](auto& o, auto&, auto&) { o[QStringLiteral("Viitenumero")] = QStringLiteral("1<2&3"); }},
        {"a reference to a NUL in the invoice number", [](auto& o, auto&, auto&) { o[QStringLiteral("Laskunnumero")] = QStringLiteral("12&#0;"); }},
        {"a control character between ]] and >", [](auto& o, auto& a, auto&) {
             a.eiEntity = true;
             o[QStringLiteral("Laskutusnimi")] = QString::fromUtf8("a]]\x01>b");
         }},
        {"a letter outside ASCII in the envelope", [](auto& o, auto& a, auto&) {
             a.soapFrame = true;
             a.fspid = QStringLiteral("Lähettäjä €");
             o[QStringLiteral("Laskunnumero")] = QStringLiteral("Ä1\U0001F600");
         }},
    };
    for (const Tapaus& t : tapaukset) {
        QHash<QString, vb::Variant> o{{QStringLiteral("Laskunnumero"), QStringLiteral("1001")},
                                      {QStringLiteral("Päivämäärä"), QStringLiteral("3.2.2005")},
                                      {QStringLiteral("Viitenumero"), QStringLiteral("10016")},
                                      {QStringLiteral("Loppusumma"), 124.0}};
        FinvoiceAsetukset a;
        FinvoiceYmparisto y;
        y.pankki1 = QStringLiteral("123456-785");
        t.muuta(o, a, y);
        auto sarakkeet = std::make_shared<QHash<QString, int>>();
        QList<vb::Variant> arvot;
        // QHash has no fixed order, so each column's index is taken from the list's size just
        // before its value is added. That keeps names and values paired.
        for (auto it = o.cbegin(); it != o.cend(); ++it) {
            sarakkeet->insert(it.key(), int(arvot.size()));
            arvot << it.value();
        }
        Laskunippu n;
        n.otsikko = Tietue(sarakkeet, arvot);
        const QByteArray tiedosto = fe_Iso88591Viitteina(FinvoiceSanoma(n, a, y));
        // With soapFrame on, an envelope stands before the message. They are two documents, and an
        // XML declaration in the middle of one is an error, so each is read separately.
        const qsizetype alku = tiedosto.indexOf("<?xml ");
        ASSERT_GE(alku, 0) << t.nimi;
        if (alku > 0) {
            // The envelope has no XML declaration of its own, so the reader takes it as UTF-8. A
            // raw Latin-1 byte such as 0xE4 for ä would fail here.
            EXPECT_EQ(muotovirhe(tiedosto.left(alku)), QString()) << t.nimi;
        }
        EXPECT_EQ(muotovirhe(tiedosto.mid(alku)), QString()) << t.nimi;
    }
}

TEST(FinvoiceSanoma, TheHeadCommentNamesTheProgramsVersionAndItsAddressWhenSet)
{
    const struct {
        const char* versio;
        const char* osoite;
        const char* kommentti;
    } tapaukset[] = {
        {"12.12.2026", "", "<!-- Created by Kolvek laskutus (versio 12.12.2026) -->"},
        {"12.12.2026", "https://kolvek.example/", "<!-- Created by Kolvek laskutus (versio 12.12.2026, https://kolvek.example/) -->"},
        {"", "", "<!-- Created by Kolvek laskutus -->"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.kommentti);
        auto sarakkeet = std::make_shared<QHash<QString, int>>();
        sarakkeet->insert(QStringLiteral("Laskunnumero"), 0);
        sarakkeet->insert(QStringLiteral("Päivämäärä"), 1);
        sarakkeet->insert(QStringLiteral("Viitenumero"), 2);
        sarakkeet->insert(QStringLiteral("Loppusumma"), 3);
        Laskunippu n;
        // The values must follow the column indexes 0 to 3 given above.
        n.otsikko = Tietue(sarakkeet, {QStringLiteral("1001"), QStringLiteral("3.2.2005"), QStringLiteral("10016"), 124.0});
        FinvoiceAsetukset a;
        FinvoiceYmparisto y;
        y.pankki1 = QStringLiteral("123456-785");
        y.ohjelmanVersio = QString::fromLatin1(t.versio);
        y.ohjelmanOsoite = QString::fromLatin1(t.osoite);
        const QStringList rivit = FinvoiceSanoma(n, a, y).split(QStringLiteral("\r\n"));
        ASSERT_GT(rivit.size(), 2);
        // The comment is expected on the second line. With neither version nor address the
        // brackets go as well.
        EXPECT_EQ(rivit[1], QString::fromLatin1(t.kommentti));
    }
}

TEST(FinvoiceSanoma, TextGoesOutAsLatin1WithReferencesForTheRest)
{
    EXPECT_EQ(fe_Iso88591Viitteina(QStringLiteral("äö 1 234,50 € Ł")), QByteArray("\xe4\xf6 1 234,50 &#8364; &#321;"));
    EXPECT_EQ(fe_Iso88591Viitteina(QString::fromUtf8("a\x01\x1f\tb\r\nc")), QByteArray("a\tb\r\nc"));
    // A surrogate pair must become one reference, U+1F600 as 128512, since references to its
    // halves are forbidden in XML.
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
            // The 0x1f at index 6 vanishes, so whatever is inserted after it moves one place left:
            // € put in at 8 is expected at 7. The two control characters leave the expected bytes
            // unchanged.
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
    // Text that is no date gives an empty string, as does an empty one.
    EXPECT_EQ(fe_FinvoicePvm(QStringLiteral("heti")), QString());
    EXPECT_EQ(fe_FinvoicePvm(QString()), QString());
    EXPECT_EQ(fe_FinvoiceSumma(1234567.5), QStringLiteral("1234567,50"));
    EXPECT_EQ(fe_FinvoiceSumma(-124), QStringLiteral("-124,00"));
    EXPECT_EQ(fe_FinvoiceSumma(0), QStringLiteral("0,00"));
}

TEST(FinvoiceSanoma, TimestampOffsetIsTheLocalOneOfThatMoment)
{
    // One winter and one summer day, so a zone with summer time is tested with both offsets.
    for (const QDate& d : {QDate(2026, 1, 15), QDate(2026, 7, 15)}) {
        const double hetki = vb::fromDateTime(d, QTime(12, 0));
        const int s = QDateTime(d, QTime(12, 0)).offsetFromUtc();
        QString odotettu = (s < 0 ? QStringLiteral("-") : QStringLiteral("+"))
                           + QString::number(std::abs(s) / 3600).rightJustified(2, u'0');
        // Minutes appear only when the offset isn't whole hours: 7200 seconds give "+02", 19800
        // give "+05:30".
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
    // Parts that are not given come back empty, so all four can be read without asking how many
    // there were.
    EXPECT_EQ(r[2], QString());
    EXPECT_EQ(r[3], QString());
    const auto k = fe_Reititys(QStringLiteral("003712345678+OKOYFIHH+ 0001 +a@b.fi"));
    EXPECT_EQ(k[2], QStringLiteral("0001"));
    EXPECT_EQ(k[3], QStringLiteral("a@b.fi"));
}

} // namespace

/*
 * Pins down the text helpers that lay out fixed-width columns, split delimited and CSV lines,
 * replace or escape characters, and check file names and the installation path. The tests mainly
 * hand literals to a helper and compare the returned text, often from a table whose rows hold the
 * input and the expected output. The column tests also look at raportit, where an empty list means
 * that odd input was answered without an error report. The last two tests go through message
 * boxes: the expected text is queued before the call and the boxes shown are read back afterwards.
 */
#include "shared/values/teksti.h"

#include "arvotesti.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/environment.h"
#include "platform/runtime/error.h"
#include "platform/runtime/folders.h"
#include "shared/state/ohjelmatila.h"

using namespace kolvek;

namespace {

class Teksti : public testtuki::ArvoTesti {};

using Kentta = QString (*)(const QString&, int);

} // namespace

TEST_F(Teksti, FixedWidthFieldsArePaddedOrCutToTheirWidth)
{
    // The helpers differ in which end of a too long text survives. At width 5, va, pi and oit keep
    // the start, while no keeps the end without a sign of the loss: "1234567" gives "34567". oi
    // keeps the end too, but for a number it spends the first place on ">" and so has room for
    // only four digits, ">4567"; "ABCDEFG" gets no such mark.
    const struct {
        const char* nimi;
        Kentta kentta;
        const char* teksti;
        int leveys;
        const char* odotettu;
    } tapaukset[] = {
        {"va", &va, "ABC", 5, "ABC  "},       {"oi", &oi, "ABC", 5, "  ABC"},
        {"no", &no, "42", 5, "00042"},        {"pi", &pi, "Nimi", 8, "Nimi...."},
        {"oit", &oit, "ABC", 5, "  ABC"},     {"no", &no, "1234567", 5, "34567"},
        {"oit", &oit, "1234567", 5, "12345"}, {"oi", &oi, "1234567", 5, ">4567"},
        {"oi", &oi, "ABCDEFG", 5, "CDEFG"},   {"oi", &oi, "-1234,56", 6, ">34,56"},
        {"va", &va, "ABCDEFG", 5, "ABCDE"},   {"pi", &pi, "ABCDEFG", 5, "ABCDE"},
        {"va", &va, "", 3, "   "},            {"no", &no, "", 2, "00"},
    };
    for (const auto& t : tapaukset)
        EXPECT_EQ(t.kentta(QString::fromUtf8(t.teksti), t.leveys), QString::fromUtf8(t.odotettu))
            << t.nimi << "('" << t.teksti << "', " << t.leveys << ")";

    // Rules common to the five helpers: a width of zero or less gives empty text, and a text of
    // exactly the width comes back untouched, even letters through the zero-filling no.
    for (Kentta kentta : {&va, &pi, &oi, &oit, &no}) {
        EXPECT_EQ(kentta(QStringLiteral("ABC"), 0), QString());
        EXPECT_EQ(kentta(QStringLiteral("ABC"), -3), QString());
        EXPECT_EQ(kentta(QStringLiteral("12345"), 5), QStringLiteral("12345"));
        // Seven characters but nine bytes in UTF-8, so this fails if the width is ever counted in
        // bytes.
        EXPECT_EQ(kentta(QStringLiteral("Äyskäri"), 7), QStringLiteral("Äyskäri"));
    }
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Teksti, AControlCharacterInAFixedWidthFieldIsWrittenAsABlank)
{
    // One blank stands in for one control character, so the columns after it do not move:
    // "Oy\r\n9" at width 6 becomes "Oy", two blanks, "9" and one blank of padding. The literal
    // "a\x7f" "b\x01" is written in two pieces because a hex escape would otherwise take the "b"
    // as another digit.
    const struct {
        const char* nimi;
        Kentta kentta;
        const char* teksti;
        int leveys;
        const char* odotettu;
    } tapaukset[] = {
        {"va", &va, "Oy\r\n9", 6, "Oy  9 "}, {"va", &va, "Oy\r9\n", 4, "Oy 9"}, {"va", &va, "\tOy", 3, " Oy"},
        {"pi", &pi, "Oy\n", 5, "Oy .."},    {"oi", &oi, "1\r\n2", 5, " 1  2"},  {"oit", &oit, "Oy\t", 4, " Oy "},
        {"no", &no, "12\n", 5, "0012 "},     {"va", &va, "a\x7f" "b\x01", 4, "a b "},
    };
    for (const auto& t : tapaukset)
        EXPECT_EQ(t.kentta(QString::fromLatin1(t.teksti), t.leveys), QString::fromLatin1(t.odotettu))
            << t.nimi << " " << t.odotettu;
    // A NUL inside the text is blanked as well and does not end it: the "!" after it must survive.
    EXPECT_EQ(fe_OhjausmerkitValilyonneiksi(QStringLiteral("Oy\r\nÄö\t") + QChar(0) + u'!'),
              QStringLiteral("Oy  Äö  !"));
    // The code-page conversions' characters above 127 stay.
    EXPECT_EQ(fe_OhjausmerkitValilyonneiksi(QString(QChar(0x8F))), QString(QChar(0x8F)));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Teksti, ShorteningCutsToTheWidthAndDropsTheBlanksLeftAtTheCut)
{
    // The first eight characters are "Oy Ab" and three blanks; the blanks are dropped after the
    // cut, so the result can be shorter than the width.
    EXPECT_EQ(fe_LyhennaTeksti(QStringLiteral("Oy Ab   Kauppa"), 8), QStringLiteral("Oy Ab"));
    // Four characters fit into eight, so nothing is cut and the trailing blanks stay.
    EXPECT_EQ(fe_LyhennaTeksti(QStringLiteral("Oy  "), 8), QStringLiteral("Oy  "));
    EXPECT_EQ(fe_LyhennaTeksti(QStringLiteral("abc"), 0), QString());
}

TEST_F(Teksti, ADelimitedFieldIsPickedByItsNumber)
{
    const QString puolipiste = QStringLiteral(";");
    EXPECT_EQ(fe_Kentta(QStringLiteral("a;b;c"), 2, puolipiste), QStringLiteral("b"));
    EXPECT_EQ(fe_Kentta(QStringLiteral("a;b;c"), 3, puolipiste), QStringLiteral("c"));
    // Fields are numbered from 1. A number outside the line gives empty text, the same answer as a
    // field that is there but empty, so a caller cannot tell the two apart.
    EXPECT_EQ(fe_Kentta(QStringLiteral("a;b;c"), 4, puolipiste), QString());
    EXPECT_EQ(fe_Kentta(QStringLiteral("a;b;c"), 0, puolipiste), QString());
    EXPECT_EQ(fe_Kentta(QStringLiteral("a;;c"), 2, puolipiste), QString());
    EXPECT_EQ(fe_Kentta(QStringLiteral("a;;c"), 3, puolipiste), QStringLiteral("c"));
    // Neighbouring delimiters are not merged: the second blank closes an empty field 2, which
    // makes "kaksi" field 3.
    EXPECT_EQ(fe_Kentta(QStringLiteral("yksi  kaksi"), 3, QStringLiteral(" ")), QStringLiteral("kaksi"));
    // An empty delimiter finds no field at all, not the whole text as field 1.
    EXPECT_EQ(fe_Kentta(QStringLiteral("a;b"), 1, QString()), QString());
    EXPECT_EQ(fe_Kentta(QStringLiteral("a<>b<>c"), 2, QStringLiteral("<>")), QStringLiteral("b"));
    // The last field of a longer delimiter too, and nothing past it.
    EXPECT_EQ(fe_Kentta(QStringLiteral("a<>b<>c"), 3, QStringLiteral("<>")), QStringLiteral("c"));
    EXPECT_EQ(fe_Kentta(QStringLiteral("a<>b<>c"), 4, QStringLiteral("<>")), QString());
    // Half a delimiter at the end of the line is ordinary text and stays in the field.
    EXPECT_EQ(fe_Kentta(QStringLiteral("a<>b<"), 2, QStringLiteral("<>")), QStringLiteral("b<"));
}

TEST_F(Teksti, CsvFieldsHonourQuotesAndDoubledQuotes)
{
    // The expected array is indexed by field number, so its first entry is the answer to field 0.
    // The closing ";" leaves an empty field 4, and field 5 is already past the end; both read as
    // empty.
    const QString rivi = QStringLiteral("a;\"b;c\";\"sanoi \"\"hei\"\"\";");
    const char* odotetut[] = {"", "a", "b;c", "sanoi \"hei\"", "", ""};
    for (int n = 0; n <= 5; ++n)
        EXPECT_EQ(fe_CsvKentta(rivi, n), QString::fromUtf8(odotetut[n])) << n;

    EXPECT_EQ(fe_CsvKentta(QStringLiteral("x;y;viimeinen"), 3), QStringLiteral("viimeinen"));
    // Two quotes at the start of a field are an empty quoted field, not an escaped quote
    // character. The next line shows that reading goes on correctly after it.
    EXPECT_EQ(fe_CsvKentta(QStringLiteral("\"\";x"), 1), QString());
    EXPECT_EQ(fe_CsvKentta(QStringLiteral("\"\";x"), 2), QStringLiteral("x"));
    EXPECT_EQ(fe_CsvKentta(QStringLiteral("\"loppu\""), 1), QStringLiteral("loppu"));
    // A quoted field that never closes is the caller's error to report.
    try {
        // The call must leave by the exception; a normal return would otherwise let the test pass,
        // hence the explicit failure after it.
        fe_CsvKentta(QStringLiteral("a;\"auki"), 2);
        ADD_FAILURE() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), 5);
    }
}

TEST_F(Teksti, CsvFieldsSplitAtTheSeparatorGivenAndQuotesStillHold)
{
    // The same line in each separator: the field reader gives the same
    // fields, and a ";" inside is an ordinary character for the others.
    for (const QChar erotin : {QChar(u','), QChar(u'\t'), QChar(u';')}) {
        // arg() puts the separator in place of each %1, also the one between the quotes in field
        // 2, which must not split the field.
        const QString rivi = QStringLiteral("a%1\"b%1c\"%1\"sanoi \"\"hei\"\"\"%1x;y").arg(erotin);
        // The line ends in "x;y". With ";" as the separator that is fields 4 and 5; with a comma
        // or a tab it is field 4 alone, and field 5 is empty.
        const QString neljas = erotin == u';' ? QStringLiteral("x") : QStringLiteral("x;y");
        const QStringList odotetut{QStringLiteral("a"), QStringLiteral("b") + erotin + u'c',
                                   QStringLiteral("sanoi \"hei\""), neljas,
                                   erotin == u';' ? QStringLiteral("y") : QString()};
        for (int n = 1; n <= 5; ++n)
            EXPECT_EQ(fe_CsvKenttaErottimella(rivi, n, erotin), odotetut.at(n - 1)) << n;
    }
}

TEST_F(Teksti, ReplaceAllRescansFromTheStart)
{
    EXPECT_EQ(fe_KorvaaKaikki(QStringLiteral("aaa"), QStringLiteral("aa"), QStringLiteral("b")), QStringLiteral("ba"));
    // Shows the rescan: "abab" becomes "baab", then "baba", and the "ab" now formed in the middle
    // turns it into "bbaa". A single pass would stop at "baba".
    EXPECT_EQ(fe_KorvaaKaikki(QStringLiteral("abab"), QStringLiteral("ab"), QStringLiteral("ba")),
              QStringLiteral("bbaa"));
    // Removing the inner "ab" joins the outer letters into a new "ab", which goes as well.
    EXPECT_EQ(fe_KorvaaKaikki(QStringLiteral("aabb"), QStringLiteral("ab"), QString()), QString());
    EXPECT_EQ(fe_KorvaaKaikki(QStringLiteral("x;y;z"), QStringLiteral(";"), QStringLiteral("\t")),
              QStringLiteral("x\ty\tz"));
    EXPECT_EQ(fe_KorvaaKaikki(QString(), QStringLiteral("a"), QStringLiteral("b")), QString());
}

TEST_F(Teksti, ReplaceAllEndsWhenItWouldFeedOnItself)
{
    // Each of these looped forever: one pass over the text instead.
    EXPECT_EQ(fe_KorvaaKaikki(QStringLiteral("A & B & C"), QStringLiteral("&"), QStringLiteral("&amp;")),
              QStringLiteral("A &amp; B &amp; C"));
    EXPECT_EQ(fe_KorvaaKaikki(QStringLiteral("sanoi \"hei\""), QStringLiteral("\""), QStringLiteral("\"\"")),
              QStringLiteral("sanoi \"\"hei\"\""));
    // An empty search text matches nowhere and leaves the text as it was; removing an empty text
    // follows the same rule.
    EXPECT_EQ(fe_KorvaaKaikki(QStringLiteral("abc"), QString(), QStringLiteral("x")), QStringLiteral("abc"));
    EXPECT_EQ(fe_PoistaMerkki(QStringLiteral("abc"), QString()), QStringLiteral("abc"));
}

TEST_F(Teksti, CharactersAreRemovedAndOccurrencesCounted)
{
    EXPECT_EQ(fe_PoistaMerkki(QStringLiteral("1-2-3"), QStringLiteral("-")), QStringLiteral("123"));
    // Only the blank character is removed; a tab stays.
    EXPECT_EQ(fe_IlmanValilyonteja(QStringLiteral(" 1 2\t3 ")), QStringLiteral("12\t3"));
    EXPECT_EQ(fe_IlmanEtunollia(QStringLiteral("00120")), QStringLiteral("120"));
    // Zeros alone leave nothing, not a single "0", so a caller that needs a number must handle
    // empty text.
    EXPECT_EQ(fe_IlmanEtunollia(QStringLiteral("000")), QString());
    // The blank before the sign stays here, but a text of nothing but signs and blanks ends up
    // empty, and a sign in front of the number is left alone.
    EXPECT_EQ(fe_IlmanProsenttimerkkia(QStringLiteral("12,5 %")), QStringLiteral("12,5 "));
    EXPECT_EQ(fe_IlmanProsenttimerkkia(QStringLiteral(" %% ")), QString());
    EXPECT_EQ(fe_IlmanProsenttimerkkia(QStringLiteral("%5")), QStringLiteral("%5"));
    // Overlapping matches count: "aa" starts at positions 1, 2 and 3 of "aaaa".
    EXPECT_EQ(fe_Esiintymia(QStringLiteral("aaaa"), QStringLiteral("aa")), 3);
    EXPECT_EQ(fe_Esiintymia(QStringLiteral("abc"), QStringLiteral("x")), 0);
    // Gives the position of the last match, counted from 1, with 0 for no match. In "c:/a/b.txt"
    // the slashes are at 3 and 5, so the answer is 5.
    EXPECT_EQ(fe_cposr(QStringLiteral("aaa"), QStringLiteral("aa")), 2);
    EXPECT_EQ(fe_cposr(QStringLiteral("c:/a/b.txt"), QStringLiteral("/")), 5);
    EXPECT_EQ(fe_cposr(QStringLiteral("abc"), QStringLiteral("x")), 0);
}

TEST_F(Teksti, RulesRepeatsInitialCapitalsAndHexDigitsAreBuilt)
{
    EXPECT_EQ(fe_Viiva(5), QStringLiteral("-----"));
    EXPECT_EQ(fe_Viiva(0), QString());
    EXPECT_EQ(fe_repeat(3, QStringLiteral("ab")), QStringLiteral("ababab"));
    EXPECT_EQ(fe_repeat(-1, QStringLiteral("ab")), QString());
    // A hyphen, a full stop and a slash start a new word just as a blank does. The remaining
    // letters are lowered, which the all-capitals word on the next line shows.
    EXPECT_EQ(fe_IsotAlkukirjaimet(QStringLiteral("oy helsinki-vantaa ab")), QStringLiteral("Oy Helsinki-Vantaa Ab"));
    EXPECT_EQ(fe_IsotAlkukirjaimet(QStringLiteral("ÄÄNEKOSKEN a.b/c")), QStringLiteral("Äänekosken A.B/C"));
    EXPECT_EQ(fe_IsotAlkukirjaimet(QString()), QString());
    // At least two digits, in capitals: 171 is 10 * 16 + 11, hence "AB", and 10 gets a leading
    // zero.
    EXPECT_EQ(fe_Heksa(0), QStringLiteral("00"));
    EXPECT_EQ(fe_Heksa(171), QStringLiteral("AB"));
    EXPECT_EQ(fe_Heksa(255), QStringLiteral("FF"));
    EXPECT_EQ(fe_Heksa(10), QStringLiteral("0A"));
}

TEST_F(Teksti, OemTextConvertsBothWaysAndSevenBitLettersBecomeScandinavian)
{
    const QString skandit = QStringLiteral("Äänekoski Öljy Åbo  ");
    // The result holds OEM byte values as characters. "Ä" is byte 0x8E in code page 850, so it
    // appears here as the character that 1252 has at 0x8E. The two blanks at the end are dropped
    // on the way.
    const QString oem = fe_OemKoodiksi(skandit);
    // One character per OEM byte, written out as code page 1252.
    EXPECT_EQ(vb::encode(oem, vb::CodePage::Ansi1252), vb::encode(QStringLiteral("Äänekoski Öljy Åbo"), vb::CodePage::Oem850));
    EXPECT_EQ(fe_OemKoodista(oem + QStringLiteral("   ")), QStringLiteral("Äänekoski Öljy Åbo"));
    EXPECT_EQ(fe_Skandit7bitista(QStringLiteral("{}|[]\\ ~@`^")), QStringLiteral("äåöÄÅÖ ~@`^"));
}

TEST_F(Teksti, XmlSpecialAndControlCharactersAreEscaped)
{
    EXPECT_EQ(fe_XmlMerkit(QStringLiteral("A & B <x>")), QStringLiteral("A &amp; B &lt;x&gt;"));
    // Text that is already escaped is escaped again, "&amp;" becoming "&amp;amp;", so the helper
    // must be given raw text and only once.
    EXPECT_EQ(fe_XmlMerkit(QStringLiteral("O'Neil \"&amp;\"")),
              QStringLiteral("O&apos;Neil &quot;&amp;amp;&quot;"));
    EXPECT_EQ(fe_XmlMerkit(QStringLiteral("a") + QChar(7) + QStringLiteral("b")), QStringLiteral("a&amp;b"));
    EXPECT_EQ(fe_XmlMerkit(vb::Variant::Null()), QString());
    // A number is written with a decimal comma.
    EXPECT_EQ(fe_XmlMerkit(vb::Variant(12.5)), QStringLiteral("12,5"));
}

TEST_F(Teksti, FieldNamesLoseForbiddenCharactersAndAreCutToForty)
{
    // Forbidden characters become blanks one for one, so the length stays the same; the five at
    // the end leave five blanks. Only the cut to 40 shortens a name.
    EXPECT_EQ(fe_SallituksiKentannimeksi(QStringLiteral("Summa (mk).[x]!'`=")), QStringLiteral("Summa  mk   x     "));
    EXPECT_EQ(fe_SallituksiKentannimeksi(QString(50, QLatin1Char('x'))), QString(40, QLatin1Char('x')));
}

TEST_F(Teksti, AFileNameWithSpecialCharactersIsRefusedWithAMessage)
{
    EXPECT_TRUE(fe_TarkistaTiedostonimi(QStringLiteral("Yritys Oy")));
    const QString viesti = QStringLiteral("Nimessä ei saa olla erikoismerkkejä .![]") + QChar(21);
    for (const QString& nimi : {QStringLiteral("lasku.2005"), QStringLiteral("Hei!"), QStringLiteral("[a]"),
                                QStringLiteral("x") + QChar(21)}) {
        // Queued before the call because the box is shown, and needs its answer, while the check
        // is still running.
        forms::seams::expectMessage(viesti, forms::vbOK);
        EXPECT_FALSE(fe_TarkistaTiedostonimi(nimi)) << nimi.toStdString();
    }
    const auto laatikot = forms::seams::shownBoxes();
    // Four boxes for four refused names, which also shows that the accepted name brought up none.
    // The size is asserted first because the lines below index the list.
    ASSERT_EQ(laatikot.size(), 4);
    EXPECT_EQ(laatikot[0].prompt, viesti);
    EXPECT_EQ(laatikot[0].title, QStringLiteral("Tarkista tiedostonimi"));
    EXPECT_EQ(laatikot[0].buttons, forms::vbExclamation | forms::vbOKOnly);
}

TEST_F(Teksti, AnInstallationPathWithBlanksBracketsOrQuotesIsWarnedAbout)
{
    OhjelmaKansio = QStringLiteral("/opt/kolvek/");
    se_TarkistaAsennuspolku();
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());

    // Holds each of the four characters warned about. The "ä" letters are there too and must not
    // be listed.
    OhjelmaKansio = QStringLiteral("/home/Matti Meikäläinen/[uusi]/O'Brien/");
    // The suggested folder is built from the running program's name, so the expected text does not
    // depend on what the test binary is called.
    const QString odotettu = QStringLiteral("Ohjelma on asennettu polkuun, jossa on seuraavia merkkejä:\n"
                                            "   välilyönti\n   [\n   ]\n   heittomerkki '\n"
                                            "Ne voivat aiheuttaa pulmaa ohjelman toiminnassa.\n"
                                            "Asenna ohjelma mieluummin esimerkiksi kansioon ")
        + vb::mapPath(QStringLiteral("c:\\") + vb::exeName().toLower());
    forms::seams::expectMessage(odotettu, forms::vbOK);
    se_TarkistaAsennuspolku();
    const auto laatikot = forms::seams::shownBoxes();
    ASSERT_EQ(laatikot.size(), 1);
    EXPECT_EQ(laatikot[0].prompt, odotettu);
    EXPECT_EQ(laatikot[0].title, vb::appTitle());
    EXPECT_EQ(laatikot[0].buttons, forms::vbOKOnly);
}

// Fonts of template printouts from fontit.oma.

#include "printouts/documents/tulostusfontit.h"

#include "shared/printing/tulostuksenaloitus.h"
#include "support/tulostustesti.h"

using namespace kolvek;

namespace {

// Fixture that starts a print job per test; a test writes fontit.oma when it needs one, selects a
// font and reads the resulting state back through nyt().
class Tulostusfontit : public testtuki::TulostusTesti {
protected:
    void SetUp() override
    {
        TulostusTesti::SetUp();
        // A failed start ends the test here, as a fatal failure in SetUp keeps the body from
        // running.
        ASSERT_TRUE(fe_AloitaTulostus());
    }
    void fontit(const QByteArray& sisalto) { kirjoitaTiedosto(yritysKansio() + QStringLiteral("fontit.oma"), sisalto); }
    // One tuple lets a single comparison cover face, size, bold and italic.
    static std::tuple<QString, double, bool, bool> nyt()
    {
        return {p().FontName(), p().FontSize(), p().FontBold(), p().FontItalic()};
    }
};

} // namespace

TEST_F(Tulostusfontit, WithoutTheFileTimesNewRomanAndTheHeadingFourteenBold)
{
    // Only "otsikko" differs from the base font; an unknown name such as "x" falls back to it.
    const struct {
        const char* maare;
        double koko;
        bool lihava;
    } tapaukset[] = {{"", 10, false}, {"otsikko", 14, true}, {"normaali", 10, false}, {"3", 10, false}, {"x", 10, false}};
    for (const auto& t : tapaukset) {
        AsetaFontti(QString::fromLatin1(t.maare));
        EXPECT_EQ(nyt(), std::make_tuple(QStringLiteral("Times New Roman"), t.koko, t.lihava, false)) << t.maare;
    }
    AsetaPerusfontti();
    EXPECT_EQ(nyt(), std::make_tuple(QStringLiteral("Times New Roman"), 10.0, false, false));
}

TEST_F(Tulostusfontit, EntriesOfTheFileChooseFaceSizeBoldAndItalic)
{
    // The heading reads entry 0 and a digit n reads entry n + 1, so "3" takes size 16 and italic
    // from entry 4. What an entry leaves out is filled in: entry 4 takes its face from entry 1,
    // entry 0 keeps the heading's 14.
    fontit("txtFontName(1) = Courier New\r\ntxtFontSize(1) = 11\r\n"
           "txtFontName(0) = Arial\r\nchkFontBold(0) = 0\r\n"
           "txtFontSize(4) = 16\r\nchkFontItalic(4) = 1\r\n");
    AsetaPerusfontti();
    EXPECT_EQ(nyt(), std::make_tuple(QStringLiteral("Courier New"), 11.0, false, false));
    AsetaFontti(QStringLiteral("otsikko"));
    EXPECT_EQ(nyt(), std::make_tuple(QStringLiteral("Arial"), 14.0, false, false));
    AsetaFontti(QStringLiteral("3"));
    EXPECT_EQ(nyt(), std::make_tuple(QStringLiteral("Courier New"), 16.0, false, true));
    AsetaFontti(QStringLiteral("7")); // beyond the dialog's entries
    EXPECT_EQ(nyt(), std::make_tuple(QStringLiteral("Courier New"), 11.0, false, false));
}

TEST_F(Tulostusfontit, AConstantTextTakesItsFontAndTheBoldMode)
{
    p().clearRecording();
    // The bracketed name chooses the font and is not printed. Mode "2" turns bold off but leaves
    // the size, and an unclosed bracket is printed as it stands.
    TulostaVakioteksti(QStringLiteral("Otsikko[otsikko]"), QString());
    TulostaVakioteksti(QStringLiteral("jatko"), QStringLiteral("2"));
    TulostaVakioteksti(QStringLiteral("auki[1"), QStringLiteral("2"));
    const auto otsikko = p().recordedText(QStringLiteral("Otsikko"));
    ASSERT_EQ(otsikko.size(), 1u);
    EXPECT_TRUE(otsikko[0].font.bold);
    EXPECT_EQ(otsikko[0].font.size, 14);
    const auto jatko = p().recordedText(QStringLiteral("jatko"));
    ASSERT_EQ(jatko.size(), 1u);
    EXPECT_FALSE(jatko[0].font.bold);
    EXPECT_EQ(jatko[0].font.size, 14); // the heading size stays in force
    EXPECT_EQ(p().recordedText(QStringLiteral("auki[1")).size(), 1u);
    EXPECT_FALSE(p().FontBold());
}

// The print primitives on the PDF printer: positions from the recording,
// what the caller's variables hold afterwards, and what a failure does to
// the job. Then a whole printout through them: a two-page product list with
// headings, footers, fitted and right-aligned columns and rules, and an
// EAN-13 and a Code 39 barcode at its end, checked through the recording,
// through the rendered pages, and by zbarimg where it is installed.
// KOLVEK_TULOSTE=<folder> keeps that PDF and its rendered pages there.

#include "shared/printing/tulostusrutiinit.h"

#include "platform/runtime/error.h"
#include "shared/printing/tulostuksenaloitus.h"
#include "shared/printing/viivakooditulostus.h"
#include "shared/values/luvut.h"
#include "support/tulostustesti.h"
#include "support/viivakoodinlukija.h"
#include "support/virheet.h"

#include <QDir>
#include <functional>

using namespace kolvek;
using printer::RecordedOp;

namespace {

// Starts each test with an open print job and an empty recording, so the operations a test counts
// come from its own calls. Tests that need another state end or kill that job themselves.
class Primitiivit : public testtuki::TulostusTesti {
protected:
    void SetUp() override
    {
        TulostusTesti::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without an
        // open job.
        ASSERT_TRUE(fe_AloitaTulostus());
        p().clearRecording();
    }
    // Height of a text with both an ascender and a descender, in the font and scale unit set at
    // the moment of the call. The expected line steps are multiples of it, so it has to be read
    // while the font of the checked text is the current one.
    static double korkeus() { return p().TextHeight(QStringLiteral("dq")); }
    // Returns the one recorded operation of this kind. A fatal assertion can't be used in a
    // function that returns a value, so a wrong count is noted as a failure and the test goes on:
    // with the first operation when there are several, with a default one when there are none.
    static RecordedOp ainoa(RecordedOp::Kind laji)
    {
        const auto ops = toimet(laji);
        EXPECT_EQ(ops.size(), 1u) << printer::kindName(laji);
        return ops.empty() ? RecordedOp() : ops.front();
    }
};

const QString PitkaNimi = QStringLiteral("Osakeyhtiö Pitkänimisen Kaupan Tukku Ab");

} // namespace

TEST_F(Primitiivit, AValueIsCutFromTheRightToFitItsColumn)
{
    using Rutiini = void (*)(vb::Variant&, float);
    // The function pointer type picks the overloads that take a modifiable Variant, the ones that
    // can hand the cut text back to the caller. The last row differs in alignment and so in which
    // end of the text is checked.
    const struct {
        const char* nimi;
        Rutiini rutiini;
        bool oikealle;
    } rutiinit[] = {
        {"se_se_TulostaSaraanMahtuen", &se_se_TulostaSaraanMahtuen, false},
        {"se_TulostaSaraanMahtuen", &se_TulostaSaraanMahtuen, false},
        {"TulostaSaraanMahtuen", &TulostaSaraanMahtuen, false},
        {"TulostaOikeaanReunaan", &TulostaOikeaanReunaan, true},
    };
    // Holds when ö and ä count as one character each; the name would be 41 long if their UTF-8
    // bytes were taken singly, and the cuts below would be measured on another text.
    ASSERT_EQ(PitkaNimi.size(), 39);
    for (const auto& r : rutiinit) {
        SCOPED_TRACE(r.nimi);
        p().clearRecording();
        p().setCurrentX(3);
        p().setCurrentY(4);
        vb::Variant arvo(PitkaNimi);
        r.rutiini(arvo, 2.0f);
        const RecordedOp op = ainoa(RecordedOp::Text);
        const QString tulostettu = op.text;
        EXPECT_TRUE(PitkaNimi.startsWith(tulostettu));
        EXPECT_GT(tulostettu.size(), 3);
        // Together with the next check this pins the longest beginning that fits: what was printed
        // is at most 2 cm wide, and with one more character of the name it would be wider. A
        // routine that cut too much would pass the first check and fail the second.
        EXPECT_LE(p().TextWidth(tulostettu), 2.0);
        EXPECT_GT(p().TextWidth(PitkaNimi.left(tulostettu.size() + 1)), 2.0);
        EXPECT_EQ(arvo.toString(), tulostettu); // the caller's variable is cut too
        EXPECT_DOUBLE_EQ(op.y, 4);
        if (r.oikealle) {
            // The column runs from x = 3 over 2 cm, so the text ends at 5 wherever it starts.
            EXPECT_NEAR(op.x2, 5, 1e-9);
        } else {
            EXPECT_DOUBLE_EQ(op.x, 3);
            // Left-aligned text leaves the position at its own end, not at the end of the column.
            // A caller printing several columns has to set x before each of them.
            EXPECT_NEAR(p().CurrentX(), op.x2, 1e-9);
        }
    }
    // A value that fits keeps its type.
    vb::Variant luku(12.5);
    TulostaSaraanMahtuen(luku, 3.0f);
    // Fitting works on the value's text, so writing that text back even when nothing was cut would
    // turn the number into a string here.
    EXPECT_EQ(luku.type(), vb::Variant::vbDouble);
    // The recording still holds the text of the loop's last round, so the newest entry is taken
    // instead of asking for the only one. The number is printed with a decimal comma.
    EXPECT_EQ(p().recorded().back().text, QStringLiteral("12,5"));
    EXPECT_TRUE(raportit.isEmpty());
}

// The column starts at x = 10 and is 2 cm wide: the text ends at 12 and starts its own width
// before that, so x on entry is the column's left edge and not the place where the text begins.
TEST_F(Primitiivit, RightAlignedTextEndsAtTheColumnsEnd)
{
    p().setCurrentX(10);
    p().setCurrentY(6);
    TulostaOikeaanReunaan(vb::Variant(QStringLiteral("12,50")), 2.0f);
    const RecordedOp op = ainoa(RecordedOp::Text);
    EXPECT_EQ(op.text, QStringLiteral("12,50"));
    EXPECT_NEAR(op.x2, 12, 1e-9);
    EXPECT_NEAR(op.x, 12 - p().TextWidth(QStringLiteral("12,50")), 1e-9);
}

TEST_F(Primitiivit, AZeroWidthPrintsAtMostAnEmptyTextAndNullPrintsNothing)
{
    const struct {
        const char* nimi;
        // The const reference makes each lambda call the overload that can't write back, the one
        // temporaries use too.
        std::function<void(const vb::Variant&, float)> rutiini;
        bool tyhjaNollassa; // prints an empty text at width 0
    } rutiinit[] = {
        {"se_se_TulostaSaraanMahtuen", [](const vb::Variant& a, float l) { se_se_TulostaSaraanMahtuen(a, l); }, true},
        {"se_TulostaSaraanMahtuen", [](const vb::Variant& a, float l) { se_TulostaSaraanMahtuen(a, l); }, true},
        {"TulostaSaraanMahtuen", [](const vb::Variant& a, float l) { TulostaSaraanMahtuen(a, l); }, false},
        {"TulostaOikeaanReunaan", [](const vb::Variant& a, float l) { TulostaOikeaanReunaan(a, l); }, false},
    };
    for (const auto& r : rutiinit) {
        SCOPED_TRACE(r.nimi);
        p().clearRecording();
        p().setCurrentX(7);
        r.rutiini(vb::Variant(QStringLiteral("Nimi")), 0.0f);
        if (r.tyhjaNollassa) {
            // These two still make a print call when nothing of the text fits, so the recording
            // holds one operation with an empty text; the other two skip the call. In both cases x
            // stays at 7.
            EXPECT_EQ(ainoa(RecordedOp::Text).text, QString());
        } else {
            EXPECT_TRUE(p().recorded().empty());
        }
        EXPECT_DOUBLE_EQ(p().CurrentX(), 7);

        p().clearRecording();
        // The width of 3 cm would hold a short text, so it is the Null value and not the space
        // that keeps anything from being printed.
        r.rutiini(vb::Variant::Null(), 3.0f);
        EXPECT_TRUE(p().recorded().empty());
        EXPECT_DOUBLE_EQ(p().CurrentX(), 7);
    }
    EXPECT_TRUE(raportit.isEmpty());
}

// With a width of -1 even the empty text is too wide. The value is shortened until nothing is
// left, and then the routine fails, reports once and ends the job, keeping what had been printed.
TEST_F(Primitiivit, AWidthBelowZeroEndsTheJobAndIsReported)
{
    const struct {
        const char* moduuli;
        void (*rutiini)(vb::Variant&, float);
    } tapaukset[] = {
        {"euro:se_se_TulostaSaraanMahtuen", &se_se_TulostaSaraanMahtuen},
        {"KoRsTulosta:se_TulostaSaraanMahtuen", &se_TulostaSaraanMahtuen},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.moduuli);
        raportit.clear();
        // Forgets earlier jobs, so the count of one below belongs to this round.
        p().clearJobs();
        ASSERT_TRUE(fe_AloitaTulostus());
        se_Print(QStringLiteral("Ennen virhettä"));
        // The pointer is set to something other than the default, otherwise the check that the
        // failure resets it would prove nothing.
        forms::setMousePointer(forms::vbHourglass);
        vb::Variant arvo(QStringLiteral("abc"));
        t.rutiini(arvo, -1.0f);

        ASSERT_EQ(raportit.size(), 1);
        EXPECT_EQ(raportit[0].kutsurivi, 304);
        EXPECT_EQ(raportit[0].moduuli, QString::fromUtf8(t.moduuli));
        // The report is made after the cutting, so it shows the value already emptied from "abc",
        // and the caller's variable is empty as well.
        EXPECT_EQ(raportit[0].rutiini, QStringLiteral("arvo=,leveys=-1"));
        EXPECT_EQ(arvo.toString(), QString());
        EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
        // What was printed went out; the job is over.
        EXPECT_FALSE(p().jobOpen());
        ASSERT_EQ(p().jobs().size(), 1u);
        // The job was ended and not killed, which is why the output file with the first line
        // exists.
        EXPECT_FALSE(p().jobs()[0].killed);
        EXPECT_TRUE(QFile::exists(p().lastOutputFile()));

        // The caller goes on: nothing more is printed or reported.
        p().clearRecording();
        // With the job over, none of these calls may open a new one: a caller in the middle of a
        // page would otherwise produce a second printout holding the rest. The number of reports
        // stays at one for the same reason.
        TulostaSaraanMahtuen(vb::Variant(QStringLiteral("rivi")), 3.0f);
        se_Print(QStringLiteral("rivi"));
        PaperilleViiva(1.5f);
        se_RsPaperilleFooter();
        se_SailytaTulostinfontti(); // the page break of a report engine
        TulostaSaraanMahtuen(vb::Variant(QStringLiteral("rivi")), 3.0f);
        EXPECT_TRUE(p().recorded().empty());
        EXPECT_FALSE(p().jobOpen());
        EXPECT_EQ(raportit.size(), 1);
    }
}

// Runs each routine on a printer that fails, and checks the one report it makes, the pointer it
// leaves and the silence of the calls after it.
TEST_F(Primitiivit, APrinterErrorEndsTheJobAndTellsTheUser)
{
    // Switches the date line on. Without this file se_TulostaPvmJaRaha prints nothing, so it would
    // not reach the failing printer and its row would see no report.
    kirjoitaTiedosto(ohjelmaKansio() + QStringLiteral("tulpvm.oma"),
                     "optKylla = True\r\ntxtTulostuspaiva = 5.3.2024\r\n");
    // Expected report for each routine. The column routines put their own name into the module
    // text and their arguments, with a decimal comma, where the others give the routine's name.
    // se_Print and se_TulostaPvmJaRaha are the two that leave the mouse pointer as it was.
    const struct {
        const char* rutiini;
        std::function<void()> kutsu;
        int kutsurivi;
        const char* moduuli;
        const char* nimi;
        bool osoitinPalautetaan;
    } tapaukset[] = {
        {"se_Print", [] { se_Print(QStringLiteral("x")); }, 2039, "euro", "se_Print", false},
        {"se_se_TulostaSaraanMahtuen", [] { se_se_TulostaSaraanMahtuen(vb::Variant(QStringLiteral("Nimi")), 3.0f); },
         304, "euro:se_se_TulostaSaraanMahtuen", "arvo=Nimi,leveys=3", true},
        {"TulostaOikeaanReunaan", [] { TulostaOikeaanReunaan(vb::Variant(QStringLiteral("12,50")), 2.5f); }, 304,
         "KoRsTulosta:TulostaOikeaanReunaan", "arvo=12,50,leveys=2,5", true},
        {"PaperilleViiva", [] { PaperilleViiva(1.5f); }, 2033, "euro", "PaperilleViiva", true},
        {"PaperilleKatkoviiva", [] { PaperilleKatkoviiva(1.5f); }, 2033, "euro", "PaperilleKatkoviiva", true},
        {"PiirraViiva", [] { PiirraViiva(1.5f); }, 296, "KoRsTulosta", "PiirraViiva", true},
        {"se_PaperilleOtsikko", [] { se_PaperilleOtsikko(QStringLiteral("Otsikko"), QString(), QString()); }, 2031,
         "euro", "se_PaperilleOtsikko", true},
        {"se_RsPaperilleFooter", [] { se_RsPaperilleFooter(); }, 2030, "euro", "se_RsPaperilleFooter", true},
        {"se_TulostaPaperilleMahtuen", [] { se_TulostaPaperilleMahtuen(QStringLiteral("sana toinen"), 2.0f); }, 8270,
         "EuroBasYht2", "se_TulostaPaperilleMahtuen", true},
        {"se_TulostaPvmJaRaha", [] { se_TulostaPvmJaRaha(); }, 8642, "euro", "se_TulostaPvmJaRaha", false},
    };
    lisaaRikkinainenTulostin(QStringLiteral("Rikki"));
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.rutiini);
        raportit.clear();
        se_ValitseTulostin(QStringLiteral("Rikki"));
        ASSERT_EQ(p().DeviceName(), QStringLiteral("Rikki"));
        // A position inside the page matters to se_TulostaPaperilleMahtuen, which shows a message
        // and prints nothing when x is beyond the right edge.
        p().setCurrentX(1.5);
        p().setCurrentY(5);
        forms::setMousePointer(forms::vbHourglass);
        t.kutsu();

        ASSERT_EQ(raportit.size(), 1);
        // 482 is Visual Basic's number for a printer error.
        EXPECT_EQ(raportit[0].numero, 482);
        EXPECT_EQ(raportit[0].kutsurivi, t.kutsurivi);
        EXPECT_EQ(raportit[0].moduuli, QString::fromUtf8(t.moduuli));
        EXPECT_EQ(raportit[0].rutiini, QString::fromUtf8(t.nimi));
        EXPECT_EQ(forms::mousePointer(), t.osoitinPalautetaan ? forms::vbDefault : forms::vbHourglass);
        EXPECT_FALSE(p().jobOpen());
        // The broken state outlives the failing call. It goes with the quiet calls below: they
        // neither open a job nor report again.
        EXPECT_TRUE(fe_TulostusKatkennut());
        // Matters for PaperilleKatkoviiva, which draws with a dashed style: the style has to be
        // back to solid even when the drawing fails, or later rules would come out dashed.
        EXPECT_EQ(p().DrawStyle(), printer::vbSolid);

        // The caller goes on with its page: nothing reaches the printer and
        // the user is not told again and again.
        se_Print(QStringLiteral("seuraava"));
        TulostaSaraanMahtuen(vb::Variant(QStringLiteral("seuraava")), 3.0f);
        se_RsPaperilleFooter();
        EXPECT_EQ(raportit.size(), 1);
        EXPECT_FALSE(p().jobOpen());
        se_ValitseTulostin(QString());
    }
    // No round leaves a finished job behind, unlike the failure on a width below zero, whose job
    // was ended with its output kept.
    EXPECT_TRUE(p().jobs().empty());
}

TEST_F(Primitiivit, RulesAreDrawnOneLineStepBelowToTheRightEdge)
{
    // With a line spacing of 1.1 the three routines would step equally far. At 1.5 it shows that
    // the first two follow RaportinRivivali while PiirraViiva keeps its own factor of 1.1.
    RaportinRivivali = 1.5f;
    const double h = korkeus();
    const struct {
        const char* nimi;
        void (*rutiini)(float);
        double kerroin;
        int tyyli;
    } tapaukset[] = {
        {"PaperilleViiva", &PaperilleViiva, 1.5, printer::vbSolid},
        {"PaperilleKatkoviiva", &PaperilleKatkoviiva, 1.5, printer::vbDash},
        {"PiirraViiva", &PiirraViiva, 1.1, printer::vbSolid},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        p().clearRecording();
        p().setCurrentY(5);
        t.rutiini(1.5f);
        const RecordedOp op = ainoa(RecordedOp::Line);
        // From y = 5 and a text height of, say, 0.4 cm, the first two rules lie at 5.6 and the
        // third at 5.44.
        EXPECT_NEAR(op.y, 5 + t.kerroin * h, 1e-6);
        EXPECT_DOUBLE_EQ(op.y2, op.y);
        EXPECT_DOUBLE_EQ(op.x, 1.5);
        EXPECT_DOUBLE_EQ(op.x2, p().ScaleWidth());
        EXPECT_EQ(op.drawStyle, t.tyyli);
        // Each routine leaves the position a fifth of a text height below the rule, so text
        // printed next doesn't touch it.
        EXPECT_NEAR(p().CurrentY(), op.y + 0.2 * h, 1e-6);
        EXPECT_EQ(p().DrawStyle(), printer::vbSolid);
    }
    // 10-pt text: the rule is about half a centimetre below y = 5.
    EXPECT_GT(1.1 * h, 0.35);
    EXPECT_LT(1.1 * h, 0.55);
}

// The x set by the caller is ignored in favour of RaportinVasenReuna, 2 here instead of 8, while y
// is taken as it stands and then moved on by 1.1 text heights.
TEST_F(Primitiivit, PrintStartsAtTheLeftMarginAndStepsALineDown)
{
    RaportinVasenReuna = 2.0f;
    p().setCurrentX(8);
    p().setCurrentY(3);
    se_Print(QStringLiteral("Rivi"));
    const RecordedOp op = ainoa(RecordedOp::Text);
    EXPECT_DOUBLE_EQ(op.x, 2.0);
    EXPECT_DOUBLE_EQ(op.y, 3);
    EXPECT_NEAR(p().CurrentY(), 3 + 1.1 * korkeus(), 1e-6);
}

TEST_F(Primitiivit, TheFooterPrintsThePageNumberBelowARuleAndKeepsTheFont)
{
    // Something printed and two page breaks bring the job to page 3, the number the footer has to
    // show.
    p().Print(QStringLiteral("1"));
    p().NewPage();
    p().NewPage();
    p().setFontSize(10);
    // Bold is on beforehand, so the last checks can tell that the footer switches it off. The size
    // is put back to 10, but bold isn't put back on: a caller that needs it must set it again
    // after a footer.
    p().setFontBold(true);
    p().clearRecording();
    se_RsPaperilleFooter();

    const RecordedOp viiva = ainoa(RecordedOp::Line);
    // The rule lies 2.5 cm above the bottom of the page, the same distance the heading stores in
    // RaportinAlareuna.
    EXPECT_NEAR(viiva.y, p().ScaleHeight() - 2.5, 1e-9);
    EXPECT_DOUBLE_EQ(viiva.x, 1.5);
    EXPECT_DOUBLE_EQ(viiva.x2, p().ScaleWidth());
    const auto sivu = p().recordedText(QStringLiteral("Sivu 3"));
    ASSERT_EQ(sivu.size(), 1u);
    EXPECT_EQ(sivu[0].page, 3);
    // The midpoint of the text has to meet the midpoint of the page, so the centring holds for
    // page numbers of any width.
    EXPECT_NEAR((sivu[0].x + sivu[0].x2) / 2, p().ScaleWidth() / 2, 1e-9);
    EXPECT_GT(sivu[0].y, viiva.y);
    EXPECT_LT(sivu[0].y2, p().ScaleHeight());
    EXPECT_TRUE(sivu[0].font.italic);
    EXPECT_FALSE(sivu[0].font.bold);
    EXPECT_EQ(sivu[0].font.size, 14);
    // What follows is upright, not bold, in the size it had.
    EXPECT_FALSE(p().FontItalic());
    EXPECT_FALSE(p().FontBold());
    EXPECT_EQ(p().FontSize(), 10);
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Primitiivit, TheHeadingPrintsDateTitleCompanyAndRuleAndResetsTheMargins)
{
    // The date line depends on tulpvm.oma in the company folder. Without the file there is no
    // date; with it the date is printed unless chkTulostetaan is 0, so a file lacking that key
    // counts as switched on.
    const struct {
        const char* tiedosto; // nullptr: no tulpvm.oma
        bool paiva;
    } tapaukset[] = {
        {nullptr, false},
        {"chkTulostetaan = 0\r\ntxtTulostuspaiva = 5.3.2024\r\n", false},
        {"chkTulostetaan = 1\r\ntxtTulostuspaiva = 5.3.2024\r\n", true},
        {"txtTulostuspaiva = 5.3.2024\r\n", true},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.tiedosto ? t.tiedosto : "(ei tiedostoa)");
        QFile::remove(yritysKansio() + QStringLiteral("tulpvm.oma"));
        if (t.tiedosto)
            kirjoitaTiedosto(yritysKansio() + QStringLiteral("tulpvm.oma"), t.tiedosto);
        // All four layout values start away from the ones the heading sets. Callers place their
        // columns and rows by these shared variables, so the heading has to run before anything is
        // computed from them.
        RaportinVasenReuna = 3;
        RaportinRivivali = 2;
        RaportinAlareuna = 1;
        RaportinSarakevali = 1;
        p().NewPage();
        p().clearRecording();
        se_PaperilleOtsikko(QStringLiteral("Avoimet laskut asiakkaittain"), QStringLiteral("Eräpäivä 31.3.2024"),
                            QString());

        EXPECT_FLOAT_EQ(RaportinVasenReuna, 1.5f);
        EXPECT_FLOAT_EQ(RaportinRivivali, 1.1f);
        EXPECT_FLOAT_EQ(RaportinAlareuna, 2.5f);
        EXPECT_FLOAT_EQ(RaportinSarakevali, 0.1f);
        const auto paiva = p().recordedText(QStringLiteral("5.3.2024"));
        if (t.paiva) {
            ASSERT_EQ(paiva.size(), 1u);
            // The date ends at 19 cm on the top edge of the page, a centimetre above the title, so
            // a long title can't run into it.
            EXPECT_NEAR(paiva[0].x2, 19, 1e-9);
            EXPECT_DOUBLE_EQ(paiva[0].y, 0);
        } else {
            EXPECT_TRUE(paiva.empty());
        }
        const auto otsikko = p().recordedText(QStringLiteral("Avoimet laskut asiakkaittain"));
        ASSERT_EQ(otsikko.size(), 1u);
        EXPECT_DOUBLE_EQ(otsikko[0].x, 1.5);
        EXPECT_DOUBLE_EQ(otsikko[0].y, 1.0);
        EXPECT_TRUE(otsikko[0].font.bold);
        EXPECT_EQ(otsikko[0].font.size, 14);
        const auto yritys = p().recordedText(QStringLiteral("Kolvek Testi Oy"));
        const auto ala = p().recordedText(QStringLiteral("Eräpäivä 31.3.2024"));
        ASSERT_EQ(yritys.size(), 1u);
        ASSERT_EQ(ala.size(), 1u);
        EXPECT_DOUBLE_EQ(yritys[0].x, 1.5);
        EXPECT_FALSE(yritys[0].font.bold);
        EXPECT_EQ(yritys[0].font.size, 10);
        EXPECT_GT(yritys[0].y, otsikko[0].y2);
        // Company and subtitle are one line step of 1.1 text heights apart. The height is read in
        // the font the heading leaves behind, which therefore has to match the one these lines
        // were printed in.
        EXPECT_NEAR(ala[0].y - yritys[0].y, 1.1 * korkeus(), 1e-6);
        const RecordedOp viiva = ainoa(RecordedOp::Line);
        EXPECT_DOUBLE_EQ(viiva.x, 1.5);
        EXPECT_DOUBLE_EQ(viiva.x2, p().ScaleWidth());
        // The rule must clear the bottom of the subtitle and still follow within one and a half
        // text heights, whatever its exact place.
        EXPECT_GT(viiva.y, ala[0].y2);
        EXPECT_LT(viiva.y, ala[0].y2 + 1.5 * korkeus());
    }
    EXPECT_TRUE(raportit.isEmpty());
}

// Prints a date line and a currency line, each switched on by a settings file of its own in the
// program folder. With neither file nothing is recorded.
TEST_F(Primitiivit, DateAndCurrencyLinesArePrintedAtTheTopRightWhenSwitchedOn)
{
    p().setCurrentX(4);
    p().setCurrentY(12);
    se_TulostaPvmJaRaha();
    EXPECT_TRUE(p().recorded().empty());

    // Same file name as the heading reads, but in the program folder and with optKylla as the
    // switch.
    kirjoitaTiedosto(ohjelmaKansio() + QStringLiteral("tulpvm.oma"),
                     "optKylla = True\r\noptEi = False\r\ntxtTulostuspaiva = 5.3.2024\r\n");
    kirjoitaTiedosto(ohjelmaKansio() + QStringLiteral("tulraha.oma"), "optKylla = True\r\n");
    for (const char* yksikko : {"mk", "EURO"}) {
        p().clearRecording();
        // The unit is not copied onto the paper: "mk" is printed as it is, while "EURO" comes out
        // as "euro".
        YrityksenRahayksikko = QString::fromUtf8(yksikko);
        se_TulostaPvmJaRaha();
        const auto ops = toimet(RecordedOp::Text);
        ASSERT_EQ(ops.size(), 2u);
        EXPECT_EQ(ops[0].text, QStringLiteral("Tulostettu 5.3.2024"));
        EXPECT_EQ(ops[1].text, YrityksenRahayksikko == QLatin1String("mk") ? QStringLiteral("Rahayksikkö = mk")
                                                                           : QStringLiteral("Rahayksikkö = euro"));
        EXPECT_NEAR(ops[0].x2, 19, 1e-9);
        EXPECT_NEAR(ops[1].x2, 19, 1e-9);
        EXPECT_DOUBLE_EQ(ops[0].y, 1.0);
        // The second line starts where the first one ends, without extra spacing.
        EXPECT_NEAR(ops[1].y, ops[0].y2, 1e-9);
        // Both lines are printed at the top right, but the caller's position of 4 and 12 is put
        // back, so the call can stand in the middle of a page.
        EXPECT_DOUBLE_EQ(p().CurrentX(), 4);
        EXPECT_DOUBLE_EQ(p().CurrentY(), 12);
    }
}

TEST_F(Primitiivit, TextIsWrappedIntoTheSpaceRightOfX)
{
    // Beyond the right edge: the message, nothing printed.
    p().setCurrentX(p().ScaleWidth() + 1);
    // The expectation has to be in place before the call, since the routine shows its message
    // while running.
    forms::seams::expectMessage(QStringLiteral("Sisäinen virhe: x ulkona paperilta!"));
    se_TulostaPaperilleMahtuen(QStringLiteral("teksti"), 1);
    EXPECT_TRUE(p().recorded().empty());

    const double h = korkeus();
    const QString sanat =
        QStringLiteral("  Lasku maksetaan viimeistään eräpäivänä tilille, jonka numero on laskun alareunassa. ");
    // Seventy letters without a space offer no place to wrap, so this text has to be broken inside
    // the word.
    const QString pitkaSana(70, QLatin1Char('x'));
    for (const QString& teksti : {sanat, pitkaSana}) {
        SCOPED_TRACE(teksti.toStdString());
        p().clearRecording();
        // The two x values do different jobs. The current position, 15, sets the width a line may
        // take, from there to the right edge; the argument, 14.5, is where each line starts.
        p().setCurrentX(15);
        p().setCurrentY(8);
        const double leveys = p().ScaleWidth() - 15;
        se_TulostaPaperilleMahtuen(teksti, 14.5f);
        const auto ops = toimet(RecordedOp::Text);
        ASSERT_GE(ops.size(), 2u);
        QStringList rivit;
        for (size_t i = 0; i < ops.size(); ++i) {
            EXPECT_DOUBLE_EQ(ops[i].x, 14.5);
            EXPECT_LE(p().TextWidth(ops[i].text), leveys + 1e-9) << ops[i].text.toStdString();
            // Line i lies i steps of 1.2 text heights below the start, so the first one stays at y
            // = 8.
            EXPECT_NEAR(ops[i].y, 8 + double(i) * 1.2 * h, 1e-6);
            rivit << ops[i].text;
        }
        if (teksti == pitkaSana)
            EXPECT_EQ(rivit.join(QString()), pitkaSana);
        else
            EXPECT_EQ(rivit.join(QLatin1Char(' ')), sanat.simplified());
        EXPECT_DOUBLE_EQ(p().CurrentY(), ops.back().y); // the last line stays pending
    }

    // A space narrower than a character still ends, a character a line.
    p().clearRecording();
    // Leaves a hundredth of a centimetre, less than any of the letters needs. Each line must still
    // take one character, or the wrapping would never get through the text.
    p().setCurrentX(p().ScaleWidth() - 0.01);
    se_TulostaPaperilleMahtuen(QStringLiteral("abc"), 20);
    EXPECT_EQ(tekstit(), QStringList({"a", "b", "c"}));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Primitiivit, AWholeDocumentIsWordWrappedKeepingItsIndentation)
{
    // se_TulostaRivitettyna runs a job of its own from start to end. The one opened in SetUp has
    // to be gone first, and the job list empty, for the count of one below to mean that job.
    p().KillDoc();
    p().clearJobs();
    const QString sisennys = QStringLiteral("    ");
    const QString pitka = sisennys
                          + QStringLiteral("Virhe 3021: nykyistä tietuetta ei ole. Ohjelma yritti lukea "
                                           "laskun rivejä tietokannasta, mutta tietuejoukko oli jo lopussa, "
                                           "joten toiminto keskeytettiin ja tiedot jätettiin ennalleen.");
    // Wider than the page and without a space, so it must be split between letters.
    const QString sana = QString(120, QLatin1Char('W'));
    se_TulostaRivitettyna(QStringLiteral("Ensimmäinen rivi   \r\nToinen rivi\r\n") + pitka + QStringLiteral("\r\n")
                          + sana);

    EXPECT_FALSE(p().jobOpen());
    ASSERT_EQ(p().jobs().size(), 1u);
    const auto ops = toimet(RecordedOp::Text);
    // The least that can come out: two short lines, two pieces of the indented line and two of the
    // long word.
    ASSERT_GE(ops.size(), 6u);
    const double askel = 1.2 * p().TextHeight(QStringLiteral("dq"));
    // The text starts at 1.5 cm, so taking 2.5 cm off the page width leaves one centimetre free on
    // the right.
    const double leveys = p().ScaleWidth() - 2.5;
    // The three spaces at the end of this line in the input are not printed.
    EXPECT_EQ(ops[0].text, QStringLiteral("Ensimmäinen rivi"));
    EXPECT_EQ(ops[1].text, QStringLiteral("Toinen rivi"));
    EXPECT_EQ(ops[0].font.name, QStringLiteral("Times New Roman"));
    EXPECT_EQ(ops[0].font.size, 12);
    EXPECT_FALSE(ops[0].transparent);
    QStringList sanat;
    QString leveat;
    for (size_t i = 0; i < ops.size(); ++i) {
        EXPECT_DOUBLE_EQ(ops[i].x, 1.5);
        // Lines broken by the input and lines broken by the wrapping take the same step, counted
        // from the top edge of the page.
        EXPECT_NEAR(ops[i].y, double(i) * askel, 1e-6);
        if (i < 2)
            continue;
        // Pieces of the long word stand out by their first letter, since those of the indented
        // line begin with spaces. They carry no indentation and are collected without a separator.
        if (ops[i].text.startsWith(QLatin1Char('W'))) {
            leveat += ops[i].text.trimmed();
            continue;
        }
        // Each piece of the indented line carries the indentation once.
        EXPECT_TRUE(ops[i].text.startsWith(sisennys));
        EXPECT_NE(ops[i].text.at(sisennys.size()), QLatin1Char(' '));
        EXPECT_LE(p().TextWidth(ops[i].text), leveys + 1e-9);
        sanat << ops[i].text.simplified();
    }
    EXPECT_GE(sanat.size(), 2);
    // The first two lines were skipped above, so joining the remaining pieces has to give the
    // indented sentence word for word, each break replaced by one space.
    EXPECT_EQ(sanat.join(QLatin1Char(' ')), pitka.simplified());
    // The word wider than the page is split, nothing of it lost.
    EXPECT_EQ(leveat, sana);
}

TEST_F(Primitiivit, BarsAreDrawnInCentimetresAndThePrinterGetsItsSettingsBack)
{
    // Pen width, scale and transparency all differ from what the bars are drawn with, so each of
    // them must be changed and put back for the checks below to hold.
    p().setDrawWidth(3);
    p().setScaleMode(printer::vbMillimeters);
    p().setFontTransparent(true);
    float x = 0, y = 0, korkeus = 0, leveys = 0;
    // A zero argument asks for the default, which is written back to the caller's variable:
    // position 5 and 25, height 1.1 and width 10, in centimetres.
    se_TulostaViivatCmEiEndDoc(QStringLiteral("1010"), x, y, korkeus, leveys);
    EXPECT_FLOAT_EQ(x, 5);
    EXPECT_FLOAT_EQ(y, 25);
    EXPECT_FLOAT_EQ(korkeus, 1.1f);
    EXPECT_FLOAT_EQ(leveys, 10);
    const auto laatikot = toimet(RecordedOp::FilledBox);
    ASSERT_EQ(laatikot.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        // Four pattern characters share 10 cm, 2.5 cm each. "1010" gives bars from 5 to 7.5 and
        // from 10 to 12.5, and the zeros leave gaps.
        EXPECT_DOUBLE_EQ(laatikot[i].x, 5 + 5.0 * double(i));
        EXPECT_DOUBLE_EQ(laatikot[i].x2, 7.5 + 5.0 * double(i));
        EXPECT_DOUBLE_EQ(laatikot[i].y, 25);
        EXPECT_NEAR(laatikot[i].y2, 26.1, 1e-6);
        EXPECT_EQ(laatikot[i].scaleMode, printer::vbCentimeters);
        EXPECT_EQ(laatikot[i].drawWidth, 1);
    }
    // The routine doesn't end the job, so the caller can print more on the same page and has to
    // call EndDoc itself.
    EXPECT_TRUE(p().jobOpen());
    EXPECT_EQ(p().DrawWidth(), 3);
    EXPECT_EQ(p().ScaleMode(), printer::vbMillimeters);
    EXPECT_TRUE(p().FontTransparent());

    // A printer failing at the first bar gets its settings back.
    lisaaRikkinainenTulostin(QStringLiteral("Rikki"));
    ASSERT_TRUE(p().selectDevice(QStringLiteral("Rikki")));
    p().setScaleMode(printer::vbMillimeters);
    p().setCurrentX(12);
    p().setCurrentY(34);
    // This routine lets the error out to its caller instead of reporting it, but puts the
    // printer's settings and position back first. The variables hold the values filled in by the
    // first call.
    EXPECT_EQ(testtuki::virhe([&] { se_TulostaViivatCmEiEndDoc(QStringLiteral("1010"), x, y, korkeus, leveys); }), 482);
    EXPECT_EQ(p().DrawWidth(), 3);
    EXPECT_EQ(p().ScaleMode(), printer::vbMillimeters);
    EXPECT_TRUE(p().FontTransparent());
    EXPECT_DOUBLE_EQ(p().CurrentX(), 12);
    EXPECT_DOUBLE_EQ(p().CurrentY(), 34);

    // An empty pattern changes nothing, not even the caller's zeros.
    float a = 0, b = 0, c = 0, d = 0;
    p().clearRecording();
    se_TulostaViivatCmEiEndDoc(QString(), a, b, c, d);
    EXPECT_TRUE(p().recorded().empty());
    // Each default is above zero, so a sum of zero means that none of the four was filled in.
    EXPECT_EQ(a + b + c + d, 0);
}

// --- a whole printout ------------------------------------------------------

namespace {

// One column of the list: heading, width in centimetres and whether its values end at the right
// edge of the column.
struct Sarake {
    const char* otsikko;
    float leveys;
    bool oikealle;
};

// With a left margin of 1.5 and gaps of 0.1 the columns start at 1.5, 4.0, 10.1, 11.8 and 14.3,
// and the last one ends at 16.5.
const Sarake Sarakkeet[] = {
    {"Tuotenumero", 2.4f, false}, {"Nimi", 6.0f, false}, {"Yksikkö", 1.6f, false},
    {"Hinta", 2.4f, true},        {"Varastossa", 2.2f, true},
};
// Enough rows to need a second page but not a third; the layout test expects exactly two.
constexpr int Riveja = 70;
// The last digit is the EAN check digit: the odd places add up to 17 and the even ones to 22, 17 +
// 3 * 22 = 83, and 7 more make 90.
const QString Ean = QStringLiteral("5901234123457");
const QString Code39 = QStringLiteral("KOLVEK-42");

struct Tuote {
    QString numero, nimi, yksikko, hinta, varasto;
};

Tuote tuote(int i)
{
    static const char* const nimet[] = {
        "Ruuvi M6 x 40",
        "Kattopelti, sinkitty, poimutettu 0,5 mm 1100 x 3000 mm kuormalava",
        "Ovilevy",
        "Äänieriste Kivivilla 50 mm, pakkaus 4,2 m² (12 levyä) tukkuhinnoin",
        "Öljymaali",
    };
    return {QStringLiteral("T%1").arg(1000 + i), QString::fromUtf8(nimet[i % 5]),
            QString::fromUtf8(i % 2 ? "kpl" : "pkt"), fe_RahamaaraLuvusta(i * 137.35 + 0.5),
            QString::number((i * 37) % 500)};
}

// Prints the product list through the routines and takes the recording apart for the checks. No
// job is opened in SetUp: tulosta() opens and ends it, so a test calls that first and reads
// afterwards.
class Sarakelista : public testtuki::TulostusTesti {
protected:
    // Where each column starts.
    static std::vector<float> alut()
    {
        std::vector<float> x;
        // Reads the shared layout variables, which the page heading resets. The column starts are
        // right once a heading has been printed, so this is called after it, both in printing and
        // in checking.
        float kohta = RaportinVasenReuna;
        for (const Sarake& s : Sarakkeet) {
            x.push_back(kohta);
            kohta += s.leveys + RaportinSarakevali;
        }
        return x;
    }

    // Prints one row at the current y and moves a line down. The values go in as temporaries, so
    // cutting them doesn't reach the caller's list, and there may be no more of them than there
    // are columns.
    static void sarakkeisiin(const QStringList& arvot, bool lihava)
    {
        printer::PrinterObject& t = p();
        const auto x = alut();
        t.setFontBold(lihava);
        for (int i = 0; i < int(arvot.size()); ++i) {
            // Needed for each value, because a left-aligned one leaves x at the end of its text.
            t.setCurrentX(x[size_t(i)]);
            if (Sarakkeet[i].oikealle)
                TulostaOikeaanReunaan(vb::Variant(arvot[i]), Sarakkeet[i].leveys);
            else
                TulostaSaraanMahtuen(vb::Variant(arvot[i]), Sarakkeet[i].leveys);
        }
        // Bold goes off before the height is measured, so heading rows and ordinary rows step by
        // the same font.
        t.setFontBold(false);
        t.setCurrentY(t.CurrentY() + RaportinRivivali * t.TextHeight(QStringLiteral("dq")));
    }

    // The heading comes first because it resets the margins that the column positions below it are
    // computed from.
    static void sivunAlku()
    {
        se_PaperilleOtsikko(QStringLiteral("Tuoteluettelo"), QStringLiteral("Kaikki tuotteet"), QString());
        QStringList otsikot;
        for (const Sarake& s : Sarakkeet)
            otsikot << QString::fromUtf8(s.otsikko);
        sarakkeisiin(otsikot, true);
        PiirraViiva(RaportinVasenReuna);
    }

    // The list as a printout of the program would print it.
    void tulosta()
    {
        // A failure here leaves this function but not the test that called it, which then fails on
        // its own checks of the jobs or the output.
        ASSERT_TRUE(fe_AloitaTulostus());
        printer::PrinterObject& t = p();
        t.setFontName(QStringLiteral("Times New Roman"));
        t.setFontSize(10);
        sivunAlku();
        for (int i = 0; i < Riveja; ++i) {
            const double askel = RaportinRivivali * t.TextHeight(QStringLiteral("dq"));
            // A row is printed if a further empty step would still remain above the bottom margin.
            // With a step of 0.5 on a page 28 cm high and a margin of 2.5, a row starting below
            // 24.5 moves to the next page.
            if (t.CurrentY() + askel > t.ScaleHeight() - RaportinAlareuna - askel) {
                // The order matters: the footer belongs to the page being left, then comes the
                // page break, then the heading of the new page.
                se_RsPaperilleFooter();
                se_SailytaTulostinfontti();
                sivunAlku();
            }
            const Tuote r = tuote(i);
            sarakkeisiin({r.numero, r.nimi, r.yksikko, r.hinta, r.varasto}, false);
        }
        // Closes the list, and is the one rule the last page has more than the first.
        PiirraViiva(RaportinVasenReuna);
        t.setCurrentX(RaportinVasenReuna);
        t.setCurrentY(t.CurrentY() + 0.5);
        // Kept because printing the first barcode may move the position; both symbols have to
        // start at the same height.
        const double viivakoodienY = t.CurrentY();
        se_TulostaEan13(vb::Variant(Ean), vb::Variant(0), vb::Variant(0));
        t.setCurrentX(8);
        t.setCurrentY(viivakoodienY);
        QString teksti = Code39;
        se_TulostaCode39(teksti);
        // The last page gets its footer after the barcodes, so that the footer rule is the last
        // rule on this page as on the other.
        se_RsPaperilleFooter();
        t.EndDoc();
        ASSERT_TRUE(raportit.isEmpty());
    }

    // Keeps the order of drawing, which the layout test relies on when it picks rules by their
    // place in the list.
    static std::vector<RecordedOp> sivulla(RecordedOp::Kind laji, int sivu)
    {
        std::vector<RecordedOp> tulos;
        for (const auto& op : toimet(laji)) {
            if (op.page == sivu)
                tulos.push_back(op);
        }
        return tulos;
    }

    static std::vector<QRectF> alueet(const std::vector<RecordedOp>& ops)
    {
        std::vector<QRectF> tulos;
        for (const auto& op : ops)
            tulos.push_back(op.device);
        return tulos;
    }

    // The bars as painted: the EAN 13 symbol's lines in pixels, the Code 39
    // symbol's boxes in inches.
    struct Viivat {
        std::vector<RecordedOp> ean, c39;
    };
    // Tells the symbols apart from the rest by kind and unit together. The rules of the list are
    // lines too, but drawn in centimetres, so they fall into neither group.
    static Viivat viivakoodienViivat()
    {
        Viivat v;
        for (const auto& op : p().recorded()) {
            if (op.kind == RecordedOp::Line && op.scaleMode == printer::vbPixels)
                v.ean.push_back(op);
            if (op.kind == RecordedOp::FilledBox && op.scaleMode == printer::vbInches)
                v.c39.push_back(op);
        }
        return v;
    }
};

} // namespace

TEST_F(Sarakelista, TheRecordingShowsTwoPagesLaidOutAsTheRoutinesPlaceThem)
{
    tulosta();
    ASSERT_EQ(p().jobs().size(), 1u);
    EXPECT_EQ(p().jobs()[0].pages, 2);
    EXPECT_FALSE(p().jobs()[0].killed);

    const double leveys = p().ScaleWidth(), korkeus = p().ScaleHeight();
    const auto x = alut();
    int leikattuja = 0;
    for (int sivu = 1; sivu <= 2; ++sivu) {
        SCOPED_TRACE(sivu);
        // Heading: title at the top left, bold 14 pt, company and subtitle.
        const auto tekstit = sivulla(RecordedOp::Text, sivu);
        // Finds texts on this page by exact match, so a count of one also shows that the text was
        // neither cut nor printed twice.
        auto loyda = [&](const QString& teksti) {
            std::vector<RecordedOp> l;
            for (const auto& op : tekstit)
                if (op.text == teksti)
                    l.push_back(op);
            return l;
        };
        const auto otsikko = loyda(QStringLiteral("Tuoteluettelo"));
        ASSERT_EQ(otsikko.size(), 1u);
        EXPECT_DOUBLE_EQ(otsikko[0].x, 1.5);
        EXPECT_DOUBLE_EQ(otsikko[0].y, 1.0);
        EXPECT_TRUE(otsikko[0].font.bold);
        EXPECT_EQ(otsikko[0].font.size, 14);
        EXPECT_EQ(loyda(QStringLiteral("Kolvek Testi Oy")).size(), 1u);
        EXPECT_EQ(loyda(QStringLiteral("Kaikki tuotteet")).size(), 1u);
        // Column headings in bold at their columns.
        for (size_t c = 0; c < std::size(Sarakkeet); ++c) {
            const auto h = loyda(QString::fromUtf8(Sarakkeet[c].otsikko));
            ASSERT_EQ(h.size(), 1u) << Sarakkeet[c].otsikko;
            EXPECT_TRUE(h[0].font.bold);
            if (Sarakkeet[c].oikealle)
                EXPECT_NEAR(h[0].x2, x[c] + Sarakkeet[c].leveys, 1e-6);
            else
                EXPECT_NEAR(h[0].x, x[c], 1e-6);
        }
        // Footer: "Sivu n" centred below the rule 2.5 cm above the bottom.
        const auto sivuteksti = loyda(QStringLiteral("Sivu %1").arg(sivu));
        ASSERT_EQ(sivuteksti.size(), 1u);
        EXPECT_NEAR((sivuteksti[0].x + sivuteksti[0].x2) / 2, leveys / 2, 1e-9);
        EXPECT_TRUE(sivuteksti[0].font.italic);

        // Rules: under the heading, under the column headings, the footer's
        // (and the end of the list on the last page), all to the right edge.
        std::vector<RecordedOp> viivat;
        // The bars of the EAN symbol on page 2 are lines as well, drawn in pixels, and would spoil
        // the count without this filter.
        for (const auto& op : sivulla(RecordedOp::Line, sivu))
            if (op.scaleMode == printer::vbCentimeters)
                viivat.push_back(op);
        ASSERT_EQ(viivat.size(), sivu == 1 ? 3u : 4u);
        for (const auto& v : viivat) {
            EXPECT_DOUBLE_EQ(v.x, 1.5);
            EXPECT_DOUBLE_EQ(v.x2, leveys);
            EXPECT_DOUBLE_EQ(v.y, v.y2);
        }
        // The footer is drawn last on each page, so its rule is the last in the list.
        EXPECT_NEAR(viivat.back().y, korkeus - 2.5, 1e-9);

        // Rows: every value inside its column, above the footer rule.
        const double viimeinenRivi = viivat.back().y;
        for (const auto& op : tekstit) {
            // A row is recognised by its product number, a T and four digits in upright weight.
            // The bold check keeps column headings out.
            if (!op.text.startsWith(QLatin1Char('T')) || op.text.size() != 5 || op.font.bold)
                continue;
            // Gets back the index the row was built from, T1007 giving 7, so the expected values
            // come from the same function that made the printed ones.
            const int i = op.text.mid(1).toInt() - 1000;
            const Tuote r = tuote(i);
            EXPECT_LT(op.y2, viimeinenRivi);
            // The second rule on a page is the one under the column headings.
            EXPECT_GT(op.y, viivat[1].y);
            const QStringList arvot{r.numero, r.nimi, r.yksikko, r.hinta, r.varasto};
            for (size_t c = 0; c < std::size(Sarakkeet); ++c) {
                // The value printed on the same line in that column.
                const auto loytyi = std::find_if(tekstit.begin(), tekstit.end(), [&](const RecordedOp& o) {
                    // Values of one row share their y exactly, and each starts inside its column
                    // whether it is aligned left or right, so position alone finds the cell.
                    return std::abs(o.y - op.y) < 1e-9 && o.x >= x[c] - 1e-6
                           && o.x < x[c] + Sarakkeet[c].leveys && !o.font.bold;
                });
                ASSERT_NE(loytyi, tekstit.end()) << r.numero.toStdString() << " " << c;
                // A cut value is still the beginning of the full one; how many were cut is checked
                // after the loop.
                EXPECT_TRUE(arvot[int(c)].startsWith(loytyi->text));
                EXPECT_LE(loytyi->x2 - loytyi->x, Sarakkeet[c].leveys + 1e-9);
                if (Sarakkeet[c].oikealle)
                    EXPECT_NEAR(loytyi->x2, x[c] + Sarakkeet[c].leveys, 1e-6);
                else
                    EXPECT_NEAR(loytyi->x, x[c], 1e-6);
                leikattuja += loytyi->text != arvot[int(c)] ? 1 : 0;
            }
        }
    }
    // The two long names of every five are cut; nothing else is.
    EXPECT_EQ(leikattuja, 2 * Riveja / 5);
    int rivit = 0;
    for (const auto& op : toimet(RecordedOp::Text))
        rivit += op.text.size() == 5 && op.text.startsWith(QLatin1Char('T')) ? 1 : 0;
    // Counts over both pages, so a row lost or repeated at the page break would show here.
    EXPECT_EQ(rivit, Riveja);

    // The barcodes on page 2, read from what was painted.
    const auto [ean, c39] = viivakoodienViivat();
    ASSERT_FALSE(ean.empty());
    ASSERT_FALSE(c39.empty());
    EXPECT_EQ(ean.front().page, 2);
    EXPECT_EQ(c39.front().page, 2);
    // The painted areas become dark columns, these become runs of dark and light, the runs become
    // modules of equal width, and the modules are decoded. The text is thus read from the bars and
    // not from what was passed in.
    EXPECT_EQ(viivakoodinlukija::lueEan13(viivakoodinlukija::moduuleina(
                  viivakoodinlukija::ajot(viivakoodinlukija::tummatSarakkeet(alueet(ean))))),
              Ean);
    // A Code 39 symbol begins and ends with an asterisk, which the reader leaves in its result.
    EXPECT_EQ(viivakoodinlukija::lueCode39(viivakoodinlukija::moduuleina(
                  viivakoodinlukija::ajot(viivakoodinlukija::tummatSarakkeet(alueet(c39))))),
              QStringLiteral("*") + Code39 + QStringLiteral("*"));
    // The EAN symbol starts after its quiet zone, the Code 39 one at x = 8.
    EXPECT_NEAR(ean.front().x, 1.5 / 2.54 * 600 + 0.363 * 236.25, 1e-6);
    EXPECT_NEAR(c39.front().x, 8 / 2.54, 1e-9);
}

TEST_F(Sarakelista, TheRenderedPagesShowTheListAndTheBarcodesRead)
{
    if (!pdfapu::pdftoppmLoytyy())
        GTEST_SKIP() << "pdftoppm puuttuu";
    tulosta();
    const QString pdf = p().lastOutputFile();
    ASSERT_TRUE(QFile::exists(pdf));
    const int dpi = 100;
    // 12 points are 16.7 pixels at 100 dpi. Recorded positions count from the printable area, the
    // image from the edge of the paper, so this has to be added to each of them.
    const double reuna = 12.0 / 72.0 * dpi; // the device's unprintable margin
    // Turns a recorded position in centimetres into a pixel of the page image: x = 3 gives 16.7 +
    // 118.1, rounded to 135.
    auto kohta = [&](double xCm, double yCm) {
        return QPoint(int(std::lround(reuna + xCm / 2.54 * dpi)), int(std::lround(reuna + yCm / 2.54 * dpi)));
    };
    // Looks two pixels up and down, since a thin rule may land beside the computed row after
    // rounding.
    auto tummaLahella = [](const QImage& kuva, QPoint k) {
        for (int dy = -2; dy <= 2; ++dy)
            if (qGray(kuva.pixel(k.x(), k.y() + dy)) < 128)
                return true;
        return false;
    };
    const double korkeus = p().ScaleHeight();
    for (int sivu = 1; sivu <= 2; ++sivu) {
        SCOPED_TRACE(sivu);
        const QImage kuva =
            pdfapu::renderoi(pdf, sivu, dpi, tilapaisKansio() + QStringLiteral("sivu%1.png").arg(sivu));
        ASSERT_FALSE(kuva.isNull());
        // The footer rule across the page, white below it beside the number.
        EXPECT_TRUE(tummaLahella(kuva, kohta(3, korkeus - 2.5)));
        // A second point near the right edge shows that the rule crosses the page instead of
        // stopping early.
        EXPECT_TRUE(tummaLahella(kuva, kohta(19.5, korkeus - 2.5)));
        EXPECT_EQ(qGray(kuva.pixel(kohta(3, korkeus - 2.0))), 255);
        // Ink along the title and in the page number's place.
        int tummia = 0;
        // Follows one pixel row through the height of the title, from 1.5 to 6 cm. That is 177
        // pixels, more than 15 of which must be dark where letters are crossed.
        for (int x = kohta(1.5, 0).x(); x < kohta(6, 0).x(); ++x)
            tummia += qGray(kuva.pixel(x, kohta(0, 1.3).y())) < 128 ? 1 : 0;
        EXPECT_GT(tummia, 15);
        // Nothing left of the margin.
        for (int y = 0; y < kuva.height(); y += 7)
            ASSERT_EQ(qGray(kuva.pixel(kohta(1.3, 0).x(), y)), 255) << y;
    }

    // The barcodes scanned across the rendered page at the printer's 600 dpi.
    const auto [ean, c39] = viivakoodienViivat();
    ASSERT_FALSE(ean.empty());
    ASSERT_FALSE(c39.empty());
    // The same 12 points of unprintable margin at 600 dpi.
    const int reuna600 = 100;
    auto lueRivi = [&](const std::vector<RecordedOp>& ops, const QString& nimi) {
        QRectF alue;
        for (const auto& op : ops)
            alue |= op.device;
        // Moves the symbol's area from the printable area onto the paper and adds 40 pixels left
        // and right, so that the outermost bars have white beside them. Top and bottom are just
        // moved, so the image starts at the top of the bars.
        const QRect rajaus = alue.toAlignedRect().adjusted(reuna600 - 40, reuna600, reuna600 + 40, reuna600);
        const QImage kuva = pdfapu::renderoi(pdf, 2, 600, tilapaisKansio() + nimi, rajaus);
        EXPECT_FALSE(kuva.isNull());
        if (kuva.isNull())
            return QString();
        // A third of the way down the image, well inside the height of the bars.
        const int keski = int(alue.height() / 3);
        return viivakoodinlukija::moduuleina(viivakoodinlukija::ajot(viivakoodinlukija::tummatRivilla(kuva, keski)));
    };
    const QString eanModuulit = lueRivi(ean, QStringLiteral("ean.png"));
    EXPECT_EQ(viivakoodinlukija::lueEan13(eanModuulit), Ean) << eanModuulit.toStdString();
    const QString c39Moduulit = lueRivi(c39, QStringLiteral("c39.png"));
    EXPECT_EQ(viivakoodinlukija::lueCode39(c39Moduulit), QStringLiteral("*") + Code39 + QStringLiteral("*"))
        << c39Moduulit.toStdString();

    const QByteArray kansio = qgetenv("KOLVEK_TULOSTE");
    if (!kansio.isEmpty()) {
        const QString k = QString::fromLocal8Bit(kansio) + QLatin1Char('/');
        QDir().mkpath(k);
        // QFile::copy doesn't overwrite, so a PDF kept from an earlier run has to go first.
        QFile::remove(k + QStringLiteral("sarakelista.pdf"));
        QFile::copy(pdf, k + QStringLiteral("sarakelista.pdf"));
        for (int sivu = 1; sivu <= 2; ++sivu)
            pdfapu::renderoi(pdf, sivu, 100, k + QStringLiteral("sarakelista-%1.png").arg(sivu));
    }
}

// The same barcodes read by a reader that is not ours.
TEST_F(Sarakelista, AnOutsideReaderReadsTheBarcodesOnTheRenderedPage)
{
    if (!pdfapu::pdftoppmLoytyy())
        GTEST_SKIP() << "pdftoppm puuttuu";
    const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (zbarimg.isEmpty())
        GTEST_SKIP() << "zbarimg puuttuu";
    // Runs after both checks for tools, so nothing is printed when the test is skipped.
    tulosta();
    const QString png = tilapaisKansio() + QStringLiteral("sivu2-300.png");
    ASSERT_FALSE(pdfapu::renderoi(p().lastOutputFile(), 2, 300, png).isNull());
    QProcess lukija;
    lukija.start(zbarimg, {QStringLiteral("-q"), png});
    // Waits at most a minute, so a reader that hangs fails the test instead of stopping the run.
    ASSERT_TRUE(lukija.waitForFinished(60000));
    const QString luettu = QString::fromUtf8(lukija.readAllStandardOutput());
    EXPECT_TRUE(luettu.contains(QStringLiteral("EAN-13:") + Ean)) << luettu.toStdString();
    // zbarimg puts the symbol type before the data and leaves out the asterisks that the tests'
    // own reader keeps.
    EXPECT_TRUE(luettu.contains(QStringLiteral("CODE-39:") + Code39)) << luettu.toStdString();
}

// The template engine and the document print run on the PDF printer, with
// the field codes recorded through their hook.

#include "printouts/documents/lomakesovitus.h"

#include "invoicing/options/frmMaaritaLaskunVanhuus.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/error.h"
#include "printouts/documents/tulostusfontit.h"
#include "shared/state/koukut.h"
#include "support/tulostustesti.h"

#include <cmath>

using namespace kolvek;
using printer::RecordedOp;

namespace {

// One field code as the hook met it: its text, where the printer's position stood at that moment
// and the page being printed.
struct Koodi {
    QString teksti;
    double x = 0;
    double y = 0;
    int sivu = 0;
};

// Runs the real template engine but replaces the printing of field codes with a recorder, so a
// code leaves an entry in `koodit` and nothing on the paper. Plain template words are printed and
// are looked up in the printer's own recording instead. The run state is global, so it is reset
// both before and after a test; otherwise a batch marker or sums left by one run would reach the
// next.
class Lomakeajo : public testtuki::TulostusTesti {
protected:
    void SetUp() override
    {
        TulostusTesti::SetUp();
        Tulostus = Tulostusajo();
        RiviTila = {};
        TulostaKenttakoodi.aseta([this](const QString& teksti, const QString&) {
            // Recorded before `kunKoodi` runs, so a code whose handler raises an error is still
            // counted. The tests that count the codes up to a failure depend on this order.
            koodit.push_back({teksti, p().CurrentX(), p().CurrentY(), Tulostus.SivunumeroNyt});
            if (kunKoodi)
                kunKoodi(teksti);
        });
    }
    void TearDown() override
    {
        Tulostus = Tulostusajo();
        RiviTila = {};
        TulostusTesti::TearDown();
    }

    QString lomake(const QByteArray& sisalto, const QString& nimi = QStringLiteral("lasku.lom"))
    {
        // Templates are ANSI files.
        return kirjoitaTiedosto(yritysKansio() + nimi, QString::fromUtf8(sisalto).toLatin1());
    }
    // A document with a row count but no row contents, which is enough for the tests that look at
    // layout and codes. The save callback counts its calls and succeeds; a test that needs a
    // refused save replaces it in its own copy.
    TulostettavaAsiakirja asiakirja(const QString& polku, int rivit = 3)
    {
        TulostettavaAsiakirja a;
        a.lomakesovitus = polku;
        a.rivimaara = rivit;
        a.kopioteksti = QStringLiteral("KOPIO");
        a.tallenna = [this] {
            ++tallennukset;
            return true;
        };
        a.uusiAsiakirja = [this] { ++uudet; };
        return a;
    }
    // Counts discarded jobs too, so a test that cares whether a job was kept looks at its `killed`
    // flag as well.
    static int tyot() { return int(p().jobs().size()); }
    std::vector<Koodi> koodit;
    std::function<void(const QString&)> kunKoodi;
    int tallennukset = 0;
    int uudet = 0;
};

} // namespace

// A page count is the smallest that holds the rows, the summary slots and one closing slot. The
// last page offers its row lines, the others also the lines of the extra section, less two slots
// for the sums carried over. Forty rows with 20 and 30 slots need 40 + 2 + 1 = 43, and 20 + 28 =
// 48 makes two pages do.
TEST_F(Lomakeajo, PageCountFollowsTheRowSlotsAndTheSummarySlots)
{
    QByteArray kaksikymmenta;
    for (int i = 0; i < 20; ++i)
        kaksikymmenta += "@TUOTERIVI\n";
    // The ten lines between the two markers become row slots on pages before the last, which
    // raises 20 slots to 30 there. The markers themselves are not slots.
    QByteArray lisaalue = "@000TUOTERIVI\n";
    for (int i = 0; i < 10; ++i)
        lisaalue += "x\n";
    lisaalue += "@000TUOTERIVI\n";
    QByteArray kymmenen;
    for (int i = 0; i < 10; ++i)
        kymmenen += "@TUOTERIVI\n";
    // The summary takes 2 slots, and a discount and a rounding take 2 more each, hence 2, 4 and 6;
    // a delivery note takes none. Five rows with a discount need 5 + 4 + 1 = 10 and just fit ten
    // slots. Thirty rows need 33, and 10 + 3 × 8 = 34 gives four pages. A template without row
    // slots still counts one page.
    const struct {
        QByteArray sisalto;
        int rivit;
        double alennus, pyoristys;
        int s1, s2, s, sivut;
    } tapaukset[] = {
        {kaksikymmenta + lisaalue, 40, 0, 0, 20, 30, 2, 2},
        {kymmenen, 1, 5, 0.01, 10, 10, 6, 1},
        {kymmenen, 5, 5, 0, 10, 10, 4, 1},
        {kymmenen, 30, 0, 0, 10, 10, 2, 4},
        {"@LÄHETERIVI\n@LÄHETERIVI\n@LÄHETERIVI\n", 2, 5, 1, 3, 3, 0, 1},
        {"@DYNRIVI\n", 100, 0, 0, 9999, 9999, 2, 1},
        {"otsikko\n", 7, 0, 0, 0, 0, 2, 1},
    };
    for (const auto& t : tapaukset) {
        Tulostus.Rivimaara = t.rivit;
        Tulostus.Alennus = t.alennus;
        Tulostus.Pyoristys = t.pyoristys;
        const QString polku = lomake(t.sisalto);
        ASSERT_TRUE(AlustaTulostusLuvut(polku)) << t.sisalto.constData();
        EXPECT_EQ(Tulostus.RivipaikatViimeinen, t.s1) << t.sisalto.constData();
        EXPECT_EQ(Tulostus.RivipaikatMuut, t.s2) << t.sisalto.constData();
        EXPECT_EQ(Tulostus.YhteenvetoPaikat, t.s) << t.sisalto.constData();
        EXPECT_EQ(Tulostus.SivujaYhteensa, t.sivut) << t.rivit << " " << t.sisalto.constData();
    }
}

// The template has a hundred row lines, more than the paper holds, so the count must stop at the
// foot of the page. The extra section comes after them and lies below the foot too, which is why
// both slot counts are the same n.
TEST_F(Lomakeajo, RowSlotsWhoseLinesWouldEndBelowThePaperAreNotCounted)
{
    QByteArray sisalto = "otsikko\n---\n";
    for (int i = 0; i < 100; ++i)
        sisalto += "@TUOTERIVI\n";
    // An empty line of the section: a slot before the last page, nothing on it.
    sisalto += "@000TUOTERIVI\n\n@000TUOTERIVI\n";
    Tulostus.Rivimaara = 150;
    ASSERT_TRUE(AlustaTulostusLuvut(lomake(sisalto)));
    const int n = Tulostus.RivipaikatMuut;
    EXPECT_EQ(Tulostus.RivipaikatViimeinen, n);
    // Rows print in the basic font, a line below the heading and the rule.
    AsetaPerusfontti();
    const double h = p().TextHeight(QStringLiteral("dq"));
    // The bottom of a given slot: the heading steps 1.1 × h, the rule 0.2 × h and each earlier
    // slot 1.1 × h. The slot itself adds only its text height h, since the gap after it may fall
    // off the page.
    const auto loppuu = [&](int paikka) { return 1.1 * h + 0.2 * h + (paikka - 1) * 1.1 * h + h; };
    // This and the next check pin n from both sides: slot n ends on the paper and slot n + 1 does
    // not.
    EXPECT_LE(loppuu(n), p().ScaleHeight());
    EXPECT_GT(loppuu(n + 1), p().ScaleHeight());
    // 150 rows and the summary on pages that each give two slots to the sums.
    const int a = Tulostus.SivujaYhteensa;
    // The last page holds n and the others n - 2, against 150 rows, 2 summary slots and 1 closing
    // slot. Were n 60, two pages would give 118 and three 176, so 153 would take three. The second
    // check makes sure that one page fewer would not do.
    EXPECT_GE(n + (a - 1) * (n - 2), 150 + 2 + 1);
    EXPECT_LT(n + (a - 2) * (n - 2), 150 + 2 + 1);
}

TEST_F(Lomakeajo, ADeliveryNotesExtraRowSectionHoldsNoRowsSoItsPagesCountOnlyTheirSlots)
{
    const QByteArray lisaalue = "@000TUOTERIVI\nx\nx\nx\nx\n@000TUOTERIVI\n";
    // Both templates have three row lines and a section of four. The invoice gets 3 + 4 = 7 slots
    // on its earlier pages and needs 7 + 2 + 1 = 10: two pages give 3 + 5 = 8, three give 13. The
    // delivery note stays at 3 slots and has no summary, so it needs 8 and gets 3 + 3 × 2 = 9 on
    // four pages.
    const struct {
        Tulostusajo::Tyyppi tyyppi;
        const char* rivit;
        int s2, sivut;
    } tapaukset[] = {
        // Three rows a page less the slot that closes it: 2 + 2 + 2 + 1.
        {Tulostusajo::Lahete, "@LÄHETERIVI\n@LÄHETERIVI\n@LÄHETERIVI\n", 3, 4},
        // On an invoice the section's lines are slots of every page but the last.
        {Tulostusajo::Lasku, "@TUOTERIVI\n@TUOTERIVI\n@TUOTERIVI\n", 7, 3},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.rivit);
        Tulostus.AsiakirjanTyyppi = t.tyyppi;
        Tulostus.Rivimaara = 7;
        ASSERT_TRUE(AlustaTulostusLuvut(lomake(QByteArray(t.rivit) + lisaalue)));
        EXPECT_EQ(Tulostus.RivipaikatViimeinen, 3);
        EXPECT_EQ(Tulostus.RivipaikatMuut, t.s2);
        EXPECT_EQ(Tulostus.SivujaYhteensa, t.sivut);
    }
}

// With two row lines every page but the last loses both slots to the sums, so adding pages adds no
// room: 2 + 0 + 0 never reaches the 5 + 2 + 1 needed. The search for a page count has to notice
// this and give up, or it would not end.
TEST_F(Lomakeajo, TooFewRowLinesStopTheSearchWithOneMessageAndNothingPrintedOrAsked)
{
    const QString polku = lomake("@TUOTERIVI\n@TUOTERIVI\nloppu\n");
    forms::seams::expectMessage(QStringLiteral("Lomakesovituksessa ") + polku
                                + QStringLiteral(" on liian vähän tuoterivejä tämän asiakirjan 5 riville. Asiakirjaa ei tulostettu."));
    EXPECT_FALSE(TulostaLasku2(asiakirja(polku, 5)));
    EXPECT_EQ(tyot(), 0);
    EXPECT_FALSE(p().jobOpen());
    EXPECT_EQ(tallennukset, 0);
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_EQ(forms::seams::shownBoxes().size(), 1);
}

// The template is found missing before a job is opened, so there is nothing to discard and no
// question about saving a document that was not printed.
TEST_F(Lomakeajo, AMissingTemplateGivesOneMessageNamingItAndNoJobOrQuestion)
{
    const QString polku = yritysKansio() + QStringLiteral("puuttuu.lom");
    forms::seams::expectMessage(QStringLiteral("Lomakesovitusta '") + polku + QStringLiteral("' ei voi avata."));
    EXPECT_FALSE(TulostaLasku2(asiakirja(polku)));
    EXPECT_EQ(tyot(), 0);
    EXPECT_FALSE(p().jobOpen());
    EXPECT_EQ(forms::seams::shownBoxes().size(), 1);
    EXPECT_EQ(tallennukset, 0);
}

// The lines of a form whose text would print below the paper's printable
// area (the printer would take it to a sheet of its own) or whose rule would
// fall below it; row slots there stay empty, a page break of the form's own
// begins a new sheet, endless rows run on by design.
TEST_F(Lomakeajo, TheLinesOfAFormThatWouldPrintBelowItsPageAreFound)
{
    AsetaPerusfontti();
    const double h = p().TextHeight(QStringLiteral("dq"));
    const double alareuna = p().ScaleHeight();
    // The first of n lines of text (each 1.1 × h down) that ends below.
    int ensimmainenAlla = 1;
    // A line fits when its whole text height does, not just its top. The small tolerance lets a
    // line that ends exactly at the edge count as fitting despite rounding.
    while ((ensimmainenAlla - 1) * 1.1 * h + h <= alareuna + 1e-9)
        ++ensimmainenAlla;
    // Makes sure that ninety lines really run past the foot. On a longer paper the first case
    // would expect an empty list and prove nothing.
    ASSERT_LT(ensimmainenAlla, 90);
    const auto toistettu = [](const QString& rivi, int n) {
        QStringList r;
        for (int i = 0; i < n; ++i)
            r << rivi;
        return r;
    };
    // Line numbers run from one and both ends are included, as in the lists the function returns.
    const auto numerot = [](int alku, int loppu) {
        QList<int> n;
        for (int i = alku; i <= loppu; ++i)
            n << i;
        return n;
    };
    // Rules step 0.2 × h: the first whose top lies below.
    int ensimmainenViivaAlla = 1;
    // A rule has no height, so its position alone decides, where a text line also needs h below
    // its top.
    while ((ensimmainenViivaAlla - 1) * 0.2 * h <= alareuna + 1e-9)
        ++ensimmainenViivaAlla;
    // Empty lines past the foot print nothing and are not reported. The fifty and forty lines
    // around the page break each fit a sheet, though ninety together do not. The rules case ends
    // one line past the first rule below, so two numbers are expected.
    const struct {
        const char* mika;
        QStringList rivit;
        QList<int> alla;
    } tapaukset[] = {
        {"ninety lines of text", toistettu(QStringLiteral("teksti"), 90), numerot(ensimmainenAlla, 90)},
        {"the same with empty lines at its end", toistettu(QStringLiteral("teksti"), ensimmainenAlla - 1) + toistettu({}, 9),
         {}},
        {"a page break of the form's own", toistettu(QStringLiteral("teksti"), 50) + QStringList{QStringLiteral("@SIVUNVAIHTO")}
                                               + toistettu(QStringLiteral("teksti"), 40),
         {}},
        {"row slots below the foot", QStringList{QStringLiteral("otsikko")} + toistettu(QStringLiteral("@TUOTERIVI"), 100), {}},
        {"endless rows", QStringList{QStringLiteral("@DYNRIVI")} + toistettu(QStringLiteral("teksti"), 90), {}},
        {"rules", toistettu(QStringLiteral("---"), ensimmainenViivaAlla + 1),
         {ensimmainenViivaAlla, ensimmainenViivaAlla + 1}},
    };
    Tulostus.Rivimaara = 3;
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.mika);
        EXPECT_EQ(fe_SivunAlleJaavatRivit(t.rivit), t.alla);
    }
}

// Builds a template whose text line i reads "Rivi i", so one number serves for both the line
// number and the line's text in the expected message.
TEST_F(Lomakeajo, AFormLongerThanItsPageIsRefusedNamingItsLinesBelowTheFootAndNothingIsPrintedOrAsked)
{
    QByteArray sisalto = "@TUOTERIVI\n";
    for (int i = 2; i <= 90; ++i)
        sisalto += "Rivi " + QByteArray::number(i) + "\n";
    const QString polku = lomake(sisalto);
    Tulostus.Rivimaara = 1;
    // The final line break leaves an empty 91st entry after the split. It prints nothing, so the
    // last line reported is still 90.
    const QStringList rivit = QString::fromLatin1(sisalto).split(u'\n');
    // The expected numbers come from the same function the test above checks, so this test is
    // about the refusal and its wording, whatever the height of the font.
    const QList<int> alla = fe_SivunAlleJaavatRivit(rivit);
    ASSERT_FALSE(alla.isEmpty());
    ASSERT_EQ(alla.last(), 90);
    QString viesti = QStringLiteral("Lomakesovitus ") + polku
                   + QStringLiteral(" ei mahdu sivulle. Nämä rivit jäisivät sivun alareunan alle ja tulostuisivat "
                                    "omalle arkilleen:\n");
    // The message quotes the first eight lines and gives the rest as a number. The test therefore
    // needs more than eight lines below the foot; with twenty it would end in "ja 12 muuta riviä".
    for (int i = 0; i < 8; ++i)
        viesti += QStringLiteral("\nrivi %1: Rivi %1").arg(alla[i]);
    viesti += QStringLiteral("\nja %1 muuta riviä\n\nLyhennä lomakesovitusta, niin se mahtuu sivulle. "
                             "Asiakirjaa ei tulostettu.")
                  .arg(alla.size() - 8);
    forms::seams::expectMessage(viesti);
    EXPECT_FALSE(TulostaLasku2(asiakirja(polku, 1)));
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_EQ(forms::seams::shownBoxes().size(), 1);
    EXPECT_EQ(tyot(), 0);
    EXPECT_FALSE(p().jobOpen());
    EXPECT_EQ(tallennukset, 0);
}

// A word's column becomes a position by dividing the width between the left margin and the right
// edge by 80. The margin is 1 when the company has no vasmarg.oma.
TEST_F(Lomakeajo, ATokenIsPlacedOnTheEightyColumnGrid)
{
    QByteArray rivi(69, ' ');
    // The first code starts at column 69. It is 11 characters long and a space follows, so the
    // second starts at 69 + 12 = 81, beyond the grid: it is placed past the right edge, not
    // wrapped or moved back.
    rivi += "#LOPPUSUMMA @LOPPUSUMMA\n";
    const QString polku = lomake(rivi);
    // The answer has to be queued before the run, because the question comes up inside the call.
    // Answering No leaves the document unsaved, so the same template can be printed again.
    forms::seams::expectMessage(QStringLiteral("Hyväksytäänkö lasku?"), forms::vbNo);
    TulostaLasku2(asiakirja(polku));
    ASSERT_EQ(koodit.size(), 2u);
    const double w = p().ScaleWidth();
    EXPECT_NEAR(koodit[0].x, 1 + (w - 1) * 69 / 80.0, 1e-9);
    EXPECT_EQ(koodit[0].teksti, QStringLiteral("#LOPPUSUMMA"));
    EXPECT_NEAR(koodit[1].x, 1 + (w - 1) * 81 / 80.0, 1e-9);
    EXPECT_EQ(tyot(), 1);
    EXPECT_EQ(tallennukset, 0);

    // A margin of 2 cm moves the grid.
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("vasmarg.oma"), "2\r\n");
    // The recorder only appends, so without this koodit[0] would still be the code printed with
    // the old margin.
    koodit.clear();
    forms::seams::expectMessage(QStringLiteral("Hyväksytäänkö lasku?"), forms::vbNo);
    TulostaLasku2(asiakirja(polku));
    ASSERT_FALSE(koodit.empty());
    EXPECT_NEAR(koodit[0].x, 2 + (p().ScaleWidth() - 2) * 69 / 80.0, 1e-9);
}

// The run reports success only when the question is answered Yes and the save then succeeds. A new
// document is started after that save alone, so a No or a cancelled save leaves the user's
// document in the window.
TEST_F(Lomakeajo, YesSavesAndStartsANewDocumentNoKeepsIt)
{
    const QString polku = lomake("Lasku\n");
    forms::seams::expectMessage(QStringLiteral("Hyväksytäänkö lasku?"), forms::vbNo);
    EXPECT_FALSE(TulostaLasku2(asiakirja(polku)));
    EXPECT_EQ(tallennukset, 0);
    forms::seams::expectMessage(QStringLiteral("Hyväksytäänkö lasku?"), forms::vbYes);
    EXPECT_TRUE(TulostaLasku2(asiakirja(polku)));
    EXPECT_EQ(tallennukset, 1);
    EXPECT_EQ(uudet, 1);

    // A cancelled save keeps the document.
    auto a = asiakirja(polku);
    // The save counter stays out of this one; what matters is that `uudet` is still 1 afterwards,
    // from the earlier run.
    a.tallenna = [] { return false; };
    forms::seams::expectMessage(QStringLiteral("Hyväksytäänkö lasku?"), forms::vbYes);
    EXPECT_FALSE(TulostaLasku2(a));
    EXPECT_EQ(uudet, 1);

    const struct {
        Tulostusajo::Tyyppi tyyppi;
        const char* kysymys;
    } kysymykset[] = {{Tulostusajo::Kuitti, "Hyväksytäänkö kuitti?"},
                      {Tulostusajo::Tilaus, "Tallennetaanko tilaus?"},
                      {Tulostusajo::Lahete, "Tallennetaanko lähete?"}};
    // The document type alone picks the wording of the question. Each is answered No, so the loop
    // saves nothing.
    for (const auto& k : kysymykset) {
        auto b = asiakirja(polku);
        b.tyyppi = k.tyyppi;
        forms::seams::expectMessage(QString::fromUtf8(k.kysymys), forms::vbNo);
        TulostaLasku2(b);
    }
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());

    // Stored documents of a batch: no question.
    auto c = asiakirja(polku);
    c.tallennetunTulostus = true;
    // Earlier runs in this test have shown boxes already, so the check compares the number before
    // and after and does not expect zero.
    const auto laatikot = forms::seams::shownBoxes().size();
    TulostaLasku2(c);
    EXPECT_EQ(forms::seams::shownBoxes().size(), laatikot);
}

// Zero rows stop the run before a job and before the question. Zero copies, tested further down,
// skip only the printing and still ask.
TEST_F(Lomakeajo, ADocumentWithoutRowsPrintsAndAsksNothing)
{
    TulostaLasku2(asiakirja(lomake("Lasku\n"), 0));
    EXPECT_EQ(tyot(), 0);
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
}

// Two copies are asked for, so the same message is queued twice, and the question that follows the
// last copy once. The line number counts from one: the tab stands on the third line.
TEST_F(Lomakeajo, ATabGivesItsMessageWithTheLineNumberOnEveryCopy)
{
    const QString polku = lomake("eka\ntoka\nkol\tmas\n");
    const QString viesti = QStringLiteral("Lomakesovituksessa ") + polku
                           + QStringLiteral(" rivillä 3 on TAB-merkki. Asettelu ei tule siistiksi. Käytä TABin sijaan välilyöntejä.");
    auto a = asiakirja(polku);
    a.kopiot = 2;
    forms::seams::expectMessage(viesti);
    forms::seams::expectMessage(viesti);
    forms::seams::expectMessage(QStringLiteral("Hyväksytäänkö lasku?"), forms::vbNo);
    TulostaLasku2(a);
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    // The TAB counts as a blank: two texts.
    EXPECT_FALSE(p().recordedText(QStringLiteral("kol")).empty());
    EXPECT_FALSE(p().recordedText(QStringLiteral("mas")).empty());
}

// The rule starts at the column of its first dash, here 10 of 80, and runs to the paper's edge
// however many dashes the template has.
TEST_F(Lomakeajo, ARuleRunsToTheRightEdgeAndTakesAShortStep)
{
    const QString polku = lomake("eka\n          ---\ntoka\n");
    forms::seams::expectMessage(QStringLiteral("Hyväksytäänkö lasku?"), forms::vbNo);
    TulostaLasku2(asiakirja(polku));
    const auto viivat = toimet(RecordedOp::Line);
    ASSERT_EQ(viivat.size(), 1u);
    const double w = p().ScaleWidth();
    EXPECT_NEAR(viivat[0].x, 1 + (w - 1) * 10 / 80.0, 1e-9);
    EXPECT_NEAR(viivat[0].x2, w, 1e-9);
    EXPECT_EQ(viivat[0].y, viivat[0].y2);
    // The words above and below the rule serve as measuring points. Dividing the lower step by the
    // upper cancels the text height, so the expected value, 0.2 / 1.1 or about 0.18, holds for any
    // font size.
    const auto eka = p().recordedText(QStringLiteral("eka"));
    const auto toka = p().recordedText(QStringLiteral("toka"));
    ASSERT_EQ(eka.size(), 1u);
    ASSERT_EQ(toka.size(), 1u);
    // The rule lies at the top of its line; its line steps 0.2 of what a
    // text line steps.
    EXPECT_NEAR((toka[0].y - viivat[0].y) / (viivat[0].y - eka[0].y), 0.2 / 1.1, 1e-9);
}

// A copy is a job of its own, not another page. One hit for the copy text over both jobs shows
// that the first went out without it.
TEST_F(Lomakeajo, TwoCopiesPrintTwoJobsTheSecondWithTheCopyTextAtTheTopRight)
{
    const QString polku = lomake("Lasku\n");
    auto a = asiakirja(polku);
    a.kopiot = 2;
    forms::seams::expectMessage(QStringLiteral("Hyväksytäänkö lasku?"), forms::vbNo);
    TulostaLasku2(a);
    EXPECT_EQ(tyot(), 2);
    const auto kopio = p().recordedText(QStringLiteral("KOPIO"));
    ASSERT_EQ(kopio.size(), 1u);
    // x2 is the right end of the text, so the text is aligned to the right with 0.7 left before
    // the edge, whatever its length.
    EXPECT_NEAR(kopio[0].x2, p().ScaleWidth() - 0.7, 1e-6);
    EXPECT_EQ(kopio[0].y, 0);
}

// Printing and saving are separate steps: with no copies the print loop does nothing, yet a Yes
// still saves and the call returns true.
TEST_F(Lomakeajo, NoCopiesPrintNoJobButTheQuestionStillSaves)
{
    auto a = asiakirja(lomake("Lasku\n"));
    a.kopiot = 0;
    forms::seams::expectMessage(QStringLiteral("Hyväksytäänkö lasku?"), forms::vbYes);
    EXPECT_TRUE(TulostaLasku2(a));
    EXPECT_EQ(tyot(), 0);
    EXPECT_EQ(tallennukset, 1);
}

// The hook presses the print button again while a field code is being printed, which is how a
// second click arrives in the middle of a run. Only one question is queued, so a nested run that
// got through would show up as an extra code, job and question.
TEST_F(Lomakeajo, ASecondClickDuringARunDoesNothingAndTheNextPrintWorks)
{
    const QString polku = lomake("@KOODI\n");
    const auto a = asiakirja(polku);
    int sisakkaiset = 0;
    kunKoodi = [&](const QString&) {
        // Only the first code presses again. If the guard failed, the nested run's own codes would
        // otherwise start runs without end.
        if (sisakkaiset++ == 0)
            TulostaPainikkeesta(a);
    };
    forms::seams::expectMessage(QStringLiteral("Hyväksytäänkö lasku?"), forms::vbNo);
    TulostaPainikkeesta(a);
    EXPECT_EQ(koodit.size(), 1u);
    EXPECT_EQ(tyot(), 1);
    EXPECT_EQ(Tulostus.TulostusKesken, 0);

    // A failure leaves the button working.
    kunKoodi = [](const QString&) { vb::raise(94); };
    // The error is caught inside the call and reported once, with no question after it, so no
    // message is queued here. The busy mark must return to 0 on this path too, or the button would
    // stay dead for the rest of the session.
    TulostaPainikkeesta(a);
    EXPECT_EQ(Tulostus.TulostusKesken, 0);
    ASSERT_EQ(raportit.size(), 1);
    kunKoodi = nullptr;
    forms::seams::expectMessage(QStringLiteral("Hyväksytäänkö lasku?"), forms::vbNo);
    TulostaPainikkeesta(a);
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
}

// What happens to a failed job depends on what it holds. With "Alku" already printed the job is
// ended and kept; when the failing code comes first there is nothing on the paper and the job is
// killed. In both cases one report is made and the second copy, the remaining codes and the
// question are skipped.
TEST_F(Lomakeajo, AnErrorInAFieldCodeStopsTheDocumentReportedOnceWithoutQuestion)
{
    const QString polku = lomake("Alku\n@VIKA\n@MUU\n");
    auto a = asiakirja(polku);
    a.kopiot = 2;
    kunKoodi = [](const QString& t) {
        if (t == QLatin1String("@VIKA"))
            vb::raise(94);
    };
    EXPECT_FALSE(TulostaLasku2(a));
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raportit[0].kutsurivi, 5059);
    EXPECT_EQ(raportit[0].numero, 94);
    EXPECT_EQ(raportit[0].rutiini, QStringLiteral("TulostaLasku2: muu"));
    // The entry is "@VIKA" itself, recorded before it raised; "@MUU" on the next line is not
    // reached.
    ASSERT_EQ(koodit.size(), 1u); // no further code, page or copy
    EXPECT_EQ(tyot(), 1);
    EXPECT_FALSE(p().jobs().front().killed);
    EXPECT_FALSE(p().jobOpen());
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
    EXPECT_EQ(tallennukset, 0);

    // Nothing printed yet: the job is discarded.
    p().clearJobs();
    koodit.clear();
    const QString heti = lomake("@VIKA\n", QStringLiteral("heti.lom"));
    EXPECT_FALSE(TulostaLasku2(asiakirja(heti)));
    // The job is still listed although it was discarded, so the count is 1 and the `killed` flag
    // carries the result.
    ASSERT_EQ(tyot(), 1);
    EXPECT_TRUE(p().jobs().front().killed);
    EXPECT_EQ(raportit.size(), 2);
}

// When the recording is full it drops its older half, so it can be shorter after printing than
// before. A run that judged by its growth whether the failed job had output would then throw away
// a job that has "Alku" on it.
TEST_F(Lomakeajo, AFailedJobWithOutputIsEndedAfterTheRecordingDroppedItsOlderHalf)
{
    // A long session: the recording is one operation short of its limit, so
    // it drops its older half while the document prints.
    for (std::size_t i = p().recorded().size(); i + 2 < printer::Surface::recordingLimit; ++i)
        p().Print();
    // Printing the filler opened a job. It is killed and forgotten here so that the counts below
    // see only the document's own job.
    p().KillDoc();
    p().clearJobs();
    ASSERT_EQ(p().recorded().size(), printer::Surface::recordingLimit - 1);

    kunKoodi = [](const QString& t) {
        if (t == QLatin1String("@VIKA"))
            vb::raise(94);
    };
    EXPECT_FALSE(TulostaLasku2(asiakirja(lomake("Alku\n@VIKA\n"))));
    // Proves that the drop really took place during the run. Without it the test would pass
    // without having reached the case it is for.
    EXPECT_LT(p().recorded().size(), printer::Surface::recordingLimit / 2 + 100);
    ASSERT_EQ(tyot(), 1);
    EXPECT_FALSE(p().jobs().front().killed);
    EXPECT_FALSE(p().jobs().front().file.isEmpty());
    EXPECT_FALSE(p().jobOpen());
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raportit[0].numero, 94);
}

// The star stands for the row number, so one template line becomes three with the numbers 1 to 3,
// each lower on the page than the one before.
TEST_F(Lomakeajo, ANameLineRepeatsForEveryRow)
{
    const QString polku = lomake("@NIMIKE(*)\nloppu\n");
    forms::seams::expectMessage(QStringLiteral("Hyväksytäänkö lasku?"), forms::vbNo);
    TulostaLasku2(asiakirja(polku, 3));
    QStringList saadut;
    for (const auto& k : koodit)
        saadut << k.teksti;
    EXPECT_EQ(saadut, (QStringList{"@NIMIKE(1)", "@NIMIKE(2)", "@NIMIKE(3)"}));
    EXPECT_LT(koodit[0].y, koodit[1].y);
}

// The block is repeated as a whole, which gives A and B of row 1 before A of row 2. Repeating line
// by line would give both A codes first. The two marker lines frame the block and do not reach the
// hook.
TEST_F(Lomakeajo, ARepeatBlockIsEmittedForEachRow)
{
    const QString polku = lomake("@TOISTORIVIT\n@A(*)\n@B(*)\n@TOISTORIVIT\nloppu\n");
    forms::seams::expectMessage(QStringLiteral("Hyväksytäänkö lasku?"), forms::vbNo);
    TulostaLasku2(asiakirja(polku, 2));
    QStringList saadut;
    for (const auto& k : koodit)
        saadut << k.teksti;
    EXPECT_EQ(saadut, (QStringList{"@A(1)", "@B(1)", "@A(2)", "@B(2)"}));
}

// The character after ">" is passed over, here the space, so "<a b> @KOODI" becomes the single
// word "a b@KOODI". It does not begin with "@", so it is printed as text and the hook sees no
// code.
TEST_F(Lomakeajo, AGroupPrintsItsWordsAtItsColumnOrJoinsTheFollowingCode)
{
    const QString polku = lomake("    <Hyvä asiakas>\n<a b> @KOODI\n");
    forms::seams::expectMessage(QStringLiteral("Hyväksytäänkö lasku?"), forms::vbNo);
    TulostaLasku2(asiakirja(polku));
    const auto ryhma = p().recordedText(QStringLiteral("Hyvä asiakas"));
    ASSERT_EQ(ryhma.size(), 1u);
    EXPECT_NEAR(ryhma[0].x, 1 + (p().ScaleWidth() - 1) * 4 / 80.0, 1e-9);
    EXPECT_TRUE(ryhma[0].font.bold);
    ASSERT_EQ(koodit.size(), 0u);
    EXPECT_FALSE(p().recordedText(QStringLiteral("a b@KOODI")).empty());
}

// The first page offers 2 + 6 = 8 slots and the last 2. The need is 5 + 2 + 1 = 8 and two pages
// give 2 + (8 - 2) = 8, so they are just enough.
TEST_F(Lomakeajo, TheLastPageSectionIsSkippedBeforeTheLastPage)
{
    // Two pages: 2 row lines, 6 extra slots, 5 rows.
    const QString polku = lomake("@TUOTERIVI\n@TUOTERIVI\n@000TUOTERIVI\nx\nx\nx\nx\nx\nx\n@000TUOTERIVI\n@000\nVAIN VIIMEISELLÄ\n@000\nloppu\n");
    auto a = asiakirja(polku, 5);
    forms::seams::expectMessage(QStringLiteral("Hyväksytäänkö lasku?"), forms::vbNo);
    TulostaLasku2(a);
    EXPECT_EQ(Tulostus.SivujaYhteensa, 2);
    int rivipaikat1 = 0;
    // On the first page the six "x" lines are treated as row slots and reach the hook as
    // "@TUOTERIVI", which together with the two real row lines makes 8.
    for (const auto& k : koodit)
        rivipaikat1 += k.sivu == 1 && k.teksti == QLatin1String("@TUOTERIVI");
    EXPECT_EQ(rivipaikat1, 8);
    // Words outside "<...>" are placed one by one, so the search is for a single word and not for
    // the whole line.
    const auto vain = p().recordedText(QStringLiteral("VIIMEISELLÄ"));
    ASSERT_EQ(vain.size(), 1u);
    EXPECT_EQ(vain[0].page, 2);
    EXPECT_EQ(p().recordedText(QStringLiteral("loppu")).size(), 2u);
    // The extra section prints as text on the last page.
    EXPECT_EQ(p().recordedText(QStringLiteral("x")).size(), 6u);
}

// A question comes only when the age is greater than the limit. From 13.12. back to 13.11. is
// exactly 30 days and passes; 12.11. is 31 days and asks. With the limit 0 yesterday already asks,
// in a wording without a number of days.
TEST_F(Lomakeajo, TheOldDateWarningAsksBeforePrinting)
{
    const QDate tanaan(2026, 12, 13);
    EXPECT_TRUE(VanhaPaivaysHyvaksytty(QDate(2020, 1, 1), tanaan)); // no setting: no question
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("aikaraja.oma"), "chkHuomautetaan = 1\r\ntxtAikaraja = 30\r\n");
    EXPECT_TRUE(VanhaPaivaysHyvaksytty(QDate(2026, 11, 13), tanaan));
    forms::seams::expectMessage(QStringLiteral("Päivämäärä 12.11.2026 on enemmän kuin 30 päivää vanhempi kuin koneen "
                                               "kalenterin päivämäärä. Tulostatko silti?"),
                                forms::vbNo);
    EXPECT_FALSE(VanhaPaivaysHyvaksytty(QDate(2026, 11, 12), tanaan));
    const auto laatikko = forms::seams::shownBoxes().back();
    EXPECT_EQ(laatikko.title, QStringLiteral("VANHA PÄIVÄMÄÄRÄ"));
    // No is the default button, so pressing Enter without reading does not print an old-dated
    // document.
    EXPECT_EQ(laatikko.buttons, forms::vbYesNo | forms::vbCritical | forms::vbDefaultButton2);

    kirjoitaTiedosto(yritysKansio() + QStringLiteral("aikaraja.oma"), "chkHuomautetaan = 1\r\ntxtAikaraja = 0\r\n");
    forms::seams::expectMessage(QStringLiteral("Päivämäärä 12.12.2026 on vanhempi kuin koneen kalenterin päivämäärä. Tulostatko silti?"),
                                forms::vbYes);
    EXPECT_TRUE(VanhaPaivaysHyvaksytty(QDate(2026, 12, 12), tanaan));
}

TEST_F(Lomakeajo, ThePrintButtonsOldDateWarningCountsFromTheProgramsClock)
{
    // Years ahead of any real calendar: only a set clock makes these old.
    vb::setNow(vb::DateSerial(2061, 3, 20) + 0.5);
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("aikaraja.oma"), "chkHuomautetaan = 1\r\ntxtAikaraja = 7\r\n");
    int tulostettu = 0;
    TulostaPainikkeesta(QDate(2061, 3, 13), [&] { ++tulostettu; });
    EXPECT_EQ(tulostettu, 1);
    forms::seams::expectMessage(QStringLiteral("Päivämäärä 12.3.2061 on enemmän kuin 7 päivää vanhempi kuin koneen "
                                               "kalenterin päivämäärä. Tulostatko silti?"),
                                forms::vbNo);
    // Answering No must keep the print function from being called, so the count stays at 1.
    TulostaPainikkeesta(QDate(2061, 3, 12), [&] { ++tulostettu; });
    EXPECT_EQ(tulostettu, 1);
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
}

// Goes the whole way from the dialog to the print check: the limit typed in the dialog must be the
// one the check reads. Ten days are more than 7 but not more than 14, so the same date asks under
// one limit and not under the other.
TEST_F(Lomakeajo, TheOldDateDialogsDaysDecideWhetherPrintingADocumentOfTenDaysAgoAsks)
{
    const QDate tanaan(2026, 12, 13);
    const QDate paivays = tanaan.addDays(-10);
    struct Tapaus {
        const char* paivia;
        QDate paivays;
        const char* kysymys; // "" when printing goes on without one
    };
    const Tapaus tapaukset[] = {
        {"7", paivays,
         "Päivämäärä 3.12.2026 on enemmän kuin 7 päivää vanhempi kuin koneen kalenterin päivämäärä. Tulostatko silti?"},
        {"14", paivays, ""},
        {"0", tanaan.addDays(-1), "Päivämäärä 12.12.2026 on vanhempi kuin koneen kalenterin päivämäärä. Tulostatko silti?"},
        {"0", tanaan, ""},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.paivia);
        // The dialog is modal and would wait for a user, so the driver that fills it in and
        // presses OK has to be in place before it is shown. It is cleared after each case because
        // it refers to that case's values.
        forms::seams::setModalDriver(QStringLiteral("frmMaaritaLaskunVanhuus"), [&](forms::Form& f) {
            auto& d = static_cast<frmMaaritaLaskunVanhuus&>(f);
            d.chkHuomautetaan->setValue(1);
            d.txtAikaraja->setText(QString::fromLatin1(t.paivia));
            d.cmdOK->press();
        });
        NaytaMaaritaLaskunVanhuusNyt();
        forms::seams::clearModalDriver(QStringLiteral("frmMaaritaLaskunVanhuus"));
        const QString kysymys = QString::fromUtf8(t.kysymys);
        if (!kysymys.isEmpty())
            forms::seams::expectMessage(kysymys, forms::vbNo);
        // A queued question is answered No, so the check returns false exactly when there was a
        // question to expect, and one comparison covers both kinds of case.
        EXPECT_EQ(VanhaPaivaysHyvaksytty(t.paivays, tanaan), kysymys.isEmpty());
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    }
}

// The first copy is taken from the invoice's bin and the rest from the copy bin. The bin is read
// while a field code prints, when the choice for that copy has been made. `TulostuksenVaihe` keeps
// the latest trace, which tells how the last choice of a bin went.
TEST_F(Lomakeajo, CopiesComeFromTheirBinsOnAPrinterThatTakesBins)
{
    const QString polku = lomake("@KOODI\n");
    auto a = asiakirja(polku);
    a.kopiot = 2;
    a.laskulokero = 2;
    a.kopiolokero = 3;
    std::vector<int> lokerot;
    kunKoodi = [&](const QString&) { lokerot.push_back(p().PaperBin()); };
    forms::seams::expectMessage(QStringLiteral("Hyväksytäänkö lasku?"), forms::vbNo);
    TulostaLasku2(a);
    EXPECT_EQ(lokerot, (std::vector<int>{2, 3}));
    EXPECT_EQ(Tulostus.TulostuksenVaihe, QStringLiteral("paperbin sallittu"));

    // A bin the printer does not have: the run goes on with a trace.
    a.kopiolokero = 77;
    lokerot.clear();
    forms::seams::expectMessage(QStringLiteral("Hyväksytäänkö lasku?"), forms::vbNo);
    TulostaLasku2(a);
    // Both copies still reached their field code, so a refused bin costs neither the copy nor the
    // run.
    EXPECT_EQ(lokerot.size(), 2u);
    EXPECT_EQ(Tulostus.TulostuksenVaihe, QStringLiteral("ipv4binkopio"));

    // The first copy's bin refused: its trace names the bin.
    a.kopiot = 1;
    // With a single copy the copy bin, still 77, is not tried, so the trace that remains is the
    // one for the first bin.
    a.laskulokero = 77;
    lokerot.clear();
    forms::seams::expectMessage(QStringLiteral("Hyväksytäänkö lasku?"), forms::vbNo);
    TulostaLasku2(a);
    EXPECT_EQ(lokerot.size(), 1u);
    EXPECT_EQ(Tulostus.TulostuksenVaihe, QStringLiteral("ipv4binlasku, savebin = 77"));

    // A printer that refuses even its own bin: no bin is set, the copies print.
    auto laite = *printer::findDevice(printer::pdfPrinterName());
    // A copy of the PDF printer's description under a name of its own, with its list of bins
    // emptied. The registered printer keeps its bins.
    laite.name = QStringLiteral("Ilman lokeroita");
    laite.folder = pdfKansio();
    laite.bins.clear();
    printer::addPdfPrinter(laite);
    printer::setDefaultPrinter(laite.name);
    ASSERT_TRUE(p().selectDevice(laite.name));
    a.kopiot = 2;
    a.laskulokero = 2;
    lokerot.clear();
    // The jobs of the earlier runs in this test are still listed, so the two new ones are counted
    // from here.
    const auto ennen = tyot();
    forms::seams::expectMessage(QStringLiteral("Hyväksytäänkö lasku?"), forms::vbNo);
    TulostaLasku2(a);
    EXPECT_EQ(lokerot, (std::vector<int>{laite.defaultBin, laite.defaultBin}));
    EXPECT_EQ(tyot(), ennen + 2);
    EXPECT_EQ(Tulostus.TulostuksenVaihe, QStringLiteral("paperbin kielletty"));
}

// The template path is put together from the company folder and the document type. This test
// creates neither form, so the path comes back whether or not its file exists.
TEST_F(Lomakeajo, TheSettingsChooseTemplateCopiesAndCopyText)
{
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("kopiotxt.oma"), "txtKopioteksti = KOPIO\r\n");
    const auto lasku = AsiakirjaAsetuksista(Tulostusajo::Lasku);
    EXPECT_EQ(lasku.lomakesovitus, yritysKansio() + QStringLiteral("lasku.lom"));
    EXPECT_EQ(lasku.kopioteksti, QStringLiteral("KOPIO"));
    EXPECT_EQ(AsiakirjaAsetuksista(Tulostusajo::Lahete).lomakesovitus, yritysKansio() + QStringLiteral("lahete.lom"));
    EXPECT_EQ(AsiakirjaAsetuksista(Tulostusajo::Tilaus).kopiot, 1);
}

// The first page has 30 slots: 29 products and the sum carried forward. The second repeats that
// sum, then prints rows 30 to 40, an empty summary row and the totals. The section at the top of
// the template belongs to the last page only, though it comes before the rows.
TEST_F(Lomakeajo, FortyRowsOnTwoPagesCarryTheirSumsForward)
{
    QByteArray sisalto = "@000\nViimeinen sivu\n@000\n";
    for (int i = 0; i < 20; ++i)
        sisalto += "@TUOTERIVI\n";
    sisalto += "@000TUOTERIVI\n";
    for (int i = 0; i < 10; ++i)
        sisalto += "\n";
    sisalto += "@000TUOTERIVI\nloppu\n";
    const QString polku = lomake(sisalto);
    // Replaces the fixture's recorder with a hook that prints the next product row at each slot.
    // `koodit` stays empty here, so the checks below read the printer's recording.
    TulostaKenttakoodi.aseta([](const QString& teksti, const QString&) {
        if (teksti == QLatin1String("@TUOTERIVI"))
            TulostaSeuraavaTuoterivi();
    });
    auto a = asiakirja(polku);
    // Each row agrees with itself: 2.4 is 24 percent of 10, and 12.4 is their sum. The 40 rows
    // appended here, not the default count of 3, give the two pages expected.
    for (int i = 1; i <= 40; ++i) {
        TulostettavaRivi r;
        r[0] = vb::Variant(QString::number(i));
        r[2] = vb::Variant(QStringLiteral("Tuote %1").arg(i));
        r[3] = vb::Variant(1.0);
        r[5] = vb::Variant(10.0);
        r[6] = vb::Variant(10.0);
        r[9] = vb::Variant(10.0);
        r[10] = vb::Variant(24.0);
        r[11] = vb::Variant(2.4);
        r[12] = vb::Variant(12.4);
        a.rivit.append(r);
    }
    // Sums an earlier document read from the invoice window: without the
    // window this one has none.
    RiviTila.SarakeSummat[6] = RiviTila.SarakeSummat[12] = QStringLiteral("73,20");
    forms::seams::expectMessage(QStringLiteral("Hyväksytäänkö lasku?"), forms::vbNo);
    TulostaLasku2(a);
    EXPECT_EQ(Tulostus.SivujaYhteensa, 2);
    ASSERT_EQ(tyot(), 1);
    EXPECT_EQ(p().jobs().front().pages, 2);
    // The summary row between the last row and the totals prints nothing.
    const auto viimeinenRivi = p().recordedText(QStringLiteral("Tuote 40"));
    const auto loppusumma = p().recordedText(QStringLiteral("Loppusumma"));
    ASSERT_EQ(viimeinenRivi.size(), 1u);
    ASSERT_EQ(loppusumma.size(), 1u);
    // The margins of 1e-6 leave out the last product row and the totals themselves. Between them
    // blank text is allowed, and a rule or a stale "73,20" fails with its kind and position in the
    // message.
    for (const auto& op : p().recorded()) {
        if (op.page == 2 && op.y > viimeinenRivi[0].y + 1e-6 && op.y < loppusumma[0].y - 1e-6) {
            EXPECT_TRUE(op.kind == RecordedOp::Text && op.text.trimmed().isEmpty())
                << printer::kindName(op.kind) << " " << op.text.toStdString() << " at " << op.y;
        }
    }
    const auto siirrot = p().recordedText(QStringLiteral("Siirtosumma"));
    ASSERT_EQ(siirrot.size(), 2u);
    EXPECT_EQ(siirrot[0].page, 1);
    EXPECT_EQ(siirrot[1].page, 2);
    const auto viimeinen = p().recordedText(QStringLiteral("Viimeinen"));
    ASSERT_EQ(viimeinen.size(), 1u);
    EXPECT_EQ(viimeinen[0].page, 2);
    // Rows 29 and 30 stand on either side of the page break, so a slot too many or too few on the
    // first page moves one of them.
    for (int i : {1, 29, 30, 40}) {
        const auto rivi = p().recordedText(QStringLiteral("Tuote %1").arg(i));
        ASSERT_EQ(rivi.size(), 1u) << i;
        EXPECT_EQ(rivi[0].page, i <= 29 ? 1 : 2) << i;
    }
    // KOLVEK_TULOSTE=<folder> keeps both pages as pictures there.
    const QString kansio = qEnvironmentVariable("KOLVEK_TULOSTE");
    // Runs only when a folder is named and the converter is installed, so the test does not depend
    // on that tool.
    if (!kansio.isEmpty() && pdfapu::pdftoppmLoytyy()) {
        for (int sivu : {1, 2})
            EXPECT_FALSE(pdfapu::renderoi(p().jobs().front().file, sivu, 50,
                                            kansio + QStringLiteral("/lomake-sivu%1.png").arg(sivu))
                             .isNull());
    }
}

// In a batch "@VAIHTO" stops the first document in the middle of the template and leaves the job
// open under the marker "1234". The next document goes on below that line on the same page, and
// the job ends with it, so two documents share one sheet.
TEST_F(Lomakeajo, ABatchRunPrintsTwoDocumentsOnOneJobAtVaihto)
{
    const QString polku = lomake("@A\n@VAIHTO\n@B\n");
    EraAjoKaynnissa = 1;
    auto a = asiakirja(polku);
    a.tallennetunTulostus = true;
    TulostaLasku2(a);
    EXPECT_EQ(Tulostus.EraAjonMerkki, QStringLiteral("1234"));
    EXPECT_TRUE(p().jobOpen());
    TulostaLasku2(a); // the next document goes on at "@B"
    EXPECT_EQ(Tulostus.EraAjonMerkki, QString());
    EXPECT_FALSE(p().jobOpen());
    ASSERT_EQ(tyot(), 1);
    EXPECT_EQ(p().jobs().front().pages, 1);
    QStringList saadut;
    for (const auto& k : koodit)
        saadut << k.teksti;
    EXPECT_EQ(saadut, (QStringList{"@A", "@B"}));

    // The batch ends while a job waits: "1235" ends it.
    TulostaLasku2(a);
    EXPECT_EQ(Tulostus.EraAjonMerkki, QStringLiteral("1234"));
    // Set by hand, as a batch that ends with an odd number of documents would need. The call
    // closes the waiting job and opens no new one, which keeps the count at 2.
    Tulostus.EraAjonMerkki = QStringLiteral("1235");
    TulostaLasku2(a);
    EXPECT_FALSE(p().jobOpen());
    EXPECT_EQ(tyot(), 2);
    EXPECT_EQ(Tulostus.EraAjonMerkki, QString());
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());

    // Outside a batch the line is dropped.
    EraAjoKaynnissa = 0;
    // Cleared because the batch runs above have left their codes, and the check below counts those
    // of this one document.
    koodit.clear();
    a.tallennetunTulostus = false;
    forms::seams::expectMessage(QStringLiteral("Hyväksytäänkö lasku?"), forms::vbNo);
    TulostaLasku2(a);
    EXPECT_EQ(koodit.size(), 2u);
    EXPECT_EQ(tyot(), 3);
}

// A leftover "1234" would make a later document start in the middle of its template, on a job that
// belongs to another. The test covers the two ways one could remain: a failure in the continued
// document, and a batch that ends while a job waits.
TEST_F(Lomakeajo, ABatchMarkerNeverOutlivesItsBatchOrAFailure)
{
    const QString polku = lomake("@A\n@VAIHTO\n@B\n");
    auto a = asiakirja(polku);
    a.tallennetunTulostus = true;

    // A failure in the continued document ends the waiting job and the marker.
    EraAjoKaynnissa = 1;
    TulostaLasku2(a);
    ASSERT_EQ(Tulostus.EraAjonMerkki, QStringLiteral("1234"));
    // "@B" stands after the switch line, so the first document of the pair cannot hit the error;
    // it comes in the second, while the shared job is open.
    kunKoodi = [](const QString& k) {
        if (k == QLatin1String("@B"))
            vb::raise(5);
    };
    TulostaLasku2(a);
    EXPECT_EQ(Tulostus.EraAjonMerkki, QString());
    EXPECT_FALSE(p().jobOpen());
    ASSERT_EQ(raportit.size(), 1);
    raportit.clear();
    kunKoodi = nullptr;

    // A marker left when the batch is over: the waiting job is ended first,
    // then the document prints from the template's first line.
    TulostaLasku2(a);
    ASSERT_EQ(Tulostus.EraAjonMerkki, QStringLiteral("1234"));
    // The batch flag is a global apart from `Tulostus`. Clearing it while the marker still says
    // "1234" sets up the case in which the next document is an ordinary one.
    EraAjoKaynnissa = 0;
    koodit.clear();
    a.tallennetunTulostus = false;
    forms::seams::expectMessage(QStringLiteral("Hyväksytäänkö lasku?"), forms::vbNo);
    TulostaLasku2(a);
    EXPECT_EQ(Tulostus.EraAjonMerkki, QString());
    EXPECT_FALSE(p().jobOpen());
    QStringList saadut;
    for (const auto& k : koodit)
        saadut << k.teksti;
    // Both codes are seen, so the document began at the template's first line; one continued from
    // the marker would have given "@B" alone.
    EXPECT_EQ(saadut, (QStringList{"@A", "@B"}));
}

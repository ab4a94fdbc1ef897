// The printing stage of statements and reminders: page plan, marker
// sections, last-page text, inserted texts, field codes, logos and messages,
// checked in what the PDF printer recorded of a statement.

#include "reminders/templates/rstulostus.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "shell/companies/uusiyritys.h"
#include "reminders/documents/rstulostetesti.h"
#include "shell/settings/rsperustiedot.h"
#include "support/pdfapu.h"

#include <QImage>
#include <functional>

using namespace kolvek;
using printer::RecordedOp;

namespace {

// The condition that selects what is printed, here one customer. It is passed to the printing
// functions as text, quotes included.
const QString Suodatin = QStringLiteral("Asiakasnumero = '1001'");

// Adds row and template builders to the statement fixture. Tests write a template with lom, add
// ledger rows, print, and then look for texts in what the printer p() recorded; y grows down the
// page.
class Tulostusvaihe : public testtuki::RsTulosteTesti {
protected:
    // Adds n rows of 100 numbered from 5001, all with the same date. Each brings 0.27 of interest,
    // so n rows come to n x 100,27: 20 rows give 2005,40.
    void rivit(int n)
    {
        for (int i = 1; i <= n; ++i)
            rivi(QString::number(5000 + i), "5.3.2025", 100);
    }
    // Makes n template lines that each hold one row code, and so n places for rows, sums and
    // carried sums.
    static QByteArray rivikoodit(int n)
    {
        QByteArray t;
        for (int i = 0; i < n; ++i)
            t += "@TILIOTERIVI\n";
        return t;
    }
    // Finds the first recorded text that equals t exactly; sivu 0 means any page. It returns null
    // when nothing matches, so callers check before reading a position. The pointer leads into the
    // printer's record and must not be used after the recording is cleared.
    static const RecordedOp* teksti(const QString& t, int sivu = 0)
    {
        for (const auto& op : p().recorded()) {
            if (op.kind == RecordedOp::Text && op.text == t && (sivu == 0 || op.page == sivu))
                return &op;
        }
        return nullptr;
    }
};

} // namespace

// Tests the page plan by itself, without a printer. The result has the number of rows for each
// page, where 0 stands for a page with sums alone and an empty list for a template that cannot
// work.
TEST(RsSivusuunnitelma, EveryRowAndTheSumBlockGetAPage)
{
    // s1 is the number of slots on the last page, s2 that on the pages before it, and varaus the
    // room kept for the sum block.
    struct Tapaus {
        int rivit, s1, s2, varaus;
        QList<int> sivut;
    };
    // With ten slots and a reserve of 2, seven rows fit with their sum, as 7 + 2 = 9 stays below
    // 10; eight reach 10, and the sum moves to a page of its own. For 40 rows, page 1 takes 15 and
    // a carry, page 2 takes 14 between two carries, page 3 the remaining 11, and page 4 the sums,
    // since 11 rows with carry and reserve do not fit in ten slots.
    const Tapaus tapaukset[] = {
        {5, 10, 10, 2, {5}},          // sum in slot 6
        {5, 10, 10, 4, {5}},          // reminder: sum block in slot 6 too
        {8, 10, 10, 2, {8, 0}},       // the sum row alone after the sums brought forward
        {7, 10, 10, 2, {7}},
        {20, 10, 16, 2, {15, 5}},     // slot 16 of page 1 carries
        {40, 10, 16, 2, {15, 14, 11, 0}},
        {1, 3, 3, 2, {}},             // no room for a row and the sum row
        {0, 0, 0, 2, {}},
    };
    for (const auto& t : tapaukset)
        EXPECT_EQ(RsSivusuunnitelma(t.rivit, t.s1, t.s2, t.varaus), t.sivut) << t.rivit << " " << t.s1;
}

// The template has ten row lines and six lines between the markers. Before the last page those six
// serve as row slots, 10 + 6 = 16; on the last page they print their own text instead.
TEST_F(Tulostusvaihe, AMarkerSectionTakesRowsBeforeTheLastPageAndCarriesTheSumsOnSlotSixteen)
{
    lom(QStringLiteral("tiliote.lom"),
        ("@000TILIOTERIVI\nAla1\nAla2\nAla3\n\nAla5\nAla6\n@000TILIOTERIVI\n" + rivikoodit(10)).constData());
    // Twenty rows need two pages: 15 rows and the carried sums fill the 16 slots of the first, and
    // five rows are left for the second.
    rivit(20);
    TulostaTiliote(Suodatin);
    ASSERT_EQ(p().jobs().size(), 1u);
    EXPECT_EQ(p().jobs().front().pages, 2);
    for (int i = 1; i <= 15; ++i)
        EXPECT_NE(teksti(QString::number(5000 + i), 1), nullptr) << i;
    for (int i = 16; i <= 20; ++i)
        EXPECT_NE(teksti(QString::number(5000 + i), 2), nullptr) << i;
    // The carried sums stand one line below row 15, on the page's last slot.
    const RecordedOp* siirto = teksti(QStringLiteral("Siirtosumma"), 1);
    // Asserted because the position is read on the next line.
    ASSERT_NE(siirto, nullptr);
    EXPECT_GT(siirto->y, teksti(QStringLiteral("5015"))->y);
    // Fifteen rows have been printed by then: 15 x 100 = 1500,00 and 15 x 0,27 = 4,05. The same
    // line closes page 1 and opens page 2, so the reader can follow the sum across.
    EXPECT_EQ(rivilla(QStringLiteral("Siirtosumma")), QStringList({"Siirtosumma", "1500,00", "4,05", "1504,05"}));
    EXPECT_EQ(rivilla(QStringLiteral("Siirtosumma"), 2), QStringList({"Siirtosumma", "1500,00", "4,05", "1504,05"}));
    EXPECT_EQ(tekstit(1).filter(QStringLiteral("Ala")), QStringList());
    // The fourth line of the section is empty and prints no text, yet it counts as one of the six
    // slots on the first page.
    EXPECT_EQ(tekstit(2).filter(QStringLiteral("Ala")), QStringList({"Ala1", "Ala2", "Ala3", "Ala5", "Ala6"}));
    EXPECT_NE(teksti(QStringLiteral("2005,40"), 2), nullptr); // 2000 + 20 x 0,27
}

// Counting slots from the template's text alone would go wrong in both cases here. Too high a
// count would lose rows that have no line to print on, which is why the row numbers are counted at
// the end.
TEST_F(Tulostusvaihe, SlotsTheTemplateDoesNotReallyHaveAreNotCountedAndEveryRowPrintsOnce)
{
    struct Tapaus {
        const char* nimi;
        QByteArray lomake;
        int rivit, sivut;
        const char* avoin;
        const char* korko;
        const char* yhteensa;
    };
    // In the first case six slots give page 1 five rows and a carry, leaving two of the seven. In
    // the second, 3 + 10 = 13 slots give twelve rows and a carry, leaving six of the eighteen.
    const Tapaus tapaukset[] = {
        // Five text lines take the place of four row lines: six slots a page.
        {"text", "@TILIOTETEKSTI\n" + rivikoodit(10), 7, 2, "700,00", "1,89", "701,89"},
        // A row line between the markers is one slot: page 1 has 13, its
        // thirteenth carries.
        {"marker", "@000TILIOTERIVI\n@TILIOTERIVI\nVali1\nVali2\n@000TILIOTERIVI\n" + rivikoodit(10), 18, 2,
         "1800,00", "4,86", "1804,86"},
    };
    lom(QStringLiteral("tiliotxt.lom"), "T1\nT2\nT3\nT4\nT5\n");
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // Row numbers start again from 5001 in the second case, so the rows of the first are
        // removed; otherwise they would be printed and summed too.
        jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
        kanta.Execute(QStringLiteral("DELETE FROM Reskontra"));
        kanta.Close();
        // The checks look at the first job and at texts over the whole record, so both are emptied
        // before each case.
        p().clearJobs();
        p().clearRecording();
        lom(QStringLiteral("tiliote.lom"), t.lomake.constData());
        rivit(t.rivit);
        TulostaTiliote(Suodatin);
        ASSERT_EQ(tyot(), 1);
        EXPECT_FALSE(p().jobs().front().killed);
        EXPECT_EQ(p().jobs().front().pages, t.sivut);
        // The total in brackets must be known when page 1 is printed, so this also checks the plan
        // against the pages really made.
        for (int s = 1; s <= t.sivut; ++s)
            EXPECT_TRUE(tekstit(s).contains(QStringLiteral("Sivu %1(%2)").arg(s).arg(t.sivut))) << s;
        // A count of exactly 1 catches a lost row as well as one repeated at a page break.
        for (int i = 1; i <= t.rivit; ++i)
            EXPECT_EQ(tekstit().count(QString::number(5000 + i)), 1) << i;
        // Page 1 ends with the carried sums under its last row.
        double alin = 0;
        // Row numbers are recognised as four characters beginning with 5. The largest y among them
        // on page 1 is the lowest row, and the carried sums must stand below it.
        for (const auto& op : toimet(RecordedOp::Text))
            alin = op.page == 1 && op.text.startsWith(u'5') && op.text.size() == 4 ? std::max(alin, op.y) : alin;
        const RecordedOp* siirto = teksti(QStringLiteral("Siirtosumma"), 1);
        EXPECT_TRUE(siirto && siirto->y > alin);
        EXPECT_EQ(tekstit().count(QString::fromUtf8(t.yhteensa)), 1);
        // The sum row belongs to the last page, with open amount, interest and their total side by
        // side, such as 700,00, 1,89 and 701,89.
        EXPECT_EQ(rivilla(QString::fromUtf8(t.yhteensa), t.sivut),
                  QStringList({QString::fromUtf8(t.avoin), QString::fromUtf8(t.korko), QString::fromUtf8(t.yhteensa)}));
    }
}

TEST_F(Tulostusvaihe, TextIsPrintedOpaque)
{
    lom(QStringLiteral("tiliote.lom"), ("Otsikko\n" + rivikoodit(6)).constData());
    rivit(2);
    // Turned on beforehand, so the test fails unless the printing itself sets the background back
    // to opaque.
    p().setFontTransparent(true);
    TulostaTiliote(Suodatin);
    // Guards the loop below, which would pass without checking anything if no text had been
    // recorded.
    ASSERT_FALSE(toimet(RecordedOp::Text).empty());
    for (const auto& op : toimet(RecordedOp::Text))
        EXPECT_FALSE(op.transparent) << op.text.toStdString();
}

// A pair of @000 markers on one line limits the text between them to the last page. The inserted
// text takes up lines of the template: its three lines replace the code line, Pois1 and Pois2, and
// Jaa is the first line to survive.
TEST_F(Tulostusvaihe, LastPageTextInsertedTextAndTheirCodes)
{
    lom(QStringLiteral("tiliote.lom"), ("Alku @000 <Vain lopussa>  @000\n@TILIOTETEKSTI\nPois1\nPois2\nJaa\n"
                                        + rivikoodit(10))
                                           .constData());
    // Two codes the inserted text knows and one it does not. The unknown one stays in print with #
    // in place of @, so the mistake is visible on paper.
    lom(QStringLiteral("tiliotxt.lom"), "Tilanne @KÄSITTELYPÄIVÄ\nMaksettu @SUORITUSTENPÄIVÄ asti\nSoita @MAKSUPÄIVÄ\n");
    rs("SUORITUSTENPÄIVÄ", QStringLiteral("14.3.2025"));
    // Twelve rows do not fit in ten slots, which gives the two pages that the last-page text
    // needs.
    rivit(12);
    // The message on every page.
    for (int i = 0; i < 2; ++i)
        forms::seams::expectMessage(QStringLiteral("Tiliotetekstissä ") + yritysKansio()
                                    + QStringLiteral("tiliotxt.lom on tuntematon @-koodi"));
    TulostaTiliote(Suodatin);
    EXPECT_EQ(p().jobs().front().pages, 2);
    for (int s = 1; s <= 2; ++s) {
        EXPECT_EQ(tekstit(s).filter(QStringLiteral("Tilanne")), QStringList({"Tilanne 15.3.2025"}));
        EXPECT_EQ(tekstit(s).filter(QStringLiteral("Maksettu")), QStringList({"Maksettu 14.3.2025 asti"}));
        EXPECT_EQ(tekstit(s).filter(QStringLiteral("Soita")), QStringList({"Soita #MAKSUPÄIVÄ"}));
        EXPECT_TRUE(tekstit(s).contains(QStringLiteral("Jaa")));
        EXPECT_FALSE(tekstit(s).contains(QStringLiteral("Pois1")));
        EXPECT_FALSE(tekstit(s).contains(QStringLiteral("Pois2")));
        EXPECT_TRUE(tekstit(s).contains(QStringLiteral("Alku")));
    }
    EXPECT_FALSE(tekstit(1).contains(QStringLiteral("Vain")));
    EXPECT_TRUE(tekstit(2).contains(QStringLiteral("Vain lopussa")));
}

// Faults in the template are reported but do not stop the printing. Both messages come again on
// page 2, since the template is gone through for each page.
TEST_F(Tulostusvaihe, ATabAndAnUnknownCodeGiveTheirMessagesAndTheRestPrints)
{
    lom(QStringLiteral("tiliote.lom"), ("Otsikko\n\nA\tB @MAKSUPÄIVÄ Loppu\n" + rivikoodit(10)).constData());
    rivit(12);
    for (int i = 0; i < 2; ++i) {
        // The tab message is queued before the one for the code, and the line number in it counts
        // from 1 with empty lines included.
        forms::seams::expectMessage(QStringLiteral("Lomakesovituksessa ") + yritysKansio()
                                    + QStringLiteral("tiliote.lom rivillä 3 on TAB-merkki. Asettelu ei tule "
                                                     "siistiksi. Käytä TABin sijaan välilyöntejä."));
        forms::seams::expectMessage(
            QStringLiteral("Lomakesovituksessa tuntematon koodaus '@MAKSUPÄIVÄ'.Korjaa tiedosto ")
            + yritysKansio() + QStringLiteral("tiliote.lom"));
    }
    TulostaTiliote(Suodatin);
    for (int s = 1; s <= 2; ++s) {
        // The tab separates A and B into two texts, and the unknown code leaves nothing behind,
        // unlike in an inserted text, where it is printed with #.
        EXPECT_EQ(rivilla(QStringLiteral("Loppu"), s), QStringList({"A", "B", "Loppu"}));
    }
}

// The leading character of a code chooses its alignment: # makes the value end at the code's
// column, which suits figures, and @ makes it begin there.
TEST_F(Tulostusvaihe, AHashCodeEndsAtItsColumnAndAnAtCodeStartsThere)
{
    lom(QStringLiteral("tiliote.lom"),
        ("          #KÄSITTELYPÄIVÄ\n          @KORKOPROSENTTI\n          @ASIAKKAANNIMI[otsikko]\n"
         + rivikoodit(6) + "@ASIAKKAANNIMI\n")
            .constData());
    rivit(2);
    TulostaTiliote(Suodatin);
    const RecordedOp* paattyy = teksti(QStringLiteral("15.3.2025"));
    const RecordedOp* alkaa = teksti(QStringLiteral("10 %"));
    ASSERT_TRUE(paattyy && alkaa);
    // Ten blanks stand before the codes, and a line is 80 columns spread over the width from 1 to
    // ScaleWidth. With a width of 81, column 10 would lie at 1 + 80 x 10 / 80 = 11.
    const double sarake = 1 + (p().ScaleWidth() - 1) * 10 / 80.0;
    EXPECT_NEAR(paattyy->x2, sarake, 1e-6);
    EXPECT_NEAR(alkaa->x, sarake, 1e-6);
    // The customer of the printout also after its last row.
    int nimet = 0;
    for (const auto& op : toimet(RecordedOp::Text))
        nimet += op.text == QLatin1String("Aalto Oy") ? 1 : 0;
    // One name is from the heading and one from the line below the rows. The second shows that the
    // customer's data is still at hand when the last row has been read.
    EXPECT_EQ(nimet, 2);
    for (const auto& op : toimet(RecordedOp::Text)) {
        // The size tells the heading apart from the plain name; the [otsikko] addition gives the
        // larger font and must give bold with it.
        if (op.text == QLatin1String("Aalto Oy") && op.font.size > 12) {
            EXPECT_TRUE(op.font.bold);
        }
    }
}

// LOGO1 has a width but no height, LOGO2 points to a file that does not exist, and LOGO3 and LOGO5
// have no setting. Of these, LOGO1 alone gives a picture.
TEST_F(Tulostusvaihe, ALogoWithOnlyAWidthKeepsItsProportionsAndAMissingOneIsSilent)
{
    // Twice as wide as it is high, so a width of 4 must give a height of 4 x 100 / 200 = 2.
    QImage kuva(200, 100, QImage::Format_RGB32);
    kuva.fill(Qt::blue);
    const QString polku = yritysKansio() + QStringLiteral("logo.png");
    ASSERT_TRUE(kuva.save(polku));
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("logot.oma"),
                     (QStringLiteral("LOGO1 = ") + polku + QStringLiteral("\r\nLEVEYS1 = 4\r\nLOGO2 = ")
                      + yritysKansio() + QStringLiteral("eiole.png\r\n"))
                         .toLatin1());
    // There is no @LOGO1 here, yet it is printed, at the left edge where x is 1: the first logo
    // needs no code in the template.
    lom(QStringLiteral("tiliote.lom"), ("@LOGO2 @LOGO3 @LOGO5\n" + rivikoodit(6)).constData());
    rivit(1);
    TulostaTiliote(Suodatin);
    const auto kuvat = toimet(RecordedOp::Picture);
    ASSERT_EQ(kuvat.size(), 1u);
    EXPECT_NEAR(kuvat[0].x2 - kuvat[0].x, 4, 1e-6);
    EXPECT_NEAR(kuvat[0].y2 - kuvat[0].y, 2, 1e-6);
    EXPECT_NEAR(kuvat[0].x, 1, 1e-6);
}

TEST_F(Tulostusvaihe, TenRowCodesWithFiveRowsPutTheSumInSlotSixAndCollapseTheNextTwo)
{
    lom(QStringLiteral("tiliote.lom"), (rivikoodit(10) + "Alla\n").constData());
    rivit(5);
    TulostaTiliote(Suodatin);
    // Asserted together, as the positions of all four are read below. The total 501,35 is 500 plus
    // 5 x 0,27.
    ASSERT_TRUE(teksti(QStringLiteral("5001")) && teksti(QStringLiteral("5002")) && teksti(QStringLiteral("501,35"))
                && teksti(QStringLiteral("Alla")));
    // Positions are measured in row steps from the first row, so the test does not depend on the
    // font or the margins.
    const double ensimmainen = teksti(QStringLiteral("5001"))->y;
    const double askel = teksti(QStringLiteral("5002"))->y - ensimmainen;
    // The sum lies five steps below row 1, which is slot 6. The line after the ten slots would be
    // ten steps down; two unused slots collapse, so it stands at eight.
    EXPECT_NEAR(teksti(QStringLiteral("501,35"))->y, ensimmainen + 5 * askel, 1e-6);
    // Slots 7 and 8 take no step, 9 and 10 one each.
    EXPECT_NEAR(teksti(QStringLiteral("Alla"))->y, ensimmainen + 8 * askel, 1e-6);
}

// Three slots are one too few: a row and the reserve of 2 make 3, and the plan wants that to stay
// below the slot count. The user gets a message naming the template instead of a page without
// sums.
TEST_F(Tulostusvaihe, ATemplateWithoutRoomForARowAndTheSumRowPrintsNothing)
{
    lom(QStringLiteral("tiliote.lom"), "Otsikko\n@TILIOTERIVI\n@TILIOTERIVI\n@TILIOTERIVI\n");
    rivit(1);
    forms::seams::expectMessage(QStringLiteral("Lomakesovitukseen ") + yritysKansio()
                                + QStringLiteral("tiliote.lom ei mahdu riviä ja loppusummia. Lisää siihen rivipaikkoja."));
    TulostaTiliote(Suodatin);
    EXPECT_TRUE(toimet(RecordedOp::Text).empty());
    // No job may be left open, or the next printout would continue in it.
    EXPECT_FALSE(p().jobOpen());
}

// Statement and reminder each have a template and an inserted text, and each of the four is
// missing in turn. A missing inserted text stops the printout just as a missing template does.
TEST_F(Tulostusvaihe, AMissingTemplateOrTextIsNamedAndNothingPrinted)
{
    struct Tapaus {
        const char* asetus;
        bool muistutus;
        const char* lomake;
    };
    const Tapaus tapaukset[] = {
        {"TILIOTE", false, "@TILIOTERIVI\n@TILIOTERIVI\n@TILIOTERIVI\n@TILIOTERIVI\n"},
        {"TILIOTETEKSTI", false, "@TILIOTETEKSTI\n\n@TILIOTERIVI\n@TILIOTERIVI\n@TILIOTERIVI\n@TILIOTERIVI\n"},
        {"MAKSUMUISTUTUS", true, ""},
        {"PERINTÄTEKSTI1", true, "@PERINTÄTEKSTI\n@MUISTUTUSRIVI\n@MUISTUTUSRIVI\n@MUISTUTUSRIVI\n@MUISTUTUSRIVI\n"
                                 "@MUISTUTUSRIVI\n@MUISTUTUSRIVI\n"},
    };
    // Both inserted texts exist at first, so each case lacks just the one file its setting is
    // pointed away from.
    lom(QStringLiteral("tiliotxt.lom"), "T1\n");
    lom(QStringLiteral("perint1.lom"), "P1\n");
    rivit(1);
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.asetus);
        lom(t.muistutus ? QStringLiteral("maksumui.lom") : QStringLiteral("tiliote.lom"), t.lomake);
        // The old value is kept and put back at the end of the round; without that, the next case
        // would stumble on this one's missing file.
        const QString vanha = RsPerustieto(QString::fromUtf8(t.asetus));
        rs(t.asetus, QStringLiteral("eiole.lom"));
        forms::seams::expectMessage(QStringLiteral("Lomakesovitusta '") + yritysKansio()
                                    + QStringLiteral("eiole.lom' ei voi avata.")
                                    + fe_RsPolkuAsetetaan(QString::fromUtf8(t.asetus)));
        if (t.muistutus)
            TulostaMuistutus(Suodatin, std::nullopt);
        else
            TulostaTiliote(Suodatin);
        // An expectation still pending would mean that the message naming the file was not shown.
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        EXPECT_TRUE(raportit.isEmpty());
        EXPECT_TRUE(toimet(RecordedOp::Text).empty());
        EXPECT_FALSE(p().jobOpen());
        EXPECT_EQ(tyot(), 0);
        rs(t.asetus, vanha);
    }
}

TEST_F(Tulostusvaihe, ANewCompanyPrintsAStatementAndAReminderThroughTheTemplatesTheProgramShips)
{
    if (!pdfapu::pdftotextLoytyy())
        GTEST_SKIP() << "pdftotext is not installed: the printed text cannot be read back";
    // The order matters: the company first, then its ledger settings created anew, and the two
    // dates last, as creating the defaults would otherwise replace them.
    testtuki::uusiYritysOmillaTiedoilla();
    // The ledger settings as a new company gets them, with the day of the run.
    QFile::remove(yritysKansio() + QStringLiteral("rsperus.oma"));
    LuoOletusRsPerustiedot();
    rs("KÄSITTELYPÄIVÄ", QStringLiteral("15.3.2025"));
    rs("SUORITUSTENPÄIVÄ", QStringLiteral("14.3.2025"));
    rivi(QStringLiteral("1001"), "13.2.2025", 1000);
    rivi(QStringLiteral("1002"), "1.3.2025", 250);

    struct Asiakirja {
        const char* nimi;
        std::function<void()> tulosta;
        QStringList tekstit;
    };
    const QStringList yhteiset = testtuki::myyjanTiedot()
                                 + QStringList{"Aalto Oy", "1001", "1002", "13.2.2025", "1.3.2025", "1232", "15.3.2025"};
    const Asiakirja asiakirjat[] = {
        {"tiliote", [] { TulostaTiliote(Suodatin); }, {"TILIOTE", "Ohessa tiliotteenne", "14.3.2025", "1250,00", "1259,18"}},
        {"maksumuistutus",
         [] {
             // The reminder asks for approval after printing, and No leaves the ledger as it is.
             // The expectation is queued inside the function, so it applies to this document and
             // not to the statement.
             forms::seams::expectMessage(QStringLiteral("Hyväksytäänkö maksumuistutus?"), forms::vbNo);
             TulostaMuistutus(Suodatin, std::nullopt);
         },
         {"MAKSUMUISTUTUS", "Kirjanpitomme mukaan", "14.3.2025", "1259,18"}},
    };
    for (const auto& a : asiakirjat) {
        SCOPED_TRACE(a.nimi);
        // Jobs pile up over the loop, so the new one is recognised by the count before it.
        const int ennen = tyot();
        a.tulosta();
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        ASSERT_EQ(tyot(), ennen + 1);
        const auto& tyo = p().jobs().back();
        EXPECT_FALSE(tyo.killed);
        EXPECT_EQ(tyo.pages, 1);
        pdfapu::tallennaKatsottavaksi(tyo.file, QStringLiteral("uusi-yritys-") + QString::fromUtf8(a.nimi));
        // The text is read back from the finished PDF, not from the recording, so fonts and
        // encoding are tested along with the content.
        const QString teksti = pdfapu::teksti(tyo.file);
        for (const QString& t : a.tekstit + yhteiset)
            EXPECT_TRUE(teksti.contains(t)) << t.toStdString() << "\n" << teksti.toStdString();
        // An @ on the page would be a template code that was not replaced by its value.
        EXPECT_FALSE(teksti.contains(u'@')) << teksti.toStdString();
    }
    EXPECT_TRUE(raportit.isEmpty());
}

// The round's text stands under the rows of the letter a new company
// prints, where the highest round of its rows is known: each round's letter
// carries its own text, and nothing else printed shares its lines, with two
// rows or a page full of them.
TEST_F(Tulostusvaihe, ANewCompanysReminderCarriesTheTextOfItsRoundUnderItsRows)
{
    testtuki::uusiYritysOmillaTiedoilla();
    QFile::remove(yritysKansio() + QStringLiteral("rsperus.oma"));
    LuoOletusRsPerustiedot();
    rs("KÄSITTELYPÄIVÄ", QStringLiteral("15.3.2025"));
    rs("SUORITUSTENPÄIVÄ", QStringLiteral("14.3.2025"));
    // The opening words of the four texts in round order, so round n is found at index n - 1.
    const QString alut[] = {QStringLiteral("Kirjanpitomme mukaan alla olevat laskut ovat erääntyneet"),
                            QStringLiteral("TOINEN MAKSUMUISTUTUS."), QStringLiteral("KOLMAS MAKSUMUISTUTUS."),
                            QStringLiteral("VIIMEINEN MAKSUMUISTUTUS ENNEN PERINTÄÄ.")};
    // The last case puts 23 rows in the letter, where the text has the least room between the rows
    // and the payment instructions.
    const struct {
        int kierros, riveja;
    } tapaukset[] = {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {2, 23}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(QStringLiteral("round %1, %2 rows").arg(t.kierros).arg(t.riveja).toStdString());
        jet::OpenDatabase(ReskontraTietokanta).Execute(QStringLiteral("DELETE FROM Reskontra"));
        // The last row is of the letter's round, those before it one round lower.
        for (int i = 1; i <= t.riveja; ++i) {
            // In the case of round 2 with 23 rows, rows 1 to 22 are of round 1 and row 23 of round
            // 2. The letter must follow the highest, not the first it meets. std::max keeps the
            // others at 1 when the letter itself is of round 1.
            const int kierros = i == t.riveja ? t.kierros : std::max(t.kierros - 1, 1);
            rivi(QString::number(1000 + i), "13.2.2025", 100, QStringLiteral("1"),
                 kierros == 1 ? QString() : QString::number(kierros - 1));
        }
        // Clears the recorded texts but not the jobs, which is why the job count is compared with
        // the one taken beforehand.
        p().clearRecording();
        const int ennen = tyot();
        forms::seams::expectMessage(QStringLiteral("Hyväksytäänkö maksumuistutus?"), forms::vbNo);
        TulostaMuistutus(Suodatin, std::nullopt);
        ASSERT_EQ(tyot(), ennen + 1);
        EXPECT_EQ(p().jobs().back().pages, 1);
        pdfapu::tallennaKatsottavaksi(p().jobs().back().file,
                                      QStringLiteral("maksumuistutus-kierros%1-%2-rivia").arg(t.kierros).arg(t.riveja));

        // The text's three lines are printed one after another.
        const std::vector<RecordedOp> kaikki = toimet(RecordedOp::Text);
        const auto alku = std::find_if(kaikki.begin(), kaikki.end(), [&](const RecordedOp& op) {
            return op.text.startsWith(alut[t.kierros - 1]);
        });
        // Covers two failures at once: a text that was not found leaves a distance of 0, and one
        // cut short leaves less than 3. Either would make the copy below read past the end.
        ASSERT_GE(kaikki.end() - alku, 3);
        const std::vector<RecordedOp> teksti(alku, alku + 3);
        // Everything printed before and after the three lines, for the overlap check at the end.
        std::vector<RecordedOp> muut(kaikki.begin(), alku);
        muut.insert(muut.end(), alku + 3, kaikki.end());
        const auto osuma = [&](const QString& alkaa) {
            return std::find_if(kaikki.begin(), kaikki.end(),
                                [&](const RecordedOp& op) { return op.text.startsWith(alkaa); });
        };
        // The last row is found by its invoice number, 1000 plus the row count, such as 1023 with
        // 23 rows.
        const auto viimeinenRivi = osuma(QString::number(1000 + t.riveja));
        const auto maksuohje = osuma(QStringLiteral("Maksakaa tilillemme"));
        ASSERT_NE(viimeinenRivi, kaikki.end());
        ASSERT_NE(maksuohje, kaikki.end());
        // The letter's own opening must appear exactly once and those of the other three rounds
        // not at all.
        for (const QString& a : alut)
            EXPECT_EQ(tekstit().filter(a).size(), a == alut[t.kierros - 1] ? 1 : 0) << a.toStdString();
        // The text must begin at or below the bottom of the last row and end at or above the
        // payment instructions.
        EXPECT_GE(teksti.front().y, viimeinenRivi->y2);
        EXPECT_LE(teksti.back().y2, maksuohje->y);
        // Each other text must lie wholly above or wholly below the three lines. The small
        // tolerance lets edges touch without a rounding error counting as an overlap.
        for (const RecordedOp& op : muut)
            EXPECT_TRUE(op.y2 <= teksti.front().y + 1e-9 || op.y >= teksti.back().y2 - 1e-9) << op.text.toStdString();
    }
    EXPECT_TRUE(raportit.isEmpty());
}

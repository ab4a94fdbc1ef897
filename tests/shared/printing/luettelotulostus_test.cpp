// The column-list printer on the PDF printer with lists built in a real
// database: titles by key, the columns and their sums, page breaks, an empty
// list and printer failures. KOLVEK_TULOSTE=<folder> keeps a two-page list
// and its rendered pages there.

#include "shared/printing/luettelotulostus.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "shared/database/tietokannat.h"
#include "shared/printing/tulostuksenaloitus.h"
#include "shared/state/koukut.h"
#include "support/tulostustesti.h"

#include <QDir>
#include <optional>

using namespace kolvek;
using printer::RecordedOp;

namespace {

// The open-invoices view: eleven fields, the first two identifiers of
// width 0, amounts in fields 6, 7 and 10.
const QStringList Otsikot{"", "", "Lasku", "Asiakas", "Pvm", "Eräpvm", "Summa", "Avoinna", "Tila", "Viite",
                          "Korko"};
const std::vector<float> Leveydet{0, 0, 1.5f, 3.5f, 1.8f, 1.8f, 2.0f, 2.0f, 1.0f, 1.3f, 1.3f};
// A value of -1 aligns the column's title and its cells to the right edge; here Lasku, Summa,
// Avoinna and Korko.
const std::vector<int> Oikealle{0, 0, -1, 0, 0, 0, -1, -1, 0, 0, -1};
// Marks the columns to be summed. The list needs an entry for every field, zero-width ones
// included: a shorter one ends the print with error 9.
const std::vector<int> Summat{0, 0, 0, 0, 0, 0, -1, -1, 0, 0, -1};

// Each test fills one table, prints it through tulosta and then reads back what the printer p()
// recorded: texts, lines and jobs. The recording grows from print to print, so a test that prints
// repeatedly has to clear it in between or it finds the earlier texts too.
class Luettelo : public testtuki::TulostusTesti {
protected:
    void SetUp() override
    {
        TulostusTesti::SetUp();
        db = jet::CreateDatabase(yritysKansio() + QStringLiteral("luettelo.zeb"), JetKieliasetus);
        db.Execute(QStringLiteral(
            "CREATE TABLE [Avoimet] (Laskuntunniste TEXT (10), Reskontratunniste TEXT (10), Laskunnumero TEXT (10), "
            "Nimi TEXT (80), Pvm TEXT (10), Erapvm TEXT (10), Summa DOUBLE, Avoinna DOUBLE, Tila TEXT (5), "
            "Viite TEXT (20), Korko DOUBLE)"));
        // Fixes the print date at 5.3.2026, so that the date in the heading does not depend on the
        // day the test runs.
        kirjoitaTiedosto(yritysKansio() + QStringLiteral("tulpvm.oma"),
                         "chkTulostetaan = 1\r\ntxtTulostuspaiva = 5.3.2026\r\n");
    }
    void TearDown() override
    {
        // The recordset came from db, so it is let go before the database closes.
        rs = jet::Recordset();
        db.Close();
        TulostusTesti::TearDown();
    }

    // The amounts are SQL literals, not display texts: a decimal point, or NULL for a missing
    // value. With n = 7 the row holds T7, R7, invoice 1007 and Asiakas 7.
    void lisaa(int n, const QString& summa, const QString& avoinna, const QString& korko)
    {
        db.Execute(QStringLiteral("INSERT INTO [Avoimet] VALUES ('T%1', 'R%1', '%2', 'Asiakas %1', '1.2.2026', "
                                  "'15.2.2026', %3, %4, '1', '1232', %5)")
                       .arg(n)
                       .arg(1000 + n)
                       .arg(summa, avoinna, korko));
    }
    // A clone, as the list windows hand over theirs.
    jet::Recordset& avaa()
    {
        // Held in the fixture because a reference is returned; the next call replaces the set
        // behind it.
        rs = db.OpenRecordset(QStringLiteral("SELECT * FROM [Avoimet]"), jet::dbOpenDynaset).Clone();
        return rs;
    }
    void tulosta(const QString& avain, const std::vector<int>& summat = Summat)
    {
        // The last three values are the gap between columns in centimetres, the row step in text
        // heights and the left edge in centimetres. The position checks below repeat 0.2, 1.2 and
        // 1.5, so they change together.
        LuetteloPaperille(avain, avaa(), Otsikot, Leveydet, Oikealle, summat, 0.2f, 1.2f, 1.5f);
    }

    static double korkeus() { return p().TextHeight(QStringLiteral("dq")); }
    // The non-empty texts printed on a page.
    static std::vector<RecordedOp> tekstitSivulla(int sivu)
    {
        std::vector<RecordedOp> tulos;
        for (const auto& op : toimet(RecordedOp::Text))
            if (op.page == sivu && !op.text.isEmpty())
                tulos.push_back(op);
        return tulos;
    }
    // Gives the first match on the page, or nullopt when the text is not there; assert the result
    // before dereferencing it.
    static std::optional<RecordedOp> teksti(const QString& t, int sivu = 1)
    {
        for (const auto& op : p().recordedText(t))
            if (op.page == sivu)
                return op;
        return std::nullopt;
    }
    // Headings are told by their font, 14 pt and bold. The footer is 14 pt as well but italic and
    // not bold, so it is not counted.
    static std::vector<RecordedOp> otsikkorivit()
    {
        std::vector<RecordedOp> tulos;
        for (const auto& op : toimet(RecordedOp::Text))
            if (op.font.size == 14 && op.font.bold)
                tulos.push_back(op);
        return tulos;
    }

    jet::Database db;
    jet::Recordset rs;
};

} // namespace

TEST_F(Luettelo, TheOpenInvoicesCarryTheProcessingDateAndTheColumnsStandInTheirPlaces)
{
    QStringList kysytyt;
    // The hook answers every key with the same date and notes the key. The title shows that the
    // answer was used, kysytyt that the processing date was among the things asked for.
    LueRsPerustieto.aseta([&](const QString& avain) {
        kysytyt << avain;
        return QStringLiteral("28.2.2026");
    });
    lisaa(1, QStringLiteral("125.5"), QStringLiteral("100"), QStringLiteral("NULL"));
    lisaa(2, QStringLiteral("123456789012.891"), QStringLiteral("2"), QStringLiteral("3.333"));
    forms::setMousePointer(forms::vbHourglass);
    tulosta(QStringLiteral("avoimet"));

    ASSERT_TRUE(raportit.isEmpty());
    EXPECT_TRUE(kysytyt.contains(QStringLiteral("KÄSITTELYPÄIVÄ")));
    ASSERT_EQ(p().jobs().size(), 1u);
    EXPECT_EQ(p().jobs()[0].pages, 1);
    EXPECT_FALSE(p().jobOpen());

    const auto otsikko = teksti(QStringLiteral("Avoimet laskut 28.2.2026"));
    ASSERT_TRUE(otsikko);
    EXPECT_DOUBLE_EQ(otsikko->x, 1.5);
    EXPECT_DOUBLE_EQ(otsikko->y, 1.0);
    EXPECT_TRUE(otsikko->font.bold);
    EXPECT_EQ(otsikko->font.size, 14);
    EXPECT_EQ(otsikko->font.name, QStringLiteral("Times New Roman"));

    // The company name and the print date on one 10-pt line, the date
    // ending at 19 cm.
    const auto yritys = teksti(QStringLiteral("Kolvek Testi Oy"));
    const auto pvm = teksti(QStringLiteral("5.3.2026"));
    ASSERT_TRUE(yritys && pvm);
    EXPECT_DOUBLE_EQ(yritys->x, 1.5);
    // The company line may touch the heading's lower edge but not overlap it; the small tolerance
    // covers rounding when the two are equal.
    EXPECT_GT(yritys->y, otsikko->y2 - 1e-9);
    EXPECT_DOUBLE_EQ(pvm->y, yritys->y);
    EXPECT_NEAR(pvm->x2, 19, 1e-9);
    EXPECT_EQ(yritys->font.size, 10);
    EXPECT_FALSE(yritys->font.bold);

    // Columns: zero widths take no room and no gap; right-aligned titles and
    // amounts end at their column's right edge.
    const double lasku = 1.5, asiakas = lasku + 1.5 + 0.2, summa = 1.5 + 1.5 + 3.5 + 1.8 + 1.8 + 4 * 0.2;
    // In numbers: Lasku runs from 1.5 to 3.0 and Asiakas starts at 3.2. Summa starts at 1.5 + 8.6
    // of widths + 0.8 of gaps = 10.9 and ends at 12.9.
    const auto laskuOtsikko = teksti(QStringLiteral("Lasku"));
    const auto asiakasOtsikko = teksti(QStringLiteral("Asiakas"));
    const auto summaOtsikko = teksti(QStringLiteral("Summa"));
    ASSERT_TRUE(laskuOtsikko && asiakasOtsikko && summaOtsikko);
    EXPECT_NEAR(laskuOtsikko->x2, lasku + 1.5, 1e-6);
    EXPECT_NEAR(asiakasOtsikko->x, asiakas, 1e-6);
    EXPECT_NEAR(summaOtsikko->x2, summa + 2.0, 1e-6);
    const auto a1 = teksti(QStringLiteral("Asiakas 1"));
    // The stored 125.5 is printed with two decimals and a decimal comma.
    const auto s1 = teksti(QStringLiteral("125,50"));
    ASSERT_TRUE(a1 && s1);
    EXPECT_NEAR(a1->x, asiakas, 1e-6);
    EXPECT_NEAR(s1->x2, summa + 2.0, 1e-6);
    EXPECT_DOUBLE_EQ(s1->y, a1->y);
    const auto a2 = teksti(QStringLiteral("Asiakas 2"));
    ASSERT_TRUE(a2);
    EXPECT_NEAR(a2->y - a1->y, 1.2 * korkeus(), 1e-6);
    // Too wide for its 2 cm: from the column's start, cut from the right.
    bool leikattu = false;
    // The cell is looked up by place, on row 2 and overlapping 10.9 to 12.9, because the number of
    // characters that fit depends on the font's metrics. The full figure has 15 characters, so a
    // cut one must be a shorter beginning of it.
    for (const auto& op : tekstitSivulla(1))
        if (op.y == a2->y && op.x < summa + 2.0 && op.x2 > summa) {
            leikattu = true;
            EXPECT_TRUE(QStringLiteral("123456789012,89").startsWith(op.text)) << op.text.toStdString();
            EXPECT_LT(op.text.size(), 15);
            EXPECT_NEAR(op.x, summa, 1e-6);
            EXPECT_LE(op.x2, summa + 2.0 + 1e-6);
        }
    // Without this the loop would pass even if no text stood in the column at all.
    EXPECT_TRUE(leikattu);
    // The identifiers of width 0 print nothing.
    EXPECT_FALSE(teksti(QStringLiteral("T1")));
    EXPECT_FALSE(teksti(QStringLiteral("R1")));

    // The sums of 6, 7 and 10 under a rule, the footer at the bottom.
    EXPECT_TRUE(teksti(QStringLiteral("102,00")));
    // 102,00 is 100 + 2. Korko is Null in the first row, so its sum comes from the second row's
    // 3.333 alone.
    EXPECT_TRUE(teksti(QStringLiteral("3,33")));
    const auto sivu = teksti(QStringLiteral("Sivu 1"));
    ASSERT_TRUE(sivu);
    EXPECT_TRUE(sivu->font.italic);
    EXPECT_NEAR((sivu->x + sivu->x2) / 2, p().ScaleWidth() / 2, 1e-6);
    bool alaviiva = false;
    // The page holds several rules; one of them must lie 2.5 cm above the bottom and start at the
    // list's left edge.
    for (const auto& op : toimet(RecordedOp::Line))
        alaviiva |= std::abs(op.y - (p().ScaleHeight() - 2.5)) < 1e-9 && op.x == 1.5;
    EXPECT_TRUE(alaviiva);
}

TEST_F(Luettelo, EachKeyPrintsItsTitleAndTheListWindowsTheirCaptions)
{
    lisaa(1, QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("0"));
    // Keys are matched with their case: "avoimet" has a title, "Avoimet" has none, and neither has
    // the empty key. "myöhäiset" gets a title only from its hook. "avoimet" appends the date to a
    // fixed text, so an empty hook leaves the trailing blank.
    const struct {
        const char* avain;
        const char* ilman;  // hooks empty; nullptr: no title line
        const char* kanssa; // hooks filled
    } tapaukset[] = {
        {"kaikki", "Reskontratapahtumien luettelo", "Reskontratapahtumien luettelo"},
        {"avoimet", "Avoimet laskut ", "Avoimet laskut 1.1.2026"},
        {"avoimet-per-pvm", "Avoimet laskut per pvm", "Avoimet per 31.1.2026"},
        {"erääntyneet", "Erääntyneet laskut", "Erääntyneet laskut"},
        {"suoritukset", "Suoritukset", "Suoritukset 1.1.-31.1.2026"},
        {"myöhäiset", nullptr, "Myöhässä maksetut 1.1.-31.1.2026"},
        {"as.kaikki", "Kaikki reskontratapahtumat", "Asiakkaan 12 tapahtumat"},
        {"as.avoimet", "Asiakkaan avoimet laskut", "Asiakkaan 12 avoimet"},
        {"mymaasjakso", "Myöhässä maksetut", "Asiakkaan 12 myöhässä maksetut"},
        {"osoitteet", "Osoiteluettelo", "Osoiteluettelo"},
        {"hinnasto", "Hinnasto", "Hinnasto"},
        {"as.myyntitilasto", "Asiakaskohtainen myyntitilasto", "Asiakaskohtainen myyntitilasto"},
        {"tuot.myyntitilasto", "Tuotekohtainen myyntitilasto", "Tuotekohtainen myyntitilasto"},
        {"KTLlöytymättömät", "Reskontraan kirjaamattomat, syy: suoritusta vastaavaa laskua ei löydy reskontrasta",
         "Reskontraan kirjaamattomat, syy: suoritusta vastaavaa laskua ei löydy reskontrasta"},
        {"KTLtuplat", "Reskontraan kirjaamattomat, syy: sama viite esiintyi useammin kuin kerran",
         "Reskontraan kirjaamattomat, syy: sama viite esiintyi useammin kuin kerran"},
        {"Avoimet", nullptr, nullptr},
        {"", nullptr, nullptr},
    };
    // The first round prints with empty hooks, the second with filled ones. Clearing at the top of
    // each round keeps hooks set elsewhere from deciding a title.
    for (const bool taytetty : {false, true}) {
        TyhjennaKoukut();
        if (taytetty) {
            LueRsPerustieto.aseta([](const QString&) { return QStringLiteral("1.1.2026"); });
            AvoimetPerPvmOtsikko.aseta([] { return QStringLiteral("Avoimet per 31.1.2026"); });
            SuorituksetOtsikko.aseta([] { return QStringLiteral("Suoritukset 1.1.-31.1.2026"); });
            JaksonOtsikko.aseta([] { return QStringLiteral("Myöhässä maksetut 1.1.-31.1.2026"); });
            AsKaikkiOtsikko.aseta([] { return QStringLiteral("Asiakkaan 12 tapahtumat"); });
            AsAvoimetOtsikko.aseta([] { return QStringLiteral("Asiakkaan 12 avoimet"); });
            MyMaAsJaksoOtsikko.aseta([] { return QStringLiteral("Asiakkaan 12 myöhässä maksetut"); });
        }
        for (const auto& t : tapaukset) {
            SCOPED_TRACE(QStringLiteral("%1, koukut %2").arg(QString::fromUtf8(t.avain)).arg(taytetty).toStdString());
            // otsikkorivit looks through the whole recording, so headings of the previous key
            // would spoil the count of one.
            p().clearRecording();
            tulosta(QString::fromUtf8(t.avain));
            ASSERT_TRUE(raportit.isEmpty());
            const char* odotettu = taytetty ? t.kanssa : t.ilman;
            const auto rivit = otsikkorivit();
            const auto yritys = teksti(QStringLiteral("Kolvek Testi Oy"));
            ASSERT_TRUE(yritys);
            if (odotettu) {
                ASSERT_EQ(rivit.size(), 1u);
                EXPECT_EQ(rivit[0].text, QString::fromUtf8(odotettu));
                EXPECT_DOUBLE_EQ(rivit[0].y, 1.0);
            } else {
                EXPECT_TRUE(rivit.empty());
                // The company name one text line below y = 1.0.
                EXPECT_NEAR(yritys->y, 1.0 + p().TextHeight(QStringLiteral("Kolvek Testi Oy")), 1e-6);
            }
        }
    }
    // No box about a service not there yet: the designed captions stood in.
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
}

TEST_F(Luettelo, TheSumRowFollowsTheKeysRules)
{
    lisaa(1, QStringLiteral("10"), QStringLiteral("4"), QStringLiteral("1.5"));
    lisaa(2, QStringLiteral("20"), QStringLiteral("5"), QStringLiteral("2.5"));
    // Every case passes the same Summat, so the differences come from the key. The full row is 10
    // + 20, 4 + 5 and 1.5 + 2.5; "myöhäiset" and "mymaasjakso" keep only the Avoinna sum, and
    // "as.kaikki" prints none although three columns are marked.
    const struct {
        const char* avain;
        std::vector<const char*> summat; // printed in the sum row
    } tapaukset[] = {
        {"avoimet", {"30,00", "9,00", "4,00"}},
        {"myöhäiset", {"9,00"}},
        {"mymaasjakso", {"9,00"}},
        {"as.kaikki", {}},
        {"suoritukset", {"30,00", "9,00", "4,00"}},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.avain);
        p().clearRecording();
        tulosta(QString::fromUtf8(t.avain));
        ASSERT_TRUE(raportit.isEmpty());
        // The closing rule lies one line step below the last row's top, the
        // sum row just under it.
        const auto viimeinen = teksti(QStringLiteral("Asiakas 2"));
        ASSERT_TRUE(viimeinen);
        std::optional<RecordedOp> sulkeva;
        // Takes the last rule below the final row. The limit of 3 cm from the bottom leaves out
        // the footer's rule, which lies at 2.5.
        for (const auto& op : toimet(RecordedOp::Line))
            if (op.y > viimeinen->y && op.y < p().ScaleHeight() - 3)
                sulkeva = op;
        ASSERT_TRUE(sulkeva);
        EXPECT_NEAR(sulkeva->y, viimeinen->y + 1.2 * korkeus(), 1e-6);
        QStringList summarivi;
        // Only 10-pt texts starting within one text height under the closing rule count as the sum
        // row. They are gathered in printing order, so the comparison checks their order too.
        for (const auto& op : tekstitSivulla(1))
            if (op.y > sulkeva->y && op.y < sulkeva->y + korkeus() && op.font.size == 10)
                summarivi << op.text;
        QStringList odotettu;
        for (const char* s : t.summat)
            odotettu << QString::fromUtf8(s);
        EXPECT_EQ(summarivi, odotettu);
    }
}

TEST_F(Luettelo, AmountsArePrintedAndSummedAtCents)
{
    // 0.005 prints 0,01 and sums as 0.01: three of them make 0,03 though
    // their exact sum is 0.015. A Null prints nothing and adds nothing.
    lisaa(1, QStringLiteral("0.005"), QStringLiteral("1.004"), QStringLiteral("NULL"));
    // 2.675 has no exact Double and is stored slightly below that value; rounding the binary
    // number as it stands would give 2,67, while 2,68 is expected.
    lisaa(2, QStringLiteral("0.005"), QStringLiteral("1.004"), QStringLiteral("2.675"));
    lisaa(3, QStringLiteral("0.005"), QStringLiteral("1.004"), QStringLiteral("NULL"));
    tulosta(QStringLiteral("avoimet"));
    ASSERT_TRUE(raportit.isEmpty());
    EXPECT_EQ(p().recordedText(QStringLiteral("0,01")).size(), 3u);
    EXPECT_EQ(p().recordedText(QStringLiteral("1,00")).size(), 3u);
    EXPECT_EQ(p().recordedText(QStringLiteral("2,68")).size(), 2u); // the row and the sum
    EXPECT_EQ(p().recordedText(QStringLiteral("0,03")).size(), 1u);
    // Three times 1.004 is 3.012, which would print as 3,01; adding the rounded 1.00 three times
    // gives 3,00. In the same way the exact 0.015 would have shown up as 0,02.
    EXPECT_EQ(p().recordedText(QStringLiteral("3,00")).size(), 1u);
    EXPECT_TRUE(p().recordedText(QStringLiteral("0,02")).empty());
    EXPECT_TRUE(p().recordedText(QStringLiteral("3,01")).empty());
}

TEST_F(Luettelo, AnEmptyListSaysSoAndStartsNoJob)
{
    // Turns on the question about the printer. That no dialog opens below shows that the empty
    // list is noticed before a printer is asked for.
    kirjoitaTiedosto(ohjelmaKansio() + QStringLiteral("kysytulo.oma"), "chkKysyTulostin = 1\r\n");
    forms::seams::expectMessage(QStringLiteral("Ei tulostettavia rivejä."));
    tulosta(QStringLiteral("osoitteet"));

    // An expected message that never came would still be pending here.
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    const auto laatikot = forms::seams::shownBoxes();
    ASSERT_EQ(laatikot.size(), 1);
    EXPECT_EQ(laatikot[0].title, QStringLiteral("Osoiteluettelo"));
    EXPECT_EQ(printerDialogs(), 0);
    EXPECT_TRUE(p().recorded().empty());
    EXPECT_TRUE(p().jobs().empty());
    EXPECT_FALSE(p().jobOpen());
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Luettelo, ALongListBreaksItsPagesAndSumsOnceAtTheEnd)
{
    for (int i = 1; i <= 120; ++i)
        lisaa(i, QStringLiteral("1.25"), QStringLiteral("1"), QStringLiteral("0"));
    tulosta(QStringLiteral("erääntyneet"));
    ASSERT_TRUE(raportit.isEmpty());
    ASSERT_EQ(p().jobs().size(), 1u);
    // The page count is read from the job, since the rows that fit on a page depend on the font;
    // the test only needs at least three pages, so that one lies between the first and the last.
    const int sivuja = p().jobs()[0].pages;
    EXPECT_GE(sivuja, 3);
    for (int s = 1; s <= sivuja; ++s) {
        SCOPED_TRACE(s);
        EXPECT_TRUE(teksti(QStringLiteral("Erääntyneet laskut"), s));
        EXPECT_TRUE(teksti(QStringLiteral("Sivu %1").arg(s), s));
        // No row reaches into the footer's room.
        for (const auto& op : tekstitSivulla(s)) {
            // The size picks out the rows, sums and company line; the 14-pt footer is meant to
            // stand below this limit.
            if (op.font.size == 10) {
                EXPECT_LT(op.y2, p().ScaleHeight() - 2.5 + 1e-9) << op.text.toStdString();
            }
        }
    }
    EXPECT_TRUE(teksti(QStringLiteral("Asiakas 120"), sivuja));
    // 120 x 1.25 = 150,00 and 120 x 1 = 120,00. One hit, on the last page, shows that the sums run
    // on across page breaks and are not printed on each page.
    ASSERT_EQ(p().recordedText(QStringLiteral("150,00")).size(), 1u);
    EXPECT_EQ(p().recordedText(QStringLiteral("150,00"))[0].page, sivuja);
    EXPECT_EQ(p().recordedText(QStringLiteral("120,00")).size(), 1u);

    const QByteArray kansio = qgetenv("KOLVEK_TULOSTE");
    if (!kansio.isEmpty()) {
        const QString k = QString::fromLocal8Bit(kansio) + QLatin1Char('/');
        QDir().mkpath(k);
        // QFile::copy does not overwrite, so the file of an earlier run has to go first.
        QFile::remove(k + QStringLiteral("luettelo.pdf"));
        QFile::copy(p().lastOutputFile(), k + QStringLiteral("luettelo.pdf"));
        for (int sivu = 1; sivu <= sivuja; ++sivu)
            pdfapu::renderoi(p().lastOutputFile(), sivu, 100, k + QStringLiteral("luettelo-%1.png").arg(sivu));
    }
}

TEST_F(Luettelo, APrinterFailingAtTheHeadingEndsTheListWithOneReport)
{
    lisaa(1, QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("0"));
    lisaa(2, QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("0"));
    lisaaRikkinainenTulostin(QStringLiteral("Rikki"));
    se_ValitseTulostin(QStringLiteral("Rikki"));
    TulostinValittu = -1; // keeps the broken printer through the job start
    // Set before printing so that the default pointer found afterwards proves that the failing
    // path put it back.
    forms::setMousePointer(forms::vbHourglass);
    tulosta(QStringLiteral("kaikki"));

    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raportit[0].numero, 482);
    // The report names the heading's procedure, where the printer failed. With the size of one
    // above, it also shows that LuetteloPaperille stops without adding a report of its own.
    EXPECT_EQ(testtuki::raporttirivi(raportit[0]), QStringLiteral("295|KoRsTulosta|LuettelonOtsikkoPaperille"));
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
    EXPECT_FALSE(p().jobOpen());
    EXPECT_TRUE(p().jobs().empty());
    EXPECT_TRUE(fe_TulostusKatkennut());
    // No row may be printed once the heading has failed.
    EXPECT_TRUE(p().recordedText(QStringLiteral("Asiakas 1")).empty());
}

TEST_F(Luettelo, APrinterFailingAtTheEndReportsOnceAndLeavesNoJob)
{
    // The list window's caption is read at each heading: at the second
    // page the printer's folder is gone, so the job cannot be written.
    for (int i = 1; i <= 80; ++i)
        lisaa(i, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0"));
    const QString kansio = tilapaisKansio() + QStringLiteral("katoava/");
    lisaaTulostin(QStringLiteral("Katoava"), kansio);
    se_ValitseTulostin(QStringLiteral("Katoava"));
    TulostinValittu = -1;
    int otsikoita = 0;
    SuorituksetOtsikko.aseta([&] {
        // The folder is removed during the second heading and a plain file takes its name, so the
        // folder cannot simply be created again when the output is written.
        if (++otsikoita == 2) {
            QDir(kansio).removeRecursively();
            kirjoitaTiedosto(tilapaisKansio() + QStringLiteral("katoava"), "x");
        }
        return QStringLiteral("Suoritukset");
    });
    forms::setMousePointer(forms::vbHourglass);
    tulosta(QStringLiteral("suoritukset"));

    // Confirms that 80 rows reached a second page; otherwise the folder would still be there and
    // the failure would not have been provoked.
    EXPECT_GE(otsikoita, 2);
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raportit[0].numero, 482);
    // Here the headings went through, so the report names LuetteloPaperille and not the heading's
    // procedure as in the test above.
    EXPECT_EQ(testtuki::raporttirivi(raportit[0]), QStringLiteral("305|KoRsTulosta|LuetteloPaperille"));
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
    EXPECT_FALSE(p().jobOpen());
    EXPECT_TRUE(p().jobs().empty());
    EXPECT_TRUE(fe_TulostusKatkennut());
}

TEST_F(Luettelo, AShortArrayEndsTheJobWithOneReport)
{
    lisaa(1, QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("0"));
    lisaa(2, QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("0"));
    forms::setMousePointer(forms::vbHourglass);
    // Three entries for eleven fields: indexes 0 to 2 exist, and index 3 is the first one out of
    // range, which gives error 9.
    tulosta(QStringLiteral("kaikki"), std::vector<int>{0, 0, 0});

    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raportit[0].numero, 9);
    EXPECT_EQ(testtuki::raporttirivi(raportit[0]), QStringLiteral("305|KoRsTulosta|LuetteloPaperille"));
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
    // What was printed went out as it stood; nothing followed.
    EXPECT_FALSE(p().jobOpen());
    ASSERT_EQ(p().jobs().size(), 1u);
    EXPECT_FALSE(p().jobs()[0].killed);
    // The footer is missing because the list was broken off before the page was finished.
    EXPECT_TRUE(p().recordedText(QStringLiteral("Sivu 1")).empty());
}

TEST_F(Luettelo, TheFooterRuleStartsAtTheListsLeftEdge)
{
    ASSERT_TRUE(fe_AloitaTulostus());
    p().Print(QStringLiteral("x"));
    // A font unlike the footer's own, so that the checks at the end can tell whether the footer
    // restored it.
    p().setFontSize(10);
    p().setFontBold(true);
    p().clearRecording();
    // The footer takes its distance from the bottom from this shared variable and only the left
    // edge as its argument: the rule is expected at x = 1.0, 3.0 cm above the bottom.
    LuettelonAlareuna = 3.0f;
    TulostaFooter(1.0f);
    const auto viivat = toimet(RecordedOp::Line);
    ASSERT_EQ(viivat.size(), 1u);
    EXPECT_DOUBLE_EQ(viivat[0].x, 1.0);
    EXPECT_NEAR(viivat[0].y, p().ScaleHeight() - 3.0, 1e-9);
    const auto sivu = teksti(QStringLiteral("Sivu 1"));
    ASSERT_TRUE(sivu);
    EXPECT_EQ(sivu->font.size, 14);
    EXPECT_TRUE(sivu->font.italic);
    EXPECT_FALSE(sivu->font.bold);
    // The footer switched to 14 pt italic for its text; the caller's size and upright style must
    // be back afterwards.
    EXPECT_EQ(p().FontSize(), 10);
    EXPECT_FALSE(p().FontItalic());
    // This test started the job itself through fe_AloitaTulostus, so it also has to end it.
    p().EndDoc();
    EXPECT_TRUE(raportit.isEmpty());
}

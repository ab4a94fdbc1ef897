// The record-set report engine on the PDF printer with record sets of a real
// database: what every page holds, where columns and cells stand, the sums,
// the page breaks, the page limit of the statistics, and what a printer
// failure does to a run. KOLVEK_TULOSTE=<folder> keeps the PDF of the long
// report and two of its pages rendered there.

#include "shared/printing/rspaperille.h"

#include "platform/forms/msgbox.h"
#include "platform/jet/database.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/error.h"
#include "platform/runtime/format.h"
#include "shared/database/tietokannat.h"
#include "shared/printing/pdfilmoitus.h"
#include "shared/printing/sarakekoodit.h"
#include "shared/printing/tulostuksenaloitus.h"
#include "shared/values/luvut.h"
#include "support/lapsiohjelma.h"
#include "support/tiedostokoko.h"
#include "support/tulostustesti.h"

#include <QDir>
#include <QRegularExpression>
#include <functional>
#include <memory>
#include <optional>

using namespace kolvek;
using printer::RecordedOp;

namespace {

// Besides being the title passed to the reports, this text is what the tests search the recording
// for, to find a page's heading or count how many were printed.
const QString Otsikko = QStringLiteral("Myynti asiakkaittain");

// The checks read the printer's recording of texts and lines, with page, position and font, rather
// than the PDF itself. Positions are in centimetres from the top left. Errors the engine reports
// are gathered in raportit, so an empty list means that the run went through.
class RsPaperille : public testtuki::TulostusTesti {
protected:
    void SetUp() override
    {
        TulostusTesti::SetUp();
        db = jet::CreateDatabase(yritysKansio() + QStringLiteral("raportti.mdb"), JetKieliasetus);
    }
    void TearDown() override
    {
        db.Close();
        TulostusTesti::TearDown();
    }

    // n rows of a text, an amount (Null on the eighth row) and a date.
    void luoRivit(int n)
    {
        db.Execute(QStringLiteral("CREATE TABLE Rivit (Nimi TEXT(50), Summa DOUBLE, Pvm DATETIME)"));
        // One transaction holds all the inserts, so the rows appear together at the commit.
        jet::Transaction t(db);
        for (int i = 0; i < n; ++i) {
            // Index 7 is the eighth row. Tests that add up the amounts have to leave it out in the
            // same way.
            const vb::Variant summa = i == 7 ? vb::Variant::Null() : vb::Variant(summaRivilla(i));
            db.Execute(QStringLiteral("INSERT INTO Rivit VALUES (?, ?, ?)"),
                       {vb::Variant(QStringLiteral("Rivi %1").arg(i)), summa,
                        vb::Variant::fromDate(vb::DateSerial(2026, 1, 1) + i)});
        }
        t.Commit();
    }
    // Steps of an eighth are exact in a double, and every odd row has a third decimal: row 1 is
    // -289.875. The format 0.00 must round those, so a sum of printed figures can differ from a
    // sum of raw values.
    static double summaRivilla(int i) { return i * 10.125 - 300; }

    // The default query has no ORDER BY. The tests count on the rows coming back in the order
    // luoRivit() inserted them.
    jet::Recordset avaa(const QString& sql = QStringLiteral("SELECT * FROM Rivit"))
    {
        return db.OpenRecordset(sql, jet::dbOpenSnapshot);
    }

    // The height of a row, measured with a letter that rises and one that descends. It follows the
    // font the printer has at the moment of the call, so the tests ask for it after the run.
    static double korkeus() { return p().TextHeight(QStringLiteral("dq")); }

    // Keeps the order of recording, which the tests of the rules depend on when they pick a line
    // by its index.
    static std::vector<RecordedOp> sivulla(RecordedOp::Kind laji, int sivu)
    {
        std::vector<RecordedOp> tulos;
        for (const auto& op : toimet(laji)) {
            if (op.page == sivu)
                tulos.push_back(op);
        }
        return tulos;
    }
    // Every text op of that text.
    static std::vector<RecordedOp> teksti(const QString& t)
    {
        return p().recordedText(t);
    }
    // Fails the test unless the text was printed exactly once, yet still returns an op so that the
    // caller can go on. ASSERT_EQ is not possible here, as it needs a function returning void.
    static RecordedOp ainoa(const QString& t)
    {
        const auto ops = teksti(t);
        EXPECT_EQ(ops.size(), 1u) << t.toStdString();
        return ops.empty() ? RecordedOp() : ops.front();
    }
    // The highest page number found in the recording, 0 when nothing was recorded.
    static int sivuja()
    {
        int n = 0;
        for (const auto& op : p().recorded())
            n = std::max(n, op.page);
        return n;
    }
    // The texts of the row printed at y on the page.
    static QStringList rivilla(int sivu, double y)
    {
        QStringList t;
        for (const auto& op : sivulla(RecordedOp::Text, sivu)) {
            // The cells of a row share their y; the tolerance allows for rounding noise and is far
            // smaller than the step between rows.
            if (std::abs(op.y - y) < 1e-6)
                t << op.text;
        }
        return t;
    }

    // Opened in SetUp() and closed in TearDown(). The record sets taken from it are locals of the
    // test bodies, so they are gone before it closes.
    jet::Database db;
};

} // namespace

TEST_F(RsPaperille, EveryPageHasItsHeadingAndFooterAndTheSumRowFollowsTheLastRow)
{
    // Written before the run, because the date in it is expected at the top right of every page.
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("tulpvm.oma"),
                     "chkTulostetaan = 1\r\ntxtTulostuspaiva = 13.12.2026\r\n");
    luoRivit(120);
    jet::Recordset rs = avaa();
    QString leveydet, koodit;
    se_RsPaperilleEiAlatekstia(rs, Otsikko, QStringLiteral("Jakso 1.1.-31.12.2026"), QString(), QString(),
                               leveydet, koodit, QString(), 10, QString());
    ASSERT_TRUE(raportit.isEmpty());
    ASSERT_EQ(p().jobs().size(), 1u);
    EXPECT_FALSE(p().jobs()[0].killed);
    const int n = p().jobs()[0].pages;
    // Three pages at least, so that a first, a middle and a last page are all looked at.
    ASSERT_GE(n, 3);
    EXPECT_EQ(sivuja(), n);

    // The defaults went into the caller's variables.
    EXPECT_EQ(leveydet, fe_OletusLeveydet(3, p().ScaleWidth()));
    // Three widths, each with a decimal comma, two decimals and a closing semicolon.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^(\\d+,\\d\\d;){3}$")).match(leveydet).hasMatch())
        << leveydet.toStdString();
    // The defaults follow the field types: the text and the date get "v", the DOUBLE gets "0.00".
    EXPECT_EQ(koodit, "v;0.00;v;");
    // The width is read back from the two-decimal text, not computed again, because the columns
    // stand by the rounded figure.
    const float w = float(fe_yleisval(leveydet.section(QLatin1Char(';'), 0, 0)));
    // Left margin 1.5, then the first column, then a gap of 0.1: the left edge of the amount
    // column.
    const double summanAlku = 1.5 + w + 0.1;

    const double h = korkeus();
    for (int sivu = 1; sivu <= n; ++sivu) {
        SCOPED_TRACE(sivu);
        const auto tekstit = sivulla(RecordedOp::Text, sivu);
        // A text missing from the page gives a default op, so the checks on its position fail with
        // a message instead of the test reading past the end.
        const auto etsi = [&](const QString& t) {
            const auto it = std::find_if(tekstit.begin(), tekstit.end(), [&](const RecordedOp& o) { return o.text == t; });
            return it == tekstit.end() ? RecordedOp() : *it;
        };
        const RecordedOp pvm = etsi(QStringLiteral("13.12.2026"));
        // The date is right-aligned, so its end is checked and not its start, which would move
        // with the width of the text.
        EXPECT_NEAR(pvm.x2, 19, 1e-6);
        EXPECT_DOUBLE_EQ(pvm.y, 0);
        const RecordedOp otsikko = etsi(Otsikko);
        EXPECT_DOUBLE_EQ(otsikko.x, 1.5);
        EXPECT_DOUBLE_EQ(otsikko.y, 1.0);
        EXPECT_EQ(otsikko.font.size, 14);
        EXPECT_TRUE(otsikko.font.bold);
        const RecordedOp yritys = etsi(QStringLiteral("Kolvek Testi Oy"));
        EXPECT_DOUBLE_EQ(yritys.x, 1.5);
        EXPECT_GT(yritys.y, otsikko.y);
        EXPECT_EQ(etsi(QStringLiteral("Jakso 1.1.-31.12.2026")).x, 1.5);
        // Headings: the text columns at their start, the amount at its right edge.
        const RecordedOp nimi = etsi(QStringLiteral("Nimi")), summa = etsi(QStringLiteral("Summa")),
                         paiva = etsi(QStringLiteral("Pvm"));
        EXPECT_DOUBLE_EQ(nimi.x, 1.5);
        EXPECT_NEAR(summa.x2, summanAlku + w, 1e-4);
        EXPECT_NEAR(paiva.x, summanAlku + w + 0.1, 1e-4);
        EXPECT_FALSE(nimi.font.bold);
        const RecordedOp sivunumero = etsi(QStringLiteral("Sivu %1").arg(sivu));
        EXPECT_TRUE(sivunumero.font.italic);
        // The midpoint of the text is compared with half the page width, as the number is centred.
        EXPECT_NEAR((sivunumero.x + sivunumero.x2) / 2, p().ScaleWidth() / 2, 1e-4);
        EXPECT_GT(sivunumero.y, p().ScaleHeight() - 2.5);
        // Rules: under the title block, under the headings, the footer's; the
        // closing rule on the last page.
        const auto viivat = sivulla(RecordedOp::Line, sivu);
        EXPECT_EQ(viivat.size(), sivu == n ? 4u : 3u);
        for (const auto& v : viivat) {
            EXPECT_DOUBLE_EQ(v.x, 1.5);
            EXPECT_DOUBLE_EQ(v.x2, p().ScaleWidth());
        }
        EXPECT_TRUE(std::any_of(viivat.begin(), viivat.end(), [](const RecordedOp& v) {
            return std::abs(v.y - (p().ScaleHeight() - 2.5)) < 1e-6;
        }));
        // Rows stay above the footer's rule.
        for (const auto& op : tekstit) {
            if (op.text.startsWith(QLatin1String("Rivi "))) {
                // y is the top of a text, so the row height is added to get its lower edge.
                EXPECT_LT(op.y + h, p().ScaleHeight() - 2.5);
            }
        }
    }

    // Every row once, in order; the Null amount an empty cell.
    double edellinen = -1;
    // y starts over on each page, so a row follows the previous one if it is on a later page or
    // lower down.
    int edellinenSivu = 1;
    double summa = 0;
    for (int i = 0; i < 120; ++i) {
        const RecordedOp r = ainoa(QStringLiteral("Rivi %1").arg(i));
        EXPECT_TRUE(r.page > edellinenSivu || r.y > edellinen) << i;
        edellinen = r.y;
        edellinenSivu = r.page;
        const QStringList rivi = rivilla(r.page, r.y);
        if (i == 7) {
            // The name and the date are left. A Null prints no text at all, not "0,00".
            EXPECT_EQ(rivi.size(), 2) << rivi.join('|').toStdString();
        } else {
            const QString luku = vb::formatNumber(summaRivilla(i), QStringLiteral("0.00"));
            EXPECT_TRUE(rivi.contains(luku)) << i << " " << rivi.join('|').toStdString();
            // The figure as printed is added, not the raw amount, since under the code 0.00 the
            // sum row totals what the reader sees.
            summa += fe_yleisval(luku);
        }
        EXPECT_TRUE(rivi.contains(vb::formatDate(vb::DateSerial(2026, 1, 1) + i, QStringLiteral("d.m.yyyy"))));
    }
    // One sum row, of the printed figures, after the last row.
    const RecordedOp s = ainoa(vb::formatNumber(summa, QStringLiteral("0.00")));
    EXPECT_EQ(s.page, n);
    EXPECT_GT(s.y, edellinen);
    EXPECT_NEAR(s.x2, summanAlku + w, 1e-4);
    // The sum row holds nothing but the sum: no label, and no texts in the other two columns.
    EXPECT_EQ(rivilla(s.page, s.y).size(), 1);
}

TEST_F(RsPaperille, ColumnsStandWhereTheirWidthsPutThem)
{
    db.Execute(QStringLiteral("CREATE TABLE Viisi (A TEXT(10), B TEXT(10), C DOUBLE, D TEXT(10), E TEXT(10))"));
    db.Execute(QStringLiteral("INSERT INTO Viisi VALUES ('a', 'b', 1.5, 'd', 'e')"));
    {
        // Empty widths on five fields: equal columns, and the caller's
        // variable holds them.
        jet::Recordset rs = avaa(QStringLiteral("SELECT * FROM Viisi"));
        QString leveydet, koodit;
        se_RsPaperilleEiAlatekstia(rs, Otsikko, QString(), QString(), QString(), leveydet, koodit, QString(), 10,
                                   QString());
        // The width left after the margin of 1.5 and a gap of 0.1 for each column is shared
        // equally. With five columns 1.5 + 0.5 = 2.0 is taken off before the division.
        const double w = (p().ScaleWidth() - 1.5 - 5 * 0.1) / 5;
        const QString osa = vb::formatNumber(w, QStringLiteral("0.00")) + QLatin1Char(';');
        EXPECT_EQ(leveydet, osa.repeated(5));
        // The columns are placed by the width rounded to two decimals, the same figure that goes
        // into the caller's string, so w itself would be slightly off.
        const double pyoristetty = fe_yleisval(osa.chopped(1));
        // Index 2 is left out: it is the DOUBLE column, which is right-aligned, so its text does
        // not begin at the column's left edge.
        for (int i : {0, 1, 3, 4}) {
            const QString t = QString(QChar('a' + i));
            EXPECT_NEAR(ainoa(t).x, 1.5 + i * (pyoristetty + 0.1), 1e-4) << i;
        }
        EXPECT_EQ(koodit, "v;v;0.00;v;v;");
    }
    {
        // "2;0;3": the middle column hidden, the third at 1.5 + 2 + 0.1.
        p().clearRecording();
        jet::Recordset rs = avaa(QStringLiteral("SELECT A, B, D FROM Viisi"));
        QString leveydet = QStringLiteral("2;0;3"), koodit = QStringLiteral("v;v;v");
        se_RsPaperilleEiAlatekstia(rs, Otsikko, QString(), QString(), QStringLiteral("Eka;Toka;Kolmas"), leveydet,
                                   koodit, QString(), 10, QString());
        // Widths given by the caller come back unchanged, even without the closing semicolon that
        // the defaults have.
        EXPECT_EQ(leveydet, "2;0;3");
        EXPECT_NEAR(ainoa(QStringLiteral("d")).x, 3.6, 1e-5);
        EXPECT_NEAR(ainoa(QStringLiteral("Kolmas")).x, 3.6, 1e-5);
        // A width of 0 drops both the cell and its heading, and takes no gap either, since the
        // third column starts right after 2 + 0.1.
        EXPECT_TRUE(teksti(QStringLiteral("b")).empty());
        EXPECT_TRUE(teksti(QStringLiteral("Toka")).empty());
    }
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(RsPaperille, HeadingItemsAndCodesGiveTheHeadingRow)
{
    db.Execute(QStringLiteral("CREATE TABLE T (A TEXT(10), B DOUBLE, C DOUBLE)"));
    // The second value is made to be too wide for its column of 1, while the ten digits of the
    // first fit in a column of 3.
    db.Execute(QStringLiteral("INSERT INTO T VALUES ('1234567890', 123456789.5, 2)"));
    jet::Recordset rs = avaa(QStringLiteral("SELECT * FROM T"));
    QString leveydet = QStringLiteral("3;1;3"), koodit = QStringLiteral("o;0.00;p");
    se_RsPaperilleEiAlatekstia(rs, Otsikko, QString(), QString(), QStringLiteral("*;;Kolmas"), leveydet, koodit,
                               QString(), 10, QString());
    ASSERT_TRUE(raportit.isEmpty());
    // "*" blank, "" the field's name right-aligned by its code, "p" at the start.
    EXPECT_TRUE(teksti(QStringLiteral("A")).empty());
    // The right edge of the second column: 1.5 + 3 + 0.1 + 1 = 5.6. The third starts a gap later,
    // at 5.7.
    EXPECT_NEAR(ainoa(QStringLiteral("B")).x2, 1.5 + 3 + 0.1 + 1, 1e-4);
    EXPECT_NEAR(ainoa(QStringLiteral("Kolmas")).x, 1.5 + 3 + 0.1 + 1 + 0.1, 1e-4);
    // "o" right-aligned as text; an amount wider than its column starts at
    // its left edge and loses digits at the right.
    EXPECT_NEAR(ainoa(QStringLiteral("1234567890")).x2, 4.5, 1e-4);
    bool leikattu = false;
    for (const auto& op : toimet(RecordedOp::Text)) {
        // How many digits fit depends on the font, so the cut amount is found by its beginning.
        // The first column's text begins with the same digits and has to be excluded.
        if (op.text.startsWith(QLatin1String("1234")) && op.text != QLatin1String("1234567890")) {
            EXPECT_TRUE(QStringLiteral("123456789,50").startsWith(op.text));
            // 4.6 is 1.5 + 3 + 0.1, the left edge of the amount column, and 5.6 is its right edge.
            EXPECT_NEAR(op.x, 4.6, 1e-4);
            EXPECT_LE(op.x2, 5.6 + 1e-6);
            leikattu = true;
        }
    }
    // Without this flag the loop would also pass when no cut amount was printed.
    EXPECT_TRUE(leikattu);
}

TEST_F(RsPaperille, PrintedFiguresAndRawValuesSumByTheirOwnRules)
{
    db.Execute(QStringLiteral("CREATE TABLE T (Arvo DOUBLE)"));
    db.Execute(QStringLiteral("INSERT INTO T VALUES (0.004)"));
    db.Execute(QStringLiteral("INSERT INTO T VALUES (0.004)"));
    db.Execute(QStringLiteral("INSERT INTO T VALUES (NULL)"));
    // The same field is selected twice, so the two columns differ in nothing but their codes.
    // Under "0.00" each 0.004 prints as 0,00 and the sum is 0,00; under "." the raw values add up
    // to 0.008.
    jet::Recordset rs = avaa(QStringLiteral("SELECT Arvo AS Pyoristetty, Arvo AS Tarkka FROM T"));
    QString leveydet = QStringLiteral("3;3"), koodit = QStringLiteral("0.00;.");
    se_RsPaperilleEiAlatekstia(rs, Otsikko, QString(), QString(), QString(), leveydet, koodit, QString(), 10,
                               QString());
    ASSERT_TRUE(raportit.isEmpty());
    // Both rows and the sum row "0,00"; the exact sum under ".".
    EXPECT_EQ(teksti(QStringLiteral("0,00")).size(), 3u);
    // Two and not three, because the Null row prints nothing in this column either.
    EXPECT_EQ(teksti(QStringLiteral("0,004")).size(), 2u);
    // The exact sum is written with a leading blank and a decimal point, unlike the cells above
    // it, which have a decimal comma.
    const RecordedOp tarkka = ainoa(QStringLiteral(" 0.008"));
    EXPECT_NEAR(tarkka.x2, 1.5 + 3 + 0.1 + 3, 1e-4);
    // Both sums stand on one row, each by its own rule.
    EXPECT_EQ(rivilla(tarkka.page, tarkka.y), (QStringList{QStringLiteral("0,00"), QStringLiteral(" 0.008")}));
}

TEST_F(RsPaperille, ASumRowWithoutRoomMovesToANewPageUnderAFreshHeading)
{
    luoRivit(200);
    // How many rows a full first page holds.
    int tayteen = 0;
    {
        // How many rows fit depends on the font's height, so a first run over more rows than a
        // page can hold measures it instead of a fixed number.
        jet::Recordset rs = avaa();
        QString l, k;
        se_RsPaperilleEiAlatekstia(rs, Otsikko, QString(), QString(), QString(), l, k, QString(), 10, QString());
        for (const auto& op : sivulla(RecordedOp::Text, 1))
            tayteen += op.text.startsWith(QLatin1String("Rivi ")) ? 1 : 0;
    }
    // Guards the cases below: with so many rows the Null at index 7 is among those printed in
    // both.
    ASSERT_GT(tayteen, 20);

    // A page filled to its last row leaves no room for the sum row; three rows fewer do. These are
    // the two sides of the page break.
    const struct {
        int riveja;
        bool uudelleSivulle;
    } tapaukset[] = {{tayteen, true}, {tayteen - 3, false}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.riveja);
        p().clearRecording();
        // TOP takes the first rows of the table, so the sum below can be counted from index 0
        // upwards.
        jet::Recordset rs = avaa(QStringLiteral("SELECT TOP %1 * FROM Rivit").arg(t.riveja));
        QString l, k;
        se_RsPaperilleEiAlatekstia(rs, Otsikko, QString(), QString(), QString(), l, k, QString(), 10, QString());
        ASSERT_TRUE(raportit.isEmpty());
        double summa = 0;
        for (int i = 0; i < t.riveja; ++i)
            summa += i == 7 ? 0 : fe_yleisval(vb::formatNumber(summaRivilla(i), QStringLiteral("0.00")));
        const RecordedOp s = ainoa(vb::formatNumber(summa, QStringLiteral("0.00")));
        EXPECT_EQ(s.page, t.uudelleSivulle ? 2 : 1);
        EXPECT_EQ(sivuja(), s.page);
        // On its own page the sum row stands under the heading's rule,
        // with no closing rule over it; at the end of the rows a rule
        // separates it from them.
        const auto viivat = sivulla(RecordedOp::Line, s.page);
        ASSERT_EQ(viivat.size(), t.uudelleSivulle ? 3u : 4u);
        // The last rule on the page is the footer's, so the one before it is the rule above the
        // sum row. Of three rules that is the heading's, of four the closing one.
        EXPECT_LT(viivat[viivat.size() - 2].y, s.y);
        // The same distance is kept under either rule, a fifth of a row's height.
        EXPECT_NEAR(s.y - viivat[viivat.size() - 2].y, 0.2 * korkeus(), 1e-6);
        // One title for each page, so the sum row on page 2 has come with a heading of its own.
        EXPECT_EQ(teksti(Otsikko).size(), size_t(s.page));
        EXPECT_EQ(teksti(QStringLiteral("Sivu 1")).size(), 1u);
    }
}

TEST_F(RsPaperille, ClosingTextsFollowTheSumRowAndEmptyOnesTakeNoLine)
{
    luoRivit(3);
    jet::Recordset rs = avaa();
    QString l, k;
    // Of the three closing texts the first is given and the other two are empty.
    se_RsPaperille(rs, Otsikko, QString(), QString(), QString(), QStringLiteral("B"), QString(), QString(), l, k,
                   QString(), 10, QString());
    ASSERT_TRUE(raportit.isEmpty());
    // The raw amounts -300, -289.875 and -279.75 give -869.625. With halves rounded away from
    // zero, that prints as -869,63, the same as adding the printed -300,00, -289,88 and -279,75.
    const RecordedOp summa = ainoa(vb::formatNumber(summaRivilla(0) + summaRivilla(1) + summaRivilla(2),
                                                    QStringLiteral("0.00")));
    const RecordedOp b = ainoa(QStringLiteral("B"));
    EXPECT_DOUBLE_EQ(b.x, 1.5);
    // The closing text comes 1.1 row heights below the sum row.
    EXPECT_NEAR(b.y - summa.y, 1.1 * korkeus(), 1e-6);
    // Nothing else between the sum row and the footer.
    int alla = 0;
    // The footer's page number is the one other text allowed below the sum row.
    for (const auto& op : toimet(RecordedOp::Text))
        alla += op.y > summa.y && !op.text.isEmpty() && op.text != QLatin1String("B")
                        && !op.text.startsWith(QLatin1String("Sivu"))
                    ? 1
                    : 0;
    EXPECT_EQ(alla, 0);
}

TEST_F(RsPaperille, FontSizeBelowOneIsTenAndTitlesStayFourteenBold)
{
    luoRivit(3);
    // A size of 0 is replaced by 10, while 8 is used as given.
    for (const auto& [koko, odotettu] : {std::pair{0, 10.0}, std::pair{8, 8.0}}) {
        SCOPED_TRACE(koko);
        p().clearRecording();
        jet::Recordset rs = avaa();
        QString l, k;
        se_RsPaperilleEiAlatekstia(rs, Otsikko, QString(), QString(), QString(), l, k, QString(), koko, QString());
        EXPECT_EQ(ainoa(QStringLiteral("Rivi 1")).font.size, odotettu);
        EXPECT_EQ(ainoa(QStringLiteral("Rivi 1")).font.name, "Times New Roman");
        // The column headings and the company's name follow the size of the rows; the title keeps
        // its own.
        EXPECT_EQ(ainoa(QStringLiteral("Summa")).font.size, odotettu);
        EXPECT_EQ(ainoa(QStringLiteral("Kolvek Testi Oy")).font.size, odotettu);
        EXPECT_EQ(ainoa(Otsikko).font.size, 14);
        EXPECT_TRUE(ainoa(Otsikko).font.bold);
        EXPECT_FALSE(ainoa(QStringLiteral("Rivi 1")).font.bold);
    }
    ASSERT_TRUE(raportit.isEmpty());
}

TEST_F(RsPaperille, AnEmptyRecordSetStartsNoJob)
{
    luoRivit(0);
    jet::Recordset rs = avaa();
    QString l, k;
    // The box is expected from the first call alone. The calls after it must leave the count of
    // shown boxes at one.
    forms::seams::expectMessage(QStringLiteral("Ei tulostettavia rivejä."));
    se_RsPaperilleEiAlatekstia(rs, Otsikko, QString(), QString(), QString(), l, k, QString(), 10, QString());
    ASSERT_FALSE(forms::seams::shownBoxes().isEmpty());
    EXPECT_EQ(forms::seams::shownBoxes().last().title, "Tulostus ruudulle");
    EXPECT_EQ(forms::seams::shownBoxes().last().buttons, forms::vbInformation);

    // With the 14th argument nothing at all; the short copy says nothing either.
    se_RsPaperilleEiAlatekstia(rs, Otsikko, QString(), QString(), QString(), l, k, QString(), 10, QString(),
                               vb::Variant());
    se_RsPaperilleSuppeaEiAlatekstia(rs, Otsikko, QString(), QString(), QString(), l, k, QString(), 10, QString());
    EXPECT_EQ(forms::seams::shownBoxes().size(), 1);
    EXPECT_TRUE(p().recorded().empty());
    EXPECT_TRUE(p().jobs().empty());
    EXPECT_FALSE(p().jobOpen());
    // The default widths were not filled in: the run ends before it touches the caller's
    // variables.
    EXPECT_TRUE(l.isEmpty());
}

TEST_F(RsPaperille, TheStatisticsPageLimitEndsTheRowsOnItsLastPageWithTheSums)
{
    luoRivit(200);
    // A global, read by the engine during the run. The engine does not clear it, as checked
    // further down, so the caller has to set it back to 0.
    TilastonSivuraja = 2;
    jet::Recordset rs = avaa();
    QString l, k;
    se_RsPaperilleEiAlatekstia(rs, Otsikko, QString(), QString(), QString(), l, k, QString(), 10, QString());
    ASSERT_TRUE(raportit.isEmpty());
    ASSERT_EQ(p().jobs().size(), 1u);
    EXPECT_EQ(p().jobs()[0].pages, 2);
    EXPECT_EQ(sivuja(), 2);

    // The rows printed run without a gap from the first; the sum row is of
    // them and stands on page 2 under the closing rule, then the footer.
    int riveja = 0;
    double summa = 0, viimeinenY = 0;
    for (int i = 0; i < 200; ++i) {
        const auto ops = teksti(QStringLiteral("Rivi %1").arg(i));
        // Stops at the first row not found. The loop over all the texts below then makes sure that
        // no later row was printed, so this is the end of the rows and not a gap.
        if (ops.empty())
            break;
        ++riveja;
        viimeinenY = ops.front().y;
        summa += i == 7 ? 0 : fe_yleisval(vb::formatNumber(summaRivilla(i), QStringLiteral("0.00")));
    }
    EXPECT_GT(riveja, 60);
    EXPECT_LT(riveja, 200);
    for (const auto& op : toimet(RecordedOp::Text))
        EXPECT_FALSE(op.text.startsWith(QLatin1String("Rivi ")) && op.text.mid(5).toInt() >= riveja) << op.text.toStdString();
    const RecordedOp s = ainoa(vb::formatNumber(summa, QStringLiteral("0.00")));
    EXPECT_EQ(s.page, 2);
    EXPECT_GT(s.y, viimeinenY);
    // The sum row still fits above the footer's rule, so the rows stop early enough on the last
    // page to leave room for it.
    EXPECT_LT(s.y + korkeus(), p().ScaleHeight() - 2.5);
    EXPECT_EQ(ainoa(QStringLiteral("Sivu 2")).page, 2);
    EXPECT_EQ(TilastonSivuraja, 2); // the statistics clear it themselves

    // Without the limit the same report prints every row.
    TilastonSivuraja = 0;
    p().clearRecording();
    // Opened anew, because the limited run stopped partway through the first record set.
    jet::Recordset kaikki = avaa();
    se_RsPaperilleEiAlatekstia(kaikki, Otsikko, QString(), QString(), QString(), l, k, QString(), 10, QString());
    EXPECT_EQ(teksti(QStringLiteral("Rivi 199")).size(), 1u);
    EXPECT_GT(sivuja(), 2);
}

TEST_F(RsPaperille, APrinterThatCannotPrintGivesOneReportAndNothingMore)
{
    luoRivit(120);
    lisaaRikkinainenTulostin(QStringLiteral("Rikki"));
    se_ValitseTulostin(QStringLiteral("Rikki"));
    TulostinValittu = -1; // as in a batch run: the job start keeps the printer chosen
    // Set to something other than the default, so that the check after the run can tell whether
    // the engine put it back.
    forms::setMousePointer(forms::vbHourglass);
    jet::Recordset rs = avaa();
    QString l, k;
    se_RsPaperilleEiAlatekstia(rs, Otsikko, QString(), QString(), QString(), l, k, QString(), 10, QString());
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raportit[0].numero, 482);
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
    EXPECT_FALSE(p().jobOpen());
    // The failure comes before any row is printed, and no job is left behind either open or
    // finished.
    EXPECT_TRUE(p().recordedText(QStringLiteral("Rivi 0")).empty());
    EXPECT_TRUE(p().jobs().empty());
    se_ValitseTulostin(QString());
}

TEST_F(RsPaperille, TheRunStopsWhenThePrimitivesHaveEndedTheJob)
{
    luoRivit(120);
    jet::Recordset rs = avaa();
    // The job dies under the run at row 30, as when a primitive meets a
    // printer error and ends it.
    int siirtoja = 0;
    // The subscription is held in a variable to stay in force through the whole run. The count
    // equals 30 once, so the job is ended a single time.
    auto tilaus = rs.subscribe([&](const jet::RecordsetNotice& n) {
        if (n.change == jet::RecordsetChange::Moved && ++siirtoja == 30) {
            p().KillDoc();
            // The mark goes with KillDoc(): ending the job stops the printing, and the mark
            // records that it broke off.
            se_MerkitseTulostusKatkenneeksi();
        }
    });
    QString l, k;
    se_RsPaperilleEiAlatekstia(rs, Otsikko, QString(), QString(), QString(), l, k, QString(), 10, QString());
    // The engine adds no report of its own when the job has already been marked as broken.
    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_FALSE(p().jobOpen());
    // Row 40 and not 30, as the number of moves need not match the row being printed exactly.
    EXPECT_TRUE(teksti(QStringLiteral("Rivi 40")).empty());
    // The footer of the first page is not printed after the job has ended.
    EXPECT_TRUE(teksti(QStringLiteral("Sivu 1")).empty());
    EXPECT_TRUE(p().jobs().empty() || p().jobs().back().killed);
}

TEST_F(RsPaperille, APrinterErrorAtTheEndOfTheJobIsToldOnceAndRestoresThePointer)
{
    luoRivit(10);
    const QString kansio = tilapaisKansio() + QStringLiteral("katkeava/");
    lisaaTulostin(QStringLiteral("Katkeava"), kansio);
    se_ValitseTulostin(QStringLiteral("Katkeava"));
    TulostinValittu = -1;
    jet::Recordset rs = avaa();
    // The printer goes away while the last row is printed.
    auto tilaus = rs.subscribe([&](const jet::RecordsetNotice& n) {
        // The move past the last row: every row has been read by then, so the failure comes at the
        // end of the job.
        if (n.change == jet::RecordsetChange::Moved && rs.Eof()) {
            // The folder is replaced by a plain file of the same name. With that in the way the
            // folder cannot simply be created again, and the PDF has nowhere to go.
            QDir(kansio).removeRecursively();
            kirjoitaTiedosto(tilapaisKansio() + QStringLiteral("katkeava"), "x");
        }
    });
    forms::setMousePointer(forms::vbHourglass);
    QString l, k;
    se_RsPaperilleEiAlatekstia(rs, Otsikko, QString(), QString(), QString(), l, k, QString(), 10, QString());
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raportit[0].numero, 482);
    EXPECT_EQ(raportit[0].kutsurivi, 2029);
    EXPECT_EQ(raportit[0].moduuli, "euro");
    // The test calls se_RsPaperilleEiAlatekstia, but the report names se_RsPaperille, so the error
    // is told from there.
    EXPECT_EQ(raportit[0].rutiini, "se_RsPaperille");
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
    EXPECT_FALSE(p().jobOpen());
    // The break stays marked after the run, so a caller can ask about it.
    EXPECT_TRUE(fe_TulostusKatkennut());
    se_ValitseTulostin(QString());
}

// A report the disk cannot hold is told as the printer error that says the
// file could not be written, never as a printout saved: the child limits
// its own files' size (the full disk) and prints with the user's PDF box
// on; the control prints without a limit and is told where its file went.
TEST_F(RsPaperille, AReportTheDiskCannotHoldIsToldAsNotWrittenNeverAsSaved)
{
    // The variable does two things: its presence tells the process that it is the child, and its
    // value is the size limit in bytes, with 0 for none.
    const char* const Raja = "KOLVEK_TIEDOSTORAJA";
    // The child runs this same test and takes this branch, while the parent skips to the loop at
    // the end that starts the children.
    if (qEnvironmentVariableIsSet(Raja)) {
        const rlim_t raja = qEnvironmentVariable(Raja).toULongLong();
        luoRivit(40);
        se_KytkePdfIlmoitus();
        if (raja == 0)
            forms::seams::expectMessage(QStringLiteral("Tuloste tallennettiin tiedostoon ") + pdfKansio(), forms::vbNo);
        jet::Recordset rs = avaa();
        QString l, k;
        {
            // The limit lasts just for this block. It is lifted before the checks, so that the
            // test's own output is not held to it.
            std::optional<testtuki::TiedostokokoRaja> taysi;
            if (raja > 0)
                taysi.emplace(raja);
            se_RsPaperilleEiAlatekstia(rs, Otsikko, QString(), QString(), QString(), l, k, QString(), 10, QString());
        }
        // Hidden files are listed too, so that a partly written file under a dotted name would
        // also be found.
        const QStringList tiedostot = QDir(pdfKansio()).entryList(QDir::Files | QDir::Hidden);
        if (raja == 0) {
            EXPECT_EQ(forms::seams::shownBoxes().size(), 1);
            EXPECT_EQ(tiedostot.size(), 1) << tiedostot.join(u' ').toStdString();
            return;
        }
        ASSERT_EQ(raportit.size(), 1);
        EXPECT_EQ(raportit[0].numero, 482);
        // The folder is escaped because a path may hold characters with a meaning in a pattern.
        // The rest of the file's name changes from run to run, so digits and dashes are accepted
        // there.
        const QRegularExpression kuvaus(
            QStringLiteral("^Tulostinvirhe: tiedostoa ")
            + QRegularExpression::escape(QDir::toNativeSeparators(pdfKansio() + QStringLiteral("tuloste-")))
            + QStringLiteral("[0-9-]+\\.pdf ei voitu kirjoittaa, joten tulostetta ei tallennettu\\. "
                             "Levy voi olla täynnä\\.$"));
        EXPECT_TRUE(kuvaus.match(raportit[0].kuvaus).hasMatch()) << raportit[0].kuvaus.toStdString();
        EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
        EXPECT_TRUE(tiedostot.isEmpty()) << tiedostot.join(u' ').toStdString();
        EXPECT_FALSE(p().jobOpen());
        return;
    }
    // The control comes first: it shows that the report and its box work without a limit, so that
    // the failure at 4096 bytes can be put down to the limit.
    for (const int raja : {0, 4096}) {
        SCOPED_TRACE(raja);
        const std::unique_ptr<QProcess> lapsi =
            testtuki::kaynnistaLapsi(testtuki::tamaTesti(), {{QString::fromLatin1(Raja), QString::number(raja)}});
        testtuki::odotaLoppuun(*lapsi);
    }
}

TEST_F(RsPaperille, TheRenderedPagesShowTheReport)
{
    if (!pdfapu::pdftoppmLoytyy())
        GTEST_SKIP() << "pdftoppm is not installed";
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("tulpvm.oma"),
                     "chkTulostetaan = 1\r\ntxtTulostuspaiva = 13.12.2026\r\n");
    luoRivit(120);
    jet::Recordset rs = avaa();
    QString l = QStringLiteral("4;3;3"), k;
    se_RsPaperilleEiAlatekstia(rs, Otsikko, QStringLiteral("Jakso 1.1.-31.12.2026"), QString(),
                               QStringLiteral("Asiakas;Myynti €;Päivä"), l, k, QString(), 10, QString());
    ASSERT_TRUE(raportit.isEmpty());
    const QString pdf = p().lastOutputFile();
    ASSERT_FALSE(pdf.isEmpty());
    const QString kohde = qEnvironmentVariable("KOLVEK_TULOSTE");
    const QString kansio = kohde.isEmpty() ? tilapaisKansio() : kohde + QLatin1Char('/');
    if (!kohde.isEmpty()) {
        QDir().mkpath(kohde);
        // QFile::copy() does not overwrite, so a PDF kept from an earlier run would otherwise stay
        // in place of the new one.
        QFile::remove(kansio + QStringLiteral("rspaperille.pdf"));
        QFile::copy(pdf, kansio + QStringLiteral("rspaperille.pdf"));
    }
    const int n = p().jobs()[0].pages;
    // The first and the last page; the last may be only partly filled, but must have the same
    // heading and footer.
    for (const int sivu : {1, n}) {
        SCOPED_TRACE(sivu);
        const QImage kuva =
            pdfapu::renderoi(pdf, sivu, 100, kansio + QStringLiteral("rspaperille-%1.png").arg(sivu));
        ASSERT_FALSE(kuva.isNull());
        // Ink in the title's band at the top left and in the footer's band.
        const auto mustetta = [&](double yCm, double korkeusCm) {
            int pisteita = 0;
            const double px = 100 / 2.54;
            for (int y = int(yCm * px); y < int((yCm + korkeusCm) * px) && y < kuva.height(); ++y) {
                for (int x = 0; x < kuva.width(); ++x)
                    pisteita += qGray(kuva.pixel(x, y)) < 128 ? 1 : 0;
            }
            return pisteita;
        };
        EXPECT_GT(mustetta(1.0, 1.0), 100);
        // The footer's band on an A4 page 29.7 high: from 27.2, where its rule stands, to 28.7.
        // The threshold is lower than the title's, as the footer has less text.
        EXPECT_GT(mustetta(29.7 - 2.5, 1.5), 50);
    }
}

TEST_F(RsPaperille, EachHeadingReportsAFailureUnderItsOwnNameAndEndsTheJob)
{
    luoRivit(3);
    lisaaRikkinainenTulostin(QStringLiteral("Rikki"));
    QString l = QStringLiteral("3;3;3"), k;
    // The heading routines take different arguments, so each call is wrapped in a function of the
    // record set alone. nimi labels the case in a failure message; rutiini is the name expected in
    // the report.
    const struct {
        const char* nimi;
        std::function<void(jet::Recordset&)> kutsu;
        // Three of the cases share 2031, so this number alone does not tell which heading failed;
        // the routine's name is checked beside it.
        int kutsurivi;
        // The last case is reported under se_RsPaperilleOtsikko, unlike the others, whose reports
        // bear the name of the routine called.
        const char* rutiini;
    } tapaukset[] = {
        {"se_RsPaperilleOtsikko",
         [&](jet::Recordset& rs) { se_RsPaperilleOtsikko(rs, Otsikko, {}, {}, {}, l, k); }, 2031,
         "se_RsPaperilleOtsikko"},
        {"se_RsPaperilleOtsikkoToinen",
         [&](jet::Recordset& rs) { se_RsPaperilleOtsikkoToinen(rs, Otsikko, {}, {}, {}, l, k); }, 20311,
         "se_RsPaperilleOtsikkoToinen"},
        {"se_RsPaperilleOtsikkoEiEnddoc",
         [&](jet::Recordset& rs) { se_RsPaperilleOtsikkoEiEnddoc(rs, Otsikko, {}, {}, {}, l, k); }, 2047,
         "se_RsPaperilleOtsikkoEiEnddoc"},
        {"se_RsPaperilleOtsikko2",
         [&](jet::Recordset& rs) { se_RsPaperilleOtsikko2(rs, Otsikko, {}, {}, {}, l, k, {}, 10, {}); }, 2031,
         "se_RsPaperilleOtsikko2"},
        {"se_RsPaperilleOtsikkoViivoin",
         [&](jet::Recordset& rs) { se_RsPaperilleOtsikkoViivoin(rs, Otsikko, {}, {}, {}, l, k); }, 2031,
         "se_RsPaperilleOtsikko"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // Cleared for each case, or the count of one report would hold for the first case alone.
        raportit.clear();
        se_ValitseTulostin(QStringLiteral("Rikki"));
        // Set again each round, because the failed run before it has put the default pointer back.
        forms::setMousePointer(forms::vbHourglass);
        jet::Recordset rs = avaa();
        t.kutsu(rs);
        ASSERT_EQ(raportit.size(), 1);
        EXPECT_EQ(raportit[0].numero, 482);
        EXPECT_EQ(raportit[0].kutsurivi, t.kutsurivi);
        EXPECT_EQ(raportit[0].moduuli, "euro");
        EXPECT_EQ(raportit[0].rutiini, QString::fromUtf8(t.rutiini));
        EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
        EXPECT_FALSE(p().jobOpen());
        // A caller that goes on printing rows after the heading can learn from this that the job
        // is gone.
        EXPECT_TRUE(fe_TulostusKatkennut());
    }
    se_ValitseTulostin(QString());
}

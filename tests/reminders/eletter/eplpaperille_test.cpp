// The e-letter file on paper: a sheet per letter, lines placed by their
// control and font code, the code page 850 reading of the text.

#include "reminders/eletter/eplpaperille.h"

#include "reminders/eletter/ekirje.h"
#include "support/tulostustesti.h"

#include <cmath>

using namespace kolvek;
using printer::RecordedOp;

namespace {

// Writes small e-letter files, prints them through se_EPLPaperille to a recording printer and
// checks the sheets, positions, fonts and decoded characters that come out. A test first calls
// kirjoita, which saves its letters at epl(), then prints that file and reads the result from
// p().jobs() and the recorded text operations. The recording lives in the printer and not in the
// test, so a test that prints several times clears it between runs.
class EplPaperille : public testtuki::TulostusTesti {
protected:
    QString epl() const { return tilapaisKansio() + QStringLiteral("KIRJEET.EPL"); }

    // A file of the given letters, each a list of print lines.
    void kirjoita(const QList<QStringList>& kirjeet)
    {
        EplTiedosto t(epl());
        t.avaa();
        t.rivi(fe_EPL1(QStringLiteral("123456"), QStringLiteral("abcd"), QStringLiteral("T"), QStringLiteral("1"),
                       QStringLiteral("Testi")));
        for (const QStringList& k : kirjeet) {
            t.rivi(fe_EPLK(QStringLiteral("00100 HELSINKI")));
            t.rivit(k);
        }
        t.valmis();
    }

    // Takes the first recorded text that equals t exactly, so the texts looked up in one test must
    // differ. With no match it records a failure and returns an empty operation, and the test goes
    // on to its other cases.
    static const RecordedOp& teksti(const QString& t)
    {
        // Static because it is returned by reference; a plain local would be gone when the caller
        // reads it.
        static RecordedOp tyhja;
        for (const auto& op : p().recorded()) {
            if (op.kind == RecordedOp::Text && op.text == t)
                return op;
        }
        ADD_FAILURE() << "ei tulostettu: " << t.toStdString();
        return tyhja;
    }
};

QStringList kirje(int n)
{
    // The first character of a print line is its control and the second its font code. The number
    // in the sender and recipient lines tells the letters apart.
    return {QStringLiteral("10Lähettäjä ") + QString::number(n), QStringLiteral(" 0Katu 1"), QStringLiteral("EPL8DEFF"),
            QStringLiteral("20Vastaanottaja ") + QString::number(n), QStringLiteral("50MAKSUMUISTUTUS"),
            QStringLiteral("30Teksti"), QStringLiteral("EPLB128C854123")};
}

} // namespace

TEST_F(EplPaperille, FourLettersGiveThreeSheetsInTestModeAndFourOtherwise)
{
    kirjoita({kirje(1), kirje(2), kirje(3), kirje(4)});
    // Mode and expected sheets: mode 2 stops after three of the four letters, modes 0 and 1 print
    // them all.
    const std::pair<int, int> tapaukset[] = {{2, 3}, {0, 4}, {1, 4}};
    for (auto [tila, sivut] : tapaukset) {
        // Without clearing, the second round would find two jobs, and "Vastaanottaja 4" could come
        // from an earlier round.
        p().clearJobs();
        p().clearRecording();
        se_EPLPaperille(epl(), tila);
        ASSERT_EQ(p().jobs().size(), 1u);
        EXPECT_EQ(p().jobs().front().pages, sivut) << tila;
        EXPECT_EQ(tekstit().contains(QStringLiteral("Vastaanottaja 4")), sivut == 4);
        // Records, form codes and barcode lines are not printed.
        for (const QString& t : tekstit())
            EXPECT_FALSE(t.contains(QStringLiteral("EPL"))) << t.toStdString();
    }
    // The PDF copied is that of the last round, mode 1 with four sheets. QFile::copy does not
    // overwrite, so an earlier picture has to be removed first.
    if (const QString kansio = testtuki::kuvaKansio(QStringLiteral("ekirje")); !kansio.isEmpty())
        QFile::copy(p().jobs().front().file, kansio + QStringLiteral("paperille.pdf"));
}

TEST_F(EplPaperille, LinesArePlacedByTheirControlFromTheFixedLineAndColumnOffset)
{
    // The order matters, as " ", "0" and "-" move one, two and three lines on from the line before
    // and "+" stays on it: 1, 2, 4, 7, 7. The other controls go to a fixed line whatever came
    // before.
    kirjoita({{QStringLiteral("10eka"), QStringLiteral(" 0toka"), QStringLiteral("00kolmas"), QStringLiteral("-0neljas"),
               QStringLiteral("+0samalla"), QStringLiteral("20nimi"), QStringLiteral("50tieto"), QStringLiteral("30runko"),
               QStringLiteral("40maksu"), QStringLiteral("60pankki")}});
    se_EPLPaperille(epl(), 0);
    const double r = 5.0 / 12.0;
    // Columns are counted in widths of the font code 0 type, so the same font is set before
    // measuring. "tieto" at column 47 is then expected at 0.6 + 47 * m.
    p().setFontName(QStringLiteral("Courier New"));
    p().setFontSize(10);
    p().setFontBold(false);
    const double m = p().TextWidth(QStringLiteral("M"));
    struct Tapaus {
        const char* teksti;
        double rivi;
        int sarake;
    };
    const Tapaus tapaukset[] = {{"eka", 1, 8},   {"toka", 2, 8},    {"kolmas", 4, 8}, {"neljas", 7, 8},
                                {"samalla", 7, 8}, {"tieto", 1, 47}, {"nimi", 9, 8},   {"runko", 20, 0},
                                {"maksu", 51, 0}, {"pankki", 57, 6}};
    for (const Tapaus& t : tapaukset) {
        const RecordedOp& op = teksti(QString::fromLatin1(t.teksti));
        EXPECT_EQ(op.scaleMode, printer::vbCentimeters);
        EXPECT_NEAR(op.y, t.rivi * r, 1e-6) << t.teksti;
        EXPECT_NEAR(op.x, 0.6 + t.sarake * m, 1e-6) << t.teksti;
    }
    EXPECT_EQ(p().jobs().front().pages, 1);
}

TEST_F(EplPaperille, FontFollowsTheFontCode)
{
    // Code 7 comes straight after the bold 9 point code 8, which shows that size and boldness do
    // not carry over to the next line.
    kirjoita({{QStringLiteral("30nolla"), QStringLiteral(" 1yksi"), QStringLiteral(" 8kahdeksan"),
               QStringLiteral(" 7seitseman"), QStringLiteral(" 3kolme")}});
    se_EPLPaperille(epl(), 0);
    struct Tapaus {
        const char* teksti;
        double koko;
        bool lihava;
    };
    const Tapaus tapaukset[] = {
        {"nolla", 10, false}, {"yksi", 9, false}, {"kahdeksan", 9, true}, {"seitseman", 10, false}, {"kolme", 10, false}};
    for (const Tapaus& t : tapaukset) {
        const RecordedOp& op = teksti(QString::fromLatin1(t.teksti));
        EXPECT_EQ(op.font.name, QStringLiteral("Courier New")) << t.teksti;
        EXPECT_EQ(op.font.size, t.koko) << t.teksti;
        EXPECT_EQ(op.font.bold, t.lihava) << t.teksti;
        EXPECT_FALSE(op.font.italic) << t.teksti;
    }
}

TEST_F(EplPaperille, TextIsReadAsCodePage850)
{
    // The two blanks at the end are missing from both expected texts, as trailing blanks are not
    // printed.
    const QString sana = QStringLiteral("Äyräpää  ");
    kirjoita({{QStringLiteral("30") + fe_eKirjeKoodaus(sana, eKirjeMerkisto::Ascii),
               QStringLiteral(" 0") + fe_eKirjeKoodaus(sana, eKirjeMerkisto::Iso8559)}});
    se_EPLPaperille(epl(), 0);
    // The ISO text's bytes C4 79 72 E4 70 E4 E4 read in code page 850.
    EXPECT_EQ(tekstit(), QStringList({QStringLiteral("Äyräpää"), QStringLiteral("─yrõpõõ")}));
}

// Record sets into text and CSV files: real tables, real files, the save
// dialog answered through the seams.

#include "shared/output/levylle.h"

#include "platform/forms/commondialog.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/printer/printerobject.h"
#include "platform/runtime/files.h"
#include "platform/runtime/format.h"
#include "platform/runtime/textfile.h"
#include "shared/database/tietokannat.h"
#include "shared/state/ohjelmatila.h"
#include "support/ohjelmatesti.h"
#include "support/tiedostokoko.h"

#include <QFile>

using namespace kolvek;

namespace {

// The routines under test take a CommonDialog, and a dialog control has to sit on a form. This one
// carries nothing else, and dialogi() hands its control to them.
class frmTilasto : public forms::Form {
public:
    forms::CommonDialog* CommonDialog1;
    frmTilasto() : Form(QStringLiteral("frmTilasto"))
    {
        CommonDialog1 = new forms::CommonDialog(this, QStringLiteral("CommonDialog1"));
    }
};

// A file that cannot be opened gives a marker text and not empty bytes, so a comparison with
// QByteArray() also proves that the file exists.
QByteArray lue(const QString& polku)
{
    QFile f(polku);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ei tiedostoa>");
}

// ASSERT_TRUE needs a function returning void, and on failure it leaves this helper alone: the
// calling test goes on. The QFile closes as it goes out of scope, so the bytes are in place when
// the caller continues.
void kirjoita(const QString& polku, const QByteArray& sisalto)
{
    QFile f(polku);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(sisalto);
}

class Levylle : public testtuki::OhjelmaTesti {
protected:
    void SetUp() override
    {
        // The base fixture goes first and the company folders next, since the database below is
        // created in the company folder.
        OhjelmaTesti::SetUp();
        asetaYrityksenKansiot();
        // The text report prints this name as its second line.
        YritysNimi = QStringLiteral("Testi Oy");
        db = jet::CreateDatabase(yritysKansio() + "tilasto.mdb", JetKieliasetus);
        db.Execute(QStringLiteral("CREATE TABLE [Rivit] (Nimi TEXT (255), Summa DOUBLE, Huom TEXT (255))"));
        // The rows are chosen for their edge cases. The backslashes belong to C++: the stored name
        // is a"b, with one quote. Huom is Null.
        db.Execute(QStringLiteral("INSERT INTO [Rivit] VALUES ('a\"b', 12, NULL)"));
        // Two quotes are stored here, which the CSV doubles to four. The Null amount must come out
        // blank and add nothing to a sum.
        db.Execute(QStringLiteral("INSERT INTO [Rivit] VALUES ('c\"\"d', NULL, 'x')"));
        // This name is wider than the column the text report gives it, its ä checks the byte
        // encoding, and the lone semicolon is the CSV's own separator inside a value.
        db.Execute(QStringLiteral("INSERT INTO [Rivit] VALUES ('pitkä nimi joka ei mahdu', 30, ';')"));
    }
    void TearDown() override
    {
        // The database lies in a folder the base fixture provided, so it is closed before the base
        // tears down.
        db.Close();
        OhjelmaTesti::TearDown();
    }
    jet::Recordset avaa(const QString& sql = QStringLiteral("SELECT * FROM [Rivit]"))
    {
        // The query has no ORDER BY; the tests that list rows expect them in the order SetUp
        // inserted them.
        return db.OpenRecordset(sql, jet::dbOpenSnapshot);
    }
    forms::CommonDialog& dialogi() { return *forms::get<frmTilasto>().CommonDialog1; }
    void luoLeveaTaulu()
    {
        QStringList kentat;
        // K0 to K39 make 40 fields, one more than the 39 the text report takes.
        for (int i = 0; i < 40; ++i)
            kentat << QStringLiteral("K%1 TEXT (10)").arg(i);
        db.Execute(QStringLiteral("CREATE TABLE [Levea] (%1)").arg(kentat.join(", ")));
        // One row is enough, but it is needed: an empty set is answered with a message and not
        // with an error report.
        db.Execute(QStringLiteral("INSERT INTO [Levea] (K0) VALUES ('a')"));
    }

    jet::Database db;
};

TEST_F(Levylle, CsvQuotesEveryValueDoublesQuotesAndEndsEveryLineWithASemicolon)
{
    const QString polku = asemaKansio() + "vienti.csv";
    // The answer is queued before the call, because the routine opens its dialog and takes the
    // answer within it.
    forms::seams::nextFile(polku);
    jet::Recordset rs = avaa();
    se_RsLevylleCsv(dialogi(), rs);

    // Headings stand without quotes, values with them, and a Null is an empty pair of quotes. The
    // ä is the single Latin-1 byte e4. The blank after \xe4 also ends the hex escape, which would
    // swallow a following hex digit.
    EXPECT_EQ(lue(polku), QByteArray("Nimi;Summa;Huom;\r\n"
                                     "\"a\"\"b\";\"12\";\"\";\r\n"
                                     "\"c\"\"\"\"d\";\"\";\"x\";\r\n"
                                     "\"pitk\xe4 nimi joka ei mahdu\";\"30\";\";\";\r\n"));
    const auto d = forms::seams::dialogsShown().last();
    EXPECT_EQ(d.kind, "save");
    EXPECT_EQ(d.title, "Tallennetaan csv siirtotiedostoksi");
    EXPECT_EQ(d.filter, "CSV tiedostot (*.csv)|*.csv||");
    EXPECT_EQ(d.initDir, yritysKansio());
    EXPECT_TRUE(raportit.isEmpty());
}

// A spreadsheet opens a cell that begins as a formula as one: such a text
// is written with an apostrophe first; numbers, dates and a text that is a
// negative amount stay as they are.
TEST_F(Levylle, CsvWritesATextASpreadsheetWouldRunAsAFormulaWithALeadingApostrophe)
{
    // Nro only fixes the row order through ORDER BY; it is not among the fields written to the
    // file.
    db.Execute(QStringLiteral("CREATE TABLE [Kaavat] (Nro LONG, Teksti TEXT (255), Summa DOUBLE, Pvm DATETIME)"));
    // Each pair is the stored text and its whole cell. The apostrophe goes inside the quotes, and
    // quotes in the text are still doubled. A leading minus is judged by the rest of the text:
    // -2,50 is an amount and stays, -1+cmd... is not and gets the apostrophe. A lone minus stays
    // as well.
    const QList<std::pair<QString, QByteArray>> tapaukset = {
        {QStringLiteral("=HYPERLINK(\"http://x.example/\";\"Avaa\")"),
         "\"'=HYPERLINK(\"\"http://x.example/\"\";\"\"Avaa\"\")\""},
        {QStringLiteral("+1+cmd|' /C calc'!A0"), "\"'+1+cmd|' /C calc'!A0\""},
        {QStringLiteral("@SUM(1;2)"), "\"'@SUM(1;2)\""},
        {QStringLiteral("-abc"), "\"'-abc\""},
        {QStringLiteral("-1+cmd|' /C calc'!A0"), "\"'-1+cmd|' /C calc'!A0\""},
        {QStringLiteral("\t=1+1"), "\"'\t=1+1\""},
        {QStringLiteral("\r=1+1"), "\"'\r=1+1\""},
        {QStringLiteral("-2,50"), "\"-2,50\""},
        {QStringLiteral("-1 234,50"), "\"-1 234,50\""},
        {QStringLiteral("-"), "\"-\""},
        {QStringLiteral("a=b+c"), "\"a=b+c\""},
        {QStringLiteral("1.2.2024"), "\"1.2.2024\""},
    };
    // Passing the texts as parameters spares them any SQL quoting. Summa and Pvm are left Null,
    // hence the two empty cells after each text below.
    for (int i = 0; i < tapaukset.size(); ++i)
        db.Execute(QStringLiteral("INSERT INTO [Kaavat] (Nro, Teksti) VALUES (?, ?)"),
                   {vb::Variant(i), vb::Variant(tapaukset[i].first)});
    // Nro 99 sorts after the cases, which are numbered 0 to 11, so this row ends the file.
    db.Execute(QStringLiteral("INSERT INTO [Kaavat] (Nro, Summa, Pvm) VALUES (99, -2.5, DateSerial(2024, 2, 1))"));
    const QString polku = asemaKansio() + "kaavat.csv";
    forms::seams::nextFile(polku);
    jet::Recordset rs = avaa(QStringLiteral("SELECT Teksti, Summa, Pvm FROM [Kaavat] ORDER BY Nro"));
    se_RsLevylleCsv(dialogi(), rs);

    QByteArray odotettu = "Teksti;Summa;Pvm;\r\n";
    for (const auto& [teksti, kirjoitettu] : tapaukset)
        odotettu += kirjoitettu + ";\"\";\"\";\r\n";
    // The amount and the date as the set gives them: "-2,5" and the date.
    jet::Recordset luvut = avaa(QStringLiteral("SELECT Summa, Pvm FROM [Kaavat] WHERE Nro = 99"));
    // The expected texts are read from the set itself, so the test does not have to fix how a date
    // or decimal is spelled.
    const QString summa = luvut(0).Value().toString();
    const QString pvm = luvut(1).Value().toString();
    // Without a leading minus here the row would not show that a negative number goes without the
    // apostrophe.
    EXPECT_TRUE(summa.startsWith(u'-')) << summa.toStdString();
    odotettu += "\"\";\"" + summa.toLatin1() + "\";\"" + pvm.toLatin1() + "\";\r\n";
    EXPECT_EQ(lue(polku), odotettu);
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Levylle, CancelledSaveDialogWritesNothing)
{
    const QString csv = asemaKansio() + "vanha.csv";
    kirjoita(csv, "vanha");
    // One queued cancel answers one dialog, so the text report below needs its own.
    forms::seams::nextCancel();
    jet::Recordset rs = avaa();
    se_RsLevylleCsv(dialogi(), rs);
    EXPECT_EQ(lue(csv), QByteArray("vanha"));

    forms::seams::nextCancel();
    QString leveydet, koodit;
    se_RsLevylleTxt(dialogi(), rs, "Otsikko", "", "", "", leveydet, koodit);
    EXPECT_EQ(forms::seams::dialogsShown().last().title, "Tilasto levylle");
    // The text routine fills an empty width list for its caller. After a cancel the list is still
    // empty.
    EXPECT_TRUE(leveydet.isEmpty());
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Levylle, EmptySetGivesItsMessageAndAsksForNoFile)
{
    forms::seams::expectMessage(QStringLiteral("Ei tallennettavia rivejä."));
    jet::Recordset tyhja = avaa(QStringLiteral("SELECT * FROM [Rivit] WHERE Summa > 100"));
    se_RsLevylleCsv(dialogi(), tyhja);

    forms::seams::expectMessage(QStringLiteral("Ei tulostettavia rivejä."));
    QString leveydet, koodit;
    se_RsLevylleTxt(dialogi(), tyhja, "Otsikko", "", "", "", leveydet, koodit);
    // The quiet flag: nothing at all.
    se_RsLevylleTxt(dialogi(), tyhja, "Otsikko", "", "", "", leveydet, koodit, {}, 0, {}, true);

    // Both queued messages must have been used, one by the CSV routine and one by the text
    // routine.
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    const auto laatikot = forms::seams::shownBoxes();
    ASSERT_EQ(laatikot.size(), 2);
    EXPECT_EQ(laatikot[1].title, "Tulostus ruudulle");
    EXPECT_EQ(laatikot[1].buttons, forms::vbInformation);
    // No dialog was shown, so the empty set is noticed before a file is asked for.
    EXPECT_TRUE(forms::seams::dialogsShown().isEmpty());
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Levylle, TextReportShowsOnlyColumnsWithAWidthAndSumsTheNumericCode)
{
    // The report turns widths into characters by the printer's font, so scale mode, font and size
    // are set before anything is measured.
    auto& p = printer::Printer();
    p.setScaleMode(7);
    p.setFontName(QStringLiteral("Times New Roman"));
    p.setFontSize(10);
    const double nolla = p.TextWidth(QStringLiteral("0"));
    // A column gets as many zeros as fit in its width, plus one. If a zero were 0.18 wide, 2 /
    // 0.18 = 11.1 would give 12 characters and 1 / 0.18 = 5.6 would give 6.
    const int l1 = int(2 / nolla) + 1;
    const int l3 = int(1 / nolla) + 1;

    const QString polku = asemaKansio() + "tilasto.txt";
    forms::seams::nextFile(polku);
    jet::Recordset rs = avaa();
    // One width and one code for each field, in field order. Width 0 leaves the second column out
    // of the report altogether.
    QString leveydet = QStringLiteral("2;0;1");
    QString koodit = QStringLiteral("v;v;0.00");
    // The third column's field is Huom (text): use Summa there instead.
    rs = avaa(QStringLiteral("SELECT Nimi, Huom, Summa FROM [Rivit]"));
    se_RsLevylleTxt(dialogi(), rs, "Myynti", "Alku", "", "Nimike;;Euroa", leveydet, koodit);
    ASSERT_TRUE(raportit.isEmpty()) << raportit.front().kuvaus.toStdString();

    // The routine writes the widths back as character counts, with a semicolon after each: 2;0;1
    // becomes 12;0;6; with the figures above.
    EXPECT_EQ(leveydet, QStringLiteral("%1;0;%2;").arg(l1).arg(l3));
    // Each shown column takes its width and one blank after it, so the rule is as long as a row.
    const QString viiva(l1 + 1 + l3 + 1, u'-');
    // The name is cut to its column by the last argument of leftJustified, while the amount is
    // only padded.
    auto rivi = [&](const QString& a, const QString& b) {
        return a.leftJustified(l1, u' ', true) + " " + b.rightJustified(l3, u' ') + " ";
    };
    // The mid(1, 1) of a formatted 0.5 picks out the decimal separator, so the amounts follow the
    // format in use. The sum is 12 + 30 = 42, the Null adding nothing, and it stands under the
    // second shown column.
    const QStringList odotettu{
        "Myynti", "Testi Oy", "Alku", "", viiva, rivi("Nimike", "Euroa"), viiva,
        rivi("a\"b", "12" + vb::formatNumber(0.5, "0.00").mid(1, 1) + "00"),
        rivi("c\"\"d", ""),
        rivi("pitkä nimi joka ei mahdu", "30" + vb::formatNumber(0.5, "0.00").mid(1, 1) + "00"),
        viiva,
        QString(l1 + 1, u' ') + QString("42" + vb::formatNumber(0.5, "0.00").mid(1, 1) + "00").rightJustified(l3, u' ') + " "};
    EXPECT_EQ(vb::readLines(polku), odotettu);
    // The list of lines cannot tell whether the last line was ended, so the raw bytes are checked
    // too.
    EXPECT_TRUE(lue(polku).endsWith("\r\n"));
}

TEST_F(Levylle, MoreThan39FieldsIsReportedBeforeAnyFileIsAskedOrWritten)
{
    luoLeveaTaulu();
    jet::Recordset rs = avaa(QStringLiteral("SELECT * FROM [Levea]"));
    QString leveydet, koodit;
    se_RsLevylleTxt(dialogi(), rs, "Otsikko", "", "", "", leveydet, koodit);
    ASSERT_EQ(raportit.size(), 1);
    // The number tells the reports apart: the whole text report comes under 2037, the piece called
    // below under 3656.
    EXPECT_EQ(raportit[0].kutsurivi, 2037);
    EXPECT_EQ(raportit[0].rutiini, "se_RsLevylleTxt");
    EXPECT_TRUE(forms::seams::dialogsShown().isEmpty());

    const QString polku = asemaKansio() + "patka.txt";
    {
        vb::TextFile f(polku, vb::TextFile::Output);
        se_RsLevylleTxtPatka(f, rs, "", leveydet, koodit);
        // On an error the piece closes the file its caller opened. After a success it stays open,
        // as PiecesWriteIntoTheCallersOpenFile checks.
        EXPECT_FALSE(f.isOpen());
    }
    ASSERT_EQ(raportit.size(), 2);
    EXPECT_EQ(raportit[1].kutsurivi, 3656);
    // The file was created by the opening above and holds nothing: no heading was written before
    // the field count was refused.
    EXPECT_EQ(lue(polku), QByteArray());
}

TEST_F(Levylle, AFullDiskKeepsTheOldFile)
{
    const QString csv = asemaKansio() + "vanha.csv";
    const QString txt = asemaKansio() + "vanha.txt";
    kirjoita(csv, "vanha");
    kirjoita(txt, "vanha");
    jet::Recordset rs = avaa();
    QString leveydet, koodit;
    {
        // The limit holds only inside this block, so the files are read back without it.
        testtuki::TiedostokokoRaja raja(20);
        forms::seams::nextFile(csv);
        se_RsLevylleCsv(dialogi(), rs);
        forms::seams::nextFile(txt);
        se_RsLevylleTxt(dialogi(), rs, "Otsikko", "", "", "", leveydet, koodit);
    }
    // The user chose these very files as targets, yet a write that fails part way leaves their
    // former content whole.
    EXPECT_EQ(lue(csv), QByteArray("vanha"));
    EXPECT_EQ(lue(txt), QByteArray("vanha"));
    ASSERT_EQ(raportit.size(), 2);
    EXPECT_EQ(raportit[0].kutsurivi, 2050);
    EXPECT_EQ(raportit[1].kutsurivi, 2037);
}

TEST_F(Levylle, PiecesWriteIntoTheCallersOpenFile)
{
    const QString polku = asemaKansio() + "osat.txt";
    // One row passes the filter, so the sum line repeats its amount.
    jet::Recordset rs = avaa(QStringLiteral("SELECT Nimi, Summa FROM [Rivit] WHERE Summa = 12"));
    {
        vb::TextFile f(polku, vb::TextFile::Output);
        f.printLine("alku");
        se_RsLevylleCsvPatka(rs, f);
        se_RsLevylleTasa(rs, f, 20);
        // The pieces append after what the caller has written and leave the closing to the caller.
        EXPECT_TRUE(f.isOpen());
    }
    const QString nolla = vb::formatNumber(12, "0.00");
    // The first column has the 20 characters given in the call and the second 15, each followed by
    // a blank: 20 + 1 + 15 + 1 = 37, the same as 16 * 2 + 5.
    const QString viiva(16 * 2 + 5, u'-');
    const QStringList odotettu{"alku",
                               "Nimi;Summa;",
                               "\"12\";\"12\";",
                               viiva,
                               QString("Nimi").rightJustified(20) + " " + QString("Summa").rightJustified(15) + " ",
                               viiva,
                               QString("a\"b").leftJustified(20) + " " + nolla.rightJustified(15) + " ",
                               viiva,
                               QString(21, u' ') + nolla.rightJustified(15) + " "};
    QStringList luettu = vb::readLines(polku);
    // The CSV piece's row: the name as stored.
    ASSERT_EQ(luettu.size(), odotettu.size());
    EXPECT_EQ(luettu[2], "\"a\"\"b\";\"12\";");
    // The row has just been checked by itself; the list's own text is put in its place so that the
    // rest can be compared in one go.
    luettu[2] = odotettu[2];
    EXPECT_EQ(luettu, odotettu);
    EXPECT_TRUE(raportit.isEmpty());
}

} // namespace

namespace {

TEST_F(Levylle, RawSumCodeSumsTheValuesAndFormattingCodesGetNoSum)
{
    const QString polku = asemaKansio() + "koodit.txt";
    forms::seams::nextFile(polku);
    // The same amount under three names shows what each code does to it: the bare value, one
    // decimal and two decimals.
    jet::Recordset rs = avaa(QStringLiteral("SELECT Summa AS A, Summa AS B, Summa AS C FROM [Rivit]"));
    QString leveydet = QStringLiteral("1.5;1.5;1.5");
    QString koodit = QStringLiteral(".;Y;r");
    se_RsLevylleTxt(dialogi(), rs, "T", "", "", "", leveydet, koodit);
    ASSERT_TRUE(raportit.isEmpty());

    const int l = leveydet.section(u';', 0, 0).toInt();
    // The longest amount, 12 with two decimals, takes five characters and must fit in the column.
    ASSERT_GT(l, 5);
    auto rivi = [&](const QString& a, const QString& b, const QString& c) {
        return a.rightJustified(l) + " " + b.rightJustified(l) + " " + c.rightJustified(l) + " ";
    };
    const QStringList luettu = vb::readLines(polku);
    // Title, company name, two blank lines and a rule come before the headings at index 5. Then
    // follow a rule, three rows, a rule and the sums: 12 lines.
    ASSERT_EQ(luettu.size(), 12);
    EXPECT_EQ(luettu[5], rivi("A", "B", "C"));
    EXPECT_EQ(luettu[7], rivi("12", vb::formatNumber(12, "0.0"), vb::formatNumber(12, "0.00")));
    EXPECT_EQ(luettu[8], rivi("", "", ""));
    // Only the first column has a sum; the other two are blank, each with its gap. The blank
    // before 42 makes no difference, as the padding is wider than that.
    EXPECT_EQ(luettu[11], QString(" 42").rightJustified(l) + " " + QString(2 * (l + 1), u' '));
}

TEST_F(Levylle, EmptyWidthAndCodeListsAreFilledInTheCallersVariables)
{
    forms::seams::nextFile(asemaKansio() + "tasan.txt");
    jet::Recordset rs = avaa();
    QString leveydet, koodit;
    se_RsLevylleTxt(dialogi(), rs, "T", "", "", "", leveydet, koodit);
    ASSERT_TRUE(raportit.isEmpty());
    // Empty codes are chosen by field type: v for the two text fields and 0.00 for the Double.
    EXPECT_EQ(koodit, "v;0.00;v;");
    const QStringList l = leveydet.split(u';');
    // The list ends in a semicolon, so three widths split into four parts, the last one empty.
    ASSERT_EQ(l.size(), 4);
    EXPECT_GT(l[0].toInt(), 0);
    EXPECT_EQ(l[0], l[1]);
    EXPECT_EQ(l[1], l[2]);
    EXPECT_EQ(l[3], "");
}

} // namespace

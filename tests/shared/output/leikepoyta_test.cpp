/*
 * Checks copying record sets and tables to the clipboard as tab-separated lines and pasting such
 * text back into a table. The copy tests compare the clipboard text exactly; the paste tests put a
 * text on the clipboard, queue the answer to the question and read the rows from a fresh snapshot.
 * Refused values are expected in a message box and other failures in raportit, with no part of the
 * failed paste stored. The queue of expected boxes has to be filled before the call that shows
 * them.
 */
#include "shared/output/leikepoyta.h"

#include "platform/forms/application.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/jet/field.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "shared/state/ohjelmatila.h"
#include "support/ohjelmatesti.h"

#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace kolvek;

namespace {

class LeikepoytaTesti : public testtuki::OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        db = jet::CreateDatabase(yritysKansio() + QStringLiteral("kortisto.oma"),
                                 QStringLiteral(";LANGID=0x040B;CP=1252;COUNTRY=0"));
        db.Execute(QStringLiteral("CREATE TABLE Kortisto (Nimi TEXT(255), [Summa mk] DOUBLE, Pvm DATETIME, "
                                  "Lkm LONG, Muistio MEMO)"));
    }
    void TearDown() override
    {
        // One test lowers the limit to 40 characters; it is put back here so that later tests do
        // not run under it.
        forms::setClipboardTextLimit(0);
        db.Close();
        OhjelmaTesti::TearDown();
    }
    void lisaaRivi(const vb::Variant& nimi, const vb::Variant& summa)
    {
        db.Execute(QStringLiteral("INSERT INTO Kortisto (Nimi, [Summa mk]) VALUES (?, ?)"), {nimi, summa});
    }
    // The two-column set is what the copy tests read; taulu() below opens the table with its five
    // fields, as a paste target.
    jet::Recordset avaa() { return db.OpenRecordset(QStringLiteral("SELECT Nimi, [Summa mk] FROM Kortisto")); }
    jet::Recordset taulu() { return db.OpenRecordset(QStringLiteral("Kortisto")); }
    // A snapshot walked to its end, then back at its first row.
    jet::Recordset kaikki(const QString& sql)
    {
        jet::Recordset r = db.OpenRecordset(sql, jet::dbOpenSnapshot);
        // An empty set has no last row to go to. The walk to the end is there so that RecordCount
        // covers the whole set and not only the rows visited so far.
        if (!r.Eof()) {
            r.MoveLast();
            r.MoveFirst();
        }
        return r;
    }
    long riveja() { return kaikki(QStringLiteral("SELECT * FROM Kortisto")).RecordCount(); }

    jet::Database db;
};

// The form of the sum line: groups of three digits parted by spaces, and two decimals.
QString euroa(double d)
{
    return vb::Format(vb::Variant(d), QStringLiteral("### ### ##0.00"));
}

} // namespace

TEST_F(LeikepoytaTesti, CopyWritesEveryRowTabSeparatedWithNullAsNothing)
{
    lisaaRivi(QStringLiteral("Aalto"), 12.5);
    lisaaRivi(QStringLiteral("Berg"), vb::Variant::Null());
    jet::Recordset rs = avaa();
    se_RsLeikepoydalle(rs);
    // A Null leaves its place empty but keeps the tab before it, so "Berg\t" still has two
    // columns.
    EXPECT_EQ(forms::clipboardGetText(),
              QStringLiteral("Aalto\t") + vb::CStr(12.5) + QStringLiteral("\r\nBerg\t\r\n"));
    // The set has just been walked by the copy and is not moved back here, so the second routine
    // must find the first row itself.
    EXPECT_EQ(fe_RsStringiksi(rs), forms::clipboardGetText());
}

TEST_F(LeikepoytaTesti, EmptySetTellsSoUnlessQuiet)
{
    jet::Recordset rs = avaa();
    // A known text on the clipboard shows at the end that a copy of an empty set leaves the
    // clipboard alone.
    forms::clipboardSetText(QStringLiteral("ennallaan"));
    forms::seams::expectMessage(QStringLiteral("Ei tulostettavia rivejä."));
    se_RsLeikepoydalle(rs);
    // The quiet call shows no box, so the three calls make two boxes: this one adds none.
    se_RsLeikepoydalle(rs, true);
    forms::seams::expectMessage(QStringLiteral("Ei tulostettavia rivejä."));
    EXPECT_EQ(fe_RsStringiksi(rs), QString());
    const auto laatikot = forms::seams::shownBoxes();
    ASSERT_EQ(laatikot.size(), 2);
    EXPECT_EQ(laatikot[0].title, QStringLiteral("Tulostus ruudulle"));
    EXPECT_EQ(laatikot[0].buttons, forms::vbInformation);
    EXPECT_EQ(laatikot[1].title, QStringLiteral("Kopiointi leikepöydälle"));
    EXPECT_EQ(forms::clipboardGetText(), QStringLiteral("ennallaan"));
}

TEST_F(LeikepoytaTesti, SumCopyHeadsMkColumnsWithTheCompanysUnitAndSumsDoubles)
{
    lisaaRivi(QStringLiteral("Aalto"), 12.5);
    lisaaRivi(QStringLiteral("Berg"), vb::Variant::Null());
    lisaaRivi(QStringLiteral("Cajan"), 1000.25);
    struct Tapaus {
        QString yksikko;
        int vastaus;
        QString otsikko;
    };
    const QString rivit = QStringLiteral("Aalto\t") + vb::CStr(12.5) + QStringLiteral("\r\nBerg\t\r\nCajan\t")
                          + vb::CStr(1000.25) + QStringLiteral("\r\n");
    // Nimi is text and gets no sum, only its tab. Berg's Null adds nothing: 12.5 + 1000.25 =
    // 1012.75.
    const QString summa = QStringLiteral("\t") + euroa(1012.75) + QStringLiteral("\r\n");
    // Yes puts a heading line first, with the mk at the end of a field name replaced by the
    // company's unit; No leaves the heading out. The rows and the sum line are the same in the
    // three cases.
    for (const Tapaus& t : {Tapaus{QStringLiteral("euro"), forms::vbYes, QStringLiteral("Nimi\tSumma euro\r\n")},
                            Tapaus{QStringLiteral("mk"), forms::vbYes, QStringLiteral("Nimi\tSumma mk\r\n")},
                            Tapaus{QStringLiteral("euro"), forms::vbNo, QString()}}) {
        SCOPED_TRACE(t.yksikko.toStdString() + " " + std::to_string(t.vastaus));
        YrityksenRahayksikko = t.yksikko;
        jet::Recordset rs = avaa();
        forms::seams::expectMessage(QStringLiteral("Kopioidaanko myös otsikot?"), t.vastaus);
        se_RsLeikepoydalleSummineen(rs);
        EXPECT_EQ(forms::clipboardGetText(), t.otsikko + rivit + summa);
    }
    const auto laatikot = forms::seams::shownBoxes();
    EXPECT_EQ(laatikot[0].title, QStringLiteral("Kopioidaan leikepöydälle"));
    EXPECT_EQ(laatikot[0].buttons, forms::vbYesNoCancel | forms::vbQuestion);

    forms::clipboardSetText(QStringLiteral("ennallaan"));
    jet::Recordset rs = avaa();
    // Cancel is not the same as No: nothing is copied and the earlier text stays.
    forms::seams::expectMessage(QStringLiteral("Kopioidaanko myös otsikot?"), forms::vbCancel);
    se_RsLeikepoydalleSummineen(rs);
    EXPECT_EQ(forms::clipboardGetText(), QStringLiteral("ennallaan"));
}

TEST_F(LeikepoytaTesti, TransposedCopyPutsEachFieldOnItsOwnLine)
{
    lisaaRivi(QStringLiteral("Aalto"), 2.0);
    lisaaRivi(QStringLiteral("Berg"), vb::Variant::Null());
    jet::Recordset rs = avaa();
    se_RsLeikepoydalle2(rs);
    // Each line starts with the field name, followed by one value per record; Berg's Null at the
    // end leaves a trailing tab.
    EXPECT_EQ(forms::clipboardGetText(),
              QStringLiteral("Nimi\tAalto\tBerg\r\nSumma mk\t") + vb::CStr(2.0) + QStringLiteral("\t\r\n"));
}

TEST_F(LeikepoytaTesti, TableCopyGoesRowByRowAndSaysSo)
{
    forms::seams::expectMessage(QStringLiteral("Myynnit kopioitu leikepöydälle"));
    // The outer list holds columns, so {a, b} and {1, Null} come out as the lines "a, 1" and "b,
    // nothing".
    se_TauLeikepoydalle({{QStringLiteral("a"), QStringLiteral("b")}, {QStringLiteral("1"), vb::Variant::Null()}},
                        QStringLiteral("Myynnit"));
    EXPECT_EQ(forms::clipboardGetText(), QStringLiteral("a\t1\r\nb\t\r\n"));
}

TEST_F(LeikepoytaTesti, TooLongTextCopiesTheCompleteRowsThatFitAndTellsSo)
{
    for (int i = 0; i < 10; ++i)
        lisaaRivi(QStringLiteral("Rivi%1").arg(i), vb::Variant::Null());
    forms::setClipboardTextLimit(40);   // each row is 8 characters: five fit
    jet::Recordset rs = avaa();
    forms::seams::expectMessage(QStringLiteral("Leikepöydälle mahtui vain aineiston alkuosa."));
    se_RsLeikepoydalle(rs);
    // Five rows take 5 x 8 = 40 characters, exactly the limit, so a row that ends on the limit
    // still counts as fitting.
    EXPECT_EQ(forms::clipboardGetText(),
              QStringLiteral("Rivi0\t\r\nRivi1\t\r\nRivi2\t\r\nRivi3\t\r\nRivi4\t\r\n"));
}

TEST_F(LeikepoytaTesti, PasteConvertsEachValueByItsFieldType)
{
    // The date text is made with CStr so that it has the form the program itself writes and reads.
    const QString paiva = vb::CStr(vb::Variant::fromDate(vb::DateSerial(2024, 3, 15)));
    // The second line holds a text longer than its field and words where a number and a date
    // belong. The third is empty. The last has no line end and a sixth value for a table of five
    // fields.
    forms::clipboardSetText(QStringLiteral("Aalto\t12,50\t") + paiva + QStringLiteral("\t7\tpitkä\r\n")
                            + QString(300, QLatin1Char('x')) + QStringLiteral("\tei\tpäivä\t\r\n")
                            + QStringLiteral("\r\n") + QStringLiteral("Viimeinen\t1\t\t\t\tylimääräinen"));
    jet::Recordset rs = taulu();
    forms::seams::expectMessage(QStringLiteral("Haluatko tuoda leikepöydältä aineistoa kortiston jatkeeksi?"), forms::vbYes);
    se_RsLeikepoydalta(rs);
    EXPECT_EQ(forms::seams::shownBoxes().at(0).title, QStringLiteral("Leikepöydältä liittäminen"));

    jet::Recordset r = kaikki(QStringLiteral("SELECT * FROM Kortisto"));
    ASSERT_EQ(r.RecordCount(), 3) << "the empty middle line is passed over";
    r.MoveFirst();
    EXPECT_EQ(r(0).Value(), vb::Variant(QStringLiteral("Aalto")));
    EXPECT_DOUBLE_EQ(vb::CDbl(r(1).Value()), 12.5);
    EXPECT_DOUBLE_EQ(vb::CDbl(r(2).Value()), vb::DateSerial(2024, 3, 15));
    EXPECT_EQ(vb::CDbl(r(3).Value()), 7);
    EXPECT_EQ(r(4).Value(), vb::Variant(QStringLiteral("pitkä")));
    r.MoveNext();
    // The 300 characters are cut to the 255 the field holds, and the row is stored, not refused.
    EXPECT_EQ(vb::CStr(r(0).Value()), QString(255, QLatin1Char('x')));
    EXPECT_TRUE(r(2).Value().isNull()) << "a non-date stays empty";
    r.MoveNext();
    // The value beyond the fifth field is dropped without a message or an error.
    EXPECT_EQ(r(0).Value(), vb::Variant(QStringLiteral("Viimeinen")));
    EXPECT_DOUBLE_EQ(vb::CDbl(r(1).Value()), 1.0);
}

TEST_F(LeikepoytaTesti, PastingACopyAppendsOneRecordPerRow)
{
    lisaaRivi(QStringLiteral("Aalto"), 1.5);
    lisaaRivi(QStringLiteral("B"), vb::Variant::Null());
    jet::Recordset rs = avaa();
    se_RsLeikepoydalle(rs);
    jet::Recordset kohde = taulu();
    // Only the beginning of the question is given here; the full wording is checked in the test of
    // field types above.
    forms::seams::expectMessage(QStringLiteral("Haluatko tuoda"), forms::vbYes);
    se_RsLeikepoydalta(kohde);
    // Two rows were there and the two copied ones are appended, which makes 4. The copied lines
    // have two values, so the other three fields are not given.
    EXPECT_EQ(riveja(), 4);

    forms::seams::expectMessage(QStringLiteral("Haluatko tuoda"), forms::vbNo);
    se_RsLeikepoydalta(kohde);
    EXPECT_EQ(riveja(), 4);
}

TEST_F(LeikepoytaTesti, ALineCutByThe32767CharacterLimitIsLeftOutAndTold)
{
    // The text has no line end, so its single line runs past the limit and no complete line is
    // left to import.
    forms::clipboardSetText(QString(40000, QLatin1Char('m')));
    jet::Recordset rs = taulu();
    forms::seams::expectMessage(QStringLiteral("Haluatko tuoda"), forms::vbYes);
    forms::seams::expectMessage(QStringLiteral("Leikepöydältä tuotiin vain 0 riviä; 1 riviä jäi pois, koska "
                                               "leikepöydän teksti on yli 32 767 merkkiä."));
    se_RsLeikepoydalta(rs);
    EXPECT_EQ(riveja(), 0);
}

TEST_F(LeikepoytaTesti, PasteIntoMemoKeepsALongLineWhole)
{
    // Four tabs skip to Muistio, the fifth field. The first line takes 4 + 32000 + 2 = 32006
    // characters and fits in 32,767; the second would end at 34012, so it is left out whole.
    forms::clipboardSetText(QStringLiteral("\t\t\t\t") + QString(32000, QLatin1Char('m')) + QStringLiteral("\r\n")
                            + QStringLiteral("\t\t\t\t") + QString(2000, QLatin1Char('n')) + QStringLiteral("\r\n"));
    jet::Recordset rs = taulu();
    forms::seams::expectMessage(QStringLiteral("Haluatko tuoda"), forms::vbYes);
    forms::seams::expectMessage(QStringLiteral("Leikepöydältä tuotiin vain 1 riviä; 1 riviä jäi pois"));
    se_RsLeikepoydalta(rs);
    jet::Recordset r = kaikki(QStringLiteral("SELECT Muistio FROM Kortisto"));
    ASSERT_EQ(r.RecordCount(), 1);
    // The cut at 255 characters applies to the text field, not to the memo.
    EXPECT_EQ(vb::CStr(r(0).Value()), QString(32000, QLatin1Char('m')));
}

TEST_F(LeikepoytaTesti, ALongTextImportsWholeLinesOnlyAndTellsHowManyWereLeftOut)
{
    // 1,000 lines of 98 characters: 334 fit whole in 32,767.
    QString teksti;
    for (int i = 0; i < 1000; ++i)
        teksti += QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')) + QString(90, QLatin1Char('x'))
                  + QStringLiteral("\t1\r\n");
    // 334 lines take 32732 characters and 335 would take 32830, so the limit falls inside the line
    // numbered 0334.
    forms::clipboardSetText(teksti);
    jet::Recordset rs = taulu();
    forms::seams::expectMessage(QStringLiteral("Haluatko tuoda"), forms::vbYes);
    forms::seams::expectMessage(QStringLiteral("Leikepöydältä tuotiin vain 334 riviä; 666 riviä jäi pois, koska "
                                               "leikepöydän teksti on yli 32 767 merkkiä."));
    se_RsLeikepoydalta(rs);
    jet::Recordset r = kaikki(QStringLiteral("SELECT Nimi, [Summa mk] FROM Kortisto"));
    ASSERT_EQ(r.RecordCount(), 334);
    for (r.MoveFirst(); !r.Eof(); r.MoveNext()) {
        // The name is 4 digits and 90 letters, 94 in all; a shorter one would mean that part of a
        // cut line had been stored.
        EXPECT_EQ(vb::CStr(r(0).Value()).size(), 94) << vb::CStr(r(0).Value()).toStdString();
        EXPECT_DOUBLE_EQ(vb::CDbl(r(1).Value()), 1.0) << vb::CStr(r(0).Value()).toStdString();
    }
    r.MoveLast();
    // Numbering starts at 0000, so the 334th line is the one numbered 0333.
    EXPECT_TRUE(vb::CStr(r(0).Value()).startsWith(QStringLiteral("0333")));
}

TEST_F(LeikepoytaTesti, EmptyLinesImportNothing)
{
    // Both line ends make a text far past 32,767 characters, yet only the question is expected:
    // empty lines are not told of as left out.
    for (const QString& rivinvaihto : {QStringLiteral("\r\n"), QStringLiteral("\n")}) {
        forms::clipboardSetText(rivinvaihto.repeated(100000));
        jet::Recordset rs = taulu();
        forms::seams::expectMessage(QStringLiteral("Haluatko tuoda"), forms::vbYes);
        se_RsLeikepoydalta(rs);
        EXPECT_EQ(riveja(), 0) << rivinvaihto.size();
    }
}

TEST_F(LeikepoytaTesti, AnImportOfManyLinesIsWrittenInOneTransaction)
{
    QString teksti;
    for (int i = 0; i < 300; ++i)
        teksti += QStringLiteral("Asiakas %1\t%1\r\n").arg(i);
    forms::clipboardSetText(teksti);
    // SQLite counts the committed writes of a file in its header.
    const auto muutoslaskuri = [&] {
        QFile f(yritysKansio() + QStringLiteral("kortisto.oma"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        // The counter is the four bytes at offset 24, most significant first, so 28 bytes are
        // enough to read.
        const QByteArray alku = f.read(28);
        return qFromBigEndian<quint32>(alku.constData() + 24);
    };
    // Taken just before the paste, so the difference covers only what the paste commits.
    const quint32 ennen = muutoslaskuri();
    jet::Recordset rs = taulu();
    forms::seams::expectMessage(QStringLiteral("Haluatko tuoda"), forms::vbYes);
    se_RsLeikepoydalta(rs);
    EXPECT_EQ(riveja(), 300);
    // A commit for each line would raise the counter by about 300; one commit for the whole import
    // raises it by 1.
    EXPECT_EQ(muutoslaskuri() - ennen, 1u);
}

TEST_F(LeikepoytaTesti, PasteCutsALongTextBeforeACharacterItWouldSplit)
{
    // U+1F600 takes two UTF-16 units: at 254 + 2 it does not fit in 255.
    const QString hymy = QString::fromUtf8("\xF0\x9F\x98\x80");
    // In the first line the character would end at unit 256, so it is left out whole and 254 units
    // are stored. In the second, 253 + 2 = 255 fits exactly and only the z is dropped.
    forms::clipboardSetText(QString(254, QLatin1Char('x')) + hymy + QStringLiteral("\r\n")
                            + QString(253, QLatin1Char('y')) + hymy + QStringLiteral("z\r\n"));
    jet::Recordset rs = taulu();
    forms::seams::expectMessage(QStringLiteral("Haluatko tuoda"), forms::vbYes);
    se_RsLeikepoydalta(rs);
    jet::Recordset r = kaikki(QStringLiteral("SELECT Nimi FROM Kortisto"));
    ASSERT_EQ(r.RecordCount(), 2);
    r.MoveFirst();
    EXPECT_EQ(vb::CStr(r(0).Value()), QString(254, QLatin1Char('x')));
    r.MoveNext();
    EXPECT_EQ(vb::CStr(r(0).Value()), QString(253, QLatin1Char('y')) + hymy);
}

TEST_F(LeikepoytaTesti, FillingPasteWritesTheThirdToSixthFieldsOfExistingRecords)
{
    db.Execute(QStringLiteral("CREATE TABLE Tasaus (A TEXT(10), B TEXT(10), C TEXT(10), D TEXT(10), E TEXT(10), "
                              "F TEXT(10), G TEXT(10))"));
    db.Execute(QStringLiteral("INSERT INTO Tasaus (A) VALUES ('1')"));
    db.Execute(QStringLiteral("INSERT INTO Tasaus (A) VALUES ('2')"));
    // The first line has five values for the four fields C to F, and there are three lines for two
    // records: the surplus value and the surplus line must go nowhere.
    forms::clipboardSetText(QStringLiteral("c\td\te\tf\tg\r\nc2\r\nc3\r\n"));
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("Tasaus"));
    // No answer is queued here, since the filling paste asks no question.
    se_RsLeikepoydaltaTasaus(rs);
    // A is outside the fields written, so sorting by it pairs the records with the pasted lines
    // reliably.
    jet::Recordset r = kaikki(QStringLiteral("SELECT * FROM Tasaus ORDER BY A"));
    ASSERT_EQ(r.RecordCount(), 2);
    r.MoveFirst();
    EXPECT_EQ(vb::CStr(r(2).Value()), QStringLiteral("c"));
    EXPECT_EQ(vb::CStr(r(5).Value()), QStringLiteral("f"));
    // G would hold the fifth value, "g", if the paste went past the sixth field.
    EXPECT_TRUE(r(6).Value().isNull());
    r.MoveNext();
    // The second line is shorter than four values; its only value still goes to the third field.
    EXPECT_EQ(vb::CStr(r(2).Value()), QStringLiteral("c2"));
}

TEST_F(LeikepoytaTesti, OneLetterLastLineWithoutLineEndIsAppendedToo)
{
    // The last line is a single character with no line end, the shortest line that still has to be
    // stored.
    forms::clipboardSetText(QStringLiteral("Aalto\r\nB"));
    jet::Recordset rs = taulu();
    forms::seams::expectMessage(QStringLiteral("Haluatko tuoda"), forms::vbYes);
    se_RsLeikepoydalta(rs);
    jet::Recordset r = kaikki(QStringLiteral("SELECT Nimi FROM Kortisto"));
    ASSERT_EQ(r.RecordCount(), 2);
    r.MoveLast();
    EXPECT_EQ(vb::CStr(r(0).Value()), QStringLiteral("B"));
}

TEST_F(LeikepoytaTesti, SecondPasteStepsOverTheAutoNumberField)
{
    db.Execute(QStringLiteral("CREATE TABLE Laskuri (Id COUNTER, Nimi TEXT(20), Maara DOUBLE)"));
    // The text has no value for Id, so its first value must go to Nimi; counted from Id, each
    // value would land one field too early.
    forms::clipboardSetText(QStringLiteral("Aalto\t3\r\n"));
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("Laskuri"));
    forms::seams::expectMessage(QStringLiteral("Haluatko tuoda"), forms::vbYes);
    se_RsLeikepoydalta2(rs);
    jet::Recordset r = kaikki(QStringLiteral("SELECT * FROM Laskuri"));
    ASSERT_EQ(r.RecordCount(), 1);
    EXPECT_EQ(vb::CStr(r(1).Value()), QStringLiteral("Aalto"));
    EXPECT_DOUBLE_EQ(vb::CDbl(r(2).Value()), 3.0);
}

TEST_F(LeikepoytaTesti, PasteIntoAReadOnlySetReportsTheStepAndKeepsTheRowsSaved)
{
    forms::clipboardSetText(QStringLiteral("Aalto\r\n"));
    // A snapshot cannot be written to, so the paste fails on the set itself and not on some value.
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Kortisto"), jet::dbOpenSnapshot);
    forms::seams::expectMessage(QStringLiteral("Haluatko tuoda"), forms::vbYes);
    se_RsLeikepoydalta(rs);
    // This kind of failure goes to raportit; a value or record that the table refuses is told in a
    // message box instead, as the later tests show.
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raportit[0].kutsurivi, 2015);
    EXPECT_EQ(raportit[0].moduuli, QStringLiteral("euro:se_RsLeikepoydalta"));
    EXPECT_TRUE(raportit[0].rutiini.startsWith(QStringLiteral("Rivillä:"))) << raportit[0].rutiini.toStdString();
    EXPECT_EQ(riveja(), 0);
}

// A register's check of the pasted values (the product register's money
// check): a value it refuses is told in a box naming the text's line (empty
// lines counted) and the field, in the error's words, and nothing of the
// paste is stored; the set shows the rows as they are.
TEST_F(LeikepoytaTesti, AValueTheRegisterRefusesIsToldByItsLineAndFieldAndNothingOfThePasteIsStored)
{
    // A row that was there before the paste, to show that undoing the paste takes away only its
    // own rows.
    lisaaRivi(QStringLiteral("Vanha"), 1.0);
    forms::clipboardSetText(QStringLiteral("Aalto\t1\r\n\r\nBerg\t2\r\nCajan\t1e308\r\nDahl\t4\r\n"));
    QStringList nahdyt;
    // Called with the field name and the value's text. It notes what it is given, and refuses a
    // value by raising an error whose text ends up in the box.
    const LiitettavanTarkistus tarkistus = [&](const QString& kentta, const vb::Variant& teksti) {
        nahdyt << kentta + u'=' + vb::CStr(teksti);
        if (kentta == QLatin1String("Summa mk") && vb::CStr(teksti) == QLatin1String("1e308"))
            vb::raise(6, QStringLiteral("Liian suuri luku"));
    };
    jet::Recordset rs = taulu();
    forms::seams::expectMessage(QStringLiteral("Haluatko tuoda"), forms::vbYes);
    // Cajan is the third line with contents but the fourth of the text, because the empty line is
    // counted.
    forms::seams::expectMessage(QStringLiteral("Riviä 4 ei voitu tallentaa (sarake Summa mk): Liian suuri luku.\n"
                                               "Kortistoon ei lisätty yhtään riviä."));
    se_RsLeikepoydalta(rs, tarkistus);
    EXPECT_TRUE(raportit.isEmpty());
    const auto laatikot = forms::seams::shownBoxes();
    ASSERT_EQ(laatikot.size(), 2);
    EXPECT_EQ(laatikot[1].title, QStringLiteral("Leikepöydältä liittäminen"));
    EXPECT_EQ(laatikot[1].buttons, forms::vbExclamation);
    // The check runs line by line and field by field and stops at the refused value: Dahl is never
    // seen. The empty line and the fields a line gives no value for are not passed to it.
    EXPECT_EQ(nahdyt, (QStringList{QStringLiteral("Nimi=Aalto"), QStringLiteral("Summa mk=1"), QStringLiteral("Nimi=Berg"),
                                   QStringLiteral("Summa mk=2"), QStringLiteral("Nimi=Cajan"),
                                   QStringLiteral("Summa mk=1e308")}));
    EXPECT_EQ(riveja(), 1);
    // The same set is used again on purpose: it must not still hold the Aalto and Berg rows that
    // were undone.
    rs.MoveLast();
    EXPECT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(vb::CStr(rs(0).Value()), QStringLiteral("Vanha"));

    // What the check takes is stored.
    forms::clipboardSetText(QStringLiteral("Aalto\t1\r\nBerg\t2\r\n"));
    forms::seams::expectMessage(QStringLiteral("Haluatko tuoda"), forms::vbYes);
    se_RsLeikepoydalta(rs, tarkistus);
    // Vanha and the two pasted rows make 3.
    EXPECT_EQ(riveja(), 3);
}

// An import is stored whole or not at all: a value its field cannot hold
// on the second line (a Long past its range) had left the first stored, and
// the paste made again after mending the text stored it twice.
TEST_F(LeikepoytaTesti, APasteThatFailsHalfWayStoresNothingOfIt)
{
    forms::clipboardSetText(QStringLiteral("Aalto\t1\t\t7\r\nBerg\t2\t\t1e10\r\n"));
    jet::Recordset rs = taulu();
    forms::seams::expectMessage(QStringLiteral("Haluatko tuoda"), forms::vbYes);
    forms::seams::expectMessage(QStringLiteral("Riviä 2 ei voitu tallentaa (sarake Lkm): Ylivuoto.\n"
                                               "Kortistoon ei lisätty yhtään riviä."));
    se_RsLeikepoydalta(rs);
    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_EQ(riveja(), 0);
    // Requery reads the set afresh; with no rows stored it is at its end at once.
    rs.Requery();
    EXPECT_TRUE(rs.Eof());
}

namespace {

// A table with a column of each kind the paste can fail on: the Double,
// the Long and the Integer, and a required code no two rows share.
void luvutTaulu(jet::Database& db)
{
    db.Execute(QStringLiteral("CREATE TABLE Luvut (Nimi TEXT(20), Maara DOUBLE, Lkm LONG, Pieni SHORT, "
                              "Koodi TEXT(5) NOT NULL, Toinen DOUBLE)"));
    // The index is what makes a repeated Koodi a refusal by the table, apart from the NOT NULL
    // that refuses a missing one.
    db.Execute(QStringLiteral("CREATE UNIQUE INDEX Koodit ON Luvut (Koodi)"));
}

QStringList luvut(jet::Database& db)
{
    QStringList tulos;
    // Sorted by Koodi so that two listings can be compared whatever order the rows are stored in;
    // the filling paste can change Koodi, so a lost undo shows here as well.
    jet::Recordset r = db.OpenRecordset(QStringLiteral("SELECT * FROM Luvut ORDER BY Koodi"), jet::dbOpenSnapshot);
    while (!r.Eof()) {
        QStringList rivi;
        for (int i = 0; i < r.Fields().Count(); ++i)
            rivi << (r(i).Value().isNull() ? QStringLiteral("Null") : vb::CStr(r(i).Value()));
        tulos << rivi.join(u'|');
        r.MoveNext();
    }
    return tulos;
}

// 1e400 in digits: past any double however it is read.
const QString Pitka = QStringLiteral("1") + QString(400, u'0');

} // namespace

// A line whose value its column cannot take (a number past any double, a
// whole number past its column's range) or whose record the table refuses
// (a required value missing, a code taken) is refused as a price past the
// money range is: a box naming the line (an empty line counted) and the
// column, in the program's own words, nothing of the paste stored and
// nothing reported. The number reader's overflow had gone to the problem
// window and stored 0, the others to the problem window too.
TEST_F(LeikepoytaTesti, ALineTheTableCannotTakeIsRefusedInABoxNamingItsLineAndColumn)
{
    luvutTaulu(db);
    // Takes the code A1, which one of the cases below then tries to use a second time.
    db.Execute(QStringLiteral("INSERT INTO Luvut (Nimi, Koodi) VALUES ('Vanha', 'A1')"));
    const QString Ylivuoto = QStringLiteral("Ylivuoto.");
    // Several cases lie just outside a range: 32768 is one above the top of a SHORT, and -2 147
    // 483 649, written with spaces between the thousands, is one below the bottom of a LONG. When
    // the table refuses the record as a whole, the expected text names no column.
    const struct {
        int sarake;          // the cell changed on line 3; -1 none
        QString arvo;        // its text; a line ending before the code when "-"
        QString odotettu;    // after "Riviä 3 ei voitu tallentaa"
    } tapaukset[] = {
        {1, QStringLiteral("1e309"), QStringLiteral(" (sarake Maara): ") + Ylivuoto},
        {1, QStringLiteral("-1,5E400"), QStringLiteral(" (sarake Maara): ") + Ylivuoto},
        {1, Pitka, QStringLiteral(" (sarake Maara): ") + Ylivuoto},
        {2, QStringLiteral("1e10"), QStringLiteral(" (sarake Lkm): ") + Ylivuoto},
        {2, QStringLiteral("-2 147 483 649"), QStringLiteral(" (sarake Lkm): ") + Ylivuoto},
        {2, QStringLiteral("1e309"), QStringLiteral(" (sarake Lkm): ") + Ylivuoto},
        {3, QStringLiteral("32768"), QStringLiteral(" (sarake Pieni): ") + Ylivuoto},
        {3, QStringLiteral("-40000"), QStringLiteral(" (sarake Pieni): ") + Ylivuoto},
        {3, Pitka, QStringLiteral(" (sarake Pieni): ") + Ylivuoto},
        {5, QStringLiteral("-1e309"), QStringLiteral(" (sarake Toinen): ") + Ylivuoto},
        {4, QStringLiteral("-"),
         QStringLiteral(": Kenttä 'Koodi' ei voi olla tyhjä (Null), koska se on pakollinen. Anna kenttään arvo.")},
        {4, QStringLiteral("A1"),
         QStringLiteral(": Muutokset eivät onnistuneet, koska ne olisivat tehneet indeksiin, perusavaimeen tai "
                        "suhteeseen kaksi samaa arvoa.")},
    };
    const QStringList ennen = luvut(db);
    // One set serves all the cases, so anything a failed paste left in it would disturb the cases
    // after it.
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("Luvut"));
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.arvo.left(20).toStdString());
        // A line the table would accept; a case changes just one thing in it, so the refusal can
        // come only from that.
        QStringList solut{QStringLiteral("Cajan"), QStringLiteral("2,5"), QStringLiteral("3"), QStringLiteral("4"),
                          QStringLiteral("C3"), QStringLiteral("6")};
        // For "-" the line is cut before the given column: with 4, the values up to Pieni remain
        // and Koodi is missing altogether, not given as empty.
        if (t.arvo == QLatin1String("-"))
            solut = solut.mid(0, t.sarake);
        else
            solut[t.sarake] = t.arvo;
        // Good lines stand on both sides of the faulty one. Aalto must be undone and Dahl must not
        // be stored, and the empty second line makes the faulty one number 3.
        forms::clipboardSetText(QStringLiteral("Aalto\t1\t2\t3\tA2\t4\r\n\r\n") + solut.join(u'\t')
                                + QStringLiteral("\r\nDahl\t1\t2\t3\tA4\t4\r\n"));
        forms::seams::expectMessage(QStringLiteral("Haluatko tuoda"), forms::vbYes);
        const QString viesti = QStringLiteral("Riviä 3 ei voitu tallentaa") + t.odotettu
                             + QStringLiteral("\nKortistoon ei lisätty yhtään riviä.");
        forms::seams::expectMessage(viesti);
        se_RsLeikepoydalta(rs);
        // Both the question and the refusal must have been shown; one left in the queue would mean
        // that a box never came.
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        const auto laatikot = forms::seams::shownBoxes();
        ASSERT_FALSE(laatikot.isEmpty());
        // The whole text is compared, as an expectation can be met by the beginning of a prompt
        // alone.
        EXPECT_EQ(laatikot.last().prompt, viesti);
        EXPECT_EQ(laatikot.last().title, QStringLiteral("Leikepöydältä liittäminen"));
        EXPECT_EQ(laatikot.last().buttons, forms::vbExclamation);
        EXPECT_TRUE(raportit.isEmpty());
        // Emptied so that a report from one case does not fail the ones after it.
        raportit.clear();
        EXPECT_EQ(luvut(db), ennen);
        rs.MoveLast();
        // Only Vanha is left in the set used for the paste, not just in the table.
        EXPECT_EQ(rs.RecordCount(), 1);
    }
    // The same lines within their columns are stored.
    forms::clipboardSetText(QStringLiteral("Aalto\t1e308\t2147483647\t-32768\tA2\t-1e308\r\n"));
    forms::seams::expectMessage(QStringLiteral("Haluatko tuoda"), forms::vbYes);
    se_RsLeikepoydalta(rs);
    // 2147483647 and -32768 are the last values their columns hold, and 1e308 is still within a
    // double, so the refusals above begin where they should.
    EXPECT_EQ(luvut(db), (QStringList{QStringLiteral("Vanha|Null|Null|Null|A1|Null"),
                                      QStringLiteral("Aalto|") + vb::CStr(1e308)
                                          + QStringLiteral("|2147483647|-32768|A2|") + vb::CStr(-1e308)}));
}

// The filling paste into existing rows alike: a value its column cannot take
// or a record the table refuses changes no row, told in a box.
TEST_F(LeikepoytaTesti, AFillingPasteTheTableCannotTakeChangesNoRowAndIsToldInABox)
{
    luvutTaulu(db);
    // Three rows, as many as the longest text below has lines, so no line is passed over for want
    // of a record.
    for (const char* koodi : {"A1", "A2", "A3"})
        db.Execute(QStringLiteral("INSERT INTO Luvut (Nimi, Koodi) VALUES ('Vanha', ?)"),
                   {vb::Variant(QString::fromLatin1(koodi))});
    // The third to sixth fields: Lkm, Pieni, Koodi, Toinen.
    const struct {
        const char* teksti;
        const char* odotettu;
    } tapaukset[] = {
        {"1\t2\tB1\t3\r\n1e10\t2\tB2\t3\r\n", "Riviä 2 ei voitu tallentaa (sarake Lkm): Ylivuoto."},
        {"1\t1e309\tB1\t3\r\n", "Riviä 1 ei voitu tallentaa (sarake Pieni): Ylivuoto."},
        {"1\t2\tB1\t3\r\n1\t2\tB2\t3\r\n1\t2\tB3\t1e999\r\n", "Riviä 3 ei voitu tallentaa (sarake Toinen): Ylivuoto."},
        {"1\t2\tB1\t3\r\n1\t2\tB1\t3\r\n",
         "Riviä 2 ei voitu tallentaa: Muutokset eivät onnistuneet, koska ne olisivat tehneet indeksiin, "
         "perusavaimeen tai suhteeseen kaksi samaa arvoa."},
    };
    const QStringList ennen = luvut(db);
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("Luvut"));
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.teksti);
        forms::clipboardSetText(QString::fromLatin1(t.teksti));
        // The closing sentence differs from that of the appending paste: here rows would have been
        // changed, not added.
        const QString viesti = QString::fromUtf8(t.odotettu) + QStringLiteral("\nKortistossa ei muutettu yhtään riviä.");
        forms::seams::expectMessage(viesti);
        // The list of shown boxes grows from case to case, so its length before the call marks
        // where this case's boxes begin.
        const qsizetype alku = forms::seams::shownBoxes().size();
        se_RsLeikepoydaltaTasaus(rs);
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        const auto laatikot = forms::seams::shownBoxes().mid(alku);
        // Exactly one box: the refusal, with no question before it and no second box for the rows
        // undone.
        EXPECT_EQ(laatikot.size(), 1);
        for (const auto& l : laatikot) {
            EXPECT_EQ(l.prompt, viesti);
            EXPECT_EQ(l.title, QStringLiteral("Leikepöydältä liittäminen"));
            EXPECT_EQ(l.buttons, forms::vbExclamation);
        }
        EXPECT_TRUE(raportit.isEmpty());
        raportit.clear();
        // Compared with the rows as they were before the first case, so a change left by an
        // earlier case would show too.
        EXPECT_EQ(luvut(db), ennen);
    }
}

// Writing rows through a record set: texts reach the file as they would
// through a statement, and a loop of writes stays right when the fields
// written change or the kept statements are let go.

#include "daotesti.h"

using namespace daotesti;
using jet::Recordset;
using vb::Variant;

namespace {

// Writes rows through one open Recordset with AddNew or Edit, field assignments and Update, then
// reads them back through a fresh snapshot and compares the texts. The fixture starts each test
// with an Asiakkaat table that has no rows, so the expected lists name just what the test wrote.
// The tests keep the same set open through changing field lists and through hundreds of other
// statements, and a statement with bound parameters serves as the measure for texts.
class Kirjoitus : public DaoTesti {
protected:
    void SetUp() override
    {
        DaoTesti::SetUp();
        asiakkaat({});
    }

    // Every row as "Numero|Nimi|Summa|Muistio" in insertion order.
    QStringList rivit()
    {
        QStringList out;
        // A new snapshot reads the table itself, so the result does not depend on the position or
        // the pending edit of the set under test.
        Recordset rs = db.OpenRecordset(QStringLiteral("Asiakkaat"), jet::dbOpenSnapshot);
        while (!rs.Eof()) {
            QStringList kentat;
            for (const char* k : {"Numero", "Nimi", "Summa", "Muistio"})
                kentat << rs(QString::fromLatin1(k)).Value().toStringOr(QStringLiteral("<Null>"));
            out << kentat.join(QLatin1Char('|'));
            rs.MoveNext();
        }
        return out;
    }
};

} // namespace

TEST_F(Kirjoitus, TextsReadBackAsTheSameStatementWithParametersStoresThem)
{
    // The two halves of a surrogate pair. Alone, neither is valid UTF-16, so there is no proper
    // UTF-8 form to expect for it.
    const QChar yksinainenYla(char16_t(0xD83D)), yksinainenAla(char16_t(0xDE00));
    const QString tekstit[] = {
        QString(),
        QStringLiteral("Asiakas 12"),
        QStringLiteral("Äijä öljyää åkea"),
        QStringLiteral("20 € ja ½ ¤"),
        QStringLiteral("emoji \U0001F600 ja \U00010348 loppu"),
        QStringLiteral("alku ") + yksinainenYla + QStringLiteral(" loppu"),
        QStringLiteral("loppuu ") + yksinainenAla,
        QString(yksinainenYla),
        QString(300, QChar(u'ж')) + QStringLiteral("\u0800\uFFFD\uFFFF"),
    };
    Recordset rs = db.OpenRecordset(QStringLiteral("Asiakkaat"));
    int n = 0;
    for (const QString& t : tekstit) {
        SCOPED_TRACE(n);
        const QString numero = QString::number(++n);
        // Row L is the measure: rows A and E, written through the set, must read back as this one
        // does.
        db.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Muistio) VALUES (?, ?)"),
                   {QStringLiteral("L") + numero, t});
        rs.AddNew();
        rs(QStringLiteral("Numero")) = QStringLiteral("A") + numero;
        rs(QStringLiteral("Muistio")) = t;
        rs.Update();
        // The same text written over another by Edit.
        rs.AddNew();
        rs(QStringLiteral("Numero")) = QStringLiteral("E") + numero;
        rs(QStringLiteral("Muistio")) = QStringLiteral("vanha");
        rs.Update();
        // AddNew leaves the position where it was, so the set must move to the row just added
        // before Edit can change it.
        rs.MoveLast();
        rs.Edit();
        rs(QStringLiteral("Muistio")) = t;
        rs.Update();

        Recordset luettu = db.OpenRecordset(
            QStringLiteral("SELECT Numero, Muistio FROM Asiakkaat WHERE Numero IN ('L%1', 'A%1', 'E%1') ORDER BY Numero")
                .arg(numero),
            jet::dbOpenSnapshot);
        // Sorted by Numero the rows come as A, E, L, hence places 0, 1 and 2 below.
        QStringList arvot;
        while (!luettu.Eof()) {
            arvot << luettu(1).Value().toStringOr(QStringLiteral("<Null>"));
            luettu.MoveNext();
        }
        ASSERT_EQ(arvot.size(), 3);
        EXPECT_EQ(arvot.at(0), arvot.at(2)) << "AddNew";
        EXPECT_EQ(arvot.at(1), arvot.at(2)) << "Edit";
        // A text with a lone surrogate need only match the statement's row; other texts must also
        // equal the original.
        if (!t.contains(yksinainenYla) && !t.contains(yksinainenAla)) {
            EXPECT_EQ(arvot.at(2), t);
        }
    }
}

TEST_F(Kirjoitus, EachRowStoresTheFieldsWrittenForItWhenTheyChangeFromRowToRow)
{
    Recordset rs = db.OpenRecordset(QStringLiteral("Asiakkaat"));
    struct Rivi {
        QStringList kentat;   // written in this order
        QStringList arvot;
    };
    const Rivi kirjoitukset[] = {
        {{"Numero", "Nimi"}, {"1", "Eka"}},
        {{"Numero", "Nimi"}, {"2", "Toka"}},
        {{"Summa"}, {"3,5"}},
        {{}, {}},
        {{"Nimi", "Numero", "Muistio"}, {"Neljäs", "4", "muistio"}},
        {{"Numero", "Nimi"}, {"5", "Viides"}},
        {{"Nimi", "Nimi"}, {"ohitettu", "Kuudes"}},   // the last assignment wins
    };
    for (const Rivi& r : kirjoitukset) {
        rs.AddNew();
        // Assignments run in list order, so the pair Nimi, Nimi ends as "Kuudes" and that row's
        // Numero stays Null.
        for (int k = 0; k < r.kentat.size(); ++k)
            rs(r.kentat.at(k)) = r.arvot.at(k);
        rs.Update();
    }
    const QStringList odotus = {
        QStringLiteral("1|Eka|<Null>|<Null>"),          QStringLiteral("2|Toka|<Null>|<Null>"),
        QStringLiteral("<Null>|<Null>|3,5|<Null>"),     QStringLiteral("<Null>|<Null>|<Null>|<Null>"),
        QStringLiteral("4|Neljäs|<Null>|muistio"),      QStringLiteral("5|Viides|<Null>|<Null>"),
        QStringLiteral("<Null>|Kuudes|<Null>|<Null>"),
    };
    EXPECT_EQ(rivit(), odotus);

    // Edits alternating between fields touch only what was written.
    rs.MoveFirst();
    // Rows one to four get Nimi N0, Summa 1, Nimi N2 and Summa 3. The third row's 3,5 must survive
    // its Nimi edit.
    for (int i = 0; i < 4; ++i) {
        rs.Edit();
        if (i % 2 == 0)
            rs(QStringLiteral("Nimi")) = QStringLiteral("N%1").arg(i);
        else
            rs(QStringLiteral("Summa")) = i;
        rs.Update();
        rs.MoveNext();
    }
    rs.MoveFirst();
    rs.Edit();
    rs.Update();   // nothing written: nothing changes
    const QStringList muokattu = rivit();
    EXPECT_EQ(muokattu.mid(0, 4), (QStringList{QStringLiteral("1|N0|<Null>|<Null>"), QStringLiteral("2|Toka|1|<Null>"),
                                               QStringLiteral("<Null>|N2|3,5|<Null>"),
                                               QStringLiteral("<Null>|<Null>|3|<Null>")}));
    EXPECT_EQ(muokattu.mid(4), odotus.mid(4));
}

TEST_F(Kirjoitus, WritesGoOnAfterManyOtherStatementsHaveBeenPrepared)
{
    Recordset rs = db.OpenRecordset(QStringLiteral("Asiakkaat"));
    auto lisaa = [&](int i) {
        rs.AddNew();
        rs(QStringLiteral("Numero")) = QString::number(i);
        rs(QStringLiteral("Nimi")) = QStringLiteral("Rivi %1").arg(i);
        rs.Update();
    };
    lisaa(1);
    rs.MoveFirst();
    rs.Edit();
    rs(QStringLiteral("Summa")) = 1.5;
    rs.Update();
    // More different statements than are kept prepared at once.
    for (int i = 0; i < 400; ++i) {
        // lisaa leaves Maara unset, so no value from 0 to 399 matches, and each value makes a
        // different statement text.
        Recordset muu = db.OpenRecordset(QStringLiteral("SELECT Nimi FROM Asiakkaat WHERE Maara = %1").arg(i),
                                         jet::dbOpenSnapshot);
        EXPECT_TRUE(muu.Eof());
    }
    // The same two kinds of write as before the loop, a new row with Numero and Nimi and an edit
    // of Summa, must still work on the same set.
    lisaa(2);
    rs.MoveFirst();
    rs.Edit();
    rs(QStringLiteral("Summa")) = 2.5;
    rs.Update();
    EXPECT_EQ(rivit(), (QStringList{QStringLiteral("1|Rivi 1|2,5|<Null>"), QStringLiteral("2|Rivi 2|<Null>|<Null>")}));
}

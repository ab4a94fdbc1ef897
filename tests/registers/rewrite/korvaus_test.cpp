// The replace routines on a real table of every field type they serve:
// whole values only, case ignored, an empty old value matching Null too,
// typed values quoted or checked numbers, an old value of no card finding
// nothing, and a new value the field cannot take reported with nothing
// changed; the dialog's check of the new value agreeing with them.

#include "registers/rewrite/korvaus.h"

#include "platform/jet/constants.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/runtime/numbers.h"
#include "shared/database/tietokannat.h"
#include "shared/state/ohjelmatila.h"
#include "support/ohjelmatesti.h"

using namespace kolvek;

namespace {

using Korvaaja = void (*)(const QString&, const QString&, const QString&, const QString&, const QString&);

// Both helpers open the file by its path and close it again, so no connection of the fixture is
// left open while a routine under test works on the same path. A case runs as taulu, the routine,
// then arvot, and the two helpers share the "<Null>" marker so that the lists before and after can
// be compared directly.
class Korvaus : public testtuki::OhjelmaTesti {
protected:
    // A table of one column of the type, one row a value ("<Null>" is Null).
    QString taulu(const QString& tyyppi, const QStringList& arvot)
    {
        // The counter gives each call a file of its own, korvaus1.mdb, korvaus2.mdb and so on,
        // because one test builds many tables in the same company folder.
        const QString polku = yritysKansio() + QStringLiteral("korvaus%1.mdb").arg(++m_tauluja);
        jet::Database db = jet::CreateDatabase(polku, JetKieliasetus);
        // A column type cannot be a parameter, so it is joined into the statement. The blank in
        // [Arvo x] makes every routine cope with a field name that needs brackets.
        db.Execute(QStringLiteral("CREATE TABLE [Kortit] (Jarjestys LONG, [Arvo x] ") + tyyppi + u')');
        // The values go in as parameters, so "O'Brien" needs no quoting here and the database
        // converts the text to the column's type. An empty string stays an empty string; the
        // marker alone becomes Null.
        for (int i = 0; i < arvot.size(); ++i)
            db.Execute(QStringLiteral("INSERT INTO Kortit (Jarjestys, [Arvo x]) VALUES (?, ?)"),
                       {i, arvot[i] == QLatin1String("<Null>") ? vb::Variant::Null() : vb::Variant(arvot[i])});
        db.Close();
        return polku;
    }

    // Returns the column as texts, in the order the rows were inserted. Numbers come back with a
    // decimal comma whatever form they were given in, which is why the expected lists have "2,25"
    // although a row was inserted as "1234.5".
    static QStringList arvot(const QString& polku)
    {
        jet::Database db = jet::OpenDatabase(polku);
        // Without the ORDER BY the database may return rows in any order, and the comparison by
        // position would mean nothing.
        jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT [Arvo x] FROM Kortit ORDER BY Jarjestys"),
                                             jet::dbOpenSnapshot);
        QStringList r;
        for (; !rs.Eof(); rs.MoveNext()) {
            const vb::Variant v = rs.Fields().Item(0).Value();
            // Null gets its own text so that it cannot pass for an empty string: the first text
            // case expects both, side by side, to survive.
            r << (v.isNull() ? QStringLiteral("<Null>") : vb::CStr(v));
        }
        rs.Close();
        db.Close();
        return r;
    }

private:
    int m_tauluja = 0;
};

} // namespace

TEST_F(Korvaus, EachRoutineReplacesWholeValuesOnlyAndRefusesANewValueThatIsNoValueOfTheField)
{
    // ennen and jalkeen list the same rows in the same order. For a refused new value, or an old
    // value that matches nothing, the two are equal, which is how "nothing changed" is proved.
    struct Tapaus {
        const char* nimi;
        Korvaaja rutiini;
        const char* tyyppi;
        QStringList ennen;
        const char* vanha;
        const char* uusi;
        QStringList jalkeen;
        int raportti; // the call site of the report, 0 when none
    };
    // The cases go in pairs of intent: what a typed value should match, and what it must not be
    // able to do. "1 234,5" finds the stored 1234.5, while "1 OR 1 = 1" as an old value changes no
    // row and raises no report. The same kind of text as a new value is reported instead. An empty
    // old value matches Null in each type tried, and zero as well in a double.
    const QList<Tapaus> tapaukset = {
        {"text, case ignored", &se_RsMuutaString, "TEXT (50)", {"OY", "oy", "Oy Ab", "<Null>", ""}, "oy", "Oy",
         {"Oy", "Oy", "Oy Ab", "<Null>", ""}, 0},
        {"text, empty old", &se_RsMuutaString, "TEXT (50)", {"a", "", "<Null>"}, "", "x", {"a", "x", "x"}, 0},
        {"text, apostrophes", &se_RsMuutaString, "TEXT (50)", {"O'Brien", "Brien", "O"}, "O'Brien", "O'Neil",
         {"O'Neil", "Brien", "O"}, 0},
        {"text, a condition typed", &se_RsMuutaString, "TEXT (50)", {"a", "b"}, "x' OR 'a' = 'a", "y", {"a", "b"}, 0},
        {"text, a statement typed", &se_RsMuutaString, "TEXT (50)", {"a", "b"}, "a", "z'; DELETE * FROM Kortit; '",
         {"z'; DELETE * FROM Kortit; '", "b"}, 0},
        {"memo", &se_RsMuutaString, "MEMO", {"Muistio", "muistio 2"}, "MUISTIO", "Uusi", {"Uusi", "muistio 2"}, 0},
        {"integer", &se_RsMuutaInteger, "SHORT", {"1", "2", "2"}, "2", "5", {"1", "5", "5"}, 0},
        {"long, negative", &se_RsMuutaInteger, "LONG", {"-7", "70000"}, "-7", "70001", {"70001", "70000"}, 0},
        {"integer, empty old is Null", &se_RsMuutaInteger, "SHORT", {"1", "<Null>"}, "", "5", {"1", "5"}, 0},
        {"integer, empty new is Null", &se_RsMuutaInteger, "SHORT", {"1", "2"}, "1", "", {"<Null>", "2"}, 0},
        {"integer, a condition typed as old", &se_RsMuutaInteger, "SHORT", {"1", "2"}, "1 OR 1 = 1", "5", {"1", "2"},
         0},
        {"integer, a condition typed as new", &se_RsMuutaInteger, "SHORT", {"1", "2"}, "1", "5 WHERE 1 = 1",
         {"1", "2"}, 8285},
        {"integer, a text", &se_RsMuutaInteger, "LONG", {"1", "2"}, "1", "[Jarjestys]", {"1", "2"}, 8285},
        {"double, comma and blanks", &se_RsMuutaDouble, "DOUBLE", {"1234.5", "3"}, "1 234,5", "2,25", {"2,25", "3"},
         0},
        {"double, empty old is zero and Null", &se_RsMuutaDouble, "DOUBLE", {"0", "<Null>", "3"}, "", "7",
         {"7", "7", "3"}, 0},
        {"double, a text as old", &se_RsMuutaDouble, "DOUBLE", {"1", "2"}, "abc", "5", {"1", "2"}, 0},
        {"double, a text as new", &se_RsMuutaDouble, "DOUBLE", {"1", "2"}, "1", "abc", {"1", "2"}, 9285},
        {"double, another field", &se_RsMuutaDouble, "DOUBLE", {"1", "2"}, "1", "[Jarjestys]", {"1", "2"}, 9285},
        {"date", &se_RsMuutaDate, "DATETIME", {"1.2.2024", "2.2.2024"}, "1.2.2024", "3.4.2025",
         {"3.4.2025", "2.2.2024"}, 0},
        {"date, a condition typed as old", &se_RsMuutaDate, "DATETIME", {"1.2.2024", "2.2.2024"},
         "1.2.2024') OR ('1' = '1", "3.4.2025", {"1.2.2024", "2.2.2024"}, 0},
        {"date, a condition typed as new", &se_RsMuutaDate, "DATETIME", {"1.2.2024", "2.2.2024"}, "1.2.2024",
         "3.4.2025') OR ('1' = '1", {"1.2.2024", "2.2.2024"}, 8284},
        {"date, empty old is Null", &se_RsMuutaDate, "DATETIME", {"1.2.2024", "<Null>"}, "", "3.4.2025",
         {"1.2.2024", "3.4.2025"}, 0},
        {"date, empty new is Null", &se_RsMuutaDate, "DATETIME", {"1.2.2024", "2.2.2024"}, "1.2.2024", "",
         {"<Null>", "2.2.2024"}, 0},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // A new table for each case keeps one replacement from changing the starting values of the
        // next.
        const QString polku = taulu(QString::fromLatin1(t.tyyppi), t.ennen);
        t.rutiini(polku, QStringLiteral("Kortit"), QStringLiteral("Arvo x"), QString::fromUtf8(t.vanha),
                  QString::fromUtf8(t.uusi));
        EXPECT_EQ(arvot(polku), t.jalkeen);
        if (t.raportti) {
            EXPECT_EQ(raportit.size(), 1);
            // A loop rather than an index: if no report came, the count above fails and the loop
            // simply has nothing to visit.
            for (const Virheraportti& r : raportit) {
                // The number tells which routine reported: 8285 for integers, 9285 for doubles,
                // 8284 for dates.
                EXPECT_EQ(r.kutsurivi, t.raportti);
                EXPECT_EQ(r.moduuli, QStringLiteral("euro.bas"));
            }
        } else {
            EXPECT_TRUE(raportit.isEmpty());
        }
        // The list lives as long as the fixture, so a report left here would fail the next case
        // that expects none.
        raportit.clear();
    }
}

// Whatever the dialog's check lets through, the statement of the field's
// type takes: no value it passes ends in the error report or as Null.
TEST_F(Korvaus, ANewValueTheCheckPassesIsTakenByTheStatementOfItsField)
{
    // maaritys creates the column, while tyyppi and koko describe it to the check, so the three
    // must agree: "TEXT (5)" goes with dbText and 5. vanha fills the single row and is also the
    // value searched for, so the replacement has a row to hit.
    struct Tyyppi {
        Korvaaja rutiini;
        const char* maaritys;
        int tyyppi;
        int koko;
        const char* vanha;
    };
    const QList<Tyyppi> tyypit = {
        {&se_RsMuutaInteger, "SHORT", jet::dbInteger, 2, "1"},
        {&se_RsMuutaInteger, "LONG", jet::dbLong, 4, "1"},
        {&se_RsMuutaDouble, "DOUBLE", jet::dbDouble, 8, "1"},
        {&se_RsMuutaDate, "DATETIME", jet::dbDate, 8, "1.2.2024"},
        {&se_RsMuutaString, "TEXT (5)", jet::dbText, 5, "a"},
    };
    // Many inputs sit on either side of a limit: 32767 and 32768 for SHORT, 2147483647 and
    // 2147483648 for LONG, five and six characters for TEXT (5). 29.2.2024 exists and 31.2.2024
    // does not. "åäöÅÄ" is five characters but ten bytes in UTF-8, so a length counted in bytes
    // would show.
    const QStringList syotteet = {
        "", "0", "-0", "7", "-7", " 12 ", "+5", "007", "1,5", "1.5", "1 234,5", "1e5", "1e400", "-1e400", ".5",
        "32767", "32768", "-32768", "-32769", "2147483647", "2147483648", "-2147483648", "-2147483649",
        "99999999999999999999", "x", "-", "--1", "1-2", "[Jarjestys]", "5 OR 1 = 1", "1.2.2024", "31.2.2024",
        "29.2.2024", "huomenna", "abcde", "abcdef", QStringLiteral("åäöÅÄ"), QStringLiteral("åäöÅÄÖ")};
    // Counts the pairs that pass, out of 5 types times 38 inputs. A check that refused everything
    // would skip every pair and leave the loop with nothing to fail on.
    int lapi = 0;
    for (const Tyyppi& t : tyypit) {
        for (const QString& arvo : syotteet) {
            SCOPED_TRACE((QString::fromLatin1(t.maaritys) + QStringLiteral(": ") + arvo).toStdString());
            // An empty answer means no fault was found. Refused values are skipped, so the
            // agreement is tested one way: what passes must be storable, not that what is refused
            // could not be.
            if (!fe_KorvaavanArvonVika(t.tyyppi, t.koko, QStringLiteral("Arvo x"), arvo).isEmpty())
                continue;
            ++lapi;
            const QString polku = taulu(QString::fromLatin1(t.maaritys), {QString::fromUtf8(t.vanha)});
            t.rutiini(polku, QStringLiteral("Kortit"), QStringLiteral("Arvo x"), QString::fromUtf8(t.vanha), arvo);
            EXPECT_TRUE(raportit.isEmpty());
            raportit.clear();
            // Nor does the database store it as Null, as an UPDATE does with
            // what it cannot convert.
            if (!arvo.isEmpty()) {
                // An empty new value is left out because it rightly becomes Null in the typed
                // fields. For the others this rules out Null but does not compare the stored value
                // with the input.
                EXPECT_NE(arvot(polku), QStringList{QStringLiteral("<Null>")});
            }
        }
    }
    // The check is no wall of its own: most of these pass somewhere.
    EXPECT_GT(lapi, 40);
}

TEST_F(Korvaus, AMoneyFieldIsOfferedInEurosOutsideAMarkkaCompanyAndStoredUnderItsOwnName)
{
    struct Tapaus {
        const char* yksikko;
        const char* kentta;
        const char* nakyva;
    };
    // "Ostanut mk" appears under both units, so the pair shows that the unit decides. "Summa mk2"
    // keeps its name in a euro company, because "mk" there is followed by a digit.
    for (const Tapaus& t : {Tapaus{"EURO", "Ostanut mk", "Ostanut euro"}, Tapaus{"mk", "Ostanut mk", "Ostanut mk"},
                            Tapaus{"EURO", "Ostanut kpl", "Ostanut kpl"}, Tapaus{"EURO", "Summa mk2", "Summa mk2"}}) {
        SCOPED_TRACE(t.yksikko);
        // Neither function takes the unit as an argument; it reaches them through this global, so
        // it must be set before both calls.
        YrityksenRahayksikko = QString::fromLatin1(t.yksikko);
        EXPECT_EQ(fe_KorvattavanKentanNimi(QString::fromUtf8(t.kentta)), QString::fromUtf8(t.nakyva));
        // The way back has to give the stored name, since that is the one the table knows.
        EXPECT_EQ(fe_KorvattavaKentta(QString::fromUtf8(t.nakyva)), QString::fromUtf8(t.kentta));
    }
}

TEST_F(Korvaus, TheRegisterReplacesByTheTypeOfTheFieldAndLeavesOtherTypesAlone)
{
    const QString polku = yritysKansio() + QStringLiteral("tyypit.mdb");
    {
        jet::Database db = jet::CreateDatabase(polku, JetKieliasetus);
        db.Execute(QStringLiteral("CREATE TABLE [Omat kortit] (Luku SHORT, Pitka LONG, Hinta DOUBLE, Pvm DATETIME, "
                                  "Nimi TEXT (50), Muistio MEMO, Kylla BIT, Pieni SINGLE)"));
        // Every field starts as some form of 1, and each is replaced once, so the old value of a
        // later case is not disturbed by an earlier one.
        db.Execute(QStringLiteral("INSERT INTO [Omat kortit] VALUES (1, 1, 1, DateValue('1.1.2024'), '1', '1', 1, 1)"));
        db.Close();
    }
    // se_KorvaaKortistossa gets only the field and the two values. The register it works on is set
    // up beforehand through these globals.
    KortistoTietokanta = polku;
    KortistoLahdetaulu = QStringLiteral("Omat kortit");
    jet::Database db = jet::OpenDatabase(polku);
    KortistoRs = db.OpenRecordset(KortistoLahdetaulu, jet::dbOpenDynaset);
    struct Tapaus {
        const char* kentta;
        const char* vanha;
        const char* uusi;
        const char* jalkeen;
    };
    // The last two are the types left alone: Kylla stays True and Pieni stays 1 although their old
    // values match what is stored.
    for (const Tapaus& t : {Tapaus{"Luku", "1", "2", "2"}, Tapaus{"Pitka", "1", "3", "3"},
                            Tapaus{"Hinta", "1", "4,5", "4,5"}, Tapaus{"Pvm", "1.1.2024", "2.2.2025", "2.2.2025"},
                            Tapaus{"Nimi", "1", "x", "x"}, Tapaus{"Muistio", "1", "y", "y"},
                            Tapaus{"Kylla", "-1", "0", "True"}, Tapaus{"Pieni", "1", "5", "1"}}) {
        SCOPED_TRACE(t.kentta);
        se_KorvaaKortistossa(QString::fromUtf8(t.kentta), QString::fromUtf8(t.vanha), QString::fromUtf8(t.uusi));
        // The recordset was opened before the replacement, so it is queried again to read the row
        // as it now stands.
        KortistoRs.Requery();
        EXPECT_EQ(vb::CStr(KortistoRs(QString::fromUtf8(t.kentta)).Value()), QString::fromUtf8(t.jalkeen));
    }
    EXPECT_TRUE(raportit.isEmpty());
    // The global outlives this test but db does not, so the recordset is let go before its
    // database goes out of scope.
    KortistoRs = jet::Recordset();
}

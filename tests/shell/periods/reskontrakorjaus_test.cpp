// The period list's ledger repair on real billing databases: what each
// malformed value becomes, the identifiers a row without one gets, and the
// report, with the clock at 5.3.2007 10:15:00.

#include "shell/periods/reskontrakorjaus.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/notepad.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/textfile.h"
#include "shared/database/tietokannat.h"
#include "shared/system/tyolukko.h"
#include "support/kansiot.h"
#include "support/lapsiohjelma.h"
#include "support/laskutuskantatesti.h"
#include "support/ohjelmatesti.h"

#include <QFile>

using namespace kolvek;

namespace {

// Runs the period list's ledger repair on a billing database made for each test, and compares the
// tables, the report file and the boxes shown with what is expected. SetUp fixes the clock and
// creates the database with one invoice header, whose numbers decide what the repair hands out
// next. The tests add ledger and VAT rows with reskontrarivi and alvrivi, start the repair through
// korjaa, and read columns back with sarake. Each helper opens the database by its own and closes
// it again, so that no connection of the test is open while the repair works.
class Reskontrakorjaus : public testtuki::OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        asetaYrityksenKansiot();
        // A date and a time of day add up to one moment, as the time is a fraction of a day: 10:15
        // is 10.25 / 24, about 0.427. The report's heading and the session given to a row without
        // one both show this moment.
        vb::setNow(vb::DateSerial(2007, 3, 5) + vb::TimeSerial(10, 15, 0));
        m_kanta = yritysKansio() + QStringLiteral("2007.zeb");
        jet::Database db = testtuki::luoLaskutustaulut(m_kanta);
        // These are the highest values of their kind in the database at first: the repair goes on
        // from 7 with identifier 8, and from 1005 with invoice number 1006.
        testtuki::lisaaArvot(db, QStringLiteral("Laskuotsikot"), {QStringLiteral("Laskuntunniste"), QStringLiteral("Laskunnumero")},
              {vb::Variant(QStringLiteral("7")), vb::Variant(QStringLiteral("1005"))});
        db.Close();
    }
    void TearDown() override
    {
        // The clock is shared by the whole test program, so the fixed time would otherwise carry
        // over to the tests that follow.
        vb::resetClock();
        OhjelmaTesti::TearDown();
    }

    // A clean ledger row with its identifier; `muut` sets or clears columns.
    void reskontrarivi(const QString& tunniste, const QList<QPair<QString, vb::Variant>>& muut = {})
    {
        // The values of a row that needs no mending. With the identifier "5" the invoice number
        // becomes "1005"; with an empty one it is just "100", which the test of missing
        // identifiers counts on.
        QList<QPair<QString, vb::Variant>> arvot = {
            {QStringLiteral("Istunto"), vb::Variant(QStringLiteral("1.3.2007 9:00:00"))},
            {QStringLiteral("Laskuntunniste"), vb::Variant(tunniste)},
            {QStringLiteral("Reskontratunniste"), vb::Variant(tunniste)},
            {QStringLiteral("Laskunnumero"), vb::Variant(QStringLiteral("100") + tunniste)},
            {QStringLiteral("Laskun pvm"), vb::Variant(QStringLiteral("1.3.2007"))},
            {QStringLiteral("Eräpäivä"), vb::Variant(QStringLiteral("15.3.2007"))},
        };
        // A column among the defaults has its value replaced in place, so that no column is named
        // twice in the insert; another, such as Karhupäivä, is appended. A column in neither list
        // is not written, and reads back as Null.
        for (const auto& [sarake, arvo] : muut) {
            bool loytyi = false;
            for (auto& a : arvot) {
                if (a.first == sarake) {
                    a.second = arvo;
                    loytyi = true;
                }
            }
            if (!loytyi)
                arvot.append({sarake, arvo});
        }
        // Splits the pairs into two lists in which the same index means the same column, the form
        // lisaaArvot takes.
        QStringList sarakkeet;
        QList<vb::Variant> v;
        for (const auto& [s, a] : arvot) {
            sarakkeet << s;
            v << a;
        }
        jet::Database db = jet::OpenDatabase(m_kanta);
        testtuki::lisaaArvot(db, QStringLiteral("Reskontra"), sarakkeet, v);
        db.Close();
    }
    // The identifier is a Variant, not a string as in reskontrarivi, so that a test can pass Null
    // for it. The invoice number is the same on each row, as no test looks at it.
    void alvrivi(const vb::Variant& tunniste, const vb::Variant& pvm)
    {
        jet::Database db = jet::OpenDatabase(m_kanta);
        testtuki::lisaaArvot(db, QStringLiteral("ALV-erittely"),
              {QStringLiteral("Laskuntunniste"), QStringLiteral("Laskunnumero"), QStringLiteral("Päivämäärä")},
              {tunniste, vb::Variant(QStringLiteral("1001")), pvm});
        db.Close();
    }
    // Reads one column of a table, a row to each entry. The query sets no order, so the expected
    // lists count on rows coming back in the order they were added.
    QStringList sarake(const QString& taulu, const QString& nimi)
    {
        jet::Database db = jet::OpenDatabase(m_kanta);
        QStringList r;
        // The brackets are needed because names such as "Laskun pvm" and "ALV-erittely" hold a
        // space or a hyphen.
        jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT [%1] FROM [%2]").arg(nimi, taulu), jet::dbOpenSnapshot);
        while (!rs.Eof()) {
            const vb::Variant v = rs(0).Value();
            // Null is written out as a word to keep it apart from an empty string, since the
            // repair treats the two differently. It is also tested first because CStr in Visual
            // Basic does not accept Null.
            r << (v.isNull() ? QStringLiteral("Null") : vb::CStr(v));
            rs.MoveNext();
        }
        rs.Close();
        db.Close();
        return r;
    }
    QString raportti() const { return yritysKansio() + QStringLiteral("~reskvir.tmp"); }
    // Answers Yes to the repair's question and runs it. `sitten` is the message expected after the
    // question; left empty, no further box is announced.
    void korjaa(const QString& sitten = QString())
    {
        forms::seams::expectMessage(QStringLiteral("Korjataanko tietokanta ") + m_kanta + QStringLiteral(" ?"), forms::vbYes);
        if (!sitten.isEmpty())
            forms::seams::expectMessage(sitten);
        KorjaaReskontranNullitNyt(m_kanta);
        // The question comes before any message about the result, so it is the first box shown.
        const forms::seams::ShownBox kysymys = forms::seams::shownBoxes().first();
        EXPECT_EQ(kysymys.title, QStringLiteral("KORJATAAN TIETOKANTA (invalid use of NULL)"));
        EXPECT_EQ(kysymys.buttons, forms::vbYesNo | forms::vbQuestion);
    }

    QString m_kanta;
};

TEST_F(Reskontrakorjaus, MalformedValuesAreMendedCountedAndListedInTheReportShownInNotepad)
{
    // There is no month 13, so the due date is no date and is cleared to Null. The rows after it
    // try one kind of fault each: blanks, an empty string, a letter within the year, and Null.
    reskontrarivi(QStringLiteral("5"), {{QStringLiteral("Eräpäivä"), vb::Variant(QStringLiteral("31.13.2007"))}});
    reskontrarivi(QStringLiteral("6"), {{QStringLiteral("Karhupäivä"), vb::Variant(QStringLiteral("  "))}});
    reskontrarivi(QStringLiteral("7"), {{QStringLiteral("Karhupäivä"), vb::Variant(QString())}});
    reskontrarivi(QStringLiteral("8"), {{QStringLiteral("Laskun pvm"), vb::Variant(QStringLiteral("1.1.20x7"))}});
    reskontrarivi(QStringLiteral("9"), {{QStringLiteral("Laskun pvm"), vb::Variant::Null()}});
    alvrivi(vb::Variant(QStringLiteral("5")), vb::Variant(QString()));
    alvrivi(vb::Variant(QStringLiteral("6")), vb::Variant::Null());
    korjaa();

    // Only row 5 had a bad due date; the others keep the default of reskontrarivi.
    EXPECT_EQ(sarake(QStringLiteral("Reskontra"), QStringLiteral("Eräpäivä")),
              (QStringList{QStringLiteral("Null"), QStringLiteral("15.3.2007"), QStringLiteral("15.3.2007"),
                           QStringLiteral("15.3.2007"), QStringLiteral("15.3.2007")}));
    // Rows 5, 8 and 9 had no reminder date to begin with. The two blanks of row 6 become Null,
    // while the empty string of row 7 is left as it is.
    EXPECT_EQ(sarake(QStringLiteral("Reskontra"), QStringLiteral("Karhupäivä")),
              (QStringList{QStringLiteral("Null"), QStringLiteral("Null"), QString(), QStringLiteral("Null"),
                           QStringLiteral("Null")}));
    // An invoice date is not cleared but replaced with 1.1.1980, both when it is malformed (row 8)
    // and when it is Null (row 9).
    EXPECT_EQ(sarake(QStringLiteral("Reskontra"), QStringLiteral("Laskun pvm")),
              (QStringList{QStringLiteral("1.3.2007"), QStringLiteral("1.3.2007"), QStringLiteral("1.3.2007"),
                           QStringLiteral("1.1.1980"), QStringLiteral("1.1.1980")}));
    // The VAT rows follow another rule than the ledger's reminder date: here the empty string is
    // mended, to 1.1.1980, and Null is left alone.
    EXPECT_EQ(sarake(QStringLiteral("ALV-erittely"), QStringLiteral("Päivämäärä")),
              (QStringList{QStringLiteral("1.1.1980"), QStringLiteral("Null")}));

    const QStringList rivit = vb::readLines(raportti());
    // The whole report is compared, so it also proves what is not listed: ledger row 7 with its
    // empty reminder date and the VAT row with Null. Ledger rows are named by Reskontratunniste,
    // VAT rows by Laskuntunniste.
    EXPECT_EQ(rivit, (QStringList{
                         QStringLiteral("TARKISTUSRAPORTTI 5.3.2007 10:15:00"),
                         QString(),
                         QStringLiteral("Tietokanta = ") + m_kanta,
                         QString(),
                         QStringLiteral("Reskontrasta löytynyt seuraavat päivämäärävirheet, jotka korjattu:"),
                         QString(66, u'-'),
                         QStringLiteral("Reskontratunniste 5: Päivämäärä (31.13.2007) virheellinen kentässä Eräpäivä"),
                         QStringLiteral("Reskontratunniste 6: Päivämäärä (  ) virheellinen kentässä Karhupäivä"),
                         QStringLiteral("Reskontratunniste 8: Päivämäärä (1.1.20x7) virheellinen kentässä Laskun pvm"),
                         QStringLiteral("Reskontratunniste 9: Laskun pvm oli NULL"),
                         QStringLiteral("---- ALV-Erittely: ----"),
                         QStringLiteral("Laskuntunniste 5: Päivämäärä () virheellinen kentässä Päivämäärä"),
                         QString(),
                         QStringLiteral("Rivin alussa oleva numero (esim 48:) on reskontratunniste,"),
                         QStringLiteral("jonka perusteella löydät tapahtuman reskontran valinnalla"),
                         QStringLiteral("Näytä|KaikkiReskontratapahtumat"),
                     }));
    const QList<forms::seams::Started> aloitetut = forms::seams::started();
    ASSERT_EQ(aloitetut.size(), 1);
    EXPECT_EQ(aloitetut[0].kind, QStringLiteral("notepad"));
    EXPECT_EQ(aloitetut[0].target, raportti());
    // The repair leaves both global paths pointing at the database it mended.
    EXPECT_EQ(ReskontraTietokanta, m_kanta);
    EXPECT_EQ(LaskutusTietokannanPolku, m_kanta);

    // Pictures are taken only when kuvaKansio gives a folder; otherwise the test ends with the
    // checks above.
    const QString kuvat = testtuki::kuvaKansio(QStringLiteral("korjaa"));
    if (!kuvat.isEmpty()) {
        forms::NotepadWindow muistio(raportti());
        muistio.resize(760, 420);
        forms::seams::screenshot(&muistio, kuvat + QStringLiteral("reskvir_muistiossa.png"));
    }
}

TEST_F(Reskontrakorjaus, RowsWithoutIdentifiersGetEachTheirOwnAndTheReportIsKept)
{
    reskontrarivi(QStringLiteral("3"));
    // Lacks both identifiers but has the invoice number "100", which must survive. The next row
    // lacks the invoice number and the session too.
    reskontrarivi(QString(), {{QStringLiteral("Laskuntunniste"), vb::Variant::Null()},
                              {QStringLiteral("Reskontratunniste"), vb::Variant::Null()}});
    reskontrarivi(QString(), {{QStringLiteral("Laskuntunniste"), vb::Variant::Null()},
                              {QStringLiteral("Reskontratunniste"), vb::Variant::Null()},
                              {QStringLiteral("Laskunnumero"), vb::Variant::Null()},
                              {QStringLiteral("Istunto"), vb::Variant::Null()}});
    alvrivi(vb::Variant::Null(), vb::Variant(QStringLiteral("1.3.2007")));
    korjaa();

    // Above every identifier of the four tables (the header has 7).
    EXPECT_EQ(sarake(QStringLiteral("Reskontra"), QStringLiteral("Laskuntunniste")),
              (QStringList{QStringLiteral("3"), QStringLiteral("8"), QStringLiteral("9")}));
    // Ledger identifiers are counted apart from invoice identifiers: the highest is 3, so the two
    // rows get 4 and 5, not 8 and 9.
    EXPECT_EQ(sarake(QStringLiteral("Reskontra"), QStringLiteral("Reskontratunniste")),
              (QStringList{QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")}));
    // The VAT row goes on from where the ledger rows stopped, 8 and 9 being taken by then, so the
    // tables are mended with one running count.
    EXPECT_EQ(sarake(QStringLiteral("ALV-erittely"), QStringLiteral("Laskuntunniste")), QStringList{QStringLiteral("10")});
    // The third row gets the number after the header's 1005. The space before it is part of the
    // stored text, as Visual Basic's Str leaves one before a positive number.
    EXPECT_EQ(sarake(QStringLiteral("Reskontra"), QStringLiteral("Laskunnumero")),
              (QStringList{QStringLiteral("1003"), QStringLiteral("100"), QStringLiteral(" 1006")}));
    EXPECT_EQ(sarake(QStringLiteral("Reskontra"), QStringLiteral("Istunto")).last(), QStringLiteral("5.3.2007 10:15:00"));
    const QStringList rivit = vb::readLines(raportti());
    // No number stands before the colon because the row had no identifier when its fault was
    // noted. The session line further down does show 5, so the row's identifier is filled in
    // before its session is looked at.
    EXPECT_TRUE(rivit.contains(QStringLiteral("Reskontratunniste :Laskuntunniste NULL")));
    EXPECT_TRUE(rivit.contains(QStringLiteral("Reskontratunniste :Laskunnumero NULL")));
    EXPECT_TRUE(rivit.contains(QStringLiteral("Reskontratunniste 5:istunto NULL")));
    EXPECT_TRUE(rivit.contains(QStringLiteral("Laskuntunniste : Laskuntunniste NULL")));
    EXPECT_EQ(forms::seams::started().size(), 1);
}

TEST_F(Reskontrakorjaus, ACleanDatabaseSaysNoErrorsAndLeavesNoReport)
{
    reskontrarivi(QStringLiteral("1"));
    alvrivi(vb::Variant(QStringLiteral("1")), vb::Variant(QStringLiteral("1.3.2007")));
    // With nothing to mend, the message takes the place of the report: neither the file nor a
    // Notepad may be left behind.
    korjaa(QStringLiteral("Virheitä ei löytynyt."));
    EXPECT_FALSE(QFile::exists(raportti()));
    EXPECT_TRUE(forms::seams::started().isEmpty());
}

TEST_F(Reskontrakorjaus, NoChangesNothingAndAnEmptyLedgerIsReported)
{
    // "x" is no date, and a repair that ran would clear it to Null; that it is still there after
    // the answer No shows that nothing was written.
    reskontrarivi(QStringLiteral("1"), {{QStringLiteral("Eräpäivä"), vb::Variant(QStringLiteral("x"))}});
    // Announced here and not through korjaa, which answers Yes.
    forms::seams::expectMessage(QStringLiteral("Korjataanko tietokanta ") + m_kanta + QStringLiteral(" ?"), forms::vbNo);
    KorjaaReskontranNullitNyt(m_kanta);
    EXPECT_EQ(sarake(QStringLiteral("Reskontra"), QStringLiteral("Eräpäivä")), QStringList{QStringLiteral("x")});
    EXPECT_FALSE(QFile::exists(raportti()));

    {
        jet::Database db = jet::OpenDatabase(m_kanta);
        db.Execute(QStringLiteral("DELETE FROM Reskontra"));
        db.Close();
    }
    // Answered Yes this time, but with no row in the ledger the run ends in a single error report
    // instead of a message box.
    korjaa();
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(testtuki::raporttirivi(raportit[0]), QStringLiteral("4011|frmVuodet|mnuKorjaaTietoKanta"));
}

// The other workstation's part: holds the report while its run goes on.
TEST_F(Reskontrakorjaus, ARunOnAnotherWorkstationKeepsTheReportAndThisOneChangesNothing)
{
    // The same test runs in two processes. The one started as a child finds the report's path in
    // this variable, plays the other workstation and returns; the one without it goes on below.
    const QString pidettava = qEnvironmentVariable("KOLVEK_RESKVIR_PIDA");
    if (!pidettava.isEmpty()) {
        // The lock lasts as long as this variable, so it is let go when the branch returns.
        const std::unique_ptr<vb::LockFile> lukko = fe_VaraaTyotiedosto(pidettava);
        ASSERT_TRUE(lukko);
        // Created only once the lock is held, so the parent, which waits for this file, cannot try
        // its repair too early.
        QFile(pidettava + QStringLiteral(".pidetaan")).open(QIODevice::WriteOnly);
        ASSERT_TRUE(testtuki::odotaTiedostoa(pidettava + QStringLiteral(".vapauta")));
        return;
    }
    reskontrarivi(QStringLiteral("1"), {{QStringLiteral("Eräpäivä"), vb::Variant(QStringLiteral("x"))}});
    auto lapsi = testtuki::kaynnistaLapsi(testtuki::tamaTesti(), {{QStringLiteral("KOLVEK_RESKVIR_PIDA"), raportti()}});
    ASSERT_TRUE(testtuki::odotaTiedostoa(raportti() + QStringLiteral(".pidetaan")));
    korjaa(QStringLiteral("Toinen työasema korjaa parhaillaan"));
    // First the child is told to let go, then its end is waited for. Without the wait the second
    // repair below could still meet the lock.
    QFile(raportti() + QStringLiteral(".vapauta")).open(QIODevice::WriteOnly);
    testtuki::odotaLoppuun(*lapsi);
    // The bad date is still in place, so the refused run stopped before it touched the ledger.
    EXPECT_EQ(sarake(QStringLiteral("Reskontra"), QStringLiteral("Eräpäivä")), QStringList{QStringLiteral("x")});
    EXPECT_TRUE(forms::seams::started().isEmpty());

    // Once it has let go, the repair runs.
    korjaa();
    EXPECT_EQ(sarake(QStringLiteral("Reskontra"), QStringLiteral("Eräpäivä")), QStringList{QStringLiteral("Null")});
}

} // namespace
